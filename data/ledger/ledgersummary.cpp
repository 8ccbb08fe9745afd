/*
 * Builds SQL over the ledger and account tables and folds the answers into opening, debit, credit
 * and closing figures: for a ledger by month or day, for one party across several firms, for a set
 * of accounts, and for the entries two ledgers share. Text-building functions make the statements
 * and the read functions run them, so a column's place in a SELECT must match the index its reader
 * uses. Amounts are signed, credits above 0, and debit sums stay negative in some statements until
 * a reader flips them. Readers collect into locals and move them to the caller's result only after
 * the last query has succeeded. The balances across firms join their parts by position in the firm
 * list and by a folded name key.
 */
#include "ledgersummary.h"
#include "connection.h"
#include "dates.h"
#include "firmlist.h"
#include "numbers.h"
#include "sqltext.h"
#include <QLocale>

namespace {

QString rowText(const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); }

// An empty list would leave empty brackets after FROM, which the server refuses, so `none`
// supplies a SELECT with the same column names as the parts.
QString unionOrNone(const QStringList& parts, const char* none)
{
    // UNION ALL keeps equal rows: two databases that each give an opening of 500 must add up to
    // 1000, where UNION would merge them into one.
    return parts.isEmpty() ? QString::fromLatin1(none) : parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

// ---- the ledger summary ----

QString summaryOpeningSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8)
{
    QStringList stored, rows;
    for (const LedgerSource& s : sources) {
        const QString ids = accountIdList(s.accounts);
        // A source without storedOpening still contributes its rows below, so the two lists can
        // differ in length and are summed apart.
        if (s.storedOpening)
            stored << QStringLiteral("SELECT COALESCE(SUM(opbal),0) AS v FROM %1 WHERE id IN (%2)").arg(sourceTable(s, QStringLiteral("mas")), ids);
        // Only rows up to To are read; of those, a row without a date counts as before From.
        rows << QStringLiteral("SELECT COALESCE(SUM(IF(date < %3 OR date IS NULL, amt, 0)),0) AS b, COUNT(*) AS n FROM %1 "
                               "WHERE id_mas IN (%2) AND (date <= %4 OR date IS NULL)")
                    .arg(sourceTable(s, QStringLiteral("zlgr")), ids, sqlq(from8), sqlq(to8));
    }
    // Both inner selects are sums without GROUP BY, so each gives exactly one row and their cross
    // join gives one row too: stored opening, sum before From, count of rows up to To.
    return QStringLiteral("SELECT o.v, x.b, x.n FROM (SELECT SUM(v) AS v FROM (%1) o1) o, (SELECT SUM(b) AS b, SUM(n) AS n FROM (%2) x1) x")
        .arg(unionOrNone(stored, "SELECT 0 AS v"), unionOrNone(rows, "SELECT 0 AS b, 0 AS n"));
}

// Grouping is by the front of the YYYYMMDD text: 20240415 falls under 202404 by month, or under
// 20240415 when daily. An amount of -500 adds 500 to dr and 300 adds 300 to cr, so both totals
// come out positive.
QString summaryGroupsSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, bool daily)
{
    QStringList parts;
    for (const LedgerSource& s : sources)
        parts << QStringLiteral("SELECT LEFT(date,%5) AS g, SUM(IF(amt < 0, -amt, 0)) AS dr, SUM(IF(amt > 0, amt, 0)) AS cr FROM %1 "
                                "WHERE id_mas IN (%2) AND date BETWEEN %3 AND %4 GROUP BY g")
                     .arg(sourceTable(s, QStringLiteral("zlgr")), accountIdList(s.accounts), sqlq(from8), sqlq(to8),
                          QString::number(daily ? 8 : 6));
    // Each database is grouped on its own first, so the same month can arrive once per source; the
    // outer GROUP BY merges these. Year-first keys of one length sort by time as plain text.
    return QStringLiteral("SELECT g, SUM(dr), SUM(cr) FROM (%1) s GROUP BY g ORDER BY g")
        .arg(unionOrNone(parts, "SELECT '' AS g, 0 AS dr, 0 AS cr FROM DUAL WHERE 0"));
}

bool readLedgerSummary(Connection* c, const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, bool daily,
                       LedgerSummary* out, QString* error)
{
    LedgerSummary s;
    // Tells a query that ran but gave no row from one that delivered the opening; both that case
    // and a refused query end in failure, and the groups are then not read.
    bool read = false;
    if (c->forEachRow(summaryOpeningSql(sources, from8, to8), [&](const RawRow& r) {
            s.opening = r.decimal(0) + r.decimal(1);
            // The count takes in rows before From and rows without a date, so anyRow can be true
            // while groups stays empty.
            s.anyRow = r.integer(2) > 0;
            read = true;
        }) < 0
        || !read
        || c->forEachRow(summaryGroupsSql(sources, from8, to8, daily),
                         [&](const RawRow& r) { s.groups.append({rowText(r, 0).trimmed(), r.decimal(1), r.decimal(2)}); }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    *out = std::move(s);
    return true;
}

QString summaryGroupText(const QString& key)
{
    // The key's length tells the two groupings apart: 202404 has six characters and becomes "Apr
    // 2024", while a day's key of eight goes through the date conversion below.
    if (key.size() == 6) {
        const int month = key.mid(4, 2).toInt();
        // The program's own month names: the server's locale plays no part.
        return QLocale::c().monthName(month, QLocale::ShortFormat) + u' ' + key.left(4);
    }
    return dtoc(c8tod(key));
}

QString ledgerClosingCaption(const QString& scheduleType)
{
    const QString type = scheduleType.trimmed().toUpper();
    const QString caption = type == u"C"   ? QStringLiteral("BALANCE Tr. TO TRADING A/c")
                            : type == u"D" ? QStringLiteral("BALANCE Tr. TO P&L A/c")
                                           : QStringLiteral("CLOSING BALANCE C/F");
    // Padding fills up to 30 characters, the leading space included, and would not cut a longer
    // text. The closing caption takes 20 characters and gets 10 spaces.
    return (u' ' + caption).leftJustified(30, u' ');
}

// ---- balances across firms ----

QString namedFirmsSql()
{
    // The inner join drops a mixrpt row whose compcode has no company. The order by id becomes the
    // firm order on which the balance lists are later indexed.
    return QStringLiteral("SELECT m.id, m.fcode, m.compdb, m.compcode, c.name FROM mixrpt m JOIN company c ON c.code = m.compcode ORDER BY m.id");
}

bool readNamedFirms(Connection* sys, QVector<NamedFirm>* out, QString* error)
{
    QVector<NamedFirm> firms;
    if (!sys || sys->forEachRow(namedFirmsSql(), [&](const RawRow& r) {
            firms.append({{r.integer(0), rowText(r, 1).trimmed(), rowText(r, 2).trimmed(), rowText(r, 3).trimmed()}, rowText(r, 4).trimmed()});
        }) < 0) {
        if (error) *error = sys ? sys->lastError() : QStringLiteral("No connection to the system database");
        return false;
    }
    *out = std::move(firms);
    return true;
}

// Both the rows read from the firms and the accounts looked up must pass through here with the
// same withCity, or they will not meet. The separator keeps name "AB" with city "C" apart from
// name "A" with city "BC". Without the city, accounts of one name share a key whatever their city.
QString balanceKey(const QString& name, const QString& city, bool withCity)
{
    return (name.trimmed() + u'\x1f' + (withCity ? city.trimmed() : QString())).toCaseFolded();
}

// Joins accounts of different firms by trimmed name, and city when asked, since the ids are each
// database's own. The opening part and the movement part fill the same seven columns: name, city,
// stored opening, sum before From, debits, credits and the sum of all movement up to To.
QString firmBalancesSql(const Firm& f, const BalanceQuery& q)
{
    const QString mas = FirmList::table(f, QStringLiteral("mas"));
    const QString from = sqlq(q.from8), to = sqlq(q.to8);
    // The key and its filter over an alias whose name and city columns are those of `a`.
    const auto key = [&](const char* a) {
        const QString n = QStringLiteral("TRIM(%1.name)").arg(QLatin1String(a));
        const QString c = QStringLiteral("TRIM(%1.city)").arg(QLatin1String(a));
        const QString cols = q.withCity ? QStringLiteral("%1 AS kn, %2 AS kc").arg(n, c) : n + QStringLiteral(" AS kn, '' AS kc");
        QString where;
        // `mas` in the subquery carries no database name, so the schedule's accounts come from the
        // connection's own database, and their names are then sought in the firm's table.
        if (q.schedule > 0)
            where = q.withCity ? QStringLiteral("(%1, %2) IN (SELECT TRIM(name), TRIM(city) FROM mas WHERE id_msch = %3)").arg(n, c, idText(q.schedule))
                               : QStringLiteral("%1 IN (SELECT TRIM(name) FROM mas WHERE id_msch = %2)").arg(n, idText(q.schedule));
        else
            where = q.withCity ? QStringLiteral("%1 = %2 AND %3 = %4").arg(n, sqlq(q.name.trimmed()), c, sqlq(q.city.trimmed()))
                               : QStringLiteral("%1 = %2").arg(n, sqlq(q.name.trimmed()));
        return std::make_pair(cols, where);
    };
    const auto [mCols, mWhere] = key("m");
    // Read from the account table alone, so an account without any movement still yields a row.
    // Accounts with the same trimmed name are summed together.
    const QString opening = QStringLiteral("SELECT %1, SUM(m.opbal) AS op, 0 AS bf, 0 AS dr, 0 AS cr, 0 AS tot FROM %2 m WHERE %3 GROUP BY kn, kc")
                                .arg(mCols, mas, mWhere);
    QString rows;
    if (q.book && q.schedule == 0) {
        // A book's own account: its book rows, a receipt a debit of the account.
        const auto [bCols, bWhere] = key("b");
        // The sign is turned to match the ledger's: a receipt of 100 within the period gives -100
        // in debits, a payment of -40 gives 40 in credits, and the last sum is -60.
        rows = QStringLiteral("SELECT %1, 0, SUM(IF(t.date < %2, -t.amt, 0)), SUM(IF(t.date >= %2 AND t.amt > 0, -t.amt, 0)), "
                              "SUM(IF(t.date >= %2 AND t.amt < 0, -t.amt, 0)), SUM(-t.amt) FROM %3 t JOIN %4 b ON b.id = t.id_mbook "
                              "WHERE t.date <= %5 AND %6 GROUP BY kn, kc")
                   .arg(bCols, from, FirmList::table(f, QStringLiteral("tcbl")), FirmList::table(f, QStringLiteral("mbook")), to, bWhere);
    } else {
        // Debits are left negative here, so that before From, debits and credits add up to the
        // last column. A row without a date fails the upper bound and enters none of the sums.
        rows = QStringLiteral("SELECT %1, 0, SUM(IF(z.date < %2, z.amt, 0)), SUM(IF(z.date >= %2 AND z.amt < 0, z.amt, 0)), "
                              "SUM(IF(z.date >= %2 AND z.amt > 0, z.amt, 0)), SUM(z.amt) FROM %3 z JOIN %4 m ON m.id = z.id_mas "
                              "WHERE z.date <= %5 AND %6 GROUP BY kn, kc")
                   .arg(mCols, from, FirmList::table(f, QStringLiteral("zlgr")), mas, to, mWhere);
    }
    // All texts go in with one arg() call, which replaces the places in a single pass; chained
    // calls would take a "%1" inside an account's name for a place to fill.
    return QStringLiteral("SELECT kn, kc, SUM(op), SUM(bf), SUM(dr), SUM(cr), SUM(tot) FROM (%1 UNION ALL %2) u GROUP BY kn, kc")
        .arg(opening, rows);
}

bool readFirmBalances(Connection* c, const QVector<Firm>& firms, const BalanceQuery& q, QVector<QHash<QString, FirmBalance>>* out,
                      QString* error)
{
    FirmList list;
    if (!list.check(c, firms, error)) return false;
    QVector<QHash<QString, FirmBalance>> all;
    const bool ok = list.forEachFirm(
        c, [&](const Firm& f) { return firmBalancesSql(f, q); },
        [&](const Firm&, const QVector<QStringList>& rows) {
            // Added before the rows are looked at, so a firm without a matching account keeps its
            // place as an empty hash. gatherPartyBalances relies on this: index i must be firm i
            // of the list.
            QHash<QString, FirmBalance>& byKey = all.emplace_back();
            for (const QStringList& r : rows) {
                if (r.size() < 7) continue;
                const auto d = [&](int i) { return Decimal::fromString(r[i]); };
                // The server groups by its own collation while the key folds case here, so two
                // rows can land on one key; hence the sums below add instead of assigning.
                FirmBalance& b = byKey[balanceKey(r[0], r[1], q.withCity)];
                b.opening += d(2) + d(3);
                b.debit += d(4);
                b.credit += d(5);
                // The last column already holds the movement before From, so it is added to the
                // stored opening alone. With 100 stored, 50 before, debits -30 and credits 20 it
                // is 40: opening 150, closing 140, the debit kept negative.
                b.closing += d(2) + d(6);
            }
        },
        error);
    if (!ok) return false;
    *out = std::move(all);
    return true;
}

namespace {

// The accounts of a figure query as a condition on `column`.
QString figureAccounts(const FigureQuery& q, const char* column)
{
    const QString col = QLatin1String(column);
    // A schedule wins over the account list, which is then ignored.
    if (q.schedule > 0) return QStringLiteral("%1 IN (SELECT id FROM mas WHERE id_msch = %2)").arg(col, idText(q.schedule));
    return QStringLiteral("%1 IN (%2)").arg(col, accountIdList(q.accounts));
}

} // namespace

// An account may have several tmas rows, and may appear in only one of the two halves; the outer
// sum by id covers both cases.
QString figureOpeningsSql(const FigureQuery& q)
{
    // A row without a date counts as before From, as in the ledger.
    return QStringLiteral("SELECT o.id, SUM(o.v) FROM (SELECT id, opbal AS v FROM tmas WHERE %1 "
                          "UNION ALL SELECT id_mas, SUM(amt) FROM zlgr WHERE %2 AND (date < %3 OR date IS NULL) GROUP BY id_mas) o "
                          "GROUP BY o.id")
        .arg(figureAccounts(q, "id"), figureAccounts(q, "id_mas"), sqlq(q.from8));
}

QString figurePeriodSql(const FigureQuery& q)
{
    return QStringLiteral("SELECT id_mas, SUM(IF(amt < 0, amt, 0)), SUM(IF(amt > 0, amt, 0)), MAX(date) FROM zlgr "
                          "WHERE %1 AND date >= %2 AND date <= %3 GROUP BY id_mas")
        .arg(figureAccounts(q, "id_mas"), sqlq(q.from8), sqlq(q.to8));
}

// Day sums of 100, -30 and 50 run as 100, 70 and 120, giving 120. The run starts from zero at From
// for each account, so the opening has to be added by the reader. The statement needs a server
// with window functions.
QString figureMaximaSql(const FigureQuery& q)
{
    // The balance counts at the end of each day only: the day's rows are summed first.
    return QStringLiteral("SELECT w.id_mas, MAX(w.run) FROM (SELECT d.id_mas, SUM(d.s) OVER (PARTITION BY d.id_mas ORDER BY d.date "
                          "ROWS UNBOUNDED PRECEDING) AS run FROM (SELECT id_mas, date, SUM(amt) AS s FROM zlgr "
                          "WHERE %1 AND date >= %2 AND date <= %3 GROUP BY id_mas, date) d) w GROUP BY w.id_mas")
        .arg(figureAccounts(q, "id_mas"), sqlq(q.from8), sqlq(q.to8));
}

bool readAccountFigures(Connection* c, const FigureQuery& q, QHash<qint64, AccountFigures>* out, QString* error)
{
    QHash<qint64, AccountFigures> all;
    QHash<qint64, Decimal> runs;
    const auto fail = [&] {
        if (error) *error = c ? c->lastError() : QStringLiteral("No connection to the company database");
        return false;
    };
    if (!c) return fail();
    // With neither a schedule nor accounts there is nothing to ask: the result is emptied and
    // counts as success.
    if (q.schedule <= 0 && q.accounts.isEmpty()) {
        *out = {};
        return true;
    }
    if (c->forEachRow(figureOpeningsSql(q), [&](const RawRow& r) { all[r.integer(0)].opening = r.decimal(1); }) < 0) return fail();
    // The index operator adds an entry for an account that has period rows but no opening row. An
    // account found by neither query stays out of the result.
    if (c->forEachRow(figurePeriodSql(q), [&](const RawRow& r) {
            AccountFigures& f = all[r.integer(0)];
            f.debit = -r.decimal(1);
            f.credit = r.decimal(2);
            if (q.lastDate) f.lastDate = rowText(r, 3).trimmed();
        }) < 0)
        return fail();
    if (q.maximum && c->forEachRow(figureMaximaSql(q), [&](const RawRow& r) { runs.insert(r.integer(0), r.decimal(1)); }) < 0) return fail();
    for (auto it = all.begin(); it != all.end(); ++it) {
        AccountFigures& f = *it;
        // Debit was made positive above, so it is subtracted: opening 100, credit 50 and debit 30
        // close at 120.
        f.closing = f.opening + f.credit - f.debit;
        if (!q.maximum) continue;
        // The opening itself is a candidate. From an opening of 100, a highest run of 40 gives
        // 140, while a highest run of -20 leaves 100.
        f.maximum = f.opening;
        const auto run = runs.constFind(it.key());
        if (run != runs.cend() && f.opening + *run > f.maximum) f.maximum = f.opening + *run;
    }
    *out = std::move(all);
    return true;
}

bool readScheduleAccounts(Connection* c, qint64 schedule, QVector<BalanceAccount>* out, QString* scheduleName, QString* error)
{
    QVector<BalanceAccount> accounts;
    QString name;
    // Wrapping the lookup in an outer SELECT returns one row even for an id that msch does not
    // hold, the name then being NULL.
    if (c->forEachRow(QStringLiteral("SELECT (SELECT name FROM msch WHERE id = %1)").arg(idText(schedule)),
                      [&](const RawRow& r) { name = rowText(r, 0).trimmed(); }) < 0
        || c->forEachRow(QStringLiteral("SELECT name, city FROM mas WHERE id_msch = %1 ORDER BY id").arg(idText(schedule)),
                         [&](const RawRow& r) { accounts.append({rowText(r, 0).trimmed(), rowText(r, 1).trimmed()}); }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    *out = std::move(accounts);
    if (scheduleName) *scheduleName = name;
    return true;
}

bool gatherPartyBalances(Connection* c, Connection* sys, const BalanceQuery& q, const QVector<BalanceAccount>& accounts, int firmWidth,
                         QVector<PartyBalance>* out, QString* error)
{
    QVector<NamedFirm> firms;
    if (!readNamedFirms(sys, &firms, error)) return false;
    QVector<Firm> list;
    // Copied in the same order, so that one index serves firms, list and balances alike.
    for (const NamedFirm& f : firms) list << f.firm;
    QVector<QHash<QString, FirmBalance>> balances;
    if (!readFirmBalances(c, list, q, &balances, error)) return false;
    QVector<PartyBalance> lines;
    for (const BalanceAccount& a : accounts) {
        // Built from the full name and city; the cuts to 50 characters and to firmWidth apply only
        // to the finished line.
        const QString key = balanceKey(a.name, a.city, q.withCity);
        for (int i = 0; i < firms.size(); ++i) {
            // A firm without this account yields a default balance, and any() decides whether a
            // line is made of it. Lines come out account by account, the firms in list order
            // within each.
            const FirmBalance b = balances[i].value(key);
            if (b.any()) lines.append({firms[i].name.left(firmWidth), a.name.left(50), a.city.left(50), b});
        }
    }
    *out = std::move(lines);
    return true;
}

// ---- entries between two ledgers ----

QString pairedEntriesSql(qint64 first, qint64 second, const QString& from8, const QString& to8)
{
    const QString a = idText(first);
    // The vouchers of the first ledger: its rows outside journal books, and every line of the
    // journal vouchers it has a line in (their ledger rows carry a line's id).
    const QString keys = QStringLiteral("SELECT DISTINCT z.id_mbook, z.uid FROM zlgr z JOIN mbook b ON b.id = z.id_mbook "
                                        "WHERE z.id_mas = %1 AND TRIM(b.book) <> 'J01' "
                                        "UNION ALL SELECT l.id_mbook, l.euid FROM tjll l "
                                        "WHERE (l.id_mbook, l.uid) IN (SELECT id_mbook, uid FROM tjll WHERE id_mas = %1)")
                             .arg(a);
    // Only the second ledger's rows are returned and only they are bound by the period; the first
    // ledger serves to pick the vouchers. Book and uid are compared as a pair, so the same uid in
    // another book does not match.
    return QStringLiteral("SELECT z.date, z.uid, z.id_mbook, z.amt, z.desa FROM zlgr z WHERE z.id_mas = %1 AND z.date BETWEEN %2 AND %3 "
                          "AND (z.id_mbook, z.uid) IN (%4) ORDER BY z.date, z.uid")
        .arg(idText(second), sqlq(from8), sqlq(to8), keys);
}

bool readPairedEntries(Connection* c, qint64 first, qint64 second, const QString& from8, const QString& to8, QVector<PairedEntry>* out,
                       QString* error)
{
    QVector<PairedEntry> rows;
    if (c->forEachRow(pairedEntriesSql(first, second, from8, to8), [&](const RawRow& r) {
            rows.append({rowText(r, 0).trimmed(), r.integer(1), r.integer(2), r.decimal(3), rowText(r, 4).trimmed()});
        }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    *out = std::move(rows);
    return true;
}
