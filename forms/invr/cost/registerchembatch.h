#pragma once
// The chemical batch register: every chemical batch of a period, one line each with its cost
// and the cost per weight made, on one sheet.
#include "consumption.h"
#include "reportscreen.h"

class branchselect;

class registerchembatch : public ReportScreen {
    Q_OBJECT
public:
    explicit registerchembatch(QWidget* parent = nullptr);
    branchselect* branchChoice() const { return m_branch; }
    ChemRegisterFilter filter() const;

protected:
    Outcome run(bool view) override;

private:
    branchselect* m_branch;
    xmlobj m_rep;
};
