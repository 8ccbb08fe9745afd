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
} // namespace

QString shortDate(const QDate& d) { return shown(d) ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
QString shortDate(const QString& c8) { return shortDate(fromText(c8)); }
QString longDate(const QDate& d) { return shown(d) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString longDate(const QString& c8) { return longDate(fromText(c8)); }

QString nameCity(const QString& name, const QString& city)
{
    const QString c = city.trimmed();
    return c.isEmpty() ? name.trimmed() : name.trimmed() + QStringLiteral(", ") + c;
}

} // namespace analysis
