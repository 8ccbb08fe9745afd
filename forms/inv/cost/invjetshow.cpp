/*
 * Shows the jet and jiger process batches of one unit as a read-only card with their costs, on top
 * of VoucherList. Load takes the unit from the hand-over and steps to the last batch; stepping,
 * searching and the commands then change m_invuid, and showVoucher repaints everything from it.
 * Header, jet lines, jiger lines, marka lines and tally each pass through a named local row set
 * that a grid or the boxes read. Adding, editing, printing and the advanced search run as separate
 * screens, which receive their values through handover(). Deleting is done here, after a rights
 * check and a question.
 */
#include "invjetshow.h"
#include "batchbrowser.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "jetbatch.h"
#include "jetrecipe.h"
#include "keycodes.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Names of the five row sets this screen fills. The destructor lists the same five, so a set added
// here has to be added there as well.
const QString kHeader = QStringLiteral("trnjobh");
const QString kJet = QStringLiteral("JetTableShow");
const QString kJig = QStringLiteral("JigTableShow");
const QString kMarka = QStringLiteral("MarkaTableShow");
const QString kTally = QStringLiteral("TallyShow");
const QString kEntry = QStringLiteral("forms\\inv\\cost\\invjetshowadd");
const QString kLineHeadings = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
const QString kLineWidths = QStringLiteral("220,100,130,90,110");

Connection* company() { return Connection::get(ctx().compcn); }

// A display-only box: read-only and without focus, so neither Tab nor a click puts the cursor into
// it.
QLineEdit* shownBox(QWidget* parent, const QString& name, int width = 110)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(width);
    return b;
}

mygrid* lineGrid(QWidget* parent, const QString& name)
{
    auto* g = new mygrid(name, parent);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// Attaches a grid to a row set and describes its columns before my_init. The column count comes
// from the field list, so headings and widths must have as many comma-separated entries as there
// are fields.
void bind(mygrid* g, const QString& set, const QStringList& fields, const QString& headings, const QString& widths)
{
    g->setRowSource(set, fields);
    g->cols = int(fields.size());
    g->colsheading = headings;
    g->colswidth = widths;
    g->my_init();
    // The first row is made current only when there is one; an empty set leaves the grid without a
    // selection by this call.
    if (ResultSet* r = local::find(set); r && r->rowCount() > 0) g->setCurrentRow(0);
}

// Adds up one column over the whole set, whose rows count from 1. A set that is missing or empty
// gives zero.
Decimal columnSum(const QString& set, const QString& column)
{
    Decimal sum;
    if (ResultSet* r = local::find(set))
        for (int i = 1; i <= r->rowCount(); ++i) sum += numOf(r->valueAt(i, column));
    return sum;
}

QString figure(const Decimal& d, int decimals = 2) { return d.toString(decimals); }

} // namespace

invjetshow::invjetshow(QWidget* parent) : VoucherList(QStringLiteral("invjetshow"), parent)
{
    setWindowTitle(QStringLiteral("Process Batch Card"));
    // Modal and without a close box: left through Exit, or Esc answered Yes.
    plainModalScreen(this);
    m_noneAnswerShown = true;

    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("lblheading"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    heading->setFont(f);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("header"));
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->setVerticalSpacing(3);
    int at = 0;
    // Lays the fields out four to a row, each taking a caption column and a box column. The
    // counter gives the place: the sixth field has at = 5, so it lands in row 1 with its caption
    // in column 2 and its box in column 3.
    auto field = [&](const QString& caption, const QString& name, int span = 1) {
        QLineEdit* b = shownBox(head, name);
        const int row = at / 4, col = (at % 4) * 2;
        hg->addWidget(new QLabel(caption, head), row, col);
        hg->addWidget(b, row, col + 1, 1, span * 2 - 1);
        at += span;
        return b;
    };
    dateBox = field(QStringLiteral("Date"), QStringLiteral("txtdate"));
    slnoBox = field(QStringLiteral("S.N"), QStringLiteral("txtslno"));
    batchBox = field(QStringLiteral("Batch No."), QStringLiteral("txtbatch"));
    productBox = field(QStringLiteral("Product / Quality"), QStringLiteral("txtprd"));
    chartBox = field(QStringLiteral("Chart"), QStringLiteral("txtchart"));
    colourBox = field(QStringLiteral("Colour No."), QStringLiteral("txtclr"));
    markaBox = field(QStringLiteral("Marka"), QStringLiteral("txtmarka"));
    godownBox = field(QStringLiteral("Colour Godown"), QStringLiteral("txtgdwn"));
    thanBox = field(QStringLiteral("Than"), QStringLiteral("txtthan"));
    cutBox = field(QStringLiteral("Avg. Cut"), QStringLiteral("txtacut"));
    meterBox = field(QStringLiteral("Avg. Meter"), QStringLiteral("txtameter"));
    pmwBox = field(QStringLiteral("P.M. Weight"), QStringLiteral("txtmweight"));
    weightBox = field(QStringLiteral("Total Weight"), QStringLiteral("txtweight"));
    redyeing = new QLabel(QStringLiteral("REDYEING"), head);
    redyeing->setObjectName(QStringLiteral("lblredyeing"));
    ddyeing = new QLabel(QStringLiteral("DOUBLE DYEING"), head);
    ddyeing->setObjectName(QStringLiteral("lblddyeing"));
    for (QLabel* l : {redyeing, ddyeing}) {
        l->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        l->hide();
    }
    // Thirteen fields have been placed, so at is 13 here and the two marks share row 3 with Total
    // Weight, in columns 2 and 3. Another field above moves them along.
    hg->addWidget(redyeing, at / 4, (at % 4) * 2 + 0);
    hg->addWidget(ddyeing, at / 4, (at % 4) * 2 + 1);

    markaGrid = lineGrid(this, QStringLiteral("grdmarka"));
    markaGrid->setMaximumHeight(110);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // Builds a line page and returns it, handing back its grid and boxes through the reference
    // parameters. The page's layout has to exist before pageBoxes is called, because that method
    // adds its own grid to it.
    auto linePage = [&](const QString& caption, const QString& name, mygrid*& grid, PageBoxes& boxes) {
        auto* page = new QWidget(pages);
        page->setObjectName(name);
        auto* v = new QVBoxLayout(page);
        grid = lineGrid(page, QStringLiteral("grd") + name);
        v->addWidget(grid, 1);
        boxes = pageBoxes(page, name);
        pages->addTab(page, caption);
        return page;
    };
    jetPage = linePage(QStringLiteral("Jet"), QStringLiteral("jet"), jetGrid, jetBoxes);
    jigPage = linePage(QStringLiteral("Jiger"), QStringLiteral("jig"), jigGrid, jigBoxes);
    auto* tally = new QWidget(pages);
    tally->setObjectName(QStringLiteral("tally"));
    auto* tv = new QVBoxLayout(tally);
    tallyGrid = lineGrid(tally, QStringLiteral("grdtally"));
    tv->addWidget(tallyGrid, 1);
    auto* tt = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        tallyTotals[i] = shownBox(tally, QStringLiteral("txttally%1").arg(i + 1), 80);
        tallyTotals[i]->setAlignment(Qt::AlignRight);
        tt->addWidget(tallyTotals[i]);
    }
    tv->addLayout(tt);
    pages->addTab(tally, QStringLiteral("Batch/Bill of Material Tally"));

    auto* totals = new QHBoxLayout;
    auto total = [&](const QString& caption, const QString& name) {
        QLineEdit* b = shownBox(this, name, 100);
        b->setAlignment(Qt::AlignRight);
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(b);
        return b;
    };
    totalCost = total(QStringLiteral("Total Cost Amount"), QStringLiteral("txttotcost"));
    perThanCost = total(QStringLiteral("Per Than Cost"), QStringLiteral("txtperthan"));
    perMeterCost = total(QStringLiteral("Per Meter Cost"), QStringLiteral("txtpermtr"));
    totals->addStretch(1);

    // The shell's buttons with this screen's captions, in its order.
    auto* bar = static_cast<QHBoxLayout*>(commandBar->layout());
    const std::pair<QPushButton*, const char*> order[] = {{btnExit, "E&xit"},  {btnAdd, "Add (F2)"}, {btnEdit, "Edit (F3)"},
                                                         {btnDelete, "Del (F4)"}, {btnNext, "&Next"}, {btnPrev, "&Prev"},
                                                         {btnFirst, "&First"}, {btnLast, "&Last"},  {btnPrint, "P&rint"}};
    for (const auto& [b, caption] : order) {
        // Taking each button out and adding it again puts it at the end of the bar, so after the
        // loop these buttons stand in the order of the array.
        bar->removeWidget(b);
        bar->addWidget(b);
        b->setText(QString::fromLatin1(caption));
    }
    // Drops the connections from this button to the screen that the base class may have made, so
    // that a click runs only the handler below. It must come before the new connect, which it
    // would otherwise remove too.
    disconnect(btnExit, nullptr, this, nullptr);
    connect(btnExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { addBatch(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { editBatch(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteBatch(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { printBatch(); });

    // The find bar object is local to the constructor; the members below keep pointers to its
    // boxes and buttons for the search methods.
    const BatchFindBar find(findPage, QStringLiteral("srchdate"));
    srchno = find.number;
    srchdate = find.date;
    srchdate->datecheck = false;
    btnSearchBatch = find.batch;
    btnSearchSerial = find.serial;
    btnSearchDate = find.byDate;
    btnAdvance = find.button("btnadvsrch", "Advance Search");
    find.layout->addWidget(btnAdvance);
    find.layout->addStretch(1);
    connect(btnSearchBatch, &QPushButton::clicked, this, [this] { searchBatch(); });
    connect(btnSearchSerial, &QPushButton::clicked, this, [this] { searchSerial(); });
    connect(btnSearchDate, &QPushButton::clicked, this, [this] { searchDate(); });
    connect(btnAdvance, &QPushButton::clicked, this, [this] { advanceSearch(); });

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(head);
    outer->addWidget(markaGrid);
    outer->addWidget(pages, 1);
    outer->addLayout(totals);
    outer->addWidget(commandBar);
    outer->addWidget(findPage);

    // The function keys call the same methods as the buttons, so the rights checks inside those
    // methods hold for both ways in.
    setKeyTable({
        {keycode::Esc, {}, [this] { askExit(); }},
        {keycode::F2, {}, [this] { addBatch(); }},
        {keycode::F3, {}, [this] { editBatch(); }},
        {keycode::F4, {}, [this] { deleteBatch(); }},
        {keycode::PgUp, {}, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, {}, [this] { step(QStringLiteral("NXT")); }},
    });
    resize(1300, 690);
}

invjetshow::~invjetshow()
{
    // The sets are kept by name outside the screen and are not freed along with its widgets.
    for (const QString& s : {kHeader, kJet, kJig, kMarka, kTally}) local::unUSE(s);
}

// Adds the cost and process boxes under a page's grid, three to a row: the fourth box has at = 3
// and so starts row 1. The prefix keeps the object names of the two pages apart, for example
// txtjettotamt and txtjigtotamt.
invjetshow::PageBoxes invjetshow::pageBoxes(QWidget* page, const QString& prefix)
{
    auto* g = new QGridLayout;
    int at = 0;
    auto box = [&](const QString& caption, const QString& name, bool figure) {
        QLineEdit* b = shownBox(page, QStringLiteral("txt") + prefix + name);
        if (figure) b->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(caption, page), at / 3, (at % 3) * 2);
        g->addWidget(b, at / 3, (at % 3) * 2 + 1);
        ++at;
        return b;
    };
    PageBoxes p;
    p.total = box(QStringLiteral("Total Amount"), QStringLiteral("totamt"), true);
    p.perThan = box(QStringLiteral("Per Than Cost"), QStringLiteral("perthan"), true);
    p.perMeter = box(QStringLiteral("Per Meter Cost"), QStringLiteral("permtr"), true);
    p.pdate = box(QStringLiteral("Process Date"), QStringLiteral("pdate"), false);
    p.machine = box(QStringLiteral("Machine No."), QStringLiteral("machine"), false);
    p.contractor = box(QStringLiteral("Contractor"), QStringLiteral("cont"), false);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);
    return p;
}

// Needs unitcd21 and unitname21 in the hand-over beforehand. The unit is passed to setStepping
// before the first step, so that the last batch looked for is one of this unit.
void invjetshow::Load()
{
    const HandOver& h = handover();
    m_unit = h.unitcd21;
    m_unitName = h.unitname21.trimmed();
    heading->setText(QStringLiteral("Jet/Jiger Batch List of : ") + m_unitName);
    setStepping(QStringLiteral("Gettjbomh_RecordNo"), m_unit);
    m_invuid = 0;
    step(QStringLiteral("LST"));
}

// Fills one line page for the current batch and returns the sum of its amounts, which showVoucher
// turns into costs. Type 1 is the jet page with quantities to 6 decimals, type 2 the jiger page
// with 3.
Decimal invjetshow::fillPage(int type, const QString& set, mygrid* grid, const PageBoxes& boxes)
{
    // A jigger line names the process type it was written with; a jet line the chemical's own.
    const QString sql = QStringLiteral(
        "SELECT p.name AS prdname, CAST(l.qty AS DECIMAL(16, %4)) AS qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(12, 2)) AS rate, "
        "CAST(l.amt AS DECIMAL(12, 2)) AS amt, l.euid, l.uid, %3 AS ptype, l.id_mcprd, l.type, "
        "l.pdate, m.name AS machine, t.name AS contractor FROM tjboml l JOIN mcprd p ON p.id = l.id_mcprd "
        "JOIN mproc m ON m.id = l.id_mproc JOIN mcont t ON t.id = l.id_mcont WHERE l.uid = %1 AND l.type = %2 ORDER BY l.euid")
                            .arg(idText(m_invuid > 0 ? m_invuid : 0), QString::number(type),
                                 type == 1 ? QStringLiteral("IFNULL(p.ptype, 0)") : QStringLiteral("l.ptype"), QString::number(type == 1 ? 6 : 3));
    // The set is read first, then fillUsedIn replaces the blank usedin texts, and only then is the
    // grid bound to the finished rows.
    read(sql, set);
    fillUsedIn(set);
    ResultSet* r = local::find(set);
    const bool any = r && r->rowCount() > 0;
    // Process date, machine and contractor are taken from the first line and stand for the whole
    // page; without lines the three boxes are cleared.
    boxes.pdate->setText(any ? dtoc(c8tod(r->valueAt(1, QStringLiteral("pdate")).toString().trimmed())) : QString());
    boxes.machine->setText(any ? r->valueAt(1, QStringLiteral("machine")).toString().trimmed() : QString());
    boxes.contractor->setText(any ? r->valueAt(1, QStringLiteral("contractor")).toString().trimmed() : QString());
    bind(grid, set, {QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"), QStringLiteral("amt")},
         kLineHeadings, kLineWidths);
    return columnSum(set, QStringLiteral("amt"));
}

// Repaints the whole card from m_invuid. The header comes first, because its than and meter values
// are needed for the unit costs, then the line pages, the marka lines, the tally and finally the
// totals. An id of 0 or less is queried as uid 0.
void invjetshow::showVoucher()
{
    const QString u = idText(m_invuid > 0 ? m_invuid : 0);
    // The inner joins return the header only if its product, chart, colour and marka rows all
    // exist.
    read(QStringLiteral("SELECT h.*, p.name AS prdname, c.name AS chartname, l.name AS clrname, l.shade, k.name AS markaname "
                        "FROM tjbomh h JOIN mprd p ON p.id = h.id_mprd JOIN mchart c ON c.id = h.id_mchart "
                        "JOIN mclr l ON l.id = h.id_mclr JOIN mmarka k ON k.id = h.id_mmarka WHERE h.uid = %1")
             .arg(u),
         kHeader);
    ResultSet* h = local::find(kHeader);
    const bool any = h && h->rowCount() > 0;
    // A batch whose master rows are gone shows as the empty card.
    if (!any) m_invuid = -99;
    // These two readers give an empty text or zero when there is no header row, so the assignments
    // below can use them without a check of their own.
    auto text = [&](const char* col) { return any ? h->valueAt(1, QLatin1String(col)).toString().trimmed() : QString(); };
    auto number = [&](const char* col) { return any ? numOf(h->valueAt(1, QLatin1String(col))) : Decimal(); };
    // Date, batch number and serial are kept in members because the searches compare the typed
    // value with them and continue from this date.
    m_shownDate = any ? c8tod(text("date")) : QDate();
    m_shownBatch = text("batch");
    m_shownSlno = number("slno").toLongLong();
    dateBox->setText(any ? dtoc(m_shownDate) : QString());
    slnoBox->setText(any ? QString::number(m_shownSlno) : QString());
    batchBox->setText(m_shownBatch);
    productBox->setText(text("prdname"));
    chartBox->setText(text("chartname"));
    // Name and shade are joined, as in "Red, 204". The check keeps a lone comma off the empty
    // card.
    colourBox->setText(any ? text("clrname") + QStringLiteral(", ") + text("shade") : QString());
    markaBox->setText(text("markaname"));
    const Decimal than = number("than"), meters = number("ameter");
    thanBox->setText(any ? figure(than, 3) : QString());
    cutBox->setText(any ? figure(number("acut")) : QString());
    meterBox->setText(any ? figure(meters, 3) : QString());
    pmwBox->setText(any ? figure(number("mweight"), 3) : QString());
    weightBox->setText(any ? figure(number("weight"), 3) : QString());
    redyeing->setVisible(any && number("redyeing").toLongLong() == 1);
    ddyeing->setVisible(any && number("ddyeing").toLongLong() == 1);

    // Both amounts are needed again below for the costs, and the sets filled here decide which
    // page is brought to the front.
    const Decimal jetAmount = fillPage(1, kJet, jetGrid, jetBoxes);
    const Decimal jigAmount = fillPage(2, kJig, jigGrid, jigBoxes);

    read(QStringLiteral("SELECT k.name AS markaname, CAST(l.qty AS DECIMAL(12, 3)) AS qty, CAST(l.acut AS DECIMAL(12, 2)) AS acut, "
                        "CAST(l.ameter AS DECIMAL(12, 2)) AS ameter, CAST(l.mweight AS DECIMAL(12, 2)) AS pmweight, "
                        "CAST(l.weight AS DECIMAL(12, 2)) AS weight, l.lotno, "
                        "c.name AS colour, ch.name AS chartname, l.euid, l.uid, l.id_mmarka, l.id_mclr, l.id_mchart, l.type, "
                        "l.id_mgdwn FROM tjboml l JOIN mchart ch ON ch.id = l.id_mchart JOIN mmarka k ON k.id = l.id_mmarka "
                        "JOIN mclr c ON c.id = l.id_mclr WHERE l.uid = %1 AND l.type = 3 ORDER BY l.euid")
             .arg(u),
         kMarka);
    // Seven fields with seven headings and seven widths. The query also returns ids that are not
    // displayed; id_mgdwn is read from the set just below.
    bind(markaGrid, kMarka,
         {QStringLiteral("markaname"), QStringLiteral("qty"), QStringLiteral("acut"), QStringLiteral("ameter"), QStringLiteral("pmweight"),
          QStringLiteral("weight"), QStringLiteral("lotno")},
         QStringLiteral("Marka,Than,A.Cut,A.Meter,P.M. Weight,Total Weight,Lot No"), QStringLiteral("220,80,80,100,100,100,100"));
    QString godown;
    // The godown shown is that of the first marka line. A batch without marka lines leaves the box
    // empty.
    if (ResultSet* m = local::find(kMarka); m && m->rowCount() > 0)
        godown = one(QStringLiteral("SELECT name FROM mgdwn WHERE id = %1").arg(idText(numOf(m->valueAt(1, QStringLiteral("id_mgdwn"))).toLongLong())))
                     .trimmed();
    godownBox->setText(godown);

    // The tally lists no rows here: its totals are 0.
    read(QStringLiteral("SELECT '' AS prdname, 0.0 AS qty, '' AS usedin, 0.0 AS rate, 0.0 AS amt, 0.0 AS aqty, '' AS ausedin, "
                        "0.0 AS aamt, 0.0 AS damt, 0.0 AS dqty FROM DUAL WHERE 1 = 0"),
         kTally);
    // The query above returns no rows but still defines the column names, so the grid can be bound
    // and shows its ten headings.
    bind(tallyGrid, kTally,
         {QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"), QStringLiteral("amt"),
          QStringLiteral("aqty"), QStringLiteral("ausedin"), QStringLiteral("aamt"), QStringLiteral("damt"), QStringLiteral("dqty")},
         QStringLiteral("BOM ITEM,BOM Qty,BOM Type,Rate,BOM Amount,Batch Qty,Batch Type,Batch Amount,Diff. Amt,Diff.Qty"),
         QStringLiteral("160,80,80,70,90,80,80,90,80,80"));
    for (QLineEdit* t : tallyTotals) t->setText(figure(Decimal()));

    // Jet and jiger costs are worked out from the same than and meter values of the header, so
    // their per-than and per-meter figures share one base and can be added for the overall line.
    const UnitCosts jet = unitCosts(jetAmount, than, meters), jig = unitCosts(jigAmount, than, meters);
    // The pairs hold copies of the box structures, but these contain pointers, so the text reaches
    // the widgets on the two pages.
    for (const auto& [boxes, c] : {std::pair{jetBoxes, jet}, std::pair{jigBoxes, jig}}) {
        boxes.total->setText(figure(c.total));
        boxes.perThan->setText(figure(c.perThan));
        boxes.perMeter->setText(figure(c.perMeter));
    }
    const UnitCosts all = jet + jig;
    totalCost->setText(figure(all.total));
    perThanCost->setText(figure(all.perThan));
    perMeterCost->setText(figure(all.perMeter));
    ResultSet* jr = local::find(kJet);
    // The jet page is opened if it has lines; otherwise the jiger page is, even when that one is
    // empty too.
    pages->setCurrentWidget(jr && jr->rowCount() > 0 ? jetPage : jigPage);
}

// Opens the entry in add mode and afterwards shows the new batch. Returns true once the entry has
// been run, whether or not a batch was stored.
bool invjetshow::addBatch()
{
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.unitcd21 = m_unit;
    h.uid21 = -90;
    h.addmode21 = true;
    runScreen(kEntry);
    // The hand-over started at a negative id, so a positive one can only have been set while the
    // entry ran. If it is still not positive, m_invuid is kept and the former batch is shown
    // again.
    if (handover().uid21 > 0) m_invuid = handover().uid21;
    showVoucher();
    return true;
}

// Opens the entry on the shown batch. The right is checked before the empty card, and either check
// ends the method before the hand-over is changed.
bool invjetshow::editBatch()
{
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kEdit)) return false;
    if (cardEmpty()) return false;
    HandOver& h = handover();
    h.unitcd21 = m_unit;
    h.uid21 = m_invuid;
    h.addmode21 = false;
    runScreen(kEntry);
    // The id is taken over as it comes back, unlike after adding, so an entry that sets it to 0 or
    // less leaves the empty card here.
    m_invuid = handover().uid21;
    showVoucher();
    return true;
}

// Deletes the shown batch after a question and moves to the one before it. Returns true only if
// the batch was deleted.
bool invjetshow::deleteBatch()
{
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kDelete)) return false;
    if (cardEmpty()) return false;
    const qint64 uid = m_invuid;
    // The neighbour is looked up while the batch still exists, because the step starts from it.
    // getuid moves m_invuid, so the result is saved and the original id put back before the
    // question is asked.
    getuid(QStringLiteral("PRV"));
    const qint64 before = m_invuid;
    m_invuid = uid;
    bool deleted = false;
    if (msg::confirm(QStringLiteral("Are You Sure to Delete "), QStringLiteral("Confirmation"), true)) {
        const JetWrite w = deleteJetBatch(company(), uid);
        if (!w.ok) {
            // A batch that is already gone gets a plain error message, any other failure the
            // server error. In both cases the card is read again, with m_invuid still on the batch
            // that was to be deleted.
            if (w.gone) msg::error(w.message);
            else msg::serverError(w.message);
            showVoucher();
            return false;
        }
        deleted = true;
    }
    // The batch before it is shown, whichever the answer.
    m_invuid = before;
    showVoucher();
    return deleted;
}

// The print screen gets the unit as text in bkcode21, the batch in uid21 and a fixed code in
// bkSub21; it takes its values from the hand-over, since runScreen is given only the name.
void invjetshow::printBatch()
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_unit);
    h.uid21 = m_invuid;
    h.bkSub21 = QStringLiteral("PUC");
    runScreen(QStringLiteral("forms\\inv\\cost\\invjetshow_print"));
}

void invjetshow::advanceSearch()
{
    HandOver& h = handover();
    h.olduid1 = m_invuid;
    h.unitcd21 = m_unit;
    // The search screen is handed this screen itself along with the shown batch and the unit.
    // Nothing is read back after it closes, so any change of the card has to come through that
    // pointer.
    h.formName1 = this;
    h.defaopt21 = 1;
    runScreen(QStringLiteral("forms\\inv\\cost\\invjetshow_search"));
}

// Shows the first batch that meets the condition, which goes into the SQL as it stands, so callers
// have to quote their values. If none is found, m_invuid and the card stay as they were.
bool invjetshow::findFirst(const QString& where)
{
    // Every unit and branch; the navigator's order, so that "the first" is always the same one.
    const QString uid = one(QStringLiteral("SELECT uid FROM tjbomh WHERE %1 ORDER BY `date`, slno, uid LIMIT 1").arg(where));
    if (uid.isEmpty()) {
        msg::error(QStringLiteral("Not Found"));
        return false;
    }
    m_invuid = uid.toLongLong();
    showVoucher();
    return true;
}

// Finds a batch by its number, ignoring blanks around it on both sides. Searching for the number
// already on the card starts from the shown date, that day included, so batches of the same number
// with an earlier date are passed over.
bool invjetshow::searchBatch()
{
    const QString typed = srchno->text().trimmed();
    QString where = QStringLiteral("TRIM(batch) = ") + sqlq(typed);
    if (!cardEmpty() && typed == m_shownBatch) where += QStringLiteral(" AND `date` >= ") + sqlq(dtos(m_shownDate));
    return findFirst(where);
}

// Works like the batch search but on the serial. The typed text is turned into a number first, and
// it is compared with the shown serial as a number rather than as text.
bool invjetshow::searchSerial()
{
    const QString number = numberValue(srchno->text());
    QString where = QStringLiteral("slno = ") + number;
    if (!cardEmpty() && Decimal::fromString(number) == Decimal(m_shownSlno))
        where += QStringLiteral(" AND `date` >= ") + sqlq(dtos(m_shownDate));
    return findFirst(where);
}

// Finds the first batch on or after the date: with batches on the 3rd and the 8th, a search for
// the 5th shows the one of the 8th.
bool invjetshow::searchDate()
{
    return findFirst(QStringLiteral("`date` >= ") + sqlq(dtos(srchdate->value().toDate())));
}

// Esc asks before leaving, whereas the Exit button closes at once; both end with the same Rejected
// result.
void invjetshow::askExit()
{
    if (msg::confirm(QStringLiteral("Exit This Form"), msg::kConfirm, false)) done(QDialog::Rejected);
}

// Makes the list available to runScreen under its path name. The factory calls Load before
// returning the screen, so the unit has to be in the hand-over before the screen is run.
void registerJetBatchList()
{
    registerScreen(QStringLiteral("forms\\inv\\cost\\invjetshow"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invjetshow>();
        s->Load();
        return s;
    });
}
