#pragma once
// "Consumable Product Stock Ledger": the ledger of one consumable product over a period, in one
// godown, over all godowns mixed, or of a company without godowns, with its opening line and totals; "Consumable Product Stock
// Statement": every product's closing stock by godown with its price, value and consumption.
#include "reportscreen.h"

struct ChemStatement;
class xmlobj;

class dropdownlst;

class stklgrcprd : public ReportScreen {
    Q_OBJECT
public:
    enum class Ledger { Godown, AllGodowns, NoGodowns };
    explicit stklgrcprd(bool allGodowns, QWidget* parent = nullptr);
    explicit stklgrcprd(Ledger ledger, QWidget* parent = nullptr);
    ~stklgrcprd() override;

    dropdownlst* productList() const { return m_product; }
    dropdownlst* godownList() const { return m_godown; }   // nullptr on the mixed ledger

protected:
    Outcome run(bool view) override;

private:
    // The ledger without godowns: its own columns, and totals over the period's rows alone.
    Outcome runWithoutGodowns();
    Ledger m_ledger;
    bool m_all;
    int m_branchwise;
    qint64 m_branch;
    dropdownlst* m_product;
    dropdownlst* m_godown = nullptr;
};

class stkstmtcprd_gdwn : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstmtcprd_gdwn(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;

private:
    int m_branchwise;
    qint64 m_branch;
};

// The statement's cells: the title lines, a column per godown, a line per product and the totals.
void stockStatementReport(xmlobj& rep, const ChemStatement& st, const QDate& from, const QDate& to);

void registerConsumableStockScreens();
