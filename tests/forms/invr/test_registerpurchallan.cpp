// The purchase challan register: selection by billing state, stock start and challan-only flag,
// the short-pieces filter, the lot check of each process line and the error-only filter, the
// party lines and totals, a chemical book, and a refused read.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registerpurchallan.h"
#include "registry.h"
#include "reportcells.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QCheckBox>
#include <QComboBox>

namespace {

// Exact comparison against one small set of challans drives these tests. SetUp fills the tables
// with five process challans and two outward lots, screen() opens the register on a given type and
// book, view() writes the workbook, and rows() reads it back as text. Most tests compare those
// rows, or parts of them, with figures worked out from the seeded lines. A changed quantity, date
// or lot therefore moves the expected lists of several tests at once. Tests that need other books
// or rows add them before they run their screen.
class PurChallan : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The rows below use fixed ids, and the expected lists hold whole reports, so a row left
        // in any of these tables would clash with an insert or show up as an extra line.
        for (const char* t : {"tpoph", "tpopl", "topch", "topcl", "tgdih", "tgdil", "mas", "mbook", "mprd", "mcprd", "mgdwn"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The stock start lies inside the 1 March to 30 April range that screen() sets. C5 of 10
        // March is thus within the dates asked for and can be kept out only by the stock start.
        setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate(2024, 3, 15)));
        setSetting(QStringLiteral("LOTPROCIN"), SettingValue::yesNo(true));
        // The spaces round PROCESS and the empty city of BETA are deliberate input: the heading
        // prints the name trimmed, and the party line reads "BETA" with no comma. The outward
        // challan 90 sits in tpoph beside the inward ones but under book 4, so it stays out of a
        // register of book 1.
        ok(QStringLiteral(
            "INSERT INTO mbook (id, name, type, bktype, book) VALUES (1, ' PROCESS ', 'P', 2, 'PJR'), (2, 'CHEM', 'P', 3, 'PCP'),"
            " (3, 'GD', 'S', 0, 'PGD'), (4, 'OUT', 'S', 0, 'POU'), (5, 'GREY', 'P', 1, 'PUR');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'ALPHA', 'SURAT'), (2, 'BETA', '');"
            "INSERT INTO mprd (id, name) VALUES (1, 'GREY-A'), (2, 'GREY-B'); INSERT INTO mcprd (id, name) VALUES (1, 'DYE');"
            // Outward lots: despatch line 50 of GREY-A, outward process line 60 of GREY-B.
            "INSERT INTO tgdih (uid) VALUES (1); INSERT INTO tgdil (euid, uid, id_mprd) VALUES (50, 1, 1);"
            "INSERT INTO tpoph (uid, id_mbook, id_mas, date, bn, uid_buid, chonly) VALUES (90, 4, 1, '20240301', 'O1', 0, 0);"
            "INSERT INTO tpopl (euid, uid, date, id_mprd, pcs, meter) VALUES (60, 90, '20240301', 2, 1, 1)"));
        challan(1, 1, "20240402", "C1", 0, "", "", 0);
        // Billed, with a bill date of 10 May that falls after the To date of 30 April. The pending
        // test relies on this gap between the billed state and the date.
        challan(2, 1, "20240403", "C2", 7, "B7", "20240510", 0);
        challan(3, 2, "20240404", "C3", 0, "", "", 0);
        challan(4, 1, "20240405", "C4", 0, "", "", 1);   // challan only
        challan(5, 1, "20240310", "C5", 0, "", "", 0);   // before the stock start
        // euid, challan, product, pcs, meter, short pcs, short meter, lot book, recuid
        line(1, 1, 1, "10", "50", "0", "0", 0, 0);      // no lot chosen
        line(2, 1, 1, "4", "20", "0", "0", 3, 50);      // clean, a despatch lot
        line(3, 2, 1, "3", "15", "1", "0", 3, 999);     // no such lot
        line(4, 2, 1, "2", "10", "0", "2.5", 4, 60);    // an outward lot of GREY-B
        line(5, 3, 2, "6", "30", "0", "0", 4, 60);      // clean, an outward process lot
        line(6, 4, 1, "1", "1", "0", "0", 0, 0);
        line(7, 5, 1, "1", "1", "0", "0", 0, 0);
    }
    void TearDown() override
    {
        // A null date removes the stock start and No turns the lot check off, so neither setting
        // stays as these tests had it.
        setSetting(QStringLiteral("STKSTRTDT"), SettingValue::date(QDate()));
        setSetting(QStringLiteral("LOTPROCIN"), SettingValue::yesNo(false));
        DbTest::TearDown();
    }
    // The book is fixed at 1. An unbilled challan gets buid 0 and an empty bill date, which the
    // register prints as "//". All values go into one arg() call, so a percent sign within a value
    // would not be taken for a place marker.
    void challan(int uid, int mas, const char* date, const char* bn, int buid, const char* pbn, const char* bndate, int chonly)
    {
        ok(QStringLiteral("INSERT INTO tpoph (uid, id_mbook, id_mas, date, bn, uid_buid, pbn, bndate, chonly) VALUES (%1, 1, %2, '%3', '%4', %5, '%6', '%7', %8)")
               .arg(QString::number(uid), QString::number(mas), QLatin1String(date), QLatin1String(bn), QString::number(buid), QLatin1String(pbn),
                    QLatin1String(bndate), QString::number(chonly)));
    }
    // Each line is dated 5 April whatever the date of its challan. Two tests lean on this: C5 is
    // dropped for its own date although its line is late enough, and the one-day run of 2 April
    // finds C1 but none of its lines.
    void line(int euid, int uid, int prd, const char* pcs, const char* meter, const char* spcs, const char* smeter, int recBook, int recuid)
    {
        ok(QStringLiteral("INSERT INTO tpopl (euid, uid, date, id_mprd, pcs, meter, shortpcs, shortmeter, id_mbook_rec, recuid) "
                          "VALUES (%1, %2, '20240405', %3, %4, %5, %6, %7, %8, %9)")
               .arg(QString::number(euid), QString::number(uid), QString::number(prd), QLatin1String(pcs), QLatin1String(meter), QLatin1String(spcs),
                    QLatin1String(smeter), QString::number(recBook), QString::number(recuid)));
    }
    // The type counts from 1 while the combo box counts from 0: 1 is pending, 2 billed and 3 all,
    // so screen(3) selects index 2.
    std::unique_ptr<registerpurchallan> screen(int type, int book = 1)
    {
        auto s = std::make_unique<registerpurchallan>();
        s->dateRange()->setRange(QDate(2024, 3, 1), QDate(2024, 4, 30));
        s->bookList()->setSeleval(book);
        s->registerType()->setCurrentIndex(type - 1);
        return s;
    }
    // An empty cell shows as two bars together. A second line of the same challan starts with four
    // bars, because its number, date, bill number and bill date are not repeated.
    static QStringList rows(const registerpurchallan& s)
    {
        QStringList out;
        for (const QStringList& r : shownRows(s, QStringLiteral("CHALLAN NO"))) out << r.join(u'|');
        return out;
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST(PurChallanLot, FaultTexts)
{
    // The faults exclude one another, in this order. Lot 0 is reported as not selected even though
    // it is also not found, and a lot that is not found is reported as wrong without a quality
    // fault, although products 1 and 0 differ too. The quality is compared only once the lot
    // exists.
    EXPECT_EQ(purchallan::lotFaults(0, false, 1, 0), QStringLiteral("Lot Not Selected,"));
    EXPECT_EQ(purchallan::lotFaults(9, false, 1, 0), QStringLiteral("Wrong Lot Selected,"));
    EXPECT_EQ(purchallan::lotFaults(9, true, 1, 2), QStringLiteral("Quality Not matched with outward lot,"));
    EXPECT_EQ(purchallan::lotFaults(9, true, 1, 1), QString());
}

// Every challan with its lines, the lot check after each line, party lines and totals.
TEST_F(PurChallan, AllChallansWithTheirLotCheck)
{
    auto s = screen(3);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Two spaces follow "All" here but one follows "Pending" and "Billed" in the other headings.
    // The PDF test looks for a single space because it squeezes the text first.
    EXPECT_EQ(s->report().hdng, QStringLiteral("All  Purchase Challan Register Of Head PROCESS"));
    EXPECT_EQ(s->report().nocolums, 7);
    // ALPHA's totals are 10 + 4 + 3 + 2 = 19 pieces and 50 + 20 + 15 + 10 = 95 metres. BETA adds 6
    // and 30, giving the last row's 25 and 125. C4, C5 and the outward challan 90 add nothing.
    EXPECT_EQ(rows(*s), (QStringList{
                            "|ALPHA, SURAT",
                            "C1|02/04/2024||//|GREY-A|10.00|50.00",
                            "Lot Not Selected,",
                            "||||GREY-A|4.00|20.00",
                            "",
                            "C2|03/04/2024|B7|10/05/2024|GREY-A|3.00|15.00",
                            "Wrong Lot Selected,",
                            "||||GREY-A|2.00|10.00",
                            "Quality Not matched with outward lot,",
                            "|||||19.00|95.00",
                            "",
                            "|BETA",
                            "C3|04/04/2024||//|GREY-B|6.00|30.00",
                            "|||||6.00|30.00",
                            "|||||25.00|125.00",
                        }))
        << rows(*s).join(u'\n').toStdString();
}

// Billed after the To date is billed now: not pending.
TEST_F(PurChallan, PendingIsTheStoredState)
{
    auto s = screen(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Pending Purchase Challan Register Of Head PROCESS"));
    const QString all = rows(*s).join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("C1|"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("C2|"))) << all.toStdString();
    auto b = screen(2);
    ASSERT_TRUE(b->view());
    EXPECT_EQ(b->report().hdng, QStringLiteral("Billed Purchase Challan Register Of Head PROCESS"));
    // Seven rows are the party line, C2's two lines with a fault row under each, the party total
    // and the grand total.
    EXPECT_EQ(rows(*b).size(), 7) << rows(*b).join(u'\n').toStdString();
}

// One day: the date line reads "AS ON DATE : "; a challan whose lines fall outside the day
// shows only its party line, its party's totals empty.
TEST_F(PurChallan, OneDayAsOnDate)
{
    auto s = screen(3);
    // From and To on the same day switch the date line from the "From : Upto" form to "AS ON
    // DATE". C1 is the only challan of that day, and its lines are dated 5 April.
    s->dateRange()->setRange(QDate(2024, 4, 2), QDate(2024, 4, 2));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng2, QStringLiteral("AS ON DATE : 02/04/2024"));
    EXPECT_EQ(rows(*s), (QStringList{"|ALPHA, SURAT", "", ""})) << rows(*s).join(u'\n').toStdString();
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "purchallan-day");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(QLatin1String("AS ON DATE : 02/04/2024"))) << f.text.toStdString();
}

TEST_F(PurChallan, ShortPiecesOnlyForAProcessBook)
{
    auto s = screen(3);
    EXPECT_FALSE(s->shortTick()->isHidden());
    s->shortTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The tick adds two columns, short pieces and short metres, to the usual seven.
    EXPECT_EQ(s->report().nocolums, 9);
    // C1 and C3 have no short quantity and vanish with their lines. What remains is 3 + 2 pieces
    // and 15 + 10 metres, short by 1.00 and 2.50; a zero shortage prints as an empty cell.
    EXPECT_EQ(rows(*s), (QStringList{
                            "|ALPHA, SURAT",
                            "C2|03/04/2024|B7|10/05/2024|GREY-A|3.00|15.00|1.00",
                            "Wrong Lot Selected,",
                            "||||GREY-A|2.00|10.00||2.50",
                            "Quality Not matched with outward lot,",
                            "|||||5.00|25.00|1.00|2.50",
                            "|||||5.00|25.00|1.00|2.50",
                        }))
        << rows(*s).join(u'\n').toStdString();

    // A chemical book then: the tick hidden, 7 columns, no short filter, no lot check.
    ok(QStringLiteral("INSERT INTO topch (uid, id_mbook, id_mas, date, bn, uid_buid) VALUES (1, 2, 2, '20240402', 'K1', 0);"
                      "INSERT INTO topcl (euid, uid, date, id_mprd, pcs, meter) VALUES (1, 1, '20240402', 1, 2, 40)"));
    // The same screen is used again with its short tick still set, so the hidden tick must have no
    // effect: K1 has no short quantity and has to be listed all the same.
    s->bookList()->setSeleval(2);
    EXPECT_TRUE(s->shortTick()->isHidden());
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().nocolums, 7);
    // Product id 1 exists in both product tables, as GREY-A in mprd and DYE in mcprd. DYE shows
    // that a chemical book takes its names from mcprd. The line has no lot either, yet no fault
    // row follows it although LOTPROCIN is on.
    EXPECT_EQ(rows(*s), (QStringList{"|BETA", "K1|02/04/2024||//|DYE|2.00|40.00", "|||||2.00|40.00", "|||||2.00|40.00"}))
        << rows(*s).join(u'\n').toStdString();
}

TEST_F(PurChallan, ErrorInwardChallansOnly)
{
    auto s = screen(3);
    ASSERT_FALSE(s->errorTick()->isHidden());
    s->errorTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QString all = rows(*s).join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("C1|")) && all.contains(QLatin1String("C2|"))) << all.toStdString();
    // BETA's only line points to an existing lot of its own quality, so the party goes altogether,
    // its heading line included.
    EXPECT_FALSE(all.contains(QLatin1String("BETA"))) << all.toStdString();

    // Without the setting the box is not shown and filters nothing.
    setSetting(QStringLiteral("LOTPROCIN"), SettingValue::yesNo(false));
    // A new screen is opened after the setting has changed, and its box is checked before anything
    // is run.
    auto n = screen(3);
    EXPECT_TRUE(n->errorTick()->isHidden());
}

TEST_F(PurChallan, NothingSelectedAndRefusedReadWriteNoWorkbook)
{
    // Each process challan left is refused for a different reason: C2 is billed, C4 is challan
    // only and C5 lies before the stock start.
    ok(QStringLiteral("DELETE FROM tpoph WHERE uid IN (1, 3)"));
    auto s = screen(1);
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());

    // Clearing the responder lets the later count of one message speak for the refused read alone.
    responder.clear();
    const QString dbName = ctx().compdatabase;
    // The server matches an account by the host the client comes from, and a local connection can
    // arrive under either name, so the account is made for both.
    ok(QStringLiteral("CREATE USER IF NOT EXISTS 'zavpch'@'127.0.0.1' IDENTIFIED BY 'Pch-9pw'; "
                      "CREATE USER IF NOT EXISTS 'zavpch'@'localhost' IDENTIFIED BY 'Pch-9pw'"));
    // The lines of the despatch lots, tgdil, are left out of the grants while their header table
    // tgdih is included. The read of the challans can succeed and the lot check is then what gets
    // refused.
    for (const char* t : {"tpoph", "tpopl", "tgdih", "mas", "mbook", "mprd", "psetup"})
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavpch'@'127.0.0.1', 'zavpch'@'localhost'").arg(sqlIdent(dbName), QLatin1String(t)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zavpch");
    const QString pw = QStringLiteral("Pch-9pw");
    const int keep = ctx().compcn;
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << qPrintable(Connection::lastOpenError());
    auto c = screen(3);
    // The limited connection is in place only for view(). The screen is built before the swap, and
    // the result is kept in a variable so that no assertion can leave the test while the context
    // still holds the limited connection. The full one must be back before the accounts are
    // dropped.
    ctx().compcn = limited;
    const bool viewed = c->view();
    ctx().compcn = keep;
    Connection::close(limited);
    ok(QStringLiteral("DROP USER 'zavpch'@'127.0.0.1'; DROP USER 'zavpch'@'localhost'"));
    EXPECT_FALSE(viewed);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(QLatin1String("tgdil"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(PurChallan, AsPdf)
{
    auto s = screen(3);
    ASSERT_TRUE(s->view()) << said().toStdString();
    zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "purchallan");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    // 125.00 is the metre figure of the grand total, the last row, so finding it shows that the
    // page carries the report to its end.
    for (const char* w : {"All Purchase Challan Register Of Head PROCESS", "From :01/03/2024 Upto 30/04/2024", "ALPHA, SURAT", "Lot Not Selected,",
                          "125.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

// The godown register: its own type map (ALL first), the order date of 1 January 1990 empty,
// a challan without lines in the range taking its number.
TEST_F(PurChallan, GodownInwardRegister)
{
    // Two lines are there to be left out: K2's only line is dated 1 June, outside the range, and
    // K3's second line names godown 9, which has no row in mgdwn.
    ok(QStringLiteral("UPDATE mbook SET challansel = 1 WHERE id = 2; INSERT INTO mgdwn (id, name) VALUES (1, 'MAIN');"
                      "INSERT INTO topch (uid, id_mbook, id_mas, date, bn, slno, ordno, orddt, uid_buid, pbn) VALUES "
                      "(1, 2, 2, '20240402', 'K1', 1, '', '19900101', 0, ''), (2, 2, 1, '20240403', 'K2', 2, '', '19900101', 0, ''),"
                      "(3, 2, 1, '20240404', 'K3', 3, 'PO9', '20240320', 5, 'B5');"
                      "INSERT INTO topcl (euid, uid, date, id_mprd, id_mgdwn, pcs, cut, meter) VALUES "
                      "(1, 1, '20240402', 1, 1, 2, 5, 10), (2, 1, '20240402', 1, 1, 1, 4, 4), (3, 2, '20240601', 1, 1, 1, 1, 1),"
                      "(4, 3, '20240404', 1, 1, 3, 2, 6), (5, 3, '20240404', 1, 9, 1, 1, 1)"));
    registerpurchallan_gdwn s;
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    s.bookList()->setSeleval(2);
    EXPECT_EQ(s.registerType()->currentText(), QStringLiteral("ALL CHALLAN"));
    ASSERT_TRUE(s.view()) << said().toStdString();
    EXPECT_EQ(s.report().hdng, QStringLiteral(" Inward Register All Godown (CHEM) "));
    EXPECT_EQ(s.report().pgorient, QStringLiteral("Landscape"));
    QStringList got;
    for (const QStringList& r : shownRows(s, QStringLiteral("S.NO"))) got << r.join(u'|');
    // The serial runs 1, 3 because K2 uses up number 2 without printing a row. K1's second line
    // leaves the challan cells empty, and the city has a column of its own instead of following
    // the party name after a comma.
    EXPECT_EQ(got, (QStringList{
                       "    1|||     1|K1||02/04/2024|BETA||DYE|2.00|5.00|10.00|MAIN",
                       "|||||||||DYE|1.00|4.00|4.00|MAIN",
                       "    3|PO9|20/03/2024|     3|K3|B5|04/04/2024|ALPHA|SURAT|DYE|3.00|2.00|6.00|MAIN",
                       "",
                   }))
        << got.join(u'\n').toStdString();
    const zavtest::PdfFacts f = workbookPdf(s.report().XMLNAME, "godown");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(QLatin1String("Inward Register All Godown (CHEM)"))) << f.text.toStdString();
    s.registerType()->setCurrentIndex(1);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.report().hdng, QStringLiteral(" Inward Register All Godown (CHEM) Pednding Challans "));
    s.registerType()->setCurrentIndex(2);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.report().hdng, QStringLiteral(" Inward Register All Godown (CHEM) Billed Challans "));
    got.clear();
    for (const QStringList& r : shownRows(s, QStringLiteral("S.NO"))) got << r.join(u'|');
    // The next check reads the first row, so an empty list has to end the test here.
    ASSERT_FALSE(got.isEmpty());
    // K3 is the only billed challan, with uid_buid 5, so the serial that was 3 under all challans
    // is 1 here.
    EXPECT_TRUE(got[0].startsWith(QLatin1String("    1|PO9"))) << got.join(u'\n').toStdString();
}

TEST_F(PurChallan, Pictures)
{
    // An ordinary run skips this test; the pictures are taken only when the environment names a
    // folder.
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen(1);
    zavtest::shot(s.get(), "registerpurchallan.png");
    zavtest::displayShot(s.get(), "registerpurchallan-1366x768.png");
    ok(QStringLiteral("UPDATE mbook SET challansel = 1 WHERE id = 2"));
    registerpurchallan_gdwn g;
    g.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    g.bookList()->setSeleval(2);
    zavtest::shot(&g, "registerpurchallan_gdwn.png");
    zavtest::displayShot(&g, "registerpurchallan_gdwn-1366x768.png");
}

} // namespace
