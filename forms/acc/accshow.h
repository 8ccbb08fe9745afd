#pragma once
// "Cash/Bank": the rows of one cash or bank book over a date range with the running balance
// from the book's opening, the current voucher in full, and the operations on vouchers (add
// and edit through the entry-mode choice and the voucher entry, delete, searches, the settled
// flag, the clearing date, the discount feed); or, opened from a ledger, one voucher only.
// Hand-over: bk21 (the book), LedgerEditMode and uid21 (single-voucher mode). Rights are those
// of menu id cashbk for a cash book and bankbk for a bank book.
#include "cashbook.h"
#include "voucherhosts.h"
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class clist;
class flc;
class txt;
class accemode;

class accshow : public QDialog, public CashBookHost {
    Q_OBJECT
public:
    explicit accshow(QWidget* parent = nullptr);
    ~accshow() override;

    // CashBookHost: the entry saved `uid`; the list reloads on it.
    void voucherSaved(qint64 uid) override;

    // Reads the list (opening, rows, totals) and stands on the held voucher.
    void load();
    void next();                // "Next"
    void add();                 // "Add (F2)"
    void edit();                // "Edit (F3)"
    void del();                 // "Del (F4)"
    void userDetail();          // "User Detail"
    bool findDate();            // "Find" of "Search By Date"
    bool findNumber();          // "Find" of "Search By V.No/Chq./D.D"
    void searchAllBanks();      // "Search in All Banks"
    void toggleSettled();       // Ctrl+F12
    void setClearDate();        // "Set"
    void discountFeed();        // F9
    void importExcel();         // "Import From Excel"
    void print();               // "Print": the voucher, cheque or letter print of the row
    void rtgsAdvice();          // "RTGS Advice" (bank books)
    void bulkPrint();           // "Bulk Vch Print"
    void slipPrint();           // "Bank Deposite Slip Print"
    // Order option: 1 entry date, 2 bank clearing date; reloads.
    void setOrder(int order);
    // The entry-mode choice open over the list (its "Receipts" takes the focus after a save).
    void setEntryMode(accemode* mode) { m_mode = mode; }

    const CashBook& book() const { return m_book; }
    bool singleVoucher() const { return m_single; }
    qint64 held() const { return m_unq; }
    Decimal opening() const { return m_opening; }
    int rowCount() const;
    int currentRow() const;
    bool chooseRow(int row);    // 0-based
    // A column of the current row.
    QVariant value(const QString& column) const;
    QLabel* field(const QString& name) const;
    txt *dateFrom, *dateUpto, *searchDate, *searchNumber, *clearDate;
    QPushButton *reloadButton, *addButton, *editButton, *delButton;
    QLabel *openingLabel, *totalsLabel, *discountLabel, *panelCaption, *settledLabel;
    flc* contraFlash;
    QTabWidget* pages;
    clist* listBox;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rowChanged();
    bool allowed(const QString& levels) const;
    // Edit's and Delete's refusals of a locked or auto-posted row.
    bool lockedRow();
    bool autoPosted();

    CashBook m_book;
    bool m_read = false;
    bool m_single = false;
    qint64 m_unq = -99;
    int m_order = 1;
    Decimal m_opening;
    QPointer<accemode> m_mode;
    QWidget* m_panel = nullptr;
    QWidget* m_gstBox = nullptr;
};

// "Entry Mode": the receipt or payment choice ahead of a new voucher; it stays open so that
// further vouchers of either kind can be entered until "Exit".
class accemode : public QDialog {
    Q_OBJECT
public:
    explicit accemode(QObject* book, QWidget* parent = nullptr);
    // Opens the voucher entry for a receipt (true) or a payment.
    void enter(bool receipt);
    QPushButton *receiptsButton, *paymentsButton;

private:
    bool m_addmode;
    qint64 m_bk21, m_unq21;
    QPointer<QObject> m_book;
};

// Registers accshow and accemode by module path.
void registerAccshowScreens();
