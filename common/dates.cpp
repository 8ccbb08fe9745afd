/*
 * Converts dates between QDate, the stored eight-digit text, display texts and the server's form,
 * and works out months, financial years and clock counts. Most readers end in ctod() or c8tod(),
 * which give a null QDate for what they cannot read; the writers have a fixed text for a null date
 * instead. DatesFromMonth() and getCurFynYear() also store their result in ctx(), so calling them
 * changes what other code reads there. today() follows a date set by setToday(), while the time
 * functions read the system clock.
 */
#include "dates.h"
#include "context.h"
#include <chrono>
#include <thread>

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A part of a date text: digits with blanks around it; anything else is no number.
int datePart(QStringView part, bool* ok)
{
    // Blanks inside the part are refused: " 5 " gives 5, "1 5" is no number.
    QStringView t = part.trimmed();
    *ok = !t.isEmpty();
    int v = 0;
    for (QChar c : t) {
        // The bound is tested before the next digit is added, so v stays near a million at most
        // and cannot overflow.
        if (!c.isDigit() || v > 100000) { *ok = false; return 0; }
        v = v * 10 + c.digitValue();
    }
    return v;
}

// Leading whole number of a text, as the run-time's VAL reads it ("4/" gives 4).
int leadingInt(QStringView s)
{
    s = s.trimmed();
    int v = 0;
    for (QChar c : s) {
        if (!c.isDigit() || v > 100000) break;
        v = v * 10 + c.digitValue();
    }
    return v;
}

// Two-digit years: 00-49 are 2000-2049, 50-99 are 1950-1999.
int fullYear(int yy, int digits)
{
    // The count of digits typed decides, not the value: "19" becomes 2019, while "0019" stays the
    // year 19.
    if (digits > 2) return yy;
    return yy < 50 ? 2000 + yy : 1900 + yy;
}

QString monthName(int m) { return (m >= 1 && m <= 12) ? QString::fromLatin1(kMonths[m - 1]) : QString(); }

QString dayOf(const QString& s) { return s.right(2); }
QString monthOf(const QString& s) { return s.mid(4, 2); }
QString yearOf(const QString& s) { return s.left(4); }

QDate fromParts(const QString& y, const QString& m, const QString& d)
{
    return ctod(d + u'/' + m + u'/' + y);
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

namespace {
// Null until setToday() is given a valid date; setting a null date returns today() to the system
// clock.
QDate g_today;
}

QDate today() { return g_today.isValid() ? g_today : QDate::currentDate(); }
void setToday(const QDate& d) { g_today = d; }

namespace {

// Writes v as n digits, zero-padded, ending just before `end`.
void putDigits(char16_t* end, int v, int n)
{
    // Fills from the right, so callers pass the position just after the field: 4 in two digits
    // puts '4', then '0' before it.
    while (n-- > 0) {
        *--end = char16_t(u'0' + v % 10);
        v /= 10;
    }
}

// Four-digit years are formatted by hand: the locale's date formatter is the main cost of
// reports that show many dates. Other years go through it as before.
bool fourDigitYear(const QDate& d) { return d.isValid() && d.year() >= 1000 && d.year() <= 9999; }

// Such a date as year, month and day (`yearFirst`) or day, month and year, `separator` between
// them (none for 0).
QString fourDigitYearText(const QDate& d, bool yearFirst, char16_t separator)
{
    int y, m, day;
    d.getDate(&y, &m, &day);
    // 5 April 2019 with the year first and '-' has fields of 4, 2 and 2 digits in 10 characters,
    // 2019-04-05; with separator 0 it takes 8, 20190405.
    const int gap = separator ? 1 : 0, first = yearFirst ? 4 : 2, last = yearFirst ? 2 : 4;
    QString s(8 + 2 * gap, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(s.data());
    putDigits(p + first, yearFirst ? y : day, first);
    p += first;
    if (gap) *p++ = separator;
    putDigits(p + 2, m, 2);
    p += 2;
    if (gap) *p++ = separator;
    putDigits(p + last, yearFirst ? day : y, last);
    return s;
}

} // namespace

QString dtos(const QDate& d)
{
    if (fourDigitYear(d)) return fourDigitYearText(d, true, 0);
    // A null date keeps the width of eight, and c8tod() reads the blanks back as a null date.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

QString dtoc(const QDate& d)
{
    if (fourDigitYear(d)) return fourDigitYearText(d, false, u'/');
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
}

QDate ctod(const QString& text)
{
    // Day, month and year in the British order, separated by any character that is no digit
    // and no blank.
    QList<QStringView> parts;
    QStringView v(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= v.size(); ++i) {
        // The step at i == v.size() closes the last part. Blanks stay within a part, so "5 / 4 /
        // 19" is 5 April 2019, but "05 04 2019" is a single part and gives a null date.
        if (i == v.size() || (!v[i].isDigit() && v[i] != u' ')) {
            parts.append(v.mid(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() != 3) return {};
    bool okd, okm, oky;
    int d = datePart(parts[0], &okd), m = datePart(parts[1], &okm), y = datePart(parts[2], &oky);
    if (!okd || !okm || !oky) return {};
    int year = fullYear(y, int(parts[2].trimmed().size()));
    // Tested after the century is added, so "00" is 2000 and passes, while "0000" is refused.
    if (year <= 0) return {};
    QDate r(year, m, d);
    return r.isValid() ? r : QDate();
}

QDate c8tod(const QString& s)
{
    // Eight digits, the stored form, read in place; the empty text (a blank date) is none;
    // any other text through the parts.
    if (s.isEmpty()) return {};
    if (s.size() == 8) {
        const QChar* c = s.constData();
        int v[8];
        bool plain = true;
        for (int i = 0; i < 8 && plain; ++i) {
            plain = c[i].unicode() >= u'0' && c[i].unicode() <= u'9';
            v[i] = c[i].unicode() - u'0';
        }
        // 20190405 is taken apart as 2019, 4 and 5. Four year digits are read as they stand, with
        // no century added, and 00000000 is a null date.
        if (plain) {
            const int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
            if (y <= 0) return {};
            const QDate r(y, v[4] * 10 + v[5], v[6] * 10 + v[7]);
            return r.isValid() ? r : QDate();
        }
    }
    return fromParts(yearOf(s), monthOf(s), dayOf(s));
}

QDate dateOf(const QVariant& v)
{
    // The types are tested first, so a real date is not turned into text and parsed again.
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // A date column read as the server's text: 2019-04-05.
    if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') return QDate::fromString(s, Qt::ISODate);
    return s.isEmpty() ? QDate() : c8tod(s);
}

QString c8toc(const QString& s)
{
    // Made in one step when every part is there, as c8toc8().
    const qsizetype n = s.size();
    // The fast path reads positions 4 and 5, so it needs six characters; a shorter text gives
    // whatever parts it has, and an empty one just "//".
    if (n < 6) return dayOf(s) + u'/' + monthOf(s) + u'/' + yearOf(s);
    const QChar* d = s.constData();
    const QChar out[10] = {d[n - 2], d[n - 1], u'/', d[4], d[5], u'/', d[0], d[1], d[2], d[3]};
    return QString(out, 10);
}

QString c8toc8(const QString& s)
{
    // Made in one step when every part is there: long registers turn many dates.
    const qsizetype n = s.size();
    // 20190405 becomes 05/04/19; a text under six characters is cut piece by piece instead.
    if (n < 6) return dayOf(s) + u'/' + monthOf(s) + u'/' + s.mid(2, 2);
    const QChar* d = s.constData();
    const QChar out[8] = {d[n - 2], d[n - 1], u'/', d[4], d[5], u'/', d[2], d[3]};
    return QString(out, 8);
}

QString c8tocDash(const QString& s) { return dayOf(s) + u'-' + monthOf(s) + u'-' + yearOf(s); }

QString xc8toc(const QString& s) { return u'\'' + c8tocDash(s); }

QString c8toC3MY4(const QString& s)
{
    bool ok;
    int m = datePart(monthOf(s), &ok);
    // 20190405 gives 05-APR-2019. Nothing checks that the date exists, and a month that is no
    // number from 1 to 12 leaves its place empty.
    return dayOf(s) + u'-' + (ok ? monthName(m).toUpper() : QString()) + u'-' + yearOf(s);
}

QString c8toDDMMMYYY(const QString& s)
{
    // Unlike c8toC3MY4() this goes through a real date: 20190405 gives 05-Apr-2019, and 20190231,
    // a day that does not exist, gives 00--0000.
    QDate d = c8tod(s);
    if (!d.isValid()) return QStringLiteral("00--0000");
    return QStringLiteral("%1-%2-%3").arg(QString::number(d.day()).rightJustified(2, u'0'), monthName(d.month()),
                                       QString::number(d.year()).rightJustified(4, u'0'));
}

QString getDateServerFormat(const QString& s)
{
    // A blank date is sent as 1990-01-01, as in the QDate form below; read back, it is an ordinary
    // date, not a null one.
    if (s.trimmed().isEmpty()) return QStringLiteral("1990-01-01");
    return yearOf(s) + u'-' + monthOf(s) + u'-' + dayOf(s);
}

QString getDateServerFormat(const QDate& d)
{
    if (fourDigitYear(d)) return fourDigitYearText(d, true, u'-');
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("1990-01-01");
}

QDate fday(const QString& s)
{
    bool oky, okm;
    int y = datePart(yearOf(s), &oky), m = datePart(monthOf(s), &okm);
    // The day is not looked at, so 201904 is enough to give 1 April 2019.
    if (!oky || !okm || y == 0) return {};
    QDate d(y, m, 1);
    return d.isValid() ? d : QDate();
}

QDate lday(const QString& s) { return LastDateOfMonth(fday(s)); }

QString t6toc(const QString& t6) { return t6.left(2) + u':' + t6.mid(2, 2) + u':' + t6.mid(4, 2); }

QDate cmonthDt2Date(const QString& s)
{
    // Works by position: day in the first two characters, month name from the fourth, year in the
    // last two. "05-Apr-19" and "05-Apr-2019" both give 5 April 2019, and a year ending in 75 is
    // 1975.
    QString mon = s.mid(3, 3);
    for (int m = 1; m <= 12; ++m) {
        if (mon.compare(monthName(m), Qt::CaseInsensitive) != 0) continue;
        bool okd, oky;
        int d = datePart(s.left(2), &okd), y = datePart(s.right(2), &oky);
        if (!okd || !oky) return {};
        QDate r(fullYear(y, 2), m, d);
        return r.isValid() ? r : QDate();
    }
    return {};
}

QDate CMonDt2dt(const QString& s)
{
    QString t = s.toUpper();
    for (int m = 1; m <= 12; ++m) {
        // The name is swapped for its two-digit number and ctod() does the rest: "5-Apr-2019"
        // becomes "5-04-2019".
        QString abbr = monthName(m).toUpper();
        if (t.contains(abbr))
            return ctod(t.replace(abbr, QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'))));
    }
    return {};
}

MonthPeriod DatesFromMonth(const QString& period)
{
    int m = leadingInt(period.left(2));
    int y = leadingInt(period.right(4));
    // "4/2019" and "04/2019" both give 20190401 and 20190430. An unreadable period makes both
    // texts eight blanks, and these replace the period in ctx() too.
    QDate first = (y > 0 && QDate(y, m, 1).isValid()) ? QDate(y, m, 1) : QDate();
    MonthPeriod p{dtos(first), dtos(LastDateOfMonth(first))};
    ctx().cdate1 = p.cdate1;
    ctx().cdate2 = p.cdate2;
    return p;
}

QDate LastDateOfMonth(const QDate& d)
{
    if (!d.isValid()) return {};
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate nxtmnth(const QDate& d)
{
    if (!d.isValid()) return {};
    // Always the first of the following month: 31 January gives 1 February.
    return firstOfMonth(d).addMonths(1);
}

QDate nextMonth(const QDate& d)
{
    if (!d.isValid()) return {};
    QDate first = firstOfMonth(d);
    for (int k = 1; k <= 12; ++k) {
        QDate m = first.addMonths(k);
        // Months too short for the day are passed over: 31 January goes to 31 March, not to the
        // end of February.
        if (m.daysInMonth() >= d.day()) return QDate(m.year(), m.month(), d.day());
    }
    return {};
}

QDate PrevMonthFstDt(const QDate& d)
{
    if (!d.isValid()) return {};
    // Gives the last day of the month before: 15 March 2019 becomes 28 February 2019.
    return firstOfMonth(d).addDays(-1);
}

QString C3MONTH(const QDate& d) { return d.isValid() ? monthName(d.month()) : QString(); }

int DateQtr(const QDate& d)
{
    if (!d.isValid()) return 0;
    int m = d.month();
    // Quarters of a year that starts in April: August is (8 - 4) / 3 + 1 = 2, and January to March
    // are 4.
    return m >= 4 ? (m - 4) / 3 + 1 : 4;
}

bool getLeap(const QDate& d) { return d.isValid() && QDate::isLeapYear(d.year()); }

QDate getCumYearBack(const QDate& d)
{
    // The same day of the month a year earlier; 29 February falls back to 28 February.
    if (!d.isValid()) return {};
    return d.addYears(-1);
}

int WEEK(const QDate& d)
{
    if (!d.isValid()) return 0;
    int firstDow = firstOfMonth(d).dayOfWeek() % 7;     // Sunday 0 ... Saturday 6
    // Weeks run from Sunday. June 2019 began on a Saturday (6), so the 2nd is in week 2 and the
    // 30th gives (29 + 6) / 7 + 1 = 6, which is returned as 1.
    int week = (d.day() - 1 + firstDow) / 7 + 1;
    return week >= 6 ? 1 : week;
}

namespace {
// February 2020 belongs to the year that started in 2019. The date must be valid; both callers
// test that first.
int finYearStart(const QDate& d) { return d.month() >= 4 ? d.year() : d.year() - 1; }
}

CurFinYear getCurFynYear(const QDate& today)
{
    CurFinYear y;
    if (today.isValid()) {
        int start = finYearStart(today);
        y.begcuryrdt = QDate(start, 4, 1);
        y.endcuryrdt = QDate(start + 1, 3, 31);
    }
    // Stored even when `today` is invalid, which clears both dates. The working year that
    // inWorkingYear() tests is not touched.
    ctx().begcuryrdt = y.begcuryrdt;
    ctx().endcuryrdt = y.endcuryrdt;
    return y;
}

WrkYear getWrkYear(const QDate& d)
{
    WrkYear w;
    if (!d.isValid()) return w;
    int start = finYearStart(d);
    // For 10 February 2020 the text is 01/04/2019,31/03/2020; an invalid date returns the default
    // WrkYear.
    w.begyrdt = QStringLiteral("01/04/") + QString::number(start);
    w.endyrdt = QStringLiteral("31/03/") + QString::number(start + 1);
    w.text = w.begyrdt + u',' + w.endyrdt;
    return w;
}

qint64 TIMESTAMP(const QDateTime& localMoment)
{
    // The wall-clock reading taken as if it were UTC: no zone correction.
    return QDateTime(localMoment.date(), localMoment.time(), Qt::UTC).toSecsSinceEpoch();
}

qint64 TIMESTAMP() { return TIMESTAMP(QDateTime::currentDateTime()); }

QDateTime timestampToDateTime(qint64 secs)
{
    // The reverse of TIMESTAMP(): the count is split as UTC and the reading then taken as local
    // time, so no zone shift enters.
    QDateTime utc = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    return QDateTime(utc.date(), utc.time());
}

QString userDetailTime(const QString& stored, const QDateTime& now)
{
    const qint64 secs = stored.trimmed().toLongLong();
    // Both counts are wall-clock readings, so their difference is the age: a stored value 3600
    // below TIMESTAMP(now) shows one hour before `now`.
    const QDateTime then = now.addSecs(secs - TIMESTAMP(now));
    return then.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
}

QString cymdtime1() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString dtime(const QString& start, const QString& end)
{
    auto hm = [](const QString& t, int* h, int* m) {
        int colon = int(t.indexOf(u':'));
        *h = leadingInt(colon < 0 ? t : t.left(colon));
        *m = colon < 0 ? 0 : leadingInt(t.mid(colon + 1));
    };
    int sh, sm, eh, em;
    hm(start, &sh, &sm);
    hm(end, &eh, &em);
    int hours = eh - sh;
    // An end hour below the start hour lies on the next day: 22:30 to 06:15 is -16 + 24 = 8 hours,
    // then one is borrowed for the minutes, giving 07.45.
    if (sh > eh) hours += 24;
    int minutes;
    if (sm > em) {
        minutes = em + 60 - sm;
        // Within one hour the step above added nothing, so the day and the borrowed hour are
        // settled here: 10:30 to 10:15 gives 23.45.
        if (sh == eh) hours += 23;     // the end is on the next day
        else hours -= 1;
    } else {
        minutes = em - sm;
    }
    // The figures after the point are minutes, not a fraction of an hour: 07.45 is seven hours and
    // 45 minutes.
    return QStringLiteral("%1.%2").arg(QString::number(hours).rightJustified(2, u'0'), QString::number(minutes).rightJustified(2, u'0'));
}

void HaltSec()
{
    qint64 start = TIMESTAMP();
    // Waits for the second whole-second change, so between one and two seconds pass and a later
    // TIMESTAMP() differs from one taken before. The calling thread is blocked meanwhile.
    while (TIMESTAMP() <= start + 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void halfsec()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
