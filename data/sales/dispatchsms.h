#pragma once
// The dispatch messages of a sales invoice: the texts to the party and to the agent in the
// long or the short format, and the queueing of one message per mobile number in tsmslog.
#include "decimal.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

struct DispatchFacts {
    QString bn, grno, grdt;     // grdt as server date text
    Decimal netamt, nobales;
    QString quality;            // the quality of the invoice's first line
    QString transporter, partyName, partyCity, company;
};

// The short format is used when the company's SMS code is one of the comma-separated codes
// of SMSSHORTCODES.
bool shortSmsFormat(const QString& code, const QString& shortCodes);
QString partyDispatchMessage(const DispatchFacts& f, bool shortFormat);
QString agentDispatchMessage(const DispatchFacts& f, bool shortFormat);

// A mobile number as the queue keeps it: the text's digits as a whole number, 0 without any.
Decimal smsNumberOf(const QString& text);

struct QueuedSms {
    Decimal number;
    QString text;
};
// Inserts one row per message for invoice `uid` of book `book`, all with the moment `at`, in
// one transaction on connection `conn`; a failed insert keeps none of them. False on failure.
bool queueDispatchSms(int conn, qint64 book, qint64 uid, const QList<QueuedSms>& messages, const QDateTime& at,
                      QString* error = nullptr);
