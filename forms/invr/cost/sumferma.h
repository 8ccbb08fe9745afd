#pragma once
// The farmatex costing analysis.
#include "costanalysisscreen.h"

class sumferma : public CostAnalysisScreen {
    Q_OBJECT
public:
    explicit sumferma(int opt1, QWidget* parent = nullptr);
};
