/*
 * Turns a filter into one grouped SELECT, reads its result by column position into register rows,
 * and lays those rows out as cells ready for a workbook. The rows pass from registerSelection
 * through fetchRegisterRows to registerLines, where a Writer appends lines in call order under a
 * fixed layout for the kind. Fresh and re-processed rows arrive in one vector and are told apart
 * by their redyeing flag, so the walk over one section skips the rows of the other. The kinds
 * share all of this code and differ by table names, a few SQL parts and the layout's column
 * numbers.
 */
#include "costregister.h"
#include "connection.h"
#include "dates.h"
#include "itemmasters.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>
#include <map>

namespace {

// These names are put into the SQL text as they stand, without quoting, so they have to stay
// literals of the program.
struct KindTables {
    const char* summary;
    const char* header;
};

KindTables tablesOf(RegisterKind kind)
{
    switch (kind) {
    case RegisterKind::JetJigger: return {"tjboms", "tjbomh"};
    case RegisterKind::Farmatex: return {"tfboms", "tfbomh"};
    case RegisterKind::Mercerise: return {"tbboms", "tbbomh"};
    }
    // Reached by a value outside the enumeration; it falls back to jet and jigger, as
    // registerLayout does, so selection and layout still agree.
    return {"tjboms", "tjbomh"};
}

QString id(qint64 v) { return tin(Decimal(v)); }

// The columns of the selection, in the order the reader takes them.
enum Col {
    // Positions count from 0 and must follow the select list of registerSelection. Its second
    // placeholder fills cChart and cColour, its third fills the last three, which is why a kind
    // without such values selects '' or 0 instead of leaving the column out.
    cUid, cType, cGroup, cQuality, cMarka, cRedyeing, cAmt, cBamt, cThan, cMeter, cPrd, cMarkaName, cChart, cColour,
    cGroupName, cDate, cSlno, cBatch, cDouble, cTotThan, cTotMeter
};

// Keeps the Decimal itself in the cell rather than a text or a double.
QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }
// Guards a divisor: with nothing to divide by, the quotient is the amount itself, so 500 over 0
// than gives 500.
Decimal orOne(const Decimal& d) { return d.isZero() ? Decimal(1) : d; }

} // namespace

// The kind decides tables, grouping keys and order, while the filter adds conditions. Each
// optional is tested for presence, not for value, so an id of 0 that is set still becomes a
// condition.
QString registerSelection(RegisterKind kind, const RegisterFilter& f)
{
    const KindTables t = tablesOf(kind);
    const bool jet = kind == RegisterKind::JetJigger;
    // The date condition is added unconditionally, so the WHERE clause cannot end up empty.
    // Because it tests h.date, it also drops a summary row without a header, although the header
    // is joined with LEFT JOIN.
    QStringList where;
    where << QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(f.from)), sqlq(dtos(f.to)));
    if (f.processType) where << QStringLiteral("h.proctype = ") + id(*f.processType);
    if (f.branch) where << QStringLiteral("h.id_mbrnch = ") + id(*f.branch);
    if (f.process) where << QStringLiteral("s.id_mproc = ") + id(*f.process);
    if (f.rowType) where << QStringLiteral("s.type = ") + id(*f.rowType);
    if (f.onlyDoubleDyeing) where << QStringLiteral("h.ddyeing = 1");
    if (f.onlyRedyeing) where << QStringLiteral("h.redyeing = 1");
    if (f.quality) where << QStringLiteral("s.id_mprd = ") + id(*f.quality);
    if (f.marka) where << QStringLiteral("s.id_mmarka = ") + id(*f.marka);
    if (f.chart) where << QStringLiteral("s.id_mchart = ") + id(*f.chart);
    if (f.colour) where << QStringLiteral("s.id_mclr = ") + id(*f.colour);
    // A cutting chart limits the row's colour to those its lines list; the inner join to mclr
    // leaves out listed ids that have no colour record.
    if (f.cuttingChart)
        where << QStringLiteral("s.id_mclr IN (SELECT cl.id_mclr FROM mcutchartl cl JOIN mclr kc ON kc.id = cl.id_mclr "
                                "WHERE cl.uid = %1)").arg(id(*f.cuttingChart));

    // The farmatex and mercerise rows are all of type 1, so the type is no key of theirs.
    const QString keys = jet ? QStringLiteral("s.uid, s.type, s.id_mgrp, s.id_mprd, s.id_mmarka, h.redyeing")
                             : QStringLiteral("s.uid, s.id_mprd, s.id_mmarka, s.id_mgrp, h.redyeing");
    const QString type = jet ? QStringLiteral("s.type") : QStringLiteral("MAX(s.type)");
    // Chart and colour are not grouping keys. When one group holds several of them, MAX settles on
    // a single name, so the row count does not depend on them.
    const QString chartCols = jet ? QStringLiteral("MAX(IFNULL(ch.name, '')) AS chartname, MAX(IFNULL(cc.name, '')) AS clrname")
                                  : QStringLiteral("'' AS chartname, '' AS clrname");
    const QString chartJoins = jet ? QStringLiteral(" LEFT JOIN mchart ch ON ch.id = s.id_mchart LEFT JOIN mclr cc ON cc.id = s.id_mclr")
                                   : QString();
    // Header values repeat on each summary row joined to them, so they are taken with MAX. With
    // three summary rows and a header of 40 than, MAX gives 40 where SUM would give 120.
    const QString headerExtra = jet ? QStringLiteral("MAX(IFNULL(h.ddyeing, 0)), MAX(IFNULL(h.than, 0)), MAX(IFNULL(h.ameter, 0))")
                                    : QStringLiteral("0, MAX(IFNULL(h.than, 0)), 0");
    // Every order ends on the grouping keys, so two runs list equal rows alike.
    QString order;
    // The colour order applies to jet and jigger alone, since the other kinds are settled by this
    // first branch. Sorting by colour may part the rows of one batch; collectBatches brings them
    // together again.
    if (!jet)
        order = QStringLiteral("s.uid, prdname, s.id_mmarka, mname, rtype, s.id_mprd, s.id_mgrp");
    else if (f.colourOrder)
        order = QStringLiteral("prdname, mname, chartname, %1, clrname, hdate, hslno, s.type, s.uid, s.id_mprd, s.id_mmarka, s.id_mgrp")
                    .arg(colourOrderKey(QStringLiteral("MAX(cc.name)")));
    else
        order = QStringLiteral("s.uid, prdname, mname, s.type, s.id_mprd, s.id_mmarka, s.id_mgrp");

    // The product name is reached through the marka, not through s.id_mprd, so a row with an
    // unknown marka has an empty product name. All nine places are filled by one arg call; chained
    // calls could mistake a percent sign and digit in an inserted part for another place.
    return QStringLiteral(
               "SELECT s.uid, %1 AS rtype, s.id_mgrp, s.id_mprd, s.id_mmarka, IFNULL(h.redyeing, 0), "
               "SUM(s.amt), SUM(s.bamt), SUM(s.than), SUM(s.meter), "
               "MAX(IFNULL(p.name, '')) AS prdname, MAX(IFNULL(m.name, '')) AS mname, %2, MAX(IFNULL(g.name, '')), "
               "MAX(h.date) AS hdate, MAX(h.slno) AS hslno, MAX(IFNULL(h.batch, '')), %3 "
               "FROM %4 s LEFT JOIN %5 h ON h.uid = s.uid LEFT JOIN mmarka m ON m.id = s.id_mmarka "
               "LEFT JOIN mprd p ON p.id = m.id_mprd%6 LEFT JOIN mgrp g ON g.id = s.id_mgrp "
               "WHERE %7 GROUP BY %8 ORDER BY %9")
        .arg(type, chartCols,
             headerExtra, QLatin1String(t.summary), QLatin1String(t.header), chartJoins, where.join(QStringLiteral(" AND ")), keys,
             order);
}

// `rows` must be a valid pointer, while `error` may be null. A selection that finds nothing is a
// success with empty rows, so callers have to look at the return value and not at the row count to
// detect failure.
bool fetchRegisterRows(Connection* c, RegisterKind kind, const RegisterFilter& f, QVector<RegisterRow>* rows, QString* error)
{
    rows->clear();
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    // Only a negative result counts as failure. The reader takes columns by the Col positions, so
    // a change in the select list needs the same change there.
    const int rc = c->forEachRow(registerSelection(kind, f), [rows](const RawRow& r) {
        RegisterRow x;
        x.uid = r.integer(cUid);
        x.type = int(r.integer(cType));
        x.group = r.integer(cGroup);
        x.quality = r.integer(cQuality);
        x.marka = r.integer(cMarka);
        x.redyeing = r.integer(cRedyeing) == 1;
        x.amt = r.decimal(cAmt);
        x.bamt = r.decimal(cBamt);
        x.than = r.decimal(cThan);
        x.meter = r.decimal(cMeter);
        x.prdname = r.text(cPrd);
        x.mname = r.text(cMarkaName);
        x.chartname = r.text(cChart);
        x.clrname = r.text(cColour);
        x.grpname = r.text(cGroupName);
        x.date = r.text(cDate);
        x.slno = r.integer(cSlno);
        x.batch = r.text(cBatch);
        x.ddyeing = r.integer(cDouble) == 1;
        x.totthan = r.decimal(cTotThan);
        x.totmeter = r.decimal(cTotMeter);
        rows->append(std::move(x));
    });
    if (rc < 0) {
        if (error) *error = c->lastError();
        // Rows delivered before the failure are dropped, so a partial register cannot be taken for
        // a whole one.
        rows->clear();
        return false;
    }
    return true;
}

// The layouts are function statics, so the returned reference stays valid while a Writer holds on
// to it.
const RegisterLayout& registerLayout(RegisterKind kind)
{
    using C = RegisterLayout::Cost;
    // The ten integers are date, slno, batch, chart, colour, quality, marka, than, totThan and
    // meter, by position and counted from 1 along the headings. A heading inserted in the middle
    // shifts each later number, the cost columns' included. The number of headings is also the
    // width of every line.
    static const RegisterLayout jet{RegisterKind::JetJigger,
                                    {"DATE", "SLNO", "BATCH", "CHART", "COLOUR", "PRODUCT/QLT", "MARKA", "THAN", "T THAN", "A MTR", "JET",
                                     "JIG", "MASTER", "TOTAL"},
                                    1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                    true, true,
                                    {{11, C::Jet}, {12, C::Jigger}, {13, C::Master}, {14, C::Total}},
                                    QStringLiteral("Redyeing"), true};
    // The two zeros are chart and colour, which Writer::put then drops. The COST column shows the
    // Jet figure, because the rows of these kinds are of type 1 and walk adds that type to it.
    static const RegisterLayout finishing{RegisterKind::Farmatex,
                                          {"DATE", "SLNO", "BATCH", "PRODUCT/QLT", "MARKA", "THAN", "T THAN", "A MTR", "COST", "MASTER"},
                                          1, 2, 3, 0, 0, 4, 5, 6, 7, 8,
                                          false, false,
                                          {{9, C::Jet}, {10, C::Master}},
                                          QStringLiteral("Re-Finish"), false};
    // Copies the finishing layout and changes the kind, so a change above reaches both. It has to
    // stay below `finishing`, which must be initialised before the copy is made.
    static const RegisterLayout mercerise = [] {
        RegisterLayout l = finishing;
        l.kind = RegisterKind::Mercerise;
        return l;
    }();
    switch (kind) {
    case RegisterKind::JetJigger: return jet;
    case RegisterKind::Farmatex: return finishing;
    case RegisterKind::Mercerise: return mercerise;
    }
    return jet;
}

namespace {

// A batch's rows, its markas each by the row of its first place.
struct BatchRows {
    // Both vectors hold indices into the vector given to collectBatches, which must not change
    // while they are in use. `rows` has at least one entry, since a batch is created together with
    // its first row; walk relies on this when it calls first().
    QVector<int> rows;
    QVector<int> markaFirst;
};

// The hash maps a uid to its place in `batches`, and `markas` runs parallel to that vector. Rows
// with uids 7, 9, 7 give batch 7 with rows 0 and 2, then batch 9 with row 1.
QVector<BatchRows> collectBatches(const QVector<RegisterRow>& rows, bool redyeing)
{
    QVector<BatchRows> batches;
    QHash<qint64, int> at;
    QVector<QHash<qint64, bool>> markas;
    for (int i = 0; i < rows.size(); ++i) {
        const RegisterRow& r = rows[i];
        if (r.redyeing != redyeing) continue;
        auto it = at.find(r.uid);
        if (it == at.end()) {
            it = at.insert(r.uid, int(batches.size()));
            batches.append(BatchRows());
            markas.append(QHash<qint64, bool>());
        }
        // Taken after the appends above, because growing the vector may move its elements and
        // leave an earlier reference dangling.
        BatchRows& b = batches[*it];
        b.rows.append(i);
        // One marka may have several rows in a batch, one per type and chemical group; the first
        // of them stands for it.
        if (!markas[*it].contains(r.marka)) {
            markas[*it].insert(r.marka, true);
            b.markaFirst.append(i);
        }
    }
    return batches;
}

// The four cost figures of a batch or a sum of batches.
struct Costs {
    Decimal jet, jigger, master;
    // The master figure stays out of the total: jet 300, jigger 200 and master 50 give 500.
    Decimal total() const { return jet + jigger; }
    Decimal of(RegisterLayout::Cost c) const
    {
        switch (c) {
        case RegisterLayout::Cost::Jet: return jet;
        case RegisterLayout::Cost::Jigger: return jigger;
        case RegisterLayout::Cost::Master: return master;
        case RegisterLayout::Cost::Total: return total();
        }
        return {};
    }
    Costs& operator+=(const Costs& o)
    {
        jet += o.jet;
        jigger += o.jigger;
        master += o.master;
        return *this;
    }
};

// Than is summed from the headers, once per batch. Meter stays 0 for a layout that does not take
// its meters from the header.
struct Section {
    Decimal than, meter;
    Costs costs;
};

// Lays out lines by column number under one layout. It keeps a reference to the layout and a
// pointer to the output, so both must outlive it; the order of calls is the order of the lines.
class Writer {
public:
    Writer(const RegisterLayout& l, QVector<RegisterLine>* out) : m_l(l), m_out(out) {}

    QVariantList blank() const
    {
        QVariantList c;
        c.reserve(m_l.headings.size());
        for (int i = 0; i < m_l.headings.size(); ++i) c.append(QVariant());
        return c;
    }
    // Columns count from 1, so column 10 is cells[9]. A column of 0 or beyond the width is
    // silently ignored, which lets the callers write each field without asking whether the layout
    // has it.
    static void put(QVariantList& cells, int column, const QVariant& v)
    {
        if (column > 0 && column <= cells.size()) cells[column - 1] = v;
    }
    void line(RegisterLine::Style style, QVariantList cells) { m_out->append({style, std::move(cells)}); }

    // Walks one section; its batch lines are written when `lines`.
    Section walk(const QVector<RegisterRow>& rows, bool redyeing, bool lines)
    {
        // The sums are gathered whether or not lines are written; the re-processed section of a
        // full register is walked for its sums alone.
        Section s;
        for (const BatchRows& b : collectBatches(rows, redyeing)) {
            Costs c;
            for (int i : b.rows) {
                const RegisterRow& r = rows[i];
                // Rows of a type other than 1 or 2 add no cost here, yet they still count towards
                // the batch and its markas.
                if (r.type == 1) c.jet += r.amt;
                else if (r.type == 2) c.jigger += r.amt;
                if (r.type == 1 || r.type == 2) c.master += r.bamt;
            }
            // The header values are equal on all rows of a batch, so its first row can speak for
            // the whole batch.
            const RegisterRow& first = rows[b.rows.first()];
            const Decimal meter = m_l.meterFromHeader ? first.totmeter : first.meter;
            // Added once per batch, outside the row loop: a batch of 40 than with three rows adds
            // 40 and not 120.
            s.than += first.totthan;
            if (m_l.meterFromHeader) s.meter += meter;
            s.costs += c;
            if (!lines) continue;
            for (int k = 0; k < b.markaFirst.size(); ++k) {
                const RegisterRow& m = rows[b.markaFirst[k]];
                QVariantList cells = blank();
                put(cells, m_l.quality, m.prdname);
                put(cells, m_l.marka, m.mname);
                // This is the than of the marka's first row and not a sum. A marka with two
                // chemical groups of 10 than each shows 10.
                put(cells, m_l.than, amount(m.than));
                // Batch figures go on the first marka line alone, so a reader who adds up a column
                // counts each batch once.
                if (k == 0) {
                    put(cells, m_l.date, c8toc8(first.date));
                    // Padded to seven places on the left, so 42 becomes five blanks and 42; a
                    // longer number is kept whole.
                    put(cells, m_l.slno, QString::number(first.slno).rightJustified(7));
                    // A blank parts the number from its marks: batch 12, double-dyed and
                    // re-processed, reads "12 *+".
                    QString batch = first.batch.trimmed() + u' ';
                    if (m_l.doubleDyeingMark && first.ddyeing) batch += u'*';
                    if (first.redyeing) batch += u'+';
                    put(cells, m_l.batch, batch);
                    put(cells, m_l.chart, first.chartname);
                    put(cells, m_l.colour, first.clrname);
                    put(cells, m_l.totThan, amount(first.totthan));
                    put(cells, m_l.meter, amount(meter));
                    for (const auto& cc : m_l.costs) put(cells, cc.column, amount(c.of(cc.cost)));
                }
                line(RegisterLine::Style::Plain, cells);
            }
        }
        return s;
    }

    // Writes every cost column the layout has, each divided by `divisor`, which must not be zero;
    // average passes it through orOne first.
    void costs(QVariantList& cells, const Costs& c, const Decimal& divisor = Decimal(1)) const
    {
        for (const auto& cc : m_l.costs) put(cells, cc.column, amount(c.of(cc.cost) / divisor));
    }
    void totals(const QString& label, const Section& s)
    {
        QVariantList cells = blank();
        if (!label.isEmpty()) put(cells, m_l.date, label);
        put(cells, m_l.totThan, amount(s.than));
        if (m_l.meterFromHeader) put(cells, m_l.meter, amount(s.meter));
        costs(cells, s.costs);
        line(RegisterLine::Style::Footer, cells);
    }
    // Cost per than: a jet cost of 600 over 40 than shows 15. With no than the undivided costs
    // appear.
    void average(const Costs& c, const Decimal& than)
    {
        QVariantList cells = blank();
        costs(cells, c, orOne(than));
        line(RegisterLine::Style::Plain, cells);
    }

    // Amounts take in fresh and re-processed rows, than and meters the fresh ones alone, so
    // re-processing raises the rate. Fresh 500 on 10 than and re-processed 100 on 10 than give 600
    // / 10 = 60 per than.
    void groups(const QVector<RegisterRow>& rows)
    {
        struct Group {
            Decimal than[2], meter[2], amt[2];
        };
        // The map sorts the table by group name; the id in the key keeps two groups of the same
        // name on separate lines.
        std::map<std::pair<QString, qint64>, Group> groups;
        for (const RegisterRow& r : rows) {
            // The entry is made before the type is checked, so a group with no row of type 1 or 2
            // is still listed, with zero amounts.
            Group& g = groups[{r.grpname, r.group}];
            const int t = r.type == 1 ? 0 : r.type == 2 ? 1 : -1;
            if (t < 0) continue;
            g.amt[t] += r.amt;
            if (!r.redyeing) {
                g.than[t] += r.than;
                g.meter[t] += r.meter;
            }
        }
        line(RegisterLine::Style::Empty, blank());
        const int width = int(m_l.headings.size());
        const QStringList headings = m_l.jetJiggerGroups
                                         ? QStringList{"Group Name", "Jet", "Jiger", "JetAmt", "JigAmt", "Total", " ", "Costing", "Than.Jet",
                                                       "Than.Jig", "Total", "Mtr.Jet", "Mtr.Jig", "Total"}
                                         : QStringList{"Group Name", "Than", "Amt", "", "", "Costing", "Per.Than", "Per.Mtr", "Total", ""};
        QVariantList head = blank();
        for (int i = 0; i < headings.size() && i < width; ++i)
            if (!headings[i].isEmpty()) head[i] = headings[i];
        line(RegisterLine::Style::Footer, head);

        // One slot more than the width, so that the index equals the column number; slot 0 stays
        // unused.
        QVector<Decimal> sum(width + 1);
        for (const auto& [key, g] : groups) {
            QVector<Decimal> v(width + 1);
            if (m_l.jetJiggerGroups) {
                const Decimal jetThan = orOne(g.than[0]), jigThan = orOne(g.than[1]);
                const Decimal jetMeter = orOne(g.meter[0]), jigMeter = orOne(g.meter[1]);
                const Decimal total = g.amt[0] + g.amt[1];
                v[2] = jetThan;
                v[3] = jigThan;
                v[4] = g.amt[0];
                v[5] = g.amt[1];
                v[6] = total;
                v[9] = g.amt[0] / jetThan;
                v[10] = g.amt[1] / jigThan;
                // Jet and jigger amounts together over the jet than. With 300 on 10 jet than and
                // 200 on 5 jigger than, columns 9 to 11 show 30, 40 and 50, so the last is not the
                // sum of the other two.
                v[11] = total / jetThan;
                v[12] = g.amt[0] / jetMeter;
                v[13] = g.amt[1] / jigMeter;
                v[14] = total / jetMeter;
            } else {
                const Decimal than = orOne(g.than[0]), meter = orOne(g.meter[0]);
                v[2] = than;
                v[3] = g.amt[0];
                v[7] = g.amt[0] / than;
                v[8] = g.amt[0] / meter;
                v[9] = v[7] + v[8];
            }
            QVariantList cells = blank();
            put(cells, 1, key.first);
            for (int col = 2; col <= width; ++col) {
                if (!used(col)) continue;
                put(cells, col, amount(v[col]));
                sum[col] += v[col];
            }
            line(RegisterLine::Style::Plain, cells);
        }
        if (!m_l.jetJiggerGroups) sum[9] = sum[7] + sum[8];
        QVariantList cells = blank();
        put(cells, 1, QStringLiteral("Total"));
        for (int col = 2; col <= width; ++col)
            if (used(col)) put(cells, col, amount(sum[col]));
        line(RegisterLine::Style::Footer, cells);
    }

private:
    // The group table's figure columns.
    bool used(int col) const
    {
        // Must agree with the headings and with the slots filled in groups: the left-out columns
        // are spacers or captions and stay empty in the group lines and in the total.
        if (m_l.jetJiggerGroups) return col != 7 && col != 8;
        return col == 2 || col == 3 || col == 7 || col == 8 || col == 9;
    }
    const RegisterLayout& m_l;
    QVector<RegisterLine>* m_out;
};

} // namespace

// The lines follow the call order here: batches, section total, average, then for a full register
// the re-processed total, the combined total and its average, and the group table last.
QVector<RegisterLine> registerLines(const RegisterLayout& layout, const QVector<RegisterRow>& rows, bool onlyRedyeing)
{
    QVector<RegisterLine> out;
    Writer w(layout, &out);
    // The flag doubles as the section to walk: false picks the fresh rows, true the re-processed
    // ones, which then form the one section.
    const Section fresh = w.walk(rows, onlyRedyeing, true);
    w.totals(QString(), fresh);
    w.average(fresh.costs, fresh.than);
    if (!onlyRedyeing) {
        const Section again = w.walk(rows, true, false);
        w.totals(layout.reprocessLabel, again);
        Costs both = fresh.costs;
        both += again.costs;
        QVariantList cells = w.blank();
        Writer::put(cells, layout.date, QStringLiteral("Total"));
        w.costs(cells, both);
        w.line(RegisterLine::Style::Footer, cells);
        // The combined costs are divided by the fresh than alone: 4000 fresh and 500 re-processed
        // over 100 fresh than give 45.
        w.average(both, fresh.than);
    }
    w.groups(rows);
    return out;
}
