// The line screens of the sales voucher entry on a real company-year database: the amount
// calculation, the opening proposals, the field and save checks, the one-transaction save and
// what a refused statement leaves, the colour rows, the earlier screen and the note line; the
// stamp line with its subtype rules, stamps, order bales and the meter-report picker.
#include "testdb.h"

#include "catalogue.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "clist.h"
#include "invlines.h"
#include "invshowprdadd.h"
#include "invshowprdadd3.h"
#include "invshowprdadd_out_inward_stock.h"
#include "invshowprocprdadd.h"
#include "invshowprdadd_stamp.h"
#include "invshowprdaddmeterreport.h"
#include "lbl.h"
#include "lineentry.h"
#include "masstamp.h"
#include "masterscreens.h"
#include "screens.h"
#include "sqltext.h"
#include "lookups.h"
#include "modal.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

namespace {

// Figures are given as text so that a value such as 121.13 reaches Decimal exactly, without
// passing through a binary double.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The voucher entry as a line screen sees it.
class Host : public QObject, public LineScreenHost {
public:
    // The subtype decides which voucher tables a line is stored in: the tests find SLI lines in
    // tslsl, SIP lines in topenl, PZR lines in tpzrl and SCR lines in twsll. The book and voucher
    // passed to open must match it.
    QString sub = QStringLiteral("SLI");
    // Kind 1 stands for the trading books and 2 for the job books. It changes how meter rows are
    // summed, which tax type is proposed and whether the job balance is checked.
    int kind = 1;
    QString bill = QStringLiteral("7");
    int calcs = 0, rebuilds = 0;
    // Makes the totals step report failure, so that a test can see whether a line already written
    // is taken back.
    bool calcFails = false;
    // Holds the line number the screen last reported. Tests read it after a save to find the
    // stored row, because a new line's number is not known beforehand.
    qint64 current = 0;
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return kind; }
    QString headerBillNo() const override { return bill; }
    void setCurrentLine(qint64 euid) override { current = euid; }
    // Counts the call even when it is told to fail, so a test can tell totals that failed (1) from
    // totals that were never reached (0).
    bool cmdcalc() override { ++calcs; return !calcFails; }
    void rebuildLineGrid() override { ++rebuilds; }
};

TEST(LineAmount, CasesOfTheCalculation)
{
    // One calculation each: the inputs as text, then the four figures expected back. A cut and
    // pieces give the meter, so the meter typed as 0 in the first and last case is replaced: 50 x
    // 1.2 = 60 and 10 x 5.5 = 55.
    struct Case {
        const char* what;
        const char* priceOn;
        const char *pcs, *cut, *meter, *rate, *disc;
        bool netPrice;
        const char *wantMeter, *wantAmount, *wantNet, *wantDiscAmt;
    };
    // The basis picks the quantity that is priced. On K and P it is the pieces (50 x 30 = 1500,
    // not 60 x 30), on M the meter (55 x 20 = 1100). With netPrice set, 10 % comes off the rate,
    // so 12 x 90 = 1080 with no discount amount; without it the amount stays 12 x 100 = 1200 and
    // the 120 is shown apart. The net rate is 90 both ways.
    const Case cases[] = {
        {"kilogram basis", "K", "50", "1.2", "0", "30", "0", false, "60", "1500", "30", "0"},
        {"discount off the rate", "P", "12", "0", "0", "100", "10", true, "0", "1080", "90", "0"},
        {"discount on the amount", "P", "12", "0", "0", "100", "10", false, "0", "1200", "90", "120"},
        {"meter basis from the cut", "M", "10", "5.5", "0", "20", "0", false, "55", "1100", "20", "0"},
    };
    for (const Case& c : cases) {
        LineFigures f;
        f.priceOn = QLatin1String(c.priceOn);
        f.pcs = D(c.pcs), f.cut = D(c.cut), f.meter = D(c.meter), f.rate = D(c.rate), f.disc = D(c.disc);
        // No detail sum is passed, so the pieces and meter come from the figures alone. The result
        // is written back into the same structure.
        lineAmount(f, std::nullopt, {c.netPrice, false});
        EXPECT_EQ(f.meter, D(c.wantMeter)) << c.what;
        EXPECT_EQ(f.amount, D(c.wantAmount)) << c.what;
        EXPECT_EQ(f.netRate, D(c.wantNet)) << c.what;
        EXPECT_EQ(f.discAmt, D(c.wantDiscAmt)) << c.what;
    }
}

TEST(LineAmount, TypedNetMeterKeepsItsFullMeterOverRuns)
{
    // The typed meter is already net of the 5 %, so the full meter is worked backwards: 95 / 0.95
    // = 100.
    LineFigures f;
    f.priceOn = QStringLiteral("M");
    f.ignoreCut = true;
    f.lessMeter = true;
    f.lessPct = D("5");
    f.meter = D("95");
    f.rate = D("10");
    // The screen recalculates many times on the same figures, so the result must be a fixed point.
    // Were the 5 % taken off the net meter again, the second run would give 90.25 instead of 95.
    for (int i = 0; i < 3; ++i) {
        lineAmount(f, DetailSum{}, {});
        EXPECT_EQ(f.meter, D("95"));
        EXPECT_EQ(f.fullmeter, D("100"));
    }
    // The same with cut 0 on a product that does not ignore cut.
    f.ignoreCut = false;
    f.cut = Decimal();
    lineAmount(f, std::nullopt, {});
    EXPECT_EQ(f.fullmeter, D("100"));
    // 100 % or more counts as no less-meter: no division by 0.
    f.lessPct = D("100");
    lineAmount(f, std::nullopt, {});
    EXPECT_EQ(f.meter, D("95"));
    EXPECT_EQ(f.fullmeter, D("95"));
    // With a cut the meter is again pieces x cut, 10 x 2 = 20, and replaces the typed 95. The 100
    // % still counts as none, so net and full meter stay equal.
    f.cut = D("2");
    f.pcs = D("10");
    lineAmount(f, std::nullopt, {});
    EXPECT_EQ(f.meter, D("20"));
    EXPECT_EQ(f.fullmeter, D("20"));
}

TEST(LineAmount, DetailRows)
{
    // The flag decides what a row's meter means. Unset, it is the length of one piece and is
    // multiplied, 3 x 42.5 = 127.5; set, it is already the row's total and stays 42.5. An empty
    // row adds nothing in the third check.
    EXPECT_EQ(meterRowSum({{D("3"), D("42.5"), {}}}, false).meter, D("127.5"));
    EXPECT_EQ(meterRowSum({{D("3"), D("42.5"), {}}}, true).meter, D("42.5"));
    EXPECT_EQ(meterRowSum({{D("3"), D("42.5"), {}}, {{}, {}, {}}}, true).pcs, D("3"));
    // Pieces are bundles x pieces per bundle, 12 x 10 + 3 x 8 = 144. The row without a bundle
    // count gives neither pieces nor text, although its 5 is filled in.
    const BundleSum b = bundleSum({{D("12"), D("10")}, {D("3"), D("8")}, {{}, D("5")}}, false, false);
    EXPECT_EQ(b.pcs, D("144"));
    EXPECT_EQ(b.text, QStringLiteral("12 BDL x 10 PCS ,3 BDL x 8 PCS ,"));
    // The last flag leaves the commas out of the text; the earlier screen writes its description
    // in this form.
    EXPECT_EQ(bundleSum({{D("12"), D("10")}, {D("3"), D("8")}}, false, false, true).text,
              QStringLiteral("12 BDL x 10 PCS 3 BDL x 8 PCS "));
    EXPECT_EQ(bundleSum({{D("2"), D("5")}}, true, true).text, QStringLiteral("5 DOZ x 2 BDL , "));
    // A saree row with a third figure gets its meter from it, 4 x 5.5 = 22, and this is written
    // back into the row, which is why the rows are a named variable. The second row has no such
    // figure and keeps its typed 3, so the sum is 25.
    QVector<MeterRow> saree{{D("4"), {}, D("5.5")}, {D("1"), D("3"), {}}};
    const DetailSum s = sareeRowSum(saree);
    EXPECT_EQ(saree[0].meter, D("22"));
    EXPECT_EQ(s.meter, D("25"));
    EXPECT_EQ(s.pcs, D("5"));
    // The next number is right-aligned to ten characters, here eight spaces and 18. Tests that
    // compare without trimming depend on this width.
    EXPECT_EQ(nextBaleNo(QStringLiteral("17")), QStringLiteral("        18"));
}

// Common ground of the line tests: fixed books, products, tax categories and one voucher header
// for each kind of voucher, with helpers that open a screen and type into it. The ids are fixed,
// so tests name them directly.
class LineTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements further down need its database
        // connection.
        DbTest::SetUp();
        // The settings go into a file of the test's own temporary directory, so that no setting
        // carries over from one test to the next.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        ctx().branchcode = QStringLiteral("1");
        // The financial year has to contain the dates of the voucher headers inserted here, 10 May
        // 2024.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().busstype = 1;
        ctx().progdir = dir.path();
        // The handover is shared by the whole program, so values left by an earlier test's screen
        // are reset before anything is opened.
        handover() = HandOver();
        clearSettings();
        // Without a GST date the tax list offers no GST category, and the lines here could not be
        // saved with one.
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        // The tables are emptied because the rows inserted next use fixed ids, and because stored
        // lines steer a new screen: the last line of a voucher proposes the bale number and the
        // product of the next.
        for (const char* t : {"mbook", "mas", "mprd", "mstcat", "mchart", "mpack", "mcompi", "mcont", "mstamp", "tslsh", "tslsl",
                              "tslsld", "topenh", "topenl", "topnld", "tpzrh", "tpzrl", "tpzrld", "tpzrlc", "tmarka", "tpurl",
                              "tpurh", "twslh", "twsll"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A trigger belongs to the table and outlives the test that made it. One left by an
        // aborted run would refuse the saves of every later test, so both are dropped before and
        // after.
        ok("drop trigger if exists refuse_line");
        ok("drop trigger if exists refuse_detail");
        ok("insert into mbook (id, book, name, type, bktype) values (3, 'SL', 'SALES', 'S', 1), (5, 'JB', 'JOB BILLS', 'S', 2), "
           "(6, 'CH', 'CHALLANS', 'S', 1), (7, 'OR', 'ORDERS', 'S', 1), (8, 'PJR', 'JOB RECEIPTS', 'P', 2), (9, 'CN', 'NOTES', 'S', 1)");
        // The party's 2.5 is what a new line proposes as discount.
        ok("insert into mas (id, name, invdisc) values (10, 'AMBIKA TEX', 2.5)");
        // 20 plain, 21 ignore-cut with 5 % less meter, 22 saree.
        ok("insert into mprd (id, name, cut, pack, id_mgrp, ignorecut, fressec, price, priceon, isfall, issaree, islessmtr, lessmtr, "
           "id_mstcat) values (20, 'COTTON', 5.5, 'PK1', 4, 0, '', 30, 'P', 0, 0, 0, 0, 1), "
           "(21, 'GREY', 0, '', 4, 1, 'S', 10, 'M', 0, 0, 1, 5, 0), (22, 'SAREE', 5.5, '', 4, 0, '', 10, 'P', 0, 1, 0, 0, 0)");
        // Only the 5 % category passes a save without a question. The 12 % one is there to raise
        // it, and also comes first by name, so a list that fell back on its first row would show
        // up.
        ok("insert into mstcat (id, name, strate, pursal, ftype) values (1, 'GST 5%', 5, 'S', 'A'), (2, 'GST 12%', 12, 'S', 'A')");
        // Voucher and book go together when a screen is opened: 100 with book 3, 101 with 5, 200
        // with 6, 300 with 7 and 400 with 9.
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (100, '20240510', '7', 3, 1, 10), "
           "(101, '20240510', '8', 5, 1, 10)");
        ok("insert into topenh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (200, '20240510', '4', 6, 1, 10)");
        ok("insert into tpzrh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (300, '20240510', '2', 7, 1, 10)");
        ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (400, '20240510', '3', 9, 1, 10)");
    }
    void TearDown() override
    {
        ok("drop trigger if exists refuse_line");
        ok("drop trigger if exists refuse_detail");
        // The settings file is closed while its temporary directory still exists; the directory
        // goes only when the fixture is destroyed.
        csetupClose();
        DbTest::TearDown();
    }
    template <typename T = invshowprdadd>
    std::unique_ptr<T> open(qint64 book, qint64 uid, qint64 euid = -9, int limit = 0)
    {
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = QString::number(book);
        h.bktype21 = host.kind;
        h.addmode21 = euid == -9;
        h.invItemLimit21 = limit;
        h.bksubtype21 = host.sub;
        // The screen keeps calling this host while it saves. The host is a member of the fixture,
        // so it outlives the screens held in the tests.
        h.callFromForm1 = &host;
        auto s = std::make_unique<T>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    // A line of `pcs` pieces of the plain product at `rate`.
    void fill(LineEntryBase& s, const char* pcs, const char* rate, qint64 prd = 20, qint64 cat = 1)
    {
        s.product()->setSeleval(prd);
        s.productLeft(false);
        s.taxType()->setSeleval(cat);
        s.setNumber(QStringLiteral("pcs"), D(pcs));
        s.setNumber(QStringLiteral("price"), D(rate));
    }
    // Writes from row 1 on and leaves the further rows as they were, so passing one pair of zeros
    // empties only the first row. The set exists only once a screen is open. The caller still has
    // to call detailMoved, or move in the grid, for the sums to follow.
    void setBundles(const QList<std::pair<int, int>>& rows)
    {
        ResultSet* r = rs(LineEntryBase::bundleSet());
        int i = 1;
        for (auto [b, p] : rows) {
            r->go(i++);
            r->setValue(QStringLiteral("bdl"), b);
            r->setValue(QStringLiteral("pcs"), p);
        }
    }
    // Rows are counted from 1. As with the bundles, the screen sums nothing until detailMoved is
    // called.
    void setMeterRow(const QString& set, int row, const char* pcs, const char* meter)
    {
        ResultSet* r = rs(set);
        r->go(row);
        r->setValue(QStringLiteral("pcs"), QVariant::fromValue(D(pcs)));
        r->setValue(QStringLiteral("meter"), QVariant::fromValue(D(meter)));
    }
    // With limit 10 the save that brings the invoice to 10 lines is stored and closes the screen.
    template <typename T>
    void itemLimitCloses()
    {
        // Nine stored lines and a limit of 10 put the next save exactly on the limit.
        for (int i = 0; i < 9; ++i) ok("insert into tslsl (uid, id_mbook, id_mbrnch) values (100, 3, 1)");
        auto s = open<T>(3, 100, -9, 10);
        fill(*s, "12", "10");
        ASSERT_TRUE(s->save());
        // The count is taken before the message is looked at: reaching the limit is a notice after
        // a successful save, not a refusal, so the tenth line has to be in the table.
        EXPECT_EQ(count("select count(*) from tslsl where uid = 100"), 10);
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Invoice Item Limit is Over"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Info"));
        EXPECT_EQ(s->result(), QDialog::Accepted);
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    Decimal num(const QString& sql) { return decimalOf(db()->scalar(sql)); }
    // Gives the texts of all messages shown since the last clear, in order, questions and notices
    // included. Tests that compare the whole list therefore also prove that nothing else was
    // shown.
    QStringList errors() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown()) out << s.text;
        return out;
    }

    Host host;
    QTemporaryDir dir;
};

TEST_F(LineTest, BaleNumberProposals)
{
    auto empty = open(3, 100);
    EXPECT_TRUE(empty->text(QStringLiteral("baleno")).trimmed().isEmpty());
    empty.reset();
    // With BALEININV each line gets a number of its own: 1 on a voucher without lines, then one
    // more than the last line's. Without it the last line's number is repeated, 17 and not 18.
    setSetting(QStringLiteral("BALEININV"), SettingValue::yesNo(true));
    EXPECT_EQ(open(3, 100)->text(QStringLiteral("baleno")).trimmed(), QStringLiteral("1"));
    ok("insert into tslsl (uid, id_mbook, id_mbrnch, id_mas, id_mprd, baleno) values (100, 3, 1, 10, 20, '17')");
    EXPECT_EQ(open(3, 100)->text(QStringLiteral("baleno")), QStringLiteral("        18"));
    setSetting(QStringLiteral("BALEININV"), SettingValue::yesNo(false));
    auto s = open(3, 100);
    EXPECT_EQ(s->text(QStringLiteral("baleno")), QStringLiteral("17"));
    // The last line's product is preselected, and the party's discount proposed.
    EXPECT_EQ(lookupId(s->product()), 20);
    EXPECT_EQ(s->number(QStringLiteral("invdisc")), D("2.5"));
    // Other subtypes take the voucher number.
    host.sub = QStringLiteral("SIP");
    EXPECT_EQ(open(6, 200)->text(QStringLiteral("baleno")), QStringLiteral("         7"));
}

TEST_F(LineTest, BundleRowsOnShow)
{
    setSetting(QStringLiteral("PCSBDLINDESB"), SettingValue::yesNo(true));
    auto s = open(3, 100);
    s->show();
    fill(*s, "0", "30");
    setBundles({{12, 10}, {3, 8}});
    // The rows were written to the set behind the grid's back, so the grid has to read them again
    // before the cell can move.
    s->bundleGrid()->requery();
    s->bundleGrid()->setFocus();
    // Moving to another row is what a clerk does, and it has to trigger the sums by itself;
    // detailMoved is not called here. The result is 144 pieces, and 144 x 30 = 4320 on the
    // product's piece basis.
    s->bundleGrid()->setCurrentCell(2, 0);
    EXPECT_TRUE(s->bundleGrid()->isVisible());
    EXPECT_FALSE(s->meterGrid()->isVisible());
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("144"));
    EXPECT_EQ(s->number(QStringLiteral("amt")), D("4320"));
    // tests/forms/inv/screenshot-line.sh: a picture of the line with its bundle rows.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    // Runs only when a path is given in the environment. The wait lets the window finish painting
    // before it is grabbed.
    if (!shot.isEmpty()) {
        s->move(0, 0);
        s->resize(1180, 560);
        QTest::qWait(400);
        s->grab().save(shot);
    }
}

TEST_F(LineTest, FieldRulesKeepTheirMessages)
{
    auto s = open(3, 100);
    struct Case {
        const char* box;
        const char* text;
        const char* refusal;
    };
    // An empty text means the value is accepted. F is valid for Price On here, while the earlier
    // screen refuses it with a shorter message.
    const Case cases[] = {
        {"cut", "0", "Zero Not Allowed"},
        {"cut", "1.5", ""},
        {"fressec", "X", "F=Fress,S=Second,D=Defect,R=Regz."},
        {"fressec", "D", ""},
        {"priceon", "Q", "P=PCS,M=METER,K=KG., F=FOLD WISE"},
        {"priceon", "F", ""},
    };
    for (const Case& c : cases) {
        txt* b = s->box(QLatin1String(c.box));
        b->setText(QLatin1String(c.text));
        EXPECT_EQ(s->fieldRefusal(b), QLatin1String(c.refusal)) << c.box << " " << c.text;
    }
}

// Enter passes from the last box into the bundle rows: typed pieces stay until a bundle is
// entered; from then on the rows give the pieces, also when they are emptied again.
TEST_F(LineTest, EmptyBundleRowsKeepTheTypedPieces)
{
    auto s = open(3, 100);
    fill(*s, "10", "40");
    s->detailMoved();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("10"));
    // One bundle row of 2 x 6 takes over from the typed 10.
    setBundles({{2, 6}});
    s->detailMoved();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("12"));
    // The row is emptied, not removed. The screen has to remember that the rows were in use, or it
    // would take them for untouched and leave the 12 standing.
    setBundles({{0, 0}});
    s->detailMoved();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("0"));
}

TEST_F(LineTest, ScreenSumsTheDetailRows)
{
    auto s = open(3, 100);
    fill(*s, "0", "10");
    // The setting is changed after the screen was opened and still puts the bundle text into the
    // description, so it is read when the rows are summed.
    setSetting(QStringLiteral("PCSBDLINDESB"), SettingValue::yesNo(true));
    setBundles({{12, 10}, {3, 8}});
    s->detailMoved();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("144"));
    EXPECT_EQ(s->text(QStringLiteral("desb")), QStringLiteral("12 BDL x 10 PCS ,3 BDL x 8 PCS ,"));
    // An ignore-cut product on meter rows: trading books multiply, job books take the total.
    s->product()->setSeleval(21);
    s->productLeft(false);
    // Grid 1 is the meter rows. The cut box is closed because the length of an ignore-cut product
    // comes from its rows.
    EXPECT_EQ(s->detailGrid(), 1);
    EXPECT_FALSE(s->box(QStringLiteral("cut"))->isEnabled());
    setMeterRow(LineEntryBase::meterSet(), 1, "3", "42.5");
    s->detailMoved();
    // The rows give the full meter, 3 x 42.5 = 127.5. The product's 5 % then leaves 121.125,
    // rounded to 121.13.
    EXPECT_EQ(s->number(QStringLiteral("fullmeter")), D("127.5"));
    EXPECT_EQ(s->number(QStringLiteral("meter")), D("121.13"));
    // Back to a product that does not ignore cut: the cut is open again.
    s->product()->setSeleval(20);
    s->productLeft(false);
    EXPECT_TRUE(s->box(QStringLiteral("cut"))->isEnabled());
}

TEST_F(LineTest, JobBalanceRefusesAnOverdraft)
{
    // Set before the screen is opened, since only a job book's line is checked against the goods
    // received.
    host.kind = 2;
    ok("insert into tpurh (uid, redyeing) values (50, 0)");
    // Ten pieces received from the party, which this table holds in id_mas2. A line of 12
    // therefore overdraws by 2.
    ok("insert into tpurl (uid, id_mbook, id_mas2, id_mprd, pcs, date) values (50, 8, 10, 20, 10, '20240501')");
    auto s = open(5, 101);
    fill(*s, "12", "10");
    // Passing true reads the balance, which fill leaves out. Pieces and rate are typed again
    // afterwards, so that the save works on known figures whatever leaving the product changed.
    s->productLeft(true);
    EXPECT_EQ(s->jobBalance(), D("10"));
    EXPECT_EQ(s->balanceLabel()->text(), QStringLiteral("Cl.Balance  : 10.00"));
    s->setNumber(QStringLiteral("pcs"), D("12"));
    s->setNumber(QStringLiteral("price"), D("10"));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(errors().value(0), QStringLiteral("Balance for this quality is negative        -2.00"));
    EXPECT_EQ(responder.shown().value(0).icon, msg::Icon::Error);
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    // The setting is read at the save: the same screen, with the same figures, now goes through.
    // This also shows that a refusal leaves the screen usable.
    setSetting(QStringLiteral("NEG_JOBCHL"), SettingValue::yesNo(true));
    EXPECT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tslsl where uid = 101 and pcs = 12"), 1);
    // A new job line keeps the party's last job rate.
    EXPECT_EQ(num("select price from tmarka where id_mas = 10 and id_mprd = 20"), D("10"));
}

TEST_F(LineTest, SaveChecksBySubtype)
{
    // 12 % on an invoice asks; No keeps everything.
    {
        auto s = open(3, 100);
        fill(*s, "12", "10", 20, 2);
        // Answers are queued before the save, because the question is asked and answered inside
        // it.
        responder.push(msg::Answer::No);
        EXPECT_FALSE(s->save());
        EXPECT_EQ(errors().value(0), QStringLiteral("5% tax type is not selected, Accept this GST 12%"));
        responder.clear();
        responder.push(msg::Answer::Yes);
        EXPECT_TRUE(s->save());
    }
    responder.clear();
    // Zero meter: refused on invoices unless INVMTRZERO; passes for SIP, PZR and job books.
    struct Case {
        const char* sub;
        int kind;
        qint64 book, uid;
        bool mtrZero;
        bool saved;
    };
    const Case cases[] = {
        {"SLI", 1, 3, 100, false, false}, {"SLI", 1, 3, 100, true, true}, {"SIP", 1, 6, 200, false, true},
        {"PZR", 1, 7, 300, false, true},  {"SLI", 2, 5, 101, false, true},
    };
    for (const Case& c : cases) {
        host.sub = QLatin1String(c.sub);
        host.kind = c.kind;
        setSetting(QStringLiteral("INVMTRZERO"), SettingValue::yesNo(c.mtrZero));
        auto s = open(c.book, c.uid);
        fill(*s, "12", "10");
        // fill has brought the product's cut of 5.5, so it is emptied afterwards to make the meter
        // 0. The product is priced by the piece and the amount stays 12 x 10 = 120, so the zero
        // meter alone decides the case.
        s->setNumber(QStringLiteral("cut"), {});
        responder.clear();
        EXPECT_EQ(s->save(), c.saved) << c.sub << c.kind;
        EXPECT_EQ(errors().contains(QStringLiteral("Zero Meter not allowed")), !c.saved) << c.sub;
    }
    // Zero amount: only invoices and challans.
    for (auto [sub, book, uid, refused] : {std::tuple{"SLI", 3, 100, true}, {"SIP", 6, 200, true}, {"PZR", 7, 300, false}}) {
        host.sub = QLatin1String(sub);
        host.kind = 1;
        auto s = open(book, uid);
        fill(*s, "12", "0");
        responder.clear();
        EXPECT_EQ(s->save(), !refused) << sub;
        EXPECT_EQ(errors().contains(QStringLiteral("Zero Amount not allowed")), refused) << sub;
    }
}

TEST_F(LineTest, WritesTheLineAndItsDetailRows)
{
    auto s = open(3, 100);
    fill(*s, "0", "12.345");
    // The second row has pieces but no bundles, so it adds nothing and the line has 12 pieces.
    setBundles({{12, 1}, {0, 5}});
    s->detailMoved();
    ASSERT_TRUE(s->save());
    // Exactly one run of the totals for one save; a second would mean that the voucher is
    // calculated twice.
    EXPECT_EQ(host.calcs, 1);
    const qint64 euid = host.current;
    EXPECT_EQ(handover().euid21, euid);
    // The rate is stored with all three decimals. A rate cut to 12.35 would give 148.20 instead of
    // 12 x 12.345 = 148.14.
    EXPECT_EQ(num(QStringLiteral("select price from tslsl where euid = %1").arg(euid)), D("12.345"));
    EXPECT_EQ(num(QStringLiteral("select amt from tslsl where euid = %1").arg(euid)), D("148.14"));
    EXPECT_EQ(num(QStringLiteral("select meter from tslsl where euid = %1").arg(euid)), D("66"));
    // The bundle row 0 x 5 is not stored.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tslsld where euid = %1").arg(euid)), 1);
    // The next line is prepared: quantities and amounts cleared (the net rate too), product kept.
    EXPECT_EQ(s->number(QStringLiteral("pcs")), Decimal());
    EXPECT_EQ(s->number(QStringLiteral("netprice")), Decimal());
    EXPECT_EQ(lookupId(s->product()), 20);
    s.reset();

    // An ignore-cut line: the meter row with "Than" 0 is stored; a re-save replaces all rows.
    auto m = open(3, 100);
    fill(*m, "0", "10", 21);
    // A row counts as filled when either figure is there. Five meters without pieces are kept,
    // unlike a bundle row without bundles.
    setMeterRow(LineEntryBase::meterSet(), 1, "0", "5");
    setMeterRow(LineEntryBase::meterSet(), 2, "2", "10");
    m->detailMoved();
    ASSERT_TRUE(m->save());
    const qint64 e2 = host.current;
    EXPECT_EQ(count(QStringLiteral("select count(*) from tslsld where euid = %1").arg(e2)), 2);
    m.reset();
    auto e = open(3, 100, e2);
    EXPECT_EQ(e->detailGrid(), 1);
    EXPECT_EQ(decimalOf(rs(LineEntryBase::meterSet())->valueAt(2, QStringLiteral("meter"))), D("10"));
    // With both figures 0 the first row is empty and is not stored. One row remaining proves that
    // the old rows were deleted, not added to.
    setMeterRow(LineEntryBase::meterSet(), 1, "0", "0");
    e->detailMoved();
    ASSERT_TRUE(e->save());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tslsld where euid = %1").arg(e2)), 1);
    // An edit closes its screen after the save, whereas a new line stays open for the next one.
    EXPECT_EQ(e->result(), QDialog::Accepted);
}

// An edit's save locks and reads the stored line once, writes the line and its rows and commits,
// reading nothing after: its screen closes, and a further save of that screen writes nothing.
TEST_F(LineTest, EditSavesInOneTransactionAndClosesItsScreen)
{
    auto a = open(3, 100);
    fill(*a, "0", "10", 21);
    setMeterRow(LineEntryBase::meterSet(), 1, "2", "10");
    a->detailMoved();
    ASSERT_TRUE(a->save());
    const qint64 euid = host.current;
    a.reset();
    auto e = open(3, 100, euid);
    setMeterRow(LineEntryBase::meterSet(), 1, "3", "12");
    e->detailMoved();
    QStringList sent;
    // Records the first word of each text sent to the server. Statements that travel together in
    // one text show only as the first of them, which is why no INSERT appears although a row is
    // stored.
    db()->setSentSink([&](const QString& t) { sent << t.simplified().section(u' ', 0, 0).toUpper(); });
    const bool saved = e->save();
    // The sink refers to the local list, so it is taken off before the first assertion that could
    // leave the test and destroy that list.
    db()->setSentSink({});
    ASSERT_TRUE(saved) << qPrintable(errors().join(u'|'));
    // The voucher's header locked in the transaction's first text, then the line.
    EXPECT_EQ(sent, (QStringList{"START", "SELECT", "UPDATE", "DELETE", "COMMIT"}));
    EXPECT_EQ(e->result(), QDialog::Accepted);
    const QString rows = QStringLiteral("select concat(count(*), ':', sum(pcs), ':', sum(meter)) from tslsld where euid = %1").arg(euid);
    EXPECT_EQ(db()->scalar(rows).toString(), QStringLiteral("1:3.00:12.000"));
    // The figures are changed again to make a wrongly accepted second save visible: the stored row
    // would then read 4 and 20.
    setMeterRow(LineEntryBase::meterSet(), 1, "4", "20");
    e->detailMoved();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(db()->scalar(rows).toString(), QStringLiteral("1:3.00:12.000"));
}

// A line keeps its full meter when opened again and a new line starts without the last one's;
// Tab goes on from "Bale No" to the box laid out after it, not into the bundle rows.
TEST_F(LineTest, FullMeterReopenedAndTabFromTheBaleNumber)
{
    auto s = open(3, 100);
    s->show();
    // Keyboard focus moves only in the active window, so without this the Tab would prove nothing.
    QApplication::setActiveWindow(s.get());
    txt* bale = s->box(QStringLiteral("baleno"));
    bale->setFocus();
    QTest::keyClick(bale, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(s->box(QStringLiteral("pcs"))->hasFocus()) << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    fill(*s, "10", "10");
    s->cmdAmtCal();
    // 10 pieces x the product's cut of 5.5. The product has no less-meter, so the full meter
    // equals the meter.
    EXPECT_EQ(s->number(QStringLiteral("fullmeter")), D("55"));
    ASSERT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
    const qint64 euid = host.current;
    EXPECT_EQ(num(QStringLiteral("select fullmeter from tslsl where euid = %1").arg(euid)), D("55"));
    // Cleared together with the other quantities, or the next line would be stored with this one's
    // full meter.
    EXPECT_EQ(s->number(QStringLiteral("fullmeter")), Decimal());
    s.reset();
    auto e = open(3, 100, euid);
    EXPECT_EQ(e->number(QStringLiteral("fullmeter")), D("55"));
}

TEST_F(LineTest, ItemLimitClosesAfterTheLastLine) { itemLimitCloses<invshowprdadd>(); }

TEST_F(LineTest, RefusedStatementLeavesNothing)
{
    // The two refusals strike at different points of one save: at the line itself, and at its
    // detail rows when the line has already been written. Only a rollback of the whole transaction
    // leaves both tables empty in the second case.
    for (const char* trigger :
         {"create trigger refuse_line before update on tslsl for each row "
          "signal sqlstate '45000' set message_text = 'line refused by the server'",
          "create trigger refuse_detail before insert on tslsld for each row "
          "signal sqlstate '45000' set message_text = 'detail refused by the server'"}) {
        // Both are dropped on each pass, so that only the refusal under test is active.
        ok("drop trigger if exists refuse_line");
        ok("drop trigger if exists refuse_detail");
        ok(QLatin1String(trigger));
        responder.clear();
        auto s = open(3, 100);
        fill(*s, "0", "10");
        setBundles({{2, 6}});
        s->detailMoved();
        EXPECT_FALSE(s->save());
        EXPECT_TRUE(responder.sawText(QStringLiteral("refused by the server")));
        EXPECT_EQ(count("select count(*) from tslsl"), 0);
        EXPECT_EQ(count("select count(*) from tslsld"), 0);
        EXPECT_EQ(host.calcs, 0);
        // The number stays -9, so a repeated save would again add a line instead of editing one
        // that was rolled back.
        EXPECT_EQ(s->euid(), -9);
        // What was typed stays on the screen, 2 x 6 = 12 pieces and the bundle row behind them, so
        // that the clerk can save again.
        EXPECT_EQ(s->number(QStringLiteral("pcs")), D("12"));
        EXPECT_EQ(rs(LineEntryBase::bundleSet())->valueAt(1, QStringLiteral("bdl")).value<Decimal>(), D("2"));
    }
}

// The voucher deleted on another desktop while its line window was open: the line is refused
// before anything is written, and the totals never run.
TEST_F(LineTest, ALineOfAVoucherDeletedMeanwhileIsRefused)
{
    auto s = open(3, 100);
    fill(*s, "0", "10");
    setBundles({{2, 6}});
    s->detailMoved();
    // The header goes away after the screen was loaded, so only a check made during the save can
    // notice it.
    ok("delete from tslsh where uid = 100");
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("The voucher was deleted on another desktop")});
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    EXPECT_EQ(count("select count(*) from tslsld"), 0);
    EXPECT_EQ(host.calcs, 0);
    EXPECT_EQ(s->euid(), -9);
}

TEST_F(LineTest, FailedTotalsTakeTheLineBack)
{
    host.calcFails = true;
    auto s = open(3, 100);
    fill(*s, "0", "10");
    setBundles({{2, 6}});
    s->detailMoved();
    EXPECT_FALSE(s->save());
    // The totals did run this time, so the line had been written before them and is removed
    // afterwards. This differs from a refused statement, after which they are not reached.
    EXPECT_EQ(host.calcs, 1);
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    EXPECT_EQ(count("select count(*) from tslsld"), 0);
    EXPECT_EQ(s->euid(), -9);
    host.calcFails = false;
    // The retry has to add the line afresh. Had the screen kept the number of the line taken back,
    // it would try to edit a row that is gone.
    EXPECT_TRUE(s->save());
    EXPECT_EQ(count("select count(*) from tslsl"), 1);
}

TEST_F(LineTest, OrderLineTakesItsColourRows)
{
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    host.sub = QStringLiteral("PZR");
    auto s = open(7, 300);
    fill(*s, "0", "10");
    // The rows are put into the set beforehand, with the structure of the stored colour table, so
    // that the dialog finds them without any typing.
    creatCursor(LineEntryBase::colourSet(), QStringLiteral("tpzrlc"));
    ResultSet* c = rs(LineEntryBase::colourSet());
    for (auto [n, p] : {std::pair{"RED", 10}, {"BLUE", 15}, {"", 0}}) c->append({{QStringLiteral("colornm"), QLatin1String(n)}, {QStringLiteral("pcs"), p}});
    // The handler has to be set up before pcsEntered, because the dialog runs its own event loop
    // inside that call and nothing after it runs until the dialog closes.
    zavtest::whenModal<invshow_coloradd>([](invshow_coloradd* d) { d->escape(); });
    s->pcsEntered();
    // 10 + 15 = 25. The nameless row counts for nothing here and is not stored either.
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("25"));
    ASSERT_TRUE(s->save());
    const qint64 euid = host.current;
    EXPECT_EQ(count(QStringLiteral("select count(*) from tpzrlc where uid = 300 and euid = %1").arg(euid)), 2);
    EXPECT_EQ(num(QStringLiteral("select count(*) from tpzrl where pcsr = 0 and euid = %1").arg(euid)), D("1"));
    s.reset();
    // The colour set is closed by hand, so the rows found after reopening can only have come from
    // the table.
    unUSE(LineEntryBase::colourSet());
    // Editing: the stored rows come back; a different sum changes "Pcs" only after Yes.
    auto e = open(7, 300, euid);
    ResultSet* back = rs(LineEntryBase::colourSet());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rowCount(), 2);
    back->go(1);
    back->setValue(QStringLiteral("pcs"), 20);
    // The sum is now 20 + 15 = 35 against 25 on the line. No keeps the 25; the same rows with Yes
    // bring the 35.
    responder.push(msg::Answer::No);
    zavtest::whenModal<invshow_coloradd>([](invshow_coloradd* d) { d->escape(); });
    e->pcsEntered();
    EXPECT_EQ(e->number(QStringLiteral("pcs")), D("25"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Update PCS from Color Descripton ? ")));
    responder.push(msg::Answer::Yes);
    zavtest::whenModal<invshow_coloradd>([](invshow_coloradd* d) { d->escape(); });
    e->pcsEntered();
    EXPECT_EQ(e->number(QStringLiteral("pcs")), D("35"));
    unUSE(LineEntryBase::colourSet());
}

// Tests the colour rows' dialog by itself, on a set of its own name, so no line screen takes part.
class ColourTest : public LineTest {
protected:
    // Replaces the set, so a pointer from an earlier call must not be used again; callers take the
    // one returned here.
    ResultSet* rows(const QList<std::pair<const char*, int>>& list)
    {
        unUSE(QStringLiteral("clrrows"));
        creatCursor(QStringLiteral("clrrows"), QStringLiteral("tpzrlc"));
        ResultSet* r = rs(QStringLiteral("clrrows"));
        for (auto [n, p] : list) r->append({{QStringLiteral("colornm"), QLatin1String(n)}, {QStringLiteral("pcs"), p}});
        return r;
    }
    // Goes through the grid's model, as typing does, so that the dialog's checks run. Rows and
    // columns count from 0 here, while the set behind them counts its rows from 1.
    void edit(invshow_coloradd& s, int row, int col, const QString& text)
    {
        RowSourceModel* m = s.grid()->rowModel();
        m->setData(m->index(row, col), text);
    }
};

TEST_F(ColourTest, TotalsBlankRowAndDuplicates)
{
    ResultSet* r = rows({});
    {
        invshow_coloradd s(QStringLiteral("clrrows"), true);
        // An empty set gets one blank row when the dialog opens, so that there is something to
        // type into. It is still there after closing, and the save of the line has to pass over
        // it.
        EXPECT_EQ(r->rowCount(), 1);
        EXPECT_EQ(s.totalBox()->value().value<Decimal>(), Decimal());
        EXPECT_TRUE(s.escape());
    }
    EXPECT_EQ(r->rowCount(), 1);
    r = rows({{"RED", 10}, {"BLUE", 5}});
    invshow_coloradd s(QStringLiteral("clrrows"), true);
    EXPECT_EQ(s.totalBox()->value().value<Decimal>(), D("15"));
    s.grid()->setCurrentCell(1, 1);
    // The total follows when the row is left, not while it is typed: it stays at 15 until the cell
    // moves up, then becomes 10 + 7 = 17.
    edit(s, 1, 1, QStringLiteral("7"));
    EXPECT_EQ(s.totalBox()->value().value<Decimal>(), D("15"));
    s.grid()->setCurrentCell(0, 0);
    EXPECT_EQ(s.totalBox()->value().value<Decimal>(), D("17"));
    // Names are compared without regard to case, so red meets RED. The cell is emptied, not put
    // back to BLUE, and the cursor stays on the row for another name.
    edit(s, 1, 0, QStringLiteral("red"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("this Colour 'red' already entered")));
    EXPECT_EQ(r->valueAt(2, QStringLiteral("colornm")).toString().trimmed(), QString());
    EXPECT_EQ(s.grid()->currentRow(), 1);
    // The row itself may be retyped.
    responder.clear();
    // The row being typed is left out of the comparison; otherwise a colour could not be corrected
    // in its own row.
    edit(s, 0, 0, QStringLiteral("Red "));
    EXPECT_TRUE(responder.shown().isEmpty());
    // Enter in the last "Pcs" adds a row only when that row is filled and rows may be added.
    edit(s, 1, 0, QStringLiteral("GREEN"));
    s.grid()->setCurrentCell(1, 1);
    // From the last Pcs of a filled row, Enter adds the third row. The next two moves pass through
    // that row while it is blank, and no fourth one follows.
    s.grid()->moveNext();
    EXPECT_EQ(r->rowCount(), 3);
    s.grid()->moveNext();
    s.grid()->moveNext();
    EXPECT_EQ(r->rowCount(), 3);
    // Here rows may not be added, and the extra argument closes the name column to typing.
    invshow_coloradd fixed(QStringLiteral("clrrows"), false, {true});
    fixed.grid()->setCurrentCell(1, 1);
    fixed.grid()->moveNext();
    fixed.grid()->moveNext();
    EXPECT_EQ(r->rowCount(), 3);
    EXPECT_FALSE(fixed.grid()->rowModel()->isEditableColumn(0));
}

TEST_F(ColourTest, SetsWithStampNew)
{
    rows({{"RED", 10}});
    setSetting(QStringLiteral("STAMPNEW"), SettingValue::yesNo(true));
    // The 3 is the number of sets to start with.
    invshow_coloradd s(QStringLiteral("clrrows"), true, {}, 3);
    EXPECT_EQ(s.setsBox()->value().value<Decimal>(), D("3"));
    // With STAMPNEW, Escape in the rows does not close the dialog; it is closed from the box for
    // the sets.
    EXPECT_FALSE(s.escape());
    s.setsBox()->setValue(QVariant::fromValue(Decimal()));
    // Zero sets are allowed, but only after a question: No keeps the dialog open, Yes closes it
    // and the caller reads 0.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s.closeFromSets());
    EXPECT_EQ(responder.shown().value(0).text, QStringLiteral("No Sets is Zero"));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s.closeFromSets());
    EXPECT_EQ(s.noSets(), 0);
}

TEST_F(LineTest, EarlierScreen)
{
    auto s = open<invshowprdadd2>(3, 100);
    EXPECT_EQ(s->text(QStringLiteral("priceon")), QStringLiteral("P"));
    // The earlier screen has no discount box at all, and box gives null for it. Code shared
    // between the screens has to check for that.
    EXPECT_EQ(s->box(QStringLiteral("invdisc")), nullptr);
    s->product()->setSeleval(20);
    s->productLeft(false);
    s->taxType()->setSeleval(1);
    s->setText(QStringLiteral("priceon"), QStringLiteral("P"));
    s->setNumber(QStringLiteral("pcs"), D("12"));
    s->setNumber(QStringLiteral("cut"), {});
    s->setNumber(QStringLiteral("price"), D("10"));
    s->cmdAmtCal();
    EXPECT_EQ(s->number(QStringLiteral("meter")), Decimal());
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Zero Meter not allowed")));
    // The lambda types the F first and then hands over the box, so that the refusal is judged on
    // the new text.
    EXPECT_EQ(s->fieldRefusal([&] { s->box(QStringLiteral("priceon"))->setText(QStringLiteral("F")); return s->box(QStringLiteral("priceon")); }()),
              QStringLiteral("P=PCS,M=METER,K=KG."));
    // The bundle text goes into the description although PCSBDLINDESB was not set, and in the form
    // without commas.
    setBundles({{12, 10}, {3, 8}});
    s->detailMoved();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("144"));
    EXPECT_EQ(s->text(QStringLiteral("desb")), QStringLiteral("12 BDL x 10 PCS 3 BDL x 8 PCS "));
    responder.clear();
    s->setText(QStringLiteral("baleno"), QStringLiteral("X99"));
    s->inwardLookup();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Inward No Not Found !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    // The same bale number is now on a received line, so the lookup can fill in that line's
    // product and its 7 pieces.
    ok("insert into tpurl (uid, id_mbook, id_mas, id_mprd, pcs, price, priceon, baleno) values (60, 8, 10, 22, 7, 11.5, 'M', 'X99')");
    s->inwardLookup();
    EXPECT_EQ(lookupId(s->product()), 22);
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("7"));
}

TEST_F(LineTest, NoteLineOfAnAmount)
{
    host.sub = QStringLiteral("SCR");
    // Without any category the list stays empty. The refusals then come one after another, as each
    // cause is removed: category, GST date, amount.
    ok("delete from mstcat");
    auto s = open<invshowprdadd_scr_desa>(9, 400);
    EXPECT_FALSE(s->product()->isVisible() && s->product()->isEnabled());
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Error in Tax Category ")));
    ok("insert into mstcat (id, name, strate, pursal, ftype) values (1, 'GST 5%', 5, 'S', 'A')");
    // GST categories made but no GST date: the list cannot offer them, and the refusal says why.
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate()));
    // The list is built when it is initialised, so it has to be built again after the setting
    // changes.
    s->taxType()->onInitproc();
    responder.clear();
    EXPECT_FALSE(s->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown()[0].text.startsWith(QStringLiteral("GST effective date is not set"))) << qPrintable(responder.shown()[0].text);
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    s->taxType()->onInitproc();
    s->taxType()->setSeleval(1);
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Zero Amount not allowed")));
    s->setText(QStringLiteral("desa"), QStringLiteral("RATE DIFFERENCE"));
    s->setText(QStringLiteral("hsncode"), QStringLiteral("9988"));
    s->setNumber(QStringLiteral("amt"), D("250"));
    ASSERT_TRUE(s->save());
    // A note line carries an amount and a text only, so pieces and meter are stored as 0 and are
    // not refused as they would be on an invoice.
    EXPECT_EQ(count("select count(*) from twsll where uid = 400 and pcs = 0 and meter = 0 and amt = 250 and trim(hsncode) = '9988' "
                    "and trim(desa) = 'RATE DIFFERENCE' and id_mstcat = 1"),
              1);
}

} // namespace

// ---- The stamp line ---------------------------------------------------------------------------

namespace {

// Products 23 less-meter 2 % on meter basis, 24 an ignore-cut lump, 25 less-meter 0 %; categories
// 3 GST 0 % and 4 a job category; a proforma challan 500 and an order line 900 with two colours.
class StampTest : public LineTest {
protected:
    void SetUp() override
    {
        // The base set-up empties the shared tables, so the rows added here have to come after it.
        LineTest::SetUp();
        for (const char* t : {"tjgrpt", "tshih", "tshil", "udata"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("drop trigger if exists refuse_colour");
        registerLineScreens();
        ok("insert into mprd (id, name, cut, pack, id_mgrp, ignorecut, fressec, price, priceon, isfall, issaree, islessmtr, lessmtr, "
           "id_mcont) values (23, 'LESS TWO', 10, 'PK2', 4, 0, 'F', 10, 'M', 0, 0, 1, 2, 0), "
           "(24, 'LUMP', 0, '', 4, 1, 'F', 10, 'M', 0, 0, 0, 0, 0), (25, 'LESS NONE', 10, '', 4, 0, 'F', 10, 'M', 0, 0, 1, 0, 0), "
           "(26, 'FOLDED', 5, '', 4, 0, 'F', 10, 'P', 0, 0, 0, 0, 31)");
        ok("insert into mstcat (id, name, strate, pursal, ftype) values (3, 'GST 0%', 0, 'S', 'A'), (4, 'JOB GST 5%', 5, 'S', 'A')");
        ok("insert into mbook (id, book, name, type, bktype) values (10, 'SH', 'PROFORMA', 'S', 1)");
        ok("insert into tshih (uid, date, bn, id_mbook, id_mbrnch, id_mas) values (500, '20240510', '5', 10, 1, 10)");
        ok("insert into mpack (id, name) values (1, 'BOX')");
        ok("insert into mcont (id, name) values (30, 'RAMESH FOLDING'), (31, 'SURESH FOLDING')");
        // Turns the stamps on for all tests of this group.
        setSetting(QStringLiteral("STAMPININV"), SettingValue::yesNo(true));
    }
    void TearDown() override
    {
        // Dropped before the base tear-down, while the database connection is still there.
        ok("drop trigger if exists refuse_colour");
        LineTest::TearDown();
    }
    std::unique_ptr<invshowprdadd_stamp> stampLine(qint64 book, qint64 uid, qint64 euid = -9, int limit = 0)
    {
        return open<invshowprdadd_stamp>(book, uid, euid, limit);
    }
    void colours(const QList<std::pair<const char*, int>>& rows)
    {
        // An earlier set of the same name is closed first, so that only the rows given here are in
        // it.
        unUSE(LineEntryBase::colourSet());
        creatCursor(LineEntryBase::colourSet(), QStringLiteral("tpzrlc"));
        ResultSet* c = rs(LineEntryBase::colourSet());
        for (auto [n, p] : rows) c->append({{QStringLiteral("colornm"), QLatin1String(n)}, {QStringLiteral("pcs"), p}});
    }
    QString textOf(const QString& sql) { return db()->scalar(sql).toString(); }
    // The colours in the order they were stored, with whole numbers, as in RED 10,BLUE 5. Without
    // rows the query gives null, which reads as an empty text.
    QString colourRows(qint64 euid)
    {
        return db()->scalar(QStringLiteral("select group_concat(concat(trim(colornm), ' ', cast(pcs as signed)) order by id) from tpzrlc "
                                           "where euid = %1").arg(euid)).toString();
    }
};

} // namespace

TEST_F(StampTest, LessMeterFoldAndDiscount)
{
    // Cut 10 x 5 pieces less 2 %: stable over runs, and fold 98 stored on invoices and challans.
    for (auto [sub, book, uid, table] : {std::tuple{"SLI", 3, 100, "tslsl"}, {"SIP", 6, 200, "topenl"}}) {
        host.sub = QLatin1String(sub);
        auto s = stampLine(book, uid);
        fill(*s, "5", "10", 23);
        s->setNumber(QStringLiteral("cut"), D("10"));
        // Cut 10 x 5 gives 50, less 2 % is 49. Run again, the full meter must be taken from the
        // cut and not from the 49, or it would shrink with each run.
        for (int i = 0; i < 3; ++i) {
            s->cmdAmtCal();
            EXPECT_EQ(s->number(QStringLiteral("fullmeter")), D("50")) << sub;
            EXPECT_EQ(s->number(QStringLiteral("meter")), D("49")) << sub;
        }
        ASSERT_TRUE(s->save()) << sub << qPrintable(errors().join(u'|'));
        // The fold is what remains after the less-meter, 100 - 2 = 98.
        EXPECT_EQ(num(QStringLiteral("select fold from %1 where euid = %2").arg(QLatin1String(table), QString::number(host.current))), D("98")) << sub;
        EXPECT_EQ(num(QStringLiteral("select fullmeter from %1 where euid = %2").arg(QLatin1String(table), QString::number(host.current))), D("50"));
    }
    host.sub = QStringLiteral("SLI");
    auto s = stampLine(3, 100);
    fill(*s, "5", "10", 23);
    // Without a cut the typed 49 is the net meter and the full one is worked back, 49 / 0.98 = 50.
    s->setNumber(QStringLiteral("cut"), {});
    s->setNumber(QStringLiteral("meter"), D("49"));
    for (int i = 0; i < 3; ++i) {
        s->cmdAmtCal();
        EXPECT_EQ(s->number(QStringLiteral("meter")), D("49"));
        EXPECT_EQ(s->number(QStringLiteral("fullmeter")), D("50"));
    }
    // Only the product is changed, without leaving it. The recalculation reads the less-meter from
    // the product now chosen, and 0 % makes both meters 49.
    s->product()->setSeleval(25);
    s->cmdAmtCal();
    EXPECT_EQ(s->number(QStringLiteral("fullmeter")), D("49"));

    // Meter basis, rate 100, 5 % off, on 49 meters.
    struct Case {
        bool netPrice;
        const char *amount, *discAmt, *spRate;
    };
    // Off the rate: 49 x 95 = 4655 and no discount amount. On the amount: 49 x 100 = 4900 with 245
    // shown apart. The net rate is 95 in both.
    for (const Case& c : {Case{true, "4655", "0", "95"}, Case{false, "4900", "245", "100"}}) {
        setSetting(QStringLiteral("DISCNETPRICE"), SettingValue::yesNo(c.netPrice));
        s->product()->setSeleval(23);
        s->setNumber(QStringLiteral("cut"), D("10"));
        s->setNumber(QStringLiteral("price"), D("100"));
        s->setNumber(QStringLiteral("invdisc"), D("5"));
        // Emptied on each pass so that the figure is filled in anew: 95 when the discount comes
        // off the rate, 100 when it does not.
        s->setNumber(QStringLiteral("spprice"), {});
        s->cmdAmtCal();
        EXPECT_EQ(s->number(QStringLiteral("netprice")), D("95")) << c.netPrice;
        EXPECT_EQ(s->number(QStringLiteral("amt")), D(c.amount)) << c.netPrice;
        EXPECT_EQ(s->number(QStringLiteral("invdiscamt")), D(c.discAmt)) << c.netPrice;
        EXPECT_EQ(s->number(QStringLiteral("spprice")), D(c.spRate)) << c.netPrice;
    }
}

TEST_F(StampTest, MeterListTotalsAndTheirCheck)
{
    struct Case {
        int kind;
        qint64 book, uid;
        const char* meter;
    };
    // The same rows read two ways: a trading book multiplies, 2 x 50 + 1 x 48 = 148, and a job
    // book adds the row totals, 50 + 48 = 98. The pieces are 3 either way.
    for (const Case& c : {Case{1, 3, 100, "148"}, Case{2, 5, 101, "98"}}) {
        host.kind = c.kind;
        auto s = stampLine(c.book, c.uid);
        fill(*s, "0", "10", 24);
        setMeterRow(LineEntryBase::meterSet(), 1, "2", "50");
        setMeterRow(LineEntryBase::meterSet(), 2, "1", "48");
        s->detailMoved();
        EXPECT_EQ(s->number(QStringLiteral("pcs")), D("3")) << c.kind;
        EXPECT_EQ(s->number(QStringLiteral("meter")), D(c.meter)) << c.kind;
    }
    // With MTRFSTCHK the rows check the typed boxes and price the meter basis.
    host.kind = 1;
    setSetting(QStringLiteral("MTRFSTCHK"), SettingValue::yesNo(true));
    auto s = stampLine(3, 100);
    fill(*s, "3", "10", 24);
    s->setNumber(QStringLiteral("meter"), D("100"));
    setMeterRow(LineEntryBase::meterSet(), 1, "2", "50");
    setMeterRow(LineEntryBase::meterSet(), 2, "1", "48");
    s->detailMoved();
    EXPECT_EQ(s->meterCheckLabel()->text(), QStringLiteral("Than/Pcs :3.00, Meter :148.00( METER Not Match)"));
    // The rows no longer overwrite the typed box. The 100 stays to be compared, while the amount
    // already uses the rows' meter, 148 x 10 = 1480.
    EXPECT_EQ(s->number(QStringLiteral("meter")), D("100"));
    EXPECT_EQ(s->number(QStringLiteral("amt")), D("1480"));
    EXPECT_FALSE(s->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Pcs and Meter Total not match plz check"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:ERror"));
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    s->setNumber(QStringLiteral("meter"), D("148"));
    // The label changes only when the rows are summed again, so a corrected box needs this call.
    s->detailMoved();
    EXPECT_EQ(s->meterCheckLabel()->text(), QStringLiteral("Than/Pcs :3.00, Meter :148.00"));
    EXPECT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
}

TEST_F(StampTest, SaveChecksInOrder)
{
    ok("insert into tpurh (uid, redyeing) values (50, 0)");
    ok("insert into tpurl (uid, id_mbook, id_mas2, id_mprd, pcs, date) values (50, 8, 10, 20, 10, '20240501')");
    const QString ask12 = QStringLiteral("5% tax type is not selected, Accept this GST 12%");
    const QString ask0 = QStringLiteral("5% tax type is not selected, Accept this GST 0%");
    struct Case {
        const char* what;
        const char* sub;
        int kind;
        qint64 book, uid, cat;
        const char *pcs, *cut, *rate;
        bool meterZeroOk, readBalance;
        QList<msg::Answer> answers;
        QStringList shown;
        bool saved;
    };
    // The expected list holds every message in order, which fixes the order of the checks. In the
    // first case the pieces are 0 as well, but No to the tax question ends the save before that is
    // looked at; in the second, Yes lets it go on to the pieces.
    const Case cases[] = {
        {"12 % on a challan, No", "SIP", 1, 6, 200, 2, "0", "5.5", "10", false, false, {msg::Answer::No}, {ask12}, false},
        {"0 %, Yes goes on", "SLI", 1, 3, 100, 3, "0", "5.5", "10", false, false, {msg::Answer::Yes}, {ask0, "Zero Pcs not allowed"}, false},
        {"job balance short", "SLI", 2, 5, 101, 1, "12", "5.5", "10", false, true, {}, {"Balance for this quality is negative        -2.00"}, false},
        {"zero meter noticed", "SLI", 1, 3, 100, 1, "12", "0", "10", true, false, {}, {"Zero Meter"}, true},
        {"zero meter refused", "SLI", 1, 3, 100, 1, "12", "0", "10", false, false, {}, {"Zero Meter not allowed"}, false},
        {"zero meter of an order", "PZR", 1, 7, 300, 1, "12", "0", "10", false, false, {}, {}, true},
        {"zero amount, invoice", "SLI", 1, 3, 100, 1, "12", "5.5", "0", false, false, {}, {"Zero Amount not allowed"}, false},
        {"zero amount, challan", "SIP", 1, 6, 200, 1, "12", "5.5", "0", false, false, {}, {"Zero Amount not allowed"}, false},
        {"zero amount, proforma", "SHI", 1, 10, 500, 1, "12", "5.5", "0", false, false, {}, {}, true},
        {"zero amount, order", "PZR", 1, 7, 300, 1, "12", "5.5", "0", false, false, {}, {}, true},
    };
    for (const Case& c : cases) {
        host.sub = QLatin1String(c.sub);
        host.kind = c.kind;
        setSetting(QStringLiteral("INVMTRZERO"), SettingValue::yesNo(c.meterZeroOk));
        auto s = stampLine(c.book, c.uid);
        fill(*s, c.pcs, c.rate, 20, c.cat);
        // The balance is read only for the job case. Doing it before the figures are typed keeps
        // leaving the product from changing them.
        if (c.readBalance) s->productLeft(true);
        s->setNumber(QStringLiteral("pcs"), D(c.pcs));
        s->setNumber(QStringLiteral("price"), D(c.rate));
        s->setNumber(QStringLiteral("cut"), D(c.cut));
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        EXPECT_EQ(s->save(), c.saved) << c.what;
        // For a saved line this matters too: a zero meter under INVMTRZERO is announced but not
        // refused, and an order says nothing.
        EXPECT_EQ(errors(), c.shown) << c.what;
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("ZAV:Alert")) << c.what;
        }
    }
}

TEST_F(StampTest, StampIntoMarkaAndTheStampMaster)
{
    registerMasterScreens();
    ok("insert into mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, frmno) values (50, 50, 10, 20, 1, 'GOLD', '12'), "
       "(51, 51, 10, 20, 1, 'PLAIN', ''), (52, 52, 10, 21, 1, 'OTHER', '')");
    // Gives the test's user the right to the stamp master, which the F2 key opens.
    ok(QStringLiteral("insert into udata (ucode, fcd, lv) values (%1, 'stampmas', 1)").arg(sqlq(ctx().usercd)));
    setSetting(QStringLiteral("STAMP2DESA"), SettingValue::yesNo(true));
    auto s = stampLine(3, 100);
    s->show();
    fill(*s, "12", "10");
    s->packing()->setSeleval(1);
    s->rereadStamps();
    // Two of the three stamps: the third belongs to product 21, and the list is limited to the
    // line's party, product and packing.
    EXPECT_EQ(rs(s->stamp()->ialias)->rowCount(), 2);
    // The form number goes in brackets after the stamp, and is left out with its brackets when the
    // stamp has none.
    for (auto [id, marka] : {std::pair{50, "GOLD (12)"}, {51, "PLAIN"}}) {
        s->stamp()->setSeleval(id);
        s->stampChosen();
        EXPECT_EQ(s->text(QStringLiteral("desa")), QLatin1String(marka));
    }
    // F2: a stamp of this party, product and packing; the list stands on it.
    zavtest::whenModal<QDialog>([](QDialog* d) {
        // The name is checked before the cast, which is not checked itself.
        ASSERT_EQ(d->objectName(), QStringLiteral("masstampadd_single"));
        auto* m = static_cast<masstampadd_single*>(d);
        EXPECT_EQ(m->shownParty().section(u',', 0, 0), QStringLiteral("AMBIKA TEX"));
        m->fields().stamp->setText(QStringLiteral("SILVER"));
        m->saveMaster();
    });
    s->stamp()->text1()->setFocus();
    QTest::keyClick(s->stamp()->text1(), Qt::Key_F2);
    const qint64 added = db()->scalar(QStringLiteral("select id from mstamp where trim(stamp) = 'SILVER' and id_mas = 10 and id_mprd = 20 "
                                                     "and id_mpack = 1")).toLongLong();
    ASSERT_GT(added, 0) << qPrintable(errors().join(u'|'));
    // The list has read itself again and stands on the new stamp, so that the save stores it
    // without another choice.
    EXPECT_EQ(lookupId(s->stamp()), added);
    ASSERT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
    EXPECT_EQ(count(QStringLiteral("select id_mstamp from tslsl where euid = %1").arg(host.current)), added);
}

TEST_F(StampTest, OrderBalesAndColours)
{
    setSetting(QStringLiteral("ORDINBALES"), SettingValue::yesNo(true));
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    host.sub = QStringLiteral("PZR");
    auto s = stampLine(7, 300);
    // The screen is not shown in this test, so visibility is asked relative to it; a plain
    // isVisible would be false for every panel.
    EXPECT_TRUE(s->balesPanel()->isVisibleTo(s.get()));
    EXPECT_FALSE(s->returnPanel()->isVisibleTo(s.get()));
    // Nothing can be cancelled on a line that is not stored yet.
    EXPECT_FALSE(s->box(QStringLiteral("nbalesc"))->isEnabled());
    EXPECT_EQ(s->number(QStringLiteral("nbales")), D("1"));
    EXPECT_EQ(s->findChild<lbl*>(QStringLiteral("lblbaleno"))->text(), QStringLiteral("CONT.NO"));
    fill(*s, "0", "10");
    colours({{"RED", 10}, {"BLUE", 0}});
    zavtest::whenModal<invshow_coloradd>([](invshow_coloradd* d) { d->escape(); });
    s->pcsEntered();
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("10"));
    s->setNumber(QStringLiteral("nbales"), D("5"));
    ASSERT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
    const qint64 euid = host.current;
    EXPECT_EQ(colourRows(euid), QStringLiteral("RED 10"));
    s.reset();
    unUSE(LineEntryBase::colourSet());

    // The challans despatched 2 of the 5 bales: 3 are due, and no more can be cancelled.
    ok(QStringLiteral("update tpzrl set nbalesd = 2 where euid = %1").arg(euid));
    auto e = stampLine(7, 300, euid);
    EXPECT_TRUE(e->box(QStringLiteral("nbalesc"))->isEnabled());
    // Due bales are those ordered less those despatched, 5 - 2 = 3.
    EXPECT_EQ(e->number(QStringLiteral("nbalesdue")), D("3"));
    txt* cancelled = e->box(QStringLiteral("nbalesc"));
    // Up to 3 may be cancelled. The loop ends with 3 in the box, and the steps after it build on
    // that: 5 - 2 - 3 leaves nothing due.
    for (auto [typed, refusal] : {std::pair{"4", "Cancel bales is more than due bales"}, {"3", ""}}) {
        e->setNumber(QStringLiteral("nbalesc"), D(typed));
        EXPECT_EQ(cancelled->refusal(), QLatin1String(refusal)) << typed;
    }
    e->balesChanged();
    EXPECT_EQ(e->number(QStringLiteral("nduebale")), Decimal());
    ASSERT_TRUE(e->save()) << qPrintable(errors().join(u'|'));
    EXPECT_EQ(num(QStringLiteral("select nbalesc from tpzrl where euid = %1").arg(euid)), D("3"));
    // Cancelling is kept in its own column and does not lower the number of bales ordered.
    EXPECT_EQ(num(QStringLiteral("select nbales from tpzrl where euid = %1").arg(euid)), D("5"));
    EXPECT_EQ(colourRows(euid), QStringLiteral("RED 10"));
    unUSE(LineEntryBase::colourSet());
}

TEST_F(StampTest, RefusedColourRowLosesNothing)
{
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    host.sub = QStringLiteral("PZR");
    ok("insert into tpzrl (euid, uid, id_mbook, id_mbrnch, id_mas, id_mprd, id_mstcat, pcs, cut, price, priceon) "
       "values (900, 300, 7, 1, 10, 20, 1, 11, 5.5, 10, 'P')");
    ok("insert into tpzrlc (uid, euid, colornm, pcs) values (300, 900, 'GREEN', 5), (300, 900, 'PINK', 6)");
    ok("create trigger refuse_colour before insert on tpzrlc for each row "
       "signal sqlstate '45000' set message_text = 'colour refused by the server'");
    // First a new line, then the stored one. The edit is the harder case, because its old colours
    // are replaced during the save and GREEN and PINK have to come back when the new rows are
    // refused.
    for (qint64 euid : {qint64(-9), qint64(900)}) {
        responder.clear();
        auto s = stampLine(7, 300, euid);
        if (euid == -9) {
            fill(*s, "0", "10");
            colours({{"RED", 10}});
            zavtest::whenModal<invshow_coloradd>([](invshow_coloradd* d) { d->escape(); });
            s->pcsEntered();
        }
        const Decimal pcs = s->number(QStringLiteral("pcs"));
        EXPECT_FALSE(s->save()) << euid;
        EXPECT_TRUE(responder.sawText(QStringLiteral("colour refused by the server"))) << euid;
        // The one line is the stored 900: the new line must have gone with its refused colours.
        EXPECT_EQ(count("select count(*) from tpzrl where uid = 300"), 1) << euid;
        EXPECT_EQ(colourRows(900), QStringLiteral("GREEN 5,PINK 6")) << euid;
        EXPECT_EQ(s->number(QStringLiteral("pcs")), pcs) << euid;
        EXPECT_EQ(s->euid(), euid);
        unUSE(LineEntryBase::colourSet());
    }
}

TEST_F(StampTest, MeterReportPicker)
{
    host.kind = 2;
    setSetting(QStringLiteral("IS_TGRPT"), SettingValue::yesNo(true));
    // One report for each reason to be listed or left out: 1 already belongs to this voucher, 2 is
    // free, 3 is taken by another voucher, 4 is dated after the voucher, and 5 is of another
    // product.
    ok("insert into tjgrpt (uid, date, rptno, id_mas, id_mprd, pcs, meter, rate, uid_invuid) values "
       "(1, '20240505', 2, 10, 20, 4, 400, 5, 101), (2, '20240501', 7, 10, 20, 2, 150, 6.5, 0), "
       "(3, '20240502', 3, 10, 20, 9, 900, 1, 999), (4, '20240601', 4, 10, 20, 9, 900, 1, 0), (5, '20240501', 5, 10, 21, 9, 900, 1, 0)");
    auto s = stampLine(5, 101);
    struct Seen {
        QStringList rows;
        QStringList totals;
    };
    // Prepares a handler that reads the listed rows, notes the totals at the start and after each
    // toggle, and then gives up the dialog. The structure it writes to must live until the dialog
    // has closed.
    auto watch = [](Seen* seen, QList<int> toggles) {
        zavtest::whenModal<invshowprdaddmeterreport>([seen, toggles](invshowprdaddmeterreport* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Meter Report View"));
            auto total = [&] { seen->totals << d->totalPcs().toString(2) + u'/' + d->totalMeter().toString(2); };
            RowSourceModel* m = d->reports()->list1()->rowModel();
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(); ++c) cells << m->data(m->index(r, c)).toString().trimmed();
                seen->rows << cells.join(u' ').trimmed();
            }
            total();
            for (int row : toggles) {
                d->toggle(row);
                total();
            }
            d->reject();
        });
    };
    Seen seen;
    watch(&seen, {1, 0});
    s->product()->setSeleval(20);
    s->productLeft(true);
    // Sorted by date, so report 7 comes before report 2. The # marks the one this voucher already
    // has, and it counts in the totals from the start.
    EXPECT_EQ(seen.rows, (QStringList{QStringLiteral("01/05/24 7 2.00 150.00 6.500"), QStringLiteral("05/05/24 2 4.00 400.00 5.000 #")}));
    // Starts with 4 pieces and 400 meters from the marked report; taking off row 1 leaves nothing,
    // and marking row 0 brings 2 and 150.
    EXPECT_EQ(seen.totals, (QStringList{QStringLiteral("4.00/400.00"), QStringLiteral("0.00/0.00"), QStringLiteral("2.00/150.00")}));
    // The marks lived in the copy only.
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(uid_invuid order by uid) from tjgrpt")).toString(),
              QStringLiteral("101,0,999,0,0"));
    EXPECT_EQ(rs(QStringLiteral("rptAvailable")), nullptr);
    Seen none;
    // With no reports for the product the dialog still opens, and toggling a row that is not there
    // changes nothing.
    watch(&none, {0});
    s->product()->setSeleval(22);
    s->productLeft(true);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.totals, (QStringList{QStringLiteral("0.00/0.00"), QStringLiteral("0.00/0.00")}));
}

TEST_F(StampTest, ItemLimitAndTheSalesEntry)
{
    registerLineScreens();
    LineScreenCase c;
    c.subtype = QStringLiteral("SCR");
    c.crdtype = 3;
    EXPECT_EQ(lineScreenFor(c, false), QStringLiteral("forms\\inv\\invshowprdadd_stamp"));
    // The name must also be registered; a name without a screen behind it could not be opened.
    EXPECT_TRUE(hasScreen(lineScreenFor(c, false)));
    itemLimitCloses<invshowprdadd_stamp>();
}

TEST_F(StampTest, SubtypeDifferences)
{
    struct Case {
        const char* sub;
        int kind;
        qint64 book, uid;
        qint64 taxPreset;           // the category a new line starts with (a trading book's: none, its product's)
        bool contractorShown, returnShown;
        qint64 contractorStored;
    };
    // A job balance for the job books' lines.
    ok("insert into tpurh (uid, redyeing) values (50, 0)");
    ok("insert into tpurl (uid, id_mbook, id_mas2, id_mprd, pcs, date) values (50, 8, 10, 26, 100, '20240501')");
    // The contractor 31 comes from product 26. On a challan it is stored even where the list is
    // hidden, as in the job book's case; invoices and returns store none.
    const Case cases[] = {
        {"SLI", 1, 3, 100, 0, false, false, 0},
        {"SLI", 2, 5, 101, 4, false, false, 0},
        {"SIP", 1, 6, 200, 0, true, false, 31},
        {"SIP", 2, 6, 200, 4, false, false, 31},
        {"SCR", 1, 9, 400, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        host.sub = QLatin1String(c.sub);
        host.kind = c.kind;
        auto s = stampLine(c.book, c.uid);
        EXPECT_EQ(lookupId(s->taxType()), c.taxPreset) << c.sub << c.kind;
        EXPECT_EQ(s->contractor()->isVisibleTo(s.get()), c.contractorShown) << c.sub << c.kind;
        EXPECT_EQ(s->returnPanel()->isVisibleTo(s.get()), c.returnShown) << c.sub;
        if (c.returnShown) {
            EXPECT_EQ(s->box(QStringLiteral("sr_date"))->value().toDate(), today());
        }
        s->product()->setSeleval(26);
        s->product()->onLeave();
        // Chosen after leaving the product, which may set the tax type itself. The 5 % category
        // keeps the save free of questions.
        s->taxType()->setSeleval(1);
        s->setNumber(QStringLiteral("pcs"), D("4"));
        s->setNumber(QStringLiteral("price"), D("10"));
        s->setText(QStringLiteral("sr_bn"), QStringLiteral("INV-9"));
        s->box(QStringLiteral("sr_date"))->setValue(QDate(2024, 4, 15));
        ASSERT_TRUE(s->save()) << c.sub << qPrintable(errors().join(u'|'));
        // The table is taken from the screen, because each subtype stores its lines elsewhere.
        const QString table = s->family().invfll;
        EXPECT_EQ(count(QStringLiteral("select id_mcont from %1 where euid = %2").arg(table, QString::number(host.current))), c.contractorStored)
            << c.sub << c.kind;
        if (c.returnShown) {
            EXPECT_EQ(textOf(QStringLiteral("select concat(sr_bn, '/', sr_date) from twsll where euid = %1").arg(host.current)),
                      QStringLiteral("INV-9/20240415"));
        }
    }
}

// tests/forms/inv/screenshot-stampline.sh: an order line with its bales and the stamp list open.
TEST_F(StampTest, Screenshot)
{
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (shot.isEmpty()) GTEST_SKIP() << "pictures only on request";
    for (const char* n : {"ORDINBALES", "PACKININV", "SPRTININV"}) setSetting(QLatin1String(n), SettingValue::yesNo(true));
    ok("insert into mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, frmno) values (50, 50, 10, 20, 1, 'GOLD', '12'), "
       "(51, 51, 10, 20, 1, 'SILVER STAR', '7')");
    host.sub = QStringLiteral("PZR");
    auto s = stampLine(7, 300);
    s->move(0, 0);
    s->resize(1240, 700);
    s->show();
    fill(*s, "24", "85.5");
    s->packing()->setSeleval(1);
    s->rereadStamps();
    s->setNumber(QStringLiteral("nbales"), D("4"));
    s->balesChanged();
    s->setText(QStringLiteral("desa"), QStringLiteral("GOLD (12)"));
    s->setNumber(QStringLiteral("cut"), D("5.5"));
    s->cmdAmtCal();
    s->stamp()->text1()->setFocus();
    QTest::qWait(400);
    s->grab().save(shot);
}

namespace {

// The focus's path by Enter alone from `from`, up to Save or a box that keeps the focus.
QStringList enterPath(QWidget* from, QWidget* save)
{
    QStringList path;
    from->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The limit ends the walk if Enter goes round in a circle without reaching Save.
    for (int step = 0; step < 40; ++step) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        // A list's inner box stands for its list.
        QWidget* named = f;
        while (named->objectName().isEmpty() && named->parentWidget()) named = named->parentWidget();
        if (dropdownlst* l = qobject_cast<dropdownlst*>(named->parentWidget())) named = l;
        path << named->objectName();
        if (f == save) break;
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        // A box that refuses its value keeps the focus. The path then ends with its name, which is
        // what a failed test prints.
        if (QApplication::focusWidget() == f) break;
    }
    return path;
}

} // namespace

TEST_F(LineTest, EnterFromTheTpBoxGoesThroughTaxTypeToSave)
{
    auto s = open(3, 100);
    s->show();
    QApplication::setActiveWindow(s.get());
    auto* save = s->findChild<QWidget*>(QStringLiteral("cmdsave"));
    const QStringList path = enterPath(s->box(QStringLiteral("tpthan")), save);
    const QString seen = path.join(u',');
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.last(), QStringLiteral("cmdsave")) << qPrintable(seen);
    EXPECT_TRUE(path.contains(QStringLiteral("stcList"))) << qPrintable(seen);
    EXPECT_FALSE(path.contains(QStringLiteral("pcsdtl"))) << qPrintable(seen);
}

// The tax type of a new line is its product's category, or none until the clerk chooses one:
// never the row the list remembers or its first ("GST 12%" by name).
TEST_F(LineTest, TaxTypeIsTheProductsOrNoneNeverTheListsFirst)
{
    ok("insert into mprd (id, name, cut, id_mgrp, fressec, price, priceon, id_mstcat) values (23, 'PLAIN', 5.5, 4, 'F', 10, 'P', 0)");
    struct Case {
        QList<qint64> products;   // left in turn; the clerk's choice is made after the first
        qint64 chosen;
        qint64 expected;
    };
    // The clerk's choice survives only while the product stays the same: 20, choice 2, 20 again
    // gives 2, but 23, choice 2, then 20 gives 1.
    const Case cases[] = {
        {{}, 0, 0},         // a new line
        {{20}, 0, 1},       // the product's category
        {{23}, 0, 0},       // a product without one
        {{20, 23}, 0, 0},   // another product without one does not keep the last one's
        {{23, 23}, 2, 2},   // passing the same product again keeps the clerk's choice
        {{20, 20}, 2, 2},   // even a product with a category of its own
        {{23, 20}, 2, 1},   // another product with one takes its own
    };
    for (const Case& c : cases) {
        auto s = open(3, 100);
        for (int i = 0; i < c.products.size(); ++i) {
            s->product()->setSeleval(c.products[i]);
            s->productLeft(true);
            if (i == 0 && c.chosen) s->taxType()->setSeleval(c.chosen);
        }
        EXPECT_EQ(lookupId(s->taxType()), c.expected) << c.products.size() << " " << c.chosen;
        if (!c.expected) {
            EXPECT_TRUE(s->taxType()->text1()->text().isEmpty());
        }
    }

    // Saved without one: refused by name (no 5 % question first), the line as typed.
    auto s = open(3, 100);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->product()->setSeleval(23);
    s->productLeft(true);
    s->setNumber(QStringLiteral("pcs"), D("12"));
    responder.clear();
    EXPECT_FALSE(s->save());
    // One message and no more: were the rate looked at first, the question about 5 % would be in
    // the list as well.
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Error in Tax Category : no Tax Type is chosen")});
    // The focus may be on the list or on its inner box, so both are accepted.
    EXPECT_TRUE(s->taxType()->isAncestorOf(QApplication::focusWidget()) || s->taxType()->hasFocus());
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("12"));
    EXPECT_EQ(lookupId(s->product()), 23);
    s->taxType()->setSeleval(1);
    EXPECT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
    EXPECT_EQ(count("select count(*) from tslsl where id_mprd = 23 and id_mstcat = 1"), 1);
}

// The same on the sales line screens that choose the tax type themselves: the book's "JOB"
// category where there is one, else the product's or none; saved without one, refused by name
// with the line kept.
TEST_F(LineTest, EveryLineScreenTakesTheProductsTaxTypeOrNone)
{
    ok("insert into mprd (id, name, cut, id_mgrp, fressec, price, priceon, id_mstcat) values (23, 'PLAIN', 5.5, 4, 'F', 10, 'P', 0)");
    ok("insert into mpack (id, name, rate) values (70, 'DYEING', 4)");
    ok("update mbook set gstbook = 1 where id = 5");
    setSetting(QStringLiteral("FFPNEGSTK"), SettingValue::yesNo(true));
    struct Case {
        const char* what;
        const char* sub;
        int kind;
        // Held as a function because each case opens a different class, and because it must run
        // only after the host has its subtype and kind.
        std::function<std::unique_ptr<LineEntryBase>()> open;
    };
    const Case cases[] = {
        {"stamp line of a trading invoice", "SLI", 1, [this] { return open<invshowprdadd_stamp>(3, 100); }},
        {"process invoice line", "SLI", 2, [this] { return open<invshowprocprdadd>(5, 101); }},
        {"job-work line against the inward stock", "SLI", 2, [this] { return open<invshowprdadd_out_inward_stock>(5, 101); }},
        {"felt jober's challan line", "SIP", 1, [this] { return open<invshowprdadd3>(6, 200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.sub = QLatin1String(c.sub);
        host.kind = c.kind;
        responder.clear();
        auto s = c.open();
        s->show();
        QApplication::setActiveWindow(s.get());
        s->product()->setSeleval(23);
        s->product()->onLeave();
        EXPECT_EQ(lookupId(s->taxType()), 0);
        EXPECT_TRUE(s->taxType()->text1()->text().isEmpty());
        // Not all of these screens have a packing list, so its absence is passed over.
        if (dropdownlst* pack = s->list(QStringLiteral("packlst"))) pack->setSeleval(70);
        s->setNumber(QStringLiteral("pcs"), D("12"));
        s->setNumber(QStringLiteral("price"), D("10"));
        EXPECT_FALSE(s->save());
        EXPECT_EQ(errors(), QStringList{QStringLiteral("Error in Tax Category : no Tax Type is chosen")});
        // The cases store in two tables, invoices and challans, and neither may have got a line.
        EXPECT_EQ(count(QStringLiteral("select count(*) from tslsl")) + count(QStringLiteral("select count(*) from topenl")), 0);
        EXPECT_EQ(s->number(QStringLiteral("pcs")), D("12"));
        s->product()->setSeleval(20);
        s->product()->onLeave();
        EXPECT_EQ(lookupId(s->taxType()), 1);
    }

    // A job book's "JOB" category comes before the product's, on a new line and after its product.
    ok("insert into mstcat (id, name, strate, pursal, ftype) values (3, 'JOB WORK', 5, 'S', 'A')");
    host.sub = QStringLiteral("SLI");
    host.kind = 2;
    auto s = open<invshowprdadd_out_inward_stock>(5, 101);
    EXPECT_EQ(lookupId(s->taxType()), 3);
    s->product()->setSeleval(20);
    s->product()->onLeave();
    EXPECT_EQ(lookupId(s->taxType()), 3);
}

// "Price On" is the product's; a product without one leaves the item screen's box empty and it
// is asked for by name, on leaving the box and at the save. The earlier screen keeps its "P".
TEST_F(LineTest, PriceOnIsTheProductsOrAskedFor)
{
    ok("insert into mprd (id, name, cut, id_mgrp, fressec, price, priceon, id_mstcat) values (23, 'PLAIN', 5.5, 4, 'F', 10, '', 1)");
    // The field check and the save have to give the same words, so the text is kept once for both.
    const char* blank = "Price On can not be blank: P=PCS,M=METER,K=KG., F=FOLD WISE";
    struct Case {
        bool earlier;
        qint64 product;
        const char* priceOn;
        const char* refusal;
    };
    // Product 23 has no Price On: the item screen stays empty and refuses, while the earlier
    // screen falls back to P and accepts.
    const Case cases[] = {
        {false, 20, "P", ""}, {false, 21, "M", ""}, {false, 23, "", blank}, {true, 23, "P", ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<LineEntryBase> s;
        if (c.earlier) s = open<invshowprdadd2>(3, 100);
        else s = open(3, 100);
        s->product()->setSeleval(c.product);
        s->productLeft(true);
        EXPECT_EQ(s->text(QStringLiteral("priceon")), QLatin1String(c.priceOn)) << c.product;
        EXPECT_EQ(s->fieldRefusal(s->box(QStringLiteral("priceon"))), QLatin1String(c.refusal)) << c.product;
    }

    // Saved blank: refused with the same words, nothing written and the line kept.
    auto s = open(3, 100);
    s->product()->setSeleval(23);
    s->productLeft(true);
    s->setNumber(QStringLiteral("pcs"), D("12"));
    s->setNumber(QStringLiteral("price"), D("10"));
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(errors(), QStringList{QLatin1String(blank)});
    EXPECT_EQ(count("select count(*) from tslsl"), 0);
    EXPECT_EQ(s->number(QStringLiteral("pcs")), D("12"));
    s->setText(QStringLiteral("priceon"), QStringLiteral("M"));
    EXPECT_TRUE(s->save()) << qPrintable(errors().join(u'|'));
    // On the meter basis the amount is 12 x 5.5 x 10 = 660, so the chosen basis was used for the
    // calculation and not just stored.
    EXPECT_EQ(count("select count(*) from tslsl where id_mprd = 23 and priceon = 'M' and amt = 660"), 1);

    // Locked (PRICEONLOCK), the box cannot be typed in: leaving it lets the focus go on, and the
    // save says where the product's Price On is set, with the focus on the product.
    setSetting(QStringLiteral("PRICEONLOCK"), SettingValue::yesNo(true));
    auto locked = open(3, 100);
    locked->show();
    QApplication::setActiveWindow(locked.get());
    locked->product()->setSeleval(23);
    locked->productLeft(true);
    locked->taxType()->setSeleval(1);
    locked->setNumber(QStringLiteral("pcs"), D("12"));
    txt* on = locked->box(QStringLiteral("priceon"));
    ASSERT_TRUE(on->isReadOnly());
    on->setFocus();
    QApplication::processEvents();
    locked->box(QStringLiteral("price"))->setFocus();
    QApplication::processEvents();
    // Holding the focus in an empty box that cannot be typed in would trap the clerk there.
    EXPECT_FALSE(on->hasFocus());
    responder.clear();
    EXPECT_FALSE(locked->save());
    const QStringList seen = errors();
    ASSERT_EQ(seen.size(), 1) << qPrintable(seen.join(u'|'));
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("Price On can not be blank: "))) << qPrintable(seen.first());
    EXPECT_TRUE(seen.first().contains(QStringLiteral("product master"))) << qPrintable(seen.first());
    EXPECT_TRUE(locked->product()->isAncestorOf(QApplication::focusWidget()) || locked->product()->hasFocus());
    // The one line is the one saved earlier in this test on the meter basis; the locked screen
    // added none.
    EXPECT_EQ(count("select count(*) from tslsl"), 1);
}
