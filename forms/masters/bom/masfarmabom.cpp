/*
 * Shows the highlighted recipe beside the list: its header from the current list row, its lines
 * from a query of their own, and the costs worked out from both. The constructor makes read-only
 * boxes with fixed object names, and showDetail fills them by those names. The line query, the
 * grid and the totals share one local result set, so the lines must be read before they are
 * summed.
 */
#include "masfarmabom.h"
#include "dates.h"
#include "handover.h"
#include "jetrecipe.h"
#include "masjigbomadd.h"
#include "mygrid.h"
#include "numbers.h"
#include "plainrecipe.h"
#include "recipecost.h"
#include "resultset.h"
#include "screenlook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The grid is bound to this set in the constructor, and showDetail looks it up again for the
// used-in texts and the sums, so all of them must use the one name.
const QString kSet = QStringLiteral("ferTABLEshow");

QLineEdit* shownBox(QWidget* parent, const QString& name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Adds one row of captioned, right-aligned boxes at the foot of the page. The page must already
// have a QVBoxLayout, because the cast below is not checked.
void figures(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> boxes)
{
    auto* row = new QHBoxLayout;
    for (const auto& [caption, name] : boxes) {
        row->addWidget(new QLabel(QLatin1String(caption), page));
        QLineEdit* b = shownBox(page, QLatin1String(name));
        b->setAlignment(Qt::AlignRight);
        row->addWidget(b);
    }
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
}

} // namespace

masfarmabom::masfarmabom(QWidget* parent) : ListDetailMasterBase(*masterDef(QStringLiteral("masfarmabom")), parent)
{
    for (const auto& [caption, name] :
         {std::pair{"Date", "txtdate"}, std::pair{"Effective Date", "txtedate"}, std::pair{"Marka", "txtmarka"},
          std::pair{"Product / Quality", "txtqlt"}, std::pair{"Than", "txtthan"}, std::pair{"Avg. Cut", "txtacut"},
          std::pair{"Avg. Meter", "txtameter"}, std::pair{"P.M. Weight", "txtmweight"}, std::pair{"Total Weight", "txtweight"},
          std::pair{"Ltr/Weight", "txtqty"}})
        addDetailRow(QLatin1String(caption), shownBox(this, QLatin1String(name)));
    QTabWidget* pages = addLinePages(QStringLiteral("pages"));
    // The headings and widths belong, in order, to the first five columns of the query in
    // showDetail. The query's further columns, from euid on, are in the set but have no heading
    // here.
    lines = addLinesGrid(pages, QStringLiteral("Farmatex"), QStringLiteral("grdfer"), kSet, 5,
                         QStringLiteral("Chemical,Weight/Qty,Used In,Last Rate,Amout"), QStringLiteral("200,100,130,90,110"));
    figures(lines->parentWidget(), {{"Total Amount", "txttotamt"}, {"Total Weight/Qty", "txttotqty"}});
    // The cost figures stand outside the tab pages in a widget of their own, which needs its
    // layout before figures() can add to it.
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("screentotals"));
    (new QVBoxLayout(totals))->setContentsMargins(0, 0, 0, 0);
    addDetailRow({}, totals);
    figures(totals, {{"Total Cost Amount", "txttotcost"}, {"Per Than Cost", "txtperthan"}, {"Per Meter Cost", "txtpermtr"}});
    commandsInRows(4);
    fillScreen(this);
}

// With an empty list the texts and dates are blanked and the lines are asked for with uid 0, so
// that nothing of a formerly highlighted recipe is asked for again.
void masfarmabom::showDetail()
{
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? currentValue(QLatin1String(col)).toString().trimmed() : QString(); };
    detail(QStringLiteral("txtdate"))->setText(any ? dtoc(c8tod(text("rdate"))) : QString());
    detail(QStringLiteral("txtedate"))->setText(any ? dtoc(c8tod(text("edate"))) : QString());
    detail(QStringLiteral("txtmarka"))->setText(text("marka"));
    detail(QStringLiteral("txtqlt"))->setText(text("qlt"));
    // Meters and total weight are not taken from the list row: clothBase gives them from than, cut
    // and weight per meter. The same than and meters serve the unit costs further down.
    const ClothBase b = clothBase(currentNumber(QStringLiteral("than")), currentNumber(QStringLiteral("acut")),
                                  currentNumber(QStringLiteral("mweight")));
    detail(QStringLiteral("txtthan"))->setText(b.than.toString(0));
    detail(QStringLiteral("txtacut"))->setText(b.cut.toString(3));
    detail(QStringLiteral("txtameter"))->setText(b.meters.toString(3));
    detail(QStringLiteral("txtmweight"))->setText(b.perMeterWeight.toString(3));
    detail(QStringLiteral("txtweight"))->setText(b.weight.toString(3));
    detail(QStringLiteral("txtqty"))->setText(currentNumber(QStringLiteral("qty")).toString(3));
    // A line whose consumable is gone shows an empty name.
    (void)fillLines(lines, QStringLiteral("SELECT IFNULL(p.name, '') AS prdname, l.qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(12, 2)) AS rate, l.amt, l.euid, "
                                          "l.uid, IFNULL(p.ptype, 0) AS ptype, l.id_mcprd, l.type FROM mfboml l "
                                          "LEFT JOIN mcprd p ON p.id = l.id_mcprd WHERE l.uid = %1 AND l.type = 1 ORDER BY l.euid")
                               .arg(idText(any ? currentId() : 0)));
    // The query returns usedin as fifteen blanks; this step works on the set just read, so it has
    // to follow fillLines.
    fillUsedIn(kSet);
    lines->my_init();
    Decimal qty, amt;
    // Rows of a result set count from 1. If the set is not there, both totals stay at zero and are
    // shown so.
    if (ResultSet* r = local::find(kSet))
        for (int i = 1; i <= r->rowCount(); ++i) {
            qty += numOf(r->valueAt(i, QStringLiteral("qty")));
            amt += numOf(r->valueAt(i, QStringLiteral("amt")));
        }
    detail(QStringLiteral("txttotamt"))->setText(amt.toString(2));
    detail(QStringLiteral("txttotqty"))->setText(qty.toString(3));
    const UnitCosts u = unitCosts(amt, b.than, b.meters);
    detail(QStringLiteral("txttotcost"))->setText(u.total.toString(2));
    detail(QStringLiteral("txtperthan"))->setText(u.perThan.toString(2));
    detail(QStringLiteral("txtpermtr"))->setText(u.perMeter.toString(2));
}

bool masfarmabom::removeRow(qint64 id)
{
    // The kind goes along with the id to say which sort of recipe is deleted. A refusal is shown
    // here, and false tells the caller that the row was not removed.
    const RecipeWrite w = deletePlainRecipe(PlainRecipeKind::Farmatex, id);
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

void masfarmabom::handOverMore(bool add)
{
    HandOver& h = handover();
    // An edit hands over the highlighted recipe's id, an add hands over -99 with the add flag set.
    h.uid21 = add ? -99 : currentId();
    h.addmode21 = add;
}

QString masfarmabom::entryScreen() const { return QStringLiteral("forms\\masters\\bom\\") + def().entry; }
