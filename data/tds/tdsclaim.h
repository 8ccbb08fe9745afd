#pragma once
// Deductions (ttdsl) held by TDS challan lines (tdsl): a line takes the rows its user ticked,
// frees those it no longer holds, and a line or challan that goes frees all of its rows. A row
// is held by at most one line: a take that finds a row held by another line takes nothing.
// Each step is one transaction level (a savepoint inside the caller's save).
#include "nextnumber.h"
#include <QString>
#include <QVector>

class Connection;

inline const QString kTdsTakenText = QStringLiteral("Bill already taken in another Challan, Please Check");

// Marks the rows `euids` as held by line `line`; rows it holds already stay so. False (with
// `why`, kTdsTakenText when another line holds one) when any row could not be taken: none is.
bool tdsTake(Connection* c, const QVector<qint64>& euids, qint64 line, QString* why);
// Frees the rows line `line` holds except `keep` (empty: all of them).
bool tdsFreeLine(Connection* c, qint64 line, const QVector<qint64>& keep, QString* why);
// Frees the rows every line of challan `uid` holds.
bool tdsFreeChallan(Connection* c, qint64 uid, QString* why);

// The first book coded "TDS" (0 when there is none, -1 when the read failed).
qint64 tdsBook(Connection* c);
// The next challan serial, over all challans of the year: inside the insert's transaction, the
// TDS book's row locked so that two desktops never take the same one.
NextNumber tdsChallanSerial(Connection* c);
