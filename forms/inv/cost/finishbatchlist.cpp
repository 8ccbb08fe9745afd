/*
 * Shows the finished batches of one unit and year for three kinds of list, each told apart by its
 * row in kRows and its BatchKind. listSql gives the query for the batch list, and showBatch takes
 * the header boxes from the current row of that list. It then has the fill methods rebuild the
 * named local sets for the batch's cloth, consumption and tally lines. The consumption amounts add
 * up to the total from which the cost boxes are worked out. printShown hands the same sets to a
 * print routine, so what prints is what the last showBatch left in them.
 */
#include "finishbatchlist.h"
#include "batchlistparts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "finishbatch.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "recipecost.h"
#include "resultset.h"
#include "screenlook.h"
#include "scripthost.h"
#include "sqltext.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The sets are reached by these names from the grids, the fills and the print routine, so a name
// changed here must change in the routines too. This code only looks trnjobh up; it creates
// JetTableShow and MarkaTableShow itself and hands TallyShow to the tally page.
const QString kList = QStringLiteral("trnjobh");
const QString kUsed = QStringLiteral("JetTableShow");
const QString kMarka = QStringLiteral("MarkaTableShow");
const QString kTally = QStringLiteral("TallyShow");

// The values follow the field order of FinishListRow. The first row is also what finishListRow
// returns for a kind without a row, so its place matters.
const FinishListRow kRows[] = {
    {BatchKindId::Farmatex, "invfershow", "Dozuzozoz", "Dozuzozoz Batch List", "RE-FINISH", "Farmatex Consumption", "fbatchcard",
     "Pre&v", "forms\\inv\\cost\\invfershowadd", false, "forms\\inv\\cost\\invfershow"},
    {BatchKindId::Mercerise, "invblchshow", "Mercerise", "Mercerise Batch List", "RE-PROCESS", "Chemical Consumption", "mbatchcard",
     "&Prev", "forms\\inv\\cost\\invblchshowadd", false, "forms\\inv\\cost\\invblchshow"},
    {BatchKindId::TradeFarmatex, "invfershow_prd", "Dozuzozoz", "Dozuzozoz Batch List", "RE-FINISH", "Farmatex Consumption",
     "fbatchcard_prd", "&Prev", "forms\\inv\\cost_new\\invfershowadd_prd", true, "forms\\inv\\cost_new\\invfershow_prd"},
};

// Looked up at each call and not kept, so a delete or a read uses the company the context names at
// that moment.
Connection* company() { return Connection::get(ctx().compcn); }

// The names must match the keys fillConsumption appends and the columns of the grid below. ptype
// is the line's own value, while usedin is worded from the ptype of the chemical.
const QVector<Column> kUsedCols{{QStringLiteral("prdname"), Kind::Text, 30}, {QStringLiteral("qty"), Kind::Number, 12, 3},
                                {QStringLiteral("usedin"), Kind::Text, 15},  {QStringLiteral("rate"), Kind::Number, 12, 2},
                                {QStringLiteral("amt"), Kind::Number, 12, 2}, {QStringLiteral("euid"), Kind::Integer},
                                {QStringLiteral("uid"), Kind::Integer},       {QStringLiteral("ptype"), Kind::Number, 2, 0},
                                {QStringLiteral("id_mcprd"), Kind::Integer},  {QStringLiteral("TYPE"), Kind::Number, 2, 0}};
// The grid shows than with two decimals and the rest with three, so a weight per meter of
// 0.115 is not shown (nor handed to the print routine) as 0.12.
const QVector<Column> kMarkaCols{{QStringLiteral("Markaname"), Kind::Text, 30}, {QStringLiteral("qty"), Kind::Number, 12, 2},
                                 {QStringLiteral("acut"), Kind::Number, 12, 3},  {QStringLiteral("ameter"), Kind::Number, 12, 3},
                                 {QStringLiteral("pmweight"), Kind::Number, 12, 3}, {QStringLiteral("weight"), Kind::Number, 12, 3},
                                 {QStringLiteral("colour"), Kind::Text, 30},     {QStringLiteral("chartname"), Kind::Text, 30},
                                 {QStringLiteral("euid"), Kind::Integer},        {QStringLiteral("uid"), Kind::Integer},
                                 {QStringLiteral("id_mmarka"), Kind::Integer},   {QStringLiteral("id_mclr"), Kind::Integer},
                                 {QStringLiteral("id_mchart"), Kind::Integer},   {QStringLiteral("TYPE"), Kind::Number, 2, 0}};
// Product-wise: the per-drum weight after the name; the cloth line's product in place of its marka.
QVector<Column> productWiseUsedCols()
{
    // Works on a copy, so the plain list's columns stay as they are. Position 1 puts pdqty between
    // prdname and qty.
    QVector<Column> c = kUsedCols;
    c.insert(1, {QStringLiteral("pdqty"), Kind::Number, 12, 3});
    return c;
}
// Built from kUsedCols during static initialization, which runs from top to bottom within a source
// file. It has to stay below kUsedCols, and kMarkaColsPrd below kMarkaCols, or the copy would be
// taken from an empty vector.
const QVector<Column> kUsedColsPrd = productWiseUsedCols();
QVector<Column> productWiseMarkaCols()
{
    QVector<Column> c = kMarkaCols;
    // Only the name of the id column changes; its place and type stay. Markaname keeps its name as
    // well and carries the product's name on the product-wise list.
    for (Column& col : c)
        if (col.name == QLatin1String("id_mmarka")) col.name = QStringLiteral("id_mprd");
    return c;
}
const QVector<Column> kMarkaColsPrd = productWiseMarkaCols();
using GridCols = BatchGridCols;
// Column names, headings and widths run in parallel: the third name, usedin, has the heading "Used
// In" and the width 120. A column added to one of the three must be added to the others at the
// same place.
const GridCols kUsedGrid{{QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                          QStringLiteral("amt")},
                         {QStringLiteral("Chemical"), QStringLiteral("Weight/Qty"), QStringLiteral("Used In"), QStringLiteral("Last Rate"),
                          QStringLiteral("Amout")},
                         QStringLiteral("260,100,120,100,110")};
const GridCols kUsedGridPrd{{QStringLiteral("prdname"), QStringLiteral("pdqty"), QStringLiteral("qty"), QStringLiteral("usedin"),
                             QStringLiteral("rate"), QStringLiteral("amt")},
                            {QStringLiteral("Chemical"), QStringLiteral("P.Drum Weight"), QStringLiteral("Weight/Qty"),
                             QStringLiteral("Used In"), QStringLiteral("Last Rate"), QStringLiteral("Amount")},
                            QStringLiteral("240,100,100,120,100,110")};
const QVector<Column>& usedCols(const FinishListRow& r) { return r.productWise ? kUsedColsPrd : kUsedCols; }
const QVector<Column>& markaCols(const FinishListRow& r) { return r.productWise ? kMarkaColsPrd : kMarkaCols; }
const GridCols& usedGridCols(const FinishListRow& r) { return r.productWise ? kUsedGridPrd : kUsedGrid; }
// One grid definition serves all lists, because the column that productWiseMarkaCols renames is
// not among those shown here.
const GridCols kMarkaGrid{{QStringLiteral("Markaname"), QStringLiteral("qty"), QStringLiteral("acut"), QStringLiteral("ameter"),
                           QStringLiteral("pmweight"), QStringLiteral("weight")},
                          {QStringLiteral("Marka"), QStringLiteral("Than"), QStringLiteral("A.Cut"), QStringLiteral("A.Meter"),
                           QStringLiteral("P.M. Weight"), QStringLiteral("Total Weight")},
                          QStringLiteral("260,90,100,110,110,110")};
// Both fills bind their grid again after calling this, so that the grid looks at the newly created
// set.
ResultSet* fresh(const QString& name, const QVector<Column>& cols) { return local::create(name, cols); }

void bind(mygrid* g, const QString& alias, const GridCols& c) { bindBatchGrid(g, alias, c); }

QVariant dec(const Decimal& d) { return QVariant::fromValue(d); }

QLabel* valueBox(QWidget* parent, const char* name) { return batchValueBox(parent, name); }

// Plain text on pages in a fixed-pitch font: a form feed starts a new page, as does a full page.
int paintText(const QString& text, QPagedPaintDevice* d)
{
    // Returns the number of pages painted, or -1 if painting could not start on the device.
    QPainter p(d);
    if (!p.isActive()) return -1;
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font supplies the other attributes before the family is replaced. The
    // text is lined up with spaces, so columns stay straight only while every character has the
    // same width.
    f.setFamily(QStringLiteral("Liberation Mono"));
    f.setPointSizeF(9);
    p.setFont(f);
    // Measured for the device and not for the screen, so the line heights are in the same units as
    // the page height.
    const QFontMetricsF fm(f, d);
    const qreal height = d->height();
    // drawText takes the baseline of the text, so the first line has to start one ascent below the
    // top edge or its upper part would be cut off.
    qreal y = fm.ascent();
    int pages = 1;
    QString t = text;
    // Without this, lines ending in CR and LF would keep the CR as a character at their end after
    // the split on LF.
    t.remove(u'\r');
    // "A\fB\f" splits into "A", "B" and an empty part, and the empty one is dropped below, which
    // leaves two pages. Empty text still gives one part and so one blank page.
    const QStringList pageTexts = t.split(u'\f');
    for (qsizetype i = 0; i < pageTexts.size(); ++i) {
        if (i > 0) {
            if (pageTexts[i].isEmpty() && i + 1 == pageTexts.size()) break;   // the routine's closing form feed
            d->newPage();
            ++pages;
            y = fm.ascent();
        }
        for (const QString& line : pageTexts[i].split(u'\n')) {
            // Tested before drawing, so that the descent fits too. With height 100, ascent 10,
            // descent 3 and spacing 14, the baselines run 10, 24 and so on to 94, as 94 + 3 still
            // fits; the eighth line would stand at 108 and goes to a new page.
            if (y + fm.descent() > height) {
                d->newPage();
                ++pages;
                y = fm.ascent();
            }
            p.drawText(QPointF(0, y), line);
            y += fm.lineSpacing();
        }
    }
    return pages;
}

} // namespace

// The reference points into the static table, so a screen can hold it for its whole life.
const FinishListRow& finishListRow(BatchKindId kind)
{
    for (const FinishListRow& r : kRows)
        if (r.kind == kind) return r;
    return kRows[0];
}

QString merceriseTypeName(int type)
{
    // The type counts from 1 and the array from 0: type 1 reads the first name and type 5 the
    // last. The range test comes before the read, so 0 or 6 gives an empty string and never an
    // index outside the array.
    static const char* const names[] = {"Desige Pading", "Desige Washing", "Casting Pading", "Care", "Casting Washing"};
    return type >= 1 && type <= 5 ? QLatin1String(names[type - 1]) : QString();
}

namespace {

BatchBrowserConfig configOf(const FinishListRow& row, FinishBatchList* self)
{
    // Runs while the arguments of the base constructor are being built, when the FinishBatchList
    // behind self does not exist yet. self may therefore be stored here but not used.
    BatchBrowserConfig c;
    c.listSet = kList;
    c.entryModule = QLatin1String(row.entry);
    c.prevCaption = QLatin1String(row.prevCaption);
    const BatchKind& kind = batchKind(row.kind);
    // Keeps the address of the batch kind and not a copy, so the kind must outlive the browser.
    // The reason is written to why only when the delete fails.
    c.remove = [k = &kind](qint64 uid, QString* why) {
        const FinishResult r = deleteFinishBatch(company(), *k, uid);
        if (!r.ok) *why = r.message;
        return r.ok;
    };
    // Called only on a press of print, long after construction has ended; calling it earlier would
    // reach members that are not set up.
    c.print = [self] { self->printShown(); };
    return c;
}

} // namespace

// The base is constructed before row and kind, whatever the order written here. That is why its
// arguments call finishListRow(id) again and do not use row.
FinishBatchList::FinishBatchList(BatchKindId id, QWidget* parent)
    : BatchBrowser(QLatin1String(finishListRow(id).screen), configOf(finishListRow(id), this), parent), row(finishListRow(id)),
      kind(batchKind(id))
{
    // Copied at opening because other screens write to the same hand-over later. The process type
    // goes on to filter the list and, with the unit name, to word the unit line.
    const HandOver& h = handover();
    m_processType = h.blchtype21;
    m_unitName = h.unitname21;
    if (kind.hasProcessType) {
        // Add and Edit hand the list's own process type, whatever the hand-over holds by then.
        m_config.handover = [this] { handover().blchtype21 = m_processType; };
    }
    setWindowTitle(QLatin1String(row.caption));
    // Modal and without a close box: left through Exit, or Esc answered Yes.
    plainModalScreen(this);
    // The sets must exist before the grids are bound at the end of the constructor. They stay
    // empty until the first showBatch.
    fresh(kUsed, usedCols(row));
    fresh(kMarka, markaCols(row));

    auto* top = new QVBoxLayout(this);
    unitLine = new QLabel(QLatin1String(row.unitLine), this);
    unitLine->setObjectName(QStringLiteral("lblunit"));
    QFont bold = unitLine->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    unitLine->setFont(bold);
    unitLine->setAlignment(Qt::AlignHCenter);
    top->addWidget(unitLine);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("header"));
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    // The order here is the order of the boxes. The fifth entry depends on the kind: a party where
    // the kind has one, otherwise whom the batch was issued to.
    std::vector<std::pair<const char*, const char*>> fields = {
        {"date", "Date"},       {"slno", "S.N"},      {"batch", "Batch No."},    {"prdname", "Product / Quality"},
        {kind.hasParty ? "masname" : "isuproc", kind.hasParty ? "Party" : "Issued To"}, {"markaname", "Marka"},
        {"than", "Than"},       {"acut", "Avg. Cut"}, {"ameter", "Avg. Meter"},  {"mweight", "P.M. Weight"},
        {"weight", "Total Weight"}};
    if (row.productWise) {
        // Removes entries 4 and 5 counted from 0, the party and the marka, since the end of the
        // range is not included. A field added before them in the list above would shift what is
        // erased. Two entries go and two come, so the number of boxes stays 11.
        fields.erase(fields.begin() + 4, fields.begin() + 6);
        fields.insert(fields.end(), {{"bchfactr", "Batch Factor"}, {"qty", "Batch Weight"}});
    }
    for (const auto& [name, caption] : fields) {
        QLabel* v = m_board.add(head, QLatin1String(name), QLatin1String(caption), 4);
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumWidth(130);
    }
    flagLabel = new QLabel(QLatin1String(row.flagCaption), head);
    flagLabel->setObjectName(QStringLiteral("lblrefinish"));
    flagLabel->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    flagLabel->hide();
    // The row count is read after the loop has added the boxes, so the flag goes into the last row
    // the header has by then.
    hg->addWidget(flagLabel, hg->rowCount() - 1, 7);
    top->addWidget(head);

    markaGrid = new mygrid(QStringLiteral("grdmarka"), this);
    markaGrid->setMaximumHeight(130);
    top->addWidget(markaGrid);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* used = new QWidget(pages);
    auto* uh = new QHBoxLayout(used);
    uh->setContentsMargins(2, 2, 2, 2);
    usedGrid = new mygrid(QStringLiteral("grdused"), used);
    uh->addWidget(usedGrid, 1);
    auto* side = new QGridLayout;
    // Reads the row count at each call, so each pair lands below the one before. An empty
    // QGridLayout already counts one row, so the first pair goes to row 1 and row 0 stays empty.
    auto sideBox = [&](const char* caption, const char* name) {
        const int r = side->rowCount();
        side->addWidget(new QLabel(QLatin1String(caption), used), r, 0);
        QLabel* v = valueBox(used, name);
        side->addWidget(v, r, 1);
        return v;
    };
    processDate = sideBox("Process Date", "lblpdate");
    machine = sideBox("Machine No.", "lblmachine");
    contractor = sideBox("Contractor", "lblcont");
    // These three hold text and are set to the left; the amounts below keep the alignment valueBox
    // gives them.
    for (QLabel* l : {processDate, machine, contractor}) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pageTotal = sideBox("Total Amount", "lblctotal");
    pagePerThan = sideBox("Per Than Cost", "lblcperthan");
    pagePerMeter = sideBox("Per Meter Cost", "lblcpermeter");
    if (row.productWise) {
        // One consumption panel: its boxes stop at the contractor; the totals are the batch's.
        for (int r = 0; r < side->rowCount(); ++r) {
            // The test for null is needed because row 0 holds nothing. The three amounts are
            // hidden and not left out, so showBatch can set their text on every list without
            // asking which one it is.
            QLayoutItem* value = side->itemAtPosition(r, 1);
            if (!value || (value->widget() != pageTotal && value->widget() != pagePerThan && value->widget() != pagePerMeter)) continue;
            value->widget()->hide();
            if (QLayoutItem* caption = side->itemAtPosition(r, 0); caption && caption->widget()) caption->widget()->hide();
        }
    }
    // Gives the spare height to a row past the last one, which keeps the pairs together at the
    // top.
    side->setRowStretch(side->rowCount(), 1);
    uh->addLayout(side);
    pages->addTab(used, QLatin1String(row.firstPage));

    if (row.productWise) {
        // With a single page there is nothing to choose, and Qt hides the tab bar while there are
        // fewer than two tabs.
        pages->setTabBarAutoHide(true);
    } else {
        // m_tally stays null on the product-wise list, and fillTally and printShown go by that.
        // The grid and the six labels are only borrowed from the page.
        m_tally = new BatchTallyPage(kTally, pages);
        tallyGrid = m_tally->grid;
        for (int i = 0; i < 6; ++i) tallyTotals[i] = m_tally->totals[i];
        QWidget* tally = m_tally;
        pages->addTab(tally, QStringLiteral("Batch/Bill of Material Tally"));
    }
    top->addWidget(pages, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    auto total = [&](const char* caption, const char* name) {
        totals->addWidget(new QLabel(QLatin1String(caption), this));
        QLabel* v = valueBox(this, name);
        totals->addWidget(v);
        return v;
    };
    batchTotal = total("Total Cost Amount", "lbltotal");
    batchPerThan = total("Per Than Cost", "lblperthan");
    batchPerMeter = total("Per Meter Cost", "lblpermeter");
    top->addLayout(totals);
    // findPage and commandBar come from the base class, so they must exist by the time its
    // constructor ends; this layout only gives them their place.
    top->addWidget(findPage);
    top->addWidget(commandBar);

    // Comes after both the sets and the grids have been created, as bind needs the two of them.
    bind(markaGrid, kMarka, kMarkaGrid);
    bind(usedGrid, kUsed, usedGridCols(row));
    resize(1340, 720);
}

FinishBatchList::~FinishBatchList()
{
    // Drops only the two sets that this class creates; the batch list and the tally set are not
    // touched here.
    for (const QString& n : {kUsed, kMarka}) local::unUSE(n);
}

QString FinishBatchList::listSql() const
{
    // BETWEEN takes in both ends, so batches dated on the first or the last day of the year are
    // listed.
    const QString year = QStringLiteral("h.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    // The three texts go in with a single arg call, which replaces all markers in one pass.
    // Chained calls would also search the text already inserted for markers.
    const QString scope = QStringLiteral("%1 AND h.id_munit = %2 AND h.id_mbrnch = %3")
                              .arg(year, idText(m_unit), idText(ctx().branchcode.trimmed().toLongLong()));
    // Sorted by date and then serial, while the other two queries put the serial first. The uid
    // comes last in each, so batches equal in both keep a fixed order. The inner joins leave out a
    // batch whose product or party has no master record.
    if (row.productWise)
        return QStringLiteral("SELECT h.*, p.name AS prdname, m.name AS masname FROM %1 h "
                              "INNER JOIN mprd p ON p.id = h.id_mprd INNER JOIN mas m ON m.id = h.id_mas "
                              "WHERE %2 ORDER BY h.`date`, h.slno, h.uid")
            .arg(QLatin1String(kind.header), scope);
    if (kind.hasParty)
        return QStringLiteral("SELECT h.*, p.name AS prdname, m.name AS masname, k.name AS markaname FROM %1 h "
                              "INNER JOIN mprd p ON p.id = h.id_mprd INNER JOIN mas m ON m.id = h.id_mas "
                              "INNER JOIN mmarka k ON k.id = h.id_mmarka WHERE %2 ORDER BY h.slno, h.`date`, h.uid")
            .arg(QLatin1String(kind.header), scope);
    // A kind without a party is narrowed to the process type taken at opening, so the same screen
    // lists another set of batches for each type.
    return QStringLiteral("SELECT h.*, p.name AS prdname, k.name AS markaname FROM %1 h "
                          "INNER JOIN mprd p ON p.id = h.id_mprd INNER JOIN mmarka k ON k.id = h.id_mmarka "
                          "WHERE %2 AND h.proctype = %3 ORDER BY h.slno, h.`date`, h.uid")
        .arg(QLatin1String(kind.header), scope, QString::number(m_processType));
}

// Adds the line amounts onto total without clearing it first, so the caller passes in a zero. A
// uid of 0 reads nothing and succeeds with an empty grid and blank boxes.
bool FinishBatchList::fillConsumption(qint64 uid, Decimal& total)
{
    ResultSet* r = fresh(kUsed, usedCols(row));
    // Taken into a local because the lambda below names its parameter row, which hides the member;
    // this->row after it is written out for clarity.
    const bool productWise = row.productWise;
    QString pdate, mname, cname;
    bool first = true;
    bool ok = true;
    if (uid > 0) {
        // The lambda reads the columns by position, 0 to 12, so a column may only be added at the
        // end. Lists without a per-drum weight select a constant 0 in position 12, which keeps the
        // count the same. Type 1 picks the consumption lines; the cloth lines are type 3.
        const QString sql = QStringLiteral("SELECT c.name, l.qty, c.ptype, l.rate, l.amt, l.euid, l.uid, l.ptype, l.id_mcprd, l.pdate, "
                                           "pr.name, ct.name, %3 FROM %1 l INNER JOIN mcprd c ON c.id = l.id_mcprd "
                                           "INNER JOIN mproc pr ON pr.id = l.id_mproc INNER JOIN mcont ct ON ct.id = l.id_mcont "
                                           "WHERE l.uid = %2 AND l.type = 1 ORDER BY l.euid")
                                .arg(QLatin1String(kind.lines), idText(uid), productWise ? QStringLiteral("l.pdqty") : QStringLiteral("0"));
        ok = company()->forEachRow(sql, [&](const RawRow& row) {
            QVariantMap values{{QStringLiteral("prdname"), row.text(0).trimmed()},
                       {QStringLiteral("qty"), dec(row.decimal(1))},
                       {QStringLiteral("usedin"), procname(int(row.integer(2)))},
                       {QStringLiteral("rate"), dec(row.decimal(3))},
                       {QStringLiteral("amt"), dec(row.decimal(4))},
                       {QStringLiteral("euid"), row.integer(5)},
                       {QStringLiteral("uid"), row.integer(6)},
                       {QStringLiteral("ptype"), row.integer(7)},
                       {QStringLiteral("id_mcprd"), row.integer(8)},
                       {QStringLiteral("TYPE"), 1}};
            if (productWise) values.insert(QStringLiteral("pdqty"), dec(row.decimal(12)));
            r->append(values);
            // Sums the stored amounts and does not multiply quantity by rate again, so the total
            // agrees with the amounts in the grid.
            total += row.decimal(4);
            // Date, machine and contractor are shown once for the batch, taken from the line with
            // the lowest euid. A flag is used and not a test for an empty date, so a first line
            // without a date still counts as the first.
            if (first) {
                pdate = row.text(9).trimmed();
                mname = row.text(10).trimmed();
                cname = row.text(11).trimmed();
                first = false;
            }
        }) >= 0;
    }
    // A read can fail after some rows have arrived. The partial total goes back to zero, so no
    // cost is worked out from half the lines.
    if (!ok) {
        total = Decimal();
        pdate.clear();
        mname.clear();
        cname.clear();
    }
    processDate->setText(pdate.isEmpty() ? QString() : c8toc(pdate));
    machine->setText(mname);
    contractor->setText(cname);
    if (!ok) fresh(kUsed, usedCols(this->row));   // no part of a failed read is shown
    bind(usedGrid, kUsed, usedGridCols(this->row));
    return ok;
}

bool FinishBatchList::fillMarka(qint64 uid)
{
    ResultSet* r = fresh(kMarka, markaCols(row));
    // Both joins use the alias k, so the rest of the query and the column positions are the same
    // whichever table gives the name.
    const QString cloth = row.productWise ? QStringLiteral("mprd k ON k.id = l.id_mprd") : QStringLiteral("mmarka k ON k.id = l.id_mmarka");
    // Serves as the column in the query and as the key in the set, and so has to agree with the
    // rename in productWiseMarkaCols.
    const QString clothId = row.productWise ? QStringLiteral("id_mprd") : QStringLiteral("id_mmarka");
    bool ok = true;
    if (uid > 0) {
        const QString sql = QStringLiteral("SELECT k.name, l.qty, l.acut, l.ameter, l.mweight, l.weight, l.euid, l.uid, l.%3, "
                                           "l.id_mclr, l.id_mchart FROM %1 l INNER JOIN %4 "
                                           "WHERE l.uid = %2 AND l.type = 3 ORDER BY l.euid")
                                .arg(QLatin1String(kind.lines), idText(uid), clothId, cloth);
        // The query brings no names for colour and chart, so these two stay blank while their ids
        // are kept.
        ok = company()->forEachRow(sql, [&](const RawRow& row) {
            r->append({{QStringLiteral("Markaname"), row.text(0).trimmed()},
                       {QStringLiteral("qty"), dec(row.decimal(1))},
                       {QStringLiteral("acut"), dec(row.decimal(2))},
                       {QStringLiteral("ameter"), dec(row.decimal(3))},
                       {QStringLiteral("pmweight"), dec(row.decimal(4))},
                       {QStringLiteral("weight"), dec(row.decimal(5))},
                       {QStringLiteral("colour"), QString()},
                       {QStringLiteral("chartname"), QString()},
                       {QStringLiteral("euid"), row.integer(6)},
                       {QStringLiteral("uid"), row.integer(7)},
                       {clothId, row.integer(8)},
                       {QStringLiteral("id_mclr"), row.integer(9)},
                       {QStringLiteral("id_mchart"), row.integer(10)},
                       {QStringLiteral("TYPE"), 1}});
        }) >= 0;
    }
    if (!ok) fresh(kMarka, markaCols(row));   // no part of a failed read is shown
    bind(markaGrid, kMarka, kMarkaGrid);
    return ok;
}

// A list without a tally counts as read, so showBatch reports no failure for it.
bool FinishBatchList::fillTally(qint64 uid) { return !m_tally || m_tally->fill(QLatin1String(kind.lines), uid); }

// With any false, the boxes are cleared, the fills get uid 0 and the costs go blank. Otherwise the
// header comes from the current row of the list and the lines from m_invuid, so both must stand
// for the same batch.
void FinishBatchList::showBatch(bool any)
{
    m_board.clear();
    ResultSet* h = local::find(kList);
    Decimal than, meters;
    // Built anew at every display, the empty state included.
    if (kind.hasParty)
        unitLine->setText(QLatin1String(row.unitLine) + QStringLiteral(" of : ") + m_unitName);
    else
        unitLine->setText(QLatin1String(row.unitLine) + QStringLiteral(" of :") + m_unitName.trimmed() + QStringLiteral(", ")
                          + merceriseTypeName(m_processType));
    if (any && h) {
        auto t = [h](const char* col) { return h->text(QLatin1String(col)).trimmed(); };
        auto n = [h](const char* col, int d) { return numOf(h->value(QLatin1String(col))).toString(d); };
        if (kind.hasParty) {
            m_board.put(QStringLiteral("masname"), t("masname"));
        } else {
            // Only 2 to 5 are worded: 3 shows "Casting Pading", while 0 and also 1 leave the box
            // blank, although merceriseTypeName has a name for 1.
            const int to = int(h->integer(QStringLiteral("isuproc")));
            m_board.put(QStringLiteral("isuproc"), to >= 2 && to <= 5 ? merceriseTypeName(to) : QString());
        }
        m_board.put(QStringLiteral("date"), t("date").isEmpty() ? QString() : c8toc(t("date")));
        m_board.put(QStringLiteral("slno"), n("slno", 0));
        m_board.put(QStringLiteral("batch"), t("batch").toUpper());
        m_board.put(QStringLiteral("prdname"), t("prdname"));
        m_board.put(QStringLiteral("markaname"), t("markaname").toUpper());
        m_board.put(QStringLiteral("than"), n("than", 2));
        // One path serves every kind, so names are put here that have no box on some lists, such
        // as bchfactr outside the product-wise one. The board and the set have to accept a name
        // they do not hold.
        for (const char* f : {"acut", "ameter", "mweight", "weight", "bchfactr", "qty"}) m_board.put(QLatin1String(f), n(f, 3));
        than = numOf(h->value(QStringLiteral("than")));
        meters = numOf(h->value(QStringLiteral("ameter")));
    }
    flagLabel->setVisible(any && h && h->integer(QStringLiteral("redyeing")) == 1);
    const qint64 uid = any ? m_invuid : 0;
    Decimal total;
    // Every set is refilled even after a failed read, so none keeps another batch's lines.
    QString why;
    // Keeps the reason of the first failure only, so up to three failed reads give one message.
    // lastError is asked for right after the failing fill, before the next read can replace it.
    // The fixed text covers an empty error, since an empty why means that all went well.
    auto note = [&why](bool read) {
        if (read || !why.isEmpty()) return;
        why = company()->lastError();
        if (why.isEmpty()) why = QStringLiteral("The batch's lines could not be read");
    };
    note(fillConsumption(uid, total));
    note(fillMarka(uid));
    note(fillTally(uid));
    if (!why.isEmpty()) msg::serverError(why);
    // Has to follow fillConsumption, which brings the total. than and meters stay at their initial
    // value when there is no batch.
    const UnitCosts costs = unitCosts(total, than, meters);
    // The page and the foot of the screen show the same three figures. The first pair is spelled
    // out so that the compiler can take the type of the list's elements from it.
    for (const auto& [l, v] : {std::pair{pageTotal, costs.total}, {pagePerThan, costs.perThan}, {pagePerMeter, costs.perMeter},
                               {batchTotal, costs.total}, {batchPerThan, costs.perThan}, {batchPerMeter, costs.perMeter}})
        l->setText(any ? v.toString(2) : QString());
}

bool FinishBatchList::printShown()
{
    QByteArray out;
    QStringList sets{kList, kUsed, kMarka};
    // The tally set is offered only where the tally page exists, so a product-wise routine cannot
    // count on it.
    if (m_tally) sets << kTally;
    // The routine is read from its file at every press, so an edited one prints at once.
    if (!runPrintRoutine(QLatin1String(row.routine), sets, &out)) return false;
    // Latin-1 turns each byte into exactly one character, so the columns the routine laid out by
    // bytes stay in line.
    const QString text = QString::fromLatin1(out);
    // The margins of 12 mm leave 186 by 273 mm of the 210 by 297 mm sheet.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    // The callback holds text by reference, so it may run only while printShown has not returned.
    return msg::printPages(QLatin1String(row.caption) + QStringLiteral(" Batch"), true, page,
                           [&text](QPagedPaintDevice* d) { return paintText(text, d); });
}
