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
#include <functional>

struct RawRow;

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

// An OsRow of one filter entry with its agent's and account group's names (DueResult), and
// the firm's code in the combined reports.
struct DueRow : OsRow {
    QString aname, gname;
    QString compcode;
};

// First-in-first-out settlement: for every party of `fifo` (ledger lines and openings, amounts
// signed as on the server), the unpaid bill remainders in bill order and then the advances in
// payment order, parties by ascending id. Bills are debits for receivables, credits for payables.
QVector<OsRow> due_fifo_gen(const QVector<OsRow>& fifo, bool rcvbl);

// The settlement's open items: which row of the input, what is left of it (signed as read) and
// its count (2 when partly settled). due_fifo_gen and the combined reports' settlement keep the
// input row and put these in.
struct FifoOpen {
    int row = 0;
    Decimal due;
    int cntr = 1;
};
// What the settlement reads of a row: its party, amount (signed as read), date and bill number.
struct FifoLine {
    qint64 id_mas = 0;
    Decimal due;
    QString date, bn;
};
QVector<FifoOpen> fifoOpenItems(const QVector<FifoLine>& lines, bool rcvbl);
// fifoSettled's rows: `take(i)` gives input row i, each one asked for at most once.
template <class Row, class Take>
QVector<Row> fifoSettledRows(const QVector<Row>& fifo, bool rcvbl, Take take)
{
    QVector<FifoLine> lines;
    lines.reserve(fifo.size());
    for (const Row& r : fifo) lines.append(FifoLine{r.id_mas, r.due, r.date, r.bn});
    const QVector<FifoOpen> open = fifoOpenItems(lines, rcvbl);
    QVector<Row> out;
    out.reserve(open.size());
    for (const FifoOpen& f : open) {
        Row r = take(f.row);
        r.odue = r.due;
        r.due = f.due;
        r.cntr = f.cntr;
        out.append(std::move(r));
    }
    return out;
}
template <class Row>
QVector<Row> fifoSettled(const QVector<Row>& fifo, bool rcvbl)
{
    return fifoSettledRows(fifo, rcvbl, [&fifo](int i) { return fifo[i]; });
}
// The same, the open rows moved out of `fifo` rather than copied.
template <class Row>
QVector<Row> fifoSettled(QVector<Row>&& fifo, bool rcvbl)
{
    return fifoSettledRows(fifo, rcvbl, [&fifo](int i) { return std::move(fifo[i]); });
}

// How one report of the outstanding family gathers and builds: the differences between its
// members are rows of this record.
struct DuePolicy {
    enum class AgentSource {
        // The party's agent; the bill row's agent for receivables when AGTINCSBNK is on and
        // "Agent From Master" is not ticked. The agent-group filter takes the bill row's agent
        // on both sides then.
        MasterOrReceivableBillRow,
        // The same with the bill row's agent on both sides.
        MasterOrBillRow,
    };
    enum class DaysTo { LaterOfAsOnAndPart, AsOn };
    enum class PartyBreak { ById, ByNameAndCity };
    // NETOSINPRNT: the bill cut-off moves to today + netCutoffDays, or the two cut-offs change
    // places (never after the as-on date).
    enum class NetCutoff { TodayPlus, Swapped };

    bool settledRowsOut = true;             // source: bill-wise rows marked settled are left out
    QString excludedBillPrefix;             // exclusions: bills whose number begins so (upper case)
    int netCutoffDays = 730;                // date limits: with NETOSINPRNT the cut-off is today + this
    AgentSource agent = AgentSource::MasterOrReceivableBillRow;
    DaysTo daysTo = DaysTo::LaterOfAsOnAndPart;
    QString shownBillDateBefore;            // marks: bill dates after this show the posting date
    bool deductionMark = true;              // marks: " $" after a bill whose add/less is a deduction
    PartyBreak partyBreak = PartyBreak::ById;   // totals: a party ends where its id changes
    NetCutoff netCutoff = NetCutoff::TodayPlus;
    bool rateMark = false;                  // marks: " $" for "*" when |add/less %| > IGDISMAXRT
    bool partsListed = false;               // above due days: receivables list every part
    bool grandAlways = false;               // totals: the grand line also when no row was listed
    bool firmCode = false;                  // lines: the firm's code, the phone alone, no SMS number
    bool drNotes = false;                   // source: with "Dr Note in Bill List" the pending debit notes
    bool netSettings = true;                // NETOSINPRNT and OSACCSEQNO apply
    bool rowsAnyDate = false;               // source: a bill's rows of any date count in its due
    bool openingsYearStart = false;         // source: FIFO openings dated the financial year's first day
    bool totalsEveryRow = false;            // totals: rows held back by "Above Due Days" count too
    bool partyLinesAlways = false;          // totals: a party line also for a party without listed rows
    bool smsShown = true;                   // lines: the SMS number before the first phone
    bool agencyLayout = false;              // lines: OUTPUT without phones in the detail columns, phone 15 wide
};

// Outstanding: dueshow3; DrNotes: dueshow3_drnote; MultiFirm: dueshow3-mix-out; Agency: ag_dueshow.
enum class DueKind { Outstanding, DrNotes, MultiFirm, Agency };
const DuePolicy& duePolicy(DueKind kind);

// The gathering (loading): OsResult of the side, read on the company connection.
struct DueGathering {
    QVector<OsRow> rows;
    QString failedSql;          // the statement the server refused; empty when all went well
    bool ok() const { return failedSql.isEmpty(); }
};
DueGathering gatherDues(const DueOptions& o, const DuePolicy& p, bool agentFromMaster);
// The cut-offs of the bills listed and of the parts summed (YYYYMMDD).
QString dueBillCutoff(const DueOptions& o, const DuePolicy& p);
QString duePartCutoff(const DueOptions& o, const DuePolicy& p);
// The bill-wise rows of `olgr` (a table name as it goes into the text) up to the part cut-off
// grouped into bills: id_mas, bndt, bn, due, cntr and fk, the key of the bill's earliest row
// (its euid is MOD(fk, 10000000000)). `where` adds terms on the rows (alias o).
QString dueBillGroupsSql(const QString& olgr, const DueOptions& o, const DuePolicy& p, const QString& where = {});
// Which groups g (due) of earliest row f (date) stay on the side.
QString dueBillKeepSql(const DueOptions& o, const DuePolicy& p);
// Its statements, in two requests: the accounts of the side with their agents' groups (for
// the agent-group filter also the groups of all agents); then the bill-wise rows of the
// bill-to-bill parties grouped into bills, and the ledger lines with the openings of the FIFO
// parties (`parties`: their ids, comma-separated).
QString dueAccountsSql(const DueOptions& o);
QString dueAgentGroupsSql();
QString dueBillwiseSql(const DueOptions& o, const DuePolicy& p, const QString& parties);
QString dueFifoSql(const DueOptions& o, const DuePolicy& p, const QString& parties);

// The first columns of the bill-wise statements (due, cntr, bn, bndt, id_mas and the earliest
// row's date, drrem, taxonamt, bnadlamt), and of the FIFO ledger rows (id_mas, amt, date,
// narration, bill number).
void readBillGroup(const RawRow& r, OsRow& x);
void readLedgerRow(const RawRow& r, OsRow& x);

// An outstanding row with the names the combined reports compare across firms (a party, an
// agent, an agent group, a schedule or an account group is one in all firms by its name, and
// city where it has one): OsResult of the multi-firm screens, and the debit notes as read.
struct MixRow : OsRow {
    QString compcode;                       // the firm's code
    QString add1, add2;
    QString agtname, agtcity, agtph1, agtph2, agtadd1, agtadd2;
    QString schname, agmname;
    QString agrpname, agrpphone, agrpphone2, agrpcity;
};
// The party's fields of those statements: master, agent (a), schedule (s), account group (gm),
// agent group (ag); and their joins on party `partyId` and agent `agentId` (the agent is
// required, its group when `groupNeeded`). `table` names a table of the firm.
using DueTable = std::function<QString(const char*)>;
QString duePartyFields();
QString duePartyJoins(const DueTable& table, const QString& partyId, const QString& agentId, bool groupNeeded);
// Reads duePartyFields() from column `at` on.
void readDueParty(const RawRow& r, unsigned int at, MixRow& x);

// The pending debit notes (the memo status) up to the bill cut-off: party id, netamt, date,
// slno, the lines' bill numbers joined by commas, then duePartyFields() with the party's agent
// and its group required.
QString dueDrNoteSql(const DueOptions& o, const DuePolicy& p, const DueTable& table);
// One row of it as read: due the memo's netamt, bn its serial, drrem its bills.
MixRow readDrNote(const RawRow& r);
// The notes as outstanding items of their parties: bn "DRN-" + the serial right-aligned in 5,
// remark "BN:" + the bills cut to 30, due minus netamt (the ledger sign of a debit to the party:
// a bill for receivables, a part for payables), count 1, dated the memo's date.
QVector<MixRow> due_drnote_gen(QVector<MixRow> notes);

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
    QString compcode;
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
QVector<Column> dueOutputColumns(const DueOptions& o, const DuePolicy& p = duePolicy(DueKind::Outstanding));
bool storeDueLines(const QString& name, const QVector<DueLine>& lines, const DueOptions& o,
                   const DuePolicy& p = duePolicy(DueKind::Outstanding));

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
