#pragma once
// A batch entry with a consumption page: the editor of one consumption line (colour or chemical,
// weight, the process it is most used in, rate and amount) under the page's grid of the lines
// in the entry's line set, with its Save, Add and Delete buttons. The chemical batch and the
// farmatex and mercerise batches share it; each saves, deletes and proposes rates its own way.
#include "headerlinesentry.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class dropdownlst;
class mygrid;
class txt;

class ConsumptionBatchEntry : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    using HeaderLinesEntryBase::HeaderLinesEntryBase;

    // Leaving the product: its used-in process and its proposed rate.
    virtual void chemicalLeft() = 0;
    virtual bool saveConsumptionLine() = 0;
    virtual void deleteConsumptionLine() = 0;
    // The amount shown is weight times rate.
    void amountAgain();
    // An empty editor for a new line, the focus on the product.
    void newConsumptionLine();
    // The editor takes the grid's row `row` (0-based) of the line set.
    void consumptionChosen(int row);

    mygrid* usedGrid = nullptr;
    dropdownlst* chemicalList = nullptr;
    txt *qtyBox = nullptr, *rateBox = nullptr;
    QLabel *usedInLabel = nullptr, *amountLabel = nullptr;
    QPushButton *usedSave = nullptr, *usedAdd = nullptr, *usedDelete = nullptr;
    qint64 usedEuid = -99;   // the line in the editor; -99 a new one

protected:
    // The editor's pairs in an area of `v` on `page` (the product lookup remembered under
    // `lookupKey`, the weight with `qtyDecimals`), then the buttons, wired to the line's steps;
    // usedGrid must be made. Returns the editor's area.
    QWidget* buildConsumptionEditor(QWidget* page, QVBoxLayout* v, const QString& lookupKey, int qtyDecimals);
    // The used-in process of the product chosen in the lookup.
    void showUsedIn();
};
