#pragma once
// The outstanding (dues) engine: gathering the open bills and credits of the receivable or
// payable parties (bill by bill from the bill-wise rows, first in first out from the ledger
// for the others), selecting the rows of one filter entry, and building the lines, party
// totals and grand total that the outstanding screens show and print. The settlement and the
// line builder are pure: rows and options in, rows out.
#include "decimal.h"
#include "handover.h"
#include "resultset.h"
#include <QHash>
#include <QString>
#include <QVector>

// One open bill or credit of a party (the rows of OsResult and OsFifoResult).
struct OsRow {
    Decimal due;                // above zero a credit
    int cntr = 1;               // mark count
    QString bn, bndt;
    qint64 id_mas = 0;
    QString NAME, city, phone1;
    qint64 smsno = 0;
    QString phone2;
    int crday = 0;
    Decimal intrate;
    QString lfno;
    int agmseq = 0;
    QString date;
    qint64 id_magm = 0, id_msch = 0;
    QString drrem;
    Decimal odue, taxonamt, bnadlamt;
    qint64 id_magt = 0;
    qint64 id_magtgrp = 0;      // only while gathered for the agent-group filter
};

// An OsRow of one filter entry with its agent's and account group's names (DueResult).
struct DueRow : OsRow {
    QString aname, gname;
};

// First-in-first-out settlement: for every party of `fifo` (ledger lines and openings, amounts
// signed as on the server), the unpaid bill remainders in bill order and then the advances in
// payment order, parties by ascending id. Bills are debits for receivables, credits for payables.
QVector<OsRow> due_fifo_gen(const QVector<OsRow>& fifo, bool rcvbl);

// How one report of the outstanding family gathers and builds: the differences between its
// members are rows of this record.
struct DuePolicy {
    enum class AgentSource {
        // The party's agent; the bill row's agent for receivables when AGTINCSBNK is on and
        // "Agent From Master" is not ticked. The agent-group filter takes the bill row's agent
        // on both sides then.
        MasterOrReceivableBillRow,
    };
    enum class DaysTo { LaterOfAsOnAndPart };
    enum class PartyBreak { ById };

    bool settledRowsOut = true;             // source: bill-wise rows marked settled are left out
    QString excludedBillPrefix;             // exclusions: bills whose number begins so (upper case)
    int netCutoffDays = 730;                // date limits: with NETOSINPRNT the cut-off is today + this
    AgentSource agent = AgentSource::MasterOrReceivableBillRow;
    DaysTo daysTo = DaysTo::LaterOfAsOnAndPart;
    QString shownBillDateBefore;            // marks: bill dates after this show the posting date
    bool deductionMark = true;              // marks: " $" after a bill whose add/less is a deduction
    PartyBreak partyBreak = PartyBreak::ById;   // totals: a party ends where its id changes
};

enum class DueKind { Outstanding };
const DuePolicy& duePolicy(DueKind kind);

// The gathering (loading): OsResult of the side, read on the company connection.
struct DueGathering {
    QVector<OsRow> rows;
    QString failedSql;          // the statement the server refused; empty when all went well
    bool ok() const { return failedSql.isEmpty(); }
};
DueGathering gatherDues(const DueOptions& o, const DuePolicy& p, bool agentFromMaster);
// Its statements, in two requests: the accounts of the side with their agents' groups (for
// the agent-group filter also the groups of all agents); then the bill-wise rows of the
// bill-to-bill parties grouped into bills, and the ledger lines with the openings of the FIFO
// parties (`parties`: their ids, comma-separated).
QString dueAccountsSql(const DueOptions& o);
QString dueAgentGroupsSql();
QString dueBillwiseSql(const DueOptions& o, const DuePolicy& p, const QString& parties);
QString dueFifoSql(const DueOptions& o, const DuePolicy& p, const QString& parties);

// One entry of the filter list: an id and its name (for an area the name is what counts), with
// the agent's city and phones for the agent filter's group lines.
struct DueEntry {
    qint64 id = 0;
    QString name, city, phone, phone2;
};

// The rows of one entry (all rows for the party filter with summary only), with the names, in
// the order of the report: OSACCSEQNO by group name and sequence, else by name or by city.
struct DueNames {
    QHash<qint64, QString> agents;    // osagtmas
    QHash<qint64, QString> groups;    // osagmmas
};
enum class DueOrder { GroupSequence, Name, City };
QVector<DueRow> selectDues(const QVector<OsRow>& os, const DueNames& names, const QString& kind,
                           const DueEntry& entry, bool all, DueOrder order);

// One line of OUTPUT.
struct DueLine {
    bool blank = false;         // a separating row: every field empty but rc
    int sno = 0;
    QString NAME, city;
    Decimal Netdue, ag1, ag2, ag3, ag4;
    QString bdate, bn;
    Decimal bamt, pamt;
    int days = 0;
    QString rem, phone1, phone2;
    Decimal intr;
    QString agtname, grpname;
    int rc = 0;
    qint64 id_mas = 0;
    QString lfno;
    qint64 smsno = 0;
};

// What one build leaves: the lines, the serial number reached and whether lines were built.
struct DueBuild {
    QVector<DueLine> lines;
    int sno = 0;
    bool datafound = false;
};

// The line builder over the sorted rows of one selection; appends to `out`. `group` is the
// current filter entry in filter group summary (the group line's name and, for the agent
// filter, its city and phones), null otherwise.
void duegen(const QVector<DueRow>& rows, const DueOptions& o, const DuePolicy& p, const DueEntry* group,
            DueBuild& out);

// OUTPUT's columns in the field order of the mode; the lines into the local set `name`.
QVector<Column> dueOutputColumns(const DueOptions& o);
bool storeDueLines(const QString& name, const QVector<DueLine>& lines, const DueOptions& o);

// A report's gathered rows and shown lines: a failed read says "Error in Query " and the
// statement ("ZAV:Error") and keeps what was there.
class DueReport {
public:
    explicit DueReport(const DueOptions& o, DueKind kind = DueKind::Outstanding);
    // Loading: replaces the gathered rows.
    bool refresh(bool agentFromMaster = false);
    // Show of one entry (every entry of `entries` in filter group summary), into OUTPUT.
    bool show(const DueEntry& entry, const QVector<DueEntry>& entries = {}, bool nameOrder = false);

    const QVector<OsRow>& rows() const { return m_rows; }
    const DueBuild& build() const { return m_build; }
    bool datafound() const { return m_build.datafound; }
    const DueOptions& options() const { return m_opts; }

private:
    DueOptions m_opts;
    const DuePolicy& m_policy;
    QVector<OsRow> m_rows;
    DueBuild m_build;
};
