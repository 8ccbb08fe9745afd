#pragma once
// The transporter's bill recorded on a received voucher (tpurh, or toprh for consumables
// purchases): the list of a book's vouchers of the working year to feed, and the save of one
// voucher's nine bill fields.
#include "decimal.h"
#include <QDate>
#include <QString>

// The header table of the list: toprh from the consumables purchase list, else tpurh.
QString billFeedTable(int oprh);

enum class BillFeedOrder { RefNo = 1, BillNo = 2, LrNo = 3 };
// The book's vouchers dated within the working year, of every branch, joined to their party,
// into the local result set `alias` (stxyn as yes/no). False when the server refused.
bool readBillFeed(const QString& table, qint64 book, BillFeedOrder order, const QString& alias, QString* error);

struct TransportBill {
    QString recno, bill;
    QDate billDate, payDate;    // null: none (stored as 1990-01-01)
    Decimal cess, disc, amount, paid;
    bool ignoreStx = false;
};
enum class BillFeedResult { Saved, NotDespatched, Gone, Refused };
// The nine fields of voucher `uid` in one UPDATE. A party job received voucher (`pjr`) with a
// line not taken on by a goods despatch (pcsr 0) is refused (NotDespatched) and nothing is
// written. Gone: no such voucher. Refused: the server's reason is in `error`.
BillFeedResult saveTransportBill(const QString& table, qint64 uid, bool pjr, const TransportBill& b, QString* error);
