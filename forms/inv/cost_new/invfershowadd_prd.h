#pragma once
// The farmatex batch entry of a company costing with trade ("Dozuzozoz"): cloth lines by product.
#include "finishbatchentry.h"

class invfershowadd_prd : public FinishBatchEntry {
public:
    explicit invfershowadd_prd(QWidget* parent = nullptr)
        : FinishBatchEntry(QStringLiteral("invfershowadd_prd"), BatchKindId::TradeFarmatex, parent)
    {
    }
};
