// A desktop posting the year closing of one date for the year-end tests.
// Arguments: data source file, database, the date (YYYYMMDD). Exit code 0: posted.
#include "otherdesktop.h"
#include "registry.h"
#include "trialbal.h"
#include "yearclose.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openCompanyDesktop(a, 4, quiet, QStringLiteral("U1"))) return no;
    setSetting("cdinve", SettingValue::account(17));
    Connection* c = Connection::get(ctx().compcn);
    YearParams p;
    TrialWorkTables t;
    QString why;
    const bool posted = readYearParams(c, &p, &why) && t.fill(c, &why) &&
                        postYearClosing(t, QDate::fromString(a[3], QStringLiteral("yyyyMMdd")), p, nullptr, &why);
    Connection::closeAll();
    if (posted) return 0;
    std::fprintf(stderr, "posting failed: %s\n", qPrintable(why));
    return 5;
}
