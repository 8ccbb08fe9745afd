#pragma once
// The VAT returns' arithmetic over the registers' tax-category accumulator: the dealer text and
// TIN of a voucher, the taxable value and tax of a document from its exempt and other sums, the
// dealer rows summed by text and TIN, and the category summaries with a bill's add/less or other
// charges carried once, to its lowest category id.
#include "decimal.h"
#include "taxcategories.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>

namespace vat {

// The account and what the voucher itself carries for a cash account's typed party.
struct Party {
    int atype = 0;
    QString name, city, rstno;
    QString typedName, typedCity, typedTin;
};
struct Dealer {
    QString text, tin;
    bool operator==(const Dealer&) const = default;
};

constexpr int kCashSales = 11;
constexpr int kCashPurchase = 12;

// The annexure's dealer: a cash account (`cashType`) with a typed name gives that name cut to
// 30, a blank and the typed city left-trimmed cut to 15, the typed TIN left-trimmed cut to 11;
// otherwise the account name padded or cut to 28, a blank, its city left-trimmed cut to 15 and
// its `rstno` cut to 11. `trimTypedName` left-trims the typed name first (the sales side).
Dealer dealerOf(const Party& p, int cashType, bool trimTypedName = false);
// The input-credit layout's dealer: the name padded or cut to 30, the city only `withAddress`.
Dealer inputCreditDealerOf(const Party& p, bool withAddress);
// The TIN the sales annexure's dealer choice reads: the typed one for a cash-sales account.
QString choiceTin(const Party& p);

// The tax rows of a document summed per kind of category: value and tax of the exempt ("F")
// categories apart from the others, on the accumulator's key (document, 0, kind).
enum Kind { Other = 0, Exempt = 1 };
// The documents' own columns with their tax rows summed per kind, one grouped statement: the
// header `head` (alias h) joined to its party (alias m) and, on the left, to its tax rows
// `taxTable` of the categories in the master; after `columns` come the exempt value, the other
// value, the exempt tax and the other tax. `where` and `order` are the statement's own.
QString groupedDocumentsSql(const QString& columns, const QString& head, const QString& taxTable, const QString& where, const QString& order);
// The bills a VAT return counts: dated before the GST date (when one is set) and without a tax
// row of a GST category (`ftype` A, B or C), so a period that runs past the GST date leaves the
// GST bills out. `head` is the header's alias, `taxTable` its tax-summary table.
QString vatEraBills(const QString& head, const QString& taxTable, const QDate& gstDate);
// Those four sums of a document into the accumulator, on (document, 0, kind).
void addKinds(TaxCategorySums& sums, qint64 document, const Decimal& exemptValue, const Decimal& otherValue, const Decimal& exemptTax,
              const Decimal& otherTax);
struct Amounts {
    Decimal taxable, tax;
};
// The counted value (the exempt one only when included) and the tax of every kind.
Amounts amountsOf(const TaxCategorySums& sums, qint64 document, bool includeExempt);

struct DealerRow {
    Dealer dealer;
    Decimal taxable, tax;
};
// Sorted on text then TIN, character by character; equal ones summed into one row.
QVector<DealerRow> groupDealers(QVector<DealerRow> rows);

// A master category as the summaries list it.
struct Category {
    qint64 id = 0;
    QString name;
};
struct CategoryLine {
    QString name;
    Decimal value, tax, addless;
};

// The purchase summary: tax rows and line adjustments per category, and each bill's add/less
// to the lowest category id of its tax rows (once, not once a category).
class PurchaseSummary {
public:
    void addTaxRow(qint64 bill, qint64 category, const Decimal& value, const Decimal& tax);
    void addLineAdjustment(qint64 category, const Decimal& adl);
    void setBillAddLess(qint64 bill, const Decimal& addless);
    // The master categories in `byName` order whose value (with the line adjustments) or tax is
    // not zero.
    QVector<CategoryLine> lines(const QVector<Category>& byName) const;

private:
    TaxCategorySums m_sums;                 // (0, category, 0) value and tax; kind 1 adl; kind 2 add/less
    QHash<qint64, qint64> m_lowest;         // bill -> its lowest category id
    QHash<qint64, Decimal> m_addless;
    QSet<qint64> m_known;
};

// A document's line sums of one category, as the tax-category summaries read them.
struct DocumentPart {
    qint64 document = 0, category = 0;
    Decimal value, tax;
};
// The tax-category summaries: per document its parts in ascending category id; the other charges
// (`net` less every part's value and tax) go to the first part's category; only the `ticked`
// categories of `byName` whose value is not zero are listed.
QVector<CategoryLine> categorySummary(const QVector<DocumentPart>& parts, const QHash<qint64, Decimal>& net,
                                      const QVector<Category>& byName, const QSet<qint64>& ticked);

} // namespace vat
