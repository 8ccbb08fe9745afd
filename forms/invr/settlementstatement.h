#pragma once
// The bodies of the 13-column due and commission statement (statement style 1): each bill of an
// agent matched with its bill-wise rows (received, returned, discount or adjustment, due, the
// first settlement and its days), the party's other entries and returns, the party's average
// days, the agent's total and its commission or its sales. What differs between the periods'
// rule sets is one row of the rule table; the matching is the same code.
#include "agentstatement.h"
#include "decimal.h"
#include <QString>
#include <QVector>
#include <memory>

class xmlobj;

struct SettlementRules {
    const char* body;
    bool greyPurchasesReturn;   // grey purchases are return books besides the credit notes
    bool taxOut;                // the tax part comes off amount, received and due
    bool tdsAndReturnAdjusted;  // received takes the party's TDS and the return adjustments off
    enum Returns { ReturnDocuments, NotesOncePerAgent, ReturnRows } returns;
    bool secondPassAnyDate;     // the second grouping pass takes rows of any bill date
    bool commissionLines;       // commission and TDS after the agent total; else the sales sums
    bool readsOnlyOpening;      // "Only Opening Bal" is read
};

// The rule table; the first row whose start the period reaches.
const SettlementRules& settlementRules(const QString& cfrom);

// One run's snapshot, read at its first agent and shared by the agents after it.
struct SettlementRun;
std::shared_ptr<SettlementRun> newSettlementRun();
bool settlementStep(SettlementRun& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand);
