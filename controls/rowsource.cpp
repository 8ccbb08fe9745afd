/*
 * Turns result-set values into display text and typed text back into values, and serves them to Qt
 * item views as a table model. reload looks up the set by its alias and sizes an empty row cache;
 * data then reaches rowAt, which reads a block of rows through cellText when one of them is first
 * needed. An edit runs the other way: setData parses with cellValue, checks the column's range,
 * writes the record and reads the row back. Model row n stands for record n + 1, and the cache,
 * its taken flags and the set pointer must change together.
 */
#include "rowsource.h"
#include "msg.h"
#include "resultset.h"
#include <QFont>
#include <algorithm>

QString cellText(const ResultSet* rs, int col, const QVariant& v)
{
    // A negative column gives empty text, so a display column without a source column can be
    // passed here unchecked.
    if (v.isNull() || col < 0 || col >= rs->columns().size()) return {};
    const Column& c = rs->columns()[col];
    switch (c.kind) {
    case Kind::Text: {
        // Trailing blanks go and leading ones stay: "  AB  " shows as "  AB".
        QString s = v.toString();
        while (!s.isEmpty() && s.back() == u' ') s.chop(1);
        return s;
    }
    case Kind::Number: {
        // A value already held as Decimal is used directly, without a detour through double that
        // could change its digits.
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

// Two kinds of nothing are kept apart: nullopt means the text is refused, while an empty date
// comes back as a filled optional holding a null date.
std::optional<QVariant> cellValue(const ResultSet* rs, int col, const QString& text)
{
    if (col < 0 || col >= rs->columns().size()) return std::nullopt;
    const Column& c = rs->columns()[col];
    const QString t = text.trimmed();
    switch (c.kind) {
    case Kind::Text:
        // The length counts the text as typed, blanks included: with a length of 5, "abcde " has 6
        // characters and is refused. A length of 0 sets no limit.
        if (c.len > 0 && text.size() > c.len) return std::nullopt;
        return text;
    case Kind::Number: {
        if (t.isEmpty()) return QVariant::fromValue(Decimal());
        // With 2 decimals, 1.234 rounds to 1.23, differs from what was typed and is refused; 1.2
        // is unchanged by rounding and passes.
        const std::optional<Decimal> d = Decimal::parse(t);
        if (!d) return std::nullopt;
        // More decimals than the column keeps would be lost silently.
        if (d->rounded(c.dec) != *d) return std::nullopt;
        return QVariant::fromValue(*d);
    }
    case Kind::Integer: {
        if (t.isEmpty()) return QVariant(qlonglong(0));
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    case Kind::Date: {
        if (t.isEmpty()) return QVariant(QMetaType::fromType<QDate>());
        // Day comes before month and single digits will do: 5/3/2024 is 5 March 2024, while
        // 31/2/2024 is no date and is refused.
        const QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case Kind::DateTime: {
        if (t.isEmpty()) return QVariant(QMetaType::fromType<QDateTime>());
        const QDateTime d = QDateTime::fromString(t, QStringLiteral("d/M/yyyy h:mm:ss"));
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case Kind::Logical: {
        const QString u = t.toUpper();
        // Takes back the "Yes" that cellText shows, in any letter case, so an unchanged cell can
        // be committed again.
        if (u == u"YES" || u == u"Y" || u == u"T" || u == u".T." || u == u"1") return QVariant(true);
        if (u.isEmpty() || u == u"NO" || u == u"N" || u == u"F" || u == u".F." || u == u"0") return QVariant(false);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

void RowSourceModel::setSource(const QString& alias, const QStringList& fields)
{
    m_alias = alias;
    m_fields = fields;
    reload();
}

// Everything taken from the set is dropped and rebuilt inside one model reset. Headings, read-only
// columns, buttons and ranges are keyed by display column and survive it. When the alias finds no
// set, the model is left with no rows.
void RowSourceModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_taken.clear();
    m_sourceFields.clear();
    m_rightAligned.clear();
    m_colIndex.clear();
    m_set = nullptr;
    if (ResultSet* r = rs(m_alias)) {
        const QStringList names = m_fields.isEmpty() ? r->columnNames() : m_fields;
        for (const QString& n : names) {
            int i = r->columnIndex(n);
            // A negative index is stored too, so the three column lists stay in step; such a
            // column shows empty and cannot be edited.
            m_colIndex << i;
            m_sourceFields << n;
            m_rightAligned << (i >= 0 && (r->columns()[i].kind == Kind::Number || r->columns()[i].kind == Kind::Integer));
        }
        // Only the columns shown are turned into text: a lookup's set often carries dozens of
        // columns for its panel and shows two.
        m_converted = m_limit >= 0 ? std::min<int>(m_limit, int(m_colIndex.size())) : int(m_colIndex.size());
        m_set = r;
        // The rows start as empty lists marked not taken; rowAt fills them on demand.
        m_rows.resize(r->rowCount());
        m_taken.fill(false, m_rows.size());
    }
    endResetModel();
}

bool RowSourceModel::refreshTexts()
{
    ResultSet* r = rs(m_alias);
    if (!r || r != m_set || r->rowCount() != m_rows.size()) return false;
    // Clearing the flags is enough: the signal below makes views ask again, and rowAt then
    // overwrites the old texts.
    m_taken.fill(false);
    if (!m_rows.isEmpty()) emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, std::max(0, columnCount() - 1)));
    return true;
}

// Const for data(), yet it fills the mutable cache. The row must be within m_rows, and the
// reference returned lasts only until the cache changes.
const QStringList& RowSourceModel::rowAt(int row) const
{
    if (m_taken[row]) return m_rows[row];
    // A block of neighbours is read in one local pass: a view asks for the rows it shows together.
    constexpr int kBlock = 256;
    // With 400 rows, row 300 gives first 256 and last 399, read below as records 257 to 400.
    const int first = row - row % kBlock;
    const int last = std::min<int>(first + kBlock, int(m_rows.size())) - 1;
    ResultSet* r = rs(m_alias);
    if (r && r == m_set) {
        // Values arrive in the order of this list, so vals[i] belongs to column shown[i]; rowTexts
        // instead indexes a full record by source column.
        const QVector<int> shown = m_colIndex.mid(0, m_converted);
        int at = first;
        r->forEachRow(
            shown,
            [&](const QVariantList& vals) {
                if (at > last) return;
                // Rows already taken, such as one just edited or appended, keep their texts.
                if (!m_taken[at]) {
                    QStringList out;
                    out.reserve(shown.size());
                    for (int i = 0; i < shown.size(); ++i) out << cellText(r, shown[i], vals[i]);
                    m_rows[at] = std::move(out);
                }
                ++at;
            },
            first + 1, last + 1);
    }
    // Rows the set no longer has (closed or emptied since the refresh) show empty.
    for (int i = first; i <= last; ++i) m_taken[i] = true;
    return m_rows[row];
}

// Reads the record the set's pointer stands on, so the caller must position it first.
QStringList RowSourceModel::rowTexts(ResultSet* r) const
{
    const QVariantList vals = r->rowValues();
    QStringList out;
    for (int c : m_colIndex.mid(0, m_converted)) out << (c >= 0 && c < vals.size() ? cellText(r, c, vals[c]) : QString());
    return out;
}

void RowSourceModel::setColumnReadOnly(int col, bool readOnly)
{
    if (readOnly) m_readOnly.insert(col);
    else m_readOnly.remove(col);
}

void RowSourceModel::setButtonColumn(int col, const QString& caption)
{
    m_buttons.insert(col, caption);
}

bool RowSourceModel::isEditableColumn(int col) const
{
    return m_editable && !m_readOnly.contains(col) && !m_buttons.contains(col) && sourceColumn(col) >= 0;
}

// The new record is shown as the last row, and the set's record pointer is put back where it was.
int RowSourceModel::appendRow()
{
    ResultSet* r = rs(m_alias);
    if (!r) return -1;
    const int keep = r->recno();
    const int rec = r->append();
    if (rec < 1) return -1;
    beginInsertRows({}, m_rows.size(), m_rows.size());
    // Must come before go(keep), since the texts are read from the current record. The row and its
    // flag are added together between the begin and end calls, as views expect.
    m_rows << rowTexts(r);
    m_taken << true;
    endInsertRows();
    r->go(keep);
    return m_rows.size() - 1;
}

Qt::ItemFlags RowSourceModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditableColumn(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

// Parsing and the range check come before the set is touched, so a refused text changes nothing.
// Both refusals show a message first and then emit editRefused.
bool RowSourceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() || !isEditableColumn(index.column()))
        return false;
    ResultSet* r = rs(m_alias);
    const int col = sourceColumn(index.column());
    if (!r) return false;
    const std::optional<QVariant> v = cellValue(r, col, value.toString());
    if (!v) {
        const Column& c = r->columns()[col];
        QString what;
        switch (c.kind) {
        case Kind::Number:
            what = c.dec > 0 ? QStringLiteral("a number with at most %1 decimals").arg(c.dec) : QStringLiteral("a whole number");
            break;
        case Kind::Integer: what = QStringLiteral("a whole number"); break;
        case Kind::Date: what = QStringLiteral("a date as dd/mm/yyyy"); break;
        case Kind::DateTime: what = QStringLiteral("a date and time as dd/mm/yyyy hh:mm:ss"); break;
        case Kind::Logical: what = QStringLiteral("Yes or No"); break;
        // A text is refused for its length alone, so the length is above 0 here.
        case Kind::Text: what = QStringLiteral("at most %1 characters").arg(c.len); break;
        }
        msg::error(QStringLiteral("Enter %1 in %2.").arg(what, headerData(index.column(), Qt::Horizontal).toString()));
        emit editRefused(index.row(), index.column());
        return false;
    }
    // The range applies to the parsed value: an Integer cell left empty counts as 0, so a range of
    // 1 to 10 refuses it.
    if (const auto range = m_ranges.constFind(index.column()); range != m_ranges.cend()) {
        const Decimal typed = numOf(*v);
        if (typed < range->first || range->second < typed) {
            msg::error(QStringLiteral("Enter a number from %1 to %2 in %3.")
                           .arg(range->first.toString(), range->second.toString(), headerData(index.column(), Qt::Horizontal).toString()));
            emit editRefused(index.row(), index.column());
            return false;
        }
    }
    // The grid's row is the result set's record; the record pointer ends on the edited row.
    if (!r->go(index.row() + 1) || !r->setValue(r->columns()[col].name, *v)) return false;
    // The row is read back from the set instead of keeping the typed text, so a date typed as
    // 5/3/2024 shows as 05/03/2024.
    m_rows[index.row()] = rowTexts(r);
    m_taken[index.row()] = true;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    // Sent after the cache is updated, so a receiver reading the model sees the new text.
    emit cellEdited(index.row(), index.column());
    return true;
}

void RowSourceModel::setColumnLimit(int n)
{
    // Say 10 columns with 2 held as text: a limit of 5 or -1 needs a reload. Narrowing keeps the
    // texts held, so going from 5 to 2 and back to 5 reads nothing again unless a reload came
    // between.
    const bool wider = n < 0 ? m_converted < m_colIndex.size() : n > m_converted && m_converted < m_colIndex.size();
    // Set before reload, which works out m_converted from it.
    m_limit = n;
    // Columns not yet taken as text are read now.
    if (wider && !m_alias.isEmpty()) {
        reload();
        return;
    }
    beginResetModel();
    endResetModel();
}

void RowSourceModel::setHeadings(const QStringList& headings)
{
    // The same headings again tell the header nothing new.
    if (headings == m_headings) return;
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

int RowSourceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int RowSourceModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    // The limit may exceed the source's columns; the extra ones show empty unless they are button
    // columns.
    return m_limit >= 0 ? m_limit : m_sourceFields.size();
}

QVariant RowSourceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    // The caption stands in for the cell's text in the display role only; the other roles go on
    // below.
    if (m_buttons.contains(index.column()) && role == Qt::DisplayRole) return m_buttons.value(index.column());
    // The editor starts from the text shown, in a form cellValue can read back.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::EditRole) {
        const QStringList& row = rowAt(index.row());
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    if (role == Qt::TextAlignmentRole && index.column() < m_rightAligned.size() && m_rightAligned[index.column()])
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RowSourceModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
    // A heading that was set wins, then the field name, then empty text for columns past both
    // lists.
    if (role == Qt::DisplayRole)
        return section < m_headings.size() ? m_headings[section]
                                           : (section < m_sourceFields.size() ? m_sourceFields[section] : QString());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        f.setUnderline(m_underlined.contains(section));
        return f;
    }
    return {};
}

// Replaces the whole set of underlined columns; headerData applies it through the font role.
void RowSourceModel::setUnderlinedHeadings(const QSet<int>& cols)
{
    m_underlined = cols;
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}
