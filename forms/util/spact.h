#pragma once
// "Special Activity": the special tasks of the utilities; the one kept here compares ledger
// balances with bill-wise outstanding.
#include <QDialog>

class btn;

class spact : public QDialog {
    Q_OBJECT
public:
    explicit spact(QWidget* parent = nullptr);
    btn* reconButton() const { return m_recon; }

private:
    btn* m_recon;
    btn* m_exit;
};
