#pragma once
// What a screen may ask of the screen that opened it, through the hand-over record's
// callFromForm1 and formName1: the caller implements the interface, the opened screen casts the
// handed-on object to it (handedOn) and finds null when the caller does not serve it.
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

// A voucher list that a search screen answers: the found voucher is shown.
class VoucherBrowser {
public:
    virtual ~VoucherBrowser() = default;
    virtual qint64 invuid() const = 0;
    virtual void setInvuid(qint64 uid) = 0;
    // Shows the voucher whose uid is invuid().
    virtual void valfill() = 0;
};

// The current line of a voucher entry's line list, as a line screen's defaults.
struct HostLine {
    qint64 euid = 0, product = 0, taxType = 0, marka = 0, party2 = 0;
};

// A voucher entry as its line screens see it: its book, its bill number, and what it does after
// a line was saved.
class LineScreenHost {
public:
    virtual ~LineScreenHost() = default;
    virtual QString bookSubtype() const = 0;
    virtual int bookKind() const = 0;
    // The voucher number of the header.
    virtual QString headerBillNo() const = 0;
    // The party's bill number typed in the header (grey entry); empty where there is none.
    virtual QString partyBillNo() const { return {}; }
    // The type of the voucher's unit (unit challans), else 0.
    virtual int unitType() const { return 0; }
    // The current line of the entry's line list; all 0 when none.
    virtual HostLine lineDefaults() const { return {}; }
    // The lines the entry lists; -1 when it does not say (the server is counted).
    virtual int listedLineCount() const { return -1; }
    virtual void setCurrentLine(qint64 euid) = 0;
    // The bill totals; false when the run failed (its message has been shown), so a line save
    // in progress rolls back.
    virtual bool cmdcalc() = 0;
    // Rebuilds the line grid.
    virtual void rebuildLineGrid() = 0;
};

// A voucher entry as the order search sees it when it generates a slip for it.
class VoucherEntryHost {
public:
    virtual ~VoucherEntryHost() = default;
    virtual QString proposedSlipNo() const = 0;
    virtual QDate proposedSlipDate() const = 0;
    // The slip `uid` was generated: the entry shows it, no longer in add mode.
    virtual void slipGenerated(qint64 uid) = 0;
};

template <typename T>
T* handedOn(const QPointer<QObject>& screen)
{
    return dynamic_cast<T*>(screen.data());
}

// The book list of a cash or bank book as its voucher entry sees it: after each save the list
// reloads on the saved voucher, and the receipt/payment choice, when open, takes the focus to
// its "Receipts" button.
class CashBookHost {
public:
    virtual ~CashBookHost() = default;
    virtual void voucherSaved(qint64 uid) = 0;
};

// The bank slip register as its slip entry sees it: after each new slip the register reloads
// and stands on it.
class BankSlipHost {
public:
    virtual ~BankSlipHost() = default;
    virtual void slipSaved(qint64 uid) = 0;
};
