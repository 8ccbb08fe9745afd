#pragma once
// The day book of one cash book: for a range of dates the entries of that cash book, of every
// bank book, of the journals and of the salary sheets in two columns, the accounts credited
// ("CREDIT (JAMA)") and those debited ("DEBIT (NAAME)"), with the cash in hand as opening and
// closing balance; "Print" writes it day by day with the balance brought and carried forward.
#include "cashvoucher.h"
#include "decimal.h"
#include "xmlobj.h"
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class btn;
class clist;
class date;
class txt;

namespace daybook {

// The statements of one range. Balances are positive with cash in hand; the column rows carry
// DATE (dd/mm/yyyy), type, name, AMT (text), uid, id_mas, id_mbook, id, dt (YYYYMMDD), book and
// amt (the absolute amount), in the order of date, book type, uid and name.
struct Statements {
    QString opening, credit, debit;
    QString both;   // the two columns in one read, a last column 0 for a credit, 1 for a debit
};
Statements statements(const CashBook& book, const QDate& from, const QDate& to);

// The builder: the opening balance and the two columns into the local sets `credit` and
// `debit`. False with the server's text when a read is refused; the sets are then not made.
bool build(const CashBook& book, const QDate& from, const QDate& to, const QString& credit, const QString& debit, Decimal* opening,
           QString* why);

} // namespace daybook

class jcbbuk : public QDialog {
    Q_OBJECT
public:
    explicit jcbbuk(QWidget* parent = nullptr);
    ~jcbbuk() override;

    // Builds and shows the range's columns. False when the server refused (said so; the lists
    // keep the last View).
    bool view();
    // Writes the printout of the last View. False before any View (said so) or when not written.
    bool print();
    // F5 in a list: that column's query again, for the last View's range.
    bool requeryColumn(bool credit);

    date* dateRange() const { return m_date; }
    clist* creditList() const { return m_credit; }
    clist* debitList() const { return m_debit; }
    QString creditSet() const { return m_creditSet; }
    QString debitSet() const { return m_debitSet; }
    QLineEdit* headBox() const { return m_hd; }
    // Opening and closing balance: the side shown (true: credit) and the amount.
    bool openingOnCredit() const;
    bool closingOnCredit() const;
    QString openingText() const;
    QString closingText() const;
    QLineEdit* creditTotal() const { return m_ltot; }
    QLineEdit* debitTotal() const { return m_rtot; }
    txt* lastPageBox() const { return m_lastpg; }
    QCheckBox* pagePerDate() const { return m_epage; }
    btn* viewButton() const { return m_view; }
    btn* printButton() const { return m_print; }
    Decimal dayopbal() const { return m_dayopbal; }
    // What the last print wrote: its cells and the rows after which a page ends.
    const std::vector<ReportCell>& lastCells() const;
    const QStringList& lastBreaks() const { return m_breaks; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Side {
        QLabel* label;
        QLineEdit* box;
    };
    Side amountSide(const char* name, const QString& caption);
    void showBalance(Side credit, Side debit, const Decimal& value, bool onCredit, const QString& caption);
    void showTotals();

    CashBook m_book;
    qint64 m_bkcode;
    QString m_bkname;
    Decimal m_dayopbal;
    QDate m_from, m_to;        // the last View's range
    bool m_viewed = false;
    QString m_creditSet, m_debitSet;
    date* m_date;
    btn* m_view;
    QLineEdit* m_hd;
    clist* m_credit;
    clist* m_debit;
    Side m_opCredit, m_opDebit, m_clCredit, m_clDebit;
    QLineEdit* m_ltot;
    QLineEdit* m_rtot;
    txt* m_lastpg;
    QCheckBox* m_epage;
    btn* m_print;
    btn* m_exit;
    std::vector<ReportCell> m_cells;
    QStringList m_breaks;
};
