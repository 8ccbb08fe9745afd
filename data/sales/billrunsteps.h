#pragma once
// The steps every bill-totals run shares (sales, grey and job-work, consumables): failing with
// a message, reading and running statements, updating a row by its key, the locked header read,
// the tax categories, the tax summary rows, the posting and the one transaction the run is.
#include "billtotalsrun.h"

#include <QStringList>

#include <functional>
#include <initializer_list>

#include "msg.h"
#include "querybuilder.h"

class Connection;
class ResultSet;

namespace billrun {

// The columns of one update, each value under the column's name with "1".
struct Columns {
    ValueBag bag;
    QStringList cols;
    void put(const char* col, const QString& v);
};

struct Update {
    int code;   // the builder's: negative when it refused
    QString sql, error;
};

// The update of `table` setting those columns of `u` that the table has, on the row whose
// `keyColumn` is `key`.
Update built(const QString& table, Columns& u, const QString& keyColumn, qint64 key);

class Steps {
protected:
    explicit Steps(const BillRun& in) : m_in(in), m_f(in.family) {}

    bool fail(const QString& message, const QString& title = msg::kServerError);
    bool queryFailed(const QString& sql);
    bool read(const QString& sql, const QString& name);
    bool exec(const QString& sql);
    bool update(const QString& table, Columns& u, const QString& keyColumn, qint64 key);
    bool is(const char* list) const;
    // Adds the update of one line (by its euid) to `batch`.
    void addLine(StatementBatch& batch, Columns& u, qint64 euid) const;
    // Sends the lines' updates; a refusal fails with the refused statement.
    bool sendLines(StatementBatch& batch);
    // Locks the header row, then reads its `columns` and the party's state (party_outofstat)
    // into `name`: the row, current, with the number, date and book kept; null when the run
    // has failed.
    ResultSet* lockedHeader(const QString& name, const QString& columns);
    // The mstcat rows, by id, read into `name`.
    bool readCategories(const QString& name, QList<BillCategory>& into);
    // The header's tax summary rows made anew from `stc` through the local `name`; `more`
    // adds a family's own columns to a row.
    bool writeSummary(const QString& name, const QList<BillCategory>& stc, qint64 branch,
                      const std::function<void(const BillCategory&, QVariantMap&)>& more = {});
    // The ledger of the voucher; a refused posting has shown its own messages.
    bool post();
    // Takes the company connection; without one the run fails (shown when `show`).
    bool connect(bool show);
    // Runs `work` in one transaction (a savepoint in a caller's), drops the `scratch` result
    // sets and shows a failure.
    BillRunResult transact(const std::function<bool()>& work, std::initializer_list<QString> scratch);

    const BillRun& m_in;
    const VoucherFamily& m_f;
    Connection* m_c = nullptr;
    BillRunResult m_r;
    QString m_bn, m_date8;
    qint64 m_book = 0;
};

} // namespace billrun
