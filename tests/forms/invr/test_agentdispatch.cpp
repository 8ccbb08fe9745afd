// Types 7 to 10 of the Agent Wise Sales Analysis over the current company and a second firm:
// the side-by-side sales of every agent, the dispatch report with its bale counts and total
// rows, the cover notes of the agent under the cursor, the 15-agent guard and a dropped firm.
#include "coverletter.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "reportcells.h"
#include "resultset.h"
#include "rptsalesagtwise.h"
#include "twofirms.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// One list serves both creating the tables and emptying them before each test, so a table added to
// the fixture rows belongs here too. mbook is emptied separately in SetUp.
const char* kTables[] = {"mas", "mprd", "mtpt", "magt", "mpack", "tslsh", "tslsl"};

// Both firms are created once for the suite, and SetUp refills them before each test with a small
// set of bills whose sums can be checked by hand. A test opens the form, picks agents by cursor or
// by mark, sets the report type and runs view() or generate(). It then reads back the drawn rows,
// the letter input, the recorded messages and the files written. The expected figures throughout
// depend on these rows, so changing one amount here moves totals in several tests.
class AgentDispatch : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("agd"), tables);
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(S("DELETE FROM mbook"));
        ok(S("INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0)"));
        // ZERO has no bill in either firm, so it shows what each report does with an agent without
        // sales.
        ok(S("INSERT INTO magt (id, name, city, pan, add1, add2) VALUES (1, 'ALPHA', 'SURAT', 'P1', 'RING ROAD', 'GATE 2'), "
             "(2, 'BETA', 'VAPI', '', '', ''), (3, 'ZERO', 'PUNE', '', '', '')"));
        // BHAVNA's master agent is BETA, while her bill 5 below carries ALPHA. That one bill tells
        // a report grouping by the party's agent from one grouping by the bill's own.
        ok(S("INSERT INTO mas (id, name, city, id_magt) VALUES (10, 'ANAND', 'SURAT', 1), (11, 'BHAVNA', 'VAPI', 2)"));
        ok(S("INSERT INTO mprd (id, name, cut) VALUES (100, 'COTTON', 5.5), (101, 'RAYON', 6)"));
        ok(S("INSERT INTO mpack (id, name) VALUES (1, 'BALE')"));
        ok(S("INSERT INTO mtpt (id, name) VALUES (1, 'FAST TPT')"));
        // Bill 12 of ANAND by ALPHA: bales A1, A1, B2, A1 and a line without packing.
        bill(1, "12", "20240405", 10, 1, 1, "1180, 170, 10, 4");
        line(1, 1, "20240405", 10, 1, 100, 1, "A1", "2, 20, 200");
        line(2, 1, "20240405", 10, 1, 100, 1, "A1", "1, 10, 100");
        line(3, 1, "20240405", 10, 1, 100, 1, "B2", "1, 10, 100");
        line(4, 1, "20240405", 10, 1, 100, 1, "A1", "1, 10, 100");
        line(5, 1, "20240405", 10, 1, 100, 0, "X9", "9, 90, 900");
        // Bill 3 without transporter: left out of types 8 to 10.
        bill(2, "3", "20240405", 10, 1, 0, "100, 0, 0, 1");
        line(6, 2, "20240405", 10, 1, 100, 1, "Z1", "5, 50, 500");
        // BHAVNA's first quality is ANAND's last.
        bill(3, "5", "20240406", 11, 1, 1, "300, 0, 0, 1");
        line(7, 3, "20240406", 11, 1, 100, 1, "C1", "3, 30, 300");
        bill(4, "7", "20240407", 11, 2, 1, "400, 0, 0, 1");
        line(8, 4, "20240407", 11, 2, 101, 1, "R1", "4, 40, 400");
        // The other firm: ALPHA of the same name and city under its own id and PAN.
        const QString o = sqlIdent(s_other) + u'.';
        ok(S("INSERT INTO %1magt (id, name, city, pan) VALUES (7, 'ALPHA', 'SURAT', 'P2'), (8, 'ZERO', 'PUNE', '')").arg(o));
        ok(S("INSERT INTO %1mas (id, name, city, id_magt) VALUES (50, 'ANAND', 'SURAT', 7)").arg(o));
        ok(S("INSERT INTO %1mprd (id, name, cut) VALUES (200, 'COTTON', 5.5)").arg(o));
        ok(S("INSERT INTO %1mpack (id, name) VALUES (9, 'ROLL')").arg(o));
        ok(S("INSERT INTO %1mtpt (id, name) VALUES (7, 'SLOW TPT')").arg(o));
        bill(20, "9", "20240405", 50, 7, 7, "500, 0, 0, 1", o);
        line(20, 20, "20240405", 50, 7, 200, 9, "F1", "6, 60, 500", o);
        // F1 is the current firm and F2 the other one. These codes appear later as bill prefixes
        // such as F2-9 and in the messages about a firm that cannot be read.
        listFirms(S("(1, 'F1', %1), (2, 'F2', %2)").arg(sqlq(own), sqlq(s_other)));
    }
    // uid, bn, date, party, agent, transporter, "netamt, lstamt, roamt, nobales".
    void bill(int uid, const char* bn, const char* date, int party, int agent, int tpt, const char* amounts, const QString& db = {})
    {
        // %8 is one string that fills four columns, so it must hold exactly four comma-separated
        // values. The uid is also used to build the LR, O and C numbers, which lets a test
        // recognise the bill a cell came from. The order date 1990-01-01 is expected to print as
        // an empty cell.
        ok(S("INSERT INTO %1tslsh (uid, bn, date, id_mas, id_magt, id_mtpt, netamt, lstamt, roamt, nobales, grno, grdt, station, "
             "ordno, orddt, confno, confdt) VALUES (%2, '%3', '%4', %5, %6, %7, %8, 'LR%2', '2024-04-05', 'ST', 'O%2', '1990-01-01', "
             "'C%2', '2024-04-01')")
               .arg(db, QString::number(uid), S(bn), S(date), QString::number(party), QString::number(agent), QString::number(tpt), S(amounts)));
    }
    // euid, uid, date, party, agent, product, packing, bale, "pcs, meter, amt".
    void line(int euid, int uid, const char* date, int party, int agent, int prd, int pack, const char* bale, const char* values,
              const QString& db = {})
    {
        ok(S("INSERT INTO %1tslsl (euid, uid, date, bn, id_mas, id_magt, id_mprd, id_mpack, baleno, pcs, meter, amt, price, cut, desa) "
             "VALUES (%2, %3, '%4', '', %5, %6, %7, %8, '%9', %10, 10, 5.5, 'D%2')")
               .arg(db, QString::number(euid), QString::number(uid), S(date), QString::number(party), QString::number(agent),
                    QString::number(prd), QString::number(pack), S(bale), S(values)));
    }
    // The range covers the whole financial year, so all the fixture bills fall inside it until a
    // test narrows it. Pending events are processed so that the form has finished showing before a
    // test works its controls.
    std::unique_ptr<rptsalesagtwise> open()
    {
        auto s = std::make_unique<rptsalesagtwise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        return s;
    }
    // Moves the cursor to the agent and toggles its mark, so a second call for the same id takes
    // the mark off again. The cursor stays on that id afterwards, which matters for the reports
    // that follow the cursor.
    static void mark(rptsalesagtwise& s, qint64 id)
    {
        s.agentList()->setSeleval(id);
        s.agentList()->multiseleevt(false);
    }
    // Joins all messages recorded so far, so a test comparing the whole text must clear the
    // responder before the run it checks.
    QString said() const { return responder.texts().join(u'|'); }
};

TEST_F(AgentDispatch, MixFirmSalesSideBySide)
{
    auto s = open();
    s->tick(S("IsMixFirm"))->setChecked(false);     // makes no difference
    s->setReportType(7);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // ALPHA once with both PANs; ZERO (no sales) left out; F1's BETA by its party's master agent.
    EXPECT_EQ(shownRows(*s, S("Agent")),
              (QVector<QStringList>{{S("ALPHA"), S("SURAT"), S("P1/P2"), S("1100.00"), S("500.00"), S("1600.00")},
                                    {S("BETA"), S("VAPI"), QString(), S("700.00"), QString(), S("700.00")},
                                    {},
                                    {S("GRAND TOTAL"), QString(), QString(), S("1800.00"), S("500.00"), S("2300.00")}}));
    bool title = false;
    // The trailing space is part of the compared title.
    for (const ReportCell& c : s->lastCells()) title = title || c.celldata == S("All Agent Mix Firms Sales ");
    EXPECT_TRUE(title);

    // By the bill's agent: BHAVNA's bill 5 goes to ALPHA.
    s->tick(S("agtfrmmaster"))->setChecked(false);
    ASSERT_TRUE(s->view());
    // ALPHA now has 1000 + 100 + 300 = 1400, and BETA keeps only bill 7 with 400.
    EXPECT_EQ(shownRows(*s, S("Agent")).value(0).value(3), S("1400.00"));
    EXPECT_EQ(shownRows(*s, S("Agent")).value(1).value(3), S("400.00"));

    // No sales: the grand total alone.
    s->dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(shownRows(*s, S("Agent")), (QVector<QStringList>{{}, {S("GRAND TOTAL")}}));

    // An empty firm list refuses the run.
    ok(S("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
    // Messages and files of the earlier runs are dropped, so the checks below see this run alone.
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Firm in Mix Firm List"));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(AgentDispatch, DispatchReportOfOneFirm)
{
    auto s = open();
    // No agent is marked, so the report takes the one under the cursor.
    s->agentList()->setSeleval(1);
    s->setReportType(8);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QVector<QStringList> rows = shownRows(*s, S("Quality"));
    QStringList firsts;
    for (const QStringList& r : rows) firsts << r.value(0);
    // A bale is counted whenever the number changes from the line before, not once per distinct
    // number: A1, A1, B2, A1 makes 3. The line without packing is left out, hence four COTTON
    // rows. The quality total closes at the change of party even though COTTON continues with
    // BHAVNA, giving 3 + 1 = 4 bales in all.
    EXPECT_EQ(firsts, (QStringList{S("Agent: ALPHA, SURAT"), S("Party: ANAND, SURAT"), S("COTTON"), S("COTTON"), S("COTTON"), S("COTTON"),
                                   S("Qlt.Tot.Bales    3"), S("Party.Tot.Bales    3"), S("Party: BHAVNA, VAPI"), S("COTTON"),
                                   S("Qlt.Tot.Bales    1"), S("Party.Tot.Bales    1"), S("Total Bales    4"), S("Grand Total    4")}));
    // Bill and LR dates print with a two-digit year, the confirmation date with four. The empty
    // cell after O1 is the 1990-01-01 order date.
    EXPECT_EQ(rows[2], (QStringList{S("COTTON"), S("A1"), S("12"), S("05/04/24"), S("10.00"), S("2.00"), S("5.50"), S("20.00"), S("BALE"),
                                    S("200.00"), S("1180.00"), S("Marka: D1"), S("LR1"), S("05/04/24"), S("FAST TPT"), S("ST"), S("O1"),
                                    QString(), S("C1"), S("01/04/2024")}));
    // Pieces are 2 + 1 + 1 + 1 = 5, with 50 metres and an amount of 500. The unpacked X9 line with
    // its 9, 90 and 900 adds nothing.
    EXPECT_EQ(rows[7].mid(0, 10), (QStringList{S("Party.Tot.Bales    3"), QString(), QString(), QString(), QString(), S("5.00"), QString(),
                                               S("50.00"), QString(), S("500.00")}));
    EXPECT_EQ(s->report().pgorient, S("Landscape"));
    EXPECT_EQ(s->report().pagelmt, 33);
    // "Pcs" heading and total cells in the bold right-aligned style.
    for (const ReportCell& c : s->lastCells()) {
        // Cells count from 1, so the pieces at index 5 of a shown row are cell 6. The cell holds
        // the plain 5 that the row shows as 5.00.
        if (c.cell == 6 && (c.celldata == S("Pcs") || c.celldata == S("5"))) {
            EXPECT_EQ(c.stylid(), S("No_Colh5-R")) << c.celldata.toStdString();
        }
    }

    // A type-2 report after it stays landscape with 33 rows.
    mark(*s, 1);
    s->setReportType(2);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().pgorient, S("Landscape"));
    EXPECT_EQ(s->report().pagelmt, 33);

    // ALPHA's own line on BETA's bill is read, then listed under no agent: the report follows
    // the bill's agent.
    line(9, 4, "20240407", 11, 1, 101, 1, "R2", "7, 70, 700");
    s->setReportType(8);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList again;
    for (const QStringList& r : shownRows(*s, S("Quality"))) again << r.value(0);
    EXPECT_EQ(again, firsts);
}

TEST_F(AgentDispatch, DispatchReportCombinedAndItsGuard)
{
    QStringList more;
    // Thirteen agents with ids 30 to 42, together with the three of the fixture, make 16, one
    // above the limit.
    for (int i = 0; i < 13; ++i) more << S("(%1, 'MORE%1', 'X')").arg(30 + i);
    ok(S("INSERT INTO magt (id, name, city) VALUES ") + more.join(u','));
    auto s = open();
    for (int id : {1, 2, 3}) mark(*s, id);
    for (int i = 0; i < 13; ++i) mark(*s, 30 + i);
    s->setReportType(8);
    s->tick(S("IsMixFirm"))->setChecked(true);
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("Maximum limit to agent select is 15"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
    // Without "Mix Firm" the sixteen are drawn: BETA's own bill under BETA.
    s->tick(S("IsMixFirm"))->setChecked(false);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList captions;
    for (const QStringList& r : shownRows(*s, S("Quality")))
        if (r.value(0).startsWith(S("Agent: "))) captions << r.value(0);
    // ZERO and the thirteen added agents have no bills, so they get no caption.
    EXPECT_EQ(captions, (QStringList{S("Agent: ALPHA, SURAT"), S("Agent: BETA, VAPI")}));

    // ALPHA over both firms: one date by the number read as a number, firm-coded.
    mark(*s, 2);
    mark(*s, 3);
    for (int i = 0; i < 13; ++i) mark(*s, 30 + i);
    s->tick(S("IsMixFirm"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    QStringList bills;
    for (const QStringList& r : shownRows(*s, S("Quality")))
        if (r.value(0) == S("COTTON")) bills << r.value(2);
    // On 5 April bill 9 comes before bill 12, where a text comparison would put "12" first; bill 5
    // follows because its date is later. ALPHA of the other firm is found although its id and PAN
    // differ from the marked one.
    EXPECT_EQ(bills, (QStringList{S("F2-9"), S("F1-12"), S("F1-12"), S("F1-12"), S("F1-12"), S("F1-5")}));

    // A firm whose database went: named, no workbook.
    ok(S("DROP DATABASE %1").arg(sqlIdent(s_other)));
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    // Kept now because the loop below clears the responder before this text is checked.
    QString text = said();
    // Type 7 and a cover note over the firms the same: named, nothing written.
    for (int type : {7, 9}) {
        s->setReportType(type);
        if (type == 9) s->tick(S("IsMixFirm"))->setChecked(true);
        s->agentList()->setSeleval(1);
        responder.clear();
        // The checks from the drop to the rebuild are EXPECT, not ASSERT, since an early return
        // would leave the second database missing for the tests that follow.
        EXPECT_FALSE(s->view()) << type;
        EXPECT_TRUE(said().contains(S("Firm F2:"))) << type << said().toStdString();
    }
    ok(S("CREATE DATABASE %1").arg(sqlIdent(s_other)));
    // LIKE copies the structure of the current firm's table without its rows; the next SetUp fills
    // them.
    for (const QString& t : s_tables) ok(QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_other), t));
    EXPECT_TRUE(text.contains(S("Firm F2:"))) << text.toStdString();
    // The folder was last cleared before the type-8 run, so this covers all three refused runs.
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(AgentDispatch, CoverNotesOfTheCursorAgent)
{
    auto s = open();
    for (int id : {1, 2, 3}) mark(*s, id);
    // All three agents are marked and the cursor is put back on ALPHA, so the letter shows that
    // the cursor decides and not the marks.
    s->agentList()->setSeleval(1);
    s->setReportType(9);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const CoverLetterInput& in = s->lastLetter();
    EXPECT_EQ(in.name, S("ALPHA"));
    EXPECT_EQ(in.add1, S("RING ROAD"));
    EXPECT_EQ(in.add2, S("GATE 2"));
    EXPECT_EQ(in.city, S("SURAT"));
    EXPECT_EQ(in.id, 1);
    EXPECT_TRUE(in.view);
    QStringList bills;
    for (const CoverBill& b : in.bills) bills << b.bn + u' ' + b.masname + u' ' + b.netamt.toString(2);
    // Bill 3 has no transporter and is missing; the others follow by date. Over one firm the
    // numbers carry no firm code.
    EXPECT_EQ(bills, (QStringList{S("12 ANAND 1180.00"), S("5 BHAVNA 300.00")}));
    EXPECT_EQ(folder.written().size(), 1);
    // No result set of this name may remain once the letter is done.
    EXPECT_EQ(rs(S("tmpPrdList")), nullptr);

    // Type 10 over both firms, with the marka of each bill's first line.
    s->tick(S("IsMixFirm"))->setChecked(true);
    s->setReportType(10);
    ASSERT_TRUE(s->view()) << said().toStdString();
    bills.clear();
    for (const CoverBill& b : s->lastLetter().bills) bills << b.bn + u' ' + b.qlt;
    // Bill 12 has lines D1 to D5 and shows D1, its first.
    EXPECT_EQ(bills, (QStringList{S("F2-9 D20"), S("F1-12 D1"), S("F1-5 D7")}));

    // An agent without bills: no letter.
    s->agentList()->setSeleval(3);
    s->setReportType(9);
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    // The marks on ALPHA and BETA are still set, yet ZERO under the cursor alone leads to the
    // refusal.
    EXPECT_EQ(said(), S("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());
}

} // namespace

namespace {

TEST_F(AgentDispatch, AsTheReaderSeesThem)
{
    auto s = open();
    s->agentList()->setSeleval(1);
    struct Case {
        int type;
        const char* shot;
        bool landscape;
        std::vector<const char*> words;
    } cases[] = {
        {7, "agent-type7", false, {"All Agent Mix Firms Sales", "ALPHA", "P1/P2", "GRAND TOTAL", "2300.00"}},
        {8, "agent-type8", true, {"Agent/Party/Product/Bill Wise Sales Analysis", "Agent: ALPHA, SURAT", "Qlt.Tot.Bales 3", "Grand Total 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        folder.clear();
        s->setReportType(c.type);
        // These runs go through generate() instead of view(), and the file it writes is turned
        // into a PDF and read back as text.
        ASSERT_TRUE(s->generate()) << said().toStdString();
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_GE(f.pages, 1);
        EXPECT_EQ(f.landscape, c.landscape);
        // Runs of blanks are reduced, so the words are given with one space: "Qlt.Tot.Bales 3"
        // stands for the cell text with four.
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
    // The type-9 letter, printed as the word processor does: one A4 portrait page.
    folder.clear();
    s->setReportType(9);
    ASSERT_TRUE(s->generate()) << said().toStdString();
    // An ASSERT, because the first name in the list is used right after it.
    ASSERT_EQ(folder.written().size(), 1);
    QFile file(QDir(folder.path()).filePath(S("excel/")) + folder.written()[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    // The letter is written as HTML, so a text document can lay it out for printing.
    doc.setHtml(QString::fromUtf8(file.readAll()));
    const QString pdf = QDir(folder.path()).filePath(S("letter.pdf"));
    {
        // The inner block destroys the writer before the PDF is read, so the file is finished and
        // closed by then. Page size, orientation and margins must be set before printing starts.
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageOrientation(QPageLayout::Portrait);
        w.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        doc.print(&w);
    }
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"ALPHA", "ANAND", "BHAVNA", "1180.00"}) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

} // namespace
