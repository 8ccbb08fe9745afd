/*
 * Turns a kind of book into the ids of its mbook rows, and those ids into an SQL condition for a
 * report's statement. The kinds are rows of a fixed table of WHERE texts, which readBookSet looks
 * up and runs. readSalesBooks goes through it and adds one rule of its own, that an empty set is a
 * failure. purchaseTables runs no query itself and takes its table names from the voucher family.
 */
#include "booksets.h"
#include "connection.h"
#include "numbers.h"
#include "voucherfamily.h"
#include <QStringList>

QString BookSet::condition(const QString& column) const
{
    // SQL has no empty IN list, so an empty set becomes a condition that no row meets.
    if (ids.isEmpty()) return QStringLiteral("1 = 0");
    QStringList parts;
    for (qint64 id : ids) parts << idText(id);
    return column + QStringLiteral(" IN (") + parts.join(QStringLiteral(", ")) + u')';
}

namespace {

// Which mbook rows make each set.
struct BookSetRow {
    BookKind kind;
    // readBookSet puts brackets round the whole text, so an OR at the top level needs none here.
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
    {BookKind::GreyInward, "((type = 'P' AND bktype = 1 AND IFNULL(finpur, 0) = 0) OR book IN ('PHR', 'PJR')) "
                           "AND book NOT LIKE 'PGD%' AND book NOT LIKE 'PGR%'"},
    {BookKind::GreyOutward, "book LIKE 'PGD%' OR book LIKE 'PGR%'"},
    {BookKind::GreyInwardAll, "((type = 'P' AND bktype = 1 AND IFNULL(finpur, 0) = 0) OR book IN ('PHR', 'PJR')) "
                              "AND book NOT LIKE 'PGD%' AND book NOT LIKE 'PGR%' AND book NOT LIKE 'POP%'"},
    {BookKind::GreyOutwardAll, "book LIKE 'PGD%' OR book LIKE 'PGR%' OR book LIKE 'POP%'"},
    {BookKind::ProcessChallans, "((type LIKE 'P%' AND bktype = 2) OR book IN ('PHR', 'PJR')) AND book NOT IN ('PGD', 'POP')"},
    {BookKind::ProcessIssues, "book IN ('PGD', 'POP')"},
    {BookKind::ProcessDespatches, "book = 'PGD'"},
    {BookKind::ProcessOpenings, "book = 'POP'"},
    // %1: the unit.
    {BookKind::JobInward, "book = 'PJR' AND IFNULL(unitno, 0) = %1"},
    {BookKind::JobOutward, "type = 'S' AND bktype = 2 AND book <> 'PJR' AND IFNULL(unitno, 0) = %1"},
};

} // namespace

bool readBookSet(Connection* c, BookKind kind, BookSet* out, QString* error, int unit)
{
    // Emptied before anything can fail, so a set that is used again drops the ids of its earlier
    // read.
    out->ids.clear();
    // Stays so for a kind without a row in the table, which then reads as an empty set and not as
    // every book.
    QString where = QStringLiteral("1 = 0");
    for (const BookSetRow& r : kBookSets)
        if (r.kind == kind) where = QLatin1String(r.where);
    // Only the two job-work texts have a place for the unit; for other kinds `unit` is ignored.
    if (kind == BookKind::JobInward || kind == BookKind::JobOutward) where = where.arg(QString::number(unit));
    if (!c) {
        if (error) *error = QStringLiteral("No company connection");
        return false;
    }
    const int rc = c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE (%1) ORDER BY id").arg(where),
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

// Only the code and the kind of the book are filled in; no row of mbook is read for it.
PurchaseTables purchaseTables(int bookKind)
{
    SalesBook book;
    book.book = QStringLiteral("PUR");
    book.bktype = bookKind;
    const VoucherFamily f = voucherFamily(QStringLiteral("PUR"), book, 0, false, FamilyScreen::List);
    return {f.invflh, f.invfll, f.invflh2, f.consumables ? QStringLiteral("mcprd") : QStringLiteral("mprd")};
}
