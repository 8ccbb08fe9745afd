/*
 * Shows the chemical batches of one branch and year, one at a time, on top of BatchBrowser. The
 * browser gets its list from listSql and its delete action from config, and showBatch paints the
 * current row of that list. The header boxes come from the list row itself, while the consumption
 * page and the tally page are read again from tcboml by the batch's uid. The consumption lines
 * pass through a named local row set, which the constructor creates, fillConsumption refills and
 * the destructor releases.
 */
#include "invchemshow.h"
#include "batchlistparts.h"
#include "chembatch.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kList = QStringLiteral("chembatchlist");
const QString kUsed = QStringLiteral("ChemTableShow");
const QString kTally = QStringLiteral("ChemTallyShow");

// Column layout of the consumption set. The euid column is carried in each row but is missing from
// kUsedGrid, so it is not displayed.
const QVector<Column> kUsedCols{{QStringLiteral("prdname"), Kind::Text, 30}, {QStringLiteral("qty"), Kind::Number, 12, 3},
                                {QStringLiteral("usedin"), Kind::Text, 15},  {QStringLiteral("rate"), Kind::Number, 12, 2},
                                {QStringLiteral("amt"), Kind::Number, 12, 2}, {QStringLiteral("euid"), Kind::Integer}};
// Fields, headings and widths run in parallel: five of each, in the same order. A column added to
// one list needs its entry in the other two.
const BatchGridCols kUsedGrid{{QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                               QStringLiteral("amt")},
                              {QStringLiteral("Chemical"), QStringLiteral("Weight/Qty"), QStringLiteral("Used In"),
                               QStringLiteral("Last Rate"), QStringLiteral("Amout")},
                              QStringLiteral("300,110,160,110,120")};

Connection* company() { return Connection::get(ctx().compcn); }

BatchBrowserConfig config()
{
    BatchBrowserConfig c;
    c.listSet = kList;
    c.menu = QStringLiteral("chembatch");
    c.entryModule = QStringLiteral("forms\\inv\\cost\\invchemshowadd");
    c.prevCaption = QStringLiteral("&Prev");
    // The delete callback reports through its return value and fills why only on a refusal, so the
    // text may be read only after false.
    c.remove = [](qint64 uid, QString* why) {
        const ChemResult r = deleteChemBatch(company(), uid);
        if (!r.ok) *why = r.message;
        return r.ok;
    };
    c.neighbourAfterDelete = false;
    return c;
}

} // namespace

invchemshow::invchemshow(QWidget* parent) : BatchBrowser(QStringLiteral("invchemshow"), config(), parent)
{
    setWindowTitle(QStringLiteral("Chemical Manufactured in Factory"));
    plainModalScreen(this);
    // The empty set is created first so that the grid bound at the end of the constructor has its
    // columns before any batch is shown.
    local::create(kUsed, kUsedCols);
    btnPrint->hide();
    findPage->hide();

    auto* top = new QVBoxLayout(this);
    title = new QLabel(QStringLiteral("Chemical Batch List"), this);
    title->setObjectName(QStringLiteral("lbltitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);
    top->addWidget(title);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("header"));
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> fields[] = {
        {"date", "Date"}, {"slno", "S.N"}, {"prdname", "Chemical/Colour"}, {"batch", "Batch No."}, {"qty", "Batch Weight"}};
    for (const auto& [name, caption] : fields) {
        // Each box is registered under its field name; showBatch puts values, and text() reads
        // them, by that same name.
        QLabel* v = m_board.add(head, QLatin1String(name), QLatin1String(caption), 3);
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumWidth(150);
    }
    top->addWidget(head);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* used = new QWidget(pages);
    auto* uv = new QVBoxLayout(used);
    uv->setContentsMargins(2, 2, 2, 2);
    usedGrid = new mygrid(QStringLiteral("grdused"), used);
    uv->addWidget(usedGrid, 1);
    auto* ut = new QHBoxLayout;
    ut->addStretch(1);
    ut->addWidget(new QLabel(QStringLiteral("Total Amount"), used));
    totalAmount = batchValueBox(used, "lbltotal");
    ut->addWidget(totalAmount);
    ut->addWidget(new QLabel(QStringLiteral("Per Kg Cost"), used));
    perKgCost = batchValueBox(used, "lblperkg");
    ut->addWidget(perKgCost);
    uv->addLayout(ut);
    pages->addTab(used, QStringLiteral("Chemical Consumption"));
    m_tally = new BatchTallyPage(kTally, pages);
    // The tally page owns its grid and six total labels; these members are only shortcuts to the
    // same widgets.
    tallyGrid = m_tally->grid;
    for (int i = 0; i < 6; ++i) tallyTotals[i] = m_tally->totals[i];
    pages->addTab(m_tally, QStringLiteral("Batch/Bill of Material Tally"));
    top->addWidget(pages, 1);
    top->addWidget(commandBar);

    bindBatchGrid(usedGrid, kUsed, kUsedGrid);
    resize(1200, 680);
}

// The set is held under a name outside this object, so destroying the widgets would not release
// it.
invchemshow::~invchemshow() { local::unUSE(kUsed); }

QString invchemshow::listSql() const
{
    // The inner join leaves out a batch whose compound has no mcprd row. BETWEEN includes both the
    // first and the last day of the year, and uid as the last sort key keeps batches with equal
    // date and serial in a fixed order.
    return QStringLiteral("SELECT h.uid, h.`date`, h.slno, h.batch, h.qty, h.id_mcprd, c.name AS prdname FROM tcbomh h "
                          "INNER JOIN mcprd c ON c.id = h.id_mcprd WHERE h.id_mbrnch = %1 AND h.`date` BETWEEN %2 AND %3 "
                          "ORDER BY h.`date`, h.slno, h.uid")
        .arg(idText(ctx().branchcode.trimmed().toLongLong()), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

// Refills the consumption set for one batch and adds the line amounts into total, which the caller
// passes in as zero. A uid of 0 skips the query and leaves an empty grid, which counts as success.
// False means that the read failed, with total back at zero.
bool invchemshow::fillConsumption(qint64 uid, Decimal& total)
{
    // Creating the set anew drops the previous batch's rows; without this the rows appended below
    // would be added to them.
    ResultSet* r = local::create(kUsed, kUsedCols);
    bool ok = true;
    if (uid > 0) {
        const QString sql = QStringLiteral("SELECT c.name, l.qty, c.ptype, l.rate, l.amt, l.euid FROM tcboml l "
                                           "INNER JOIN mcprd c ON c.id = l.id_mcprd WHERE l.uid = %1 AND l.type = 1 ORDER BY l.euid")
                                .arg(idText(uid));
        // A negative result marks a failed read, whereas 0 only means a batch without lines, so
        // the test is for 0 or more. The row numbers in the lambda follow the order of the SELECT
        // columns.
        ok = company()->forEachRow(sql, [&](const RawRow& row) {
            r->append({{QStringLiteral("prdname"), row.text(0).trimmed()},
                       {QStringLiteral("qty"), QVariant::fromValue(row.decimal(1))},
                       {QStringLiteral("usedin"), procname(int(row.integer(2)))},
                       {QStringLiteral("rate"), QVariant::fromValue(row.decimal(3))},
                       {QStringLiteral("amt"), QVariant::fromValue(row.decimal(4))},
                       {QStringLiteral("euid"), row.integer(5)}});
            total += row.decimal(4);
        }) >= 0;
    }
    if (!ok) {
        total = Decimal();
        local::create(kUsed, kUsedCols);   // no part of a failed read is shown
    }
    // The grid is bound again in every case, because the set behind it has been created anew.
    bindBatchGrid(usedGrid, kUsed, kUsedGrid);
    return ok;
}

// Paints one batch, or the empty card when any is false. The boxes are cleared first, so nothing
// of the previous batch remains where no value is put.
void invchemshow::showBatch(bool any)
{
    m_board.clear();
    ResultSet* h = local::find(kList);
    Decimal weight;
    if (any && h) {
        auto t = [h](const char* col) { return h->text(QLatin1String(col)).trimmed(); };
        m_board.put(QStringLiteral("date"), c8toc(t("date")));
        m_board.put(QStringLiteral("slno"), numOf(h->value(QStringLiteral("slno"))).toString(0));
        m_board.put(QStringLiteral("prdname"), t("prdname"));
        m_board.put(QStringLiteral("batch"), t("batch").left(10).toUpper());
        weight = numOf(h->value(QStringLiteral("qty")));
        m_board.put(QStringLiteral("qty"), weight.toString(2));
    }
    // Without a batch both pages are filled with uid 0, which empties them instead of leaving the
    // last batch's lines.
    const qint64 uid = any ? m_invuid : 0;
    Decimal total;
    const bool used = fillConsumption(uid, total);
    const bool tally = m_tally->fill(QStringLiteral("tcboml"), uid);
    // Both reads run before this check, so a failure of either or both gives a single message, and
    // the page that could be read is still shown.
    if (!used || !tally) {
        const QString why = company()->lastError();
        msg::serverError(why.isEmpty() ? QStringLiteral("The batch's lines could not be read") : why);
    }
    totalAmount->setText(any ? total.toString(2) : QString());
    // Cost per kg is the line total divided by the batch weight of the header: 1500.00 over a
    // weight of 120.00 shows 12.50. A zero weight shows 0.00 instead of dividing, and the empty
    // card shows blank.
    perKgCost->setText(any ? (weight.isZero() ? Decimal() : total.dividedBy(weight, 2)).toString(2) : QString());
}
