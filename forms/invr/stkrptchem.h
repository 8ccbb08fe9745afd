#pragma once
// The consumable stock reports of a company without godowns: the menu "Colour / Chemical Stock
// Reports" with its branch choice, and "Consumable Products Stock Statement ": a line per ticked
// product with opening, inward, outward, balance and its value at the last cost read at opening.
#include "reportmenu.h"
#include "reportscreen.h"

class QCheckBox;
class QComboBox;
class dropdownlst;

class stkrptchem : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrptchem(QWidget* parent = nullptr);
};

class stkstmtchem : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstmtchem(QWidget* parent = nullptr);
    ~stkstmtchem() override;

    dropdownlst* groupList() const { return m_group; }
    dropdownlst* productList() const { return m_products; }
    QCheckBox* groupWise() const { return m_groupWise; }
    QComboBox* maxUsedIn() const { return m_maxUsed; }
    QCheckBox* maxUsedFilter() const { return m_maxFilter; }
    // Ticks or clears one product of the list (as Space on its row does).
    void mark(qint64 product);
    // Narrows the product list to the chosen group while "Group Wise" is ticked.
    void narrow();

protected:
    Outcome run(bool view) override;

private:
    int m_branchwise;
    qint64 m_branch;
    dropdownlst* m_group;
    dropdownlst* m_products;
    QCheckBox* m_groupWise;
    QComboBox* m_maxUsed = nullptr;
    QCheckBox* m_maxFilter = nullptr;
};

void registerChemStockScreens();
