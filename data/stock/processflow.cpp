#include "processflow.h"
#include "booksets.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "repeatedtexts.h"
#include "sqltext.h"
#include <QSet>
#include <algorithm>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString since(const QString& col, const QString& start)
{
    return start.trimmed().isEmpty() ? L("1 = 1") : col + L(" >= ") + sqlq(start);
}

} // namespace

QStringList processFlowSql(Connection* c, const FlowQuery& q, QString* error)
{
    BookSet challans, issues;
    if (!readBookSet(c, BookKind::ProcessChallans, &challans, error) || !readBookSet(c, BookKind::ProcessIssues, &issues, error)) return {};
    const QString prd = L("l.id_mprd = ") + idText(q.product);
    const QString upto = since(L("l.`date`"), q.start) + L(" AND l.`date` <= ") + sqlq(q.to);
    const QString inCh = challans.condition(L("l.id_mbook")), inIs = issues.condition(L("l.id_mbook"));
    QStringList out;
    // The balance terms: before the period into one opening (day ''), then day by day. Their
    // parties are the process parties: every party named on a despatch of the issue books or a
    // challan of the challan books up to To has a term.
    const QString day = L("CASE WHEN l.`date` < %1 THEN '' ELSE l.`date` END").arg(sqlq(q.from));
    out << L("SELECT party, d, SUM(p) FROM ("
             "SELECT l.id_mas AS party, %1 AS d, l.pcs + l.shortpcs AS p FROM tpopl l WHERE %2 AND %3 AND %4 "
             "UNION ALL SELECT l.id_mas2, %1, -l.recpcs FROM tpopl l WHERE %2 AND %3 AND %4 "
             "UNION ALL SELECT l.id_mas, %1, -l.pcs FROM tgdil l WHERE %2 AND %3 AND %5"
             ") t GROUP BY party, d ORDER BY d, party")
               .arg(day, prd, upto, inCh, inIs);
    const QString period = L("l.`date` >= %1 AND l.`date` <= %2").arg(sqlq(q.from), sqlq(q.to));
    out << L("SELECT l.`date`, h.slno, IFNULL(m.name, ''), l.pcs, l.meter FROM tgdil l JOIN tgdih h ON h.uid = l.uid "
             "LEFT JOIN mas m ON m.id = l.id_mas WHERE %1 AND %2 ORDER BY l.`date`, m.name COLLATE utf8mb4_bin, h.slno, l.euid")
               .arg(prd, period);
    // Every party's: those without a column are passed over as the rows are read.
    out << L("SELECT l.`date`, l.id_mas, l.bn, l.pcs FROM tpopl l WHERE %1 AND %2 ORDER BY l.`date`, l.id_mas, l.bn COLLATE utf8mb4_bin, l.euid")
               .arg(prd, period);
    return out;
}

QString processPartiesSql(const QList<qint64>& ids)
{
    QStringList list;
    for (qint64 id : ids) list << idText(id);
    return L("SELECT id, name FROM mas WHERE id IN (%1) AND IFNULL(isfolding, 0) = 0 ORDER BY name COLLATE utf8mb4_bin, id")
        .arg(list.isEmpty() ? L("NULL") : list.join(u','));
}

FlowResult buildProcessFlow(Connection* c, const FlowQuery& q)
{
    FlowResult res;
    if (!c) {
        res.error = L("No company connection");
        return res;
    }
    const QStringList sql = processFlowSql(c, q, &res.error);
    if (sql.size() != 3) return res;
    auto fail = [&] {
        res = FlowResult{};
        res.error = c->lastError();
        return res;
    };
    // The terms first, by party id; the parties of those ids that are process parties then,
    // by name.
    struct Term {
        qint64 party;
        QString date;
        Decimal pcs;
    };
    std::vector<Term> terms;
    QSet<qint64> named;
    // The rows come by date: a date is the row before's, shared, nearly every time.
    RepeatedTexts days;
    if (c->forEachRow(sql[0], [&](const RawRow& r) {
            if (r.isNull(0)) return;
            terms.push_back({r.integer(0), days.of(r, {1}, 0, [&] { return r.text(1); }), r.decimal(2)});
            named.insert(r.integer(0));
        }) < 0)
        return fail();
    QList<qint64> ids(named.cbegin(), named.cend());
    std::sort(ids.begin(), ids.end());
    QHash<qint64, int> index;
    if (c->forEachRow(processPartiesSql(ids), [&](const RawRow& r) {
            index.insert(r.integer(0), int(res.parties.size()));
            res.parties.push_back({r.integer(0), r.text(1), {}});
        }) < 0)
        return fail();
    for (const Term& t : terms) {
        const auto it = index.constFind(t.party);
        if (it == index.cend()) continue;
        if (t.date.isEmpty()) res.parties[size_t(*it)].opening += t.pcs;
        else res.moves.push_back({t.date, *it, t.pcs});
    }
    if (c->forEachRow(sql[1], [&](const RawRow& r) {
            res.despatches.push_back({days.of(r, {0}, 1, [&] { return r.text(0); }), r.text(1), r.text(2), r.decimal(3), r.decimal(4)});
        }) < 0)
        return fail();
    if (c->forEachRow(sql[2], [&](const RawRow& r) {
            const auto it = index.constFind(r.integer(1));
            if (it != index.cend()) res.challans.push_back({days.of(r, {0}, 2, [&] { return r.text(0); }), r.text(2), *it, r.decimal(3)});
        }) < 0)
        return fail();
    res.ok = true;
    return res;
}
