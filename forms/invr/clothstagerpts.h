#pragma once
// The cloth stage stock reports menu: the party-wise stage summary and the grey stock ledger.
#include "reportmenu.h"

class stkrpts_jcstkrpts : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrpts_jcstkrpts(QWidget* parent = nullptr);
};

void registerClothStageReportScreens();
