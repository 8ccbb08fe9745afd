// The quality cost sheets on a real company-year database: the ready and sales cost steps, the
// grey first in, first out, "Calculate Meter" over grey, sales, process bills and process
// challans, the save (one transaction), the list and the two detail reports as printed pages.
#include "modal.h"
#include "pdfcheck.h"
#include "screenshot.h"
#include "testdb.h"

#include "costsheet.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "tprdcost.h"
#include "txt.h"
#include "xlobj.h"
#include "xmlwriter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
// Built from text, so that 0.1 or 62.70 is an exact decimal and EXPECT_EQ can compare without a
// tolerance.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// ---- The pure steps ------------------------------------------------------------------------

TEST(CostSheetSteps, ReadyCost)
{
    // The seven parts simply add up: 50 + 2 + 10 + 1 + 0.5 + 1.5 + 1 = 66. At a fold of 95 the
    // cost is 66 x 0.95 = 62.70.
    costsheet::Components c{D("50"), D("2"), D("10"), D("1"), D("0.5"), D("1.5"), D("1")};
    costsheet::ReadyCost r = costsheet::readyCost(c, D("95"));
    EXPECT_EQ(r.cost100.toString(2), L("66.00"));
    EXPECT_EQ(r.costfold.toString(2), L("62.70"));
    EXPECT_EQ(r.fold, D("95"));
    // A default Decimal is zero. A fold of zero counts as 100, so the folded cost equals the full
    // cost and does not become 0, and the result hands the 100 back for the screen to show.
    r = costsheet::readyCost(c, Decimal());
    EXPECT_EQ(r.fold, D("100"));
    EXPECT_EQ(r.costfold, D("66"));
}

TEST(CostSheetSteps, SalesCost)
{
    // The first five inputs are the rate and four percentages, then the fold. For the first case 2
    // percent of 80 is 1.6, which leaves 78.4; the other three come to 1.75 percent of that,
    // 1.372, which leaves 77.028; 95 percent of it is 73.1766. The discount is rounded to two
    // places, but the later steps keep four.
    struct Case {
        const char *rate, *disc, *dalali, *office, *other, *fold;
        const char *d, *n, *s, *sfold;
    } cases[] = {
        {"80", "2", "1", "0.5", "0.25", "95", "1.6", "78.4", "77.028", "73.1766"},
        // The discount rounds to 0.56 and the other percentages are taken of 44.44.
        {"45", "1.25", "1", "0.5", "0.25", "0", "0.56", "44.44", "43.6623", "43.6623"},
        {"0", "0", "0", "0", "0", "100", "0", "0", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rate);
        const costsheet::SalesCost s = costsheet::salesCost({D(k.rate), D(k.disc), D(k.dalali), D(k.office), D(k.other)}, D(k.fold));
        EXPECT_EQ(s.discountAmount, D(k.d));
        EXPECT_EQ(s.net, D(k.n));
        EXPECT_EQ(s.scost100, D(k.s));
        EXPECT_EQ(s.scostfold, D(k.sfold));
    }
}

// Works the amount out from meter and price, so a test line cannot disagree with itself.
costsheet::CostLine P(const char* date, const char* bn, const char* pcs, const char* meter, const char* price)
{
    costsheet::CostLine l;
    l.date = L(date);
    l.bn = L(bn);
    l.pcs = D(pcs);
    l.meter = D(meter);
    l.price = D(price);
    l.amt = l.meter * l.price;
    return l;
}

// The same two purchases meet four sales totals. Sales use up the oldest metres first, and what is
// left of each line makes the balance and its average rate.
TEST(CostSheetSteps, FifoCases)
{
    // Together 200 metres, 20 pieces and 5000 + 6000 = 11000. These purchase totals stay the same
    // in each case, whatever was sold.
    const QVector<costsheet::CostLine> two{P("20240401", "1", "10", "100", "50"), P("20240402", "2", "10", "100", "60")};
    // With 150 sold, the first line is gone and 50 metres of the second remain, worth 3000 with 5
    // of its 10 pieces. With 40 sold, 60 metres at 50 and 100 at 60 remain: 9000 over 160 is
    // 56.25. Selling 250 gives a balance of 0, not -50. Without sales the sale rate is 0 and
    // nothing is divided by zero.
    struct Case {
        const char* name;
        const char *salesM, *salesA;
        const char *bal, *rate, *salRate;
        int lines;
        const char *firstMeter, *firstAmt, *firstPcs;
    } cases[] = {
        {"the first line used up", "150", "12000", "50", "60", "80", 1, "50", "3000", "5"},
        {"part of the first line", "40", "3000", "160", "56.25", "75", 2, "60", "3000", "6"},
        {"sales above purchases", "250", "20000", "0", "0", "80", 0, nullptr, nullptr, nullptr},
        {"no sales", "0", "0", "200", "55", "0", 2, "100", "5000", "10"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const costsheet::GreyFifo f = costsheet::fifoOf(two, D(k.salesM), D(k.salesA));
        EXPECT_EQ(f.purMeters, D("200"));
        EXPECT_EQ(f.purAmount, D("11000"));
        EXPECT_EQ(f.purPieces, D("20"));
        EXPECT_EQ(f.balMeters, D(k.bal));
        EXPECT_EQ(f.avgRate, D(k.rate));
        EXPECT_EQ(f.salRate, D(k.salRate));
        // ASSERT and not EXPECT, because a shorter list would make the index below run past its
        // end.
        ASSERT_EQ(f.greyCost.size(), k.lines);
        // The case without remaining lines carries null pointers for its last three texts, which
        // D() must not be given.
        if (k.lines) {
            EXPECT_EQ(f.greyCost[0].meter, D(k.firstMeter));
            EXPECT_EQ(f.greyCost[0].amt, D(k.firstAmt));
            EXPECT_EQ(f.greyCost[0].pcs, D(k.firstPcs));
        }
    }
}

// ---- On the server -------------------------------------------------------------------------

class QualityCost : public DbTest {
protected:
    void SetUp() override
    {
        // Runs first, since the statements below need the database connection that the base
        // fixture opens.
        DbTest::SetUp();
        setEntryContext(dir.path());
        // Fixes today at 15 June 2024, the date an entry falls back to after a save in add mode.
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        for (const char* t : {"tprdcost", "mgrp", "mprd", "mbook", "mas", "tpurl", "tslsl", "tprjl", "tpopl", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        // The static flag outlives the fixture object, which is built anew for each test, so
        // func() runs once for the whole run.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        // Level 1 lets this user work on the sheets; the list test later raises it to 2 to have an
        // add refused.
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'prdmas', 1)");
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'COTTON'), (2, 'RAYON'), (3, 'SILK')");
        // COTTON has two products, so its figures have to be gathered over both. SILK has one,
        // used for lines that must be left out, and RAYON has none, which gives the empty case of
        // the calculation.
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (10, 'C-60', 1), (11, 'C-40', 1), (20, 'S-1', 3)");
        // 1 grey purchase, 2 process purchase, 3 sales, 4 process challans by code, 6 other purchases.
        ok("INSERT INTO mbook (id, book, type, bktype, name) VALUES (1, 'PUR', 'P', 1, 'GREY PURCHASE'), "
           "(2, 'PUR', 'P', 2, 'PROCESS PURCHASE'), (3, 'SLI', 'S', 1, 'SALES'), (4, 'PHR', 'J', 5, 'PROCESS CHALLAN'), "
           "(6, 'PUR', 'P', 3, 'OTHER PURCHASE')");
        // The third party is marked as folding; its pieces must not enter the process piece count.
        ok("INSERT INTO mas (id, name, isfolding) VALUES (1, 'WEAVER', 0), (2, 'DYER', 0), (3, 'FOLDER', 1)");
        clearScreens();
        registerQualityCostScreens();
        // Starts the message log at zero, as several tests compare the number of messages shown.
        responder.clear();
    }
    // The refusing trigger belongs to the table on the server and survives the deletion of rows,
    // so it is dropped after each test, also one that failed halfway; otherwise later saves would
    // be refused. The fixed date is cleared for the same reason.
    void TearDown() override
    {
        (void)db()->exec(L("DROP TRIGGER IF EXISTS refuse_tprdcost"));
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    // Grey purchases of COTTON: 100 m at 50 and 100 m at 60, sales of 150 m; lines that must not
    // count beside them.
    void greyLines()
    {
        ok("INSERT INTO tpurl (euid, id_mbook, id_mprd, `date`, bn, pcs, meter, price, amt) VALUES "
           "(1, 1, 10, '20240410', '5', 10, 100, 50, 5000), (2, 1, 11, '20240420', '7', 10, 100, 60, 6000), "
           "(3, 6, 10, '20240415', '8', 10, 999, 1, 999), (4, 1, 20, '20240415', '9', 10, 999, 1, 999), "
           "(5, 1, 10, '20240601', '9', 10, 999, 1, 999)");
        // Only the first row is a sale of COTTON in the sales book; the second sits in the
        // purchase book and the third is SILK.
        ok("INSERT INTO tslsl (euid, id_mbook, id_mprd, `date`, meter, amt) VALUES "
           "(1, 3, 10, '20240425', 150, 12000), (2, 1, 10, '20240425', 50, 1), (3, 3, 20, '20240425', 50, 1)");
    }
    void processLines()
    {
        ok("INSERT INTO tprjl (euid, id_mbook, id_mprd, id_mas, `date`, bn, pcs, meter, price, amt) VALUES "
           "(1, 2, 10, 2, '20240412', '10', 5, 50, 10, 500), (2, 2, 11, 2, '20240412', '9', 5, 50, 8, 400), "
           "(3, 2, 10, 2, '20240411', '20', 4, 40, 7.5, 300), (4, 1, 10, 2, '20240411', '1', 4, 40, 1, 999), "
           "(5, 2, 20, 2, '20240411', '2', 4, 40, 1, 999)");
        // Pieces: 8 of C-60, -4 of C-40 (counted 4); a folding party's and a sales book's not counted.
        ok("INSERT INTO tpopl (euid, id_mbook, id_mprd, id_mas, `date`, pcs) VALUES "
           "(1, 2, 10, 2, '20240413', 8), (2, 4, 11, 1, '20240413', -4), (3, 2, 10, 3, '20240413', 100), "
           "(4, 3, 10, 2, '20240413', 50)");
    }
    // An id of 0 opens a new sheet and any other id opens that sheet for editing. Both hand-over
    // fields are set before load(), which takes them from there.
    std::unique_ptr<tprdcostadd> entry(qint64 id = 0)
    {
        HandOver& h = handover();
        h.code21 = id;
        h.addmode = id == 0;
        auto e = std::make_unique<tprdcostadd>();
        e->load();
        return e;
    }
    // Selects the old text first, so the keys replace it and are not added to it. The window is
    // not shown in the tests that use this, so the leave step is called by hand, if the box has
    // one.
    static void type(txt* box, const char* text)
    {
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(text));
        if (box->onLostevent) box->onLostevent();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Holds the entry context's files; QTemporaryDir deletes the folder when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

TEST_F(QualityCost, FifoOnTheServer)
{
    greyLines();
    costsheet::GreyFifo f = costsheet::prd_cost_sheet_fifo_grey(db(), 1, L("20240531"));
    // Streams the server's error text on failure, and stops there, as the figures below mean
    // nothing without a result.
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.purMeters, D("200"));
    EXPECT_EQ(f.purAmount, D("11000"));
    EXPECT_EQ(f.balMeters, D("50"));
    EXPECT_EQ(f.purPieces, D("20"));
    EXPECT_EQ(f.avgRate, D("60"));
    EXPECT_EQ(f.salMeters, D("150"));
    EXPECT_EQ(f.salAmount, D("12000"));
    EXPECT_EQ(f.salRate, D("80"));
    ASSERT_EQ(f.greyCost.size(), 1);
    // The purchase of 10 April is used up, so what remains is 50 metres of bill 7.
    EXPECT_EQ(f.greyCost[0].bn, L("7"));
    EXPECT_EQ(f.greyCost[0].meter, D("50"));
    // A stock start date leaves the older purchase out: the sales use up what is left.
    setSetting(L("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 15)));
    // From 15 April on there are 100 metres bought against 150 sold, so the balance, the rate and
    // the list are all empty.
    f = costsheet::prd_cost_sheet_fifo_grey(db(), 1, L("20240531"));
    EXPECT_EQ(f.purMeters, D("100"));
    EXPECT_EQ(f.balMeters, Decimal());
    EXPECT_EQ(f.avgRate, Decimal());
    EXPECT_TRUE(f.greyCost.isEmpty());
}

TEST_F(QualityCost, CalculateMeter)
{
    greyLines();
    processLines();
    auto e = entry();
    // Group and date are chosen before the calculation, which takes both from the screen.
    e->groupList()->setSeleval(1);
    e->dateBox()->setValue(QDate(2024, 5, 31));
    ASSERT_TRUE(e->cmdcalmeter()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(e->purchaseLine()->text(), L("Purchase :: Meter : 200.00, G.Amt:11000.00, Bal.Meter:50.00"));
    EXPECT_EQ(e->salesLine()->text(), L("Sales :: Meter : 150.00, G.Amt:12000.00"));
    auto shown = [&](const char* c) { return e->box(L(c))->text().trimmed(); };
    // Ten metres a piece, whether taken from the purchases, 200 over 20, or from the balance, 50
    // over 5.
    EXPECT_EQ(shown("cut"), L("10.00"));
    // The grey box takes the average rate of the remaining metres, 60, not the 55 of all
    // purchases.
    EXPECT_EQ(shown("grey"), L("60.00"));
    // 12000 over 150 metres sold.
    EXPECT_EQ(shown("srate"), L("80.00"));
    // A = 1200 over P = 8 + 4 pieces: 100 a than, 10 a meter at a cut of 10.
    EXPECT_EQ(shown("procthan"), L("100.00"));
    EXPECT_EQ(shown("process"), L("10.00"));
    EXPECT_EQ(shown("smeter"), L("150.00"));
    // Grey 60 and process 10, with the other parts still at zero. The calculation runs both cost
    // steps as well, which is why the fold has become 100 and the sales cost equals the rate of
    // 80.
    EXPECT_EQ(shown("cost100"), L("70.00"));
    EXPECT_EQ(shown("fold"), L("100.00"));
    EXPECT_EQ(shown("scost100"), L("80.00"));
    // The process lines by date, then the bill number as a number.
    ResultSet* proc = rs(L("procCost"));
    ASSERT_NE(proc, nullptr);
    QStringList bills;
    for (int i = 1; i <= proc->rowCount(); ++i) bills << proc->valueAt(i, L("bn")).toString().trimmed();
    // Bill 20 is of 11 April and comes first. Bills 9 and 10 share the next day; compared as text,
    // 10 would come before 9.
    EXPECT_EQ(bills, QStringList({"20", "9", "10"}));
    ASSERT_NE(rs(L("GreyCost")), nullptr);
    EXPECT_EQ(rs(L("GreyCost"))->rowCount(), 1);

    // A group without products: A 0, P 1, no process cost.
    e->groupList()->setSeleval(2);
    ASSERT_TRUE(e->cmdcalmeter());
    EXPECT_EQ(shown("process"), L("0.00"));
    EXPECT_EQ(shown("procthan"), L("0.00"));
    EXPECT_EQ(shown("cut"), L("0.00"));
    // The set stays open with no rows, so its users find an empty list and not a null pointer.
    EXPECT_EQ(rs(L("procCost"))->rowCount(), 0);
    EXPECT_EQ(e->purchaseLine()->text(), L("Purchase :: Meter : 0.00, G.Amt:0.00, Bal.Meter:0.00"));
    // Leaving the screen closes both sets.
    e->reject();
    // rs() gives nullptr for a name that is not open, so this proves that reject() closed the set.
    EXPECT_EQ(rs(L("procCost")), nullptr);
    EXPECT_EQ(rs(L("GreyCost")), nullptr);
}

TEST_F(QualityCost, LeaveStepsAndFold)
{
    auto e = entry();
    // The same seven parts as in the pure step test, so the boxes must arrive at the same 66.00.
    const struct {
        const char* column;
        const char* value;
    } typed[] = {{"grey", "50"}, {"interest", "2"}, {"process", "10"}, {"transport", "1"},
                 {"short", "0.5"}, {"sst", "1.5"}, {"packing", "1"}};
    for (const auto& t : typed) type(e->box(L(t.column)), t.value);
    EXPECT_EQ(e->box(L("cost100"))->text().trimmed(), L("66.00"));
    // The first cost step made a fold of 0 into 100.
    EXPECT_EQ(e->box(L("fold"))->text().trimmed(), L("100.00"));
    type(e->box(L("fold")), "95");
    EXPECT_EQ(e->box(L("costfold"))->text().trimmed(), L("62.70"));
    // The sales side repeats the first pure case; the boxes show two places, so 77.028 reads 77.03
    // and 73.1766 reads 73.18.
    type(e->box(L("srate")), "80");
    type(e->box(L("discount")), "2");
    type(e->box(L("dalali")), "1");
    type(e->box(L("office")), "0.5");
    type(e->box(L("other")), "0.25");
    EXPECT_EQ(e->box(L("scost100"))->text().trimmed(), L("77.03"));
    EXPECT_EQ(e->box(L("scostfold"))->text().trimmed(), L("73.18"));
    // "Process Per Than" runs the ready cost but enters no formula.
    type(e->box(L("procthan")), "999");
    EXPECT_EQ(e->box(L("cost100"))->text().trimmed(), L("66.00"));
    e->groupList()->setSeleval(1);
    e->dateBox()->setValue(QDate(2024, 5, 31));
    ASSERT_TRUE(e->save()) << responder.texts().join(u'|').toStdString();
    // srate comes back with three decimals and the other amounts with two. SHORT is a reserved
    // word in MySQL, hence the backquotes.
    EXPECT_EQ(one(L("SELECT CONCAT_WS('|', id_mgrp, effdate, grey, `short`, fold, cost100, costfold, srate, scost100, scostfold) FROM tprdcost")),
              L("1|20240531|50.00|0.50|95.00|66.00|62.70|80.000|77.03|73.18"));
    // Add mode stays open: grey 0 and today's date; the totals keep their values until a box is left.
    EXPECT_EQ(e->box(L("grey"))->text().trimmed(), L("0.00"));
    EXPECT_EQ(e->dateBox()->value().toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(e->box(L("cost100"))->text().trimmed(), L("66.00"));
    // Saving again in the same window writes a second sheet and does not change the first, since
    // the entry is still in add mode.
    ASSERT_TRUE(e->save());
    EXPECT_EQ(one(L("SELECT COUNT(*) FROM tprdcost")), L("2"));
    // cost100 is stored as the box shows it and is not worked out at the save, so it is 66.00
    // beside a grey of 0.00.
    EXPECT_EQ(one(L("SELECT CONCAT_WS('|', grey, cost100, effdate) FROM tprdcost ORDER BY id DESC LIMIT 1")), L("0.00|66.00|20240615"));

    // A sheet saved before any cost step keeps fold 0; reopened, the unstored boxes show 0.
    auto fresh = entry();
    ASSERT_TRUE(fresh->save());
    EXPECT_EQ(one(L("SELECT CONCAT(fold) FROM tprdcost ORDER BY id DESC LIMIT 1")), L("0.00"));
    // The lowest id is the sheet with full figures, as the two later saves left mostly zeros.
    const qint64 first = one(L("SELECT MIN(id) FROM tprdcost")).toLongLong();
    auto edit = entry(first);
    EXPECT_EQ(lookupId(edit->groupList()), 1);
    EXPECT_EQ(edit->dateBox()->value().toDate(), QDate(2024, 5, 31));
    EXPECT_EQ(edit->box(L("scostfold"))->text().trimmed(), L("73.18"));
    EXPECT_EQ(edit->box(L("procthan"))->text().trimmed(), L("0.00"));
    // Packing goes from 1 to 3, which lifts the ready cost from 66 to 68 in the stored row.
    type(edit->box(L("packing")), "3");
    ASSERT_TRUE(edit->save());
    // An edit closes the window when saved, unlike an add, which stays open for the next sheet.
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', packing, cost100) FROM tprdcost WHERE id = %1").arg(first)), L("3.00|68.00"));
}

TEST_F(QualityCost, LeavingABoxRunsItsStep)
{
    // Here the window is shown and the focus really moves, to prove that the boxes are wired to
    // the steps that other tests call by hand.
    auto e = entry();
    e->show();
    e->activateWindow();
    // Focus changes reach a box when its window is the active one, and they arrive through the
    // event loop, hence processEvents() after each move.
    QApplication::setActiveWindow(e.get());
    QApplication::processEvents();
    // Typed into "Packing" and left by Tab: the ready cost; "Fold" left: both costs.
    txt* packing = e->box(L("packing"));
    packing->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(packing, L("7"));
    e->box(L("fold"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e->box(L("cost100"))->text().trimmed(), L("7.00"));
    EXPECT_EQ(e->box(L("fold"))->text().trimmed(), L("100.00"));
    e->box(L("srate"))->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(e->box(L("srate")), L("50"));
    e->box(L("discount"))->setFocus();
    QApplication::processEvents();
    // With no percentages and a fold of 100, both sales costs equal the rate.
    EXPECT_EQ(e->box(L("scost100"))->text().trimmed(), L("50.00"));
    EXPECT_EQ(e->box(L("scostfold"))->text().trimmed(), L("50.00"));
}

TEST_F(QualityCost, EditOfASheetGoneMeanwhileKeepsTheScreen)
{
    ok("INSERT INTO tprdcost (id, id_mgrp, effdate, grey) VALUES (7, 1, '20240501', 12)");
    auto e = entry(7);
    EXPECT_EQ(e->box(L("grey"))->text().trimmed(), L("12.00"));
    // Removes the sheet behind the open window, as another user might.
    ok("DELETE FROM tprdcost");
    // An update that finds no row has to count as a failure: one message, the window left open,
    // and no new row written in place of the lost one.
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_NE(e->result(), int(QDialog::Accepted));
    EXPECT_EQ(one(L("SELECT COUNT(*) FROM tprdcost")), L("0"));
}

TEST_F(QualityCost, RefusedUpdateLosesNothing)
{
    // The trigger stops updates but lets inserts through. The new sheet is still refused, so its
    // save also updates the row after inserting it, and the count of 0 shows that the insert was
    // rolled back with it.
    ok("CREATE TRIGGER refuse_tprdcost BEFORE UPDATE ON tprdcost FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No cost sheets today'");
    auto e = entry();
    e->groupList()->setSeleval(3);
    type(e->box(L("grey")), "42");
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(L("No cost sheets today"))) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(one(L("SELECT COUNT(*) FROM tprdcost")), L("0"));
    // The typed figure and the chosen group stay on the screen, so the user can try again without
    // typing them anew.
    EXPECT_EQ(e->box(L("grey"))->value().value<Decimal>(), D("42"));
    EXPECT_EQ(lookupId(e->groupList()), 3);
}

TEST_F(QualityCost, ListRightsAndDelete)
{
    struct Opened {
        qint64 code;
        bool add;
    };
    QVector<Opened> opened;
    // Copies the hand-over fields at the moment the screen is asked for, since the next call
    // overwrites them. The lambda refers to a local of this test, so nothing may open the screen
    // once the test body has ended.
    registerScreen(L("forms\\inv\\tprdcostadd"), [&]() -> std::unique_ptr<QDialog> {
        opened.append({handover().code21.toLongLong(), handover().addmode});
        return nullptr;
    });
    tprdcost s;
    EXPECT_EQ(s.windowTitle(), L("Quality/Product Cost"));
    s.refreshList();
    // An empty list: Edit and Del do nothing.
    s.editEntry();
    s.deleteEntry();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty());
    // Sheet 4 is dated 31 March, one day before the year starts. Sheet 5 names group 9, which does
    // not exist, so it is listed with a blank name.
    ok("INSERT INTO tprdcost (id, id_mgrp, effdate) VALUES (1, 3, '20240501'), (2, 1, '20240601'), (3, 1, '20240410'), "
       "(4, 1, '20240331'), (5, 9, '20240420')");
    s.refreshList();
    QStringList rows;
    for (int i = 1; i <= s.rowCount(); ++i)
        rows << s.rows()->valueAt(i, L("name")).toString().trimmed() + u' ' + s.rows()->valueAt(i, L("effdt")).toString();
    // The sheet before the year is not listed; one without a group comes first.
    EXPECT_EQ(rows, QStringList({" 20/04/2024", "COTTON 10/04/2024", "COTTON 01/06/2024", "SILK 01/05/2024"}));
    ASSERT_TRUE(s.chooseId(2));
    EXPECT_EQ(s.detail(L("txtprdname"))->text(), L("COTTON"));
    s.editEntry();
    s.addEntry();
    ASSERT_EQ(opened.size(), 2);
    // Edit hands over the id of the chosen sheet with add mode off, and add hands over 0 with it
    // on, although sheet 2 was still the chosen row.
    EXPECT_EQ(opened[0].code, 2);
    EXPECT_FALSE(opened[0].add);
    EXPECT_EQ(opened[1].code, 0);
    EXPECT_TRUE(opened[1].add);
    // The row is chosen again before each delete, so that neither depends on where the previous
    // action left the list.
    ASSERT_TRUE(s.chooseId(2));
    responder.push(msg::Answer::No);
    s.deleteEntry();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("Are You Sure to Delete COTTON"));
    EXPECT_EQ(responder.shown()[0].title, L("Confirmation"));
    EXPECT_EQ(one(L("SELECT COUNT(*) FROM tprdcost")), L("5"));
    ASSERT_TRUE(s.chooseId(2));
    responder.push(msg::Answer::Yes);
    s.deleteEntry();
    EXPECT_EQ(one(L("SELECT GROUP_CONCAT(id ORDER BY id) FROM tprdcost")), L("1,3,4,5"));
    // Four sheets remain in the table, but the one before the year is not listed.
    EXPECT_EQ(s.rowCount(), 3);
    // Without the right nothing opens.
    ok("UPDATE udata SET lv = 2 WHERE fcd = 'prdmas'");
    responder.clear();
    responder.push(msg::Answer::No);
    s.addEntry();
    // The count is still the 2 of the earlier edit and add, so the refused add did not reach the
    // factory.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(QualityCost, DetailReportsAsPages)
{
    zavtest::ReportFolder folder;
    greyLines();
    processLines();
    auto e = entry();
    e->groupList()->setSeleval(1);
    e->dateBox()->setValue(QDate(2024, 5, 31));
    // Before a calculation there is nothing to print.
    EXPECT_FALSE(e->cmdproccost());
    EXPECT_FALSE(e->greyCostDetail());
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text, L("Nothing to print"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
    ASSERT_TRUE(e->cmdcalmeter());
    // Turns the one workbook just written into a PDF and reads its text back. On an early return
    // the facts carry an error text, which the caller prints.
    auto pdfOf = [&](const char* shot) {
        zavtest::PdfFacts f;
        const QStringList files = folder.written().filter(QRegularExpression(L("\\.xls$")));
        // More than one workbook would leave open which one belongs to this report, so the folder
        // has to be cleared before each run.
        if (files.size() != 1) {
            f.error = L("workbooks written: ") + files.join(u',');
            return f;
        }
        const QString workbook = QDir(folder.path()).filePath(L("excel/") + files.first());
        // The folder goes when the lambda returns, so the PDF has to be read before that.
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(L("wb.pdf"));
        const QString opened = report::openedFile(workbook);
        // Takes the copy that was opened for the user if there is one, otherwise the workbook
        // itself.
        if (!xlConvertToPdf(QFileInfo::exists(opened) ? opened : workbook, pdf, &f.error)) return f;
        zavtest::keepFirstPage(pdf, QLatin1String(shot));
        return zavtest::readPdf(pdf);
    };
    // Runs one of the two reports and looks for texts that must or must not be on its page. An
    // ASSERT that fails in here ends this lambda and not the whole test.
    auto check = [&](bool grey, const char* shot, std::initializer_list<const char*> words, std::initializer_list<const char*> absent) {
        SCOPED_TRACE(shot);
        folder.clear();
        ASSERT_TRUE(grey ? e->greyCostDetail() : e->cmdproccost()) << responder.texts().join(u'|').toStdString();
        const zavtest::PdfFacts f = pdfOf(shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_FALSE(f.landscape);
        // Runs of blanks between columns are squeezed, so a whole table row can be looked up as
        // one text with single spaces.
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : words) EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << f.text.toStdString();
        for (const char* w : absent) EXPECT_FALSE(text.contains(QLatin1String(w))) << w;
    };
    // The lines give 5 + 5 + 4 = 14 pieces, 140 metres and 1200 in all. The cost per than divides
    // by the 12 thans of the challans, not by these 14 pieces, and so comes to 100.00.
    check(false, "costsheet-process",
          {"Process Purchase Cost", "Quality Wise :COTTON, Avg.Cut:10.00 mtr", "as on 31/05/2024",
           "Date Bill No Pcs Meter Amount", "11/04/2024 20 4.00 40.00 300.00", "Total 14.00 140.00 1200.00",
           "Per Than 100.00 Thans 12.00", "Stock @Proc 12.00"},
          {"Per Meter"});
    // The 50 metres left of bill 7 are worth 3000: over 5 pieces that is 600.00, over 50 metres
    // 60.00.
    check(true, "costsheet-grey",
          {"Grey Purchase Cost", "Quality Wise :COTTON, Avg.Cut:10.00 mtr", "20/04/2024 7 5.00 50.00 3000.00",
           "Total 5.00 50.00 3000.00", "Per Than 600.00", "Per Meter 60.00"},
          {});
    // Grey lines without meters: no "Per Meter" line.
    ok("UPDATE tpurl SET meter = 0 WHERE euid IN (1, 2)");
    // The sales have to go too: 150 metres sold against none bought would leave no grey line, and
    // the report would have nothing to print.
    ok("DELETE FROM tslsl");
    // The reports print the sets of the last calculation, so the changed rows show up after a new
    // one.
    ASSERT_TRUE(e->cmdcalmeter());
    check(true, "costsheet-grey-nometers", {"Grey Purchase Cost", "Per Than"}, {"Per Meter"});
}

TEST_F(QualityCost, Pictures)
{
    // GTEST_SKIP returns from the test, so an ordinary run neither loads data nor draws windows
    // here.
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only";
    greyLines();
    processLines();
    ok("INSERT INTO tprdcost (id, id_mgrp, effdate, grey, cost100, costfold, fold) VALUES "
       "(1, 1, '20240531', 60, 70, 66.5, 95), (2, 3, '20240601', 40, 48, 48, 100)");
    tprdcost s;
    s.refreshList();
    zavtest::shot(&s, "tprdcost.png");   // tests/forms/inv/screenshot-costsheet.sh
    auto e = entry();
    e->groupList()->setSeleval(1);
    e->dateBox()->setValue(QDate(2024, 5, 31));
    ASSERT_TRUE(e->cmdcalmeter());
    e->show();
    e->findChild<QPushButton*>(L("cmdcalmeter"))->setFocus();
    zavtest::shot(e.get(), "tprdcostadd.png");
}

} // namespace
