#pragma once
// What the agents' due and commission statements read of their agents' sales, once for the
// whole run: the bills of every marked agent (with the opening bills when asked), the bill-wise
// outstanding rows of their parties, the journal voucher lines those rows come from, and the
// super-net and net sums of the bills' lines. Each read is one ordered statement; the matching
// (a bill's rows by its key, a party's rows, a row's voucher) is done here in memory.
#include "agentstatement.h"
#include "booksets.h"
#include "decimal.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <span>
#include <vector>

class Connection;

// Opening bills carry this document id (and book) in the bill-wise rows.
inline constexpr qint64 kOpeningDocument = 999999999;

struct AgentBill {
    qint64 agent = 0, party = 0;
    QString name, city;
    QString bn;                 // without surrounding blanks
    QString bndt;               // 8-character year-month-day text
    Decimal net;
    qint64 uid = 0;             // kOpeningDocument for an opening bill
    Decimal goods, tax, rounding, cess;     // amt, lstamt, roamt, wcessamt (0 for an opening bill)
    QString date;               // the bill's own date (bndt for an opening bill)
    Decimal partyTrdisc, partyComm;         // the party master's trdisc and agtcomm
    QString lfno;                           // the party's ledger folio
    QString billCity;                       // the city written on the bill
};

// A credit note of an "SCR" book or a grey purchase of a "PUR" book of kind 1 from a debtor:
// what the style-1 statement lists as a party's goods return.
struct ReturnDocument {
    qint64 party = 0, agent = 0, book = 0, uid = 0;
    QString name, city, bn, date;
    Decimal net, tax, rounding;
    qint64 partyAgent = 0;      // the agent of the party's master
    Decimal amount() const { return net - tax - rounding; }
};

struct OutstandingRow {
    qint64 party = 0;
    QString bn, bndt, date;
    Decimal amt, intr, disc, tds, bcomm, sretadj;
    qint64 book = 0, uid = 0, agent = 0;
    // What the row settles against its bill.
    Decimal settles() const { return amt - intr + disc + bcomm + tds; }
};

struct AgentJournalLine {
    qint64 voucher = 0, euid = 0, account = 0;
    Decimal amt;
};

// Their members move as bytes, so a growing list of them is moved in one block.
Q_DECLARE_TYPEINFO(AgentBill, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(OutstandingRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(AgentJournalLine, Q_PRIMITIVE_TYPE);

// What a statement reads beyond the bills and their parties' rows.
struct AgentReadExtras {
    bool returns = false;       // the return documents (and the grey purchase books) first, their parties' rows too
    bool agentRows = false;     // the bill-wise rows naming the agents, of any party
    bool remarks = false;       // the rows' adjustment remarks, with their accounts' names
    bool billDiscounts = false; // the bills' discount rates given in the bill (tslshcalc)
};

class AgentDocuments {
public:
    // Reads everything for `agents` (the marked ones) over `c`. False with the server's words
    // in `error` when a read failed. Without a posted sales-invoice book nothing but the book
    // sets is read (hasSalesBooks() false).
    // With `onlyOpening` the bills are those of any date up to the period's end, for
    // keepOpenAtStart() to narrow.
    bool read(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error, bool onlyOpening = false,
              const AgentReadExtras& extras = {});

    bool hasSalesBooks() const { return !m_sales.isEmpty(); }
    const BookSet& salesBooks() const { return m_sales; }
    const BookSet& creditBooks() const { return m_credits; }
    const BookSet& journalBooks() const { return m_journals; }

    // The agent's bills by party name, party id, bill date text and bill number text.
    const QVector<AgentBill>& bills(qint64 agent) const;
    // The rows of a bill's key (party, trimmed number compared exactly, date), in row order,
    // as indices for row().
    std::span<const int> billRows(qint64 party, const QString& bn, const QString& bndt) const;
    const OutstandingRow& row(int i) const { return m_rows[i]; }
    int rowCount() const { return int(m_rows.size()); }
    // With extras.remarks: the remark of a row's adjustments A to E, entries joined by `gap`.
    QString remark(int i, const QString& gap) const;
    // With extras.billDiscounts: the rate of the bill's first discount row of a sundry of
    // trantype 1 linked to the master's discount (0: none).
    Decimal billDiscount(qint64 uid) const { return m_billDiscount.value(uid); }
    // With extras.returns: a book's code (empty: no such book).
    QString bookCode(qint64 book) const { return m_bookCodes.value(book); }
    // The name of a party whose rows were read (bills, returns, with extras.agentRows the rows
    // naming the agents).
    QString partyName(qint64 party) const { return m_partyNames.value(party); }
    // Every row of a party, by bill date, bill number and idxkey.
    QVector<const OutstandingRow*> partyRows(qint64 party) const;
    // The journal voucher a row posted from a journal line belongs to (0: none found).
    qint64 voucherOfLine(qint64 euid) const { return m_voucherOf.value(euid); }
    // A voucher with a line on the discount accounts (cddisc, cddiscr).
    bool isDiscount(qint64 voucher) const;
    // The absolute amount of the voucher's first line (in line order) on the discount accounts.
    Decimal discount(qint64 voucher) const;
    // For a row posted from a journal discount voucher: true, with the voucher's discount into
    // `discount` the first time the voucher is met in `taken` (0 after); false for other rows.
    bool discountOnce(const OutstandingRow& o, QSet<qint64>& taken, Decimal& discount) const;
    // The signed sum of a voucher's lines on the interest accounts (cdintr, cdintrp).
    Decimal interest(qint64 voucher) const;
    // The number of bills of all the agents read.
    qsizetype billCount() const { return m_billCount; }
    // The super-net (sn 1) and net (sn 0) sums of a bill's lines.
    Decimal superNetSales(qint64 uid) const { return m_lineSums.value(uid).first; }
    Decimal netSales(qint64 uid) const { return m_lineSums.value(uid).second; }

    // The SQL of the reads, for the benchmark's baseline: bills with opening bills, the line sums.
    static QString billsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool onlyOpening = false);
    static QString lineSumsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool onlyOpening = false);
    static QString outstandingSql(const QList<qint64>& parties, const AgentReadExtras& extras = {},
                                  const QVector<StatementAgent>& agents = {});
    static QString billDiscountSql(const QList<qint64>& uids);
    static QString journalSql(const QList<qint64>& euids);
    static QString returnsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, const QList<qint64>& parties);

    // The style-1 extras, after read(): the return documents of the period of the bills' parties
    // and of the agents (credit notes first, then grey purchases, each by id), the grey purchase
    // books, and, with `notes`, the net amounts of the credit notes the bill-wise rows name.
    bool readReturns(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, bool notes, QString* error);
    const QVector<ReturnDocument>& returnDocuments() const { return m_returns; }
    const BookSet& greyPurchaseBooks() const { return m_greyPurchases; }
    // The net amount of a credit note by its id (0: not found).
    Decimal noteNet(qint64 uid) const { return m_noteNet.value(uid); }
    // Index of the first row of a document's own bill-wise rows (-1: none).
    int firstRowOf(qint64 book, qint64 uid) const { return m_firstOfDocument.value(qMakePair(book, uid), -1); }
    // The bills of a period start's "Only Opening Bal": those whose rows before it leave a
    // balance and whose first row is of a book coded "SLI" naming the bill.
    void keepOpenAtStart(const QString& start);

private:
    bool readReturnDocuments(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error);
    struct Adjustment {
        Decimal amt;
        qint64 account = 0;
        QString remark;
    };
    BookSet m_sales, m_credits, m_journals, m_greyPurchases, m_sliCoded;
    QHash<int, QVector<Adjustment>> m_adjustments;     // by row index
    QHash<qint64, QString> m_accountNames, m_bookCodes, m_partyNames;
    QHash<qint64, Decimal> m_billDiscount;
    QVector<ReturnDocument> m_returns;
    QHash<qint64, Decimal> m_noteNet;
    QHash<QPair<qint64, qint64>, int> m_firstOfDocument;
    QHash<qint64, QVector<AgentBill>> m_bills;
    qsizetype m_billCount = 0;
    QVector<OutstandingRow> m_rows;
    QHash<qint64, QPair<int, int>> m_partyRange;                // first row, one past the last
    // Within each party's range, the rows' indices by date and number (compared exactly), each
    // key's rows in row order: a bill's rows are found by halving its party's range.
    std::vector<int> m_byBill;
    QHash<qint64, qint64> m_voucherOf;
    QHash<qint64, QVector<AgentJournalLine>> m_vouchers;
    QHash<qint64, QPair<Decimal, Decimal>> m_lineSums;
    QSet<qint64> m_discAccounts, m_intrAccounts;
};

// The documents of the commission statement: the agents' bills (kind 1) and credit notes of
// the SCR books (kind 2) of the period, with their parties' rates, and, quality-wise, each
// document's goods by product commission rate.
struct CommissionDocument {
    qint64 agent = 0, party = 0;
    QString name, city;
    int kind = 1;
    QString bn, date;
    qint64 book = 0, uid = 0;
    Decimal goods, tax, rounding, net;      // a credit note: net −(total − tax − rounding), the rest 0
    Decimal partyTrdisc, partyInvdisc, partyComm;
};

struct RateGroup {
    Decimal rate;       // the product's commission rate
    Decimal amount;     // amt + adl of its lines, negated for a credit note
};

class CommissionDocuments {
public:
    // With `everyNote` the notes of every book (credit and debit notes, discount vouchers) come
    // as kind 2, else those of the SCR books alone.
    bool read(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error, bool everyNote = false);
    bool hasSalesBooks() const { return !m_sales.isEmpty(); }
    // By party name, party id, kind, date text and bill number text.
    QVector<CommissionDocument> documents(qint64 agent) const { return m_docs.value(agent); }
    // Quality-wise: the document's groups by ascending rate (none without lines).
    QVector<RateGroup> groups(const CommissionDocument& d) const;

    static QString documentsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool everyNote = false);
    static QString groupsSql(const StatementInputs& in, const QVector<StatementAgent>& agents);

private:
    BookSet m_sales;
    QHash<qint64, QVector<CommissionDocument>> m_docs;
    QHash<QString, QVector<RateGroup>> m_groups;
};
