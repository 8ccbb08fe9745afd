#pragma once
// Turns catalogue rows into server tables of the company-year database (ctx().compcn,
// ctx().compdatabase): create a missing table, bring an existing one to the catalogue's
// columns, rebuild its secondary indexes.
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

int createTable(const QString& table);
// Always 1. `diff`, when given, receives the three lists.
int checkTblStru(const QString& table, StructureDiff* diff = nullptr);
int createIndex(const QString& table);
