/*
 * Closes the accounts at a chosen date with ledger rows that empty the trading and profit and loss
 * accounts and carry the result to the capital accounts. The saved parameters, the stock lines and
 * the balances from `trialbld` go into `closingRows`, which works without the server.
 * `postYearClosing` sends its rows under one `yrent` header, whose uid is how a repost or
 * `deleteYearClosing` finds them again. Both lock the FYR book row first, inside one transaction,
 * so they wait for each other. Amounts are credits above 0.
 */
#include "yearclose.h"
#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "trialbal.h"
#include <QHash>
#include <cstdio>

namespace {

QString ycS(const char* s) { return QString::fromLatin1(s); }

// These two serve the message in `postYearClosing`; the queries spell the codes out in their own
// text, so a changed code has to be changed there too.
const QString kYcFyr = ycS("FYR");
const QString kYcFap = ycS("FAP");

// The ids of the two books (0 when missing), the first of each code by id.
bool readClosingBooks(Connection* c, qint64* fyr, qint64* fap, bool lock)
{
    *fyr = *fap = 0;
    // The lock falls on the FYR row alone and lasts until the transaction ends, so `lock` makes
    // sense only inside one.
    const QString sql = lock ? closingBookLockSql() : trialClosingBookSql();
    if (c->forEachRow(sql, [&](const RawRow& r) { *fyr = r.integer(0); }) < 0) return false;
    return c->forEachRow(ycS("SELECT id FROM mbook WHERE book='FAP' ORDER BY id LIMIT 1"),
                         [&](const RawRow& r) { *fap = r.integer(0); }) >= 0;
}

// Gives false so that a transaction body can record its reason and give up in one `return`.
bool ycFail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

} // namespace

QString closingBookLockSql() { return trialClosingBookSql() + ycS(" FOR UPDATE"); }

QString yearPostingLookupSql(const QString& d8)
{
    return ycS("SELECT uid FROM yrent WHERE date=%1 ORDER BY uid LIMIT 1").arg(sqlq(d8));
}

QString yearPostingInsertSql(const QString& d8, qint64 book)
{
    return ycS("INSERT INTO yrent (date, id_mbook) VALUES (%1, %2)").arg(sqlq(d8), idText(book));
}

// Takes the uid together with the book, as the joins of `trialCashBillsSql` do. There is no date
// in the condition, so the stock rows dated the day after go as well.
QString yearPostingDeleteRowsSql(qint64 uid, qint64 fyr, qint64 fap)
{
    return ycS("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=%2; DELETE FROM zlgr WHERE uid=%1 AND id_mbook=%3")
        .arg(idText(uid), idText(fyr), idText(fap));
}

// Sales 900 and purchases -600 give a gross of 300: each account is emptied against trading, then
// trading passes 300 to profit and loss. Rent of -100 brings the net to 200, which profit and loss
// hands to the capitals. Trading and profit and loss both end at 0. A loss runs through the same
// steps with the signs turned.
QVector<ClosingRow> closingRows(const QVector<ClosingBalance>& trading, const QVector<ClosingBalance>& pnl,
                                const QVector<ClosingStockLine>& stock, const YearParams& p)
{
    QVector<ClosingRow> out;
    auto pair = [&](qint64 a, const QString& aName, qint64 b, const QString& bName, const Decimal& amount, bool capital,
                    bool nextDay) {
        // `a` gives up the amount to `b`.
        out.append({a, -amount, bName, capital, nextDay});
        out.append({b, amount, aName, capital, nextDay});
    };
    Decimal gross;
    QHash<qint64, Decimal> tradingBalance;
    for (const ClosingBalance& t : trading) {
        if (t.balance.isZero()) continue;
        pair(t.account, t.name, p.trading, p.tradingName, t.balance, false, false);
        gross += t.balance;
        tradingBalance[t.account] += t.balance;
    }
    pair(p.trading, p.tradingName, p.pnl, p.pnlName, gross, false, false);
    // The loop above has emptied the closing stock account on the date itself. With a balance of
    // 500 the next day credits it 500 and debits the opening stock account 500, so the new year
    // starts with the stock as its opening. A closing account that had no trading balance gives
    // two rows of 0.
    for (const ClosingStockLine& l : stock) {
        const Decimal s = tradingBalance.value(l.closing);
        out.append({l.closing, s, l.openingName, false, true});
        out.append({l.opening, -s, l.closingName, false, true});
    }
    Decimal net = gross;
    for (const ClosingBalance& a : pnl) {
        if (a.balance.isZero()) continue;
        pair(a.account, a.name, p.pnl, p.pnlName, a.balance, false, false);
        net += a.balance;
    }
    Decimal rest = net;
    for (int i = 0; i < p.capitals.size(); ++i) {
        const CapitalRatio& cap = p.capitals[i];
        // The last capital takes what is left, so rounding never leaves a remainder on profit and
        // loss. A net of 10.00 at 33.33, 33.33 and 33.34 gives 3.33, 3.33 and 3.34, where rounding
        // each share alone would add up to 9.99.
        const Decimal share = i + 1 < p.capitals.size() ? (net * cap.ratio / Decimal(100)).rounded(2) : rest;
        rest -= share;
        pair(p.pnl, p.pnlName, cap.account, cap.name, share, true, false);
    }
    return out;
}

bool readYearParams(Connection* c, YearParams* out, QString* error)
{
    *out = YearParams();
    // Every row carries the same trading and profit and loss accounts; one that is gone counts
    // as not chosen.
    int rc = c->forEachRow(ycS("SELECT y.trdac, y.pnlac, IFNULL(t.name, ''), IFNULL(p.name, '') FROM yrpara y "
                             "LEFT JOIN mas t ON t.id=y.trdac LEFT JOIN mas p ON p.id=y.pnlac ORDER BY y.id LIMIT 1"),
                           [&](const RawRow& r) {
                               out->tradingName = r.text(2).trimmed();
                               out->pnlName = r.text(3).trimmed();
                               // The outer joins give an empty name when the account is missing,
                               // and the 0 set here is what `yearPostingRefusal` tests for.
                               out->trading = out->tradingName.isEmpty() ? 0 : r.integer(0);
                               out->pnl = out->pnlName.isEmpty() ? 0 : r.integer(1);
                           });
    // Capitals whose account is gone, or whose ratio is 0, drop out. The order by name also
    // decides which capital comes last and takes the remainder in `closingRows`.
    if (rc >= 0)
        rc = c->forEachRow(ycS("SELECT y.capid, m.name, y.capratio FROM yrpara y JOIN mas m ON m.id=y.capid "
                             "WHERE y.capratio<>0 ORDER BY m.name, y.id"),
                           [&](const RawRow& r) { out->capitals.append({r.integer(0), r.text(1).trimmed(), r.decimal(2)}); });
    if (rc < 0) return ycFail(error, c->lastError());
    return true;
}

// A line is left out unless both its opening and its closing account exist.
bool readClosingStockLines(Connection* c, QVector<ClosingStockLine>* out, QString* error)
{
    out->clear();
    const int rc = c->forEachRow(ycS("SELECT y.id_maso, y.id_masc, o.name, k.name FROM yrcstk y JOIN mas o ON o.id=y.id_maso "
                                   "JOIN mas k ON k.id=y.id_masc ORDER BY y.name, y.id"),
                                 [&](const RawRow& r) {
                                     out->append({r.integer(0), r.integer(1), r.text(2).trimmed(), r.text(3).trimmed()});
                                 });
    if (rc < 0) return ycFail(error, c->lastError());
    return true;
}

// An empty text means the posting may go ahead. Without an inventory account `trialbld` would drop
// the debit of the closing stock and keep the credits, so that is checked first. The books are
// read unlocked here, and `postYearClosing` reads them again under its lock.
QString yearPostingRefusal(Connection* c, const YearParams& params)
{
    // Each refusal says where the missing account or book is set.
    if (setting(ycS("cdinve")).toInt() == 0)
        return ycS("Please select account type 'Inventory ' of a account\n(Settings, A/c Posting Parameters: Inventory A/c)");
    if (params.trading == 0 || params.pnl == 0)
        return ycS("Trading A/c and Profit & Loss A/c not selected in Setup\n(Year End, Setup: SAVE ALL PARAMETERS)");
    if (params.capitals.isEmpty()) return ycS("Please add atleast one Capital A/c\n(Year End, Setup: SAVE ALL PARAMETERS)");
    qint64 fyr = 0, fap = 0;
    if (!c || !readClosingBooks(c, &fyr, &fap, false)) return c ? c->lastError() : ycS("No connection to the company database");
    if (fyr == 0) return ycS("Book not defined in Book Master: FYR\n(Book Master: a book of code FYR)");
    if (fap == 0) return ycS("Book not defined in Book Master: FAP\n(Book Master: a book of code FAP)");
    return {};
}

// Gives -1 when the read failed and 0 when the date has no posting, so callers must test for below
// 0 before taking 0 as none.
qint64 yearPostingOf(Connection* c, const QDate& d)
{
    qint64 uid = 0;
    if (c->forEachRow(yearPostingLookupSql(date8(d)), [&](const RawRow& r) { uid = r.integer(0); }) < 0) return -1;
    return uid;
}

bool postYearClosing(TrialWorkTables& tables, const QDate& d, const YearParams& params, qint64* uidOut, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return ycFail(error, ycS("No connection to the company database"));
    const QString refusal = yearPostingRefusal(c, params);
    if (!refusal.isEmpty()) return ycFail(error, refusal);
    QString why;
    qint64 uid = 0;
    const QString d8 = date8(d);
    const bool done = c->inTransaction([&] {
        // Postings of one company queue on the closing book; the date's header is looked up
        // under that lock, so two desktops never make two.
        qint64 fyr = 0, fap = 0;
        if (!readClosingBooks(c, &fyr, &fap, true)) return ycFail(&why, c->lastError());
        if (fyr == 0 || fap == 0) return ycFail(&why, ycS("Book not defined in Book Master: ") + (fyr == 0 ? kYcFyr : kYcFap));
        uid = yearPostingOf(c, d);
        if (uid < 0) return ycFail(&why, c->lastError());
        // A repost keeps the uid of the date's header; a new header is made only when there is
        // none.
        if (uid == 0 && (uid = c->insertGetId(yearPostingInsertSql(d8, fyr))) <= 0) return ycFail(&why, c->lastError());
        // The old rows go before the balances are read: a repost works on the same balances.
        if (c->exec(yearPostingDeleteRowsSql(uid, fyr, fap)) < 0) return ycFail(&why, c->lastError());
        // With no feed nothing is written to `yrcstk`. As the old rows are gone, `trialStockSql`
        // finds no posted stock for the date and the stored values count. The tables keep these
        // balances from before the closing, even after the new rows are sent.
        if (!trialbld(tables, d, nullptr, &why)) return false;
        QVector<ClosingStockLine> stock;
        if (!readClosingStockLines(c, &stock, &why)) return false;

        QHash<qint64, QString> types;
        ResultSet* msch = tables.msch();
        for (msch->first(); !msch->eof(); msch->skip()) types.insert(msch->integer(ycS("id")), msch->text(ycS("type")).trimmed());
        QVector<ClosingBalance> trading, pnl;
        ResultSet* mas = tables.mas();
        for (mas->first(); !mas->eof(); mas->skip()) {
            const QString type = types.value(mas->integer(ycS("id_msch")));
            // Type C goes to trading and D to profit and loss. Other accounts, and those whose
            // schedule is not in the table, are not closed.
            if (type != u"C" && type != u"D") continue;
            (type == u"C" ? trading : pnl).append({mas->integer(ycS("id")), mas->text(ycS("name")).trimmed(), mas->num(ycS("clbal"))});
        }

        PostingRows w;
        w.quiet();
        const QString next8 = date8(d.addDays(1));
        // Fields common to all the rows are set once here; the loop sets only book, date and
        // narration.
        w.set(ycS("uid1"), uid).set(ycS("uid_pstunq1"), uid).set(ycS("id_mbrnch1"), ctx().branchcode.toLongLong());
        w.set(ycS("bn1"), QString()).set(ycS("vn1"), qint64(0)).set(ycS("chqnar1"), QString()).set(ycS("desb1"), QString());
        w.set(ycS("des31"), QString()).set(ycS("des41"), QString()).set(ycS("disclgr1"), qint64(0)).set(ycS("entidx1"), qint64(0));
        for (const ClosingRow& r : closingRows(trading, pnl, stock, params)) {
            // Only the split among the capitals goes to FAP. The rest stays in FYR, whose rows of
            // the date `trialbld` takes out again for C and D accounts, so a later trial balance
            // at that date still shows their balances.
            const qint64 book = r.capital ? fap : fyr;
            w.set(ycS("id_mbook1"), book).set(ycS("id_pstbook1"), book);
            w.set(ycS("date1"), r.nextDay ? next8 : d8).set(ycS("desa1"), r.narration);
            w.ledger(r.account, r.amount);
        }
        if (!w.send()) return ycFail(&why, w.message());
        return true;
    });
    if (!done) {
        // No reason was recorded when the transaction itself failed, so the connection's own error
        // is used.
        if (why.isEmpty()) why = c->lastError();
        std::fprintf(stderr, "year posting: %s\n", qPrintable(why));
        return ycFail(error, why);
    }
    if (uidOut) *uidOut = uid;
    return true;
}

bool deleteYearClosing(Connection* c, qint64 uid, QString* error)
{
    QString why;
    const bool done = c && c->inTransaction([&] {
        qint64 fyr = 0, fap = 0;
        if (!readClosingBooks(c, &fyr, &fap, true)) return ycFail(&why, c->lastError());
        if (c->exec(ycS("DELETE FROM yrent WHERE uid=%1").arg(idText(uid))) < 0) return ycFail(&why, c->lastError());
        // Another desktop may have deleted the posting while this one waited for the lock; the
        // ledger rows are then not touched.
        if (c->affectedRows() != 1) return ycFail(&why, ycS("The year posting is no longer there"));
        if (c->exec(yearPostingDeleteRowsSql(uid, fyr, fap)) < 0) return ycFail(&why, c->lastError());
        return true;
    });
    if (!done) {
        if (why.isEmpty()) why = c ? c->lastError() : ycS("No connection to the company database");
        std::fprintf(stderr, "year posting delete: %s\n", qPrintable(why));
        return ycFail(error, why);
    }
    return true;
}

bool saveYearParams(Connection* c, qint64 trading, qint64 pnl, const QVector<CapitalRatio>& capitals, QString* error)
{
    QString why;
    const bool done = c && c->inTransaction([&] {
        const QString tb = date8(getTbDate());
        QStringList rows;
        // Each capital's row repeats the trading and profit and loss accounts, which
        // `readYearParams` takes from the first row.
        for (const CapitalRatio& cap : capitals)
            rows << ycS("(%1, %2, %3, %4, %5)").arg(idText(trading), idText(pnl), idText(cap.account), tn(cap.ratio.rounded(2), 9, 2), sqlq(tb));
        if (c->exec(ycS("DELETE FROM yrpara")) < 0) return ycFail(&why, c->lastError());
        // Without capitals the table stays empty, and the trading and profit and loss accounts are
        // then not stored either.
        if (rows.isEmpty()) return true;
        if (c->exec(ycS("INSERT INTO yrpara (trdac, pnlac, capid, capratio, tbdate) VALUES ") + rows.join(ycS(", "))) < 0 ||
            c->affectedRows() != rows.size())
            return ycFail(&why, c->lastError());
        return true;
    });
    if (!done) {
        if (why.isEmpty()) why = c ? c->lastError() : ycS("No connection to the company database");
        std::fprintf(stderr, "year parameters: %s\n", qPrintable(why));
        return ycFail(error, why);
    }
    return true;
}
