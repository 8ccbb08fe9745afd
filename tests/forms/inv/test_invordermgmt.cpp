// Order Management on a real company-year database: the buttons by the voucher's state, the
// chosen action, the confirmations (warning icon, No the default) and what each answer writes.
#include "testdb.h"

#include "dates.h"
#include "handover.h"
#include "invordermgmt.h"
#include "lbl.h"
#include "screens.h"
#include "screenshot.h"
#include "txt.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the screen that cancels, settles or holds an order or packing slip, or undoes such a
// state, against real header and line tables. The fixture's open() writes a voucher with the
// wanted marks, puts the same marks into the hand-over and makes the screen through the registry.
// The tests then press its buttons and read header and line back together, since both carry the
// flag and its date. An answer must be pushed before the click that asks for it; without one the
// question is answered No.
QString L(const char* s) { return QString::fromLatin1(s); }

class OrderMgmtTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mbook", "tpzrh", "tpzrl", "topenh", "topenl"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // A trigger stays in the database when a test stops before dropping it, and would then
        // refuse the line updates of later tests. It is therefore dropped both before and after
        // each test.
        ok("drop trigger if exists ordmgmt_refuse");
        ok("insert into mbook (id, book, name, type, bktype) values (6, 'OR', 'ORDERS', 'P', 1), (4, 'CH', 'CHALLANS', 'S', 1)");
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        // A fixed day inside the year set above; the hold test expects it as the stored date,
        // 20260615.
        setToday(QDate(2026, 6, 15));
        registerOrderManagementScreen();
        responder.clear();
    }
    void TearDown() override
    {
        ok("drop trigger if exists ordmgmt_refuse");
        // The fixed day is held outside the fixture, so it is replaced here to keep it from later
        // tests.
        setToday(QDate());
        DbTest::TearDown();
    }
    // Order 7 (book 6) or slip 8 (book 4) with its marks, one line of 10 bales, 4 dispatched, 3
    // written off before.
    std::unique_ptr<invordermgmt> open(bool slip, int cancel = 0, int settle = 0, int hold = 0)
    {
        // Orders and slips use different tables with the same column names, so one set of
        // statements serves both.
        const QString h = slip ? L("topenh") : L("tpzrh"), l = slip ? L("topenl") : L("tpzrl");
        const QString uid = slip ? L("8") : L("7");
        ok(QStringLiteral("insert into %1 (uid, iscancel, issettel, ishold) values (%2, %3, %4, %5)")
               .arg(h, uid, QString::number(cancel), QString::number(settle), QString::number(hold)));
        // 10 bales less 4 dispatched and 3 written off leave 3 pending, the quantity a
        // cancellation adds to nbalesc.
        ok(QStringLiteral("insert into %1 (uid, nbales, nbalesd, nbalesc) values (%2, 10, 4, 3)").arg(l, uid));
        // The marks must agree with the row just written, as the screen is given them here as well
        // as in the table.
        HandOver& o = handover();
        o.uid21 = uid.toLongLong();
        o.iscancel21 = cancel;
        o.issettle21 = settle;
        o.isHold21 = hold;
        o.bksub = slip ? L("SIP") : L("PZR");
        o.bkcode21 = slip ? L("4") : L("6");
        std::unique_ptr<QDialog> d = makeScreen(L("forms\\inv\\invordermgmt"));
        // Ownership moves from the general dialog pointer to the typed one. When no screen was
        // made the result is null, so callers assert it before use.
        return std::unique_ptr<invordermgmt>(static_cast<invordermgmt*>(d.release()));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // Writes the screen's state as one string: each caption with + for enabled or - for disabled,
    // then the date frame as frame+, frame- or hidden. It asks isHidden() and not isVisible(),
    // because a child of a dialog not yet shown counts as not visible even when nobody hid it.
    static QString buttons(invordermgmt* m)
    {
        QStringList out;
        for (QPushButton* b : {m->cmdCancel, m->cmdSettle, m->cmdHold})
            out << b->text() + (b->isEnabled() ? u'+' : u'-');
        out << (m->contDate->isHidden() ? L("hidden") : m->contDate->isEnabled() ? L("frame+") : L("frame-"));
        return out.join(u' ');
    }
};

TEST_F(OrderMgmtTest, ChoosingAnActionThenNoKeepsItAndYesWrites)
{
    auto m = open(false);
    ASSERT_TRUE(m);
    EXPECT_EQ(buttons(m.get()), L("Cancel Order+ Settle Order+ Hold the Order+ frame-"));
    EXPECT_EQ(m->windowTitle(), L("Order Management"));
    EXPECT_FALSE(m->windowFlags() & Qt::WindowCloseButtonHint);
    m->cmdCancel->click();
    // The chosen action keeps its own button enabled, turns the other two off and opens the date
    // frame.
    EXPECT_EQ(buttons(m.get()), L("Cancel Order+ Settle Order- Hold the Order- frame+"));
    EXPECT_EQ(m->lblCap->text(), L("Cancel"));
    zavtest::shot(m.get(), "invordermgmt.png");   // tests/forms/inv/screenshot-orders.sh
    // No (the default when nothing is answered) writes nothing and keeps the action.
    m->cmdSave->click();
    // Asserted, since first() on an empty list is not allowed.
    ASSERT_EQ(responder.shown().size(), 1);
    const msg::Shown asked = responder.shown().first();
    EXPECT_EQ(asked.text, L("Are you sure to Cancel this Order"));
    EXPECT_EQ(asked.title, L("ZAV::Confirm"));
    EXPECT_EQ(asked.icon, msg::Icon::Warning);
    EXPECT_EQ(asked.answer, msg::Answer::No);
    EXPECT_EQ(text(L("select concat_ws(' ', h.iscancel, l.iscancel, l.nbalesc) from tpzrh h join tpzrl l on l.uid = h.uid")),
              L("0 0 3.00"));
    // 1 stands for the cancellation, still chosen after the No.
    EXPECT_EQ(m->todo(), 1);
    EXPECT_EQ(buttons(m.get()), L("Cancel Order+ Settle Order- Hold the Order- frame+"));
    // A date outside the year passes.
    m->date->setValue(QDate(2031, 2, 3));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(m->save());
    EXPECT_EQ(m->result(), QDialog::Accepted);
    // The 3 pending bales join the 3 written off before, giving 6.00, and the typed date is stored
    // in header and line alike.
    EXPECT_EQ(text(L("select concat_ws(' ', h.iscancel, h.cdate, l.iscancel, l.cdate, l.nbalesc) from tpzrh h "
                     "join tpzrl l on l.uid = h.uid")),
              L("1 20310203 1 20310203 6.00"));
}

TEST_F(OrderMgmtTest, AVoucherInAStateOffersOnlyItsUndo)
{
    // Each case gives the marks to open with, the expected button string, the question asked, and
    // the flag and date left in header and line.
    const struct {
        bool slip;
        int cancel, settle, hold;
        const char* buttons;
        const char* asked;
        const char* after;  // flags and dates of header and line
    } cases[] = {
        {false, 1, 0, 0, "Un Cancel+ Settle Order- Hold the Order- hidden", "Are you sure to Recall this Order",
         "0 19900101 0 19900101"},
        {true, 0, 1, 0, "Cancel Order- Un Settle+ Hold the Order- hidden", "Are you sure to Unsettle this Order",
         "0 19900101 0 19900101"},
        {false, 0, 0, 1, "Cancel Order- Settle Order- Release Hold+ hidden", "Are you sure to Release Hold this Order",
         "0 19900101 0 19900101"},
        // Cancelled first, whatever else the flags say.
        {true, 1, 1, 1, "Un Cancel+ Settle Order- Hold the Order- hidden", "Are you sure to Recall this Order", "0 19900101 0 19900101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // open() inserts voucher 7 or 8 again on every pass, so the rows of the previous case must
        // go first.
        for (const char* t : {"tpzrh", "tpzrl", "topenh", "topenl"}) ok(QStringLiteral("delete from %1").arg(L(t)));
        auto m = open(c.slip, c.cancel, c.settle, c.hold);
        ASSERT_TRUE(m);
        EXPECT_EQ(buttons(m.get()), L(c.buttons));
        // Takes the first mark set in the order cancel, settle, hold. In the last case, with all
        // three set, only the cancel columns are therefore read back.
        const char* flag = c.cancel ? "iscancel" : c.settle ? "issettel" : "ishold";
        const char* date = c.cancel ? "cdate" : c.settle ? "sdate" : "holddt";
        QPushButton* undo = c.cancel ? m->cmdCancel : c.settle ? m->cmdSettle : m->cmdHold;
        responder.clear();
        undo->click();      // No: stays
        EXPECT_NE(m->result(), QDialog::Accepted);
        responder.push(msg::Answer::Yes);
        // An undo needs no Save: the click itself asks, writes and closes the screen.
        undo->click();
        EXPECT_EQ(m->result(), QDialog::Accepted);
        // Both clicks ask, the one answered No and the one answered Yes.
        EXPECT_EQ(responder.texts(), (QStringList{L(c.asked), L(c.asked)}));
        // %3 and %4 each appear twice, so one flag and one date column are read from header and
        // line.
        EXPECT_EQ(text(QStringLiteral("select concat_ws(' ', h.%3, h.%4, l.%3, l.%4) from %1 h join %2 l on l.uid = h.uid")
                           .arg(c.slip ? L("topenh") : L("tpzrh"), c.slip ? L("topenl") : L("tpzrl"), L(flag), L(date))),
                  L(c.after));
        // The written-off bales stay.
        EXPECT_EQ(text(QStringLiteral("select concat(nbalesc) from %1").arg(c.slip ? L("topenl") : L("tpzrl"))), L("3.00"));
    }
}

TEST_F(OrderMgmtTest, HoldOnASlipAndARefusalKeepsTheScreenOpen)
{
    auto m = open(true);
    ASSERT_TRUE(m);
    m->cmdHold->click();
    EXPECT_EQ(m->lblCap->text(), L("Hold "));
    // Makes the server refuse the line update with an error of its own, so the save fails inside
    // the database after the Yes.
    ok("create trigger ordmgmt_refuse before update on topenl for each row signal sqlstate '45000' set message_text = 'slip lines locked'");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(m->save());
    EXPECT_NE(m->result(), QDialog::Accepted);
    // The question comes first, the server's error second.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown().last().title, L("Server Error"));
    EXPECT_TRUE(responder.shown().last().text.contains(L("slip lines locked")));
    // Neither table keeps the mark: a header on hold over lines that are not would leave the
    // voucher half changed.
    EXPECT_EQ(text(L("select concat_ws(' ', h.ishold, l.ishold) from topenh h join topenl l on l.uid = h.uid")), L("0 0"));
    ok("drop trigger ordmgmt_refuse");
    // The same screen saves once the trigger is gone, so the failed attempt must leave the chosen
    // action in place.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(m->save());
    // The date box was not touched, so the fixed day is stored. A hold writes off no bales, and
    // nbalesc stays 3.00.
    EXPECT_EQ(text(L("select concat_ws(' ', h.ishold, h.holddt, l.ishold, l.holddt, l.nbalesc) from topenh h join topenl l on l.uid = h.uid")),
              L("1 20260615 1 20260615 3.00"));
}

TEST_F(OrderMgmtTest, ExitClosesWithoutWritingAndTheFrameDoesNot)
{
    auto m = open(false);
    ASSERT_TRUE(m);
    // An action is chosen first, so a way out that saved would show in the tables.
    m->cmdSettle->click();
    m->show();
    QCloseEvent e;
    // Sends the close request the window frame would send; the screen must ignore it. Escape,
    // which normally rejects a QDialog, must not close it either.
    QApplication::sendEvent(m.get(), &e);
    EXPECT_FALSE(e.isAccepted());
    QTest::keyClick(m.get(), Qt::Key_Escape);
    EXPECT_TRUE(m->isVisible());
    m->cmdExit->click();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(text(L("select concat_ws(' ', h.issettel, l.issettel) from tpzrh h join tpzrl l on l.uid = h.uid")), L("0 0"));
    // Leaving with an action chosen asks nothing.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(OrderMgmtTest, ABookWithoutStatesDoesNotOpen)
{
    // The hand-over names this sales book, so the screen is refused while being made and
    // makeScreen() returns null.
    ok("insert into mbook (id, book, name, type, bktype) values (3, 'SL', 'SALES', 'S', 1)");
    handover().bksub = L("SLI");
    handover().bkcode21 = L("3");
    EXPECT_FALSE(makeScreen(L("forms\\inv\\invordermgmt")));
    EXPECT_EQ(responder.texts(), QStringList{L("Orders are managed on order and packing-slip books only")});
}

} // namespace
