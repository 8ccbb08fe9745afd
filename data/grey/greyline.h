#pragma once
// The figures and memories of the grey and job-work line screens: the quantity-and-rate
// computation and the grey sales line's fold and piece rows (pure), the lot-number proposal and
// the duplicate-lot test of job receipts, the rate memory in tmarka (party, product, marka,
// charge) and the stamp memory in mstamp of job receipts.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Connection;

struct GreyFigures {
    Decimal pcs, cut, meter, rate, spRate;
    QString priceOn;
    bool ignoreCut = false;
    bool jobReceipt = false;    // PJR: an ignore-cut meter gives the cut
    // Worked out.
    Decimal amount;
};

// An ignore-cut line keeps its typed meter (a job receipt with pieces gets cut = meter / pieces,
// not rounded); any other gets meter = pieces x cut. The amount is meter x rate on M, pieces x
// rate otherwise (P, K, F or blank), rounded to 2; a sales bill rate of 0 takes the rate.
void greyLineAmount(GreyFigures& f);

// The grey sales line: meter = gross meter x fold / 100, amount = meter x rate (neither rounded).
struct GreySalesFigures {
    Decimal gmeter, fold, rate;
    Decimal meter, amount;
};
void greySalesAmount(GreySalesFigures& f);

// The piece rows of a grey sales line: a row with a meter is one piece.
struct PieceSum {
    int pieces = 0;
    Decimal meter;
};
PieceSum pieceSum(const QVector<Decimal>& meters);

// One more than the highest lot number among `lots` (a text that is no number counts 0); "1"
// when there are none.
QString nextLotNo(const QStringList& lots);

// The lot proposal of a job receipt: over the lots of the book's lines in `table` dated within
// the year. Empty when the read failed.
QString proposeLot(Connection* c, const QString& table, qint64 book, const QDate& from, const QDate& to);

// A lot number used by a line of another voucher in tpurl within the year (lines whose product
// and marka exist); nothing when the read failed.
std::optional<bool> lotUsedElsewhere(Connection* c, const QString& lot, qint64 voucher, const QDate& from, const QDate& to);

struct RateKey {
    qint64 party = 0, product = 0, marka = 0, charge = 0;
};
// The price of the newest rate-memory row of the key: the latest date, among rows of one date
// the server's first, or with `latestUid` the last written.
std::optional<Decimal> rememberedRate(Connection* c, const RateKey& k, bool latestUid = false);
// The newest row of the key (as above) takes the rate and `date8` (also an older date); none: a
// row is inserted. False with the server's message in `error`.
bool keepRate(Connection* c, const RateKey& k, const Decimal& rate, const QString& date8, QString* error, bool latestUid = false);
// The stamp memory of the party, product and marka takes the marka's name (with the user and
// time of the change); none: a row is inserted.
bool keepStamp(Connection* c, qint64 party, qint64 product, qint64 marka, const QString& markaName, QString* error);
