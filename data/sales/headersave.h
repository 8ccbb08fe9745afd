#pragma once
// The header save of a sales voucher and the numbering of its subtype: what a new voucher is
// proposed, what a first save and an edit save check, and the write of the header row in one
// transaction on the company connection. The book's row is locked for the whole save, so two
// desktops saving into one book queue, and the second sees the first one's number.
// No widgets here: the entry gathers the values and renders the result.
#include "partychecks.h"
#include "valuebag.h"
#include "voucherfamily.h"

#include <QDate>
#include <QString>
#include <functional>

struct NumberProposal {
    QString number;
    QDate date;
    qint64 party = 0;       // orders: the last order's party; 0 for none
};
// The proposal for a new voucher of `book` in the working branch and year (`nongst`: the notes'
// series).
NumberProposal proposeNumber(const VoucherFamily& family, qint64 book, int nongst);

// Grey and job-work vouchers: the serial (slno) of `family`'s vouchers counted by book, branch
// and year and, for unit challans, the family's process unit.
QString greyScope(const VoucherFamily& family, qint64 book, qint64 branch);

// Writes `number` and `date` as this desktop's last slip (lstslip.ddd).
void recordLastSlip(const QString& number, const QDate& date);

// The stored form of a voucher number: right-aligned in 10 characters for the subtypes that keep
// it in `bn`, trimmed for slips and orders.
QString storedNumber(const QString& subtype, const QString& number);
// The column that holds the number of `subtype` (bn, psno or slno).
QString numberColumn(const QString& subtype);

struct HeaderSave {
    VoucherFamily family;   // its subtype and tables
    qint64 book = 0, branch = 0;
    int bookKind = 0;       // the book's kind (the family's bktype)
    bool dupchl = false;    // the book takes repeated slip numbers
    bool addmode = true;
    qint64 uid = 0;         // the stored header of an edit save
    QString number;         // the number box
    // The number the entry proposed for this new voucher. A first save whose number is still
    // this one takes the next free number under the book's lock instead, so that desktops
    // saving into one book at once never refuse each other's proposals; a number the user
    // typed is checked as it stands.
    QString proposed;
    int nongst = 0;         // notes: the series the proposal counts in
    QDate date;
    QString reference;      // orders: the reference
    QDate refDate;
    bool assort = false;
    bool limitColumns = false;      // OSLISTININV: the extension's columns are written
    // The header values by column and "1" (NAME1, ID_MAS1, DATE1, ...): what the entry shows.
    ValueBag values;
    // Yes/No with No the default; through msg unless replaced.
    std::function<bool(const QString& text, const QString& title)> ask;
    // Grey and job-work vouchers: the company works with cost centres (a process challan then
    // keeps its unit fields), and the user let a unit challan keep a serial already stored.
    bool costcenter = false;
    bool serialConfirmed = false;
    // Unit despatches by the FIFO method: the serial stays as shown (a used one only with
    // serialConfirmed), and neither the audit columns nor the book's debit head are written.
    bool keepSerial = false;
    bool audit = true;
    // A save that is one step of a larger one (a slip made from an order): the refusal of a
    // taken number in the caller's words (empty: the subtype's), and lstslip.ddd left to the
    // caller, which writes it only once its own transaction has committed.
    QString dupMessage;
    bool callerRecordsSlip = false;
    // A first save whose `number` is the book's next one, read under the book's lock that the
    // caller's open transaction holds: neither the lock nor the tests of the number are repeated,
    // and the save opens no level of its own (the caller undoes its whole transaction when the
    // save fails).
    bool numberLocked = false;
    // The number and date are taken as they stand: the back-date question is not asked.
    bool backDateAccepted = false;
    // Columns written from `values` (by column and "1") in the save's own update, after and
    // over its own columns.
    QStringList extraColumns;
};

struct HeaderSaveResult {
    bool ok = false;
    qint64 uid = 0;
    QString number;         // the number a first save stored (orders: the serial), for the entry to show
    QString message;        // a refusal of the numbering or the server's message
    QString title;          // its box's title (empty: the error title)
    EntryFocus focus = EntryFocus::None;
    bool shown = false;     // the refusal was a question already answered
};

// Saves the header: the numbering questions, then under the book's lock the duplicate checks,
// the insert through the book's statement program (a first save) or the update by uid (an edit
// save), and the audit columns; one transaction, nothing left behind on a refusal or failure. A
// first save of a slip then records it in lstslip.ddd, unless the book takes repeated slips.
// Grey and job-work vouchers (values by column and "1": ID_MAS1, ID_MAS21, ID_DRCODE1, BN1 the
// reference, SLNO1 is taken from `number`, ...): under the book's lock the serial is taken again
// or tested by subtype, the header inserted through the family's program with its audit columns
// and the book's remembered debit account, or an existing header updated with the subtype's
// columns; one transaction.
HeaderSaveResult saveHeader(int conn, const HeaderSave& in);
// The columns an edit save of a grey voucher writes, beside the edit audit.
QStringList greyEditColumns(const QString& subtype, bool costcenter);
