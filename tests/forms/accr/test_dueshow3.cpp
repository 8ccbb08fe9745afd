// The outstanding screen on the real server: the filter list, Show, Next over entries without
// dues and at the end of the list, the check boxes that act later, the grid's columns, Exit;
// and its prints read back from the written workbooks: the layout choice, Style 1 checked by
// hand, the special-rate detail, the pending debit notes, Style 2 and the summary.
#include "accrscreens.h"
#include "dates.h"
#include "dropdownlst.h"
#include "dueprint.h"
#include "dueshow3.h"
#include "handover.h"
#include "lbl.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "testdb.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// A written workbook: its cells by row and column, the column widths, and the raw text (page
// set-up and print titles are read from it).
struct Sheet {
    QMap<int, QMap<int, QString>> cells;
    QMap<int, QMap<int, QString>> styles;
    QStringList widths;
    QString raw;
    // A row's cells joined by "|" (trailing empty cells dropped).
    QString row(int r) const
    {
        QStringList out;
        const QMap<int, QString> c = cells.value(r);
        const int last = c.isEmpty() ? 0 : c.lastKey();
        for (int i = 1; i <= last; ++i) out << c.value(i);
        while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out.join(u'|');
    }
    // Every non-empty row, in order.
    QStringList rows() const
    {
        QStringList out;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (!row(it.key()).remove(u'|').isEmpty()) out << row(it.key());
        return out;
    }
    // The non-empty rows from row `first` on.
    QStringList from(int first) const
    {
        QStringList out;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key() >= first && !row(it.key()).remove(u'|').isEmpty()) out << row(it.key());
        return out;
    }
    int rowOf(const QString& start) const
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (row(it.key()).startsWith(start)) return it.key();
        return -1;
    }
    bool titleRows(int n) const { return raw.contains(QStringLiteral("!R1:R%1\"").arg(n)); }
};

Sheet readSheet(const QString& path)
{
    Sheet s;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return s;
    s.raw = QString::fromUtf8(f.readAll());
    QXmlStreamReader x(s.raw);
    int row = 0, col = 0;
    QString style;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == u"Column") s.widths << a.value(QStringLiteral("ss:Width")).toString();
        else if (x.name() == u"Row") {
            const QString index = a.value(QStringLiteral("ss:Index")).toString();
            row = index.isEmpty() ? row + 1 : index.toInt();
            col = 0;
        } else if (x.name() == u"Cell") {
            const QString index = a.value(QStringLiteral("ss:Index")).toString();
            col = index.isEmpty() ? col + 1 : index.toInt();
            style = a.value(QStringLiteral("ss:StyleID")).toString();
            s.styles[row][col] = style;
            const int merge = a.value(QStringLiteral("ss:MergeAcross")).toInt();
            s.cells[row][col];
            col += merge;
        } else if (x.name() == u"Data") {
            const bool number = a.value(QStringLiteral("ss:Type")) == u"Number";
            QString v = x.readElementText();
            if (number) v = Decimal::fromString(v).toString(2);
            int at = col;
            while (at > 0 && !s.cells[row].contains(at)) --at;
            s.cells[row][at] = v;
        }
    }
    return s;
}

enum : qint64 { RAM = 10, SITA = 11, GITA = 12, ANAND = 13, HARI = 14 };

class Dueshow3 : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        clearSettings();
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT", "OSACCSEQNO"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        setToday(QDate(2025, 3, 31));
        ctx().compname = Q("ZAV TEST MILLS");
        ctx().debsch = Q(",         1");
        ctx().crdsch = Q(",         2");
        ctx().lgrfirstdate = Q("20240401");
        ok(Q("DELETE FROM olgr; DELETE FROM zlgr; DELETE FROM tmas; DELETE FROM mas; DELETE FROM msch; DELETE FROM magt; "
             "DELETE FROM magtgrp; DELETE FROM magm; DELETE FROM marea; DELETE FROM tdrnh; DELETE FROM tslsl; DELETE FROM mprd; "
             "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
             "INSERT INTO magm (id, name) VALUES (1, 'GROUP A'); "
             "INSERT INTO marea (id, name) VALUES (1, 'SURAT'); "
             "INSERT INTO magt (id, name, city, phone, phone2) VALUES (1, 'AGENT A', 'SURAT', ' 98250 00001 ', '0261 0001'), "
             "(2, 'AGENT B', 'SURAT', '', ''), (3, 'AGENT C', 'VAPI', '', ''), (4, 'AGENT D', 'NAVSARI', '', ''), "
             "(5, 'AGENT E', 'SURAT', '', ''); "
             "INSERT INTO mas (id, name, city, phone1, phone2, smsno, lfno, id_msch, id_magt, id_magm, outvw) VALUES "
             "(10, 'RAM TRADERS', 'SURAT', '98250 11111', '0261 22222', 0, 'A12', 1, 1, 1, 1), "
             "(11, 'SITA SAREES', 'VAPI', '', '', 0, '', 1, 3, 1, 1), (12, 'GITA MILLS', 'NAVSARI', '', '', 0, '', 1, 4, 1, 1), "
             "(13, 'ANAND FAB', 'VAPI', '', '', 0, '', 1, 1, 1, 1), (14, 'HARI SILK', 'SURAT', '', '', 0, '', 1, 1, 1, 1)"));
        // RAM: three bills (one with a receipt against it) and an advance; the bill rows name
        // agent D, the master agent A.
        bw(RAM, "20250101", "B1", "-1000");
        bw(RAM, "20250110", "125", "-900");
        bw(RAM, "20250115", "125", "200", 4, "20250110");
        bw(RAM, "20250120", "B3", "-300");
        bw(RAM, "20250201", "ADV", "500");
        bw(SITA, "20250105", "S1", "-2000", 3);
        bw(GITA, "20250105", "G1", "-800", 4);
        bw(ANAND, "20250301", "A1", "-100", 1);
        bw(HARI, "20250202", "H1", "500", 1);
    }
    void TearDown() override
    {
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    void bw(qint64 party, const char* date, const char* bn, const char* amt, qint64 agent = 4, const char* bndt = nullptr)
    {
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, drrem) VALUES (%1, 5, %2, %3, '%4', '%7', '%5', %6, '')")
               .arg(QString::number(++uid), QString::number(party), QString::number(agent), QLatin1String(date), QLatin1String(bn),
                    QLatin1String(amt), QLatin1String(bndt ? bndt : date)));
    }
    static DueOptions options(const char* kind)
    {
        DueOptions o;
        o.rcvbl = true;
        o.style1 = 1;
        o.FltrMasName = QLatin1String(kind);
        o.date1 = o.partdate1 = QDate(2025, 3, 31);
        return o;
    }
    std::unique_ptr<dueshow3> open(const DueOptions& o)
    {
        handover().dueopts = o;
        ctx().date1 = o.date1;
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\dueshow3"));
        auto* s = dynamic_cast<dueshow3*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<dueshow3>(s);
    }
    static int outputRows()
    {
        ResultSet* r = rs(Q("OUTPUT"));
        return r ? r->rowCount() : -1;
    }
    static QStringList partiesShown()
    {
        QStringList out;
        ResultSet* r = rs(Q("OUTPUT"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const QString n = r->valueAt(i, Q("NAME")).toString().trimmed();
            if (!n.isEmpty() && !n.startsWith(u'-') && !out.contains(n)) out << n;
        }
        return out;
    }
    // The one workbook written since the last call, read; excel/ emptied.
    Sheet printed()
    {
        const QStringList files = QDir(folder.path() + Q("/excel")).entryList({Q("*.xls")}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        Sheet s = files.isEmpty() ? Sheet() : readSheet(folder.path() + Q("/excel/") + files.first());
        folder.clear();
        return s;
    }
    DuePrintFacts facts(const char* kind, qint64 id, const DueOptions* with = nullptr)
    {
        const DueOptions o = with ? *with : options(kind);
        DueReport r(o);
        EXPECT_TRUE(r.refresh());
        DuePrintFacts f;
        f.opts = o;
        if (QLatin1String(kind) == QLatin1String("AGT")) f.entry = {id, Q("AGENT A"), Q("SURAT"), Q("98250 00001"), Q("0261 0001")};
        else if (QLatin1String(kind) == QLatin1String("AREA")) f.entry = {id, Q("SURAT"), {}, {}, {}};
        else f.entry = {id, Q("PARTY"), {}, {}, {}};
        EXPECT_TRUE(r.show(f.entry));
        f.lines = r.build().lines;
        return f;
    }
    void said(const char* text)
    {
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
        responder.clear();
    }
    zavtest::ReportFolder folder;
    int uid = 0;
};

// ---- the screen ----

TEST_F(Dueshow3, AgentFilterOpensOnTheFirstAgentWithItsPhones)
{
    auto s = open(options("AGT"));
    EXPECT_EQ(s->windowTitle(), Q("Receiveable Dues"));
    EXPECT_EQ(s->listCaption()->text(), Q("Agent List"));
    EXPECT_EQ(s->currentEntry().name, Q("AGENT A"));
    EXPECT_EQ(s->phoneLabel()->text(), Q("98250 00001, 0261 0001"));
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));   // city first
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(s->tick(Q("agtfrommaster"))->isVisibleTo(s.get()));

    ok(Q("INSERT INTO mas (id, name, city, id_msch, outvw) VALUES (15, 'AAA CREDITOR', 'SURAT', 2, 1)"));
    auto p = open(options("MAS"));
    EXPECT_EQ(p->listCaption()->text(), Q("Party List"));
    // Receivables' parties are those of the debtor schedules, by name.
    EXPECT_EQ(p->currentEntry().name, Q("ANAND FAB"));
}

TEST_F(Dueshow3, NextSkipsEntriesWithoutDuesOrOverTheLimitAndStopsAtTheEnd)
{
    auto s = open(options("AGT"));
    ASSERT_EQ(s->currentEntry().name, Q("AGENT A"));
    EXPECT_TRUE(s->next());     // B has no dues
    EXPECT_EQ(s->currentEntry().name, Q("AGENT C"));
    EXPECT_EQ(partiesShown(), QStringList{"SITA SAREES"});
    EXPECT_TRUE(s->next());
    EXPECT_EQ(s->currentEntry().name, Q("AGENT D"));
    EXPECT_TRUE(responder.shown().isEmpty());
    // E has no dues: the end of the list, the grid empty.
    EXPECT_FALSE(s->next());
    said("End of List ");
    EXPECT_TRUE(s->stepper().pastEnd());
    EXPECT_EQ(outputRows(), 0);
    EXPECT_EQ(s->grid()->model()->rowCount(), 0);
    // A further Next answers at once.
    EXPECT_FALSE(s->next());
    said("End of List ");
    EXPECT_EQ(outputRows(), 0);

    // With the total limit, C (owing 2,000) is passed over as well.
    DueOptions o = options("AGT");
    o.is_amtwise1 = true;
    o.NetDueamt1 = Decimal(-1500);
    auto l = open(o);
    ASSERT_EQ(l->currentEntry().name, Q("AGENT A"));
    EXPECT_TRUE(l->next());
    EXPECT_EQ(l->currentEntry().name, Q("AGENT D"));
}

TEST_F(Dueshow3, EmptyListAndGroupSummaryAnswerEndOfListAtOnce)
{
    ok(Q("DELETE FROM marea"));
    auto e = open(options("AREA"));
    EXPECT_EQ(e->listCaption()->text(), Q("Area List"));
    EXPECT_FALSE(e->next());
    said("End of List ");

    DueOptions o = options("AGT");
    o.fgrpsum1 = true;
    auto s = open(o);
    // One Show lists every agent with dues.
    EXPECT_EQ(partiesShown(), QStringList({"AGENT A", "AGENT C", "AGENT D"}));
    EXPECT_FALSE(s->next());
    said("End of List ");
    EXPECT_EQ(partiesShown(), QStringList({"AGENT A", "AGENT C", "AGENT D"}));
    EXPECT_EQ(s->grid()->cols, 8);
}

TEST_F(Dueshow3, AgentFromMasterActsAtRefreshAndNameOrderAtShow)
{
    setSetting(Q("AGTINCSBNK"), SettingValue::yesNo(true));
    auto s = open(options("AGT"));
    QCheckBox* master = s->tick(Q("agtfrommaster"));
    EXPECT_TRUE(master->isVisibleTo(s.get()));
    // The bill rows name agent D for RAM: agent A keeps ANAND and HARI only.
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "ANAND FAB"}));
    master->setChecked(true);
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "ANAND FAB"}));
    ASSERT_TRUE(s->refreshData());
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));

    s->tick(Q("is_nameorder"))->setChecked(true);
    EXPECT_EQ(partiesShown(), QStringList({"HARI SILK", "RAM TRADERS", "ANAND FAB"}));
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(partiesShown(), QStringList({"ANAND FAB", "HARI SILK", "RAM TRADERS"}));
}

TEST_F(Dueshow3, GridColumnsFollowTheModeAndExitClosesTheSets)
{
    DueOptions o = options("MAS");
    o.ageing1 = true;
    auto s = open(o);
    s->choose(3);   // RAM TRADERS (ANAND, GITA, HARI before it)
    ASSERT_EQ(s->currentEntry().id, RAM);
    ASSERT_TRUE(s->showEntry());
    mygrid* g = s->grid();
    EXPECT_EQ(g->cols, 17);
    EXPECT_EQ(g->model()->columnCount(), 17);
    QStringList heads;
    for (int c = 0; c < g->model()->columnCount(); ++c) heads << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, QStringList({"Party Name", "Date", "Bill No", "Bill Amount", "Part Amount", "Days", "Net Due", "City", "Remark",
                                  "Phone 1", "Phone 2", "60Days", "90Days", "120Days", ">120Days", "Agent", "Group"}));
    EXPECT_EQ(s->phoneLabel()->text(), Q("98250 11111, 0261 22222"));
    EXPECT_EQ(g->currentRow(), 0);

    // Print on DOT Matrix shows its party-total box.
    QCheckBox* dmp = s->tick(Q("dmpmode"));
    EXPECT_FALSE(s->tick(Q("is_party_totprn"))->isVisibleTo(s.get()));
    dmp->setChecked(true);
    EXPECT_TRUE(s->tick(Q("is_party_totprn"))->isVisibleTo(s.get()));

    s->button(Q("cmdexit"))->click();
    for (const char* n : {"OUTPUT", "OsResult", "osagmmas", "osagtmas", "FilterMas"}) EXPECT_EQ(rs(Q(n)), nullptr) << n;
}

// ---- the prints ----

TEST_F(Dueshow3, LayoutChoice)
{
    struct Case {
        int style;
        bool summary, groupSummary, dmp, special;
        DueLayout layout;
    };
    const Case cases[] = {
        {1, true, false, true, true, DueLayout::Summary},       {2, false, true, false, false, DueLayout::Summary},
        {1, false, false, true, true, DueLayout::DotMatrixStyle1}, {1, false, false, false, true, DueLayout::SpecialRate},
        {1, false, false, false, false, DueLayout::Style1},     {2, false, false, false, true, DueLayout::Style2},
        {3, false, false, true, false, DueLayout::Style2},
    };
    for (const Case& c : cases) {
        DueOptions o;
        o.style1 = c.style;
        o.sumonly1 = c.summary;
        o.fgrpsum1 = c.groupSummary;
        o.is_sprate = c.special;
        EXPECT_EQ(dueLayout(o, c.dmp), c.layout) << c.style << c.dmp << c.special;
    }
}

TEST_F(Dueshow3, Style1CheckedByHand)
{
    ASSERT_TRUE(cmdstyle1(facts("MAS", RAM)));
    const Sheet s = printed();
    EXPECT_TRUE(s.titleRows(7));
    EXPECT_EQ(s.row(1), Q("ZAV TEST MILLS"));
    EXPECT_EQ(s.row(5), Q("Out Standing  of :PARTY"));
    EXPECT_EQ(s.row(6), Q("AS ON DATE : 31/03/2025"));
    EXPECT_EQ(s.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|REF NO|PART DATE|AMOUNT|DAYS"));
    EXPECT_EQ(s.widths, QStringList({"60", "80", "65", "40", "40", "60", "65", "40"}));
    const QStringList body = s.from(8);
    const QStringList want = {
        "1     , RAM TRADERS, SURAT",
        ", 98250 11111, 0261 22222, 0 , Folio:A12",
        "01/01/2025|B1|1000.00|89.00|ADV|01/02/2025|500.00|58.00",
        "10/01/2025|125 *|700.00|80.00",
        "20/01/2025|B3|300.00|70.00",
        "Party Total||2000.00||||500.00",
        "Net Due of Party : 1500.00",
        "Grand Total||2000.00||||500.00",
        "Total Due : 1500.00",
        "Bank Detail:",
    };
    EXPECT_EQ(body, want);
    EXPECT_EQ(s.styles[8][1], Q("Str_Ar-B-10-U"));
    EXPECT_EQ(s.styles[10][4], Q("No_Cell9"));
    EXPECT_EQ(s.styles[s.rowOf(Q("Party Total"))][3], Q("No_Colh1-B"));

    // Parts only: empty bill cells and total, a net due below zero; the bank lines.
    setSetting(Q("CBANK1"), SettingValue::text(Q(" HDFC 123 ")));
    setSetting(Q("CBANK2"), SettingValue::text(Q("IFSC HDFC0001")));
    ASSERT_TRUE(cmdstyle1(facts("MAS", HARI)));
    const Sheet h = printed();
    EXPECT_EQ(h.from(10), QStringList({"||||H1|02/02/2025|500.00|57.00", "Party Total||||||500.00", "Net Due of Party : -500.00",
                                            "Grand Total||||||500.00", "Total Due : -500.00", "Bank Detail: HDFC 123 IFSC HDFC0001"}));
}

TEST_F(Dueshow3, AgentPrintHasEightTitleRowsAndTheNextSeven)
{
    ok(Q("INSERT INTO tdrnh (uid, id_mas, id_magt, date, slno, netamt, remark, remarkb, cashrec, iscancel, isset) VALUES "
         "(1, 10, 1, '20250301', 7, 250, 'LATE PAY', 'MARCH', 0, 0, 0), (2, 13, 1, '20250310', 9, 120, '', '', 0, 0, 0), "
         "(3, 10, 1, '20250415', 8, 90, 'AFTER', '', 0, 0, 0), (4, 10, 1, '20250302', 10, 10, 'CANCELLED', '', 0, 1, 0), "
         "(5, 10, 1, '20250303', 11, 11, 'SETTLED', '', 0, 0, 1), (6, 10, 1, '20250304', 12, 12, 'CASH', '', 100, 0, 0)"));
    auto s = open(options("AGT"));
    ASSERT_TRUE(s->print());
    const Sheet a = printed();
    EXPECT_TRUE(a.titleRows(8));
    EXPECT_EQ(a.row(5), Q("Out Standing  of Agent :AGENT A"));
    EXPECT_EQ(a.row(6), Q("City & Phone No. : SURAT, 98250 00001, 0261 0001"));
    const QStringList rows = a.rows();
    const int at = int(rows.indexOf(Q("Peding Debit Note List")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(rows.mid(at), QStringList({"Peding Debit Note List", "Date|DR.NO|PARTY||||AMOUNT", "01/03/25|7|RAM TRADERS SURAT||||250.00",
                                         "10/03/25|9|ANAND FAB VAPI||||120.00", "||TOTAL||||370.00"}));

    // The next print, of a party, has 7 title rows and the party's own pending memos.
    ASSERT_TRUE(cmdstyle1(facts("MAS", RAM)));
    const Sheet p = printed();
    EXPECT_TRUE(p.titleRows(7));
    const QStringList prow = p.rows();
    const int pat = int(prow.indexOf(Q("Peding Debit Note List")));
    ASSERT_GT(pat, 0);
    EXPECT_EQ(prow.mid(pat), QStringList({"Peding Debit Note List", "Date|DR.NO|Remark||||AMOUNT", "01/03/25|7|LATE PAY MARCH||||250.00",
                                          "||TOTAL||||250.00"}));
    EXPECT_EQ(p.styles[p.rowOf(Q("Peding"))][1], Q("Str-Ar-B-C-12"));
    EXPECT_EQ(p.styles[p.rowOf(Q("01/03/25"))][7], Q("No_Cell13"));

    // The area filter adds none.
    ASSERT_TRUE(cmdstyle1(facts("AREA", 1)));
    EXPECT_FALSE(printed().raw.contains(Q("Peding Debit Note List")));
}

TEST_F(Dueshow3, SpecialRateBillDetail)
{
    ok(Q("INSERT INTO mprd (id, name, cut) VALUES (1, 'COTTON SHIRTING', 1.25), (2, 'POLY VOILE', 0); "
         "INSERT INTO tslsl (uid, id_mas, bn, date, id_mprd, pcs, meter, priceon, sprate, sn) VALUES "
         "(500, 10, 'B1', '20250101', 1, 2, 100.5, 'M', 45.5, 1), (500, 10, 'B1', '20250101', 1, 1, 20, 'M', 45.5, 0), "
         "(500, 10, 'B1', '20250101', 2, 10, 30, 'P', 12, 0), (501, 10, ' 125 ', '20250110', 2, 4, 8, 'F', 9.75, 0)"));
    EXPECT_EQ(dueBillDetail(RAM, Q("01/01/2025"), Q("B1 ")), Q("COTTON SHI 1.25 120.50 M@45.50(N)\nPOLY VOILE 0.00 10.00 P@12.00"));
    EXPECT_EQ(dueBillDetail(RAM, Q("10/01/2025"), Q("125 *")), Q("POLY VOILE 0.00 8.00 F@9.75"));
    EXPECT_EQ(dueBillDetail(RAM, Q("10/01/2025"), Q("125' OR '1'='1")), QString());

    DuePrintFacts f = facts("MAS", RAM);
    f.opts.is_sprate = true;
    ASSERT_TRUE(printDues(dueLayout(f.opts, false), f));
    const Sheet s = printed();
    EXPECT_EQ(s.row(7), Q("BILL\nDATE|BILL\nNO|AMOUNT|DAYS|BILL DETAIL|REF NO|PART DATE|AMOUNT"));
    EXPECT_EQ(s.from(8).mid(0, 4), QStringList({"1     , RAM TRADERS, SURAT", ", 98250 11111, 0261 22222, , Folio:A12",
                                               "01/01/25|B1|1000.00|89.00|COTTON SHI 1.25 120.50 M@45.50(N)\nPOLY VOILE 0.00 10.00 P@12.00|ADV|01/02/25|500.00",
                                               "10/01/25|125 *|700.00|80.00|POLY VOILE 0.00 8.00 F@9.75"}));
    EXPECT_EQ(s.styles[10][5], Q("Str_Arn-8"));
    EXPECT_TRUE(s.rows().contains(Q("Party Total||2000.00|||||500.00")));
    EXPECT_FALSE(s.raw.contains(Q("Bank Detail")));

    // A refused lookup leaves the cell empty and the print complete.
    ok(Q("RENAME TABLE tslsl TO tslsl_away"));
    const bool printedOk = printDues(DueLayout::SpecialRate, f);
    ok(Q("RENAME TABLE tslsl_away TO tslsl"));
    ASSERT_TRUE(printedOk);
    const Sheet r = printed();
    EXPECT_EQ(r.row(10), Q("01/01/25|B1|1000.00|89.00||ADV|01/02/25|500.00"));
    EXPECT_TRUE(r.rows().contains(Q("Total Due : 1500.00")));
}

TEST_F(Dueshow3, Style2ColumnsAmountsAndTotals)
{
    DueOptions o = options("MAS");
    o.style1 = 2;
    DuePrintFacts plain = facts("MAS", RAM, &o);
    ASSERT_TRUE(cmdstyle2(plain));
    const Sheet p = printed();
    EXPECT_EQ(p.widths, QStringList({"100", "100", "100", "100"}));
    EXPECT_TRUE(p.titleRows(7));
    EXPECT_EQ(p.from(8), QStringList({"RAM TRADERS, SURAT, 98250 11111, 0261 22222 0 , Folio:A12",
                                            "01/01/2025|B1|1000.00|89.00", "10/01/2025|125 *|700.00|80.00",
                                            "20/01/2025|B3|300.00|70.00", "01/02/2025|ADV|-500.00|58.00",
                                            "Party Total||1500.00", "Grand Total||1500.00"}));

    o.intp1 = o.ageing1 = true;
    o.FltrMasName = Q("AGT");
    ok(Q("UPDATE mas SET intrate = 18 WHERE id = 10"));
    DuePrintFacts both = facts("AGT", 1, &o);
    ASSERT_TRUE(cmdstyle2(both));
    const Sheet b = printed();
    EXPECT_EQ(b.widths, QStringList({"55", "80", "65", "35", "55", "58", "58", "58", "60"}));
    EXPECT_EQ(b.row(5), Q("Out Standing  of :AGENT A"));
    EXPECT_TRUE(b.titleRows(7));
    EXPECT_EQ(b.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|INTEREST|60 Days|90 Days|120 Days|>120 Days"));
    const QStringList rows = b.rows();
    EXPECT_TRUE(rows.contains(Q("01/02/2025|ADV|-500.00|58.00|-14.30|-500.00"))) << qPrintable(rows.join(u'\n'));
    // The party total is its net due: bills less parts.
    EXPECT_TRUE(rows.contains(Q("01/01/2025|B1|1000.00|89.00|43.89||1000.00"))) << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.contains(Q("Party Total||1500.00||67.57|-500.00|2000.00"))) << qPrintable(rows.join(u'\n'));
}

TEST_F(Dueshow3, SummaryPrint)
{
    DueOptions o = options("MAS");
    o.sumonly1 = true;
    ok(Q("UPDATE mas SET phone1 = '', phone2 = '' WHERE id = 10"));
    DuePrintFacts f = facts("MAS", RAM, &o);
    ASSERT_TRUE(printDues(dueLayout(o, false), f));
    const Sheet s = printed();
    EXPECT_TRUE(s.raw.contains(Q("x:Orientation=\"Landscape\"")));
    EXPECT_EQ(s.row(5), Q("Out Standing Summary"));
    EXPECT_EQ(s.row(7), Q("S.No.|PARTY NAME|CITY|NET DUE|60 Days|90 Days|120 Days|>120 Days"));
    const QStringList body = s.from(8);
    ASSERT_GE(body.size(), 3);
    const QString grand = body[body.size() - 2];
    EXPECT_TRUE(grand.startsWith(Q("|-::- G R A N D  T O T A L -::-"))) << qPrintable(grand);
    const QString total = body.last();
    EXPECT_TRUE(total.startsWith(Q("||Total|"))) << qPrintable(total);
    EXPECT_EQ(total.section(u'|', 3), grand.section(u'|', 3));
    // Parties by city: GITA (NAVSARI), HARI and RAM (SURAT), ANAND and SITA (VAPI).
    const QString ram = Q("3.00|") + Q("RAM TRADERS").leftJustified(30) + Q("  , Folio No.:A12|SURAT|1500.00|-500.00|2000.00");
    EXPECT_TRUE(body.contains(ram)) << qPrintable(body.join(u'\n'));
    EXPECT_EQ(body.first().section(u'|', 0, 2), Q("1.00|GITA MILLS|NAVSARI"));
}

TEST_F(Dueshow3, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    DueOptions o = options("AGT");
    o.ageing1 = true;
    auto s = open(o);
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/dueshow3.png"));
}

} // namespace
