// The cash and bank book on the real server: its opening and running balance, the daily cash
// rows, the delete of a voucher in one transaction, the range, searches and single-voucher
// mode, the clearing dates, and the account book selection's rules.
#include "accbkslc.h"
#include "accshots.h"
#include "accscreens.h"
#include "accshow.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

// Latin-1 is enough because the literals here are plain ASCII. The doubled backslashes in module
// paths are C++ escapes for one.
QString Q(const char* s) { return QString::fromLatin1(s); }

} // namespace

class CashBookList : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        // A CSETUP.DBF that is already open is left alone; only when none is open is one created
        // in the test's own folder.
        if (!csetupIsOpen()) objfilegen(store.filePath(Q("CSETUP.DBF")));
        ctx().devmode = true;   // deletions without the supervisor's delete window
        // The tests count whole tables and insert fixed uids, so a row left from an earlier test
        // would break both.
        for (const char* t : {"unames", "udata", "mas", "mbook", "mbrnch", "tcbl", "zlgr", "olgr", "tmas", "tslsh", "tpurh",
                              "tbslip", "tdrnh", "tdrnl", "tjll", "zlgrdellog", "magt", "mstcat"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS olgr_refuse");
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        // Must follow the line that stores the user's code, as grant() writes the row for
        // ctx().usercd.
        grant("cashbk", 1);
        grant("bankbk", 1);
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        for (const char* n : {"AGTINCSBNK", "OSADJACTI"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(true));
        // Accounts 50 and 51 give the daily cash rows their account, so a row of cash sales shows
        // the name CASH SALES.
        setSetting(Q("cshsls"), SettingValue::account(50));
        setSetting(Q("cshpur"), SettingValue::account(51));
        // Accounts and books point at each other: book 1 belongs to account 101 and book 2 to
        // account 102. The opening of a book is looked up in tmas under its account.
        ok("INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1,'ANAND TEXTILES','RING ROAD','SURAT',0),(2,'BHARAT SUPPLY','','MUMBAI',0),"
           "(50,'CASH SALES','','',0),(51,'CASH PURCHASE','','',0),(101,'HDFC BANK','','',1),(102,'CASH','','',2)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, inactive) VALUES (1,'HDFC BANK','B','BBK',101,'',0),"
           "(2,'CASH BOOK','C','CBK',102,'',0),(5,'SALES','S','SLI',0,'',0),(6,'PURCHASE','P','PUR',0,'',0)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1,'MAIN'),(2,'SECOND')");
    }
    void TearDown() override
    {
        // A test that stops between creating the trigger and dropping it would leave bill-wise
        // deletes refused for the tests after it.
        ok("DROP TRIGGER IF EXISTS olgr_refuse");
        ctx().devmode = false;
        handover().LedgerEditMode = false;
        DbTest::TearDown();
    }
    // Replaces the row of this menu only, so the levels of the cash book and the bank book stand
    // side by side.
    void grant(const char* menu, int level)
    {
        ok(QStringLiteral("DELETE FROM udata WHERE fcd=%1").arg(sqlq(Q(menu))));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)")
               .arg(sqlq(ctx().usercd), sqlq(Q(menu)), QString::number(level)));
    }
    // A book row: uid (also its parent), book, branch, date, account, amount, number.
    void row(qint64 uid, qint64 book, qint64 branch, const char* date, qint64 account, const char* amt, qint64 vn = 0, qint64 dvn = 0)
    {
        // %1 is used twice, which makes the row its own parent, a voucher of one row. The amount
        // is passed as text and so reaches the server exactly as written.
        ok(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, vn, dvn) VALUES (%1,%1,%2,%3,'%4',%5,%6,%7,%8)")
               .arg(QString::number(uid), QString::number(book), QString::number(branch), QLatin1String(date), QString::number(account),
                    QLatin1String(amt), QString::number(vn), QString::number(dvn)));
    }
    // The screen's constructor takes no arguments and reads the handover, so the fields are set
    // first. All three are written each time, which keeps an earlier single-voucher call from
    // affecting the next screen.
    std::unique_ptr<accshow> open(qint64 book, bool single = false, qint64 uid = 0)
    {
        HandOver& h = handover();
        h.bk21 = book;
        h.LedgerEditMode = single;
        h.uid21 = uid;
        return std::make_unique<accshow>();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // The listed rows as "desa amount balance" lines.
    static QStringList rows(accshow& s)
    {
        QStringList out;
        for (int i = 0; i < s.rowCount(); ++i) {
            s.chooseRow(i);
            out << QStringLiteral("%1 %2 %3").arg(s.value(Q("date")).toString(), amountOf(s.value(Q("amt"))).toString(2),
                                                  amountOf(s.value(Q("bal"))).toString(2));
        }
        return out;
    }
    QTemporaryDir store;
};

TEST_F(CashBookList, OpeningDailyCashRowsAndBalances)
{
    // The book shows the opening with the opposite sign: -1000 in tmas is 1000 of cash in hand.
    // The -500 of branch 2 stays out.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (102, 1, -1000), (102, 2, -500)");
    row(10, 2, 1, "20240410", 1, "200");
    row(11, 2, 2, "20240410", 1, "900");       // another branch: neither listed nor in the opening
    row(12, 2, 1, "20240501", 2, "0", 0, 1);  // amt 0 sorts after the day's receipts
    row(13, 2, 1, "20240501", 1, "-150", 0, 2);
    row(14, 2, 1, "20240501", 1, "300", 0, 3);
    // Cash bills: two sales on one day make one row; a credit bill and a non-SLI book count nothing.
    ok("INSERT INTO tslsh (uid, id_mbook, date, cscr, netamt, bn, id_mbrnch) VALUES (1,5,'20240410','2',100,'17A',1),"
       "(2,5,'20240410','2',50,'18',2),(3,5,'20240501','1',999,'19',1),(4,1,'20240501','2',999,'20',1)");
    ok("INSERT INTO tpurh (uid, id_mbook, date, cscr, billamt, bn, id_mbrnch) VALUES (1,6,'20240501','2',80,'P1',1)");
    auto s = open(2);
    EXPECT_EQ(s->opening().toString(2), Q("1000.00"));
    // Within a day: receipts first, then by dvn (the daily rows carry 0), then by uid.
    EXPECT_EQ(rows(*s), (QStringList{Q("20240410 150.00 1150.00"), Q("20240410 200.00 1350.00"), Q("20240501 300.00 1650.00"),
                                     Q("20240501 -80.00 1570.00"), Q("20240501 0.00 1570.00"), Q("20240501 -150.00 1420.00")}));
    s->chooseRow(0);
    EXPECT_EQ(s->value(Q("desa")).toString(), Q("Cash Sales"));
    // The daily row takes its number from the day's first bill, and only the digits of "17A"
    // remain.
    EXPECT_EQ(amountOf(s->value(Q("vn"))).toString(0), Q("17"));
    EXPECT_EQ(s->value(Q("masname")).toString().trimmed(), Q("CASH SALES"));
    s->chooseRow(4);
    // A zero amount counts as a receipt in the caption, yet both the receipt and the payment
    // column stay 0.
    EXPECT_EQ(s->panelCaption->text(), Q("Receipt"));
    EXPECT_EQ(amountOf(s->value(Q("rec"))).toString(2) + u' ' + amountOf(s->value(Q("pay"))).toString(2), Q("0.00 0.00"));
    // Receipts are 150 + 200 + 300 = 650 and payments 80 + 150 = 230; the opening is in neither.
    EXPECT_EQ(s->totalsLabel->text(), Q("650.00   230.00"));
    // The daily rows refuse Edit and Del.
    s->chooseRow(3);
    s->edit();
    s->del();
    EXPECT_EQ(responder.texts(), (QStringList{Q("Auto Posted Entries "), Q("Auto Posted Entries ")}));
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM tpurh")), Q("1"));
    // Starting the range later gives a row the same balance.
    s->dateFrom->setValue(QDate(2024, 5, 1));
    s->load();
    // The rows before 1 May move into the opening, the daily cash sales included: 1000 + 150 + 200
    // = 1350. That is why the last balance is again 1420.
    EXPECT_EQ(s->opening().toString(2), Q("1350.00"));
    EXPECT_EQ(rows(*s).last(), Q("20240501 -150.00 1420.00"));
}

TEST_F(CashBookList, DeleteRemovesTheVoucherAndWhatHangsOnIt)
{
    // A contra from the bank to the cash book, a receipt from a bank slip with an interest memo
    // and a back-dated journal, and a row after them.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt) VALUES (20,20,1,1,'20240601',102,-500),"
       "(21,20,2,1,'20240601',101,500)");
    // Row 22 is the one with attachments: slip 9, journal 40 and, through cbkuid, memo 7. The
    // inserts below create what must go, or be released, together with it.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, uid_bslip, uid_jrnl) VALUES "
       "(22,22,1,1,'20240602',1,700,9,40)");
    row(23, 1, 1, "20240603", 1, "100");
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, amt, date) VALUES (22,1,1,-700,'20240602'),(20,1,102,500,'20240601'),(41,3,1,30,'20240602')");
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bndt) VALUES (22,1,1,-700,'20240602'),(41,3,1,30,'20240602')");
    ok("INSERT INTO tbslip (uid, uid_parent, uid_tcbl) VALUES (1, 9, 22)");
    ok("INSERT INTO tdrnh (uid, slno, date, cbkuid) VALUES (7, 7, '20240605', 22)");
    ok("INSERT INTO tdrnl (uid, amt) VALUES (7, 10), (7, 20)");
    ok("INSERT INTO tjll (euid, uid, id_mbook, id_mas, amt, date) VALUES (41, 40, 3, 1, 30, '20240602')");
    auto s = open(1);
    ASSERT_EQ(s->rowCount(), 3);

    // A trigger refusing the bill-wise delete leaves everything as it was.
    ok("CREATE TRIGGER olgr_refuse BEFORE DELETE ON olgr FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    s->chooseRow(1);
    responder.push({msg::Answer::Yes});
    s->del();
    EXPECT_EQ(responder.texts().last(), Q("Error in Deletion, Try Again"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));
    // Joins seven figures into one string, so that a single comparison covers all the tables the
    // deletion touches.
    const QString state = Q("SELECT CONCAT((SELECT COUNT(*) FROM tcbl), (SELECT COUNT(*) FROM zlgr), (SELECT COUNT(*) FROM olgr), "
                            "(SELECT uid_tcbl FROM tbslip), (SELECT COUNT(*) FROM tdrnh), (SELECT COUNT(*) FROM tdrnl), (SELECT COUNT(*) FROM tjll))");
    // Reads as 4 book rows, 3 ledger rows, 2 bill-wise rows, the slip pointing at voucher 22, 1
    // memo with 2 lines, and 1 journal row.
    EXPECT_EQ(text(state), Q("43222121"));
    ok("DROP TRIGGER olgr_refuse");

    // The confirmation, the memo's notice and the slip's alert, then everything goes.
    responder.clear();
    s->chooseRow(1);
    responder.push({msg::Answer::Yes});
    s->del();
    // Stops the test before the list is indexed if fewer messages were shown.
    ASSERT_GE(responder.shown().size(), 3);
    EXPECT_EQ(responder.shown()[0].text, Q("Are Sure to Delete Entry"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Report"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Question);
    EXPECT_EQ(responder.shown()[1].text, Q("Debit note          7 05/06/24 Generated for this entry, this debit note will be delete"));
    EXPECT_EQ(responder.shown()[2].text, Q("Entry Transfered from Bank Slip, Slip will be uncleared after this task "));
    // Three book rows and the contra's ledger row are left. The slip row itself stays, but its
    // uid_tcbl is 0 and so it counts as uncleared.
    EXPECT_EQ(text(state), Q("3100000"));
    // The removed ledger row leaves a record in the deletion log.
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM zlgrdellog WHERE uid=22")), Q("1"));
    // The row now at the deleted row's place is current.
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 23);

    // A contra goes with both of its rows; the last row is then current.
    s->chooseRow(0);
    responder.push({msg::Answer::Yes});
    s->del();
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(uid) FROM tcbl")), Q("23"));
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 23);

    // No is the default: nothing is deleted.
    responder.clear();
    s->del();
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM tcbl")), Q("1"));
}

TEST_F(CashBookList, LockedAndReconciledRowsAreRefused)
{
    // The lock includes its own day: the row of 10 June is refused as locked. The row of 11 June
    // is past the lock and is refused only because it is reconciled.
    ok("UPDATE mbook SET booklock='20240610' WHERE id=1");
    row(30, 1, 1, "20240610", 1, "100");
    row(31, 1, 1, "20240611", 1, "100");
    ok("UPDATE tcbl SET clear=1 WHERE uid=31");
    auto s = open(1);
    s->chooseRow(0);
    s->del();
    s->edit();
    s->chooseRow(1);
    s->del();
    // Exactly three messages mean that the refusals come before any question about deleting.
    EXPECT_EQ(responder.texts(), (QStringList{Q("Entry date is locked , Locked Entries upto 10/06/2024"),
                                              Q("Entry date is locked , Locked Entries upto 10/06/2024"),
                                              Q("Entry Reconciled in Bank Reconciliation")}));
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM tcbl")), Q("2"));
}

TEST_F(CashBookList, RangeSearchesAndSingleVoucherMode)
{
    // With this setting off the list does not open on the whole year: both dates stand on 31 March
    // 2021, the last day of the year set here.
    setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(false));
    ctx().dtbegfyr = QDate(2020, 4, 1);
    ctx().dtendfyr = QDate(2021, 3, 31);
    row(40, 1, 2, "20210331", 1, "100", 570);
    row(41, 1, 1, "20210331", 1, "-100", 57);
    auto s = open(1);
    EXPECT_EQ(s->dateFrom->value().toDate(), QDate(2021, 3, 31));
    EXPECT_EQ(s->dateUpto->value().toDate(), QDate(2021, 3, 31));
    ASSERT_EQ(s->rowCount(), 2);   // a bank book lists every branch
    // The range is already at the end of the year, and next() must not move past it.
    s->next();
    EXPECT_EQ(s->dateFrom->value().toDate(), QDate(2021, 3, 31));
    // The whole number must match: "57" passes over voucher 570 in the row before, and "5" below
    // finds neither of them.
    s->searchNumber->setText(Q("57"));
    EXPECT_TRUE(s->findNumber());
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 41);
    s->searchNumber->setText(Q("5"));
    EXPECT_FALSE(s->findNumber());
    s->searchDate->setValue(QDate(2021, 3, 30));
    EXPECT_FALSE(s->findDate());
    EXPECT_EQ(responder.texts(), (QStringList{Q("V.No/Chq./D.D Not Found"), Q("Date Not Found")}));
    // The two failed searches leave the current row where the last successful one put it.
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 41);

    // From a ledger: the one voucher, without the range, the find page and Add; the rights
    // are the bank book's whatever menu opened it.
    handover().menuid1 = Q("lgr");
    // Voucher 40 belongs to branch 2 and is opened by its uid alone.
    auto one = open(1, true, 40);
    ASSERT_EQ(one->rowCount(), 1);
    EXPECT_EQ(one->value(Q("uid")).toLongLong(), 40);
    EXPECT_TRUE(one->reloadButton->isHidden());
    EXPECT_TRUE(one->dateFrom->isHidden());
    EXPECT_TRUE(one->addButton->isHidden());
    EXPECT_EQ(one->pages->count(), 1);
    EXPECT_TRUE(one->editButton->isEnabled());
    // Level 2 no longer covers deleting. Only bankbk is changed, which shows that the rights are
    // not looked up under the ledger's menu id.
    grant("bankbk", 2);
    responder.clear();
    responder.push({msg::Answer::No});
    one->del();
    EXPECT_EQ(responder.texts().first(), Q("You are not authorized,\nGet Authorization ?"));
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM tcbl")), Q("2"));
}

TEST_F(CashBookList, TheAgencyBulkListIsTheAgencyList)
{
    // Not built yet: the message names the list it stands for.
    registerScreen(Q("forms\\acc\\agt_accshow"), nullptr);
    EXPECT_FALSE(runScreen(Q("forms\\acc\\agt_accshow_vch")));
    EXPECT_EQ(responder.texts(), QStringList{kNotBuilt.arg(Q("forms\\acc\\agt_accshow"))});
    QStringList opened;
    // The factory notes which book was handed over and returns null, so no dialog opens.
    registerScreen(Q("forms\\acc\\agt_accshow"), [&opened]() -> std::unique_ptr<QDialog> {
        opened << QString::number(handover().bk21);
        return nullptr;
    });
    handover().bk21 = 2;
    EXPECT_TRUE(hasScreen(Q("forms\\acc\\agt_accshow_vch")));
    runScreen(Q("forms\\acc\\agt_accshow_vch"));
    EXPECT_EQ(opened, QStringList{Q("2")});
    // The factory holds a reference to the local list, so it must be unregistered before the test
    // returns; a later call would write to a destroyed object.
    registerScreen(Q("forms\\acc\\agt_accshow"), nullptr);
}

TEST_F(CashBookList, ClearingDatesAndTheirOrder)
{
    // In the clear-date order the opening from 10 April is 100 + 40 = 140: the tmas balance with
    // its sign turned, plus row 50, which cleared on 5 April.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (101, 1, -100)");
    row(50, 1, 1, "20240401", 1, "40");   // cleared before the range: in the opening
    row(51, 1, 2, "20240402", 1, "60");   // another branch, cleared in the range
    row(52, 1, 1, "20240403", 1, "70");   // never cleared
    row(53, 1, 1, "20240404", 1, "-30");  // cleared in the range, earlier than 51
    ok("UPDATE tcbl SET clrdate='20240405' WHERE uid=50");
    ok("UPDATE tcbl SET clrdate='20240412' WHERE uid=51");
    ok("UPDATE tcbl SET clrdate='19900101' WHERE uid=52");
    ok("UPDATE tcbl SET clrdate='20240410' WHERE uid=53");
    auto s = open(1);
    s->dateFrom->setValue(QDate(2024, 4, 10));
    // Order 2 sorts and limits by clearing date. setOrder() reads the list again itself, so the
    // new start date is set before it and no load() is needed.
    s->setOrder(2);
    EXPECT_EQ(s->opening().toString(2), Q("140.00"));
    // Row 53 was entered after 51 but cleared two days earlier, so it comes first: 140 - 30 = 110,
    // then 110 + 60 = 170. The date in each line is still the entry date.
    EXPECT_EQ(rows(*s), (QStringList{Q("20240404 -30.00 110.00"), Q("20240402 60.00 170.00")}));
    s->chooseRow(0);
    // In this order dt shows the clearing date, 10 April, and not the entry date of 4 April.
    EXPECT_EQ(s->value(Q("dt")).toString(), Q("10/04/2024"));
    EXPECT_EQ(acctest::cell(s->listBox, 1, 4) + u' ' + acctest::cell(s->listBox, 1, 6), Q("60.00 170.00"));
    acctest::picture(s.get(), "accshow-bank", 1200);
    EXPECT_EQ(s->clearDate->value().toDate(), QDate(2024, 4, 10));
    // An empty box makes the row uncleared; the box then shows its entry date.
    s->clearDate->setValue(QDate());
    s->setClearDate();
    // An uncleared row is stored with the date 1 January 1990, the same value row 52 was given
    // above. It therefore drops out of the clear-date list, which is left with one row.
    EXPECT_EQ(db()->scalar(Q("SELECT clrdate FROM tcbl WHERE uid=53")).toDate(), QDate(1990, 1, 1));
    EXPECT_EQ(s->rowCount(), 1);
    s->setOrder(1);
    s->dateFrom->setValue(QDate(2024, 4, 1));
    s->load();
    // Back in the order of entry dates, all four rows are listed and 53, of 4 April, is the last.
    s->chooseRow(3);
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 53);
    EXPECT_EQ(s->clearDate->value().toDate(), QDate(2024, 4, 4));
    // The uncleared row is listed in the clear-date order only as the one voucher.
    auto one = open(1, true, 52);
    one->setOrder(2);
    ASSERT_EQ(one->rowCount(), 1);
    EXPECT_EQ(one->value(Q("uid")).toLongLong(), 52);
}

TEST_F(CashBookList, AddGoesThroughTheEntryModeChoice)
{
    QStringList seen;
    registerScreen(Q("forms\\acc\\accshowadd"), [&seen]() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        seen << QStringLiteral("%1 %2 %3 %4 %5").arg(QString::number(h.bk21), QString::number(h.addmode21), QString::number(h.unq21),
                                                     QString::number(h.payrec21), QString::number(h.showmode));
        return nullptr;
    });
    auto s = open(2);
    // The mode dialog is modal and add() waits in its event loop. The timer is therefore started
    // before add() and fires inside that loop; reject() then lets add() return.
    QTimer::singleShot(0, [] {
        auto* mode = qobject_cast<accemode*>(QApplication::activeModalWidget());
        ASSERT_TRUE(mode);
        // The dialog stays open after a choice, so both buttons can be tried in one visit.
        mode->receiptsButton->click();
        mode->paymentsButton->click();
        mode->reject();
    });
    s->add();
    EXPECT_EQ(seen, (QStringList{Q("2 1 -99 1 1"), Q("2 1 -99 0 1")}));
    // A save in the entry reloads the list on the saved voucher.
    row(60, 2, 1, "20240601", 1, "250");
    s->voucherSaved(60);
    EXPECT_EQ(s->value(Q("uid")).toLongLong(), 60);
}

// The book selection opens, for the chosen book, the screen its rules name.
class AccountBookSelection : public CashBookList {
protected:
    void SetUp() override
    {
        CashBookList::SetUp();
        ok("INSERT INTO mbook (id, name, type, book, id_mas, inactive) VALUES (8,'Bulk Receipts','C','CBK',0,0),"
           "(9,'JOURNAL','J','JBK',0,0),(10,'OLD CASH','C','CBK',0,1),(11,'ADJUSTMENTS','J','ADJ',0,0)");
        for (const char* m : {"forms\\acc\\acc_billadj", "forms\\acc\\jrnlshow", "forms\\acc\\accbslip", "forms\\accr\\jcbbuk",
                              "forms\\acc\\agt_accshow", "forms\\acc\\acc_bank_recon", "forms\\acc\\accshow"}) {
            const QString module = QLatin1String(m);
            registerScreen(module, [this, module]() -> std::unique_ptr<QDialog> {
                opened << QStringLiteral("%1 %2 %3").arg(module.section(u'\\', -1), QString::number(handover().bk21), handover().bkname);
                return nullptr;
            });
        }
    }
    void TearDown() override
    {
        clearScreens();
        CashBookList::TearDown();
    }
    // Plays one menu call: it hands over the menu, kind and sub-type, selects the book by id and
    // continues. The result is the first screen opened, or an empty string if there was none.
    QString choose(const char* menu, const char* kind, const char* sub, qint64 book, int busstype = 1)
    {
        HandOver& h = handover();
        h.menuid1 = QLatin1String(menu);
        h.bk1 = QLatin1String(kind);
        h.bksub = QLatin1String(sub);
        ctx().busstype = busstype;
        accbkslc s;
        s.show();
        s.bookList()->setSeleval(book);
        if (book == 1 && busstype == 1) acctest::picture(&s, "accbkslc", 560);
        // Cleared just before continuing, so that only a screen opened by this choice is returned.
        opened.clear();
        s.cmdContinue();
        return opened.value(0);
    }
    QStringList opened;
};

TEST_F(AccountBookSelection, RulesSendEachTaskToItsScreen)
{
    struct Case {
        const char *menu, *kind, *sub;
        qint64 book;
        int busstype;
        const char* opened;
    };
    // The target depends on more than the menu. Bank reconciliation of the same book goes to
    // acc_bank_recon with busstype 1 and to agt_accshow with 7, and the cash menu goes to
    // agt_accshow for the bulk book with busstype 5.
    const Case cases[] = {
        {"cashbk", "C", "CBK", 2, 1, "accshow 2 CASH BOOK"},
        {"bankbk", "B", "BBK", 1, 1, "accshow 1 HDFC BANK"},
        {"bankrecon", "B", "BBK", 1, 1, "acc_bank_recon 1 HDFC BANK"},
        {"bankrecon", "B", "BBK", 1, 7, "agt_accshow 1 HDFC BANK"},
        {"cashbk", "C", "CBK", 8, 5, "agt_accshow 8 Bulk Receipts"},
        {"bslip", "B", "BBK", 1, 7, "accbslip 1 HDFC BANK"},
        {"jcbbuk", "C", "CBK", 2, 5, "jcbbuk 2 CASH BOOK"},
        {"jrnbvc", "J", "JBK", 9, 1, "jrnlshow 9 JOURNAL"},
        {"billadj", "C", "ADJ", 11, 1, "acc_billadj 11 ADJUSTMENTS"},
    };
    for (const Case& c : cases) EXPECT_EQ(choose(c.menu, c.kind, c.sub, c.book, c.busstype), QLatin1String(c.opened)) << c.menu;
    choose("jcbbuk", "C", "CBK", 2);
    // The jcbbuk choice also sets the two search fields, "A" on the left and "B" on the right.
    EXPECT_EQ(handover().lsch1 + handover().rsch1, Q("AB"));
}

TEST_F(AccountBookSelection, ListsTheKindOrTheAdjustmentBooks)
{
    auto names = [](const char* sub, const char* kind, bool inactive) {
        HandOver& h = handover();
        h.bk1 = QLatin1String(kind);
        h.bksub = QLatin1String(sub);
        h.menuid1 = Q("x");
        accbkslc s;
        s.show();
        s.inactiveBox()->setChecked(inactive);
        // Ticking the box in code is followed by an explicit listing, so the names come from a
        // list made with this setting.
        s.listBooks();
        QStringList out;
        // The result set is read while the screen still exists, and its rows count from 1.
        ResultSet* r = rs(Q("accbklst"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, Q("name")).toString().trimmed();
        return out;
    };
    EXPECT_EQ(names("CBK", "C", false), (QStringList{Q("Bulk Receipts"), Q("CASH BOOK")}));
    // The box switches to the inactive books instead of adding them to the active ones.
    EXPECT_EQ(names("CBK", "C", true), QStringList{Q("OLD CASH")});
    // The ADJ sub-type wins over the kind: the book found is of type J although "C" was asked for.
    EXPECT_EQ(names("ADJ", "C", false), QStringList{Q("ADJUSTMENTS")});
}

// From the keyboard: Enter on the book shown at opening goes on to "Continure" (enabled on the
// way), not past it to "Exit", and Enter there continues to the cash book; the selection stays
// open for the next book.
TEST_F(AccountBookSelection, EnterOnTheChosenBookContinuesToTheBook)
{
    HandOver& h = handover();
    h.menuid1 = Q("cashbk");
    h.bk1 = Q("C");
    h.bksub = Q("CBK");
    ctx().busstype = 1;
    accbkslc s;
    s.show();
    // Key events and hasFocus() need an active window, and the pending focus change must be
    // processed before the first key is sent.
    QApplication::setActiveWindow(&s);
    s.bookList()->text1()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(s.bookList()->text1()->text(), Q("Bulk Receipts"));
    // A disabled widget cannot take the focus, so Enter has to enable the button before the focus
    // moves on; otherwise it would land on the next button.
    ASSERT_FALSE(s.continueButton()->isEnabled());
    opened.clear();
    QTest::keyClick(s.bookList()->text1(), Qt::Key_Return);
    EXPECT_TRUE(s.continueButton()->isEnabled());
    ASSERT_TRUE(s.continueButton()->hasFocus());
    QTest::keyClick(s.continueButton(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{Q("accshow 8 Bulk Receipts")});
    EXPECT_TRUE(s.isVisible());
    // Chosen by typing, the same.
    s.bookList()->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.bookList()->text1(), 'c');
    QTest::keyClick(s.bookList()->text1(), Qt::Key_Return);
    // Sent to whichever widget has the focus, so this also proves that Enter moved on to the
    // button again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList{Q("accshow 8 Bulk Receipts"), Q("accshow 2 CASH BOOK")}));
    s.cmdExit();
}

TEST_F(CashBookList, PrintAndTheRtgsAdviceWorkOnTheCurrentRow)
{
    // The file name and the account number are set for bank book 1 only; the cash book is expected
    // to hide the advice button.
    ok("UPDATE mbook SET rtgsfile='RTGS', accnum='50200011112222' WHERE id=1");
    row(70, 2, 1, "20240605", 1, "-300", 12, 3);
    row(71, 1, 1, "20240606", 2, "-900", 4711, 4);
    auto cash = open(2);
    ASSERT_EQ(cash->rowCount(), 1);
    cash->chooseRow(0);
    EXPECT_FALSE(cash->findChild<QPushButton*>(Q("cmdrtgs"))->isVisibleTo(cash.get()));
    responder.clear();
    // The buttons are found by object name and clicked, so the connection between button and
    // action is tested too.
    cash->findChild<QPushButton*>(Q("cmdprint"))->click();
    ASSERT_EQ(responder.printed().size(), 1);      // the cash payment voucher went to the printer
    EXPECT_TRUE(responder.printed()[0].endsWith(Q(".pdf")));

    auto bank = open(1);
    ASSERT_EQ(bank->rowCount(), 1);
    bank->chooseRow(0);
    QPushButton* rtgs = bank->findChild<QPushButton*>(Q("cmdrtgs"));
    ASSERT_TRUE(rtgs && rtgs->isVisibleTo(bank.get()));
    EXPECT_EQ(rtgs->text(), Q("RTGS Advice"));
    responder.clear();
    // No chooses View/Edit, so one preview is expected instead of a print.
    responder.push(msg::Answer::No);
    rtgs->click();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown()[0].text, Q("Yes=Print,No=View/Edit"));
    EXPECT_EQ(responder.shownOf(Q("preview")).size(), 1);
    // The bulk print is not part of the system.
    responder.clear();
    bank->findChild<QPushButton*>(Q("cmdbulkprint"))->click();
    // The button still answers, with a message naming the module acc_bnkvchprint.
    EXPECT_TRUE(responder.sawText(Q("acc_bnkvchprint")));
}
