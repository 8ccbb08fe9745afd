#pragma once
// dBase files of the older accounting installation, read with shapelib's DBF API. Texts are
// decoded from the file's own code page (its language driver byte, or a .cpg file beside it),
// never taken as UTF-8 or as the system's code page.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct DbfTable {
    QStringList fields;             // field names as the file holds them
    QVector<QStringList> rows;      // records not marked deleted, each field trimmed text
    QString codePage;               // as shapelib reports it ("LDID/87", "UTF-8", ...)
    // The field's position, names compared without case; -1 when the file has no such field.
    int field(const QString& name) const;
    // The field's text in a row; empty for a field the file has not.
    QString text(int row, const QString& name) const;
};

// The text codec named by a code page as shapelib reports it; windows-1252 when the file
// names none or one this system does not know.
QString dbfCodecName(const QString& codePage);

// Reads a whole file; nothing (with the reason in `error`) when it is missing or unreadable.
std::optional<DbfTable> readDbf(const QString& path, QString* error = nullptr);
