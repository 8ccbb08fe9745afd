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

bool readBookSet(Connection* c, BookKind kind, BookSet* out, QString* error)
{
    out->ids.clear();
    const char* where = kind == BookKind::SalesInvoices ? "book LIKE 'SLI%' AND IFNULL(notpost, 0) = 0"
                        : kind == BookKind::CreditNotes ? "book LIKE 'SCR%' AND IFNULL(notpost, 0) = 0"
                                                        : "type = 'J'";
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
