#pragma once
// "Journal Voucher": a new journal or a stored one of one journal book. The lines live in the
// work sets CrsrJrnlList and CrsrOlgr while the screen is open; the line screen enters and
// changes them (Enter on the list), Del marks a line for removal, and Save stores the journal
// with its ledger and bill-wise rows in one transaction (data/posting/journal.h).
// Hand-over: addmode21, uid21 (the journal), bkcode21 (the book's id) and callFromForm1 (the
// list that stands on the saved journal afterwards; null: none).
#include "decimal.h"
#include "jrnlhost.h"
#include "voucherentry.h"

#include <QHash>
#include <QPointer>

class QLineEdit;
class clist;
class txt;

class jrnlshowadd : public VoucherEntry, public JournalLineHost {
    Q_OBJECT
public:
    explicit jrnlshowadd(QWidget* parent = nullptr);
    ~jrnlshowadd() override;

    // VoucherEntryHost: a journal generates no slips.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    // JournalLineHost
    QString linesSet() const override;
    QString billsSet() const override;
    QString listSet() const override;
    QString accountsSet() const override;
    qint64 journalBook() const override { return m_book; }
    qint64 journalUid() const override { return m_uid; }
    QDate journalDate() const override;
    qint64 journalNumber() const override;
    void lineSaved() override;

    // Leaving the date box: a new journal proposes the next number of the date.
    void dateLeft();
    // Enter on the list: the line screen for the current row (the blank last row: a new line).
    void openLine();
    // Del on the list: the current line's amount becomes 0; the save removes it.
    void deleteLine();
    // After the line screen: every line takes the header's date and number, the list is rebuilt.
    void takeHeader();
    // "Save": true when the journal was stored (the screen then closes).
    bool save();
    // "Exit" or Esc, with its questions.
    void exitEntry() override;
    void buildList();

    qint64 savedUid() const { return m_uid; }
    qint64 number() const;
    void setNumber(qint64 n);
    txt* dateBox() const { return m_date; }
    clist* listBox() const { return m_list; }
    QLineEdit* debitTotal() const { return m_debit; }
    QLineEdit* creditTotal() const { return m_credit; }
    // 1-based row of the current list row, and the way to choose one.
    void chooseRow(int row);
    int currentRow() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();
    void readAccounts();

    qint64 m_book = 0;
    qint64 m_uid = 0;
    QHash<qint64, Decimal> m_stored;   // the lines as read: id and amount
    QString m_addUser, m_addTime;
    QPointer<QObject> m_caller;
    txt* m_date;
    txt* m_vno;
    clist* m_list;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
};
