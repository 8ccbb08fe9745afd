#pragma once
// The entry of a recipe with one page of colour and chemical lines (chemical compounds, the
// farmatex process): the header, stored by its Save before any line, then the lines, each
// saved or deleted at once from the page's editor. A recipe screen adds its header boxes after
// the two dates, then calls buildLinePage().
#include "headerlinesentry.h"
#include "plainrecipe.h"

class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
class txt;

class PlainRecipeEntry : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    PlainRecipeEntry(const QString& name, PlainRecipeKind kind, const QString& lineSet, QWidget* parent = nullptr);

    void Load();
    void valfill() override;
    bool cmdsave();
    // The consumable left: its master price as the rate, for a new and a saved line alike.
    void itemLeft();
    void amountAgain();
    bool saveLine();
    void newLine();
    void deleteCurrentLine();
    void lineChosen(int row);
    void fillPage();

    QString headerBillNo() const override { return {}; }
    bool cmdcalc() override { return true; }
    void rebuildLineGrid() override { fillPage(); }

    txt *dateBox, *edateBox, *qty = nullptr, *rate = nullptr;
    dropdownlst* item = nullptr;
    QLabel *ltrWeight = nullptr, *usedIn = nullptr, *amount = nullptr, *totalAmount = nullptr, *totalQty = nullptr;
    QWidget* page = nullptr;
    QPushButton *lineSave = nullptr, *lineAdd = nullptr, *lineDel = nullptr;
    qint64 euid = -99;

protected:
    // The page "caption" below the header, its totals captioned `qtyCaption`.
    void buildLinePage(const QString& caption, const QString& prefix);
    virtual QString title() const = 0;
    virtual QString savedText() const = 0;
    // The header boxes of recipe m_invuid; false when it is not stored (the boxes then empty).
    virtual bool showHeader() = 0;
    // False after the first refusal's message.
    virtual bool headerChecks() = 0;
    // The typed header, dates and uid filled by the base.
    virtual PlainRecipeHeader typedHeader() const = 0;
    // The page's totals shown; a screen adds its own figures.
    virtual void totalsShown(const Decimal& /*amount*/, const Decimal& /*qty*/) {}
    virtual void lookupsRead() {}

    QString lineScreen(bool) const override { return {}; }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    bool keptIsCurrent() const override { return false; }
    void enableLines(bool on) override;

    PlainRecipeKind m_kind;
    QString m_set;
};
