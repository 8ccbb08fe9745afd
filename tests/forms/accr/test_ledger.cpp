// The account ledger screen on the real server: the build with its opening, running balance,
// totals and closing, the shown rows' filters and sorts, the marks, Next Ledger, Mix Firm over
// catalogue-built company-years, the new journal voucher and a refused read.
#include "accrscreens.h"
#include "acclist.h"
#include "accscreens.h"
#include "accshow.h"
#include "csetup.h"
#include "modal.h"
#include "clist.h"
#include "connection.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "ledger.h"
#include "registry.h"
#include "reportrows.h"
#include "resultset.h"
#include "rowsource.h"
#include "rpt_lgr_folio_index.h"
#include "screens.h"
#include "sqltext.h"
#include "pdfcheck.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include "xlobj.h"
#include <QAbstractButton>
#include <QSet>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMap>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Literals are read as UTF-8, so expected texts compare with what the screen shows whatever the
// locale of the machine.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The shown rows: each column of the list joined by "|", trimmed.
QStringList shownRows(ledger& l, int cols = 7)
{
    // Padding is trimmed from each cell, but an empty cell keeps its place between bars. A row
    // therefore reads date, narration, debit, credit, balance, side and mark:
    // "01/05/24|PAID|900.00||200.00|D|" is a debit of 900 with no credit and no mark. A smaller
    // `cols` cuts the row from the right.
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
    // Without the variable nothing is resized or saved, so an ordinary run doesn't pay for the
    // wait. The pause lets the window paint before it is grabbed.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1366, 768);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + Q(name) + Q(".png"));
}

// The report's rows as "cell|cell|..." by column (numbers with two decimals, rule rows "/-"),
// trailing empty cells dropped; rows without a cell left out.
QStringList reportRows(const LedgerPrint& p, int fromRow = 1) { return reportRowsOf(p.cells, fromRow); }
} // namespace

// Gives each test the same small company: five accounts, two schedules, an agent and two books,
// with an empty ledger. Amounts are signed: a positive `opbal` or `amt` is a credit, a negative
// one a debit. A test adds its entries with rows(), opens the form with screen() and calls view()
// itself, since screen() only sets the choices.
class LedgerScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The inserts below use fixed ids, so rows left by an earlier test would collide with them
        // or get into the balances.
        for (const char* t : {"mas", "msch", "mbook", "zlgr", "tjll", "tpurh", "udata", "unames", "magt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The working year the tests count from. Entries dated 20 March 2024 or 15 April 2025 lie
        // outside it on purpose.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(Q("LGRUPTODT"), SettingValue::yesNo(false));
        ok("INSERT INTO msch (id, name, type) VALUES (1, 'SUNDRY DEBTORS', 'A'), (2, 'EXPENSES', 'D')");
        ok("INSERT INTO magt (id, name) VALUES (5, 'MOHAN')");
        // Account 1 opens with 1000 credit and account 3 with 500 debit; 2 and 4 open at nil.
        // Account 9 points to schedule 77, which has no row in msch, so it shows how an account
        // without a schedule is treated.
        ok("INSERT INTO mas (id, name, city, id_msch, opbal, id_magt) VALUES (1, 'ANAND TEXTILES', 'SURAT', 1, 1000, 5), "
           "(2, 'BHARAT MILLS', 'BHIWANDI', 1, 0, 0), (3, 'CHETAN', 'AGRA', 1, -500, 0), (4, 'DEEPAK', 'BARODA', 2, 0, 0), "
           "(9, 'NO SCHEDULE', 'X', 77, 0, 0)");
        ok("INSERT INTO mbook (id, book, type, name) VALUES (7, 'J01', 'J', 'JOURNAL'), (8, 'BNK', 'B', 'BANK OF BARODA')");
    }
    // The values follow the column order given here. `desa` and `desb` are the two narration texts
    // and `chqnar` the cheque narration; a negative `amt` is a debit.
    void rows(const char* values) { ok(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, desb, chqnar) VALUES %1").arg(Q(values))); }
    std::unique_ptr<ledger> screen(qint64 account, QDate from = QDate(2024, 4, 1), QDate to = QDate(2025, 3, 31))
    {
        // The form is shown before its account list is filled, and the period is set before the
        // account is chosen. An account of 0 chooses none, which the Print page tests use. Nothing
        // is built here.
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
    // The entry of 10 April lies before From, so it goes into the opening and is not listed: 1000
    // - 300 = 700 Cr. The entry of 1 May then gives 700 - 900 = -200, shown as 200 Dr.
    rows("(1, '20240410', 1, 1, 11, 8, -300, 'EARLY', '', ''), (1, '20240501', 2, 1, 12, 8, -900, 'PAID', '', '')");
    auto l = screen(1, QDate(2024, 5, 1));
    l->view();
    // The amount is right-aligned in twelve characters before the side, so the leading blanks are
    // part of the expected text. A nil balance is shown as Cr.
    EXPECT_EQ(l->shown("opbl"), Q("      700.00 Cr"));
    EXPECT_EQ(l->shown("clb"), Q("      200.00 Dr"));
    EXPECT_EQ(l->shown("drt"), Q("900.00"));
    EXPECT_EQ(l->shown("crt"), Q("0.00"));
    // These two totals take in the opening, unlike the pair above: 900 debit against 700 credit,
    // whose difference is the closing 200 Dr.
    EXPECT_EQ(l->shown("odrt"), Q("900.00"));
    EXPECT_EQ(l->shown("ocrt"), Q("700.00"));
    EXPECT_EQ(l->openingNumber(), Decimal(700));
    EXPECT_EQ(shownRows(*l), QStringList{Q("01/05/24|PAID|900.00||200.00|D|")});
    EXPECT_EQ(l->shown("lblmasnm"), Q("A/c: ANAND TEXTILES, SURAT, Agt:MOHAN"));
    // The book is looked up from the current row, whose `id_mbook` is 8.
    EXPECT_EQ(l->shown("bknm"), Q("BANK OF BARODA"));

    // An account without rows or opening.
    l->chooseAccount(2);
    // The second build on the same form must replace the rows, totals and caption of the first
    // account. This account has no agent, so the caption ends right after "Agt:".
    l->view();
    EXPECT_EQ(l->shown("opbl"), Q("        0.00 Cr"));
    EXPECT_EQ(l->shown("clb"), Q("        0.00 Cr"));
    EXPECT_TRUE(shownRows(*l).isEmpty());
    EXPECT_EQ(l->shown("lblmasnm"), Q("A/c: BHARAT MILLS, BHIWANDI, Agt:"));
}

// Each access key is used once among what is on show: the page tabs and the buttons of the
// page in front.
TEST_F(LedgerScreen, EachAccessKeyIsUsedOnceOnEachPage)
{
    auto l = screen(1);
    auto* pages = l->findChild<QTabWidget*>(Q("pgfledger"));
    ASSERT_NE(pages, nullptr);
    // Gives the letter after the ampersand of a caption, in upper case so that "&p" and "&P" count
    // as the same key. A caption without an access key gives a null QChar, which `take` passes
    // over.
    auto key = [](const QString& text) {
        const int at = int(text.indexOf(QRegularExpression(Q("&[^&]"))));
        return at < 0 ? QChar() : text[at + 1].toUpper();
    };
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(page);
        // isVisible() answers for the page in front only after the switch has been processed;
        // without that step the buttons of the previous page would be collected.
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        QMap<QChar, QString> used;
        auto take = [&](const QString& text) {
            const QChar k = key(text);
            if (k.isNull()) return;
            EXPECT_FALSE(used.contains(k)) << qPrintable(text) << " and " << qPrintable(used.value(k));
            used.insert(k, text);
        };
        // The tabs stay on show whichever page is in front, so their keys count again on each page
        // and a button may not reuse one.
        for (int t = 0; t < pages->count(); ++t) take(pages->tabText(t));
        for (QAbstractButton* b : l->findChildren<QAbstractButton*>())
            if (b->isVisible()) take(b->text());
    }
}

TEST_F(LedgerScreen, UpToTodayStartsTheViewToAndThePrintFromAtToday)
{
    // The setting is stored before the form is made, as it decides the starting dates. screen() is
    // not used because it would overwrite the From and To boxes being checked.
    setSetting(Q("LGRUPTODT"), SettingValue::yesNo(true));
    auto l = std::make_unique<ledger>();
    l->show();
    EXPECT_EQ(l->toBox()->value().toDate(), today());
    EXPECT_EQ(l->printFromBox()->value().toDate(), today());
    EXPECT_EQ(l->fromBox()->value().toDate(), QDate(2024, 4, 1));
    // The Print page's period is the financial year of today, not the working year.
    EXPECT_EQ(l->printToBox()->value().toDate(), getCurFynYear(today()).endcuryrdt);
}

TEST_F(LedgerScreen, RunningBalanceDebitFirstZeroRowsAndAmountSort)
{
    // The opening is 500 Dr, so a credit of 200 leaves 300 Dr and a debit of 100 makes it 400 Dr.
    // The zero entry gets no row in the list.
    rows("(3, '20240501', 1, 1, 21, 8, 200, 'IN', '', ''), (3, '20240601', 2, 1, 22, 8, -100, 'OUT', '', ''), "
         "(3, '20240601', 2, 1, 22, 8, 0, 'NOTHING', '', '')");
    auto l = screen(3);
    l->view();
    EXPECT_EQ(shownRows(*l), (QStringList{Q("01/05/24|IN||200.00|300.00|D|"), Q("01/06/24|OUT|100.00||400.00|D|")}));

    // Equal on date, voucher, line and document: the debit takes its balance first.
    ok("DELETE FROM zlgr");
    // A and B tie on date, voucher, line and document, and A is inserted first. B still comes
    // first as the debit: -20 gives 20, then +700 gives 680, +30 gives 710 and -500 leaves 210.
    rows("(4, '20240501', 5, 1, 31, 7, 700, 'A', '', ''), (4, '20240501', 5, 1, 31, 7, -20, 'B', '', ''), "
         "(4, '20240502', 6, 1, 32, 7, 30, 'C', '', ''), (4, '20240503', 7, 1, 33, 7, -500, 'D', '', '')");
    l->chooseAccount(4);
    l->view();
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("01/05/24|B|20.00||20.00"), Q("01/05/24|A||700.00|680.00"), Q("02/05/24|C||30.00|710.00"),
                                             Q("03/05/24|D|500.00||210.00")}));
    // The order is by signed amount: -500, -20, 30, 700. Each row keeps the balance it got in date
    // order, so the balance column no longer runs from line to line after this sort.
    l->setAmountSort(true);
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("03/05/24|D|500.00||210.00"), Q("01/05/24|B|20.00||20.00"), Q("02/05/24|C||30.00|710.00"),
                                             Q("01/05/24|A||700.00|680.00")}));
}

TEST_F(LedgerScreen, FiltersMatchPlainTextLetterCaseKept)
{
    // The four rows are near misses of each other: the same digits in a cheque text, a voucher
    // number and a narration, "AB" + "C" against "abc", and "50%" against "50 PCT". A filter that
    // looks in the wrong column or treats a sign as a wildcard finds a wrong date.
    ok("INSERT INTO zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa, desb, chqnar) VALUES "
       "(1, '20240501', 1, 1, 1, 8, -250, 'SALE AB', 'CASH', 'CHQ 15/A'), (1, '20240502', 15, 1, 2, 8, 100, 'x', 'abc', ''), "
       "(1, '20240503', 3, 1, 3, 8, 250, 'RATE 50%', 'A15', ''), (1, '20240504', 4, 1, 4, 8, 10, 'RATE 50 PCT', '', 'NO A15')");
    auto l = screen(1);
    l->view();
    l->filterTick()->setChecked(true);
    // One setting of the three filters and the dates it must leave. "0" and "" stand for a filter
    // that is not in use, so each case tries a single filter.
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
        // The filters work on the rows already built: view() ran once before the loop, and each
        // case only refreshes the list. All three boxes are set each time, so no filter carries
        // over from the case before.
        l->refreshList();
        QStringList dates;
        for (const QString& r : shownRows(*l, 1)) dates << r;
        EXPECT_EQ(dates, c.dates) << c.amount << " " << c.narration << " " << c.cheque;
    }
}

TEST_F(LedgerScreen, MarksSumSurviveASortAndABuildClearsThem)
{
    // From the opening of 1000 Cr the balances run 700, 820 and 774.50, which lets a row be
    // recognised after it has been moved by the sort.
    rows("(1, '20240501', 1, 1, 1, 8, -300, 'A', '', ''), (1, '20240502', 2, 1, 2, 8, 120, 'B', '', ''), (1, '20240503', 3, 1, 3, 8, -45.5, 'C', '', '')");
    auto l = screen(1);
    l->toggleMark();   // nothing built yet: nothing happens
    l->view();
    lst* list = l->ledgerList()->list1();
    // Space marks the current row and leaves the highlight there, so the test moves it itself. The
    // sums then hold 300 debit and 120 credit, a difference of 180.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(l->shown("txtseldr"), Q("300.00"));
    EXPECT_EQ(l->shown("txtselcr"), Q("120.00"));
    EXPECT_EQ(l->shown("txtseldiff"), Q("180.00"));
    l->setAmountSort(true);
    // The marks belong to the rows, not to the positions: B was second and is now last, still
    // marked. The sums, however, go back to zero with the sort although two marks are left.
    EXPECT_EQ(shownRows(*l), (QStringList{Q("01/05/24|A|300.00||700.00|C|#"), Q("03/05/24|C|45.50||774.50|C|"), Q("02/05/24|B||120.00|820.00|C|#")}));
    EXPECT_EQ(l->shown("txtseldr"), Q("0.00"));
    EXPECT_EQ(l->shown("txtselcr"), Q("0.00"));
    // Unmarking one row of the sorted list sums what stays marked.
    list->setCurrentRow(0);
    // The next toggle adds up the marks again from the rows instead of adjusting the zeroed sums.
    // Taking the mark off A leaves B alone, so 0.00 debit and 120.00 credit.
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
    // The first call lands on account 1 itself, although it is already chosen; only the second
    // steps forward, over 2 and 3 to 4. The ledger found is also built, so no view() is needed
    // before reading the rows.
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
    // Accounts 1 to 4. Account 9 is left out because its schedule 77 does not exist.
    EXPECT_EQ(a->rowCount(), 4);
    l->scheduleTick()->setChecked(true);
    // The schedule list is filled before a value is chosen in it, and applyFilter() then reads the
    // account list again. Only account 4 belongs to schedule 2.
    l->scheduleList()->init();
    l->scheduleList()->setSeleval(2);
    l->applyFilter();
    EXPECT_EQ(rs(Q("acledger"))->rowCount(), 1);
}

TEST_F(LedgerScreen, NewJournalHandsItsValuesAndGetsTheRecordBack)
{
    // There are now two journal books with the code J01. The one handed over below is 3, the lower
    // id, although it was inserted after 7.
    ok("INSERT INTO mbook (id, book, type, name) VALUES (3, 'J01', 'J', 'SECOND JOURNAL')");
    QVariantMap seen;
    // Takes the place of the voucher screen: it copies the handover record at the moment the
    // screen would be made, then returns null so that no dialog runs. It refers to the local
    // `seen`, so the registration must be cleared before the test ends.
    registerScreen(Q("forms\\acc\\jrnlshowadd"), [&seen]() -> std::unique_ptr<QDialog> {
        seen = handover().toMap();
        return nullptr;
    });
    // A user who is not a supervisor is signed in and given a right under "jrnbvc", so the call is
    // tried with an explicit right for the journal screen.
    const UserSave u = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
    ASSERT_TRUE(u.ok) << qPrintable(u.error);
    ctx().usercd = u.code;
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'jrnbvc', 3, 0)").arg(sqlq(u.code)));
    // Values the caller is supposed to have left in the record. They differ from what the new
    // voucher needs, so a missing restore shows in the checks after the call.
    handover().menuid1 = Q("lgr");
    handover().bkcode21 = Q("44");
    handover().uid21 = 77;
    handover().addmode21 = false;
    auto l = screen(1);
    l->newJournal();
    // What the voucher screen was given: the journal's menu id, the book, add mode and a `uid21`
    // of 0 because no voucher exists yet. The four checks after these read the live record, which
    // must hold the caller's values again.
    EXPECT_EQ(seen.value(Q("menuid1")).toString(), Q("jrnbvc"));
    EXPECT_EQ(seen.value(Q("bkcode21")).toString(), Q("3"));
    EXPECT_TRUE(seen.value(Q("addmode21")).toBool());
    EXPECT_EQ(seen.value(Q("uid21")).toLongLong(), 0);
    EXPECT_EQ(handover().menuid1, Q("lgr"));
    EXPECT_EQ(handover().bkcode21, Q("44"));
    EXPECT_EQ(handover().uid21, 77);
    EXPECT_FALSE(handover().addmode21);

    // Without a journal book the message comes and the screen is not even made, which the emptied
    // `seen` proves.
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
    // The user is dropped first because a run that ended early may have left it on the server, and
    // CREATE USER fails for an existing name.
    ok(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'; CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'pw1'").arg(user));
    // The tables the account lists and captions need are granted one by one; zlgr is left out, so
    // the failure comes from reading the entries and not from connecting.
    for (const char* t : {"mas", "msch", "mbook", "magt"})
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO '%3'@'127.0.0.1'").arg(sqlIdent(ctx().compdatabase), QLatin1String(t), user));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = user;
    const QString pw = Q("pw1");
    const int keep = ctx().compcn;
    // The form reads through the connection number in the context, so changing that number puts
    // the open form under the limited user. `keep` holds the first one.
    ctx().compcn = Connection::openDsn(dsn, ctx().compdatabase, &pw);
    ASSERT_GT(ctx().compcn, 0) << qPrintable(Connection::lastOpenError());
    responder.clear();
    l->view();
    // The first connection is put back before the results are checked, so a failing ASSERT below
    // cannot leave the context on the limited user. Dropping the user also needs the wider rights.
    Connection::close(ctx().compcn);
    ctx().compcn = keep;
    ok(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(user));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("zlgr"))) << qPrintable(responder.shown()[0].text);
    // The rows of the first build are still there, with 1000 - 300 = 700 Cr: a failed read must
    // not empty or half fill the list.
    EXPECT_EQ(shownRows(*l), QStringList{Q("01/05/24|A|300.00||700.00|C|")});
}

// Mix Firm over two company-years built from the catalogue.
// Recording voucher lists: each notes its module and the voucher it was handed.
struct RecordingLists {
    // Registers a factory for each module that writes down the last part of its name and the
    // `uid21` of the handover record, for example "invshow 32", and opens nothing. The factories
    // hold `this`, so the object must stay alive and in place for as long as the modules may be
    // opened.
    explicit RecordingLists(std::initializer_list<const char*> modules)
    {
        for (const char* m : modules) {
            const QString module = Q(m);
            names << module;
            registerScreen(module, [this, module]() -> std::unique_ptr<QDialog> {
                seen << module.section(u'\\', -1) + u' ' + QString::number(handover().uid21);
                return nullptr;
            });
        }
    }
    ~RecordingLists()
    {
        // Registering null takes each factory out again; one left behind would point to a
        // destroyed object when a later test opens that module.
        for (const QString& m : names) registerScreen(m, nullptr);
    }
    QStringList names, seen;
};

TEST_F(LedgerScreen, DrillDownRefusalsOpenNothingAndKeepTheRows)
{
    // LedgerScreen::SetUp() does not touch this value, so the test sets it back to 0 at its end.
    ctx().utypesup = 1;
    ok("INSERT INTO mbook (id, book, type, name) VALUES (11, 'SLI', 'S', 'SALES')");
    // Both entries are dated before the working year begins on 1 April 2024 and differ in their
    // book: 31 is in the bank book, 32 in the sales book. The date alone therefore does not decide
    // whether a voucher opens.
    rows("(1, '20240320', 1, 1, 31, 8, 300, 'RECEIVED', '', ''), (1, '20240320', 2, 1, 32, 11, -900, 'SOLD', '', '')");
    RecordingLists lists{"forms\\acc\\accshow", "forms\\inv\\invshow"};
    auto l = screen(1, QDate(2024, 3, 1));
    l->view();
    lst* list = l->ledgerList()->list1();
    list->setCurrentRow(0);
    l->toggleMark();
    // The mark serves as a sign of a re-read: a build clears marks, so as long as the "#" is there
    // the ledger has not been read again.
    const QStringList marked = shownRows(*l);
    ASSERT_TRUE(marked.value(0).endsWith(Q("|#"))) << qPrintable(marked.join(u','));

    // A receipt of last year is refused; the ledger is not read again, so the mark stays.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList{Q("Entry modification not allowed out of working financial date")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_EQ(shownRows(*l), marked);
    EXPECT_TRUE(lists.seen.isEmpty());
    // A double click runs nothing.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_TRUE(lists.seen.isEmpty());

    // A sales invoice of the same date opens (F3), and the ledger is read again: no marks.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_EQ(lists.seen, QStringList{Q("invshow 32")});
    EXPECT_FALSE(shownRows(*l).value(0).endsWith(Q("|#")));

    // With Mix Firm ticked nothing opens.
    responder.clear();
    lists.seen.clear();
    // No view() follows the tick: the refusal goes by the tick itself. The highlight is on the
    // sales row again, the one that opened a moment ago.
    l->mixFirmTick()->setChecked(true);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList{Q("Mix Company Ledger View is Non Editable")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_TRUE(lists.seen.isEmpty());
    ctx().utypesup = 0;
}

TEST_F(LedgerScreen, AVoucherEditedInTheCashBookShowsAtOnceAndTheBookListsWholeAgain)
{
    ctx().utypesup = 1;
    registerAccScreens();
    QTemporaryDir store;
    // The accounting screen is the real one here, so a CSETUP.DBF is generated in the temporary
    // folder unless one is already open.
    if (!csetupIsOpen()) objfilegen(store.filePath(Q("CSETUP.DBF")));
    for (const char* t : {"tcbl", "tmas", "mbrnch"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(true));
    ctx().branchcode = Q("1");
    ok("INSERT INTO mas (id, name, city, id_msch, id_mbook) VALUES (102, 'CASH', '', 1, 2)");
    ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, inactive) VALUES (2, 'CASH BOOK', 'C', 'CBK', 102, '', 0)");
    ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
    // The cash book rows and the ledger rows below share the uids 40 and 41, and their amounts
    // agree. The drill-down goes from a ledger row to its voucher by that number.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, vn) VALUES "
       "(40, 40, 2, 1, '20240410', 1, 200, 1), (41, 41, 2, 1, '20240501', 1, -150, 2)");
    rows("(1, '20240410', 1, 1, 40, 2, 200, 'CASH RECEIVED', '', ''), (1, '20240501', 2, 1, 41, 2, -150, 'CASH PAID', '', '')");
    // The state a caller leaves before the ledger is used: not in edit mode, with book 2 chosen.
    // Both are read again at the end, when the cash book is opened directly.
    handover().LedgerEditMode = false;
    handover().bk21 = 2;
    auto l = screen(1);
    l->view();
    lst* list = l->ledgerList()->list1();
    // A mark on the row that is not opened; it must be gone once the ledger has been read again.
    list->setCurrentRow(1);
    l->toggleMark();
    // Starts at -1 so that a dialog that never came up is not taken for one that listed no rows.
    int listed = -1;
    // Set up before the key is pressed, because the key press does not return until the modal
    // dialog has closed. The handler counts the rows, changes the amount as an edit would, and
    // closes the dialog.
    zavtest::whenModal<accshow>([&](accshow* a) {
        listed = a->rowCount();
        // The amount edited while the list is open.
        ok("UPDATE tcbl SET amt = 250 WHERE uid = 40");
        ok("UPDATE zlgr SET amt = 250 WHERE uid = 40");
        // The dialog ends as cancelled, yet the new amount must show: the ledger is read again
        // whatever the result of the dialog.
        a->reject();
    });
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    // Only the voucher drilled into is listed, although the book holds two.
    EXPECT_EQ(listed, 1);
    // The changed amount runs through all that follows: 1000 + 250 = 1250, less 150 leaves 1100.
    EXPECT_EQ(shownRows(*l), (QStringList{Q("10/04/24|CASH RECEIVED||250.00|1250.00|C|"), Q("01/05/24|CASH PAID|150.00||1100.00|C|")}));
    EXPECT_EQ(l->shown("clb"), Q("     1100.00 Cr"));
    // The record is the caller's again: the book opened as the menu opens it lists every voucher.
    EXPECT_FALSE(handover().LedgerEditMode);
    // Opened without the ledger, the same screen lists both vouchers, so the restriction to one
    // voucher did not outlast the drill-down.
    auto book = makeScreen(Q("forms\\acc\\accshow"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(static_cast<accshow*>(book.get())->rowCount(), 2);
    ctx().utypesup = 0;
}

// Adds a second company database and a system database whose mixrpt table names the firms to
// combine. Both databases are made once for the whole suite, as building the tables is the slow
// part, while their rows are written afresh for each test. `softcon` points to the system database
// during a test and is put back afterwards.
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
        // buildFromCatalogue() takes no connection, so the company connection of the context is
        // turned to the new database while it runs and then put back.
        ctx().compcn = zavtest::openConnection(s_other);
        zavtest::buildFromCatalogue();
        Connection::close(ctx().compcn);
        ctx().compcn = keep;
    }
    static void TearDownTestSuite()
    {
        // Dropping the databases needs the company connection, so it happens before the base class
        // tears down. If there is no connection, the drop is skipped.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_other), sqlIdent(s_sys)));
        LedgerScreen::TearDownTestSuite();
    }
    void SetUp() override
    {
        LedgerScreen::SetUp();
        const QString b = sqlIdent(s_other);
        ok(QStringLiteral("DELETE FROM %1.mas; DELETE FROM %1.zlgr; DELETE FROM %2.mixrpt").arg(b, sqlIdent(s_sys)));
        // The account is the same in both firms by name and city, not by id: 51 here, 1 in the
        // first firm. The blanks around the name and after the city must not prevent the match,
        // while 52 has the right name in another city and must stay out.
        ok(QStringLiteral("INSERT INTO %1.mas (id, name, city, opbal) VALUES (51, ' ANAND TEXTILES ', 'SURAT ', 400), (52, 'ANAND TEXTILES', 'AGRA', 9)").arg(b));
        // One entry before 1 May for the opening, one inside the period, and one of the account in
        // the other city, which would show up as 7.00 if it were gathered by mistake.
        ok(QStringLiteral("INSERT INTO %1.zlgr (id_mas, date, vn, entidx, uid, id_mbook, amt, desa) VALUES (51, '20240410', 1, 1, 1, 8, -100, 'OLD'), "
                          "(51, '20240502', 1, 1, 2, 8, -50, 'THERE'), (52, '20240502', 1, 1, 3, 8, -7, 'OTHER CITY')").arg(b));
        rows("(1, '20240501', 1, 1, 1, 8, 25, 'HERE', '', ''), (1, '20240503', 2, 1, 2, 8, -5, 'LATER', '', '')");
        // The first firm, AB, is the open company itself and the second, CD, the other database.
        // The codes appear in front of the narrations.
        ok(QStringLiteral("INSERT INTO %1.mixrpt VALUES (1, 'AB', %2, '1'), (2, 'CD', %3, '2')").arg(sqlIdent(s_sys), sqlq(ctx().compdatabase), sqlq(s_other)));
        keepSoft = ctx().softcon;
        ctx().softcon = zavtest::openConnection(s_sys);
    }
    void TearDown() override
    {
        // The connection made in SetUp() is closed while `softcon` still holds its number; putting
        // the old value back first would lose it.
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
    // One balance runs through both firms in date order: 1300 + 25 = 1325, less 50 = 1275, less 5
    // = 1270.
    EXPECT_EQ(shownRows(*l, 5), (QStringList{Q("01/05/24|AB-HERE||25.00|1325.00"), Q("02/05/24|CD-THERE|50.00||1275.00"),
                                             Q("03/05/24|AB-LATER|5.00||1270.00")}));
    // A row of the other firm names no book of this one.
    l->ledgerList()->list1()->setCurrentRow(1);
    // The row from CD also carries book 8, which is BANK OF BARODA in the open company. Looking
    // that number up here would name the wrong book, so the caption stays empty.
    EXPECT_EQ(l->shown("bknm"), QString());
    l->ledgerList()->list1()->setCurrentRow(0);
    picture(l.get(), "ledger-view");
    l->firstFirmTick()->setChecked(true);
    l->view();
    // Only the first firm's `opbal` counts now, but the earlier entry of the second firm still
    // does: 1000 - 100 = 900.
    EXPECT_EQ(l->shown("opbl"), Q("      900.00 Cr"));

    // One tick state for both pages.
    l->toggleFirm(1);
    EXPECT_EQ(l->printFirmList()->model()->index(1, 1).data().toString().trimmed(), QString());
    l->toggleFirm(0);
    responder.clear();
    l->view();
    EXPECT_EQ(responder.texts(), QStringList{Q("No Firm Selected")});
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    // The three rows of the last good build are kept when the build is refused.
    EXPECT_EQ(shownRows(*l).size(), 3);
}

TEST_F(LedgerMixFirm, PrintGathersTheFirmsWithoutContraAndTotalsEachFirm)
{
    zavtest::ReportFolder folder;
    // Both settings are stored before the form is made. The style is set back to 1 at the end of
    // the test.
    setSetting(Q("DEFLGRPRNSTYL"), SettingValue::number(Decimal(2)));
    setSetting(Q("LGR2TOT"), SettingValue::yesNo(false));
    auto l = screen(0);
    l->printFromBox()->setValue(QDate(2024, 5, 1));
    l->printToBox()->setValue(QDate(2025, 3, 31));
    // Tells the printer to keep its cells after the run; reportRows() reads them from there.
    l->printer().keepCells = true;
    l->findChild<QAbstractButton*>(Q("optprncontrayes"))->click();
    l->printMixFirmTick()->setChecked(true);
    l->printAccounts()->setCurrentRow(rowOfId(Q("lgrmassele"), 1));
    l->printLedger(false);
    const QStringList s = reportRows(l->printer());
    const int at = int(s.indexOf(Q("ANAND TEXTILES, SURAT")));
    ASSERT_GE(at, 0) << qPrintable(s.join(u'\n'));
    // Credits stand on the left and debits on the right, each side filled from the top, so entries
    // of different dates share a line. Both sides come to 1325: 1300 + 25 on the left, 50 + 5 +
    // 1270 closing on the right. The lines per firm count entries only, without opening or
    // closing.
    EXPECT_EQ(s.mid(at + 1), (QStringList{Q("/-"), Q("01/05/24|OPENING BALANCE B/F|1300.00||02/05/24|CD-THERE|50.00"),
                                          Q("01/05/24|AB-HERE|25.00||03/05/24|AB-LATER|5.00"), Q("/-"),
                                          Q("||||| CLOSING BALANCE C/F          |1270.00"), Q("||1325.00||||1325.00"), Q("/-"),
                                          Q("|AB|25.00||||5.00"), Q("|CD|||||50.00")}));
    setSetting(Q("DEFLGRPRNSTYL"), SettingValue::number(Decimal(1)));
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
        // Each pass first removes the third firm of the pass before, so the last case has only AB
        // and CD and its error must name CD.
        ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 3").arg(sqlIdent(s_sys)));
        if (*c.compdb) ok(QStringLiteral("INSERT INTO %1.mixrpt VALUES (3, 'XY', %2, '3')").arg(sqlIdent(s_sys), sqlq(Q(c.compdb))));
        else ok(QStringLiteral("RENAME TABLE %1.zlgr TO %1.zlgr_away").arg(sqlIdent(s_other)));
        responder.clear();
        auto l = screen(1);
        l->mixFirmTick()->setChecked(true);
        l->view();
        // The table gets its name back before anything is asserted; otherwise a failing ASSERT
        // would leave the second firm without a ledger for the tests that follow.
        if (!*c.compdb) ok(QStringLiteral("RENAME TABLE %1.zlgr_away TO %1.zlgr").arg(sqlIdent(s_other)));
        ASSERT_EQ(responder.shown().size(), 1) << c.compdb;
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        EXPECT_TRUE(responder.shown()[0].text.startsWith(Q(c.starts))) << qPrintable(responder.shown()[0].text);
        EXPECT_TRUE(responder.shown()[0].text.contains(Q(c.holds))) << qPrintable(responder.shown()[0].text);
        // The form is new in each pass, so an empty list means that the rows of the firms that
        // could be read were not shown either.
        EXPECT_TRUE(shownRows(*l).isEmpty());
    }
}

// The Print page: the run over the account list, the two styles as the report model holds them,
// the ledger pages and folios, the confirmation letter and the dot-matrix text.
class LedgerPrinting : public LedgerScreen {
protected:
    // Settles all that the printed sheets depend on: the company's name and address, the print
    // style, the letter texts and the PAN. Tests compare whole sheets, so a setting left by
    // another test would change their lines.
    void SetUp() override
    {
        LedgerScreen::SetUp();
        ASSERT_TRUE(folder.ready());
        ctx().compname = Q("SHREE TEXTILES");
        setSetting(Q("compadd1"), SettingValue::text(Q("RING ROAD")));
        setSetting(Q("compadd2"), SettingValue::text(Q("")));
        setSetting(Q("compcity"), SettingValue::text(Q("SURAT")));
        setSetting(Q("LGR2TOT"), SettingValue::yesNo(false));
        setSetting(Q("DEFLGRPRNSTYL"), SettingValue::number(Decimal(1)));
        // The letter and its footer are emptied because the confirmation tests set single lines of
        // them, and a filled footer line changes the layout.
        for (int i = 1; i <= 6; ++i) setSetting(QStringLiteral("CONFIRM%1").arg(i), SettingValue::text(QString()));
        for (int i = 1; i <= 4; ++i) setSetting(QStringLiteral("CONFOOT%1").arg(i), SettingValue::text(QString()));
        setSetting(Q("CPAN"), SettingValue::text(Q("AAACS1234F")));
        ok("UPDATE mas SET folio = 0");
        // The edit right of the ledger that zeroing every folio asks.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'lgr', 4, 0)").arg(sqlq(ctx().usercd)));
    }
    void TearDown() override
    {
        // TearDown() also runs after a failed ASSERT, so the trigger cannot stay behind and block
        // updates of mas in later tests.
        ok("DROP TRIGGER IF EXISTS lgr_folio_refuse");
        LedgerScreen::TearDown();
    }
    // The screen on the Print page with the period of the working year.
    std::unique_ptr<ledger> printScreen()
    {
        auto l = screen(0);
        l->printFromBox()->setValue(QDate(2024, 4, 1));
        l->printToBox()->setValue(QDate(2025, 3, 31));
        l->printer().keepCells = true;
        return l;
    }
    // A missing button fails the test here without a null pointer being used. The ASSERT leaves
    // only this helper, so the calling test goes on.
    void click(ledger& l, const char* name)
    {
        auto* b = l.findChild<QAbstractButton*>(Q(name));
        ASSERT_TRUE(b) << name;
        b->click();
    }
    // Rows are found by account id because the position changes with the sorting and filters of
    // the list.
    void highlight(ledger& l, qint64 id) { l.printAccounts()->setCurrentRow(rowOfId(Q("lgrmassele"), id)); }
    static QStringList sheet(const LedgerPrint& p, int fromRow = 1) { return reportRows(p, fromRow); }
    QMap<qint64, qint64> folios()
    {
        // Read from the table itself, not from the printer, so the tests see what was really
        // stored.
        QMap<qint64, qint64> f;
        Connection* c = Connection::get(ctx().compcn);
        (void)c->forEachRow(Q("SELECT id, folio FROM mas"), [&](const RawRow& r) { f.insert(r.integer(0), r.integer(1)); });
        return f;
    }
    // `n` accounts 101.. named A001.. of schedule 1, each with `entries` entries of -1.00.
    void manyAccounts(int n, int entries)
    {
        // Replaces the accounts of the fixture. Names are padded to three digits so that name
        // order equals id order: with n = 12 the list runs from A001 (101) to A012 (112).
        ok("DELETE FROM mas");
        QStringList acc, lines;
        for (int i = 1; i <= n; ++i) {
            acc << QStringLiteral("(%1, 'A%2', 'SURAT', 1, 0)").arg(QString::number(100 + i), QString::number(i).rightJustified(3, u'0'));
            for (int e = 1; e <= entries; ++e)
                lines << QStringLiteral("(%1, '20240601', %2, 1, %2, 8, -1, 'E%2', '', '')").arg(QString::number(100 + i), QString::number(e));
        }
        ok(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, opbal) VALUES %1").arg(acc.join(u',')));
        // With no entries asked for, the INSERT would have an empty value list, which is a syntax
        // error.
        if (!lines.isEmpty()) rows(lines.join(u',').toUtf8().constData());
    }
    zavtest::ReportFolder folder;
};

TEST_F(LedgerPrinting, SingleColumnOfTheHandCheckedAccount)
{
    ok("INSERT INTO mas (id, name, add1, city, id_msch, opbal, pan) VALUES (20, 'HAND CHECK', 'MAIN ROAD', 'SURAT', 1, 1000, '')");
    rows("(20, '20240510', 4, 1, 31, 8, -1500, 'SALES BILL 4', 'BALE 7', '')");
    auto l = printScreen();
    highlight(*l, 20);
    l->printLedger(false);
    // The opening of 1000 Cr less 1500 gives 500 Dr. The closing line puts 500 in the credit
    // column so that both totals come to 1500. The second narration gets a line of its own under
    // the entry.
    EXPECT_EQ(sheet(l->printer()), (QStringList{
        Q("SHREE TEXTILES"), Q("RING ROAD "), Q("SURAT"), Q("ACCOUNT STATEMENT From :01/04/2024 To:31/03/2025"),
        Q("DATE||PARTICULARS|||Dr AMOUNT|Cr AMOUNT|BALANCE|C/D"),
        Q("HAND CHECK,  MAIN ROAD, SURAT"), Q("/-"),
        Q("01/04/2024|By|OPENING BALANCE B/F||||1000.00|1000.00|Cr"),
        Q("10/05/2024|To|SALES BILL 4|||1500.00||500.00|Dr"),
        Q("||BALE 7"),
        Q("||" " CLOSING BALANCE C/F          " "||||500.00|500.00|Dr"),
        Q("/-"), Q("|||||1500.00|1500.00"), Q("/-")}));
    // The folio is the first page.
    EXPECT_EQ(responder.opened().size(), 1);
    EXPECT_EQ(folios().value(20), 1);
    // The box shows the row of the last cell plus three, worked out here from the kept cells so
    // that the check doesn't depend on the sheet's length.
    EXPECT_EQ(l->shown("lstadrow"), QString::number(l->printer().cells.back().trow + 3));
}

// A busy ledger as its reader sees it, in both styles: an opening of 99,99,99,999.99, 70 lines
// each with a narration of 100 characters, and a name of 52. Every amount and total prints in
// full (never "###"), the narrations whole in their cells; the pages break where their grown
// rows fill them: each starts with the headings, and none but the last is under half full.
TEST_F(LedgerPrinting, ABusyLedgerPrintsEveryAmountAndNarrationWhole)
{
    const QString narration = Q("BEING GOODS SOLD VIDE BILL NO GST/23-24/1001 DATED 05/04/2024 THROUGH AGENT RAMESHBHAI OF SURAT CITY");
    // Pins the length, so that a later edit of the text cannot quietly turn this into an easier
    // case; the name is held to its length in the same way.
    ASSERT_EQ(narration.size(), 100);
    const QString name = Q("SHREE RAMKRISHNA SYNTHETICS AND SILK MILLS PVT LIMITE");
    ASSERT_GE(name.size(), 52);
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, city, id_msch, opbal, pan) VALUES (20, %1, 'MAIN ROAD', 'SURAT', 1, 999999999.99, '')")
           .arg(sqlq(name)));
    QStringList lines;
    // The days run from 1 to 28, as 1 + i % 28 cannot go beyond that, so each date is valid.
    // Seventy debits of 1000 take 70000 from the opening, which gives the closing 999929999.99.
    for (int i = 1; i <= 70; ++i)
        lines << QStringLiteral("(20, '202406%1', %2, 1, %2, 8, -1000, %3, '', '')")
                     .arg(QString::number(1 + i % 28).rightJustified(2, u'0'), QString::number(i), sqlq(narration));
    rows(lines.join(u',').toUtf8().constData());
    auto l = printScreen();
    for (bool dbl : {false, true}) {
        SCOPED_TRACE(dbl ? "double column" : "single column");
        if (dbl) click(*l, "optdoublecol");
        // Set again for the second style because a run may leave the highlight on another account.
        highlight(*l, 20);
        responder.clear();
        l->printLedger(false);
        ASSERT_EQ(responder.opened().size(), 1);
        const QString pdf = QDir(folder.path()).filePath(dbl ? Q("double.pdf") : Q("single.pdf"));
        QString why;
        // The written workbook is converted and the PDF is read back: only laid-out pages show
        // amounts too wide for their column and where the pages break.
        ASSERT_TRUE(xlConvertToPdf(responder.opened()[0], pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, dbl ? Q("ledger-double") : Q("ledger-single"));
        const zavtest::PdfFacts f = zavtest::readPdf(pdf);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
        EXPECT_FALSE(f.text.contains(Q("()"))) << "a page's foot names no user when none signed in";
        EXPECT_TRUE(f.text.contains(Q("999999999.99"))) << "the opening and the grand totals";
        EXPECT_TRUE(f.text.contains(Q("999929999.99"))) << "the closing balance";
        EXPECT_GE(f.text.count(Q("1000.00")), 70);
        // (A line may break after a hyphen, as the application breaks it.)
        const QString words = QString(f.text).replace(u'-', Q("- "));
        EXPECT_TRUE(zavtest::wordsInOrder(words, QString(narration).replace(u'-', Q("- ")))) << f.text.toStdString();
        EXPECT_GE(QString(f.text).count(Q("CITY")), 70) << "every narration to its last word";
        EXPECT_TRUE(zavtest::squeezed(f.text).contains(name)) << f.text.left(1500).toStdString();
        EXPECT_GE(f.pages, 3);
        const QString heading = dbl ? Q("CREDIT") : Q("PARTICULARS");
        EXPECT_EQ(f.text.count(heading), f.pages) << "the headings on every page";
        // The headings stand above the first amount of each page; every page but the last
        // reaches below its middle.
        const QList<double> headings = zavtest::topsOf(f, heading), amounts = zavtest::topsOf(f, Q("1000.00"));
        const QList<double> bottoms = zavtest::bodyBottoms(f, 800);
        for (int p = 0; p < f.pages; ++p) {
            EXPECT_GE(headings.value(p), 0) << "page " << p + 1;
            if (amounts.value(p) >= 0) {
                EXPECT_LT(headings.value(p), amounts.value(p)) << "page " << p + 1;
            }
            if (p + 1 < f.pages) {
                // Half of the page height, 421, is the mark a page's text must pass. The last page
                // is exempt because it ends where the ledger ends.
                EXPECT_GT(bottoms.value(p), 842 / 2) << "page " << p + 1 << " under half full";
            }
        }
    }
}

TEST_F(LedgerPrinting, DoubleColumnOfTheHandCheckedAccount)
{
    ok("INSERT INTO mas (id, name, city, id_msch, opbal, pan) VALUES (20, 'HAND CHECK', 'SURAT', 1, 1000, 'ABCDE1234F')");
    rows("(20, '20240510', 4, 1, 31, 8, -1500, 'SALES BILL 4', 'BALE 7', ''), (20, '20240510', 4, 2, 31, 8, 0, 'NOTHING', '', '')");
    auto l = printScreen();
    click(*l, "optdoublecol");
    click(*l, "optaddno");
    highlight(*l, 20);
    l->printLedger(false);
    // Left: opening 1000 + closing 500 = 1500; right: the bill of 1500. Rows are read from the
    // sixth on, which leaves out the company's titles. Unlike the View page, the print lists the
    // zero entry.
    EXPECT_EQ(sheet(l->printer(), 6), (QStringList{
        Q("CREDIT (JAMA)||||DEBIT (NAME)"), Q("DATE|PARTICULARS|AMOUNT||DATE|PARTICULAR|AMOUNT"),
        Q("HAND CHECK"), Q("PAN:ABCDE1234F"), Q("/-"),
        Q("01/04/24|OPENING BALANCE B/F|1000.00||10/05/24|SALES BILL 4|1500.00"),
        Q("|||||BALE 7"),      // text lines of one voucher print its date once
        Q("|||||NOTHING"),     // a zero entry stands on the debit side without amount
        Q("/-"),
        Q("| CLOSING BALANCE C/F          |500.00"),
        Q("||1500.00||||1500.00"), Q("/-")}));
}

TEST_F(LedgerPrinting, ClosingCaptionsByScheduleTypeAndNil)
{
    // The closing caption depends on the schedule's type: C gives the trading caption, D the
    // profit and loss one. Account 23 is under type A, but its entries cancel out, -10 + 10 = 0,
    // so its last entry shows "Nil".
    ok("INSERT INTO msch (id, name, type) VALUES (3, 'TRADING', 'C')");
    ok("INSERT INTO mas (id, name, city, id_msch, opbal) VALUES (21, 'EXP', 'X', 2, 0), (22, 'TRD', 'X', 3, 0), (23, 'ZERO', 'X', 1, 0)");
    rows("(21, '20240510', 1, 1, 41, 8, -10, 'A', '', ''), (22, '20240510', 1, 1, 42, 8, 10, 'B', '', ''), "
         "(23, '20240510', 1, 1, 43, 8, -10, 'C', '', ''), (23, '20240511', 2, 1, 44, 8, 10, 'D', '', '')");
    // A debit balance is closed on the credit side and a credit balance on the debit side, so 21
    // has its 10.00 in the credit column with Dr, and 22 the other way round.
    const struct {
        qint64 id;
        const char* holds;
    } cases[] = {{21, "|| BALANCE Tr. TO P&L A/c       ||||10.00|10.00|Dr"},
                 {22, "|| BALANCE Tr. TO TRADING A/c   |||10.00||10.00|Cr"},
                 {23, "11/05/2024|By|D||||10.00|Nil"}};
    for (const auto& c : cases) {
        auto l = printScreen();
        highlight(*l, c.id);
        l->printLedger(false);
        const QStringList s = sheet(l->printer());
        EXPECT_TRUE(s.contains(Q(c.holds))) << c.id << qPrintable(s.join(u'\n'));
    }
    // A nil closing balance has no closing line.
    auto l = printScreen();
    highlight(*l, 23);
    l->printLedger(false);
    EXPECT_FALSE(sheet(l->printer()).join(u'\n').contains(Q("CLOSING")));
}

TEST_F(LedgerPrinting, SingleRunsStepAllRunsFromTheHighlightTicksChoose)
{
    manyAccounts(12, 1);
    auto l = printScreen();
    click(*l, "optsingleac");
    highlight(*l, 104);
    QVector<qint64> printed;
    // The highlight is set once; each run prints one account and moves it to the next, so three
    // runs give 104, 105 and 106. The first part of a folio entry is the account's id.
    for (int i = 0; i < 3; ++i) {
        l->printLedger(false);
        printed << l->printer().folios.value(0).first;
    }
    EXPECT_EQ(printed, (QVector<qint64>{104, 105, 106}));
    EXPECT_EQ(responder.opened().size(), 3);

    click(*l, "optallacs");
    highlight(*l, 110);
    l->printLedger(false);
    QVector<qint64> all;
    for (const Folio& f : l->printer().folios) all << f.first;
    EXPECT_EQ(all, (QVector<qint64>{110, 111, 112}));

    // Multi Sele.: Space ticks, F10 ticks all and then none.
    click(*l, "optmultiyes");
    highlight(*l, 103);
    QTest::keyClick(l->printAccounts(), Qt::Key_Space);
    highlight(*l, 105);
    QTest::keyClick(l->printAccounts(), Qt::Key_Space);
    QTest::keyClick(l->printAccounts(), Qt::Key_Space);   // ticked and unticked
    highlight(*l, 107);
    QTest::keyClick(l->printAccounts(), Qt::Key_Space);
    // The highlight is put on an account without a tick: with Multi Sele. on, the ticks alone
    // decide what is printed.
    highlight(*l, 101);
    l->printLedger(false);
    all.clear();
    for (const Folio& f : l->printer().folios) all << f.first;
    EXPECT_EQ(all, (QVector<qint64>{103, 107}));
    QTest::keyClick(l->printAccounts(), Qt::Key_F10);
    QTest::keyClick(l->printAccounts(), Qt::Key_F10);
    responder.clear();
    // Emptied so that written() speaks of this run only. The printer must also drop the folios of
    // the run before, which held 103 and 107.
    folder.clear();
    highlight(*l, 101);
    l->printLedger(false);
    EXPECT_TRUE(l->printer().folios.isEmpty());
    EXPECT_TRUE(folder.written().isEmpty());
    // Single A/c sets Multi Sele. back to No.
    click(*l, "optsingleac");
    EXPECT_FALSE(l->findChild<QAbstractButton*>(Q("optmultiyes"))->isEnabled());
    EXPECT_TRUE(l->findChild<QAbstractButton*>(Q("optmultino"))->isChecked());
}

// A run over several pages of accounts sizes its cell table from the first page: the table is
// not moved as it grows.
TEST_F(LedgerPrinting, ARunOfManyPagesSizesItsCellTableFromTheFirstPage)
{
    manyAccounts(12, 20);
    auto l = printScreen();
    click(*l, "optallacs");
    click(*l, "optprncontrayes");
    highlight(*l, 101);
    // Twelve accounts in pages of three make four pages, so the table gets rows from three pages
    // after the one its size was taken from.
    l->printer().pageAccounts = 3;
    QSet<const ReportCell*> tables;
    // Notes the address of the cell data at each row. If the table had to grow it would move and
    // give a second address.
    l->printer().onRow = [&](int) { tables.insert(l->printer().rep.cell.data()); };
    l->printLedger(false);
    EXPECT_EQ(l->printer().folios.size(), 12);
    EXPECT_EQ(tables.size(), 1) << "the cell table moved as it grew";
}

TEST_F(LedgerPrinting, NothingToPrintForOneAccountIsSaidAndNothingWritten)
{
    rows("(2, '20250410', 1, 1, 51, 8, -10, 'AFTER TO', '', '')");
    auto l = printScreen();
    highlight(*l, 2);   // BHARAT MILLS: nil opening, its entry after To
    l->printLedger(false);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction Found"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
    // The highlight moved on to the next account.
    EXPECT_EQ(l->printAccounts()->currentRow(), rowOfId(Q("lgrmassele"), 2) + 1);
}

TEST_F(LedgerPrinting, FoliosFollowTheLedgerPages)
{
    // Each account: heading, rule, 20 entries, closing, rule, total, rule = 26 rows, and two empty.
    manyAccounts(3, 20);
    // A folio other than zero on each account, so that the clearing can be told from a folio that
    // was never set.
    ok("UPDATE mas SET folio = 7");
    auto l = printScreen();
    click(*l, "optsingleac");
    // Page 40 is the last one used, so the run starts at 41. The index option clears all folios
    // first, which leaves 41 on account 102 and 0 on the other two.
    l->lastPageBox()->setValue(QVariant::fromValue(Decimal(40)));
    click(*l, "optpgindexyes");
    highlight(*l, 102);
    l->printLedger(false);
    EXPECT_EQ(l->printer().firstPage, 41);
    QMap<qint64, qint64> f = folios();
    EXPECT_EQ(f.value(102), 41);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == 102 ? 41 : 0) << it.key();

    // Running pages: the first page holds the 6 title rows and what fits its printed height;
    // the second account starts on it (row 35), the third would pass its end and begins page 2.
    click(*l, "optallacs");
    click(*l, "optpgindexno");
    l->lastPageBox()->setValue(QVariant::fromValue(Decimal()));
    highlight(*l, 101);
    l->printLedger(false);
    // Six title rows and 28 per account put the second account at row 35 and the third at row 63.
    // The break is at 56, inside the second account, whose folio is the page it starts on: 1. The
    // third lies past the break and gets 2.
    EXPECT_EQ(l->printer().folios, (QVector<Folio>{{101, 1}, {102, 1}, {103, 2}}));
    EXPECT_EQ(l->printer().rowBreaks, QStringList{Q("56")});
    // Each account on a page of its own: the page that ends within two lines of the limit is
    // broken once.
    click(*l, "optnewpage");
    // Leaves the first account 17 of its 20 entries, which brings the end of its page close to the
    // limit.
    ok("DELETE FROM zlgr WHERE id_mas = 101 AND vn > 17");
    highlight(*l, 101);
    l->printLedger(false);
    EXPECT_EQ(l->printer().folios, (QVector<Folio>{{101, 1}, {102, 2}, {103, 3}}));
    // Three accounts need two breaks; a third one would mean that a page was broken both for being
    // full and for the new account.
    EXPECT_EQ(l->printer().rowBreaks.size(), 2);
}

TEST_F(LedgerPrinting, ARefusedFolioWriteShowsTheServerAndWritesNothing)
{
    manyAccounts(4, 1);
    ok("UPDATE mas SET folio = 9");
    // The condition lets the clearing to zero pass and fails only when 103 gets its page, by which
    // time the folios are being written.
    ok("CREATE TRIGGER lgr_folio_refuse BEFORE UPDATE ON mas FOR EACH ROW "
       "BEGIN IF NEW.id = 103 AND NEW.folio > 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'folio of 103 refused'; END IF; END");
    auto l = printScreen();
    click(*l, "optallacs");
    click(*l, "optpgindexyes");
    highlight(*l, 101);
    l->printLedger(false);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("folio of 103 refused"))) << qPrintable(responder.shown()[0].text);
    EXPECT_TRUE(folder.written().isEmpty());
    // All four still hold 9, including 101 and 102, which come before the refused one: the
    // clearing and the new folios are undone together.
    for (qint64 f : folios()) EXPECT_EQ(f, 9);
}

TEST_F(LedgerPrinting, ResettingEveryFolioNeedsTheEditRight)
{
    manyAccounts(1, 1);
    ok("UPDATE mas SET folio = 9");
    const UserSave u = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
    ASSERT_TRUE(u.ok) << qPrintable(u.error);
    const QString keep = ctx().usercd;
    ctx().usercd = u.code;
    // The same right as in the fixture but with `lv` 5 instead of 4, which is not enough to clear
    // the folios.
    ok(QStringLiteral("DELETE FROM udata WHERE ucode = %1; INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'lgr', 5, 0)").arg(sqlq(u.code)));
    auto l = printScreen();
    click(*l, "optpgindexyes");
    highlight(*l, 101);
    responder.push(msg::Answer::No);   // no authorisation asked for
    l->printLedger(false);
    // The user is put back before the checks, so that a failed check doesn't leave the new one
    // signed in.
    ctx().usercd = keep;
    EXPECT_TRUE(responder.sawText(Q("You are not authorized,")));
    EXPECT_TRUE(folder.written().isEmpty());
    for (qint64 f : folios()) EXPECT_EQ(f, 9);
}

TEST_F(LedgerPrinting, TheRowStopSaysWhereItStopped)
{
    manyAccounts(3, 2);
    auto l = printScreen();
    click(*l, "optallacs");
    // A limit of 10 is passed already within the rows of the first account, which keeps the test
    // small. The account that was begun is still counted as printed, and the run ends before the
    // second.
    l->printer().rowLimit = 10;
    highlight(*l, 101);
    l->printLedger(false);
    EXPECT_EQ(l->printer().folios.size(), 1);
    EXPECT_EQ(sheet(l->printer()).last(), Q("Printing stopped after A001 (50,000 rows)"));
    // The highlight stays on the last account printed.
    EXPECT_EQ(l->printAccounts()->currentRow(), rowOfId(Q("lgrmassele"), 101));
}

TEST_F(LedgerPrinting, ConfirmationOfAccount)
{
    ok("INSERT INTO mas (id, name, city, id_msch, opbal, pan) VALUES (20, 'HAND CHECK', 'SURAT', 1, 1000, 'ABCDE1234F')");
    // A text that a spreadsheet would take for a formula.
    setSetting(Q("CONFIRM1"), SettingValue::text(Q("=SUM(A1:A9)")));
    auto l = printScreen();
    click(*l, "optconfirm");
    highlight(*l, 20);
    l->printLedger(false);
    const QStringList s = sheet(l->printer());
    const int at = int(s.indexOf(Q("Remarks if any...")));
    ASSERT_GE(at, 0) << qPrintable(s.join(u'\n'));
    // The left side carries the PAN of the account and the right side that of the company, taken
    // from the CPAN setting.
    EXPECT_EQ(s.mid(at), (QStringList{Q("Remarks if any..."),
                                      Q("I/We do hereby confirm, the above statement of account.|||||For SHREE TEXTILES"),
                                      Q("IT PAN/GIR NO. :|||||IT PAN/GIR NO."), Q("ABCDE1234F|||||AAACS1234F"),
                                      Q("|||||Authorised Signatory")}));
    EXPECT_EQ(s.mid(0, 6), (QStringList{Q("SHREE TEXTILES"), Q("RING ROAD "), Q("SURAT"), Q(":: CONFIRMATION OF ACCOUNT ::"),
                                        Q("=SUM(A1:A9)"), Q("ACCOUNT STATEMENT From :01/04/2024 To:31/03/2025")}));
    // A setting's text stays a text cell; the letter has no repeated titles and no page breaks.
    for (const ReportCell& c : l->printer().cells)
        EXPECT_FALSE(c.celldata.startsWith(u'=') && c.number);
    EXPECT_TRUE(l->printer().rowBreaks.isEmpty());

    // With a footer line set it replaces the sentence, and "For" stands on its own line.
    setSetting(Q("CONFOOT2"), SettingValue::text(Q("PLEASE RETURN SIGNED")));
    // The same form prints again without being reopened, so the footer texts are read at each run
    // and not when the form is made.
    l->printLedger(false);
    const QStringList t = sheet(l->printer());
    const int from = int(t.indexOf(Q("Remarks if any...")));
    EXPECT_EQ(t.mid(from + 1, 2), (QStringList{Q("PLEASE RETURN SIGNED"), Q("|||||For SHREE TEXTILES")}));
}

TEST_F(LedgerPrinting, DotMatrixTextAcrossAPageEnd)
{
    ok("DELETE FROM mas");
    ok("INSERT INTO mas (id, name, city, id_msch, opbal) VALUES (30, 'LONG LEDGER', 'SURAT', 1, -250)");
    QStringList lines;
    // An entry every third day, the last on 26 January 2025, so all lie inside the year. Each
    // third one is a credit of 275.50 and the others are debits of 100, which fills both columns
    // and carries balances across the page end.
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("(30, '%1', %2, 1, %2, 8, %3, 'BILL %2', '', '')")
                     .arg(QDate(2024, 4, 1).addDays(i * 3).toString(Q("yyyyMMdd")), QString::number(i), i % 3 ? Q("-100") : Q("275.5"));
    rows(lines.join(u',').toUtf8().constData());
    for (const char* style : {"optsinglecol", "optdoublecol"}) {
        auto l = printScreen();
        click(*l, "optdmp");
        click(*l, style);
        ASSERT_FALSE(l->dmpViewButton()->isHidden());
        l->dmpViewButton()->click();
        ASSERT_EQ(responder.viewed().size(), 1);
        QFile f(responder.viewed().first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // `style + 3` skips "opt", so the expected texts are ledger_singlecol.prn and
        // ledger_doublecol.prn.
        const QString golden = QStringLiteral(ZAV_TEST_GOLDEN "/ledger_%1.prn").arg(Q(style + 3));
        // With this variable set, the text just made becomes the expected one and the comparison
        // below passes by itself. It is meant for taking over a wanted change of layout, after
        // which the new files need reading.
        if (qEnvironmentVariableIsSet("ZAV_WRITE_GOLDEN")) {
            QFile g(golden);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(text);
        }
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << qPrintable(golden);
        // Compared byte by byte, as both files are opened without text mode: line ends, padding
        // and form feeds count too.
        EXPECT_EQ(text, g.readAll()) << style;
        EXPECT_TRUE(text.contains("Page No.    1\r\n\x0c"));
        EXPECT_EQ(text.count('\x0c'), 2);   // two pages, the text ended by a form feed too
        // The check at the top of the loop expects exactly one viewed file for each style.
        responder.clear();
    }
}

TEST_F(LedgerPrinting, ATextConfirmationCarriesItsLetterInTheBody)
{
    ok("INSERT INTO mas (id, name, city, id_msch, opbal) VALUES (20, 'HAND CHECK', 'SURAT', 1, 1000)");
    setSetting(Q("CONFIRM1"), SettingValue::text(Q("PLEASE CONFIRM THE BALANCE")));
    auto l = printScreen();
    click(*l, "optconfirm");
    click(*l, "optdmp");
    highlight(*l, 20);
    l->dmpViewButton()->click();
    ASSERT_EQ(responder.viewed().size(), 1);
    QFile f(responder.viewed().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const qsizetype head = text.indexOf(":: CONFIRMATION OF ACCOUNT ::"), letter = text.indexOf("PLEASE CONFIRM THE BALANCE"),
                    statement = text.indexOf("ACCOUNT STATEMENT From :01/04/2024"), account = text.indexOf("HAND CHECK, SURAT");
    // The chain starts at 0 or more and must rise, so it also proves that each text was found: a
    // missing one gives -1 and breaks it.
    EXPECT_TRUE(head >= 0 && head < letter && letter < statement && statement < account) << text.constData();
    // The text writer cuts a text to its merged columns' width.
    EXPECT_TRUE(text.contains("I/We do hereby confirm, the above stateme"));
    EXPECT_TRUE(text.contains("Authorised Signatory"));
}

TEST_F(LedgerPrinting, StyleThreeStartsOnDoubleColumn)
{
    setSetting(Q("DEFLGRPRNSTYL"), SettingValue::number(Decimal(3)));
    auto l = printScreen();
    EXPECT_TRUE(l->findChild<QAbstractButton*>(Q("optdoublecol"))->isChecked());
    EXPECT_TRUE(l->printOptions().doubleColumn);
}

TEST_F(LedgerPrinting, ListFiltersSortingsAndTheViewPageHandOver)
{
    // Takes account 4 off the print list. Account 3 leaves it as well through the book tied to it
    // below, so only 1 and 2 remain.
    ok("UPDATE mas SET iglgrprn = 1 WHERE id = 4");
    ok("INSERT INTO mbook (id, book, type, name, id_mas) VALUES (11, 'CBK', 'C', 'CASH', 3)");
    ok("UPDATE mas SET id_mbook = 11 WHERE id = 3");
    auto l = printScreen();
    l->findChild<QTabWidget*>(Q("pgfledger"))->setCurrentIndex(1);
    picture(l.get(), "ledger-print");
    auto names = [&] {
        QStringList out;
        auto* m = l->printAccounts()->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString().trimmed();
        return out;
    };
    // Only the first two names are expected; mid() drops the third, as account 9 without a
    // schedule is not listed.
    EXPECT_EQ(names(), (QStringList{Q("ANAND TEXTILES"), Q("BHARAT MILLS"), Q("NO SCHEDULE")}).mid(0, 2));
    click(*l, "optbycity");
    // The sorting also changes what the first column shows: the cities of the two accounts instead
    // of their names.
    EXPECT_EQ(names(), (QStringList{Q("BHIWANDI"), Q("SURAT")}));
    click(*l, "optschwise");
    EXPECT_TRUE(l->printScheduleList()->isEnabled());
    EXPECT_FALSE(l->printAgentList()->isEnabled());
    click(*l, "optbyname");   // no schedule chosen yet: nothing
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(l->printButton()->isEnabled());
    click(*l, "optagtwise");
    l->printAgentList()->init();
    // Agent 5 belongs to account 1 alone.
    l->printAgentList()->setSeleval(5);
    l->printAgentList()->seleval();
    EXPECT_EQ(names(), QStringList{Q("ANAND TEXTILES")});
    click(*l, "optalpha");    // the list keeps its agent until it is rebuilt
    EXPECT_EQ(names(), QStringList{Q("ANAND TEXTILES")});
    EXPECT_TRUE(l->printButton()->isEnabled());

    // The View page's choice moves the list; Print Current prints it with the View page's period.
    click(*l, "optbyname");
    l->chooseAccount(2);
    EXPECT_EQ(l->printAccounts()->currentRow(), rowOfId(Q("lgrmassele"), 2));
    rows("(2, '20240702', 1, 1, 61, 8, -10, 'SEEN', '', '')");
    // Differs from the From date of the Print page, so the check below shows that the period was
    // really carried over.
    l->fromBox()->setValue(QDate(2024, 7, 1));
    l->findChild<QAbstractButton*>(Q("Btn3"))->click();
    EXPECT_EQ(l->printFromBox()->value().toDate(), QDate(2024, 7, 1));
    EXPECT_EQ(l->printer().folios.value(0).first, 2);
    EXPECT_TRUE(sheet(l->printer()).contains(Q("02/07/2024|To|SEEN|||10.00||10.00|Dr"))) << qPrintable(sheet(l->printer()).join(u'\n'));
}

TEST_F(LedgerPrinting, TheFolioIndexListsTheAccountsWithAFolio)
{
    ok("UPDATE mas SET folio = 0");
    // Two accounts share folio 4, which makes the second sort key count: ANAND must come before
    // BHARAT. Accounts 4 and 9 keep 0 and must not be listed.
    ok("UPDATE mas SET folio = 4 WHERE id IN (2, 1)");
    ok("UPDATE mas SET folio = 2 WHERE id = 3");
    registerAccrScreens();
    rpt_lgr_folio_index screen;
    ASSERT_TRUE(screen.print());
    const QString file = screen.lastFile();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
    // The report is read as plain text and the order on the sheet is judged by the position of
    // each text in it. The headings are looked for with ">" and "<" around them, so that only a
    // whole cell matches.
    const QString x = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(x.contains(Q("Ledger Folio Index")));
    const int heads = int(x.indexOf(Q(">FOLIO<"))), acc = int(x.indexOf(Q(">ACCOUNT<"))), city = int(x.indexOf(Q(">CITY<")));
    EXPECT_TRUE(heads > 0 && heads < acc && acc < city);
    // By folio, then name.
    const int chetan = int(x.indexOf(Q("CHETAN"))), anand = int(x.indexOf(Q("ANAND TEXTILES"))), bharat = int(x.indexOf(Q("BHARAT MILLS")));
    EXPECT_TRUE(city < chetan && chetan < anand && anand < bharat) << chetan << " " << anand << " " << bharat;
    EXPECT_FALSE(x.contains(Q("DEEPAK")));
    EXPECT_EQ(screen.list()->model()->rowCount(), 3);
}

// Enter from the account goes by the period's dates to View, the filters passed over (the mouse
// and Shift+Tab reach them); Enter on View shows the account's ledger.
TEST_F(LedgerScreen, EnterFromTheAccountGoesByThePeriodToView)
{
    rows("(1, '20240501', 2, 1, 12, 8, -900, 'PAID', '', '')");
    auto l = screen(0);
    // Focus is only reported for the active window; without this focusWidget() could stay null and
    // no key would be sent.
    QApplication::setActiveWindow(l.get());
    l->accountList()->text1()->setFocus();
    QTest::keyClicks(l->accountList()->text1(), Q("ANAND"));
    QStringList path;
    QWidget* view = l->findChild<QPushButton*>(Q("cmdview"));
    ASSERT_TRUE(view);
    // Return goes to whichever field has the focus, and the names are kept for the failure
    // message. Six steps are the limit, so a field that holds on to the focus ends the loop
    // instead of hanging the test.
    for (int i = 0; i < 6 && QApplication::focusWidget() != view; ++i) {
        QWidget* f = QApplication::focusWidget();
        path << (f ? f->objectName() : Q("(none)"));
        if (f) QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), view) << path.join(u',').toStdString();
    // Three stops lie before View: the account and the two dates. A filter box taking the focus on
    // the way would make the path longer.
    EXPECT_EQ(path.size(), 3) << path.join(u',').toStdString();
    QTest::keyClick(view, Qt::Key_Return);
    // 1000 - 900 leaves 100 Cr, which shows that the typed name was taken as account 1 with its
    // opening.
    EXPECT_EQ(shownRows(*l), QStringList{Q("01/05/24|PAID|900.00||100.00|C|")});
}
