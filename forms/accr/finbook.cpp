/*
 * Builds the cash or bank book of a period and hands it to the report writer as a workbook or as
 * dot-matrix text. The book is taken from the handover when the screen is constructed; run reads
 * the option boxes, fetches the entries through readBookReport and writes them in one pass. That
 * pass relies on rows in date order: it compares a row with the next to find where a day or month
 * ends, and keeps day and month totals on the way. Page and column settings go into the writer
 * before pg_head, body lines after it.
 */
#include "finbook.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("finbook");
    o.caption = QStringLiteral("Cash/Bank Report");
    o.emptyMessage = QStringLiteral("No Transaction Found");
    o.emptyTitle = msg::kError;
    return o;
}

// The name of the account whose id is kept in the given setting. It comes back empty when the id
// is zero or negative or there is no connection, and the discount and commission lines then print
// without a name.
QString accountName(const char* settingName)
{
    const qint64 id = setting(QLatin1String(settingName)).toInt();
    Connection* c = Connection::get(ctx().compcn);
    if (id <= 0 || !c) return QString();
    return c->scalar(QStringLiteral("SELECT name FROM mas WHERE id=%1").arg(tin(id))).toString().trimmed();
}

// Balances are printed without a sign, so this is what tells debit from credit: 250 gives Dr, -250
// gives Cr, and zero gives two blanks.
QString side(const Decimal& bal)
{
    if (bal > Decimal()) return QStringLiteral("Dr");
    if (bal.isNegative()) return QStringLiteral("Cr");
    return QStringLiteral("  ");
}

using accr::amount;

// One line of the report: seven cells, written as one row of the writer.
struct Line {
    QVariant cell[7];
};

} // namespace

finbook::finbook(QWidget* parent) : ReportScreen(screenOptions(), parent), m_book(handover().bk21)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    auto* heading = new QLabel(QStringLiteral("Financial Book"), this);
    heading->setObjectName(QStringLiteral("lblhead"));
    addRow(QString(), heading);
    m_address = addOptions(QStringLiteral("opaddress"), {QStringLiteral("Only A/c Name"), QStringLiteral("A/c Name With Address")}, 1);
    auto tick = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        addRow(QString(), b);
        return b;
    };
    m_plain = tick("chkplain", "Plain Format");
    m_dayTotal = tick("chkdaytotal", "Day Total");
    m_output = addOptions(QStringLiteral("opoutput"), {QStringLiteral("Excel Print"), QStringLiteral("DMP Print")}, 1);
    m_discount = tick("chkdisc", "Print Discount");
    m_group = tick("chkgroup", "Group By Chq.No");
    m_chequeLine = tick("chkchqline", "Print Chq. No Seprate Line");
    m_lastPage = accr::lastPageBox(this);
    addRow(QStringLiteral("Last Page No."), m_lastPage);
    m_count = accr::rowCountBox(this);
    addRow(QString(), m_count);
    auto* hint = new QLabel(QStringLiteral("Use TAB KEYS to move between options"), this);
    hint->setObjectName(QStringLiteral("lblhint"));
    addRow(QString(), hint);
    viewButton()->setText(QStringLiteral("&View in Screen"));
    connect(m_output, &QButtonGroup::idToggled, this, [this] { showOutput(); });
    showOutput();
}

// Viewing on screen is offered for the dot-matrix choice only; with the workbook choice the button
// is hidden.
void finbook::showOutput() { viewButton()->setVisible(option(m_output) == 2); }

ReportScreen::Outcome finbook::run(bool view)
{
    const bool plain = m_plain->isChecked();
    // Plain and grouped together make a short form, and only when printing: entries are grouped by
    // number alone, each carries its balance, and the further lines are left out. On view the same
    // ticks fall back to grouping by date and number.
    const bool plainGrouped = !view && plain && m_group->isChecked();
    const bool text = option(m_output) == 2;
    const bool address = option(m_address) == 2;
    const bool dayTotal = m_dayTotal->isChecked();
    const bool discount = m_discount->isChecked();
    const bool chequeLine = m_chequeLine->isChecked();

    BookReportRequest req;
    req.book = m_book;
    req.from = fromDate();
    req.to = toDate();
    req.yearStart = ctx().dtbegfyr;
    req.branches = ctx().rpt_branchwise == 1 ? BookBranches::one(ctx().rpt_branchcode) : BookBranches::all();
    req.grouping = plainGrouped ? BookGrouping::Number : m_group->isChecked() ? BookGrouping::DateAndNumber : BookGrouping::None;
    BookReport book;
    QString why;
    if (!readBookReport(req, book, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    // An empty result stops here, before the opening line is written, so a book with an opening
    // balance but no rows gives no report.
    if (book.rows.isEmpty()) return Outcome::Empty;
    const QString discName = accountName("cddisc");
    const QString commName = accountName("cdcomm");
    const bool cash = book.book.isCash();

    xmlobj rep;
    rep.nocolums = 7;
    // Numbering goes on from the page entered: 12 makes the first page 13.
    rep.frstpg = accr::lastPage(m_lastPage) + 1;
    rep.pml = Decimal::fromString(u"1.25");
    rep.growrows = true;   // narrations and names wrap in their cells
    rep.pg_varclear();
    const int widths[] = {60, 20, 150, 70, 70, 70, 20};
    for (int c = 0; c < 7; ++c) rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral(" "), QStringLiteral("PARTICULARS"),
                    cash ? QStringLiteral("RECEIPT") : QStringLiteral("DEPOSITES"), cash ? QStringLiteral("PAYMENT") : QStringLiteral("WITHDRAWLS"),
                    QStringLiteral("BALANCE"), QStringLiteral("C/D")};
    rep.hdng = book.book.name.trimmed();
    rep.hdng1 = accr::fromTo(*this);
    rep.dmp_output = text;
    rep.dmp_view = view;
    // The third size gives the particulars 30 characters, which matches the left(30) cuts below;
    // change them together.
    rep.dmp_sizes = QStringLiteral("10,4,30,15,15,15,2");
    rep.dmp_coltype = QStringLiteral("C,C,C,N,N,N,C");
    rep.pg_head();

    const QStringList styles = {QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"),
                                QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("Str_Cell1")};
    auto write = [&](const Line& l) {
        rep.xmlrow1.clear();
        for (const QVariant& v : l.cell) rep.xmlrow1.append(v);
        rep.xmlrows1 = styles;
        rep.nolnprint = 1;
        rep.pg_line();
    };
    auto total = [&](const QString& caption, const Decimal& rec, const Decimal& pay) {
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[2] = caption;
        rep.xmlrow1[3] = amount(rec);
        rep.xmlrow1[4] = amount(pay);
        rep.nolnprint = 1;
        rep.pg_ftline();
        rep.newline();
    };
    // A continuation line below an entry. It has no date or balance, and its amounts stay out of
    // the day and month totals, which add entry amounts only.
    auto further = [&](const QString& c2, const QString& c3, const Decimal& c4, const Decimal& c5) {
        Line l;
        if (!c2.isEmpty()) l.cell[1] = c2;
        l.cell[2] = c3.left(30);
        l.cell[3] = amount(c4);
        l.cell[4] = amount(c5);
        write(l);
    };

    {
        Line l;
        l.cell[2] = QStringLiteral("Opening Balance ...");
        l.cell[5] = amount(book.opening.abs());
        l.cell[6] = side(book.opening);
        write(l);
    }
    Decimal dayRec, dayPay, monthRec, monthPay;
    QDate datedDay;     // the date that last stood on an entry line
    const int count = int(book.rows.size());
    for (int i = 0; i < count; ++i) {
        const BookReportRow& r = book.rows[i];
        const BookReportRow* next = i + 1 < count ? &book.rows[i + 1] : nullptr;
        // Rows of one day must stand together; a date coming back later would close the day twice.
        const bool lastOfDay = !next || next->date != r.date;
        // A zero row writes no entry, yet the day and month checks below still run for it, so a
        // zero row at the end of a month still brings out the total.
        if (!r.amt.isZero()) {
            const bool receipt = r.amt > Decimal();
            Line l;
            const bool dateEveryLine = !text && !plainGrouped;
            // Text and the plain grouped form show the date once a day, the workbook otherwise on
            // each entry. datedDay starts invalid, so the first entry is dated either way.
            if (dateEveryLine || datedDay != r.date) l.cell[0] = dtoc(r.date);
            datedDay = r.date;
            l.cell[1] = receipt ? QStringLiteral("To") : QStringLiteral("By");
            l.cell[2] = r.name.trimmed().left(30);
            // A payment is shown less its commission: -1000 with commission 10 prints 990, while
            // the totals below take the full 1000.
            if (receipt) l.cell[3] = amount(r.amt);
            else l.cell[4] = amount(r.amt.abs() - r.commi);
            if (plainGrouped || lastOfDay) {
                l.cell[5] = amount(r.bal.abs());
                l.cell[6] = side(r.bal);
            }
            write(l);
            if (receipt) dayRec += r.amt, monthRec += r.amt;
            else dayPay += r.amt.abs(), monthPay += r.amt.abs();
            if (!plainGrouped) {
                if (address && !r.add1.trimmed().isEmpty()) further({}, r.add1.trimmed(), {}, {});
                if (address && !r.add2.trimmed().isEmpty()) further({}, r.add2.trimmed(), {}, {});
                if (!plain) {
                    if (address && !r.city.trimmed().isEmpty()) further({}, r.city.trimmed(), {}, {});
                    if (chequeLine)
                        further({}, r.chqref.trimmed().isEmpty() ? QString() : QStringLiteral(" NEFT:") + r.chqref.trimmed(), {}, {});
                    for (const QString& d : r.des)
                        if (!d.trimmed().isEmpty()) further({}, d.trimmed(), {}, {});
                    // A positive discount is written once in each money column, so the pair
                    // cancels out and the totals need not count it.
                    if (discount && !r.disc.isZero()) {
                        const QString party = r.name.trimmed();
                        if (receipt) {
                            further(QStringLiteral("To"), party, r.disc, {});
                            further({}, QStringLiteral("Being discount given."), {}, {});
                            further(QStringLiteral("By"), discName, {}, r.disc.abs());
                        } else {
                            further(QStringLiteral("By"), party, {}, r.disc);
                            further({}, QStringLiteral("Being discount taken."), {}, {});
                            further(QStringLiteral("By"), discName, r.disc, {});
                        }
                    }
                    // The 10 held back from the payment of 1000 appears here on its own line, so
                    // 990 and 10 make up the figure in the totals.
                    if (!receipt && !r.commi.isZero()) {
                        further(QStringLiteral("By"), commName, {}, r.commi);
                        further({}, QStringLiteral("Commission Charge"), {}, {});
                    }
                }
            }
        }
        if (!plainGrouped && !plain) rep.newline();
        if (lastOfDay && dayTotal) {
            total(QStringLiteral("DAILY TOTAL "), dayRec, dayPay);
            dayRec = dayPay = Decimal();
        }
        // Year and month are both compared, so March of one year followed by March of the next
        // still gives two totals.
        if (!next || next->date.year() != r.date.year() || next->date.month() != r.date.month()) {
            total(QStringLiteral("Total Transaction"), monthRec, monthPay);
            monthRec = monthPay = Decimal();
        }
        if (i % 500 == 0 || !next) m_count->setText(QString::number(rep.lastaddrow));
    }
    return rep.xmlshow() ? Outcome::Done : Outcome::Failed;
}
