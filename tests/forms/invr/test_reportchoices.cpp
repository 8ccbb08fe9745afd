// The purchase, sales and process stock report screens open with their book, party, account,
// quality and group boxes empty, and View asks for each box its run needs, one at a time and
// in screen order, writing nothing until all are chosen.
#include "anagreypurrate.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "registerpur.h"
#include "registerpurchallan.h"
#include "registersaleschallan.h"
#include "rptpurana_area.h"
#include "stkprocessrpts.h"
#include "testdb.h"
#include "valuefunctions.h"
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <functional>
#include <memory>

namespace {

// One table of cases puts a dozen screen set-ups through the same steps. Each case names how to
// open the screen, the boxes to tick and the lists View must ask for in turn; the loop presses
// View, checks the message and the focus, fills that list and presses again. SetUp gives each list
// a row to pick but enters no vouchers, so a run with all its choices made ends in "No
// Transaction". The second test keeps one register open and changes only its style.
class ReportChoices : public ValueFunctionsTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mbook", "mas", "mprd", "mgrp"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(QStringLiteral(
            "INSERT INTO mbook (id, book, type, bktype, gstbook, challansel, name) VALUES (1, 'PUR', 'P', 1, 1, 0, 'GREY PURCHASE'), "
            "(2, 'PUR', 'P', 3, 1, 1, 'OTHER PURCHASE'), (3, 'SLI', 'S', 1, 1, 0, 'SALES');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'RAM TEXTILES', 'SURAT');"
            "INSERT INTO mgrp (id, name) VALUES (1, 'CAMBRIC');"
            "INSERT INTO mprd (id, name, id_mgrp) VALUES (1, 'COTTON', 1)"));
    }
    zavtest::ReportFolder folder;
};

// The name is the widget's object name, by which the test finds the list on the screen, so
// renaming a widget breaks its case.
struct Box {
    const char* name;
    qint64 id;          // the row the clerk then picks
    const char* asked;
};

struct Case {
    const char* screen;
    std::function<std::unique_ptr<ReportScreen>()> open;
    // These check boxes are set before the first View, since they decide which lists the run
    // needs. The same stkprocesssummary asks for a quality unticked, and for a party and then a
    // product group when ticked.
    QList<const char*> ticks;
    QList<Box> boxes;   // in the order View asks for them
    // The process stock screens override this with "ZAV::Error", which has two colons; the titles
    // are compared exactly.
    const char* title = "ZAV:Error";
};

// The arguments are captured by value because the screen is built later, inside the loop, when the
// temporaries passed here are gone.
template <class T, class... A> std::function<std::unique_ptr<ReportScreen>()> opener(A... a)
{
    return [=] { return std::unique_ptr<ReportScreen>(new T(a...)); };
}

TEST_F(ReportChoices, ViewAsksForEachEmptyBoxItsRunNeeds)
{
    const Box book{"bkLst", 1, "Please Select Book"}, party{"masList", 1, "Please Select Party"};
    // The order within a case is part of the check. The group-wise rate analysis, for example,
    // must ask for book, then group, then party, and swapping two entries makes it fail.
    const Case cases[] = {
        {"registerpur", opener<registerpur>(QStringLiteral("PUR"), nullptr), {"isPartyWise", "isDbAcWise"},
         {book, party, {"dbacList", 1, "Please Select Debit A/c"}}},
        {"registerSales", opener<registerpur>(QStringLiteral("SALE"), nullptr), {"isPartyWise", "isDbAcWise"},
         {{"bkLst", 3, "Please Select Book"}, party, {"dbacList", 1, "Please Select Debit A/c"}}},
        {"anagreypurrate", opener<anagreypurrate>(false, nullptr), {"isBookWise", "isPartyWise"}, {book, party}},
        {"anagreypurrate_grpwise", opener<anagreypurrate>(true, nullptr), {"isPartyWise"},
         {book, {"grpList", 1, "Please Select Quality Group"}, party}},
        {"registerpurchallan", opener<registerpurchallan>(nullptr), {"isPartyWise"}, {{"bkLst", 2, "Please Select Book"}, party}},
        {"registerpurchallan_gdwn", opener<registerpurchallan_gdwn>(nullptr), {"isPartyWise"},
         {{"bkLst", 2, "Please Select Book"}, party}},
        {"registersaleschallan", opener<registersaleschallan>(nullptr), {"isPartyWise"}, {{"bkLst", 3, "Please Select Book"}, party}},
        {"rptpurana_area", opener<rptpurana_area>(nullptr), {}, {book}},
        {"stkprocesslgr", opener<stkprocesslgr>(nullptr), {}, {{"prdstklst", 1, "Please Select Quality"}, party}, "ZAV::Error"},
        {"stkprocesssummary", opener<stkprocesssummary>(nullptr), {}, {{"prdstklst", 1, "Please Select Quality"}}, "ZAV::Error"},
        {"stkprocesssummary party-wise", opener<stkprocesssummary>(nullptr), {"chkpartywise", "chkgrpwise"},
         {party, {"grpList", 1, "Please Select Product Group"}}, "ZAV::Error"},
        {"stkprocessflowregister", opener<stkprocessflowregister>(nullptr), {}, {{"prdstklst", 1, "Please Select Quality"}},
         "ZAV::Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<ReportScreen> s = c.open();
        s->show();
        // The check on the focus widget further down needs an active window, because the
        // application reports a focus widget only for one.
        s->activateWindow();
        for (const char* t : c.ticks) {
            auto* tick = s->findChild<QCheckBox*>(QLatin1String(t));
            ASSERT_NE(tick, nullptr) << t;
            tick->setChecked(true);
        }
        for (const Box& b : c.boxes) {
            SCOPED_TRACE(b.name);
            auto* d = s->findChild<dropdownlst*>(QLatin1String(b.name));
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->text1()->text(), QString());
            EXPECT_EQ(lookupId(d), 0);
            // Each press of View starts from an empty responder, so exactly one message means that
            // View stopped at the first empty list and did not go on to the next.
            responder.clear();
            EXPECT_FALSE(s->view());
            ASSERT_EQ(responder.shown().size(), 1) << responder.texts().join(u'|').toStdString();
            EXPECT_EQ(responder.shown().first().text, QLatin1String(b.asked));
            EXPECT_EQ(responder.shown().first().title, QLatin1String(c.title));
            EXPECT_TRUE(folder.written().isEmpty());
            // Pending events are handled first, so that a focus change still waiting in the queue
            // takes effect before it is checked.
            QApplication::processEvents();
            // The focus lands on a widget inside the list, such as its text box, so the list is
            // tested as an ancestor and not for equality.
            EXPECT_TRUE(d->isAncestorOf(QApplication::focusWidget()));
            // Filling this list is what moves the next View on to the following one. For
            // registerpur that means three refusals, for book, party and debit account, before the
            // run that selects.
            d->setSeleval(b.id);
            ASSERT_EQ(lookupId(d), b.id);
        }
        // All chosen: the run selects (and finds nothing to write).
        responder.clear();
        EXPECT_FALSE(s->view());
        EXPECT_FALSE(responder.sawText(QStringLiteral("Please Select"))) << responder.texts().join(u'|').toStdString();
        EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction"))) << responder.texts().join(u'|').toStdString();
    }
}

// A register style that lists the bills of several books does without the chosen book.
TEST_F(ReportChoices, PurchaseRegisterAsksForTheBookOnlyWhereItsStyleReadsIt)
{
    registerpur s(QStringLiteral("PUR"), nullptr);
    const struct {
        int style;
        bool readsBook;
    } styles[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, true}, {7, true}};
    for (const auto& c : styles) {
        SCOPED_TRACE(c.style);
        // The book list stays empty through the whole loop, so the style alone decides between the
        // two messages. Styles 3, 4 and 5 get past the choices and find no bills.
        s.regType()->setValue(c.style);
        responder.clear();
        EXPECT_FALSE(s.view());
        const QString said = responder.texts().join(u'|');
        // The joined text is compared as a whole, so a second message of any kind fails the style.
        EXPECT_EQ(said, c.readsBook ? QStringLiteral("Please Select Book") : QStringLiteral("No Transaction !!")) << said.toStdString();
    }
}

} // namespace
