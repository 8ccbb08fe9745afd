// The challan pick of process bills on the grey entry, G.D. generation from a received voucher
// and the link viewers, on a real company-year database.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "gdgenerate.h"
#include "handover.h"
#include "invlines.h"
#include "invshowgreyadd.h"
#include "linkviewers.h"
#include "lookups.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "rowsource.h"
#include "salelines.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTemporaryDir>

namespace {

// Takes a plain char pointer, so names held in variables or parameters convert too, which
// QStringLiteral cannot do. The bytes are read as Latin-1.
QString L(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

// Fixture in which every test starts from emptied tables and the same small set of masters.
// Vouchers and challans are not part of it: a test calls bills() for them first, then open() for
// the form, and checks the outcome in the database as well as in the list.
class GreyPick : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = QStringLiteral("000007");
        ctx().timeStmp = QStringLiteral("1717000000");
        setToday(QDate(2024, 6, 15));
        msg::setResponder(&responder);
        // The inserts below and in the tests use fixed ids, and many checks count whole tables, so
        // rows left by an earlier test would upset both.
        for (const char* t : {"mbook", "mas", "msch", "magt", "mtpt", "munit", "mprd", "mstcat", "tprjh", "tprjh2", "tprjl", "tpoph",
                              "tpopl", "tpurh", "tpurl", "tgdih", "tgdil", "tgduh", "tgdul", "topenl", "tpzrl", "zlgr", "olgr", "udata"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A failed ASSERT leaves a test before its own drop trigger. A trigger left standing would
        // go on refusing lines in the tests that follow, so the names are dropped here first.
        for (const char* t : {"tprjl", "tgdil"}) {
            ok(QStringLiteral("drop trigger if exists refuse_%1").arg(QLatin1String(t)));
            ok(QStringLiteral("drop trigger if exists refuse_del_%1").arg(QLatin1String(t)));
        }
        // Books 10 and 12 share the subtype PUR and differ in bktype, and only 10 has challansel
        // set. Book 11 exists to own a challan that the list of book 10 must leave out.
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock, challansel) values "
           "(10, 'PUR', 'PROCESS PURCHASE', 'P', 2, 0, '', 1), (11, 'PIC', 'PROCESS CHALLANS', 'P', 1, 0, '', 0), "
           "(12, 'PUR', 'GREY PURCHASE', 'P', 1, 0, '', 0)");
        ok("insert into msch (id, name, schtype) values (1, 'DEBTORS', 1), (2, 'CREDITORS', 2), (3, 'EXPENSES', 3)");
        // Accounts 13 and 20 sit in the same expense group and differ in atype, 12 against 0. The
        // party list has to take the first and leave the second, so the group alone cannot decide.
        ok("insert into mas (id, name, id_msch, atype, city) values (10, 'AMBIKA MILLS', 2, 0, 'SURAT'), (12, 'RAM TEXTILES', 1, 0, 'SURAT'), "
           "(13, 'CASH PURCHASE', 3, 12, ''), (20, 'POWER A/C', 3, 0, '')");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mtpt (id, name) values (5, 'ROADWAYS')");
        ok("insert into mprd (id, name) values (1, 'POPLIN'), (2, 'CAMBRIC')");
        ok("insert into mstcat (id, name) values (1, 'GST 5%')");
        // The right is given for greymenu, the same menu id that open() hands over.
        ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('%1', 'greymenu', 1)").arg(ctx().usercd));
        openDeleteWindow(3600);
    }
    void TearDown() override
    {
        // The responder is a member of this fixture and dies with it, so the pointer registered in
        // SetUp has to be withdrawn first.
        msg::setResponder(nullptr);
        ctx().timeStmp.clear();
        setToday(QDate());
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    // Opens an existing bill of book 10 for editing. The hand-over is global and is filled before
    // the form is built and loaded; whatever it held before is overwritten. Returns null when Load
    // refuses, so callers assert the result before using it.
    std::unique_ptr<invshowgreyadd> open(qint64 uid)
    {
        HandOver& h = handover();
        h.menuid1 = L("greymenu");
        h.bksub = L("PUR");
        h.bkcode21 = QStringLiteral("10");
        h.uid21 = uid;
        h.addmode21 = false;
        h.showrun = true;
        auto s = std::make_unique<invshowgreyadd>();
        if (!s->Load()) return nullptr;
        // Both hooks are replaced by empty ones after Load and before refresh, so the amounts and
        // totals checked in these tests do not depend on them.
        s->gstCalc = [] {};
        s->tdsCalc = [] {};
        s->refresh();
        return s;
    }
    // findChild gives null when no child of that type carries the object name.
    static SalesLineArea* area(invshowgreyadd* s) { return s->findChild<SalesLineArea*>(QStringLiteral("linePanel")); }
    // Also reads single ids and marks, not only counts. A null value converts to 0.
    qint64 count(const QString& sql) { return db()->scalar(sql).toLongLong(); }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    // Bill 1 of party 12 with its reference number, and the challans of book 10.
    void bills()
    {
        // The number of bill 1 is stored with blanks around it, so the expected mark B-7 on a
        // challan shows that the number is trimmed on the way.
        ok("insert into tprjh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, id_magt) values "
           "(1, '20240610', 4, ' B-7 ', 10, 1, 12, 1), (2, '20240611', 5, 'B-8', 10, 1, 12, 1)");
        // 1 '120' and 2 '12' free of party 12; 3 billed to bill 2; 4 challan only; 5 after the
        // year; 6 free of party 10; 7 billed to this bill, of party 10; 8 of another book.
        ok("insert into tpoph (uid, bn, date, pcs, netamt, id_mas, id_mbook, chonly, uid_buid) values "
           "(1, '120', '20240605', 3, 300, 12, 10, 0, 0), (2, '12', '20240607', 2, 200, 12, 10, 0, 0), "
           "(3, '13', '20240601', 1, 100, 12, 10, 0, 2), (4, '14', '20240601', 1, 100, 12, 10, 1, 0), "
           "(5, '15', '20250401', 1, 100, 12, 10, 0, 0), (6, '16', '20240602', 4, 400, 10, 10, 0, 0), "
           "(7, '17', '20240603', 5, 500, 10, 10, 0, 1), (8, '18', '20240601', 1, 100, 12, 11, 0, 0)");
        // The three lines of challan 1 have different meters, which lets a test recognise the
        // copies by 10.50, 20.25 and 30.00 without knowing their new ids.
        ok("insert into tpopl (euid, uid, id_mbook, id_mprd, id_mstcat, id_mas, date, pcs, meter, price, amt) values "
           "(11, 1, 10, 1, 1, 12, '20240605', 1, 10.5, 10, 105), (12, 1, 10, 1, 1, 12, '20240605', 1, 20.25, 10, 202.5), "
           "(13, 1, 10, 2, 1, 12, '20240605', 1, 30, 10, 300), (21, 2, 10, 1, 1, 12, '20240607', 2, 40, 10, 400)");
    }
    // Gives the challan list in its own order, each number followed directly by its tick, so a
    // ticked 17 reads 17# and a free one just 17. It reads the named result set behind the list;
    // when that set does not exist the result is empty.
    QStringList listed(SalesLineArea* a)
    {
        QStringList out;
        ResultSet* r = rs(L("ilnschallan"));
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << r->valueAt(i, L("no")).toString().trimmed() + r->valueAt(i, L("tik")).toString().trimmed();
        (void)a;
        return out;
    }
    // Turns a challan number into the grid row that toggleChallan expects. Result set rows count
    // from 1 and grid rows from 0: in the list 17, 120, 12 the number 120 is record 2 and so row
    // 1. Returns -1 when the number is not listed.
    int rowOf(const char* no)
    {
        ResultSet* r = rs(L("ilnschallan"));
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, L("no")).toString().trimmed() == L(no)) return i - 1;
        return -1;
    }
    // Title and text of the latest message joined by a bar, or an empty string when nothing was
    // shown. Tests clear the responder before a step whose message they check, where an older one
    // could be mistaken for it.
    QString lastShown() const
    {
        return responder.shown().isEmpty() ? QString() : responder.shown().last().title + u'|' + responder.shown().last().text;
    }

    QTemporaryDir dir;
    msg::Responder responder;
};

} // namespace

// The party's free challans and this bill's own, ticked; another party's with the check box; the
// search by the start of the number.
TEST_F(GreyPick, ListAndSearch)
{
    bills();
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    ASSERT_TRUE(a && a->invChmas && a->diffChallan);
    a->refreshChallans();
    // Challan 17 belongs to party 10 but is listed because it is billed to this bill. Of party 12
    // only 120 and 12 are free: 13 is on bill 2, 14 is challan only, 15 lies after the year and 18
    // is in book 11. The order follows the dates, 3, 5 and 7 June.
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
    // Party list: debtors, creditors and the cash purchase account, not the expense account.
    EXPECT_EQ(count("select count(*) from mas"), 4);
    ResultSet* parties = rs(L("invChmas"));
    ASSERT_TRUE(parties);
    EXPECT_EQ(parties->rowCount(), 3);

    // With the box checked the party comes from the picker instead of the bill. Party 10 brings in
    // 16, dated 2 June, ahead of 17, and the free challans of party 12 go.
    a->diffChallan->setChecked(true);
    a->invChmas->setSeleval(10);
    a->refreshChallans();
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "16 17#");
    // Back to the bill's own party, since the search below needs 120 and 12 in the list.
    a->diffChallan->setChecked(false);
    a->refreshChallans();

    // Both 120 and 12 start with the typed text. The search stops at the first in list order,
    // which is 120, although 12 would match exactly.
    a->searchBox->setText(L("12"));
    EXPECT_TRUE(a->searchEntered());
    EXPECT_EQ(a->challans->list1()->currentRow(), rowOf("120"));
    a->searchBox->setText(L("9"));
    EXPECT_FALSE(a->searchEntered());
    EXPECT_EQ(lastShown().toStdString(), "Zav:Error|Entry Not Found");
}

// Copy mode: the challan's three lines become the bill's, the challan is marked, Del refuses a
// copied line and the untick takes back exactly those lines.
TEST_F(GreyPick, CopyTickAndUntick)
{
    bills();
    // The setting name ends in the subtype of the book, so copy mode is switched on for PUR.
    yes("CHCOPYMODEPUR", true);
    // A line of bill 2 made from the same challan must survive the untick of bill 1.
    ok("insert into tprjl (euid, uid, uid_buid, id_mbook, id_mprd, pcs) values (900, 2, 1, 10, 1, 1)");
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    a->refreshChallans();
    // The challan is free at this point, so the toggle ticks it. The same call on a ticked
    // challan, further down, unticks it.
    a->toggleChallan(rowOf("120"));
    EXPECT_TRUE(responder.shown().isEmpty()) << lastShown().toStdString();
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1 and uid_buid = 1"), 3);
    EXPECT_EQ(text("select group_concat(cast(meter as char) order by meter) from tprjl where uid = 1").toStdString(),
              "10.50,20.25,30.00");
    // On the challan header uid_buid holds the bill, together with the bill's number and its date
    // as eight digits. On a bill line in tprjl the same column name holds the challan the line
    // came from.
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bndate) from tpoph where uid = 1").toStdString(), "1|B-7|20240610");
    // Each challan line carries the bill as well, in bill as text and in uid_buid as a number, so
    // the untick has to clear both.
    EXPECT_EQ(count("select count(*) from tpopl where uid = 1 and bill = '1' and uid_buid = 1 and pbn = 'B-7'"), 3);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120# 12");
    EXPECT_EQ(a->lineCount(), 3);
    // The totals ran over the new lines.
    EXPECT_EQ(text("select cast(pcs as char) from tprjh where uid = 1").toStdString(), "3.00");

    // The test does not choose the ids of the copied lines, so the lowest one is looked up.
    a->setCurrentLine(count("select min(euid) from tprjl where uid = 1"));
    responder.clear();
    a->deleteLine();
    // Only the part after the first bar is compared, which leaves the title out.
    EXPECT_EQ(lastShown().section(u'|', 1).toStdString(), "Entry Linked From Challan, Can't Delete");
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1"), 3);

    a->toggleChallan(rowOf("120"));
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1"), 0);
    EXPECT_EQ(count("select count(*) from tprjl where euid = 900"), 1);
    // The bars make emptied text visible: 0, then two empty values. concat gives null as soon as
    // one argument is null, so this also proves that the fields are emptied and not set to null.
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bndate, '|') from tpoph where uid = 1").toStdString(), "0|||");
    EXPECT_EQ(count("select count(*) from tpopl where uid = 1 and (bill <> '0' or uid_buid <> 0)"), 0);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
}

// Mark mode: only the marks, with the subtype; the bill's lines and totals stay.
TEST_F(GreyPick, MarkModeTouchesNoLines)
{
    bills();
    // Bill 1 has no lines, so 7 pieces can only be a stored value. Totals run over the lines would
    // replace it, and the check after the tick would see that.
    ok("update tprjh set pcs = 7 where uid = 1");
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    a->refreshChallans();
    // The copy setting is not switched on in this test, so the tick writes marks alone.
    a->toggleChallan(rowOf("12"));
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bntype) from tpoph where uid = 2").toStdString(), "1|B-7|PUR");
    EXPECT_EQ(text("select concat(uid_buid, '|', bill, '|', bntype) from tpopl where uid = 2").toStdString(), "1|1|PUR");
    EXPECT_EQ(count("select count(*) from tprjl"), 0);
    EXPECT_EQ(text("select cast(pcs as char) from tprjh where uid = 1").toStdString(), "7.00");
    a->toggleChallan(rowOf("12"));
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bntype, '|') from tpoph where uid = 2").toStdString(), "0|||");
}

// A refused copy rolls back with the statement shown; a refused untick keeps the tick; a stale
// list cannot take a challan that another bill took meanwhile.
TEST_F(GreyPick, FailuresLoseNothing)
{
    bills();
    yes("CHCOPYMODEPUR", true);
    // The trigger refuses the very first copied line, which makes the tick fail inside its work on
    // the lines.
    ok("create trigger refuse_tprjl before insert on tprjl for each row "
       "signal sqlstate '45000' set message_text = 'no lines today'");
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    a->refreshChallans();
    a->toggleChallan(rowOf("120"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV::Error");
    EXPECT_TRUE(responder.shown().last().text.startsWith(L("Error Occured during Challan Conversion,\nINSERT INTO tprjl")))
        << responder.shown().last().text.toStdString();
    // Header mark and lines stand or fall together: a mark left without its lines would keep the
    // challan out of every other bill.
    EXPECT_EQ(count("select uid_buid from tpoph where uid = 1"), 0);
    EXPECT_EQ(count("select count(*) from tprjl"), 0);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
    ok("drop trigger refuse_tprjl");

    // The same form is used again after the failure, so the refused tick must not have left its
    // list or its transaction in a half-done state.
    a->toggleChallan(rowOf("120"));
    ASSERT_EQ(count("select count(*) from tprjl where uid = 1"), 3);
    // Now the delete is refused, so the untick cannot remove the copied lines and must leave the
    // mark on the challan as well.
    ok("create trigger refuse_del_tprjl before delete on tprjl for each row "
       "signal sqlstate '45000' set message_text = 'keep them'");
    responder.clear();
    a->toggleChallan(rowOf("120"));
    EXPECT_EQ(lastShown().toStdString(), "ZAV:error|Error To Delete");
    EXPECT_EQ(count("select uid_buid from tpoph where uid = 1"), 1);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120# 12");
    ok("drop trigger refuse_del_tprjl");

    // Bill 2 ticks from a list read before bill 1 took challan 2.
    a->refreshChallans();
    // Bill 1 takes challan 2 through the form. The pick below is built by hand for bill 2, as if
    // its list still showed the challan free.
    a->toggleChallan(rowOf("12"));
    ASSERT_EQ(count("select uid_buid from tpoph where uid = 2"), 1);
    ChallanPick p;
    SalesBook book;
    book.id = 10;
    book.book = L("PUR");
    book.bktype = 2;
    p.family = voucherFamily(L("PUR"), book, 1, false, FamilyScreen::Entry);
    p.bill = 2;
    p.billNo = L("B-8");
    p.billDate = QDate(2024, 6, 11);
    p.challan = 2;
    p.copyLines = true;
    // Both triggers are dropped by now, so the refusal comes from marking the header, which
    // already carries bill 1. The returned statement names that step, and no line may have been
    // written for bill 2.
    const SalesResult r = selectChallan(p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.statement.startsWith(L("UPDATE tpoph"))) << r.statement.toStdString();
    EXPECT_EQ(count("select count(*) from tprjl where uid = 2 and uid_buid = 2"), 0);
    EXPECT_EQ(count("select uid_buid from tpoph where uid = 2"), 1);
}

namespace {

// Adds two despatch books and one received purchase to the masters of GreyPick, and points the
// hand-over at that purchase. A test can therefore create and load a gdgenerate straight away.
class GdGeneration : public GreyPick {
protected:
    void SetUp() override
    {
        GreyPick::SetUp();
        // The flag is static and so shared by all tests of the run: the stored functions are
        // installed once, by whichever test of this fixture comes first.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        // Two books of the type PGD, so that the choice of the lower id, 13, can be checked.
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock) values "
           "(13, 'PGD', 'DESPATCH', 'P', 1, 0, ''), (14, 'PGD', 'DESPATCH TWO', 'P', 1, 0, '')");
        // Received grey purchase 5 of 01/04 with three lines of two products.
        ok("insert into tpurh (uid, date, slno, bn, bdate, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, pcs, amt, grdt, remark) values "
           "(5, '20240401', 3, 'R-1', '20240401', 12, 3, 12, 1, 5, 6, 605, '2024-04-02', 'FIRST LOT')");
        // The products run 2, 1, 2. The first line's product is thus not the lowest id, and a
        // proposal of 2 shows that it comes from the first line.
        ok("insert into tpurl (euid, uid, id_mbook, id_mbrnch, id_mprd, id_mas, date, pcs, pcsr, meter, amt, baleno) values "
           "(51, 5, 12, 3, 2, 12, '20240401', 1, 0, 10, 100, 'B1'), (52, 5, 12, 3, 1, 12, '20240401', 2, 0, 20.5, 205, 'B2'), "
           "(53, 5, 12, 3, 2, 12, '20240401', 3, 0, 30, 300, 'B3')");
        HandOver& h = handover();
        h.uid21 = 5;
        h.bksub = L("PUR");
        h.bkcode21 = QStringLiteral("12");
    }
    // Fills in the screen and presses on as the user would. The default party 10 differs from the
    // proposed 12, so a G.D. carrying 10 shows that the screen's party was used. Messages are
    // cleared last, which leaves only those of the generation itself.
    bool generate(gdgenerate& s, qint64 number, const QDate& date, qint64 party = 10)
    {
        s.slno->setValue(QVariant::fromValue(Decimal(number)));
        s.invDate->setValue(date);
        s.masdisp->setSeleval(party);
        responder.clear();
        return s.generate();
    }
};

} // namespace

// SetUp made both PGD books, so they are deleted here. Load must then return false, after telling
// the user why.
TEST_F(GdGeneration, NoBookCloses)
{
    ok("delete from mbook where book = 'PGD'");
    gdgenerate s;
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(lastShown().toStdString(), "ZAV::Error|No GD book found in book master ");
}

// The proposal over all branches of the lowest PGD book, the checks in order, then the G.D.
TEST_F(GdGeneration, ProposalChecksAndTheCopy)
{
    {
        // With no G.D. in the tables the proposal is number 1 and today's date, fixed at 15 June
        // 2024 by SetUp.
        gdgenerate s;
        ASSERT_TRUE(s.Load());
        EXPECT_EQ(s.slno->value().value<Decimal>().toString(0).toLongLong(), 1);
        EXPECT_EQ(s.invDate->value().toDate(), QDate(2024, 6, 15));
    }
    // Book 13 has number 41 in branch 1 and the later date, 20 June, in branch 2. Number 99 is
    // from March, before the year begins, and 50 is in book 14, so neither counts: the proposal is
    // 41 + 1 = 42 on 20 June.
    ok("insert into tgdih (uid, slno, date, id_mbook, id_mbrnch) values (1, 41, '20240615', 13, 1), (2, 12, '20240620', 13, 2), "
       "(3, 99, '20240301', 13, 1), (4, 50, '20240625', 14, 1)");
    gdgenerate s;
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.book(), 13);
    EXPECT_EQ(s.slno->value().value<Decimal>().toString(0).toLongLong(), 42);
    EXPECT_EQ(s.invDate->value().toDate(), QDate(2024, 6, 20));
    EXPECT_EQ(lookupId(s.masdisp), 12);
    EXPECT_EQ(lookupId(s.prddisp), 2);
    EXPECT_FALSE(s.prddisp->isEnabled());

    // The purchase is of 1 April. 31 March lies before it, an empty date is refused with the same
    // words, and 31 July is 121 days after it. Number 12 has a good date but is taken in book 13,
    // and it is refused although the earlier G.D. is in branch 2 and the purchase in branch 3.
    struct Case {
        qint64 number;
        QDate date;
        const char* shown;
    } refused[] = {
        {42, QDate(2024, 3, 31), "ZAV:Error|Backward G.D Date can't allowed"},
        {42, QDate(), "ZAV:Error|Backward G.D Date can't allowed"},
        {42, QDate(2024, 7, 31), "ZAV:Error|G.D Date is over 120 days from purchase date"},
        {12, QDate(2024, 7, 30), "ZAV:Error|G.D. 12 already generated on 20/06/2024"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(generate(s, c.number, c.date));
        EXPECT_EQ(lastShown().toStdString(), c.shown);
    }
    EXPECT_EQ(count("select count(*) from tgdih"), 4);

    // 30 July is exactly 120 days after 1 April and still allowed.
    ASSERT_TRUE(generate(s, 42, QDate(2024, 7, 30)));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(lastShown().toStdString(), "ZAV:Alert|Process Over");
    EXPECT_EQ(responder.shown().last().icon, msg::Icon::None);
    // Number, date and party come from the screen, while branch, agent, transport, totals and
    // remark come from the purchase. The bill number stays empty and the bill date gets 1990-01-01
    // instead of the purchase's R-1 and its date.
    EXPECT_EQ(text("select concat_ws('|', id_mbook, slno, date, id_mas, bn, bdate, id_mbrnch, id_magt, id_mtpt, pcs, amt, grdt, remark) "
                   "from tgdih where slno = 42")
                  .toStdString(),
              "13|42|20240730|10||1990-01-01|3|1|5|6.00|605.00|2024-04-02|FIRST LOT");
    const qint64 uid = count("select uid from tgdih where slno = 42");
    // Each G.D. line keeps the id of its source line, 51 to 53, in uid_recuid. Quantities and bale
    // numbers are copied; party and date are those of the new G.D.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat_ws('|', id_mprd, pcs, meter, amt, uid_recuid, id_mas, date, baleno) "
                                  "order by euid separator ' ') from tgdil where uid = %1")
                       .arg(uid))
                  .toStdString(),
              "2|1.00|10.00|100.00|51|10|20240730|B1 2|2.00|20.50|205.00|52|10|20240730|B2 2|3.00|30.00|300.00|53|10|20240730|B3");
    // Generation also sets the despatched pieces of each source line to its full pieces, and this
    // is what blocks a second run.
    EXPECT_EQ(count("select count(*) from tpurl where uid = 5 and pcsr = pcs"), 3);

    // The lines are despatched now: a second G.D. of them is refused inside the transaction.
    gdgenerate again;
    // Number 43 is unused and the date is within the limit, so the checks on the screen's values
    // pass and only the spent lines can refuse.
    ASSERT_TRUE(again.Load());
    EXPECT_FALSE(generate(again, 43, QDate(2024, 7, 30)));
    EXPECT_EQ(lastShown().toStdString(), "ZAV::Error|G.D. Already Generated");
    EXPECT_EQ(count("select count(*) from tgdih where slno = 43"), 0);
}

// A received voucher whose party the list does not hold proposes none, and Generate asks for one.
TEST_F(GdGeneration, NoPartyProposedNoneGenerated)
{
    // Only the lines lose their party; the purchase header still has 12. That nothing is proposed
    // shows that the party is read from the lines.
    ok("update tpurl set id_mas = 0 where uid = 5");
    gdgenerate s;
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.masdisp->text1()->text(), QString());
    EXPECT_EQ(lookupId(s.masdisp), 0);
    // The fields are set one by one because the generate helper would put in a party.
    s.slno->setValue(QVariant::fromValue(Decimal(1)));
    s.invDate->setValue(QDate(2024, 6, 15));
    responder.clear();
    EXPECT_FALSE(s.generate());
    EXPECT_EQ(lastShown().toStdString(), "ZAV:Error|Error in party name please check");
    EXPECT_EQ(count("select count(*) from tgdih"), 0);
    EXPECT_EQ(count("select count(*) from tpurl where pcsr <> 0"), 0);
}

// A failure on the last line has to undo all that went before it: the header, the lines already
// inserted and the despatched pieces.
TEST_F(GdGeneration, RefusedLineLosesNothing)
{
    ok("create trigger refuse_tgdil before insert on tgdil for each row begin "
       "if new.uid_recuid = 53 then signal sqlstate '45000' set message_text = 'no third line'; end if; end");
    gdgenerate s;
    ASSERT_TRUE(s.Load());
    EXPECT_FALSE(generate(s, 1, QDate(2024, 6, 15)));
    EXPECT_EQ(responder.shown().last().title.toStdString(), "ZAV::Error");
    EXPECT_TRUE(responder.shown().last().text.contains(L("no third line"))) << lastShown().toStdString();
    EXPECT_EQ(count("select count(*) from tgdih"), 0);
    EXPECT_EQ(count("select count(*) from tgdil"), 0);
    EXPECT_EQ(count("select count(*) from tpurl where pcsr <> 0"), 0);
    ok("drop trigger refuse_tgdil");
}

// The viewers list only the linked lines whose masters all exist.
TEST_F(GdGeneration, LinkViewers)
{
    ok("insert into munit (id, name) values (1, 'DYE UNIT')");
    ok("insert into tgdih (uid, slno, date, id_mbook) values (7, 9, '20240610', 13)");
    ok("insert into tgdil (euid, uid, uid_recuid, id_mas, id_mprd, date, pcs, cut, meter, baleno) values "
       "(71, 7, 51, 12, 1, '20240610', 1, 1, 10, 'L1'), (72, 7, 0, 12, 1, '20240610', 1, 0, 5, 'L2'), "
       "(73, 7, 52, 99, 1, '20240610', 2, 0, 20, 'L3')");
    ok("insert into tgduh (uid, slno, date, id_mbook) values (8, 3, '20240611', 13)");
    // Party 1 is no account in mas but is a unit in munit, so this line can only show a name
    // through the unit master.
    ok("insert into tgdul (euid, uid, uid_recuid, id_mas, id_mprd, date, pcs, meter, baleno) values (81, 8, 51, 1, 1, '20240611', 1, 10, 'U1')");
    // Runs one viewer and returns the chosen columns of its list, bars between columns and blanks
    // between rows. The voucher and its line table go into the hand-over before the viewer is
    // built. An empty result means no rows, since a failed Load is reported separately.
    const auto rows = [&](int viewer, qint64 uid, const char* lines, const char* cols) {
        handover().invuid21 = uid;
        handover().linkfll21 = L(lines);
        linkviewer v(linkViewerRows().at(viewer));
        EXPECT_TRUE(v.Load());
        QStringList out;
        ResultSet* r = rs(L("pzrlinkslips"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            QStringList one;
            // The column reads below act on the current row, so the set has to be moved first.
            r->go(i);
            for (const QString& c : L(cols).split(u' ')) one << (c == u"gdno" ? QString::number(r->integer(c)) : r->text(c).trimmed());
            out << one.join(u'|');
        }
        return out.join(u' ').toStdString();
    };
    EXPECT_EQ(rows(1, 5, "tpurl", "product gdno date pcs meter lotno party"), "POPLIN|9|10/06/2024|1|10|L1|RAM TEXTILES");
    // The setting turns the same viewer to the tgduh and tgdul tables, and the party name then
    // comes from the unit master.
    yes("COSTCENTER", true);
    EXPECT_EQ(rows(1, 5, "tpurl", "gdno lotno party"), "3|U1|DYE UNIT");
    yes("COSTCENTER", false);
    EXPECT_EQ(rows(2, 7, "tgdil", "product refno date pcs lotno party"),
              "CAMBRIC|R-1|01/04/2024|1|B1|RAM TEXTILES POPLIN|R-1|01/04/2024|2|B2|RAM TEXTILES");
    ok("update tpurl set id_mprd = 77 where euid = 52");
    EXPECT_EQ(rows(2, 7, "tgdil", "lotno"), "B1");

    ok("insert into tpzrl (euid, uid, id_mprd) values (91, 9, 1)");
    ok("insert into topenl (euid, uid, uid_recuid, id_mprd, id_mstcat, date, pcs, price, amt, sn, baleno) values "
       "(95, 1, 91, 1, 1, '20240612', 2, 12.5, 250, 1, 'A1'), (96, 1, 91, 1, 1, '20240612', 1, 12.5, 125, 0, 'A2'), "
       "(97, 1, 91, 1, 55, '20240612', 1, 12.5, 125, 0, 'A3')");
    EXPECT_EQ(rows(0, 9, "tpzrl", "baleno rate amount snet"), "A1|12.5|250|Y A2|12.5|125|N");
    // A voucher without links gives an empty list; the viewer still loads.
    EXPECT_EQ(rows(1, 99, "tpurl", "product"), "");
}

// The Challans page as the user reaches it (F12 from the lines) with two challans ticked, and
// the G.D. screen; pictures when ZAV_SCREENSHOT_DIR is set.
TEST_F(GdGeneration, ScreensShown)
{
    bills();
    yes("CHINVSELECT", true);
    auto s = open(1);
    ASSERT_TRUE(s);
    s->show();
    // Qt handles the pending show and layout events here, before the page is used and grabbed.
    QApplication::processEvents();
    SalesLineArea* a = area(s.get());
    a->enableCommands(true);
    ASSERT_TRUE(a->switchPage());
    // Copy mode is off in this test, so the ticks mark the challans and add no lines to the bill.
    a->toggleChallan(rowOf("120"));
    a->toggleChallan(rowOf("12"));
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120# 12#");
    EXPECT_TRUE(a->invChmas->isVisible());
    EXPECT_TRUE(a->diffChallan->isVisible());
    // Unset, the variable reads as an empty string and no picture is written; the checks run
    // either way.
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        s->move(0, 0);
        // Gives the window system time to paint before the window is grabbed.
        QTest::qWait(400);
        s->grab().save(shots + QStringLiteral("/invshowgreyadd-challans.png"));
    }
    // open() has put bill 1 and book 10 into the shared hand-over, so it is pointed at purchase 5
    // of book 12 again before the G.D. screen loads.
    HandOver& h = handover();
    h.uid21 = 5;
    h.bksub = L("PUR");
    h.bkcode21 = QStringLiteral("12");
    gdgenerate g;
    ASSERT_TRUE(g.Load());
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.cmdadd->isVisible());
    EXPECT_EQ(lookupId(g.masdisp), 12);
    if (!shots.isEmpty()) {
        QTest::qWait(400);
        g.grab().save(shots + QStringLiteral("/gdgenerate.png"));
    }
}
