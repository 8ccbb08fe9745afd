// The due challan list on a real company-year database: which challans and parties it offers,
// the ticks within the item limit, the gathered footer, the number tests and the bill it makes.
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "duechallantoinv.h"
#include "entrycontext.h"
#include "clist.h"
#include "handover.h"
#include "lookups.h"
#include "resultset.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// tests/forms/inv/screenshot-duechallan.sh: a picture of `w` in ZAV_SCREENSHOT_DIR.
void shot(QWidget* w, const char* name)
{
    // Without the variable nothing is shown. Otherwise the wait lets the window paint before it is
    // grabbed, and it is hidden again afterwards so that the test goes on as it would have.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1366, 768);
    w->show();
    w->move(0, 0);
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

// Each test stores its challans with challan(), opens the list with open() and reads it back with
// listed(). The accounts, tax category, transporters and policy they need are put in by SetUp.
class DueChallanTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The fixed date of 15/06/2026 lies inside this year. Tests use 01/04/2027, one day past
        // its end, to see a challan left out and an invoice date refused.
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        ctx().busstype = 16;
        ctx().authusercode = L("000002");
        setToday(QDate(2026, 6, 15));
        for (const char* t : {"mbook", "mas", "mstcat", "tslsh", "tslsh2", "tslsl", "tslsld", "tshih", "tshih2", "tshil", "tshild", "topenh",
                              "topenl", "topnld", "udata", "zlgr", "olgr", "mtpt", "magt", "tinsur"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        ok("insert into mbook (id, name, book, bktype, itemlmt) values (1, 'SALES', 'SLI', 1, 0), (5, 'PERFORMA A', 'SHI', 0, 0)");
        ok("insert into mas (id, name, add1, city, outvw, isseplr) values (1, 'PARTY A', 'RING ROAD', 'SURAT', 1, 1), "
           "(2, 'PARTY B', '', 'VAPI', 1, 0), (3, 'PARTY C', '', 'UNA', 1, 0), (10, 'SALES 1', '', '', 0, 0), (11, 'TAX 1', '', '', 0, 0), "
           "(14, 'SGST', '', '', 0, 0), (15, 'CGST', '', '', 0, 0)");
        // The category refers to accounts 10, 11, 14 and 15 of the insert above, so the two have
        // to be changed together.
        ok("insert into mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) values "
           "(1, 'GST 5', 'C', 5, 'S', 10, 11, 14, 15, 15)");
        // The two transporters differ in both flags: 7 gets the active policy and the copy tick, 8
        // has iginins set and gets no policy.
        ok("insert into mtpt (id, name, iginins, istptcopy) values (7, 'ROADWAYS', 0, 1), (8, 'NO COVER', 1, 0)");
        ok("insert into magt (id, name) values (4, 'AGENT K')");
        ok("insert into tinsur (uid, policyno, active) values (1, 'POL-1', 1)");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'chtoinv', 1)");
        // challan() numbers its lines with a recursive query, up to 1001 rows deep in the limit
        // test, and the session limit must not cut that short.
        ok("SET SESSION max_recursive_iterations = 100000");
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "BACKDATEBILL", "COSTCENTER", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE",
                              "INVGENONSIP"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        // func() runs once in the test program, with the first test; later tests use what it left
        // in the database.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        HandOver& h = handover();
        h.menuid1 = L("chtoinv");
        h.bkcode21 = L("1");
        h.bksub = L("SIP");
        responder.clear();
    }
    void TearDown() override
    {
        setToday(QDate());
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    // A challan of book 1 with `lines` lines of 100.00 each; `more` sets one more column ("col=value").
    void challan(qint64 uid, qint64 party, const char* psno, const char* date = "20260601", const char* more = "", int lines = 1)
    {
        // "uid_buid=5" is cut at the first equals sign into a column name and a value, which go at
        // the end of the two lists below. An empty text adds nothing to either.
        const QString extra = L(more);
        const QString col = extra.isEmpty() ? QString() : L(", ") + extra.section(u'=', 0, 0);
        const QString val = extra.isEmpty() ? QString() : L(", ") + extra.section(u'=', 1);
        // %2 is both the uid and the tail of the order number, so challan 101 has order ORD101. %6
        // fills amt and netamt, 100 for each line, and the freight of 10 stands apart from both.
        ok(QStringLiteral("insert into topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas, amt, netamt, fret, nobales, station, "
                          "id_mtpt, id_magt, ordno%1) values (%2, 1, 1, '%3', '%4', %5, %6, %6, 10, 1, 'SURAT', 7, 4, 'ORD%2'%7)")
               .arg(col, QString::number(uid), L(psno), L(date), QString::number(party), QString::number(100 * lines), val));
        ok(QStringLiteral("insert into topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, `date`) "
                          "with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) "
                          "select %2 * 10000 + n, %2, 1, %3, 7, 1, 1, 10, 10, 100, '%4' from s")
               .arg(QString::number(lines), QString::number(uid), QString::number(party), L(date)));
    }
    std::unique_ptr<duechallantoinv> open()
    {
        auto s = std::make_unique<duechallantoinv>();
        s->Load();
        return s;
    }
    QString one(const char* sql) { return db()->scalar(L(sql)).toString(); }
    // The challan list as shown: each number with its tick.
    QString listed()
    {
        ResultSet* v = rs(L("duechl_view"));
        QStringList out;
        // Gives for example "12#,13,9": three challans, the first one ticked. Without the view the
        // text is empty.
        for (int i = 1; v && i <= v->rowCount(); ++i)
            out << v->valueAt(i, L("psno")).toString().trimmed() + v->valueAt(i, L("tik")).toString().trimmed();
        return out.join(u',');
    }
    QTemporaryDir dir;
};

} // namespace

// Each challan differs from a plain pending one in one respect, so a wrong entry in the list
// points to its rule. Billed, cancelled, settled, is_stock 1 and next year's challans stay out;
// is_stock 2 stays in. Party C has nothing but a billed challan and is not offered at all.
TEST_F(DueChallanTest, PendingChallansAndPartiesOnOffer)
{
    challan(101, 1, "12");
    challan(102, 1, "20", "20260601", "uid_buid=5");
    challan(103, 1, "21", "20260601", "iscancel=1");
    challan(104, 1, "22", "20260601", "issettel=1");
    challan(105, 1, "23", "20260601", "is_stock=1");
    challan(106, 1, "13", "20260601", "is_stock=2");
    challan(107, 1, "24", "20270401");     // after the year of today
    challan(108, 1, "9");
    challan(109, 2, "30", "20260601", "is_stock=1");
    challan(110, 3, "31", "20260601", "uid_buid=5");
    auto s = open();
    EXPECT_EQ(s->windowTitle(), L("Due Challan List"));
    EXPECT_EQ(s->lblName->text(), L("Challan List"));
    ResultSet* parties = rs(L("tmpMasList"));
    ASSERT_TRUE(parties);
    QStringList names;
    for (int i = 1; i <= parties->rowCount(); ++i) names << parties->valueAt(i, L("name")).toString().trimmed();
    EXPECT_EQ(names.join(u','), L("PARTY A,PARTY B"));
    // Stock-only challans only: the party is offered with an empty list.
    s->partyChosen(2);
    EXPECT_EQ(s->listedCount(), 0);
    EXPECT_EQ(s->totbales->text(), L("0"));
    s->partyChosen(1);
    EXPECT_EQ(s->lblName->text(), L("Party Name : PARTY A"));
    EXPECT_TRUE(s->issepbale->isChecked());
    EXPECT_EQ(listed(), L("12,13,9"));
    EXPECT_EQ(s->totbales->text(), L("3"));
    s->tick(0);
    EXPECT_EQ(listed(), L("12#,13,9"));
    // A party choice clears the ticks.
    s->partyChosen(1);
    EXPECT_EQ(listed(), L("12,13,9"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

// In the first three cases the challan has one line more than the limit allows, so the tick is
// refused and the box stays empty. Limit 0 sets no limit.
TEST_F(DueChallanTest, TicksStayWithinTheItemLimit)
{
    const struct {
        int limit, lines;
        const char* shown;  // the limit as the message shows it; nullptr: the tick is taken
    } cases[] = {{2, 3, "  2"}, {25, 26, " 25"}, {1000, 1001, "***"}, {0, 3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        ok("delete from topenh");
        ok("delete from topenl");
        ok(QStringLiteral("update mbook set itemlmt = %1 where id = 1").arg(c.limit));
        challan(101, 1, "12", "20260601", "", c.lines);
        auto s = open();
        EXPECT_EQ(s->itemLimit(), c.limit);
        s->partyChosen(1);
        responder.clear();
        s->tick(0);
        if (!c.shown) {
            EXPECT_EQ(listed(), L("12#"));
            EXPECT_TRUE(responder.shown().isEmpty());
            continue;
        }
        EXPECT_EQ(listed(), L("12"));
        ASSERT_EQ(responder.shown().size(), 1);
        // The limit is shown in three characters: 2 as "  2", 25 as " 25", and 1000, which does
        // not fit, as "***".
        EXPECT_EQ(responder.shown()[0].text, L("Invoice Item Limit Exceeds.....") + QString(16, u' ') + L("\n\nAllowed Items are ") +
                                                 L(c.shown) + u'\n');
        EXPECT_EQ(responder.shown()[0].title, L("ZAV::Error"));
        EXPECT_FALSE(s->cmdadd->isEnabled());
    }
}

TEST_F(DueChallanTest, TicksGatherTheFooterAndLrDetails)
{
    challan(101, 1, "12");
    challan(102, 1, "13", "20260602", "", 2);
    // Challan 102 now differs from 101 in order, station, transporter and bales, so the footer
    // shows which challan it took them from.
    ok("update topenh set ordno = 'LAST', station = 'VAPI', id_mtpt = 8, nobales = 3 where uid = 102");
    auto s = open();
    s->partyChosen(1);
    s->tick(0);
    s->tick(1);
    // The lines give 100 + 200 = 300, the freights 10 + 10 = 20, together 320. Bales are added up
    // as well, 1 + 3 = 4, while order and transport come from one challan.
    EXPECT_EQ(numOf(s->amt->value()).toString(2), L("300.00"));
    EXPECT_EQ(numOf(s->fret->value()).toString(2), L("20.00"));
    EXPECT_EQ(numOf(s->totadd->value()).toString(2), L("20.00"));
    EXPECT_EQ(s->netamt->text(), L("320"));
    EXPECT_EQ(numOf(s->nobales->value()).toString(0), L("4"));
    // The last ticked challan in the working set's order gives the order and transport.
    EXPECT_EQ(s->ordno->text(), L("LAST"));
    EXPECT_EQ(s->station->text(), L("VAPI"));
    EXPECT_EQ(lookupId(s->tptdisp), 8);
    // That transporter carries no insurance: no policy.
    EXPECT_EQ(s->policyn->text(), QString());
    // Taking the second tick off leaves challan 101, so transporter 7 comes back and with it the
    // policy and the copy tick.
    s->tick(1);
    EXPECT_EQ(lookupId(s->tptdisp), 7);
    EXPECT_EQ(s->policyn->text(), L("POL-1"));
    EXPECT_TRUE(s->istptcopy->isChecked());
    // On % gives the On Amount whatever was typed there.
    s->onprcnt->setValue(QVariant::fromValue(Decimal::fromString(L("10"))));
    s->onamt->setValue(QVariant::fromValue(Decimal::fromString(L("55"))));
    // A typed policy does not last either: recalc() puts back the one that goes with the
    // transporter. The net is 100 plus 10 freight less the On Amount of 10, so 100.
    s->policyn->setValue(L("TYPED"));
    s->recalc();
    EXPECT_EQ(numOf(s->onamt->value()).toString(2), L("10.00"));
    EXPECT_EQ(s->netamt->text(), L("100"));
    EXPECT_EQ(s->policyn->text(), L("POL-1"));
}

TEST_F(DueChallanTest, KeysTickFocusAndLeave)
{
    challan(101, 1, "12");
    challan(102, 1, "13");
    auto s = open();
    s->partyChosen(1);
    s->show();
    s->chitdesp->list1()->setCurrentRow(1);
    // F6 goes to the screen and not to the list, and moves the list from its second row to the
    // first. Space is then sent to the list and ticks that row; a second Space takes the tick off.
    QTest::keyClick(s.get(), Qt::Key_F6);
    EXPECT_EQ(s->chitdesp->list1()->currentRow(), 0);
    QTest::keyClick(s->chitdesp->list1(), Qt::Key_Space);
    EXPECT_EQ(listed(), L("12#,13"));
    QTest::keyClick(s->chitdesp->list1(), Qt::Key_Space);
    EXPECT_EQ(listed(), L("12,13"));
    // Esc leaves as Exit does: the working sets go.
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_EQ(s->result(), int(QDialog::Rejected));
    EXPECT_FALSE(rs(L("tmpChFll")));
}

// The refusals come first and must store nothing; then the same screen makes a real bill and is
// checked for what the bill leaves behind.
TEST_F(DueChallanTest, NumbersAndRefusalsBeforeTheBill)
{
    challan(101, 1, "12");
    challan(102, 1, "13");
    auto s = open();
    // The year's first bill: 1, today.
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("1"));
    EXPECT_EQ(s->invDate->value().toDate(), QDate(2026, 6, 15));
    s->partyChosen(1);
    responder.clear();
    EXPECT_FALSE(s->addToInvoice());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("No Challan Selected, Please Check!!"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV::Error"));

    // The number is stored right-aligned in 10 characters. From this bill the screen proposes 9 +
    // 1 = 10 and the bill's own date, not today.
    ok("insert into tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) values (1, 1, 1, '         9', '20260505', 1)");
    s->getinvno(1);
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("10"));
    EXPECT_EQ(s->invDate->value().toDate(), QDate(2026, 5, 5));
    // Each row is built to fail one test: 95 is dated before bill 9, 9 is dated after it but
    // already used, and 11 is dated one day past the year.
    const struct {
        const char* number;
        QDate date;
        const char* shown;
        const char* title;
    } refusals[] = {
        {"95", QDate(2026, 5, 1), "Bill No not acceptable in back date entry", "ZAV:Error"},   // answered No
        {"9", QDate(2026, 5, 6), "Duplicate Bill No.", "ZAV:Error"},
        {"11", QDate(2027, 4, 1), "Invoice Date is not valid, Please Check!!", "ZAV::Error"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.number);
        // Choosing the party again clears the tick of the turn before. Without it, tick(0) would
        // take that tick off and the message would be that no challan is selected.
        s->partyChosen(1);
        s->tick(0);
        s->invNo->setValue(QVariant::fromValue(Decimal::fromString(L(r.number))));
        s->invDate->setValue(r.date);
        responder.clear();
        EXPECT_FALSE(s->addToInvoice());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L(r.shown));
        EXPECT_EQ(responder.shown()[0].title, L(r.title));
        EXPECT_EQ(one("select count(*) from tslsh"), L("1"));
    }
    // As text 10 sorts before 9: no question, and the bill is made, due after the party's 30
    // credit days as a typed invoice of the party is; the screen says which.
    ok("update mas set crday = 30 where id = 1");
    s->invNo->setValue(QVariant::fromValue(Decimal(10)));
    s->invDate->setValue(QDate(2026, 5, 1));
    // Makes sure there is an amount on the screen, so that the zero after the bill shows it was
    // cleared.
    EXPECT_FALSE(numOf(s->amt->value()).isZero());
    responder.clear();
    EXPECT_TRUE(s->addToInvoice());
    EXPECT_EQ(responder.texts(), QStringList{L("Invoice 10 made")});
    // 100 plus 10 freight is 110, with 5 % tax 115.50, rounded to 116. The due date is 01/05 plus
    // 30 days, 31/05. The condition uid > 1 leaves out bill 9 stored above.
    EXPECT_EQ(one("select concat_ws(' ', trim(bn), `date`, psno, netamt, duedate) from tslsh where uid > 1"), L("10 20260501 12 116.00 20260531"));
    // Nothing of the billed challan stays on the screen.
    EXPECT_TRUE(numOf(s->amt->value()).isZero());
    EXPECT_EQ(s->netamt->text(), L("0"));
    // 1 is what the emptied footer shows for bales; the challan left in the list is not ticked.
    EXPECT_EQ(numOf(s->nobales->value()).toString(0), L("1"));
    // Refreshed: the billed challan has left the list, the next number is proposed.
    EXPECT_EQ(listed(), L("13"));
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("11"));

    // Proforma without a proforma book.
    ok("delete from mbook where book = 'SHI'");
    // The book is deleted before the screen is opened, so its list of proforma books is empty from
    // the start.
    auto p = open();
    p->partyChosen(1);
    p->tick(0);
    p->proformaToggled(true);
    responder.clear();
    EXPECT_FALSE(p->addToInvoice());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("Error in Performa Book List"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV::Error"));
}

// Makes a proforma bill in a book picked on the screen, then opens the same screen class under
// each of its registered paths.
TEST_F(DueChallanTest, ProformaChallanOfTheChosenBookAndTheScreensThatOpenIt)
{
    challan(101, 1, "12");
    // Gives book 5 a last number of 3. The proposal of 4 then shows that the number comes from the
    // proforma bills, since no sales bill is stored.
    ok("insert into tshih (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) values (1, 5, 1, '         3', '20260610', 1)");
    auto s = open();
    s->masList->setSeleval(1);
    s->partyChosen(1);
    s->tick(0);
    s->proformaToggled(true);
    EXPECT_TRUE(s->performaBookList->isEnabled());
    s->performaBookList->setSeleval(5);
    s->proformaBookLeft();
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("4"));
    EXPECT_EQ(s->invDate->value().toDate(), QDate(2026, 6, 10));
    shot(s.get(), "duechallantoinv.png");
    ASSERT_TRUE(s->addToInvoice()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select concat_ws(' ', trim(bn), id_mbook, psno) from tshih where uid > 1"), L("4 5 12"));
    // The challan is marked with the proforma book type, and the bill adds nothing to the sales
    // bills or to zlgr.
    EXPECT_EQ(one("select concat_ws(' ', bntype, (select count(*) from tslsh), (select count(*) from zlgr)) from topenh where uid = 101"),
              L("SHI 0 0"));
    // Still the proforma book after the refresh.
    EXPECT_TRUE(s->proforma());
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("5"));
    s->proformaToggled(false);
    // With proforma off, the number comes from the sales bills again. There are none, so it is 1.
    EXPECT_EQ(numOf(s->invNo->value()).toString(0), L("1"));

    clearScreens();
    registerDueChallanToInvScreen();
    // Three paths lead to one class, told here by the object name. The screens are cleared first,
    // so that what makeScreen() finds comes from this registration.
    for (const char* m : {"forms\\inv\\duechallantoinv", "forms\\inv\\duechallantoinv_2", "forms\\inv\\duechallantoinv_maswise_bulkgen_cost"}) {
        std::unique_ptr<QDialog> d = makeScreen(L(m));
        ASSERT_TRUE(d) << m;
        EXPECT_EQ(d->objectName(), L("duechallantoinv")) << m;
    }
}
