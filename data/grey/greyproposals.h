#pragma once
// The proposals of the grey lines that ask a grey quality: the lot number of a product (its
// name's first seven characters, "-" and the count of its lines of the year plus one, stepping
// past lots already taken) or of the voucher's party and number, the last rate paid to the
// party, the grey quality's last lot; and the inward-number question of the short job-receipt
// line. Reads only: a proposal reserves nothing.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// The lot from the product's name and the lots of its counted lines (`lots`, trimmed):
// prefix + (count + 1), one step further while the proposal is taken, at most ten steps.
QString lotFromName(const QString& productName, const QStringList& lots);
// The product's lot proposal over its tpurl lines of the year in PUR books of kind 1 and PJR
// books; nothing when the read failed.
std::optional<QString> proposeProductLot(Connection* c, qint64 product, const QString& productName, const QDate& from, const QDate& to);
// GREYBN2LOTNO: the first two characters of the voucher party's name and the voucher's number.
std::optional<QString> proposePartyLot(Connection* c, const QString& headerTable, qint64 voucher);
// The price of the party's last PUR kind 1 line of the product (by date, then bn) from `from`
// up to the voucher's date `upto8`; 0 when there is none.
std::optional<Decimal> proposeGreyRate(Connection* c, qint64 product, qint64 party, const QDate& from, const QString& upto8);
// The lotno of the grey quality's last line (by date, then euid) in PUR kind 1 and PJR books,
// within the year and not after `upto8`; empty when there is none.
std::optional<QString> lastGreyQualityLot(Connection* c, qint64 quality, const QDate& from, const QDate& to, const QString& upto8);
// Another line of `table` of the party with this inward number within the year (the line
// `except` left out).
std::optional<bool> inwardNoUsed(Connection* c, const QString& table, qint64 party, const QString& inward, const QDate& from,
                                 const QDate& to, qint64 except);
