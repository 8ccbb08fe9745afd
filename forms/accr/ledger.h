#pragma once
// The account ledger: one account's ledger rows for a period with its opening, running balance,
// totals and closing balance, filtered, sorted and marked on the View page, gathered over the
// ticked firms of the firm list with Mix Firm, stepped to the next account with entries. The
// Print page shares the period, the contra option and the firm ticks.
#include "decimal.h"
#include "ledgerprint.h"
#include <QDialog>
#include <QString>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
struct Firm;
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
    void openVoucher();               // Enter or F3 on the highlighted ledger row: its voucher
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

    // The Print page.
    void buildPrintList();            // the account list `lgrmassele` from masMysql
    void printLedger(bool view);      // "Print", or "View in Screen" with `view`
    void togglePrintTick();           // Space on the highlighted account (Multi Sele.)
    void tickAllPrint();              // F10: every listed account ticked, the next time none
    LedgerPrintOptions printOptions() const;
    LedgerPrint& printer() { return m_print; }
    lst* printAccounts() const { return m_printAccounts; }
    dropdownlst* printScheduleList() const { return m_prnSchedules; }
    dropdownlst* printAgentList() const { return m_prnAgents; }
    QCheckBox* printMixFirmTick() const { return m_prnMixFirm; }
    QCheckBox* printFirstFirmTick() const { return m_prnFirstFirm; }
    txt* lastPageBox() const { return m_lastPage; }
    QPushButton* printButton() const { return m_cmdPrint; }
    QPushButton* dmpViewButton() const { return m_cmdDmpView; }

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
    QVector<Firm> tickedFirms() const;
    QButtonGroup* choice(QGridLayout* g, int row, const QString& caption, const QStringList& captions, const QStringList& names,
                         int checked);
    void printChoiceChanged();
    QHBoxLayout* firmBlock(QWidget* page, const QString& suffix, QCheckBox** mix, QCheckBox** first, lst** list);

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
    QButtonGroup* m_selType;
    QButtonGroup* m_method;
    QButtonGroup* m_prnSort;
    QButtonGroup* m_multi;
    QButtonGroup* m_style;
    QButtonGroup* m_pageFormat;
    QButtonGroup* m_statement;
    QButtonGroup* m_invDetail;
    QButtonGroup* m_address;
    QButtonGroup* m_chqNar;
    QButtonGroup* m_pgIndex;
    QButtonGroup* m_output;
    dropdownlst* m_prnSchedules;
    dropdownlst* m_prnAgents;
    lst* m_printAccounts;
    txt* m_lastPage;
    QCheckBox* m_prnMixFirm;
    QCheckBox* m_prnFirstFirm;
    QPushButton* m_cmdPrint;
    QPushButton* m_cmdDmpView;
    QLabel* m_rowCounter;
    LedgerPrint m_print;
    qint64 m_prnSchedule = 0;      // the print list's schedule and agent as last chosen
    qint64 m_prnAgent = -99;
    bool m_tickAll = true;         // what the next F10 does

    qint64 m_account = 0;
    int m_nextFrom = 0;            // the account list's row (0-based) Next Ledger starts from
    qint64 m_filterSchedule = 0;   // the account list's conditions as last applied (0: none)
    qint64 m_filterAgent = 0;
    Decimal m_opening, m_selDr, m_selCr;
    QString m_shown;               // the set the list shows: the build's rows, or a filtered copy
    bool m_refreshed = false;
    bool m_choosing = false;       // a choice is being passed between the list and the page
};

// Registers the ledger under its module path.
void registerLedgerScreen();
