// The meter report on the real server: a quarter worked by hand, the shortage kept as the
// company's default (and a refusal of it that loses nothing), the old rules of returns, and the
// mode screen that reaches it.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "registry.h"
#include "reportcells.h"
#include "resultset.h"
#include "rpt_meterreport_11.h"
#include "screens.h"
#include "screenshot.h"
#include "testdb.h"
#include "txt.h"
#include "xlobj.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

std::string lines(const ReportScreen& s)
{
    QStringList out;
    for (const QStringList& r : shownRows(s, Q("MONTH"))) out << r.join(u'|');
    return out.join(u'\n').toStdString();
}

bool hasCell(const ReportScreen& s, const QString& text)
{
    return std::any_of(s.lastCells().begin(), s.lastCells().end(), [&](const ReportCell& c) { return c.celldata == text; });
}

class MeterReport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "msch", "mbook", "mprd", "mgrp", "tpurl", "toprl", "tslsl", "twsll", "twslh"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok("DROP TRIGGER IF EXISTS mtrrpt_refuse");
        ok("DELETE FROM psetup WHERE MVAR = 'mshortage'");
        ok("INSERT INTO psetup (SETUP, MVAR, `TYPE`, NVALUE) VALUES ('Inv.Setup', 'mshortage', 4, 2)");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        clearSettings();
        setSetting(Q("mshortage"), SettingValue::number(Decimal(2)));
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'COTTON'), (2, 'SILK')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (1, 'GREY A', 1), (2, 'GREY B', 2)");
        ok("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'EXPENSES', 5)");
        ok("INSERT INTO mas (id, name, id_msch) VALUES (1, 'BUYER', 1), (2, 'DISCOUNT', 2)");
        ok("INSERT INTO mbook (id, name, book, bktype, invtype) VALUES (10, 'GREY PURCHASE', 'PUR', 1, 0), (11, 'GREY SECOND', 'PUR', 1, 0), "
           "(12, 'OTHER PURCHASE', 'PUR', 3, 1), (13, 'DEBIT NOTES', 'PCR', 0, 0), (14, 'SALES', 'SLI', 1, 0), (15, 'JOB SALES', 'SLI', 2, 0), "
           "(16, 'FINISH PURCHASE', 'PUR', 2, 0)");
        responder.clear();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS mtrrpt_refuse");
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    // April 2024 by hand: an opening bill of 1,000 m, 500 m bought in one voucher of two lines,
    // 300 m sold, 50 m returned by a buyer through a discount note, 20 m returned to a supplier;
    // May without movement; June a note of 10 m to the buyer's account.
    void quarter()
    {
        ok("INSERT INTO tpurl (uid, id_mbook, id_mprd, fold, bn, meter, `date`) VALUES "
           "(1, 10, 1, 100, ' ope/1', 1000, '20240401'), (2, 10, 1, 100, 'G1', 300, '20240405'), (2, 10, 1, 100, 'G1', 200, '20240405'), "
           "(3, 11, 1, 100, 'G9', 777, '20240405'), (4, 10, 99, 100, 'G2', 888, '20240406'), (5, 13, 1, 100, 'D1', 20, '20240420')");
        ok("INSERT INTO tslsl (uid, id_mbook, id_mprd, meter, `date`) VALUES (1, 14, 1, 300, '20240410'), (2, 15, 1, 999, '20240410')");
        ok("INSERT INTO twslh (uid, id_drcode) VALUES (1, 2), (2, 1)");
        ok("INSERT INTO twsll (uid, id_mprd, meter, `date`) VALUES (1, 1, 50, '20240415'), (2, 1, 10, '20240610')");
    }
    std::unique_ptr<rpt_meterreport_11> open(const QDate& from, const QDate& to)
    {
        auto s = std::make_unique<rpt_meterreport_11>();
        s->dateRange()->setRange(from, to);
        s->show();
        QApplication::processEvents();
        s->bookList()->setSeleval(10);
        return s;
    }
    QString stored()
    {
        QString v;
        EXPECT_GE(db()->forEachRow(Q("SELECT NVALUE FROM psetup WHERE MVAR = 'mshortage'"), [&](const RawRow& r) { v = r.text(0); }), 0);
        return v;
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
    zavtest::ReportFolder folder;
};

} // namespace

TEST_F(MeterReport, AQuarterByHand)
{
    quarter();
    auto s = open(QDate(2024, 4, 1), QDate(2024, 6, 30));
    EXPECT_EQ(s->windowTitle(), Q("Meter Report"));
    EXPECT_EQ(s->shortageBox()->value().value<Decimal>().toString(2), Q("2.00"));
    zavtest::shot(s.get(), "rpt_meterreport_11.png");
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("From :01/04/2024 Upto 30/06/2024  Shortage @:2.000%")));
    // The opening bill is April's opening without shortage; the second grey book, the job-work
    // sales and a product outside mprd do not count; June's note to the buyer is a sale and a return.
    EXPECT_EQ(lines(*s),
              "Apr 2024|1000.00|500.00|20.00|10.00|300.00|50.00|1220.00\n"
              "May 2024|1220.00||||||1220.00\n"
              "Jun 2024|1220.00||||10.00|10.00|1220.00\n"
              "Total||500.00|20.00|10.00|310.00|60.00");
    const zavtest::PdfFacts pdf = zavtest::readPdf(pdfOf("rpt_meterreport_11.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    for (const char* t : {"Meter Report", "From :01/04/2024 Upto 30/06/2024 Shortage @:2.000%", "GREY PUR.", "SALES RETURN",
                          "Apr 2024 1000.00 500.00 20.00 10.00 300.00 50.00 1220.00", "May 2024 1220.00 1220.00"})
        EXPECT_TRUE(zavtest::squeezed(pdf.text).contains(Q(t))) << t << "\n" << pdf.text.toStdString();
    EXPECT_FALSE(pdf.text.contains(Q("FINISH PUR.")));

    // From May: April's movements are the opening, the purchases less their shortage.
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(s->view());
    EXPECT_EQ(lines(*s), "May 2024|1220.00||||||1220.00\nTotal");

    // Esc closes it as Exit does.
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(MeterReport, FinishedPurchasesAndGroupWise)
{
    quarter();
    // Two equal finished lines of two vouchers are two lines; one of the other table as well.
    ok("INSERT INTO tpurl (uid, id_mbook, id_mprd, meter, `date`) VALUES (7, 16, 2, 40, '20240502'), (8, 16, 2, 40, '20240502')");
    ok("INSERT INTO toprl (uid, id_mbook, id_mprd, meter, `date`) VALUES (9, 16, 2, 5, '20240503'), (10, 12, 2, 100, '20240503')");
    auto s = open(QDate(2024, 5, 1), QDate(2024, 5, 31));
    s->finishedTick()->setChecked(true);
    s->finishedBookList()->setSeleval(16);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(lines(*s), "May 2024|1220.00|85.00|100.00||2.00|||1403.00\nTotal||85.00|100.00||2.00");
    s->groupTick()->setChecked(true);
    s->groupList()->setSeleval(2);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("From :01/05/2024 Upto 31/05/2024 Product : SILK Shortage @:2.000%")));
    EXPECT_EQ(lines(*s), "May 2024||85.00|100.00||2.00|||183.00\nTotal||85.00|100.00||2.00");
}

TEST_F(MeterReport, TheShortageBecomesTheDefaultAndARefusalLosesNothing)
{
    quarter();
    {
        auto s = open(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->shortageBox()->setValue(QVariant::fromValue(Decimal::fromString(u"2.5")));
        ASSERT_TRUE(s->view());
        EXPECT_EQ(lines(*s), "Apr 2024|1000.00|500.00|20.00|12.50|300.00|50.00|1217.50\nTotal||500.00|20.00|12.50|300.00|50.00");
    }
    EXPECT_EQ(stored(), Q("2.500"));
    EXPECT_EQ(setting(Q("mshortage")).toDecimal().toString(2), Q("2.50"));
    {
        auto s = open(QDate(2024, 4, 1), QDate(2024, 4, 30));
        EXPECT_EQ(s->shortageBox()->value().value<Decimal>().toString(2), Q("2.50"));
    }

    // Refused by the server: its message, the report still drawn, the setting as it was.
    ok("CREATE TRIGGER mtrrpt_refuse BEFORE UPDATE ON psetup FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'settings locked'");
    responder.clear();
    auto s = open(QDate(2024, 4, 1), QDate(2024, 4, 30));
    s->shortageBox()->setValue(QVariant::fromValue(Decimal(3)));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(std::any_of(responder.shown().begin(), responder.shown().end(), [](const auto& m) { return m.text.contains(Q("settings locked")); }));
    EXPECT_EQ(responder.opened().size(), 1);
    EXPECT_TRUE(hasCell(*s, Q("From :01/04/2024 Upto 30/04/2024  Shortage @:3.000%")));
    EXPECT_EQ(stored(), Q("2.500"));
    EXPECT_EQ(setting(Q("mshortage")).toDecimal().toString(2), Q("2.50"));
}

TEST(MeterReportMonths, ReturnsBeforeTheEndOf2014sMarch)
{
    using namespace meterreport;
    const Decimal s(2);
    // Before the start: a return of 100 m in January 2014, both kinds.
    const QVector<Movement> rows{{Flow::SaleReturn, Q("20140110"), Decimal(100)},
                                 {Flow::PurchaseReturn, Q("20140110"), Decimal(50)},
                                 {Flow::Purchase, Q("20140205"), Decimal(1000)},
                                 {Flow::SaleReturn, Q("20140305"), Decimal(10)},
                                 {Flow::PurchaseReturn, Q("20140305"), Decimal(30)}};
    struct Case {
        bool groupWise;
        const char* opening;
        const char* grey;
        const char* closing;
    } const cases[] = {
        // Overall: the old returns at 2% of their meters (2 − 1); by group at full meters (100 − 50).
        // A report ending by 31/03/2014 nets March's returns into its purchases: 10 − 30.
        {false, "1.00", "980.00", "961.40"},
        {true, "50.00", "980.00", "1010.40"},
    };
    for (const Case& c : cases) {
        const QVector<Month> m = months(rows, QDate(2014, 2, 1), QDate(2014, 3, 31), s, c.groupWise);
        ASSERT_EQ(m.size(), 2);
        EXPECT_EQ(m[0].label, Q("Feb 2014"));
        EXPECT_EQ(m[0].opening.toString(2).toStdString(), c.opening);
        EXPECT_EQ(m[1].grey.toString(2).toStdString(), "-20.00");
        EXPECT_EQ((m[0].grey + m[1].grey).toString(2).toStdString(), c.grey);
        EXPECT_EQ(m[1].closing.toString(2).toStdString(), c.closing);
    }
    // A later end: the shortage on the purchases alone, the returns in the closing.
    const QVector<Month> later = months(rows, QDate(2014, 3, 1), QDate(2014, 4, 30), s, true);
    EXPECT_EQ(later[0].grey.toString(2).toStdString(), "0.00");
    EXPECT_EQ(later[0].closing.toString(2).toStdString(), (later[0].opening + Decimal(10) - Decimal(30)).toString(2).toStdString());
}

TEST_F(MeterReport, TheModeScreenOpensEitherReport)
{
    QStringList opened;
    QString menuid;
    for (const char* m : {"forms\\inv\\invmtr_lotrpt", "forms\\invr\\rpt_meterreport_11"})
        registerScreen(Q(m), [&, m = Q(m)] {
            opened << m;
            menuid = handover().menuid1;
            auto d = std::make_unique<QDialog>();
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    rpt_mtr_rptmode menu;
    menu.show();
    zavtest::shot(&menu, "rpt_mtr_rptmode.png");
    EXPECT_EQ(menu.windowTitle(), Q("Meter Reports"));
    menu.buttonByCaption(Q("Grey Report for (Process House)"))->click();
    EXPECT_EQ(menuid, Q("mtrrpt"));
    menu.buttonByCaption(Q("Meter Report"))->click();
    EXPECT_EQ(opened, QStringList({Q("forms\\inv\\invmtr_lotrpt"), Q("forms\\invr\\rpt_meterreport_11")}));
    registerMeterReportScreens();
    EXPECT_FALSE(isOutsideSystem(Q("forms\\invr\\rpt_mtr_rptmode")));
}
