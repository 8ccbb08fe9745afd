// The process unit selection and the dyeing batch list on a real company-year database: the
// cases of Continue with the values they hand over, the batch card with its stepping and its
// edge cases, the searches, and the delete that gives the pieces back in one transaction.
#include "testdb.h"

#include "csetup.h"
#include "lbl.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invjetshow.h"
#include "invjetshowadd.h"
#include "invunitslc.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "stepping.h"
#include "txt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a screen opened from the unit selection found in the hand-over record.
struct Opened {
    QString module, menu, unitName, bksub, book;
    qint64 unit = 0;
    int blchtype = 0, autogen = 0;
};

class CostScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        for (const char* t : {"tjbomh", "tjboml", "tjboms", "munit", "mbrnch", "mprd", "mmarka", "mchart", "mclr", "mgdwn", "mproc",
                              "mcont", "mcprd", "mbook", "tpurl", "tgduh", "tgdul", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tjboml_refuse");
        ok("INSERT INTO munit (id, name, utype) VALUES (3, 'JET', 1), (4, 'FARMA', 2), (5, 'MERC', 3), (6, 'FELT', 4), "
           "(7, 'FACTORY', 7)");
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'procbatch', 1)");
        openDeleteWindow(3600);
        setSetting(QStringLiteral("COSTWITHTRADE"), SettingValue::yesNo(false));
        clearScreens();
        registerJetBatchScreens();
        opened.clear();
        for (const char* m : {"forms\\inv\\cost\\invjetshow", "forms\\inv\\cost\\invfershow", "forms\\inv\\cost_new\\invfershow_prd",
                              "forms\\inv\\cost\\invblchshow", "forms\\inv\\invshowgrey"}) {
            const QString module = QLatin1String(m);
            registerScreen(module, [this, module]() -> std::unique_ptr<QDialog> {
                const HandOver& h = handover();
                opened.push_back({module, h.menuid1, h.unitname21, h.bksub, h.bkcode21, h.unitcd21, h.blchtype21, h.autogen21});
                // The opened screen changes the menu id; the selection sets it again.
                handover().menuid1 = QStringLiteral("other");
                return nullptr;
            });
        }
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tjboml_refuse");
        clearScreens();
        csetupClose();
        DbTest::TearDown();
    }
    std::unique_ptr<invunitslc> selection(const char* menu)
    {
        handover().menuid1 = QLatin1String(menu);
        auto s = std::make_unique<invunitslc>();
        s->listUnits();
        return s;
    }
    // Picks unit `id` in the list and leaves it, as the user does.
    static void pick(invunitslc& s, qint64 id)
    {
        s.unitList()->setSeleval(id);
        s.unitChanged();
        s.unitLeft();
    }
    QVector<Opened> opened;
    QTemporaryDir dir;
};

TEST_F(CostScreens, UnitSelectionCasesUnderProcessBatch)
{
    auto s = selection("procbatch");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Unit Selection"));
    EXPECT_FALSE(s->continueButton()->isEnabled());
    EXPECT_TRUE(s->autoGenBox()->isHidden());
    EXPECT_EQ(s->continueButton()->text(), QStringLiteral("&Continure"));

    pick(*s, 3);
    EXPECT_TRUE(s->continueButton()->isEnabled());
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\cost\\invjetshow"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].unit, 3);
    EXPECT_EQ(opened[0].unitName, QStringLiteral("JET"));
    EXPECT_EQ(opened[0].menu, QStringLiteral("procbatch"));
    // The list changed the menu id; the selection puts its own back.
    EXPECT_EQ(handover().menuid1, QStringLiteral("procbatch"));

    pick(*s, 4);
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\cost\\invfershow"));

    // A Mercerise unit: the process types shown; without one Continue refuses.
    pick(*s, 5);
    EXPECT_FALSE(s->processGroup()->isHidden());
    responder.clear();
    EXPECT_EQ(s->cmdContinue(), QString());
    EXPECT_EQ(responder.texts(), QStringList({"Please Select A Process type "}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    s->processTypes()->button(4)->setChecked(true);
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\cost\\invblchshow"));
    EXPECT_EQ(opened.last().blchtype, 4);

    // Another kind hides the group; the option stays chosen for the next Mercerise unit.
    pick(*s, 6);
    EXPECT_TRUE(s->processGroup()->isHidden());
    const qsizetype before = opened.size();
    responder.clear();
    EXPECT_EQ(s->cmdContinue(), QString());
    pick(*s, 7);
    EXPECT_EQ(s->cmdContinue(), QString());
    EXPECT_EQ(opened.size(), before);
    EXPECT_TRUE(responder.texts().isEmpty());
    pick(*s, 5);
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\cost\\invblchshow"));
    EXPECT_EQ(opened.last().blchtype, 4);

    // Cost with trade: only a Farmatex unit opens, the product-wise list.
    setSetting(QStringLiteral("COSTWITHTRADE"), SettingValue::yesNo(true));
    pick(*s, 4);
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\cost_new\\invfershow_prd"));
    for (qint64 unit : {3, 5}) {
        pick(*s, unit);
        EXPECT_EQ(s->cmdContinue(), QString());
    }
}

TEST_F(CostScreens, UnitSelectionWithoutAnyUnitSaysWhereOneIsMade)
{
    auto s = selection("procbatch");
    EXPECT_TRUE(s->noUnitLabel()->isHidden());
    ok("DELETE FROM munit");
    auto none = selection("procbatch");
    EXPECT_FALSE(none->noUnitLabel()->isHidden());
    EXPECT_EQ(none->noUnitLabel()->text(), noUnitText());
    EXPECT_TRUE(noUnitText().contains(QStringLiteral("Working Unit Master")));
}

TEST_F(CostScreens, UnitSelectionOfChallansAndItsRefusals)
{
    ok("INSERT INTO mbook (id, book, id_mas, name) VALUES (81, 'PUC', 3, 'JET CH'), (82, 'PUC', 3, 'JET CH 2')");
    auto s = selection("unitch");
    EXPECT_FALSE(s->autoGenBox()->isHidden());
    s->autoGenBox()->setChecked(true);
    pick(*s, 3);
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\invshowgrey"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].bksub, QStringLiteral("PUC"));
    EXPECT_EQ(opened[0].book, QStringLiteral("81"));
    EXPECT_EQ(opened[0].unit, 3);
    EXPECT_EQ(opened[0].autogen, 1);
    EXPECT_EQ(opened[0].menu, QStringLiteral("unitch"));

    responder.clear();
    pick(*s, 4);
    EXPECT_EQ(s->cmdContinue(), QString());
    EXPECT_EQ(responder.texts(),
              QStringList({"No book is defined for the unit FARMA: in the Book Master give a book this unit in its \"Book for Unit\" box"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));

    // Cost with trade: no book is looked up and none handed on, the earlier unit's neither.
    setSetting(QStringLiteral("COSTWITHTRADE"), SettingValue::yesNo(true));
    EXPECT_EQ(s->cmdContinue(), QStringLiteral("forms\\inv\\invshowgrey"));
    EXPECT_EQ(opened.last().unit, 4);
    EXPECT_EQ(opened.last().book, QString());
    setSetting(QStringLiteral("COSTWITHTRADE"), SettingValue::yesNo(false));

    // No units at all: leaving the empty list enables Continue, which refuses.
    ok("DELETE FROM munit");
    auto none = selection("unitch");
    none->unitLeft();
    EXPECT_TRUE(none->continueButton()->isEnabled());
    responder.clear();
    EXPECT_EQ(none->cmdContinue(), QString());
    EXPECT_EQ(responder.texts(), QStringList({"No Unit defined or selected, please check"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
}

// Batches of unit 3 in branch 1: 1 (B1, 10/04), 2 (B2, 12/04, jigger lines only), 3 (B1, 15/04,
// the full one); 4 is another unit's B1 of 01/04, 5 one of another branch.
class JetBatchList : public CostScreens {
protected:
    void SetUp() override
    {
        CostScreens::SetUp();
        ASSERT_GT(installSteppingFunction(db(), *findSteppingFunction(QStringLiteral("Gettjbomh_RecordNo"))), 0);
        clearScreens();
        registerJetBatchScreens();
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN'), (2, 'SECOND')");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (10, 'M-A', 1)");
        ok("INSERT INTO mchart (id, name) VALUES (20, 'SHADES')");
        ok("INSERT INTO mclr (id, name, shade, id_mchart) VALUES (30, '101', 'DARK', 20)");
        ok("INSERT INTO mgdwn (id, name) VALUES (40, 'COLOUR GD')");
        ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (60, 'JET 1', 1, 3)");
        ok("INSERT INTO mcont (id, name) VALUES (70, 'RAM')");
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (50, 'RED', 1, 40), (51, 'SALT', 0, 7)");
        const char* head = "INSERT INTO tjbomh (uid, slno, `date`, batch, id_munit, id_mbrnch, id_mprd, id_mchart, id_mclr, id_mmarka, "
                           "than, acut, ameter, mweight, weight, redyeing, ddyeing) VALUES ";
        ok(QLatin1String(head) + QStringLiteral("(1, 1, '20240410', 'B1', 3, 1, 1, 20, 30, 10, 10, 100, 1000, 0.1, 100, 0, 0), "
                                                 "(2, 2, '20240412', 'B2', 3, 1, 1, 20, 30, 10, 5, 100, 500, 0.1, 50, 0, 1), "
                                                 "(3, 3, '20240415', 'B1', 3, 1, 1, 20, 30, 10, 10, 100, 1000, 0.1, 100, 1, 0), "
                                                 "(4, 1, '20240401', 'B1', 4, 1, 1, 20, 30, 10, 1, 100, 100, 0.1, 10, 0, 0), "
                                                 "(5, 1, '20240420', 'B9', 3, 2, 1, 20, 30, 10, 1, 100, 100, 0.1, 10, 0, 0)"));
        // Batch 3: a jet line of 100, one whose machine is gone (500), a jigger line of 50 and
        // three marka lines, two from grey lines; batch 2 a jigger line only.
        ok("INSERT INTO tjboml (euid, uid, type, id_mcprd, ptype, qty, rate, amt, pdate, id_mproc, id_mcont, id_mmarka, id_mchart, "
           "id_mclr, lotno, acut, ameter, mweight, weight, id_mgdwn, uid_recuid) VALUES "
           "(101, 3, 1, 50, '1', 2.5, 40, 100, '20240416', 60, 70, 0, 0, 0, '', 0, 0, 0, 0, 0, 0), "
           "(102, 3, 1, 50, '1', 1, 500, 500, '20240416', 99, 70, 0, 0, 0, '', 0, 0, 0, 0, 0, 0), "
           "(103, 3, 2, 51, '2', 5, 10, 50, '20240417', 60, 70, 0, 0, 0, '', 0, 0, 0, 0, 0, 0), "
           "(104, 3, 3, 0, '', 4, 0, 0, '', 0, 0, 10, 20, 30, 'L1', 100, 400, 0.1, 40, 40, 500), "
           "(105, 3, 3, 0, '', 2, 0, 0, '', 0, 0, 10, 20, 30, 'L2', 100, 200, 0.1, 20, 40, 501), "
           "(106, 3, 3, 0, '', 3, 0, 0, '', 0, 0, 10, 20, 30, 'L3', 100, 300, 0.1, 30, 40, 0), "
           "(201, 2, 2, 51, '2', 1, 10, 10, '20240412', 60, 70, 0, 0, 0, '', 0, 0, 0, 0, 0, 0)");
        ok("INSERT INTO tpurl (euid, uid, pcs, pcsr) VALUES (500, 1, 20, 10), (501, 1, 20, 5), (502, 1, 20, 7)");
        ok("INSERT INTO tjboms (uid) VALUES (3), (3), (1)");
        ok("INSERT INTO tgduh (uid, uid_tjbomh) VALUES (900, 3), (901, 1)");
        ok("INSERT INTO tgdul (euid, uid) VALUES (9001, 900), (9002, 900), (9011, 901)");
    }
    std::unique_ptr<invjetshow> open(qint64 unit = 3)
    {
        handover().unitcd21 = unit;
        handover().unitname21 = QStringLiteral("JET");
        auto s = std::make_unique<invjetshow>();
        s->Load();
        return s;
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    static int rows(const char* set)
    {
        ResultSet* r = local::find(QLatin1String(set));
        return r ? r->rowCount() : -1;
    }
};

TEST_F(JetBatchList, TheCardOfTheLastBatchWithItsLinesAndCosts)
{
    auto s = open();
    EXPECT_EQ(s->heading->text(), QStringLiteral("Jet/Jiger Batch List of : JET"));
    EXPECT_EQ(s->invuid(), 3);
    EXPECT_EQ(s->dateBox->text(), QStringLiteral("15/04/2024"));
    EXPECT_EQ(s->slnoBox->text(), QStringLiteral("3"));
    EXPECT_EQ(s->batchBox->text(), QStringLiteral("B1"));
    EXPECT_EQ(s->colourBox->text(), QStringLiteral("101, DARK"));
    EXPECT_EQ(s->godownBox->text(), QStringLiteral("COLOUR GD"));
    EXPECT_FALSE(s->redyeing->isHidden());
    EXPECT_TRUE(s->ddyeing->isHidden());
    // The jet line without its machine is neither listed nor counted.
    EXPECT_EQ(rows("JetTableShow"), 1);
    EXPECT_EQ(rows("JigTableShow"), 1);
    EXPECT_EQ(rows("MarkaTableShow"), 3);
    EXPECT_EQ(rows("TallyShow"), 0);
    EXPECT_EQ(local::find(QStringLiteral("JetTableShow"))->valueAt(1, QStringLiteral("usedin")).toString().trimmed(),
              procname(1).trimmed());
    EXPECT_EQ(local::find(QStringLiteral("JigTableShow"))->valueAt(1, QStringLiteral("usedin")).toString().trimmed(),
              procname(2).trimmed());
    EXPECT_EQ(s->jetBoxes.total->text(), QStringLiteral("100.00"));
    EXPECT_EQ(s->jetBoxes.perThan->text(), QStringLiteral("10.00"));
    EXPECT_EQ(s->jetBoxes.perMeter->text(), QStringLiteral("0.10"));
    EXPECT_EQ(s->jetBoxes.machine->text(), QStringLiteral("JET 1"));
    EXPECT_EQ(s->jetBoxes.pdate->text(), QStringLiteral("16/04/2024"));
    EXPECT_EQ(s->jigBoxes.total->text(), QStringLiteral("50.00"));
    EXPECT_EQ(s->totalCost->text(), QStringLiteral("150.00"));
    EXPECT_EQ(s->perThanCost->text(), QStringLiteral("15.00"));
    EXPECT_EQ(s->tallyTotals[0]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(s->pages->currentWidget(), s->jetPage);

    // Batch 2 has no jet lines: its card opens on the Jiger page.
    s->btnPrev->click();
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_EQ(s->pages->currentWidget(), s->jigPage);
    EXPECT_FALSE(s->ddyeing->isHidden());
}

TEST_F(JetBatchList, SteppingRunsOffBothEndsToTheEmptyCard)
{
    auto s = open();
    s->btnNext->click();
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_TRUE(s->batchBox->text().isEmpty());
    EXPECT_EQ(rows("JetTableShow"), 0);
    s->btnPrev->click();
    EXPECT_EQ(s->invuid(), -99);
    s->btnFirst->click();
    EXPECT_EQ(s->invuid(), 1);
    s->btnPrev->click();
    EXPECT_EQ(s->invuid(), -99);
    s->btnLast->click();
    EXPECT_EQ(s->invuid(), 3);

    // A unit without batches: the empty card, also after First and Last.
    auto empty = open(6);
    EXPECT_EQ(empty->invuid(), -99);
    for (QPushButton* b : {empty->btnFirst, empty->btnLast}) {
        b->click();
        EXPECT_EQ(empty->invuid(), -99);
    }
    EXPECT_TRUE(empty->totalCost->text() == QStringLiteral("0.00"));
}

TEST_F(JetBatchList, SearchesFindTheFirstInTheNavigatorsOrder)
{
    auto s = open();
    s->btnFirst->click();
    ASSERT_EQ(s->invuid(), 1);
    // The shown number: its first batch on or after the shown date (not unit 4's earlier one).
    s->srchno->setText(QStringLiteral(" B1 "));
    EXPECT_TRUE(s->searchBatch());
    EXPECT_EQ(s->invuid(), 1);
    // Another number: its first batch in any unit or branch.
    s->btnLast->click();
    s->srchno->setText(QStringLiteral("B9"));
    EXPECT_TRUE(s->searchBatch());
    EXPECT_EQ(s->invuid(), 5);
    s->srchno->setText(QStringLiteral("B1"));
    EXPECT_TRUE(s->searchBatch());
    EXPECT_EQ(s->invuid(), 4);
    // From another unit's batch, Next gives the empty card.
    s->btnNext->click();
    EXPECT_EQ(s->invuid(), -99);

    s->btnLast->click();
    s->srchno->setText(QStringLiteral("3"));
    EXPECT_TRUE(s->searchSerial());
    EXPECT_EQ(s->invuid(), 3);
    s->srchno->setText(QStringLiteral("1"));
    EXPECT_TRUE(s->searchSerial());
    EXPECT_EQ(s->invuid(), 4);

    s->srchdate->setValue(QDate(2024, 4, 11));
    EXPECT_TRUE(s->searchDate());
    EXPECT_EQ(s->invuid(), 2);

    // Nothing matches: "Not Found", the card stays; a quote in the text reaches SQL as text.
    responder.clear();
    s->srchno->setText(QStringLiteral("X' OR '1'='1"));
    EXPECT_FALSE(s->searchBatch());
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_EQ(responder.texts(), QStringList({"Not Found"}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    s->srchdate->setValue(QDate(2025, 1, 1));
    EXPECT_FALSE(s->searchDate());
    EXPECT_EQ(s->invuid(), 2);
}

TEST_F(JetBatchList, DeleteGivesThePiecesBackAndRemovesSummaryAndDespatch)
{
    auto s = open();
    ASSERT_EQ(s->invuid(), 3);
    // No: nothing deleted, the batch before is shown.
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteBatch());
    EXPECT_EQ(responder.texts(), QStringList({"Are You Sure to Delete "}));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE uid = 3"), 1);
    EXPECT_EQ(s->invuid(), 2);

    s->btnLast->click();
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteBatch());
    EXPECT_EQ(s->invuid(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE uid = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE uid = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboms WHERE uid = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgduh WHERE uid = 900"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgdul WHERE uid = 900"), 0);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl"), QStringLiteral("6.00,3.00,7.00"));
    // Other batches' rows stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgdul WHERE uid = 901"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboms WHERE uid = 1"), 1);

    // Deleting the first batch shows the empty card; with no grey line nothing is given back.
    s->btnFirst->click();
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteBatch());
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgduh"), 0);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl"), QStringLiteral("6.00,3.00,7.00"));
    // The empty card deletes nothing and asks nothing.
    responder.clear();
    EXPECT_FALSE(s->deleteBatch());
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(JetBatchList, ARefusedDeleteLosesNothing)
{
    ok("CREATE TRIGGER tjboml_refuse BEFORE DELETE ON tjboml FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lines are kept'");
    auto s = open();
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteBatch());
    EXPECT_TRUE(responder.sawText(QStringLiteral("lines are kept")));
    EXPECT_EQ(s->invuid(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE uid = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboml WHERE uid = 3"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjboms WHERE uid = 3"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tgdul WHERE uid = 900"), 2);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl"), QStringLiteral("10.00,5.00,7.00"));

    // A grey line deleted meanwhile refuses the give-back: again nothing changes.
    ok("DROP TRIGGER tjboml_refuse");
    ok("DELETE FROM tpurl WHERE euid = 501");
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteBatch());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjbomh WHERE uid = 3"), 1);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl"), QStringLiteral("10.00,7.00"));
}

TEST_F(JetBatchList, AddAndEditThroughTheEntryScreen)
{
    auto s = open();
    // An entry that saves a new batch hands its uid back; one that saves nothing keeps the card.
    qint64 handBack = 0;
    QString seenUnit;
    registerScreen(QStringLiteral("forms\\inv\\cost\\invjetshowadd"), [&]() -> std::unique_ptr<QDialog> {
        seenUnit = QStringLiteral("%1 %2 %3").arg(handover().unitcd21).arg(handover().uid21).arg(handover().addmode21);
        handover().uid21 = handBack;
        return nullptr;
    });
    handBack = -90;
    EXPECT_TRUE(s->addBatch());
    EXPECT_EQ(seenUnit, QStringLiteral("3 -90 1"));
    EXPECT_EQ(s->invuid(), 3);
    handBack = 1;
    EXPECT_TRUE(s->addBatch());
    EXPECT_EQ(s->invuid(), 1);
    handBack = 2;
    EXPECT_TRUE(s->editBatch());
    EXPECT_EQ(seenUnit, QStringLiteral("3 1 0"));
    EXPECT_EQ(s->invuid(), 2);
    // An entry that discarded its batch leaves the empty card; Edit then does nothing.
    ok("DELETE FROM tjbomh WHERE uid = 2");
    EXPECT_TRUE(s->editBatch());
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_FALSE(s->editBatch());
}

TEST_F(JetBatchList, PrintAndAdvanceSearchAreOutsideTheSystem)
{
    auto s = open();
    responder.clear();
    s->btnPrint->click();
    s->btnAdvance->click();
    ASSERT_EQ(responder.texts().size(), 2);
    EXPECT_TRUE(responder.texts()[0].contains(QStringLiteral("invjetshow_print")));
    EXPECT_TRUE(responder.texts()[1].contains(QStringLiteral("invjetshow_search")));
    EXPECT_EQ(handover().bkSub21, QStringLiteral("PUC"));
}

// Pictures of the unit selection and the batch list on a real display with a window manager:
// run with ZAV_SCREENSHOT_DIR set, QT_QPA_PLATFORM=xcb and DISPLAY at such a desktop.
TEST_F(JetBatchList, ScreensOnTheDesktop)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no desktop to show the screens on";
    auto shoot = [&](QWidget* w, const QString& file, bool full) {
        if (full) w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        w->show();
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + u'/' + file}), 0);
        w->hide();
    };
    auto sel = selection("procbatch");
    sel->show();
    pick(*sel, 5);
    sel->processTypes()->button(2)->setChecked(true);
    sel->continueButton()->setFocus();
    shoot(sel.get(), QStringLiteral("invunitslc-1366x768.png"), false);
    auto s = open();
    shoot(s.get(), QStringLiteral("invjetshow-1366x768.png"), false);
}

} // namespace
