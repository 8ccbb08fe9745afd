#include "installcfg.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>

namespace installcfg {

namespace {

struct Store {
    bool loaded = false;
    QHash<QString, QString> values;     // "section/key" in lower case
    QStringList sections;
    QString refusal;
};

Store& store()
{
    static Store s;
    return s;
}

void load()
{
    Store& s = store();
    if (s.loaded) return;
    s.loaded = true;
    const QString path = filePath();
    QFileInfo fi(path);
    if (!fi.exists()) return;
    const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (QFile::permissions(path) & open) {
        s.refusal = QStringLiteral("%1 may be read or changed by other users: it is not used (chmod 600)").arg(path);
        std::fprintf(stderr, "%s\n", qPrintable(s.refusal));
        return;
    }
    // A plain INI reading: "[section]", "key=value" (the value is everything after the first
    // "=", so a password may hold any character), lines starting with ";" or "#" are notes.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QString section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (!s.sections.contains(section, Qt::CaseInsensitive)) s.sections.append(section);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        s.values.insert((section.isEmpty() ? key : section + u'/' + key).toLower(), line.mid(eq + 1).trimmed());
    }
}

} // namespace

QString filePath()
{
    const QString f = qEnvironmentVariable("ZAV_SERVICES_FILE");
    if (!f.isEmpty()) return f;
    QString dir = qEnvironmentVariable("ZAV_CONFIG_DIR");
    if (dir.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        dir = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg) + QStringLiteral("/zav");
    }
    return dir + QStringLiteral("/services.ini");
}

QString value(const QString& key)
{
    load();
    return store().values.value(key.trimmed().toLower());
}

QStringList sections()
{
    load();
    return store().sections;
}

QString refusal()
{
    load();
    return store().refusal;
}

void reload() { store() = Store(); }

} // namespace installcfg
