/*
 * Turns a report's cells into fixed-width printer bytes, saves them in the program folder, and
 * shows or prints the saved file. dmpText first sets the title cells apart, then walks the body
 * row by row through a Printer, which tracks the print column and the line count that decides the
 * page breaks. Layout turns the list of column widths into start positions. Saving comes before
 * sending, because viewing and printing both work from the file.
 */
#include "dmp.h"
#include "cellstyles.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>

namespace report {

namespace {

constexpr char DC2 = 18, ESC = 27, SO = 14, FF = 12;
// The literal is split because \x takes in every hex digit that follows it, and E and F are hex
// digits.
const QByteArray kBoldOn("\x1b" "E");
const QByteArray kBoldOff("\x1b" "F");
const QByteArray kLineEnd("\r\n");
// Compared before a row, not at each line, so a page can run past it: a row that starts at count
// 60 still prints, while at 61 the page ends first.
constexpr int kPageLines = 60;

// Bold flags of the styles, from the local style file; without the file the built-in list
// (the same rows) answers.
QHash<QString, bool> boldStyles()
{
    // A file that is absent or does not open as a table leads to the built-in list. Where an id is
    // repeated, its last row decides.
    QHash<QString, bool> bold;
    const QString path = ctx().progFile(QStringLiteral("xmlstyle.ddd"));
    const QString alias = QStringLiteral("dmp_xmlstyle");
    ResultSet* rs = QFileInfo::exists(path) ? local::useTable(path, alias) : nullptr;
    if (rs) {
        for (rs->first(); !rs->eof(); rs->skip())
            bold.insert(rs->text(QStringLiteral("ID")).trimmed(), rs->text(QStringLiteral("bold")).trimmed() == QLatin1String("1"));
        local::unUSE(alias);
        return bold;
    }
    for (int i = 0; i < kBuiltinStyleCount; ++i)
        bold.insert(QString::fromLatin1(kBuiltinStyles[i].ID), qstrcmp(kBuiltinStyles[i].bold, "1") == 0);
    return bold;
}

// The text as the file holds it: UTF-8, so that a Gujarati or Devanagari name is never lost.
QByteArray bytes(const QString& s) { return s.toUtf8(); }

// The print columns a UTF-8 text takes: one a character.
int columnsOf(QByteArrayView t)
{
    // Counts the bytes that begin a character, since UTF-8 continuation bytes have the top bits
    // 10. A Gujarati letter of three bytes counts as 1.
    int n = 0;
    for (char ch : t)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

class Printer {
public:
    QByteArray out;
    int lines = 0;      // line counter of the current page

    // Places an item at a print column: blanks up to it, then the codes and text. Control
    // codes take no print column.
    void place(int col, const QByteArray& text, const QByteArray& before = {}, const QByteArray& after = {})
    {
        // Items must come in ascending column order. Output cannot go back, so with the line at
        // column 12 an item meant for column 10 gets no blanks and starts at 12.
        if (col > m_col) {
            out.append(QByteArray(col - m_col, ' '));
            m_col = col;
        }
        out.append(before);
        out.append(text);
        out.append(after);
        m_col += columnsOf(text);
    }
    void code(const QByteArray& c) { out.append(c); }
    void lineEnd()
    {
        out.append(kLineEnd);
        m_col = 0;
        // Blank lines count too. A count of 0 tells dmpText that a page head is due.
        ++lines;
    }

private:
    int m_col = 0;
};

// Print columns of the table; column numbers count from 1, the vectors from 0. Widths 10, 20 and 5
// give starts 0, 11 and 32 and a lineWidth of 38, with one blank after each column.
struct Layout {
    QVector<int> width, start;
    QVector<bool> right;
    int lineWidth = 0;

    int span(int c, int m) const
    {
        // Adds column c and the m columns merged into it, without the blanks between them: widths
        // 10 and 20 give 30, though the pair reaches over 31.
        int s = 0;
        for (int k = c; k <= c + m && k <= width.size(); ++k) s += width[k - 1];
        return s;
    }
    int w(int c) const { return c >= 1 && c <= width.size() ? width[c - 1] : 0; }
    int st(int c) const { return c >= 1 && c <= start.size() ? start[c - 1] : lineWidth; }
    bool isRight(int c) const { return c >= 1 && c <= right.size() && right[c - 1]; }
};

Layout layoutOf(const xmlobj& rep)
{
    Layout l;
    const QStringList sizes = rep.dmp_sizes.split(u',');
    const QStringList kinds = rep.dmp_coltype.split(u',');
    int pos = 0;
    for (int c = 1; c <= rep.nocolums; ++c) {
        bool ok = false;
        int w = c <= sizes.size() ? sizes[c - 1].trimmed().toInt(&ok) : 0;
        // Text that is not a number and negative values also become ten. A width of 0 is kept, and
        // leaves only the gap.
        if (!ok || w < 0) w = 10;     // a column the list leaves out prints ten wide
        l.width << w;
        l.start << pos;
        l.right << (c <= kinds.size() && kinds[c - 1].trimmed().toUpper() == QLatin1String("N"));
        pos += w + 1;
    }
    l.lineWidth = pos;
    return l;
}

} // namespace

QString dmpPrinterQueue() { return setting(QStringLiteral("DMPPRINTER")).toText().trimmed(); }

QByteArray dmpText(const xmlobj& rep, bool view)
{
    const QHash<QString, bool> boldOf = boldStyles();
    auto isBold = [&](const QString& style) { return !view && boldOf.value(style.trimmed(), false); };
    const Layout lay = layoutOf(rep);
    const QByteArray rule(lay.lineWidth, '-');

    // Title data and body rows.
    const std::vector<const ReportCell*> cells = orderedCells(rep, false);
    QString compName;
    bool haveComp = false;
    QStringList titles;
    std::vector<const ReportCell*> body;
    for (const ReportCell* c : cells) {
        // Title cells stay out of the body. The first Str_Comp is the company name, up to seven
        // Str_Head1 cells become titles, and the rest are dropped.
        if (c->named().trimmed() == QLatin1String("Print_Titles")) {
            if (!haveComp && c->stylid() == QLatin1String("Str_Comp")) {
                compName = c->celldata.trimmed();
                haveComp = true;
            } else if (c->stylid() == QLatin1String("Str_Head1") && titles.size() < 7) {
                titles << c->celldata;
            }
        } else {
            body.push_back(c);
        }
    }

    Printer p;
    // One less than the first page, because pageHead raises it before printing.
    int pageNo = rep.FirstPage - 1;
    const QStringList* headTexts[] = {&rep.colhdng1, &rep.colhdng2, &rep.colhdng3, &rep.colhdng4};
    const QStringList* headCodes[] = {&rep.colhdngs1, &rep.colhdngs2, &rep.colhdngs3, &rep.colhdngs4};

    auto pageHead = [&] {
        ++pageNo;
        // The empty QByteArray makes + append bytes; DC2 + ESC on their own would add up as
        // integers. ESC P sets 10 characters an inch for the titles, and the ESC M before the
        // first rule sets 12 for the table.
        p.code(QByteArray() + DC2 + ESC + 'P');
        // SO prints double width, so half the printed width equals the character count: a name of
        // 12 starts at 28 and fills 24 columns around column 40. Titles of normal width subtract
        // half their count instead, so 20 characters start at 30.
        const QByteArray name = bytes(compName);
        // Without a company line only the codes stand on the first line.
        p.place(name.isEmpty() ? 0 : std::max(0, 40 - columnsOf(name)), name, QByteArray(1, SO), QByteArray(1, DC2));
        p.lineEnd();
        for (const QString& t : titles) {
            const QByteArray tb = bytes(t.trimmed());
            if (tb.isEmpty()) continue;
            p.place(std::max(0, 40 - columnsOf(tb) / 2), tb, view ? QByteArray() : kBoldOn, view ? QByteArray() : kBoldOff);
            p.lineEnd();
        }
        p.place(0, rule, QByteArray() + ESC + 'M');
        p.lineEnd();
        // Capped at 4, the number of heading lists in headTexts and headCodes.
        const int rows = std::min(rep.colhdngrows, 4);
        for (int r = 0; r < rows; ++r) {
            for (int c = 1; c <= rep.nocolums; ++c) {
                QString style;
                int merge = 0;
                const QString code = c <= headCodes[r]->size() ? (*headCodes[r])[c - 1] : QString();
                if (code.trimmed().isEmpty()) style = QStringLiteral("Str_Colh2-B");
                else xmlobj::splitStyleCode(code, &style, &merge);
                const QByteArray text = bytes((c <= headTexts[r]->size() ? (*headTexts[r])[c - 1] : QString()).trimmed());
                if (merge > 0) {
                    // The centring blanks are part of the item: 10 characters over a span of 30
                    // get 10 in front. The columns merged in are then skipped, so a merge of 2 at
                    // column 3 goes on at column 6.
                    const int span = lay.span(c, merge);
                    const QByteArray item = QByteArray(std::max(0, (span - columnsOf(text)) / 2), ' ') + text;
                    const bool b = isBold(style);
                    p.place(lay.st(c), item, b ? kBoldOn : QByteArray(), b ? kBoldOff : QByteArray());
                    c += merge;
                } else if (lay.isRight(c)) {
                    p.place(std::max(0, lay.st(c) + lay.w(c) - columnsOf(text)), text);
                } else {
                    p.place(lay.st(c), text);
                }
            }
            p.lineEnd();
        }
        p.place(0, rule);
        p.lineEnd();
    };
    auto pageEnd = [&] {
        p.place(0, rule);
        p.lineEnd();
        p.place(30, "Page No. " + QByteArray::number(pageNo).rightJustified(4, ' '));
        p.lineEnd();
        p.place(0, QByteArray(), QByteArray(1, FF));
        p.lines = 0;
    };

    // Cells of one row must stand together and in column order: a group ends at the first other
    // trow, and the Printer cannot go back.
    for (size_t i = 0; i < body.size();) {
        const int row = body[i]->trow;
        size_t end = i;
        while (end < body.size() && body[end]->trow == row) ++end;
        if (p.lines > kPageLines) pageEnd();
        if (p.lines == 0) pageHead();
        const ReportCell& first = *body[i];
        const ReportCell& last = *body[end - 1];
        // The first cell decides on a rule above the row, the last cell on one below it.
        if (first.stylid().contains(QLatin1String("Colh"))) {
            p.place(0, rule);
            p.lineEnd();
        }
        // A row whose first cell starts with "/-" becomes a rule across the table, and none of its
        // cells are printed.
        const bool ruleRow = first.celldata.trimmed().startsWith(QLatin1String("/-"));
        if (ruleRow) {
            p.place(0, rule);
        } else {
            for (size_t k = i; k < end; ++k) {
                const ReportCell& c = *body[k];
                const int col = c.cell, m = c.mrgacross;
                if (c.number) {
                    const Decimal d = Decimal::fromString(c.celldata);
                    // Columns wider than 5 show two decimals, narrower ones none. rightJustified
                    // pads but does not cut, so a number too long for its column pushes the next
                    // item to the right.
                    const int w = lay.w(col);
                    const QByteArray num = bytes(formatNumber(d, w > 5 ? QStringLiteral("0.00") : QStringLiteral("0"))).rightJustified(w, ' ');
                    p.place(lay.st(col), num);
                } else if (lay.isRight(col)) {
                    const QByteArray t = bytes(c.celldata.trimmed());
                    p.place(std::max(0, lay.st(col) + lay.span(col, m) - columnsOf(t)), t);
                } else {
                    // Left-aligned text is cut to its span, whereas right-aligned text above keeps
                    // its full length and starts further left. Bold is used for merged cells only.
                    const QByteArray t = bytes(c.celldata.trimmed().left(lay.span(col, m)));
                    const bool b = m > 0 && isBold(c.stylid());
                    p.place(lay.st(col), t, b ? kBoldOn : QByteArray(), b ? kBoldOff : QByteArray());
                }
            }
        }
        p.lineEnd();
        if (!ruleRow && last.stylid().contains(QLatin1String("Colh"))) {
            p.place(0, rule);
            p.lineEnd();
        }
        if (end < body.size()) {
            // Unused row numbers become blank lines: row 8 after row 5 gives two. They count
            // towards the page length.
            for (int gap = body[end]->trow - row - 1; gap > 0; --gap) p.lineEnd();
        } else {
            p.lineEnd();
        }
        i = end;
    }
    // The last page ends with a form feed alone, as the page number line comes from pageEnd.
    // Without body cells this byte is the whole output.
    p.place(0, QByteArray(), QByteArray(1, FF));
    return p.out;
}

bool dmp_outgen(xmlobj& rep)
{
    // Both calls take the same flag, so text made without bold codes is shown and not printed.
    return dmpWrite(dmpText(rep, rep.dmp_view), rep.dmp_view);
}

bool dmpWrite(const QByteArray& text, bool view)
{
    return dmpWriteFile(QStringLiteral("dmpout.prn"), text, view);
}

bool dmpWriteFile(const QString& fileName, const QByteArray& text, bool view)
{
    // The order of && matters: after a failed save, an earlier file of that name must not be shown
    // or printed as the new one.
    return dmpSaveFile(fileName, text) && dmpSendFile(fileName, view);
}

bool dmpSaveFile(const QString& fileName, const QByteArray& text)
{
    const QString path = ctx().progFile(fileName);
    QSaveFile f(path);
    // commit() puts the file in place and is reached only after a full write. Otherwise the
    // QSaveFile is destroyed uncommitted and drops its temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        msg::error(QStringLiteral("Cannot write the print file %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

bool dmpPrintText(const QString& path, const QString& queue, QString* error)
{
    QFile f(path);
    // The printer codes lie below 0x80 and count as plain; one byte from 0x80 up sends the whole
    // file through printFile. A file that cannot be opened stays plain, which leaves the outcome
    // to printRaw.
    bool plain = true;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray all = f.readAll();
        plain = std::none_of(all.cbegin(), all.cend(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    }
    f.close();
    return plain ? msg::printRaw(path, queue, error) : msg::printFile(path, queue, error);
}

bool dmpSendFile(const QString& fileName, bool view)
{
    const QString path = ctx().progFile(fileName);
    // Viewing needs no printer, so it comes before the queue is looked up.
    if (view) {
        msg::viewText(path, fileName);
        return true;
    }
    const QString queue = dmpPrinterQueue();
    if (queue.isEmpty()) {
        msg::error(QStringLiteral("No printer is set for DMP printing. The text is saved in %1")
                       .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QString why;
    if (!dmpPrintText(path, queue, &why)) {
        msg::error(QStringLiteral("Printing to %1 failed: %2. The text is saved in %3")
                       .arg(queue, why, QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

} // namespace report
