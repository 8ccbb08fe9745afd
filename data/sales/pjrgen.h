#pragma once
// The party job received voucher of a job-work challan sent to the other unit: a voucher of the
// first PJR book of unit 1 with the challan's party, date, number and lines, linked both ways
// (the voucher's uid_opnh, the challan's uid_pjr). A repeated run keeps the voucher's uid, so
// links to it survive: its header is written again and its lines replaced. One transaction.
#include <QDate>
#include <QString>

struct PjrChallan {
    qint64 uid = 0;             // the challan's header
    QDate date;
    QString number;             // the challan's number
    qint64 party = 0, agent = 0, transport = 0;
    qint64 branch = 0;
};

struct PjrResult {
    bool ok = true;
    qint64 uid = 0;             // the generated voucher; 0 when nothing was written
    QString error;              // shown by the caller
};

inline const QString kNoPjrBook = QStringLiteral("No PJR book of unit 1");

// Nothing is written for a challan without lines, nor without a PJR book of unit 1 (error
// kNoPjrBook).
PjrResult pjrgen(const PjrChallan& challan);
