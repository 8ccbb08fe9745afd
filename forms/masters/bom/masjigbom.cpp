/*
 * Adds filters above the recipe list and shows the highlighted recipe with its jet and jigger
 * lines on two pages. The filter controls are read only when listQuery builds the list's
 * condition, which the Filter button brings about through refreshList. For the highlighted row,
 * showDetail works out the cloth figures once, reads each page's lines into a local result set of
 * its own, sums the amounts there and shows costs for each page and for both together. The colour
 * filter depends on the chart filter and has to be read again after it.
 */
#include "masjigbom.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "jetrecipe.h"
#include "masjigbomadd.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These belong, in order, to the first five columns of linesSql, and both grids use them. A change
// to the order of the query's columns has to be made here too.
const QString kLineHeadings = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
const QString kLineWidths = QStringLiteral("180,90,110,90,100");

// Type 1 selects the jet lines and type 2 the jigger lines of one recipe. The left join keeps a
// line whose consumable is gone, with an empty name and ptype 0. The usedin column comes back as
// blanks and is left to fillUsedIn.
QString linesSql(qint64 uid, int type)
{
    return QStringLiteral("SELECT IFNULL(p.name, '') AS item, l.qty, SPACE(15) AS usedin, l.rate, l.amt, l.euid, l.uid, "
                          "IFNULL(p.ptype, 0) AS ptype, l.id_mcprd, l.type FROM mjboml l LEFT JOIN mcprd p ON p.id = l.id_mcprd "
                          "WHERE l.uid = %1 AND l.type = %2 ORDER BY l.euid")
        .arg(idText(uid), QString::number(type));
}

// Sums one column over a set already read, with rows counted from 1. A set that is not found gives
// zero.
Decimal setTotal(const QString& set, const QString& column)
{
    Decimal sum;
    if (ResultSet* r = local::find(set))
        for (int i = 1; i <= r->rowCount(); ++i) sum += numOf(r->valueAt(i, column));
    return sum;
}

} // namespace

masjigbom::masjigbom(QWidget* parent) : ListDetailMasterBase(*masterDef(QStringLiteral("masjigbom")), parent)
{
    auto* filters = new QGroupBox(QStringLiteral("Filter"), this);
    filters->setObjectName(QStringLiteral("filters"));
    auto* g = new QGridLayout(filters);
    g->setContentsMargins(4, 4, 4, 4);
    byMarka = new QCheckBox(QStringLiteral("Qlt and marka wise"), filters);
    byMarka->setObjectName(QStringLiteral("chkmarka"));
    // Here the column called name holds the quality, and the marka comes second. The id is the
    // marka's, while id_mprd is carried because listQuery compares both.
    markaFilter = entryLookup(filters, QStringLiteral("lstmarka"), QStringLiteral("bomfmarka"),
                              QStringLiteral("SELECT p.name AS name, k.name AS marka, k.id, k.acut, k.mweight, k.id_mprd "
                                             "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY p.name, k.name"),
                              {}, 2, QStringLiteral("140,140"));
    markaQuality = new QLineEdit(filters);
    markaQuality->setObjectName(QStringLiteral("txtfqlt"));
    markaQuality->setReadOnly(true);
    markaQuality->setFocusPolicy(Qt::NoFocus);
    byChart = new QCheckBox(QStringLiteral("Chart Wise"), filters);
    byChart->setObjectName(QStringLiteral("chkchart"));
    chartFilter = entryLookup(filters, QStringLiteral("lstchart"), QStringLiteral("bomfchart"),
                              QStringLiteral("SELECT name, id FROM mchart ORDER BY name"));
    byColour = new QCheckBox(QStringLiteral("Colour Wise"), filters);
    byColour->setObjectName(QStringLiteral("chkclr"));
    // The query is given as a function, so it is put together with the chart chosen at the time
    // the list is read. With chart 4 it asks for the colours having id_mchart = 4.
    colourFilter = entryLookup(filters, QStringLiteral("lstclr"), QStringLiteral("bomfclr"), std::function<QString()>([this] {
                                   return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name")
                                       .arg(idText(lookupId(chartFilter)));
                               }));
    g->addWidget(byMarka, 0, 0);
    g->addWidget(markaFilter, 0, 1);
    g->addWidget(markaQuality, 0, 2);
    g->addWidget(byChart, 1, 0);
    g->addWidget(chartFilter, 1, 1);
    g->addWidget(byColour, 2, 0);
    g->addWidget(colourFilter, 2, 1);
    auto* kinds = new QHBoxLayout;
    all = new QRadioButton(QStringLiteral("All"), filters);
    blankBatch = new QRadioButton(QStringLiteral("Blank Batch No"), filters);
    withBatch = new QRadioButton(QStringLiteral("With Batch No Only"), filters);
    all->setObjectName(QStringLiteral("optall"));
    blankBatch->setObjectName(QStringLiteral("optblank"));
    withBatch->setObjectName(QStringLiteral("optwith"));
    auto* group = new QButtonGroup(filters);
    for (QRadioButton* b : {all, blankBatch, withBatch}) {
        group->addButton(b);
        kinds->addWidget(b);
    }
    // All is the starting choice and adds no batch condition in listQuery.
    all->setChecked(true);
    auto* run = new QPushButton(QStringLiteral("Filter"), filters);
    run->setObjectName(QStringLiteral("cmdfilter"));
    run->setAutoDefault(false);
    kinds->addWidget(run);
    g->addLayout(kinds, 3, 0, 1, 3);
    // Position 0 puts the filters above whatever the side layout already holds.
    side()->insertWidget(0, filters);

    // Each list can be used only while its box is ticked. Unticking disables the list but does not
    // clear it, so listQuery goes by the tick and not by the list.
    const std::pair<QCheckBox*, dropdownlst*> pairs[] = {{byMarka, markaFilter}, {byChart, chartFilter}, {byColour, colourFilter}};
    for (const auto& [box, list] : pairs) {
        list->setEnabled(false);
        // A name from a structured binding cannot be captured directly in C++17, so the pointer is
        // copied into a capture of its own.
        connect(box, &QCheckBox::toggled, this, [list = list](bool on) {
            list->setEnabled(on);
            if (on) list->setFocus();
        });
    }
    // The name column is the quality, so this box shows the quality that goes with the chosen
    // marka.
    markaFilter->onLeave = [this] { markaQuality->setText(lookupValue(markaFilter, QStringLiteral("name")).toString().trimmed()); };
    chartFilter->onLeave = [this] { chartFilterLeft(); };
    // Ticking a box or choosing a value does not reload the list by itself; this button does.
    connect(run, &QPushButton::clicked, this, [this] { refreshList(); });

    // The recipe's header in pairs, so that its lines keep the room.
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("recipe"));
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->setVerticalSpacing(3);
    // Counts half rows: at / 2 is the grid row, and an odd number goes to the right-hand pair of
    // columns. Marka, the third field, has at = 2 and lands in row 1 on the left; the quality has
    // at = 3 and lands beside it.
    int at = 0;
    auto field = [&](const QString& caption, const QString& name) {
        auto* box = new QLineEdit(head);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMinimumWidth(150);
        auto* cap = new QLabel(caption, head);
        // Drops the first three letters, so txtdate gets the caption name lbldate. Names passed to
        // field must therefore start with a three-letter prefix.
        cap->setObjectName(QStringLiteral("lbl") + name.mid(3));
        hg->addWidget(cap, at / 2, (at % 2) * 2);
        hg->addWidget(box, at / 2, (at % 2) * 2 + 1);
        ++at;
    };
    field(QStringLiteral("Date"), QStringLiteral("txtdate"));
    field(QStringLiteral("Effective Date"), QStringLiteral("txtedate"));
    field(QStringLiteral("Marka"), QStringLiteral("txtmarka"));
    field(QStringLiteral("Product / Quality"), QStringLiteral("txtqlt"));
    field(QStringLiteral("Colour Chart"), QStringLiteral("txtchart"));
    field(QStringLiteral("Colour No."), QStringLiteral("txtclr"));
    auto* base = new QLabel(QStringLiteral("Base Calculation On"), head);
    base->setObjectName(QStringLiteral("lblbase"));
    hg->addWidget(base, at / 2, 0, 1, 4);
    // The heading takes a whole row, so two half rows are used up. Six fields precede it, which
    // puts it in row 3, and Than starts row 4 on the left. An odd number of fields before it would
    // make it overlap the last one.
    at += 2;
    field(QStringLiteral("Than"), QStringLiteral("txtthan"));
    field(QStringLiteral("Avg. Cut"), QStringLiteral("txtacut"));
    field(QStringLiteral("Avg. Meter"), QStringLiteral("txtameter"));
    field(QStringLiteral("P.M. Weight"), QStringLiteral("txtmweight"));
    field(QStringLiteral("Total Weight"), QStringLiteral("txtweight"));
    addDetailRow({}, head);
    QTabWidget* pages = addLinePages(QStringLiteral("pages"));
    // The set names given to the two grids are repeated in showDetail and must agree with it.
    jetGrid = addLinesGrid(pages, QStringLiteral("Jet"), QStringLiteral("grdjet"), QStringLiteral("JetTableShow"), 5, kLineHeadings, kLineWidths);
    jigGrid = addLinesGrid(pages, QStringLiteral("Jiger"), QStringLiteral("grdjig"), QStringLiteral("JigTableShow"), 5, kLineHeadings, kLineWidths);
    jetCosts = addCosts(jetGrid->parentWidget(), QStringLiteral("jet"), QStringLiteral("Total Amount"));
    jigCosts = addCosts(jigGrid->parentWidget(), QStringLiteral("jig"), QStringLiteral("Total Amount"));
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("screentotals"));
    (new QVBoxLayout(totals))->setContentsMargins(0, 0, 0, 0);
    addDetailRow({}, totals);
    screenCosts = addCosts(totals, QStringLiteral("scr"), QStringLiteral("Total Cost Amount"));
    commandsInRows(4);
}

// The prefix keeps the object names of the three cost rows apart: jet gives txtjettotamt and scr
// gives txtscrtotamt. The page needs a QVBoxLayout already, as the cast at the end is not checked.
// The returned boxes belong to the page, and Costs only points to them.
masjigbom::Costs masjigbom::addCosts(QWidget* page, const QString& prefix, const QString& totalCaption)
{
    auto* row = new QHBoxLayout;
    auto figure = [&](const QString& caption, const QString& name) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("txt") + prefix + name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(90);
        row->addWidget(new QLabel(caption, page));
        row->addWidget(box, 1);
        return box;
    };
    Costs c;
    c.total = figure(totalCaption, QStringLiteral("totamt"));
    c.perThan = figure(QStringLiteral("Per Than Cost"), QStringLiteral("perthan"));
    c.perMeter = figure(QStringLiteral("Per Meter Cost"), QStringLiteral("permtr"));
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return c;
}

void masjigbom::showCosts(const Costs& c, const UnitCosts& u)
{
    c.total->setText(u.total.toString(2));
    c.perThan->setText(u.perThan.toString(2));
    c.perMeter->setText(u.perMeter.toString(2));
}

// A window gets a show event each time it is shown again; the flag limits the reading of the
// filters to the first, so later ones leave the chosen filters alone.
void masjigbom::showEvent(QShowEvent* e)
{
    if (!m_filtersRead) initFilters();
    ListDetailMasterBase::showEvent(e);
}

// Sets the flag itself, so a direct call before the first showing also counts. The colour list
// comes last because its query uses the chart list's id.
void masjigbom::initFilters()
{
    m_filtersRead = true;
    for (dropdownlst* d : {markaFilter, chartFilter, colourFilter}) {
        d->init();
        if (d->onInitproc) d->onInitproc();
    }
}

// Without this the colour list would go on offering the colours of the chart chosen before.
void masjigbom::chartFilterLeft()
{
    colourFilter->init();
    if (colourFilter->onInitproc) colourFilter->onInitproc();
}

// Puts the chosen conditions into the %1 of the definition's list query. With Blank Batch No and
// chart 7 the condition reads: h.id_mprd <> 0 AND h.batchno = 0 AND h.id_mchart = 7. A ticked
// filter whose list gives id 0 is not dropped; it asks for rows with 0 in that column.
QString masjigbom::listQuery() const
{
    // This condition is always present, so each one added later can begin with AND.
    QString where = QStringLiteral("h.id_mprd <> 0");
    if (blankBatch->isChecked()) where += QStringLiteral(" AND h.batchno = 0");
    if (withBatch->isChecked()) where += QStringLiteral(" AND h.batchno <> 0");
    if (byMarka->isChecked())
        where += QStringLiteral(" AND h.id_mprd = %1 AND h.id_mmarka = %2")
                     .arg(idText(lookupValue(markaFilter, QStringLiteral("id_mprd")).toLongLong()), idText(lookupId(markaFilter)));
    if (byChart->isChecked()) where += QStringLiteral(" AND h.id_mchart = %1").arg(idText(lookupId(chartFilter)));
    if (byColour->isChecked()) where += QStringLiteral(" AND h.id_mclr = %1").arg(idText(lookupId(colourFilter)));
    return def().listQuery.arg(where);
}

// With an empty list the texts and dates are blank, and the lines are asked for with uid 0.
void masjigbom::showDetail()
{
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? currentValue(QLatin1String(col)).toString().trimmed() : QString(); };
    auto date = [&](const char* col) { return any ? dtoc(c8tod(text(col))) : QString(); };
    detail(QStringLiteral("txtdate"))->setText(date("rdate"));
    detail(QStringLiteral("txtedate"))->setText(date("edate"));
    detail(QStringLiteral("txtmarka"))->setText(text("marka"));
    detail(QStringLiteral("txtqlt"))->setText(text("qlt"));
    detail(QStringLiteral("txtchart"))->setText(text("chart"));
    detail(QStringLiteral("txtclr"))->setText(text("colour"));
    // Meters and total weight are worked out from the row's than, cut and weight per meter. Both
    // pages are costed on this one result.
    const ClothBase b = clothBase(currentNumber(QStringLiteral("than")), currentNumber(QStringLiteral("acut")),
                                  currentNumber(QStringLiteral("mweight")));
    detail(QStringLiteral("txtthan"))->setText(b.than.toString(0));
    detail(QStringLiteral("txtacut"))->setText(b.cut.toString(2));
    detail(QStringLiteral("txtameter"))->setText(b.meters.toString(3));
    detail(QStringLiteral("txtmweight"))->setText(b.perMeterWeight.toString(3));
    detail(QStringLiteral("txtweight"))->setText(b.weight.toString(3));
    const qint64 uid = any ? currentId() : 0;
    UnitCosts costs[2];
    int i = 0;
    // The order of the grids matters: i is 0 for jet and 1 for jigger, so i + 1 is the line type
    // and i the place in costs. Within a turn the lines are read first, since the used-in texts
    // and the total work on the set they fill.
    for (mygrid* g : {jetGrid, jigGrid}) {
        const QString set = g == jetGrid ? QStringLiteral("JetTableShow") : QStringLiteral("JigTableShow");
        (void)fillLines(g, linesSql(uid, i + 1));
        fillUsedIn(set);
        costs[i] = unitCosts(setTotal(set, QStringLiteral("amt")), b.than, b.meters);
        ++i;
    }
    showCosts(jetCosts, costs[0]);
    showCosts(jigCosts, costs[1]);
    // Both parts are costed on the same than and meters, so their per than and per meter costs can
    // be added just like their totals.
    showCosts(screenCosts, costs[0] + costs[1]);
}

// A refused deletion is shown to the user here, and the false result tells the caller that the
// recipe is still there.
bool masjigbom::removeRow(qint64 id)
{
    const RecipeWrite w = deleteRecipe(id);
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

// An add hands over -99 in place of a recipe id; an edit hands over the highlighted one.
void masjigbom::handOverMore(bool add)
{
    HandOver& h = handover();
    h.uid21 = add ? -99 : currentId();
    h.addmode21 = add;
}

// The path is written with backslashes, and the definition's entry name completes it.
QString masjigbom::entryScreen() const { return QStringLiteral("forms\\masters\\bom\\") + def().entry; }
