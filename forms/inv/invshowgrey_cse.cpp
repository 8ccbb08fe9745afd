/*
 * Shows the stored cloth stock entries of one book and stage, one at a time, and runs the entry
 * screen that adds or changes them. On the list, m_invuid names the current entry and
 * showVoucher() turns it into header boxes, line grid and totals. On the entry, Load() must
 * succeed before valfill() fills the boxes, and a header must be stored by cmdsave() before lines
 * can be added to it. Both screens read their lines into a named result set through fillGrid() and
 * add up the totals from that set, so the fill has to come first. Screens pass values to each
 * other through the shared handover() record, which is set before runScreen().
 */
#include "invshowgrey_cse.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshowgrey_cse_prd.h"
#include "keycodes.h"
#include "listfilters.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes the bytes as Latin-1, so it suits the plain literals of this code; text from the database
// is decoded with fromUtf8 instead.
QString S(const char* s) { return QString::fromLatin1(s); }

const QString kHead = S("cseHead");
// The list and the entry keep their lines under different names, so an entry opened over the list
// does not replace the rows the list shows.
const QString kLines = S("ilnsdesp");
const QString kEntryLines = S("ilnsdespadd");
const QString kError = S("ZAV:Error");

// The result may be null, and the functions that use it test for that before they query.
Connection* company() { return Connection::get(ctx().compcn); }
qint64 workingBranch() { return ctx().branchcode.trimmed().toLongLong(); }
bool costCentre() { return setting(S("COSTCENTER")).toBool(); }

// The stage's stock method and batch-wise flag, and its name.
struct StageRow {
    // Tells a missing stage from a stored one whose inward is 0, which the other fields alone
    // could not do.
    bool found = false;
    int inward = 0;
    bool batchwise = false;
    QString name;
};
StageRow stageRow(qint64 id)
{
    StageRow s;
    // A failed read is not reported here: like a missing row it leaves found false, and the
    // callers decide what that means.
    if (Connection* c = company())
        (void)c->forEachRow(S("SELECT inward, isbatchwise, name FROM mstkstag WHERE id = %1").arg(idText(id)), [&](const RawRow& r) {
            s.found = true;
            s.inward = int(r.integer(0));
            s.batchwise = r.integer(1) == 1;
            s.name = QString::fromUtf8(r.bytes(2)).trimmed();
        });
    return s;
}

// The next stage a new entry starts with: the first stage by name of the other direction, the
// one the save takes; 0 when there is none.
qint64 firstNextStage(qint64 stage)
{
    Connection* c = company();
    const StageRow own = stageRow(stage);
    if (!c || !own.found) return 0;
    // If the own stage has inward 1 and the others are Bleach (0), Cut (1) and Dye (0), this gives
    // the id of Bleach. The id in the sort order settles equal names, so the answer does not vary
    // between calls.
    return c->scalar(S("SELECT id FROM mstkstag WHERE inward <> %1 ORDER BY name, id LIMIT 1").arg(QString::number(own.inward))).toLongLong();
}

// Reads an entry's grid rows into `name` and points the grid at them.
void fillGrid(mygrid* g, const QString& name, qint64 uid, bool costcenter, bool batchwise, bool entry)
{
    Connection* c = company();
    // When the read fails, rows left under this name are dropped and the lines of uid 0 are read,
    // the uid the callers pass when there is no entry. The grid so gets its columns without
    // showing the lines of another voucher.
    if (!c || c->query(cseLinesSql(uid, costcenter), name) < 0) {
        local::unUSE(name);
        if (c) (void)c->query(cseLinesSql(0, costcenter), name);
    }
    const CseGridLayout& layout = cseGridLayout(costcenter, batchwise);
    QString widths = QLatin1String(layout.widths);
    // The entry's last column, the party, is a little wider.
    if (entry && costcenter) widths = widths.left(widths.lastIndexOf(u',')) + S(",100");
    g->setRowSource(name, QString::fromLatin1(layout.fields).split(u','));
    g->cols = cseGridColumns(layout);
    g->colsheading = QString::fromLatin1(layout.headings);
    g->colswidth = widths;
    g->my_init();
}

struct GridTotals {
    int bales = 0;
    Decimal pcs, meter;
};
// Adds up the whole result set, whose rows count from 1. A set that does not exist gives zeros.
GridTotals gridTotals(const QString& name)
{
    GridTotals t;
    ResultSet* r = local::find(name);
    const int n = r ? r->rowCount() : 0;
    QStringList lots;
    for (int i = 1; i <= n; ++i) {
        // Lot numbers go in once per line, repeats and blanks included; cseBales() works out the
        // number of bales from the full list, so it is not simply the number of lines.
        lots << r->valueAt(i, S("lotno")).toString();
        t.pcs += numOf(r->valueAt(i, S("npcs")));
        t.meter += numOf(r->valueAt(i, S("nmeter")));
    }
    t.bales = cseBales(lots);
    return t;
}

} // namespace

// ---- the list ----------------------------------------------------------------------------

invshowgrey_cse::invshowgrey_cse(QWidget* parent) : HeaderListBase(S("invshowgrey_cse"), parent)
{
    setWindowTitle(S("Cloth Stock Entries"));
    auto* top = new QVBoxLayout(this);
    auto* titles = new QVBoxLayout;
    addTitles(titles, S("CLOTH STOCK ENTRIES "));
    top->addLayout(titles);

    QGroupBox* header = area(S("Invoice Header"));
    // The cast is unchecked and relies on area() giving its box a grid layout.
    auto* hg = static_cast<QGridLayout*>(header->layout());
    m_board.add(header, S("date"), S("Date"), 3);
    m_board.add(header, S("slno"), S("Serial No."), 3);
    m_board.add(header, S("party"), S("Party"), 3);
    m_board.add(header, S("bn"), S("Ref. No."), 3);
    m_board.add(header, S("bdate"), S("Ref Date"), 3);
    m_board.add(header, S("nextstage"), S("Next Stage"), 3);
    m_board.add(header, S("remark"), S("Remark"), 3);
    retGoods = new QCheckBox(S("Return Goods"), header);
    retGoods->setObjectName(S("chkretgoods"));
    // The tick is for display; it is changed in the entry.
    retGoods->setEnabled(false);
    hg->addWidget(retGoods, hg->rowCount(), 0, 1, 2);
    auto* settled = new QLabel(S("GREY GODOWN SETTELED"), header);
    settled->setObjectName(S("lblsettled"));
    QFont bold = settled->font();
    bold.setBold(true);
    settled->setFont(bold);
    // Adding the tick box has already raised rowCount(), so the - 1 puts the caption on the same
    // row: with 4 rows before, the box goes to row 4, the count becomes 5 and the caption also
    // lands on row 4.
    hg->addWidget(settled, hg->rowCount() - 1, 2, 1, 4);
    // Handed to the board so that showVoucher() can show or hide the caption by its name.
    m_board.adopt(S("settled"), settled);
    top->addWidget(header);

    addItems(top);
    QGroupBox* footer = area(S("FOOTER"));
    for (const auto& [name, caption] : {std::pair{"totbales", "Tot.Bales"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"}})
        m_board.add(footer, QLatin1String(name), QLatin1String(caption), 3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(footer);

    // The advanced search stands after the last Find.
    const FindArea finds = buildFindArea(findPage,
                                        {{"txtfinddate", txt::Type::Date, "Search By Date", "btnFindDate"},
                                         {"txtfindbn", txt::Type::Text, "Search By Ref.No", "btnFindRefNo"},
                                         {"txtfindslno", txt::Type::Number, "Search By Slno", "btnFindSlno"}},
                                        1);
    // The boxes and buttons are picked by position: 0 is the date, 1 the reference number, 2 the
    // serial number. Reordering the table above means changing these indexes too.
    findDate = finds.boxes[0];
    findRefNo = finds.boxes[1];
    findSlno = finds.boxes[2];
    findDate->setMinimumWidth(96);
    btnFindDate = finds.buttons[0];
    btnFindRefNo = finds.buttons[1];
    btnFindSlno = finds.buttons[2];
    btnAdvance = new QPushButton(S("Advance Search"), findPage);
    btnAdvance->setObjectName(S("btnAdvance"));
    btnAdvance->setAutoDefault(false);
    finds.grid->addWidget(btnAdvance, 0, pairCaptionColumn(5) + 1);
    top->addWidget(findPage);
    top->addWidget(commandBar);

    connect(btnPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(btnFindDate, &QPushButton::clicked, this, [this] { findByDate(); });
    connect(btnFindRefNo, &QPushButton::clicked, this, [this] { findByRefNo(); });
    connect(btnFindSlno, &QPushButton::clicked, this, [this] { findBySlno(); });
    connect(btnAdvance, &QPushButton::clicked, this, [this] { advancedSearch(1); });

    bindEntryCommands([this] { addEntry(); }, [this] { editEntry(); }, [this] { deleteEntry(); },
                      {
                          {keycode::F7, nullptr, [this] { advancedSearch(1); }},
                          {keycode::F8, nullptr, [this] { advancedSearch(2); }},
                          {keycode::CtrlF11, nullptr, [this] { advancedSearch(3); }},
                      });
    // The settle key is a letter, which the key table does not hold.
    qApp->installEventFilter(this);
    // The widest grid (eight columns) fits without a scroll bar.
    resize(1080, 640);
}

invshowgrey_cse::~invshowgrey_cse()
{
    // The result sets are held by name outside the dialog, so they have to be released here.
    for (const QString& n : {kHead, kLines}) local::unUSE(n);
}

// The filter sits on the application and sees the events of other windows too, so it first narrows
// them to key presses on widgets of this dialog. Returning false lets an event go on its normal
// way.
bool invshowgrey_cse::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    // "g", or Shift+G with Caps Lock on; a search box keeps its typing.
    const auto* k = static_cast<QKeyEvent*>(e);
    // The comparison is on the typed text, so a capital "G" is let through. The line edit test
    // covers the search boxes, since txt is a QLineEdit.
    if (k->text() != u"g" || qobject_cast<QLineEdit*>(w)) return false;
    // The result is not used: the key is swallowed even when there is no entry to settle.
    settle();
    return true;
}

void invshowgrey_cse::Load()
{
    takeBook();
    m_stage = handover().Id_mStage1;
    m_costcenter = costCentre();
    // One read serves both the batch-wise flag, which picks the grid layout, and the stage name in
    // the title.
    const StageRow st = stageRow(m_stage);
    m_batchwise = st.batchwise;
    const QString book = one(S("SELECT name FROM mbook WHERE id = %1").arg(idText(m_book))).trimmed();
    m_board.put(S("bookname"), book + S(" -") + st.name);
    // Stepping is tied to the book and the stage before getuid() runs, so that the entry it moves
    // to belongs to this stage and not to another stage of the same book.
    setStepping(S("Gettjcstk_RecordNo"), m_book, QVector<qint64>{m_stage});
    getuid(S("LST"));
    showVoucher();
}

// Fills the view from the database for m_invuid. Without a matching header the boxes are blanked,
// the tick and the settled caption go off, and the grid is read for uid 0.
void invshowgrey_cse::showVoucher()
{
    // The left joins keep the header visible when its party or next stage has no master row; the
    // names then come back empty. The row stays in kHead, where the edit, delete and settle
    // commands look to see whether an entry is shown.
    read(S("SELECT h.*, IFNULL(a.name, '') AS pname, IFNULL(a.add1, '') AS padd1, IFNULL(a.city, '') AS pcity, "
           "IFNULL(n.name, '') AS nextname FROM tjcstk h LEFT JOIN mas a ON a.id = h.id_mas "
           "LEFT JOIN mstkstag n ON n.id = h.id_mstage_out WHERE h.uid = %1")
             .arg(idText(m_invuid)),
         kHead);
    ResultSet* head = local::find(kHead);
    const bool shown = head && head->first();
    auto col = [&](const char* c) { return shown ? head->text(QLatin1String(c)).trimmed() : QString(); };
    const QDate date = c8tod(col("date"));
    m_board.put(S("date"), shown ? dtoc(date) : QString());
    m_board.put(S("slno"), shown ? numOf(head->value(S("slno"))).toString(0) : QString());
    // Name, first address line and city are run together, as in "ABC Main Road -Town".
    m_board.put(S("party"), shown ? col("pname") + u' ' + col("padd1") + S(" -") + col("pcity") : QString());
    m_board.put(S("bn"), col("bn"));
    const QDate bdate = c8tod(col("bdate"));
    m_board.put(S("bdate"), bdate.isValid() ? dtoc(bdate) : QString());
    // The next stage counts only for a despatched entry (chtype 1). Other entries, and an empty
    // view, show "..".
    m_board.put(S("nextstage"), shown && head->integer(S("chtype")) == 1 ? col("nextname") : S(".."));
    m_board.put(S("remark"), shown ? col("remark") + u' ' + col("remarkb") : QString());
    retGoods->setChecked(shown && head->integer(S("retgoods")) == 1);
    m_board.setShown(S("settled"), shown && head->integer(S("cse_sett")) == 1);
    if (shown) {
        // The search boxes follow the shown entry, so a search can start from its values. With no
        // entry they keep what was typed.
        findDate->setValue(date);
        findRefNo->setValue(col("bn"));
    }
    fillGrid(m_grid, kLines, shown ? m_invuid : 0, m_costcenter, m_batchwise, false);
    // Has to follow fillGrid(), because it reads the rows just loaded under kLines.
    totals();
}

void invshowgrey_cse::totals()
{
    const GridTotals t = gridTotals(kLines);
    m_board.put(S("totbales"), QString::number(t.bales));
    // Pieces are shown whole and metres with two decimals, so 12.5 metres reads "12.50".
    m_board.put(S("totpcs"), t.pcs.toString(0));
    m_board.put(S("totmeter"), t.meter.toString(2));
}

void invshowgrey_cse::entryOpening(HandOver& h, bool add)
{
    // The uid is handed over for an edit; for an add the field is left as it is.
    if (!add) h.ouid21 = m_invuid;
    h.showrun = true;
    // The entry takes its stage from this field, while this list took its own from Id_mStage1.
    h.StageId1 = m_stage;
    h.callFromForm1 = this;
}

bool invshowgrey_cse::addEntry() { return addThroughEntry(); }

bool invshowgrey_cse::editEntry()
{
    return editThroughEntry([this] { return headShown(*this, kHead); });
}

bool invshowgrey_cse::deleteEntry()
{
    // The inner function does the delete once it is given the uid, and returns true only when the
    // delete succeeded. On failure the server's text goes to stderr and the user sees a fixed
    // message.
    return deleteShown([this] { return headShown(*this, kHead); }, S("Are Sure to Delete the Bill"), [this](qint64 doomed) {
        const CseResult r = deleteCseEntry(doomed, m_book, m_menuid);
        if (r.ok) return true;
        std::fprintf(stderr, "cloth stock entries: delete failed: %s\n", qPrintable(r.message));
        msg::show({S("Error Occurs while perofrming Deletion"), S("ZAV::Error"), msg::Icon::Error, msg::Buttons::Ok});
        return false;
    });
}

void invshowgrey_cse::notFound(const QString& text) const
{
    msg::show({text, kError, msg::Icon::None, msg::Buttons::Ok});
}

bool invshowgrey_cse::showStageMatch(const QString& match, const QString& missing)
{
    // The condition is joined on after "AND", so match must be a complete SQL condition, not
    // empty, and needs its own brackets if it contains an OR. The uid in the order separates
    // entries of the same date.
    return showMatch(S("tjcstk"), S("id_mstage = %1 AND ").arg(idText(m_stage)) + match, missing, S("`date`, uid"));
}

bool invshowgrey_cse::findByDate() { return showStageMatch(dateMatch(findDate), S("Date Not Found")); }

bool invshowgrey_cse::findByRefNo()
{
    // This search also takes the branch. m_invuid is changed after a hit, so a failed search
    // leaves the shown entry in place.
    const qint64 uid = cseFindRefNo(m_book, workingBranch(), m_stage, findRefNo->text());
    if (uid <= 0) {
        notFound(S("Voucher Not Found"));
        return false;
    }
    m_invuid = uid;
    showVoucher();
    return true;
}

bool invshowgrey_cse::findBySlno() { return showStageMatch(yearNumberMatch(findSlno, "slno"), S("Voucher Not Found")); }

void invshowgrey_cse::advancedSearch(int option)
{
    // The option tells the search which way it was called: 1 from F7 or the button, 2 from F8, 3
    // from Ctrl+F11. The list hands itself over in formName1.
    HandOver& h = handover();
    h.olduid1 = m_invuid;
    h.bkcode21 = QString::number(m_book);
    h.bkSub21 = m_subtype;
    h.formName1 = this;
    h.Id_mStage1 = m_stage;
    h.defaopt21 = option;
    runScreen(S("forms\\inv\\invshowgrey_cse_search"));
}

void invshowgrey_cse::print()
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book);
    h.bkSub21 = m_subtype;
    h.uid21 = m_invuid;
    runScreen(S("forms\\inv\\invprint_gst"));
}

bool invshowgrey_cse::settle()
{
    ResultSet* head = local::find(kHead);
    // Both tests are needed: m_invuid may hold a number whose header row was not found.
    if (m_invuid <= 0 || !head || !head->first()) return false;
    HandOver& h = handover();
    h.uid21 = m_invuid;
    h.ouid21 = m_invuid;
    h.issettle21 = int(head->integer(S("cse_sett")));
    // Kept across the settle screen so that the list comes back to the same entry even if m_invuid
    // changes meanwhile. The entry is then read again, because its settled mark may be different.
    const qint64 shown = m_invuid;
    runScreen(S("forms\\inv\\invpjr_settel_cse"));
    m_invuid = shown;
    showVoucher();
    return true;
}

// ---- the entry ---------------------------------------------------------------------------

invshowgrey_cse_add::invshowgrey_cse_add(QWidget* parent) : HeaderLinesEntryBase(S("invshowgrey_cse_add"), kEntryLines, parent)
{
    buildControls();
    // Esc reaches escape() under the condition lineKeysFree, not at every moment.
    setLineKeys({{keycode::Esc, &VoucherEntry::lineKeysFree, [this] { escape(); }}});
    resize(1180, 620);
}

void invshowgrey_cse_add::buildControls()
{
    QWidget* h = headerPage;
    // Each open entry reads its lists into result sets of its own.
    static int serial = 0;
    // The number becomes part of the result set names: the first entry uses "csemas1" and
    // "csestage1", the next "csemas2" and "csestage2".
    const QString own = QString::number(++serial);
    dateBox = place(h, S("txtdate"), new txt(S("txtdate"), h, txt::Type::Date), S("Date"));
    serialBox = place(h, S("txtslno"), new txt(S("txtslno"), h, txt::Type::Number), S("Serial No."));
    serialBox->setDecimals(0);
    serialBox->setNumberRule(6, false);
    // With click focus the Tab key passes this box by, and the tab chain below leaves it out as
    // well. The return-goods box is handled the same way.
    serialBox->setFocusPolicy(Qt::ClickFocus);
    // One of the three conditions is enough, so accounts of type 11 or 12 are offered whatever
    // their schedule.
    const QString parties = S("SELECT name, add1, city, id FROM mas WHERE %1 OR %2 OR atype IN (11, 12) ORDER BY name")
                                .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
    partyList = place(h, S("lstmas"), voucherEntryLookup(h, S("lstmas"), S("csemas") + own, parties, S("acc"), 3, S("280,280,150")), S("Party"));
    // A new entry takes the party of the stage's last entry; the first one none, asked for at save.
    partyList->firstRowDefault = false;
    refNoBox = place(h, S("txtbn"), new txt(S("txtbn"), h, txt::Type::Text), S("Ref.No."));
    refNoBox->setMaxLength(20);
    refDateBox = place(h, S("txtbdate"), new txt(S("txtbdate"), h, txt::Type::Date), S("Ref.Date"));
    refDateBox->datecheck = false;
    retGoodsBox = place(h, S("chkretgoods"), new QCheckBox(S("Return Goods"), h));
    retGoodsBox->setFocusPolicy(Qt::ClickFocus);
    dispatchBox = place(h, S("cmbchtype"), new QComboBox(h), S("Disp.To Unit"));
    // The order matters: index 0 is Yes. valfill(), cmdsave() and the handler that enables the
    // next stage all test the index, not the text.
    dispatchBox->addItems({S("Yes"), S("No")});
    // Offers all stages, the entry's own included; an unsuitable choice is answered by the save
    // with a message that starts with "Next Stage".
    stageList = place(h, S("lststage"),
                      voucherEntryLookup(h, S("lststage"), S("csestage") + own, S("SELECT name, stname, id FROM mstkstag ORDER BY name"), QString(), 2,
                                         S("280,280")),
                      S("Next Stage"));
    remarkBox = place(h, S("txtremark"), new txt(S("txtremark"), h, txt::Type::Text), S("Remark"));
    remarkbBox = place(h, S("txtremarkb"), new txt(S("txtremarkb"), h, txt::Type::Text));
    for (txt* t : {remarkBox, remarkbBox}) t->setMaxLength(30);
    setTabOrder(dateBox, partyList);
    setTabOrder(partyList, refNoBox);
    setTabOrder(refNoBox, refDateBox);
    setTabOrder(refDateBox, dispatchBox);
    setTabOrder(dispatchBox, stageList);
    setTabOrder(stageList, remarkBox);
    setTabOrder(remarkBox, remarkbBox);
    setTabOrder(remarkbBox, btnSave);

    buildLineArea(true);
    static_cast<QGroupBox*>(controlsPage)->setTitle(S("Controls "));

    footerPages->removeTab(1);
    // Qt's removeTab() takes away the tab but does not delete the page widget, so the page is
    // hidden as well.
    lrPage->hide();
    footerPages->setTabText(0, S("Totals"));
    auto figure = [this](const char* name, const QString& caption) {
        auto* l = place(amountPage, QLatin1String(name), new QLabel(amountPage), caption);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    balesLabel = figure("lbltotbales", S("Tot.Bales"));
    pcsLabel = figure("lbltotpcs", S("Total Pcs"));
    meterLabel = figure("lbltotmeter", S("Total Meter"));

    btnSave->setText(S("&Save"));
    btnExit->setText(S("E&xit"));
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    // While a new header is not stored, its date is also the Ref. date.
    connect(dateBox, &QLineEdit::textChanged, this, [this] {
        // In add mode a change of the date overwrites the reference date, even a typed one. A
        // stored entry keeps its own reference date when the date is changed.
        if (m_addmode) refDateBox->setValue(dateBox->value());
    });
    // "Next Stage" follows the despatch choice.
    connect(dispatchBox, &QComboBox::currentIndexChanged, this, [this](int i) { stageList->setEnabled(i == 0); });
}

qint64 invshowgrey_cse_add::branch() const { return workingBranch(); }

// On false the registered factory returns no dialog, so the entry does not open. The stage is
// checked before the book, as the line screen and the saves depend on it.
bool invshowgrey_cse_add::Load()
{
    takeOpening();
    m_stage = handover().StageId1;
    m_costcenter = costCentre();
    const StageRow st = stageRow(m_stage);
    if (!st.found) {
        msg::error(S("No Stock Stage selected, please check"));
        return false;
    }
    m_batchwise = st.batchwise;
    return readBook(S("No Books defined or selected, please check"));
}

void invshowgrey_cse_add::valfill()
{
    const bool isNew = m_addmode || m_invuid <= 0;
    showMode(m_contadd, S(" "));
    initLookups({partyList, stageList});
    m_euid = 0;
    // Stays false for a new entry, for a uid without a row and for a failed read; all three go on
    // to the proposals below.
    bool found = false;
    if (!isNew) {
        // The lambda reads the columns by position, from 0 for the date to 9 for the second
        // remark, so a column added in the middle of the SELECT shifts those after it.
        if (Connection* c = company())
            (void)c->forEachRow(S("SELECT `date`, slno, id_mas, bn, bdate, retgoods, chtype, id_mstage_out, remark, remarkb FROM tjcstk "
                                  "WHERE uid = %1")
                                    .arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    auto text = [&](int i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
                                    dateBox->setValue(c8tod(text(0)));
                                    serialBox->setValue(QVariant::fromValue(Decimal(r.integer(1))));
                                    chooseIdOrNone(partyList, r.integer(2));
                                    refNoBox->setValue(text(3));
                                    refDateBox->setValue(c8tod(text(4)));
                                    retGoodsBox->setChecked(r.integer(5) == 1);
                                    // chtype 1 selects Yes (index 0) and any other value No,
                                    // matching how the list decides whether to show the next
                                    // stage.
                                    dispatchBox->setCurrentIndex(r.integer(6) == 1 ? 0 : 1);
                                    stageList->setSeleval(r.integer(7));
                                    remarkBox->setValue(text(8));
                                    remarkbBox->setValue(text(9));
                                    found = true;
                                });
    }
    if (!found) {
        // A further entry keeps the return-goods tick of the one before.
        m_addmode = true;
        // The class treats any uid of 0 or below as not stored, so this value keeps a failed uid
        // from being used again.
        m_invuid = -99;
        for (txt* t : {refNoBox, remarkBox, remarkbBox}) t->setValue(QString());
        // Cleared before the proposed date is set below, because a change of that date is copied
        // into this box in add mode; the other way round the copy would be wiped.
        refDateBox->setValue(QDate());
        dispatchBox->setCurrentIndex(0);
        stageList->setSeleval(firstNextStage(m_stage));
        const CseProposal p = cseProposal(m_book, branch(), m_stage, setting(S("ISLSTWDATE")).toBool());
        // Remembered so that cmdsave() can tell an untouched proposal from a number the user
        // typed.
        m_proposedSlno = p.slno;
        serialBox->setValue(QVariant::fromValue(Decimal(p.slno)));
        dateBox->setValue(p.date);
        partyList->setSeleval(p.party);
    }
    // Set directly because the combo box signals only a change of index: if it already stood at 0,
    // choosing 0 again would not run the handler.
    stageList->setEnabled(dispatchBox->currentIndex() == 0);
    rebuildLineGrid();
    if (m_addmode) {
        // Lines belong to the uid of a stored header, so they stay locked until the header has
        // been saved.
        enableLines(false);
        grid->setEnabled(false);
    }
    if (!dateBox->value().toDate().isValid()) dateBox->setValue(today());
    dateBox->setFocus();
}

QString invshowgrey_cse_add::headerBillNo() const { return refNoBox->text().trimmed(); }

QString invshowgrey_cse_add::lineScreen() const
{
    // Without cost centres the batch-wise flag has no effect. With them, a batch-wise stage opens
    // the batch screen and any other stage the plain cost screen.
    if (!m_costcenter) return S("forms\\inv\\invshowgrey_cse_prd_add");
    return m_batchwise ? S("forms\\inv\\invshowgrey_cse_prd_add_cost_batch") : S("forms\\inv\\invshowgrey_cse_prd_add_cost");
}

bool invshowgrey_cse_add::cmdsave()
{
    // Tested first, so an unsuitable date stops the save before anything is sent.
    if (!headerDateInYear(dateBox)) return false;
    CseHeader h;
    const bool first = m_addmode || m_invuid <= 0;
    // A uid of 0 marks the header as new for the save; otherwise the stored header is named.
    h.uid = first ? 0 : m_invuid;
    h.book = m_book;
    h.branch = branch();
    h.stage = m_stage;
    h.date = dateBox->value().toDate();
    h.bdate = refDateBox->value().toDate();
    h.slno = numOf(serialBox->value()).toString(0).toLongLong();
    // With 15 proposed, 15 left in the box gives true and 20 typed over it gives false. For a
    // stored header it is false whatever the number.
    h.slnoProposed = first && h.slno == m_proposedSlno;
    h.bn = refNoBox->text();
    h.party = lookupId(partyList);
    h.retgoods = retGoodsBox->isChecked();
    h.dispatched = dispatchBox->currentIndex() == 0;
    // The disabled list may still show a stage, so the id is forced to 0 when there is no
    // despatch.
    h.nextStage = h.dispatched ? lookupId(stageList) : 0;
    h.remark = remarkBox->text();
    h.remarkb = remarkbBox->text();
    h.user = ctx().authusercode;
    const CseResult r = saveCseHeader(h, context());
    if (!r.ok) {
        // A failure that is not a refusal is shown as a server error; a refusal brings its own
        // message and title and also moves the focus to the box concerned.
        if (!r.refused) {
            msg::serverError(r.message);
            return false;
        }
        msg::show({r.message, r.title, msg::Icon::Error, msg::Buttons::Ok});
        // The box is chosen by how the message begins, so the wording used by the save and the
        // texts here must be changed together.
        if (r.message.startsWith(S("Error in party"))) partyList->setFocus();
        else if (r.message.startsWith(S("Next Stage"))) (h.dispatched ? static_cast<QWidget*>(stageList) : dispatchBox)->setFocus();
        else dateBox->setFocus();
        return false;
    }
    // The stored number is read back because it can differ from the one in the box: if 15 was
    // proposed and 16 stored, the box now shows 16.
    if (first) serialBox->setValue(QVariant::fromValue(Decimal(r.slno)));
    headerStored(r.id, first);
    return true;
}

bool invshowgrey_cse_add::cmdcalc()
{
    // There is nothing to calculate until the header is stored; the false then comes without a
    // message.
    if (m_invuid <= 0 || m_addmode) return false;
    const CseResult r = cseCalc(m_invuid, m_stage, branch(), context());
    if (!r.ok) msg::serverError(r.message);
    return r.ok;
}

void invshowgrey_cse_add::rebuildLineGrid()
{
    // In add mode uid 0 is read, which leaves the grid without another entry's lines. The totals
    // come last because they are taken from the rows loaded here.
    fillGrid(grid, kEntryLines, m_addmode ? 0 : m_invuid, m_costcenter, m_batchwise, true);
    placeOnLine(true);
    if (!m_addmode) enableLines(true);
    totals();
}

void invshowgrey_cse_add::totals()
{
    const GridTotals t = gridTotals(kEntryLines);
    balesLabel->setText(QString::number(t.bales));
    pcsLabel->setText(t.pcs.toString(0));
    meterLabel->setText(t.meter.toString(2));
}

void invshowgrey_cse_add::prepareLineScreen(HandOver& h, bool edit)
{
    // A new line must not carry the id of the line last edited; for an edit the id is left as it
    // stands.
    if (!edit) m_euid = -99;
    h.invItemLimit21 = 0;
    h.bktype21 = m_bktype;
    h.bksubtype21 = m_subtype;
}

bool invshowgrey_cse_add::removeLine(qint64 euid)
{
    const CseResult r = deleteCseLine(m_invuid, euid, m_stage, branch(), context());
    if (!r.ok) msg::serverError(r.message);
    return r.ok;
}

void invshowgrey_cse_add::escape() { finishEntry(dateBox); }

// Counts the lines in the database, not the rows of the grid.
int invshowgrey_cse_add::storedLineCount() const { return int(cseLineCount(m_invuid)); }

HeaderLinesEntryBase::HeaderFate invshowgrey_cse_add::dropHeaderWithoutLines()
{
    // A successful call has two outcomes: id 0 means the header was kept, any other id that it was
    // dropped. An error is shown here and reported as Failed, so it is not mistaken for Kept.
    const CseResult r = dropCseWithoutLines(m_invuid);
    if (!r.ok) {
        msg::serverError(r.message);
        return HeaderFate::Failed;
    }
    return r.id == 0 ? HeaderFate::Kept : HeaderFate::Dropped;
}

void registerClothStockScreens()
{
    registerScreen(S("forms\\inv\\invshowgrey_cse"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgrey_cse>();
        s->Load();
        return s;
    });
    registerScreen(S("forms\\inv\\invshowgrey_cse_add"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgrey_cse_add>();
        // valfill() runs after a successful Load(), since it needs the stage, the book and the
        // batch flag set there.
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
    // The line screens are registered along with the entry, which opens them by the module names
    // that lineScreen() returns.
    registerClothStockLineScreens();
}
