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

// The values of a document that its posting reads.
struct PostingHeader {
    qint64 uid = 0, book = 0, branch = 0, party = 0, drcode = 0, masffp = 0, agent = 0, agency = 0, tdsac = 0, discac = 0;
    qint64 metax = 0, maset1 = 0, maset2 = 0;
    QString bn, slno, psno, date, duedate, remark, crdtype, cscr, etdate, bdate;
    Decimal netamt, billamt, scstamt, lstamt, cstamt, onamt, bcomm, disc, intr, tds, tdstot;
    bool etaxyn = false;
    Decimal etaxamt, etcharg, etcharg1;
};

struct PostingSumRow {
    qint64 id = 0, category = 0;
    Decimal tsale, lstamt, sgst, cgst, igst;
};

// A document's header and tax-summary rows as a caller read them for its posting: a re-posting
// run reads each document under its lock and posts it from those rows, reading none of it
// again. `columns` is the select list of what the posting reads, over
// `FROM <header> h LEFT JOIN <sums> s ON s.uid = h.uid` (no sums: the header alone), a row for
// each summary row; `add` takes each row the server sent, in any order and once or more.
struct PostingDocument {
    PostingHeader header;
    QVector<PostingSumRow> sums;   // by id
    bool found = false;            // a row came
    static QString columns(const QString& header, const QString& sums);
    void add(const RawRow& row);
    // Ready for the next document read by the same statement, whose columns stay found.
    void clear();

private:
    QVector<int> m_at;   // where each column the posting reads stands in a row (-1: not read)
    unsigned m_width = 0;
};

// The masters a re-posting run reads once for all its documents.
struct PostingBook {
    QString code;   // trimmed, in capitals
    qint64 kind = 0;
    bool notpost = false, retbus = false;
};

struct PostingAccount {
    bool found = false;
    QString name;
    bool outvw = false;
    qint64 agent = 0;
};

// A tax category with the work values of one document's spread.
struct PostingCategory {
    qint64 id = 0;
    int recno = 0;
    QString name;       // empty when not read
    bool sale = false;  // of the kind "S"
    qint64 sales = 0, purchase = 0, tax = 0, sgstAc = 0, cgstAc = 0, igstAc = 0;
    Decimal tamt, tstamt, sgst, cgst, igst;
};

// Sends `reads` (one text) in a request of the caller's, after the caller's writes, each read's
// rows handed to `visit`: 1 with every row handed over, -1 when a read failed, 0 when the caller's
// writes were refused.
using PostingReader = std::function<int(const QString& reads, const std::function<void(const RawRow&)>& visit)>;

// What a posting reads. The document family's server tables, the caller's tax-category work
// table and, with `recreatelgr` (a re-posting run), the document as the run read it under its
// lock with the books, accounts and tax categories it read once: the posting then reads none of
// them. The party's TDS setup is read by the posting itself in either mode.
struct PostingInput {
    QString bk1;            // book subtype: SLI, SCR, SCD, PUR, PCR, PDR
    QString invflh;         // header table, e.g. tslsh
    QString invflh2;        // tax-summary table, e.g. tslsh2
    QString invflhcalc;     // calculation table (may be empty)
    bool recreatelgr = false;
    const PostingDocument* document = nullptr;
    const QHash<qint64, PostingBook>* books = nullptr;
    const QHash<qint64, PostingAccount>* accounts = nullptr;   // an account not among them is read
    const QVector<PostingCategory>* categories = nullptr;      // their spread shown in no table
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
    PostingReader readWith;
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

// The tax categories of the work table `name` (see loadPostingCategories), in its order.
QVector<PostingCategory> postingCategories(const QString& name = QStringLiteral("stc"));

// The tax categories in the layout of the posting's work table (id, pursal, the accounts and
// the work columns tamt, tstamt, tdisc), loaded into the local table `name`. Negative on failure.
int loadPostingCategories(const QString& name = QStringLiteral("stc"));
