// The TDS deposit register and summary and the 26Q return workbook, drawn from challan lines of
// a real company-year database; the typed entry of workbook cells they rely on.
#include "daterange.h"
#include "lbl.h"
#include "registry.h"
#include "pdfcheck.h"
#include "reportcells.h"
#include "rpttds.h"
#include "testdb.h"
#include <QListWidget>
#include "xlmodel.h"
#include "xlobj.h"
#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Takes string literals only, since QStringLiteral builds its data at compile time. Names held in
// a const char* variable go through QLatin1String instead.
#define S QStringLiteral

// Common ground for the report tests: an emptied set of TDS tables, the year 2023-24, two natures
// and four parties. Parties 1 and 3 share the first nature, party 2 has the second, and party 4
// has no mastds row, which lets each report show how it treats a party without settings.
class TdsReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"tdsh", "tdsl", "ttdsl", "mas", "mastds", "mtdsnt", "mtdlwr", "mbook"}) ok(S("DELETE FROM ") + QLatin1String(t));
        ctx().dtbegfyr = QDate(2023, 4, 1);
        ctx().dtendfyr = QDate(2024, 3, 31);
        ctx().compname = S("RAJ SILK MILLS");
        clearSettings();
        // The blank before 194C is deliberate test data: the deposit register shows the name as
        // stored, while the 26Q sheets show it trimmed.
        ok("INSERT INTO mtdsnt (id, name) VALUES (1, ' 194C'), (2, '194J')");
        // Padded addresses and a state in small letters let the 26Q tests see trimming and
        // capitals at work.
        ok("INSERT INTO mas (id, name, pan, add1, add2, city, pin, pstate) VALUES "
           "(1, 'ANIL TRANSPORT', 'AAAPA1111A', ' RING ROAD ', 'NEAR GATE', ' SURAT', '395002', 'gujarat'), "
           "(2, 'BINA DESIGNS', 'BBBPB2222B', 'MG ROAD', '', 'PUNE', '411001', 'Maharashtra'), "
           "(3, 'CHETAN DYERS', 'CCCPC3333C', '', '', 'VAPI', '396191', 'GUJARAT'), "
           "(4, 'NO SETTINGS', '', '', '', 'SURAT', '', '')");
        ok("INSERT INTO mastds (id_mas, id_mtdsnt, ded_code, tdsrate, educess, seducess) VALUES (1, 1, 2, 1, 2, 1), (2, 2, 1, 10, 2, 1), "
           "(3, 1, 2, 1, 2, 1)");
    }
    void TearDown() override
    {
        clearSettings();
        DbTest::TearDown();
    }
    // A challan line: challan uid, party, credit date, challan date and number, amounts.
    void line(int uid, int party, const char* crdate, const char* chdate, const char* challanno, const char* amounts,
              const char* date = nullptr)
    {
        // `amounts` goes into the statement unquoted and must hold nine values in column order:
        // credit, rate, TDS, surcharge, cess, interest, penalty, other, total. In "10000, 1, 100,
        // 0, 0, 5, 2, 3, 110" the total is 100 + 5 + 2 + 3. `date` follows the challan date only
        // when null; an empty string is kept and stores a line without a date. The short bank code
        // 12345 lets the 26Q tests see it filled up to seven digits.
        ok(S("INSERT INTO tdsl (uid, id_mas, crdate, date, chdate, challanno, bsrcode, chqno, cramt, tdsrate, tdsamt, surcharge, "
             "cess, interest, penalty, other, tds) VALUES (%1, %2, '%3', '%4', '%5', '%6', '12345', '000777', %7)")
               .arg(QString::number(uid), QString::number(party), QLatin1String(crdate), QLatin1String(date ? date : chdate),
                    QLatin1String(chdate), QLatin1String(challanno), QLatin1String(amounts)));
    }
    zavtest::ReportFolder folder;
};

// ---- Typed entry --------------------------------------------------------------------------------

TEST(TypedEntry, ReadsWhatATypistWouldMean)
{
    // `format` is the number format the cell has before typing. Under "@" an entry stays text with
    // its zeros and blanks, while without a format 0012345 becomes the number 12345. A leading
    // apostrophe forces text and is not part of the value. 31/02/2023 stays text because there is
    // no such day, and a formula is handed back as plain text.
    struct Case {
        const char* typed;
        const char* format;
        XlValue::Kind kind;
        const char* shown;          // display() of the value
        const char* percent;        // the number format a percentage brings
    } cases[] = {
        {"0012345", "@", XlValue::Text, "0012345", ""},
        {"0012345", "", XlValue::Number, "12345", ""},
        {"  1", "", XlValue::Number, "1", ""},
        {"  1", "@", XlValue::Text, "  1", ""},
        {"2.0000%", "", XlValue::Number, "0.02", "0.0000%"},
        {"15%", "", XlValue::Number, "0.15", "0%"},
        {"07/04/2023", "", XlValue::Date, "07/04/2023", ""},
        {"7-4-23", "", XlValue::Date, "07/04/2023", ""},
        {"31/02/2023", "", XlValue::Text, "31/02/2023", ""},
        {"'07/04/2023", "", XlValue::Text, "07/04/2023", ""},
        {"'0012", "@", XlValue::Text, "0012", ""},
        {"=SUM(A1:A2)", "", XlValue::Text, "=SUM(A1:A2)", ""},
        {"-12.50", "", XlValue::Number, "-12.5", ""},
        {"1  (0012345, 07-Apr-2023, 9)", "", XlValue::Text, "1  (0012345, 07-Apr-2023, 9)", ""},
        {"", "", XlValue::Empty, "", ""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an entry that is no percentage must leave it empty. The decimals
        // typed decide the format: 2.0000% gives the value 0.02 with 0.0000%, 15% gives 0.15 with
        // 0%.
        QString percent;
        const XlValue v = xlTypedEntry(QString::fromUtf8(c.typed), QString::fromUtf8(c.format), &percent);
        EXPECT_EQ(v.kind, c.kind) << c.typed;
        EXPECT_EQ(v.display(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(percent, QString::fromUtf8(c.percent)) << c.typed;
    }
    // The same entry through a sheet: typeValue must also put the percentage format on the cell,
    // not merely store 0.02.
    XlSheet sh(S("s"));
    sh.typeValue(1, 1, S("2.0000%"));
    EXPECT_EQ(sh.cellAt(1, 1)->style->numFormat, S("0.0000%"));
    EXPECT_TRUE(sh.formula(1, 1).isEmpty());
}

// ---- TDS Deposited ------------------------------------------------------------------------------

TEST_F(TdsReports, DepositRegisterSubtotalsByChallanNumber)
{
    // Two challans share number C-1; a line of no TDS sorts before the others of its number and
    // date; lines without a number get no subtotal; a generated, uncompleted challan (no date)
    // is left out; party 4 has no TDS settings.
    line(1, 1, "20230410", "20230407", "C-1", "10000, 1, 100, 0, 0, 5, 2, 3, 110");
    // Entered after party 1's line but expected before it, so the order cannot come from the order
    // of insertion.
    line(1, 3, "20230410", "20230407", "C-1", "5000, 0, 0, 0, 0, 0, 0, 0, 0");
    // A different challan uid under the same number; it must fall into the same subtotal as
    // challan 1.
    line(2, 2, "20230501", "20230507", "C-1", "20000, 10, 2000, 0, 0, 0, 0, 0, 2000");
    line(3, 4, "20230601", "20230607", "", "1000, 1, 10, 0, 0, 0, 0, 0, 10");
    // The explicit empty last argument matters: left out, the date would be taken from the challan
    // date by default.
    line(4, 1, "20230601", "", "", "9999, 1, 99, 0, 0, 0, 0, 0, 99", "");
    auto s = std::make_unique<rpttdsdeposit>();
    s->dateRange()->setRange(QDate(2023, 4, 1), QDate(2023, 6, 30));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> rows = body(*s, S("Party Name"));
    // Four lines, one subtotal for C-1 and the grand total; the line without a date adds nothing.
    ASSERT_EQ(rows.size(), 6);
    // The empty challan number sorts first and has no subtotal.
    EXPECT_EQ(rows[0].value(0), S("NO SETTINGS"));
    EXPECT_EQ(rows[0].value(12), QString()) << "no nature without TDS settings";
    EXPECT_EQ(rows[1].value(0), S("CHETAN DYERS")) << "the line of no TDS first";
    EXPECT_EQ(rows[1].value(5), QString()) << "a zero amount is an empty cell";
    EXPECT_EQ(rows[2].value(0), S("ANIL TRANSPORT"));
    EXPECT_EQ(rows[2].value(3), S("10/04/2023"));
    // Penalty 2 and other 3 of that line.
    EXPECT_EQ(n2(rows[2].value(7)), S("5.00")) << "penalty and other in one cell";
    EXPECT_EQ(rows[2].value(9), S("07/04/2023"));
    EXPECT_EQ(rows[2].value(11), S("12345"));
    EXPECT_EQ(rows[2].value(12), S(" 194C"));
    EXPECT_EQ(rows[3].value(0), S("BINA DESIGNS"));
    // One subtotal for both challans numbered C-1, then the grand total.
    EXPECT_EQ(rows[4].mid(4, 5), (QStringList{S("35000.0000"), S("2100.0000"), S("5.0000"), S("5.0000"), S("2110.0000")}));
    // The subtotal plus the line without a number: 35000 + 1000 credited, 2100 + 10 of TDS, 2110 +
    // 10 in total.
    EXPECT_EQ(rows[5].mid(4, 5), (QStringList{S("36000.0000"), S("2110.0000"), S("5.0000"), S("5.0000"), S("2120.0000")}));
    // Cells carry their column counted from 1, so column 5 is index 4 of the row lists above. The
    // subtotal is found by its text because its sheet row depends on the heading's height; 0 stays
    // if it is not there, and the style check then has no row to find.
    int subtotalRow = 0;
    for (const ReportCell& c : s->lastCells())
        if (c.cell == 5 && c.celldata == S("35000.0000")) subtotalRow = c.trow;
    EXPECT_EQ(cellStyle(*s, subtotalRow, 5), S("No_Colh1-B")) << "the total style";

    ASSERT_TRUE(s->summaryButton());
    EXPECT_EQ(s->summaryButton()->objectName(), S("cmdSumm"));
    // print() draws the summary with the same range, replacing the cells read above, so the
    // register has to be checked before this call.
    ASSERT_TRUE(s->print());
    const QVector<QStringList> sums = body(*s, S("Party Name"));
    // One row for each of the four parties and a total row.
    ASSERT_EQ(sums.size(), 5);
    EXPECT_EQ(sums[0].value(0), S("ANIL TRANSPORT"));
    EXPECT_EQ(sums[0].value(4), S("100.0000")) << "Total TDS leaves out interest, penalty and other";
    // 2110 is 100 + 0 + 2000 + 10. The register's last column came to 2120 because it also holds
    // interest 5 and penalty with other 5.
    EXPECT_EQ(sums[4].mid(3, 2), (QStringList{S("36000.0000"), S("2110.0000")}));
}

TEST_F(TdsReports, DepositEmptyRangeAndRefusal)
{
    auto s = std::make_unique<rpttdsdeposit>();
    s->dateRange()->setRange(QDate(2023, 4, 1), QDate(2023, 6, 30));
    // An empty range is no failure: view() succeeds without a message and still writes its
    // workbook.
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(responder.texts().isEmpty());
    const QVector<QStringList> rows = body(*s, S("Party Name"));
    ASSERT_EQ(rows.size(), 1) << "the heading row is followed by the total line only";
    EXPECT_TRUE(rows[0].join(QString()).isEmpty());
    EXPECT_FALSE(folder.written().isEmpty());

    // Drops the workbook of the first view; otherwise the last check would find that one.
    folder.clear();
    ok("RENAME TABLE tdsl TO tdsl_away");
    // The result is kept and the table renamed back before anything is checked, so the database is
    // whole again whatever the checks say.
    const bool viewed = s->view();
    ok("RENAME TABLE tdsl_away TO tdsl");
    EXPECT_FALSE(viewed);
    EXPECT_EQ(responder.shown().last().title, S("Server Error"));
    EXPECT_TRUE(folder.written().isEmpty()) << "no workbook";
}

// ---- TDS Register -------------------------------------------------------------------------------

class TdsRegister : public TdsReports {
protected:
    // Adds deductions not yet in a challan (tdsch 0) and a user whose tdsmanage right lets
    // challans be generated. In the cessed rows the total is TDS plus both cesses, as in 200 + 4 +
    // 2 = 206. P-2 is entered before P-1 though dated later, so a register in entry order would be
    // noticed.
    void SetUp() override
    {
        TdsReports::SetUp();
        setSetting(S("CTAN"), SettingValue::text(S("SRTR01234E")));
        ok("INSERT INTO mbook (id, book, name) VALUES (5, 'TDS', 'TDS BOOK')");
        ok("DELETE FROM udata");
        ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'tdsmanage', 3)");
        ctx().usercd = S("000002");
        // Party 1 (194C): two bills at 1 % with cesses of 2 % and 1 %; party 2 (194J): one at
        // 10 %; party 4 has no TDS settings.
        ok("INSERT INTO ttdsl (euid, uid, id_mbook, id_mas, date, bn, billamt, tdsrt, tdsamt, tdsecess, tdseamt, tdshcess, tdshamt, tdstot, tdsch) VALUES "
           "(1, 1, 9, 1, '20230415', 'P-2', 20000, 1, 200, 2, 4, 1, 2, 206, 0), (2, 2, 9, 1, '20230410', 'P-1', 10000, 1, 100, 2, 2, 1, 1, 103, 0), "
           "(3, 3, 9, 2, '20230501', 'J-1', 5000, 10, 500, 2, 10, 1, 5, 515, 0), (4, 4, 9, 4, '20230501', 'X-1', 7000, 1, 70, 0, 0, 0, 0, 70, 0)");
    }
    // The first entry of regType lists pending deductions, the second all of them. The screen is
    // not shown; the tests work on its controls and call view() directly.
    std::unique_ptr<rpttdsregister> screen(bool generate = false, bool all = false)
    {
        auto s = std::make_unique<rpttdsregister>();
        s->dateRange()->setRange(QDate(2023, 4, 1), QDate(2023, 6, 30));
        s->genChallan->setChecked(generate);
        s->regType->setCurrentRow(all ? 1 : 0);
        return s;
    }
    // The register's rows below the heading, numbers as two decimals.
    static QVector<QStringList> rows(const ReportScreen& s, const QString& heading)
    {
        // Only cells that parse as a number and contain a point are rounded, which leaves dates,
        // bill numbers and PAN lines as they are. Empty cells at the end of a row are cut, so a
        // heading row compares equal to a list of one text and a blank row to an empty list;
        // blanks between values stay and keep the columns in place.
        QVector<QStringList> out = body(s, heading);
        for (QStringList& r : out) {
            for (QString& c : r)
                if (Decimal::parse(c) && c.contains(u'.')) c = n2(c);
            while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        }
        return out;
    }
    // Reads the first value of the result as a number, so the query should yield a single figure.
    qint64 count(const char* sql) { return db()->scalar(QLatin1String(sql)).toLongLong(); }
};

TEST_F(TdsRegister, RegisterByNatureAndParty)
{
    auto s = screen();
    // Ticks follow the deductions, not the settings: party 4 is offered although the register
    // later drops it, and party 3 has settings but no deduction and is missing.
    EXPECT_EQ(s->tickedParties(), (QList<qint64>{1, 2, 4})) << "every party with deductions, ticked";
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    bool title = false, subtitle = false;
    for (const ReportCell& c : s->lastCells()) {
        title |= c.celldata == S("TDS Register (Pending)");
        subtitle |= c.celldata == S("From :01/04/2023 Upto 30/06/2023      Company TAN:SRTR01234E");
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(subtitle);
    const QVector<QStringList> r = rows(*s, S("S.No"));
    const QStringList blank;
    // A total row: the figures sit in columns 4, 6, 10, 12 and 13 counted from 1, with an optional
    // text in column 1. Rates and bill details stay empty, since they cannot be added up.
    auto totals = [](const char* c4, const char* c6, const char* c10, const char* c12, const char* c13, const QString& first = {}) {
        return QStringList{first, QString(), QString(), QString::fromLatin1(c4), QString(), QString::fromLatin1(c6), QString(), QString(), QString(), QString::fromLatin1(c10), QString(), QString::fromLatin1(c12), QString::fromLatin1(c13)};
    };
    // Nature, then party, then bills by date, with the serial starting again at 1 for each party.
    // The party total comes first, then the nature's, then the grand total: 30000 + 5000 billed
    // and 309 + 515 = 824 deducted. The 7000 of party 4 is in none of them.
    const QVector<QStringList> want = {
        {S("CATAGORY : --194C -- ")},
        {S("ANIL TRANSPORT, SURAT")},
        {S("PAN: AAAPA1111A")},
        {S("1.00"), S("P-1"), S("10/04/2023"), S("10000.00"), S("1.00"), S("100.00"), QString(), QString(), S("2.00"), S("2.00"), S("1.00"), S("1.00"), S("103.00")},
        {S("2.00"), S("P-2"), S("15/04/2023"), S("20000.00"), S("1.00"), S("200.00"), QString(), QString(), S("2.00"), S("4.00"), S("1.00"), S("2.00"), S("206.00")},
        totals("30000.00", "300.00", "6.00", "3.00", "309.00"),
        blank,
        totals("30000.00", "300.00", "6.00", "3.00", "309.00", S("CATAGORY : --194C -- ")),
        blank,
        {S("CATAGORY : --194J -- ")},
        {S("BINA DESIGNS, PUNE")},
        {S("PAN: BBBPB2222B")},
        {S("1.00"), S("J-1"), S("01/05/2023"), S("5000.00"), S("10.00"), S("500.00"), QString(), QString(), S("2.00"), S("10.00"), S("1.00"), S("5.00"), S("515.00")},
        totals("5000.00", "500.00", "10.00", "5.00", "515.00"),
        totals("5000.00", "500.00", "10.00", "5.00", "515.00", S("CATAGORY : --194J -- ")),
        totals("35000.00", "800.00", "16.00", "8.00", "824.00"),
    };
    ASSERT_EQ(r.size(), want.size()) << "party 4 without settings drops out";
    for (int i = 0; i < want.size(); ++i) EXPECT_EQ(r[i], want[i]) << "row " << i;

    // None ticked: nothing in either listing.
    for (qint64 id : {1, 2, 4}) ASSERT_TRUE(s->setTicked(id, false));
    // The ticks apply to both listings, and an empty result is a message and a false return here,
    // unlike the deposit register, which draws its total line.
    for (bool summary : {false, true}) {
        s->isSummary->setChecked(summary);
        EXPECT_FALSE(s->view());
        EXPECT_EQ(responder.shown().last().text, S("No Transaction !!"));
        EXPECT_EQ(responder.shown().last().title, S("ZAV"));
    }
}

// As the reader sees the register: a long bill number whole, every amount with two decimals,
// and the widest amounts and totals in full (no "###").
TEST_F(TdsRegister, PrintedRegisterKeepsBillNumbersAndAmountsWhole)
{
    // Figures at the width limit. The TDS is not 1 % of the bill, so the printed 99900000.00 also
    // shows that the stored amount is used instead of one worked out from the rate.
    ok("INSERT INTO ttdsl (euid, uid, id_mbook, id_mas, date, bn, billamt, tdsrt, tdsamt, tdsecess, tdseamt, tdshcess, tdshamt, tdstot, tdsch) VALUES "
       "(6, 6, 9, 1, '20230420', 'GST/23-24/1001', 9999999999.99, 1, 99900000, 2, 4938.27, 1, 34567.90, 99939506.17, 0)");
    auto s = screen();
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    ASSERT_FALSE(responder.opened().isEmpty());
    const QString pdf = QDir(folder.path()).filePath(S("tdsregister.pdf"));
    QString why;
    // Converts the workbook that was shown to the user, so the check covers column widths and
    // formats that the cell texts alone do not reveal.
    ASSERT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    // A spreadsheet fills a column too narrow for its number with these marks, so the figure would
    // be lost on paper though right in the cell.
    EXPECT_FALSE(f.text.contains(S("###"))) << f.text.toStdString();
    // The party's totals: 10000029999.99 billed, 99939815.17 deducted.
    for (const char* shown : {"GST/23-24/1001", "9999999999.99", "99900000.00", "4938.27", "34567.90", "99939506.17", "100.00", "103.00",
                              "10000029999.99", "99939815.17"})
        EXPECT_TRUE(f.text.contains(QLatin1String(shown))) << shown << "\n" << f.text.toStdString();
}

TEST_F(TdsRegister, SummaryByPartyAndRate)
{
    // The period against which certificates in mtdlwr are held. Both of party 1 lie in it, the one
    // of party 2 ended the day before it begins.
    setSetting(S("TDSBEGDT"), SettingValue::date(QDate(2023, 4, 1)));
    setSetting(S("TDSENDDT"), SettingValue::date(QDate(2024, 3, 31)));
    ok("INSERT INTO mtdlwr (id_mas, tdsrate, datefrom, dateupto) VALUES (1, 0.5, '20230401', '20240331'), (1, 0.75, '20230401', '20240331'), "
       "(2, 2, '20220401', '20230331')");
    // A bill of party 1 at 2 % instead of 1 %, to force a second group for the same party.
    ok("INSERT INTO ttdsl (euid, uid, id_mbook, id_mas, date, bn, billamt, tdsrt, tdsamt, tdstot, tdsch) VALUES (5, 5, 9, 1, '20230420', 'P-3', 1000, 2, 20, 20, 0)");
    auto s = screen(true);
    // Set after screen(true) has ticked the generation, so the tick has something to clear. The
    // order matters: ticking Only Summary also disables that box.
    s->isSummary->setChecked(true);
    EXPECT_FALSE(s->genChallan->isChecked()) << "Only Summary clears the generation";
    EXPECT_FALSE(s->genChallan->isEnabled());
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = rows(*s, S("Party Name"));
    // Four groups of two rows each, name with figures and then city with PAN, and one total row.
    ASSERT_EQ(r.size(), 9);
    // Two certificates cover the period, but the group appears once, with 0.50, and its 30000 is
    // not doubled.
    EXPECT_EQ(r[0].mid(0, 8), (QStringList{S("ANIL TRANSPORT"), S("0.50"), S("1.00"), QString(), S("2.00"), S("1.00"), S("30000.00"), S("300.00")}));
    EXPECT_EQ(r[1], (QStringList{S("SURAT  (PAN: AAAPA1111A)")}));
    EXPECT_EQ(r[2].mid(0, 8), (QStringList{S("ANIL TRANSPORT"), S("0.50"), S("1.00"), QString(), S("2.00"), S("1.00"), S("1000.00"), S("20.00")}))
        << "a second rate gives a second group";
    EXPECT_EQ(r[4].mid(0, 3), (QStringList{S("BINA DESIGNS"), QString(), S("10.00")})) << "a certificate of another period is not read";
    EXPECT_EQ(r[6].mid(0, 7), (QStringList{S("NO SETTINGS"), QString(), QString(), QString(), QString(), QString(), S("7000.00")})) << "no settings: in the summary all the same";
    EXPECT_EQ(r[7], (QStringList{S("SURAT")}));
    // All four groups count, party 4 included: 30000 + 1000 + 5000 + 7000 billed, 300 + 20 + 500 +
    // 70 = 890 of TDS, and 309 + 20 + 515 + 70 = 914 with the cesses.
    EXPECT_EQ(r[8].mid(6), (QStringList{S("43000.00"), S("890.00"), QString(), S("16.00"), S("8.00"), S("914.00")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsh"), 0) << "the summary generates nothing";
}

TEST_F(TdsRegister, GenerationMakesOneChallanPerNatureAndClaimsTheRows)
{
    // An earlier challan dated before the year begins. The new serials must carry on from its 7
    // all the same, giving 8 and 9.
    ok("INSERT INTO tdsh (slno, date) VALUES (7, '20230301')");
    auto s = screen(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const TdsGeneration& g = s->lastGeneration();
    ASSERT_EQ(g.headers.size(), 2);
    EXPECT_EQ(g.serials, (QList<qint64>{8, 9}));
    // Headers take the last day of the range as their dates, and the challan number and bank code
    // start out empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsh WHERE slno IN (8, 9) AND date = '20230630' AND chdate = '20230630' AND chqdt = '20230630' "
                    "AND challanno = '' AND bsrcode = ''"),
              2);
    QStringList lines;
    (void)db()->forEachRow(S("SELECT h.slno, l.id_mas, l.cramt, l.tdsamt, l.tds, l.tdsrate, l.crdate, l.date FROM tdsl l JOIN tdsh h ON h.uid = l.uid "
                             "ORDER BY h.slno, l.id_mas"),
                           [&](const RawRow& r) {
                               // Joins the raw columns with a bar so that one string compares a
                               // whole row; an empty last column leaves a bar at the end.
                               QStringList v;
                               for (unsigned i = 0; i < r.count; ++i) v << QString::fromUtf8(r.bytes(i));
                               lines << v.join(u'|');
                           });
    // Each nature's line adds up the party's bills: 20000 + 10000 credited and 200 + 100 of TDS.
    // The total is 300 and not the 309 of the register, as the cesses are not carried over. The
    // empty date at the end is what keeps such a line out of the deposit register until it is
    // filled in.
    EXPECT_EQ(lines, (QStringList{S("8|1|30000.00|300.00|300.00|1.0000|20230630|"), S("9|2|5000.00|500.00|500.00|10.0000|20230630|")}));
    // A claimed row has tdsch 1 and points through chuid at the challan line of its own party.
    // Three of the four rows qualify.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ttdsl t JOIN tdsl l ON l.euid = t.chuid WHERE t.tdsch = 1 AND l.id_mas = t.id_mas"), 3);
    EXPECT_EQ(count("SELECT tdsch FROM ttdsl WHERE euid = 4"), 0) << "a party without settings is never listed";

    // The same View lists nothing now; "ALL BILL" lists them again but takes only a new row.
    EXPECT_FALSE(s->view());
    EXPECT_EQ(responder.shown().last().text, S("No Transaction !!"));
    // The only unclaimed row with settings at the next view, mixed in among claimed ones of the
    // same party and nature.
    ok("INSERT INTO ttdsl (euid, uid, id_mbook, id_mas, date, bn, billamt, tdsrt, tdsamt, tdstot, tdsch) VALUES (6, 6, 9, 1, '20230420', 'P-4', 1000, 1, 10, 10, 0)");
    s->regType->setCurrentRow(1);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->lastGeneration().headers.size(), 1);
    // Two lines from the first run and one from the second; listing claimed bills again must not
    // write them a second time.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsl"), 3);
    // 1000 and not 31000: the new line credits the new bill alone, though the register lists the
    // older ones beside it.
    EXPECT_EQ(count("SELECT CAST(l.cramt AS SIGNED) FROM tdsl l JOIN ttdsl t ON t.chuid = l.euid WHERE t.euid = 6"), 1000);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT chuid) FROM ttdsl WHERE euid IN (1, 2)"), 1) << "held rows stay in their challan";
}

TEST_F(TdsRegister, ARefusedLineLeavesNothing)
{
    // Without the right to add on the TDS menu the register is drawn but nothing generated.
    ok("DELETE FROM udata");
    // Queues a No for the responder before the view runs, because the message is answered while
    // view() is still at work.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(screen(true)->view());
    EXPECT_EQ(responder.shown().last().text, S("Authorization failed"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsh"), 0);
    // The right is given back so that the second half gets past the authorization and fails in the
    // database instead.
    ok("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'tdsmanage', 6)");

    // Lets the first challan line in and refuses the second. There are two natures and so two
    // lines, which means the failure comes when part of the work is already written; only a
    // transaction undone as a whole leaves the counts at 0.
    ok("CREATE TRIGGER tdsl_second BEFORE INSERT ON tdsl FOR EACH ROW "
       "IF (SELECT COUNT(*) FROM tdsl) >= 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'second line refused'; END IF");
    auto s = screen(true);
    const bool viewed = s->view();
    // Dropped before the checks, as a trigger left behind would refuse lines in later tests.
    ok("DROP TRIGGER tdsl_second");
    EXPECT_FALSE(viewed);
    EXPECT_EQ(responder.shown().last().title, S("Server Error"));
    EXPECT_TRUE(responder.shown().last().text.contains(S("second line refused"))) << responder.shown().last().text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsh"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tdsl"), 0);
    // The deductions must be free again as well; a row still marked would vanish from the pending
    // list without any challan holding it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ttdsl WHERE tdsch <> 0 OR chuid <> 0"), 0);
}

TEST_F(TdsRegister, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen(true);
    s->show();
    s->activateWindow();
    // Gives the window time to be drawn, since the next line takes the picture from the display
    // and not from the widget.
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/tdsregister.png"));
}

// ---- 26Q ----------------------------------------------------------------------------------------

class Return26q : public TdsReports {
protected:
    void SetUp() override
    {
        TdsReports::SetUp();
        // The report looks for its templates in a formats folder below the report folder. Working
        // on copies there lets a test delete one without touching the built files.
        QDir(folder.path()).mkpath(S("formats"));
        for (const char* t : {"26q", "26q_style2"})
            ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_BIN_FORMATS "/") + QLatin1String(t) + S(".xlsx"),
                                    folder.path() + S("/formats/") + QLatin1String(t) + S(".xlsx")));
        // Details of the deductor that style 2 writes to its first sheet. They are settings, so
        // they have to follow the base SetUp, which clears all settings.
        setSetting(S("CTAN"), SettingValue::text(S("SRTR01234E")));
        setSetting(S("CPAN"), SettingValue::text(S("AABCR1234K")));
        setSetting(S("CTDSDNAME"), SettingValue::text(S("RAJ SILK MILLS")));
        setSetting(S("CADDR"), SettingValue::text(S("12 RING ROAD")));
        setSetting(S("CADDR2"), SettingValue::text(S("TEXTILE MARKET")));
        setSetting(S("CCITY"), SettingValue::text(S("SURAT")));
        setSetting(S("CCITYPIN"), SettingValue::text(S("395002")));
        // A certificate of the year for party 1 at its rate, one for party 2 at another rate.
        ok("INSERT INTO mtdlwr (id_mas, tdsrate, lwrtype, certno, datefrom, dateupto) VALUES "
           "(1, 1, ' a ', ' CERT-1 ', '20230401', '20240331'), (2, 5, 'B', 'CERT-2', '20230401', '20240331')");
    }
    // Runs View in `style`; the workbook it left open, read back from its file.
    XlWorkbook* run(int style, bool zero = false)
    {
        // The screen lives only for this call. The result is null when view() refuses and also
        // when the file it names is not the last one shown to the user, so a test that gets a
        // workbook knows both agree.
        auto s = std::make_unique<rpttds_26q>();
        s->dateRange()->setRange(QDate(2023, 4, 1), QDate(2023, 6, 30));
        s->styleChoice->button(style)->setChecked(true);
        s->includeZero->setChecked(zero);
        if (!s->view()) return nullptr;
        file = s->lastFile();
        const QStringList opened = responder.opened();
        if (opened.isEmpty() || opened.last() != file) return nullptr;
        // Opens the saved file in a new application, so the checks see what reached the disk. The
        // previous application is destroyed by the assignment; finish with the workbook of an
        // earlier run before calling run() again.
        app = std::make_unique<XlApplication>();
        return app->open(file);
    }
    static QString text(XlWorkbook* wb, const QString& ref) { return wb->value(ref).display(); }
    QString file;
    // Kept in the fixture so that the workbook returned by run() stays usable after it returns.
    std::unique_ptr<XlApplication> app;
};

TEST_F(Return26q, Style1ChallansAndAnnexure)
{
    // Challan 1 (3 lines, one of no TDS), challan 2 (2 lines); challan 3 mixes two natures.
    line(1, 1, "20230410", "20230407", "101", "10000, 1, 100, 0, 0, 5, 2, 3, 110");
    // Another party but the same nature as the line before, so both belong to one challan row.
    line(1, 3, "20230411", "20230407", "101", "20000, 1, 200, 0, 0, 0, 0, 0, 200");
    line(1, 1, "20230412", "20230407", "101", "500, 1, 0, 0, 0, 0, 0, 0, 0");
    line(2, 2, "20230501", "20230507", "102", "30000, 10, 3000, 0, 0, 0, 0, 0, 3000");
    line(2, 2, "20230502", "20230507", "102", "1000, 10, 100, 0, 0, 0, 0, 0, 100");
    XlWorkbook* wb = run(1);
    ASSERT_TRUE(wb) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(file.startsWith(folder.path() + S("/excel/"))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(S(".xlsx")));
    // Challan rows 4 and 5; annexure rows 4 to 7 (the line of no TDS left out).
    EXPECT_EQ(wb->value(S("challan!A4")).kind, XlValue::Text);
    EXPECT_EQ(text(wb, S("challan!A4")), S("  1"));
    EXPECT_EQ(text(wb, S("challan!B4")), S("194C"));
    // 100 + 200 + 0 over the three lines of challan 1.
    EXPECT_EQ(text(wb, S("challan!C4")), S("300"));
    EXPECT_EQ(text(wb, S("challan!G4")), S("5"));
    // Penalty 2 and other 3 together, while the 5 in the cell before is the interest.
    EXPECT_EQ(text(wb, S("challan!H4")), S("5"));
    EXPECT_EQ(wb->value(S("challan!K4")).kind, XlValue::Text);
    // The stored 12345 filled up to seven digits. It has to be a text, as a number would lose the
    // zeros again.
    EXPECT_EQ(text(wb, S("challan!K4")), S("0012345"));
    EXPECT_EQ(wb->value(S("challan!L4")).kind, XlValue::Date);
    EXPECT_EQ(text(wb, S("challan!M4")), S("101"));
    EXPECT_EQ(text(wb, S("challan!N4")), S("No"));
    EXPECT_EQ(text(wb, S("challan!O4")), S("200"));
    EXPECT_EQ(text(wb, S("challan!A5")), S("  2"));
    EXPECT_TRUE(wb->value(S("challan!A6")).isEmpty());
    EXPECT_EQ(text(wb, S("annexure!C4")), S("ANIL TRANSPORT"));
    EXPECT_EQ(text(wb, S("annexure!A4")), S("2"));
    EXPECT_EQ(text(wb, S("annexure!F4")), S("RING ROAD"));
    // Second address line and city joined by one blank, each trimmed first.
    EXPECT_EQ(text(wb, S("annexure!G4")), S("NEAR GATE SURAT"));
    EXPECT_EQ(text(wb, S("annexure!M4")), S("0.01"));
    // The rate is entered as a percentage with four decimals, so 1 % is stored as 0.01 and the
    // entry brings its own format.
    EXPECT_EQ(wb->sheet(S("annexure"))->cellAt(4, 13)->style->numFormat, S("0.0000%"));
    // Names the challan row the line belongs to: its serial, then bank code, date and number in
    // brackets. The same form is tried in the typed entry cases, where it must stay a text.
    EXPECT_EQ(text(wb, S("annexure!V4")), S("1  (0012345, 07-Apr-2023, 101)"));
    // Stored as ' a ' and shown trimmed and in capitals.
    EXPECT_EQ(text(wb, S("annexure!X4")), S("A")) << "the certificate at the line's rate";
    EXPECT_EQ(text(wb, S("annexure!Z4")), S("CERT-1"));
    EXPECT_EQ(text(wb, S("annexure!Y4")), S("No"));
    EXPECT_EQ(text(wb, S("annexure!C5")), S("CHETAN DYERS"));
    EXPECT_EQ(text(wb, S("annexure!C6")), S("BINA DESIGNS"));
    // Party 2 is deducted at 10 % while its certificate is for 5 %; matching on party and period
    // alone would fill this cell.
    EXPECT_TRUE(text(wb, S("annexure!X6")).isEmpty()) << "a certificate at another rate";
    EXPECT_EQ(text(wb, S("annexure!V7")), S("2  (0012345, 07-May-2023, 102)"));
    EXPECT_TRUE(wb->value(S("annexure!C8")).isEmpty());

    // With zero TDS included: annexure rows 4 to 8.
    XlWorkbook* all = run(1, true);
    ASSERT_TRUE(all);
    // Party 1's line of no TDS now follows its first one and moves the next party from row 5 to
    // row 6.
    EXPECT_EQ(text(all, S("annexure!C5")), S("ANIL TRANSPORT"));
    EXPECT_EQ(text(all, S("annexure!C6")), S("CHETAN DYERS"));
    EXPECT_EQ(text(all, S("annexure!C8")), S("BINA DESIGNS"));
}

TEST_F(Return26q, Style1SplitsAChallanByNatureWithoutListingALineTwice)
{
    // These two lines share challan 1 but belong to different natures, which style 1 cannot keep
    // in one row.
    line(1, 1, "20230410", "20230407", "101", "10000, 1, 100, 0, 0, 0, 0, 0, 100");
    line(1, 2, "20230411", "20230407", "101", "20000, 10, 2000, 0, 0, 0, 0, 0, 2000");
    // Another challan of the same number and date stays apart.
    line(2, 3, "20230412", "20230407", "101", "5000, 1, 50, 0, 0, 0, 0, 0, 50");
    XlWorkbook* wb = run(1);
    ASSERT_TRUE(wb) << responder.texts().join(u'|').toStdString();
    QStringList challans, annexure;
    // Reads one row more than expected: the empty fourth row proves that no line is repeated under
    // the second half of the split challan.
    for (int r = 4; r <= 7; ++r) {
        challans << text(wb, S("challan!B%1").arg(r)) + u'/' + text(wb, S("challan!C%1").arg(r));
        annexure << text(wb, S("annexure!C%1").arg(r));
    }
    // Both halves of challan 1 come before challan 2. The last row shows that 194C of challan 2
    // was not added to the 100 of challan 1, though number and date are equal.
    EXPECT_EQ(challans, (QStringList{S("194C/100"), S("194J/2000"), S("194C/50"), S("/")}));
    EXPECT_EQ(annexure, (QStringList{S("ANIL TRANSPORT"), S("BINA DESIGNS"), S("CHETAN DYERS"), QString()}));

    // Style 2 keeps the first challan in one row.
    XlWorkbook* two = run(2);
    ASSERT_TRUE(two);
    // 100 + 2000, both natures together.
    EXPECT_EQ(text(two, S("'Challan Detail'!B2")), S("2100"));
    EXPECT_EQ(text(two, S("'Challan Detail'!B3")), S("50"));
    // The third deductee line, in row 4, refers to the second challan; with a split as in style 1
    // that would have been the third.
    EXPECT_EQ(text(two, S("'Deductee Detail'!A4")), S("2"));
}

TEST_F(Return26q, Style2DeductorChallanAndDeductee)
{
    // The blanks around the number are there to be trimmed; the challan sheet must show 101.
    line(1, 1, "20230410", "20230407", " 101 ", "10000, 1, 100, 0, 0, 5, 2, 3, 110");
    line(1, 1, "20230412", "20230407", " 101 ", "500, 1, 0, 0, 0, 0, 0, 0, 0");
    XlWorkbook* wb = run(2);
    ASSERT_TRUE(wb) << responder.texts().join(u'|').toStdString();
    // The saved workbook has to open on the deductor's sheet, whichever sheet was filled last.
    EXPECT_EQ(wb->activeSheet()->name(), S("Deductor Detail"));
    const std::pair<const char*, const char*> deductor[] = {{"B1", "SRTR01234E"}, {"B2", "AABCR1234K"}, {"B3", "RAJ SILK MILLS"},
                                                           {"B8", "12 RING ROAD"}, {"B9", "TEXTILE MARKET"}, {"B10", "SURAT"},
                                                           {"B12", "395002"}};
    for (const auto& [ref, want] : deductor) EXPECT_EQ(text(wb, S("'Deductor Detail'!") + QLatin1String(ref)), QLatin1String(want)) << ref;
    // The pin code looks like a number but must be stored as text.
    EXPECT_EQ(wb->value(S("'Deductor Detail'!B12")).kind, XlValue::Text);
    const QString c = S("'Challan Detail'!");
    // Data starts in row 2 in this style and not in row 4 as in style 1.
    EXPECT_EQ(text(wb, c + S("A2")), S("  1"));
    EXPECT_EQ(text(wb, c + S("B2")), S("100")) << "the line of no TDS is in style 2";
    EXPECT_EQ(text(wb, c + S("D2")), S("0"));
    EXPECT_EQ(text(wb, c + S("E2")), S("5"));
    EXPECT_EQ(text(wb, c + S("F2")), S("100"));
    EXPECT_EQ(text(wb, c + S("G2")), S("No"));
    EXPECT_EQ(text(wb, c + S("H2")), S("0012345"));
    EXPECT_EQ(wb->value(c + S("I2")).kind, XlValue::Text) << "the apostrophe keeps the date a text";
    EXPECT_EQ(text(wb, c + S("I2")), S("07/04/2023"));
    EXPECT_EQ(text(wb, c + S("J2")), S("101"));
    EXPECT_EQ(text(wb, c + S("L2")), S("200"));
    EXPECT_EQ(text(wb, c + S("M2")), S("000777"));
    const QString d = S("'Deductee Detail'!");
    // The serial is a real number on this sheet.
    EXPECT_EQ(wb->value(d + S("A2")).kind, XlValue::Number);
    EXPECT_EQ(text(wb, d + S("B2")), S("194C"));
    EXPECT_EQ(text(wb, d + S("E2")), S("2"));
    // The challan sheet holds its date as text and this sheet as a true date, so the two cannot
    // share one way of writing it.
    EXPECT_EQ(wb->value(d + S("I2")).kind, XlValue::Date) << "a date typed without an apostrophe";
    EXPECT_EQ(text(wb, d + S("J2")), S("10/04/2023"));
    EXPECT_EQ(text(wb, d + S("L2")), S("1"));
    EXPECT_EQ(text(wb, d + S("N2")), S("100"));
    EXPECT_EQ(text(wb, d + S("O2")), S("A"));
    EXPECT_EQ(text(wb, d + S("S2")), S("RING ROAD"));
    EXPECT_EQ(text(wb, d + S("U2")), S("SURAT"));
    EXPECT_EQ(text(wb, d + S("V2")), S("395002"));
    // Stored in small letters and written in capitals.
    EXPECT_EQ(text(wb, d + S("W2")), S("GUJARAT"));
    // The line of no TDS has its own deductee row although includeZero is off; in this style the
    // box does not decide that.
    EXPECT_EQ(text(wb, d + S("H3")), S("ANIL TRANSPORT"));
}

TEST_F(Return26q, NothingInTheRangeAndAMissingTemplate)
{
    // No line was added, so the challan query finds nothing. The message appears, yet view() goes
    // on, and the deductor's details are filled in.
    XlWorkbook* wb = run(2);
    ASSERT_TRUE(wb) << "the copy is still saved and shown";
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text, S("No challan found in tds deposited"));
    EXPECT_EQ(responder.shown().first().title, S("ZAV:Error"));
    EXPECT_EQ(text(wb, S("'Deductor Detail'!B1")), S("SRTR01234E"));
    EXPECT_TRUE(wb->value(S("'Challan Detail'!A2")).isEmpty());

    // Removes only the copy in this test's folder.
    QFile::remove(folder.path() + S("/formats/26q.xlsx"));
    // The first run has already shown a workbook, so the later check compares against this count
    // and not against zero.
    const int before = int(responder.opened().size());
    // Gives the range a challan, so that the absent template is the one reason left for the
    // refusal.
    line(1, 1, "20230410", "20230407", "101", "10000, 1, 100, 0, 0, 0, 0, 0, 100");
    EXPECT_FALSE(run(1));
    EXPECT_EQ(responder.shown().last().text, S("Printing File doesnot exist"));
    EXPECT_EQ(responder.shown().last().title, S("ZAV::Error"));
    EXPECT_EQ(int(responder.opened().size()), before) << "nothing shown";
}

} // namespace
