#include "runwriter.h"
#include "xmlobj.h"
#include <algorithm>

namespace {

// `step` is the line's share of the bales for the policies that decide it line by line.
void add(RunTotals& t, const RunRow& r, BaleCount policy, const Decimal& step)
{
    if (t.lines == 0) t.first = &r;
    ++t.lines;
    if (t.sums.size() < r.amounts.size()) t.sums.resize(r.amounts.size());
    for (int i = 0; i < r.amounts.size(); ++i) t.sums[i] += r.amounts[i];
    switch (policy) {
    case BaleCount::None: break;
    case BaleCount::Distinct: {
        const QString bale = r.bale.trimmed();
        if (!t.seen.contains(bale)) {
            t.seen.insert(bale);
            t.bales += Decimal(1);
        }
        break;
    }
    case BaleCount::BillBales:
        if (!t.seen.contains(r.bill)) {
            t.seen.insert(r.bill);
            t.bales += r.billBales;
        }
        break;
    case BaleCount::Changes:
    case BaleCount::ChangesInBlock:
    case BaleCount::FirstInReport:
    case BaleCount::EveryLine: t.bales += step; break;
    }
}

void line(xmlobj& rep, const QVariantList& cells, const QStringList& styles)
{
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrows1);
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    for (int i = 0; i < styles.size() && i < rep.xmlrows1.size(); ++i) rep.xmlrows1[i] = styles[i];
    rep.nolnprint = 1;
    rep.pg_line();
}

void total(xmlobj& rep, const RunReport& def, const QVariantList& cells, const QStringList& styles)
{
    if (def.explicitTotalStyles) {
        QStringList codes;
        for (int i = 0; i < rep.nocolums; ++i) codes << (styles.value(i).isEmpty() ? QStringLiteral("Footer") : styles[i]);
        line(rep, cells, codes);
        return;
    }
    rep.clearList(rep.xmlrow1);
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    rep.pg_ftline();
}

bool keyChanged(const RunReport& def, const RunRow& a, const RunRow& b, int level)
{
    for (int l = level; l >= 0; --l) {
        if (a.keys.value(l) != b.keys.value(l)) return true;
        if (!def.levels[l].nested) break;   // only its own key closes it
    }
    return false;
}

} // namespace

void writeRuns(xmlobj& rep, const RunReport& def, const QVector<RunRow>& rows)
{
    const int levels = int(def.levels.size());
    QVector<RunTotals> open(levels);
    RunTotals grand;
    QSet<QString> reportBales;      // FirstInReport
    QVector<int> order = def.closingOrder;
    if (order.isEmpty())
        for (int l = levels - 1; l >= 0; --l) order << l;
    // The cells of a long run counted ahead (a line a row, a heading, total and empty line at
    // most for each group), so that the table is not moved as it grows.
    if (rows.size() > 1000) {
        size_t lines = size_t(rows.size()) + 8;
        for (int i = 1; i < rows.size(); ++i)
            if (levels > 0 && keyChanged(def, rows[i - 1], rows[i], levels - 1)) lines += 3;
        const size_t need = rep.cell.size() + lines * size_t(std::max(1, rep.nocolums));
        if (need > rep.cell.capacity()) rep.cell.reserve(std::max(need, rep.cell.capacity() * 2));
    }

    for (int i = 0; i < rows.size(); ++i) {
        const RunRow& r = rows[i];
        const RunRow* prev = i > 0 ? &rows[i - 1] : nullptr;
        for (int l = 0; l < levels; ++l)
            if (def.levels[l].heading && (!prev || keyChanged(def, *prev, r, l))) {
                const QVariantList heading = def.levels[l].heading(r);
                if (!heading.isEmpty() || !def.levels[l].noHeadingWhenEmpty) line(rep, heading, def.levels[l].headingStyles);
            }
        line(rep, r.cells, r.styles);
        Decimal step;
        switch (def.bales) {
        case BaleCount::Changes: step = Decimal(!prev || prev->bale.trimmed() != r.bale.trimmed() ? 1 : 0); break;
        case BaleCount::ChangesInBlock:
            step = Decimal(!prev || (levels > 0 && keyChanged(def, *prev, r, 0)) || prev->bale.trimmed() != r.bale.trimmed() ? 1 : 0);
            break;
        case BaleCount::FirstInReport: {
            const QString bale = r.bale.trimmed();
            if (!reportBales.contains(bale)) {
                reportBales.insert(bale);
                step = Decimal(1);
            }
            break;
        }
        case BaleCount::EveryLine: step = Decimal(1); break;
        default: break;
        }
        for (RunTotals& t : open) add(t, r, def.bales, step);
        add(grand, r, def.bales, step);

        const RunRow* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        const bool last = next == nullptr;
        for (int l : order) {
            if (l < 0 || l >= levels) continue;
            if (!last && !keyChanged(def, r, *next, l)) continue;
            const RunLevel& lv = def.levels[l];
            const bool writeTotal = lv.totalRow && (lv.total == RunLevel::Total::Always
                                                    || (lv.total == RunLevel::Total::TwoOrMore && open[l].lines >= 2)
                                                    || (lv.total == RunLevel::Total::TwoOrMoreBales && open[l].bales > Decimal(1)))
                                    && (!lv.totalWhen || lv.totalWhen(open[l]));
            if (writeTotal) {
                total(rep, def, lv.totalRow(open[l]), lv.totalStyles);
                if (lv.afterTotal)
                    if (const QVariantList after = lv.afterTotal(open[l]); !after.isEmpty()) line(rep, after, lv.afterTotalStyles);
            }
            const bool outerGoesOn = !last && (l == 0 || !keyChanged(def, r, *next, l - 1));
            const bool emptyRow = lv.emptyRowWhen ? lv.emptyRowWhen(open[l]) : writeTotal && lv.emptyRowAfter;
            if (emptyRow && (last ? lv.emptyRowAtEnd : !lv.emptyRowWithinOuter || outerGoesOn))
                line(rep, {}, {});
            open[l] = RunTotals();
        }
    }
    if (def.grandTotal && grand.lines > 0) {
        if (def.emptyRowBeforeGrand) line(rep, {}, {});
        total(rep, def, def.grandTotal(grand), def.grandTotalStyles);
        if (def.afterGrandTotal)
            if (const QVariantList after = def.afterGrandTotal(grand); !after.isEmpty()) line(rep, after, def.afterGrandTotalStyles);
    }
}
