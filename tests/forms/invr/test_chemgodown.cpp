// The godown-wise consumable reports on the real server: the stock abstract checked by hand
// (godowns side by side, lines paired by position, idle godowns, opening-stock lines on their
// own dates), the consumption by unit, the godown issue register, the menu's hand-over, and a
// refused read that writes nothing.
#include "branchselect.h"
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "flc.h"
#include "lookups.h"
#include "resultset.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "stkrptchem_gdwn.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Joins cells with a bar and rows with a newline, so an empty cell shows as two adjacent bars and
// a mismatch prints as readable text. The newline stands only between rows, so an expected text
// that ends in one has an empty last row.
std::string text(const QVector<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows) out << r.join(u'|');
    return out.join(u'\n').toStdString();
}

// Matches the whole text of a cell in the report last drawn, so a title with one extra space does
// not count as found.
bool hasCell(const ReportScreen& s, const QString& t)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == t) return true;
    return false;
}

class ChemGodownReports : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first. Everything after it relies on the tables being emptied,
        // because the tests insert fixed ids and compare whole reports, where one leftover row
        // would change the totals.
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "mbook", "mcprd", "mgrp", "mgdwn", "munit", "toprh", "toprl", "topcl", "tjbomh", "tjboml", "tslsh", "tslsl"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The report settings that the menu would otherwise hand over; the menu test expects the
        // same 2 to arrive from a click. TearDown sets its own values back so that a later fixture
        // does not inherit these.
        ctx().rpt_branchwise = 2;
        ctx().rpt_branchcode = -99;
        clearSettings();
        // OFFICE has stkupd 0, so its product must stay out of the consumption report, while the
        // COLOURS products can appear.
        ok("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1), (2, 'OFFICE', 0)");
        // FOLD is the only folding godown; the abstract must give it no column group.
        ok("INSERT INTO mgdwn (id, name, isfolding) VALUES (1, 'ALPHA', 0), (2, 'BETA', 0), (3, 'FOLD', 1)");
        ok("INSERT INTO munit (id, name) VALUES (1, 'DYEING'), (2, 'PRINTING'), (3, 'WASHING')");
        // Books 6 and 8 are both PTI, so a report over all issues must add them together while the
        // register of one book must tell them apart. Books 5 and 9 give receipts and returns that
        // must not pass as issues.
        ok("INSERT INTO mbook (id, name, book, bktype) VALUES (5, 'RECEIPT', 'PTR', 3), (6, 'GODOWN ISSUE', 'PTI', 3), (7, 'OPENING', 'POB', 3), "
           "(8, 'ISSUE B', 'PTI', 3), (9, 'RETURN', 'OGR', 3)");
        // Drops any message shown during set-up, so the tests can count exactly the ones their own
        // steps cause.
        responder.clear();
    }
    void TearDown() override
    {
        // Settings such as CHEMSTKDT are written by the single tests, so they are cleared here as
        // well as in SetUp.
        clearSettings();
        clearScreens();
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        ctx().rpt_branchname.clear();
        DbTest::TearDown();
    }
    // Reads both price fields as one string, such as 10.0000,6.00, so a single comparison covers
    // the two. A negative count from forEachRow is a failed query; a missing product gives an
    // empty string. CONCAT_WS skips nulls, so a null lastcost would leave the price alone with no
    // comma.
    QString price(qint64 id)
    {
        QString v;
        EXPECT_GE(db()->forEachRow(QStringLiteral("SELECT CONCAT_WS(',', price, lastcost) FROM mcprd WHERE id = %1").arg(id),
                                   [&](const RawRow& r) { v = r.text(0); }),
                  0);
        return v;
    }
    // Keeps only the messages that have a title; untitled ones are not counted as errors by the
    // tests that use this list.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& m : responder.shown())
            if (!m.title.isEmpty()) out << m.text;
        return out;
    }
    // SODA by hand. ALPHA: opening 50 (01/06), on 05/06 in 20 and 10, out 15, 5 and 8; an
    // opening line of 7 on 10/06. BETA: opening 12, out 2 on 12/06. A receipt in the folding
    // godown never shows.
    void abstractFixture()
    {
        // The stock start date. Lines dated before it do not count, which the second abstract test
        // shows with an issue of 20 May.
        setSetting(Q("CHEMSTKDT"), SettingValue::date(QDate(2024, 6, 1)));
        ok("INSERT INTO mcprd (id, name, id_mgrp, price, lastcost) VALUES (1, 'SODA', 1, 9, 9)");
        // The headers carry the book and the receiving unit but no date. Several are shared by
        // lines of different days, so the abstract has to take the day from the line: uid 3 issues
        // from ALPHA on 05/06 and from BETA on 12/06.
        ok("INSERT INTO toprh (uid, id_mbook, isgodown, id_munit) VALUES (1, 7, 0, 0), (2, 5, 0, 1), (3, 6, 0, 1), (4, 6, 0, 2), (5, 6, 0, 3)");
        ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, bn, pcs, priceon, price, amt, `date`) VALUES "
           "(1, 7, 1, 1, 'OB', 50, 'P', 3, 150, '20240601'), (1, 7, 1, 2, 'OB', 12, 'P', 2, 24, '20240601'), "
           "(2, 5, 1, 1, 'R1', 20, 'P', 4, 0, '20240605'), (2, 5, 1, 1, 'R2', 10, 'P', 0, 0, '20240605'), "
           "(3, 6, 1, 1, 'I1', 15, 'P', 0, 0, '20240605'), (4, 6, 1, 1, 'I2', 5, 'P', 0, 0, '20240605'), "
           "(5, 6, 1, 1, 'I3', 8, 'P', 0, 0, '20240605'), (1, 7, 1, 1, 'OB2', 7, 'P', 6, 70, '20240610'), "
           "(3, 6, 1, 2, 'I4', 2, 'P', 0, 0, '20240612'), (2, 5, 1, 3, 'R9', 99, 'P', 0, 0, '20240612')");
    }
    zavtest::ReportFolder folder;
};

// ---- the stock abstract ----

TEST_F(ChemGodownReports, AbstractByHand)
{
    abstractFixture();
    stklgrcprd_gdwn_all s;
    // The range begins before the stock start of 1 June on purpose; the first day printed is still
    // 05/06, with the opening lines of 01/06 already inside its opening stock.
    s.dateRange()->setRange(QDate(2024, 5, 15), QDate(2024, 6, 30));
    s.show();
    // Lets the events queued by show() run before the product is chosen.
    QApplication::processEvents();
    s.productList()->setSeleval(1);
    zavtest::shot(&s, "stklgrcprd_gdwn_all.png");
    // Fatal on failure, because the checks below read the cells this call leaves behind.
    ASSERT_TRUE(s.view()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Stock Abstract of SODA")));
    // The godowns' names over their groups, folding godowns left out.
    bool alpha = false, beta = false, fold = false;
    // A group is six columns wide: the name starts in its first cell and merges across five more.
    // ALPHA therefore takes columns 1 to 6 and BETA starts at 7.
    for (const ReportCell& c : s.lastCells()) {
        alpha = alpha || (c.celldata == Q("ALPHA") && c.cell == 1 && c.mrgacross == 5 && c.stylid() == Q("Str_Colh1-B"));
        beta = beta || (c.celldata == Q("BETA") && c.cell == 7 && c.mrgacross == 5);
        fold = fold || c.celldata == Q("FOLD");
    }
    EXPECT_TRUE(alpha && beta && !fold);
    // 10/06 (an opening line only) prints nothing; its 7 count into ALPHA's opening from then on.
    EXPECT_EQ(text(shownRows(s, Q("Supplier"))),
              "Date :05/06/2024\n"
              "Opening Stock|||50.00|||Opening Stock|||12.00\n"
              "Inward|R1||20.00|15.00|4.00\n"
              "Inward|R2||10.00|5.00\n"
              "WASHING||||8.00\n"
              "Total|||80.00|28.00||Total|||12.00\n"
              "Closing Stock||||52.00||Closing Stock||||12.00\n"
              "Total Stock|64.00\n"
              "\n"
              "Date :12/06/2024\n"
              "Opening Stock|||59.00|||Opening Stock|||12.00\n"
              "||||||DYEING||||2.00\n"
              "Total|||59.00|||Total|||12.00|2.00\n"
              "Closing Stock||||59.00||Closing Stock||||10.00\n"
              "Total Stock|69.00\n");
    // The latest-dated priced row over all godowns: ALPHA's opening line of 10/06.
    EXPECT_EQ(price(1), Q("10.0000,6.00"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ChemGodownReports, AbstractStartsAtTheStockDateAndShowsNoClosingBelowZero)
{
    abstractFixture();
    // BETA issues 20 on 20/06: below zero, no closing and nothing into the total stock.
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, bn, pcs, priceon, `date`) VALUES (3, 6, 1, 2, 'I5', 20, 'P', '20240620'), "
       "(3, 6, 1, 1, 'I0', 4, 'P', '20240520')");
    // The query is filled by hand instead of through the screen, so the computed figures can be
    // checked before the report decides which of them to print.
    ChemStockQuery q;
    q.product = 1;
    q.from = QDate(2024, 5, 1);
    q.to = QDate(2024, 6, 30);
    q.stockFrom = QDate(2024, 6, 1);
    const ChemAbstract a = chemStockAbstract(q);
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    // The later of the asked start, 1 May, and the stock start, 1 June.
    EXPECT_EQ(a.first, QDate(2024, 6, 1));
    // Three days have movements: 05/06, 12/06 and 20/06. The issue of 20/05 falls before the start
    // and 10/06 holds only an opening line, so neither makes a day.
    ASSERT_EQ(a.days.size(), 3);
    EXPECT_EQ(a.days[0].day, QDate(2024, 6, 5));
    EXPECT_EQ(a.days[2].day, QDate(2024, 6, 20));
    // Index 1 is BETA: 12 - 2 - 20 = -10. The abstract keeps the negative figure; only the report
    // leaves it out.
    EXPECT_EQ(a.days[2].closing[1].toString(2), Q("-10.00"));

    xmlobj rep;
    stockAbstractReport(rep, a, Q("SODA"));
    bool found = false;
    // The day itself must still be printed although one godown has no closing to show.
    for (const ReportCell& c : rep.cell) found = found || c.celldata == Q("Date :20/06/2024");
    EXPECT_TRUE(found);
    // The day's total stock is ALPHA's 59 alone.
    QString lastTotal;
    // The figure sits in the cell after its label, so the loop stops one short of the end to keep
    // i + 1 valid. Each match overwrites the one before, which leaves the last day's total. Had
    // the issue of 20/05 been counted, it would be 55 instead of 59.
    for (size_t i = 0; i + 1 < rep.cell.size(); ++i)
        if (rep.cell[i].celldata == Q("Total Stock")) lastTotal = Decimal::fromString(rep.cell[i + 1].celldata).toString(2);
    EXPECT_EQ(lastTotal, Q("59.00"));
}

TEST_F(ChemGodownReports, AbstractWithToprlUnreadableSaysSoAndWritesNothing)
{
    abstractFixture();
    stklgrcprd_gdwn_all s;
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    // The screen is filled while the ordinary connection is still in use, so the later switch
    // affects only the run of the report.
    s.productList()->setSeleval(1);

    const QString dbName = ctx().compdatabase;
    // MySQL treats the two hosts as separate accounts, and which one matches depends on how the
    // client connects, so both are created and both get the same rights.
    ok(Q("CREATE USER IF NOT EXISTS 'zavchem'@'127.0.0.1' IDENTIFIED BY 'Chem-9pw'; "
         "CREATE USER IF NOT EXISTS 'zavchem'@'localhost' IDENTIFIED BY 'Chem-9pw'"));
    QStringList tables;
    // Privileges in MySQL add up, so a grant on the whole database would cover toprl too. The
    // tables are listed without it and granted one by one.
    ASSERT_GE(db()->forEachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1 "
                                              "AND table_name <> 'toprl'").arg(sqlq(dbName)),
                               [&](const RawRow& row) { tables << QString::fromUtf8(row.bytes(0)); }),
              1);
    for (const QString& t : tables)
        ok(QStringLiteral("GRANT SELECT, UPDATE ON %1.%2 TO 'zavchem'@'127.0.0.1', 'zavchem'@'localhost'").arg(sqlIdent(dbName), sqlIdent(t)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = Q("zavchem");
    const QString pw = Q("Chem-9pw");
    const int keep = ctx().compcn;
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << qPrintable(Connection::lastOpenError());
    // The context's connection number is swapped only around view(). The result is kept in a
    // variable and the number put back before any check, so a failing check cannot leave the
    // following statements on the limited user.
    ctx().compcn = limited;
    const bool ran = s.view();
    ctx().compcn = keep;
    Connection::close(limited);
    ok(Q("DROP USER 'zavchem'@'127.0.0.1'; DROP USER 'zavchem'@'localhost'"));

    EXPECT_FALSE(ran);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("toprl"))) << qPrintable(responder.shown()[0].text);
    // No workbook, not even a partial one, may be left by a failed read.
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
}

TEST_F(ChemGodownReports, AbstractWithARefusedPriceIsToldOnceAndStillDrawn)
{
    abstractFixture();
    ok("DROP TRIGGER IF EXISTS chemabs_refuse");
    // Makes the server refuse each row update on mcprd while reads go on working, so only the
    // price step of the report fails.
    ok("CREATE TRIGGER chemabs_refuse BEFORE UPDATE ON mcprd FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'price locked'");
    stklgrcprd_gdwn_all s;
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    s.productList()->setSeleval(1);
    const bool ran = s.view();
    // Dropped before the first assertion, because a fatal failure leaves the test at once and the
    // trigger would then refuse price updates in later tests.
    ok("DROP TRIGGER chemabs_refuse");
    ASSERT_TRUE(ran);
    // The refusal is reported once, yet view() succeeds: failing to store the price does not stop
    // the abstract.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(Q("price locked")));
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
    EXPECT_TRUE(hasCell(s, Q("Date :05/06/2024")));
}

// ---- the consumption in units ----

TEST_F(ChemGodownReports, ConsumptionByUnit)
{
    // Set to 1 April so that SALT's issue of 20 April lies after the stock start but before the
    // asked range, and WAX's of 20 March before both.
    setSetting(Q("CHEMSTKDT"), SettingValue::date(QDate(2024, 4, 1)));
    ok("INSERT INTO mcprd (id, name, id_mgrp, price) VALUES (1, 'SODA', 1, 2), (2, 'SALT', 1, 3), (3, 'ACID', 1, 4), (4, 'BLUE', 1, 0), "
       "(5, 'WAX', 1, 5), (6, 'PAPER', 2, 1)");
    // Issues to units (3 and 4 from two godowns, 7 by meter), a transfer (20), issues to a unit the
    // master lacks (21), a receipt (22), a return (23), an issue before the stock date (24) and
    // one of a group without stock (25).
    ok("INSERT INTO toprh (uid, id_mbook, isgodown, id_munit, id_mgdwn2) VALUES (3, 6, 0, 1, 0), (4, 8, 0, 1, 0), (7, 6, 0, 2, 0), "
       "(20, 6, 1, 0, 2), (21, 6, 0, 9, 0), (22, 5, 0, 1, 0), (23, 9, 0, 1, 0), (24, 6, 0, 1, 0), (25, 6, 0, 1, 0)");
    // ACID has lines only on the headers that must not count, so any of them slipping through
    // would add an ACID row. The 50 on SODA's first line differs from the master price of 2 to
    // show which one values the issue.
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, meter, priceon, price, `date`) VALUES "
       "(3, 6, 1, 1, 4, 0, 'P', 50, '20240510'), (4, 8, 1, 2, 6, 0, 'P', 0, '20240511'), (7, 6, 1, 1, 99, 3, 'M', 0, '20240512'), "
       "(3, 6, 2, 1, 8, 0, 'P', 0, '20240420'), (7, 6, 4, 1, 5, 0, 'P', 0, '20240515'), "
       "(20, 6, 3, 1, 10, 0, 'P', 0, '20240510'), (21, 6, 3, 1, 10, 0, 'P', 0, '20240510'), (22, 5, 3, 1, 10, 0, 'P', 0, '20240510'), "
       "(23, 9, 3, 1, 10, 0, 'P', 0, '20240510'), (24, 6, 5, 1, 10, 0, 'P', 0, '20240320'), (25, 6, 6, 1, 10, 0, 'P', 0, '20240510')");
    stkrptchem_gdwn_cons s;
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    s.show();
    QApplication::processEvents();
    zavtest::shot(&s, "stkrptchem_gdwn_cons.png");
    ASSERT_TRUE(s.view()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(hasCell(s, Q("Product Consumption in Units")));
    EXPECT_TRUE(hasCell(s, Q(" From:01/05/2024 To: 31/05/2024")));
    bool headed = false;
    // Each unit takes a quantity and a value column after serial, name and rate: DYEING has 4 and
    // 5, PRINTING 6 and 7.
    for (const ReportCell& c : s.lastCells()) headed = headed || (c.celldata == Q("PRINTING VAL") && c.cell == 7);
    EXPECT_TRUE(headed);
    // SODA to DYEING is 4 + 6 = 10 over both issue books, valued at the master price 2 as 20. Its
    // PRINTING line is priced on M, so the 3 metres count and not the 99 pieces, giving 6. SALT
    // moved only before the range and keeps a row with its rate alone. BLUE has price 0, so its 5
    // show without rate or value but still enter the quantity totals: 3 + 5 = 8 for PRINTING and
    // 18 overall.
    EXPECT_EQ(text(shownRows(s, Q("S.NO"))),
              "    1|BLUE||||5.00||||5.00\n"
              "    2|SALT|3.00\n"
              "    3|SODA|2.00|10.00|20.00|3.00|6.00|||13.00|26.00\n"
              "|Total||10.00|20.00|8.00|6.00|||18.00|26.00");
    // One day: "As on".
    s.dateRange()->setRange(QDate(2024, 5, 10), QDate(2024, 5, 10));
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, Q("As on 10/05/2024")));
}

// ---- the godown issue register ----

class GodownIssueRegister : public ChemGodownReports {
protected:
    void SetUp() override
    {
        // The common masters must exist first; the products and challans here refer to their
        // groups, godowns, units and books by id.
        ChemGodownReports::SetUp();
        ok("INSERT INTO mcprd (id, name, id_mgrp) VALUES (1, 'SODA', 1), (2, 'SALT', 1), (3, 'ACID', 1), (4, 'BLUE', 1)");
        // 10: three lines from ALPHA to DYEING; 11: a transfer from BETA into ALPHA; 12: from
        // ALPHA to no receiver; 13: another book.
        ok("INSERT INTO toprh (uid, id_mbook, `date`, slno, id_mgdwn, isgodown, id_munit, id_mgdwn2) VALUES "
           "(10, 6, '20240505', 7, 1, 0, 1, 0), (11, 6, '20240506', 8, 2, 1, 0, 1), (12, 6, '20240507', 9, 1, 0, 0, 0), "
           "(13, 8, '20240507', 1, 1, 0, 1, 0)");
        // Challan 10 has a zero cut on SALT and zero cut and meter on ACID, to show that zeros
        // print as blank cells.
        ok("INSERT INTO toprl (euid, uid, id_mbook, id_mprd, id_mgdwn, pcs, cut, meter, `date`) VALUES "
           "(100, 10, 6, 1, 1, 1, 2, 3, '20240505'), (101, 10, 6, 2, 1, 4, 0, 5, '20240505'), (102, 10, 6, 3, 1, 6, 0, 0, '20240505'), "
           "(103, 11, 6, 1, 2, 9, 0, 0, '20240506'), (104, 12, 6, 4, 1, 2, 0, 0, '20240507'), (105, 13, 8, 4, 1, 2, 0, 0, '20240507')");
    }
    // Gives a shown screen set to May 2024, book 6 and ALPHA. The lists are chosen after the show
    // events have run, and the caller owns the screen.
    std::unique_ptr<registergdwnissue> open()
    {
        auto s = std::make_unique<registergdwnissue>();
        s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
        s->show();
        QApplication::processEvents();
        s->bookList()->setSeleval(6);
        s->godownList()->setSeleval(1);
        return s;
    }
};

TEST_F(GodownIssueRegister, OneGodownAndAll)
{
    auto s = open();
    zavtest::shot(s.get(), "registergdwnissue.png");
    EXPECT_EQ(s->windowTitle(), Q("GODOWN WISE ISSUE REGISTER"));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("Outward Register Of ALPHA")));
    EXPECT_TRUE(hasCell(*s, Q("From :01/05/2024 Upto 31/05/2024")));
    EXPECT_FALSE(hasCell(*s, Q("ISSUEING GODOWN")));
    // Number, date and receiver stand only on a challan's first line. Challan 11 is missing
    // because BETA issued it, although ALPHA received it, and 13 because it belongs to book 8. The
    // challan without a receiver is kept with that cell blank.
    EXPECT_EQ(text(shownRows(*s, Q("S.NO"))),
              "    1|     7|05/05/2024|DYEING|SODA|1.00|2.00|3.00\n"
              "||||SALT|4.00||5.00\n"
              "||||ACID|6.00\n"
              "    2|     9|07/05/2024||BLUE|2.00\n");

    // ALPHA stays selected in the godown list; the check box overrides it.
    s->allGodowns()->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("Outward Register All Godown")));
    // The transfer now appears, with the receiving godown ALPHA in the receiver column and the
    // issuing BETA in the added last column. The serial numbers are counted afresh, so slno 9
    // moves from 2 to 3.
    EXPECT_EQ(text(shownRows(*s, Q("S.NO"))),
              "    1|     7|05/05/2024|DYEING|SODA|1.00|2.00|3.00|ALPHA\n"
              "||||SALT|4.00||5.00\n"
              "||||ACID|6.00\n"
              "    2|     8|06/05/2024|ALPHA|SODA|9.00|||BETA\n"
              "    3|     9|07/05/2024||BLUE|2.00|||ALPHA\n");

    s->dateRange()->setRange(QDate(2024, 5, 5), QDate(2024, 5, 5));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("AS ON DATE : 05/05/2024")));
}

TEST_F(GodownIssueRegister, NothingInTheBookSaysSoAndTheBookListIsReadAgain)
{
    auto s = open();
    s->dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(folder.written().isEmpty());

    // A third PTI book, with a name that sorts before the two existing ones.
    ok("INSERT INTO mbook (id, name, book, bktype) VALUES (10, 'AAA ISSUE', 'PTI', 3)");
    // Hiding and showing the same screen must read the books again: the list grows to three while
    // the selection stays on book 6.
    s->hide();
    s->show();
    QApplication::processEvents();
    EXPECT_EQ(rs(Q("bkLst"))->rowCount(), 3);
    EXPECT_EQ(lookupId(s->bookList()), 6);
}

// ---- the menu ----

struct Opened {
    // One record for each screen the menu opens, with the report settings as they stood at that
    // moment.
    QString module;
    int branchwise;
    qlonglong branchcode;
    QString branchname;
};
// Kept outside the tests because the registered factories call probe() with nothing but the module
// name. The menu test clears it before each click.
QVector<Opened> g_opened;

// Stands in for a report screen. It notes the context while the menu is opening it, then returns a
// dialog that accepts itself once an event loop runs, so a modal opening ends without a user. The
// timer is tied to the dialog and does not fire if that is destroyed first.
std::unique_ptr<QDialog> probe(const QString& module)
{
    g_opened.append({module, ctx().rpt_branchwise, ctx().rpt_branchcode, ctx().rpt_branchname});
    auto d = std::make_unique<QDialog>();
    QTimer::singleShot(0, d.get(), &QDialog::accept);
    return d;
}

TEST_F(ChemGodownReports, MenuHandsEveryReportAllBranches)
{
    ok(Q("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING')"));
    const QString keepBranch = ctx().branchcode;
    // Branch 5 is the second of the two, so a picker resting on the first row would hand over 2
    // and be caught.
    ctx().branchcode = Q("5");
    const char* rows[][2] = {{"Stock Ledger Godown Wise", "stklgrcprd_gdwn"}, {"Stock Abstract Godown Wise", "stklgrcprd_gdwn_all"},
                             {"Stock Ledger All Godown Mix", "stklgrcprd_all"}, {"Stock Stockment All Godown Mix", "stkstmtcprd_gdwn"},
                             {"Inward Register", "registerpurchallan_gdwn"}, {"Outward Register", "registergdwnissue"},
                             {"Products Consumptions in Units", "stkrptchem_gdwn_cons"}, {"Godown Inward Stock Register", "registergdwnrec"},
                             {"Godown Issue Analysis", "rptpur_issue_ana"}};
    // Replaces the real screens with probes, except for modules marked as outside the system,
    // which must keep their refusal. The lambda holds its own copy of the module name because it
    // is called long after the loop. TearDown clears the registrations.
    for (const auto& r : rows)
        if (!isOutsideSystem(Q("forms\\invr\\") + QLatin1String(r[1])))
            registerScreen(Q("forms\\invr\\") + QLatin1String(r[1]), [m = Q("forms\\invr\\") + QLatin1String(r[1])] { return probe(m); });
    // SetUp left this at 2, the very value expected from the menu. Starting from 1 shows that the
    // menu sets it, and the check after the block that it is put back once the menu is gone.
    ctx().rpt_branchwise = 1;
    {
        stkrptchem_gdwn menu;
        menu.show();
        zavtest::shot(&menu, "stkrptchem_gdwn.png");
        EXPECT_EQ(menu.windowTitle(), Q("Colour / Chemical Stock Reports"));
        // Fatal, since the loop below reads nine buttons by index.
        ASSERT_EQ(menu.options().buttons.size(), 9);
        EXPECT_EQ(menu.exitButton()->text().remove(u'&'), Q("Exit"));
        ASSERT_TRUE(menu.flashCaption());
        EXPECT_EQ(menu.flashCaption()->curstatred()->text(), Q("Stock Maintainance"));
        ASSERT_TRUE(menu.branchPicker());
        EXPECT_TRUE(menu.branchPicker()->isHidden());
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(rows[i][0]);
            EXPECT_EQ(menu.button(i)->text(), Q(rows[i][0]));
            g_opened.clear();
            responder.clear();
            menu.button(i)->click();
            // The last two rows lead outside the system: a click opens nothing and shows the one
            // text naming the module.
            if (i >= 7) {
                EXPECT_TRUE(g_opened.isEmpty());
                EXPECT_EQ(responder.texts(), QStringList{outsideSystemText(Q("forms\\invr\\") + QLatin1String(rows[i][1]))});
                continue;
            }
            ASSERT_EQ(g_opened.size(), 1);
            EXPECT_EQ(g_opened[0].module, Q("forms\\invr\\") + QLatin1String(rows[i][1]));
            EXPECT_EQ(g_opened[0].branchwise, 2);
            // The picker stands on the working branch.
            EXPECT_EQ(g_opened[0].branchcode, 5);
            EXPECT_EQ(g_opened[0].branchname, Q("WORKING"));
        }
    }
    EXPECT_EQ(ctx().rpt_branchwise, 1);
    ctx().branchcode = keepBranch;
}

} // namespace

namespace {

// ---- as the reader sees them ----

TEST_F(ChemGodownReports, EveryReportAsPdf)
{
    // Supplies the abstract's data; the lines below add SALT so that the other two reports have a
    // dated challan to print. The abstract is drawn for SODA alone, so its totals stay at 80, 28
    // and 64.
    abstractFixture();
    ok("INSERT INTO mcprd (id, name, id_mgrp, price) VALUES (2, 'SALT', 1, 3)");
    // This header has a date, number and issuing godown, which the register prints and the headers
    // of the abstract's fixture do not set.
    ok("INSERT INTO toprh (uid, id_mbook, `date`, slno, id_mgdwn, isgodown, id_munit) VALUES (10, 6, '20240605', 7, 1, 0, 1)");
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, `date`) VALUES (10, 6, 2, 1, 11, 'P', '20240605')");
    auto pdfOf = [this](const char* shot) {
        zavtest::PdfFacts f;
        const QStringList files = folder.written().filter(QRegularExpression(Q("\\.xls$")));
        // Exactly one workbook must have been written. With none or several, the result carries an
        // error listing their names and no conversion is tried.
        if (files.size() != 1) {
            f.error = Q("workbooks written: ") + files.join(u',');
            return f;
        }
        return workbookPdf(QDir(folder.path()).filePath(Q("excel/") + files.first()), shot);
    };
    // Runs one screen over June and checks its printed form. A fatal failure inside leaves only
    // this lambda, so the remaining reports are still checked.
    auto check = [&](ReportScreen& s, const char* shot, bool landscape, std::initializer_list<const char*> words) {
        SCOPED_TRACE(shot);
        // Removes the previous report's workbook, which pdfOf would otherwise count as a second
        // one.
        folder.clear();
        s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
        ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        const zavtest::PdfFacts f = pdfOf(shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_GE(f.pages, 1);
        EXPECT_EQ(f.landscape, landscape);
        // Each phrase is looked for separately, so the list sets no order between phrases, only
        // between the words within one.
        for (const char* w : words) EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q(w))) << w << "\n" << f.text.toStdString();
    };
    {
        stklgrcprd_gdwn_all s;
        s.show();
        s.productList()->setSeleval(1);
        check(s, "stklgrcprd_gdwn_all", true,
              {"Stock Abstract of SODA", "ALPHA", "BETA", "Supplier", "Ch.no", "Date :05/06/2024", "Opening Stock", "Total", "80.00", "28.00",
               "Closing Stock", "52.000", "Total Stock", "64.00"});
    }
    {
        stkrptchem_gdwn_cons s;
        s.show();
        check(s, "stkrptchem_gdwn_cons", false,
              {"Product Consumption in Units", "From:01/06/2024 To: 30/06/2024", "S.NO", "PARTICULAR", "DYEING VAL", "T.VALUE", "SALT", "SODA", "Total"});
    }
    {
        registergdwnissue s;
        s.show();
        s.bookList()->setSeleval(6);
        s.godownList()->setSeleval(1);
        check(s, "registergdwnissue", false,
              {"Outward Register Of ALPHA", "From :01/06/2024 Upto 30/06/2024", "S.NO", "CHALLAN NO", "RECEIVER", "WEIGHT", "DYEING", "SALT"});
    }
}

} // namespace
