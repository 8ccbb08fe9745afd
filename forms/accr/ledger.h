#pragma once
// The account ledger: one account's ledger rows for a period with its opening, running balance,
// totals and closing balance, filtered, sorted and marked on the View page, gathered over the
// ticked firms of the firm list with Mix Firm, stepped to the next account with entries. The
// Print page shares the period, the contra option and the firm ticks.
#include "decimal.h"
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class btn;
class clist;
class dropdownlst;
class lst;
class txt;

class ledger : public QDialog {
    Q_OBJECT
public:
    explicit ledger(QWidget* parent = nullptr);
    ~ledger() override;

    // The commands.
    void chooseAccount(qint64 id);    // a choice in the account list
    void view();                      // "View"
    bool build();                     // the build of the ledger for the chosen account and period
    void refreshList();               // the shown rows from the build's rows
    void toggleMark();                // Space on the highlighted ledger row
    void nextLedger();                // "Next Ledger"
    void newJournal();                // "New Journal Entry"
    void applyFilter();               // "Apply Filter" of the account list
    void toggleFirm(int row);         // Space on a firm of the firm list (0-based)

    // What the page shows.
    qint64 account() const { return m_account; }
    Decimal openingNumber() const { return m_opening; }
    Decimal selectedDebit() const { return m_selDr; }
    Decimal selectedCredit() const { return m_selCr; }
    QString shown(const char* name) const;   // the text of a box or label of the page by name
    clist* ledgerList() const { return m_lgr; }
    dropdownlst* accountList() const { return m_accounts; }
    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    txt* printFromBox() const { return m_printFrom; }
    txt* printToBox() const { return m_printTo; }
    txt* amountFilter() const { return m_fltAmt; }
    txt* narrationFilter() const { return m_fltDesc; }
    txt* chequeFilter() const { return m_fltChq; }
    QCheckBox* filterTick() const { return m_curFilter; }
    QCheckBox* mixFirmTick() const { return m_mixFirm; }
    QCheckBox* firstFirmTick() const { return m_firstFirm; }
    QCheckBox* scheduleTick() const { return m_schWise; }
    QCheckBox* agentTick() const { return m_agtWise; }
    dropdownlst* scheduleList() const { return m_schedules; }
    dropdownlst* agentList() const { return m_agents; }
    void setContra(bool yes);
    void setAmountSort(bool byAmount);
    void setCityOrder(bool cityFirst);
    lst* firmList() const { return m_firms; }
    lst* printFirmList() const { return m_printFirms; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* viewPage();
    QWidget* printPage();
    void loadAccounts();
    void refreshFrame();
    void rowChanged();
    void showTotals();
    void sumMarks();
    bool contraOn() const;

    QTabWidget* m_pages;
    dropdownlst* m_accounts;
    QButtonGroup* m_order;
    QCheckBox* m_schWise;
    QCheckBox* m_agtWise;
    dropdownlst* m_schedules;
    dropdownlst* m_agents;
    txt* m_from;
    txt* m_to;
    clist* m_lgr;
    QLabel* m_accountCaption;
    QButtonGroup* m_contra;
    QCheckBox* m_curFilter;
    txt* m_fltAmt;
    txt* m_fltDesc;
    txt* m_fltChq;
    QButtonGroup* m_sort;
    QCheckBox* m_mixFirm;
    QCheckBox* m_firstFirm;
    lst* m_firms;
    txt* m_printFrom;
    txt* m_printTo;
    QButtonGroup* m_printContra;
    lst* m_printFirms;

    qint64 m_account = 0;
    int m_nextFrom = 0;            // the account list's row (0-based) Next Ledger starts from
    qint64 m_filterSchedule = 0;   // the account list's conditions as last applied (0: none)
    qint64 m_filterAgent = 0;
    Decimal m_opening, m_selDr, m_selCr;
    bool m_refreshed = false;
    bool m_choosing = false;       // a choice is being passed between the list and the page
};

// Registers the ledger under its module path.
void registerLedgerScreen();
