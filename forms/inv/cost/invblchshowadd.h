#pragma once
// The mercerise batch entry of one process type.
#include "finishbatchentry.h"

class invblchshowadd : public FinishBatchEntry {
public:
    explicit invblchshowadd(QWidget* parent = nullptr);
};
