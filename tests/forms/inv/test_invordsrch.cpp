// The order search on a real company-year database: the searches of each option, the lines
// grid, the generation for a voucher entry with its refusals, and the search-only opening.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "baleslip.h"
#include "invordsrch.h"
#include "itemscreens.h"
#include "screens.h"
#include "masprd.h"
#include "modal.h"
#include "registry.h"
#include "schedules.h"
#include "sqltext.h"
#include "mygrid.h"
#include "resultset.h"
#include "slipfromorder.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Decodes its bytes as Latin-1, which suits the plain ASCII literals used here.
QString Q(const char* s) { return QString::fromLatin1(s); }

// A voucher entry as the search sees it.
class EntryStandIn : public QObject, public VoucherEntryHost {
public:
    // Read from a member so that a test can propose another number: the last part of
    // NegativeSlipOnlyWhenAccepted sets "12" after slip 11 has been stored.
    QString proposedSlipNo() const override { return number; }
    QDate proposedSlipDate() const override { return QDate(2024, 5, 15); }
    // Records the uid handed over. Zero stands for no slip handed back, which is what the refusal
    // tests compare with.
    void slipGenerated(qint64 uid) override { handedBack = uid; }
    qint64 handedBack = 0;
    QString number = Q("11");
};

// Each seeded order differs from order 1 in one respect that a search has to honour: 4 is settled,
// 5 cancelled, 6 fully received, 8 dated in April 2025 and 10 kept in book 3 instead of 7. A
// changed row therefore moves the expected lists of several tests.
class OrderSearchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The remark column counts days up to this date: a line dated 20240503 reads "12 Days"
        // because 15 less 3 is 12. Moving the date breaks LinesGrid.
        setToday(QDate(2024, 5, 15));
        // The rows below use fixed ids and the tests count slips from zero, so rows left by an
        // earlier test would clash or be counted.
        for (const char* t : {"mbook", "mas", "mtpt", "mprd", "mchart", "mcompi", "mpack", "tinsur", "tpzrh", "tpzrl", "topenh", "topenl"})
            ok(Q("DELETE FROM %1").arg(Q(t)));
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS topenl_refuse"));
        // The ids are those open() hands over as text: 7 for the order book searched and 4 for the
        // book the slip is stored in.
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (4, 'CH', 'CHALLANS', 'S', 1), (7, 'PZR', 'ORDERS', 'S', 1)");
        // 10 debtor, 11 creditor, 12 cash sales, 15 of another schedule.
        ok("INSERT INTO mas (id, name, city, id_msch, atype) VALUES (10, 'AMBIKA TEX', 'SURAT', 1, 0), "
           "(11, 'BHAVANI MILLS', 'BARODA', 2, 0), (12, 'CASH SALES', '', 15, 11), (15, 'FALGUNI BANK', '', 15, 0)");
        // These four masters supply the names that LinesGrid expects in the first column and in
        // the detail fields; line() refers to them by id.
        ok("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')");
        ok("INSERT INTO mchart (id, name) VALUES (6, 'CHART SIX')");
        ok("INSERT INTO mcompi (id, name) VALUES (8, 'FREE BAG')");
        ok("INSERT INTO mpack (id, name) VALUES (7, 'BALE PACK')");
        // The policy number must turn up in the header of a generated slip, see
        // GenerationHandsTheSlipBack.
        ok("INSERT INTO tinsur (uid, policyno, active) VALUES (1, 'POL-7', 1)");
        // Orders: uid, reference, serial, date, party, settled, cancelled, assortment.
        ok("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas, issettel, iscancel, isassort) VALUES "
           "(1, 7, 1, 'A-12', '7', '20240501', 10, 0, 0, 1), (2, 7, 1, '112', '8', '20240502', 11, 0, 0, 0), "
           "(3, 7, 1, 'X12%', '9', '20240503', 10, 0, 0, 0), (4, 7, 1, 'S-12', '10', '20240504', 10, 1, 0, 0), "
           "(5, 7, 1, 'C-12', '11', '20240505', 10, 0, 1, 0), (6, 7, 1, 'F-12', '12', '20240506', 10, 0, 0, 0), "
           "(7, 7, 1, 'H-12', '13', '20240507', 10, 0, 0, 0), (8, 7, 1, 'A-12', '14', '20250405', 10, 0, 0, 0), "
           "(9, 7, 1, 'A12', '15', '20240508', 10, 0, 0, 0), (10, 3, 1, 'A-12', '7', '20240509', 10, 0, 0, 0)");
        // Order 6 is left out because it gets a line of its own below. The line's euid is ten
        // times the order's uid, and 10 pieces with 7 received leave 3 due.
        for (int uid : {1, 2, 3, 4, 5, 7, 8, 9, 10}) line(uid * 10, uid, "10", "7", "20240503");
        // All 10 pieces are received, so F-12 has nothing due and is listed only when NEG_ORDCLR
        // is 1.
        line(61, 6, "10", "10", "20240506");
        line(11, 1, "5", "5", "20240503");
    }
    void TearDown() override
    {
        // Closed while the fixture's temporary directory, which holds the settings file, still
        // exists; the directory goes with the fixture object afterwards.
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    void line(int euid, int order, const char* pcs, const char* pcsr, const char* date)
    {
        ok(Q("INSERT INTO tpzrl (euid, uid, id_mprd, baleno, pcs, pcsr, cut, meter, priceon, price, sprate, desa, desb, spmarka, "
             "goodsdtl, id_mchart, id_mcomp, id_mpack, date) VALUES (%1, %2, 1, 'CF%1', %3, %4, 5.5, 123.456, 'M', 12.345, 1.5, "
             "'MARKA', 'DESIGN', 'SPM', 'OTHER', 6, 8, 7, %5)")
               .arg(QString::number(euid), QString::number(order), Q(pcs), Q(pcsr), Q("'") + Q(date) + Q("'")));
    }
    // Fills the shared hand-over before constructing the screen, since the screen takes its mode
    // from it. With fromList set there is no voucher entry to hand a slip to. The entry is a
    // fixture member, so it outlives the screens a test holds in local variables.
    std::unique_ptr<invordsrch> open(bool fromList = false)
    {
        HandOver& h = handover();
        h.bkcode21 = Q("7");
        h.sipbkcode21 = Q("4");
        h.bkSub21 = Q("SIP");
        h.callfrominv = fromList;
        h.callFromForm1 = fromList ? nullptr : &entry;
        return std::make_unique<invordsrch>();
    }
    // Joins the first column of the search's result set in list order. A missing set and an empty
    // one both give an empty string, so the tests check the return value of search() separately.
    static QString listed()
    {
        QStringList out;
        ResultSet* r = local::find(Q("tmpInvList"));
        // Result set rows count from 1, unlike the grid model's rows read by cell().
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, Q("c1")).toString().trimmed();
        return out.join(u',');
    }
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }

    QTemporaryDir dir;
    EntryStandIn entry;
};

// Runs each case on a new screen and compares the references found, in order. The expected lists
// run by date with the latest first: for "12" these are 8, 7, 3, 2 and 1 May.
TEST_F(OrderSearchTest, SearchCases)
{
    // The cases pin the matching rules. Blanks around the text are dropped; % and _ stand for
    // themselves, so "12%" finds just X12% and "A_12" does not find A-12; "7a" is not read as
    // serial 7. Order 8, of the next April, is out of reach for its serial 14 but is found by its
    // date.
    struct Case {
        int option;
        bool any;
        const char* text;       // the typed text; Party Wise: the party; Date Wise: yyyyMMdd
        // With F-12, which has nothing due, 0 and 2 both hide the order and 1 lists it, so the
        // setting is more than a yes or no here.
        int negative;           // NEG_ORDCLR
        const char* found;
    } cases[] = {
        {invordsrch::RefNo, false, "A-12", 0, "A-12"},
        {invordsrch::RefNo, false, " A-12 ", 0, "A-12"},
        {invordsrch::RefNo, true, "12", 0, "A12,H-12,X12%,112,A-12"},
        {invordsrch::RefNo, true, "12%", 0, "X12%"},
        {invordsrch::RefNo, true, "A_12", 0, ""},
        {invordsrch::RefNo, true, "F-", 0, ""},
        {invordsrch::RefNo, true, "F-", 2, ""},
        {invordsrch::RefNo, true, "F-", 1, "F-12"},
        {invordsrch::ContNo, true, "7", 0, "A-12"},
        {invordsrch::ContNo, false, "7a", 0, ""},
        {invordsrch::ContNo, false, "14", 0, ""},
        {invordsrch::PartyWise, false, "11", 0, "112"},
        {invordsrch::DateWise, false, "20240502", 0, "112"},
        {invordsrch::DateWise, false, "20250405", 0, "A-12"},
    };
    for (const Case& c : cases) {
        // Set before open(), so that the screen is built and searched under the case's value.
        setSetting(Q("NEG_ORDCLR"), SettingValue::number(Decimal(c.negative)));
        auto s = open();
        // The option comes before the value because choosing one changes what the search box
        // holds: for Date Wise it takes a date instead of text.
        s->chooseOption(c.option);
        (c.any ? s->anyMatch() : s->exactMatch())->setChecked(true);
        if (c.option == invordsrch::PartyWise) s->partyPicker()->setSeleval(Q(c.text).toLongLong());
        else if (c.option == invordsrch::DateWise) s->searchBox()->setValue(QDate::fromString(Q(c.text), Q("yyyyMMdd")));
        else s->searchBox()->setText(Q(c.text));
        // A search that finds nothing still succeeds; false is kept for input that cannot be
        // searched by, as the next test shows.
        EXPECT_TRUE(s->search()) << c.option << c.text;
        EXPECT_EQ(listed(), Q(c.found)) << c.option << c.text << c.negative;
    }
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(false));
    // The party picker offers debtors, creditors and cash accounts.
    auto s = open();
    s->chooseOption(invordsrch::PartyWise);
    ResultSet* parties = local::find(Q("ordsrchparty"));
    ASSERT_NE(parties, nullptr);
    QStringList ids;
    for (int i = 1; i <= parties->rowCount(); ++i) ids << parties->valueAt(i, Q("id")).toString();
    // Accounts 12 and 15 share schedule 15, so it is the account type 11 of CASH SALES that brings
    // it in and leaves FALGUNI BANK out.
    EXPECT_EQ(ids, (QStringList{Q("10"), Q("11"), Q("12")}));
}

// Covers input that search() refuses, the option a screen opens with, and the mode in which it can
// search but not generate.
TEST_F(OrderSearchTest, RefusedSearchesAndOpening)
{
    ok("DELETE FROM mas");   // an empty party list gives no party
    auto s = open();
    EXPECT_EQ(s->searchLabel()->text(), Q("Search By Ref. No."));
    EXPECT_EQ(s->option(), int(invordsrch::RefNo));
    EXPECT_FALSE(s->partyPicker()->isEnabled());
    // Before the first search the current order is -99; after a search without a result it is 0,
    // see LinesGrid.
    EXPECT_EQ(s->currentOrder(), -99);
    for (int option : {int(invordsrch::RefNo), int(invordsrch::ContNo), int(invordsrch::PartyWise)}) {
        s->chooseOption(option);
        s->searchBox()->setText(Q("  "));
        // The responder gathers messages over the whole test, so it is emptied for the count of
        // one below to belong to this option.
        responder.clear();
        EXPECT_FALSE(s->search());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().text, option == invordsrch::PartyWise ? Q("Error in selected list") : Q("Search Text cant be blank !!"));
        EXPECT_EQ(responder.shown().first().title, Q("ZAV:Error"));
    }
    // Choosing Date Wise fills the box with today, so this option has no blank start to refuse.
    s->chooseOption(invordsrch::DateWise);
    EXPECT_EQ(s->searchBox()->value().toDate(), QDate(2024, 5, 15));
    EXPECT_EQ(s->searchLabel()->text(), Q("Search by Date Wise"));
    // With this setting on, a new screen opens on the contract number instead of the reference
    // number.
    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(true));
    auto b = open();
    EXPECT_EQ(b->option(), int(invordsrch::ContNo));
    EXPECT_EQ(b->searchLabel()->text(), Q("Search by Cont. No Wise"));
    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(false));
    // From the voucher list it only shows.
    auto l = open(true);
    EXPECT_TRUE(l->searchOnly());
    // The screen is not shown here, so isVisible() would be false for a button in either mode.
    // isVisibleTo() tells whether it would appear once its window does.
    EXPECT_FALSE(l->generateButton()->isVisibleTo(l.get()));
    EXPECT_FALSE(l->generateButton()->isEnabled());
    // generate() refuses by itself as well, so the mode does not rest on the hidden button alone.
    EXPECT_FALSE(l->generate());
    // The hand-over now says "from the list", yet the first screen keeps the mode it was opened
    // with.
    EXPECT_FALSE(s->searchOnly());
}

// Follows one order from the search to its grid row by row, with a different balance and remark on
// each of its three lines.
TEST_F(OrderSearchTest, LinesGrid)
{
    ok("UPDATE tpzrl SET date = '20240503' WHERE euid = 10");
    // Leaves 5 less 4, that is 1 piece due, with no date to count days from: the remark must then
    // be blank.
    ok("UPDATE tpzrl SET pcsr = 4, date = '' WHERE euid = 11");
    // Nothing is due on this line, 5 less 5, so its remark is "Despatched" although it has the
    // same date as the first line.
    line(12, 1, "5", "5", "20240503");
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    EXPECT_EQ(s->currentOrder(), 1);
    mygrid* g = s->lines();
    ASSERT_EQ(g->model()->rowCount(), 3);
    const QStringList heads{Q("Product"), Q("Conf. No"), Q("Pcs"),   Q("Cut"),  Q("Meter"), Q("P.On"),
                            Q("Rate"),    Q("Sp.Rate"),  Q("Balance"), Q("Next"), Q("Remark")};
    for (int c = 0; c < heads.size(); ++c) EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), heads[c]);
    // Pieces, cut and balance show two decimals, metres and the two rates three. The balance is 10
    // less 7.
    const QStringList first{Q("QUALITY"), Q("CF10"), Q("10.00"), Q("5.50"), Q("123.456"), Q("M"), Q("12.345"), Q("1.500"),
                            Q("3.00"), Q("0"), Q("12 Days")};
    for (int c = 0; c < first.size(); ++c) EXPECT_EQ(cell(g, 0, c), first[c]) << c;
    EXPECT_EQ(cell(g, 1, 8), Q("1.00"));
    EXPECT_EQ(cell(g, 1, 10), Q(""));
    EXPECT_EQ(cell(g, 2, 10), Q("Despatched"));
    // These follow the current line, in the order in which detail() numbers its fields from 0.
    const QStringList details{Q("MARKA"), Q("DESIGN"), Q("CHART SIX"), Q("FREE BAG"), Q("BALE PACK"), Q("1.500"), Q("SPM"), Q("OTHER")};
    for (int i = 0; i < details.size(); ++i) EXPECT_EQ(s->detail(i)->text(), details[i]) << i;
    // An order whose search finds nothing leaves the grid empty.
    s->searchBox()->setText(Q("NONE"));
    ASSERT_TRUE(s->search());
    // The former order must be let go, or generate() below would still make a slip for A-12.
    EXPECT_EQ(s->currentOrder(), 0);
    EXPECT_EQ(g->model()->rowCount(), 0);
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{Q(kNoOrderToGenerate)});
}

// Tries the same screen twice, first against a server error and then normally, which also shows
// that a failed attempt leaves the screen usable.
TEST_F(OrderSearchTest, GenerationHandsTheSlipBack)
{
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    // A refusal of the server is shown as it came and writes nothing.
    ok("CREATE TRIGGER topenl_refuse BEFORE INSERT ON topenl FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'slip lines are closed today'");
    responder.clear();
    EXPECT_FALSE(s->generate());
    // Dropped before the checks, because a failing ASSERT leaves the test at once and the trigger
    // would stay in the database.
    ok("DROP TRIGGER topenl_refuse");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown().first().text.contains(Q("slip lines are closed today")));
    EXPECT_EQ(responder.shown().first().title, Q("Server Error"));
    EXPECT_EQ(entry.handedBack, 0);
    // The trigger refuses the slip's lines, not its header, so a count of zero means that the
    // header did not stay behind without them.
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));

    responder.clear();
    ASSERT_TRUE(s->generate());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(QString::number(entry.handedBack), text("SELECT uid FROM topenh WHERE psno = '11' AND id_mbook = 4"));
    EXPECT_EQ(text("SELECT policyn FROM topenh"), Q("POL-7"));
    EXPECT_EQ(s->result(), int(QDialog::Accepted));
}

// Orders with nothing due need a yes from the user when NEG_ORDCLR is on; with it off, such an
// order gives no slip.
TEST_F(OrderSearchTest, NegativeSlipOnlyWhenAccepted)
{
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(true));
    // No has to come first: the slip count is expected to be 0 after it and 1 after Yes, and the
    // tables are not emptied in between.
    for (msg::Answer a : {msg::Answer::No, msg::Answer::Yes}) {
        auto s = open();
        s->searchBox()->setText(Q("F-12"));
        ASSERT_TRUE(s->search());
        responder.clear();
        // Queued beforehand, because generate() asks its question before it returns.
        responder.push(a);
        EXPECT_EQ(s->generate(), a == msg::Answer::Yes);
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().text, Q(kAcceptNegative));
        EXPECT_EQ(responder.shown().first().title, Q("ZAV:Alert"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q(a == msg::Answer::Yes ? "1" : "0"));
    }
    // The slip takes the line's 10 pieces although none were due, and the received pieces go from
    // 10 to 20, beyond the 10 ordered.
    EXPECT_EQ(text("SELECT CONCAT(pcs, '/', (SELECT pcsr FROM tpzrl WHERE euid = 61)) FROM topenl"), Q("10.00/20.00"));
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(false));
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    // Changes the stored lines behind the open screen, as another user might, after its grid has
    // been filled with 3 pieces due.
    ok("UPDATE tpzrl SET pcsr = pcs WHERE uid = 1");
    // Number 11 was used by the accepted slip above, so a new one leaves the received lines as the
    // reason for the refusal.
    entry.number = Q("12");
    // The grid still shows a due; the stored lines decide.
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{Q(kSlipAlreadyGenerated)});
}

// tests/forms/inv/screenshot-ordsrch.sh: the search with an order and its lines.
TEST_F(OrderSearchTest, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only on request";
    auto s = open();
    s->anyMatch()->setChecked(true);
    s->searchBox()->setText(Q("12"));
    ASSERT_TRUE(s->search());
    s->show();
    s->move(0, 0);
    // Lets the event loop run so that the window is laid out and painted before it is grabbed.
    QTest::qWait(400);
    EXPECT_TRUE(s->grab().save(out + Q("/invordsrch.png")));
}

// ---- The bale-wise search over another firm's order book -------------------------------------

const char* const kBookTables[] = {"mas", "magt", "magtgrp", "mtpt", "mpack", "mchart", "mcompi", "mprd", "mstamp", "tpzrh",
                                   "tpzrl", "topenl", "mgrp", "mcmpny", "mstcat", "mcont"};

// Works with three databases on one server: the company's own, an order book of another firm and a
// system database that names both. Ids differ between the first two on purpose, so a lookup made
// in the wrong one shows up as a wrong name or a missing row.
class BaleOrderSearchTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // Comes first, because the statements below go through the company connection it sets up.
        DbTest::SetUpTestSuite();
        // open() asks for the screen by its path, so it has to be registered before the first
        // test.
        registerInvordsrchScreen();
        registerItemMasterScreens();
        s_book = zavtest::uniqueDbName(Q("orderbook"));
        s_sys = zavtest::uniqueDbName(Q("sys"));
        QStringList sql{Q("CREATE DATABASE %1").arg(sqlIdent(s_book)), Q("CREATE DATABASE %1").arg(sqlIdent(s_sys)),
                        Q("CREATE TABLE %1.mixrpt (id INT PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), compcode VARCHAR(20) DEFAULT '')")
                            .arg(sqlIdent(s_sys)),
                        Q("CREATE TABLE %1.years (dbname VARCHAR(64))").arg(sqlIdent(s_sys))};
        // LIKE copies the columns and indexes of the company's table but no rows, so both
        // databases keep the same structure.
        for (const char* t : kBookTables) sql << Q("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_book), Q(t));
        ASSERT_EQ(Connection::get(ctx().compcn)->exec(sql.join(u';')), 1);
    }
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(Q("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_book), sqlIdent(s_sys)));
        // The base goes last, as dropping the two databases still needs its connection.
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        setEntryContext(dir.path());
        setToday(QDate(2024, 5, 15));
        // The context is shared beyond this fixture, so the name is kept here for TearDown to put
        // back.
        m_keepSys = ctx().sysdbname;
        ctx().sysdbname = s_sys;
        ctx().softcon = zavtest::openConnection(s_sys);
        ctx().masterdbname = s_book;
        ctx().authusercode = Q("ADM");
        ctx().debsch = Q(",") + scheduleKey(1);
        // Empties each table in both databases: the first statement works on the connection's own
        // one, the second on the order book.
        for (const char* t : kBookTables) ok(Q("DELETE FROM %1; DELETE FROM %2.%1").arg(Q(t), sqlIdent(s_book)));
        for (const char* t : {"mbook", "msch", "tinsur", "topenh", "marea"}) ok(Q("DELETE FROM %1").arg(Q(t)));
        ok(Q("DELETE FROM %1.mixrpt; DELETE FROM %1.years").arg(sqlIdent(s_sys)));
        // PZRCOMPID is set to F2 below, and this row leads from that code to the order book's
        // database.
        ok(Q("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (1, 'F1', %2), (2, 'F2', %3); INSERT INTO %1.years VALUES (%3)")
               .arg(sqlIdent(s_sys), sqlq(ctx().compdatabase), sqlq(s_book)));
        for (const char* on : {"ORDINBALES", "PZRMULTIPLE"}) setSetting(Q(on), SettingValue::yesNo(true));
        for (const char* off : {"NEG_ORDCLR", "ORDRBYSNO", "ORDBDMETHOD"}) setSetting(Q(off), SettingValue::yesNo(false));
        setSetting(Q("PZRCOMPID"), SettingValue::text(Q("F2")));
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (4, 'CH', 'CHALLANS', 'S', 1)");
        ok("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'SUNDRY DEBTORS', 'A', 1)");
        ok("INSERT INTO mstcat (id, name, pursal) VALUES (2, 'SALE 5', 'S')");
        ok("INSERT INTO tinsur (uid, policyno, active) VALUES (1, 'POL-7', 1)");
        // The same name as the order book's product but cut 5.5 instead of 6. That difference is
        // what sends the generation through the product entry.
        ok("INSERT INTO mprd (id, name, cut) VALUES (1, 'LINEN', 5.5)");
        // The product entry asks the product master's add right.
        ok(Q("DELETE FROM udata; INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'prdmas', 3, 0)").arg(sqlq(ctx().usercd)));
        // Here the id 50 is another party: the order book's ids never match ours.
        ok("INSERT INTO mas (id, name, city, id_msch) VALUES (50, 'OTHER FIRM PARTY', 'PUNE', 1)");
        const QString b = sqlIdent(s_book);
        // Id 50 is AMBIKA TEX here and another party in the company's own table, so names must be
        // read from the order book.
        ok(Q("INSERT INTO %1.mas (id, name, city) VALUES (50, 'AMBIKA TEX', 'BARODA'), (51, 'BHAVANI MILLS', 'SURAT')").arg(b));
        ok(Q("INSERT INTO %1.magt (id, name) VALUES (5, 'RAJ AGENCY'); INSERT INTO %1.mtpt (id, name) VALUES (6, 'VRL'); "
             "INSERT INTO %1.mpack (id, name, rate) VALUES (7, 'BALE', 2); INSERT INTO %1.mchart (id, name) VALUES (8, 'CHART-8'); "
             "INSERT INTO %1.mcompi (id, name) VALUES (9, 'BAG'); INSERT INTO %1.mprd (id, name, icode, cut) VALUES (11, 'LINEN', 'L6', 6)")
               .arg(b));
        // Orders of several books: due bales 3, 0 and 1.
        ok(Q("INSERT INTO %1.tpzrh (uid, id_mbook, bn, slno, date, id_mas, id_magt, id_mtpt, ordbales, ordb_rec, ordb_can) VALUES "
             "(1, 9, 'B-1', '1', '20240501', 50, 5, 6, 4, 1, 0), (2, 7, 'B-2', '2', '20240502', 50, 5, 6, 2, 2, 0), "
             "(3, 3, 'B-3', '3', '20240503', 51, 5, 6, 1, 0, 0)").arg(b));
        for (int e = 1; e <= 3; ++e)
            ok(Q("INSERT INTO %1.tpzrl (euid, uid, id_mas, id_magt, id_mprd, id_mpack, id_mchart, id_mcomp, baleno, pcs, pcsr, cut, "
                 "nbales, nbalesd, date) VALUES (%2, 1, 50, 5, 11, 7, 8, 9, 'CF%2', 10, 0, 6, %3, 0, '20240503')")
                   .arg(b, QString::number(e), QString::number(e)));
    }
    void TearDown() override
    {
        Connection::close(ctx().softcon);
        ctx().softcon = -1;
        ctx().sysdbname = m_keepSys;
        // Points the masters back to the company's own database, as the order book is dropped at
        // the end of the suite.
        ctx().masterdbname = ctx().compdatabase;
        for (const char* off : {"ORDINBALES", "PZRMULTIPLE"}) setSetting(Q(off), SettingValue::yesNo(false));
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    std::unique_ptr<invordsrch> open()
    {
        HandOver& h = handover();
        h.bkcode21 = Q("7");
        h.sipbkcode21 = Q("4");
        h.bkSub21 = Q("SIP");
        h.callfrominv = false;
        h.callFromForm1 = &entry;
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\inv\\invordsrch_bales"));
        // Ownership passes from the general dialog pointer to one of the concrete type. A screen
        // of another type gives null.
        return std::unique_ptr<invordsrch>(dynamic_cast<invordsrch*>(d.release()));
    }
    // Like listed() above, for a column of choice. Decimals are written with two places so that
    // the expected texts do not depend on how a value is stored.
    static QString column(const char* field)
    {
        QStringList out;
        ResultSet* r = local::find(Q("tmpInvList"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const QVariant v = r->valueAt(i, Q(field));
            out << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString(2) : v.toString().trimmed());
        }
        return out.join(u',');
    }
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }

    // Named once for the whole suite; each test empties the tables again instead of creating the
    // databases anew.
    static QString s_book, s_sys;
    QTemporaryDir dir;
    EntryStandIn entry;
    QString m_keepSys;
};

QString BaleOrderSearchTest::s_book;
QString BaleOrderSearchTest::s_sys;

// Checks the pending list, the party picker and the line marks, with names and ids taken from the
// order book.
TEST_F(BaleOrderSearchTest, SearchListsAndMarksByItsOwnTable)
{
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->anyMatch()->isChecked());
    s->searchBox()->setText(Q("B-"));
    ASSERT_TRUE(s->search());
    // Every book of the order book; pending by due bales.
    EXPECT_EQ(column("c1"), Q("B-3,B-1"));
    // Due bales come from the order's own counters: 1 for B-3 and 4 less 1 for B-1, whose lines
    // would add up to 6. B-2, with 2 less 2, is not listed.
    EXPECT_EQ(column("c8"), Q("1.00,3.00"));
    EXPECT_EQ(column("c3"), Q("BHAVANI MILLS,AMBIKA TEX"));
    ASSERT_EQ(s->orderList()->headings().size(), 8);
    EXPECT_EQ(s->orderList()->headings().at(7)->text(), Q("Due Bales"));

    // The party picker offers the order book's parties by their ids there.
    s->chooseOption(invordsrch::PartyWise);
    ResultSet* parties = local::find(Q("ordsrchparty"));
    ASSERT_NE(parties, nullptr);
    QStringList names;
    for (int i = 1; i <= parties->rowCount(); ++i) names << parties->valueAt(i, Q("name")).toString().trimmed() + u'=' + parties->valueAt(i, Q("id")).toString();
    EXPECT_EQ(names, (QStringList{Q("AMBIKA TEX=50"), Q("BHAVANI MILLS=51")}));
    s->partyPicker()->setSeleval(50);
    ASSERT_TRUE(s->search());
    EXPECT_EQ(column("c1"), Q("B-1"));

    mygrid* g = s->lines();
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->model()->headerData(9, Qt::Horizontal).toString(), Q("Selection"));
    EXPECT_EQ(cell(g, 2, 8), Q("3.00"));   // due bales of the line
    EXPECT_EQ(s->detail(2)->text(), Q("CHART-8"));
    g->setFocus();
    // Space toggles a mark: row 1 is pressed twice and ends without one, leaving rows 0 and 2.
    for (int row : {0, 2, 1, 1}) {
        g->setCurrentRow(row);
        QTest::keyClick(g, Qt::Key_Space);
    }
    EXPECT_EQ(cell(g, 0, 9) + cell(g, 1, 9) + u'|' + cell(g, 2, 9), Q("#|#"));
    // Marks are returned as the euids of the lines, not as row numbers.
    EXPECT_EQ(s->markedLines(), (QList<qint64>{1, 3}));
}

// The order's LINEN has cut 6 and the company's has 5.5, so the product has to be entered before a
// slip can refer to it. The entry is first left and then saved.
TEST_F(BaleOrderSearchTest, ProductOfAnotherCutGoesThroughTheProductEntry)
{
    auto s = open();
    s->searchBox()->setText(Q("B-1"));
    ASSERT_TRUE(s->search());
    // Left without saving: the message, no slip, the masters copied so far stay.
    zavtest::whenModal<masprdadd>([](masprdadd* e) { e->reject(); });
    responder.clear();
    EXPECT_FALSE(s->generate());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, Q(kProductCopyCanceled));
    EXPECT_EQ(responder.shown().first().title, Q("ZAV:Error"));
    EXPECT_EQ(responder.shown().first().icon, msg::Icon::Error);
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));
    // The agent was copied before the product was asked for, and it stays although no slip was
    // made.
    EXPECT_EQ(text("SELECT COUNT(*) FROM magt"), Q("1"));

    // Saved: one product entry for the three lines of LINEN 6, the slip handed back.
    int entries = 0;
    // generate() blocks while the product entry is open, so the entry is served by a timer running
    // in the dialog's own event loop.
    QTimer saver;
    // Keeps later ticks from handling the same entry again. A QPointer turns null when the dialog
    // is destroyed, so a new one at the same address would still be counted.
    QPointer<masprdadd> last;
    QObject::connect(&saver, &QTimer::timeout, [&] {
        auto* e = qobject_cast<masprdadd*>(QApplication::activeModalWidget());
        if (!e || e == last) return;
        last = e;
        ++entries;
        // This company has a LINEN of another cut: the copy takes a name of its own.
        e->box("name")->setText(Q("LINEN 6"));
        EXPECT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
        e->done(QDialog::Accepted);
    });
    saver.start(10);
    responder.clear();
    EXPECT_TRUE(s->generate()) << qPrintable(responder.texts().join(u'|'));
    saver.stop();
    // The product copied for the first line has to be reused by the other two.
    EXPECT_EQ(entries, 1);
    const QString linen = text("SELECT id FROM mprd WHERE name = 'LINEN 6' AND cut = 6");
    EXPECT_FALSE(linen.isEmpty());
    EXPECT_EQ(QString::number(entry.handedBack), text("SELECT uid FROM topenh"));
    // The distinct ids can equal this one id only if each slip line refers to the new product.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT id_mprd) FROM topenl"), linen);
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenl"), Q("3"));
    // The second attempt reuses the agent copied by the first one instead of adding another.
    EXPECT_EQ(text("SELECT COUNT(*) FROM magt"), Q("1"));
}

// The product entry opened for a copy asks the product master's add right, as its lookup's F2
// does: without it nothing opens and no slip is made.
TEST_F(BaleOrderSearchTest, TheProductCopyAsksTheProductMastersRight)
{
    // SetUp grants level 3; at 5 the add right is gone and the authorization question comes up.
    ok("UPDATE udata SET lv = 5 WHERE fcd = 'prdmas'");
    auto s = open();
    s->searchBox()->setText(Q("B-1"));
    ASSERT_TRUE(s->search());
    const QString products = text("SELECT COUNT(*) FROM mprd");
    responder.clear();
    responder.push(msg::Answer::No);   // "Get Authorization ?"
    zavtest::noModal(300);
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), (QStringList{Q("You are not authorized,\nGet Authorization ?"), Q("Authorization failed"),
                                              Q(kProductCopyCanceled)}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM mprd"), products);
    // A failed authorization must not leave another user's code in the context.
    EXPECT_EQ(ctx().authusercode, Q("ADM"));
}

TEST_F(BaleOrderSearchTest, RefusalsOfTheGeneration)
{
    // No bales due: the alert with the error icon, the counters recounted, no slip.
    ok(Q("UPDATE %1.tpzrh SET ordbales = 0, ordb_rec = 7 WHERE uid = 1").arg(sqlIdent(s_book)));
    // On for the search only, since an order with no bales due would otherwise not be listed; it
    // is switched off again before the slip is asked for.
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(true));
    auto s = open();
    s->searchBox()->setText(Q("B-1"));
    ASSERT_TRUE(s->search());
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(false));
    responder.clear();
    EXPECT_FALSE(s->generate());
    ASSERT_EQ(responder.shown().size(), 1);
    // The balance shows that the recount comes first: 0 ordered less the stored 7 would give -7,
    // while 0 less the recounted 0 gives 0.
    EXPECT_EQ(responder.shown().first().text, Q("Negative Order Not Accepted, Balance:0"));
    EXPECT_EQ(responder.shown().first().title, Q("ZAV:Alert"));
    EXPECT_EQ(responder.shown().first().icon, msg::Icon::Error);
    EXPECT_EQ(text(Q("SELECT CONCAT(ordb_rec) FROM %1.tpzrh WHERE uid = 1").arg(sqlIdent(s_book))), Q("0.00"));
    // Another firm's order book without PZRMULTIPLE: refused, nothing written.
    setSetting(Q("PZRMULTIPLE"), SettingValue::yesNo(false));
    // The wrong 7 is put back so that a recount would be seen; it is still 7 afterwards, so this
    // refusal comes before the counters are touched.
    ok(Q("UPDATE %1.tpzrh SET ordbales = 4, ordb_rec = 7 WHERE uid = 1").arg(sqlIdent(s_book)));
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{Q(kOtherFirmNeedsMultiple)});
    EXPECT_EQ(text(Q("SELECT CONCAT(ordb_rec) FROM %1.tpzrh WHERE uid = 1").arg(sqlIdent(s_book))), Q("7.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM magt"), Q("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));
}

// tests/forms/inv/screenshot-ordsrch.sh: the bale-wise search with two lines marked.
TEST_F(BaleOrderSearchTest, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only on request";
    auto s = open();
    s->searchBox()->setText(Q("B-"));
    ASSERT_TRUE(s->search());
    // The second row is B-1, the order with three lines; the marks below need its rows 0 and 2.
    s->orderList()->list1()->setCurrentRow(1);
    s->showOrder(1);
    for (int row : {0, 2}) s->toggleMark(row);
    s->show();
    s->move(0, 0);
    QTest::qWait(400);
    EXPECT_TRUE(s->grab().save(out + Q("/invordsrch_bales.png")));
}

} // namespace
