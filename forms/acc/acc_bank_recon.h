#pragma once
// "Bank Reconciliation" of one bank book (hand-over bk21, bkname): the book's rows of a period,
// uncleared, cleared or all, with their clearing dates; the clerk sets a row's clearing date or
// makes it pending again; the foot gives the statement on the To date (balance as per the
// books, deposits and issues not cleared by then, balance as per the bank); Print writes the
// statement as a workbook. Writes only tcbl.clear and tcbl.clrdate, one row at a time.
#include "bankrecon.h"
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class clist;
class lbl;
class txt;

class acc_bank_recon : public QDialog {
    Q_OBJECT
public:
    explicit acc_bank_recon(QWidget* parent = nullptr);
    ~acc_bank_recon() override;

    // "Show": the rows and the foot of the period; false when the period is refused or a read failed.
    bool showRows();
    // "Set": the clearing date in the box on the current row; "Clear": the row pending again.
    bool setClearing();
    bool clearClearing();
    // "Print": the statement as a workbook (its file in `file`).
    bool print(QString* file = nullptr);

    void setRows(ReconRows rows);
    const CashBook& book() const { return m_book; }
    int rowCount() const;
    int currentRow() const;
    bool chooseRow(int row);     // 0-based
    QVariant value(const QString& column) const;
    const BankReconFoot& foot() const { return m_foot; }

    txt *dateFrom, *dateTo, *clearDate;
    QPushButton *showButton, *setButton, *clearButton, *printButton, *exitButton;
    QLineEdit *booksBox, *depositsBox, *issuesBox, *bankBox;
    clist* listBox;

protected:
    void reject() override;

private:
    bool periodValid();
    bool changeRow(const QDate& on);
    void rowChanged();
    void showFoot();

    CashBook m_book;
    bool m_read = false;
    bool m_leaving = false;
    ReconRows m_rows = ReconRows::Uncleared;
    BankReconFoot m_foot;
    QDate m_shownTo;
    QButtonGroup* m_kinds;
};

// Registers the screen by its module path.
void registerBankReconScreen();
