// The bank reconciliation on the real server: the statement of a bank book on a date against
// figures worked by hand, the lists of uncleared and cleared rows, the clearing date refused
// before the entry date and refused on a row another desktop changed, and a reconciled row that
// the cash and bank book will not delete, whenever it was reconciled.
#include "acc_bank_recon.h"
#include "accscreens.h"
#include "accshots.h"
#include "accshow.h"
#include "csetup.h"
#include "handover.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include "xlobj.h"
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

} // namespace

// HDFC BANK (book 1, account 101) opens with 10,000 in the bank. Its five rows in April:
//   05/04 deposit 5,000, cleared 06/04      10/04 cheque 111 for 2,000, cleared 12/04
//   15/04 cheque 112 for 3,000, pending (the voucher save left its cheque date in clrdate)
//   20/04 deposit 4,000, cleared 02/05      28/04 cheque 113 for 1,500, cleared 29/04
// On 30/04: books 12,500; deposit of 4,000 and cheque of 3,000 not cleared; bank 11,500.
class BankRecon : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        // The appearance store of this test's own folder, closed with it.
        ASSERT_TRUE(objfilegen(store.filePath(Q("CSETUP.DBF"))));
        ASSERT_TRUE(folder.ready());
        ctx().devmode = true;
        for (const char* t : {"unames", "udata", "mas", "mbook", "tcbl", "zlgr", "olgr", "tmas", "zlgrdellog", "tdrnh", "tbslip", "tjll"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        for (const char* m : {"bankbk", "bankrecon"})
            ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, 1, 0)").arg(sqlq(s.code), sqlq(Q(m))));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().compname = Q("DEEPAK SILK MILLS");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(true));
        ok("INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1,'ANAND TEXTILES','','SURAT',0),(2,'BHARAT SUPPLY','','MUMBAI',0),"
           "(101,'HDFC BANK','','',1),(102,'SBI BANK','','',2)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, inactive) VALUES (1,'HDFC BANK','B','BBK',101,'',0),"
           "(2,'SBI BANK','B','BBK',102,'',0)");
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (101, 1, -10000)");
        ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, vn, vndt, desa, clear, clrdate) VALUES "
           "(1,1,1,1,'20240405',1,5000,0,'','CASH DEPOSIT',1,'2024-04-06'),"
           "(2,2,1,1,'20240410',2,-2000,111,'20240410','YARN',1,'2024-04-12'),"
           "(3,3,1,2,'20240415',2,-3000,112,'20240415','DYEING',0,'2024-04-15'),"
           "(4,4,1,1,'20240420',1,4000,555,'20240419','BILL 17',1,'2024-05-02'),"
           "(5,5,1,1,'20240428',2,-1500,113,'20240428','FREIGHT',1,'2024-04-29'),"
           // Another bank's row counts nowhere here.
           "(6,6,2,1,'20240420',1,-900,7,'20240420','OTHER',0,'2024-04-20')");
    }
    void TearDown() override
    {
        ctx().devmode = false;
        csetupClose();
        DbTest::TearDown();
    }
    std::unique_ptr<acc_bank_recon> open()
    {
        HandOver& h = handover();
        h.bk21 = 1;
        h.bkname = Q("HDFC BANK");
        h.menuid1 = Q("bankrecon");
        auto s = std::make_unique<acc_bank_recon>();
        s->dateFrom->setValue(QDate(2024, 4, 1));
        s->dateTo->setValue(QDate(2024, 4, 30));
        return s;
    }
    // The listed rows as "date chqno deposit withdrawal clear-date".
    static QStringList listed(acc_bank_recon& s)
    {
        QStringList out;
        for (int i = 0; i < s.rowCount(); ++i)
            out << QStringList{acctest::cell(s.listBox, i, 0), acctest::cell(s.listBox, i, 1), acctest::cell(s.listBox, i, 5),
                               acctest::cell(s.listBox, i, 6), acctest::cell(s.listBox, i, 7)}
                       .join(u' ')
                       .trimmed();
        return out;
    }
    bool choose(acc_bank_recon& s, qint64 uid)
    {
        for (int i = 0; i < s.rowCount(); ++i)
            if (s.chooseRow(i) && s.value(Q("uid")).toLongLong() == uid) return true;
        return false;
    }
    QString stored(qint64 uid)
    {
        return db()->scalar(QStringLiteral("SELECT CONCAT(clear, ' ', IFNULL(clrdate, '')) FROM tcbl WHERE uid=%1").arg(uid)).toString();
    }
    QTemporaryDir store;
    zavtest::ReportFolder folder;
};

TEST_F(BankRecon, StatementOnTheToDateAgreesWithTheHandFigures)
{
    auto s = open();
    ASSERT_TRUE(s->showRows());
    EXPECT_EQ(s->foot().books, Decimal(12500));
    EXPECT_EQ(s->foot().deposits, Decimal(4000));
    EXPECT_EQ(s->foot().issues, Decimal(3000));
    EXPECT_EQ(s->foot().bank(), Decimal(11500));
    EXPECT_EQ(s->bankBox->text().trimmed(), Q("11500.00"));
    // Pending on 30/04: the cheque of 15/04 and the deposit cleared only on 02/05.
    EXPECT_EQ(listed(*s), (QStringList{Q("15/04/2024 112 0.00 3000.00"), Q("20/04/2024 555 4000.00 0.00 02/05/2024")}));
    s->setRows(ReconRows::Cleared);
    ASSERT_TRUE(s->showRows());
    EXPECT_EQ(listed(*s), (QStringList{Q("05/04/2024 0 5000.00 0.00 06/04/2024"), Q("10/04/2024 111 0.00 2000.00 12/04/2024"),
                                       Q("28/04/2024 113 0.00 1500.00 29/04/2024")}));
    s->setRows(ReconRows::All);
    ASSERT_TRUE(s->showRows());
    EXPECT_EQ(s->rowCount(), 5);

    // On 15/05 the deposit is in the bank too: only the cheque of 3,000 stands between them.
    s->dateTo->setValue(QDate(2024, 5, 15));
    ASSERT_TRUE(s->showRows());
    EXPECT_EQ(s->foot().deposits, Decimal(0));
    EXPECT_EQ(s->foot().bank(), Decimal(15500));

    // The statement as its reader sees it.
    s->dateTo->setValue(QDate(2024, 4, 30));
    s->setRows(ReconRows::Uncleared);
    QString file;
    ASSERT_TRUE(s->print(&file));
    const QString pdf = QFileInfo(file).dir().filePath(Q("bankrecon.pdf"));
    QString why;
    ASSERT_TRUE(xlConvertToPdf(file, pdf, &why)) << why.toStdString();
    zavtest::keepFirstPage(pdf, Q("bankrecon"));
    const zavtest::PdfFacts facts = zavtest::readPdf(pdf);
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    const QString text = zavtest::squeezed(facts.text);
    for (const char* part : {"Bank Reconciliation Statement : HDFC BANK", "From 01/04/2024 To 30/04/2024", "DYEING", "BILL 17",
                             "Balance as per Books on 30/04/2024", "Balance as per Bank"})
        EXPECT_TRUE(text.contains(Q(part))) << part << "\n" << facts.text.toStdString();
    for (const char* figure : {"12500.00", "11500.00", "4000.00", "3000.00"})
        EXPECT_TRUE(QString(text).remove(u',').contains(Q(figure))) << figure << "\n" << facts.text.toStdString();
    EXPECT_FALSE(text.contains(Q("FREIGHT"))) << "a cleared row is not in the uncleared statement";
    EXPECT_EQ(facts.pages, 1) << "the statement's columns fit its page";
    acctest::picture(s.get(), "acc_bank_recon", 1366, 740);
}

TEST_F(BankRecon, ClearingDateBeforeTheEntryOrOnAChangedRowIsRefused)
{
    auto s = open();
    ASSERT_TRUE(s->showRows());
    ASSERT_TRUE(choose(*s, 3));
    EXPECT_EQ(s->clearDate->value().toDate(), QDate(2024, 4, 15)) << "a pending row offers its entry date";
    s->clearDate->setValue(QDate(2024, 4, 14));
    EXPECT_FALSE(s->setClearing());
    EXPECT_EQ(responder.texts().last(), kReconBeforeEntry);
    EXPECT_EQ(stored(3), Q("0 2024-04-15"));

    // Cleared on 18/04: the cheque leaves the uncleared list and the bank's balance takes it.
    s->clearDate->setValue(QDate(2024, 4, 18));
    ASSERT_TRUE(s->setClearing());
    EXPECT_EQ(stored(3), Q("1 2024-04-18"));
    EXPECT_EQ(s->foot().issues, Decimal(0));
    EXPECT_EQ(s->foot().bank(), Decimal(8500));
    EXPECT_EQ(listed(*s), QStringList{Q("20/04/2024 555 4000.00 0.00 02/05/2024")});

    // Another desktop clears the deposit on another day meanwhile: this one's change is refused
    // and the list shows what is stored.
    ASSERT_TRUE(choose(*s, 4));
    ok("UPDATE tcbl SET clrdate='2024-04-25' WHERE uid=4");
    s->clearDate->setValue(QDate(2024, 4, 22));
    responder.clear();
    EXPECT_FALSE(s->setClearing());
    EXPECT_EQ(responder.texts(), QStringList{kReconChanged});
    EXPECT_EQ(stored(4), Q("1 2024-04-25"));
    // Deleted meanwhile: refused too.
    ASSERT_TRUE(s->showRows());
    s->setRows(ReconRows::All);
    ASSERT_TRUE(s->showRows());
    ASSERT_TRUE(choose(*s, 5));
    ok("DELETE FROM tcbl WHERE uid=5");
    responder.clear();
    EXPECT_FALSE(s->clearClearing());
    EXPECT_EQ(responder.texts(), QStringList{kReconChanged});

    // Made pending again: clear 0 and the empty clearing date.
    ASSERT_TRUE(choose(*s, 3));
    ASSERT_TRUE(s->clearClearing());
    EXPECT_EQ(stored(3), Q("0 1990-01-01"));
}

TEST_F(BankRecon, AReconciledRowCannotBeDeletedFromTheBook)
{
    HandOver& h = handover();
    h.bk21 = 1;
    h.LedgerEditMode = false;
    accshow book;
    book.dateFrom->setValue(QDate(2024, 4, 1));
    book.dateUpto->setValue(QDate(2024, 4, 30));
    book.load();
    const auto chooseUid = [&](qint64 uid) {
        for (int i = 0; i < book.rowCount(); ++i)
            if (book.chooseRow(i) && amountOf(book.value(Q("uid"))).toLongLong() == uid) return true;
        return false;
    };
    // Listed as pending, then reconciled on another desktop before the delete is confirmed.
    ASSERT_TRUE(chooseUid(3));
    ReconSeen seen;
    seen.uid = 3;
    seen.date8 = Q("20240415");
    seen.amt = Decimal(-3000);
    seen.clrdate = QDate(2024, 4, 15);
    ASSERT_EQ(setReconciled(1, seen, QDate(2024, 4, 18)), ReconOutcome::Done);
    responder.clear();
    responder.push(msg::Answer::Yes);
    book.del();
    EXPECT_TRUE(responder.sawText(kReconciledEntry)) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM tcbl WHERE uid=3")).toInt(), 1);
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM zlgrdellog")).toInt(), 0);
    // Listed as reconciled: refused before the question.
    book.load();
    ASSERT_TRUE(chooseUid(3));
    responder.clear();
    book.del();
    EXPECT_EQ(responder.texts(), QStringList{kReconciledEntry});
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM tcbl WHERE uid=3")).toInt(), 1);
}

// Enter walks from the period through the choice to Show, which lists the rows; a period outside
// the year or the wrong way round is refused with a message and lists nothing.
TEST_F(BankRecon, EnterWalksToShowAndABadPeriodIsRefused)
{
    auto s = open();
    s->show();
    QApplication::setActiveWindow(s.get());
    s->dateFrom->setFocus();
    QApplication::processEvents();
    QStringList path;
    for (int i = 0; i < 6 && QApplication::focusWidget() != s->showButton; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        path << f->objectName();
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), s->showButton) << qPrintable(path.join(u','));
    QTest::keyClick(s->showButton, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s->rowCount(), 2);

    struct Case {
        QDate from, to;
        const char* message;
    };
    const Case cases[] = {{QDate(2024, 3, 31), QDate(2024, 4, 30), "Dates must lie within the financial year"},
                          {QDate(2024, 4, 1), QDate(2025, 4, 1), "Dates must lie within the financial year"},
                          {QDate(2024, 5, 1), QDate(2024, 4, 30), "From date cannot be after the To date"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s->dateFrom->setValue(c.from);
        s->dateTo->setValue(c.to);
        responder.clear();
        EXPECT_FALSE(s->showRows());
        EXPECT_EQ(responder.texts(), QStringList{Q(c.message)});
    }
    // A clearing date that is no date is refused and writes nothing.
    s->dateFrom->setValue(QDate(2024, 4, 1));
    s->dateTo->setValue(QDate(2024, 4, 30));
    ASSERT_TRUE(s->showRows());
    s->clearDate->setText(Q("31/02/2024"));
    responder.clear();
    EXPECT_FALSE(s->setClearing());
    EXPECT_EQ(responder.texts(), QStringList{Q("Enter a valid clearing date")});
    EXPECT_EQ(stored(3), Q("0 2024-04-15"));
    s->hide();
}
