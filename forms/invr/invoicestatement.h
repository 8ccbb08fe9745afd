#pragma once
// The agents' invoice-by-invoice statement (statement style 9): each marked agent's invoices in
// date order across its parties, what was received of each with its whole tax share taken out
// of a positive receipt, the discount or adjustment and the signed due; with "Print Part" the
// agent's other bill-wise items and its goods returns; the agent's total, commission and TDS.
#include "agentstatement.h"

AgentStatement invoiceStatement();
