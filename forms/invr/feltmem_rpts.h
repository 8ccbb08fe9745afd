#pragma once
// The felt memo reports menu: the inward, stock and monthly stock registers, the challan
// registers and the charge summaries of the felt memo side.
#include "reportmenu.h"

class feltmem_rpts : public ReportMenu {
    Q_OBJECT
public:
    explicit feltmem_rpts(QWidget* parent = nullptr);
};

void registerFeltMemoReportScreens();
