/*
 * Building blocks for the batch screens: label and number box makers, a routine that binds a grid
 * to a local result set, and a page that compares the recipe side of a batch with what the batch
 * really took. BatchTallyPage::fill() reads the lines from the company database, appends them to
 * the page's local set, adds up six totals on the way and binds the grid again. The set named in
 * the constructor is created there and released by the destructor, so it must not be shared
 * between two live pages.
 */
#include "batchlistparts.h"
#include "connection.h"
#include "context.h"
#include "decimal.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order of these columns is free, as rows are appended by field name; the names must match
// those in fill() and in kTallyGrid.
const QVector<Column> kTallyCols{{QStringLiteral("prdname"), Kind::Text, 30}, {QStringLiteral("qty"), Kind::Number, 12, 3},
                                 {QStringLiteral("usedin"), Kind::Text, 15},  {QStringLiteral("rate"), Kind::Number, 12, 3},
                                 {QStringLiteral("amt"), Kind::Number, 12, 2}, {QStringLiteral("aqty"), Kind::Number, 12, 2},
                                 {QStringLiteral("ausedin"), Kind::Text, 15}, {QStringLiteral("aamt"), Kind::Number, 12, 3},
                                 {QStringLiteral("damt"), Kind::Number, 12, 2}, {QStringLiteral("dqty"), Kind::Number, 12, 2}};
// Fields, headings and widths are matched by position. A new column needs an entry at the same
// place in all three, or the headings shift against the data.
const BatchGridCols kTallyGrid{{QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                                QStringLiteral("amt"), QStringLiteral("aqty"), QStringLiteral("ausedin"), QStringLiteral("aamt"),
                                QStringLiteral("damt"), QStringLiteral("dqty")},
                               {QStringLiteral("BOM ITEM"), QStringLiteral("BOM Qty"), QStringLiteral("BOM Type"), QStringLiteral("Rate"),
                                QStringLiteral("BOM Amount"), QStringLiteral("Batch Qty"), QStringLiteral("Batch Type"),
                                QStringLiteral("Batch Amount"), QStringLiteral("Diff. Amt"), QStringLiteral("Diff.Qty")},
                               QStringLiteral("200,85,75,80,100,85,75,100,90,85")};

QVariant dec(const Decimal& d) { return QVariant::fromValue(d); }

} // namespace

void bindBatchGrid(mygrid* g, const QString& alias, const BatchGridCols& c)
{
    // The source and the column settings are given before my_init(), which is called to build the
    // grid from them; the row is selected after that.
    g->setRowSource(alias, c.fields);
    g->cols = int(c.fields.size());
    g->colsheading = c.headings.join(u',');
    g->colswidth = c.widths;
    g->my_init();
    // The result set and the grid are both put on the first row, so they agree on the current
    // line. An empty or missing set selects nothing.
    if (ResultSet* r = local::find(alias); r && r->rowCount() > 0) {
        r->first();
        g->selectRow(0);
    }
}

QLabel* batchValueBox(QWidget* parent, const char* name)
{
    QLabel* l = batchFramedLabel(parent, true);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(100);
    return l;
}

QLabel* batchFramedLabel(QWidget* parent, bool right)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

txt* batchNumberBox(QWidget* page, const QString& name, int digits, int decimals, bool readOnly)
{
    auto* b = new txt(name, page, txt::Type::Number);
    // decimals limits the places after the point and digits those before it, so 5 and 3 allow
    // entries up to 99999.999.
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    b->setReadOnly(readOnly);
    return b;
}

QWidget* batchPairArea(QWidget* page, QVBoxLayout* v, const QString& name)
{
    auto* w = new QWidget(page);
    w->setObjectName(name);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 4, 6, 4);
    v->addWidget(w);
    return w;
}

BatchTallyPage::BatchTallyPage(const QString& set, QWidget* parent) : QWidget(parent), m_set(set)
{
    // The empty set has to exist before the grid is bound to it at the end of the constructor.
    local::create(m_set, kTallyCols);
    auto* tv = new QVBoxLayout(this);
    tv->setContentsMargins(2, 2, 2, 2);
    grid = new mygrid(QStringLiteral("grdtally"), this);
    tv->addWidget(grid, 1);
    auto* tt = new QHBoxLayout;
    tt->addStretch(1);
    // This order is shared with values, sums and decimals in fill(): the figure at index i there
    // is shown in the label at index i here.
    const char* const names[] = {"lbltbomqty", "lbltbomamt", "lbltqty", "lbltamt", "lbltdamt", "lbltdqty"};
    for (int i = 0; i < 6; ++i) {
        totals[i] = batchValueBox(this, names[i]);
        tt->addWidget(totals[i]);
    }
    tv->addLayout(tt);
    bindBatchGrid(grid, m_set, kTallyGrid);
}

BatchTallyPage::~BatchTallyPage() { local::unUSE(m_set); }

bool BatchTallyPage::fill(const QString& lines, qint64 uid)
{
    // Creating the set afresh drops the lines of the batch shown before. With uid 0 nothing is
    // read, so the page shows an empty grid and zero totals and the result is true.
    ResultSet* r = local::create(m_set, kTallyCols);
    Decimal sums[6];
    bool ok = true;
    if (uid > 0) {
        const QString sql = QStringLiteral("SELECT c.name, l.qty, l.btype, l.rate, l.amt, l.aqty, l.atype, l.aamount FROM %1 l "
                                           "INNER JOIN mcprd c ON c.id = l.id_mcprd WHERE l.uid = %2 AND l.type = 4 ORDER BY l.euid")
                                .arg(lines, idText(uid));
        const QString jet = QStringLiteral("Jet");
        Connection* c = Connection::get(ctx().compcn);
        ok = c && c->forEachRow(sql, [&](const RawRow& row) {
            const Decimal qty = row.decimal(1), amt = row.decimal(4), aqty = row.decimal(5), aamt = row.decimal(7);
            // Differences are batch minus recipe. A recipe of 10 for 50.00 against a batch of 12
            // for 61.00 gives a difference of 11.00 in amount and 2 in quantity; a negative figure
            // means the batch took less.
            const Decimal values[6] = {qty, amt, aqty, aamt, aamt - amt, aqty - qty};
            for (int i = 0; i < 6; ++i) sums[i] += values[i];
            r->append({{QStringLiteral("prdname"), row.text(0).trimmed()},
                       {QStringLiteral("qty"), dec(qty)},
                       {QStringLiteral("usedin"), row.integer(2) == 1 ? jet : QString()},
                       {QStringLiteral("rate"), dec(row.decimal(3))},
                       {QStringLiteral("amt"), dec(amt)},
                       {QStringLiteral("aqty"), dec(aqty)},
                       {QStringLiteral("ausedin"), row.integer(6) == 1 ? jet : QString()},
                       {QStringLiteral("aamt"), dec(aamt)},
                       {QStringLiteral("damt"), dec(aamt - amt)},
                       {QStringLiteral("dqty"), dec(aqty - qty)}});
        }) >= 0;
    }
    // Rows read before the failure have already been added up, so the totals go back to zero along
    // with the grid.
    if (!ok)
        for (Decimal& d : sums) d = Decimal();
    const int decimals[6] = {3, 2, 2, 3, 2, 2};
    for (int i = 0; i < 6; ++i) totals[i]->setText(sums[i].toString(decimals[i]));
    if (!ok) local::create(m_set, kTallyCols);   // no part of a failed read is shown
    // The set was created again above, so the grid is bound anew even when the batch has no lines.
    bindBatchGrid(grid, m_set, kTallyGrid);
    return ok;
}
