#pragma once
// "Stock Unit Quality /marka Ledger (Grey)": the movements of one quality and marka at one
// process unit with a running balance, all parties mixed or one party's goods only.
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class dropdownlst;

class stk_cost_unitpartyqltlgr : public ReportScreen {
    Q_OBJECT
public:
    explicit stk_cost_unitpartyqltlgr(QWidget* parent = nullptr);

    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* markaList() const { return m_marka; }
    dropdownlst* unitList() const { return m_unit; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* partyWise() const { return m_partyWise; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    dropdownlst* m_marka;
    dropdownlst* m_unit;
    dropdownlst* m_party;
    QCheckBox* m_partyWise;
    xmlobj m_rep;
};
