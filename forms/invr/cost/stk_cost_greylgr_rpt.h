#pragma once
// "Stock Ledger (Grey)": the grey godown ledger of one party, quality and marka over a period,
// as one list of receipts and issues with running balances ("Single Col") or receipts beside
// issues ("Double Co."), in pieces and meters.
#include "reportscreen.h"
#include "stockledger.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

// The report of a ledger's rows into `rep` (started here); the titles name the quality and marka.
void writeGreyLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, bool doubleColumn, const QString& quality,
                     const QString& marka, const QString& period);

class stk_cost_greysummarypartyqltlgr : public ReportScreen {
    Q_OBJECT
public:
    explicit stk_cost_greysummarypartyqltlgr(QWidget* parent = nullptr);

    dropdownlst* partyList() const { return m_party; }
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* markaList() const { return m_marka; }
    QCheckBox* partyWise() const { return m_partyWise; }
    QButtonGroup* dateBasis() const { return m_dateOrder; }
    QButtonGroup* layout() const { return m_style; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_party;
    dropdownlst* m_quality;
    dropdownlst* m_marka;
    QCheckBox* m_partyWise;
    QButtonGroup* m_dateOrder;
    QButtonGroup* m_style;
    xmlobj m_rep;
};
