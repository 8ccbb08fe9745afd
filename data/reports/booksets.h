#pragma once
// The books a report of the analyses reads, from mbook of the company-year: the sales-invoice
// books (code beginning "SLI", posted), the credit-note books ("SCR", posted) and the journal
// books (type "J"); the grey stock books of the ledgers (receipts: grey purchase, proforma inward
// and party job received; issues: goods despatched and returned to parties and sales books) and
// the narrower pair of the lot-wise ledgers; and the tables a purchase book of a kind keeps its bills in, as the voucher
// family of the book says (data/sales/voucherfamily.h).
#include <QString>
#include <QVector>

class Connection;

struct BookSet {
    QVector<qint64> ids;        // in id order
    bool isEmpty() const { return ids.isEmpty(); }
    bool contains(qint64 id) const { return ids.contains(id); }
    // "id IN (1, 2)" over `column` ("1 = 0" for an empty set), ids through tin.
    QString condition(const QString& column) const;
};

// The plain grey stock reports: inward books (grey purchase books that are not finished-goods
// purchase books, PHR, PJR) and outward books (codes beginning PGD or PGR); the "All" pair of the
// all-quality summary also takes the POP books out. The job-work books of one unit (`unit`,
// mbook.unitno): PJR in, the job-work sales books out. The process stock reports: challans
// (purchase books of the process kind, PHR, PJR) and issues to the processors (PGD, POP), the
// issues also apart as despatches (PGD) and opening stock issues (POP).
enum class BookKind {
    SalesInvoices, CreditNotes, Journals, StockReceipts, StockIssues, LotReceipts, LotIssues,
    GreyInward, GreyOutward, GreyInwardAll, GreyOutwardAll, JobInward, JobOutward,
    ProcessChallans, ProcessIssues, ProcessDespatches, ProcessOpenings
};

// Reads a set over `c`. False with the server's words in `error` when the read failed.
bool readBookSet(Connection* c, BookKind kind, BookSet* out, QString* error, int unit = 0);
// The sales books of the analyses: false with "No Sales Book defined" when there are none
// (title kNoSalesBookTitle) or with the server's words when the read failed.
bool readSalesBooks(Connection* c, BookSet* out, QString* error);
inline const QString kNoSalesBook = QStringLiteral("No Sales Book defined");
inline const QString kNoSalesBookTitle = QStringLiteral("ZAV::Error");

// Header, lines and tax summary of the bills of a purchase book kind (1 grey, 2 process,
// 3 other, 4 TDS liable, 5 yarn), and whether its products come from the consumables master.
struct PurchaseTables {
    QString header, lines, header2;
    QString products;           // "mprd" or "mcprd"
};
PurchaseTables purchaseTables(int bookKind);
