#pragma once
// Standard narrations: written by the entry screen's own statements, without audit columns.
#include "masterbase.h"

class masnar : public MasterListBase {
    Q_OBJECT
public:
    explicit masnar(QWidget* parent = nullptr);
};

class masnaradd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masnaradd(QWidget* parent = nullptr);
protected:
    StmtResult write(const ValueBag& bag) override;
};
