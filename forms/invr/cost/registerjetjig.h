/*
 * Extends the shared costing register with chart, colour and cutting chart lookups, a double
 * dyeing tick and a choice of order. The overrides turn these inputs into the filter and the title
 * texts.
 */
#pragma once
// The jet and jigger costing register.
#include "costregisterscreen.h"

class QButtonGroup;

class registerjetjig : public CostRegisterScreen {
    Q_OBJECT
public:
    explicit registerjetjig(int opt1, QWidget* parent = nullptr);
    dropdownlst* chartList() const { return m_chart; }
    dropdownlst* colourList() const { return m_colour; }
    dropdownlst* cuttingChartList() const { return m_cutChart; }
    QCheckBox* chartWise() const { return m_chartWise; }
    QCheckBox* colourWise() const { return m_colourWise; }
    QCheckBox* cuttingChartWise() const { return m_cutChartWise; }
    QCheckBox* onlyDoubleDyeing() const { return m_onlyDouble; }
    QButtonGroup* order() const { return m_order; }
    RegisterFilter filter() const override;

protected:
    QString titleTicks() const override;
    QString periodTail() const override;

private:
    // The colour list is read for the chart chosen here.
    dropdownlst* m_chart;
    dropdownlst* m_colour;
    dropdownlst* m_cutChart;
    QCheckBox* m_chartWise;
    QCheckBox* m_colourWise;
    QCheckBox* m_cutChartWise;
    // Comes from the base class's onlyDoubleDyeingTick, not made by this class.
    QCheckBox* m_onlyDouble;
    QButtonGroup* m_order;
};
