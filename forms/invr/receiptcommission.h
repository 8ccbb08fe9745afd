#pragma once
// The agents' bill-by-receipt commission statement (statement style 8): each bill of a marked
// agent (the agent the bill names) with one line per receipt adjusted against it, its returns,
// due, the discount rate given in the bill and the commission rate that leaves the agent, the
// commission on each receipt and an approximate commission on the due; with "Print Part" each
// party's other bill-wise items. Lines are gathered for all agents, sorted and then printed.
#include "agentstatement.h"
#include "decimal.h"

// The discount given in a bill uses up the trade discount first, then the commission.
Decimal billCommissionRate(const Decimal& commission, const Decimal& tradeDiscount, const Decimal& billDiscount);

AgentStatement receiptCommissionStatement();
