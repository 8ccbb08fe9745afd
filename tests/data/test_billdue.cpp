// The bill-to-bill adjustment set on the real server: the open items of a party, a saved
// voucher's own adjustments, a journal's other lines counted once, the new-reference numbers,
// the bill-wise rows the openers store, and the drill-down's routing table.
#include "billdue.h"
#include "catalogue.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QDialog>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
// The one local set that the loading, numbering and bill-row tests fill. SetUp releases it before
// each test, so a set left by an earlier test cannot leak into the next.
const QString kSet = Q("TMPTEST");

// "bn:amt:recamt" of every row of a local set, in its order.
QString rowsOf(const QString& name, const char* extra = nullptr)
{
    ResultSet* r = rs(name);
    if (!r) return Q("<none>");
    QStringList out;
    // Rows count from 1, and go(i) makes row i the current one that text() and value() then read.
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        // Two fixed decimals make a zero read 0.00 whatever scale the column holds, and the trim
        // lets the stored '102 ' compare as 102.
        QString s = r->text(Q("bn")).trimmed() + u':' + paisa(r->value(Q("amt"))).toString(2) + u':'
                  + paisa(r->value(Q("recamt"))).toString(2);
        if (extra) {
            // A Decimal inside a QVariant is a custom type, so it is taken out and printed by its
            // own toString; integers and texts go through QVariant's conversion.
            const QVariant v = r->value(Q(extra));
            s += u':' + (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        }
        out << s;
    }
    return out.join(u' ');
}

} // namespace

// Fixture with two parties and four bills in olgr. A party's debits are stored negative and its
// receipts positive, so a bill's balance is the plain sum of the rows that carry its bn and bndt,
// and a sum of 0 means settled.
class BillDueData : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "olgr", "mbook", "twslh"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        clearSettings();
        unUSE(kSet);
        ok("INSERT INTO mas (id, name, outvw) VALUES (1, 'ANAND TEXTILES', 1), (2, 'BHARAT MILLS', 1)");
        // Sales bills of party 1 (debits), one of party 2, and a bill dated after the voucher.
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd, taxonamt) VALUES "
           "(71, 11, 1, '20240410', '101', '20240410', -600, 'D', 500),"
           "(72, 11, 1, '20240420', '102 ', '20240420', -700, 'D', 0),"
           "(73, 11, 2, '20240420', '102', '20240420', -900, 'D', 0),"
           "(74, 11, 1, '20240601', '103', '20240601', -800, 'D', 0)");
    }
    // Describes a receipt of 1000 from party 1 on 1 May 2024, uid 500 of book 20. With addmode
    // true, stored rows of uid 500 count like anybody's; with false they are the voucher's own and
    // come back as its adjustments.
    BillDueRequest request(bool addmode = true)
    {
        BillDueRequest r;
        r.idf1 = kSet;
        r.mas21 = 1;
        r.amt21 = Decimal(1000);
        r.recvbl21 = true;
        r.date21 = r.refdt21 = Q("20240501");
        r.addmode21 = addmode;
        r.uid21 = 500;
        r.bkCode21 = 20;
        r.bkSub21 = Q("C");
        return r;
    }
};

// Bills 101 and 102 come back, while party 2's bill of the same number and the June bill stay out.
// With nothing adjusted yet, recamt is 0.00 and amt is the full bill.
TEST_F(BillDueData, OpenItemsOfThePartyUpToTheDateWithTheirBillsColumns)
{
    ASSERT_EQ(loadOpenItems(request(), Q("20240501")), BillDueLoad::Ok);
    EXPECT_EQ(rowsOf(kSet, "id_mbook"), Q("101:-600.00:0.00:11 102:-700.00:0.00:11"));
    ResultSet* s = rs(kSet);
    ASSERT_TRUE(s->first());
    EXPECT_EQ(paisa(s->value(Q("taxonamt"))), Decimal(500));
    EXPECT_EQ(s->integer(Q("uid")), 71);
    // The set has the whole olgr layout.
    EXPECT_TRUE(s->hasColumn(Q("adjamte")));
    EXPECT_TRUE(s->hasColumn(Q("tik")));
    EXPECT_EQ(billDueAsOn(request()), Q("20240501"));
    // With NETOSBILL on, the as-on date no longer follows the voucher but becomes 20290331. That
    // is later than 1 June 2024, so bill 103 joins the list on the reload below.
    setSetting(Q("NETOSBILL"), SettingValue::yesNo(true));
    EXPECT_EQ(billDueAsOn(request()), Q("20290331"));
    ASSERT_EQ(loadOpenItems(request(), billDueAsOn(request())), BillDueLoad::Ok);
    EXPECT_EQ(rowsOf(kSet), Q("101:-600.00:0.00 102:-700.00:0.00 103:-800.00:0.00"));
}

TEST_F(BillDueData, SavedVoucherListsItsBillsAsBeforeItWithItsOwnAdjustments)
{
    // The saved receipt 500 settled bill 101, paid 300 of bill 102 and left 100 on account.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, disc, isnewadj, drrem) VALUES "
       "(500, 20, 1, '20240501', '101', '20240410', 580, 20, 0, 'OK'),"
       "(500, 20, 1, '20240501', '102', '20240420', 300, 0, 0, ''),"
       "(500, 20, 1, '20240501', 'PART', '20240501', 100, 0, 1, '')");
    // In add mode the rows of uid 500 simply reduce the bills: 101 is -600 + 580 + 20 = 0 and
    // disappears, 102 is -700 + 300 = -400, and the on-account 100 stands as an open item of its
    // own.
    ASSERT_EQ(loadOpenItems(request(true), Q("20240501")), BillDueLoad::Ok);
    EXPECT_EQ(rowsOf(kSet), Q("102:-400.00:0.00 PART:100.00:0.00"));
    // Loaded as the saved voucher, the same rows are left out of the balances and shown in recamt
    // instead. Bill 101 is back at -600 with 580 against it, and id_mbook reads 20, the voucher's
    // book, not the bill's 11.
    ASSERT_EQ(loadOpenItems(request(false), Q("20240501")), BillDueLoad::Ok);
    EXPECT_EQ(rowsOf(kSet, "id_mbook"), Q("101:-600.00:580.00:20 102:-700.00:300.00:20 PART:100.00:100.00:20"));
    ResultSet* s = rs(kSet);
    // The discount and the remark travel with the voucher's own row, so the first item carries the
    // 20 and the OK stored for bill 101.
    ASSERT_TRUE(s->first());
    EXPECT_EQ(paisa(s->value(Q("disc"))), Decimal(20));
    EXPECT_EQ(s->text(Q("drrem")).trimmed(), Q("OK"));
}

TEST_F(BillDueData, SavedJournalCountsItsOtherLinesOnce)
{
    // Journal book 30: line 901 (stored, and in the journal's work set) paid 200 of bill 102; the
    // line being edited is 902.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (901, 30, 1, '20240501', '102', '20240420', 200)");
    // The journal's unsaved lines live in a set with the olgr layout, which the request names in
    // CrsrOlgr. Its rows have to be weighed together with those already stored.
    ASSERT_TRUE(creatCursor(Q("CRSRTEST"), Q("olgr")));
    ResultSet* lines = rs(Q("CRSRTEST"));
    lines->append({{Q("uid"), 901}, {Q("id_mbook"), 30}, {Q("id_mas"), 1}, {Q("date"), Q("20240501")}, {Q("bn"), Q("102")},
                   {Q("bndt"), Q("20240420")}, {Q("amt"), 200}, {Q("disc"), 0}, {Q("intr"), 0}, {Q("tds"), 0},
                   {Q("drrem"), Q("LINE 1")}});
    // Another line settled bill 101 in full: the item goes.
    lines->append({{Q("uid"), 903}, {Q("id_mbook"), 30}, {Q("id_mas"), 1}, {Q("date"), Q("20240501")}, {Q("bn"), Q("101")},
                   {Q("bndt"), Q("20240410")}, {Q("amt"), 590}, {Q("disc"), 10}, {Q("intr"), 0}, {Q("tds"), 0}});
    BillDueRequest r = request(false);
    r.uid21 = 902;
    r.bkCode21 = 30;
    r.bkSub21 = Q("J");
    r.CrsrOlgr = Q("CRSRTEST");
    ASSERT_EQ(loadOpenItems(r, Q("20240501")), BillDueLoad::Ok);
    EXPECT_EQ(rowsOf(kSet, "drrem"), Q("102:-500.00:0.00:LINE 1"));
    unUSE(Q("CRSRTEST"));
}

TEST_F(BillDueData, NewReferenceNumbersCountTheDayAndSkipTakenNumbers)
{
    // With no credit on the day, both numberings start at the bare PART. After the one receipt
    // stored below, Window answers PART2 and Voucher PART1.
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Window), Q("PART"));
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Voucher), Q("PART"));
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (1, 20, 1, '20240501', '101', '20240410', 300)");
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Window), Q("PART2"));
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Voucher), Q("PART1"));
    // The payable side counts the debits of the day: none.
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), false, PartNumbering::Window), Q("PART"));
    // A number the party already has on that bill date moves on.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (2, 20, 1, '20240430', 'PART2 ', '20240501', -5)");
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Window), Q("PART3"));
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (3, 20, 1, '20240430', 'PART', '20240501', -5)");
    // The payable side still counts nothing and begins at PART, now taken. PART1 is free, yet the
    // answer is PART3: after the bare PART the search goes on with 2, which is taken as well.
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), false, PartNumbering::Window), Q("PART3"));
    // And so does one standing in the adjustment set.
    ASSERT_TRUE(creatCursor(kSet, Q("olgr")));
    rs(kSet)->append({{Q("bn"), Q("PART3")}, {Q("bndt"), Q("20240501")}});
    EXPECT_EQ(proposePartNumber(1, Q("20240501"), true, PartNumbering::Window, kSet), Q("PART4"));
}

TEST_F(BillDueData, BillRowsDropRowsWithoutEffectByTheOpenersRule)
{
    // One item of the adjustment set, with whole rupees for the amounts. The table holds one row
    // for each way an item can count, or fail to count, as an adjustment.
    struct Row {
        const char* bn;
        int amt, recamt, disc, intr, tds, bcomm, isnewadj;
    };
    const Row rows[] = {
        {"101", -600, 580, 20, 0, 0, 0, 0},   // adjusted bill
        {"102", -700, 0, 0, 0, 0, 0, 0},      // untouched
        {"PART", 0, 100, 0, 0, 0, 0, 1},      // new reference
        {"104", -50, 0, 0, 0, 0, 50, 0},      // scheme only: the journal's first test drops it
        {"105", -90, 100, 0, 100, 0, 0, 0},   // interest offsets the amount
    };
    for (EmptyRowRule rule : {EmptyRowRule::CashBank, EmptyRowRule::Journal}) {
        ASSERT_TRUE(creatCursor(kSet, Q("olgr")));
        for (const Row& r : rows)
            rs(kSet)->append({{Q("bn"), Q(r.bn)}, {Q("bndt"), Q("20240410")}, {Q("amt"), r.amt}, {Q("recamt"), r.recamt},
                              {Q("disc"), r.disc}, {Q("intr"), r.intr}, {Q("tds"), r.tds}, {Q("bcomm"), r.bcomm},
                              {Q("isnewadj"), r.isnewadj}, {Q("uid"), 71}, {Q("id_mbook"), 11}});
        // The stamp is filled by position: uid, id_mbook, id_mbrnch, id_magt, id_mas, date. It
        // must overwrite the 71 and 11 the rows carry from the bill they were read from. The
        // conversion also moves recamt into amt and leaves recamt at 0.
        ASSERT_TRUE(toBillRows(kSet, rule, BillRowStamp{500, 20, 3, 7, 1, Q("20240501")}));
        ResultSet* s = rs(kSet);
        // Row 102 goes under both rules, and so does 105, whose interest of 100 cancels its 100.
        // Row 104 has just a bcomm of 50: CashBank keeps it with an amount of 0.00 and Journal
        // drops it.
        const QString expect = rule == EmptyRowRule::CashBank ? Q("101:580.00:0.00:0 PART:100.00:0.00:1 104:0.00:0.00:0")
                                                              : Q("101:580.00:0.00:0 PART:100.00:0.00:1");
        EXPECT_EQ(rowsOf(kSet, "isnewadj"), expect);
        ASSERT_TRUE(s->first());
        EXPECT_EQ(s->integer(Q("uid")), 500);
        EXPECT_EQ(s->integer(Q("id_mbook")), 20);
        EXPECT_EQ(s->integer(Q("id_mbrnch")), 3);
        EXPECT_EQ(s->integer(Q("id_magt")), 7);
        EXPECT_EQ(s->integer(Q("id_mas")), 1);
        EXPECT_EQ(s->text(Q("date")), Q("20240501"));
        EXPECT_EQ(s->text(Q("cd")), Q("C"));
        EXPECT_EQ(s->text(Q("crrem")), QString());   // blank, not missing
    }
    // The rows go to the server as they stand.
    ok("DELETE FROM olgr");
    // The set still holds the loop's last pass, made under the Journal rule, so two rows arrive on
    // the server and 104 is not among them.
    ASSERT_EQ(CursorToMysql(kSet, Q("olgr")), 1);
    EXPECT_EQ(db()->scalar(Q("SELECT GROUP_CONCAT(CONCAT(bn, ':', amt, ':', cd, ':', uid) ORDER BY euid) FROM olgr")).toString(),
              Q("101:580.00:C:500,PART:100.00:C:500"));
}

TEST_F(BillDueData, DrillDownRoutingTable)
{
    // One posting as the drill-down meets it, followed by the menu id, book code, form and flag it
    // must lead to.
    struct Case {
        const char* type;
        const char* book;
        int bktype;
        bool newPosting;
        int busstype;
        const char* menuid, *bksub, *module;
        bool nongst;
    };
    const Case cases[] = {
        {"O", "SCR", 0, false, 1, "crdrdealer", "SCR", "forms\\inv\\invshow", true},
        {"O", "SCR", 0, true, 1, "crdrdealer", "SCR", "forms\\inv\\invshow_new", true},
        {"O", "SDP", 0, false, 1, "drndealer", "SDP", "forms\\inv\\invshow", true},
        {"O", "SCD", 0, false, 1, "drndealer", "SCD", "forms\\inv\\invshow", true},
        {"O", "PDR", 0, false, 1, "supcrn", "PDR", "forms\\inv\\invshowgrey", false},
        {"O", "PCR", 0, true, 1, "partycrdr", "PCR", "forms\\inv\\invshow_new_grey", false},
        {"S", "SLI", 1, false, 5, "salinv", "SLI", "forms\\inv\\yarn\\ag_invshow", false},
        {"S", "SLI", 1, false, 7, "salinv", "SLI", "forms\\inv\\agt_invshow", false},
        {"S", "SLI", 5, true, 1, "salinv", "SLI", "forms\\inv\\invshowpur", false},
        // The consumables sales books, as the ledgers route them.
        {"S", "SLI", 4, false, 1, "salinv", "SLI", "forms\\inv\\invshowpur", false},
        {"S", "SLI", 6, true, 8, "salinv", "SLI", "forms\\inv\\invshowpur", false},
        {"S", "SLI", 3, false, 1, "salinv", "SLI", "forms\\inv\\invshowgreysales", false},
        {"S", "SLI", 3, true, 1, "salinv", "SLI", "forms\\inv\\invshow_new", false},
        {"S", "SLI", 1, false, 1, "salinv", "SLI", "forms\\inv\\invshow", false},
        {"P", "PUR", 3, false, 1, "incombill", "PUR", "forms\\inv\\invshowpur", false},
        {"P", "PUR", 2, false, 1, "incombill", "PUR", "forms\\inv\\invshowgrey", false},
        {"P", "PUR", 5, true, 1, "incombill", "PUR", "forms\\inv\\invshow_new_grey", false},
        // A felt finishing company's notes open the discount voucher entry (a claim its own).
        {"O", "SCR", 0, true, 4, "ffpdiscvch", "DVC", "forms\\inv\\ffp_discvadd", false},
        {"O", "SCD", 0, false, 4, "ffpdiscvch", "DVC", "forms\\inv\\ffp_discvadd", false},
        {"S", "SLI", 1, false, 4, "salinv", "SLI", "forms\\inv\\invshow", false},
    };
    for (const Case& c : cases) {
        const auto r = drillRoute(Q(c.type), Q(c.book), c.bktype, c.newPosting, c.busstype);
        // drillRoute returns an optional, and the checks below dereference it, so a posting
        // without a route has to end the test here.
        ASSERT_TRUE(r.has_value()) << c.type << c.book << c.bktype;
        EXPECT_EQ(r->menuid1, Q(c.menuid)) << c.type << c.book << c.bktype;
        EXPECT_EQ(r->bksub, Q(c.bksub)) << c.type << c.book;
        EXPECT_EQ(r->module, Q(c.module)) << c.type << c.book << c.bktype << c.newPosting << c.busstype;
        EXPECT_EQ(r->nongst, c.nongst) << c.type << c.book;
        // The flag needs both conditions: busstype 4 with type O sets it, while the last row, a
        // sale under the same busstype, keeps the ordinary invoice form and leaves it false.
        EXPECT_EQ(r->feltNote, c.busstype == 4 && *c.type == 'O') << c.type << c.book << c.busstype;
    }
    // These combinations yield no route at all. The purchase book of bktype 4 is among them
    // although bktypes 2, 3 and 5 have one, and so is a posting with empty type and book.
    for (const auto& [type, book, bktype] : {std::tuple{"P", "PUR", 4}, {"C", "CBK", 0}, {"B", "BBK", 0}, {"J", "JRN", 0},
                                             {"O", "ADJ", 0}, {"", "", 0}})
        EXPECT_FALSE(drillRoute(Q(type), Q(book), bktype, false, 1).has_value()) << type << book << bktype;
}
