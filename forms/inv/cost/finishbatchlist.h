#pragma once
// The farmatex and mercerise batch lists: the batch browser with the header boxes, the marka
// grid, the consumption and tally pages with their totals, and the cost totals of the batch. One
// screen for all three (farmatex, mercerise, farmatex for trade costing); the list row says where
// they differ.
#include "batchbrowser.h"
#include "batchkinds.h"
#include "decimal.h"
#include "fieldboard.h"

class BatchTallyPage;
class QLabel;
class QTabWidget;
class mygrid;

// Where the two lists differ.
struct FinishListRow {
    BatchKindId kind;
    const char* screen;
    const char* caption;
    const char* unitLine;       // before the first display, and the head of the unit line
    const char* flagCaption;    // shown when `redyeing` is 1
    const char* firstPage;
    const char* routine;        // the print routine in userprg/
    const char* prevCaption;
    const char* entry;          // the entry screen's module path
    // Trade costing: cloth lines by product and party, listed by date then serial whatever their
    // marka; factor and batch weight instead of party and marka; the per-drum weight of each
    // consumption line; no tally.
    bool productWise;
    const char* module;         // where the list is registered
};
const FinishListRow& finishListRow(BatchKindId kind);

// The name of a mercerise process type (1 to 5); empty for any other value.
QString merceriseTypeName(int type);

class FinishBatchList : public BatchBrowser {
    Q_OBJECT
public:
    FinishBatchList(BatchKindId kind, QWidget* parent = nullptr);
    ~FinishBatchList() override;

    const FinishListRow& row;
    const BatchKind& kind;
    // A header box's text ("date", "slno", "batch", "prdname", "masname", "isuproc", "markaname",
    // "than", "acut", "ameter", "mweight", "weight"; product-wise "bchfactr" and "qty").
    QString text(const QString& field) const { return m_board.text(field); }
    QLabel* unitLine;
    QLabel* flagLabel;
    QTabWidget* pages;
    mygrid *markaGrid, *usedGrid, *tallyGrid = nullptr;
    // Consumption page: process date, machine, contractor, total, per than, per meter.
    QLabel *processDate, *machine, *contractor;
    QLabel *pageTotal, *pagePerThan, *pagePerMeter;
    QLabel *batchTotal, *batchPerThan, *batchPerMeter;
    // The six tally totals: BOM qty, BOM amount, batch qty, batch amount, diff. amt, diff. qty;
    // null, as tallyGrid, on a list without a tally.
    QLabel* tallyTotals[6] = {};

    // The batch printed by the list's routine into print preview.
    bool printShown();

protected:
    QString listSql() const override;
    void showBatch(bool any) override;

private:
    bool fillConsumption(qint64 uid, Decimal& total);
    bool fillMarka(qint64 uid);
    bool fillTally(qint64 uid);

    FieldBoard m_board;
    BatchTallyPage* m_tally = nullptr;
    int m_processType = 0;
    QString m_unitName;         // read once at opening
};
