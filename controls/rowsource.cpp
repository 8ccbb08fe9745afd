#include "rowsource.h"
#include "resultset.h"
#include <QFont>

QString cellText(const ResultSet* rs, int col, const QVariant& v)
{
    if (v.isNull() || col < 0 || col >= rs->columns().size()) return {};
    const Column& c = rs->columns()[col];
    switch (c.kind) {
    case Kind::Text: {
        QString s = v.toString();
        while (!s.isEmpty() && s.back() == u' ') s.chop(1);
        return s;
    }
    case Kind::Number: {
        Decimal d = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>()
                                                                    : Decimal::fromDouble(v.toDouble());
        return c.dec > 0 ? d.toString(c.dec) : d.rounded(0).toString(0);
    }
    case Kind::Date: {
        QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case Kind::DateTime: {
        QDateTime d = v.toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
    }
    case Kind::Logical: return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case Kind::Integer: return QString::number(v.toLongLong());
    }
    return v.toString();
}

void RowSourceModel::setSource(const QString& alias, const QStringList& fields)
{
    m_alias = alias;
    m_fields = fields;
    reload();
}

void RowSourceModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_sourceFields.clear();
    m_rightAligned.clear();
    if (ResultSet* r = rs(m_alias)) {
        QVector<int> cols;
        const QStringList names = m_fields.isEmpty() ? r->columnNames() : m_fields;
        for (const QString& n : names) {
            int i = r->columnIndex(n);
            cols << i;
            m_sourceFields << n;
            m_rightAligned << (i >= 0 && (r->columns()[i].kind == Kind::Number || r->columns()[i].kind == Kind::Integer));
        }
        const int keep = r->recno();
        const int n = r->rowCount();
        m_rows.reserve(n);
        for (int rec = 1; rec <= n; ++rec) {
            r->go(rec);
            const QVariantList vals = r->rowValues();
            QStringList out;
            for (int c : cols) out << (c >= 0 && c < vals.size() ? cellText(r, c, vals[c]) : QString());
            m_rows << out;
        }
        r->go(keep);
    }
    endResetModel();
}

void RowSourceModel::setColumnLimit(int n)
{
    beginResetModel();
    m_limit = n;
    endResetModel();
}

void RowSourceModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

int RowSourceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int RowSourceModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return m_limit >= 0 ? m_limit : m_sourceFields.size();
}

QVariant RowSourceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const QStringList& row = m_rows[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() < row.size() ? row[index.column()] : QString();
    if (role == Qt::TextAlignmentRole && index.column() < m_rightAligned.size() && m_rightAligned[index.column()])
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RowSourceModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return section < m_headings.size() ? m_headings[section]
                                           : (section < m_sourceFields.size() ? m_sourceFields[section] : QString());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}
