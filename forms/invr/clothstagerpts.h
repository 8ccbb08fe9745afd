#pragma once
// The cloth stage stock reports menu: the party-wise stage summary and the grey stock ledger.
#include "reportmenu.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QComboBox;
class dropdownlst;

class stkrpts_jcstkrpts : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrpts_jcstkrpts(QWidget* parent = nullptr);
};

// "Party Wise Summary": for one party and one stage, each quality's opening, inward, outward
// and closing pieces over the period; every branch counts.
class stkstage_mas_sum : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstage_mas_sum(QWidget* parent = nullptr);
    dropdownlst* party() const { return m_party; }
    // Items: the unit name; data: the stage number.
    QComboBox* stage() const { return m_stage; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_party;
    QComboBox* m_stage;
    xmlobj m_rep;
};

void registerClothStageReportScreens();
