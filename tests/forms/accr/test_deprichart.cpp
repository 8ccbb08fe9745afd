// The depreciation chart on the real server: the rates screen and its write-back, the chart's
// figures in the workbook and its PDF, the posting that replaces the year's depreciation
// voucher, its refusals, and the removal of the year's postings.
#include "accrscreens.h"
#include "connection.h"
#include "context.h"
#include "deprichart.h"
#include "modal.h"
#include "mygrid.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "rowsource.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "startup.h"
#include "testdb.h"
#include "trialbal.h"
#include "txt.h"
#include "workbookcells.h"
#include "xlobj.h"
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
// Amounts and rates are built from text, so a value such as 587.5 reaches Decimal without passing
// through a double.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
[[maybe_unused]] Sheet (*const kUnused)(zavtest::ReportFolder&) = takeWorkbook;

// Four fixed assets of the year 2024-25 and their counter-accounts, every voucher balanced:
// MACHINERY (opening 100000 Dr, purchases 20000 in the first half and 10000 in the second, two
// credits that are no disposals, last year's-style depreciation line of this year),
// BUILDING (an opening of 3000 made of the master's 2000, a line of March 2024 and last
// year's depreciation), VEHICLE (both rates
// 0) and FURNITURE (a second-half sale above its purchases, and a transfer in a sales book).
class DepChart : public DbTest {
protected:
    // Builds the same books for each test: tables emptied, masters and vouchers inserted, settings
    // and year set, screens registered. The ASSERTs leave SetUp at once, and GoogleTest then skips
    // the test body but still runs TearDown.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        ASSERT_TRUE(createLocalFiles());
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrpara", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The trigger belongs to one test that makes inserts into zlgr fail. Dropping it here too
        // covers a run that stopped before its TearDown, since the voucher inserts below go into
        // the same table.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        // The chart finds its assets through schtype 4: the refusal test sets it to 0 on this row
        // and the chart reports that there are no fixed assets.
        ok("INSERT INTO msch (id, name, type, schtype) VALUES (1, 'FIXED ASSETS', 'B', 4), (2, 'EXPENSES', 'D', 0), "
           "(3, 'CAPITAL', 'A', 3), (4, 'CREDITORS', 'A', 2)");
        // A debit is negative and a credit positive. The openings sum to zero: 100000 + 2000 +
        // 50000 + 10000 Dr against 162000 Cr on the capital account. deprt is the 12-month rate
        // and deprt1 the 6-month rate.
        ok("INSERT INTO mas (id, name, id_msch, opbal, deprt, deprt1) VALUES (10, 'MACHINERY', 1, -100000, 0, 0), "
           "(11, 'BUILDING', 1, -2000, 19.5, 2.5), (12, 'VEHICLE', 1, -50000, 0, 0), (13, 'FURNITURE', 1, -10000, 10, 5), "
           "(50, 'DEPRECIATION', 2, 0, 0, 0), (60, 'CAPITAL A/C', 3, 162000, 0, 0), (61, 'SUPPLIER', 4, 0, 0, 0)");
        // The openings stand a second time here, per branch, and repeat those of mas. A test that
        // changes an opening changes both tables.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (10, 1, -100000), (11, 1, -2000), (12, 1, -50000), (13, 1, -10000), "
           "(60, 1, 162000)");
        // The posting finds its book by the code DEP, not by the name; a test renames the code to
        // see the refusal. Book 3 is the id that posted() and the row counts rely on.
        ok("INSERT INTO mbook (id, name, type, book) VALUES (1, 'JOURNAL', 'J', 'JRN'), (2, 'SALES', 'S', 'SLI'), "
           "(3, 'DEPRECIATION', 'J', 'DEP'), (4, 'PURCHASE', 'P', 'PUR')");
        // Each voucher's asset line, then its counter line on the supplier.
        struct V {
            int uid, book, account;
            const char* date;
            const char* amt;
            const char* desa;
        };
        // Amounts are signed from the asset's side. FURNITURE's second half comes to 1000 - 3000 -
        // 400 = -2400: the 3000 counts as a disposal although it stands in the journal, the 400
        // because of its sales book. MACHINERY's 700 and 300, journal credits with other texts,
        // stay out of the chart. Changing a text or a book here can therefore change the expected
        // figures.
        const V vouchers[] = {
            {1, 4, 10, "20240615", "-20000", "Lathe"},
            {2, 4, 10, "20241115", "-10000", "Drill"},
            {3, 1, 10, "20240710", "700", "Sold to party"},
            {4, 1, 10, "20250105", "300", "Transfer"},
            {5, 1, 11, "20240301", "-1100", "Repairs capitalised"},
            {6, 4, 13, "20241201", "-1000", "Chairs"},
            {7, 1, 13, "20250110", "3000", "Sale of old machine"},
            {8, 2, 13, "20250120", "400", "Transfer"},
            // A depreciation line of this year, and one of the year before, in the book of DEP.
            {9, 3, 10, "20240930", "5000", "DEPRECIATION"},
            {10, 3, 11, "20240315", "100", "DEPRECIATION"},
        };
        for (const V& v : vouchers) {
            const QString row = QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)");
            // One insert writes both lines under the same uid, the second on account 61 with the
            // amount negated, so the voucher sums to zero. The trial balance test depends on that.
            // Passing all the values in one arg() call fills the placeholders in a single pass, so
            // text already inserted is not searched for further ones.
            ok(QStringLiteral("INSERT INTO zlgr (uid, uid_pstunq, id_mbook, id_mas, date, amt, desa) VALUES ") +
               row.arg(QString::number(v.uid), QString::number(v.uid), QString::number(v.book), QString::number(v.account),
                       sqlq(QLatin1String(v.date)), QLatin1String(v.amt), sqlq(QLatin1String(v.desa))) +
               u',' +
               row.arg(QString::number(v.uid), QString::number(v.uid), QString::number(v.book), Q("61"), sqlq(QLatin1String(v.date)),
                       (-D(v.amt)).toString(2), sqlq(QLatin1String(v.desa))));
        }
        ok("INSERT INTO yrpara (tbdate) VALUES ('')");
        // The user's right for the chart is held in lv. At 1 the tests may edit rates, post and
        // delete; later tests raise it to 5 and to 4 to have an edit and a deletion refused.
        ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'depcht', 1, 0)");
        clearSettings();
        // Names account 50 as the one the depreciation is debited to. The refusal test renumbers
        // that account in mas, so that this setting points at nothing.
        setSetting(Q("cddepri"), SettingValue::account(50));
        ctx().compname = Q("DEEPAK SILK MILLS");
        // The year's limits decide which lines fall into the opening, which half a purchase
        // belongs to and which postings are replaced. A line of March 2024 is thus opening, and
        // one of November 2024 is second half.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The branch reappears as the last column of the posted rows, and it matches the branch of
        // the openings in tmas.
        ctx().branchcode = Q("1");
        ctx().usercd = Q("U1");
        // The registry is emptied first, so the menu test can find the chart only through the
        // registration on the next line.
        clearScreens();
        registerAccrScreens();
    }
    void TearDown() override
    {
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS zlgr_refuse"));
        // The context outlives a single test, so a delete window opened in one would otherwise
        // still be open in the next.
        ctx().time2delauth = 0;
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    // The rates screen, when it opens, types `rates` (row, column, text) and closes.
    void typeRates(QVector<std::tuple<int, int, const char*>> rates, QStringList* seen = nullptr)
    {
        // This only arms a callback and must be called before view(), which does not return until
        // the rates screen is closed. The rates are captured by value because the callback runs
        // after typeRates has returned; `seen` is a plain pointer, so the caller's list must still
        // exist then.
        zavtest::whenModal<deprichartpercentfeed>([rates, seen](deprichartpercentfeed* f) {
            RowSourceModel* m = f->grid()->rowModel();
            if (seen) {
                *seen << f->windowTitle();
                *seen << m->headerData(0, Qt::Horizontal).toString() + u'|' + m->headerData(1, Qt::Horizontal).toString() + u'|' +
                             m->headerData(2, Qt::Horizontal).toString();
                // The rows are read before anything is typed, so `seen` holds the stored rates and
                // not the new ones.
                for (int r = 0; r < m->rowCount(); ++r)
                    *seen << m->data(m->index(r, 0)).toString() + u'|' + m->data(m->index(r, 1)).toString() + u'|' +
                                 m->data(m->index(r, 2)).toString();
                *seen << (m->flags(m->index(0, 0)).testFlag(Qt::ItemIsEditable) ? Q("name editable") : Q("name read-only"));
            }
            // Rows follow the name order of the assets: 0 BUILDING, 1 FURNITURE, 2 MACHINERY, 3
            // VEHICLE. Column 1 is the 12-month rate and column 2 the 6-month rate. The result of
            // setData is not checked, because some tests type values that are meant to be refused.
            for (const auto& [row, col, text] : rates) m->setData(m->index(row, col), QLatin1String(text));
            if (const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !dir.isEmpty()) {
                // The event loop runs for a moment before the grab, so the window has time to
                // paint.
                QTest::qWait(1200);
                f->grab().save(dir + Q("/deprichartpercentfeed.png"));
            }
            // Escape closes the screen without discarding what was typed: the tests find the
            // accepted rates in mas afterwards, and the chart goes on to its figures.
            QTest::keyClick(f, Qt::Key_Escape);
        });
    }
    // The year's rows of the depreciation voucher: account and amount, in account order.
    QStringList posted()
    {
        // The voucher that the chart posts is recognised by uid 99999999 in book 3. The seeded
        // depreciation lines, with uids 9 and 10, therefore never appear in this list.
        QStringList out;
        (void)db()->forEachRow(Q("SELECT id_mas, CONCAT(amt), cd, desa, desb, date, uid_pstunq, id_pstbook, id_mbrnch FROM zlgr "
                                 "WHERE id_mbook=3 AND uid=99999999 ORDER BY id_mas"),
                               [&](const RawRow& r) {
                                   QStringList c;
                                   for (unsigned i = 0; i < r.count; ++i) c << r.text(i).trimmed();
                                   out << c.join(u'|');
                               });
        return out;
    }
    // Callers wrap amounts in CONCAT, so the server returns them as text with their stored
    // decimals, such as 0.00.
    QString scalarText(const char* sql) { return db()->scalar(QLatin1String(sql)).toString(); }
    // The chart as its reader sees it: the PDF of the file the spreadsheet application was given
    // (it carries the page set-up), its first page kept as `name` when pictures are asked for.
    zavtest::PdfFacts chartPdf(const deprichart& s, const char* name)
    {
        zavtest::PdfFacts f;
        // Asking an empty list for its last element is not allowed in Qt, so a chart that opened
        // no file comes back as an error text that the calling test prints.
        if (responder.opened().isEmpty()) {
            f.error = Q("nothing was opened");
            return f;
        }
        // The PDF is written beside the report, while its source is the file handed to the
        // spreadsheet application.
        const QString pdf = QFileInfo(s.lastReport()).dir().filePath(QLatin1String(name) + Q(".pdf"));
        if (!xlConvertToPdf(responder.opened().last(), pdf, &f.error)) return f;
        zavtest::keepFirstPage(pdf, QLatin1String(name));
        return zavtest::readPdf(pdf);
    }
    // As a member of the fixture it is new for each test, since GoogleTest constructs a fixture
    // object per test.
    zavtest::ReportFolder folder;
};

TEST_F(DepChart, RatesScreenTakesRatesUpTo9999AndTheChartCountsAdditionsAndDisposals)
{
    deprichart s;
    // No is the preset choice, and the rest of this test leaves it so; that is why nothing may be
    // posted at the end.
    EXPECT_TRUE(s.postNo()->isChecked());
    EXPECT_EQ(s.postDateBox()->value().toDate(), QDate(2025, 3, 31)) << "no remembered date: the year's last day";
    QStringList seen;
    // 100 and a negative rate are refused with a message; 15 and 7.5 are taken.
    typeRates({{2, 1, "100"}, {2, 2, "-1"}, {2, 1, "15"}, {2, 2, "7.5"}}, &seen);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(seen, QStringList({Q("Set Dep. Percent of Fixed Assets"), Q("Fixed Assets|Dep.% 12 months|Dep.% 6 months"),
                                 Q("BUILDING|19.50|2.50"), Q("FURNITURE|10.00|5.00"), Q("MACHINERY|0.00|0.00"), Q("VEHICLE|0.00|0.00"),
                                 Q("name read-only")}));
    // The two refused entries give one message each, naming their column. The later 15 and 7.5 go
    // into the same cells and add no message.
    EXPECT_EQ(responder.texts(), QStringList({Q("Enter a number from 0 to 99.99 in Dep.% 12 months."),
                                              Q("Enter a number from 0 to 99.99 in Dep.% 6 months.")}));
    EXPECT_EQ(scalarText("SELECT CONCAT(deprt, '|', deprt1) FROM mas WHERE id=10"), Q("15.00|7.50"));

    // The figures, asset by asset (name order): opening, A1, F, A2, H, D, N.
    struct Want {
        const char* name;
        const char *opening, *a1, *f, *a2, *h, *d, *n;
    };
    // MACHINERY shows the method: F = (100000 + 20000) x 15% = 18000, H = 10000 x 7.5% = 750, D =
    // 18750 and N = 130000 - 18750 = 111250. In FURNITURE H is negative, -2400 x 5% = -120, and
    // lowers the charge to 880. The opening keeps its ledger sign, negative for debit, while
    // additions count as positive.
    const Want want[] = {
        {"BUILDING", "-3000", "0", "585", "0", "0", "585", "2415"},
        {"FURNITURE", "-10000", "0", "1000", "-2400", "-120", "880", "6720"},
        {"MACHINERY", "-100000", "20000", "18000", "10000", "750", "18750", "111250"},
        {"VEHICLE", "-50000", "0", "0", "0", "0", "0", "50000"},
    };
    const depreciation::Chart& c = s.lastChart();
    ASSERT_EQ(c.lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].name);
        const depreciation::Line& l = c.lines[i];
        EXPECT_EQ(l.name, QLatin1String(want[i].name));
        EXPECT_EQ(l.opening, D(want[i].opening));
        EXPECT_EQ(l.a1, D(want[i].a1));
        EXPECT_EQ(l.f, D(want[i].f));
        EXPECT_EQ(l.a2, D(want[i].a2));
        EXPECT_EQ(l.h, D(want[i].h));
        EXPECT_EQ(l.d, D(want[i].d));
        EXPECT_EQ(l.n, D(want[i].n));
    }
    // 585 + 880 + 18750 + 0 over the four assets.
    EXPECT_EQ(c.d, D("20215"));
    EXPECT_TRUE(posted().isEmpty()) << "No: nothing posted";
    // Vouchers 9 and 10 have two lines each in book 3, so four rows mean that nothing was added or
    // removed.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3"), Q("4"));

    // The workbook: the merged headings over columns 3-5 and 6-8, the lines and the total.
    const Sheet sheet = readSheet(s.lastReport());
    const int head = sheet.rowOf(Q("||Upto 30 September"));
    ASSERT_GT(head, 0) << qPrintable(sheet.rows().join(u'\n'));
    EXPECT_EQ(sheet.row(head), Q("||Upto 30 September|||After 30 September"));
    // The style columns count from 1: the two headings begin in columns 3 and 6. A MergeAcross of
    // 2 adds two cells to the first, so each heading spans three columns.
    EXPECT_EQ(sheet.styles[head][3], Q("Str_Colh2-B"));
    EXPECT_EQ(sheet.styles[head][6], Q("Str_Colh2-B"));
    EXPECT_TRUE(sheet.raw.contains(Q("ss:MergeAcross=\"2\"")));
    EXPECT_EQ(sheet.row(head + 1), Q("Fixed Assets Name|Opening Balance|Purchased|Dep.% of 12 Months|Dep. of 12 Months|Purchased|"
                                     "Dep.% of 6 Months|Dep. of 6 Months|Before Depreciation|Total Depreciation|Net Balance"));
    // Zero amounts and rates are left blank, and the debit opening prints as a positive figure.
    // Before Depreciation is the opening plus both purchase columns, for FURNITURE 10000 - 2400 =
    // 7600. The total row leaves the rates and the two half-year depreciation columns empty.
    EXPECT_EQ(sheet.from(head + 2),
              QStringList({Q("BUILDING|3000.00||19.50|585.00||2.50||3000.00|585.00|2415.00"),
                           Q("FURNITURE|10000.00||10.00|1000.00|-2400.00|5.00|-120.00|7600.00|880.00|6720.00"),
                           Q("MACHINERY|100000.00|20000.00|15.00|18000.00|10000.00|7.50|750.00|130000.00|18750.00|111250.00"),
                           Q("VEHICLE|50000.00|||||||50000.00||50000.00"),
                           Q("Total : -|163000.00|20000.00|||7600.00|||190600.00|20215.00|170385.00")}));
    EXPECT_TRUE(sheet.raw.contains(Q("Landscape")));

    const zavtest::PdfFacts facts = chartPdf(s, "deprichart");
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_TRUE(facts.landscape);
    EXPECT_EQ(facts.pages, 1);
    const QString text = zavtest::squeezed(facts.text);
    // Each figure is accepted with or without its thousands comma.
    for (const char* part : {"DEPRECIATION CHART", "Upto 30 September", "After 30 September", "MACHINERY", "18,750.00", "111,250.00",
                             "Total : -", "20,215.00"})
        EXPECT_TRUE(text.contains(QLatin1String(part)) || text.contains(QString::fromLatin1(part).remove(u','))) << part << "\n"
                                                                                                               << facts.text.toStdString();
}

// Amounts of a hundred crore widen every column past the landscape page: the chart is scaled to
// the page's width, so that no column prints on a page of its own away from its row.
TEST_F(DepChart, AWideChartKeepsEveryColumnOfARowOnItsPage)
{
    ok("UPDATE mas SET opbal=-1234567890.12 WHERE id IN (10, 12, 13)");
    ok("UPDATE tmas SET opbal=-1234567890.12 WHERE id IN (10, 12, 13)");
    deprichart s;
    typeRates({{2, 1, "15"}, {2, 2, "7.5"}});
    ASSERT_TRUE(s.view());
    const zavtest::PdfFacts f = chartPdf(s, "deprichart-wide");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    const QString text = zavtest::squeezed(f.text);
    // A spreadsheet prints ### for a number wider than its column, so its absence shows that
    // scaling did not cut the figures.
    EXPECT_FALSE(text.contains(Q("###")));
    // VEHICLE has no purchases and no rates, so its opening, before-depreciation and net amounts
    // are equal and the blank cells between them vanish in the squeezed text. Finding them side by
    // side shows that the row was not split.
    for (const char* part : {"Fixed Assets Name", "Net Balance", "VEHICLE 1234567890.12 1234567890.12 1234567890.12", "Total : -"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << f.text.toStdString();
}

// Seventy assets whose names take two lines of their column: each name prints whole (its row
// grows to both lines), and every page repeats both heading rows under the titles.
TEST_F(DepChart, SeventyTwoLineNamesPrintWholeUnderBothHeadingRowsOnEveryPage)
{
    QStringList masRows, tmasRows;
    // Each name starts and ends with a word of its own, A100 to Z100 up to A169 to Z169, so both
    // ends can be found in the PDF. The tags all have three digits, which makes name order the
    // same as number order.
    for (int k = 0; k < 70; ++k) {
        const QString id = QString::number(200 + k), tag = QString::number(100 + k);
        masRows << QStringLiteral("(%1, 'A%2 SHREE RAMKRISHNA TEXTILE MACHINERY Z%2', 1, -1000, 10, 5)").arg(id, tag);
        tmasRows << QStringLiteral("(%1, 1, -1000)").arg(id);
    }
    ok(Q("INSERT INTO mas (id, name, id_msch, opbal, deprt, deprt1) VALUES ") + masRows.join(u','));
    ok(Q("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES ") + tmasRows.join(u','));
    deprichart s;
    // No rates are typed: the new names sort before BUILDING and shift the row numbers used
    // elsewhere. The inserted rates of 10 and 5 apply.
    typeRates({});
    ASSERT_TRUE(s.view());
    const zavtest::PdfFacts f = chartPdf(s, "deprichart-longnames");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    // Repeated headings only mean something over several pages, so a shorter chart stops the test
    // here.
    ASSERT_GE(f.pages, 3) << f.text.toStdString();
    const QStringList pages = f.text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), f.pages);
    for (int p = 0; p < pages.size(); ++p) {
        const QString page = zavtest::squeezed(pages[p]);
        for (const char* heading : {"Upto 30 September", "After 30 September", "Fixed Assets Name", "Net Balance"})
            EXPECT_TRUE(page.contains(QLatin1String(heading))) << heading << " on page " << p + 1 << "\n" << pages[p].toStdString();
    }
    // Each name's second line stands below its first, on its page, above the next asset's row.
    const auto wordOf = [&](const QString& text) -> const zavtest::PdfFacts::Word* {
        for (const zavtest::PdfFacts::Word& w : f.words)
            if (w.text == text) return &w;
        return nullptr;
    };
    for (int k = 0; k < 70; ++k) {
        SCOPED_TRACE(k);
        const zavtest::PdfFacts::Word* first = wordOf(Q("A") + QString::number(100 + k));
        const zavtest::PdfFacts::Word* last = wordOf(Q("Z") + QString::number(100 + k));
        ASSERT_TRUE(first && last);
        EXPECT_EQ(first->page, last->page);
        // The comparisons of boxes allow one unit of overlap between neighbouring lines.
        EXPECT_GT(last->box.top(), first->box.bottom() - 1) << "the name wraps onto a second line";
        // The next name is compared only if it is on the same page. For the last asset, A170 does
        // not exist, wordOf gives null and the check is skipped.
        if (const zavtest::PdfFacts::Word* next = wordOf(Q("A") + QString::number(101 + k)); next && next->page == first->page) {
            EXPECT_LE(last->box.bottom(), next->box.top() + 1) << "the second line inside its own row";
        }
    }
}

TEST_F(DepChart, HalfARupeeRoundsAwayFromZero)
{
    // 3000 x 19.5% = 585 and 100 x 2.5% = 2.5: 587.5 gives 588.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (20, 4, 11, '20241010', -100), (20, 4, 61, '20241010', 100)");
    deprichart s;
    typeRates({});
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.lastChart().lines[0].f + s.lastChart().lines[0].h, D("587.5"));
    EXPECT_EQ(s.lastChart().lines[0].d, D("588"));
    EXPECT_EQ(s.lastChart().lines[0].n, D("2512")) << "3000 + 100 - 588";
    // Typed back unchanged, the rates are not written (no edit right needed).
    ok("UPDATE udata SET lv=5");
    responder.clear();
    // The stored rate is 19.50 and the typed one 19.5: equal as numbers, so this counts as no
    // change.
    typeRates({{0, 1, "19.5"}});
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    // Changed without the right: refused, the stored rates count.
    typeRates({{0, 1, "50"}});
    ASSERT_TRUE(s.view());
    EXPECT_EQ(scalarText("SELECT CONCAT(deprt) FROM mas WHERE id=11"), Q("19.50"));
    // Had the 50 been taken, the charge would be 1500 + 2.5 = 1502.5, rounded to 1503.
    EXPECT_EQ(s.lastChart().lines[0].d, D("588"));
    EXPECT_FALSE(responder.texts().isEmpty());
}

TEST_F(DepChart, PostingReplacesTheYearsVoucherAndTheTrialBalanceStillSumsToZero)
{
    deprichart s;
    s.postYes()->setChecked(true);
    s.postDateBox()->setValue(QDate(2025, 2, 14));
    typeRates({{2, 1, "15"}, {2, 2, "7.5"}});
    ASSERT_TRUE(s.view());
    const QStringList first = posted();
    // Each asset is credited with its own charge, and account 50 is debited with the sum: 18750 +
    // 585 + 880 = 20215. The date is the one set in the box, not the year's end.
    EXPECT_EQ(first, QStringList({Q("10|18750.00|C|DEPRECIATION||20250214|99999999|3|1"), Q("11|585.00|C|DEPRECIATION||20250214|99999999|3|1"),
                                  Q("13|880.00|C|DEPRECIATION||20250214|99999999|3|1"),
                                  Q("50|-20215.00|D|Depreciation Charged on|Fixed Assets|20250214|99999999|3|1")}))
        << "VEHICLE, both rates 0, gets no row";
    // Voucher 9 is dated 30 September 2024, within the year, and goes with both its lines although
    // its uid is not that of a posted voucher. Voucher 10 is of March 2024 and stays.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3 AND uid=9"), Q("0")) << "this year's older line replaced";
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3 AND uid=10"), Q("2")) << "last year's kept";
    EXPECT_EQ(scalarText("SELECT CONCAT(SUM(amt)) FROM zlgr WHERE uid=99999999"), Q("0.00"));
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'\n'));

    // Twice: the same figures, the rows replaced.
    typeRates({});
    // The rates from the first run are now in mas, so none need typing. Equal figures also show
    // that the depreciation just posted does not feed back into the chart.
    ASSERT_TRUE(s.view());
    EXPECT_EQ(posted(), first);
    EXPECT_EQ(s.lastChart().d, D("20215"));

    TrialWorkTables tables;
    ASSERT_TRUE(tables.fill(db()));
    ASSERT_TRUE(trialbld(tables, QDate(2025, 3, 31)));
    Decimal sum;
    ResultSet* mas = tables.mas();
    for (mas->first(); !mas->eof(); mas->skip()) sum += mas->num(Q("clbal"));
    EXPECT_EQ(sum, Decimal());
    for (mas->first(); !mas->eof(); mas->skip()) {
        if (mas->integer(Q("id")) == 10) {
            // The ledger counts the two credits that the chart leaves out: 100000 + 20000 + 10000
            // - 700 - 300 - 18750 = 110250 Dr, against 111250 in the chart.
            EXPECT_EQ(mas->num(Q("clbal")), D("-110250"));
        }
    }
}

TEST_F(DepChart, AFailedRowShowsItsStatementAndLeavesTheEarlierPosting)
{
    deprichart s;
    s.postYes()->setChecked(true);
    typeRates({{2, 1, "15"}, {2, 2, "7.5"}});
    ASSERT_TRUE(s.view());
    const QStringList first = posted();
    ASSERT_EQ(first.size(), 4);
    // The count and sum of the whole ledger are kept, so a stray row outside the posted voucher
    // would be noticed too.
    const QString before = scalarText("SELECT CONCAT(COUNT(*), '|', SUM(amt)) FROM zlgr");

    // The third credit (MACHINERY, in name order after BUILDING and FURNITURE) is refused.
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
       "IF NEW.id_mas = 10 AND NEW.uid = 99999999 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'asset refused'; END IF");
    ok("UPDATE mas SET deprt=20 WHERE id=10");
    responder.clear();
    typeRates({});
    // A failed posting does not fail the chart: view() still returns true and the error appears
    // only in the box.
    ASSERT_TRUE(s.view());
    const QList<msg::Shown> boxes = responder.shownOf(Q("box"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(Q("Error Updateing Database : Insert into zlgr"))) << boxes[0].text.toStdString();
    // The new rate gives 120000 x 20% + 10000 x 7.5% = 24000 + 750.
    EXPECT_TRUE(boxes[0].text.contains(Q("24750.00"))) << "the statement of the refused row";
    EXPECT_EQ(boxes[0].title, Q("ZAV:Error"));
    EXPECT_EQ(posted(), first);
    EXPECT_EQ(scalarText("SELECT CONCAT(COUNT(*), '|', SUM(amt)) FROM zlgr"), before);
}

TEST_F(DepChart, APostingWaitsForAnotherDesktopReplacingTheSameYear)
{
    deprichart s;
    s.postYes()->setChecked(true);
    typeRates({{2, 1, "15"}});
    ASSERT_TRUE(s.view());
    const QStringList first = posted();
    ASSERT_EQ(first.size(), 4);

    // Another desktop is in the middle of replacing the year: it holds the book's row.
    const int other = zavtest::openConnection(ctx().compdatabase);
    Connection* o = Connection::get(other);
    ASSERT_NE(o, nullptr);
    ASSERT_GE(o->begin(), 0);
    // FOR UPDATE keeps book 3 locked until the rollback below. The posting has to wait for this
    // row before it deletes anything.
    ASSERT_GE(o->forEachRow(Q("SELECT id FROM mbook WHERE id=3 FOR UPDATE"), [](const RawRow&) {}), 0);
    // The wait is cut to one second so that the test need not sit out the InnoDB default of 50,
    // which is restored at the end.
    ok("SET SESSION innodb_lock_wait_timeout=1");
    // With the new rate, a posting that slipped through would carry 24000 for MACHINERY instead of
    // 18000 and differ from `first`.
    ok("UPDATE mas SET deprt=20 WHERE id=10");
    responder.clear();
    typeRates({});
    ASSERT_TRUE(s.view());
    const QList<msg::Shown> boxes = responder.shownOf(Q("box"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(Q("Lock wait timeout"))) << boxes[0].text.toStdString();
    EXPECT_EQ(posted(), first) << "nothing deleted or written while the other desktop held the book";
    o->rollback();
    Connection::close(other);
    ok("SET SESSION innodb_lock_wait_timeout=50");
}

TEST_F(DepChart, RefusalsAndTheRemovalOfTheYearsPostings)
{
    struct Case {
        const char* setup;
        bool yes;
        const char* text;
        const char* title;
        bool closes;
        bool rates;   // the chart gets as far as the rates screen
    };
    // The cases follow the order of the chart's checks: the account and the assets are looked at
    // before the rates screen, the book only afterwards and with Yes chosen. Only the lack of
    // assets closes the window.
    const Case cases[] = {
        {"UPDATE mas SET id=51 WHERE id=50", false, "No Depriciation A/c defined in Master", "ZAV::Error", false, false},
        {"UPDATE msch SET schtype=0 WHERE id=1", false, "No Fixed Assets to Calculate Depriciation", "ZAV::Alert", true, false},
        {"UPDATE mbook SET book='DPR' WHERE id=3", true, "No Depriciation Book (DEP) defined in Book Master", "ZAV::Error", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ok(QLatin1String(c.setup));
        responder.clear();
        deprichart s;
        s.postYes()->setChecked(c.yes);
        QSignalSpy closed(&s, &QDialog::finished);
        // The callback is armed only where the rates screen will open; the first two cases stop
        // before it.
        if (c.rates) typeRates({{2, 1, "15"}});
        s.view();
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().last().text, QLatin1String(c.text));
        EXPECT_EQ(responder.shown().last().title, QLatin1String(c.title));
        EXPECT_EQ(closed.size(), c.closes ? 1 : 0);
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3"), Q("4")) << "nothing deleted";
        // All three changes are undone after each case. The two that were not made match no row or
        // write the value already there.
        ok("UPDATE mas SET id=50 WHERE id=51");
        ok("UPDATE msch SET schtype=4 WHERE id=1");
        ok("UPDATE mbook SET book='DEP' WHERE id=3");
    }

    // Delete Old Posted Entries: asked with No as the default, then the year's rows only.
    deprichart s;
    // The posting date lies inside the year but does not narrow the deletion: the question below
    // still names the whole year.
    s.postDateBox()->setValue(QDate(2025, 2, 14));
    responder.clear();
    s.deleteOld();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Are You sure to delete entries from:01/04/2024 to:31/03/2025"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3"), Q("4")) << "No, the default";
    // The supervisor's delete window is open.
    openDeleteWindow(600);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s.deleteOld();
    EXPECT_EQ(responder.texts().last(), Q("Process Complete"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Alert"));
    // Voucher 9 is gone with both its lines, so uid 10 is the only one left in the book.
    EXPECT_EQ(scalarText("SELECT GROUP_CONCAT(DISTINCT uid) FROM zlgr WHERE id_mbook=3"), Q("10")) << "last year's stay";
    // Without the delete right nothing goes.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (99999999, 3, 10, '20250101', 0)");
    ok("UPDATE udata SET lv=4");
    responder.clear();
    // The Yes gets past the question that stopped the first attempt, so it is the missing right
    // that keeps the row.
    responder.push({msg::Answer::Yes, msg::Answer::No});
    s.deleteOld();
    EXPECT_EQ(responder.texts().last(), Q("Authorization failed"));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM zlgr WHERE id_mbook=3 AND uid=99999999"), Q("1"));
    zavtest::shot(&s, "deprichart.png");
}

TEST_F(DepChart, TheMenuEntryOpensTheChart)
{
    EXPECT_TRUE(hasScreen(Q("forms\\accr\\deprichart")));
}

} // namespace

namespace {

// The computation alone, for the cases no fixture above reaches.
TEST(DepChartFigures, ANegativeSumIsChargedAsItsAbsoluteValue)
{
    using namespace depreciation;
    // Book 3 holds depreciation and book 2 disposals. No database is involved: chart() works on
    // the lists passed to it.
    Books books;
    books.dep = 3;
    books.disposals = {2};
    // Opening 1000 Dr at 1%: F 10; a second-half sale of 3000 at 10%: H -300.
    const QVector<Asset> assets{{7, Q("LOOM"), 1, D("-1000"), D("1"), D("10")}};
    // The third field places a sum in time: 0 goes to the opening, 2 to the second half. The sale
    // of 3000 counts although its book 1 is not among the disposals; its flag is set. The 999 lies
    // in the depreciation book within the year and is dropped, while the -50 there is older and
    // joins the opening.
    const QVector<LedgerSums> sums{{7, 1, 2, true, Decimal(), D("3000")}, {7, 3, 2, false, Decimal(), D("999")},
                                   {7, 3, 0, false, D("-50"), Decimal()}};
    const Chart c = chart(assets, sums, books);
    ASSERT_EQ(c.lines.size(), 1);
    EXPECT_EQ(c.lines[0].opening, D("-1050")) << "an earlier year's depreciation line counts in the opening";
    EXPECT_EQ(c.lines[0].a2, D("-3000")) << "this year's depreciation lines are left out";
    // F is 1050 x 1% = 10.5 and H is -3000 x 10% = -300. The sum of -289.5 is rounded away from
    // zero and charged without its sign, as 290.
    EXPECT_EQ(c.lines[0].f + c.lines[0].h, D("-289.5"));
    EXPECT_EQ(c.lines[0].d, D("290"));
    EXPECT_EQ(c.lines[0].n, D("-2240")) << "1050 - 3000 - 290";
}

} // namespace
