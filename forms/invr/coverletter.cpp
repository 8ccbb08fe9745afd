/*
 * Builds a dispatch letter as one HTML string, saves it to a new file and has that file opened.
 * coverBills() turns a result set into bills, columns() picks the cell readers for a layout, and
 * billTable() runs those readers over the bills. coverLetterHtml() joins styles, heading block and
 * table, and writeCoverLetter() does the file work and reports failures. Bill and address texts
 * are escaped just before they enter the HTML, so the bills themselves hold plain text.
 */
#include "coverletter.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "resultset.h"
#include "tempfiles.h"
#include "webutil.h"
#include <QFile>
#include <functional>

namespace {

const QString kCr = QStringLiteral("\r");
// The bill table is padded to this many rows; a longer list grows past it.
constexpr int kLetterRows = 10;

QString esc(const QString& s) { return s.toHtmlEscaped(); }

// A lorry receipt or order date: shown only when it is later than 1 January 2000.
QString laterDate(const QDate& d) { return d.isValid() && d > QDate(2000, 1, 1) ? dtoc(d) : QString(); }

// A text that gives no valid date leaves the cell empty. The year is cut to two digits: 5 March
// 2024 prints as 05/03/24.
QString shortBillDate(const QString& c8)
{
    const QDate d = c8tod(c8.trimmed());
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// One column of the bill table, with the function that reads its cell from a bill. The three
// pointers are not owned, so they must refer to text that outlives the column, as the literals in
// columns() do.
struct Column {
    const char* heading;
    const char* width;
    const char* cls;        // the cell's style class
    std::function<QString(const CoverBill&)> cell;   // the cell's text, not yet escaped
};

// Number, date and bales open both kinds of letter and the amount closes them. Only the middle
// differs, and the second layouts put the quality just before the amount.
QVector<Column> columns(CoverLayout layout)
{
    const Column bn{"Bill No", "15px", "centertext", [](const CoverBill& b) { return b.bn; }};
    const Column date{"Date", "15px", "centertext", [](const CoverBill& b) { return shortBillDate(b.date); }};
    const Column bales{"Bales", "5%", "centertext", [](const CoverBill& b) { return b.nobales.rounded(0).toString(0); }};
    const Column amount{"Amount", "10%", "number", [](const CoverBill& b) { return b.netamt.toString(2); }};
    const auto quality = [](const char* width) {
        return Column{"Quality", width, "centertext", [](const CoverBill& b) { return b.qlt; }};
    };
    switch (layout) {
    case CoverLayout::Agent:
    case CoverLayout::Agent2: {
        // The quality column takes its room from party and city: 40% + 20% becomes 30% + 15% +
        // 15%, which is 60% either way.
        const bool second = layout == CoverLayout::Agent2;
        QVector<Column> c{bn, date, bales,
                          {"Party", second ? "30%" : "40%", "lefttext", [](const CoverBill& b) { return b.masname; }},
                          {"City", second ? "15%" : "20%", "lefttext", [](const CoverBill& b) { return b.mascity; }}};
        if (second) c.append(quality("15%"));
        c.append(amount);
        return c;
    }
    case CoverLayout::Party:
    case CoverLayout::Party2: {
        const bool second = layout == CoverLayout::Party2;
        // Four middle columns of 15% and five of 12% both fill 60%, so the outer columns keep
        // their widths.
        const char* w = second ? "12%" : "15%";
        QVector<Column> c{bn, date, bales,
                          {"Lr.no", w, "centertext", [](const CoverBill& b) { return b.grno; }},
                          {"Lrdt", w, "centertext", [](const CoverBill& b) { return laterDate(b.grdt); }},
                          {"Ord.No", w, "centertext", [](const CoverBill& b) { return b.ordno; }},
                          {"Ord.Dt", w, "centertext", [](const CoverBill& b) { return laterDate(b.orddt); }}};
        if (second) c.append(quality("12%"));
        c.append(amount);
        return c;
    }
    }
    // Reached only when layout holds none of the four enumerators; the table then has no columns.
    return {};
}

// The rules are embedded in the head, so the letter needs no style file beside it.
QString loadstyle()
{
    static const char* const rules[] = {
        "td { font-family: Arial, Helvetica, sans-serif; font-size: 12px; vertical-align: top; height: 17px; }",
        "p { font-family: Arial, Helvetica, sans-serif; font-size: 12px; }",
        ".tableborder { border: 1px solid #000000; }",
        ".tableborder td { padding: 3px; }",
        ".tableheader { font-weight: bold; font-size: 12px; padding: 3px; background-color: #D1D0CB; text-align: center; "
        "border: 1px solid #000000; }",
        ".centertext { text-align: center; }",
        ".lefttext { text-align: left; }",
        ".righttext { text-align: right; }",
        ".number { text-align: right; padding-right: 5px; }",
        ".coltitle_left { font-weight: bold; text-align: left; font-size: 14px; }",
        ".invheaderTD { font-weight: bold; }",
        ".coltitle { font-weight: bold; text-align: center; font-size: 14px; }",
        ".itemHead { font-weight: bold; }",
        ".tablefooter { font-weight: bold; border-top: 1px solid #000000; }",
        ".cellborder { border: 1px solid #000000; }",
        ".tablefooterNum { font-weight: bold; text-align: right; padding-right: 5px; }",
        ".NetAmt { font-weight: bold; font-size: 14px; text-align: right; }",
        ".NetAmtLbl { font-weight: bold; font-size: 14px; }",
        ".lighthight { background-color: #EEEEEE; }",
        ".compName { font-weight: bold; font-size: 18px; text-align: center; }",
        ".compadd { font-size: 12px; text-align: center; }",
        ".cardTitle { font-weight: bold; font-size: 16px; text-align: center; }",
        ".SubHead { font-weight: bold; font-size: 13px; }",
    };
    QString out = QStringLiteral("<style type=\"text/css\">") + kCr;
    for (const char* r : rules) out += QString::fromLatin1(r) + kCr;
    return out + QStringLiteral("</style>") + kCr;
}

// A row of two texts with an empty cell between them as the gutter. The texts go in as given, so
// callers must escape data first; an empty class name leaves the attribute out.
QString row3(const QString& left, const QString& right, const QString& leftClass = {}, const QString& rightClass = {})
{
    const auto cls = [](const QString& c) { return c.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(c); };
    // The four texts are filled in by one arg() call, so a %1 inside a name is not taken for a
    // place marker.
    return QStringLiteral("<tr><td%1>%2</td><td></td><td%3>%4</td></tr>").arg(cls(leftClass), left, cls(rightClass), right) + kCr;
}

// The text is not escaped here; the callers pass fixed wording or nothing, which gives a blank
// row.
QString across(const QString& text) { return QStringLiteral("<tr><td colspan=\"3\">%1</td></tr>").arg(text) + kCr; }

QString headbp(const CoverLetterInput& in)
{
    const Context& c = ctx();
    QString out = QStringLiteral("<table class=\"tableborder\" width=\"100%\" cellspacing=\"0\">") + kCr
        + QStringLiteral("<col width=\"48%\" /><col width=\"4%\" /><col width=\"48%\" />") + kCr;
    out += row3(QString(), QStringLiteral("DATE :") + esc(dtoc(in.date1)), QString(), QStringLiteral("righttext"));
    out += row3(QStringLiteral("To"), QStringLiteral("From"));
    out += row3(QStringLiteral("M/S ") + esc(in.name), QStringLiteral("M/S ") + esc(c.compname.trimmed()), QStringLiteral("coltitle_left"),
                QStringLiteral("coltitle_left"));
    out += row3(esc(in.add1), esc(c.compadd1.trimmed()));
    out += row3(esc(in.add2), esc(c.compadd2.trimmed()));
    out += row3(esc(in.city), esc(c.compcity.trimmed()));
    out += across(QString());
    out += across(QStringLiteral("DEAR SIR,"));
    out += across(QStringLiteral("We are enclose the following documents details as under which kindly acknowledge the same and send receipts."));
    out += row3(esc(in.frmto), QString());
    return out + QStringLiteral("</table>") + kCr;
}

QString billTable(CoverLayout layout, const CoverLetterInput& in)
{
    // One column list drives the header, the bill rows and the padding, so their cell counts
    // agree.
    const QVector<Column> cols = columns(layout);
    QString out = QStringLiteral("<table class=\"tableborder\" width=\"100%\" cellspacing=\"0\" style=\"table-layout: fixed;\">") + kCr;
    out += QStringLiteral("<tr>");
    for (const Column& c : cols)
        out += QStringLiteral("<td class=\"tableheader\" width=\"%1\">%2</td>").arg(QString::fromLatin1(c.width), QString::fromLatin1(c.heading));
    out += QStringLiteral("</tr>") + kCr;
    for (const CoverBill& b : in.bills) {
        out += QStringLiteral("<tr>");
        // The readers return plain text, so a bill's cells are escaped here and must not be
        // escaped earlier, or an ampersand would show as its entity.
        for (const Column& c : cols) out += QStringLiteral("<td class=\"%1\">%2</td>").arg(QString::fromLatin1(c.cls), esc(c.cell(b)));
        out += QStringLiteral("</tr>") + kCr;
    }
    // Seven bills get three blank rows; ten or more get none. The numeric form of the non-breaking
    // space needs no entity definition in XHTML.
    for (qsizetype i = in.bills.size(); i < kLetterRows; ++i) {
        out += QStringLiteral("<tr>");
        for (qsizetype k = 0; k < cols.size(); ++k) out += QStringLiteral("<td>&#160;</td>");
        out += QStringLiteral("</tr>") + kCr;
    }
    return out + QStringLiteral("</table>") + kCr;
}

} // namespace

// Gives an empty list when there is no set for the alias. A field the set lacks leaves the bill's
// member at its default, so the same reader serves agent and party sets.
QVector<CoverBill> coverBills(const QString& alias)
{
    QVector<CoverBill> out;
    ResultSet* set = rs(alias);
    if (!set) return out;
    const bool quality = set->hasColumn(QStringLiteral("QLT"));
    const auto has = [set](const char* c) { return set->hasColumn(QString::fromLatin1(c)); };
    const auto text = [set, &has](int rec, const char* c) { return has(c) ? set->valueAt(rec, QString::fromLatin1(c)).toString() : QString(); };
    // Records are counted from 1, so the last one is rowCount() itself.
    for (int rec = 1; rec <= set->rowCount(); ++rec) {
        CoverBill b;
        b.bn = text(rec, "bn").trimmed();
        b.date = text(rec, "date");
        // Number columns hold numbers, not texts.
        if (has("nobales")) b.nobales = numOf(set->valueAt(rec, QStringLiteral("nobales")));
        if (has("netamt")) b.netamt = numOf(set->valueAt(rec, QStringLiteral("netamt")));
        b.masname = text(rec, "masname");
        b.mascity = text(rec, "mascity");
        b.grno = text(rec, "grno");
        b.ordno = text(rec, "ordno");
        if (has("grdt")) b.grdt = dateOf(set->valueAt(rec, QStringLiteral("grdt")));
        if (has("orddt")) b.orddt = dateOf(set->valueAt(rec, QStringLiteral("orddt")));
        if (quality) b.qlt = text(rec, "QLT").trimmed();
        out.append(std::move(b));
    }
    return out;
}

QString coverLetterHtml(CoverLayout layout, const CoverLetterInput& in)
{
    QString out = QStringLiteral("<!DOCTYPE html>") + kCr + QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") + kCr;
    out += QStringLiteral("<head>") + kCr + loadstyle() + QStringLiteral("</head>") + kCr;
    out += QStringLiteral("<body>") + kCr + QStringLiteral("<table width=\"100%\" cellspacing=\"0\">") + kCr;
    // The first column, 5% wide and empty, acts as the left margin; heading block and bill table
    // sit in the second.
    out += QStringLiteral("<tr><td width=\"5%\"></td><td></td></tr>") + kCr;
    out += QStringLiteral("<tr><td></td><td>") + kCr + headbp(in) + QStringLiteral("</td></tr>") + kCr;
    out += QStringLiteral("<tr><td></td><td>") + kCr + billTable(layout, in) + QStringLiteral("</td></tr>") + kCr;
    out += QStringLiteral("</table>") + kCr + QStringLiteral("</body>") + kCr + QStringLiteral("</html>") + kCr;
    return out;
}

// The document is built in memory before a file is touched. `file` is set only on success, so
// after a failure the caller's string is unchanged.
bool writeCoverLetter(CoverLayout layout, const CoverLetterInput& in, QString* file)
{
    // A byte-order mark instead of a charset element: every viewer then reads the names in
    // their own script.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + coverLetterHtml(layout, in).toUtf8();
    const QString name = tmphtml();
    bool written = false;
    if (!name.isEmpty()) {
        QFile f(name);
        // All three steps must succeed. QFile buffers its writes, so a full disk may show up only
        // at flush(), and a short write is caught by comparing the byte count.
        written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
        f.close();
        // Removes a partly written letter so that no cut-off file stays behind. The file is closed
        // first because some platforms refuse to delete an open one.
        if (!written) QFile::remove(name);
    }
    if (!written) {
        // An empty name means that no file was ever opened, so the message has no path to show.
        const QString why = name.isEmpty() ? QStringLiteral("The cover letter could not be written: no new file can be made in excel")
                                           : QStringLiteral("The cover letter could not be written to ") + name;
        createlog(why);
        msg::error(why);
        return false;
    }
    if (file) *file = name;
    openHtmlinWrod(name, in.view);
    return true;
}
