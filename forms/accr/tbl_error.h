#pragma once
// The difference in a trial balance, opened from the view over the opener's working tables: the
// schedule-wise debit and credit totals as at the build's date, their difference, and the
// accounts with a balance whose reporting schedule has no row, which drop out of the schedule
// totals. Read-only.
#include <QDialog>

class QLineEdit;
class btn;
class clist;

class tbl_error : public QDialog {
    Q_OBJECT
public:
    explicit tbl_error(QWidget* parent = nullptr);
    ~tbl_error() override;

    QLineEdit* dateBox() const { return m_date; }
    QLineEdit* debitTotal() const { return m_dr; }
    QLineEdit* creditTotal() const { return m_cr; }
    QLineEdit* difference() const { return m_diff; }
    clist* accounts() const { return m_list; }
    QString listName() const { return m_listSet; }

private:
    QString m_listSet;
    QLineEdit* m_date;
    QLineEdit* m_dr;
    QLineEdit* m_cr;
    QLineEdit* m_diff;
    clist* m_list;
    btn* m_exit;
};
