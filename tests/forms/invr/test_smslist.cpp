// The SMS List: a row per party or agent that billed in the period with its numbers, bills,
// bales and amount, the total line, the combined firms matched by name and city, and a firm
// that cannot be read.
#include "daterange.h"
#include "reportcells.h"
#include "rpt_sms_tmp.h"
#include "screenshot.h"
#include "twofirms.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The two firm databases are created once for the suite, and SetUp() fills them for each test.
// Unqualified table names mean the own firm, and names prefixed with s_other the second one. Tests
// open the screen, choose party or agent wise, and compare the rows, messages and written files.
class SmsList : public TwoFirmTest {
protected:
    static void SetUpTestSuite() { createFirms(QStringLiteral("sms"), {S("mas"), S("magt"), S("tslsh")}); }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : {"mas", "magt", "tslsh"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // A number of 0 stands for none and is expected as an empty cell. The second number keeps
        // its own column even when the first is missing, as with BETA below.
        ok(S("INSERT INTO mas (id, name, city, smsno, smsno2) VALUES (10, 'KIRAN', 'SURAT', 9825000001, 0), "
             "(11, 'ASHOK', 'VAPI', 9825000002, 9825000003), (12, 'BHAVNA', 'PUNE', 9825000004, 0)"));
        ok(S("INSERT INTO magt (id, name, city, smsno, smsno2) VALUES (1, 'ALPHA', 'SURAT', 9900000001, 0), (2, 'BETA', 'VAPI', 0, 9900000002)"));
        // uid, party, agent, date, netamt, nobales. BHAVNA bills nothing in the period.
        bill(1, 10, 1, "20240405", "1000.50", 2);
        bill(2, 10, 2, "20240410", "250.25", 1);
        bill(3, 11, 2, "20240501", "99.25", 0);
        // The date lies before the period opened by open(), so neither BHAVNA nor the 777 under
        // agent ALPHA may show up.
        bill(4, 12, 1, "20230331", "777", 5);
        // The other firm: KIRAN of SURAT again under another id and number, and one of its own.
        const QString o = sqlIdent(s_other) + u'.';
        ok(S("INSERT INTO %1mas (id, name, city, smsno) VALUES (50, 'KIRAN', 'SURAT', 7000000001), (51, 'ZEBRA', 'SURAT', 7000000002)").arg(o));
        ok(S("INSERT INTO %1magt (id, name, city, smsno) VALUES (5, 'ALPHA', 'SURAT', 7100000001)").arg(o));
        bill(20, 50, 5, "20240406", "300", 4, o);
        bill(21, 51, 5, "20240407", "10", 1, o);
    }
    // db is either empty or a quoted database name with its trailing dot. The bill number is the
    // uid again.
    void bill(int uid, int party, int agent, const char* date, const char* net, int bales, const QString& db = {})
    {
        ok(S("INSERT INTO %1tslsh (uid, bn, id_mas, id_magt, date, netamt, nobales) VALUES (%2, '%2', %3, %4, '%5', %6, %7)")
               .arg(db, QString::number(uid), QString::number(party), QString::number(agent), S(date), S(net), QString::number(bales)));
    }
    // The window is shown and its pending events are handled before a test touches the controls,
    // so that work queued during opening is done first. The period is the full year from April
    // 2024 to March 2025, and the screen starts party wise.
    std::unique_ptr<rpt_sms_tmp> open()
    {
        auto s = std::make_unique<rpt_sms_tmp>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        return s;
    }
    static QVector<QStringList> rows(const ReportScreen& s) { return shownRows(s, S("Sno")); }
    QString said() const { return responder.texts().join(u'|'); }
};

using Rows = QVector<QStringList>;

TEST_F(SmsList, PartyAndAgentWise)
{
    auto s = open();
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Columns are serial, name, city, two numbers, bills, bales and amount. ASHOK comes first by
    // name although his id is higher. His bill has no bales, which prints as an empty cell, not
    // 0.00.
    EXPECT_EQ(rows(*s), (Rows{{S("1"), S("ASHOK"), S("VAPI"), S("9825000002"), S("9825000003"), S("1.00"), QString(), S("99.25")},
                              {S("2"), S("KIRAN"), S("SURAT"), S("9825000001"), QString(), S("2.00"), S("3.00"), S("1250.75")},
                              {QString(), S("Total"), QString(), QString(), QString(), S("3.00"), S("3.00"), S("1350.00")}}));
    bool titled = false;
    for (const ReportCell& c : s->lastCells()) titled = titled || c.celldata == S("From : 01/04/2024  Upto : 31/03/2025");
    EXPECT_TRUE(titled);

    // By the bill's agent, not the party's.
    s->wiseChoice()->button(2)->click();
    ASSERT_TRUE(s->view()) << said().toStdString();
    // BETA collects bill 2 of KIRAN and bill 3 of ASHOK: 250.25 + 99.25 = 349.50. The total must
    // equal the party list's, as the same three bills are grouped differently.
    EXPECT_EQ(rows(*s), (Rows{{S("1"), S("ALPHA"), S("SURAT"), S("9900000001"), QString(), S("1.00"), S("2.00"), S("1000.50")},
                              {S("2"), S("BETA"), S("VAPI"), QString(), S("9900000002"), S("2.00"), S("1.00"), S("349.50")},
                              {QString(), S("Total"), QString(), QString(), QString(), S("3.00"), S("3.00"), S("1350.00")}}));

    // A period without bills writes nothing.
    s->dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    // The earlier views wrote workbooks, so the folder is cleared to make the later emptiness
    // check speak for this run alone.
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Transaction !!"));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(SmsList, MixFirmMatchesByNameAndCityNumbersFromTheFirstFirm)
{
    // list holds the firm rows with %1 for the own database and %2 for the other. The second case
    // swaps their order and leaves the data alone, so a changed phone number can come from the
    // order only.
    struct Case {
        const char* list;
        const char* kiranNumber;
        const char* alphaNumber;
    } cases[] = {{"(1, 'F1', %1), (2, 'F2', %2)", "9825000001", "9900000001"}, {"(1, 'F2', %2), (2, 'F1', %1)", "7000000001", "7100000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Each round begins with mixrpt empty, so the second order of firms does not meet rows
        // from the first.
        ok(S("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
        listFirms(S(c.list).arg(sqlq(own), sqlq(s_other)));
        auto s = open();
        s->findChild<QCheckBox*>(S("IsMixFirm"))->setChecked(true);
        ASSERT_TRUE(s->view()) << said().toStdString();
        // KIRAN is id 10 in one firm and 50 in the other, yet forms one row: 2 + 1 bills, 3 + 4
        // bales, 1250.75 + 300 = 1550.75. ZEBRA exists in the other firm only and keeps that
        // firm's number in both cases.
        EXPECT_EQ(rows(*s), (Rows{{S("1"), S("ASHOK"), S("VAPI"), S("9825000002"), S("9825000003"), S("1.00"), QString(), S("99.25")},
                                  {S("2"), S("KIRAN"), S("SURAT"), S(c.kiranNumber), QString(), S("3.00"), S("7.00"), S("1550.75")},
                                  {S("3"), S("ZEBRA"), S("SURAT"), S("7000000002"), QString(), S("1.00"), S("1.00"), S("10.00")},
                                  {QString(), S("Total"), QString(), QString(), QString(), S("5.00"), S("8.00"), S("1660.00")}}));
        s->wiseChoice()->button(2)->click();
        ASSERT_TRUE(s->view()) << said().toStdString();
        // ALPHA has bill 1 here and both bills of the other firm: 1000.50 + 300 + 10 = 1310.50.
        // value(0) yields an empty list when there are no rows, so a failure is reported without
        // an invalid index.
        EXPECT_EQ(rows(*s).value(0), (QStringList{S("1"), S("ALPHA"), S("SURAT"), S(c.alphaNumber), QString(), S("3.00"), S("7.00"), S("1310.50")}));
    }
}

TEST_F(SmsList, UnreadableFirmIsNamedAndNothingWritten)
{
    listFirms(S("(1, 'F1', %1), (2, 'F2', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = open();
    s->findChild<QCheckBox*>(S("IsMixFirm"))->setChecked(true);
    // Agent wise is not the starting choice, so finding button 2 still checked at the end shows
    // that the failed run did not reset the screen.
    s->wiseChoice()->button(2)->click();
    // Renaming the table makes reading the second firm fail while its database still exists.
    ok(S("ALTER TABLE %1.tslsh RENAME TO %1.tslsh_gone").arg(sqlIdent(s_other)));
    responder.clear();
    folder.clear();
    // The result is kept and the table renamed back before anything is checked, because the other
    // tests of the suite use the same databases.
    const bool shown = s->view();
    ok(S("ALTER TABLE %1.tslsh_gone RENAME TO %1.tslsh").arg(sqlIdent(s_other)));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(said().contains(s_other)) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_TRUE(s->findChild<QCheckBox*>(S("IsMixFirm"))->isChecked());
    EXPECT_EQ(s->wiseChoice()->checkedId(), 2);
}

} // namespace

namespace {

TEST_F(SmsList, Pictures)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP();
    // The firms are listed before the screen opens, so the picture is taken with two firms to
    // combine.
    listFirms(S("(1, 'F1', %1), (2, 'F2', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = open();
    s->findChild<QCheckBox*>(S("IsMixFirm"))->setChecked(true);
    zavtest::shot(s.get(), "rpt_sms_tmp.png");
}

} // namespace

namespace {

TEST_F(SmsList, WorkbookAsPdf)
{
    auto s = open();
    ASSERT_TRUE(s->view()) << said().toStdString();
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "smslist");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    // The period cell holds two spaces before "Upto", and the expected text below has one, so the
    // comparison needs the squeezed text.
    const QString text = zavtest::squeezed(f.text);
    // The texts that span several cells also check that name, city and number, or the totals,
    // follow each other on the printed line.
    for (const char* w : {"Party Wise SMS List", "From : 01/04/2024 Upto : 31/03/2025", "KIRAN SURAT 9825000001", "Total 3.00 3.00 1350.00"})
        EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
}

} // namespace
