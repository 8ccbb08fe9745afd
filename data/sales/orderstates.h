#pragma once
// The states of a saved trading order or packing slip: cancelled, settled or on hold, each with
// its date, set or cleared on the header and on every line in one transaction. Cancelling and
// settling write off each line's undispatched bales; holding and every undo leave the bales.
#include <QDate>
#include <QString>

enum class OrderState { Cancel = 1, Settle = 2, Hold = 3 };

struct OrderStateChange {
    QString header, lines;  // tpzrh and tpzrl, or topenh and topenl
    qint64 uid = 0;
    OrderState state = OrderState::Cancel;
    bool set = true;        // false: undo, the date becomes 1 January 1990
    QDate date;
};

// false with the server's reason (or why the change was refused) in `error`.
bool changeOrderState(const OrderStateChange& change, QString* error);
