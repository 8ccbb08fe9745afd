// A text register of 100,000 rows written to its file (rows read from the server, laid out in
// pages with date lines, totals and breaks, the file written whole), beside the register's own
// SELECT (same columns, join, filter and order) run by the mariadb client and read to the end.
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "dmp.h"
#include "msg.h"
#include "tablebuild.h"
#include "textregister.h"
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_textregister";
constexpr int kRows = 100000;
double g_register = 0, g_client = 0;
qsizetype g_bytes = 0;

Connection* conn() { return Connection::get(ctx().compcn); }

const QString kSelect = QStringLiteral(
    "SELECT c.date, c.dvn, m.name, m.add1, c.desa, c.amt FROM tcbl c JOIN mas m ON m.id = c.id_mas "
    "WHERE c.date >= '20240401' AND c.date <= '20250331' ORDER BY c.date, c.dvn");

bool prepare()
{
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compname = QStringLiteral("ZAV TEXTILES");
    ctx().compadd1 = QStringLiteral("12 RING ROAD");
    ctx().compcity = QStringLiteral("SURAT");
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    if (ctx().compcn < 0) return false;
    for (const char* t : {"mas", "tcbl"})
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    (void)conn()->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    return conn()->exec(QStringLiteral("INSERT INTO mas (id, name, city, add1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n+1 FROM s WHERE n<2000) SELECT n, CONCAT('ACCOUNT ', LPAD(n, 6, '0')), 'SURAT', "
                                       "'RING ROAD' FROM s")) > 0
        && conn()->exec(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, clrdate, dvn, vn, id_mas, amt, desa) "
                                       "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<%1) "
                                       "SELECT n, n, 1, 1, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n %% 365 DAY), '%Y%m%d'), '1990-01-01', "
                                       "n DIV 365 + 1, n, n %% 2000 + 1, n %% 900 + 100, 'AGAINST BILL' FROM s")
                            .arg(kRows)
                            .replace(QStringLiteral("%%"), QStringLiteral("%"))) > 0;
}

// The register as a screen writes it: a date line before each date, one line a row, the date's
// total after its last row, breaks after whole records, the grand total.
bool writeRegister(const QString& path)
{
    report::TextRegister r({QStringLiteral("DISCOUNT REGISTER"), QStringLiteral("From : 01/04/2024  Upto : 31/03/2025"),
                            QStringLiteral("VCH. NO PARTY                     ADDRESS              NARATION        DISC.AMOUNT"),
                            {}});
    QByteArray day, nextDay;
    Decimal dayTotal, total;
    bool pending = false;
    struct Row {
        QByteArray date;
        qint64 vn;
        QString name, add1, desa;
        Decimal amt;
    } row;
    auto flush = [&](bool more) {
        if (!pending) return;
        if (row.date != day) {
            day = row.date;
            r.dateLine(c8tod(QString::fromLatin1(day)));
        }
        r.say(0, QString::number(row.vn).rightJustified(7, u' '));
        r.say(8, report::textField(row.name, 25));
        r.say(34, report::textField(row.add1, 20));
        r.say(55, report::textField(row.desa, 15));
        r.say(71, report::numField(row.amt, 11));
        r.newLine();
        dayTotal += row.amt;
        total += row.amt;
        if (!more || nextDay != day) {
            r.say(70, QString(12, u'-'));
            r.newLine();
            r.say(70, report::numField(dayTotal, 12));
            r.newLine();
            r.newLine();
            dayTotal = Decimal();
        }
        r.recordDone(more);
    };
    const int rc = conn()->forEachRow(kSelect, [&](const RawRow& raw) {
        nextDay = raw.bytes(0);
        flush(true);
        row = {raw.bytes(0), raw.integer(1), QString::fromUtf8(raw.bytes(2)), QString::fromUtf8(raw.bytes(3)),
               QString::fromUtf8(raw.bytes(4)), raw.decimal(5)};
        pending = true;
    });
    if (rc < 0) return false;
    nextDay.clear();
    flush(false);
    r.rule();
    r.say(70, report::numField(total, 12));
    r.newLine();
    r.closingRule();
    const QByteArray text = r.bytes();
    g_bytes = text.size();
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

void BM_Register(benchmark::State& state)
{
    const QString path = ctx().progFile(QStringLiteral("benchreg.txt"));
    g_register = zavbench::meanNs(state, [&] {
        if (!writeRegister(path)) state.SkipWithError("the register was not written");
    });
    state.counters["bytes"] = double(g_bytes);
    QFile::remove(path);
}

void BM_MariadbClient(benchmark::State& state) { g_client = zavbench::clientTime(state, kSelect, QLatin1String(kDb)); }

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    return zavbench::run(argc, argv, "bench_textregister", prepare, [] {
        if (g_client > 0)
            std::printf("text register of %d rows written to its file: %.1f ms, its SELECT through the mariadb client %.1f ms, "
                        "ratio %.2f (target 1.3)\n",
                        kRows, g_register / 1e6, g_client / 1e6, g_register / g_client);
    });
}
