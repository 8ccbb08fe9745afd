// The account ledger screen on the real server: the build with its opening, running balance,
// totals and closing, the shown rows' filters and sorts, the marks, Next Ledger, Mix Firm over
// catalogue-built company-years, the new journal voucher and a refused read.
#include "accrscreens.h"
#include "clist.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "ledger.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QCheckBox>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The shown rows: each column of the list joined by "|", trimmed.
QStringList shownRows(ledger& l, int cols = 7)
{
    QStringList out;
    auto* m = l.ledgerList()->list1()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c) cells << m->index(r, c).data().toString().trimmed();
        out << cells.join(u'|');
    }
    return out;
}

// The picture of the screen when the screenshot script asks for one.
void picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1366, 768);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + Q(name) + Q(".png"));
}

} // namespace

class LedgerScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "msch", "mbook", "zlgr", "tjll", "tpurh", "udata", "unames", "magt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(Q("LGRUPTODT"), SettingValue::yesNo(false));
        ok("INSERT INTO msch (id, name, type) VALUES (1, 'SUNDRY DEBTORS', 'A'), (2, 'EXPENSES', 'D')");
        ok("INSERT INTO magt (id, name) VALUES (5, 'MOHAN')");
        ok("INSERT INTO mas (id, name, city, id_msch, opbal, id_magt) VALUES (1, 'ANAND TEXTILES', 'SURAT', 1, 1000, 5), "
           "(2, 'BHARAT MILLS', 'BHIWANDI', 1, 0, 0), (3, 'CHETAN', 'AGRA', 1, -500, 0), (4, 'DEEPAK', 'BARODA', 2, 0, 0), "
           "(9, 'NO SCHEDULE', 'X', 77, 0, 0)");
        ok("INSERT INTO mbook (id, book, type, name) VALUES (7, 'J01', 'J', 'JOURNAL'), (8, 'BNK', 'B', 'BANK OF BARODA')");
    }
    void rows(const char* values) { ok(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, desb, chqnar) VALUES %1").arg(Q(values))); }
    std::unique_ptr<ledger> screen(qint64 account, QDate from = QDate(2024, 4, 1), QDate to = QDate(2025, 3, 31))
    {
        auto l = std::make_unique<ledger>();
        l->show();   // the refresh reads the books
        l->accountList()->init();
        l->fromBox()->setValue(from);
        l->toBox()->setValue(to);
        if (account) l->chooseAccount(account);
        return l;
    }
};

TEST_F(LedgerScreen, OpeningAtFromTotalsAndClosing)
{
    rows("(1, '20240410', 1, 1, 11, 8, -300, 'EARLY', '', ''), (1, '20240501', 2, 1, 12, 8, -900, 'PAID', '', '')");
    auto l = screen(1, QDate(2024, 5, 1));
    l->view();
    EXPECT_EQ(l->shown("opbl"), Q("      700.00 Cr"));
    EXPECT_EQ(l->shown("clb"), Q("      200.00 Dr"));
    EXPECT_EQ(l->shown("drt"), Q("900.00"));
    EXPECT_EQ(l->shown("crt"), Q("0.00"));
    EXPECT_EQ(l->shown("odrt"), Q("900.00"));
    EXPECT_EQ(l->shown("ocrt"), Q("700.00"));
    EXPECT_EQ(l->openingNumber(), Decimal(700));
    EXPECT_EQ(shownRows(*l), QStringList{Q("01/05/24|PAID|900.00||200.00|D|")});
    EXPECT_EQ(l->shown("lblmasnm"), Q("A/c: ANAND TEXTILES, SURAT, Agt:MOHAN"));
    EXPECT_EQ(l->shown("bknm"), Q("BANK OF BARODA"));

    // An account without rows or opening.
    l->chooseAccount(2);
    l->view();
    EXPECT_EQ(l->shown("opbl"), Q("        0.00 Cr"));
    EXPECT_EQ(l->shown("clb"), Q("        0.00 Cr"));
    EXPECT_TRUE(shownRows(*l).isEmpty());
    EXPECT_EQ(l->shown("lblmasnm"), Q("A/c: BHARAT MILLS, BHIWANDI, Agt:"));
}

TEST_F(LedgerScreen, UpToTodayStartsTheViewToAndThePrintFromAtToday)
{
    setSetting(Q("LGRUPTODT"), SettingValue::yesNo(true));
    auto l = std::make_unique<ledger>();
    l->show();
    EXPECT_EQ(l->toBox()->value().toDate(), today());
    EXPECT_EQ(l->printFromBox()->value().toDate(), today());
    EXPECT_EQ(l->fromBox()->value().toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(l->printToBox()->value().toDate(), QDate(2025, 3, 31));
}

TEST_F(LedgerScreen, RunningBalanceDebitFirstZeroRowsAndAmountSort)
{
    rows("(3, '20240501', 1, 1, 21, 8, 200, 'IN', '', ''), (3, '20240601', 2, 1, 22, 8, -100, 'OUT', '', ''), "
         "(3, '20240601', 2, 1, 22, 8, 0, 'NOTHING', '', '')");
    auto l = screen(3);
    l->view();
    EXPECT_EQ(shownRows(*l), (QStringList{Q("01/05/24|IN||200.00|300.00|D|"), Q("01/06/24|OUT|100.00||400.00|D|")}));

    // Equal on date, voucher, line and document: the debit takes its balance first.
    ok("DELETE FROM zlgr");
    rows("(4, '20240501', 5, 1, 31, 7, 700, 'A', '', ''), (4, '20240501', 5, 1, 31, 7, -20, 'B', '', ''), "
         "(4, '20240502', 6, 1, 32, 7, 30, 'C', '', ''), (4, '20240503', 7, 1, 33, 7, -500, 'D', '', '')");
    l->chooseAccount(4);
    l->view();
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("01/05/24|B|20.00||20.00"), Q("01/05/24|A||700.00|680.00"), Q("02/05/24|C||30.00|710.00"),
                                             Q("03/05/24|D|500.00||210.00")}));
    l->setAmountSort(true);
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("03/05/24|D|500.00||210.00"), Q("01/05/24|B|20.00||20.00"), Q("02/05/24|C||30.00|710.00"),
                                             Q("01/05/24|A||700.00|680.00")}));
}

TEST_F(LedgerScreen, FiltersMatchPlainTextLetterCaseKept)
{
    ok("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, desb, chqnar) VALUES "
       "(1, '20240501', 1, 1, 1, 8, -250, 'SALE AB', 'CASH', 'CHQ 15/A'), (1, '20240502', 15, 1, 2, 8, 100, 'x', 'abc', ''), "
       "(1, '20240503', 3, 1, 3, 8, 250, 'RATE 50%', 'A15', ''), (1, '20240504', 4, 1, 4, 8, 10, 'RATE 50 PCT', '', 'NO A15')");
    auto l = screen(1);
    l->view();
    l->filterTick()->setChecked(true);
    struct Case {
        const char* amount;
        const char* narration;
        const char* cheque;
        QStringList dates;
    };
    const Case cases[] = {
        {"0", "ABC", "", {Q("01/05/24")}},                          // "...AB" + "C..." joined, not "abc"
        {"0", "", "15/A", {Q("01/05/24"), Q("02/05/24")}},          // the cheque narration, or voucher 15
        {"0", "", "A15", {Q("04/05/24")}},                          // the cheque narration only
        {"250", "", "", {Q("01/05/24"), Q("03/05/24")}},            // 250 finds -250 too
        {"0", "50%", "", {Q("03/05/24")}},                          // a literal per cent sign
        {"0", "_", "", {}},
    };
    for (const Case& c : cases) {
        l->amountFilter()->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.amount))));
        l->narrationFilter()->setText(Q(c.narration));
        l->chequeFilter()->setText(Q(c.cheque));
        l->refreshList();
        QStringList dates;
        for (const QString& r : shownRows(*l, 1)) dates << r;
        EXPECT_EQ(dates, c.dates) << c.amount << " " << c.narration << " " << c.cheque;
    }
}

TEST_F(LedgerScreen, MarksSumSurviveASortAndABuildClearsThem)
{
    rows("(1, '20240501', 1, 1, 1, 8, -300, 'A', '', ''), (1, '20240502', 2, 1, 2, 8, 120, 'B', '', ''), (1, '20240503', 3, 1, 3, 8, -45.5, 'C', '', '')");
    auto l = screen(1);
    l->toggleMark();   // nothing built yet: nothing happens
    l->view();
    lst* list = l->ledgerList()->list1();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(l->shown("txtseldr"), Q("300.00"));
    EXPECT_EQ(l->shown("txtselcr"), Q("120.00"));
    EXPECT_EQ(l->shown("txtseldiff"), Q("180.00"));
    l->setAmountSort(true);
    EXPECT_EQ(shownRows(*l), (QStringList{Q("01/05/24|A|300.00||700.00|C|#"), Q("03/05/24|C|45.50||774.50|C|"), Q("02/05/24|B||120.00|820.00|C|#")}));
    EXPECT_EQ(l->shown("txtseldr"), Q("0.00"));
    EXPECT_EQ(l->shown("txtselcr"), Q("0.00"));
    // Unmarking one row of the sorted list sums what stays marked.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(l->shown("txtseldr"), Q("0.00"));
    EXPECT_EQ(l->shown("txtselcr"), Q("120.00"));
    l->view();
    for (const QString& r : shownRows(*l)) EXPECT_FALSE(r.endsWith(u'#')) << qPrintable(r);
}

TEST_F(LedgerScreen, NextLedgerStepsToAccountsWithEntriesUpToTo)
{
    // In name order: ANAND (opening), BHARAT (rows after To only), CHETAN (opening), DEEPAK (a row).
    ok("UPDATE mas SET opbal = 0 WHERE id = 3");
    rows("(2, '20250415', 1, 1, 1, 8, -10, 'LATE', '', ''), (4, '20240601', 1, 1, 2, 8, 40, 'IN', '', '')");
    auto l = screen(1);
    l->nextLedger();
    EXPECT_EQ(l->account(), 1);
    l->nextLedger();
    EXPECT_EQ(l->account(), 4);
    EXPECT_EQ(shownRows(*l, 2), QStringList{Q("01/06/24|IN")});
    const qint64 before = l->account();
    l->nextLedger();   // the end of the list: nothing more
    EXPECT_EQ(l->account(), before);
    // The schedule condition keeps the accounts of one schedule; the account without one is
    // never listed.
    ResultSet* a = rs(Q("acledger"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rowCount(), 4);
    l->scheduleTick()->setChecked(true);
    l->scheduleList()->init();
    l->scheduleList()->setSeleval(2);
    l->applyFilter();
    EXPECT_EQ(rs(Q("acledger"))->rowCount(), 1);
}

TEST_F(LedgerScreen, NewJournalHandsItsValuesAndGetsTheRecordBack)
{
    ok("INSERT INTO mbook (id, book, type, name) VALUES (3, 'J01', 'J', 'SECOND JOURNAL')");
    QVariantMap seen;
    registerScreen(Q("forms\\acc\\jrnlshowadd"), [&seen]() -> std::unique_ptr<QDialog> {
        seen = handover().toMap();
        return nullptr;
    });
    const UserSave u = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
    ASSERT_TRUE(u.ok) << qPrintable(u.error);
    ctx().usercd = u.code;
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'jrnbvc', 3, 0)").arg(sqlq(u.code)));
    handover().menuid1 = Q("lgr");
    handover().bkcode21 = Q("44");
    handover().uid21 = 77;
    handover().addmode21 = false;
    auto l = screen(1);
    l->newJournal();
    EXPECT_EQ(seen.value(Q("menuid1")).toString(), Q("jrnbvc"));
    EXPECT_EQ(seen.value(Q("bkcode21")).toString(), Q("3"));
    EXPECT_TRUE(seen.value(Q("addmode21")).toBool());
    EXPECT_EQ(seen.value(Q("uid21")).toLongLong(), 0);
    EXPECT_EQ(handover().menuid1, Q("lgr"));
    EXPECT_EQ(handover().bkcode21, Q("44"));
    EXPECT_EQ(handover().uid21, 77);
    EXPECT_FALSE(handover().addmode21);

    ok("DELETE FROM mbook WHERE type = 'J'");
    seen.clear();
    l->newJournal();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(responder.sawText(Q("Journal Book not found")));
    clearScreens();
}

TEST_F(LedgerScreen, ARefusedReadShowsTheServerAndKeepsTheRows)
{
    rows("(1, '20240501', 1, 1, 1, 8, -300, 'A', '', '')");
    auto l = screen(1);
    l->view();
    ASSERT_EQ(shownRows(*l).size(), 1);
    // A user who may read every table but the ledger.
    const QString user = Q("zavlgrtest");
    ok(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'; CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'pw1'").arg(user));
    for (const char* t : {"mas", "msch", "mbook", "magt"})
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO '%3'@'127.0.0.1'").arg(sqlIdent(ctx().compdatabase), QLatin1String(t), user));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = user;
    const QString pw = Q("pw1");
    const int keep = ctx().compcn;
    ctx().compcn = Connection::openDsn(dsn, ctx().compdatabase, &pw);
    ASSERT_GT(ctx().compcn, 0) << qPrintable(Connection::lastOpenError());
    responder.clear();
    l->view();
    Connection::close(ctx().compcn);
    ctx().compcn = keep;
    ok(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(user));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("zlgr"))) << qPrintable(responder.shown()[0].text);
    EXPECT_EQ(shownRows(*l), QStringList{Q("01/05/24|A|300.00||700.00|C|")});
}

// Mix Firm over two company-years built from the catalogue.
class LedgerMixFirm : public LedgerScreen {
protected:
    static void SetUpTestSuite()
    {
        LedgerScreen::SetUpTestSuite();
        s_other = zavtest::uniqueDbName(Q("lgrmixb"));
        s_sys = zavtest::uniqueDbName(Q("lgrmixsys"));
        Connection* c = Connection::get(ctx().compcn);
        if (!c || c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2; CREATE TABLE %2.mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, "
                                         "fcode VARCHAR(5), compdb VARCHAR(64), compcode VARCHAR(20))")
                                  .arg(sqlIdent(s_other), sqlIdent(s_sys))) < 0)
            return;
        const int keep = ctx().compcn;
        ctx().compcn = zavtest::openConnection(s_other);
        zavtest::buildFromCatalogue();
        Connection::close(ctx().compcn);
        ctx().compcn = keep;
    }
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_other), sqlIdent(s_sys)));
        LedgerScreen::TearDownTestSuite();
    }
    void SetUp() override
    {
        LedgerScreen::SetUp();
        const QString b = sqlIdent(s_other);
        ok(QStringLiteral("DELETE FROM %1.mas; DELETE FROM %1.zlgr; DELETE FROM %2.mixrpt").arg(b, sqlIdent(s_sys)));
        ok(QStringLiteral("INSERT INTO %1.mas (id, name, city, opbal) VALUES (51, ' ANAND TEXTILES ', 'SURAT ', 400), (52, 'ANAND TEXTILES', 'AGRA', 9)").arg(b));
        ok(QStringLiteral("INSERT INTO %1.zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa) VALUES (51, '20240410', 1, 1, 1, 8, -100, 'OLD'), "
                          "(51, '20240502', 1, 1, 2, 8, -50, 'THERE'), (52, '20240502', 1, 1, 3, 8, -7, 'OTHER CITY')").arg(b));
        rows("(1, '20240501', 1, 1, 1, 8, 25, 'HERE', '', ''), (1, '20240503', 2, 1, 2, 8, -5, 'LATER', '', '')");
        ok(QStringLiteral("INSERT INTO %1.mixrpt VALUES (1, 'AB', %2, '1'), (2, 'CD', %3, '2')").arg(sqlIdent(s_sys), sqlq(ctx().compdatabase), sqlq(s_other)));
        keepSoft = ctx().softcon;
        ctx().softcon = zavtest::openConnection(s_sys);
    }
    void TearDown() override
    {
        Connection::close(ctx().softcon);
        ctx().softcon = keepSoft;
        LedgerScreen::TearDown();
    }
    static QString s_other, s_sys;
    int keepSoft = -1;
};
QString LedgerMixFirm::s_other, LedgerMixFirm::s_sys;

TEST_F(LedgerMixFirm, GathersTheFirmsWithOneRunningBalance)
{
    auto l = screen(1, QDate(2024, 5, 1));
    l->mixFirmTick()->setChecked(true);
    l->view();
    // Opening 1000 + 400, less 100 before From in the second firm.
    EXPECT_EQ(l->shown("opbl"), Q("     1300.00 Cr"));
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("01/05/24|AB-HERE||25.00|1325.00"), Q("02/05/24|CD-THERE|50.00||1275.00"),
                                             Q("03/05/24|AB-LATER|5.00||1270.00")}));
    // A row of the other firm names no book of this one.
    l->ledgerList()->list1()->setCurrentRow(1);
    EXPECT_EQ(l->shown("bknm"), QString());
    l->ledgerList()->list1()->setCurrentRow(0);
    picture(l.get(), "ledger-view");
    l->firstFirmTick()->setChecked(true);
    l->view();
    EXPECT_EQ(l->shown("opbl"), Q("      900.00 Cr"));

    // One tick state for both pages.
    l->toggleFirm(1);
    EXPECT_EQ(l->printFirmList()->model()->index(1, 1).data().toString().trimmed(), QString());
    l->toggleFirm(0);
    responder.clear();
    l->view();
    EXPECT_EQ(responder.texts(), QStringList{Q("No Firm Selected")});
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_EQ(shownRows(*l).size(), 3);
}

TEST_F(LedgerMixFirm, AFirmThatCannotBeReadIsNamedAndNothingIsBuilt)
{
    struct Case {
        const char* compdb;   // the third firm's database; empty: the second firm's ledger is away
        const char* starts;
        const char* holds;
    };
    const Case cases[] = {
        {"bad`name", "Firm XY: ", "bad`name"},      // refused before any statement
        {"nosuchdb", "Firm XY: ", "nosuchdb"},
        {"", "Firm CD: ", "zlgr"},                  // its accounts read, its ledger not
    };
    for (const Case& c : cases) {
        ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 3").arg(sqlIdent(s_sys)));
        if (*c.compdb) ok(QStringLiteral("INSERT INTO %1.mixrpt VALUES (3, 'XY', %2, '3')").arg(sqlIdent(s_sys), sqlq(Q(c.compdb))));
        else ok(QStringLiteral("RENAME TABLE %1.zlgr TO %1.zlgr_away").arg(sqlIdent(s_other)));
        responder.clear();
        auto l = screen(1);
        l->mixFirmTick()->setChecked(true);
        l->view();
        if (!*c.compdb) ok(QStringLiteral("RENAME TABLE %1.zlgr_away TO %1.zlgr").arg(sqlIdent(s_other)));
        ASSERT_EQ(responder.shown().size(), 1) << c.compdb;
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        EXPECT_TRUE(responder.shown()[0].text.startsWith(Q(c.starts))) << qPrintable(responder.shown()[0].text);
        EXPECT_TRUE(responder.shown()[0].text.contains(Q(c.holds))) << qPrintable(responder.shown()[0].text);
        EXPECT_TRUE(shownRows(*l).isEmpty());
    }
}
