#pragma once
// Reading the print screen's sets for the output writers: a row of a set with its columns by
// name, the master row of an id, column values as texts and numbers, stored dates, and the named
// cells of a workbook fill as a list of name, need and value.
#include "decimal.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class CellSink;
class ResultSet;

namespace printrows {

// The print outputs' message for a template or layout that is not there, and its title.
inline const QString kNoPrintFile = QStringLiteral("Printing File does not exist");
inline const QString kPrintTitle = QStringLiteral("Zav:ERROR");

// One row of a set: its values as the set holds them, found by column name (lower case). The
// names are put in order once for every set of the same columns and shared by its rows, so a
// row costs no map of its own; of two names alike but for case, the later column's value.
class Row {
public:
    using Names = std::vector<std::pair<QString, int>>;   // lower-case names in order, each its column
    Row() = default;
    Row(std::shared_ptr<const Names> names, QVariantList values) : m_names(std::move(names)), m_values(std::move(values)) {}
    // A row of its own columns (names in any case).
    static Row of(const QStringList& names, QVariantList values);
    QVariant value(QStringView col) const { return at(col); }
    QVariant value(QLatin1StringView col) const { return at(col); }
    bool contains(QStringView col) const { return position(col) >= 0; }
    bool contains(QLatin1StringView col) const { return position(col) >= 0; }
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    template <typename S> int position(S col) const;
    template <typename S> QVariant at(S col) const
    {
        const int i = position(col);
        return i >= 0 ? m_values.value(i) : QVariant();
    }
    std::shared_ptr<const Names> m_names;
    QVariantList m_values;
};

template <typename S> int Row::position(S col) const
{
    if (!m_names) return -1;
    // The last of equal names: the later column.
    const auto it = std::upper_bound(m_names->cbegin(), m_names->cend(), col,
                                     [](S c, const std::pair<QString, int>& e) { return QStringView(e.first).compare(c) > 0; });
    return it != m_names->cbegin() && QStringView(std::prev(it)->first).compare(col) == 0 ? std::prev(it)->second : -1;
}

// The names of the set's columns as its rows find them.
std::shared_ptr<const Row::Names> namesOf(const ResultSet& r);
Row rowOf(ResultSet* r, int recno);
// The row of a master set with the id (of an id repeated, the first), positioned there; empty
// when there is none.
Row masterRow(const char* set, qint64 id);
// The recno of that row, 0 when there is none.
int masterRecno(const char* set, qint64 id);
// The columns `cols` of a master set's rows by id (of an id repeated, the last row's), in the
// order of `cols`; null when there is no such set.
const QHash<qint64, QVariantList>* masterColumns(const char* set, const QStringList& cols);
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
