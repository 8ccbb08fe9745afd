/*
 * Lists the process charges and edits one of them, with the cess choice as a pair of radio buttons
 * added to the fields the base class handles. Clearing, filling and collecting each run the base
 * step first and then deal with the buttons.
 */
#include "mascharge.h"
#include "resultset.h"
#include "valuebag.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// These values serve both as button ids and as the stored figures, so changing them would misread
// existing records.
constexpr int kCessYes = 1;
constexpr int kCessNo = 2;
} // namespace

mascharge::mascharge(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("mascharge")), parent) {}

QString mascharge::entryScreen() const { return QStringLiteral("forms\\masters\\bom\\") + def().entry; }

maschargeadd::maschargeadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("maschargeadd")), parent)
{
    setWindowTitle(QStringLiteral("Charges Master"));
    setHeading(QStringLiteral("Charges Master"));
    // The caption is chosen once, here, so addmode must already be right when the base constructor
    // returns.
    modeLabel = new QLabel(addmode ? QStringLiteral("Addition") : QStringLiteral("Modification"), this);
    modeLabel->setObjectName(QStringLiteral("lblmode"));
    addRow({}, modeLabel);
    addRow(QStringLiteral("Charges Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Rate"), numberField(QStringLiteral("rate"), 7, 2));
    auto* cess = new QWidget(this);
    cess->setObjectName(QStringLiteral("optwcess"));
    auto* row = new QHBoxLayout(cess);
    row->setContentsMargins(0, 0, 0, 0);
    cessYes = new QRadioButton(QStringLiteral("Yes"), cess);
    cessYes->setObjectName(QStringLiteral("optwcessyes"));
    cessNo = new QRadioButton(QStringLiteral("No"), cess);
    cessNo->setObjectName(QStringLiteral("optwcessno"));
    auto* group = new QButtonGroup(cess);
    group->addButton(cessYes, kCessYes);
    group->addButton(cessNo, kCessNo);
    row->addWidget(cessYes);
    row->addWidget(cessNo);
    row->addStretch(1);
    addRow(QStringLiteral("Water Cess Applicable"), cess);
}

void maschargeadd::clearFields()
{
    MasterEntryBase::clearFields();
    // No is the default, so a new charge has an answer even if the user touches neither button.
    cessNo->setChecked(true);
}

void maschargeadd::fillFields(ResultSet* row)
{
    // The row is read without a null check, so callers must pass one. Only a wcess of 1 selects
    // Yes; 0 or 2 selects No.
    MasterEntryBase::fillFields(row);
    (row->num(QStringLiteral("wcess")) == Decimal(kCessYes) ? cessYes : cessNo)->setChecked(true);
}

void maschargeadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("WCESS1"), cessYes->isChecked() ? kCessYes : kCessNo);
}
