#pragma once
// The party's due list that the sales voucher entry opens at save: the party's open bills up
// to the voucher date with their age, whether the credit-days or credit-amount limit is
// exceeded, and the extension of the limit that a user with the delete right on the entry's
// menu may grant with a reference text.
#include "partychecks.h"

#include <QDialog>

class QLabel;
class QPushButton;
class mygrid;
class txt;

class invshow_due_os_disp : public QDialog {
    Q_OBJECT
public:
    explicit invshow_due_os_disp(const DueListRequest& request, QWidget* parent = nullptr);
    ~invshow_due_os_disp() override;

    // Reads the party's limits and open bills and finds what is exceeded.
    void load();
    // Grants the extension: refused without a reference text or without the right.
    bool extend(const QString& reference);
    DueListResult result() const { return m_result; }

    int age() const { return m_age; }
    Decimal balance() const { return m_balance; }
    const QVector<OpenBill>& bills() const { return m_bills; }

    mygrid* grid;
    QLabel* limitsLabel;
    txt* referenceBox;
    QPushButton* btnExtend;
    QPushButton* btnClose;

private:
    DueListRequest m_request;
    EntryParty m_party;
    QVector<OpenBill> m_bills;
    int m_age = 0;
    Decimal m_balance;
    DueListResult m_result;
};

// Opens the due list modally and returns its four results.
DueListResult showDueList(const DueListRequest& request);
void registerDueListScreen();
