#pragma once
// "Due Challan List": the pending packing slips (SIP) of a sales book for one party, ticked
// within the target book's item limit, with the bill's footer and L.R. details gathered from the
// ticked ones, turned into one sales invoice of the book or one proforma challan of a proforma
// book (data/sales/challan2inv).
#include "challanticks.h"
#include "decimal.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QPushButton;
class dropdownlst;
class txt;

class duechallantoinv : public ChallanTickScreen {
    Q_OBJECT
public:
    explicit duechallantoinv(QWidget* parent = nullptr);

    // Opening: the book, the active policy, the target family, then a refresh.
    void Load();
    // After the opening and every bill: the pending challans, the reset boxes, the party list and
    // the target book's next number.
    void refresh();
    // The next number, date and item limit of `book` in the target header table.
    void getinvno(qint64 book);
    // Leaving the party list.
    void partyChosen(qint64 party);
    // The party's pending challans by challan number.
    void showChallans();
    // Space on a row of the challan list (0-based).
    void tick(int row) override;
    // The footer and L.R. details from the ticked challans.
    void gather();
    // "To Performa Challan" ticked or not, and leaving the proforma book list.
    void proformaToggled(bool on);
    void proformaBookLeft();
    // After a change of a footer or L.R. box.
    void recalc();
    void policyRule();
    // "Add to Invoice": false when refused or the bill failed (shown).
    bool addToInvoice();

    int itemLimit() const { return m_itemLimit; }
    qint64 party() const { return m_party; }
    bool proforma() const { return m_pcselect; }
    QString targetHeader() const;

    dropdownlst* masList;
    QLabel* lblName;
    txt* invNo;
    txt* invDate;
    QCheckBox* pchallan;
    dropdownlst* performaBookList;
    QLabel* totbales;
    txt *amt, *lstamt, *sst, *onprcnt, *onamt, *forAmt, *less, *tpthan, *fret, *insu, *postag, *addamt, *totless, *totadd,
        *roff, *netamt;
    dropdownlst* tptdisp;
    dropdownlst* agtdisp;
    txt *nobales, *grno, *grdt, *station, *remark, *remarkb, *ordno, *orddt, *confno, *confdt, *weightpcs, *tptfret, *policyn;
    QCheckBox* istptcopy;
    QCheckBox* issepbale;
    QPushButton* cmdadd;
    QPushButton* cmdexit;

private:
    void readPending();
    void readParties();
    void showTotals();
    qint64 targetBook() const;

    QString m_menuid;
    qint64 m_book = 0;
    qint64 m_party = 0;
    bool m_pcselect = false;
    int m_itemLimit = 0;
    QString m_policyno;
    bool m_partyNoInsurance = false;
};

void registerDueChallanToInvScreen();
