#pragma once
// "Stock Reports" of a company without cost centres: a button for each grey, job-work and process
// stock report, every one drawn for all branches (the hidden picker's choice, standing on the
// working branch, whose name some rows hand on), and "Exit". The "Unit 2" rows show only while
// sales challans go to units; they open the job-work screens on the second unit.
#include "reportmenu.h"

// The rows in their order, the "Unit 2" ones only with `unitRows` (the tests read them too).
QVector<ReportButton> plainStockMenuRows(bool unitRows);

class stkrpts : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrpts(QWidget* parent = nullptr);

protected:
    bool beforeOpen(const ReportButton& row) override;
};

void registerPlainStockMenu();
