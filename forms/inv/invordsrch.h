#pragma once
// The order search of the sales vouchers: the trading orders of the order book found by
// reference, serial, date or party, the lines of the chosen order, and the packing slip made
// from it for the voucher entry that opened the screen (from the voucher list it only shows).
#include <QDialog>
#include <QVector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class clist;
class dropdownlst;
class mygrid;
class txt;

// What sets a variant of the order search apart: one row per variant.
struct OrderSearchKind {
    bool anyAtOpening;      // the match "Any" chosen at opening, else "Exact"
    bool dueBalesColumn;    // the order list's eighth column "Due Bales"
    bool balanceInBales;    // the lines' "Balance" in due bales, else in pieces due
    bool marksLines;        // the tenth column "Selection": Space marks a line with "#"
    bool bookCondition;     // only the orders of the voucher's order book
    bool pendingByBales;    // pending: bales due on the order, else pieces due on a line
    bool orderBookMasters;  // parties, products and detail names read from the order book
    // "Ref No." finds the order's serial and "Cont. No Wise" the lines' reference, an order
    // listed once per open line that matches (else the order's reference and serial).
    bool refBySerial;
    bool settledListed;     // settled and cancelled orders are listed too
    bool openLinesOnly;     // the grid holds the order's lines with pieces due only
    const char* family;     // what generation writes: "SIP" slips, "SLI" the agency's invoices
};

class invordsrch : public QDialog {
    Q_OBJECT
public:
    enum Option { RefNo = 1, ContNo = 2, DateWise = 3, PartyWise = 4 };
    explicit invordsrch(QWidget* parent = nullptr);
    invordsrch(const OrderSearchKind& kind, QWidget* parent);
    ~invordsrch() override;

    // The steps of the screen as plain functions.
    void chooseOption(int option);
    // Runs the search; false when it was refused (the message was shown).
    bool search();
    // Makes row `row` of the order list the current order and loads its lines.
    void showOrder(int row);
    // Fills the detail boxes from line `row` of the grid.
    void showLine(int row);
    // Generate Packing Slip; true when the slip was written and handed back.
    bool generate();
    void exitScreen();
    // Marks or unmarks line `row` of the grid (Space on the grid).
    void toggleMark(int row);
    // The euids of the marked lines.
    QList<qint64> markedLines() const;

    int option() const { return m_option; }
    qint64 currentOrder() const { return m_invuid; }
    bool searchOnly() const { return m_searchOnly; }
    txt* searchBox() const { return m_box; }
    QLabel* searchLabel() const { return m_boxLabel; }
    QRadioButton* anyMatch() const { return m_any; }
    QRadioButton* exactMatch() const { return m_exact; }
    dropdownlst* partyPicker() const { return m_party; }
    clist* orderList() const { return m_orders; }
    mygrid* lines() const { return m_grid; }
    txt* detail(int i) const { return m_details.value(i); }
    QPushButton* generateButton() const { return m_generate; }
    // The statement of the last search (for the benchmark and the log).
    QString lastStatement() const { return m_sql; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillParties();
    void loadLines();
    QString masters(const char* table) const;

    OrderSearchKind m_kind;
    qint64 m_orderBook = 0, m_slipBook = 0;
    bool m_searchOnly = false;
    qint64 m_invuid = -99;
    QString m_policy;
    int m_option = RefNo;
    QString m_sql;
    QButtonGroup* m_group;
    QLabel* m_boxLabel;
    txt* m_box;
    QRadioButton* m_any;
    QRadioButton* m_exact;
    QLabel* m_partyLabel;
    dropdownlst* m_party;
    QPushButton* m_search;
    clist* m_orders;
    mygrid* m_grid;
    QVector<txt*> m_details;
    QPushButton* m_generate;
    QPushButton* m_exit;
};

// The order search of bale-wise orders, whose order book may be another firm's.
class invordsrch_bales : public invordsrch {
    Q_OBJECT
public:
    explicit invordsrch_bales(QWidget* parent = nullptr);
};

void registerInvordsrchScreen();
