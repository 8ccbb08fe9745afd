// The collection book: a bill checked by hand with its days, due and average days; the pairing
// of lines and payments; blocks and credits by order; two firms in one block; a refused firm
// name, an unmarked firm and a refused payment read.
#include "connection.h"
#include "daterange.h"
#include "firms.h"
#include "lbl.h"
#include "pdfcheck.h"
#include "registerfilters.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include "registersales_with_payment.h"
#include "reportcells.h"
#include "screenshot.h"
#include "frmselemultimas.h"
#include "handover.h"
#include <QLabel>
#include "resultset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "twofirms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The tests fill literal bills, receipts and credits into the ledger tables of two databases, run
// registersales_with_payment through view(), and compare the finished report's cells with text
// worked out by hand. SetUpTestSuite creates the second firm's tables once; SetUp empties and
// reseeds both databases before each test, so ids can be reused freely between tests. screen()
// gives a form with its period set, and rows() turns its last report into bar-separated lines.
// This table list drives creation and clearing, and also the grants of the refused-read test, so a
// table the register reads in the second firm has to be named here.
const char* kTables[] = {"tslsh", "tslsl", "tslsh2", "tslslcalc", "tslshcalc", "mbillsnd", "olgr", "tjll", "twslh", "mas", "magt",
                         "magm", "marea", "mstates", "magtgrp", "mbook", "msch", "mprd", "mpack", "tmpmas"};

// Helpers take a prefix that picks the database: an empty string for the connection's own one, or
// the quoted name of s_other with a dot for the second firm.
class SalesRegisterPay : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("coll"), tables);
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        // The first pass has an empty prefix and so works on the current database; the second
        // repeats the same statements in the other firm. Both start with the same master ids,
        // which lets bill() and receipt() use fixed ids for book, agent, item and pack.
        for (const QString& pre : {QString(), sqlIdent(s_other) + u'.'}) {
            for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + pre + QLatin1String(t));
            // Book 1 carries the sales bills, book 2 is the default for receipts and book 3 is the
            // journal. The codes CAS and J01 come back in the last column of the expected rows. A
            // single arg() fills each %1, so the prefix reaches all the statements of the batch.
            ok(QStringLiteral("INSERT INTO %1msch (id, name, schtype) VALUES (1, 'DEBTORS', 1); INSERT INTO %1magm (id, name) VALUES (1, 'G');"
                              "INSERT INTO %1mstates (id, name) VALUES (1, 'GUJARAT'); INSERT INTO %1marea (id, name, id_mstates) VALUES (1, 'SURAT', 1);"
                              "INSERT INTO %1magtgrp (id, name) VALUES (1, 'AG'); INSERT INTO %1magt (id, name, id_magtgrp) VALUES (1, 'RAM', 1);"
                              "INSERT INTO %1mbook (id, book, bktype, name) VALUES (1, 'SLI', 1, 'SALES'), (2, 'CAS', 0, 'CASH'), "
                              "(3, 'J01', 0, 'JOURNAL'); INSERT INTO %1mprd (id, name) VALUES (1, 'SILK'); INSERT INTO %1mpack (id, name) VALUES (1, 'BALE');"
                              "INSERT INTO %1mbillsnd (id, heading, method, sortorder) VALUES (1, 'FREIGHT', 1, 1), (2, 'DISCOUNT', 0, 1)")
                   .arg(pre));
        }
        // ALPHA and BETA exist in the current database alone. A test that bills in the second firm
        // adds its party there first.
        party(QString(), 1, QStringLiteral("ALPHA"));
        party(QString(), 2, QStringLiteral("BETA"));
    }
    void party(const QString& pre, int id, const QString& name)
    {
        // Address, city, phone and lfno are the same for all parties, so a party heading differs
        // by its name alone: "ALPHA, RING RD, SURAT# 999 LF No.L7".
        ok(QStringLiteral("INSERT INTO %1mas (id, name, add1, city, phone1, lfno, id_msch, id_magm, outvw) VALUES (%2, %3, 'RING RD', 'SURAT', "
                          "'999', 'L7', 1, 1, 1)")
               .arg(pre, QString::number(id), sqlq(name)));
    }
    // A bill of book SLI with one line of its whole amount, unless `lines` says otherwise.
    void bill(const QString& pre, int uid, int mas, const char* date, const char* net, int lines = 1)
    {
        // The uid doubles as the bill number, so uid 3 is printed as bill 3.
        ok(QStringLiteral("INSERT INTO %1tslsh (uid, id_mbook, id_mas, id_magt, date, bn, netamt, lstamt) VALUES (%2, 1, %3, 1, '%4', '%2', %5, 0)")
               .arg(pre, QString::number(uid), QString::number(mas), QLatin1String(date), QLatin1String(net)));
        // Lines go in backwards: with three lines the inserts are L3, L2, L1, while the expected
        // report reads L1, L2, L3, so insertion order cannot pass for sorting. Each line carries
        // the full net amount, so three lines on a bill of 300 add up to 900 in the amount column.
        for (int i = 0; i < lines; ++i)
            ok(QStringLiteral("INSERT INTO %1tslsl (uid, date, id_mprd, id_mpack, desa, price, amt, baleno) VALUES (%2, '%3', 1, 1, 'L%4', 100, %5, '%4')")
                   .arg(pre, QString::number(uid), QLatin1String(date), QString::number(lines - i), QLatin1String(net)));
        // The bill's own row of the outstanding is not a payment.
        ok(QStringLiteral("INSERT INTO %1olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) VALUES (%2, 1, %3, '%2', '%4', '%4', -%5)")
               .arg(pre, QString::number(uid), QString::number(mas), QLatin1String(date), QLatin1String(net)));
    }
    void receipt(const QString& pre, int billUid, int mas, const char* billDate, const char* date, const char* amt, int book = 2)
    {
        // The bill number is written with a blank in front, ' 1' against the bill's '1', so the
        // pairing has to ignore that blank. The bill's date goes into bndt and the day of payment
        // into date; the days are counted between these two.
        ok(QStringLiteral("INSERT INTO %1olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) VALUES (90, %2, %3, ' %4', '%5', '%6', %7)")
               .arg(pre, QString::number(book), QString::number(mas), QString::number(billUid), QLatin1String(billDate), QLatin1String(date),
                    QLatin1String(amt)));
    }
    // The period starts on 1 April 2024. Its end matters for the averages too, because the unpaid
    // part of a partly paid bill is counted up to it.
    std::unique_ptr<registersales_with_payment> screen(const QDate& to = QDate(2024, 4, 30))
    {
        auto s = std::make_unique<registersales_with_payment>();
        s->dateRange()->setRange(QDate(2024, 4, 1), to);
        return s;
    }
    // Gives the report body under the DATE heading, one line per row, for comparison with a
    // literal.
    static QString rows(const registersales_with_payment& s)
    {
        QStringList out;
        for (const QStringList& r : body(s, QStringLiteral("DATE"))) {
            // Trailing empty cells are cut off before the pattern runs, so the last filled cell
            // ends at the end of the line, where the pattern can match it.
            QString line = r.join(u'|');
            while (line.endsWith(u'|')) line.chop(1);
            // Cuts four decimals to two when the last two are zeros and the cell ends there:
            // 100.0000 becomes 100.00, while 100.1250 stays and would show up as a difference.
            static const QRegularExpression fours(QStringLiteral("(\\.\\d\\d)00(?=\\||$)"));
            out << line.replace(fours, QStringLiteral("\\1"));
        }
        return out.join(u'\n');
    }
    QString said() const { return responder.texts().join(u'|'); }
};

TEST(PaymentDaysAverage, ExactAndHalfAwayFromZero)
{
    const QDate e(2024, 4, 30);
    PaymentDays d;
    // 4,000 after 10 days and 6,000 after 20 days weigh 40,000 + 120,000; divided by 10,000 that
    // is exactly 16.
    d.addBill(Decimal(10000), QDate(2024, 4, 1), {{Decimal(4000), QDate(2024, 4, 11)}, {Decimal(6000), QDate(2024, 4, 21)}}, e);
    EXPECT_EQ(d.average(), Decimal(16));
    // Half paid after 10 days, half after 11: 10.5 rounds up.
    PaymentDays h;
    h.addBill(Decimal(1000), QDate(2024, 4, 1), {{Decimal(500), QDate(2024, 4, 11)}, {Decimal(500), QDate(2024, 4, 12)}}, e);
    EXPECT_EQ(h.average(), Decimal(11));
    // A bill without receipts weighs nothing.
    h.addBill(Decimal(5000), QDate(2024, 4, 2), {}, e);
    // The open 5,000 would lift the average past 25 if its four weeks up to 30 April were counted,
    // so an unchanged 11 shows that it is left out.
    EXPECT_EQ(h.average(), Decimal(11));
    // With no bills there is nothing to divide by, and the result is zero.
    EXPECT_EQ(PaymentDays().average(), Decimal());
}

TEST_F(SalesRegisterPay, HandCheckedBillDueAndAverage)
{
    bill(QString(), 1, 1, "20240401", "10000");
    receipt(QString(), 1, 1, "20240401", "20240411", "4000");
    receipt(QString(), 1, 1, "20240401", "20240421", "6000");
    auto s = screen();
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The days column counts both ends, 11 and 21 for payments on the 11th and 21st, whereas the
    // average uses the 10 and 20 days elapsed and gives 16. The second payment has no item line
    // beside it, so its bill columns stay empty.
    const QString want = QStringLiteral(
        "ALPHA, RING RD, SURAT# 999 LF No.L7\n"
        "01/04/24|1|SILK L1|100.00|10000.00||||10000.00|11.00|11/04/2024||4000.00|CAS \n"
        "|||||||||21.00|21/04/2024||6000.00|CAS \n"
        "||||10000.00||||10000.00||||10000.00\n"
        "Due : 0.00       Avg.Days:16.00\n"
        "\n"
        "||Total    Avg.Days:16.00||10000.00||||10000.00||||10000.00");
    EXPECT_EQ(rows(*s), want);
    // Returns an empty cell when nothing matches, which is why the checks below that celldata is
    // not empty are checks that the cell exists.
    auto cellOf = [](const registersales_with_payment& r, const QString& text) {
        for (const ReportCell& c : r.lastCells())
            if (c.celldata == text) return c;
        return ReportCell{};
    };
    const ReportCell partyLine = cellOf(*s, QStringLiteral("ALPHA, RING RD, SURAT# 999 LF No.L7"));
    EXPECT_EQ(partyLine.stylid(), QStringLiteral("Str_Ar-B-10"));
    // The merge count is the number of further columns, so 12 makes a heading 13 columns wide.
    EXPECT_EQ(partyLine.mrgacross, 12);
    EXPECT_EQ(cellOf(*s, QStringLiteral("SALES REGISTER WITH PAYMENT DETAILS")).celldata.isEmpty(), false);
    EXPECT_EQ(cellOf(*s, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024")).celldata.isEmpty(), false);
    // As the reader sees it: legal paper across, the due and average lines.
    const QStringList files = folder.written();
    ASSERT_FALSE(files.isEmpty());
    QString book = QDir(folder.path()).filePath(QStringLiteral("excel/") + files.first());
    // report::openedFile() maps a written name to the path of the file as opened. If such a file
    // exists it replaces the first written file as the one to convert; if several exist, the last
    // one wins.
    for (const QString& f : files)
        if (QFileInfo::exists(report::openedFile(QDir(folder.path()).filePath(QStringLiteral("excel/") + f))))
            book = report::openedFile(QDir(folder.path()).filePath(QStringLiteral("excel/") + f));
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("collbook.pdf"));
    QString pdfWhy;
    ASSERT_TRUE(xlConvertToPdf(book, pdf, &pdfWhy)) << pdfWhy.toStdString();
    zavtest::keepFirstPage(pdf, QStringLiteral("collbook"));
    const zavtest::PdfFacts facts = zavtest::readPdf(pdf);
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_TRUE(facts.landscape);
    QProcess info;
    // The page size is read with the external pdfinfo program, which has to be installed for this
    // test. It reports points: 1008 x 612 is 14 by 8.5 inches.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QLatin1String("1008 x 612"))) << "legal, landscape";
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("Due : 0.00 Avg.Days:16.00"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1String("Avg.Days:16.00")), 2) << text.toStdString();   // the block's and the grand total's

    // One day: "AS ON DATE : "; the receipts after it still count.
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 1));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(cellOf(*s, QStringLiteral("AS ON DATE : 01/04/2024")).celldata.isEmpty(), false);
    EXPECT_TRUE(rows(*s).contains(QLatin1String("Due : 0.00"))) << rows(*s).toStdString();
}

// Three lines and one payment, one line and three payments; the extra remark across columns 3 to
// 13; the sundries and slot remarks; Bill Wise blocks without credits, Party Wise with them.
TEST_F(SalesRegisterPay, PairingRemarksBlocksAndCredits)
{
    bill(QString(), 1, 1, "20240401", "300", 3);
    receipt(QString(), 1, 1, "20240401", "20240402", "100");
    bill(QString(), 2, 2, "20240402", "100");
    // These header values belong to BETA's bill: the 2 of less appears in the seventh column, and
    // the extra remark gets a row of its own below the payments.
    ok(QStringLiteral("UPDATE tslsh SET exremark = 'SEND BY RAIL', fret = 5, `less` = 2, sst = '1' WHERE uid = 2"));
    // The two FREIGHT rows of 5 and 2 come out as one remark, "FREIGHT @5.00=7.00". The DISCOUNT
    // is booked on a line of the bill instead of its header and joins the same cell.
    ok(QStringLiteral("INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (2, 1, 5, 'A', 5), (2, 1, 5, 'A', 2);"
                      "INSERT INTO tslslcalc (uid, euid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (2, 9, 2, 2, '%', -3)"));
    // The journal entry finds its voucher number through tjll, where euid 7 in book 3 has dvn 44,
    // hence "J01 44, " where a cash receipt shows just "CAS ".
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt, intr, disc) VALUES (7, 3, 2, '2', '20240402', '20240403', 10, 1, 0.5),"
                      "(8, 2, 2, '2', '20240402', '20240404', 20, 0, 0), (9, 2, 2, '2', '20240402', '20240405', 30, 0, 0);"
                      "INSERT INTO tjll (euid, id_mbook, dvn) VALUES (7, 3, 44)"));
    // The adjustment is added to the remark of this payment on a new line, with the name of party
    // 1 looked up: "(1.50) ALPHA, RATE DIFF".
    ok(QStringLiteral("UPDATE olgr SET adjamta = 1.5, id_mas_adja = 1, adjrema = 'RATE DIFF' WHERE uid = 8"));
    bill(QString(), 3, 1, "20240403", "50");
    // ALPHA's credits: an advance listed, a security deposit (any case) never.
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) VALUES (20, 2, 1, 'ADV1', '20240405', '20240405', 70),"
                      "(21, 2, 1, 'adv.sec1', '20240405', '20240405', 80)"));
    auto s = screen();
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The averages fit an unpaid rest that counts its days up to and including 30 April. ALPHA:
    // 100 x 1 + 200 x 30 = 6,100 over 300 is 20.33, printed 20; bill 3 has no payment and stays
    // out. BETA: 10 x 1 + 20 x 2 + 30 x 3 + 40 x 29 = 1,300 over 100 is 13. The total works from
    // the unrounded sums, 7,400 over 400 = 18.5. ALPHA's 170 received is 100 plus the advance of
    // 70, without the deposit of 80.
    const QString want = QStringLiteral(
        "ALPHA, RING RD, SURAT# 999 LF No.L7\n"
        "01/04/24|1|SILK L1|100.00|900.00||||300.00|2.00|02/04/2024||100.00|CAS \n"
        "||SILK L2|100.00\n"
        "||SILK L3|100.00\n"
        "03/04/24|3|SILK L1|100.00|50.00||||50.00\n"
        "05/04/24|ADV1|||||||||05/04/24||70.00\n"
        "||||950.00||||350.00||||170.00\n"
        "Due : 180.00       Avg.Days:20.00\n"
        "\n"
        "BETA, RING RD, SURAT# 999 LF No.L7\n"
        "02/04/24|2|SILK L1|100.00|100.00|DISCOUNT @2.00=-3.00&#10;FREIGHT @5.00=7.00|2.00||100.00|2.00|03/04/2024|0.50|10.00|J01 44, \n"
        "|||||||||3.00|04/04/2024||20.00|CAS &#10;(1.50) ALPHA, RATE DIFF\n"
        "|||||||||4.00|05/04/2024||30.00|CAS \n"
        "||SEND BY RAIL\n"
        "||||100.00||2.00||100.00|||0.50|60.00\n"
        "Due : 40.50       Avg.Days:13.00\n"
        "\n"
        "||Total    Avg.Days:19.00||1050.00||2.00||450.00|||0.50|230.00");    // 18.5 rounds up
    EXPECT_EQ(rows(*s), want);
    // The remark row is merged across columns 3 to 13.
    for (const ReportCell& c : s->lastCells())
        if (c.celldata == QStringLiteral("SEND BY RAIL")) {
            // Ten further columns after column 3 reach column 13.
            EXPECT_EQ(c.mrgacross, 10);
        }

    // Bill Wise: ALPHA, BETA, ALPHA are three blocks; no credits.
    s->order()->button(2)->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Keeps just the party names and due lines, which is enough to show where blocks begin and
    // end.
    QStringList blocks;
    for (const QString& r : rows(*s).split(u'\n'))
        if (r.startsWith(QLatin1String("ALPHA")) || r.startsWith(QLatin1String("BETA")) || r.startsWith(QLatin1String("Due"))) blocks << r.section(u',', 0, 0);
    // ALPHA's first block is due 200 = 300 - 100, as the advance of 70 no longer counts. The last
    // block has no payment, so its due line ends without an average.
    EXPECT_EQ(blocks.join(u'|'), QStringLiteral("ALPHA|Due : 200.00       Avg.Days:20.00|BETA|Due : 40.50       Avg.Days:13.00|ALPHA|Due : 50.00   "));
    EXPECT_FALSE(rows(*s).contains(QLatin1String("ADV1")));
}

// Two firms: ALPHA of both firms is one block, each bill's payment read in its own database.
// Unmarking the current company leaves it out; a firm name the server would not take stops the
// run with the firm named and no workbook.
TEST_F(SalesRegisterPay, TwoFirmsOneBlockUnmarkedFirmAndARefusedName)
{
    const QString two = sqlIdent(s_other) + u'.';
    // The same name under another id, 9 here and 1 in the current firm, so a shared block can come
    // from the name alone.
    party(two, 9, QStringLiteral("ALPHA"));
    bill(QString(), 1, 1, "20240401", "100");
    receipt(QString(), 1, 1, "20240401", "20240403", "100");
    // Both firms now have a bill with uid 1 and number 1. Looking for payments in the wrong
    // database would attach the other firm's receipt or none, and the expected days, 3 and 5,
    // would not come out.
    bill(two, 1, 9, "20240402", "200");
    receipt(two, 1, 9, "20240402", "20240406", "200");
    listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'TWO', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = screen();
    s->findChild<QCheckBox*>(QStringLiteral("chkMixFirm"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QString got = rows(*s);
    EXPECT_EQ(got.count(QLatin1String("ALPHA, ")), 1) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("01/04/24|1|SILK L1|100.00|100.00||||100.00|3.00|03/04/2024||100.00"))) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("02/04/24|1|SILK L1|100.00|200.00||||200.00|5.00|06/04/2024||200.00"))) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("Due : 0.00"))) << got.toStdString();

    s->markFirm(QStringLiteral("OWN"), false);
    ASSERT_TRUE(s->view()) << said().toStdString();
    got = rows(*s);
    EXPECT_FALSE(got.contains(QLatin1String("01/04/24"))) << got.toStdString();
    EXPECT_TRUE(got.contains(QLatin1String("02/04/24"))) << got.toStdString();
    s->markFirm(QStringLiteral("TWO"), false);
    // The earlier runs of this test left workbooks in the folder; they must go before an empty
    // folder can prove that this run wrote none.
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    s.reset();

    // The database name contains a backtick, the character that closes a quoted identifier in
    // MySQL. The row is added before the new screen is built, and the message has to name the firm
    // by its code, BAD.
    ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (3, 'BAD', 'x`; DROP')").arg(sqlIdent(s_sys)));
    auto bad = screen();
    bad->findChild<QCheckBox*>(QStringLiteral("chkMixFirm"))->setChecked(true);
    EXPECT_FALSE(bad->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Firm BAD"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// The second firm's outstanding may not be read: its code and the server's words, no workbook,
// and the run's filter rows gone.
TEST_F(SalesRegisterPay, ARefusedPaymentReadLosesNothing)
{
    const QString two = sqlIdent(s_other) + u'.';
    party(two, 9, QStringLiteral("ALPHA"));
    bill(QString(), 1, 1, "20240401", "100");
    bill(two, 1, 9, "20240402", "200");
    listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'TWO', %2)").arg(sqlq(own), sqlq(s_other)));
    // Clears accounts that an interrupted earlier run may have left, since CREATE USER fails on an
    // existing name.
    ok(QStringLiteral("DROP USER IF EXISTS 'zavnocoll'@'localhost', 'zavnocoll'@'127.0.0.1'"));
    ok(QStringLiteral("CREATE USER 'zavnocoll'@'localhost' IDENTIFIED BY 'x1'; CREATE USER 'zavnocoll'@'127.0.0.1' IDENTIFIED BY 'x1'"));
    for (const char* host : {"localhost", "127.0.0.1"}) {
        // In its own database the account may also insert and delete, which the run needs for its
        // filter rows in tmpmas. In the second firm it may read each listed table except olgr, so
        // the bills are readable and the payment read fails.
        ok(QStringLiteral("GRANT SELECT, INSERT, DELETE ON %1.* TO 'zavnocoll'@'%2'").arg(sqlIdent(own), QLatin1String(host)));
        for (const char* t : kTables)
            if (QLatin1String(t) != QLatin1String("olgr"))
                ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavnocoll'@'%3'").arg(sqlIdent(s_other), QLatin1String(t), QLatin1String(host)));
    }
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zavnocoll");
    const QString pw = QStringLiteral("x1");
    const int limited = Connection::openDsn(dsn, own, &pw);
    ASSERT_GT(limited, 0) << Connection::lastOpenError().toStdString();
    auto s = screen();
    s->findChild<QCheckBox*>(QStringLiteral("chkMixFirm"))->setChecked(true);
    s->filters()->reset();
    ResultSet* parties = rs(QStringLiteral("SelMasList2os"));
    ASSERT_TRUE(parties);
    // Ticks ALPHA directly in the local table behind the party list, as the selection window
    // would. The cached rows have to be dropped afterwards so that the filter sees the mark.
    ASSERT_GE(local::exec(QStringLiteral("UPDATE %1 SET tik = '#' WHERE name = 'ALPHA'").arg(parties->table())), 0);
    parties->invalidate();
    ASSERT_TRUE(s->filters()->active(RegFilter::Parties));
    const int keep = ctx().compcn;
    // The whole program context runs on the limited connection for this one call. No assertion
    // stands between the swap and the restore, so a failure cannot leave later tests on the closed
    // connection.
    ctx().compcn = limited;
    const bool shown = s->view();
    ctx().compcn = keep;
    Connection::close(limited);
    ok(QStringLiteral("DROP USER 'zavnocoll'@'localhost', 'zavnocoll'@'127.0.0.1'"));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Firm TWO"))) << said().toStdString();
    EXPECT_TRUE(responder.sawText(QStringLiteral("olgr"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    // The party filter was active, so a count of zero means that the failed run removed its own
    // rows.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tmpmas")).toInt(), 0);
    // The same screen object is used again: the failure must not have spoilt its period, firm
    // marks or party filter.
    ASSERT_TRUE(s->view()) << "the same inputs on the whole connection: " << said().toStdString();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tmpmas")).toInt(), 0);
}

// The register with its filter box marked, and the tick window over the party list, for the
// screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(SalesRegisterPay, Pictures)
{
    listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'TWO', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = screen();
    s->findChild<QCheckBox*>(QStringLiteral("chkMixFirm"))->setChecked(true);
    ResultSet* parties = rs(QStringLiteral("SelMasList2os"));
    ASSERT_TRUE(parties);
    ASSERT_GE(local::exec(QStringLiteral("UPDATE %1 SET tik = '#' WHERE name = 'ALPHA'").arg(parties->table())), 0);
    parties->invalidate();
    // The tick was set by SQL, past the selection window, so the label has to be told to count
    // again.
    s->filters()->refreshLabel(RegFilter::Parties);
    EXPECT_EQ(s->filters()->label(RegFilter::Parties)->text(), QStringLiteral("Parties (1)"));
    zavtest::shot(s.get(), "registersales_with_payment.png");
    // The selection window takes its list, columns and title from this shared hand-over record, so
    // the record is filled before the window is constructed. Three columns need three widths.
    HandOver& h = handover();
    h.MasAliaName = QStringLiteral("SelMasList2os");
    h.Cols = 3;
    h.ColWdths = QStringLiteral("250,150,150");
    h.Title2Disp = QStringLiteral("Account Master");
    frmselemultimas pick;
    EXPECT_EQ(pick.windowTitle(), QStringLiteral("Account Master"));
    zavtest::shot(&pick, "frmselemultimas.png");
}

} // namespace
