#pragma once
// The agents' commission statement (statement style 2): each bill and credit note of a marked
// agent taken without its tax, a discount rate off (unless the document's own less is larger
// than IGDISMAXRT allows), the party's, the agent's or, quality-wise, the product's commission
// rate on what is left; per agent the TDS and the net payable.
#include "agentstatement.h"
#include "decimal.h"

// TDS is deducted at this rate once an agent's commission reaches the threshold.
inline const Decimal kCommissionTdsRate = Decimal(5);
inline const Decimal kCommissionTdsThreshold = Decimal(15000);

// One document's figures: amount = net − tax, then discount, net receivable and commission,
// each rounded to whole rupees (halves away from zero) before the next is worked out.
struct CommissionFigures {
    Decimal amount, discount, netReceivable, commission;
};
CommissionFigures commissionFigures(const Decimal& amount, const Decimal& discountRate, const Decimal& commissionRate);
// The discount rate of a document: none when its less percentage is above `maxLess` or its
// goods amount is 0 (every credit note); else the party's rate (trdisc, then invdisc), else
// the agent's.
Decimal documentDiscountRate(const Decimal& goods, const Decimal& net, const Decimal& tax, const Decimal& rounding, const Decimal& maxLess,
                             const Decimal& partyTrdisc, const Decimal& partyInvdisc, const Decimal& agentTrdisc);
// TDS on an agent's commission: 5 % rounded to whole rupees from 15,000 on, else 0.
Decimal commissionTds(const Decimal& commission);

AgentStatement commissionStatement();
