/*
 * Selects cost summary rows grouped by quality, marka, type and chemical group, and lays them out
 * as the lines of an analysis. fetchAnalysisRows runs the statement of analysisSelection and
 * decodes it by column position; analysisLines then hands the rows to one of two walkers, one for
 * jet and jigger and one for the other kinds. The walkers rely on the statement's order, because
 * they cut the rows into runs of neighbouring rows with the same quality and marka. Both append to
 * a Writer whose width comes from analysisHeadings, so headings, widths and cell offsets have to
 * change together.
 */
#include "costanalysis.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>
#include <map>

namespace {

QString sqlId(qint64 v) { return tin(Decimal(v)); }

// Positions in the select list of analysisSelection. A column added or moved there must be moved
// here too, or values are read into the wrong fields.
enum Col { cType, cProcess, cQuality, cMarka, cGroup, cRedyeing, cDouble, cAmt, cBamt, cThan, cMeter, cPrd, cMarkaName, cChart, cColour, cGroupName };

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// Makes a quantity usable as a divisor: zero becomes 1, so the quotient is then the amount itself.
Decimal orOne(const Decimal& d) { return d.isZero() ? Decimal(1) : d; }

using Line = RegisterLine;

struct Writer {
    QVector<Line> lines;
    int columns;
    // Invalid variants, one per heading; a cell that is not assigned later stays empty and does
    // not show a zero.
    QVariantList blank() const { return QVariantList(columns); }
    void add(Line::Style s, QVariantList cells) { lines.append(Line{s, std::move(cells)}); }
};

// The runs of consecutive rows of one quality and marka among the rows of one flag.
struct Run {
    // Indices into the full row vector the run was cut from, in its order.
    QVector<int> rows;
};
// A marka yields one run because the statement sorts by quality and marka ahead of the flags and
// groups. Rows in another order would split it into several runs, and so into several lines.
QVector<Run> runsOf(const QVector<AnalysisRow>& rows, bool redyeing)
{
    QVector<Run> runs;
    qint64 q = -1, m = -1;
    bool open = false;
    for (int i = 0; i < rows.size(); ++i) {
        const AnalysisRow& r = rows[i];
        // Rows of the other flag are passed over without closing the run, so they do not split a
        // marka.
        if (r.redyeing != redyeing) continue;
        // The open flag makes the first matching row start a run whatever its ids are, even if
        // they equal the starting values of q and m.
        if (!open || r.quality != q || r.marka != m) {
            runs.append(Run());
            q = r.quality;
            m = r.marka;
            open = true;
        }
        runs.last().rows.append(i);
    }
    return runs;
}

using MarkaKey = QPair<qint64, qint64>;
MarkaKey keyOf(const AnalysisRow& r) { return {r.quality, r.marka}; }

// ---- Jet and jigger ---------------------------------------------------------------------------

struct JetMarka {
    // The first fresh row by group name (then id) with the largest than; the listing may put the
    // double-dyeing flag before the group, so the order is taken here.
    Decimal than, meter;
    // Name and id of the group whose row is held at the moment, kept to settle ties on than.
    QString grpname;
    qint64 group = 0;
    bool found = false;
    Decimal jetThan, jetMeter, jigThan, jigMeter;   // the largest of each kind's fresh rows
};

// Amounts add up over a marka's rows, but its than and meter repeat from group to group, so a
// first pass picks the quantities per marka before the second pass draws the lines.
void jetLines(const AnalysisConfig& c, const QVector<AnalysisRow>& rows, bool onlyRedyeing, Writer& w)
{
    // The first column after the names: 2 with neither option, 3 with the chart alone, 4 with the
    // colour, which brings the chart column along. It must agree with analysisHeadings.
    const int o = 2 + (c.chartColumn || c.colourColumn ? 1 : 0) + (c.colourColumn ? 1 : 0);
    // Columns, 0-based: THAN o, A MTR o+1, JET o+2, JIG o+3, MASTER o+4, TOTAL o+5, C.Than o+6,
    // C.Meter o+7, Jet.Than o+8, Jet.Mtr o+9, Jig.Than o+10, Jig.Mtr o+11.
    QHash<MarkaKey, JetMarka> markas;
    for (const AnalysisRow& r : rows) {
        if (r.redyeing) continue;
        JetMarka& m = markas[keyOf(r)];
        const bool earlier = std::pair(r.grpname, r.group) < std::pair(m.grpname, m.group);
        // Than and meter are taken together from one row. With fresh rows of group B at 40 than
        // and 800 meter and group A at 40 and 790, A wins the tie and the meter is 790.
        if (!m.found || r.than > m.than || (r.than == m.than && earlier)) {
            m.than = r.than;
            m.meter = r.meter;
            m.grpname = r.grpname;
            m.group = r.group;
            m.found = true;
        }
        if (r.type == 1) {
            // Than and meter are maximised separately here, so the two figures can come from
            // different rows.
            m.jetThan = std::max(m.jetThan, r.than);
            m.jetMeter = std::max(m.jetMeter, r.meter);
        } else if (r.type == 2) {
            m.jigThan = std::max(m.jigThan, r.than);
            m.jigMeter = std::max(m.jigMeter, r.meter);
        }
    }

    // Totals of the main lines. T, M and C are read again by the averages and the re-dyeing block
    // further down, so they must not be changed after this loop.
    Decimal T, M, J, G, S, JT, JM, GT, GM;
    for (const Run& run : runsOf(rows, onlyRedyeing)) {
        const AnalysisRow& f = rows[run.rows.first()];
        // A marka without a fresh row gets a default JetMarka, so its quantities are zero and its
        // per-than and per-meter cells stay empty.
        const JetMarka m = markas.value(keyOf(f));
        // The meter depends on the than: when the largest than is not above zero, both are shown
        // as zero.
        const Decimal than = m.than > Decimal() ? m.than : Decimal();
        const Decimal meter = m.than > Decimal() ? m.meter : Decimal();
        Decimal jet, jig;
        for (int i : run.rows) {
            if (rows[i].type == 1) jet += rows[i].amt;
            else if (rows[i].type == 2) jig += rows[i].amt;
        }
        const Decimal total = jet + jig;
        QVariantList cells = w.blank();
        cells[0] = f.prdname;
        cells[1] = f.mname;
        if (c.chartColumn || c.colourColumn) cells[2] = f.chartname;
        if (c.colourColumn) cells[3] = f.clrname;
        cells[o] = num(than);
        cells[o + 1] = num(meter);
        cells[o + 2] = num(jet);
        cells[o + 3] = num(jig);
        cells[o + 5] = num(total);
        // With jet 600, jig 200, than 40 and meter 1000, C.Than is 800 / 40 = 20 and C.Meter is
        // 800 / 1000 = 0.8.
        if (!than.isZero()) cells[o + 6] = num(total / than);
        if (!meter.isZero()) cells[o + 7] = num(total / meter);
        cells[o + 8] = num(m.jetThan);
        cells[o + 9] = num(m.jetMeter);
        cells[o + 10] = num(m.jigThan);
        cells[o + 11] = num(m.jigMeter);
        w.add(Line::Style::Plain, cells);
        T += than;
        M += meter;
        J += jet;
        G += jig;
        JT += m.jetThan;
        JM += m.jetMeter;
        GT += m.jigThan;
        GM += m.jigMeter;
    }
    const Decimal C = J + G;
    {
        QVariantList cells = w.blank();
        // The order follows the columns from THAN to TOTAL, since the loop writes entry i to cell
        // o + i.
        const Decimal v[] = {T, M, J, G, S, C};
        for (int i = 0; i < 6; ++i) cells[o + i] = num(v[i]);
        cells[o + 8] = num(JT);
        cells[o + 9] = num(JM);
        cells[o + 10] = num(GT);
        cells[o + 11] = num(GM);
        w.add(Line::Style::Footer, cells);
    }
    // This has to come after the footer, which prints the true sums, and before the first call of
    // average, which captures these variables by reference and divides by them unchecked.
    JT = orOne(JT);
    JM = orOne(JM);
    GT = orOne(GT);
    GM = orOne(GM);
    // The average rows: the jet and jigger quantities count as 1 when 0; a zero T or M leaves its cells empty.
    const auto average = [&](const Decimal& jet, const Decimal& jig, const Decimal& master) {
        QVariantList cells = w.blank();
        const Decimal total = jet + jig;
        cells[o + 2] = num(jet / JT);
        cells[o + 3] = num(jig / GT);
        if (!T.isZero()) {
            cells[o + 4] = num(master / T);
            cells[o + 5] = num(total / T);
        }
        if (!M.isZero()) cells[o + 7] = num(total / M);
        cells[o + 8] = num(jet / JT);
        cells[o + 9] = num(jet / JM);
        cells[o + 10] = num(jig / GT);
        cells[o + 11] = num(jig / GM);
        w.add(Line::Style::Plain, cells);
    };
    average(J, G, S);

    // When only re-dyed batches were asked for, the lines above already show them, and this block
    // would count them twice.
    if (!onlyRedyeing) {
        // Each re-dyed marka: the than and meter of its first row, its jet and jigger figures from
        // its last row of each kind.
        Decimal RT, RM, RJ, RG, RS, RJT, RJM, RGT, RGM;
        for (const Run& run : runsOf(rows, true)) {
            const AnalysisRow& f = rows[run.rows.first()];
            RT += f.than;
            RM += f.meter;
            const AnalysisRow* lastJet = nullptr;
            const AnalysisRow* lastJig = nullptr;
            for (int i : run.rows) {
                const AnalysisRow& r = rows[i];
                if (r.type == 1) {
                    RJ += r.amt;
                    lastJet = &r;
                } else if (r.type == 2) {
                    RG += r.amt;
                    lastJig = &r;
                }
            }
            // Than and meter come from the same last row. A marka with no row of a kind adds
            // nothing to that kind's quantities.
            if (lastJet) {
                RJT += lastJet->than;
                RJM += lastJet->meter;
            }
            if (lastJig) {
                RGT += lastJig->than;
                RGM += lastJig->meter;
            }
        }
        // Both footers and the combined average depend on re-dyed than; when it sums to zero, none
        // of the three is drawn.
        if (!RT.isZero()) {
            QVariantList cells = w.blank();
            cells[0] = QStringLiteral("RE-DYEING");
            const Decimal v[] = {RT, RM, RJ, RG, RS, RJ + RG};
            for (int i = 0; i < 6; ++i) cells[o + i] = num(v[i]);
            cells[o + 8] = num(RJT);
            cells[o + 9] = num(RJM);
            cells[o + 10] = num(RGT);
            cells[o + 11] = num(RGM);
            w.add(Line::Style::Footer, cells);
            cells = w.blank();
            cells[0] = QStringLiteral("All Total");
            cells[o + 2] = num(RJ + J);
            cells[o + 3] = num(RG + G);
            cells[o + 4] = num(RS + S);
            cells[o + 5] = num(RJ + RG + C);
            w.add(Line::Style::Footer, cells);
            // The re-dyeing cost is spread over the fresh quantities, as the divisors are still
            // those of the main lines. With J 900, RJ 100 and JT 50 the jet average rises from 18
            // to 20.
            average(RJ + J, RG + G, RS + S);
        }
    }

    // The chemical group summary, over every row, always in columns 1 to 14.
    w.add(Line::Style::Empty, w.blank());
    {
        // The 14 captions fit the narrowest layout exactly, two name columns plus twelve figures;
        // wider layouts leave the cells on the right empty.
        QVariantList head = w.blank();
        const char* const caps[] = {"Group Name", "Jet.Than", "Jet.Mtr", "Jig.Than", "Jig.Mtr", "JetAmt", "JigAmt",
                                    "Total", "Than.Jet", "Than.Jig", "Total", "Mtr.Jet", "Mtr.Jig", "Total"};
        for (int i = 0; i < 14; ++i) head[i] = QLatin1String(caps[i]);
        w.add(Line::Style::Footer, head);
    }
    struct Group {
        QString name;
        Decimal jt, jm, gt, gm, ja, ga;
    };
    // Keyed by name and then id: the groups come out in name order, and two groups sharing a name
    // keep separate lines.
    std::map<std::pair<QString, qint64>, Group> groups;
    for (const AnalysisRow& r : rows) {
        Group& g = groups[{r.grpname, r.group}];
        g.name = r.grpname;
        if (r.type == 1) {
            g.ja += r.amt;
            // Re-dyed rows add their amount but no quantity. A fresh jet row of 300 over 30 than
            // and a re-dyed one of 60 over 10 than give 360 / 30 = 12.
            if (!r.redyeing) {
                g.jt += r.than;
                g.jm += r.meter;
            }
        } else if (r.type == 2) {
            g.ga += r.amt;
            if (!r.redyeing) {
                g.gt += r.than;
                g.gm += r.meter;
            }
        }
    }
    Decimal sums[9];
    for (const auto& [key, g] : groups) {
        // The replaced quantities are also the ones printed, so a group with no jigger rows shows
        // 1 under Jig.Than and Jig.Mtr.
        const Decimal jt = orOne(g.jt), jm = orOne(g.jm), gt = orOne(g.gt), gm = orOne(g.gm);
        const Decimal ta = g.ja + g.ga;
        // The nine values fill cells 5 to 13 in caption order. Both combined rates divide by the
        // jet than and meter alone.
        const Decimal v[] = {g.ja, g.ga, ta, g.ja / jt, g.ga / gt, ta / jt, g.ja / jm, g.ga / gm, ta / jm};
        QVariantList cells = w.blank();
        cells[0] = g.name;
        cells[1] = num(jt);
        cells[2] = num(jm);
        cells[3] = num(gt);
        cells[4] = num(gm);
        for (int i = 0; i < 9; ++i) {
            cells[5 + i] = num(v[i]);
            // The rates are summed like the amounts, so the Total row holds the sum of the groups'
            // rates and not the total amount over the total quantity. The four quantity cells of
            // that row stay empty.
            sums[i] += v[i];
        }
        w.add(Line::Style::Plain, cells);
    }
    QVariantList total = w.blank();
    total[0] = QStringLiteral("Total");
    for (int i = 0; i < 9; ++i) total[5 + i] = num(sums[i]);
    w.add(Line::Style::Footer, total);
}

// ---- Farmatex and mercerise -------------------------------------------------------------------

void finishLines(const AnalysisConfig& c, const QVector<AnalysisRow>& rows, bool onlyRedyeing, Writer& w)
{
    // Columns: PRODUCT/QLT, MARKA, THAN, A MTR, COST, MASTER, C.Than, C.Meter.
    const auto divide = [&](const Decimal& x, const Decimal& by, QVariant* cell) {
        // A zero divisor leaves the cell as it was, or writes the undivided amount when
        // zeroDivisorOne is set.
        if (!by.isZero()) *cell = num(x / by);
        else if (c.zeroDivisorOne) *cell = num(x);
    };
    Decimal T, M, C;
    for (const Run& run : runsOf(rows, onlyRedyeing)) {
        const AnalysisRow& f = rows[run.rows.first()];
        // Every group row repeats the marka's pieces, so they count once per group.
        Decimal than, cost;
        for (int i : run.rows) {
            than += rows[i].than;
            // Than adds up over rows of all types in the run, but cost takes type 1 alone.
            if (rows[i].type == 1) cost += rows[i].amt;
        }
        QVariantList cells = w.blank();
        cells[0] = f.prdname;
        cells[1] = f.mname;
        cells[2] = num(than);
        // The meter is the first row's and is not summed as than is. Three group rows of 20 than
        // and 500 meter, costing 300 together, give THAN 60, A MTR 500, C.Than 5 and C.Meter 0.6.
        cells[3] = num(f.meter);
        cells[4] = num(cost);
        // The marka lines do not follow zeroDivisorOne; a zero quantity leaves the cell empty here
        // under either setting.
        if (!than.isZero()) cells[6] = num(cost / than);
        if (!f.meter.isZero()) cells[7] = num(cost / f.meter);
        w.add(Line::Style::Plain, cells);
        T += than;
        M += f.meter;
        C += cost;
    }
    QVariantList cells = w.blank();
    cells[2] = num(T);
    cells[3] = num(M);
    cells[4] = num(C);
    w.add(Line::Style::Footer, cells);
    cells = w.blank();
    // The average row shows cost per than twice, under COST and under C.Than, and cost per meter
    // under C.Meter.
    divide(C, T, &cells[4]);
    divide(C, T, &cells[6]);
    divide(C, M, &cells[7]);
    w.add(Line::Style::Plain, cells);

    if (!onlyRedyeing) {
        Decimal RT, RM, RC;
        for (const Run& run : runsOf(rows, true)) {
            const AnalysisRow& f = rows[run.rows.first()];
            // Than is taken from the first row of each re-processed marka, unlike the fresh lines
            // above, which add it up per group.
            RT += f.than;
            RM += f.meter;
            for (int i : run.rows)
                if (rows[i].type == 1) RC += rows[i].amt;
        }
        // Drawn even when there are no re-processed rows, with zeros; the jet and jigger layout
        // leaves its block out in that case.
        cells = w.blank();
        cells[0] = QStringLiteral("RE-FINISH");
        cells[2] = num(RT);
        cells[3] = num(RM);
        cells[4] = num(RC);
        w.add(Line::Style::Footer, cells);
        cells = w.blank();
        cells[0] = QStringLiteral("All Total");
        cells[4] = num(C + RC);
        w.add(Line::Style::Footer, cells);
        cells = w.blank();
        // The combined cost is divided by the fresh T and M, so re-processing raises the unit cost
        // without adding quantity. C.Than stays empty in this row.
        divide(C + RC, T, &cells[4]);
        divide(C + RC, M, &cells[7]);
        w.add(Line::Style::Plain, cells);
    }

    w.add(Line::Style::Empty, w.blank());
    cells = w.blank();
    const char* const caps[] = {"Group Name", "Amount", "Than", "Meter", "Per.Than", "Per.Meter"};
    for (int i = 0; i < 6; ++i) cells[i] = QLatin1String(caps[i]);
    w.add(Line::Style::Footer, cells);
    struct Group {
        QString name;
        Decimal amount, than, meter;
    };
    // Ordered by name and then id, as in the jet and jigger summary.
    std::map<std::pair<QString, qint64>, Group> groups;
    for (const AnalysisRow& r : rows) {
        if (r.type != 1) continue;
        Group& g = groups[{r.grpname, r.group}];
        g.name = r.grpname;
        g.amount += r.amt;
        // Re-processed pieces were already counted when fresh, so these rows bring only their
        // amount.
        if (!r.redyeing) {
            g.than += r.than;
            g.meter += r.meter;
        }
    }
    Decimal amount, perThan, perMeter;
    for (const auto& [key, g] : groups) {
        const Decimal than = orOne(g.than), meter = orOne(g.meter);
        cells = w.blank();
        cells[0] = g.name;
        cells[1] = num(g.amount);
        cells[2] = num(than);
        cells[3] = num(meter);
        cells[4] = num(g.amount / than);
        cells[5] = num(g.amount / meter);
        w.add(Line::Style::Plain, cells);
        amount += g.amount;
        // Sums of the group rates: groups at 100 over 10 than and 60 over 20 than give 10 + 3 =
        // 13, not 160 / 30.
        perThan += g.amount / than;
        perMeter += g.amount / meter;
    }
    cells = w.blank();
    cells[0] = QStringLiteral("Total");
    cells[1] = num(amount);
    cells[4] = num(perThan);
    cells[5] = num(perMeter);
    w.add(Line::Style::Footer, cells);
}

} // namespace

QString analysisSelection(RegisterKind kind, const RegisterFilter& f, AnalysisGrouping g)
{
    // Any kind other than JetJigger and Farmatex falls through to the tbboms and tbbomh tables.
    const bool jet = kind == RegisterKind::JetJigger;
    const char* summary = jet ? "tjboms" : kind == RegisterKind::Farmatex ? "tfboms" : "tbboms";
    const char* header = jet ? "tjbomh" : kind == RegisterKind::Farmatex ? "tfbomh" : "tbbomh";
    QStringList where;
    where << QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(f.from)), sqlq(dtos(f.to)));
    // An unset filter adds no condition; those that are set are joined with AND. Conditions on h
    // test the batch header, those on s the summary row.
    if (f.processType) where << QStringLiteral("h.proctype = ") + sqlId(*f.processType);
    if (f.branch) where << QStringLiteral("h.id_mbrnch = ") + sqlId(*f.branch);
    if (f.process) where << QStringLiteral("s.id_mproc = ") + sqlId(*f.process);
    if (f.rowType) where << QStringLiteral("s.type = ") + sqlId(*f.rowType);
    if (f.onlyDoubleDyeing) where << QStringLiteral("h.ddyeing = 1");
    if (f.onlyRedyeing) where << QStringLiteral("h.redyeing = 1");
    if (f.quality) where << QStringLiteral("s.id_mprd = ") + sqlId(*f.quality);
    if (f.marka) where << QStringLiteral("s.id_mmarka = ") + sqlId(*f.marka);
    if (f.chart) where << QStringLiteral("s.id_mchart = ") + sqlId(*f.chart);
    if (f.colour) where << QStringLiteral("s.id_mclr = ") + sqlId(*f.colour);

    QString keys = QStringLiteral("s.id_mprd, s.id_mmarka, s.type, s.id_mgrp, hred");
    if (g.perProcess) keys += QStringLiteral(", s.id_mproc");
    if (g.perDoubleDyeing) keys += QStringLiteral(", hdd");
    // A constant stands in when the key is not grouped by, so the column positions, and the Col
    // values with them, stay the same for every grouping.
    const QString process = g.perProcess ? QStringLiteral("s.id_mproc") : QStringLiteral("0");
    const QString dd = g.perDoubleDyeing ? QStringLiteral("IFNULL(h.ddyeing, 0)") : QStringLiteral("0");
    // The other kinds select two empty texts in place of the chart and colour names, again to keep
    // the positions.
    const QString chartCols = jet ? QStringLiteral("MAX(IFNULL(ch.name, '')), MAX(IFNULL(cc.name, ''))") : QStringLiteral("'', ''");
    const QString chartJoins = jet ? QStringLiteral(" LEFT JOIN mchart ch ON ch.id = s.id_mchart LEFT JOIN mclr cc ON cc.id = s.id_mclr")
                                   : QString();
    // Names are joined with LEFT JOIN, so a row whose quality, marka or group record is missing
    // keeps its amounts under an empty name. The ids in the sort keep equally named qualities and
    // markas apart, which runsOf needs. A null re-dyeing flag is grouped with 0.
    return QStringLiteral(
               "SELECT s.type, %1 AS proc, s.id_mprd, s.id_mmarka, s.id_mgrp, IFNULL(h.redyeing, 0) AS hred, %2 AS hdd, "
               "SUM(s.amt), SUM(s.bamt), SUM(s.than), SUM(s.meter), MAX(IFNULL(p.name, '')) AS prdname, "
               "MAX(IFNULL(m.name, '')) AS mname, %3, MAX(IFNULL(g.name, '')) AS grpname "
               "FROM %4 s JOIN %5 h ON h.uid = s.uid LEFT JOIN mmarka m ON m.id = s.id_mmarka LEFT JOIN mprd p ON p.id = s.id_mprd"
               "%6 LEFT JOIN mgrp g ON g.id = s.id_mgrp WHERE %7 GROUP BY %8 "
               "ORDER BY prdname, s.id_mprd, mname, s.id_mmarka, hred, hdd, grpname, s.id_mgrp, s.type, proc")
        .arg(process, dd, chartCols, QLatin1String(summary), QLatin1String(header), chartJoins, where.join(QStringLiteral(" AND ")),
             keys);
}

bool fetchAnalysisRows(Connection* c, RegisterKind kind, const RegisterFilter& f, AnalysisGrouping g, QVector<AnalysisRow>* rows,
                       QString* error)
{
    rows->clear();
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    const int rc = c->forEachRow(analysisSelection(kind, f, g), [rows](const RawRow& r) {
        AnalysisRow x;
        x.type = int(r.integer(cType));
        x.process = r.integer(cProcess);
        x.quality = r.integer(cQuality);
        x.marka = r.integer(cMarka);
        x.group = r.integer(cGroup);
        // Any flag value other than 1 counts as fresh.
        x.redyeing = r.integer(cRedyeing) == 1;
        x.ddyeing = r.integer(cDouble) == 1;
        x.amt = r.decimal(cAmt);
        x.bamt = r.decimal(cBamt);
        x.than = r.decimal(cThan);
        x.meter = r.decimal(cMeter);
        x.prdname = r.text(cPrd);
        x.mname = r.text(cMarkaName);
        x.chartname = r.text(cChart);
        x.clrname = r.text(cColour);
        x.grpname = r.text(cGroupName);
        rows->append(std::move(x));
    });
    if (rc < 0) {
        if (error) *error = c->lastError();
        // Rows may have been appended before the read failed; clearing them keeps a partial result
        // from being laid out as a whole one.
        rows->clear();
        return false;
    }
    return true;
}

QStringList analysisHeadings(const AnalysisConfig& c)
{
    if (c.kind != RegisterKind::JetJigger)
        return {"PRODUCT/QLT", "MARKA", "THAN", "A MTR", "COST", "MASTER", "C.Than", "C.Meter"};
    QStringList h{"PRODUCT/QLT", "MARKA"};
    // The colour option brings the chart column even when chartColumn is off. The same test stands
    // in analysisWidths and jetLines, and the three must agree.
    if (c.chartColumn || c.colourColumn) h << QStringLiteral("CHART");
    if (c.colourColumn) h << QStringLiteral("COLOUR");
    h << QStringList{"THAN", "A MTR", "JET", "JIG", "MASTER", "TOTAL", "C.Than", "C.Meter", "Jet.Than", "Jet.Mtr", "Jig.Than", "Jig.Mtr"};
    return h;
}

// Has to return as many widths as analysisHeadings returns headings for the same configuration.
QVector<int> analysisWidths(const AnalysisConfig& c)
{
    if (c.kind != RegisterKind::JetJigger) return {90, 70, 90, 90, 90, 90, 90, 90};
    QVector<int> w{90, 70};
    if (c.chartColumn || c.colourColumn) w << 50;
    if (c.colourColumn) w << 50;
    // The twelve figure columns from THAN to Jig.Mtr.
    for (int i = 0; i < 12; ++i) w << 90;
    return w;
}

QVector<RegisterLine> analysisLines(const AnalysisConfig& c, const QVector<AnalysisRow>& rows, bool onlyRedyeing)
{
    // The width is fixed before a walker runs. The walkers write cells by index without checking
    // it, so a heading removed from analysisHeadings would put their last cells out of range.
    Writer w{{}, int(analysisHeadings(c).size())};
    if (c.kind == RegisterKind::JetJigger) jetLines(c, rows, onlyRedyeing, w);
    else finishLines(c, rows, onlyRedyeing, w);
    return w.lines;
}
