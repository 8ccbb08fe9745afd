#pragma once
// The lines of a sales voucher as its entry changes them outside the line screens: the deletion
// of one line with the pieces it gives back, and the challans an invoice or performa challan
// takes over (copied in as lines, or only marked billed). Each change runs in one transaction on
// the company connection; a failure rolls it back, is logged, and leaves every row as it was.
// The bill totals are the caller's to run after a change.
#include "orderbook.h"
#include "voucherfamily.h"

#include <QDate>
#include <functional>
#include <optional>

// The line to delete and what decides its checks and its give-backs.
struct LineDelete {
    VoucherFamily family;
    qint64 uid = 0;             // header
    qint64 euid = 0;            // line
    int busstype = 0;           // business type of the company
};

struct LineRefusal {
    QString message;
    QString title;
    bool yesNo = false;         // shown with Yes and No; either answer ends the command
};

// The refusal of the deletion that comes before the question (the voucher keeps one line), or
// none.
std::optional<LineRefusal> lineDeleteGuard(const LineDelete& d);
// The refusals after the question, in their order: the line is missing, an order line with
// challans made from it, a line taken from a challan, slip, order or despatch, a billed slip
// line. None when the line may go.
std::optional<LineRefusal> lineDeleteRefusal(const LineDelete& d);
// Gives the line's pieces back to its inward or order line, deletes the line, its details and
// its colour rows, then recounts the order in bales where it is counted so: one transaction.
SalesResult deleteSalesLine(const LineDelete& d);

// One challan as the entry's challan list shows it.
struct ChallanPick {
    VoucherFamily family;
    qint64 bill = 0;            // header uid of the bill
    QString billNo;             // the bill's number as text
    QDate billDate;
    qint64 challan = 0;         // challan header uid
    bool copyLines = false;     // setting CHCOPYMODE: the challan's lines become lines of the bill
    bool costCentreUnit = false; // the unit challans of a cost-centre job-work book: no details
    // Run inside the tick's or untick's transaction after its rows were written (a consumables
    // bill's totals and posting); false takes the whole step back.
    std::function<bool()> within;
};

// The statement that lists the challans of `party` up to `endDate` that are unbilled or billed
// to `bill`, ordered by date and number: no, date, pcs, tik, amt, uid, uid_buid. Empty for a
// family without challans. `unit` is the screen's unit for the unit challans. A consumables bill
// lists the purchase challans of its own book `book` (serial, bags) dated from the start of the
// working year up to `endDate`.
QString challanListSql(const VoucherFamily& family, qint64 bill, qint64 party, qint64 unit, const QDate& endDate,
                       bool costCentreUnit, qint64 book = 0);

// The process challans (grey family, chflh) of book `book` up to `endDate` that are free and of
// `party`, or billed to `bill`, not challan-only, by date: the same columns, the amount being
// the challan's net amount. Empty without challans.
QString greyChallanListSql(const VoucherFamily& family, qint64 bill, qint64 party, qint64 book, const QDate& endDate);

// Bills challan `p.challan` to `p.bill`: its rows are locked, with copyLines its lines and their
// details are inserted as the bill's (a consumables bill's copies name the challan line in
// uid_cheuid), then the header and lines are marked only when no other bill holds them. Fails (rolled back, logged) when the challan is billed already or a
// statement is refused.
SalesResult selectChallan(const ChallanPick& p);
// Takes the challan back from the bill: with copyLines the bill's lines made from it and their
// details are deleted, then the marks of this bill are cleared.
SalesResult unselectChallan(const ChallanPick& p);
