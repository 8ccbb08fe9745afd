/*
 * Checks the start-up routines that set the shared context, the environment and the version texts,
 * and how the local table engine compares texts. ctx() and CapsLock are shared by the whole
 * process, so the tests first put known values there and then call the routine. Expected lists are
 * spelled out by position, because entries are picked by index.
 */
#include "capslock.h"
#include "context.h"
#include "dates.h"
#include "env.h"
#include "resultset.h"
#include "version.h"
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Envset, GivesTheDefaultsOfTheWorkingContext)
{
    // Fills the fields with values unlike the defaults, so that a field envset() leaves alone
    // shows up as a failure.
    Context& c = ctx();
    c.compmode = 2;
    c.compcn = 7;
    c.softcon = 3;
    c.branchcode = QStringLiteral("9");
    c.time2delauth = 12345;
    c.pg = 4;
    c.uname = QStringLiteral("SOMEONE");
    c.colidx = {QStringLiteral("a"), QStringLiteral("b")};
    // Off beforehand, so that finding it on afterwards proves envset() switched it on.
    CapsLock::instance().setOn(false);

    envset();

    const QDate today = QDate::currentDate();
    EXPECT_EQ(c.compcn, -1);
    EXPECT_EQ(c.softcon, -1);
    // The mode set before the call survives it and is also copied to compmodeorg; it is the one
    // field here that is not reset.
    EXPECT_EQ(c.compmodeorg, 2);
    EXPECT_EQ(c.compmode, 2);
    EXPECT_EQ(c.branchcode, QStringLiteral("1"));
    EXPECT_EQ(c.dtbegfyr, today);
    EXPECT_EQ(c.dtendfyr, today);
    EXPECT_EQ(c.date1, today);
    EXPECT_EQ(c.date2, today);
    EXPECT_EQ(c.time2delauth, 0);
    EXPECT_EQ(c.pg, 0);
    EXPECT_TRUE(c.uname.isEmpty());
    EXPECT_TRUE(c.lgrfirstdate.isEmpty());
    EXPECT_TRUE(c.compname.isEmpty());
    // One empty text, not an empty list: the first element exists right after the set-up.
    EXPECT_EQ(c.colidx, QStringList{QString()});
    EXPECT_EQ(c.xmlrows1, QStringList{QString()});
    EXPECT_EQ(c.bale1, QStringLiteral("          "));
    EXPECT_EQ(c.excelnextline, QStringLiteral("&#10;"));
    // Character 27 is the escape character that begins a printer command; the letter after it
    // selects the pitch.
    EXPECT_EQ(c.cpi12, QString(QChar(27)) + u'M');
    EXPECT_EQ(c.cpi10, QString(QChar(27)) + u'P');
    EXPECT_EQ(c.word_pg_size, 7);
    EXPECT_EQ(c.word_pg_orient, 0);
    // The build version is the project's version: dot-separated numbers.
    EXPECT_EQ(c.prjbuildver, VersionResource::fileVersion());
    // At least two numbers are needed: "1.2" and "1.2.3" match, "1" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)+$")).match(c.prjbuildver).hasMatch()) << c.prjbuildver.toStdString();
    EXPECT_TRUE(CapsLock::instance().isOn());
    // envset() keeps the mode, so the 2 from above would otherwise carry over into later tests.
    c.compmode = 1;
}

// Together with the test above this shows that envset() sets the state to on and does not toggle
// it.
TEST(Envset, CapsLockThatWasOnStaysOn)
{
    CapsLock::instance().setOn(true);
    envset();
    EXPECT_TRUE(CapsLock::instance().isOn());
}

TEST(Envset, FillsTheFixedLists)
{
    envset();
    const Context& c = ctx();
    // The list is one text split at commas, so a comma inside a name would shift the count and the
    // positions.
    const QStringList procs = c.proclist.split(u',');
    ASSERT_EQ(procs.size(), 13);
    EXPECT_EQ(procs.first(), QStringLiteral("Jet"));
    EXPECT_EQ(procs[1], QStringLiteral("Jiger"));
    EXPECT_EQ(procs.last(), QStringLiteral("Factory Building"));
    const QStringList units = c.unitlist.split(u',');
    ASSERT_EQ(units.size(), 7);
    EXPECT_EQ(units.first(), QStringLiteral("Dyeing"));
    EXPECT_EQ(units.last(), QStringLiteral("Factory Building"));
    EXPECT_EQ(c.gstyear, (QStringList{"2017-2018", "2018-2019", "2019-2020", "2020-2021", "2021-2022"}));

    // Asserted before any indexing, since the highest entry read below is number 54, at index 53.
    ASSERT_EQ(c.arrewbuqc.size(), 54);
    struct { int no; const char* entry; } uqc[] = {
        {1, "BAGS,BAG"}, {13, "CUBIC FEET,CBM"}, {14, "CUBIC METERS,CBM"}, {21, "HUNDRED KILOMETERS,OTH"},
        {27, "LITRES,OTH"}, {29, "METRIC TON,OTH"}, {30, "MILILITRE,MLT"}, {31, "MILLI LITRES,MLT"},
        {38, "QUINTALS,QTL"}, {54, "YARDS,YDS"}};
    // The table numbers entries from 1 and the list from 0, so entry 13 is read at index 12.
    for (const auto& e : uqc) EXPECT_EQ(c.arrewbuqc[e.no - 1], QString::fromLatin1(e.entry)) << e.no;
    // Counts the units that fall under the catch-all code, so a unit wrongly given or denied it is
    // noticed even if it is not in the sample above.
    EXPECT_EQ(c.arrewbuqc.filter(QStringLiteral(",OTH")).size(), 8);

    EXPECT_EQ(c.exptypes, (QStringList{"01 Other", "02 Reverse Charge Liable", "03 Reverse Charge Liable Non Refundable",
                                       "04 Nil Rated", "05 NON GST", "06 Exempted", "07 GST PAID (PUR.BILL)"}));
    EXPECT_EQ(c.invtypes, (QStringList{"01 Regular", "02 SEZ with payments", "03 SEZ without payments",
                                       "04 Deemed Export", "05 Without Pay", "06 With Pay"}));
}

// The local engine compares texts whole, ignoring trailing blanks, whatever the set-up did.
TEST(LocalEngine, ComparesTextsWholeIgnoringTrailingBlanks)
{
    ResultSet* t = local::create(QStringLiteral("cmptexts"),
                                 {{QStringLiteral("a"), Kind::Text, 10, 0}, {QStringLiteral("b"), Kind::Text, 10, 0}});
    ASSERT_NE(t, nullptr);
    // "A" and "AB" are tried both ways round, because a comparison that stops at the end of one
    // side would call them equal in one order. The last case shows that letter case counts.
    struct { const char* a; const char* b; bool equal; } cases[] = {
        {"A", "A  ", true}, {"A  ", "A", true}, {"A", "AB", false}, {"AB", "A", false}, {"a", "A", false}};
    for (const auto& k : cases) {
        // Emptied for each case, so the count covers a single row: 1 means equal, 0 means
        // different.
        t->zap();
        t->append({{QStringLiteral("a"), QString::fromLatin1(k.a)}, {QStringLiteral("b"), QString::fromLatin1(k.b)}});
        EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM cmptexts WHERE a = b")).toInt(), k.equal ? 1 : 0)
            << "'" << k.a << "' = '" << k.b << "'";
    }
    unUSE(QStringLiteral("cmptexts"));
}

TEST(Basicenv, DatesAreBritishWithTheCentury)
{
    basicenv();
    // Day and month are both below 13, so a month-first reading would also be a valid date, 4 May,
    // and the check tells the two apart.
    const QDate d = ctod(QStringLiteral("05/04/2024"));
    EXPECT_EQ(d, QDate(2024, 4, 5));
    EXPECT_EQ(dtoc(d), QStringLiteral("05/04/2024"));
    // The default locale must agree with dtoc(), so that dates shown by Qt itself look the same.
    EXPECT_EQ(QLocale().toString(d, QLocale::ShortFormat), QStringLiteral("05/04/2024"));
}

TEST(Basicenv, ClosesTheOpenLocalTables)
{
    local::create(QStringLiteral("stillopen"), {{QStringLiteral("x"), Kind::Text, 5, 0}});
    // Makes sure the table really was open; otherwise the null result after basicenv() would prove
    // nothing.
    ASSERT_NE(rs(QStringLiteral("stillopen")), nullptr);
    basicenv();
    EXPECT_EQ(rs(QStringLiteral("stillopen")), nullptr);
}

// envset() goes first because it fills prjbuildver, which is compared with subver here. The blank
// at the end of the version text is part of the expected value.
TEST(Softver, SetsTheVersionTexts)
{
    envset();
    softver();
    EXPECT_EQ(ctx().version, QStringLiteral("Weftra GST Ready "));
    EXPECT_EQ(ctx().subver, ctx().prjbuildver);
}
