// The transport rukka: the dot-matrix file's placement of rukkas, headings, slip columns and
// footers, and the screen's checks, its file and the printed layout of one rukka per transporter.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "resultset.h"
#include "rpttptrukka.h"
#include "rukka.h"
#include "registry.h"
#include "testdb.h"
#include "txt.h"
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file as pages of rows (the form feed between pages, CR LF after each row).
QVector<QStringList> pagesOf(const QByteArray& bytes)
{
    QVector<QStringList> pages;
    // QByteArray::split gives one element when the separator is absent, so even empty output makes
    // one page and first() on the result is valid.
    for (const QByteArray& page : bytes.split('\f')) {
        // Rows end in CR LF, so a page closed by one yields an extra empty string after its last
        // row. Latin-1 turns each byte into one character, so a column in these strings is the
        // same column in the file.
        QStringList rows = QString::fromLatin1(page).split(QStringLiteral("\r\n"));
        pages.append(rows);
    }
    return pages;
}

// Page and row both count from 0. The -1 defaults stand for "not found": QVector::value(0) on an
// empty list returns this Spot, which equals no real place, so a missing row fails the comparison
// instead of reading past the end.
struct Spot {
    int page = -1, row = -1;
    bool operator==(const Spot& o) const { return page == o.page && row == o.row; }
};
// GoogleTest prints the two sides of a failed comparison through this operator, also for the
// elements of a QVector<Spot>. Without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& o, const Spot& s) { return o << "page " << s.page << " row " << s.row; }

// Where each row beginning with `start` (after leading blanks) stands.
QVector<Spot> spots(const QVector<QStringList>& pages, const QString& start)
{
    // Hits are collected page by page and top to bottom, so the expected lists must be written in
    // that order too.
    QVector<Spot> out;
    for (int p = 0; p < pages.size(); ++p)
        for (int r = 0; r < pages[p].size(); ++r)
            if (pages[p][r].trimmed().startsWith(start)) out.append({p, r});
    return out;
}

// All four lines are filled, so the block takes rows 0 to 3 and "Rukka for Transport" falls on row
// 4. The row numbers expected below depend on that height.
const RukkaCompany kCompany{QStringLiteral("SHREE TEXTILES"), QStringLiteral("12 RING ROAD"), QStringLiteral("NEAR MARKET"),
                            QStringLiteral("SURAT")};

// Builds slips of one transporter that differ in their number alone, counted up from firstNo. A
// count of 1 with a changing id, appended in a loop, gives the interleaved transporters of the
// later tests.
QVector<RukkaSlip> run(qint64 id, const QString& name, int count, int firstNo = 1)
{
    QVector<RukkaSlip> out;
    for (int i = 0; i < count; ++i)
        out.append({id, name, QString::number(firstNo + i), QStringLiteral("BOMBAY"), QStringLiteral("PARTY"), QStringLiteral("24AB"),
                    Decimal(100)});
    return out;
}

// Slips stand two rows apart. With the first on row 10, the total of n slips is on row 10 + 2n +
// 1: row 33 for 11 slips, row 35 for 12. A second rukka on the same page starts at row 37, so its
// heading line is on 37 + 4 = 41.
TEST(RukkaText, RukkasArePlacedByTheRowsTheyLeave)
{
    struct Case {
        const char* what;
        QVector<int> sizes;         // slips of consecutive transporters
        QVector<Spot> heads;        // "Rukka for Transport" of each rukka heading
        QVector<Spot> totals;       // "Total Bales" of each rukka
    };
    // With 11 slips the footer ends on row 34 and the next rukka still starts at row 37. With 12
    // it ends on row 36 and the next rukka opens page 1. In the last case the slips from row 47
    // reach row 59 with the seventh; the eighth is on row 10 of page 1, so the total is on row 13.
    const Case cases[] = {
        // A four-row company block: first slip on row 10; 11 slips end at row 30, footer 32 to 34.
        {"11 slips share the page", {11, 1}, {{0, 4}, {0, 41}}, {{0, 33}, {0, 50}}},
        {"12 slips do not", {12, 1}, {{0, 4}, {1, 4}}, {{0, 35}, {1, 13}}},
        // 26 slips fill rows 10 to 60; the footer opens the next page, the next rukka at 37 there.
        {"26 slips", {26, 1}, {{0, 4}, {1, 41}}, {{1, 1}, {1, 50}}},
        // A rukka from row 37 takes 7 slips; the 8th goes under the heading on the next page.
        {"second rukka runs over", {11, 8}, {{0, 4}, {0, 41}, {1, 4}}, {{0, 33}, {1, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<RukkaSlip> slips;
        // The ids run 1, 2 and the names T1, T2, so both change between the runs and each run must
        // become a rukka of its own.
        for (int i = 0; i < c.sizes.size(); ++i) slips += run(i + 1, QStringLiteral("T%1").arg(i + 1), c.sizes[i]);
        const QByteArray bytes = rukkaText(kCompany, QStringLiteral("As on : 05/04/2024"), slips);
        EXPECT_FALSE(bytes.endsWith('\f')) << "no form feed at the end";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // The file is cut up once, and headings, totals and first slip are then looked up in the
        // same pages, so the three checks describe one layout.
        const QVector<QStringList> pages = pagesOf(bytes);
        EXPECT_EQ(spots(pages, QStringLiteral("Rukka for Transport : ")), c.heads);
        EXPECT_EQ(spots(pages, QStringLiteral("Total Bales :")), c.totals);
        // Each transporter numbers its slips from 1, so this text is found more than once;
        // value(0) takes the first hit, which belongs to the first transporter.
        EXPECT_EQ(spots(pages, QStringLiteral("1          BOMBAY")).value(0), (Spot{0, 10})) << "the first slip";
        for (const QStringList& page : pages) EXPECT_LE(page.size(), 63) << "61 rows and the row after the last CR LF";
    }
}

TEST(RukkaText, HeadingBlockAndSlipColumns)
{
    // Each field tests one formatting rule: the number carries blanks to trim, the station and the
    // party are too long for their columns, the tax number is empty, and the amount has one
    // decimal where two are printed.
    QVector<RukkaSlip> slips = {{7, QStringLiteral("SPEED CARGO"), QStringLiteral(" 15 "), QStringLiteral("AHMEDABAD CITY NORTH"),
                                 QString(40, u'P'), QString(), Decimal::fromString(u"1234.5")}};
    // Empty second address line and city: the block closes up; the first line stays as a blank row.
    const QByteArray bytes = rukkaText({QStringLiteral("ABCDEFGHIJKLM"), QString(), QString(), QString()},
                                       QStringLiteral("From : 01/04/2024  Upto : 30/04/2024"), slips);
    const QStringList rows = pagesOf(bytes).first();
    // The columns start at 0, 11, 27, 58 and 82, each title plus the blanks after it giving the
    // width: 7 + 4 = 11 for the number, 7 + 9 = 16 for the station, 10 + 21 = 31 for the party.
    const QString rule(87, u'-');
    const QString heading = QStringLiteral("BALE NO") + QString(4, u' ') + QStringLiteral("STATION") + QString(9, u' ')
                            + QStringLiteral("PARTY NAME") + QString(21, u' ') + QStringLiteral("LST/TIN") + QString(17, u' ')
                            + QStringLiteral("VALUE");
    // This checks the literal built just above, not the program: the title line must be as long as
    // the rule, or the row comparison below would fail for the wrong reason.
    ASSERT_EQ(heading.size(), 87);
    // The slip row loses " NORTH" and ten of the forty P, and the empty tax number stays as
    // blanks: 11 + 16 + 30 + 17 = 74 characters before the amount. The last empty string is what
    // follows the final CR LF.
    const QStringList expected = {
        QString(34, u' ') + QStringLiteral("ABCDEFGHIJKLM"),     // 13 letters: 40 - 6
        QString(),
        QStringLiteral("Rukka for Transport : SPEED CARGO"),
        QStringLiteral("From : 01/04/2024  Upto : 30/04/2024"),
        rule,
        heading,
        QString(82, u' ') + QStringLiteral("(Rs.)"),
        rule,
        QStringLiteral("15") + QString(9, u' ') + QStringLiteral("AHMEDABAD CITY  ") + QString(30, u'P') + QString(17, u' ')
            + QStringLiteral("     1234.50"),
        QString(),
        rule,
        QString(30, u' ') + QStringLiteral("Total Bales :      1"),
        rule,
        QString(),
    };
    EXPECT_EQ(rows, expected);
    // The amount is right-aligned in twelve columns from 74 to 85. Checking it apart from the
    // whole list names the misplaced column directly when the layout shifts.
    EXPECT_EQ(rows[8].mid(74), QStringLiteral("     1234.50"));
}

// Three transporters: SPEED CARGO with 11 slips (a long party name, 1234.5), then two of the
// name ROADWAYS interleaving by slip number. The file against its golden bytes; a differing
// one is left in the temporary folder for a look.
TEST(RukkaText, GoldenBytesOfThreeTransporters)
{
    // The numbers 101 to 111 have three digits, unlike the short ones of the other tests, and the
    // 11 slips fill the longest rukka that still shares its page.
    QVector<RukkaSlip> slips = run(5, QStringLiteral("SPEED CARGO"), 11, 101);
    slips[0].party = QStringLiteral("MAHALAXMI SILK MILLS PRIVATE LIMITED SURAT");
    slips[0].netamt = Decimal::fromString(u"1234.5");
    // Odd numbers go to id 1 and even ones to id 2, so slips 201 to 204 change transporter at each
    // step and make four rukkas of one bale.
    for (int no = 1; no <= 4; ++no) slips += run(no % 2 ? 1 : 2, QStringLiteral("ROADWAYS"), 1, 200 + no);
    const QByteArray out = rukkaText(kCompany, QStringLiteral("From : 01/04/2024  Upto : 30/04/2024"), slips);
    // ZAV_TEST_GOLDEN is joined to the file name as adjacent string literals. The file is opened
    // without QIODevice::Text, so its CR LF pairs are compared as they are.
    QFile g(QStringLiteral(ZAV_TEST_GOLDEN "/tptrukka.txt"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray want = g.readAll();
    if (out != want) {
        QFile keep(QDir::temp().filePath(QStringLiteral("zav-tptrukka.txt")));
        if (keep.open(QIODevice::WriteOnly)) keep.write(out);
    }
    EXPECT_EQ(out, want);
}

TEST(RukkaText, SameNamedTransportersAlternateByTheirIds)
{
    QVector<RukkaSlip> slips;
    // The ids run 1, 2, 1, 2 under one name. Breaking on the name would give one rukka of four
    // bales, and collecting by id two rukkas of two; a break at each change of id gives four of
    // one.
    for (int no = 1; no <= 4; ++no) slips += run(no % 2 ? 1 : 2, QStringLiteral("ROADWAYS"), 1, no);
    const QVector<QStringList> pages = pagesOf(rukkaText(kCompany, QStringLiteral("x"), slips));
    EXPECT_EQ(spots(pages, QStringLiteral("Rukka for Transport : ROADWAYS")).size(), 4);
    EXPECT_EQ(spots(pages, QStringLiteral("Total Bales :      1")).size(), 4);
}

// ---- the screen ----

class Rukka : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use the context and the
        // database.
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The program folder is shared through ctx(), so the real one is kept here for TearDown.
        // The temporary folder takes its place and receives a copy of the label layout, which
        // keeps the files written by the tests out of the real folder.
        m_prog = ctx().progdir;
        QDir().mkpath(dir.filePath(QStringLiteral("labels")));
        QFile::copy(m_prog + QStringLiteral("/labels/transportrukka.json"), dir.filePath(QStringLiteral("labels/transportrukka.json")));
        ctx().progdir = dir.path();
        for (const char* t : {"topenh", "mas", "mtpt"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Two transporters of one name and a third; slip A7 reads 0; one without party, one outside.
        ok(QStringLiteral("INSERT INTO mtpt (id, name) VALUES (1, 'ROADWAYS'), (2, 'ROADWAYS'), (3, 'ALPHA');"
                          "INSERT INTO mas (id, name, rstno) VALUES (1, 'RAJ TEXTILES', '24ABC'), (2, 'MOHAN', '');"
                          "INSERT INTO topenh (uid, date, psno, station, id_mas, id_mtpt, netamt) VALUES "
                          "(1, '20240405', '3', 'SURAT', 1, 1, 10), (2, '20240405', '4', 'SURAT', 2, 2, 20),"
                          "(3, '20240406', '5', 'PUNE', 1, 1, 30), (4, '20240406', '12', 'DELHI', 2, 3, 40),"
                          "(5, '20240406', '6', 'X', 0, 1, 50), (6, '20240501', '90', 'X', 1, 1, 60), (7, '20240407', 'A7', 'X', 1, 3, 70)"));
        setSetting(QStringLiteral("DMPPRINTER"), SettingValue::text(QStringLiteral("dotmatrix")));
    }
    void TearDown() override
    {
        // The temporary folder is deleted with this fixture, so the context must stop pointing to
        // it before another test runs.
        ctx().progdir = m_prog;
        DbTest::TearDown();
    }
    // The dates are set before fillBaleRange() because the slip bounds are taken from the slips of
    // that period: April gives 12 as the upper bound, although slip 90 exists in May.
    std::unique_ptr<rpttptrukka> screen(const QDate& from, const QDate& to)
    {
        auto s = std::make_unique<rpttptrukka>();
        s->show();
        s->dateRange()->setRange(from, to);
        s->fillBaleRange();
        return s;
    }
    QByteArray file() const
    {
        // A missing file reads as empty bytes, the same as an empty one. Tests that need to tell
        // them apart ask QFile::exists.
        QFile f(dir.filePath(QStringLiteral("tptrukka.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString m_prog;
};

TEST_F(Rukka, ChecksRangesAndKeepsTheFileWhenNothingIsWritten)
{
    auto s = screen(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(numOf(s->baleFrom()->value()), Decimal(0)) << "A7 reads 0";
    EXPECT_EQ(numOf(s->baleTo()->value()), Decimal(12));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    // These bytes are the reference for the loop below: each rejected print must leave them
    // unchanged.
    const QByteArray first = file();
    EXPECT_EQ(responder.viewed(), QStringList{dir.filePath(QStringLiteral("tptrukka.txt"))});
    const QVector<QStringList> pages = pagesOf(first);
    // ALPHA (slips 0 and 12), then ROADWAYS 1, 2, 1 by slip number; the slip without party is left out.
    EXPECT_EQ(spots(pages, QStringLiteral("Rukka for Transport : ALPHA")).size(), 1);
    EXPECT_EQ(spots(pages, QStringLiteral("Rukka for Transport : ROADWAYS")).size(), 3);
    EXPECT_EQ(spots(pages, QStringLiteral("Total Bales :      2")).size(), 1);
    EXPECT_TRUE(first.contains("From : 01/04/2024  Upto : 30/04/2024"));
    // A slip number opens its row, so a line feed followed by "6 " could come only from slip 6 at
    // the start of a row.
    EXPECT_FALSE(first.contains("\n6 ")) << "no party, no slip";

    struct Case {
        const char* what;
        QDate from, to;
        int baleFrom, baleTo;
        const char* text;
        const char* title;
    };
    // Slips 40 to 50 miss April's highest number, 12. In the June case 0 to 99 would admit any
    // number in the data, so the dates alone leave nothing to print.
    const Case cases[] = {
        {"inverted slips", QDate(2024, 4, 1), QDate(2024, 4, 30), 9, 3, "Bales From and To Range Invalid", "ZAV:Error"},
        {"no slip", QDate(2024, 4, 1), QDate(2024, 4, 30), 40, 50, "No Transction", "ZAV::Error"},
        {"no day", QDate(2024, 6, 1), QDate(2024, 6, 2), 0, 99, "No Transction", "ZAV::Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        s->dateRange()->setRange(c.from, c.to);
        s->baleFrom()->setValue(QVariant::fromValue(Decimal(c.baleFrom)));
        s->baleTo()->setValue(QVariant::fromValue(Decimal(c.baleTo)));
        EXPECT_FALSE(s->print());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(responder.shown()[0].title, QLatin1String(c.title));
        EXPECT_TRUE(responder.printed().isEmpty());
        EXPECT_EQ(file(), first) << "the file is not rewritten";
        // An inverted range is a mistake in a field, so the cursor must return to the first bound.
        // The other two cases make no demand on the focus.
        if (c.baleFrom > c.baleTo) {
            EXPECT_EQ(s->focusWidget(), s->baleFrom());
        }
    }

    // One day: "As on : "; a refusing queue leaves the file whole and says so.
    responder.clear();
    s->dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    // Replaces the bounds 0 to 99 left by the last case with those of the slips of this one day.
    s->fillBaleRange();
    responder.failPrint = true;
    EXPECT_FALSE(s->print());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Printing to dotmatrix failed"))) << responder.texts().join(u'|').toStdString();
    // The file is written before it goes to the queue, so it holds the new day although print()
    // returned false. It also serves as the reference for the refused query below.
    const QByteArray day = file();
    EXPECT_TRUE(day.contains("\r\nAs on : 05/04/2024\r\n"));
    EXPECT_TRUE(day.endsWith("-\r\n")) << "whole, up to the last rule";
    responder.failPrint = false;
    responder.clear();
    EXPECT_TRUE(s->print());
    EXPECT_EQ(responder.printed(), QStringList{dir.filePath(QStringLiteral("tptrukka.txt"))});

    // A refused query: "Server Error", and nothing written.
    responder.clear();
    ok(QStringLiteral("ALTER TABLE mtpt RENAME TO mtpt_away"));
    EXPECT_FALSE(s->view());
    // The table gets its name back before the checks, since a failing ASSERT leaves the test at
    // once and would skip the renaming.
    ok(QStringLiteral("ALTER TABLE mtpt_away RENAME TO mtpt"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_EQ(file(), day);
}

// The "-" makes pdftotext write to standard output. If the program cannot be started the text is
// empty, so the callers' counts read 0 and the test fails.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Rukka, ReportGenerateHasOneRukkaPerTransporter)
{
    auto s = screen(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // Button 2 selects the printed layout in place of the dot-matrix file. view() then hands over
    // the path of a PDF, which is read back as text.
    s->output()->button(2)->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QList<msg::Shown> previews = responder.shownOf(QStringLiteral("preview"));
    ASSERT_EQ(previews.size(), 1);
    const QString text = pdfText(previews[0].text);
    EXPECT_EQ(text.count(QStringLiteral("Rukka for Transport : ROADWAYS")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Rukka for Transport : ALPHA")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("RAJ TEXTILES")));
    EXPECT_TRUE(text.contains(QStringLiteral("30/04/2024")));
    // Each test gets a new fixture with its own empty folder, so the file could only have come
    // from this view().
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tptrukka.txt")))) << "no text file for the layout";

    responder.clear();
    ASSERT_TRUE(s->print());
    const QList<msg::Shown> printed = responder.shownOf(QStringLiteral("printpages"));
    ASSERT_EQ(printed.size(), 1);
    // Three rukkas for ROADWAYS and one for ALPHA make four totals.
    EXPECT_EQ(pdfText(printed[0].text).count(QStringLiteral("Total Bales :")), 4);
}

} // namespace
