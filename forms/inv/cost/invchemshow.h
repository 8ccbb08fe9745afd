#pragma once
// The chemical batch list ("Chemical Manufactured in Factory"): the batches of the branch and
// year one at a time, with the consumption page and its cost per kg and the tally page.
#include "batchbrowser.h"
#include "decimal.h"
#include "fieldboard.h"

class BatchTallyPage;
class QLabel;
class QTabWidget;
class mygrid;

class invchemshow : public BatchBrowser {
    Q_OBJECT
public:
    explicit invchemshow(QWidget* parent = nullptr);
    ~invchemshow() override;

    // A header box's text ("date", "slno", "prdname", "batch", "qty").
    QString text(const QString& field) const { return m_board.text(field); }
    QLabel* title;
    QTabWidget* pages;
    mygrid *usedGrid, *tallyGrid;
    QLabel *totalAmount, *perKgCost;
    QLabel* tallyTotals[6];

protected:
    QString listSql() const override;
    void showBatch(bool any) override;

private:
    bool fillConsumption(qint64 uid, Decimal& total);

    FieldBoard m_board;
    BatchTallyPage* m_tally;
};
