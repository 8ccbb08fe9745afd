#pragma once
// Invoices made from other documents (felt party reports, felt challans, due challans). One
// configuration is one invoice of a sales family (SLI) or a proforma family (SHI): its number,
// its header, its lines made from the source lines, the detail rows of those lines, the marks
// that bill the sources and the step after the lines (by default the stored bill totals, which
// for an invoice also post it). All of it is one transaction on the company connection: a
// refused statement, a mark that does not meet its rows (billed meanwhile by another desktop)
// or a refused posting leaves the server as it was.
#include "farepl.h"
#include "headersave.h"
#include "valuebag.h"
#include "voucherfamily.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

struct RawRow;

// Rows of named columns: the source lines as read (texts as the server sent them, null for
// NULL) and the invoice lines a maker gives (values typed by the line table's catalogue).
struct LineRows {
    QStringList columns;
    QVector<QVariantList> rows;
    int column(const QString& name) const;      // -1 when absent (names compared without case)
    QVariant value(int row, const QString& name) const;
};

// Makes the invoice lines from the source lines (in the bill's order). Each line names its
// source line in `uid_buid`; the builder adds the invoice's uid, date and book and the stored
// number. False with `error` when the lines cannot be made.
using LineMaker = std::function<bool(const LineRows& source, const QString& lineTable, LineRows* lines, QString* error)>;
// Every column the source table and the line table share (catalogue), the source line's key
// giving `uid_buid`.
LineMaker copyLines(const QString& sourceTable, const QString& sourceKey = QStringLiteral("euid"));
// One line per group of source lines of equal `keys`: `sums` summed, the other shared columns
// taken from the group's first line, whose `link` column gives `uid_buid`.
LineMaker groupedLines(const QString& sourceTable, const QStringList& keys, const QStringList& sums,
                       const QString& link = QStringLiteral("uid"));

// What a mark writes into a column of a source row.
enum class MarkValue {
    Invoice,    // the invoice's uid
    Number,     // the invoice's number as the header stores it
    Date,       // the invoice's date, 8-character text
    Subtype,    // SLI or SHI
    One,        // 1
    BillLine,   // the invoice line made from the row (its uid_buid names the row)
};

// Marks the rows of `table` whose `key` is one of `ids` billed, only where they are still
// pending (uid_buid 0); every id must be met, or the invoice is refused.
struct SourceMark {
    QString table;
    QString key = QStringLiteral("uid");
    QVector<qint64> ids;
    QVector<QPair<QString, MarkValue>> set;
};

// The marks of billed challans (topenh, topenl): each challan gets the invoice, its number, date
// and subtype; each of their lines the number, bill 1, the subtype and in uid_buid `lineBill`
// (the invoice line made from it, or with grouped lines the invoice).
QVector<SourceMark> challanMarks(const QVector<qint64>& challans, const QVector<qint64>& lines,
                                 MarkValue lineBill = MarkValue::BillLine);

// The due date of a typed invoice of a party: the date plus the party's credit days (null: none).
QString invoiceDueDate(const QDate& date, const QVariant& creditDays);

struct InvoiceBuild {
    VoucherFamily family;           // SLI or SHI, as loadVoucherFamily gives it
    qint64 book = 0;
    qint64 branch = 0;
    QDate date;
    // The number the screen shows; empty: the next number of the book, taken under its lock.
    // A given number is checked under the lock and refused when another desktop took it.
    QString number;
    // With no number: the invoice is dated as the book's latest one of the year (today when
    // there is none), read with the next number under the lock; `dated` then sets the header's
    // values that follow the number and date.
    bool latestDate = false;
    std::function<void(qint64 number, const QDate& date, ValueBag& header)> dated;
    // With no number: reads sent in the text of the book's lock and its next number, so that
    // they see the latest rows under the lock; their rows go to `readWithNumber` (numbered from
    // 0), then `ready` completes this build from them (header values, lines, marks) before the
    // header is written. `ready` false: nothing to invoice; the transaction ends with nothing
    // written and no invoice is made.
    QString readsWithNumber;
    std::function<void(const RawRow&)> readWithNumber;
    std::function<bool(InvoiceBuild&)> ready;
    // The header values as the header save reads them (ID_MAS1, NAME1, AMT1, ...), and the
    // header columns written from them beyond the book's insert program.
    ValueBag header;
    QStringList headerColumns;
    // The header save's questions (the back-date number); unset: answered No, so no question
    // waits for a person while the book is locked.
    std::function<bool(const QString& text, const QString& title)> ask;
    // The number and date are taken as they stand: no back-date question.
    bool backDateAccepted = false;
    // The source lines: the rows of `lineTable` whose `lineKey` is one of `lineIds`, in that
    // order, made into invoice lines by `maker`. `sourceRows`, when it has columns: those rows as
    // the caller read them (values as the server's texts, in `lineIds`' order), not read again;
    // the marks still refuse a line another desktop billed meanwhile.
    QString lineTable;
    QString lineKey = QStringLiteral("euid");
    QVector<qint64> lineIds;
    LineRows sourceRows;
    LineMaker maker;
    // More of the stored lines' columns set on the server (`l.` the line) in the update that
    // gives them the header's number: e.g. texts right-aligned, which a literal cannot keep.
    QStringList lineSets;
    // The detail rows of the source lines copied to the family's detail table (the columns
    // both share), keyed to their source line by `detailKey`; empty: none.
    QString detailTable;
    QString detailKey = QStringLiteral("euid");
    QVector<SourceMark> marks;
    // The step after the lines, inside the transaction and its last (its writes may end the
    // transaction, Connection::execAndEnd); unset: the stored bill totals (totals, tax rows
    // and, for an invoice, the posting). False when it failed (its message shown).
    std::function<bool(qint64 uid)> after;
    // Instead of `after`: a step whose first reads go in one text with the lines and the marks
    // (their counts checked as ever), after which they see them. `readWith` sends `reads` so,
    // the rows of each read handed to `visit` numbered from 0; it answers 1 with every row
    // handed over, 0 when a write or a mark was refused (the builder tells why), -1 when one
    // of `reads` failed.
    using Reader = PostingReader;
    std::function<bool(qint64 uid, const Reader& readWith)> afterReading;
};

struct InvoiceMade {
    qint64 uid = 0;
    QString number;
};

struct InvoiceRunResult {
    bool ok = false;
    QVector<InvoiceMade> made;      // committed, in the run's order (none for a build with nothing to invoice)
    QString error;                  // the failure as shown; empty when all were made
};

// Writes the invoices one after another, each in a transaction of its own, and stops at the
// first that fails; its failure is shown (the numbering's refusal as it stands, any other as
// "Cant Save data, Some Error Occured" after the step's own messages).
InvoiceRunResult buildInvoices(const QVector<InvoiceBuild>& run);
