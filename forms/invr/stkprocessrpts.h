#pragma once
// The process stock reports of companies without cost centres: the ledger of one quality at one
// outside processor in three layouts, the quality-wise and party-wise summary, the all-party
// summary with the value of the closing stock, and the day-by-day flow register. The figures
// come from the ledger engine (data/stock/stockledger.h), the plain stock summary engine
// (data/stock/stocksummary.h) and the flow reader (data/stock/processflow.h).
#include "processflow.h"
#include "reportscreen.h"
#include "stockledger.h"
#include "stocksummary.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

enum class ProcessLayout { Single = 1, Double = 2, Long = 3 };

class stkprocesslgr : public ReportScreen {
    Q_OBJECT
public:
    explicit stkprocesslgr(QWidget* parent = nullptr);
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* partyList() const { return m_party; }
    QButtonGroup* layout() const { return m_layout; }
    QButtonGroup* filter() const { return m_filter; }
    QCheckBox* clearing() const { return m_clear; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    dropdownlst* m_party;
    QButtonGroup* m_layout;
    QButtonGroup* m_filter;
    QCheckBox* m_clear;
    xmlobj m_rep;
};

// The ledger's rows in the chosen layout (meters already blanked when they are hidden).
void writeProcessLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, ProcessLayout layout, const QString& quality,
                        const QString& party, const QString& period);

class stkprocesssummary : public ReportScreen {
    Q_OBJECT
public:
    explicit stkprocesssummary(QWidget* parent = nullptr);
    QCheckBox* qualityWise() const { return m_qualityWise; }
    QCheckBox* partyWise() const { return m_partyWise; }
    QCheckBox* closingOnly() const { return m_closing; }
    QCheckBox* groupWise() const { return m_groupWise; }
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* partyList() const { return m_party; }
    dropdownlst* groupList() const { return m_group; }
    QButtonGroup* filter() const { return m_filter; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    dropdownlst* m_party;
    dropdownlst* m_group;
    QCheckBox* m_qualityWise;
    QCheckBox* m_partyWise;
    QCheckBox* m_closing;
    QCheckBox* m_groupWise;
    QButtonGroup* m_filter;
    xmlobj m_rep;
};

class stkprocesssummaryall : public ReportScreen {
    Q_OBJECT
public:
    explicit stkprocesssummaryall(QWidget* parent = nullptr);
    QButtonGroup* filter() const { return m_filter; }
    QCheckBox* stockValue() const { return m_value; }

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_filter;
    QCheckBox* m_value;
    xmlobj m_rep;
};

class stkprocessflowregister : public ReportScreen {
    Q_OBJECT
public:
    explicit stkprocessflowregister(QWidget* parent = nullptr);
    dropdownlst* qualityList() const { return m_quality; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_quality;
    xmlobj m_rep;
};

// The register of `flow` for the days From to To into `rep`.
void writeFlowRegister(xmlobj& rep, const FlowResult& flow, const QString& from, const QString& to, const QString& quality,
                       const QString& period);

// The four screens at forms\invr\<name>.
void registerProcessStockScreens();
inline const QString kProcessEmpty = QStringLiteral("No Transaction !! ");
