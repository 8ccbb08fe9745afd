#pragma once
// A bank book set against its bank slips day by day: each side's receipts, payments and closing
// balance of every day either side has an entry, and the difference of the two balances. The
// book's opening is its account's opening in the working branch and its rows of every branch
// before the period; the slips' opening is the book's opening as per bank and its earlier slips.
// Both sides are summed per day by the server; only rows whose account is in the master count
// within the period.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

struct SlipReconSide {
    Decimal rec, pay;           // payments as a positive number
    Decimal bal;                // after the day's last entry, or carried when it has none
    bool entries = false;
};

struct SlipReconDay {
    QDate day;
    SlipReconSide book, slips;
    Decimal diff() const { return book.bal - slips.bal; }
};

struct SlipRecon {
    QString name;               // the book's
    Decimal bookOpening, slipOpening;
    QVector<SlipReconDay> days;
};

// The statements: the two openings and each side's per-day sums over the period.
QString slipReconBookOpeningSql(qint64 book, const QDate& from);
QString slipReconSlipOpeningSql(qint64 book, const QDate& from);
QString slipReconDaysSql(const char* table, qint64 book, const QDate& from, const QDate& to);

// Reads the book and builds the days. False with the server's reason when a read is refused.
bool readSlipRecon(qint64 book, const QDate& from, const QDate& to, SlipRecon& out, QString* why);
