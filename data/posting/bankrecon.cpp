/*
 * Builds the SQL that lists a bank book's tcbl rows, works out the figures of the reconciliation
 * statement and writes one row's clearing date. The list and the statement share clearedBy as
 * their test of a cleared row; if one of them tested otherwise, the uncleared rows would no longer
 * add up to the statement's difference. The list also carries the values by which setReconciled
 * knows a row again, and its update is conditional on them, so no lock is held between listing and
 * writing.
 */
#include "bankrecon.h"
#include "cashbook.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include <QtDebug>

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

// Cleared by `day8` ('YYYY-MM-DD'), as a condition on tcbl t.
QString clearedBy(const QString& day)
{
    // The NULL test keeps this false, not NULL, for a flagged row without a clearing date. NOT
    // then makes it true, and the row is listed and summed as pending.
    return QStringLiteral("(t.clear <> 0 AND t.clrdate IS NOT NULL AND t.clrdate <= %1)").arg(sqlq(day));
}

} // namespace

QString bankReconRowsSql(qint64 book, const QDate& from, const QDate& to, ReconRows rows)
{
    // Pending and cleared as the statement on `to` counts them, so the uncleared list is what
    // the foot's difference is made of.
    QString kind;
    if (rows == ReconRows::Uncleared) kind = QStringLiteral(" AND NOT ") + clearedBy(getDateServerFormat(to));
    else if (rows == ReconRows::Cleared) kind = QStringLiteral(" AND ") + clearedBy(getDateServerFormat(to));
    // A row whose account is gone is still the bank's: it is listed with a blank name.
    return QStringLiteral("SELECT t.date AS date, t.vn AS vn, t.vndt AS vndt, IFNULL(m.name, '') AS masname, t.desa AS narration, "
                          "IF(t.amt > 0, t.amt, 0) AS deposit, IF(t.amt < 0, -t.amt, 0) AS withdrawal, "
                          "IF(t.clear <> 0, t.clrdate, NULL) AS clrdate, t.clear AS clear, IFNULL(DATE_FORMAT(t.clrdate, '%Y%m%d'), '') AS storedclr, t.amt AS amt, t.uid AS uid "
                          "FROM tcbl t LEFT JOIN mas m ON m.id = t.id_mas "
                          "WHERE t.id_mbook = %1 AND t.date >= %2 AND t.date <= %3%4 "
                          "ORDER BY t.date, IF(t.amt > 0, 0, 1), t.dvn, t.uid")
        .arg(idText(book), sqlq(dtos(from)), sqlq(dtos(to)), kind);
}

std::optional<BankReconFoot> bankReconFoot(const CashBook& book, const QDate& to)
{
    Connection* c = company();
    if (!c) return std::nullopt;
    BankReconFoot f;
    // The opening balance of the day after `to` takes in the rows of `to` itself.
    const QString opening = cashBookOpeningSql(book, to.addDays(1), false, BookBranches::all(), false);
    const QString pending =
        QStringLiteral("SELECT IFNULL(SUM(IF(t.amt > 0, t.amt, 0)), 0), IFNULL(SUM(IF(t.amt < 0, -t.amt, 0)), 0) FROM tcbl t "
                       "WHERE t.id_mbook = %1 AND t.date <= %2 AND NOT %3")
            .arg(idText(book.id), sqlq(dtos(to)), clearedBy(getDateServerFormat(to)));
    bool read = false;
    // Result 0 is the balance, result 1 the pending sums. `read` is set by the second, so a run
    // that ends after the first gives nullopt, not a foot without its pending figures. With books
    // 1,000.00, deposits 200.00 and issues 50.00, bank() gives 850.00.
    if (c->forEachRow(opening + QStringLiteral("; ") + pending, [&](const RawRow& r) {
            if (r.result == 0) f.books = r.decimal(0);
            else {
                f.deposits = r.decimal(0);
                f.issues = r.decimal(1);
                read = true;
            }
        }) < 0 || !read) {
        qWarning().noquote() << "bank reconciliation: the statement was not read:" << c->lastError();
        return std::nullopt;
    }
    return f;
}

ReconOutcome setReconciled(qint64 book, const ReconSeen& seen, const QDate& on)
{
    if (on.isValid() && on < c8tod(seen.date8)) return ReconOutcome::BeforeEntry;
    Connection* c = company();
    if (!c) return ReconOutcome::Failed;
    // In SQL `= NULL` matches no row, so a row seen without a clearing date needs IS NULL.
    const QString was = seen.clrdate.isValid() ? QStringLiteral("t.clrdate = %1").arg(sqlq(getDateServerFormat(seen.clrdate)))
                                               : QStringLiteral("t.clrdate IS NULL");
    const QString sql =
        QStringLiteral("UPDATE tcbl t SET t.clrdate = %1, t.clear = %2 WHERE t.uid = %3 AND t.id_mbook = %4 AND t.date = %5 "
                       "AND t.amt = %6 AND (t.clear <> 0) = %7 AND %8")
            .arg(sqlq(getDateServerFormat(on)), on.isValid() ? QStringLiteral("1") : QStringLiteral("0"), idText(seen.uid),
                 idText(book), sqlq(seen.date8), tn(seen.amt, 14, 2), seen.clear ? QStringLiteral("1") : QStringLiteral("0"), was);
    if (c->exec(sql) < 0) {
        qWarning().noquote() << "bank reconciliation: the clearing date was not written:" << c->lastError();
        return ReconOutcome::Failed;
    }
    // Found rows are counted: a row as seen is touched even when its values stay.
    return c->affectedRows() == 1 ? ReconOutcome::Done : ReconOutcome::Changed;
}
