#pragma once
// Payment reminders: the debtors' bills of the current firm and of every other firm of the
// combined-report list, bill by bill from the bill-wise rows up to the as-on date, and the
// lines of one party (name and city) with days from the posting date, interest and totals.
#include "dues.h"
#include "firms.h"
#include <QDate>

class Connection;

// One bill of a party in one firm (OsResult of the reminder).
struct RemRow {
    Decimal due;                // above zero a credit
    int cntr = 1;
    QString bn, bndt, compcode;
    QString name, city, add1, add2, add3, phone1, phone2;
    int crday = 0;
    Decimal intrate;
    qint64 id_msch = 0;
    QString disct, courier, agtname, agtcity;
    QString date, drrem;        // of the bill's earliest row
};

// A firm's statement (`db` empty: the current firm's tables, unqualified): its bill-wise rows
// up to the as-on date of its own debtors (schedule type 1) whose agent (the bill row's with
// `billRowAgent`, else the party's) is in its agent master, grouped into bills.
QString reminderSql(const QString& db, const QDate& asOn, bool billRowAgent);

struct RemGathering {
    QVector<RemRow> rows;       // the current firm's first, then the list's others in list order
    bool currentListed = true;  // false: the current database is not in the list
};
// The gathering over the list read from `sys`; false with "Firm <fcode>: " and the server's
// words (or the list's read failure); `out` is then untouched.
bool gatherReminders(Connection* c, Connection* sys, const QDate& asOn, bool agentFromMaster, RemGathering* out,
                     QString* error);

// The party list: distinct name, first address line and city, by name and city.
struct RemParty {
    QString name, add1, city;
};
QVector<RemParty> reminderParties(const QVector<RemRow>& rows);

// What the lines take of the options: the as-on date, credit days, above-due days, days in a
// year.
struct RemOptions {
    QDate asOn;
    bool crday = false;
    int abdue = 0;
    int ndyear = 365;
};
// The lines of the party (trimmed name and city) in the order name, bill date, firm, bill:
// its listed bills and credits, a blank line, the party total, a blank line, a blank line and
// the grand total.
QVector<DueLine> reminderLines(const QVector<RemRow>& rows, const RemParty& party, const RemOptions& o);
