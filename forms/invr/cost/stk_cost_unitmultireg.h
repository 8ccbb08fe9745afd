#pragma once
// "Unit Multiple Challan Register": every dyeing challan line of the registered dyeing units
// beside the Farmatex challan line that took it in and the felt challan line that took that in,
// each matched by the next stage's inward number read as the earlier challan's number.
#include "reportscreen.h"
#include "xmlobj.h"

class stk_cost_unitmultireg : public ReportScreen {
    Q_OBJECT
public:
    explicit stk_cost_unitmultireg(QWidget* parent = nullptr);
    // The challan lines of the period with their challans, markas, charges and units, in the
    // order candidates are matched.
    QString linesSql() const;

protected:
    Outcome run(bool view) override;

private:
    xmlobj m_rep;
};

void registerUnitMultiRegister();
