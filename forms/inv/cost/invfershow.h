#pragma once
// The farmatex batch list ("Dozuzozoz").
#include "finishbatchlist.h"

class invfershow : public FinishBatchList {
public:
    explicit invfershow(QWidget* parent = nullptr) : FinishBatchList(BatchKindId::Farmatex, parent) {}
};
