// The insurance register's reads over 100,000 sales invoices with their grey value
// (GREYINSVAL): the policy, the period's invoices with the grey-value join, the earlier
// documents' sums and the renewals, beside the same statements bare on the same connection, in
// turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "insureg.h"
#include "msg.h"
#include "registry.h"
#include "stepping.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Drives a timed comparison: main hands prepare and a printing callback to zavbench::run, prepare
// fills a company database, and BM_Register pairs the register's own read with hand-written SQL.
// Results reach the callback through the globals g_register and g_docs. The policy number, dates
// and ids written in the SQL must stay in step with the rows prepare inserts and the range the
// timed lambda asks for, or the two sides no longer do like work.
const char* kDb = "zavbench_insureg";
// Also sets the line count: line rows run from seq 0 to 199,999 and 1 + seq DIV 2 gives invoice 1
// the rows 0 and 1, and invoice 100,000 the last two.
constexpr int kInvoices = 100000;
zavbench::Figures g_register;
size_t g_docs = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tinsur", "tinsul", "tslsh", "tslsl", "mprd", "mas", "mtpt"})) return false;
    // The year has 365 days, so the fixture's seq % 365 day offsets run from 0 (1 April 2024) to
    // 364 (31 March 2025) and no invoice falls outside it.
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    setSetting(QStringLiteral("GREYINSVAL"), SettingValue::yesNo(true));
    // One policy of the year's first day, a renewal a month; invoices over the year with two
    // lines each, every fifth under another policy.
    return conn()->exec(QStringLiteral(
               "INSERT INTO tinsur (uid, policyno, company, date, amt, bal, lastsno, active) VALUES (1, 'POL-A', 'NEW INDIA', '20240401', "
               "900000000, 500000000, 12, 1);"
               "INSERT INTO tinsul (uid, rendate, amount) SELECT 1, DATE_FORMAT('2024-04-01' + INTERVAL seq MONTH, '%Y%m%d'), 100000 FROM seq_0_to_11;"
               "INSERT INTO mprd (id, name, minstk) SELECT seq, CONCAT('Q', seq), 1.25 + seq % 7 FROM seq_1_to_50;"
               "INSERT INTO mas (id, name, city) SELECT seq, CONCAT('PARTY ', seq), 'SURAT' FROM seq_1_to_500;"
               "INSERT INTO mtpt (id, name) SELECT seq, CONCAT('TPT ', seq) FROM seq_1_to_40;"
               "INSERT INTO tslsh (uid, date, bn, grno, grdt, station, nobales, netamt, lstamt, policyn, id_mtpt, id_mas) "
               "SELECT seq, DATE_FORMAT('2024-04-01' + INTERVAL (seq % 365) DAY, '%Y%m%d'), seq, CONCAT('LR', seq), "
               "'2024-04-01' + INTERVAL (seq % 365) DAY, 'DELHI', 2, 10000 + seq % 97, 500, IF(seq % 5 = 0, 'POL-B', 'POL-A'), 1 + seq % 40, "
               "1 + seq % 500 FROM seq_1_to_%1;"
               "INSERT INTO tslsl (uid, baleno, meter, id_mprd) SELECT 1 + seq DIV 2, seq, 100 + seq % 13, 1 + seq % 50 FROM seq_0_to_%2")
               .arg(QString::number(kInvoices), QString::number(2 * kInvoices - 1))) > 0;
}

void BM_Register(benchmark::State& state)
{
    const QString lead = leadingNumberSql(QStringLiteral("h.bn"));
    // Dates are yyyymmdd text, so comparing them as strings follows the calendar. As 365 is a
    // multiple of 5, a day's invoices are all of one policy; 73,424 POL-A invoices fall in this
    // range.
    const QString period = QStringLiteral("TRIM(IFNULL(h.policyn, '')) = 'POL-A' AND h.date BETWEEN '20240501' AND '20250331'");
    // Covers day offsets 0 to 29, that is April; 24 of those days belong to POL-A with 274
    // invoices each, 6,576 in all.
    const QString earlier = QStringLiteral("TRIM(IFNULL(h.policyn, '')) = 'POL-A' AND h.date >= '20240401' AND h.date < '20240501'");
    // Invoice sums and grey sums are separate statements because joining the two lines of each
    // invoice would count netamt twice; zeros fill the other columns. In the renewals, the row on
    // the policy's own date is left out, so the 11 later ones give 0 before the period and
    // 1,100,000 within it.
    const QStringList bare{
        QStringLiteral("SELECT * FROM tinsur WHERE uid = 1"),
        QStringLiteral(
            "SELECT 0 AS tag, h.uid AS uid, h.date AS date, h.bn AS bn, h.grno AS grno, h.grdt AS grdt, h.station AS station, "
            "h.nobales AS nobales, h.netamt AS amount, h.lstamt AS lstamt, h.policyn AS policyn, IFNULL(t.name, '') AS tpt, "
            "IFNULL(m.name, '') AS party, IFNULL(m.city, '') AS city, IFNULL(g.grey, 0) AS grey, %1 AS bnno FROM tslsh h "
            "LEFT JOIN mtpt t ON t.id = h.id_mtpt LEFT JOIN mas m ON m.id = h.id_mas LEFT JOIN (SELECT l.uid AS uid, "
            "SUM(l.meter * pr.minstk) AS grey FROM tslsl l JOIN mprd pr ON pr.id = l.id_mprd JOIN tslsh h ON h.uid = l.uid "
            "WHERE %2 GROUP BY l.uid) g ON g.uid = h.uid WHERE %2 ORDER BY date, bnno, tag, uid")
            .arg(lead, period),
        QStringLiteral("SELECT COUNT(*), IFNULL(MIN(h.date), ''), IFNULL(SUM(h.netamt), 0), "
                       "IFNULL(SUM(CASE WHEN h.date > '20181130' THEN h.lstamt ELSE 0 END), 0), 0 FROM tslsh h WHERE %1")
            .arg(earlier),
        QStringLiteral("SELECT 0, '', 0, 0, IFNULL(SUM(l.meter * pr.minstk), 0) FROM tslsl l JOIN mprd pr ON pr.id = l.id_mprd "
                       "JOIN tslsh h ON h.uid = l.uid WHERE %1")
            .arg(earlier),
        QStringLiteral("SELECT IFNULL(SUM(CASE WHEN rendate < '20240501' THEN amount END), 0), "
                       "IFNULL(SUM(CASE WHEN rendate >= '20240501' THEN amount END), 0) FROM tinsul WHERE uid = 1 "
                       "AND TRIM(rendate) <> '' AND rendate <= '20250331' AND rendate <> '20240401'")};
    g_register = zavbench::besideStatements(
        state, conn(),
        [] {
            InsuranceRegister r;
            RegisterChoice c;
            // Starting a month after the year begins leaves April as the earlier part; from the
            // year's first day that part would be empty.
            c.from = QDate(2024, 5, 1);
            c.to = QDate(2025, 3, 31);
            const InsurancePolicy p = readPolicy(1);
            if (!readInsuranceRegister(p, c, &r, nullptr)) return false;
            // Set only after a successful read, so the printed count is that of the last one that
            // worked, or 0.
            g_docs = r.docs.size();
            return true;
        },
        bare);
}

// Wall time is used because the server's work is done in another process and would not show in
// this one's CPU time.
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    // Only the address is handed over, so the responder lives in main's scope, beyond the whole
    // run.
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_insureg", prepare, [] {
        zavbench::printFigures(QStringLiteral("insurance register over %1 invoices (%2 declared in the period)")
                                   .arg(QString::number(kInvoices), QString::number(g_docs)),
                               g_register, QStringLiteral("the same statements bare on the same connection"));
    });
}
