/*
 * Keeps the rows in a vector, in the order of first sight, and a hash from key to position, which
 * add and find go through. The two must be filled and cleared together.
 */
#include "taxcategories.h"
#include <QHashFunctions>

size_t qHash(const TaxCategorySums::Key& k, size_t seed) noexcept { return qHashMulti(seed, k.document, k.category, k.kind); }

void TaxCategorySums::add(const Key& key, const QString& name, const Decimal& value, const Decimal& tax)
{
    auto it = m_index.constFind(key);
    if (it == m_index.constEnd()) {
        it = m_index.insert(key, int(m_rows.size()));
        m_rows.append(Row{key, name, Decimal(), Decimal()});
    }
    // The index holds positions, as an append may move the rows; a pointer from find is likewise
    // good only until the next add or clear.
    Row& r = m_rows[*it];
    r.value += value;
    r.tax += tax;
}

const TaxCategorySums::Row* TaxCategorySums::find(const Key& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_rows[*it];
}

void TaxCategorySums::clear()
{
    m_rows.clear();
    m_index.clear();
}

TaxCategorySums::Summary TaxCategorySums::purchaseSummary() const
{
    Summary s;
    s.heading = {QStringLiteral("SN"), QStringLiteral("CATEGORY"), QStringLiteral("PUR.VALUE"), QStringLiteral("TAX VALUE")};
    Decimal value, tax;
    int n = 0;
    for (const Row& r : m_rows) {
        // Skipped before the serial is raised, so the printed numbers run without a gap.
        if (r.value.isZero()) continue;
        s.rows.append({QString::number(++n), r.name, QVariant::fromValue(r.value), QVariant::fromValue(r.tax)});
        value += r.value;
        tax += r.tax;
    }
    s.total = {QString(), QStringLiteral("TOTAL"), QVariant::fromValue(value), QVariant::fromValue(tax)};
    return s;
}
