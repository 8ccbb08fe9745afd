/*
 * Builds the SQL and does the sums of the VAT returns. A document's tax rows are summed by the
 * server into an exempt and another part, which addKinds stores and amountsOf reads back under the
 * same keys. Dealer texts serve as grouping keys, so their exact padding and cutting decides which
 * rows groupDealers joins. The two category summaries each put an amount that belongs to a whole
 * bill on its lowest category id, so that it is counted once.
 */
#include "vat.h"
#include "sqltext.h"
#include <algorithm>
#include <map>

namespace vat {

namespace {

QString leftTrimmed(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    return s.mid(i);
}

// The result is exactly `width` characters, so what follows it starts in a fixed column.
QString padOrCut(const QString& s, int width) { return s.left(width).leftJustified(width, u' '); }

} // namespace

// A typed name is cut but not padded: RAM of SURAT gives "RAM SURAT", while after an account name
// the city starts at the 30th character.
Dealer dealerOf(const Party& p, int cashType, bool trimTypedName)
{
    if (p.atype == cashType && !p.typedName.trimmed().isEmpty()) {
        const QString name = trimTypedName ? leftTrimmed(p.typedName) : p.typedName;
        return {name.left(30) + u' ' + leftTrimmed(p.typedCity).left(15), leftTrimmed(p.typedTin).left(11)};
    }
    return {padOrCut(p.name, 28) + u' ' + leftTrimmed(p.city).left(15), p.rstno.left(11)};
}

// Unlike dealerOf, this pads the typed name too and does not trim it on the left; only a
// cash-purchase account can use it.
Dealer inputCreditDealerOf(const Party& p, bool withAddress)
{
    const bool typed = p.atype == kCashPurchase && !p.typedName.trimmed().isEmpty();
    QString text = padOrCut(typed ? p.typedName : p.name, 30);
    if (withAddress) text += u' ' + leftTrimmed(typed ? p.typedCity : p.city).left(15);
    return {text, typed ? leftTrimmed(p.typedTin).left(11) : p.rstno.left(11)};
}

// The account type alone decides: no typed name is asked for, and nothing is trimmed or cut.
QString choiceTin(const Party& p) { return p.atype == kCashSales ? p.typedTin : p.rstno; }

// A document without tax rows still gives a row, through the left join: its exempt sums are 0 and
// its other sums NULL. All six texts go in with one arg call, so a % sign inside `where` is not
// taken for a place.
QString groupedDocumentsSql(const QString& columns, const QString& head, const QString& taxTable, const QString& where, const QString& order)
{
    const QString exempt = QStringLiteral("LEFT(k.ftype, 1) = 'F'");
    return QStringLiteral("SELECT %1, SUM(IF(%2, t.tsale, 0)), SUM(IF(%2, 0, t.tsale)), SUM(IF(%2, t.lstamt, 0)), SUM(IF(%2, 0, t.lstamt)) "
                          "FROM %3 h JOIN mas m ON m.id = h.id_mas LEFT JOIN (%4 t JOIN mstcat k ON k.id = t.id_mstcat) ON t.uid = h.uid "
                          "WHERE %5 GROUP BY h.uid ORDER BY %6")
        .arg(columns, exempt, head, taxTable, where, order);
}

QString vatEraBills(const QString& head, const QString& taxTable, const QDate& gstDate)
{
    QString sql = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 g JOIN mstcat gk ON gk.id = g.id_mstcat WHERE g.uid = %2.uid "
                                 "AND LEFT(gk.ftype, 1) IN ('A', 'B', 'C'))")
                      .arg(taxTable, head);
    if (gstDate.isValid()) sql += QStringLiteral(" AND %1.date < %2").arg(head, sqlq(gstDate.toString(QStringLiteral("yyyyMMdd"))));
    return sql;
}

// Both rows are made even when the sums are zero, so a later find meets either kind.
void addKinds(TaxCategorySums& sums, qint64 document, const Decimal& exemptValue, const Decimal& otherValue, const Decimal& exemptTax,
              const Decimal& otherTax)
{
    sums.add({document, 0, Exempt}, QString(), exemptValue, exemptTax);
    sums.add({document, 0, Other}, QString(), otherValue, otherTax);
}

Amounts amountsOf(const TaxCategorySums& sums, qint64 document, bool includeExempt)
{
    Amounts a;
    if (const auto* r = sums.find({document, 0, Other})) {
        a.taxable += r->value;
        a.tax += r->tax;
    }
    if (const auto* r = sums.find({document, 0, Exempt})) {
        if (includeExempt) a.taxable += r->value;
        a.tax += r->tax;
    }
    return a;
}

QVector<DealerRow> groupDealers(QVector<DealerRow> rows)
{
    // Sorting brings equal dealers next to each other, which is why the loop below need only
    // compare with the last row put out.
    std::stable_sort(rows.begin(), rows.end(), [](const DealerRow& a, const DealerRow& b) {
        const int c = QString::compare(a.dealer.text, b.dealer.text, Qt::CaseSensitive);
        return c != 0 ? c < 0 : QString::compare(a.dealer.tin, b.dealer.tin, Qt::CaseSensitive) < 0;
    });
    QVector<DealerRow> out;
    for (const DealerRow& r : rows) {
        if (!out.isEmpty() && out.last().dealer == r.dealer) {
            out.last().taxable += r.taxable;
            out.last().tax += r.tax;
        } else {
            out.append(r);
        }
    }
    return out;
}

// ---- the purchase summary ----

void PurchaseSummary::addTaxRow(qint64 bill, qint64 category, const Decimal& value, const Decimal& tax)
{
    m_sums.add({0, category, 0}, QString(), value, tax);
    // The lowest id is kept as the rows come, so they may be added in any order.
    auto it = m_lowest.find(bill);
    if (it == m_lowest.end()) m_lowest.insert(bill, category);
    else if (category < *it) *it = category;
}

void PurchaseSummary::addLineAdjustment(qint64 category, const Decimal& adl) { m_sums.add({0, category, 1}, QString(), adl, Decimal()); }

// A second call for the same bill replaces its amount and does not add to it.
void PurchaseSummary::setBillAddLess(qint64 bill, const Decimal& addless) { m_addless.insert(bill, addless); }

QVector<CategoryLine> PurchaseSummary::lines(const QVector<Category>& byName) const
{
    QHash<qint64, Decimal> addless;
    // A bill with tax rows in categories 7 and 3 and an add/less of 50 puts all 50 on category 3.
    // Bills are found through their tax rows, so these must have been added for the amount to
    // show.
    for (auto it = m_lowest.cbegin(); it != m_lowest.cend(); ++it) addless[it.value()] += m_addless.value(it.key());
    QVector<CategoryLine> out;
    for (const Category& c : byName) {
        CategoryLine l{c.name, {}, {}, addless.value(c.id)};
        if (const auto* r = m_sums.find({0, c.id, 0})) {
            l.value = r->value;
            l.tax = r->tax;
        }
        if (const auto* r = m_sums.find({0, c.id, 1})) l.value += r->value;
        if (!l.value.isZero() || !l.tax.isZero()) out.append(l);
    }
    return out;
}

// ---- the tax-category summaries ----

QVector<CategoryLine> categorySummary(const QVector<DocumentPart>& parts, const QHash<qint64, Decimal>& net,
                                      const QVector<Category>& byName, const QSet<qint64>& ticked)
{
    // Holds pointers into `parts`, which stays unchanged while they are used.
    std::map<qint64, QVector<const DocumentPart*>> byDocument;
    for (const DocumentPart& p : parts) byDocument[p.document].append(&p);
    TaxCategorySums sums;
    for (auto& [document, own] : byDocument) {
        std::sort(own.begin(), own.end(), [](const DocumentPart* a, const DocumentPart* b) { return a->category < b->category; });
        // With a net of 118 and parts of 60 + 3 in category 2 and 40 + 2 in category 5, 13 is left
        // over, and category 2 is summed with 73. `net` must hold the document, as a missing one
        // counts as 0.
        Decimal other = net.value(document);
        for (const DocumentPart* p : own) other -= p->value + p->tax;
        bool first = true;
        for (const DocumentPart* p : own) {
            sums.add(p->category, QString(), first ? p->value + other : p->value, p->tax);
            first = false;
        }
    }
    QVector<CategoryLine> out;
    for (const Category& c : byName) {
        // Filtered only after the charges are placed: those of a lowest category that is not
        // ticked go unlisted with it and do not move to a ticked one.
        if (!ticked.contains(c.id)) continue;
        const auto* r = sums.find({0, c.id, 0});
        if (r && !r->value.isZero()) out.append({c.name, r->value, r->tax, {}});
    }
    return out;
}

} // namespace vat
