/*
 * Puts a compound list and a base quantity label on the header page supplied by PlainRecipeEntry,
 * and answers that base class when a header has to be shown, checked or collected. A stored recipe
 * comes in through showHeader; what the user chose goes out through headerChecks and typedHeader.
 */
#include "maschembomadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "screenlook.h"
#include "numbers.h"
#include "txt.h"

#include <QLabel>

maschembomadd::maschembomadd(QWidget* parent) : PlainRecipeEntry(QStringLiteral("maschembomadd"), PlainRecipeKind::Chemical, QStringLiteral("chemtable"), parent)
{
    // Fills the main window, without a title bar.
    plainModalScreen(this);
    fillScreen(this);
    QWidget* h = headerPage;
    compoundList = place(h, QStringLiteral("lstcprd"),
                         entryLookup(h, QStringLiteral("lstcprd"), QStringLiteral("chembomcprd"), QStringLiteral("SELECT name, id FROM mcprd ORDER BY name")),
                         QStringLiteral("Chemical/Colour to Generate"));
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On"), h), {}, true);
    ltrWeight = place(h, QStringLiteral("lblqty"), new QLabel(h), QStringLiteral("Ltr/Weight"));
    ltrWeight->setFrameShape(QFrame::StyledPanel);
    buildLinePage(QStringLiteral("Chemical Consumption"), QStringLiteral("chem"));
}

void maschembomadd::lookupsRead() { initLookups({compoundList}); }

// The values start empty and are put into the boxes whether or not a row was read. An add, an
// absent connection or an unknown uid therefore clears the header and returns false.
bool maschembomadd::showHeader()
{
    bool found = false;
    QDate date, edate;
    qint64 compound = 0;
    if (!m_addmode && m_invuid > 0)
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->forEachRow(QStringLiteral("SELECT `date`, edate, id_mcprd FROM mcbomh WHERE uid = %1").arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    found = true;
                                    date = c8tod(r.text(0).trimmed());
                                    edate = c8tod(r.text(1).trimmed());
                                    compound = r.integer(2);
                                });
    dateBox->setValue(date);
    edateBox->setValue(edate);
    compoundList->setSeleval(compound);
    return found;
}

bool maschembomadd::headerChecks()
{
    // Id 0 means that nothing is chosen in the list.
    return passChecks({{lookupId(compoundList) == 0, QStringLiteral("Please Select Colour/Chemical"), compoundList}});
}

PlainRecipeHeader maschembomadd::typedHeader() const
{
    // Only the compound is set here; the other fields stay as PlainRecipeHeader starts them.
    PlainRecipeHeader h;
    h.compound = lookupId(compoundList);
    return h;
}
