#pragma once
// "T.D.S./T.C.S.": the menu of the TDS screens (challans, register, deposits, 26Q) and of the
// TCS and transport RCM registers, which are not part of this system.
#include "reportmenu.h"

class tds : public ReportMenu {
    Q_OBJECT
public:
    explicit tds(QWidget* parent = nullptr);
};

void registerTdsMenu();
