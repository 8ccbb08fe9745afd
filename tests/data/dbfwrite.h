#pragma once
// dBase files of the older installation written here with shapelib, as it keeps them.
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <vector>

struct DbfField {
    const char* name;
    char type;
    int width, decimals;
};

// Writes a dBase file in code page windows-1252 (language driver 0x57); each row's texts are
// placed as the file keeps them (numbers right-aligned, dates as YYYYMMDD).
inline void writeDbf(const QString& path, const std::vector<DbfField>& fields, const std::vector<QStringList>& rows)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    ASSERT_NE(h, nullptr) << qPrintable(path);
    for (const DbfField& f : fields) ASSERT_GE(DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals), 0);
    QStringEncoder cp1252("windows-1252");
    for (int r = 0; r < int(rows.size()); ++r)
        for (int i = 0; i < int(fields.size()); ++i) {
            const DbfField& f = fields[i];
            QString v = rows[r].value(i);
            v = f.type == 'N' ? v.rightJustified(f.width) : v.leftJustified(f.width);
            QByteArray bytes = cp1252(v);
            ASSERT_TRUE(DBFWriteAttributeDirectly(h, r, i, bytes.data()));
        }
    DBFClose(h);
    // shapelib names every file it makes .dbf; keep the name asked for.
    const QString made = path.left(path.size() - 4) + QStringLiteral(".dbf");
    if (made != path) {
        ASSERT_TRUE(QFile::rename(made, path));
    }
}
