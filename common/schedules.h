#pragma once
// The debtor and creditor schedule lists of the working context (ctx().debsch, ctx().crdsch):
// every schedule id of its kind as a comma followed by the id right-aligned in 10 characters.
// An account's role follows from whether its schedule's 10-character id occurs in them.
#include <QString>

class Connection;

struct ScheduleLists {
    QString debsch;   // schedules of schtype 1, trade debtors
    QString crdsch;   // schedules of schtype 2, trade creditors
};

// The lists of the schedules of `c`, read in order of id so that every desktop gets the same
// text. Empty lists when the read fails.
ScheduleLists readScheduleLists(Connection* c);
// Rebuilds ctx().debsch and ctx().crdsch from the company connection.
void rebuildScheduleLists();

// The 10-character form of a schedule id that the lists hold.
QString scheduleKey(qint64 id);
bool isDebtorSch(qint64 id);
bool isCreditorSch(qint64 id);
// A debtor or creditor schedule: the account of such a schedule is a party.
bool isPartySch(qint64 id);
// The ids of a schedule list as whole numbers joined by commas ("3,17"), for an IN (...) of a
// statement; empty for an empty list. Anything in the list that is not a number is left out.
QString scheduleIds(const QString& list);
