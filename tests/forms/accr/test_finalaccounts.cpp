// The trial balance on screen, its difference screen and the final accounts, over working
// tables built on the real server: the statement's cases as the pure function, the screen and
// the print (workbook and PDF) give them, rebuilds for another date and the annexure.
#include "accrscreens.h"
#include "bpt.h"
#include "bpt_trial.h"
#include "bpt_trialview.h"
#include "clist.h"
#include "clstkfeed.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "finalacc.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "modal.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "screenshot.h"
#include "startup.h"
#include "tbl_error.h"
#include "testdb.h"
#include "trialbal.h"
#include "txt.h"
#include "workbookcells.h"
#include "xlobj.h"
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
// Amounts are read from decimal text, so a figure such as 474.50 never passes through a binary
// double and the comparisons stay exact.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

using finalacc::Mode;
using finalacc::Statement;

// ---- The statement as a pure function ---------------------------------------------------

QString rowsText(const QVector<finalacc::Row>& rows)
{
    // A schedule row becomes name|annexure mark|amount, while an account row gets two leading
    // spaces and has no mark. "CAP||150.00,  C1|150.00" is therefore a schedule followed by one of
    // its accounts, and the expected texts must keep those two spaces.
    QStringList out;
    for (const finalacc::Row& r : rows)
        out << (r.account ? Q("  ") + r.name + u'|' + r.amount.toString(2) : r.name + u'|' + r.anex + u'|' + r.amount.toString(2));
    return out.join(u',');
}

// A line that is not shown gives an empty text, so a case expects "" where the line must be
// absent. A line that is shown but carries no amount keeps its place between the bars: "GROSS
// LOSS||L" differs from "GROSS LOSS|0.00|L". The last letter is the side it stands on.
QString lineText(const finalacc::Line& l)
{
    if (!l.shown()) return {};
    return l.label + u'|' + (l.emptyAmount ? QString() : l.amount.toString(2)) + (l.left ? Q("|L") : Q("|R"));
}

// One input with two sets of expectations, because the screen and the print treat the same
// balances differently. The initialisers are positional, so the order of the fields here is the
// order in which every case below is written.
struct StatementCase {
    const char* name;
    Statement st;
    QVector<finalacc::ScheduleIn> schedules;
    QVector<finalacc::AccountIn> accounts;
    // Screen, then print: left rows, right rows, carried line, result line, totals "L|R".
    const char *left, *right, *carried, *result, *totals;
    const char *pLeft, *pRight, *pCarried, *pResult, *pTotals;
};

// The balance is signed: a debit is negative, a credit positive. The annexure mark comes last here
// because few cases need it, but it stands before the order number in ScheduleIn, so the two
// orders must not be mixed up.
finalacc::ScheduleIn sch(qint64 id, const char* name, const char* type, const char* bal, int ord = 0, const char* anex = "")
{
    return {id, Q(name), Q(type), Q(anex), ord, D(bal)};
}
// The schedule argument must be the id of one of the schedules in the same case; it alone ties the
// account to its row.
finalacc::AccountIn acc(const char* name, const char* city, qint64 schedule, const char* bal)
{
    return {Q(name), Q(city), schedule, D(bal)};
}

// Runs every case twice through finalacc::build, once for the screen and once for the print,
// without a database or a dialog.
TEST(FinalAccountsStatement, ScreenAndPrintOfEachCase)
{
    // In the first case the debits are 700 + 100 = 800 against a credit of 1000. The missing 200
    // is the gross profit, it stands on the left, and both sides then total 1000.00. The closing
    // line belongs to the side that falls short.
    const StatementCase cases[] = {
        {"trading with a gross profit", Statement::Trading,
         {sch(1, "PURCHASE", "CA", "-700"), sch(2, "WAGES", "CA", "-100"), sch(3, "SALES", "CB", "1000")}, {},
         "PURCHASE||700.00,WAGES||100.00", "SALES||1000.00", "", "GROSS PROFIT|200.00|L", "1000.00|1000.00",
         "PURCHASE||700.00,WAGES||100.00", "SALES||1000.00", "", "GROSS PROFIT|200.00|L", "1000.00|1000.00"},
        {"trading with equal sides", Statement::Trading, {sch(1, "PURCHASE", "C", "-500"), sch(3, "SALES", "C", "500")}, {},
         "PURCHASE||500.00", "SALES||500.00", "", "GROSS LOSS|0.00|R", "500.00|500.00",
         "PURCHASE||500.00", "SALES||500.00", "", "", "500.00|500.00"},
        {"profit and loss after a zero gross result", Statement::ProfitLoss,
         {sch(1, "PURCHASE", "C", "-500"), sch(3, "SALES", "C", "500"), sch(4, "RENT", "D", "-300"), sch(5, "INTEREST", "D", "300")}, {},
         "RENT||300.00", "INTEREST||300.00", "GROSS PROFIT|0.00|R", "NET LOSS|0.00|R", "300.00|300.00",
         "RENT||300.00", "INTEREST||300.00", "GROSS LOSS||L", "", "300.00|300.00"},
        {"balance sheet with a net profit and a gap", Statement::BalanceSheet,
         {sch(1, "CAPITAL", "A", "1000"), sch(2, "ASSETS", "B", "-1100"), sch(3, "SALES", "C", "200")}, {},
         "CAPITAL||1000.00", "ASSETS||1100.00", "NET PROFIT|200.00|L", "DIFFERENCE IN BALANCE SHEET|100.00|R", "1200.00|1200.00",
         "CAPITAL||1000.00", "ASSETS||1100.00", "", "DIFFERENCE IN BALANCE SHEET|100.00|L", "1100.00|1100.00"},
        // A liability schedule with a debit total stands among the assets, positive; order by
        // ord (0 as 99), mark, name; a marked schedule prints alone; an account is signed so that
        // its side's own kind is positive.
        {"sides and order", Statement::BalanceSheet,
         {sch(1, "ZZZ", "B", "-10", 5), sch(2, "NNN", "B", "-20", 5), sch(3, "MMM", "B", "-30", 5, "1"), sch(4, "AAA", "B", "-40", 0),
          sch(5, "LOANS", "A", "-50", 0), sch(6, "CAP", "A", "150", 1), sch(7, "EMPTY", "A", "0", 1)},
         {acc("Z2", "B", 1, "-4"), acc("Z1", "", 1, "-6"), acc("M1", "", 3, "-30"), acc("L1", "", 5, "-80"), acc("L2", "", 5, "30"),
          acc("C1", "", 6, "150"), acc("N0", "", 2, "0"), acc("N1", "", 2, "-20"), acc("A1", "", 4, "-40")},
         "CAP||150.00", "NNN||20.00,ZZZ||10.00,MMM|1|30.00,AAA||40.00,LOANS||50.00", "", "", "150.00|150.00",
         "CAP||150.00,  C1|150.00", "NNN||20.00,  N1|20.00,ZZZ||10.00,  Z1|6.00,  Z2|4.00,MMM|1|30.00,AAA||40.00,  A1|40.00,LOANS||50.00,  L1|80.00,  L2|-30.00",
         "", "", "150.00|150.00"},
        {"a credit account in a left profit and loss schedule", Statement::ProfitLoss,
         {sch(1, "EXPENSES", "D", "-500"), sch(2, "INCOME", "D", "800")},
         {acc("RENT", "", 1, "-600"), acc("REFUND", "", 1, "100"), acc("COMM", "", 2, "800")},
         "EXPENSES||500.00", "INCOME||800.00", "GROSS PROFIT|0.00|R", "NET PROFIT|300.00|L", "800.00|800.00",
         "EXPENSES||500.00,  REFUND|-100.00,  RENT|600.00", "INCOME||800.00,  COMM|800.00", "GROSS LOSS||L", "NET PROFIT|300.00|L",
         "800.00|800.00"},
        {"nothing at all", Statement::BalanceSheet, {}, {}, "", "", "", "", "0.00|0.00", "", "", "", "", "0.00|0.00"},
    };
    for (const StatementCase& c : cases) {
        // The checks in the loop do not stop it, so the name is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        // The screen result holds schedule rows only, even where accounts are passed in. It also
        // keeps a closing line of zero, as "GROSS LOSS|0.00|R" in the case with equal sides.
        const finalacc::Result s = finalacc::build(c.schedules, c.accounts, c.st, Mode::Screen);
        EXPECT_EQ(rowsText(s.left), Q(c.left));
        EXPECT_EQ(rowsText(s.right), Q(c.right));
        EXPECT_EQ(lineText(s.carried), Q(c.carried));
        EXPECT_EQ(lineText(s.result), Q(c.result));
        EXPECT_EQ(s.leftTotal.toString(2) + u'|' + s.rightTotal.toString(2), Q(c.totals));
        // The print adds the accounts below their schedules and drops a zero closing line. Its
        // balance sheet carries no net profit either: 1000 against 1100 leaves a gap of 100 on the
        // left and totals of 1100, whereas the screen adds the profit of 200 first, reaches 1200
        // and has the gap of 100 on the right.
        const finalacc::Result p = finalacc::build(c.schedules, c.accounts, c.st, Mode::Print);
        EXPECT_EQ(rowsText(p.left), Q(c.pLeft));
        EXPECT_EQ(rowsText(p.right), Q(c.pRight));
        EXPECT_EQ(lineText(p.carried), Q(c.pCarried));
        EXPECT_EQ(lineText(p.result), Q(c.pResult));
        EXPECT_EQ(p.leftTotal.toString(2) + u'|' + p.rightTotal.toString(2), Q(c.pTotals));
    }
}

// ---- On the server --------------------------------------------------------------------------

class FinalAccounts : public DbTest {
protected:
    // The base fixture comes first because everything after it needs its connection. The tables
    // are emptied before any test writes its own books, and the settings, the context and the
    // screens are set afresh so that nothing of an earlier test is seen.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        ASSERT_TRUE(createLocalFiles());
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrpara", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO yrpara (tbdate) VALUES ('')");
        clearSettings();
        // These three settings come back in the print: the two address lines are joined in the
        // second title row and the city fills the third. A change here must be made in kTitles
        // too.
        setSetting(Q("compadd1"), SettingValue::text(Q("12 RING ROAD")));
        setSetting(Q("compadd2"), SettingValue::text(Q("NEAR TEXTILE MARKET")));
        setSetting(Q("compcity"), SettingValue::text(Q("SURAT")));
        ctx().compname = Q("DEEPAK SILK MILLS");
        // The year ends on the date used as kMarch. Some trial balance tests go one day beyond it,
        // to 1 April 2024.
        ctx().dtbegfyr = QDate(2023, 4, 1);
        ctx().dtendfyr = QDate(2024, 3, 31);
        ctx().cmpsoftmode = 1;
        ctx().usercd = Q("U1");
        clearScreens();
        registerAccrScreens();
        // The annexure, built later: a stand-in that records what it was handed and closes.
        registerScreen(Q("forms\\accr\\annex"), [this]() -> std::unique_ptr<QDialog> {
            // The record is schedule id|group|date, read from the shared handover and context at
            // the moment the screen is created. "3|0|2024-03-31" means schedule 3, group 0 and the
            // end of March.
            annexSeen << QStringLiteral("%1|%2|%3").arg(QString::number(handover().asch21), handover().grp21, ctx().date2.toString(Qt::ISODate));
            // Runs while the caller is still waiting for the annexure, so a change made here is in
            // the database before the caller rebuilds its tables.
            if (annexAction) annexAction();
            auto d = std::make_unique<QDialog>();
            // The timer fires once the dialog's event loop runs, so the caller's modal call
            // returns by itself. With the dialog as context the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, d.get(), &QDialog::reject);
            return d;
        });
    }
    void TearDown() override
    {
        // The tables belong to the fixture and die with it after this method; the shared pointer
        // is cleared so that the next test does not find one to destroyed tables.
        handover().trialTables = nullptr;
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    // Schedules and their accounts afresh, each account with its opening balance.
    void books(const char* schedules, const char* accounts, const char* openings)
    {
        // The ledger is emptied along with the masters: an old entry on account 10 would otherwise
        // be added to the new account 10's opening balance.
        for (const char* t : {"mas", "msch", "tmas", "zlgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The three arguments are the bare value lists, so their columns must follow the order
        // named in these statements.
        ok(QStringLiteral("INSERT INTO msch (id, name, type, altid, ord, anex) VALUES %1").arg(QLatin1String(schedules)));
        ok(QStringLiteral("INSERT INTO mas (id, name, city, add1, id_msch, id_mbook) VALUES %1").arg(QLatin1String(accounts)));
        // The opening balance is signed as in the statement cases, with debits negative.
        ok(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES %1").arg(QLatin1String(openings)));
    }
    // Working tables built as at `d`, handed over as the trial balance screen does.
    void buildAt(const QDate& d)
    {
        // The assignment destroys the tables of the former build, and the shared pointer still
        // refers to them until it is renewed a few lines below. Open the next screen only after
        // this method has finished.
        tables = std::make_unique<TrialWorkTables>();
        QString why;
        // The tables are filled from the server first; the build for the date then works on what
        // was filled.
        ASSERT_TRUE(tables->fill(db(), &why)) << why.toStdString();
        ASSERT_TRUE(trialbld(*tables, d));
        handover().trialTables = tables.get();
        ctx().date2 = d;
    }
    std::unique_ptr<bpt> statement(const char* l, const char* r)
    {
        // The two schedule types choose the statement: C and C give the trading account, D and D
        // the profit and loss account, A and B the balance sheet. They must be set before the
        // screen is made, since it shows its heading and lists as soon as it is constructed.
        handover().lsch1 = QLatin1String(l);
        handover().rsch1 = QLatin1String(r);
        return std::make_unique<bpt>();
    }
    static QStringList listRows(clist* l, const QString& set, const QStringList& cols)
    {
        QStringList out;
        ResultSet* r = rs(set);
        // Result set rows count from 1. If the set cannot be found the result is an empty list,
        // and the check after the loop then expects an empty list widget as well.
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            QStringList cells;
            // Trimming matters because amounts can be padded to a fixed width; the padding itself
            // is checked separately where it counts.
            for (const QString& c : cols) cells << r->valueAt(i, c).toString().trimmed();
            out << cells.join(u'|');
        }
        // Compares the widget with its set, so a list that was not refreshed after its data
        // changed is noticed at every use of this helper.
        EXPECT_EQ(l->list1()->model()->rowCount(), r ? r->rowCount() : 0);
        return out;
    }
    static QString half(const bpt::Half* line)
    {
        // Index 0 is the left half and 1 the right. The test asks isHidden and not isVisible
        // because most of these screens are never shown, and a child of a window that is not shown
        // counts as not visible whatever its own state. Both halves hidden gives an empty text.
        for (int k = 0; k < 2; ++k)
            if (!line[k].label->isHidden()) return line[k].label->text() + u'|' + line[k].box->text() + (k == 0 ? Q("|L") : Q("|R"));
        return {};
    }
    // The print's rows from row 1 to the last, empty ones kept; the file the reader opens.
    QStringList printed(bpt* s, QString* file = nullptr, Sheet* sheet = nullptr)
    {
        // Clears the results of an earlier print, so the file taken from the responder below is
        // the one this call opened.
        folder.clear();
        responder.clear();
        QString f;
        EXPECT_TRUE(s->print(&f));
        EXPECT_FALSE(responder.opened().isEmpty());
        // The caller gets the file that was handed to the reader, while the rows are read from the
        // path that print() returned.
        if (file) *file = responder.opened().isEmpty() ? f : responder.opened().last();
        const Sheet sh = readSheet(f);
        if (sheet) *sheet = sh;
        QStringList out;
        // lastKey() needs a map with at least one entry, hence the check for a sheet without
        // cells.
        const int last = sh.cells.isEmpty() ? 0 : sh.cells.lastKey();
        for (int r = 1; r <= last; ++r) out << sh.row(r);
        return out;
    }
    zavtest::PdfFacts pdfOf(const QString& workbook, const char* name)
    {
        // The PDF is written beside the workbook, in the folder that the next printed() call
        // clears, so its facts must be read before then.
        const QString pdf = QFileInfo(workbook).dir().filePath(QLatin1String(name) + Q(".pdf"));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(workbook, pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QLatin1String(name));
        return zavtest::readPdf(pdf);
    }
    zavtest::ReportFolder folder;
    // The fixture owns the tables; the handover holds only a bare pointer to them.
    std::unique_ptr<TrialWorkTables> tables;
    // One entry for each opening of the annexure, in order, so a test can check both how often it
    // was opened and with what.
    QStringList annexSeen;
    std::function<void()> annexAction;   // what the user did in the annexure
};

// Taking the address of takeWorkbook counts as a use of it although nothing here calls it, and the
// attribute spares the pointer itself an unused warning.
[[maybe_unused]] Sheet (*const kUnused)(zavtest::ReportFolder&) = takeWorkbook;

// The first four rows of a printed statement, made from the company name and settings given in
// SetUp. The fourth is an empty row, followed by the heading.
const QStringList kTitles = {Q("DEEPAK SILK MILLS"), Q("12 RING ROAD NEAR TEXTILE MARKET"), Q("SURAT"), Q("")};
const QDate kMarch(2024, 3, 31);

// The sections build on each other. Each change to the books is followed by a new build and a new
// screen, because a screen already open shows the balances it was made with.
TEST_F(FinalAccounts, TheCasesOnScreenAndInPrint)
{
    // Trading: debits 700 and 100 against a credit of 1000; the sales schedule's accounts are in
    // an annexure of their own.
    books("(1, 'PURCHASE', 'C', 0, 1, ''), (2, 'WAGES', 'C', 0, 2, ''), (3, 'SALES', 'C', 0, 0, 'S1')",
          "(10, 'PURCHASE A/C', '', '', 1, 0), (11, 'WAGES A/C', '', '', 2, 0), (12, 'SALES A/C', '', '', 3, 0)",
          "(10, 1, -700), (11, 1, -100), (12, 1, 1000)");
    buildAt(kMarch);
    auto t = statement("C", "C");
    EXPECT_EQ(t->heading()->text(), Q("TRADING A/C AS ON 31/03/2024"));
    EXPECT_EQ(t->statementChoice()->currentIndex(), 0);
    EXPECT_EQ(t->paperChoice()->currentText(), Q("Landscap"));
    EXPECT_EQ(listRows(t->leftList(), t->leftSet(), {Q("name"), Q("anex"), Q("amt")}), QStringList({Q("PURCHASE||700.00"), Q("WAGES||100.00")}));
    EXPECT_EQ(listRows(t->rightList(), t->rightSet(), {Q("name"), Q("anex"), Q("amt")}), QStringList({Q("SALES|S1|1000.00")}));
    EXPECT_EQ(half(t->carriedLine()), QString());
    EXPECT_EQ(half(t->resultLine()), Q("GROSS PROFIT|200.00|L"));
    EXPECT_EQ(t->leftTotal()->text(), Q("1000.00"));
    EXPECT_EQ(t->rightTotal()->text(), Q("1000.00"));
    QString file;
    Sheet sheet;
    const QStringList trading = printed(t.get(), &file, &sheet);
    EXPECT_EQ(trading.mid(0, 4), kTitles);
    // A printed row has eleven cells: one to five for the left side, the sixth as a gap, seven to
    // eleven for the right. Trailing empty cells are dropped from the text. An account's name is
    // in the second cell and its amount in the third, so it stands inside its schedule's amount in
    // the fifth. SALES has the mark S1, so its account is not listed below it.
    EXPECT_EQ(trading.mid(4), QStringList({Q("TRADING A/C AS ON 31/03/2024"), Q("DEBIT||||||CREDIT"),
                                           Q("PARTICULARS|||ANX|AMOUNT||PARTICULARS|||ANX|AMOUNT"),
                                           Q("PURCHASE||||700.00||SALES|||S1|1000.00"), Q("|PURCHASE A/C|700.00"),
                                           Q("WAGES||||100.00"), Q("|WAGES A/C|100.00"), Q(""), Q("GROSS PROFIT||||200.00"),
                                           Q("||||1000.00||||||1000.00")}))
        << qPrintable(trading.join(u'\n'));
    EXPECT_TRUE(sheet.titleRows(7)) << "rows 1 to 7 are the page titles";
    // Each side takes 20 + 145 + 70 + 40 + 65 = 340, with a gap of 10 between the two.
    EXPECT_EQ(sheet.widths, QStringList({Q("20"), Q("145"), Q("70"), Q("40"), Q("65"), Q("10"), Q("20"), Q("145"), Q("70"), Q("40"), Q("65")}));
    const zavtest::PdfFacts landscape = pdfOf(file, "trading-landscape");
    ASSERT_TRUE(landscape.ok) << landscape.error.toStdString();
    EXPECT_TRUE(landscape.landscape);
    EXPECT_EQ(landscape.pages, 1);
    for (const char* text : {"DEEPAK SILK MILLS", "12 RING ROAD NEAR TEXTILE MARKET", "SURAT", "DEBIT", "CREDIT", "TRADING A/C AS ON 31/03/2024"})
        EXPECT_TRUE(landscape.text.contains(QLatin1String(text))) << text << "\n" << landscape.text.toStdString();
    // The gaps between columns come out of the PDF as runs of spaces of no fixed length, so the
    // pattern asks for one or more.
    EXPECT_TRUE(landscape.text.contains(QRegularExpression(Q("PARTICULARS +ANX +AMOUNT +PARTICULARS +ANX +AMOUNT")))) << landscape.text.toStdString();
    EXPECT_TRUE(landscape.text.contains(QRegularExpression(Q("GROSS PROFIT +200\\.00")))) << landscape.text.toStdString();

    // Portrait: its own page and widths, no "ANX" headings.
    t->paperChoice()->setCurrentIndex(1);
    const QStringList portraitRows = printed(t.get(), &file, &sheet);
    // Index 6 is the seventh row, the column headings. The cell of the mark stays in its place but
    // is empty, so the amounts keep their columns.
    EXPECT_EQ(portraitRows.value(6), Q("PARTICULARS||||AMOUNT||PARTICULARS||||AMOUNT"));
    EXPECT_EQ(sheet.widths.value(1), Q("110"));
    const zavtest::PdfFacts portrait = pdfOf(file, "trading-portrait");
    ASSERT_TRUE(portrait.ok) << portrait.error.toStdString();
    EXPECT_FALSE(portrait.landscape);
    EXPECT_EQ(portrait.pages, 1);
    EXPECT_FALSE(portrait.text.contains(Q("ANX")));

    // Equal sides: "GROSS LOSS" 0.00 on the right on the screen, no closing line in print.
    ok("UPDATE tmas SET opbal=-900 WHERE id=10");
    // The purchases are now 900, and 900 + 100 equals the sales of 1000.
    buildAt(kMarch);
    t = statement("C", "C");
    EXPECT_EQ(half(t->resultLine()), Q("GROSS LOSS|0.00|R"));
    // The first seven rows are titles and headings. After the empty row the totals follow at once,
    // where the first print had its gross profit.
    EXPECT_EQ(printed(t.get()).mid(7), QStringList({Q("PURCHASE||||900.00||SALES|||S1|1000.00"), Q("|PURCHASE A/C|900.00"),
                                                    Q("WAGES||||100.00"), Q("|WAGES A/C|100.00"), Q(""),
                                                    Q("||||1000.00||||||1000.00")}));

    // The profit and loss account after that zero gross result: "GROSS PROFIT" 0 on the screen,
    // a "GROSS LOSS" row with an empty amount in print; a credit account inside the left
    // schedule prints negative.
    ok("INSERT INTO msch (id, name, type, altid, ord, anex) VALUES (4, 'EXPENSES', 'D', 0, 0, ''), (5, 'INCOME', 'D', 0, 0, 'I')");
    ok("INSERT INTO mas (id, name, city, add1, id_msch, id_mbook) VALUES (13, 'RENT', '', '', 4, 0), (14, 'REFUND', '', '', 4, 0), "
       "(15, 'COMMISSION', '', '', 5, 0)");
    // The expenses come to -600 + 100 = -500, against an income of 800, which leaves the net
    // profit of 300 checked below.
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (13, 1, -600), (14, 1, 100), (15, 1, 800)");
    buildAt(kMarch);
    auto pl = statement("D", "D");
    EXPECT_EQ(pl->heading()->text(), Q("PROFIT & LOSS A/C AS ON 31/03/2024"));
    EXPECT_EQ(half(pl->carriedLine()), Q("GROSS PROFIT|0.00|R"));
    EXPECT_EQ(half(pl->resultLine()), Q("NET PROFIT|300.00|L"));
    EXPECT_EQ(pl->leftTotal()->text(), Q("800.00"));
    EXPECT_EQ(pl->rightTotal()->text(), Q("800.00"));
    // The carried line stands above the schedules and has no amount cell. Accounts follow by name,
    // so REFUND comes before RENT, and INCOME's account is left out because that schedule carries
    // a mark.
    EXPECT_EQ(printed(pl.get()).mid(5), QStringList({Q("DEBIT||||||CREDIT"), Q("PARTICULARS|||ANX|AMOUNT||PARTICULARS|||ANX|AMOUNT"),
                                                     Q("GROSS LOSS"), Q("EXPENSES||||500.00||INCOME|||I|800.00"),
                                                     Q("|REFUND|-100.00"), Q("|RENT|600.00"), Q(""), Q("NET PROFIT||||300.00"),
                                                     Q("||||800.00||||||800.00")}));

    // Balance sheet: liabilities 1000, assets 1100, a net profit of 200.
    books("(1, 'CAPITAL', 'A', 0, 0, 'C'), (2, 'ASSETS', 'B', 0, 0, 'F'), (3, 'SALES', 'C', 0, 0, '')",
          "(10, 'CAPITAL A/C', '', '', 1, 0), (11, 'MACHINE', '', '', 2, 0), (12, 'SALES A/C', '', '', 3, 0)",
          "(10, 1, 1000), (11, 1, -1100), (12, 1, 200)");
    buildAt(kMarch);
    auto bs = statement("A", "B");
    EXPECT_EQ(bs->statementChoice()->currentIndex(), 2);
    // The sales of 200 are neither asset nor liability; they reach the balance sheet as profit.
    // The left side is 1000 + 200 = 1200, the right 1100, so the right needs 100 more.
    EXPECT_EQ(half(bs->carriedLine()), Q("NET PROFIT|200.00|L"));
    EXPECT_EQ(half(bs->resultLine()), Q("DIFFERENCE IN BALANCE SHEET|100.00|R"));
    EXPECT_EQ(bs->leftTotal()->text(), Q("1200.00"));
    EXPECT_EQ(bs->rightTotal()->text(), Q("1200.00"));
    zavtest::shot(bs.get(), "bpt.png");
    const QStringList sheetRows = printed(bs.get(), &file);
    // Without the profit the left side has 1000 against 1100, so the same 100 now stands on the
    // left and the totals are 1100.
    EXPECT_EQ(sheetRows.mid(5), QStringList({Q("LIABILITIES||||||ASSETS"), Q("PARTICULARS|||ANX|AMOUNT||PARTICULARS|||ANX|AMOUNT"),
                                             Q("CAPITAL|||C|1000.00||ASSETS|||F|1100.00"), Q(""),
                                             Q("DIFFERENCE IN BALANCE SHEET||||100.00"), Q("||||1100.00||||||1100.00")}));
    const zavtest::PdfFacts sheetPdf = pdfOf(file, "balance-sheet");
    ASSERT_TRUE(sheetPdf.ok) << sheetPdf.error.toStdString();
    EXPECT_TRUE(sheetPdf.text.contains(QRegularExpression(Q("LIABILITIES +ASSETS")))) << sheetPdf.text.toStdString();
    EXPECT_FALSE(sheetPdf.text.contains(Q("NET PROFIT"))) << "the printed balance sheet has no net result line";

    // Empty lists: seven title rows, one empty body row, a totals row with empty amounts.
    books("(1, 'CAPITAL', 'A', 0, 0, '')", "(10, 'CAPITAL A/C', '', '', 1, 0)", "(10, 1, 0)");
    // The only account has a zero balance, which leaves its schedule out and both lists empty.
    buildAt(kMarch);
    bs = statement("A", "B");
    const QStringList empty = printed(bs.get(), nullptr, &sheet);
    EXPECT_EQ(empty.size(), 9) << qPrintable(empty.join(u'\n'));
    EXPECT_EQ(empty.mid(7), QStringList({Q(""), Q("")}));
    // The row text reads the same whether an empty cell was written or is absent, so the cells
    // themselves are looked up: columns 5 and 11 hold the two totals.
    EXPECT_TRUE(sheet.cells.value(9).contains(5) && sheet.cells.value(9).contains(11)) << "the totals row is written, its amounts empty";
}

// Follows one screen through several rebuilds, so each step starts from the date, statement and
// highlight left by the one before.
TEST_F(FinalAccounts, RebuildAnnexureAndAFailedRead)
{
    books("(1, 'CAPITAL', 'A', 0, 0, ''), (2, 'BANK', 'B', 0, 0, ''), (3, 'SALES', 'C', 0, 0, ''), (4, 'RENT', 'D', 0, 0, '')",
          "(10, 'CAPITAL A/C', '', '', 1, 0), (11, 'BANK A/C', '', '', 2, 0), (12, 'SALES A/C', '', '', 3, 0), (13, 'RENT A/C', '', '', 4, 0)",
          "(10, 1, 1000), (11, 1, -1000)");
    // Two balanced entries: in January the bank is debited with 500 against sales, in February it
    // is credited with 150 against rent. The profit at the end of March is 500 - 150 = 350, at the
    // end of January 500.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 3, 11, '20240110', -500), (1, 3, 12, '20240110', 500), "
       "(2, 3, 11, '20240210', 150), (2, 3, 13, '20240210', -150)");
    buildAt(kMarch);
    auto s = statement("A", "B");
    EXPECT_EQ(half(s->carriedLine()), Q("NET PROFIT|350.00|L"));

    // Another date and statement by the rebuild: the opener's tables follow.
    s->dateBox()->setValue(QDate(2024, 1, 31));
    // Changing the boxes is only the request; the heading, the handover and the context are
    // checked after rebuild() has taken them over.
    s->statementChoice()->setCurrentIndex(0);
    ASSERT_TRUE(s->rebuild());
    EXPECT_EQ(s->heading()->text(), Q("TRADING A/C AS ON 31/01/2024"));
    EXPECT_EQ(handover().lsch1, Q("C"));
    EXPECT_EQ(handover().rsch1, Q("C"));
    EXPECT_EQ(ctx().date2, QDate(2024, 1, 31));
    EXPECT_EQ(half(s->resultLine()), Q("GROSS PROFIT|500.00|L"));
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT clbal FROM %1 WHERE id=13").arg(tables->mas()->table())).toDouble(), 0.0)
        << "the rent of February is not in the opener's tables any more";

    // F3 on the sales schedule: the annexure with its id, group 0 and the box's date; then the
    // tables are rebuilt and the same schedule is highlighted again.
    s->dateBox()->setValue(QDate(2024, 3, 31));
    // F3 acts on the highlighted row, so one has to be current before the key is sent. Row 0 is
    // the sales schedule, with id 3.
    s->rightList()->list1()->setCurrentRow(0);
    QTest::keyClick(s->rightList()->list1(), Qt::Key_F3);
    EXPECT_EQ(annexSeen, QStringList({Q("3|0|2024-03-31")}));
    // The heading has moved on to March although the test did not call rebuild() itself: returning
    // from the annexure did it, with the date in the box.
    EXPECT_EQ(s->heading()->text(), Q("TRADING A/C AS ON 31/03/2024"));
    EXPECT_EQ(s->rightList()->list1()->currentRow(), 0);
    const int rentRow = 0;
    s->statementChoice()->setCurrentIndex(1);
    ASSERT_TRUE(s->rebuild());
    EXPECT_EQ(listRows(s->leftList(), s->leftSet(), {Q("name"), Q("amt")}), QStringList({Q("RENT|150.00")}));
    s->leftList()->list1()->setCurrentRow(rentRow);
    // The first argument says that the row is one of the left list, the second is its number there
    // counted from 0.
    s->openAnnexure(true, rentRow);
    EXPECT_EQ(annexSeen.last(), Q("4|0|2024-03-31"));
    EXPECT_EQ(s->leftList()->list1()->currentRow(), rentRow) << "highlighted again";
    // A rent refunded meanwhile: the schedule is on the other side, and not highlighted there.
    annexAction = [this] { ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (3, 3, 13, '20240301', 400)"); };
    s->openAnnexure(true, rentRow);
    annexAction = nullptr;
    EXPECT_EQ(listRows(s->leftList(), s->leftSet(), {Q("name"), Q("amt")}), QStringList());
    EXPECT_EQ(listRows(s->rightList(), s->rightSet(), {Q("name"), Q("amt")}), QStringList({Q("RENT|250.00")}));
    // A row below 0 means that nothing is current in the list.
    EXPECT_LT(s->rightList()->list1()->currentRow(), 0);
    // Takes the refund away again, so the rent is back on the left with 150 for the comparison
    // that follows.
    ok("DELETE FROM zlgr WHERE uid=3");
    ASSERT_TRUE(s->rebuild());

    // A failed read: its message, nothing written, the screen open with what it showed.
    const QStringList before = listRows(s->leftList(), s->leftSet(), {Q("name"), Q("amt")});
    // Drops earlier messages, so that the single one counted below must come from the failed read.
    responder.clear();
    // Renaming the table makes the read fail on a real server without losing a row. It is renamed
    // back before the first check that can end the test, so that a failure does not leave the
    // table missing.
    ok("RENAME TABLE zlgr TO zlgr_away");
    s->dateBox()->setValue(QDate(2024, 2, 29));
    // isVisible() holds only for a window that has been shown, so without this the check that the
    // screen stays open would mean nothing.
    s->show();
    EXPECT_FALSE(s->rebuild());
    ok("RENAME TABLE zlgr_away TO zlgr");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts().first().contains(Q("zlgr"))) << responder.texts().first().toStdString();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(listRows(s->leftList(), s->leftSet(), {Q("name"), Q("amt")}), before);
    // The box asks for 29 February, but the heading still names the date of the last build that
    // succeeded.
    EXPECT_EQ(s->heading()->text(), Q("PROFIT & LOSS A/C AS ON 31/03/2024"));
    // The two lines each of entries 1 and 2 are still there.
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM zlgr")).toInt(), 4);
}

// ---- The trial balance on screen ------------------------------------------------------------

// Credits 25.50 larger than debits: schedules 1 capital (A), 2 assets (B), 3 loans (A,
// alternate 9, which is missing), 4 trading (C).
class TrialView : public FinalAccounts {
protected:
    void SetUp() override
    {
        // The base sets up empty tables and the screens first; the books written next would be
        // deleted if the order were turned round.
        FinalAccounts::SetUp();
        // The debits are 1500 + 474.50 = 1974.50 and the credit is 2000, hence the difference of
        // 25.50. SALES and LOAN X start at zero and are given amounts later, when a test needs
        // them.
        books("(1, 'CAPITAL', 'A', 0, 0, ''), (2, 'ASSETS', 'B', 0, 0, ''), (3, 'LOANS', 'A', 9, 0, ''), (4, 'TRADING', 'C', 0, 0, '')",
              "(10, 'CAPITAL A/C', 'SURAT', 'RING ROAD', 1, 0), (11, 'MACHINE', 'AHMEDABAD', '', 2, 0), (12, 'ANAND', 'VAPI', 'GIDC', 2, 0), "
              "(13, 'SALES', 'BARODA', '', 4, 0), (14, 'LOAN X', 'PUNE', '', 3, 0)",
              "(10, 1, 2000), (11, 1, -1500), (12, 1, -474.50), (13, 1, 0), (14, 1, 0)");
    }
    std::unique_ptr<bpt_trialview> view()
    {
        // The screen takes its date from the context when it is made. The working tables must have
        // been built and handed over before this is called.
        ctx().date2 = kMarch;
        return std::make_unique<bpt_trialview>();
    }
    static QStringList rows(bpt_trialview* v)
    {
        return listRows(v->balanceList(), v->listName(), {Q("account"), Q("city"), Q("dr"), Q("cr")});
    }
};

TEST_F(TrialView, DifferenceStylesSearchAndTheMissingAlternate)
{
    buildAt(kMarch);
    auto v = view();
    EXPECT_EQ(v->windowTitle(), Q("TRIAL BALANCE"));
    EXPECT_FALSE(v->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(v->timeLabel()->text(), Q("......"));
    EXPECT_EQ(v->dateBox()->value().toDate(), kMarch);
    EXPECT_EQ(v->styleChoice()->currentText(), Q("Schedule Wise"));
    // In this style a row is a whole schedule: its name fills the account column and the city
    // stays empty. LOANS and TRADING have only zero balances and do not appear.
    EXPECT_EQ(rows(v.get()), QStringList({Q("ASSETS||1974.50|"), Q("CAPITAL|||2000.00")}));
    ResultSet* list = rs(v->listName());
    ASSERT_NE(list, nullptr);
    // The helper trims its cells, so the width is checked on the raw value: eleven spaces and the
    // seven characters of 1974.50. An empty amount is padded to the same width.
    EXPECT_EQ(list->valueAt(1, Q("dr")).toString(), Q("           1974.50")) << "18 wide";
    EXPECT_EQ(list->valueAt(1, Q("cr")).toString().size(), 18);
    EXPECT_EQ(v->debitTotal()->text(), Q("1974.50"));
    EXPECT_EQ(v->creditTotal()->text(), Q("2000.00"));
    EXPECT_FALSE(v->differenceLabel()->isHidden());
    EXPECT_FALSE(v->showDifferenceButton()->isHidden());
    EXPECT_EQ(v->debitDifference()->text(), Q("25.50")) << "credits larger: the debit box";
    EXPECT_EQ(v->creditDifference()->text(), QString());

    // The name styles: by name, then by city; the search moves the list there only.
    v->styleChoice()->setCurrentIndex(bpt_trialview::NameWise);
    EXPECT_EQ(rows(v.get()), QStringList({Q("ANAND|VAPI|474.50|"), Q("CAPITAL A/C|SURAT||2000.00"), Q("MACHINE|AHMEDABAD|1500.00|")}));
    v->styleChoice()->setCurrentIndex(bpt_trialview::CityNameWise);
    // The cities in order are AHMEDABAD, SURAT and VAPI, which turns the order of the names round.
    EXPECT_EQ(rows(v.get()), QStringList({Q("MACHINE|AHMEDABAD|1500.00|"), Q("CAPITAL A/C|SURAT||2000.00"), Q("ANAND|VAPI|474.50|")}));
    // The search has its own result set, filled here; it must exist before an account can be
    // chosen in it.
    v->accountSearch()->init();
    ResultSet* search = rs(v->accountSearch()->ialias);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->rowCount(), 3) << "the accounts with a balance";
    v->accountSearch()->setSeleval(12);
    // Account 12 is ANAND, third in city order and therefore row 2 counted from 0.
    EXPECT_EQ(v->balanceList()->list1()->currentRow(), 2);
    v->balanceList()->list1()->setCurrentRow(0);
    EXPECT_EQ(lookupId(v->accountSearch()), 11) << "the list's row goes into the search";
    v->styleChoice()->setCurrentIndex(bpt_trialview::ScheduleWise);
    v->balanceList()->list1()->setCurrentRow(1);
    // Account 11 is a valid choice, but the rows are schedules now, so the highlight has to stay
    // on row 1, where the line above put it.
    v->accountSearch()->setSeleval(11);
    EXPECT_EQ(v->balanceList()->list1()->currentRow(), 1) << "not in Schedule Wise";

    // Debits larger by 25.50: the credit box; the rebuild returns to Schedule Wise with that
    // date's totals.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 3, 11, '20240401', -51), (1, 3, 13, '20240401', 0)");
    v->styleChoice()->setCurrentIndex(bpt_trialview::NameWise);
    // The extra debit of 51 is dated 1 April and counts only when the box is moved to that day:
    // 1974.50 + 51 = 2025.50 against 2000. The difference is 25.50 again, now on the other side.
    v->dateBox()->setValue(QDate(2024, 4, 1));
    ASSERT_TRUE(v->rebuild());
    EXPECT_EQ(v->asOn(), QDate(2024, 4, 1));
    EXPECT_EQ(v->styleChoice()->currentIndex(), int(bpt_trialview::ScheduleWise));
    EXPECT_TRUE(v->timeLabel()->text().contains(QRegularExpression(Q("^Seconds: \\d+\\.\\d\\d$")))) << v->timeLabel()->text().toStdString();
    EXPECT_EQ(v->debitTotal()->text(), Q("2025.50"));
    EXPECT_EQ(v->creditDifference()->text(), Q("25.50"));
    EXPECT_EQ(v->debitDifference()->text(), QString());

    // Balanced: no label, boxes or button.
    ok("UPDATE zlgr SET amt=-25.50 WHERE id_mas=11");
    // With the entry cut to 25.50 the debits are 1974.50 + 25.50 = 2000, equal to the credits.
    ASSERT_TRUE(v->rebuild());
    for (QWidget* w : {static_cast<QWidget*>(v->differenceLabel()), static_cast<QWidget*>(v->debitDifference()),
                       static_cast<QWidget*>(v->creditDifference()), static_cast<QWidget*>(v->showDifferenceButton())})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();

    // A loan with a debit moves to its alternate, which is missing: out of the schedule totals,
    // still in the name styles; the difference screen lists it.
    ok("UPDATE tmas SET opbal=-100 WHERE id=14");
    // Capital rises by the same 100 that the loan is in debit. All accounts together balance at
    // 2100, but the schedules lack the loan and show 2000 against 2100.
    ok("UPDATE tmas SET opbal=2100 WHERE id=10");
    ASSERT_TRUE(v->rebuild());
    EXPECT_EQ(v->debitTotal()->text(), Q("2000.00"));
    EXPECT_EQ(v->creditTotal()->text(), Q("2100.00"));
    zavtest::shot(v.get(), "bpt_trialview.png");
    v->styleChoice()->setCurrentIndex(bpt_trialview::NameWise);
    EXPECT_TRUE(rows(v.get()).contains(Q("LOAN X|PUNE|100.00|")));
    EXPECT_EQ(v->debitTotal()->text(), Q("2100.00"));
    EXPECT_TRUE(v->showDifferenceButton()->isHidden());
    // The button is hidden in the name styles, where the totals agree. The style has to go back to
    // schedules before the button can be used below.
    v->styleChoice()->setCurrentIndex(bpt_trialview::ScheduleWise);
    QStringList seen;
    // The handler is set before the click because the click does not return until the dialog is
    // closed, which the handler does with its exit button as its last step.
    zavtest::whenModal<tbl_error>([&](tbl_error* e) {
        seen << e->dateBox()->text() << e->debitTotal()->text() << e->creditTotal()->text() << e->difference()->text();
        seen << listRows(e->accounts(), e->listName(), {Q("account"), Q("city"), Q("dr"), Q("cr")});
        zavtest::shot(e, "tbl_error.png");
        e->findChild<QPushButton*>(Q("cmdexit"))->click();
    });
    v->showDifferenceButton()->click();
    // The difference of 100.00 is exactly the loan that no schedule took in.
    EXPECT_EQ(seen, QStringList({Q("01/04/2024"), Q("2000.00"), Q("2100.00"), Q("100.00"), Q("LOAN X|PUNE|100.00|")}));

    // The list takes another build at its next reading (F5).
    ok("UPDATE tmas SET opbal=2200 WHERE id=10");
    // Builds the tables directly and not through the screen, which therefore still shows 2100.00
    // until the key is pressed.
    ASSERT_TRUE(trialbld(*tables, QDate(2024, 4, 1)));
    EXPECT_EQ(v->creditTotal()->text(), Q("2100.00"));
    QTest::keyClick(v->balanceList()->list1(), Qt::Key_F5);
    EXPECT_EQ(v->creditTotal()->text(), Q("2200.00"));
}

// Enter on a schedule's row opens its annexure, as a double click does.
TEST_F(TrialView, EnterOnARowOpensItsAnnexure)
{
    // With this flag set and both statement sides cleared, the build below opens the trial balance
    // screen. The handover is shared, so values from an earlier statement must not remain in it.
    handover().istb1 = true;
    handover().lsch1.clear();
    handover().rsch1.clear();
    auto opener = std::make_unique<bpt_trial>();
    opener->setAsOn(kMarch);
    // Both handlers must be in place before build(), which waits on each of these dialogs in turn.
    // Escape is enough to let it go on.
    zavtest::whenModal<clstkfeed>([](clstkfeed* f) { QTest::keyClick(f, Qt::Key_Escape); });
    zavtest::whenModal<bpt_trialview>([&](bpt_trialview* v) {
        QWidget* list = v->balanceList()->list1();
        // The keys go to the list itself: Down makes a row current and Return then acts on it.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // Closing the screen is what lets the waiting build() return.
        v->findChild<QPushButton*>(Q("cmdexit"))->click();
    });
    ASSERT_TRUE(opener->build());
    ASSERT_EQ(annexSeen.size(), 1);
    // The schedule id is left open here; only the group 0 and the date of the trial balance are
    // checked.
    EXPECT_TRUE(annexSeen[0].endsWith(Q("|0|2024-03-31"))) << qPrintable(annexSeen[0]);
    opener->exitScreen();
}

// Works on the opener's own tables through a trial balance screen it has opened, and checks
// afterwards what the opener has to print. What the handler sees is collected in a list and
// compared once build() has returned.
TEST_F(TrialView, TheAnnexureRebuildsTheOpenersTablesAndAFailedRebuildLosesNothing)
{
    handover().istb1 = true;
    handover().lsch1.clear();
    handover().rsch1.clear();
    auto opener = std::make_unique<bpt_trial>();
    opener->setAsOn(kMarch);
    // A balanced entry of 100 in the middle of March. The assets are 1974.50 + 100 = 2074.50 at
    // the end of the month but 1974.50 on the first, so the amount tells for which date a build
    // was made.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 3, 11, '20240315', -100), (1, 3, 10, '20240315', 100)");
    QStringList seen;
    zavtest::whenModal<clstkfeed>([](clstkfeed* f) { QTest::keyClick(f, Qt::Key_Escape); });
    zavtest::whenModal<bpt_trialview>([&](bpt_trialview* v) {
        seen << v->debitTotal()->text();
        // A double-click on ASSETS with another date in the box.
        v->dateBox()->setValue(QDate(2024, 3, 1));
        // Sends the signal that a real double click gives, for row 0, which is ASSETS with id 2.
        emit v->balanceList()->list1()->doubleClicked(v->balanceList()->list1()->model()->index(0, 0));
        // The annexure gets the date of the box, 1 March, while the total shown stays at 2074.50
        // and row 0 is current again.
        seen << annexSeen.join(u',') << QString::number(v->balanceList()->list1()->currentRow()) << v->debitTotal()->text();
        // A failed read: its message, the screen open with its list.
        responder.clear();
        // The table is renamed back as soon as the failed rebuild has returned, so the readings
        // and the good rebuild after it find the ledger in place.
        ok("RENAME TABLE zlgr TO zlgr_away");
        const QStringList before = rows(v);
        seen << QString::number(v->rebuild());
        ok("RENAME TABLE zlgr_away TO zlgr");
        seen << QString::number(responder.texts().size()) << QString::number(rows(v) == before) << QString::number(v->isVisible());
        ASSERT_TRUE(v->rebuild());
        v->dateBox()->setValue(QDate(2024, 3, 1));
        // The last build before leaving, with 1 March in the box; the opener's tables keep this
        // state when the screen closes.
        v->openAnnexure(0);
        v->findChild<QPushButton*>(Q("cmdexit"))->click();
    });
    ASSERT_TRUE(opener->build());
    // After the four values up to the second 2074.50 come the failed rebuild as 0, one message, an
    // unchanged list and a screen that is still visible.
    EXPECT_EQ(seen, QStringList({Q("2074.50"), Q("2|0|2024-03-01"), Q("0"), Q("2074.50"), Q("0"), Q("1"), Q("1"), Q("1")}));
    EXPECT_EQ(annexSeen, QStringList({Q("2|0|2024-03-01"), Q("2|0|2024-03-01")}));
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM zlgr")).toInt(), 2);

    // The opener's print shows the annexure's date: the machine without March's 100.00.
    folder.clear();
    opener->styleChoice()->setCurrentIndex(0);
    QString f;
    ASSERT_TRUE(opener->print(&f));
    const Sheet one = readSheet(f);
    // At the end of March the machine would stand at 1500 + 100 = 1600.00. The 1500.00 shows that
    // the opener prints from the tables the annexure rebuilt for 1 March, not from its own first
    // build.
    EXPECT_TRUE(one.rows().contains(Q("|MACHINE|AHMEDABAD|1500.00"))) << qPrintable(one.rows().join(u'\n'));
    opener->exitScreen();
}

} // namespace
