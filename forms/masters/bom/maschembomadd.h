#pragma once
// The recipe of a colour or chemical compound: a dated header naming the compound, stored by
// its Save before any line, then its consumption lines, each saved or deleted at once from the
// page's editor. The recipe's base quantity follows its lines.
#include "headerlinesentry.h"
#include "plainrecipe.h"

class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
class txt;

class maschembomadd : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    explicit maschembomadd(QWidget* parent = nullptr);

    void Load();
    void valfill() override;
    bool cmdsave();
    // The chemical left: its master price as the rate.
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

    txt *dateBox, *edateBox, *qty, *rate;
    dropdownlst *compoundList, *item;
    QLabel *baseQty, *usedIn, *amount, *totalAmount, *totalQty;
    QWidget* page;
    QPushButton *lineSave, *lineAdd, *lineDel;
    qint64 euid = -99;

protected:
    QString lineScreen(bool) const override { return {}; }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override { return HeaderFate::Kept; }
    bool keptIsCurrent() const override { return false; }
    void enableLines(bool on) override;
};
