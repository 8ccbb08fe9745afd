#pragma once
// The next number of a voucher or document series (voucher numbers, slips, journal numbers,
// serials). Taken only inside the save's transaction: the books' rows are locked until the
// outermost commit or rollback, so savers of one book queue and never get the same number,
// and the highest number is read by a locking read, which sees the latest committed rows.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class Connection;
struct RawRow;

struct NextNumber {
    bool ok = false;
    qint64 number = 0;
    QString error;
    QString latest;     // the highest value of `latestOf` among the same rows (empty: none)
};

// The highest `column` of `table` among the rows of `condition` (a condition built by the
// caller with the SQL helpers; empty: the rows of the books) plus one. `books` are locked in
// id order. Refused outside a transaction.
NextNumber nextNumber(const QVector<qint64>& books, const QString& table, const QString& column,
                      const QString& condition = {});
// The same inside the transaction of connection `c` or `conn` (a save on a connection of its
// own). The rows read are locked only when no book is: once the books are locked a read
// committed MAX is enough, and a series of 100,000 rows is not locked row by row. The lock and
// the read go in one round trip. With `latestOf` (a column of digit texts, compared by their
// bytes) its highest value among the same rows comes in `latest` (the date of a book's latest
// document, say).
// `alsoRead`, when given, goes in the same text after the number, under the lock; its rows go to
// `visit`, numbered from 0.
NextNumber nextNumber(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column,
                      const QString& condition = {}, const QString& latestOf = {}, const QString& alsoRead = {},
                      const std::function<void(const RawRow&)>& visit = {});
// What that nextNumber sends, for a caller that reads more under the same lock in the same round
// trip: the lock and the read in one text, the number in its result `result` (numberOfRow reads
// its row). Not ok, with `error`, outside a transaction.
struct NumberStatements {
    bool ok = false;
    QString sql;
    unsigned result = 0;
    QString error;
};
NumberStatements nextNumberStatements(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column,
                                      const QString& condition = {}, const QString& latestOf = {});
void numberOfRow(const RawRow& row, NextNumber& r);
// The same for a series whose savers queue on another row than a book's (a unit's munit row, a
// branch's mbrnch row): that row is locked, refused when it is not there, and the highest number
// is read by a locking read over the rows of `condition`, which also counts a row another saver
// committed just before this one took the lock.
NextNumber nextNumberLockingRow(Connection* c, const QString& lockTable, qint64 lockId, const QString& table,
                                const QString& column, const QString& condition);
// The locks alone, for a save that tests a number of its own (a report number typed by the user)
// rather than taking the next one: the rows of `books` in mbook, in id order, held until the
// outermost commit or rollback. False, with the reason in `error`, outside a transaction or when
// the server refused.
bool lockBooks(Connection* c, const QVector<qint64>& books, QString* error);
NextNumber nextNumber(int conn, const QVector<qint64>& books, const QString& table, const QString& column,
                      const QString& condition = {});
// The number after that of the last row of `condition` by `order` (a list of columns, each read
// descending for the last): a series whose next number follows its latest document rather than
// its highest number. The books are locked as above; 1 when there are no rows.
NextNumber nextAfterLast(Connection* c, const QVector<qint64>& books, const QString& table, const QString& column,
                         const QString& condition, const QStringList& order);
