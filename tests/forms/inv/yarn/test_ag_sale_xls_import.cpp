// The yarn agency's import of principals' sales registers, through its screen on a real
// company-year database: the CST rounding and the invoice it posts, the values derived from a
// row, the refused rows marked in the saved workbook and logged, the LST headings and its update
// of an invoice sent again, and a failed row that leaves nothing of itself.
#include "testdb.h"

#include "ag_sale_xls_import.h"
#include "csetup.h"
#include "../entrycontext.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "users.h"
#include "xlobj.h"
#include "xlsxpatch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

#define L QStringLiteral

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Column numbers by letter.
int col(const char* letters)
{
    int n = 0;
    for (const char* p = letters; *p; ++p) n = n * 26 + (*p - 'A' + 1);
    return n;
}

// One register row: cells by column letter; a number, a date or a text.
using Cells = std::vector<std::pair<const char*, XlValue>>;

// A CST row of the principal: date, bill, agency, party's number, product, pieces, weight, rate,
// amount before discount, discount, goods, freight, CST, total, transporter.
Cells cstRow(const QDate& date, const char* bn, const char* agency, const char* folio, const char* product, const char* qty,
             const char* weight, const char* gross, const char* disc, const char* goods, const char* freight, const char* tax,
             const char* total, const char* transport = "VRL LOGISTICS")
{
    return {{"A", XlValue(date)}, {"B", XlValue(bn)}, {"D", XlValue(agency)}, {"F", XlValue(folio)}, {"G", XlValue("AMBIKA TEX")},
            {"H", XlValue(product)}, {"J", XlValue(D(qty))}, {"K", XlValue(D(weight))}, {"L", XlValue(D("500"))},
            {"M", XlValue(D(gross))}, {"N", XlValue(D(disc))}, {"O", XlValue(D(goods))}, {"P", XlValue(D(freight))},
            {"T", XlValue(D(tax))}, {"U", XlValue(D(total))}, {"W", XlValue(transport)}};
}

// An LST row: bill, date, agency, party's number, product, pieces, weight, goods, LST, total.
Cells lstRow(const char* bn, const QDate& date, const char* folio, const char* goods, const char* tax, const char* total)
{
    return {{"A", XlValue(bn)}, {"B", XlValue(date)}, {"D", XlValue("AG1")}, {"F", XlValue(folio)}, {"G", XlValue("AMBIKA TEX")},
            {"H", XlValue("COTTON 30S")}, {"J", XlValue(D("20"))}, {"K", XlValue(D("1000"))}, {"L", XlValue(D("500"))},
            {"M", XlValue(D(goods))}, {"O", XlValue(D(goods))}, {"P", XlValue(D(tax))}, {"Q", XlValue(D(total))},
            {"S", XlValue("VRL LOGISTICS")}};
}

const QDate kDay(2024, 5, 10);

class AgSaleImport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(L("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 5;
        registerAgSaleXlsImportScreen();
        for (const char* t : {"unames", "udata", "mbook", "msch", "mas", "magy", "mtpt", "mprd", "mgrp", "mstcat", "mpterm", "tslsh",
                              "tslsl", "tslsh2", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS refuse_import_line");
        const UserSave u = addUser(ctx().compcn, L("RAMESH"), L("pw"), false);
        ASSERT_TRUE(u.ok) << qPrintable(u.error);
        ctx().usercd = ctx().authusercode = u.code;
        grant(1);
        ok("INSERT INTO mbook (id, book, name, type, bktype, notpost) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1, 0), "
           "(4, 'SLI', 'BRANCH SALES', 'S', 1, 0), (8, 'PZR', 'ORDERS', 'O', 1, 0)");
        ok("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2)");
        ok("INSERT INTO mas (id, name, id_msch, folio_a, id_magt) VALUES (10, 'AMBIKA TEX', 1, 'P100', 5), "
           "(11, 'BHAVANI MILLS', 2, '', 0), (12, 'CHAMUNDA SILK', 1, 'P200', 6)");
        ok("INSERT INTO magy (id, agcode, name) VALUES (1, 'AG1', 'BHAVANI MILLS')");
        ok("INSERT INTO mstcat (id, name, ftype, strate, cst, cstlst, pursal) VALUES (1, 'LOCAL 5%', 'T', 5, 0, 'L', 'S'), "
           "(2, 'CST 4%', 'T', 0, 4, 'C', 'S'), (3, 'LOCAL 4%', 'T', 4, 0, 'L', 'S')");
        ok("INSERT INTO mpterm (id, name, cdprcnt) VALUES (1, 'NET', 0), (2, 'CD 5%', 5)");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'YARN'), (9, 'FANCY')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (7, ' cotton 30s ', 9)");
        setLogClock(QDateTime(QDate(2024, 5, 15), QTime(10, 20, 30)));
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_import_line");
        setLogClock({});
        csetupClose();
        clearScreens();
        DbTest::TearDown();
    }
    void grant(int level)
    {
        ok(QStringLiteral("DELETE FROM udata WHERE fcd = 'agimpsale'"));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'agimpsale', %2, 0)")
               .arg(sqlq(ctx().usercd), QString::number(level)));
    }
    // A register: its heading row, then `rows` from row 2.
    QString workbook(const char* name, const std::vector<Cells>& rows, const Cells& heading = {{"A", XlValue("Date")}})
    {
        XlWorkbook wb;
        XlSheet* s = wb.addSheet(L("Sheet1"));
        for (const auto& [c, v] : heading) s->setValue(1, col(c), v);
        for (size_t i = 0; i < rows.size(); ++i)
            for (const auto& [c, v] : rows[i]) s->setValue(int(i) + 2, col(c), v);
        const QString path = dir.filePath(QLatin1String(name));
        QString why;
        EXPECT_TRUE(xlWriteXlsx(wb, path, &why)) << why.toStdString();
        return path;
    }
    // The screen on `path` in the layout `kind`, run once.
    bool run(ag_sale_xls_import& s, const QString& path, AgSaleLayout kind = AgSaleLayout::Cst)
    {
        responder.reply(path);
        s.selectFile();
        s.setImportKind(kind);
        responder.clear();
        return s.runImport();
    }
    // "mark|reason" of each row from 2 to `last`, as the saved workbook holds them.
    QStringList marks(const QString& path, int last)
    {
        QString why;
        auto back = xlReadWorkbook(path, &why);
        EXPECT_TRUE(back) << why.toStdString();
        QStringList out;
        for (int r = 2; back && r <= last; ++r)
            out << back->sheet(0)->value(r, 27).display() + u'|' + back->sheet(0)->value(r, 28).display();
        return out;
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(QLatin1String(sql)); }
    QString log()
    {
        QFile f(dir.filePath(kAgSaleLog));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(AgSaleImport, CstRoundingGoesIntoTheTaxAndTheInvoiceIsPosted)
{
    const QString path = workbook("cst.xlsx", {cstRow(kDay, "101", "AG1", "P100", "COTTON 30S", "20", "907.2", "10000", "-500",
                                                      "10000", "100", "400.40", "10500"),
                                               cstRow(kDay, "102", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000",
                                                      "0", "400", "10400")});
    ag_sale_xls_import s;
    EXPECT_EQ(lookupId(s.bookList), 3) << "the first sales book by name";
    EXPECT_FALSE(s.importButton->isEnabled());
    s.selectFile();
    EXPECT_EQ(responder.texts(), QStringList{L("No File Selected to Import Data")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_FALSE(s.importButton->isEnabled());
    ASSERT_TRUE(run(s, path)) << qPrintable(responder.texts().join(u'\n'));
    // The register ends in an empty row: a clean run, not invalid data.
    EXPECT_EQ(s.statusLabel->text(), L("PROCESS COMPLETED (stored 2, refused 0)"));
    EXPECT_EQ(responder.texts(), QStringList{L("Upload Completed...")});
    EXPECT_EQ(responder.shownOf(L("open")).size(), 1);

    // The principal's 0.40 of rounding leaves the CST; the 4.0 % finds the CST category.
    EXPECT_EQ(one("SELECT CONCAT_WS(',', l.lstamt, l.othadd, l.tpt, l.cut, l.fressec, l.cdprcnt, l.id_mstcat, l.id_mprd, l.id_mgrp, "
                  "h.netamt, h.roamt, h.lstamt, h.amt, h.addamt, h.id_mstcat, h.id_mpterm, h.id_mas, h.id_magt, h.id_magy, "
                  "h.id_drcode, h.slno, h.duedate, h.id_mbook, h.id_mbrnch) FROM tslsh h JOIN tslsl l ON l.uid = h.uid WHERE h.bn = '101'"),
              L("399.60,100.00,100.00,45.36,E,5.00,2,7,4,10500.00,0.40,399.60,10000.00,100.00,2,2,10,5,1,11,0,20240510,3,1"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT_WS(',', s.id_mstcat, s.tsale, s.lstamt)) FROM tslsh2 s JOIN tslsh h ON h.uid = s.uid "
                  "WHERE h.bn = '101'"),
              L("2,10000.00,399.60"));
    EXPECT_EQ(one("SELECT CAST(SUM(z.amt) AS CHAR) FROM zlgr z JOIN tslsh h ON h.uid = z.uid WHERE h.bn = '101'"), L("0.00"));
    EXPECT_GT(one("SELECT COUNT(*) FROM zlgr z JOIN tslsh h ON h.uid = z.uid WHERE h.bn = '101'").toInt(), 0);
    // Parts that add up keep their CST.
    EXPECT_EQ(one("SELECT CONCAT_WS(',', h.lstamt, h.roamt, h.netamt, l.lstamt) FROM tslsh h JOIN tslsl l ON l.uid = h.uid "
                  "WHERE h.bn = '102'"),
              L("400.00,0.00,10400.00,400.00"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mtpt"), L("1"));

    // Sent again: every row already booked in the year, whatever the book.
    ok("UPDATE tslsh SET id_mbook = 4 WHERE bn = '102'");
    EXPECT_FALSE(run(s, path));
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Upload the data, Please Check!!")});
    EXPECT_EQ(marks(path, 3), (QStringList{L("error|Entry Already Exists"), L("error|Entry Already Exists")}));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh"), L("2"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mtpt"), L("1"));

    // A picture of the whole display while a long register is being read.
    if (const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT"); !shot.isEmpty()) {
        std::vector<Cells> many;
        for (int i = 0; i < 800; ++i)
            many.push_back(cstRow(kDay.addDays(i % 30), QByteArray::number(1000 + i).constData(), "AG1", "P100", "COTTON 30S", "20",
                                  "1000", "10000", "0", "10000", "0", "400", "10400"));
        const QString big = workbook("many.xlsx", many);
        s.show();
        responder.reply(big);
        s.selectFile();
        // The progress box as a clerk sees it: no responder while the picture is taken.
        msg::setResponder(nullptr);
        QTimer::singleShot(1500, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            msg::setResponder(&responder);
        });
        EXPECT_TRUE(s.runImport());
    }
}

TEST_F(AgSaleImport, ALinesLetterDiscountTermAndCategoryComeFromItsRow)
{
    struct Case {
        const char *weight, *disc, *tax, *total;
        const char* expected;   // cut, letter, CD %, term, category
    };
    const Case cases[] = {
        {"907.2", "-500", "400", "10400", "45.36,E,5.00,2,2"},
        {"1209.6", "0", "400", "10400", "60.48,L,0.00,1,2"},
        {"1000", "-300", "400", "10400", "50.00,C,3.00,1,2"},
        {"1200", "0", "0", "10000", "60.00,P,0.00,1,1"},      // no CST: the first local category
        {"1100", "0", "400", "10400", "55.00,N,0.00,1,2"},
    };
    std::vector<Cells> rows;
    int bn = 1;
    for (const Case& c : cases)
        rows.push_back(cstRow(kDay, QByteArray::number(bn++).constData(), "AG1", "P100", "Cotton 30s ", "20", c.weight, "10000", c.disc,
                              "10000", "0", c.tax, c.total));
    // A bill number the sheet holds as a number reads as its text.
    rows[0][1].second = XlValue(Decimal(1));
    // The bill-number test looks only within the working year; an invoice of another year imports.
    ok("INSERT INTO tslsh (uid, bn, `date`, id_mbook, id_mbrnch) VALUES (900, '6', '20231201', 3, 1)");
    rows.push_back(cstRow(kDay, "6", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400"));
    const QString path = workbook("derived.xlsx", rows);
    ag_sale_xls_import s;
    ASSERT_TRUE(run(s, path)) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(`date` ORDER BY uid) FROM tslsh WHERE bn = '6'"), L("20231201,20240510"));
    bn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS(',', l.cut, l.fressec, l.cdprcnt, h.id_mpterm, h.id_mstcat) FROM tslsh h "
                                     "JOIN tslsl l ON l.uid = h.uid WHERE h.bn = '%1'")
                          .arg(bn++)),
                  QLatin1String(c.expected));
    }
    // The product found by name whatever its case and blanks; its own group stays its own.
    EXPECT_EQ(one("SELECT COUNT(*) FROM mprd"), L("1"));
    EXPECT_EQ(one("SELECT id_mgrp FROM mprd"), L("9"));
}

TEST_F(AgSaleImport, RefusedRowsAreMarkedAndLoggedAndARunEndsAtARowWithoutADate)
{
    Cells badWeight = cstRow(kDay, "205", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400");
    badWeight[7].second = XlValue("1000 KG");
    const QString path = workbook(
        "refused.xlsx",
        {cstRow(kDay, "201", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "0"),
         cstRow(kDay, "202", "AG1", "p100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400"),
         cstRow(kDay, "203", "AG9", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400"),
         cstRow(kDay, "204", "AG1", "P100", "COTTON 30S", "0", "1000", "10000", "0", "10000", "0", "400", "10400"), badWeight,
         cstRow(kDay, "206", "AG1", "P200", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400"),
         {{"A", XlValue("10/05/2024")}, {"B", XlValue("207")}},
         cstRow(kDay, "208", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400")});
    ag_sale_xls_import s;
    // Without the right to add nothing is read.
    grant(5);
    responder.reply(path);
    s.selectFile();
    responder.clear();
    responder.push({msg::Answer::No});
    EXPECT_FALSE(s.runImport());
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh"), L("0"));
    grant(1);
    // Open in the office suite (its lock file beside it): refused before anything is read.
    QFile lock(dir.filePath(L(".~lock.refused.xlsx#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_FALSE(run(s, path));
    EXPECT_EQ(responder.texts(), QStringList{kImportFileError});
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh"), L("0"));
    lock.remove();
    EXPECT_FALSE(run(s, path));
    EXPECT_EQ(s.statusLabel->text(), L("PROCESS TERMINATED INVALID DATA FOUND IN IMPORT (stored 1, refused 5)"));
    EXPECT_EQ(marks(path, 9), (QStringList{L("error|Amount found zero"), L("error|Party A/c No. Not Found"), L("error|Agency Not Found"),
                                           L("error|Quantity found zero"), L("error|Invalid value in column K"), L("|"), L("|"),
                                           L("|")}));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(bn) FROM tslsh"), L("206"));
    EXPECT_EQ(log(), L("\r\r\n15/05/2024 10:20:30 : AMBIKA TEX p100\r\r\n\r\r\n15/05/2024 10:20:30 : AG9\r\r\n"));

    // A register whose row 2 has no date imports nothing.
    const QString empty = workbook("nodate.xlsx", {{{"B", XlValue("301")}, {"U", XlValue(D("100"))}}});
    EXPECT_TRUE(run(s, empty));
    EXPECT_EQ(s.statusLabel->text(), L("PROCESS TERMINATED INVALID DATA FOUND IN IMPORT (stored 0, refused 0)"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh"), L("1"));
}

TEST_F(AgSaleImport, LstHeadingsTheLinesTaxAndARegisterSentAgain)
{
    const Cells heading{{"A", XlValue(" billing document ")}, {"P", XlValue("Lst Amount")}};
    // The headings: P1 first, then A1.
    ag_sale_xls_import s;
    EXPECT_FALSE(run(s, workbook("nolst.xlsx", {lstRow("L1", kDay, "P100", "10000.40", "400", "10400")},
                                 {{"A", XlValue("Billing Document")}, {"P", XlValue("CST")}}),
                     AgSaleLayout::Lst));
    EXPECT_EQ(responder.texts(), QStringList{L("Given file is not for LST Sales file \n\nPlease Check!!")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_FALSE(run(s, workbook("noa1.xlsx", {lstRow("L1", kDay, "P100", "10000.40", "400", "10400")}, {{"P", XlValue("LST")}}),
                     AgSaleLayout::Lst));
    EXPECT_EQ(responder.texts(), QStringList{L("Given file is not supported by software,")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh"), L("0"));

    // Bill L2 is another book's: it stays as it is.
    ok("INSERT INTO tslsh (uid, bn, `date`, id_mbook, id_mbrnch, id_mas, netamt) VALUES (900, 'L2', '20240501', 4, 1, 12, 55)");
    const QString path = workbook("lst.xlsx", {lstRow("L1", kDay, "P100", "10000.40", "400", "10400"),
                                               lstRow("L2", kDay, "P100", "10000", "400", "10400")}, heading);
    EXPECT_FALSE(run(s, path, AgSaleLayout::Lst));
    EXPECT_EQ(marks(path, 3), (QStringList{L("|"), L("error|Entry Already Exists")}));
    const char* invoice = "SELECT CONCAT_WS(',', h.uid, h.lstamt, h.roamt, h.netamt, h.id_mstcat, h.id_mas, l.lstamt, l.othadd) FROM tslsh h "
                          "JOIN tslsl l ON l.uid = h.uid WHERE h.bn = 'L1'";
    const QString first = one(invoice);
    EXPECT_EQ(first.section(u',', 1), L("400.00,-0.40,10400.00,3,10,400.00,0.00"));
    EXPECT_EQ(one("SELECT CONCAT_WS(',', id_mbook, id_mas, netamt) FROM tslsh WHERE uid = 900"), L("4,12,55.00"));

    // Sent again for another party: the same invoice brought up to date and posted again.
    const QString again = workbook("lst.xlsx", {lstRow("L1", kDay, "P200", "10000.40", "400", "10400")}, heading);
    EXPECT_TRUE(run(s, again, AgSaleLayout::Lst)) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one(invoice), first.section(u',', 0, 4) + L(",12,400.00,0.00"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsh WHERE bn = 'L1'"), L("1"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsl"), L("1"));
    EXPECT_EQ(one(L("SELECT GROUP_CONCAT(DISTINCT id_magt) FROM olgr WHERE uid = ") + first.section(u',', 0, 0)), L("6"));
}

// A principal's register that runs over the year's ends books only this year's bills.
TEST_F(AgSaleImport, BillsOutsideTheWorkingYearAreMarkedAndLeaveNothing)
{
    const auto bill = [](const QDate& d, const char* bn, const char* product) {
        return cstRow(d, bn, "AG1", "P100", product, "20", "1000", "10000", "0", "10000", "0", "400", "10400", "NEW CARRIER");
    };
    const QString path = workbook("years.xlsx", {bill(QDate(2024, 3, 31), "501", "BEFORE YARN"), bill(QDate(2024, 4, 1), "502", "COTTON 30S"),
                                                 bill(QDate(2025, 3, 31), "503", "COTTON 30S"), bill(QDate(2025, 4, 1), "504", "AFTER YARN")});
    ag_sale_xls_import s;
    EXPECT_FALSE(run(s, path));
    EXPECT_EQ(s.statusLabel->text(), L("PROCESS COMPLETED (stored 2, refused 2)"));
    const QString outside = L("error|Date is out of Financial year 01/04/2024 To 31/03/2025");
    EXPECT_EQ(marks(path, 5), (QStringList{outside, L("|"), L("|"), outside}));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(bn, ':', `date`) ORDER BY bn) FROM tslsh"), L("502:20240401,503:20250331"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mprd WHERE name LIKE '%YARN'"), L("0"));
    EXPECT_EQ(one("SELECT COUNT(DISTINCT uid) FROM zlgr"), L("2"));
}

// A bill whose tax category is not found would be booked short of its tax: refused, naming the
// rate looked for; with its category it books the principal's total.
TEST_F(AgSaleImport, ABillWhoseTaxCategoryIsMissingIsRefusedAndWithItBooksThePrincipalsTotal)
{
    const auto cstRegister = [&] {
        return workbook("cst-tax.xlsx", {cstRow(kDay, "601", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "100", "400.40",
                                                "10500")});
    };
    const auto lstRegister = [&] {
        return workbook("lst-tax.xlsx", {lstRow("L601", kDay, "P100", "54000", "2700", "56700")},
                        {{"A", XlValue("Billing Document")}, {"P", XlValue("LST Amount")}});
    };
    const QString cst = cstRegister(), lst = lstRegister();
    // No category of 4 % CST within a point, none of 5 % local.
    ok("UPDATE mstcat SET strate = 18 WHERE id = 1");
    ok("UPDATE mstcat SET cst = 2 WHERE id = 2");
    ag_sale_xls_import s;
    EXPECT_FALSE(run(s, cst));
    EXPECT_EQ(marks(cst, 2), QStringList{L("error|Tax category of 4.0 % (C) not found")});
    EXPECT_FALSE(run(s, lst, AgSaleLayout::Lst));
    EXPECT_EQ(marks(lst, 2), QStringList{L("error|Tax category of 5.0 % (L) not found")});
    for (const char* table : {"tslsh", "tslsl", "tslsh2", "zlgr", "olgr", "mtpt"}) EXPECT_EQ(one(L("SELECT COUNT(*) FROM ") + QLatin1String(table)), L("0")) << table;

    // The categories there: each books the principal's invoice total with its tax.
    ok("UPDATE mstcat SET strate = 5 WHERE id = 1");
    ok("UPDATE mstcat SET cst = 4 WHERE id = 2");
    cstRegister();
    lstRegister();
    EXPECT_TRUE(run(s, cst)) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(run(s, lst, AgSaleLayout::Lst)) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(marks(cst, 2), QStringList{L("|")});
    EXPECT_EQ(marks(lst, 2), QStringList{L("|")});
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT_WS(',', h.bn, h.netamt, h.lstamt, h.roamt, h.id_mstcat, l.lstamt, s.tsale, s.lstamt) ORDER BY h.bn) "
                  "FROM tslsh h JOIN tslsl l ON l.uid = h.uid JOIN tslsh2 s ON s.uid = h.uid"),
              L("601,10500.00,399.60,0.40,2,399.60,10000.00,399.60,L601,56700.00,2700.00,0.00,1,2700.00,54000.00,2700.00"));
    // The party owes the principal's totals.
    EXPECT_EQ(one("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE id_mas = 10"), L("-67200.00"));
}

TEST_F(AgSaleImport, ARowThatFailsLeavesNothingOfItself)
{
    ok("CREATE TRIGGER refuse_import_line BEFORE UPDATE ON tslsl FOR EACH ROW BEGIN IF NEW.bn = '402' THEN "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    const QString path = workbook("fails.xlsx", {
        cstRow(kDay, "401", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400"),
        cstRow(kDay, "402", "AG1", "P100", "NEW YARN", "20", "1000", "10000", "0", "10000", "0", "400", "10400", "NEW CARRIER"),
        cstRow(kDay, "403", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000", "0", "400", "10400")});
    ag_sale_xls_import s;
    EXPECT_FALSE(run(s, path));
    EXPECT_EQ(marks(path, 4), (QStringList{L("|"), L("error|Error Inserting Records"), L("|")}));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(bn ORDER BY bn) FROM tslsh"), L("401,403"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tslsl"), L("2"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mprd WHERE name = 'NEW YARN'"), L("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mtpt WHERE name = 'NEW CARRIER'"), L("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zlgr z JOIN tslsh h ON h.uid = z.uid WHERE h.bn = '402'"), L("0"));
}

TEST_F(AgSaleImport, ARowSendsItsReadsWithItsStartAndItsPostingWithItsCommit)
{
    ok("INSERT INTO mtpt (id, name) VALUES (2, 'VRL LOGISTICS')");
    const QString path = workbook("texts.xlsx", {cstRow(kDay, "501", "AG1", "P100", "COTTON 30S", "20", "1000", "10000", "0", "10000",
                                                        "0", "400", "10400")});
    ag_sale_xls_import s;
    bool stored = false;
    QStringList sent = sentDuring([&] { stored = run(s, path); });
    for (QString& t : sent) t = t.trimmed();
    ASSERT_TRUE(stored) << qPrintable(responder.texts().join(u'\n'));
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (first < 0 && sent[i].startsWith(L("START TRANSACTION"))) first = i;
        if (sent[i].endsWith(L("COMMIT"))) last = i;
    }
    ASSERT_GE(first, 0) << qPrintable(sent.join(u'\n'));
    ASSERT_GT(last, first) << qPrintable(sent.join(u'\n'));
    const QStringList row = sent.mid(first, last - first + 1);
    // The book's lock, the transporter's and product's look-ups and the bill number's test go with
    // the start; the invoice with its line; the header locked with its lines; the totals with the
    // posting's reads; the posting's rows with the commit, no savepoint between.
    EXPECT_EQ(row.size(), 5) << qPrintable(row.join(u'\n'));
    EXPECT_TRUE(row.first().contains(L("FOR UPDATE")) && row.first().contains(L("FROM mtpt")) && row.first().contains(L("FROM mprd")) &&
                row.first().contains(L("FROM tslsh WHERE bn")))
        << qPrintable(row.first());
    EXPECT_TRUE(row.last().contains(L("zlgr"), Qt::CaseInsensitive)) << qPrintable(row.last());
    EXPECT_FALSE(sent.join(u'\n').contains(L("SAVEPOINT"))) << qPrintable(row.join(u'\n'));
    // What the row stored is what the separate statements stored.
    EXPECT_EQ(one("SELECT CONCAT_WS(',', l.id_mprd, l.bn, l.`date`, l.id_mas, l.id_mbook, l.pcs, l.amt, l.lstamt, h.id_mtpt, h.netamt) "
                  "FROM tslsh h JOIN tslsl l ON l.uid = h.uid WHERE h.bn = '501'"),
              L("7,501,20240510,10,3,20.00,10000.00,400.00,2,10400.00"));
    EXPECT_EQ(one("SELECT CAST(SUM(z.amt) AS CHAR) FROM zlgr z JOIN tslsh h ON h.uid = z.uid WHERE h.bn = '501'"), L("0.00"));
}
