#include "trialbal.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include <QHash>
#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The account columns the creating screen copies from the master, and the build's own columns
// that start as the account's schedule and zero balances: the working tables' columns.
const char* const kMasCopied[] = {"id", "name", "city", "add1", "add2", "id_msch", "outvw", "id_magm", "id_magt", "id_mbook", "pan",
                                  "id_asch", "clbal", "opbal"};
const char* const kMschCopied[] = {"id", "altid", "type", "name", "altname", "schtype", "ord", "anex", "id_mmsch", "subtype", "clbal", "opbal"};

// A set a read's rows are copied into, column i of the read into the column named names[i].
struct CopyInto {
    ResultSet* set;
    const char* const* names;
    int count;
};

// The rows of each read of `sql` (several reads in one text, one round trip) copied into the set
// of its place in `into`, held in memory until local SQL needs them in its table (a build only
// steps through them and writes its figures there); only those columns are written, the others
// stay null.
bool copyRows(Connection* c, const QString& sql, const QVector<CopyInto>& into, QString* error)
{
    std::vector<QVector<int>> at(size_t(into.size()));
    std::vector<std::unique_ptr<ServerRows>> outs;
    for (int k = 0; k < into.size(); ++k) {
        for (int i = 0; i < into[k].count; ++i) at[size_t(k)] << into[k].set->columnIndex(QLatin1String(into[k].names[i]));
        outs.push_back(std::make_unique<ServerRows>(into[k].set));
    }
    const int r = c->forEachRow(sql, [&](const RawRow& row) {
        if (row.result >= outs.size()) return;
        ServerRows& out = *outs[row.result];
        const QVector<int>& cols = at[row.result];
        for (unsigned i = 0; i < row.count && int(i) < cols.size(); ++i) {
            if (cols[int(i)] < 0) continue;
            if (row.isNull(i))
                out.null(cols[int(i)]);
            else
                out.text(cols[int(i)], row.values[i], int(row.lengths[i]));
        }
        out.step();
    });
    bool stored = true;
    for (auto& out : outs) stored = out->finish() && stored;
    if (r < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    if (!stored) {
        if (error) *error = local::lastError();
        return false;
    }
    return true;
}

struct Account {
    int recno = 0;
    qint64 schedule = 0;
    qint64 book = 0;
    QString name;
    Decimal balance;
    qint64 reported = 0;
    Decimal storedBalance;   // what the working table holds from the fill or an earlier build
    qint64 storedReported = 0;
};

struct Schedule {
    int recno = 0;
    QString type;
    qint64 alt = 0;
    Decimal total;
    Decimal storedTotal, storedOpening;
};

struct StockLine {
    qint64 id = 0, account = 0;
    QString name;
    Decimal stored, offered;
};

bool failRead(Connection* c, QString* error)
{
    const QString why = c ? c->lastError() : S("No connection to the company database");
    if (error) *error = why;
    msg::serverError(why);
    return false;
}

} // namespace

QString trialClosingBookSql() { return S("SELECT id FROM mbook WHERE book='FYR' ORDER BY id LIMIT 1"); }

QString trialStockSql(qint64 closingBook, const QString& d8)
{
    // The posted stock of a year-end closing for that very day overrides the stored value.
    // The account's index: by the order alone the server may walk the whole ledger.
    const QString posted = closingBook > 0 ? S("(SELECT ABS(z.amt) FROM zlgr z FORCE INDEX (zlgr_mas) WHERE z.id_mas=y.id_masc AND z.date=%1 "
                                                "AND z.id_mbook=%2 ORDER BY z.euid LIMIT 1)")
                                                 .arg(sqlq(d8), idText(closingBook))
                                           : S("NULL");
    return S("SELECT y.id, y.name, y.id_masc, y.clstock, %1 AS posted FROM yrcstk y ORDER BY y.name, y.id").arg(posted);
}

QString trialBookSumsSql(const QString& d8)
{
    return S("SELECT b.id_mas, SUM(t.amt) FROM tcbl t JOIN mbook b ON b.id=t.id_mbook WHERE t.date<=%1 GROUP BY b.id, b.id_mas")
        .arg(sqlq(d8));
}

QString trialLedgerSumsSql(qint64 closingBook, const QString& d8)
{
    // Per account: the ledger up to D, and the closing book's rows of D apart (left out for
    // trading and profit and loss accounts), in the account index's order.
    const QString closing = closingBook > 0 ? S("SUM(IF(z.id_mbook=%1 AND z.date=%2, z.amt, 0))").arg(idText(closingBook), sqlq(d8)) : S("0");
    return S("SELECT z.id_mas, SUM(z.amt), %1 FROM zlgr z FORCE INDEX (zlgr_mas) WHERE z.date<=%2 GROUP BY z.id_mas").arg(closing, sqlq(d8));
}

QString trialCashBillsSql(qint64 cashPurchase, const QString& d8)
{
    QString sql = S("SELECT z.id_mas, z.amt FROM tslsh h JOIN zlgr z ON z.uid=h.uid AND z.id_mbook=h.id_mbook AND z.id_mas=h.id_mas "
                    "WHERE h.cscr='2' AND h.date<=%1 AND z.date<=%1")
                      .arg(sqlq(d8));
    if (cashPurchase > 0)
        sql += S(" UNION ALL SELECT z.id_mas, z.amt FROM tpurh h JOIN zlgr z ON z.uid=h.uid AND z.id_mbook=h.id_mbook AND z.id_mas=%2 "
                 "WHERE h.cscr='2' AND h.date<=%1 AND z.date<=%1")
                   .arg(sqlq(d8), idText(cashPurchase));
    return S("SELECT c.id_mas, SUM(c.amt) FROM (%1) c GROUP BY c.id_mas").arg(sql);
}

QString trialStockUpdateSql(qint64 id, const Decimal& value)
{
    return S("UPDATE yrcstk SET clstock=%1 WHERE id=%2").arg(tn(value, 12, 2), idText(id));
}

TrialWorkTables::TrialWorkTables()
{
    static std::atomic<int> serial{0};
    const QString n = QString::number(++serial);
    m_mas = S("tblMas_") + n;
    m_msch = S("tblMsch_") + n;
    m_stock = S("tmpTblStc_") + n;
}

TrialWorkTables::~TrialWorkTables()
{
    unUSE(m_mas);
    unUSE(m_msch);
    unUSE(m_stock);
}

ResultSet* TrialWorkTables::mas() const { return rs(m_mas); }
ResultSet* TrialWorkTables::msch() const { return rs(m_msch); }

bool TrialWorkTables::fill(Connection* c, QString* error)
{
    // Only the copied columns: a row of every column of the master would be read and written
    // whole at each step of the build.
    const auto names = [](const char* const* list, size_t n) {
        QStringList out;
        for (size_t i = 0; i < n; ++i) out << QLatin1String(list[i]);
        return out;
    };
    if (!creatCursor(m_mas, S("mas"), names(kMasCopied, std::size(kMasCopied)))
        || !creatCursor(m_msch, S("msch"), names(kMschCopied, std::size(kMschCopied)))) {
        if (error) *error = S("The working tables could not be made");
        return false;
    }
    if (!c) {
        if (error) *error = S("No connection to the company database");
        return false;
    }
    // The reporting schedule starts as the account's own, balances as zero.
    const bool ok = copyRows(c,
                             S("SELECT m.id, m.name, m.city, m.add1, m.add2, m.id_msch, m.outvw, m.id_magm, m.id_magt, m.id_mbook, m.pan, "
                               "m.id_msch, 0, 0 FROM mas m JOIN msch s ON s.id=m.id_msch ORDER BY m.id; "
                               "SELECT id, altid, type, name, altname, schtype, ord, anex, id_mmsch, subtype, 0, 0 FROM msch ORDER BY id"),
                             {{mas(), kMasCopied, int(std::size(kMasCopied))}, {msch(), kMschCopied, int(std::size(kMschCopied))}}, error);
    if (ok) {
        mas()->first();
        msch()->first();
        return true;
    }
    mas()->zap();
    msch()->zap();
    return false;
}

namespace {

// The stock list's write-back: a level a line, each UPDATE's count checked; a failed line is
// shown and left as stored, the others are written. Lines not written count as offered.
void writeBack(Connection* c, QVector<StockLine>& lines, QVector<Decimal>& values)
{
    bool written = c->inTransaction([&] {
        for (int i = 0; i < lines.size(); ++i) {
            if (values[i] == lines[i].stored) continue;
            const QString sql = trialStockUpdateSql(lines[i].id, values[i]);
            // The column keeps twelve characters: a value that needs more is refused whole.
            const bool fits = tn(values[i], 12, 2).size() <= 12;
            const bool done = fits && c->inTransaction([&] { return c->exec(sql) >= 0 && c->affectedRows() == 1; });
            if (!done) {
                msg::error(S("Error Updating Stock, ") + sql);
                values[i] = lines[i].offered;
            }
        }
        return true;
    });
    if (!written) {
        msg::serverError(c->lastError());
        for (int i = 0; i < lines.size(); ++i) values[i] = lines[i].offered;
    }
}

} // namespace

bool trialbld(TrialWorkTables& tables, const QDate& asOn, const StockFeed* feed, QString* error)
{
    ResultSet* mas = tables.mas();
    ResultSet* msch = tables.msch();
    if (!mas || !msch) {
        if (error) *error = S("The working tables are not open");
        return false;
    }
    // 1. What the tables hold now (the fill's zeros or an earlier build's figures): each row is
    // written once at the end, and only when it changes.
    QHash<qint64, Account> accounts;
    QVector<qint64> order;    // account ids in the table's order (ids ascending)
    {
        // The name only finds the cash account of trading mode.
        const QVector<int> cols{mas->columnIndex(S("id")),
                                mas->columnIndex(S("id_msch")),
                                mas->columnIndex(S("id_mbook")),
                                ctx().cmpsoftmode == 2 ? mas->columnIndex(S("name")) : -1,
                                mas->columnIndex(S("clbal")),
                                mas->columnIndex(S("id_asch"))};
        int recno = 0;
        mas->forEachRow(cols, [&](const QVariantList& v) {
            Account a;
            a.recno = ++recno;
            a.schedule = v[1].toLongLong();
            a.book = v[2].toLongLong();
            a.name = v[3].toString();
            a.storedBalance = numOf(v[4]);
            a.storedReported = v[5].toLongLong();
            const qint64 id = v[0].toLongLong();
            accounts.insert(id, a);
            order << id;
        });
    }
    QHash<qint64, Schedule> schedules;
    {
        const QVector<int> cols{msch->columnIndex(S("id")), msch->columnIndex(S("type")), msch->columnIndex(S("altid")),
                                msch->columnIndex(S("clbal")), msch->columnIndex(S("opbal"))};
        int recno = 0;
        msch->forEachRow(cols, [&](const QVariantList& v) {
            Schedule s;
            s.recno = ++recno;
            s.type = v[1].toString().trimmed();
            s.alt = v[2].toLongLong();
            s.storedTotal = numOf(v[3]);
            s.storedOpening = numOf(v[4]);
            schedules.insert(v[0].toLongLong(), s);
        });
    }
    // A failed read leaves every balance zero and every account under its own schedule.
    const auto fail = [&](Connection* from) {
        local::exec(S("UPDATE %1 SET clbal=0, id_asch=id_msch").arg(mas->table()));
        local::exec(S("UPDATE %1 SET clbal=0, opbal=0").arg(msch->table()));
        mas->invalidate();
        msch->invalidate();
        return failRead(from, error);
    };
    auto add = [&](qint64 id, const Decimal& amt) {
        auto it = accounts.find(id);
        if (it != accounts.end()) it->balance += amt;
    };

    Connection* c = Connection::get(ctx().compcn);
    const QString d8 = dtos(asOn);
    // 3. The closing book.
    if (!c) return fail(c);
    qint64 closingBook = 0;
    if (c->forEachRow(trialClosingBookSql(), [&](const RawRow& r) { closingBook = r.integer(0); }) < 0) return fail(c);

    // 4. The stock list.
    QVector<StockLine> lines;
    if (c->forEachRow(trialStockSql(closingBook, d8), [&](const RawRow& r) {
            StockLine l;
            l.id = r.integer(0);
            l.name = r.text(1).trimmed();
            l.account = r.integer(2);
            l.stored = r.decimal(3);
            l.offered = r.isNull(4) ? l.stored : r.decimal(4);
            lines << l;
        }) < 0)
        return fail(c);
    QVector<Decimal> values;
    for (const StockLine& l : lines) values << l.offered;

    // 5. The feed and the write-back.
    if (feed && feed->show) {
        ResultSet* list = local::create(tables.stockName(), {{S("name"), Kind::Text, 30, 0},
                                                             {S("clstock"), Kind::Number, 15, 2},
                                                             {S("id_masc"), Kind::Integer, 12, 0},
                                                             {S("id"), Kind::Integer, 12, 0}});
        if (list) {
            for (const StockLine& l : lines)
                list->append({{S("name"), l.name}, {S("clstock"), QVariant::fromValue(l.offered)}, {S("id_masc"), l.account}, {S("id"), l.id}});
            list->first();
            feed->show(tables.stockName());
            if ((list = rs(tables.stockName()))) {
                QHash<qint64, Decimal> typed;
                for (list->first(); !list->eof(); list->skip()) typed.insert(list->integer(S("id")), list->num(S("clstock")).rounded(2));
                for (int i = 0; i < lines.size(); ++i) values[i] = typed.value(lines[i].id, lines[i].offered);
            }
            unUSE(tables.stockName());
        }
        bool changes = false;
        for (int i = 0; i < lines.size(); ++i) changes = changes || values[i] != lines[i].stored;
        if (changes && !getrights(ctx().usercd, feed->menuId, rightslv::kEdit)) {
            for (int i = 0; i < lines.size(); ++i) values[i] = lines[i].offered;
        } else if (changes) {
            writeBack(c, lines, values);
        }
    }

    // 6. Cash and bank books: a receipt makes the book's own account more of a debit; 8. the
    // openings and the ledger up to D. One round trip, each sum grouped on its own.
    if (c->forEachRow(trialBookSumsSql(d8) + S("; ") + groupOpeningsSql() + S("; ") + trialLedgerSumsSql(closingBook, d8),
                      [&](const RawRow& r) {
                          if (r.result == 0) return add(r.integer(0), -r.decimal(1));
                          if (r.result == 1) return add(r.integer(0), r.decimal(1));
                          auto it = accounts.find(r.integer(0));
                          if (it == accounts.end()) return;
                          it->balance += r.decimal(1);
                          const auto s = schedules.constFind(it->schedule);
                          if (s != schedules.cend() && (s->type == u"C" || s->type == u"D")) it->balance -= r.decimal(2);
                      }) < 0)
        return fail(c);

    // 7. Trading mode: the cash bills' ledger rows on their parties (and on the cash-purchase
    // account) move to the first book account named with "CASH"; posting balanced them there.
    if (ctx().cmpsoftmode == 2) {
        qint64 cash = 0;
        for (qint64 id : order) {
            const Account& a = accounts[id];
            if (a.book != 0 && a.name.contains(S("CASH"))) {
                cash = id;
                break;
            }
        }
        if (cash != 0 &&
            c->forEachRow(trialCashBillsSql(setting(S("cshpur")).toInt(), d8), [&](const RawRow& r) {
                const qint64 id = r.integer(0);
                if (!accounts.contains(id)) return;
                add(id, -r.decimal(1));
                add(cash, r.decimal(1));
            }) < 0)
            return fail(c);
    }

    // 9. Closing stock: a credit on each line's account, the total a debit on the inventory account.
    Decimal stock;
    for (int i = 0; i < lines.size(); ++i) {
        stock += values[i];
        if (!values[i].isZero()) add(lines[i].account, values[i]);
    }
    add(setting(S("cdinve")).toInt(), -stock);

    // 10. Side change, once, for balance-sheet accounts on the unexpected side; 11. totals.
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        Account& a = *it;
        a.reported = a.schedule;
        if (a.balance.isZero()) continue;
        const Schedule own = schedules.value(a.schedule);
        if (own.alt != 0 && ((own.type == u"A" && a.balance.isNegative()) || (own.type == u"B" && a.balance > Decimal())))
            a.reported = own.alt;
        auto s = schedules.find(a.reported);
        if (s != schedules.end()) s->total += a.balance;
    }

    // 12. Into the working tables: only the changed rows, their two figures in one write a table.
    QVector<std::pair<int, QVariantList>> masRows, mschRows;
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
        if (it->balance != it->storedBalance || it->reported != it->storedReported)
            masRows.push_back({it->recno, {QVariant::fromValue(it->balance), it->reported}});
    for (auto it = schedules.cbegin(); it != schedules.cend(); ++it)
        if (it->total != it->storedTotal || !it->storedOpening.isZero())
            mschRows.push_back({it->recno, {QVariant::fromValue(it->total), 0}});
    mas->writeRows({mas->columnIndex(S("clbal")), mas->columnIndex(S("id_asch"))}, masRows);
    msch->writeRows({msch->columnIndex(S("clbal")), msch->columnIndex(S("opbal"))}, mschRows);
    mas->first();
    msch->first();
    return true;
}

QString groupLedgerSumsSql(qint64 closingBook, const QString& d8, qint64 group)
{
    const QString closing =
        closingBook > 0 ? S("IF(s.type IN ('C','D') AND z.id_mbook=%1 AND z.date=%2, 0, z.amt)").arg(idText(closingBook), sqlq(d8)) : S("z.amt");
    return S("SELECT z.id_mas, SUM(%1) FROM zlgr z JOIN mas m ON m.id=z.id_mas JOIN msch s ON s.id=m.id_msch "
             "WHERE m.id_magm=%2 AND z.date<=%3 GROUP BY z.id_mas")
        .arg(closing, idText(group), sqlq(d8));
}

QString groupOpeningsSql() { return S("SELECT id, SUM(opbal) FROM tmas GROUP BY id"); }

bool grpbalbld(TrialWorkTables& tables, const QDate& asOn, qint64 group, QString* error)
{
    ResultSet* mas = tables.mas();
    if (!mas) {
        if (error) *error = S("The working tables are not open");
        return false;
    }
    // What the table holds now (the fill's zeros or an earlier build's figures): each row is
    // written once at the end, and only when it changes.
    QHash<qint64, Account> accounts;
    {
        const QVector<int> cols{mas->columnIndex(S("id")), mas->columnIndex(S("id_msch")), mas->columnIndex(S("clbal")),
                                mas->columnIndex(S("id_asch"))};
        int recno = 0;
        mas->forEachRow(cols, [&](const QVariantList& v) {
            Account a;
            a.recno = ++recno;
            a.schedule = v[1].toLongLong();
            a.storedBalance = numOf(v[2]);
            a.storedReported = v[3].toLongLong();
            accounts.insert(v[0].toLongLong(), a);
        });
    }
    // Every account back under its own schedule with its balance (zero when a read failed), as
    // one local transaction.
    const auto write = [&](bool read) {
        const QStringList cols{S("clbal"), S("id_asch")};
        bool written = local::exec(S("SAVEPOINT zav_grouprows")) >= 0;
        for (auto it = accounts.cbegin(); written && it != accounts.cend(); ++it) {
            const Decimal balance = read ? it->balance : Decimal();
            if (balance == it->storedBalance && it->schedule == it->storedReported) continue;
            mas->go(it->recno);
            written = mas->setValues(cols, {QVariant::fromValue(balance), it->schedule});
        }
        written = local::exec(S("RELEASE zav_grouprows")) >= 0 && written;
        mas->first();
        if (!written && error) *error = local::lastError();
        return written;
    };
    Connection* c = Connection::get(ctx().compcn);
    const auto fail = [&] {
        write(false);
        return failRead(c, error);
    };
    const auto add = [&](const RawRow& r, bool turned) {
        auto it = accounts.find(r.integer(0));
        if (it != accounts.end()) it->balance += turned ? -r.decimal(1) : r.decimal(1);
    };
    if (!c) return fail();
    const QString d8 = dtos(asOn);
    qint64 closingBook = 0;
    if (c->forEachRow(trialClosingBookSql(), [&](const RawRow& r) { closingBook = r.integer(0); }) < 0) return fail();
    // A receipt makes the book's own account more of a debit.
    if (c->forEachRow(trialBookSumsSql(d8), [&](const RawRow& r) { add(r, true); }) < 0) return fail();
    if (c->forEachRow(groupLedgerSumsSql(closingBook, d8, group), [&](const RawRow& r) { add(r, false); }) < 0) return fail();
    if (c->forEachRow(groupOpeningsSql(), [&](const RawRow& r) { add(r, false); }) < 0) return fail();
    return write(true);
}
