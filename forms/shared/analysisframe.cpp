#include "analysisframe.h"
#include "dates.h"

namespace analysis {

void setEmpty(ReportScreen::Options& o, Empty empty)
{
    switch (empty) {
    case Empty::Bang: o.emptyMessage = QStringLiteral("No Transaction !!"); o.emptyTitle = QStringLiteral("ZAV"); break;
    case Empty::NotFound: o.emptyMessage = QStringLiteral("No Transaction Found"); o.emptyTitle = QStringLiteral("ZAV:Error"); break;
    case Empty::Plain: o.emptyMessage = QStringLiteral("No Transaction"); o.emptyTitle = QStringLiteral("ZAV:Error"); break;
    }
}

ReportScreen::Options screenOptions(const QString& objectName, const QString& caption, Empty empty)
{
    ReportScreen::Options o;
    o.objectName = objectName;
    o.caption = caption;
    o.printButton = false;
    setEmpty(o, empty);
    return o;
}

namespace {
bool shown(const QDate& d) { return d.isValid() && d != QDate(1990, 1, 1); }
QDate fromText(const QString& c8) { return QDate::fromString(c8.trimmed(), QStringLiteral("yyyyMMdd")); }

// A long report writes a date on nearly every line: the stored text of eight digits is turned
// into its cell directly, without the date parser and formatter. False for any other text,
// which takes the general way.
bool quickDate(const QString& c8, bool longYear, QString* out)
{
    if (c8.size() != 8) return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(c8.constData());
    for (int i = 0; i < 8; ++i)
        if (p[i] < u'0' || p[i] > u'9') return false;
    const int y = (p[0] - u'0') * 1000 + (p[1] - u'0') * 100 + (p[2] - u'0') * 10 + (p[3] - u'0');
    const int m = (p[4] - u'0') * 10 + (p[5] - u'0');
    const int d = (p[6] - u'0') * 10 + (p[7] - u'0');
    if (!QDate::isValid(y, m, d)) return false;
    if (y == 1990 && m == 1 && d == 1) {
        *out = QString();
        return true;
    }
    const char16_t text[10] = {p[6], p[7], u'/', p[4], p[5], u'/', longYear ? p[0] : p[2], longYear ? p[1] : p[3], p[2], p[3]};
    *out = QString(reinterpret_cast<const QChar*>(text), longYear ? 10 : 8);
    return true;
}

// dd/MM/yy or dd/MM/yyyy written directly for years of four digits (a long report has a date on
// nearly every line), else by the date formatter.
QString dateText(const QDate& d, bool longYear)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1000 || y > 9999) return d.toString(longYear ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy"));
    auto digit = [](int v) { return char16_t(u'0' + v); };
    const char16_t text[10] = {digit(day / 10), digit(day % 10), u'/', digit(m / 10), digit(m % 10), u'/',
                               digit(longYear ? y / 1000 : y / 10 % 10), digit(longYear ? y / 100 % 10 : y % 10), digit(y / 10 % 10), digit(y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), longYear ? 10 : 8);
}
} // namespace

QString shortDate(const QDate& d) { return shown(d) ? dateText(d, false) : QString(); }
QString shortDate(const QString& c8)
{
    QString out;
    return quickDate(c8, false, &out) ? out : shortDate(fromText(c8));
}
QString longDate(const QDate& d) { return shown(d) ? dateText(d, true) : QString(); }
QString longDate(const QString& c8)
{
    QString out;
    return quickDate(c8, true, &out) ? out : longDate(fromText(c8));
}

QString nameCity(const QString& name, const QString& city)
{
    const QString c = city.trimmed();
    return c.isEmpty() ? name.trimmed() : name.trimmed() + QStringLiteral(", ") + c;
}

} // namespace analysis
