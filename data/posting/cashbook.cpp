/*
 * Builds the SQL for the list of a cash or bank book, with its opening and running balance, and
 * carries out the changes made to a listed voucher. A list is a union of the book's own tcbl rows
 * and, for a cash book, daily totals of cash bills; the opening sums the same sources before the
 * first day, so both must follow the same rules. The caller gets the opening first and hands it to
 * the list, which runs the balance on from it. Deleting a voucher takes its dependent rows along
 * in one transaction, while the smaller updates are single statements.
 */
#include "cashbook.h"
#include "connection.h"
#include "context.h"
#include "memo.h"
#include "dates.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <QStringList>
#include <QVariant>
#include <optional>

namespace {

Connection* company() { return Connection::get(ctx().compcn); }
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }
qint64 accountOf(const char* name) { return setting(QLatin1String(name)).toInt(); }

// The stored and joined columns of a listed row after the seven the list shows. The rows the
// list adds to a cash book fill them from the day's first bill (`f`) and the setting's account.
struct Column {
    const char* name;
    const char* book;           // from tcbl t, mas m and the joined names
    const char* daily;          // a daily cash row; %D the date, %A the amount
};
// Both kinds of row take their columns from this table in this order. A UNION matches columns by
// position, so a new column needs an expression for each kind, and its name must be unique because
// the outer query selects it as x.name.
const Column kColumns[] = {
    {"date", "t.date", "%D"},
    {"id_mas", "t.id_mas", "m.id"},
    {"id_mbrnch", "t.id_mbrnch", "f.id_mbrnch"},
    {"uid", "t.uid", "f.uid"},
    {"pstunq", "t.pstunq", "f.uid"},
    {"id_magt", "t.id_magt", "f.id_magt"},
    {"amt", "t.amt", "%A"},
    {"commi", "t.commi", "0"},
    {"tds", "t.tds", "0"},
    {"vndt", "t.vndt", "%D"},
    {"desa", "t.desa", "%N"},
    {"desb", "t.desb", "''"},
    {"des3", "t.des3", "''"},
    {"des4", "t.des4", "''"},
    {"disc", "t.disc", "0"},
    {"intrs", "t.intrs", "0"},
    {"bank", "t.bank", "''"},
    {"bank2", "t.bank2", "''"},
    {"id_discac", "t.id_discac", "0"},
    {"id_tdsac", "t.id_tdsac", "0"},
    {"vchdate", "t.vchdate", "%D"},
    {"uid_parent", "t.uid_parent", "f.uid"},
    {"uid_pstunq", "t.uid_pstunq", "0"},
    {"id_pstbook", "t.id_pstbook", "999999999"},
    {"uid_bslip", "t.uid_bslip", "0"},
    {"clrdate", "t.clrdate", "CAST(%D AS DATE)"},
    {"clear", "t.clear", "0"},
    {"chqref", "t.chqref", "''"},
    {"hsncode", "t.hsncode", "''"},
    {"IGTRNINTCS", "t.igtrnintcs", "0"},
    {"gstin", "t.gstin", "f.tin"},
    {"gst", "t.gst", "0"},
    {"sgst", "t.sgst", "0"},
    {"cgst", "t.cgst", "0"},
    {"igst", "t.igst", "0"},
    {"bslno", "t.bslno", "0"},
    {"discvn", "t.discvn", "0"},
    {"discnar", "t.discnar", "''"},
    {"crday", "m.crday", "m.crday"},
    {"add1", "m.add1", "m.add1"},
    {"city", "m.city", "m.city"},
    {"id_mbookmas", "m.id_mbook", "m.id_mbook"},
    {"discName", "IFNULL(d.name,'')", "''"},
    {"tdsName", "IFNULL(s.name,'')", "''"},
    {"agtName", "IFNULL(a.name,'')", "IFNULL(a.name,'')"},
    {"branchName", "IFNULL(r.name,'')", "IFNULL(r.name,'')"},
    {"stcname", "IFNULL(c.name,'')", "''"},
};

// The rows of the book itself. `part` tells them from the daily rows in the union; `narrow`
// gives only what the running balance needs (part, uid, sortday, amt, dvn) with the joins
// that decide which rows there are.
QString bookRows(const CashBook& book, const CashBookRange& range, const QString& day, bool narrow)
{
    QStringList cols{QStringLiteral("0 AS part"), QStringLiteral("%1 AS sortday").arg(day), QStringLiteral("t.dvn AS dvn")};
    if (narrow) {
        cols << QStringLiteral("t.uid AS uid") << QStringLiteral("t.amt AS amt");
    } else {
        cols << QStringLiteral("t.vn AS vn") << QStringLiteral("m.name AS masname");
        for (const Column& c : kColumns) cols << QStringLiteral("%1 AS %2").arg(QLatin1String(c.book), QLatin1String(c.name));
    }
    QString where = QStringLiteral("t.id_mbook=%1").arg(tin(book.id));
    // A single voucher is found by its uid whatever its date; the range's dates are then not
    // looked at.
    if (range.single > 0)
        where += QStringLiteral(" AND t.uid=%1").arg(tin(range.single));
    else
        where += QStringLiteral(" AND %1 BETWEEN %2 AND %3").arg(day, sqlq(date8(range.from)), sqlq(date8(range.to)));
    // A cash book shows the working branch alone, while a bank book shows the vouchers of all
    // branches.
    if (book.isCash()) where += QStringLiteral(" AND t.id_mbrnch=%1").arg(tin(branch()));
    const QString names = narrow ? QString()
                                 : QStringLiteral("LEFT JOIN mas d ON d.id=t.id_discac AND t.id_discac<>0 "
                                                  "LEFT JOIN mas s ON s.id=t.id_tdsac AND t.id_tdsac<>0 "
                                                  "LEFT JOIN magt a ON a.id=t.id_magt AND t.id_magt<>0 "
                                                  "LEFT JOIN mbrnch r ON r.id=t.id_mbrnch "
                                                  "LEFT JOIN mstcat c ON c.id=t.id_mstcat AND t.id_mstcat<>0 ");
    // mas is an inner join in the narrow form too, so a voucher without its account drops out of
    // the list and of the balance alike. The left joins just add names and are left out when
    // narrow.
    return QStringLiteral("SELECT %1 FROM tcbl t JOIN mas m ON m.id=t.id_mas %2WHERE %3").arg(cols.join(QStringLiteral(", ")), names, where);
}

// One row a day of the range from the cash bills of one table: `table` tslsh or tpurh, `code`
// the books' code, `amount` the summed column with its sign, `account` the setting's account;
// `part` and `narrow` as for the book's rows.
QString dailyRows(const CashBookRange& range, int part, const char* table, const char* code, const QString& amount,
                  qint64 account, const char* narration, bool narrow)
{
    QStringList cols{QStringLiteral("%1 AS part").arg(part), QStringLiteral("d.date AS sortday"), QStringLiteral("0 AS dvn")};
    if (narrow) {
        cols << QStringLiteral("d.first AS uid") << QStringLiteral("d.amt AS amt");
    } else {
        // The number is made of the leading digits of the bill number: "123/A" gives 123, and
        // "A12" gives 0.
        cols << QStringLiteral("CAST(IFNULL(REGEXP_SUBSTR(TRIM(f.bn),'^[0-9]+'),'0') AS UNSIGNED) AS vn")
             << QStringLiteral("m.name AS masname");
        for (const Column& c : kColumns) {
            QString e = QLatin1String(c.daily);
            // The narration goes in last, so its own text is not searched for the day and amount
            // marks.
            e.replace(QStringLiteral("%D"), QStringLiteral("d.date")).replace(QStringLiteral("%A"), QStringLiteral("d.amt"));
            e.replace(QStringLiteral("%N"), sqlq(QLatin1String(narration)));
            cols << QStringLiteral("%1 AS %2").arg(e, QLatin1String(c.name));
        }
    }
    const QString names =
        narrow ? QString()
               : QStringLiteral(" LEFT JOIN magt a ON a.id=f.id_magt AND f.id_magt<>0 LEFT JOIN mbrnch r ON r.id=f.id_mbrnch");
    // The inner query gives one row a day with the sum and the lowest uid; that bill, joined as f,
    // lends the row its branch, agent and tax number. With no mas row for the account, the daily
    // rows disappear. One arg call fills the places together, so a percent sign inside an inserted
    // text is not taken for a place.
    return QStringLiteral("SELECT %1 FROM (SELECT h.date, MIN(h.uid) AS first, %2 AS amt FROM %3 h JOIN mbook b ON b.id=h.id_mbook "
                          "WHERE b.book=%4 AND h.cscr='2' AND h.date BETWEEN %5 AND %6 GROUP BY h.date) d "
                          "JOIN %3 f ON f.uid=d.first JOIN mas m ON m.id=%7%8")
        .arg(cols.join(QStringLiteral(", ")), amount, QLatin1String(table), sqlq(QLatin1String(code)), sqlq(date8(range.from)),
             sqlq(date8(range.to)), tin(account), names);
}

QString unionOf(const CashBook& book, const CashBookRange& range, bool narrow)
{
    const bool clear = range.clearOrder;
    // The clearing date is a date; the list's day is eight-character text in both orders.
    QString rows = bookRows(book, range, clear ? QStringLiteral("DATE_FORMAT(t.clrdate,'%Y%m%d')") : QStringLiteral("t.date"), narrow);
    // Daily rows have no clearing date and are no single voucher, so they join just a cash book's
    // list by voucher date.
    if (book.isCash() && !clear && range.single <= 0) {
        // A setting of 0 leaves out the daily sales. cashBookOpeningSql makes the same test, so
        // that the opening and the list count the same bills; the purchases below work alike.
        if (const qint64 sales = accountOf("cshsls"); sales > 0)
            rows += QStringLiteral(" UNION ALL ") +
                    dailyRows(range, 1, "tslsh", "SLI", QStringLiteral("SUM(h.netamt)"), sales, "Cash Sales", narrow);
        if (const qint64 purchase = accountOf("cshpur"); purchase > 0)
            rows += QStringLiteral(" UNION ALL ") +
                    dailyRows(range, 2, "tpurh", "PUR", QStringLiteral("-SUM(h.billamt)"), purchase, "Cash Purchase", narrow);
    }
    return rows;
}

// The list's order: by the day, receipts before every other row, then dvn, then uid (a daily
// row and a book row of one uid by their part).
QString order(const char* t)
{
    // amt<=0 is 0 for a receipt and 1 for other rows, which puts receipts first. The running sum
    // and the final ORDER BY both use this text; if they differed, the balance would not follow
    // the rows down the list. uid and part at the end leave no ties.
    return QStringLiteral("%1.sortday, %1.amt<=0, %1.dvn, %1.uid, %1.part").arg(QLatin1String(t));
}

// The list's rows; with `opening` also the running balance from it. The balance is summed over
// a narrow copy of the rows (part and uid tell a row) and joined to the full rows: the server
// then sorts only those few columns for it instead of every column of every row twice.
QString listSql(const CashBook& book, const CashBookRange& range, const std::optional<Decimal>& opening)
{
    QStringList rest;
    for (const Column& c : kColumns) rest << QStringLiteral("x.") + QLatin1String(c.name);
    const QString balance = opening ? QStringLiteral("w.bal") : QStringLiteral("0");
    // With an opening of 1000, a receipt of 200 and a payment of 50, the rows show 1200 and 1150.
    // The join needs part as well as uid, because a bill and a voucher come from different tables
    // and can have the same uid.
    const QString running =
        opening ? QStringLiteral(" JOIN (SELECT y.part, y.uid, %1+SUM(y.amt) OVER (ORDER BY %2 ROWS UNBOUNDED PRECEDING) AS bal "
                                 "FROM (%3) y) w ON w.part=x.part AND w.uid=x.uid")
                      .arg(opening->toString(2), order("y"), unionOf(book, range, true))
                : QString();
    // The day is cut from the eight-character text, so 20240405 shows as 05/04/2024. The signed
    // amount splits into two columns, both positive: -50 gives rec 0 and pay 50.
    return QStringLiteral("SELECT CONCAT(SUBSTR(x.sortday,7,2),'/',SUBSTR(x.sortday,5,2),'/',SUBSTR(x.sortday,1,4)) AS dt, x.dvn, x.vn, "
                          "x.masname, IF(x.amt>0,x.amt,0) AS rec, IF(x.amt<0,-x.amt,0) AS pay, %1 AS bal, %2 FROM (%3) x%4 ORDER BY %5")
        .arg(balance, rest.join(QStringLiteral(", ")), unionOf(book, range, false), running, order("x"));
}

// A statement enters `done` after it has succeeded, so the list holds what was really carried out.
// A null `done` keeps a statement out of the delete log.
bool step(Connection* c, const QString& sql, QString* why, QStringList* done)
{
    if (c->exec(sql) >= 0) {
        if (done) *done << sql;
        return true;
    }
    if (why) *why = c->lastError();
    return false;
}

} // namespace

Decimal amountOf(const QVariant& v)
{
    // A missing or null value counts as 0. A value that is already a Decimal is taken as it is;
    // others are parsed from their text.
    if (!v.isValid() || v.isNull()) return Decimal();
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    return Decimal::fromString(v.toString().trimmed());
}

bool clearDateOrder(const CashBook& book, bool asked)
{
    return asked && book.isBank() && ctx().cmpsoftmode != 2;
}

QString branchCondition(const BookBranches& branches, const QString& column)
{
    // The text starts with " AND", so it must follow a WHERE that already has a condition. Working
    // takes the session's branch, One the branch given, and All adds nothing.
    switch (branches.rule) {
    case BookBranches::Rule::Working: return QStringLiteral(" AND %1=%2").arg(column, tin(branch()));
    case BookBranches::Rule::One: return QStringLiteral(" AND %1=%2").arg(column, tin(branches.branch));
    case BookBranches::Rule::All: break;
    }
    return QString();
}

QString bookAccountOpeningSql(const CashBook& book, const BookBranches& branches)
{
    // An account without rows gives 0 instead of null, which matters because cashBookOpeningSql
    // subtracts this query as one value; a null would make the whole opening null.
    return QStringLiteral("SELECT COALESCE(SUM(opbal),0) FROM tmas WHERE id=%1%2").arg(tin(book.account), branchCondition(branches));
}

QString cashBookOpeningSql(const CashBook& book, const QDate& from, bool clearOrder, const BookBranches& branches, bool cashSales,
                           const std::optional<BookBranches>& accountBranches)
{
    // The opening takes days strictly before `from`, and the list starts on `from`, so no day is
    // counted twice. In clearing order, dates up to the end of 1990 are left out: setClearDate
    // stores 1 January 1990 for a voucher that is not cleared.
    const QString before = sqlq(date8(from));
    // The clearing date is a date column; the voucher date is eight-character text.
    const QString day = clearOrder ? QStringLiteral("clrdate<%1 AND clrdate>'1990-12-31'").arg(sqlq(getDateServerFormat(from)))
                                   : QStringLiteral("date<%1").arg(before);
    // The account's opening is subtracted because opbal has the opposite sign to the book's
    // amounts: vouchers of 300 and an opbal of -1000 give 300 + 1000 = 1300. The account may be
    // limited to other branches than the vouchers; without its own choice it follows theirs.
    QString sql = QStringLiteral("SELECT (SELECT COALESCE(SUM(amt),0) FROM tcbl WHERE id_mbook=%1%2 AND %3) - (%4)")
                      .arg(tin(book.id), branchCondition(branches), day, bookAccountOpeningSql(book, accountBranches.value_or(branches)));
    // Cash sales raise the opening and cash purchases lower it, matching the signs of the daily
    // rows in the list.
    if (cashSales && !clearOrder && book.isCash()) {
        if (accountOf("cshsls") > 0)
            sql += QStringLiteral(" + (SELECT COALESCE(SUM(h.netamt),0) FROM tslsh h JOIN mbook b ON b.id=h.id_mbook "
                                  "WHERE b.book='SLI' AND h.cscr='2' AND h.date<%1)").arg(before);
        if (accountOf("cshpur") > 0)
            sql += QStringLiteral(" - (SELECT COALESCE(SUM(h.billamt),0) FROM tpurh h JOIN mbook b ON b.id=h.id_mbook "
                                  "WHERE b.book='PUR' AND h.cscr='2' AND h.date<%1)").arg(before);
    }
    return sql;
}

Decimal cashBookOpening(const CashBook& book, const QDate& from, bool clearOrder, const BookBranches& branches, bool cashSales)
{
    Connection* c = company();
    if (!c) return Decimal();
    return amountOf(c->scalar(cashBookOpeningSql(book, from, clearOrder, branches, cashSales)));
}

QString cashBookListSql(const CashBook& book, const CashBookRange& range, const Decimal& opening)
{
    return listSql(book, range, opening);
}

// Without an opening the bal column is a plain 0 and the narrow copy of the rows is not built, so
// the columns stay the same for the reader.
QString cashBookBareSql(const CashBook& book, const CashBookRange& range) { return listSql(book, range, std::nullopt); }

MemoFound memoOfVoucher(qint64 parent)
{
    MemoFound m;
    Connection* c = company();
    // A parent of 0 must not reach the query, where it would match memos that belong to no
    // voucher.
    if (!c || parent <= 0) return m;
    const int got = c->forEachRow(
        QStringLiteral("SELECT uid, slno, date FROM tdrnh WHERE cbkuid=%1 ORDER BY uid LIMIT 1").arg(tin(parent)), [&](const RawRow& r) {
            m.uid = r.integer(0);
            m.slno = r.integer(1);
            m.date = QString::fromUtf8(r.bytes(2)).trimmed();
        });
    // A read that broke off may have filled some fields already, so a failure gives back an empty
    // result.
    if (got < 0) m = MemoFound();
    return m;
}

// The voucher's row is locked and checked first; then its rows go, its slip is released, and its
// memo and journal are deleted. The log entry comes last, since it holds the text of statements
// already carried out. The first failure ends the chain through `ok`.
bool deleteCashVoucher(const CashBook& book, qint64 uid, QString* why)
{
    Connection* c = company();
    if (!c) return false;
    qint64 parent = 0, slip = 0, journal = 0;
    QString failure;
    const bool removed = c->inTransaction([&] {
        // Locked, then read: a reconciliation saved on another desktop since the list was read
        // still refuses the delete.
        bool found = false, reconciled = false;
        if (c->forEachRow(QStringLiteral("SELECT uid_parent, uid_bslip, uid_jrnl, clear FROM tcbl WHERE uid=%1 FOR UPDATE").arg(tin(uid)),
                          [&](const RawRow& r) {
                              parent = r.integer(0);
                              slip = r.integer(1);
                              journal = r.integer(2);
                              reconciled = r.integer(3) != 0;
                              found = true;
                          }) < 0)
            return false;
        // A cash book's voucher can be deleted even with its clear mark set, since reconciliation
        // counts for bank books alone.
        if (!found || (book.isBank() && reconciled)) {
            failure = found ? kReconciledEntry : QStringLiteral("the voucher is no longer there");
            return false;
        }
        QStringList done;
        // A row without a parent is its own voucher: never delete by a parent of 0.
        const QString rows = parent > 0 ? QStringLiteral("uid_parent=%1").arg(tin(parent)) : QStringLiteral("uid=%1").arg(tin(uid));
        bool ok = step(c, QStringLiteral("DELETE FROM tcbl WHERE %1").arg(rows), &failure, &done) &&
                  step(c, QStringLiteral("DELETE FROM zlgr WHERE id_mbook=%1 AND uid=%2").arg(tin(book.id), tin(uid)), &failure, &done) &&
                  step(c, QStringLiteral("DELETE FROM olgr WHERE id_mbook=%1 AND uid=%2").arg(tin(book.id), tin(uid)), &failure, &done);
        // The rows of the slip stay and are merely released from the voucher.
        if (ok && slip > 0)
            ok = step(c, QStringLiteral("UPDATE tbslip SET uid_tcbl=0 WHERE uid_parent=%1").arg(tin(slip)), &failure, &done);
        if (ok) {
            // Without a parent no memo is found and this step is passed over.
            const MemoFound memo = memoOfVoucher(parent);
            if (memo.uid > 0)
                ok = deleteMemo(c, memo.uid, &failure);
        }
        if (ok && journal > 0) {
            // The linked journal consists of tjll lines with one uid, and their ledger and bill
            // rows are reached through euid. tjll is deleted last because the subquery reads it.
            const QString lines = QStringLiteral("(id_mbook, uid) IN (SELECT id_mbook, euid FROM tjll WHERE uid=%1)").arg(tin(journal));
            ok = step(c, QStringLiteral("DELETE FROM olgr WHERE %1").arg(lines), &failure, &done) &&
                 step(c, QStringLiteral("DELETE FROM zlgr WHERE %1").arg(lines), &failure, &done) &&
                 step(c, QStringLiteral("DELETE FROM tjll WHERE uid=%1").arg(tin(journal)), &failure, nullptr);
        }
        if (ok) {
            ValueBag log;
            log.set(QStringLiteral("log_id_mbook"), book.id);
            log.set(QStringLiteral("log_uid"), uid);
            log.set(QStringLiteral("log_sqlqry"), done.join(QStringLiteral(";")));
            log.set(QStringLiteral("log_progname"), QStringLiteral("accshow.delete"));
            // The call just builds the log statement; step runs it inside the same transaction, so
            // a delete that cannot be logged fails as a whole.
            const StmtResult r = qry_zlgrdellog(log, kQueryBuilder);
            if (r.qryresult < 0) failure = r.error;
            ok = r.qryresult >= 0 && step(c, r.sqlquery, &failure, nullptr);
        }
        return ok;
    });
    // `failure` is empty when the error did not come from a step, for example when the locking
    // read failed; the connection's last error is given then.
    if (!removed && why) *why = failure.isEmpty() ? c->lastError() : failure;
    return removed;
}

bool isSettled(qint64 book, qint64 uid)
{
    Connection* c = company();
    if (!c) return false;
    // The row with the lowest euid speaks for the whole voucher. A voucher without olgr rows
    // counts as not settled.
    return c->scalar(QStringLiteral("SELECT billsett FROM olgr WHERE uid=%1 AND id_mbook=%2 ORDER BY euid LIMIT 1").arg(tin(uid), tin(book)))
               .toInt() == 1;
}

int toggleSettled(qint64 book, qint64 uid)
{
    Connection* c = company();
    if (!c) return -1;
    // The new state is the opposite of the first row's and is written to all of the voucher's
    // rows, so rows that differed agree afterwards. The caller gets the new state, 0 or 1, or -1
    // on failure.
    const int to = isSettled(book, uid) ? 0 : 1;
    if (c->exec(QStringLiteral("UPDATE olgr SET billsett=%1 WHERE uid=%2 AND id_mbook=%3").arg(QString::number(to), tin(uid), tin(book))) < 0)
        return -1;
    return to;
}

bool setClearDate(qint64 uid, const QDate& date)
{
    Connection* c = company();
    // An invalid date means "not cleared" and is stored as 1 January 1990. The opening in clearing
    // order and clearedOn both rely on that year, so the three must change together.
    const QString day = getDateServerFormat(date.isValid() ? date : QDate(1990, 1, 1));
    return c && c->exec(QStringLiteral("UPDATE tcbl SET clrdate=%1 WHERE uid=%2").arg(sqlq(day), tin(uid))) >= 0;
}

bool clearedOn(const QDate& clrdate) { return clrdate.isValid() && clrdate.year() != 1990; }

bool saveDiscount(qint64 uid, const Decimal& disc, const Decimal& discvn, const QString& discnar, QString* why)
{
    // Cleared first, so the caller can tell two failures apart: text here means the row is gone,
    // and an empty text with false means the statement itself failed or there was no connection.
    if (why) why->clear();
    Connection* c = company();
    // One arg call fills the four places together, so a narration containing "%4" is stored as
    // typed and not replaced by the uid.
    if (!c || c->exec(QStringLiteral("UPDATE tcbl SET discnar=%1, discvn=%2, disc=%3 WHERE uid=%4")
                          .arg(sqlq(discnar), discvn.rounded(2).toString(2), disc.rounded(2).toString(2), tin(uid))) < 0)
        return false;
    // The update counts the rows it matched: none means the row is gone.
    if (c->affectedRows() < 1) {
        if (why) *why = QString::fromLatin1(kDiscountRowGone);
        return false;
    }
    return true;
}

bool readDiscountRows(qint64 book, bool bank, const QDate& from, const QDate& to, const QString& cursor)
{
    Connection* c = company();
    if (!c) return false;
    // The same branch rule as in the list: a bank book shows all branches, a cash book the working
    // one.
    const QString branchTest = bank ? QString() : QStringLiteral(" AND t.id_mbrnch=%1").arg(tin(branch()));
    // Receipts come before payments within a day, as in the list. The day is shown as dd/mm/yyyy,
    // but the sort uses the stored t.date, since the shown text would sort by day of the month
    // first. uid is read along as the key saveDiscount needs.
    return c->query(QStringLiteral("SELECT CONCAT(SUBSTR(t.date,7,2),'/',SUBSTR(t.date,5,2),'/',SUBSTR(t.date,1,4)) AS sdate, t.vn, CONCAT(TRIM(m.name),'-',TRIM(m.add1)) AS party, "
                                   "IF(t.amt>0,t.amt,0) AS rec, IF(t.amt<0,-t.amt,0) AS pay, t.disc, t.discvn, t.discnar, t.uid, t.date "
                                   "FROM tcbl t JOIN mas m ON m.id=t.id_mas WHERE t.id_mbook=%1 AND t.date BETWEEN %2 AND %3%4 "
                                   "ORDER BY t.date, t.amt<=0, t.uid")
                        .arg(tin(book), sqlq(date8(from)), sqlq(date8(to)), branchTest),
                    cursor) >= 0;
}
