#pragma once
// The batch registers of one unit's jet and jigger, farmatex or mercerise batches: one grouped
// selection of the kind's cost summary rows (per batch, row type and marka) with their headers,
// laid out as one block of lines per batch, its markas one a line, then a total and an average.
#include "costregister.h"

struct BatchRegisterFilter {
    QDate from, to;
    qint64 unit = 0;                    // the header's unit
    std::optional<qint64> branch;       // the header's branch
    std::optional<int> processType;     // the mercerise header's process type
    bool colourOrder = false;           // jet and jigger: chart, colour number, colour, serial, date
};

// One group of the selection: a batch, row type and marka.
struct BatchRegisterRow {
    qint64 uid = 0;
    int type = 0;
    qint64 marka = 0;
    bool markaKnown = false;            // the marka and its product are in their masters
    Decimal amt, bamt, than, meter;
    QString prdname, mname, chartname, clrname;
    QString date;                       // the header's, YYYYMMDD
    qint64 slno = 0;
    QString batch;
    Decimal totthan, ameter;
    bool redyeing = false, ddyeing = false;
};

QString batchRegisterSelection(RegisterKind kind, const BatchRegisterFilter& f);
bool fetchBatchRegisterRows(Connection* c, RegisterKind kind, const BatchRegisterFilter& f, QVector<BatchRegisterRow>* rows,
                            QString* error);
const QStringList& batchRegisterHeadings(RegisterKind kind);
// Batches are collected by uid at their first place, so an order that parts a batch's rows
// still writes it as one block. MASTER is the batch's recipe cost, out of TOTAL.
QVector<RegisterLine> batchRegisterLines(RegisterKind kind, const QVector<BatchRegisterRow>& rows);
