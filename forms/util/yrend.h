#pragma once
// "Yearly Financial Closing and Setup": posts, reposts and removes the closing entries of a
// year (data/account/yearclose.h), and keeps the trading, profit and loss and capital
// parameters and the closing-stock lines.
#include "trialbal.h"
#include "yearclose.h"
#include <QDialog>

class QLabel;
class QTabWidget;
class btn;
class clist;
class dropdownlst;
class txt;

class yrend : public QDialog {
    Q_OBJECT
public:
    explicit yrend(QWidget* parent = nullptr);
    ~yrend() override;

    // "Yearly Posting".
    bool post();
    bool deletePosting();
    void pickPosting(int row);

    // "Setup": capital shares (local until saveAll) and the stock lines (written at once).
    void pickCapital(int row);
    bool addCapital();
    void deleteCapital();
    bool saveCapital();
    bool saveAll();
    void pickStock(int row);
    void addStock();
    bool deleteStock();
    bool saveStock();

    QTabWidget* pages() const { return m_pages; }
    txt* asOn() const { return m_asOn; }
    clist* postings() const { return m_postings; }
    dropdownlst* tradingBox() const { return m_trading; }
    dropdownlst* pnlBox() const { return m_pnl; }
    dropdownlst* capitalBox() const { return m_capital; }
    txt* ratioBox() const { return m_ratio; }
    clist* capitals() const { return m_capitals; }
    dropdownlst* openingBox() const { return m_opening; }
    dropdownlst* closingBox() const { return m_closing; }
    txt* stockNameBox() const { return m_stockName; }
    clist* stockLines() const { return m_stock; }
    bool capitalAddMode() const { return m_capAdd; }
    bool stockAddMode() const { return m_stockAdd; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void readPostings();
    void showCapitals(int row);
    void readStockLines(int row);
    void leave(int code);
    // Shows `lines` in `note`, hidden when there are none.
    static void showNote(QLabel* note, const QStringList& lines);

    TrialWorkTables m_tables;
    YearParams m_params;           // as stored when the screen opened
    QTabWidget* m_pages;
    txt* m_asOn;
    clist* m_postings;
    dropdownlst* m_trading;
    dropdownlst* m_pnl;
    dropdownlst* m_capital;
    txt* m_ratio;
    clist* m_capitals;
    dropdownlst* m_opening;
    dropdownlst* m_closing;
    txt* m_stockName;
    clist* m_stock;
    QLabel* m_accNote;             // why a stored trading or P&L account shows none
    QLabel* m_stockNote;           // the same for the picked stock line's accounts
    qint64 m_capEdited = 0;        // account of the capital row being edited
    qint64 m_stockId = 0;          // the stock line picked
    bool m_capAdd = true;
    bool m_stockAdd = true;
    bool m_leaving = false;
    bool m_refilling = false;
};

// Registers "forms\util\yrend" (menu id yend) and the posting-accounts and combined-report
// company-list screens of the settings screen.
void registerYrendScreen();
