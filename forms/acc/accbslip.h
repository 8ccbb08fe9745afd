#pragma once
// "Bank Slips of :": the bank slips of one bank book over a date range with the running
// balance from the book's opening as per bank, the selected slip in full, the filters, and the
// commands on slips: add and edit through the slip entry, delete, settle and re-open, the
// pay-in slip and the print of the list, the transfer into the bank book and its cancel. Every
// command on the selected slip first passes the one guard of bankslip.h. Hand-over: menuid1
// and bk21.
#include "bankslip.h"
#include "voucherhosts.h"
#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class clist;
class dropdownlst;
class txt;
class xmlobj;

// What tells one slip list from another: its screen name, its list and its title. The search
// lists the slips of every bank book: it has no opening and no balance, and its commands act on
// each slip's own book (Add on the register's).
struct SlipListMode {
    const char* objectName;
    const char* cursor;
    const char* title;          // the register's book's name follows
    bool search = false;
};
extern const SlipListMode kSlipRegister, kSlipSearch;

class accbslip : public QDialog, public BankSlipHost {
    Q_OBJECT
public:
    explicit accbslip(const SlipListMode& mode = kSlipRegister, QWidget* parent = nullptr);
    ~accbslip() override;

    void slipSaved(qint64 uid) override;

    // The opening and the list, standing on the remembered slip (else the last one).
    void load();
    void add();                 // "Add (F2)"
    void edit();                // "Edit (F3)"
    void del();                 // "Del (F4)"
    void settle();              // "Settel" / "Re-Open"
    void transfer();            // "Transfer To A/c F10"
    void cancelTransfer();      // "Cancel Transfer (F9)"
    void payInSlip();           // "Print"
    void printDisplay();        // "Print Current Display"
    bool findDate();            // "Find" of "Srch -Date"
    bool findSlip();            // "Find" of "Srch -Slip No."
    void mixSearch();           // "Mix Searching"
    void importExcel();         // "Import Excell"
    // The pay-in slip of the selected row's slip and the list as shown; false when there is
    // nothing to print.
    bool buildPayInSlip(xmlobj& rep) const;
    bool buildDisplayReport(xmlobj& rep) const;

    const bslip::SlipBook& book() const { return m_book; }
    bslip::SlipFilter filter() const;
    int rowCount() const;
    int currentRow() const;
    bool chooseRow(int row);    // 0-based
    QVariant value(const QString& column) const;
    QLabel* field(const QString& name) const;

    // The search has no opening box, city tick nor settle button (null there).
    txt *dateFrom, *dateTo, *openingBox = nullptr, *searchDate, *searchSlip;
    QCheckBox *partyTick, *lf1Tick, *lf2Tick, *amountTick, *chqTick, *cityTick = nullptr, *descTick;
    txt *lf1Box, *lf2Box, *amountBox, *chqBox, *cityBox, *descBox;
    dropdownlst* partyBox;
    QButtonGroup *kindGroup, *stateGroup;
    QPushButton *addButton, *editButton, *delButton, *settleButton = nullptr;
    QTabWidget* pages;
    clist* listBox;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rowChanged();
    // The selected row as a slip; false when no row is selected.
    bool selected(bslip::SlipRow& s) const;
    bool passes(bslip::Action a, bslip::SlipRow& s, bslip::SlipBook& b) const;
    // The book a selected slip's commands act on: its own in the search.
    bslip::SlipBook bookOf(const bslip::SlipRow& s) const;
    // Stands on the first listed row that `match` (0-based) takes; else says `notFound`.
    bool standOnFirst(const std::function<bool(int)>& match, const QString& notFound);

    const SlipListMode& m_mode;
    QString m_cursor;
    QString m_menuid;
    bslip::SlipBook m_book;
    bool m_read = false;
    qint64 m_uid = -99;
    qint64 m_party = 0;
};

// Registers the register by its module path.
void registerAccbslipScreens();
