/*
 * Prints opening, movement and closing balances firm by firm, for a whole schedule or for a single
 * account. A small menu offers the two modes, and one screen class serves both, with m_single
 * choosing the lookup, the query and the report's columns. run() first collects the accounts, then
 * has gatherPartyBalances() produce one line per account and firm, and finally writes those lines
 * and a total into a workbook report. Balances are signed, with a debit below zero.
 */
#include "lgr_bal.h"
#include "accrreport.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "ledgersummary.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "xmlobj.h"
#include <QCheckBox>

namespace {

const QString kSchedules = QStringLiteral("SchListBal");
const QString kAccounts = QStringLiteral("MasListBal");

ReportMenu::Options modeOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("lgr_bal_mode");
    o.caption = QStringLiteral("Select Mode");
    o.buttons = {{QStringLiteral("Schedule Wise"), QStringLiteral("forms\\accr\\lgr_bal"), {}, {}},
                 {QStringLiteral("Single Account"), QStringLiteral("forms\\accr\\lgr_bal_single"), {}, {}}};
    return o;
}

ReportScreen::Options screenOptions(bool single)
{
    ReportScreen::Options o = accr::workbookScreen(single ? "lgr_bal_single" : "lgr_bal", "Ledger Balance of Mix Firms", "ZAV:Error");
    o.emptyMessage = QStringLiteral("No Account found in this schedule");
    return o;
}

// Zero has no side, so its cell stays empty; -500 gives Dr and 500 gives Cr.
QString drCr(const Decimal& d) { return d.isZero() ? QString() : d.isNegative() ? QStringLiteral("Dr") : QStringLiteral("Cr"); }

} // namespace

lgr_bal_mode::lgr_bal_mode(QWidget* parent) : ReportMenu(modeOptions(), parent) { setWindowFlag(Qt::WindowCloseButtonHint, false); }

MixFirmBalances::MixFirmBalances(bool single, QWidget* parent) : ReportScreen(screenOptions(single), parent), m_single(single)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    viewButton()->setText(QStringLiteral("&Print"));
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    dateRange()->setToLeaveAction([] {});   // any range stands: a From after To gives no period
    m_list = accr::codeLookup(single ? kAccounts : kSchedules, this, 320, 320, 260);
    addRow(QStringLiteral("Select Schedule"), m_list);
    m_withCity = new QCheckBox(QStringLiteral("With City"), this);
    m_withCity->setObjectName(QStringLiteral("isWithCity"));
    m_withCity->setChecked(true);
    m_withCity->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), m_withCity);
    refreshList();
}

// The alias closed here must be the one refreshList() opened, so both choose it by m_single.
MixFirmBalances::~MixFirmBalances() { unUSE(m_single ? kAccounts : kSchedules); }

void MixFirmBalances::refreshList()
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = m_single ? QStringLiteral("SELECT name, add1, city, id, id_mbook FROM mas ORDER BY name")
                                 : QStringLiteral("SELECT name, id FROM msch ORDER BY name");
    const QString alias = m_single ? kAccounts : kSchedules;
    // A missing connection is reported too, with an empty text because there is no object to ask
    // for its error. The lookup gets its source either way.
    if (!c || c->query(sql, alias) < 0) msg::serverError(c ? c->lastError() : QString());
    m_list->source = alias;
    m_list->cols = 1;
    m_list->setSourcetype(2);
}

ReportScreen::Outcome MixFirmBalances::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    // A choice that is not a number reads as 0 and goes through the same queries.
    const qint64 id = m_list->seleval().toLongLong();
    BalanceQuery q;
    q.withCity = m_withCity->isChecked();
    q.from8 = dtos(fromDate());
    q.to8 = dtos(toDate());
    QString title, why;
    QVector<BalanceAccount> accounts;
    if (m_single) {
        // The callback fills the query's fields and the account list together. If no row has this
        // id, `accounts` stays empty and the run ends as Empty further down.
        const int rc = c->forEachRow(QStringLiteral("SELECT name, city, id_mbook FROM mas WHERE id = %1").arg(idText(id)), [&](const RawRow& r) {
            q.name = QString::fromUtf8(r.bytes(0)).trimmed();
            q.city = QString::fromUtf8(r.bytes(1)).trimmed();
            q.book = r.integer(2) != 0;
            accounts.append({q.name, q.city});
        });
        if (rc < 0) why = c->lastError();
        title = q.name;
    } else {
        // The return value is dropped because failure is judged by `why`, the same way as for the
        // single account.
        q.schedule = id;
        (void)readScheduleAccounts(c, id, &accounts, &title, &why);
    }
    // Errors are tested before the empty list: a failed read also leaves no accounts, and would
    // otherwise be announced as a schedule without any.
    if (!why.isEmpty()) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (accounts.isEmpty()) return Outcome::Empty;
    QVector<PartyBalance> lines;
    if (!gatherPartyBalances(c, Connection::get(ctx().softcon), q, accounts, m_single ? 30 : 50, &lines, &why)) {
        msg::error(why);
        return Outcome::Failed;
    }

    xmlobj rep;
    // Both layouts end in the same six amount columns; a schedule has party name, city and firm
    // before them, a single account only the firm. The total line relies on this.
    const int cols = m_single ? 7 : 9;
    rep.nocolums = cols;
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int k = 1; k <= cols; ++k) rep.colidx.append({QString::number(k), QStringLiteral("200")});
    rep.hdng = QStringLiteral("Schedule of :") + title;
    rep.hdng1 = QStringLiteral("From : %1 To %2").arg(dtoc(fromDate()), dtoc(toDate()));
    rep.colhdng1 = m_single ? QStringList{QStringLiteral("Firm"), QStringLiteral("Opening"), QStringLiteral("CD"), QStringLiteral("T.Debit"),
                                          QStringLiteral("T.Credit"), QStringLiteral("Closing"), QStringLiteral("CD")}
                            : QStringList{QStringLiteral("Party Name"), QStringLiteral("City"), QStringLiteral("Firm"), QStringLiteral("Opening"),
                                          QStringLiteral("CD"), QStringLiteral("T.Debit"), QStringLiteral("T.Credit"), QStringLiteral("Closing"),
                                          QStringLiteral("CD")};
    rep.pg_head();
    const QString s = QStringLiteral("Str_Cell1"), n = QStringLiteral("No_Cell1");
    // One style for each value of amounts(), in the same order; the two lists have to change
    // together.
    const QStringList amountStyles = {n, s, n, n, n, s};
    // A zero is an empty cell, in the lines and in the totals.
    const auto amounts = [](const FirmBalance& b) {
        // The sign moves into the side column: an opening of -500 is written as 500 and Dr.
        const auto v = [](const Decimal& d) { return QVariant::fromValue(d); };
        return QVariantList{v(b.opening.abs()), drCr(b.opening), v(b.debit.abs()), v(b.credit), v(b.closing.abs()), drCr(b.closing)};
    };
    FirmBalance total;
    // A change of name or city marks the end of an account, so its lines must stand next to each
    // other in `lines`. The test for the last line comes first and keeps lines[i + 1] inside the
    // vector.
    for (int i = 0; i < lines.size(); ++i) {
        const PartyBalance& l = lines[i];
        if (m_single) rep.writeLine(QVariantList{l.firm.trimmed()} + amounts(l.b), QStringList{s} + amountStyles);
        else rep.writeLine(QVariantList{l.name, l.city, l.firm} + amounts(l.b), QStringList{s, s, s} + amountStyles);
        // The signed values are added, not the printed ones, so 500 Dr in one firm and 200 Cr in
        // another total 300 Dr.
        total.opening += l.b.opening;
        total.debit += l.b.debit;
        total.credit += l.b.credit;
        total.closing += l.b.closing;
        // An empty line after each account's lines.
        if (!m_single && (i + 1 == lines.size() || lines[i + 1].name != l.name || lines[i + 1].city != l.city)) rep.writeLine({});
    }
    rep.clearList(rep.xmlrow1);
    const QVariantList t = amounts(total);
    // The six totals fill the last six cells: from cell 1 with seven columns, from cell 3 with
    // nine. The cells before them stay cleared.
    for (int k = 0; k < t.size(); ++k) rep.xmlrow1[cols - 6 + k] = t[k];
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
