/*
 * Builds and runs entry pages of process lines, one set of methods serving every page through the
 * ProcessPage it is given. startPage comes first, since it sets the prefix, widget and layout that
 * the placing methods build on; wirePage needs the boxes, buttons and grid to exist already.
 * fillPage reads a page's lines into the local set p.set and shows them in the grid, and
 * lineChosen copies a chosen row of that set into the boxes. p.euid carries the chosen line from
 * one fill to the next.
 */
#include "processlinesentry.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "jetrecipe.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ProcessLinesEntry::ProcessLinesEntry(const QString& name, const QString& lineSet, QWidget* parent)
    : HeaderLinesEntryBase(name, lineSet, parent)
{
}

Decimal ProcessLinesEntry::numberIn(const txt* box) { return numOf(box->value()); }

// Rounds to the box's own decimals first, so the value held is the value shown: 12.344 goes into a
// two-decimal box as 12.34.
void ProcessLinesEntry::setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d.rounded(box->decimals()))); }

QLabel* ProcessLinesEntry::panel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

txt* ProcessLinesEntry::numberBox(QWidget* page, const QString& name, int digits, int decimals, bool readOnly)
{
    auto* b = new txt(name, page, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    b->setReadOnly(readOnly);
    return b;
}

// The prefix goes into the object names, which keeps the widgets of different pages apart. The
// grid alone gets a stretch factor, so it takes the spare height.
void ProcessLinesEntry::startPage(ProcessPage& p, QTabWidget* pages, const QString& caption, const QString& prefix)
{
    p.prefix = prefix;
    p.page = new QWidget(pages);
    p.page->setObjectName(prefix + QStringLiteral("page"));
    pages->addTab(p.page, caption);
    p.layout = new QVBoxLayout(p.page);
    p.layout->setContentsMargins(2, 2, 2, 2);
    p.grid = new mygrid(prefix + QStringLiteral("grid"), p.page);
    p.layout->addWidget(p.grid, 1);
}

// Each area is appended below what the layout already holds, so the order of calls is the order on
// screen.
QWidget* ProcessLinesEntry::pageArea(ProcessPage& p, const QString& name)
{
    auto* w = new QWidget(p.page);
    w->setObjectName(p.prefix + name);
    auto* g = new QGridLayout(w);
    // Room above and below the rows for the boxes' companion buttons.
    g->setContentsMargins(0, 4, 6, 4);
    p.layout->addWidget(w);
    return w;
}

void ProcessLinesEntry::placeLineBoxes(ProcessPage& p, QWidget* area, int qtyDigits, int qtyDecimals)
{
    const QString lst = QStringLiteral("lst") + p.prefix, pre = QStringLiteral("txt") + p.prefix, lbl = QStringLiteral("lbl") + p.prefix;
    // The query brings ptype and price along with the name because itemLeft reads both from the
    // chosen row.
    p.item = place(area, lst + QStringLiteral("item"),
                   entryLookup(area, lst + QStringLiteral("item"), p.prefix + QStringLiteral("lineitem"),
                               QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name"), QStringLiteral("cprd")),
                   QStringLiteral("Colour / Chemical"));
    p.qty = place(area, pre + QStringLiteral("qty"), numberBox(area, pre + QStringLiteral("qty"), qtyDigits, qtyDecimals),
                  QStringLiteral("Weight/Qty"));
    p.usedIn = place(area, lbl + QStringLiteral("usedin"), panel(area), QStringLiteral("Maximum Used In Process"));
    p.rate = place(area, pre + QStringLiteral("rate"), numberBox(area, pre + QStringLiteral("rate"), 6, 2), QStringLiteral("Last Rate"));
    p.amount = place(area, lbl + QStringLiteral("amt"), panel(area), QStringLiteral("Amount"));
    p.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The order must name all three buttons: one left out gets neither an object name nor a place in
// the row. Any word other than "save" or "add" is taken as Delete.
void ProcessLinesEntry::placeLineButtons(ProcessPage& p, const QStringList& order, const QString& saveCaption)
{
    p.save = new QPushButton(saveCaption, p.page);
    p.add = new QPushButton(QStringLiteral("Add"), p.page);
    p.del = new QPushButton(QStringLiteral("Delete"), p.page);
    auto* row = new QHBoxLayout;
    for (const QString& n : order) {
        QPushButton* b = n == QLatin1String("save") ? p.save : n == QLatin1String("add") ? p.add : p.del;
        b->setObjectName(QStringLiteral("cmd") + p.prefix + n);
        row->addWidget(b);
    }
    row->addStretch(1);
    p.layout->addLayout(row);
}

void ProcessLinesEntry::placePageCosts(ProcessPage& p)
{
    p.costs = placeCosts(pageArea(p, QStringLiteral("totals")), QStringLiteral("lbl") + p.prefix, QStringLiteral("Total Amount"));
}

// The handlers keep the address of p, so the page must outlive them and must not move in memory,
// as it would in a container that reallocates.
void ProcessLinesEntry::wirePage(ProcessPage& p)
{
    ProcessPage* lp = &p;
    p.item->onLeave = [this, lp] { itemLeft(*lp); };
    p.rate->onLostevent = [this, lp] { amountAgain(*lp); };
    connect(p.rate, &QLineEdit::textChanged, this, [this, lp] { amountAgain(*lp); });
    connect(p.save, &QPushButton::clicked, this, [this, lp] { (void)saveProcessLine(*lp); });
    connect(p.add, &QPushButton::clicked, this, [this, lp] { addProcessLine(*lp); });
    connect(p.del, &QPushButton::clicked, this, [this, lp] { deleteProcessLine(*lp); });
    connect(p.grid, &mygrid::rowChanged, this, [this, lp](int r) { lineChosen(*lp, r); });
}

void ProcessLinesEntry::clearLine(ProcessPage& p)
{
    // -99 stands for no chosen line, so the next fillPage finds no row to return to. The item box
    // is not cleared here.
    p.euid = -99;
    for (txt* b : {p.qty, p.rate}) setNumber(b, Decimal());
    p.amount->setText(Decimal().toString(2));
    p.usedIn->clear();
}

void ProcessLinesEntry::itemLeft(ProcessPage& p)
{
    const qint64 id = lookupId(p.item);
    if (id == 0) return;
    p.usedIn->setText(procname(int(numOf(lookupValue(p.item, QStringLiteral("ptype"))).toLongLong())));
    // With no proposed rate, the rate already in the box stays.
    if (const std::optional<Decimal> rate = proposedRate(p, id, numOf(lookupValue(p.item, QStringLiteral("price"))))) {
        setNumber(p.rate, *rate);
        // textChanged stays silent when the new rate has the same text, so the amount is worked
        // out here too: with quantity now 3 and rate still 50.00, it becomes 150.00.
        amountAgain(p);
    }
}

void ProcessLinesEntry::amountAgain(ProcessPage& p) { p.amount->setText((numberIn(p.qty) * numberIn(p.rate)).rounded(2).toString(2)); }

void ProcessLinesEntry::lineChosen(ProcessPage& p, int row)
{
    ResultSet* r = local::find(p.set);
    if (!r || row < 0 || row >= r->rowCount()) return;
    // Grid rows count from 0 and the set's rows from 1, so grid row 0 reads set row 1.
    const auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    p.euid = at("euid").toLongLong();
    setNumber(p.qty, numOf(at("qty")));
    setNumber(p.rate, numOf(at("rate")));
    // Comes after the rate, whose textChanged handler recalculates the amount; the stored amount
    // must be written last to be the one shown.
    p.amount->setText(numOf(at("amt")).toString(2));
    p.usedIn->setText(at("usedin").toString().trimmed());
    p.item->setSeleval(at("id_mcprd").toLongLong());
    lineShown(p, at);
}

// Returns false when there is no connection, or when the query fails, after showing the server's
// error.
bool ProcessLinesEntry::fillPage(ProcessPage& p)
{
    const PageRead d = pageRead(p);
    QStringList cols = d.leadCols;
    // usedin arrives as 15 blanks, a column for fillUsedIn to work on once the rows are local.
    cols << QStringLiteral("IFNULL(c.name, '') AS item") << QStringLiteral("l.qty") << QStringLiteral("SPACE(15) AS usedin")
         << d.rateCol + QStringLiteral(" AS rate") << QStringLiteral("l.amt") << QStringLiteral("l.euid") << QStringLiteral("l.uid")
         << QStringLiteral("IFNULL(c.ptype, 0) AS ptype") << QStringLiteral("l.id_mcprd") << QStringLiteral("l.type");
    // Every master a line names is optional to its reading: a line without one still shows.
    QString joins = QStringLiteral(" LEFT JOIN mcprd c ON c.id = l.id_mcprd");
    // A master with table t, alias m, nameAs dept and idColumn id_t adds the column IFNULL(m.name,
    // '') AS dept and the join LEFT JOIN t m ON m.id = l.id_t. Its alias must differ from l and c,
    // which are taken.
    for (const NamedMaster& m : d.masters) {
        cols << QStringLiteral("IFNULL(%1.name, '') AS %2").arg(m.alias, m.nameAs);
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = l.%3").arg(m.table, m.alias, m.idColumn);
    }
    cols << d.moreCols;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 l%3 WHERE l.uid = %4 AND l.type = %5 ORDER BY %6")
                            .arg(cols.join(QStringLiteral(", ")), d.table, joins, idText(pageUid()), QString::number(p.type), d.order);
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, p.set) < 0) {
        if (c) msg::serverError(c->lastError());
        return false;
    }
    fillUsedIn(p.set);
    ResultSet* r = local::find(p.set);
    const qint64 keep = p.euid;
    // The row to select, counted from 0, or -1 for none. The line chosen before the fill wins over
    // the first-row default: if its euid turns up at i = 3, row 2 is selected.
    int at = d.firstByDefault && r->rowCount() > 0 ? 0 : -1;
    Decimal sum;
    for (int i = 1; i <= r->rowCount(); ++i) {
        sum += numOf(r->valueAt(i, QStringLiteral("amt")));
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == keep) at = i - 1;
    }
    // Set before pageFilled, so that the total is already current when it runs.
    p.figures.total = sum;
    pageFilled(p);
    p.grid->setRowSource(p.set, d.fields);
    p.grid->cols = int(d.fields.size());
    p.grid->colsheading = d.headings;
    p.grid->colswidth = d.widths;
    p.grid->my_init();
    if (at >= 0) p.grid->setCurrentRow(at);
    return true;
}
