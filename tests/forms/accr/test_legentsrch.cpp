// "Search Amount in Ledger" on the real server: the four conditions alone and together, the
// narration panel, a refused search, the drill-down through the search's table and the report
// read back from its cells.
#include "accrscreens.h"
#include "clist.h"
#include "handover.h"
#include "legentsrch.h"
#include "reportrows.h"
#include "resultset.h"
#include "screens.h"
#include "storedfunctions.h"
#include "testdb.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMap>
#include <QRadioButton>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The uids of the shown rows, in their order.
QStringList uids()
{
    QStringList out;
    ResultSet* v = rs(Q("lgrview21"));
    for (int i = 1; v && i <= v->rowCount(); ++i) out << v->valueAt(i, Q("uid")).toString();
    return out;
}

// Each report row comes back as one string with its cells joined by '|', so a narration line that
// starts in the second cell reads like "|FIRST".
QStringList reportRows(const xmlobj& rep) { return reportRowsOf(rep.cell); }

} // namespace

// Gives each test the same small ledger. A positive amt is shown as credit and a negative one as
// debit. Some rows are there to be left out: uid 8 is dated before the working year and uid 9
// points to account 99, which mas does not hold. The expected uids, totals and report lines below
// are all worked out from these rows, so changing one means recounting them.
class LedgerSearch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no search runs on a server
        // without these functions.
        ASSERT_TRUE(installFunctions(valueFunctions()));
        for (const char* t : {"mas", "mbook", "zlgr", "twslh"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().utypesup = 1;
        // Account 3 carries the characters that LIKE and SQL quoting treat specially. The four
        // backslashes here become two in the statement and a single one in the stored name: 50%
        // _OFF 'A' \B.
        ok("INSERT INTO mas (id, name, city) VALUES (1, 'ANAND TEXTILES', 'SURAT'), (2, 'BHARAT MILLS', 'AGRA'), "
           "(3, '50% _OFF ''A'' \\\\B', 'X')");
        ok("INSERT INTO mbook (id, book, type, name, bktype) VALUES (1, 'SLI', 'S', 'SALES', 1), (2, 'CBK', 'C', 'CASH', 0), "
           "(3, 'PDR', 'O', 'SUPPLIER NOTES', 0), (4, 'J01', 'J', 'JOURNAL', 0)");
        // uid: account, date, number, book, amount, narration lines 1 and 3.
        ok("INSERT INTO zlgr (uid, id_mas, date, vn, id_mbook, amt, desa, des3) VALUES "
           "(1, 1, '20240410', 12, 1, 0, '', ''), (2, 1, '20240411', 112, 1, 250, '', ''), "
           "(3, 2, '20240412', 1203, 2, -250, 'CASH PAID', 'LINE THREE'), (4, 2, '20240413', 7, 2, -50, '', ''), "
           "(5, 1, '20240414', 7, 1, 600, '', ''), (6, 1, '20240415', 7, 3, 500, '', ''), (7, 2, '20240416', 8, 4, -500, '', ''), "
           "(8, 1, '20240310', 12, 1, 0, '', ''), (9, 99, '20240417', 5, 1, 0, '', ''), (10, 3, '20240418', 9, 2, 100, '', ''), "
           "(11, 2, '20240419', 7, 2, -500, 'ANAND PAID', '')");
    }
    // "Amount Wise" from `from` to `to`, alone, searched.
    static void searchRange(legentsrch& s, int from, int to)
    {
        // The single amount condition is ticked with 0 when the form opens. Left on, it would have
        // to hold together with the range, and no row is both 0 and between 200 and 300.
        s.singleTick()->setChecked(false);
        s.rangeTick()->setChecked(true);
        s.rangeFrom()->setValue(QVariant::fromValue(Decimal(from)));
        s.rangeTo()->setValue(QVariant::fromValue(Decimal(to)));
        s.search();
    }
    // ctx() is shared between tests, so the values that SetUp and the drill-down test change are
    // put back here, before the base class tears down.
    void TearDown() override
    {
        ctx().utypesup = 0;
        ctx().busstype = 1;
        DbTest::TearDown();
    }
};

TEST_F(LedgerSearch, ConditionsAloneAndTogether)
{
    legentsrch s;
    EXPECT_TRUE(uids().isEmpty());
    // Searched at once: the zero rows of the working year whose book and account exist.
    s.search();
    // Uid 1 alone is left of the three zero rows: uid 8 falls before 1 April 2024 and uid 9 has no
    // account.
    EXPECT_EQ(uids(), QStringList{Q("1")});

    struct Case {
        std::function<void(legentsrch&)> set;
        QStringList found;
    };
    // A negative amount means "untick this condition". The other setters call it with -1 to clear
    // the tick the form starts with, so that their own condition stands alone.
    const auto single = [](legentsrch& x, int amount) {
        x.singleTick()->setChecked(amount >= 0);
        x.singleAmount()->setValue(QVariant::fromValue(Decimal(amount < 0 ? 0 : amount)));
    };
    const auto range = [&](int from, int to) {
        // The returned function runs after this one has returned, so from and to are captured by
        // value.
        return [=](legentsrch& x) {
            single(x, -1);
            x.rangeTick()->setChecked(true);
            x.rangeFrom()->setValue(QVariant::fromValue(Decimal(from)));
            x.rangeTo()->setValue(QVariant::fromValue(Decimal(to)));
        };
    };
    const auto number = [&](int n, bool exact) {
        return [=](legentsrch& x) {
            single(x, -1);
            x.numberTick()->setChecked(true);
            x.numberBox()->setValue(QVariant::fromValue(Decimal(n)));
            x.exactOption()->setChecked(exact);
            // Within an exclusive group Qt does not let the checked radio button be unchecked
            // directly. Choosing the other one, found by its object name, is what switches to
            // matching part of a number.
            if (!exact) x.findChild<QRadioButton*>(Q("optany"))->setChecked(true);
        };
    };
    const auto name = [&](const char* text) {
        return [=](legentsrch& x) {
            single(x, -1);
            x.nameTick()->setChecked(true);
            x.nameBox()->setText(Q(text));
        };
    };
    // The range compares sizes without sign and includes both ends: 100 finds uid 10, and 500
    // finds uid 6 as well as uid 7 at -500. Reversed bounds are not swapped and find nothing. Part
    // of a number matches anywhere, so 12 finds 12, 112 and 1203, and 0 is a real search that
    // finds 1203. "%" and "_" must match literally; as wildcards they would find every named row.
    // In the last case number() must run before single(), because it unticks the single amount.
    // Number 7 gives uids 4, 5, 6 and 11, and the amount 500 keeps 6 and 11.
    const Case cases[] = {
        {range(100, 500), {Q("2"), Q("3"), Q("6"), Q("7"), Q("10"), Q("11")}},
        {range(500, 100), {}},
        {number(12, false), {Q("1"), Q("2"), Q("3")}},
        {number(12, true), {Q("1")}},
        {number(0, false), {Q("3")}},
        // The account's name alone, and a narration.
        {name("anand"), {Q("1"), Q("2"), Q("5"), Q("6"), Q("11")}},
        {name("%"), {Q("10")}},
        {name("_"), {Q("10")}},
        {name("'A'"), {Q("10")}},
        {name("\\B"), {Q("10")}},
        // Two ticked conditions both hold.
        {[&](legentsrch& x) { number(7, true)(x); single(x, 500); }, {Q("6"), Q("11")}},
    };
    // A new form for each case keeps ticks from carrying over into the next one. A mismatch prints
    // the statement that was run.
    for (const Case& c : cases) {
        legentsrch x;
        c.set(x);
        x.search();
        EXPECT_EQ(uids(), c.found) << qPrintable(x.statement());
    }
}

TEST_F(LedgerSearch, ShownRowsPanelAndARefusedSearch)
{
    legentsrch s;
    searchRange(s, 200, 300);
    auto* m = s.list()->list1()->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) cells << m->index(r, c).data().toString().trimmed();
    // The columns are date, account, number, debit, credit and book. Uid 2 at +250 fills the
    // credit column and uid 3 at -250 the debit column.
    EXPECT_EQ(cells, (QStringList{Q("11/04/24"), Q("ANAND TEXTILES"), Q("112"), Q(""), Q("250.00"), Q("SALES"),
                                  Q("12/04/24"), Q("BHARAT MILLS"), Q("1203"), Q("250.00"), Q(""), Q("CASH")}));
    // The cells above were trimmed, so the raw values are checked here: amounts are text padded on
    // the left to 12 characters, and the unused side is 12 blanks rather than 0.00.
    EXPECT_EQ(rs(Q("lgrview21"))->valueAt(1, Q("cr")).toString(), Q("      250.00"));
    EXPECT_EQ(rs(Q("lgrview21"))->valueAt(1, Q("dr")).toString(), Q("            "));
    s.list()->list1()->setCurrentRow(1);
    emit s.list()->list1()->interactiveChange();
    EXPECT_EQ(s.shown("desa"), Q("CASH PAID"));
    EXPECT_EQ(s.shown("des3"), Q("LINE THREE"));
    EXPECT_EQ(s.shown("bknm"), Q("CASH"));

    // The server refuses: its text is shown and the list keeps its rows.
    ok("RENAME TABLE mbook TO mbook_away");
    // The table gets its name back before anything is checked, since a failed ASSERT leaves the
    // test at once and would otherwise leave the database without mbook.
    s.search();
    ok("RENAME TABLE mbook_away TO mbook");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().title, Q("Server Error"));
    EXPECT_TRUE(responder.shown().first().text.contains(Q("mbook"))) << qPrintable(responder.shown().first().text);
    EXPECT_EQ(uids(), (QStringList{Q("2"), Q("3")}));
}

TEST_F(LedgerSearch, FoundRowsOpenTheirVouchersThroughTheSearchTable)
{
    QStringList seen;
    for (const char* m : {"forms\\inv\\invshow", "forms\\inv\\yarn\\ag_invshow", "forms\\acc\\accshow", "forms\\acc\\jrnlshow"}) {
        const QString module = Q(m);
        registerScreen(module, [this, &seen, module]() -> std::unique_ptr<QDialog> {
            seen << module.section(u'\\', -1) + u' ' + QString::number(handover().uid21) + u' ' + handover().menuid1;
            // The journal's screen changes the row the search then finds again.
            if (module.endsWith(Q("jrnlshow"))) ok("UPDATE zlgr SET amt = 0 WHERE uid = 7");
            return nullptr;
        });
    }
    ctx().busstype = 5;
    legentsrch s;
    // With no amount condition and an earlier start date the search takes in uid 8. It comes first
    // although its uid is higher than 1, because its date is earlier. Uid 7 also stays in the list
    // once its amount becomes 0.
    s.singleTick()->setChecked(false);
    s.dateFrom()->setValue(QDate(2024, 3, 1));
    s.search();
    ASSERT_EQ(uids().mid(0, 2), (QStringList{Q("8"), Q("1")}));
    lst* list = s.list()->list1();
    // A row of last year is refused, whatever its book.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_EQ(responder.texts(), QStringList{Q("Entry modification not allowed out of working financial date")});
    EXPECT_TRUE(seen.isEmpty());
    // A yarn-agency sales row opens invshow (F3); a journal row jrnlshow (a double click); a
    // supplier note nothing. The list is searched again after each.
    const struct {
        const char* uid;
        bool doubleClick;
        const char* opened;
    } cases[] = {{"2", false, "invshow 2 salinv"}, {"7", true, "jrnlshow 7 jrnl"}, {"6", false, nullptr}};
    for (const auto& c : cases) {
        seen.clear();
        // The position is looked up afresh for each case because the list has been searched again
        // since the last one. A uid that is not found gives -1 and stops the test before a wrong
        // row is opened.
        const int row = int(uids().indexOf(Q(c.uid)));
        ASSERT_GE(row, 0) << c.uid;
        list->setCurrentRow(row);
        if (c.doubleClick) emit list->doubleClickedRow(row);
        else QTest::keyClick(list, Qt::Key_F3);
        EXPECT_EQ(seen, c.opened ? QStringList{Q(c.opened)} : QStringList()) << c.uid;
    }
    // The row the journal's screen changed is shown as it now stands.
    ResultSet* v = rs(Q("lgrview21"));
    const int rec = int(uids().indexOf(Q("7"))) + 1;
    // Uid 7 was a debit of 500. At amt 0 it is shown on the credit side as 0.00, so zero counts as
    // credit and is not left blank.
    EXPECT_EQ(v->valueAt(rec, Q("cr")).toString(), Q("        0.00"));
    QFile trace(ctx().progFile(Q("seleara.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("lgrview21"));
    for (const char* m : {"forms\\inv\\invshow", "forms\\inv\\yarn\\ag_invshow", "forms\\acc\\accshow", "forms\\acc\\jrnlshow"})
        registerScreen(Q(m), nullptr);
}

TEST_F(LedgerSearch, ReportReadBack)
{
    // Gives a credit row narration lines too. Filled lines each print on a row of their own below
    // the entry, and empty ones take no row.
    ok("UPDATE zlgr SET desa = 'FIRST', des3 = 'THIRD' WHERE uid = 2");
    legentsrch s;
    searchRange(s, 100, 500);
    xmlobj rep;
    s.buildReport(rep);
    const QStringList r = reportRows(rep);
    const int head = int(r.indexOf(Q("Search result From :01/04/2024 to 31/03/2025")));
    ASSERT_GE(head, 0) << qPrintable(r.join(u'\n'));
    // The totals follow from the six rows: debit 250 + 500 + 500 = 1250 and credit 250 + 500 + 100
    // = 850.
    EXPECT_EQ(r.mid(head + 1), (QStringList{Q("Amt Range :100.00 Cr to 500.00 Cr, 100.00 Dr to 500.00 Dr  "),
                                            Q("Date|Particular|VN|Debit Amt|Credit Amt|Remark"),
                                            Q("11/04/24|ANAND TEXTILES|112||250.00|SALES"), Q("|FIRST"), Q("|THIRD"),
                                            Q("12/04/24|BHARAT MILLS|1203|250.00||CASH"), Q("|CASH PAID"), Q("|LINE THREE"),
                                            Q("15/04/24|ANAND TEXTILES|7||500.00|SUPPLIER NOTES"),
                                            Q("16/04/24|BHARAT MILLS|8|500.00||JOURNAL"),
                                            Q("18/04/24|50% _OFF 'A' \\B|9||100.00|CASH"),
                                            Q("19/04/24|BHARAT MILLS|7|500.00||CASH"), Q("|ANAND PAID"),
                                            Q("|Total||1250.00|850.00")}));
    EXPECT_EQ(rep.pagelmt, 33);
    EXPECT_EQ(rep.pgorient, Q("Landscape"));
    // Without amount or number conditions the second heading names none.
    s.rangeTick()->setChecked(false);
    xmlobj plain;
    s.buildReport(plain);
    EXPECT_TRUE(reportRows(plain).contains(Q("Extra Conditions :")));
    // "Print" writes the workbook.
    zavtest::ReportFolder folder;
    ASSERT_TRUE(folder.ready());
    s.print();
    EXPECT_FALSE(folder.written().isEmpty());
    // Before any search: the headings and no rows.
    legentsrch fresh;
    xmlobj none;
    // The other form's search found six rows, yet a form that has not searched must report none of
    // them, and its total line carries no figures.
    fresh.buildReport(none);
    const QStringList n = reportRows(none);
    EXPECT_EQ(n.mid(n.indexOf(Q("Date|Particular|VN|Debit Amt|Credit Amt|Remark"))), (QStringList{Q("Date|Particular|VN|Debit Amt|Credit Amt|Remark"), Q("|Total")}));
}

TEST_F(LedgerSearch, RegisteredAtItsModulePath)
{
    registerAccrScreens();
    auto w = makeScreen(Q("forms\\accr\\legentsrch"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), Q("Search Amount in Ledger"));
}

TEST_F(LedgerSearch, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    legentsrch s;
    searchRange(s, 100, 500);
    s.list()->list1()->setCurrentRow(1);
    emit s.list()->list1()->interactiveChange();
    s.resize(1366, 768);
    s.show();
    // Lets the event loop run so that the window is laid out and painted before it is grabbed.
    QTest::qWait(400);
    ASSERT_TRUE(s.grab().save(dir + Q("/legentsrch.png")));
}
