// Re-saving a stored sales line of 300 meter rows through the line-item screen's save (the checks,
// the line locked and read, its update, the detail rows deleted and written again, the commit),
// beside the bare statements of the same reads and writes sent on the same connection in one
// transaction, in as many requests as the save sends, the two taking turns. Neither side runs
// the bill totals (the host here has none). Target: within 1.3 times the bare statements.
#include "benchsupport.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lineentry.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "tablebuild.h"
#include "voucherhosts.h"
#include <QMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 300;
const char* kDb = "zavbench_lineentry";
double g_save = 0, g_bare = 0, g_saveMedian = 0, g_bareMedian = 0;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

class Host : public QObject, public LineScreenHost {
public:
    QString bookSubtype() const override { return QStringLiteral("SLI"); }
    int bookKind() const override { return 1; }
    QString headerBillNo() const override { return QStringLiteral("1"); }
    void setCurrentLine(qint64 euid) override { current = euid; }
    bool cmdcalc() override { return true; }
    void rebuildLineGrid() override {}
    qint64 current = 0;
};

class BenchLine : public LineEntryBase {
public:
    BenchLine() : LineEntryBase([] {
        LineEntryConfig c;
        c.objectName = QStringLiteral("benchline");
        c.meterRows = kRows;
        return c;
    }()) {}
};

Host g_host;
std::unique_ptr<BenchLine> g_line;
qint64 g_euid = 0;

std::unique_ptr<BenchLine> openLine(qint64 euid)
{
    HandOver& h = handover();
    h.uid21 = 100;
    h.euid21 = euid;
    h.bkcode21 = QStringLiteral("3");
    h.addmode21 = euid == -9;
    h.callFromForm1 = &g_host;
    auto s = std::make_unique<BenchLine>();
    if (!s->Load()) return nullptr;
    s->prepare();
    return s;
}

bool prepare()
{
    msg::setResponder(&g_quiet);
    ctx().compdatabase = QLatin1String(kDb);
    ctx().compcn = zavbench::openDatabase(QLatin1String(kDb), true);
    ctx().branchcode = QStringLiteral("1");
    if (ctx().compcn < 0) return false;
    for (const char* t : {"mbook", "mas", "mprd", "mstcat", "mchart", "mpack", "mcompi", "mcont", "mstamp", "tslsh", "tslsl", "tslsld",
                          "tmarka", "tpzrlc", "tjgrpt", "topenl", "tpurl", "tpurh"})
        if (createTable(QLatin1String(t)) < 0) return false;
    if (conn()->exec(QStringLiteral(
            "INSERT INTO mbook (id, book, name, type, bktype) VALUES (3, 'SL', 'SALES', 'S', 1);"
            "INSERT INTO mas (id, name) VALUES (10, 'AMBIKA TEX');"
            "INSERT INTO mprd (id, name, ignorecut, priceon, price) VALUES (21, 'GREY', 1, 'M', 10);"
            "INSERT INTO mstcat (id, name, strate, pursal, ftype) VALUES (1, 'GST 5%', 5, 'S', 'F');"
            "INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (100, '20240510', '1', 3, 1, 10)"))
        < 0)
        return false;
    auto add = openLine(-9);
    if (!add) return false;
    add->product()->setSeleval(21);
    add->productLeft(false);
    add->taxType()->setSeleval(1);
    ResultSet* r = rs(LineEntryBase::meterSet());
    for (int i = 1; i <= kRows; ++i) {
        r->go(i);
        r->setValue(QStringLiteral("pcs"), 1);
        r->setValue(QStringLiteral("meter"), QVariant::fromValue(Decimal(40 + i % 7)));
        r->setValue(QStringLiteral("designno"), QStringLiteral("D%1").arg(i));
    }
    add->detailMoved();
    if (!add->save()) return false;
    g_euid = g_host.current;
    add.reset();
    g_line = openLine(g_euid);
    return g_line && conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsld")).toInt() == kRows;
}

// The same server work as hand-written statements: the line read under its lock (an edit is
// compared with the line it loaded), the line's columns that the screen holds, and the detail
// rows replaced in one request, as the save sends them.
bool bareStatements()
{
    static const QString lock = QStringLiteral("SELECT * FROM tslsl WHERE euid = %1 FOR UPDATE").arg(QString::number(g_euid));
    static const QString update =
        QStringLiteral("UPDATE tslsl SET id_mstcat=1,amt=123.00,id_mbrnch=1,id_mbook=3,desa='',desb='',id_mprd=21,id_mgrp=0,"
                       "cut=0.00,pcs=300.00,meter=12300.000,ignorecut=1,priceon='M',fressec='F',price=10.000,goodsdtl='',"
                       "spmarka='',sprate=10.00,sn=0,id_mchart=0,id_mpack=0,id_mcomp=0,baleno='1',id_mstamp=0,tpthan=0.00,"
                       "goodsdtlb='',fullmeter=12300.00,invdisc=0.00,invdiscamt=0.00,netprice=10.0000,id_mcont=0 WHERE euid=%1")
            .arg(QString::number(g_euid));
    static const QString replace = [] {
        QString sql = QStringLiteral("DELETE FROM tslsld WHERE uid=100 AND euid=%1;INSERT INTO tslsld (uid,euid,pcs,meter,cut,color,designno) VALUES ")
                          .arg(QString::number(g_euid));
        for (int i = 1; i <= kRows; ++i)
            sql += QStringLiteral("%1(100,%2,1.00,%3.000,0.00,'','D%4')")
                       .arg(i == 1 ? QString() : QStringLiteral(","), QString::number(g_euid), QString::number(40 + i % 7), QString::number(i));
        return sql;
    }();
    return conn()->begin() >= 0 && conn()->forEachRow(lock, [](const RawRow&) {}) >= 0 && conn()->exec(update) >= 0 && conn()->exec(replace) >= 0
        && conn()->commit() >= 0;
}

// Each save from a freshly opened line, as a clerk's: a saved screen's stored figures are no
// longer those it read, and the save refuses them as changed on another desktop. The old
// screen goes first: the screens share the meter rows' result set.
bool reopen()
{
    g_line.reset();
    g_line = openLine(g_euid);
    return g_line != nullptr;
}

// The requests each side sends, counted by their first word (a text of several statements is one).
QString kinds(const std::function<void()>& pass)
{
    QMap<QString, int> n;
    (void)zavbench::loggedStatements(conn(), pass, nullptr, [&](const QString& s) {
        ++n[s.section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper()];
        return false;
    });
    QStringList out;
    for (auto it = n.cbegin(); it != n.cend(); ++it) out << QStringLiteral("%1 %2").arg(it.key(), QString::number(it.value()));
    return out.join(QStringLiteral(", "));
}

// One save and one bare transaction each iteration, one after the other, so a server slower
// for a while (another client's commits, the purge) slows both sides alike; the medians beside
// the means, so one turn that met a stall of the server does not decide the ratio.
void ResaveBesideBareStatements(benchmark::State& state)
{
    zavbench::settle(conn());
    // Both sides start from the same untimed reopening, so neither finds the server warmer.
    const zavbench::Turns turns = zavbench::inTurns(
        state,
        [&] {
            if (!g_line || !g_line->save()) state.SkipWithError("save refused");
        },
        [&] {
            if (!bareStatements()) state.SkipWithError("statements failed");
        },
        [&] {
            if (!reopen()) state.SkipWithError("the line did not open");
        });
    const std::vector<qint64>& save = turns.first;
    const std::vector<qint64>& bare = turns.second;
    const int stored = conn()->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsld")).toInt();
    if (stored != kRows) state.SkipWithError(QStringLiteral("%1 detail rows stored").arg(stored).toStdString().c_str());
    g_save = zavbench::mean(save);
    g_bare = zavbench::mean(bare);
    g_saveMedian = zavbench::median(save);
    g_bareMedian = zavbench::median(bare);
    state.counters["save_ms"] = g_save / 1e6;
    state.counters["bare_ms"] = g_bare / 1e6;
}

BENCHMARK(ResaveBesideBareStatements)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_lineentry", prepare, [] {
        if (g_save > 0 && g_bare > 0) {
            std::printf("line re-save %.2f ms, bare statements %.2f ms (means); %.2f and %.2f ms (medians)\n", g_save / 1e6, g_bare / 1e6,
                        g_saveMedian / 1e6, g_bareMedian / 1e6);
            std::printf("line re-save / bare statements = %.2f, of the medians %.2f (target <= 1.3)\n", g_save / g_bare,
                        g_bareMedian > 0 ? g_saveMedian / g_bareMedian : 0.0);
        }
        if (reopen()) {
            const QString saved = kinds([] { (void)g_line->save(); });
            const QString bare = kinds([] { (void)bareStatements(); });
            std::printf("requests of the save: %s\nrequests of the bare statements: %s\n", qPrintable(saved), qPrintable(bare));
        }
        g_line.reset();
    });
}
