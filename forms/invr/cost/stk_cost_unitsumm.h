#pragma once
// "Stock Position At Units": for every party, quality and marka, the balance at the end of the
// period in the grey godown and at each registered unit, side by side, with their total.
#include "reportscreen.h"
#include "xmlobj.h"

class stk_cost_unitsumm : public ReportScreen {
    Q_OBJECT
public:
    explicit stk_cost_unitsumm(QWidget* parent = nullptr);
    // Reads the balances and writes the report into `rep`, shown by nobody yet.
    // False when a read was refused (the server's words shown).
    bool draw(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    xmlobj m_rep;
};
