// The line screens of the grey voucher entry on a real company-year database: the grey line
// (computation on the screen, job-receipt grey meter, lot proposal and duplicate test, the
// checks in order, tax kinds by date, rate and stamp memory, a refused save) and the grey sales
// line with its piece meter detail.
#include "testdb.h"

#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invlines.h"
#include "invshowgreyprdadd.h"
#include "invshowgreypuradd.h"
#include "invshowprdadd.h"
#include "screens.h"
#include "lookups.h"
#include "modal.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

namespace {

// The unnamed namespace keeps these helpers private to the file, so another test file linked into
// the same program may define the same names.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QString S(const char* s) { return QString::fromLatin1(s); }

// The grey voucher entry as its line screens see it.
class GreyHost : public QObject, public LineScreenHost {
public:
    QString sub = S("PUR");
    int kind = 1;
    // The bill number reappears as the bale number of a purchase line, and the party's bill,
    // without its blanks, as that of a job receipt.
    QString bill = S("7"), partyBill = S(" PB-44 ");
    // Returned by value from lineDefaults(), so a screen works on its own copy; a test changes
    // this field to alter the defaults.
    HostLine line;
    int calcs = 0, rebuilds = 0;
    qint64 current = 0;
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return kind; }
    QString headerBillNo() const override { return bill; }
    QString partyBillNo() const override { return partyBill; }
    HostLine lineDefaults() const override { return line; }
    void setCurrentLine(qint64 euid) override { current = euid; }
    bool cmdcalc() override { ++calcs; return true; }
    void rebuildLineGrid() override { ++rebuilds; }
};

// Books: 11 grey purchase (kind 1), 12 job receipts (kind 2), 13 unit challans (kind 2),
// 14 process challans, 3 grey sales. Vouchers: 500 purchase, 501 and 502 job receipts, 600 unit
// challan of 1 January, 100 grey sales invoice.
class GreyLineTest : public DbTest {
protected:
    // The same order as the teardown in reverse: database, setup file, context, then tables. The
    // hand-over and the settings are shared by the whole program, so both are reset before the one
    // setting that every test needs is made.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        ctx().branchcode = S("1");
        ctx().dtbegfyr = QDate(2023, 4, 1);
        ctx().dtendfyr = QDate(2024, 3, 31);
        ctx().busstype = 3;
        ctx().progdir = dir.path();
        // The stamp memory records this code as the user who added and who changed a row.
        ctx().authusercode = S("U7");
        handover() = HandOver();
        clearSettings();
        setSetting(S("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        seed();
    }
    // The masters and vouchers of every test, afresh.
    void seed()
    {
        // The piece rows in tslsld and the memories in tmarka and mstamp are cleared as well,
        // because several tests count all the rows of such a table.
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mstcat", "mchart", "mclr", "mmarka", "mcharg", "mpack", "mstamp", "tmarka",
                              "tpurh", "tpurl", "tpuch", "tpucl", "tpoph", "tpopl", "tslsh", "tslsl", "tslsld"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Needed here as well as in TearDown(), since a run that was cut short can leave the
        // trigger behind and later stamp writes would fail.
        ok("drop trigger if exists refuse_stamp");
        ok("insert into mbook (id, book, name, type, bktype) values (11, 'PUR', 'GREY PURCHASE', 'P', 1), "
           "(12, 'PJR', 'JOB RECEIPTS', 'P', 2), (13, 'PUC', 'UNIT CHALLANS', 'P', 2), (14, 'PIC', 'PROCESS', 'P', 1), "
           "(3, 'SL', 'GREY SALES', 'S', 3)");
        ok("insert into mas (id, name) values (10, 'AMBIKA TEX'), (11, 'BALAJI WEAVERS')");
        ok("insert into mgrp (id, name, hsncode) values (4, 'GREY', '5208')");
        // Three ways of pricing: 30 by the metre with a cut of 2.5, 31 by the piece with the cut
        // ignored, and 32 with F, a letter the price-on box itself does not accept. None has a tax
        // category until a test gives it one.
        ok("insert into mprd (id, name, cut, id_mgrp, ignorecut, price, priceon, pack) values "
           "(30, 'GREY 60', 2.5, 4, 0, 12, 'M', 'BALE'), (31, 'GREY LOOSE', 0, 4, 1, 5, 'P', ''), (32, 'GREY FOLD', 2.5, 4, 0, 12, 'F', '')");
        // The ftype decides when a category is offered: A, B and C from the GST date on, T, F and
        // P before it. Category 3 is the only one of the sales side.
        ok("insert into mstcat (id, name, pursal, ftype) values (1, 'GST 5% P', 'P', 'A'), (2, 'VAT 4% P', 'P', 'T'), "
           "(3, 'GST 5% S', 'S', 'A'), (4, 'EXEMPT P', 'P', 'B'), (5, 'TAX FREE P', 'P', 'F'), (6, 'COMPOSITION P', 'P', 'C'), "
           "(7, 'TAX PAID P', 'P', 'P')");
        ok("insert into mmarka (id, name, id_mprd) values (40, 'SHREE', 30)");
        // The master rate of 99 differs from all remembered rates, so a rate taken from the master
        // instead of the memory would show at once.
        ok("insert into mcharg (id, name, rate) values (50, 'DYEING', 99)");
        ok("insert into mchart (id, name) values (60, 'SHADES')");
        ok("insert into mclr (id, name, id_mchart) values (61, 'RED', 60)");
        ok("insert into mpack (id, name) values (70, 'BALE PACK')");
        // Voucher 502 is a second job receipt of the same year. Lots placed on it belong to
        // another voucher than 501, which the duplicate test depends on.
        ok("insert into tpurh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_mas2) values "
           "(500, '20240110', '7', 11, 1, 10, 0), (501, '20240110', '8', 12, 1, 10, 11), (502, '20231110', '3', 12, 1, 10, 11)");
        ok("insert into tpuch (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (600, '20240101', '2', 13, 1, 10)");
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (100, '20240110', '9', 3, 1, 10)");
    }
    // The trigger has to go while the database connection is open, and the setup file is closed
    // before the temporary directory disappears with the fixture.
    void TearDown() override
    {
        ok("drop trigger if exists refuse_stamp");
        csetupClose();
        DbTest::TearDown();
    }
    // The hand-over is filled first, since it is how the screen learns its voucher, line, book and
    // host. Negative euids, -99 and -9 here, open a new line and set the add mode. The screen is
    // prepared but not shown; tests that need keyboard focus show it themselves.
    template <typename T = invshowgreyprdadd>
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
    // Sets the tax type after the product was left, so the choice made here is the one that stays.
    // Unit challans and sales need category 3 in place of the default.
    void pick(LineEntryBase& s, qint64 prd, qint64 cat = 1)
    {
        s.product()->setSeleval(prd);
        s.productLeft(false);
        s.taxType()->setSeleval(cat);
    }
    int count(const char* sql) { return db()->scalar(S(sql)).toInt(); }
    QString value(const char* sql) { return db()->scalar(S(sql)).toString(); }
    // Rows count from 1. A list whose result set is absent gives no names, so comparing with the
    // expected names also proves that the list was filled.
    QStringList listNames(dropdownlst* d)
    {
        QStringList out;
        if (ResultSet* r = rs(d->ialias))
            for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, S("name")).toString().trimmed();
        return out;
    }

    // The screen holds a pointer to this object, so it must outlive every screen; the screens are
    // locals of the tests and go first.
    GreyHost host;
    QTemporaryDir dir;
};

} // namespace

TEST_F(GreyLineTest, ComputationOnTheScreen)
{
    auto s = open(11, 500);
    pick(*s, 30);
    // A new line takes the product's price-on, rate and cut.
    EXPECT_EQ(s->text(S("priceon")), S("M"));
    s->setNumber(S("pcs"), D("10"));
    // Ten pieces of cut 2.5 make 25 metres, and at 12 per metre the amount is 300.
    s->cmdAmtCal();
    EXPECT_EQ(s->number(S("meter")), D("25"));
    EXPECT_EQ(s->number(S("amt")), D("300"));
    // Changing only the cut recomputes nothing.
    s->setNumber(S("cut"), D("3"));
    EXPECT_EQ(s->number(S("meter")), D("25"));
    EXPECT_EQ(s->number(S("amt")), D("300"));
    s->setText(S("priceon"), S("P"));
    s->cmdAmtCal();
    // Priced by pieces, 10 x 12; the changed cut of 3 has no part in it.
    EXPECT_EQ(s->number(S("amt")), D("120"));
    // A fold-wise product keeps its F and prices by pieces.
    pick(*s, 32);
    s->setNumber(S("pcs"), D("10"));
    s->cmdAmtCal();
    EXPECT_EQ(s->text(S("priceon")), S("F"));
    EXPECT_EQ(s->number(S("amt")), D("120"));
    // An ignore-cut product closes the cut and keeps the typed meter.
    pick(*s, 31);
    EXPECT_FALSE(s->box(S("cut"))->isEnabled());
    // The field rules.
    txt* on = s->box(S("priceon"));
    // F is accepted when it comes from the product, but the box refuses it as an entry of its own.
    on->setText(S("F"));
    EXPECT_EQ(s->fieldRefusal(on), S("P=PCS,M=METER,K=KG."));
    on->setText(S("K"));
    EXPECT_TRUE(s->fieldRefusal(on).isEmpty());
}

// Typed as a clerk does, box by box.
static void typeInto(txt* b, const char* text)
{
    // Selecting the old text makes the typed figure replace it. The Tab at the end leaves the box,
    // so the rules that run on leaving it apply. The window has to be shown and active for the
    // focus to move.
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Tab);
}

// Two lines of a grey purchase at rates 30 and 40: each takes its own rate as its Sales Bill
// Rate, and a new line takes its product's tax category.
TEST_F(GreyLineTest, EachNewLineStartsFromItsOwnDefaults)
{
    // Changed before the screen opens, so that its product list already carries the category.
    ok("update mprd set id_mstcat = 1 where id = 30");
    auto s = open(11, 500);
    s->show();
    // Keyboard focus is given only within an active window, and typeInto() depends on it.
    QApplication::setActiveWindow(s.get());
    EXPECT_NE(lookupId(s->taxType()), 1);
    s->product()->setSeleval(30);
    s->productLeft(true);
    EXPECT_EQ(lookupId(s->taxType()), 1);
    // Both lines are typed on the same open screen, and the second one is where values left over
    // from the first would show.
    for (const char* rate : {"30", "40"}) {
        SCOPED_TRACE(rate);
        typeInto(s->box(S("pcs")), "10");
        typeInto(s->box(S("price")), rate);
        ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    }
    // Each pair is rate and sales-bill rate in the order of saving. A sales-bill rate carried over
    // from the first line would read 40:30 in the second pair.
    EXPECT_EQ(value("select group_concat(round(price), ':', round(sprate) order by euid) from tpurl where uid = 500"), S("30:30,40:40"));
}

// A new grey line's tax type is its product's category or none, on every grey line screen:
// never the row the list remembers or its first. Saved without one, the line is refused by name
// and kept; where the tax type cannot be chosen the clerk is sent to the product master.
TEST_F(GreyLineTest, TaxTypeIsTheProductsOrNoneOnEveryScreen)
{
    // The two texts differ by whether the clerk can act on the screen: the short job receipt has
    // its tax list disabled, so its message sends him to the product master.
    const char* none = "Error in Tax Category : no Tax Type is chosen";
    const char* locked = "Error in Tax Category : no Tax Type is chosen; set the product's Tax Type in the product master (F3 on Product)";
    struct Case {
        const char* what;
        const char* sub;
        // Returns the common base class, which lets one loop drive four different screens.
        std::function<std::unique_ptr<LineEntryBase>()> open;
        // The category must belong to the side of the book, so the sales row uses 3 and the
        // purchase rows 1; the other side's categories are not offered.
        qint64 category;   // of product 31
        const char* refusal;
        const char* lines;
    };
    const Case cases[] = {
        {"grey purchase", "PUR", [this] { return open(11, 500); }, 1, none, "tpurl"},
        {"grey purchase, quality on every line", "PUR", [this] { return open<invshowgreypuradd2>(11, 500); }, 1, none, "tpurl"},
        {"felt jober's job receipt", "PJR", [this] { return open<invshowgreypuradd3>(12, 501); }, 1, locked, "tpurl"},
        {"grey sales", "SLI", [this] { return open<invshowgreysalesprdadd>(3, 100, -9); }, 3, none, "tslsl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the masters, so the category given to product 31 in one round is gone before
        // the next.
        seed();
        ok(QStringLiteral("update mprd set id_mstcat = %1 where id = 31").arg(c.category));
        host.sub = QLatin1String(c.sub);
        host.line = {};
        responder.clear();
        auto s = c.open();
        s->show();
        QApplication::setActiveWindow(s.get());
        // Product 30 has no category of its own. The list does have rows, so an empty choice shows
        // that none of them was taken by default.
        s->product()->setSeleval(30);
        s->productLeft(true);
        EXPECT_EQ(lookupId(s->taxType()), 0);
        EXPECT_TRUE(s->taxType()->text1()->text().isEmpty());
        // Pieces and grey metres are filled in so that the missing tax type is what the save
        // objects to.
        s->setNumber(S("pcs"), D("2"));
        s->setNumber(S("gmeter"), D("100"));
        EXPECT_FALSE(s->save());
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().text, QLatin1String(c.refusal));
        EXPECT_EQ(db()->scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.lines))).toInt(), 0);
        EXPECT_EQ(s->number(S("pcs")), D("2"));
        // The same screen, still holding the refused line, picks up the category as soon as a
        // product that has one is chosen.
        s->product()->setSeleval(31);
        s->productLeft(true);
        EXPECT_EQ(lookupId(s->taxType()), c.category);
    }
}

TEST_F(GreyLineTest, JobReceiptGreyMeter)
{
    host.sub = S("PJR");
    host.kind = 2;
    // Under this setting the metres typed on a job receipt are stored as grey metres.
    setSetting(S("JOBSTKTYPE"), SettingValue::number(Decimal(3)));
    auto s = open(12, 501);
    // The bale number is the header's party bill number; rate, price-on and lot are hidden.
    EXPECT_EQ(s->text(S("baleno")), S("PB-44"));
    EXPECT_TRUE(s->box(S("price"))->isHidden());
    EXPECT_TRUE(s->box(S("psno"))->isHidden());
    EXPECT_FALSE(s->list(S("invRECmas"))->isEnabled());
    pick(*s, 31);
    s->setNumber(S("pcs"), D("4"));
    s->setNumber(S("meter"), D("120"));
    s->cmdAmtCal();
    // The product ignores the cut, so it follows from the figures: 120 metres over 4 pieces is 30.
    EXPECT_EQ(s->number(S("cut")), D("30"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(host.calcs, 1);
    const qint64 euid = host.current;
    ASSERT_GT(euid, 0);
    // What was typed as meter is in gmeter, and meter itself is 0. The line also takes its goods
    // party, book and date from the voucher.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501 and gmeter = 120 and meter = 0 and id_mas2 = 11 "
                    "and baleno = 'PB-44' and id_mbook = 12 and date = '20240110'"),
              1);
    auto e = open(12, 501, euid);
    // The way back: an edit shows the stored grey metres in the meter box, where 0 would appear if
    // it read the column of that name.
    EXPECT_EQ(e->number(S("meter")), D("120"));
}

TEST_F(GreyLineTest, LotNumbers)
{
    host.sub = S("PJR");
    host.kind = 2;
    setSetting(S("GLOTUNIVERS"), SettingValue::yesNo(true));
    // No lots yet, so numbering starts at 1. The screen is a temporary and is gone at the end of
    // the statement, so each check opens a new one that reads the table again.
    EXPECT_EQ(open(12, 501)->text(S("psno")), S("1"));
    // A7 is not a plain number and does not move the numbering.
    ok("insert into tpurl (uid, id_mbook, date, psno, id_mprd, id_mmarka) values (502, 12, '20231110', 'A7', 30, 40)");
    EXPECT_EQ(open(12, 501)->text(S("psno")), S("1"));
    // Lots are compared as numbers within the year: the highest is 12, which gives 13. Compared as
    // text 9 would win and give 10, and counting the line of January 2023 would give 91.
    ok("insert into tpurl (uid, id_mbook, date, psno, id_mprd, id_mmarka) values (502, 12, '20231110', '12', 30, 40), "
       "(502, 12, '20231110', '9', 30, 40), (502, 12, '20230110', '90', 30, 40)");
    EXPECT_EQ(open(12, 501)->text(S("psno")), S("13"));

    // With cost centres a lot of another voucher of the year is refused, one of this voucher taken.
    setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
    setSetting(S("GMTRCOSTLOT"), SettingValue::yesNo(true));
    auto s = open(12, 501);
    pick(*s, 30);
    s->list(S("markalst"))->setSeleval(40);
    s->setNumber(S("pcs"), D("2"));
    // Lot 12 already sits on voucher 502, so it counts as taken by another voucher.
    s->setText(S("psno"), S("12"));
    EXPECT_FALSE(s->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, S("Duplicate Lot No."));
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501"), 0);
    s->setText(S("psno"), S("20"));
    ASSERT_TRUE(s->save());
    // The lot stays in its box after the save, so this second line repeats 20. The voucher's own
    // lots are not duplicates.
    s->setNumber(S("pcs"), D("3"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501 and psno = '20'"), 2);
    // The stamp memory of the party, product and marka: inserted, then changed.
    EXPECT_EQ(count("select count(*) from mstamp where id_mas = 10 and id_mprd = 30 and id_mmarka = 40 and stamp = 'SHREE' "
                    "and id_uadd = 'U7' and uaddtime <> '' and id_uedit = 'U7'"),
              1);
}

TEST_F(GreyLineTest, ChecksInOrder)
{
    // Each row takes away what its check needs, in the order the checks run.
    struct Case {
        const char* what;
        const char* arrange;    // the statement that takes it away
        const char* sub;
        bool costCentre;
        const char *text, *title;
    };
    // The tables lose one thing at a time, and the cost-centre rows reach checks that the first
    // three do not.
    const Case cases[] = {
        {"no product", "delete from mprd", "PUR", false, "Error in Product name", "ZAV:Error"},
        {"no tax type", "delete from mstcat", "PUR", false, "Error in Tax Category ", "ZAV:Error"},
        {"no pieces", nullptr, "PUR", false, "Pcs cant be zero, Please check", "ZAV::Error"},
        {"no charge, process challan", "delete from mcharg", "PIC", true, "Error in Process Charge List", "ZAV:Error"},
        {"no chart, unit challan of colour stock", "delete from mchart", "PUC", true, "Error in Chart List", "ZAV:Error"},
        {"no marka", "delete from mmarka", "PJR", true, "Error in Marka List", "ZAV:Error"},
    };
    for (const Case& c : cases) {
        // A round may have emptied a whole master table, so all of them are filled again before
        // the next.
        seed();
        responder.clear();
        if (c.arrange) ok(QLatin1String(c.arrange));
        setSetting(S("COSTCENTER"), SettingValue::yesNo(c.costCentre));
        // With colour stock on, the unit challan shows its chart list, and only then can a missing
        // chart be refused.
        setSetting(S("CLRDYESTK"), SettingValue::yesNo(true));
        host.sub = QLatin1String(c.sub);
        const QString sub = host.sub;
        const qint64 book = sub == u"PUC" ? 13 : sub == u"PIC" ? 14 : sub == u"PJR" ? 12 : 11;
        const qint64 uid = sub == u"PUC" ? 600 : sub == u"PJR" ? 501 : 500;
        // seed() clears tpoph but puts nothing in it, so the process challan gets its header here.
        if (sub == u"PIC") ok("insert into tpoph (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (700, '20240110', '1', 14, 1, 10)");
        auto s = open(book, sub == u"PIC" ? 700 : uid);
        s->product()->setSeleval(30);
        s->taxType()->setSeleval(sub == u"PUC" ? 3 : 1);
        s->setNumber(S("pcs"), QLatin1String(c.what) == u"no pieces" ? Decimal() : D("2"));
        // Without a charge the unit challan would stop at that check and not reach the chart,
        // which is the one under test.
        if (sub == u"PUC") s->list(S("chrglst"))->setSeleval(50);
        EXPECT_FALSE(s->save()) << c.what;
        // One message only, so the save stopped at the first failed check.
        ASSERT_EQ(responder.shown().size(), 1) << c.what;
        EXPECT_EQ(responder.shown().first().text, QLatin1String(c.text)) << c.what;
        EXPECT_EQ(responder.shown().first().title, QLatin1String(c.title)) << c.what;
    }
}

TEST_F(GreyLineTest, HiddenCostCentreListsAreNeitherAskedNorStored)
{
    // Cost-centre books whose screen hides the charge, chart or colour list: saved without those
    // masters, or with them, the line holds 0 for each hidden list; the lists shown still store.
    struct Case {
        const char* what;
        const char* sub;
        qint64 book, uid;
        const char* arrange;
        const char* table;
        const char* columns;
        const char* stored;
    };
    const char* all = "id_mcharg, id_mchart, id_mclr, id_mmarka";
    // The expected text lists the ids in the order of the columns. 0|0|0|40 means no charge, chart
    // or colour, and marka 40. The second row has the same result with the charge master filled: a
    // hidden list must not store its first entry.
    const Case cases[] = {
        {"grey purchase, no charge master", "PUR", 11, 500, "delete from mcharg", "tpurl", all, "0|0|0|40"},
        {"grey purchase, masters there", "PUR", 11, 500, nullptr, "tpurl", all, "0|0|0|40"},
        {"process challan", "PIC", 14, 700, nullptr, "tpopl", "id_mcharg, id_mmarka", "50|40"},
        {"unit challan without colour stock", "PUC", 13, 600, nullptr, "tpucl", all, "50|0|0|40"},
    };
    for (const Case& c : cases) {
        seed();
        responder.clear();
        if (c.arrange) ok(QLatin1String(c.arrange));
        setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
        setSetting(S("CLRDYESTK"), SettingValue::yesNo(false));
        host.sub = QLatin1String(c.sub);
        host.kind = host.sub == u"PUC" ? 2 : 1;
        if (host.sub == u"PIC") ok("insert into tpoph (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (700, '20240110', '1', 14, 1, 10)");
        auto s = open(c.book, c.uid);
        pick(*s, 30, host.sub == u"PUC" ? 3 : 1);
        s->list(S("markalst"))->setSeleval(40);
        // isHidden() reports the list's own state, so it gives the right answer although the
        // window was not shown. Setting a hidden list would defeat the test.
        if (!s->list(S("chrglst"))->isHidden()) s->list(S("chrglst"))->setSeleval(50);
        s->setNumber(S("pcs"), D("2"));
        ASSERT_TRUE(s->save()) << c.what << ": " << (responder.shown().isEmpty() ? "" : qPrintable(responder.shown().first().text));
        // CONCAT_WS leaves out NULL values, so a column holding NULL instead of 0 would shorten
        // the text and fail the comparison.
        EXPECT_EQ(value(qPrintable(QStringLiteral("select concat_ws('|', %1) from %2 where uid = %3")
                                       .arg(QLatin1String(c.columns), QLatin1String(c.table), QString::number(c.uid)))),
                  QLatin1String(c.stored))
            << c.what;
    }
}

TEST_F(GreyLineTest, LinkedJobReceiptKeepsItsProduct)
{
    host.sub = S("PJR");
    host.kind = 2;
    ok("insert into tpurl (euid, uid, id_mbook, date, id_mprd, id_mstcat, pcs, priceon) values (900, 501, 12, '20240110', 30, 1, 2, 'P')");
    // Set after SetUp() has reset the hand-over and before the screen opens; open() does not touch
    // it.
    handover().EntryCrossedLinkd = true;
    auto s = open(12, 501, 900);
    s->product()->setSeleval(31);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().value(0).text, S("Can't Change Product name, entry linked with other transaction"));
    // With its old product back, the linked line may still be changed in other fields.
    s->product()->setSeleval(30);
    s->setNumber(S("pcs"), D("5"));
    EXPECT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tpurl where euid = 900 and pcs = 5"), 1);
}

TEST_F(GreyLineTest, TaxKindsByTheVoucherDate)
{
    // The same day as the later of the two voucher dates used below, so the test covers both sides
    // of the limit: the 9th is before GST, the 10th already within it.
    setSetting(S("GSTDATE"), SettingValue::date(QDate(2024, 1, 10)));
    ok("update tpurh set date = '20240109' where uid = 500");
    auto before = open(11, 500);
    EXPECT_EQ(listNames(before->taxType()), (QStringList{S("TAX FREE P"), S("TAX PAID P"), S("VAT 4% P")}));
    // The date is changed in the table and a second screen opened, as the choice goes by the
    // voucher's own date, not by today's.
    ok("update tpurh set date = '20240110' where uid = 500");
    auto on = open(11, 500);
    EXPECT_EQ(listNames(on->taxType()), (QStringList{S("COMPOSITION P"), S("EXEMPT P"), S("GST 5% P")}));
}

TEST_F(GreyLineTest, TheReturnedBillsDateTakesAnyYear)
{
    // A return may name a bill of an earlier year; leaving its date box refuses nothing.
    host.sub = S("PCR");
    auto s = open(11, 500);
    txt* d = s->box(S("sr_date"));
    d->setValue(QDate(2021, 11, 5));
    // Enter goes through the key handling of the form, so the rules for leaving the box run as
    // they do for a clerk.
    ASSERT_TRUE(zavtest::pressEnterIn(s.get(), d));
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
    // The focus has moved on; a refused date would have kept it in the box.
    EXPECT_NE(s->focusWidget(), d);
}

TEST_F(GreyLineTest, RateMemoryOfUnitChallans)
{
    host.sub = S("PUC");
    host.kind = 2;
    setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
    // Two rows of one key, as a table kept from before the one-row key holds them.
    const zavtest::LegacyRateRows legacy;
    // Charge 50 has a rate of 10 in January and 11 in February; charge 51 has a later one of 15
    // that must not be used for charge 50.
    ok("insert into tmarka (date, id_mas, id_mprd, id_mmarka, id_mcharg, price) values "
       "('20240105', 10, 30, 40, 50, 10), ('20240210', 10, 30, 40, 50, 11), ('20240301', 10, 30, 40, 51, 15)");
    auto s = open(13, 600);
    pick(*s, 30, 3);
    s->list(S("markalst"))->setSeleval(40);
    s->list(S("chrglst"))->setSeleval(50);
    s->chargeLeft();
    // The latest row of the same party, product, marka and charge gives the rate, although
    // February lies after the voucher's date of 1 January.
    EXPECT_EQ(s->number(S("price")), D("11"));
    s->setNumber(S("price"), D("11.5"));
    s->setNumber(S("pcs"), D("4"));
    s->setText(S("psno"), S("L-1"));
    s->cmdAmtCal();
    ASSERT_TRUE(s->save());
    // The February row takes the rate and the voucher's date of 1 January.
    EXPECT_EQ(count("select count(*) from tmarka"), 3);
    EXPECT_EQ(count("select count(*) from tmarka where date = '20240101' and price = 11.5 and id_mcharg = 50"), 1);
    // The older row of the same key is left alone: the save changes one row, not every row that
    // matches.
    EXPECT_EQ(count("select count(*) from tmarka where date = '20240105' and price = 10"), 1);
    // Chart and colour are not shown without colour stock: none is stored.
    EXPECT_EQ(count("select count(*) from tpucl where uid = 600 and lotno = 'L-1' and id_mcharg = 50 and id_mmarka = 40 "
                    "and id_mchart = 0 and id_mclr = 0 and price = 11.5 and meter = 10"),
              1);
}

TEST_F(GreyLineTest, EditKeepsTheRateDecimals)
{
    auto s = open(11, 500);
    pick(*s, 30);
    s->setNumber(S("pcs"), D("10"));
    s->setNumber(S("price"), D("12.125"));
    s->cmdAmtCal();
    ASSERT_TRUE(s->save());
    const qint64 euid = host.current;
    auto e = open(11, 500, euid);
    EXPECT_EQ(e->number(S("price")), D("12.125"));
    e->setNumber(S("pcs"), D("4"));
    // Four pieces of 2.5 make 10 metres, and 10 x 12.125 is 121.25. A rate cut to two decimals on
    // loading would give another amount.
    e->cmdAmtCal();
    ASSERT_TRUE(e->save());
    // One row with that rate: the edit changed the line and did not add a second.
    EXPECT_EQ(count("select count(*) from tpurl where price = 12.125"), 1);
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500 and pcs = 4 and meter = 10 and amt = 121.25"), 1);
}

TEST_F(GreyLineTest, RefusedStampLosesNothing)
{
    host.sub = S("PJR");
    host.kind = 2;
    setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
    // A line already on the voucher, so afterwards a count of 1 means the new line is gone and the
    // old one still there.
    ok("insert into tpurl (uid, id_mbook, date, id_mprd, pcs) values (501, 12, '20240110', 30, 1)");
    // The stamp memory is written as part of the save. Its refusal has to undo the line and any
    // change to the header too.
    ok("create trigger refuse_stamp before insert on mstamp for each row "
       "signal sqlstate '45000' set message_text = 'stamps are closed'");
    // Taken before the save, to be compared with the header after it.
    const QString headBefore = value("select concat(bn, '/', id_mas2, '/', date) from tpurh where uid = 501");
    auto s = open(12, 501);
    pick(*s, 30);
    s->list(S("markalst"))->setSeleval(40);
    s->setNumber(S("pcs"), D("6"));
    s->cmdAmtCal();
    EXPECT_FALSE(s->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown().last().text.contains(S("stamps are closed"))) << responder.shown().last().text.toStdString();
    EXPECT_EQ(count("select count(*) from tpurl where uid = 501"), 1);
    EXPECT_EQ(value("select concat(bn, '/', id_mas2, '/', date) from tpurh where uid = 501"), headBefore);
    // The host is told to recalculate only after a save that went through.
    EXPECT_EQ(host.calcs, 0);
    EXPECT_EQ(s->number(S("pcs")), D("6"));
    EXPECT_EQ(s->euid(), -99);
}

// ---- The grey sales line ----------------------------------------------------------------------

namespace {

// Writes into the shared result set behind the piece grid, so a grey sales screen must be open.
// The grid does not notice such a change by itself: call detailMoved() afterwards to bring the
// totals up to date. Rows count from 1.
void setPiece(int row, const char* meter)
{
    ResultSet* r = rs(LineEntryBase::meterSet());
    r->go(row);
    r->setValue(S("meter"), QVariant::fromValue(D(meter)));
    r->setValue(S("designno"), S("W1"));
}

} // namespace

TEST_F(GreyLineTest, GreySalesFoldAndPieceRows)
{
    host.sub = S("SLI");
    host.kind = 3;
    auto s = open<invshowgreysalesprdadd>(3, 100, -9);
    EXPECT_EQ(s->number(S("fold")), D("100"));
    s->product()->setSeleval(30);
    s->productLeft(false);
    s->taxType()->setSeleval(3);
    s->setNumber(S("gmeter"), D("250"));
    s->setNumber(S("fold"), D("96"));
    s->setNumber(S("price"), D("31.25"));
    s->cmdAmtCal();
    // The fold is a percentage: 250 grey metres at 96 give 240, and at 31.25 the amount is 7500.
    EXPECT_EQ(s->number(S("meter")), D("240"));
    EXPECT_EQ(s->number(S("amt")), D("7500"));

    // Twelve pieces in the grid.
    for (int i = 1; i <= 12; ++i) setPiece(i, "20.5");
    // Adds up the grid: twelve filled rows make 12 pieces and 12 x 20.5 = 246 grey metres,
    // replacing the 250 typed before.
    s->detailMoved();
    EXPECT_EQ(s->number(S("pcs")), D("12"));
    EXPECT_EQ(s->number(S("gmeter")), D("246"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tslsld where uid = 100 and pcs = 1 and meter = 20.5 and designno = 'W1'"), 12);
    // The metres follow the new grey metres: 246 x 0.96 = 236.16.
    EXPECT_EQ(count("select count(*) from tslsl where uid = 100 and pcs = 12 and gmeter = 246 and fold = 96 and priceon = 'M' "
                    "and price = 31.25 and meter = 236.16"),
              1);
    // The next line starts with an empty grid; moving through it gives no pieces.
    s->detailMoved();
    EXPECT_EQ(s->number(S("pcs")), Decimal());
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().value(0).text, S("Zero Pcs not allowed"));
}

// An edit saved over another desktop's work is refused and writes nothing: the line changed
// there keeps that desktop's figures and pieces, and a line deleted there gets no piece rows.
TEST_F(GreyLineTest, AnEditOverAnotherDesktopsEditOrDeleteIsRefused)
{
    host.sub = S("SLI");
    host.kind = 3;
    auto s = open<invshowgreysalesprdadd>(3, 100, -9);
    s->product()->setSeleval(30);
    s->productLeft(false);
    s->taxType()->setSeleval(3);
    s->setNumber(S("price"), D("31.25"));
    for (int i = 1; i <= 4; ++i) setPiece(i, "20");
    s->detailMoved();
    s->cmdAmtCal();
    ASSERT_TRUE(s->save());
    const qint64 euid = host.current;
    // Closed before the line is opened again, so the pieces of the first screen are not mixed up
    // with those of the next.
    s.reset();
    const QString line = QString::number(euid);
    // Row counts and sums of the lines and their pieces in one text. Two equal texts show that a
    // refused save changed neither table's number of rows nor its total.
    const auto state = [&] {
        return db()->scalar(S("SELECT CONCAT((SELECT COUNT(*) FROM tslsl), ':', (SELECT COALESCE(SUM(price), 0) FROM tslsl), ':', "
                              "(SELECT COUNT(*) FROM tslsld), ':', (SELECT COALESCE(SUM(meter), 0) FROM tslsld))"))
            .toString();
    };

    // Opened before the other edit is made, so this screen holds figures that are out of date by
    // the time it saves.
    auto mine = open<invshowgreysalesprdadd>(3, 100, euid);
    // The other desktop's edit: three pieces of 30 at 32.
    ok(QStringLiteral("UPDATE tslsl SET price = 32, pcs = 3 WHERE euid = %1; DELETE FROM tslsld WHERE euid = %1; "
                      "INSERT INTO tslsld (uid, euid, pcs, meter, designno) VALUES (100, %1, 1, 30, 'A'), (100, %1, 1, 30, 'A'), "
                      "(100, %1, 1, 30, 'A')")
           .arg(line));
    const QString edited = state();
    mine->setNumber(S("price"), D("40"));
    mine->cmdAmtCal();
    responder.clear();
    EXPECT_FALSE(mine->save());
    EXPECT_EQ(responder.shown().value(0).text, S("The line was changed on another desktop, Please open it again"));
    EXPECT_EQ(state(), edited);
    mine.reset();

    // Opened after the other desktop's edit, so it starts from current figures and the deletion is
    // the only thing in its way.
    auto again = open<invshowgreysalesprdadd>(3, 100, euid);
    ok(QStringLiteral("DELETE FROM tslsl WHERE euid = %1; DELETE FROM tslsld WHERE euid = %1").arg(line));
    const QString deleted = state();
    responder.clear();
    EXPECT_FALSE(again->save());
    EXPECT_EQ(responder.shown().value(0).text, S("The line was deleted on another desktop"));
    EXPECT_EQ(state(), deleted);
    // Pieces written without their line would remain as rows that belong to nothing.
    EXPECT_EQ(count("select count(*) from tslsld"), 0);
}

TEST_F(GreyLineTest, GreySalesMeterDetailLimit)
{
    host.sub = S("SLI");
    host.kind = 3;
    // The limit is five rows of piece metres; the three filled below fall short of it and raise
    // the question.
    setSetting(S("GRYCHLMTRDLMT"), SettingValue::number(Decimal(5)));
    auto s = open<invshowgreysalesprdadd>(3, 100, -9);
    s->product()->setSeleval(30);
    s->taxType()->setSeleval(3);
    for (int i = 1; i <= 3; ++i) setPiece(i, "10");
    s->detailMoved();
    s->setNumber(S("price"), D("2"));
    s->cmdAmtCal();
    // No answer scripted: the default button, No.
    EXPECT_FALSE(s->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, S("LIMIT FOR METER DETAIL 5 REQUIRED"));
    EXPECT_TRUE(responder.shown().first().title.isEmpty());
    // The refusal comes before anything is written.
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    // The limit is only a question: with Yes the same line is saved with its three pieces.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tslsld"), 3);
}

// GST categories made but no GST date: the grey sales line cannot offer them and says why.
TEST_F(GreyLineTest, GreySalesLineWithoutAGstDate)
{
    host.sub = S("SLI");
    host.kind = 3;
    // An empty date means that no GST date is set, so it cannot be decided whether the voucher
    // falls before or after it.
    setSetting(S("GSTDATE"), SettingValue::date(QDate()));
    auto s = open<invshowgreysalesprdadd>(3, 100, -9);
    s->product()->setSeleval(30);
    s->taxType()->setSeleval(3);
    s->setNumber(S("pcs"), D("2"));
    s->setNumber(S("meter"), D("20"));
    EXPECT_FALSE(s->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text,
              S("GST effective date is not set (GSTDATE in the settings), so the GST tax categories cannot be used"));
    EXPECT_EQ(responder.shown().first().title, S("ZAV:Error"));
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    // Without any GST category of the side the refusal stays the plain one.
    ok("delete from mstcat where pursal = 'S'");
    // Fills the list again, since the rows were deleted after it had been read.
    s->taxType()->onInitproc();
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().value(0).text, S("Error in Tax Category "));
}

TEST_F(GreyLineTest, GreyPurchaseWritesNoPieceRows)
{
    host.sub = S("PUR");
    host.kind = 1;
    // The sales form opened on a purchase book: the line goes to tpurl, not to tslsl.
    auto s = open<invshowgreysalesprdadd>(11, 500, -99);
    // The bill number is set right-aligned in ten characters, nine blanks and the 7. The stored
    // bale number has no blanks.
    EXPECT_EQ(s->text(S("baleno")), S("         7"));
    s->product()->setSeleval(30);
    s->taxType()->setSeleval(1);
    s->list(S("packlst"))->setSeleval(70);
    for (int i = 1; i <= 2; ++i) setPiece(i, "50");
    s->detailMoved();
    s->setNumber(S("price"), D("3"));
    s->cmdAmtCal();
    ASSERT_TRUE(s->save());
    // Two pieces of 50 make 100 grey metres; at the full fold of 100 the metres are the same, and
    // at a rate of 3 the amount is 300.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 500 and pcs = 2 and gmeter = 100 and meter = 100 and amt = 300 "
                    "and id_mpack = 70 and baleno = '7'"),
              1);
    EXPECT_EQ(count("select count(*) from tslsld"), 0);
    // Editing it starts with an empty grid.
    auto e = open<invshowgreysalesprdadd>(11, 500, host.current);
    EXPECT_EQ(e->number(S("gmeter")), D("100"));
    // The pieces were not stored, so an edit cannot show them; the grey metres come from the line
    // itself.
    EXPECT_EQ(e->gridPieces(), 0);
}

TEST_F(GreyLineTest, SalesEntryOpensTheGreySalesLine)
{
    // The names must be registered before a screen can be looked up or made by path.
    registerLineScreens();
    LineScreenCase c;
    c.subtype = S("SLI");
    c.bktype = 3;
    const QString path = lineScreenFor(c, false);
    EXPECT_EQ(path, S("forms\\inv\\invshowgreysalesprdadd"));
    host.sub = S("SLI");
    host.kind = 3;
    // The hand-over is filled by hand because open() names the class itself, while here the class
    // has to come from the registry.
    HandOver& h = handover();
    h.uid21 = 100;
    h.euid21 = -9;
    h.bkcode21 = S("3");
    h.addmode21 = true;
    h.callFromForm1 = &host;
    const std::unique_ptr<QDialog> d = makeScreen(path);
    // The cast gives null for a screen of any other class, so the path alone is not taken as
    // proof.
    ASSERT_NE(dynamic_cast<invshowgreysalesprdadd*>(d.get()), nullptr);
    EXPECT_EQ(d->windowTitle(), S("Item Modification Window"));
    EXPECT_TRUE(hasScreen(S("forms\\inv\\invshowgreyprdadd")));
}

// tests/forms/inv/screenshot-greylines.sh: pictures of both screens with a line.
TEST_F(GreyLineTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Pictures need a target directory; without one the test counts as skipped, not as failed.
    if (shots.isEmpty()) GTEST_SKIP() << "pictures only on request";
    setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
    host.sub = S("PUC");
    host.kind = 2;
    // Turns on colour stock so that the chart and colour lists appear in the picture.
    setSetting(S("CLRDYESTK"), SettingValue::yesNo(true));
    auto g = open(13, 600);
    g->show();
    pick(*g, 30, 3);
    g->setNumber(S("pcs"), D("10"));
    g->setText(S("psno"), S("L-14"));
    g->cmdAmtCal();
    g->box(S("pcs"))->setFocus();
    g->move(0, 0);
    QTest::qWait(400);
    g->grab().save(QDir(shots).filePath(S("invshowgreyprdadd.png")));
    // The unit challan screen is closed before the host it points to turns into a sales entry.
    g.reset();
    host.sub = S("SLI");
    host.kind = 3;
    auto s = open<invshowgreysalesprdadd>(3, 100, -9);
    s->show();
    s->product()->setSeleval(30);
    s->taxType()->setSeleval(3);
    for (int i = 1; i <= 4; ++i) setPiece(i, "61.5");
    s->detailMoved();
    s->setNumber(S("fold"), D("98"));
    s->setNumber(S("price"), D("31.25"));
    s->cmdAmtCal();
    s->box(S("price"))->setFocus();
    s->move(0, 0);
    // The event loop has to run for a moment, or the grab could come before the window is fully
    // drawn.
    QTest::qWait(400);
    s->grab().save(QDir(shots).filePath(S("invshowgreysalesprdadd.png")));
}
