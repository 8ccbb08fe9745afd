#pragma once
// Reads of the TDS deposit report and the 26Q return: the challan lines (tdsl) of a range with
// their parties, natures and lower-deduction certificates. Each read returns false with the
// server's message when the server refused it.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <vector>

// A challan line of the deposit register, in the register's order.
struct TdsDepositLine {
    QString party, pan, nature;
    Decimal rate, cramt, tdsamt, interest, penaltyOther, tds;
    QString crdate, chdate;     // YYYYMMDD text as stored
    QString challanno, bsrcode;
};

// The lines whose challan date lies in [from, to], by challan number, date, lines of TDS zero
// or less first, party.
bool readTdsDeposits(int cn, const QDate& from, const QDate& to, std::vector<TdsDepositLine>* out, QString* why);

// One group of the deposit summary: a party at a rate.
struct TdsDepositSum {
    QString party, pan;
    Decimal rate, cramt, tds;   // tds: TDS, surcharge and cess only
};
bool readTdsDepositSummary(int cn, const QDate& from, const QDate& to, std::vector<TdsDepositSum>* out, QString* why);

// ---- 26Q --------------------------------------------------------------------------------------
enum class Return26qStyle { Style1 = 1, Style2 = 2 };

// A challan row: the passing lines of one challan (style 1: of one nature too) summed.
struct Return26qChallan {
    qint64 uid = 0;
    QString nature;             // style 1 only
    Decimal tdsamt, surcharge, cess, interest, penalty, other;
    QString chqno, bsrcode, chdate, challanno;
};

// A deductee row: one passing challan line.
struct Return26qDeductee {
    qint64 uid = 0, idMas = 0;
    QString nature;
    int dedCode = 0;
    QString pan, name, add1, add2, city, pin, state;
    QString crdate;             // YYYYMMDD
    Decimal cramt, rate, tdsamt, surcharge, cess;
};

struct Return26qCertificate {
    qint64 idMas = 0;
    Decimal rate;
    QString lwrtype, certno;
};

struct Return26qData {
    std::vector<Return26qChallan> challans;
    std::vector<Return26qDeductee> deductees;
    std::vector<Return26qCertificate> certificates;   // of the working year, in id order
    // The reason and number of the party's first certificate when its rate is the line's; both
    // empty otherwise.
    std::pair<QString, QString> certificateOf(const Return26qDeductee& d) const;
    // Whether the deductee row belongs to the challan row: the same challan, in style 1 of the
    // same nature too, so that two natures of one challan never list a line twice.
    static bool belongs(Return26qStyle style, const Return26qChallan& c, const Return26qDeductee& d);
};

// The lines with a credit date in [from, to] of parties with TDS settings; style 1 needs a nature
// and leaves out lines of `tds` zero unless `includeZero`. Certificates of [yearBegin, yearEnd].
bool readReturn26q(int cn, Return26qStyle style, const QDate& from, const QDate& to, bool includeZero,
                   const QDate& yearBegin, const QDate& yearEnd, Return26qData* out, QString* why);
