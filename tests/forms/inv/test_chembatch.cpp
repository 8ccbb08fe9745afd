// The chemical batch entry and list on the real server: the opening proposal and the serial
// taken at saving, the header checks, the lines with the weight and amount that follow them, the
// tally at Exit against every recipe of the compound, the discard, failures that lose nothing,
// and the list's order, pages, delete and rights.
#include "dates.h"
#include "dropdownlst.h"
#include "finishbatchscreens.h"
#include "handover.h"
#include "invchemshow.h"
#include "invchemshowadd.h"
#include "lookups.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Takes the number as text so that a decimal such as 1.5 reaches a box with its written digits,
// without passing through a double.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// A picture of the whole display under ZAV_SCREENSHOT_DIR (nothing in an ordinary run).
void displayShot(QWidget* w, const char* name)
{
    // The directory comes from the environment. Without it the function returns before the window
    // is shown, so calls to it may stay in a test without slowing it or needing a display.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->raise();
    w->activateWindow();
    // The wait runs the event loop, which the window needs to be laid out and painted; a grab
    // straight after show() could catch an empty or half-drawn window.
    QTest::qWait(800);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
}

// Fixture for the batch entry and its list. Each test starts from emptied batch, recipe and
// product tables, with a fixed date and a new user who holds rights on chembatch. The screens are
// driven through their public boxes and methods, and the outcome is read back from tcbomh
// (headers) and tcboml (lines: type 1 consumption, type 4 tally).
class ChemBatch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tcbomh", "tcboml", "mcprd", "mcbomh", "mcboml", "mbrnch", "unames", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Runs here as well as in TearDown: a trigger is part of the database and outlives the
        // process, so a run cut short could otherwise leave the tables refusing the inserts of the
        // next one.
        dropTriggers();
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // An empty appearance store: no lookup remembers a code.
        keepProgdir = ctx().progdir;
        // The old folder is remembered before the first assertion below. TearDown also runs after
        // a fatal failure in SetUp, so it has to find a valid value to put back.
        ctx().progdir = prog.path();
        // The expected process dates depend on this day: a new batch proposes 15/06/2024 and its
        // lines store 20240615.
        setToday(QDate(2024, 6, 15));
        const UserSave s = addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        openDeleteWindow(3600);
        // The right is bound to the code addUser has just given, so the user must exist first.
        // Tests that need a user without rights simply empty udata.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'chembatch', 1, 0)").arg(sqlq(s.code)));
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'CITY')");
        // BLUE MIX is the compound; by name ACID comes first.
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (1, 'RED', 1, 40), (2, 'SODA', 3, 9), (3, 'SALT', 0, 3), "
           "(4, 'BLUE MIX', 1, 0), (5, 'ACID', 2, 12)");
        // open() and list() get their screens by name from the registry, so it is emptied and
        // filled again before any test body runs.
        clearScreens();
        registerFinishBatchScreens();
    }
    void TearDown() override
    {
        // The fixture's own state is undone before the base class takes its turn. ctx() and the
        // day set by setToday are shared by the whole process and would otherwise carry over into
        // the next test.
        dropTriggers();
        setToday(QDate());
        ctx().progdir = keepProgdir;
        ctx().time2delauth = 0;
        DbTest::TearDown();
    }
    void dropTriggers()
    {
        // Any trigger a test creates must bear one of these two names, or it will survive the
        // test. IF EXISTS makes the call harmless when there is nothing to drop.
        for (const char* t : {"tcboml_refuse", "tcbomh_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
    }
    // Opens the entry the way a caller does: the batch is named in the hand-over record before the
    // screen is made. A uid of 0 or less means a new batch, for which the tests pass -99; a stored
    // uid opens that batch for modification.
    std::unique_ptr<invchemshowadd> open(qint64 uid)
    {
        HandOver& h = handover();
        h.uid21 = uid;
        h.addmode21 = uid <= 0;
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost\\invchemshowadd"));
        auto* s = dynamic_cast<invchemshowadd*>(d.get());
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        // Ownership moves from the QDialog pointer to the one returned. It is released after the
        // cast has succeeded, so on a screen of the wrong type `d` still deletes the dialog.
        d.release();
        s->show();
        return std::unique_ptr<invchemshowadd>(s);
    }
    // Opens the list with the same hand-over of ownership as open(). It sets nothing in the
    // hand-over record, so what an earlier entry left there is still in place.
    std::unique_ptr<invchemshow> list()
    {
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost\\invchemshow"));
        auto* s = dynamic_cast<invchemshow*>(d.get());
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        d.release();
        s->show();
        return std::unique_ptr<invchemshow>(s);
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        // Turns each row into one string with its columns joined by a bar, so a whole result
        // compares with a QStringList. An empty column leaves two bars together, as in 1|B1||4 for
        // a batch without a date. A negative return is a failed query and is reported with the
        // server's error, as an empty list alone could pass for "no rows".
        EXPECT_GE(db()->forEachRow(sql, [&](const RawRow& r) {
            QStringList cols;
            for (unsigned int i = 0; i < r.count; ++i) cols << r.text(i);
            out << cols.join(u'|');
        }), 0) << qPrintable(db()->lastError());
        return out;
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    static void num(txt* b, const char* v) { b->setValue(QVariant::fromValue(D(v))); }
    // Formats with a fixed number of decimals, 2 unless told otherwise, so an expectation must be
    // written with them: 12.00, not 12. Serials are read with 0.
    static QString val(txt* b, int d = 2) { return numOf(b->value()).toString(d); }
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString(); }
    // A BLUE MIX batch dated 10/04/2024, saved.
    static bool newBatch(invchemshowadd& e, const char* no)
    {
        e.dateBox->setValue(QDate(2024, 4, 10));
        e.batchBox->setText(QString::fromLatin1(no));
        e.compoundList->setSeleval(4);
        // The 1 only has to get past the check for a zero serial. The serial stored is worked out
        // at saving: with serials 1 and 3 in the year, a batch saved through here gets 4.
        num(e.serialBox, "1");
        return e.cmdsave();
    }
    // Enters one consumption line as a user would and returns whether it was saved. A header must
    // have been saved first, since the lines are stored under its uid.
    static bool addUsed(invchemshowadd& e, qint64 chem, const char* qty, const char* rate)
    {
        // Clears the editor first, so the save inserts a line; with one still loaded by
        // consumptionChosen it would update that line instead.
        e.newConsumptionLine();
        e.chemicalList->setSeleval(chem);
        // Must come before the rate is typed: leaving the chemical puts the product's price in the
        // rate box (40 for RED) and would overwrite it.
        e.chemicalLeft();
        num(e.qtyBox, qty);
        num(e.rateBox, rate);
        return e.saveConsumptionLine();
    }
    // The tally lines: chemical, qty, rate, amt, aqty, aamount, atype, btype, ptype, pdate, date, compound.
    QStringList tally(qint64 uid)
    {
        // Ordered by euid, so the comparison covers the order in which the tally lines were
        // written as well as their values.
        return rows(QStringLiteral("SELECT id_mcprd, qty, rate, amt, aqty, aamount, atype, btype, ptype, pdate, `date`, id_mprd "
                                   "FROM tcboml WHERE uid = %1 AND type = 4 ORDER BY euid").arg(uid));
    }
    QTemporaryDir prog;
    QString keepProgdir;
};

// Follows the serial through its two stages: a proposal made when the screen opens, and the number
// really stored, which is worked out again at saving.
TEST_F(ChemBatch, NewBatchProposalAndTheSerialTakenAtSaving)
{
    auto e = open(-99);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Chemical Batch Generation"));
    EXPECT_EQ(e->bookLabel->text(), QStringLiteral("Chemical/Colour Batch "));
    EXPECT_EQ(e->heading->text(), QStringLiteral("ADDITION MODE"));
    EXPECT_FALSE(e->usedPage->isEnabled());
    // An empty year: serial 1, no date, no number, the picker's first row by name.
    EXPECT_EQ(val(e->serialBox, 0), QStringLiteral("1"));
    EXPECT_FALSE(e->dateBox->value().toDate().isValid());
    EXPECT_TRUE(e->batchBox->text().isEmpty());
    // 5 is ACID, first by name though last by id, which shows that the picker sorts by name.
    EXPECT_EQ(lookupId(e->compoundList), 5);
    EXPECT_EQ(e->processDateBox->value().toDate(), QDate(2024, 6, 15));
    e->closeEntry();

    // The latest batch in serial order of this branch and year is proposed, its serial plus 1;
    // another branch's and last year's do not count.
    ok("INSERT INTO tcbomh (uid, slno, batch, `date`, id_mcprd, id_mbrnch, qty) VALUES "
       "(500, 7, 'C7', '20240420', 2, 1, 0), (501, 4, 'C4', '20240425', 3, 1, 0), (502, 30, 'BR2', '20240420', 1, 2, 0), "
       "(503, 40, 'OLD', '20240320', 1, 1, 0)");
    auto p = open(-99);
    // Serial 7 is the highest in branch 1 and this year, so 8 is proposed. C4 has a later date but
    // serial 4, so C7 is the batch whose number, date and compound are copied. BR2 (30) belongs to
    // branch 2 and OLD (40) is dated before 01/04/2024.
    EXPECT_EQ(val(p->serialBox, 0), QStringLiteral("8"));
    EXPECT_EQ(p->batchBox->text(), QStringLiteral("C7"));
    EXPECT_EQ(p->dateBox->value().toDate(), QDate(2024, 4, 20));
    EXPECT_EQ(lookupId(p->compoundList), 2);
    // Another desktop saves serial 8 meanwhile: this one stores 9 and the box keeps its 8.
    ok("INSERT INTO tcbomh (uid, slno, batch, `date`, id_mcprd, id_mbrnch) VALUES (504, 8, 'OTHER', '20240421', 2, 1)");
    responder.clear();
    ASSERT_TRUE(p->cmdsave());
    // The stored serial is 9 because 8 was taken after the proposal. The weight is 0.00, as no
    // line exists yet.
    EXPECT_EQ(rows(QStringLiteral("SELECT slno, batch, `date`, id_mcprd, id_mbrnch, qty FROM tcbomh WHERE uid = %1").arg(p->invuid())),
              QStringList({"9|C7|20240420|2|1|0.00"}));
    EXPECT_EQ(val(p->serialBox, 0), QStringLiteral("8"));
    EXPECT_EQ(handover().uid21, p->invuid());
}

// Breaks all three header rules at once and then mends them one by one, so each refusal shows
// which check comes next.
TEST_F(ChemBatch, HeaderChecksInOrderThenTheSave)
{
    auto e = open(-99);
    ok("DELETE FROM mcprd");
    // The picker still holds the products read at opening. It is filled again after the table is
    // emptied, so that it has no compound to offer and the first check fails.
    e->compoundList->init();
    if (e->compoundList->onInitproc) e->compoundList->onInitproc();
    num(e->serialBox, "0");
    e->batchBox->setText(QStringLiteral("  "));
    // Runs parallel to `texts`: entry i is the control that must get the focus along with message
    // i.
    QWidget* focus[] = {e->compoundList, e->serialBox, e->batchBox};
    const char* texts[] = {"Please Select Product/Quality", "Serial No. Zero Not Allowed", "Batch No Empty Not Allowed"};
    for (int i = 0; i < 3; ++i) {
        responder.clear();
        EXPECT_FALSE(e->cmdsave());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(texts[i]));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
        QWidget* at = e->focusWidget();
        // A compound control may pass the focus to an editor inside it, so a child with the focus
        // counts too.
        EXPECT_TRUE(at == focus[i] || focus[i]->isAncestorOf(at)) << i;
        // Mends only the fault just reported. The batch number stays at two blanks until after the
        // loop, which shows that blanks count as empty.
        if (i == 0) {
            ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (4, 'BLUE MIX', 1, 0)");
            e->compoundList->init();
            if (e->compoundList->onInitproc) e->compoundList->onInitproc();
            e->compoundList->setSeleval(4);
        }
        if (i == 1) num(e->serialBox, "3");
    }
    // None of the three refusals may have written a header.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcbomh"), 0);
    e->batchBox->setText(QStringLiteral(" B1 "));
    responder.clear();
    ASSERT_TRUE(e->cmdsave());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Header Data Saved Enter Chemical Data"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
    EXPECT_TRUE(e->usedPage->isEnabled());
    // The typed serial was 3, but the table was empty, so 1 is stored. The blanks around B1 are
    // gone, and the missing date is accepted and stored empty.
    EXPECT_EQ(rows("SELECT slno, batch, `date`, id_mcprd FROM tcbomh"), QStringList({"1|B1||4"}));
}

// Follows the stored header weight through insert, update, header save, reopening and delete;
// after each step it must equal the sum of the consumption lines.
TEST_F(ChemBatch, LinesWeightAmountAndAnEditModeSave)
{
    auto e = open(-99);
    ASSERT_TRUE(newBatch(*e, "L1"));
    const qint64 uid = e->invuid();
    // The amount follows the rate and the weight.
    e->chemicalList->setSeleval(1);
    e->chemicalLeft();
    EXPECT_EQ(val(e->rateBox), QStringLiteral("40.00"));
    EXPECT_EQ(e->usedInLabel->text(), procname(1));
    // The weight is 2.5 at the proposed rate of 40, so 100.00; the rate of 2 typed next makes it
    // 5.00. This line is not saved: addUsed clears the editor before it enters its own.
    num(e->qtyBox, "2.5");
    EXPECT_EQ(e->amountLabel->text(), QStringLiteral("100.00"));
    num(e->rateBox, "2");
    EXPECT_EQ(e->amountLabel->text(), QStringLiteral("5.00"));
    ASSERT_TRUE(addUsed(*e, 1, "7", "2"));
    ASSERT_TRUE(addUsed(*e, 2, "5", "3"));
    // The amounts are 7 x 2 = 14 and 5 x 3 = 15. ptype comes from the product (1 for RED, 3 for
    // SODA), pdate from the process date box, and date and id_mprd from the header.
    EXPECT_EQ(rows(QStringLiteral("SELECT type, id_mcprd, ptype, qty, rate, amt, aqty, aamount, atype, btype, pdate, `date`, id_mprd, id_mbrnch "
                                  "FROM tcboml WHERE uid = %1 ORDER BY euid").arg(uid)),
              QStringList({"1|1|1|7.000|2.00|14.00|0.00|0.00|0|0|20240615|20240410|4|1",
                           "1|2|3|5.000|3.00|15.00|0.00|0.00|0|0|20240615|20240410|4|1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT qty FROM tcbomh WHERE uid = %1").arg(uid)), QStringList({"12.00"}));
    EXPECT_EQ(val(e->weightBox), QStringLiteral("12.00"));
    EXPECT_EQ(e->totalAmount->text(), QStringLiteral("29.00"));
    EXPECT_EQ(cell(e->usedGrid, 1, 2), procname(3));
    // The editor is cleared after a save.
    EXPECT_EQ(e->usedEuid, -99);
    EXPECT_EQ(val(e->qtyBox), QStringLiteral("0.00"));

    // A line loaded, its weight changed: updated, amount recomputed.
    e->consumptionChosen(1);
    num(e->qtyBox, "6");
    ASSERT_TRUE(e->saveConsumptionLine());
    EXPECT_EQ(rows(QStringLiteral("SELECT qty, amt FROM tcboml WHERE uid = %1 AND id_mcprd = 2").arg(uid)), QStringList({"6.000|18.00"}));
    // Still two lines, so the change went into the loaded line. Its new amount is 6 x 3 = 18, and
    // the batch now weighs 7 + 6 = 13.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1").arg(uid)), 2);

    // An edit-mode header save keeps the stored weight equal to the lines'.
    e->batchBox->setText(QStringLiteral("L1B"));
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(rows(QStringLiteral("SELECT batch, qty FROM tcbomh WHERE uid = %1").arg(uid)), QStringList({"L1B|13.00"}));
    e->cmdexit();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT qty FROM tcbomh WHERE uid = %1").arg(uid)), QStringList({"13.00"}));

    // Opened again: the process date is the stored one, "Total wght" and "Cost" from the opening.
    setToday(QDate(2024, 7, 1));
    auto again = open(uid);
    EXPECT_EQ(again->heading->text(), QStringLiteral("MODIFICATION MODE"));
    EXPECT_EQ(again->processDateBox->value().toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(again->totalWeight->text(), QStringLiteral("13.00"));
    // The cost per unit of weight: (14 + 18) / 13 = 2.4615, shown as 2.46.
    EXPECT_EQ(again->costLabel->text(), QStringLiteral("2.46"));
    again->processDateBox->setValue(QDate(2024, 6, 20));
    ASSERT_TRUE(addUsed(*again, 3, "1", "3"));
    // Only the SALT line was saved after the process date changed, yet a single date comes back:
    // the save carries the new date to all consumption lines of the batch.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT pdate FROM tcboml WHERE uid = %1 AND type = 1").arg(uid)), QStringList({"20240620"}));
    // These two differ on purpose: the total keeps the 13.00 of the opening, while the weight box
    // follows the new line to 14.00.
    EXPECT_EQ(again->totalWeight->text(), QStringLiteral("13.00"));
    EXPECT_EQ(val(again->weightBox), QStringLiteral("14.00"));

    // Delete: asked, No by default; Yes deletes and the weight follows.
    again->consumptionChosen(0);
    responder.clear();
    // No answer has been pushed, so the responder gives the question's default. Three lines remain
    // afterwards.
    again->deleteConsumptionLine();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1 AND type = 1").arg(uid)), 3);
    again->consumptionChosen(0);
    responder.push(msg::Answer::Yes);
    again->deleteConsumptionLine();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1 AND type = 1 AND id_mcprd = 1").arg(uid)), 0);
    // With RED's 7 gone, SODA's 6 and SALT's 1 are left, so 7.00.
    EXPECT_EQ(rows(QStringLiteral("SELECT qty FROM tcbomh WHERE uid = %1").arg(uid)), QStringList({"7.00"}));
    EXPECT_EQ(val(again->weightBox), QStringLiteral("7.00"));
    // Nothing in the editor: nothing asked.
    responder.clear();
    again->deleteConsumptionLine();
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The tally scales the recipes to the weight consumed: F is the consumption divided by the sum of
// the qualifying recipe lines, and each of those lines is multiplied by F. A recipe qualifies when
// it belongs to the compound and its edate is not before the batch date, here 10/04/2024.
TEST_F(ChemBatch, ExitTalliesAgainstEveryQualifyingRecipe)
{
    // The recipe's uid, its edate and its lines as chemical, quantity and rate. The numbers are
    // text because they go straight into the SQL.
    struct Recipe { qint64 uid; const char* edate; QVector<std::tuple<qint64, const char*, const char*>> lines; };
    struct Used { qint64 chem; const char* qty; const char* rate; };
    // One row of the table: the recipes in force, the consumption entered, and the tally lines
    // expected in the order of tally().
    struct Case {
        const char* what;
        QVector<Recipe> recipes;
        QVector<Used> used;
        QStringList tally;
    };
    // The last four columns are alike in all cases: ptype 1, an empty pdate, the batch date and
    // the compound. ptype is 1 for SODA too, whose consumption line carries 3.
    const QString tail = QStringLiteral("|1||20240410|4");
    auto t = [&](const char* s) { return QLatin1String(s) + tail; };
    // In the second case the recipe ended before the batch date, so F is 0 and the quantities are
    // 0 beside what was used. In the third, an edate equal to the batch date still qualifies: 8
    // used against 3 + 1 gives F 2. In the fourth, 4 used against 4 + 2 + 2 gives F 0.5; the
    // consumption of RED lands on the line of 1, at its own rate 10, and unmatched lines keep the
    // recipe's rate and atype 0.
    const QVector<Case> cases = {
        {"T 12 against 6 and 2: F 1.5, quantities 9 and 3",
         {{1, "20240501", {{1, "6", "4"}, {2, "2", "5"}}}}, {{1, "7", "2"}, {2, "5", "3"}},
         {t("1|9.000|2.00|18.00|7.00|14.00|1|0"), t("2|3.000|3.00|9.00|5.00|15.00|1|0")}},
        {"no recipe: F 0, a line per consumption line", {{1, "20240301", {{1, "6", "4"}}}}, {{1, "2", "10"}, {3, "1", "4"}},
         {t("3|0.000|4.00|0.00|1.00|4.00|1|0"), t("1|0.000|10.00|0.00|2.00|20.00|1|0")}},
        {"two qualifying recipes scaled together, an older one left out",
         {{1, "20240410", {{1, "3", "4"}}}, {2, "20240601", {{2, "1", "5"}}}, {3, "20240409", {{3, "50", "1"}}}},
         {{1, "6", "4"}, {2, "2", "5"}},
         {t("1|6.000|4.00|24.00|6.00|24.00|1|0"), t("2|2.000|5.00|10.00|2.00|10.00|1|0")}},
        {"a chemical twice in the recipe meets its smaller line; one not consumed stays negative",
         {{1, "20240501", {{1, "4", "8"}, {1, "2", "8"}, {2, "2", "5"}}}}, {{1, "4", "10"}},
         {t("1|2.000|8.00|16.00|0.00|0.00|0|0"), t("1|1.000|10.00|10.00|4.00|40.00|1|0"), t("2|1.000|5.00|5.00|0.00|0.00|0|0")}},
    };
    for (const Case& c : cases) {
        // Only the recipes are cleared between cases. The batches stay, each under its own uid,
        // and the number T1 is accepted again every time.
        ok("DELETE FROM mcbomh");
        ok("DELETE FROM mcboml");
        for (const Recipe& r : c.recipes) {
            ok(QStringLiteral("INSERT INTO mcbomh (uid, id_mcprd, `date`, edate) VALUES (%1, 4, '20240101', '%2')")
                   .arg(QString::number(r.uid), QLatin1String(r.edate)));
            for (const auto& [chem, qty, rate] : r.lines)
                ok(QStringLiteral("INSERT INTO mcboml (uid, id_mcprd, qty, rate, type) VALUES (%1, %2, %3, %4, 1)")
                       .arg(QString::number(r.uid), QString::number(chem), QLatin1String(qty), QLatin1String(rate)));
        }
        // A recipe of another compound never counts.
        ok("INSERT INTO mcbomh (uid, id_mcprd, `date`, edate) VALUES (99, 2, '20240101', '20991231')");
        // The 100 is large enough to show: counted in the first case, it would bring F from 12 / 8
        // = 1.5 down to 12 / 108.
        ok("INSERT INTO mcboml (uid, id_mcprd, qty, rate, type) VALUES (99, 1, 100, 1, 1)");
        auto e = open(-99);
        ASSERT_TRUE(newBatch(*e, "T1")) << c.what;
        for (const Used& u : c.used) ASSERT_TRUE(addUsed(*e, u.chem, u.qty, u.rate)) << c.what;
        const qint64 uid = e->invuid();
        responder.clear();
        e->cmdexit();
        // With consumption present, Exit has nothing to ask, recipe or no recipe.
        EXPECT_TRUE(responder.shown().isEmpty()) << c.what << qPrintable(responder.texts().join(u'/'));
        EXPECT_FALSE(e->isVisible()) << c.what;
        EXPECT_EQ(handover().uid21, uid) << c.what;
        EXPECT_EQ(tally(uid), c.tally) << c.what;
        // Left again, the tally is rebuilt, not added to.
        auto again = open(uid);
        again->cmdexit();
        EXPECT_EQ(tally(uid), c.tally) << c.what;
    }
}

// Covers the three states in which Exit finds no consumption: a batch not saved, one saved by this
// screen, and one stored earlier.
TEST_F(ChemBatch, ExitDiscardsABatchWithoutConsumption)
{
    // Never saved: asked, No stays; Yes closes with nothing written.
    auto e = open(-99);
    responder.clear();
    e->cmdexit();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Chemical Consumption details not feeded, discard batch"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_TRUE(e->isVisible());
    responder.push(msg::Answer::Yes);
    e->cmdexit();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcbomh"), 0);

    // Saved, with an old tally line but no consumption: Yes deletes header and lines.
    auto s = open(-99);
    ASSERT_TRUE(newBatch(*s, "D1"));
    const qint64 uid = s->invuid();
    // A type 4 line does not count as consumption, so the question must still come, and Yes must
    // remove this line along with the header.
    ok(QStringLiteral("INSERT INTO tcboml (uid, type, id_mcprd, qty) VALUES (%1, 4, 1, 2)").arg(uid));
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->cmdexit();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcbomh WHERE uid = %1").arg(uid)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1").arg(uid)), 0);

    // A batch that was there before the screen opened needs the right to delete batches.
    ok("INSERT INTO tcbomh (uid, slno, batch, `date`, id_mcprd, id_mbrnch) VALUES (700, 1, 'OLD', '20240410', 4, 1)");
    // Takes away the right that SetUp gave. The Yes pushed below answers the discard question, and
    // the refusal comes after it.
    ok("DELETE FROM udata");
    auto old = open(700);
    responder.clear();
    responder.push(msg::Answer::Yes);
    old->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("You are not authorized"))) << qPrintable(responder.texts().join(u'/'));
    EXPECT_TRUE(old->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcbomh WHERE uid = 700"), 1);
}

// Makes the server refuse one write at a time through triggers and checks that the screen shows
// the server's message, stays usable and leaves the stored batch as it was.
TEST_F(ChemBatch, FailuresLoseNothing)
{
    // A refused header insert: its message, still a new batch.
    ok("CREATE TRIGGER tcbomh_refuse BEFORE INSERT ON tcbomh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
    auto e = open(-99);
    responder.clear();
    EXPECT_FALSE(newBatch(*e, "F1"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("header refused")));
    EXPECT_FALSE(responder.sawText(QStringLiteral("Header Data Saved")));
    // The screen must still take itself for a new batch after the refusal; otherwise the second
    // newBatch below would try to update a header that does not exist.
    EXPECT_TRUE(e->addmode());
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_FALSE(e->usedPage->isEnabled());
    ok("DROP TRIGGER tcbomh_refuse");
    // Esc does not close the screen.
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    ASSERT_TRUE(newBatch(*e, "F1"));
    const qint64 uid = e->invuid();
    ok("INSERT INTO mcbomh (uid, id_mcprd, `date`, edate) VALUES (1, 4, '20240101', '20240501')");
    ok("INSERT INTO mcboml (uid, id_mcprd, qty, rate, type) VALUES (1, 1, 6, 4, 1), (1, 2, 2, 5, 1)");
    ASSERT_TRUE(addUsed(*e, 1, "7", "2"));
    ASSERT_TRUE(addUsed(*e, 2, "5", "3"));
    e->cmdexit();
    ASSERT_FALSE(e->isVisible());
    // The tally as first written, kept to compare with after the failed rebuild.
    const QStringList built = tally(uid);
    ASSERT_EQ(built.size(), 2);

    // A line whose header update is refused is not kept.
    auto again = open(uid);
    // Adding a line also updates the header's weight. Refusing that update shows that both belong
    // to one transaction: the line already inserted must go as well, leaving two.
    ok("CREATE TRIGGER tcbomh_refuse BEFORE UPDATE ON tcbomh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'weight refused'");
    responder.clear();
    EXPECT_FALSE(addUsed(*again, 3, "1", "1"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("weight refused")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1 AND type = 1").arg(uid)), 2);
    ok("DROP TRIGGER tcbomh_refuse");
    ASSERT_TRUE(addUsed(*again, 3, "1", "1"));

    // The tally insert refused at Exit: its message, the screen open, batch and tally intact.
    ok("CREATE TRIGGER tcboml_refuse BEFORE INSERT ON tcboml FOR EACH ROW "
       "BEGIN IF NEW.type = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tally refused'; END IF; END");
    responder.clear();
    again->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("tally refused"))) << qPrintable(responder.texts().join(u'/'));
    EXPECT_TRUE(again->isVisible());
    // Exit replaces the old tally, so when the new one is refused the old lines must still be
    // there, unchanged. The trigger looks at the type and lets consumption lines through.
    EXPECT_EQ(tally(uid), built);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcboml WHERE uid = %1 AND type = 1").arg(uid)), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tcbomh WHERE uid = %1").arg(uid)), 1);
    ok("DROP TRIGGER tcboml_refuse");
    again->cmdexit();
    EXPECT_FALSE(again->isVisible());
    // Three lines now: the recipe's RED and SODA, and SALT, which was consumed without being in
    // the recipe.
    EXPECT_EQ(tally(uid).size(), 3);
}

// Checks the list on rows inserted directly, so that the order, the filters and the sums can be
// told apart from anything the entry does.
TEST_F(ChemBatch, ListOrderPagesAndPerKgCost)
{
    ok("INSERT INTO tcbomh (uid, slno, batch, `date`, id_mcprd, id_mbrnch, qty) VALUES "
       "(10, 2, 'late', '20240420', 4, 1, 12), (11, 5, 'early', '20240405', 4, 1, 0), (12, 1, 'same day', '20240420', 4, 1, 0), "
       "(13, 3, 'NODATE', '', 4, 1, 0), (14, 4, 'LASTYEAR', '20240331', 4, 1, 0), (15, 6, 'OTHERBR', '20240410', 4, 2, 0), "
       "(16, 7, 'NOCOMP', '20240410', 99, 1, 0), (17, 8, 'ALONGBATCHNO', '20240430', 4, 1, 3)");
    // Chemical 99 has no product. Its line must stay out of the grid and the total, which is 14 +
    // 15 = 29 and not 30.
    ok("INSERT INTO tcboml (uid, type, id_mcprd, qty, rate, amt, aqty, aamount, atype, btype) VALUES "
       "(10, 1, 1, 7, 2, 14, 0, 0, 0, 0), (10, 1, 2, 5, 3, 15, 0, 0, 0, 0), (10, 1, 99, 1, 1, 1, 0, 0, 0, 0), "
       "(10, 4, 1, 9, 2, 18, 7, 14, 1, 0), (10, 4, 3, 2, 5, 10, 0, 0, 0, 0), (10, 4, 2, 0, 3, 0, 5, 15, 1, 0)");
    auto l = list();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Chemical Manufactured in Factory"));
    EXPECT_EQ(l->title->text(), QStringLiteral("Chemical Batch List"));
    EXPECT_FALSE(l->btnPrint->isVisibleTo(l.get()));
    // Date, then serial; an empty date, another year or branch and a missing compound left out.
    EXPECT_EQ(l->batches(), (QVector<qint64>{11, 12, 10, 17}));
    EXPECT_EQ(l->invuid(), 17);
    // Shown in capitals and cut to 10 characters; the stored number has 12.
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("ALONGBATCH"));
    // This batch weighs 3 but has no lines, so its cost is 0.00.
    EXPECT_EQ(l->perKgCost->text(), QStringLiteral("0.00"));
    l->btnPrev->click();
    EXPECT_EQ(l->invuid(), 10);
    EXPECT_EQ(l->text(QStringLiteral("date")), QStringLiteral("20/04/2024"));
    EXPECT_EQ(l->text(QStringLiteral("slno")), QStringLiteral("2"));
    EXPECT_EQ(l->text(QStringLiteral("prdname")), QStringLiteral("BLUE MIX"));
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("LATE"));
    EXPECT_EQ(l->text(QStringLiteral("qty")), QStringLiteral("12.00"));
    // A line whose chemical is missing is not shown.
    ASSERT_EQ(l->usedGrid->model()->rowCount(), 2);
    EXPECT_EQ(cell(l->usedGrid, 1, 0), QStringLiteral("SODA"));
    EXPECT_EQ(cell(l->usedGrid, 1, 2), procname(3));
    EXPECT_EQ(l->totalAmount->text(), QStringLiteral("29.00"));
    // 29 / 12 = 2.4167, shown as 2.42.
    EXPECT_EQ(l->perKgCost->text(), QStringLiteral("2.42"));
    ASSERT_EQ(l->tallyGrid->model()->rowCount(), 3);
    // "BOM Type" empty, "Batch Type" Jet where consumption was matched; the unconsumed SALT negative.
    EXPECT_EQ(cell(l->tallyGrid, 0, 2), QString());
    EXPECT_EQ(cell(l->tallyGrid, 0, 6), QStringLiteral("Jet"));
    EXPECT_EQ(cell(l->tallyGrid, 1, 0), QStringLiteral("SALT"));
    EXPECT_EQ(cell(l->tallyGrid, 1, 6), QString());
    // Column 8 is the consumed amount less the recipe's, 0 - 10, and column 9 the same for the
    // quantity, 0 - 2.
    EXPECT_EQ(numOf(l->tallyGrid->model()->index(1, 8).data()).toString(2), QStringLiteral("-10.00"));
    EXPECT_EQ(numOf(l->tallyGrid->model()->index(1, 9).data()).toString(2), QStringLiteral("-2.00"));
    // Recipe quantity 9 + 2 + 0 and amount 18 + 10 + 0, consumed quantity 7 + 0 + 5 and amount 14
    // + 0 + 15, then the two differences, 12 - 11 and 29 - 28. The number of decimals differs from
    // box to box.
    const char* totals[] = {"11.000", "28.00", "12.00", "29.000", "1.00", "1.00"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l->tallyTotals[i]->text(), QLatin1String(totals[i])) << i;
}

// Works the list's buttons, with the entry opened from the list as a modal screen.
TEST_F(ChemBatch, ListDeleteRightsAndAddThroughTheEntry)
{
    ok("INSERT INTO tcbomh (uid, slno, batch, `date`, id_mcprd, id_mbrnch, qty) VALUES "
       "(20, 1, 'A', '20240405', 4, 1, 0), (21, 2, 'B', '20240406', 4, 1, 0), (22, 3, 'C', '20240407', 4, 1, 0)");
    ok("INSERT INTO tcboml (uid, type, id_mcprd, qty) VALUES (21, 1, 1, 2), (21, 4, 1, 2), (22, 1, 1, 1)");
    auto l = list();
    // The list opens on 22, so one step back reaches 21, a batch with neighbours on both sides and
    // lines of both types.
    l->btnPrev->click();
    ASSERT_EQ(l->invuid(), 21);
    responder.clear();
    l->btnDelete->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_EQ(l->invuid(), 21);
    responder.push(msg::Answer::Yes);
    l->btnDelete->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcbomh WHERE uid = 21"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcboml WHERE uid = 21"), 0);
    // The neighbour's line is still there, so the delete went by uid.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcboml WHERE uid = 22"), 1);
    // No batch is current: Next does nothing, Prev brings the last back.
    EXPECT_FALSE(l->current());
    EXPECT_TRUE(l->text(QStringLiteral("batch")).isEmpty());
    EXPECT_EQ(l->usedGrid->model()->rowCount(), 0);
    l->btnNext->click();
    EXPECT_FALSE(l->current());
    l->btnPrev->click();
    EXPECT_EQ(l->invuid(), 22);

    // Edit: an edit-mode header save, then Exit; the list shows the lines' weight and its cost.
    bool drove = false;
    // click() does not return until the modal entry closes, so the work on it is queued beforehand
    // and runs in the entry's own event loop. If no entry comes up, `drove` stays false and the
    // assertion after the click reports it.
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<invchemshowadd*>(QApplication::activeModalWidget());
        if (!e) return;
        e->batchBox->setText(QStringLiteral("C2"));
        drove = e->cmdsave() && addUsed(*e, 2, "3", "5");
        // Runs even when a step above has failed, because the click is waiting for the entry to
        // close.
        e->cmdexit();
    });
    l->btnEdit->click();
    ASSERT_TRUE(drove) << qPrintable(responder.texts().join(u'/'));
    EXPECT_EQ(l->invuid(), 22);
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("C2"));
    // The stored line of 1 plus the new 3 make 4.00. The old line has no amount, so the total is 3
    // x 5 = 15 and the cost 15 / 4 = 3.75.
    EXPECT_EQ(l->text(QStringLiteral("qty")), QStringLiteral("4.00"));
    EXPECT_EQ(l->totalAmount->text(), QStringLiteral("15.00"));
    EXPECT_EQ(l->perKgCost->text(), QStringLiteral("3.75"));

    // Add through the entry: the new batch is shown.
    drove = false;
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<invchemshowadd*>(QApplication::activeModalWidget());
        if (!e) return;
        drove = newBatch(*e, "NEW") && addUsed(*e, 1, "2", "40");
        e->cmdexit();
    });
    l->btnAdd->click();
    ASSERT_TRUE(drove) << qPrintable(responder.texts().join(u'/'));
    EXPECT_TRUE(l->current());
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("NEW"));
    // Serials 1 and 3 are left after the delete; the new one follows the highest and does not fill
    // the gap at 2.
    EXPECT_EQ(l->text(QStringLiteral("slno")), QStringLiteral("4"));

    // Without rights on chembatch, Add, Edit and Delete do nothing.
    ok("DELETE FROM udata");
    const int before = count("SELECT COUNT(*) FROM tcbomh");
    responder.clear();
    l->btnDelete->click();
    l->btnAdd->click();
    l->btnEdit->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tcbomh"), before);
    EXPECT_FALSE(responder.sawText(QStringLiteral("Are You Sure to Delete")));
    // One question for each button. None is answered with Yes, so no entry opens and no batch is
    // added or removed.
    EXPECT_EQ(responder.texts().count(QStringLiteral("You are not authorized,\nGet Authorization ?")), 3);
}

TEST_F(ChemBatch, Pictures)
{
    if (qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "pictures only";
    ok("INSERT INTO mcbomh (uid, id_mcprd, `date`, edate) VALUES (1, 4, '20240101', '20240501')");
    // Chosen so that the picture shows all kinds of tally line: RED and SODA matched, SALT in the
    // recipe but not consumed, ACID consumed but not in the recipe. The 13.5 used against 9 gives
    // F 1.5.
    ok("INSERT INTO mcboml (uid, id_mcprd, qty, rate, type) VALUES (1, 1, 6, 4, 1), (1, 2, 2, 5, 1), (1, 3, 1, 3, 1)");
    auto e = open(-99);
    ASSERT_TRUE(newBatch(*e, "BM-104"));
    ASSERT_TRUE(addUsed(*e, 1, "7", "42"));
    ASSERT_TRUE(addUsed(*e, 2, "5", "9"));
    ASSERT_TRUE(addUsed(*e, 5, "1.5", "12"));
    displayShot(e.get(), "invchemshowadd.png");
    // The tally is written at Exit, so the entry has to be left before the list can show it.
    e->cmdexit();
    ASSERT_FALSE(e->isVisible());
    auto l = list();
    l->pages->setCurrentIndex(1);
    displayShot(l.get(), "invchemshow-tally.png");
}

} // namespace
