#pragma once
// A small element tree read with QXmlStreamReader and written with QXmlStreamWriter, for
// patching the parts of a workbook package. Names are kept as written (prefix included) and
// namespace declarations as attributes, so a part comes back out as it went in.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

struct XNode {
    QString name;                               // empty for a text node
    QList<QPair<QString, QString>> attrs;
    QList<XNode> kids;
    QString text;                               // text nodes only

    static XNode element(const QString& n) { XNode x; x.name = n; return x; }
    static XNode textNode(const QString& t) { XNode x; x.text = t; return x; }
    bool isText() const { return name.isEmpty(); }
    bool hasAttr(const QString& n) const;
    QString attr(const QString& n) const;
    XNode& setAttr(const QString& n, const QString& v);
    void removeAttr(const QString& n);
    XNode* child(const QString& n);
    const XNode* child(const QString& n) const;
    QList<XNode*> children(const QString& n);
    QList<const XNode*> children(const QString& n) const;
    void removeChildren(const QString& n);
    // All text below this node, joined.
    QString innerText() const;
    // Replaces the contents with one text node.
    void setText(const QString& t);
    XNode& append(const XNode& k) { kids.append(k); return kids.last(); }
};

// Parses a part; false (and a reason) when it is not well-formed. `root` is the document
// element.
bool xmlParse(const QByteArray& data, XNode& root, QString* error = nullptr);
QByteArray xmlWrite(const XNode& root);

// Inserts `node` among `parent`'s children in the schema's order of element names (children
// whose names are not in `order` stay where they are); an existing child of that name is
// replaced.
void xmlPlace(XNode& parent, const XNode& node, const QStringList& order);
