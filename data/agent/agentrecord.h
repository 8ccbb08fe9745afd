#pragma once
// What the sales vouchers ask of an agent (`magt`).
#include <QString>

// The refusal of a sales invoice, challan or packing slip, or trading order whose agent is
// locked for sales.
inline const QString kAgentBlocked = QStringLiteral("Agent is Blocked for Transactions");

// True when the agent `id` is locked for sales (`locksales` = 1). No agent (0) or an id no agent
// has is not blocked; a server error is logged and counts as blocked, so a voucher is never saved
// on a read that failed.
bool agentBlocked(qint64 id);
