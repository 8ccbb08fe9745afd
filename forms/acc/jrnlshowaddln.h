#pragma once
// "Voucher Entry ": one line of a journal, new or stored, entered into the work sets of the
// journal entry (JournalLineHost, handed on in callFromForm1); nothing is written to the server.
// A bill-wise party's amount is spread over its bills in the bill-to-bill window first, which
// also yields the line's discount, interest and TDS. A new line's screen stays open after each
// save and proposes the amount that balances the journal.
// Hand-over: addmode21 (a new line), euid21 (the line's id; 0 for a new one).
#include "decimal.h"
#include <QDialog>

class JournalLineHost;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class dropdownlst;
class txt;

class jrnlshowaddln : public QDialog {
    Q_OBJECT
public:
    explicit jrnlshowaddln(JournalLineHost* host, QWidget* parent = nullptr);
    ~jrnlshowaddln() override;

    // Leaving the party list: its city and agent, and whether Save waits for an adjustment.
    void partyLeft();
    // Leaving "Search by INV No": the party that still owes that bill.
    void searchInvoice();
    // "Adjust Bill To Bill". True when the line may now be saved.
    bool adjustBills();
    // What the bill-to-bill window left in the adjustment set: its rows take the journal's date,
    // the line its discount, interest and TDS.
    void takeAdjustment();
    // "Save": the line into the work sets. False when refused.
    bool saveLine();

    // The chosen party keeps bill-wise outstanding for this journal's date.
    bool billWise() const;
    bool isNewLine() const { return m_new; }
    qint64 lineId() const { return m_lineId; }
    QString adjustmentSet() const { return m_adjSet; }

    dropdownlst* party() const { return m_party; }
    QLineEdit* city() const { return m_city; }
    txt* amount() const { return m_amount; }
    // "Debit" (row 0) or "Credit" (row 1).
    QListWidget* side() const { return m_side; }
    bool isCredit() const;
    void setCredit(bool credit);
    txt* narration(int i) const { return m_nar[i]; }
    QLineEdit* discount() const { return m_disc; }
    QLineEdit* interest() const { return m_intr; }
    QLineEdit* tdsBox() const { return m_tds; }
    dropdownlst* discountAccount() const { return m_discAc; }
    dropdownlst* tdsAccount() const { return m_tdsAc; }
    dropdownlst* agent() const { return m_agent; }
    txt* invoiceSearch() const { return m_inv; }
    QCheckBox* ignoreTcs() const { return m_tcs; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* adjustButton() const { return m_adjust; }

private:
    // The journal's difference and the side that balances it.
    void propose();
    void setAmounts(const Decimal& disc, const Decimal& intr, const Decimal& tds);
    qint64 chosenParty() const;
    // Opens the bill-to-bill window for this line; true when it came back with an adjustment.
    bool openBillWindow();

    JournalLineHost* m_host;
    bool m_new = true;
    qint64 m_lineId = 0;
    qint64 m_storedAccount = 0;
    qint64 m_adjustedParty = 0;     // the party of the adjustment in the set; 0: none
    QString m_adjSet;
    Decimal m_discAmt, m_intrAmt, m_tdsAmt;

    dropdownlst* m_party;
    QLineEdit* m_city;
    txt* m_amount;
    QListWidget* m_side;
    txt* m_nar[4];
    QLineEdit* m_disc;
    QLineEdit* m_intr;
    QLineEdit* m_tds;
    dropdownlst* m_discAc;
    dropdownlst* m_tdsAc;
    dropdownlst* m_agent;
    txt* m_inv;
    QCheckBox* m_tcs;
    QPushButton* m_save;
    QPushButton* m_exit;
    QPushButton* m_adjust;
};
