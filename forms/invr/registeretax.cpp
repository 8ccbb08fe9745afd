/*
 * Draws the entry tax register for a period. The constructor builds the branch, party and debit
 * account filters; run turns them into one WHERE clause, reads the matching vouchers into memory
 * and lays them out a line each, with running sums closed by a total row. Nothing is drawn until
 * the read has succeeded and found a row. The branch choice passes through the shared report
 * context, and the two account lists are named result sets that the destructor releases.
 */
#include "registeretax.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QCheckBox>

namespace {

// The result sets behind the party and debit lists. The constructor sets them up and the
// destructor releases them by these same names, so both places must keep using the constants.
const QString kParties = QStringLiteral("etaxparty");
const QString kDebits = QStringLiteral("etaxdebit");

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("registeretax");
    o.caption = QStringLiteral("Entry Tax Register");
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// One row of the statement in run, filled by position: the fields must stay in the order of the
// SELECT list. `add` holds etcharg + etcharg1, already summed by the server.
struct Voucher {
    QString date, bn, party, city, transport;
    Decimal bill, rate, add, tax;
};

} // namespace

registeretax::registeretax(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    const QString accounts = QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id");
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
    m_party = entryLookup(this, QStringLiteral("partyList"), kParties, accounts, {}, 2, QStringLiteral("220,100"));
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise"), m_party);
    m_debit = entryLookup(this, QStringLiteral("drList"), kDebits, accounts, {}, 2, QStringLiteral("220,100"));
    m_debit->init();
    m_debitTick = addTickedLookup(QStringLiteral("isDebitWise"), QStringLiteral("Debit A/c Wise"), m_debit);
}

registeretax::~registeretax()
{
    unUSE(kParties);
    unUSE(kDebits);
}

ReportScreen::Outcome registeretax::run(bool)
{
    // The branch condition further down reads the choice back from the shared context, so these
    // two assignments have to come before it.
    ctx().rpt_branchwise = m_branch->branch();
    ctx().rpt_branchcode = m_branch->getbranchcode();
    QStringList where{QStringLiteral("h.etaxyn = 1"),
                      QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())))};
    if (ctx().rpt_branchwise == 1) where << QStringLiteral("h.id_mbrnch = ") + QString::number(ctx().rpt_branchcode);
    // The heading names the filters in force: with only the party ticked and ACCOUNT A chosen it
    // reads ". Party wise : ACCOUNT A"; with no tick it stays a lone dot.
    QString line = QStringLiteral(".");
    if (m_partyTick->isChecked()) {
        where << QStringLiteral("h.id_mas = ") + QString::number(lookupId(m_party));
        line += QStringLiteral(" Party wise : ") + lookupValue(m_party, QStringLiteral("name")).toString().trimmed();
    }
    if (m_debitTick->isChecked()) {
        where << QStringLiteral("h.id_drcode = ") + QString::number(lookupId(m_debit));
        line += QStringLiteral(" Debit A/c Wise : ") + lookupValue(m_debit, QStringLiteral("name")).toString().trimmed();
    }
    // The transporter is joined on the left: a voucher without one still carries its tax.
    const QString sql = QStringLiteral(
                            "SELECT h.date, h.bn, m.name, m.city, IFNULL(t.name, ''), h.billamt, h.etrate, h.etcharg + h.etcharg1, h.etaxamt "
                            "FROM toprh h JOIN mas m ON m.id = h.id_mas LEFT JOIN mtpt t ON t.id = h.id_mtpt WHERE %1 ORDER BY h.date, h.bn, h.uid")
                            .arg(where.join(QStringLiteral(" AND ")));
    QVector<Voucher> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) {
            rows.append(Voucher{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.decimal(5), r.decimal(6), r.decimal(7), r.decimal(8)});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.pgorient = QStringLiteral("Landscape");
    rep.nocolums = 10;
    rep.colhdngrows = 1;
    rep.autofitcols = true;
    rep.pg_varclear();
    // The order here fixes the cell numbers used for xmlrow1 below; nocolums, the loop bound and
    // this array must change together.
    const QPair<const char*, int> cols[] = {{"DATE", 45},        {"INV NO", 55},         {"PARTY", 150},    {"CITY", 80},
                                            {"TRANSPORT", 150},  {"BILL AMOUNT", 70},    {"ENTRY TAX RATE", 70},
                                            {"ADD /LESS", 70},   {"ENTRY TAX ON", 70},   {"ENTRY TAX", 70}};
    for (int i = 0; i < 10; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].second)});
        rep.colhdng1[i] = QLatin1String(cols[i].first);
    }
    rep.hdng = QStringLiteral("ENTRY TAX REGISTER");
    rep.hdng1 = line;
    rep.hdng2 = period(PeriodStyle::AsOnDateFromCaps);
    rep.pg_head();
    Decimal bill, add, on, tax;
    for (const Voucher& v : rows) {
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = ctoc8(v.date.trimmed());
        rep.xmlrow1[1] = v.bn.trimmed();
        rep.xmlrow1[2] = v.party.trimmed();
        rep.xmlrow1[3] = v.city.trimmed();
        rep.xmlrow1[4] = v.transport.trimmed();
        rep.xmlrow1[5] = num(v.bill);
        rep.xmlrow1[6] = num(v.rate);
        rep.xmlrow1[7] = num(v.add);
        // The base of the tax is bill amount plus additions: 1000 and 50 print 1050. The tax
        // itself is the stored etaxamt, not worked out again from the rate.
        rep.xmlrow1[8] = num(v.bill + v.add);
        rep.xmlrow1[9] = num(v.tax);
        rep.nolnprint = 1;
        rep.pg_line();
        bill = bill + v.bill;
        add = add + v.add;
        on = on + v.bill + v.add;
        tax = tax + v.tax;
    }
    // Cleared so that the last voucher's texts do not stay in the total row. The rate column is
    // left empty, since a sum of rates says nothing.
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Total");
    rep.xmlrow1[5] = num(bill);
    rep.xmlrow1[7] = num(add);
    rep.xmlrow1[8] = num(on);
    rep.xmlrow1[9] = num(tax);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

void registerEntryTaxRegister()
{
    registerScreen(QStringLiteral("forms\\invr\\registeretax"), [] { return std::unique_ptr<QDialog>(new registeretax); });
}
