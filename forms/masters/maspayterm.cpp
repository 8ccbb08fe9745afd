/*
 * Sets up the payment terms list and a three-field entry form, leaving loading and saving to the
 * base classes.
 */
#include "maspayterm.h"

maspayterm::maspayterm(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("maspayterm")), parent) {}

maspaytermadd::maspaytermadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("maspaytermadd")), parent)
{
    // The base constructor has already settled addmode, so the title can depend on it.
    const QString title = QStringLiteral("Payment Terms  ") + (addmode ? QStringLiteral("Addition") : QStringLiteral("Modification"));
    setWindowTitle(title);
    setHeading(title);
    addRow(QStringLiteral("Term Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Days"), numberField(QStringLiteral("crday"), 4, 0));
    addRow(QStringLiteral("C.D. %"), numberField(QStringLiteral("cdprcnt"), 3, 2));
}
