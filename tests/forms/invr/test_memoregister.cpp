// The interest memo register: the status and sign filters, style 2 checked by hand, a memo whose
// agent is missing by style, the bill lines and memo totals of styles 1 and 7, the summaries of
// styles 3, 4 and 6, two firms matched by name, and a firm the server refuses.
#include "branchselect.h"
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "pdfcheck.h"
#include "register_sdr.h"
#include "reportcells.h"
#include "resultset.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include "twofirms.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

const char* kTables[] = {"tdrnh", "tdrnl", "mas", "magt", "magtgrp", "mbook"};

class MemoRegister : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("memoreg"), tables);
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The second firm keeps the same names under other ids: it is matched by name.
        for (const auto& [pre, off] : {std::pair{QString(), 0}, std::pair{sqlIdent(s_other) + u'.', 10}})
            ok(QStringLiteral("INSERT INTO %1mbook (id, book, name) VALUES (%2, 'SDR', 'INTEREST MEMO'), (%3, 'SDR', 'OLD MEMO');"
                              "INSERT INTO %1magtgrp (id, name) VALUES (%2, 'AG');"
                              "INSERT INTO %1magt (id, name, city, id_magtgrp) VALUES (%2, 'RAM', 'SURAT', %2), (%3, 'SHYAM', 'SURAT', 0);"
                              "INSERT INTO %1mas (id, name, add1, city) VALUES (%2, 'ALPHA', 'RING RD', 'SURAT'), (%3, 'BETA', '', 'BARODA')")
                   .arg(pre, QString::number(1 + off), QString::number(2 + off)));
    }
    // A memo of book `book`; `more` sets further columns ("col = value, ...").
    void memo(const QString& pre, int uid, int slno, const char* date, int party, int agent, const char* amt, const QString& more = {},
              int book = 1)
    {
        ok(QStringLiteral("INSERT INTO %1tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, amt, netamt, cashrec, part1amt, part2amt, "
                          "iscancel, isset) VALUES (%2, %3, 1, %4, '%5', %6, %7, %8, %8, 0, 0, 0, 0, 0)")
               .arg(pre, QString::number(uid), QString::number(book), QString::number(slno), QLatin1String(date), QString::number(party),
                    QString::number(agent), QLatin1String(amt)));
        if (!more.isEmpty()) ok(QStringLiteral("UPDATE %1tdrnh SET %2 WHERE uid = %3").arg(pre, more, QString::number(uid)));
    }
    void line(const QString& pre, int euid, int uid, const char* bn, const char* bnamt, const char* rec1, const char* rec2, const char* amt)
    {
        ok(QStringLiteral("INSERT INTO %1tdrnl (euid, uid, bn, bndt, bnamt, recamt1, recamt2, recamt3, recdate1, latedays1, short, interest, amt, "
                          "avgdays) VALUES (%2, %3, '%4', '20240301', %5, %6, %7, 0, '20240320', 12, 0, %8, %8, 25)")
               .arg(pre, QString::number(euid), QString::number(uid), QLatin1String(bn), QLatin1String(bnamt), QLatin1String(rec1),
                    QLatin1String(rec2), QLatin1String(amt)));
    }
    std::unique_ptr<register_sdr> screen()
    {
        auto s = std::make_unique<register_sdr>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->bookList()->setSeleval(1);
        s->branchPicker()->setBranch(2);
        return s;
    }
    static void pick(QButtonGroup* g, int option) { g->buttons().at(option - 1)->setChecked(true); }
    static QVector<QStringList> rowsOf(const register_sdr& s) { return shownRows(s, QStringLiteral("S.NO")); }
    static QString joined(const register_sdr& s)
    {
        QStringList out;
        for (const QStringList& r : rowsOf(s)) out << r.join(u'|');
        return out.join(u'\n');
    }
    // The grand total row (the last row that is not empty): its caption and its amount.
    static QString grandTotal(const register_sdr& s)
    {
        const QVector<QStringList> rows = rowsOf(s);
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            if (it->isEmpty()) continue;
            for (const QString& cell : *it)
                if (!cell.isEmpty()) return cell + u'=' + it->last();
        }
        return {};
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::PdfFacts pdfOf(const QString& name)
    {
        zavtest::PdfFacts none;
        const QStringList files = folder.written();
        if (files.isEmpty()) {
            none.error = QStringLiteral("no workbook");
            return none;
        }
        QString book = QDir(folder.path()).filePath(QStringLiteral("excel/") + files.last());
        if (QFileInfo::exists(report::openedFile(book))) book = report::openedFile(book);
        const QString pdf = pdfDir.filePath(name + QStringLiteral(".pdf"));
        if (!xlConvertToPdf(book, pdf, &none.error)) return none;
        zavtest::keepFirstPage(pdf, name);
        return zavtest::readPdf(pdf);
    }
    QTemporaryDir pdfDir;
};

// Pending takes a memo with a part receipt only; the sign filters leave out a memo of amt 0.
TEST_F(MemoRegister, StatusAndSignFilters)
{
    memo(QString(), 1, 1, "20240402", 1, 1, "100");
    memo(QString(), 2, 2, "20240403", 1, 1, "200", QStringLiteral("part1amt = 50"));
    memo(QString(), 3, 3, "20240404", 1, 1, "300", QStringLiteral("cashrec = 300"));
    memo(QString(), 4, 4, "20240405", 1, 1, "400", QStringLiteral("iscancel = 1"));
    memo(QString(), 5, 5, "20240406", 1, 1, "500", QStringLiteral("isset = 1"));
    memo(QString(), 6, 6, "20240407", 1, 1, "0", QStringLiteral("netamt = 60"));
    memo(QString(), 7, 7, "20240408", 1, 1, "-70");
    memo(QString(), 8, 8, "20240409", 1, 1, "80", {}, 2);   // another book
    memo(QString(), 9, 9, "20240501", 1, 1, "90");          // after the period
    const struct {
        int status, sign;
        const char* numbers;
    } cases[] = {
        {1, 1, "1,2,3,4,5,6,7"}, {2, 1, "3"}, {3, 1, "1,2,6,7"}, {4, 1, "4"}, {5, 1, "5"}, {1, 2, "1,2,3,4,5"}, {1, 3, "7"}, {3, 2, "1,2"},
    };
    auto s = screen();
    for (const auto& c : cases) {
        pick(s->statusFilter(), c.status);
        pick(s->signFilter(), c.sign);
        ASSERT_TRUE(s->view()) << c.status << c.sign << said().toStdString();
        QStringList got;
        for (const QStringList& r : rowsOf(*s))
            if (r.size() > 2 && !r[0].trimmed().isEmpty() && r[0].trimmed().toInt() > 0) got << r[2].trimmed();
        EXPECT_EQ(got.join(u','), QLatin1String(c.numbers)) << c.status << ' ' << c.sign;
    }
    pick(s->statusFilter(), 4);
    pick(s->signFilter(), 3);
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Transaction !!"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
}

// The agent group and the branch choice filter styles 2, 3 and 6 only.
TEST_F(MemoRegister, GroupAndBranchFilters)
{
    auto s = screen();
    s->branchPicker()->setBranch(1);
    const qint64 branch = s->branchPicker()->getbranchcode();
    const QString own = QStringLiteral("id_mbrnch = ") + QString::number(branch);
    memo(QString(), 1, 1, "20240402", 1, 1, "100", own);
    memo(QString(), 2, 2, "20240403", 1, 2, "200", own);   // SHYAM belongs to no group
    memo(QString(), 3, 3, "20240404", 1, 1, "300", QStringLiteral("id_mbrnch = ") + QString::number(branch + 1));
    s->groupList()->setSeleval(1);
    const struct {
        int style;
        bool group, branchWise;
        const char* numbers;
    } cases[] = {{2, false, false, "1,3,2"}, {2, true, false, "1,3"}, {2, false, true, "1,2"}, {2, true, true, "1"}, {1, true, true, "1,2,3"}};
    for (const auto& c : cases) {
        s->regType()->setValue(c.style);
        s->groupTick()->setChecked(c.group);
        s->branchPicker()->setBranch(c.branchWise ? 1 : 2);
        ASSERT_TRUE(s->view()) << c.style << said().toStdString();
        QStringList got;
        for (const QStringList& r : rowsOf(*s))
            if (r.size() > 2 && r[0].trimmed().toInt() > 0) got << r[2].trimmed();
        EXPECT_EQ(got.join(u','), QLatin1String(c.numbers)) << c.style << ' ' << c.group << ' ' << c.branchWise;
    }
}

// Style 2 by hand: agents by name (the missing agent first, with its own heading and total),
// "Yes" for a received memo, the agent totals under AMOUNT, the grand total under RECEVED.
TEST_F(MemoRegister, Style2HandChecked)
{
    memo(QString(), 1, 11, "20240405", 1, 1, "100.50", QStringLiteral("cashrec = 100.50"));
    memo(QString(), 2, 12, "20240402", 2, 1, "200");
    memo(QString(), 3, 13, "20240402", 2, 99, "40");
    auto s = screen();
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(joined(*s), QStringLiteral("Agent : \n"
                                         "    1|02/04/24|   13|BETA|BARODA|40.00\n"
                                         "|||Agent Total||40.00\n\n"
                                         "Agent : RAM\n"
                                         "    2|02/04/24|   12|BETA|BARODA|200.00\n"
                                         "    3|05/04/24|   11|ALPHA|SURAT|100.50|Yes\n"
                                         "|||Agent Total||300.50\n\n"
                                         "Total Due||||||340.50"))
        << joined(*s).toStdString();
    const QStringList heads = {QStringLiteral("S.NO"), QStringLiteral("DATE"), QStringLiteral("DR.NO"), QStringLiteral("PARTY"),
                               QStringLiteral("CITY"), QStringLiteral("AMOUNT"), QStringLiteral("RECEVED")};
    QStringList got;
    int headRow = 0;
    for (const ReportCell& c : s->lastCells())
        if (c.celldata == heads.first()) headRow = c.trow;
    for (const ReportCell& c : s->lastCells())
        if (c.trow == headRow) got << c.celldata;
    EXPECT_EQ(got, heads);
    // The party order within an agent.
    pick(s->sortOrder(), 2);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(joined(*s).contains(QLatin1String("    2|05/04/24|   11|ALPHA|SURAT|100.50|Yes\n    3|02/04/24|   12|BETA"))) << joined(*s).toStdString();
    const zavtest::PdfFacts facts = pdfOf(QStringLiteral("register_sdr-style2"));
    ASSERT_TRUE(facts.ok) << facts.error.toStdString();
    EXPECT_FALSE(facts.landscape);
    EXPECT_EQ(facts.pages, 1);
    const QString text = zavtest::squeezed(facts.text);
    EXPECT_TRUE(text.contains(QLatin1String("INTEREST MEMO REGISTER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Total Due 340.50"))) << text.toStdString();
}

// A memo whose agent is not in the master: listed in styles 1, 2, 4, 5, 7, left out of 3 and 6.
TEST_F(MemoRegister, MissingAgentByStyle)
{
    memo(QString(), 1, 1, "20240402", 1, 1, "100");
    memo(QString(), 2, 2, "20240403", 1, 99, "777");
    line(QString(), 1, 1, "B1", "1000", "500", "0", "100");
    line(QString(), 2, 2, "B2", "2000", "500", "0", "777");
    const struct {
        int style;
        const char* total;
    } cases[] = {{1, "Total=877.00"}, {2, "Total Due=877.00"}, {3, "Total=100.00"}, {4, "Total=877.00"},
                 {5, "Total=877.00"}, {6, "Total=100.00"}, {7, "Total=877.00"}};
    for (const auto& c : cases) {
        auto s = screen();
        s->regType()->setValue(c.style);
        s->agentList()->setSeleval(1);
        ASSERT_TRUE(s->view()) << c.style << said().toStdString();
        EXPECT_EQ(grandTotal(*s), QLatin1String(c.total)) << c.style << '\n' << joined(*s).toStdString();
        // Style 6 ticks "Agent Wise " itself and keeps it ticked.
        EXPECT_EQ(s->agentTick()->isChecked(), c.style == 6) << c.style;
    }
    // Any other number runs nothing.
    folder.clear();
    auto s = screen();
    s->regType()->setValue(8);
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(folder.written().isEmpty());
}

// Styles 1 and 7: the memo row with the adjusted part amounts, the agent row, the lines, the
// memo totals (all three receipts) and the remark; a memo without lines keeps its rows.
TEST_F(MemoRegister, Styles1And7BillLines)
{
    memo(QString(), 1, 5, "20240402", 1, 1, "150", QStringLiteral("part1amt = 30, part2amt = 20, paidrem = 'PART', remark = 'LATE', remarkb = 'PAY'"));
    memo(QString(), 2, 6, "20240403", 2, 1, "60", QStringLiteral("isset = 1"));
    line(QString(), 1, 1, "B1", "1000", "400", "100", "90");
    line(QString(), 2, 1, "B2", "500", "500", "0", "60");
    auto s = screen();
    s->regType()->setValue(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(joined(*s), QStringLiteral("    1|02/04/24|    5|ALPHA, SURAT, RING RD|||||||150.00|50.00||PART\n"
                                         "|||Agent:RAM\n"
                                         "|B1|01/03/24|1000.00|400.00|20/03/24|12||90.00|90.00\n"
                                         "|B2|01/03/24|500.00|500.00|20/03/24|12||60.00|60.00\n\n"
                                         "    2|03/04/24|    6|BETA, BARODA|||||||60.00||Setteled\n"
                                         "|||Agent:RAM\n\n"
                                         "Total||||||||||210.00"))
        << joined(*s).toStdString();
    s->regType()->setValue(7);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QString seven = joined(*s);
    EXPECT_TRUE(seven.contains(QLatin1String("    1|02/04/24|    5|ALPHA, RING RD, SURAT\n"))) << seven.toStdString();
    EXPECT_TRUE(seven.contains(QLatin1String("|Total||1500.00|1000.00||Avg.D|25.00||150.00\n|LATE PAY\n"))) << seven.toStdString();
    EXPECT_TRUE(seven.contains(QLatin1String("|Total|||||Avg.D|||60.00\n"))) << seven.toStdString();
    EXPECT_TRUE(seven.endsWith(QLatin1String("Total|||||||||210.00"))) << seven.toStdString();
}

// Style 3 sums by party within an agent; style 6 lists each memo's bill numbers party by party.
TEST_F(MemoRegister, Styles3And6)
{
    memo(QString(), 1, 1, "20240402", 1, 1, "100");
    memo(QString(), 2, 2, "20240403", 2, 1, "50");
    memo(QString(), 3, 3, "20240404", 1, 1, "25");
    line(QString(), 1, 1, "B1", "1000", "0", "0", "100");
    line(QString(), 2, 1, "B2", "1000", "0", "0", "0");
    line(QString(), 3, 3, "B3", "1000", "0", "0", "25");
    auto s = screen();
    s->regType()->setValue(3);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(joined(*s), QStringLiteral("Agent : RAM\n    1|ALPHA|SURAT|125.00\n    2|BETA|BARODA|50.00\n|Agent Total||175.00\n\nTotal|||175.00"))
        << joined(*s).toStdString();
    s->regType()->setValue(6);
    s->agentList()->setSeleval(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(joined(*s), QStringLiteral("Party : ALPHA,SURAT\n     1|02/04/2024|100.00|B1, B2, \n     3|04/04/2024|25.00|B3, \n"
                                         "|Party Total|125.00\n\nTotal||125.00"))
        << joined(*s).toStdString();
    // One day: style 6 keeps the range in its title, style 3 says "AS ON DATE".
    const auto cellWith = [&s](const QString& text) {
        for (const ReportCell& c : s->lastCells())
            if (c.celldata.contains(text)) return c.celldata;
        return QString();
    };
    s->dateRange()->setRange(QDate(2024, 4, 2), QDate(2024, 4, 2));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(cellWith(QStringLiteral("INTEREST MEMO OF")), QStringLiteral("INTEREST MEMO OF FROM :02/04/2024 Upto 02/04/2024"));
    EXPECT_EQ(cellWith(QStringLiteral("Agent Wise")), QStringLiteral(" Agent Wise :RAM"));
    s->regType()->setValue(3);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(cellWith(QStringLiteral("AS ON DATE")), QStringLiteral("AS ON DATE : 02/04/2024  Agent Wise :RAM"));
}

// Two firms: the second firm's book, agent and party matched by name under other ids; style 4
// gives one row an agent a firm; the short codes join the numbers by style; the working company
// only when it is listed.
TEST_F(MemoRegister, TwoFirms)
{
    const QString two = sqlIdent(s_other) + u'.';
    memo(QString(), 1, 1, "20240402", 1, 1, "100");
    memo(two, 1, 7, "20240403", 11, 11, "40", {}, 11);
    memo(two, 2, 8, "20240404", 11, 11, "99", {}, 12);   // the other book of that firm
    listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'TWO', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = screen();
    s->mixTick()->setChecked(true);
    s->regType()->setValue(4);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(joined(*s).count(QLatin1String("|RAM|SURAT|")), 2) << joined(*s).toStdString();
    EXPECT_TRUE(joined(*s).contains(QLatin1String("|RAM|SURAT|40.00"))) << joined(*s).toStdString();
    EXPECT_EQ(grandTotal(*s), QStringLiteral("Total=140.00"));
    const struct {
        int style;
        const char* number;
    } numbers[] = {{1, "TWO-7"}, {2, "TWO/7"}, {5, "    7"}, {7, "TWO-7"}};
    for (const auto& n : numbers) {
        s->regType()->setValue(n.style);
        s->agentTick()->setChecked(true);
        s->agentList()->setSeleval(1);
        ASSERT_TRUE(s->view()) << n.style << said().toStdString();
        EXPECT_TRUE(joined(*s).contains(QLatin1String(n.number))) << n.style << '\n' << joined(*s).toStdString();
        EXPECT_EQ(grandTotal(*s).section(u'=', 1), QStringLiteral("140.00")) << n.style;
    }
    s.reset();
    ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 1").arg(sqlIdent(s_sys)));
    auto only = screen();
    only->mixTick()->setChecked(true);
    ASSERT_TRUE(only->view()) << said().toStdString();
    EXPECT_EQ(grandTotal(*only), QStringLiteral("Total Due=40.00"));
}

// A listed database the server does not have, and an empty list: the firm named or "No Firm in
// Mix Firm List", no workbook; the same screen without the tick still runs.
TEST_F(MemoRegister, RefusedFirmLosesNothing)
{
    memo(QString(), 1, 1, "20240402", 1, 1, "100");
    auto empty = screen();
    empty->mixTick()->setChecked(true);
    EXPECT_FALSE(empty->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No Firm in Mix Firm List"))) << said().toStdString();
    listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'GONE', 'zav_no_such_db_183')").arg(sqlq(own)));
    auto s = screen();
    s->mixTick()->setChecked(true);
    EXPECT_FALSE(s->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Firm GONE"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    s->mixTick()->setChecked(false);
    ASSERT_TRUE(s->view()) << said().toStdString();
}

// The screen for the screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(MemoRegister, Pictures)
{
    auto s = screen();
    s->agentTick()->setChecked(true);
    zavtest::shot(s.get(), "register_sdr.png");
}

} // namespace
