// A fabric agency works its principals' registers as a yarn agency does: from the menu, the
// import of a CST register and the commission statements of styles 1 and 7 over what it stored
// read the same figures in a firm of either agency business type.
#include "testdb.h"

#include "../inv/entrycontext.h"
#include "ag_sale_xls_import.h"
#include "csetup.h"
#include "daterange.h"
#include "dispatch.h"
#include "dropdownlst.h"
#include "modal.h"
#include "reportcells.h"
#include "rptsalesagtwise.h"
#include "rptsalesanalysis.h"
#include "screens.h"
#include "sqltext.h"
#include "users.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QApplication>
#include <QTemporaryDir>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
Decimal D(const char* s) { return Decimal::fromString(S(s)); }
using zavtest::whenModal;

// The fixture drives real modal dialogs. A whenModal callback is set up before menurun opens the
// screen, works the screen from inside, and closes it with reject() so that menurun can return.
// ctx() is shared with other tests, so what SetUp and the test change in it is put back in
// TearDown.
class FabricAgency : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // CSETUP.DBF goes into the same temporary folder that the next line hands to
        // setEntryContext, so it has to be there first. TearDown closes it with csetupClose.
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        setEntryContext(dir.path());
        registerAgSaleXlsImportScreen();
        registerAnalysisMenus();
        registerAgentAnalysisScreens();
        // The tables are emptied because the rows below use fixed ids, and because the test later
        // reads the whole of tslsh and expects just the two imported bills.
        for (const char* t : {"mbook", "msch", "mas", "magt", "magy", "mtpt", "mprd", "mgrp", "mstcat", "mpterm", "tslsh", "tslsl", "tslsh2",
                              "zlgr", "olgr", "twslh", "tjll"})
            ok(S("DELETE FROM %1").arg(S(t)));
        ok("INSERT INTO mbook (id, book, name, type, bktype, notpost) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1, 0)");
        ok("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2)");
        ok("INSERT INTO magt (id, name, city, comm) VALUES (5, 'ALPHA AGENT', 'SURAT', 2)");
        // AMBIKA TEX carries folio P100, which the register gives as the party's number, and agent
        // 5. That link is why the imported bills are expected with id_magt 5.
        ok("INSERT INTO mas (id, name, city, id_msch, folio_a, id_magt) VALUES (10, 'AMBIKA TEX', 'SURAT', 1, 'P100', 5), "
           "(11, 'BHAVANI MILLS', '', 2, '', 0)");
        // Code AG1 is what the register holds in its agency column. The name is the same as that
        // of account 11, BHAVANI MILLS.
        ok("INSERT INTO magy (id, agcode, name) VALUES (1, 'AG1', 'BHAVANI MILLS')");
        // The 4 % rate agrees with the register's figures: 400 on 10,000 and 200 on 5,000.
        ok("INSERT INTO mstcat (id, name, ftype, strate, cst, cstlst, pursal) VALUES (2, 'CST 4%', 'T', 0, 4, 'C', 'S')");
        ok("INSERT INTO mpterm (id, name, cdprcnt) VALUES (1, 'NET', 0)");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'YARN')");
        // A clerk with the rights of the two menu entries.
        for (const char* t : {"unames", "udata"}) ok(S("DELETE FROM %1").arg(S(t)));
        const UserSave u = addUser(ctx().compcn, S("RAMESH"), S("pw"), false);
        ASSERT_TRUE(u.ok) << qPrintable(u.error);
        ctx().usercd = ctx().authusercode = u.code;
        // The old value is kept for TearDown. With utypesup at 0 the user works with the two udata
        // rows added below.
        m_sup = ctx().utypesup;
        ctx().utypesup = 0;
        for (const char* menu : {"agimpsale", "salana"})
            ok(S("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, '%2', 1, 0)").arg(sqlq(u.code), S(menu)));
    }
    void TearDown() override
    {
        ctx().utypesup = m_sup;
        // The test ends with busstype at 7, so it is set back to 1 for the tests that follow.
        ctx().busstype = 1;
        csetupClose();
        clearScreens();
        DbTest::TearDown();
    }
    // The principal's CST register of two bills to AMBIKA TEX.
    QString cstRegister()
    {
        XlWorkbook wb;
        XlSheet* s = wb.addSheet(S("Sheet1"));
        // Row 1 holds a heading in its first column alone; the bills start at row 2.
        s->setValue(1, 1, XlValue("Date"));
        // Each total is goods plus tax, for example 10000 + 400 = 10400. The goods come to 15,000,
        // the base of the commission checked at the end.
        const struct {
            const char *bn, *goods, *tax, *total;
        } bills[] = {{"101", "10000", "400", "10400"}, {"102", "5000", "200", "5200"}};
        int row = 2;
        for (const auto& b : bills) {
            // Date, bill, agency, party's number, party, product, pieces, weight, rate, gross,
            // discount, goods, freight, CST, total, transporter.
            const std::pair<int, XlValue> cells[] = {
                {1, XlValue(QDate(2024, 5, 10))}, {2, XlValue(b.bn)},       {4, XlValue("AG1")},    {6, XlValue("P100")},
                {7, XlValue("AMBIKA TEX")},       {8, XlValue("COTTON 30S")}, {10, XlValue(D("20"))}, {11, XlValue(D("1000"))},
                {12, XlValue(D("500"))},          {13, XlValue(D(b.goods))},  {14, XlValue(D("0"))},  {15, XlValue(D(b.goods))},
                {16, XlValue(D("0"))},            {20, XlValue(D(b.tax))},    {21, XlValue(D(b.total))}, {23, XlValue("VRL LOGISTICS")}};
            // The cells are keyed by column number counted from 1, so columns 3, 5, 9, 17 to 19
            // and 22 stay empty.
            for (const auto& [c, v] : cells) s->setValue(row, c, v);
            ++row;
        }
        const QString path = dir.filePath(S("cst.xlsx"));
        QString why;
        // EXPECT is used because an ASSERT returns without a value and cannot stand in a function
        // that returns the path.
        EXPECT_TRUE(xlWriteXlsx(wb, path, &why)) << why.toStdString();
        return path;
    }
    // Import Sales File from the menu, on the register.
    void importThroughTheMenu(const QString& path)
    {
        // This stays false if the dialog never opens, so a menu entry that leads nowhere fails the
        // check below as a failed import does.
        bool ran = false;
        whenModal<ag_sale_xls_import>([&](ag_sale_xls_import* s) {
            // The answer to the file question is queued before selectFile() asks it.
            responder.reply(path);
            s->selectFile();
            s->setImportKind(AgSaleLayout::Cst);
            ran = s->runImport();
            s->reject();
        });
        menurun(S("agimpsale"));
        EXPECT_TRUE(ran) << qPrintable(responder.texts().join(u'|'));
    }
    // Sales Analysis > Agent Wise from the menu: the statements of the styles for ALPHA AGENT.
    QVector<QVector<QStringList>> statementsThroughTheMenu(std::initializer_list<int> styles)
    {
        QVector<QVector<QStringList>> out;
        whenModal<ag_rptsalesana>([&](ag_rptsalesana* menu) {
            // The inner callback is set up while the menu is already open, because the agent
            // screen appears only when press() is called further down.
            whenModal<rptsalesagtwise>([&](rptsalesagtwise* s) {
                // The range is the financial year around the bills' date of 10 May 2024.
                s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
                s->agentList()->setSeleval(5);
                s->agentList()->multiseleevt(false);
                s->setReportType(4);
                for (int style : styles) {
                    s->setStatementStyle(style);
                    // The folder is cleared before each style, so the files of one statement are
                    // not there when the next is read.
                    folder.clear();
                    EXPECT_TRUE(s->generate()) << style << ' ' << qPrintable(responder.texts().join(u'|'));
                    // Style 7 is a summary by agent and has its own heading text; the others are
                    // read by PARTY NAME.
                    out << shownRows(*s, S(style == 7 ? "AGENT NAME" : "PARTY NAME"));
                }
                s->reject();
            });
            // The button is found by its caption, so a change in the order of the menu does not
            // matter. The index is -1 if no button bears it.
            const int agentWise = [menu] {
                for (int i = 0; i < menu->options().buttons.size(); ++i)
                    if (menu->options().buttons[i].caption == u"Agent Wise") return i;
                return -1;
            }();
            EXPECT_TRUE(menu->press(agentWise));
            menu->reject();
        });
        menurun(S("salana"));
        return out;
    }
    QTemporaryDir dir;
    zavtest::ReportFolder folder;
    int m_sup = 0;
};

} // namespace

TEST_F(FabricAgency, ImportsARegisterAndReadsTheCommissionStatementsOfAYarnAgency)
{
    ASSERT_TRUE(folder.ready());
    const QString path = cstRegister();
    // Index 0 holds the statements of type 5 and index 1 those of type 7; inside, 0 is style 1 and
    // 1 is style 7.
    QVector<QVector<QStringList>> byType[2];
    for (int i : {0, 1}) {
        const int type = i == 0 ? 5 : 7;
        SCOPED_TRACE(type);
        // The second pass imports the same bills 101 and 102, so the first pass's sales, ledger,
        // product and transporter rows are removed. Otherwise the two runs would not start alike.
        for (const char* t : {"tslsh", "tslsl", "tslsh2", "zlgr", "olgr", "mprd", "mtpt"}) ok(S("DELETE FROM %1").arg(S(t)));
        ctx().busstype = type;
        responder.clear();
        importThroughTheMenu(path);
        // One string checks bill number, net amount and agent together, in bill order, so a
        // missing, extra or doubled bill shows up too.
        EXPECT_EQ(db()->scalar(S("SELECT GROUP_CONCAT(CONCAT_WS(':', bn, netamt, id_magt) ORDER BY bn) FROM tslsh")).toString(),
                  S("101:10400.00:5,102:5200.00:5"));
        responder.clear();
        byType[i] = statementsThroughTheMenu({1, 7});
        EXPECT_FALSE(responder.sawText(outsideSystemText(S("forms\\invr\\agent_brask\\agt_brask_rptsalesana"))));
        ASSERT_EQ(byType[i].size(), 2);
    }
    const QVector<QStringList>& style1 = byType[1][0];
    const QVector<QStringList>& style7 = byType[1][1];
    // Both bills, unpaid, under the agent at their goods amounts; the summary's goods of 15,000.
    bool first = false, second = false;
    // The bill number is looked for in the third cell and the amount anywhere in the same row, so
    // the two must belong together.
    for (const QStringList& r : style1) {
        first = first || (r.value(2) == u"101" && r.contains(S("10000.00")));
        second = second || (r.value(2) == u"102" && r.contains(S("5000.00")));
    }
    EXPECT_TRUE(first && second) << rowsText(style1);
    ASSERT_FALSE(style7.isEmpty());
    EXPECT_EQ(style7.value(0).value(0), S("ALPHA AGENT")) << rowsText(style7);
    EXPECT_TRUE(style7.value(0).contains(S("15000.00"))) << rowsText(style7);
    // 2 % of 15,000.
    EXPECT_EQ(style7.value(0).value(style7.value(0).size() - 1), S("300.00")) << rowsText(style7);
    // Whole statements are compared, headings and totals included, so a difference between the two
    // types fails even where the figures above agree.
    EXPECT_EQ(byType[1][0], byType[0][0]) << "type 7:\n" << rowsText(byType[1][0]) << "\ntype 5:\n" << rowsText(byType[0][0]);
    EXPECT_EQ(byType[1][1], byType[0][1]) << "type 7:\n" << rowsText(byType[1][1]) << "\ntype 5:\n" << rowsText(byType[0][1]);
}
