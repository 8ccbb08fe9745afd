#pragma once
// The outstanding of several firms (company-years of the combined-report list) as one report:
// the dues of every ticked firm read in one snapshot, firm by firm (bill-wise groups, FIFO
// ledger rows settled within their firm, pending debit notes), the filter entries and the rows
// of an entry compared by name and city across firms, and the lines.
#include "dues.h"
#include "firms.h"

class Connection;

// A firm's statements; its tables named `db`.`table`.
QString mixBillwiseSql(const Firm& f, const DueOptions& o, const DuePolicy& p, bool billRowAgent);
QString mixFifoSql(const Firm& f, const DueOptions& o, const DuePolicy& p);
QString mixDrNoteSql(const Firm& f, const DueOptions& o, const DuePolicy& p);

// due_fifo_gen once a firm: a party's payment in one firm never settles its bill in another.
QVector<MixRow> due_fifo_gen_mix(QVector<MixRow> fifo, bool rcvbl);

// Every ticked firm's dues, in list order, read in one snapshot after the firm list's check.
// False with "Firm <fcode>: " and the server's words; `out` is then untouched.
bool gatherMixDues(Connection* c, const QVector<Firm>& ticked, const DueOptions& o, const DuePolicy& p, bool agentFromMaster,
                   QVector<MixRow>* out, QString* error);

// An entry of the filter list; a party's shows its first address line.
struct MixEntry : DueEntry {
    QString add1;
};
// The entries of the filter kind found in the rows (id: the position, from 1), and the rows of
// one entry (all with `all`) in the order of the lines: by party name or by city.
QVector<MixEntry> mixFilterEntries(const QVector<MixRow>& rows, const QString& kind);
QVector<DueRow> mixSelect(const QVector<MixRow>& rows, const QString& kind, const DueEntry& entry, bool all, bool cityOrder);

// Refresh Data, Show and their results for the multi-firm screen.
class MixDueReport {
public:
    explicit MixDueReport(const DueOptions& o);
    // Replaces the dues with those of `ticked`; a failure is said ("ZAV:Error") and keeps them.
    bool refresh(const QVector<Firm>& ticked, bool agentFromMaster);
    // Show of one entry (every entry of `entries` in filter group summary) into OUTPUT; without
    // dues gathered (no firm ticked) "Error in Outstanding Genration".
    bool show(const DueEntry& entry, const QVector<MixEntry>& entries, bool cityOrder);

    bool gathered() const { return m_gathered; }
    const QVector<MixRow>& rows() const { return m_rows; }
    const DueBuild& build() const { return m_build; }
    bool datafound() const { return m_build.datafound; }
    const DueOptions& options() const { return m_opts; }
    const DuePolicy& policy() const { return m_policy; }

private:
    DueOptions m_opts;
    const DuePolicy& m_policy;
    QVector<MixRow> m_rows;
    bool m_gathered = false;
    DueBuild m_build;
};
