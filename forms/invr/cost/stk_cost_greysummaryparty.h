#pragma once
// The grey stock summaries read with one grouped query each: "Stock Summary Party Wise All
// Quality (Grey)" for one party and "Stock Summary All Quality & All Party (Grey)" for all, per
// party, quality and marka: receipts less despatches to parties, grey returns and despatches
// to units.
#include "reportscreen.h"
#include "xmlobj.h"

class dropdownlst;

class GreyStockSummaryQuery : public ReportScreen {
    Q_OBJECT
public:
    dropdownlst* partyList() const { return m_party; }     // none on the all-party screen

protected:
    GreyStockSummaryQuery(bool oneParty, QWidget* parent);
    Outcome run(bool view) override;

private:
    bool m_oneParty;
    dropdownlst* m_party = nullptr;
    xmlobj m_rep;
};

class stk_cost_greysummarypartyqlt : public GreyStockSummaryQuery {
    Q_OBJECT
public:
    explicit stk_cost_greysummarypartyqlt(QWidget* parent = nullptr) : GreyStockSummaryQuery(true, parent) {}
};

class stk_cost_greysummaryall : public GreyStockSummaryQuery {
    Q_OBJECT
public:
    explicit stk_cost_greysummaryall(QWidget* parent = nullptr) : GreyStockSummaryQuery(false, parent) {}
};
