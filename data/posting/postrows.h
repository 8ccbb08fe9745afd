#pragma once
// The rows of one posting: ledger lines (zlgr) and bill-wise rows (olgr) built from one set of
// values that is carried from row to row, after the deletions of the document's old rows, and
// sent as one request. A posting that does not balance, a line without an account or a row
// that cannot be built is refused before anything is sent.
#include "decimal.h"
#include "querybuilder.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include <QDate>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

// What gives a ledger line its account, named by the refusal when the account is 0: a setting
// (by its name, as most callers give it) or a field of a master ("Tax A/c of tax category
// GST 5%").
struct AccountSource {
    AccountSource() = default;
    AccountSource(const QString& settingName) : setting(settingName) {}
    static AccountSource ofMaster(const QString& field)
    {
        AccountSource s;
        s.master = field;
        return s;
    }
    QString setting, master;
};

class PostingRows {
public:
    PostingRows() { m_batch.joinInserts(true); }
    // The carried values (amt1, cd1, desa1, ...): a row takes every column not set for it from
    // the row before.
    ValueBag& values() { return m_bag; }
    template <typename T>
    PostingRows& set(const QString& name, const T& v) { m_bag.set(name, v); return *this; }

    // Deletes the ledger lines (`ledger`) and the bill-wise rows (`bills`) of a document;
    // `except` is a further condition of the bill-wise delete built by the caller from
    // literals. With a `place` the deletion is logged under that program name and place.
    // A bill-wise row written again for the same bill takes the id of the row it replaces, so
    // the rows of every bill stay in the order they were first stored (the bill's own row
    // ahead of what settles it) however often the document is posted again.
    void deleteRows(qint64 uid, qint64 book, bool ledger, bool bills, const QString& place = {},
                    const QString& billCondition = {}, const QString& failText = {});
    // The bill-wise rows of a document (euid and billKeySql(), in euid order) as the caller read
    // them under lock in this transaction: a deletion of them all takes the ids to keep from
    // these instead of reading them again. Empty for a document stored just now.
    using BillRows = QVector<QPair<qint64, QString>>;
    void billRowsRead(qint64 uid, qint64 book, const BillRows& rows) { m_read.insert({uid, book}, rows); }
    // What tells the bills of a bill-wise row apart (its columns under `alias` when one is given).
    static QString billKeySql(const QString& alias = {})
    {
        const QString a = alias.isEmpty() ? QString() : alias + u'.';
        return QStringLiteral("CONCAT_WS('|', %1id_mas, TRIM(%1bn), %1bndt)").arg(a);
    }
    // The sum that the ledger lines of a document must reach (0 unless set): the lines of a
    // cash or bank voucher balance against its book row, which is no ledger line.
    void expectBalance(qint64 uid, qint64 book, const Decimal& sum) { m_expected[{uid, book}] = sum; }
    // A ledger line to `account` for `amount` (cd by the sign). `source` names what gives the
    // account, for the message when it is 0; `failText` replaces the common message when the
    // server refuses the row.
    void ledger(qint64 account, const Decimal& amount, const AccountSource& source = {}, const QString& failText = {});
    // A bill-wise row to `account` for `amount`: "C" above 0, else "D".
    void bill(qint64 account, const Decimal& amount, const QString& failText = {});
    // A statement of the caller's in the same request, in the order added: the document's own
    // row ahead of the rows that name its new id by a session value (qb::SessionValue), say.
    // `failText` as for a row.
    void statement(const QString& sql, const QString& failText = {});

    // The rows of several documents balance together as the one document (uid, book): the lines
    // of a journal each carry their own line id, and only the journal as a whole sums to 0.
    void balanceAsOne(qint64 uid, qint64 book) { m_group = QPair<qint64, qint64>{uid, book}; }

    bool failed() const { return m_failed; }
    // Refuses the posting with a message (shown when the rows are sent).
    void fail(const QString& message);

    // Checks, sends the rows, then the deletion log. True when every row was written; on a
    // failure the message has been shown ("ZAV:Error"), unless `quiet`, and nothing of the
    // request stays. The rows of reads among the statements go to `visit`.
    bool send(const std::function<void(const RawRow&)>& visit = {});
    // A caller that reports failures in its own way (an import writes them beside the row).
    void quiet() { m_quiet = true; }
    // The rows are the last writes of the open transaction level: sent with its end in one
    // text (but for a deletion log, which goes after them on its own), so the caller commits
    // nothing more; on a failure the level is still open for its rollback.
    void endsLevel() { m_endsLevel = true; }
    QString message() const { return m_message; }
    // The sum of the ledger lines of one document so far.
    Decimal balance(qint64 uid, qint64 book) const { return m_sums.value({uid, book}); }
    int rows() const { return m_batch.count(); }
    // After a refused send: the statement the server refused (empty when none was sent), and
    // its place among the statements and rows added (-1 when none was sent).
    QString refusedStatement() const { return m_batch.refused(); }
    int refusedAt() const { return m_batch.refusedAt(); }

private:
    void add(const StmtResult& r, const QString& failText);
    // The bill-wise rows the request replaces, read under lock before it is sent; the request
    // then ends by giving each replaced row's id to the new row of its bill.
    bool keepBillOrder();
    // The old ids of a document whose rows were all deleted and read under lock beforehand, by
    // bill key in id order; none for any other document. A new row of such a document is
    // written in the place of the first old row of its bill left.
    QHash<QString, QVector<qint64>>* keptIds(const QPair<qint64, qint64>& doc);
    // Whether the document's bill-wise rows are deleted, all of them (no delete with a condition).
    bool billsDeletedWhole(const QPair<qint64, qint64>& doc) const;

    struct BillsDeleted {
        qint64 uid, book;
        QString condition;
    };

    struct LogEntry {
        qint64 uid, book;
        QString sql, place;
    };
    ValueBag m_bag;
    StatementBatch m_batch;
    bool m_endsLevel = false;
    QVector<QString> m_failTexts;     // per statement of the batch
    QVector<LogEntry> m_log;
    QVector<BillsDeleted> m_billDeletes;
    QMap<QPair<qint64, qint64>, BillRows> m_read;
    QMap<QPair<qint64, qint64>, std::optional<QHash<QString, QVector<qint64>>>> m_kept;
    int m_billRows = 0;
    QMap<QPair<qint64, qint64>, Decimal> m_sums;
    QMap<QPair<qint64, qint64>, Decimal> m_expected;
    QMap<QPair<qint64, qint64>, QString> m_names;   // bill number of each document, for messages
    std::optional<QPair<qint64, qint64>> m_group;
    bool m_failed = false;
    bool m_quiet = false;
    QString m_message;
};

// A date text of eight characters (YYYYMMDD) of a date; empty for the empty date.
QString date8(const QDate& d);
