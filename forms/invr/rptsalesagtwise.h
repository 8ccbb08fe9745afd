#pragma once
// "Agent Wise Sales Analysis": the agent list with its marks (magtAliaTmp, shown through
// agtList), the period, the twelve report types with the options each shows, and "Generate
// Rpt", which sets the period values and runs the operation of the chosen type (for type 4 the
// statement of the chosen style). The screen's writer keeps its page set-up from run to run.
#include "agentanalyses.h"
#include "agentstatement.h"
#include "coverletter.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;
class dropdownlst;

class rptsalesagtwise : public ReportScreen {
    Q_OBJECT
public:
    explicit rptsalesagtwise(QWidget* parent = nullptr);
    ~rptsalesagtwise() override;

    static QStringList typeCaptions();
    // The operation "Generate Rpt" runs for a type and statement style (empty: none).
    static QString operationName(int type, int style);

    // The chosen type (0: none) and choosing one as the user does.
    int reportType() const;
    void setReportType(int type);
    void setStatementStyle(int style);
    // Generate Rpt.
    bool generate() { return view(); }

    // What a statement takes from the screen.
    StatementInputs inputs() const;

    dropdownlst* agentList() const { return m_agents; }
    QListWidget* typeList() const { return m_type; }
    QSpinBox* styleBox() const { return m_style; }
    QWidget* styleRow() const { return m_styleRow; }
    QCheckBox* tick(const QString& name) const;
    xmlobj& report() { return m_rep; }
    // What the last cover note of types 9 and 10 was handed.
    const CoverLetterInput& lastLetter() const { return m_letter; }

protected:
    Outcome run(bool view) override;

private:
    void typeChanged();
    void styleChanged();
    void reloadAgents();
    Outcome statement(int style);
    // Types 7 to 10 (agentdispatch.cpp).
    Outcome mixFirmSales();
    Outcome dispatchReport();
    Outcome coverNote(bool second);
    // The firms of a combined run (false, said, when the list is empty or unreadable).
    bool combinedFirms(FirmList* firms);

    dropdownlst* m_agents;
    std::function<void()> m_fill;
    QListWidget* m_type;
    QSpinBox* m_style;
    QWidget* m_styleRow;
    QCheckBox *m_fromMaster, *m_printPart, *m_partySummary, *m_agentSummary, *m_newPage, *m_opening, *m_onlyOpening,
        *m_qualityWise, *m_printDirect;
    QLabel *m_progressAgent, *m_progressState;
    xmlobj m_rep;
    CoverLetterInput m_letter;
};

// The statements of type 4 by style, registered by the screens' library at start-up.
void registerAgentStatement(int style, std::function<AgentStatement()> make);

void registerAgentAnalysisScreens();
