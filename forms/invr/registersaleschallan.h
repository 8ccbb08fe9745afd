#pragma once
// The sales challan register: the challans and packing slips of one sales book over a period,
// pending, billed or all as of the period's last day (data/reports/billingstate.h), by party, by
// date or by quality, with optional columns, the product and packing totals appended, or those
// totals alone. One read of the lines per run (lines joined to their headers and masters) and
// one grouped read of their colours.
#include "decimal.h"
#include "reportscreen.h"
#include "xmlobj.h"
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class dropdownlst;

namespace challanregister {

enum class Output { Party, Date, Quality, Summary };
// Landscape (33 rows a page) or portrait (51) for a run: `type` 1 pending, 2 billed, 3 all.
bool landscape(Output out, int type, bool chart, bool packing, bool cutMeter);
// The product total's name: the name alone for a master cut of 0, else the trimmed name, a
// blank and the cut right-aligned in five characters with two decimals.
QString productTotalName(const QString& name, const Decimal& masterCut);

} // namespace challanregister

class registersaleschallan : public ReportScreen {
    Q_OBJECT
public:
    explicit registersaleschallan(QWidget* parent = nullptr);
    ~registersaleschallan() override;

    dropdownlst* bookList() const { return m_book; }
    QComboBox* registerType() const { return m_type; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* chartTick() const { return m_chart; }
    QCheckBox* packingTick() const { return m_packing; }
    QCheckBox* cutMeterTick() const { return m_cutMeter; }
    QCheckBox* colourTick() const { return m_colour; }
    QCheckBox* summaryTick() const { return m_summary; }
    QCheckBox* addSummaryTick() const { return m_addSummary; }
    QButtonGroup* order() const { return m_order; }
    // The page set-up the last run gave its writer.
    const xmlobj& report() const { return m_rep; }
    // The register's cells drawn into `rep` without writing the workbook (the screen keeps none
    // of them): false when the run selected nothing or was refused (the user has been told).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Outcome draw();
    // The run's lines in the output's order; with `linesOnly` just their euid, unordered.
    QString selectionSql(challanregister::Output out, bool linesOnly = false) const;
    dropdownlst* m_book;
    QComboBox* m_type;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_chart;
    QCheckBox* m_packing;
    QCheckBox* m_cutMeter;
    QCheckBox* m_colour;
    QCheckBox* m_summary;
    QCheckBox* m_addSummary;
    QButtonGroup* m_order;
    xmlobj m_rep;
};

void registerSalesChallanRegister();
