// The felt finishing text registers on a real company-year database, as the printer gets them:
// the discount, claim, felt/party/product-wise and sales registers against golden files, their
// page breaks, refusals and the bill-number range of the sales register.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "feltregisters.h"
#include "modal.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "testdb.h"
#include "textregister.h"
#include "txt.h"
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QDialog>

namespace {

// Each register is written as a text file into progdir, here a temporary folder, and the tests
// read it back from there byte by byte. file() fetches it, golden() compares it with a stored
// copy, and lines() splits a page.
class FeltRegisters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        saved = ctx();
        ctx().progdir = dir.path();
        ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
        ctx().compadd1 = QStringLiteral("PLOT 12, GIDC ESTATE");
        // The second address line is left empty on purpose of the heading: the golden files hold
        // the heading as it prints without one.
        ctx().compadd2.clear();
        ctx().compcity = QStringLiteral("SURAT");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        for (const char* t : {"mas", "mprd", "tcbl", "twslh", "tftrpt", "tslsh", "tslsl"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Account 3 has a name and address longer than the usual ones, and account 4 has no
        // address. Accounts 5 and 6 are marked with feltac 1 and are used as the felts.
        ok(QStringLiteral("INSERT INTO mas (id, name, add1, city, feltac) VALUES "
                          "(1, 'BHARAT FELTS', 'RING ROAD', 'SURAT', 0), (2, 'ANAND TEXTILES', 'STATION ROAD', 'VAPI', 0), "
                          "(3, 'SHREE GANESH SYNTHETICS PRIVATE LIMITED', 'NEW TEXTILE MARKET, SALABATPURA', 'SURAT', 0), "
                          "(4, 'OM TRADERS', '', 'BARODA', 0), (5, 'FELT ONE', 'UDHNA', 'SURAT', 1), (6, 'FELT TWO', '', 'SURAT', 1)"));
        ok(QStringLiteral("INSERT INTO mprd (id, name, icode) VALUES (1, 'FELT BELT', 'FB-01'), (2, 'NEEDLE FELT', 'NF-22')"));
    }
    void TearDown() override
    {
        // One test stores a printer name, so the settings are cleared before the context they were
        // made in is put back.
        clearSettings();
        ctx() = saved;
        DbTest::TearDown();
    }
    QByteArray file(const char* name) const
    {
        QFile f(dir.filePath(QLatin1String(name)));
        // A file that cannot be opened gives a marker text, so it is told apart from an empty one
        // in the failure message.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The register file against its golden file; a differing one is left in the temporary
    // folder to look at.
    void golden(const char* written, const char* goldenName)
    {
        const QByteArray out = file(written);
        QFile g(QStringLiteral(ZAV_TEST_GOLDEN "/") + QLatin1String(goldenName));
        // A missing golden file reads as empty, so the comparison fails and the written register
        // is kept, ready to be looked at.
        const QByteArray want = g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        // The fixture's own folder is deleted with the test, so the copy goes to the system's
        // temporary folder.
        if (out != want) {
            QFile keep(QDir::temp().filePath(QStringLiteral("zav-") + QLatin1String(goldenName)));
            if (keep.open(QIODevice::WriteOnly)) keep.write(out);
        }
        EXPECT_EQ(out, want) << goldenName;
    }
    // Lines end in CR LF and are split at LF, so a carriage return stays at the end of each.
    // Expected lines carry it too.
    static QList<QByteArray> lines(const QByteArray& page) { return page.split('\n'); }
    QTemporaryDir dir;
    Context saved;
};

// Where a text ends on its line of the file (the column after its last character).
int endColumn(const QByteArray& out, const QByteArray& text)
{
    const int at = int(out.indexOf(text));
    if (at < 0) return -1;
    // On the first line no line feed is found, and -1 + 1 gives the start of the file.
    const int start = int(out.lastIndexOf('\n', at)) + 1;
    return at - start + int(text.size());
}

TEST_F(FeltRegisters, DiscountRegisterOverTwoDatesWithOneRowForEqualSources)
{
    // Of the receipts, the second has no discount, the fourth names an account that does not
    // exist, and the fifth is dated in May; none of them may print.
    ok(QStringLiteral("INSERT INTO tcbl (uid, date, id_mas, disc, discvn, discnar) VALUES "
                      "(1, '20240405', 1, 150.50, 12, 'BILL 101'), (2, '20240405', 2, 0, 13, 'NONE'), "
                      "(3, '20240410', 3, 1234567.25, 3, 'AGAINST BILLS 7 AND 8'), (4, '20240410', 99, 10, 5, 'NO ACCOUNT'), "
                      "(5, '20240501', 1, 40, 6, 'LATER')"));
    // The discount voucher 12 repeats the receipt's discount; the claim gives its discount to
    // its credited party.
    ok(QStringLiteral("INSERT INTO twslh (uid, crdtype, date, slno, onamt, psno, id_mas, id_drcode, netamt, bn) VALUES "
                      "(1, '2', '20240405', '12', 150.50, 'BILL 101', 1, 0, 0, ''), (2, '2', '20240405', '9', 75, '55', 2, 0, 0, ''), "
                      "(3, '1', '20240410', '4', 20, '60', 2, 1, 500, '7'), (4, '2', '20240410', '8', 0, '61', 2, 0, 0, '')"));
    fltrpts_discreg s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // One file is shown, under the full path in the program folder.
    EXPECT_EQ(responder.viewed(), QStringList{dir.filePath(QStringLiteral("salreg.txt"))});
    golden("salreg.txt", "discreg.txt");
    const QByteArray out = file("salreg.txt");
    // The name stands once for the receipt and voucher 12 joined together, and once for the claim,
    // whose id_drcode is 1. A third time would mean the pair was not joined.
    EXPECT_EQ(out.count("BHARAT FELTS"), 2) << "the voucher repeating the receipt is one row";
    // The sum is 150.50 + 75 + 1234567.25 + 20 = 1234812.75, so the repeated 150.50 is in it once.
    EXPECT_EQ(endColumn(out, "1234812.75"), 82) << "the grand total ends at column 81";
    EXPECT_FALSE(out.contains("NO ACCOUNT"));
    EXPECT_FALSE(out.contains("LATER"));
}

// A Gujarati party name stays as typed (UTF-8) and the widest amounts keep to the register's 82
// columns: a line's amount of twelve characters and day and grand totals of thirteen end where
// the rule ends.
TEST_F(FeltRegisters, DiscountRegisterKeepsIndianNamesAndItsWidth)
{
    // The name is written with escapes, so the test does not depend on the encoding of the source
    // file.
    const QString gujarati = QStringLiteral("\u0AB6\u0ACD\u0AB0\u0AC0 \u0A97\u0AA3\u0AC7\u0AB6 \u0A9F\u0AC7\u0A95\u0ACD\u0AB8\u0A9F\u0ABE\u0A87\u0AB2");
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, city, feltac) VALUES (7, %1, 'RING ROAD', 'SURAT', 0)").arg(sqlq(gujarati)));
    // Two amounts of twelve characters on one day give 1999999999.98, one character wider, so both
    // widths are tried together.
    ok(QStringLiteral("INSERT INTO tcbl (uid, date, id_mas, disc, discvn, discnar) VALUES "
                      "(1, '20240405', 7, 999999999.99, 12, 'BILL 101'), (2, '20240405', 1, 999999999.99, 13, 'BILL 102')"));
    fltrpts_discreg s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    const QByteArray out = file("salreg.txt");
    EXPECT_TRUE(out.contains(gujarati.toUtf8())) << "the name as typed";
    // Question marks would show that the letters were lost in a conversion to a narrower character
    // set.
    EXPECT_FALSE(out.contains("??"));
    // Columns count letters as they print (grapheme clusters, a letter with its signs): the
    // Gujarati name's line is longer in bytes and code units than in columns.
    auto ends = [&](const QString& text) {
        // For each line that holds the text, the width before it is measured in printed columns.
        // The searched texts are plain digits and blanks, so their length is their width.
        QList<qsizetype> at;
        for (const QString& l : QString::fromUtf8(out).split(u'\n'))
            if (l.contains(text)) at << report::textColumns(l.left(l.indexOf(text))) + text.size();
        return at;
    };
    // A blank after an amount would mean that something follows it on the line.
    EXPECT_EQ(ends(QStringLiteral("999999999.99 ")), QList<qsizetype>{}) << "nothing beyond a line's amount";
    // The blank in front shows that the widest amount does not run into the column before it.
    EXPECT_EQ(ends(QStringLiteral(" 999999999.99")), (QList<qsizetype>{82, 82})) << "each line's amount";
    // The period has a single date, so the day's total and the grand total are the same figure.
    EXPECT_EQ(ends(QStringLiteral("1999999999.98")), (QList<qsizetype>{82, 82})) << "the day's and the grand total";
    for (const QByteArray& l : lines(out)) {
        QByteArray plain = l;
        // Control codes take up no column and are removed before measuring. "\x1b" is kept apart
        // from the letter after it, because E and F are hex digits and would be read as part of
        // the escape.
        for (const char* code : {"\x0e", "\x12", "\x1b" "E", "\x1b" "F", "\r", "\f"}) plain.replace(code, "");
        EXPECT_LE(report::textColumns(QString::fromUtf8(plain)), 82) << l.toStdString();
    }
}

TEST_F(FeltRegisters, ClaimRegisterWithAddressesAndRemarks)
{
    // Two rows must not print: claim 3 names an account that does not exist, and the last row is a
    // discount, crdtype 2. The other rows try no remark, both remarks, and the second remark
    // alone.
    ok(QStringLiteral("INSERT INTO twslh (uid, crdtype, date, bn, netamt, onamt, slno, psno, id_mas, id_drcode, remark, remarkb) VALUES "
                      "(1, '1', '20240405', '10', 12345.50, 0, '', '', 3, 2, '', ''), "
                      "(2, '1', '20240405', '2', 500, 0, '', '', 2, 1, 'SHORT LENGTH', 'LOT 7'), "
                      "(3, '1', '20240410', '1', 80, 0, '', '', 4, 1, '', 'ONLY B'), "
                      "(4, '1', '20240410', '3', 90, 0, '', '', 99, 1, 'NO ACCOUNT', ''), "
                      "(5, '2', '20240410', '5', 70, 0, '', '', 2, 1, 'A DISCOUNT', '')"));
    fltrpts_claimreg s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    golden("salreg.txt", "claimreg.txt");
    const QByteArray out = file("salreg.txt");
    EXPECT_TRUE(out.contains("CLALIM REGISTER"));
    // Claims and totals end one column apart, so each is measured on its own.
    EXPECT_EQ(endColumn(out, "12345.50"), 81) << "a claim amount ends at column 80";
    // 12345.50 + 500 = 12845.50, the two claims of 5 April.
    EXPECT_EQ(endColumn(out, "12845.50"), 82) << "the date total ends at column 81";
    // The debited party's address keeps its stored width before the credited one's.
    EXPECT_TRUE(out.contains(QByteArray(8, ' ') + QByteArray("STATION ROAD").leftJustified(100, ' ') + " RING ROAD\r\n"));
    EXPECT_TRUE(out.contains(QByteArray(8, ' ') + "Natation : SHORT LENGTH LOT 7\r\n"));
    // The two remarks are joined by a blank even if the first is empty, hence the two blanks after
    // the colon.
    EXPECT_TRUE(out.contains(QByteArray(8, ' ') + "Natation :  ONLY B\r\n"));
    EXPECT_FALSE(out.contains("NO ACCOUNT"));
    EXPECT_FALSE(out.contains("A DISCOUNT"));
}

TEST_F(FeltRegisters, FeltPartyProductSales)
{
    // The list must leave out the row of unknown account 99, the row of the other felt, 6, and the
    // row of May. ANAND TEXTILES has the same product at two rates as well as a second product.
    ok(QStringLiteral("INSERT INTO tftrpt (euid, date, id_masfelt, id_mas, id_mprd, pcs, price, amt) VALUES "
                      "(1, '20240405', 5, 2, 1, 3, 10, 30), (2, '20240406', 5, 2, 1, 2, 10, 20), (3, '20240406', 5, 2, 1, 1, 12.5, 12.5), "
                      "(4, '20240407', 5, 2, 2, 4, 8, 32), (5, '20240407', 5, 1, 2, 10, 8, 80), (6, '20240407', 5, 99, 1, 1, 5, 5), "
                      "(7, '20240407', 6, 1, 1, 7, 7, 49), (8, '20240501', 5, 1, 1, 9, 9, 81)"));
    fltrpts_fltmasprd s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // The register covers one chosen felt; without a choice it finds nothing, as the refusal test
    // shows.
    s.feltList()->setSeleval(5);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(responder.viewed(), QStringList{dir.filePath(QStringLiteral("fltmasreg.txt"))});
    golden("fltmasreg.txt", "fltmasreg.txt");
    const QByteArray out = file("fltmasreg.txt");
    EXPECT_TRUE(out.contains("FELT :FELT ONE        From : 01/04/2024  Upto : 30/04/2024"));
    // The party has several lines, so a count of one shows that its name is not repeated.
    EXPECT_EQ(out.count("ANAND TEXTILES"), 1) << "the party's name on its first line only";
    // The last page is closed with a form feed as well, so the printer puts the sheet out.
    EXPECT_TRUE(out.endsWith("\x12\f"));
}

TEST_F(FeltRegisters, SalesRegisterPrefixesAndOneLineInvoices)
{
    // Bill 1 is stored with blanks in front, as a number set to the right, while the others are
    // stored without. Both forms must be found by the range 1 to 4 and print alike.
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt, id_mbook, id_mbrnch) VALUES "
                      "(1, '20240405', '         1', 2, 1180, 1, 1), (2, '20240405', '2', 1, 250, 1, 1), "
                      "(3, '20240410', '3', 3, 99, 1, 1), (4, '20240410', '4', 1, 60, 1, 1)"));
    // Invoice 1: FB-01 at two rates, the first rate on two lines, NF-22 between them.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) VALUES "
                      "(1, 1, 1, 2, 100, 200), (2, 1, 2, 3, 50, 150), (3, 1, 1, 1, 100, 100), (4, 1, 1, 1, 120, 120), "
                      "(5, 2, 2, 5, 50, 250), (6, 4, 1, 0.5, 120, 60)"));
    ffp_salereg s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    s.billFrom()->setValue(1);
    s.billTo()->setValue(4);
    // The four bills span two dates, so the golden file also covers the change of date.
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    golden("salreg.txt", "salereg.txt");
    const QByteArray out = file("salreg.txt");
    // The lines of 2 and 1 pieces at the rate of 100 are joined: 3 pieces, 300. They are joined
    // although another product was entered between them.
    EXPECT_TRUE(out.contains("      1 ANAND TEXTILES            FB-01         3.00 100.00      300.00\r\n"));
    // The party's address uses the left side of the invoice's second line, so it needs no line of
    // its own here.
    EXPECT_TRUE(out.contains("        STATION ROAD              NF-22         3.00  50.00      150.00\r\n"));
    // FB-01 at 120 stays apart from FB-01 at 100. The invoice's net amount, 1180, is printed on
    // its last line and comes from the header: the lines add up to 570.
    EXPECT_TRUE(out.contains(QByteArray(34, ' ') + "FB-01         1.00 120.00      120.00      1180.00\r\n"));
    // A one-line invoice: its address on a line of its own.
    EXPECT_TRUE(out.contains("      2 BHARAT FELTS              NF-22         5.00  50.00      250.00       250.00\r\n"
                             "        RING ROAD                 \r\n"));
    EXPECT_FALSE(out.contains("SHREE")) << "an invoice without lines prints only its date";
    // Pieces are 3 + 3 + 1 + 5 + 0.5 = 12.5. The bill amounts are 1180 + 250 + 99 + 60 = 1589, so
    // invoice 3 counts although it has no lines.
    EXPECT_TRUE(out.contains("     12.50") && out.contains("     1589.00")) << "than and bill-amount totals";
}

TEST_F(FeltRegisters, PagesBreakAfterWholeRecordsAndInvoices)
{
    // seq_1_to_70 is a MariaDB sequence table that yields the numbers 1 to 70, so one statement
    // makes 70 receipts with discounts 1 to 70.
    ok(QStringLiteral("INSERT INTO tcbl (uid, date, id_mas, disc, discvn, discnar) SELECT seq, '20240405', 1, seq, seq, 'BILL' FROM seq_1_to_70"));
    fltrpts_discreg d;
    d.dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    ASSERT_TRUE(d.view());
    QByteArray out = file("salreg.txt");
    QList<QByteArray> pages = out.split('\f');
    // Two pages give three parts, because the text after the last form feed counts as one.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].isEmpty()) << "nothing after the last form feed";
    QList<QByteArray> first = lines(pages[0]);
    // Eight heading lines and the date line: record 54 ends on row 62 and the counter passes 62.
    EXPECT_TRUE(first[first.size() - 3].startsWith("     54 ")) << first[first.size() - 3].toStdString();
    // The rule closes the page, with the carriage return that splitting at line feeds leaves on
    // it.
    EXPECT_EQ(first[first.size() - 2], QByteArray(82, '-') + '\r');
    // This line has no carriage return: the form feed follows it directly.
    EXPECT_EQ(first.last(), QByteArray(50, ' ') + "Continued on next page ...");
    EXPECT_TRUE(first[4].startsWith("As on : 05/04/2024"));
    QList<QByteArray> second = lines(pages[1]);
    EXPECT_TRUE(second[0].contains("ZAV FELT FINISHERS"));
    EXPECT_TRUE(second[4].endsWith("Page :    2\r"));
    // The eight heading lines take indexes 0 to 7, so the first record of the page is at 8.
    EXPECT_TRUE(second[8].startsWith("     55 ")) << "the date is not headed again";
    EXPECT_EQ(out.count("Date :"), 1);
    // The last page ends the register and does not announce another.
    EXPECT_EQ(out.count("Continued"), 1);

    // The sales register: one invoice of 60 lines breaks inside it, then one-line invoices
    // break after a whole invoice with four dots.
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt) SELECT seq, '20240405', seq, 1, 10 FROM seq_1_to_31"));
    // Each of the 60 lines has its own price, because lines of the same product and rate would be
    // joined into one.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) SELECT seq, 1, 1, 1, seq, seq FROM seq_1_to_60"));
    // 100 is added to keep the line numbers, 102 to 131, clear of the 1 to 60 already used.
    // Invoices 2 to 31 get one line each and print as two, the second with the address.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) SELECT seq + 100, seq, 2, 1, 10, 10 FROM seq_2_to_31"));
    ffp_salereg s;
    s.dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    s.billFrom()->setValue(1);
    s.billTo()->setValue(31);
    ASSERT_TRUE(s.view());
    out = file("salreg.txt");
    pages = out.split('\f');
    // Three pages and the empty part after the last form feed.
    ASSERT_EQ(pages.size(), 4);
    first = lines(pages[0]);
    // Price and line number are the same here, so 54.00 says that 54 lines fitted on the first
    // page.
    EXPECT_TRUE(first[first.size() - 3].startsWith(QByteArray(34, ' ') + "FB-01         1.00  54.00")) << first[first.size() - 3].toStdString();
    EXPECT_EQ(first.last(), QByteArray(50, ' ') + "Continued on next page ...");
    second = lines(pages[1]);
    EXPECT_TRUE(second[8].startsWith(QByteArray(34, ' ') + "FB-01         1.00  55.00")) << "the invoice goes on after the heading block";
    // 8 heading lines, 6 lines of invoice 1, then 25 invoices of two lines pass row 62.
    EXPECT_EQ(second.last(), QByteArray(50, ' ') + "Continued on next page ....");
    // The address closes invoice 26, so the page break waited until the invoice was complete.
    EXPECT_TRUE(second[second.size() - 3].startsWith("        RING ROAD"));
    EXPECT_TRUE(second[second.size() - 4].startsWith("     26 ")) << second[second.size() - 4].toStdString();
    // The third page starts with the next invoice, so none is lost or repeated at the break.
    EXPECT_TRUE(lines(pages[2])[8].startsWith("     27 "));
    EXPECT_EQ(out.count("Date :"), 1);
}

TEST_F(FeltRegisters, RefusalsWriteNothing)
{
    // One bill, number 5 of 5 April, is there so that the sales cases fail because of their ranges
    // and not because the table is empty.
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt) VALUES (1, '20240405', '5', 1, 10)"));
    // `make` builds a new screen for each case, so no field is left over from the one before. The
    // bill numbers matter to the sales register only; the other cases put 0 there.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ReportScreen>()> make;
        QDate from, to;
        qint64 billFrom, billTo;
        const char* text;
        const char* title;
    } cases[] = {
        {"inverted dates", [] { return std::make_unique<fltrpts_discreg>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), 0, 0,
         "Date range is invalid", "ZAV::Error"},
        {"no discounts", [] { return std::make_unique<fltrpts_discreg>(); }, QDate(2024, 4, 1), QDate(2024, 4, 30), 0, 0, "No Transction", "ZAV::Error"},
        {"no claims", [] { return std::make_unique<fltrpts_claimreg>(); }, QDate(2024, 4, 1), QDate(2024, 4, 30), 0, 0, "No Transction", "ZAV::Error"},
        {"no felt chosen", [] { return std::make_unique<fltrpts_fltmasprd>(); }, QDate(2024, 4, 1), QDate(2024, 4, 30), 0, 0, "No Transction",
         "ZAV::Error"},
        {"inverted bills", [] { return std::make_unique<ffp_salereg>(); }, QDate(2024, 4, 1), QDate(2024, 4, 30), 9, 2,
         "Bills From and To Range Invalid", "ZAV:Error"},
        {"no bills in range", [] { return std::make_unique<ffp_salereg>(); }, QDate(2024, 4, 1), QDate(2024, 4, 30), 6, 9, "No Transction",
         "ZAV::Error"},
        // The sales register does not test the dates: an inverted range selects nothing.
        {"sales, inverted dates", [] { return std::make_unique<ffp_salereg>(); }, QDate(2024, 4, 30), QDate(2024, 4, 1), 0, 9, "No Transction",
         "ZAV::Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        auto s = c.make();
        s->show();
        s->dateRange()->setRange(c.from, c.to);
        // The cast gives null for the registers without a bill range, and those skip the bill
        // fields.
        if (auto* b = dynamic_cast<BillRangeScreen*>(s.get())) {
            b->billFrom()->setValue(c.billFrom);
            b->billTo()->setValue(c.billTo);
        }
        // print() is used here instead of view(), so the check on printed files below has a
        // meaning.
        EXPECT_FALSE(s->print());
        // There must be one message and no more: a refusal may not be followed by a second box
        // about the missing file.
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(responder.shown()[0].title, QLatin1String(c.title));
        EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
        EXPECT_TRUE(responder.printed().isEmpty());
        // The cases share one folder, so a file written by one would make every later case fail as
        // well.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("salreg.txt"))));
        // With the bills inverted, the user is led back to the field to correct.
        if (auto* b = dynamic_cast<BillRangeScreen*>(s.get()); b && c.billFrom > c.billTo) {
            EXPECT_EQ(s->focusWidget(), b->billFrom()) << "the cursor goes into Inv. From";
        }
    }
}

TEST_F(FeltRegisters, OneDayPeriodAndARefusingQueueKeepsTheFile)
{
    ok(QStringLiteral("INSERT INTO twslh (uid, crdtype, date, bn, netamt, id_mas, id_drcode) VALUES (1, '1', '20240405', '1', 10, 2, 1)"));
    fltrpts_claimreg s;
    s.dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    // The name of the queue appears in the failure message, so the check also shows that the
    // setting was read.
    setSetting(QStringLiteral("DMPPRINTER"), SettingValue::text(QStringLiteral("dotmatrix")));
    // The responder now makes printing fail, after the register has been written.
    responder.failPrint = true;
    EXPECT_FALSE(s.print());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Printing to dotmatrix failed"))) << responder.texts().join(u'|').toStdString();
    const QByteArray out = file("salreg.txt");
    // With one day in the range, the heading gives a single date instead of From and Upto.
    EXPECT_TRUE(out.contains("\r\nAs on : 05/04/2024")) << "the file stays for another try";
    responder.failPrint = false;
    responder.clear();
    // The same screen prints again without being set anew, and now the one file is handed to the
    // queue.
    EXPECT_TRUE(s.print());
    EXPECT_EQ(responder.printed(), QStringList{dir.filePath(QStringLiteral("salreg.txt"))});
}

TEST_F(FeltRegisters, LeavingToProposesTheBillNumbersOfThePeriod)
{
    // Bill numbers read as unsigned numbers: a letter prefix reads 0, trailing letters their
    // leading digits; 30 is used in two books.
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt, id_mbook, id_mbrnch) VALUES "
                      "(1, '20240405', 'A12', 1, 10, 1, 1), (2, '20240406', '12B', 1, 20, 1, 1), (3, '20240407', '        30', 1, 30, 1, 1), "
                      "(4, '20240407', '30', 2, 40, 2, 2), (5, '20240601', '99', 1, 50, 1, 1)"));
    // Each of the five invoices gets a line, because an invoice without lines would print only its
    // date and could not be found in the text.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) SELECT seq, seq, 1, 1, 10, 10 FROM seq_1_to_5"));
    ffp_salereg s;
    // The bill range is filled when the To date loses the focus. Focus changes reach a window only
    // while it is active, so the test waits for that.
    s.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // Before To was left: only the bill reading 0.
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QByteArray out = file("salreg.txt");
    // The bill fields still stand at 0 and 0, and A12 reads as 0.
    EXPECT_TRUE(out.contains("    A12 ")) << out.toStdString();
    EXPECT_FALSE(out.contains("12B"));

    // The focus goes into To and then on to the next field, as with the Tab key, and the events
    // are handled after each step so that leaving To takes effect.
    s.dateRange()->date2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    s.billFrom()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s.fromBill(), 0);
    // The highest number of the period is 30; bill 99 is dated in June and does not raise it.
    EXPECT_EQ(s.toBill(), 30);
    ASSERT_TRUE(s.view());
    out = file("salreg.txt");
    // One of the two is stored with blanks in front and belongs to book 1, the other to book 2.
    // They are two invoices and may not be joined.
    EXPECT_EQ(out.count("     30 "), 2) << "one number in two books prints twice";
    EXPECT_TRUE(out.contains("    12B "));
    EXPECT_FALSE(out.contains("     99 "));
    // A period without invoices proposes 0 and 0.
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    // The proposal is called directly here, without a change of focus. It replaces the 0 and 30 of
    // the earlier period.
    s.fillBillRange();
    EXPECT_EQ(s.fromBill(), 0);
    EXPECT_EQ(s.toBill(), 0);
}

} // namespace

namespace {

// Pictures of two register screens and of the register they show, for
// tests/forms/invr/screenshot.sh.
TEST_F(FeltRegisters, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    qunsetenv("ZAV_MSG_SCRIPT");
    // The scripted answers are switched off, so what the pictures show is not handled by the
    // test's responder.
    msg::setResponder(nullptr);
    // 40 bills are spread over 1 to 7 April, as seq DIV 6 runs from 0 to 6, and over accounts 1 to
    // 3 in turn.
    ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt) SELECT seq, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL seq DIV 6 DAY), '%Y%m%d'), "
                      "seq, seq % 3 + 1, seq * 100 FROM seq_1_to_40"));
    // (seq + 1) DIV 2 gives two lines to each bill: 1 and 2 go to bill 1, 79 and 80 to bill 40.
    // The two have different products.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) SELECT seq, (seq + 1) DIV 2, seq % 2 + 1, seq % 7 + 1, 50, "
                      "(seq % 7 + 1) * 50 FROM seq_1_to_80"));
    ok(QStringLiteral("INSERT INTO tftrpt (euid, date, id_masfelt, id_mas, id_mprd, pcs, price, amt) VALUES "
                      "(1, '20240405', 5, 2, 1, 3, 10, 30), (2, '20240406', 5, 1, 2, 10, 8, 80)"));
    fltrpts_fltmasprd felt;
    felt.feltList()->setSeleval(5);
    felt.show();
    // The wait gives the window time to be painted; a grab straight after show() could be
    // incomplete.
    QTest::qWait(400);
    felt.grab().save(out + QStringLiteral("/fltrpts_fltmasprd.png"));
    felt.hide();
    ffp_salereg s;
    s.show();
    s.activateWindow();
    QTest::qWait(200);
    // The same walk from To to the bill fields as in the test above, so the picture is taken after
    // the bill range was proposed.
    s.dateRange()->date2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    s.billFrom()->setFocus(Qt::TabFocusReason);
    QTest::qWait(300);
    s.grab().save(out + QStringLiteral("/ffp_salereg.png"));
}

// The viewer showing the sales register's golden file. No database: the program-wide responder
// is made at the first box a suite shows, so this picture runs alone and switches it off first.
TEST(FeltRegisterViewer, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    // The callback is set up before viewText(), which returns once the viewer is closed. `out` is
    // captured by value, since the callback runs later.
    zavtest::whenModal<QDialog>([out](QDialog* viewer) {
        viewer->resize(1000, 700);
        QTest::qWait(300);
        viewer->grab().save(out + QStringLiteral("/ffp_salereg-viewer.png"));
        // Closing the viewer from inside ends viewText() and with it the test.
        viewer->close();
    });
    msg::viewText(QStringLiteral(ZAV_TEST_GOLDEN "/salereg.txt"), QStringLiteral("salreg.txt"));
}

} // namespace
