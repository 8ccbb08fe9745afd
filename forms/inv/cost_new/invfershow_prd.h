#pragma once
// The farmatex batch list of a company costing with trade ("Dozuzozoz"), product-wise.
#include "finishbatchlist.h"

class invfershow_prd : public FinishBatchList {
public:
    explicit invfershow_prd(QWidget* parent = nullptr) : FinishBatchList(BatchKindId::TradeFarmatex, parent) {}
};
