#pragma once
// Sales invoices made from the pending lines of the felt finish party reports (tftrpt, pending
// while uid_buid is 0): party by party, each invoice holding at most the book's item limit of
// lines, written with the invoice builder (number under the book's lock, header, lines, the
// marks that bill the report lines, the right-aligned texts and the posting in one transaction).
#include "invoicebuilder.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

// The next invoice of a book in a branch and the working year: its highest numeric bn plus 1
// (1 when none), the latest invoice date (today when none) and the book's item limit.
struct FeltNumber {
    bool ok = false;
    qint64 number = 1;
    QDate date;
    int itemLimit = 0;
    QString error;
};
FeltNumber feltNextNumber(qint64 book, qint64 branch);

// The parties that have pending report lines of `book` in `branch` dated from `from` to `to`:
// name, add1, city, id, id_magt, id_mtpt, each once, by name.
QString feltPartiesSql(qint64 book, qint64 branch, const QDate& from, const QDate& to);

struct FeltRun {
    qint64 book = 0;
    qint64 branch = 0;
    QVector<qint64> parties;    // in the run's order
    QString number;             // the first invoice's number and date as the boxes hold them
    QDate date;
    int itemLimit = 0;          // 0: every pending line of a party in one invoice
    // Shows the number and date of each later invoice before it is written.
    std::function<void(qint64 number, const QDate& date)> shown;
};

struct FeltRunResult {
    bool ok = false;            // every invoice written; false after the first that failed
    QVector<InvoiceMade> made;
    QString error;              // the failure as shown
};

// Bills the pending lines of every party of the run, in the branch, whatever their date and
// book, ordered by felt account, date and out number. Stops at the first invoice that fails
// (shown; that invoice leaves nothing behind, the ones before stay).
FeltRunResult runFeltInvoices(const FeltRun& run);
