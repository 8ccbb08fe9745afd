#pragma once
// Posting of inventory documents: one saved document (sales invoice, goods return, felt note,
// purchase bill, debit note, bill of a TDS-liable book, agency invoice or note) becomes its
// ledger lines and bill-wise rows. The document's old rows are deleted and the new ones
// written in one transaction; called inside a save's transaction it joins it (a savepoint,
// none with `withinCaller`), so the document and its rows land together or not at all.
#include "decimal.h"
#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class PostingRows;
struct RawRow;

// What a posting reads. The document family's server tables, and the names of the local
// tables that hold (or, without `recreatelgr`, are loaded with) the document's header, its tax
// summary, its calculation row, the books, the accounts and the tax categories. A re-posting run
// loads them once for a period, positions the header table on the document and sets
// `recreatelgr`; the posting then loads and closes none of them. The party's TDS setup is read
// by the posting itself in either mode.
struct PostingInput {
    QString bk1;            // book subtype: SLI, SCR, SCD, PUR, PCR, PDR
    QString invflh;         // header table, e.g. tslsh
    QString invflh2;        // tax-summary table, e.g. tslsh2
    QString invflhcalc;     // calculation table (may be empty)
    bool recreatelgr = false;
    QString hdr = QStringLiteral("invflh");
    QString sums = QStringLiteral("invflh2");
    QString calc = QStringLiteral("invflhCalc");
    QString books = QStringLiteral("tmpflhbk");
    QString accounts = QStringLiteral("TmpFlhMas");
    // The rows of `books` and `accounts` by id, when the caller built them once for every
    // document it posts from those tables (a re-posting run); else a document looks them up.
    const QHash<qint64, int>* bookRows = nullptr;
    const QHash<qint64, int>* accountRows = nullptr;
    // The caller's tax-category work table; when it is not open the posting loads the
    // categories for the call itself.
    QString stc = QStringLiteral("stc");
    // The caller's transaction is undone whole when the posting fails: no savepoint of its own.
    bool withinCaller = false;
    // With `withinCaller`: the posting's rows are the last writes of the caller's transaction
    // level and go with its commit (PostingRows::endsLevel); the caller sends nothing after.
    bool endsCaller = false;
    // The document's bill-wise rows as the caller read them under lock in its transaction (see
    // PostingRows::billRowsRead); unset: the posting reads those it replaces.
    std::optional<QVector<QPair<qint64, QString>>> billRows;
    // Sends the posting's reads of the document (`reads`, one text) in a request of the
    // caller's, after the caller's last writes of the document, which they then see; unset: they
    // go on their own. Answers 1 with every row handed to `visit`, -1 when a read failed, 0 when
    // the caller's writes were refused (the caller shows why; the posting shows nothing).
    std::function<int(const QString& reads, const std::function<void(const RawRow&)>& visit)> readWith;
};

// Posts the document `uid`. `qryresult` is left as it was for uid 0, -1 after a failure (the
// rows stay as they were and the failure has been shown), 1 after a posting.
void farepl(qint64 uid, const PostingInput& in, int& qryresult);
// The posting of documents dated on or after the GST date, and of trading-mode companies:
// farepl's rules, with each category's SGST, CGST and IGST on its own accounts.
void fareplgst(qint64 uid, const PostingInput& in, int& qryresult);
void gen_fareplgst(qint64 uid, const PostingInput& in, int& qryresult);
// The posting of the agency trade: invoices (SLI) and notes (SCR, SCD) between a supplier and
// a customer.
void farepl_agt(qint64 uid, const PostingInput& in, int& qryresult);

// The rows of one TDS deduction added to `rows`: the supplier debited, with `billbybill` the
// TDS account `tdsac` credited, and unless FIFO is on the supplier's bill-wise row. The rows
// belong to document `tdsuid21` of book `tdsinvbook1`. False (with the reason in `rows`) when
// the deduction cannot be posted.
bool tdspost(PostingRows& rows, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
             const QDate& bdate21, bool billbybill, qint64 tdsuid21, qint64 tdsinvbook1, qint64 tdsac);
// The same with the names of the TDS account and the supplier already read (a challan's many
// lines); without `billRow` the bill-wise row is left to the caller (tdspostBill), which can then
// write the bill-wise rows of many deductions together.
bool tdspost(PostingRows& rows, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
             const QDate& bdate21, bool billbybill, qint64 tdsuid21, qint64 tdsinvbook1, qint64 tdsac, const QString& tdsName,
             const QString& partyName, bool billRow = true);
// The supplier's bill-wise row of a deduction (FIFO is the caller's test).
void tdspostBill(PostingRows& rows, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
                 const QDate& bdate21, qint64 tdsuid21, qint64 tdsinvbook1);

// The tax categories in the layout of the posting's work table (id, pursal, the accounts and
// the work columns tamt, tstamt, tdisc), loaded into the local table `name`. Negative on failure.
int loadPostingCategories(const QString& name = QStringLiteral("stc"));
