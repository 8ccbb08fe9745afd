#include "processflow.h"
#include "booksets.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"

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
    const QString parties =
        L("SELECT l.id_mas AS id FROM tgdil l WHERE %1 AND %2 AND %3 UNION SELECT l.id_mas2 FROM tpopl l WHERE %1 AND %2 AND %4 "
          "UNION SELECT l.id_mas FROM tpopl l WHERE %1 AND %2 AND %4")
            .arg(prd, upto, inIs, inCh);
    QStringList out;
    out << L("SELECT m.id, m.name FROM (") + parties +
               L(") p JOIN mas m ON m.id = p.id WHERE IFNULL(m.isfolding, 0) = 0 ORDER BY m.name COLLATE utf8mb4_bin, m.id");
    // The balance terms: before the period into one opening (day ''), then day by day.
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

FlowResult buildProcessFlow(Connection* c, const FlowQuery& q)
{
    FlowResult res;
    if (!c) {
        res.error = L("No company connection");
        return res;
    }
    const QStringList sql = processFlowSql(c, q, &res.error);
    if (sql.size() != 4) return res;
    QHash<qint64, int> index;
    auto fail = [&] {
        res = FlowResult{};
        res.error = c->lastError();
        return res;
    };
    if (c->forEachRow(sql[0], [&](const RawRow& r) {
            index.insert(r.integer(0), int(res.parties.size()));
            res.parties.push_back({r.integer(0), r.text(1), {}});
        }) < 0)
        return fail();
    if (c->forEachRow(sql[1], [&](const RawRow& r) {
            const auto it = index.constFind(r.integer(0));
            if (it == index.cend()) return;
            const QString d = r.text(1);
            if (d.isEmpty()) res.parties[size_t(*it)].opening += r.decimal(2);
            else res.moves.push_back({d, *it, r.decimal(2)});
        }) < 0)
        return fail();
    if (c->forEachRow(sql[2], [&](const RawRow& r) {
            res.despatches.push_back({r.text(0), r.text(1), r.text(2), r.decimal(3), r.decimal(4)});
        }) < 0)
        return fail();
    if (c->forEachRow(sql[3], [&](const RawRow& r) {
            const auto it = index.constFind(r.integer(1));
            if (it != index.cend()) res.challans.push_back({r.text(0), r.text(2), *it, r.decimal(3)});
        }) < 0)
        return fail();
    res.ok = true;
    return res;
}
