// Report output: the report model, the built-in styles, the workbook file and the dot-matrix text.
#include "cellstyles.h"
#include "context.h"
#include "dmp.h"
#include "msg.h"
#include "numbers.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "rowchunks.h"
#include "xmlobj.h"
#include "xmlwriter.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <tuple>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QVariant num(const char* s) { return QVariant::fromValue(dec(s)); }

// Each test works in a program folder of its own, holding the built style file.
class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        savedProgdir = ctx().progdir;
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_BIN_DIR "/xmlstyle.ddd"), tmp.filePath(QStringLiteral("xmlstyle.ddd"))));
        ctx().progdir = tmp.path();
        ctx().compname = QStringLiteral("ZAV TEXTILES");
        ctx().uname = QStringLiteral("ADMIN");
        setSetting(QStringLiteral("compadd1"), SettingValue::text(QStringLiteral("1 Mill Road")));
        setSetting(QStringLiteral("compadd2"), SettingValue::text(QString()));
        setSetting(QStringLiteral("compcity"), SettingValue::text(QStringLiteral("Bhilwara")));
        msg::setResponder(&responder);
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        clearSettings();
        ctx().progdir = savedProgdir;
    }
    static const ReportCell* at(const xmlobj& r, int row, int col)
    {
        for (const ReportCell& c : r.cell)
            if (c.trow == row && c.cell == col) return &c;
        return nullptr;
    }
    static QByteArray workbook(const xmlobj& r)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_TRUE(report::XML_gen(r, &buf));
        return buf.data();
    }
    QTemporaryDir tmp;
    QString savedProgdir;
    msg::Responder responder;
};

// A small ledger: title block, one heading row, two lines, a rule for the text output only and
// a total line.
void smallLedger(xmlobj& r)
{
    r.nocolums = 3;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("120")},
                {QStringLiteral("3"), QStringLiteral("70")}};
    r.hdng = QStringLiteral("LEDGER");
    r.hdng1 = QStringLiteral("From 01/04/2024 to 31/03/2025");
    r.colhdng1 = {QStringLiteral("Date"), QStringLiteral("Party"), QStringLiteral("Amount")};
    r.pg_head();
    r.clearList(r.xmlrow1);
    r.xmlrow1 = {QDate(2024, 3, 5), QStringLiteral("Ram & Co"), num("250.5")};
    r.nolnprint = 1;
    r.pg_line();
    r.LineMode = 1;
    r.setvalue(r.lastaddrow, 1, QStringLiteral("/-"));
    r.LineMode = 0;
    r.newline();
    r.xmlrow1 = {QStringLiteral("Total"), QString(), num("250.5")};
    r.pg_ftline();
    r.pruneStyles();
}

// ---------------------------------------------------------------- model

TEST_F(Report, SetvalueTurnsEachKindIntoItsCellText)
{
    xmlobj r;
    r.pg_varclear();
    struct Case { QVariant value; QString style; const char* text; bool number; const char* stylid; };
    const Case cases[] = {
        {num("-5"), {}, "-5.0000", true, "No_Cell1"},
        {num("250.5"), QStringLiteral("Footer"), "250.5000", true, "No_Colh1-B"},
        // An amount repeated down a column keeps its text and takes its own style.
        {num("250.5"), {}, "250.5000", true, "No_Cell1"},
        {num("-250.5"), {}, "-250.5000", true, "No_Cell1"},
        {num("0"), QStringLiteral("No_Cell9"), "", false, "No_Cell9"},
        {num("0"), QStringLiteral("Footer"), "", false, "Str_Colh2-B"},
        {QVariant(true), {}, "Yes", false, "Str_Cell1"},
        {QDate(2024, 3, 5), {}, "05/03/2024", false, "Str_Cell1"},
        {QVariant(), {}, "          ", false, "Str_Cell1"},
        {QDateTime(QDate(2024, 1, 1), QTime(1, 0)), {}, "Invalid Data Received", false, "Str_Cell1"},
        // Numbers keep every decimal and every digit, never cut to fifteen characters.
        {num("1.23456789"), {}, "1.23456789", true, "No_Cell1"},
        {num("123456789012345.6789"), {}, "123456789012345.6789", true, "No_Cell1"},
        {QVariant(42), {}, "42.0000", true, "No_Cell1"},
        {num("-0.00005"), {}, "-0.00005", true, "No_Cell1"},
        {num("-0.0001"), {}, "-0.0001", true, "No_Cell1"},
        // Either side of 2^62 and 2^64 units, where the texts leave 64-bit arithmetic.
        {num("46116860184.27387903"), {}, "46116860184.27387903", true, "No_Cell1"},
        {num("-46116860184.27387904"), {}, "-46116860184.27387904", true, "No_Cell1"},
        {num("46116860184.2739"), {}, "46116860184.2739", true, "No_Cell1"},
        {num("184467440737.09551615"), {}, "184467440737.09551615", true, "No_Cell1"},
        {num("-184467440737.09551616"), {}, "-184467440737.09551616", true, "No_Cell1"},
        {num("184467440737.0956"), {}, "184467440737.0956", true, "No_Cell1"},
        // Values outside the fixed-point type stay numbers with their digits.
        {QVariant(qulonglong(18446744073709551615ULL)), {}, "18446744073709551615.0000", true, "No_Cell1"},
        {QVariant(1.5e40), {}, "1.5e+40", true, "No_Cell1"},
        {QVariant::fromValue(Decimal::overflow()), {}, "Overflow", false, "Str_Cell1"},
    };
    int row = 10;
    for (const Case& c : cases) {
        r.setvalue(row, 2, c.value, c.style);
        const ReportCell* cell = at(r, row, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->celldata, QString::fromLatin1(c.text)) << row;
        EXPECT_EQ(cell->number, c.number) << row;
        EXPECT_EQ(cell->stylid(), QString::fromLatin1(c.stylid)) << row;
        EXPECT_EQ(cell->rheight(), QStringLiteral("13"));
        EXPECT_TRUE(cell->named().isEmpty());
        // The typed call of a plain cell makes the same cell.
        if (c.style.isEmpty()) {
            const ReportCell copy = *cell;   // the table may move as it grows
            cell = &copy;
            r.setcell(row, 3, c.value);
            const ReportCell* same = at(r, row, 3);
            ASSERT_NE(same, nullptr);
            EXPECT_EQ(std::tie(same->celldata, same->number, same->stylid(), same->rheight(), same->named(), same->mrgacross),
                      std::tie(cell->celldata, cell->number, cell->stylid(), cell->rheight(), cell->named(), cell->mrgacross)) << row;
        }
        ++row;
    }
    // Row and column as texts, a numeric height, and the cell's name as given.
    r.setvalue(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("x"), QString(), QStringLiteral("2"), QVariant(15),
               QStringLiteral("Print_Titles"));
    const ReportCell* t = at(r, 3, 4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->named(), QStringLiteral("Print_Titles"));
    EXPECT_EQ(t->mrgacross, 2);
    EXPECT_EQ(t->rheight(), QStringLiteral("15.00"));
    r.rowheight_ignore = true;
    r.setvalue(20, 1, QStringLiteral("y"));
    EXPECT_TRUE(at(r, 20, 1)->rheight().isEmpty());
}

// Row breaks recorded by newline for a number of lines; returns the breaks.
QStringList breaksAfter(int pagelmt, int lines, int forcedAfterLine = -1, int forcedRow = 0)
{
    xmlobj r;
    r.pagelmt = pagelmt;
    r.pagebrk = true;
    r.pg_varclear();
    for (int i = 1; i <= lines; ++i) {
        r.newline();
        if (i == forcedAfterLine) r.newpgbrk(forcedRow);
    }
    return r.rowbrklist;
}

TEST_F(Report, PageBreaksFollowThePageLimit)
{
    EXPECT_EQ(breaksAfter(50, 160), (QStringList{"57", "107", "157"}));
    EXPECT_EQ(breaksAfter(52, 115), (QStringList{"59", "111"}));
    // A forced break after row 20 leaves the count at 0: 52 more lines fit, the 53rd breaks.
    EXPECT_EQ(breaksAfter(52, 19 + 52, 19, 20), (QStringList{"20"}));
    EXPECT_EQ(breaksAfter(52, 19 + 53, 19, 20), (QStringList{"20", "72"}));

    xmlobj off;   // without pagebrk nothing is recorded and the count restarts after 57
    off.pg_varclear();
    for (int i = 0; i < 57; ++i) off.newline();
    EXPECT_EQ(off.nolns, 1);
    EXPECT_EQ(off.rowbrkno, 0);
    off.newpgbrk(5);   // a forced break does not ask pagebrk
    EXPECT_EQ(off.rowbrklist, QStringList{"5"});

    xmlobj many;
    many.pg_varclear();
    for (int i = 1; i <= 1027; ++i) many.newpgbrk(i);
    EXPECT_EQ(many.rowbrkno, 1027);
    EXPECT_EQ(many.rowbrklist.size(), 1026);
}

TEST_F(Report, ThePageHandlerHearsEachBreakOncePerRowRecordedOrNot)
{
    for (bool recorded : {true, false}) {
        xmlobj r;
        r.pagelmt = 10;
        r.sh = 0;
        r.pagebrk = recorded;
        QList<int> heard;
        r.onPageBreak = [&](int row) { heard << row; };
        r.pg_varclear();
        for (int i = 0; i < 10; ++i) r.newline();   // a full page after row 10
        r.rowbrk(10);                              // the same row again: one page
        r.rowbrk(11);
        r.newpgbrk(11);
        EXPECT_EQ(heard, (QList<int>{10, 11})) << recorded;
        EXPECT_EQ(r.rowbrkno, recorded ? 4 : 1) << recorded;
        r.pg_varclear();                           // a fresh report hears row 10 again
        r.rowbrk(10);
        EXPECT_EQ(heard.size(), 3);
    }
}

TEST_F(Report, TitleBlockFillsRowsOneToSeven)
{
    xmlobj r;
    smallLedger(r);
    struct Want { int row; const char* text; const char* style; };
    const Want want[] = {{1, "ZAV TEXTILES", "Str_Comp"}, {2, "1 Mill Road", "Str_Head1"}, {3, "Bhilwara", "Str_Head1"},
                         {5, "LEDGER", "Str_Head1"}, {6, "From 01/04/2024 to 31/03/2025", "Str_Head2"},
                         {7, "Date", "Str_Colh2-B"}};
    for (const Want& w : want) {
        const ReportCell* c = at(r, w.row, 1);
        ASSERT_NE(c, nullptr) << w.row;
        EXPECT_EQ(c->celldata, QString::fromLatin1(w.text));
        EXPECT_EQ(c->stylid(), QString::fromLatin1(w.style));
        EXPECT_EQ(c->named(), QStringLiteral("Print_Titles"));
        EXPECT_TRUE(c->rheight().isEmpty());
        EXPECT_EQ(c->mrgacross, w.row == 7 ? 0 : 2);
    }
    EXPECT_EQ(at(r, 4, 1), nullptr);
    EXPECT_EQ(at(r, 7, 3)->celldata, QStringLiteral("Amount"));
    // The line, the rule of the text output and the total follow.
    EXPECT_EQ(at(r, 8, 3)->celldata, QStringLiteral("250.5000"));
    EXPECT_EQ(at(r, 9, 1)->mode, 1);
    EXPECT_EQ(at(r, 10, 1)->stylid(), QStringLiteral("Str_Colh2-B"));
    EXPECT_EQ(at(r, 10, 3)->stylid(), QStringLiteral("No_Colh1-B"));
    EXPECT_EQ(r.lastaddrow, 11);

    xmlobj plain;   // without the company lines the block begins with the empty row
    plain.printcompname = false;
    plain.nocolums = 2;
    plain.pg_varclear();
    plain.hdng = QStringLiteral("LIST");
    plain.pg_head();
    EXPECT_EQ(at(plain, 1, 1), nullptr);
    EXPECT_EQ(at(plain, 2, 1)->celldata, QStringLiteral("LIST"));
}

TEST_F(Report, MergedHeadingsAndLinesSkipTheColumnsTheySpan)
{
    xmlobj r;
    r.nocolums = 5;
    r.pg_varclear();
    r.colhdng1 = {QStringLiteral("Party"), QString(), QString(), QStringLiteral("Bills"), QStringLiteral("  ")};
    r.colhdngs1 = {QStringLiteral("Str_Colh2-B,2"), QString(), QString(), QString(), QString()};
    r.printcompname = false;
    r.pg_head();
    EXPECT_EQ(at(r, 2, 1)->mrgacross, 2);
    EXPECT_EQ(at(r, 2, 2), nullptr);
    EXPECT_EQ(at(r, 2, 3), nullptr);
    EXPECT_EQ(at(r, 2, 4)->celldata, QStringLiteral("Bills"));
    EXPECT_EQ(at(r, 2, 5)->celldata, QString());

    r.xmlrow1 = {QStringLiteral("a"), QVariant(), QStringLiteral("c"), num("1"), num("2")};
    r.xmlrows1 = {QString(), QStringLiteral("Str_Arn-9,1"), QString(), QString(), QString()};
    r.nolnprint = 1;
    const int row = r.lastaddrow;
    r.pg_line();
    EXPECT_EQ(at(r, row, 2)->celldata, QString());        // a null element of a line is empty text
    EXPECT_EQ(at(r, row, 2)->stylid(), QStringLiteral("Str_Arn-9"));
    EXPECT_EQ(at(r, row, 3), nullptr);
    EXPECT_EQ(at(r, row, 4)->stylid(), QStringLiteral("No_Cell1"));

    // A code changed for the next line is taken, and the same code given again spans again.
    r.xmlrows1[1] = QStringLiteral("No_Cell9");
    r.pg_line();
    EXPECT_EQ(at(r, row + 1, 2)->stylid(), QStringLiteral("No_Cell9"));
    EXPECT_EQ(at(r, row + 1, 2)->mrgacross, 0);
    EXPECT_EQ(at(r, row + 1, 3)->celldata, QStringLiteral("c"));
    r.xmlrows1[1] = QString::fromLatin1("Str_Arn-9,") + QString::number(1);
    r.pg_line();
    EXPECT_EQ(at(r, row + 2, 2)->mrgacross, 1);
    EXPECT_EQ(at(r, row + 2, 3), nullptr);
}

TEST_F(Report, LinesMadeTogetherAreThoseMadeOneByOne)
{
    // Line i: a text, an amount that is zero every seventh line, a null value, a span over the
    // next column and fine decimals; the first rows are title rows, and pages of 50 lines
    // record their breaks.
    const auto fill = [](size_t i, QVariantList& line) {
        line[0] = QStringLiteral("LINE %1").arg(i);
        line[1] = QVariant::fromValue(Decimal(qint64(i % 7)));
        line[2] = i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("A & B"));
        line[3] = QStringLiteral("UNDER THE SPAN");
        line[4] = num("12.3456789");
        line[5] = QDate(2024, 4, 1).addDays(qint64(i % 365));
    };
    struct Made {
        xmlobj rep;
        QList<int> heard;
    };
    // With blanks, every eleventh line is a row without cells; with a second layout, every
    // fourth line takes the codes of the second list: a number style and a span over three
    // columns, so that the line has fewer cells.
    const auto blank = [](size_t i) { return i % 11 == 3; };
    const auto second = [](size_t i) { return i % 4 == 1 ? 1 : 0; };
    const QStringList secondCodes = {QStringLiteral("No_Cell9"), QStringLiteral("Str_Cell2,3"), QString(), QString(), QString(), QString()};
    const auto made = [&](size_t count, bool together, bool handler, bool blanks, bool layouts) {
        auto m = std::make_unique<Made>();
        xmlobj& r = m->rep;
        r.nocolums = 6;
        r.pagebrk = true;
        if (handler) r.onPageBreak = [heard = &m->heard](int row) { *heard << row; };
        r.pg_varclear();
        const QStringList firstCodes = {QString(), QString(), QStringLiteral("Str_Arn-9,1"), QString(), QString(), QString()};
        r.xmlrows1 = firstCodes;
        if (layouts) r.xmlrows2 = secondCodes;
        if (together)
            r.pg_lines(count, fill, blanks ? std::function<bool(size_t)>(blank) : std::function<bool(size_t)>(),
                       layouts ? std::function<int(size_t)>(second) : std::function<int(size_t)>());
        for (size_t i = 0; !together && i < count; ++i) {
            if (blanks && blank(i)) {
                r.newline();
                continue;
            }
            fill(i, r.xmlrow1);
            r.xmlrows1 = layouts && second(i) ? secondCodes : firstCodes;
            r.nolnprint = 1;
            r.pg_line();
        }
        r.xmlrows1 = firstCodes;
        // pg_lines leaves the code lists as they were.
        if (together) {
            EXPECT_EQ(r.xmlrows1, firstCodes);
            if (layouts) {
                EXPECT_EQ(r.xmlrows2, secondCodes);
            }
        }
        // pg_lines leaves the line buffer as it was.
        if (together) {
            EXPECT_EQ(r.xmlrow1, QVariantList(6, QString()));
        }
        r.clearList(r.xmlrow1);
        r.xmlrow1[0] = QStringLiteral("AFTER");
        r.nolnprint = 1;
        r.pg_line();
        return m;
    };
    const auto text = [](const ReportCell& c) {
        return QStringLiteral("%1:%2 %3|%4|%5|%6|%7|%8|%9")
            .arg(c.trow)
            .arg(c.cell)
            .arg(c.celldata, c.stylid(), c.rheight(), c.named())
            .arg(c.mrgacross)
            .arg(c.mode)
            .arg(c.number)
            .toStdString();
    };
    // A few lines are made one by one; 16,000 or more on threads, or one by one for a page
    // handler; each with and without blank lines, and with a second layout.
    struct Case {
        size_t count;
        bool handler, blanks, layouts;
    };
    for (const auto& [count, handler, blanks, layouts] :
         {Case{10, false, false, false}, Case{16000, false, false, false}, Case{16000, true, false, false}, Case{10, false, true, false},
          Case{16000, false, true, false}, Case{16000, true, true, false}, Case{10, false, true, true}, Case{16000, false, false, true},
          Case{20000, false, true, true}, Case{16000, true, true, true}}) {
        const auto alone = made(count, false, handler, blanks, layouts), together = made(count, true, handler, blanks, layouts);
        const xmlobj &a = alone->rep, &b = together->rep;
        ASSERT_EQ(a.cell.size(), b.cell.size()) << count;
        // Five cells a line of the first codes, three of the second.
        size_t cells = 5;
        for (size_t i = 0; i < count; ++i)
            if (!blanks || !blank(i)) cells += layouts && second(i) ? 3 : 5;
        EXPECT_EQ(a.cell.size(), cells) << count;
        size_t differ = 0;
        while (differ < a.cell.size() && text(a.cell[differ]) == text(b.cell[differ])) ++differ;
        EXPECT_EQ(differ, a.cell.size()) << count << ": " << text(a.cell[differ]) << " / " << text(b.cell[differ]);
        EXPECT_EQ(a.lastaddrow, b.lastaddrow) << count;
        EXPECT_EQ(a.nolns, b.nolns) << count;
        EXPECT_EQ(a.rowbrkno, b.rowbrkno) << count;
        EXPECT_EQ(a.rowbrklist, b.rowbrklist) << count;
        EXPECT_EQ(alone->heard, together->heard) << count;
        EXPECT_EQ(handler, !alone->heard.isEmpty()) << count;
    }
}

TEST_F(Report, ColumnLettersAndRanges)
{
    const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, ""}};
    for (auto [n, letters] : cases) EXPECT_EQ(xmlobj::colno(n), QString::fromLatin1(letters)) << n;
    EXPECT_EQ(xmlobj::rgen(2, 3), QStringLiteral("B3:B3"));
    EXPECT_EQ(xmlobj::rgen(1, 1, 3, 5), QStringLiteral("A1:C5"));
    EXPECT_EQ(xmlobj::rgen(), QStringLiteral("A1:A1"));
}

TEST_F(Report, TwoReportsKeepTheirOwnState)
{
    xmlobj a, b;
    smallLedger(a);
    const size_t cells = a.cell.size();
    b.nocolums = 2;
    b.pg_varclear();
    b.hdng = QStringLiteral("OTHER");
    b.pg_head();
    EXPECT_EQ(a.cell.size(), cells);
    EXPECT_EQ(a.hdng, QStringLiteral("LEDGER"));
    EXPECT_EQ(a.lastaddrow, 11);
}


// A long report's cells go on a thread of their own when it ends: its copies, and a report moved
// from it, keep theirs whole while they go.
TEST_F(Report, ALongReportEndsWithoutTakingCellsOthersHold)
{
    constexpr int kCells = 150000;
    const auto fill = [](xmlobj& r) {
        r.nocolums = 1;
        r.pg_varclear();
        for (int i = 0; i < kCells; ++i) r.setcell(i + 1, 1, QStringLiteral("cell %1").arg(i));
    };
    std::optional<xmlobj> copy, moved;
    {
        xmlobj a, b;
        fill(a);
        fill(b);
        copy.emplace(a);
        moved.emplace(std::move(b));
        EXPECT_TRUE(b.cell.empty());
    }
    xmlobj next;
    fill(next);
    for (const xmlobj* r : {&*copy, &*moved}) {
        ASSERT_EQ(r->cell.size(), size_t(kCells));
        for (int i = 0; i < kCells; ++i) ASSERT_EQ(r->cell[size_t(i)].celldata, QStringLiteral("cell %1").arg(i));
    }
}

// Cells keep their row heights, styles and names as texts shared by every report: each cell still
// gives its own, with other reports open and made on threads at once, each adding texts of its
// own from texts that last only for the call, and a cell styled after they did.
TEST_F(Report, CellsKeepTheirOwnStylesHeightsAndNamesWhateverOtherReportsAdd)
{
    xmlobj a;
    a.nocolums = 2;
    a.pg_varclear();
    a.setvalue(1, 1, QStringLiteral("A"), QStringLiteral("Str_Cell9"), 1, QStringLiteral("21.5"), QStringLiteral("First"));
    const xmlobj before = a;
    const QByteArray written = workbook(before);
    const QString& style = before.cell.front().stylid();

    constexpr int kThreads = 4, kTexts = 700;   // more new texts than the first report knows
    std::vector<xmlobj> others(kThreads);
    for (xmlobj& r : others) {
        r.nocolums = 2;
        r.pg_varclear();
    }
    const auto text = [](const char* kind, int t, int i) { return QStringLiteral("%1%2-%3").arg(QLatin1String(kind)).arg(t).arg(i); };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 1; i <= kTexts; ++i)
                others[size_t(t)].setvalue(i, 1, i, text("S", t, i), 0, text("H", t, i), text("N", t, i));
        });
    for (std::thread& t : threads) t.join();
    a.setvalue(2, 1, QStringLiteral("B"), text("Str_Cell", 0, 2), 0, QVariant(), QString());

    // Height, style and name of a cell as one text.
    const auto texts = [](const ReportCell& c) { return QStringList{c.rheight(), c.stylid(), c.named()}.join(u'|').toStdString(); };
    EXPECT_EQ(style, QStringLiteral("Str_Cell9"));
    const ReportCell* first = at(a, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(texts(*first), "21.5|Str_Cell9|First");
    EXPECT_EQ(first->mrgacross, 1);
    const ReportCell* later = at(a, 2, 1);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(texts(*later), "13|Str_Cell0-2|");
    EXPECT_TRUE(workbook(before) == written);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(others[size_t(t)].cell.size(), size_t(kTexts)) << t;
        for (const ReportCell& c : others[size_t(t)].cell) {
            ASSERT_EQ(c.celldata, QString::number(c.trow) + QStringLiteral(".0000"));
            const QStringList own{text("H", t, c.trow), text("S", t, c.trow), text("N", t, c.trow)};
            ASSERT_EQ(texts(c), own.join(u'|').toStdString()) << t << " row " << c.trow;
        }
    }
}

// ---------------------------------------------------------------- styles

TEST_F(Report, EveryReportStartsWithTheWholeStyleListAndKeepsOnlyWhatItUses)
{
    xmlobj r;
    r.pg_varclear();
    ASSERT_EQ(r.styles.size(), 124u);
    EXPECT_EQ(r.styles.front().ID, QStringLiteral("Str_Cell1"));
    EXPECT_EQ(r.styles.back().ID, QStringLiteral("Bar-Code_39"));
    for (const char* id : {"Str-Ar-B-C-12", "Str_Ar-B-C-10", "No_Cell_b_3dec", "No_Cell9_RightLine", "No_Cell2PLUS"})
        EXPECT_NE(report::builtinStyle(QString::fromLatin1(id)), nullptr) << id;
    EXPECT_EQ(report::builtinStyle(QStringLiteral("Str_Ar-B-C-12")), nullptr);
    EXPECT_EQ(report::builtinStyle(QStringLiteral("str_cell1")), nullptr);

    r.setvalue(1, 1, num("3"));
    r.setvalue(1, 2, QStringLiteral("x"));
    r.pruneStyles();
    ASSERT_EQ(r.styles.size(), 2u);
    EXPECT_EQ(r.styles[0].ID, QStringLiteral("Str_Cell1"));
    EXPECT_EQ(r.styles[1].ID, QStringLiteral("No_Cell1"));
    r.pg_varclear();
    EXPECT_EQ(r.styles.size(), 124u);
}

TEST_F(Report, StyleFileHoldsTheSameRowsAsTheCompiledList)
{
    ResultSet* rs = local::useTable(ctx().progFile(QStringLiteral("xmlstyle.ddd")), QStringLiteral("st_check"));
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->rowCount(), report::kBuiltinStyleCount);
    int i = 0;
    for (rs->first(); !rs->eof(); rs->skip(), ++i) {
        const QStringList want = report::styleValues(report::kBuiltinStyles[i]);
        for (int k = 0; k < report::styleColumns().size(); ++k)
            EXPECT_EQ(rs->text(report::styleColumns()[k]), want[k]) << i << " " << report::styleColumns()[k].toStdString();
    }
    local::unUSE(QStringLiteral("st_check"));

    // The values the list singles out.
    const report::CellStyle* bb = report::builtinStyle(QStringLiteral("Str_Arn-9-BB"));
    EXPECT_STREQ(bb->bb, "Bottom");
    EXPECT_STREQ(bb->bbw, "");
    EXPECT_STREQ(report::builtinStyle(QStringLiteral("No_Colh6-B"))->brw, "");
    EXPECT_STREQ(report::builtinStyle(QStringLiteral("Str_Comp"))->italic, "0");
    EXPECT_STREQ(report::builtinStyle(QStringLiteral("No_Colh4-B"))->inpat, "Gray125");
    EXPECT_STREQ(report::builtinStyle(QStringLiteral("Str_Colh3-B"))->ROTATE, "90");
    int noColour = 0, noWrap = 0;
    for (int k = 0; k < report::kBuiltinStyleCount; ++k) {
        noColour += !*report::kBuiltinStyles[k].ftclr;
        noWrap += !*report::kBuiltinStyles[k].WT;
    }
    EXPECT_EQ(noColour, 9);
    EXPECT_EQ(noWrap, 6);
}

// The rows a printed page repeats are the title and heading rows written before the first body
// row, whatever the report's page head holds: its headings of one or two rows, a heading row of
// its own, a first body row right under the headings (never repeated), or no page head.
TEST_F(Report, TitleRowsAreTheRowsWrittenBeforeTheFirstBodyRow)
{
    struct Case {
        const char* what;
        bool company;
        int headingRows;
        bool ownHeading;
        bool pageHead;
        int titles;
    };
    const Case cases[] = {
        {"company, title, one heading row", true, 1, false, true, 6},
        {"company, title, two heading rows", true, 2, false, true, 7},
        {"no company: blank row, title, heading", false, 1, false, true, 3},
        {"a heading row of the report's own", true, 1, true, true, 7},
        {"no page head", true, 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        xmlobj r;
        r.nocolums = 2;
        r.colhdngrows = c.headingRows;
        r.printcompname = c.company;
        r.pg_varclear();
        r.hdng = QStringLiteral("TRIAL BALANCE");
        r.colhdng1 = {QStringLiteral("NAME"), QStringLiteral("AMOUNT")};
        r.colhdng2 = {QStringLiteral("(A/C)"), QStringLiteral("(Rs.)")};
        if (c.pageHead) r.pg_head();
        if (c.ownHeading) {
            r.setvalue(r.lastaddrow, 1, QStringLiteral("OPENING"), QStringLiteral("Str_Colh2-B"), 1, QVariant(), xmlobj::titleName());
            r.newline();
        }
        const int firstBody = r.lastaddrow;
        r.writeLine({QStringLiteral("ANAND TEXTILES"), num("750")});
        r.writeLine({QStringLiteral("BHARAT MILLS"), num("200")});
        EXPECT_EQ(r.titleRows(), c.titles);
        EXPECT_EQ(firstBody, c.titles + 1);
        for (const ReportCell& cell : r.cell)
            EXPECT_EQ(cell.named() == xmlobj::titleName(), cell.trow <= c.titles) << cell.trow << " " << cell.celldata.toStdString();
        // The workbook names those rows its print titles.
        if (c.titles > 0)
            EXPECT_TRUE(workbook(r).contains("ss:RefersTo=\"='ZAV Report'!R1:R" + QByteArray::number(c.titles) + "\""));
        else
            EXPECT_FALSE(workbook(r).contains("Print_Titles"));
    }
}

// ---------------------------------------------------------------- workbook

TEST_F(Report, SmallLedgerMatchesTheGoldenFile)
{
    xmlobj r;
    smallLedger(r);
    const QByteArray got = workbook(r);
    const QString golden = QStringLiteral(ZAV_TEST_GOLDEN "/ledger.xls");
    if (qEnvironmentVariableIsSet("ZAV_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(got);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.toStdString(), f.readAll().toStdString());
}

TEST_F(Report, WorkbookParsesBackWithItsCellsStylesAndBreaks)
{
    xmlobj r;
    smallLedger(r);
    r.newpgbrk(8);
    r.colbrk(2);
    const QByteArray file = workbook(r);
    const QString kSs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QXmlStreamReader x(file);
    QStringList styleIds, data;
    QString rowCount, refersTo;
    QStringList rowBreaks;
    int rows = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"Style") styleIds << a.value(kSs, QStringLiteral("ID")).toString();
        else if (x.name() == u"Table") rowCount = a.value(kSs, QStringLiteral("ExpandedRowCount")).toString();
        else if (x.name() == u"Row" && x.namespaceUri() == kSs) ++rows;
        else if (x.name() == u"Data") data << x.readElementText();
        else if (x.name() == u"NamedRange") refersTo = a.value(kSs, QStringLiteral("RefersTo")).toString();
        else if (x.name() == u"Row" && x.namespaceUri() == u"urn:schemas-microsoft-com:office:excel") rowBreaks << x.readElementText();
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(styleIds, (QStringList{"Default", "Str_Cell1", "Str_Head1", "Str_Head2", "Str_Comp", "No_Cell1", "Str_Colh2-B", "No_Colh1-B"}));
    EXPECT_EQ(rowCount, QStringLiteral("11"));
    EXPECT_EQ(refersTo, QStringLiteral("='ZAV Report'!R1:R7"));
    // Rows 1-3, 5-8 and 10: the rule of row 9 belongs to the text output only.
    EXPECT_TRUE(data.contains(QStringLiteral("Ram & Co")));
    EXPECT_FALSE(data.contains(QStringLiteral("/-")));
    EXPECT_EQ(data.last(), QStringLiteral("250.5000"));
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(rowBreaks, QStringList{"8"});
}

TEST_F(Report, HostileTextsStillMakeAFileThatOpens)
{
    xmlobj r;
    r.nocolums = 2;
    r.hd = QStringLiteral("&amp;CShah &amp; Sons");
    r.pg_varclear();
    r.setvalue(1, 1, QStringLiteral("A & B <C> \"D\" O'Brien\x01\x1f end"));
    r.setvalue(1, 2, QStringLiteral("line one&#10;line two\nline three"));
    r.setvalue(2, 1, QStringLiteral("x"), QStringLiteral("Style<&>"), QVariant(), QVariant(), QStringLiteral("N&<"));
    r.pruneStyles();
    const QByteArray file = workbook(r);
    EXPECT_TRUE(file.contains("A &amp; B &lt;C&gt; &quot;D&quot; O'Brien end"));
    EXPECT_TRUE(file.contains("line one&#10;line two&#10;line three"));
    EXPECT_TRUE(file.contains("x:Data=\"&amp;CShah &amp; Sons\""));
    EXPECT_FALSE(file.contains("Style<"));   // an unknown style is not referred to
    QXmlStreamReader x(file);
    QStringList data;
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Data") data << x.readElementText();
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(data.value(0), QStringLiteral("A & B <C> \"D\" O'Brien end"));
    EXPECT_EQ(data.value(1), QStringLiteral("line one\nline two\nline three"));
}

TEST_F(Report, DeclaredCountsCoverEveryCellAndDuplicatesAreReplaced)
{
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.setvalue(3, 1, QStringLiteral("first"));
    r.setvalue(3, 1, QStringLiteral("second"));
    r.setvalue(3, 2, QStringLiteral("wide"), QString(), 3);          // reaches column 5
    r.setvalue(3, 4, QStringLiteral("under the merge"));
    r.setvalue(40, 1, QStringLiteral("far below"));                   // lastaddrow is still 1
    r.colidx = {{QStringLiteral("1"), QStringLiteral("50")}, {QStringLiteral("7"), QStringLiteral("50")}};
    r.pruneStyles();
    const QByteArray file = workbook(r);
    EXPECT_TRUE(file.contains("ss:ExpandedColumnCount=\"7\""));
    EXPECT_TRUE(file.contains("ss:ExpandedRowCount=\"40\""));
    EXPECT_FALSE(file.contains(">first<"));
    EXPECT_TRUE(file.contains(">second<"));
    EXPECT_FALSE(file.contains("under the merge"));
}

// Cells in the order they are added as long as that is row order; one out of order anywhere,
// even after many in order, and all of them are sorted, a later cell for a place still winning
// and a merge still hiding what it covers.
TEST_F(Report, CellsOutOfOrderAreSortedWhereverTheOrderBreaks)
{
    struct Case { const char* name; bool breakEarly; };
    for (const Case& k : {Case{"first pair", true}, Case{"last cell", false}}) {
        SCOPED_TRACE(k.name);
        xmlobj r;
        r.nocolums = 3;
        r.pg_varclear();
        if (k.breakEarly) r.setvalue(9, 1, QStringLiteral("row nine"));
        for (int row = 2; row <= 6; ++row) r.setvalue(row, 2, QStringLiteral("b%1").arg(row));
        r.setvalue(4, 1, QStringLiteral("wide"), QString(), 1);   // covers column 2 of row 4
        r.setvalue(3, 2, QStringLiteral("b3 again"));
        if (!k.breakEarly) r.setvalue(9, 1, QStringLiteral("row nine"));
        r.setvalue(1, 3, QStringLiteral("top"));
        QStringList got;
        for (const ReportCell* c : report::orderedCells(r, true))
            got << QStringLiteral("%1:%2 %3").arg(c->trow).arg(c->cell).arg(c->celldata);
        EXPECT_EQ(got.join(u'|').toStdString(),
                  "1:3 top|2:2 b2|3:2 b3 again|4:1 wide|5:2 b5|6:2 b6|9:1 row nine");
    }
}

TEST_F(Report, ALongCellTableIsOrderedInPartsAsAShortOne)
{
    // 50,000 rows of five cells, the first spanning the second; in order, or with two rows near
    // the end added the other way round, or with a line-mode cell of the next row between
    // rows (which the parts must not part).
    enum Kind { InOrder, Swapped, OtherMode };
    for (const Kind kind : {InOrder, Swapped, OtherMode}) {
        SCOPED_TRACE(int(kind));
        xmlobj r;
        r.nocolums = 5;
        r.pg_varclear();
        const int rows = 50000;
        for (int i = 1; i <= rows; ++i) {
            const int row = kind == Swapped && i >= rows - 10 && i < rows - 8 ? (i == rows - 10 ? rows - 9 : rows - 10) : i;
            for (int c = 1; c <= 5; ++c) r.setvalue(row, c, QStringLiteral("%1:%2").arg(row).arg(c), QString(), c == 1 ? 1 : 0);
            if (kind == OtherMode) {
                r.LineMode = 1;
                r.setvalue(row + 1, 3, QStringLiteral("rule"));
                r.LineMode = 0;
            }
        }
        const std::vector<const ReportCell*> got = report::orderedCells(r, true);
        ASSERT_EQ(got.size(), size_t(rows) * 4);   // the spanned second cells dropped
        size_t wrong = 0;
        while (wrong < got.size() && got[wrong]->trow == int(wrong / 4) + 1 && got[wrong]->cell == int(wrong % 4) + (wrong % 4 ? 2 : 1)
               && got[wrong]->mode == 0)
            ++wrong;
        EXPECT_EQ(wrong, got.size()) << got[wrong]->trow << ":" << got[wrong]->cell;
    }
}

namespace {

// A report of `rows` rows of 4 or 5 cells for the tests of rows written in runs: heights,
// styles and names changing in runs of their own, line breaks, merges and gaps between columns;
// `pad` characters more in a text of each row.
xmlobj runsReport(const xmlobj& base, int from, int to, int pad)
{
    xmlobj r = base;
    const QString padding(pad, u'x');
    for (int i = from; i <= to; ++i) {
        const QString height = i % 11 == 0 ? QString() : QString::number(12 + i / 1000);
        const auto add = [&](int col, const QString& text, int style, bool number = false, int across = 0, const QString& name = {}) {
            ReportCell c;
            c.trow = i;
            c.cell = col;
            c.celldata = text;
            c.setStylid(base.styles[size_t(style)].ID);
            c.number = number;
            c.mrgacross = across;
            c.setRheight(height);
            c.setNamed(name);
            r.cell.push_back(c);
        };
        add(1, QStringLiteral("ROW %1").arg(i), i / 5 % 3, false, 0, i % 40 < 3 ? QStringLiteral("Print_Titles") : QString());
        add(2, QStringLiteral("%1.25").arg(i), 1, true);
        add(3, i % 3 == 0 ? QStringLiteral("LINE %1&#10;NEXT\r\nLAST").arg(i) : QStringLiteral("<&> %1 ").arg(i) + padding, i / 7 % 3);
        if (i % 7 == 0) add(4, QStringLiteral("WIDE %1").arg(i), 2, false, 2);
        add(8, QStringLiteral("FAR"), 0);
    }
    r.lastaddrow = to;
    return r;
}

xmlobj runsBase()
{
    xmlobj base;
    base.nocolums = 5;
    base.pg_varclear();
    base.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("80")}};
    return base;
}

// The CRC-32 of a package's entries.
quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The sheet's rows and merges of a package, read back; the check sum its entry declares must be
// that of its text, or a spreadsheet application refuses the file.
std::pair<QByteArray, QByteArray> sheetOf(const QString& path)
{
    ZipParts zip;
    QString error;
    EXPECT_TRUE(zip.read(path, &error)) << error.toStdString();
    const QByteArray sheet = zip.get(QStringLiteral("xl/worksheets/sheet1.xml"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray package = f.readAll();
    const QByteArray local("PK\x03\x04", 4);   // an entry's local header, its name at 30
    qsizetype at = package.indexOf(local);
    while (at >= 0 && package.mid(at + 30, 24) != "xl/worksheets/sheet1.xml") at = package.indexOf(local, at + 4);
    EXPECT_GE(at, 0);
    if (at >= 0) {
        const auto byte = [&](qsizetype i) { return quint32(quint8(package[at + i])); };
        EXPECT_EQ(byte(14) | byte(15) << 8 | byte(16) << 16 | byte(17) << 24, crc32Of(sheet));
    }
    const qsizetype data = sheet.indexOf("<sheetData>") + 11, merges = sheet.indexOf("<mergeCells");
    const qsizetype mergeFrom = sheet.indexOf('>', merges) + 1;
    return {sheet.mid(data, sheet.indexOf("</sheetData>") - data),
            merges < 0 ? QByteArray() : sheet.mid(mergeFrom, sheet.indexOf("</mergeCells>") - mergeFrom)};
}

} // namespace

// Reports written in runs of rows on several threads: both workbooks hold, row for row and merge
// for merge, what its rows give written a few at a time (in one go). A large report packs each
// run where it is made; a middling one is stored, or packed whole when its text is long.
TEST_F(Report, RowsWrittenInRunsAreThoseOfTheRowsWrittenAlone)
{
    const xmlobj base = runsBase();
    ASSERT_GE(base.styles.size(), 3u);
    struct Case {
        int rows, alone, pad;
        bool small;   // the package far smaller than its sheet's text: packed
    };
    for (const Case& k : {Case{int(report::kRunCells), int(report::kRunCells / 2 / 4), 0, false},
                          Case{3000, 700, 0, false}, Case{3000, 700, 2400, true}}) {
        SCOPED_TRACE(k.rows);
        SCOPED_TRACE(k.pad);
        const auto rowsOf = [](const QByteArray& file) {
            const qsizetype from = file.lastIndexOf('\n', file.indexOf("<Row"));
            return file.mid(from, file.lastIndexOf("</Row>") + 6 - from);
        };
        const auto write = [&](const xmlobj& r, const QString& name) {
            const QString path = tmp.filePath(name);
            QString error;
            EXPECT_TRUE(report::writeReportXlsx(r, nullptr, path, &error)) << error.toStdString();
            return path;
        };
        QByteArray xlsRows, xlsxRows, xlsxMerges;
        for (int from = 1; from <= k.rows; from += k.alone) {
            const xmlobj part = runsReport(base, from, std::min(k.rows, from + k.alone - 1), k.pad);
            xlsRows += rowsOf(workbook(part));
            const auto [data, merges] = sheetOf(write(part, QStringLiteral("part.xlsx")));
            xlsxRows += data;
            xlsxMerges += merges;
        }
        const xmlobj big = runsReport(base, 1, k.rows, k.pad);
        const QByteArray file = workbook(big);
        EXPECT_TRUE(rowsOf(file) == xlsRows);
        EXPECT_EQ(file.count("<Row "), k.rows);
        const QString bigPath = write(big, QStringLiteral("big.xlsx"));
        const auto [data, merges] = sheetOf(bigPath);
        EXPECT_TRUE(data == xlsxRows);
        EXPECT_TRUE(merges == xlsxMerges);
        EXPECT_EQ(merges.count("<mergeCell "), k.rows / 7);
        if (k.small) {
            EXPECT_LT(QFileInfo(bigPath).size() * 10, data.size());
        }
    }
}

// A package of a few full runs of cells is still cut into a run for each thread, each packed
// where it is made: its sheet entry holds a packed part (ended by a sync flush) per run, and
// reads back whole.
TEST_F(Report, AMiddlingPackageIsPackedInARunForEachThread)
{
    const int rows = 16000;   // 4 or 5 cells a row: between two and three full runs
    const xmlobj big = runsReport(runsBase(), 1, rows, 0);
    ASSERT_GT(big.cell.size(), 2 * report::kRunCells);
    ASSERT_LT(big.cell.size(), 3 * report::kRunCells);
    const QString path = tmp.filePath(QStringLiteral("middling.xlsx"));
    QString error;
    ASSERT_TRUE(report::writeReportXlsx(big, nullptr, path, &error)) << error.toStdString();
    EXPECT_EQ(sheetOf(path).first.count("<row "), rows);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray package = f.readAll();
    const QByteArray name("xl/worksheets/sheet1.xml"), local("PK\x03\x04", 4);   // an entry's local header, its name at 30
    qsizetype at = package.indexOf(local);
    while (at >= 0 && package.mid(at + 30, name.size()) != name) at = package.indexOf(local, at + 4);
    ASSERT_GE(at, 0);
    const auto half = [&](qsizetype i) { return qsizetype(quint8(package[at + i])) | qsizetype(quint8(package[at + i + 1])) << 8; };
    const qsizetype data = at + 30 + half(26) + half(28);
    const qsizetype next = package.indexOf(local, data);
    const QByteArray packed = package.mid(data, (next >= 0 ? next : package.indexOf("PK\x01\x02", data)) - data);
    EXPECT_GE(packed.count(QByteArray("\0\0\xff\xff", 4)), qsizetype(report::kRunThreads));
}

// A package of several runs takes each fitted row's height from the fit, however the fitted
// heights repeat or change from row to row; a row the fit leaves out keeps the height it gives.
TEST_F(Report, APackageTakesEachFittedRowsOwnHeight)
{
    const int rows = 16000;
    const xmlobj big = runsReport(runsBase(), 1, rows, 0);
    ASSERT_GT(big.cell.size(), 2 * report::kRunCells);
    report::ReportFit fit;
    const char* const fitted[] = {"30", "30", "12.75", "18.5"};
    for (int i = 1; i <= rows; ++i)
        if (i % 5 != 0) fit.heights[i] = QString::fromLatin1(fitted[i % 4]);
    const QString path = tmp.filePath(QStringLiteral("fitted.xlsx"));
    QString error;
    ASSERT_TRUE(report::writeReportXlsx(big, &fit, path, &error)) << error.toStdString();
    const QByteArray sheet = sheetOf(path).first;
    const QRegularExpression row(QStringLiteral("<row r=\"(\\d+)\"(?: ht=\"([^\"]+)\")?"));
    int seen = 0, wrong = 0;
    for (auto m = row.globalMatch(QString::fromLatin1(sheet)); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        const int i = r.captured(1).toInt();
        ++seen;
        QString want;
        if (i % 5 != 0) want = QString::fromLatin1(fitted[i % 4]);
        else if (i % 11 == 0) continue;   // measured from its lines
        else if (12 + i / 1000 != 15) want = QString::number(12 + i / 1000);
        if (r.captured(2) != want && wrong++ < 5) ADD_FAILURE() << "row " << i << ": " << r.captured(2).toStdString() << " for " << want.toStdString();
    }
    EXPECT_EQ(seen, rows);
    EXPECT_EQ(wrong, 0);
}

// Reports written on several threads at once: each pair of files is the one written alone.
TEST_F(Report, ReportsWrittenAtOnceAreThoseWrittenAlone)
{
    const xmlobj base = runsBase();
    const xmlobj shown = runsReport(base, 1, 2500, 0);
    const auto written = [&](xmlobj& r, report::ReportFit& fit, std::pair<QByteArray, std::pair<QByteArray, QByteArray>>& out) {
        if (!report::writeWorkbookFiles(r, fit)) return;
        QFile f(r.XMLNAME);
        if (f.open(QIODevice::ReadOnly)) out.first = f.readAll();
        out.second = sheetOf(report::openedFile(r.XMLNAME));
    };
    constexpr int kAtOnce = 8;
    std::vector<xmlobj> reps(kAtOnce + 1, shown);
    std::vector<report::ReportFit> fits;
    for (xmlobj& r : reps) fits.push_back(report::fitReport(r));   // measures on this thread
    std::vector<std::pair<QByteArray, std::pair<QByteArray, QByteArray>>> files(kAtOnce + 1);
    written(reps[kAtOnce], fits[kAtOnce], files[kAtOnce]);
    ASSERT_TRUE(files[kAtOnce].first.contains("ROW 2500"));
    ASSERT_TRUE(files[kAtOnce].second.first.contains("ROW 2500"));
    std::vector<std::thread> writers;
    for (int t = 0; t < kAtOnce; ++t) writers.emplace_back([&, t] { written(reps[size_t(t)], fits[size_t(t)], files[size_t(t)]); });
    for (std::thread& t : writers) t.join();
    for (int t = 0; t < kAtOnce; ++t) {
        EXPECT_TRUE(files[size_t(t)].first == files[kAtOnce].first) << t;
        EXPECT_TRUE(files[size_t(t)].second == files[kAtOnce].second) << t;
    }
}

TEST_F(Report, XmlshowWritesIntoANewExcelFolderAndOpensTheFile)
{
    ASSERT_FALSE(QDir(tmp.filePath(QStringLiteral("excel"))).exists());
    xmlobj r;
    smallLedger(r);
    ASSERT_TRUE(r.xmlshow());
    EXPECT_TRUE(r.XMLNAME.startsWith(tmp.filePath(QStringLiteral("excel/"))));
    EXPECT_TRUE(r.XMLNAME.endsWith(QStringLiteral(".xls")));
    EXPECT_EQ(QFileInfo(r.XMLNAME).completeBaseName().size(), 8);
    EXPECT_TRUE(QFile::exists(r.XMLNAME));
    // The application opens the same report written beside it as .xlsx.
    const QString opened = report::openedFile(r.XMLNAME);
    EXPECT_EQ(opened, r.XMLNAME.chopped(4) + QStringLiteral(".xlsx"));
    EXPECT_TRUE(QFile::exists(opened));
    EXPECT_EQ(responder.opened(), QStringList{opened});
    EXPECT_TRUE(r.cell.empty());

    // When the folder cannot be made, the user is told and nothing is opened.
    xmlobj s;
    s.pg_varclear();
    ASSERT_TRUE(QDir(tmp.path()).rename(QStringLiteral("excel"), QStringLiteral("excel.old")));
    QFile block(tmp.filePath(QStringLiteral("excel")));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));   // a file where the folder should be
    block.close();
    EXPECT_FALSE(s.xmlshow());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Cannot create the folder")));
    EXPECT_EQ(responder.opened().size(), 1);
}

// What the reader sees of a report: the PDF that LibreOffice makes of the file the
// application was given to open.
zavtest::PdfFacts printedReport(const QString& opened, const QString& pdf, const QString& shot = {})
{
    QString why;
    if (!xlConvertToPdf(opened, pdf, &why)) {
        zavtest::PdfFacts f;
        f.error = why;
        return f;
    }
    if (!shot.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                      QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, shot});
    return zavtest::readPdf(pdf);
}

// A 5,000-line report opens in LibreOffice: converted to PDF, it shows the company, the
// headings and the total.
TEST_F(Report, LargeReportOpensInLibreOffice)
{
    xmlobj r;
    r.nocolums = 4;
    r.pagebrk = true;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("160")},
                {QStringLiteral("3"), QStringLiteral("80")}, {QStringLiteral("4"), QStringLiteral("80")}};
    r.hdng = QStringLiteral("SALES REGISTER");
    r.colhdng1 = {QStringLiteral("Bill No"), QStringLiteral("Particulars"), QStringLiteral("Meters"), QStringLiteral("Amount")};
    r.pg_head();
    Decimal total;
    r.nolnprint = 1;
    for (int i = 1; i <= 5000; ++i) {
        const Decimal amount = dec("100.25");
        total += amount;
        r.xmlrow1 = {i, QStringLiteral("Party %1 & Sons").arg(i), num("12.5"), QVariant::fromValue(amount)};
        r.pg_line();
    }
    r.xmlrow1 = {QStringLiteral("Total"), QString(), QVariant(), QVariant::fromValue(total)};
    r.pg_ftline();
    ASSERT_TRUE(r.xmlshow());

    ASSERT_EQ(responder.opened().size(), 1);
    const zavtest::PdfFacts pdf = printedReport(responder.opened()[0], tmp.filePath(QStringLiteral("large.pdf")));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    const QString& text = pdf.text;
    EXPECT_TRUE(text.contains(QStringLiteral("ZAV TEXTILES")));
    EXPECT_TRUE(text.contains(QStringLiteral("SALES REGISTER")));
    EXPECT_TRUE(text.contains(QStringLiteral("Particulars")));
    EXPECT_TRUE(text.contains(QStringLiteral("Party 4999 & Sons")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total")));
    EXPECT_TRUE(text.contains(QStringLiteral("501250.00"))) << text.right(600).toStdString();
    // The recorded breaks and the repeated title rows: every page begins with the headings.
    EXPECT_EQ(text.count(QStringLiteral("Particulars")), pdf.pages);
    EXPECT_GE(pdf.pages, 5000 / 50);
}

// A report that asks for fitted columns still declares every column's width in its file; the
// open step fits them to what the cells show (texts and numbers as formatted) and saves the
// file with the fitted widths.
TEST_F(Report, FittedColumnsAreDeclaredThenFittedAndSaved)
{
    const QString longName = QStringLiteral("SHREE RAMKRISHNA SYNTHETICS AND SILK MILLS PVT. LTD.");
    auto build = [&](xmlobj& r) {
        r.nocolums = 3;
        r.autofitcols = true;
        r.pg_varclear();
        r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("60")},
                    {QStringLiteral("3"), QStringLiteral("60")}};
        r.hdng = QStringLiteral("ACCOUNT LIST");
        r.colhdng1 = {QStringLiteral("PARTY"), QStringLiteral("PHONE NOS"), QStringLiteral("CR.LIMIT")};
        r.pg_head();
        r.nolnprint = 1;
        r.xmlrow1 = {longName, QStringLiteral("0261-2345678,9824012345"), num("12345678.9")};
        r.pg_line();
        r.xmlrow1 = {QStringLiteral("RAM"), QStringLiteral("9898012345"), num("5")};
        r.pg_line();
    };
    xmlobj declared;
    build(declared);
    declared.pruneStyles();
    const QByteArray file = workbook(declared);
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(file.contains(QStringLiteral("<Column ss:Index=\"%1\" ss:AutoFitWidth=\"0\" ss:Width=\"60\"/>")
                                      .arg(c).toUtf8())) << c;

    xmlobj r;
    build(r);
    ASSERT_TRUE(r.xmlshow());
    QFile saved(r.XMLNAME);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&saved);
    QMap<int, double> widths;
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Column")
            widths[x.attributes().value(QStringLiteral("ss:Index")).toInt()] = x.attributes().value(QStringLiteral("ss:Width")).toDouble();
    // Arial 10 (Liberation Sans) measured: about 5.6 points a capital, so the name needs
    // well over 250 points; the phones about 120; the amount shown as 12345678.90 about 60.
    EXPECT_GT(widths.value(1), 250);
    EXPECT_LT(widths.value(1), 420);
    EXPECT_GT(widths.value(2), 100);
    EXPECT_GT(widths.value(3), 50);
    EXPECT_LT(widths.value(3), widths.value(2));

    // As the reader sees it: the name whole on its line, the phones apart from the amount.
    const zavtest::PdfFacts pdf = printedReport(responder.opened().value(0), tmp.filePath(QStringLiteral("fitted.pdf")));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QRegularExpression::escape(longName) +
                                                     QStringLiteral("\\s+0261-2345678,9824012345\\s+12345678\\.90"))))
        << pdf.text.toStdString();
}

TEST_F(Report, AFileBegunWhileItsReportIsFittedIsTheFileWrittenAfter)
{
    // Several runs of rows; fitted columns alone (the rows are made first) or rows as well.
    for (bool fitRows : {false, true}) {
        xmlobj r;
        r.nocolums = 3;
        r.autofitcols = true;
        r.autofitrows = fitRows;
        r.pg_varclear();
        r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("80")},
                    {QStringLiteral("3"), QStringLiteral("40")}};
        r.hdng = QStringLiteral("FITTED");
        r.colhdng1 = {QStringLiteral("Party"), QStringLiteral("Amount"), QStringLiteral("Note")};
        r.pg_head();
        r.nolnprint = 1;
        for (int i = 0; i < 30000; ++i) {
            r.xmlrow1 = {QStringLiteral("PARTY %1").arg(i % 977), num("1234.5"),
                         i % 500 == 0 ? QStringLiteral("A LONGER NOTE ON&#10;TWO LINES") : QString()};
            r.pg_line();
        }
        r.pruneStyles();
        const report::ReportFit after = report::fitReport(r);
        EXPECT_FALSE(after.widths.isEmpty());
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        ASSERT_TRUE(report::XML_gen(r, &whole, &after));

        report::ReportFit fit;
        fit.ordered = report::orderedCells(r, true);
        std::promise<void> done;
        const std::shared_future<void> fitted = done.get_future().share();
        QBuffer begun;
        begun.open(QIODevice::WriteOnly);
        bool written = false;
        std::thread writer([&] { written = report::XML_gen(r, &begun, fit, fitted); });
        report::fitSizes(r, fit.ordered, fit);
        done.set_value();
        writer.join();
        EXPECT_TRUE(written);
        EXPECT_TRUE(begun.data() == whole.data()) << fitRows;
    }
}

// The open step remembers what it has measured of a column's cells; each cell still fits as it
// shows: one text under a wider style or format than the cell above, a rotated number, texts
// with kerned pairs (measured as the font sets them whole), a wrapped text across a merge and
// the same text in one column.
TEST_F(Report, FittingTakesEachCellAsItShows)
{
    auto styled = [](xmlobj& r, const QString& id, auto change) {
        report::StyleRow s = r.styles.front();
        for (const report::StyleRow& x : r.styles)
            if (x.ID == u"Str_Cell1") s = x;
        s.ID = id;
        s.WT = s.ROTATE = QString();
        s.fontnm = QStringLiteral("Arial");
        s.SIZE = QStringLiteral("10");
        s.nfrmt = QStringLiteral("Fixed");
        change(s);
        r.styles.push_back(s);
    };
    auto start = [&](xmlobj& r) {
        r.nocolums = 8;
        r.pg_varclear();
        styled(r, QStringLiteral("T_Fixed"), [](report::StyleRow&) {});
        styled(r, QStringLiteral("T_Indian"), [](report::StyleRow& s) { s.nfrmt = indianFormat(2); });
        styled(r, QStringLiteral("T_Big"), [](report::StyleRow& s) { s.SIZE = QStringLiteral("16"); });
        styled(r, QStringLiteral("T_Up"), [](report::StyleRow& s) { s.ROTATE = QStringLiteral("90"); });
        styled(r, QStringLiteral("T_Wrap"), [](report::StyleRow& s) { s.WT = QStringLiteral("1"); });
        r.colidx.clear();
        for (int c = 1; c <= 8; ++c) r.colidx.push_back({QString::number(c), QStringLiteral("60")});
    };
    const QString wide = QStringLiteral("WIDE TEXT");
    const QStringList kerned = {QStringLiteral("PAN123"), QStringLiteral("AVATAR WAVE"), QStringLiteral("ACCOUNT 001656"),
                                QStringLiteral("To Yarn LTD."), QStringLiteral("P.A. Fly")};
    auto columns = [&](bool alone) {
        xmlobj r;
        start(r);
        r.autofitcols = true;
        if (!alone) {
            r.setvalue(10, 1, num("12345678.9"), QStringLiteral("T_Fixed"));
            r.setvalue(10, 2, wide, QStringLiteral("T_Fixed"));
        }
        r.setvalue(11, 1, num("12345678.9"), QStringLiteral("T_Indian"));
        r.setvalue(11, 2, wide, QStringLiteral("T_Big"));
        r.setvalue(11, 3, num("123456789012.5"), QStringLiteral("T_Up"));
        r.setvalue(11, 4, num("123456789012.5"), QStringLiteral("T_Fixed"));
        for (int k = 0; k < kerned.size(); ++k) r.setvalue(12 + k, 5, kerned[k], QStringLiteral("T_Fixed"));
        return report::fitReport(r).widths;
    };
    const QMap<int, QString> both = columns(false), alone = columns(true);
    // The wider cell below decides, as it would alone.
    EXPECT_EQ(both.value(1), alone.value(1));
    EXPECT_EQ(both.value(2), alone.value(2));
    EXPECT_GT(alone.value(1).toDouble(), 60);
    // A rotated number takes the height of its line across, not the width of its digits.
    EXPECT_LT(both.value(3).toDouble(), 30);
    EXPECT_GT(both.value(4).toDouble(), 60);

    // Each kerned text alone in its column gets the width the font gives it set whole.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(font, &device);
    for (const QString& t : kerned) {
        xmlobj r;
        start(r);
        r.autofitcols = true;
        r.setvalue(10, 1, t, QStringLiteral("T_Fixed"));
        const double w = fm.horizontalAdvance(t) / 10 * 1.02 + 8;
        EXPECT_EQ(report::fitReport(r).widths.value(1), QString::number(std::ceil(w * 4) / 4, 'f', 2)) << t.toStdString();
    }

    // Rows: the same wrapped text across two columns, then in one, then not wrapped.
    xmlobj r;
    start(r);
    r.autofitrows = true;
    const QString words = QStringLiteral("GREY CLOTH FOR DYEING AND FINISHING");
    r.setvalue(10, 6, words, QStringLiteral("T_Wrap"), 1);
    r.setvalue(11, 6, words, QStringLiteral("T_Wrap"));
    r.setvalue(12, 6, words, QStringLiteral("T_Fixed"));
    const QMap<int, QString> heights = report::fitReport(r).heights;
    const double merged = heights.value(10).toDouble(), single = heights.value(11).toDouble(), flat = heights.value(12).toDouble();
    EXPECT_GT(merged, flat);
    EXPECT_GT(single, merged);
}

// A long report is fitted in parts of its rows at once; its widths are those of its distinct
// cells fitted alone, wherever in the rows the widest of a column comes (first rows, a later
// part, the last row) and whatever it is (plain, kerned, a number, a text that is not ASCII).
TEST_F(Report, ALongReportFitsAsItsDistinctCellsAlone)
{
    const QStringList names = {QStringLiteral("ACCOUNT 001656"), QStringLiteral("PAN 12"), QStringLiteral("MARKA 7"),
                               QStringLiteral("R53655"), QStringLiteral("01/04/24")};
    // Row 0 stands for the late rows: the widest cells come there.
    auto rowOf = [&](xmlobj& r, int row, int late) {
        const int i = row % 5;
        r.setvalue(row, 1, names[i]);
        r.setvalue(row, 2, num(i == 3 ? "7.5" : "12.25"), QStringLiteral("No_Cell1"));
        r.setvalue(row, 3, names[(i + 2) % 5]);
        r.setvalue(row, 4, names[(i + 4) % 5]);
        if (late == 1) {
            r.setvalue(row, 1, QStringLiteral("00165656565656565656"));   // only pairs of the first rows
            r.setvalue(row, 2, num("123456789.5"), QStringLiteral("No_Cell1"));
            r.setvalue(row, 3, QStringLiteral("AVATAR WAVE TRADERS"));
        }
        if (late == 2) r.setvalue(row, 4, QStringLiteral("ŚREE MAHĀLAKṢMĪ SYNTHETICS"));
    };
    auto fitted = [&](int rows, int late1, int late2) {
        xmlobj r;
        r.nocolums = 4;
        r.pg_varclear();
        r.autofitcols = true;
        for (int c = 1; c <= 4; ++c) r.colidx.push_back({QString::number(c), QStringLiteral("60")});
        for (int row = 10; row < 10 + rows; ++row) rowOf(r, row, row == late1 ? 1 : row == late2 ? 2 : 0);
        return report::fitReport(r).widths;
    };
    const QMap<int, QString> alone = fitted(7, 15, 16);
    EXPECT_EQ(fitted(80000, 10 + 40000, 10 + 79999), alone);   // in a later part, and the last row
    EXPECT_EQ(fitted(80000, 11, 12), alone);                    // among the first rows
}

// Amounts show right-aligned under their style's number format in what opens: the reports'
// "Fixed", and the Indian grouping of lakh and crore where a style asks for it.
TEST_F(Report, AmountsShowRightAlignedInTheirFormat)
{
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    report::StyleRow indian = r.styles.front();
    for (const report::StyleRow& s : r.styles)
        if (s.ID == u"No_Cell1") indian = s;
    indian.ID = QStringLiteral("No_Indian");
    indian.nfrmt = indianFormat(2);
    r.styles.push_back(indian);
    r.colidx = {{QStringLiteral("1"), QStringLiteral("120")}, {QStringLiteral("2"), QStringLiteral("120")}};
    r.hdng = QStringLiteral("AMOUNTS");
    r.colhdng1 = {QStringLiteral("FIXED"), QStringLiteral("INDIAN")};
    r.pg_head();
    for (const char* a : {"12345678.9", "5", "250000"}) {
        r.setvalue(r.lastaddrow, 1, num(a));
        r.setvalue(r.lastaddrow, 2, num(a), QStringLiteral("No_Indian"));
        r.newline();
    }
    ASSERT_TRUE(r.xmlshow());
    const zavtest::PdfFacts pdf = printedReport(responder.opened().value(0), tmp.filePath(QStringLiteral("amounts.pdf")));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    const QRegularExpression line(QStringLiteral("^ *(\\S+) +(\\S+) *$"), QRegularExpression::MultilineOption);
    QStringList fixed, grouped;
    QList<qsizetype> ends;
    for (auto it = line.globalMatch(pdf.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).front().isDigit()) continue;
        fixed << m.captured(1);
        grouped << m.captured(2);
        ends << m.capturedEnd(1) - m.capturedStart(0);   // the column where it ends
    }
    EXPECT_EQ(fixed, (QStringList{"12345678.90", "5.00", "250000.00"})) << pdf.text.toStdString();
    EXPECT_EQ(grouped, (QStringList{"1,23,45,678.90", "5.00", "2,50,000.00"}));
    // Right-aligned: the amounts of a column end together (within pdftotext's placing).
    for (qsizetype e : ends) EXPECT_LE(std::abs(e - ends.value(0)), 1);
}

// A report of declared widths (no fitting asked): a column of amounts widens to its widest
// value, never narrower than declared, so no amount or total prints as "###"; with growing rows
// a narration longer than its cell wraps inside it and its row grows, instead of being cut.
TEST_F(Report, AmountsNeverShowHashesAndNarrationsWrapWhole)
{
    const QString narration = QStringLiteral("BEING GOODS SOLD VIDE BILL NO GST/23-24/1001 DATED 05/04/2023 THROUGH "
                                             "AGENT RAMESH BHAI SURAT");
    ASSERT_GE(narration.size(), 90);
    xmlobj r;
    r.nocolums = 4;
    r.pagebrk = true;
    r.pagelmt = 40;
    r.growrows = true;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("50")}, {QStringLiteral("2"), QStringLiteral("120")},
                {QStringLiteral("3"), QStringLiteral("45")}, {QStringLiteral("4"), QStringLiteral("200")}};
    r.colidx[0].width = QStringLiteral("60");
    r.hdng = QStringLiteral("LEDGER");
    r.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("PARTICULARS"), QStringLiteral("AMOUNT"), QStringLiteral("NOTE")};
    r.pg_head();
    Decimal total;
    r.nolnprint = 1;
    for (int i = 1; i <= 70; ++i) {
        const Decimal amount = i == 1 ? dec("999999999.99") : dec("1234.5");
        total += amount;
        r.xmlrow1 = {QStringLiteral("05/04/2024"), i == 7 ? narration : QStringLiteral("LINE %1").arg(i), QVariant::fromValue(amount),
                     QStringLiteral("N%1").arg(i)};
        r.pg_line();
    }
    r.xmlrow1 = {QStringLiteral("Total"), QString(), QVariant::fromValue(total), QString()};
    r.pg_ftline();
    ASSERT_TRUE(r.xmlshow());

    const zavtest::PdfFacts pdf = printedReport(responder.opened().value(0), tmp.filePath(QStringLiteral("hashes.pdf")));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_FALSE(pdf.text.contains(QStringLiteral("###"))) << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("999999999.99")));
    EXPECT_EQ(total, dec("1000085180.49"));
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("1000085180.49"))) << pdf.text.toStdString();
    EXPECT_EQ(pdf.text.count(QStringLiteral("1234.50")), 69);
    // The narration whole, on lines of its own cell (the note beside it stays apart).
    // (A line may break after a hyphen, as the application breaks it.)
    EXPECT_TRUE(zavtest::wordsInOrder(QString(pdf.text).replace(u'-', QStringLiteral("- ")), QString(narration).replace(u'-', QStringLiteral("- ")))) << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("N7")));
    // Headings on every page.
    EXPECT_GE(pdf.pages, 2);
    EXPECT_EQ(pdf.text.count(QStringLiteral("PARTICULARS")), pdf.pages);
}

// Pages counted by printed height as the rows are made: a narration met again takes the lines
// it takes in its own column, so rows repeating one narration break their pages where rows of
// narrations all different (of the same width) do; in the narrow column the rows grow.
TEST_F(Report, RepeatedNarrationsBreakPagesAsDifferentOnes)
{
    const auto breaks = [](bool repeated, bool narrow) {
        xmlobj r;
        r.nocolums = 3;
        r.pagebrk = true;
        r.growrows = true;
        r.pg_varclear();
        r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("90")},
                    {QStringLiteral("3"), QStringLiteral("420")}};
        r.pg_head();
        for (int i = 0; i < 300; ++i) {
            // Digits are set alike wide, so the bill numbers leave every narration as wide.
            const QString text =
                QStringLiteral("BEING GOODS SOLD VIDE BILL NO %1 THROUGH AGENT RAMESH BHAI").arg(repeated ? 1000 : 1000 + i);
            r.setvalue(r.lastaddrow, 1, QStringLiteral("05/04/2024"));
            r.setvalue(r.lastaddrow, narrow && i % 3 == 0 ? 2 : 3, text);
            r.newline();
        }
        return r.rowbrklist;
    };
    const QStringList repeated = breaks(true, true);
    EXPECT_EQ(repeated, breaks(false, true));
    EXPECT_EQ(breaks(true, false), breaks(false, false));
    EXPECT_GT(repeated.size(), breaks(true, false).size());
}

// A row's cells written before the row above it was finished still count for its height: every
// third row's narration written ahead breaks the pages where the narrations written in their
// own rows do.
TEST_F(Report, ANarrationWrittenAheadGrowsItsOwnRow)
{
    const auto breaks = [](bool ahead) {
        xmlobj r;
        r.nocolums = 2;
        r.pagebrk = true;
        r.growrows = true;
        r.pg_varclear();
        r.colidx = {{QStringLiteral("1"), QStringLiteral("60")}, {QStringLiteral("2"), QStringLiteral("90")}};
        r.pg_head();
        const auto narration = [](int i) { return QStringLiteral("BEING GOODS SOLD VIDE BILL NO %1 THROUGH AGENT").arg(1000 + i); };
        for (int i = 0; i < 300; ++i) {
            r.setvalue(r.lastaddrow, 1, QStringLiteral("05/04/2024"));
            if (i % 3 == 0 && (!ahead || i == 0)) r.setvalue(r.lastaddrow, 2, narration(i));
            if (i % 3 == 2 && ahead) r.setvalue(r.lastaddrow + 1, 2, narration(i + 1));
            r.newline();
        }
        return r.rowbrklist;
    };
    const QStringList own = breaks(false);
    EXPECT_EQ(breaks(true), own);
    EXPECT_FALSE(own.isEmpty());
}

// Landscape, margins, the header and footer, repeated title rows and the line breaks inside a
// cell reach what the application opens.
TEST_F(Report, PageSetupAndLineBreaksReachWhatOpens)
{
    xmlobj r;
    r.nocolums = 2;
    r.pgorient = QStringLiteral("Landscape");
    r.hd = QStringLiteral("&amp;CBANKS OF &quot;PARTIES&quot;");
    r.rowheight_ignore = true;
    r.pg_varclear();
    r.colidx = {{QStringLiteral("1"), QStringLiteral("250")}, {QStringLiteral("2"), QStringLiteral("250")}};
    r.hdng = QStringLiteral("BANK DETAILS");
    r.colhdng1 = {QStringLiteral("PARTY"), QStringLiteral("BANK DETAIL")};
    r.pg_head();
    r.nolnprint = 1;
    for (int i = 1; i <= 60; ++i) {
        r.xmlrow1 = {QStringLiteral("PARTY %1").arg(i), QStringLiteral("STATE BANK OF INDIA&#10;RING ROAD&#10;SBIN0001234")};
        r.pg_line();
    }
    ASSERT_TRUE(r.xmlshow());
    const zavtest::PdfFacts pdf = printedReport(responder.opened().value(0), tmp.filePath(QStringLiteral("setup.pdf")));
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.landscape);
    ASSERT_GE(pdf.pages, 2);
    EXPECT_EQ(pdf.text.count(QRegularExpression(QStringLiteral("PARTY +BANK DETAIL\\n"))), pdf.pages);   // the heading row on every page
    EXPECT_EQ(pdf.text.count(QStringLiteral("BANKS OF \"PARTIES\"")), pdf.pages);   // the file's own header
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("(ADMIN)")));               // and footer
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("-:-:-:-:-:-:- Page 2 -:-:-:-:-:-:-")));
    EXPECT_FALSE(pdf.text.contains(QStringLiteral("INDIARING")));
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QStringLiteral("STATE BANK OF INDIA *\\n *RING ROAD *\\n *SBIN0001234"))))
        << pdf.text.left(1500).toStdString();
}

// ---------------------------------------------------------------- dot-matrix text

const QByteArray kRule31(31, '-');

QByteArray ledgerHead()
{
    return QByteArray("\x12\x1bP") + QByteArray(28, ' ') + "\x0eZAV TEXTILES\x12\r\n" +
           QByteArray(35, ' ') + "\x1b" "E1 Mill Road\x1b" "F\r\n" +
           QByteArray(36, ' ') + "\x1b" "EBhilwara\x1b" "F\r\n" +
           QByteArray(37, ' ') + "\x1b" "ELEDGER\x1b" "F\r\n" +
           "\x1bM" + kRule31 + "\r\n" +
           "Date       Party        Amount\r\n" + kRule31 + "\r\n";
}

TEST_F(Report, DotMatrixLedgerMatchesTheGoldenBytes)
{
    xmlobj r;
    smallLedger(r);
    r.dmp_sizes = QStringLiteral("10,8,10");
    r.dmp_coltype = QStringLiteral("C, c ,N ");
    const QByteArray want = ledgerHead() +
        "05/03/2024 Ram & Co     250.50\r\n" +
        kRule31 + "\r\n" +                                      // the rule row of the text output
        kRule31 + "\r\n" +                                      // the total stands between rules
        "Total" + QByteArray(15, ' ') + "    250.50\r\n" +
        kRule31 + "\r\n" +
        "\r\n\x0c";
    EXPECT_EQ(report::dmpText(r, false).toStdString(), want.toStdString());

    // On screen the bold codes go; pitch, double width and form feed stay.
    const QByteArray view = report::dmpText(r, true);
    EXPECT_FALSE(view.contains("\x1b" "E"));
    EXPECT_TRUE(view.contains("\x0eZAV TEXTILES\x12"));
    EXPECT_TRUE(view.contains("\x1bM"));
}

TEST_F(Report, DotMatrixPagesEndWithPageNumberAndFormFeed)
{
    xmlobj r;
    r.nocolums = 2;
    r.frstpg = 5;
    r.pg_varclear();
    r.colhdng1 = {QStringLiteral("Name"), QStringLiteral("Amt")};
    r.colhdngs1 = {QStringLiteral("Str_Colh2-B,1"), QString()};   // a merged heading over 8+8 columns
    r.dmp_sizes = QStringLiteral("8,8");
    r.dmp_coltype = QStringLiteral("C,N");
    r.printcompname = false;
    r.pg_head();
    r.nolnprint = 1;
    for (int i = 0; i < 70; ++i) {
        r.xmlrow1 = {QStringLiteral("p%1").arg(i), num("250.5")};
        r.pg_line();
    }
    r.setvalue(r.lastaddrow + 2, 2, num("7"));   // two rows left empty before the last one
    const QByteArray text = report::dmpText(r, false);
    const QByteArray rule(18, '-');
    // A head without company: only the codes, then the rule and the merged heading.
    EXPECT_TRUE(text.startsWith(QByteArray("\x12\x1bP\x0e\x12\r\n\x1bM") + rule + "\r\n" + "\x1b" "E      Name\x1b" "F\r\n" + rule + "\r\n"));
    EXPECT_TRUE(text.contains("p0         250.50\r\np1 "));
    const QByteArray pageEnd = rule + "\r\n" + QByteArray(30, ' ') + "Page No.    5\r\n\x0c\x12\x1bP";
    ASSERT_TRUE(text.contains(pageEnd));
    EXPECT_FALSE(text.contains("Page No.    6"));   // the last page carries no number line
    EXPECT_TRUE(text.endsWith("250.50\r\n\r\n\r\n" + QByteArray(13, ' ') + "7.00\r\n\r\n\x0c"));
    // The first page holds 4 head lines and body rows until the counter passes 60.
    const QByteArray firstPage = text.left(text.indexOf(pageEnd));
    EXPECT_EQ(firstPage.count("\r\n"), 61);
}

// A name in Gujarati or Devanagari reaches the dot-matrix text as typed (UTF-8), a character a
// print column, so that what stands after it keeps its column.
TEST_F(Report, DotMatrixTextKeepsIndianNamesAsTyped)
{
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.colhdng1 = {QStringLiteral("Name"), QStringLiteral("Amt")};
    r.dmp_sizes = QStringLiteral("12,10");
    r.dmp_coltype = QStringLiteral("C,N");
    r.printcompname = false;
    r.pg_head();
    r.nolnprint = 1;
    const QString gujarati = QStringLiteral("\u0AB0\u0ABE\u0AAE"), devanagari = QStringLiteral("\u0930\u093E\u092E");
    for (const QString& name : {gujarati, devanagari, QStringLiteral("RAM")}) {
        r.xmlrow1 = {name, num("250.5")};
        r.pg_line();
    }
    const QString text = QString::fromUtf8(report::dmpText(r, false));
    EXPECT_FALSE(text.contains(u'?'));
    QList<qsizetype> ends;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        for (const QString& name : {gujarati, devanagari, QStringLiteral("RAM")})
            if (line.startsWith(name)) ends << line.indexOf(QStringLiteral("250.50"));
    EXPECT_EQ(ends, (QList<qsizetype>{ends.value(0), ends.value(0), ends.value(0)})) << text.toStdString();
    EXPECT_GT(ends.value(0), 0);
}

TEST_F(Report, EmptyDotMatrixReportIsOneFormFeed)
{
    xmlobj r;
    r.nocolums = 2;
    r.pg_varclear();
    r.hdng = QStringLiteral("NOTHING");
    r.pg_head();   // title cells only
    r.dmp_output = true;
    r.dmp_view = true;
    ASSERT_TRUE(r.xmlshow());
    QFile f(tmp.filePath(QStringLiteral("dmpout.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x0c"));
    EXPECT_EQ(responder.viewed(), QStringList{f.fileName()});
}

TEST_F(Report, DotMatrixGoesToTheQueueOfTheSettingAndAFailureIsReported)
{
    xmlobj r;
    smallLedger(r);
    r.dmp_output = true;
    r.dmp_sizes = QStringLiteral("10,8,10");
    r.dmp_coltype = QStringLiteral("C,C,N");
    // No queue set: the user is told where the text stays.
    EXPECT_FALSE(r.xmlshow());
    EXPECT_TRUE(responder.sawText(QStringLiteral("No printer is set for DMP printing")));

    smallLedger(r);
    r.dmp_output = true;
    setSetting(QStringLiteral("DMPPRINTER"), SettingValue::text(QStringLiteral("dotmatrix")));
    EXPECT_TRUE(r.xmlshow());
    EXPECT_EQ(responder.printed(), QStringList{ctx().progFile(QStringLiteral("dmpout.prn"))});
    EXPECT_EQ(responder.shown().back().title, QStringLiteral("dotmatrix"));

    smallLedger(r);
    r.dmp_output = true;
    responder.failPrint = true;
    EXPECT_FALSE(r.xmlshow());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Printing to dotmatrix failed")));

    // A queue name that lp would read as an option is refused before anything runs.
    QString why;
    EXPECT_FALSE(msg::printRaw(ctx().progFile(QStringLiteral("dmpout.prn")), QStringLiteral("-h evil"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("not acceptable")));
}

} // namespace
