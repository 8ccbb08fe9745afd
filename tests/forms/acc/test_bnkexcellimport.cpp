// The bank statement import screen as the bank book opens it: the file choice, the layouts and
// the account list it offers, the rights, a run into the book with its closing message, and
// the book's list after it.
#include "acc_bnkexcellimport.h"
#include "accscreens.h"
#include "accshow.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include "users.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The fixture empties the tables it uses before it fills them, so the ids and counts asserted in
// the tests are absolute. It leaves the handover on book 1, the book an import screen built in a
// test then opens on.
class BankImportScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        // A setup file is generated in the temporary folder when none is open yet. The settings
        // the tests depend on are written explicitly further down and are not taken from it.
        if (!csetupIsOpen()) objfilegen(store.filePath(Q("CSETUP.DBF")));
        for (const char* t : {"unames", "udata", "mas", "mbook", "mbrnch", "tcbl", "zlgr", "olgr", "tmas"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        // The code has to be in the context before grant() runs, because the rights row is stored
        // under ctx().usercd.
        ctx().usercd = ctx().authusercode = s.code;
        grant(1);
        ctx().branchcode = Q("1");
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        for (const char* n : {"AGTINCSBNK", "OSADJACTI", "DVNCONTYN"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(true));
        // id_mbook ties a bank's own account to its book: 101 belongs to book 1 and 103 to book 3,
        // while the two parties carry 0. The account list of book 1 must drop 101 and still keep
        // 103.
        ok("INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1,'RAM TEXTILES','RING ROAD','SURAT',0),"
           "(2,'ANAND SILK','','BOMBAY',0),(101,'HDFC BANK','','',1),(103,'AXIS BANK','','',3)");
        ok("INSERT INTO mbook (id, name, shrtnm, type, book, id_mas, booklock, inactive) VALUES (1,'HDFC BANK','HDFC','B','BBK',101,'',0),"
           "(3,'AXIS BANK','AXIS','B','BBK',103,'',0)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1,'MAIN')");
        handover().bkcode21 = Q("1");
    }
    // The right is replaced by a delete and an insert, so a test can change the level several
    // times while a screen stays open.
    void grant(int level)
    {
        ok(QStringLiteral("DELETE FROM udata WHERE fcd='bankbk'"));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'bankbk', %2, 0)").arg(sqlq(ctx().usercd), QString::number(level)));
    }
    // An HDFC statement of two receipts and a payment.
    QString statement()
    {
        XlWorkbook wb;
        XlSheet* s = wb.addSheet(Q("Statement"));
        // The heading goes in the first cell and the entries start at row 23. Three entries fill
        // rows 23 to 25, which puts the end marker in row 26 directly below them.
        s->setValue(1, 1, Q("HDFC BANK Ltd."));
        const char* rows[][4] = {{"05/04/2024", "NEFT CR RAM TEXTILES", "000123", "1500.50"},
                                 {"05/04/2024", "CHQ DEP 456", "456", "2500"},
                                 {"06/04/2024", "CHQ PAID TO ANAND", "789", "-700"}};
        for (int i = 0; i < 3; ++i) {
            s->setValue(23 + i, 1, QString::fromLatin1(rows[i][0]));
            s->setValue(23 + i, 2, QString::fromLatin1(rows[i][1]));
            s->setValue(23 + i, 3, QString::fromLatin1(rows[i][2]));
            const Decimal a = Decimal::fromString(QString::fromLatin1(rows[i][3]));
            // The sign picks the column and the cell holds the absolute amount: -700 becomes 700
            // in column 5, and 1500.50 goes unchanged into column 6.
            s->setValue(23 + i, a.isNegative() ? 5 : 6, a.abs());
        }
        s->setValue(26, 1, Q("*****"));
        const QString path = dir.filePath(Q("hdfc-april.xlsx"));
        QString why;
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // The path is therefore returned even when the write failed.
        EXPECT_TRUE(xlWriteXlsx(wb, path, &why)) << why.toStdString();
        return path;
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    // GoogleTest builds a new fixture for each test, so both folders start empty and are removed
    // with the fixture.
    QTemporaryDir dir, store;
};

TEST_F(BankImportScreen, OpensOnTheBookAndOffersItsLayoutsAndAccounts)
{
    acc_bnkexcellimport s;
    EXPECT_EQ(s.windowTitle(), Q("Import Bank Statement From Excel in: HDFC BANK"));
    QStringList banks;
    for (QAbstractButton* b : s.banks->buttons()) banks << b->text();
    // The order matters as well as the names, since setBank() takes the position: 0 is HDFC, 1 is
    // BANK OF INDIA and 9 is Axis Bank in the other tests.
    EXPECT_EQ(banks, (QStringList{Q("HDFC"), Q("BANK OF INDIA"), Q("Bank of Baroda"), Q("PNB FORMAT 1"), Q("IDBI Bank"),
                                  Q("City Union Bank"), Q("PUNB CC A/C"), Q("SBI A/C"), Q("ICICI BANK"), Q("Axis Bank"), Q("O.B.C."),
                                  Q("Corporation Bank"), Q("Canera Bank"), Q("Axis Bank Saving"), Q("Union Bank")}));
    EXPECT_EQ(s.bank(), 0);
    EXPECT_FALSE(s.importButton->isEnabled());
    EXPECT_FALSE(s.onlyReceipts->isChecked());
    // Every account but the book's own, another book's included, by name; the first is chosen.
    ResultSet* r = rs(Q("Impmaslst"));
    ASSERT_TRUE(r);
    QStringList names;
    for (int i = 1; i <= r->rowCount(); ++i) names << r->valueAt(i, Q("name")).toString().trimmed();
    // The order is by name and not by id, which would have given 1, 2, 103.
    EXPECT_EQ(names, (QStringList{Q("ANAND SILK"), Q("AXIS BANK"), Q("RAM TEXTILES")}));
    EXPECT_EQ(lookupId(s.accountList), 2);

    // No file chosen: said so, Import stays off; a long path shows its head and tail.
    s.selectFile();
    EXPECT_EQ(responder.texts(), QStringList{Q("No File Selected to Import Data")});
    EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));
    EXPECT_FALSE(s.importButton->isEnabled());
    const QString longPath = Q("/home/accounts/statements/2024-25/april/hdfc/current-account-00012345678-statement.xlsx");
    // The reply is queued before the call because selectFile() asks its question while it runs.
    responder.reply(longPath);
    s.selectFile();
    // The path has 87 characters and is shown as 15 + 3 + 50 = 68. No test creates this file, so
    // the choice by itself is what turns Import on.
    EXPECT_EQ(s.pathBox->text(), longPath.left(15) + Q("...") + longPath.right(50));
    EXPECT_TRUE(s.importButton->isEnabled());
}

TEST_F(BankImportScreen, ImportFromTheBookListsTheRowsAfter)
{
    const QString file = statement();
    handover().bk21 = 1;
    accshow list;
    // The count is taken before the import so that the later check is on the growth of the list
    // and not on a fixed number.
    const int before = list.rowCount();
    // importExcel() does not return until the import screen is closed, so the work is queued first
    // and runs inside that screen's event loop. The reject() at its end is what lets importExcel()
    // return.
    QTimer::singleShot(0, [this, file] {
        auto* s = qobject_cast<acc_bnkexcellimport*>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        responder.reply(file);
        s->selectFile();
        // Account 1 is RAM TEXTILES of RING ROAD, SURAT, the name and address that the remark on a
        // refused row ends with.
        s->accountList->setSeleval(1);
        EXPECT_TRUE(s->runImport());
        EXPECT_EQ(s->statusLabel->text(), Q("PROCESS COMPLETED (stored 3, refused 0)"));
        if (const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QTest::qWait(400);
            s->grab().save(shots + Q("/acc_bnkexcellimport.png"));
        }
        // A second run stores nothing and says it could not.
        EXPECT_TRUE(s->runImport());
        // The result of runImport() tells whether the run reached its end, not whether it stored
        // something: three refused duplicates still give true.
        EXPECT_EQ(s->statusLabel->text(), Q("PROCESS COMPLETED (stored 0, refused 3)"));
        // A workbook of another bank: its message, nothing written.
        s->setBank(9);
        EXPECT_FALSE(s->runImport());
        s->reject();
    });
    list.importExcel();
    EXPECT_EQ(responder.texts(), (QStringList{Q("Upload Completed..."), Q("Upload Completed..."),
                                              Q("Given file is not AXIS excel format supported by software,")}));
    const QList<msg::Shown> boxes = responder.shownOf(Q("box"));
    // This one is an ASSERT because the boxes are indexed below, and a shorter list would be read
    // past its end.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, Q("ZAV::Info"));
    EXPECT_EQ(boxes[0].icon, msg::Icon::None);
    EXPECT_EQ(boxes[2].title, Q("ZAV:Error"));
    EXPECT_EQ(boxes[2].icon, msg::Icon::Error);
    // Three runs add up to 3 + 0 + 0 entries.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("3"));
    EXPECT_EQ(list.rowCount(), before + 3) << "the book's list is read again";
    QString why;
    auto back = xlReadWorkbook(file, &why);
    ASSERT_TRUE(back) << why.toStdString();
    // The run writes its reasons into the chosen workbook itself, so the file is read again from
    // disk. Row 23 is the first entry, and its remark in column 9 comes from the second run, as
    // the first one refused nothing.
    EXPECT_TRUE(back->sheet(0)->value(23, 9) == XlValue(Q("Entry already entered 05/04/2024, RAM TEXTILES RING ROAD SURAT")));
}

TEST_F(BankImportScreen, ImportNeedsTheRightToAddAndEndsAsTheRunEnded)
{
    acc_bnkexcellimport s;
    responder.reply(statement());
    s.selectFile();
    s.accountList->setSeleval(1);
    // The level is lowered after the screen was opened and the file chosen, so the refusal shows
    // that the right is checked when the run starts.
    grant(5);   // view only
    responder.clear();
    // No declines the offer of an authorization, which ends the run before a row is stored.
    responder.push({msg::Answer::No});
    EXPECT_FALSE(s.runImport());
    EXPECT_EQ(responder.texts().first(), Q("You are not authorized,\nGet Authorization ?"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    // A run that never reaches the end marker: the rows taken stay, and it says it could not.
    grant(1);
    setSetting(Q("DVNCONTYN"), SettingValue::yesNo(false));
    s.setBank(1);
    responder.clear();
    // The file is still the HDFC statement, so the Bank of India layout turns it down. Its message
    // is the sole one, with no closing message after it.
    EXPECT_FALSE(s.runImport());
    EXPECT_EQ(responder.texts(), QStringList{Q("Given file is not Bank of India excel format supported by software,")});
    // Three rows with three fates: row 23 is a receipt of 100 and is stored, row 24 has a date but
    // no amount and is refused, and row 25 has month 13, which is neither a date nor the end
    // marker, and stops the run.
    XlWorkbook wb;
    XlSheet* sh = wb.addSheet(Q("S"));
    sh->setValue(1, 1, Q("HDFC BANK"));
    sh->setValue(23, 1, Q("05/04/2024"));
    sh->setValue(23, 6, Decimal(100));
    sh->setValue(24, 1, Q("05/04/2024"));
    sh->setValue(25, 1, Q("31/13/2024"));
    const QString path = dir.filePath(Q("cut.xlsx"));
    QString why;
    ASSERT_TRUE(xlWriteXlsx(wb, path, &why));
    responder.reply(path);
    s.selectFile();
    s.setBank(0);
    responder.clear();
    EXPECT_FALSE(s.runImport());
    EXPECT_EQ(responder.texts(), QStringList{Q("Cant Upload the data, Please Check!!")});
    EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));
    // The row that stopped the run is counted neither as stored nor as refused.
    EXPECT_EQ(s.statusLabel->text(), Q("PROCESS TERMINATED WRONG DATA FOUND (stored 1, refused 1)"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
    auto back = xlReadWorkbook(path, &why);
    ASSERT_TRUE(back);
    // The remarks reach the file even when the run was terminated.
    EXPECT_TRUE(back->sheet(0)->value(24, 9) == XlValue(Q("Amount found zero")));
}

} // namespace
