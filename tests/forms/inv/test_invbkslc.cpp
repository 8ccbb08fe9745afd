// The inventory book selection on the real server: the dispatch of a chosen book by its rule
// table (every target records what it was handed and closes at once), continuing by itself on
// a single book, the godown and stage lists, the refusals and the kind captions.
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invbkslc.h"
#include "invdispatch.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "lbl.h"
#include "sqltext.h"
#include "screens.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// One opening of a target screen: its module name and a copy of the handover as it stood at that
// moment. Later changes to the handover do not alter the copy.
struct Opened {
    QString module;
    QVariantMap hand;
};
QVector<Opened> g_opened;
// Optional hook that runs while a target is being opened, so that a test can change the handover
// as a list screen might. It is global and would outlive its test, so SetUp resets it.
std::function<void()> g_during;

void yes(const char* name, bool on) { setSetting(QString::fromLatin1(name), SettingValue::yesNo(on)); }
QString L(const char* s) { return QString::fromLatin1(s); }

// Several passes are made because handling one event can post another, such as a zero timer that
// opens a screen which then closes by a timer of its own.
void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

} // namespace

// The book selection runs for real here, while each target in its rule table is replaced by a
// dialog that records the handover and closes at once. A test inserts books, calls open() with the
// menu's values, and then looks at g_opened, the screen and the responder. Settings and the
// company type are put to known values first, because the rules choose by them.
class InvBookTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        ok("DELETE FROM mbook");
        ok("DELETE FROM mgdwn");
        ok("DELETE FROM mstkstag");
        for (const char* s : {"COSTCENTER", "COSTANDLOT", "FIFOGDISSUE", "GMTRCOSTLOT"}) yes(s, false);
        setSetting(QStringLiteral("FLTCHTOINV"), SettingValue::number(0));
        ctx().busstype = 1;
        g_opened.clear();
        g_during = nullptr;
        clearScreens();
        // The real screens go in first and the recording dialogs afterwards under the same names,
        // so that the dialogs take their place. In the other order the real list screens would
        // open.
        registerInvScreens();
        // The screen of the cloth stock job selection is named by hand; the other targets come
        // from the rule table itself, so a newly added rule is covered without a change here.
        QStringList targets{QStringLiteral("forms\\inv\\invshowgrey_cse")};
        // A rule with an empty module opens nothing, so there is no screen to replace.
        for (const BookRule& r : invBookRules())
            if (!r.module.isEmpty()) targets << r.module;
        for (const QString& m : targets)
            registerScreen(m, [m] {
                // The copy is taken before the hook runs, so a test that alters the handover in
                // the hook still sees what was really handed over.
                g_opened.push_back({m, handover().toMap()});
                if (g_during) g_during();
                auto d = std::make_unique<QDialog>();
                // The timer fires once the dialog's event loop is running, which ends it without a
                // user. Tying it to the dialog cancels it if the dialog is destroyed first.
                QTimer::singleShot(0, d.get(), &QDialog::accept);
                return d;
            });
    }
    void TearDown() override
    {
        // As a member the screen would otherwise live until the fixture is destroyed, after the
        // registry, the settings and the base class have been torn down.
        screen.reset();
        clearScreens();
        csetupClose();
        DbTest::TearDown();
    }
    // Adds one book. The code is what a menu's kind is matched against, and a missing name becomes
    // "BOOK" and the id.
    void book(int id, const char* code, int bktype, int newposting = 0, int inactive = 0, const char* name = nullptr,
              const char* chtoinv = "0")
    {
        ok(QStringLiteral("INSERT INTO mbook (id, name, book, bktype, newposting, inactive, chtoinvtyp) VALUES (%1, %2, %3, %4, %5, %6, %7)")
               .arg(QString::number(id), sqlq(name ? L(name) : QStringLiteral("BOOK %1").arg(id)), sqlq(L(code)),
                    QString::number(bktype), QString::number(newposting), QString::number(inactive), sqlq(L(chtoinv))));
    }
    // What the menu hands over for `menuid`, then the screen on show.
    template <typename Screen = invbkslc>
    Screen* open(const char* menuid, const char* subtype, const char* code)
    {
        // These fields stand for the menu and must be set before the screen is constructed. On
        // return the events have settled, so with a single book the target may already have opened
        // and closed, and the selection itself may be hidden though still alive.
        HandOver& h = handover();
        h.menuid1 = L(menuid);
        h.bksub = L(subtype);
        h.bkcode21 = L(code);
        auto s = std::make_unique<Screen>();
        Screen* raw = s.get();
        // Storing the new screen destroys the one before it, so a pointer from an earlier open()
        // is no longer valid after this.
        screen = std::move(s);
        raw->show();
        settle();
        return raw;
    }
    QString opened() const { return g_opened.isEmpty() ? QString() : g_opened.last().module; }

    QTemporaryDir dir;
    std::unique_ptr<QDialog> screen;
};

TEST_F(InvBookTest, ChosenBookOpensTheScreenOfItsRule)
{
    // Each row is one book and one company setup with the screen they must lead to. For example,
    // salinv with type 1 and kind 3 opens invshowgreysales, but the same book with newposting 1
    // opens invshow_new.
    const struct {
        const char *menuid, *subtype, *code;
        int bus, bktype, newposting;
        const char* settings;   // Yes/No settings switched on
        const char* chtoinv;
        const char* module;     // nullptr: nothing opens
    } cases[] = {
        {"salinv", "SLI", "SLI", 1, 3, 0, "", "0", "forms\\inv\\invshowgreysales"},
        {"salinv", "SLI", "SLI", 1, 3, 1, "", "0", "forms\\inv\\invshow_new"},
        {"salinv", "SLI", "SLI", 1, 4, 0, "", "0", "forms\\inv\\invshowpur"},
        {"salinv", "SLI", "SLI", 1, 1, 0, "", "0", "forms\\inv\\invshow"},
        {"pchallan", "PIC", "PUR", 1, 4, 0, "", "0", "forms\\inv\\invshow"},
        {"challan", "SIP", "SLI", 8, 1, 0, "", "0", nullptr},
        {"salinv", "SLI", "SLI", 8, 1, 0, "", "0", "forms\\inv\\invshowpur"},
        {"zeroasso", "PZR", "PZR", 5, 1, 0, "", "0", "forms\\inv\\yarn\\ag_invshow"},
        {"crdrdealer", "SCR", "SCR", 7, 1, 0, "", "0", "forms\\inv\\agt_invshow"},
        {"unitgd", "PGU", "PGU", 1, 1, 0, "COSTANDLOT FIFOGDISSUE", "0", "forms\\inv\\invshowgreypgu"},
        {"unitgd", "PGU", "PGU", 1, 1, 0, "FIFOGDISSUE", "0", "forms\\inv\\invshowgrey_pgu_fifo"},
        {"unitgd", "PGU", "PGU", 1, 1, 0, "", "0", "forms\\inv\\invshowgrey"},
        // Felt finishing bills its party reports where other types take the general screen.
        {"chtoinv", "SIP", "SLI", 4, 1, 0, "", "0", "forms\\inv\\ffprpt_to_inv"},
        {"chtoinv", "SIP", "SLI", 4, 1, 0, "", "1", "forms\\inv\\ffprpt_to_inv"},
        {"chtoinv", "SIP", "SLI", 3, 1, 0, "", "1", "forms\\inv\\duechallantoinv_2"},
        {"chtoinv", "SIP", "SLI", 4, 1, 0, "", "3", "forms\\inv\\duechallantoinv_maswise_bulkgen"},
        {"chtoinv", "SIP", "SLI", 4, 1, 1, "", "1", "forms\\inv\\duechallantoinv_new_trading"},
        {"tfltrpt", "FLR", "SLI", 4, 1, 0, "", "0", "forms\\inv\\invfeltrpt"},
        {"chtoinv", "SIP", "SLI", 1, 1, 1, "", "1", "forms\\inv\\duechallantoinv_new_trading"},
        {"chtoinv", "SIP", "SLI", 1, 2, 0, "COSTCENTER", "3", "forms\\inv\\duechallantoinv_maswise_bulkgen_cost"},
        {"chtoinv", "SIP", "SLI", 9, 1, 0, "", "0", "forms\\inv\\invshow"},
        {"crdrdealer", "SCR", "SCR", 4, 1, 0, "", "0", "forms\\inv\\ffp_claim"},
        {"partycrdr", "PCR", "PCR", 1, 4, 1, "", "0", nullptr},
        {"partycrdr", "PCR", "PCR", 1, 3, 1, "", "0", "forms\\inv\\invshowpur"},
        {"incombill", "PUR", "PUR", 1, 4, 0, "", "0", "forms\\inv\\invshowpur_tds"},
        {"incombill", "PUR", "PUR", 1, 5, 0, "", "0", "forms\\inv\\invshowgrey"},
        {"tradgrec", "TGR", "TGR", 1, 1, 0, "", "0", "forms\\inv\\invshow_new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 type %2 kind %3 new %4 %5")
                         .arg(L(c.menuid), QString::number(c.bus), QString::number(c.bktype), QString::number(c.newposting),
                              L(c.settings))
                         .toStdString());
        // Leaves exactly one book per row, which is what makes the selection continue by itself.
        ok("DELETE FROM mbook");
        book(7, c.code, c.bktype, c.newposting, 0, nullptr, c.chtoinv);
        ctx().busstype = c.bus;
        // Each name is looked up inside the row's text, so "COSTANDLOT FIFOGDISSUE" turns on those
        // two and turns COSTCENTER off. Settings of the previous row never carry over.
        for (const char* s : {"COSTCENTER", "COSTANDLOT", "FIFOGDISSUE"}) yes(s, L(c.settings).contains(L(s)));
        g_opened.clear();
        invbkslc* s = open(c.menuid, c.subtype, c.code);
        // Counted also for rows where nothing opens: the screen did continue, but the rule gave it
        // no target.
        EXPECT_EQ(s->autoContinues(), 1);
        EXPECT_EQ(s->lastOpened(), c.module ? L(c.module) : QString());
        if (!c.module) {
            EXPECT_TRUE(g_opened.isEmpty());
        } else {
            ASSERT_EQ(g_opened.size(), 1);
            EXPECT_EQ(g_opened[0].module, L(c.module));
            // The menu puts a code such as SLI in bkcode21; the target receives the id of the
            // chosen book in the same field.
            EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("bkcode21")).toString(), QStringLiteral("7"));
            EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("bksub")).toString(), L(c.subtype));
            EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("BkType1")).toInt(), c.bktype);
        }
        // Rows without a target must stay silent too.
        EXPECT_TRUE(responder.shown().isEmpty());
        s->cmdExit();
    }
}

TEST_F(InvBookTest, SingleSalesBookOpensAtOnceAndExitLeaves)
{
    book(3, "SLI", 1);
    book(4, "SLI", 1, 0, 1);   // in-active: not listed
    invbkslc* s = open("salinv", "SLI", "SLI");
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(opened(), QStringLiteral("forms\\inv\\invshow"));
    // The filter is set while the target opens and is empty again once the selection has closed,
    // as checked below.
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("fltrstr")).toString(), QStringLiteral("SLI"));
    // Back from the list: the selection had only that book to offer and has closed with it.
    EXPECT_EQ(s->chosenBook(), 3);
    EXPECT_EQ(s->kindCaption(), QStringLiteral("Sales Invoice"));
    EXPECT_EQ(s->result(), int(QDialog::Accepted));
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(handover().fltrstr.isEmpty());
    EXPECT_TRUE(handover().bksubtyp.isEmpty());
    // The book must not be opened a second time after its list closes.
    EXPECT_EQ(g_opened.size(), 1);
}

TEST_F(InvBookTest, InactiveBoxListsOnlyInactiveBooksAndOneOpensAtOnce)
{
    book(3, "SLI", 1);
    book(5, "SLI", 1);
    book(6, "SLI", 1, 0, 1);
    invbkslc* s = open("salinv", "SLI", "SLI");
    // Two active books leave a choice to make, so nothing continues and the button stays disabled.
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(rs(QStringLiteral("invbklst"))->rowCount(), 2);
    EXPECT_FALSE(s->continueButton()->isEnabled());
    // Ticking the box lists the books again with only the inactive ones. Book 6 is alone there, so
    // it opens without a click.
    s->inactiveBox()->setChecked(true);
    settle();
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("bkcode21")).toString(), QStringLiteral("6"));
}

// Godown tasks wait for a godown; a second Continue in the same visit hands the second book
// with the menu's values, whatever the first list screen left behind.
TEST_F(InvBookTest, GodownIssueWaitsAndEachContinueHandsTheMenusValues)
{
    book(3, "PTI", 1, 0, 0, "ISSUE A");
    ok("INSERT INTO mgdwn (id, name, isfolding) VALUES (11, 'MAIN', 0), (12, 'SIDE', 0), (13, 'FOLD', 1)");
    // There is a single book, yet the screen waits, because this task also needs a godown.
    invbkslc* s = open("gwdisu", "PTI", "PTI");
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(s->kindCaption(), QStringLiteral("Godown Stock Outward"));
    ASSERT_TRUE(s->secondList()->isVisible());
    // Three godowns exist, but the one marked as folding is left out.
    EXPECT_EQ(rs(QStringLiteral("gdwnlistSlc"))->rowCount(), 2);
    s->secondList()->setSeleval(12);
    g_during = [] {
        handover().bksub = QStringLiteral("CHANGED");
        handover().menuid1 = QStringLiteral("changed");
    };
    // Focus starts in the godown list, so finding it in the book list afterwards shows that the
    // return from the target moved it.
    s->secondList()->setFocus();
    s->cmdContinue();
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\inv\\invshowpur"));
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("GdwnCode21")).toLongLong(), 12);
    // Back from the book's screen the focus is in the book list, for the next book.
    QWidget* f = s->focusWidget();
    // The focus may sit on a child widget of the list, so an ancestor match counts as well.
    EXPECT_TRUE(f && (f == s->bookList() || s->bookList()->isAncestorOf(f))) << (f ? qPrintable(f->objectName()) : "none");

    book(4, "PTI", 1, 0, 0, "ISSUE B");
    // The second book was inserted after the list was filled, so it must be read again before 4
    // can be selected.
    s->listBooks();
    s->bookList()->setSeleval(4);
    s->cmdContinue();
    ASSERT_EQ(g_opened.size(), 2);
    EXPECT_EQ(g_opened[1].hand.value(QStringLiteral("bkcode21")).toString(), QStringLiteral("4"));
    // The hook had overwritten both fields with other text during the first opening. Seeing PTI
    // and gwdisu again shows that each Continue restores the menu's values.
    EXPECT_EQ(g_opened[1].hand.value(QStringLiteral("bksub")).toString(), QStringLiteral("PTI"));
    EXPECT_EQ(g_opened[1].hand.value(QStringLiteral("menuid1")).toString(), QStringLiteral("gwdisu"));
}

TEST_F(InvBookTest, RefusalsChangeNothing)
{
    // No book of the kind: the screen says so and closes by itself, opening nothing.
    invbkslc* s = open("salinv", "SLI", "SLI");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Books defined or selected, please check"));
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(g_opened.isEmpty());
    responder.clear();

    // Only active books of the kind: the empty in-active list refuses Continue and stays.
    book(9, "SLI", 1);
    s = open("salinv", "SLI", "SLI");
    ASSERT_EQ(g_opened.size(), 1);   // the single book continued by itself
    g_opened.clear();
    s->inactiveBox()->setChecked(true);
    settle();
    // Drops whatever the relisting may have shown, so the single message counted below comes from
    // Continue.
    responder.clear();
    // The whole handover is compared, since a refused Continue must not leave even one field
    // changed for the next screen.
    const QVariantMap before = handover().toMap();
    s->cmdContinue();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Books defined or selected, please check"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(handover().toMap(), before);
    EXPECT_TRUE(g_opened.isEmpty());
    s->cmdExit();

    responder.clear();
    book(8, "CSE", 1);
    invbkslc_cse_job* c = open<invbkslc_cse_job>("tjcsent", "CSE", "CSE");
    EXPECT_EQ(c->kindCaption(), QStringLiteral("Cloth Stock Entries"));
    // The button is enabled although no stage is chosen, so the refusal has to come from
    // cmdContinue() itself.
    EXPECT_TRUE(c->continueButton()->isEnabled());
    EXPECT_EQ(c->autoContinues(), 0);
    const QVariantMap cseBefore = handover().toMap();
    c->cmdContinue();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Stock Stage selected, please check"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(handover().toMap(), cseBefore);
    EXPECT_TRUE(g_opened.isEmpty());

    ok("INSERT INTO mstkstag (id, name) VALUES (21, 'GREY')");
    // The stage was added after the list had been filled, so the list is initialised again before
    // 21 can be chosen.
    c->secondList()->onInitproc();
    c->secondList()->setSeleval(21);
    c->cmdContinue();
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\inv\\invshowgrey_cse"));
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("Id_mStage1")).toLongLong(), 21);
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("bkcode21")).toString(), QStringLiteral("8"));
}

TEST_F(InvBookTest, KindCaptionsAndOptionsBySubtype)
{
    // The flags say which extra parts show for the kind: the godown list, the fold stock options
    // and the receive/issue options.
    const struct { const char *menuid, *subtype, *caption; bool godowns, fold, recissue; } cases[] = {
        {"partycrdr", "PCR", "Credit/Debit Note from Supp.", false, false, false},
        {"supcrn", "PDR", "Credit/Debit Note from Supp.", false, false, false},
        {"gwd_ret", "OGR", "Godown Stock Return ", true, false, false},
        {"gwdrec", "PTR", "Godown Stock Inward ", true, false, false},
        {"drndealer", "SCD", "TYPE", false, false, false},
        {"foldreg", "FIS", "TYPE", false, true, false},
        {"foldrec", "FGR", "FOLDING GODOWN", false, false, true},
    };
    // Ids run on from 41 and no book is deleted between cases. That works because each case has
    // its own code, so a selection sees just its own two books.
    int id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        book(++id, c.subtype, 1);   // two books: the screen waits for a choice
        book(++id, c.subtype, 1);
        invbkslc* s = open(c.menuid, c.subtype, c.subtype);
        EXPECT_EQ(s->kindCaption(), L(c.caption));
        EXPECT_EQ(s->secondList()->isVisible(), c.godowns);
        EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("optfoldstock"))->isVisible(), c.fold);
        EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("optrecissue"))->isVisible(), c.recissue);
        // The option defaults are the same for each kind, whether or not its option group is
        // visible.
        EXPECT_EQ(s->option(0), 2);
        EXPECT_EQ(s->option(1), 1);
        s->cmdExit();
    }
    // The felt finish party reports keep their books among the sales invoices.
    invbkslc* felt = open("tfltrpt", "FLR", "SLI");
    EXPECT_EQ(felt->kindCaption(), L("Felt Finish Party Report"));
    felt->cmdExit();
}

// The note menus go through the series chooser: the chosen series reaches the book selection,
// which hands it on with the book.
TEST_F(InvBookTest, NoteSeriesChooserHandsTheSeriesToTheBookSelection)
{
    book(9, "SCR", 1);
    // Set directly instead of through open(), because here the chooser opens the book selection
    // itself.
    handover().menuid1 = QStringLiteral("crdrdealer");
    handover().bksub = QStringLiteral("SCR");
    handover().bkcode21 = QStringLiteral("SCR");
    invshow_crdrentmode chooser;
    // Must be arranged before choose(), which does not return until the modal selection has
    // closed. The short delay lets the single book open its target first; then the selection is
    // left.
    zavtest::whenModal<invbkslc>([](invbkslc* s) { QTimer::singleShot(50, s, [s] { s->cmdExit(); }); });
    chooser.choose(1);
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\inv\\invshow"));
    // The 1 given to choose() has passed through the book selection and arrives at the target as
    // NonGst1.
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("NonGst1")).toInt(), 1);
}

// Esc and the window's close box leave the selection as Exit does.
TEST_F(InvBookTest, EscAndTheCloseBoxLeaveAsExitDoes)
{
    // Two books keep the screen open; with one it would continue and close before either way of
    // leaving could be tried.
    book(3, "SLI", 1);
    book(5, "SLI", 1);
    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "close box");
        invbkslc* s = open("salinv", "SLI", "SLI");
        ASSERT_TRUE(s->isVisible());
        EXPECT_TRUE(s->windowFlags() & Qt::WindowCloseButtonHint);
        if (byEsc) QTest::keyClick(s, Qt::Key_Escape);
        else s->close();
        settle();
        EXPECT_FALSE(s->isVisible());
        // The filter must be cleared on these ways out as well, or the next screen would start
        // with a stale one.
        EXPECT_TRUE(handover().fltrstr.isEmpty());
        EXPECT_TRUE(g_opened.isEmpty());
    }
}
