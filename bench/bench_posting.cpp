// Posting of 10,000 sales invoices of two tax categories, each in its own transaction, beside
// bare statements of the same server work per invoice, the texts made beforehand and sent
// through the same connection: the read of the invoice with its book, party and tax summary,
// the deletion of its old ledger and bill-wise rows, and the multi-row inserts of the new ones,
// one transaction each. Both sides replace rows that are there, and are timed in turns, each
// after the purge has caught up. Target: within 1.3 times the bare statements.
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

const char* kDb = "zavbench_posting";
constexpr int kDocs = 10000;
zavbench::Figures g_fig;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "zlgr", "olgr", "zlgrdellog", "mastds",
                                                    "mtdsnt"})) return false;
    msg::setResponder(&g_quiet);
    const char* setup[] = {
        "INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES 1',0),(11,'TAX 1',0),(12,'SALES 2',0),(13,'TAX 2',0)",
        "INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'SLI',0,0,0)",
        "INSERT INTO mstcat (id, pursal, id_mass, id_mast) VALUES (1,'S',10,11),(2,'S',12,13)",
        "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1, 1, n, '20240410', 3160, 150 FROM s",
        "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1000, 50 FROM s UNION ALL "
        "SELECT n, 2, 2000, 100 FROM s",
    };
    for (const char* sql : setup)
        if (conn()->exec(QLatin1String(sql)) < 0) return false;
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    return loadPostingCategories() > 0;
}

void PostingBesideBare(benchmark::State& state)
{
    (void)conn()->exec(QStringLiteral("TRUNCATE zlgr; TRUNCATE olgr"));
    QStringList reads, texts;
    for (int uid = 1; uid <= kDocs; ++uid) {
        const QString n = QString::number(uid);
        // The header's columns a posting uses, its book, the party and the account facing it, and
        // the tax summary's rows.
        reads << QStringLiteral("SELECT h.uid, h.id_mbook, h.id_mbrnch, h.id_mas, h.id_drcode, h.id_magt, h.id_tdsac, h.id_discac, h.bn, "
                                "h.slno, h.psno, h.`date`, h.duedate, h.remark, h.cscr, h.netamt, h.scstamt, h.lstamt, h.onamt, h.bcomm, "
                                "h.disc, h.intr, h.tds, b.id, b.book, b.bktype, b.notpost, b.retbus, a.id, a.name, a.outvw, a.id_magt, "
                                "d.id, d.name, d.outvw, d.id_magt, s.uid, s.id_mstcat, s.tsale, s.lstamt, s.sgstamt, s.cgstamt, s.igstamt "
                                "FROM tslsh h LEFT JOIN mbook b ON b.id = h.id_mbook LEFT JOIN mas a ON a.id = h.id_mas "
                                "LEFT JOIN mas d ON d.id = h.id_drcode LEFT JOIN tslsh2 s ON s.uid = h.uid WHERE h.uid=%1 ORDER BY s.id")
                     .arg(n);
        const QString row = QStringLiteral("(%2,'101','%3','','20240410','','','%4','',0,0,%5,1,1,1,%1,%1,%1)");
        texts << QStringLiteral("INSERT INTO zlgr (amt,bn,cd,chqnar,`date`,des3,des4,desa,desb,disclgr,entidx,id_mas,id_mbook,"
                                "id_mbrnch,id_pstbook,uid,uid_pstunq,vn) VALUES ") +
                     QStringList{row.arg(n, QStringLiteral("1010.00"), QStringLiteral("C"), QStringLiteral("INV.-(1) PARTY A"), QStringLiteral("10")),
                                 row.arg(n, QStringLiteral("50.00"), QStringLiteral("C"), QStringLiteral("TAX INV.-(1)"), QStringLiteral("11")),
                                 row.arg(n, QStringLiteral("2000.00"), QStringLiteral("C"), QStringLiteral("INV.-(1) PARTY A"), QStringLiteral("12")),
                                 row.arg(n, QStringLiteral("100.00"), QStringLiteral("C"), QStringLiteral("TAX INV.-(1)"), QStringLiteral("13")),
                                 row.arg(n, QStringLiteral("-3160.00"), QStringLiteral("D"), QStringLiteral("INV.-(1)"), QStringLiteral("1"))}
                         .join(u',') +
                     QStringLiteral("; INSERT INTO olgr (amt,bn,bndt,cd,`date`,duedate,id_mas,id_mbook,id_mbrnch,uid,vn,vndt) VALUES "
                                    "(-3160.00,'101','20240410','D','20240410','2024-04-10',1,1,1,%1,%1,'20240410')").arg(n);
        texts.last().prepend(QStringLiteral("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=1; DELETE FROM olgr WHERE uid=%1 AND id_mbook=1; ").arg(n));
    }
    long long fields = 0;
    const auto visit = [&](const RawRow& r) { fields += r.count; };
    const auto pass = [&] {
        for (int i = 0; i < kDocs; ++i)
            if (conn()->forEachRow(reads[i], visit) < 0 || conn()->begin() < 0 || conn()->exec(texts[i]) < 0 || conn()->commit() < 0)
                return false;
        return true;
    };
    PostingInput in;
    in.bk1 = QStringLiteral("SLI");
    in.invflh = QStringLiteral("tslsh");
    in.invflh2 = QStringLiteral("tslsh2");
    // A first pass leaves every invoice's rows in place, as a posted period has them.
    if (!pass()) return state.SkipWithError("statements failed");
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            for (qint64 uid = 1; uid <= kDocs; ++uid) {
                int qr = 0;
                farepl(uid, in, qr);
                if (qr < 0) return state.SkipWithError("posting failed");
            }
        },
        [&] {
            if (!pass()) state.SkipWithError("statements failed");
        },
        [] { zavbench::settle(conn()); });
    g_fig = zavbench::figuresOf(t);
    if (fields == 0) state.SkipWithError("nothing read");
    zavbench::settle(conn());
}

BENCHMARK(PostingBesideBare)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_posting", prepare, [] {
        zavbench::printFigures(QStringLiteral("farepl of %1 invoices").arg(kDocs), g_fig,
                               QStringLiteral("bare statements of their reads, deletions and inserts"));
    });
}
