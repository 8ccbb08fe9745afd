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
#include <QStringList>
#include <QVariantList>
#include <optional>

struct HeaderSaveResult;
struct RawRow;
struct VoucherFamily;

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
    // The family written to: the packing slips (SIP), or the yarn agency's sales invoices
    // (SLI), which take one line per order line with pieces due, amounts left at 0, the
    // order's agency, supplier, payment term and due date on the header, and no number test.
    QString family = QStringLiteral("SIP");
};

struct SlipFromOrderResult {
    bool ok = false;
    qint64 uid = 0;             // the new slip
    QString message;            // a refusal, or the server's reason
    QString title;              // its box's title
    bool shown = false;         // the message has been shown already
};

SlipFromOrderResult generateSlipFromOrder(const SlipFromOrder& request);

// ---- What both order searches write --------------------------------------------------------

// The order's number and confirmation as a slip carries them: ORDRBYSNO makes the order's
// serial its number and the reference its confirmation; otherwise the other way round.
struct OrderMarks {
    QString ordno, confno;
    QDate orddt, confdt;
};
OrderMarks orderMarks(const QString& slno, const QString& bn, const QString& date8, const QDate& bdate);

// The header of a slip made from an order, by the ids of this company.
struct SlipHeader {
    qint64 party = 0, agent = 0, buyer = 0, transport = 0;
    QString station, name, add1, city, rstno, policy;
    OrderMarks marks;
    // The order's credit-limit extension (crlmtextrf, limitext), where the slip takes it.
    std::optional<std::pair<QString, Decimal>> limits;
};
// Writes the header of slip `in.number` inside the caller's transaction.
HeaderSaveResult saveSlipHeader(const VoucherFamily& family, const SlipFromOrder& in, const SlipHeader& h);

// The lines of order `order` of `orderLines`, locked, in the columns slipLineRow reads.
QString lockedOrderLinesSql(const QString& orderLines, qint64 order);
// The ids a slip line takes from its order line, which the caller may replace.
struct SlipLineIds {
    qint64 prd = 0, grp = 0, stcat = 0, stamp = 0, chart = 0, pack = 0, comp = 0;
};
SlipLineIds orderLineIds(const RawRow& l);
// The order line's euid, pieces and issued pieces of a row of lockedOrderLinesSql.
qint64 orderLineEuid(const RawRow& l);
Decimal orderLinePcs(const RawRow& l);
Decimal orderLinePcsr(const RawRow& l);
// The columns of a slip line and one line's values from a row of lockedOrderLinesSql.
const QStringList& slipLineColumns();
QVariantList slipLineRow(const RawRow& l, qint64 slip, const Decimal& pcs, const SlipLineIds& ids, const QString& number,
                         const QDate& date, const OrderMarks& marks, qint64 party, qint64 branch, qint64 book);
