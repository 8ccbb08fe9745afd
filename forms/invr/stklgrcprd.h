#pragma once
// "Consumable Product Stock Ledger": the ledger of one consumable product over a period, in one
// godown or over all godowns mixed, with its opening line and totals.
#include "reportscreen.h"

class dropdownlst;

class stklgrcprd : public ReportScreen {
    Q_OBJECT
public:
    explicit stklgrcprd(bool allGodowns, QWidget* parent = nullptr);
    ~stklgrcprd() override;

    dropdownlst* productList() const { return m_product; }
    dropdownlst* godownList() const { return m_godown; }   // nullptr on the mixed ledger

protected:
    Outcome run(bool view) override;

private:
    bool m_all;
    int m_branchwise;
    qint64 m_branch;
    dropdownlst* m_product;
    dropdownlst* m_godown = nullptr;
};

void registerConsumableStockScreens();
