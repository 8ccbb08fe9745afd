#pragma once
// The rows of a named local result set as the lists and grids show them: the chosen columns as
// text. A refresh counts the rows; each block of rows is turned into text when one of its cells
// is first asked for and kept until the next refresh, so a list of many rows costs only what is
// shown. Where a grid allows it, an edited cell is written straight back into its result-set row.
#include "decimal.h"
#include <QAbstractTableModel>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <optional>

class ResultSet;

// The text a list cell shows for a value of a result-set column.
QString cellText(const ResultSet* rs, int col, const QVariant& v);
// The value a typed cell text stands for in a result-set column; nothing when the text is not
// one (a letter in a number, a date that does not exist). Empty text is an empty value.
std::optional<QVariant> cellValue(const ResultSet* rs, int col, const QString& text);

class RowSourceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowSourceModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The result set and its columns to show (empty: all, in their order).
    void setSource(const QString& alias, const QStringList& fields = {});
    const QString& alias() const { return m_alias; }
    // Reads the rows again.
    void reload();
    // The rows' texts read again where the result set still holds the same rows, without a
    // reset of the model, so an open cell editor and the current cell stay; false (and nothing
    // done) when the set or its row count has changed.
    bool refreshTexts();
    // Number of columns shown; -1 follows the source.
    void setColumnLimit(int n);
    int columnLimit() const { return m_limit; }
    void setHeadings(const QStringList& headings);
    // Underlines the headings of these columns only (the column a list is searched by).
    void setUnderlinedHeadings(const QSet<int>& cols);

    // Editing: off by default. Columns are editable unless made read-only; a button column shows
    // its caption and is never edited.
    void setEditable(bool on) { m_editable = on; }
    bool editable() const { return m_editable; }
    void setColumnReadOnly(int col, bool readOnly);
    void setButtonColumn(int col, const QString& caption);
    // The numbers a column takes (both ends included); a typed value outside is refused.
    void setColumnRange(int col, const Decimal& min, const Decimal& max) { m_ranges.insert(col, {min, max}); }
    bool isButtonColumn(int col) const { return m_buttons.contains(col); }
    bool isEditableColumn(int col) const;
    // The result-set column shown in display column `col` (-1 for none).
    int sourceColumn(int col) const { return col >= 0 && col < m_colIndex.size() ? m_colIndex[col] : -1; }
    // Appends an empty row to the result set and to the rows shown; returns its row or -1.
    int appendRow();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the typed text into the row of the result set; bad text is refused with a message
    // and leaves the row as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void cellEdited(int row, int col);
    void editRefused(int row, int col);

private:
    QStringList rowTexts(ResultSet* r) const;
    // The texts of a row, reading its block of rows from the set when it is not yet taken.
    const QStringList& rowAt(int row) const;

    QString m_alias;
    QStringList m_fields;
    QStringList m_sourceFields;
    QStringList m_headings;
    QVector<int> m_colIndex;
    mutable QVector<QStringList> m_rows;
    mutable QVector<bool> m_taken;   // whether a row's texts are in m_rows
    const ResultSet* m_set = nullptr; // the set the rows were counted in
    QVector<bool> m_rightAligned;
    QSet<int> m_readOnly;
    QSet<int> m_underlined;
    QMap<int, QString> m_buttons;
    QMap<int, QPair<Decimal, Decimal>> m_ranges;
    bool m_editable = false;
    int m_limit = -1;
    int m_converted = 0; // leading columns held as text
};
