#pragma once
// The group-wise annexure: the accounts of one account group with their balances as at a date
// of the user's choice, worked out by the group-balance build over working tables of its own;
// the print, and the ledger of a listed account.
#include "decimal.h"
#include <QDialog>
#include <memory>

class QLineEdit;
class TrialWorkTables;
class btn;
class clist;
class dropdownlst;
class txt;

class annex_grpwise : public QDialog {
    Q_OBJECT
public:
    explicit annex_grpwise(QWidget* parent = nullptr);
    ~annex_grpwise() override;

    clist* accountList() const { return m_list; }
    dropdownlst* groupPicker() const { return m_grp; }
    txt* dateBox() const { return m_date; }
    QLineEdit* debitTotal() const { return m_drTotal; }
    QLineEdit* creditTotal() const { return m_crTotal; }
    QLineEdit* linesExported() const { return m_lines; }
    QString listName() const { return m_listSet; }
    TrialWorkTables* tables() const { return m_tables.get(); }

    // "Show List": the build for the picked group and the date, then the list. False when the
    // build failed (said); the list is then empty.
    bool showList();
    void openLedger(int row);
    bool print(QString* file = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<TrialWorkTables> m_tables;
    QString m_listSet, m_grpSet;
    Decimal m_dr, m_cr;
    clist* m_list;
    dropdownlst* m_grp;
    txt* m_date;
    btn* m_show;
    QLineEdit* m_drTotal;
    QLineEdit* m_crTotal;
    btn* m_print;
    QLineEdit* m_lines;
    btn* m_exit;
};
