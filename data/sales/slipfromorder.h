#pragma once
// A packing slip made from a trading order: a new slip of the challan book with one line per
// line of the order, each order line's issued pieces (pcsr) raised by what its slip line took,
// all in one transaction on the company connection. The slip's header goes through the header
// save of the sales vouchers (the book's lock, the number test, the insert program, the audit),
// the order lines are locked and their dues tested again on the stored values, so two desktops
// never put one due on two slips. lstslip.ddd follows the commit.
#include "decimal.h"
#include <QDate>
#include <QString>

inline const char* const kNoOrderToGenerate = "No Order Found to Generate ";
inline const char* const kSlipAlreadyGenerated = "Packing Slip already generated for this Order";
inline const char* const kAcceptNegative = "Packing Slip already generated for this Order, Accept Negative ";
inline const char* const kDuplicateChallan = "Duplicate Challan No.";

// What the dues of an order's lines allow: the sums of their ordered pieces and of their dues
// (ordered less issued), with NEG_ORDCLR as `negative`.
enum class OrderDue { Generate, AlreadyGenerated, AskNegative };
OrderDue orderDue(const Decimal& ordered, const Decimal& due, bool negative);

struct SlipFromOrder {
    qint64 order = 0;           // the trading order (tpzrh uid)
    qint64 slipBook = 0;        // the challan book the slip is written to
    qint64 branch = 0;
    QString number;             // the slip number, as the entry proposes it
    QDate date;
    QString activePolicy;       // the active transit-insurance policy, read once by the caller
    // NEG_ORDCLR on: the user accepted a slip of an order with nothing due.
    bool acceptNegative = false;
};

struct SlipFromOrderResult {
    bool ok = false;
    qint64 uid = 0;             // the new slip
    QString message;            // a refusal, or the server's reason
    QString title;              // its box's title
};

SlipFromOrderResult generateSlipFromOrder(const SlipFromOrder& request);
