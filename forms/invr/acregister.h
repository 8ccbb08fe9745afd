#pragma once
// The registers menu of the accounts side: the sale, purchase, challan, entry tax and note
// registers, each opened with the run type it reads.
#include "reportmenu.h"

// The rows for the company: the unit challan register only for a cost centre.
ReportMenu::Options registersMenuOptions(bool costcenter, int busstype);

class acregister : public ReportMenu {
    Q_OBJECT
public:
    explicit acregister(QWidget* parent = nullptr);

protected:
    // "Sales Register" opens the business type's own sales register.
    QString moduleFor(const ReportButton& row) const override;
};

void registerRegistersMenu();
