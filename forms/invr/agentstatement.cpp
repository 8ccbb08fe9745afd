/*
 * Runs an agent statement from start to end: takenAgents picks the agents from the inputs, and
 * runStatement calls the statement's start, its step for each agent and its finish, then hands the
 * filled writer to the host. A step that returns false ends the loop, and neither finish nor the
 * host's show is then called. The steps share the writer and one vector of grand totals. Progress
 * text goes through a file-wide callback that is set only while a run lasts.
 */
#include "agentstatement.h"
#include "dates.h"
#include "msg.h"
#include "reportscreen.h"
#include "xmlobj.h"

QString StatementInputs::cfrom() const { return dtos(from); }
QString StatementInputs::cto() const { return dtos(to); }

const StatementAgent* StatementInputs::agent(qint64 id) const
{
    // The pointer returned leads into the agents list itself, so it holds only while that list is
    // neither changed nor destroyed.
    for (const StatementAgent& a : agents)
        if (a.id == id) return &a;
    return nullptr;
}

AgentRefusal analysisRefusal() { return {QStringLiteral("No Agent Selected "), QStringLiteral("ZAV::Error"), true}; }
AgentRefusal statementRefusal() { return {QStringLiteral("No Agent Selected"), QStringLiteral("ZAV:error"), false}; }

QVector<StatementAgent> takenAgents(const StatementInputs& in, AgentRule rule)
{
    QVector<StatementAgent> out;
    // Adds nothing when the cursor's id is not on the list, so the result may stay empty.
    auto cursor = [&] {
        if (const StatementAgent* a = in.agent(in.cursorAgent)) out.append(*a);
    };
    switch (rule) {
    case AgentRule::All: return in.agents;
    case AgentRule::Cursor: cursor(); return out;
    case AgentRule::Marked:
    case AgentRule::MarkedOrCursor:
        for (const StatementAgent& a : in.agents)
            if (a.marked) out.append(a);
        if (out.isEmpty() && rule == AgentRule::MarkedOrCursor) cursor();
        return out;
    }
    return out;
}

QString agentIdList(const QVector<StatementAgent>& agents)
{
    // SQL does not accept an empty IN list, so no agents still gives one element. Ids 4 and 9 give
    // "4,9".
    if (agents.isEmpty()) return QStringLiteral("0");
    QStringList ids;
    ids.reserve(agents.size());
    for (const StatementAgent& a : agents) ids << QString::number(a.id);
    return ids.join(u',');
}

void showRefusal(const AgentRefusal& r) { msg::show({r.text, r.title, msg::Icon::Error}); }

namespace {
std::function<void(const QString&, const QString&)> g_progress;
}

void statementProgress(const QString& agent, const QString& state)
{
    if (g_progress) g_progress(agent, state);
}

bool statementProgressShown() { return bool(g_progress); }

StatementOutcome runStatement(xmlobj& rep, const StatementInputs& in, const AgentStatement& st, const StatementHost& host)
{
    // The destructor clears the callback on each way out, the early refusal included, so
    // statementProgress does nothing after the run.
    struct Progress {
        explicit Progress(const std::function<void(const QString&, const QString&)>& p) { g_progress = p; }
        ~Progress() { g_progress = {}; }
    } progress(host.progress);
    QVector<StatementAgent> agents = takenAgents(in, AgentRule::Marked);
    if (agents.isEmpty()) {
        showRefusal(statementRefusal());
        return StatementOutcome::Refused;
    }
    if (st.firstAgentOnNewPage && in.newPageForAgent) agents.resize(1);
    if (in.newPageForAgent) rep.pagebrk = true;
    if (st.start) st.start(rep, in);
    QVector<Decimal> grand(st.grandTotals);
    bool ok = true;
    for (int i = 0; i < agents.size() && ok; ++i) {
        if (host.highlight) host.highlight(agents[i].id);
        ok = !st.agentStep || st.agentStep(rep, in, agents[i], grand);
        // Breaks fall between agents only: three agents get two, and none follows the last, where
        // the grand totals come.
        if (ok && in.newPageForAgent && i + 1 < agents.size()) rep.rowbrk(rep.lastaddrow - 1);
    }
    if (ok && st.finish) st.finish(rep, in, grand);
    const bool shown = ok && (!host.show || host.show(rep));
    // Put back only after show, since an earlier reset would replace the page setup the statement
    // chose. A failed step passes here too.
    rep.pgorient = QStringLiteral("Portrait");
    rep.pagelmt = 51;
    if (host.reload) host.reload();
    if (shown && !st.completeNotice.isEmpty()) msg::show({st.completeNotice, QStringLiteral("ZAV:Alert"), msg::Icon::Information});
    return shown ? StatementOutcome::Done : StatementOutcome::Failed;
}

void startStatementPage(xmlobj& rep, const StatementInputs& in, const QString& title, const QVector<StatementColumn>& cols, bool portrait)
{
    rep.pgorient = portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
    rep.pagelmt = 33;
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        // Column numbers in colidx count from 1, while colhdng1 is indexed from 0.
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = cols[i].heading;
    }
    rep.hdng = title;
    rep.hdng1 = periodText(PeriodStyle::AsOnDate, in.from, in.to);
    rep.pg_head();
}

void statementTotalLine(xmlobj& rep, const QVariantList& cells)
{
    rep.clearList(rep.xmlrow1);
    // Cells beyond the row's width are dropped.
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    rep.pg_ftline();
}
