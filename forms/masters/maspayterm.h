#pragma once
// Payment terms: credit days and cash-discount percentage. Their Del only shows a notice.
#include "masterbase.h"

class maspayterm : public MasterListBase {
    Q_OBJECT
public:
    explicit maspayterm(QWidget* parent = nullptr);
protected:
    bool mayEdit() override { return rowCount() > 0; }
};

class maspaytermadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit maspaytermadd(QWidget* parent = nullptr);
};
