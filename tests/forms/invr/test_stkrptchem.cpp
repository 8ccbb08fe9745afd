// The consumable stock reports of a company without godowns on the real server: the ledger's
// opening and totals, the statement's lines and values, the menu's branch choice, each as the
// reader of the workbook sees it.
#include "branchselect.h"
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "flc.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "resultset.h"
#include "screens.h"
#include "screenshot.h"
#include "stklgrcprd.h"
#include "stkrptchem.h"
#include "testdb.h"
#include "xlobj.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include "rpt_meterreport_11.h"
#include <QRadioButton>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The rows below the heading `first` as the reader sees them.
std::string lines(const ReportScreen& s, const char* first)
{
    QStringList out;
    for (const QStringList& r : shownRows(s, Q(first))) out << r.join(u'|');
    return out.join(u'\n').toStdString();
}

struct Opened {
    QString module;
    int branchwise;
    qlonglong branchcode;
};
QVector<Opened> g_opened;

class ChemStockReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "mbook", "mcprd", "mgrp", "toprl", "tslsh", "tslsl", "tfboml", "tcboml", "tjboml", "tbboml"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().rpt_branchwise = 2;
        ctx().rpt_branchcode = -99;
        clearSettings();
        setSetting(Q("CHEMSTKDT"), SettingValue::date(QDate(2024, 4, 1)));
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ok("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1), (2, 'DYES', 1), (3, 'OFFICE', 0)");
        ok("INSERT INTO mcprd (id, name, id_mgrp, ptype, lastcost) VALUES (1, 'SODA', 1, 1, 7), (2, 'SALT', 1, 2, 4), (3, 'ACID', 2, 1, 9), "
           "(4, 'BLUE', 2, 2, 5), (5, 'PAPER', 3, 1, 1)");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (1, 'PUR', 3), (5, 'PTR', 3), (6, 'PTI', 3), (7, 'POB', 3)");
        // SODA: opening stock fed on 15/05 (the opening), 10 received, 2 and 2 issued on one
        // day as 9 and 10. SALT: 5 issued in April and 3 in May. BLUE: 4 issued in May.
        ok("INSERT INTO toprl (uid, id_mbook, id_mprd, bn, pcs, priceon, amt, `date`) VALUES "
           "(1, 7, 1, 'OB', 25, 'P', 150, '20240515'), (2, 5, 1, 'R1', 10, 'P', 0, '20240510'), "
           "(3, 6, 1, '9', 2, 'P', 0, '20240512'), (4, 6, 1, '10', 2, 'P', 0, '20240512'), "
           "(5, 6, 2, 'I0', 5, 'P', 0, '20240420'), (6, 6, 2, 'I2', 3, 'P', 0, '20240510'), (7, 6, 4, 'B1', 4, 'P', 0, '20240510')");
        responder.clear();
        g_opened.clear();
    }
    void TearDown() override
    {
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    QString pdfOf(const char* name)
    {
        if (responder.opened().isEmpty()) return {};
        const QString pdf = QDir(folder.path()).filePath(Q(name));
        QString why;
        EXPECT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QFileInfo(pdf).completeBaseName());
        return pdf;
    }
    QStringList errors() const
    {
        QStringList out;
        for (const auto& m : responder.shown())
            if (!m.title.isEmpty()) out << m.text;
        return out;
    }
    zavtest::ReportFolder folder;
};

} // namespace

TEST_F(ChemStockReports, LedgerOpeningTotalsAndOrder)
{
    stklgrcprd s(stklgrcprd::Ledger::NoGodowns);
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), Q("Consumable Product Stock Ledger"));
    EXPECT_EQ(s.godownList(), nullptr);
    zavtest::shot(&s, "stklgrcprd.png");
    s.productList()->setSeleval(1);
    ASSERT_TRUE(s.view());
    // The opening stock fed in May is the opening only; 10 before 9; the totals leave it out.
    EXPECT_EQ(lines(s, "DATE   "),
              "|Opening||25.00||25.00\n"
              "10/05/2024|R1|      0|10.00||35.00\n"
              "12/05/2024|10|      0||2.00|33.00\n"
              "12/05/2024|9|      0||2.00|31.00\n"
              "Total:|||10.00|4.00");
    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("stklgrcprd.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_FALSE(pdf.landscape);
    for (const char* t : {"Stock Ledger", "Product : SODA From:01/05/2024 To: 31/05/2024", "Ref./Batch", "Opening 25.000 25.000",
                          "12/05/2024 10 0 2.000 33.000", "Total: 10.000 4.000"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // Below zero: the opening under OUTWARD.
    s.productList()->setSeleval(2);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "DATE   "),
              "|Opening|||-5.00|-5.00\n"
              "10/05/2024|I2|      0||3.00|-8.00\n"
              "Total:||||3.00");
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(ChemStockReports, StatementLinesValuesAndTheRateReadAtOpening)
{
    stkstmtchem s;
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), Q("Consumable Products Stock Statement "));
    // Without cost centres the process filter is neither seen nor used.
    EXPECT_TRUE(s.maxUsedIn()->isHidden());
    EXPECT_FALSE(s.maxUsedFilter()->isEnabled());
    ResultSet* list = rs(Q("stkchemlst"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 4);   // stocked groups, by group and name, all ticked
    QStringList shown;
    for (int i = 1; i <= list->rowCount(); ++i)
        shown << list->valueAt(i, Q("name")).toString().trimmed() + u'/' + list->valueAt(i, Q("tik")).toString().trimmed();
    EXPECT_EQ(shown.join(u','), Q("SALT/#,SODA/#,ACID/#,BLUE/#"));
    zavtest::shot(&s, "stkstmtchem.png");

    ASSERT_TRUE(s.view());
    // ACID has no figure and no line; SALT and BLUE below zero have no rate nor value; SODA is
    // valued at the 7.00 read at opening though its run wrote 6.00 back.
    EXPECT_EQ(lines(s, "GROUP"),
              "COLOURS|SALT|-5.00||-5.00|3.00|-8.00\n"
              "COLOURS|SODA|25.00|10.00|35.00|4.00|31.00|7.00|217.00\n"
              "DYES|BLUE||||4.00|-4.00\n"
              "||||||||217.00");
    EXPECT_TRUE(s.lastCells().size() > 0);
    QString cost;
    ASSERT_GE(db()->forEachRow(Q("SELECT lastcost FROM mcprd WHERE id = 1"), [&](const RawRow& r) { cost = r.text(0); }), 0);
    EXPECT_EQ(cost, Q("6.00"));
    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("stkstmtchem.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    for (const char* t : {"Stock Statement", "From:01/05/2024 To: 31/05/2024", "AVG.RATE", "SODA 25.000 10.000 35.000 4.000 31.000 7.00 217.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();

    // The list comes back with its ticks; one product unticked, then the rest by group.
    s.mark(2);
    s.groupWise()->setChecked(true);
    s.groupList()->setSeleval(1);
    s.narrow();
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(std::any_of(s.lastCells().begin(), s.lastCells().end(),
                            [](const ReportCell& c) { return c.celldata == Q("Stock Statement of Group Name: COLOURS"); }));
    EXPECT_EQ(lines(s, "GROUP"), "COLOURS|SODA|25.00|10.00|35.00|4.00|31.00|7.00|217.00\n||||||||217.00");

    // Nothing ticked: refused with its message, nothing written.
    responder.clear();
    s.mark(1);
    EXPECT_FALSE(s.view());
    EXPECT_TRUE(responder.opened().isEmpty());
    // F10 ticks all and clears all by turns; the first one clears the ticks of the opening (a
    // screen of its own, last: it takes the lists' names).
    {
        stkstmtchem fresh;
        fresh.show();
        QApplication::processEvents();
        fresh.productList()->multiseleevt(true);
        ResultSet* w = rs(Q("stkchemprd"));
        ASSERT_NE(w, nullptr);
        for (int i = 1; i <= w->rowCount(); ++i) EXPECT_EQ(w->valueAt(i, Q("tik")).toString().trimmed(), QString());
    }
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Product Selected"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
}

TEST_F(ChemStockReports, MaximumUsedFilterKeepsTheProcessesProducts)
{
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    stkstmtchem s;
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    s.show();
    QApplication::processEvents();
    ASSERT_TRUE(s.maxUsedFilter()->isEnabled());
    QStringList names;
    for (int i = 0; i < s.maxUsedIn()->count(); ++i) names << s.maxUsedIn()->itemText(i);
    EXPECT_EQ(names.size(), 13);
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);   // alphabetical
    s.maxUsedIn()->setCurrentText(Q("Jiger"));                  // the second process: ptype 2
    s.maxUsedFilter()->setChecked(true);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(lines(s, "GROUP"), "COLOURS|SALT|-5.00||-5.00|3.00|-8.00\nDYES|BLUE||||4.00|-4.00\n");
}

TEST_F(ChemStockReports, MenuHandsTheBranchChosenOnIt)
{
    ok("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING')");
    const QString keep = ctx().branchcode;
    ctx().branchcode = Q("5");
    for (const char* m : {"stklgrcprd", "stkstmtchem"})
        registerScreen(Q("forms\\invr\\") + Q(m), [m = Q(m)] {
            g_opened.append({m, ctx().rpt_branchwise, ctx().rpt_branchcode});
            auto d = std::make_unique<QDialog>();
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    {
        stkrptchem menu;
        menu.show();
        QApplication::processEvents();
        zavtest::shot(&menu, "stkrptchem.png");
        EXPECT_EQ(menu.windowTitle(), Q("Colour / Chemical Stock Reports"));
        ASSERT_TRUE(menu.flashCaption());
        EXPECT_EQ(menu.flashCaption()->curstatred()->text(), Q("Stock Maintainance"));
        ASSERT_TRUE(menu.branchPicker());
        EXPECT_TRUE(menu.branchPicker()->isVisible());
        EXPECT_EQ(menu.branchPicker()->branch(), 1);
        menu.buttonByCaption(Q("Stock Ledger"))->click();
        menu.branchPicker()->allBranches()->click();
        menu.buttonByCaption(Q("Stock Stockment"))->click();
    }
    ctx().branchcode = keep;
    ASSERT_EQ(g_opened.size(), 2);
    EXPECT_EQ(g_opened[0].module, Q("stklgrcprd"));
    EXPECT_EQ(g_opened[0].branchwise, 1);
    EXPECT_EQ(g_opened[0].branchcode, 5);
    EXPECT_EQ(g_opened[1].module, Q("stkstmtchem"));
    EXPECT_EQ(g_opened[1].branchwise, 2);
    EXPECT_EQ(g_opened[1].branchcode, -99);
}

// The five screens on the whole display as the window manager frames them, for the screenshot
// script (nothing without ZAV_SCREENSHOT_ROOT, a folder).
TEST_F(ChemStockReports, Pictures)
{
    const QString root = qEnvironmentVariable("ZAV_SCREENSHOT_ROOT");
    if (root.isEmpty()) GTEST_SKIP();
    setSetting(Q("mshortage"), SettingValue::number(Decimal(2)));
    ok("DELETE FROM mbrnch; INSERT INTO mbrnch (id, name) VALUES (1, 'HEAD OFFICE')");
    registerChemStockScreens();
    registerMeterReportScreens();
    registerConsumableStockScreens();
    for (const char* m : {"stklgrcprd", "stkstmtchem", "stkrptchem", "rpt_meterreport_11", "rpt_mtr_rptmode"}) {
        SCOPED_TRACE(m);
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\invr\\") + Q(m));
        ASSERT_TRUE(d);
        if (auto* r = qobject_cast<ReportScreen*>(d.get())) r->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 6, 30));
        d->show();
        QTest::qWait(1500);
        QProcess grab;
        grab.start(Q("import"), {Q("-window"), Q("root"), root + u'/' + Q(m) + Q("-1366x768.png")});
        ASSERT_TRUE(grab.waitForFinished(30000));
        EXPECT_EQ(grab.exitCode(), 0);
        d->hide();
    }
}
