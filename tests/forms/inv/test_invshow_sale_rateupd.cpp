// Rate Update in Invoice on a real company-year database: the listed lines, only the new rate
// open, the save through the screen, Esc writing nothing and a refusal keeping the screen open.
#include "testdb.h"

#include "handover.h"
#include "invshow_sale_rateupd.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "screenshot.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

class RateUpdScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // written() reads these tables without a where clause, so a row left by an earlier test
        // would change every expected string. They are emptied before anything is inserted.
        for (const char* t : {"mas", "mbook", "mstcat", "mprd", "tslsh", "tslsh2", "tslsl", "topenh", "topnh2", "topenl", "zlgr", "olgr"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // A run broken off before TearDown leaves its trigger in the database, where it would
        // refuse the saves and make the later create trigger fail.
        ok("drop trigger if exists rateupd_screen_refuse");
        ok("insert into mas (id, name, outvw, outofstat) values (1,'PARTY A',1,0),(10,'SALES 1',0,0),(11,'TAX 1',0,0),(14,'SGST',0,0),"
           "(15,'CGST',0,0),(16,'IGST',0,0)");
        ok("insert into mbook (id, name, book, bktype, notpost, retbus) values (1,'SALES','SLI',1,0,0)");
        ok("insert into mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) values "
           "(1,'GST 5','C',5,'S',10,11,14,15,16)");
        ok("insert into mprd (id, name) values (7,'SHIRTING'),(8,'POPLIN')");
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "COSTCENTER"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(L("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().branchcode = L("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("insert into tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas, amt, netamt) values (500,1,1,'         7','20240520',1,1500,1575)");
        // The lines go in out of order, 5002 before 5001, so the listing has to sort them by slip
        // number. 5001 is priced by the piece, 100 x 5 = 500, and 5002 by the metre, 50 x 20 =
        // 1000; 5003 has an empty psno and a zero uid_buid.
        ok("insert into tslsl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, cut, meter, priceon, price, amt, psno, uid_buid, "
           "`date`) values (5002,500,1,1,8,1,5,10,50,'M',20,1000,'    2',2001,'20240520'),"
           "(5001,500,1,1,7,1,100,10,1000,'P',5,500,'    1',1001,'20240520'),(5003,500,1,1,7,1,1,1,1,'P',1,1,'',0,'20240520')");
        ok("insert into topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas, uid_buid) values "
           "(101,1,1,'    1','20240515',1,500),(102,1,1,'    2','20240516',1,500)");
        ok("insert into topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, priceon, price, amt, psno, `date`) values "
           "(1001,101,1,1,7,1,100,1000,'P',5,500,'    1','20240515'),(2001,102,1,1,8,1,5,50,'M',20,1000,'    2','20240516')");
        registerRateUpdateScreen();
        // open() passes nothing but the screen's path, so the invoice and its book have to be in
        // the handover object before the screen is made.
        HandOver& h = handover();
        h.invuid21 = 500;
        h.bkcode21 = L("1");
        h.bksub = L("SLI");
        responder.clear();
    }
    void TearDown() override
    {
        ok("drop trigger if exists rateupd_screen_refuse");
        DbTest::TearDown();
    }
    // The registry hands out a plain QDialog, and release() moves its ownership into the typed
    // pointer. The static_cast checks nothing at run time, so the path must stay registered to
    // this class. A null dialog stays null, which is what the callers' ASSERT_TRUE(s) looks at.
    std::unique_ptr<invshow_sale_rateupd> open()
    {
        std::unique_ptr<QDialog> d = makeScreen(L("forms\\inv\\invshow_sale_rateupd"));
        return std::unique_ptr<invshow_sale_rateupd>(static_cast<invshow_sale_rateupd*>(d.release()));
    }
    QString text(const char* sql) { return db()->scalar(L(sql)).toString(); }
    // Packs prices and amounts of invoice lines and slip lines, the invoice totals, the ledger sum
    // and the number of topnh2 rows into one string, so that a single comparison shows a partial
    // write anywhere. The word none tells an empty ledger from rows that add up to 0.00.
    QString written()
    {
        return text("select concat_ws(' | ', (select group_concat(concat_ws(':', euid, price, amt) order by euid) from tslsl), "
                    "(select group_concat(concat_ws(':', euid, price, amt) order by euid) from topenl), "
                    "(select concat_ws(':', amt, netamt) from tslsh), (select ifnull(sum(amt), 'none') from zlgr), (select count(*) from topnh2))");
    }
    // Types into column 8, New.Rate, through the model's edit role. The ASSERT leaves just this
    // helper when it fails; the calling test runs on.
    static void enterRate(invshow_sale_rateupd* s, int row, const char* rate)
    {
        QAbstractItemModel* m = s->ilns->model();
        ASSERT_TRUE(m->setData(m->index(row, 8), QString::fromLatin1(rate), Qt::EditRole));
    }
};

TEST_F(RateUpdScreenTest, ListsSlipLinesWithOnlyTheNewRateOpenAndSaves)
{
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), L("Rate Update in Invoice"));
    QAbstractItemModel* m = s->ilns->model();
    QStringList heads, open;
    for (int c = 0; c < m->columnCount(); ++c) {
        heads << m->headerData(c, Qt::Horizontal).toString();
        if (m->flags(m->index(0, c)) & Qt::ItemIsEditable) open << heads.last();
    }
    EXPECT_EQ(heads.join(u','), L("Product,Bale No,Pcs,Cut,Meter,Rate,P.ON,Amount,New.Rate"));
    EXPECT_EQ(open, QStringList{L("New.Rate")});
    // By slip number; the line of no slip is not listed.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString().trimmed() + u' ' + m->index(1, 0).data().toString().trimmed(), L("SHIRTING POPLIN"));
    zavtest::shot(s.get(), "rateupdate.png");   // tests/forms/inv/screenshot-orders.sh
    enterRate(s.get(), 0, "10.50");
    enterRate(s.get(), 1, "19.999");
    s->cmdSave->click();
    EXPECT_EQ(s->result(), QDialog::Accepted) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(written(), L("5001:10.5000:1050.00,5002:19.9990:999.95,5003:1.0000:1.00 | "
                           "1001:10.5000:1050.00,2001:19.9990:999.95 | 2050.95:2154.00 | 0.00 | 2"));
}

TEST_F(RateUpdScreenTest, EscWritesNothingAndARefusalKeepsTheScreenAndItsRates)
{
    const QString before = written();
    {
        auto s = open();
        ASSERT_TRUE(s);
        enterRate(s.get(), 0, "9");
        s->show();
        QTest::keyClick(s.get(), Qt::Key_Escape);
        EXPECT_EQ(s->result(), QDialog::Rejected);
        EXPECT_FALSE(s->isVisible());
    }
    EXPECT_EQ(written(), before);
    ok("create trigger rateupd_screen_refuse before update on tslsl for each row "
       "begin if new.euid = 5002 then signal sqlstate '45000' set message_text = 'invoice line locked'; end if; end");
    auto s = open();
    enterRate(s.get(), 1, "21");
    s->show();
    s->cmdSave->click();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(responder.sawText(L("invoice line locked")));
    EXPECT_EQ(responder.shown().last().title, L("Server Error"));
    EXPECT_EQ(s->ilns->model()->index(1, 8).data().toString().trimmed().toDouble(), 21.0);
    ok("drop trigger rateupd_screen_refuse");
    // The rate is not typed again: the second click saves the 21 still standing in the grid,
    // giving 50 x 21 = 1050.00 on the slip line.
    s->cmdSave->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(text("select concat_ws(' ', price, amt) from topenl where euid = 2001"), L("21.0000 1050.00"));
}

} // namespace
