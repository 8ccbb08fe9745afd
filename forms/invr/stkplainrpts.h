#pragma once
// The grey and job-work stock reports of companies without cost centres: the summary for one
// quality or one party, the all-quality summary in party blocks, and the ledger of one party in
// one quality. Grey and job work differ only by their row of the stock table (stock, titles,
// the re-dyeing tick, whether the scope's branch narrows the summaries); the figures come from
// the plain stock summary engine (data/stock/stocksummary.h) and the ledger engine.
#include "reportscreen.h"
#include "stocksummary.h"
#include "xmlobj.h"

class QCheckBox;
class dropdownlst;
struct StockTable;

class PlainStockSummary : public ReportScreen {
    Q_OBJECT
public:
    explicit PlainStockSummary(PlainStock stock, QWidget* parent = nullptr);
    QCheckBox* qualityWise() const { return m_qualityWise; }
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* redyeing() const { return m_redyeing; }     // none for grey

protected:
    Outcome run(bool view) override;

private:
    const StockTable& m_table;
    QCheckBox* m_qualityWise;
    QCheckBox* m_partyWise;
    dropdownlst* m_quality;
    dropdownlst* m_party;
    QCheckBox* m_redyeing = nullptr;
    xmlobj m_rep;
};

class PlainStockSummaryAll : public ReportScreen {
    Q_OBJECT
public:
    explicit PlainStockSummaryAll(PlainStock stock, QWidget* parent = nullptr);
    QCheckBox* redyeing() const { return m_redyeing; }

protected:
    Outcome run(bool view) override;

private:
    const StockTable& m_table;
    QCheckBox* m_redyeing = nullptr;
    xmlobj m_rep;
};

class PlainStockLedger : public ReportScreen {
    Q_OBJECT
public:
    explicit PlainStockLedger(PlainStock stock, QWidget* parent = nullptr);
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* redyeing() const { return m_redyeing; }

protected:
    Outcome run(bool view) override;

private:
    const StockTable& m_table;
    dropdownlst* m_quality;
    dropdownlst* m_party;
    QCheckBox* m_redyeing = nullptr;
    xmlobj m_rep;
};

// The all-quality summary's page head and party blocks into `rep` (rows by party, as the engine
// gives them).
void writePartyBlocks(xmlobj& rep, PlainStock stock, const std::vector<SummaryRow>& rows, const QString& period);

// What the plain stock report screens share (the process reports too).
namespace plainstk {
// View and Exit, "No Transaction !! " under "ZAV"; the screen tests the range itself.
ReportScreen::Options options(const QString& name, const QString& caption);
void noCloseBox(QDialog* d);
dropdownlst* qualityLookup(QWidget* parent);
dropdownlst* partyLookup(QWidget* parent);
// From after To: "Invalid Date Range " and the focus to From.
bool rangeRefused(ReportScreen* s);
// The page head: 52 lines a page, the title lines and column headings as print titles.
void start(xmlobj& rep, const QStringList& headings, const QList<int>& widths, const QString& title, const QString& title1,
           const QString& title2 = {});
} // namespace plainstk

// The six screens at forms\invr\<name>.
void registerPlainStockScreens();
inline const QString kSelectWise = QStringLiteral("Please Select either Quality Wise or Party Wise ");
inline const QString kInvalidRange = QStringLiteral("Invalid Date Range ");
inline const QString kPlainEmpty = QStringLiteral("No Transaction !! ");
