/*
 * Turns a layout row into the query of a voucher's lines, lays a grid out over its result and adds
 * up the footer. The pieces meet through column order and names: the builder puts the shown
 * columns first and the `sum_` ones after them, the layout hides what follows the heads, and the
 * totals find the sums by name. The set under `alias` must be filled before the last two run.
 */
#include "linegrid.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"


namespace {

QString shownSql(const GridCol& c, const QString& src)
{
    if (src == u"GD") return QStringLiteral("if(ifnull(l.pcsr, 0) <> 0, '$', '')");
    if (c.decimals < 0) return QStringLiteral("ifnull(%1, '')").arg(src);
    // With 2 decimals and width 12, 1234.5 becomes '1234.50' behind five blanks; null shows as 0.
    // lpad also cuts a longer text to the width.
    return QStringLiteral("lpad(cast(ifnull(%1, 0) as decimal(18,%2)), %3, ' ')").arg(src, QString::number(c.decimals), QString::number(c.width));
}

} // namespace

const GridLayoutRow& gridLayoutRow(const QVector<GridLayoutRow>& rows, int id)
{
    for (const GridLayoutRow& r : rows)
        if (r.id == id) return r;
    // The result refers into `rows`, which must therefore not be empty and must outlive its use.
    return rows.last();
}

QStringList gridHeads(const GridLayoutRow& row)
{
    QStringList h;
    for (const GridCol& c : row.cols) h << QString::fromUtf8(c.head);
    return h;
}

QString lineGridSql(const GridLayoutRow& row, const QString& table, qint64 uid, const LineQueryOptions& o)
{
    // The shown columns first: the grid shows the leading ones.
    QStringList exprs, sums;
    for (const GridCol& c : row.cols) {
        QString src = QString::fromLatin1(c.source);
        if (o.source) src = o.source(src);
        exprs << QStringLiteral("%1 as c%2").arg(shownSql(c, src), QString::number(exprs.size() + 1));
        if (c.sum) sums << QStringLiteral("ifnull(%1, 0) as sum_%2").arg(src, QString(QChar::fromLatin1(c.sum)));
    }
    // The sums are kept apart until here so that c1, c2, ... number the shown columns without
    // gaps.
    exprs << sums << o.extra;
    QString joins;
    for (const QString& m : QString::fromLatin1(row.masters).split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = m.simplified().split(u' ');
        if (p.size() != 3) continue;
        // "a mas id_mas" gives " inner join mas a on a.id = l.id_mas"; an entry without exactly
        // three words is skipped.
        joins += QStringLiteral(" %1 join %2 %3 on %3.id = l.%4")
                     .arg(o.keepMissing ? QStringLiteral("left") : QStringLiteral("inner"), p[1], p[0], p[2]);
    }
    // `joins` is dereferenced, so a row without further joins needs "" and not null.
    if (*row.joins) joins += u' ' + QString::fromLatin1(row.joins);
    return QStringLiteral("select %1 from %2 l%3 where l.uid = %4 order by l.euid")
        .arg(exprs.join(QStringLiteral(", ")), table, joins, tin(Decimal(uid)));
}

void applyGridLayout(mygrid* grid, const GridLayoutRow& row, const QString& alias, const QStringList& headsIn)
{
    const QStringList heads = headsIn.isEmpty() ? gridHeads(row) : headsIn;
    grid->cols = int(heads.size());
    grid->colsheading = heads.join(u',');
    grid->colswidth = row.widths ? QString::fromLatin1(row.widths) : QStringList(heads.size(), QStringLiteral("80")).join(u',');
    grid->showRows(alias);
    for (int c = int(heads.size()); c < grid->model()->columnCount(); ++c) grid->setColumnHidden(c, true);
}

GridTotals gridTotals(const QString& alias, const QString& baleColumn)
{
    GridTotals t;
    ResultSet* r = local::find(alias);
    if (!r) return t;
    // Only the columns the set has are read; pos[k] is where the k-th wanted one arrives.
    const QStringList wanted{QStringLiteral("sum_P"), QStringLiteral("sum_M"), QStringLiteral("sum_A"), QStringLiteral("sum_R"),
                             baleColumn};
    QVector<int> cols;
    int pos[5];
    for (int k = 0; k < 5; ++k) {
        const int c = wanted[k].isEmpty() ? -1 : r->columnIndex(wanted[k]);
        // A set with only sum_P and sum_A gives pos = {0, -1, 1, -1, -1}: the values arrive
        // packed, and -1 marks a column not to be read.
        pos[k] = c < 0 ? -1 : int(cols.size());
        if (c >= 0) cols << c;
    }
    Decimal* sums[4] = {&t.pcs, &t.meter, &t.amount, &t.reportMeter};
    QString lastBale;
    auto count = [&](const QVariantList& v) {
        for (int k = 0; k < 4; ++k)
            if (pos[k] >= 0) *sums[k] += numOf(v[pos[k]]);
        if (pos[4] >= 0) {
            const QString bale = v[pos[4]].toString().trimmed();
            if (t.lines == 0 || bale != lastBale) ++t.bales;
            lastBale = bale;
        }
        ++t.lines;
    };
    if (cols.isEmpty()) t.lines = r->rowCount();
    else r->forEachRow(cols, count);
    return t;
}
