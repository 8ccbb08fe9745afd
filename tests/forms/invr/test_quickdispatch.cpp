// The quick reports menu, the party and all-party dispatch reports and the pending lorry
// receipts: rows, totals and styles read back cell by cell, this firm and the listed firms.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "quickagentorders.h"
#include "quickdispatch.h"
#include "reportcells.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include "sysdb.h"
#include "testdb.h"
#include "twofirms.h"
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <optional>

namespace {

// Rows as "a|b|c", numbers plain, trailing empty cells dropped.
QStringList plain(const QVector<QStringList>& rows)
{
    // Whole cells only: "6.80" becomes 6.8, but "LINEN 4.00" keeps its decimals because the name
    // in front prevents a match.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QStringList out;
    // The copy of each row may be changed freely; the rows passed in stay untouched.
    for (QStringList r : rows) {
        for (QString& cell : r)
            if (number.match(cell).hasMatch()) cell = Decimal::fromString(cell).toString();
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        out << r.join(u'|');
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    // Empty rows at the end are gone, but one at the start is kept and would count as a
    // difference.
    return out;
}

// The row of the report whose column `col` holds `text`; 0 when none.
int rowWith(const ReportScreen& s, int col, const QString& text)
{
    // The first cell that matches wins, so the text looked for has to be unique in its column or
    // meant to be found at its first place. Report rows start above 0, which leaves 0 free to mean
    // that nothing was found.
    for (const ReportCell& c : s.lastCells())
        if (c.cell == col && c.celldata == text) return c.trow;
    return 0;
}

// Row and column are the numbers stored in the cell itself, not positions in the list. The result
// is null when the report wrote no such cell, for example when rowWith gave 0, so a caller must be
// sure of the cell before reading from it.
const ReportCell* cellAt(const ReportScreen& s, int row, int col)
{
    for (const ReportCell& c : s.lastCells())
        if (c.trow == row && c.cell == col) return &c;
    return nullptr;
}

using Member = QuickDispatch::Member;

} // namespace

// Bills come from tslsh and tslsl, challans from topenh and topenl. The same parties, transporters
// and products exist in both firms under different ids, which shows whether a report over both
// firms matches its masters by name.
class QuickDispatchReports : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        // The other firm is given invoices and masters but no topenh or topenl. The test of
        // refused runs depends on that gap.
        createFirms(QStringLiteral("qdisp"), {QStringLiteral("tslsh"), QStringLiteral("tslsl"), QStringLiteral("mprd"), QStringLiteral("mpack"), QStringLiteral("mtpt"), QStringLiteral("magt"), QStringLiteral("mas")});
        // The value functions are installed once for the suite, after the databases have been
        // made.
        ASSERT_TRUE(installFunctions(valueFunctions()));
    }
    // Some bills are built to stand out. Bill 12 has a net of 590 over a line of 500, so 90
    // appears as the difference. Bale 6 is on bills 2 and 12 and must count once. Bill 4 has
    // transporter 0 and bill 6 agent 0, so neither may be listed.
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : {"tslsh", "tslsl", "topenh", "topenl", "mprd", "mpack", "mtpt", "magt", "mas"}) {
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            // QByteArray compares the characters; comparing two const char* with != would compare
            // addresses. The challan tables are skipped because the other firm does not have them.
            if (QByteArray(t) != "topenh" && QByteArray(t) != "topenl")
                ok(QStringLiteral("DELETE FROM %1.%2").arg(sqlIdent(s_other), QLatin1String(t)));
        }
        // RAJ: bills 2 (its first line with a design) and 12 on 5 April (bale 6 on both), 3 on 7 April, 7 on 8 April; O'NEIL:
        // bill 5 on 8 April (bales 1, 2, 3); bill 4 has no transporter, bill 6 no agent.
        ok(QStringLiteral(
            "INSERT INTO mprd (id, name, cut) VALUES (1, 'SAREE', 5.5), (2, 'LINEN', 4); INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
            "INSERT INTO mtpt (id, name) VALUES (1, 'ZETA ROADWAYS'), (2, 'ALPHA CARRIERS'); INSERT INTO magt (id, name) VALUES (1, 'AMIT');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'RAJ', 'PUNE'), (2, 'O''NEIL', 'GOA');"
            "INSERT INTO tslsh (uid, bn, date, id_mas, id_magt, id_mtpt, grno, grdt, ordno, orddt, confno, confdt, netamt, station) VALUES "
            "(1, '2', '20240405', 1, 1, 1, 'LR1', '2024-04-06', 'C7', '2024-04-05', 'P9', '1990-01-01', 1180, 'PUNE'),"
            "(2, '12', '20240405', 1, 1, 1, 'LR2', '2024-04-06', '', '1990-01-01', '', '1990-01-01', 590, 'PUNE'),"
            "(3, '3', '20240407', 1, 1, 1, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 100, 'PUNE'),"
            "(4, '4', '20240407', 2, 1, 0, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 70, 'GOA'),"
            "(5, '5', '20240408', 2, 1, 2, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 300, 'GOA'),"
            "(6, '6', '20240408', 2, 0, 2, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 80, 'GOA'),"
            "(7, '7', '20240408', 1, 1, 1, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 50, 'PUNE');"
            "INSERT INTO tslsl (euid, uid, bn, date, baleno, id_mprd, id_mpack, id_mas, pcs, meter, price, amt, desa, desb, goodsdtl, goodsdtlb) VALUES "
            "(1, 1, '2', '20240405', '5', 1, 1, 1, 10, 100, 5, 500, 'MK', '', '', ''),"
            "(2, 1, '2', '20240405', '6', 2, 1, 1, 10, 100, 6.8, 680, '', 'D1', 'G1', ''),"
            "(3, 2, '12', '20240405', '6', 1, 1, 1, 5, 50, 10, 500, '', '', '', ''),"
            "(4, 3, '3', '20240407', '7', 2, 1, 1, 1, 10, 10, 100, '', '', '', ''),"
            "(5, 4, '4', '20240407', '8', 2, 1, 2, 1, 10, 7, 70, '', '', '', ''),"
            "(6, 5, '5', '20240408', '1', 2, 1, 2, 1, 10, 10, 100, '', '', '', ''),"
            "(7, 5, '5', '20240408', '2', 2, 1, 2, 1, 10, 10, 100, '', '', '', ''),"
            "(8, 5, '5', '20240408', '3', 2, 1, 2, 1, 10, 10, 100, '', '', '', ''),"
            "(9, 6, '6', '20240408', '4', 2, 1, 2, 1, 10, 8, 80, '', '', '', ''),"
            "(10, 7, '7', '20240408', '9', 2, 1, 1, 1, 10, 5, 50, '', '', '', '')"));
        // The other firm, its masters under other ids: bill 1 of RAJ on 5 April, and bill 9
        // on 9 April still without its L.R., carried by ALPHA.
        ok(QStringLiteral(
               "INSERT INTO %1.mprd (id, name, cut) VALUES (9, 'SAREE', 5.5); INSERT INTO %1.mpack (id, name) VALUES (3, 'BOX');"
               "INSERT INTO %1.mtpt (id, name) VALUES (4, 'ZETA ROADWAYS'), (8, 'ALPHA CARRIERS'); INSERT INTO %1.magt (id, name) VALUES (3, 'AMIT');"
               "INSERT INTO %1.mas (id, name, city) VALUES (7, 'RAJ', 'PUNE');"
               "INSERT INTO %1.tslsh (uid, bn, date, id_mas, id_magt, id_mtpt, grno, grdt, ordno, orddt, confno, confdt, netamt, station) VALUES "
               "(1, '1', '20240405', 7, 3, 4, 'LRX', '2024-04-06', '', '1990-01-01', '', '1990-01-01', 300, 'PUNE'),"
               "(2, '9', '20240409', 7, 3, 8, '', '1990-01-01', '', '1990-01-01', '', '1990-01-01', 10, 'PUNE');"
               "INSERT INTO %1.tslsl (euid, uid, bn, date, baleno, id_mprd, id_mpack, id_mas, pcs, meter, price, amt) VALUES "
               "(1, 1, '1', '20240405', '21', 9, 3, 7, 3, 30, 10, 300), (2, 2, '9', '20240409', '4', 9, 3, 7, 1, 1, 10, 10)")
               .arg(sqlIdent(s_other)));
    }
    // Party 1 is RAJ and 2 is O'NEIL. Product 1, SAREE, is chosen every time but has no effect
    // until productWise() is ticked, so a test can switch the filter on without choosing again.
    std::unique_ptr<QuickDispatch> dispatch(Member m, qint64 party = 1)
    {
        auto s = std::make_unique<QuickDispatch>(m);
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->productList()->init();
        s->productList()->setSeleval(1);
        // The member for all parties has no party list and returns null here.
        if (s->partyList()) {
            s->partyList()->init();
            s->partyList()->setSeleval(party);
        }
        return s;
    }
    // ALPHA CARRIERS, id 2, is chosen from the start, but the choice narrows the report only when
    // transportWise() is ticked.
    std::unique_ptr<quick_tpt_lr_pending> pending()
    {
        auto s = std::make_unique<quick_tpt_lr_pending>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->transportList()->init();
        s->transportList()->setSeleval(2);
        return s;
    }
    // The other firm is listed first but has the later code, CD. A report sorted by code therefore
    // differs from one that follows the list, and the tests can tell which order was used.
    void listBoth() { listFirms(QStringLiteral("(1, 'CD', %1), (2, 'AB', %2)").arg(sqlq(s_other), sqlq(own))); }
    // Gives the messages of a failed run to the test output.
    QString said() const { return responder.texts().join(u'|'); }
};

// Replaces the eight report screens by stubs that note their name, then clicks every button, so
// the link from button to module is tested without running a report.
TEST_F(QuickDispatchReports, MenuOpensEachReportThroughTheRegistry)
{
    quickrpt menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Quick Reports"));
    const QStringList captions{"Transport Wise Pending L.R. Detail", "Party Wise Sales Dispatch With LR & Order Detail",
                               "Agent/Party Wise Order Detail", "Agent/Quality/Party Wise Order Detail",
                               "Agent/Quality/Party Wise Order Summary", "Agent/Party/Quality Wise Order Summary",
                               "All Sales Dispatch With LR & Order Detail", "Quality / Agent / Party wise order detail"};
    // Runs parallel to the captions: entry i of both lists belongs to button i, and a new button
    // needs its entry in the same place in each.
    const QStringList modules{"quick_tpt_lr_pending", "quick_party_dispatch", "quick_agent_order", "quick_agent_qlt_party_order",
                              "quick_agent_qlt_party_order_sum", "quick_agent_party_qlt_order_sum", "quick_dispatch_date_all",
                              "quick_all_qlt_agent_party_order"};
    // The stubs keep a reference to this local list, so none of them may be opened once the test
    // has ended.
    QStringList seen;
    for (const QString& m : modules)
        registerScreen(QStringLiteral("forms\\invr\\") + m, [&seen, m]() -> std::unique_ptr<QDialog> {
            // The name is captured by value, because the loop variable changes with each pass; the
            // list is captured by reference so that all stubs write to the same one.
            seen << m;
            auto d = std::make_unique<QDialog>();
            // Closes the dialog as soon as its event loop starts. If the menu runs it modally, the
            // click would otherwise not return. The dialog is the timer's context, so nothing
            // fires if it is destroyed earlier.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    for (int i = 0; i < 8; ++i) {
        btn* b = menu.button(i);
        // Stops here on a missing button, since the next statements read through the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QStringLiteral("Btn%1").arg(i + 1));
        // Qt takes a single & in a button text as the mark of a shortcut key, so a visible one is
        // written twice. The text is copied first because replace() changes the string it is
        // called on.
        EXPECT_EQ(QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), captions[i]);
        b->click();
    }
    // One comparison proves three things: each button opened a screen, it was the right one, and
    // none opened twice.
    EXPECT_EQ(seen, modules);
    EXPECT_EQ(menu.exitButton()->text(), QStringLiteral("E&xit"));
    // Without the close button in the title bar, the Exit button is the visible way out of the
    // menu.
    EXPECT_FALSE(menu.windowFlags() & Qt::WindowCloseButtonHint);
    registerQuickDispatchScreens();
    registerQuickAgentOrderScreens();
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\invr\\quickrpt")));
}

// Covers the full report of one party, a party whose name needs escaping in SQL, and the same
// report read from challans.
TEST_F(QuickDispatchReports, PartyReportByHand)
{
    auto s = dispatch(Member::Party);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Party Wise Despatch"));
    EXPECT_FALSE(s->mixFirm()->isChecked());
    // Click focus means that the Tab key passes over the box; it is reached with the mouse.
    EXPECT_EQ(s->mixFirm()->focusPolicy(), Qt::ClickFocus);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Despatch details : From :01/04/2024 Upto 30/04/2024"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("PARTY: RAJ, PUNE"));
    // The number in a total row counts different bales, not bills: 5 April has bales 6, 5 and 6,
    // so 2, and the whole period has 5, 6, 7 and 9, so 4. A date with one bill gets no Date Tot.
    // The empty date 1990-01-01 prints as 01/01/90 for the L.R. but as nothing after Conf.No.
    const QStringList want{
        "05/04/24|2|AMIT|ZETA ROADWAYS|LR1|06/04/24",
        "|6|LINEN 4.00||10|100|6.8|680",
        "||D1 G1 ",
        "|5|SAREE 5.50|MK|10|100|5|500",
        "||Conf.No:C7 05/04/2024, Party Ord.No:+P9 |||||1180",
        "",
        "05/04/24|12|AMIT|ZETA ROADWAYS|LR2|06/04/24",
        "|6|SAREE 5.50||5|50|10|500",
        "||Conf.No: , Party Ord.No:+ ||||90|590",
        "",
        "||Date Tot   2||25|250||1770",
        "07/04/24|3|AMIT|ZETA ROADWAYS||01/01/90",
        "|7|LINEN 4.00||1|10|10|100",
        "||Conf.No: , Party Ord.No:+ |||||100",
        "",
        "08/04/24|7|AMIT|ZETA ROADWAYS||01/01/90",
        "|9|LINEN 4.00||1|10|5|50",
        "||Conf.No: , Party Ord.No:+ |||||50",
        "",
        "||Grand Total    4||27|270||1920",
    };
    EXPECT_EQ(plain(body(*s, QStringLiteral("Date"))).join(u'\n'), want.join(u'\n'));
    // The design and closing texts span columns 3 to 6; the net is bold; totals take the footer form.
    const int design = rowWith(*s, 3, QStringLiteral("D1 G1 "));
    // Checked before its members are read, since a missing design row would give null.
    ASSERT_NE(cellAt(*s, design, 3), nullptr);
    // mrgacross counts the cells after the first, so 3 from column 3 reaches column 6.
    EXPECT_EQ(cellAt(*s, design, 3)->mrgacross, 3);
    const int closing = rowWith(*s, 3, QStringLiteral("Conf.No:C7 05/04/2024, Party Ord.No:+P9 "));
    EXPECT_EQ(cellAt(*s, closing, 3)->mrgacross, 3);
    EXPECT_EQ(cellStyle(*s, closing, 8), QStringLiteral("No_Colh1-B"));
    const int dateTot = rowWith(*s, 3, QStringLiteral("Date Tot   2"));
    EXPECT_EQ(cellStyle(*s, dateTot, 8), QStringLiteral("No_Colh1-B"));
    EXPECT_EQ(cellStyle(*s, dateTot, 3), QStringLiteral("Str_Colh2-B"));
    EXPECT_EQ(s->report().titleRows(), 7);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));

    // A party with an apostrophe is found: no transporter (bill 4) and no agent (bill 6) never show.
    auto o = dispatch(Member::Party, 2);
    ASSERT_TRUE(o->view()) << said().toStdString();
    EXPECT_EQ(o->report().hdng1, QStringLiteral("PARTY: O'NEIL, GOA"));
    // Keeps the rows that begin with a day and a slash, which are the head rows of bills; lines,
    // closings and totals start with an empty first cell.
    const QStringList bills = plain(body(*o, QStringLiteral("Date"))).filter(QRegularExpression(QStringLiteral("^\\d\\d/")));
    EXPECT_EQ(bills.join(u'\n'), QStringLiteral("08/04/24|5|AMIT|ALPHA CARRIERS||01/01/90"));
    // One bill but a count of 3, for bales 1, 2 and 3.
    EXPECT_EQ(plain(body(*o, QStringLiteral("Date"))).last(), QStringLiteral("||Grand Total    3||3|30||300"));

    // From packing slips and challans: their own tables, the invoices left out.
    ok(QStringLiteral("INSERT INTO topenh (uid, id_mas, id_magt, id_mtpt, grno, grdt, ordno, orddt, confno, confdt, netamt) VALUES "
                      "(1, 1, 1, 2, 'LS1', '2024-04-10', 'C8', '2024-04-09', '', '1990-01-01', 240);"
                      "INSERT INTO topenl (euid, uid, bn, date, baleno, id_mprd, id_mpack, id_mas, pcs, meter, price, amt) VALUES "
                      "(1, 1, '31', '20240410', '41', 1, 1, 1, 2, 20, 12, 240)"));
    // The slip has one line whose amount equals the net of 240, so the difference stays blank.
    // RAJ's invoices in April must not appear, although the party and the range are the same as
    // before.
    auto c = dispatch(Member::Party);
    c->packingSlips()->setChecked(true);
    ASSERT_TRUE(c->view()) << said().toStdString();
    EXPECT_EQ(plain(body(*c, QStringLiteral("Date"))).join(u'\n'),
              QStringLiteral("10/04/24|31|AMIT|ALPHA CARRIERS|LS1|10/04/24\n|41|SAREE 5.50||2|20|12|240\n"
                             "||Conf.No:C8 09/04/2024, Party Ord.No:+ |||||240\n\n||Grand Total    1||2|20||240"));
}

// Filtering by product hides lines but leaves the bill's net whole. Over several firms the chosen
// product and party must be found by name, because their ids differ from firm to firm.
TEST_F(QuickDispatchReports, ProductWiseKeepsTheWholeNetAndMixFirmNumbersByFirm)
{
    auto s = dispatch(Member::Party);
    s->productWise()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng1, QStringLiteral("PARTY: RAJ, PUNE Quality :SAREE    5.5"));
    const QStringList rows = plain(body(*s, QStringLiteral("Date")));
    // Bill 2 shows its SAREE line of 500 against the full net of 1180, so the difference column
    // takes the remaining 680.
    EXPECT_TRUE(rows.contains(QStringLiteral("||Conf.No:C7 05/04/2024, Party Ord.No:+P9 ||||680|1180"))) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("LINEN")));
    // Bales 5 and 6 carry SAREE, with 10 + 5 = 15 pieces. The net is that of both whole bills,
    // 1180 + 590 = 1770.
    EXPECT_EQ(rows.last(), QStringLiteral("||Grand Total    2||15|150||1770"));

    // Both firms: bills of 5 April by firm code, then number; the other firm's masters by name.
    listBoth();
    // Both settings must give the same three bills, since each of them has a SAREE line. In the
    // other firm SAREE has id 9 and RAJ id 7, against 1 and 1 here.
    for (bool productWise : {false, true}) {
        auto m = dispatch(Member::Party);
        m->mixFirm()->setChecked(true);
        m->productWise()->setChecked(productWise);
        ASSERT_TRUE(m->view()) << said().toStdString();
        QStringList numbers;
        for (const QString& r : plain(body(*m, QStringLiteral("Date"))))
            if (r.startsWith(QStringLiteral("05/04/24|"))) numbers << r.section(u'|', 1, 1);
        // AB comes before CD although it was listed second, and 2 before 12, which holds for
        // numbers but not for texts.
        EXPECT_EQ(numbers.join(u','), QStringLiteral("AB-2,AB-12,CD-1")) << productWise;
    }
}

// This layout differs from that of one party: products stand without their cut, the design row and
// the date totals are missing, and a party heading opens each group.
TEST_F(QuickDispatchReports, AllPartiesReport)
{
    auto s = dispatch(Member::AllParties);
    EXPECT_EQ(s->partyList(), nullptr);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Agent/ Party Despatch details : "));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From :01/04/2024 Upto 30/04/2024 "));
    // O'NEIL has one bill and so no Party Tot; RAJ has four and gets one. The grand total adds
    // both parties: 3 + 4 = 7 bales and 300 + 1920 = 2220 net.
    const QStringList want{
        "||Party O'NEIL GOA",
        "08/04/24|5|AMIT|ALPHA CARRIERS||01/01/90",
        "|1|LINEN||1|10|10|100",
        "|2|LINEN||1|10|10|100",
        "|3|LINEN||1|10|10|100",
        "||Conf.No: , Party Ord.No:+ |||||300",
        "",
        "||Party RAJ PUNE",
        "05/04/24|2|AMIT|ZETA ROADWAYS|LR1|06/04/24",
        "|6|LINEN||10|100|6.8|680",
        "|5|SAREE|MK|10|100|5|500",
        "||Conf.No:C7 05/04/2024, Party Ord.No:+P9 |||||1180",
        "",
        "05/04/24|12|AMIT|ZETA ROADWAYS|LR2|06/04/24",
        "|6|SAREE||5|50|10|500",
        "||Conf.No: , Party Ord.No:+ ||||90|590",
        "",
        "07/04/24|3|AMIT|ZETA ROADWAYS||01/01/90",
        "|7|LINEN||1|10|10|100",
        "||Conf.No: , Party Ord.No:+ |||||100",
        "",
        "08/04/24|7|AMIT|ZETA ROADWAYS||01/01/90",
        "|9|LINEN||1|10|5|50",
        "||Conf.No: , Party Ord.No:+ |||||50",
        "",
        "||Party Tot   4||27|270||1920",
        "||Grand Total    7||30|300||2220",
    };
    EXPECT_EQ(plain(body(*s, QStringLiteral("Date"))).join(u'\n'), want.join(u'\n'));
    const int heading = rowWith(*s, 3, QStringLiteral("Party RAJ PUNE"));
    EXPECT_EQ(cellStyle(*s, heading, 3), QStringLiteral("Str_Colh1-B"));
    EXPECT_EQ(cellAt(*s, heading, 3)->mrgacross, 3);
}

// Each way of stopping must give exactly one message and leave the output folder empty, for the
// dispatch screens as well as the pending receipts.
TEST_F(QuickDispatchReports, RefusedAndEmptyRunsWriteNothing)
{
    // Nothing in the period; an empty list with Mix Firm; challans asked for but none there.
    const auto expectOne = [this](ReportScreen& s, const QString& text, const QString& title) {
        // Cleared at the start, so that the count of one belongs to this run.
        responder.clear();
        EXPECT_FALSE(s.view());
        // Inside a lambda ASSERT leaves the lambda, not the test, so later cases still run. That
        // is also why the lambda returns nothing.
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].title, title);
        // Looks for part of the text, because a server error carries more words than the name that
        // matters here.
        EXPECT_TRUE(responder.shown()[0].text.contains(text)) << responder.shown()[0].text.toStdString();
    };
    auto s = dispatch(Member::AllParties);
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    expectOne(*s, QStringLiteral("No Transaction !!"), QStringLiteral("ZAV"));
    // No firm has been listed yet in this test, so Mix Firm finds nothing although RAJ has bills
    // of his own.
    auto e = dispatch(Member::Party);
    e->mixFirm()->setChecked(true);
    expectOne(*e, QStringLiteral("No Transaction !!"), QStringLiteral("ZAV"));
    auto p = pending();
    p->mixFirm()->setChecked(true);
    expectOne(*p, QStringLiteral("No Transaction !!"), QStringLiteral("ZAV"));
    // SetUp emptied both challan tables and this test adds none, so the invoices must not be used
    // in their place.
    auto k = dispatch(Member::Party);
    k->packingSlips()->setChecked(true);
    expectOne(*k, QStringLiteral("No Transaction !!"), QStringLiteral("ZAV"));

    // The other firm has no challan tables: the server refuses the union and says why.
    listBoth();
    auto u = dispatch(Member::Party);
    u->mixFirm()->setChecked(true);
    u->packingSlips()->setChecked(true);
    // The message has to name the missing table, so that the user can see what the other firm
    // lacks.
    expectOne(*u, QStringLiteral("topenl"), QStringLiteral("Server Error"));
    // A firm naming a missing database, or a name no database can have, stops every screen.
    for (const QString& bad : {QStringLiteral("zav_no_such_firm"), QStringLiteral("bad name;")}) {
        // Clears the list before each pass, otherwise the firms of the pass before would be listed
        // twice.
        ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
        // The good firm stands first in the list, yet one bad entry stops the whole run; no report
        // with half of the firms may come out.
        listFirms(QStringLiteral("(1, 'AB', %1), (3, 'ZZ', %2)").arg(sqlq(own), sqlq(bad)));
        auto m = dispatch(Member::AllParties);
        m->mixFirm()->setChecked(true);
        expectOne(*m, QStringLiteral("ZZ"), QStringLiteral("Server Error"));
        auto l = pending();
        l->mixFirm()->setChecked(true);
        expectOne(*l, QStringLiteral("ZZ"), QStringLiteral("Server Error"));
    }
    // Holds for all the runs above at once, since the folder was never cleared in between.
    EXPECT_TRUE(folder.written().isEmpty());
}

// A bill is pending while its grno is empty. Each row joins a date, a transporter and a party with
// the list of bales, every number followed by a comma. Bills 2 and 12 have their L.R. and stay
// out; bill 6 has no agent, so its bale 4 is missing from O'NEIL's list.
TEST_F(QuickDispatchReports, PendingLorryReceipts)
{
    auto s = pending();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Transport Wise Pending L.R."));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Date/Transpor/Party wise pending LR"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From :01/04/2024 Upto 30/04/2024"));
    // One firm: the transporters of a date by id (ZETA is 1).
    EXPECT_EQ(plain(body(*s, QStringLiteral("Date"))).join(u'\n'),
              QStringLiteral("07/04/24|ZETA ROADWAYS|RAJ PUNE|7,\n08/04/24|ZETA ROADWAYS|RAJ PUNE|9,\n"
                             "08/04/24|ALPHA CARRIERS|O'NEIL GOA|3,2,1,"));

    // The workbook as a reader finds it: the four widths, portrait, rows fitted.
    const QStringList books = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
    // Must hold before first() is used, and it also shows that one run writes one workbook.
    ASSERT_EQ(books.size(), 1) << folder.written().join(u' ').toStdString();
    QFile f(folder.path() + QStringLiteral("/excel/") + books.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QStringList widths;
    QString orientation;
    // atEnd() is also true after a parse error, so a damaged file ends the loop; the widths read
    // so far then fail the comparison below.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement) {
            // name() is the tag without its prefix, whereas the attributes are asked for by their
            // full name with ss: or x:.
            if (x.name() == u"Column") widths << x.attributes().value(QStringLiteral("ss:Width")).toString();
            if (x.name() == u"Layout") orientation = x.attributes().value(QStringLiteral("x:Orientation")).toString();
        }
    EXPECT_EQ(widths.join(u','), QStringLiteral("60,100,120,200"));
    // Portrait may be written out or simply left unsaid, in which case the text stays empty; both
    // pass, and only Landscape is wrong.
    EXPECT_NE(orientation, QStringLiteral("Landscape"));
    EXPECT_TRUE(s->report().autofitrows);
    EXPECT_FALSE(s->report().autofitcols);

    // Transport wise: ALPHA (id 2) alone; two lines of one bale list it once; bale 10 is read
    // after bale 3 (as a number), so it stands first.
    ok(QStringLiteral("INSERT INTO tslsl (euid, uid, bn, date, baleno, id_mprd, id_mpack, id_mas) VALUES "
                      "(11, 5, '5', '20240408', '2', 2, 1, 2), (12, 5, '5', '20240408', '10', 2, 1, 2)"));
    // The filter now uses the transporter chosen in pending(), so ZETA's rows of 7 and 8 April
    // disappear.
    s->transportWise()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(plain(body(*s, QStringLiteral("Date"))).join(u'\n'), QStringLiteral("08/04/24|ALPHA CARRIERS|O'NEIL GOA|10,3,2,1,"));

    // Both firms: transporters by name, and by name in the other firm too.
    listBoth();
    // On 8 April ALPHA now stands before ZETA, the reverse of the run over one firm, where ids
    // decide. The other firm adds bale 4 of its bill 9; its bill 1 has an L.R. and stays out.
    auto m = pending();
    m->mixFirm()->setChecked(true);
    ASSERT_TRUE(m->view()) << said().toStdString();
    EXPECT_EQ(plain(body(*m, QStringLiteral("Date"))).join(u'\n'),
              QStringLiteral("07/04/24|ZETA ROADWAYS|RAJ PUNE|7,\n08/04/24|ALPHA CARRIERS|O'NEIL GOA|10,3,2,1,\n"
                             "08/04/24|ZETA ROADWAYS|RAJ PUNE|9,\n09/04/24|ALPHA CARRIERS|RAJ PUNE|4,"));
    // ALPHA is id 2 here and id 8 in the other firm. The row of 9 April shows that the choice is
    // carried over by name.
    m->transportWise()->setChecked(true);
    ASSERT_TRUE(m->view()) << said().toStdString();
    EXPECT_EQ(plain(body(*m, QStringLiteral("Date"))).join(u'\n'),
              QStringLiteral("08/04/24|ALPHA CARRIERS|O'NEIL GOA|10,3,2,1,\n09/04/24|ALPHA CARRIERS|RAJ PUNE|4,"));

    // An L.R. entered takes the invoice off the list.
    ok(QStringLiteral("UPDATE tslsh SET grno = 'LR5' WHERE uid = 5"));
    // The first screen still has its transporter filter on, and bill 5 was ALPHA's last pending
    // invoice in this firm. ZETA's bills are still pending but filtered out, so the run ends with
    // the message.
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), QStringLiteral("No Transaction !!"));
}

// Draws the menu and two of the screens; there is nothing to compare, so it passes when all of
// them can be built.
TEST_F(QuickDispatchReports, Picture)
{
    quickrpt menu;
    zavtest::shot(&menu, "quickrpt.png");
    auto s = dispatch(Member::Party);
    zavtest::shot(s.get(), "quick_party_dispatch.png");
    auto p = pending();
    zavtest::shot(p.get(), "quick_tpt_lr_pending.png");
    SUCCEED();
}
