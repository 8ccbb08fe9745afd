// The grey line forms on a real company-year database: the alternate form's lot, rate and grey
// quality proposals, amount, checks and writes (and a refused header update), the short
// job-receipt form, the process-challan form and the amount-only note line.
#include "testdb.h"

#include "csetup.h"
#include "dropdownlst.h"
#include "greyproposals.h"
#include "handover.h"
#include "invshowgreypuradd.h"
#include "lbl.h"
#include "lookups.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Figures are passed as text, so a value such as 12.345 does not go through a binary double on its
// way to Decimal and can be compared exactly.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QString S(const char* s) { return QString::fromLatin1(s); }

// Plays the voucher entry that owns a line screen. The public fields are of two sorts: sub, kind,
// partyBill and line are answers a test may change before it opens a screen, while calcs and
// current record what the screen reported back.
class FormHost : public QObject, public LineScreenHost {
public:
    QString sub = S("PUR");
    int kind = 1;
    // The blanks on both sides are there to be stripped: the forms are expected to show PB-44.
    QString partyBill = S(" PB-44 ");
    HostLine line;
    int calcs = 0;
    // The euid of the line the screen last reported. A test reads it straight after save() to
    // reopen that line, because the next save overwrites it.
    qint64 current = 0;
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return kind; }
    QString headerBillNo() const override { return S("17"); }
    QString partyBillNo() const override { return partyBill; }
    HostLine lineDefaults() const override { return line; }
    void setCurrentLine(qint64 euid) override { current = euid; }
    // Reports success every time, so a save that fails in these tests was not stopped by the
    // recalculation.
    bool cmdcalc() override { ++calcs; return true; }
    void rebuildLineGrid() override {}
};

// Books: 11 grey purchase (kind 1), 12 job receipts, 15 process purchase (kind 2), 16 credit
// notes. Vouchers: 500 purchase no. 17 of RAMESH, 501 job receipt of goods of BALAJI, 503 note.
// SHIRTS has three lines of the year in the counted books (one more outside them, one a year
// earlier); the last purchase from RAMESH up to the voucher date was at 13.5.
class GreyFormTest : public DbTest {
protected:
    // The base class goes first because seed() needs its database, and seed() goes last. A failed
    // ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        ctx().branchcode = S("1");
        ctx().dtbegfyr = QDate(2023, 4, 1);
        ctx().dtendfyr = QDate(2024, 3, 31);
        ctx().progdir = dir.path();
        // The hand-over is shared by all tests of the program. The reset also clears
        // EntryCrossedLinkd, which open() leaves as it finds it, so a linked entry of one test
        // does not carry into the next.
        handover() = HandOver();
        clearSettings();
        // This date lies before every seeded voucher, so the GST kinds of tax are offered unless a
        // test moves it.
        setSetting(S("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        seed();
    }
    // Deletes before it inserts, with fixed ids, so a test may call it again in mid-run to undo
    // its own changes without meeting duplicate keys.
    void seed()
    {
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mstcat", "mmarka", "tpurh", "tpurl", "tpoph", "tpopl"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("drop trigger if exists refuse_head");
        ok("insert into mbook (id, book, name, type, bktype) values (11, 'PUR', 'GREY PURCHASE', 'P', 1), (12, 'PJR', 'JOB RECEIPTS', 'P', 2), "
           "(15, 'PUR', 'PROCESS PURCHASE', 'P', 2), (16, 'PCR', 'GREY NOTES', 'P', 1), (14, 'PIC', 'PROCESS', 'P', 1)");
        ok("insert into mas (id, name) values (10, 'RAMESH'), (11, 'BALAJI WEAVERS')");
        ok("insert into mgrp (id, name, hsncode) values (4, 'GREY', '5208')");
        // NO GROUP points at group 9, which mgrp does not hold, so the product list has to leave
        // it out. COTTONSAREE ignores the cut, so its cut comes from the metres and pieces.
        ok("insert into mprd (id, name, cut, id_mgrp, ignorecut, price, priceon) values (30, 'SHIRTS', 2.5, 4, 0, 7, 'M'), "
           "(31, 'COTTONSAREE', 0, 4, 1, 5, 'P'), (32, 'NO GROUP', 1, 9, 0, 1, 'P')");
        ok("insert into mstcat (id, name, pursal, ftype) values (1, 'GST 5% P', 'P', 'A'), (2, 'VAT 4% P', 'P', 'T'), (3, 'GST 5% S', 'S', 'A'), "
           "(5, 'TAX FREE P', 'P', 'F'), (7, 'TAX PAID P', 'P', 'P')");
        // Voucher 500 starts with id_mas2 = 0 and 501 with 11, which lets the tests tell a header
        // that gets its goods party from the line from one that already has it.
        ok("insert into tpurh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_mas2) values (500, '20240110', '17', 11, 1, 10, 0), "
           "(501, '20240110', '8', 12, 1, 10, 11), (503, '20240110', '3', 16, 1, 10, 0), (510, '20231201', '5', 11, 1, 10, 0)");
        // Every line hangs on voucher 510 but has its own book and date, and those decide. A, B
        // and C count for the lot; D is in book 15 and E is a year early. For the rate, B is a job
        // receipt at 40 and D a process purchase at 50, so C at 13.5 is the last one, although D
        // is a day later.
        ok("insert into tpurl (uid, id_mbook, date, bn, id_mas, id_mprd, psno, price, id_mprdg, lotno) values "
           "(510, 11, '20231201', '5', 10, 30, 'A', 11, 0, ''), (510, 12, '20231215', '1', 10, 30, 'B', 40, 0, ''), "
           "(510, 11, '20240105', '6', 10, 30, 'C', 13.5, 31, 'G-9'), (510, 15, '20240106', '1', 10, 30, 'D', 50, 0, ''), "
           "(510, 11, '20230105', '1', 10, 30, 'E', 60, 31, 'OLD')");
    }
    // The trigger is part of the database and would outlive the test, so it is dropped while the
    // connection is still there. The setup file is closed before the temporary directory is
    // removed along with the fixture.
    void TearDown() override
    {
        ok("drop trigger if exists refuse_head");
        csetupClose();
        DbTest::TearDown();
    }
    // Fills the shared hand-over, then builds, loads and prepares the screen. A negative euid
    // means a new line, any other an edit of that line. The book kind is copied from host at this
    // point, so job() or a change of host.kind has to come before the call.
    template <typename T = invshowgreypuradd2>
    std::unique_ptr<T> open(qint64 book, qint64 uid, qint64 euid = -99)
    {
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = QString::number(book);
        h.bktype21 = host.kind;
        h.addmode21 = euid < 0;
        h.callFromForm1 = &host;
        auto s = std::make_unique<T>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    void job() { host.sub = S("PJR"), host.kind = 2; }
    // Picks a product as if the clerk had left the box, which runs the lot and rate proposals. The
    // tax type is set last, so leaving the product cannot replace it.
    void pick(LineEntryBase& s, qint64 prd, qint64 cat = 1)
    {
        s.product()->setSeleval(prd);
        s.productLeft(false);
        s.taxType()->setSeleval(cat);
    }
    int count(const char* sql) { return db()->scalar(S(sql)).toInt(); }
    QString value(const char* sql) { return db()->scalar(S(sql)).toString(); }
    // Reads the rows behind a drop-down through its alias, counting from 1. A list without a
    // result set gives an empty answer, the same as a list without rows.
    QStringList names(dropdownlst* d)
    {
        QStringList out;
        if (ResultSet* r = rs(d->ialias))
            for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, S("name")).toString().trimmed();
        return out;
    }

    // Screens keep a pointer to this object through the hand-over. They are locals of the test
    // bodies, so they are destroyed before the fixture and its host.
    FormHost host;
    QTemporaryDir dir;
};

} // namespace

TEST(GreyLotProposal, FromTheProductName)
{
    QStringList far;
    // Eleven lots, 12 to 22. Their number plus one gives 12 as the first try, ten steps lead on to
    // 22, and that is returned although it is taken: the proposal is not sure to be free.
    for (int i = 12; i <= 22; ++i) far << S("SHIRTS-") + QString::number(i);
    const struct {
        const char* name;
        QStringList lots;
        const char* want;
    } cases[] = {
        {"SHIRTS", {S("A"), S("B"), S("C")}, "SHIRTS-4"},
        {"SHIRTS", {S("A"), S("SHIRTS-4"), S("C")}, "SHIRTS-5"},
        {"COTTONSAREE", {}, "COTTONS-1"},
        {"AB CDEFGH", {}, "AB CDEF-1"},
        {"SHIRTS", far, "SHIRTS-22"},   // ten steps, and the last proposal stands
    };
    // The number starts at the count of lots plus one: three lots give 4, and if SHIRTS-4 is among
    // them the next is 5. The name is cut to seven characters, blanks included, so AB CDEFGH
    // becomes AB CDEF.
    for (const auto& c : cases) EXPECT_EQ(lotFromName(QLatin1String(c.name), c.lots), QLatin1String(c.want)) << c.want;
}

TEST_F(GreyFormTest, LotRateAndGreyQualityProposals)
{
    auto s = open(11, 500);
    EXPECT_EQ(s->windowTitle(), S("Item Modification Window ."));
    EXPECT_FALSE(names(s->product()).contains(S("NO GROUP")));
    pick(*s, 30);
    EXPECT_EQ(s->text(S("psno")), S("SHIRTS-4"));
    EXPECT_EQ(s->number(S("price")), D("13.5"));
    // Still three counted lines, so the first try is again 4, but that lot is now in use and the
    // proposal moves on to 5.
    ok("update tpurl set psno = 'SHIRTS-4' where psno = 'B'");
    pick(*s, 30);
    EXPECT_EQ(s->text(S("psno")), S("SHIRTS-5"));
    pick(*s, 31);
    EXPECT_EQ(s->text(S("psno")), S("COTTONS-1"));
    // Product 31 was not bought as a product, only named as a grey quality. Its rate becomes 0:
    // the 13.5 of the product picked before must not stay, nor is the master's price of 5 taken.
    EXPECT_EQ(s->number(S("price")), D("0"));
    // Party 11 has no purchases of the product. The fallback of -1 separates an answer of 0 from
    // no answer at all.
    EXPECT_EQ(proposeGreyRate(db(), 30, 11, ctx().dtbegfyr, S("20240110")).value_or(D("-1")), D("0"));

    s->list(S("gprdlist"))->setSeleval(31);
    s->greyQualityLeft();
    // Two seeded lines carry grey quality 31: G-9 of this January and OLD of the year before. The
    // later one is shown.
    EXPECT_EQ(s->findChild<lbl*>(S("lblgreylot"))->text(), S("Last Lot No for Grey Qlt:G-9"));

    // With this setting the lot is made of the first two letters of the party's name and the bill
    // number, here RA and 17, instead of the product name and a count.
    setSetting(S("GREYBN2LOTNO"), SettingValue::yesNo(true));
    auto b = open(11, 500);
    b->setNumber(S("price"), D("2"));
    pick(*b, 30);
    EXPECT_EQ(b->text(S("psno")), S("RA17"));
    // A rate entered before the product is picked survives the pick, although the last purchase
    // would propose 13.5.
    EXPECT_EQ(b->number(S("price")), D("2"));
}

TEST_F(GreyFormTest, PurchaseLinesWriteAndCarryOver)
{
    auto s = open(11, 500);
    pick(*s, 30);
    s->list(S("gprdlist"))->setSeleval(31);
    s->setNumber(S("fold"), D("98"));
    s->setNumber(S("pcs"), D("4"));
    s->setNumber(S("price"), D("12.345"));
    // Four pieces of cut 2.5 make the 10 metres. The fold of 98 is stored but does not lower the
    // amount.
    s->cmdAmtCal();
    EXPECT_EQ(s->number(S("amt")), D("123.45"));   // M: 10 m x 12.345
    ASSERT_TRUE(s->save());
    const qint64 first = host.current;
    // The header had id_mas2 = 0 before; saving its first line wrote the line's party into it.
    EXPECT_EQ(count("select count(*) from tpurh where uid = 500 and id_mas2 = 10"), 1);
    // What stays for the next line; the sales-bill rate goes, each line taking its own rate.
    EXPECT_EQ(s->text(S("psno")), S("SHIRTS-4"));
    EXPECT_EQ(s->number(S("fold")), D("98"));
    EXPECT_EQ(lookupId(s->list(S("gprdlist"))), 31);
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 10);
    EXPECT_TRUE(s->number(S("pcs")).isZero());
    s->setText(S("priceon"), S("P"));
    s->setNumber(S("pcs"), D("3"));
    s->setNumber(S("cut"), D("2"));
    s->setNumber(S("price"), D("20"));
    s->cmdAmtCal();
    EXPECT_EQ(s->number(S("amt")), D("60"));       // P: pieces x rate
    ASSERT_TRUE(s->save());
    // Both lines must match: the second was saved without picking the product, grey quality, lot
    // or fold again. The lot is written to psno and lotno alike.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500 and id_mprdg = 31 and lotno = 'SHIRTS-4' "
                    "and psno = 'SHIRTS-4' and fressec = 'F' and fold = 98"),
              2);
    // The sales-bill rate is the line's rate rounded to two decimals, 12.345 to 12.35. The lowest
    // euid is the line saved first.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500 and euid = (select min(euid) from tpurl where uid = 500) and sprate = 12.35"), 1);
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500 and sprate = 20"), 1);
    // An Edit keeps the rate's three decimals.
    auto e = open(11, 500, first);
    EXPECT_EQ(e->number(S("price")), D("12.345"));
    e->setNumber(S("pcs"), D("5"));
    e->cmdAmtCal();
    ASSERT_TRUE(e->save());
    // Five pieces of 2.5 make 12.5 metres; times 12.345 that is 154.3125, stored as 154.31. Had
    // the edit rounded the rate to 12.35, the amount would be 154.38.
    EXPECT_EQ(count("select count(*) from tpurl where price = 12.345 and pcs = 5 and amt = 154.31"), 1);
}

TEST_F(GreyFormTest, JobReceiptKeepsHiddenRateAndLeavesTheHeader)
{
    job();
    auto s = open(12, 501);
    EXPECT_TRUE(s->taxType()->isHidden());
    EXPECT_TRUE(s->box(S("price"))->isHidden());
    EXPECT_EQ(s->text(S("baleno")), S("PB-44"));
    pick(*s, 31);
    s->setNumber(S("pcs"), D("4"));
    s->setNumber(S("meter"), D("100"));
    // The box is hidden on a job receipt, yet what it holds still goes into the amount and the
    // stored line.
    s->setNumber(S("price"), D("3"));
    s->cmdAmtCal();
    // Product 31 ignores the cut, so it is worked out backwards: 100 metres over 4 pieces gives
    // 25. The amount goes by pieces, 4 x 3 = 12.
    EXPECT_EQ(s->number(S("cut")), D("25"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501 and price = 3 and amt = 12 and cut = 25 and id_mas2 = 11"), 1);
    EXPECT_EQ(count("select count(*) from tpurh where uid = 501 and id_mas2 = 11"), 1);
}

TEST_F(GreyFormTest, ChecksInOrder)
{
    job();
    const struct {
        const char* arrange;    // what takes away what the check needs
        const char *text, *title;
    } cases[] = {
        {"delete from mprd", "Error in Product name", "ZAV:Error"},
        {"delete from mstcat", "Error in Tax Category ", "ZAV:Error"},
        {"update tpurl set pcs = 0 where euid = 900", "Pcs cant be zero, Please check", "ZAV::Error"},
        {nullptr, "Can't Change Product name, entry linked with other transaction", "ZAV:Error"},
    };
    for (const auto& c : cases) {
        // Each row removes masters or empties the line, so every round starts from fresh tables;
        // this also frees euid 900 for the insert.
        seed();
        ok("insert into tpurl (euid, uid, id_mbook, date, id_mprd, id_mstcat, pcs, priceon) values (900, 501, 12, '20240110', 30, 1, 2, 'P')");
        if (c.arrange) ok(QLatin1String(c.arrange));
        responder.clear();
        // Only the last row, which takes nothing away, marks the line as linked; there the change
        // from product 30 to 31 is what gets refused.
        handover().EntryCrossedLinkd = !c.arrange;
        auto s = open(12, 501, 900);
        if (!c.arrange) s->product()->setSeleval(31);
        EXPECT_FALSE(s->save()) << c.text;
        // Exactly one message: the first check that fails ends the save, and later ones stay
        // silent.
        ASSERT_EQ(responder.shown().size(), 1) << c.text;
        EXPECT_EQ(responder.shown().first().text, QLatin1String(c.text));
        EXPECT_EQ(responder.shown().first().title, QLatin1String(c.title));
    }
    seed();
    auto s = open(11, 500);
    pick(*s, 30);
    // The cut of 2.5 came with the product, so the box has nothing to refuse until it is emptied.
    EXPECT_EQ(s->fieldRefusal(s->box(S("cut"))), QString());
    s->setNumber(S("cut"), {});
    EXPECT_EQ(s->fieldRefusal(s->box(S("cut"))), S("Zero Not Allowed"));
    s->setText(S("priceon"), S("F"));
    EXPECT_EQ(s->fieldRefusal(s->box(S("priceon"))), S("P=PCS,M=METER,K=KG."));
}

TEST_F(GreyFormTest, RefusedHeaderUpdateLosesNothing)
{
    // Makes the database refuse the header update inside a save. The line must then not remain
    // either, so the two writes have to succeed or fail together.
    ok("create trigger refuse_head before update on tpurh for each row signal sqlstate '45000' set message_text = 'voucher is locked'");
    auto s = open(11, 500);
    pick(*s, 30);
    s->setNumber(S("pcs"), D("4"));
    s->cmdAmtCal();
    EXPECT_FALSE(s->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown().last().text.contains(S("voucher is locked")));
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500"), 0);
    EXPECT_EQ(count("select count(*) from tpurh where uid = 500 and id_mas2 = 0"), 1);
    EXPECT_EQ(s->number(S("pcs")), D("4"));
    EXPECT_EQ(s->text(S("psno")), S("SHIRTS-4"));
    // The screen still counts as a new line, so pressing save again would insert it instead of
    // looking for a row that was not kept.
    EXPECT_EQ(s->euid(), -99);
    EXPECT_EQ(host.calcs, 0);
}

TEST_F(GreyFormTest, ShortJobReceiptForm)
{
    job();
    auto s = open<invshowgreypuradd3>(12, 501);
    EXPECT_EQ(s->text(S("BALENO")), S("PB-44"));
    EXPECT_FALSE(s->taxType()->isEnabled());
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 11);
    s->product()->setSeleval(30);
    s->taxType()->setSeleval(1);
    s->setNumber(S("pcs"), D("2.5"));
    s->setNumber(S("cut"), D("7"));
    ASSERT_TRUE(s->save());
    // This form computes nothing: 2.5 pieces and a cut of 7 are stored as typed, with metres, rate
    // and amount at 0. The inward number goes into both psno and baleno, and lotno stays empty.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501 and pcs = 2.5 and cut = 7 and meter = 0 and price = 0 and amt = 0 "
                    "and fressec = 'F' and psno = 'PB-44' and baleno = 'PB-44' and id_mas2 = 11 and lotno = ''"),
              1);
    // The next line keeps the inward number and meets the question: No keeps it unsaved, Yes saves.
    EXPECT_EQ(s->text(S("BALENO")), S("PB-44"));
    s->setNumber(S("pcs"), D("1"));
    responder.clear();
    // The answer has to be queued before save(), which asks its question while it runs.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, S("Inward No Already Entered, Please Check"));
    EXPECT_EQ(responder.shown().first().title, S("ZAV:Error"));
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501"), 1);
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501"), 2);
    s->setNumber(S("pcs"), {});
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().value(0).title, S("ZAV::Error"));

    // One day after the voucher's date of 10 January, so the voucher falls before GST and only the
    // older kinds of the purchase side are listed.
    setSetting(S("GSTDATE"), SettingValue::date(QDate(2024, 1, 11)));
    auto before = open<invshowgreypuradd3>(12, 501);
    EXPECT_EQ(names(before->taxType()), (QStringList{S("TAX FREE P"), S("TAX PAID P"), S("VAT 4% P")}));
}

// The short form shows the voucher's own "Goods of" party: none while the voucher has none.
TEST_F(GreyFormTest, ShortJobReceiptFormShowsNoPartyOfAVoucherWithout)
{
    job();
    // The voucher has party 10 but id_mas2 = 0. The list must not fall back to party 10, as the
    // alternate form does for voucher 500.
    ok("insert into tpurh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_mas2) values (502, '20240110', '9', 12, 1, 10, 0)");
    auto s = open<invshowgreypuradd3>(12, 502);
    EXPECT_EQ(s->list(S("invRECmas"))->text1()->text(), QString());
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 0);
}

TEST_F(GreyFormTest, AmountOnlyNoteLine)
{
    host.sub = S("PCR");
    auto s = open<invshow_newgrey_prdadd_scr_desa>(16, 503);
    EXPECT_EQ(names(s->taxType()), (QStringList{S("GST 5% P")}));
    s->setText(S("desa"), S("RATE DIFFERENCE"));
    s->setText(S("hsncode"), S("5208"));
    s->taxType()->setSeleval(1);
    // Everything but the amount is filled in, so the refusal can only concern the amount. It is
    // typed here, not computed from pieces and rate.
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().value(0).text, S("Zero Amount not allowed"));
    s->setNumber(S("amt"), D("250"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tpurl where uid = 503 and desa = 'RATE DIFFERENCE' and hsncode = '5208' and amt = 250 "
                    "and id_mstcat = 1"),
              1);
}

TEST_F(GreyFormTest, OpenScreensOfTheLineFamily)
{
    // The process challan form is the grey line on tpopl.
    host.sub = S("PIC");
    ok("insert into tpoph (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (700, '20240110', '1', 14, 1, 10)");
    auto p = open<invshowgreyprdadd_popl>(14, 700);
    pick(*p, 30);
    p->setNumber(S("pcs"), D("2"));
    p->cmdAmtCal();
    ASSERT_TRUE(p->save());
    // Two pieces of cut 2.5 give the 5 metres.
    EXPECT_EQ(count("select count(*) from tpopl where uid = 700 and id_mprd = 30 and pcs = 2 and meter = 5"), 1);

    // The unit challan picks a receipt line of the goods' party and takes none of its pieces.
    for (const char* t : {"tpuch", "tpucl"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Book 13 and the unit challan tables are outside seed(), so this test clears and fills them
    // itself.
    ok("insert into mbook (id, book, name, type, bktype) values (13, 'PUC', 'UNIT CHALLANS', 'P', 2)");
    ok("insert into tpuch (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_mas2) values (600, '20240110', '2', 13, 1, 10, 11)");
    ok("insert into mmarka (id, name, id_mprd) values (40, 'SHREE', 31)");
    ok("insert into tpurl (euid, uid, id_mbook, date, bn, id_mas2, id_mprd, id_mmarka, baleno, pcs, pcsr) values "
       "(950, 501, 12, '20240102', '8', 11, 31, 40, 'IN-5', 10, 4), (951, 501, 12, '20240102', '8', 11, 30, 0, 'IN-6', 3, 3)");
    host.sub = S("PUC");
    host.kind = 2;
    setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
    auto u = open<invshowgrey_puc_list_prdadd>(13, 600);
    ASSERT_EQ(u->pending()->rowCount(), 1);
    u->pending()->setCurrentRow(0);
    ASSERT_TRUE(u->pending()->toggleCurrent());
    EXPECT_EQ(lookupId(u->product()), 31);
    EXPECT_EQ(lookupId(u->list(S("markalst"))), 40);
    EXPECT_EQ(u->text(S("baleno")), S("IN-5"));
    // Picking the row only fills the boxes; the receipt line in the table is left as it was.
    EXPECT_EQ(count("select count(*) from tpurl where euid = 950 and pcsr = 4"), 1);
}

TEST_F(GreyFormTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the directory in the environment the test is reported as skipped, so normal runs
    // open no window here.
    if (shots.isEmpty()) GTEST_SKIP() << "pictures only on request";
    auto s = open(11, 500);
    s->show();
    pick(*s, 30);
    s->list(S("gprdlist"))->setSeleval(31);
    s->greyQualityLeft();
    s->setNumber(S("pcs"), D("4"));
    s->setNumber(S("fold"), D("98"));
    s->setText(S("baleno"), S("B-12"));
    s->cmdAmtCal();
    s->box(S("pcs"))->setFocus();
    s->move(0, 0);
    // Lets the event loop run so that the window is laid out and painted before it is grabbed.
    QTest::qWait(400);
    s->grab().save(QDir(shots).filePath(S("invshowgreypuradd2.png")));
    // The first screen is closed before job() changes the host it points to and open() refills the
    // hand-over.
    s.reset();
    job();
    auto t = open<invshowgreypuradd3>(12, 501);
    t->show();
    t->product()->setSeleval(30);
    t->setNumber(S("pcs"), D("2.5"));
    t->setNumber(S("cut"), D("7"));
    t->box(S("pcs"))->setFocus();
    t->move(0, 0);
    QTest::qWait(400);
    t->grab().save(QDir(shots).filePath(S("invshowgreypuradd3.png")));
}
