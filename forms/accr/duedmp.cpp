/*
 * Composes the outstanding list as fixed-width text pages, in one layout for a single firm and one
 * for several, and sends the text to the screen or the printer. Both layouts go party by party,
 * set bills and part payments side by side, one row for each pair of entries, and add up the sums
 * while the rows are written. A small pager writes a page head when something is about to be
 * printed on an empty page and closes a page that has grown too long. The finished bytes are saved
 * to a file first, and that file is what gets displayed or printed.
 */
#include "duedmp.h"
#include "context.h"
#include "dates.h"
#include "dmp.h"
#include "docutil.h"
#include "msg.h"
#include "textregister.h"
#include <algorithm>

using report::kBoldOff;
using report::kBoldOn;
using report::numField;
using report::textField;
using report::TextLines;

namespace {

const QString kFile = QStringLiteral("osprint.txt");
const QByteArray kSO("\x0e"), kDC2("\x12");
// Highest line count at which a page stays open: closeIfFull() lets 54 pass and ends the page at
// 55.
constexpr int kLastLine = 54;

QString blanks(int n) { return QString(n, u' '); }
QString num(const Decimal& d) { return numField(d, 12, 2); }

// Fields appended to a line being composed (a body line is thousands of times one allocation):
// a text cut or padded to `width`, a number right-aligned in `width` with two decimals (whole
// when wider), a DD/MM/YYYY date as DD/MM/YY.
void addText(QString& out, QStringView text, qsizetype width)
{
    // Cutting first keeps the later columns in place and the padding below at zero or more. An
    // empty text gives a run of blanks, which the callers use as filler: width 33 with no text is
    // 33 blanks.
    const QStringView t = text.left(width);
    out += t;
    out.resize(out.size() + width - t.size(), u' ');
}
void addNumber(QString& out, const QString& digits, qsizetype width)
{
    // A number too wide for its field is not cut, so no digits are lost, but the rest of the line
    // moves right. 1500.00 in a width of 12 gets five blanks before it.
    if (digits.size() < width) out.resize(out.size() + width - digits.size(), u' ');
    out += digits;
}
void addShortDate(QString& out, QStringView ddmmyyyy)
{
    // A shorter text, such as an empty date, is added as it stands without padding.
    if (ddmmyyyy.size() < 10) {
        out += ddmmyyyy;
        return;
    }
    // Day and month with their slashes, then the last two digits of the year: 05/04/2023 becomes
    // 05/04/23.
    out += ddmmyyyy.left(6);
    out += ddmmyyyy.mid(8, 2);
}
// True for an empty text as well, so a line without a remark gets no remark entry.
bool blankText(QStringView s) { return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); }); }

// One entry of a party's bill or part list: a line, or the remark entry that follows it.
struct ListEntry {
    // Not owned, so the lines must outlive the list. Null marks a remark entry, which carries no
    // amounts and is left out of the sums.
    const DueLine* line = nullptr;
    QString remark;
};
QVector<ListEntry> withRemarks(const QVector<const DueLine*>& lines, const std::function<QString(const DueLine&)>& remark)
{
    QVector<ListEntry> out;
    // Upper bound: each line gives its own entry and at most one remark.
    out.reserve(lines.size() * 2);
    for (const DueLine* l : lines) {
        out.append(ListEntry{l, {}});
        if (!blankText(l->rem)) out.append(ListEntry{nullptr, remark(*l)});
    }
    return out;
}

// Titles by filter kind: "Out Standing:" with the agent's name and city in bold and its phones;
// the agent group's name and city with its phones; any other entry's name in bold.
struct TitleRule {
    const char* kind;       // nullptr: any other kind
    const char* hdng;
    bool bold, withCity, phones;
};
const TitleRule kTitles[] = {
    {"AGT", "Out Standing:", true, true, true},
    {"AGRP", "Out Standing  of Group :", false, true, true},
    {nullptr, "Out Standing :", true, false, false},
};

DueTitles dmpTitles(const DueOptions& o, const DueEntry& e)
{
    DueTitles t;
    t.hdng2 = QStringLiteral("AS ON : ") + dtoc(o.date1);
    for (const TitleRule& r : kTitles) {
        if (r.kind && o.FltrMasName != QLatin1String(r.kind)) continue;
        QString name = e.name.trimmed();
        if (r.withCity) name += QStringLiteral(", ") + e.city.trimmed();
        // The bold codes become part of the title text, so its length is greater than its printed
        // width and cannot serve for aligning it.
        const QString on = r.bold ? QString::fromLatin1(kBoldOn) : QString(), off = r.bold ? QString::fromLatin1(kBoldOff) : QString();
        t.hdng = QLatin1String(r.hdng) + on + name + off;
        // Without phones hdng1 stays empty.
        if (r.phones) t.hdng1 = QStringLiteral("Phone No. : ") + e.phone.trimmed() + QStringLiteral(", ") + e.phone2.trimmed();
        break;
    }
    return t;
}

// The party head line, all bold, with " LF." and the folio at the right when there is one.
void partyHead(TextLines& t, int serial, const QString& name, const QString& city, const QString& phone1, const QString& phone2,
               const QString& folio)
{
    QString head = QString::number(serial) + QStringLiteral("  ") + name.trimmed() + QStringLiteral(", ") + city.trimmed();
    for (const QString& p : {phone1.trimmed(), phone2.trimmed()})
        if (!p.isEmpty()) head += QStringLiteral(", ") + p;
    t.say(0, head, kBoldOn, kBoldOff);
    if (!folio.trimmed().isEmpty()) {
        // Placed so that it ends at column 78: " LF.12" has six characters and starts at column
        // 72. It shares the line with the party's name, hence the single newLine after both.
        const QString lf = QStringLiteral(" LF.") + folio.trimmed();
        t.say(78 - int(lf.size()), lf, kBoldOn, kBoldOff);
    }
    t.newLine();
}

void line(TextLines& t, const QString& text)
{
    t.say(0, text);
    t.newLine();
}

// The page head of the multi-firm print: the company in bold double width, the first address
// line with the as-on date, the other address lines, the titles with the page number, and the
// column heading between two rules.
void mixPageHead(TextLines& t, const DueTitles& titles, const QString& colhdng, const QString& rule)
{
    const Context& c = ctx();
    // The page has to be started first, since the number printed below is read from pg().
    t.nextPage();
    const QString name = c.compname.trimmed();
    // Double width makes each character take two columns, hence the 2 given to centredColumn and
    // say. The control codes are passed apart from the text, so they do not count in the centring.
    t.say(centredColumn(name, 2), name, kSO + kBoldOn, kBoldOff + kDC2, 2);
    t.newLine();
    const QString add1 = c.compadd1.trimmed();
    t.say(centredColumn(add1), add1);
    t.say(78 - int(titles.hdng2.size()), titles.hdng2, kBoldOn, kBoldOff);
    t.newLine();
    t.newLine();
    // Empty address lines take no space, so the head varies in height. closeIfFull() goes by the
    // actual line count and allows for that.
    for (const QString& l : {c.compadd2.trimmed(), c.compcity.trimmed()})
        if (!l.isEmpty()) {
            t.say(centredColumn(l), l);
            t.newLine();
        }
    line(t, titles.hdng);
    t.say(0, titles.hdng1);
    t.say(70, QStringLiteral("Page : ") + QString::number(t.pg()).rightJustified(4, u' '));
    t.newLine();
    line(t, rule);
    line(t, colhdng);
    line(t, rule);
}

// The working values the shared page head reads, for one print; the earlier ones come back after it.
class HeadValues {
public:
    // The old values are copied in the initialiser list, before the body overwrites them.
    HeadValues(const DueTitles& t, const QString& colhdng, const QString& dash) : m_saved(ctx())
    {
        Context& c = ctx();
        c.hdng = t.hdng;
        c.hdng1 = t.hdng1;
        c.hdng2 = t.hdng2;
        c.colhdng = colhdng;
        c.dash = dash;
    }
    // Puts back just the five values that were replaced, however the print ends; other changes
    // made to the context meanwhile stay.
    ~HeadValues()
    {
        Context& c = ctx();
        c.hdng = m_saved.hdng;
        c.hdng1 = m_saved.hdng1;
        c.hdng2 = m_saved.hdng2;
        c.colhdng = m_saved.colhdng;
        c.dash = m_saved.dash;
    }

private:
    struct Saved {
        explicit Saved(const Context& c) : hdng(c.hdng), hdng1(c.hdng1), hdng2(c.hdng2), colhdng(c.colhdng), dash(c.dash) {}
        QString hdng, hdng1, hdng2, colhdng, dash;
    } m_saved;
};

} // namespace

DueDmpPages::DueDmpPages(TextLines& lines, QString rule, std::function<void(TextLines&)> head)
    : m_lines(lines), m_rule(std::move(rule)), m_head(std::move(head))
{
}

void DueDmpPages::headIfDue()
{
    // A line count of 0 means nothing is on the page yet. Writing the head this late avoids a last
    // page that holds a head and nothing else.
    if (m_lines.ln() == 0) m_head(m_lines);
}

void DueDmpPages::closeIfFull()
{
    // Ends the page but starts no new one; the next headIfDue() does that when more is to come.
    if (m_lines.ln() <= kLastLine) return;
    line(m_lines, m_rule);
    m_lines.say(50, QStringLiteral("Continued on next page ...."));
    m_lines.endPage();
}

QByteArray dueDmpText(const DuePrintFacts& f)
{
    const QString colhdng = QStringLiteral("REF NO     PART DATE  PART AMOUNT  DAYS   BN DATE    BILL NO     BILL AMOUNT       NET DUE");
    const QString dash(90, u'='), thin(90, u'-');
    // Must be a named object that lives until the text is complete: the page head reads these
    // values from the context at each new page, and a temporary would have put the old ones back
    // at once.
    const HeadValues values(dmpTitles(f.opts, f.entry), colhdng, dash);
    TextLines t;
    DueDmpPages pages(t, dash, [](TextLines& lines) { lines.sheetHead([](DmpSheet& s) { dmp_pghead(s); }); });

    const auto remark = [](const DueLine& l) { return (u'(' + l.rem.trimmed() + u')').left(40); };
    Decimal allParts, allBills;
    int serial = 0;
    for (const DueParty& p : dueParties(f.lines)) {
        const DueLine& h = *p.first;
        pages.headIfDue();
        partyHead(t, ++serial, h.NAME, h.city, h.phone1, h.phone2, h.lfno);
        const QVector<ListEntry> parts = withRemarks(p.parts, remark), bills = withRemarks(p.bills, remark);
        // The longer list sets the number of rows. Remarks count as rows: one part with a remark
        // beside three bills gives three rows, the last with a blank left side.
        const qsizetype n = std::max(parts.size(), bills.size());
        Decimal partSum, billSum;
        for (qsizetype k = 0; k < n; ++k) {
            pages.headIfDue();
            QString text;
            text.reserve(80);
            // Each of the three cases fills 33 columns, so the bill side starts at the same place.
            // An entry takes 8 + 1 + 10 + 1 + 12 + 1.
            if (k >= parts.size()) addText(text, {}, 33);
            else if (const DueLine* l = parts[k].line) {
                addShortDate(text, l->bdate);
                text += u' ';
                addText(text, l->bn, 10);
                text += u' ';
                addNumber(text, l->pamt.toString(2), 12);
                text += u' ';
                partSum += l->pamt;
            } else addText(text, parts[k].remark, 33);
            if (k >= bills.size()) addText(text, {}, 39);
            else if (const DueLine* l = bills[k].line) {
                addNumber(text, QString::number(l->days), 5);
                addText(text, {}, 3);
                addShortDate(text, l->bdate);
                addText(text, {}, 3);
                addText(text, l->bn, 10);
                text += u' ';
                addNumber(text, l->bamt.toString(2), 12);
                text += u' ';
                billSum += l->bamt;
            } else addText(text, bills[k].remark, 39);
            line(t, text);
            // No page break after the last row, so the party's totals stay on the page of that
            // row; the check follows after them.
            if (k + 1 < n) pages.closeIfFull();
        }
        const Decimal net = billSum - partSum;
        if (f.dmpPartyTotal) {
            line(t, thin);
            // The caption of 19 and one blank put the sum at column 20, under the part amounts.
            t.say(0, textField(QStringLiteral("Party's Total:"), 19) + u' ' + num(partSum) + blanks(25) + num(billSum) + u' ');
            t.say(70, num(net), kBoldOn, kBoldOff);
            t.newLine();
            line(t, thin);
        } else {
            t.say(77, num(net), kBoldOn, kBoldOff);
            t.newLine();
        }
        t.newLine();
        pages.closeIfFull();
        allParts += partSum;
        allBills += billSum;
    }
    line(t, dash);
    t.say(0, textField(QStringLiteral("Grand Total:"), 19) + u' ' + num(allParts) + blanks(27) + num(allBills) + u' ');
    t.say(72, num(allBills - allParts), kBoldOn, kBoldOff);
    t.newLine();
    t.say(0, dash);
    t.endPage();
    return t.bytes();
}

bool dueDmpOutput(const QByteArray& text)
{
    // The file must be written before it can be sent, so a failed save returns false without
    // asking the question.
    if (!report::dmpSaveFile(kFile, text)) return false;
    const msg::Answer a = msg::show({QStringLiteral("Output Option \n Yes = Dispaly on Screen\n  No=Print "), QStringLiteral("ZAV:Alert"),
                                     msg::Icon::Question, msg::Buttons::YesNo, 1});
    // Yes asks for the display on screen, as the question says; any other answer prints.
    return report::dmpSendFile(kFile, a == msg::Answer::Yes);
}

bool DMP_style1(const DuePrintFacts& f) { return dueDmpOutput(dueDmpText(f)); }

QByteArray mixDmpText(const MixPrintFacts& f)
{
    const bool interest = f.due.opts.intp1;
    QString colhdng = QStringLiteral("BN DATE  BILL NO     BILL AMOUNT  DAYS REF NO     PART DATE  PART AMOUNT  DAYS");
    // Adds two fields of 10 with a blank before each heading, so body lines grow from 78 to 99
    // columns.
    if (interest) colhdng += QStringLiteral(" INT. DEBIT INT.CREDIT");
    const QString dash(78, u'='), thin(78, u'-');
    const DueTitles titles = dmpTitles(f.due.opts, mixChosenEntry(f));
    TextLines t;
    // The titles go straight to the head here, so the shared context needs no change.
    DueDmpPages pages(t, dash, [&](TextLines& lines) { mixPageHead(lines, titles, colhdng, dash); });

    const auto remark = [](const DueLine& l) { return u'(' + l.rem.trimmed() + u')'; };
    struct Sums {
        Decimal bills, parts, debit, credit;
    };
    // One side of a body line, 39 wide: the entry, its remark or blanks.
    const auto side = [](QString& out, const QVector<ListEntry>& list, qsizetype k, bool bill, Sums& s) {
        if (k >= list.size()) return addText(out, {}, 39);
        const DueLine* l = list[k].line;
        if (!l) return addText(out, list[k].remark, 39);
        // Composing a side also adds its amount to the sums, so each entry must pass through here
        // exactly once.
        const Decimal& amt = bill ? l->bamt : l->pamt;
        (bill ? s.bills : s.parts) += amt;
        // Interest on a bill is added with its sign, interest on a part by its size: -45.00 on a
        // part adds 45.00 to the credit, while its column still shows -45.00.
        if (bill) s.debit += l->intr;
        else s.credit += l->intr.isNegative() ? -l->intr : l->intr;
        addShortDate(out, l->bdate);
        out += u' ';
        addText(out, QString(l->compcode.trimmed() + u'-' + l->bn), 10);
        out += u' ';
        addNumber(out, amt.toString(2), 12);
        out += u' ';
        addNumber(out, QString::number(l->days), 5);
        out += u' ';
    };
    const auto interestOf = [](QString& out, const QVector<ListEntry>& list, qsizetype k) {
        // A remark or a row past the end of the list prints 0.00, not blanks.
        addNumber(out, (k < list.size() && list[k].line ? list[k].line->intr : Decimal()).toString(2), 10);
    };
    const auto totals = [&](const QString& caption, const Sums& s) {
        // The blanks stand for the days, date and number fields, so the sums fall under the
        // amounts at columns 20 and 59.
        line(t, textField(caption, 19) + u' ' + num(s.bills) + u' ' + blanks(5) + u' ' + blanks(19) + u' ' + num(s.parts));
    };
    // The totals between two rules, the net interest, and the net balance in bold ending at 70.
    const auto closing = [&](const QString& rule, const QString& caption, const Sums& s, const QString& net, int col) {
        line(t, rule);
        totals(caption, s);
        line(t, rule);
        if (interest) {
            // Debit 120.00 less credit 45.00 prints as 75.00 Dr. A negative net keeps its minus
            // sign beside Cr, and zero has no suffix.
            const Decimal i = s.debit - s.credit;
            line(t, QStringLiteral("Int.:") + i.toString(2) + (i.isNegative() ? QStringLiteral(" Cr") : i.isZero() ? QString() : QStringLiteral(" Dr")));
            t.newLine();
        }
        // The start column makes the caption end just before the figure: 14 characters from 45, or
        // 19 from 40, both reach 59. The line is left open for the caller to end.
        t.say(col, net);
        t.say(59, num(s.bills - s.parts), kBoldOn, kBoldOff);
    };

    Sums all;
    int serial = 0;
    for (const DueParty& p : dueParties(f.due.lines, true)) {
        // Null when no gathered row fits the party; the head then goes without phones and folio.
        const MixRow* first = mixPartyRow(f.rows, *p.first);
        pages.headIfDue();
        partyHead(t, ++serial, p.first->NAME, p.first->city, first ? first->phone1 : QString(), first ? first->phone2 : QString(),
                  first ? first->lfno : QString());
        const QVector<ListEntry> bills = withRemarks(p.bills, remark), parts = withRemarks(p.parts, remark);
        const qsizetype n = std::max(parts.size(), bills.size());
        Sums s;
        for (qsizetype k = 0; k < n; ++k) {
            pages.headIfDue();
            QString text;
            text.reserve(100);
            side(text, bills, k, true, s);
            side(text, parts, k, false, s);
            if (interest) {
                interestOf(text, bills, k);
                text += u' ';
                interestOf(text, parts, k);
            }
            line(t, text);
            if (k + 1 < n) pages.closeIfFull();
        }
        closing(thin, QStringLiteral("Party's Total:"), s, QStringLiteral("Net Balance : "), 45);
        t.newLine();
        t.newLine();
        pages.closeIfFull();
        all.bills += s.bills;
        all.parts += s.parts;
        all.debit += s.debit;
        all.credit += s.credit;
    }
    closing(dash, QStringLiteral("Grand Total:"), all, QStringLiteral("Agent Net Balance: "), 40);
    t.endPage();
    return t.bytes();
}

bool DMP_style1(const MixPrintFacts& f) { return dueDmpOutput(mixDmpText(f)); }
