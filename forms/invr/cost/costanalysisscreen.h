#pragma once
// The costing analyses' screen: the costing registers' controls and variants, and a "View" that
// selects the grouped rows of its kind and writes the analysis lines (data/costing) with the
// branch line under the title where the screen has one.
#include "costanalysis.h"
#include "costregisterscreen.h"

class CostAnalysisScreen : public CostRegisterScreen {
    Q_OBJECT
public:
    // " Branch : " and the branch's name, or " All Branch : "; empty on a screen without one.
    QString branchLine() const;
    virtual AnalysisConfig config() const;
    virtual AnalysisGrouping grouping() const;

protected:
    CostAnalysisScreen(RegisterKind kind, const QVector<CostRegisterVariant>& variants, int opt1, const QString& objectName,
                       bool branchLine, QWidget* parent);
    // ", Qlt:" and the quality's name, ", Marka:" and the marka's, as ticked.
    QString titleTicks() const override;
    static QString named(const QString& caption, QCheckBox* tick, dropdownlst* list);
    Outcome run(bool view) override;

private:
    bool m_branchLine;
    xmlobj m_sheet;
};
