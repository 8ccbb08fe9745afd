/*
 * Builds the agent group list and its entry screen on the shared master bases, each from the
 * definition that masterDef finds under the class's own name. The entry fields carry column names,
 * and collect adds one value to those the base class gathers.
 */
#include "masagtgrp.h"
#include <QLineEdit>

masagtgrp::masagtgrp(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masagtgrp")), parent) {}

masagtgrpadd::masagtgrpadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masagtgrpadd")), parent)
{
    setWindowTitle(QStringLiteral("Agent Group Master"));
    setHeading(QStringLiteral("Agent Groups"));
    addRow(QStringLiteral("Group Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Short Name"), textField(QStringLiteral("shrtnm"), 4));
    addRow(QStringLiteral("Address"), textField(QStringLiteral("add1"), 100));
    addField(textField(QStringLiteral("add2"), 100));
    addRow(QStringLiteral("City"), textField(QStringLiteral("city"), 40));
    addRow(QStringLiteral("Phone"), textField(QStringLiteral("phone"), 30));
    addField(textField(QStringLiteral("phone2"), 30));
    addRow(QStringLiteral("PAN"), textField(QStringLiteral("pan"), 15, false));
    addRow(QStringLiteral("Commission %"), numberField(QStringLiteral("comm"), 3, 2));
}

void masagtgrpadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    // Looks the box up by its object name, so renaming the shrtnm field breaks this line.
    bag.set(QStringLiteral("SHRTNM1"), findChild<QLineEdit*>(QStringLiteral("txtshrtnm"))->text().trimmed());
}

