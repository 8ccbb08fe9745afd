/*
 * Adds a process type choice to the shared cost analysis screen and passes it on through the
 * overridden filter and title.
 */
#pragma once
// The mercerise costing analysis.
#include "costanalysisscreen.h"

class QButtonGroup;

class sumblch : public CostAnalysisScreen {
    Q_OBJECT
public:
    explicit sumblch(int opt1, QWidget* parent = nullptr);
    QButtonGroup* processType() const { return m_proctype; }
    RegisterFilter filter() const override;
    AnalysisConfig config() const override;

protected:
    QString titleTail() const override;

private:
    // Filled by addOptions in the constructor; filter and titleTail read it.
    QButtonGroup* m_proctype;
};
