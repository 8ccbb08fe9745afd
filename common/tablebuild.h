#pragma once
// Turns catalogue rows into server tables of the company-year database (ctx().compcn,
// ctx().compdatabase): create a missing table, bring an existing one to the catalogue's
// columns, rebuild its secondary indexes.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Column definition of one catalogue row.
QString getFieldNameStr(QChar type, int len, int dec, bool autoinc);

// Differences of one table, shown by the structure check screen in its three lists.
struct StructureDiff {
    QStringList toAdd;
    QStringList toModify;
    QStringList toDelete;
};

// What the company-year database holds of its tables, read in two statements for a whole check:
// the base tables (views and sequences are none), each table's automatic-increment counter
// (none for a table without one) and each table's secondary indexes by name.
struct ServerTables {
    QSet<QString> base;
    QHash<QString, qlonglong> counters;
    QHash<QString, QStringList> indexes;
};
// False when a read failed (`out` then holds what was read before).
bool readServerTables(ServerTables* out);

// Creates the table with its counter starting at the server's (read first; 1 for a new table).
int createTable(const QString& table);
// The same with the counter's start known (a start below 1 counts as 1) and, when `indexed` is
// given, the catalogue's indexes in the same statement; `*indexed` says whether they went in. A
// statement with indexes that the server refuses is sent again without them, so that the table
// and its indexes each fail with their own message.
int createTable(const QString& table, qlonglong start, bool* indexed);
// Always 1. `diff`, when given, receives the three lists.
int checkTblStru(const QString& table, StructureDiff* diff = nullptr);
int createIndex(const QString& table);
// The same with the table's secondary indexes known (as readServerTables found them).
int createIndex(const QString& table, const QStringList& existing);
