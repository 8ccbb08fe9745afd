#pragma once
// The costing registers of jet and jigger, farmatex and mercerise batches: one grouped
// selection of a kind's cost summary rows with their batch headers, and one walker that lays
// the rows out as register lines (batch lines per marka, the fresh and the re-processed
// sections with their totals and averages, the chemical group table). The kinds differ only in
// their layout row; the screens write the lines to the workbook.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

class Connection;

enum class RegisterKind { JetJigger, Farmatex, Mercerise };

// One row of the selection: one batch, row type, chemical group, quality, marka and flag.
struct RegisterRow {
    qint64 uid = 0;
    int type = 0;
    qint64 group = 0, quality = 0, marka = 0;
    bool redyeing = false;
    Decimal amt, bamt, than, meter;
    QString prdname, mname, chartname, clrname, grpname;
    // From the header.
    QString date;       // YYYYMMDD
    qint64 slno = 0;
    QString batch;
    bool ddyeing = false;
    Decimal totthan, totmeter;
};

// The conditions of one run; an empty optional is no condition.
struct RegisterFilter {
    QDate from, to;
    std::optional<qint64> process;      // the row's process (machine)
    std::optional<int> rowType;         // the row's consumption type
    std::optional<int> processType;     // the mercerise header's process type
    std::optional<qint64> branch;       // the header's branch
    std::optional<qint64> quality, marka, chart, colour;
    std::optional<qint64> cuttingChart; // the row's colour among the chart's known colours
    bool onlyDoubleDyeing = false;
    bool onlyRedyeing = false;
    bool colourOrder = false;           // jet and jigger: quality, marka, chart, colour number ...
};

// The one grouped statement of a run.
QString registerSelection(RegisterKind kind, const RegisterFilter& f);
// Runs it on `c`; false with the server's reason in `error` when it was refused.
bool fetchRegisterRows(Connection* c, RegisterKind kind, const RegisterFilter& f, QVector<RegisterRow>* rows,
                       QString* error);

// A register's columns; 0 where it has no such column.
struct RegisterLayout {
    enum class Cost { Jet, Jigger, Master, Total };
    struct CostColumn {
        int column;
        Cost cost;
    };
    RegisterKind kind;
    QStringList headings;
    int date, slno, batch, chart, colour, quality, marka, than, totThan, meter;
    bool meterFromHeader;       // A MTR: the header's meters, totalled; else the first row's, not totalled
    bool doubleDyeingMark;      // "*" after the batch number of a double-dyed batch
    QVector<CostColumn> costs;
    QString reprocessLabel;     // the re-processed section's total line
    bool jetJiggerGroups;       // the group table splits jet and jigger
};
const RegisterLayout& registerLayout(RegisterKind kind);

struct RegisterLine {
    enum class Style { Plain, Footer, Empty };
    Style style = Style::Plain;
    QVariantList cells;         // one per column: text, Decimal or nothing
};

// The register's lines. `onlyRedyeing`: the rows are the re-processed batches only, written as
// the one section. Batches are collected by uid and markas by id within their batch, each at its
// first place, so an order that parts a batch's rows still lists it once.
QVector<RegisterLine> registerLines(const RegisterLayout& layout, const QVector<RegisterRow>& rows, bool onlyRedyeing);
