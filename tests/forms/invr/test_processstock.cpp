// The process stock reports on the real server: the ledger of a fixture checked by hand in its
// three layouts, its order, re-dye filter, clearing and hidden meters; the summaries' members
// with POP, folding parties, groups, "Only Closing Stock" and the stock value; the flow register
// day by day; a refused read; every report as PDF; and the screens for the screenshot script.
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "registry.h"
#include "reportcells.h"
#include "screens.h"
#include "screenshot.h"
#include "stkplainrpts.h"
#include "stkprocessrpts.h"
#include "stockbal.h"
#include "connection.h"
#include "testdb.h"
#include "valuefunctions.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

QVector<QStringList> T(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines) {
        QStringList cells = QString::fromUtf8(l).split(u'|');
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        out << cells;
    }
    return out;
}
std::string text(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}
bool hasCell(const ReportScreen& s, const QString& t)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == t) return true;
    return false;
}
void choose(QButtonGroup* g, int id) { g->button(id)->setChecked(true); }

} // namespace

class ProcessStockReports : public ValueFunctionsTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpopl", "tgdil", "tgdih", "tpucl", "tpuch", "tpurl", "mbook", "mas", "mprd", "mgrp"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setSetting(Q("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        setSetting(Q("STKMTRHIDE"), SettingValue::yesNo(false));
        // Challans: 1 (a process purchase book) and 2 (PHR); issues: 3 PGD, 4 POP; 5 a grey PUR
        // book that posts, 6 one that does not; 7 a book of neither set.
        ok("INSERT INTO mbook (id, book, type, bktype, notpost) VALUES (1, 'PRC', 'P', 2, 0), (2, 'PHR', 'P', 0, 0), (3, 'PGD', 'G', 0, 0), "
           "(4, 'POP', 'G', 0, 0), (5, 'PUR', 'P', 1, 0), (6, 'PUR', 'P', 1, 1), (7, 'XYZ', 'G', 0, 0)");
        ok("INSERT INTO mas (id, name, city, isfolding) VALUES (5, 'Dyer', 'Surat', 0), (6, 'Printer', 'Mumbai', 0), (8, 'Folder', 'Surat', 1), "
           "(9, 'Mehta', 'Mumbai', 0)");
        ok("INSERT INTO mgrp (id, name) VALUES (1, 'Greige'), (2, 'Dyeables')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (7, 'Cotton', 1), (9, 'Rayon', 2), (11, 'Linen', 1)");
    }
    void TearDown() override
    {
        clearScreens();
        setSetting(Q("STKMTRHIDE"), SettingValue::yesNo(false));
        DbTest::TearDown();
    }
    void despatch(int uid, int book, const char* date, int party, int product, int pcs, int meter, int slno, int headRedye = 0,
                  int lineRedye = -1, const char* bale = "", const char* lot = "", const char* lr = "")
    {
        ok(QStringLiteral("INSERT INTO tgdih (uid, slno, redyeing, grno, `date`) VALUES (%1, %2, %3, '%4', '%5')")
               .arg(QString::number(uid), QString::number(slno), QString::number(headRedye), QLatin1String(lr), QLatin1String(date)));
        ok(QStringLiteral("INSERT INTO tgdil (uid, id_mbook, `date`, id_mas, id_mprd, pcs, meter, redyeing, baleno, lotno) VALUES "
                          "(%1, %2, '%3', %4, %5, %6, %7, %8, '%9', '%10')")
               .arg(QString::number(uid), QString::number(book), QLatin1String(date), QString::number(party), QString::number(product),
                    QString::number(pcs), QString::number(meter), QString::number(lineRedye < 0 ? headRedye : lineRedye), QLatin1String(bale),
                    QLatin1String(lot)));
    }
    void challan(int book, const char* date, int party, int party2, int product, int pcs, int shortpcs, int meter, int shortmeter, int recpcs,
                 int recmeter, const char* bn, int redye = 0, const char* bale = "")
    {
        ok(QStringLiteral("INSERT INTO tpopl (id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs, shortpcs, meter, shortmeter, recpcs, recmeter, "
                          "bn, redyefin, baleno) VALUES (%1, '%2', %3, %4, %5, %6, %7, %8, %9, %10, %11, '%12', %13, '%14')")
               .arg(QString::number(book), QLatin1String(date), QString::number(party), QString::number(party2), QString::number(product),
                    QString::number(pcs), QString::number(shortpcs), QString::number(meter), QString::number(shortmeter), QString::number(recpcs),
                    QString::number(recmeter), QLatin1String(bn), QString::number(redye), QLatin1String(bale)));
    }
    // Dyer's Cotton by hand: 10 pieces (100 m) despatched in May make an opening of -10; in June
    // GD-12 sends 30 out (-40) and a challan brings 20 + 5 short back (-15).
    void ledgerFixture()
    {
        despatch(100, 3, "20240510", 5, 7, 10, 100, 3);
        despatch(101, 3, "20240605", 5, 7, 30, 300, 12, 0, -1, "B12", "L7", "LR55");
        challan(1, "20240608", 5, 0, 7, 20, 5, 200, 50, 0, 0, "C1", 0, "CB");
    }
    void june(ReportScreen& s) { s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30)); }
    QVector<QStringList> view(ReportScreen& s, const char* heading)
    {
        responder.clear();
        EXPECT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        return shownRows(s, Q(heading));
    }
    QVector<QStringList> ledger(stkprocesslgr& s, ProcessLayout layout, qint64 party = 5, qint64 quality = 7)
    {
        s.partyList()->setSeleval(party);
        s.qualityList()->setSeleval(quality);
        choose(s.layout(), int(layout));
        return view(s, "DATE");
    }
    zavtest::ReportFolder folder;
};

TEST_F(ProcessStockReports, LedgerByHandInThreeLayouts)
{
    ledgerFixture();
    stkprocesslgr s;
    s.show();
    EXPECT_EQ(s.windowTitle(), Q("Stock Ledger (Process)"));
    june(s);
    EXPECT_EQ(ledger(s, ProcessLayout::Single),
              T({"01/06/2024|Op.Stock|10.00|100.00|||-10.00|-100.00", "05/06/2024|GD-12|30.00|300.00|||-40.00|-400.00|B12\nL7\nLr:LR55",
                 "08/06/2024|CHR-C1|||25.00|250.00|-15.00|-150.00|CB", "Total||40.00|400.00|25.00|250.00"}))
        << text(shownRows(s, Q("DATE")));
    EXPECT_TRUE(hasCell(s, Q("Process Stock Ledger Quality : Cotton")));
    EXPECT_TRUE(hasCell(s, Q("Party: Dyer")));
    EXPECT_TRUE(hasCell(s, Q("FROM: 01/06/2024  UPTO: 30/06/2024")));
    EXPECT_TRUE(hasCell(s, Q("BALE/\nLOT NO")));
    // Two-sided: the closing -15 stands on the credit side, the totals without it.
    EXPECT_EQ(ledger(s, ProcessLayout::Double),
              T({"01/06/2024|Op.Stock|10.00|100.00|||08/06/2024|CHR-C1|25.00|250.00|CB", "05/06/2024|GD-12|30.00|300.00|B12\nL7\nLr:LR55", "",
                 "", "|||||||Balance|15.00|150.00", "Total||40.00|400.00|||||25.00|250.00|Tot Without Bal"}))
        << text(shownRows(s, Q("DATE")));
    // The long register: the despatch's bale, lot and L.R. apart, and the inward line it came from.
    ok("INSERT INTO tpurl (euid, id_mbook, `date`, id_mas, id_mprd, pcs, bn) VALUES (900, 5, '20240401', 9, 7, 40, 'GR-1')");
    ok("UPDATE tgdil SET uid_recuid = 900 WHERE uid = 101");
    EXPECT_EQ(ledger(s, ProcessLayout::Long),
              T({"01/06/2024|Op.Stock|10.00|100.00|||||||08/06/2024|CHR-C1|25.00|250.00|CB", "05/06/2024|GD-12|30.00|300.00|B12|L7|LR55|Mehta|GR-1",
                 "", "", "|||||||||||Balance|15.00|150.00", "Total||40.00|400.00||||Tot Without Bal|||||25.00|250.00"}))
        << text(shownRows(s, Q("DATE")));
    EXPECT_EQ(s.lastCells().empty(), false);
}

TEST_F(ProcessStockReports, LedgerOrderKindsAndRedyeFilter)
{
    ledgerFixture();
    // On the From date: a challan sent on (CHI-), a despatch GD-9, a re-dye despatch RD-4, and a
    // unit challan GD-15 (one to a unit does not count); on the 5th GD-9 beside GD-12.
    challan(1, "20240601", 6, 5, 7, 0, 0, 0, 0, 2, 20, "3");
    despatch(102, 3, "20240601", 5, 7, 1, 10, 9);
    despatch(103, 3, "20240601", 5, 7, 1, 10, 4, 1);
    despatch(104, 3, "20240605", 5, 7, 1, 10, 9);
    // A unit challan before the period is in no opening.
    ok("INSERT INTO tpuch (uid, slno) VALUES (300, 15), (301, 16), (302, 17)");
    ok("INSERT INTO tpucl (uid, id_mbook, `date`, id_mas, id_mprd, pcs, meter, unitch, baleno) VALUES "
       "(300, 7, '20240602', 5, 7, 1, 10, 0, 'U'), (301, 7, '20240602', 5, 7, 9, 90, 1, 'X'), (302, 7, '20240515', 5, 7, 3, 30, 0, 'E')");
    stkprocesslgr s;
    s.show();
    june(s);
    QStringList refs;
    const QVector<QStringList> single = ledger(s, ProcessLayout::Single);
    EXPECT_EQ(single.first(), T({"01/06/2024|Op.Stock|10.00|100.00|||-10.00|-100.00"}).first());
    for (const QStringList& r : single) refs << r.value(1);
    EXPECT_EQ(refs, QStringList({"Op.Stock", "CHI-3", "GD-9", "RD-4", "GD-15", "GD-12", "GD-9", "CHR-C1", ""}));
    QStringList debit;
    for (const QStringList& r : ledger(s, ProcessLayout::Double)) debit << r.value(1);
    EXPECT_EQ(debit.mid(0, 7), QStringList({"CHI-3", "GD-9", "Op.Stock", "RD-4", "GD-15", "GD-12", "GD-9"}));
    // Only re-dye: RD-4 and the unit challan stay; a despatch line marked re-dye under a plain
    // header counts in the opening (the line's mark), not in the period (the header's).
    despatch(105, 3, "20240520", 5, 7, 4, 40, 30, 0, 1);
    despatch(106, 3, "20240603", 5, 7, 6, 60, 31, 0, 1);
    choose(s.filter(), 3);
    EXPECT_EQ(ledger(s, ProcessLayout::Single),
              T({"01/06/2024|Op.Stock|4.00|40.00|||-4.00|-40.00", "01/06/2024|RD-4|1.00|10.00|||-5.00|-50.00|\n\nLr:",
                 "02/06/2024|GD-15|1.00|10.00|||-6.00|-60.00|U", "Total||6.00|60.00"}))
        << text(shownRows(s, Q("DATE")));
    choose(s.filter(), 2);
    refs.clear();
    for (const QStringList& r : ledger(s, ProcessLayout::Single)) refs << r.value(1);
    EXPECT_EQ(refs, QStringList({"Op.Stock", "CHI-3", "GD-9", "GD-15", "GD-31", "GD-12", "GD-9", "CHR-C1", ""}));
}

TEST_F(ProcessStockReports, LedgerClearingHiddenMetersAndMessages)
{
    // Printer: 30 out in June; later challans of 20 (3 short, not counted) and 25 pieces / 100 m.
    despatch(110, 3, "20240603", 6, 7, 30, 300, 20);
    challan(1, "20240709", 6, 0, 7, 25, 0, 100, 0, 0, 0, "K2");
    challan(1, "20240702", 6, 0, 7, 20, 3, 80, 9, 0, 0, "K1");
    stkprocesslgr s;
    s.show();
    june(s);
    s.clearing()->setChecked(true);
    EXPECT_EQ(ledger(s, ProcessLayout::Single, 6),
              T({"03/06/2024|GD-20|30.00|300.00|||-30.00|-300.00|\n\nLr:", "02/07/2024|CHR-K1|||20.00|80.00|-10.00|-220.00",
                 "09/07/2024|CHR-K2|||10.00|40.00||-180.00", "Total||30.00|300.00|30.00|120.00"}))
        << text(shownRows(s, Q("DATE")));
    // Closing 0: no balance line.
    const QVector<QStringList> two = ledger(s, ProcessLayout::Double, 6);
    EXPECT_EQ(two.last(), T({"Total||30.00|300.00|||||30.00|120.00|Tot Without Bal"}).first()) << text(two);
    for (const QStringList& r : two) EXPECT_FALSE(r.contains(Q("Balance"))) << text(two);
    // Hidden meters: every meter cell empty, their totals too.
    setSetting(Q("STKMTRHIDE"), SettingValue::yesNo(true));
    s.clearing()->setChecked(false);
    EXPECT_EQ(ledger(s, ProcessLayout::Single, 6), T({"03/06/2024|GD-20|30.00||||-30.00||\n\nLr:", "Total||30.00"}));
    setSetting(Q("STKMTRHIDE"), SettingValue::yesNo(false));

    s.dateRange()->setRange(QDate(2024, 6, 30), QDate(2024, 6, 1));
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Invalid Date Range "));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    s.dateRange()->setRange(QDate(2024, 8, 1), QDate(2024, 8, 31));
    s.partyList()->setSeleval(9);
    responder.clear();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, kProcessEmpty);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
}

class ProcessSummaries : public ProcessStockReports {
protected:
    // Dyer's Cotton: 50 despatched in May (opening -50), in June an opening stock issue of 10, a
    // challan of 18 + 2 short back, 5 sent on to Printer; Rayon: 4 despatched. Folder (a folding
    // party) gets 7.
    void fixture()
    {
        despatch(200, 3, "20240510", 5, 7, 50, 500, 1);
        despatch(201, 4, "20240602", 5, 7, 10, 100, 2);
        challan(1, "20240610", 5, 0, 7, 18, 2, 180, 20, 0, 0, "D1");
        challan(2, "20240612", 6, 5, 7, 5, 0, 50, 0, 5, 50, "P1");
        despatch(202, 3, "20240615", 5, 9, 4, 40, 3);
        despatch(203, 3, "20240616", 8, 7, 7, 70, 4);
    }
    QVector<QStringList> byQuality(stkprocesssummary& s, qint64 quality = 7)
    {
        s.qualityWise()->setChecked(true);
        s.qualityList()->setSeleval(quality);
        return view(s, "PARTY");
    }
    QVector<QStringList> byParty(stkprocesssummary& s, qint64 party = 5)
    {
        s.partyWise()->setChecked(true);
        s.partyList()->setSeleval(party);
        return view(s, "QUALITY");
    }
};

TEST_F(ProcessSummaries, MembersByHand)
{
    fixture();
    stkprocesssummary s;
    s.show();
    EXPECT_TRUE(s.qualityWise()->isChecked());
    EXPECT_FALSE(s.groupWise()->isEnabled());
    EXPECT_FALSE(s.partyList()->isEnabled());
    s.partyWise()->setChecked(true);
    EXPECT_TRUE(s.groupWise()->isEnabled());
    EXPECT_FALSE(s.qualityWise()->isChecked());
    s.groupWise()->setChecked(true);
    EXPECT_TRUE(s.groupList()->isEnabled());
    s.qualityWise()->setChecked(true);
    EXPECT_FALSE(s.groupWise()->isChecked());
    EXPECT_FALSE(s.groupWise()->isEnabled());
    june(s);
    // POP of the period lowers the opening; Folder is left out.
    EXPECT_EQ(byQuality(s), T({"Dyer|Surat|-60.00|20.00|5.00|45.00|DR", "Printer|Mumbai||5.00||5.00|CR", "Total||-60.00|25.00|5.00|40.00|DR"}))
        << text(shownRows(s, Q("PARTY")));
    EXPECT_TRUE(hasCell(s, Q("Process Stock Summary for Quality : Cotton")));
    EXPECT_EQ(byParty(s), T({"Cotton|-60.00|20.00|5.00|45.00|Dr", "Rayon|||4.00|4.00|Dr", "Total|-60.00|20.00|9.00|49.00|Dr"}))
        << text(shownRows(s, Q("QUALITY")));
    EXPECT_TRUE(hasCell(s, Q("Process Stock Summary for Party : Dyer")));
    // The chosen party may be a folding one.
    EXPECT_EQ(byParty(s, 8), T({"Cotton|||7.00|7.00|Dr", "Total|||7.00|7.00|Dr"}));
    // One group: its line once, above the first printed line; a party without it has nothing.
    s.groupWise()->setChecked(true);
    s.groupList()->setSeleval(2);
    EXPECT_EQ(byParty(s), T({"Group: Dyeables", "Rayon|||4.00|4.00|Dr", "Total|||4.00|4.00|Dr"})) << text(shownRows(s, Q("QUALITY")));
    responder.clear();
    s.partyList()->setSeleval(6);
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{kProcessEmpty});
    s.groupWise()->setChecked(false);

    // Mehta's Cotton comes to a zero balance: printed, but not with "Only Closing Stock".
    challan(1, "20240620", 9, 0, 7, 3, 0, 30, 0, 0, 0, "M1");
    despatch(204, 3, "20240621", 9, 7, 3, 30, 5);
    EXPECT_EQ(byQuality(s).value(1), T({"Mehta|Mumbai||3.00|3.00"}).first());
    s.closingOnly()->setChecked(true);
    EXPECT_EQ(byQuality(s), T({"Dyer|Surat|-60.00|20.00|5.00|45.00|DR", "Printer|Mumbai||5.00||5.00|CR", "Total||-60.00|25.00|5.00|40.00|DR"}));
    // Only re-dye: the lines' own marks.
    s.closingOnly()->setChecked(false);
    ok("UPDATE tgdil SET redyeing = 1 WHERE uid = 200");
    choose(s.filter(), 3);
    EXPECT_EQ(byQuality(s), T({"Dyer|Surat|-50.00|||50.00|DR", "Total||-50.00|||50.00|DR"})) << text(shownRows(s, Q("PARTY")));
}

TEST_F(ProcessSummaries, AllPartyBlocksAndStockValue)
{
    fixture();
    stkprocesssummaryall a;
    a.show();
    EXPECT_EQ(a.windowTitle(), Q("Stock Summary Party Wise All Quality (Process)"));
    june(a);
    // POP of the period goes out here; the closing is the same as the quality-wise one.
    EXPECT_EQ(view(a, "PARTY"),
              T({"Dyer|Cotton|-50.00|-500.00|20.00|200.00|15.00|150.00|45.00|450.00|Dr", "|Rayon|||||4.00|40.00|4.00|40.00|Dr",
                 "Party Total||-50.00|-500.00|20.00|200.00|19.00|190.00|49.00|490.00|Dr", "", "Printer|Cotton|||5.00|50.00|||5.00|50.00|Cr",
                 "Party Total||||5.00|50.00|||5.00|50.00|Cr", "Grand Total||-50.00|-500.00|25.00|250.00|19.00|190.00|44.00|440.00|Dr"}))
        << text(shownRows(a, Q("PARTY")));
    EXPECT_TRUE(hasCell(a, Q("Process Stock Summary Party Wise All Quality")));

    // Cotton's closing 40 at its newest purchases (25 + 10 + 5 of 30), Rayon's 4 of a line of 6
    // (62 m, 700): 41.33 m and 466.67; a line of no pieces has rate 0 and counts its amount. A purchase after To, of a book that does not post, or of
    // another kind is not read; Linen nets to zero and shows its newest line empty.
    ok("INSERT INTO tpurl (id_mbook, `date`, id_mprd, pcs, meter, amt, adl, bn, baleno) VALUES "
       "(5, '20240301', 7, 30, 330, 2970, 30, 'P1', 'b1'), (5, '20240520', 7, 25, 250, 2400, 100, 'P2', 'b2'), "
       "(5, '20240520', 7, 10, 100, 1000, 0, 'P3', 'b3'), (5, '20240520', 7, 0, 0, 50, 0, 'P25', ''), (5, '20240705', 7, 99, 990, 9900, 0, 'P9', ''), (6, '20240521', 7, 99, 990, 9900, 0, 'N1', ''), "
       "(1, '20240522', 7, 99, 990, 9900, 0, 'X1', ''), (5, '20240415', 9, 6, 62, 700, 0, 'R1', 'rb'), "
       "(5, '20240401', 11, 5, 50, 500, 0, 'L1', ''), (5, '20240410', 11, 2, 20, 200, 0, 'L2', 'lb')");
    challan(1, "20240620", 9, 0, 11, 3, 0, 30, 0, 0, 0, "M1");
    despatch(204, 3, "20240621", 9, 11, 3, 30, 5);
    a.stockValue()->setChecked(true);
    const QVector<QStringList> rows = view(a, "PARTY");
    const qsizetype at = rows.indexOf(T({"Quality||Date|Bn|Bale No|Pcs|Meter|Rate|Amount"}).first());
    ASSERT_GE(at, 0) << text(rows);
    EXPECT_EQ(rows.mid(at + 1), T({"|Cotton|20/05/24|P2|b2|25.00|250.00|100.00|2500.00", "|Cotton|20/05/24|P25|||||50.00",
                                   "|Cotton|20/05/24|P3|b3|10.00|100.00|100.00|1000.00", "|Cotton|01/03/24|P1|b1|5.00|55.00|100.00|500.00",
                                   "|||||40.00|405.00||4050.00",
                                   "|Rayon|15/04/24|R1|rb|4.00|41.33|116.67|466.67", "|||||4.00|41.33||466.67",
                                   "|Linen|10/04/24|L2|lb|||100.00", "", "Total |||||44.00|446.33||4516.67"}))
        << text(rows);
    // Mehta's block: lines and a blank line, no total (nothing open, in equal to out).
    EXPECT_TRUE(rows.contains(T({"Mehta|Linen|||3.00|30.00|3.00|30.00"}).first())) << text(rows);
    // Hidden meters: the meter columns and their totals empty.
    setSetting(Q("STKMTRHIDE"), SettingValue::yesNo(true));
    a.stockValue()->setChecked(false);
    EXPECT_EQ(view(a, "PARTY").first(), T({"Dyer|Cotton|-50.00||20.00||15.00||45.00||Dr"}).first());
}

TEST_F(ProcessStockReports, FlowRegisterDayByDay)
{
    // Openings: Dyer -50 (a May despatch), Printer +5 (a May challan). On 2 June three despatches
    // (to Dyer, to Folder and to Mehta in a book of neither set) and five challans of Dyer, the
    // fifth of a book outside the challan books.
    despatch(300, 3, "20240510", 5, 7, 50, 500, 1);
    challan(1, "20240520", 6, 0, 7, 5, 0, 50, 0, 0, 0, "P0");
    despatch(301, 3, "20240602", 5, 7, 4, 40, 21);
    despatch(302, 7, "20240602", 9, 7, 2, 20, 22);
    despatch(303, 3, "20240602", 8, 7, 1, 10, 23);
    for (int i = 1; i <= 5; ++i)
        challan(i == 5 ? 7 : 1, "20240602", 5, 0, 7, i, 1, 10 * i, 0, 0, 0, QStringLiteral("C%1").arg(i).toLatin1().constData());
    stkprocessflowregister s;
    s.show();
    EXPECT_EQ(s.windowTitle(), Q("Stock Flow Register (Process)"));
    s.qualityList()->setSeleval(7);
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 3));
    EXPECT_EQ(view(s, "Date"),
              T({"01/06/24|Opening...|||||50.00|Dr||5.00|Cr|45.00|Dr", "01/06/24|Balance|||||50.00|Dr||5.00|Cr|45.00|Dr", "",
                 "02/06/24|21|Dyer|4.00|40.00|C1|1.00", "02/06/24|23|Folder|1.00|10.00|C2|2.00", "02/06/24|22|Mehta|2.00|20.00|C3|3.00",
                 "02/06/24|||||C4|4.00", "02/06/24|||||C5|5.00", "02/06/24|Balance||7.00|70.00||40.00|Dr||5.00|Cr|35.00|Dr", "",
                 "03/06/24|Balance|||||40.00|Dr||5.00|Cr|35.00|Dr", ""}))
        << text(shownRows(s, Q("Date")));
    EXPECT_TRUE(hasCell(s, Q("Stock Flow Register for Quality : Cotton")));
    EXPECT_TRUE(hasCell(s, Q("G.D. for Process")));
    // The first heading row: a merged group over the despatch, each party's name over its three.
    int merged = 0;
    for (const ReportCell& c : s.lastCells()) {
        if (c.celldata == Q("G.D. for Process")) {
            EXPECT_EQ(c.mrgacross, 3);
        }
        if (c.celldata == Q("Printer") && c.cell == 9) {
            EXPECT_EQ(c.mrgacross, 2);
            ++merged;
        }
    }
    EXPECT_EQ(merged, 1);
    // The openings and day moves are getProcessBal's, party by party and day by day.
    FlowQuery fq;
    fq.start = Q("20240401");
    fq.from = Q("20240601");
    fq.to = Q("20240603");
    fq.product = 7;
    const FlowResult fr = buildProcessFlow(Connection::get(ctx().compcn), fq);
    ASSERT_TRUE(fr.ok);
    ASSERT_EQ(fr.parties.size(), 2u);
    for (size_t p = 0; p < fr.parties.size(); ++p) {
        const qint64 id = fr.parties[p].id;
        Decimal bal = fr.parties[p].opening;
        EXPECT_EQ(bal, getProcessBal(id, Q("20240531"), 7, bookIdList({1, 2}), bookIdList({3, 4})).pcs) << id;
        for (const char* day : {"20240601", "20240602", "20240603"}) {
            for (const FlowMove& m : fr.moves)
                if (m.party == int(p) && m.date == Q(day)) bal += m.pcs;
            EXPECT_EQ(bal, getProcessBal(id, Q(day), 7, bookIdList({1, 2}), bookIdList({3, 4})).pcs) << id << " " << day;
        }
    }

    // 90 parties: 7 + 3 x 90 columns.
    ok("INSERT INTO mas (id, name, city, isfolding) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 88) "
       "SELECT 1000 + i, CONCAT('P', LPAD(i, 3, '0')), '', 0 FROM n");
    ok("INSERT INTO tpopl (id_mbook, `date`, id_mas, id_mprd, pcs, bn) SELECT 1, '20240601', id, 7, 1, 'X' FROM mas WHERE id > 1000");
    view(s, "Date");
    int widest = 0;
    for (const ReportCell& c : s.lastCells()) widest = std::max(widest, c.cell + c.mrgacross);
    EXPECT_EQ(widest, 277);

    // No process party: nothing drawn.
    s.qualityList()->setSeleval(9);
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{kProcessEmpty});
}

// The register's parties: those named first or second on a challan of the challan books or on a
// despatch of the issue books up to To, of the quality, not folding; by name, each with its
// balance before the period.
TEST_F(ProcessStockReports, FlowPartiesAreTheNamedProcessParties)
{
    challan(1, "20240520", 9, 6, 7, 5, 0, 50, 0, 3, 30, "A1");
    despatch(300, 4, "20240610", 5, 7, 4, 40, 1);
    despatch(301, 3, "20240611", 8, 7, 2, 20, 2);
    challan(7, "20240612", 8, 5, 7, 1, 0, 10, 0, 0, 0, "A2");
    challan(1, "20240612", 8, 0, 9, 1, 0, 10, 0, 0, 0, "A3");
    ok("INSERT INTO mas (id, name, city, isfolding) VALUES (12, 'Later', 'Surat', 0)");
    challan(2, "20240701", 12, 12, 7, 1, 0, 10, 0, 0, 0, "A4");
    FlowQuery fq;
    fq.start = Q("20240401");
    fq.from = Q("20240601");
    fq.to = Q("20240630");
    fq.product = 7;
    const FlowResult fr = buildProcessFlow(Connection::get(ctx().compcn), fq);
    ASSERT_TRUE(fr.ok) << fr.error.toStdString();
    QStringList names;
    for (const FlowParty& p : fr.parties) names << p.name + u' ' + p.opening.toString(0);
    EXPECT_EQ(names, (QStringList{Q("Dyer 0"), Q("Mehta 5"), Q("Printer -3")}));
}

// A register long enough to be made on several threads: every line as the flow gives it, the
// cells a line leaves behind never showing on the next (a balance line's on a despatch, a
// challan's on a balance), however the lines are shared among the threads.
TEST_F(ProcessStockReports, LongFlowRegisterLineByLine)
{
    constexpr int kParties = 80, kDays = 121;
    FlowResult fr;
    fr.ok = true;
    std::vector<Decimal> bal;
    for (int p = 0; p < kParties; ++p) {
        fr.parties.push_back({1000 + p, QStringLiteral("P%1").arg(p, 2, 10, QChar(u'0')), Decimal(p - 40)});
        bal.push_back(Decimal(p - 40));
    }
    const QDate first(2024, 4, 1);
    // Day k: a despatch on even days; party k mod 80 two challans, party (k + 40) mod 80 one; one
    // party's balance moves by k mod 3. The parties' ids run against their names.
    for (int k = 0; k < kDays; ++k) {
        const QString day = dtos(first.addDays(k));
        if (k % 2 == 0)
            fr.despatches.push_back({day, QStringLiteral(" G%1 ").arg(k), QStringLiteral("D%1").arg(k), Decimal(k), Decimal::fromString(u"1.5") * Decimal(k)});
        fr.challans.push_back({day, QStringLiteral("A%1").arg(k), k % kParties, Decimal(2)});
        fr.challans.push_back({day, QStringLiteral("B%1").arg(k), k % kParties, Decimal(3)});
        fr.challans.push_back({day, QStringLiteral("E%1").arg(k), (k + 40) % kParties, Decimal(4)});
        // By party id, which need not be the parties' order by name.
        std::stable_sort(fr.challans.end() - 3, fr.challans.end(), [](const FlowChallan& a, const FlowChallan& b) { return a.party > b.party; });
        if (k % 3) fr.moves.push_back({day, (k * 7) % kParties, Decimal(k % 3)});
    }
    xmlobj rep;
    writeFlowRegister(rep, fr, dtos(first), dtos(first.addDays(kDays - 1)), Q("Q"), Q("P"));
    ASSERT_GE(rep.cell.size(), size_t(65536));

    // The lines the flow gives, as the user reads them.
    const auto n2 = [](const Decimal& d) { return d.isZero() ? QString() : d.toString(2); };
    const auto side = [](const Decimal& d) { return d.isNegative() ? Q("Dr") : d.isPositive() ? Q("Cr") : QString(); };
    QVector<QStringList> want;
    const auto line = [&](const QString& date, const QStringList& gd, const std::map<int, std::pair<QString, int>>& challans,
                          bool balance) {
        QStringList l{date};
        l << gd;
        Decimal sum;
        for (int p = 0; p < kParties; ++p) {
            const auto c = challans.find(p);
            if (c != challans.end()) l << c->second.first << n2(Decimal(c->second.second)) << QString();
            else if (balance) l << QString() << n2(bal[size_t(p)].abs()) << side(bal[size_t(p)]);
            else l << QString() << QString() << QString();
            sum += bal[size_t(p)];
        }
        l << (balance ? n2(sum.abs()) : QString()) << (balance ? side(sum) : QString());
        while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
        want << l;
    };
    for (int k = 0; k < kDays; ++k) {
        const QString date = first.addDays(k).toString(Q("dd/MM/yy"));
        if (k == 0) line(date, {Q("Opening..."), {}, {}, {}}, {}, true);
        else want << QStringList();
        const int q = k % kParties, q2 = (k + 40) % kParties;
        if (k % 2 == 0)
            line(date, {QStringLiteral("G%1").arg(k), QStringLiteral("D%1").arg(k), n2(Decimal(k)), n2(Decimal::fromString(u"1.5") * Decimal(k))},
                 {{q, {QStringLiteral("A%1").arg(k), 2}}, {q2, {QStringLiteral("E%1").arg(k), 4}}}, false);
        else
            line(date, {{}, {}, {}, {}}, {{q, {QStringLiteral("A%1").arg(k), 2}}, {q2, {QStringLiteral("E%1").arg(k), 4}}}, false);
        line(date, {{}, {}, {}, {}}, {{q, {QStringLiteral("B%1").arg(k), 3}}}, false);
        if (k % 3) bal[size_t((k * 7) % kParties)] += Decimal(k % 3);
        const QString gdp = k % 2 == 0 ? n2(Decimal(k)) : QString(), gdm = k % 2 == 0 ? n2(Decimal::fromString(u"1.5") * Decimal(k)) : QString();
        line(date, {Q("Balance"), {}, gdp, gdm}, {}, true);
    }

    std::map<int, std::map<int, QString>> cells;
    int top = 0, end = 0;
    for (const ReportCell& c : rep.cell) {
        end = std::max(end, c.trow + 1);
        cells[c.trow][c.cell] = c.number ? Decimal::fromString(c.celldata).toString(2) : c.celldata;
        if (!top && c.cell == 1 && c.celldata == Q("Date")) top = c.trow;
    }
    ASSERT_GT(top, 0);
    QVector<QStringList> got;
    for (int r = top + 1; r < top + 1 + int(want.size()); ++r) {
        QStringList row;
        for (const auto& [col, text] : cells[r]) {
            while (row.size() < col - 1) row << QString();
            row << text;
        }
        while (!row.isEmpty() && row.back().isEmpty()) row.removeLast();
        got << row;
    }
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i << ":\n" << got[i].join(u'|').toStdString() << "\nwanted\n"
                                                                     << want[i].join(u'|').toStdString();
}

TEST_F(ProcessStockReports, ARefusedReadLosesNothing)
{
    ledgerFixture();
    stkprocesslgr l;
    l.show();
    june(l);
    l.partyList()->setSeleval(5);
    l.qualityList()->setSeleval(7);
    stkprocesssummaryall a;
    a.show();
    june(a);
    stkprocessflowregister f;
    f.show();
    june(f);
    f.qualityList()->setSeleval(7);
    ok(Q("RENAME TABLE tpopl TO tpopl_gone"));
    responder.clear();
    const bool led = l.view(), all = a.view(), flow = f.view();
    ok(Q("RENAME TABLE tpopl_gone TO tpopl"));
    EXPECT_FALSE(led);
    EXPECT_FALSE(all);
    EXPECT_FALSE(flow);
    ASSERT_EQ(responder.shown().size(), 3);
    for (const auto& m : responder.shown()) {
        EXPECT_EQ(m.title, msg::kServerError);
        EXPECT_TRUE(m.text.contains(Q("tpopl"))) << m.text.toStdString();
    }
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_TRUE(l.view()) << "runs again once the table is back";
}

TEST_F(ProcessSummaries, EveryReportAsPdf)
{
    fixture();
    despatch(210, 3, "20240605", 5, 7, 30, 300, 12, 0, -1, "B12", "L7", "LR55");
    auto check = [&](ReportScreen& s, const char* shot, bool landscape, std::initializer_list<const char*> words) {
        SCOPED_TRACE(shot);
        folder.clear();
        june(s);
        ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
        const QStringList files = folder.written().filter(QRegularExpression(Q("\\.xls$")));
        ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
        const zavtest::PdfFacts f = workbookPdf(QDir(folder.path()).filePath(Q("excel/") + files.first()), shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_GE(f.pages, 1);
        EXPECT_EQ(f.landscape, landscape);
        for (const char* w : words) EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q(w))) << w << "\n" << f.text.toStdString();
    };
    stkprocesslgr l;
    l.show();
    l.partyList()->setSeleval(5);
    l.qualityList()->setSeleval(7);
    for (ProcessLayout k : {ProcessLayout::Single, ProcessLayout::Double, ProcessLayout::Long}) {
        choose(l.layout(), int(k));
        check(l, k == ProcessLayout::Single ? "stkprocesslgr" : k == ProcessLayout::Double ? "stkprocesslgr2" : "stkprocesslgr3",
              k != ProcessLayout::Single, {"Process Stock Ledger Quality : Cotton", "Party: Dyer", "FROM: 01/06/2024 UPTO: 30/06/2024", "Op.Stock", "Total"});
    }
    stkprocesssummary s;
    s.show();
    s.qualityList()->setSeleval(7);
    check(s, "stkprocesssummary", false, {"Process Stock Summary for Quality : Cotton", "PARTY", "Dyer", "Total"});
    stkprocesssummaryall a;
    a.show();
    a.stockValue()->setChecked(true);
    check(a, "stkprocesssummaryall", true, {"Process Stock Summary Party Wise All Quality", "Dyer", "Party Total", "Grand Total"});
    stkprocessflowregister f;
    f.show();
    f.qualityList()->setSeleval(7);
    check(f, "stkprocessflowregister", true, {"Stock Flow Register for Quality : Cotton", "G.D. for Process", "Dyer", "Opening..."});
    registerProcessStockScreens();
    for (const char* m : {"stkprocesslgr", "stkprocesssummary", "stkprocesssummaryall", "stkprocessflowregister"}) {
        EXPECT_FALSE(isOutsideSystem(Q("forms\\invr\\") + QLatin1String(m))) << m;
        EXPECT_TRUE(hasScreen(Q("forms\\invr\\") + QLatin1String(m))) << m;
    }
}

// The four screens, for the screenshot script (nothing without ZAV_SCREENSHOT_DIR).
TEST_F(ProcessStockReports, Pictures)
{
    stkprocesslgr l;
    zavtest::shot(&l, "stkprocesslgr.png");
    stkprocesssummary s;
    zavtest::shot(&s, "stkprocesssummary.png");
    stkprocesssummaryall a;
    zavtest::shot(&a, "stkprocesssummaryall.png");
    stkprocessflowregister f;
    zavtest::shot(&f, "stkprocessflowregister.png");
}
