#pragma once
// Agent groups, with their address and commission.
#include "masterbase.h"

class masagtgrp : public MasterListBase {
    Q_OBJECT
public:
    explicit masagtgrp(QWidget* parent = nullptr);
};

class masagtgrpadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masagtgrpadd(QWidget* parent = nullptr);
protected:
    void collect(ValueBag& bag) const override;
};

