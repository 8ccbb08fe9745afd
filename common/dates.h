#pragma once
// Dates between the server date text (YYYYMMDD), date values, SQL date texts and the display
// forms; month and financial-year arithmetic; the clock values of audit columns and pauses.
// The display form is day/month/year with the century. An empty QDate is the empty date.
// Nothing here shows a message: unreadable input gives the empty date or the bare separators.
#include <QDate>
#include <QVariant>
#include <QDateTime>
#include <QString>

// Today's date as the screens count it (ages of orders, dates of searches): the clock's date,
// or the date a test set with setToday (an empty date goes back to the clock).
QDate today();
void setToday(const QDate& d);

// ---- Built-in conversions the procedures below stand on ----------------------------------
// Server date text (sortable form) of a date; eight blanks for the empty date.
QString dtos(const QDate& d);
// Display text dd/MM/yyyy; "  /  /    " for the empty date.
QString dtoc(const QDate& d);
// Reads a display text day/month/year (British order); anything impossible gives the empty date.
QDate ctod(const QString& text);

// ---- From a server date text (cut by position, nothing checked) ---------------------------
QDate c8tod(const QString& s);                  // the date, or the empty date
// A stored date of either kind: a date column's value, or server date text (c8tod).
QDate dateOf(const QVariant& v);
QString c8toc(const QString& s);                // 05/04/2019
QString c8toc8(const QString& s);               // 05/04/19
QString c8tocDash(const QString& s);            // 05-04-2019
QString xc8toc(const QString& s);               // '05-04-2019
QString c8toC3MY4(const QString& s);            // 05-APR-2019
QString c8toDDMMMYYY(const QString& s);         // 05-Apr-2019; 00--0000 when unreadable
QString getDateServerFormat(const QString& s);  // 2019-04-05; "1990-01-01" for a blank text
QString getDateServerFormat(const QDate& d);    // the same from a date; "1990-01-01" when empty
QDate fday(const QString& s);                   // first day of the text's month
QDate lday(const QString& s);                   // last day of the text's month

inline QDate strctod(const QString& s) { return c8tod(s); }
inline QDate gctod(const QString& s) { return c8tod(s); }
inline QString strctoc(const QString& s) { return c8toc(s); }
inline QString gctoc(const QString& s) { return c8toc(s); }
inline QString ctoc8(const QString& s) { return c8toc8(s); }
inline QString gdsf(const QString& s) { return getDateServerFormat(s); }
inline QString gSD(const QString& s) { return getDateServerFormat(s); }
inline QString gdsf(const QDate& d) { return getDateServerFormat(d); }
inline QString gSD(const QDate& d) { return getDateServerFormat(d); }

// ---- From other texts --------------------------------------------------------------------
QString t6toc(const QString& t6);               // 140730 -> 14:07:30
QDate cmonthDt2Date(const QString& s);          // 05-Apr-19 (years 00-49 are 20xx, 50-99 19xx)
QDate CMonDt2dt(const QString& s);              // 05-APR-2019

// Report period of a month: the server date texts of its first and last day.
struct MonthPeriod {
    QString cdate1;
    QString cdate2;
};
// Period text "04/2019" (month in the first two characters, year in the last four).
// Also sets ctx().cdate1 and ctx().cdate2.
MonthPeriod DatesFromMonth(const QString& period);

// ---- Date arithmetic (the empty date gives the empty date, or 0) --------------------------
QDate LastDateOfMonth(const QDate& d);
QDate nxtmnth(const QDate& d);                  // first day of the following month
QDate nextMonth(const QDate& d);                // next date with the same day of the month
QDate PrevMonthFstDt(const QDate& d);           // last day of the previous month
QString C3MONTH(const QDate& d);                // Jan ... Dec
int DateQtr(const QDate& d);                    // quarter of the financial year, 1 to 4
bool getLeap(const QDate& d);
QDate getCumYearBack(const QDate& d);           // the same day one year earlier
int WEEK(const QDate& d);                       // week of the month, Sunday to Saturday

// ---- Financial year (1 April to 31 March) -------------------------------------------------
struct CurFinYear {
    QDate begcuryrdt;
    QDate endcuryrdt;
};
// The financial year holding `today`; also sets ctx().begcuryrdt and ctx().endcuryrdt.
CurFinYear getCurFynYear(const QDate& today = QDate::currentDate());

struct WrkYear {
    QString text;       // "01/04/2019,31/03/2020"
    QString begyrdt;    // "01/04/2019"
    QString endyrdt;    // "31/03/2020"
    operator QString() const { return text; }
};
WrkYear getWrkYear(const QDate& d);

// ---- Clock --------------------------------------------------------------------------------
// Seconds from 1970-01-01 00:00:00 to the moment, both read on the local wall clock (no zone
// correction), as the audit columns store them.
qint64 TIMESTAMP();
qint64 TIMESTAMP(const QDateTime& localMoment);
// The local wall-clock moment of a stored TIMESTAMP value.
QDateTime timestampToDateTime(qint64 secs);
// A stored audit time as "User Detail" shows it, seen at the local moment `now`: the moment less
// the seconds since the stored value (an empty text counts as 0), as 05/03/2024 02:07:09 PM.
QString userDetailTime(const QString& stored, const QDateTime& now);
QString cymdtime1();                            // 2019-04-05 14:07
// Elapsed time from start to end ("hh:mm" each) as "hh.mm"; an earlier end is the next day.
QString dtime(const QString& start, const QString& end);
// Pauses of about one to two seconds and of at most a tenth of a second. They sleep and serve
// no events.
void HaltSec();
void halfsec();
