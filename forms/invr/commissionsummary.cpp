/*
 * Condenses the commission of each marked agent into one row and closes with a grand total. As in
 * the commission statement, the first agentStep() call reads all agents' documents into a shared
 * Run and the later calls pick their own from it. The rates and rounding come from that
 * statement's public functions, applied to whole documents and not to quality groups.
 */
#include "commissionsummary.h"
#include "agentdocuments.h"
#include "commissionstatement.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "xmlobj.h"
#include <memory>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

enum Grand { GSales, GReturn, GDiscount, GNet, GCommission, GCount };

struct Run {
    CommissionDocuments docs;
    bool read = false;
};

bool agentStep(Run& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)
{
    if (!run.read) {
        // Marked as read even if the attempt fails, so the query and its error message are not
        // repeated for the next agent.
        run.read = true;
        QString why;
        if (!run.docs.read(Connection::get(ctx().compcn), in, takenAgents(in, AgentRule::Marked), &why, true)) {
            msg::serverError(why);
            return false;
        }
    }
    if (!run.docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    const QVector<CommissionDocument> docs = run.docs.documents(agent.id);
    // Without at least one bill the agent gets no row, and its notes do not reach the grand total.
    if (std::none_of(docs.begin(), docs.end(), [](const CommissionDocument& d) { return d.kind == 1; })) return true;
    const Decimal maxLess = setting(QStringLiteral("IGDISMAXRT")).toDecimal();
    // Laid out like the grand vector, which lets the loop at the end add the two position by
    // position.
    Decimal sums[GCount];
    for (const CommissionDocument& d : docs) {
        // A bill's base keeps its rounding; a note's (already negative) leaves it out.
        const Decimal base = d.net - d.tax;
        const Decimal discRate = documentDiscountRate(d.goods, d.net, d.tax, d.rounding, maxLess, d.partyTrdisc, d.partyInvdisc, agent.trdisc);
        const CommissionFigures f = commissionFigures(base, discRate, d.partyComm.isZero() ? agent.comm : d.partyComm);
        // Returns are shown as a positive figure: a note with net -210 and tax -10 has a base of
        // -200 and adds 200. Its discount, net and commission keep the minus sign and reduce the
        // sums below.
        if (d.kind == 1) sums[GSales] += base;
        else sums[GReturn] -= base;
        sums[GDiscount] += f.discount;
        sums[GNet] += f.netReceivable;
        sums[GCommission] += f.commission;
    }
    // The two percentages are the agent's own rates. A party's rate may have replaced them in
    // single documents, so the amounts need not follow from the percentages in the row.
    rep.writeLine({agent.name, agent.city, num(sums[GSales]), num(sums[GReturn]), num(agent.trdisc), num(sums[GDiscount]), num(sums[GNet]),
                   num(agent.comm), num(sums[GCommission])});
    for (int k = 0; k < GCount; ++k) grand[k] += sums[k];
    return true;
}

} // namespace

AgentStatement commissionSummaryStatement()
{
    // One Run per statement, kept alive by the callback that holds it.
    auto run = std::make_shared<Run>();
    AgentStatement st;
    st.grandTotals = GCount;
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        const StatementAgent first = takenAgents(in, AgentRule::Marked).value(0);
        startStatementPage(rep, in, QStringLiteral("Agent Commission Report :") + first.name.trimmed(),
                           {{QStringLiteral("AGENT NAME"), 200}, {QStringLiteral("CITY"), 100}, {QStringLiteral("SALES"), 70},
                            {QStringLiteral("RETURN"), 80}, {QStringLiteral("DISC%"), 80}, {QStringLiteral("DISC.AMT"), 80},
                            {QStringLiteral("NET SALE"), 80}, {QStringLiteral("COM %"), 80}, {QStringLiteral("COMMISSION"), 80}},
                           true);
    };
    st.agentStep = [run](xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand) {
        return agentStep(*run, rep, in, agent, grand);
    };
    st.finish = [](xmlobj& rep, const StatementInputs&, const QVector<Decimal>& grand) {
        // The rate columns stay blank, since the agents' rates have no meaningful sum.
        statementTotalLine(rep, {QStringLiteral("Grand Total"), QString(), num(grand.value(GSales)), num(grand.value(GReturn)), QString(),
                                 num(grand.value(GDiscount)), num(grand.value(GNet)), QString(), num(grand.value(GCommission))});
    };
    return st;
}
