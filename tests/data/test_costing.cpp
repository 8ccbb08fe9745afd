// The process batches' data layer: the cost summary builders over real batches, the tally of a
// batch against its recipe, the batch serial and its duplicate test under two desktops, and the
// rate proposal.
#include "batchkinds.h"
#include "batchsummary.h"
#include "recipecost.h"
#include "connection.h"
#include "context.h"
#include "tally.h"
#include "testdb.h"
#include "valuebag.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

// Fixture for the tests that need the database. SetUp() seeds a small set of masters, batch()
// writes raw batch rows, the code under test runs, and summary() or rows() reads the result back
// as text. Tests choose their own uid per batch, so one test can hold several batches side by
// side.
class Costing : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the deletes and inserts below already need its
        // connection.
        DbTest::SetUp();
        // The tables are emptied before the masters go in under fixed ids: a leftover row would
        // clash with an id, join a batch's totals or push a serial up.
        for (const char* t : {"tfbomh", "tfboml", "tfboms", "tbbomh", "tbboml", "tbboms", "tjbomh", "tjboml", "tjboms", "tcbomh",
                              "tcboml", "munit", "mbrnch", "mgrp", "mcprd", "mproc", "mcont", "mmarka", "mprd", "mchart", "mclr",
                              "toprl", "mbook"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().branchcode = QStringLiteral("1");
        // The same financial year that scope() passes to the serial tests, 1 April 2024 to 31
        // March 2025.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO munit (id, name, utype) VALUES (1, 'FARMATEX', 2), (2, 'MERC', 3), (3, 'JET', 1)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'CITY')");
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUX')");
        // LOST names group 99, which mgrp does not hold, just as M-ORPHAN further down names a
        // quality absent from mprd; SummaryEdgeCases relies on both gaps. The prices of RED and
        // SODA are the master rates RateProposal falls back to, 40 and 9.
        ok("INSERT INTO mcprd (id, name, id_mgrp, price) VALUES (1, 'RED', 1, 40), (2, 'BLUE', 1, 50), (3, 'SODA', 2, 9), "
           "(4, 'SALT', 2, 3), (5, 'LOST', 99, 1)");
        ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (1, 'STENTER', 3, 1), (2, 'JET 1', 1, 3)");
        ok("INSERT INTO mcont (id, name) VALUES (1, 'RAM'), (2, 'SHAM')");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC')");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'M-A', 1), (2, 'M-B', 1), (3, 'M-C', 2), (4, 'M-ORPHAN', 77)");
        ok("INSERT INTO mchart (id, name) VALUES (1, 'SHADES')");
        ok("INSERT INTO mclr (id, name, id_mchart) VALUES (1, '101', 1)");
    }

    // Rows of a query, each its columns joined by '|'.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        // A failed query is reported here but does not stop the test; the caller then gets
        // whatever was collected. A query that finds no rows must still return a positive result,
        // since SummaryEdgeCases reads an empty summary through this call.
        EXPECT_GT(db()->forEachRow(sql, [&](const RawRow& r) {
            QStringList cols;
            for (unsigned int i = 0; i < r.count; ++i) cols << r.text(i);
            out << cols.join(u'|');
        }), 0) << qPrintable(db()->lastError());
        return out;
    }

    QStringList summary(const char* table, qint64 uid)
    {
        // The ordering lets callers compare the result as a plain list. In
        // "1|1|3|2|10.00|1050.500|6.000|25.00|20.00" the fields are type 1, group 1, marka 3,
        // quality 2, 10 pieces, 1050.5 meters, quantity 6, cost 25.00 and matched tally amount
        // 20.00.
        return rows(QStringLiteral("SELECT type, id_mgrp, id_mmarka, id_mprd, than, meter, qty, amt, bamt FROM %1 WHERE uid = %2 "
                                   "ORDER BY type, id_mgrp, id_mmarka")
                        .arg(QLatin1String(table), QString::number(uid)));
    }

    // A farmatex batch: its markas (marka, than, meters), consumption (chemical, qty, amt, type) and
    // tally lines (chemical, amt, atype).
    struct L3 { int marka; const char* than; const char* meter; };
    // The defaults describe a plain line: type 1, process 1, contractor 1. Type 2 is jigger use in
    // a jet batch. Tests pass 0 for process or contractor to leave them out.
    struct L1 { int chem; const char* qty; const char* amt; int type = 1; int proc = 1; int cont = 1; };
    struct L4 { int chem; const char* amt; int atype; };
    // Writes one header and its lines directly, past the code that saves batches, so a test can
    // set up states such as zero pieces or an unknown marka. A header name other than tfbomh or
    // tbbomh gets the jet header. The header values are fixed, and the tests expect them back in
    // the summary, for example F-7 with serial 7.
    void batch(const char* h, const char* l, qint64 uid, const QVector<L3>& markas, const QVector<L1>& used, const QVector<L4>& tally = {})
    {
        const QString u = QString::number(uid);
        const QString head = QLatin1String(h);
        if (head == QLatin1String("tfbomh"))
            ok(QStringLiteral("INSERT INTO tfbomh (uid, slno, batch, date, id_mas, id_munit, id_mbrnch, redyeing) "
                              "VALUES (%1, 7, 'F-7', '20240410', 30, 1, 1, 1)").arg(u));
        else if (head == QLatin1String("tbbomh"))
            ok(QStringLiteral("INSERT INTO tbbomh (uid, slno, batch, date, id_munit, id_mbrnch, proctype, isuproc) "
                              "VALUES (%1, 8, 'B-8', '20240410', 2, 1, 3, 4)").arg(u));
        else
            ok(QStringLiteral("INSERT INTO tjbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mchart, id_mclr) "
                              "VALUES (%1, 9, 'J-9', '20240410', 3, 1, 1, 1)").arg(u));
        // One table holds all the line kinds, told apart by type: 3 for a marka, with its pieces
        // in qty; the consumption's own type, 1 or 2; and 4 for a tally line.
        const QString lines = QLatin1String(l);
        for (const L3& m : markas)
            ok(QStringLiteral("INSERT INTO %1 (uid, type, id_mmarka, qty, ameter) VALUES (%2, 3, %3, %4, %5)")
                   .arg(lines, u, QString::number(m.marka), QLatin1String(m.than), QLatin1String(m.meter)));
        for (const L1& c : used)
            ok(QStringLiteral("INSERT INTO %1 (uid, type, id_mcprd, qty, amt, id_mproc, id_mcont, id_munit) VALUES (%2, %3, %4, %5, %6, %7, %8, 1)")
                   .arg(lines, u, QString::number(c.type), QString::number(c.chem), QLatin1String(c.qty), QLatin1String(c.amt),
                        QString::number(c.proc), QString::number(c.cont)));
        for (const L4& t : tally)
            ok(QStringLiteral("INSERT INTO %1 (uid, type, id_mcprd, amt, atype) VALUES (%2, 4, %3, %4, %5)")
                   .arg(lines, u, QString::number(t.chem), QLatin1String(t.amt), QString::number(t.atype)));
    }
};

TEST_F(Costing, FarmatexRowsSpreadEachGroupOverTheMarkasByPieces)
{
    // Markas of 30 and 10 pieces; the dyes cost 100.00 over two lines, the auxiliaries 12.00; the
    // dyes' tally gives 80.00 matched (atype 1) and 5.00 unmatched (atype 0).
    batch("tfbomh", "tfboml", 1, {{1, "30", "3000"}, {3, "10", "1050.5"}},
          {{1, "4", "60"}, {2, "2", "40", 1, 1, 2}, {3, "6", "12"}}, {{1, "80", 1}, {2, "5", 0}});
    // Marka 1 has 30 of the 40 pieces, so it takes 100.00 * 30 / 40 = 75.00 of the dyes and 80.00
    // * 30 / 40 = 60.00 of their tally; marka 3 takes 25.00 and 20.00. The unmatched 5.00 is left
    // out. The quantity is not spread: both rows show the group's full 6. Two groups over two
    // markas make 4 rows.
    const SummaryBuild b = fersumupdate(db(), 1);
    ASSERT_TRUE(b.ok) << qPrintable(b.error);
    EXPECT_EQ(b.rows, 4);
    EXPECT_EQ(summary("tfboms", 1), QStringList({
                                        "1|1|1|1|30.00|3000.000|6.000|75.00|60.00",
                                        "1|1|3|2|10.00|1050.500|6.000|25.00|20.00",
                                        "1|2|1|1|30.00|3000.000|6.000|9.00|0.00",
                                        "1|2|3|2|10.00|1050.500|6.000|3.00|0.00",
                                    }));
    // The header's number, serial, flag and party; the group's first line's contractor; this desktop's branch.
    EXPECT_EQ(rows("SELECT DISTINCT batch, slno, redyeing, id_mas, id_mchart, id_mclr, id_mbrnch FROM tfboms WHERE uid = 1"),
              QStringList({"F-7|7|1|30|0|0|1"}));
    // RED's line names contractor 1 and BLUE's, entered after it in the same group, names 2; the
    // group's row must show 1.
    EXPECT_EQ(rows("SELECT id_mgrp, id_mcont, id_mproc, id_munit FROM tfboms WHERE uid = 1 AND id_mmarka = 1 ORDER BY id_mgrp"),
              QStringList({"1|1|1|1", "2|1|1|1"}));

    // Built again: the same rows, no more.
    ASSERT_TRUE(fersumupdate(db(), 1).ok);
    // A build that added to the earlier rows instead of replacing them would leave 8 here.
    EXPECT_EQ(summary("tfboms", 1).size(), 4);
    EXPECT_EQ(summary("tfboms", 1)[0], "1|1|1|1|30.00|3000.000|6.000|75.00|60.00");
}

TEST_F(Costing, SummaryEdgeCases)
{
    // Three markas of one piece: a third each, rounded on its own.
    batch("tfbomh", "tfboml", 2, {{1, "1", "100"}, {2, "1", "100"}, {3, "1", "100"}}, {{1, "3", "100"}});
    ASSERT_TRUE(fersumupdate(db(), 2).ok);
    // The three shares add up to 99.99. The remaining 0.01 is not put on any marka, so a summary's
    // total can differ slightly from the consumption it came from.
    EXPECT_EQ(rows("SELECT amt FROM tfboms WHERE uid = 2 ORDER BY id_mmarka"), QStringList({"33.33", "33.33", "33.33"}));

    // One marka on two lines: one row, pieces and meters summed; a marka missing from the
    // masters (or whose quality is) gets no row; a chemical whose group is not in the master
    // keeps its cost under the group it names.
    batch("tfbomh", "tfboml", 3, {{1, "4", "400"}, {1, "6", "610"}, {4, "5", "500"}, {9, "5", "500"}},
          {{1, "2", "50"}, {5, "1", "999"}});
    ASSERT_TRUE(fersumupdate(db(), 3).ok);
    // Markas 4 and 9 also leave the divisor: marka 1 carries the whole 50.00 over its own 10
    // pieces. Had their 5 pieces each been counted, it would have got 50.00 * 10 / 20 = 25.00 and
    // the rest of the cost would be lost.
    EXPECT_EQ(summary("tfboms", 3), QStringList({"1|1|1|1|10.00|1010.000|2.000|50.00|0.00",
                                                 "1|99|1|1|10.00|1010.000|1.000|999.00|0.00"}));

    // Consumption over markas of no pieces, or without a header: refused with its reason, the
    // earlier rows kept; a batch that consumed nothing keeps no rows and that is no fault.
    ok("INSERT INTO tfboms (uid, type, id_mgrp, id_mmarka, amt) VALUES (4, 1, 1, 1, 5), (5, 1, 1, 1, 5), (10, 1, 1, 1, 5)");
    // The marka line exists but has 0 pieces, so there is a cost to spread and nothing to divide
    // it by.
    batch("tfbomh", "tfboml", 4, {{1, "0", "0"}}, {{1, "2", "50"}});
    // Batch 5 gets lines but no tfbomh row. Its marka has 10 pieces, so the lack of a header is
    // what stops the build, not the lack of pieces.
    ok("INSERT INTO tfboml (uid, type, id_mcprd, qty, amt) VALUES (5, 1, 1, 2, 50)");
    ok("INSERT INTO tfboml (uid, type, id_mmarka, qty) VALUES (5, 3, 1, 10)");
    struct Case { qint64 uid; const char* why; };
    for (const Case& c : {Case{4, "no than"}, Case{5, "not found"}}) {
        const SummaryBuild b = fersumupdate(db(), c.uid);
        EXPECT_FALSE(b.ok) << c.uid;
        EXPECT_TRUE(b.error.contains(QLatin1String(c.why))) << qPrintable(b.error);
        EXPECT_EQ(b.rows, 0);
        // The one row is the one inserted by hand above; a refused build must not have cleared it.
        EXPECT_EQ(summary("tfboms", c.uid).size(), 1) << c.uid;
    }
    // Pieces but no consumption. Unlike the two refused batches, this one succeeds and the row
    // inserted by hand for it goes away, because an empty summary is the right result here.
    batch("tfbomh", "tfboml", 10, {{1, "3", "300"}}, {});
    const SummaryBuild none = fersumupdate(db(), 10);
    EXPECT_TRUE(none.ok) << qPrintable(none.error);
    EXPECT_EQ(none.rows, 0);
    EXPECT_TRUE(summary("tfboms", 10).isEmpty());
}

TEST_F(Costing, OptionalMastersMissingKeepTheirCost)
{
    // Every batch kind: a dye of no group used on a line without process or contractor, an
    // auxiliary whose group is gone, a tally line of the group-less dye; the jet batch has no
    // chart or colour either.
    ok("UPDATE mcprd SET id_mgrp = 0 WHERE id = 1");
    // Group 55 is not in mgrp, while the dye's group is 0. The two cases differ: one names a group
    // that cannot be found, the other names none, and the cost must survive under the number given
    // in both.
    ok("UPDATE mcprd SET id_mgrp = 55 WHERE id = 3");
    struct Case {
        const char *header, *lines, *summary;
        // The three builders share this signature, so one loop can run the same expectations over
        // all batch kinds.
        SummaryBuild (*build)(Connection*, qint64);
        qint64 uid;
    };
    const Case cases[] = {{"tjbomh", "tjboml", "tjboms", jetsumupdate, 11},
                          {"tfbomh", "tfboml", "tfboms", fersumupdate, 12},
                          {"tbbomh", "tbboml", "tbboms", blchsumupdate, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        // With a single marka nothing is split, so the amounts can be followed directly: RED's
        // 40.00 and its tally of 30.00 stay under group 0, and SODA's 10.00 under group 55.
        batch(c.header, c.lines, c.uid, {{1, "2", "200"}}, {{1, "1", "40", 1, 0, 0}, {3, "2", "10", 1, 0, 0}}, {{1, "30", 1}});
        // batch() gives jet headers chart 1 and colour 1. They are cleared so that the check for 0
        // in the optional columns holds for all three kinds.
        if (QLatin1String(c.header) == QLatin1String("tjbomh")) ok("UPDATE tjbomh SET id_mchart = 0, id_mclr = 0 WHERE uid = 11");
        const SummaryBuild b = c.build(db(), c.uid);
        ASSERT_TRUE(b.ok) << qPrintable(b.error);
        EXPECT_EQ(b.rows, 2);
        EXPECT_EQ(summary(c.summary, c.uid), QStringList({"1|0|1|1|2.00|200.000|1.000|40.00|30.00", "1|55|1|1|2.00|200.000|2.000|10.00|0.00"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT id_mchart, id_mclr, id_mproc, id_mcont FROM %1 WHERE uid = %2")
                           .arg(QLatin1String(c.summary), QString::number(c.uid))),
                  QStringList({"0|0|0|0"}));
    }
}

TEST_F(Costing, JetAndMerceriseRows)
{
    // Jet and jigger use of one group: a row of each type per marka, with the header's chart and colour.
    batch("tjbomh", "tjboml", 6, {{1, "3", "300"}, {2, "1", "90"}}, {{1, "1", "40", 1, 2}, {2, "1", "20", 2, 2}});
    // Each type is spread on its own over the 3 and 1 pieces: the jet's 40.00 becomes 30.00 and
    // 10.00, the jigger's 20.00 becomes 15.00 and 5.00. Both types repeat the marka's pieces and
    // meters, so adding those columns across types would count the cloth twice.
    ASSERT_TRUE(jetsumupdate(db(), 6).ok);
    EXPECT_EQ(summary("tjboms", 6), QStringList({
                                        "1|1|1|1|3.00|300.000|1.000|30.00|0.00",
                                        "1|1|2|1|1.00|90.000|1.000|10.00|0.00",
                                        "2|1|1|1|3.00|300.000|1.000|15.00|0.00",
                                        "2|1|2|1|1.00|90.000|1.000|5.00|0.00",
                                    }));
    EXPECT_EQ(rows("SELECT DISTINCT id_mchart, id_mclr, jetthan, jigthan FROM tjboms WHERE uid = 6"), QStringList({"1|1|0|0"}));

    // Mercerise rows: no party, the header's process type and issued-to process.
    batch("tbbomh", "tbboml", 7, {{2, "5", "500"}}, {{3, "2", "18"}}, {{3, "10", 1}});
    ASSERT_TRUE(blchsumupdate(db(), 7).ok);
    EXPECT_EQ(summary("tbboms", 7), QStringList({"1|2|2|1|5.00|500.000|2.000|18.00|10.00"}));
    EXPECT_EQ(rows("SELECT id_mas, proctype, isuproc, batch FROM tbboms WHERE uid = 7"), QStringList({"0|3|4|B-8"}));
}

TEST_F(Costing, FailedBuildKeepsTheEarlierRowsAndSaysWhy)
{
    batch("tfbomh", "tfboml", 8, {{1, "2", "200"}}, {{1, "1", "10"}});
    ASSERT_TRUE(fersumupdate(db(), 8).ok);
    // The changed amount tells the two states apart: 10.00 in the summary means the earlier rows,
    // 99.00 a new build.
    ok("UPDATE tfboml SET amt = 99 WHERE uid = 8 AND type = 1");
    // The trigger stops inserts but not deletes, so a build that clears the old rows before
    // writing must undo that when the write fails.
    ok("CREATE TRIGGER tfboms_refuse BEFORE INSERT ON tfboms FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'summary refused'");
    const SummaryBuild b = fersumupdate(db(), 8);
    // Dropped before the checks, so the trigger cannot block the second build further down.
    ok("DROP TRIGGER tfboms_refuse");
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.error.contains(QStringLiteral("summary refused"))) << qPrintable(b.error);
    EXPECT_EQ(summary("tfboms", 8), QStringList({"1|1|1|1|2.00|200.000|1.000|10.00|0.00"}));
    // The failed build must close the transaction it opened; one left open would swallow the work
    // that follows.
    EXPECT_EQ(db()->transactionDepth(), 0);

    // Inside a caller's transaction the build is a savepoint: the caller's work stays.
    ASSERT_GT(db()->begin(), 0);
    // Not yet committed when the build runs. The summary later shows F-8, so the build reads
    // through the caller's transaction, and the caller's change survives it.
    ok("UPDATE tfbomh SET batch = 'F-8' WHERE uid = 8");
    ASSERT_TRUE(fersumupdate(db(), 8).ok);
    ASSERT_GT(db()->commit(), 0);
    EXPECT_EQ(summary("tfboms", 8), QStringList({"1|1|1|1|2.00|200.000|1.000|99.00|0.00"}));
    EXPECT_EQ(rows("SELECT DISTINCT batch FROM tfboms WHERE uid = 8"), QStringList({"F-8"}));
}

// ---------------------------------------------------------------- tally

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Builds an expected tally line. qty, rate and amt are the recipe's side after the factor, aqty
// and aamount what was consumed. In the farmatex cases atype is 1 when the line has consumption
// and btype is 1 when it comes from the recipe; the chemical cases have btype 0 and ptype 1.
TallyLine tl(qint64 chem, const char* qty, const char* rate, const char* amt, const char* aqty, const char* aamount, int atype,
             int btype, int ptype = 0)
{
    TallyLine l;
    l.chemical = chem;
    l.qty = dec(qty);
    l.rate = dec(rate);
    l.amt = dec(amt);
    l.aqty = dec(aqty);
    l.aamount = dec(aamount);
    l.atype = atype;
    l.btype = btype;
    l.ptype = ptype;
    return l;
}

TallyConsumption used(qint64 chem, const char* qty, const char* rate)
{
    const Decimal q = dec(qty), r = dec(rate);
    // The amount is worked out from quantity and rate, rounded to 2 decimals, so the cases cannot
    // hold a consumption line whose figures disagree.
    return {chem, q, r, (q * r).rounded(2), 1};
}

// Takes no amount, because the tally computes it: quantity 4 at factor 1.5 and rate 8 gives 6 and
// 48.
TallyRecipeLine bom(qint64 chem, const char* qty, const char* rate) { return {chem, dec(qty), dec(rate), 1}; }

TEST(CostingTally, CaseTable)
{
    // The policy decides where the factor comes from. Farmatex keeps the factor passed in. The
    // chemical policy derives it: 7 + 5 = 12 consumed against a recipe of 6 + 2 = 8 gives 1.5,
    // although the case passes 0. With no recipe it stays 0.
    const TallyPolicy farmatex = batchKind(BatchKindId::Farmatex).tally;
    const TallyPolicy chemical = batchKind(BatchKindId::Chemical).tally;
    struct Case {
        const char* what;
        QVector<TallyConsumption> used;
        QVector<TallyRecipeLine> recipe;
        TallyPolicy policy;
        const char* factor;
        const char* expectFactor;
        QVector<TallyLine> expect;
    };
    // A matched line takes the consumption's rate: recipe quantity 4 at the consumed rate 12 gives
    // 48, not 32 at the recipe's 8. Two consumption lines of one recipe chemical are not added up:
    // 5 at 12 and 2 at 11 end as 5 and 60. The order of the expected lines is part of the
    // expectation, as they are compared by position.
    const QVector<Case> cases = {
        {"a chemical twice in the recipe meets only its smaller line", {used(1, "3", "10")}, {bom(1, "4", "8"), bom(1, "2", "8")},
         farmatex, "1.5", "1.5",
         {tl(1, "6", "8", "48", "0", "0", 0, 1), tl(1, "3", "10", "30", "3", "30", 1, 1)}},
        {"a chemical on two consumption lines ends with the larger line's figures", {used(1, "5", "12"), used(1, "2", "11")},
         {bom(1, "4", "8")}, farmatex, "1", "1", {tl(1, "4", "12", "48", "5", "60", 1, 1)}},
        {"outside the recipe on two lines: two tally lines", {used(2, "1", "7"), used(2, "3", "7")}, {bom(1, "4", "8")}, farmatex,
         "1", "1",
         {tl(1, "4", "8", "32", "0", "0", 0, 1), tl(2, "0", "7", "0", "1", "7", 1, 0), tl(2, "0", "7", "0", "3", "21", 1, 0)}},
        {"factor 0: recipe quantity and amount 0", {used(1, "2", "10")}, {bom(1, "4", "8"), bom(3, "1", "5")}, farmatex, "0", "0",
         {tl(1, "0", "10", "0", "2", "20", 1, 1), tl(3, "0", "5", "0", "0", "0", 0, 1)}},
        {"chemical policy: T 12 against recipe lines 6 and 2", {used(1, "7", "2"), used(2, "5", "3")},
         {bom(1, "6", "4"), bom(2, "2", "5")}, chemical, "0", "1.5",
         {tl(1, "9", "2", "18", "7", "14", 1, 0, 1), tl(2, "3", "3", "9", "5", "15", 1, 0, 1)}},
        {"no recipe: a tally line per consumption line", {used(1, "2", "10"), used(2, "1", "4")}, {}, chemical, "0", "0",
         {tl(2, "0", "4", "0", "1", "4", 1, 0, 1), tl(1, "0", "10", "0", "2", "20", 1, 0, 1)}},
    };
    for (const Case& c : cases) {
        const Tally t = tallyLines(c.used, c.recipe, c.policy, dec((c.factor)));
        EXPECT_EQ(t.factor, dec((c.expectFactor))) << c.what;
        // A wrong count ends the test here, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(t.lines.size(), c.expect.size()) << c.what;
        for (int i = 0; i < t.lines.size(); ++i) {
            const TallyLine& a = t.lines[i];
            const TallyLine& e = c.expect[i];
            EXPECT_TRUE(a == e) << c.what << ", line " << i << ": " << a.chemical << " " << qPrintable(a.qty.toString(3)) << " "
                                << qPrintable(a.rate.toString(2)) << " " << qPrintable(a.amt.toString(2)) << " "
                                << qPrintable(a.aqty.toString(2)) << " " << qPrintable(a.aamount.toString(2)) << " " << a.atype
                                << " " << a.btype << " " << a.ptype;
        }
    }
}

TEST_F(Costing, TallyWriterReplacesTheBatchsTallyLines)
{
    batch("tfbomh", "tfboml", 9, {{1, "2", "200"}}, {{1, "1", "10"}}, {{1, "5", 1}, {2, "6", 0}});
    // Chemical 1 is matched: 2 * 1.25 = 2.5 at the consumed rate 10 gives 25.00, against 15.00
    // consumed. Chemical 4 is in the recipe but unused: 1.25 at 3 gives 3.75, with nothing on the
    // consumed side.
    const Tally t = tallyLines({used(1, "1.5", "10")}, {bom(1, "2", "9"), bom(4, "1", "3")}, batchKind(BatchKindId::Farmatex).tally,
                               Decimal::fromString(u"1.25"));
    // Values copied onto every tally line; each key is the column's name in capitals followed by
    // 1, so DATE1 fills date.
    ValueBag common{{"DATE1", QStringLiteral("20240410")}, {"ID_MUNIT1", 1}, {"ID_MPRD1", 1}, {"ID_MMARKA1", 1}, {"ID_MAS1", 30},
                    {"REDYEING1", 1}};
    QString error;
    ASSERT_TRUE(writeTallyLines(db(), batchKind(BatchKindId::Farmatex), 9, common, t.lines, &error)) << qPrintable(error);
    EXPECT_EQ(rows("SELECT id_mcprd, qty, rate, amt, aqty, aamount, atype, btype, date, id_munit, id_mprd, id_mmarka, id_mas, redyeing "
                   "FROM tfboml WHERE uid = 9 AND type = 4 ORDER BY euid"),
              QStringList({"1|2.500|10.000|25.00|1.500|15.00|1|1|20240410|1|1|1|30|1",
                           "4|1.250|3.000|3.75|0.000|0.00|0|1|20240410|1|1|1|30|1"}));
    // The marka line and the consumption line share the table with the tally and must outlive its
    // replacement.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tfboml WHERE uid = 9 AND type <> 4"), QStringList({"2"}));

    // A refused line leaves the batch's earlier tally lines.
    ok("CREATE TRIGGER tfboml_refuse BEFORE INSERT ON tfboml FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line refused'");
    EXPECT_FALSE(writeTallyLines(db(), batchKind(BatchKindId::Farmatex), 9, common, t.lines, &error));
    ok("DROP TRIGGER tfboml_refuse");
    EXPECT_TRUE(error.contains(QStringLiteral("line refused"))) << qPrintable(error);
    // Inserts were refused throughout, so these 2 can only be the lines of the first write, put
    // back after the failure.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tfboml WHERE uid = 9 AND type = 4"), QStringList({"2"}));
}

// ---------------------------------------------------------------- serials

BatchScope scope(qint64 unit, qint64 branch, int processType = 0)
{
    // The year's limits bound which headers count towards a serial; a batch dated 31 March 2024
    // falls just outside.
    return {unit, branch, processType, QDate(2024, 4, 1), QDate(2025, 3, 31)};
}

ValueBag header(const char* number, const char* date = "20240410")
{
    return {{"BATCH1", QString::fromLatin1(number)}, {"DATE1", QString::fromLatin1(date)}, {"ID_MPRD1", 1}, {"ID_MAS1", 30}};
}

TEST_F(Costing, SerialsCountEveryHeaderOfTheirScopeAndRefuseATakenNumber)
{
    const BatchKind& fer = batchKind(BatchKindId::Farmatex);
    // An earlier year's batch and another unit's do not count.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch) VALUES (50, 40, '12', '20240331', 1, 1), "
       "(51, 30, '12', '20240501', 2, 1)");
    // The spaces around the number are trimmed before it is stored and compared. Serial 1 shows
    // that neither the serial 40 of the day before the year began nor the 30 of unit 2 was picked
    // up.
    const BatchHeaderSave first = insertBatchHeader(db(), fer, scope(1, 1), header(" 12 "));
    ASSERT_TRUE(first.ok) << qPrintable(first.message);
    EXPECT_EQ(first.serial, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT slno, id_munit, id_mbrnch, batch FROM tfbomh WHERE uid = %1").arg(first.uid)),
              QStringList({"1|1|1|12"}));
    struct Case { const char* number; bool refused; qint64 serial; };
    // Numbers are compared as text and by case: 012 is not 12, and b12 is not B12, but a trailing
    // space makes no difference. A refused save reports serial 0 and uses none up, so 012 still
    // gets 2 after the refused 12.
    const QVector<Case> cases = {{"12", true, 0}, {"012", false, 2}, {"b12", false, 3}, {"B12", false, 4}, {"B12 ", true, 0}};
    for (const Case& c : cases) {
        const BatchHeaderSave s = insertBatchHeader(db(), fer, scope(1, 1), header(c.number));
        EXPECT_EQ(s.ok, !c.refused) << c.number << ": " << qPrintable(s.message);
        EXPECT_EQ(s.duplicate, c.refused) << c.number;
        EXPECT_EQ(s.serial, c.serial) << c.number;
        if (c.refused) {
            EXPECT_EQ(s.message, QStringLiteral("Duplicate Batch No Not Allowed, Already entered on date 10/04/2024")) << c.number;
        }
    }
    // The first batch plus the three accepted cases; the refused ones left no header behind.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tfbomh WHERE id_munit = 1 AND date >= '20240401'"), QStringList({"4"}));
    // The other branch counts from 1.
    EXPECT_EQ(insertBatchHeader(db(), fer, scope(1, 2), header("12")).serial, 1);

    // Mercerise serials count per process type and take no duplicate test; chemical ones per branch.
    const BatchKind& merc = batchKind(BatchKindId::Mercerise);
    EXPECT_EQ(insertBatchHeader(db(), merc, scope(2, 1, 1), header("M1")).serial, 1);
    EXPECT_EQ(insertBatchHeader(db(), merc, scope(2, 1, 1), header("M1")).serial, 2);
    const BatchHeaderSave m3 = insertBatchHeader(db(), merc, scope(2, 1, 3), header("M1"));
    EXPECT_EQ(m3.serial, 1);
    // header() carries no process type, so the 3 stored here comes from the scope.
    EXPECT_EQ(rows(QStringLiteral("SELECT proctype, slno FROM tbbomh WHERE uid = %1").arg(m3.uid)), QStringList({"3|1"}));
    const BatchKind& chem = batchKind(BatchKindId::Chemical);
    EXPECT_EQ(insertBatchHeader(db(), chem, scope(0, 1), header("C1")).serial, 1);
    EXPECT_EQ(insertBatchHeader(db(), chem, scope(0, 1), header("C1")).serial, 2);
    EXPECT_EQ(insertBatchHeader(db(), chem, scope(0, 2), header("C1")).serial, 1);
    // A unit missing from the masters gives no serial.
    const BatchHeaderSave lost = insertBatchHeader(db(), fer, scope(42, 1), header("X"));
    EXPECT_FALSE(lost.ok);
    EXPECT_FALSE(lost.message.isEmpty());
}

TEST_F(Costing, TwoDesktopsSavingABatchOfOneUnitGetTwoSerials)
{
    const BatchKind& fer = batchKind(BatchKindId::Farmatex);
    // Kept open on purpose: the serial taken below stays uncommitted while the second process
    // tries to get its own.
    ASSERT_GT(db()->begin(), 0);
    const BatchHeaderSave mine = insertBatchHeader(db(), fer, scope(1, 1), header("A1"));
    ASSERT_TRUE(mine.ok) << qPrintable(mine.message);
    EXPECT_EQ(mine.serial, 1);
    // The other desktop saves while this batch, still without a marka line, is not committed.
    QProcess other;
    // A separate process brings its own connection, which a second call on this one could not
    // imitate. It is given the connection settings' path, the database and the batch number, and
    // prints the serial it was given.
    other.start(QStringLiteral(BATCH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("A2")});
    ASSERT_TRUE(other.waitForStarted(10000));
    // A timeout is the wanted outcome: the other process must still be waiting after 1.5 seconds.
    // Had it gone ahead, it could not have seen the uncommitted A1 and both batches could have
    // ended with serial 1.
    EXPECT_FALSE(other.waitForFinished(1500)) << "the other desktop did not wait for this one's serial";
    ASSERT_GT(db()->commit(), 0);
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
    EXPECT_EQ(QString::fromLatin1(other.readAllStandardOutput()).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(rows("SELECT batch, slno FROM tfbomh ORDER BY slno"), QStringList({"A1|1", "A2|2"}));
}

TEST_F(Costing, RateProposal)
{
    ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR'), (2, 'POB'), (3, 'PIC')");
    // For product 1 the newest line is the PIC one of 9 April, but that book does not count.
    // Taking the older PUR line of 1 April instead would give 90 plus 5 %, or 94.50.
    ok("INSERT INTO toprl (id_mbook, id_mprd, date, price, priceon, pcs, meter, adl) VALUES "
       "(1, 1, '20240401', 90, 'K', 5, 50, 0), (1, 1, '20240405', 100, 'K', 5, 50, 250), (3, 1, '20240409', 1, 'K', 1, 1, 1), "
       "(2, 2, '20240405', 100, 'P', 4, 50, 250)");
    // The newest line of a PUR or POB book: 100 + 250 / 50, plus 5 %.
    EXPECT_EQ(proposedRate(db(), batchKind(BatchKindId::Farmatex), 1), Decimal::fromString(u"110.25"));
    // Priced on pieces: the additions per piece (100 + 62.50, plus 8.13); jet and jigger take them per meter.
    EXPECT_EQ(proposedRate(db(), batchKind(BatchKindId::Farmatex), 2), Decimal::fromString(u"170.63"));
    EXPECT_EQ(proposedRate(db(), batchKind(BatchKindId::JetJigger), 2), Decimal::fromString(u"110.25"));
    // Never bought: the master price, without the 5 %; mercerise always takes the master price.
    EXPECT_EQ(proposedRate(db(), batchKind(BatchKindId::Farmatex), 3), Decimal(9));
    // Product 1 has a purchase rate of 110.25, as the first check shows, yet mercerise must still
    // return 40.
    EXPECT_EQ(proposedRate(db(), batchKind(BatchKindId::Mercerise), 1), Decimal(40));
}

TEST_F(Costing, LastPurchaseRateOfARecipeLine)
{
    ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR'), (2, 'POB'), (3, 'PIC')");
    // 1: bought in a PUR book; 2: in a POB book; 3: only in another book; 4: its latest line has
    // no quantity; 5: two lines of the latest date, the later entered wins.
    ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, adl) VALUES "
       "(1, 1, 1, '20240401', 80, 10, 0), (2, 1, 1, '20240402', 100, 10, 50), "
       "(3, 2, 2, '20240402', 100, 10, 50), (4, 3, 3, '20240403', 100, 10, 50), "
       "(5, 1, 4, '20240401', 100, 10, 50), (6, 1, 4, '20240405', 100, 0, 50), "
       "(8, 1, 5, '20240405', 100, 10, 50), (7, 1, 5, '20240405', 1, 1, 0)");
    const QStringList books{QStringLiteral("PUR"), QStringLiteral("POB")};
    const Decimal master(40);
    struct Case {
        qint64 consumable;
        const char16_t* rate;
    } cases[] = {{1, u"110.25"}, {2, u"110.25"}, {3, u"40"}, {4, u"40"}, {5, u"110.25"}, {99, u"40"}};
    for (const Case& c : cases)
        EXPECT_EQ(lastPurchaseRate(db(), c.consumable, books, master), Decimal::fromString(c.rate)) << c.consumable;
    // r = 105.333..; 5 % of it rounded to 2 decimals.
    ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, adl) VALUES (9, 1, 6, '20240405', 100, 3, 16)");
    // 100 + 16 / 3 = 105.333333, and 5 % of that is 5.2667, rounded to 5.27, which gives
    // 110.603333. Without rounding the 5 % first, the result would be 110.6.
    EXPECT_EQ(lastPurchaseRate(db(), 6, books, master).rounded(6), Decimal::fromString(u"110.603333"));
}

TEST(CostFigures, ClothBaseAndUnitCosts)
{
    // 12 pieces of 95.5 meters make 1146 meters, and at 0.125 per meter they weigh 143.25.
    const ClothBase b = clothBase(Decimal(12), Decimal::fromString(u"95.5"), Decimal::fromString(u"0.125"));
    EXPECT_EQ(b.meters, Decimal(1146));
    EXPECT_EQ(b.weight, Decimal::fromString(u"143.25"));
    // 3 * 1.2345 = 3.7035, so meters are rounded to 3 decimals, here upwards.
    EXPECT_EQ(clothBase(Decimal(3), Decimal::fromString(u"1.2345"), Decimal(1)).meters, Decimal::fromString(u"3.704"));
    const UnitCosts u = unitCosts(Decimal(1146), Decimal(12), Decimal(1146));
    EXPECT_EQ(u.perThan, Decimal::fromString(u"95.5"));
    EXPECT_EQ(u.perMeter, Decimal(1));
    // With no pieces and no meters the unit costs are 0 instead of a division by zero, while the
    // total of 500 is kept and still counts in the sum below.
    const UnitCosts z = unitCosts(Decimal(500), Decimal(0), Decimal(0));
    EXPECT_EQ(z.perThan, Decimal());
    EXPECT_EQ(z.perMeter, Decimal());
    EXPECT_EQ((u + z).total, Decimal(1646));
}

} // namespace
