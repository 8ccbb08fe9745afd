#pragma once
// "Stock Reports" of a cost-centre company: a button for each grey and unit stock report, all
// drawn for the working branch (the hidden picker's choice), and "Exit". A few rows also hand
// the branch's name, one the second unit; "Stage - Entry Register" opens the lot-wise register
// while grey meter reports are kept lot-wise.
#include "reportmenu.h"

// The rows in their order (the tests read them too).
QVector<ReportButton> costStockRows();

class stk_cost_rpts : public ReportMenu {
    Q_OBJECT
public:
    explicit stk_cost_rpts(QWidget* parent = nullptr);

protected:
    bool beforeOpen(const ReportButton& row) override;
    QString moduleFor(const ReportButton& row) const override;
};

void registerCostStockScreens();
