#pragma once
// "Bill to Bill Adjustment" of one book whose code is 'ADJ' (hand-over bk21, bkname): the list
// steps through the book's adjustment vouchers of the working year, one at a time with its
// bill-wise rows, and adds, edits and deletes them under the book's lock and the rights of menu
// id billadj. The entry acc_billadjadd takes a date, a party and a narration, opens the
// bill-to-bill window to match the party's open credits against its open debits, and saves one
// voucher (data/posting/billadjust.h).
#include "billadjust.h"
#include "cashvoucher.h"
#include "voucherlist.h"
#include <QDialog>
#include <QPointer>

class QLineEdit;
class clist;
class dropdownlst;
class txt;

class acc_billadj : public VoucherList {
    Q_OBJECT
public:
    explicit acc_billadj(QWidget* parent = nullptr);
    ~acc_billadj() override;

    // Reads the book's vouchers and shows the last.
    void Load();
    void showVoucher() override;

    bool addVoucher();          // "Add (F2)"
    bool editVoucher();         // "Edit (F3)"
    bool deleteVoucher();       // "Del (F4)"

    bool shown() const { return m_invuid > 0 && m_uids.contains(m_invuid); }
    const QVector<qint64>& vouchers() const { return m_uids; }
    QString field(const char* name) const;
    clist* rowsBox() const { return m_rows; }

protected:
    QString commandMenu() const override { return QStringLiteral("billadj"); }

private:
    void readVouchers();
    bool openEntry(qint64 uid);
    bool lockedVoucher() const;

    CashBook m_book;
    QVector<qint64> m_uids;
    QHash<QString, QLineEdit*> m_fields;
    clist* m_rows = nullptr;
};

class acc_billadjadd : public QDialog {
    Q_OBJECT
public:
    explicit acc_billadjadd(QWidget* parent = nullptr);
    ~acc_billadjadd() override;

    // Opens the bill-to-bill window on the party's items ("Adjust Bills").
    bool adjust();
    // "Save": the voucher in one transaction; false with the refusal shown.
    bool save();

    const BillAdjVoucher& voucher() const { return m_v; }
    void choose(qint64 party);
    txt *dateBox, *narrationBox;
    dropdownlst* partyBox;
    QPushButton *adjustButton, *saveButton, *exitButton;
    clist* matchedBox;
    QLineEdit *vnBox, *creditBox, *debitBox;

private:
    void takeValues();
    void showMatches();

    BillAdjVoucher m_v;
    qint64 m_setParty = 0;      // the party the adjustment set was read for
    QPointer<QObject> m_host;
};

void registerBillAdjScreens();
