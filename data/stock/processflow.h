#pragma once
// The day-by-day flow of one quality at outside processors: the process parties (not folding,
// named on a despatch of the issue books or a challan of the challan books from the stock start
// to To), each party's opening before the period and its balance moves of every day, as
// getProcessBal counts them (challans back with short pieces in, challans on and despatches out),
// the period's despatches of any book and party, and the challans of any book (kept for the
// parties only). Four statements (the balance terms, whose parties are the process parties; the
// names of those parties; the despatches; the challans), the balances summed per day in C++.
// Only reads.
#include "decimal.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

struct FlowQuery {
    QString start;              // stock start YYYYMMDD; empty: no lower bound
    QString from, to;           // the period, YYYYMMDD
    qint64 product = 0;
};

struct FlowParty {
    qint64 id = 0;
    QString name;
    Decimal opening;            // balance up to the day before From
};
struct FlowMove {
    QString date;
    int party = 0;              // index into parties
    Decimal pcs;                // the day's change of the balance
};
struct FlowDespatch {
    QString date, slno, party;
    Decimal pcs, meter;
};
struct FlowChallan {
    QString date, bn;
    int party = 0;              // index into parties
    Decimal pcs;                // without short pieces
};

struct FlowResult {
    bool ok = false;
    QString error;              // the server's words when a read was refused
    std::vector<FlowParty> parties;     // by name
    std::vector<FlowMove> moves;        // by date, then party
    std::vector<FlowDespatch> despatches;   // by date, party name, serial number
    std::vector<FlowChallan> challans;      // by date, party, bill as text
};

FlowResult buildProcessFlow(Connection* c, const FlowQuery& q);
// The statements of the balance terms, the despatches and the challans, in the order they run
// (books already read into them); empty with `error` set when the books could not be read.
QStringList processFlowSql(Connection* c, const FlowQuery& q, QString* error);
// The process parties among `ids` (the parties of the balance terms), by name; read between the
// first two.
QString processPartiesSql(const QList<qint64>& ids);
