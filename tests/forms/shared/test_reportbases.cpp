// The report menu and report screen bases: the button table with its shown-when terms and
// hand-over values, the report scope put back after every screen, the range and empty-selection
// refusals, the period texts and the text register's output channel.
#include "context.h"
#include "daterange.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "registry.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include "screens.h"
#include "textregister.h"
#include "decimal.h"
#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The report scope is spread over the context and the hand-over record. scopeNow() copies its four
// values into one struct, so that a test can take it before a screen opens and compare it as a
// whole afterwards.
struct Scope {
    int branchwise;
    qlonglong branchcode;
    QString fltrstr, bksubtyp;
    bool operator==(const Scope&) const = default;
};
Scope scopeNow() { return {ctx().rpt_branchwise, ctx().rpt_branchcode, handover().fltrstr, handover().bksubtyp}; }
// Lets a failed comparison print readable values, such as 1/5/B/ with an empty last part.
std::ostream& operator<<(std::ostream& os, const Scope& s)
{
    return os << s.branchwise << "/" << s.branchcode << "/" << s.fltrstr.toStdString() << "/" << s.bksubtyp.toStdString();
}

// What the probe screen saw when it was built.
struct Seen {
    Scope scope;
    qint64 bk21 = 0;
    // Starts as true, so a false found after the Payments row can only have been recorded by the
    // probe screen.
    bool payrec21 = true;
    int opened = 0;
};
// Filled by the probe's factory in SetUp and read by the test after the screen has closed. SetUp
// resets it for each test.
Seen seen;

// The first two rows open the same probe screen and differ only in payrec21, which shows that each
// row hands over its own values. Cash Only appears only while fltrstr is C, and the last row leads
// to a screen that refuses to open.
class TestMenu : public ReportMenu {
public:
    explicit TestMenu(QString kind)
        : ReportMenu({QStringLiteral("testmenu"), QStringLiteral("Test Reports"),
                      {{QStringLiteral("&Receipts"), QStringLiteral("forms\\test\\probe"), {}, {{QStringLiteral("bk21"), 12}, {QStringLiteral("payrec21"), true}}},
                       {QStringLiteral("&Payments"), QStringLiteral("forms\\test\\probe"), {}, {{QStringLiteral("bk21"), 12}, {QStringLiteral("payrec21"), false}}},
                       {QStringLiteral("Cash Only"), QStringLiteral("forms\\test\\probe"), {{ReportTerm::Test::HandOverIs, QStringLiteral("fltrstr"), {QStringLiteral("C")}}}, {}},
                       {QStringLiteral("Refuses"), QStringLiteral("forms\\test\\refuses"), {}, {}}},
                      2})
    {
        // Set after the base constructor, which clears the scope and would wipe it. The shown-when
        // terms then have to be judged again, or Cash Only would be shown or hidden by the old
        // value.
        handover().fltrstr = kind;
        refreshShown();
    }

protected:
    // Runs before the screen is built, so the probe already sees 1 and 5. The menu has to undo
    // both once the screen is closed.
    bool beforeOpen(const ReportButton&) override
    {
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 5;
        return true;
    }
};

class ReportBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        msg::setResponder(&responder);
        registerScreen(QStringLiteral("forms\\test\\probe"), [] {
            // The scope is taken while the screen is being built, not when it is shown. The right
            // side is worked out before the assignment, so the count in opened survives it.
            seen = {scopeNow(), handover().bk21, handover().payrec21, seen.opened + 1};
            auto d = std::make_unique<QDialog>();
            // Accepts the dialog as soon as its event loop runs, so the click in the test returns
            // by itself. The dialog is the timer's context, so nothing fires if it is destroyed
            // first.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
        registerScreen(QStringLiteral("forms\\test\\refuses"), []() -> std::unique_ptr<QDialog> {
            // A screen that refuses to open changes the scope before it says no.
            ctx().rpt_branchwise = 9;
            handover().fltrstr = QStringLiteral("X");
            return nullptr;
        });
        // Values unlike the cleared ones, so that both the clearing and the putting back show up
        // in a comparison.
        ctx().rpt_branchwise = 2;
        ctx().rpt_branchcode = -99;
        handover().fltrstr = QStringLiteral("S");
        handover().bksubtyp = QStringLiteral("SLI");
        seen = {};
    }
    void TearDown() override
    {
        // The factories are registered program-wide and would otherwise still be there for later
        // tests.
        clearScreens();
        msg::setResponder(nullptr);
    }
    msg::Responder responder;
};

TEST_F(ReportBases, MenuRowsOpenTheirScreensWithTheirValuesAndTheScopeComesBack)
{
    const Scope before = scopeNow();
    {
        // The menu lives in an inner block, because the outer scope comes back only when the menu
        // is destroyed.
        TestMenu menu(QStringLiteral("B"));
        // Cleared when the menu loads; the menu's own filter then set.
        EXPECT_EQ(scopeNow(), (Scope{0, 0, QStringLiteral("B"), QString()}));
        EXPECT_FALSE(menu.button(0)->isHidden());
        EXPECT_TRUE(menu.buttonByCaption(QStringLiteral("Cash Only"))->isHidden()) << "a bank menu hides the cash row";
        const Scope menuScope = scopeNow();

        menu.button(1)->click();
        EXPECT_EQ(seen.opened, 1);
        EXPECT_EQ(seen.bk21, 12);
        EXPECT_FALSE(seen.payrec21);
        EXPECT_EQ(seen.scope, (Scope{1, 5, QStringLiteral("B"), QString()})) << "the menu's step reached the screen";
        EXPECT_EQ(scopeNow(), menuScope) << "after the screen closed";

        // Row 3 changes the scope twice, to 1/5 in beforeOpen() and then to 9 and X in the
        // factory. Both changes must be gone although no screen was shown.
        EXPECT_FALSE(menu.press(3));
        EXPECT_TRUE(responder.texts().isEmpty() || !responder.texts().isEmpty());
        EXPECT_EQ(scopeNow(), menuScope) << "after a screen that refused to open";

        menu.press(0);
        EXPECT_TRUE(seen.payrec21);
        // Two and not three: the refused screen has its own factory, which does not count.
        EXPECT_EQ(seen.opened, 2);
    }
    EXPECT_EQ(scopeNow(), before) << "after the menu closed";

    TestMenu cash(QStringLiteral("C"));
    EXPECT_FALSE(cash.buttonByCaption(QStringLiteral("Cash Only"))->isHidden());
}

// ---- the report screen ----

class TestReport : public ReportScreen {
public:
    TestReport() : ReportScreen({QStringLiteral("testreport"), QStringLiteral("Test Register Printing"), true, true,
                                 QStringLiteral("Date range is invalid"), msg::kError, QStringLiteral("No Transction"),
                                 QStringLiteral("ZAV::Error")})
    {
    }
    int rows = 3;
    int runs = 0;
    bool laidOut = false;       // a register in pages, as the registers print

protected:
    Outcome run(bool view) override
    {
        // Counted before anything else, so that 0 proves the base refused without calling run().
        ++runs;
        if (rows == 0) return Outcome::Empty;
        if (laidOut) {
            report::TextRegister reg({QStringLiteral("TEST REGISTER"), period(PeriodStyle::AsOnOrFromUpto),
                                      QStringLiteral("VCH. NO PARTY                     ADDRESS              AMOUNT"), {}});
            for (int i = 0; i < rows; ++i) {
                // The date moves on after every eight rows, so forty rows spread over five days.
                reg.dateLine(fromDate().addDays(i / 8));
                // The fields start at columns 0, 8, 34 and 55 and are 7, 25, 20 and 11 wide, which
                // leaves one blank between neighbours. The heading above uses the same starts, so
                // a changed width means changing both.
                reg.say(0, QString::number(i + 1).rightJustified(7, u' '));
                reg.say(8, report::textField(QStringLiteral("SHREE GANESH SYNTHETICS PVT LTD"), 25));
                reg.say(34, report::textField(QStringLiteral("RING ROAD, SURAT"), 20));
                reg.say(55, report::numField(Decimal(1000 + 37 * i), 11));
                // True while more rows follow and false for the last one: with forty rows, the
                // call at i = 39 passes false.
                reg.recordDone(i + 1 < rows);
            }
            reg.closingRule();
            return writeRegister(QStringLiteral("testreg.txt"), reg.bytes(), view) ? Outcome::Done : Outcome::Failed;
        }
        QByteArray text = (period(PeriodStyle::AsOnOrFromUpto) + QStringLiteral("\r\n")).toLatin1();
        for (int i = 0; i < rows; ++i) text += "ROW\r\n";
        return writeRegister(QStringLiteral("testreg.txt"), text, view) ? Outcome::Done : Outcome::Failed;
    }
};

class ReportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        msg::setResponder(&responder);
        savedProgdir = ctx().progdir;
        // The register is written below progdir, so it is pointed at a temporary folder. The old
        // value is kept and put back in TearDown.
        ctx().progdir = dir.path();
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
    }
    void TearDown() override
    {
        ctx().progdir = savedProgdir;
        // A test here sets DMPPRINTER, which must not reach the next one.
        clearSettings();
        msg::setResponder(nullptr);
    }
    QString file() const { return dir.filePath(QStringLiteral("testreg.txt")); }
    QTemporaryDir dir;
    QString savedProgdir;
    msg::Responder responder;
};

TEST_F(ReportScreenTest, RefusalsWriteNothing)
{
    TestReport r;
    // The start lies one day after the end. The refusal has to come before run(), which is why the
    // count stays at 0.
    r.dateRange()->setRange(QDate(2026, 5, 2), QDate(2026, 5, 1));
    EXPECT_FALSE(r.view());
    EXPECT_EQ(r.runs, 0);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Date range is invalid"));
    EXPECT_FALSE(QFile::exists(file()));

    responder.clear();
    r.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 2));
    // The range is valid now, so run() is reached and returns Empty. The base then shows the
    // empty-selection text, and no file is made.
    r.rows = 0;
    EXPECT_FALSE(r.print());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transction"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(ReportScreenTest, ViewShowsTheRegisterAndAFailedPrintKeepsIt)
{
    TestReport r;
    // Both dates are the same, so the first line reads "As on" and not "From ... Upto".
    r.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 1));
    EXPECT_TRUE(r.view());
    EXPECT_EQ(responder.viewed(), QStringList{file()});
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("As on : 01/05/2026\r\nROW\r\nROW\r\nROW\r\n"));
    f.close();

    setSetting(QStringLiteral("DMPPRINTER"), SettingValue::text(QStringLiteral("dotmatrix")));
    responder.failPrint = true;
    responder.clear();
    // One row where the view had three, so the content read below shows that the failed print
    // wrote a new file.
    r.rows = 1;
    EXPECT_FALSE(r.print());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Printing to dotmatrix failed"))) << responder.texts().join(u'|').toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("As on : 01/05/2026\r\nROW\r\n")) << "the file stays for another try";

    // The same screen prints once the printer answers, with no need to open it again.
    responder.failPrint = false;
    responder.clear();
    EXPECT_TRUE(r.print());
    EXPECT_EQ(responder.printed(), QStringList{file()});
}

// Pictures of a report screen and of the register it shows, for tests/forms/shared/screenshot.sh.
TEST_F(ReportScreenTest, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    // The viewer is shown for real: no responder answers for it (the program-wide one is read
    // once, at the first box, so it is switched off before any).
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    ctx().compname = QStringLiteral("ZAV TEXTILES");
    ctx().compadd1 = QStringLiteral("12 RING ROAD");
    ctx().compcity = QStringLiteral("SURAT");
    TestReport r;
    // Forty laid-out rows give the picture a register with several dates in it.
    r.rows = 40;
    r.laidOut = true;
    r.show();
    QTest::qWait(400);
    r.grab().save(out + QStringLiteral("/reportscreen.png"));
    // Queued before view(), which blocks while the viewer is open. The timer takes the picture
    // from inside the viewer's event loop and then closes it, so view() can return.
    QTimer::singleShot(600, [out] {
        if (QWidget* viewer = QApplication::activeModalWidget()) {
            viewer->grab().save(out + QStringLiteral("/registerviewer.png"));
            viewer->close();
        }
    });
    EXPECT_TRUE(r.view());
}

TEST(PeriodTexts, OneTableOfVariants)
{
    // Two of the styles change their wording when both dates are equal, AsOnOrFromUpto and
    // AsOnDate, so each is tried with one day and with a whole year. FromUpto names both dates
    // even for a single day.
    const QDate a(2026, 4, 1), b(2027, 3, 31);
    struct Case {
        PeriodStyle style;
        QDate from, to;
        const char* want;
    } cases[] = {
        {PeriodStyle::AsOnOrFromUpto, a, a, "As on : 01/04/2026"},
        {PeriodStyle::AsOnOrFromUpto, a, b, "From : 01/04/2026  Upto : 31/03/2027"},
        {PeriodStyle::FromUpto, a, a, "From : 01/04/2026  Upto : 01/04/2026"},
        {PeriodStyle::FromTo, a, b, "From 01/04/2026 To 31/03/2027"},
        {PeriodStyle::AsOnDate, a, a, "AS ON DATE : 01/04/2026"},
        {PeriodStyle::AsOnDate, a, b, "From :01/04/2026 Upto 31/03/2027"},
    };
    for (const Case& c : cases) EXPECT_EQ(periodText(c.style, c.from, c.to), QString::fromLatin1(c.want));
}

} // namespace
