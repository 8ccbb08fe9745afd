// The business procedures of the library and the report and screen utilities.
#include "bizprocs.h"
#include "dates.h"
#include "docutil.h"
#include "resultset.h"
#include "testdb.h"
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Checks library procedures against rows seeded in a database, then the page head, widget names
// and positions, escaping and colours without the database fixture. The database tests seed
// through ok(), call a procedure and read its effect back through db()->scalar or a named result
// set. Some procedures also read or write the shared ctx(), so a test sets the fields it depends
// on before the call. D() builds expected amounts from text, which lets fractions be compared as
// exact decimals.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

} // namespace

class LibraryTest : public DbTest {};

TEST_F(LibraryTest, LotRecountSumsIssuesDespatchesAndReturnsWithDecimals)
{
    ok("INSERT INTO tpurll (eruid, euid, pcs, meter, pcsr, meterr) VALUES (1, 10, 8, 80, 0, 0), (2, 10, 5, 50, 0, 0), "
       "(3, 10, 0, 0, 9, 9), (4, 11, 5, 50, 7, 7)");
    // The two rows of lot 1 must be added with their fractions, 20.25 + 30.5 = 50.75. The row of
    // lot 4 is bait: recounting that lot would turn its 7 into 1.
    ok("INSERT INTO tgdull (eruid_rec, pcs, meter) VALUES (1, 2, 20.25), (1, 3, 30.5), (4, 1, 1)");
    ok("INSERT INTO tgdrll (eruid_rec, pcs, meter) VALUES (1, 1, 9.1)");
    ok("INSERT INTO tgdill (eruid_rec, pcs, meter) VALUES (2, 4, 40)");
    ASSERT_TRUE(UpdLotStkEuid(10));
    ResultSet* r = nullptr;
    ASSERT_GT(db()->query(QStringLiteral("SELECT eruid, pcsr, meterr FROM tpurll ORDER BY eruid"), QStringLiteral("lots")), 0);
    r = rs(QStringLiteral("lots"));
    // Lot 1 gets 2 + 3 + 1 = 6 pieces and 50.75 + 9.1 = 59.85 metres. Lot 2 gets its 4 and 40 from
    // the third table alone.
    const char* want[][2] = {{"6", "59.85"}, {"4", "40"}, {"9", "9"}, {"7", "7"}};   // rows 3 (no pieces) and 4 (other line) stay
    for (int i = 0; i < 4; ++i) {
        // Rows are numbered from 1 while the array starts at 0. The query's ordering by eruid
        // makes row i + 1 the lot of want[i].
        r->go(i + 1);
        EXPECT_EQ(r->num(QStringLiteral("pcsr")), D(want[i][0])) << i + 1;
        EXPECT_EQ(r->num(QStringLiteral("meterr")), D(want[i][1])) << i + 1;
    }
    unUSE(QStringLiteral("lots"));
    EXPECT_TRUE(UpdLotStkEuid(999));     // a line without pieces changes nothing
}

TEST_F(LibraryTest, DescriptionLayoutAsStoredAndAsCodes)
{
    // The rows go in out of order and with a gap, so the stored rowno, not the order of reading,
    // must choose the place in the layout: rowno 2 lands in cell[1].
    ok("INSERT INTO tbilldsn (rowno, field1, fieldc1, field2, fieldc2, fieldc3, field3, fieldc4) VALUES "
       "(2, 'Marka', '(', 'Design', ')', 'Space', 'No Print', 'Space'), "
       "(1, 'Product Name', 'Space', 'marka', '', '', 'Packing', ''), "
       "(6, 'Marka', '(', 'Marka', ')', '', 'Marka', '')");
    bool ok1 = false;
    const PrdLayout raw = getPrdFormatFromDb(&ok1);
    ASSERT_TRUE(ok1);
    EXPECT_EQ(raw.cell[1][1], QStringLiteral("Marka"));
    EXPECT_EQ(raw.cell[1][2], QStringLiteral("("));
    EXPECT_EQ(raw.cell[0][0], QStringLiteral("1"));
    const PrdLayout codes = getPrdFormatFromDb2Prn();
    // Column 0 is the row number; columns 1, 3 and 6 hold names and the others separators. The two
    // kinds have separate codes, so 2 means Marka in a name column and an opening bracket in a
    // separator column.
    const int row2[8] = {2, 2, 2, 3, 3, 1, 7, 1};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(codes.code(1, c), row2[c]) << c;
    EXPECT_EQ(codes.code(0, 3), 0);      // "marka": names match exactly
    EXPECT_EQ(codes.code(4, 1), 0);      // rowno 6 is not read
}

TEST_F(LibraryTest, DescriptionTextByLayout)
{
    // Builds a full five-row layout from the rows given. The first number of each given row is
    // ignored, because column 0 keeps the row number set by the default fill.
    auto layout = [](std::initializer_list<std::array<int, 8>> rows) {
        PrdLayout l;
        // The default row has 7 (No Print) in the three name columns and 1 (Space) in the
        // separators, so a row the test leaves out should add no text.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c) l.cell[r][c] = QString::number(c == 0 ? r + 1 : (c == 1 || c == 3 || c == 6) ? 7 : 1);
        int r = 0;
        for (const auto& row : rows) {
            for (int c = 1; c < 8; ++c) l.cell[r][c] = QString::number(row[c]);
            ++r;
        }
        return l;
    };
    const PrdValues v{QStringLiteral(" Sheeting "), QStringLiteral("Lotus"), QStringLiteral("D-4"), QStringLiteral("g1"),
                      QStringLiteral("g2"), QStringLiteral("Roll")};
    // The flag true prints built-in sample values, so no PrdValues are passed.
    EXPECT_EQ(PrdPrevInInv(true, layout({{0, 1, 2, 2, 3, 1, 7, 1}})), QStringLiteral(" Terry Rubia .77 (Rangoli)"));
    // Row 1 prints name 1, then name 2 in brackets. Row 2 skips two names by code 7 and prints
    // name 6, the packing, in brackets. The rows are joined by $$, and the three default rows
    // after them add no further $$.
    EXPECT_EQ(PrdPrevInInv(false, layout({{0, 1, 2, 2, 3, 1, 7, 1}, {0, 7, 1, 7, 1, 2, 6, 3}}), v),
              QStringLiteral(" Sheeting (Lotus)$$(Roll)"));
    EXPECT_EQ(PrdPrevInInv(false, layout({}), v), QString());
    // Rows never stored (codes 0) print nothing.
    EXPECT_EQ(PrdPrevInInv(false, PrdLayout{}, v), QString());
}

TEST_F(LibraryTest, NamesAndCodes)
{
    // Numbers outside a list fall back to its first name. 5 shows that the lists differ in length:
    // it still has a stamp but already falls back to Regular.
    const struct {
        int n;
        const char* stamp;
        const char* inv;
    } cases[] = {{0, "GOLD", "Regular"}, {1, "GOLD", "Regular"}, {2, "SILVER", "SEZ with Payment"},
                 {3, "KHADI", "SEZ without Payment"}, {4, "STICKER", "Deemed Export"}, {5, "PLAIN W/S", "Regular"},
                 {9, "GOLD", "Regular"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StampPrnt(c.n), QLatin1String(c.stamp)) << c.n;
        EXPECT_EQ(MasInvType(c.n), QLatin1String(c.inv)) << c.n;
    }
    // The code is 890, then two digits from 11 to 99, then the time stamp from position 5 onwards.
    const QString code = foldBarCodeGen();
    EXPECT_TRUE(code.startsWith(QLatin1String("890"))) << qPrintable(code);
    const int r = code.mid(3, 2).toInt();
    EXPECT_TRUE(r >= 11 && r <= 99);
    // The clock is read again after the code was made, so the two stamps may differ slightly;
    // equality would fail now and then.
    EXPECT_NEAR(code.mid(5).toLongLong(), TIMESTAMP(), 5);
    // One draw would seldom reveal a wrong bound, so the range is tested over fifty.
    for (int i = 0; i < 50; ++i) {
        const int n = Rand4Dg(true);
        EXPECT_TRUE(n >= 1001 && n <= 9999) << n;
    }
}

TEST_F(LibraryTest, BookTypesInOrder)
{
    // The procedure fills a set that its caller must have created under this name with these two
    // columns.
    local::create(QStringLiteral("booktypes"), {{QStringLiteral("NAME"), Kind::Text, 50}, {QStringLiteral("TYPE"), Kind::Text, 3}});
    ASSERT_TRUE(InsBookTyp());
    ResultSet* b = rs(QStringLiteral("booktypes"));
    // The count together with the first, last and two neighbouring middle rows pins the order in
    // which the types are added.
    ASSERT_EQ(b->rowCount(), 46);
    b->go(1);
    EXPECT_EQ(b->text(QStringLiteral("TYPE")), QStringLiteral("SHI"));
    b->go(23);
    EXPECT_EQ(b->text(QStringLiteral("TYPE")), QStringLiteral("TDS"));
    b->go(24);
    EXPECT_EQ(b->text(QStringLiteral("TYPE")), QStringLiteral("FAP"));
    b->go(46);
    EXPECT_EQ(b->text(QStringLiteral("TYPE")), QStringLiteral("SPB"));
    // The trailing space is part of the stored name; trimming it would break this comparison.
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT NAME FROM booktypes WHERE TYPE='POB'")).toString(), QStringLiteral("GODOWN OPENING STOCK "));
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT NAME FROM booktypes ORDER BY NAME LIMIT 1")).toString(),
              QStringLiteral("BILL TO BILL ADJUSTMENT"));
    unUSE(QStringLiteral("booktypes"));
    EXPECT_FALSE(InsBookTyp());          // the caller's set is not open
}

TEST_F(LibraryTest, TrialBalanceDate)
{
    ctx().dtendfyr = QDate(2020, 3, 31);
    // Without a row in yrpara the date falls back to the year end in the context. Setting a date
    // still returns true, although there is no row to take it.
    ok("DELETE FROM yrpara");
    EXPECT_EQ(getTbDate(), QDate(2020, 3, 31));
    EXPECT_TRUE(setTbDate(QDate(2019, 12, 31)));
    EXPECT_EQ(getTbDate(), QDate(2020, 3, 31));          // no row is added
    // Empty text counts as no date, so rows that exist but are blank give the same fallback.
    ok("INSERT INTO yrpara (tbdate) VALUES (''), ('')");
    EXPECT_EQ(getTbDate(), QDate(2020, 3, 31));
    EXPECT_TRUE(setTbDate(QDate(2019, 12, 31)));
    EXPECT_EQ(getTbDate(), QDate(2019, 12, 31));
    // Both rows take the new date, written as yyyymmdd text.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM yrpara WHERE tbdate='20191231'")).toInt(), 2);
}

TEST_F(LibraryTest, OrderLineCountAndPolicies)
{
    // 99 is neither the number of lines nor a sum of pieces, so it tells an updated row from an
    // untouched one.
    ok("INSERT INTO tpzrl (euid, pcsr) VALUES (5, 99), (6, 99)");
    ok("INSERT INTO tslsl (uid_recuid, pcs) VALUES (5, 10), (5, 20), (5, 30), (6, 1)");
    ASSERT_TRUE(agt_upd_pzr(5));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CAST(pcsr AS SIGNED) FROM tpzrl WHERE euid=5")).toInt(), 3);   // lines, not pieces
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CAST(pcsr AS SIGNED) FROM tpzrl WHERE euid=6")).toInt(), 99);

    EXPECT_EQ(loadPolicy(), QString());
    // The inactive P-1 is passed over. Of the two active policies the first is returned and also
    // left in the context as the default.
    ok("INSERT INTO tinsur (policyno, active) VALUES ('P-1', 0), ('P-2', 1), ('P-3', 1)");
    EXPECT_EQ(loadPolicy(), QStringLiteral("P-2"));
    EXPECT_EQ(ctx().defapolicyn, QStringLiteral("P-2"));

    // With no balance routine set, the policy number is empty and the balance zero. The amount is
    // padded on the left to 12 characters after the comma.
    EXPECT_EQ(PolicyBal(), QStringLiteral(",        0.00"));
    setPolicyBalanceRoutine([] { return PolicyBalance{QStringLiteral("P-2"), D("-12345.6")}; });
    EXPECT_EQ(PolicyBal(), QStringLiteral("P-2,   -12345.60"));
    // The routine stays set after the test ends, so an empty one is put back for later callers of
    // PolicyBal.
    setPolicyBalanceRoutine({});
}

// ---- Report and screen utilities ------------------------------------------------------------

namespace {

// One combination of the optional address parts. The heading stands 3 rows below the top when both
// are empty, and each part that is filled moves it down by one.
struct HeadCase {
    const char* add2;
    const char* city;
    int hdngRow;     // rows below the first row of the head
};

} // namespace

TEST(DmpHead, LayoutOfThePageHead)
{
    // This is a reference to the shared context, so the values set here stay in force for the
    // second sheet below.
    Context& c = ctx();
    c.compname = QStringLiteral("  ABCDEFGHIJKLMNOPQRST ");      // 20 characters trimmed
    c.compadd1 = QStringLiteral("Ring Road");
    c.hdng = QStringLiteral("OUTSTANDING");
    c.hdng1 = QStringLiteral("As on 31/03/2020");
    c.hdng2 = QStringLiteral("Page 1 ");
    c.colhdng = QStringLiteral("Party          Amount");
    c.dash = QString(c.colhdng.size(), u'=');
    const HeadCase cases[] = {{"", "", 3}, {"Near Station", "", 4}, {"Near Station", "Surat", 5}, {"", "Surat", 4}};
    for (const HeadCase& hc : cases) {
        c.compadd2 = QString::fromLatin1(hc.add2);
        c.compcity = QString::fromLatin1(hc.city);
        DmpSheet s;
        // Text already on row 10 makes the head start there rather than at row 0, which is why the
        // expected rows count from 10.
        s.say(10, 0, QStringLiteral("last line of the page before"));
        s.pg = 4;
        s.newpg = true;
        dmp_pghead(s);
        EXPECT_EQ(s.pg, 5);
        EXPECT_FALSE(s.newpg);
        const int r = 10 + hc.hdngRow;
        ASSERT_EQ(s.items(r).size(), 1) << hc.add2 << "/" << hc.city;
        EXPECT_EQ(s.items(r)[0].text, c.hdng);
        EXPECT_EQ(s.items(r + 2)[0].before, QByteArray("\x1bM"));
        EXPECT_EQ(s.items(r + 4)[0].text, c.dash);
        // The next line to print is the one right below the rule.
        EXPECT_EQ(s.ln, r + 5);
        EXPECT_TRUE(s.items(12).isEmpty()) << "the row after the address stays empty";
    }
    DmpSheet s;
    dmp_pghead(s);
    const QVector<DmpSheet::Item> top = s.items(0);
    ASSERT_EQ(top.size(), 2);
    // The double-width name of 20 characters runs from column 20 to column 60.
    EXPECT_EQ(top[0].col, 20);
    // Each character takes two columns, so 20 characters fill 40, and (80 - 40) / 2 gives the
    // start at 20.
    EXPECT_EQ(top[0].col + top[0].text.size() * top[0].widthFactor, 60);
    // The literal is split because a hex escape takes in all hex digits that follow: E directly
    // after \x1b would become part of the number. M is no hex digit, so \x1bM needs no split.
    EXPECT_EQ(top[0].before, QByteArray("\x0e\x1b" "E"));
    EXPECT_EQ(top[1].col, 72);
    EXPECT_EQ(top[1].text, QStringLiteral("Page:   1"));
    const QVector<DmpSheet::Item> second = s.items(1);
    // Ring Road has 9 characters; integer division gives 40 - 4 = 36.
    EXPECT_EQ(second[0].col, 40 - 9 / 2);
    EXPECT_EQ(second[1].col, 78 - 7);              // hdng2 untrimmed, right-aligned to 78
    // The 12 spaces fill columns 60 to 72. Counting the name at single width would give 32 instead
    // and push the page number off its place.
    EXPECT_TRUE(s.bytes().startsWith(QByteArray(20, ' ') + "\x0e\x1b" "EABCDEFGHIJKLMNOPQRST\x1b" "F\x12" + QByteArray(12, ' ') + "Page:"));
}

TEST(ScreenUtil, ReferencePathAndPosition)
{
    QWidget win;
    // The path keeps just the file's base name: the folders and the extension must go.
    win.setObjectName(QStringLiteral("forms\\inv\\invshow.scx"));
    auto* frame = new QTabWidget(&win);
    frame->setObjectName(QStringLiteral("pageframe1"));
    // The page gets its parent from addTab, which places it inside a stacked widget internal to
    // QTabWidget. That extra level must not appear in the path.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page1"));
    frame->addTab(page, QStringLiteral("Page1"));
    frame->move(10, 20);
    auto* box = new QLineEdit(page);
    box->setObjectName(QStringLiteral("txtparty"));
    box->move(30, 40);
    win.resize(400, 300);
    frame->resize(300, 200);
    win.show();
    EXPECT_EQ(ObjHStr(box), QStringLiteral("invshow.pageframe1.page1.txtparty"));
    EXPECT_EQ(ObjHStr(&win), QStringLiteral("invshow"));
    // The position adds up the offsets of the containers: 10 + 30 and 20 + 40.
    auto* panel = new QWidget(&win);
    panel->setObjectName(QStringLiteral("panel"));
    panel->move(10, 20);
    auto* inner = new QLineEdit(panel);
    inner->setObjectName(QStringLiteral("txtagent"));
    inner->move(30, 40);
    // The result is left, then top, relative to the window.
    EXPECT_EQ(ObjLT(inner), QStringLiteral("40,60"));
    EXPECT_EQ(ObjHStr(inner), QStringLiteral("invshow.panel.txtagent"));
}

TEST(ScreenUtil, EscapingAndColours)
{
    EXPECT_EQ(ExclEsc(QStringLiteral("  a<b  ")), QStringLiteral("a&lt;b"));
    // The ampersand must be replaced before the other signs; otherwise the one in &gt; would
    // itself be escaped.
    EXPECT_EQ(ExclEsc(QStringLiteral("A & B > C")), QStringLiteral("A &amp; B &gt; C"));
    // Letters outside ASCII pass through unchanged.
    EXPECT_EQ(ExclEsc(QString::fromUtf8("\xC3\x98 \xC3\xA7")), QString::fromUtf8("\xC3\x98 \xC3\xA7"));
    // 65535 is 255 + 256 x 255, so red is the lowest byte, green the next and blue the highest.
    const Rgb c = getRGB(65535);
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 255);
    EXPECT_EQ(c.blue, 0);
    const Rgb d = getRGB(10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(d.red, 10);
    EXPECT_EQ(d.green, 20);
    EXPECT_EQ(d.blue, 30);
    // Values below 16 need a leading zero to keep two digits per colour.
    EXPECT_EQ(rgbToHex(QStringLiteral("10,11,12")), QStringLiteral("#0A0B0C"));
    // 256 does not fit in two hex digits; the result is black, not a longer string.
    EXPECT_EQ(rgbToHex(QStringLiteral("256,0,0")), QStringLiteral("#000000"));
    EXPECT_EQ(rgbToHex(QStringLiteral("255, 128 ,1")), QStringLiteral("#FF8001"));
}
