// Unit despatches by the FIFO method on a real company-year database: the list (stepping, the
// bale count, the checks of Add, Edit and Delete, the finds and the search keys, a delete the
// server refuses) and the entry as a policy of the grey entry (its checks, the kept serial, the
// calc's stamps, line deletion and Exit).
#include "invlistfixture.h"

#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "invshowgdfifoprdadd.h"
#include "invshowgrey.h"
#include "invshowgreyadd.h"
#include "keycodes.h"
#include "mygrid.h"
#include "registry.h"
#include "screens.h"
#include "stockbal.h"
#include "txt.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Book 9 of unit despatches; units 1 and 2; parties 11 and 12; product 30 with marka 40.
class FifoDespatch : public InvListTest {
protected:
    // Every test starts from the same rows and settings. The base fixture goes first, because the
    // statements below need its database. Voucher headers and lines are left empty here; a test
    // adds its own through head() and lines().
    void SetUp() override
    {
        InvListTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = L("000007");
        ctx().devmode = true;
        // The day is pinned so that results do not depend on when the tests run. It lies after the
        // 1 and 2 June dates of the vouchers the tests insert.
        setToday(QDate(2024, 6, 15));
        clearSettings();
        setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
        setSetting(L("FIFOGDISSUE"), SettingValue::yesNo(true));
        emptyTables({"mbook", "mas", "magt", "mtpt", "munit", "mprd", "mmarka", "tgduh", "tgduh2", "tgdul", "ttdsl", "zlgr", "olgr",
                     "zlgrdellog", "tpurl"});
        // A run that broke off in the delete test can leave this trigger in the database, where it
        // would refuse header deletes in later tests.
        ok("drop trigger if exists refuse_tgduh");
        ctx().usercd = L("000002");
        emptyTables({"udata"});
        // The right belongs to user 000002, the usercd set above, and its fcd is the same 'unitgd'
        // that list() and entry() hand over as menuid1. The three must stay in step.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'unitgd', 1)");
        // The lock date is later than all the voucher dates used here, so a save that succeeds
        // also shows that this entry does not apply the lock. The head 77 is there to be found
        // unchanged after a save.
        ok("insert into mbook (id, book, name, type, bktype, booklock, id_drhead) values "
           "(9, 'PGU', 'UNIT GD', 'S', 1, '20250331', 77)");
        ok("insert into munit (id, name) values (1, 'UNIT ONE'), (2, 'UNIT TWO')");
        ok("insert into mas (id, name) values (11, 'BALAJI WEAVERS'), (12, 'KRISHNA SILK')");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mprd (id, name) values (30, 'GREY 60')");
        ok("insert into mmarka (id, name, id_mprd) values (40, 'SHREE', 30)");
        // One receipt line with 10 pieces and pcsr 0. Tests that delete despatch lines read pcsr
        // back and expect it still to be 0.
        ok("insert into tpurl (euid, uid, pcs, pcsr) values (1, 500, 10, 0)");
    }
    // The trigger goes while the base fixture still has its database. The date, the settings and
    // devmode outlive a test object, so they are put back for the tests that follow.
    void TearDown() override
    {
        ok("drop trigger if exists refuse_tgduh");
        ctx().devmode = false;
        setToday(QDate());
        clearSettings();
        InvListTest::TearDown();
    }
    // Writes a header straight into the table, past the checks of the entry. The id_mas of 1 means
    // unit 1 of munit here, not an account of mas. A batch other than 0 marks the voucher as made
    // from a batch card. The bn is pasted into the SQL, so a quote in it must be passed doubled.
    void head(int uid, const char* date, int slno, const char* bn = "", int batch = 0, int branch = 1)
    {
        ok(QStringLiteral("insert into tgduh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, id_magt, uid_tjbomh) "
                          "values (%1, '%2', %3, '%4', 9, %5, 1, 1, %6)")
               .arg(QString::number(uid), L(date), QString::number(slno), L(bn), QString::number(branch), QString::number(batch)));
    }
    // Adds one line per lot, each with 2 pieces, 100 metres and an amount of 10, so four lots show
    // 8.00 pieces. The party of a line is id_mas2, here 11. Unit and agent stay unset on these
    // lines.
    void lines(int uid, std::initializer_list<const char*> lots)
    {
        for (const char* lot : lots)
            ok(QStringLiteral("insert into tgdul (uid, id_mbook, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter, amt) "
                              "values (%1, 9, 30, 40, 11, '%2', 2, 100, 10)")
                   .arg(QString::number(uid), L(lot)));
    }
    // The handover is filled before the list is built, since the screen takes its book and menu
    // from there. With no voucher chosen the list opens on the last one of the book.
    std::unique_ptr<invshowgrey> list(int autogen = 0)
    {
        handover().bksub = L("PGU");
        handover().bkcode21 = L("9");
        handover().menuid1 = L("unitgd");
        handover().autogen21 = autogen;
        auto s = std::make_unique<invshowgrey>(nullptr, true);
        s->Load();
        s->Init();
        return s;
    }
    // A uid of 0 or less opens a new voucher, a positive one opens that voucher for edit. The
    // result is null when Load refuses, so callers check it before use.
    std::unique_ptr<invshowgreyadd> entry(qint64 uid = -99)
    {
        HandOver& h = handover();
        h.menuid1 = L("unitgd");
        h.bksub = L("PGU");
        h.bkcode21 = L("9");
        h.uid21 = uid;
        h.addmode21 = uid <= 0;
        h.showrun = true;
        auto s = std::make_unique<invshowgreyadd>(nullptr, fifoDespatchPolicy());
        if (!s->Load()) return nullptr;
        s->refresh();
        return s;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    int rows(const char* table) { return text(QStringLiteral("select count(*) from %1").arg(L(table))).toInt(); }

    // Holds the CSETUP.DBF that the entry context points to, so it has to live as long as the test
    // does.
    QTemporaryDir dir;
};

} // namespace

TEST_F(FifoDespatch, EmptyBookThenSteppingAndBales)
{
    QString opened;
    // Stands in for the entry screen: it notes the uid and the mode handed over and opens no
    // dialog. Add and Edit still return true when the factory gives null.
    registerScreen(L("forms\\inv\\invshowgreyadd_pgu_fifo"), [&]() -> std::unique_ptr<QDialog> {
        opened = QString::number(handover().uid21) + u'|' + (handover().addmode21 ? u'A' : u'E');
        return nullptr;
    });
    auto e = list();
    // With no voucher in the book the uid is -99, Edit and Delete refuse, and Add hands on that
    // same -99 in add mode.
    EXPECT_EQ(e->invuid(), -99);
    EXPECT_EQ(e->text("totpcs"), L("0.00"));
    EXPECT_FALSE(e->editVoucher());
    EXPECT_FALSE(e->deleteVoucher());
    EXPECT_TRUE(e->addVoucher());
    EXPECT_EQ(opened, L("-99|A"));

    // Equal date and serial step by uid; Prev. on the first and Next on the last stay.
    head(5, "20240601", 1);
    // Uid 5 went in before uid 3, so the walk 3, 5, 7 expected below cannot come from the order of
    // insertion.
    head(3, "20240601", 1);
    head(7, "20240602", 2);
    // Four lines make three bales: the repeated A counts once, B once, and the "A " with a
    // trailing space once more.
    lines(3, {"A", "A", "B", "A "});
    auto s = list();
    EXPECT_EQ(s->invuid(), 7);
    EXPECT_EQ(s->text("heading"), L("PROCESS UNIT "));
    EXPECT_EQ(s->text("party"), L("UNIT ONE"));
    EXPECT_EQ(s->text("address"), L("Company Unit "));
    for (const char* b : {"FST", "PRV"}) s->getuid(L(b));
    EXPECT_EQ(s->invuid(), 3);
    s->getuid(L("NXT"));
    EXPECT_EQ(s->invuid(), 5);
    s->getuid(L("LST"));
    s->getuid(L("NXT"));
    EXPECT_EQ(s->invuid(), 7);
    s->setInvuid(3);
    s->showVoucher();
    EXPECT_EQ(s->text("totitemsCaption"), L("Tot.Bales"));
    EXPECT_EQ(s->text("totitems"), L("3"));
    EXPECT_EQ(s->text("totpcs"), L("8.00"));
    EXPECT_EQ(s->cell(0, 2), L("A"));
    EXPECT_EQ(s->cell(0, 6), L("BALAJI WEAVERS"));
    EXPECT_TRUE(s->editVoucher());
    EXPECT_EQ(opened, L("3|E"));
}

TEST_F(FifoDespatch, ChecksOfAddEditAndDelete)
{
    head(3, "20240601", 1, "", 55);
    head(4, "20240602", 2);
    // This row ties a TDS challan to voucher 4 of book 9, which blocks its edit.
    ok("insert into ttdsl (uid, id_mbook, tdsch) values (4, 9, 1)");
    registerScreen(L("forms\\inv\\invshowgreyadd_pgu_fifo"), []() -> std::unique_ptr<QDialog> { return nullptr; });
    struct Case {
        qint64 uid;
        bool edit;
        const char *text, *title;
    } cases[] = {
        {3, true, "Cant Edit, Autogenerated from batch card", "ZAV::Error"},
        {3, false, "Cant Delete, Autogenerated from batch card", "ZAV::Error"},
        {4, true, "TDS Challan Generated, Please Check", "ZAV::Alert"},
    };
    // Each case takes a new list and a cleared responder, so the first message shown belongs to
    // that case. Title and text are both compared, as the challan check is an alert and the batch
    // card check an error.
    for (const Case& c : cases) {
        auto s = list();
        s->setInvuid(c.uid);
        s->showVoucher();
        responder.clear();
        EXPECT_FALSE(c.edit ? s->editVoucher() : s->deleteVoucher()) << c.text;
        ASSERT_FALSE(responder.shown().isEmpty()) << c.text;
        EXPECT_EQ(responder.shown().first().text, L(c.text));
        EXPECT_EQ(responder.shown().first().title, L(c.title));
    }
    EXPECT_EQ(rows("tgduh"), 2);
    // Here the refusal comes from the autogen flag handed to the list, not from any voucher.
    auto a = list(1);
    responder.clear();
    EXPECT_FALSE(a->addVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Addition is Not Allowed in Autogenerated Vouchers")});
}

TEST_F(FifoDespatch, FindsAndSearchKeys)
{
    head(3, "20240601", 1, "O''NEIL");
    // The empty reference matters: the list opens on this voucher and presets its serial 2, which
    // matches no reference number, so the find fails.
    head(4, "20240602", 2, "");
    auto s = list();
    // The preset text is the serial, the find compares the reference number.
    EXPECT_EQ(s->findNumber->text(), L("2"));
    EXPECT_FALSE(s->findByNumber());
    EXPECT_EQ(responder.shown().last().text, L("Voucher Not Found"));
    // The quote is typed singly, as a user would, and must still match the stored O'NEIL.
    s->findNumber->setText(L("O'NEIL"));
    EXPECT_TRUE(s->findByNumber());
    EXPECT_EQ(s->invuid(), 3);
    // No voucher has this date. A failed find leaves voucher 3 on show instead of moving or
    // emptying the list.
    s->findDate->setText(L("05/06/2024"));
    EXPECT_FALSE(s->findByDate());
    EXPECT_EQ(responder.shown().last().text, L("Date Not Found"));
    EXPECT_EQ(s->invuid(), 3);

    QStringList got;
    // Notes the search option of each key, with a plus when the list handed itself over as the
    // calling form.
    registerScreen(L("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        got << QString::number(handover().defaopt21) + (handover().formName1 == s.get() ? L("+") : L("-"));
        return nullptr;
    });
    // The order of the keys gives the options 1 to 5; Shift+F9 is 3 and plain F9 is 4.
    for (int key : {keycode::F7, keycode::F8, keycode::ShiftF9, keycode::F9, keycode::CtrlF11}) s->handleKey(key);
    EXPECT_EQ(got.join(u' '), L("1+ 2+ 3+ 4+ 5+"));
}

TEST_F(FifoDespatch, DeleteTakesLinesAndHeaderOrNothing)
{
    head(3, "20240601", 1);
    head(4, "20240602", 2);
    lines(3, {"A"});
    lines(4, {"A", "B"});
    auto s = list();
    ASSERT_EQ(s->invuid(), 4);
    // The server now refuses the header delete with an error, while deleting lines alone would
    // still work. That is how a half done deletion would show itself.
    ok("create trigger refuse_tgduh before delete on tgduh for each row signal sqlstate '45000' set message_text = 'kept'");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete the Bill"), L("Error Occurs while perofrming Deletion")}));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    // Both counts in one number: 2 headers times 10 plus 3 lines is 23. A value of 21 would mean
    // that the two lines of voucher 4 had gone without their header.
    EXPECT_EQ(rows("tgduh") * 10 + rows("tgdul"), 23);
    EXPECT_EQ(s->invuid(), 4);
    ok("drop trigger refuse_tgduh");

    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    EXPECT_EQ(s->invuid(), 3);
    // Only the one line of voucher 3 is left, so the lines of voucher 4 went with its header.
    EXPECT_EQ(text("select group_concat(uid) from tgdul"), L("3"));
    // The book's first voucher: an empty one is shown, First finds the others.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->deleteVoucher());
    // Counts cannot be negative, so a sum of 0 proves all three tables empty, zlgrdellog included.
    EXPECT_EQ(rows("tgduh") + rows("tgdul") + rows("zlgrdellog"), 0);
    EXPECT_EQ(s->text("totpcs"), L("0.00"));
    EXPECT_FALSE(s->editVoucher());
}

TEST_F(FifoDespatch, EntryChecksSerialAndStamps)
{
    head(3, "20240601", 4);
    head(8, "20240601", 5, "", 0, 2);   // another branch
    // No book lock, debit account or party lock: only the unit, the agent and the date.
    const struct {
        const char *empty, *text;
    } refusals[] = {{"munit", "Error in party name please check"}, {"magt", "Error in agent/sales man name please check"}};
    // Each round empties one master, so that a new entry has nothing to choose there and the save
    // must refuse. Both masters are then filled again; the duplicate key clause leaves rows that
    // still exist as they are, so the next round lacks its own table only.
    for (const auto& r : refusals) {
        ok(QStringLiteral("delete from %1").arg(L(r.empty)));
        auto x = entry();
        ASSERT_TRUE(x);
        EXPECT_FALSE(x->save());
        EXPECT_EQ(responder.shown().last().text, L(r.text));
        ok("insert into munit (id, name) values (1, 'UNIT ONE'), (2, 'UNIT TWO') on duplicate key update name = name");
        ok("insert into magt (id, name) values (1, 'RAMESH') on duplicate key update name = name");
    }
    EXPECT_EQ(rows("tgduh"), 2);
    auto s = entry();
    ASSERT_TRUE(s);
    s->partyList->setSeleval(2);
    s->agentList->setSeleval(1);
    s->vehnoBox->setText(L("GJ5"));

    // A serial used in this branch is asked; No keeps the voucher unsaved, Yes stores a second.
    s->serialBox->setValue(QVariant::fromValue(Decimal(4)));
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{L("Please Check, This Serial No Already Exist\nWant to Continue..")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Confirm"));
    // The refused save left the serial in place, so the same question comes again.
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->save());
    const qint64 uid = s->invuid();
    EXPECT_EQ(text("select count(*) from tgduh where slno = 4 and id_mbook = 9"), L("2"));
    // concat_ws leaves out NULL values, so ifnull keeps their places. The result reads unit 2,
    // agent 1, an empty id_uadd and id_drcode 0: the head 77 of the book is not carried into the
    // voucher.
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', id_mas, id_magt, ifnull(id_uadd, ''), ifnull(id_drcode, 0)) from tgduh where uid = %1")
                       .arg(uid)),
              L("2|1||0"));
    EXPECT_EQ(text("select id_drhead from mbook where id = 9"), L("77"));

    // A serial used only in another branch is not asked.
    auto n = entry();
    n->partyList->setSeleval(1);
    n->agentList->setSeleval(1);
    n->serialBox->setValue(QVariant::fromValue(Decimal(5)));
    responder.clear();
    ASSERT_TRUE(n->save());
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));

    // The calc: transport, totals, whole bales and freight; the lines take unit and agent.
    ok(QStringLiteral("insert into tgdul (uid, id_mprd, id_mas2, baleno, pcs, meter, amt) values (%1, 30, 11, 'A', 3, 50, 12.5), "
                      "(%1, 30, 11, 'B', 4, 60, 0)").arg(uid));
    // 2.6 bales are stored as 3 and a freight of 99.6 as 100.00. The pieces 3 and 4 add up to
    // 7.00, the amounts 12.5 and 0 to 12.50.
    s->balesBox->setValue(QVariant::fromValue(Decimal::fromString(L("2.6"))));
    s->tptfretBox->setValue(QVariant::fromValue(Decimal::fromString(L("99.6"))));
    s->grnoBox->setText(L("LR7"));
    ASSERT_TRUE(s->cmdcalc());
    // The GJ5 typed into the vehicle box earlier is expected to be empty in the table, and so is
    // id_uedit.
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', pcs, amt, nobales, tptfret, grno, ifnull(vehno, ''), ifnull(id_uedit, '')) "
                                  "from tgduh where uid = %1").arg(uid)),
              L("7.00|12.50|3|100.00|LR7||"));
    // The two lines were inserted without unit, agent or book, so these values can only come from
    // the entry. The unit goes into both id_mas and id_munit.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat_ws('|', id_mas, id_munit, id_magt, id_mbook) order by euid) from tgdul "
                                  "where uid = %1").arg(uid)),
              L("2|2|1|9,2|2|1|9"));
    // After a change of unit the lines follow.
    s->partyList->setSeleval(1);
    ASSERT_TRUE(s->save());
    // The text 11 is id_mas 1 followed by id_munit 1, not account 11. With distinct, a line left
    // at unit 2 would add a second value.
    EXPECT_EQ(text(QStringLiteral("select group_concat(distinct concat(id_mas, id_munit)) from tgdul where uid = %1").arg(uid)), L("11"));
    EXPECT_EQ(rows("tgduh2") + rows("zlgr") + rows("olgr"), 0);

    // Any line goes alone, the only one too; Exit then removes the header only.
    const qint64 euidB = text(QStringLiteral("select max(euid) from tgdul where uid = %1").arg(uid)).toLongLong();
    const qint64 euidA = text(QStringLiteral("select min(euid) from tgdul where uid = %1").arg(uid)).toLongLong();
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    EXPECT_TRUE(s->deleteLine(euidB, 2));
    EXPECT_TRUE(s->deleteLine(euidA, 1));
    // Deleting despatch lines gives nothing back to the receipt line; its pcsr stays as it was set
    // up.
    EXPECT_EQ(text("select cast(pcsr as char) from tpurl"), L("0.00"));
    s->cmdexit();
    EXPECT_EQ(text(QStringLiteral("select count(*) from tgduh where uid = %1").arg(uid)), L("0"));
    EXPECT_EQ(rows("zlgrdellog"), 0);
}

TEST_F(FifoDespatch, UnitBalancesFollowTheStoredLines)
{
    auto s = entry();
    ASSERT_TRUE(s);
    s->partyList->setSeleval(1);
    s->agentList->setSeleval(1);
    // The voucher is saved before any line, because the line form needs the uid of a stored
    // header.
    ASSERT_TRUE(s->save());
    const qint64 uid = s->invuid();
    // Opens the line form the way the entry does, through the handover: a negative euid adds a
    // line, a stored one edits it. The form gets the entry as its caller, so the entry must still
    // exist while a line is worked on.
    const auto line = [&](qint64 euid) {
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = L("9");
        h.addmode21 = euid < 0;
        h.invItemLimit21 = 0;
        h.callFromForm1 = s.get();
        auto f = std::make_unique<invshowgdfifoprdadd>(fifoLineForms()[0]);
        EXPECT_TRUE(f->Load());
        f->prepare();
        return f;
    };
    auto f = line(-99);
    f->product()->setSeleval(30);
    // The product is chosen and left before the marka, since marka 40 belongs to product 30.
    f->productLeft(false);
    f->list(L("markalst"))->setSeleval(40);
    f->list(L("invRECmas"))->setSeleval(11);
    f->setNumber(L("pcs"), Decimal(10));
    f->setNumber(L("meter"), Decimal::fromString(L("100.25")));
    ASSERT_TRUE(f->save()) << qPrintable(responder.texts().join(u'|'));
    const QString upto = L("20250401");
    // Gives pieces and metres of product 30, marka 40 at one unit as one text, such as
    // 10.00/100.25.
    const auto prd = [&](qint64 unit) {
        const UnitBal b = getUnitProcessBalPrd(unit, upto, 30, 40, L("PUC"));
        EXPECT_TRUE(b.ok);
        return b.pcs.toString(2) + u'/' + b.meter.toString(2);
    };
    EXPECT_EQ(prd(1), L("10.00/100.25"));
    EXPECT_EQ(prd(2), L("0.00/0.00"));

    // 10 pieces to 7, and the voucher to the other unit.
    const qint64 euid = text(QStringLiteral("select euid from tgdul where uid = %1").arg(uid)).toLongLong();
    auto e = line(euid);
    e->setNumber(L("pcs"), Decimal(7));
    ASSERT_TRUE(e->save());
    // Changing the unit on the header must carry the stored line along. Unit 1 falls to zero and
    // unit 2 takes the edited 7 pieces with the untouched 100.25 metres.
    s->partyList->setSeleval(2);
    ASSERT_TRUE(s->save());
    EXPECT_EQ(prd(1), L("0.00/0.00"));
    EXPECT_EQ(prd(2), L("7.00/100.25"));
    // This call counts the same despatch with the opposite sign: 7 pieces at unit 2 come out as
    // -7.
    const UnitBal all = getUnitProcessBal(2, upto, 30, 0, 40, 0, L("PUC"));
    EXPECT_TRUE(all.ok);
    EXPECT_EQ(all.pcs, Decimal(-7));

    // Deleted from the list: nothing stays at either unit; no receipt line changed.
    s.reset();
    auto l = list();
    ASSERT_EQ(l->invuid(), uid);
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(l->deleteVoucher());
    EXPECT_EQ(prd(1), L("0.00/0.00"));
    EXPECT_EQ(prd(2), L("0.00/0.00"));
    EXPECT_EQ(text("select cast(pcsr as char) from tpurl"), L("0.00"));
}

TEST_F(FifoDespatch, OnShow)
{
    // As a user meets them: the list on a voucher with lines, and the voucher opened for edit
    // with Esc taking it to its L.R. page (the remark first, the transport fields closed).
    head(3, "20240601", 1, "R-7");
    ok("update tgduh set grno = 'LR55', grdt = '2024-06-01', tptfret = 250, nobales = 3, station = 'SURAT', id_mtpt = 0 where uid = 3");
    lines(3, {"A", "A", "B"});
    // Pictures are taken only when this variable names a folder; the checks run either way.
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto l = list();
    l->show();
    // A widget reports focus only in the active window, so the window is activated and the events
    // are processed before focus is relied on.
    QApplication::setActiveWindow(l.get());
    QApplication::processEvents();
    EXPECT_EQ(l->text("totitems"), L("2"));
    if (!shots.isEmpty()) {
        l->move(0, 0);
        QTest::qWait(400);
        l->grab().save(shots + QStringLiteral("/invshowgrey_pgu_fifo-list.png"));
    }
    l->hide();

    auto s = entry(3);
    ASSERT_TRUE(s);
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    // Esc is sent to the grid, so the grid gets the focus first.
    s->grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s->grnoBox->text().trimmed(), L("LR55"));
    EXPECT_FALSE(s->vehnoBox->isVisible());
    EXPECT_EQ(s->grid->model()->columnCount(), 7);
    QTest::keyClick(s->grid, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(s->remarkBox->hasFocus());
    // The L.R. number is filled in but closed, which is why the focus lands on the remark.
    EXPECT_FALSE(s->grnoBox->isEnabled());
    if (!shots.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shots + QStringLiteral("/invshowgreyadd_pgu_fifo-lr.png"));
    }
}
