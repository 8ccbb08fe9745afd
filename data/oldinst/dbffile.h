#pragma once
// dBase files of the older accounting installation, read with shapelib's DBF API. Texts are
// decoded from the file's own code page (its language driver byte, or a .cpg file beside it),
// never taken as UTF-8 or as the system's code page.
#include "decimal.h"
#include <QDate>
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

// One file of the older installation opened for writing with shapelib: locked (flock) against
// other writers while open, texts encoded in the file's code page, numbers written from their
// exact decimal text into the field's width, dates as YYYYMMDD. Closing writes it through.
class DbfWriter {
public:
    DbfWriter() = default;
    ~DbfWriter();
    DbfWriter(const DbfWriter&) = delete;
    DbfWriter& operator=(const DbfWriter&) = delete;

    // False (the reason in `error`) when the file is missing, unreadable or locked by another.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_h != nullptr; }
    QString path() const { return m_path; }

    int field(const QString& name) const;       // -1 when the file has no such field
    QString fieldName(int field) const;
    int fieldCount() const;
    int records() const;                        // deleted ones included
    bool deleted(int record) const;
    QString text(int record, int field) const;  // trimmed
    // The value of `field` of a record (record == records() appends a blank record); a field
    // the file has not (-1) is skipped. False when the value does not fit the field.
    bool setText(int record, int field, const QString& value);
    bool setNumber(int record, int field, const Decimal& value);
    bool setDate(int record, int field, const QDate& value);
    // A value read as text from another file, written by this field's type.
    bool setFromText(int record, int field, const QString& value);

private:
    void* m_h = nullptr;
    int m_lockFd = -1;
    QString m_path, m_codec;
};
