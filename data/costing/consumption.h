#pragma once
// The chemical batch register and the colour and chemical consumption summary: each one grouped
// statement over the batch lines of a period, laid out as register lines for the cost sheet.
#include "costregister.h"

// The chemical batch register: one line per batch whose lines fall in the period (the line's
// date decides), its actual lines' cost over the batch's quantity, and a QTY and COST total.
struct ChemRegisterFilter {
    QDate from, to;
    std::optional<qint64> branch;   // the header's branch
};
QString chemRegisterSelection(const ChemRegisterFilter& f);
const QStringList& chemRegisterHeadings();
// The register's lines (none when no line falls in the period); false with the server's reason.
bool fetchChemRegisterLines(Connection* c, const ChemRegisterFilter& f, QVector<RegisterLine>* lines, QString* error);

// The consumption summary: the jet (11), jigger (12), farmatex (13) and chemical batch (14)
// chemical lines, one row per consumable product under its group, with a QTY and AMOUNT total.
struct ConsumptionFilter {
    QDate from, to;
    int filterType = 1;             // 1 all, 2 jet, 3 jigger, 4 jet and jigger, 5 farmatex, 6 chemicals
    std::optional<qint64> branch;   // the line's branch
    std::optional<qint64> group;    // the product's group
    bool onlyRedyeing = false;
};
QString consumptionSelection(const ConsumptionFilter& f);
const QStringList& consumptionHeadings();
bool fetchConsumptionLines(Connection* c, const ConsumptionFilter& f, QVector<RegisterLine>* lines, QString* error);
