#include "xmlwriter.h"
#include "context.h"
#include "msg.h"
#include "rowchunks.h"
#include "xmlobj.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace report {

namespace {

const QString kNsSpreadsheet = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString kNsOffice = QStringLiteral("urn:schemas-microsoft-com:office:office");
const QString kNsExcel = QStringLiteral("urn:schemas-microsoft-com:office:excel");
const QString kNsHtml = QStringLiteral("http://www.w3.org/TR/REC-html40");

// Characters XML 1.0 cannot carry are dropped, so no report text can make a file that will
// not open.
bool xmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString clean(const QString& s)
{
    bool ok = true;
    for (QChar ch : s)
        if (ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r') { ok = false; break; }
        else if (ch.isSurrogate() || ch.unicode() >= 0xFFFE) { ok = false; break; }
    if (ok) return s;
    QString out;
    out.reserve(s.size());
    const auto ucs = s.toUcs4();
    for (char32_t c : ucs)
        if (xmlChar(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

// Text taken from the report: blanks around removed, unwritable characters dropped.
QString reportText(const QString& s) { return clean(s.trimmed()); }

} // namespace

QString decodeEntities(const QString& s)
{
    if (!s.contains(u'&')) return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            const qsizetype semi = s.indexOf(u';', i);
            if (semi > i && semi - i <= 10) {
                const QString ent = s.mid(i + 1, semi - i - 1);
                QString rep;
                if (ent == QLatin1String("amp")) rep = QStringLiteral("&");
                else if (ent == QLatin1String("lt")) rep = QStringLiteral("<");
                else if (ent == QLatin1String("gt")) rep = QStringLiteral(">");
                else if (ent == QLatin1String("quot")) rep = QStringLiteral("\"");
                else if (ent == QLatin1String("apos")) rep = QStringLiteral("'");
                else if (ent.startsWith(u'#')) {
                    bool ok = false;
                    const uint code = ent.startsWith(QLatin1String("#x")) ? ent.mid(2).toUInt(&ok, 16) : ent.mid(1).toUInt(&ok);
                    if (ok) { char32_t c = code; rep = QString::fromUcs4(&c, 1); }
                }
                if (!rep.isNull()) {
                    out += rep;
                    i = semi;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

namespace {

// A literal appended with its length known.
template <size_t N>
void put(std::string& out, const char (&text)[N])
{
    out.append(text, N - 1);
}

bool isNumberText(const QString& s)
{
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

// Characters written as they are: printable ASCII that is no markup.
inline bool copiedAsIs(char16_t c) { return c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"'; }

// The end of the run of such characters from `i` on.
inline qsizetype asIsRun(const char16_t* p, qsizetype i, qsizetype n)
{
    while (i < n && copiedAsIs(p[i])) ++i;
    return i;
}

// Appends p[i, j), all ASCII, as its bytes, at once.
inline void appendAscii(std::string& out, const char16_t* p, qsizetype i, qsizetype j)
{
    const size_t at = out.size();
    out.resize(at + size_t(j - i));
    char* d = out.data() + at;
    for (qsizetype k = i; k < j; ++k) *d++ = char(p[k]);
}

// Appends the characters [i, j) of `s` as UTF-8.
inline void appendUtf8(std::string& out, const QString& s, qsizetype i, qsizetype j)
{
    const QByteArray u = QStringView(s).mid(i, j - i).toUtf8();
    out.append(u.constData(), size_t(u.size()));
}

// The workbook text, written as QXmlStreamWriter with auto-formatting (indent 1) writes it, byte for
// byte, but into memory and handed to the device in large pieces: the stream writer's device
// write per call made the large lists slow. Only the calls the workbook needs; element and
// attribute names are the writer's own ASCII words; the text is already cleaned of characters
// XML cannot carry.
class XmlOut {
public:
    explicit XmlOut(QIODevice* dev) : m_dev(dev) { m_out.reserve(kFirstRoom); }

    void writeStartDocument(const char* version)
    {
        finishStart(false);
        m_out.append("<?xml version=\"");
        m_out.append(version);
        m_out.append("\" encoding=\"UTF-8\"?>");
    }
    void writeStartElement(const char* name) { start(name, false); }
    void writeEmptyElement(const char* name) { start(name, true); }
    void writeAttribute(const char* name, const QString& value)
    {
        attributeName(name);
        escaped(value, true);
        m_out.push_back('"');
    }
    void writeAttribute(const char* name, const char* value)
    {
        attributeName(name);
        for (const char* p = value; *p; ++p) escapedChar(m_out, char16_t(static_cast<unsigned char>(*p)), true);
        m_out.push_back('"');
    }
    void writeAttribute(const char* name, int value)
    {
        attributeName(name);
        number(value);
        m_out.push_back('"');
    }
    void writeCharacters(const QString& text)
    {
        finishStart(true);
        escaped(text, false);
    }
    void writeEntityReference(const char* name)
    {
        finishStart(true);
        m_out.push_back('&');
        m_out.append(name);
        m_out.push_back(';');
    }
    void writeTextElement(const char* name, const QString& text)
    {
        writeStartElement(name);
        writeCharacters(text);
        writeEndElement();
    }
    void writeEndElement()
    {
        if (m_tags.empty()) return;
        if (m_inStart && !m_inEmpty) {   // nothing inside: closed as an empty element
            m_out.append("/>");
            m_lastWasStart = m_inStart = false;
            m_tags.pop_back();
            spill();
            return;
        }
        if (!finishStart(false) && !m_lastWasStart) indent(int(m_tags.size()) - 1);
        if (m_tags.empty()) return;
        m_lastWasStart = false;
        m_out.append("</");
        m_out.append(m_tags.back());
        m_out.push_back('>');
        m_tags.pop_back();
        spill();
    }
    // The table's rows are written as text of their own (RowText), byte for byte what the calls
    // above would write for them. Before them: the open start tag closed; says whether text was
    // written since the last tag (then the first row starts without its indent).
    bool rowsBegin() { return finishStart(false); }
    // Text handed on as it stands; a large one goes to the device without a copy.
    void block(std::string_view s)
    {
        if (s.size() < kFirstRoom && m_out.size() + s.size() < kChunk) {
            m_out.append(s);
            return;
        }
        write();
        if (m_ok && !s.empty()) m_ok = m_dev->write(s.data(), qint64(s.size())) == qint64(s.size());
    }
    // The state the calls expect once the rows are done.
    void rowsDone()
    {
        m_wrote = false;
        m_lastWasStart = false;
    }
    int depth() const { return int(m_tags.size()); }

    // Ends the document and hands the rest to the device; false when any write failed.
    bool writeEndDocument()
    {
        while (!m_tags.empty()) writeEndElement();
        m_out.push_back('\n');
        write();
        return m_ok;
    }

private:
    static constexpr size_t kChunk = size_t(1) << 20;
    // The head of a small report fits this; fresh pages for a whole chunk cost more than
    // the few reports that grow past it.
    static constexpr size_t kFirstRoom = size_t(64) << 10;

    void start(const char* name, bool empty)
    {
        if (!finishStart(false)) indent(int(m_tags.size()));
        m_out.push_back('<');
        m_out.append(name);
        m_tags.push_back(name);
        m_inStart = m_lastWasStart = true;
        m_inEmpty = empty;
    }
    // Closes a start tag still open; says whether text was written since the last tag.
    bool finishStart(bool contents)
    {
        const bool had = m_wrote;
        m_wrote = contents;
        if (!m_inStart) return had;
        if (m_inEmpty) {
            m_out.append("/>");
            m_tags.pop_back();
            m_lastWasStart = false;
        } else {
            m_out.push_back('>');
        }
        m_inStart = m_inEmpty = false;
        return had;
    }
    void indent(int level)
    {
        m_out.push_back('\n');
        m_out.append(size_t(level), ' ');
    }
    void attributeName(const char* name)
    {
        m_out.push_back(' ');
        m_out.append(name);
        m_out.append("=\"");
    }
    void number(int v) { numberInto(m_out, v); }
    // Markup characters as entities; in an attribute also tab and line ends.
    static void escapedChar(std::string& out, char16_t c, bool attribute)
    {
        switch (c) {
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '&': out.append("&amp;"); break;
        case '"': out.append("&quot;"); break;
        case '\t': if (attribute) out.append("&#9;"); else out.push_back('\t'); break;
        case '\n': if (attribute) out.append("&#10;"); else out.push_back('\n'); break;
        case '\r': if (attribute) out.append("&#13;"); else out.push_back('\r'); break;
        default: out.push_back(char(c));
        }
    }
    void escaped(const QString& s, bool attribute) { escapedInto(m_out, s, attribute); }

public:
    static void numberInto(std::string& out, int v)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, size_t(r.ptr - buf));
    }
    static void escapedInto(std::string& out, const QString& s, bool attribute)
    {
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n;) {
            qsizetype j = asIsRun(p, i, n);
            if (j > i) {
                appendAscii(out, p, i, j);
                i = j;
                continue;
            }
            if (p[i] >= 0x80) {   // a run of other characters, pairs of surrogates kept together
                while (j < n && p[j] >= 0x80) ++j;
                appendUtf8(out, s, i, j);
                i = j;
                continue;
            }
            escapedChar(out, p[i++], attribute);
        }
    }
private:
    // A full piece goes to the device once no start tag is left open.
    void spill()
    {
        if (m_out.size() >= kChunk) write();
    }
    void write()
    {
        if (m_ok && !m_out.empty()) m_ok = m_dev->write(m_out.data(), qint64(m_out.size())) == qint64(m_out.size());
        m_out.clear();
    }

    QIODevice* m_dev;
    std::string m_out;
    std::vector<const char*> m_tags;
    bool m_inStart = false, m_inEmpty = false, m_wrote = false, m_lastWasStart = false, m_ok = true;
};

void text(XmlOut& w, const char* name, const QString& value) { w.writeTextElement(name, value); }

void writeStyle(XmlOut& w, const StyleRow& s)
{
    auto has = [](const QString& v) { return !v.trimmed().isEmpty(); };
    auto attr = [&](const char* name, const QString& v) {
        if (has(v)) w.writeAttribute(name, reportText(v));
    };
    w.writeStartElement("Style");
    w.writeAttribute("ss:ID", reportText(s.ID));
    if (has(s.alH) || has(s.alV) || has(s.WT) || has(s.ROTATE)) {
        w.writeEmptyElement("Alignment");
        attr("ss:Horizontal", s.alH);
        attr("ss:Vertical", s.alV);
        attr("ss:WrapText", s.WT);
        attr("ss:Rotate", s.ROTATE);
        attr("ss:Indent", s.idnt);
    }
    if (has(s.bl) || has(s.bt) || has(s.br) || has(s.bb)) {
        w.writeStartElement("Borders");
        struct B { const QString& on; const QString& style; const QString& weight; const char* pos; };
        for (const B& b : {B{s.bl, s.bls, s.blw, "Left"}, B{s.bt, s.bts, s.btw, "Top"},
                           B{s.br, s.brs, s.brw, "Right"}, B{s.bb, s.bbs, s.bbw, "Bottom"}}) {
            if (!has(b.on)) continue;
            w.writeEmptyElement("Border");
            w.writeAttribute("ss:Position", b.pos);
            w.writeAttribute("ss:LineStyle", has(b.style) ? reportText(b.style) : QStringLiteral("Continuous"));
            w.writeAttribute("ss:Weight", has(b.weight) ? reportText(b.weight) : QStringLiteral("2"));
        }
        w.writeEndElement();
    }
    if (has(s.fontnm) || has(s.SIZE) || has(s.bold) || has(s.italic) || has(s.UND) || has(s.strike) ||
        has(s.vAlign) || has(s.ftclr)) {
        w.writeEmptyElement("Font");
        attr("ss:FontName", s.fontnm);
        attr("ss:Size", s.SIZE);
        attr("ss:Bold", s.bold);
        attr("ss:Italic", s.italic);
        attr("ss:StrikeThrough", s.strike);
        attr("ss:VerticalAlign", s.vAlign);
        attr("ss:Color", s.ftclr);
        attr("ss:Underline", s.UND);
    }
    if (has(s.nfrmt)) {
        w.writeEmptyElement("NumberFormat");
        attr("ss:Format", s.nfrmt);
    }
    if (has(s.inclr) || has(s.inpat) || has(s.inpatclr)) {
        w.writeEmptyElement("Interior");
        attr("ss:Color", s.inclr);
        attr("ss:Pattern", s.inpat);
        attr("ss:PatternColor", s.inpatclr);
    }
    w.writeEndElement();
}

// Most texts of a report need none of reportText's work: no blanks around, nothing XML cannot
// carry. Such a text is escaped into `out` in one pass with no copy of it; any other (and in cell
// data a marker or line end) leaves `out` as it was and says false, for the full path.
bool plainInto(std::string& out, const QString& s, bool attribute, bool data)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    if (n == 0) return true;
    // Blanks around are ASCII or, rarely, other spaces: the ends must be plain ASCII.
    const auto plainEnd = [](char16_t c) { return c > 0x20 && c < 0x7F; };
    if (!plainEnd(p[0]) || !plainEnd(p[n - 1])) return false;
    const size_t start = out.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype j = asIsRun(p, i, n);
        if (j > i) {
            appendAscii(out, p, i, j);
            i = j;
            continue;
        }
        const char16_t c = p[i];
        if (c >= 0x80) {
            while (j < n && p[j] >= 0x80) {
                if (QChar::isSurrogate(p[j]) || p[j] >= 0xFFFE) {
                    out.resize(start);
                    return false;
                }
                ++j;
            }
            appendUtf8(out, s, i, j);
            i = j;
            continue;
        }
        if (c == '\t' && !attribute) {
            out.push_back('\t');
        } else if (c == '<' || c == '>' || c == '"' || (c == '&' && !data)) {
            out.append(c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : "&amp;");
        } else {
            // Tabs and line ends in attributes, markers and line ends in data, and what XML
            // cannot carry take the full path.
            out.resize(start);
            return false;
        }
        ++i;
    }
    return true;
}

// Cell content; the in-cell line-break marker and real line ends become the character
// reference &#10;.
void dataInto(std::string& out, const QString& value)
{
    if (plainInto(out, value, false, true)) return;
    QString v = value;
    v.replace(QLatin1String("&#10;"), QLatin1String("\n"));
    v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    v.remove(u'\r');
    v = reportText(v);
    qsizetype from = 0;
    while (true) {
        const qsizetype nl = v.indexOf(u'\n', from);
        if (nl < 0) {
            XmlOut::escapedInto(out, v.mid(from), false);
            break;
        }
        XmlOut::escapedInto(out, v.mid(from, nl - from), false);
        out.append("&#10;");
        from = nl + 1;
    }
}

// The markup of the table's rows, at the depth the first row starts at. A run of rows gets
// the same text whether it is written alone or after others: the last height, style and name
// are only kept so that each is checked once a run of equal ones.
class RowText {
public:
    RowText(const xmlobj& rep, const QSet<QString>& styleIds, const ReportFit* fit, int depth)
        : m_fit(fit), m_autofitRows(rep.autofitrows)
    {
        const std::string cellIndent = '\n' + std::string(size_t(depth) + 1, ' ');
        m_rowStart = '\n' + std::string(size_t(depth), ' ') + "<Row";
        m_rowEnd = '\n' + std::string(size_t(depth), ' ') + "</Row>";
        m_dataIndent = '\n' + std::string(size_t(depth) + 2, ' ');
        m_cellStart = cellIndent + "<Cell";
        m_cellEnd = cellIndent + "</Cell>";
        m_dataStart = m_dataIndent + "<Data ss:Type=\"";
        // Each style's markup from its attribute to the data's text, made once a report. A style
        // that the workbook does not define would make the file fail to open: it is left out.
        m_unstyled = heads(std::string());
        for (const QString& id : styleIds) {
            const QString style = reportText(id);
            if (style.isEmpty()) continue;
            std::string attr = " ss:StyleID=\"";
            XmlOut::escapedInto(attr, style, true);
            attr.push_back('"');
            m_styled.insert(id, heads(attr));
        }
    }
    // The indent before a row's tag.
    size_t rowIndent() const { return m_rowStart.size() - 4; }

    // The rows of cells [from, to), whole rows, in place of the text in `out`.
    void rows(std::string& out, const std::vector<const ReportCell*>& cells, size_t from, size_t to) const
    {
        out.clear();
        out.reserve((to - from) * 112);
        QString lastHeight, heightOut;
        std::string heightAttr;   // heightOut's markup
        QString lastName;
        TextMemo<const Heads*> headOf;
        std::string tailOut;      // from the data's end to the cell's, with the cell's name
        bool firstRow = true, firstCell = true;
        const auto attribute = [](std::string& to, const char* name, const QString& value) {
            to.append(name);
            put(to, "=\"");
            XmlOut::escapedInto(to, value, true);
            to.push_back('"');
        };
        for (size_t i = from; i < to;) {
            const int row = cells[i]->trow;
            out.append(m_rowStart);
            put(out, " ss:Index=\"");
            XmlOut::numberInto(out, row);
            put(out, "\" ss:AutoFitHeight=\"1\"");
            if (firstRow || !sameText(cells[i]->rheight(), lastHeight)) {
                lastHeight = cells[i]->rheight();
                const QString height = lastHeight.trimmed();
                heightOut = !m_autofitRows && !height.isEmpty() && isNumberText(height) ? height : QString();
                heightAttr.clear();
                if (!heightOut.isEmpty()) attribute(heightAttr, " ss:Height", heightOut);
                firstRow = false;
            }
            const auto fitted = m_fit ? m_fit->heights.constFind(row) : QMap<int, QString>::const_iterator();
            if (m_fit && fitted != m_fit->heights.cend()) attribute(out, " ss:Height", *fitted);
            else out.append(heightAttr);
            out.push_back('>');
            int prevCol = 0;
            for (; i < to && cells[i]->trow == row; ++i) {
                const ReportCell& c = *cells[i];
                const Heads* head = headOf.get(c.stylid(), [&](const QString& id) {
                    const auto it = m_styled.constFind(id);
                    return it == m_styled.cend() ? &m_unstyled : &*it;
                });
                if (firstCell || !sameText(c.named(), lastName)) {
                    lastName = c.named();
                    const QString name = reportText(c.named());
                    tailOut.assign("</Data>");
                    if (!name.isEmpty()) {
                        tailOut.append(m_dataIndent);
                        put(tailOut, "<NamedCell ss:Name=\"");
                        XmlOut::escapedInto(tailOut, name, true);
                        put(tailOut, "\"/>");
                    }
                    tailOut.append(m_cellEnd);
                }
                firstCell = false;
                out.append(m_cellStart);
                if (c.cell != prevCol + 1) {
                    put(out, " ss:Index=\"");
                    XmlOut::numberInto(out, c.cell);
                    out.push_back('"');
                }
                if (c.mrgacross > 0) {
                    put(out, " ss:MergeAcross=\"");
                    XmlOut::numberInto(out, c.mrgacross);
                    out.push_back('"');
                }
                out.append(c.number ? head->number : head->string);
                dataInto(out, c.celldata);
                out.append(tailOut);
                prevCol = c.cell;
            }
            out.append(m_rowEnd);
        }
    }

private:
    // A style's markup from its attribute to the data's text, for a number and for a text.
    struct Heads {
        std::string number, string;
    };
    Heads heads(const std::string& attr) const
    {
        return {attr + '>' + m_dataStart + "Number\">", attr + '>' + m_dataStart + "String\">"};
    }

    const ReportFit* m_fit;
    bool m_autofitRows;
    std::string m_rowStart, m_rowEnd, m_dataIndent, m_cellStart, m_cellEnd, m_dataStart;
    QHash<QString, Heads> m_styled;   // by style id as the cells give it
    Heads m_unstyled;
};

} // namespace

// A cell table of this many cells is put in order in parts side by side.
constexpr size_t kPartedCells = 200000;

std::vector<const ReportCell*> orderedCells(const xmlobj& rep, bool lineModeZero)
{
    const auto before = [](const ReportCell* a, const ReportCell* b) {
        return a->trow != b->trow ? a->trow < b->trow : a->cell < b->cell;
    };
    const auto taken = [lineModeZero](const ReportCell& c) { return !lineModeZero || c.mode == 0; };
    // The cells of [from, to) that show, into the part's `out`: a later cell for the same place
    // wins, and cells under an earlier merge of their row are dropped. The part is not sorted
    // when a cell comes before the one taken before it.
    struct Part {
        std::vector<const ReportCell*> out;
        const ReportCell *first = nullptr, *last = nullptr;
        bool sorted = true;
    };
    const auto settled = [&](Part& p, size_t from, size_t to, const ReportCell* const* order) {
        int coveredRow = 0, coveredTo = 0;   // columns of the current row under an earlier merge
        const ReportCell* pending = nullptr;
        const auto settle = [&](const ReportCell* c) {
            if (c->trow == coveredRow && c->cell <= coveredTo) return;
            p.out.push_back(c);
            coveredRow = c->trow;
            coveredTo = c->cell + c->mrgacross;
        };
        for (size_t i = from; i < to; ++i) {
            const ReportCell* c = order ? order[i] : &rep.cell[i];
            if (!order && !taken(*c)) continue;
            if (!p.first) p.first = c;
            if (pending && before(c, pending)) {
                p.sorted = false;
                return;
            }
            if (pending && (pending->trow != c->trow || pending->cell != c->cell)) settle(pending);
            pending = c;
        }
        if (pending) settle(pending);
        p.last = pending;
    };
    // Reports mostly add their cells in order already: then they are taken as they stand, a
    // long table in parts side by side, each from the start of a row of the table; the first
    // cell out of order, or a row shared by two parts, sends them all through the sort.
    const size_t n = rep.cell.size();
    std::vector<size_t> bounds{0};
    const size_t parts = n >= kPartedCells ? reportThreads(4) : 1;
    for (size_t k = 1; k < parts; ++k) {
        size_t b = std::max(bounds.back(), n * k / parts);
        while (b > 0 && b < n && rep.cell[b].trow == rep.cell[b - 1].trow) ++b;
        bounds.push_back(b);
    }
    bounds.push_back(n);
    std::vector<Part> done(bounds.size() - 1);
    inParts(done.size(), done.size(), [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            done[k].out.reserve(bounds[k + 1] - bounds[k]);
            settled(done[k], bounds[k], bounds[k + 1], nullptr);
        }
    });
    bool sorted = true;
    const ReportCell* last = nullptr;
    size_t total = 0;
    for (const Part& p : done) {
        sorted = sorted && p.sorted && (!last || !p.first || last->trow < p.first->trow);
        if (p.last) last = p.last;
        total += p.out.size();
    }
    if (sorted && done.size() == 1) return std::move(done[0].out);
    Part whole;
    if (sorted) {
        whole.out.reserve(total);
        for (const Part& p : done) whole.out.insert(whole.out.end(), p.out.begin(), p.out.end());
        return std::move(whole.out);
    }
    std::vector<const ReportCell*> all;
    all.reserve(n);
    for (const ReportCell& c : rep.cell)
        if (taken(c)) all.push_back(&c);
    std::stable_sort(all.begin(), all.end(), before);
    whole.out.reserve(all.size());
    settled(whole, 0, all.size(), all.data());
    return std::move(whole.out);
}

namespace {

constexpr int kTableDepth = 3;   // the rows' elements lie in Workbook, Worksheet and Table

// The workbook of `cells` (in order); with `fitted`, the fitted sizes of `fit` are read only once
// it is ready, and rows that need none of them are made meanwhile.
bool writeWorkbook(const xmlobj& rep, QIODevice* dev, const std::vector<const ReportCell*>& cells, const ReportFit* fit,
                   const std::shared_future<void>* fitted)
{
    QSet<QString> styleIds;
    for (const StyleRow& s : rep.styles) styleIds.insert(s.ID);

    // Declared counts cover every column and row written.
    int colCount = std::max(1, rep.setup.nocols);
    int rowCount = std::max(1, rep.lastaddrow);
    QVector<QPair<int, QString>> columns;
    int lastIndex = 0;
    for (int i = 0; i < rep.colidx.size() && i < 256; ++i) {
        const QString colText = rep.colidx[i].col.trimmed();
        if (colText.isEmpty()) break;
        const int index = colText.toInt();
        if (index <= lastIndex) continue;    // the sheet takes columns only in rising order
        lastIndex = index;
        columns.append({index, rep.colidx[i].width.trimmed()});
        colCount = std::max(colCount, index);
    }
    for (const ReportCell* c : cells) {
        colCount = std::max(colCount, c->cell + c->mrgacross);
        rowCount = std::max(rowCount, c->trow);
    }

    XmlOut w(dev);
    bool headWritten = false;
    const auto writeHead = [&] {
        if (headWritten) return;
        headWritten = true;
        if (fitted) fitted->wait();
        w.writeStartDocument("1.0");
        w.writeStartElement("Workbook");
        w.writeAttribute("xmlns", kNsSpreadsheet);
        w.writeAttribute("xmlns:o", kNsOffice);
        w.writeAttribute("xmlns:x", kNsExcel);
        w.writeAttribute("xmlns:ss", kNsSpreadsheet);
        w.writeAttribute("xmlns:html", kNsHtml);

        w.writeStartElement("DocumentProperties");
        w.writeAttribute("xmlns", kNsOffice);
        text(w, "Author", QStringLiteral("ZAV"));
        text(w, "LastAuthor", QStringLiteral("ZAV"));
        text(w, "LastPrinted", QStringLiteral("2007-02-18T11:50:14Z"));
        text(w, "Created", QStringLiteral("2007-02-18T10:34:46Z"));
        text(w, "Company", QStringLiteral("ZAV"));
        text(w, "Version", QStringLiteral("1.2"));
        w.writeEndElement();

        w.writeStartElement("OfficeDocumentSettings");
        w.writeAttribute("xmlns", kNsOffice);
        w.writeEmptyElement("DownloadComponents");
        w.writeEmptyElement("LocationOfComponents");
        w.writeAttribute("HRef", "file:///usr/lib/libreoffice/program/");
        w.writeEndElement();

        w.writeStartElement("ExcelWorkbook");
        w.writeAttribute("xmlns", kNsExcel);
        text(w, "WindowHeight", QStringLiteral("10005"));
        text(w, "WindowWidth", QStringLiteral("10005"));
        text(w, "WindowTopX", QStringLiteral("120"));
        text(w, "WindowTopY", QStringLiteral("135"));
        text(w, "ProtectStructure", QStringLiteral("False"));
        text(w, "ProtectWindows", QStringLiteral("False"));
        w.writeEndElement();

        w.writeStartElement("Styles");
        w.writeStartElement("Style");
        w.writeAttribute("ss:ID", "Default");
        w.writeAttribute("ss:Name", "Normal");
        w.writeEmptyElement("Alignment");
        w.writeAttribute("ss:Vertical", "Top");
        for (const char* e : {"Borders", "Font", "Interior", "NumberFormat", "Protection"})
            w.writeEmptyElement(e);
        w.writeEndElement();
        for (const StyleRow& s : rep.styles) writeStyle(w, s);
        w.writeEndElement();

        w.writeStartElement("Worksheet");
        w.writeAttribute("ss:Name", "ZAV Report");
        if (!rep.ignore_pagetitle && rep.titleRows() > 0) {
            w.writeStartElement("Names");
            w.writeEmptyElement("NamedRange");
            w.writeAttribute("ss:Name", "Print_Titles");
            w.writeAttribute("ss:RefersTo", QStringLiteral("='ZAV Report'!R1:R") + QString::number(rep.titleRows()));
            w.writeEndElement();
        }
        w.writeStartElement("Table");
        w.writeAttribute("ss:ExpandedColumnCount", colCount);
        w.writeAttribute("ss:ExpandedRowCount", rowCount);
        w.writeAttribute("x:FullColumns", "1");
        w.writeAttribute("x:FullRows", "1");
        // Every column keeps its declared width; the open step fits those a report asks to fit and
        // widens those whose amounts need more.
        for (const auto& [index, declared] : columns) {
            const QString width = fit && fit->widths.contains(index) ? fit->widths.value(index) : declared;
            w.writeEmptyElement("Column");
            w.writeAttribute("ss:Index", index);
            if (!isNumberText(width)) {
                w.writeAttribute("ss:AutoFitWidth", "1");
            } else {
                w.writeAttribute("ss:AutoFitWidth", "0");
                w.writeAttribute("ss:Width", width);
            }
        }
        Q_ASSERT(w.depth() == kTableDepth);
    };
    // A report that fits no rows has rows that read nothing of the fit: they are made while
    // it is fitted, a few more of them held meanwhile, and the head follows the fit.
    const bool rowsFirst = fitted && !rep.autofitrows && !rep.growrows && !cells.empty();
    if (!rowsFirst) writeHead();
    if (!cells.empty()) {
        bool indented = true;
        const RowText rowText(rep, styleIds, rowsFirst ? nullptr : fit, kTableDepth);
        const std::vector<size_t> runs = rowRuns(cells, runCells(cells.size()));
        static Spares<std::string> spares(8, size_t(8) << 20);
        inRunOrder(
            runs.size() - 1, rowsFirst ? 24 : 8,
            [&](size_t i) {
                std::string rows = spares.take();
                rowText.rows(rows, cells, runs[i], runs[i + 1]);
                return rows;
            },
            [&](size_t i, std::string&& rows) {
                if (i == 0) {
                    writeHead();
                    indented = !w.rowsBegin();
                }
                w.block(i == 0 && !indented ? std::string_view(rows).substr(rowText.rowIndent()) : std::string_view(rows));
                spares.give(std::move(rows));
            });
        w.rowsDone();
    }
    w.writeEndElement();   // Table

    const PageSetup& p = rep.setup;
    w.writeStartElement("WorksheetOptions");
    w.writeAttribute("xmlns", kNsExcel);
    w.writeStartElement("PageSetup");
    w.writeEmptyElement("Layout");
    w.writeAttribute("x:StartPageNumber", p.FirstPage);
    w.writeAttribute("x:Orientation", reportText(p.orientation));
    w.writeEmptyElement("Header");
    w.writeAttribute("x:Margin", p.headerMargin);
    w.writeAttribute("x:Data", clean(decodeEntities(p.headerText)));
    w.writeEmptyElement("Footer");
    w.writeAttribute("x:Margin", p.footerMargin);
    w.writeAttribute("x:Data", clean(p.footerText));
    w.writeEmptyElement("PageMargins");
    w.writeAttribute("x:Bottom", p.marginBottom);
    w.writeAttribute("x:Left", p.marginLeft);
    w.writeAttribute("x:Right", p.marginRight);
    w.writeAttribute("x:Top", p.marginTop);
    w.writeEndElement();
    w.writeStartElement("Print");
    w.writeEmptyElement("ValidPrinterInfo");
    text(w, "PaperSizeIndex", QString::number(p.paper));
    text(w, "Scale", QString::number(p.scale));
    w.writeEndElement();
    w.writeEmptyElement("Selected");
    w.writeEmptyElement("FreezePanes");
    w.writeEmptyElement("FrozenNoSplit");
    text(w, "SplitHorizontal", QString::number(rep.titleRows()));
    text(w, "TopRowBottomPane", QString::number(rep.titleRows()));
    if (p.frozenCols != 0) {
        text(w, "SplitVertical", QString::number(p.frozenCols));
        text(w, "LeftColumnRightPane", QString::number(p.frozenCols));
    }
    text(w, "ActivePane", QStringLiteral("2"));
    w.writeStartElement("Panes");
    w.writeStartElement("Pane");
    text(w, "Number", QStringLiteral("2"));
    text(w, "ActiveRow", QString::number(p.activeRow));
    text(w, "ActiveCol", QString::number(p.activeCol));
    w.writeEndElement();
    w.writeEndElement();
    text(w, "ProtectObjects", QStringLiteral("False"));
    text(w, "ProtectScenarios", QStringLiteral("False"));
    w.writeEndElement();   // WorksheetOptions

    w.writeStartElement("PageBreaks");
    w.writeAttribute("xmlns", kNsExcel);
    w.writeStartElement("ColBreaks");
    for (int i = 0; i < rep.colbrklist.size() && i < 256; ++i) {
        if (rep.colbrklist[i].trimmed().isEmpty()) break;
        w.writeStartElement("ColBreak");
        text(w, "Column", rep.colbrklist[i].trimmed());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement("RowBreaks");
    for (int i = 0; i < rep.rowbrklist.size() && i < 1026; ++i) {
        if (rep.rowbrklist[i].trimmed().isEmpty()) break;
        w.writeStartElement("RowBreak");
        text(w, "Row", rep.rowbrklist[i].trimmed());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();   // PageBreaks

    w.writeEndElement();   // Worksheet
    w.writeEndElement();   // Workbook
    return w.writeEndDocument();
}

} // namespace

bool XML_gen(const xmlobj& rep, QIODevice* dev, const ReportFit* fit)
{
    std::vector<const ReportCell*> owned;
    if (!fit || fit->ordered.empty()) owned = orderedCells(rep, true);
    return writeWorkbook(rep, dev, owned.empty() && fit ? fit->ordered : owned, fit, nullptr);
}

bool XML_gen(const xmlobj& rep, QIODevice* dev, const ReportFit& fit, const std::shared_future<void>& fitted)
{
    return writeWorkbook(rep, dev, fit.ordered, &fit, &fitted);
}

namespace {

bool saveFile(const xmlobj& rep, QFile& f, const ReportFit* fit)
{
    const bool ok = XML_gen(rep, &f, fit) && f.flush();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        f.remove();
        msg::error(QStringLiteral("Cannot write the report file %1").arg(QDir::toNativeSeparators(rep.XMLNAME)));
        return false;
    }
    return true;
}

} // namespace

QString openedFile(const QString& reportFile)
{
    const QFileInfo fi(reportFile);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".xlsx"));
}

namespace {

// A new file of eight unique characters and ".xls" in excel/, opened for writing; its full name
// goes to rep.XMLNAME. Tells the user and returns false on failure.
bool createWorkbookFile(xmlobj& rep, QFile& f)
{
    const QString dirPath = ctx().progFile(QStringLiteral("excel"));
    // The folder is made once; made again only when a file cannot be created in it (it may
    // have been removed since).
    static QString madeDir;
    static std::mutex madeLock;
    bool made;
    {
        std::lock_guard<std::mutex> lock(madeLock);
        made = madeDir == dirPath;
    }
    const auto makeDir = [&] {
        if (!QDir().mkpath(dirPath)) {
            msg::error(QStringLiteral("Cannot create the folder %1 for the report file").arg(QDir::toNativeSeparators(dirPath)));
            return false;
        }
        std::lock_guard<std::mutex> lock(madeLock);
        madeDir = dirPath;
        return true;
    };
    if (!made && !makeDir()) return false;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const QDir dir(dirPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name;
        for (int i = 0; i < 8; ++i) name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
        f.setFileName(dir.filePath(name + QStringLiteral(".xls")));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        if (made && attempt == 0) {
            made = false;
            if (!makeDir()) return false;
        }
    }
    if (!f.isOpen()) {
        msg::error(QStringLiteral("Cannot create a report file in %1").arg(QDir::toNativeSeparators(dirPath)));
        return false;
    }
    rep.XMLNAME = f.fileName();
    return true;
}

} // namespace

bool writeWorkbookFile(xmlobj& rep)
{
    QFile f;
    return createWorkbookFile(rep, f) && saveFile(rep, f, nullptr);
}

namespace {

// The report's file (open in `f`) and the .xlsx the application opens (its name into `open`),
// written side by side: the file begun while `fitting` (when given) fills `fit` on this
// thread, which measures with the fonts. False (the user told) when the file failed; the
// file itself is then to be opened when only the .xlsx failed.
bool writeBoth(const xmlobj& rep, QFile& f, ReportFit& fit, const std::function<void()>& fitting, QString& open)
{
    std::promise<void> fitDone;
    const std::shared_future<void> fitted = fitDone.get_future().share();
    bool saved = false;
    const std::shared_ptr<AsideWork> writer = runAside([&] {
        saved = XML_gen(rep, &f, fit, fitted) && f.flush();
        f.close();
        saved = saved && f.error() == QFileDevice::NoError;
    });
    // The application opens the same report as .xlsx, which keeps the page set-up and the
    // line breaks; when that cannot be written it gets the file itself.
    open = openedFile(rep.XMLNAME);
    QString why;
    bool copied;
    if (fitting) {
        copied = writeReportXlsx(rep, fit, [&] {
            fitting();
            fitDone.set_value();
        }, open, &why);
    } else {
        fitDone.set_value();
        copied = writeReportXlsx(rep, &fit, open, &why);
    }
    writer->wait();
    if (!saved) {
        f.remove();
        if (copied) QFile::remove(open);
        msg::error(QStringLiteral("Cannot write the report file %1").arg(QDir::toNativeSeparators(rep.XMLNAME)));
        return false;
    }
    if (!copied) {
        std::fprintf(stderr, "report: %s\n", qPrintable(why));
        open = rep.XMLNAME;
    }
    return true;
}

} // namespace

bool writeWorkbookFiles(xmlobj& rep, ReportFit& fit)
{
    if (fit.ordered.empty()) fit.ordered = orderedCells(rep, true);
    QFile f;
    QString open;
    return createWorkbookFile(rep, f) && writeBoth(rep, f, fit, {}, open);
}

bool writeAndOpenWorkbook(xmlobj& rep)
{
    // The file is written once, with the fitted columns and rows. Both writers take the cells
    // in one order, taken once here.
    ReportFit fit;
    fit.ordered = orderedCells(rep, true);
    QFile f;
    QString open;
    if (!createWorkbookFile(rep, f) || !writeBoth(rep, f, fit, [&] { fitSizes(rep, fit.ordered, fit); }, open)) return false;
    if (!msg::openInApplication(open)) {
        msg::error(QStringLiteral("The report is saved as %1, but no spreadsheet application could open it")
                       .arg(QDir::toNativeSeparators(rep.XMLNAME)));
        return false;
    }
    return true;
}

} // namespace report
