// Sums by tax category: order of first sight, keys by id (two categories of one name apart, one
// name kept as first given), document and kind apart, full names, and the purchase summary over
// the categories of some value only.
#include "decimal.h"
#include "taxcategories.h"
#include <gtest/gtest.h>

namespace {

Decimal d(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(TaxCategories, FirstSightOrderKeysAndSummary)
{
    TaxCategorySums sums;
    const QString longName = QStringLiteral("GST 5% ON COTTON FABRICS OF ALL WIDTHS AND KINDS");
    sums.add(7, longName, d("100.10"), d("5.01"));
    sums.add(2, QStringLiteral("GST 12%"), d("200"), d("24"));
    sums.add(7, QStringLiteral("OTHER NAME"), d("0.005"), d("0"));
    sums.add(3, QStringLiteral("GST 12%"), d("50"), d("6"));         // one name, another category
    sums.add(4, QStringLiteral("ADJUSTED"), d("30"), d("3"));
    sums.add(4, QStringLiteral("ADJUSTED"), d("-30"), d("2"));        // sums to no value
    const QVector<TaxCategorySums::Row>& rows = sums.rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].key.category, 7);
    EXPECT_EQ(rows[0].name, longName);
    EXPECT_EQ(rows[0].value, d("100.105"));
    EXPECT_EQ(rows[1].key.category, 2);
    EXPECT_EQ(rows[2].key.category, 3);
    EXPECT_EQ(rows[3].tax, d("5"));

    const TaxCategorySums::Summary s = sums.purchaseSummary();
    EXPECT_EQ(s.heading, (QVariantList{QStringLiteral("SN"), QStringLiteral("CATEGORY"), QStringLiteral("PUR.VALUE"), QStringLiteral("TAX VALUE")}));
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(s.rows[2][0].toString(), QStringLiteral("3"));
    EXPECT_EQ(s.rows[2][1].toString(), QStringLiteral("GST 12%"));
    EXPECT_EQ(s.total[1].toString(), QStringLiteral("TOTAL"));
    EXPECT_EQ(s.total[2].value<Decimal>(), d("350.105"));
    EXPECT_EQ(s.total[3].value<Decimal>(), d("35.01")) << "the tax of the category of no value is not in the total";
}

TEST(TaxCategories, DocumentAndKindApart)
{
    TaxCategorySums sums;
    sums.add({1, 5, 0}, QStringLiteral("A"), d("1"), d("0"));
    sums.add({2, 5, 0}, QStringLiteral("A"), d("2"), d("0"));
    sums.add({1, 5, 1}, QStringLiteral("A"), d("4"), d("0"));
    sums.add({1, 5, 0}, QStringLiteral("A"), d("8"), d("0"));
    ASSERT_EQ(sums.rows().size(), 3);
    EXPECT_EQ(sums.rows()[0].value, d("9"));
    sums.clear();
    EXPECT_TRUE(sums.isEmpty());
}

} // namespace
