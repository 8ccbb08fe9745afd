#include "booksets.h"
#include "connection.h"
#include "numbers.h"
#include "voucherfamily.h"
#include <QStringList>

QString BookSet::condition(const QString& column) const
{
    if (ids.isEmpty()) return QStringLiteral("1 = 0");
    QStringList parts;
    for (qint64 id : ids) parts << idText(id);
    return column + QStringLiteral(" IN (") + parts.join(QStringLiteral(", ")) + u')';
}

namespace {

// Which mbook rows make each set.
struct BookSetRow {
    BookKind kind;
    const char* where;
};
const BookSetRow kBookSets[] = {
    {BookKind::SalesInvoices, "book LIKE 'SLI%' AND IFNULL(notpost, 0) = 0"},
    {BookKind::CreditNotes, "book LIKE 'SCR%' AND IFNULL(notpost, 0) = 0"},
    {BookKind::Journals, "type = 'J'"},
    {BookKind::StockReceipts, "((type = 'P' AND bktype = 1) OR book IN ('PHR', 'PJR')) AND book NOT IN ('PGD', 'PGR', 'SLI')"},
    {BookKind::StockIssues, "book IN ('PGD', 'PGR', 'SLI')"},
    {BookKind::LotReceipts, "(type = 'P' AND bktype = 1) OR book IN ('PHR', 'PJR')"},
    {BookKind::LotIssues, "book IN ('PGD', 'PGR')"},
};

} // namespace

bool readBookSet(Connection* c, BookKind kind, BookSet* out, QString* error)
{
    out->ids.clear();
    const char* where = "1 = 0";
    for (const BookSetRow& r : kBookSets)
        if (r.kind == kind) where = r.where;
    if (!c) {
        if (error) *error = QStringLiteral("No company connection");
        return false;
    }
    const int rc = c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE %1 ORDER BY id").arg(QLatin1String(where)),
                                 [out](const RawRow& r) { out->ids.append(r.integer(0)); });
    if (rc < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    return true;
}

bool readSalesBooks(Connection* c, BookSet* out, QString* error)
{
    if (!readBookSet(c, BookKind::SalesInvoices, out, error)) return false;
    if (!out->isEmpty()) return true;
    if (error) *error = kNoSalesBook;
    return false;
}

PurchaseTables purchaseTables(int bookKind)
{
    SalesBook book;
    book.book = QStringLiteral("PUR");
    book.bktype = bookKind;
    const VoucherFamily f = voucherFamily(QStringLiteral("PUR"), book, 0, false, FamilyScreen::List);
    return {f.invflh, f.invfll, f.invflh2, f.consumables ? QStringLiteral("mcprd") : QStringLiteral("mprd")};
}
