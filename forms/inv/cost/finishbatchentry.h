#pragma once
// The farmatex and mercerise batch entry: a header stored by its Save, then its marka and
// consumption lines on two pages, each saved or deleted at once with the recalculation of the
// header; Exit discards a batch without lines or rebuilds its tally and cost summary. One screen
// for both kinds, configured by the batch kind row.
#include "finishbatch.h"
#include "consumptionentry.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

class FinishBatchEntry : public ConsumptionBatchEntry {
    Q_OBJECT
public:
    FinishBatchEntry(const QString& name, BatchKindId kind, QWidget* parent = nullptr);

    // The hand-over values (unitcode21, uid21, addmode21, blchtype21), then the batch or the
    // proposal of a new one.
    void Load();
    void valfill() override;
    // Header save; false after its message.
    bool cmdsave();
    // The recalculation (the header on the server in step with its marka lines).
    bool cmdcalc() override;
    void qualityLeft();
    void factorLeft();
    void weightLeft();
    void chemicalLeft() override;
    bool saveMarkaLine();
    bool saveConsumptionLine() override;
    void newMarkaLine();
    void markaChosen(int row);
    // "Delete" of either page.
    void deleteMarkaLine();
    void deleteConsumptionLine() override;
    // Exit: the discard questions, or the tally and summary; the screen stays open on a failure.
    void cmdexit();
    void exitEntry() override { cmdexit(); }
    // Trade batches: F2 and F3 show the line panel; its choice opens the cloth or consumption
    // line screen for a new or the current line.
    void showLinePanel(bool edit);
    void openLine(bool marka);
    QWidget* linePanel = nullptr;
    QPushButton *panelMarka = nullptr, *panelChemical = nullptr;

    // LineScreenHost
    QString headerBillNo() const override { return {}; }
    void rebuildLineGrid() override;

    const BatchKind& kind;
    txt *dateBox, *batchBox, *serialBox, *thanBox, *cutBox, *meterBox, *pmwBox, *weightBox, *masterBox, *factorBox,
        *batchWeightBox;
    dropdownlst *qualityList, *partyList = nullptr;
    QCheckBox* flagBox;
    QListWidget* issuedList = nullptr;
    QLabel* baseLabel;
    QTabWidget* pages;
    QWidget *markaPage, *usedPage;
    mygrid* markaGrid;
    dropdownlst *markaList, *processList, *contractorList;
    txt *markaThanBox, *processDateBox;
    QPushButton *markaSave, *markaAdd, *markaDelete;
    CostLabels pageCosts, screenCosts;
    qint64 markaEuid = -99;   // the line in the marka editor; -99 a new one

protected:
    QString lineScreen(bool) const override;
    bool removeLine(qint64) override { return false; }
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    void enableLines(bool on) override;

private:
    void buildHeader();
    void buildMarkaPage();
    void buildUsedPage();
    FinishHeader typedHeader() const;
    BatchScope scope() const;
    int issuedTo() const;
    void showTotals(const FinishResult& r);
    void showCostsNow();
    void fillMarka();
    void fillUsed();
    bool deleteLineOf(qint64& euid, bool marka);

    qint64 m_unit = 0;
    int m_processType = 0;
    bool m_existedAtOpening = false;
    bool m_panelEdit = false, m_lineMarka = true;
    Decimal m_usedTotal;
};
