// The cloth stock ledgers and the lot and piece checks on the real server: one lot's road through
// the house (receipt of five pieces, three to unit A, two on to unit B, one to the party) and a
// grey godown fixture of several parties, each ledger's rows compared as literal tables.
#include "booksets.h"
#include "connection.h"
#include "context.h"
#include "stockledger.h"
#include "registry.h"
#include "resultset.h"
#include "stockbal.h"
#include "stockterms.h"
#include "testdb.h"
#include "valuefunctions.h"
#include <QMap>
#include <array>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

void setStockStart(const QString& yyyymmdd)
{
    setSetting(QStringLiteral("STKSTRTDT"),
               SettingValue::date(yyyymmdd.isEmpty() ? QDate() : QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"))));
}

// date|bn|baleno|opn|in|out|bal|name|city, and for the grey ledger |lrno|lotno|opnm|inm|outm.
QStringList table(const LedgerResult& r, bool grey)
{
    QStringList out;
    for (const LedgerRow& x : r.rows) {
        QStringList f{x.date, x.bn, x.baleno, x.opnpcs.toString(), x.inpcs.toString(), x.outpcs.toString(), x.bal.toString(),
                      x.masname, x.mascity};
        if (grey) f << x.lrno << x.lotno << x.opnmeter.toString() << x.inmeter.toString() << x.outmeter.toString();
        out << f.join(u'|');
    }
    return out;
}

QStringList L(std::initializer_list<const char*> rows)
{
    QStringList out;
    for (const char* r : rows) out << QString::fromUtf8(r);
    return out;
}

} // namespace

class LedgerTest : public ValueFunctionsTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpurl", "tpurh", "tpurll", "tgdil", "tgdill", "tgdrl", "tgdrh", "tgdrll", "tgdul", "tgdull", "tpucl",
                              "tpuch", "tpucll", "topenl", "topenh", "tjgrpt", "mbook", "mas", "mprd", "mmarka"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setStockStart({});
        // Grey purchase 1, party job received 2, proforma inward 4, other purchase 3; despatch to
        // party 10, grey return 11, sales 12, despatch to units 13, a book of no list 20.
        ok("INSERT INTO mbook (id, book, type, bktype) VALUES (1, 'PUR', 'P', 1), (2, 'PJR', 'P', 2), (3, 'PUR', 'P', 3), "
           "(4, 'PHR', 'P', 0), (10, 'PGD', 'G', 0), (11, 'PGR', 'G', 0), (12, 'SLI', 'S', 2), (13, 'PGU', 'G', 0), "
           "(20, 'XYZ', 'S', 1)");
        ok("INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (6, 'Shah', 'Surat'), (7, 'SHAH', 'Surat'), "
           "(8, 'Mehta', 'Mumbai')");
        ok("INSERT INTO mprd (id, name) VALUES (7, 'Cotton')");
        ok("INSERT INTO mmarka (id, name) VALUES (3, 'M3')");
    }
    Connection* db() { return Connection::get(ctx().compcn); }

    // The lot's road, inserted last movement first (and so against every key order): report 900,
    // lot "12" of party 5 (Shah), quality 7, marka 3. Units A 50 and B 51.
    void lotRoad()
    {
        // B to the party, 20 April: piece 1.
        ok("INSERT INTO tpuch (uid, bn, grno, unitch) VALUES (301, 'C2', 'LR2', 0)");
        ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, "
           "psno, lotno, id_mbrnch) VALUES (3001, 301, 12, '20240420', 51, 5, 0, 5, 7, 3, 1, 100, 'C2', 'P2', '12', 1)");
        ok("INSERT INTO tpucll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
           "(23, 3001, 301, 1, 1, 100, 900, '12', 7, 3)");
        // A to B, 15 April: pieces 2 and 1 (written by the other branch).
        ok("INSERT INTO tpuch (uid, bn, unitch) VALUES (300, 'C1', 1)");
        ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, "
           "psno, id_mbrnch) VALUES (3000, 300, 12, '20240415', 50, 51, 1, 5, 7, 3, 2, 200, 'C1', 'P1', 2)");
        ok("INSERT INTO tpucll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
           "(22, 3000, 300, 1, 1, 100, 900, '12', 7, 3), (21, 3000, 300, 2, 1, 100, 900, '12', 7, 3)");
        // Despatch to A, 10 April: pieces 3, 2, 1.
        ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) "
           "VALUES (2000, 200, 13, '20240410', 50, 5, 7, 3, 3, 300, 'D1', 'DB1', 1)");
        ok("INSERT INTO tgdull (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
           "(13, 2000, 200, 1, 1, 100, 900, '12', 7, 3), (12, 2000, 200, 2, 1, 100, 900, '12', 7, 3), "
           "(11, 2000, 200, 3, 1, 100, 900, '12', 7, 3)");
        // The receipt, 5 April, five pieces, and its report.
        ok("INSERT INTO tjgrpt (uid, lotno, id_mas, id_mprd, id_mmarka, `date`, rptno) VALUES (900, '12', 5, 7, 3, '20240405', 1)");
        ok("INSERT INTO tpurh (uid, bn, grno) VALUES (100, 'R1', 'LR1')");
        ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, psno, rptuid, "
           "id_mbrnch) VALUES (1000, 100, 1, '20240405', 5, 7, 3, 5, 500, 'R1', 'B1', 'PS1', 900, 1)");
        ok("INSERT INTO tpurll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka, id_mbook) VALUES "
           "(5, 1000, 100, 5, 1, 100, 900, '12', 7, 3, 1), (4, 1000, 100, 4, 1, 100, 900, '12', 7, 3, 1), "
           "(3, 1000, 100, 3, 1, 100, 900, '12', 7, 3, 1), (2, 1000, 100, 2, 1, 100, 900, '12', 7, 3, 1), "
           "(1, 1000, 100, 1, 1, 100, 900, '12', 7, 3, 1)");
    }

    LedgerQuery query(const char* from, const char* to, qint64 unit = 0)
    {
        LedgerQuery q;
        q.from = QString::fromLatin1(from);
        q.to = QString::fromLatin1(to);
        q.product = 7;
        q.marka = 3;
        q.unit = unit;
        q.lotReport = 900;
        return q;
    }

    LotCheck check(qint64 unit, const char* date, const char* lot = "12", std::optional<int> piece = {}, qint64 leaveOut = 0)
    {
        LotCheckQuery q;
        q.product = 7;
        q.marka = 3;
        q.party = 5;
        q.unit = unit;
        q.lotno = QString::fromLatin1(lot);
        q.date = QString::fromLatin1(date);
        q.leaveOutLine = leaveOut;
        if (piece) q.piece = Decimal(*piece);
        LotCheck c = piece ? stk_cost_unitlgr_lot_pcs_chk(db(), q) : stk_cost_unitlgr_lot_chk(db(), q);
        EXPECT_TRUE(c.ok) << qPrintable(c.reason);
        return c;
    }
};

TEST_F(LedgerTest, LotRoadThroughEveryLedger)
{
    lotRoad();
    const char* before[] = {"20240301", "20240331"};
    const char* around[] = {"20240412", "20240430"};
    const char* after[] = {"20240501", "20240531"};

    // The grey godown: the receipt in, the unit's challan to the party out; the challan between
    // units never counts.
    EXPECT_TRUE(table(stk_cost_greylgr(db(), query(before[0], before[1])), true).isEmpty());
    EXPECT_EQ(table(stk_cost_greylgr(db(), query(around[0], around[1])), true),
              L({"20240412|OPENING||5|0|0|5|Shah|Surat|||500|0|0", "20240420|C2|P2|0|0|1|4|Shah|Surat|LR2|12|0|0|100"}));
    EXPECT_EQ(table(stk_cost_greylgr(db(), query(after[0], after[1])), true), L({"20240501|OPENING||4|0|0|4|Shah|Surat|||400|0|0"}));

    // Unit A and unit B, line by line.
    EXPECT_TRUE(table(stk_cost_unitlgr(db(), query(before[0], before[1], 50)), false).isEmpty());
    EXPECT_EQ(table(stk_cost_unitlgr(db(), query(around[0], around[1], 50)), false),
              L({"20240410|D1|DB1|3|0|0|3|Shah|Surat", "20240415|C1|P1|0|0|2|1|Shah|Surat"}));
    EXPECT_EQ(table(stk_cost_unitlgr(db(), query(after[0], after[1], 50)), false),
              L({"20240410|D1|DB1|3|0|0|3|Shah|Surat", "20240415|P1|P1|-2|0|0|1|Shah|Surat"}));
    EXPECT_EQ(table(stk_cost_unitlgr(db(), query(around[0], around[1], 51)), false),
              L({"20240415|P1|P1|0|2|0|2|Shah|Surat", "20240420|C2|P2|0|0|1|1|Shah|Surat"}));
    // Branch 1 only: the challan A to B of branch 2 is gone at both units.
    LedgerQuery b1 = query(around[0], around[1], 50);
    b1.branch = 1;
    EXPECT_EQ(table(stk_cost_unitlgr(db(), b1), false), L({"20240410|D1|DB1|3|0|0|3|Shah|Surat"}));
    b1.unit = 51;
    EXPECT_EQ(table(stk_cost_unitlgr(db(), b1), false), L({"20240420|C2|P2|0|0|1|-1|Shah|Surat"}));

    // The lot at the units, piece by piece: bn the piece, baleno the lot.
    EXPECT_TRUE(table(stk_cost_unitlgr_lot(db(), query(before[0], before[1], 50)), false).isEmpty());
    EXPECT_EQ(table(stk_cost_unitlgr_lot(db(), query(around[0], around[1], 50)), false),
              L({"20240410|1|12|1|0|0|1|Shah|Surat", "20240410|2|12|1|0|0|2|Shah|Surat", "20240410|3|12|1|0|0|3|Shah|Surat",
                 "20240415|1|12|0|0|1|2|Shah|Surat", "20240415|2|12|0|0|1|1|Shah|Surat"}));
    EXPECT_EQ(table(stk_cost_unitlgr_lot(db(), query(after[0], after[1], 50)), false),
              L({"20240410|1|12|1|0|0|1|Shah|Surat", "20240410|2|12|1|0|0|2|Shah|Surat", "20240410|3|12|1|0|0|3|Shah|Surat",
                 "20240415|1|12|-1|0|0|2|Shah|Surat", "20240415|2|12|-1|0|0|1|Shah|Surat"}));
    EXPECT_EQ(table(stk_cost_unitlgr_lot(db(), query(around[0], around[1], 51)), false),
              L({"20240415|1|12|0|1|0|1|Shah|Surat", "20240415|2|12|0|1|0|2|Shah|Surat", "20240420|1|12|0|0|1|1|Shah|Surat"}));
    LedgerQuery one = query(around[0], around[1], 51);
    one.piece = Decimal(2);
    EXPECT_EQ(table(stk_cost_unitlgr_lot(db(), one), false), L({"20240415|2|12|0|1|0|1|Shah|Surat"}));

    // The grey godown piece by piece: bn the voucher, baleno the piece; the despatch to a unit
    // is an issue, the unit challans are not there.
    EXPECT_TRUE(table(stk_cost_greylgr_lot(db(), query(before[0], before[1])), false).isEmpty());
    EXPECT_EQ(table(stk_cost_greylgr_lot(db(), query("20240410", around[1])), false),
              L({"20240405|R1|1|1|0|0|1|Shah|Surat", "20240405|R1|2|1|0|0|2|Shah|Surat", "20240405|R1|3|1|0|0|3|Shah|Surat",
                 "20240405|R1|4|1|0|0|4|Shah|Surat", "20240405|R1|5|1|0|0|5|Shah|Surat", "20240410|D1|1|0|0|1|4|Shah|Surat",
                 "20240410|D1|2|0|0|1|3|Shah|Surat", "20240410|D1|3|0|0|1|2|Shah|Surat"}));
    EXPECT_EQ(table(stk_cost_greylgr_lot(db(), query(after[0], after[1])), false).size(), 8);
    EXPECT_EQ(table(stk_cost_greylgr_lot(db(), query(after[0], after[1])), false).last(), QStringLiteral("20240410|D1|3|-1|0|0|2|Shah|Surat"));

    // The checks, the day's own movements counting.
    const struct {
        qint64 unit;
        const char* date;
        std::optional<int> piece;
        const char* reason;
        const char* pieces;
    } cases[] = {
        {50, "20240409", {}, "Stock not found in given Lot No", "0"},
        {50, "20240410", {}, "Ok", "3"},
        {50, "20240415", {}, "Ok", "1"},
        {51, "20240414", {}, "Stock not found in given Lot No", "0"},
        {51, "20240415", {}, "Ok", "2"},
        {51, "20240420", {}, "Ok", "1"},
        {50, "20240415", 1, "Stock not found in given Pcs No", "0"},
        {50, "20240415", 2, "Stock not found in given Pcs No", "0"},
        {50, "20240415", 3, "Ok", "1"},
        {50, "20240415", 4, "Stock not found in given Pcs No", "0"},   // never reached the unit
        {50, "20240415", 5, "Stock not found in given Pcs No", "0"},
        {50, "20240414", 1, "Ok", "1"},
        {51, "20240420", 1, "Stock not found in given Pcs No", "0"},
        {51, "20240420", 2, "Ok", "1"},
        {51, "20240420", 3, "Stock not found in given Pcs No", "0"},
    };
    for (const auto& c : cases) {
        const LotCheck r = check(c.unit, c.date, "12", c.piece);
        EXPECT_EQ(r.reason, QString::fromLatin1(c.reason)) << c.unit << " " << c.date << " " << c.piece.value_or(0);
        EXPECT_EQ(r.pieces, D(c.pieces)) << c.unit << " " << c.date << " " << c.piece.value_or(0);
    }
    EXPECT_EQ(check(50, "20240415", "012").reason, kLotNotFound);
    EXPECT_EQ(check(50, "20240415", "12 3").reason, kLotNotFound);
    // Editing the challan A to B: its own pieces count as still at A.
    EXPECT_EQ(check(50, "20240415", "12", {}, 3000).pieces, D("3"));
    EXPECT_EQ(check(50, "20240415", "12", 1, 3000).reason, kLotCheckOk);
    EXPECT_EQ(check(50, "20240415", "12", 1, 3001).reason, kPieceNoStock);
    // A stock start after the despatch leaves only the challan out.
    setStockStart(QStringLiteral("20240411"));
    EXPECT_EQ(check(50, "20240415").reason, kLotNoStock);
    setStockStart({});

    // The godown's despatch of piece 4 to a party: before the period it shows whom it went to,
    // within it the goods' owner. A receipt in a purchase book of another kind never counts.
    ok("INSERT INTO tgdil (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, bn) "
       "VALUES (4000, 400, 10, '20240420', 8, 5, 7, 3, 1, 'GD1')");
    ok("INSERT INTO tgdill (eruid, euid, uid, pcsno, pcs, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(31, 4000, 400, 4, 1, 900, '12', 7, 3)");
    ok("INSERT INTO tpurl (euid, uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, bn) "
       "VALUES (1001, 101, 3, '20240406', 5, 7, 3, 1, 'R2')");
    ok("INSERT INTO tpurll (eruid, euid, uid, pcsno, pcs, uid_rptuid, lotno, id_mprd, id_mmarka, id_mbook) VALUES "
       "(6, 1001, 101, 1, 1, 901, '13', 7, 3, 3)");
    const QStringList godown = table(stk_cost_greylgr_lot(db(), query("20240410", around[1])), false);
    EXPECT_EQ(godown.size(), 9);
    EXPECT_EQ(godown.last(), QStringLiteral("20240420|GD1|4|0|0|1|1|Shah|Surat"));
    EXPECT_EQ(table(stk_cost_greylgr_lot(db(), query(after[0], after[1])), false).last(),
              QStringLiteral("20240420|GD1|4|-1|0|0|1|Mehta|Mumbai"));

    // Of one day at a unit, what comes in is listed before what goes out, whatever the numbers.
    ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, bn, baleno) "
       "VALUES (1999, 199, 13, '20240415', 50, 5, 7, 3, 4, 'Z9', 'ZB')");
    EXPECT_EQ(table(stk_cost_unitlgr(db(), query(around[0], around[1], 50)), false),
              L({"20240410|D1|DB1|3|0|0|3|Shah|Surat", "20240415|Z9|ZB|0|4|0|7|Shah|Surat", "20240415|C1|P1|0|0|2|5|Shah|Surat"}));

    // The adapter fills the cursor layout.
    ASSERT_TRUE(fillLedgerSet(stk_cost_greylgr(db(), query(around[0], around[1])).rows, QStringLiteral("TEMP_LGR")));
    ResultSet* set = local::find(QStringLiteral("TEMP_LGR"));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rowCount(), 2);
    set->go(2);
    EXPECT_EQ(set->text(QStringLiteral("bn")), QStringLiteral("C2"));
    EXPECT_EQ(set->num(QStringLiteral("bal")), D("4"));
    EXPECT_EQ(set->num(QStringLiteral("outmeter")), D("100"));
    unUSE(QStringLiteral("TEMP_LGR"));

    // Texts longer than the cursor's fields are cut to them.
    ok("UPDATE mas SET name = REPEAT('N', 45) WHERE id = 5");
    ok("UPDATE tpuch SET bn = 'C234567890123', grno = 'L2345678901234567' WHERE uid = 301");
    ok("UPDATE tpucl SET psno = 'P23456789012', lotno = 'T2345678901234567' WHERE euid = 3001");
    const LedgerResult wide = stk_cost_greylgr(db(), query(around[0], around[1]));
    ASSERT_EQ(wide.rows.size(), 2u);
    const LedgerRow& w = wide.rows[1];
    EXPECT_EQ(w.bn, QStringLiteral("C234567890"));
    EXPECT_EQ(w.baleno, QStringLiteral("P234567890"));
    EXPECT_EQ(w.lrno, QStringLiteral("L23456789012345"));
    EXPECT_EQ(w.lotno, QStringLiteral("T23456789012345"));
    EXPECT_EQ(w.masname, QString(40, u'N'));
    EXPECT_EQ(wide.rows[0].masname, QString(40, u'N'));
}

// A lot sent on wholly, and two reports of one lot number.
TEST_F(LedgerTest, LotChecksTakeTheEarlierReportAndSeeALotSentOn)
{
    lotRoad();
    // B sends piece 2 on as well: nothing of the lot is left there.
    ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, bn, psno) "
       "VALUES (3002, 302, 12, '20240425', 51, 5, 0, 5, 7, 3, 1, 'C3', 'P3')");
    ok("INSERT INTO tpucll (eruid, euid, uid, pcsno, pcs, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(24, 3002, 302, 2, 1, 900, '12', 7, 3)");
    EXPECT_EQ(check(51, "20240424").pieces, D("1"));
    EXPECT_EQ(check(51, "20240425").reason, kLotNoStock);
    EXPECT_EQ(check(51, "20240425").pieces, D("0"));

    // A later report of the same lot text (lower uid) with seven pieces at unit A: the earlier
    // report stays the lot checked.
    ok("INSERT INTO tjgrpt (uid, lotno, id_mas, id_mprd, id_mmarka, `date`, rptno) VALUES (899, '12', 5, 7, 3, '20240406', 2)");
    ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, bn) "
       "VALUES (2001, 201, 13, '20240408', 50, 5, 7, 3, 7, 'D0')");
    ok("INSERT INTO tgdull (eruid, euid, uid, pcsno, pcs, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(14, 2001, 201, 1, 7, 899, '12', 7, 3)");
    EXPECT_EQ(check(50, "20240410").pieces, D("3"));
    // With the earlier report moved after it, the other one is taken.
    ok("UPDATE tjgrpt SET `date` = '20240407' WHERE uid = 900");
    EXPECT_EQ(check(50, "20240410").pieces, D("7"));
    // The report of another party is not the lot.
    ok("UPDATE tjgrpt SET id_mas = 8");
    EXPECT_EQ(check(50, "20240410").reason, kLotNotFound);
}

// The grey godown of several parties, period May.
TEST_F(LedgerTest, GreyLedgerOpeningsSourcesAndFilters)
{
    // Before May: Shah (5) 4 on job received 10 April, SHAH (7) 3 sold 15 April, Mehta (8) 10
    // received and 10 despatched, the second Shah account (6, same name and city) 2 on proforma.
    ok("INSERT INTO tpurh (uid, bn, grno) VALUES (1, 'H1', 'G1'), (2, 'H2', 'G2'), (3, 'H3', 'G3'), (4, 'H4', 'G4'), (5, 'H5', 'G5')");
    ok("INSERT INTO topenh (uid, bn, grno) VALUES (11, 'S1', 'GS1'), (12, 'S2', 'GS2'), (13, 'S3', 'GS3'), (14, 'S4', 'GS4')");
    ok("INSERT INTO tpuch (uid, bn, grno, unitch) VALUES (21, 'U1', 'GU1', 0), (22, 'U2', 'GU2', 1)");
    ok("INSERT INTO tgdrh (uid, bn, grno) VALUES (31, 'GR1', 'GR')");
    ok("INSERT INTO tpurl (uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, baleno, psno) VALUES "
       // 9 and 10 of one day: "10" first.
       "(3, 1, '20240510', 0, 8, 7, 3, 1, 10, '9', 'P9'), (3, 1, '20240510', 0, 8, 7, 3, 2, 20, '10', 'P10'), "
       "(5, 4, '20240425', 0, 6, 7, 3, 2, 20, 'X', ''), (4, 1, '20240420', 0, 8, 7, 3, 10, 100, 'M', ''), "
       "(1, 2, '20240410', 8, 5, 7, 3, 4, 40, 'S', ''), "
       // Never: a book of another kind, meters without pieces, marka 0, an owner that is not there.
       "(2, 3, '20240515', 0, 5, 7, 3, 50, 0, 'N1', ''), (2, 1, '20240516', 0, 5, 7, 3, 0, 30, 'N2', ''), "
       "(2, 1, '20240516', 0, 5, 7, 0, 60, 0, 'N3', ''), (2, 1, '20240516', 0, 999, 7, 3, 70, 0, 'N4', '')");
    ok("INSERT INTO topenl (uid, id_mbook, `date`, id_mas, id_mprd, id_mmarka, pcs, meter, psno, lotno) VALUES "
       "(11, 12, '20240415', 7, 7, 3, 3, 30, 'C', 'L'), (12, 10, '20240428', 8, 7, 3, 10, 100, 'C', 'L'), "
       "(13, 20, '20240514', 5, 7, 3, 50, 0, 'N5', ''), (14, 12, '20240511', 7, 7, 3, 1, 10, 'PS4', 'L4')");
    ok("INSERT INTO tpucl (uid, id_mbook, `date`, id_mas, id_mas2, unitch, id_mprd, id_mmarka, pcs, meter, psno, lotno) VALUES "
       "(21, 12, '20240512', 8, 5, 0, 7, 3, 1, 10, 'PU1', 'L1'), (22, 12, '20240512', 8, 5, 1, 7, 3, 100, 0, 'N6', '')");
    ok("INSERT INTO tgdrl (uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, psno, lotno) VALUES "
       "(31, 11, '20240513', 8, 5, 7, 3, 2, 20, 'PR1', 'L2')");

    LedgerQuery q;
    q.from = QStringLiteral("20240501");
    q.to = QStringLiteral("20240531");
    q.product = 7;
    q.marka = 3;
    const QStringList may = L({
        "20240501|OPENING||6|0|0|13|Shah|Surat|||60|0|0",      // 5 and 6 share the row
        "20240501|OPENING||-3|0|0|1|SHAH|Surat|||-30|0|0",       // not the row of "Shah"
        "20240501|OPENING||0|0|0|3|Mehta|Mumbai|||0|0|0",
        "20240510|10|H3|0|2|0|5|Mehta|Mumbai|G3|P10|0|20|0",
        "20240510|9|H3|0|1|0|6|Mehta|Mumbai|G3|P9|0|10|0",
        "20240511|S4|PS4|0|0|1|5|SHAH|Surat|GS4|L4|0|0|10",
        "20240512|U1|PU1|0|0|1|4|Shah|Surat|GU1|L1|0|0|10",
        "20240513|GR1|PR1|0|0|2|2|Mehta|Mumbai|GR|L2|0|0|20",
    });
    EXPECT_EQ(table(stk_cost_greylgr(db(), q), true), may);

    // Movements only before the period: openings alone.
    LedgerQuery june = q;
    june.from = QStringLiteral("20240601");
    june.to = QStringLiteral("20240630");
    EXPECT_EQ(table(stk_cost_greylgr(db(), june), true),
              L({"20240601|OPENING||5|0|0|4|Shah|Surat|||50|0|0", "20240601|OPENING||-4|0|0|5|SHAH|Surat|||-40|0|0",
                 "20240601|OPENING||1|0|0|2|Mehta|Mumbai|||10|0|0"}));

    // A stock start after the period's first day: no openings.
    LedgerQuery late = q;
    late.start = QStringLiteral("20240505");
    EXPECT_EQ(table(stk_cost_greylgr(db(), late), true),
              L({"20240510|10|H3|0|2|0|2|Mehta|Mumbai|G3|P10|0|20|0", "20240510|9|H3|0|1|0|3|Mehta|Mumbai|G3|P9|0|10|0",
                 "20240511|S4|PS4|0|0|1|2|SHAH|Surat|GS4|L4|0|0|10", "20240512|U1|PU1|0|0|1|1|Shah|Surat|GU1|L1|0|0|10",
                 "20240513|GR1|PR1|0|0|2|-1|Mehta|Mumbai|GR|L2|0|0|20"}));

    // One party: receipts and unit challans by id_mas2, sales and returns by id_mas.
    LedgerQuery mehta = q;
    mehta.party = 8;
    EXPECT_EQ(table(stk_cost_greylgr(db(), mehta), true),
              L({"20240501|OPENING||0|0|0|0|Mehta|Mumbai|||0|0|0", "20240510|10|H3|0|2|0|2|Mehta|Mumbai|G3|P10|0|20|0",
                 "20240510|9|H3|0|1|0|3|Mehta|Mumbai|G3|P9|0|10|0", "20240513|GR1|PR1|0|0|2|1|Mehta|Mumbai|GR|L2|0|0|20"}));
    LedgerQuery shah = q;
    shah.party = 5;
    EXPECT_EQ(table(stk_cost_greylgr(db(), shah), true),
              L({"20240501|OPENING||4|0|0|4|Shah|Surat|||40|0|0", "20240512|U1|PU1|0|0|1|3|Shah|Surat|GU1|L1|0|0|10"}));
    // Marka 0 is never a ledger.
    LedgerQuery none = q;
    none.marka = 0;
    const LedgerResult empty = stk_cost_greylgr(db(), none);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.rows.empty());

    // By party challan date: a receipt whose challan is of April goes into the opening.
    ok("UPDATE tpurh SET bdate = '2024-04-30' WHERE uid = 3");
    q.byPartyDate = true;
    EXPECT_EQ(table(stk_cost_greylgr(db(), q), true),
              L({"20240501|OPENING||6|0|0|13|Shah|Surat|||60|0|0", "20240501|OPENING||-3|0|0|1|SHAH|Surat|||-30|0|0",
                 "20240501|OPENING||3|0|0|6|Mehta|Mumbai|||30|0|0", "20240511|S4|PS4|0|0|1|5|SHAH|Surat|GS4|L4|0|0|10",
                 "20240512|U1|PU1|0|0|1|4|Shah|Surat|GU1|L1|0|0|10", "20240513|GR1|PR1|0|0|2|2|Mehta|Mumbai|GR|L2|0|0|20"}));
    q.byPartyDate = false;
    EXPECT_EQ(table(stk_cost_greylgr(db(), q), true), may);
}

// The grey ledger of every marka added up as it is read: the same sums by quality, marka and
// party as its rows give, openings kept by the trimmed name and city and shown under the last
// account folded in, rows of no pcs left out.
TEST_F(LedgerTest, GreyLedgerSumsAreTheSumsOfItsRows)
{
    ok("INSERT INTO mas (id, name, city) VALUES (9, 'Shah ', 'Surat'), (10, ' Shah', 'Surat')");
    ok("INSERT INTO mprd (id, name) VALUES (8, 'Linen')");
    ok("INSERT INTO mmarka (id, name) VALUES (4, 'M4'), (5, 'M5')");
    ok("INSERT INTO tpurh (uid, bn, grno) VALUES (1, 'H1', 'G1'), (2, 'H2', 'G2')");
    ok("INSERT INTO topenh (uid, bn, grno) VALUES (11, 'S1', 'GS1')");
    ok("INSERT INTO tpurl (uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, baleno) VALUES "
       "(1, 1, '20240410', 0, 5, 7, 3, 4, 40, 'A'), (1, 1, '20240412', 0, 10, 7, 3, 2, 20, 'B'), "
       "(1, 1, '20240415', 0, 9, 7, 3, 1, 10, 'C'), (1, 1, '20240420', 0, 8, 8, 5, 0, 25, 'D'), "
       "(2, 1, '20240505', 0, 5, 7, 3, 3, 30, 'E'), (2, 1, '20240506', 0, 10, 7, 3, 5, 50, 'F'), "
       "(2, 1, '20240507', 0, 5, 7, 4, 6, 60, 'G'), (2, 1, '20240508', 0, 8, 8, 5, 7, 70, 'H'), "
       "(2, 1, '20240509', 0, 5, 7, 3, 0, 30, 'I'), (2, 1, '20240509', 0, 6, 7, 3, 1, 15, 'J')");
    ok("INSERT INTO topenl (uid, id_mbook, `date`, id_mas, id_mprd, id_mmarka, pcs, meter, psno) VALUES "
       "(11, 12, '20240418', 9, 7, 3, 1, 10, 'K'), (11, 12, '20240510', 5, 7, 3, 2, 20, 'L')");
    // product|marka|name|city|opn|in|out|opn meters|in meters|out meters, by key.
    const auto sums = [](const LedgerResult& r) {
        EXPECT_TRUE(r.ok) << qPrintable(r.error);
        QMap<QString, std::array<Decimal, 6>> by;
        for (const LedgerRow& x : r.rows) {
            std::array<Decimal, 6>& s =
                by[QStringList{QString::number(x.id_mprd), QString::number(x.id_mmarka), x.masname, x.mascity}.join(u'|')];
            const Decimal add[] = {x.opnpcs, x.inpcs, x.outpcs, x.opnmeter, x.inmeter, x.outmeter};
            for (size_t i = 0; i < s.size(); ++i) s[i] += add[i];
        }
        QStringList out;
        for (auto it = by.cbegin(); it != by.cend(); ++it) {
            QStringList f{it.key()};
            for (const Decimal& d : it.value()) f << d.toString();
            out << f.join(u'|');
        }
        return out;
    };
    LedgerQuery q;
    q.from = QStringLiteral("20240501");
    q.to = QStringLiteral("20240531");
    q.allMarkas = true;
    // The openings of 5, 10 and 9 are one, under 9's name (sold last); 8's row of no pcs
    // makes none; 5 and 6 share a name and so their sums.
    const QStringList may = L({"7|3| Shah|Surat|0|5|0|0|50|0", "7|3|Shah |Surat|6|0|0|60|0|0", "7|3|Shah|Surat|0|4|2|0|45|20",
                               "7|4|Shah|Surat|0|6|0|0|60|0", "8|5|Mehta|Mumbai|0|7|0|0|70|0"});
    EXPECT_EQ(sums(greyLedgerSums(db(), q)), may);
    EXPECT_EQ(sums(stk_cost_greylgr(db(), q)), may);
    LedgerQuery linen = q;
    linen.product = 8;
    EXPECT_EQ(sums(greyLedgerSums(db(), linen)), sums(stk_cost_greylgr(db(), linen)));
    // By the party's challan date the second receipt is April's: its rows fold into openings.
    ok("UPDATE tpurh SET bdate = '2024-04-30' WHERE uid = 2");
    q.byPartyDate = true;
    EXPECT_EQ(sums(greyLedgerSums(db(), q)), sums(stk_cost_greylgr(db(), q)));
    EXPECT_NE(sums(greyLedgerSums(db(), q)), may);
}

// The book sets as id lists pick the rows the text membership test picked.
TEST_F(LedgerTest, StockBookSetsAndRefusedReads)
{
    BookSet in, out, lotIn, lotOut;
    QString why;
    ASSERT_TRUE(readBookSet(db(), BookKind::StockReceipts, &in, &why));
    ASSERT_TRUE(readBookSet(db(), BookKind::StockIssues, &out, &why));
    ASSERT_TRUE(readBookSet(db(), BookKind::LotReceipts, &lotIn, &why));
    ASSERT_TRUE(readBookSet(db(), BookKind::LotIssues, &lotOut, &why));
    EXPECT_EQ(in.ids, (QVector<qint64>{1, 2, 4}));
    EXPECT_EQ(out.ids, (QVector<qint64>{10, 11, 12}));
    EXPECT_EQ(lotIn.ids, (QVector<qint64>{1, 2, 4}));
    EXPECT_EQ(lotOut.ids, (QVector<qint64>{10, 11}));
    ok("INSERT INTO tpurl (id_mbook, pcs) VALUES (1, 1), (2, 1), (3, 1), (4, 1), (10, 1), (11, 1), (12, 1), (13, 1), (20, 1), "
       "(112, 1), (1200, 1), (99999, 1)");
    for (const QVector<qint64>& ids : {in.ids, out.ids, QVector<qint64>{12, 99999}, QVector<qint64>{}}) {
        BookSet s;
        s.ids = ids;
        const QString text = bookIdList(QList<qint64>(ids.begin(), ids.end()));
        EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tpurl l WHERE ") + s.condition(QStringLiteral("l.id_mbook"))).toInt(),
                  db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tpurl l WHERE ") + stockterms::inBooks(QStringLiteral("l.id_mbook"), text)).toInt());
    }
    ok("DELETE FROM tpurl");

    // A refused read is an error with the server's words, never a part of a ledger.
    lotRoad();
    LedgerQuery q;
    q.from = QStringLiteral("20240412");
    q.to = QStringLiteral("20240430");
    q.product = 7;
    q.marka = 3;
    q.unit = 50;
    q.lotReport = 900;
    ok("RENAME TABLE tgdrl TO tgdrl_away");
    const LedgerResult grey = stk_cost_greylgr(db(), q);
    ok("RENAME TABLE tgdrl_away TO tgdrl");
    EXPECT_FALSE(grey.ok);
    EXPECT_TRUE(grey.rows.empty());
    EXPECT_TRUE(grey.error.contains(QStringLiteral("tgdrl"))) << qPrintable(grey.error);
    ok("RENAME TABLE tpucll TO tpucll_away");
    LotCheckQuery cq;
    cq.product = 7;
    cq.marka = 3;
    cq.party = 5;
    cq.unit = 50;
    cq.lotno = QStringLiteral("12");
    cq.date = QStringLiteral("20240415");
    const LotCheck lost = stk_cost_unitlgr_lot_chk(db(), cq);
    ok("RENAME TABLE tpucll_away TO tpucll");
    EXPECT_FALSE(lost.ok);
    EXPECT_TRUE(lost.reason.contains(QStringLiteral("tpucll"))) << qPrintable(lost.reason);
    EXPECT_EQ(lost.pieces, Decimal());
    // Inside an open transaction of the caller, nothing was written and the work stays open.
    ASSERT_GE(db()->begin(), 0);
    EXPECT_EQ(stk_cost_unitlgr_lot_chk(db(), cq).pieces, D("1"));
    EXPECT_EQ(db()->transactionDepth(), 1);
    db()->rollback();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tpucll")).toInt(), 3);
}
