#pragma once
// The rows of a named local result set as the lists and grids show them: a snapshot of the
// chosen columns as text, taken when the control is refreshed.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class ResultSet;

// The text a list cell shows for a value of a result-set column.
QString cellText(const ResultSet* rs, int col, const QVariant& v);

class RowSourceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowSourceModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The result set and its columns to show (empty: all, in their order).
    void setSource(const QString& alias, const QStringList& fields = {});
    const QString& alias() const { return m_alias; }
    // Reads the rows again.
    void reload();
    // Number of columns shown; -1 follows the source.
    void setColumnLimit(int n);
    void setHeadings(const QStringList& headings);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QString m_alias;
    QStringList m_fields;
    QStringList m_sourceFields;
    QStringList m_headings;
    QVector<QStringList> m_rows;
    QVector<bool> m_rightAligned;
    int m_limit = -1;
};
