// A busy year at 10,000 and at 100,000 vouchers (busyyear.h): the day book of the quiet day (the
// same documents at either size) and of a month, the trial balance build, the final accounts'
// rebuild, the busiest account's ledger of the year, the sales register of the year, the
// re-posting of a month's sales, a bank statement import of 500 rows and a felt invoice run of
// 50 parties, each timed in turns with the statements it sent replayed on the same connection
// and with statements written by hand for the same rows, on the same connection. A write's rows
// are put back untimed before each side, and its hand statements are checked to leave the rows
// the system leaves (check sums of the tables it writes) before the sides are timed.
// Printed: the three sides' medians and means, the system's ratio to the hand statements and to
// its replay (target 1.3 both), the busiest account's ledger at 100,000 beside 10,000 (target
// 12x for 10x its rows), and the day book's day at 100,000 beside its day at 10,000, both years
// timed in turns (its growth, shown without a target: the day book's is 1.3 of the hand
// statements at each size).
#include "banklayouts.h"
#include "bpt.h"
#include "busyyear.h"
#include "cashvoucher.h"
#include "feltinvoices.h"
#include "handover.h"
#include "jcbbuk.h"
#include "ledgerreader.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "registerpur.h"
#include "resultset.h"
#include "trialbal.h"
#include "xmlobj.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using zavbench::BusyYear;

BusyYear g_year;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

// The year of `n` vouchers as the company, made on first use; the other size's database goes.
bool useYear(int n)
{
    if (g_year.vouchers == n) return true;
    // The smaller year stays for the day book timed at both sizes in turns; the run's end drops it.
    if (ctx().compcn > 0) {
        Connection::close(ctx().compcn);
        ctx().compcn = -1;
    }
    g_year = {};
    QElapsedTimer t;
    t.start();
    if (!zavbench::makeBusyYear(n, g_year)) return false;
    std::printf("a year of %d vouchers made and posted in %.1f s: %lld ledger and %lld bill-wise rows\n", n, double(t.elapsed()) / 1000,
                conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM zlgr")).toLongLong(),
                conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM olgr")).toLongLong());
    return true;
}

// ---- Three sides -------------------------------------------------------------------------------

struct Three {
    double mean[3] = {0, 0, 0}, median[3] = {0, 0, 0};
    int statements[2] = {0, 0};
};
std::map<std::pair<int, std::string>, Three> g_figures;
std::vector<std::pair<int, std::string>> g_order;

// Shows the statements of each side when ZAV_BENCH_SHOW names a file.
void show(const char* what, const QStringList& sent, const QStringList& hand)
{
    const QString file = qEnvironmentVariable("ZAV_BENCH_SHOW");
    if (file.isEmpty()) return;
    QFile f(file);
    if (!f.open(QIODevice::Append)) return;
    f.write(QStringLiteral("==== %1: sent %2, by hand %3\n").arg(QLatin1String(what), QString::number(sent.size()), QString::number(hand.size())).toUtf8());
    for (qsizetype i = 0; i < std::min<qsizetype>(sent.size(), 40); ++i) f.write((sent[i].left(3000) + u'\n').toUtf8());
    f.write("---- by hand\n");
    for (qsizetype i = 0; i < std::min<qsizetype>(hand.size(), 40); ++i) f.write((hand[i].left(3000) + u'\n').toUtf8());
}

// The system's side, the statements its run `sent` replayed and the `hand` statements, in turns.
void threeSides(benchmark::State& state, const char* what, const std::function<bool()>& system, const QStringList& sent,
                const QStringList& hand, const std::function<void()>& before = {})
{
    show(what, sent, hand);
    Connection* c = conn();
    const auto replayed = [&](const QStringList& texts) {
        return [&state, c, &texts] {
            if (!zavbench::replay(c, texts)) state.SkipWithError(qPrintable(c->lastError()));
        };
    };
    const std::vector<std::vector<qint64>> t = zavbench::inTurns(state,
                                                                 {[&] {
                                                                      if (!system()) state.SkipWithError("the system's side failed");
                                                                  },
                                                                  replayed(sent), replayed(hand)},
                                                                 before);
    Three f;
    for (int i = 0; i < 3; ++i) {
        f.mean[i] = zavbench::mean(t[size_t(i)]);
        f.median[i] = zavbench::median(t[size_t(i)]);
    }
    f.statements[0] = int(sent.size());
    f.statements[1] = int(hand.size());
    const std::pair<int, std::string> key{g_year.vouchers, what};
    if (!g_figures.count(key)) g_order.push_back(key);
    g_figures[key] = f;
}

// `system` run once for its statements, then the three sides.
void readSides(benchmark::State& state, const char* what, const std::function<bool()>& system, const QStringList& hand)
{
    bool ok = true;
    const QStringList sent = zavbench::sentBy(conn(), [&] { ok = system(); });
    if (!ok) {
        state.SkipWithError("the system's side failed");
        for (auto _ : state) {
        }
        return;
    }
    threeSides(state, what, system, sent, hand);
}

// The rows of `texts`, every result of each, as a check sum: their number and an order-free sum
// of each row's hash, so that reads sent in one text compare with the same reads sent apart.
struct RowSum {
    qint64 rows = 0;
    size_t sum = 0;
    bool ok = true;
    bool operator==(const RowSum&) const = default;
};
RowSum rowSum(const QStringList& texts)
{
    RowSum s;
    for (const QString& t : texts)
        s.ok = conn()->forEachRow(t, [&s](const RawRow& r) {
            QByteArray row;
            for (unsigned i = 0; i < r.count; ++i) row += (r.isNull(i) ? QByteArrayLiteral("\\N") : r.bytes(i)) + '\x1f';
            ++s.rows;
            s.sum += qHash(row, 36);
        }) >= 0 && s.ok;
    return s;
}

// `system` run once for its statements; the hand statements `handOf` them, checked to give the
// rows of the system's reads `readsOf` picks before the three sides are timed.
void readSides(benchmark::State& state, const char* what, const std::function<bool()>& system,
               const std::function<QStringList(const QStringList&)>& handOf, const std::function<QStringList(const QStringList&)>& readsOf)
{
    bool ok = true;
    const QStringList sent = zavbench::sentBy(conn(), [&] { ok = system(); });
    const QStringList hand = ok ? handOf(sent) : QStringList();
    const RowSum mine = ok ? rowSum(readsOf(sent)) : RowSum{}, theirs = ok ? rowSum(hand) : RowSum{};
    if (!ok || !mine.ok || !theirs.ok || mine != theirs) {
        if (ok) std::fprintf(stderr, "%s: the hand statements read %lld rows, the system's reads %lld (or other values)\n", what,
                             static_cast<long long>(theirs.rows), static_cast<long long>(mine.rows));
        state.SkipWithError(ok ? "the hand statements give other rows" : "the system's side failed");
        for (auto _ : state) {
        }
        return;
    }
    threeSides(state, what, system, sent, hand);
}

// The hand statements' last read (the result `result` of their last text) beside the system's
// result: its rows and the sum of its column `col`. A hand side of other figures is said and
// fails the benchmark.
bool sameFigures(benchmark::State& state, const char* what, const QStringList& hand, unsigned result, unsigned col, qint64 rows,
                 const Decimal& sum)
{
    qint64 n = 0;
    Decimal total;
    (void)conn()->forEachRow(hand.last(), [&](const RawRow& r) {
        if (r.result != result) return;
        ++n;
        total += r.decimal(col);
    });
    if (n == rows && total == sum) return true;
    std::fprintf(stderr, "%s: the hand statements read %lld rows of %s, the system %lld of %s\n", what, static_cast<long long>(n),
                 qPrintable(total.toString(2)), static_cast<long long>(rows), qPrintable(sum.toString(2)));
    state.SkipWithError("the hand statements give other figures");
    return false;
}

// The rows of local set `name` and the sum of its column `col`.
std::pair<qint64, Decimal> localFigures(ResultSet* set, const QString& col)
{
    Decimal sum;
    if (!set) return {0, sum};
    for (set->first(); !set->eof(); set->skip()) sum += set->num(col);
    return {set->rowCount(), sum};
}

// ---- The day book ------------------------------------------------------------------------------

// By hand, in one text: the opening, and both columns in one read over the books' ids (the books
// are known beforehand, as the system knows them).
QStringList dayBookByHand(const QDate& from, const QDate& to)
{
    const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to)));
    return {zavbench::joined({QStringLiteral("SELECT IFNULL((SELECT SUM(amt) FROM tcbl WHERE id_mbook = 3 AND `date` < %1), 0) - "
                           "IFNULL((SELECT SUM(opbal) FROM tmas WHERE id = 9002 AND id_mbrnch = 1), 0)")
                .arg(sqlq(dtos(from))),
            QStringLiteral("SELECT CONCAT(SUBSTR(x.date,7,2),'/',SUBSTR(x.date,5,2),'/',LEFT(x.date,4)), k.type, CONCAT(TRIM(m.name),', ',TRIM(m.city)), "
                           "LPAD(CAST(ABS(x.amt) AS DECIMAL(14,2)),15,' '), x.uid, x.id_mas, x.id_mbook, m.id, x.date, k.book, ABS(x.amt), "
                           "IF(x.amt > 0, 0, 1) FROM ("
                           "SELECT date, uid, id_mbook, id_mas, amt, 1 AS src, euid AS k FROM zlgr WHERE id_mbook IN (2, 3) AND date %1 "
                           "UNION ALL SELECT date, uid, IF(id_mas = 9002, 3, id_mbook), 9001, -amt, 2, uid FROM tcbl WHERE id_mbook = 2 AND date %1 "
                           "UNION ALL SELECT date, uid, id_mbook, id_mas, amt, 3, euid FROM tjll WHERE date %1) x "
                           "JOIN mas m ON m.id = x.id_mas JOIN mbook k ON k.id = x.id_mbook WHERE x.amt <> 0 "
                           "ORDER BY x.date, k.type, x.uid, m.name, x.src, x.k")
                .arg(range)})};
}

// The day book of the period into its two columns' sets, as the screen builds it.
bool buildDayBook(const CashBook& book, const QDate& from, const QDate& to, QString* why)
{
    Decimal opening;
    return daybook::build(book, from, to, QStringLiteral("bcredit"), QStringLiteral("bdebit"), &opening, why);
}

QDate quietDay() { return QDate::fromString(QLatin1String(zavbench::kQuietDay), QStringLiteral("yyyyMMdd")); }

void dayBook(benchmark::State& state, const char* what, const QDate& from, const QDate& to)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    CashBook book;
    if (!readCashBook(BusyYear::kCash, book)) return state.SkipWithError("no cash book");
    // Both sides' figures first.
    if (QString why; !buildDayBook(book, from, to, &why)) return state.SkipWithError(qPrintable(why));
    const auto [credits, credit] = localFigures(rs(QStringLiteral("bcredit")), QStringLiteral("absamt"));
    const auto [debits, debit] = localFigures(rs(QStringLiteral("bdebit")), QStringLiteral("absamt"));
    if (!sameFigures(state, what, dayBookByHand(from, to), 1, 10, credits + debits, credit + debit)) return;
    readSides(
        state, what,
        [&] {
            QString why;
            return buildDayBook(book, from, to, &why);
        },
        dayBookByHand(from, to));
}

void DayBookDay(benchmark::State& state) { dayBook(state, "day book, a day", quietDay(), quietDay()); }
// The quiet day's book at 10,000 and at 100,000 vouchers in turns, each on its own year's
// connection, so that the machine's drift between the two sizes' runs stays out of their ratio.
std::pair<double, double> g_dayInTurns;
void DayBookInTurns(benchmark::State& state)
{
    if (!useYear(100000)) return state.SkipWithError("no year");
    // The books are the same at either size.
    CashBook book;
    if (!readCashBook(BusyYear::kCash, book)) return state.SkipWithError("no cash book");
    const int big = ctx().compcn, small = zavbench::openDatabase(zavbench::busyYearDb(10000), false);
    if (small < 0) return state.SkipWithError("no year of 10,000 vouchers");
    const QDate quiet = quietDay();
    qint64 rows[2] = {-1, -1};
    const auto at = [&](int cn, qint64* n) {
        return [&, cn, n] {
            ctx().compcn = cn;
            if (QString why; !buildDayBook(book, quiet, quiet, &why)) return state.SkipWithError(qPrintable(why));
            *n = rs(QStringLiteral("bcredit"))->rowCount() + rs(QStringLiteral("bdebit"))->rowCount();
        };
    };
    const std::vector<std::vector<qint64>> t = zavbench::inTurns(state, {at(small, &rows[0]), at(big, &rows[1])});
    ctx().compcn = big;
    Connection::close(small);
    // The quiet day holds the same documents at either size.
    if (rows[0] != rows[1]) return state.SkipWithError("the two sizes' days differ");
    g_dayInTurns = {zavbench::median(t[0]), zavbench::median(t[1])};
}

void DayBookMonth(benchmark::State& state) { dayBook(state, "day book, a month", QDate(2024, 9, 1), QDate(2024, 9, 30)); }

// ---- Trial balance and final accounts ----------------------------------------------------------

const QDate kYearEnd(2025, 3, 31);

// The system's reads but the year-end book's look-up, whose id the others already name.
QStringList withoutBookLookUp(const QStringList& sent)
{
    QStringList reads;
    for (const QString& t : sent)
        if (t.trimmed() != trialClosingBookSql()) reads << t;
    return reads;
}

// By hand: those reads in one text.
QStringList inOneText(const QStringList& sent) { return {zavbench::joined(withoutBookLookUp(sent))}; }

void TrialBuild(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    readSides(
        state, "trial balance build",
        [] {
            TrialWorkTables tables;
            return tables.fill(conn()) && trialbld(tables, kYearEnd);
        },
        inOneText, withoutBookLookUp);
}

void FinalAccounts(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    TrialWorkTables tables;
    if (!tables.fill(conn())) return state.SkipWithError("no working tables");
    HandOverScope keep;
    handover().trialTables = &tables;
    handover().lsch1 = QStringLiteral("A");
    handover().rsch1 = QStringLiteral("B");
    ctx().date2 = kYearEnd;
    bpt screen;
    readSides(state, "final accounts", [&] { return screen.rebuild(); }, inOneText, withoutBookLookUp);
}

// ---- The busiest account's ledger --------------------------------------------------------------

// The account with the most ledger rows, its ledger of the year as the ledger reports read it;
// by hand, the same statements in one text. By year: the account's rows and the system's median.
std::map<int, std::pair<qint64, double>> g_busiest;
void BusiestLedger(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    LedgerSource source;
    qint64 rows = 0;
    (void)conn()->forEachRow(QStringLiteral("SELECT id_mas, COUNT(*) AS n FROM zlgr GROUP BY id_mas ORDER BY n DESC, id_mas LIMIT 1"),
                             [&](const RawRow& r) {
                                 source.accounts = {r.integer(0)};
                                 rows = r.integer(1);
                             });
    if (rows == 0) return state.SkipWithError("no ledger rows");
    const char* what = "busiest account's ledger";
    readSides(
        state, what,
        [&] {
            Ledger l;
            QString why;
            return readLedger(conn(), {source}, QStringLiteral("20240401"), dtos(kYearEnd), &l, &why) && l.lines.size() == rows;
        },
        [](const QStringList& sent) { return QStringList{zavbench::joined(sent)}; }, [](const QStringList& sent) { return sent; });
    g_busiest[g_year.vouchers] = {rows, g_figures[{g_year.vouchers, what}].median[0]};
}

// ---- The sales register ------------------------------------------------------------------------

// By hand, in one text: the year's bills of the book, read from the bills on, and their lines'
// and tax rows' sums, each grouped in the bills' order.
QStringList registerByHand()
{
    const QString bills = QStringLiteral("FROM tslsh h STRAIGHT_JOIN mas m ON m.id = h.id_mas %1 WHERE h.date BETWEEN '20240401' AND '20250331' "
                                         "AND h.id_mbook = 1 AND h.netamt <> 0 AND h.id_mbrnch = 1");
    return {zavbench::joined({QStringLiteral("SELECT h.uid, SUM(l.pcs), SUM(l.meter) %1 GROUP BY h.uid").arg(bills.arg(QStringLiteral("STRAIGHT_JOIN tslsl l ON l.uid = h.uid"))),
                     QStringLiteral("SELECT h.uid, h.slno, h.date, h.bn, m.name, m.city, m.gstin, d.name, h.netamt, "
                                    "IFNULL(h.roamt, 0) + IFNULL(h.addamt, 0) - IFNULL(h.less, 0) %1 ORDER BY h.date, h.bn, h.uid")
                         .arg(bills.arg(QStringLiteral("LEFT JOIN mas d ON d.id = h.id_drcode"))),
                     QStringLiteral("SELECT h.uid, SUM(t.tsale), SUM(t.sgstamt), SUM(t.cgstamt), SUM(t.igstamt) %1 GROUP BY h.uid")
                         .arg(bills.arg(QStringLiteral("STRAIGHT_JOIN tslsh2 t ON t.uid = h.uid")))})};
}

void SalesRegister(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    HandOverScope keep;
    handover().runType = QStringLiteral("SALE");
    registerpur screen;
    screen.dateRange()->setRange(QDate(2024, 4, 1), kYearEnd);
    screen.bookList()->setSeleval(BusyYear::kSales);
    readSides(
        state, "sales register",
        [&] {
            xmlobj rep;
            return screen.cells(rep);
        },
        [](const QStringList&) { return registerByHand(); }, [](const QStringList& sent) { return sent; });
}

// ---- Writes ------------------------------------------------------------------------------------

// Waits for the purge of the last side's replaced rows, which would slow the next side.
void settled() { zavbench::settle(conn()); }

const QString kMonthFrom = QStringLiteral("20240901"), kMonthTo = QStringLiteral("20240930");

void SalesRepost(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    Connection* c = conn();
    const auto system = [] {
        return runRepostKind(repostKind(RepostKind::Sales), zavbench::busyRange(kMonthFrom, kMonthTo, true)).ok;
    };
    bool ok = true;
    const QStringList sent = zavbench::sentBy(c, [&] { ok = system(); });
    if (!ok) return state.SkipWithError("the re-posting failed");
    // By hand: the month's invoices and tax rows read, then each invoice locked with its
    // bill-wise rows' ids read (as the system must, to keep them), its rows deleted and written
    // again in one transaction, the bill-wise rows in their old ids.
    const auto monthOf = [](const char* t) {
        return QStringLiteral("%1id_mbook = 1 AND %1`date` BETWEEN %2 AND %3").arg(QLatin1String(t), sqlq(kMonthFrom), sqlq(kMonthTo));
    };
    const QString month = monthOf("");
    const QMap<qint64, QStringList> ledger = zavbench::rowsAsInserts(c, QStringLiteral("zlgr"), month, QStringLiteral("uid"), false);
    const QMap<qint64, QStringList> bills = zavbench::rowsAsInserts(c, QStringLiteral("olgr"), month, QStringLiteral("uid"));
    QStringList hand{QStringLiteral("SELECT uid, id_mas, bn, `date`, netamt FROM tslsh WHERE %1 ORDER BY `date`, uid").arg(month),
                     QStringLiteral("SELECT t.uid, t.id_mstcat, t.tsale, t.lstamt FROM tslsh2 t JOIN tslsh h ON h.uid = t.uid WHERE %1").arg(monthOf("h."))};
    for (auto it = ledger.cbegin(); it != ledger.cend(); ++it) {
        const QString uid = QString::number(it.key());
        hand << zavbench::transaction({QStringLiteral("SELECT uid FROM tslsh WHERE uid = %1 FOR UPDATE").arg(uid),
                                       QStringLiteral("SELECT euid, id_mas, bn, bndt FROM olgr WHERE uid = %1 AND id_mbook = 1").arg(uid)},
                                      QStringList{QStringLiteral("DELETE FROM zlgr WHERE uid = %1 AND id_mbook = 1").arg(uid),
                                                  QStringLiteral("DELETE FROM olgr WHERE uid = %1 AND id_mbook = 1").arg(uid)}
                                          + it.value() + bills.value(it.key()));
    }
    const char* what = "sales re-posting, a month";
    if (!zavbench::sameRowsLeft(state, c, what, system, hand, {QStringLiteral("zlgr"), QStringLiteral("olgr")}, settled)) return;
    threeSides(state, what, system, sent, hand, settled);
}

constexpr int kImportRows = 500;

ImportGrid importGrid()
{
    ImportGrid g;
    g.set(1, 1, QStringLiteral("HDFC BANK Ltd."));
    for (int i = 0; i < kImportRows; ++i) {
        const int r = 23 + i;
        const Decimal amt(i % 3 ? 100 + i : -(100 + i));
        g.set(r, 1, QDate(2024, 10, 1).addDays(i % 30).toString(QStringLiteral("dd/MM/yyyy")));
        g.set(r, 2, QStringLiteral("NEFT FROM PARTY %1").arg(i));
        g.set(r, 3, QStringLiteral("NEFT%1").arg(QString::number(100000 + i)));
        g.set(r, amt.isNegative() ? 5 : 6, amt.abs());
    }
    g.set(23 + kImportRows, 1, QStringLiteral("********"));
    return g;
}


void BankImport(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    Connection* c = conn();
    CashBook book;
    if (!readCashBook(BusyYear::kBank, book)) return state.SkipWithError("no bank book");
    const zavbench::Marks marks = zavbench::Marks::of(c, {"tcbl.uid", "zlgr.euid", "olgr.euid", "zlgrdellog.id"});
    ImportGrid g = importGrid();
    const auto system = [&] { return runBankImport(bankLayouts()[0], book, 1, false, g, g).stored == kImportRows; };
    bool ok = true;
    const QStringList sent = zavbench::sentBy(c, [&] { ok = system(); });
    if (!ok) return state.SkipWithError("the import failed");
    // By hand, a row a transaction: the book locked, the day's last number, the repeat test by
    // its key, the party's parts of the day and part numbers taken, the book, ledger and
    // bill-wise rows.
    QHash<qint64, QStringList> row;
    (void)c->forEachRow(QStringLiteral("SELECT uid, `date`, chqref, amt FROM tcbl WHERE %1").arg(marks.above(QStringLiteral("tcbl"))),
                        [&](const RawRow& r) { row.insert(r.integer(0), {r.text(1), r.text(2), r.text(3)}); });
    const QStringList hand = zavbench::writtenByHand(c, marks, {"tcbl", "zlgr", "olgr"}, [&](qint64 uid) {
        const QStringList r = row.value(uid);
        if (r.size() < 3) return QStringList{};
        return QStringList{QStringLiteral("SELECT id FROM mbook WHERE id = 2 FOR UPDATE"),
                           QStringLiteral("SELECT MAX(CAST(dvn AS DECIMAL(20,0))) FROM tcbl WHERE id_mbook = 2 AND `date` = %1").arg(sqlq(r[0])),
                           QStringLiteral("SELECT uid FROM tcbl WHERE id_mbook = 2 AND `date` = %1 AND chqref = %2 AND amt = %3 LIMIT 1")
                               .arg(sqlq(r[0]), sqlq(r[1]), r[2]),
                           QStringLiteral("SELECT COUNT(*) FROM olgr WHERE id_mas = 1 AND `date` = %1 AND amt %2 0")
                               .arg(sqlq(r[0]), r[2].startsWith(u'-') ? QStringLiteral("<") : QStringLiteral(">")),
                           QStringLiteral("SELECT bn FROM olgr WHERE id_mas = 1 AND bndt = %1 AND bn LIKE 'PART%'").arg(sqlq(r[0]))};
    },
        // A new row's uid is the server's, so its link to itself is set once it is in, as the
        // system sets it.
        [](qint64 uid) { return QStringList{QStringLiteral("UPDATE tcbl SET uid_parent = uid WHERE uid = %1").arg(QString::number(uid))}; },
        {{QStringLiteral("tcbl"), {{QStringLiteral("uid_parent"), QStringLiteral("0")}}}});
    const auto putBack = [&] {
        if (!marks.putBack(c)) state.SkipWithError("the rows were not put back");
        g = importGrid();
        settled();
    };
    const char* what = "bank import, 500 rows";
    if (!zavbench::sameRowsLeft(state, c, what, system, hand, {QStringLiteral("tcbl"), QStringLiteral("zlgr"), QStringLiteral("olgr")}, putBack))
        return;
    threeSides(state, what, system, sent, hand, putBack);
}

void FeltInvoices(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) return state.SkipWithError("no year");
    Connection* c = conn();
    ctx().busstype = 4;
    const zavbench::Marks marks = zavbench::Marks::of(c, {"tslsh.uid", "tslsh2.id", "tslshcalc.id", "tslsl.euid", "tslsld.eruid", "zlgr.euid",
                                                          "olgr.euid", "zlgrdellog.id"});
    FeltRun run;
    run.book = BusyYear::kSales;
    run.branch = 1;
    run.date = QDate(2025, 3, 20);
    run.number = QString::number(g_year.invoices + 1);
    for (qint64 p = 1; p <= BusyYear::kFeltParties; ++p) run.parties << p;
    const auto system = [&] { return runFeltInvoices(run).ok; };
    bool ok = true;
    const QStringList sent = zavbench::sentBy(c, [&] { ok = system(); });
    if (!ok) {
        ctx().busstype = 1;
        return state.SkipWithError("the run failed");
    }
    // By hand, an invoice a transaction: the party's pending lines read, the book locked, the
    // last number, the invoice's rows and the lines marked billed.
    QHash<qint64, qint64> partyOf;
    (void)c->forEachRow(QStringLiteral("SELECT uid, id_mas FROM tslsh WHERE %1").arg(marks.above(QStringLiteral("tslsh"))),
                        [&](const RawRow& r) { partyOf.insert(r.integer(0), r.integer(1)); });
    const QString year = QStringLiteral("id_mbook = 1 AND id_mbrnch = 1 AND `date` BETWEEN '20240401' AND '20250331'");
    const QStringList hand = zavbench::writtenByHand(
        c, marks, {"tslsh", "tslsh2", "tslshcalc", "tslsl", "zlgr", "olgr"},
        [&](qint64 uid) {
            return QStringList{QStringLiteral("SELECT euid, id_masfelt, id_mprd, pcs, price, amt, rptno, inwardno, outno, `date` FROM tftrpt "
                                              "WHERE id_mas = %1 AND id_mbrnch = 1 AND uid_buid = 0 ORDER BY id_masfelt, `date`, outno, euid")
                                   .arg(QString::number(partyOf.value(uid))),
                               QStringLiteral("SELECT id FROM mbook WHERE id = 1 FOR UPDATE"),
                               QStringLiteral("SELECT MAX(CAST(TRIM(bn) AS DECIMAL(20,0))) FROM tslsh WHERE %1").arg(year)};
        },
        [&](qint64 uid) {
            return QStringList{QStringLiteral("UPDATE tftrpt SET uid_buid = %1 WHERE id_mas = %2 AND id_mbrnch = 1 AND uid_buid = 0")
                                   .arg(QString::number(uid), QString::number(partyOf.value(uid)))};
        });
    const auto putBack = [&] {
        if (!marks.putBack(c) || c->exec(QStringLiteral("UPDATE tftrpt SET uid_buid = 0")) < 0) state.SkipWithError("the rows were not put back");
        settled();
    };
    const char* what = "felt invoices, 50 parties";
    if (zavbench::sameRowsLeft(state, c, what, system, hand,
                               {QStringLiteral("tslsh"), QStringLiteral("tslsh2"), QStringLiteral("tslshcalc"), QStringLiteral("tslsl"),
                                QStringLiteral("zlgr"), QStringLiteral("olgr"), QStringLiteral("tftrpt")},
                               putBack))
        threeSides(state, what, system, sent, hand, putBack);
    ctx().busstype = 1;
}

// Each size's operations one after another, the smaller year first; a few turns at 100,000.
#define BUSY(fn, n, turns) BENCHMARK(fn)->Arg(n)->Iterations(turns)->Unit(benchmark::kMillisecond)->UseRealTime();

BUSY(DayBookDay, 10000, 15)
BUSY(DayBookMonth, 10000, 9)
BUSY(TrialBuild, 10000, 15)
BUSY(FinalAccounts, 10000, 7)
BUSY(BusiestLedger, 10000, 9)
BUSY(SalesRegister, 10000, 7)
BUSY(SalesRepost, 10000, 5)
BUSY(BankImport, 10000, 3)
BUSY(FeltInvoices, 10000, 9)
BUSY(DayBookDay, 100000, 15)
BUSY(DayBookInTurns, 100000, 15)
BUSY(DayBookMonth, 100000, 7)
BUSY(TrialBuild, 100000, 5)
BUSY(FinalAccounts, 100000, 5)
BUSY(BusiestLedger, 100000, 5)
BUSY(SalesRegister, 100000, 3)
BUSY(SalesRepost, 100000, 3)
BUSY(BankImport, 100000, 3)
BUSY(FeltInvoices, 100000, 3)

void summary()
{
    std::printf("\n%-28s %7s | %-30s | %-30s | %-13s | %s\n", "operation", "year", "medians ms: system replay hand", "means ms: system replay hand",
                "statements", "system to hand, to replay (target 1.3)");
    for (const auto& key : g_order) {
        const Three& f = g_figures[key];
        if (f.median[2] <= 0 || f.median[1] <= 0) {
            std::printf("%-28s %7d | not timed\n", key.second.c_str(), key.first);
            continue;
        }
        std::printf("%-28s %7d | %9.1f %9.1f %9.1f | %9.1f %9.1f %9.1f | %6d %6d | %.2f %.2f%s\n", key.second.c_str(), key.first,
                    f.median[0] / 1e6, f.median[1] / 1e6, f.median[2] / 1e6, f.mean[0] / 1e6, f.mean[1] / 1e6, f.mean[2] / 1e6,
                    f.statements[0], f.statements[1], f.median[0] / f.median[2], f.median[0] / f.median[1],
                    f.median[0] / f.median[2] > 1.3 ? "  above" : "");
    }
    const auto few = g_busiest.find(10000), many = g_busiest.find(100000);
    if (few != g_busiest.end() && many != g_busiest.end() && few->second.first > 0 && few->second.second > 0)
        std::printf("busiest account's ledger: %lld rows at 10,000 vouchers, %lld at 100,000 (%.1fx); %.1f ms beside %.1f ms, %.1fx "
                    "(target 12x for 10x its rows)\n",
                    static_cast<long long>(few->second.first), static_cast<long long>(many->second.first),
                    double(many->second.first) / double(few->second.first), many->second.second / 1e6, few->second.second / 1e6,
                    many->second.second / few->second.second);
    const auto [small, big] = g_dayInTurns;
    if (small > 0 && big > 0)
        std::printf("day book of a day, the two sizes in turns: %.1f ms at 100,000 vouchers beside %.1f ms at 10,000, ratio %.2f\n",
                    big / 1e6, small / 1e6, big / small);
}

} // namespace

int main(int argc, char** argv)
{
    msg::setResponder(&g_quiet);
    return zavbench::run(argc, argv, "bench_busyyear", [] { return useYear(10000); }, summary);
}
