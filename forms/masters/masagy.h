/*
 * Declares the agency list and entry screen, which add only constructors to their bases.
 */
#pragma once
// Agencies of the agency trade.
#include "masterbase.h"

class masagy : public MasterListBase {
    Q_OBJECT
public:
    explicit masagy(QWidget* parent = nullptr);
};

class masagyadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masagyadd(QWidget* parent = nullptr);
};
