#pragma once
// "Packing Slip Report": the menu of the despatch reports over challans and packing slips.
#include "reportmenu.h"

class rptpslip : public ReportMenu {
    Q_OBJECT
public:
    explicit rptpslip(QWidget* parent = nullptr);
};
