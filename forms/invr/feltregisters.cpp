/*
 * Lays out four registers as fixed-column text: discounts, claims, one felt account's sales by
 * party and product, and invoices with their product lines. Each run fetches sorted rows into a
 * vector, draws them on a TextRegister and passes the bytes to writeRegister; a failed fetch or
 * write gives Failed, no rows give Empty. The discount and claim registers share dayRegister for
 * date headings and totals, while the other two walk their rows in loops of their own. Groups are
 * found by comparing neighbouring rows, so the ORDER BY of each query is part of the layout and
 * must keep a group's rows together.
 */
#include "feltregisters.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
#include "sqltext.h"
#include "textregister.h"
#include <vector>

using report::numField;
using report::textField;

namespace {

// The headings stand over the column numbers passed to say in the matching run, so a heading and
// its columns have to be moved together.
const QString kDiscountHeadings =
    QStringLiteral("VCH. NO PARTY                     ADDRESS              NARATION        DISC.AMOUNT");
const QString kClaimHeadings =
    QStringLiteral("VCH. NO DEBIT PARTY                    CREDIT PARTYY                  CLAIM AMOUNT");
const QString kFeltHeadings =
    QStringLiteral("PARTY                          ADDRESS        PRODUCT       THAN    RATE       AMOUNT");
const QString kSalesHeadings =
    QStringLiteral("BILL NO PARTY                     PRODUCT       THAN   RATE      AMOUNT  BILL AMOUNT");

// Gives the screens built directly on ReportScreen the same wording for a bad range and an empty
// result; only the object name and caption differ.
ReportScreen::Options registerOptions(const char* name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = QLatin1String(name);
    o.caption = QLatin1String(caption);
    o.rangeMessage = QStringLiteral("Date range is invalid");
    o.rangeTitle = QStringLiteral("ZAV::Error");
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

QString text(const RawRow& r, unsigned i) { return r.text(i); }

// Yields the two quoted bounds with AND between them, ready to stand after BETWEEN, so both the
// first and the last day of the range are included.
QString periodRange(const ReportScreen& s) { return QStringLiteral("%1 AND %2").arg(sqlq(dtos(s.fromDate())), sqlq(dtos(s.toDate()))); }

// The rows of a register grouped by date: a date heading before each date's first record, its
// total after the last (12 dashes and the total at column 70, an empty line), the grand total at
// the end. `write` lays out one record and gives its amount.
template <typename Row, typename Write>
QByteArray dayRegister(report::TextRegister::Layout layout, const std::vector<Row>& rows, Write write)
{
    report::TextRegister reg(std::move(layout));
    Decimal day, total;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Only the neighbouring record is looked at, so the rows must arrive sorted by date: dates
        // in the order 1, 2, 1 would give three headings and three day totals instead of two.
        if (i == 0 || rows[i - 1].date != row.date) reg.dateLine(c8tod(QString::fromLatin1(row.date)));
        const Decimal amount = write(reg, row);
        day += amount;
        total += amount;
        const bool more = i + 1 < rows.size();
        // The last record closes its day too; testing more first keeps the look at the next row
        // inside the vector.
        if (!more || rows[i + 1].date != row.date) {
            reg.say(70, QString(12, u'-'));
            reg.newLine();
            reg.sayEndingAt(82, numField(day, 12));
            reg.newLine();
            reg.newLine();
            // Only the day's sum starts again; total runs on to the grand total below the closing
            // groups.
            day = Decimal();
        }
        // Called after any day total has been written, so that the total belongs to the day's last
        // record and does not become a record of its own.
        reg.recordDone(more);
    }
    reg.rule();
    reg.sayEndingAt(82, numField(total, 12));
    reg.newLine();
    reg.closingRule();
    return reg.bytes();
}

} // namespace

// ---- discount register ----

fltrpts_discreg::fltrpts_discreg(QWidget* parent)
    : ReportScreen(registerOptions("fltrpts_discreg", "Discount Register Printing"), parent)
{
}

// Gathers discounts from three sources: receipts in tcbl with a discount, twslh notes of crdtype 2
// under id_mas, and notes of crdtype 1 under id_drcode. UNION drops a row only when date, party,
// number, amount and narration all agree; the same voucher with a different narration stays as two
// rows. The inner join leaves out entries whose party is not in mas. Sorting by date first is what
// dayRegister relies on.
QString fltrpts_discreg::selection() const
{
    // The one period text fills all three %1 places, so the branches cannot drift apart in their
    // dates.
    const QString period = periodRange(*this);
    // The voucher number is text in the notes and a number in the cash and bank rows: both are
    // compared as text, so a receipt's discount and its discount voucher make one row.
    return QStringLiteral(
               "SELECT u.date, u.vn, m.name, m.add1, u.nar, u.amt FROM ("
               "SELECT date AS date, id_mas AS party, CAST(COALESCE(discvn, 0) AS CHAR) AS vn, disc AS amt, COALESCE(discnar, '') AS nar "
               "FROM tcbl WHERE disc <> 0 AND date BETWEEN %1 "
               "UNION SELECT date, id_mas, TRIM(slno), onamt, COALESCE(psno, '') FROM twslh "
               "WHERE crdtype = '2' AND onamt <> 0 AND date BETWEEN %1 "
               "UNION SELECT date, id_drcode, TRIM(slno), onamt, COALESCE(psno, '') FROM twslh "
               "WHERE crdtype = '1' AND onamt <> 0 AND date BETWEEN %1"
               ") u JOIN mas m ON m.id = u.party ORDER BY u.date, %2, u.vn")
        .arg(period, BillRangeScreen::billNumberSql(QStringLiteral("u.vn")));
}

ReportScreen::Outcome fltrpts_discreg::run(bool view)
{
    // dayRegister reads the member named date, so the row must have one. The members follow the
    // order of the selected columns because the braces in the fetch fill them by position; a new
    // column has to be added at the same place in both.
    struct Row {
        QByteArray date;
        QString vn, name, add1, nar;
        Decimal amt;
    };
    std::vector<Row> rows;
    // The failure is tested before emptiness, since a failed fetch may also leave no rows and
    // would then pass for a period without discounts.
    if (!fetchRows(selection(), [&rows](const RawRow& r) {
            rows.push_back({r.bytes(0), text(r, 1), text(r, 2), text(r, 3), text(r, 4), r.decimal(5)});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;
    const QByteArray out = dayRegister({QStringLiteral("Discount Register"), period(PeriodStyle::AsOnOrFromUpto), kDiscountHeadings, {}},
                                       rows, [](report::TextRegister& reg, const Row& row) {
                                           // Padding to 7 lines the numbers up on the right and
                                           // leaves column 7 blank before the party. The next
                                           // fields follow the same way: 25 characters from 8, 20
                                           // from 34 and 15 from 55, each with one blank column
                                           // after it.
                                           reg.say(0, row.vn.trimmed().rightJustified(7, u' '));
                                           reg.say(8, textField(row.name, 25));
                                           reg.say(34, textField(row.add1, 20));
                                           reg.say(55, textField(row.nar, 15));
                                           reg.sayEndingAt(82, numField(row.amt, 11));
                                           reg.newLine();
                                           return row.amt;
                                       });
    return writeRegister(QStringLiteral("salreg.txt"), out, view) ? Outcome::Done : Outcome::Failed;
}

// ---- claim register ----

fltrpts_claimreg::fltrpts_claimreg(QWidget* parent)
    : ReportScreen(registerOptions("fltrpts_claimreg", "Claim Register Printing"), parent)
{
}

// Prints one record of one to three lines per claim: the numbers, names and amount, then the
// addresses, then the remarks, the last two only when there is something to show. dayRegister adds
// up the net amount that the layout function returns.
ReportScreen::Outcome fltrpts_claimreg::run(bool view)
{
    struct Row {
        QByteArray date;
        QString bn, drName, drAdd, crName, crAdd;
        Decimal amt;
        QString remark, remarkb;
    };
    // The debit side is read through id_mas and the credit side through id_drcode, whatever the
    // column names suggest. Both joins are inner, so a claim appears only when both parties exist
    // in mas. The uid settles the order of claims with equal dates and bill numbers.
    const QString sql =
        QStringLiteral("SELECT h.date, h.bn, d.name, d.add1, c.name, c.add1, h.netamt, h.remark, h.remarkb FROM twslh h "
                       "JOIN mas d ON d.id = h.id_mas JOIN mas c ON c.id = h.id_drcode "
                       "WHERE h.crdtype = '1' AND h.date BETWEEN %1 ORDER BY h.date, %2, h.uid")
            .arg(periodRange(*this), BillRangeScreen::billNumberSql(QStringLiteral("h.bn")));
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) {
            rows.push_back({r.bytes(0), text(r, 1), text(r, 2), text(r, 3), text(r, 4), text(r, 5), r.decimal(6), text(r, 7), text(r, 8)});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;
    // The debited party's address keeps the width it is stored in.
    const CatField* addField = Catalogue::instance().field(QStringLiteral("mas"), QStringLiteral("add1"));
    // With no catalogue entry the width is 0, which makes leftJustified add no padding, and the
    // credit address then follows the debit address after a single space.
    const int addWidth = addField ? addField->len : 0;
    const QByteArray out = dayRegister(
        {QStringLiteral("CLALIM REGISTER"), period(PeriodStyle::AsOnOrFromUpto), kClaimHeadings, {}}, rows,
        [addWidth](report::TextRegister& reg, const Row& row) {
            reg.say(0, row.bn.trimmed().rightJustified(7, u' '));
            reg.say(8, textField(row.drName, 30));
            reg.say(39, textField(row.crName, 30));
            reg.say(70, numField(row.amt, 11));
            reg.newLine();
            const bool drAdd = !row.drAdd.trimmed().isEmpty(), crAdd = !row.crAdd.trimmed().isEmpty();
            if (drAdd || crAdd) {
                // The padding puts the credit address under the credit name when the stored width
                // is 30: 8 + 30 + 1 blank = column 39, where that name starts. A different width
                // shifts it accordingly.
                QString line = drAdd ? row.drAdd.leftJustified(addWidth, u' ') : QString();
                if (crAdd) line += u' ' + row.crAdd;
                reg.say(8, line);
                reg.newLine();
            }
            // Remarks of blanks alone count as empty, so they do not produce a line holding only
            // the label.
            const bool remark = !row.remark.trimmed().isEmpty(), remarkb = !row.remarkb.trimmed().isEmpty();
            if (remark || remarkb) {
                QString line = QStringLiteral("Natation : ");
                if (remark) line += row.remark.trimmed();
                if (remarkb) line += u' ' + row.remarkb;
                reg.say(8, line);
                reg.newLine();
            }
            return row.amt;
        });
    return writeRegister(QStringLiteral("salreg.txt"), out, view) ? Outcome::Done : Outcome::Failed;
}

// ---- felt/party/product-wise sales ----

fltrpts_fltmasprd::fltrpts_fltmasprd(QWidget* parent)
    : ReportScreen(registerOptions("fltrpts_fltmasprd", "Felt/Party/Product Wise Sales"), parent)
{
    // The choice is limited to the mas entries marked feltac = 1, and the id picked here is what
    // run filters the sales lines on.
    m_felt = entryLookup(this, QStringLiteral("maslst"), QStringLiteral("fltmasprdlst"),
                         QStringLiteral("SELECT id, name, add1, city FROM mas WHERE feltac = 1 ORDER BY name, id"), {}, 3,
                         QStringLiteral("280,220,120"));
    addRow(QStringLiteral("Party Name"), m_felt);
    m_felt->init();
}

// Prints the chosen felt account's sales, with a subtotal after each party and grand totals at the
// end.
ReportScreen::Outcome fltrpts_fltmasprd::run(bool view)
{
    struct Row {
        qint64 party;
        QString felt, name, add1, icode;
        Decimal pcs, price, amt;
    };
    // Lines of one party, product and rate are summed into one row: 10 and 5 pieces at rate 50
    // print as 15, while pieces at 55 get a row of their own. MIN in the ordering merely picks the
    // single name each group has. The left joins keep sales whose party or product is missing,
    // with empty text in its place.
    const QString sql =
        QStringLiteral("SELECT l.id_mas, COALESCE(f.name, ''), COALESCE(m.name, ''), COALESCE(m.add1, ''), COALESCE(p.icode, ''), "
                       "SUM(l.pcs), l.price, SUM(l.amt) FROM tftrpt l LEFT JOIN mas m ON m.id = l.id_mas "
                       "LEFT JOIN mas f ON f.id = l.id_masfelt LEFT JOIN mprd p ON p.id = l.id_mprd "
                       "WHERE l.id_masfelt = %1 AND l.date BETWEEN %2 GROUP BY l.id_masfelt, l.id_mas, l.id_mprd, l.price "
                       // The party's id keeps two parties of one name and address apart.
                       "ORDER BY MIN(f.name), MIN(m.name), MIN(m.add1), l.id_mas, MIN(p.name), l.price")
            .arg(QString::number(lookupId(m_felt)), periodRange(*this));
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) {
            rows.push_back({r.integer(0), text(r, 1), text(r, 2), text(r, 3), text(r, 4), r.decimal(5), r.decimal(6), r.decimal(7)});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    // The filter admits a single felt account, so the first row's name holds for the whole
    // register; the emptiness test above makes front() valid.
    report::TextRegister reg({QStringLiteral("Felt/Party/Product Wise Sales"),
                              QStringLiteral("FELT :") + rows.front().felt.trimmed() + QString(8, u' ') + period(PeriodStyle::AsOnOrFromUpto),
                              kFeltHeadings, report::kCondensedOff});
    auto totals = [&reg](const Decimal& pcs, const Decimal& amt) {
        // The 8 blanks step over the rate column: 58 + 8 + 8 = 74, the column of the row amounts.
        // The whole text is 28 wide, like the dashed lines around it.
        reg.say(58, numField(pcs, 8) + QString(8, u' ') + numField(amt, 12));
        reg.newLine();
    };
    Decimal partyPcs, partyAmt, pcs, amt;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Parties are told apart by id and not by name, so two parties with the same name and
        // address each get their own heading and subtotal.
        const bool first = i == 0 || rows[i - 1].party != row.party;
        // The blanks match the width of the name and address part, 30 + 1 + 15 = 46, so further
        // products of a party line up under the first.
        reg.say(0, first ? textField(row.name, 30) + u' ' + textField(row.add1, 15) : QString(46, u' '));
        reg.say(47, textField(row.icode, 10));
        reg.say(58, numField(row.pcs, 8));
        reg.say(67, numField(row.price, 6));
        reg.say(74, numField(row.amt, 12));
        reg.newLine();
        partyPcs += row.pcs;
        partyAmt += row.amt;
        pcs += row.pcs;
        amt += row.amt;
        const bool more = i + 1 < rows.size();
        if (!more || rows[i + 1].party != row.party) {
            reg.say(58, QString(28, u'-'));
            reg.newLine();
            totals(partyPcs, partyAmt);
            reg.say(58, QString(28, u'-'));
            reg.newLine();
            reg.newLine();
            partyPcs = partyAmt = Decimal();
        }
        reg.recordDone(more);
    }
    reg.rule();
    totals(pcs, amt);
    reg.closingRule(report::kCondensedOff);
    return writeRegister(QStringLiteral("fltmasreg.txt"), reg.bytes(), view) ? Outcome::Done : Outcome::Failed;
}

// ---- sales register ----

ffp_salereg::ffp_salereg(QWidget* parent) : BillRangeScreen(QStringLiteral("ffp_salereg"), QStringLiteral("Sales Register Printing"), parent) {}

// Prints each invoice as a block of product rows, with the customer on the left and the bill
// amount on the block's last row, then the total pieces and bill amounts.
ReportScreen::Outcome ffp_salereg::run(bool view)
{
    if (!billRangeStands()) return Outcome::Failed;
    struct Line {
        qint64 uid;
        QByteArray date;
        QString bn, name, add1;
        Decimal netamt;
        bool hasGroup;
        QString icode;
        Decimal pcs, price, amt;
    };
    // Each invoice with its lines grouped by product and rate, the groups in the order of their
    // first line; an invoice without lines comes as one row without a group.
    const QString cond = invoiceCondition(QStringLiteral("h"));
    // The same condition stands in the subquery and outside it, which works because both name
    // tslsh as h; inside, it confines the summing to the chosen invoices. Sorting by h.uid before
    // g.first keeps an invoice's rows adjacent even when another has the same date and number.
    const QString sql =
        QStringLiteral("SELECT h.uid, h.date, h.bn, COALESCE(m.name, ''), COALESCE(m.add1, ''), h.netamt, g.uid IS NOT NULL, "
                       "COALESCE(p.icode, ''), g.pcs, g.price, g.amt FROM tslsh h LEFT JOIN mas m ON m.id = h.id_mas "
                       "LEFT JOIN (SELECT l.uid, l.id_mprd, l.price, SUM(l.pcs) AS pcs, SUM(l.amt) AS amt, MIN(l.euid) AS first "
                       "FROM tslsl l JOIN tslsh h ON h.uid = l.uid WHERE %1 GROUP BY l.uid, l.id_mprd, l.price) g ON g.uid = h.uid "
                       "LEFT JOIN mprd p ON p.id = g.id_mprd WHERE %1 ORDER BY h.date, %2, h.uid, g.first")
            .arg(cond, billNumberSql(QStringLiteral("h.bn")));
    std::vector<Line> lines;
    if (!fetchRows(sql, [&lines](const RawRow& r) {
            lines.push_back({r.integer(0), r.bytes(1), text(r, 2), text(r, 3), text(r, 4), r.decimal(5), r.integer(6) != 0, text(r, 7),
                             r.decimal(8), r.decimal(9), r.decimal(10)});
        }))
        return Outcome::Failed;
    if (lines.empty()) return Outcome::Empty;

    report::TextRegister reg({QStringLiteral("Sales Register"), period(PeriodStyle::AsOnOrFromUpto), kSalesHeadings, {}});
    Decimal pcs, billTotal;
    size_t i = 0;
    while (i < lines.size()) {
        // Finds the end of the invoice's run of rows, so that i up to but not including end is one
        // invoice.
        size_t end = i;
        while (end < lines.size() && lines[end].uid == lines[i].uid) ++end;
        const Line& head = lines[i];
        reg.dateLine(c8tod(QString::fromLatin1(head.date)));
        // The net amount is repeated on every row of the invoice and is therefore added once, from
        // the first: three rows of a 1000 bill add 1000, not 3000.
        billTotal += head.netamt;
        // An invoice without lines still has one row, with null product figures; counting 0 groups
        // keeps that row from being printed as a product.
        const int groups = head.hasGroup ? int(end - i) : 0;
        const QString address = QString(8, u' ') + textField(head.add1, 25) + u' ';
        for (int k = 0; k < groups; ++k) {
            const Line& g = lines[i + size_t(k)];
            // The left part is 34 wide in each case, 7 + 1 + 25 + 1 for number and name or 8 + 25
            // + 1 for the address, so the product starts at column 34 on every row.
            if (k == 0) reg.say(0, head.bn.trimmed().rightJustified(7, u' ') + u' ' + textField(head.name, 25) + u' ');
            else if (k == 1) reg.say(0, address);
            else reg.say(0, QString(34, u' '));
            reg.say(34, textField(g.icode, 10));
            reg.say(45, numField(g.pcs, 7));
            reg.say(53, numField(g.price, 6));
            reg.say(60, numField(g.amt, 11));
            if (k + 1 == groups) reg.say(72, numField(head.netamt, 12));
            reg.newLine();
            pcs += g.pcs;
            // The address normally shares the second product row; with a single product there is
            // none, so it gets a line of its own.
            if (groups == 1) {
                reg.say(0, address);
                reg.newLine();
            }
            // The last group is left to the call after the loop, which also carries the
            // continuation text; calling it here too would end the same record twice.
            if (k + 1 < groups) reg.recordDone(true);
        }
        // Must come before the next call, whose first argument asks whether another invoice
        // follows.
        i = end;
        reg.recordDone(i < lines.size(), QStringLiteral("Continued on next page ...."));
    }
    reg.rule();
    // Width 10 from column 42 ends at 52, as do the pieces above with width 7 from 45, so the
    // total has room for three more characters and still lines up.
    reg.say(42, numField(pcs, 10));
    reg.say(72, numField(billTotal, 12));
    reg.newLine();
    reg.closingRule();
    return writeRegister(QStringLiteral("salreg.txt"), reg.bytes(), view) ? Outcome::Done : Outcome::Failed;
}

// Ties each screen's path key to a function that builds a new, parentless screen on each call and
// hands its ownership to the caller.
void registerFeltRegisterScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_discreg"), [] { return std::unique_ptr<QDialog>(new fltrpts_discreg); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_claimreg"), [] { return std::unique_ptr<QDialog>(new fltrpts_claimreg); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_fltmasprd"), [] { return std::unique_ptr<QDialog>(new fltrpts_fltmasprd); });
    registerScreen(QStringLiteral("forms\\invr\\ffp_salereg"), [] { return std::unique_ptr<QDialog>(new ffp_salereg); });
}
