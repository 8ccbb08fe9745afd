#pragma once
// Dispatched bales of an order line counted from its challan lines. Two rules are kept apart on
// purpose, since the registers differ: the quarter rule from the dispatched pieces (with the
// bale numbers as a check), and the plain count of distinct bale numbers (countBales of the bill
// totals, blanks counting as one number).
#include "decimal.h"
#include <QStringList>

// The dispatched bales of a line of B ordered bales and P ordered pieces, whose challan lines
// carry D pieces and K distinct non-empty bale numbers: d = D x B / P worked exactly, its
// fraction taken to quarters (above 0.10 up to 0.30 a quarter, 0.31 to 0.60 a half, 0.61 to 0.90
// three quarters, 0.91 and above a whole bale, any other fraction nothing); K bales when K is B;
// B when D is above P. A line without bales or pieces gives K when K is B, else 0.
Decimal quarterBales(const Decimal& D, const Decimal& P, const Decimal& B, int K);

// The number of distinct non-empty bale numbers (trimmed): K of the quarter rule.
int filledBaleNumbers(const QStringList& balenos);

// An order line's bales counted from its challan lines (of one or several firms): despatched is
// the number of distinct non-blank bale numbers, due what is ordered less despatched less
// cancelled (negative when more bales went out than were ordered).
struct OrderLineBales {
    Decimal despatched, cancelled, due;
};
OrderLineBales orderLineBales(const Decimal& ordered, const Decimal& cancelled, const QStringList& balenos);
