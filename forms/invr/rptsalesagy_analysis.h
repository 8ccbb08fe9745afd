#pragma once
// "Agency Wise Sales Analysis": the agency picker with its marks (magyAliaTmp, shown through
// agyList), the period and three report types: bill-wise and party-wise for the chosen agencies,
// and the commission summary of every agency at one fixed rate.
#include "agentanalyses.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QListWidget;
class dropdownlst;

class rptsalesagy_analysis : public ReportScreen {
    Q_OBJECT
public:
    explicit rptsalesagy_analysis(QWidget* parent = nullptr);
    ~rptsalesagy_analysis() override;

    static QStringList typeCaptions();
    void setReportType(int type);
    bool generate() { return view(); }
    AgencyInputs inputs() const;
    dropdownlst* agencyList() const { return m_agencies; }
    QListWidget* typeList() const { return m_type; }
    xmlobj& report() { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_agencies;
    QListWidget* m_type;
    xmlobj m_rep;
};
