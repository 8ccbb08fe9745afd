#pragma once
// The agent-wise and agency-wise sales analyses: each type one ordered statement, the server
// summing where the report shows sums, walked by writeRuns into the screen's writer. They take
// their agents by the report's rule from the statement inputs (agentstatement.h), make the
// sales-book check and write nothing when refused, empty or failed.
#include "agentstatement.h"
#include <QVector>

class xmlobj;

enum class AnalysisOutcome { Done, Empty, Refused, Failed };

// Agent types 1, 2, 3, 5, 6, 11 and 12 of the Agent Wise Sales Analysis. `show` writes and
// opens the workbook.
AnalysisOutcome agentAnalysis(int type, xmlobj& rep, const StatementInputs& in, const std::function<bool(xmlobj&)>& show);
bool isAgentAnalysis(int type);

// The start of an agent report: its columns (heading, width, style code of the heading), title
// and period line.
struct ReportColumn {
    QString heading;
    int width;
    QString style{};
};
// `periodSuffix` follows the period on the second title line.
void startAgentReport(xmlobj& rep, const QVector<ReportColumn>& cols, const QString& title, const QDate& from, const QDate& to,
                      const QString& periodSuffix = {});
// The one grouped read of types 5 (and 12, `byCity`): a row per agent, party, quality and cut
// with its distinct bales, pieces, meters and taxable amount, in the report's order.
QString qualityRowsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool byCity);

class FirmList;
// Type 8, the dispatch report of `agents` (one an agent name and city) over the current company
// or, with `firms`, over those firms; the cells into `rep`, nothing written.
AnalysisOutcome agentDispatchReport(xmlobj& rep, const QVector<StatementAgent>& agents, const FirmList* firms, const QDate& from,
                                    const QDate& to);

// The agency picker's choice.
struct AgencyInputs {
    QDate from, to;
    QVector<qint64> marked;     // in name order
    qint64 cursorAgency = 0;
};
// Types 1 to 3 of the Agency Wise Sales Analysis.
AnalysisOutcome agencyAnalysis(int type, xmlobj& rep, const AgencyInputs& in, const std::function<bool(xmlobj&)>& show);

// The commission rate of every agency in the all-agency summary, per cent.
inline const Decimal kAgencyCommissionRate = Decimal::fromString(u"0.75");
// The commission of an agency's sales: sales × rate / 100, rounded to two decimals.
Decimal agencyCommission(const Decimal& sales);
