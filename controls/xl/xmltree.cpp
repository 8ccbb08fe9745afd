/*
 * Turns XML bytes into a tree of nodes held by value, lets callers find and change elements by
 * exact name, and turns the tree back into bytes. xmlParse builds it with a stack of open
 * elements, and xmlWrite walks it depth first. Children live inside their parent's list, so a
 * pointer from child() or children() is good only until that list changes. Comments and processing
 * instructions are not kept.
 */
#include "xmltree.h"
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool XNode::hasAttr(const QString& n) const
{
    for (const auto& a : attrs)
        if (a.first == n) return true;
    return false;
}

// A missing attribute and an empty one both read as empty text; hasAttr() tells them apart.
QString XNode::attr(const QString& n) const
{
    for (const auto& a : attrs)
        if (a.first == n) return a.second;
    return {};
}

// A known attribute keeps its place in the list and a new one goes to the end, so the written
// order changes as little as possible.
XNode& XNode::setAttr(const QString& n, const QString& v)
{
    for (auto& a : attrs)
        if (a.first == n) { a.second = v; return *this; }
    attrs.append({n, v});
    return *this;
}

void XNode::removeAttr(const QString& n)
{
    attrs.removeIf([&](const QPair<QString, QString>& a) { return a.first == n; });
}

// Looks at direct children only and gives the first match, or null.
XNode* XNode::child(const QString& n)
{
    for (XNode& k : kids)
        if (k.name == n) return &k;
    return nullptr;
}

const XNode* XNode::child(const QString& n) const
{
    for (const XNode& k : kids)
        if (k.name == n) return &k;
    return nullptr;
}

QList<XNode*> XNode::children(const QString& n)
{
    QList<XNode*> out;
    for (XNode& k : kids)
        if (k.name == n) out.append(&k);
    return out;
}

QList<const XNode*> XNode::children(const QString& n) const
{
    QList<const XNode*> out;
    for (const XNode& k : kids)
        if (k.name == n) out.append(&k);
    return out;
}

void XNode::removeChildren(const QString& n)
{
    kids.removeIf([&](const XNode& k) { return k.name == n; });
}

// Goes down in document order: <a>x<b>y</b>z</a> gives "xyz".
QString XNode::innerText() const
{
    if (isText()) return text;
    QString s;
    for (const XNode& k : kids) s += k.innerText();
    return s;
}

// Child elements are dropped along with the old text; attributes stay.
void XNode::setText(const QString& t)
{
    kids.clear();
    kids.append(textNode(t));
}

bool xmlParse(const QByteArray& data, XNode& root, QString* error)
{
    QXmlStreamReader r(data);
    // Prefixes then need not be declared, and are not resolved.
    r.setNamespaceProcessing(false);
    // The open elements, outermost first. These pointers stay valid because only the innermost
    // open element gains children, and its own list holds none of the others.
    QList<XNode*> stack;
    bool haveRoot = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            XNode n = XNode::element(r.qualifiedName().toString());
            for (const auto& d : r.namespaceDeclarations()) {
                const QString an = d.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                        : QStringLiteral("xmlns:") + d.prefix().toString();
                n.setAttr(an, d.namespaceUri().toString());
            }
            for (const auto& a : r.attributes())
                n.setAttr(a.qualifiedName().toString(), a.value().toString());
            if (stack.isEmpty()) {
                // Overwrites what the caller had in `root`, also when an error turns up later in
                // the data.
                root = n;
                haveRoot = true;
                stack.append(&root);
            } else {
                stack.append(&stack.last()->append(n));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stack.isEmpty()) stack.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty()) {
                XNode* top = stack.last();
                // The reader may hand over one run of text in pieces; joining them keeps it a
                // single text node.
                if (!top->kids.isEmpty() && top->kids.last().isText())
                    top->kids.last().text += r.text();
                else
                    top->append(XNode::textNode(r.text().toString()));
            }
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !haveRoot) {
        if (error) *error = r.hasError() ? r.errorString() : QStringLiteral("no document element");
        return false;
    }
    return true;
}

static void writeNode(QXmlStreamWriter& w, const XNode& n)
{
    if (n.isText()) {
        w.writeCharacters(n.text);
        return;
    }
    w.writeStartElement(n.name);
    // Attributes go before the children, as the writer takes them only directly after the start
    // element.
    for (const auto& a : n.attrs)
        w.writeAttribute(a.first, a.second);
    for (const XNode& k : n.kids)
        writeNode(w, k);
    w.writeEndElement();
}

QByteArray xmlWrite(const XNode& root)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Indenting would add white space that reads back as text nodes.
    w.setAutoFormatting(false);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    writeNode(w, root);
    w.writeEndDocument();
    return out;
}

void xmlPlace(XNode& parent, const XNode& node, const QStringList& order)
{
    for (XNode& k : parent.kids)
        if (k.name == node.name) { k = node; return; }
    // With the order a, b, c and children a, c, a new b has index 1; c, with 2, is the first above
    // it, so b goes in at position 1. A name not in `order` counts as -1: a new node of that kind
    // goes before the first listed child.
    const int mine = order.indexOf(node.name);
    int at = parent.kids.size();
    for (int i = 0; i < parent.kids.size(); ++i) {
        const int theirs = order.indexOf(parent.kids[i].name);
        if (theirs > mine) { at = i; break; }
    }
    parent.kids.insert(at, node);
}
