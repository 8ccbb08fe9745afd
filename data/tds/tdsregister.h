#pragma once
// The TDS register's reads (deductions of ttdsl by nature and party, the summary by party and
// rate) and the challan generation from a register's rows: one challan per nature, one line per
// party, each deduction claimed by its line.
#include "decimal.h"
#include <QDate>
#include <QList>
#include <QString>
#include <vector>

class Connection;

// A deduction listed by the register, in its order (nature id, party name, date, bill number).
struct TdsRegisterRow {
    qint64 euid = 0, idMas = 0, natureId = 0;
    QString date, bn;           // date as stored, YYYYMMDD
    Decimal billamt, tdsrt, tdsamt, tdssc, tdssamt, tdsecess, tdseamt, tdshcess, tdshamt, tdstot;
    bool held = false;          // tdsch: already in a challan
    QString party, city, pan, nature;
};

// The deductions dated within [from, to] of the parties given (none: nothing), of parties with
// TDS settings and an existing nature; only pending ones (tdsch 0) when `pending`.
QString tdsRegisterSql(bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties);
bool readTdsRegister(int cn, bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties,
                     std::vector<TdsRegisterRow>* out, QString* why);

// A group of the summary: a party at one deducted rate, with the party's master rates.
struct TdsRegisterSum {
    qint64 idMas = 0;
    Decimal tdsrt, billamt, tdsamt, tdssamt, tdseamt, tdshamt, tdstot;
    bool hasSettings = false;
    Decimal masterRate, educess, seducess;      // of mastds
    bool hasCertificate = false;
    Decimal certificateRate;                    // the first certificate in [certFrom, certTo]
};
// The sums grouped by party and rate over the range (pending only when `pending`), whatever the
// party's settings; certificates whose validity lies within [certFrom, certTo].
bool readTdsRegisterSummary(int cn, bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties,
                            const QDate& certFrom, const QDate& certTo, std::vector<TdsRegisterSum>* out, QString* why);

// The challans made from a register's rows: headers in nature order, with their serials.
struct TdsGeneration {
    QList<qint64> headers;
    QList<qint64> serials;
    int lines = 0;
};
// One transaction: per nature in ascending id a header (the next serial over tdsh, under the
// lock of the first TDS book), dated `to`; per party of the nature in ascending id a line with
// the sums of its pending rows; those rows claimed by the line. Rows already in a challan are
// left out, also of an "all bills" register. False, with nothing written, when a step failed or
// another desktop claimed a row meanwhile.
bool generateTdsChallans(int cn, const std::vector<TdsRegisterRow>& rows, const QDate& to, TdsGeneration* out, QString* why);
