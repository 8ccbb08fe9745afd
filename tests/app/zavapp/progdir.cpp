/*
 * Fills a temporary directory for a test and points ctx().progdir at it; the old value is taken in
 * the initializer list, before the switch, and restored by the destructor.
 */
#include "progdir.h"
#include "context.h"
#include "testdb.h"
#include <QDir>
#include <QFile>

TempProgDir::TempProgDir() : m_keep(ctx().progdir)
{
    QFile::copy(zavtest::dsnPath(), file(QStringLiteral("data.dsn")));
    for (const char* f : {"smdata.str", "smidx.str"})
        QFile::copy(QStringLiteral(ZAV_BIN_DIR "/") + QLatin1String(f), file(QLatin1String(f)));
    QDir().mkpath(file(QStringLiteral("tempdata")));
    ctx().progdir = m_dir.path();
}

TempProgDir::~TempProgDir() { ctx().progdir = m_keep; }

QString TempProgDir::file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
