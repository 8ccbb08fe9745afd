// The workbooks of grey deals, goods despatches, trading orders and felt jober bills, and the lot
// meter report: fills on a real company-year database into a map of cells, and whole runs
// through sample templates, read back and converted to PDF.
#include "testdb.h"

#include "csetup.h"
#include "entrycontext.h"
#include "invworkbook.h"
#include "mtrrptlot.h"
#include "pdfcheck.h"
#include "printroute.h"
#include "registry.h"
#include "resultset.h"
#include "tradeworkbooks.h"
#include "xlobj.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class TradeWorkbookTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setEntryContext(dir.path());
        ctx().compname = S("SHREE TEXTILES");
        ctx().compadd1 = S(" 12 RING ROAD ");
        ctx().compadd2 = S("NEAR BRIDGE");
        ctx().compcity = S("SURAT ");
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "mprd", "mpack", "mmarka", "tgdih", "tgdil", "tpurh", "tpurl", "tpurll",
                              "tjgrpt", "tsodh", "tsodl", "tpzrh", "tpzrl", "tslsh", "tslsl"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("insert into mas (id, name, add1, add2, city, disct, rstno, phone1, courier, atype) values "
           "(10, 'AMBIKA TEX', 'MARKET 4', 'RING ROAD', 'SURAT', 'SURAT', 'R-77', '2345', 'DTDC', 1), "
           "(11, 'CASH SALES', 'COUNTER', '', 'SURAT', '', '', '', '', 11), (12, 'WEAVER ONE', '', '', 'BHIWANDI', '', '', '', '', 1)");
        ok("insert into magt (id, name) values (1, 'RAMESH ')");
        ok("insert into mtpt (id, name) values (1, ' ROADWAYS')");
        ok("insert into mprd (id, name) values (1, 'GREY 60X60'), (2, 'POPLIN')");
        ok("insert into mpack (id, name) values (1, 'BOX'), (2, 'ROLL')");
        ok("insert into mmarka (id, name) values (1, 'STAR')");
        // Two grey purchase lines the despatch takes cloth from.
        ok("insert into tpurh (uid, bn, bdate, date, id_mas) values (40, 'GP-9', '20240402', '20240402', 12)");
        ok("insert into tpurl (euid, uid, id_mprd, id_mprdg, id_mas, id_mas2, id_mmarka, baleno, pcs, meter) values "
           "(400, 40, 2, 1, 12, 12, 1, 'B7', 20, 2000), (401, 40, 2, 1, 12, 12, 1, 'B8', 5, 500)");
        ok("insert into tgdih (uid, bn, slno, date, id_mas, id_mtpt, cscr, nobales, duedate, grdt, orddt, grno, ordno, station, "
           "tptfret, remark) values (1, 'GD-1', ' 5 ', '20240405', 10, 1, '2', 3, '19900101', '1990-01-01', '2024-04-01', 'LR-1', "
           "'OR-2', ' VAPI ', 150, 'FIRST')");
        ok("insert into tgdil (euid, uid, id_mprd, baleno, pcs, cut, meter, price, amt, fold, priceon, ignorecut, lotno, desb, uid_recuid) "
           "values (1, 1, 2, 'B7', 20, 100, 2000, 12.5, 25000, 0, 'M', 0, 'L-1', 'LOOSE', 400), "
           "(2, 1, 2, 'B8', 5, 100, 500, 12.5, 6250, 95, 'M', 1, 'L-2', '', 999)");
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        QDir(dir.path()).mkpath(S("formats"));
        QDir(dir.path()).mkpath(S("tempdata"));
        for (const char* t : {"gd", "souda", "order", "feltbill", "feltbill-noend"})
            ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_TEST_FORMATS "/") + QLatin1String(t) + S(".xlsx"),
                                    dir.filePath(S("formats/") + QLatin1String(t) + S(".xlsx"))));
        ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_BIN_FORMATS "/meter_report_lot.xlsx"), dir.filePath(S("formats/meter_report_lot.xlsx"))));
    }
    void load(const QString& head, const char* lines)
    {
        ASSERT_GE(db()->query(head, S("PrintFlh")), 0);
        ResultSet* h = rs(S("PrintFlh"));
        ASSERT_TRUE(h && h->rowCount() == 1);
        h->first();
        const QString uid = QString::number(h->integer(S("uid")));
        ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2 ORDER BY euid").arg(QLatin1String(lines), uid), S("PrintFll")), 0);
        for (const auto& [table, set] : {std::pair{"mas", "mas"}, {"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mpack", "mpack"}})
            ASSERT_GE(db()->query(S("SELECT * FROM ") + QLatin1String(table), QLatin1String(set)), 0);
    }
    printroute::Values values(const char* sub, const char* file)
    {
        printroute::Values v;
        v.kind = 2;
        v.subtype = QLatin1String(sub);
        v.bktype = 1;
        v.DosOrigDup = S("Orignal");
        v.printFll = QLatin1String(file);
        v.HTMLView = true;   // kept and shown, so the test can read it back
        return v;
    }
    static QString cell(const MapSink& s, const char* ref) { return s.shown().value(QString::fromLatin1(ref).toUpper()); }
    static bool written(const MapSink& s, const char* ref) { return s.cells.contains(QString::fromLatin1(ref).toUpper()); }
    // The workbook the run left open for the desktop, read back from its file.
    XlWorkbook* openedCopy(XlApplication& app)
    {
        const QStringList opened = responder.opened();
        if (opened.isEmpty()) return nullptr;
        return app.open(opened.last());
    }
    // The workbook as its reader sees it; with ZAV_SCREENSHOT_DIR set, a picture of its page
    // goes there under `shot`.
    QString pdfText(const QString& workbook, const char* shot)
    {
        const QString pdf = dir.filePath(S("out.pdf"));
        QFile::remove(pdf);
        QString why;
        EXPECT_TRUE(xlConvertToPdf(workbook, pdf, &why)) << why.toStdString();
        const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QProcess::execute(S("pdftoppm"), {S("-png"), S("-r"), S("70"), S("-singlefile"), pdf, shots + u'/' + QLatin1String(shot)});
        return zavtest::squeezed(zavtest::readPdf(pdf).text);
    }
    // Working copies and their PDFs left in tempdata (the reserved .tmp names go at shutdown).
    QStringList tempFiles() const { return QDir(dir.filePath(S("tempdata"))).entryList({S("*.xlsx"), S("*.pdf")}, QDir::Files); }
    QTemporaryDir dir;
};

// ---- goods despatches and grey deals -----------------------------------------------------------

TEST_F(TradeWorkbookTest, GoodsDespatchPartyCasesFoldAndReceivedLine)
{
    const QString typed = S("SELECT h.*, 'WALK IN' AS name, 'STALL 3' AS `add`, 'BARODA' AS city, 'T-1' AS tin, '999' AS phone "
                            "FROM tgdih h WHERE uid = 1");
    // A cash despatch to a cash-sales account: the typed buyer, name and address.
    ok("update tgdih set id_mas = 11");
    load(typed, "tgdil");
    const printroute::Values v = values("PGD", "gd");
    MapSink cashSale(tradeworkbooks::gdRequired(v));
    tradeworkbooks::gdprint(cashSale, v);
    const QMap<QString, QString> expect{{"PNAME", "WALK IN"}, {"PADD1", "STALL 3"}, {"PCITY", "BARODA"}, {"PTIN", "T-1"},
                                        {"PPHONE", "999"}, {"CSCR", "CASH"}, {"BN", "5"}, {"CONFNO", "GD-1"}, {"CASES", "3"},
                                        {"DATE", "05-04-2024"}, {"ORDDT", "01-04-2024"}, {"TPT", "ROADWAYS"}, {"STATION", "VAPI"}};
    for (auto it = expect.cbegin(); it != expect.cend(); ++it) EXPECT_EQ(cell(cashSale, it.key().toLatin1()), it.value()) << it.key().toStdString();
    for (const char* blank : {"PADD2", "PDISCT", "DUD", "GRDT"}) {
        EXPECT_TRUE(written(cashSale, blank)) << blank;
        EXPECT_TRUE(cell(cashSale, blank).isEmpty()) << blank;
    }
    // Optional cells the template lacks are not written.
    for (const char* o : {"gstin", "tptfreight", "courier"}) EXPECT_FALSE(written(cashSale, o)) << o;
    // To another account only the name is the typed one.
    ok("update tgdih set id_mas = 10");
    load(typed, "tgdil");
    MapSink cash({S("*")});
    tradeworkbooks::gdprint(cash, v);
    EXPECT_EQ(cell(cash, "pname"), S("WALK IN"));
    EXPECT_EQ(cell(cash, "padd1"), S("MARKET 4"));
    EXPECT_EQ(cell(cash, "padd2"), S("RING ROAD"));
    EXPECT_EQ(cell(cash, "PTIN"), S("R-77"));
    EXPECT_EQ(cell(cash, "courier"), S("DTDC"));
    EXPECT_EQ(cell(cash, "tptfreight"), S("150"));
    // Lines: fold 0 prints 100, 95 prints 95; the received line gives I, J, K and M, a line whose
    // received line is gone prints them empty; the ignore-cut flag prints 1 or 0.
    const QMap<QString, QString> lines{{"A55", "1"}, {"B55", "POPLIN"}, {"F55", "2000"}, {"H55", "25000"}, {"I55", "GP-9"},
                                       {"J55", "02/04/2024"}, {"K55", "GREY 60X60"}, {"M55", "WEAVER ONE"}, {"N55", "LOOSE"},
                                       {"Q55", "L-1"}, {"R55", "100"}, {"A56", "2"}, {"R56", "95"}, {"G56", "12.5"},
                                       {"P55", "0"}, {"P56", "1"}};
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) EXPECT_EQ(cell(cash, it.key().toLatin1()), it.value()) << it.key().toStdString();
    for (const char* gone : {"I56", "J56", "K56", "M56"}) EXPECT_TRUE(cell(cash, gone).isEmpty()) << gone;
    EXPECT_FALSE(written(cash, "A57"));
    // A credit voucher prints the party.
    ok("update tgdih set cscr = '1'");
    load(S("SELECT * FROM tgdih WHERE uid = 1"), "tgdil");
    MapSink credit({S("*")});
    tradeworkbooks::gdprint(credit, v);
    EXPECT_EQ(cell(credit, "pname"), S("AMBIKA TEX"));
    EXPECT_EQ(cell(credit, "CSCR"), S("CREDIT"));

    // The router sends a despatch to the invoice header fill, which hands it to gdprint: the
    // book's template filled, read back and as its reader sees it.
    printroute::clearWriters();
    invworkbook::registerWorkbookWriters();
    printroute::Run run(2, false, true, printroute::Run::Encoding::Utf8);
    ASSERT_TRUE(run.output(v));
    XlApplication app;
    XlWorkbook* wb = openedCopy(app);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(S("hdata!I55")).display(), S("GP-9"));
    EXPECT_EQ(wb->value(S("hdata!R55")).kind, XlValue::Number);
    EXPECT_EQ(wb->value(S("courier")).display(), S("DTDC"));
    const QString text = pdfText(wb->path(), "gd");
    for (const char* shown : {"GOODS DESPATCH", "AMBIKA TEX", "CREDIT", "GP-9", "02/04/2024", "WEAVER ONE", "GREY 60X60"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    printroute::clearWriters();
}

TEST_F(TradeWorkbookTest, DespatchPrintsItsOwnLeadingLinesEachWithItsOwnValues)
{
    // The lines set holds the despatch's lines, then another despatch's, then one of its own
    // again: only the leading run is the despatch's.
    ok("insert into tgdil (euid, uid, id_mprd, baleno, pcs, cut, meter, price, amt, fold, priceon, ignorecut, lotno, desb, "
       "uid_recuid) values (3, 2, 1, 'X1', 1, 1, 1, 1, 1, 0, 'K', 0, 'L-X', 'OTHER', 401), "
       "(4, 1, 1, 'B9', 7, 90, 630, 10, 6300, 0, 'P', 0, 'L-4', 'LATE', 401)");
    load(S("SELECT * FROM tgdih WHERE uid = 1"), "tgdil");
    ASSERT_GE(db()->query(S("SELECT * FROM tgdil ORDER BY euid"), S("PrintFll")), 0);
    const printroute::Values v = values("PGD", "gd");
    MapSink sink({S("*")});
    tradeworkbooks::gdprint(sink, v);
    const QMap<QString, QString> lines{{"C55", "B7"}, {"D55", "20"}, {"E55", "100"}, {"G55", "12.5"}, {"I55", "GP-9"},
                                       {"N55", "LOOSE"}, {"O55", "M"}, {"P55", "0"}, {"C56", "B8"}, {"D56", "5"}, {"F56", "500"},
                                       {"H56", "6250"}, {"N56", ""}, {"Q56", "L-2"}};
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) EXPECT_EQ(cell(sink, it.key().toLatin1()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(written(sink, "A57"));
    EXPECT_EQ(sink.cells.value(S("F55")).kind, XlValue::Number);
    EXPECT_EQ(sink.cells.value(S("C55")).kind, XlValue::Text);
}

// Lines taken from the received lines of several bills, in no order, one bill's line twice and a
// line of no received line: each line prints its own received bill, date (a bill's blank date
// none) and party.
TEST_F(TradeWorkbookTest, DespatchLinesFromSeveralReceivedBills)
{
    ok("insert into tpurh (uid, bn, bdate, date, id_mas) values (41, 'GP-10', '20240315', '20240315', 10), "
       "(42, 'GP-11', '19900101', '20240301', 12)");
    ok("insert into tpurl (euid, uid, id_mprd, id_mprdg, id_mas, pcs, meter) values (402, 41, 2, 2, 10, 1, 100), "
       "(403, 42, 2, 1, 0, 1, 100)");
    ok("delete from tgdil");
    ok("insert into tgdil (euid, uid, id_mprd, baleno, uid_recuid) values (1, 1, 2, 'A', 402), (2, 1, 2, 'B', 400), "
       "(3, 1, 2, 'C', 0), (4, 1, 2, 'D', 403), (5, 1, 2, 'E', 402), (6, 1, 2, 'F', 401)");
    load(S("SELECT * FROM tgdih WHERE uid = 1"), "tgdil");
    MapSink sink({S("*")});
    tradeworkbooks::gdprint(sink, values("PGD", "gd"));
    const struct {
        int row;
        const char *bn, *date, *grey, *party;
    } cases[] = {{55, "GP-10", "15/03/2024", "POPLIN", "AMBIKA TEX"}, {56, "GP-9", "02/04/2024", "GREY 60X60", "WEAVER ONE"},
                 {57, "", "", "", ""},
                 {58, "GP-11", "", "GREY 60X60", ""},
                 {59, "GP-10", "15/03/2024", "POPLIN", "AMBIKA TEX"}, {60, "GP-9", "02/04/2024", "GREY 60X60", "WEAVER ONE"}};
    for (const auto& c : cases) {
        const QByteArray r = QByteArray::number(c.row);
        EXPECT_EQ(cell(sink, ("I" + r).constData()), S(c.bn)) << c.row;
        EXPECT_EQ(cell(sink, ("J" + r).constData()), S(c.date)) << c.row;
        EXPECT_EQ(cell(sink, ("K" + r).constData()), S(c.grey)) << c.row;
        EXPECT_EQ(cell(sink, ("M" + r).constData()), S(c.party)) << c.row;
    }
    EXPECT_FALSE(written(sink, "A61"));
}

TEST_F(TradeWorkbookTest, SoudaWithoutOptionalCellsAndItsBales)
{
    setSetting(S("CPHN1"), SettingValue::text(S("0261-111")));
    ok("insert into tsodh (uid, bn, bdate, slno, date, id_mas, id_mtpt, paydays, nobales, grdt, orddt) values "
       "(3, 'P-44', '19900101', '12', '20240410', 10, 1, 45, 2, '1990-01-01', '1990-01-01')");
    ok("insert into tsodl (euid, uid, id_mprd, baleno, pcs, meter, bales, price, fold, vwmarka) values "
       "(1, 3, 1, '', 40, 4000, 2, 9.75, 0, 'TIGER')");
    load(S("SELECT * FROM tsodh WHERE uid = 3"), "tsodl");
    const printroute::Values v = values("PSD", "souda");
    const QStringList need = tradeworkbooks::soudaRequired(v);
    for (const char* o : {"gstin", "tptfreight", "courier", "CSCR", "DUD"}) EXPECT_EQ(need.contains(QLatin1String(o)), QLatin1String(o) == "DUD") << o;
    MapSink sink(need);
    tradeworkbooks::SOUDAPRINT(sink, v);
    EXPECT_EQ(cell(sink, "COMPOPH"), S("0261-111"));
    EXPECT_EQ(cell(sink, "paydays"), S("45"));
    EXPECT_EQ(cell(sink, "PBN"), S("P-44"));
    // The party's date as stored; the order and lorry dates of 1990 blank.
    EXPECT_EQ(cell(sink, "PBDT"), S("01-01-1990"));
    EXPECT_TRUE(cell(sink, "ORDDT").isEmpty());
    // A deal line shows its bales in F, not its meters, and no amount or received line.
    EXPECT_EQ(cell(sink, "F55"), S("2"));
    EXPECT_EQ(cell(sink, "R55"), S("100"));
    EXPECT_EQ(cell(sink, "S55"), S("TIGER"));
    for (const char* none : {"H55", "I55", "Q55", "CSCR"}) EXPECT_FALSE(written(sink, none)) << none;

    // The whole run through the book's template: read back, and as its reader sees it.
    printroute::clearWriters();
    tradeworkbooks::registerTradeWriters();
    printroute::Run run(2, false, true, printroute::Run::Encoding::Utf8);
    ASSERT_TRUE(run.output(v));
    XlApplication app;
    XlWorkbook* wb = openedCopy(app);
    ASSERT_TRUE(wb);
    EXPECT_TRUE(wb->path().endsWith(S(".xlsx")));
    EXPECT_EQ(wb->value(S("paydays")).kind, XlValue::Number);
    EXPECT_EQ(wb->value(S("hdata!F55")).display(), S("2"));
    const QString text = pdfText(wb->path(), "souda");
    for (const char* shown : {"SHREE TEXTILES", "GREY SOUDA", "AMBIKA TEX", "GREY 60X60", "P-44"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    printroute::clearWriters();
}

// ---- trading orders -----------------------------------------------------------------------

TEST_F(TradeWorkbookTest, OrderSecondLinesAndConditionalCells)
{
    ok("insert into tpzrh (uid, bn, bdate, slno, date, id_mas, id_magt, id_mtpt, cscr, ordbales, amt, netamt) values "
       "(7, 'PO-3', '1990-01-01', '21', '20240412', 10, 1, 1, '1', 4, 1000, 1180)");
    ok("insert into tpzrl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon, sn, desa, desb, goodsdtl, goodsdtlb, psno) values "
       "(1, 7, 1, 1, 2, 200, 5, 1000, 'M', 0, '', '', '', '', 'S1'), "
       "(2, 7, 1, 2, 1, 100, 5, 500, 'K', 1, '', ' ONLY B ', '', '', ''), "
       "(3, 7, 2, 1, 1, 100, 5, 500, 'K', 0, 'FIRST A', 'B TOO', 'GOODS', '', ''), "
       "(4, 7, 2, 1, 1, 100, 5, 500, 'P', 1, 'DA', '', '', 'DETAIL B', '')");
    load(S("SELECT * FROM tpzrh WHERE uid = 7"), "tpzrl");
    setSetting(S("CBANK1"), SettingValue::text(S("SBI A/C 1")));
    const printroute::Values v = values("PZR", "order");
    const QStringList need = tradeworkbooks::ordRequired(v);
    EXPECT_TRUE(need.contains(S("CBANK1")));
    EXPECT_FALSE(need.contains(S("CBANK2")));
    EXPECT_FALSE(need.contains(S("cases")));
    MapSink sink(need);
    tradeworkbooks::ordprint(sink, v);
    const QMap<QString, QString> rows{
        // A line without descriptions: its row and an empty row.
        {"A55", "1"}, {"K55", "BOX"}, {"I55", "S1"},
        // Description B alone: "S.Net" without price words.
        {"A57", "2"}, {"B58", "(ONLY B)"}, {"G58", "S.Net"},
        // A with its price basis, B without words, goods details after.
        {"A59", "3"}, {"M59", "FIRST A"}, {"B60", "(FIRST A)"}, {"G60", "P.Kg Net"}, {"B61", "(B TOO)"}, {"B62", "(GOODS)"},
        {"A63", "4"}, {"B64", "(DA)"}, {"G64", "P.Pcs S.Net"}, {"B65", "(DETAIL B)"}};
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) EXPECT_EQ(cell(sink, it.key().toLatin1()), it.value()) << it.key().toStdString();
    for (const char* empty : {"A56", "B56", "G61", "A66"}) EXPECT_FALSE(written(sink, empty)) << empty;
    EXPECT_EQ(cell(sink, "ORDNO"), S("PO-3"));
    EXPECT_TRUE(cell(sink, "ORDDT").isEmpty());
    EXPECT_EQ(cell(sink, "CSCR"), S("CREDIT"));
    EXPECT_EQ(cell(sink, "AGTNM"), S("RAMESH"));
    // Description rows off by the template's option cells: the line row and an empty row.
    MapSink vertical({S("*")}, {{S("desAInVerti"), S("1")}, {S("desbInVerti"), S("1")}});
    tradeworkbooks::ordprint(vertical, v);
    EXPECT_EQ(cell(vertical, "A57"), S("2"));
    EXPECT_EQ(cell(vertical, "A59"), S("3"));
    EXPECT_FALSE(written(vertical, "B60"));
    EXPECT_EQ(cell(vertical, "B61"), S("(GOODS)"));

    // Through the template: cases and the blank second bank line keep the template's text.
    printroute::clearWriters();
    tradeworkbooks::registerTradeWriters();
    printroute::Run run(2, false, true, printroute::Run::Encoding::Utf8);
    ASSERT_TRUE(run.output(v));
    XlApplication app;
    XlWorkbook* wb = openedCopy(app);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(S("cases")).display(), S("AS TEMPLATE"));
    EXPECT_EQ(wb->value(S("CBANK2")).display(), S("TEMPLATE BANK"));
    EXPECT_EQ(wb->value(S("CBANK1")).display(), S("SBI A/C 1"));
    const QString text = pdfText(wb->path(), "order");
    for (const char* shown : {"AMBIKA TEX", "AS TEMPLATE", "TEMPLATE BANK", "ONE THOUSAND ONE HUNDRED EIGHTY", "(ONLY B)"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    // With ORDINBALES on, the bales ordered.
    setSetting(S("ORDINBALES"), SettingValue::yesNo(true));
    MapSink bales(tradeworkbooks::ordRequired(v));
    tradeworkbooks::ordprint(bales, v);
    EXPECT_EQ(cell(bales, "cases"), S("4"));
    printroute::clearWriters();
}

// ---- felt jober bills ---------------------------------------------------------------------

class FeltBillTest : public TradeWorkbookTest {
protected:
    void lines(int groups)
    {
        ok("insert into tslsh (uid, bn, slno, date, id_mas, id_magt, amt, netamt) values (9, '9', '9', '20240415', 10, 1, 0, 0)");
        QStringList rows;
        for (int i = 0; i < groups; ++i)
            rows << QStringLiteral("(%1, 9, 1, 1, 2, 10, 20, 'M', '%2')").arg(QString::number(100 + i), QDate(2024, 4, 1).addDays(i).toString(S("yyyyMMdd")));
        if (!rows.isEmpty())
            ok(S("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, price, amt, priceon, psdt) values ") + rows.join(u','));
        load(S("SELECT * FROM tslsh WHERE uid = 9"), "tslsl");
    }
    bool run(const char* file)
    {
        printroute::clearWriters();
        tradeworkbooks::registerTradeWriters();
        printroute::Values v = values("SLI", file);
        v.busstype = 6;
        printroute::Run r(2, false, true, printroute::Run::Encoding::Utf8);
        const bool done = r.output(v);
        printroute::clearWriters();
        return done;
    }
};

TEST_F(FeltBillTest, RowsBySlipDatePackAndRate)
{
    ok("insert into tslsh (uid, bn, slno, date, id_mas, netamt) values (9, '9', '9', '20240415', 10, 0)");
    ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, price, amt, psdt) values "
       "(1, 9, 1, 1, 2, 10, 20, '20240402'), (2, 9, 1, 1, 3, 10, 30, '20240402'), (3, 9, 2, 1, 4, 10, 40, '20240402'), "
       "(4, 9, 1, 1, 1, 12, 12, '20240402'), (5, 9, 1, 2, 5, 10, 50, '20240401'), (6, 9, 1, 77, 1, 8, 8, '20240402')");
    load(S("SELECT * FROM tslsh WHERE uid = 9"), "tslsl");
    const QList<tradeworkbooks::FeltRow> rows = tradeworkbooks::feltRows();
    QStringList got;
    for (const auto& r : rows) got << r.psdt + u'|' + r.packName + u'|' + r.price.toString(2) + u'|' + r.pcs.toString(0) + u'|' + r.amt.toString(2);
    // Three lines of one date, pack and rate are one row; another rate its own; a pack without
    // its master row stays with a blank name, so the rows add up to the bill.
    EXPECT_EQ(got, (QStringList{S("20240401|ROLL|10.00|5|50.00"), S("20240402|BOX|10.00|9|90.00"), S("20240402|BOX|12.00|1|12.00"),
                                S("20240402||8.00|1|8.00")}));
}

TEST_F(FeltBillTest, BlockGrowsToHoldTheRows)
{
    lines(12);
    ASSERT_TRUE(run("feltbill"));
    XlApplication app;
    XlWorkbook* wb = openedCopy(app);
    ASSERT_TRUE(wb);
    XlSheet* sh = wb->sheet(S("sheet1"));
    // Two rows inserted above "end": the bill fills rows 12 to 23, the total moved below them.
    EXPECT_EQ(wb->resolveName(S("end"))->second.r1, 23);
    EXPECT_EQ(sh->value(12, 1).display(), S("01/04/2024"));
    EXPECT_EQ(sh->value(23, 1).display(), S("12/04/2024"));
    EXPECT_EQ(sh->value(23, 5).display(), S("BOX"));
    EXPECT_EQ(sh->value(23, 13).display(), S("20"));
    EXPECT_EQ(sh->value(24, 1).display(), S("Total"));
    EXPECT_EQ(sh->formula(24, 13), S("SUM(M12:M23)"));
    EXPECT_EQ(wb->activeSheet()->name(), S("sheet1"));
    const QString text = pdfText(wb->path(), "feltbill");
    for (const char* shown : {"12/04/2024", "240", "AMBIKA TEX"}) EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << text.toStdString();
}

TEST_F(FeltBillTest, FewerRowsInsertNothing)
{
    lines(8);
    ASSERT_TRUE(run("feltbill"));
    XlApplication app;
    XlWorkbook* wb = openedCopy(app);
    ASSERT_TRUE(wb);
    XlSheet* sh = wb->sheet(S("sheet1"));
    EXPECT_EQ(wb->resolveName(S("end"))->second.r1, 21);
    EXPECT_EQ(sh->value(19, 1).display(), S("08/04/2024"));
    for (int r : {20, 21}) EXPECT_TRUE(sh->value(r, 1).isEmpty()) << r;
    EXPECT_EQ(sh->value(22, 1).display(), S("Total"));
}

TEST_F(FeltBillTest, TemplateWithoutEndLosesNothing)
{
    lines(3);
    const QString tpl = dir.filePath(S("formats/feltbill-noend.xlsx"));
    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The output is skipped with the message; the run goes on.
    EXPECT_TRUE(run("feltbill-noend"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, S("Template feltbill-noend lacks: end"));
    EXPECT_TRUE(responder.opened().isEmpty());
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u' ').toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // A template that is not there: the print files' message.
    EXPECT_FALSE(run("nothere"));
    EXPECT_EQ(responder.shown().last().text, S("Printing File does not exist\nFile: nothere"));
    EXPECT_EQ(responder.shown().last().title, S("Zav:ERROR"));
}

// ---- the lot meter report -----------------------------------------------------------------

class MeterReportTest : public TradeWorkbookTest {
protected:
    // A report of `n` pieces of 100 m on the received line 400 (20 pieces, 2000 m).
    void pieces(int n, const char* extra = nullptr)
    {
        ok("insert into tjgrpt (uid, rptno, date, mtrwt) values (5, 12, '20240408', 0.125)");
        QStringList rows;
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("(%1, 400, 40, 1, 100, 5, %2)").arg(QString::number(1000 + i), QString::number(n + 1 - i));
        if (!rows.isEmpty()) ok(S("insert into tpurll (eruid, euid, uid, pcs, meter, uid_rptuid, pcsno) values ") + rows.join(u','));
        if (extra) ok(QLatin1String(extra));
    }
    mtrrptlot::Source source(const char* grdt = "2024-04-03")
    {
        mtrrptlot::Source s;
        s.shown = true;
        s.euid = 400;
        s.bn = S("GP-9");
        s.bdate = S("20240402");
        s.grno = S("LR-5");
        s.grdt = QDate::fromString(QLatin1String(grdt), Qt::ISODate);
        s.transporter = S("ROADWAYS");
        return s;
    }
    XlWorkbook* runReport(XlApplication& app, const mtrrptlot::Source& s)
    {
        if (!mtrrptlot::meterReportLot(s)) return nullptr;
        return openedCopy(app);
    }
};

TEST_F(MeterReportTest, TotalsRemarksAndPieces)
{
    // 19 measured pieces, one of meter 0 and one of no report: neither listed nor counted.
    pieces(19, "insert into tpurll (eruid, euid, uid, pcs, meter, uid_rptuid, pcsno) values (2000, 400, 40, 1, 0, 5, 50), "
               "(2001, 400, 40, 1, 80, 0, 51)");
    XlApplication app;
    XlWorkbook* wb = runReport(app, source());
    ASSERT_TRUE(wb);
    const QMap<QString, QString> expect{{"compad1", "12 RING ROAD"}, {"compcity", "SURAT"}, {"pname", "WEAVER ONE"},
                                        {"PCITY", "BHIWANDI"}, {"TPT", "ROADWAYS"}, {"BN", "GP-9"}, {"BNDATE", "02/04/2024"},
                                        {"GRDT", "03/04/2024"}, {"quality", "POPLIN"}, {"marka", "STAR"}, {"than", "20"},
                                        {"meter", "2000"}, {"baleno", "B7"}, {"rptno", "12"}, {"rptdate", "08/04/2024"},
                                        {"rptpcs", "19"}, {"rptmeter", "1900"}, {"rptwght", "237.5"},
                                        {"remark1", "Diffrence Pcs : -1.00"}, {"remark2", "Diffrence Meter: -100.00"}};
    for (auto it = expect.cbegin(); it != expect.cend(); ++it)
        EXPECT_EQ(wb->value(it.key()).display(), it.value()) << it.key().toStdString();
    EXPECT_EQ(wb->value(S("BNDATE")).kind, XlValue::Text);
    EXPECT_EQ(wb->value(S("rptmeter")).kind, XlValue::Number);
    // Pieces in piece order from "start" (row 12): 19 fit the block of 20, nothing inserted.
    XlSheet* sh = wb->sheet(S("sheet1"));
    EXPECT_EQ(wb->resolveName(S("end"))->second.r1, 31);
    EXPECT_EQ(sh->value(12, 2).display(), S("1"));
    EXPECT_EQ(sh->value(30, 2).display(), S("19"));
    EXPECT_EQ(sh->value(12, 3).display(), S("100"));
    EXPECT_EQ(sh->value(12, 4).display(), S("12.5"));
    EXPECT_TRUE(sh->value(31, 2).isEmpty());
    EXPECT_TRUE(sh->value(12, 1).isEmpty());
    EXPECT_EQ(wb->activeSheet()->name(), S("sheet1"));
    EXPECT_TRUE(wb->path().endsWith(S(".xlsx")));
    const QString text = pdfText(wb->path(), "meter_report_lot");
    for (const char* shown : {"METER REPORT", "WEAVER ONE", "Diffrence Pcs : -1.00", "Diffrence Meter: -100.00", "Total 1900.00 237.50", "02/04/2024"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
}

TEST_F(MeterReportTest, BlockGrowthAndEqualTotals)
{
    // 30 pieces in a block of 20: 10 rows inserted above "end", the total below moves.
    ok("update tpurl set pcs = 30, meter = 3000 where euid = 400");
    pieces(30);
    XlApplication app;
    XlWorkbook* wb = runReport(app, source("1990-01-01"));
    ASSERT_TRUE(wb);
    XlSheet* sh = wb->sheet(S("sheet1"));
    EXPECT_EQ(wb->resolveName(S("end"))->second.r1, 41);
    EXPECT_EQ(sh->value(41, 2).display(), S("30"));
    EXPECT_EQ(sh->value(42, 2).display(), S("Total"));
    EXPECT_EQ(sh->formula(42, 3), S("SUM(C12:C41)"));
    EXPECT_EQ(sh->value(42, 3).display(), S("3000"));
    // Equal totals leave both remarks as the template has them; the empty L.R. date is empty.
    for (const char* n : {"remark1", "remark2", "GRDT"}) EXPECT_TRUE(wb->value(QLatin1String(n)).isEmpty()) << n;
}

TEST_F(MeterReportTest, ShortReportLeavesTheRestOfTheBlock)
{
    pieces(12);
    XlApplication app;
    XlWorkbook* wb = runReport(app, source());
    ASSERT_TRUE(wb);
    XlSheet* sh = wb->sheet(S("sheet1"));
    EXPECT_EQ(sh->value(23, 2).display(), S("12"));
    for (int r = 24; r <= 31; ++r)
        for (int c = 2; c <= 5; ++c) EXPECT_TRUE(sh->value(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(sh->value(32, 2).display(), S("Total"));
}

TEST_F(MeterReportTest, NothingToReport)
{
    // No voucher shown, or a process book whose lines have no piece rows.
    mtrrptlot::Source none;
    mtrrptlot::Source process = source();
    process.processBook = true;
    for (const mtrrptlot::Source& s : {none, process}) {
        responder.clear();
        EXPECT_FALSE(mtrrptlot::meterReportLot(s));
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, S("No Data to Print"));
        EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
    }
    EXPECT_TRUE(responder.opened().isEmpty());
    // A line without report pieces: zero totals and both remarks.
    const mtrrptlot::Report r = mtrrptlot::reportOf(source());
    EXPECT_TRUE(r.pieces.isEmpty());
    QStringList names;
    for (const auto& c : r.head) names << c.name;
    EXPECT_TRUE(names.contains(S("remark1")) && names.contains(S("remark2")));
    // The template missing: the print files' message, nothing opened.
    QFile::remove(dir.filePath(S("formats/meter_report_lot.xlsx")));
    responder.clear();
    EXPECT_FALSE(mtrrptlot::meterReportLot(source()));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, S("Printing File does not exist"));
    EXPECT_TRUE(tempFiles().isEmpty());
}

// ---- the meter report of a line despatched lot by lot ----------------------------------------

class DespatchMeterReportTest : public MeterReportTest {
protected:
    void SetUp() override
    {
        MeterReportTest::SetUp();
        for (const char* t : {"tgduh", "tgdul", "tgdull"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("insert into mas (id, name, city) values (13, '=1+1', 'VAPI')");
        ok("insert into tgduh (uid, bn, bdate, date, id_mas, grno) values (7, 'CH-4', '20240409', '20240409', 1, 'LR-9')");
        ok("insert into tgdul (euid, uid, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter) values (70, 7, 2, 1, 13, 'LOT-4', 30, 3000)");
        ok("insert into tjgrpt (uid, rptno, date, mtrwt) values (5, 12, '20240408', 0.5)");
    }
    // `n` issued pieces of 100 m, numbered down from n; the first read has weight 0.15.
    void pieces(int n)
    {
        QStringList rows;
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("(%1, 70, 7, 1, 100, %2, %3, %4, 5)")
                        .arg(QString::number(i), QString::number(n + 1 - i), QString::number(i % 3), S(i == n ? "0.15" : "0.25"));
        if (!rows.isEmpty())
            ok(S("insert into tgdull (eruid, euid, uid, pcs, meter, pcsno, tpcount, mtrwt, uid_rptuid) values ") + rows.join(u','));
    }
    mtrrptlot::Source despatch(const char* grdt = "2024-04-10")
    {
        mtrrptlot::Source s = source(grdt);
        s.despatch = true;
        s.euid = 70;
        s.bn = S("CH-4");
        s.bdate = S("20240409");
        return s;
    }
};

TEST_F(DespatchMeterReportTest, BlockGrowthWeightsAndTpCounts)
{
    pieces(30);
    XlApplication app;
    XlWorkbook* wb = runReport(app, despatch("1990-01-01"));
    ASSERT_TRUE(wb);
    // The party's name stays text; equal totals leave the remarks; no L.R. date.
    EXPECT_EQ(wb->value(S("pname")).kind, XlValue::Text);
    EXPECT_EQ(wb->value(S("pname")).display(), S("=1+1"));
    for (const char* n : {"remark1", "remark2", "GRDT"}) EXPECT_TRUE(wb->value(QLatin1String(n)).isEmpty()) << n;
    const QMap<QString, QString> expect{{"PCITY", "VAPI"}, {"BN", "CH-4"}, {"BNDATE", "09/04/2024"}, {"quality", "POPLIN"},
                                        {"marka", "STAR"}, {"than", "30"}, {"meter", "3000"}, {"baleno", "LOT-4"}, {"rptno", "12"},
                                        {"rptdate", "08/04/2024"}, {"rptpcs", "30"}, {"rptmeter", "3000"}, {"rptwght", "450"}};
    for (auto it = expect.cbegin(); it != expect.cend(); ++it)
        EXPECT_EQ(wb->value(it.key()).display(), it.value()) << it.key().toStdString();
    // 30 pieces in a block of 20: 10 rows inserted at "end"; piece order, each its own weight.
    XlSheet* sh = wb->sheet(S("sheet1"));
    EXPECT_EQ(wb->resolveName(S("end"))->second.r1, 41);
    EXPECT_EQ(sh->value(12, 2).display(), S("1"));
    EXPECT_EQ(sh->value(12, 4).display(), S("15"));
    EXPECT_EQ(sh->value(13, 4).display(), S("25"));
    EXPECT_EQ(sh->value(12, 5).display(), S("0"));
    EXPECT_EQ(sh->value(13, 5).display(), S("2"));
    EXPECT_EQ(sh->value(13, 5).kind, XlValue::Number);
    EXPECT_EQ(sh->value(41, 2).display(), S("30"));
    EXPECT_EQ(sh->value(42, 2).display(), S("Total"));
    const QString text = pdfText(wb->path(), "meter_report_despatch");
    for (const char* shown : {"=1+1", "LOT-4", "CH-4", "Total 3000.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
}

TEST_F(DespatchMeterReportTest, RemarksAndALineWithoutPieces)
{
    // One piece fewer than the line: the pieces' remark only.
    ok("update tgdul set meter = 2900 where euid = 70");
    pieces(29);
    mtrrptlot::Report r = mtrrptlot::reportOf(despatch());
    QMap<QString, QString> head;
    for (const auto& c : r.head) head.insert(c.name, c.value.toString());
    EXPECT_EQ(head.value(S("remark1")), S("Diffrence Pcs : -1.00"));
    EXPECT_FALSE(head.contains(S("remark2")));
    EXPECT_EQ(r.pieces.size(), 29);
    // Without piece rows: zero totals, the negative remarks, no rows for the table.
    ok("delete from tgdull");
    r = mtrrptlot::reportOf(despatch());
    head.clear();
    for (const auto& c : r.head) head.insert(c.name, c.value.toString());
    EXPECT_TRUE(r.pieces.isEmpty());
    EXPECT_EQ(head.value(S("remark1")), S("Diffrence Pcs : -30.00"));
    EXPECT_EQ(head.value(S("remark2")), S("Diffrence Meter: -2900.00"));
    XlApplication app;
    XlWorkbook* wb = runReport(app, despatch());
    ASSERT_TRUE(wb);
    for (const char* n : {"rptpcs", "rptmeter", "rptwght"}) EXPECT_EQ(wb->value(QLatin1String(n)).display(), S("0")) << n;
    EXPECT_EQ(wb->value(S("GRDT")).display(), S("10/04/2024"));
    XlSheet* sh = wb->sheet(S("sheet1"));
    for (int c = 2; c <= 5; ++c) EXPECT_TRUE(sh->value(12, c).isEmpty()) << c;
    // No voucher shown.
    mtrrptlot::Source none;
    none.despatch = true;
    responder.clear();
    EXPECT_FALSE(mtrrptlot::meterReportLot(none));
    EXPECT_EQ(responder.texts(), QStringList{S("No Data to Print")});
}

} // namespace
