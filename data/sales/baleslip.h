#pragma once
// A packing slip made from a bale-wise trading order, whose order book may lie in another
// firm's database. First every master the order names (agent, transporter, party, pack, chart,
// complimentary item, product, stamp) is found in this company by name, or copied here from
// the order book, each copy a checked transaction of its own; a missing product goes through
// the product entry, with no transaction open. Then one transaction recounts the order's bales,
// tests its due bales, writes the slip with the linked ids, raises the order lines' issued
// pieces in the order book and recounts again. lstslip.ddd follows the commit.
#include "slipfromorder.h"
#include <QList>
#include <functional>

inline const char* const kNegativeOrder = "Negative Order Not Accepted, Balance:";
inline const char* const kProductCopyCanceled = "New Product addition is canceled, Process terminated";
inline const char* const kOtherFirmNeedsMultiple = "Order Book of other Firm needs Order Selection in Multiple Companies";

// Adds a copy of product `oldId` of database `db` through the product entry; the new product's
// id, or -99 when the user left without saving.
using ProductCopier = std::function<qint64(qint64 oldId, const QString& db)>;

struct BaleSlipRequest {
    SlipFromOrder slip;         // the order, the slip's book, branch, number, date, active policy
    QList<qint64> marked;       // the order lines (euid) the user marked; none: every line
    ProductCopier addProduct;
};

// True when the order book is this company's own database.
bool orderBookIsOwn();

SlipFromOrderResult generateSlipFromBaleOrder(const BaleSlipRequest& request);
