#pragma once
// The costing analyses of jet and jigger, farmatex and mercerise batches: one grouped selection of
// a kind's cost summary rows by quality, marka, kind, chemical group and the header's flags, and
// one walker that lays them out as analysis lines (a line per marka, the total and average rows,
// the re-processed block with "All Total" and its combined average, the chemical group summary).
// The screens differ only in their configuration row. The overall costing reads the same rows.
#include "costregister.h"

// One row of the selection.
struct AnalysisRow {
    int type = 0;
    qint64 process = 0, quality = 0, marka = 0, group = 0;
    bool redyeing = false;      // the header's flag
    bool ddyeing = false;       // the header's flag, when grouped by it
    Decimal amt, bamt, than, meter;
    QString prdname, mname, chartname, clrname, grpname;
};

// The keys of the grouping besides quality, marka, kind, group and the re-dyeing flag.
struct AnalysisGrouping {
    bool perProcess = false;
    bool perDoubleDyeing = false;
};

// The one grouped statement; its rows come in a total order (quality name and id, marka name and
// id, the flags, group name and id, kind, process), so every "first" and "last" repeats.
QString analysisSelection(RegisterKind kind, const RegisterFilter& f, AnalysisGrouping g);
// Runs it on `c`; false with the server's reason in `error` when it was refused.
bool fetchAnalysisRows(Connection* c, RegisterKind kind, const RegisterFilter& f, AnalysisGrouping g, QVector<AnalysisRow>* rows,
                       QString* error);

struct AnalysisConfig {
    RegisterKind kind = RegisterKind::JetJigger;
    bool chartColumn = false;   // jet and jigger: CHART after MARKA
    bool colourColumn = false;  // jet and jigger: COLOUR after CHART
    // Farmatex and mercerise average lines: a zero divisor counts as 1 (else the cell stays empty).
    bool zeroDivisorOne = false;
};

QStringList analysisHeadings(const AnalysisConfig& c);
QVector<int> analysisWidths(const AnalysisConfig& c);
// The analysis's lines. `onlyRedyeing`: the rows are the re-processed batches only; their lines
// are drawn and no re-processed block follows.
QVector<RegisterLine> analysisLines(const AnalysisConfig& c, const QVector<AnalysisRow>& rows, bool onlyRedyeing);
