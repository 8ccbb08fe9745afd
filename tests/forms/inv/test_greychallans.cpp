// The challan pick of process bills on the grey entry, G.D. generation from a received voucher
// and the link viewers, on a real company-year database.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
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
#include "txt.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(L(name), SettingValue::yesNo(on)); }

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
        for (const char* t : {"mbook", "mas", "msch", "magt", "mtpt", "munit", "mprd", "mstcat", "tprjh", "tprjh2", "tprjl", "tpoph",
                              "tpopl", "tpurh", "tpurl", "tgdih", "tgdil", "tgduh", "tgdul", "topenl", "tpzrl", "zlgr", "olgr", "udata"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        for (const char* t : {"tprjl", "tgdil"}) {
            ok(QStringLiteral("drop trigger if exists refuse_%1").arg(QLatin1String(t)));
            ok(QStringLiteral("drop trigger if exists refuse_del_%1").arg(QLatin1String(t)));
        }
        ok("insert into mbook (id, book, name, type, bktype, retbus, booklock, challansel) values "
           "(10, 'PUR', 'PROCESS PURCHASE', 'P', 2, 0, '', 1), (11, 'PIC', 'PROCESS CHALLANS', 'P', 1, 0, '', 0), "
           "(12, 'PUR', 'GREY PURCHASE', 'P', 1, 0, '', 0)");
        ok("insert into msch (id, name, schtype) values (1, 'DEBTORS', 1), (2, 'CREDITORS', 2), (3, 'EXPENSES', 3)");
        ok("insert into mas (id, name, id_msch, atype, city) values (10, 'AMBIKA MILLS', 2, 0, 'SURAT'), (12, 'RAM TEXTILES', 1, 0, 'SURAT'), "
           "(13, 'CASH PURCHASE', 3, 12, ''), (20, 'POWER A/C', 3, 0, '')");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mtpt (id, name) values (5, 'ROADWAYS')");
        ok("insert into mprd (id, name) values (1, 'POPLIN'), (2, 'CAMBRIC')");
        ok("insert into mstcat (id, name) values (1, 'GST 5%')");
        ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('%1', 'greymenu', 1)").arg(ctx().usercd));
        openDeleteWindow(3600);
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        ctx().timeStmp.clear();
        setToday(QDate());
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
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
        s->gstCalc = [] {};
        s->tdsCalc = [] {};
        s->refresh();
        return s;
    }
    static SalesLineArea* area(invshowgreyadd* s) { return s->findChild<SalesLineArea*>(QStringLiteral("linePanel")); }
    qint64 count(const QString& sql) { return db()->scalar(sql).toLongLong(); }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    // Bill 1 of party 12 with its reference number, and the challans of book 10.
    void bills()
    {
        ok("insert into tprjh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, id_magt) values "
           "(1, '20240610', 4, ' B-7 ', 10, 1, 12, 1), (2, '20240611', 5, 'B-8', 10, 1, 12, 1)");
        // 1 '120' and 2 '12' free of party 12; 3 billed to bill 2; 4 challan only; 5 after the
        // year; 6 free of party 10; 7 billed to this bill, of party 10; 8 of another book.
        ok("insert into tpoph (uid, bn, date, pcs, netamt, id_mas, id_mbook, chonly, uid_buid) values "
           "(1, '120', '20240605', 3, 300, 12, 10, 0, 0), (2, '12', '20240607', 2, 200, 12, 10, 0, 0), "
           "(3, '13', '20240601', 1, 100, 12, 10, 0, 2), (4, '14', '20240601', 1, 100, 12, 10, 1, 0), "
           "(5, '15', '20250401', 1, 100, 12, 10, 0, 0), (6, '16', '20240602', 4, 400, 10, 10, 0, 0), "
           "(7, '17', '20240603', 5, 500, 10, 10, 0, 1), (8, '18', '20240601', 1, 100, 12, 11, 0, 0)");
        ok("insert into tpopl (euid, uid, id_mbook, id_mprd, id_mstcat, id_mas, date, pcs, meter, price, amt) values "
           "(11, 1, 10, 1, 1, 12, '20240605', 1, 10.5, 10, 105), (12, 1, 10, 1, 1, 12, '20240605', 1, 20.25, 10, 202.5), "
           "(13, 1, 10, 2, 1, 12, '20240605', 1, 30, 10, 300), (21, 2, 10, 1, 1, 12, '20240607', 2, 40, 10, 400)");
    }
    QStringList listed(SalesLineArea* a)
    {
        QStringList out;
        ResultSet* r = rs(L("ilnschallan"));
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << r->valueAt(i, L("no")).toString().trimmed() + r->valueAt(i, L("tik")).toString().trimmed();
        (void)a;
        return out;
    }
    int rowOf(const char* no)
    {
        ResultSet* r = rs(L("ilnschallan"));
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, L("no")).toString().trimmed() == L(no)) return i - 1;
        return -1;
    }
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
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
    // Party list: debtors, creditors and the cash purchase account, not the expense account.
    EXPECT_EQ(count("select count(*) from mas"), 4);
    ResultSet* parties = rs(L("invChmas"));
    ASSERT_TRUE(parties);
    EXPECT_EQ(parties->rowCount(), 3);

    a->diffChallan->setChecked(true);
    a->invChmas->setSeleval(10);
    a->refreshChallans();
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "16 17#");
    a->diffChallan->setChecked(false);
    a->refreshChallans();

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
    yes("CHCOPYMODEPUR", true);
    // A line of bill 2 made from the same challan must survive the untick of bill 1.
    ok("insert into tprjl (euid, uid, uid_buid, id_mbook, id_mprd, pcs) values (900, 2, 1, 10, 1, 1)");
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    a->refreshChallans();
    a->toggleChallan(rowOf("120"));
    EXPECT_TRUE(responder.shown().isEmpty()) << lastShown().toStdString();
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1 and uid_buid = 1"), 3);
    EXPECT_EQ(text("select group_concat(cast(meter as char) order by meter) from tprjl where uid = 1").toStdString(),
              "10.50,20.25,30.00");
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bndate) from tpoph where uid = 1").toStdString(), "1|B-7|20240610");
    EXPECT_EQ(count("select count(*) from tpopl where uid = 1 and bill = '1' and uid_buid = 1 and pbn = 'B-7'"), 3);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120# 12");
    EXPECT_EQ(a->lineCount(), 3);
    // The totals ran over the new lines.
    EXPECT_EQ(text("select cast(pcs as char) from tprjh where uid = 1").toStdString(), "3.00");

    a->setCurrentLine(count("select min(euid) from tprjl where uid = 1"));
    responder.clear();
    a->deleteLine();
    EXPECT_EQ(lastShown().section(u'|', 1).toStdString(), "Entry Linked From Challan, Can't Delete");
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1"), 3);

    a->toggleChallan(rowOf("120"));
    EXPECT_EQ(count("select count(*) from tprjl where uid = 1"), 0);
    EXPECT_EQ(count("select count(*) from tprjl where euid = 900"), 1);
    EXPECT_EQ(text("select concat(uid_buid, '|', pbn, '|', bndate, '|') from tpoph where uid = 1").toStdString(), "0|||");
    EXPECT_EQ(count("select count(*) from tpopl where uid = 1 and (bill <> '0' or uid_buid <> 0)"), 0);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
}

// Mark mode: only the marks, with the subtype; the bill's lines and totals stay.
TEST_F(GreyPick, MarkModeTouchesNoLines)
{
    bills();
    ok("update tprjh set pcs = 7 where uid = 1");
    auto s = open(1);
    ASSERT_TRUE(s);
    SalesLineArea* a = area(s.get());
    a->refreshChallans();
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
    EXPECT_EQ(count("select uid_buid from tpoph where uid = 1"), 0);
    EXPECT_EQ(count("select count(*) from tprjl"), 0);
    EXPECT_EQ(listed(a).join(u' ').toStdString(), "17# 120 12");
    ok("drop trigger refuse_tprjl");

    a->toggleChallan(rowOf("120"));
    ASSERT_EQ(count("select count(*) from tprjl where uid = 1"), 3);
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
    const SalesResult r = selectChallan(p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.statement.startsWith(L("UPDATE tpoph"))) << r.statement.toStdString();
    EXPECT_EQ(count("select count(*) from tprjl where uid = 2 and uid_buid = 2"), 0);
    EXPECT_EQ(count("select uid_buid from tpoph where uid = 2"), 1);
}
