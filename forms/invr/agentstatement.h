#pragma once
// What every agent report and statement of the Agent Wise Sales Analysis takes from its screen,
// held in one record so that a statement runs without the screen: the period, the agents of the
// work list with their rates and marks, the agent under the list's cursor and the options. The
// statement driver runs a statement over the marked agents, one agent step after the other, with
// the grand totals the steps add to.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class xmlobj;

struct StatementAgent {
    qint64 id = 0;
    QString name, city, add1, add2, phone, phone2, pan;
    Decimal trdisc, comm;
    bool marked = false;
};

struct StatementInputs {
    QDate from, to;
    QVector<StatementAgent> agents;     // the work list, in name order
    qint64 cursorAgent = 0;             // the agent under the list's cursor (0: none)
    bool agentFromMaster = true;
    bool printPart = true;
    bool partySummary = false;
    bool agentSummary = false;
    bool newPageForAgent = false;
    bool openingBalance = false;
    bool onlyOpeningBalance = false;
    bool qualityWise = false;
    bool mixFirm = false;

    QString cfrom() const;              // the period as 8-character year-month-day text
    QString cto() const;
    const StatementAgent* agent(qint64 id) const;
};

// Which agents a report takes.
enum class AgentRule {
    Marked,             // the marked ones; none: refused
    MarkedOrCursor,     // the marked ones; none: the agent under the cursor
    Cursor,             // the agent under the cursor alone
    All,                // every agent
};

// The refusal of a report without agents.
struct AgentRefusal {
    QString text;
    QString title;
    bool focusList = false;
};
// Types 2, 3, 5 and 12: "No Agent Selected " ("ZAV::Error"), the focus back on the list.
AgentRefusal analysisRefusal();
// The statements of type 4: "No Agent Selected" ("ZAV:error").
AgentRefusal statementRefusal();

// The agents taken by `rule`, in name order; an empty list for a refusal (Marked) or when no
// agent stands under the cursor.
QVector<StatementAgent> takenAgents(const StatementInputs& in, AgentRule rule);
// Their ids as an "IN" list for a statement ("0" when there are none).
QString agentIdList(const QVector<StatementAgent>& agents);

// A statement of type 4: how it starts the writer (columns, orientation, titles, page head),
// one agent's rows, and its end (the grand total rows). The steps add to `grand`, which the
// driver zeroes before the first agent.
struct AgentStatement {
    int grandTotals = 0;
    // With "New Page for Agent" the statement covers the first marked agent alone.
    bool firstAgentOnNewPage = false;
    std::function<void(xmlobj& rep, const StatementInputs& in)> start;
    // False stops the statement (it has said why).
    std::function<bool(xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)> agentStep;
    std::function<void(xmlobj& rep, const StatementInputs& in, const QVector<Decimal>& grand)> finish;
    // Shown once the workbook has been written (empty: nothing).
    QString completeNotice;
};

// The screen's part in a run: the agent highlighted for each step, the list reloaded at the end
// (its marks kept), the workbook written and opened (false: not written).
struct StatementHost {
    std::function<void(qint64 agentId)> highlight;
    std::function<void()> reload;
    std::function<bool(xmlobj& rep)> show;
    // The screen's two progress labels, repainted (empty text: left as it is).
    std::function<void(const QString& agent, const QString& state)> progress;
};

// The progress labels of the run in hand (none outside a run).
void statementProgress(const QString& agent, const QString& state);
// Whether a progress is shown at all: a line's progress text need not be made when none is.
bool statementProgressShown();

enum class StatementOutcome { Done, Refused, Failed };

// Runs `st` over the marked agents: refused ("No Agent Selected", "ZAV:error") when none is
// marked; page breaks on with "New Page for Agent" and one between every two agents; the
// writer back to portrait and 51 lines a page at the end, written or not.
StatementOutcome runStatement(xmlobj& rep, const StatementInputs& in, const AgentStatement& st, const StatementHost& host);

// Shows a refusal (its text, title and the error icon).
void showRefusal(const AgentRefusal& r);

// The start every statement of type 4 shares: landscape pages of 33 rows, one heading row,
// fitted columns, the writer cleared, the two title lines ("AS ON DATE : " and the day for a
// one-day period, else the period text) and the column headings written.
struct StatementColumn {
    QString heading;
    int width;
};
void startStatementPage(xmlobj& rep, const StatementInputs& in, const QString& title, const QVector<StatementColumn>& cols,
                        bool portrait = false);
// A total row in the writer's total style, the other columns empty.
void statementTotalLine(xmlobj& rep, const QVariantList& cells);
