/*
 * Adds chart, colour and double-dyeing choices to the shared analysis screen, and overrides four
 * const methods that turn the ticks into a filter, columns, a grouping and title text.
 */
#pragma once
// The jet and jigger costing analysis.
#include "costanalysisscreen.h"

class sumjetjigqlt : public CostAnalysisScreen {
    Q_OBJECT
public:
    explicit sumjetjigqlt(int opt1, QWidget* parent = nullptr);
    dropdownlst* chartList() const { return m_chart; }
    dropdownlst* colourList() const { return m_colour; }
    QCheckBox* chartWise() const { return m_chartWise; }
    QCheckBox* colourWise() const { return m_colourWise; }
    QCheckBox* onlyDoubleDyeing() const { return m_onlyDouble; }
    RegisterFilter filter() const override;
    AnalysisConfig config() const override;
    AnalysisGrouping grouping() const override;

protected:
    QString titleTicks() const override;

private:
    // These pointers get their values in the constructor body, so the overrides need it to have
    // run.
    dropdownlst* m_chart;
    dropdownlst* m_colour;
    QCheckBox* m_chartWise;
    QCheckBox* m_colourWise;
    QCheckBox* m_onlyDouble;
};
