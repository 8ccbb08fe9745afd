/*
 * Works out what parties owe or are owed and lays it out as report lines. DueReport::refresh
 * gathers the open items into m_rows: parties kept bill by bill come from olgr grouped by the
 * server, the others from ledger lines that fifoOpenItems settles here, and pending debit notes
 * may join them. DueReport::show then picks and orders rows from m_rows with selectDues, turns
 * them into lines with duegen and stores these as the result set OUTPUT, so refresh has to run
 * first. A DuePolicy chosen by the report's kind steers the SQL, the marks, the totals and the
 * columns. Amounts are signed throughout: a negative due is a debit.
 */
#include "dues.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "memo.h"
#include "numbers.h"
#include "registry.h"
#include "shorttexts.h"
#include "sqltext.h"
#include <QMap>
#include <algorithm>

namespace {

const QString kQueryError = QStringLiteral("Error in Query ");

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

QString text(const RawRow& r, unsigned int i) { return r.text(i); }
int whole(const RawRow& r, unsigned int i) { return int(r.integer(i)); }


// With this filter gatherDues reads the agents' groups as well and leaves out the rows whose agent
// has none.
bool agentGroupFilter(const DueOptions& o) { return o.FltrMasName == QLatin1String("AGRP"); }

// The party's master fields of both statements, in OsRow order from NAME to agmseq.
const char* const kMasterFields = "m.name, m.city, m.phone1, m.smsno, m.phone2, m.crday, m.intrate, m.lfno, m.agmseq";

// Reads nine fields by position from column `at`, so kMasterFields and this list must change
// together. In dueAccountsSql they take columns 1 to 9, which is why gatherDues reads id_magm at
// 10.
void readMaster(const RawRow& r, unsigned int at, OsRow& o)
{
    o.NAME = text(r, at);
    o.city = text(r, at + 1);
    o.phone1 = text(r, at + 2);
    o.smsno = r.integer(at + 3);
    o.phone2 = text(r, at + 4);
    o.crday = whole(r, at + 5);
    o.intrate = r.decimal(at + 6);
    o.lfno = text(r, at + 7);
    o.agmseq = whole(r, at + 8);
}

// Returns a view into the caller's text, not a copy: the text must outlive the view and stay
// unchanged while the view is used.
QStringView rightTrimmed(QStringView s)
{
    // Counted down by hand because only the right end is cut; leading blanks stay and count in
    // comparisons.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// Texts compare as the local engine compares them: trailing blanks ignored, case counts.
int compareText(const QString& a, const QString& b) { return rightTrimmed(a).compare(rightTrimmed(b)); }

QString cut(const QString& s, int width) { return s.left(width); }

} // namespace

// ---- Settlement ------------------------------------------------------------------------------

QVector<FifoOpen> fifoOpenItems(const QVector<FifoLine>& lines, bool rcvbl)
{
    // Parties by ascending id, each keeping its rows in the order read.
    QVector<int> byParty(lines.size());
    // The sorts move row numbers, not lines, so FifoOpen::row can point back into `lines` as the
    // caller passed them.
    for (int i = 0; i < byParty.size(); ++i) byParty[i] = i;
    // Lines read in order need no sorting (the sorts are stable: sorted input stays as it is).
    const auto sorted = [](QVector<int>& v, const auto& less) {
        if (!std::is_sorted(v.begin(), v.end(), less)) std::stable_sort(v.begin(), v.end(), less);
    };
    // The loop below takes a party as one run of equal ids, so lines of a party must stand
    // together before it starts.
    sorted(byParty, [&lines](int a, int b) { return lines[a].id_mas < lines[b].id_mas; });

    // The texts compared without their trailing blanks, trimmed once a line.
    QVector<std::pair<QStringView, QStringView>> keys;
    // The keys are views into the texts of `lines` and share its numbering: keys[i] belongs to
    // lines[i].
    keys.reserve(lines.size());
    for (const FifoLine& l : lines) keys.append({rightTrimmed(l.date), rightTrimmed(l.bn)});
    // Oldest date first, then bill number, then the signed amount. For debits of one date and
    // number the larger comes first, as -500 sorts before -200; full ties keep the order read.
    const auto order = [&lines, &keys](int a, int b) {
        if (const int c = keys[a].first.compare(keys[b].first)) return c < 0;
        if (const int c = keys[a].second.compare(keys[b].second)) return c < 0;
        return lines[a].due < lines[b].due;
    };
    // Makes an open item from what is left of a line, given without sign, and puts the sign of the
    // line back. The count tells whether the line was touched: 1 when all of it is open, 2 when
    // part was settled. A line of -100 with 40 left becomes -40 with count 2, and duegen marks a
    // count above 1 with a star.
    const auto open = [&lines](int i, const Decimal& left) {
        const Decimal& read = lines[i].due;
        return FifoOpen{i, read.isNegative() ? -left : left, left < read.abs() ? 2 : 1};
    };
    QVector<FifoOpen> out;
    QVector<int> bills, pays;
    QVector<Decimal> left;
    QVector<FifoOpen> advances;
    for (qsizetype from = 0; from < byParty.size();) {
        const qint64 party = lines[byParty[from]].id_mas;
        qsizetype to = from;
        bills.clear();
        pays.clear();
        for (; to < byParty.size() && lines[byParty[to]].id_mas == party; ++to) {
            const int i = byParty[to];
            const Decimal& a = lines[i].due;
            // A zero amount is neither bill nor payment and would only produce an empty open item.
            if (a.isZero()) continue;
            // Debits are the bills of receivables and credits their payments; for payables the
            // roles change over. A credit of 50 with rcvbl false gives false == false, so it is a
            // bill.
            const bool debit = a.isNegative();
            (debit == rcvbl ? bills : pays).append(i);
        }
        from = to;
        sorted(bills, order);
        sorted(pays, order);

        left.clear();
        for (int i : bills) left.append(lines[i].due.abs());
        advances.clear();
        // The first bill not yet fully paid. It moves forward only and is shared by the payments
        // of the party, so a later payment goes on where the one before stopped.
        int b = 0;
        // Each payment eats into the bills from the oldest on. With bills of 100 and 50 and a
        // payment of 120, the first bill takes 100 and is closed, the second takes 20 and stays
        // open with 30. An exact match takes the else branch, closes the bill and leaves nothing
        // of the payment.
        for (int i : pays) {
            Decimal apply = lines[i].due.abs();
            while (!apply.isZero() && b < left.size()) {
                if (left[b] > apply) {
                    left[b] -= apply;
                    apply = Decimal();
                } else {
                    apply -= left[b];
                    left[b] = Decimal();
                    ++b;
                }
            }
            // No bill is left for the rest of this payment, so it stays open as an advance. It is
            // held back so that the party's open bills come out before its advances.
            if (!apply.isZero()) advances.append(open(i, apply));
        }
        for (int k = 0; k < bills.size(); ++k)
            if (!left[k].isZero()) out.append(open(bills[k], left[k]));
        out += advances;
    }
    return out;
}

QVector<OsRow> due_fifo_gen(const QVector<OsRow>& fifo, bool rcvbl) { return fifoSettled(fifo, rcvbl); }

// ---- Policies --------------------------------------------------------------------------------

const DuePolicy& duePolicy(DueKind kind)
{
    // The policies are built on the first call and live as long as the program, so the returned
    // reference may be kept.
    static const DuePolicy outstanding = [] {
        DuePolicy p;
        p.settledRowsOut = true;
        p.excludedBillPrefix = QStringLiteral("ADV.SEC");
        p.netCutoffDays = 730;
        p.agent = DuePolicy::AgentSource::MasterOrReceivableBillRow;
        p.daysTo = DuePolicy::DaysTo::LaterOfAsOnAndPart;
        p.shownBillDateBefore = QStringLiteral("20180331");
        p.deductionMark = true;
        p.partyBreak = DuePolicy::PartyBreak::ById;
        return p;
    }();
    // Copies `outstanding`, which therefore has to be declared before it; a change to that policy
    // reaches this one too.
    static const DuePolicy drNotes = [] {
        DuePolicy p = outstanding;
        p.drNotes = true;
        return p;
    }();
    static const DuePolicy multiFirm = [] {
        DuePolicy p;
        p.settledRowsOut = false;
        p.excludedBillPrefix = QStringLiteral("ADV.SEC");
        p.agent = DuePolicy::AgentSource::MasterOrBillRow;
        p.daysTo = DuePolicy::DaysTo::AsOn;
        // Only a row without a bill date (99991231) shows its posting date.
        p.shownBillDateBefore = QStringLiteral("99991230");
        p.deductionMark = false;
        p.rateMark = true;
        p.partsListed = true;
        p.grandAlways = true;
        p.partyBreak = DuePolicy::PartyBreak::ByNameAndCity;
        p.netCutoff = DuePolicy::NetCutoff::Swapped;
        p.firmCode = true;
        p.drNotes = true;
        return p;
    }();
    // The yarn agency's screen: every bill-wise row counts in its bill, nothing is left out,
    // every row is totalled and every party gets its total line.
    static const DuePolicy agency = [] {
        DuePolicy p;
        p.settledRowsOut = false;
        p.agent = DuePolicy::AgentSource::MasterOrReceivableBillRow;
        p.daysTo = DuePolicy::DaysTo::AsOn;
        p.shownBillDateBefore = QStringLiteral("20180331");
        p.deductionMark = false;
        p.partyBreak = DuePolicy::PartyBreak::ById;
        p.grandAlways = true;
        p.netSettings = false;
        p.rowsAnyDate = true;
        p.openingsYearStart = true;
        p.totalsEveryRow = true;
        p.partyLinesAlways = true;
        p.smsShown = false;
        p.agencyLayout = true;
        return p;
    }();
    // There is no default branch: DueKind::Outstanding and a value outside the list both end at
    // the return below the switch.
    switch (kind) {
    case DueKind::Outstanding: break;
    case DueKind::DrNotes: return drNotes;
    case DueKind::MultiFirm: return multiFirm;
    case DueKind::Agency: return agency;
    }
    return outstanding;
}

// ---- Gathering -------------------------------------------------------------------------------

namespace {

// A party of the side as the accounts statement gives it.
struct Party {
    OsRow fields;               // NAME to agmseq, id_magm, id_msch, id_magt
    bool billwise = false;
    bool agentGrouped = false;  // its agent is in the agent master and has an agent group
    qint64 agentGroup = 0;
};

QString sideText(const DueOptions& o) { return QString::number(o.rcvbl ? 1 : 2); }

// True when bill-wise rows take the agent of their bill instead of the one in the party's master:
// the setting must be on and the caller must not ask for the master's agent.
bool billAgent(bool agentFromMaster) { return on("AGTINCSBNK") && !agentFromMaster; }

} // namespace

// Last date up to which bills are read, and ledger lines too. Without the NETOSINPRNT setting, or
// under a policy that ignores it, this is the as-on date. With it, the cut-off lies
// p.netCutoffDays after today (730 for the outstanding report), so bills dated ahead are included,
// unless the policy swaps the dates.
QString dueBillCutoff(const DueOptions& o, const DuePolicy& p)
{
    if (!on("NETOSINPRNT") || !p.netSettings) return dtos(o.date1);
    // Swapped: the part-upto date, but nothing after the as-on date is read.
    if (p.netCutoff == DuePolicy::NetCutoff::Swapped) return dtos(std::min(o.partdate1, o.date1));
    return dtos(today().addDays(p.netCutoffDays));
}

// Last date for payments and for the rows summed into a bill. Under a swapping policy with the
// setting on, it changes places with the bill cut-off: as-on 31 March and part date 28 February
// read bills up to 28 February and payments up to 31 March.
QString duePartCutoff(const DueOptions& o, const DuePolicy& p)
{
    return on("NETOSINPRNT") && p.netSettings && p.netCutoff == DuePolicy::NetCutoff::Swapped ? dtos(o.date1) : dtos(o.partdate1);
}

// One row per party, bill date and trimmed bill number, with the sum of its rows as `due`. The
// column fk leads back to the row that raised the bill: date 20240401, uid 12 and euid 345 pack
// into 2024040100000000120000000345, and dueBillwiseSql takes the euid back with MOD 10000000000.
// This holds while uid and euid have at most ten digits.
QString dueBillGroupsSql(const QString& olgr, const DueOptions& o, const DuePolicy& p, const QString& where)
{
    QStringList terms;
    if (!p.rowsAnyDate) terms << QStringLiteral("o.date <= %1").arg(sqlq(duePartCutoff(o, p)));
    if (!where.isEmpty()) terms << where;
    // Keeps the WHERE clause valid when neither a date limit nor a caller's condition applies.
    if (terms.isEmpty()) terms << QStringLiteral("1 = 1");
    QString w = terms.join(QStringLiteral(" AND "));
    if (p.settledRowsOut) w += QStringLiteral(" AND IFNULL(o.billsett, 0) = 0");
    // Bills whose rows cancel out are settled and drop out here, after the grouping, since the sum
    // is not known before it.
    QString having = QStringLiteral("due <> 0");
    // The %1 is the placeholder and the last % the wildcard of LIKE, so ADV.SEC gives 'ADV.SEC%':
    // bill numbers that begin with it, in either case, are left out.
    if (!p.excludedBillPrefix.isEmpty())
        having += QStringLiteral(" AND UPPER(bn) NOT LIKE '%1%'").arg(es(p.excludedBillPrefix.toUpper()));
    // The row that raised the bill is the earliest by date, voucher and row: its key is the
    // three packed in one exact number whose last ten digits are the row's id.
    return QStringLiteral("SELECT o.id_mas, o.bndt, TRIM(o.bn) AS bn, SUM(o.amt + o.disc + o.bcomm - o.intr + o.tds) AS due,"
                          " COUNT(*) AS cntr, MIN(CAST(o.date AS UNSIGNED) * 100000000000000000000 + o.uid * 10000000000 + o.euid) AS fk"
                          " FROM %1 o WHERE %2 GROUP BY o.id_mas, o.bndt, TRIM(o.bn) HAVING %3")
        .arg(olgr, w, having);
}

// The second filter on the groups, by the date of the row that raised the bill (f) and the sign of
// the sum (g). The result may be two terms joined by OR without outer brackets; it stands alone
// after WHERE in dueBillwiseSql, and a further AND there would need brackets around it.
QString dueBillKeepSql(const DueOptions& o, const DuePolicy& p)
{
    const QString part = sqlq(duePartCutoff(o, p)), cutoff = sqlq(dueBillCutoff(o, p));
    // Bills below zero up to the cut-off for receivables, credits up to the part date; for
    // payables the other way round. Only bills with "Only Bills" in the combined reports.
    const QString below = QStringLiteral("<"), above = QStringLiteral(">");
    const QString bill = QStringLiteral("(g.due %1 0 AND f.date <= %2)").arg(o.rcvbl ? below : above, cutoff);
    if (p.firmCode && o.is_OnlyBill) return bill;
    return bill + QStringLiteral(" OR (g.due %1 0 AND f.date <= %2)").arg(o.rcvbl ? above : below, part);
}

// The accounts of one side with their agent and agent group. Columns are read by position in
// gatherDues. The left joins keep parties without an agent or group, and ag.id comes last so that
// its NULL shows a group missing from magtgrp.
QString dueAccountsSql(const DueOptions& o)
{
    return QStringLiteral("SELECT m.id, %1, m.id_magm, m.id_msch, m.id_magt, m.outvw, a.id_magtgrp, ag.id"
                          " FROM mas m JOIN msch s ON s.id = m.id_msch LEFT JOIN magt a ON a.id = m.id_magt"
                          " LEFT JOIN magtgrp ag ON ag.id = a.id_magtgrp WHERE s.schtype = %2")
        .arg(QLatin1String(kMasterFields), sideText(o));
}

// The inner join leaves out agents whose group is not in magtgrp, so an agent not found in the
// resulting map counts as having no group.
QString dueAgentGroupsSql()
{
    return QStringLiteral("SELECT a.id, a.id_magtgrp FROM magt a JOIN magtgrp ag ON ag.id = a.id_magtgrp");
}

// `parties` is a comma-separated list of ids and must not be empty. Each group is joined to the
// row that raised it for the date, remark, taxable amount and agent. readBillGroup reads columns 0
// to 8 and gatherDues column 9, the agent.
QString dueBillwiseSql(const DueOptions& o, const DuePolicy& p, const QString& parties)
{
    // The parties as a list of ids: a join or a sub-select to the accounts costs the server
    // more than the grouping itself.
    return QStringLiteral("SELECT g.due, g.cntr, g.bn, g.bndt, g.id_mas, f.date, f.drrem, f.taxonamt, f.bnadlamt, f.id_magt"
                          " FROM (%1) g JOIN olgr f ON f.euid = MOD(g.fk, 10000000000) WHERE %2")
        .arg(dueBillGroupsSql(QStringLiteral("olgr"), o, p, QStringLiteral("o.id_mas IN (%1)").arg(parties)), dueBillKeepSql(o, p));
}

// Ledger lines and opening balances in one list for the FIFO settlement. An opening balance comes
// in as a line numbered 'Opbal', dated at the start of the year or at the ledger's first date
// depending on the policy, and from there takes part in the settlement by its sign and date like
// other lines. `parties` must not be empty, since it fills both IN lists.
QString dueFifoSql(const DueOptions& o, const DuePolicy& p, const QString& parties)
{
    return QStringLiteral("SELECT id_mas, amt, date, desa, bn FROM zlgr WHERE date <= %1 AND amt <> 0 AND id_mas IN (%2)"
                          " UNION ALL SELECT id, opbal, %3, 'Opening Balance', 'Opbal' FROM tmas WHERE opbal <> 0 AND id IN (%2)")
        .arg(sqlq(dueBillCutoff(o, p)), parties, sqlq(p.openingsYearStart ? dtos(ctx().dtbegfyr) : ctx().lgrfirstdate));
}

// Reads in two rounds: first the accounts, which decide whether a party is bill-wise or settled by
// FIFO, then the bills and ledger lines of exactly those parties. On failure the result has no
// rows and failedSql names the statement; DueReport::refresh shows it.
DueGathering gatherDues(const DueOptions& o, const DuePolicy& p, bool agentFromMaster)
{
    DueGathering g;
    const bool groups = agentGroupFilter(o);
    Connection* c = Connection::get(ctx().compcn);
    QStringList sql = {dueAccountsSql(o)};
    if (groups) sql << dueAgentGroupsSql();
    // Drops the rows gathered so far, so that a half-read list is not taken for a full one. A
    // negative position, when no single statement is to blame, falls back to the first.
    const auto fail = [&](int at) {
        g.failedSql = sql.value(at < 0 ? 0 : at, sql.first());
        g.rows.clear();
        return g;
    };
    if (!c) return fail(0);

    // The accounts of the side (and the agents' groups) first: they name the parties of the
    // bills and of the ledger lines.
    QVector<Party> parties;
    // Holds positions, not pointers, because `parties` may move in memory while it grows in the
    // read below.
    QHash<qint64, int> partyAt;
    QHash<qint64, qint64> agentGroups;
    QStringList billwise, fifoParties;
    if (c->forEachRow(sql.join(QStringLiteral(";\n")), [&](const RawRow& r) {
            // Both statements go out as one batch and r.result tells them apart. Result 1 exists
            // only with the agent-group filter, and it comes after the accounts.
            if (r.result == 1) {
                agentGroups.insert(r.integer(0), r.integer(1));
                return;
            }
            const qint64 id = r.integer(0);
            const auto at = partyAt.constFind(id);
            if (at == partyAt.constEnd()) {
                partyAt.insert(id, int(parties.size()));
                parties.append(Party{});
            }
            Party& x = parties[partyAt.value(id)];
            readMaster(r, 1, x.fields);
            x.fields.id_magm = r.integer(10);
            x.fields.id_msch = r.integer(11);
            x.fields.id_magt = r.integer(12);
            // outvw 1 means the party is kept bill by bill in olgr; with another value its open
            // items are worked out from the ledger lines.
            x.billwise = r.integer(13) == 1;
            x.agentGroup = r.integer(14);
            // Tested on the group's own row, not on the agent's id_magtgrp, because an agent can
            // carry the id of a group that is no longer there.
            x.agentGrouped = !r.isNull(15);
            // Every party with a balance is listed; only the agent-group filter leaves out those
            // whose agent has no group, as it does with the bill-wise parties.
            if (x.billwise) billwise << idText(id);
            else if (!groups || x.agentGrouped) fifoParties << idText(id);
        }) < 0)
        return fail(c->failedStatement());

    // An empty IN () is a syntax error on the server, so an empty list becomes 0. Rows of a party
    // not in `partyAt` are skipped below in any case.
    const auto ids = [](const QStringList& l) { return l.isEmpty() ? QStringLiteral("0") : l.join(u','); };
    // Statements of the second batch are counted from 0 again; adding this offset finds the failed
    // one in `sql`. With the agents' groups read, `first` is 2 and a failure of the ledger
    // statement, number 1 of its batch, names sql[3].
    const int first = int(sql.size());
    sql << dueBillwiseSql(o, p, ids(billwise)) << dueFifoSql(o, p, ids(fifoParties));
    const bool rowAgent = billAgent(agentFromMaster);
    // The ledger lines keep what the settlement reads; only the open items become rows.
    QVector<FifoLine> fifo;
    // These pointers stay valid because `parties` does not grow after the first read.
    QVector<const Party*> owners;
    QVector<QString> remarks;
    ShortTexts texts;
    if (c->forEachRow(sql.mid(first).join(QStringLiteral(";\n")), [&](const RawRow& r) {
            // The party's id is column 4 of the bill statement and column 0 of the ledger
            // statement.
            const auto at = partyAt.constFind(r.integer(r.result == 0 ? 4 : 0));
            if (at == partyAt.constEnd()) return;
            const Party* it = &parties.at(*at);
            if (r.result == 0) {
                // Starts from the party's master fields; readBillGroup then fills in the fields of
                // the bill.
                OsRow x = it->fields;
                readBillGroup(r, x);
                const qint64 rowAgentId = r.integer(9);
                // A party whose master names no agent is listed under its bill's agent (or none).
                if (o.rcvbl && (rowAgent || x.id_magt == 0)) x.id_magt = rowAgentId;
                if (groups) {
                    // With the agent of the bill rows in use, its group counts on both sides.
                    const auto grp = agentGroups.constFind(rowAgent ? rowAgentId : it->fields.id_magt);
                    // A bill whose agent has no group does not belong in a report by agent group.
                    if (grp == agentGroups.constEnd()) return;
                    x.id_magtgrp = *grp;
                }
                g.rows.append(std::move(x));
            } else {
                // `fifo`, `remarks` and `owners` grow together, one entry per ledger line, so
                // FifoOpen::row finds its place in all three.
                fifo.append(FifoLine{r.integer(0), r.decimal(1), texts(r, 2), texts(r, 4)});
                remarks.append(texts(r, 3));
                owners.append(it);
            }
        }) < 0)
        return fail(first + std::max(0, c->failedStatement()));
    const QVector<FifoOpen> open = fifoOpenItems(fifo, o.rcvbl);
    g.rows.reserve(g.rows.size() + open.size());
    for (const FifoOpen& f : open) {
        // As readLedgerRow reads the line, settled as fifoSettled leaves it.
        const FifoLine& l = fifo[f.row];
        const Party& party = *owners[f.row];
        OsRow x = party.fields;
        x.id_mas = l.id_mas;
        // odue keeps the amount as read and due what the settlement left: a debit of 100 with 60
        // paid has odue -100, due -40 and cntr 2.
        x.odue = l.due;
        x.due = f.due;
        x.cntr = f.cntr;
        // A ledger line has no bill date of its own, so its posting date serves for both.
        x.date = x.bndt = l.date;
        x.drrem = remarks[f.row];
        x.bn = l.bn;
        // The group is known to exist here: with the filter on, parties without one were not put
        // in `fifoParties`.
        if (groups) x.id_magtgrp = party.agentGroup;
        g.rows.append(std::move(x));
    }
    return g;
}

// 27 fields in the order readDueParty reads them. They use the aliases m, a, s, ag and gm, so the
// statement must take its joins from duePartyJoins.
QString duePartyFields()
{
    return QStringLiteral("m.name, m.city, m.add1, m.add2, m.phone1, m.phone2, m.smsno, m.crday, m.intrate, m.lfno, m.id_msch,"
                          " m.id_magm, m.agmseq, a.id, a.name, a.city, a.phone, a.phone2, a.add1, a.add2, s.name,"
                          " IFNULL(gm.name, ''), IFNULL(ag.id, 0), ag.name, ag.phone, ag.phone2, ag.city");
}

// The joins behind duePartyFields, with `table` giving the name under which each table is
// addressed. The agent is an inner join, so rows of parties without an agent in the master drop
// out. With groupNeeded the same goes for agents without a group; otherwise these stay with empty
// group fields. The party group is optional either way.
QString duePartyJoins(const DueTable& table, const QString& partyId, const QString& agentId, bool groupNeeded)
{
    return QStringLiteral(" JOIN %1 m ON m.id = %2 JOIN %3 s ON s.id = m.id_msch JOIN %4 a ON a.id = %5 %6JOIN %7 ag ON ag.id = a.id_magtgrp"
                          " LEFT JOIN %8 gm ON gm.id = m.id_magm")
        .arg(table("mas"), partyId, table("msch"), table("magt"), agentId, groupNeeded ? QString() : QStringLiteral("LEFT "),
             table("magtgrp"), table("magm"));
}

// Columns 0 to 8 of dueBillwiseSql. The agent in column 9 is left to the caller, which decides
// whether it replaces the one from the master.
void readBillGroup(const RawRow& r, OsRow& x)
{
    x.due = x.odue = r.decimal(0);
    x.cntr = whole(r, 1);
    x.bn = text(r, 2);
    x.bndt = text(r, 3);
    x.id_mas = r.integer(4);
    x.date = text(r, 5);
    x.drrem = text(r, 6);
    x.taxonamt = r.decimal(7);
    x.bnadlamt = r.decimal(8);
}

// Columns in the order of dueFifoSql. due and odue both get the full amount, so the row is not
// settled yet, and the bill date is the posting date.
void readLedgerRow(const RawRow& r, OsRow& x)
{
    x.id_mas = r.integer(0);
    x.due = x.odue = r.decimal(1);
    x.date = x.bndt = text(r, 2);
    x.drrem = text(r, 3);
    x.bn = text(r, 4);
}

// Takes 27 columns from `at` on, in the order of duePartyFields; a field added there in the middle
// shifts all that follow.
void readDueParty(const RawRow& r, unsigned int at, MixRow& x)
{
    x.NAME = text(r, at);
    x.city = text(r, at + 1);
    x.add1 = text(r, at + 2);
    x.add2 = text(r, at + 3);
    x.phone1 = text(r, at + 4);
    x.phone2 = text(r, at + 5);
    x.smsno = r.integer(at + 6);
    x.crday = whole(r, at + 7);
    x.intrate = r.decimal(at + 8);
    x.lfno = text(r, at + 9);
    x.id_msch = r.integer(at + 10);
    x.id_magm = r.integer(at + 11);
    x.agmseq = whole(r, at + 12);
    x.id_magt = r.integer(at + 13);
    x.agtname = text(r, at + 14);
    x.agtcity = text(r, at + 15);
    x.agtph1 = text(r, at + 16);
    x.agtph2 = text(r, at + 17);
    x.agtadd1 = text(r, at + 18);
    x.agtadd2 = text(r, at + 19);
    x.schname = text(r, at + 20);
    x.agmname = text(r, at + 21);
    x.id_magtgrp = r.integer(at + 22);
    x.agrpname = text(r, at + 23);
    x.agrpphone = text(r, at + 24);
    x.agrpphone2 = text(r, at + 25);
    x.agrpcity = text(r, at + 26);
}

// The pending debit notes up to the bill cut-off. The bill numbers of a note's lines are joined
// with commas in line order; NULLIF turns blank ones into NULL, which GROUP_CONCAT passes over.
// The joins ask for the agent group, so notes of parties whose agent has none are not listed.
QString dueDrNoteSql(const DueOptions& o, const DuePolicy& p, const DueTable& table)
{
    return QStringLiteral("SELECT h.id_mas, h.netamt, h.date, h.slno, (SELECT GROUP_CONCAT(NULLIF(TRIM(l.bn), '') ORDER BY l.euid"
                          " SEPARATOR ',') FROM %1 l WHERE l.uid = h.uid), %2 FROM %3 h%4"
                          " WHERE h.date <= %5 AND %6 AND h.netamt <> 0")
        .arg(table("tdrnl"), duePartyFields(), table("tdrnh"), duePartyJoins(table, QStringLiteral("h.id_mas"), QStringLiteral("m.id_magt"), true),
             sqlq(dueBillCutoff(o, p)), memoPendingSql(QStringLiteral("h")));
}

// Reads the note as the server gives it, with a positive netamt still positive and the bare serial
// number in bn. due_drnote_gen must run on it before it stands among the bills.
MixRow readDrNote(const RawRow& r)
{
    MixRow x;
    x.id_mas = r.integer(0);
    x.due = x.odue = r.decimal(1);
    x.date = x.bndt = text(r, 2);
    x.bn = QString::number(r.integer(3));
    x.drrem = text(r, 4);
    readDueParty(r, 5, x);
    return x;
}

// Turns notes as read into rows that fit among the bills. It is meant to run once per note: a
// second run would add the prefixes again and turn the sign back.
QVector<MixRow> due_drnote_gen(QVector<MixRow> notes)
{
    for (MixRow& x : notes) {
        // Padded to five places so that the numbers also sort as texts: 42 becomes "DRN-   42" and
        // stands before "DRN-  100".
        x.bn = QStringLiteral("DRN-") + x.bn.rightJustified(5, u' ');
        x.drrem = (QStringLiteral("BN:") + x.drrem).left(30);
        x.odue = x.due;
        // A note is a debit, and debits are negative in the reports: a netamt of 500 gives due
        // -500, while odue keeps 500.
        x.due = -x.due;
        x.cntr = 1;
        x.bndt = x.date;
        // Zero additions keep the note clear of both "$" marks in duegen.
        x.taxonamt = x.bnadlamt = Decimal();
    }
    return notes;
}

// ---- Selection -------------------------------------------------------------------------------

namespace {

// What the order of the selection compares of a row, its texts trimmed once.
struct DueSortKey {
    QStringView first;          // the group name or the city
    int sequence = 0;
    QStringView name, bndt, bn;
};

} // namespace

// Returns the rows of one entry, in order, with agent and party-group names filled in. `kind` says
// which field is matched with the entry; an unknown kind selects nothing. `all` has an effect for
// MAS alone, where it takes every party.
QVector<DueRow> selectDues(const QVector<OsRow>& os, const DueNames& names, const QString& kind, const DueEntry& entry,
                           bool all, DueOrder order)
{
    // The rows are picked and put in order by index; each is copied once, into its place.
    QVector<int> picked;
    // Filled in step with `picked`, one name per chosen row, so position k means the same row in
    // all three.
    QVector<QString> agents, groups;
    for (int i = 0; i < os.size(); ++i) {
        const OsRow& r = os[i];
        bool in = false;
        if (kind == QLatin1String("MAS")) in = all || r.id_mas == entry.id;
        else if (kind == QLatin1String("AGT")) in = r.id_magt == entry.id;
        else if (kind == QLatin1String("AREA")) in = compareText(r.city, entry.name) == 0;
        else if (kind == QLatin1String("AGM")) in = r.id_magm == entry.id;
        else if (kind == QLatin1String("SCH")) in = r.id_msch == entry.id;
        else if (kind == QLatin1String("AGRP")) in = r.id_magtgrp == entry.id;
        if (!in) continue;
        picked.append(i);
        // A party without an agent (or with one no longer in the master) is listed under a
        // blank agent.
        agents.append(names.agents.value(r.id_magt));
        groups.append(names.groups.value(r.id_magm));
    }
    // The keys are views into `os`, `agents` and `groups`, so none of these texts may change until
    // the sort is done.
    QVector<DueSortKey> keys;
    keys.reserve(picked.size());
    for (int k = 0; k < picked.size(); ++k) {
        const OsRow& r = os[picked[k]];
        DueSortKey key;
        // By name, `first` stays empty and `sequence` 0 in all keys, so the comparison falls
        // through to the name. By city, only the sequence is neutral.
        if (order == DueOrder::GroupSequence) {
            key.first = rightTrimmed(groups[k]);
            key.sequence = r.agmseq;
        } else if (order == DueOrder::City) {
            key.first = rightTrimmed(r.city);
        }
        key.name = rightTrimmed(r.NAME);
        key.bndt = rightTrimmed(r.bndt);
        key.bn = rightTrimmed(r.bn);
        keys.append(key);
    }
    QVector<int> sorted(picked.size());
    for (int k = 0; k < sorted.size(); ++k) sorted[k] = k;
    // Compares first key, sequence, name, bill date and bill number, with case counting. Rows
    // equal in all of them keep the order in which they were gathered.
    std::stable_sort(sorted.begin(), sorted.end(), [&keys](int x, int y) {
        const DueSortKey &a = keys[x], &b = keys[y];
        if (const int c = a.first.compare(b.first)) return c < 0;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        if (const int c = a.name.compare(b.name)) return c < 0;
        if (const int c = a.bndt.compare(b.bndt)) return c < 0;
        return a.bn.compare(b.bn) < 0;
    });
    QVector<DueRow> out;
    out.reserve(sorted.size());
    for (int k : sorted) {
        DueRow d;
        // Assigns just the OsRow part of the new row; the two names are added after it.
        static_cast<OsRow&>(d) = os[picked[k]];
        d.aname = agents[k];
        d.gname = groups[k];
        out.append(std::move(d));
    }
    return out;
}

// ---- Lines -----------------------------------------------------------------------------------

namespace {

bool summaryLayout(const DueOptions& o) { return o.sumonly1 || o.fgrpsum1; }

// Sums of a party or of the whole build; interest kept exact.
struct DueSums {
    // ag[0] to ag[3] belong to the ageing buckets 1 to 4.
    Decimal bamt, pamt, ag[4];
    ExactRatio intr;
    // `bucket` must be 1 to 4, as it indexes the array directly. `ageing` is signed, so payments
    // reduce their bucket.
    void add(const Decimal& b, const Decimal& p, const ExactRatio& i, int bucket, const Decimal& ageing)
    {
        bamt += b;
        pamt += p;
        intr += i;
        ag[bucket - 1] += ageing;
    }
};

void putSums(DueLine& l, const DueSums& s)
{
    l.bamt = s.bamt;
    l.pamt = s.pamt;
    l.Netdue = s.bamt - s.pamt;
    // Interest is rounded here, once for the sum. Three amounts of 0.004 give 0.01, where rounding
    // them one by one would give 0.00; the total can therefore differ slightly from the sum of the
    // printed lines.
    l.intr = s.intr.rounded(2);
    l.ag1 = s.ag[0];
    l.ag2 = s.ag[1];
    l.ag3 = s.ag[2];
    l.ag4 = s.ag[3];
}

} // namespace

// Appends the lines of one selection to `out`, which may already hold lines of earlier groups; rc
// and sno run on. The rows of a party must follow one another, because a party ends where the next
// row differs. `group` names the line of a group summary and may be null. Callers pass at least
// one row, since a blank line and the closing total are added even for none.
void duegen(const QVector<DueRow>& rows, const DueOptions& o, const DuePolicy& p, const DueEntry* group, DueBuild& out)
{
    out.datafound = true;
    const bool summary = o.sumonly1 && !o.fgrpsum1;
    const bool groupSummary = o.fgrpsum1;
    const QString dashBn(summaryLayout(o) ? 10 : 15, u'-');
    const QString dashDate(10, u'-');
    // The date up to which days are counted. With as-on 31 March and part date 15 April, the
    // outstanding report counts to 15 April, the combined and agency reports to 31 March.
    const QDate ref = p.daysTo == DuePolicy::DaysTo::AsOn || o.date1 >= o.partdate1 ? o.date1 : o.partdate1;
    const Decimal maxRate = setting(QStringLiteral("IGDISMAXRT")).toDecimal();
    const int phoneWidth = p.firmCode || p.agencyLayout ? 15 : 40;
    // At least 1, so that an option of 0 cannot reach the interest calculation.
    const int year = std::max(1, o.ndyear1);

    QVector<Decimal> due;
    Decimal S;
    for (const DueRow& r : rows) {
        // Brings both sides to one sign: from here on a negative amount is a bill and a positive
        // one a payment, for payables too.
        due.append(o.rcvbl ? r.due : -r.due);
        S += due.last();
    }
    // The limit is tested on the net sum of the whole selection, not party by party, and before a
    // line is added, so a selection that fails it leaves no trace but datafound.
    if (o.is_amtwise1 && (o.rcvbl ? S < o.NetDueamt1 : S > o.NetDueamt1)) {
        out.datafound = false;
        return;
    }

    // The one way a line enters the build: it gets the next running number and its texts are cut
    // to the widths that dueOutputColumns declares. A change of width belongs in both places.
    const auto append = [&](DueLine l) {
        l.rc = int(out.lines.size()) + 1;
        l.NAME = cut(l.NAME, 30);
        l.city = cut(l.city, 20);
        l.bdate = cut(l.bdate, 10);
        l.bn = cut(l.bn, summaryLayout(o) ? 10 : 15);
        l.rem = cut(l.rem, 40);
        l.phone1 = cut(l.phone1, phoneWidth);
        l.phone2 = cut(l.phone2, 15);
        l.agtname = cut(l.agtname, 30);
        l.grpname = cut(l.grpname, 30);
        l.lfno = cut(l.lfno, 7);
        out.lines.append(std::move(l));
    };
    const auto blank = [&] {
        DueLine l;
        l.blank = true;
        append(l);
    };
    const auto total = [&](const QString& name, const DueSums& s) {
        DueLine l;
        l.NAME = name;
        l.bdate = dashDate;
        l.bn = dashBn;
        putSums(l, s);
        return l;
    };

    // `party` starts afresh at each party break; `grand` runs over the rows of this call and not
    // over earlier groups.
    DueSums party, grand;
    int partyLines = 0, listed = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const DueRow& r = rows[i];
        QString phone = r.phone1.trimmed();
        // Puts the SMS number before the phone unless one of the two phones already contains it.
        // The blank between them stops the end of one and the start of the other from reading as
        // the number.
        if (r.smsno != 0 && !p.firmCode && p.smsShown) {
            const QString sms = QString::number(r.smsno);
            if (!(r.phone1 + u' ' + r.phone2).contains(sms)) phone = sms + u' ' + phone;
        }
        // The dates are year-first texts, so comparing them as texts is comparing dates. With the
        // limit 20180331, a bill dated 20180401 shows its posting date and one dated 20170115 its
        // bill date.
        const QString billDate = r.bndt > p.shownBillDateBefore ? r.date : r.bndt;
        // The star marks a bill made of several rows or an item settled in part.
        QString bn = r.bn + u' ' + (r.cntr > 1 ? QStringLiteral("*") : QString());
        // Trims the blank left by the line above, so bill 12 becomes "12 $", or "12 * $" with the
        // star.
        if (p.deductionMark && r.bnadlamt.isNegative()) bn = rightTrimmed(bn).toString() + QStringLiteral(" $");
        if (p.rateMark && !r.bnadlamt.isZero()) {
            // A bill without a taxable amount has no rate: it counts as above any limit.
            const bool above = r.taxonamt.isZero()
                || (r.bnadlamt * Decimal::fromString(u"100")).dividedBy(r.taxonamt, 2).abs() > maxRate;
            // Starts again from the plain number, so here the "$" takes the place of the star. The
            // rate ignores the sign: an addition of -300 on 10000 is 3.00 percent, marked with a
            // limit of 2 but not with a limit of 3.
            if (above) bn = r.bn.trimmed() + QStringLiteral(" $");
        }
        int days = int(c8tod(billDate).daysTo(ref));
        // A date that cannot be read gives no usable difference; the row counts as due today, with
        // no interest for days.
        if (!c8tod(billDate).isValid()) days = 0;
        // Days count from the end of the party's credit period: 40 days with 30 of credit leave
        // 10, and 20 days leave 0. Without this option a bill dated after the reference date keeps
        // its negative days.
        if (o.crday1 == 1) days = std::max(0, days - r.crday);

        Decimal bamt, pamt, ageing;
        ExactRatio intr;
        // Payments carry ageing and interest with a minus, so the totals come out net of them. A
        // zero amount takes the other branch and adds nothing.
        if (due[i] > Decimal()) {
            pamt = due[i];
            ageing = -pamt;
            intr = -ExactRatio::interest(days, r.intrate, due[i], year);
        } else {
            bamt = -due[i];
            ageing = bamt;
            intr = ExactRatio::interest(days, r.intrate, bamt, year);
        }
        // The limits are inclusive and must rise. With 30, 60 and 90, day 30 falls in bucket 1,
        // day 31 in 2 and day 91 in 4; negative days go to bucket 1.
        const int bucket = days <= o.ag11 ? 1 : days <= o.ag22 ? 2 : days <= o.ag33 ? 3 : 4;

        // In the detail layout an overdue limit hides rows of that many days or fewer. The
        // combined receivables still list payments of any age, and a limit of 0 lists everything.
        const bool listedRow =
            !summaryLayout(o) && (o.abdue1 == 0 || days > o.abdue1 || (p.partsListed && o.rcvbl && !pamt.isZero()));
        // Totals normally match the listed lines: a row hidden by the overdue limit is not summed.
        // The summaries list no rows and sum them all, and the agency policy also sums the hidden
        // ones.
        if (summaryLayout(o) || listedRow || p.totalsEveryRow) {
            party.add(bamt, pamt, intr, bucket, ageing);
            grand.add(bamt, pamt, intr, bucket, ageing);
        }
        if (listedRow) {
            DueLine l;
            l.NAME = r.NAME;
            l.bdate = c8toc(billDate);
            l.bn = bn;
            l.bamt = bamt;
            l.pamt = pamt;
            l.Netdue = bamt - pamt;
            l.days = days;
            l.city = r.city;
            l.rem = r.drrem;
            l.phone1 = phone;
            l.phone2 = r.phone2;
            l.intr = intr.rounded(2);
            (bucket == 1 ? l.ag1 : bucket == 2 ? l.ag2 : bucket == 3 ? l.ag3 : l.ag4) = ageing;
            l.agtname = r.aname;
            l.grpname = r.gname;
            l.id_mas = r.id_mas;
            l.lfno = r.lfno;
            l.smsno = p.firmCode || !p.smsShown ? 0 : r.smsno;
            l.compcode = r.compcode;
            append(l);
            ++partyLines;
            ++listed;
        }

        // A party ends at the last row or where the next row is another party. The combined
        // reports compare name and city instead of the id, so rows with different ids but the same
        // name and city share one total.
        const bool last = i + 1 == rows.size()
            || (p.partyBreak == DuePolicy::PartyBreak::ById
                    ? rows[i + 1].id_mas != r.id_mas
                    : rows[i + 1].NAME.trimmed() != r.NAME.trimmed() || rows[i + 1].city.trimmed() != r.city.trimmed());
        if (!last) continue;
        // The summary has one numbered line per party. The detail layout adds a total framed by
        // blank lines, and leaves it out when none of the party's rows was listed, unless the
        // policy asks for it.
        if (summary) {
            DueLine l = total(r.NAME, party);
            l.sno = ++out.sno;
            l.city = r.city;
            l.phone1 = phone;
            l.phone2 = r.phone2;
            l.lfno = r.lfno;
            append(l);
        } else if (!groupSummary && (partyLines > 0 || p.partyLinesAlways)) {
            blank();
            append(total(QStringLiteral("-::- P a r t y  T o t a l -::-"), party));
            blank();
        }
        // Reset after the total is written, or the next party would start with this one's sums.
        party = DueSums();
        partyLines = 0;
    }

    blank();
    if (groupSummary) {
        // A group summary consists of this line alone, after the blank one: the grand total of the
        // call under the group's name.
        DueLine l = total(group ? group->name : QString(), grand);
        l.sno = ++out.sno;
        // City and phones are filled in for agents only; other kinds of group show just their
        // name.
        if (group && o.FltrMasName == QLatin1String("AGT")) {
            l.city = group->city;
            l.phone1 = group->phone;
            l.phone2 = group->phone2;
        }
        append(l);
    } else if (summary || listed > 0 || p.grandAlways) {
        append(total(QStringLiteral("-::- G R A N D  T O T A L -::-"), grand));
    }
}

// Columns of OUTPUT in display order. Every name used here must also be a key in storeDueLines,
// which fills the columns by name, and the text widths agree with the cuts in duegen.
QVector<Column> dueOutputColumns(const DueOptions& o, const DuePolicy& p)
{
    const auto t = [](const char* n, int len) { return Column{QString::fromLatin1(n), Kind::Text, len, 0}; };
    const auto n = [](const char* c, int len, int dec = 0) { return Column{QString::fromLatin1(c), Kind::Number, len, dec}; };
    const QVector<Column> ageing = {n("ag1", 12, 2), n("ag2", 12, 2), n("ag3", 12, 2), n("ag4", 12, 2)};
    const Column intr = n("intr", 12, 2);
    if (p.firmCode) {
        // The combined reports: the firm's code, the phone alone, no SMS number.
        if (summaryLayout(o))
            return QVector<Column>{n("sno", 5), t("NAME", 30), t("city", 20), n("Netdue", 12, 2)} + ageing
                + QVector<Column>{t("bdate", 10), t("bn", 10), n("bamt", 12, 2), n("pamt", 12, 2), n("days", 5),
                                  t("rem", 40), intr, t("agtname", 30), t("grpname", 30), n("rc", 6), n("id_mas", 12),
                                  t("phone1", 15), t("phone2", 15), t("lfno", 7), t("compcode", 5)};
        QVector<Column> c = {t("NAME", 30), t("compcode", 5), t("bdate", 10), t("bn", 15), n("bamt", 12, 2), n("pamt", 12, 2),
                             n("days", 5), n("Netdue", 12, 2), t("city", 20), t("rem", 40)};
        // Interest and ageing stand among the leading columns when asked for and further back
        // otherwise. They are present in both cases, so the set of columns does not depend on the
        // two options, only their order.
        if (o.intp1) c << intr;
        if (o.ageing1) c += ageing;
        c << t("agtname", 30) << t("grpname", 30) << n("rc", 6) << n("id_mas", 12) << t("phone1", 15) << t("phone2", 15);
        if (!o.intp1) c << intr;
        if (!o.ageing1) c += ageing;
        c << n("sno", 5) << t("lfno", 7);
        return c;
    }
    if (p.agencyLayout) {
        // The agency's lines: no SMS number, no phones among the shown detail columns.
        if (summaryLayout(o))
            return QVector<Column>{n("sno", 5), t("NAME", 30), t("city", 20), n("Netdue", 12, 2)} + ageing
                + QVector<Column>{t("bdate", 10), t("bn", 10), n("bamt", 12, 2), n("pamt", 12, 2), n("days", 4),
                                  t("rem", 40), t("phone1", 15), t("phone2", 15), intr, t("agtname", 30), t("grpname", 30),
                                  n("rc", 6), n("id_mas", 12), t("lfno", 7)};
        QVector<Column> c = {t("NAME", 30), t("bdate", 10), t("bn", 15), n("bamt", 12, 2), n("pamt", 12, 2), n("days", 4),
                             n("Netdue", 12, 2), t("city", 20), t("rem", 40)};
        if (o.intp1) c << intr;
        if (o.ageing1) c += ageing;
        c << t("agtname", 30) << t("grpname", 30) << n("rc", 6) << n("id_mas", 12) << t("phone1", 15) << t("phone2", 15);
        if (!o.intp1) c << intr;
        if (!o.ageing1) c += ageing;
        c << n("sno", 5) << t("lfno", 7);
        return c;
    }
    if (summaryLayout(o))
        return QVector<Column>{n("sno", 5), t("NAME", 30), t("city", 20), n("Netdue", 12, 2)} + ageing
            + QVector<Column>{t("bdate", 10), t("bn", 10), n("bamt", 12, 2), n("pamt", 12, 2), n("days", 5),
                              t("rem", 40), t("phone1", 40), t("phone2", 15), intr, t("agtname", 30), t("grpname", 30),
                              n("rc", 6), n("id_mas", 12), t("lfno", 7), n("smsno", 12)};
    QVector<Column> c = {t("NAME", 30), t("bdate", 10), t("bn", 15), n("bamt", 12, 2), n("pamt", 12, 2), n("days", 5),
                         n("Netdue", 12, 2), t("city", 20), t("rem", 40), t("phone1", 40), t("phone2", 15)};
    if (o.intp1) c << intr;
    if (o.ageing1) c += ageing;
    c << t("agtname", 30) << t("grpname", 30) << n("rc", 6) << n("id_mas", 12);
    if (!o.intp1) c << intr;
    if (!o.ageing1) c += ageing;
    c << n("sno", 5) << t("lfno", 7) << n("smsno", 12);
    return c;
}

// Writes the lines to a new local result set. False means that it could not be created or that a
// row was refused; rows stored before that are not taken back here.
bool storeDueLines(const QString& name, const QVector<DueLine>& lines, const DueOptions& o, const DuePolicy& p)
{
    const QVector<Column> cols = dueOutputColumns(o, p);
    ResultSet* set = local::create(name, cols);
    if (!set) return false;
    RowInserter ins(set);
    for (const DueLine& l : lines) {
        // Holds the values of all layouts. Columns are looked up by name, so a value the layout
        // has no column for, such as compcode outside the combined reports, is simply not used.
        const QHash<QString, QVariant> v = {
            {QStringLiteral("sno"), l.sno}, {QStringLiteral("NAME"), l.NAME}, {QStringLiteral("city"), l.city},
            {QStringLiteral("Netdue"), QVariant::fromValue(l.Netdue)}, {QStringLiteral("ag1"), QVariant::fromValue(l.ag1)},
            {QStringLiteral("ag2"), QVariant::fromValue(l.ag2)}, {QStringLiteral("ag3"), QVariant::fromValue(l.ag3)},
            {QStringLiteral("ag4"), QVariant::fromValue(l.ag4)}, {QStringLiteral("bdate"), l.bdate},
            {QStringLiteral("bn"), l.bn}, {QStringLiteral("bamt"), QVariant::fromValue(l.bamt)},
            {QStringLiteral("pamt"), QVariant::fromValue(l.pamt)}, {QStringLiteral("days"), l.days},
            {QStringLiteral("rem"), l.rem}, {QStringLiteral("phone1"), l.phone1}, {QStringLiteral("phone2"), l.phone2},
            {QStringLiteral("intr"), QVariant::fromValue(l.intr)}, {QStringLiteral("agtname"), l.agtname},
            {QStringLiteral("grpname"), l.grpname}, {QStringLiteral("rc"), l.rc}, {QStringLiteral("id_mas"), l.id_mas},
            {QStringLiteral("lfno"), l.lfno}, {QStringLiteral("smsno"), l.smsno}, {QStringLiteral("compcode"), l.compcode}};
        for (int i = 0; i < cols.size(); ++i) {
            // A blank line is stored as NULLs, not zeros, but keeps its running number and so its
            // place in the report.
            if (l.blank && cols[i].name != QLatin1String("rc")) ins.bindNull(i);
            else ins.bindValue(i, v.value(cols[i].name));
        }
        if (!ins.step()) return false;
    }
    return ins.finish();
}

// ---- The report ------------------------------------------------------------------------------

DueReport::DueReport(const DueOptions& o, DueKind kind) : m_opts(o), m_policy(duePolicy(kind)) {}

// Gathers the rows anew. m_rows is replaced at the very end, so after an error, which is shown to
// the user, the rows of the last good run are still there.
bool DueReport::refresh(bool agentFromMaster)
{
    DueGathering g = gatherDues(m_opts, m_policy, agentFromMaster);
    if (!g.ok()) {
        msg::error(kQueryError + g.failedSql);
        return false;
    }
    if (m_policy.drNotes && m_opts.is_drnlist1) {
        // The pending debit notes of this firm among the bills.
        Connection* c = Connection::get(ctx().compcn);
        const QString sql = dueDrNoteSql(m_opts, m_policy, [](const char* t) { return sqlIdent(QLatin1String(t)); });
        QVector<MixRow> notes;
        if (!c || c->forEachRow(sql, [&notes](const RawRow& r) { notes.append(readDrNote(r)); }) < 0) {
            msg::error(kQueryError + sql);
            return false;
        }
        // Keeps the OsRow part of the note; the agent and group names read with it are dropped, as
        // show looks them up by id for all rows.
        for (const MixRow& x : due_drnote_gen(notes)) g.rows.append(x);
    }
    m_rows = std::move(g.rows);
    return true;
}

// Builds and stores the report from the rows of the last refresh without gathering again, so
// another entry or order can be shown cheaply. m_build changes only after the lines are stored,
// which keeps it in step with OUTPUT.
bool DueReport::show(const DueEntry& entry, const QVector<DueEntry>& entries, bool nameOrder)
{
    Connection* c = Connection::get(ctx().compcn);
    DueNames names;
    const std::pair<const char*, QHash<qint64, QString>*> reads[] = {{"SELECT id, name FROM magt", &names.agents},
                                                                     {"SELECT id, name FROM magm", &names.groups}};
    for (const auto& [sql, into] : reads) {
        QHash<qint64, QString>* map = into;
        if (!c || c->forEachRow(QString::fromLatin1(sql), [map](const RawRow& r) { map->insert(r.integer(0), text(r, 1)); }) < 0) {
            msg::error(kQueryError + QString::fromLatin1(sql));
            return false;
        }
    }
    const QString kind = m_opts.FltrMasName;
    // The sequence setting wins over the caller's wish for name order, unless the policy ignores
    // these settings; without either, the order is by city.
    const DueOrder order = on("OSACCSEQNO") && m_policy.netSettings ? DueOrder::GroupSequence : nameOrder ? DueOrder::Name : DueOrder::City;
    DueBuild b;
    // One summary line per entry, all added to the same build. Entries without rows are passed
    // over, so they get neither a line nor a serial number.
    if (m_opts.fgrpsum1 && kind != QLatin1String("MAS")) {
        for (const DueEntry& e : entries) {
            const QVector<DueRow> rows = selectDues(m_rows, names, kind, e, false, DueOrder::Name);
            if (!rows.isEmpty()) duegen(rows, m_opts, m_policy, &e, b);
        }
        // duegen sets the flag for its own group, so the last group would decide for all; the
        // lines tell whether any group had something.
        b.datafound = !b.lines.isEmpty();
    } else {
        // In a party summary sumonly1 serves as `all`: with the MAS kind it takes in every party
        // instead of the chosen one.
        const QVector<DueRow> rows = selectDues(m_rows, names, kind, entry, m_opts.sumonly1, order);
        // The agency's party-kind group summary names its line after the chosen party.
        const DueEntry* group = m_opts.fgrpsum1 && m_policy.agencyLayout ? &entry : nullptr;
        if (!rows.isEmpty()) duegen(rows, m_opts, m_policy, group, b);
    }
    // Stored even when nothing was selected, so that OUTPUT is then empty instead of still holding
    // the report shown before.
    if (!storeDueLines(QStringLiteral("OUTPUT"), b.lines, m_opts, m_policy)) return false;
    m_build = std::move(b);
    return true;
}
