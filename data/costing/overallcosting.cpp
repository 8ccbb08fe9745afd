/*
 * Collects the cost figures of a period from the company database and lays them out as the lines
 * of a costing report. `fetchOverallFigures` reads and folds the cost rows of the processes first,
 * then runs the ledger and challan SELECTs; `overallLines` turns the filled struct into lines
 * without touching the database. The two halves meet only in `OverallFigures`, whose arrays are
 * indexed by process position, cost-account kind and unit type. The process position ties
 * `overallProcesses`, `OverallFigures::chemical` and `kGroups` together, so a new order in one
 * must be carried into the others.
 */
#include "overallcosting.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include <map>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A divisor of 0 or below gives 0 instead of a division: per(600, 30) is 20, while per(600, 0) and
// per(600, -5) are 0.
Decimal per(const Decimal& x, const Decimal& by) { return by > Decimal() ? x / by : Decimal(); }

// The report's column groups: unit type and the process whose chemical amount it shows (-1 none).
struct ColumnGroup {
    int unitType;
    // Index into `OverallFigures::chemical`; test for -1 before the cast to size_t, which would
    // turn it into a huge index.
    int process;
};
// Array order is column order on the report, so unit type 4 stands before 3.
constexpr ColumnGroup kGroups[] = {{1, 0}, {2, 1}, {4, -1}, {3, 2}};

// The overhead rows: caption and cost-account kind.
struct OverheadRow {
    const char* caption;
    int kind;
};
constexpr OverheadRow kOverheads[] = {{"Water", 2}, {"Fuel", 1}, {"Electricity", 3}, {"Wages", 4},
                                      {"Other Mfg. Exp.", 5}, {"Admin Exp.", 6}};

QString range(const QDate& from, const QDate& to)
{
    return QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to)));
}

} // namespace

const std::array<OverallProcess, 3>& overallProcesses()
{
    static const std::array<OverallProcess, 3> p{{
        {"cmdJet", RegisterKind::JetJigger, true, 1},
        {"cmdferma", RegisterKind::Farmatex, false, 2},
        {"cmdblch", RegisterKind::Mercerise, false, 3},
    }};
    return p;
}

RegisterFilter processFilter(const QDate& from, const QDate& to, std::optional<qint64> branch)
{
    RegisterFilter f;
    f.from = from;
    f.to = to;
    f.branch = branch;
    return f;
}

AnalysisGrouping processGrouping(const OverallProcess& p)
{
    AnalysisGrouping g;
    g.perProcess = p.kind != RegisterKind::JetJigger;
    return g;
}

ProcessFigures processFigures(const OverallProcess& p, const QVector<AnalysisRow>& rows)
{
    ProcessFigures out;
    // Without rows the pieces stay 0, not 1, which `overallLines` takes as "no batches"; the
    // return also keeps `rbegin` below away from an empty map.
    if (rows.isEmpty()) return out;
    struct Group {
        Decimal amount, pieces;
    };
    std::map<std::pair<QString, qint64>, Group> groups;
    for (const AnalysisRow& r : rows) {
        // The group comes into being even if the row then adds nothing to it, so a group without
        // fresh type-1 rows can still be the last one.
        Group& g = groups[{r.grpname, r.group}];
        if (r.type == 1 || (p.jigger && r.type == 2)) g.amount += r.amt;
        // Re-dyed rows cost money but bring no new pieces, so they count in the amount alone.
        if (r.type == 1 && !r.redyeing) g.pieces += r.than;
    }
    for (const auto& [key, g] : groups) out.amount += g.amount;
    // The last group by name (then id) gives the pieces.
    const Decimal last = groups.rbegin()->second.pieces;
    // Groups A with 40 pieces and B with 25 give 25, not 65; had B 0 pieces, the result would be
    // 1. The amounts of both add either way.
    out.pieces = last.isZero() ? Decimal(1) : last;
    return out;
}

QString overheadSelection(const QDate& from, const QDate& to)
{
    // The ledger is summed per account before the join, so accounts sharing a kind come back as
    // separate rows. MySQL refuses the statement if the index zlgr_mas does not exist.
    return QStringLiteral("SELECT m.costacs, z.net FROM mas m JOIN (SELECT id_mas, SUM(amt) AS net FROM zlgr FORCE INDEX (zlgr_mas) "
                          "WHERE date %1 GROUP BY id_mas) z ON z.id_mas = m.id WHERE m.costacs BETWEEN 1 AND 7")
        .arg(range(from, to));
}

QString challanSelection(const QDate& from, const QDate& to)
{
    // A unit type without challans in the range yields no row, and its pieces stay 0.
    return QStringLiteral("SELECT u.utype, SUM(l.pcs) FROM tpucl l JOIN munit u ON u.id = l.id_munit "
                          "WHERE l.date %1 AND u.utype BETWEEN 1 AND 4 GROUP BY u.utype")
        .arg(range(from, to));
}

bool fetchOverallFigures(Connection* c, const QDate& from, const QDate& to, std::optional<qint64> branch, OverallFigures* out,
                         QString* error)
{
    *out = OverallFigures();
    if (!c) {
        if (error) *error = QStringLiteral("No connection to the company database");
        return false;
    }
    const auto& processes = overallProcesses();
    for (size_t i = 0; i < processes.size(); ++i) {
        QVector<AnalysisRow> rows;
        if (!fetchAnalysisRows(c, processes[i].kind, processFilter(from, to, branch), processGrouping(processes[i]), &rows, error))
            return false;
        out->chemical[i] = processFigures(processes[i], rows);
    }
    // Takes the server's reason, then clears `out`, so that a refused ledger or challan read
    // leaves no half-filled figures behind.
    const auto failed = [&] {
        if (error) *error = c->lastError();
        *out = OverallFigures();
        return false;
    };
    // A debit and a credit balance both add.
    if (c->forEachRow(overheadSelection(from, to), [out](const RawRow& r) {
            const qint64 kind = r.integer(0);
            // The sign is dropped per account, not per kind: accounts of 500 and -200 under one
            // kind give 700. The range test keeps the index inside the array of 8.
            if (kind >= 1 && kind <= 7) out->overhead[size_t(kind)] += r.decimal(1).abs();
        }) < 0)
        return failed();
    if (c->forEachRow(challanSelection(from, to), [out](const RawRow& r) {
            const qint64 type = r.integer(0);
            if (type >= 1 && type <= 4) out->pieces[size_t(type)] += r.decimal(1);
        }) < 0)
        return failed();
    return true;
}

QVector<RegisterLine> overallLines(const OverallFigures& f)
{
    constexpr int kColumns = 14;
    QVector<RegisterLine> lines;
    Decimal totalPieces;
    // The base of the overhead shares: challan pieces only, never batch pieces.
    for (const ColumnGroup& g : kGroups) totalPieces += f.pieces[size_t(g.unitType)];
    // The chemical row's pieces: the batch pieces, or the challan pieces without batches.
    Decimal chemAmount[4], chemPieces[4];
    Decimal chemicalTotal;
    for (int i = 0; i < 4; ++i) {
        // The group without a process keeps 0 for amount and pieces, and `per` then shows 0 for
        // its rate.
        if (kGroups[i].process < 0) continue;
        const ProcessFigures& p = f.chemical[size_t(kGroups[i].process)];
        chemAmount[i] = p.amount;
        // `processFigures` turns 0 pieces into 1 whenever there were rows, so 0 here means the
        // process had none.
        chemPieces[i] = p.pieces.isZero() ? f.pieces[size_t(kGroups[i].unitType)] : p.pieces;
        chemicalTotal += p.amount;
    }

    // Cell 0 is the caption and 1 the total; group i fills 2 + 3i, 3 + 3i and 4 + 3i, so the last
    // group ends at cell 13.
    QVariantList cells(kColumns);
    cells[0] = QStringLiteral("Colour & Chemical");
    cells[1] = num(chemicalTotal);
    for (int i = 0; i < 4; ++i) {
        cells[2 + 3 * i] = num(chemAmount[i]);
        cells[3 + 3 * i] = num(chemPieces[i]);
        cells[4 + 3 * i] = num(per(chemAmount[i], chemPieces[i]));
    }
    lines.append(RegisterLine{RegisterLine::Style::Plain, cells});

    // The parts of each overhead kind; the rounding remainder of the shares goes nowhere.
    Decimal parts[4];
    for (const OverheadRow& o : kOverheads) {
        const Decimal x = f.overhead[size_t(o.kind)];
        cells = QVariantList(kColumns);
        cells[0] = QLatin1String(o.caption);
        cells[1] = num(x);
        for (int i = 0; i < 4; ++i) {
            const Decimal p = f.pieces[size_t(kGroups[i].unitType)];
            const Decimal part = getAmtP(x, getRatio(totalPieces, p));
            cells[2 + 3 * i] = num(part);
            cells[3 + 3 * i] = num(p);
            cells[4 + 3 * i] = num(per(part, p));
            // The rounded shares are summed for the footer, so its amounts agree with the rows
            // printed above them.
            parts[i] += part;
        }
        lines.append(RegisterLine{RegisterLine::Style::Plain, cells});
    }

    Decimal grand = chemicalTotal;
    // Kind 7 enters the grand total although `kOverheads` has no row for it.
    for (int k = 1; k <= 7; ++k) grand += f.overhead[size_t(k)];
    cells = QVariantList(kColumns);
    cells[0] = QStringLiteral("Totals");
    cells[1] = num(grand);
    for (int i = 0; i < 4; ++i) {
        const Decimal p = f.pieces[size_t(kGroups[i].unitType)];
        const Decimal amount = chemAmount[i] + parts[i];
        cells[2 + 3 * i] = num(amount);
        if (kGroups[i].unitType == 1) {
            // Dyeing counts its chemical row's pieces beside its challan pieces.
            cells[3 + 3 * i] = num(p + chemPieces[i]);
            // Overheads are divided by challan pieces and chemicals by their own pieces: 200 on
            // 100 challan pieces and 600 on 30 batch pieces show a count of 130 and a rate of 2 +
            // 20 = 22, not 800 / 130.
            cells[4 + 3 * i] = num(per(amount - chemAmount[i], p) + per(chemAmount[i], chemPieces[i]));
        } else {
            cells[3 + 3 * i] = num(p);
            cells[4 + 3 * i] = num(per(amount, p));
        }
    }
    lines.append(RegisterLine{RegisterLine::Style::Footer, cells});
    return lines;
}
