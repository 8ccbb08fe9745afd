// The party/quality/rate grey register: a line per bill, quality and rate with the bill's bales,
// rate and quality totals that run on across parties, the opening bills left out, the book and
// date choices.
#include "anagreypurrate.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "reportcells.h"
#include "screenshot.h"
#include "testdb.h"
#include <QCheckBox>

namespace {

// Checks the grey register by building a few purchase bills, running the screen and comparing its
// rows as text. SetUp stores headers in tpurh and quality lines in tpurl, joined by uid, with two
// books and two bills whose numbers start with OP. screen() supplies the plain register, while the
// group-wise tests construct the form themselves with its first argument true. Both read their
// rows back through shownRows, and view() must run before there are any. Tests that need further
// bills add them on top of SetUp, so new literals here alter the totals expected below.
class GreyRate : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"tpurh", "tpurl", "mas", "mbook", "mprd"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The values are picked to separate similar columns. G1 has date 2 April but bdate 1
        // April, and the register prints the latter; its second line has an adl of 10, so 3,000
        // prints as 3,010. One opening bill starts with a space and the other is in small letters,
        // so neither a case-sensitive nor an untrimmed match would drop both. G5 has price and
        // amount 0, which print as blanks.
        ok(QStringLiteral(
            "INSERT INTO mbook (id, name, type, bktype, book) VALUES (1, 'GREY', 'P', 1, 'PUR'), (2, 'YARN', 'P', 5, 'PUR');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'ALPHA', 'SURAT'), (2, 'BETA', '');"
            "INSERT INTO mprd (id, name) VALUES (1, 'CAMBRIC'), (2, 'POPLIN');"
            "INSERT INTO tpurh (uid, id_mbook, id_mas, date, bn, bdate, grno, nobales) VALUES "
            "(1, 1, 1, '20240402', 'G1', '2024-04-01', 'LR1', 10), (2, 2, 2, '20240403', 'G2', '2024-04-02', '', 4),"
            "(3, 1, 2, '20240404', ' OP/12', '2024-04-04', '', 1), (4, 1, 2, '20240405', 'op5', '2024-04-05', '', 1),"
            "(5, 1, 2, '20240406', 'G5', '2024-04-06', '', 2);"
            "INSERT INTO tpurl (uid, id_mas, date, bn, id_mprd, price, pcs, meter, amt, adl) VALUES "
            "(1, 1, '20240402', 'G1', 1, 50, 2, 100, 5000, 0), (1, 1, '20240402', 'G1', 1, 60, 1, 50, 3000, 10),"
            "(2, 2, '20240403', 'G2', 1, 60, 1, 40, 2400, 0), (3, 2, '20240404', ' OP/12', 1, 60, 9, 9, 9, 0),"
            "(4, 2, '20240405', 'op5', 1, 60, 9, 9, 9, 0), (5, 2, '20240406', 'G5', 2, 0, 3, 30, 0, 0)"));
    }
    std::unique_ptr<anagreypurrate> screen()
    {
        auto s = std::make_unique<anagreypurrate>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        // Choosing a book has no effect until bookTick is set: the first test uses this screen and
        // still gets G2 of book 2.
        s->bookList()->setSeleval(1);
        return s;
    }
    static QStringList rows(const anagreypurrate& s)
    {
        QStringList out;
        // Joining with '|' keeps empty cells visible, so a total in the wrong column fails the
        // comparison.
        for (const QStringList& r : shownRows(s, QStringLiteral("SN."))) out << r.join(u'|');
        return out;
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST_F(GreyRate, RateAndQualityTotalsOnTheirChangesOnly)
{
    auto s = screen();
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("PARTY/QUALITY/RATE WISE GREY REGISTER"));
    EXPECT_EQ(s->report().hdng2, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024"));
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    // Rate 60 runs from ALPHA's G1 to BETA's G2, so its total comes after both: 50 + 40 = 90
    // metres and 3,010 + 2,400 = 5,410. G1's 10 bales count on both of its lines, which makes
    // CAMBRIC 10 + 10 + 4 = 24 and the grand total 26.
    EXPECT_EQ(rows(*s), (QStringList{
                            "    1|01/04/2024|G1|ALPHA|CAMBRIC|50.00|2.00|100.00|5000.00|LR1|10.00",
                            "|||Rate Total|||2.00|100.00|5000.00||10.00",
                            "    2|01/04/2024|G1|ALPHA|CAMBRIC|60.00|1.00|50.00|3010.00|LR1|10.00",
                            "    3|02/04/2024|G2|BETA|CAMBRIC|60.00|1.00|40.00|2400.00||4.00",
                            "|||Rate Total|||2.00|90.00|5410.00||14.00",
                            "||||Quality Total||4.00|190.00|10410.00||24.00",
                            "    4|06/04/2024|G5|BETA|POPLIN||3.00|30.00|||2.00",
                            "|||Rate Total|||3.00|30.00|||2.00",
                            "||||Quality Total||3.00|30.00|||2.00",
                            "|||Grand Total|||7.00|220.00|10410.00||26.00",
                        }))
        << rows(*s).join(u'\n').toStdString();
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "greyrate");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    // Text is compared after squeezing, so the words searched for are written with single spaces
    // whatever the column widths.
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"PARTY/QUALITY/RATE WISE GREY REGISTER", "Grand Total 7.00 220.00 10410.00 26.00", "PCS/ METER/"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

TEST_F(GreyRate, BookAndDateChoices)
{
    auto s = screen();
    s->bookTick()->setChecked(true);
    s->dateTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    // With both ticks set, G2 of the other book is gone and the rate and quality totals are left
    // out. The grand total remains: 5,000 + 3,010 = 8,010, with bales 10 + 10 + 2 = 22.
    EXPECT_EQ(rows(*s), (QStringList{
                            "    1|01/04/2024|G1|ALPHA|CAMBRIC|50.00|2.00|100.00|5000.00|LR1|10.00",
                            "    2|01/04/2024|G1|ALPHA|CAMBRIC|60.00|1.00|50.00|3010.00|LR1|10.00",
                            "    3|06/04/2024|G5|BETA|POPLIN||3.00|30.00|||2.00",
                            "|||Grand Total|||6.00|180.00|8010.00||22.00",
                        }))
        << rows(*s).join(u'\n').toStdString();
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 1));
    responder.clear();
    // The first view() already wrote a workbook, so the count is compared with this value and not
    // with zero.
    const auto before = folder.written().size();
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1) << said().toStdString();
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(folder.written().size(), before) << "no new workbook";
}

// A bill of two qualities at one rate: a line per quality. The rate does not change between
// them, so the first quality's total is its "Quality Total" alone; both carry the bill's bales.
// One day: the date line reads "AS ON DATE : ".
TEST_F(GreyRate, TwoQualitiesAtOneRateOnOneDay)
{
    // POPLIN is inserted ahead of CAMBRIC, yet CAMBRIC is expected first, so the order comes from
    // the register and not from the order of entry.
    ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (3, 'GAMMA', 'VAPI');"
                      "INSERT INTO tpurh (uid, id_mbook, id_mas, date, bn, bdate, grno, nobales) VALUES (7, 1, 3, '20240408', 'G7', '2024-04-08', 'LR7', 5);"
                      "INSERT INTO tpurl (uid, id_mas, date, bn, id_mprd, price, pcs, meter, amt, adl) VALUES "
                      "(7, 3, '20240408', 'G7', 2, 70, 2, 20, 1400, 0), (7, 3, '20240408', 'G7', 1, 70, 1, 10, 700, 0)"));
    auto s = screen();
    s->dateRange()->setRange(QDate(2024, 4, 8), QDate(2024, 4, 8));
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng2, QStringLiteral("AS ON DATE : 08/04/2024"));
    // The rate total after POPLIN holds 20 metres, not 30: a change of quality restarts the rate
    // sum even though the rate is still 70. The grand total counts the 5 bales once per line, 10
    // in all.
    EXPECT_EQ(rows(*s), (QStringList{
                            "    1|08/04/2024|G7|GAMMA|CAMBRIC|70.00|1.00|10.00|700.00|LR7|5.00",
                            "||||Quality Total||1.00|10.00|700.00||5.00",
                            "    2|08/04/2024|G7|GAMMA|POPLIN|70.00|2.00|20.00|1400.00|LR7|5.00",
                            "|||Rate Total|||2.00|20.00|1400.00||5.00",
                            "||||Quality Total||2.00|20.00|1400.00||5.00",
                            "|||Grand Total|||3.00|30.00|2100.00||10.00",
                        }))
        << rows(*s).join(u'\n').toStdString();
}

// The group-wise register: the group's lines of its book, "OPE" left out in any case, the bill
// amount, the average rate; and its summary, read only for a book of code PUR.
TEST_F(GreyRate, GroupWiseRegisterAndSummary)
{
    // Setting id_mgrp to id puts CAMBRIC in COTTON and POPLIN in SYN. The new bill 'Ope/12' is the
    // one that must be left out here.
    ok(QStringLiteral("DELETE FROM mgrp; INSERT INTO mgrp (id, name) VALUES (1, 'COTTON'), (2, 'SYN');"
                      "UPDATE mprd SET id_mgrp = id; UPDATE tpurh SET billamt = 8010 WHERE uid = 1;"
                      "INSERT INTO tpurh (uid, id_mbook, id_mas, date, bn, bdate, nobales) VALUES (6, 1, 1, '20240407', 'Ope/12', '2024-04-07', 1);"
                      "INSERT INTO tpurl (uid, id_mas, date, bn, id_mprd, price, pcs, meter, amt, adl) VALUES (6, 1, '20240407', 'Ope/12', 1, 60, 5, 5, 5, 0)"));
    anagreypurrate s(true, nullptr);
    s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    s.bookList()->setSeleval(1);
    s.groupList()->setSeleval(1);
    ASSERT_TRUE(s.view()) << said().toStdString();
    EXPECT_EQ(s.report().hdng2, QStringLiteral("Quality Group : COTTON FROM :01/04/2024 Upto 30/04/2024"));
    EXPECT_EQ(s.report().colhdng1[10], QStringLiteral("BILL AMT"));
    QStringList got;
    for (const QStringList& r : shownRows(s, QStringLiteral("SN."))) got << r.join(u'|');
    const QString all = got.join(u'\n');
    EXPECT_FALSE(all.contains(QLatin1String("Ope/12"))) << all.toStdString();
    // ' OP/12' is dropped by the plain register but kept by this one, whose exclusion asks for
    // "OPE". POPLIN is missing because it belongs to the other group.
    EXPECT_TRUE(all.contains(QLatin1String(" OP/12")) && !all.contains(QLatin1String("POPLIN"))) << all.toStdString();
    // The last column holds the bill's amount of 8,010 in place of the bales. Both lines of G1
    // carry it, so the printed grand total shows 16,020.
    EXPECT_TRUE(all.contains(QLatin1String("    1|01/04/2024|G1|ALPHA|CAMBRIC|50.00|2.00|100.00|5000.00|LR1|8010.00"))) << all.toStdString();
    ASSERT_FALSE(got.isEmpty());
    // The average is amount over metres: (5,000 + 3,010 + 9 + 9) / (150 + 9 + 9) = 8,028 / 168 =
    // 47.79.
    EXPECT_EQ(got.back(), QStringLiteral("||||Avg.Rate||||47.79")) << all.toStdString();
    const zavtest::PdfFacts f = workbookPdf(s.report().XMLNAME, "greygroup");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_TRUE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"PARTY/QUALITY/RATE WISE GREY REGISTER", "Quality Group : COTTON FROM :01/04/2024 Upto 30/04/2024", "BILL AMT",
                          "Grand Total 21.00 168.00 8028.00 16020.00", "Avg.Rate 47.79"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();

    s.summaryTick()->setChecked(true);
    ASSERT_TRUE(s.view()) << said().toStdString();
    EXPECT_EQ(s.report().hdng, QStringLiteral("GROUP/QUALITY/RATE WISE GREY REGISTER"));
    got.clear();
    for (const QStringList& r : shownRows(s, QStringLiteral("SN."))) got << r.join(u'|');
    // The summary merges bills by quality and rate: at 60 it has 1 + 9 + 9 = 19 pieces and 50 + 9
    // + 9 = 68 metres. It sums the amounts without adl, so 3,018 stands where the register has
    // 3,028, and the average becomes 8,018 / 168 = 47.73.
    EXPECT_EQ(got, (QStringList{"    1|CAMBRIC|50.00|2.00|100.00|5000.00", "    2|CAMBRIC|60.00|19.00|68.00|3018.00", "|Grand Total||21.00|168.00|8018.00",
                                "||||Avg.Rate|47.73"}))
        << got.join(u'\n').toStdString();

    // The book's code changes while its bills and group stay as they were, so the refusal below
    // can come from the code alone. A new form is built after the change and set up just like the
    // first.
    ok(QStringLiteral("UPDATE mbook SET book = 'PUX' WHERE id = 1"));
    responder.clear();
    anagreypurrate x(true, nullptr);
    x.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    x.bookList()->setSeleval(1);
    x.groupList()->setSeleval(1);
    x.summaryTick()->setChecked(true);
    EXPECT_FALSE(x.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
}

TEST_F(GreyRate, Pictures)
{
    // The pictures are made on request: without the variable the test is skipped before it touches
    // the database or builds a form, and it makes no checks of its own.
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only for the screenshot script";
    ok(QStringLiteral("DELETE FROM mgrp; INSERT INTO mgrp (id, name) VALUES (1, 'COTTON')"));
    auto s = screen();
    s->bookTick()->setChecked(true);
    zavtest::shot(s.get(), "anagreypurrate.png");
    zavtest::displayShot(s.get(), "anagreypurrate-1366x768.png");
    anagreypurrate g(true, nullptr);
    g.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    g.bookList()->setSeleval(1);
    g.groupList()->setSeleval(1);
    zavtest::shot(&g, "anagreypurrate_grpwise.png");
    zavtest::displayShot(&g, "anagreypurrate_grpwise-1366x768.png");
}

} // namespace
