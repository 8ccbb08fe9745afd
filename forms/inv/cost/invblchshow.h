#pragma once
// The mercerise batch list of one process type ("Mercerise").
#include "finishbatchlist.h"

class invblchshow : public FinishBatchList {
public:
    explicit invblchshow(QWidget* parent = nullptr) : FinishBatchList(BatchKindId::Mercerise, parent) {}
};
