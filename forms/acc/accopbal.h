#pragma once
// "ACCOUNT OPENING BALANCES" (menu acopb): every account with its opening over all branches and
// in the working branch, the totals and their differences; F3 opens the opening of the current
// account (the net feed, or the opening bills of a bill-wise account), and the screen deletes
// every opening at once or imports the current account's opening from the older installation.
// The commands are plain functions, so tests drive them without the widgets.
#include "decimal.h"
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class clist;
class dropdownlst;
class lbl;
class txt;

class accopbal : public QDialog {
    Q_OBJECT
public:
    explicit accopbal(QWidget* parent = nullptr);
    ~accopbal() override;

    // Reads the list and its totals again and moves to the current account (or the first row).
    void loadList();
    // The statement the list is read by, for the working branch `branch`.
    static QString listSql(qint64 branch);
    // F3: the rights check, then the net feed or the opening bills; the list is read again after.
    void openAccount();
    // "Delete all Opening Balance".
    void deleteAll();
    // "Update From Old".
    void updateFromOld();

    // The current account (0 on an empty list) and the ways to choose one.
    qint64 currentId() const { return m_current; }
    bool chooseAccount(qint64 id);
    bool chooseRow(int row);        // 0-based

    // The totals boxes (debit, credit, branch debit, branch credit) and the difference boxes in
    // the same order; a hidden difference box shows nothing.
    Decimal total(int i) const;
    QLineEdit* totalBox(int i) const { return m_tot[i]; }
    QLineEdit* diffBox(int i) const { return m_diff[i]; }
    QLabel* diffLabel() const;
    QWidget* importBox() const { return m_importBox; }
    txt* asOnBox() const { return m_asOn; }
    clist* listBox() const { return m_list; }
    dropdownlst* picker() const { return m_pick; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rowChanged();
    void showTotals();

    clist* m_list;
    dropdownlst* m_pick;
    QLineEdit* m_tot[4];
    QLineEdit* m_diff[4];
    lbl* m_diffLbl;
    QWidget* m_importBox;
    txt* m_asOn;
    QPushButton* m_import;
    qint64 m_current = 0;
    bool m_shown = false;
};

// "Net Balance Feeding": the opening of one account (handover().mas21) in the working branch,
// as a debit or a credit; the account's branch opening comes in handover().opbal21.
class accopnetfed : public QDialog {
    Q_OBJECT
public:
    explicit accopnetfed(QWidget* parent = nullptr);

    // Leaving a box with a value other than 0 clears the other one.
    void debitLeft();
    void creditLeft();
    // "Save & Exit": writes the branch opening (credit - debit) and the account's total, and
    // closes. False, with the server's reason shown, when nothing was written.
    bool saveAndExit();

    txt* debitBox() const { return m_debit; }
    txt* creditBox() const { return m_credit; }
    QLineEdit* nameBox() const { return m_name; }

private:
    qint64 m_account = 0;
    QLineEdit* m_name;
    QLineEdit* m_city;
    txt* m_debit;
    txt* m_credit;
};
