/*
 * Binds the list and entry screens to their master definitions; the entry adds a printing order
 * row and, for new records, a fixed type.
 */
#include "masmsch.h"
#include <QLineEdit>

masmsch::masmsch(QWidget* parent) : ScheduleListBase(*masterDef(QStringLiteral("masmsch")), parent) {}

masmschadd::masmschadd(QWidget* parent)
    : ScheduleEntryBase(*masterDef(QStringLiteral("masmschadd")), QStringLiteral("Schedule Groups of Income Tax"), parent)
{
    addRow(QStringLiteral("Order In Printing"), orderField());
    fieldOrder({orderField()});
}

void masmschadd::collect(ValueBag& bag) const
{
    // The base fills the bag first.
    ScheduleEntryBase::collect(bag);
    // No screen sets a main schedule's type.
    if (addmode) bag.set(QStringLiteral("SCHTYPE1"), 0);
}
