// New rates for an invoice of 300 lines billed from 30 packing slips: the rates on invoice and
// slip lines, the invoice's bill and posting, each slip's bill, in one transaction; beside the
// statements an update sent, replayed bare on the same connection. The two take turns, each
// turning the rates to the other of two values; medians beside means.
#include "rateupdate.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_rateupdate";
// Slip and line counts are tied together here: 30 slips of 10 lines give 300, and the fixture uses
// kPerSlip to place a line on its slip.
constexpr int kSlips = 30, kPerSlip = 10, kLines = kSlips * kPerSlip;
zavbench::Figures g_figures;

Connection* conn() { return Connection::get(ctx().compcn); }

// Needs a result above zero, so an insert reporting zero ends prepare as a failed one does.
bool exec(const QString& sql) { return conn()->exec(sql) > 0; }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"tslsh", "tslsh2", "tslsl", "topenh", "topnh2", "topenl", "mas", "mbook", "mstcat",
                                                    "mprd", "zlgr", "olgr", "zlgrdellog", "mpack", "tslshcalc", "topenhcalc", "mastds",
                                                    "mtdsnt", "metax"})) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    // These switches are written out as "no" rather than left to whatever defaults apply, which
    // keeps the measured update the same from run to run.
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL", "COSTCENTER"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    // Earlier than both the slips' date of 5 April 2024 and the invoice's of 10 April 2024.
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    return exec(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES',0),(11,'TAX',0),(14,'SGST',0),"
                               "(15,'CGST',0),(16,'IGST',0); INSERT INTO mbook (id, book, bktype) VALUES (1,'SLI',1); "
                               "INSERT INTO mprd (id, name) VALUES (7,'SHIRTING'); "
                               "INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) "
                               "VALUES (1,'GST 5','C',5,'S',10,11,14,15,16),(2,'GST 12','C',12,'S',10,11,14,15,16); "
                               "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas, fret, onprcnt) "
                               "VALUES (1, 1, 1, '101', '20240410', 1, 123.45, 2)"))
           && exec(QStringLiteral("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, date, id_mas, uid_buid) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 1, 1, LPAD(n, 5, ' '), '20240405', 1, 1 FROM s").arg(kSlips))
           && exec(QStringLiteral("INSERT INTO topenl (euid, uid, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, date) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                  "SELECT n, 1 + (n - 1) DIV %2, 1000, 12.5, 80, 80, 'M', 7, 1 + n MOD 2, LPAD(1 + (n - 1) DIV %2, 5, ' '), "
                                  "'20240405' FROM s").arg(QString::number(kLines), QString::number(kPerSlip)))
           && exec(QStringLiteral("INSERT INTO tslsl (euid, uid, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, uid_buid, date) "
                                  "SELECT euid, 1, amt, price, pcs, meter, priceon, id_mprd, id_mstcat, psno, euid, '20240410' FROM topenl"));
}

// Element 0 carries 12.5, the price the fixture writes, and element 1 carries 12.75. The ids are
// the euids 1 to 300, which an invoice line and its slip line share.
QList<NewRate> g_rates[2];

void BM_RateUpdateBesideBare(benchmark::State& state)
{
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= kLines; ++i)
            g_rates[k].append({i, Decimal::fromString(k ? QStringLiteral("12.75") : QStringLiteral("12.5"))});
    // The run turns the rates to the first value, the replay of an update to the second back.
    (void)updateInvoiceRates(1, g_rates[0]);
    // Recorded while the rates stand at the first value, so the captured statements are those of a
    // real change to 12.75. They also leave the rates at 12.75, which gives the first timed update
    // back to 12.5 something to change.
    const QStringList back = zavbench::sentBy(conn(), [] { (void)updateInvoiceRates(1, g_rates[1]); });
    // The two sides depend on taking turns: the update writes 12.5 and the replay writes 12.75.
    // Two turns of the same side in a row would write values that are already there and measure a
    // different amount of work.
    g_figures = zavbench::besideStatements(state, conn(), [] { return updateInvoiceRates(1, g_rates[0]); }, back);
}

// No iteration count is fixed; the library chooses one that fills at least about six seconds,
// which gives the medians more turns to draw on.
BENCHMARK(BM_RateUpdateBesideBare)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_rateupdate", prepare, [] {
        // The heading takes its counts from the same constants as the fixture, so changing the
        // size of the invoice changes the printed text with it.
        zavbench::printFigures(QStringLiteral("rate update of %1 lines from %2 slips").arg(QString::number(kLines), QString::number(kSlips)),
                               g_figures, QStringLiteral("its statements bare on the same connection"));
    });
}
