#pragma once
// "Discount Feed": the rows of one cash or bank book over a date range, each with its discount,
// discount voucher number and discount bill number typed in the grid and stored by the row's
// own "Save" (those three columns of the row only; nothing is posted here).
// Hand-over: bkCode21 (the book), bksub (beginning with "B": a bank book, whose rows of every
// branch are listed; otherwise the working branch's only).
#include "cashvoucher.h"
#include <QDialog>

class QLabel;
class mygrid;
class txt;

class discfeedbulk : public QDialog {
    Q_OBJECT
public:
    explicit discfeedbulk(QWidget* parent = nullptr);
    ~discfeedbulk() override;

    // "Reload Data": the rows of the range now typed; unsaved changes are lost.
    void reload();
    // A row's "Save" (0-based); false when refused or not written.
    bool saveRow(int row);

    mygrid* grid;
    txt *fromBox, *toBox;
    QLabel *receivedLabel, *paymentLabel, *discountLabel;

private:
    void totals();
    CashBook m_book;
    bool m_bank = false;
};

void registerDiscfeedbulkScreen();
