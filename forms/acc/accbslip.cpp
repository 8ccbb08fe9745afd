/*
 * Shows bank slips in a dialog that serves as one book's register or as a search across books, the
 * SlipListMode passed in choosing between them. Control runs through load(), which turns the dates
 * and filters into SQL, fills the cursor behind the list and picks a row; rowChanged() then copies
 * that row into the detail panel and the find boxes. Commands on a selected slip read it back with
 * selected(), take its book from bookOf(), pass guard() and finish by reloading, while m_uid
 * carries the selection across reloads. Other screens get their arguments through the shared
 * hand-over record, so its fields must be set before runScreen().
 */
#include "accbslip.h"
#include "accbslipadd.h"
#include "acclist.h"
#include "cashbook.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "listreport.h"
#include "msg.h"
#include "postrows.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace bslip;

// The dialog keeps a reference to its mode, not a copy, so a mode has to outlive the dialogs built
// on it, as these globals do. The two cursor names must differ: the search is opened from a live
// register, and a common cursor would replace the rows under the register's list.
const SlipListMode kSlipRegister{"accbslip", "cblshow", "Bank Slips of :"};
const SlipListMode kSlipSearch{"accbslipsrch", "cblshowsrch", "Search in Bank Slip", true};

namespace {

const QString kEntry = QStringLiteral("forms\\acc\\accbslipadd");
const QString kVoucher = QStringLiteral("forms\\acc\\accshowadd");
const QString kAlert = QStringLiteral("ZAV:Alert");

// The detail panel: label name, caption and what it shows of the row.
struct PanelRow {
    // Doubles as the object name of the value label, by which field() finds it again; the caption
    // label gets the same name with "cap" added.
    const char* name;
    const char* caption;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each reads
    // the record the result set stands on, which rowChanged() must set beforehand.
    QString (*shown)(ResultSet*);
};
QString col(ResultSet* r, const char* c) { return r->text(QLatin1String(c)).trimmed(); }
QString num0(ResultSet* r, const char* c) { return r->num(QLatin1String(c)).toString(0); }
// An empty date column stays an empty text and does not reach the date conversion.
QString day(ResultSet* r, const char* c)
{
    const QString d = col(r, c);
    return d.isEmpty() ? QString() : c8toc(d);
}
// Order carries meaning here: the constructor puts the first seven entries in the left column and
// the rest in the right, and the search stops after the eleventh, "Type". The register so shows 7
// + 6 entries and the search 7 + 4. A new entry placed before "Type" pushes another one out of the
// search unless kSearchPanelRows grows with it.
const PanelRow kPanel[] = {
    {"lbldate", "Date", [](ResultSet* r) { return day(r, "date"); }},
    {"lblslipno", "Slip No.", [](ResultSet* r) { return num0(r, "slipno"); }},
    {"lblparty", "Party", [](ResultSet* r) {
         // Without a party name the whole text is left blank, so a row with just a city doesn't
         // show a stray leading comma.
         const QString name = col(r, "masname");
         return name.isEmpty() ? QString() : name + QStringLiteral(", ") + col(r, "city");
     }},
    {"lblagent", "Agent", [](ResultSet* r) { return col(r, "agtname"); }},
    {"lblvn", "Chq.No.", [](ResultSet* r) { return num0(r, "vn"); }},
    {"lblvndt", "Date", [](ResultSet* r) { return day(r, "vndt"); }},
    {"lblbank", "Bank", [](ResultSet* r) { return col(r, "bank"); }},
    {"lblclrdate", "Cleared In Bank ", [](ResultSet* r) {
         // Years up to 1990 count as no clearing date: a stored 31 December 1990 leaves the label
         // blank, 1 January 1991 is shown.
         const QDate d = r->date(QStringLiteral("clrdate"));
         return d.isValid() && d.year() > 1990 ? dtoc(d) : QString();
     }},
    {"lbllfno", "Folio 1", [](ResultSet* r) { return col(r, "lfno"); }},
    {"lblfolio", "Folio 2", [](ResultSet* r) { return col(r, "folio_a"); }},
    {"lbltype", "Type", [](ResultSet* r) { return r->integer(QStringLiteral("transfer")) == 2 ? QStringLiteral("Transfer") : QStringLiteral("Clearing"); }},
    {"lbldesc", "", [](ResultSet* r) { return col(r, "desa"); }},
    {"lblchqref", "NFT / RTGS", [](ResultSet* r) { return col(r, "chqref"); }},
};
// The search's panel stops before the description.
constexpr int kSearchPanelRows = 11;

QString dmy(const QDate& d) { return dtoc(d); }

} // namespace

// Builds the widgets for either mode and ends with the first load(). Widgets that belong to the
// register alone are skipped in the search, so code running in both modes has to test openingBox,
// cityTick and settleButton, or the mode itself, before touching them.
accbslip::accbslip(const SlipListMode& mode, QWidget* parent) : QDialog(parent), m_mode(mode), m_cursor(QLatin1String(mode.cursor))
{
    setObjectName(QLatin1String(mode.objectName));
    plainModalScreen(this);
    if (!csetupIsOpen()) csetupOpen(ctx().progFile(QStringLiteral("CSETUP.DBF")));
    const HandOver& h = handover();
    const bool search = mode.search;
    // The search's rights are those of the slip register, whichever book a slip is of.
    m_menuid = search ? QStringLiteral("bslip") : h.menuid1.trimmed();
    // The read stands left of the || so that it runs in the search too: m_book is wanted there for
    // Add and as the first candidate in bookOf(). The search may list slips even when that read
    // fails; a register without its book stays unread, and load() then returns at once.
    m_read = readSlipBook(h.bk21, m_book) || search;
    // Has to come before the heading is built further down, which takes its text from
    // windowTitle().
    setWindowTitle(search ? QLatin1String(mode.title) : QLatin1String(mode.title) + m_book.name);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgfslip"));
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("pgview"));
    // Widths and headings are matched by position, twelve of each, and load() passes the same
    // count to listRows(). The two modes differ in the tenth heading: the register has a running
    // balance there, the search the bank of the slip's own book.
    listBox = columnList(view, QStringLiteral("80,70,240,100,90,70,70,110,110,120,40,110"),
                         search ? QStringLiteral("Date,Slip No.,Account,City,L.F.No,V.No.,Bank,Receipts,Payments,Deposite Bank,Tfr,Desc")
                                : QStringLiteral("Date,Slip No.,Account,City,L.F.No,V.No.,Bank,Receipts,Payments,Balance,TFR,Desc"));
    listBox->setMinimumSize(900, 280);
    connect(listBox->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });

    // The range and the opening.
    auto* range = new QHBoxLayout;
    dateFrom = new txt(QStringLiteral("txtfrom"), view, txt::Type::Date);
    dateTo = new txt(QStringLiteral("txtto"), view, txt::Type::Date);
    for (txt* b : {dateFrom, dateTo}) b->setFixedWidth(100);
    auto* reload = commandButton("cmdreload", QStringLiteral("&Reload Data"), view);
    connect(reload, &QPushButton::clicked, this, [this] { load(); });
    // Each box's appearance button sits just right of it.
    range->addWidget(new QLabel(QStringLiteral("From"), view));
    range->addWidget(dateFrom);
    range->addSpacing(40);
    range->addWidget(new QLabel(QStringLiteral("To"), view));
    range->addWidget(dateTo);
    range->addSpacing(40);
    range->addWidget(reload);
    // An opening belongs to one book, so the search, which mixes books, leaves openingBox null.
    if (!search) {
        openingBox = new txt(QStringLiteral("txtopbal"), view, txt::Type::Number);
        openingBox->setDecimals(2);
        openingBox->setNumberRule(12, true);
        openingBox->setFixedWidth(100);
        range->addSpacing(40);
        range->addWidget(new QLabel(QStringLiteral("Opening Bal."), view));
        range->addWidget(openingBox);
        range->addSpacing(40);
        range->addWidget(commandButton("cmdupdbal", QStringLiteral("Update Balance"), view));
    }
    range->addStretch(1);

    // The filters: a box works only while its tick is on.
    auto* filters = new QGroupBox(view);
    filters->setObjectName(QStringLiteral("cntfilter"));
    auto* fg = new QGridLayout(filters);
    pairGridSpacing(fg, 2);
    // Pairs a tick with its box. The box starts disabled to agree with the unticked box, as
    // toggled fires on a change alone. The inner lambda copies the box pointer because it outlives
    // this constructor call; the outer one may capture by reference since it is used here only.
    auto tick = [&](const char* name, const QString& caption, QWidget* box, int row, int pair, int spanned = 1) {
        auto* t = new QCheckBox(caption, filters);
        t->setObjectName(QLatin1String(name));
        box->setEnabled(false);
        connect(t, &QCheckBox::toggled, box, [box](bool on) {
            box->setEnabled(on);
            if (on) box->setFocus();
        });
        addPair(fg, row, pair, t, box, spanned);
        return t;
    };
    auto textBox = [&](const char* name, int length) {
        auto* b = new txt(QLatin1String(name), filters);
        b->setMaxLength(length);
        b->setFixedWidth(length > 10 ? 170 : 90);
        return b;
    };
    // Picking an account stores its id in m_party, and filter() uses that id while the tick is on.
    // The cursor name "bslipparty" is repeated in buildDisplayReport(), which looks the account's
    // name up there; change both together.
    partyBox = accountPicker(filters, QStringLiteral("bslipparty"), [this](qint64 id) { m_party = id; });
    lf1Box = textBox("txtlf1", 8);
    lf2Box = textBox("txtlf2", 8);
    amountBox = new txt(QStringLiteral("txtamt"), filters, txt::Type::Number);
    amountBox->setDecimals(2);
    amountBox->setNumberRule(10, true);
    amountBox->setFixedWidth(110);
    chqBox = new txt(QStringLiteral("txtchq"), filters, txt::Type::Number);
    chqBox->setDecimals(0);
    chqBox->setNumberRule(8, false);
    chqBox->setFixedWidth(90);
    descBox = textBox("txtdesc", 30);
    partyTick = tick("chkparty", QStringLiteral("Part&y Wise"), partyBox, 0, 0, 2);
    lf1Tick = tick("chklf1", QStringLiteral("L.F. No &1"), lf1Box, 1, 0);
    lf2Tick = tick("chklf2", QStringLiteral("L.F No. &2"), lf2Box, 1, 1);
    amountTick = tick("chkamt", QStringLiteral("A&mount"), amountBox, 2, 0);
    chqTick = tick("chkchq", QStringLiteral("Ch&q."), chqBox, 2, 1);
    // Tick and box are created together, so a non-null cityTick is the sign that cityBox may be
    // used.
    if (!search) {
        cityBox = textBox("txtcity", 30);
        cityTick = tick("chkcity", QStringLiteral("City Contain"), cityBox, 3, 0);
    }
    descTick = tick("chkdesc", QStringLiteral("Description"), descBox, 3, 1);
    auto group = [&](QButtonGroup*& g, const char* prefix, const QStringList& captions, int row) {
        // Both sets of radio buttons share one parent widget, within which Qt would treat them as
        // a single exclusive set. Separate button groups let one kind and one state be chosen side
        // by side.
        g = new QButtonGroup(this);
        auto* line = new QHBoxLayout;
        for (int i = 0; i < captions.size(); ++i) {
            auto* b = new QRadioButton(captions[i], filters);
            b->setObjectName(QLatin1String(prefix) + QString::number(i));
            // The button's position becomes its id, and filter() passes that id on as a number.
            // With the captions given below, kind 1 is receipts and 2 payments, state 1 pending
            // and 2 transferred, 0 meaning all; reordering the captions would change what the
            // filter asks for.
            g->addButton(b, i);
            line->addWidget(b);
            if (i == 0) b->setChecked(true);
        }
        line->addStretch(1);
        fg->addLayout(line, row, 0, 1, 6);
    };
    group(kindGroup, "optkind", {QStringLiteral("All"), QStringLiteral("Receipt"), QStringLiteral("Payment")}, 4);
    group(stateGroup, "optstate", {QStringLiteral("All"), QStringLiteral("Pending"), QStringLiteral("Transfered")}, 5);

    // The selected slip.
    auto* panel = new QGroupBox(view);
    panel->setObjectName(QStringLiteral("cntslip"));
    auto* pl = new QHBoxLayout(panel);
    QFormLayout* forms[2] = {new QFormLayout, new QFormLayout};
    int i = 0;
    for (const PanelRow& p : kPanel) {
        if (search && i == kSearchPanelRows) break;
        auto* value = new QLabel(panel);
        value->setObjectName(QLatin1String(p.name));
        value->setMinimumWidth(150);
        auto* caption = new QLabel(QLatin1String(p.caption), panel);
        caption->setObjectName(QLatin1String(p.name) + QStringLiteral("cap"));
        // The counter rises with each entry added: 0 to 6 go to the left form, 7 and up to the
        // right.
        forms[i++ < 7 ? 0 : 1]->addRow(caption, value);
    }
    for (QFormLayout* f : forms) {
        f->setVerticalSpacing(1);
        pl->addLayout(f, 1);
    }

    // The finds.
    auto* finds = new QGridLayout;
    searchDate = new txt(QStringLiteral("txtsrchdate"), view, txt::Type::Date);
    searchDate->datecheck = false;
    searchSlip = new txt(QStringLiteral("txtsrchslip"), view, txt::Type::Number);
    searchSlip->setDecimals(0);
    searchSlip->setNumberRule(6, false);
    // Routes the box's focus events through eventFilter(), which empties it when it is entered.
    searchSlip->installEventFilter(this);
    for (txt* b : {searchDate, searchSlip}) b->setFixedWidth(100);
    auto* findDateBtn = commandButton("cmdfinddate", QStringLiteral("Find"), view);
    connect(findDateBtn, &QPushButton::clicked, this, [this] { findDate(); });
    auto* findSlipBtn = commandButton("cmdfindslip", QStringLiteral("Find"), view);
    connect(findSlipBtn, &QPushButton::clicked, this, [this] { findSlip(); });
    pairGridSpacing(finds);
    addPair(finds, 0, 0, new QLabel(QStringLiteral("Srch -Date"), view), searchDate);
    finds->addWidget(findDateBtn, 0, pairCaptionColumn(1));
    addPair(finds, 0, 2, new QLabel(QStringLiteral("Srch -Slip No."), view), searchSlip);
    finds->addWidget(findSlipBtn, 0, pairCaptionColumn(3));
    finds->setColumnStretch(pairCaptionColumn(3) + 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(panel, 1);
    right->addLayout(finds);
    auto* lower = new QHBoxLayout;
    lower->addWidget(filters);
    lower->addLayout(right, 1);
    auto* vl = new QVBoxLayout(view);
    vl->addLayout(range);
    vl->addWidget(listBox, 1);
    vl->addLayout(lower);
    pages->addTab(view, QStringLiteral("Book View"));

    // The commands.
    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("pgcontrols"));
    auto* cg = new QGridLayout(controls);
    int place = 0;
    // Fills the grid downwards, five buttons to a column: the sixth has place 5 and lands in row
    // 0, column 1. The register's ten buttons make two full columns, the search's six make one and
    // a single button beside it. Because places are counted as buttons are made, leaving some out
    // in the search leaves no holes.
    auto button = [&](const char* name, const QString& caption, void (accbslip::*slot)()) {
        auto* b = commandButton(name, caption, controls);
        b->setMinimumSize(190, 32);
        connect(b, &QPushButton::clicked, this, slot);
        cg->addWidget(b, place % 5, place / 5);
        ++place;
        return b;
    };
    addButton = button("cmdadd", QStringLiteral("&Add (F2)"), &accbslip::add);
    editButton = button("cmdedit", QStringLiteral("&Edit (F3)"), &accbslip::edit);
    delButton = button("cmddel", QStringLiteral("&Del (F4)"), &accbslip::del);
    if (!search) settleButton = button("cmdsettel", QStringLiteral("Settel"), &accbslip::settle);
    button("cmdprint", QStringLiteral("&Print"), &accbslip::payInSlip);
    button("cmdtransfer", QStringLiteral("&Transfer To A/c F10"), &accbslip::transfer);
    if (!search) button("cmdcancel", QStringLiteral("Cancel Transfer (F9)"), &accbslip::cancelTransfer);
    button("cmdprnlist", QStringLiteral("&Print Current Display"), &accbslip::printDisplay);
    if (!search) {
        button("cmdmix", QStringLiteral("Mix Searching"), &accbslip::mixSearch);
        button("cmdimport", QStringLiteral("Import Excell"), &accbslip::importExcel);
    }
    cg->setRowStretch(5, 1);
    cg->setColumnStretch(2, 1);
    pages->addTab(controls, QStringLiteral("Controls "));

    auto* exitButton = commandButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(exitButton);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addWidget(pages, 1);
    body->addLayout(foot);

    const QDate today = QDate::currentDate();
    // The range opens on the first of the current month; a register opened on 17 May runs from 1
    // May to 17 May. The search keeps the same start but runs on to the end date held in the
    // context.
    dateFrom->setValue(QDate(today.year(), today.month(), 1));
    dateTo->setValue(search ? ctx().dtendfyr : today);

    auto key = [this](Qt::Key k, std::function<void()> run) {
        connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this, std::move(run));
    };
    // Shortcuts don't pass through the buttons, so the enabled state that load() sets for Edit and
    // Delete is tested here as well.
    key(Qt::Key_F2, [this] { if (addButton->isEnabled()) add(); });
    key(Qt::Key_F3, [this] { if (editButton->isEnabled()) edit(); });
    key(Qt::Key_F4, [this] { if (delButton->isEnabled()) del(); });
    // Needs no button test: with no row selected, passes() fails and the command returns.
    key(Qt::Key_F10, [this] { transfer(); });
    if (!search) key(Qt::Key_F9, [this] { cancelTransfer(); });
    // Comes last because load() reads the dates, ticks and groups and writes to the buttons, the
    // panel and the find boxes.
    load();
}

accbslip::~accbslip() { unUSE(m_cursor); }

// Puts the saved slip's uid in m_uid before reloading, so the list comes back standing on that
// slip. If the dates or filters keep it out of the list, load() falls back to the last row.
void accbslip::slipSaved(qint64 uid)
{
    m_uid = uid;
    load();
}

// Collects the filters in force. A box counts only while its tick is on; otherwise its field keeps
// the default of SlipFilter, even though the box still holds its text. The list and the report's
// subtitle both read from here.
SlipFilter accbslip::filter() const
{
    SlipFilter f;
    if (partyTick->isChecked()) f.party = m_party;
    if (lf1Tick->isChecked()) f.lf1 = lf1Box->text();
    if (lf2Tick->isChecked()) f.lf2 = lf2Box->text();
    if (amountTick->isChecked()) f.amount = amountOf(amountBox->value());
    if (chqTick->isChecked()) f.chq = amountOf(chqBox->value()).toLongLong();
    // The null test must stay first, as the search has neither the tick nor the box.
    if (cityTick && cityTick->isChecked()) f.bankHas = cityBox->text();
    if (descTick->isChecked()) f.descHas = descBox->text();
    f.kind = kindGroup->checkedId();
    f.state = stateGroup->checkedId();
    return f;
}

// Rebuilds the list from the current dates and filters. It is the common end of the commands that
// change slips, so the rows on screen are read afresh after an entry screen closes or a change is
// refused.
void accbslip::load()
{
    if (!m_read) return;
    const QDate from = dateFrom->value().toDate(), to = dateTo->value().toDate();
    QString sql;
    if (m_mode.search) {
        sql = slipSearchSql(from, to, filter());
    } else {
        // The opening is worked out from the book and the start date, without the filters, and
        // must be known before the SQL is built, since the list's balance starts from it.
        const Decimal opening = slipOpening(m_book, from);
        openingBox->setValue(QVariant::fromValue(opening));
        sql = slipListSql(m_book, from, to, filter(), opening);
    }
    // The list's reset moves its current row; the slip to stand on is the one held before.
    const qint64 keep = m_uid;
    listRows(listBox->list1(), sql, m_cursor, 12);
    const int n = rowCount();
    editButton->setEnabled(n > 0);
    delButton->setEnabled(n > 0);
    // A remembered uid is looked up after the refill because its row number may have changed.
    // Nothing remembered (-99) or no longer listed gives -1, and the last row is taken: with 8
    // rows that is row 7. An empty list leaves -1 too, and rowChanged() is called directly to
    // blank the panel.
    int row = keep > 0 && n > 0 ? rowOfId(m_cursor, keep, QStringLiteral("uid")) : -1;
    if (row < 0) row = n - 1;
    if (row >= 0) chooseRow(row);
    else rowChanged();
    listBox->list1()->setFocus();
}

int accbslip::rowCount() const { return cursorRows(m_cursor); }

int accbslip::currentRow() const { return listBox->list1()->currentRow(); }

// Takes a 0-based row and refuses one outside the cursor, leaving the selection alone. The
// explicit rowChanged() refreshes the panel without depending on the list to signal the move, for
// instance when the row is already current.
bool accbslip::chooseRow(int row)
{
    if (row < 0 || row >= rowCount()) return false;
    listBox->list1()->setCurrentRow(row);
    rowChanged();
    return true;
}

QVariant accbslip::value(const QString& column) const { return cursorValue(m_cursor, currentRow(), column); }

QLabel* accbslip::field(const QString& name) const { return findChild<QLabel*>(name); }

void accbslip::rowChanged()
{
    ResultSet* r = rs(m_cursor);
    const int row = currentRow();
    const bool onRow = r && row >= 0 && row < r->rowCount();
    // List rows count from 0 and records from 1, so list row 0 is record 1. The move has to
    // precede the loop below, whose functions read the current record.
    if (onRow) r->go(row + 1);
    for (const PanelRow& p : kPanel)
        if (QLabel* f = field(QLatin1String(p.name))) f->setText(onRow ? p.shown(r) : QString());
    // Leaves m_uid untouched when no row is selected. A range that lists nothing therefore doesn't
    // forget the slip, and a wider range loaded afterwards can stand on it again.
    if (!onRow) return;
    m_uid = r->integer(QStringLiteral("uid"));
    if (settleButton) settleButton->setText(r->integer(QStringLiteral("issettel")) == 1 ? QStringLiteral("Re-Open") : QStringLiteral("Settel"));
    // The find boxes follow the selection, so they show the selected slip's date and number until
    // something else is typed.
    searchDate->setValue(c8tod(r->text(QStringLiteral("date")).trimmed()));
    searchSlip->setValue(QVariant::fromValue(r->num(QStringLiteral("slipno"))));
}

// Copies the current row into `s`, going by the list as last loaded and not by a fresh read of the
// slip. On false `s` is left as it was.
bool accbslip::selected(SlipRow& s) const
{
    if (rowCount() == 0 || currentRow() < 0) return false;
    s.uid = amountOf(value(QStringLiteral("uid"))).toLongLong();
    s.uidParent = amountOf(value(QStringLiteral("uid_parent"))).toLongLong();
    s.uidTcbl = amountOf(value(QStringLiteral("uid_tcbl"))).toLongLong();
    s.book = amountOf(value(QStringLiteral("id_mbook"))).toLongLong();
    s.issettel = int(amountOf(value(QStringLiteral("issettel"))).toLongLong());
    s.date = c8tod(value(QStringLiteral("date")).toString().trimmed());
    s.vndt = c8tod(value(QStringLiteral("vndt")).toString().trimmed());
    s.vn = amountOf(value(QStringLiteral("vn"))).toLongLong();
    s.party = amountOf(value(QStringLiteral("id_mas"))).toLongLong();
    s.agent = amountOf(value(QStringLiteral("id_magt"))).toLongLong();
    s.branch = amountOf(value(QStringLiteral("id_mbrnch"))).toLongLong();
    s.amt = amountOf(value(QStringLiteral("amt")));
    s.bank = value(QStringLiteral("bank")).toString().trimmed();
    s.desa = value(QStringLiteral("desa")).toString().trimmed();
    return true;
}

SlipBook accbslip::bookOf(const SlipRow& s) const
{
    SlipBook b = m_book;
    // The book already held is reused, and another is read only when the slip's book id differs.
    // If that read fails the result is an empty SlipBook, not the register's book, so a slip isn't
    // paired with the wrong one.
    if (m_mode.search && s.book != m_book.id && !readSlipBook(s.book, b)) b = SlipBook{};
    return b;
}

// The common gate of edit, delete, settle, transfer and cancel. It fills `s` and `b` on the way,
// so a caller should use them only after true: a refusal by guard() leaves them filled as well.
bool accbslip::passes(Action a, SlipRow& s, SlipBook& b) const
{
    if (!selected(s)) return false;
    b = bookOf(s);
    return guard(a, s.state(), s.date, b, m_menuid);
}

// There is no slip to guard yet, so the add right alone is checked. The new slip goes to m_book in
// both modes, and -99 with addmode21 set stands for no existing slip.
void accbslip::add()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.uid21 = -99;
    h.addmode21 = true;
    h.bkcode21 = QString::number(m_book.id);
    h.callFromForm1 = this;
    runScreen(kEntry);
    load();
}

void accbslip::edit()
{
    SlipRow s;
    SlipBook b;
    if (!passes(Action::Edit, s, b)) return;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.uid21 = s.uid;
    h.addmode21 = false;
    // Takes the slip's own book, which in the search may differ from m_book.
    h.bkcode21 = QString::number(b.id);
    h.callFromForm1 = this;
    runScreen(kEntry);
    load();
}

void accbslip::del()
{
    SlipRow s;
    SlipBook b;
    if (!passes(Action::Delete, s, b)) return;
    if (msg::show({QStringLiteral("Are You Sure?"), kAlert, msg::Icon::Question, msg::Buttons::YesNo, 2}) != msg::Answer::Yes) return;
    State now = State::Gone;
    // deleteSlip() reports through `now` the state it met when the outcome is Changed, that is,
    // when the slip is no longer as listed; the message is made from that state.
    const Outcome o = deleteSlip(s.uid, s.uidParent, &now);
    if (o == Outcome::Changed) msg::error(stateMessage(now));
    if (o == Outcome::Failed) companyFailure();
    // Forgets the selection whatever the outcome, so the reload stands on the last row.
    m_uid = -99;
    load();
}

void accbslip::settle()
{
    SlipRow s;
    SlipBook b;
    if (!passes(Action::Settle, s, b)) return;
    // One command works both ways, decided by the listed state: a settled slip is re-opened after
    // a question, an open one is settled without asking. The flag is fixed here and `!reopen` is
    // passed as the new settled value, so the later message matches what was requested.
    const bool reopen = s.state() == State::Settled;
    if (reopen && msg::show({QStringLiteral("Entery Setteled, Re-open entry"), kAlert, msg::Icon::Question, msg::Buttons::YesNo, 2}) !=
                      msg::Answer::Yes)
        return;
    State now = State::Gone;
    const Outcome o = setSettled(s.uid, s.uidParent, !reopen, &now);
    if (o == Outcome::Done)
        msg::show({reopen ? QStringLiteral("Prcess Complete, Entry Re-opened") : QStringLiteral("Prcess Complete, Entry Setteled"), msg::kError,
                   msg::Icon::Error});
    else if (o == Outcome::Changed)
        msg::error(stateMessage(now));
    else
        companyFailure();
    load();
}

void accbslip::transfer()
{
    SlipRow s;
    SlipBook b;
    if (!passes(Action::Transfer, s, b)) return;
    // From the search the bank-book row carries no narration lines.
    const qint64 uid = transferSlip(b, s, !m_mode.search);
    // No positive uid means there is no bank-book row to open, so the list is refreshed and the
    // voucher screen is skipped.
    if (uid <= 0) {
        load();
        return;
    }
    HandOver& h = handover();
    h.addmode21 = false;
    h.unq21 = uid;
    // The sign of the amount picks the side: 500.00 and 0.00 give true, -500.00 gives false.
    h.payrec21 = !s.amt.isNegative();
    h.showmode = false;
    h.bk21 = b.id;
    runScreen(kVoucher);
    // The register's book stays the hand-over's book for what the search opens next.
    h.bk21 = m_book.id;
    load();
}

void accbslip::cancelTransfer()
{
    SlipRow s;
    SlipBook b;
    if (!passes(Action::Cancel, s, b)) return;
    if (msg::show({QStringLiteral("Are you sure to cancel all bank,outstanding & ledger posting "), kAlert, msg::Icon::Question,
                   msg::Buttons::YesNo, 2}) != msg::Answer::Yes)
        return;
    // The qualifier is required: inside the class the plain name finds the member function, which
    // takes no arguments.
    bslip::cancelTransfer(b, s);
    load();
}

// Builds the pay-in slip for the selected row's slip. It gathers receipts from the listed rows, so
// the dates and filters in force also bound what is printed. False comes back when no row is
// selected or none of the matching rows has an amount above zero, as with a slip of payments
// alone.
bool accbslip::buildPayInSlip(xmlobj& rep) const
{
    ResultSet* r = rs(m_cursor);
    if (!r || rowCount() == 0 || currentRow() < 0) return false;
    SlipRow s;
    if (!selected(s)) return false;
    const SlipBook b = bookOf(s);
    const QString date = value(QStringLiteral("date")).toString().trimmed();
    const Decimal slipno = amountOf(value(QStringLiteral("slipno")));
    // The receipts of the slip: same date and number, in the same book (the search lists all).
    QVector<int> rows;
    // valueAt() is used with 1-based record numbers here, unlike the 0-based rows of the list, and
    // `rows` keeps those record numbers for the loops below.
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("date")).toString().trimmed() == date && amountOf(r->valueAt(i, QStringLiteral("slipno"))) == slipno &&
            amountOf(r->valueAt(i, QStringLiteral("id_mbook"))).toLongLong() == s.book &&
            amountOf(r->valueAt(i, QStringLiteral("amt"))) > Decimal())
            rows << i;
    if (rows.isEmpty()) return false;
    rep.nocolums = 9;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pagelmt = 52;
    rep.printcompname = false;
    rep.autofitcols = true;
    rep.pg_varclear();
    // The wording for the whole slip is taken from its first receipt: 2 gives "TRANSFER", any
    // other value "CLEARING".
    const bool transfer = amountOf(r->valueAt(rows.first(), QStringLiteral("transfer"))).toLongLong() == 2;
    rep.hdng = QStringLiteral("BANK SLIP FOR ") + b.name;
    rep.hdng1 = ctx().compname;
    rep.hdng2 = QStringLiteral("Account No:") + b.accnum +
                (transfer ? QStringLiteral("     TRANSFER OF DATE :") : QStringLiteral("     CLEARING OF DATE :")) + c8toc(date);
    const int widths[] = {30, 70, 70, 70, 10, 30, 70, 70, 70};
    const char* const heads[] = {"S.NO", "BANK", "NUMBER", "AMOUNT", " ", "S.NO", "BANK", "NUMBER", "AMOUNT"};
    for (int i = 0; i < 9; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = QLatin1String(heads[i]);
    }
    rep.pg_head();
    Decimal total;
    // Prints two receipts to a line. The left one fills cells 0 to 3, the right one cells 5 to 8,
    // and cell 4 stays as the gap. With five receipts k runs 0, 2, 4: lines hold numbers 1 and 2,
    // 3 and 4, then 5 alone, the right half being skipped by the size test.
    for (int k = 0; k < rows.size(); k += 2) {
        // Cells are cleared for each line; without this an odd last line would repeat the right
        // half of the line before.
        rep.clearList(rep.xmlrow1);
        for (int half = 0; half < 2 && k + half < rows.size(); ++half) {
            const int i = rows[k + half];
            const Decimal amt = amountOf(r->valueAt(i, QStringLiteral("amt")));
            total += amt;
            rep.xmlrow1[half * 5] = QString::number(k + half + 1).rightJustified(4, u' ');
            rep.xmlrow1[half * 5 + 1] = r->valueAt(i, QStringLiteral("bank")).toString().trimmed();
            rep.xmlrow1[half * 5 + 2] = amountOf(r->valueAt(i, QStringLiteral("vn"))).toString(0).rightJustified(7, u' ');
            rep.xmlrow1[half * 5 + 3] = QVariant::fromValue(amt);
        }
        rep.nolnprint = 1;
        rep.pg_line();
    }
    rep.newline();
    const QString head = QStringLiteral("Str_Colh2-B");
    // Taken after newline(), so the totals go to the fresh row. Columns in setvalue() count from
    // 1, which makes 9 the right-hand amount column.
    const int at = rep.lastaddrow;
    rep.setvalue(at, 1, QStringLiteral("TOTALS "), head);
    rep.setvalue(at, 3, QStringLiteral("INSTRUMENTS :"), head);
    rep.setvalue(at, 4, QString::number(rows.size()).rightJustified(3, u' '), head);
    rep.setvalue(at, 9, QVariant::fromValue(total), head);
    rep.newline();
    const AmountWords w = ntw(total, 80);
    rep.setvalue(rep.lastaddrow, 1, QStringLiteral("Rs. ") + w.text(), head, 7);
    rep.newline();
    return true;
}

void accbslip::payInSlip()
{
    if (rowCount() == 0 || currentRow() < 0) return;
    xmlobj rep;
    if (!buildPayInSlip(rep)) {
        msg::error(QStringLiteral("No Transaction"));
        return;
    }
    rep.xmlshow();
}

// Prints the list as loaded, with dates and filters named in the headings. Those are read from the
// boxes at the time of printing, so they describe the rows only if nothing was changed since the
// last load().
bool accbslip::buildDisplayReport(xmlobj& rep) const
{
    if (rowCount() == 0) return false;
    ListReport def;
    def.title = (m_mode.search ? QStringLiteral("SEARCH QUERY REPORT : ") : QStringLiteral("Bank Slip Report : ")) + QStringLiteral("From ") +
                dmy(dateFrom->value().toDate()) + QStringLiteral(" To ") + dmy(dateTo->value().toDate());
    const SlipFilter f = filter();
    QString named = QStringLiteral("Filters: ");
    auto part = [&named](const QString& s) { named += s + QStringLiteral(", "); };
    if (f.party > 0) {
        ResultSet* accounts = rs(QStringLiteral("bslipparty"));
        // The filter holds just an id, so the name comes from the picker's cursor. If that cursor
        // isn't open or lacks the id, the party is left out of the subtitle; rowOfId() counts from
        // 0, hence the +1 for valueAt().
        const int at = accounts ? rowOfId(QStringLiteral("bslipparty"), f.party) : -1;
        if (at >= 0)
            part(accounts->valueAt(at + 1, QStringLiteral("name")).toString().trimmed() + u' ' +
                 accounts->valueAt(at + 1, QStringLiteral("city")).toString().trimmed());
    }
    if (!f.lf1.trimmed().isEmpty()) part(QStringLiteral("L.F. NO:(1) ") + f.lf1.trimmed());
    if (!f.lf2.trimmed().isEmpty()) part(QStringLiteral("L.F. NO:(2) ") + f.lf2.trimmed());
    if (!f.amount.isZero()) part(QStringLiteral("Amount ") + f.amount.toString(2));
    if (f.kind == 1) part(QStringLiteral("Received"));
    if (f.kind == 2) part(QStringLiteral("Payments"));
    if (f.chq != 0) part(QStringLiteral("Chq/V.no.:") + QString::number(f.chq));
    if (f.state == 1) part(QStringLiteral("Pending to Transfer "));
    if (f.state == 2) part(QStringLiteral("Transfered in Bank "));
    def.subtitle = named;
    def.landscape = true;
    def.pageLines = 33;
    def.fitCols = true;
    // These three make column readers. The inner lambda copies the pointer to the column name,
    // which stays valid because the names are string literals.
    auto text = [](const char* c) { return [c](ResultSet* s) { return QVariant(s->text(QLatin1String(c)).trimmed()); }; };
    auto number = [](const char* c) { return [c](ResultSet* s) { return QVariant::fromValue(s->num(QLatin1String(c))); }; };
    auto whole = [](const char* c) { return [c](ResultSet* s) { return QVariant(s->num(QLatin1String(c)).toString(0)); }; };
    def.columns = {{QStringLiteral("DATE"), 70, text("dt")},        {QStringLiteral("SLIP NO"), 70, whole("slipno")},
                   {QStringLiteral("PARTY"), 70, text("masname")},  {QStringLiteral("CITY"), 70, text("city")},
                   {QStringLiteral("L.F.NO"), 70, text("lfno")},    {QStringLiteral("V.NO"), 70, whole("vn")},
                   {QStringLiteral("BANK"), 70, text("bank")},      {QStringLiteral("REC"), 70, number("rec")},
                   {QStringLiteral("PAY"), 70, number("pay")},      {QStringLiteral("TRN"), 70, text("tfr")},
                   {QStringLiteral("DESCRIPTION"), 70, text("desa")}};
    // Goes in just before the last column, so REC and PAY remain columns 8 and 9, where the totals
    // below are written. A column inserted further left would need those two numbers moved.
    if (m_mode.search) def.columns.insert(def.columns.size() - 1, {QStringLiteral("OUR BANK"), 70, text("bookname")});
    if (!buildListReport(def, m_cursor, rep)) return false;
    // One query fetches both totals as a single text, such as "1200.00|350.50", which splits into
    // 1200.00 for REC and 350.50 for PAY. SQLite's TOTAL gives 0.0 where there is nothing to add,
    // so both parts are present.
    const QStringList sums =
        local::scalar(QStringLiteral("SELECT printf('%.2f|%.2f', TOTAL(rec), TOTAL(pay)) FROM ") + rs(m_cursor)->table()).toString().split(u'|');
    const QString head = QStringLiteral("Str_Colh2-B");
    if (sums.size() == 2) {
        rep.setvalue(rep.lastaddrow, 8, QVariant::fromValue(Decimal::fromString(sums[0])), head);
        rep.setvalue(rep.lastaddrow, 9, QVariant::fromValue(Decimal::fromString(sums[1])), head);
    }
    rep.newline();
    return true;
}

void accbslip::printDisplay()
{
    xmlobj rep;
    if (!buildDisplayReport(rep)) {
        msg::error(QStringLiteral("No Transaction"));
        return;
    }
    rep.xmlshow();
}

// Searches from the top of the list regardless of the current row, so repeating a find lands on
// the same first match. On a miss the selection stays where it was.
bool accbslip::standOnFirst(const std::function<bool(int)>& match, const QString& notFound)
{
    for (int i = 0; i < rowCount(); ++i)
        if (match(i)) {
            // The list lives on the first page, which must be in front for the focus set below to
            // reach it.
            pages->setCurrentIndex(0);
            chooseRow(i);
            listBox->list1()->setFocus();
            return true;
        }
    msg::show({notFound, msg::kError, msg::Icon::None});
    return false;
}

bool accbslip::findDate()
{
    // Turned into the same text form as the cursor's date column, so the two can be compared as
    // strings.
    const QString d = date8(searchDate->value().toDate());
    return standOnFirst([&](int i) { return cursorValue(m_cursor, i, QStringLiteral("date")).toString().trimmed() == d; },
                        QStringLiteral("Date Not Found"));
}

bool accbslip::findSlip()
{
    const Decimal typed = amountOf(searchSlip->value());
    return standOnFirst([&](int i) { return amountOf(cursorValue(m_cursor, i, QStringLiteral("slipno"))) == typed; },
                        QStringLiteral("Report No. Not Found"));
}

void accbslip::mixSearch()
{
    // The search screen reads its starting book from bk21 in its constructor, so this has to be
    // set before it opens. The reload afterwards picks up changes made to this book's slips from
    // there.
    handover().bk21 = m_book.id;
    runScreen(QStringLiteral("forms\\acc\\accbslipsrch"));
    load();
}

void accbslip::importExcel()
{
    handover().bkcode21 = QString::number(m_book.id);
    runScreen(QStringLiteral("forms\\acc\\acc_bslipexcellimport"));
    load();
}

// Empties the slip box on entry, since rowChanged() keeps filling it with the selected number and
// typing would otherwise add to that. The event is still passed on to the base class, so focus is
// handled as usual.
bool accbslip::eventFilter(QObject* o, QEvent* e)
{
    if (o == searchSlip && e->type() == QEvent::FocusIn) searchSlip->clear();
    return QDialog::eventFilter(o, e);
}

// Ties the screen paths to factories, so a fresh dialog is built each time one is opened. The
// register relies on the constructor's default mode, and the slip entry used by add() and edit()
// is registered along with them.
void registerAccbslipScreens()
{
    registerScreen(QStringLiteral("forms\\acc\\accbslip"), []() -> std::unique_ptr<QDialog> { return std::make_unique<accbslip>(); });
    registerScreen(QStringLiteral("forms\\acc\\accbslipsrch"), []() -> std::unique_ptr<QDialog> { return std::make_unique<accbslip>(kSlipSearch); });
    registerAccbslipaddScreen();
}
