/*
 * Computes the yearly depreciation of fixed assets and keeps its ledger voucher and rates in the
 * company database. The read functions replace whatever their output held with the books, assets
 * and grouped ledger sums, which chart() then combines without touching the database. post() and
 * removeYear() both lock the book's row before they run the same delete, so the two cannot
 * interleave on one book. Debits are negative and credits positive throughout.
 */
#include "depreciation.h"
#include "connection.h"
#include "context.h"
#include "postrows.h"
#include "sqltext.h"
#include <QHash>

namespace depreciation {

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
QString id(qint64 v) { return QString::number(v); }

Connection* company() { return Connection::get(ctx().compcn); }

// The result is false in every case, so a reader can end in `>= 0 || fail(c, error)` and a null
// connection still yields a reason. `error` may be null.
bool fail(Connection* c, QString* error)
{
    if (error) *error = c ? c->lastError() : S("No connection to the company's database");
    return false;
}

// A lock on the depreciation book's row: two desktops replacing the year's rows queue here.
bool lockBook(Connection* c, qint64 book)
{
    // The row lock lasts only as long as the transaction, so this must be called inside
    // inTransaction(). False means either a refused read or a missing row; the callers tell them
    // apart by whether lastError() is empty.
    int found = 0;
    if (c->forEachRow(S("SELECT id FROM mbook WHERE id=%1 FOR UPDATE").arg(id(book)), [&](const RawRow&) { ++found; }) < 0) return false;
    return found == 1;
}

// BETWEEN includes both end dates. Every row of the book in that range goes, whatever its voucher
// number.
QString deleteSql(qint64 book, const QDate& from, const QDate& to)
{
    return S("DELETE FROM zlgr WHERE id_mbook=%1 AND date BETWEEN %2 AND %3").arg(id(book), sqlq(date8(from)), sqlq(date8(to)));
}

} // namespace

Chart chart(const QVector<Asset>& assets, const QVector<LedgerSums>& sums, const Books& books)
{
    struct Moves {
        Decimal before;
        Decimal debits[3], disposals[3];
    };
    QHash<qint64, Moves> moves;
    for (const LedgerSums& s : sums) {
        Moves& m = moves[s.account];
        // Tested before the depreciation book is skipped below, so that book's postings of earlier
        // years still count in the opening value.
        if (s.part == 0) {
            m.before += s.debits + s.credits;
            continue;
        }
        // The book's own postings of the year would otherwise count against a second run.
        if (books.dep != 0 && s.book == books.dep) continue;
        const int p = s.part == 1 ? 1 : 2;
        m.debits[p] += s.debits;
        // A credit of the year lowers the additions only if its narration or its book marks it as
        // a disposal; other credits do not enter the chart.
        if (s.saleText || books.disposals.contains(s.book)) m.disposals[p] += s.credits;
    }
    Chart c;
    c.lines.reserve(assets.size());
    const Decimal hundred(100);
    for (const Asset& a : assets) {
        // An asset without ledger lines gets zero sums here and is depreciated on its master
        // opening alone.
        const Moves m = moves.value(a.id);
        Line l;
        l.id = a.id;
        l.name = a.name;
        l.deprt = a.deprt;
        l.deprt1 = a.deprt1;
        l.opening = a.opbal + m.before;
        // The debit sum is negative, hence abs(). The result falls below zero when disposals
        // exceed the additions of that half.
        l.a1 = m.debits[1].abs() - m.disposals[1];
        l.a2 = m.debits[2].abs() - m.disposals[2];
        l.b1 = l.opening.abs() + l.a1;
        l.f = l.b1 * a.deprt / hundred;
        l.h = l.a2 * a.deprt1 / hundred;
        // Rounded once, on the sum of both parts. With opening -10000, A1 1500, A2 1000 and rates
        // 10 and 5: B1 is 11500, F 1150, H 50, D 1200 and N 11300.
        l.d = (l.f + l.h).abs().rounded(0);
        l.n = l.b1 + l.a2 - l.d;
        c.openings += l.opening;
        c.a1 += l.a1;
        c.a2 += l.a2;
        c.before += l.b1 + l.a2;
        c.d += l.d;
        c.n += l.n;
        c.lines << l;
    }
    return c;
}

QString booksSql() { return S("SELECT id, book FROM mbook WHERE book IN ('DEP', 'SLI', 'POR', 'PCR') ORDER BY id"); }

QString assetsSql()
{
    return S("SELECT m.id, m.name, m.id_msch, m.deprt, m.deprt1, m.opbal FROM mas m JOIN msch s ON s.id=m.id_msch "
             "WHERE s.schtype=4 ORDER BY m.name, m.id");
}

// One asset and book can give up to six rows: three parts of the year times two narration kinds.
// The month is read from characters 5 and 6 of the date, so 30 September falls in part 1 and 1
// October in part 2. CONCAT_WS skips NULL narration lines instead of making the whole text NULL.
// readLedger() takes the columns by position, so their order must not change alone.
QString ledgerSql(const QString& begin8, const QString& end8)
{
    // The four narration lines joined, as one text to look for the words of a disposal in.
    const QString text = S("LOWER(CONCAT_WS(' ', z.desa, z.desb, z.des3, z.des4))");
    return S("SELECT z.id_mas, z.id_mbook, IF(z.date<%1, 0, IF(SUBSTRING(z.date, 5, 2) BETWEEN '04' AND '09', 1, 2)) AS part, "
             "IF(z.amt>0 AND (%3 LIKE '%return%' OR %3 LIKE '%sale%' OR %3 LIKE '%disc%'), 1, 0) AS saletext, "
             "SUM(IF(z.amt<0, z.amt, 0)), SUM(IF(z.amt>0, z.amt, 0)) "
             "FROM zlgr z JOIN mas m ON m.id=z.id_mas JOIN msch s ON s.id=m.id_msch "
             "WHERE s.schtype=4 AND z.date<=%2 GROUP BY z.id_mas, z.id_mbook, part, saletext")
        .arg(sqlq(begin8), sqlq(end8), text);
}

bool readBooks(Books* books, QString* error)
{
    Connection* c = company();
    *books = {};
    if (!c) return fail(c, error);
    return c->forEachRow(booksSql(), [&](const RawRow& r) {
        const QString code = r.text(1).trimmed().toUpper();
        if (code == u"DEP") {
            // The query sorts by id, so with several DEP books the one with the lowest id is used.
            if (books->dep == 0) books->dep = r.integer(0);
        } else {
            books->disposals.insert(r.integer(0));
        }
    }) >= 0 || fail(c, error);
}

bool readAssets(QVector<Asset>* assets, QString* error)
{
    Connection* c = company();
    assets->clear();
    if (!c) return fail(c, error);
    return c->forEachRow(assetsSql(), [&](const RawRow& r) {
        // The values follow the field order of Asset, not that of the query: the opening balance
        // is column 5 but comes before the two rates.
        assets->append({r.integer(0), r.text(1).trimmed(), r.integer(2), r.decimal(5), r.decimal(3), r.decimal(4)});
    }) >= 0 || fail(c, error);
}

bool readLedger(const QDate& begin, const QDate& end, QVector<LedgerSums>* sums, QString* error)
{
    Connection* c = company();
    sums->clear();
    if (!c) return fail(c, error);
    return c->forEachRow(ledgerSql(date8(begin), date8(end)), [&](const RawRow& r) {
        sums->append({r.integer(0), r.integer(1), int(r.integer(2)), r.integer(3) != 0, r.decimal(4), r.decimal(5)});
    }) >= 0 || fail(c, error);
}

bool writeRates(const QVector<Rate>& rates, QString* error)
{
    Connection* c = company();
    if (!c) return fail(c, error);
    QString why;
    const bool ok = c->inTransaction([&] {
        for (const Rate& r : rates) {
            const QString sql = S("UPDATE mas SET deprt=%1, deprt1=%2 WHERE id=%3").arg(r.deprt.toString(2), r.deprt1.toString(2), id(r.id));
            if (c->exec(sql) < 0) return false;
            // Any count other than one returns false, which also undoes the rates already written
            // in this call.
            if (c->affectedRows() != 1) {
                why = S("The account %1 is no longer in the master").arg(id(r.id));
                return false;
            }
        }
        return true;
    });
    if (!ok && error) *error = why.isEmpty() ? c->lastError() : why;
    return ok;
}

Result post(const Posting& p, QString* error)
{
    Connection* c = company();
    if (!c) {
        fail(c, error);
        return Result::Failed;
    }
    // Set when the posting rows have reported their own failure; the caller then gets
    // Result::Shown and `error` is left untouched.
    bool shown = false;
    QString why;
    const bool ok = c->inTransaction([&] {
        if (!lockBook(c, p.book)) {
            why = c->lastError().isEmpty() ? S("The depreciation book is no longer in the book master") : c->lastError();
            return false;
        }
        // The old rows go first, in the same transaction as the new ones, so a failed posting
        // brings them back.
        if (c->exec(deleteSql(p.book, p.from, p.to)) < 0) return false;
        PostingRows w;
        // These columns are set once for the whole voucher; only the narration in desa1 and desb1
        // is set again between the debit and the credits.
        w.set(S("uid1"), kVoucher).set(S("uid_pstunq1"), kVoucher).set(S("id_mbook1"), p.book).set(S("id_pstbook1"), p.book);
        w.set(S("id_mbrnch1"), ctx().branchcode.toLongLong()).set(S("date1"), date8(p.date)).set(S("vn1"), qint64(0));
        w.set(S("bn1"), QString()).set(S("des31"), QString()).set(S("des41"), QString()).set(S("chqnar1"), QString());
        w.set(S("disclgr1"), Decimal()).set(S("entidx1"), qint64(0));
        // The single debit is the negated sum of the credits, so the voucher balances: credits of
        // 1200 and 300 give a debit of -1500.
        Decimal total;
        for (const auto& cr : p.credits) total += cr.second;
        w.set(S("desa1"), S("Depreciation Charged on")).set(S("desb1"), S("Fixed Assets"));
        w.ledger(p.account, -total, AccountSource(S("cddepri")));
        w.set(S("desa1"), p.accountName).set(S("desb1"), QString());
        for (const auto& cr : p.credits)
            if (!cr.second.isZero()) w.ledger(cr.first, cr.second);
        if (!w.send()) {
            shown = true;
            return false;
        }
        return true;
    });
    if (ok) return Result::Done;
    if (shown) return Result::Shown;
    if (error) *error = why.isEmpty() ? c->lastError() : why;
    return Result::Failed;
}

bool removeYear(qint64 book, const QDate& from, const QDate& to, QString* error)
{
    Connection* c = company();
    if (!c) return fail(c, error);
    QString why;
    const bool ok = c->inTransaction([&] {
        if (!lockBook(c, book)) {
            why = c->lastError().isEmpty() ? S("The depreciation book is no longer in the book master") : c->lastError();
            return false;
        }
        // Deleting no rows counts as success; only a refused statement fails.
        return c->exec(deleteSql(book, from, to)) >= 0;
    });
    if (!ok && error) *error = why.isEmpty() ? c->lastError() : why;
    return ok;
}

} // namespace depreciation
