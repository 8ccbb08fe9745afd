// The order report menu and its registers: the book word of the menu and its hand-over, the
// frame's dates, filters and titles, the entry, due and dispatched, cancelled and settled
// registers and the missing order numbers, each workbook read back cell by cell.
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invrscreens.h"
#include "lbl.h"
#include "missingnumbers.h"
#include "registry.h"
#include "reportcells.h"
#include "rptzeroasort.h"
#include "rptzeroasortcancsettle.h"
#include "rptzeroasortduedispatch.h"
#include "rptzeroasortentrylist.h"
#include "schedules.h"
#include "screens.h"
#include "screenshot.h"
#include "testdb.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Number cells as plain numbers ("5.0000" as "5"); trailing empty cells and rows dropped.
QVector<QStringList> plain(QVector<QStringList> rows)
{
    // The pattern is anchored at both ends, so dates such as "05/04/2024" and order texts such as
    // "5 (Hold)" or "7 " with its trailing blank stay as text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    for (QStringList& r : rows) {
        // Cells are normalised before the row is trimmed, and a row of empty cells shrinks to an
        // empty list. Such a row inside the body stays, and the expected lists show it as "".
        for (QString& cell : r)
            if (number.match(cell).hasMatch()) cell = Decimal::fromString(cell).toString();
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    }
    while (!rows.isEmpty() && rows.last().join(QString()).isEmpty()) rows.removeLast();
    // Empty rows at the very end are gone by now, so a register's closing blank rows can't be
    // counted on this result; tests that need them use the raw body or cellAt().
    return rows;
}

// The bar keeps empty cells visible: a total of 60 in the eighth column reads "|||||||60", so a
// value in the wrong column fails the comparison.
QString joined(const QStringList& l) { return l.join(u'|'); }

// Rows and columns count from 1, so column 4 here is index 3 in a row of body(). The pointer
// refers into the screen's own cell list and should be used before that screen is drawn again.
const ReportCell* cellAt(const ReportScreen& s, int row, int col)
{
    for (const ReportCell& c : s.lastCells())
        if (c.trow == row && c.cell == col) return &c;
    // Null means that no cell was written at this place, which differs from a cell written with
    // empty text. The cancelled register's test depends on that difference.
    return nullptr;
}

// The row of the first cell of column 1 holding `text`; 0 when none.
int rowOf(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.cell == 1 && c.celldata == text) return c.trow;
    return 0;
}

} // namespace

// Fixture of the order report tests. The screens take their input from the shared ctx(), the
// handover flags, the settings and the database, so SetUp brings all of these to a known state
// before each test. A test changes what it needs and then builds its screen, since a screen takes
// up its mode and options when it is constructed.
class OrderReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The report folder has to be usable first, because several tests decide by its content
        // whether a workbook was written.
        ASSERT_TRUE(folder.ready());
        registerOrderReportScreens();
        keepDebsch = ctx().debsch;
        keepCrdsch = ctx().crdsch;
        // Schedule 5 is the one given to RAJ and ANIL below; BANK is put under 6 and so lies
        // outside it.
        ctx().debsch = u',' + scheduleKey(5);
        ctx().crdsch.clear();
        keepBeg = ctx().dtbegfyr;
        keepEnd = ctx().dtendfyr;
        // The year runs from 1 April 2024 to 31 March 2025. The frame takes its first date from
        // the year's begin and limits its last date by the year's end.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The colour tick is hidden unless this setting is on, so tests of colours switch it on
        // before they build a screen.
        setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(false));
        // Tests set these flags and don't take them back, so each test starts here with the plain
        // order book and no chosen register.
        handover().isAssort21 = false;
        handover().isDispatch21 = false;
        handover().isCancel21 = false;
        // The tests insert fixed keys such as uid 1 and compare whole registers, so a row left in
        // one of these tables would clash or show up in the results.
        for (const char* t : {"tpzrh", "tpzrl", "tpzrlc", "topenl", "topnlc", "mprd", "mas", "magt", "mchart"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Ids and names sort in opposite order on purpose of the checks: DHOTI and ANIL have id 2
        // but come before SAREE and RAJ, so a register sorted by id would fail. The cuts 5.5 and 4
        // also tell the products apart.
        ok(QStringLiteral("INSERT INTO mprd (id, name, cut) VALUES (1, 'SAREE', 5.5), (2, 'DHOTI', 4);"
                          "INSERT INTO mas (id, name, city, id_msch) VALUES (1, 'RAJ', 'PUNE', 5), (2, 'ANIL', 'MUMBAI', 5), (3, 'BANK', '', 6);"
                          "INSERT INTO magt (id, name) VALUES (1, 'AMIT'), (2, 'BABU');"
                          "INSERT INTO mchart (id, name) VALUES (1, 'CH1')"));
    }
    void TearDown() override
    {
        // Takes back the day that the test of the frame's dates fixes, so that it doesn't carry
        // over into other tests.
        setToday(QDate());
        ctx().dtbegfyr = keepBeg;
        ctx().debsch = keepDebsch;
        ctx().crdsch = keepCrdsch;
        ctx().dtendfyr = keepEnd;
        DbTest::TearDown();
    }
    // One order: its header and one line (date text of both, the line's other columns as given).
    void order(int uid, const char* bn, const char* bdate, const char* date, const char* line, bool assort = false)
    {
        // The uid joins header and line. The header's bdate is written with dashes, while the date
        // of both tables is eight digits without separators.
        ok(QStringLiteral("INSERT INTO tpzrh (uid, bn, bdate, date, isassort) VALUES (%1, '%2', '%3', '%4', %5)")
               .arg(QString::number(uid), QLatin1String(bn), QLatin1String(bdate), QLatin1String(date),
                    assort ? QStringLiteral("1") : QStringLiteral("0")));
        // The caller's `line` goes into the SET list as it stands, so it needs at least one
        // assignment, with its own quotes, and must not name uid, bn, date or isassort again. The
        // arguments are replaced in one pass, so a percent sign inside one of them is not taken
        // for a place marker.
        ok(QStringLiteral("INSERT INTO tpzrl SET uid = %1, bn = '%2', date = '%3', isassort = %4, %5")
               .arg(QString::number(uid), QLatin1String(bn), QLatin1String(date),
                    assort ? QStringLiteral("1") : QStringLiteral("0"), QLatin1String(line)));
    }
    template <typename S>
    std::unique_ptr<S> screen()
    {
        // Handover flags and settings must be set before this call, as the constructor takes them
        // up. The range then replaces the frame's own dates by April 2024, the period for which
        // the expected rows are worked out.
        auto s = std::make_unique<S>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        return s;
    }
    // The due fixture: A 100 (held, due from 20/04) with challans of 30 in April and 20 in May;
    // B 50 with a challan of 60; C 40 with none. A and B of RAJ, C of ANIL, all of agent AMIT.
    void dueFixture()
    {
        // At 30/04 only the first challan counts for the due register: 100 - 30 = 70 pieces due,
        // and 10 days late since 20/04.
        order(1, "5", "2024-04-02", "20240402",
              "euid = 11, id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 100, cut = 5.5, price = 12, baleno = 'C1', "
              "desa = 'ST', ishold = 1, expdeldate = '20240420'");
        // Sent 60 against 50 ordered, so the balance is below zero; the due register has to leave
        // this line out instead of reducing its totals by 10.
        order(2, "6", "2024-04-03", "20240403", "euid = 12, id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 50, cut = 5.5");
        order(3, "7", "2024-04-04", "20240404", "euid = 13, id_mas = 2, id_magt = 1, id_mprd = 2, pcs = 40, cut = 4");
        // uid_recuid holds the euid of the order line that a challan line serves, here 11 twice
        // and 12 once. No challan points to 13, so order line C stays wholly due.
        ok(QStringLiteral("INSERT INTO topenl (euid, uid, uid_recuid, date, pcs, baleno, id_mas, id_magt, id_mprd) VALUES "
                          "(101, 1, 11, '20240420', 30, 'B1', 1, 1, 1), (102, 2, 11, '20240505', 20, 'B2', 1, 1, 1),"
                          "(103, 3, 12, '20240415', 60, 'B3', 1, 1, 1)"));
    }
    zavtest::ReportFolder folder;
    // Values of ctx() from before the test, filled in SetUp and put back in TearDown.
    QDate keepBeg, keepEnd;
    QString keepDebsch, keepCrdsch;
};

TEST_F(OrderReports, MenuCaptionsFollowTheBookAndTheChoiceReachesTheScreen)
{
    // The menu is built with the assortment flag off and so starts with the captions of the order
    // book.
    rptzeroasort menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Order Report"));
    const QStringList orderBook{"Due to Dispatch Order-Book", "Dispatched Order-Book", "Canceled Order-Book",
                                "Settled Order-Book", "Missing Refrence No in Orders", "Entry Register"};
    QStringList captions;
    for (int i = 0; i < 6; ++i) captions << menu.button(i)->text();
    EXPECT_EQ(joined(captions), joined(orderBook));
    EXPECT_EQ(menu.button(2)->objectName(), QStringLiteral("cmdCanc"));

    // What each opened screen saw, read off the real screen while it is open.
    QStringList seen;
    const auto probe = [&seen](const char* module, auto make) {
        registerScreen(QStringLiteral("forms\\invr\\") + QLatin1String(module), [&seen, make]() -> std::unique_ptr<QDialog> {
            std::unique_ptr<QDialog> d = make();
            seen << d->windowTitle();
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    };
    probe("rptzeroasortentrylist", [] { return std::unique_ptr<QDialog>(new rptzeroasortentrylist); });
    probe("rptzeroasortduedispatch", [] { return std::unique_ptr<QDialog>(new rptzeroasortduedispatch); });
    probe("rptzeroasortcancsettle", [] { return std::unique_ptr<QDialog>(new rptzeroasortcancsettle); });

    // Book 2 is the assortment and book 1 the order book. Only the first four captions are
    // compared after the change.
    menu.chooseBook(2);
    captions.clear();
    for (int i = 0; i < 4; ++i) captions << menu.button(i)->text();
    EXPECT_EQ(joined(captions),
              QStringLiteral("Due to Dispatch Assortment|Dispatched Assortment|Canceled Assortment|Settled Assortment"));
    // The order of the clicks matters: dispatched comes before due and settled before cancelled,
    // so a flag left over from an earlier choice would show as a wrong title later in the list.
    menu.button(5)->click();
    menu.button(1)->click();
    menu.button(3)->click();
    menu.chooseBook(1);
    menu.button(0)->click();
    menu.button(2)->click();
    EXPECT_EQ(joined(seen), QStringLiteral("Entries of  Assortment|Dispatched Assortment|Settled Assortment|"
                                           "Pending Order-Book|Canceled Zero-Book"));
    // The probes hold a reference to the local `seen`, so the normal factories must replace them
    // before this test returns.
    registerOrderReportScreens();
}

TEST_F(OrderReports, FrameDatesTitlesAndEmptyResult)
{
    // The day is fixed before the screen is built because the default range is worked out on
    // construction: the earlier of today and the year's end becomes the To date.
    setToday(QDate(2024, 6, 15));
    auto s = std::make_unique<rptzeroasortentrylist>();
    EXPECT_EQ(s->dateRange()->fromDate(), QDate(2024, 4, 1));
    EXPECT_EQ(s->dateRange()->toDate(), QDate(2024, 6, 15)) << "today, before the year's end";
    setToday(QDate(2025, 6, 1));
    auto late = std::make_unique<rptzeroasortentrylist>();
    EXPECT_EQ(late->dateRange()->toDate(), QDate(2025, 3, 31)) << "the year's end, before today";
    // The party list stays disabled until its tick is set, which is checked again after the tick
    // below.
    EXPECT_FALSE(s->partyList()->isEnabled());

    order(1, "1", "2024-04-05", "20240405", "id_mas = 1, id_magt = 2, id_mprd = 1, pcs = 10");
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    s->partyWise()->setChecked(true);
    EXPECT_TRUE(s->partyList()->isEnabled());
    // The lists are initialised before a value is chosen in them; the numbers passed to
    // setSeleval() are master ids.
    for (dropdownlst* d : {s->partyList(), s->agentList(), s->productList()}) d->init();
    s->partyList()->setSeleval(1);
    s->agentWise()->setChecked(true);
    s->agentList()->setSeleval(2);
    s->productWise()->setChecked(true);
    s->productList()->setSeleval(1);
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    // All three filters are on, yet the heading names just the agent and the product, the latter
    // with its cut in two decimals. The party is left out of this line.
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From:01/04/2024 To:30/04/2024 For Agent :BABU QualitySAREE 5.50"));
    EXPECT_FALSE(s->report().hdng1.contains(QStringLiteral("RAJ")));

    // A party with no line: nothing selected, nothing written.
    folder.clear();
    // Messages and files of the first, successful view are dropped, so the checks below see what
    // the second one does. The agent and product filters remain set; only the party changes to
    // ANIL.
    responder.clear();
    s->partyList()->setSeleval(2);
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(OrderReports, EntryRegisterListsEveryStateButNotLinesWithoutMasters)
{
    // Orders 1 to 3 belong in the register, with order 2 cancelled and order 3 held. Order 4 names
    // agent 9, who has no master row, order 5 is of the assortment and order 6 is dated in May;
    // each has its own piece count, so a wrongly included one shows in the total.
    order(1, "3", "2024-04-10", "20240410", "id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 10, cut = 5.5, baleno = 'K3'");
    order(2, "1", "2024-04-05", "20240405", "id_mas = 1, id_magt = 1, id_mprd = 2, pcs = 20, iscancel = 1, desa = 'RAJ'");
    order(3, "2", "2024-04-10", "20240410", "id_mas = 2, id_magt = 2, id_mprd = 1, pcs = 30, ishold = 1, id_mchart = 1");
    order(4, "4", "2024-04-01", "20240401", "id_mas = 1, id_magt = 9, id_mprd = 1, pcs = 40");
    order(5, "8", "2024-04-01", "20240401", "id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 99", true);
    order(6, "9", "2024-05-01", "20240501", "id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 77");
    auto s = screen<rptzeroasortentrylist>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Entries of Order-Book"));
    EXPECT_FALSE(s->colourDescription()->isVisibleTo(s.get()));
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Order-Book Register"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    EXPECT_TRUE(s->report().autofitcols);
    const QVector<QStringList> rows = plain(body(*s, QStringLiteral("SrNo")));
    ASSERT_EQ(rows.size(), 4) << "three lines and the total";
    // Rows run by date and then by order number, so order 2 comes before order 3 on 10/04 although
    // it was inserted later. RAJ in the seventh column is the line's desa text and not the party,
    // which is why the other two rows have that cell empty.
    EXPECT_EQ(joined(rows[0]), QStringLiteral("1|1|05/04/2024|DHOTI|||RAJ|20"));
    EXPECT_EQ(joined(rows[1]), QStringLiteral("2|2|10/04/2024|SAREE|CH1|||30"));
    EXPECT_EQ(joined(rows[2]), QStringLiteral("3|3|10/04/2024|SAREE||K3||10|5.5"));
    // The total is 20 + 30 + 10 = 60, without the 40, 99 and 77 pieces of the lines left out.
    EXPECT_EQ(rows[3].value(7), QStringLiteral("60"));
    EXPECT_EQ(joined(rows[3]), QStringLiteral("|||||||60"));
    // The head: company rows, titles, headings in row 7; the file in excel/.
    EXPECT_EQ(rowOf(*s, QStringLiteral("SrNo")), 7);
    EXPECT_FALSE(folder.written().isEmpty());

    // A zero total is an empty cell; the colour tick shows with its setting and changes nothing.
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    ok(QStringLiteral("UPDATE tpzrl SET pcs = 0"));
    // A new screen is needed, since the visibility of the tick follows the setting at
    // construction.
    auto z = screen<rptzeroasortentrylist>();
    EXPECT_TRUE(z->colourDescription()->isVisibleTo(z.get()));
    EXPECT_TRUE(z->colourDescription()->isChecked());
    ASSERT_TRUE(z->view());
    // The raw body is used here: with a zero total the last row is empty, and plain() would drop
    // it and leave three rows.
    const QVector<QStringList> zero = body(*z, QStringLiteral("SrNo"));
    ASSERT_EQ(zero.size(), 4);
    EXPECT_EQ(zero[3].value(7), QString());
}

TEST_F(OrderReports, DueRegisterAgentAndPartyWise)
{
    dueFixture();
    auto s = screen<rptzeroasortduedispatch>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Pending Order-Book"));
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Pending Order-Book Register"));
    // The first cell of a total row is the number of lines in it, and the last cells are ordered
    // and due pieces. The agent's total is 100 + 40 = 140 ordered and 70 + 40 = 110 due; the grand
    // total repeats it without a count. Serial numbers run on across the parties, and C has no
    // days because it has no due date.
    const QVector<QStringList> rows = plain(body(*s, QStringLiteral("SrNo")));
    // By hand: C due 40 under ANIL, A due 70 (10 days late) under RAJ; B fully sent.
    const QStringList want{
        "Agent:AMIT",
        "Party:ANIL,MUMBAI",
        "1|7 |04/04/2024|DHOTI|||40|4||40",
        "1||||||40|||40",
        "",
        "Party:RAJ,PUNE",
        "2|5 (Hold)|02/04/2024|SAREE|C1|ST|100|5.5|12|70|10",
        "1||||||100|||70",
        "2||||||140|||110",
        "||||||140|||110",
    };
    QStringList got;
    for (const QStringList& r : rows) got << joined(r);
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));
    const int agentRow = rowOf(*s, QStringLiteral("Agent:AMIT"));
    ASSERT_GT(agentRow, 0);
    const ReportCell* head = cellAt(*s, agentRow, 1);
    EXPECT_EQ(head->stylid(), QStringLiteral("Str_Ar-B-10"));
    // The value counts the columns added to the first one, so the agent's heading spans nine
    // columns.
    EXPECT_EQ(head->mrgacross, 8);
}

TEST_F(OrderReports, DispatchAndAllModesListChallanRows)
{
    dueFixture();
    // The flag alone selects the register: the screen opens with the dispatched mode, button 2,
    // already checked.
    handover().isDispatch21 = true;
    auto s = screen<rptzeroasortduedispatch>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Dispatched Order-Book"));
    EXPECT_EQ(s->mode()->checkedId(), 2);
    // Without the agent and party grouping the lines are grouped by product, and party and agent
    // move into columns of each row.
    s->agentPartyWise()->setChecked(false);
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Dispatch Order-Book Register"));
    // Unlike the due register, this one also counts the May challan, so A has 30 + 20 = 50 sent
    // and the total is 50 + 60 = 110. A second challan gets a row with just its own cells, and A's
    // 100 ordered pieces enter the total of 150 once.
    QVector<QStringList> rows = plain(body(*s, QStringLiteral("SrNo")));
    QStringList got;
    for (const QStringList& r : rows) got << joined(r);
    // SAREE: A with its April and May challans (sent 50), B with 60; C (DHOTI) sent nothing.
    const QStringList want{
        "1|5|02/04/2024|SAREE||C1|ST|100|5.5|12|30|B1|20/04/2024|RAJ, PUNE|AMIT",
        "||||||||||20|B2|05/05/2024",
        "2|6|03/04/2024|SAREE||||50|5.5||60|B3|15/04/2024|RAJ, PUNE|AMIT",
        "2|||||||150|||110",
        "|||||||150|||110",
    };
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));

    // Button 3 lists every order line, sent or not, so the same screen is drawn again with C
    // added.
    s->mode()->button(3)->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral("all Order-Book Register"));
    rows = plain(body(*s, QStringLiteral("SrNo")));
    got.clear();
    for (const QStringList& r : rows) got << joined(r);
    // DHOTI first: C without challans; then SAREE as above.
    EXPECT_EQ(got.value(0), QStringLiteral("1|7|04/04/2024|DHOTI||||40|4|||||ANIL, MUMBAI|AMIT"));
    EXPECT_EQ(got.value(1), QStringLiteral("1|||||||40"));
    EXPECT_EQ(got.value(2), QString());
    EXPECT_EQ(got.value(3).left(8), QStringLiteral("2|5|02/0"));
    // Ordered 40 + 100 + 50 = 190 and sent 110, as C adds nothing to the second figure.
    EXPECT_EQ(got.last(), QStringLiteral("|||||||190|||110"));

    // The challan and colour reads are one statement each, over the selection of the lines.
    const QStringList sent = s->statements();
    // A separate read for each order line would raise this count, so it guards the number of trips
    // to the server as well as the result.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[2].contains(QStringLiteral("IN (SELECT l.euid FROM tpzrl l")));
}

TEST_F(OrderReports, SharedPartyTotalsAfterBothAgentsAndDueDays)
{
    dueFixture();
    // D: RAJ's order under BABU, due on the To date itself (zero days: an empty cell).
    order(4, "8", "2024-04-05", "20240405",
          "euid = 14, id_mas = 1, id_magt = 2, id_mprd = 1, pcs = 10, cut = 5.5, expdeldate = '20240430'");
    // Only the name changes; the party keeps id 2, so order line C still belongs to it.
    ok(QStringLiteral("UPDATE mas SET name = 'AAA' WHERE id = 2"));   // ANIL's lines sort before RAJ's
    auto s = screen<rptzeroasortduedispatch>();
    ASSERT_TRUE(s->view());
    QStringList got;
    for (const QStringList& r : plain(body(*s, QStringLiteral("SrNo")))) got << joined(r);
    // RAJ closes AMIT's lines and opens BABU's, so the party's heading isn't repeated and its
    // total waits until after D: 100 + 10 = 110 ordered and 70 + 10 = 80 due. The agents' totals
    // keep to their own lines, 140 and 110 for AMIT, 10 and 10 for BABU.
    const QStringList want{
        "Agent:AMIT",
        "Party:AAA,MUMBAI",
        "1|7 |04/04/2024|DHOTI|||40|4||40",
        "1||||||40|||40",
        "",
        "Party:RAJ,PUNE",
        "2|5 (Hold)|02/04/2024|SAREE|C1|ST|100|5.5|12|70|10",
        "2||||||140|||110",
        "",
        "Agent:BABU",
        "3|8 |05/04/2024|SAREE|||10|5.5||10",
        "2||||||110|||80",
        "1||||||10|||10",
        "||||||150|||120",
    };
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));
}

TEST_F(OrderReports, ColourBalancesUnderDueLinesProductWise)
{
    dueFixture();
    // Set before the screen is built, otherwise the colour tick would be hidden and no balance row
    // drawn.
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    ok(QStringLiteral("INSERT INTO tpzrlc (uid, euid, colornm, pcs) VALUES (1, 11, 'RED', 10), (1, 11, 'BLUE', 5);"
                      "INSERT INTO topnlc (uid, euid, colornm, pcs) VALUES (1, 101, 'RED', 4), (1, 101, 'BLUE ', 5)"));
    auto s = screen<rptzeroasortduedispatch>();
    ASSERT_TRUE(s->colourDescription()->isVisibleTo(s.get()));
    s->agentPartyWise()->setChecked(false);
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    const QVector<QStringList> rows = body(*s, QStringLiteral("SrNo"));
    const int top = rowOf(*s, QStringLiteral("SrNo"));
    // DHOTI: C; then SAREE: A and its colour balance (B is fully sent).
    ASSERT_GE(rows.size(), 5);
    // Rows 0 to 2 are C, the DHOTI total and an empty row, so A is at index 3 and its colours at
    // index 4.
    EXPECT_EQ(rows[3].value(1), QStringLiteral("5"));
    EXPECT_EQ(rows[4].value(3), QStringLiteral("BLUE = 0 | RED = 6 | "));
    // The first body row is one below the heading, so index 4 of the body is row top + 5, and
    // index 3 of its cells is column 4.
    const ReportCell* colour = cellAt(*s, top + 5, 4);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->stylid(), QStringLiteral("Str_Cell8"));
    EXPECT_EQ(colour->mrgacross, 8);
    // The total is 40 + 100 = 140; B's 50 pieces are missing because nothing of it is due.
    EXPECT_EQ(plain(rows).last().value(7), QStringLiteral("140"));

    // Opened for dispatched orders the tick is hidden and off.
    handover().isDispatch21 = true;
    // The colour setting is still on here, so it is the dispatched mode that hides and clears the
    // tick.
    auto d = screen<rptzeroasortduedispatch>();
    EXPECT_FALSE(d->colourDescription()->isVisibleTo(d.get()));
    EXPECT_FALSE(d->colourDescription()->isChecked());
}

TEST_F(OrderReports, FailedQueryShowsServerErrorAndWritesNoFile)
{
    dueFixture();
    auto s = screen<rptzeroasortduedispatch>();
    // With the table renamed the register's query has to fail on the server.
    ok(QStringLiteral("RENAME TABLE tpzrl TO tpzrl_gone"));
    responder.clear();
    // The result is kept and checked after the table has its name back. An assertion made in
    // between could end the test early and leave the later tests without tpzrl.
    const bool drawn = s->view();
    ok(QStringLiteral("RENAME TABLE tpzrl_gone TO tpzrl"));
    EXPECT_FALSE(drawn);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("tpzrl")));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(OrderReports, CancelledRegisterByOrderDateWithoutAgents)
{
    // Entered in March, cancelled in April: outside. Entered in April: listed, one without agent.
    order(1, "1", "2024-03-20", "20240320", "id_mas = 1, id_magt = 1, id_mprd = 1, pcs = 5, iscancel = 1, cdate = '20240410'");
    // Agent 0 has no master row, yet this register must list the line, whereas the entry register
    // leaves such a line out. Its cancel date of 1 May lies outside the range and doesn't matter,
    // as the order date decides.
    order(2, "2", "2024-04-02", "20240402",
          "id_mas = 1, id_magt = 0, id_mprd = 1, pcs = 7, iscancel = 1, cdate = '20240501', desa = 'MK', desb = 'ST'");
    order(3, "3", "2024-04-03", "20240403", "id_mas = 2, id_magt = 1, id_mprd = 2, pcs = 9, iscancel = 1, cdate = '20240404'");
    // Settled but not cancelled, so it must not appear among the cancelled orders.
    order(4, "4", "2024-04-03", "20240403", "id_mas = 2, id_magt = 1, id_mprd = 2, pcs = 9, issettel = 1, sdate = '20240404'");
    handover().isCancel21 = true;
    auto s = screen<rptzeroasortcancsettle>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Canceled Zero-Book"));
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Canceled Order-Book Register"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("From:01/04/2024 To:30/04/2024"));
    EXPECT_FALSE(s->report().autofitcols);
    EXPECT_EQ(s->report().colidx.value(0).width, QStringLiteral("150"));
    QStringList got;
    for (const QStringList& r : plain(body(*s, QStringLiteral("Product")))) got << joined(r);
    // The dates in each row are the order's first and the cancellation's after the pieces.
    // Products come in name order, with two empty rows between them.
    const QStringList want{"DHOTI||||3|03/04/2024|9|04/04/2024|ANIL", "", "", "SAREE||MK|ST|2|02/04/2024|7|01/05/2024|RAJ"};
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));
    // The empty rows after each party are the bold footer's; the register closes with one more.
    const int top = rowOf(*s, QStringLiteral("Product"));
    // plain() has removed the closing rows and can't tell an empty cell from one not written, so
    // the rows are looked up as cells. DHOTI is at top + 1 and SAREE at top + 4, which puts the
    // closing rows at top + 5 and top + 6.
    const ReportCell* sep = cellAt(*s, top + 2, 1);
    ASSERT_NE(sep, nullptr) << "an empty bold row between the parties";
    EXPECT_TRUE(sep->celldata.isEmpty());
    EXPECT_NE(cellAt(*s, top + 5, 1), nullptr);
    EXPECT_NE(cellAt(*s, top + 6, 1), nullptr);
    EXPECT_EQ(cellAt(*s, top + 6, 1)->stylid(), sep->stylid());
}

TEST_F(OrderReports, MissingOrderNumbers)
{
    // Only the first pair names its type, and the others take it over. The numbers cover plain
    // digits, digits followed by a letter, a leading letter and a minus sign.
    for (const auto& [uid, bn] : {std::pair{1, "1"}, {2, "2"}, {3, "4"}, {4, "12A"}, {5, "A12"}, {6, "-5"}})
        ok(QStringLiteral("INSERT INTO tpzrh (uid, bn, date, isassort) VALUES (%1, '%2', '20240410', 0)")
               .arg(QString::number(uid), QLatin1String(bn)));
    ok(QStringLiteral("INSERT INTO tpzrh (uid, bn, date, isassort) VALUES (7, '3', '20240410', 1), (8, '5', '20240510', 0)"));
    // The screen is made through the registry under its module path, as the menu would reach it.
    // `d` owns the dialog and `s` is a typed view of it.
    std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\invr\\rptzeroasort_missing"));
    auto* s = qobject_cast<MissingNumbers*>(d.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Missing Report"));
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));

    // From 0 counts as 1; 3 is the assortment's, 5 dated outside and "-5" uses none: five gaps.
    s->fromBox()->setValue(QVariant::fromValue(Decimal(0)));
    // Numbers 1, 2 and 4 are in use up to 8, which leaves 3, 5, 6, 7 and 8. Four go into a row, so
    // the fifth starts a second row.
    s->toBox()->setValue(QVariant::fromValue(Decimal(8)));
    ASSERT_TRUE(s->view()) << joined(responder.texts()).toStdString();
    ASSERT_EQ(s->lastRows().size(), 2);
    EXPECT_EQ(s->lastRows()[0], (QVector<qint64>{3, 5, 6, 7}));
    EXPECT_EQ(s->lastRows()[1], (QVector<qint64>{8}));
    QStringList got;
    for (const QStringList& r : plain(body(*s, QStringLiteral("No")))) got << joined(r);
    EXPECT_EQ(got.join(u'\n'), QStringLiteral("3|5|6|7\n8"));
    const int head = rowOf(*s, QStringLiteral("No"));
    // The heading is repeated over each of the four number columns.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(cellAt(*s, head, c)->celldata, QStringLiteral("No"));

    // "12A" uses 12, "A12" none.
    s->fromBox()->setValue(QVariant::fromValue(Decimal(11)));
    // With 12 taken by "12A", 11 is the one gap in this range.
    s->toBox()->setValue(QVariant::fromValue(Decimal(12)));
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->lastRows(), (QVector<QVector<qint64>>{{11}}));

    responder.clear();
    folder.clear();
    // 1 and 2 are both in use, so there is no gap: the user gets an information message. The range
    // 0 to 0 further down is refused as an error instead, and neither attempt may write a
    // workbook.
    s->fromBox()->setValue(QVariant::fromValue(Decimal(1)));
    s->toBox()->setValue(QVariant::fromValue(Decimal(2)));
    EXPECT_FALSE(s->view());
    s->fromBox()->setValue(QVariant::fromValue(Decimal(0)));
    s->toBox()->setValue(QVariant::fromValue(Decimal(0)));
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Missing found for the given range"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Info"));
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Enter Proper Range"));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("ZAV::Error"));
    EXPECT_TRUE(folder.written().isEmpty());

    // The assortment book: its own numbers and title.
    handover().isAssort21 = true;
    // Built after the flag is set. Of the assortment's numbers only 3 exists, so 1 to 4 gives 1, 2
    // and 4, although the order book uses those.
    std::unique_ptr<QDialog> a = makeScreen(QStringLiteral("forms\\invr\\rptzeroasort_missing"));
    auto* as = qobject_cast<MissingNumbers*>(a.get());
    ASSERT_NE(as, nullptr);
    as->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    as->fromBox()->setValue(QVariant::fromValue(Decimal(1)));
    as->toBox()->setValue(QVariant::fromValue(Decimal(4)));
    ASSERT_TRUE(as->view());
    EXPECT_EQ(as->lastRows(), (QVector<QVector<qint64>>{{1, 2, 4}}));
    const int title = rowOf(*as, QStringLiteral("Missing Order List  (Assortment )"));
    EXPECT_GT(title, 0);
    EXPECT_NE(rowOf(*as, QStringLiteral("From:01/04/2024 To:30/04/2024")), 0);
}

TEST_F(OrderReports, Picture)
{
    rptzeroasort menu;
    zavtest::shot(&menu, "orderreportmenu.png");
    // Switched on so that the colour tick is visible in the picture of the due register.
    setSetting(QStringLiteral("IS_CLRDES"), SettingValue::yesNo(true));
    auto due = screen<rptzeroasortduedispatch>();
    zavtest::shot(due.get(), "orderdueregister.png");
    // The pictures are for looking at; nothing about their content is checked here.
    SUCCEED();
}
