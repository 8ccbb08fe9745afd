#pragma once
// "Bank Statement Entry": adds and edits the bank slips of the register's book. A new slip
// starts from the last slip's date, number, type and side and the screen stays open after
// each save, so that the instruments of one pay-in slip follow one another; an edit closes
// after its save. A party that is the own account of another cash or bank book makes the slip
// a contra, written in that book too. Hand-over: uid21 (-99 a new slip), addmode21, bkcode21
// (the book) and callFromForm1 (the register, told of each new slip).
#include "bankslip.h"
#include <QDialog>
#include <QPointer>

class QListWidget;
class dropdownlst;
class txt;

class accbslipadd : public QDialog {
    Q_OBJECT
public:
    explicit accbslipadd(QWidget* parent = nullptr);

    // Leaving the party list: the contra flag and the agent.
    void partyLeft();
    // "Save"; true when the slip was written.
    bool save();
    bool contra() const { return m_contra; }
    bool addMode() const { return m_add; }

    txt *dateBox, *slipBox, *chqBox, *chqDateBox, *amountBox, *bankBox, *descBox, *nftBox;
    QListWidget *typeList, *sideList;
    dropdownlst *partyBox, *agentBox;

private:
    bslip::SlipBook m_book;
    bool m_add = true;
    qint64 m_uid = 0;
    qint64 m_parent = 0;
    bool m_contra = false;
    QPointer<QObject> m_host;
};

void registerAccbslipaddScreen();
