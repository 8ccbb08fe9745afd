// The trial balance screen on the real server: its modes, Build through the closing-stock
// grid, View's screens, and the six print styles read back from their workbooks and, for a few,
// from the PDF LibreOffice makes of them.
#include "accrscreens.h"
#include "annex.h"
#include "bizprocs.h"
#include "bpt.h"
#include "bpt_trial.h"
#include "bpt_trialview.h"
#include "clist.h"
#include "clstkfeed.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "modal.h"
#include "mygrid.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "screenshot.h"
#include "rowsource.h"
#include "screens.h"
#include "sqltext.h"
#include "startup.h"
#include "testdb.h"
#include "trialbal.h"
#include "txt.h"
#include "workbookcells.h"
#include "xlobj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Twelve accounts whose credits are 100.00 more than their debits: schedules 1 capital (A),
// 2 current assets (B), 3 trading (C), 4 profit and loss (D), 5 loans (A, alternate 6 advances),
// 7 debtors (B, alternate 8 creditors), 9 a schedule whose only account has nothing.
class TrialScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        ASSERT_TRUE(createLocalFiles());
        for (const char* t : {"mas", "msch", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrpara", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO msch (id, name, type, altid) VALUES (1, 'CAPITAL', 'A', 0), (2, 'CURRENT ASSETS', 'B', 0), "
           "(3, 'TRADING', 'C', 0), (4, 'PROFIT & LOSS', 'D', 0), (5, 'LOANS', 'A', 6), (6, 'ADVANCES', 'B', 0), "
           "(7, 'DEBTORS', 'B', 8), (8, 'CREDITORS', 'A', 0), (9, 'MISC', 'D', 0)");
        ok("INSERT INTO mas (id, name, city, id_msch, id_mbook) VALUES (10, 'CASH A/C', 'SURAT', 2, 1), "
           "(11, 'CAPITAL A/C', 'SURAT', 1, 0), (12, 'ANAND TEXTILES', 'MUMBAI', 7, 0), (13, 'BHARAT MILLS', 'SURAT', 7, 0), "
           "(14, 'SALES', '', 3, 0), (15, 'PURCHASE', '', 3, 0), (16, 'RENT', '', 4, 0), (17, 'FURNITURE', '', 2, 0), "
           "(18, 'LOAN X', 'PUNE', 5, 0), (19, 'DUTIES PAYABLE', '', 8, 0), (20, 'BANK A/C', '', 2, 0), (21, 'EXPENSES NIL', '', 9, 0)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas) VALUES (1, 'CASH BOOK', 'C', 'CSH', 10), (3, 'JOURNAL', 'J', 'JRN', 0)");
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (10, 1, -1000), (11, 1, 5000), (12, 1, -800), (13, 1, 200), "
           "(14, 1, 3000), (15, 1, -2000), (16, 1, -400), (17, 1, -1500), (18, 1, -300), (19, 1, 100), (20, 1, -2200)");
        // A receipt of 50.00 from ANAND TEXTILES into the cash book.
        ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mas, date, amt) VALUES (1, 1, 1, 12, '20240115', 50)");
        ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, amt) VALUES (1, 1, 12, '20240115', 50)");
        ok("INSERT INTO yrpara (tbdate) VALUES ('')");
        clearSettings();
        ctx().compname = Q("DEEPAK SILK MILLS");
        ctx().dtbegfyr = QDate(2023, 4, 1);
        ctx().dtendfyr = QDate(2024, 3, 31);
        ctx().cmpsoftmode = 1;
        ctx().usercd = Q("U1");
        clearScreens();
        registerAccrScreens();
    }
    void TearDown() override
    {
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    // The screen of one menu entry, as the dispatcher hands it over.
    std::unique_ptr<bpt_trial> open(bool tb, const char* lsch, const char* rsch)
    {
        handover().istb1 = tb;
        handover().lsch1 = QLatin1String(lsch);
        handover().rsch1 = QLatin1String(rsch);
        return std::make_unique<bpt_trial>();
    }
    // Build with the grid closed by Esc, untouched, and the trial balance on screen left by Exit.
    void build(bpt_trial* s)
    {
        zavtest::whenModal<clstkfeed>([](clstkfeed* f) { QTest::keyClick(f, Qt::Key_Escape); });
        if (s->isTb())
            zavtest::whenModal<bpt_trialview>([](bpt_trialview* v) { v->findChild<QPushButton*>(Q("cmdexit"))->click(); });
        ASSERT_TRUE(s->build());
    }
    QString tbldate(const char* col)
    {
        ResultSet* t = local::useTable(ctx().progFile(Q("tbldate.ddd")), Q("tbl_check"));
        const QString v = t && t->first() ? t->text(QLatin1String(col)) : Q("(none)");
        unUSE(Q("tbl_check"));
        return v;
    }
    // Style `style` printed: the workbook's cells.
    Sheet printed(bpt_trial* s, int style, QString* file = nullptr)
    {
        folder.clear();
        s->styleChoice()->setCurrentIndex(style - 1);
        QString f;
        EXPECT_TRUE(s->print(&f));
        // The file the spreadsheet application was given (the package beside the report's
        // file: it carries the page set-up, which the office program's reader of the 2003 file
        // drops).
        EXPECT_FALSE(responder.opened().isEmpty());
        if (file) *file = responder.opened().isEmpty() ? f : responder.opened().last();
        return readSheet(f);
    }
    zavtest::PdfFacts pdfOf(const QString& workbook, const char* name)
    {
        const QString pdf = QFileInfo(workbook).dir().filePath(QLatin1String(name) + Q(".pdf"));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(workbook, pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QLatin1String(name));
        return zavtest::readPdf(pdf);
    }
    zavtest::ReportFolder folder;
};

[[maybe_unused]] Sheet (*const kUnused)(zavtest::ReportFolder&) = takeWorkbook;

struct ModeCase {
    bool tb;
    const char* lsch;
    const char* rsch;
    const char* heading;
    const char* menu;
    int statement;   // -1 hidden
};

TEST_F(TrialScreen, FiveHeadingsAndTheChoicesOfEachMode)
{
    const ModeCase cases[] = {{true, "", "", "TRIAL BALANCE", "tbal", -1},
                              {false, "C", "C", "TRADING A/C", "trd", 0},
                              {false, "D", "D", "PROFIT & LOSS", "pl", 1},
                              {false, "A", "B", "BALANCE SHEET", "bs", 2},
                              {false, "X", "X", "ANNEXURE", "anx", -1}};
    ok("UPDATE yrpara SET tbdate='20240115'");
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.heading);
        auto s = open(c.tb, c.lsch, c.rsch);
        EXPECT_EQ(s->heading()->text(), QLatin1String(c.heading));
        EXPECT_EQ(s->menuId(), QLatin1String(c.menu));
        EXPECT_EQ(s->styleChoice()->isHidden(), !c.tb);
        EXPECT_EQ(s->cityWise()->isHidden(), !c.tb);
        EXPECT_EQ(s->statementChoice()->isHidden(), c.statement < 0);
        if (c.statement >= 0) {
            EXPECT_EQ(s->statementChoice()->currentIndex(), c.statement);
        }
        EXPECT_EQ(s->styleChoice()->currentText(), Q("2 Schedule Wise"));
        EXPECT_FALSE(s->viewButton()->isEnabled());
        EXPECT_FALSE(s->printButton()->isEnabled());
        EXPECT_EQ(s->asOn(), QDate(2024, 1, 15)) << "the remembered date";
        EXPECT_FALSE(s->asOnBox()->datecheck);
        EXPECT_EQ(tbldate("date1").trimmed(), QString());
        EXPECT_EQ(s->tables()->mas()->rowCount(), 12);
    }
}

TEST_F(TrialScreen, BuildShowsTheFeedSavesItAndOpensTheScreenOfTheMode)
{
    ok("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1, 'CLOTH', 0, 14, 500)");
    ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'tbal', 4, 0), ('U1', 'bs', 4, 0)");
    auto s = open(true, "", "");
    s->setAsOn(QDate(2024, 2, 29));
    QStringList shownRows;
    zavtest::whenModal<clstkfeed>([&](clstkfeed* f) {
        shownRows << f->windowTitle();
        RowSourceModel* m = f->grid()->rowModel();
        shownRows << m->headerData(0, Qt::Horizontal).toString() + u'|' + m->headerData(1, Qt::Horizontal).toString();
        EXPECT_FALSE(m->flags(m->index(0, 0)).testFlag(Qt::ItemIsEditable));
        m->setData(m->index(0, 1), Q("650.25"));
        // The feed's picture, taken while it waits (shot() would hide it and end its wait).
        if (const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QTest::qWait(1200);
            f->grab().save(dir + Q("/clstkfeed.png"));
        }
        QTest::keyClick(f, Qt::Key_Escape);
    });
    // Then the trial balance on screen, as at the build's date over this screen's tables.
    QStringList viewed;
    zavtest::whenModal<bpt_trialview>([&](bpt_trialview* v) {
        viewed << v->asOn().toString(Qt::ISODate) << QString::number(handover().trialTables == s->tables());
        v->findChild<QPushButton*>(Q("cmdexit"))->click();
    });
    ASSERT_TRUE(s->build());
    EXPECT_EQ(viewed, QStringList({Q("2024-02-29"), Q("1")}));
    EXPECT_EQ(shownRows, QStringList({Q("Closing Stock Feed "), Q("Tax Category|Stock Vale")}));
    EXPECT_EQ(db()->scalar(Q("SELECT CONCAT(clstock) FROM yrcstk")).toString(), Q("650.25"));
    EXPECT_EQ(db()->scalar(Q("SELECT tbdate FROM yrpara")).toString(), Q("20240229"));
    EXPECT_EQ(tbldate("date2"), Q("20240229"));
    EXPECT_EQ(ctx().date2, QDate(2024, 2, 29));
    EXPECT_TRUE(s->viewButton()->isEnabled());
    EXPECT_TRUE(s->printButton()->isEnabled());
    zavtest::shot(s.get(), "bpt_trial.png");
    EXPECT_EQ(responder.texts(), QStringList());
    EXPECT_EQ(handover().trialTables, nullptr) << "the pointer lives only while the screen it was handed to is open";

    // The balance sheet's entry: Print stays off, View opens the statement chosen at that moment.
    responder.clear();
    auto bs = open(false, "A", "B");
    QStringList statements;
    auto closeStatement = [&statements] {
        zavtest::whenModal<bpt>([&statements](bpt* b) {
            statements << b->heading()->text();
            b->findChild<QPushButton*>(Q("cmdexit"))->click();
        });
    };
    closeStatement();
    build(bs.get());
    EXPECT_TRUE(bs->viewButton()->isEnabled());
    EXPECT_FALSE(bs->printButton()->isEnabled());
    bs->statementChoice()->setCurrentIndex(0);
    closeStatement();
    bs->view();
    EXPECT_EQ(handover().lsch1, Q("C"));
    EXPECT_EQ(handover().rsch1, Q("C"));
    EXPECT_EQ(statements, QStringList({Q("BALANCE SHEET AS ON 29/02/2024"), Q("TRADING A/C AS ON 29/02/2024")}));
    EXPECT_EQ(responder.texts(), QStringList());
    responder.clear();
    auto anx = open(false, "X", "X");
    // The annexure opens over these tables, every schedule, at the build's date.
    QStringList annexures;
    zavtest::whenModal<annex>([&annexures, &anx](annex* a) {
        annexures << QStringLiteral("%1|%2|%3").arg(QString::number(handover().asch21), a->asOn().toString(Qt::ISODate),
                                                   a->tables() == anx->tables() ? Q("tables") : Q("other"));
        a->reject();
    });
    anx->view();
    EXPECT_EQ(handover().asch21, 0);
    EXPECT_EQ(annexures, QStringList{Q("0|2024-02-29|tables")});
    EXPECT_EQ(responder.texts(), QStringList());
    // Only Exit leaves.
    static_cast<QDialog*>(anx.get())->reject();
    EXPECT_NE(anx->tables(), nullptr);
    anx->exitScreen();
    EXPECT_EQ(anx->tables(), nullptr);
}

// A build as on a date outside the working year is refused before anything opens; the feed
// says what to type and goes on by Continue.
TEST_F(TrialScreen, ABuildOutsideTheYearIsRefusedAndTheFeedSaysHowToGoOn)
{
    auto s = open(true, "", "");
    s->setAsOn(QDate(2028, 3, 31));
    EXPECT_FALSE(s->build());
    EXPECT_EQ(responder.texts(), QStringList{txt::outOfYearText()});
    EXPECT_FALSE(s->viewButton()->isEnabled());
    s->setAsOn(QDate(2024, 3, 31));
    QStringList seen;
    zavtest::whenModal<clstkfeed>([&](clstkfeed* f) {
        if (auto* help = f->findChild<QLabel*>(Q("lblhelp"))) seen << help->text();
        f->continueButton()->click();
    });
    zavtest::whenModal<bpt_trialview>([](bpt_trialview* v) { v->findChild<QPushButton*>(Q("cmdexit"))->click(); });
    ASSERT_TRUE(s->build());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(Q("Continue"))) << qPrintable(seen[0]);
}

// On a final account, another statement chosen shows at once from the built trial balance, and
// Enter on a schedule opens its annexure as a double click does.
TEST_F(TrialScreen, AStatementChosenShowsAtOnceAndEnterOpensTheAnnexure)
{
    auto bs = open(false, "A", "B");
    bs->setAsOn(QDate(2024, 3, 31));
    QStringList seen;
    zavtest::whenModal<bpt>([&](bpt* b) {
        b->statementChoice()->setCurrentIndex(1);
        emit b->statementChoice()->activated(1);
        seen << b->heading()->text();
        zavtest::whenModal<annex>([&](annex* a) {
            seen << Q("annexure");
            a->reject();
        });
        lst* rows = b->findChild<clist*>(Q("lschlst"))->list1();
        rows->setFocus();
        rows->setCurrentRow(0);
        QTest::keyClick(rows, Qt::Key_Return);
        b->findChild<QPushButton*>(Q("cmdexit"))->click();
    });
    build(bs.get());
    EXPECT_EQ(seen, QStringList({Q("PROFIT & LOSS A/C AS ON 31/03/2024"), Q("annexure")}));
}

// Style 1 over four pages: every page repeats the titles and the column headings, and the
// first account prints once, on the first page, not as a repeated row on every page.
TEST_F(TrialScreen, StyleOneOverFourPagesPrintsItsFirstAccountOnce)
{
    QStringList masRows, tmasRows;
    for (int k = 0; k < 190; ++k) {
        const QString id = QString::number(100 + k);
        masRows << QStringLiteral("(%1, 'PARTY %1', 'SURAT', 7, 0)").arg(id);
        tmasRows << QStringLiteral("(%1, 1, -10)").arg(id);
    }
    ok(Q("INSERT INTO mas (id, name, city, id_msch, id_mbook) VALUES ") + masRows.join(u','));
    ok(Q("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES ") + tmasRows.join(u','));
    auto s = open(true, "", "");
    s->setAsOn(QDate(2024, 3, 31));
    build(s.get());
    responder.clear();
    QString file;
    printed(s.get(), 1, &file);
    const zavtest::PdfFacts pdf = pdfOf(file, "trial-style1-pages");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_GE(pdf.pages, 4) << pdf.text.toStdString();
    const QStringList pages = pdf.text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), pdf.pages);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(Q("TRIAL BALANCE AS ON 31/03/2024"))) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QRegularExpression(Q("ACCOUNT NAME +CITY +Dr.AMOUNT +Cr.Amount")))) << "page " << p + 1 << "\n"
                                                                                                      << pages[p].toStdString();
    }
    EXPECT_EQ(pdf.text.count(Q("ANAND TEXTILES")), 1) << pdf.text.toStdString();
    EXPECT_TRUE(pages.value(0).contains(QRegularExpression(Q("ANAND TEXTILES +MUMBAI +750.00"))));
    EXPECT_EQ(pdf.text.count(Q("PARTY 1")), 100) << "every party once";
}

// A name of 60 characters: style 1 prints it whole (the row grows to its wrapped lines), style
// 3 cuts it to its 30 characters.
TEST_F(TrialScreen, ALongNamePrintsWholeInStyleOneAndCutInStyleThree)
{
    const QString name = Q("SHREE RAMKRISHNA SYNTHETIC AND SILK MILL PVT LTD OF VARACHHA");
    ok(QStringLiteral("UPDATE mas SET name = %1 WHERE id = 12").arg(sqlq(name)));
    auto s = open(true, "", "");
    s->setAsOn(QDate(2024, 3, 31));
    build(s.get());
    responder.clear();
    QString file;
    const Sheet one = printed(s.get(), 1, &file);
    EXPECT_TRUE(one.rows().contains(u'|' + name + Q("|MUMBAI|750.00"))) << qPrintable(one.rows().join(u'\n'));
    const zavtest::PdfFacts pdf = pdfOf(file, "trial-style1-long");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, name)) << pdf.text.toStdString();
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, Q("SHREE MUMBAI 750.00 VARACHHA"))) << "the name's lines beside its figures";
    const Sheet three = printed(s.get(), 3);
    EXPECT_TRUE(three.rows().join(u'\n').contains(name.left(30) + u'|')) << qPrintable(three.rows().join(u'\n'));
    EXPECT_FALSE(three.rows().join(u'\n').contains(name.left(31)));
}

TEST_F(TrialScreen, SixPrintStylesAsTheReaderSeesThem)
{
    auto s = open(true, "", "");
    s->setAsOn(QDate(2024, 3, 31));
    build(s.get());
    responder.clear();

    // Style 1: by name, the difference on the debit side, equal totals.
    QString file;
    Sheet one = printed(s.get(), 1, &file);
    const QStringList rows1 = one.from(one.rowOf(Q("ACCOUNT NAME")) + 1);
    ASSERT_GE(rows1.size(), 3) << qPrintable(one.rows().join(u'\n'));
    EXPECT_EQ(rows1.first(), Q("|ANAND TEXTILES|MUMBAI|750.00"));
    EXPECT_TRUE(rows1.contains(Q("|BHARAT MILLS|SURAT||200.00"))) << "a zero cell stays empty";
    EXPECT_EQ(rows1.mid(rows1.size() - 2), QStringList({Q("|Difference In Trial Balance||100.00"), Q("GRAND TOTAL|||8300.00|8300.00")}));
    EXPECT_EQ(rows1.size(), 11 + 2) << "eleven accounts with a balance";
    const zavtest::PdfFacts pdf1 = pdfOf(file, "trial-style1");
    ASSERT_TRUE(pdf1.ok) << pdf1.error.toStdString();
    EXPECT_FALSE(pdf1.landscape);
    EXPECT_EQ(pdf1.pages, 1) << "every column on one portrait page";
    EXPECT_TRUE(pdf1.text.contains(Q("TRIAL BALANCE AS ON 31/03/2024")));
    EXPECT_TRUE(pdf1.text.contains(QRegularExpression(Q("Difference In Trial Balance +100\\.00\\s*\\n")))) << pdf1.text.toStdString();
    EXPECT_TRUE(pdf1.text.contains(QRegularExpression(Q("GRAND TOTAL +8,?300\\.00")))) << pdf1.text.toStdString();

    // Style 2: by schedule, the moved accounts under their alternates, sub-totals.
    Sheet two = printed(s.get(), 2);
    const QStringList rows2 = two.rows();
    const int advances = int(rows2.indexOf(Q("ADVANCES")));
    ASSERT_GE(advances, 0) << qPrintable(rows2.join(u'\n'));
    EXPECT_EQ(rows2.mid(advances, 3), QStringList({Q("ADVANCES"), Q("|LOAN X|PUNE|300.00"), Q("|Sub Total....||300.00")}));
    const int creditors = int(rows2.indexOf(Q("CREDITORS")));
    ASSERT_GE(creditors, 0);
    EXPECT_EQ(rows2.mid(creditors, 4), QStringList({Q("CREDITORS"), Q("|BHARAT MILLS|SURAT||200.00"), Q("|DUTIES PAYABLE|||100.00"),
                                                    Q("|Sub Total....|||300.00")}));
    EXPECT_FALSE(rows2.contains(Q("LOANS")));

    // Style 3: credits left, debits right; the difference on the debit side; TOTAL on both.
    Sheet three = printed(s.get(), 3, &file);
    const QStringList rows3 = three.from(three.rowOf(Q("ACCOUNT NAME")) + 1);
    EXPECT_EQ(rows3.first(), Q("BHARAT MILLS||200.00||ANAND TEXTILES||750.00"));
    EXPECT_EQ(rows3.mid(rows3.size() - 2),
              QStringList({Q("||||Difference In Trial Balance||100.00"), Q("TOTAL||8300.00||TOTAL||8300.00")}));
    const zavtest::PdfFacts pdf3 = pdfOf(file, "trial-style3");
    ASSERT_TRUE(pdf3.ok) << pdf3.error.toStdString();
    EXPECT_FALSE(pdf3.landscape);
    EXPECT_EQ(pdf3.pages, 1) << "both sides on one portrait page";
    double pageMid = 0, difference = 0;
    for (const auto& w : pdf3.words) {
        pageMid = std::max(pageMid, w.box.right() / 2);
        if (w.text == Q("Difference")) difference = w.box.left();
    }
    EXPECT_GT(difference, pageMid * 0.8) << "on the right-hand (debit) side";
    EXPECT_EQ(std::count_if(pdf3.words.cbegin(), pdf3.words.cend(), [](const auto& w) { return w.text == Q("TOTAL"); }), 2);

    // Style 4: each side headed by schedule.
    Sheet four = printed(s.get(), 4);
    const QStringList rows4 = four.from(four.rowOf(Q("|ACCOUNT NAME")) + 1);
    EXPECT_EQ(rows4.first(), Q("CAPITAL||||ADVANCES")) << qPrintable(rows4.join(u'\n'));

    // Style 5: every account; one with nothing left out, its schedule's sub-total kept.
    Sheet five = printed(s.get(), 5);
    const QStringList rows5 = five.rows();
    const int misc = int(rows5.indexOf(Q("MISC")));
    ASSERT_GE(misc, 0) << qPrintable(rows5.join(u'\n'));
    EXPECT_EQ(rows5.value(misc + 1), Q("|Sub Total...."));
    EXPECT_FALSE(rows5.join(u'\n').contains(Q("EXPENSES NIL")));
    EXPECT_TRUE(rows5.contains(Q("|CASH A/C|SURAT|1000.00||1050.00"))) << qPrintable(rows5.join(u'\n'));
    EXPECT_TRUE(five.titleRows(9) || five.raw.contains(Q("Landscape")));

    // Style 6: the receipt of 50.00 counts in the cash account's debits.
    Sheet six = printed(s.get(), 6, &file);
    const QStringList rows6 = six.rows();
    EXPECT_TRUE(rows6.contains(Q("|CASH A/C|SURAT|1000.00||50.00||1050.00"))) << qPrintable(rows6.join(u'\n'));
    EXPECT_TRUE(rows6.contains(Q("|ANAND TEXTILES|MUMBAI|800.00|||50.00|750.00"))) << qPrintable(rows6.join(u'\n'));
    const zavtest::PdfFacts pdf6 = pdfOf(file, "trial-style6");
    ASSERT_TRUE(pdf6.ok) << pdf6.error.toStdString();
    EXPECT_TRUE(pdf6.landscape);
    EXPECT_EQ(pdf6.pages, 1);
    EXPECT_TRUE(pdf6.text.contains(QRegularExpression(Q("PARTICULAR +Opening +Transactions +Closing")))) << pdf6.text.toStdString();
    EXPECT_TRUE(pdf6.text.contains(QRegularExpression(Q("CASH A/C +SURAT +1,?000\\.00 +50\\.00 +1,?050\\.00"))));

    // A balanced trial balance prints no difference line.
    ok("UPDATE tmas SET opbal=-2300 WHERE id=20");
    build(s.get());
    Sheet even = printed(s.get(), 1);
    EXPECT_FALSE(even.rows().join(u'\n').contains(Q("Difference")));
    EXPECT_EQ(even.rows().last(), Q("GRAND TOTAL|||8300.00|8300.00"));

    // The portrait styles keep to one portrait page with the longest names, cities and amounts.
    ok("UPDATE mas SET name=REPEAT('W', 100), city=REPEAT('W', 40) WHERE id IN (12, 13)");
    ok("UPDATE tmas SET opbal=-99999999999.99 WHERE id=20");
    ok("UPDATE tmas SET opbal=99999999999.99 WHERE id=11");
    auto wide = open(true, "", "");
    wide->setAsOn(QDate(2024, 3, 31));
    build(wide.get());
    for (int style : {1, 2, 3, 4}) {
        ASSERT_TRUE(printed(wide.get(), style, &file).raw.contains(Q("WWWWWWWWWW"))) << "style " << style;
        const zavtest::PdfFacts pdf = pdfOf(file, qPrintable(Q("trial-long") + QString::number(style)));
        ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
        EXPECT_EQ(pdf.pages, 1) << "style " << style << "\n" << pdf.text.toStdString();
        EXPECT_FALSE(pdf.landscape) << "style " << style;
    }
}

} // namespace
