/*
 * Works out agents' commission document by document and lays it out through the three callbacks of
 * an AgentStatement: start opens the page, agentStep writes one agent's block and finish writes
 * the grand total. The first agentStep() call reads the documents for the whole statement into a
 * shared Run, and later calls take their agent's part from it. Each amount goes through
 * documentDiscountRate() and commissionFigures(), then into the sums of the party, the agent and
 * the grand vector. The two rate and figure functions are public because the commission summary
 * uses them as well.
 */
#include "commissionstatement.h"
#include "agentdocuments.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "xmlobj.h"
#include <memory>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// Positions in the grand vector. GCount is its length and therefore stays last.
enum Grand { GAmount, GDiscount, GNet, GCommission, GCount };

struct Sums {
    Decimal amount, discount, net, commission;
    void add(const CommissionFigures& f)
    {
        amount += f.amount;
        discount += f.discount;
        net += f.netReceivable;
        commission += f.commission;
    }
    void add(const Sums& o)
    {
        amount += o.amount;
        discount += o.discount;
        net += o.net;
        commission += o.commission;
    }
    // Columns 5 to 10: amount, disc %, discount, net receivable, (rate), commission.
    QVariantList cells() const
    {
        // The percentage is worked from the totals, not averaged over rows: 50 off 1000 and 300
        // off 3000 give 350 * 100 / 4000 = 8.75, printed as 9. The zero test avoids a division by
        // zero, for instance when notes cancel the bills.
        const Decimal percent = amount.isZero() ? Decimal() : (discount * Decimal(100)).dividedBy(amount, 0);
        // The empty cell stands under the commission rate, because a sum may mix several rates.
        return {num(amount), num(percent), num(discount), num(net), QString(), num(commission)};
    }
};

// What has to survive from one agent's step to the next within one statement.
struct Run {
    CommissionDocuments docs;
    bool read = false;
    int blocks = 0;     // agents' blocks written
};

QString statementTitle(const StatementAgent& a)
{
    return QStringLiteral("Agent Comm. Report :") + a.name.trimmed() + QStringLiteral(" PAN:") + a.pan.trimmed();
}

// Several agents in one statement: the page titles leave the agent out, and each agent's block
// starts a page of its own under its own title, so that no page names another agent.
bool titledBlocks(const StatementInputs& in) { return !in.newPageForAgent && takenAgents(in, AgentRule::Marked).size() > 1; }

// The name the statement gives an agent: with "New Page for Agent" its name and PAN.
QString agentName(const StatementInputs& in, const StatementAgent& a)
{
    return in.newPageForAgent ? a.name + u' ' + a.pan : a.name;
}

// Writes one agent's block and adds its sums to the grand totals. False is returned when the read
// fails; an agent without bills, or a company without sales books, returns true and adds nothing.
bool agentStep(Run& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)
{
    if (!run.read) {
        // Set before the read is tried, so a later call does not repeat a read that failed.
        run.read = true;
        QString why;
        QVector<StatementAgent> agents = takenAgents(in, AgentRule::Marked);
        // With "New Page for Agent" the documents of the first taken agent alone are read, the
        // same agent whose name the start callback puts in the page title.
        if (in.newPageForAgent && !agents.isEmpty()) agents.resize(1);
        if (!run.docs.read(Connection::get(ctx().compcn), in, agents, &why)) {
            msg::serverError(why);
            return false;
        }
    }
    if (!run.docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    const QVector<CommissionDocument> docs = run.docs.documents(agent.id);
    // Kind 1 is a bill. An agent who has nothing but credit notes in the period gets no block, and
    // those notes stay out of the grand total.
    if (std::none_of(docs.begin(), docs.end(), [](const CommissionDocument& d) { return d.kind == 1; })) return true;
    const bool agentSummary = in.agentSummary;
    // The agent summary wins when both summaries are ticked, so exactly one of the three layouts
    // is in force.
    const bool partySummary = in.partySummary && !agentSummary;
    const bool detail = !agentSummary && !partySummary;
    const Decimal maxLess = setting(QStringLiteral("IGDISMAXRT")).toDecimal();

    // Several agents: every page of an agent's block starts with the agent's title, under the
    // repeated period and headings. The statement ends the block's pages itself, before rows
    // that would not fit, so that it knows where each one starts.
    const bool titled = titledBlocks(in);
    const auto title = [&] {
        rep.setvalue(rep.lastaddrow, 1, statementTitle(agent), QStringLiteral("Str_Head1"), rep.nocolums - 1);
        rep.newline();
    };
    // Call this before writing, with the number of lines that must stay together: 2 for a party
    // total and the blank line after it. Without titled blocks it does nothing.
    const auto roomFor = [&](int lines) {
        if (!titled || !rep.pageNearlyFull(lines)) return;
        rep.newpgbrk(rep.lastaddrow - 1);
        title();
    };
    if (titled) {
        // The first block uses the page that start opened. Agents skipped above are not counted,
        // so they cause no empty page.
        if (run.blocks++ > 0) rep.newpgbrk(rep.lastaddrow - 1);
        title();
    }
    roomFor(2);
    if (!agentSummary && !in.newPageForAgent) rep.writeLine({QStringLiteral("AGENT : ") + agent.name});
    Sums agentSums;
    // Takes runs of neighbouring documents with the same party: parties 7, 7, 9 give the ranges 0
    // to 2 and 2 to 3, with the end left out. It relies on a party's documents standing together;
    // otherwise the party would get a second total.
    for (int first = 0; first < docs.size();) {
        int last = first;
        while (last < docs.size() && docs[last].party == docs[first].party) ++last;
        Sums party;
        // Name and city are printed on the party's first row and left blank on the rest, across
        // all its documents.
        bool named = false;
        for (int i = first; i < last; ++i) {
            const CommissionDocument& d = docs[i];
            const Decimal discRate = documentDiscountRate(d.goods, d.net, d.tax, d.rounding, maxLess, d.partyTrdisc, d.partyInvdisc, agent.trdisc);
            const Decimal docComm = d.partyComm.isZero() ? agent.comm : d.partyComm;
            QVector<RateGroup> rows;
            if (in.qualityWise) rows = run.docs.groups(d);
            QVector<std::pair<Decimal, Decimal>> parts;     // amount, commission rate
            // Without quality groups the document counts as one part: net 1050 with tax 50 gives
            // 1000 at the party's rate, or at the agent's when the party has none. With groups,
            // each brings its own amount and falls back to that same rate when its own is zero.
            if (rows.isEmpty()) parts.append({d.net - d.tax, docComm});
            for (const RateGroup& g : rows) parts.append({g.amount, g.rate.isZero() ? docComm : g.rate});
            for (const auto& [amount, commRate] : parts) {
                const CommissionFigures f = commissionFigures(amount, discRate, commRate);
                if (detail) {
                    roomFor(1);
                    rep.writeLine({named ? QString() : d.name, named ? QString() : d.city, d.bn, analysis::longDate(d.date), num(f.amount),
                                   num(discRate), num(f.discount), num(f.netReceivable), num(commRate), num(f.commission)});
                }
                named = true;
                // Added in every layout, printed or not, so the summaries reach the same totals as
                // the detailed statement. The sums add figures already rounded and thus agree with
                // the printed rows.
                party.add(f);
            }
        }
        if (!agentSummary) {
            // Four leading cells plus the six from Sums::cells() fill the ten columns; the other
            // total lines are built the same way.
            QVariantList cells{partySummary ? docs[first].name : QStringLiteral("Party Total "), partySummary ? docs[first].city : QString(),
                               QString(), QString()};
            cells << party.cells();
            roomFor(partySummary ? 1 : 2);
            if (partySummary) rep.writeLine(cells);
            else {
                statementTotalLine(rep, cells);
                rep.newline();
            }
        }
        agentSums.add(party);
        first = last;
    }
    if (!agentSummary) {
        roomFor(5);   // the agent's total, TDS and net pay together
        rep.newline();
        statementTotalLine(rep, QVariantList{QStringLiteral("Agent Total "), QString(), QString(), QString()} << agentSums.cells());
        // The threshold is tested on the agent's whole commission, so TDS cannot be worked out per
        // party and added up.
        const Decimal tds = commissionTds(agentSums.commission);
        // Columns 1 to 3 of the TDS rows are one cell.
        const QStringList merged{QStringLiteral("Str_Cell1,2")};
        rep.writeLine({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("TDS @5%"), num(tds)}, merged);
        rep.writeLine({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("Net Pay."),
                       num((agentSums.commission - tds).rounded(0))},
                      merged);
        rep.newline();
    } else {
        roomFor(2);
        rep.writeLine(QVariantList{agentName(in, agent), QString(), QString(), QString()} << agentSums.cells());
        rep.newline();
    }
    grand[GAmount] += agentSums.amount;
    grand[GDiscount] += agentSums.discount;
    grand[GNet] += agentSums.net;
    grand[GCommission] += agentSums.commission;
    return true;
}

} // namespace

// Each step starts from the rounded result before it: 1010 at 5 % gives a discount of 50.5,
// rounded to 51, then 959 net, and 2 % of that is 19.18, rounded to 19. A note of -1010 gives the
// same figures with a minus sign, so it cancels an equal bill exactly.
CommissionFigures commissionFigures(const Decimal& amount, const Decimal& discountRate, const Decimal& commissionRate)
{
    CommissionFigures f;
    f.amount = amount;
    f.discount = (amount * discountRate).dividedBy(Decimal(100), 0);
    f.netReceivable = (amount - f.discount).rounded(0);
    f.commission = (f.netReceivable * commissionRate).dividedBy(Decimal(100), 0);
    return f;
}

Decimal documentDiscountRate(const Decimal& goods, const Decimal& net, const Decimal& tax, const Decimal& rounding, const Decimal& maxLess,
                             const Decimal& partyTrdisc, const Decimal& partyInvdisc, const Decimal& agentTrdisc)
{
    // A document without goods (every credit note) has no less percentage and gets no rate.
    if (goods.isZero()) return Decimal();
    // The percentage already taken off in the document itself: goods 1000, net 1000, tax 50 and
    // rounding 0 leave 950, hence 5 %. With maxLess 4 no further discount is given; with maxLess 5
    // it is, because the limit itself is still allowed.
    const Decimal less = ((goods - (net - tax - rounding)) * Decimal(100)) / goods;
    if (less > maxLess) return Decimal();
    // Zero means "not set" here, so a party cannot override the agent's discount with a rate of 0.
    const Decimal party = !partyTrdisc.isZero() ? partyTrdisc : partyInvdisc;
    return party.isZero() ? agentTrdisc : party;
}

Decimal commissionTds(const Decimal& commission)
{
    // A commission of 15000 gives 750 and one of 14999 gives 0. Once the threshold is reached the
    // rate applies to the whole amount, not to the part above it.
    return commission >= kCommissionTdsThreshold ? (commission * kCommissionTdsRate).dividedBy(Decimal(100), 0) : Decimal();
}

AgentStatement commissionStatement()
{
    // Held by shared_ptr so that copies of the callback work on the same documents and block
    // count. As the documents are read once, every new statement needs a fresh object from this
    // function.
    auto run = std::make_shared<Run>();
    AgentStatement st;
    st.grandTotals = GCount;
    st.firstAgentOnNewPage = true;
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        // value(0) yields a default agent when none is marked, so the title is then printed
        // without a name.
        startStatementPage(rep, in, titledBlocks(in) ? QString() : statementTitle(takenAgents(in, AgentRule::Marked).value(0)),
                           {{QStringLiteral("PARTY NAME"), 200}, {QStringLiteral("CITY"), 100}, {QStringLiteral("INV.NO"), 70},
                            {QStringLiteral("DATE"), 80}, {QStringLiteral("AMOUNT"), 80}, {QStringLiteral("DISC%"), 80},
                            {QStringLiteral("DISC.AMT"), 80}, {QStringLiteral("NET.REC."), 80}, {QStringLiteral("Comm%"), 80},
                            {QStringLiteral("Com. Amt"), 80}});
    };
    st.agentStep = [run](xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand) {
        return agentStep(*run, rep, in, agent, grand);
    };
    st.finish = [](xmlobj& rep, const StatementInputs&, const QVector<Decimal>& grand) {
        rep.newline();
        // The order has to match the fields of Sums. Going through cells() gives the grand total a
        // discount percentage worked from the totals, like the lines above it.
        Sums g{grand.value(GAmount), grand.value(GDiscount), grand.value(GNet), grand.value(GCommission)};
        statementTotalLine(rep, QVariantList{QStringLiteral("Grand Total "), QString(), QString(), QString()} << g.cells());
    };
    return st;
}
