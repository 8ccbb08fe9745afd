#pragma once
// The skeleton every bill-totals run shares (the sales, grey and consumables runs of
// billtotalsrun.cpp and billtotalsconsumables.cpp): the company connection, one transaction
// (a savepoint inside a caller's save) around the run's own work, the local result sets it used
// dropped, and the first failure kept in the result and shown. A run gives work(): its reads
// (the header locked first), its computation and its writes; the helpers below are its steps.
#include "billtotalsrun.h"
#include "farepl.h"
#include "querybuilder.h"
#include "valuebag.h"

#include <QMap>
#include <functional>

class Connection;
struct PostingInput;
class ResultSet;
struct RawRow;

// The columns of one update, each value under the column's name with "1"; those the table
// does not have are left out when it is built.
struct RunColumns {
    ValueBag bag;
    QStringList cols;
    void put(const char* col, const QString& v);
};

struct RunUpdate {
    int code;   // the builder's: negative when it refused
    QString sql, error;
};

// The update of `table` setting the columns of `u`, on the row whose `keyColumn` is `key`.
RunUpdate buildRunUpdate(const QString& table, RunColumns& u, const QString& keyColumn, qint64 key);

namespace billrun {

// Values of a row read straight from the server, as a local result set would give them.
QString textAt(const RawRow& r, int i);
Decimal numAt(const RawRow& r, int i);
qint64 wholeAt(const RawRow& r, int i);
// The column of a row by its name (case ignored), -1 when the read has none.
int columnAt(const RawRow& r, const char* name);
// The voucher's header row `uid` of `table`, locked, with its party's out-of-state flag as
// "party_outofstat" (read beside it, so the party's row is not locked with it).
QString lockedHeaderSql(const QString& table, qint64 uid);
// The mstcat rows a run reads (by id), and one of them.
QString billCategoriesSql();
BillCategory billCategoryOf(const RawRow& r);

// What a refused statement of BillWrites shows: `text` ("" shows "Error in Qry " and the
// statement), the server's text after it with `withError`, under `title`; with `logged` the
// whole request goes to the log first.
struct WriteRefusal {
    WriteRefusal(const QString& shown = {}, bool serverText = false, const QString& shownTitle = {}, bool log = false)
        : text(shown), withError(serverText), title(shownTitle), logged(log)
    {
    }
    QString text;
    bool withError;
    QString title;          // "": the server error's
    bool logged;
};

// The writes of one or several runs, sent as one request: each table's lines and headers as
// joined multi-row updates, then statements of the run's own, then the tax-summary rows deleted
// and inserted per table. A refusal shows what its statement's kind shows.
class BillWrites {
public:
    RowUpdates& updates(const QString& table, const QString& key, const WriteRefusal& refusal);
    // A statement of its own after the updates.
    void statement(const QString& sql, const WriteRefusal& refusal) { m_statements.append({sql, refusal}); }
    // The tax-summary rows of one voucher from its categories (taxSummaryCategories), a
    // category's surcharge written where `surcharge` is given; the other columns left empty.
    struct Voucher {
        qint64 uid;
        QString bn, date8;
        qint64 book, branch;
    };
    void taxSummary(const QString& table, const Voucher& v, const QList<BillCategory>& stc,
                    const QMap<qint64, Decimal>* surcharge = nullptr);
    // Sends everything; false with the message to show (`title` its title). With `reads`, those
    // follow the writes in the same request, their rows handed to `visit`; a refused read is
    // told by `readFailed`, the message then the server's.
    bool send(QString* message, QString* title, const QString& reads = {}, const std::function<void(const RawRow&)>* visit = nullptr,
              bool* readFailed = nullptr);

private:
    struct Group {
        QString table;
        RowUpdates rows;
        WriteRefusal refusal;
    };
    struct Summary {
        QString table;
        QVector<qint64> uids;
        QVector<QVariantList> rows;
    };
    QVector<Group> m_updates;
    QVector<std::pair<QString, WriteRefusal>> m_statements;
    QVector<Summary> m_summaries;
};

} // namespace billrun

class BillTotalsRun {
public:
    explicit BillTotalsRun(const BillRun& in) : m_in(in), m_f(in.family) {}
    virtual ~BillTotalsRun() = default;
    BillTotalsRun(const BillTotalsRun&) = delete;
    BillTotalsRun& operator=(const BillTotalsRun&) = delete;

    // Runs work() in one transaction; a failure has been shown.
    BillRunResult go();
    BillRunResult& result() { return m_r; }

protected:
    // The company connection; false (kept as the failure) when there is none.
    virtual bool start();
    // False: the run has nothing to do and succeeds at once, no transaction opened.
    virtual bool wanted() const { return true; }
    // The run's reads, computation and writes; false after fail() or a step's own message.
    virtual bool work() = 0;
    // The local result sets the run leaves behind, dropped after it.
    virtual QStringList scratch() const { return {}; }

    bool fail(const QString& message, const QString& title);
    bool fail(const QString& message);      // the server's error title
    bool queryFailed(const QString& sql);   // "Error in Qry " and the statement
    bool read(const QString& sql, const QString& name);
    // The statements `sql` as one text straight from the server, each row handed to `take`;
    // false after the failure ("Error in Qry " and the statement refused).
    bool readRows(const QStringList& sql, const std::function<void(const RawRow&)>& take);
    // A voucher read in one text: the first statement's first row (its header) to `header`, the
    // second's rows (its lines) to `line`, and a third's (the tax categories) appended to `stc`;
    // false after a failed read or when the voucher is no longer stored.
    bool readVoucher(const QStringList& sql, const std::function<void(const RawRow&)>& header,
                     const std::function<void(const RawRow&)>& line, QList<BillCategory>* stc);
    // The number, date and book of a header row read with its columns' names.
    void keepHeader(const RawRow& r);
    bool exec(const QString& sql);
    bool update(const QString& table, RunColumns& u, const QString& keyColumn, qint64 key);
    // The header row locked (a second desktop's run waits), then `columns` of it ("h.*" or a
    // list; the party's out-of-state flag is added as party_outofstat) read into `name`, its
    // number, date and book kept; null after the failure when it is no longer stored.
    ResultSet* lockAndReadHeader(const QString& columns, const QString& name);
    // The ledger posting of the voucher by `program` when `wanted`; the posting shows its own
    // messages. Inside go() it is the run's last step: it ends the run's level.
    using PostingProgram = void (*)(qint64 uid, const PostingInput& in, int& qryresult);
    bool post(bool wanted, PostingProgram program = nullptr);
    // The run's writes `w` and, when `wanted`, its posting as post() posts it, the posting's
    // reads going in the request of the writes: a round trip fewer. False after the failure.
    bool writeAndPost(billrun::BillWrites& w, bool wanted, PostingProgram program = nullptr);

    const BillRun& m_in;
    const VoucherFamily& m_f;
    Connection* m_c = nullptr;
    BillRunResult m_r;
    QString m_bn, m_date8;
    qint64 m_book = 0;

private:
    bool post(bool wanted, PostingProgram program, const PostingReader& readWith);

    bool m_ownLevel = false;    // work() runs in go()'s level
};
