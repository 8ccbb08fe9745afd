#pragma once
// Formulas of workbooks and templates: the references, arithmetic (+ - * /, signs,
// brackets), "&" joining texts, SUM and ROUND, computed exactly on Decimal so that a saved
// workbook carries its results for every viewer and for PDF conversion.
#include "xlmodel.h"
#include <QSet>

// Moves the row numbers of the references in a formula (or a name's target) that point at
// `targetSheet` at or below row `at` by `count`. A reference without a sheet belongs to
// `formulaSheet` (empty for names, whose references always carry their sheet).
QString xlShiftFormulaRows(const QString& formula, const QString& formulaSheet,
                           const QString& targetSheet, int at, int count);

class XlCalculator {
public:
    explicit XlCalculator(XlWorkbook& wb) : m_wb(wb) {}
    // Value of a cell, computing its formula (and those it refers to) once.
    XlValue cellValue(XlSheet* sh, int r, int c);
    // Value of a formula text ("=" optional) on a sheet.
    XlValue evaluate(const QString& formula, XlSheet* sh);

private:
    XlWorkbook& m_wb;
    QHash<QString, XlValue> m_done;
    QSet<QString> m_busy;
};

// The formula copied `dr` rows down and `dc` columns right: its relative references move,
// its absolute ones ("$") stay (the cells that share one formula in a package).
QString xlMoveFormula(const QString& formula, int dr, int dc);
