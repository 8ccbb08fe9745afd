#pragma once
// The dyeing batch card of a jet and jigger unit: a header numbered within the year, unit and
// branch, stored by its Save before any line; then the cloth as marka lines (in lot mode made
// from a grey process batch) and the colours, chemicals and charges of the jet and jigger
// machines, typed or filled from the master card, each line stored at once. Exit rebuilds the
// batch's cost summary, or discards a batch left without cloth or consumption.
#include "jetbatch.h"
#include "processlinesentry.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

class invjetshowadd : public ProcessLinesEntry {
    Q_OBJECT
public:
    explicit invjetshowadd(QWidget* parent = nullptr);

    // A page of consumption: "Jet" (type 1) or "Jiger" (type 2).
    struct LinePage : ProcessPage {
        dropdownlst *process = nullptr, *contractor = nullptr, *charge = nullptr;
        txt* pdate = nullptr;
        qint64 processId = 0, contractorId = 0;
    };
    LinePage jet, jig;

    void Load();
    void valfill() override;
    // The header's checks and save; false when refused.
    bool cmdsave();
    // Header lists left.
    void productLeft();
    void markaLeft();
    void chartLeft();
    void colourLeft();
    // The grey batch lookup of the header's (`header`) or the Marka page's Batch No.
    bool greyBatchLeft(bool header);

    // Marka page.
    void markaListLeft();
    void markaCutLeft();
    void markaAdd();
    bool markaSave();
    void markaDelete();
    void markaChosen(int row);
    void fillMarkaPage();

    // Jet and Jiger pages.
    void lineAdd(LinePage& p);
    bool lineSave(LinePage& p);
    void lineDelete(LinePage& p);

    // Exit: false when the screen stays open.
    bool leave();
    void exitEntry() override { (void)leave(); }

    // LineScreenHost
    QString headerBillNo() const override { return {}; }
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    txt *dateBox, *batchBox, *slnoBox;
    dropdownlst *productList, *markaList, *chartList, *colourList, *cardList, *godownList;
    QLabel *markaName, *shadeLabel, *waitLabel;
    QCheckBox *redyeingBox, *ddyeingBox;
    txt *thanBox, *cutBox, *meterBox, *pmwBox, *weightBox;
    QTabWidget* pages;
    // Marka page.
    QWidget* markaPage;
    mygrid* markaGrid;
    txt *mBatch, *mThan, *mMeter, *mCut, *mPmw, *mWeight;
    dropdownlst* mMarka;
    QPushButton *mAdd, *mSave, *mDel;
    qint64 markaEuid = -99;
    Decimal greyWeight;         // the Marka page's last looked-up grey batch weight
    CostLabels screenCosts;
    BatchTotals totals;
    qint64 unit = 0;
    // The grey batch of the header's lookup.
    qint64 greyProduct = 0, greyMarka = 0;
    QVector<GreyBatchGroup> greyGroups;

protected:
    QString lineScreen(bool) const override { return {}; }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    void enableLines(bool on) override;
    PageRead pageRead(const ProcessPage& p) const override;
    // A new line's rate: the latest purchase of a PUR book, else the master price; a loaded line keeps its own.
    std::optional<Decimal> proposedRate(const ProcessPage& p, qint64 consumable, const Decimal& price) const override;
    void lineShown(ProcessPage& p, const std::function<QVariant(const char*)>& at) override;
    void pageFilled(ProcessPage& p) override;
    bool saveProcessLine(ProcessPage& p) override { return lineSave(static_cast<LinePage&>(p)); }
    void addProcessLine(ProcessPage& p) override { lineAdd(static_cast<LinePage&>(p)); }
    void deleteProcessLine(ProcessPage& p) override { lineDelete(static_cast<LinePage&>(p)); }

private:
    void buildHeader();
    void buildMarkaPage();
    void buildPage(LinePage& p, const QString& caption, const QString& prefix);
    bool lotMode() const;
    bool chargeNeeded() const;
    JetBatchStamp stamp() const;
    JetBatchLine headerLine(int type) const;
    JetPageStamp pageStamp(const LinePage& p) const;
    void showTotals();
    void offerCard();
    bool discard();
    // The working product, marka, chart and colour, taken as their lists are left.
    qint64 m_wProduct = 0, m_wMarka = 0, m_wChart = 0, m_wColour = 0;
    bool m_existed = false;     // the batch was stored before the screen opened
};

void registerJetBatchScreens();
