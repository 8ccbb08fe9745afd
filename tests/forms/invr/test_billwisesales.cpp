// The bill-wise lists of the Party Wise Sales Analysis (types 2 and 3): the two orders, the bale
// count and its group totals, the "Add/Less" text once per bill, the challans' own sundries, and
// a refused read that writes nothing and keeps the choices.
#include "daterange.h"
#include "dropdownlst.h"
#include "resultset.h"
#include "reportcells.h"
#include "rptsalespartywise.h"
#include "storedfunctions.h"
#include "testdb.h"
#include "twofirms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class BillWiseSales : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        func();
        msg::setResponder(nullptr);
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "mprd", "mpack", "mtpt", "mstamp", "mbillsnd", "tslsh", "tslsl", "tslslcalc", "tslshcalc", "topenh", "topenl",
                              "topelcalc", "topenhcalc"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(S("INSERT INTO mas (id, name, city) VALUES (10, 'KIRAN', 'SURAT'), (11, 'ASHOK', 'VAPI')"));
        ok(S("INSERT INTO mprd (id, name, cut) VALUES (100, 'COTTON', 5.5), (101, 'RAYON', 6)"));
        ok(S("INSERT INTO mpack (id, name) VALUES (1, 'BALE')"));
        ok(S("INSERT INTO mtpt (id, name) VALUES (1, 'FAST')"));
        ok(S("INSERT INTO mbillsnd (id, heading, method, sortorder) VALUES (1, 'Freight', 1, 1), (2, 'Discount', 2, 1), (3, 'Packing', 1, 2)"));
        // uid, bn, date, netamt, fret, onamt. Bill 11 adds and deducts nothing though it has a sundry row.
        bill("tslsh", 9, "9", "20240405", "1900", "150", "250");
        bill("tslsh", 10, "10", "20240405", "500", "150", "0");
        bill("tslsh", 11, "11", "20240406", "300", "0", "0");
        // euid, uid, date, product, bale, rate, pcs, meter, amt.
        line("tslsl", 1, 9, "20240405", 100, "A1", "10", "2", "100", "1000");
        line("tslsl", 2, 9, "20240405", 100, "B2", "10", "1", "50", "500");
        line("tslsl", 3, 9, "20240405", 101, "C3", "20", "1", "20", "400");
        line("tslsl", 4, 10, "20240405", 100, "A1", "10", "1", "50", "500");
        line("tslsl", 5, 11, "20240406", 100, "D4", "6", "1", "50", "300");
        ok(S("INSERT INTO tslslcalc (uid, euid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (9, 1, 1, 2, '3', 100), (9, 2, 1, 2, '3', 50)"));
        ok(S("INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (9, 2, 5, '1', 250), (11, 3, 1, '4', 5)"));
        // A challan with the uid of invoice 9 and a packing of its own.
        bill("topenh", 9, "C1", "20240407", "100", "30", "0");
        line("topenl", 1, 9, "20240407", 100, "Z9", "5", "1", "20", "100");
        ok(S("INSERT INTO topenhcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (9, 3, 30, '4', 30)"));
    }
    void bill(const char* table, int uid, const char* bn, const char* date, const char* net, const char* fret, const char* onamt)
    {
        ok(S("INSERT INTO %1 (uid, bn, date, id_mas, id_mtpt, netamt, fret, onamt, remark, remarkb) VALUES (%2, '%3', '%4', 10, 1, %5, %6, %7, ' R1 ', 'R2')")
               .arg(S(table), QString::number(uid), S(bn), S(date), S(net), S(fret), S(onamt)));
    }
    void line(const char* table, int euid, int uid, const char* date, int prd, const char* bale, const char* rate, const char* pcs,
              const char* meter, const char* amt)
    {
        ok(S("INSERT INTO %1 (euid, uid, date, id_mas, id_mprd, id_mpack, baleno, price, pcs, cut, meter, amt, desa, desb, goodsdtl, goodsdtlb) "
             "VALUES (%2, %3, '%4', 10, %5, 1, '%6', %7, %8, 5.5, %9, %10, 'M', 'X ', ' G1', 'G2')")
               .arg(S(table), QString::number(euid), QString::number(uid), S(date), QString::number(prd), S(bale), S(rate), S(pcs), S(meter))
               .arg(S(amt)));
    }
    std::unique_ptr<rptsalespartywise> open(int type, bool qualityOrder)
    {
        auto s = std::make_unique<rptsalespartywise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        QApplication::processEvents();
        s->partyList()->setSeleval(10);
        s->partyList()->multiseleevt(false);
        s->setReportType(type);
        s->tick(S("isMarka"))->setChecked(false);
        s->tick(S("isOrderDetails"))->setChecked(false);
        s->orderChoice()->button(qualityOrder ? 1 : 2)->setChecked(true);
        return s;
    }
    // Each row's first, second (bale), third (bill) and last cells.
    static QStringList column(const ReportScreen& s, int col)
    {
        QStringList out;
        for (const QStringList& r : shownRows(s, S("Quality"))) out << r.value(col);
        return out;
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST_F(BillWiseSales, QualityOrderBalesAndAddLessOncePerBill)
{
    auto s = open(2, true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QVector<QStringList> rows = shownRows(*s, S("Quality"));
    ASSERT_GE(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0), S("PARTY: KIRAN, SURAT"));
    // Bill 10 before 9 (numbers as text), bales A1 A1 B2 A1 count three.
    EXPECT_EQ(column(*s, 2), (QStringList{QString(), S("10"), S("9"), S("9"), S("11"), QString(), S("9"), QString(), QString(), QString()}));
    EXPECT_EQ(column(*s, 0).value(5), S("Qlt.Tot.Bales    3"));
    EXPECT_EQ(column(*s, 0).value(7), S("Qlt.Tot.Bales    1"));
    EXPECT_EQ(column(*s, 0).value(8), S("Total Bales    4"));
    EXPECT_EQ(column(*s, 0).last(), S("Grand Total    4"));
    EXPECT_EQ(rows[5].value(5), S("5.00")) << "pieces of the quality";
    EXPECT_EQ(rows[5].value(9), S("2300.00"));
    // The text on bill 9's first printed row only, not on its RAYON row; bill 11 none.
    const QStringList addLess = column(*s, 12);
    EXPECT_EQ(addLess.value(1), S(" Total Add:150.00,"));
    EXPECT_EQ(addLess.value(2), S("Freight 2.00P.Meter 150.00,Discount 5.00% 250.00,"));
    EXPECT_EQ(addLess.value(3), QString());
    EXPECT_EQ(addLess.value(4), QString());
    EXPECT_EQ(addLess.value(6), QString());
    EXPECT_EQ(rows[1].value(11), S("R1 R2"));
    EXPECT_EQ(rows[1].size(), 13);
}

TEST_F(BillWiseSales, EveryPartyBlockCountsItsFirstBale)
{
    // ASHOK prints first and ends on bale A1, the bale KIRAN begins with.
    ok(S("INSERT INTO tslsh (uid, bn, date, id_mas, id_mtpt, netamt) VALUES (12, '12', '20240405', 11, 1, 10)"));
    ok(S("INSERT INTO tslsl (euid, uid, date, id_mas, id_mprd, id_mpack, baleno, price, pcs, meter, amt) "
         "VALUES (6, 12, '20240405', 11, 100, 1, 'A1', 1, 1, 10, 10)"));
    auto s = open(2, true);
    s->partyList()->setSeleval(11);
    s->partyList()->multiseleevt(false);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QStringList first = column(*s, 0);
    EXPECT_EQ(first.value(0), S("PARTY: ASHOK, VAPI"));
    EXPECT_EQ(first.filter(S("Bales")), (QStringList{S("Qlt.Tot.Bales    1"), S("Total Bales    1"), S("Qlt.Tot.Bales    3"), S("Qlt.Tot.Bales    1"),
                                                     S("Total Bales    4")}));
    EXPECT_EQ(first.last(), S("Grand Total    5"));
    // Type 2's group and party totals are boxed.
    bool boxed = false;
    for (const ReportCell& c : s->lastCells()) boxed = boxed || (c.celldata == S("Total Bales    1") && c.stylid() == S("No_Cell16-box"));
    EXPECT_TRUE(boxed);
}

TEST_F(BillWiseSales, DateOrderAndTypeThreeDateTotals)
{
    auto s = open(2, false);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // Bill 9 first; its lines by product name.
    EXPECT_EQ(column(*s, 2).mid(1, 4), (QStringList{S("9"), S("9"), S("9"), S("10")}));
    EXPECT_TRUE(column(*s, 0).contains(S("Date Tot.Bales    4"))) << "A1 B2 C3 A1";
    EXPECT_TRUE(column(*s, 0).contains(S("Date Tot.Bales    1"))) << "type 2 writes a one-bale date";
    EXPECT_TRUE(column(*s, 0).contains(S("Total Bales    5")));

    s->setReportType(3);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QVector<QStringList> rows = shownRows(*s, S("Quality"));
    // Bill 9's two COTTON lines at one rate are one row, bale and fields of its first line.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[1].value(1), S("A1"));
    EXPECT_EQ(rows[1].value(5), S("3.00"));
    EXPECT_EQ(rows[1].value(9), S("1500.00"));
    EXPECT_EQ(rows[1].size() <= 11, true);
    EXPECT_TRUE(column(*s, 0).contains(S("Date Tot.Bales    3")));
    EXPECT_FALSE(column(*s, 0).contains(S("Date Tot.Bales    1"))) << "type 3 leaves out a one-bale date";
    EXPECT_TRUE(column(*s, 0).contains(S("Total Bales    4")));
}

TEST_F(BillWiseSales, ChallanShowsItsOwnSundries)
{
    auto s = open(2, true);
    s->tick(S("ispkslip"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QVector<QStringList> rows = shownRows(*s, S("Quality"));
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[1].value(2), S("C1"));
    EXPECT_EQ(rows[1].value(12), S("Packing 30.00Fix Amt 30.00,"));
}

TEST_F(BillWiseSales, MarkaColumnsTurnThePage)
{
    auto s = open(2, true);
    s->tick(S("isMarka"))->setChecked(true);
    s->tick(S("isOrderDetails"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().pgorient, S("Landscape"));
    EXPECT_EQ(s->report().pagelmt, 33);
    EXPECT_EQ(shownRows(*s, S("Quality")).value(1).value(11), S("MX G1 G2"));
    s->setReportType(1);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().pgorient, S("Portrait"));
}

TEST_F(BillWiseSales, RefusedSundryReadWritesNothingAndKeepsTheTicks)
{
    auto s = open(2, true);
    ok(S("RENAME TABLE tslshcalc TO tslshcalc_gone"));
    responder.clear();
    folder.clear();
    const bool shown = s->view();
    ok(S("RENAME TABLE tslshcalc_gone TO tslshcalc"));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(said().contains(S("tslshcalc"))) << said().toStdString();
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_EQ(rs(S("masAliaTmp"))->valueAt(2, S("tik")).toString().trimmed(), S("#")) << "KIRAN still ticked";
    EXPECT_EQ(s->reportType(), 2);
}

const char* const kMixTables[] = {"mas", "mprd", "mpack", "mtpt", "mstamp", "mbillsnd", "tslsh", "tslsl", "tslslcalc", "tslshcalc"};

class BillWiseMix : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kMixTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("bwm"), tables);
        msg::Responder quiet;
        msg::setResponder(&quiet);
        func();
        msg::setResponder(nullptr);
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        for (const char* t : kMixTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Both firms: KIRAN of SURAT under their own ids, bill uid 9 in each.
        for (const QString& db : {QString(), sqlIdent(s_other) + u'.'}) {
            const bool other = !db.isEmpty();
            const QString party = other ? S("50") : S("10"), prd = other ? S("200") : S("100");
            ok(S("INSERT INTO %1mas (id, name, city) VALUES (%2, 'KIRAN', 'SURAT')").arg(db, party));
            ok(S("INSERT INTO %1mprd (id, name, cut) VALUES (%2, 'COTTON', 5.5)").arg(db, prd));
            ok(S("INSERT INTO %1mpack (id, name) VALUES (1, 'BALE')").arg(db));
            ok(S("INSERT INTO %1mtpt (id, name) VALUES (1, 'FAST')").arg(db));
            ok(S("INSERT INTO %1mbillsnd (id, heading, method, sortorder) VALUES (3, 'Packing', 1, 1)").arg(db));
            ok(S("INSERT INTO %1tslsh (uid, bn, date, id_mas, id_mtpt, netamt, fret) VALUES (9, '%2', '20240405', %3, 1, 100, %4)")
                   .arg(db, other ? S("9") : S("10"), party, other ? S("30") : S("150")));
            ok(S("INSERT INTO %1tslsl (euid, uid, date, id_mas, id_mprd, id_mpack, baleno, price, pcs, meter, amt) "
                 "VALUES (1, 9, '20240405', %2, %3, 1, '%4', 1, 1, 10, 100)")
                   .arg(db, party, prd, other ? S("A1") : S("B2")));
        }
        ok(S("INSERT INTO %1.tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (9, 3, 30, '4', 30)").arg(sqlIdent(s_other)));
        listFirms(S("(1, 'F1', %1), (2, 'F2', %2)").arg(sqlq(own), sqlq(s_other)));
    }
};

TEST_F(BillWiseMix, FirmsByNumberThenCodeEachWithItsOwnSundries)
{
    auto s = std::make_unique<rptsalespartywise>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    s->show();
    QApplication::processEvents();
    s->partyList()->setSeleval(10);
    s->partyList()->multiseleevt(false);
    s->setReportType(2);
    s->tick(S("isMarka"))->setChecked(false);
    s->tick(S("isOrderDetails"))->setChecked(false);
    s->tick(S("IsMixFirm"))->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = shownRows(*s, S("Quality"));
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0].value(0), S("PARTY: KIRAN, SURAT"));
    EXPECT_EQ(rows[1].value(2), S("F2-9")) << "9 before 10 over the firms";
    EXPECT_EQ(rows[1].value(12), S("Packing 30.00Fix Amt 30.00,"));
    EXPECT_EQ(rows[2].value(2), S("F1-10"));
    EXPECT_EQ(rows[2].value(12), S(" Total Add:150.00,"));
    EXPECT_EQ(rows[3].value(0), S("Date Tot.Bales    2"));
}

} // namespace

namespace {

TEST_F(BillWiseSales, WorkbooksAsPdf)
{
    struct Case {
        int type;
        bool marka;
        const char* shot;
        std::vector<const char*> words;
    } cases[] = {
        {2, false, "partywise-type2", {"Party/Product/Bill Wise Sales Analysis", "From :01/04/2024 Upto 31/03/2025", "PARTY: KIRAN, SURAT",
                                       "Qlt.Tot.Bales 3", "Grand Total 4"}},
        {3, true, "partywise-type3", {"Party/Product/Bill Wise Sales Analysis", "Qlt.Tot.Bales 2", "Total Bales 3", "Grand Total 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto s = open(c.type, true);
        s->tick(S("isMarka"))->setChecked(c.marka);
        folder.clear();
        ASSERT_TRUE(s->view()) << said().toStdString();
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_GE(f.pages, 1);
        EXPECT_EQ(f.landscape, c.marka);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
}

} // namespace
