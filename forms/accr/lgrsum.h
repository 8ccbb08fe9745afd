#pragma once
// The ledger summary: one account's ledger over a period as one line a month or a day (debits,
// credits, running balance) between its opening and closing lines, over this firm or, with
// "Mix Firm ", the same account (name and city) in every firm of the firm list.
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

class lgrsum : public ReportScreen {
    Q_OBJECT
public:
    explicit lgrsum(QWidget* parent = nullptr);
    ~lgrsum() override;

    dropdownlst* accountList() const { return m_accounts; }
    QButtonGroup* modeGroup() const { return m_mode; }
    QCheckBox* mixFirmTick() const { return m_mixFirm; }
    QCheckBox* firstFirmTick() const { return m_firstFirm; }
    // Re-reads the accounts; "Print" is enabled while there is one.
    void refreshAccounts();

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_accounts;
    QButtonGroup* m_mode;
    QCheckBox* m_mixFirm;
    QCheckBox* m_firstFirm;
};
