/*
 * Holds the one Context of the process, made at the first ctx() call, and checks entry dates
 * against its working year.
 */
#include "context.h"
#include "workyear.h"
#include <QCoreApplication>
#include <QDir>

Context& ctx()
{
    static Context c;
    return c;
}

QString Context::progFile(const QString& name) const
{
    QString dir = progdir;
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(name);
}

// Both end dates count as inside. While dtendfyr is unset no date passes, because a null date
// sorts before every valid one.
bool inWorkingYear(const QDate& d) { return d.isValid() && d >= ctx().dtbegfyr && d <= ctx().dtendfyr; }

QString outOfYearText()
{
    return QStringLiteral("Date is out of Financial year ") + ctx().dtbegfyr.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" To ") +
           ctx().dtendfyr.toString(QStringLiteral("dd/MM/yyyy"));
}

QString entryDateRefusal(const QDate& d)
{
    if (!d.isValid()) return QStringLiteral("Invalid Date");
    return inWorkingYear(d) ? QString() : outOfYearText();
}
