#pragma once
// The agents' due statement (statement style 5): every bill of a marked agent matched with its
// bill-wise rows, what was received, returned, given away and is still due, each party's other
// open items and the amount-weighted average days its settled bills took to be paid.
#include "agentstatement.h"
#include "decimal.h"
#include <QVector>
#include <functional>

class xmlobj;

// The interest basis the average days are stated in: 15 % over a year of 360 days. It cancels
// out of the average, which is worked out exactly without it.
inline const Decimal kAverageDaysRate = Decimal(15);
inline constexpr int kAverageDaysYear = 360;

// The average days of a party: (Σ bill products − Σ receipt products) ÷ settled amount, where a
// product is an amount times the days from its date to the period's end; whole days, halves
// away from zero. A settled amount of 0 divides by 1.
Decimal averageDays(const Decimal& billProducts, const Decimal& receiptProducts, const Decimal& settled);

AgentStatement dueStatement();

// The 13-column due statement (statement style 1): its frame (headings, the agents, page
// breaks, grand totals) around a per-agent body chosen by the period's start. A body adds its
// amount, other debit, received, return, disc/adj and due to `grand`; false stops the run.
using DueBody = std::function<bool(xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)>;
// "cmdReg12_new_14" from 1 April 2017, "cmdReg12_new" from 1 April 2016, else "cmdReg12".
QString dueBodyName(const QString& cfrom);
// An empty body takes the name's body away again.
void registerDueBody(const QString& name, DueBody body);
AgentStatement dueFrameStatement();
