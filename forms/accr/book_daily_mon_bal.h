#pragma once
// The receipts, payments and running balance of one cash or bank book, one row a day or a
// month, with the opening at the start of the period and the totals; "Print" writes the list.
#include "decimal.h"
#include <QDialog>

class QLineEdit;
class btn;
class mygrid;
class txt;

class book_daily_mon_bal : public QDialog {
    Q_OBJECT
public:
    explicit book_daily_mon_bal(QWidget* parent = nullptr);
    ~book_daily_mon_bal() override;

    // Reads the list for the dates on the screen. False when the server refused (said so).
    bool load();
    // Writes the loaded list as a workbook. False when it is empty (said so) or not written.
    bool print();

    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    mygrid* grid() const { return m_grid; }
    QLineEdit* openingBox() const { return m_opening; }
    QLineEdit* receiptsBox() const { return m_receipts; }
    QLineEdit* paymentsBox() const { return m_payments; }
    Decimal opening() const { return m_openingValue; }
    static QString listName() { return QStringLiteral("bookbal"); }

private:
    qint64 m_book;
    bool m_monthly;
    QString m_name;
    QChar m_letter;
    Decimal m_openingValue;
    txt* m_from;
    txt* m_to;
    mygrid* m_grid;
    QLineEdit* m_opening;
    QLineEdit* m_receipts;
    QLineEdit* m_payments;
    btn* m_reload;
    btn* m_print;
    btn* m_exit;
};
