#include "dbffile.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <shapefil.h>

int DbfTable::field(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString DbfTable::text(int row, const QString& name) const
{
    const int f = field(name);
    return f < 0 ? QString() : rows.at(row).value(f);
}

QString dbfCodecName(const QString& codePage)
{
    const QString cp = codePage.trimmed().toUpper();
    if (cp.startsWith(QLatin1String("LDID/"))) {
        // Language driver ids of dBase and FoxPro files.
        switch (cp.mid(5).toInt()) {
        case 0x01: return QStringLiteral("IBM437");
        case 0x02: return QStringLiteral("IBM850");
        case 0x64: return QStringLiteral("IBM852");
        case 0x65: return QStringLiteral("IBM866");
        case 0x66: return QStringLiteral("IBM865");
        case 0x67: return QStringLiteral("IBM861");
        case 0xC8: return QStringLiteral("windows-1250");
        case 0xC9: return QStringLiteral("windows-1251");
        case 0xCB: return QStringLiteral("windows-1253");
        case 0xCA: return QStringLiteral("windows-1254");
        default: return QStringLiteral("windows-1252");
        }
    }
    if (cp == QLatin1String("UTF-8") || cp == QLatin1String("UTF8")) return QStringLiteral("UTF-8");
    bool num = false;
    const int n = cp.toInt(&num);
    if (num && n >= 1250 && n <= 1258) return QStringLiteral("windows-%1").arg(n);
    if (num && (n == 437 || n == 850 || n == 852 || n == 866)) return QStringLiteral("IBM%1").arg(n);
    if (!cp.isEmpty() && QStringDecoder(cp.toLatin1().constData()).isValid()) return codePage.trimmed();
    return QStringLiteral("windows-1252");
}

std::optional<DbfTable> readDbf(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<DbfTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("%1: no such file").arg(path));
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h) return fail(QStringLiteral("%1: not a readable dBase file").arg(path));
    DbfTable t;
    t.codePage = QString::fromLatin1(DBFGetCodePage(h) ? DBFGetCodePage(h) : "");
    QStringDecoder decode(dbfCodecName(t.codePage).toLatin1().constData());
    const int nf = DBFGetFieldCount(h);
    for (int i = 0; i < nf; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(h, i, name, nullptr, nullptr);
        t.fields << QString::fromLatin1(name).trimmed();
    }
    const int nr = DBFGetRecordCount(h);
    t.rows.reserve(nr);
    for (int r = 0; r < nr; ++r) {
        if (DBFIsRecordDeleted(h, r)) continue;
        QStringList row;
        row.reserve(nf);
        for (int i = 0; i < nf; ++i) {
            const char* v = DBFIsAttributeNULL(h, r, i) ? "" : DBFReadStringAttribute(h, r, i);
            row << QString(decode(QByteArray(v ? v : ""))).trimmed();
        }
        t.rows << row;
    }
    DBFClose(h);
    if (decode.hasError()) return fail(QStringLiteral("%1: texts not in its code page %2").arg(path, t.codePage));
    return t;
}
