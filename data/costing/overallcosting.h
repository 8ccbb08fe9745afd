#pragma once
// The overall costing of a period: each process's colour and chemical amount and batch pieces
// from its cost summary rows, the six overhead kinds of the cost accounts' ledger rows, and the
// pieces the unit challans carried to each unit type; the overheads are spread over the four
// process kinds by those pieces. Everything is Decimal; only the shares are rounded (2 places).
#include "costanalysis.h"
#include <array>
#include <optional>

// A process with chemical costs: its summary rows and the row types whose amounts count.
struct OverallProcess {
    const char* step;       // cmdJet, cmdferma, cmdblch
    RegisterKind kind;
    bool jigger;            // rows of type 2 count beside type 1
    int unitType;           // munit.utype of its units
};
const std::array<OverallProcess, 3>& overallProcesses();

struct ProcessFigures {
    Decimal amount;     // every group, fresh and re-processed
    Decimal pieces;     // the fresh type-1 pieces of the last group by name (ties: the greater id), 0 counting as 1
};
// The figures of one process from its grouped summary rows (none: both 0).
ProcessFigures processFigures(const OverallProcess& p, const QVector<AnalysisRow>& rows);
// The grouped read of a process step: the range and the branch, nothing else.
RegisterFilter processFilter(const QDate& from, const QDate& to, std::optional<qint64> branch);
AnalysisGrouping processGrouping(const OverallProcess& p);

// Net ledger amount per cost account (kinds 1 to 7) over the range, every book and branch.
QString overheadSelection(const QDate& from, const QDate& to);
// Unit challan pieces per unit type 1 to 4 over the range, every book and branch.
QString challanSelection(const QDate& from, const QDate& to);

struct OverallFigures {
    std::array<ProcessFigures, 3> chemical;     // in overallProcesses() order
    std::array<Decimal, 8> overhead{};          // by costacs 1 to 7 (0 unused)
    std::array<Decimal, 5> pieces{};            // by unit type 1 to 4 (0 unused)
};
// All figures of a run; the branch narrows the process steps only. False with the server's
// reason when a statement was refused.
bool fetchOverallFigures(Connection* c, const QDate& from, const QDate& to, std::optional<qint64> branch, OverallFigures* out,
                         QString* error);

// The report's body and "Totals" lines, 14 columns: Head, Total, then Amount, Than, Per.Than of
// "Dyeing", "Dozuzozoz", "Felt" and "Mercerise".
QVector<RegisterLine> overallLines(const OverallFigures& f);
