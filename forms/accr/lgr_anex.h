#pragma once
// The annexure's ledger: one account's rows from the first day of the working year to the
// annexure date, each with its running balance, the opening, totals and closing above them;
// a double click opens the voucher behind a row in its own screen, and the ledger is read again
// when that screen closes.
#include "decimal.h"
#include <QDate>
#include <QDialog>
#include <QHash>

class QLineEdit;
class btn;
class clist;

class lgr_anex : public QDialog {
    Q_OBJECT
public:
    explicit lgr_anex(QWidget* parent = nullptr);
    ~lgr_anex() override;

    qint64 account() const { return m_account; }
    clist* ledgerList() const { return m_list; }
    QLineEdit* accountBox() const { return m_accountBox; }
    QLineEdit* fromBox() const { return m_from; }
    QLineEdit* toBox() const { return m_to; }
    QLineEdit* openingBox() const { return m_opening; }
    QLineEdit* closingBox() const { return m_closing; }
    QLineEdit* debitBox() const { return m_debit; }
    QLineEdit* creditBox() const { return m_credit; }
    QLineEdit* narrationLine(int i) const { return m_nar[i]; }
    QLineEdit* linkedBookBox() const { return m_book; }
    // The list's result set: date, desa, dr, cr, bal, cd shown; date8, amt, id_mas, uid,
    // id_mbook, desb, des3, des4 kept.
    QString listName() const { return m_listSet; }

    // Reads the ledger again (opening, after each voucher visit). False when the read failed (said).
    bool fill();
    // Double click on list row `row` (0-based): the voucher behind it.
    void openVoucher(int row);

private:
    void follow();

    qint64 m_account = 0;
    QDate m_from8, m_to8;
    QString m_listSet;
    QHash<qint64, QString> m_bookNames;
    clist* m_list;
    QLineEdit* m_accountBox;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_opening;
    QLineEdit* m_closing;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
    QLineEdit* m_nar[4];
    QLineEdit* m_book;
    btn* m_exit;
};
