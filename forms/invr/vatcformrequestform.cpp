/*
 * Lists purchase bills for a C form request, one row of twelve columns a bill, and closes with the
 * total of their amounts. The constructor opens the category tick table and the account lookup
 * under fixed names; run reads the ticks and the optional account back, puts them into a single
 * SQL statement and copies the result to an xmlobj sheet; the destructor releases the tables. The
 * sheet is begun only after the query has given at least one row, so a refused or empty run leaves
 * no half-made report.
 */
#include "vatcformrequestform.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "formreports.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QCheckBox>

namespace {
const QString kTicks = QStringLiteral("taxMas");
const QString kList = QStringLiteral("taxList");
const QString kAccounts = QStringLiteral("vatcformreqacc");

QString billDate(const QString& text)
{
    // Only the first ten characters are tried as an ISO date, so "2014-07-01 00:00:00" still reads
    // as 1 July 2014. Text that is no ISO date goes to longDate's text form whole.
    const QString t = text.trimmed();
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    return iso.isValid() ? analysis::longDate(iso) : analysis::longDate(t);
}
} // namespace

QString vatcformrequestform::tickTable() { return kTicks; }

vatcformrequestform::vatcformrequestform(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o;
              o.objectName = QStringLiteral("vatcformrequestform");
              o.caption = QStringLiteral("Vat: C Form Request Purchase List");
              o.printButton = false;
              o.emptyMessage = QStringLiteral("No Transaction !! ");
              o.emptyTitle = QStringLiteral("ZAV");
              return o;
          }(),
          parent)
{
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    m_taxCats = taxTickList(this, QStringLiteral("lsttaxcat"), kTicks, kList, 250);
    addRow(QStringLiteral("Select Tax Category"), m_taxCats);
    m_accounts = entryLookup(this, QStringLiteral("lstdebit"), kAccounts, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name"), {}, 2,
                             QStringLiteral("250,100"));
    m_debitTick = addTickedLookup(QStringLiteral("chkdebit"), QStringLiteral("Select Debit A/c"), m_accounts);
}

vatcformrequestform::~vatcformrequestform()
{
    // The same three names the constructor opened; a table added there needs its name here too.
    for (const QString& s : {kTicks, kList, kAccounts}) unUSE(s);
}

ReportScreen::Outcome vatcformrequestform::run(bool)
{
    // An empty list would make "IN ()", which is not valid SQL, so the run stops here and puts the
    // focus on the list.
    const QStringList ids = tickedIds(kTicks);
    if (ids.isEmpty()) {
        msg::error(QStringLiteral("No Tax Cat. Selected, Please Select One"), QStringLiteral("ZAV::Error"));
        m_taxCats->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    const bool byHead = m_debitTick->isChecked();
    // The condition brings its own leading AND because it is appended straight after the EXISTS
    // test; without the tick it is empty and bills of any debit account pass.
    const QString head = byHead ? QStringLiteral(" AND h.id_drcode = %1").arg(idText(lookupId(m_accounts))) : QString();
    // The commodity columns come from the bill's first line (lowest line id), whatever its
    // category; blank when its product is not a consumable product.
    const QString sql = QStringLiteral(
        "SELECT IFNULL(h.bdate, ''), TRIM(IFNULL(h.bn, '')), IFNULL(m.rstno, ''), TRIM(IFNULL(m.pstate, '')), TRIM(m.name), "
        "IFNULL(p.commlist, ''), IFNULL(p.commdes, ''), IFNULL(p.purpose, ''), IFNULL(h.billamt, 0) "
        "FROM toprh h JOIN mas m ON m.id = h.id_mas JOIN mbook b ON b.id = h.id_mbook "
        "LEFT JOIN mcprd p ON p.id = (SELECT l.id_mprd FROM toprl l WHERE l.uid = h.uid ORDER BY l.euid LIMIT 1) "
        "WHERE b.book LIKE 'PUR%' AND IFNULL(b.notpost, 0) = 0 AND h.date BETWEEN %1 AND %2 "
        "AND EXISTS (SELECT 1 FROM toprl l WHERE l.uid = h.uid AND l.id_mstcat IN (%3))%4 ORDER BY h.bdate, h.bn, h.uid")
                            .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())), ids.join(u','), head);
    // The period is tested on h.date, while the rows are ordered by, and show, h.bdate. EXISTS
    // keeps a bill with several ticked lines to one row, so its amount enters the total once; that
    // amount is the whole bill's, not just the share of the ticked categories.
    std::vector<QVariantList> rows;
    Decimal total;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const QString bd = billDate(r.text(0));
            // The bill date stands twice, as the order date and as the bill date. The cells must
            // follow the order of cols below, since they are written by position.
            rows.push_back({QStringLiteral("CST Form - C"), QStringLiteral("Verbal"), bd, r.text(1), bd, r.text(2), r.text(3), r.text(4),
                            r.text(5), r.text(6), r.text(7), QVariant::fromValue(r.decimal(8))});
            total += r.decimal(8);
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    struct Column {
        const char* heading;
        int width;
    };
    static const Column cols[] = {{"Form Type", 70}, {"Purchase Order No", 60}, {"Purchase Order Dt", 60}, {"Bill No", 90},
                                  {"Bill Date", 60}, {"Party Tin", 70},         {"State", 100},            {"Party", 150},
                                  {"Comm.Desc Act.2003", 150}, {"Commodity Desc", 150}, {"Purpose", 100}, {"Bill Amount", 90}};
    xmlobj rep;
    rep.pagelmt = 52;
    rep.nocolums = 12;
    rep.colhdngrows = 1;
    // Twelve columns pass even a landscape page: printed smaller, one page wide.
    rep.pgorient = QStringLiteral("Landscape");
    rep.scale = 70;
    // The column list, headings and titles are filled in after pg_varclear and before pg_head
    // writes the heading; keep new settings of that kind between the two.
    rep.pg_varclear();
    for (int i = 0; i < 12; ++i) {
        // Column numbers in colidx count from 1, the headings in colhdng1 from 0.
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = QLatin1String(cols[i].heading);
    }
    rep.hdng = QStringLiteral("C form Request Purcase List");
    if (byHead) rep.hdng += QStringLiteral(" of Head : ") + lookupRowValue(m_accounts, QStringLiteral("name")).toString().trimmed();
    rep.hdng1 = period(PeriodStyle::FromToColon);
    rep.pg_head();
    for (const QVariantList& r : rows) rep.writeLine(r);
    // The footer is filled to all twelve cells so that the total, at index 11, falls under "Bill
    // Amount"; the style list of the same length marks each cell as footer.
    QVariantList foot;
    for (int k = 0; k < 12; ++k) foot << QString();
    foot[0] = QStringLiteral("Total");
    foot[11] = QVariant::fromValue(total);
    rep.writeLine(foot, QStringList(12, QStringLiteral("Footer")));
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

void registerVatCFormRequest()
{
    registerScreen(QStringLiteral("forms\\invr\\vatcformrequestform"), [] { return std::unique_ptr<QDialog>(new vatcformrequestform); });
}
