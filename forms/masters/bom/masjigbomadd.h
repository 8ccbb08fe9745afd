#pragma once
// The jet and jigger recipe ("Bill of Material"): a header for one quality, marka, chart and
// colour with the cloth it is stated for, stored by its Save before any line; then its jet and
// jigger lines, each saved or deleted at once from the editor of its page.
#include "jetrecipe.h"
#include "processlinesentry.h"

class QLabel;
class QPushButton;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

// A refused recipe write told: a row deleted meanwhile in the system's words, else the server's.
void showRecipeRefusal(const RecipeWrite& w);

class masjigbomadd : public ProcessLinesEntry {
    Q_OBJECT
public:
    explicit masjigbomadd(QWidget* parent = nullptr);

    // One line page: "Jet" (type 1) or "Jiger" (type 2).
    struct LinePage : ProcessPage {
        txt *phase = nullptr, *round = nullptr, *temp = nullptr;
        dropdownlst* make = nullptr;
    };
    LinePage jet, jig;

    // The hand-over values (uid21, addmode21), then the recipe or an empty one.
    void Load();
    void valfill() override;
    // The header's checks and save.
    bool cmdsave();
    // Meters and weight from than, cut and weight per meter.
    void calculator();
    void markaLeft();
    void chartLeft();
    // False (after its message, the box at 0) when no grey batch has that number.
    bool batchNoLeft();
    bool saveLine(LinePage& p);
    void newLine(LinePage& p);
    void deleteLine(LinePage& p);
    void totals();

    // LineScreenHost
    QString headerBillNo() const override { return {}; }
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    txt *dateBox, *edateBox, *descBox, *batchBox, *thanBox, *cutBox, *meterBox, *pmwBox, *weightBox;
    QLabel* qualityLabel;
    dropdownlst *markaList, *chartList, *colourList;
    QTabWidget* pages;
    CostLabels screenCosts;

protected:
    QString lineScreen(bool) const override { return {}; }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    // Nothing is written on leaving: a header without lines stays, and the list reads itself again.
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    bool keptIsCurrent() const override { return false; }
    void enableLines(bool on) override;
    PageRead pageRead(const ProcessPage& p) const override;
    // A loaded line's rate is its chemical's price; a new line's its last purchase rate.
    std::optional<Decimal> proposedRate(const ProcessPage& p, qint64 consumable, const Decimal& price) const override;
    void lineShown(ProcessPage& p, const std::function<QVariant(const char*)>& at) override;
    bool saveProcessLine(ProcessPage& p) override { return saveLine(static_cast<LinePage&>(p)); }
    void addProcessLine(ProcessPage& p) override { newLine(static_cast<LinePage&>(p)); }
    void deleteProcessLine(ProcessPage& p) override { deleteLine(static_cast<LinePage&>(p)); }

private:
    void buildHeader();
    void buildPage(LinePage& p, const QString& caption, const QString& prefix);
    RecipeHeader typedHeader() const;
    ClothBase cloth() const;
    bool lotMode() const;
};

