#pragma once
// "Stock Summary (Grey)": the grey stock of job-receipt cloth per party, quality and marka over a
// period (opening, in, out, balance in pieces), from the grey ledger of every quality and marka;
// party by party (optionally valued at each marka's grey rate) or quality by quality.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

// One summary row: a party's sums over a quality and marka.
struct GreySummaryRow {
    QString masname, mascity, prdname, markaname;
    Decimal opnpcs, inpcs, outpcs, opnmeter, inmeter, outmeter, mgrate;
};

class stk_cost_greysummary : public ReportScreen {
    Q_OBJECT
public:
    explicit stk_cost_greysummary(QWidget* parent = nullptr);

    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* qualityWise() const { return m_qualityWise; }
    QCheckBox* partyWise() const { return m_partyWise; }
    QButtonGroup* order() const { return m_order; }
    QButtonGroup* dateBasis() const { return m_dateOrder; }
    QCheckBox* valuation() const { return m_valuation; }
    // Reads the period and writes the report into `rep`, shown by nobody yet.
    // False when a read was refused (the server's words shown).
    bool draw(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    dropdownlst* m_party;
    QCheckBox* m_qualityWise;
    QCheckBox* m_partyWise;
    QButtonGroup* m_order;
    QButtonGroup* m_dateOrder;
    QCheckBox* m_valuation;
    xmlobj m_rep;
};
