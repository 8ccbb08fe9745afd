// The opening-balance list over 20,000 accounts (half of them with an opening in the working
// branch): the screen's read of its list, totals and differences beside the bare statement of
// the list run through the mariadb client, its rows read to the end.
#include "accopbal.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "tablebuild.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const char* kDb = "zavbench_opening";
constexpr int kAccounts = 20000;
double g_screen = 0, g_client = 0;
std::unique_ptr<accopbal> g_list;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "tmas", "olgr", "psetup"})) return false;
    ctx().branchcode = QStringLiteral("1");
    const QString seq = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) ").arg(kAccounts);
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, outvw, opbal) ") + seq
                        + QStringLiteral("SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', n % 3 = 0, (n % 200) - 100 FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) ") + seq
                        + QStringLiteral("SELECT n, 1, (n % 200) - 100 + (n % 7 = 0) FROM s WHERE n % 2 = 0")) > 0;
}

void BM_OpeningList(benchmark::State& state)
{
    if (!g_list) g_list = std::make_unique<accopbal>();
    g_screen = zavbench::meanNs(state, [&] { g_list->loadList(); });
    state.counters["rows"] = g_list->listBox() ? kAccounts : 0;
}

void BM_MariadbClient(benchmark::State& state)
{
    QTemporaryDir dir;
    // The client reads the installation's password from a file of its own, never a command line.
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    const QString cnf = dir.filePath(QStringLiteral("client.cnf"));
    {
        QFile f(cnf);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("[client]\nhost=127.0.0.1\nport=%1\nuser=%2\npassword=\"%3\"\n")
                    .arg(QString::number(dsn.port), dsn.uid, installationPassword())
                    .toUtf8());
    }
    const QByteArray sql = accopbal::listSql(1).toUtf8();
    QElapsedTimer t;
    qint64 ns = 0, n = 0;
    for (auto _ : state) {
        t.start();
        QProcess p;
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + cnf, QStringLiteral("--batch"),
                                             QStringLiteral("--database=") + QLatin1String(kDb)});
        p.write(sql);
        p.closeWriteChannel();
        qint64 bytes = 0;
        while (p.waitForReadyRead(30000)) bytes += p.readAllStandardOutput().size();
        p.waitForFinished(60000);
        ns += t.nsecsElapsed();
        ++n;
        if (p.exitCode() != 0 || bytes == 0) state.SkipWithError(p.readAllStandardError().constData());
    }
    g_client = double(ns) / double(n);
}

BENCHMARK(BM_OpeningList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const int rc = zavbench::run(argc, argv, "bench_opening", prepare, [] {
        if (g_client > 0)
            std::printf("opening list of %d accounts: %.1f ms, the bare statement through the mariadb client %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kAccounts, g_screen / 1e6, g_client / 1e6, g_screen / g_client);
    });
    g_list.reset();
    return rc;
}
