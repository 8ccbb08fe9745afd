#pragma once
// The agents' commission summary (statement style 7): one row per marked agent with bills in the
// period, its sales without tax, the notes of every book as its returns, and the discount, net
// sale and commission worked document by document as the commission statement works them.
#include "agentstatement.h"

AgentStatement commissionSummaryStatement();
