/*
 * The editor for one consumption line, shared by several batch entries. Choosing a grid row loads
 * that line into the boxes and its id into usedEuid; Add clears the boxes and sets usedEuid to
 * -99, and the derived class's save reads usedEuid to know which line it writes. Leaving the
 * product, saving and deleting are virtual steps of the derived class, while the amount is worked
 * out here from the weight and rate boxes.
 */
#include "consumptionentry.h"
#include "batchlistparts.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// usedGrid is connected at the end, so the caller has to make it first. The product lookup also
// fetches ptype and price, which later steps read from the chosen row without asking the server
// again.
QWidget* ConsumptionBatchEntry::buildConsumptionEditor(QWidget* page, QVBoxLayout* v, const QString& lookupKey, int qtyDecimals)
{
    QWidget* ed = batchPairArea(page, v, QStringLiteral("usededitor"));
    chemicalList = place(ed, QStringLiteral("lstcprd"),
                         entryLookup(ed, QStringLiteral("lstcprd"), lookupKey,
                                     QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name")),
                         QStringLiteral("Colour / Chemical"));
    qtyBox = place(ed, QStringLiteral("txtcqty"), batchNumberBox(ed, QStringLiteral("txtcqty"), 5, qtyDecimals),
                   QStringLiteral("Weight/Qty"));
    usedInLabel = place(ed, QStringLiteral("lblusedin"), batchFramedLabel(ed), QStringLiteral("Maximum Used In Process"));
    rateBox = place(ed, QStringLiteral("txtrate"), batchNumberBox(ed, QStringLiteral("txtrate"), 6, 2), QStringLiteral("Last Rate"));
    amountLabel = place(ed, QStringLiteral("lblamt"), batchFramedLabel(ed, true), QStringLiteral("Amount"));
    auto* buttons = new QHBoxLayout;
    usedSave = new QPushButton(QStringLiteral("&Save"), page);
    usedAdd = new QPushButton(QStringLiteral("Add"), page);
    usedDelete = new QPushButton(QStringLiteral("Delete"), page);
    usedSave->setObjectName(QStringLiteral("cmdcsave"));
    usedAdd->setObjectName(QStringLiteral("cmdcadd"));
    usedDelete->setObjectName(QStringLiteral("cmdcdel"));
    for (QPushButton* b : {usedSave, usedAdd, usedDelete}) buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);

    chemicalList->onLeave = [this] { chemicalLeft(); };
    rateBox->onLostevent = [this] { amountAgain(); };
    // The amount follows the weight too, so a saved line always holds weight times rate.
    connect(rateBox, &QLineEdit::textChanged, this, [this] { amountAgain(); });
    connect(qtyBox, &QLineEdit::textChanged, this, [this] { amountAgain(); });
    connect(usedSave, &QPushButton::clicked, this, [this] { (void)saveConsumptionLine(); });
    connect(usedAdd, &QPushButton::clicked, this, [this] { newConsumptionLine(); });
    connect(usedDelete, &QPushButton::clicked, this, [this] { deleteConsumptionLine(); });
    connect(usedGrid, &mygrid::rowChanged, this, [this](int r) { consumptionChosen(r); });
    return ed;
}

void ConsumptionBatchEntry::amountAgain()
{
    // Rounded to two places for display: a weight of 12.345 at a rate of 8.50 is 104.9325 and
    // shows as 104.93.
    amountLabel->setText((numOf(qtyBox->value()) * numOf(rateBox->value())).rounded(2).toString(2));
}

void ConsumptionBatchEntry::newConsumptionLine()
{
    // Marks the editor as holding no stored line. The chosen product is left in the lookup; the
    // weight, rate, amount and process are cleared.
    usedEuid = -99;
    qtyBox->setValue(QVariant::fromValue(Decimal()));
    rateBox->setValue(QVariant::fromValue(Decimal()));
    amountLabel->setText(Decimal().toString(2));
    usedInLabel->clear();
    chemicalList->setFocus();
}

void ConsumptionBatchEntry::consumptionChosen(int row)
{
    ResultSet* r = local::find(lineSet());
    // Keeps the editor as it is when the grid reports no row or one beyond the set, as can happen
    // while the grid is being refilled.
    if (!r || row < 0 || row >= r->rowCount()) return;
    // Grid rows count from 0 and result set rows from 1, so grid row 0 reads set row 1.
    auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    usedEuid = at("euid").toLongLong();
    chemicalList->setSeleval(at("id_mcprd").toLongLong());
    qtyBox->setValue(QVariant::fromValue(numOf(at("qty"))));
    rateBox->setValue(QVariant::fromValue(numOf(at("rate"))));
    // Comes after the weight and the rate, because changing those boxes recalculates the label;
    // the stored amount is what remains on show.
    amountLabel->setText(numOf(at("amt")).toString(2));
    usedInLabel->setText(at("usedin").toString().trimmed());
}

void ConsumptionBatchEntry::showUsedIn()
{
    // The lookup's ptype is turned into a whole number, and procname() gives the text for it.
    usedInLabel->setText(procname(int(numOf(lookupValue(chemicalList, QStringLiteral("ptype"))).toLongLong())));
}
