// Stock balances on the real server: one small fixture of movement rows per family and a case
// table over it.
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "lots.h"
#include "registry.h"
#include "resultset.h"
#include "stockbal.h"
#include "testdb.h"
#include "valuefunctions.h"

namespace {

Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

void setStart(const char* name, const QDate& d) { setSetting(QString::fromLatin1(name), SettingValue::date(d)); }

} // namespace

class StockBalTest : public ValueFunctionsTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpurl", "tpurh", "tgdil", "tgdih", "tgdrl", "tgdrh", "tpucl", "topenl", "topenh", "tjcstk",
                              "tjcstkl", "mstkstag", "mbook", "tpopl", "tfoldh", "tfoldl", "tfoldh2", "togrh", "togrl", "mas"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        setStart("STKSTRTDT", QDate());
        setStart("FLSTKSTRTDT", QDate());
    }
};

// Party 5, product 7. Books 2, 3 and 12 are grey inward books, 20 the despatch book, 21 the
// return book.
TEST_F(StockBalTest, GreyBalanceByBookListAndDates)
{
    ok("INSERT INTO tpurl (id_mbook, `date`, id_mas2, id_mprd, pcs) VALUES "
       "(2, '20240410', 5, 7, 1), (3, '20240410', 5, 7, 10), (12, '20240501', 5, 7, 100), "
       "(12, '20240501', 6, 7, 1000), (12, '20240501', 5, 8, 1000), (12, '20240601', 5, 7, 0.5)");
    // Party 5 in both columns: taken off once.
    ok("INSERT INTO tgdil (id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs) VALUES "
       "(20, '20240515', 5, 5, 7, 4), (20, '20240515', 9, 5, 7, 2), (20, '20240515', 5, 9, 7, 3), (3, '20240515', 5, 5, 7, 1000)");
    ok("INSERT INTO tgdrl (id_mbook, `date`, id_mas2, id_mprd, pcs) VALUES (21, '20240520', 5, 7, 6)");

    const QString in = bookIdList({3, 12});
    const QString out = bookIdList({20, 21});
    EXPECT_EQ(in, QStringLiteral(",    3,   12"));
    const struct {
        const char* start;
        const char* upto;
        QString in, out;
        const char* want;
    } cases[] = {
        // 12 is in ",    3,   12"; 2 is not although its digit occurs in the text.
        {"", "20240531", in, out, "95"},                        // 10 + 100 - (4+2+3) - 6
        {"", "20240630", in, out, "95.5"},
        {"", "20240430", in, out, "10"},
        {"", "20240531", bookIdList({2}), out, "-14"},          // more out than in
        {"", "20240531", QStringLiteral("ZZZZZ,"), QStringLiteral("--  -99"), "0"},
        {"", "20240531", in, QStringLiteral("ZZZZZ,"), "110"},
        {"20240501", "20240531", in, out, "85"},                // the April rows fall before the start
        {"20240701", "20240630", in, out, "0"},                 // to-date before the start
    };
    for (const auto& c : cases) {
        setStart("STKSTRTDT", c.start[0] ? QDate::fromString(QString::fromLatin1(c.start), QStringLiteral("yyyyMMdd")) : QDate());
        const StockBal b = getGreyBal(5, QString::fromLatin1(c.upto), 7, c.in, c.out);
        EXPECT_TRUE(b.ok);
        EXPECT_EQ(b.pcs, D(c.want)) << c.start << " " << c.upto << " " << qPrintable(c.in) << " / " << qPrintable(c.out)
                                    << ": " << qPrintable(b.pcs.toString());
    }
}

// Re-dyeing marks of the job-work balance, and the other two job-work members.
TEST_F(StockBalTest, JobBalancesAndRedyeing)
{
    ok("INSERT INTO mbook (id, book, type, bktype) VALUES (30, 'PJR', 'P', 2), (31, 'PUR', 'P', 1), (40, 'SLI', 'S', 2), "
       "(41, 'SLI', 'S', 1)");
    ok("INSERT INTO tpurh (uid, redyeing) VALUES (1, 0), (2, 1), (3, 0)");
    ok("INSERT INTO tpurl (uid, id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs) VALUES "
       "(1, 30, '20240410', 5, 7, 1, 20), (2, 30, '20240410', 5, 7, 1, 7), (3, 31, '20240410', 5, 7, 2, 500)");
    ok("INSERT INTO topenl (id_mbook, `date`, id_mas, id_mprd, redyeing, pcs) VALUES "
       "(40, '20240420', 5, 7, 0, 3), (40, '20240420', 5, 7, 1, 2), (41, '20240420', 5, 7, 0, 50)");
    const struct {
        int redye;
        const char* want;
    } cases[] = {{0, "17"}, {1, "5"}, {2, "17"}, {-1, "17"}};
    for (const auto& c : cases)
        EXPECT_EQ(getJobBal(5, QStringLiteral("20240430"), 7, {}, {}, c.redye).pcs, D(c.want)) << c.redye;

    ok("INSERT INTO tgdil (id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs) VALUES (20, '20240415', 9, 5, 7, 30)");
    EXPECT_EQ(getJobBal2(5, QStringLiteral("20240430"), 7, bookIdList({40})).pcs, D("25"));
    ok("INSERT INTO tpucl (id_mbook, `date`, id_mas, id_mprd, id_mmarka, pcs) VALUES (50, '20240425', 5, 7, 1, 8), "
       "(50, '20240425', 5, 7, 2, 100)");
    // Marka 1: inward 20 + 7 of the PJR book, out 8 of the unit challan book.
    EXPECT_EQ(getJobBal_Cost(5, QStringLiteral("20240430"), 7, bookIdList({50}), bookIdList({30}), 1).pcs, D("19"));
}

// Stages 1 (rows 1 in, 2 out) and 2 (rows 3 in, 4 out); CSE book 60, sales book 40.
TEST_F(StockBalTest, StageAndTransitBalances)
{
    ok("INSERT INTO mstkstag (id, stage, inward) VALUES (1, '1', 1), (2, '1', 2), (3, '2', 1), (4, '2', 2)");
    ok("INSERT INTO tjcstk (uid, chtype, id_mstage_out) VALUES (1, 2, 0), (2, 1, 3), (3, 1, 1)");
    ok("INSERT INTO tjcstkl (uid, id_mbook, `date`, id_mas, id_mprd, id_mmarka, id_mstage, pcs, meter, cse_sett) VALUES "
       "(1, 60, '20240410', 5, 7, 1, 1, 40, 400, 0), "     // entered at stage 1 in
       "(2, 60, '20240411', 5, 7, 1, 2, 15, 150, 0), "     // out of stage 1, next stage 2
       "(3, 60, '20240412', 5, 7, 1, 4, 6, 60, 0), "       // out of stage 2, next stage 1 (re-process)
       "(1, 60, '20240410', 5, 7, 1, 1, 9, 90, 1)");       // settled: only the plain members count it
    ok("INSERT INTO topenl (id_mbook, `date`, id_mas, id_mprd, pcs) VALUES (40, '20240420', 5, 7, 4)");
    ok("INSERT INTO tpurl (id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter) VALUES (31, '20240405', 5, 7, 1, 70, 700)");
    const QString cse = bookIdList({60}), sales = bookIdList({40}), none = QStringLiteral("ZZZZZ,");
    const QString upto = QStringLiteral("20240430");

    // Stage 1: 40 + 9 in, 6 arriving as next stage, 15 out.
    EXPECT_EQ(getStageBal(5, upto, 7, {}, cse, 1, none).pcs, D("40"));
    EXPECT_EQ(getStageBal2(5, upto, 7, {}, cse, 1, none).pcs, D("34"));
    // Stage 2, the last: 15 arriving, 6 out, 4 sold.
    EXPECT_EQ(getStageBal(5, upto, 7, {}, cse, 2, sales).pcs, D("5"));
    EXPECT_EQ(getTransitBal(5, upto, 7, bookIdList({31}), cse, 1).pcs, D("21"));

    // The all-products form gives getStageBal of each product; another party's rows stay out.
    ok("INSERT INTO tjcstkl (uid, id_mbook, `date`, id_mas, id_mprd, id_mmarka, id_mstage, pcs, meter, cse_sett) VALUES "
       "(1, 60, '20240410', 5, 8, 1, 1, 11, 0, 0), (2, 60, '20240411', 5, 8, 1, 2, 14, 0, 0), "
       "(1, 60, '20240410', 6, 7, 1, 1, 99, 0, 0), (1, 60, '20240501', 5, 9, 1, 1, 3, 0, 0)");
    for (int stage : {1, 2}) {
        bool done = false;
        const auto all = getStageBalAll(5, upto, cse, stage, sales, &done);
        ASSERT_TRUE(done);
        ASSERT_EQ(all.size(), 2u) << stage;     // product 9 moves only after the to-date
        for (const ProductBal& p : all)
            EXPECT_EQ(p.pcs, getStageBal(5, upto, p.product, {}, cse, stage, sales).pcs) << stage << " " << p.product;
    }
    EXPECT_EQ(getStageBalAll(5, upto, cse, 1, sales, nullptr).front().pcs, D("36"));   // 40 less the 4 sold
    EXPECT_EQ(getStageBalAll(5, upto, cse, 1, sales, nullptr).back().pcs, D("-3"));

    // Marka cost form of stage 1: grey stage book 31 adds 70; "ZZZZZ," leaves out the grey
    // return, another list that selects nothing keeps it.
    ok("INSERT INTO tgdrl (id_mbook, `date`, id_mas2, id_mprd, id_mmarka, pcs, meter) VALUES (21, '20240425', 5, 7, 1, 3, 30)");
    StageCostBal b = getStageBal_cost(5, upto, 7, {}, cse, 1, none, 1, bookIdList({31}));
    EXPECT_EQ(b.pcs, D("98"));                  // 40 + 70 + 6 - 15 - 3
    EXPECT_EQ(b.mtrin, D("1160"));
    EXPECT_EQ(b.mtrout, D("180"));
    b = getStageBal_cost(5, upto, 7, {}, cse, 1, none, 1, none);
    EXPECT_EQ(b.pcs, D("31"));                  // 40 + 6 - 15, no grey return
    b = getStageBal_cost(5, upto, 7, {}, cse, 1, none, 1, QStringLiteral("--  -99"));
    EXPECT_EQ(b.pcs, D("28"));
}

// Process stock: short pieces, received pieces, despatches and the re-dye/re-finish filter.
TEST_F(StockBalTest, ProcessBalanceFiltersAndMeters)
{
    ok("INSERT INTO tpopl (id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, redyefin, pcs, shortpcs, meter, shortmeter, "
       "recpcs, recmeter) VALUES "
       "(70, '20240410', 5, 0, 7, 1, 0, 10, 1, 100.5, 10.25, 0, 0), "
       "(70, '20240410', 5, 0, 7, 1, 1, 4, 0, 40, 0, 0, 0), "
       "(70, '20240412', 0, 5, 7, 1, 0, 3, 0, 0, 0, 2, 19.75)");
    ok("INSERT INTO tgdil (id_mbook, `date`, id_mas, id_mprd, id_mmarka, redyeing, pcs, meter) VALUES "
       "(80, '20240415', 5, 7, 1, 0, 5, 50), (80, '20240415', 5, 7, 1, 1, 1, 10)");
    const QString ch = bookIdList({70}), gd = bookIdList({80}), upto = QStringLiteral("20240430");
    const struct {
        int refin;
        const char* pcs;
        const char* mtr;
    } cases[] = {
        {1, "7", "71"},         // 11 + 4 - 2 - 6 ; 110.75 + 40 - 19.75 - 60
        {2, "4", "41"},         // without the marked rows: 11 - 2 - 5
        {3, "3", "30"},         // only the marked rows: 4 - 1
        {0, "7", "71"},
    };
    for (const auto& c : cases) {
        const ProcessBal b = getProcessBal(5, upto, 7, ch, gd, c.refin);
        EXPECT_TRUE(b.ok);
        EXPECT_EQ(b.pcs, D(c.pcs)) << c.refin;
        EXPECT_EQ(b.opmtr, D(c.mtr)) << c.refin;
    }
    // The cost form: no short pieces, issued pieces (3) instead of received ones.
    EXPECT_EQ(getProcessBal_cost(5, upto, 7, ch, gd, 1).pcs, D("5"));    // 10 + 4 - 3 - 6
    EXPECT_EQ(getProcessBal_cost(5, upto, 7, ch, gd, 2, 2).pcs, D("0"));  // other marka
    // Before the stock start date nothing counts.
    setStart("STKSTRTDT", QDate(2024, 5, 1));
    EXPECT_EQ(getProcessBal(5, upto, 7, ch, gd).opmtr, D("0"));
}

// Folding stock: FIS and FGR books by code, FLSTKSTRTDT, pack and chart filters.
TEST_F(StockBalTest, FoldingBalances)
{
    ok("INSERT INTO mbook (id, book, type, bktype) VALUES (90, 'FIS', 'O', 0), (91, 'FGR', 'O', 0), (92, 'SLI', 'S', 1), "
       "(93, 'SLI', 'S', 2)");
    ok("INSERT INTO mas (id, isfolding) VALUES (500, 1), (501, 0)");
    ok("INSERT INTO tfoldh (uid, id_mbook, `date`, foldstktyp, is_op, oldstkissu, sretisu, id_mprd, id_mpack, id_mchart, pcs, meter) VALUES "
       "(1, 90, '20240410', 1, 0, 0, 0, 7, 0, 0, 0, 0), "
       "(2, 90, '20240411', 2, 0, 0, 0, 7, 1, 1, 6, 60), "
       "(3, 90, '20240401', 2, 1, 0, 0, 7, 1, 1, 0, 0), "
       "(4, 90, '20240412', 2, 0, 1, 1, 7, 1, 1, 2, 20)");
    ok("INSERT INTO tfoldl (uid, `date`, id_mprd, id_mpack, id_mchart, pcs, meter) VALUES "
       "(1, '20240410', 7, 0, 0, 30, 300), (2, '20240411', 7, 1, 1, 12, 120), (2, '20240411', 7, 2, 1, 5, 50), "
       "(3, '20240401', 7, 1, 1, 8, 80)");
    ok("INSERT INTO tfoldh2 (uid, id_mprd, pcs) VALUES (2, 7, 1), (4, 7, 100)");
    ok("INSERT INTO tpopl (id_mbook, `date`, id_mas, id_mas2, id_mprd, pcs) VALUES (70, '20240413', 5, 500, 7, 9), "
       "(70, '20240413', 5, 501, 7, 1000)");
    ok("INSERT INTO tgdih (uid, `date`, redyeing) VALUES (1, '20240414', 1), (2, '20240414', 0)");
    ok("INSERT INTO tgdil (uid, id_mbook, `date`, id_mas, id_mprd, pcs) VALUES (1, 80, '20240414', 77, 7, 2), (2, 80, '20240414', 5, 7, 1000)");
    ok("INSERT INTO tgdrh (uid, `date`) VALUES (1, '20240415')");
    ok("INSERT INTO tgdrl (uid, id_mbook, `date`, id_mas2, id_mprd, pcs) VALUES (1, 21, '20240415', 78, 7, 3)");
    const QString upto = QStringLiteral("20240430");
    // 30 + 9 - 6 - 2 (entries of type 2, is_op 0) - (1 + 100) - 2 - 3
    EXPECT_EQ(getFoldBal(upto, 7).pcs, D("-75"));
    setStart("FLSTKSTRTDT", QDate(2024, 4, 12));
    EXPECT_EQ(getFoldBal(upto, 7).pcs, D("-98"));       // from the 12th: 9 - 2 - 100 - 2 - 3
    setStart("FLSTKSTRTDT", QDate());

    ok("INSERT INTO topenh (uid, id_mbook) VALUES (1, 92), (2, 93)");
    ok("INSERT INTO topenl (uid, id_mbook, `date`, id_mprd, id_mpack, id_mchart, pcs, meter) VALUES "
       "(1, 92, '20240420', 7, 1, 1, 4, 40), (2, 93, '20240420', 7, 1, 1, 1000, 0)");
    ok("INSERT INTO togrh (uid, id_mbook, foldrectype) VALUES (1, 91, 1), (2, 91, 2)");
    ok("INSERT INTO togrl (uid, `date`, id_mprd, id_mpack, id_mchart, pcs, meter) VALUES "
       "(1, '20240421', 7, 1, 1, 25, 250), (2, '20240421', 7, 1, 1, 3, 30)");
    const struct {
        qint64 pack;
        int onlyfgr;
        qint64 chart;
        const char* pcs;
        const char* mtr;
    } cases[] = {
        {-99, 0, -99, "16", "160"},     // 8 + 12 + 5 - 2 - 4 - 3
        {1, 0, -99, "11", "110"},       // pack 1 only: the 5 of pack 2 drop out
        {-99, 0, 2, "0", "0"},          // no row of chart 2
        {-99, 1, -99, "23", "230"},     // receipts only: 25 - 2; the opening and the challans do not count
    };
    for (const auto& c : cases) {
        const FoldFinBal b = getFoldFinBal(upto, 7, c.pack, c.onlyfgr, c.chart);
        EXPECT_EQ(b.pcs, D(c.pcs)) << c.pack << " " << c.onlyfgr << " " << c.chart;
        EXPECT_EQ(b.balmeter1, D(c.mtr)) << c.pack << " " << c.onlyfgr << " " << c.chart;
    }
}

// Unit members over the caller's local sets in the older layout.
TEST_F(StockBalTest, UnitBalancesFromLocalSets)
{
    const QVector<Column> cols{{QStringLiteral("f_mprd"), Kind::Integer}, {QStringLiteral("f_mmarka"), Kind::Integer},
                               {QStringLiteral("f_mclr"), Kind::Integer}, {QStringLiteral("f_mchart"), Kind::Integer},
                               {QStringLiteral("f_mbook"), Kind::Text, 3}, {QStringLiteral("f_munit"), Kind::Integer},
                               {QStringLiteral("f_mas"), Kind::Integer}, {QStringLiteral("unitch"), Kind::Logical},
                               {QStringLiteral("date"), Kind::Text, 8}, {QStringLiteral("pcs"), Kind::Number, 12, 2},
                               {QStringLiteral("meter"), Kind::Number, 14, 2}};
    auto row = [](int unit, int mas, bool unitch, const char* book, const char* date, const char* pcs, int clr = 1) {
        return QVariantMap{{QStringLiteral("f_mprd"), 7}, {QStringLiteral("f_mmarka"), 1}, {QStringLiteral("f_mclr"), clr},
                           {QStringLiteral("f_mchart"), 1}, {QStringLiteral("f_mbook"), QString::fromLatin1(book)},
                           {QStringLiteral("f_munit"), unit}, {QStringLiteral("f_mas"), mas}, {QStringLiteral("unitch"), unitch},
                           {QStringLiteral("date"), QString::fromLatin1(date)},
                           {QStringLiteral("pcs"), QVariant::fromValue(D(pcs))},
                           {QStringLiteral("meter"), QVariant::fromValue(D(pcs) * Decimal(10))}};
    };
    ResultSet* pucl = local::create(QStringLiteral("tpucl"), cols);
    pucl->append(row(3, 0, false, "PUC", "20240410", "20"));     // A
    pucl->append(row(3, 0, false, "PUC", "20240430", "100"));    // on the date: not before it
    pucl->append(row(3, 0, false, "PUC", "20240410", "50", 2));  // other colour
    pucl->append(row(0, 3, true, "PUC", "20240411", "4.5"));     // B
    pucl->append(row(3, 0, false, "XXX", "20240410", "70"));     // other book
    ResultSet* gdul = local::create(QStringLiteral("tgdul"), cols);
    gdul->append(row(0, 3, false, "PGU", "20240412", "6"));      // C
    gdul->append(row(0, 3, false, "PGD", "20240412", "60"));

    const UnitBal a = getUnitProcessBal(3, QStringLiteral("20240430"), 7, 1, 1, 1, QStringLiteral("PUC,PUR"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.pcs, D("9.5"));                 // 20 - 4.5 - 6
    EXPECT_EQ(a.meter, D("95"));
    const UnitBal b = getUnitProcessBalPrd(3, QStringLiteral("20240430"), 7, 1, QStringLiteral("PUC"));
    EXPECT_EQ(b.pcs, D("-59.5"));               // 4.5 + 6 - (20 + 50): colour is not a condition here
    unUSE(QStringLiteral("tpucl"));
    unUSE(QStringLiteral("tgdul"));
}

// A failed query is told by ok, not hidden as a zero balance.
TEST_F(StockBalTest, FailedQueryIsNotAZeroBalance)
{
    ok("RENAME TABLE tgdrl TO tgdrl_away");
    const StockBal b = getGreyBal(5, QStringLiteral("20240430"), 7, bookIdList({3}), bookIdList({20}));
    ok("RENAME TABLE tgdrl_away TO tgdrl");
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.pcs, Decimal());
    EXPECT_TRUE(getGreyBal(5, QStringLiteral("20240430"), 7, bookIdList({3}), bookIdList({20})).ok);
}

// The inward pieces and the issue pieces of despatches, returns and unit challans share one
// piece-row format: every column of it has one type in all five tables, and the lookups of a
// piece by report and number, and of a line's pieces, have their indexes.
TEST_F(StockBalTest, PieceRowColumnsAreOneFormatInEveryPieceTable)
{
    const Catalogue& cat = Catalogue::instance();
    const char* format[] = {"eruid", "UID", "EUID", "ID_MMARKA", "ID_MPRD", "ID_MASCR", "ID_MBOOK", "LOTNO",
                            "PCSNO", "PCS", "METER", "TPCOUNT", "MTRWT", "UID_RPTUID", "BALENO"};
    for (const char* table : {"tgdull", "tgdill", "tgdrll", "tpucll"})
        for (const char* column : format) {
            const CatField* inward = cat.field(QStringLiteral("tpurll"), QLatin1String(column));
            const CatField* issue = cat.field(QLatin1String(table), QLatin1String(column));
            ASSERT_TRUE(inward) << "tpurll." << column;
            ASSERT_TRUE(issue) << table << "." << column;
            EXPECT_EQ(QString(issue->type) + QString::number(issue->len) + u'.' + QString::number(issue->dec),
                      QString(inward->type) + QString::number(inward->len) + u'.' + QString::number(inward->dec))
                << table << "." << column;
        }
    auto indexed = [&cat](const char* table, const char* key) {
        for (const CatIndex& i : cat.indexes(QLatin1String(table)))
            if (i.idxKey.simplified().remove(u' ').compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (const char* table : {"tpurll", "tpucll"}) {
        EXPECT_TRUE(indexed(table, "UID_RPTUID,PCSNO")) << table;
        EXPECT_TRUE(indexed(table, "EUID")) << table;
    }
    EXPECT_TRUE(indexed("tpurl", "RPTUID"));
    EXPECT_TRUE(indexed("tgdull", "UID_RPTUID,PCSNO"));
}

TEST_F(StockBalTest, InwardPieceByReportAndNumberIsTheFirstStored)
{
    ok("DELETE FROM tpurll");
    ok("INSERT INTO tpurll (eruid, uid, euid, pcsno, pcs, meter, pcsr, meterr, uid_rptuid) VALUES "
       "(12, 1, 7, 3, 1, 40.5, 1, 20, 9), (11, 1, 7, 3, 1, 38, 0, 0, 9), (13, 1, 7, 4, 1, 41, 0, 0, 9), (14, 1, 8, 3, 1, 10, 0, 0, 10)");
    Connection* c = Connection::get(ctx().compcn);
    const InwardPiece p = inwardPiece(c, 9, D("3"));
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.eruid, 11);
    EXPECT_EQ(p.meter, D("38"));
    EXPECT_FALSE(inwardPiece(c, 9, D("5")).found);
    QVector<LotPiece> line;
    QString why;
    ASSERT_TRUE(linePieces(c, 7, &line, &why));
    ASSERT_EQ(line.size(), 3);
    EXPECT_EQ(line[0].eruid, 11);
    EXPECT_EQ(line[2].pcsno, D("4"));
    // Piece rows keep the lot's numeric value.
    EXPECT_EQ(pieceLotNo(QStringLiteral(" 012")), QStringLiteral("12"));
    ok("DELETE FROM tpurll");
}
