#pragma once
// "Party Wise L.R.Report" of a process house: the grey receipt lines of a period with the
// lorry receipt and reference of their vouchers, due to dispatch, dispatched to the units (with
// the first goods-despatch challan that took them) or all.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

class rpt_cost_lrpartywise : public ReportScreen {
    Q_OBJECT
public:
    explicit rpt_cost_lrpartywise(QWidget* parent = nullptr);
    ~rpt_cost_lrpartywise() override;

    QButtonGroup* kind() const { return m_kind; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* productTick() const { return m_productTick; }
    dropdownlst* productList() const { return m_product; }
    // The lines of a run with their vouchers and first despatch, in the report's order.
    QString selectionSql() const;

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_kind;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_productTick;
    dropdownlst* m_product;
    xmlobj m_rep;
};

void registerCostLrPartyWise();
