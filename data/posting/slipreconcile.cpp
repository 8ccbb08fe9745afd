/*
 * Sets the rows of one book in tcbl beside its rows in tbslip, day by day, with a running balance
 * for each side. One grouped query per table gives the sums by date, two hashes keyed by date text
 * hold them, and a walk over the calendar joins them. Each side starts from its own opening, so a
 * gap between the balances can come from before the range.
 */
#include "slipreconcile.h"
#include "bankslip.h"
#include "cashbook.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "postrows.h"
#include "sqltext.h"
#include <QHash>

namespace {

struct DaySums {
    Decimal rec, pay, net;
};

} // namespace

namespace {

// The account's opening of the working branch; the book's rows of every branch.
QString bookOpeningSql(const CashBook& b, const QDate& from) { return cashBookOpeningSql(b, from, false, BookBranches::all(), false, BookBranches{}); }

} // namespace

QString slipReconBookOpeningSql(qint64 book, const QDate& from)
{
    CashBook b;
    readCashBook(book, b);
    return bookOpeningSql(b, from);
}

QString slipReconSlipOpeningSql(qint64 book, const QDate& from)
{
    bslip::SlipBook b;
    b.id = book;
    return bslip::slipOpeningSql(b, from);
}

QString slipReconDaysSql(const char* table, qint64 book, const QDate& from, const QDate& to)
{
    // Payments come out as positive figures: amounts 500 and -200 on one date give 500, 200 and
    // net 300. The inner join leaves out rows whose account is not in mas.
    return QStringLiteral("SELECT t.date, SUM(IF(t.amt>0,t.amt,0)), SUM(IF(t.amt<0,-t.amt,0)), SUM(t.amt) FROM %1 t JOIN mas m ON m.id=t.id_mas "
                          "WHERE t.id_mbook=%2 AND t.date BETWEEN %3 AND %4 GROUP BY t.date")
        .arg(QLatin1String(table), tin(book), sqlq(date8(from)), sqlq(date8(to)));
}

bool readSlipRecon(qint64 book, const QDate& from, const QDate& to, SlipRecon& out, QString* why)
{
    out = SlipRecon();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        *why = QStringLiteral("no company connection");
        return false;
    }
    QHash<QString, DaySums> sums[2];
    auto read = [&](const char* table, QHash<QString, DaySums>& into) {
        return c->forEachRow(slipReconDaysSql(table, book, from, to), [&](const RawRow& r) {
            // The key must be the same text that date8 gives, as the day walk looks it up that
            // way.
            into.insert(QString::fromUtf8(r.bytes(0)).trimmed(), {r.decimal(1), r.decimal(2), r.decimal(3)});
        }) >= 0;
    };
    // The book is read once: its name and the account its opening starts from (a book that is
    // not there has neither, and no rows).
    CashBook b;
    readCashBook(book, b);
    const bool ok = read("tcbl", sums[0]) && read("tbslip", sums[1]);
    if (!ok) {
        *why = c->lastError();
        return false;
    }
    out.name = b.name;
    out.bookOpening = amountOf(c->scalar(bookOpeningSql(b, from)));
    out.slipOpening = amountOf(c->scalar(slipReconSlipOpeningSql(book, from)));
    Decimal bal[2] = {out.bookOpening, out.slipOpening};
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) {
        SlipReconDay day;
        day.day = d;
        bool listed = false;
        SlipReconSide* sides[2] = {&day.book, &day.slips};
        for (int k = 0; k < 2; ++k) {
            const auto it = sums[k].constFind(date8(d));
            if (it != sums[k].constEnd()) {
                // The net is added before the side is stored, so the balance is the day's closing
                // one: 1000 carried in and net 300 give 1300.
                bal[k] += it->net;
                *sides[k] = SlipReconSide{it->rec, it->pay, bal[k], true};
                // Only a side with rows can list the day; a carried balance alone does not.
                listed = listed || !it->rec.isZero() || !it->pay.isZero() || !bal[k].isZero();
            } else {
                sides[k]->bal = bal[k];
            }
        }
        if (listed) out.days.append(day);
    }
    return true;
}
