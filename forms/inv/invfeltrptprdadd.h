#pragma once
// The line window of a felt finish party report ("Item Modification Window"): party, product,
// inward and out numbers, than and rate of one line; the amount is than times rate. A new line
// leaves the window open for the next, whose out number follows; an edited line closes it.
// After each save the report entry (LineScreenHost) stands on the line, rebuilds its grid and
// copies its header onto the lines. The line checks reuse the line-entry family's SaveCheck rows.
#include "lineentry.h"

#include <QDialog>

class LineScreenHost;
class QPushButton;
class dropdownlst;
class txt;

class invfeltrptprdadd : public QDialog {
    Q_OBJECT
public:
    explicit invfeltrptprdadd(QWidget* parent = nullptr);

    // Reads the lists and, for a stored line, the line; false when the line cannot be read.
    bool Load();
    // Leaving the product list of a new line: its price becomes the rate.
    void productLeft();
    // The amount from than and rate.
    void cmdAmtCal();
    QVector<SaveCheck> saveChecks();
    // "Save": false when refused or not stored (said why).
    bool save();

    qint64 euid() const { return m_euid; }
    bool addMode() const { return m_addmode; }
    dropdownlst* partyList;
    dropdownlst* productList;
    txt* inwardBox;
    txt* outBox;
    txt* pcsBox;
    txt* rateBox;
    txt* amountBox;
    QPushButton* btnSave;
    QPushButton* btnExit;

private:
    Decimal value(txt* box) const;
    LineScreenHost* m_host = nullptr;
    qint64 m_invuid = 0, m_euid = -99;
    bool m_addmode = true;
};

void registerInvfeltrptprdaddScreen();
