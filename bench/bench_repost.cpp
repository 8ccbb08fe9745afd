// Re-posting of a period: 10,000 cash vouchers (a receipt with bank commission) and 10,000
// sales invoices of two tax categories, beside the same server work as bare statements sent by
// the mariadb client: the loading reads with the rows of each invoice, per document START
// TRANSACTION, the lock of its rows read again with its bill-wise rows, the deletion of its old
// rows, the multi-row inserts of the new ones, the old id given back to the new bill-wise row and
// COMMIT, then the search of the range for rows no document owns. Both sides replace rows that
// are there and take turns. Target: within 1.3 times the bare statements.
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "repost.h"
#include "sqltext.h"
#include "tablebuild.h"
#include "benchsupport.h"
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* kDb = "zavbench_repost";
// The seeding statements in prepare spell out 10000 themselves, so a new count has to be changed
// there as well, or the check of the posted totals fails.
constexpr int kDocs = 10000;
msg::Responder g_quiet;

Connection* conn() { return Connection::get(ctx().compcn); }

// The period must match kRange, which the bare statements use; it holds both seeded dates, 10
// April and 10 May 2024.
RepostOptions range(bool fresh)
{
    RepostOptions o;
    o.from8 = QStringLiteral("20240401");
    o.upto8 = QStringLiteral("20250331");
    o.fresh = fresh;
    return o;
}

bool prepare()
{
    if (!zavbench::openCompany(QLatin1String(kDb), {"mas", "mbook", "mstcat", "tcbl", "tslsh", "tslsh2", "tslshcalc", "zlgr", "olgr",
                                                    "zlgrdellog", "mastds", "mtdsnt"})) return false;
    msg::setResponder(&g_quiet);
    // An invoice of 3160 has 1000 + 50 in category 1 and 2000 + 100 in category 2, together 3150;
    // salesScript carries the remaining 10 in the first sales row as 1010. A voucher of 1000 with
    // commission 10 splits into 990 and 10. The scripts have these amounts, account ids and texts
    // written in, so a change here needs the same change there.
    const char* setup[] = {
        "INSERT INTO mas (id, name, outvw, id_mbook) VALUES (1,'PARTY A',1,0),(10,'SALES 1',0,0),(11,'TAX 1',0,0),(12,'SALES 2',0,0),"
        "(13,'TAX 2',0,0),(25,'BANK COMMISSION',0,0),(101,'HDFC BANK',0,2)",
        // A chart of accounts of a busy year's size: the look-ups of the run must not grow with it.
        "INSERT INTO mas (id, name, outvw, id_mbook) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<2000) "
        "SELECT 1000 + n, CONCAT('PARTY ', n), 1, 0 FROM s",
        "INSERT INTO mbook (id, book, type, bktype, notpost, retbus, id_mas) VALUES (1,'SLI','S',0,0,0,0),(2,'BHD','B',0,0,0,101)",
        "INSERT INTO mstcat (id, pursal, id_mass, id_mast) VALUES (1,'S',10,11),(2,'S',12,13)",
        "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, `date`, netamt, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1, 1, n, '20240410', 3160, 150 FROM s",
        "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, 1, 1000, 50 FROM s UNION ALL "
        "SELECT n, 2, 2000, 100 FROM s",
        "INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, id_mas, `date`, vn, amt, cd, commi, desa, bank) WITH RECURSIVE s(n) AS "
        "(SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<10000) SELECT n, n, 2, 1, 1, '20240510', n, 1000, 'C', 10, 'BY CHEQUE', 'SBI' FROM s",
    };
    for (const char* sql : setup)
        if (conn()->exec(QLatin1String(sql)) < 0) return false;
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCINCBJ", "PAYDIS_CBJ"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
    // Account 25 is the BANK COMMISSION row inserted above; cashScript writes the 10 of each
    // voucher to the same id.
    setSetting(QStringLiteral("cdcomm"), SettingValue::account(25));
    // Comes after the mstcat rows are in and before the first posting; zero counts as a failure
    // because two categories were just inserted.
    if (loadPostingCategories() <= 0) return false;
    // Every document has its rows already, as a posted period has them.
    const RepostResult c = runRepostKind(repostKind(RepostKind::CashBank), range(false));
    const RepostResult s = runRepostKind(repostKind(RepostKind::Sales), range(true));
    // A shortfall of even one document fails the set-up, since the timed runs would then not be
    // replacing a full set of rows.
    return c.posted == kDocs && s.posted == kDocs;
}


// Supplies both bounds of a BETWEEN, so in 'BETWEEN %1 AND LEFT(...)' the visible AND already
// starts the next condition.
const QString kRange = QStringLiteral("'20240401' AND '20250331'");

// Builds the work of re-posting all vouchers as client text: 3 loading reads, 5 statements for
// each of 10,000 vouchers and one closing search, 50,004 in all. The FOR UPDATE read holds the
// voucher's rows until its COMMIT.
QString cashScript()
{
    QStringList s;
    s << QStringLiteral("SELECT t.uid_parent FROM tcbl t JOIN mbook b ON b.id = t.id_mbook WHERE t.date BETWEEN %1 AND LEFT(b.type, 1) IN "
                        "('C', 'B') GROUP BY t.uid_parent HAVING COUNT(*) = 1 ORDER BY MIN(t.date), t.uid_parent").arg(kRange)
      << QStringLiteral("SELECT id, type, id_mas FROM mbook ORDER BY id") << QStringLiteral("SELECT id, name, id_mbook FROM mas ORDER BY id");
    // %1 is the voucher and fills the cheque text, uid and vn; %2 is the amount, %3 and %4 are the
    // two texts, %5 is entidx and %6 the account. One arg call with all six replaces them in a
    // single pass, so a % inside an inserted text is not taken for a marker.
    const QString row = QStringLiteral("(%2,'','C','SBI Chq.%1 ','20240510','','','%3','%4',0,%5,%6,2,1,0,%1,0,%1)");
    for (int uid = 1; uid <= kDocs; ++uid) {
        const QString n = QString::number(uid);
        // The + binds tighter than <<, so the INSERT head and its two rows become one list entry;
        // as separate entries, the join would put semicolons between them.
        s << QStringLiteral("START TRANSACTION")
          << QStringLiteral("SELECT uid, id_mbook, id_mbrnch, id_mas, id_mas2, date, vn, amt, disc, intrs, commi, bcomm, tds, id_tdsac, id_discac, "
                            "discvn, discnar, chqref, bank, desa, desb, des3, des4, id_magy, gst, igst, sgst, cgst, id_mstcat FROM tcbl "
                            "WHERE uid_parent = %1 FOR UPDATE").arg(n)
          << QStringLiteral("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=2").arg(n)
          << QStringLiteral("INSERT INTO zlgr (amt,bn,cd,chqnar,`date`,des3,des4,desa,desb,disclgr,entidx,id_mas,id_mbook,id_mbrnch,id_pstbook,"
                            "uid,uid_pstunq,vn) VALUES ") +
                 row.arg(n, QStringLiteral("990.00"), QStringLiteral("BY CHEQUE"), QString(), QStringLiteral("0"), QStringLiteral("1")) + u',' +
                 row.arg(n, QStringLiteral("10.00"), QStringLiteral("PARTY A"), QStringLiteral("BY CHEQUE"), QStringLiteral("2"), QStringLiteral("25"))
          << QStringLiteral("COMMIT");
    }
    // Looks for ledger rows of book 2 whose voucher is gone, dated outside the period, on an
    // account tied to book 1, or split over several rows. The seeded vouchers own all their rows,
    // so nothing should come back, but the server still pays for the search.
    s << QStringLiteral("SELECT DISTINCT o.uid, o.id_mbook FROM (SELECT x.uid, x.id_mbook FROM zlgr x JOIN mbook b ON b.id = x.id_mbook "
                        "WHERE x.id_mbook IN (2) AND x.date BETWEEN %1 AND LEFT(b.type, 1) IN ('C', 'B') "
                        "AND NOT (EXISTS (SELECT 1 FROM tcbl t LEFT JOIN mas m ON m.id = t.id_mas WHERE t.uid = x.uid AND t.id_mbook = x.id_mbook "
                        "AND t.date BETWEEN %1 AND IFNULL(m.id_mbook, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM tcbl t2 WHERE t2.uid_parent = "
                        "t.uid_parent AND t2.uid <> t.uid)))) o ORDER BY o.uid, o.id_mbook").arg(kRange);
    return s.join(QStringLiteral(";\n")) + u';';
}

QString salesScript()
{
    // Ends inside its WHERE clause, so further conditions can be added with AND, as the closing
    // search does, or a subquery closed right after it.
    const QString docs = QStringLiteral("FROM tslsh h JOIN mbook b ON b.id = h.id_mbook WHERE h.date BETWEEN %1 AND b.notpost = 0 AND b.type = 'S' "
                                        "AND b.retbus = 0").arg(kRange);
    // Each invoice's rows, read with the load and again under its lock with its bill-wise rows.
    const QString columns = QStringLiteral("h.*, s.*, k.*");
    // Kept apart from the column list because the prepared read puts olgr columns between the two
    // and one more join after them.
    const QString from = QStringLiteral(" FROM tslsh h LEFT JOIN tslsh2 s ON s.uid = h.uid LEFT JOIN tslshcalc k ON k.uid = h.uid");
    const QString rows = columns + from;
    QStringList s;
    // The PREPARE has to come before the loop that executes it, in the same client session. Its
    // text goes through sqlq because it holds quotes of its own, and its markers are filled in
    // order: the book for o.id_mbook, then the invoice for h.uid.
    s << QStringLiteral("SELECT id, pursal, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst, tamt, tstamt, tdisc FROM mstcat ORDER BY id")
      << QStringLiteral("SELECT h.* %1 ORDER BY h.date, CAST(h.bn AS UNSIGNED), h.uid").arg(docs)
      << QStringLiteral("SELECT h.uid, %1 WHERE h.uid IN (SELECT h.uid %2)").arg(rows, docs)
      << QStringLiteral("PREPARE zav_repost_rows FROM %1")
             .arg(sqlq(QStringLiteral("SELECT %1, o.euid, CONCAT_WS('|', o.id_mas, TRIM(o.bn), o.bndt)%2 LEFT JOIN olgr o ON o.uid = h.uid "
                                      "AND o.id_mbook = ? WHERE h.uid = ? FOR UPDATE").arg(columns, from)))
      << QStringLiteral("SELECT s.* FROM tslsh2 s WHERE s.uid IN (SELECT h.uid %1) ORDER BY s.uid, s.id").arg(docs)
      << QStringLiteral("SELECT k.* FROM tslshcalc k WHERE k.uid IN (SELECT h.uid %1)").arg(docs)
      << QStringLiteral("SELECT id, book, bktype, notpost, retbus FROM mbook ORDER BY id")
      << QStringLiteral("SELECT id, name, id_mbook, outvw, atype, id_magt FROM mas ORDER BY id");
    const QString row = QStringLiteral("(%2,'%1','%3','','20240410','','','%4','',0,0,%5,1,1,1,%1,%1,%1)");
    for (int uid = 1; uid <= kDocs; ++uid) {
        const QString n = QString::number(uid);
        // Each invoice takes eight statements, and its five ledger rows balance: 1010 + 50 + 2000
        // + 100 - 3160 = 0. The UPDATE must follow the olgr INSERT directly, because
        // LAST_INSERT_ID() gives the id generated by the session's latest insert, and another
        // insert in between could make it point elsewhere.
        s << QStringLiteral("START TRANSACTION") << QStringLiteral("EXECUTE zav_repost_rows USING 1, %1").arg(n)
          << QStringLiteral("DELETE FROM zlgr WHERE uid=%1 AND id_mbook=1").arg(n) << QStringLiteral("DELETE FROM olgr WHERE uid=%1 AND id_mbook=1").arg(n)
          << QStringLiteral("INSERT INTO zlgr (amt,bn,cd,chqnar,`date`,des3,des4,desa,desb,disclgr,entidx,id_mas,id_mbook,id_mbrnch,id_pstbook,"
                            "uid,uid_pstunq,vn) VALUES ") +
                 QStringList{row.arg(n, QStringLiteral("1010.00"), QStringLiteral("C"), QStringLiteral("INV.-(1) PARTY A"), QStringLiteral("10")),
                             row.arg(n, QStringLiteral("50.00"), QStringLiteral("C"), QStringLiteral("TAX INV.-(1)"), QStringLiteral("11")),
                             row.arg(n, QStringLiteral("2000.00"), QStringLiteral("C"), QStringLiteral("INV.-(1) PARTY A"), QStringLiteral("12")),
                             row.arg(n, QStringLiteral("100.00"), QStringLiteral("C"), QStringLiteral("TAX INV.-(1)"), QStringLiteral("13")),
                             row.arg(n, QStringLiteral("-3160.00"), QStringLiteral("D"), QStringLiteral("INV.-(1)"), QStringLiteral("1"))}
                     .join(u',')
          << QStringLiteral("INSERT INTO olgr (amt,bn,bndt,cd,`date`,duedate,id_mas,id_mbook,id_mbrnch,uid,vn,vndt) VALUES "
                            "(-3160.00,'%1','20240410','D','20240410','2024-04-10',1,1,1,%1,%1,'20240410')").arg(n)
          << QStringLiteral("UPDATE olgr SET euid = %1 WHERE euid = LAST_INSERT_ID()").arg(n) << QStringLiteral("COMMIT");
    }
    // Reuses docs to ask whether an invoice in the period still owns each ledger row; DEALLOCATE
    // comes last, once no EXECUTE is left.
    s << QStringLiteral("SELECT DISTINCT o.uid, o.id_mbook FROM (SELECT x.uid, x.id_mbook FROM zlgr x JOIN mbook b ON b.id = x.id_mbook "
                        "WHERE x.id_mbook IN (1) AND x.date BETWEEN %1 AND b.type = 'S' AND b.retbus = 0 "
                        "AND NOT (EXISTS (SELECT 1 %2 AND h.uid = x.uid AND h.id_mbook = x.id_mbook))) o ORDER BY o.uid, o.id_mbook")
             .arg(kRange, docs)
      << QStringLiteral("DEALLOCATE PREPARE zav_repost_rows");
    return s.join(QStringLiteral(";\n")) + u';';
}

// A kind's re-posting and its bare statements in turns, one of each an iteration, so a server
// busier for a while slows both alike; means and medians in ns.
zavbench::Figures g_cashFig, g_salesFig;

void timed(benchmark::State& state, RepostKind kind, bool fresh, const QString& script, zavbench::Figures& out)
{
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            // A run that posts fewer documents does less work than the script, so its time would
            // not be comparable and the benchmark is marked as failed.
            if (runRepostKind(repostKind(kind), range(fresh)).posted != kDocs) state.SkipWithError("re-posting failed");
        },
        [&] {
            if (zavbench::clientNs(script, QLatin1String(kDb)) < 0) state.SkipWithError("the client failed");
        });
    out = zavbench::figuresOf(t);
}

void RepostCash(benchmark::State& state) { timed(state, RepostKind::CashBank, false, cashScript(), g_cashFig); }
void RepostSales(benchmark::State& state) { timed(state, RepostKind::Sales, true, salesScript(), g_salesFig); }

// A fixed count keeps the library from calling the function again to settle the iterations, so
// each long script is built once and the medians come from three turns.
BENCHMARK(RepostCash)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(RepostSales)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void print(const char* what, const zavbench::Figures& f)
{
    // Both sides must have a time, which keeps a filtered-out benchmark from printing and the mean
    // ratio from dividing by zero.
    if (f.system > 0 && f.baseline > 0)
        std::printf("re-posting %d %s %.0f ms, bare statements %.0f ms (ratio %.2f, target 1.3); medians %.0f ms and %.0f ms, ratio %.2f\n",
                    kDocs, what, f.system / 1e6, f.baseline / 1e6, f.system / f.baseline, f.systemMedian / 1e6, f.baselineMedian / 1e6,
                    f.systemMedian / f.baselineMedian);
}

} // namespace

int main(int argc, char** argv)
{
    return zavbench::run(argc, argv, "bench_repost", prepare, [] {
        print("cash vouchers", g_cashFig);
        print("invoices", g_salesFig);
    });
}
