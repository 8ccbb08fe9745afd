// The balance of the active policy over 200,000 sales invoices (the active policy read, the
// renewals summed, the declarations summed by trimmed policy number and date), beside the same
// statements bare on the same connection, in turns.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "policies.h"
#include "tablebuild.h"
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_policybalance";
constexpr int kInvoices = 200000;
zavbench::Figures g_fig;
QString g_text;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tinsur", "tinsul", "tslsh"})) return false;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    // The bare statements in BM_Balance carry this day as the literal 20250301; the two must
    // change together.
    setToday(QDate(2025, 3, 1));
    // Three policies, one active; invoices over the year, every third under another policy.
    return conn()->exec(QStringLiteral(
               "INSERT INTO tinsur (uid, policyno, date, amt, bal, active) VALUES (1, 'POL-A', '20240301', 900000000, 500000000, 1), "
               "(2, 'POL-B', '20240301', 1, 0, 0), (3, 'POL-C', '20240301', 1, 0, 0);"
               "INSERT INTO tinsul (uid, rendate, amount) SELECT 1 + seq % 3, DATE_FORMAT('2024-04-01' + INTERVAL seq DAY, '%Y%m%d'), 10000 "
               "FROM seq_0_to_364;"
               "INSERT INTO tslsh (date, policyn, netamt, id_mas) SELECT DATE_FORMAT('2024-04-01' + INTERVAL (seq % 365) DAY, '%Y%m%d'), "
               "IF(seq % 3 = 0, 'POL-B', ' POL-A '), 1000 + seq % 97, seq % 500 FROM seq_1_to_")
               + QString::number(kInvoices)) > 0;
}

void BM_Balance(benchmark::State& state)
{
    // The policy number, uid and dates are the values prepare stored, written out by hand. Amounts
    // before today and of today are summed apart; a CASE without ELSE gives NULL, so IFNULL turns
    // a sum without rows into 0. Of the renewals, uid 1 has days 0, 3, ... 333 before 1 March (day
    // 334), 112 rows or 1,120,000, and none on the day itself.
    const QStringList read{
        QStringLiteral("SELECT uid, TRIM(policyno), date, amt, bal FROM tinsur WHERE active = 1 ORDER BY policyno LIMIT 1"),
        QStringLiteral("SELECT IFNULL(SUM(CASE WHEN date < '20250301' THEN netamt END), 0), IFNULL(SUM(CASE WHEN date = '20250301' THEN netamt END), 0), "
                       "IFNULL(MIN(date), '') FROM tslsh WHERE TRIM(policyn) = 'POL-A' AND date >= '20240301' AND date <= '20250301'"),
        QStringLiteral("SELECT IFNULL(SUM(CASE WHEN rendate < '20250301' THEN amount END), 0), IFNULL(SUM(CASE WHEN rendate = '20250301' THEN amount END), 0) "
                       "FROM tinsul WHERE uid = 1 AND TRIM(rendate) <> '' AND rendate <= '20250301' AND rendate <> '20240301'")};
    g_fig = zavbench::besideStatements(
        state, conn(),
        [] {
            const PolicyBalance b = insudtl();
            if (!b.ok) return false;
            // Making the text is part of the timed work, and the last one made is printed in the
            // closing line.
            g_text = PolicyBal(b);
            return true;
        },
        read);
}

BENCHMARK(BM_Balance)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Lives in main so that the pointer handed to setResponder stays valid through the whole run.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_policybalance", prepare, [] {
        zavbench::printFigures(QStringLiteral("policy balance over %1 invoices (%2)").arg(QString::number(kInvoices), g_text), g_fig,
                               QStringLiteral("the same statements bare on the same connection"));
    });
}
