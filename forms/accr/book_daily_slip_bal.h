#pragma once
// "Cash/Bank Daily Balance " of a bank book against its bank slips: per day the book's and the
// slips' receipts, payments and balance and the difference of the balances, with both openings;
// "Print" writes the list. Hand-over: bk21 (the book), month21 (the title only).
#include "slipreconcile.h"
#include <QDialog>

class QLineEdit;
class btn;
class mygrid;
class txt;

class book_daily_slip_bal : public QDialog {
    Q_OBJECT
public:
    explicit book_daily_slip_bal(QWidget* parent = nullptr);
    ~book_daily_slip_bal() override;

    // Builds the list for the dates on the screen. False when the server refused (said so).
    bool load();
    // Writes the list as last built. False when it is empty (said so) or not written.
    bool print();

    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    mygrid* grid() const { return m_grid; }
    QLineEdit* bookOpeningBox() const { return m_bookOpening; }
    QLineEdit* slipOpeningBox() const { return m_slipOpening; }
    const SlipRecon& recon() const { return m_recon; }
    static QString listName() { return QStringLiteral("dailybal"); }

private:
    qint64 m_book;
    SlipRecon m_recon;
    txt* m_from;
    txt* m_to;
    mygrid* m_grid;
    QLineEdit* m_bookOpening;
    QLineEdit* m_slipOpening;
};
