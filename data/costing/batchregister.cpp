/*
 * Produces the batch register in two stages: one grouped query read into rows, then rows laid out
 * as printable lines. Each row is one batch, type and marka, so a batch usually arrives as several
 * rows, which batchRegisterLines gathers again by uid. Jet and jigger has a wider layout than the
 * other kinds, and its headings, column numbers and joins must change together. Laying out needs
 * no connection and works on whatever rows it is given.
 */
#include "batchregister.h"
#include "connection.h"
#include "dates.h"
#include "itemmasters.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>
#include <algorithm>

namespace {

QString sqlId(qint64 v) { return tin(Decimal(v)); }
QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// Must name the same process as headerOf, since the query joins the two tables on uid. A kind that
// is neither jet nor farmatex takes the tbb tables in both.
const char* summaryOf(RegisterKind k)
{
    return k == RegisterKind::JetJigger ? "tjboms" : k == RegisterKind::Farmatex ? "tfboms" : "tbboms";
}
const char* headerOf(RegisterKind k)
{
    return k == RegisterKind::JetJigger ? "tjbomh" : k == RegisterKind::Farmatex ? "tfbomh" : "tbbomh";
}

// Positions in the SELECT list of batchRegisterSelection, in the same order. A column added there
// must be added here at the same place, or each later field reads its neighbour.
enum Col { cUid, cType, cMarka, cAmt, cBamt, cThan, cMeter, cChart, cColour, cDate, cSlno, cBatch, cTotThan, cAmeter, cRedyeing,
           cDouble, cKnown, cPrd, cMname };

} // namespace

QString batchRegisterSelection(RegisterKind kind, const BatchRegisterFilter& f)
{
    const bool jet = kind == RegisterKind::JetJigger;
    QStringList where;
    where << QStringLiteral("h.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(f.from)), sqlq(dtos(f.to)));
    where << QStringLiteral("h.id_munit = ") + sqlId(f.unit);
    // A filter that is set applies even when its value is 0; only an unset one is left out.
    if (f.branch) where << QStringLiteral("h.id_mbrnch = ") + sqlId(*f.branch);
    if (f.processType) where << QStringLiteral("h.proctype = ") + sqlId(*f.processType);
    // The other kinds select empty constants under the same aliases, so the column positions hold
    // for every kind and the chart and colour tables are joined for jet alone.
    const QString chart = jet ? QStringLiteral("MAX(IFNULL(ch.name, '')) AS chartname, MAX(IFNULL(cc.name, '')) AS clrname")
                              : QStringLiteral("'' AS chartname, '' AS clrname");
    const QString joins = jet ? QStringLiteral(" LEFT JOIN mchart ch ON ch.id = s.id_mchart LEFT JOIN mclr cc ON cc.id = s.id_mclr")
                              : QString();
    const QString ddyeing = jet ? QStringLiteral("MAX(IFNULL(h.ddyeing, 0))") : QStringLiteral("0");
    // Every order ends on the grouping keys.
    const QString order = jet && f.colourOrder
        ? QStringLiteral("chartname, %1, clrname, hslno, hdate, s.uid, s.type, s.id_mmarka").arg(colourOrderKey(QStringLiteral("MAX(cc.name)")))
        : QStringLiteral("hslno, hdate, s.uid, s.type, s.id_mmarka");
    // The row's than and meters are the marka's, repeated on each group row: one is taken, not summed.
    return QStringLiteral("SELECT s.uid, s.type, s.id_mmarka, SUM(s.amt), SUM(s.bamt), MAX(s.than), MAX(s.meter), %1, "
                          "MAX(h.`date`) AS hdate, MAX(h.slno) AS hslno, MAX(IFNULL(h.batch, '')), MAX(IFNULL(h.than, 0)), "
                          "MAX(IFNULL(h.ameter, 0)), MAX(IFNULL(h.redyeing, 0)), %2, "
                          "MAX(m.id IS NOT NULL AND p.id IS NOT NULL), MAX(IFNULL(p.name, '')), MAX(IFNULL(m.name, '')) "
                          "FROM %3 s JOIN %4 h ON h.uid = s.uid%5 LEFT JOIN mmarka m ON m.id = s.id_mmarka "
                          "LEFT JOIN mprd p ON p.id = m.id_mprd "
                          "WHERE %6 GROUP BY s.uid, s.type, s.id_mmarka ORDER BY %7")
        .arg(chart, ddyeing, QLatin1String(summaryOf(kind)), QLatin1String(headerOf(kind)), joins, where.join(QStringLiteral(" AND ")),
             order);
}

bool fetchBatchRegisterRows(Connection* c, RegisterKind kind, const BatchRegisterFilter& f, QVector<BatchRegisterRow>* rows,
                            QString* error)
{
    rows->clear();
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    // The marka counts as known only when both it and its product exist; otherwise both names are
    // left blank, even if one of them was found.
    const int rc = c->forEachRow(batchRegisterSelection(kind, f), [rows](const RawRow& r) {
        BatchRegisterRow x;
        x.uid = r.integer(cUid);
        x.type = int(r.integer(cType));
        x.marka = r.integer(cMarka);
        x.amt = r.decimal(cAmt);
        x.bamt = r.decimal(cBamt);
        x.than = r.decimal(cThan);
        x.meter = r.decimal(cMeter);
        x.chartname = r.text(cChart);
        x.clrname = r.text(cColour);
        x.date = r.text(cDate);
        x.slno = r.integer(cSlno);
        x.batch = r.text(cBatch);
        x.totthan = r.decimal(cTotThan);
        x.ameter = r.decimal(cAmeter);
        x.redyeing = r.integer(cRedyeing) == 1;
        x.ddyeing = r.integer(cDouble) == 1;
        x.markaKnown = r.integer(cKnown) == 1;
        x.prdname = x.markaKnown ? r.text(cPrd) : QString();
        x.mname = x.markaKnown ? r.text(cMname) : QString();
        rows->append(std::move(x));
    });
    if (rc < 0) {
        if (error) *error = c->lastError();
        // Rows read before the failure are dropped, so a caller never lays out half a register. An
        // empty result without an error returns true.
        rows->clear();
        return false;
    }
    return true;
}

const QStringList& batchRegisterHeadings(RegisterKind kind)
{
    // The number of headings sets the width of every line, and their order must match the column
    // numbers in batchRegisterLines.
    static const QStringList jet{"DATE", "SLNO", "BATCH", "CHART", "COLOUR", "PRODUCT/QLT", "MARKA", "THAN", "T THAN", "A MTR",
                                 "JET", "JIG", "MASTER", "TOTAL"};
    static const QStringList finish{"DATE", "SLNO", "BATCH", "PRODUCT/QLT", "MARKA", "THAN", "T THAN", "A MTR", "COST", "MASTER"};
    return kind == RegisterKind::JetJigger ? jet : finish;
}

QVector<RegisterLine> batchRegisterLines(RegisterKind kind, const QVector<BatchRegisterRow>& rows)
{
    const bool jet = kind == RegisterKind::JetJigger;
    // Columns (1-based) of the two layouts.
    const int cProduct = jet ? 6 : 4, cMarkaCol = jet ? 7 : 5, cThanCol = jet ? 8 : 6, cTot = jet ? 9 : 7, cMtr = jet ? 10 : 8;
    // Column 0 means the layout lacks that column, and put then drops the value. In the finishing
    // layout the type 1 amount lands in column 9, COST.
    const int cJet = jet ? 11 : 9, cJig = jet ? 12 : 0, cMaster = jet ? 13 : 10, cTotal = jet ? 14 : 0;
    const int columns = int(batchRegisterHeadings(kind).size());

    // Batches keep the order in which they first appear. Grouping goes through a hash because the
    // colour order can place other batches between the rows of one batch.
    QVector<QVector<int>> batches;
    QHash<qint64, int> at;
    for (int i = 0; i < rows.size(); ++i) {
        auto it = at.find(rows[i].uid);
        if (it == at.end()) {
            it = at.insert(rows[i].uid, int(batches.size()));
            batches.append(QVector<int>());
        }
        batches[*it].append(i);
    }

    auto blank = [columns] { return QVariantList(columns); };
    auto put = [](QVariantList& cells, int column, const QVariant& v) {
        if (column > 0) cells[column - 1] = v;
    };
    QVector<RegisterLine> out;
    Decimal thanTotal, jetTotal, jigTotal, masterTotal;
    for (const QVector<int>& b : batches) {
        const BatchRegisterRow& first = rows[b.first()];
        Decimal jetAmt, jigAmt, master;
        struct Marka {
            qint64 id;
            Decimal than, meter;
            QString prd, name;
        };
        QVector<Marka> markas;
        for (int i : b) {
            const BatchRegisterRow& r = rows[i];
            if (r.type == 1) jetAmt += r.amt;
            else if (r.type == 2) jigAmt += r.amt;
            // Rows of other types add no amounts, but their markas can still be listed below.
            if (r.type == 1 || r.type == 2) master += r.bamt;
            if (jet && !r.markaKnown) continue;
            // A marka met on both a jet and a jigger row is listed once, so its 10 than add 10 to
            // the total and not 20. If than, meters or names differ, both entries stay.
            const bool seen = std::any_of(markas.begin(), markas.end(), [&](const Marka& m) {
                return m.id == r.marka && m.than == r.than && m.meter == r.meter && m.prd == r.prdname && m.name == r.mname;
            });
            if (!seen) markas.append({r.marka, r.than, r.meter, r.prdname, r.mname});
        }
        // Rows arrive by type first, so without this sort the markas found only under type 2 would
        // follow all those of type 1.
        std::stable_sort(markas.begin(), markas.end(), [](const Marka& a, const Marka& c) { return a.id < c.id; });

        QVariantList cells = blank();
        put(cells, 1, c8toc8(first.date));
        put(cells, 2, QString::number(first.slno).rightJustified(7));
        QString batch = first.batch.trimmed();
        // A jet batch B12 that is both double-dyed and redyed prints as "B12 *+", and a redyed
        // finishing batch as "B12+".
        if (jet) {
            batch += u' ';
            if (first.ddyeing) batch += u'*';
        }
        if (first.redyeing) batch += u'+';
        put(cells, 3, batch);
        if (jet) {
            put(cells, 4, first.chartname);
            put(cells, 5, first.clrname);
        }
        put(cells, cTot, amount(first.totthan));
        put(cells, cMtr, amount(first.ameter));
        put(cells, cJet, amount(jetAmt));
        put(cells, cJig, amount(jigAmt));
        put(cells, cMaster, amount(master));
        put(cells, cTotal, amount(jetAmt + jigAmt));
        jetTotal += jetAmt;
        jigTotal += jigAmt;
        masterTotal += master;
        for (int k = 0; k < markas.size(); ++k) {
            // Only the batch's first line carries its number and amounts; further markas start
            // from blank cells, so no batch figure is printed twice.
            if (k > 0) cells = blank();
            put(cells, cProduct, markas[k].prd);
            put(cells, cMarkaCol, markas[k].name);
            put(cells, cThanCol, amount(markas[k].than));
            thanTotal += markas[k].than;
            out.append({RegisterLine::Style::Plain, cells});
        }
        // A batch left without markas still gets one line, since its amounts are already in the
        // totals.
        if (markas.isEmpty()) out.append({RegisterLine::Style::Plain, cells});
    }
    if (out.isEmpty()) return out;

    QVariantList total = blank();
    // This cell sits under T THAN but holds the sum of the THAN column, the same figure the
    // averages divide by.
    put(total, cTot, amount(thanTotal));
    put(total, cJet, amount(jetTotal));
    put(total, cJig, amount(jigTotal));
    put(total, cMaster, amount(masterTotal));
    put(total, cTotal, amount(jetTotal + jigTotal));
    out.append({RegisterLine::Style::Footer, total});
    // Totals of 5000 jet and 3000 jigger over 200 than average 25, 15 and 40 together. With no
    // than the divisor is 1, and the line repeats the totals instead of dividing by zero.
    const Decimal divisor = thanTotal.isZero() ? Decimal(1) : thanTotal;
    QVariantList avg = blank();
    put(avg, cJet, amount(jetTotal / divisor));
    put(avg, cJig, amount(jigTotal / divisor));
    put(avg, cMaster, amount(masterTotal / divisor));
    put(avg, cTotal, amount((jetTotal + jigTotal) / divisor));
    out.append({RegisterLine::Style::Plain, avg});
    return out;
}
