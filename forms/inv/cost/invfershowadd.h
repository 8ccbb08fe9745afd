#pragma once
// The farmatex batch entry ("Dozuzozoz").
#include "finishbatchentry.h"

class invfershowadd : public FinishBatchEntry {
public:
    explicit invfershowadd(QWidget* parent = nullptr);
};
