/*
 * Prints the entries that two chosen ledgers share over a date range, with debit and credit
 * totals. The constructor fills both account lists from the same table, and run() reads the paired
 * entries for the two selected ids, writes one line for each and hands the finished report to
 * showReport(). The sign of an amount decides its column, and the totals follow the same choice.
 */
#include "lgrentrys.h"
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

namespace {

// Both lists run the same query, so each needs an alias of its own to hold its rows; the
// destructor releases the two under these names.
const QString kFirst = QStringLiteral("masList");
const QString kSecond = QStringLiteral("dbacList");

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("lgrentrys");
    o.caption = QStringLiteral("Entries Between Two Ledger");
    o.printButton = false;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// A missing connection or a failed query is reported, but the list is still set up and returned,
// so the constructor can go on to place it on the screen.
dropdownlst* accountList(const QString& alias, QWidget* parent)
{
    dropdownlst* d = accr::codeLookup(alias, parent, 340, 360, 260);
    d->colwidth = QStringLiteral("250,80");
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), alias) < 0)
        msg::serverError(c ? c->lastError() : QString());
    d->source = alias;
    d->cols = 2;
    d->setSourcetype(2);
    return d;
}

// The name stays empty when no account has this id or the query fails, since the result code is
// dropped; the heading then lacks a name.
QString accountName(Connection* c, qint64 id)
{
    QString name;
    (void)c->forEachRow(QStringLiteral("SELECT name FROM mas WHERE id = %1").arg(idText(id)),
                        [&](const RawRow& r) { name = QString::fromUtf8(r.bytes(0)).trimmed(); });
    return name;
}

} // namespace

lgrentrys::lgrentrys(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The range ends at the earlier of the year's last day and today: a running year stops at
    // today, a closed one keeps its own end.
    dateRange()->setRange(ctx().dtbegfyr, std::min(ctx().dtendfyr, QDate::currentDate()));
    m_first = accountList(kFirst, this);
    m_second = accountList(kSecond, this);
    addRow(QStringLiteral("Ledger 1"), m_first);
    addRow(QStringLiteral("Ledger 2"), m_second);
}

lgrentrys::~lgrentrys()
{
    unUSE(kFirst);
    unUSE(kSecond);
}

ReportScreen::Outcome lgrentrys::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    const qint64 first = m_first->seleval().toLongLong(), second = m_second->seleval().toLongLong();
    QVector<PairedEntry> entries;
    QString why;
    if (!readPairedEntries(c, first, second, dtos(fromDate()), dtos(toDate()), &entries, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (entries.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.nocolums = 4;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    const int widths[] = {80, 200, 100, 100};
    for (int k = 0; k < 4; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    rep.hdng = QStringLiteral("SELECTED LEDGER ENTRIES");
    rep.hdng1 = QStringLiteral("Ledger of ") + accountName(c, second) + QStringLiteral(" entries with : ") + accountName(c, first);
    rep.hdng2 = period(PeriodStyle::AsOnDateFromCaps);
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("DESC"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT")};
    rep.pg_head();
    const QStringList styles = {QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1")};
    Decimal debit, credit;
    for (const PairedEntry& e : entries) {
        // A negative amount is a debit: -250 prints 250 under DEBIT and leaves CREDIT empty, while
        // 250 does the reverse.
        const bool isDebit = e.amt.isNegative();
        rep.writeLine({c8tod(e.date).toString(QStringLiteral("dd/MM/yy")), e.desa, isDebit ? accr::amount(e.amt.abs()) : QVariant(),
                       isDebit ? QVariant() : accr::amount(e.amt)},
                      styles);
        (isDebit ? debit : credit) += e.amt.abs();
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Total");
    rep.xmlrow1[2] = QVariant::fromValue(debit);   // a zero total is an empty cell
    rep.xmlrow1[3] = QVariant::fromValue(credit);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
