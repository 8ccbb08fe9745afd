/*
 * Shows the chemical recipes as a list, with the header, lines and totals of the current one
 * beside it. showDetail rebuilds all of this from the current row: it queries the lines into a
 * named local set, completes them, adds them up and derives the cost per kg. Deleting goes through
 * deletePlainRecipe, and the entry screen learns what to open from the hand-over record.
 */
#include "maschembom.h"
#include "dates.h"
#include "handover.h"
#include "jetrecipe.h"
#include "masjigbomadd.h"
#include "mygrid.h"
#include "numbers.h"
#include "plainrecipe.h"
#include "resultset.h"
#include "screenlook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The grid, the line query, fillUsedIn and the totals loop must all use this one set name, or the
// totals would not match the lines shown.
const QString kSet = QStringLiteral("chemTABLEshow");

// The box can be neither typed in nor focused. Its object name matters, as showDetail asks for the
// boxes by name.
QLineEdit* shownBox(QWidget* parent, const QString& name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

maschembom::maschembom(QWidget* parent) : ListDetailMasterBase(*masterDef(QStringLiteral("maschembom")), parent)
{
    // Fills the main window, without a title bar.
    plainModalScreen(this);
    fillScreen(this);
    for (const auto& [caption, name] : {std::pair{"Date", "txtdate"}, std::pair{"Effective Date", "txtedate"},
                                        std::pair{"Base Calculation On", "txtqty"}, std::pair{"Colour/Chemical", "txtcprd"},
                                        std::pair{"Per Kg Cost", "txtperkg"}})
        addDetailRow(QLatin1String(caption), shownBox(this, QLatin1String(name)));
    QTabWidget* pages = addLinePages(QStringLiteral("pages"));
    // The count of 5, the captions, the widths and the first five columns of the query in
    // showDetail go together in order; a new column has to be added to all of them.
    lines = addLinesGrid(pages, QStringLiteral("Chemical Consumption"), QStringLiteral("grdchem"), kSet, 5,
                         QStringLiteral("Chemical,Weight/Qty,Used In,Last Rate,Amout"), QStringLiteral("200,100,130,90,110"));
    auto* totals = new QHBoxLayout;
    for (const auto& [caption, name] : {std::pair{"Total Amount", "txttotamt"}, std::pair{"Total Weight/Qty", "txttotqty"}}) {
        totals->addWidget(new QLabel(QLatin1String(caption), lines->parentWidget()));
        QLineEdit* b = shownBox(lines->parentWidget(), QLatin1String(name));
        b->setAlignment(Qt::AlignRight);
        totals->addWidget(b);
    }
    // The cast is unchecked and relies on the grid's page having a QVBoxLayout.
    static_cast<QVBoxLayout*>(lines->parentWidget()->layout())->addLayout(totals);
    commandsInRows(4);
}

void maschembom::showDetail()
{
    // On an empty list the header boxes are blanked and the lines are queried for id 0, so nothing
    // is read from a missing row.
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? currentValue(QLatin1String(col)).toString().trimmed() : QString(); };
    detail(QStringLiteral("txtdate"))->setText(any ? dtoc(c8tod(text("rdate"))) : QString());
    detail(QStringLiteral("txtedate"))->setText(any ? dtoc(c8tod(text("edate"))) : QString());
    detail(QStringLiteral("txtqty"))->setText(any ? currentNumber(QStringLiteral("qty")).toString(3) : QString());
    detail(QStringLiteral("txtcprd"))->setText(text("cprdname"));
    // Lines whose chemical is gone are not listed here.
    (void)fillLines(lines, QStringLiteral("SELECT p.name AS prdname, l.qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(12, 2)) AS rate, l.amt, l.euid, l.uid, "
                                          "p.ptype, l.id_mcprd, l.type FROM mcboml l JOIN mcprd p ON p.id = l.id_mcprd "
                                          "WHERE l.uid = %1 AND l.type = 1 ORDER BY l.euid")
                               .arg(idText(any ? currentId() : 0)));
    // The query returns usedin as 15 spaces, so this has to run after it and before the grid is
    // set up again.
    fillUsedIn(kSet);
    Decimal qty, amt;
    // Rows count from 1. If the set is not found, both sums stay zero.
    if (ResultSet* r = local::find(kSet))
        for (int i = 1; i <= r->rowCount(); ++i) {
            qty += numOf(r->valueAt(i, QStringLiteral("qty")));
            amt += numOf(r->valueAt(i, QStringLiteral("amt")));
        }
    lines->my_init();
    detail(QStringLiteral("txttotamt"))->setText(amt.toString(2));
    detail(QStringLiteral("txttotqty"))->setText(qty.toString(3));
    // The divisor is the summed line quantity, not the recipe's own qty. Lines worth 1250.00
    // weighing 50.000 give 25.00; a zero quantity gives zero instead of a division.
    detail(QStringLiteral("txtperkg"))->setText((qty.isZero() ? Decimal() : amt.dividedBy(qty, 2)).toString(2));
}

bool maschembom::removeRow(qint64 id)
{
    const RecipeWrite w = deletePlainRecipe(PlainRecipeKind::Chemical, id);
    // A refusal is shown here, and the false result tells the caller that the recipe was not
    // deleted.
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

void maschembom::handOverMore(bool add)
{
    HandOver& h = handover();
    // An addition passes -99 in place of a row id; both fields are set on each call, so no earlier
    // hand-over lingers in them.
    h.uid21 = add ? -99 : currentId();
    h.addmode21 = add;
}

QString maschembom::entryScreen() const { return QStringLiteral("forms\\masters\\bom\\") + def().entry; }
