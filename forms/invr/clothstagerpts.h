#pragma once
// The cloth stage stock reports menu: the party-wise stage summary and the grey stock ledger.
#include "reportmenu.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QComboBox;
class dropdownlst;

class stkrpts_jcstkrpts : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrpts_jcstkrpts(QWidget* parent = nullptr);
};

// One party at one stage: each quality's opening, inward, outward and closing pieces.
struct StageSummaryQuery {
    qint64 party = 0;
    int stageNo = 0;
    QString stageName, partyName;
    QDate from, to;
};
// The summary's rows and "Total" into `rep`; false with the server's words in `error` when a
// read was refused (then `rep` is not started).
bool writeStageSummary(xmlobj& rep, const StageSummaryQuery& q, QString* error);

// "Party Wise Summary": for one party and one stage, each quality's opening, inward, outward
// and closing pieces over the period; every branch counts.
class stkstage_mas_sum : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstage_mas_sum(QWidget* parent = nullptr);
    dropdownlst* party() const { return m_party; }
    // Items: the unit name; data: the stage number.
    QComboBox* stage() const { return m_stage; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_party;
    QComboBox* m_stage;
    xmlobj m_rep;
};

// "Stock Ledger (Grey)": one quality of one party as a dated ledger in transit, at a stage or
// over the whole way to the final despatch.
class stkstagelgr : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstagelgr(QWidget* parent = nullptr);
    dropdownlst* quality() const { return m_quality; }
    dropdownlst* party() const { return m_party; }
    // Items: "In-Transit/Transport" (data 0), each stage's unit name (its number), "Final
    // Despatch" (99).
    QComboBox* place() const { return m_place; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    dropdownlst* m_party;
    QComboBox* m_place;
    xmlobj m_rep;
};

void registerClothStageReportScreens();
