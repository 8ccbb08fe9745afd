#pragma once
// The yarn agency's order search: the open trading orders of the order book by serial, by the
// lines' reference, date or party, settled and cancelled ones too, with their open lines; the
// generation writes a sales invoice of the voucher entry's book.
#include "invordsrch.h"

class ag_invordsrch : public invordsrch {
    Q_OBJECT
public:
    explicit ag_invordsrch(QWidget* parent = nullptr);
};

void registerAgInvordsrchScreen();
