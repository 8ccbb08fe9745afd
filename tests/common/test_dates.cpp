/*
 * Feeds the date helpers tables of inputs and compares each result with a fixed text or date. The
 * server form is eight digits, year first, and the empty date is an invalid QDate. Most helpers
 * work only from their arguments, but DatesFromMonth and getCurFynYear also leave results in the
 * shared ctx(), which the tests read back straight after the call. The last test waits on the real
 * clock, so it takes about a second.
 */
#include "context.h"
#include "dates.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
QDate D(int y, int m, int d) { return QDate(y, m, d); }
}

TEST(Dates, ServerDateTextConversions)
{
    // One row holds a server text and what each helper makes of it. The text forms are cut by
    // position: "20190405" gives characters 7-8, 5-6 and 1-4, hence 05/04/2019. No check is made
    // on the way, so letters and blanks pass through. The forms with a month name need a real
    // month: month 13 leaves the name empty in one and turns the other into 00--0000.
    struct Case { const char* s; const char* c8toc; const char* c8toc8; const char* dash;
                  const char* c3my4; const char* ddmmmyyy; const char* sql; QDate date; } cases[] = {
        {"20190405", "05/04/2019", "05/04/19", "05-04-2019", "05-APR-2019", "05-Apr-2019", "2019-04-05", D(2019, 4, 5)},
        {"20240229", "29/02/2024", "29/02/24", "29-02-2024", "29-FEB-2024", "29-Feb-2024", "2024-02-29", D(2024, 2, 29)},
        // An impossible date is cut by position but reads as the empty date.
        {"20190231", "31/02/2019", "31/02/19", "31-02-2019", "31-FEB-2019", "00--0000", "2019-02-31", QDate()},
        {"20191305", "05/13/2019", "05/13/19", "05-13-2019", "05--2019", "00--0000", "2019-13-05", QDate()},
        {"", "//", "//", "--", "--", "00--0000", "1990-01-01", QDate()},
        {"        ", "  /  /    ", "  /  /  ", "  -  -    ", "  --    ", "00--0000", "1990-01-01", QDate()},
        {"2019ab05", "05/ab/2019", "05/ab/19", "05-ab-2019", "05--2019", "00--0000", "2019-ab-05", QDate()},
    };
    for (const Case& c : cases) {
        QString s = QString::fromLatin1(c.s);
        EXPECT_EQ(c8toc(s), QLatin1String(c.c8toc)) << c.s;
        EXPECT_EQ(c8toc8(s), QLatin1String(c.c8toc8)) << c.s;
        EXPECT_EQ(c8tocDash(s), QLatin1String(c.dash)) << c.s;
        // The expected text is the dashed form with a single apostrophe in front and none behind.
        EXPECT_EQ(xc8toc(s), u'\'' + QLatin1String(c.dash)) << c.s;
        EXPECT_EQ(c8toC3MY4(s), QLatin1String(c.c3my4)) << c.s;
        EXPECT_EQ(c8toDDMMMYYY(s), QLatin1String(c.ddmmmyyy)) << c.s;
        // Only an empty or blank text becomes 1990-01-01. A filled but impossible one is still
        // just cut, so "20190231" stays 2019-02-31.
        EXPECT_EQ(gSD(s), QLatin1String(c.sql)) << c.s;
        EXPECT_EQ(c8tod(s), c.date) << c.s;
        // gctod must agree with c8tod on every row, the impossible dates included.
        EXPECT_EQ(gctod(s), c.date) << c.s;
    }
    // A null text and an invalid QDate get the same 1990-01-01 as the blank text in the table, so
    // a column always receives a well-formed date from them.
    EXPECT_EQ(gSD(QString()), QLatin1String("1990-01-01"));
    EXPECT_EQ(gSD(QDate()), QLatin1String("1990-01-01"));
    EXPECT_EQ(gSD(D(2019, 4, 5)), QLatin1String("2019-04-05"));
    // A date and its server text round-trip; the empty date is eight blanks.
    EXPECT_EQ(dtos(D(2019, 4, 5)), QLatin1String("20190405"));
    EXPECT_EQ(dtos(QDate()), QString(8, u' '));
    EXPECT_EQ(c8tod(dtos(D(2031, 12, 31))), D(2031, 12, 31));
    // A stored value as a date, whether the column is text or a date read as the server's text.
    EXPECT_EQ(dateOf(QVariant(D(2024, 6, 11))), D(2024, 6, 11));
    EXPECT_EQ(dateOf(QStringLiteral("20240611")), D(2024, 6, 11));
    EXPECT_EQ(dateOf(QStringLiteral("2024-06-11")), D(2024, 6, 11));
    // The dashed form is checked against the calendar as well: 30 February reads as the empty date
    // and does not roll over to 1 March.
    EXPECT_EQ(dateOf(QStringLiteral("2024-02-30")), QDate());
    EXPECT_EQ(dateOf(QString()), QDate());
}

TEST(Dates, DisplayAndOtherTexts)
{
    // ctod wants day, month and year but not leading zeros: "5/4/2019" is read, "05/04" is not.
    // Days outside the month, such as 29/02/2023, give the empty date.
    struct Case { const char* text; QDate date; } display[] = {
        {"05/04/2019", D(2019, 4, 5)}, {"31/03/2024", D(2024, 3, 31)}, {"29/02/2023", QDate()},
        {"  /  /    ", QDate()}, {"", QDate()}, {"5/4/2019", D(2019, 4, 5)}, {"32/01/2019", QDate()},
        {"05/04", QDate()},
    };
    for (const Case& c : display) EXPECT_EQ(ctod(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(dtoc(D(2019, 4, 5)), QLatin1String("05/04/2019"));
    // The display and server texts agree with the locale's formatter at the edges of the years
    // formatted by hand and beyond them.
    for (const QDate& d : {D(1, 1, 1), D(999, 12, 31), D(1000, 1, 1), D(1990, 1, 1), D(2024, 2, 29), D(9999, 12, 31), D(10000, 1, 1), D(-44, 3, 15)}) {
        // Both sides are turned into std::string, which gtest prints as plain text when they
        // differ.
        EXPECT_EQ(dtoc(d).toStdString(), d.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
        EXPECT_EQ(dtos(d).toStdString(), d.toString(QStringLiteral("yyyyMMdd")).toStdString());
        EXPECT_EQ(getDateServerFormat(d).toStdString(), d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    }

    // Years have two digits here, and the century is chosen from them: 19 becomes 2019 and 99
    // becomes 1999. Month names match in any of the letter cases shown.
    struct Mon { const char* text; QDate date; } months[] = {
        {"05-Apr-19", D(2019, 4, 5)}, {"05-apr-19", D(2019, 4, 5)}, {"31-DEC-99", D(1999, 12, 31)},
        {"05-xyz-19", QDate()}, {"30-Feb-20", QDate()},
    };
    for (const Mon& c : months) EXPECT_EQ(cmonthDt2Date(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(CMonDt2dt(QStringLiteral("05-APR-2019")), D(2019, 4, 5));
    EXPECT_EQ(CMonDt2dt(QStringLiteral("05-sep-2019")), D(2019, 9, 5));
    // The middle part must be a month name; digits there give the empty date.
    EXPECT_EQ(CMonDt2dt(QStringLiteral("05-13-2019")), QDate());
    EXPECT_EQ(t6toc(QStringLiteral("140730")), QLatin1String("14:07:30"));

    EXPECT_EQ(fday(QStringLiteral("20190405")), D(2019, 4, 1));
    EXPECT_EQ(lday(QStringLiteral("20190405")), D(2019, 4, 30));
    EXPECT_EQ(lday(QStringLiteral("20240210")), D(2024, 2, 29));
    EXPECT_EQ(lday(QString()), QDate());
    // Month 13 gives the empty date even though the first of a month needs no day from the text.
    EXPECT_EQ(fday(QStringLiteral("20191305")), QDate());

    MonthPeriod p = DatesFromMonth(QStringLiteral("02/2024"));
    EXPECT_EQ(p.cdate1, QLatin1String("20240201"));
    EXPECT_EQ(p.cdate2, QLatin1String("20240229"));
    // The call also leaves the end of the period in ctx(), where other code can read it without
    // the returned value.
    EXPECT_EQ(ctx().cdate2, QLatin1String("20240229"));
    EXPECT_EQ(DatesFromMonth(QStringLiteral("4/2019")).cdate2, QLatin1String("20190430"));
}

TEST(Dates, MonthArithmetic)
{
    // Quarters follow a year that starts in April, so June is 1 and January is 4. nextSame keeps
    // the day number and passes over a month that lacks it: 31 January 2019 goes to 31 March.
    // Weeks are calendar rows starting on Sunday: 5 September 2020 is a Saturday in week 1, the
    // 6th opens week 2.
    struct Case { QDate in, last, next1, nextSame, prevLast; int qtr; QString mon; int week; } cases[] = {
        {D(2024, 2, 10), D(2024, 2, 29), D(2024, 3, 1), D(2024, 3, 10), D(2024, 1, 31), 4, "Feb", 2},
        {D(2019, 1, 31), D(2019, 1, 31), D(2019, 2, 1), D(2019, 3, 31), D(2018, 12, 31), 4, "Jan", 5},
        {D(2019, 1, 30), D(2019, 1, 31), D(2019, 2, 1), D(2019, 3, 30), D(2018, 12, 31), 4, "Jan", 5},
        {D(2019, 1, 15), D(2019, 1, 31), D(2019, 2, 1), D(2019, 2, 15), D(2018, 12, 31), 4, "Jan", 3},
        {D(2019, 12, 31), D(2019, 12, 31), D(2020, 1, 1), D(2020, 1, 31), D(2019, 11, 30), 3, "Dec", 5},
        {D(2020, 6, 30), D(2020, 6, 30), D(2020, 7, 1), D(2020, 7, 30), D(2020, 5, 31), 1, "Jun", 5},
        {D(2020, 4, 1), D(2020, 4, 30), D(2020, 5, 1), D(2020, 5, 1), D(2020, 3, 31), 1, "Apr", 1},
        {D(2020, 9, 5), D(2020, 9, 30), D(2020, 10, 1), D(2020, 10, 5), D(2020, 8, 31), 2, "Sep", 1},
        {D(2020, 9, 6), D(2020, 9, 30), D(2020, 10, 1), D(2020, 10, 6), D(2020, 8, 31), 2, "Sep", 2},
        {QDate(), QDate(), QDate(), QDate(), QDate(), 0, "", 0},
    };
    for (const Case& c : cases) {
        QString name = c.in.toString(Qt::ISODate);
        EXPECT_EQ(LastDateOfMonth(c.in), c.last) << name.toStdString();
        EXPECT_EQ(nxtmnth(c.in), c.next1) << name.toStdString();
        EXPECT_EQ(nextMonth(c.in), c.nextSame) << name.toStdString();
        // The result is the last day of the month before: 10 February 2024 gives 31 January.
        EXPECT_EQ(PrevMonthFstDt(c.in), c.prevLast) << name.toStdString();
        EXPECT_EQ(DateQtr(c.in), c.qtr) << name.toStdString();
        EXPECT_EQ(C3MONTH(c.in), c.mon) << name.toStdString();
        EXPECT_EQ(WEEK(c.in), c.week) << name.toStdString();
    }
    // August 2020 begins on a Saturday, so its last two days form a sixth week, counted as 1.
    EXPECT_EQ(WEEK(D(2020, 8, 30)), 1);
    EXPECT_EQ(WEEK(D(2020, 8, 1)), 1);
    EXPECT_EQ(WEEK(D(2020, 8, 2)), 2);

    EXPECT_TRUE(getLeap(D(2024, 5, 1)));
    EXPECT_TRUE(getLeap(D(2000, 5, 1)));
    // A century year is a leap year only when 400 divides it, so 2000 passes and 1900 does not.
    EXPECT_FALSE(getLeap(D(1900, 5, 1)));
    EXPECT_FALSE(getLeap(QDate()));
}

TEST(Dates, OneYearBackKeepsTheDay)
{
    // The day and month are kept rather than 365 days taken off, which would turn 31 March 2024
    // into 1 April 2023, a different financial year. Only 29 February has to move, to the 28th.
    struct Case { QDate in, out; } cases[] = {
        {D(2024, 3, 31), D(2023, 3, 31)}, {D(2025, 3, 31), D(2024, 3, 31)},
        {D(2024, 1, 15), D(2023, 1, 15)}, {D(2024, 2, 28), D(2023, 2, 28)},
        {D(2024, 2, 29), D(2023, 2, 28)}, {D(2025, 3, 1), D(2024, 3, 1)}, {QDate(), QDate()},
    };
    for (const Case& c : cases) EXPECT_EQ(getCumYearBack(c.in), c.out) << c.in.toString(Qt::ISODate).toStdString();
}

TEST(Dates, FinancialYear)
{
    // The year runs from 1 April to 31 March, so January to March belong to the year that began
    // the April before.
    struct Case { QDate in; const char* text; } cases[] = {
        {D(2020, 3, 31), "01/04/2019,31/03/2020"}, {D(2020, 4, 1), "01/04/2020,31/03/2021"},
        {D(2020, 1, 1), "01/04/2019,31/03/2020"}, {D(2019, 12, 31), "01/04/2019,31/03/2020"},
    };
    for (const Case& c : cases) {
        WrkYear w = getWrkYear(c.in);
        EXPECT_EQ(w.text, QLatin1String(c.text));
        EXPECT_EQ(w.begyrdt + u',' + w.endyrdt, w.text);
    }
    EXPECT_EQ(QString(getWrkYear(D(2020, 4, 1))), QLatin1String("01/04/2020,31/03/2021"));

    CurFinYear y = getCurFynYear(D(2024, 3, 31));
    EXPECT_EQ(y.begcuryrdt, D(2023, 4, 1));
    EXPECT_EQ(y.endcuryrdt, D(2024, 3, 31));
    y = getCurFynYear(D(2024, 4, 1));
    EXPECT_EQ(y.begcuryrdt, D(2024, 4, 1));
    // ctx() holds the year of the latest call, 1 April 2024, not that of the first one.
    EXPECT_EQ(ctx().begcuryrdt, D(2024, 4, 1));
    EXPECT_EQ(ctx().endcuryrdt, D(2025, 3, 31));
}

TEST(Dates, ClockValues)
{
    // An end earlier than the start counts as the next day: 22:50 to 01:20 is 02.30. Equal times
    // are zero, not a full day. The point parts hours from minutes, so 02.30 is two and a half
    // hours.
    struct Case { const char* from; const char* to; const char* out; } cases[] = {
        {"22:50", "01:20", "02.30"}, {"10:50", "10:20", "23.30"}, {"10:00", "10:05", "00.05"},
        {"09:15", "17:45", "08.30"}, {"23:59", "00:01", "00.02"}, {"10:00", "10:00", "00.00"},
        {"18:30", "06:15", "11.45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dtime(QLatin1String(c.from), QLatin1String(c.to)), QLatin1String(c.out)) << c.from << "-" << c.to;

    // The wall clock is counted without zone correction.
    QDateTime wall(D(1970, 1, 2), QTime(0, 0, 10));
    // One day of 86400 seconds plus 10.
    EXPECT_EQ(TIMESTAMP(wall), 86410);
    EXPECT_EQ(timestampToDateTime(86410), wall);
    // The clock is read twice, so the second may change between the readings.
    EXPECT_LE(qAbs(TIMESTAMP() - TIMESTAMP(QDateTime::currentDateTime())), 1);
    EXPECT_EQ(cymdtime1().size(), 16);

    QElapsedTimer t;
    t.start();
    HaltSec();
    // The wait is meant as one second; the wide bounds allow for a coarse timer and a busy
    // machine.
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LE(t.elapsed(), 2200);
}
