// The dyeing batch entry on a real company-year database: the header's checks in their order,
// its serial and the header copied from the latest batch, lot mode with the grey batch lookup
// and its pick screen, marka lines and totals, jet and jigger lines with the rate proposal and
// the page's stamp, the master-card fill, and Exit with its discard and the cost summary.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invjetshow_batchselect.h"
#include "invjetshowadd.h"
#include "lookups.h"
#include "modal.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The whole display with `w` on it, under ZAV_SCREENSHOT_DIR as `name` (screenshot script only).
void rootShot(QWidget* w, const char* name)
{
    // Without the variable an ordinary run returns here and skips the one-second wait, which gives
    // the window time to be painted before the grab. A widget that was hidden is shown for the
    // picture and hidden again, so the calling test goes on in the state it had.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    const bool shown = w->isVisible();
    if (!shown) w->show();
    QTest::qWait(1000);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
    if (!shown) w->hide();
}

// Fixture for the tests below. Each test starts from emptied tables, a small set of masters with
// fixed ids, a fresh setup file and both settings off. The helpers drive the screen through its
// own widgets and handlers, and results are then read back from the database, so screen and stored
// rows are checked separately.
class JetBatchEntry : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // ASSERT and not EXPECT: a fatal failure in SetUp keeps the test body from running without
        // its setup file. The base SetUp comes first because ok() below needs the database.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The masters below are inserted with fixed ids, and several tests count rows without
        // naming a uid, so rows left by an earlier test would break both.
        for (const char* t : {"tjbomh", "tjboml", "tjboms", "munit", "mbrnch", "mprd", "mmarka", "mchart", "mclr", "mgdwn", "mproc",
                              "mcont", "mcharg", "mcprd", "mgrp", "mbook", "toprl", "mjbomh", "mjboml", "tjbatch", "tjbatchl", "tgduh",
                              "tgdul", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Deleting rows does not remove a trigger. One left by a run that broke off before
        // TearDown would refuse the summary's inserts in the next tests.
        ok("DROP TRIGGER IF EXISTS tjboms_refuse");
        ok("INSERT INTO munit (id, name, utype) VALUES (3, 'JET', 1), (4, 'JET 2', 1)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
        ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 100, 0.12), (2, 'CAMBRIC', 90, 0.09)");
        // M-A and M-B belong to product 1 and M-C to product 2. The weights 0.10 and 0.20 are the
        // per-meter figures behind the line weights expected later, such as 500 m x 0.10 = 50.000.
        ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (10, 'M-A', 1, 100, 0.10), (11, 'M-B', 1, 150, 0.20), "
           "(12, 'M-C', 2, 90, 0.3)");
        ok("INSERT INTO mchart (id, name) VALUES (20, 'SHADES')");
        ok("INSERT INTO mclr (id, name, shade, id_mchart) VALUES (30, '101', 'DARK', 20)");
        ok("INSERT INTO mgdwn (id, name, isfolding) VALUES (40, 'COLOUR GD', 0), (41, 'FOLDING', 1)");
        // ptype 1 is used on the jet page and 2 on the jigger page. Machine 62 belongs to unit 4,
        // while the tests that choose a machine work in unit 3.
        ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (60, 'JET 1', 1, 3), (61, 'JIG 1', 2, 3), (62, 'JET 9', 1, 4)");
        ok("INSERT INTO mcont (id, name) VALUES (70, 'RAM')");
        ok("INSERT INTO mgrp (id, name) VALUES (90, 'DYES')");
        // The master prices 40 and 7 differ from the purchase figures below, so a rate in a test
        // tells which source it came from.
        ok("INSERT INTO mcprd (id, name, ptype, price, id_mgrp) VALUES (50, 'RED', 1, 40, 90), (51, 'SALT', 2, 7, 90)");
        ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR'), (2, 'POB')");
        // RED: 100 + 50 / 10 plus 5 %; a POB line the page's proposal does not read.
        ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, adl) VALUES (1, 1, 50, '20240405', 100, 10, 50), "
           "(2, 2, 51, '20240405', 1, 1, 0)");
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'procbatch', 1)");
        // Both switches are put back to No before each test, so one that turns a switch on does
        // not change the next.
        setSetting(QStringLiteral("GMTRCOSTLOT"), SettingValue::yesNo(false));
        setSetting(QStringLiteral("PROCINJETJIG"), SettingValue::yesNo(false));
        clearScreens();
        registerJetBatchScreens();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tjboms_refuse");
        clearScreens();
        // The temporary directory is a member and is removed only after TearDown, when the fixture
        // is destroyed, so the setup file in it is closed first.
        csetupClose();
        DbTest::TearDown();
    }
    // Opens the screen by its registered name, as a menu would. The handover fields are filled
    // before makeScreen because they carry the unit and the batch to the new screen. A uid above
    // zero means an edit; zero or less, like the default -90, means addition.
    std::unique_ptr<invjetshowadd> open(qint64 uid = -90, qint64 unit = 3)
    {
        handover().menuid1 = QStringLiteral("procbatch");
        handover().unitcd21 = unit;
        handover().uid21 = uid;
        handover().addmode21 = uid <= 0;
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost\\invjetshowadd"));
        auto* s = dynamic_cast<invjetshowadd*>(d.get());
        EXPECT_NE(s, nullptr);
        // Ownership passes from the QDialog pointer to the typed one returned below. Without the
        // release both would delete the same dialog.
        d.release();
        return std::unique_ptr<invjetshowadd>(s);
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    // The value goes in as a Decimal made from text, so amounts such as 0.10 never pass through a
    // binary float.
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v)))); }
    // Formats with the box's own number of decimals, which is why expected texts keep their zeros:
    // "1" for the serial but "7.000" for than.
    static QString val(txt* b) { return numOf(b->value()).toString(b->decimals()); }
    // A plain header of POPLIN, M-A, SHADES 101 on 10/04/2024.
    static void header(invjetshowadd& e, const char* batch)
    {
        // Each list is set and then its leave handler is called by hand, in the order product,
        // marka, chart, colour, as an operator moving down the header would. The batch number is
        // only put in as text, so the grey batch lookup does not run here; the lot mode test calls
        // it itself.
        e.dateBox->setValue(QDate(2024, 4, 10));
        e.productList->setSeleval(1);
        e.productLeft();
        e.markaList->setSeleval(10);
        e.markaLeft();
        e.chartList->setSeleval(20);
        e.chartLeft();
        e.colourList->setSeleval(30);
        e.colourLeft();
        e.batchBox->setText(QString::fromLatin1(batch));
    }
    // markaAdd comes first so that the values make a new line instead of changing a chosen one. A
    // zero cut or meter is allowed and left for the screen to work out; the weight is not passed
    // at all.
    static void markaLine(invjetshowadd& e, qint64 marka, const char* than, const char* meter, const char* cut, const char* pmw)
    {
        e.markaAdd();
        e.mMarka->setSeleval(marka);
        num(e.mThan, than);
        num(e.mMeter, meter);
        num(e.mCut, cut);
        num(e.mPmw, pmw);
        EXPECT_TRUE(e.markaSave());
    }
    QTemporaryDir dir;
};

TEST_F(JetBatchEntry, HeaderChecksSerialsAndTheHeaderOfTheLatestBatch)
{
    // With no product in the master nothing can be selected, which brings out the first check. The
    // responder is not cleared after this save, so its message is the first of the three compared
    // further down.
    ok("DELETE FROM mprd");
    auto none = open();
    EXPECT_EQ(none->windowTitle(), QStringLiteral("Dyeing Batch"));
    EXPECT_EQ(none->bookLabel->text(), QStringLiteral("Jet & Jiger Batch "));
    EXPECT_EQ(none->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_EQ(val(none->slnoBox), QStringLiteral("1"));
    EXPECT_FALSE(none->pages->isEnabled());
    responder.clear();
    EXPECT_FALSE(none->cmdsave());
    ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 100, 0.12), (2, 'CAMBRIC', 90, 0.09)");
    auto e = open();
    // The number is two blanks and the serial zero, so two checks would fail at once. Only the
    // serial's message appears at the first save, which proves the order; with serial 1 the blanks
    // are then refused as an empty number.
    header(*e, "  ");
    num(e->slnoBox, "0");
    EXPECT_FALSE(e->cmdsave());
    num(e->slnoBox, "1");
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Please Select Product/Quality", "Serial No. Zero Not Allowed", "Batch No Empty Not Allowed"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    e->batchBox->setText(QStringLiteral("B-1"));
    // Ticked so that the copy into the next batch can be told from the default of a new screen.
    e->redyeingBox->setChecked(true);
    responder.clear();
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Jet/Jiger Data"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_TRUE(e->pages->isEnabled());
    EXPECT_EQ(e->heading->text(), QStringLiteral("ADDITION MODE"));
    const qint64 first = e->invuid();
    EXPECT_EQ(handover().uid21, first);
    // CONCAT_WS leaves out NULL values, so a column stored as NULL would shorten the text. The
    // comparison therefore also proves that all ten columns were written.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', slno, batch, `date`, id_munit, id_mbrnch, id_mprd, id_mmarka, id_mchart, id_mclr, "
                                 "redyeing) FROM tjbomh WHERE uid = %1").arg(first)),
              QStringLiteral("1|B-1|20240410|3|1|1|10|20|30|1"));

    // The next batch: the latest one's header and flags, a blank number, the next serial; a
    // typed serial is replaced and a number of the year, unit and branch is refused.
    auto next = open();
    EXPECT_EQ(val(next->slnoBox), QStringLiteral("2"));
    EXPECT_EQ(next->batchBox->text(), QString());
    EXPECT_EQ(next->dateBox->value().toDate(), QDate(2024, 4, 10));
    EXPECT_EQ(lookupId(next->productList), 1);
    EXPECT_EQ(lookupId(next->markaList), 10);
    EXPECT_EQ(lookupId(next->colourList), 30);
    EXPECT_EQ(next->shadeLabel->text(), QStringLiteral("DARK"));
    EXPECT_TRUE(next->redyeingBox->isChecked());
    // The trailing blank must not make this a different number: it is still refused as a duplicate
    // of B-1, and the message carries that batch's date. The typed 99 is put in to show further
    // down that the serial is replaced by 2 at the save.
    next->batchBox->setText(QStringLiteral("B-1 "));
    num(next->slnoBox, "99");
    responder.clear();
    EXPECT_FALSE(next->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Duplicate Batch Entry Not Allowed, Already entered in 10/04/2024"}));
    next->batchBox->setText(QStringLiteral("B-2"));
    ASSERT_TRUE(next->cmdsave());
    EXPECT_EQ(val(next->slnoBox), QStringLiteral("2"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE batch = 'B-2' AND slno = 2"), 1);
    // Another unit's same number is accepted, with its own first serial.
    auto other = open(-90, 4);
    header(*other, "B-1");
    ASSERT_TRUE(other->cmdsave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE batch = 'B-1' AND id_munit = 4 AND slno = 1"), 1);
    // An edit takes the serial as typed and never tests the number.
    auto edit = open(first);
    EXPECT_EQ(edit->heading->text(), QStringLiteral("MODIFICATION MODE"));
    EXPECT_EQ(edit->batchBox->text(), QStringLiteral("B-1"));
    EXPECT_TRUE(edit->pages->isEnabled());
    // B-2 is already the number of the second batch in the same unit and would be refused in
    // addition mode.
    edit->batchBox->setText(QStringLiteral("B-2"));
    num(edit->slnoBox, "5");
    ASSERT_TRUE(edit->cmdsave());
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', slno, batch) FROM tjbomh WHERE uid = %1").arg(first)), QStringLiteral("5|B-2"));
}

TEST_F(JetBatchEntry, LotModeTakesTheGreyBatchAndMakesItsMarkaLines)
{
    setSetting(QStringLiteral("GMTRCOSTLOT"), SettingValue::yesNo(true));
    // Grey batch 77 has three lines but two product-and-marka groups: M-A with 4 + 1 = 5 pieces
    // and 400 + 100 = 500 m, M-B with 2 pieces and 300 m. In all that is 7 pieces, 800 m and a
    // weight of 120.
    ok("INSERT INTO tjbatch (uid, slno, date, weight) VALUES (200, 77, '20240401', 120)");
    ok("INSERT INTO tjbatchl (uid, id_mprd, id_mmarka, pcs, meter) VALUES (200, 1, 10, 4, 400), (200, 1, 11, 2, 300), (200, 1, 10, 1, 100)");
    // A blank number asks; No keeps the screen, Yes saves.
    auto blank = open();
    header(*blank, "");
    // Answers are queued before the call that asks, since the question is put and answered inside
    // cmdsave.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(blank->cmdsave());
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(blank->cmdsave());
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Blank Batch, Costing will be calculate on average basis"));

    // The card matches the header's product, marka, chart and colour. Its weight is 0 on purpose,
    // to force the scaling by meters that is checked below.
    ok("INSERT INTO mjbomh (uid, `date`, edate, id_mprd, id_mmarka, id_mchart, id_mclr, than, ameter, weight) VALUES "
       "(50, '20240401', '20240401', 1, 10, 20, 30, 10, 1000, 0)");
    ok("INSERT INTO mjboml (uid, type, id_mcprd, qty, rate, ptype) VALUES (50, 1, 50, 2.5, 80, 1)");
    auto e = open();
    header(*e, "77");
    // A wrong product is set on purpose, so that the check after the lookup proves the picked row
    // overwrote it.
    e->productList->setSeleval(2);
    // Two product-and-marka groups: the pick screen, Enter takes its first row (M-A, the first line).
    zavtest::whenModal<invjetshow_batchselect>([](invjetshow_batchselect* d) {
        EXPECT_EQ(local::find(QStringLiteral("BaleData"))->rowCount(), 2);
        rootShot(d, "jetbatch-select-1366x768.png");
        QTest::keyClick(d->list->list1(), Qt::Key_Return);
    });
    // The lookup does not return until the pick screen is closed, so the handler that closes it
    // has to be registered before this call.
    ASSERT_TRUE(e->greyBatchLeft(true));
    EXPECT_EQ(lookupId(e->productList), 1);
    EXPECT_EQ(lookupId(e->markaList), 10);
    e->productList->setSeleval(2);
    responder.clear();
    EXPECT_FALSE(e->cmdsave());
    e->productList->setSeleval(1);
    e->productLeft();
    // M-B does occur in grey batch 77, yet it is refused: the header is held to the row that was
    // picked, which was M-A.
    e->markaList->setSeleval(11);
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Difrent Product/Quality from batch, Plz select quality of batch",
                                              "Difrent Marka from batch, Plz select Marka of batch"}));
    e->markaList->setSeleval(10);
    // The first save's recalculation offers the card: without its weight each line scales by meters.
    responder.clear();
    // Answers are used up in the order of the messages. The Ok is for the notice that the header
    // was saved; without it that notice would take the Yes meant for the master card.
    responder.push({msg::Answer::Ok, msg::Answer::Yes});
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Jet/Jiger Data", "Add Colour/Chemicals from Selected Master Card",
                                              "Weight not feeded in Master or Current Batch, Calculation Converted to Meter",
                                              "Process Completed,Plz Change Process Date,Contractor"}));
    EXPECT_EQ(responder.shown()[2].title, QStringLiteral("ZAV:Alert"));
    // 2.5 on the card for 1000 m becomes 2.5 x 800 / 1000 = 2.000000 for the 800 m of this batch.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(qty) FROM tjboml WHERE type = 1 AND uid = %1").arg(e->invuid())), QStringLiteral("2.000000"));
    // The two M-A lines of the grey batch have become one, 5 pieces and 500 m, cut 500 / 5 =
    // 100.00 and weight 500 x 0.10 = 50.000. M-B gives 300 / 2 = 150.00 and 300 x 0.20 = 60.000.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id_mmarka, id_mprd, qty, ameter, acut, mweight, weight, id_mclr) "
                                 "ORDER BY id_mmarka) FROM tjboml WHERE type = 3 AND uid = %1").arg(e->invuid())),
              QStringLiteral("10|1|5.000000|500.000|100.00|0.100|50.000|30,11|1|2.000000|300.000|150.00|0.200|60.000|30"));
    // The line weights add up to 50 + 60 = 110, but the header holds 120.000, which is the grey
    // batch's own weight and also 800 x 0.150.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', batch, than, ameter, mweight, weight, id_mmarka) FROM tjbomh WHERE uid = %1")
                      .arg(e->invuid())),
              QStringLiteral("77|7.000|800.000|0.150|120.000|10"));
    EXPECT_EQ(val(e->thanBox), QStringLiteral("7.000"));

    // The Marka page's lookup: Esc takes nothing; Enter takes the whole grey batch with its weight.
    num(e->mThan, "0");
    e->mBatch->setText(QStringLiteral("77"));
    zavtest::whenModal<invjetshow_batchselect>([](invjetshow_batchselect* d) { d->reject(); });
    EXPECT_FALSE(e->greyBatchLeft(false));
    EXPECT_EQ(val(e->mThan), QStringLiteral("0.000"));
    zavtest::whenModal<invjetshow_batchselect>([](invjetshow_batchselect* d) { d->take(); });
    ASSERT_TRUE(e->greyBatchLeft(false));
    // Totals of the whole grey batch, not of the row picked: 7 pieces and 800 m give a cut of 800
    // / 7 = 114.286, and 120 / 800 gives 0.150 per meter.
    EXPECT_EQ(val(e->mThan), QStringLiteral("7.000"));
    EXPECT_EQ(val(e->mMeter), QStringLiteral("800.000"));
    EXPECT_EQ(val(e->mWeight), QStringLiteral("120.000"));
    EXPECT_EQ(val(e->mPmw), QStringLiteral("0.150"));
    EXPECT_EQ(val(e->mCut), QStringLiteral("114.286"));
    responder.clear();
    e->mBatch->setText(QStringLiteral("99"));
    EXPECT_FALSE(e->greyBatchLeft(false));
    EXPECT_EQ(responder.texts(), QStringList({"Batch No Not found "}));
    // An unknown number is also cleared from the box, so it cannot be saved with the line.
    EXPECT_EQ(e->mBatch->text(), QString());
}

TEST_F(JetBatchEntry, MarkaLinesTotalsAndJetLines)
{
    setSetting(QStringLiteral("PROCINJETJIG"), SettingValue::yesNo(true));
    auto e = open();
    header(*e, "B-1");
    ASSERT_TRUE(e->cmdsave());
    responder.clear();
    num(e->mThan, "0");
    EXPECT_FALSE(e->markaSave());
    EXPECT_EQ(responder.texts(), QStringList({"Than Zero Not Allowed"}));
    markaLine(*e, 10, "4", "400", "0", "0.10");
    // Meter 0 takes cut x than.
    markaLine(*e, 11, "2", "0", "150", "0.20");
    // The second line's meters come from 150 x 2 = 300, so the batch has 6 than and 700 m, cut 700
    // / 6 = 116.67. The header's 0.150 matches the plain average of 0.10 and 0.20, and its weight
    // is 700 x 0.150 = 105.000, not the 40 + 60 = 100 of the two lines.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', than, acut, ameter, mweight, weight) FROM tjbomh WHERE uid = %1").arg(e->invuid())),
              QStringLiteral("6.000|116.67|700.000|0.150|105.000"));
    EXPECT_EQ(val(e->thanBox), QStringLiteral("6.000"));
    EXPECT_EQ(val(e->meterBox), QStringLiteral("700.000"));
    EXPECT_EQ(val(e->cutBox), QStringLiteral("116.667"));
    EXPECT_EQ(val(e->weightBox), QStringLiteral("105.000"));
    EXPECT_EQ(local::find(QStringLiteral("MarkaTable"))->rowCount(), 2);

    // The line's checks in order; with PROCINJETJIG on and no charge in the master a line is refused.
    auto& p = e->jet;
    EXPECT_TRUE(p.charge->isEnabled());
    responder.clear();
    // Each refused save is followed by filling in just the field it complained about, so the five
    // messages collected below give the order of the checks. The first refusal is for the date,
    // which is blank on a new line.
    EXPECT_FALSE(e->lineSave(p));
    p.pdate->setValue(QDate(2024, 4, 11));
    EXPECT_FALSE(e->lineSave(p));
    // Left without a choice, the machine box is still asked for.
    p.process->onLeave();
    EXPECT_FALSE(e->lineSave(p));
    p.process->setSeleval(60);
    p.process->onLeave();
    EXPECT_FALSE(e->lineSave(p));
    p.contractor->setSeleval(70);
    p.contractor->onLeave();
    EXPECT_FALSE(e->lineSave(p));
    EXPECT_EQ(responder.texts(), QStringList({"Blank date not allowed", "Process/Machine No. Not Selected", "Process/Machine No. Not Selected",
                                              "Contractor Name Is Not Selected", "Please Select A process"}));
    // The screen stays open while the setting changes, and the same line is accepted further down.
    // The save must therefore read the setting at that moment and not keep the value from opening.
    setSetting(QStringLiteral("PROCINJETJIG"), SettingValue::yesNo(false));
    // The rate: the latest PUR purchase; SALT, bought only in a POB book, takes its master price.
    p.item->setSeleval(51);
    e->itemLeft(p);
    EXPECT_EQ(val(p.rate), QStringLiteral("7.00"));
    p.item->setSeleval(50);
    e->itemLeft(p);
    // The purchase gives (100 + 50 / 10) x 1.05 = 110.25, which goes before the master price of
    // 40.
    EXPECT_EQ(val(p.rate), QStringLiteral("110.25"));
    EXPECT_EQ(p.usedIn->text(), procname(1));
    num(p.qty, "2");
    e->amountAgain(p);
    EXPECT_EQ(p.amount->text(), QStringLiteral("220.50"));
    ASSERT_TRUE(e->lineSave(p));
    EXPECT_EQ(p.costs.total->text(), QStringLiteral("220.50"));
    // The cost is spread over the header's totals: 220.50 / 6 than = 36.75, and 220.50 / 700 m =
    // 0.315, shown as 0.32.
    EXPECT_EQ(p.costs.perThan->text(), QStringLiteral("36.75"));
    EXPECT_EQ(e->screenCosts.perMeter->text(), QStringLiteral("0.32"));
    // A jigger line, then a jet line of another process date: every jet line takes it.
    auto& g = e->jig;
    g.pdate->setValue(QDate(2024, 4, 12));
    g.process->setSeleval(61);
    g.process->onLeave();
    g.contractor->setSeleval(70);
    g.contractor->onLeave();
    g.item->setSeleval(51);
    e->itemLeft(g);
    num(g.qty, "1.5");
    ASSERT_TRUE(e->lineSave(g));
    // Only the date and the item are set again; machine and contractor stay from the line before.
    // The new date is written to the first jet line as well, while the jigger line keeps 12/04.
    // The expected godown 40 was never chosen by the test; it is the row with isfolding 0.
    p.pdate->setValue(QDate(2024, 4, 15));
    p.item->setSeleval(51);
    e->itemLeft(p);
    num(p.qty, "1");
    ASSERT_TRUE(e->lineSave(p));
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', type, pdate, id_mproc, id_mcont, qty, rate, amt, id_mgdwn) ORDER BY euid) "
                                 "FROM tjboml WHERE type IN (1, 2) AND uid = %1").arg(e->invuid())),
              QStringLiteral("1|20240415|60|70|2.000000|110.250|220.50|40,2|20240412|61|70|1.500000|7.000|10.50|40,"
                             "1|20240415|60|70|1.000000|7.000|7.00|40"));
    // 220.50 + 7.00 on the jet page and 10.50 on the jigger page.
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("238.00"));
    // Delete: No keeps the line, Yes removes it.
    e->lineChosen(p, 0);
    responder.push(msg::Answer::No);
    e->lineDelete(p);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE type = 1"), 2);
    e->lineChosen(p, 0);
    responder.push(msg::Answer::Yes);
    e->lineDelete(p);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE type = 1"), 1);
    // A line deleted on another desktop: its save is refused and told.
    e->lineChosen(p, 0);
    // The row goes while the screen still has it chosen. An update would then touch no row and
    // look like a success, so the save has to notice this and return false.
    ok("DELETE FROM tjboml WHERE type = 1");
    responder.clear();
    EXPECT_FALSE(e->lineSave(p));
    EXPECT_EQ(responder.texts(), QStringList({"This line was deleted on another desktop meanwhile"}));
}

TEST_F(JetBatchEntry, HeaderSaveHandsTheFocusToTheMarkaLinesAdd)
{
    auto e = open();
    e->show();
    // Qt reports no focus widget unless one of the application's windows is active, so the window
    // is shown and activated before the focus is tested.
    QApplication::setActiveWindow(e.get());
    header(*e, "B-5");
    // The focus starts in a header box, so finding it on the Add button afterwards proves that the
    // save moved it. Events are processed before and after, as focus changes may arrive through
    // the queue.
    e->thanBox->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->cmdsave());
    QApplication::processEvents();
    EXPECT_EQ(e->pages->currentWidget(), e->markaPage);
    EXPECT_EQ(QApplication::focusWidget(), e->mAdd) << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    rootShot(e.get(), "jetbatch-after-header-save-1366x768.png");
}

TEST_F(JetBatchEntry, PagesShowLinesWithoutTheirOptionalMasters)
{
    // A marka line of no chart or colour; jet and jigger lines of no machine, contractor or
    // charge, one of a chemical gone from the master.
    auto e = open();
    header(*e, "B-8");
    ASSERT_TRUE(e->cmdsave());
    const QString u = QString::number(e->invuid());
    // These rows are written by SQL because lineSave would refuse a jet or jigger line without
    // machine or contractor. The open screen knows nothing of them until rebuildLineGrid reads
    // them.
    ok(QStringLiteral("INSERT INTO tjboml (uid, type, id_mmarka, id_mchart, id_mclr, qty, ameter) VALUES (%1, 3, 10, 0, 0, 2, 200)").arg(u));
    ok(QStringLiteral("INSERT INTO tjboml (uid, type, id_mcprd, id_mproc, id_mcont, id_mcharg, qty, rate, amt) VALUES "
                      "(%1, 1, 50, 0, 0, 0, 1, 40, 40), (%1, 1, 99, 0, 0, 0, 1, 5, 5), (%1, 2, 51, 0, 0, 0, 2, 7, 14)").arg(u));
    e->rebuildLineGrid();
    struct Page { const char* set; int rows; };
    for (const Page& p : {Page{"MarkaTable", 1}, Page{"JetTable", 2}, Page{"JigTable", 1}}) {
        ResultSet* r = local::find(QLatin1String(p.set));
        ASSERT_TRUE(r) << p.set;
        EXPECT_EQ(r->rowCount(), p.rows) << p.set;
    }
    // Chemical 99 has no master row, yet its line must stay in the page and in the sum: 40 + 5 =
    // 45.00. A join that needs the master would drop it and give 40.00.
    EXPECT_EQ(e->jet.costs.total->text(), QStringLiteral("45.00"));
    EXPECT_EQ(e->jig.costs.total->text(), QStringLiteral("14.00"));
    EXPECT_EQ(local::find(QStringLiteral("JetTable"))->valueAt(2, QStringLiteral("item")).toString().trimmed(), QString());
}

TEST_F(JetBatchEntry, ExitSummarisesChemicalsWithoutAGroup)
{
    // The dye and the salt belong to no group; the marka lines spread their cost by pieces.
    ok("UPDATE mcprd SET id_mgrp = 0");
    auto e = open();
    header(*e, "B-7");
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    markaLine(*e, 10, "3", "300", "0", "0.10");
    markaLine(*e, 11, "1", "150", "0", "0.20");
    auto& p = e->jet;
    p.pdate->setValue(QDate(2024, 4, 11));
    p.process->setSeleval(60);
    p.process->onLeave();
    p.contractor->setSeleval(70);
    p.contractor->onLeave();
    struct Used { qint64 item; const char* qty; };
    for (const Used& u : {Used{50, "2"}, Used{51, "10.5"}}) {
        // lineAdd starts a new line for each chemical; without it the second save could change the
        // first line. Machine and contractor, chosen once above, serve both.
        e->lineAdd(p);
        p.item->setSeleval(u.item);
        e->itemLeft(p);
        num(p.qty, u.qty);
        ASSERT_TRUE(e->lineSave(p)) << u.item;
    }
    // 2 x 110.25 + 10.5 x 7.00 = 294.00 on the screen.
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("294.00"));
    responder.clear();
    ASSERT_TRUE(e->leave());
    // A complete batch leaves without asking or telling anything; the joined texts are printed if
    // something did appear.
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'/'));
    // Both chemicals fall into group 0, so there is one row per marka. 294.00 is split by pieces 3
    // to 1: 220.50 and 73.50. By meters, 300 to 150, it would be 196.00 and 98.00. The two amounts
    // happen to equal those of RED and SALT, but the rows stand for markas, not for chemicals.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', type, id_mgrp, id_mmarka, than, amt) ORDER BY type, id_mmarka) "
                                 "FROM tjboms WHERE uid = %1").arg(uid)),
              QStringLiteral("1|0|10|3.00|220.50,1|0|11|1.00|73.50"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM tjboms WHERE uid = %1").arg(uid)), QStringLiteral("294.00"));
}

TEST_F(JetBatchEntry, MasterCardFillAndExit)
{
    ok("INSERT INTO mjbomh (uid, `date`, edate, id_mprd, id_mmarka, id_mchart, id_mclr, than, ameter, weight, `desc`) VALUES "
       "(50, '20240401', '20240401', 1, 10, 20, 30, 10, 1000, 100, 'STD')");
    ok("INSERT INTO mjboml (uid, type, id_mcprd, qty, rate, ptype) VALUES (50, 1, 50, 2.5, 80, 1), (50, 2, 51, 1, 3, 2)");
    auto e = open();
    header(*e, "B-1");
    // The test never sets the card list: the header's product, marka, chart and colour are enough
    // for the screen to find card 50.
    ASSERT_EQ(lookupId(e->cardList), 50);
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    // Declined, it is offered again at the next recalculation.
    responder.clear();
    // No answer is queued here, and the responder's own answer counts as declining.
    markaLine(*e, 10, "4", "400", "0", "0.10");
    EXPECT_EQ(responder.texts(), QStringList({"Add Colour/Chemicals from Selected Master Card"}));
    responder.clear();
    e->jet.pdate->setValue(QDate(2024, 4, 11));
    responder.push(msg::Answer::Yes);
    markaLine(*e, 11, "2", "300", "0", "0.20");
    EXPECT_EQ(responder.texts(), QStringList({"Add Colour/Chemicals from Selected Master Card",
                                              "Process Completed,Plz Change Process Date,Contractor"}));
    // Both card quantities are scaled by 0.6: 2.5 to 1.5 and 1 to 0.6. The card's rates 80 and 3
    // are not used. RED takes its purchase rate, 1.5 x 110.25 = 165.38 rounded. SALT takes 1 x
    // 1.05 = 1.05 from its POB purchase, where the page's own proposal gave 7.00. The jigger date
    // is empty because only the jet page was given one.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', type, id_mcprd, qty, rate, amt, id_mproc, id_mcont, pdate) ORDER BY euid) "
                                 "FROM tjboml WHERE type IN (1, 2) AND uid = %1").arg(uid)),
              QStringLiteral("1|50|1.500000|110.250|165.38|0|0|20240411,2|51|0.600000|1.050|0.63|0|0|"));
    // No machine or contractor was chosen: none is written, and the boxes stay empty.
    for (auto* p : {&e->jet, &e->jig}) {
        EXPECT_EQ(lookupId(p->process), 0);
        EXPECT_EQ(lookupId(p->contractor), 0);
        EXPECT_EQ(p->process->text1()->text().trimmed(), QString());
    }
    EXPECT_EQ(local::find(e->jet.set)->rowCount(), 1);
    e->pages->setCurrentIndex(1);
    rootShot(e.get(), "jetbatch-jet-1366x768.png");
    e->pages->setCurrentIndex(0);
    rootShot(e.get(), "jetbatch-marka-1366x768.png");
    responder.clear();
    // Another line recalculates the batch, but once the card has been filled in it must not be
    // offered a second time, or its chemicals would be doubled.
    markaLine(*e, 11, "1", "100", "0", "0.20");
    EXPECT_FALSE(responder.sawText(QStringLiteral("Master Card")));

    // Exit with the summary refused: its message, and nothing lost.
    ok("INSERT INTO tjboms (uid, type, amt) VALUES (9999, 1, 5)");
    ok("CREATE TRIGGER tjboms_refuse BEFORE INSERT ON tjboms FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'summary refused'");
    responder.clear();
    // The failed summary is reported but does not hold the screen open: leave still returns true.
    EXPECT_TRUE(e->leave());
    EXPECT_TRUE(responder.sawText(QStringLiteral("summary refused")));
    // Three marka lines and the two filled from the card.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tjboml WHERE uid = %1").arg(uid)), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboms WHERE uid = 9999"), 1);
    // Dropped before the next leave, whose summary has to succeed.
    ok("DROP TRIGGER tjboms_refuse");
    // Exit builds the summary for every group and marka, and hands the batch back.
    handover().uid21 = 0;
    auto again = open(uid);
    EXPECT_TRUE(again->leave());
    EXPECT_EQ(handover().uid21, uid);
    // Two types by two markas. M-B has two marka lines but only one summary row for each type.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', type, id_mmarka) ORDER BY type, id_mmarka) FROM tjboms WHERE uid = %1")
                      .arg(uid)),
              QStringLiteral("1|10,1|11,2|10,2|11"));

    // A batch without marka lines: No writes nothing; Yes deletes it with its despatch.
    auto bare = open();
    header(*bare, "B-2");
    ASSERT_TRUE(bare->cmdsave());
    const qint64 b = bare->invuid();
    // The despatch header points to the batch; its lines carry only the despatch uid 700. The
    // delete must therefore go through tgduh to reach tgdul.
    ok(QStringLiteral("INSERT INTO tgduh (uid, uid_tjbomh) VALUES (700, %1)").arg(b));
    ok("INSERT INTO tgdul (uid) VALUES (700)");
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(bare->leave());
    EXPECT_EQ(responder.texts(), QStringList({"Marka details not feeded, discard batch"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tjbomh WHERE uid = %1").arg(b)), 1);
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(bare->leave());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tjbomh WHERE uid = %1").arg(b)), 0);
    // Neither count can be negative, so a sum of 0 proves that both tables were cleared.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgduh WHERE uid = 700") + count("SELECT COUNT(*) FROM tgdul WHERE uid = 700"), 0);
    EXPECT_EQ(handover().uid21, b);
    // Marka lines without consumption ask the second question; a stored batch needs the right to delete.
    auto cloth = open();
    header(*cloth, "B-3");
    ASSERT_TRUE(cloth->cmdsave());
    const qint64 c3 = cloth->invuid();
    // With a marka line in place the first question no longer applies, and the one about
    // consumption comes instead.
    ok(QStringLiteral("INSERT INTO tjboml (uid, type, id_mmarka, qty, ameter) VALUES (%1, 3, 10, 1, 100)").arg(c3));
    ok("UPDATE udata SET lv = 4 WHERE fcd = 'procbatch'");
    auto stored = open(c3);
    responder.clear();
    responder.push({msg::Answer::Yes, msg::Answer::No});
    // The discard question was answered Yes, and still leave returns false and the batch stays
    // stored.
    EXPECT_FALSE(stored->leave());
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Chemical Consumption details not feeded, discard batch"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tjbomh WHERE uid = %1").arg(c3)), 1);
    // A batch never saved closes on Yes without writing.
    auto fresh = open();
    const int before = count("SELECT COUNT(*) FROM tjbomh");
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(fresh->leave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh"), before);
    // The uid handed over stays negative, as open() set it, so the caller can tell that no batch
    // was made.
    EXPECT_LT(handover().uid21, 0);
}

} // namespace
