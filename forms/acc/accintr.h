#pragma once
// "INTEREST RATE/L.F.NO. & BILL TO BILL" (menu lfno): every account with its interest rate,
// two ledger folios and the bill-wise flag; F3 opens accintrfed for the current account, which
// writes the four columns of its mas row together.
#include <QDialog>

class QLineEdit;
class clist;
class dropdownlst;
class txt;

class accintr : public QDialog {
    Q_OBJECT
public:
    explicit accintr(QWidget* parent = nullptr);
    ~accintr() override;

    void loadList();
    // F3: the edit screen for the current account; the list is read again after.
    void editAccount();
    qint64 currentId() const;
    bool chooseAccount(qint64 id);
    clist* listBox() const { return m_list; }

private:
    clist* m_list;
    dropdownlst* m_pick;
};

class accintrfed : public QDialog {
    Q_OBJECT
public:
    explicit accintrfed(QWidget* parent = nullptr);

    // "Save & Exit": the four columns written at once. False (the reason shown) when refused.
    bool saveAndExit();

    txt* rateBox() const { return m_rate; }
    txt* folioABox() const { return m_folioA; }
    txt* folioBBox() const { return m_folioB; }
    txt* outstandingBox() const { return m_out; }
    QLineEdit* nameBox() const { return m_name; }

private:
    qint64 m_account = 0;
    QLineEdit* m_name;
    QLineEdit* m_city;
    txt* m_rate;
    txt* m_folioA;
    txt* m_folioB;
    txt* m_out;
};
