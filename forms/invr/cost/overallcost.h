#pragma once
// The overall costing of a period: the chemical cost of each process and the overhead accounts
// spread over the process kinds by the pieces their units received, as one landscape sheet.
#include "costregisterscreen.h"
#include "overallcosting.h"

class overallcost : public ReportScreen {
    Q_OBJECT
public:
    explicit overallcost(QWidget* parent = nullptr);
    branchselect* branchChoice() const { return m_branch; }
    // The figures of the last run.
    const OverallFigures& figures() const { return m_figures; }

protected:
    Outcome run(bool view) override;

private:
    branchselect* m_branch;
    OverallFigures m_figures;
    xmlobj m_rep;
};
