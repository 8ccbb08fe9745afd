#pragma once
// The chemical batch entry: a header (date, serial, compound, batch number) stored by its Save,
// then the consumption lines, each saved or deleted at once with the recalculation of the
// batch weight; Exit discards a batch without consumption or tallies it against the recipes of
// its compound.
#include "chembatch.h"
#include "consumptionentry.h"

class QLabel;
class QPushButton;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

class invchemshowadd : public ConsumptionBatchEntry {
    Q_OBJECT
public:
    explicit invchemshowadd(QWidget* parent = nullptr);

    // The hand-over values (uid21, addmode21), then the batch or the proposal of a new one.
    void Load();
    void valfill() override;
    // Header save; false after its message.
    bool cmdsave();
    bool cmdcalc() override;
    void chemicalLeft() override;
    bool saveConsumptionLine() override;
    void deleteConsumptionLine() override;
    // Exit: the discard question, or the tally; the screen stays open on a failure.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // LineScreenHost
    QString headerBillNo() const override { return {}; }
    void rebuildLineGrid() override;

    const BatchKind& kind;
    txt *dateBox, *serialBox, *batchBox, *weightBox;
    dropdownlst* compoundList;
    QTabWidget* pages;
    QWidget* usedPage;
    QLabel *totalAmount, *totalWeight, *costLabel;
    txt* processDateBox;

protected:
    QString lineScreen(bool) const override { return {}; }
    bool removeLine(qint64) override { return false; }
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    void enableLines(bool on) override;

private:
    void buildHeader();
    void buildUsedPage();
    BatchScope scope() const;
    ChemHeader typedHeader() const;
    void showTotals(const ChemResult& r);
    bool stored() const { return m_invuid > 0 && !m_addmode; }

    bool m_existedAtOpening = false;
};
