#include "runwriter.h"
#include "xmlobj.h"
#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// The numbers a group counts once (bale numbers, bills) each get an index as they first come;
// a level then marks an index with the serial of the group that last counted it, instead of
// keeping a set of texts for each group.
struct Counted {
    QHash<QString, int> index;
    std::vector<std::vector<int>> marks;    // by level, then by index: the serial that counted it
    std::vector<int> serial;                // by level: its current group's serial
    int id = -1;                            // the current row's index
    bool fresh = false;                     // the current row's number not met before

    explicit Counted(int levels, qsizetype rows) : marks(size_t(levels)), serial(size_t(levels), 0) { index.reserve(rows); }
    void take(const QString& key)
    {
        const auto it = index.constFind(key);
        fresh = it == index.cend();
        id = fresh ? int(index.size()) : *it;
        if (fresh) {
            index.insert(key, id);
            for (std::vector<int>& m : marks) m.push_back(-1);
        }
    }
    // Whether the current row's number is new to level l's group (and marks it counted).
    bool newIn(int l)
    {
        int& m = marks[size_t(l)][size_t(id)];
        if (m == serial[size_t(l)]) return false;
        m = serial[size_t(l)];
        return true;
    }
};

// `step` is the line's share of the bales for the policies that decide it line by line; `isNew`
// whether the line's number (Distinct) or bill (BillBales) is new to the group.
void add(RunTotals& t, const RunRow& r, BaleCount policy, const Decimal& step, bool isNew)
{
    if (t.lines == 0) t.first = &r;
    ++t.lines;
    if (t.sums.size() < r.amounts.size()) t.sums.resize(r.amounts.size());
    for (int i = 0; i < r.amounts.size(); ++i) t.sums[i] += r.amounts[i];
    switch (policy) {
    case BaleCount::None: break;
    case BaleCount::Distinct:
        if (isNew) t.bales += Decimal(1);
        break;
    case BaleCount::BillBales:
        if (isNew) t.bales += r.billBales;
        break;
    case BaleCount::Changes:
    case BaleCount::ChangesInBlock:
    case BaleCount::FirstInReport:
    case BaleCount::EveryLine: t.bales += step; break;
    }
}

// The lines go straight into the report; the last one is left in xmlrow1 and xmlrows1 at the
// end, as writing each through them would leave it.
struct Writer {
    xmlobj& rep;
    QVariantList lastCells;
    QStringList lastStyles;
    bool anyLine = false, lastIsLine = false;

    void line(const QVariantList& cells, const QStringList& styles)
    {
        rep.addLine(cells, styles);
        lastCells = cells;
        lastStyles = styles;
        anyLine = lastIsLine = true;
    }
    void footer(const QVariantList& cells)
    {
        rep.clearList(rep.xmlrow1);
        for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
        rep.nolnprint = 1;
        rep.pg_ftline();
        lastIsLine = false;
    }
    void finish()
    {
        if (!anyLine) return;
        auto stage = [this](auto& list, const auto& from) {
            rep.clearList(list);
            for (int i = 0; i < from.size() && i < list.size(); ++i) list[i] = from[i];
        };
        stage(rep.xmlrows1, lastStyles);
        if (lastIsLine) stage(rep.xmlrow1, lastCells);
        rep.nolnprint = 1;
    }
};

// The codes of a total row's cells with explicit styles: the level's, else the kind's total style.
QStringList totalCodes(const xmlobj& rep, const QStringList& styles)
{
    QStringList codes;
    for (int i = 0; i < rep.nocolums; ++i) codes << (styles.value(i).isEmpty() ? QStringLiteral("Footer") : styles[i]);
    return codes;
}

void total(Writer& w, const RunReport& def, const QVariantList& cells, const QStringList& codes)
{
    if (def.explicitTotalStyles) w.line(cells, codes);
    else w.footer(cells);
}

// Which levels' keys differ between two rows, a bit a level (a missing key is empty).
quint64 differing(const RunRow& a, const RunRow& b, int levels)
{
    static const QString none;
    quint64 bits = 0;
    for (int l = 0; l < levels; ++l) {
        const QString& x = l < a.keys.size() ? a.keys[l] : none;
        const QString& y = l < b.keys.size() ? b.keys[l] : none;
        if (!sameText(x, y)) bits |= quint64(1) << l;
    }
    return bits;
}

} // namespace

void writeRuns(xmlobj& rep, const RunReport& def, const QVector<RunRow>& rows)
{
    const int levels = int(def.levels.size());
    QVector<RunTotals> open(levels);
    RunTotals grand;
    QVector<int> order = def.closingOrder;
    if (order.isEmpty())
        for (int l = levels - 1; l >= 0; --l) order << l;
    const bool byIndex = def.bales == BaleCount::Distinct || def.bales == BaleCount::BillBales || def.bales == BaleCount::FirstInReport;
    Counted counted(levels, byIndex ? rows.size() : 0);

    // The keys of each row and the next compared once: a bit a level whose key differs. Level l
    // closes when a key from l outwards differs, down to the first level that is not nested.
    std::vector<quint64> diff(rows.isEmpty() ? 0 : size_t(rows.size()) - 1);
    const bool wide = levels > 64;
    for (size_t i = 0; i < diff.size(); ++i) diff[i] = wide ? 0 : differing(rows[qsizetype(i)], rows[qsizetype(i) + 1], levels);
    std::vector<quint64> reach(size_t(std::max(0, levels)));
    for (int l = 0; l < levels && !wide; ++l) {
        quint64 bits = 0;
        for (int k = l; k >= 0; --k) {
            bits |= quint64(1) << k;
            if (!def.levels[k].nested) break;
        }
        reach[size_t(l)] = bits;
    }
    // Whether level `level` closes between rows i and i + 1.
    auto changed = [&](int i, int level) {
        if (!wide) return (diff[size_t(i)] & reach[size_t(level)]) != 0;
        const RunRow& a = rows[i];
        const RunRow& b = rows[i + 1];
        for (int l = level; l >= 0; --l) {
            if (a.keys.value(l) != b.keys.value(l)) return true;
            if (!def.levels[l].nested) break;
        }
        return false;
    };

    // The cells of a long run counted ahead (a line a row, a heading, total and empty line at
    // most for each group), so that the table is not moved as it grows.
    if (rows.size() > 1000) {
        size_t lines = size_t(rows.size()) + 8;
        for (int i = 1; i < rows.size(); ++i)
            if (levels > 0 && changed(i - 1, levels - 1)) lines += 3;
        const size_t need = rep.cell.size() + lines * size_t(std::max(1, rep.nocolums));
        if (need > rep.cell.capacity()) rep.cell.reserve(std::max(need, rep.cell.capacity() * 2));
    }
    // The back half of a large table's storage is mapped beside the writing of the front half.
    const CellsMappedAside mapped(rep.cell, rep.cell.size() + (rep.cell.capacity() - rep.cell.size()) / 2);

    Writer w{rep, {}, {}};
    QVector<QStringList> codes(levels);
    QStringList grandCodes;
    if (def.explicitTotalStyles) {
        for (int l = 0; l < levels; ++l) codes[l] = totalCodes(rep, def.levels[l].totalStyles);
        grandCodes = totalCodes(rep, def.grandTotalStyles);
    }
    const bool byNumber = def.bales == BaleCount::Distinct || def.bales == BaleCount::Changes || def.bales == BaleCount::ChangesInBlock
                          || def.bales == BaleCount::FirstInReport;
    QString prevBale;
    for (int i = 0; i < rows.size(); ++i) {
        const RunRow& r = rows[i];
        const RunRow* prev = i > 0 ? &rows[i - 1] : nullptr;
        for (int l = 0; l < levels; ++l)
            if (def.levels[l].heading && (!prev || changed(i - 1, l))) {
                const QVariantList heading = def.levels[l].heading(r);
                if (!heading.isEmpty() || !def.levels[l].noHeadingWhenEmpty) w.line(heading, def.levels[l].headingStyles);
            }
        w.line(r.cells, r.styles);
        const QString bale = byNumber ? r.bale.trimmed() : QString();
        if (byIndex) counted.take(def.bales == BaleCount::BillBales ? r.bill : bale);
        Decimal step;
        switch (def.bales) {
        case BaleCount::Changes: step = Decimal(!prev || prevBale != bale ? 1 : 0); break;
        case BaleCount::ChangesInBlock:
            step = Decimal(!prev || (levels > 0 && changed(i - 1, 0)) || prevBale != bale ? 1 : 0);
            break;
        case BaleCount::FirstInReport:
            if (counted.fresh) step = Decimal(1);
            break;
        case BaleCount::EveryLine: step = Decimal(1); break;
        default: break;
        }
        for (int l = 0; l < levels; ++l) add(open[l], r, def.bales, step, byIndex && counted.newIn(l));
        add(grand, r, def.bales, step, counted.fresh);
        prevBale = bale;

        const bool last = i + 1 == rows.size();
        for (int l : order) {
            if (l < 0 || l >= levels) continue;
            if (!last && !changed(i, l)) continue;
            const RunLevel& lv = def.levels[l];
            const bool writeTotal = lv.totalRow && (lv.total == RunLevel::Total::Always
                                                    || (lv.total == RunLevel::Total::TwoOrMore && open[l].lines >= 2)
                                                    || (lv.total == RunLevel::Total::TwoOrMoreBales && open[l].bales > Decimal(1)))
                                    && (!lv.totalWhen || lv.totalWhen(open[l]));
            if (writeTotal) {
                total(w, def, lv.totalRow(open[l]), codes[l]);
                if (lv.afterTotal)
                    if (const QVariantList after = lv.afterTotal(open[l]); !after.isEmpty()) w.line(after, lv.afterTotalStyles);
            }
            const bool outerGoesOn = !last && (l == 0 || !changed(i, l - 1));
            const bool emptyRow = lv.emptyRowWhen ? lv.emptyRowWhen(open[l]) : writeTotal && lv.emptyRowAfter;
            if (emptyRow && (last ? lv.emptyRowAtEnd : !lv.emptyRowWithinOuter || outerGoesOn))
                w.line({}, {});
            open[l] = RunTotals();
            ++counted.serial[size_t(l)];
        }
    }
    if (def.grandTotal && grand.lines > 0) {
        if (def.emptyRowBeforeGrand) w.line({}, {});
        total(w, def, def.grandTotal(grand), grandCodes);
        if (def.afterGrandTotal)
            if (const QVariantList after = def.afterGrandTotal(grand); !after.isEmpty()) w.line(after, def.afterGrandTotalStyles);
    }
    w.finish();
}
