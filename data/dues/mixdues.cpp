/*
 * Gathers the open bills and credits of several firms into one list and builds the combined
 * outstanding lines from it. For each firm gatherMixDues runs one request whose bill-wise rows are
 * taken as they come, whose ledger rows are first settled within the firm, and whose debit notes
 * are turned into items at the end. The rows carry names, since entries are matched by name and
 * city rather than by id. MixDueReport needs a successful refresh with at least one firm before
 * show, which selects rows, passes them to duegen and stores the lines in OUTPUT.
 */
#include "mixdues.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "msg.h"
#include "registry.h"
#include "sqltext.h"
#include <QHash>
#include <algorithm>
#include <tuple>

namespace {

// The firm is copied into the returned function, which therefore stays usable after f itself is
// gone.
DueTable tablesOf(const Firm& f)
{
    return [f](const char* t) { return FirmList::table(f, QLatin1String(t)); };
}

QString side(const DueOptions& o) { return QString::number(o.rcvbl ? 1 : 2); }

bool is(const QString& kind, const char* k) { return kind == QLatin1String(k); }

// What makes an entry of the kind, and what it shows: name, then add1 (parties) or city.
struct EntryKey {
    QString name, second, city;
};
// The texts are trimmed so that padding does not split one name into two entries. A kind not named
// here gives an empty key.
EntryKey entryKey(const MixRow& r, const QString& kind)
{
    if (is(kind, "MAS")) return {r.NAME.trimmed(), r.add1.trimmed(), r.city.trimmed()};
    if (is(kind, "AGT")) return {r.agtname.trimmed(), {}, r.agtcity.trimmed()};
    if (is(kind, "AGRP")) return {r.agrpname.trimmed(), {}, r.agrpcity.trimmed()};
    if (is(kind, "AREA")) return {r.city.trimmed(), {}, {}};
    if (is(kind, "SCH")) return {r.schname.trimmed(), {}, {}};
    if (is(kind, "AGM")) return {r.agmname.trimmed(), {}, {}};
    return {};
}

// An entry's rows: name and city equal (a party's first address line does not count).
bool inEntry(const MixRow& r, const QString& kind, const DueEntry& e)
{
    const EntryKey k = entryKey(r, kind);
    return k.name == e.name.trimmed() && k.city == e.city.trimmed();
}

} // namespace

// The nine bill columns come first, so the party's fields start at column 9, where gatherMixDues
// reads them. MOD takes the euid of the bill's earliest row out of fk, and f supplies that row's
// date and remark. Only parties with outvw = 1 are taken; mixFifoSql takes the others, NULL
// included, so no party is gathered both ways. The texts go in through a single arg call, so a
// percent sign inside one of them is not mistaken for a place marker.
QString mixBillwiseSql(const Firm& f, const DueOptions& o, const DuePolicy& p, bool billRowAgent)
{
    const DueTable t = tablesOf(f);
    return QStringLiteral("SELECT g.due, g.cntr, g.bn, g.bndt, g.id_mas, f.date, f.drrem, f.taxonamt, f.bnadlamt, %1"
                          " FROM (%2) g JOIN %3 f ON f.euid = MOD(g.fk, 10000000000)%4 WHERE (%5) AND m.outvw = 1 AND s.schtype = %6")
        .arg(duePartyFields(), dueBillGroupsSql(t("olgr"), o, p), t("olgr"),
             duePartyJoins(t, QStringLiteral("g.id_mas"), billRowAgent ? QStringLiteral("f.id_magt") : QStringLiteral("m.id_magt"),
                           o.FltrMasName == QLatin1String("AGRP")),
             dueBillKeepSql(o, p), side(o));
}

// Here the party's fields start at column 5. UNION ALL keeps lines that are alike in every column,
// which a plain UNION would merge and so lose an amount. The agent is the party's own whatever the
// bill-row setting says, and the agent's group is required.
QString mixFifoSql(const Firm& f, const DueOptions& o, const DuePolicy& p)
{
    const DueTable t = tablesOf(f);
    return QStringLiteral("SELECT l.id_mas, l.amt, l.date, l.desa, l.bn, %1 FROM (SELECT id_mas, amt, date, desa, bn FROM %2"
                          " WHERE date <= %3 AND amt <> 0 UNION ALL SELECT id, opbal, %4, 'Opening Balance', 'Opbal' FROM %5"
                          " WHERE opbal <> 0) l%6 WHERE IFNULL(m.outvw, 0) <> 1 AND s.schtype = %7")
        .arg(duePartyFields(), t("zlgr"), sqlq(dueBillCutoff(o, p)), sqlq(ctx().lgrfirstdate), t("tmas"),
             duePartyJoins(t, QStringLiteral("l.id_mas"), QStringLiteral("m.id_magt"), true), side(o));
}

QString mixDrNoteSql(const Firm& f, const DueOptions& o, const DuePolicy& p) { return dueDrNoteSql(o, p, tablesOf(f)); }

// The settlement tells parties apart by id_mas alone, so rows of two firms that share an id would
// pay each other's bills if they were settled together.
QVector<MixRow> due_fifo_gen_mix(QVector<MixRow> fifo, bool rcvbl)
{
    // Each firm apart, in the order the firms come; a firm's rows are moved, never copied.
    QStringList firms;
    for (const MixRow& r : fifo)
        if (!firms.contains(r.compcode)) firms << r.compcode;
    if (firms.size() <= 1) return fifoSettled(std::move(fifo), rcvbl);
    QVector<MixRow> out;
    for (const QString& firm : firms) {
        QVector<MixRow> one;
        for (MixRow& r : fifo)
            if (r.compcode == firm) one.append(std::move(r));
        out += fifoSettled(std::move(one), rcvbl);
    }
    return out;
}

bool gatherMixDues(Connection* c, const QVector<Firm>& ticked, const DueOptions& o, const DuePolicy& p, bool agentFromMaster,
                   QVector<MixRow>* out, QString* error)
{
    // With no firm ticked the result is an empty list and success, even without a connection.
    if (ticked.isEmpty()) {
        out->clear();
        return true;
    }
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    // Only the bill-wise statement follows this choice.
    const bool rowAgent = setting(QStringLiteral("AGTINCSBNK")).toBool() && !agentFromMaster;
    QVector<MixRow> rows, notes;
    QString why;
    const bool ok = c->inSnapshot([&] {
        FirmList list;
        if (!list.check(c, ticked, &why)) return false;
        for (const Firm& f : list.firms()) {
            QStringList sql = {mixBillwiseSql(f, o, p, rowAgent), mixFifoSql(f, o, p)};
            if (o.is_drnlist1) sql << mixDrNoteSql(f, o, p);
            QVector<MixRow> fifo;
            // The party's fields follow from its account and its agent (the joins' other masters
            // hang on these two): read once for each pair the firm's rows name, then shared.
            QHash<QPair<qint64, qint64>, MixRow> parties;
            // The agent's id is read at offset 13 of the party's fields. The reference returned
            // points into the hash and holds only until the next insert, so callers copy the row
            // at once. The hash is made anew for each firm, because the ids belong to that firm's
            // tables.
            const auto partyOf = [&](const RawRow& r, qint64 party, unsigned int at) -> const MixRow& {
                const QPair<qint64, qint64> key{party, r.integer(at + 13)};
                auto it = parties.find(key);
                if (it == parties.end()) {
                    it = parties.insert(key, MixRow{});
                    readDueParty(r, at, *it);
                    it->compcode = f.fcode;
                }
                return *it;
            };
            const int rc = c->forEachRow(sql.join(QStringLiteral(";\n")), [&](const RawRow& r) {
                // Results are numbered in statement order; number 2 comes only when the debit
                // notes were asked for.
                if (r.result == 2) {
                    MixRow x = readDrNote(r);
                    x.compcode = f.fcode;
                    notes.append(std::move(x));
                    return;
                }
                if (r.result == 0) {
                    // The shared party row is copied first, then readBillGroup puts the bill's own
                    // values into the copy, so the next bill of the party starts from the
                    // unchanged fields.
                    MixRow x = partyOf(r, r.integer(4), 9);
                    readBillGroup(r, x);
                    rows.append(std::move(x));
                } else {
                    MixRow x = partyOf(r, r.integer(0), 5);
                    readLedgerRow(r, x);
                    fifo.append(std::move(x));
                }
            });
            if (rc < 0) {
                why = firmFailure(f, c->lastError());
                return false;
            }
            // The settlement waits until the whole request is read, since a payment may come after
            // or before the bills it pays.
            rows += due_fifo_gen_mix(std::move(fifo), o.rcvbl);
        }
        return true;
    });
    if (!ok) {
        // An empty why means that neither the firm check nor a firm's request gave a reason, so
        // the connection's own error is used.
        if (error) *error = why.isEmpty() ? c->lastError() : why;
        return false;
    }
    // The notes join after the settlement, so no payment is set against them and each stays an
    // item of its own.
    rows += due_drnote_gen(std::move(notes));
    *out = std::move(rows);
    return true;
}

// The first row of a key makes the entry, so an agent's phones are those of its first row. Parties
// that differ only in add1 become two entries, though inEntry gives either of them the rows of
// both.
QVector<MixEntry> mixFilterEntries(const QVector<MixRow>& rows, const QString& kind)
{
    QVector<EntryKey> keys;
    QVector<MixEntry> out;
    for (const MixRow& r : rows) {
        const EntryKey k = entryKey(r, kind);
        const auto same = [&k](const EntryKey& x) { return x.name == k.name && x.second == k.second && x.city == k.city; };
        if (std::any_of(keys.cbegin(), keys.cend(), same)) continue;
        keys.append(k);
        MixEntry e;
        e.name = k.name;
        e.add1 = k.second;
        e.city = k.city;
        if (is(kind, "AGT")) {
            // The group line of an agent carries the phones of its rows.
            e.phone = r.agtph1.trimmed();
            e.phone2 = r.agtph2.trimmed();
        }
        out.append(e);
    }
    std::stable_sort(out.begin(), out.end(), [](const MixEntry& a, const MixEntry& b) {
        return std::tie(a.name, a.city, a.add1) < std::tie(b.name, b.city, b.add1);
    });
    // The ids are places in the sorted list, not ids of any firm, and may change with the next
    // gathering.
    for (int i = 0; i < out.size(); ++i) out[i].id = i + 1;
    return out;
}

// all counts only for the party filter; with other kinds the entry still decides.
QVector<DueRow> mixSelect(const QVector<MixRow>& rows, const QString& kind, const DueEntry& entry, bool all, bool cityOrder)
{
    QVector<DueRow> out;
    for (const MixRow& r : rows) {
        if (!(all && is(kind, "MAS")) && !inEntry(r, kind, entry)) continue;
        DueRow d;
        // Copies only the OsRow part; the names and the firm's code that DueRow adds are set one
        // by one.
        static_cast<OsRow&>(d) = r;
        d.aname = r.agtname;
        d.compcode = r.compcode;
        out.append(std::move(d));
    }
    // A party's bills from all firms interleave by date; the city after the name keeps
    // parties of one name apart.
    const auto key = [cityOrder](const DueRow& r) {
        const QString name = r.NAME.trimmed(), city = r.city.trimmed();
        return cityOrder ? std::tuple(city, name, r.bndt, r.bn.trimmed(), r.compcode)
                         : std::tuple(name, city, r.bndt, r.bn.trimmed(), r.compcode);
    };
    std::stable_sort(out.begin(), out.end(), [&key](const DueRow& a, const DueRow& b) { return key(a) < key(b); });
    return out;
}

MixDueReport::MixDueReport(const DueOptions& o) : m_opts(o), m_policy(duePolicy(DueKind::MultiFirm)) {}

// After a failure the earlier rows and m_gathered stay, so show still works on the last good
// gathering. A refresh without firms succeeds but makes show refuse.
bool MixDueReport::refresh(const QVector<Firm>& ticked, bool agentFromMaster)
{
    QVector<MixRow> rows;
    QString why;
    if (!gatherMixDues(Connection::get(ctx().compcn), ticked, m_opts, m_policy, agentFromMaster, &rows, &why)) {
        msg::error(why);
        return false;
    }
    m_rows = std::move(rows);
    m_gathered = !ticked.isEmpty();
    return true;
}

bool MixDueReport::show(const DueEntry& entry, const QVector<MixEntry>& entries, bool cityOrder)
{
    if (!m_gathered) {
        msg::error(QStringLiteral("Error in Outstanding Genration"));
        return false;
    }
    const QString kind = m_opts.FltrMasName;
    DueBuild b;
    // In group summary every entry appends to the same build. datafound is then set from the lines
    // of all entries together, whatever the last duegen call left in it.
    if (m_opts.fgrpsum1 && !is(kind, "MAS")) {
        for (const MixEntry& e : entries) {
            const QVector<DueRow> rows = mixSelect(m_rows, kind, e, false, false);
            if (!rows.isEmpty()) duegen(rows, m_opts, m_policy, &e, b);
        }
        b.datafound = !b.lines.isEmpty();
    } else {
        const QVector<DueRow> rows = mixSelect(m_rows, kind, entry, m_opts.sumonly1, cityOrder);
        if (!rows.isEmpty()) duegen(rows, m_opts, m_policy, nullptr, b);
    }
    // The build is kept only once OUTPUT is stored, so m_build does not run ahead of a failed
    // store.
    if (!storeDueLines(QStringLiteral("OUTPUT"), b.lines, m_opts, m_policy)) return false;
    m_build = std::move(b);
    return true;
}
