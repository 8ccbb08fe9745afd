#include "context.h"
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
