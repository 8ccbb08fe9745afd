#pragma once
// The farmatex costing register.
#include "costregisterscreen.h"

class registerferma : public CostRegisterScreen {
    Q_OBJECT
public:
    explicit registerferma(int opt1, QWidget* parent = nullptr);
};
