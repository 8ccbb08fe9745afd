/*
 * Keeps an account's opening balance in step across three places: the bill rows in olgr, one
 * balance per branch in tmas, and the account's total in mas. Every public change runs inside
 * inTransaction, so bills and balances are stored together or not at all. Changes to single bills
 * alter olgr first and then go through postIn, which sums the bills into the branch balance unless
 * a setting turns that off. writeOpening then locks the account, writes the branch row and
 * rebuilds the total from all branches.
 */
#include "opening.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include <functional>

namespace {

QString amount(const Decimal& d) { return tn(d, 16, 2); }
Decimal decimalOf(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : Decimal::fromString(v.toString());
}

// Runs `work` in one transaction (a savepoint inside the caller's); on a failure everything of
// it is rolled back and the server's reason kept.
OpeningResult inTransaction(const std::function<bool(Connection*, OpeningResult&)>& work)
{
    OpeningResult r;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.error = QStringLiteral("no company connection");
        return r;
    }
    // Tells a failed commit from failed work: it stays true when the work succeeded but the
    // transaction did not.
    bool worked = false;
    r.ok = c->inTransaction([&] { return worked = work(c, r); });
    // A reason set by the work itself, such as insertBill's, is kept. The connection's error is
    // used when the work left none, or when the work went through and the commit failed.
    if (!r.ok && (worked || r.error.isEmpty())) r.error = c->lastError();
    return r;
}

// The branch row upserted (one row per account and branch whoever writes at once), then the
// account's total over its branches. Both are read under the lock of the account: a desktop
// writing another branch of the account at once has committed its row by then.
bool writeOpening(Connection* c, qint64 account, qint64 branch, const QString& valueSql, OpeningResult& r)
{
    // The lock comes before the value and the sum are read, so two desktops posting different
    // branches cannot each write a total that lacks the other's amount.
    if (!lockOpening(c, account, branch)) return false;
    // INSERT ... SELECT lets valueSql be either a plain amount or a subquery over the bills, which
    // the server then evaluates within this statement.
    const QString upsert = QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) SELECT %1, %2, %3 "
                                          "ON DUPLICATE KEY UPDATE opbal = VALUES(opbal)")
                               .arg(idText(account), idText(branch), valueSql);
    if (c->exec(upsert) < 0) return false;
    // The total is summed afresh, not adjusted by a difference: branches of 500.00 and -200.00
    // give 300.00. IFNULL makes the sum 0 without rows, so an invalid value can only be a failed
    // read.
    const QVariant sum = c->scalar(QStringLiteral("SELECT CAST(IFNULL(SUM(opbal), 0) AS CHAR) FROM tmas WHERE id = %1").arg(idText(account)));
    if (!sum.isValid()) return false;
    const QString total = QStringLiteral("UPDATE mas SET opbal = %2 WHERE id = %1").arg(idText(account), amount(decimalOf(sum)));
    if (c->exec(total) < 0) return false;
    // Both figures are read back from the tables, so the caller gets them as the columns hold
    // them.
    r.branchOpening = decimalOf(c->scalar(QStringLiteral("SELECT opbal FROM tmas WHERE id = %1 AND id_mbrnch = %2").arg(idText(account), idText(branch))));
    r.total = decimalOf(c->scalar(QStringLiteral("SELECT opbal FROM mas WHERE id = %1").arg(idText(account))));
    r.posted = true;
    return true;
}

bool postIn(Connection* c, qint64 account, qint64 branch, const std::optional<Decimal>& net, OpeningResult& r)
{
    // A given amount is written as it stands, whatever the bills add up to.
    if (net) return writeOpening(c, account, branch, amount(*net), r);
    // With this setting on, the bills leave the balances alone. It still counts as success, so the
    // bill change commits, and posted is not set.
    if (setting(QStringLiteral("OSDATEEFF")).toBool()) return true;
    return writeOpening(c, account, branch,
                        QStringLiteral("(SELECT IFNULL(SUM(amt), 0) FROM olgr WHERE %1)").arg(openingBillsWhere(account, branch)), r);
}

bool insertBill(Connection* c, qint64 account, qint64 branch, const OpeningBill& b, OpeningResult& r)
{
    ValueBag v;
    v.set(QStringLiteral("uid1"), kOpeningUid);
    v.set(QStringLiteral("id_mbook1"), kOpeningUid);
    v.set(QStringLiteral("id_mas1"), account);
    v.set(QStringLiteral("id_mbrnch1"), branch);
    v.set(QStringLiteral("id_magt1"), b.agent);
    // Stored trimmed, to agree with openingBillWhere, which compares the trimmed column.
    v.set(QStringLiteral("bn1"), b.bn.trimmed());
    v.set(QStringLiteral("bndt1"), date8(b.billDate));
    v.set(QStringLiteral("date1"), date8(b.date));
    v.set(QStringLiteral("amt1"), b.amt);
    // The sign decides the side: -250 is D, 250 is C, and 0 also counts as C, the same split
    // readOpeningBills makes.
    v.set(QStringLiteral("cd1"), b.amt.isNegative() ? QStringLiteral("D") : QStringLiteral("C"));
    for (const char* zero : {"disc1", "intr1", "tds1", "bcomm1", "recamt1", "isnewadj1", "vn1"})
        v.set(QLatin1String(zero), 0);
    for (const char* empty : {"desa1", "desb1", "remark1"}) v.set(QLatin1String(empty), QString());
    // This only builds the statement; it is executed on c below so that it belongs to the open
    // transaction.
    const StmtResult s = qry_olgrinsert(v, kQueryBuilder);
    if (!s.ok()) {
        r.error = s.error;
        return false;
    }
    return c->exec(s.sqlquery) >= 0;
}

} // namespace

// Call it inside a transaction: the locks last only until that ends. Both statements go in one
// call, and a failure of either returns false.
bool lockOpening(Connection* c, qint64 account, qint64 branch)
{
    // The account's master row first, as a voucher's save that writes the account does, then
    // the branch row: an upsert that changes nothing still holds it exclusively, and a missing
    // row is made (0) and held the same way, so two desktops starting an account's first
    // opening queue too.
    return c->exec(QStringLiteral("SELECT id FROM mas WHERE id = %1 FOR UPDATE; "
                                  "INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (%1, %2, 0) ON DUPLICATE KEY UPDATE opbal = opbal")
                       .arg(idText(account), idText(branch)))
        >= 0;
}

QString openingBillsWhere(qint64 account, qint64 branch)
{
    QString w = QStringLiteral("uid = %1 AND id_mas = %2").arg(idText(kOpeningUid), idText(account));
    // kAllBranches drops the branch test, so the condition covers the account's opening bills in
    // every branch.
    if (branch != kAllBranches) w += QStringLiteral(" AND id_mbrnch = %1").arg(idText(branch));
    return w;
}

QString openingBillWhere(qint64 account, qint64 branch, const QString& bn, const QDate& billDate)
{
    // Number and bill date do not have to be unique, so a delete with this condition takes every
    // bill that shares them. All values are filled in one pass, so a bill number containing "%3"
    // is not expanded.
    return QStringLiteral("%1 AND TRIM(bn) = %2 AND bndt = %3")
        .arg(openingBillsWhere(account, branch), sqlq(bn), sqlq(date8(billDate)));
}

OpeningResult postOpening(qint64 account, qint64 branch, const std::optional<Decimal>& net)
{
    return inTransaction([&](Connection* c, OpeningResult& r) { return postIn(c, account, branch, net, r); });
}

OpeningResult deleteAllOpenings()
{
    // DELETE can be rolled back together with the update, whereas TRUNCATE would commit at once in
    // MySQL. The opening bills in olgr stay.
    return inTransaction([](Connection* c, OpeningResult&) {
        return c->exec(QStringLiteral("DELETE FROM tmas")) >= 0 && c->exec(QStringLiteral("UPDATE mas SET opbal = 0")) >= 0;
    });
}

int readOpeningBills(qint64 account, qint64 branch, const QString& cursor)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return -1;
    // A blank bill date is read as NULL. The sort names olgr.bndt to use the stored yyyymmdd text,
    // which orders by date, instead of the converted alias. The letters after % in the date format
    // are no placeholders, so arg leaves them alone.
    return c->query(QStringLiteral("SELECT bn, STR_TO_DATE(NULLIF(TRIM(bndt), ''), '%Y%m%d') AS bndt, ABS(amt) AS absamt, "
                                   "IF(amt < 0, 'D', 'C') AS cd, ABS(disc) AS disc, ABS(intr) AS intr, ABS(tds) AS tds, "
                                   "amt, id_magt, date, euid FROM olgr WHERE %1 ORDER BY olgr.bndt, olgr.bn, euid")
                        .arg(openingBillsWhere(account, branch)),
                    cursor);
}

OpeningResult saveOpeningBill(qint64 account, qint64 branch, const OpeningBill& bill, const std::optional<ReplacedBill>& replace)
{
    return inTransaction([&](Connection* c, OpeningResult& r) {
        // The old bill is found by its former number and date, so a bill renumbered from A1 to A2
        // does not remain under both.
        if (replace
            && c->exec(QStringLiteral("DELETE FROM olgr WHERE %1").arg(openingBillWhere(account, branch, replace->bn, replace->billDate))) < 0)
            return false;
        // The insert must precede postIn, whose sum has to include the new bill.
        return insertBill(c, account, branch, bill, r) && postIn(c, account, branch, std::nullopt, r);
    });
}

OpeningResult deleteOpeningBill(qint64 account, qint64 branch, const QString& bn, const QDate& billDate)
{
    return inTransaction([&](Connection* c, OpeningResult& r) {
        // Deleting no row is not a failure; the balance is still worked out again from the bills
        // that remain.
        return c->exec(QStringLiteral("DELETE FROM olgr WHERE %1").arg(openingBillWhere(account, branch, bn, billDate))) >= 0
            && postIn(c, account, branch, std::nullopt, r);
    });
}

OpeningResult replaceOpenings(qint64 account, qint64 branch, const QVector<OpeningBill>& bills, const std::optional<Decimal>& opening)
{
    return inTransaction([&](Connection* c, OpeningResult& r) {
        // Bills of all branches go, although the new ones are stored under the single branch
        // given.
        if (c->exec(QStringLiteral("DELETE FROM olgr WHERE %1").arg(openingBillsWhere(account, kAllBranches))) < 0) return false;
        for (const OpeningBill& b : bills)
            if (!insertBill(c, account, branch, b, r)) return false;
        // Every branch balance is cleared too. Had branches 1 and 2 held 500 and 300, a new
        // opening of 400 for branch 1 would otherwise give a total of 700.
        if (c->exec(QStringLiteral("DELETE FROM tmas WHERE id = %1").arg(idText(account))) < 0
            || c->exec(QStringLiteral("UPDATE mas SET opbal = 0 WHERE id = %1").arg(idText(account))) < 0)
            return false;
        // The balance comes from the caller and is not summed from the bills; without one the
        // account stays at 0 with no branch row.
        return !opening || writeOpening(c, account, branch, amount(*opening), r);
    });
}
