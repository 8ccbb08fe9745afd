#pragma once
// The entry tax register: the purchase vouchers of any book that carry entry tax in a period,
// with the bill amount, the additions the tax is also levied on, the rate, the tax and totals.
#include "reportscreen.h"

class QCheckBox;
class branchselect;
class dropdownlst;

class registeretax : public ReportScreen {
    Q_OBJECT
public:
    explicit registeretax(QWidget* parent = nullptr);
    ~registeretax() override;

    dropdownlst* partyList() const { return m_party; }
    dropdownlst* debitList() const { return m_debit; }
    QCheckBox* partyTick() const { return m_partyTick; }
    QCheckBox* debitTick() const { return m_debitTick; }
    branchselect* branch() const { return m_branch; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_party;
    dropdownlst* m_debit;
    QCheckBox* m_partyTick;
    QCheckBox* m_debitTick;
    branchselect* m_branch;
};

void registerEntryTaxRegister();
