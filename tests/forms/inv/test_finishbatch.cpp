// The farmatex and mercerise batch entries on the real server: the header's checks, serial and
// duplicate test, the totals that follow the marka lines, factor and batch weight, the rate
// proposals, line deletes, and Exit with its discard questions, its tally and summary, and a
// failure that loses nothing.
#include "dropdownlst.h"
#include "finishbatch.h"
#include "finishbatchscreens.h"
#include "finishlinescreen.h"
#include "handover.h"
#include "lookups.h"
#include "invblchshowadd.h"
#include "invfershowadd.h"
#include "invfershowadd_prd.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// A picture of the whole display with the screen on it, under ZAV_SCREENSHOT_DIR (nothing in an
// ordinary run): the screenshot script runs these tests on a virtual display with a window manager.
void displayShot(QWidget* w, const char* name)
{
    // Without the variable the function returns before it shows or raises anything, so an ordinary
    // run neither waits nor needs a window manager.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->raise();
    w->activateWindow();
    // Gives the window manager time to map and paint the window. The grab takes the whole primary
    // screen, so it would otherwise catch a half-drawn picture.
    QTest::qWait(800);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
}

// Fixture for the three entry screens and the functions below them. SetUp builds one small set of
// masters, open brings up a screen through the hand-over record, and the helpers fill a header or
// a line the way a user would, calling the leave handlers themselves.
class FinishBatch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Headers, lines, summaries and masters are emptied together, since many checks count
        // whole tables or expect the first serial to be 1.
        for (const char* t : {"tfbomh", "tfboml", "tfboms", "tbbomh", "tbboml", "tbboms", "munit", "mbrnch", "mgrp", "mcprd", "mproc",
                              "mcont", "mmarka", "mprd", "mas", "mfbomh", "mfboml", "toprl", "mbook", "unames", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Dropped here as well as in TearDown. A failed ASSERT leaves a test before its own DROP
        // TRIGGER, and a trigger that survived would refuse the updates of the tests after it.
        for (const char* t : {"tfboml_refuse", "tfbomh_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The second argument of arg is a field width: the result is a comma and the number
        // right-aligned to ten characters, so 5 becomes a comma, nine blanks and 5.
        ctx().debsch = QStringLiteral(",%1").arg(5, 10);
        ctx().crdsch = QStringLiteral(",%1").arg(6, 10);
        const UserSave s = addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        // This row carries the user's right on batches. The discard test deletes it later to see
        // the delete refused.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'procbatch', 1, 0)").arg(sqlq(s.code)));
        ok("INSERT INTO munit (id, name, utype) VALUES (1, 'FARMATEX', 2), (2, 'MERC', 3)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
        ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 98.5, 0.115)");
        // The markas have their own cut and weight, different from the product's 98.5 and 0.115. A
        // stored line therefore shows which master its figures came from: 105.50 and 0.120 can
        // only be those of M-A.
        ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (1, 'M-A', 1, 105.5, 0.12), (2, 'M-B', 1, 100, 0.10)");
        // ASHA TEXTILES is in schedule 5, one of the two set above. BANK is in schedule 9, in
        // neither, so the party lookup must leave it out.
        ok("INSERT INTO mas (id, name, id_msch) VALUES (30, 'ASHA TEXTILES', 5), (31, 'BANK', 9)");
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'AUX')");
        // RED is alone in group 1, while SODA and SALT share group 2. The summary test relies on
        // this split, and the prices are what the screens propose when nothing was bought.
        ok("INSERT INTO mcprd (id, name, ptype, price, id_mgrp) VALUES (1, 'RED', 3, 40, 1), (2, 'SODA', 3, 9, 2), (3, 'SALT', 4, 3, 2)");
        ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (1, 'STENTER', 3, 1), (2, 'MERC 1', 4, 2)");
        ok("INSERT INTO mcont (id, name) VALUES (1, 'RAM')");
        ok("INSERT INTO mbook (id, book) VALUES (1, 'PUR'), (2, 'SLS')");
        clearScreens();
        // makeScreen looks screens up by name, so they have to be registered before open is used.
        // Clearing first gives every test the same registry.
        registerFinishBatchScreens();
    }
    void TearDown() override
    {
        for (const char* t : {"tfboml_refuse", "tfbomh_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        DbTest::TearDown();
    }
    // Opens a screen by its registered name, chosen from the type asked for; a uid of 0 or less
    // means a new batch. The hand-over values are set first because the screen takes its unit,
    // batch and type from there.
    template <typename T>
    std::unique_ptr<T> open(qint64 uid, qint64 unit = 1, int type = 0)
    {
        HandOver& h = handover();
        h.unitcd21 = unit;
        h.uid21 = uid;
        h.addmode21 = uid <= 0;
        h.blchtype21 = type;
        const QString name = std::is_same_v<T, invfershowadd>       ? QStringLiteral("forms\\inv\\cost\\invfershowadd")
                             : std::is_same_v<T, invfershowadd_prd> ? QStringLiteral("forms\\inv\\cost_new\\invfershowadd_prd")
                                                                    : QStringLiteral("forms\\inv\\cost\\invblchshowadd");
        std::unique_ptr<QDialog> d = makeScreen(name);
        auto* s = dynamic_cast<T*>(d.get());
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        // Ownership is let go only after the cast succeeded. On a wrong type the function returns
        // earlier and the dialog is still deleted by its first owner.
        d.release();
        s->show();
        return std::unique_ptr<T>(s);
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        // forEachRow must return more than 0 here, so a failing query shows up as a test failure
        // with the database's message instead of an empty list.
        EXPECT_GT(db()->forEachRow(sql, [&](const RawRow& r) {
            QStringList cols;
            for (unsigned int i = 0; i < r.count; ++i) cols << r.text(i);
            out << cols.join(u'|');
        }), 0) << qPrintable(db()->lastError());
        return out;
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    // A lookup's rows read again, as the screen reads them.
    static void reread(dropdownlst* d)
    {
        d->init();
        if (d->onInitproc) d->onInitproc();
    }
    // Sets the value directly, so no field is left on the way. Tests that depend on a leave
    // handler call it after this.
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(D(v))); }
    static QString val(txt* b, int d = 2) { return numOf(b->value()).toString(d); }
    // A header of POPLIN for ASHA TEXTILES dated 10/04/2024, batch `no`.
    static void fillHeader(FinishBatchEntry& e, const char* no)
    {
        e.dateBox->setValue(QDate(2024, 4, 10));
        e.batchBox->setText(QString::fromLatin1(no));
        e.qualityList->setSeleval(1);
        // Leaving the field is part of choosing a quality, so it is called by hand. The serial and
        // factor are not touched here and keep what the screen proposed.
        e.qualityLeft();
        // The mercerise screen has no party list, so the pointer is null there and the party is
        // skipped.
        if (e.partyList) e.partyList->setSeleval(30);
    }
    static bool addMarka(FinishBatchEntry& e, qint64 marka, const char* than)
    {
        // Starts from an empty line, so a line loaded earlier is not overwritten. The header must
        // have been saved before, since the line is stored under its uid.
        e.newMarkaLine();
        e.markaList->setSeleval(marka);
        num(e.markaThanBox, than);
        return e.saveMarkaLine();
    }
    static bool addUsed(FinishBatchEntry& e, qint64 chem, const char* qty, const char* rate)
    {
        e.newConsumptionLine();
        // Process 2 belongs to unit 2 and process 1 to unit 1. The kind of batch decides which of
        // them the lookup can hold.
        e.processList->setSeleval(e.kind.hasProcessType ? 2 : 1);
        e.contractorList->setSeleval(1);
        e.processDateBox->setValue(QDate(2024, 4, 11));
        e.chemicalList->setSeleval(chem);
        // chemicalLeft proposes a rate, so it has to run before the rate is entered. The other way
        // round the proposal would replace the rate the test asked for.
        e.chemicalLeft();
        num(e.qtyBox, qty);
        num(e.rateBox, rate);
        return e.saveConsumptionLine();
    }
};

TEST(FinishBatchFigures, TotalsFactorAndIssuedTo)
{
    // Cut 105.5 x 10 than and 100 x 5: the per-meter weight is the plain mean of the lines'.
    const FinishTotals t = finishTotals({{2, D("5"), D("500"), D("0.10")}, {1, D("10"), D("1055"), D("0.12")}});
    // 10 and 5 pieces make 15, and 1055 and 500 meters make 1555. The average cut is 1555 / 15 =
    // 103.666, shown as 103.67.
    EXPECT_EQ(t.than.toString(2), QStringLiteral("15.00"));
    EXPECT_EQ(t.meters.toString(3), QStringLiteral("1555.000"));
    EXPECT_EQ(t.acut.toString(2), QStringLiteral("103.67"));
    // (0.12 + 0.10) / 2 = 0.110. A mean weighted by meters would give about 0.114.
    EXPECT_EQ(t.perMeterWeight.toString(3), QStringLiteral("0.110"));
    // The total weight is 1555 x 0.110 = 171.05, worked from the totals. Adding up the lines' own
    // weights, 126.6 and 50, would give 176.6.
    EXPECT_EQ(t.weight.toString(3), QStringLiteral("171.050"));
    // Marka 1 leads in pieces and meters although it is passed second, so the order of the input
    // does not decide the base.
    EXPECT_EQ(t.baseMarka, 1);
    const FinishTotals none = finishTotals({});
    EXPECT_TRUE(none.acut.isZero() && none.weight.isZero() && none.baseMarka == 0);

    EXPECT_EQ(finishBatchWeight(D("10"), D("1.25")).toString(2), QStringLiteral("12.50"));
    // 15.37 / 10 = 1.537, rounded to 1.54. Multiplying back gives 15.40, so a typed weight need
    // not survive the round trip.
    EXPECT_EQ(finishFactorFromWeight(D("15.37"), D("10"))->toString(2), QStringLiteral("1.54"));
    EXPECT_EQ(finishBatchWeight(D("10"), D("1.54")).toString(2), QStringLiteral("15.40"));
    // With a master weight of 0 there is nothing to divide by. The result is empty instead of a
    // factor of 0, so the caller can keep the factor it has.
    EXPECT_FALSE(finishFactorFromWeight(D("15.37"), D("0")).has_value());
    EXPECT_TRUE(finishBatchWeight(D("0"), D("3")).isZero());

    struct Case { int type; bool care; int isuproc; };
    // The care flag changes the result for type 3 alone among these cases: 4 with it, 5 without.
    // Type 5 gives 6 here with the flag set, and the mercerise test below gets 6 without it.
    for (const Case& c : {Case{1, false, 2}, Case{2, false, 3}, Case{3, false, 5}, Case{3, true, 4}, Case{4, false, 5}, Case{5, true, 6}})
        EXPECT_EQ(issuedToProcess(c.type, c.care), c.isuproc) << c.type;
}

TEST_F(FinishBatch, HeaderChecksSerialDuplicateAndTheFirstSave)
{
    // Batch 500 has the highest serial but the lowest uid and the earliest date, so the proposal
    // can only have come from the serial. '012' is there to show that numbers are compared as
    // text, and A'1 to carry a quote through the query.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka, id_mprd, id_mas, bchfactr, redyeing) VALUES "
       "(500, 7, 'F12', '20240405', 1, 1, 1, 1, 30, 1.5, 1), (501, 3, '012', '20240406', 1, 1, 2, 1, 30, 1, 0), "
       "(502, 2, 'A''1', '20240407', 1, 1, 2, 1, 30, 1, 0)");
    auto e = open<invfershowadd>(-99);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Dozuzozoz"));
    EXPECT_EQ(e->bookLabel->text(), QStringLiteral("Dozuzozoz Batch "));
    EXPECT_EQ(e->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_EQ(e->flagBox->focusPolicy(), Qt::ClickFocus);
    // Lines are stored under the header's uid, so their page stays shut until the first save has
    // given the batch one.
    EXPECT_FALSE(e->markaPage->isEnabled());
    // The proposal: the highest serial's batch, its serial plus 1.
    EXPECT_EQ(val(e->serialBox, 0), QStringLiteral("8"));
    EXPECT_EQ(e->batchBox->text(), QStringLiteral("F12"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 4, 5));
    EXPECT_EQ(lookupId(e->partyList), 30);
    // Parties are the accounts of the debtor and creditor schedules only.
    ASSERT_TRUE(local::find(QStringLiteral("batchparty")));
    EXPECT_EQ(local::find(QStringLiteral("batchparty"))->rowCount(), 1);
    EXPECT_TRUE(e->flagBox->isChecked());
    EXPECT_EQ(val(e->factorBox), QStringLiteral("1.50"));
    // The proposed batch has a base marka, but a new batch has no lines yet and so shows none.
    EXPECT_EQ(e->baseLabel->text(), QString());

    // The checks in order, each with the focus back on its field; the quality and party go
    // missing with their masters' rows.
    ok("DELETE FROM mprd");
    ok("DELETE FROM mas");
    reread(e->qualityList);
    reread(e->partyList);
    // All four fields are wrong at once from here on, so the message that appears shows which
    // check runs first.
    num(e->serialBox, "0");
    e->batchBox->setText(QStringLiteral("  "));
    QWidget* focus[] = {e->qualityList, e->partyList, e->serialBox, e->batchBox};
    const char* texts[] = {"Please Select Product/Quality", "Party Name Not Selected", "Serial No. Zero Not Allowed",
                           "Batch No Empty Not Allowed"};
    // Each round expects exactly one message, then puts right the field it named so that the next
    // check can speak. The loop ends with the batch number still empty; the lines after it supply
    // one.
    for (int i = 0; i < 4; ++i) {
        responder.clear();
        EXPECT_FALSE(e->cmdsave());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(texts[i]));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
        // A lookup is made of several widgets and the focus may sit in its inner edit field, so a
        // child of the expected field counts too.
        QWidget* at = e->focusWidget();
        EXPECT_TRUE(at == focus[i] || focus[i]->isAncestorOf(at)) << i;
        if (i == 0) {
            ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 98.5, 0.115)");
            reread(e->qualityList);
            e->qualityList->setSeleval(1);
        }
        if (i == 1) {
            ok("INSERT INTO mas (id, name, id_msch) VALUES (30, 'ASHA TEXTILES', 5), (31, 'BANK', 9)");
            reread(e->partyList);
            e->partyList->setSeleval(30);
        }
        if (i == 2) num(e->serialBox, "99");
    }
    // A taken number, trimmed and case-sensitive: "f12" and "12" are free, " F12 " is not.
    responder.clear();
    e->batchBox->setText(QStringLiteral(" F12 "));
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Duplicate Batch No Not Allowed, Already entered on date 05/04/2024"}));
    responder.clear();
    e->batchBox->setText(QStringLiteral("A'1"));
    // The quote must be escaped in the duplicate test. Unescaped, the query would fail and the
    // date of batch 502 could not be reported.
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Duplicate Batch No Not Allowed, Already entered on date 07/04/2024"}));
    // Refused saves leave the screen in its unsaved state: the uid is still -99 and the hand-over
    // record has not been given a new one.
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 3);
    EXPECT_EQ(handover().uid21, -99);

    responder.clear();
    e->batchBox->setText(QStringLiteral("12"));
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Farmatex Data"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_GT(e->invuid(), 502);
    EXPECT_EQ(handover().uid21, e->invuid());
    EXPECT_TRUE(e->markaPage->isEnabled());
    EXPECT_TRUE(e->usedPage->isEnabled());
    EXPECT_EQ(e->heading->text(), QStringLiteral("ADDITION MODE"));
    // The typed 99 gave way to the last serial plus 1.
    EXPECT_EQ(val(e->serialBox, 0), QStringLiteral("8"));
    // The date, party, re-dyeing flag and factor 1.5 were never typed. They came in with the
    // proposal from batch F12 and are stored with the new header.
    EXPECT_EQ(rows(QStringLiteral("SELECT slno, batch, `date`, id_mprd, id_mas, id_munit, id_mbrnch, redyeing, bchfactr, id_mchart "
                                  "FROM tfbomh WHERE uid = %1").arg(e->invuid())),
              QStringList({"8|12|20240405|1|30|1|1|1|1.500|0"}));
    // A second save updates; the number is no longer tested and the typed serial is stored.
    responder.clear();
    e->batchBox->setText(QStringLiteral("F12"));
    num(e->serialBox, "20");
    // F12 belongs to batch 500, yet this save passes, because the duplicate test is for the first
    // save only.
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT slno, batch FROM tfbomh WHERE uid = %1").arg(e->invuid())), QStringList({"20|F12"}));
}

// The year's first batch of a unit proposes no quality and no party: its save asks for the party
// and writes nothing; an edit of a batch stored without a party shows none.
TEST_F(FinishBatch, TheYearsFirstBatchProposesNoQualityOrParty)
{
    // Takes the common base class, so one body checks both screens. An ASSERT inside returns from
    // the lambda alone, and the test goes on with the next screen.
    const auto firstBatch = [this](FinishBatchEntry* e, const char* name) {
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->qualityList->text1()->text(), QString()) << name;
        EXPECT_EQ(e->partyList->text1()->text(), QString()) << name;
        EXPECT_EQ(lookupId(e->partyList), 0) << name;
        e->dateBox->setValue(QDate(2024, 4, 10));
        e->batchBox->setText(QStringLiteral("1"));
        e->qualityList->setSeleval(1);
        // The trade screen checks the pieces before the party. Without a value here it would stop
        // at the pieces and never reach the message expected below.
        num(e->thanBox, "20");
        responder.clear();
        EXPECT_FALSE(e->cmdsave()) << name;
        EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Party Name Not Selected")}) << name;
        QWidget* at = e->focusWidget();
        EXPECT_TRUE(at == e->partyList || e->partyList->isAncestorOf(at)) << name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 0) << name;
    };
    // The screen is a temporary that lives until the end of the full statement, so the plain
    // pointer stays valid during the call.
    firstBatch(open<invfershowadd>(-99).get(), "farmatex");
    firstBatch(open<invfershowadd_prd>(-99).get(), "trade");

    // The batch has a quality but id_mas 0. The screen must show an empty party for it and not the
    // first one in the list.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka, id_mprd, id_mas) VALUES "
       "(500, 1, 'F1', '20240405', 1, 1, 1, 1, 0)");
    auto e = open<invfershowadd>(500);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->qualityList->text1()->text(), QStringLiteral("POPLIN"));
    EXPECT_EQ(e->partyList->text1()->text(), QString());
    EXPECT_EQ(lookupId(e->partyList), 0);
}

TEST_F(FinishBatch, TotalsFollowTheMarkaLinesAndTheBaseMarka)
{
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "B1");
    ASSERT_TRUE(e->cmdsave());
    responder.clear();
    num(e->markaThanBox, "0");
    EXPECT_FALSE(e->saveMarkaLine());
    EXPECT_EQ(responder.texts(), QStringList({"Than Zero Not Allowed"}));
    ASSERT_TRUE(addMarka(*e, 1, "10"));
    ASSERT_TRUE(addMarka(*e, 2, "5"));
    const QString h = QStringLiteral("SELECT than, acut, ameter, mweight, weight, id_mmarka FROM tfbomh WHERE uid = %1").arg(e->invuid());
    // The header follows its lines without another cmdsave. h holds the query's text, so each
    // later use of it reads the row afresh.
    EXPECT_EQ(rows(h), QStringList({"15.00|103.67|1555.000|0.110|171.050|1"}));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("M-A"));
    EXPECT_EQ(val(e->meterBox, 3), QStringLiteral("1555.000"));
    // Each line works from its own marka: 10 x 105.5 = 1055 meters, and 1055 x 0.12 = 126.6. Party
    // and date were not entered for the lines; they are copied from the header.
    EXPECT_EQ(rows(QStringLiteral("SELECT qty, acut, ameter, mweight, weight, id_mas, `date` FROM tfboml WHERE uid = %1 ORDER BY euid")
                       .arg(e->invuid())),
              QStringList({"10.000|105.50|1055.000|0.120|126.600|30|20240410", "5.000|100.00|500.000|0.100|50.000|30|20240410"}));

    // Deleting the base marka's line: after the question (No as default), the other is the base.
    e->markaGrid->setCurrentRow(0);
    // The delete works on the line that was loaded, not on the grid's current row, so the line has
    // to be chosen first.
    e->markaChosen(0);
    responder.clear();
    e->deleteMarkaLine();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    // No answer was queued, so the question fell back to its default, and the count below shows
    // that both lines are still there.
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1").arg(e->invuid())), 2);
    e->markaChosen(0);
    responder.push(msg::Answer::Yes);
    e->deleteMarkaLine();
    // With M-A gone the figures are those of M-B alone: 5 x 100 = 500 meters at 0.10 is 50. The
    // base marka moves with them.
    EXPECT_EQ(rows(h), QStringList({"5.00|100.00|500.000|0.100|50.000|2"}));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("M-B"));
    // With no line loaded nothing is asked.
    responder.clear();
    e->deleteMarkaLine();
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(FinishBatch, FactorAndBatchWeight)
{
    // The master weight stays as stored.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mprd, id_mas, mqty, bchfactr) VALUES "
       "(600, 1, 'W1', '20240410', 1, 1, 1, 30, 10, 1), (601, 2, 'W2', '20240410', 1, 1, 1, 30, 0, 1)");
    // In tfboml the type tells the rows of a batch apart: 3 is a cloth line, 1 a consumption and 4
    // the tally that Exit builds. These two cloth lines are equal, so the batches differ only in
    // their master weight.
    ok("INSERT INTO tfboml (uid, type, id_mmarka, qty, acut, ameter, mweight, weight) VALUES "
       "(600, 3, 1, 10, 105.5, 1055, 0.12, 126.6), (601, 3, 1, 10, 105.5, 1055, 0.12, 126.6)");
    auto e = open<invfershowadd>(600);
    EXPECT_EQ(e->heading->text(), QStringLiteral("MODIFICATION MODE"));
    EXPECT_EQ(val(e->masterBox), QStringLiteral("10.00"));
    num(e->factorBox, "1.25");
    e->factorLeft();
    EXPECT_EQ(val(e->batchWeightBox), QStringLiteral("12.50"));
    // Leaving the field stores factor and weight at once; cmdsave is not called in this test.
    EXPECT_EQ(rows("SELECT bchfactr, qty FROM tfbomh WHERE uid = 600"), QStringList({"1.250|12.500"}));
    num(e->batchWeightBox, "15.37");
    e->weightLeft();
    // 15.37 / 10 rounds to 1.54, and the weight is then worked again as 10 x 1.54 = 15.40. Field
    // and table thus agree with each other and not with the weight typed.
    EXPECT_EQ(val(e->factorBox), QStringLiteral("1.54"));
    EXPECT_EQ(val(e->batchWeightBox), QStringLiteral("15.40"));
    EXPECT_EQ(rows("SELECT bchfactr, qty FROM tfbomh WHERE uid = 600"), QStringList({"1.540|15.400"}));

    auto z = open<invfershowadd>(601);
    num(z->factorBox, "3");
    z->factorLeft();
    // The master weight is 0, so any factor gives a weight of 0. Typing a weight cannot give a
    // factor either: the 3 stays and the weight goes back to 0.
    EXPECT_EQ(val(z->batchWeightBox), QStringLiteral("0.00"));
    num(z->batchWeightBox, "15.37");
    z->weightLeft();
    EXPECT_EQ(val(z->factorBox), QStringLiteral("3.00"));
    EXPECT_EQ(val(z->batchWeightBox), QStringLiteral("0.00"));
}

TEST_F(FinishBatch, RateProposals)
{
    // The sale in book 2 is newer and dearer than the purchase, but the proposal for chemical 1
    // must come from book 1.
    ok("INSERT INTO toprl (euid, id_mbook, id_mprd, date, price, meter, pcs, adl, priceon) VALUES "
       "(1, 1, 1, '20240405', 100, 50, 4, 250, 'K'), (2, 2, 1, '20240409', 500, 1, 1, 0, 'K'), "
       "(3, 1, 2, '20240405', 10, 50, 4, 2, 'P')");
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "R1");
    ASSERT_TRUE(e->cmdsave());
    e->chemicalList->setSeleval(1);
    e->chemicalLeft();
    // The additions are spread over the quantity: 100 + 250 / 50 = 105. The expected 110.25 is
    // that figure x 1.05, and the price of 500 in the other book plays no part.
    EXPECT_EQ(val(e->rateBox), QStringLiteral("110.25"));
    EXPECT_EQ(e->usedInLabel->text(), procname(3));
    // Priced on pieces: the additions per piece.
    e->chemicalList->setSeleval(2);
    e->chemicalLeft();
    // Here 10 + 2 / 4 = 10.50, and x 1.05 that is 11.025, rounded to 11.03. Spreading over the 50
    // meters would have given 10.54.
    EXPECT_EQ(val(e->rateBox), QStringLiteral("11.03"));
    // Never bought: the master price.
    e->chemicalList->setSeleval(3);
    e->chemicalLeft();
    EXPECT_EQ(val(e->rateBox), QStringLiteral("3.00"));

    // The consumption checks in order (the lookups empty while their masters have no rows).
    ok("DELETE FROM mproc");
    ok("DELETE FROM mcont");
    reread(e->processList);
    reread(e->contractorList);
    e->newConsumptionLine();
    e->processDateBox->setValue(QDate());
    responder.clear();
    // The responder is not cleared between the three refused saves, so their messages gather in
    // one list and the order of the checks can be compared in one go.
    EXPECT_FALSE(e->saveConsumptionLine());
    e->processDateBox->setValue(QDate(2024, 4, 11));
    EXPECT_FALSE(e->saveConsumptionLine());
    // OTHER UNIT has the right type but belongs to unit 2, and MERC 1 differs in both. Either
    // would show up as a second row if the lookup missed one of its conditions.
    ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (1, 'STENTER', 3, 1), (2, 'MERC 1', 4, 2), (3, 'OTHER UNIT', 3, 2)");
    reread(e->processList);
    // Only this unit's farmatex machines are offered.
    ASSERT_TRUE(local::find(QStringLiteral("batchproc")));
    EXPECT_EQ(local::find(QStringLiteral("batchproc"))->rowCount(), 1);
    e->processList->setSeleval(1);
    EXPECT_FALSE(e->saveConsumptionLine());
    ok("INSERT INTO mcont (id, name) VALUES (1, 'RAM')");
    reread(e->contractorList);
    EXPECT_EQ(responder.texts(), QStringList({"Blank date not allowed", "Process/Machine No. Not Selected",
                                              "Contractor Name Is Not Selected"}));
    // The ten pieces are the divisor of the cost per than checked below: 2 x 50 = 100.00, and 100
    // / 10 = 10.00.
    ASSERT_TRUE(addMarka(*e, 1, "10"));
    ASSERT_TRUE(addUsed(*e, 1, "2", "50"));
    EXPECT_EQ(rows(QStringLiteral("SELECT id_mcprd, ptype, qty, rate, amt, id_mproc, id_mcont, pdate, id_mprd, id_munit, id_mas FROM tfboml "
                                  "WHERE uid = %1 AND type = 1").arg(e->invuid())),
              QStringList({"1|3|2.000|50.000|100.00|1|1|20240411|1|1|30"}));
    EXPECT_EQ(e->screenCosts.total->text(), QStringLiteral("100.00"));
    EXPECT_EQ(e->screenCosts.perThan->text(), QStringLiteral("10.00"));
    // A loaded line keeps its rate when the chemical is left.
    e->usedGrid->setCurrentRow(0);
    e->consumptionChosen(0);
    e->chemicalLeft();
    // A new line would get the proposal of 110.25 here. The stored 50 must survive, or merely
    // stepping through a loaded line would change its cost.
    EXPECT_EQ(val(e->rateBox), QStringLiteral("50.00"));

    // Mercerise: the master price, for a loaded line too.
    ok("INSERT INTO tbbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mprd, proctype, isuproc) VALUES "
       "(700, 1, 'M1', '20240410', 2, 1, 1, 1, 2)");
    ok("INSERT INTO tbboml (uid, type, id_mcprd, qty, rate, amt, id_mproc, id_mcont, pdate) VALUES (700, 1, 1, 2, 55, 110, 2, 1, '20240411')");
    auto m = open<invblchshowadd>(700, 2, 1);
    m->consumptionChosen(0);
    EXPECT_EQ(val(m->rateBox), QStringLiteral("55.00"));
    m->chemicalLeft();
    // The opposite of the farmatex rule: the stored 55 is replaced by the master price of 40, and
    // the amount follows as 2 x 40 = 80.00.
    EXPECT_EQ(val(m->rateBox), QStringLiteral("40.00"));
    EXPECT_EQ(m->amountLabel->text(), QStringLiteral("80.00"));
}

TEST_F(FinishBatch, ExitDiscardsABatchWithoutLines)
{
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "X1");
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    // Puts a row in the summary table by hand, so the final check proves that the discard clears
    // this table and not just header and lines.
    ok(QStringLiteral("INSERT INTO tfboms (uid, type, amt) VALUES (%1, 1, 5)").arg(uid));
    responder.clear();
    e->cmdexit();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Marka details not feeded, discard batch"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    // The question was answered with its default No, so the batch is kept and the screen stays
    // open for the missing lines.
    EXPECT_TRUE(e->isVisible());
    ASSERT_TRUE(addMarka(*e, 1, "10"));
    responder.clear();
    e->cmdexit();
    // Now that a cloth line exists, the first question is no longer asked and the second one,
    // about the consumption, takes its place.
    EXPECT_EQ(responder.texts(), QStringList({"Chemical Consumption details not feeded, discard batch"}));
    EXPECT_TRUE(e->isVisible());
    responder.clear();
    responder.push(msg::Answer::Yes);
    // Yes removes the header with all its rows and then closes the screen.
    e->cmdexit();
    EXPECT_FALSE(e->isVisible());
    for (const char* t : {"tfbomh", "tfboml", "tfboms"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(QLatin1String(t)).arg(uid)), 0) << t;
}

TEST_F(FinishBatch, ExitBuildsTallyAndSummaryAndAFailureLosesNothing)
{
    // Recipe of M-A effective from 01/05/2024: RED 2 at 40, SODA 4 at 9; an older one does not count.
    ok("INSERT INTO mfbomh (uid, id_mmarka, date, edate, qty) VALUES (1, 1, '20240401', '20240501', 6), (2, 1, '20240101', '20240301', 1)");
    // SALT stands in the older recipe alone. If that recipe were taken by mistake, SALT would come
    // out matched in the tally below.
    ok("INSERT INTO mfboml (uid, euid, id_mcprd, qty, rate, type) VALUES (1, 1, 1, 2, 40, 1), (1, 2, 2, 4, 9, 1), (2, 3, 3, 1, 1, 1)");
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "T1");
    num(e->factorBox, "1.5");
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    // M-A has more pieces and so is the base marka, whose recipe the tally uses. The order of the
    // steps matters: the header first, then the cloth lines, then the consumption.
    ASSERT_TRUE(addMarka(*e, 1, "10"));
    ASSERT_TRUE(addMarka(*e, 2, "5"));
    ASSERT_TRUE(addUsed(*e, 1, "3.5", "42"));   // RED: 147.00
    ASSERT_TRUE(addUsed(*e, 3, "2", "3"));      // SALT, outside the recipe: 6.00
    // Figures worked by hand: RED 2 x 1.5 = 3.000 at 42 = 126.00 beside 3.50 / 147.00; SODA 6.000 at
    // 9 = 54.00 unmatched; SALT 0 at 3 beside 2.00 / 6.00.
    const QString tally = QStringLiteral("SELECT id_mcprd, qty, rate, amt, aqty, aamount, atype, btype, id_mmarka, id_mas, `date` "
                                         "FROM tfboml WHERE uid = %1 AND type = 4 ORDER BY id_mcprd").arg(uid);
    // qty and amt come from the recipe, aqty and aamount from the consumption. atype is 1 where
    // something was consumed and btype is 1 where the recipe asks for it, so SODA has atype 0 and
    // SALT has btype 0. RED is priced at the 42 actually paid, not the recipe's 40.
    const QStringList expected{"1|3.000|42.000|126.00|3.500|147.00|1|1|1|30|20240410", "2|6.000|9.000|54.00|0.000|0.00|0|1|1|30|20240410",
                               "3|0.000|3.000|0.00|2.000|6.00|1|0|1|30|20240410"};
    const QString sums = QStringLiteral("SELECT type, id_mgrp, id_mmarka, than, amt, bamt FROM tfboms WHERE uid = %1 ORDER BY id_mgrp, id_mmarka").arg(uid);
    // Groups spread over the markas by pieces (10 and 5): DYES 147.00 beside its matched 126.00; AUX 6.00
    // beside 0.00, since SODA's 54.00 matched no consumption (atype 0) and SALT's tally amount is 0.
    const QStringList expectedSums{"1|1|1|10.00|98.00|84.00", "1|1|2|5.00|49.00|42.00", "1|2|1|10.00|4.00|0.00", "1|2|2|5.00|2.00|0.00"};
    responder.clear();
    e->cmdexit();
    // Both kinds of line are present, so Exit asks nothing. A message here would mean that
    // building the tally failed.
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'/'));
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(handover().uid21, uid);
    EXPECT_EQ(rows(tally), expected);
    // M-A carries 10 of the 15 pieces: 147 x 10 / 15 = 98.00 and 126 x 10 / 15 = 84.00, with 49.00
    // and 42.00 left for M-B. The 6.00 of the second group splits into 4.00 and 2.00 in the same
    // way.
    EXPECT_EQ(rows(sums), expectedSums);
    const QStringList builtSums = rows(sums);

    // Again, with the tally insert refused: the message, the screen open, tally and summary kept.
    auto again = open<invfershowadd>(uid);
    // The trigger refuses type 4 alone, so cloth and consumption lines can still be written and
    // the failure strikes inside the rebuilding of the tally.
    ok("CREATE TRIGGER tfboml_refuse BEFORE INSERT ON tfboml FOR EACH ROW "
       "BEGIN IF NEW.type = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tally refused'; END IF; END");
    responder.clear();
    again->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("tally refused"))) << qPrintable(responder.texts().join(u'/'));
    EXPECT_TRUE(again->isVisible());
    // The old rows are all still there, so their removal and the refused insert must stand or fall
    // together.
    EXPECT_EQ(rows(tally), expected);
    EXPECT_EQ(rows(sums), builtSums);
    ok("DROP TRIGGER tfboml_refuse");
    // The same screen finishes once the insert is allowed again; the failed attempt left it
    // usable.
    again->cmdexit();
    EXPECT_FALSE(again->isVisible());

    // Opened and left unchanged, the batch is written again from its stored header: the lines and
    // the tally take the header's date.
    ok(QStringLiteral("UPDATE tfbomh SET `date` = '20240412' WHERE uid = %1").arg(uid));
    auto third = open<invfershowadd>(uid);
    // Checked before Exit: opening the batch has already brought its lines to the header's new
    // date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND `date` <> '20240412'").arg(uid)), 0);
    third->cmdexit();
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type = 4 AND `date` = '20240412'").arg(uid)), 3);
}

TEST_F(FinishBatch, RefusedSavesAndDiscardsLeaveTheDatabaseAsItWas)
{
    // The header's insert goes through; its recalculation is refused: nothing stays.
    ok("CREATE TRIGGER tfbomh_refuse BEFORE UPDATE ON tfbomh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "N1");
    responder.clear();
    EXPECT_FALSE(e->cmdsave());
    EXPECT_TRUE(responder.sawText(QStringLiteral("header refused")));
    EXPECT_FALSE(responder.sawText(QStringLiteral("Header Data Saved")));
    // The trigger fires on updates, so the insert itself went through. An empty table shows that
    // it was undone together with the recalculation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 0);
    EXPECT_TRUE(e->addmode());
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_EQ(handover().uid21, -99);
    EXPECT_FALSE(e->markaPage->isEnabled());
    ok("DROP TRIGGER tfbomh_refuse");
    // The same screen can save once the trigger is gone. It gets serial 1, so the refused attempt
    // used up no number.
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(val(e->serialBox, 0), QStringLiteral("1"));
    // A line whose recalculation is refused is not kept either.
    ok("CREATE TRIGGER tfbomh_refuse BEFORE UPDATE ON tfbomh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
    EXPECT_FALSE(addMarka(*e, 1, "10"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfboml"), 0);
    ok("DROP TRIGGER tfbomh_refuse");
    // Esc does not close the screen.
    QTest::keyClick(e.get(), Qt::Key_Escape);
    // Closing on Esc would go round Exit with its questions and its tally.
    EXPECT_TRUE(e->isVisible());

    // Discarding a batch that was there before the screen opened needs the right to delete.
    auto old = open<invfershowadd>(e->invuid());
    // Both screens now hold the same batch, and the user has lost the right. What differs is who
    // created it: this screen found it stored, the first one added it.
    ok("DELETE FROM udata");
    responder.clear();
    responder.push(msg::Answer::Yes);
    old->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("You are not authorized")));
    // The user's Yes alone is not enough. The refusal leaves the screen open and the batch in
    // place.
    EXPECT_TRUE(old->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfbomh WHERE uid = %1").arg(e->invuid())), 1);
    // A batch of this screen's own needs none.
    responder.clear();
    responder.push(msg::Answer::Yes);
    e->cmdexit();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 0);
}

TEST_F(FinishBatch, MerceriseSerialsPerTypeIssuedToAndSharedNumbers)
{
    struct Case { int type; bool care; int isuproc; };
    // The order matters for the serials at the end: the two batches of type 3 come first and get 1
    // and 2, then types 5 and 1 each start at 1 again.
    for (const Case& c : {Case{3, true, 4}, Case{3, false, 5}, Case{5, false, 6}, Case{1, false, 2}}) {
        auto m = open<invblchshowadd>(-99, 2, c.type);
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Mercerise"));
        EXPECT_FALSE(m->partyList);
        EXPECT_EQ(m->flagBox->text(), QStringLiteral("RE-PROCESS"));
        EXPECT_EQ(m->pages->tabText(1), QStringLiteral("Chemical Consumption"));
        // The issued-to choice is shown for type 3 only. Its first row is the default and the
        // second means care, which turns process 5 into 4.
        EXPECT_EQ(m->issuedList->isVisibleTo(m.get()), c.type == 3);
        EXPECT_EQ(m->issuedList->currentRow(), 0);
        fillHeader(*m, "SAME");
        if (c.care) m->issuedList->setCurrentRow(1);
        responder.clear();
        ASSERT_TRUE(m->cmdsave()) << qPrintable(responder.texts().join(u'/'));
        EXPECT_EQ(responder.texts(), QStringList({"Header Data Saved Enter Farmatex Data"}));
        ASSERT_TRUE(addMarka(*m, 1, "4"));
        ASSERT_TRUE(addUsed(*m, 3, "1", "3"));
        EXPECT_EQ(rows(QStringLiteral("SELECT proctype, isuproc FROM tbbomh WHERE uid = %1").arg(m->invuid())),
                  QStringList({QStringLiteral("%1|%2").arg(c.type).arg(c.isuproc)}));
        // The lines carry the header's type and process as well. Counting those that differ finds
        // a mismatch in any line, of either kind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbboml WHERE uid = %1 AND (proctype <> %2 OR isuproc <> %3)")
                            .arg(m->invuid()).arg(c.type).arg(c.isuproc)),
                  0);
        if (c.type == 1) {
            // The recalculation leaves the mercerise costs as the consumption grid last gave them.
            const QString before = m->screenCosts.perThan->text();
            // One unit of SALT at 3 over 4 pieces is 0.75.
            EXPECT_EQ(before, QStringLiteral("0.75"));
            ASSERT_TRUE(addMarka(*m, 2, "4"));
            EXPECT_EQ(val(m->thanBox), QStringLiteral("8.00"));
            // With 8 pieces the cost would come to 0.375, but the label keeps its 0.75 because
            // saving a cloth line does not work it out again.
            EXPECT_EQ(m->screenCosts.perThan->text(), before);
        }
        if (c.type == 3 && c.care) displayShot(m.get(), "mercerise-type3.png");
        m->cmdexit();
        EXPECT_FALSE(m->isVisible());
        // Exit has built the summary. The screen is closed by now, so the uid is taken from the
        // hand-over record, which still names this batch.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM tbboms WHERE uid = %1").arg(handover().uid21)), 0);
    }
    // Each type counts its own serials; two batches of type 3 share the number "SAME".
    EXPECT_EQ(rows("SELECT proctype, slno, batch FROM tbbomh ORDER BY uid"),
              QStringList({"3|1|SAME", "3|2|SAME", "5|1|SAME", "1|1|SAME"}));
    // An existing type 3 batch shows "Care" unless its issued-to process is 5.
    auto back = open<invblchshowadd>(count("SELECT MIN(uid) FROM tbbomh"), 2, 3);
    // The lowest uid is the first batch of the loop, type 3 saved with care. Its stored process is
    // 4, so the second row must be selected.
    EXPECT_EQ(back->issuedList->currentRow(), 1);
    EXPECT_EQ(back->bookLabel->text(), QStringLiteral("Mercerise Batch List of : Casting Pading"));
}

TEST_F(FinishBatch, PicturesOfBothPages)
{
    // Skipped and not passed in an ordinary run, since the test checks nothing beyond the saves it
    // needs for its pictures.
    if (qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "pictures only";
    auto e = open<invfershowadd>(-99);
    fillHeader(*e, "S1");
    ASSERT_TRUE(e->cmdsave());
    ASSERT_TRUE(addMarka(*e, 1, "10"));
    ASSERT_TRUE(addMarka(*e, 2, "5"));
    ASSERT_TRUE(addUsed(*e, 1, "3.5", "42"));
    e->pages->setCurrentIndex(0);
    displayShot(e.get(), "farmatex-marka.png");
    e->pages->setCurrentIndex(1);
    displayShot(e.get(), "farmatex-consumption.png");
}

} // namespace

// Trade batches (cloth lines by product and party): the first save writes the header and its
// first product line, further lines move the header's than and product with them, a consumption
// line keeps its per-drum weight, the list's delete clears it all, and a refused recalculation
// keeps line and header as they were.
TEST_F(FinishBatch, TradeBatchesByProduct)
{
    const BatchKind& k = batchKind(BatchKindId::TradeFarmatex);
    ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (2, 'SATIN', 100, 0.1)");
    const BatchScope scope{1, 1, 0, ctx().dtbegfyr, ctx().dtendfyr};
    FinishHeader h;
    h.date = QDate(2024, 4, 10);
    h.batch = QStringLiteral("T1");
    h.serial = 9;   // typed; the next free one is stored
    h.quality = 1;
    h.party = 30;
    h.than = D("20");
    h.masterWeight = D("80");
    h.factor = D("1.5");
    h.batchWeight = D("100");   // a plain entry, not derived from the factor
    FinishResult r = saveFinishHeader(db(), k, scope, h);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    const qint64 uid = r.id;
    // The typed 9 was ignored: with no batch in the table yet, the next free serial is 1.
    EXPECT_EQ(r.serial, 1);
    auto row = [&](const QString& sql) { return db()->scalar(sql).toString(); };
    // The marka stays 0, as trade batches go by product. The weight is the 100 that was entered,
    // where 80 x 1.5 would have given 120.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', slno, id_mprd, id_mmarka, than, mqty, bchfactr, qty) FROM tfbomh WHERE uid = %1").arg(uid)),
              QStringLiteral("1|1|0|20.00|80.00|1.500|100.000"));
    // The first line takes its pieces and party from the header and its cut and weight from the
    // product: 20 x 98.5 = 1970 meters.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MAX(id_mprd), MAX(id_mas), MAX(qty), MAX(acut), MAX(ameter), MAX(mweight)) "
                                 "FROM tfboml WHERE uid = %1 AND type = 3").arg(uid)),
              QStringLiteral("1|1|30|20.000|98.50|1970.000|0.115"));
    // The same number again is a second batch: no duplicate test.
    h.than = D("5");
    const FinishResult again = saveFinishHeader(db(), k, scope, h);
    ASSERT_TRUE(again.ok) << qPrintable(again.message);
    EXPECT_EQ(again.serial, 2);
    // Removed again so that the checks below see one batch with its own lines.
    ASSERT_TRUE(deleteFinishBatch(db(), k, again.id).ok);

    // A 30-piece line of another product and party: than 50 and its product on the header.
    h.uid = uid;
    FinishLine satin;
    satin.type = 3;
    satin.product = 2;
    satin.party = 31;
    satin.than = D("30");
    satin.acut = D("100");
    satin.perMeterWeight = D("0.1");
    r = saveFinishLine(db(), k, h, satin, 1);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    const qint64 satinLine = r.id;
    // 20 + 30 = 50 pieces. For a trade batch baseMarka holds a product id: SATIN leads with 30
    // pieces against 20, so the header moves to product 2. The entered weight of 100 is not
    // touched.
    EXPECT_EQ(r.totals.than, D("50"));
    EXPECT_EQ(r.totals.baseMarka, 2);
    EXPECT_EQ(r.batchWeight, D("100"));
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', than, id_mprd, qty) FROM tfbomh WHERE uid = %1").arg(uid)),
              QStringLiteral("50.00|2|100.000"));
    // Each line keeps its party.
    EXPECT_EQ(row(QStringLiteral("SELECT id_mas FROM tfboml WHERE euid = %1").arg(satinLine)), QStringLiteral("31"));

    // A consumption line: per-drum weight 12.5, total 50, rate 40.
    FinishLine chem;
    chem.type = 1;
    chem.chemical = 1;
    chem.ptype = 3;
    chem.pdqty = D("12.5");
    chem.qty = D("50");
    chem.rate = D("40");
    chem.process = 1;
    chem.contractor = 1;
    chem.processDate = QDate(2024, 4, 11);
    r = saveFinishLine(db(), k, h, chem, 1);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // The amount is the total weight by the rate, 50 x 40 = 2000. The per-drum weight is stored
    // beside them and takes no part in it.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', pdqty, qty, amt) FROM tfboml WHERE euid = %1").arg(r.id)),
              QStringLiteral("12.500|50.000|2000.00"));

    // A trigger failing the header's update: the line is not added, the header as before.
    ok("CREATE TRIGGER tfbomh_refuse BEFORE UPDATE ON tfbomh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header is frozen'");
    FinishLine more = satin;
    more.than = D("40");
    r = saveFinishLine(db(), k, h, more, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("header is frozen"))) << qPrintable(r.message);
    // The new line was inserted before the header's update failed. Still finding two lines shows
    // that the insert was undone with it.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type = 3").arg(uid)).toInt(), 2);
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', than, id_mprd) FROM tfbomh WHERE uid = %1").arg(uid)), QStringLiteral("50.00|2"));
    ok("DROP TRIGGER tfbomh_refuse");

    // Deleting the 30-piece line: than 20 and the first product again; no line at all: 0, product kept.
    r = deleteFinishLine(db(), k, uid, satinLine, h.factor, 1);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', than, id_mprd) FROM tfbomh WHERE uid = %1").arg(uid)), QStringLiteral("20.00|1"));
    const qint64 first = db()->scalar(QStringLiteral("SELECT euid FROM tfboml WHERE uid = %1 AND type = 3").arg(uid)).toLongLong();
    r = deleteFinishLine(db(), k, uid, first, h.factor, 1);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // Pieces and weight fall to 0, but the product remains, so the header still says what the
    // batch was for.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT_WS('|', than, weight, id_mprd) FROM tfbomh WHERE uid = %1").arg(uid)),
              QStringLiteral("0.00|0.000|1"));
    // No tally or summary rows ever.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type = 4").arg(uid)).toInt()
                  + db()->scalar("SELECT COUNT(*) FROM tfboms").toInt(),
              0);
    ok(QStringLiteral("INSERT INTO tfboms (uid, type, amt) VALUES (%1, 1, 5)").arg(uid));
    ASSERT_TRUE(deleteFinishBatch(db(), k, uid).ok);
    // Three counts are added up, none of which can be negative, so a sum of 0 means that header,
    // lines and summary are all gone.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tfbomh WHERE uid = %1").arg(uid)).toInt()
                  + db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1").arg(uid)).toInt()
                  + db()->scalar("SELECT COUNT(*) FROM tfboms").toInt(),
              0);
}

TEST_F(FinishBatch, TradeEntryChecksLinesAndExit)
{
    ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (2, 'SATIN', 100, 0.1)");
    // A stored batch with serial 4, so the next free one is 5. It also gives the table a row,
    // which the count after the refused saves must find unchanged.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mprd, id_mas) VALUES (600, 4, 'T0', '20240402', 1, 1, 1, 30)");
    auto e = open<invfershowadd_prd>(-99);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Dozuzozoz"));
    // The pieces are typed here, because the first save turns them into the batch's first cloth
    // line.
    EXPECT_FALSE(e->thanBox->isReadOnly());
    EXPECT_EQ(e->markaDelete->text(), QStringLiteral("Delete Marka"));
    EXPECT_EQ(e->usedDelete->text(), QStringLiteral("Delete Chemical"));
    EXPECT_EQ(e->markaGrid->colsheading, QStringLiteral("Marka,Than,A.Cut,A.Meter,P.M. Weight,Party"));
    EXPECT_EQ(e->usedGrid->colsheading, QStringLiteral("Colour/Chemical,P.Drum Weight,Tot.Weight,Used In,Last Rate,Amount"));

    // The checks in order: than comes right after the product.
    ok("DELETE FROM mprd WHERE id = 1");
    ok("DELETE FROM mprd WHERE id = 2");
    ok("DELETE FROM mas");
    reread(e->qualityList);
    reread(e->partyList);
    e->dateBox->setValue(QDate(2024, 4, 10));
    num(e->thanBox, "0");
    num(e->serialBox, "0");
    e->batchBox->setText(QString());
    QWidget* focus[] = {e->qualityList, e->thanBox, e->partyList, e->serialBox, e->batchBox};
    const char* texts[] = {"Please Select Product/Quality", "Than Zero Not Allowed", "Party Name Not Selected", "Serial No. Zero Not Allowed",
                           "Batch No Empty Not Allowed"};
    // As in the farmatex test, one field is put right per round, so each message proves the place
    // of its check in the order. The pieces are the extra step, between product and party.
    for (int i = 0; i < 5; ++i) {
        responder.clear();
        EXPECT_FALSE(e->cmdsave());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(texts[i]));
        QWidget* at = e->focusWidget();
        EXPECT_TRUE(at == focus[i] || focus[i]->isAncestorOf(at)) << i;
        if (i == 0) {
            ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 98.5, 0.115), (2, 'SATIN', 100, 0.1)");
            reread(e->qualityList);
            e->qualityList->setSeleval(1);
            e->qualityLeft();
        }
        if (i == 1) num(e->thanBox, "20");
        if (i == 2) {
            ok("INSERT INTO mas (id, name, id_msch) VALUES (30, 'ASHA TEXTILES', 5), (31, 'BANK', 9)");
            reread(e->partyList);
            e->partyList->setSeleval(30);
        }
        if (i == 3) num(e->serialBox, "99");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 1);
    e->batchBox->setText(QStringLiteral("T1"));
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    // The typed 99 gave way to the next free serial; the header and its first product line.
    EXPECT_EQ(val(e->serialBox, 0), QStringLiteral("5"));
    EXPECT_EQ(rows(QStringLiteral("SELECT slno, batch, id_mprd, id_mas, than FROM tfbomh WHERE uid = %1").arg(uid)),
              QStringList({"5|T1|1|30|20.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT type, id_mprd, id_mas, qty, acut, mweight FROM tfboml WHERE uid = %1").arg(uid)),
              QStringList({"3|1|30|20.000|98.50|0.115"}));
    EXPECT_TRUE(e->markaPage->isEnabled());
    // The cloth line written by the header's save must show in the grid at once, with its party's
    // name in the last column.
    ASSERT_EQ(e->markaGrid->model()->rowCount(), 1);
    EXPECT_EQ(e->markaGrid->model()->index(0, 5).data().toString().trimmed(), QStringLiteral("ASHA TEXTILES"));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("POPLIN"));

    // A 30-piece line of SATIN: the header follows it; deleting it (Yes to its question) goes back.
    FinishHeader h = *readFinishHeader(db(), e->kind, uid);
    FinishLine satin;
    satin.product = 2;
    satin.party = 31;
    satin.than = D("30");
    // Stored past the screen, which therefore knows nothing of it. rebuildLineGrid and cmdcalc
    // below bring the grid, the pieces and the base product up to date.
    ASSERT_TRUE(saveFinishLine(db(), e->kind, h, satin, 1).ok);
    e->rebuildLineGrid();
    ASSERT_TRUE(e->cmdcalc());
    EXPECT_EQ(val(e->thanBox), QStringLiteral("50.00"));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("SATIN"));
    ASSERT_EQ(e->markaGrid->model()->rowCount(), 2);
    // Row 1 is the SATIN line just added. Choosing it loads it for the delete, and it is chosen
    // again after the question was declined.
    e->markaChosen(1);
    responder.clear();
    e->deleteMarkaLine();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Delete Marka/Quality"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1").arg(uid)), 2);
    e->markaChosen(1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    e->deleteMarkaLine();
    EXPECT_EQ(val(e->thanBox), QStringLiteral("20.00"));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("POPLIN"));
    EXPECT_EQ(rows(QStringLiteral("SELECT than, id_mprd FROM tfbomh WHERE uid = %1").arg(uid)), QStringList({"20.00|1"}));

    // A consumption line shows its per-drum weight; "Delete Chemical" asks its own question.
    FinishLine chem;
    chem.type = 1;
    chem.chemical = 1;
    chem.ptype = 3;
    chem.pdqty = D("12.5");
    chem.qty = D("50");
    chem.rate = D("40");
    chem.process = 1;
    chem.contractor = 1;
    chem.processDate = QDate(2024, 4, 11);
    ASSERT_TRUE(saveFinishLine(db(), e->kind, h, chem, 1).ok);
    e->rebuildLineGrid();
    ASSERT_EQ(e->usedGrid->model()->rowCount(), 1);
    // Read from the grid and not from the table, to show that the second column is really filled
    // from the per-drum weight.
    EXPECT_EQ(numOf(e->usedGrid->model()->index(0, 1).data()).toString(3), QStringLiteral("12.500"));
    e->consumptionChosen(0);
    responder.clear();
    e->deleteConsumptionLine();
    EXPECT_EQ(responder.texts(), QStringList({"Delete Chemical"}));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);

    // Exit of a complete batch closes it and writes no tally or summary rows.
    responder.clear();
    e->cmdexit();
    // The chemical line is still there after the declined delete, so the batch has both kinds of
    // line and Exit has nothing to ask.
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(e->isVisible());
    // Types 1 and 3 are the lines that were entered. Any other type, or a summary row, would be
    // something that Exit had added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type NOT IN (1, 3)").arg(uid))
                  + count("SELECT COUNT(*) FROM tfboms"),
              0);

    // A never-saved batch: Exit asks about its cloth lines and writes nothing on Yes.
    auto n = open<invfershowadd_prd>(-99);
    ASSERT_TRUE(n);
    const int before = count("SELECT COUNT(*) FROM tfbomh") + count("SELECT COUNT(*) FROM tfboml");
    responder.clear();
    responder.push(msg::Answer::Yes);
    n->cmdexit();
    // The screen has no uid to delete by, so Yes may only close it. Comparing the two counts with
    // those taken before shows that no other batch was touched.
    EXPECT_EQ(responder.texts(), QStringList({"Marka details not feeded, discard batch"}));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh") + count("SELECT COUNT(*) FROM tfboml"), before);
}

TEST_F(FinishBatch, TradeLineScreensSaveThroughTheEntry)
{
    ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (2, 'SATIN', 100, 0.1)");
    auto e = open<invfershowadd_prd>(-99);
    ASSERT_TRUE(e);
    // The line panel stays shut before the header's first save.
    e->showLinePanel(false);
    EXPECT_FALSE(e->linePanel->isVisible());
    fillHeader(*e, "T1");
    num(e->thanBox, "20");
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = e->invuid();
    // F2 through the screen's key table.
    e->activateWindow();
    // The key goes to the grid, where the focus would be in use, and the screen has to pick it up
    // from there. The window is activated first so that it receives keys.
    QTest::keyClick(e->markaGrid, Qt::Key_F2);
    EXPECT_TRUE(e->linePanel->isVisible());
    displayShot(e.get(), "trade-entry-linepanel.png");
    EXPECT_EQ(e->panelMarka->text(), QStringLiteral("2 Add Marka"));
    EXPECT_EQ(e->panelChemical->text(), QStringLiteral("3 Add Chemical"));
    // The flag picks between adding and editing, and the same two buttons change their captions
    // with it.
    e->showLinePanel(true);
    EXPECT_EQ(e->panelMarka->text(), QStringLiteral("2 Edit Marka"));
    EXPECT_EQ(e->panelChemical->text(), QStringLiteral("3 Edit Chemical"));
    e->linePanel->hide();

    // Opens a line screen as the entry does. The entry itself goes in as the calling form, so the
    // line screen can bring it up to date after a save; the entry must therefore outlive the line
    // screen.
    auto screen = [&](const char* name, qint64 euid) {
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.addmode21 = euid <= 0;
        h.unitcd21 = 1;
        h.callFromForm1 = e.get();
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost_new\\") + QLatin1String(name));
        EXPECT_TRUE(dynamic_cast<FinishLineScreen*>(d.get()));
        return std::unique_ptr<FinishLineScreen>(dynamic_cast<FinishLineScreen*>(d.release()));
    };

    // A cloth line of 30 pieces: refused at than 0, then the header follows it as the screen closes.
    auto m = screen("invfershow_prd_markaadd", -99);
    ASSERT_TRUE(m);
    m->productList->setSeleval(2);
    m->partyList->setSeleval(30);
    m->productLeft();
    responder.clear();
    // No pieces were entered yet, so this refusal comes from the pieces while product and party
    // are already in place.
    EXPECT_FALSE(m->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Than Zero Not Allowed"}));
    num(m->thanBox, "30");
    // The labels follow as the pieces are set, without leaving the field: SATIN is cut at 100, and
    // 30 x 100 = 3000 meters.
    EXPECT_EQ(m->cutLabel->text(), QStringLiteral("100.000"));
    EXPECT_EQ(m->meterLabel->text(), QStringLiteral("3000.000"));
    // The line screens' pictures without the entry behind them.
    if (!qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) e->hide();
    displayShot(m.get(), "trade-markaadd.png");
    ASSERT_TRUE(m->cmdsave());
    // The test never refreshes the entry here. Its new pieces, base product and second grid row
    // come from the line screen's save alone.
    EXPECT_EQ(val(e->thanBox), QStringLiteral("50.00"));
    EXPECT_EQ(e->baseLabel->text(), QStringLiteral("SATIN"));
    EXPECT_EQ(e->markaGrid->model()->rowCount(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT than, id_mprd FROM tfbomh WHERE uid = %1").arg(uid)), QStringList({"50.00|2"}));

    // A consumption line: without a contractor refused with its text, then 12.5 / 50 / 40.
    ok("DELETE FROM mcont");
    auto c = screen("invfershow_prd_chemadd", -99);
    ASSERT_TRUE(c);
    c->chemicalList->setSeleval(1);
    c->chemicalLeft();
    num(c->pdqtyBox, "12.5");
    num(c->qtyBox, "50");
    num(c->rateBox, "40");
    EXPECT_EQ(c->amountLabel->text(), QStringLiteral("2000.00"));
    displayShot(c.get(), "trade-chemadd.png");
    responder.clear();
    EXPECT_FALSE(c->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Blank date not allowed"}));
    // Date and process are both supplied before the next try, so that the missing contractor is
    // the one check left to fail.
    c->processDateBox->setValue(QDate(2024, 4, 11));
    c->processList->setSeleval(1);
    responder.clear();
    EXPECT_FALSE(c->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList({"Contractor Name Is Not Selected"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type = 1").arg(uid)), 0);
    ok("INSERT INTO mcont (id, name) VALUES (1, 'RAM')");
    // The screen was opened while the contractor table was empty, so its lookup has to be read
    // again before a contractor can be chosen.
    reread(c->contractorList);
    c->contractorList->setSeleval(1);
    ASSERT_TRUE(c->cmdsave());
    EXPECT_EQ(rows(QStringLiteral("SELECT pdqty, qty, amt FROM tfboml WHERE uid = %1 AND type = 1").arg(uid)),
              QStringList({"12.500|50.000|2000.00"}));
    EXPECT_EQ(e->usedGrid->model()->rowCount(), 1);
    const qint64 chemLine = db()->scalar(QStringLiteral("SELECT euid FROM tfboml WHERE uid = %1 AND type = 1").arg(uid)).toLongLong();

    // Edited in its screen: the stored line is updated, not added.
    auto ce = screen("invfershow_prd_chemadd", chemLine);
    ASSERT_TRUE(ce);
    // The stored figures must be loaded before the edit. Just the total weight is changed after
    // this, and rate and per-drum weight are saved again as they were read.
    EXPECT_EQ(val(ce->pdqtyBox, 3), QStringLiteral("12.500"));
    num(ce->qtyBox, "60");
    ASSERT_TRUE(ce->cmdsave());
    // 60 x 40 = 2400. The query is not limited to one euid, so a second line added by mistake
    // would show here as an extra row.
    EXPECT_EQ(rows(QStringLiteral("SELECT qty, amt FROM tfboml WHERE uid = %1 AND type = 1").arg(uid)), QStringList({"60.000|2400.00"}));

    // A trigger failing the header's update after a line add: line and header as before, the message shown.
    ok("CREATE TRIGGER tfbomh_refuse BEFORE UPDATE ON tfbomh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header is frozen'");
    auto m2 = screen("invfershow_prd_markaadd", -99);
    m2->productList->setSeleval(2);
    num(m2->thanBox, "40");
    responder.clear();
    EXPECT_FALSE(m2->cmdsave());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("header is frozen"))) << qPrintable(responder.shown()[0].text);
    // Still the two cloth lines from before: the third was taken back when the header's update was
    // refused.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tfboml WHERE uid = %1 AND type = 3").arg(uid)), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT than, id_mprd FROM tfbomh WHERE uid = %1").arg(uid)), QStringList({"50.00|2"}));
    // The entry was not moved ahead either. It shows the 50 pieces that are stored, not the 90
    // that the refused line would have made.
    EXPECT_EQ(val(e->thanBox), QStringLiteral("50.00"));
}
