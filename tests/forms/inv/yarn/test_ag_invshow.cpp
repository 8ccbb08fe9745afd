// The yarn agency's voucher list on a real company-year database: modes, stepping, the
// display of orders and invoices, the finds, Edit's order test and the transactional delete.
#include "../invlistfixture.h"

#include "ag_invshow.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invbkslc.h"
#include "keycodes.h"
#include "modal.h"
#include "mygrid.h"
#include "registry.h"
#include "screens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QPushButton>

namespace {

// Being QStringLiteral, it takes string literals only. Text that arrives as a const char* at run
// time, such as the table names and the case columns, goes through QLatin1String instead.
#define L QStringLiteral

// The tests share one set of masters and books, and each adds its own vouchers through header().
// Lists are built but, apart from the picture and the key test, not shown, so most checks read the
// widgets' text and state directly.
class AgencyList : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ctx().busstype = 5;
        ctx().usercd = L("000002");
        ctx().devmode = true;   // the supervisor's delete window is not under test here
        clearSettings();
        // Day counts are measured from this fixed date: a line of 8 June shows 12 days and one of
        // 1 June shows 19. Moving it breaks the remarks expected in the order tests.
        setToday(QDate(2024, 6, 20));
        emptyTables({"mbook", "mas", "magt", "magy", "mstcat", "mpterm", "mtpt", "mprd", "tslsh", "tslsl", "tslsld", "tslsh2", "tslshr",
                     "twslh", "twsll", "twsld", "twslh2", "tpzrh", "tpzrl", "tpzrld", "tpzrh2", "tpzrlc", "zlgr", "olgr", "zlgrdellog",
                     "udata"});
        // A run that broke off may have left the trigger in the database, where it would refuse
        // the deletes from olgr that other tests rely on.
        ok("drop trigger if exists refuse_olgr");
        // Book 3 alone has retbus set, and its vouchers are expected to show the supplier while
        // those of book 6 are not. Book 9 stays without vouchers for the empty-book checks; it
        // shares the code SLI with book 3, so the two differ by id.
        ok("insert into mbook (id, book, name, type, bktype, retbus) values (3, 'SLI', 'AGENCY SALES', 'S', 1, 1), "
           "(6, 'SCR', 'CREDIT BOOK', 'S', 1, 0), (8, 'PZR', 'ORDER REGISTER', 'O', 1, 0), (9, 'SLI', 'EMPTY BOOK', 'S', 1, 0)");
        // Party 10 is the party and 11 the supplier of every voucher from header(). Party 12, with
        // atype 11, serves the cash sale, whose customer is read from the voucher's own name and
        // city.
        ok("insert into mas (id, name, add1, city, atype) values (10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 0), "
           "(11, 'BHAVANI MILLS', 'GIDC', 'VAPI', 0), (12, 'CASH SALES', 'MARKET', 'SURAT', 11)");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into magy (id, name) values (1, 'SHREE AGENCY')");
        ok("insert into mstcat (id, name) values (1, 'GST 5%')");
        ok("insert into mprd (id, name) values (7, 'COTTON YARN 30S')");
        // The rights go to the user code set in the context above, one row for each menu code the
        // tests pass to list() or hand over themselves.
        for (const char* m : {"salinv", "zeroasso", "crdrdealer"})
            ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('000002', '%1', 1)").arg(QLatin1String(m)));
    }
    // Context, settings, today's date and registered screens outlive a single test, and the
    // trigger lives in the database. They are cleared here because this also runs after a failed
    // ASSERT has left the test body early.
    void TearDown() override
    {
        ok("drop trigger if exists refuse_olgr");
        setToday({});
        ctx().devmode = false;
        clearSettings();
        clearScreens();
        DbTest::TearDown();
    }
    // Writes just the three hand-over fields below and leaves the rest alone, so a caller sets
    // mode flags or uid21 beforehand. The fields must be in place before the list is constructed,
    // and Load comes before Init.
    std::unique_ptr<ag_invshow> list(const char* sub, qint64 book, const char* menu = "salinv")
    {
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = QLatin1String(menu);
        auto s = std::make_unique<ag_invshow>();
        s->Load();
        s->Init();
        return s;
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int rows(const char* table) { return one(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
    // Compares what the user would see, without padding. An index outside the model yields an
    // empty string and not a crash, so tests check rowCount first where the difference matters.
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    // The uid doubles as slno, while bn is given separately, so a test can tell which of the two a
    // field shows: order 20 with bn R-1 has invno 20 and refno R-1. The table may be that of
    // invoices, notes or orders, since the columns named here exist in each.
    void header(const char* table, qint64 uid, qint64 book, const char* date, const char* bn)
    {
        ok(QStringLiteral("insert into %1 (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, id_magy, id_mstcat, "
                          "netamt) values (%2, '%3', '%4', %2, %5, 1, 10, 11, 1, 1, 1, 100)")
               .arg(QLatin1String(table), QString::number(uid), QLatin1String(date), QLatin1String(bn), QString::number(book)));
    }
};

TEST_F(AgencyList, ModesHideWhatTheyLeaveOut)
{
    header("tslsh", 1, 3, "20240601", "1");
    struct Case {
        bool ledger, olgr;
        bool stepping, edit;   // step buttons, Add and the find page; Edit and Del
    };
    // Rows are plain browsing, view mode and bill view. View mode loses the stepping but keeps
    // Edit and Del; bill view loses both.
    const Case cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger ? "view" : c.olgr ? "bill view" : "browse");
        // A fresh hand-over for each case keeps the mode flags of the case before from leaking
        // into this one.
        handover() = HandOver();
        handover().LedgerEditMode = c.ledger;
        handover().OlgrEditMode = c.olgr;
        handover().uid21 = 1;
        auto s = list("SLI", 3);
        EXPECT_EQ(s->invuid(), 1);
        for (QWidget* w : {static_cast<QWidget*>(s->btnFirst), static_cast<QWidget*>(s->btnNext), static_cast<QWidget*>(s->btnAdd),
                           s->findPage})
            EXPECT_EQ(!w->isHidden(), c.stepping);
        EXPECT_EQ(!s->btnEdit->isHidden(), c.edit);
        EXPECT_EQ(!s->btnDelete->isHidden(), c.edit);
        // Outside browsing the keys of the hidden parts are dead; Edit and Del keep theirs in view mode.
        for (int k : {keycode::F2, keycode::PgDn, keycode::F7, keycode::F10}) EXPECT_EQ(s->handleKey(k), c.stepping);
        EXPECT_EQ(s->text("party"), L("AMBIKA TEX"));
        EXPECT_EQ(s->shown("supplier"), true);   // the book asks for the supplier account
        EXPECT_EQ(s->text("supplier"), L("BHAVANI MILLS"));
        clearScreens();
    }
    // F3 in view mode reaches Edit: the entry opens on the voucher.
    handover() = HandOver();
    handover().LedgerEditMode = true;
    handover().uid21 = 1;
    auto s = list("SLI", 3);
    int opened = 0;
    // The factory stands in for the entry form. It checks the hand-over at the moment of opening
    // and returns null, so no modal window blocks the test; the counter proves that the call
    // arrived.
    registerScreen(L("forms\\inv\\yarn\\ag_invshowadd"), [&]() -> std::unique_ptr<QDialog> {
        ++opened;
        EXPECT_EQ(handover().uid21, 1);
        EXPECT_FALSE(handover().addmode21);
        return nullptr;
    });
    EXPECT_TRUE(s->handleKey(keycode::F3));
    EXPECT_EQ(opened, 1);
}

TEST_F(AgencyList, SteppingAndFinds)
{
    // Invoices compare their numbers as text, notes as numbers; the non-GST note is never stepped to.
    header("tslsh", 1, 3, "20240601", "9");
    // Same date as the voucher before, so the number alone decides the order. As text \"10\" sorts
    // before \"9\", which makes 9 the last invoice; the notes below hold the same two numbers and
    // end on 10.
    header("tslsh", 2, 3, "20240601", "10");
    header("twslh", 3, 6, "20240601", "9");
    header("twslh", 4, 6, "20240601", "10");
    header("twslh", 5, 6, "20240602", "11");
    // This note has the latest date, so it would be the one shown on opening if stepping counted
    // it. That the list opens on number 10 proves it is passed over.
    ok("update twslh set nongst = 1 where uid = 5");
    auto inv = list("SLI", 3);
    EXPECT_EQ(inv->text("invno"), L("9"));   // the last
    EXPECT_EQ(inv->text("title2"), L("SALES INVOICE"));
    inv->btnFirst->click();
    EXPECT_EQ(inv->text("invno"), L("10"));
    inv->btnNext->click();
    EXPECT_EQ(inv->text("invno"), L("9"));
    inv->btnNext->click();   // Next on the last keeps it
    EXPECT_EQ(inv->invuid(), 1);

    auto note = list("SCR", 6, "crdrdealer");
    EXPECT_EQ(note->text("title2"), L("CREDIT NOTE"));
    EXPECT_EQ(note->text("invno"), L("10"));
    EXPECT_FALSE(note->shown("supplier"));
    note->btnFirst->click();
    EXPECT_EQ(note->text("invno"), L("9"));
    // Both finds reach the non-GST note; a quote or backslash is only text.
    note->findNumber->setText(L("11"));
    EXPECT_TRUE(note->findByNumber());
    EXPECT_EQ(note->invuid(), 5);
    // Moves away from note 5 first; otherwise the find by date would pass without having moved at
    // all.
    note->btnFirst->click();
    note->findDate->setText(L("02/06/2024"));
    EXPECT_TRUE(note->findByDate());
    EXPECT_EQ(note->invuid(), 5);
    // The first text would match every row if it were pasted into the SQL unescaped, and the
    // second would swallow the closing quote. The third is an ordinary number that does not exist.
    // All must leave note 5 on display.
    for (const char* typed : {"9' or '1'='1", "9\\", "12"}) {
        responder.clear();
        note->findNumber->setText(QLatin1String(typed));
        EXPECT_FALSE(note->findByNumber());
        EXPECT_EQ(note->invuid(), 5);
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().text, L("Invoice Not Found"));
        EXPECT_EQ(responder.shown().first().title, L("ZAV:Error"));
        EXPECT_EQ(responder.shown().first().icon, msg::Icon::None);
    }
    responder.clear();
    note->findDate->setText(L("03/06/2024"));
    EXPECT_FALSE(note->findByDate());
    EXPECT_EQ(responder.texts(), QStringList{L("Date Not Found")});

    // The five keys open the voucher search on their option, answering this list.
    int option = 0;
    QObject* answers = nullptr;
    registerScreen(L("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        option = handover().defaopt21;
        answers = handover().formName1.data();
        return nullptr;
    });
    // Each key must hand over its own option number; the loop also checks that the search is told
    // to answer this very list, not the invoice list that is still alive beside it.
    const std::pair<int, int> keys[] = {{keycode::F7, 1}, {keycode::F8, 2}, {keycode::ShiftF9, 3}, {keycode::F9, 4}, {keycode::CtrlF11, 5}};
    for (const auto& [key, want] : keys) {
        EXPECT_TRUE(note->handleKey(key));
        EXPECT_EQ(option, want);
        EXPECT_EQ(answers, note.get());
    }
    EXPECT_EQ(handover().olduid1, 5);

    // An empty book: an empty voucher; Print hands over 0.
    auto empty = list("SLI", 9);
    // -99 is the uid of the empty voucher. It stays inside the list: Print hands over 0 in its
    // place, as checked below.
    EXPECT_EQ(empty->invuid(), -99);
    EXPECT_EQ(empty->text("party"), QString());
    empty->btnLast->click();
    EXPECT_EQ(empty->invuid(), -99);
    // Starts at -1 so that the expected 0 can only come from the hand-over and not from a screen
    // that never opened.
    qint64 printed = -1;
    registerScreen(L("forms\\inv\\invprint"), [&]() -> std::unique_ptr<QDialog> {
        printed = handover().uid21;
        return nullptr;
    });
    empty->runCommand(L("btnPrint"));
    EXPECT_EQ(printed, 0);
}

TEST_F(AgencyList, OrderBalancesAndFooter)
{
    header("tpzrh", 20, 8, "20240601", "R-1");
    // The order is both settled and cancelled, each with its own date. The status is expected to
    // name the settlement of 15 June, so settlement takes precedence over cancellation.
    ok("update tpzrh set issettel = 1, sdate = '20240615', iscancel = 1, cdate = '20240610'");
    const char* lineDate = "20240608";   // 12 days before today
    struct Case {
        const char* pcsr;
        const char* balance;
        const char* remark;
    };
    // The balance is pcs less pcsr, with pcs fixed at 10. For pcsr 4 it is 6.00 and the remark
    // gets the partly dispatched prefix; for 0 the days stand alone; for 10 nothing is left and
    // the days give way to Despatched.
    const Case cases[] = {{"4", "6.00", "Partly Dispatched : 12 Days"}, {"0", "10.00", "12 Days"}, {"10", "0.00", "Despatched"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pcsr);
        ok("delete from tpzrl");
        // Product 99 is not in mprd. Its 5 pieces must be missing from the total too, which is why
        // totpcs is expected as 10.00 and not 15.00.
        ok(QStringLiteral("insert into tpzrl (uid, id_mbook, id_mprd, id_mstcat, pcs, pcsr, amt, date) values "
                          "(20, 8, 7, 1, 10, %1, 500, '%2'), (20, 8, 99, 1, 5, 0, 1, '%2')")
               .arg(QLatin1String(c.pcsr), QLatin1String(lineDate)));
        auto s = list("PZR", 8, "zeroasso");
        EXPECT_EQ(s->text("title1"), L("ORDER "));
        EXPECT_EQ(s->text("title2"), L("SALES ORDER "));
        ASSERT_EQ(s->grid()->model()->rowCount(), 1);   // the line of a missing product is left out
        EXPECT_EQ(cell(s->grid(), 0, 7), QLatin1String(c.balance));
        EXPECT_EQ(cell(s->grid(), 0, 8), QLatin1String(c.remark));
        EXPECT_EQ(s->text("totpcs"), L("10.00"));
        EXPECT_EQ(s->text("invno"), L("20"));
        EXPECT_EQ(s->text("refno"), L("R-1"));
        EXPECT_EQ(s->text("status"), L("Setteled- 15/06/2024"));
        EXPECT_FALSE(s->shown("netamt"));
    }
    // An invoice: Net Amt in Indian grouping, a cash sale's customer from the header.
    header("tslsh", 30, 3, "20240601", "5");
    // The amount is chosen to show Indian grouping: the last three digits, then pairs, so 12345678
    // becomes 1,23,45,678. Party 12 replaces party 10 to make this a cash sale.
    ok("update tslsh set netamt = 12345678, name = 'KISHOR BHAI', city = 'NAVSARI', id_mas = 12 where uid = 30");
    // gamt 1000 and amt 1050 differ on purpose: the grid and the total must both show amt, the
    // figure with the 50 of tax.
    ok("insert into tslsl (uid, id_mbook, id_mprd, id_mstcat, pcs, meter, gamt, amt) values (30, 3, 7, 1, 2, 50, 1000, 1050)");
    ok("insert into tslsh2 (uid, id_mstcat, tsale, lstamt) values (30, 1, 1000, 50)");
    auto s = list("SLI", 3);
    EXPECT_EQ(s->text("netamt"), L("1,23,45,678"));
    EXPECT_EQ(s->text("address"), L("KISHOR BHAI -NAVSARI"));
    EXPECT_EQ(cell(s->grid(), 0, 7), L("1050.00"));
    EXPECT_EQ(cell(s->grid(), 0, 8), L("GST 5%"));
    EXPECT_EQ(s->text("totamt"), L("1050.00"));
    EXPECT_EQ(cell(s->taxGrid(), 0, 0), L("GST 5%"));
    // The order and L.R. dates of the footer: an empty box's stored date shows as nothing.
    for (const auto& [stored, shown] : {std::pair{"1990-01-01", ""}, std::pair{"2024-05-28", "28/05/2024"}}) {
        ok(QStringLiteral("update tslsh set ordno = 'O-7', orddt = '%1', grdt = '%1' where uid = 30").arg(QLatin1String(stored)));
        // A new list is opened for each stored date so that the row just updated is read again.
        auto again = list("SLI", 3);
        EXPECT_EQ(again->text("orddt"), QLatin1String(shown)) << stored;
        EXPECT_EQ(again->text("grdt"), QLatin1String(shown)) << stored;
    }
}

TEST_F(AgencyList, AStepIsTwoTextsAndLeavesNothingOfTheVoucherBefore)
{
    // A settled order, then one without lines, tax rows or status: what the second lacks shows
    // as nothing, the book's titles stay.
    header("tpzrh", 20, 8, "20240601", "R-1");
    header("tpzrh", 21, 8, "20240602", "R-2");
    ok("update tpzrh set issettel = 1, sdate = '20240615', remark = 'URGENT' where uid = 20");
    ok("insert into tpzrl (uid, id_mbook, id_mprd, id_mstcat, pcs, pcsr, amt, date) values (20, 8, 7, 1, 10, 0, 500, '20240601')");
    ok("insert into tpzrh2 (uid, id_mstcat, tsale, lstamt) values (20, 1, 500, 25)");
    // Opens on the later order, R-2, so First has to go back to R-1 before Next can be measured.
    auto s = list("PZR", 8, "zeroasso");
    s->btnFirst->click();
    // These three ASSERTs make sure there is a status, a line and a tax row to clear. Without them
    // the emptiness checked after the step would prove nothing.
    ASSERT_EQ(s->text("status"), L("Setteled- 15/06/2024"));
    ASSERT_EQ(s->grid()->model()->rowCount(), 1);
    ASSERT_EQ(s->taxGrid()->model()->rowCount(), 1);
    // The stepping answer, then the header, tax rows and lines in one text.
    QStringList sent;
    // The sink holds a reference to the local list and is taken off straight after the click, so
    // that only the step's own statements are counted and nothing writes to the list once it is
    // gone.
    db()->setSentSink([&](const QString& t) { sent << t; });
    s->btnNext->click();
    db()->setSentSink({});
    EXPECT_EQ(sent.size(), 2) << sent.join(u'\n').toStdString();
    EXPECT_EQ(s->text("invno"), L("21"));
    EXPECT_EQ(s->text("refno"), L("R-2"));
    EXPECT_EQ(s->text("remark"), QString());
    EXPECT_EQ(s->text("status"), QString());
    // A total without lines shows as 0.00, unlike the text fields, which go empty.
    EXPECT_EQ(s->text("totpcs"), L("0.00"));
    EXPECT_EQ(s->grid()->model()->rowCount(), 0);
    EXPECT_EQ(s->taxGrid()->model()->rowCount(), 0);
    EXPECT_EQ(s->text("title2"), L("SALES ORDER "));
    // A voucher gone meanwhile leaves every value empty but the titles.
    ok("delete from tpzrh where uid = 21");
    // Draws the same uid again, whose header row no longer exists. The titles belong to the book
    // and not to the voucher, so they survive.
    s->showVoucher();
    for (const char* f : {"invno", "refno", "party", "date", "address"}) EXPECT_EQ(s->text(QLatin1String(f)), QString()) << f;
    EXPECT_EQ(s->text("title1"), L("ORDER "));
}

TEST_F(AgencyList, OrderWithBalancesOnShow)
{
    header("tpzrh", 20, 8, "20240601", "R-1");
    ok("update tpzrh set ordrem1 = 'DELIVER BY 30TH', station = 'SURAT'");
    ok("insert into mprd (id, name) values (8, 'POLYESTER YARN 40S'), (9, 'VISCOSE YARN 30S')");
    // One line for each state: 4 of 10 supplied, none of 20, and all of 6. The total expected
    // below is the ordered quantity, 10 + 20 + 6 = 36, not the balance of 26.
    ok("insert into tpzrl (uid, id_mbook, id_mprd, id_mstcat, fressec, pcs, pcsr, cut, meter, price, amt, date) values "
       "(20, 8, 7, 1, 'L', 10, 4, 2.5, 25, 210, 5250, '20240608'), (20, 8, 8, 1, 'L', 20, 0, 2.5, 50, 180, 9000, '20240601'), "
       "(20, 8, 9, 1, 'E', 6, 6, 2.5, 15, 240, 3600, '20240601')");
    auto s = list("PZR", 8, "zeroasso");
    ASSERT_EQ(s->grid()->model()->rowCount(), 3);
    EXPECT_EQ(cell(s->grid(), 1, 8), L("19 Days"));
    EXPECT_EQ(cell(s->grid(), 2, 8), L("Despatched"));
    EXPECT_EQ(s->text("totpcs"), L("36.00"));
    // tests/forms/inv/screenshot-aginvshow.sh: a picture of the order's lines.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->findChild<QTabWidget*>()->setCurrentIndex(1);
        s->resize(1366, 700);
        s->move(0, 0);
        s->show();
        s->activateWindow();
        // Gives the window time to be painted, since grabWindow(0) copies the screen as it stands
        // at that moment.
        QTest::qWait(800);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    }
    s->close();
}

TEST_F(AgencyList, EditOfAnOrder)
{
    header("tpzrh", 20, 8, "20240601", "R-1");
    int opened = 0;
    registerScreen(L("forms\\inv\\yarn\\ag_invshowadd"), [&]() -> std::unique_ptr<QDialog> {
        ++opened;
        return nullptr;
    });
    auto s = list("PZR", 8, "zeroasso");
    EXPECT_TRUE(s->editVoucher());   // no lines: it opens
    EXPECT_EQ(opened, 1);
    ok("insert into tpzrl (uid, id_mbook, id_mprd, id_mstcat, pcs, pcsr, date) values (20, 8, 7, 1, 10, 10, '20240601')");
    // The list still holds the order as it was without lines; valfill reads it again so that Edit
    // sees the supplied pieces.
    s->valfill();
    responder.clear();
    EXPECT_FALSE(s->editVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Edit, Converted into Challan ")});
    EXPECT_EQ(responder.shown().first().title, L("ZAV::Error"));
    EXPECT_EQ(opened, 1);
    // With this setting on, the same fully supplied order opens for editing, so the refusal above
    // depends on the setting and not on the order alone.
    setSetting(L("NEG_ORDCLR"), SettingValue::yesNo(true));
    EXPECT_TRUE(s->editVoucher());
    EXPECT_EQ(opened, 2);

    // Ctrl+F2 and "Cancel/Sett." hand the order over.
    qint64 despatched = 0;
    registerScreen(L("forms\\inv\\link_pzrdetail"), [&]() -> std::unique_ptr<QDialog> {
        despatched = handover().invuid21;
        return nullptr;
    });
    EXPECT_TRUE(s->handleKey(keycode::CtrlF2));
    EXPECT_EQ(despatched, 20);
    ok("update tpzrh set issettel = 1");
    s->valfill();
    // Starts at -1 to tell a screen that never opened from one that was handed 0 for an unsettled
    // order.
    int settled = -1;
    registerScreen(L("forms\\inv\\invordermgmt"), [&]() -> std::unique_ptr<QDialog> {
        settled = handover().issettle21;
        return nullptr;
    });
    s->runCommand(L("btnCancelSett"));   // the stand-in opens no window
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(s->invuid(), 20);
}

TEST_F(AgencyList, DeleteGivesBackAndLosesNothing)
{
    header("tpzrh", 20, 8, "20240501", "R-1");
    // The 12.5 pieces supplied come wholly from the invoice line below, which points here through
    // uid_recuid 500. Deleting that invoice must therefore bring pcsr to 12.5 - 12.5 = 0.
    ok("insert into tpzrl (euid, uid, id_mbook, id_mprd, id_mstcat, pcs, pcsr, date) values (500, 20, 8, 7, 1, 20, 12.5, '20240501')");
    header("tslsh", 1, 3, "20240601", "1");
    header("tslsh", 2, 3, "20240602", "2");
    ok("insert into tslsl (uid, id_mbook, id_mprd, id_mstcat, pcs, uid_recuid) values (2, 3, 7, 1, 12.5, 500)");
    ok("insert into tslsld (uid) values (2)");
    ok("insert into tslsh2 (uid, id_mstcat) values (2, 1)");
    ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (10, '20240602', 100, 2, 3)");
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '2', '20240602', '20240602', 100, 2, 3)");
    // Packs the state into one string: the order line's pcsr, then six row counts in table order.
    // Invoice 2 has one row in each table, hence 111111 before and 000000 after. tslsh is counted
    // for uid 2 alone because invoice 1 stays.
    const auto stored = [this] {
        return one("select concat((select pcsr from tpzrl where euid = 500), '|', (select count(*) from tslsh where uid = 2), "
                   "(select count(*) from tslsl), (select count(*) from tslsld), (select count(*) from tslsh2), "
                   "(select count(*) from zlgr), (select count(*) from olgr))");
    };
    auto s = list("SLI", 3);
    ASSERT_EQ(s->invuid(), 2);

    // A refused ledger delete rolls everything back.
    ok("create trigger refuse_olgr before delete on olgr for each row signal sqlstate '45000' set message_text = 'kept'");
    // Answers are queued before the call, because the question is asked and answered inside
    // deleteVoucher.
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete?"), L("Error occured during Deleting... ")}));
    EXPECT_EQ(responder.shown().first().title, L("ZAV:Report"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_EQ(stored(), L("12.50|111111"));
    // A rollback that left autocommit off would keep the connection in an open transaction, and
    // later statements would not be stored on their own.
    EXPECT_EQ(one("select @@autocommit"), L("1"));
    EXPECT_EQ(s->invuid(), 2);
    ok("drop trigger refuse_olgr");

    // No answers No.
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(stored(), L("12.50|111111"));

    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(stored(), L("0.00|000000"));
    // The count covers all three attempts so far, so neither the refused nor the declined one may
    // have left rows in the log.
    EXPECT_EQ(rows("zlgrdellog"), 2);
    // After a delete the list moves to the voucher before the deleted one.
    EXPECT_EQ(s->invuid(), 1);
    EXPECT_EQ(s->text("invno"), L("1"));
    // The book's first voucher: afterwards an empty voucher.
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(rows("tslsh"), 0);
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_EQ(s->text("party"), QString());

    // An order with any piece invoiced stays.
    ok("update tpzrl set pcsr = 4");
    auto o = list("PZR", 8, "zeroasso");
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(o->deleteVoucher());
    // The refusal is the only text, so the order is tested before any question is put and the
    // queued Yes is not asked for.
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Delete, Converted into Challan ")});
    EXPECT_EQ(rows("tpzrh") + rows("tpzrl"), 2);
}

TEST_F(AgencyList, AVoucherDeletedMeanwhileIsReported)
{
    header("tslsh", 1, 3, "20240601", "1");
    header("tslsh", 2, 3, "20240602", "2");
    auto s = list("SLI", 3);
    // Removes the header behind the list's back while it still displays voucher 2, as another
    // desktop would.
    ok("delete from tslsh where uid = 2");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    ASSERT_EQ(responder.texts().size(), 2);
    EXPECT_TRUE(responder.texts().last().contains(QStringLiteral("removed on another desktop")));
    EXPECT_EQ(rows("tslsh"), 1);
    // A delete that finds its voucher gone must not log anything either.
    EXPECT_EQ(rows("zlgrdellog"), 0);
}

TEST_F(AgencyList, ReceiptsAgainstAnInvoiceAskFirst)
{
    header("tslsh", 2, 3, "20240602", "2");
    // A receipt of another book adjusted against the invoice.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '2', '20240602', '20240610', -100, 70, 40)");
    auto s = list("SLI", 3);
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Bill adjusted or Payment Recived, are you sure to Delete")});
    EXPECT_EQ(rows("tslsh"), 1);
}

// Keys as the window system sends them: into the active window, through its shortcuts, to its
// focus.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The active window is looked up at every press, since the key before may have opened or
    // closed one. With no active window the key is dropped silently, which is why the test records
    // activation in activeAtStart.
    QWidget* w = QApplication::activeWindow();
    if (w && w->windowHandle()) QTest::keyClick(w->windowHandle(), key, mods);
    QApplication::processEvents();
}

// The book selection under the list it opened takes no key: Alt+M, Enter and F3 reach the list,
// Esc closes it, and the selection of a single book closes with it instead of waiting behind.
TEST_F(AgencyList, KeysReachOnlyTheListOverTheBookSelection)
{
    header("tslsh", 1, 3, "20240601", "1");
    // Leaves book 3 as the only active SLI book, which makes this the selection of a single book.
    ok("update mbook set inactive = 1 where id = 9");
    int lists = 0, edits = 0;
    registerScreen(L("forms\\inv\\yarn\\ag_invshow"), [&]() -> std::unique_ptr<QDialog> {
        ++lists;
        auto s = std::make_unique<ag_invshow>();
        s->Load();
        s->Init();
        return s;
    });
    registerScreen(L("forms\\inv\\yarn\\ag_invshowadd"), [&]() -> std::unique_ptr<QDialog> {
        ++edits;
        return nullptr;
    });
    handover().menuid1 = L("salinv");
    handover().bksub = L("SLI");
    handover().bkcode21 = L("SLI");
    auto selection = std::make_unique<invbkslc>();
    invbkslc* sel = selection.get();
    QString bookText, activeDuring, activeAfterExit;
    bool listExited = false;
    int pageAfterCtrlTab = -1, pageAfterBack = -1;
    QString activeAtStart;
    // Shared because the delayed check below writes it after the callback that started it has
    // returned.
    auto behind = std::make_shared<bool>(false);
    // Has to be set up before exec(), which blocks: everything in this callback runs inside the
    // nested event loops of the selection and the list.
    zavtest::whenModal<ag_invshow>([&, behind](ag_invshow* list) {
        // The desktop makes the opened list the active window.
        list->activateWindow();
        QApplication::setActiveWindow(list);
        activeAtStart = QTest::qWaitForWindowActive(list) ? QString() : QStringLiteral("not active: ");
        activeAtStart += QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString();
        press(Qt::Key_M, Qt::AltModifier);
        press(Qt::Key_Return);
        press(Qt::Key_F3);
        // Read after Alt+M, Enter and F3, so a key that slipped through to the selection would
        // show as a changed book.
        bookText = sel->bookList()->text1()->text();
        // The list's pages by key.
        auto* pages = list->findChild<QTabWidget*>();
        press(Qt::Key_Tab, Qt::ControlModifier);
        pageAfterCtrlTab = pages ? pages->currentIndex() : -1;
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        pageAfterBack = pages ? pages->currentIndex() : -1;
        activeDuring = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName() : QString();
        press(Qt::Key_Escape);
        listExited = !list->isVisible();
        // If Esc did not close the list, it is closed here, so the test fails on listExited and
        // does not hang in the list's loop.
        if (!listExited) list->reject();
        // A selection still waiting behind the list would take the next keys: it is seen and left.
        QTimer::singleShot(500, sel, [sel, behind] {
            if (!sel->isVisible()) return;
            *behind = true;
            sel->cmdExit();
        });
    });
    // Last resort against a hang: if nothing has closed the selection after 20 seconds, it is left
    // so that exec() returns and the checks can fail.
    QTimer::singleShot(20000, sel, [sel] { if (sel->isVisible()) sel->cmdExit(); });
    sel->exec();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(edits, 1);     // F3 in the list: its voucher in modification
    EXPECT_EQ(bookText, L("AGENCY SALES"));
    EXPECT_EQ(activeDuring, L("ag_invshow"));
    EXPECT_TRUE(listExited) << "active window: " << qPrintable(activeAtStart);
    EXPECT_EQ(pageAfterCtrlTab, 1);
    EXPECT_EQ(pageAfterBack, 0);
    EXPECT_FALSE(*behind) << "the book selection waited behind the closed list";
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(handover().fltrstr.isEmpty());
}

} // namespace
