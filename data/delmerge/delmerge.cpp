/*
 * Checks, deletes and merges master records, steered by a `Def` that says which table holds the
 * record, which columns may refer to it and what belongs to it. `references` derives the referring
 * columns from the catalogue; `check` counts their rows, `remove` repeats that under locks and
 * deletes only without hits, and `merge` re-points them to the survivor before deleting the other
 * record. A `Work` object keeps the first failure in the caller's `Result`, and later statements
 * are then skipped. Reads share three named result sets, so what a step needs must be copied out,
 * or used, before the next read of the same name. Cities are handled apart at the end, because
 * accounts refer to them by name and not by id.
 */
#include "delmerge.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace delmerge {

namespace {

// Holds the record or records being worked on, and the record... functions below read from it;
// another `readRecords` replaces it.
const QString kRows = QStringLiteral("delmrg_rows");
const QString kCounts = QStringLiteral("delmrg_counts");
// Shared by the short reads of balances, owned ids, survivor rows and cities; each reader finishes
// with it before the next one starts.
const QString kRead = QStringLiteral("delmrg_read");

QString ident(const QString& name) { return sqlIdent(name); }
// Table and column names are matched without regard to case, and so are the kind values in
// `kindIn`.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool listed(const QVector<NamedColumn>& list, const CatField& f)
{
    for (const NamedColumn& n : list)
        if (same(n.table, f.fl) && same(n.column, f.name)) return true;
    return false;
}

// Decides whether a catalogue field can hold this record's id. The order matters: an explicit
// listing wins, then an explicit exclusion, and only then do the field type and the name patterns
// speak.
bool caught(const Def& s, const CatField& f)
{
    if (listed(s.named, f)) return true;
    if (listed(s.notNamed, f)) return false;
    if (f.type != u'U') return false;
    if (!s.nameIs.isEmpty() && same(f.name, s.nameIs)) return true;
    const QString upper = f.name.toUpper();
    // The parts must be given in upper case, since the field name is upper-cased and the search is
    // case-sensitive: "MAS" catches id_mas, "mas" catches nothing.
    for (const QString& part : s.nameHolds)
        if (upper.contains(part)) return true;
    return false;
}

// The pointer leads into `s` and is good only while `s` lives; null means the column is no
// satellite.
const Satellite* satelliteOf(const Def& s, const QString& table, const QString& column)
{
    for (const Satellite& sat : s.satellites)
        if (same(sat.table, table) && same(sat.column, column)) return &sat;
    return nullptr;
}

// A row of the owning master that a check of an owned record leaves out (the book row that
// names its own account).
struct Except {
    QString table;
    qint64 id = 0;
};

// Builds the one condition used both to count and to re-point rows, so the two agree on which rows
// refer to the record. For id 5 with a row rule it reads like: id_mas = 5 AND kind IN ('A', 'B').
QString whereOf(const RefColumn& r, qint64 id, const Except* ex)
{
    QString w = QStringLiteral("%1 = %2").arg(ident(r.column), idText(id));
    if (!r.condColumn.isEmpty()) {
        QStringList vals;
        for (const QString& v : r.condValues) vals << sqlq(v);
        w += QStringLiteral(" AND %1 IN (%2)").arg(ident(r.condColumn), vals.join(QStringLiteral(", ")));
    }
    // The brackets keep an OR inside the extra condition from undoing the id test before it.
    if (!r.where.isEmpty()) w += QStringLiteral(" AND (%1)").arg(r.where);
    if (ex && same(ex->table, r.table)) w += QStringLiteral(" AND NOT (id = %1)").arg(idText(ex->id));
    return w;
}

// One transaction's worth of work on the company connection; the first failure is kept.
class Work {
public:
    // `res` is held by reference and must outlive this object. A missing connection is recorded as
    // a failure at once, so later calls refuse without a null check of their own.
    explicit Work(Result& res) : m_res(res), m_c(Connection::get(ctx().compcn))
    {
        if (!m_c) fail(Refusal::Server, QStringLiteral("no company connection"));
    }
    Connection* c() const { return m_c; }
    bool alive() const { return m_c && m_res.refusal == Refusal::None; }

    bool fail(Refusal why, const QString& text = {})
    {
        // Later failures are mostly consequences of the first, so they do not replace its reason;
        // they still leave `ok` false.
        if (m_res.refusal == Refusal::None) {
            m_res.refusal = why;
            m_res.error = text;
            if (why == Refusal::Server) createlog(text);
        }
        m_res.ok = false;
        return false;
    }
    bool serverFailed() { return fail(Refusal::Server, m_c ? m_c->lastError() : QString()); }
    // After a failure nothing more is sent: `alive` is false and the call returns at once.
    bool exec(const QString& sql) { return alive() && (m_c->exec(sql) >= 0 || serverFailed()); }
    bool query(const QString& sql, const QString& name) { return alive() && (m_c->query(sql, name) >= 0 || serverFailed()); }

    // Runs `steps` in one transaction, committed only when no step failed; a refused begin
    // or commit gives the server's reason.
    bool inTransaction(const std::function<void()>& steps)
    {
        if (!alive()) return false;
        if (m_c->inTransaction([&] {
                steps();
                // The steps return nothing; a failure they recorded in the result is what turns
                // this to false and prevents the commit.
                return alive();
            }))
            return true;
        // Still alive after a failed transaction means no step failed, so the begin or the commit
        // was refused.
        if (alive()) serverFailed();
        return false;
    }

private:
    Result& m_res;
    Connection* m_c;
};

// The record's row, read into `kRows` (locked inside a transaction); false when it is gone.
bool readRecords(Work& w, const Def& s, const QList<qint64>& ids, bool lock)
{
    QStringList keys;
    for (qint64 id : ids) keys << idText(id);
    if (!w.query(QStringLiteral("SELECT * FROM %1 WHERE id IN (%2)%3")
                     .arg(ident(s.table), keys.join(QStringLiteral(", ")), lock ? QStringLiteral(" FOR UPDATE") : QString()),
                 kRows))
        return false;
    ResultSet* r = rs(kRows);
    // IN returns a row once even if its id is listed twice, so distinct ids are counted: {5, 5}
    // expects one row, {5, 9} two. Fewer means a record is gone.
    return r && r->rowCount() == int(QSet<qint64>(ids.begin(), ids.end()).size()) ? true : w.fail(Refusal::Missing, kRecordGone);
}

// A column of one record of `kRows`: a number as a Decimal, anything else as trimmed text.
QVariant recordValue(qint64 id, const QString& column)
{
    ResultSet* r = rs(kRows);
    if (!r || !r->hasColumn(column)) return {};
    // Rows count from 1, and the search moves the set's cursor.
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        if (r->num(QStringLiteral("id")).toLongLong() != id) continue;
        const QVariant v = r->value(column);
        // Trimming lets padded text compare equal to unpadded text.
        return v.metaType() == QMetaType::fromType<Decimal>() ? v : QVariant(v.toString().trimmed());
    }
    return {};
}

bool isNumber(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }
QString recordText(qint64 id, const QString& column)
{
    const QVariant v = recordValue(id, column);
    return isNumber(v) ? v.value<Decimal>().toString() : v.toString();
}
bool recordNonZero(qint64 id, const QString& column)
{
    const QVariant v = recordValue(id, column);
    // A flag stored as text is read as a number, so "1" counts as set.
    return isNumber(v) ? !v.value<Decimal>().isZero() : Decimal::fromString(v.toString()) != Decimal();
}
// The value as a literal of a statement.
QString recordLiteral(qint64 id, const QString& column)
{
    const QVariant v = recordValue(id, column);
    // Numbers go in bare and everything else quoted, so the result can be placed straight into an
    // UPDATE.
    return isNumber(v) ? v.value<Decimal>().toString() : sqlq(v.toString());
}

bool kindIn(qint64 id, const QString& column, const QStringList& kinds)
{
    // A descriptor without this column switches the rule off.
    if (column.isEmpty()) return false;
    const QString k = recordText(id, column);
    for (const QString& v : kinds)
        if (same(v, k)) return true;
    return false;
}

// The non-zero opening balances (to the paisa) of the record, by branch.
bool readBalances(Work& w, const Def& s, qint64 id, bool lock, QVector<BranchBalance>* out)
{
    const Balances& b = s.balances;
    if (b.table.isEmpty()) return true;
    if (!w.query(QStringLiteral("SELECT %1 AS branch, %2 AS amount FROM %3 WHERE %4 = %5 ORDER BY %1%6")
                     .arg(ident(b.branchColumn), ident(b.amountColumn), ident(b.table), ident(b.keyColumn), idText(id),
                          lock ? QStringLiteral(" FOR UPDATE") : QString()),
                 kRead))
        return false;
    ResultSet* r = rs(kRead);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        // Rounded before the test, so a leftover of 0.004 is no balance while 0.01 is one.
        const Decimal a = r->num(QStringLiteral("amount")).rounded(2);
        if (!a.isZero()) out->append({r->num(QStringLiteral("branch")).toLongLong(), a});
    }
    return true;
}

// Rows of each reference column that hold `id`, those above zero in catalogue order.
bool countReferences(Work& w, const QVector<RefColumn>& refs, qint64 id, const Except* ex, QVector<QPair<int, qint64>>* out)
{
    // Without columns the joined statement would be empty.
    if (refs.isEmpty()) return true;
    QStringList parts;
    // One statement counts for the whole list. Each part carries its index as n, which ties a
    // count back to `refs` whatever order the rows arrive in.
    for (int i = 0; i < refs.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS n, COUNT(*) AS c FROM %2 WHERE %3")
                     .arg(QString::number(i), ident(refs[i].table), whereOf(refs[i], id, ex));
    if (!w.query(parts.join(QStringLiteral(" UNION ALL ")), kCounts)) return false;
    ResultSet* r = rs(kCounts);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        const qint64 n = r->num(QStringLiteral("c")).toLongLong();
        if (n > 0) out->append({int(r->num(QStringLiteral("n")).toLongLong()), n});
    }
    // Sorting the pairs by index restores catalogue order, which a UNION does not promise.
    std::sort(out->begin(), out->end());
    return true;
}

bool isOwnedColumn(const Def& s, const RefColumn& r)
{
    return !s.owned.table.isEmpty() && same(s.owned.table, r.table) && same(s.owned.column, r.column);
}

// The ids of the records the record owns.
bool ownedIds(Work& w, const Def& s, qint64 id, QList<qint64>* out)
{
    // True with an empty list means "owns nothing"; false is kept for a failed read. The kind is
    // read from `kRows`, so the record must have been read just before.
    if (s.owned.table.isEmpty() || !kindIn(id, s.owned.kindColumn, s.owned.kinds)) return true;
    if (!w.query(QStringLiteral("SELECT id FROM %1 WHERE %2 = %3 ORDER BY id").arg(ident(s.owned.table), ident(s.owned.column), idText(id)),
                 kRead))
        return false;
    ResultSet* r = rs(kRead);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        out->append(r->num(QStringLiteral("id")).toLongLong());
    }
    return true;
}

// The check of one record, inside or outside a transaction. Owned records are checked by their
// own descriptor, leaving out the owner's row that names them.
bool inspect(Work& w, Result& res, const Def& s, qint64 id, bool lock, const Except* ex, bool asOwned)
{
    if (id == 0) return w.fail(Refusal::Zero);
    if (!readRecords(w, s, {id}, lock)) return false;
    // The refusal flag is tested on the record the caller named, not on records deleted along with
    // it.
    if (!asOwned && !s.refuseColumn.isEmpty() && recordNonZero(id, s.refuseColumn))
        return w.fail(Refusal::Refused, s.refuseText);
    QList<qint64> owned;
    if (!ownedIds(w, s, id, &owned)) return false;
    // `balances` grows across the recursion, so only growth during this call shows a balance of
    // this record. The entries stay in the result for the caller to show.
    const qsizetype before = res.balances.size();
    if (!readBalances(w, s, id, lock, &res.balances)) return false;
    if (res.balances.size() > before) return w.fail(Refusal::Balance, kOpeningBalanceFound);
    const QVector<RefColumn> refs = references(s);
    QVector<QPair<int, qint64>> counts;
    if (!countReferences(w, refs, id, ex, &counts)) return false;
    // References are collected, not refused: `check` succeeds with hits listed and `remove` turns
    // them into a refusal. Rows of owned records are skipped because they go with their owner.
    for (const auto& [i, n] : counts)
        if (!(isOwnedColumn(s, refs[i]) && !owned.isEmpty())) res.hits.append({refs[i].table, refs[i].description, n});
    if (!owned.isEmpty()) {
        const Def* os = def(s.owned.def);
        // The owner's row may itself refer to the owned record; without this exception that
        // reference would always block the delete.
        const Except mine{s.table, id};
        for (qint64 oid : owned)
            if (!os || !inspect(w, res, *os, oid, lock, &mine, true)) return os ? false : w.fail(Refusal::Server, s.owned.def);
    }
    return true;
}

QString deleteSql(const QString& table, const QString& column, qint64 id)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(ident(table), ident(column), idText(id));
}

// Deletes the record with its satellites, opening balances and owned records.
bool deleteRecord(Work& w, const Def& s, qint64 id)
{
    // Owned ids are gathered before anything is deleted and copied into a list, because the
    // recursive calls below overwrite both `kRows` and `kRead`.
    QList<qint64> owned;
    if (!readRecords(w, s, {id}, true) || !ownedIds(w, s, id, &owned)) return false;
    for (const Satellite& sat : s.satellites)
        if (!w.exec(deleteSql(sat.table, sat.column, id))) return false;
    if (!s.balances.table.isEmpty() && !w.exec(deleteSql(s.balances.table, s.balances.keyColumn, id))) return false;
    if (!w.exec(deleteSql(s.table, QStringLiteral("id"), id))) return false;
    // Must directly follow the delete of the record, since another statement would replace the row
    // count.
    if (w.c()->affectedRows() != 1) return w.fail(Refusal::Missing, kRecordGone);
    const Def* os = owned.isEmpty() ? nullptr : def(s.owned.def);
    for (qint64 oid : owned)
        if (!os || !deleteRecord(w, *os, oid)) return false;
    return true;
}

// Carries the merged record's opening balances, branch by branch, into the survivor's rows
// and its total; every statement is logged before it is sent.
bool carryBalances(Work& w, Result& res, const Def& s, qint64 from, qint64 to)
{
    const Balances& b = s.balances;
    if (b.table.isEmpty()) return true;
    if (!readBalances(w, s, from, true, &res.balances)) return false;
    for (const BranchBalance& bb : std::as_const(res.balances)) res.balanceSum += bb.amount;
    // Without a balance to carry, the survivor's total is left untouched.
    if (res.balances.isEmpty()) return true;
    QStringList sql;
    // If the survivor has 100 in branch 1 and the merged record 25, its row becomes 125; without a
    // row, one of 25 is inserted. This relies on a unique key over the record and branch columns,
    // or MySQL would add a second row.
    for (const BranchBalance& bb : std::as_const(res.balances))
        sql << QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, %6, %7) ON DUPLICATE KEY UPDATE %4 = %4 + VALUES(%4)")
                   .arg(ident(b.table), ident(b.keyColumn), ident(b.branchColumn), ident(b.amountColumn), idText(to),
                        idText(bb.branch), tn(bb.amount, 12, 2));
    // The total is summed afresh from the rows and not increased, so it has to run after the
    // inserts.
    sql << QStringLiteral("UPDATE %1 SET %2 = (SELECT COALESCE(SUM(%3), 0) FROM %4 WHERE %5 = %6) WHERE id = %6")
               .arg(ident(s.table), ident(b.totalColumn), ident(b.amountColumn), ident(b.table), ident(b.keyColumn), idText(to));
    for (const QString& one : std::as_const(sql)) {
        createlog(one);
        if (!w.exec(one)) return false;
    }
    return true;
}

// Re-points one reference column, with the side updates of its table.
bool repoint(Work& w, const Def& s, const RefColumn& r, qint64 from, qint64 to)
{
    // Where the survivor already has rows of this sort, the merged record's rows are deleted; only
    // a survivor without any takes them over.
    if (r.movesWhenNone) {
        if (!w.query(QStringLiteral("SELECT COUNT(*) AS c FROM %1 WHERE %2 = %3").arg(ident(r.table), ident(r.column), idText(to)), kRead))
            return false;
        ResultSet* c = rs(kRead);
        const bool survivorHas = c && c->first() && c->num(QStringLiteral("c")).toLongLong() > 0;
        if (survivorHas) return w.exec(deleteSql(r.table, r.column, from));
    }
    QStringList sets;
    for (const SideUpdate& side : s.sides) {
        if (!same(side.table, r.table)) continue;
        QStringList vals;
        for (const QString& v : side.whenValues) vals << sqlq(v);
        // Rows whose column has one of the listed values take the survivor's value, others keep
        // their own. The value comes from `kRows`, which must still hold the survivor.
        sets << QStringLiteral("%1 = IF(%2 IN (%3), %4, %1)")
                    .arg(ident(side.setColumn), ident(side.whenColumn), vals.join(QStringLiteral(", ")),
                         recordLiteral(to, side.survivorColumn));
    }
    // Placed last because MySQL assigns from left to right: the conditions above are judged before
    // the reference changes.
    sets << QStringLiteral("%1 = %2").arg(ident(r.column), idText(to));
    return w.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(ident(r.table), sets.join(QStringLiteral(", ")), whereOf(r, from, nullptr)));
}

} // namespace

QVector<RefColumn> references(const Def& s)
{
    QVector<RefColumn> out;
    QHash<QString, QString> descriptions;
    const Catalogue& cat = Catalogue::instance();
    for (const CatField& f : cat.allFields()) {
        if (!caught(s, f)) continue;
        const Satellite* sat = satelliteOf(s, f.fl, f.name);
        // Such satellites are deleted with the record by `deleteRecord`, so they neither block a
        // delete nor get re-pointed. Other satellites stay in the list, marked to move only when
        // the survivor has none.
        if (sat && sat->kind == SatelliteKind::GoesWith) continue;
        // Descriptions are looked up once per table, as a table can have several matching columns;
        // one without a description shows its name.
        auto d = descriptions.find(f.fl);
        if (d == descriptions.end()) {
            const QString text = cat.description(f.fl);
            d = descriptions.insert(f.fl, text.isEmpty() ? f.fl : text);
        }
        RefColumn r{f.fl, f.name, *d, {}, {}, sat != nullptr, {}};
        for (const ColumnWhere& n : s.wheres)
            if (same(n.table, f.fl) && same(n.column, f.name)) r.where = n.where;
        // A rule without `refColumn` applies to each matching column of its table. If several
        // rules fit, the last one wins.
        for (const RowRule& rule : s.rows)
            if (same(rule.table, f.fl) && (rule.refColumn.isEmpty() || same(rule.refColumn, f.name))) {
                r.condColumn = rule.column;
                r.condValues = rule.values;
            }
        out << r;
    }
    return out;
}

Result check(const Def& s, qint64 id)
{
    Result res;
    Work w(res);
    // Runs without locks or a transaction, so the answer can be outdated by the time of a delete;
    // `remove` therefore inspects again.
    res.ok = inspect(w, res, s, id, false, nullptr, false);
    return res;
}

Result remove(const Def& s, qint64 id)
{
    Result res;
    Work w(res);
    if (id == 0) {
        w.fail(Refusal::Zero);
        return res;
    }
    res.ok = w.inTransaction([&] {
        if (!inspect(w, res, s, id, true, nullptr, false)) return;
        // The hits stay in the result, so the caller can show what still refers to the record.
        if (!res.hits.isEmpty()) w.fail(Refusal::Linked, kLinkedNow);
        else deleteRecord(w, s, id);
    });
    return res;
}

Result merge(const Def& s, qint64 from, qint64 to)
{
    Result res;
    Work w(res);
    if (from == 0 || to == 0) {
        w.fail(Refusal::Zero);
        return res;
    }
    if (from == to) {
        w.fail(Refusal::Same);
        return res;
    }
    auto work = [&]() -> bool {
        // Both rows are locked by one read and must stay in `kRows` until the re-pointing is done,
        // as kinds, compared columns and side values come from there.
        if (!readRecords(w, s, {from, to}, true)) return false;
        // Only the record that will disappear is tested; the survivor may carry the flag. The
        // no-merge kinds below apply to both.
        if (!s.refuseColumn.isEmpty() && recordNonZero(from, s.refuseColumn))
            return w.fail(Refusal::Refused, s.refuseText);
        if (kindIn(from, s.noMergeColumn, s.noMergeValues) || kindIn(to, s.noMergeColumn, s.noMergeValues))
            return w.fail(Refusal::NoMerge, s.noMergeText);
        // Compared as trimmed text with case, unlike the kinds above: "Kg" and "KG" are not alike.
        for (const QString& col : s.sameColumns)
            if (recordText(from, col) != recordText(to, col)) return w.fail(Refusal::NotAlike, s.sameText);
        if (!carryBalances(w, res, s, from, to)) return false;
        const QVector<RefColumn> refs = references(s);
        QVector<QPair<int, qint64>> counts;
        if (!countReferences(w, refs, from, nullptr, &counts)) return false;
        // Columns without rows were left out of the counts and get no UPDATE. In a merge the hits
        // tell how many rows referred to the record in each column.
        for (const auto& [i, n] : counts) {
            if (!repoint(w, s, refs[i], from, to)) return false;
            res.hits.append({refs[i].table, refs[i].description, n});
        }
        // Nothing may refer to the merged record any more when it goes.
        QVector<QPair<int, qint64>> left;
        if (!countReferences(w, refs, from, nullptr, &left)) return false;
        if (!left.isEmpty()) return w.fail(Refusal::Linked, kLinkedNow);
        // Has to be the last step, since it reads `kRows` anew with the merged record alone.
        return deleteRecord(w, s, from);
    };
    res.ok = w.inTransaction([&] { (void)work(); });
    // The rollback undid the carried balances, so no sum may be reported as moved.
    if (!res.ok) res.balanceSum = Decimal();
    return res;
}

QString balanceLine(const BranchBalance& b)
{
    // The amount is padded on the left to 12 characters, so 1500.00 gets five blanks and amounts
    // line up under each other.
    return QStringLiteral("Opening Balance :%1 Branch:%2").arg(b.amount.rounded(2).toString(2).rightJustified(12), idText(b.branch));
}

// ---- Cities ----------------------------------------------------------------------------------

namespace {

bool readCityAccounts(Connection* c, const QString& name, QVector<CityAccount>* out)
{
    if (c->query(QStringLiteral("SELECT NAME AS name, CITY AS city FROM mas WHERE CITY = %1 ORDER BY NAME").arg(sqlq(name)), kRead) < 0)
        return false;
    ResultSet* r = rs(kRead);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        out->append({r->text(QStringLiteral("name")).trimmed(), r->text(QStringLiteral("city")).trimmed()});
    }
    return true;
}

// Runs `work` in one transaction; a failure rolls back and leaves its message (or the server's).
CityResult cityWork(const std::function<bool(Connection*, CityResult&)>& work)
{
    CityResult res;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        res.error = QStringLiteral("no company connection");
        return res;
    }
    res.ok = c->inTransaction([&] { return work(c, res); });
    if (!res.ok) {
        // The caller sees the step's own message if there is one, while the log below prefers the
        // server's text.
        if (res.error.isEmpty()) res.error = c->lastError();
        createlog(c->lastError().isEmpty() ? res.error : c->lastError());
    }
    return res;
}

} // namespace

CityResult cityAccounts(const QString& name)
{
    CityResult res;
    Connection* c = Connection::get(ctx().compcn);
    res.ok = c && readCityAccounts(c, name.trimmed(), &res.accounts);
    if (!res.ok) res.error = c ? c->lastError() : QStringLiteral("no company connection");
    return res;
}

CityResult removeCity(const QString& nameIn)
{
    const QString name = nameIn.trimmed();
    return cityWork([&](Connection* c, CityResult& res) {
        // Read within the same transaction as the delete; the accounts found stay in the result to
        // be shown.
        if (!readCityAccounts(c, name, &res.accounts)) return false;
        if (!res.accounts.isEmpty()) {
            res.error = kLinkedNow;
            return false;
        }
        // Only a refused statement fails; a name that matches no row still counts as success.
        if (c->exec(QStringLiteral("DELETE FROM marea WHERE NAME = %1").arg(sqlq(name))) < 0) {
            res.error = kCityDeleteFailed;
            return false;
        }
        return true;
    });
}

// The city to give up is named by text, the one to keep by id. Accounts take over the kept city's
// name, district, PIN and state before the other row is deleted.
CityResult mergeCity(const QString& fromIn, qint64 toId)
{
    const QString from = fromIn.trimmed();
    return cityWork([&](Connection* c, CityResult& res) {
        if (c->query(QStringLiteral("SELECT NAME, DISCT, PIN, PSTATE FROM marea WHERE id = %1 FOR UPDATE").arg(idText(toId)), kRead) < 0)
            return false;
        ResultSet* r = rs(kRead);
        if (!r || !r->first()) {
            res.error = kRecordGone;
            return false;
        }
        const QString to = r->text(QStringLiteral("NAME")).trimmed();
        // The delete below goes by name, so merging a city into itself would remove the row meant
        // to stay.
        if (same(to, from)) {
            res.error = QStringLiteral("Both City are same no action performed");
            return false;
        }
        // The values come from the row still held in `kRead`, so no other read of that name may
        // come in between.
        if (c->exec(QStringLiteral("UPDATE mas SET CITY = %1, DISCT = %2, PIN = %3, PSTATE = %4 WHERE CITY = %5")
                        .arg(sqlq(to), sqlq(r->text(QStringLiteral("DISCT"))), sqlq(r->text(QStringLiteral("PIN"))),
                             sqlq(r->text(QStringLiteral("PSTATE"))), sqlq(from))) < 0) {
            res.error = kCityUpdateFailed;
            return false;
        }
        if (c->exec(QStringLiteral("DELETE FROM marea WHERE NAME = %1").arg(sqlq(from))) < 0) {
            res.error = kCityDeleteFailed;
            return false;
        }
        return true;
    });
}

} // namespace delmerge
