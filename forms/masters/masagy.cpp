/*
 * Sets up the agency list and its entry screen, whose three text fields, with their length limits,
 * are the only behaviour added to the shared master bases.
 */
#include "masagy.h"

masagy::masagy(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masagy")), parent) {}

masagyadd::masagyadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masagyadd")), parent)
{
    setWindowTitle(QStringLiteral("Agency Master"));
    setHeading(QStringLiteral("Agency Master"));
    addRow(QStringLiteral("Agency Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Agency Manual Code"), textField(QStringLiteral("agcode"), 10));
    addRow(QStringLiteral("Short Name"), textField(QStringLiteral("shrtnm"), 6));
}
