#include "bookreport.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "postrows.h"
#include "sqltext.h"
#include <QStringList>

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

QDate openingDay(const BookReportRequest& r) { return r.yearStart.addDays(-1); }

// The rows (or groups) of the book up to To that the report lists, as uid, date, dvn and amt
// with the summed columns; a group takes its other fields from its smallest uid. `from` bounds
// the book rows from below (the number groups gather every date and are bounded afterwards).
QString groups(const CashBook& book, const BookReportRequest& r, bool bounded)
{
    QString where = QStringLiteral("id_mbook=%1%2 AND date<=%3").arg(tin(book.id), branchCondition(r.branches), sqlq(date8(r.to)));
    if (bounded) where += QStringLiteral(" AND date>=%1").arg(sqlq(date8(r.from)));
    const QString key = r.grouping == BookGrouping::Number ? QStringLiteral("vn") : QStringLiteral("date, vn");
    return QStringLiteral("SELECT MIN(uid) AS uid, SUM(amt) AS amt, SUM(disc) AS disc, SUM(commi) AS commi FROM tcbl WHERE %1 GROUP BY %2")
        .arg(where, key);
}

// The period's rows, narrow (uid, date, cd, dvn, amt) or with every column the report prints.
QString periodRows(const CashBook& book, const BookReportRequest& r, bool narrow, const std::optional<Decimal>& openingRow)
{
    const QString from = sqlq(date8(r.from)), to = sqlq(date8(r.to));
    QString sql;
    if (r.grouping == BookGrouping::None) {
        const QString cols = narrow ? QStringLiteral("t.uid, t.date, IF(t.amt>0,'C','D') AS cd, t.dvn, t.amt")
                                    : QStringLiteral("t.uid, t.date, IF(t.amt>0,'C','D') AS cd, t.dvn, t.vn, t.amt, t.disc, t.commi, t.chqref, "
                                                     "t.desa, t.desb, t.des3, t.des4, IFNULL(m.name,'') AS name, IFNULL(m.add1,'') AS add1, "
                                                     "IFNULL(m.add2,'') AS add2, IFNULL(m.city,'') AS city");
        sql = QStringLiteral("SELECT %1 FROM tcbl t%2 WHERE t.id_mbook=%3%4 AND t.date BETWEEN %5 AND %6")
                  .arg(cols, narrow ? QString() : QStringLiteral(" LEFT JOIN mas m ON m.id=t.id_mas"), tin(book.id),
                       branchCondition(r.branches, QStringLiteral("t.id_mbrnch")), from, to);
    } else {
        const bool byDate = r.grouping == BookGrouping::DateAndNumber;
        const QString cols = narrow ? QStringLiteral("g.uid, t.date, IF(g.amt>0,'C','D') AS cd, t.dvn, g.amt")
                                    : QStringLiteral("g.uid, t.date, IF(g.amt>0,'C','D') AS cd, t.dvn, t.vn, g.amt, g.disc, g.commi, t.chqref, "
                                                     "t.desa, t.desb, t.des3, t.des4, IFNULL(m.name,'') AS name, IFNULL(m.add1,'') AS add1, "
                                                     "IFNULL(m.add2,'') AS add2, IFNULL(m.city,'') AS city");
        sql = QStringLiteral("SELECT %1 FROM (%2) g JOIN tcbl t ON t.uid=g.uid%3%4")
                  .arg(cols, groups(book, r, byDate), narrow ? QString() : QStringLiteral(" LEFT JOIN mas m ON m.id=t.id_mas"),
                       byDate ? QString() : QStringLiteral(" WHERE t.date>=%1").arg(from));
    }
    if (openingRow) {
        const QString day = sqlq(date8(openingDay(r)));
        const QString amt = openingRow->toString(2);
        const QString cd = openingRow->isNegative() || openingRow->isZero() ? QStringLiteral("'D'") : QStringLiteral("'C'");
        sql += narrow ? QStringLiteral(" UNION ALL SELECT 0, %1, %2, 0, %3").arg(day, cd, amt)
                      : QStringLiteral(" UNION ALL SELECT 0, %1, %2, 0, 0, %3, 0, 0, '', '', '', '', '', '', '', '', ''").arg(day, cd, amt);
    }
    return sql;
}

const char* kOrder = "%1.date, %1.cd, %1.dvn, %1.uid";
QString order(const char* alias) { return QString::fromLatin1(kOrder).arg(QLatin1String(alias)); }

bool openingRowFalls(const BookReportRequest& r)
{
    const QDate d0 = openingDay(r);
    return r.branches.rule == BookBranches::Rule::All && d0 >= r.from && d0 <= r.to;
}

} // namespace

QString bookReportOpeningSql(const CashBook& book, const BookReportRequest& r)
{
    if (r.grouping != BookGrouping::Number) return cashBookOpeningSql(book, r.from, false, r.branches, false);
    return QStringLiteral("SELECT (SELECT COALESCE(SUM(g.amt),0) FROM (%1) g JOIN tcbl t ON t.uid=g.uid WHERE t.date<%2) - (%3)")
        .arg(groups(book, r, false), sqlq(date8(r.from)), bookAccountOpeningSql(book, r.branches));
}

QString bookReportSql(const CashBook& book, const BookReportRequest& r, const Decimal& opening, const std::optional<Decimal>& openingRow)
{
    // The balance is summed over a narrow copy of the rows and joined back to the full rows, so
    // the server sorts a few columns for it instead of every column twice.
    return QStringLiteral("SELECT x.*, w.bal FROM (%1) x JOIN (SELECT y.uid, %2+SUM(y.amt) OVER (ORDER BY %3 ROWS UNBOUNDED PRECEDING) AS bal "
                          "FROM (%4) y) w ON w.uid=x.uid ORDER BY %5")
        .arg(periodRows(book, r, false, openingRow), opening.toString(2), order("y"), periodRows(book, r, true, openingRow), order("x"));
}

bool readBookReport(const BookReportRequest& r, BookReport& out, QString* why)
{
    out = BookReport();
    Connection* c = company();
    auto refused = [&] {
        if (why) *why = c ? c->lastError() : QStringLiteral("No connection to the server");
        return false;
    };
    if (!c || !readCashBook(r.book, out.book)) return refused();
    Decimal opening, account;
    const bool falls = openingRowFalls(r);
    // The book's opening belongs before the period unless it is a row of it, or every row of the
    // period lies before the year (To before its first day).
    const bool before = r.branches.rule != BookBranches::Rule::All || openingDay(r) < r.from;
    QString sql = bookReportOpeningSql(out.book, r);
    if (!before) sql = QStringLiteral("SELECT (%1) + (%2), (%2)").arg(sql, bookAccountOpeningSql(out.book, r.branches));
    else sql = QStringLiteral("SELECT (%1), 0").arg(sql);
    if (c->forEachRow(sql, [&](const RawRow& row) {
            opening = row.decimal(0);
            account = row.decimal(1);
        }) < 0)
        return refused();
    out.opening = opening;
    std::optional<Decimal> openingRow;
    if (falls) openingRow = -account;
    const int got = c->forEachRow(bookReportSql(out.book, r, opening, openingRow), [&](const RawRow& row) {
        BookReportRow b;
        b.uid = row.integer(0);
        b.date = QDate::fromString(QString::fromLatin1(row.bytes(1)).trimmed(), QStringLiteral("yyyyMMdd"));
        b.dvn = row.integer(3);
        b.vn = row.integer(4);
        b.amt = row.decimal(5);
        b.disc = row.decimal(6);
        b.commi = row.decimal(7);
        b.chqref = QString::fromUtf8(row.bytes(8));
        for (int k = 0; k < 4; ++k) b.des[k] = QString::fromUtf8(row.bytes(9 + k));
        b.name = QString::fromUtf8(row.bytes(13));
        b.add1 = QString::fromUtf8(row.bytes(14));
        b.add2 = QString::fromUtf8(row.bytes(15));
        b.city = QString::fromUtf8(row.bytes(16));
        b.bal = row.decimal(17);
        out.rows.append(b);
    });
    if (got < 0) {
        out.rows.clear();
        return refused();
    }
    return true;
}
