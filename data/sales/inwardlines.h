#pragma once
// Job-work inward lines: the lines of party-job-received vouchers (PJR books) that a party's
// cloth came in on, found by the inward number kept in their bale number, with what the
// challan lines drawn on them (topenl by uid_recuid) have issued so far.
#include "decimal.h"
#include <QString>
#include <QVector>

struct InwardLine {
    qint64 euid = 0, product = 0;
    Decimal pcs, pcsr, meter, cut, price;
    Decimal issuedPcs, issuedMeter;     // summed over the challan lines that name it
};

// The inward lines of `party` (their second party) whose trimmed number is `number` trimmed,
// in euid order. False, with the server's message in `error`, when the read was refused.
bool inwardLines(const QString& number, qint64 party, QVector<InwardLine>* out, QString* error);
