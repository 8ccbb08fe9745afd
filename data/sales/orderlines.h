#pragma once
// Challan lines drawn on trading order lines: the party's pending order lines of a product,
// the colour balance of a picked order line, the checks of a line against its order line and
// its save, which moves the order lines' issued pieces (pcsr).
//
// The order tables are named through orderTable(), so with PZRMULTIPLE on they are those of
// the order book's database; the challan tables (topenh, topenl, topnld, topnlc) are always
// the company's own. Everything runs on the company connection.
#include "decimal.h"
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// The pending list: the lines of `party` and `product` with a balance, neither settled nor
// cancelled, and the line `drawnOn` (the edited line's order line) whatever its state when it
// has that party and product. With ORDINBALES on only `drawnOn`, whatever it is (none for a new
// line). Columns: no, dt (dd/mm/yy), baleno, pcs and pcsdue (whole numbers as text of 7), tik
// (blank), desa, desb, pcsr, euid, uid, id_mprd, id_mas; ordered by order date. Empty when the
// order book's database cannot be named.
// `settledToo` lists open lines of settled and cancelled orders as well (the agency's list).
QString pendingOrderLinesSql(qint64 party, qint64 product, qint64 drawnOn, bool settledToo = false);

// Runs it into the result set `cursor`: 1 when it worked, negative when the server refused it
// (then `cursor` keeps its rows and `statement` holds the text that was refused).
int loadPendingOrderLines(const QString& cursor, qint64 party, qint64 product, qint64 drawnOn, QString* statement,
                          bool settledToo = false);

// The colour balance of order line `euid`: its ordered colours less those of this company's
// challan lines drawn on it, per colour name. When there is at least one such colour,
// `cursor` (in the layout of topnlc) is emptied and gets one row a colour; otherwise it is
// left as it was. Negative when the server refused the read.
int colourBalance(qint64 euid, const QString& cursor, bool* found = nullptr);

// The pieces a line may take from its order line: the ordered pieces as a whole number less
// the issued ones, plus the line's own earlier pieces when it stays on the order line it drew
// on, raised by ORDEXCESSVAR per cent when that is above 0.
Decimal allowedPieces(const Decimal& ordered, const Decimal& issued, const Decimal& ownEarlier);

inline const char* const kOverIssue = "Than/Pcs quantity is greater than from selected due list";
inline const char* const kOrderLineGone = "The selected order line is no longer stored; it was deleted meanwhile";

// Where a refused check puts the focus.
enum class OrderLineFocus { Stays, PendingList, Pcs, TaxType, Product, Chart, Packing, Comp, Meter };

struct OrderLineDetail {
    Decimal pcs, meter, cut;    // bundle rows: pieces per bundle and the bundles (as meter)
    QString colour, design;
};

struct OrderLine {
    qint64 uid = 0;             // the challan
    qint64 euid = 0;            // the line; a new line when addMode
    bool addMode = true;
    qint64 book = 0, branch = 0;
    // The order line picked (its pending-list row: ordered pieces as shown, issued pieces as
    // read), the order line the line drew on when the screen opened and its pieces then.
    qint64 recuid = -99;
    bool ticked = false;
    Decimal listOrdered, listIssued;
    qint64 oldrecuid = -99;
    Decimal oldpcs;
    qint64 openedProduct = 0;
    QString challanNo;          // the bale number, as the challan number

    qint64 product = 0, taxCategory = 0, chart = 0, packing = 0, comp = 0, foldCont = 0;
    Decimal amt, cut, pcs, meter, fullmeter, price, sprate, netprice, invdisc, invdiscamt, tpthan;
    bool ignorecut = false, supernet = false;
    QString priceon, fressec, desa, desb, goodsdtl, goodsdtlb, spmarka;
    // The stamp line: its stamp and fold (100 less the product's less-meter per cent).
    qint64 stamp = 0;
    std::optional<Decimal> fold;

    // The rows of the grid in use: saree or meter rows (pieces and meter both not 0 are
    // written), else bundle rows (pieces and bundles both not 0).
    bool bundleRows = true;
    QVector<OrderLineDetail> details;
    QString colourCursor;       // crsrColorDes, written with IS_CLRDES on
};

struct OrderLineCheck {
    bool ok = true;
    QString message;
    OrderLineFocus focus = OrderLineFocus::Stays;
};

// The checks before the tax-type question, then those after it, in the screen's order.
OrderLineCheck checkBeforeTaxQuestion(const OrderLine& line);
OrderLineCheck checkAfterTaxQuestion(const OrderLine& line);
// The tax-type question's text, or empty when the chosen category's rate is 5.
QString taxTypeQuestion(qint64 taxCategory);

struct OrderLineSaveResult {
    bool ok = false;
    qint64 euid = 0;
    QString error;              // shown with title; empty when the totals showed their own
    QString title;
    OrderLineFocus focus = OrderLineFocus::Stays;
};

// Moves `pieces` of a line on order line `orderLine` by `sign` inside the caller's transaction,
// relative to the stored counter: the order line is locked and read first. Raising with
// `checked` refuses (kOverIssue, focus on Pcs) pieces above allowedPieces of the stored figures;
// `picked` names the line the user ticked, whose removal meanwhile is refused as kOrderLineGone.
OrderLineSaveResult moveOrderLinePieces(const QString& orderLines, qint64 orderLine, const Decimal& pieces, int sign,
                                        bool checked, bool picked);

// Writes the line in one transaction: the order lines concerned locked and the allowed pieces
// checked again on their stored values, the line (a new one inserted first), the old order
// line lowered and the picked one raised, the bale issue row (ORDINBALES and PZRMULTIPLE), the
// detail rows, the colour rows (IS_CLRDES; the colour cursor is emptied afterwards) and the
// bill totals: `totals` when given (false rolls everything back), else the run on the stored
// voucher. Any failure rolls it all back.
OrderLineSaveResult saveOrderLine(const OrderLine& line, const std::function<bool()>& totals = {});
