/*
 * Builds the SQL for two period reports over batch lines, runs it and turns the rows into register
 * lines with a totals footer. Each fetch function takes its statement from the matching selection
 * function and passes it with a row callback to the shared fetch helper. The callbacks gather into
 * local containers, and the caller's list is filled after the read has succeeded, so a failed read
 * leaves it empty. An empty period succeeds with no lines and no footer. Cells are placed by
 * position, so their order must stay in step with the headings.
 */
#include "consumption.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>

namespace {

QString sqlId(qint64 v) { return tin(Decimal(v)); }
QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// Both ends are inclusive, so equal dates select a single day.
QString period(const QDate& from, const QDate& to)
{
    return QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to)));
}

// False means either no connection or a negative count from the statement; error may be null in
// both cases, and the callback is not run without a connection.
bool fetch(Connection* c, const QString& sql, const std::function<void(const RawRow&)>& row, QString* error)
{
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    if (c->forEachRow(sql, row) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    return true;
}

} // namespace

// The period is tested on the lines but the quantity comes from the header, so a batch with some
// lines outside the period shows part of its cost over its whole quantity.
QString chemRegisterSelection(const ChemRegisterFilter& f)
{
    QString where = QStringLiteral("l.`date` ") + period(f.from, f.to);
    if (f.branch) where += QStringLiteral(" AND h.id_mbrnch = ") + sqlId(*f.branch);
    // Grouped by batch and line type; the order ends on the keys, so equal batches list alike.
    return QStringLiteral("SELECT l.uid, l.type, SUM(l.amt), MIN(l.`date`), MAX(IFNULL(h.qty, 0)), MAX(IFNULL(h.batch, '')), "
                          "MAX(h.slno) AS hslno, MAX(IFNULL(p.name, '')), MAX(h.`date`) AS hdate "
                          "FROM tcboml l JOIN tcbomh h ON h.uid = l.uid JOIN mcprd p ON p.id = h.id_mcprd "
                          "WHERE %1 GROUP BY l.uid, l.type ORDER BY hslno, hdate, l.uid, l.type")
        .arg(where);
}

// The order here must match the cells appended by fetchChemRegisterLines.
const QStringList& chemRegisterHeadings()
{
    static const QStringList h{QStringLiteral("DATE"), QStringLiteral("SLNO"), QStringLiteral("BATCH"), QStringLiteral("PRODUCTION"),
                               QStringLiteral("QTY"), QStringLiteral("COST"), QStringLiteral("PER WGHTV")};
    return h;
}

bool fetchChemRegisterLines(Connection* c, const ChemRegisterFilter& f, QVector<RegisterLine>* lines, QString* error)
{
    lines->clear();
    struct Batch {
        QString date, batch, product;
        qint64 slno = 0;
        Decimal qty, cost;
    };
    // A batch is collected once, at its first place, whatever the order does with its rows.
    QVector<Batch> batches;
    // Maps a uid to its index in batches; an index stays valid when the vector grows, where a
    // pointer might not.
    QHash<qint64, int> at;
    if (!fetch(c, chemRegisterSelection(f),
               [&](const RawRow& r) {
                   const qint64 uid = r.integer(0);
                   auto it = at.find(uid);
                   if (it == at.end()) {
                       it = at.insert(uid, int(batches.size()));
                       Batch b;
                       b.date = r.text(3);
                       // The quantity belongs to the header and repeats on the batch's row for
                       // each line type, so it is taken once and not added up.
                       b.qty = r.decimal(4);
                       b.batch = r.text(5).trimmed();
                       b.slno = r.integer(6);
                       b.product = r.text(7).trimmed();
                       batches.append(b);
                   }
                   // Taken after the append, which may move the elements and would leave an
                   // earlier reference dangling.
                   Batch& b = batches[*it];
                   // The dates are compared as text, which gives the earliest one while they are
                   // held year first.
                   if (r.text(3) < b.date) b.date = r.text(3);
                   // Other line types still bring their batch into the register and can move its
                   // date, but add no cost.
                   if (r.integer(1) == 1) b.cost += r.decimal(2);
               },
               error))
        return false;
    if (batches.isEmpty()) return true;
    Decimal qty, cost;
    for (const Batch& b : batches) {
        // A cost of 500 over a quantity of 200 gives 2.5; a zero quantity gives zero instead of a
        // division.
        const Decimal per = b.qty.isZero() ? Decimal() : b.cost / b.qty;
        lines->append({RegisterLine::Style::Plain,
                       {c8toc8(b.date), QString::number(b.slno).rightJustified(7), b.batch, b.product, amount(b.qty), amount(b.cost),
                        amount(per)}});
        qty += b.qty;
        cost += b.cost;
    }
    lines->append({RegisterLine::Style::Footer, {QVariant(), QVariant(), QVariant(), QVariant(), amount(qty), amount(cost), QVariant()}});
    return true;
}

QString consumptionSelection(const ConsumptionFilter& f)
{
    // The one condition replaces all four %1 marks below, so the four branches of the union share
    // the same period.
    const QString when = QStringLiteral("`date` ") + period(f.from, f.to);
    // Every line counts once: UNION ALL keeps lines of equal values.
    const QString lines =
        QStringLiteral("SELECT 11 AS kind, id_mcprd, qty, amt, redyeing, id_mbrnch FROM tjboml WHERE type = 1 AND %1 "
                       "UNION ALL SELECT 12, id_mcprd, qty, amt, redyeing, id_mbrnch FROM tjboml WHERE type = 2 AND %1 "
                       "UNION ALL SELECT 13, id_mcprd, qty, amt, redyeing, id_mbrnch FROM tfboml WHERE type = 1 AND %1 "
                       "UNION ALL SELECT 14, id_mcprd, qty, amt, 0 AS redyeing, id_mbrnch FROM tcboml WHERE type = 1 AND %1")
            .arg(when);
    // Indexed by filterType - 1: type 4 picks "11, 12", and a value outside 1 to 6 falls back to
    // 1, which takes all four kinds.
    static const char* const kinds[] = {"11, 12, 13, 14", "11", "12", "11, 12", "13", "14"};
    const int t = f.filterType >= 1 && f.filterType <= 6 ? f.filterType : 1;
    QStringList where{QStringLiteral("x.kind IN (%1)").arg(QLatin1String(kinds[t - 1]))};
    if (f.branch) where << QStringLiteral("x.id_mbrnch = ") + sqlId(*f.branch);
    if (f.group) where << QStringLiteral("p.id_mgrp = ") + sqlId(*f.group);
    if (f.onlyRedyeing) where << QStringLiteral("x.redyeing = 1");
    return QStringLiteral("SELECT p.id, MAX(g.name) AS gname, MAX(p.name) AS pname, SUM(x.qty), SUM(x.amt) "
                          "FROM (%1) x JOIN mcprd p ON p.id = x.id_mcprd JOIN mgrp g ON g.id = p.id_mgrp "
                          "WHERE %2 GROUP BY p.id ORDER BY gname, pname, p.id")
        .arg(lines, where.join(QStringLiteral(" AND ")));
}

const QStringList& consumptionHeadings()
{
    static const QStringList h{QStringLiteral("GROUP NAME"), QStringLiteral("PRODUCT "), QStringLiteral("QTY"), QStringLiteral("RATE"),
                               QStringLiteral("AMOUNT")};
    return h;
}

bool fetchConsumptionLines(Connection* c, const ConsumptionFilter& f, QVector<RegisterLine>* lines, QString* error)
{
    lines->clear();
    QVector<RegisterLine> out;
    Decimal qty, amt;
    QString lastGroup;
    bool first = true;
    if (!fetch(c, consumptionSelection(f),
               [&](const RawRow& r) {
                   // Groups are told apart by name, so adjacent products of two groups with the
                   // same name show that name once.
                   const QString group = r.text(1);
                   const Decimal q = r.decimal(3), a = r.decimal(4);
                   const bool newRun = first || group != lastGroup;
                   first = false;
                   lastGroup = group;
                   // With a zero quantity the rate cell shows the amount itself: 300 over 120
                   // gives 2.5, 300 over 0 gives 300.
                   out.append({RegisterLine::Style::Plain,
                                {newRun ? group : QString(), r.text(2), amount(q), amount(q.isZero() ? a : a / q), amount(a)}});
                   qty += q;
                   amt += a;
               },
               error))
        return false;
    if (out.isEmpty()) return true;
    out.append({RegisterLine::Style::Footer, {QVariant(), QVariant(), amount(qty), QVariant(), amount(amt)}});
    *lines = std::move(out);
    return true;
}
