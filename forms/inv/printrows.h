#pragma once
// Reading the print screen's sets for the output writers: a row as a map of its columns, the
// master row of an id, column values as texts and numbers, stored dates, and the named cells of
// a workbook fill as a list of name, need and value.
#include "decimal.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class CellSink;
class ResultSet;

namespace printrows {

// The print outputs' message for a template or layout that is not there, and its title.
inline const QString kNoPrintFile = QStringLiteral("Printing File does not exist");
inline const QString kPrintTitle = QStringLiteral("Zav:ERROR");

using Row = QVariantMap;   // one row of a set, keys lower case

Row rowOf(ResultSet* r, int recno);
// The row of a master set with the id, positioned there; empty when there is none.
Row masterRow(const char* set, qint64 id);
// The recno of that row, 0 when there is none.
int masterRecno(const char* set, qint64 id);
// The first row a server read gives, its values as the server's texts (NULL none), without a
// local set made for it; empty when there is none or the read failed.
Row firstServerRow(const QString& sql);
// The principal an agency bill names (the supplier whose goods the agent sells), from the
// account master; empty outside the agency trades, whose other books keep their own account in
// that column.
Row agencyPrincipal(int busstype, const Row& head);
// A column as text; numbers in their shortest form.
QString txt(const Row& r, const char* col);
inline QString trim(const Row& r, const char* col) { return txt(r, col).trimmed(); }
Decimal numv(const Row& r, const char* col);
inline qint64 idv(const Row& r, const char* col) { return r.value(QLatin1String(col)).toLongLong(); }
inline QVariant dec(const Decimal& d) { return QVariant::fromValue(d); }
inline QString quoted(const QString& s) { return u'\'' + s; }
QString settingText(const char* name);
// A stored date: the blanks the tables keep for none (printlayout::isBlankDate) and an
// unreadable one are none.
QDate dateValue(const QVariant& v);
// The net amount in words, the whole text (width 80).
QString amountWords(const Decimal& net);

// One named cell of a fill: its name, whether the template must have it, and its value.
struct Cell {
    QString name;
    bool required = true;
    QVariant value;
};
using Cells = QList<Cell>;
inline Cell req(const char* name, const QVariant& v) { return {QLatin1String(name), true, v}; }
inline Cell opt(const char* name, const QVariant& v) { return {QLatin1String(name), false, v}; }
// Writes the cells; an optional one the template lacks is skipped.
void write(CellSink& sink, const Cells& cells);
QStringList requiredOf(const Cells& cells);
// The company cells of the fills: name, address, the city when asked, TIN, title and type.
Cells companyCells(bool city);

} // namespace printrows
