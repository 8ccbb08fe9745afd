#pragma once
// "Due Challan List" of felt association billing: the pending challans of a sales book (stock-only
// ones never), ticked one by one or by a date range, become one sales invoice to the party chosen
// here, whatever the challans' parties (data/sales/feltchallans).
#include "challanticks.h"

#include <QDate>

class QLabel;
class QPushButton;
class dropdownlst;
class txt;

class felt_invgen : public ChallanTickScreen {
    Q_OBJECT
public:
    explicit felt_invgen(QWidget* parent = nullptr);

    void Load();
    // The pending challans read again without ticks, the number and date proposed, the list rebuilt.
    void refresh();
    // The list of the range "From" to "To" from the work table.
    void showChallans();
    // Space on a row of the list (0-based).
    void tick(int row) override;
    // "Select Chalans": every challan of the range ticked, the others not.
    void selectRange();
    // "Add to Invoice": false when refused or the invoice failed (shown).
    bool addToInvoice();

    QLabel* totalCount;
    txt* fromDate;
    txt* toDate;
    dropdownlst* masintlst;
    txt* invNo;
    txt* invDate;
    QPushButton* cmdselect;
    QPushButton* cmdadd;
    QPushButton* cmdexit;

private:
    void readPending();
    QString m_menuid;
    qint64 m_book = 0;
};

void registerFeltInvgenScreen();
