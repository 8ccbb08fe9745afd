/*
 * Enters and edits one consumables or godown voucher: the header is typed first, then the lines,
 * then the amounts and the transport details. The screen is prepared in a fixed order, with Load
 * fixing the book, subtype and table family and valfill filling the boxes from the header cursor.
 * A table row per subtype decides captions and visible boxes. A save gathers the boxes into a
 * value bag, hands it to saveHeader and reads the header back. The pair m_invuid and m_addmode
 * tells a stored voucher from a new one, and the lines of a new one stay locked until its header
 * is saved. The line area reaches the header through callbacks, and leaving the last remark or
 * pressing Esc leads to the end of the voucher.
 */
#include "invshowpuradd.h"
#include "entryparts.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherremoval.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QtDebug>

namespace {

// Aliases of shared cursors. The header cursor is refilled by loadHeader and read by headerText,
// headerInt and loadEdit. The party cursor belongs to the party picker, and its current row
// matters because chosenParty moves it for its callers.
const QString kHead = QStringLiteral("headADD");
const QString kParties = QStringLiteral("pnmlst");
const QString kTaxes = QStringLiteral("stc");
// save() compares this with the message of a refused header save to choose the window title, so
// the text has to match character for character, spelling and trailing blanks included.
const QString kInsertRefused = QStringLiteral("Unable to Inseret Header Data   ");

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

Connection* company() { return Connection::get(ctx().compcn); }

// Gives the single value of a query, or an invalid QVariant without a connection. Callers that
// convert it at once read that as 0 or empty; billAmountAccepted tests isValid() because it has to
// tell the two apart.
QVariant one(const QString& sql)
{
    Connection* c = company();
    return c ? c->scalar(sql) : QVariant();
}

// Empty parts are skipped, so a table entry of "" gives no names at all instead of one empty
// control name.
QStringList words(const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }
// Compares whole words: "PTI" is among "PTR PTI", but "PT" is not.
bool among(const QString& sub, const char* list) { return words(list).contains(sub); }

// ---- The subtype table --------------------------------------------------------------------
struct SubtypeRow {
    const char* sub;
    const char* bookCaption;    // empty: the book's name
    const char* heading;        // behind "(ADDITION)" or "(MODIFICATION)"
    const char* hidden;         // controls the subtype hides
    const char* shown;          // optional controls it shows
};
// The leading blank is needed, since applyCaptions joins the text directly behind the mode:
// "(ADDITION)" becomes "(ADDITION) CONSUMABLES PRODUCT".
const char* const kGodown = " CONSUMABLES PRODUCT";
// The position of the rows matters: subtypeRow falls back to a row by its index. Names in the two
// control lists are separated by blanks and have to be the names given to place() in
// buildControls.
const SubtypeRow kSubtypes[] = {
    {"PTR", "Stock In (Godown Receipt)", kGodown, "lstparty lstagent txtrefdt txtbillamt", "chkgodown"},
    {"PTI", "Stock Out (Godown Out)", kGodown, "lstagent txtrefdt txtbillamt", "chkgodown lstunit"},
    {"POB", "Stock Out (Godown Out)", kGodown, "lstparty lstagent txtrefdt txtbillamt", "lstgodown"},
    {"OGR", "Stock Retrun (Godown Out)", kGodown, "", ""},
    {"PIC", "", " CONSUMABLES CHALLAN", "", "txtordno txtorddt"},
    {"POR", "", " GOODS RETURN", "txtrefno txtrefdt txtbillamt txtbilldiff", "lstdrcode"},
    {"PUR", "", " CONSUMABLES PURCHASE", "", "cmbbilltype cmbnonitc"},
    {"SLI", "", " SALES CHALLAN", "txtrefno txtrefdt txtbillamt cmbcscr txtbilldiff", "chkdebacpost"},
};
// Controls only a row shows; every preparation hides them first.
const char* const kOptional = "chkgodown lstgodown lstunit txtordno txtorddt lstdrcode cmbisonlyrev cmbbilltype cmbnonitc chkdebacpost";
// Shown by every subtype unless its row hides them.
const char* const kCommon = "lstparty lstagent txtrefno txtrefdt txtbillamt txtbilldiff";
// The entry tax boxes are switched as one group by applyShowRules: off for SLI and for godown and
// challan vouchers opened for editing, on otherwise.
const char* const kEntryTax = "chketaxyn lstetax txtetcharg txtetcharg1 lstmaset1 lstmaset2 txtetdate";

const SubtypeRow& subtypeRow(const QString& sub)
{
    for (const SubtypeRow& r : kSubtypes)
        if (sub == QLatin1String(r.sub)) return r;
    // Counting from 0, index 6 is the PUR row, so an unlisted subtype is treated as a purchase. A
    // row inserted above it would change this fallback.
    return kSubtypes[6];
}

QComboBox* choice(QWidget* parent, const QStringList& items)
{
    auto* b = new QComboBox(parent);
    b->addItems(items);
    enterMovesOn(b);   // the header is typed through by Enter
    return b;
}

// Turns the zero-based list position into the stored code: the first entry is 1, the second 2.
// valfill goes the other way, taking a stored 2 to index 1 and any other value to index 0.
int item(const QComboBox* b) { return b->currentIndex() + 1; }

} // namespace

// Builds the controls alone. Book and voucher are unknown here, so whatever depends on the subtype
// has to wait for Load and valfill.
invshowpuradd::invshowpuradd(QWidget* parent) : VoucherEntry(QStringLiteral("invshowpuradd"), parent)
{
    buildControls();
    resize(1180, 700);
}

// Releases the header and tax cursors when the window goes away by a way other than cmdexit, which
// releases the same two.
invshowpuradd::~invshowpuradd()
{
    for (const QString& n : {kHead, kTaxes}) local::unUSE(n);
}

// The text depends on m_isrevbook and m_subtype, which Load sets, so the picker is given a
// function that calls this and not a finished string.
QString invshowpuradd::partyListSql() const
{
    // The setting swaps the second and third visible columns. The address and city are also
    // selected under padd1 and pcity, so headerValues finds them whichever columns are shown.
    const QString shown = on("NOADD1ININVLIST") ? QStringLiteral("m.name, m.city, m.crday") : QStringLiteral("m.name, m.add1, m.city");
    // The aliases behind the visible columns are read by chosenParty and partyLeft, so renaming
    // one means changing both ends. For PUR the first sort key is "schtype <> 2", which is 0 for
    // type 2 and 1 for type 1, so type 2 comes first and names are in order within each group.
    return QStringLiteral("select %1, m.id, m.add1 as padd1, m.city as pcity, m.rstno, ifnull(m.outofstat, 0) as outofstat, "
                          "ifnull(m.gstreverse, 0) as gstreverse, ifnull(m.`lock`, 0) as plocks, ifnull(m.plock, 0) as plockp, "
                          "m.crlimit, m.lmtvalid, m.limitinday, m.limitdays, m.id_magt, m.id_mtpt, m.gstin, "
                          "ifnull(s.tdsalert, 0) as tdsalert, ifnull(m.outvw, 0) as billwise from mas m join msch s on s.id = m.id_msch "
                          "where s.schtype in (1, 2)%2 order by %3m.name")
        .arg(shown, m_isrevbook ? QStringLiteral(" and ifnull(m.gstreverse, 0) = 1") : QString(),
             // A bill's supplier is a creditor: they come first.
             m_subtype == u"PUR" ? QStringLiteral("s.schtype <> 2, ") : QString());
}

// Creates the header boxes, then the line area, then the amount and transport pages, and connects
// the signals last, when every box a handler touches exists.
void invshowpuradd::buildControls()
{
    QWidget* h = headerPage;
    // The one name serves both the box and its place() entry, and showControl and setCaption later
    // find the control by it.
    auto box = [this](QWidget* page, const char* name, const QString& caption, txt::Type t = txt::Type::Text, bool wide = false) {
        return place(page, QLatin1String(name), new txt(QLatin1String(name), page, t), caption, wide);
    };
    auto lookup = [this](QWidget* page, const char* name, const char* alias, const QString& sql, const QString& kind,
                         const QString& caption, int cols = 1, const QString& widths = {}) {
        return place(page, QLatin1String(name),
                     voucherEntryLookup(page, QLatin1String(name), QLatin1String(alias), sql, kind, cols, widths), caption);
    };
    dateBox = box(h, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    numberBox = box(h, "txtbn", QStringLiteral("Serial No."), txt::Type::Number);
    numberBox->setDecimals(0);
    refNoBox = box(h, "txtrefno", QStringLiteral("Ref.No."));
    refDateBox = box(h, "txtrefdt", QStringLiteral("Ref.Date"), txt::Type::Date);
    refDateBox->datecheck = false;
    billAmtBox = box(h, "txtbillamt", QStringLiteral("Bill Amount"), txt::Type::Number);
    billAmtBox->setDecimals(2);
    partyList = place(h, QStringLiteral("lstparty"),
                      voucherEntryLookup(h, QStringLiteral("lstparty"), kParties, [this] { return partyListSql(); },
                                         QStringLiteral("acc"), 3, QStringLiteral("220,120,80")),
                      QStringLiteral("Party"));
    agentList = lookup(h, "lstagent", "agtdisp", QStringLiteral("select name, id from magt order by name"), QStringLiteral("agt"),
                       QStringLiteral("Agent"));
    accountList = lookup(h, "lstdrcode", "invmas2",
                         QStringLiteral("select name, add1, city, id from mas where ifnull(inactive, 0) = 0 and "
                                        "ifnull(id_mbook, 0) = 0 order by name"),
                         QStringLiteral("acc"), QStringLiteral("Dr.A/c"), 3, QStringLiteral("220,120,80"));
    contraBox = place(h, QStringLiteral("chkdebacpost"), new QCheckBox(QStringLiteral("Post Contra entry in selected a/c"), h));
    transferBox = place(h, QStringLiteral("chkgodown"), new QCheckBox(QStringLiteral("Inter Godown Transfer"), h));
    godownList = lookup(h, "lstgodown", "gdwnlist",
                        QStringLiteral("select name, id from mgdwn where ifnull(isfolding, 0) = 0 order by name"), QString(),
                        QStringLiteral("GODOWN"));
    unitList = lookup(h, "lstunit", "unitlistadd", QStringLiteral("select name, id from munit order by name"), QString(),
                      QStringLiteral("UNIT"));
    onlyRevBox = place(h, QStringLiteral("cmbisonlyrev"),
                       choice(h, {QStringLiteral("Complete Account Bill"), QStringLiteral("Only Rev. Tax Posting Bill")}));
    billTypeBox = place(h, QStringLiteral("cmbbilltype"), choice(h, {QStringLiteral("Item Wise Bill"), QStringLiteral("Short Detal")}));
    itcBox = place(h, QStringLiteral("cmbnonitc"), choice(h, {QStringLiteral("Regular Bill"), QStringLiteral("Non ITC Bill")}));
    modeBox = place(h, QStringLiteral("cmbcscr"), choice(h, {QStringLiteral("Credit"), QStringLiteral("Cash")}), QStringLiteral("Mode"));
    ordnoBox = box(h, "txtordno", QStringLiteral("Order No"));
    orddtBox = box(h, "txtorddt", QStringLiteral("Ord Dt"), txt::Type::Date);
    orddtBox->datecheck = false;
    reverseLabel = place(h, QStringLiteral("lblreverse"), new QLabel(h));

    lines = new SalesLineArea(lineArea);
    lineArea->layout()->addWidget(lines);
    // The line area holds no header data of its own. It asks for the state through the callback,
    // so it sees the boxes as they are at that moment, including a date or party changed since the
    // last build.
    lines->host = this;
    lines->state = [this] { return lineState(); };
    lines->runTotals = [this] { cmdcalc(); };
    // Unlike runTotals, this one passes the result of cmdcalc back, so the line area learns
    // whether the calculation succeeded.
    lines->totalsInTick = [this] { return cmdcalc(); };
    // Amounts and transport make sense for a voucher with lines, so both pages follow the presence
    // of lines.
    lines->linesPresent = [this](bool any) {
        amountPage->setEnabled(any);
        lrPage->setEnabled(any);
    };

    QWidget* a = amountPage;
    auto amount = [&](const char* name, const QString& caption) {
        txt* t = box(a, name, caption, txt::Type::Number);
        t->setDecimals(2);
        return t;
    };
    addtxBox = amount("txtaddtx", QStringLiteral("Add Befo Tax"));
    lesstxBox = amount("txtlesstx", QStringLiteral("Less Befo Tax"));
    discperBox = amount("txtdiscper", QStringLiteral("Disc %"));
    cstBox = amount("txtcstamt", QStringLiteral("CST"));
    lstBox = amount("txtlstamt", QStringLiteral("GST/TAX"));
    addamtBox = amount("txtaddamt", QStringLiteral("Add"));
    lessBox = amount("txtless", QStringLiteral("Less"));
    tcsBox = amount("txttcsamt", QStringLiteral("TCS"));
    roBox = amount("txtroamt", QStringLiteral("R/off"));
    netBox = amount("txtnetamt", QStringLiteral("Net"));
    billDiffBox = amount("txtbilldiff", QStringLiteral("Bill Diff."));
    // These four are results to be read, not typed. Disabling them stops the typing, while
    // setValue can still fill them.
    for (txt* t : {cstBox, lstBox, netBox, billDiffBox}) t->setEnabled(false);
    etaxBox = place(a, QStringLiteral("chketaxyn"), new QCheckBox(QStringLiteral("Entry Tax"), a));
    etaxList = lookup(a, "lstetax", "invetaxmas", QStringLiteral("select name, id, rate from metax order by name"), QString(),
                      QStringLiteral("E.Tax"));
    etchargBox = amount("txtetcharg", QStringLiteral("E.Tax Charges"));
    etcharg1Box = amount("txtetcharg1", QStringLiteral("Other Charges"));
    etAccount1 = lookup(a, "lstmaset1", "invetac1", QStringLiteral("select name, id from mas order by name"), QString(),
                        QStringLiteral("E.Tax A/c"));
    etAccount2 = lookup(a, "lstmaset2", "invetac2", QStringLiteral("select name, id from mas order by name"), QString(),
                        QStringLiteral("E.Tax Cr A/c"));
    // A purchase without entry tax stores none of them.
    for (dropdownlst* d : {etaxList, etAccount1, etAccount2}) d->optional = true;
    etdateBox = box(a, "txtetdate", QStringLiteral("E.Tax Date"), txt::Type::Date);
    auto total = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(a);
        return place(a, QLatin1String(name), l, caption);
    };
    totPcs = total("lbltotpcs", QStringLiteral("Total Pcs"));
    totMeter = total("lbltotmeter", QStringLiteral("Total Meter"));
    totAmount = total("lbltotamt", QStringLiteral("Amount"));
    totBags = total("lbltotbags", QStringLiteral("Tot.Bags"));

    QWidget* lr = lrPage;
    transportList = lookup(lr, "lsttpt", "tptdisp", QStringLiteral("select name, id from mtpt order by name"), QStringLiteral("tpt"),
                           QStringLiteral("Transporter"));
    balesBox = box(lr, "txtnobales", QStringLiteral("Bags"), txt::Type::Number);
    balesBox->setDecimals(0);
    grnoBox = box(lr, "txtgrno", QStringLiteral("L.R. No."));
    grdtBox = box(lr, "txtgrdt", QStringLiteral("L.R. Date"), txt::Type::Date);
    grdtBox->datecheck = false;
    freightBox = box(lr, "txttptfret", QStringLiteral("Freight"), txt::Type::Number);
    freightBox->setDecimals(0);
    remarkBox = box(lr, "txtremark", QStringLiteral("Remark"), txt::Type::Text, true);
    remarkbBox = box(lr, "txtremarkb", QString(), txt::Type::Text, true);
    // F6 in either remark offers the earlier remarks.
    for (txt* t : {remarkBox, remarkbBox}) t->fieldnm = QStringLiteral("remark");
    // The second remark is the last box of the voucher. eventFilter catches its Enter and Tab and
    // turns them into the end of the entry.
    remarkbBox->installEventFilter(this);

    calcTriggers();
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(transferBox, &QCheckBox::toggled, this, [this] { transferToggled(); });
    connect(contraBox, &QCheckBox::toggled, this, &invshowpuradd::contraToggled);
    // The line columns depend on the bill type, so a change lays the grid out anew. A new voucher
    // has the uid -99 and no stored lines, so it is left alone until its header is saved.
    connect(billTypeBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_invuid > 0) rebuildLineGrid();
    });
    // While a voucher is new, the reference date follows the voucher date, including the date
    // valfill proposes. A stored voucher keeps its own reference date when the voucher date is
    // changed.
    connect(dateBox, &QLineEdit::textChanged, this, [this] {
        if (m_addmode) refDateBox->setValue(dateBox->value());
    });
    // Without the visibility test, a page change during the preparation of the window would
    // already pull the focus to the transporter.
    connect(footerPages, &QTabWidget::currentChanged, this, [this](int i) {
        if (footerPages->widget(i) == lrPage && footerPages->isVisible()) transportList->setFocus();
    });
    partyList->onLeave = [this] { partyLeft(); };
    // Leaving the Add box finishes the usual typing of amounts and carries the clerk on to the
    // transport page.
    addamtBox->onLostevent = [this] {
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    };
    keyTable();
}

// ---- Load ---------------------------------------------------------------------------------

bool invshowpuradd::Load()
{
    // The hand-over comes first because each later step needs its book or subtype. A false result
    // from Load makes the screen factory return no window, so a failure must be reported here
    // before returning.
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    m_subtype = o.subtype;
    const HandOver& h = handover();
    m_showrun = h.showrun;
    // Without godown stock the own godown is 0, and headerValues then stores 0 for PTR, PTI and
    // OGR.
    m_gdwnid = on("GDWNSTK") ? h.GdwnCode21 : 0;

    SalesBook book;
    QString error;
    if (!readSalesBook(ctx().compcn, m_book, &book, &error)) {
        msg::error(error.isEmpty() ? QStringLiteral("Book not found") : error);
        return false;
    }
    // Two things are refused here: a family that could not be loaded, which brings its own error
    // text, and one that loads well but is not a consumables family, which gets the general
    // message.
    const FamilyLoad fl = loadVoucherFamily(m_subtype, book, FamilyScreen::Entry);
    if (!fl.ok || !fl.family.consumables) {
        msg::error(fl.error.isEmpty() ? QStringLiteral("This book is not a consumables or godown book") : fl.error);
        return false;
    }
    m_family = fl.family;
    // Challans only come into purchase bills.
    if (m_subtype != u"PUR") {
        m_family.chflh.clear();
        m_family.chfll.clear();
        m_family.enableChallan = false;
    }
    m_bookName = one(QStringLiteral("select name from mbook where id = %1").arg(tin(m_book))).toString().trimmed();
    // The flag is passed on to the line area through lineState.
    m_makewise = one(QStringLiteral("select ifnull(ismakeask, 0) from mbook where id = %1").arg(tin(m_book))).toInt() == 1;
    // Set for purchases only. It narrows the party list to accounts with gstreverse 1 and shows
    // the "Only Rev. Tax Posting Bill" choice, so it has to be known before valfill initialises
    // the pickers.
    m_isrevbook = m_subtype == u"PUR"
                  && one(QStringLiteral("select ifnull(gstrev, 0) from mbook where id = %1").arg(tin(m_book))).toInt() == 1;
    // buildControls has already named the column; the table is known only once the family is
    // loaded.
    for (txt* t : {remarkBox, remarkbBox}) t->tablenm = m_family.invflh;
    columnRules(m_family.invflh, {QStringLiteral("txtbillamt"), QStringLiteral("txtnobales"), QStringLiteral("txttptfret")});
    // The tax categories with their working totals, read by the calculation and the posting.
    buildTaxCategories(kTaxes);
    return true;
}

// Reads the row of m_invuid, so m_invuid has to be right before the call. save() therefore sets it
// to the saved uid first.
void invshowpuradd::loadHeader() { readEntryHeader(m_family.invflh, m_invuid, kHead); }

QString invshowpuradd::headerText(const QString& col) const { return entryHeaderText(kHead, col); }

qint64 invshowpuradd::headerInt(const QString& col) const { return entryHeaderInt(kHead, col); }

void invshowpuradd::applyCaptions()
{
    const SubtypeRow& r = subtypeRow(m_subtype);
    // An empty caption in the table stands for the name of the book, which Load has read.
    bookLabel->setText(*r.bookCaption ? QString::fromLatin1(r.bookCaption) : m_bookName);
    // The wording follows m_contadd, the mode the screen was opened in, and not m_addmode. The
    // heading therefore stays "(ADDITION)" after the header of a new voucher has been saved.
    heading->setText((m_contadd ? QStringLiteral("(ADDITION)") : QStringLiteral("(MODIFICATION)")) + QLatin1String(r.heading));
    setCaption(QStringLiteral("txtbn"), m_subtype == u"SLI"   ? QStringLiteral("INV.NO.")
                                        : m_subtype == u"POR" ? QStringLiteral("Dr Note ")
                                                              : QStringLiteral("Serial No."));
    setCaption(QStringLiteral("lstparty"), m_subtype == u"PTI" ? QStringLiteral("Isu. To") : QStringLiteral("Party"));
    setCaption(QStringLiteral("lstdrcode"), m_subtype == u"SLI" ? QStringLiteral("Dr Ac") : QStringLiteral("Dr.A/c"));
}

// Rules are applied from general to special, and the later one wins: optional boxes off, common
// ones on, the subtype's row, then the exceptions. For POR, txtrefno is switched on as common and
// off by the row, while lstdrcode goes off as optional and on by the row. Starting from both lists
// makes repeated calls give the same result.
void invshowpuradd::applyShowRules()
{
    const SubtypeRow& r = subtypeRow(m_subtype);
    for (const QString& n : words(kOptional)) showControl(n, false);
    for (const QString& n : words(kCommon)) showControl(n, true);
    for (const QString& n : words(r.hidden)) showControl(n, false);
    for (const QString& n : words(r.shown)) showControl(n, true);
    // The mode box is hidden for every subtype, yet it still carries the value valfill loaded, and
    // headerValues reads it from there.
    showControl(QStringLiteral("cmbcscr"), false);
    // For a purchase the book decides, not the table row: the account picker needs askDbAc, and
    // the reverse tax choice needs a reverse-charge book.
    if (m_subtype == u"PUR") {
        showControl(QStringLiteral("lstdrcode"), m_family.askDbAc);
        showControl(QStringLiteral("cmbisonlyrev"), m_isrevbook);
    }
    if (m_subtype == u"PIC" && m_family.askDbAc) showControl(QStringLiteral("lstdrcode"), true);
    refNoBox->setMaxLength(20);
    const bool sli = m_subtype == u"SLI";
    for (const QString& n : words(kEntryTax)) showControl(n, !sli);
    // Sales of book kind 6 count no pieces, meters or bags.
    for (const char* n : {"lbltotpcs", "lbltotmeter", "lbltotbags"}) showControl(QLatin1String(n), !(sli && m_family.bktype == 6));
    // Godown and challan vouchers opened for editing keep their amounts out of sight.
    const bool quiet = !m_contadd && among(m_subtype, "PTI PTR PIC POB OGR");
    // The boxes are hidden, not emptied. loadEdit still fills add, less, discount and TCS behind
    // them.
    for (const char* n : {"txtaddtx", "txtlesstx", "txtdiscper", "txtcstamt", "txtlstamt", "txtaddamt", "txtless", "txttcsamt",
                          "txtroamt", "txtnetamt", "txtbilldiff"})
        if (quiet) showControl(QLatin1String(n), false);
    if (quiet)
        for (const QString& n : words(kEntryTax)) showControl(n, false);
    // This has to come after the table rules, because the tick box overrides them: the PTI row
    // shows lstunit, and a ticked transfer takes it away again in favour of lstgodown.
    transferToggled();
    if (sli) contraToggled(contraBox->isChecked());
}

void invshowpuradd::transferToggled()
{
    // Other subtypes return untouched, which keeps the godown picker that the table shows for POB.
    if (!among(m_subtype, "PTR PTI")) return;
    const bool transfer = transferBox->isChecked();
    // A ticked transfer asks for the other godown. Unticked, PTI asks for a unit instead and PTR
    // asks for neither.
    showControl(QStringLiteral("lstgodown"), transfer);
    showControl(QStringLiteral("lstunit"), !transfer && m_subtype == u"PTI");
}

// For SLI the account picker appears only with the contra entry ticked. The focus is moved only in
// a visible window, so preparing the screen before it opens leaves the focus alone.
void invshowpuradd::contraToggled(bool checked)
{
    if (m_subtype != u"SLI") return;
    showControl(QStringLiteral("lstdrcode"), checked);
    setCaption(QStringLiteral("lstdrcode"), checked ? QStringLiteral("Cr Ac") : QStringLiteral("Dr Ac"));
    if (checked && isVisible()) accountList->setFocus();
}

// Prepares the whole screen for the voucher in the header cursor and is run again for each
// following new voucher. The mode flags come first, then the pickers, fields, captions and
// visibility, then the lines, and last the branch for a new or a stored voucher.
void invshowpuradd::valfill()
{
    loadHeader();
    // A header that was not found reads as uid 0, and that alone makes the voucher new. The value
    // -99 then stands for "not saved yet" in m_invuid.
    const bool isNew = headerInt(QStringLiteral("uid")) == 0;
    m_invuid = isNew ? -99 : headerInt(QStringLiteral("uid"));
    m_addmode = isNew;
    m_euid = 0;
    const QString sub = m_subtype;

    // The lists have to be loaded before the setSeleval calls further down can select a code in
    // them.
    for (dropdownlst* d : {partyList, agentList, accountList, godownList, unitList, transportList, etaxList, etAccount1, etAccount2})
        d->init();
    partyList->onInitproc();

    // The voucher's own fields.
    remarkBox->setText(headerText(QStringLiteral("remark")));
    remarkbBox->setText(headerText(QStringLiteral("remarkb")));
    balesBox->setValue(QVariant::fromValue(Decimal(headerInt(QStringLiteral("nobales")))));
    dateBox->setValue(isNew ? QDate() : c8tod(headerText(QStringLiteral("date"))));
    const int cscr = int(headerInt(QStringLiteral("cscr")));
    modeBox->setCurrentIndex(cscr == 2 ? 1 : 0);
    // The stored flag holds until the party box is left. After that partyLeft replaces it with the
    // flag of the chosen party.
    m_isreverse = sub == u"PUR" && headerInt(QStringLiteral("isreverse")) == 1;
    onlyRevBox->setCurrentIndex(sub == u"PUR" && m_isrevbook && headerInt(QStringLiteral("isonlyrev")) == 2 ? 1 : 0);
    // Signals are held back so that setting the stored bill type does not rebuild the line grid;
    // lines->build() below does it once, when the fields are in place.
    billTypeBox->blockSignals(true);
    billTypeBox->setCurrentIndex(sub == u"PUR" && headerInt(QStringLiteral("billtype")) == 2 ? 1 : 0);
    billTypeBox->blockSignals(false);
    itcBox->setCurrentIndex(sub == u"PUR" && headerInt(QStringLiteral("nonitc")) == 2 ? 1 : 0);
    // The handler is kept quiet because applyShowRules calls transferToggled itself after the
    // table rules. The contra box below is treated the same way for the same reason.
    transferBox->blockSignals(true);
    transferBox->setChecked(among(sub, "PTR PTI") && headerInt(QStringLiteral("isgodown")) == 1);
    transferBox->blockSignals(false);
    contraBox->blockSignals(true);
    contraBox->setChecked(sub == u"SLI" && headerInt(QStringLiteral("is_debacpost")) == 1);
    contraBox->blockSignals(false);
    // Captions and visibility read the tick boxes set above, so they follow them.
    applyCaptions();
    applyShowRules();

    // The number box and the party's reference.
    if (sub == u"SLI") numberBox->setValue(QVariant::fromValue(Decimal(leadingNumber(headerText(QStringLiteral("bn"))))));
    else numberBox->setValue(QVariant::fromValue(Decimal(headerInt(QStringLiteral("slno")))));
    if (isNew) {
        refNoBox->clear();
        refDateBox->setValue(QDate());
        billAmtBox->setValue(QVariant::fromValue(Decimal()));
    } else {
        refNoBox->setText(headerText(QStringLiteral("bn")));
        const QString bdate = headerText(QStringLiteral("bdate"));
        // The reference date is tried as an ISO date first, and then in the compact form c8tod
        // reads.
        QDate d = QDate::fromString(bdate, Qt::ISODate);
        if (!d.isValid()) d = c8tod(bdate);
        // A stored 1 January 1990 is shown as an empty date box.
        refDateBox->setValue(d == QDate(1990, 1, 1) ? QDate() : d);
        ResultSet* r = rs(kHead);
        billAmtBox->setValue(QVariant::fromValue(r && r->hasColumn(QStringLiteral("billamt")) ? r->num(QStringLiteral("billamt")) : Decimal()));
    }

    // The footer starts at zero.
    for (txt* t : {addtxBox, lesstxBox, discperBox, addamtBox, lessBox, tcsBox, cstBox, lstBox, roBox, netBox, billDiffBox, etchargBox,
                   etcharg1Box, freightBox})
        t->setValue(QVariant::fromValue(Decimal()));
    grnoBox->clear();
    grdtBox->setValue(QDate());
    etdateBox->setValue(QDate());
    etaxBox->setChecked(false);

    // The line area asks lineState for uid, date and bill type while building, so those have to be
    // set by now.
    lines->build();
    showTotals();
    if (isNew) {
        // The proposal is kept as well as shown: save() hands its number to saveHeader next to the
        // number in the box.
        m_proposal = propose();
        // A bill's or return's account is proposed as the book's last voucher had it.
        m_drcode = 0;
        // Takes the account from the latest voucher of this book and branch within the financial
        // year, by date and then by serial number. A book without vouchers in the year gives 0.
        if (among(sub, "PUR POR PTR PTI POB OGR"))
            m_drcode = one(QStringLiteral("select id_drcode from %1 where id_mbook = %2 and id_mbrnch = %3 and date between %4 and %5 "
                                          "order by date desc, slno desc limit 1")
                               .arg(m_family.invflh, tin(m_book), tin(ctx().branchcode.trimmed().toLongLong()),
                                    sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr))))
                           .toLongLong();
        if (sub != u"OGR") {
            numberBox->setValue(QVariant::fromValue(Decimal::fromString(m_proposal.number)));
            dateBox->setValue(m_proposal.date);
        } else {
            numberBox->setValue(QVariant::fromValue(Decimal()));
            dateBox->setValue(today());
        }
        // Lines belong to a stored header, so they stay locked, with their command panel, until
        // save() has given the voucher a uid. The disabled panel also switches off F2, F3 and F4.
        lineArea->setEnabled(false);
        footerPages->setEnabled(false);
        lines->panel->setEnabled(false);
        // The pickers show their last choice, else their first row; a bill's account the book's last.
        // A bill's supplier is the clerk's to choose: never the list's first row.
        if (sub == u"PUR") partyList->chooseNone();
        else partyList->setSeleval(QVariant());
        agentList->setSeleval(QVariant());
        accountList->setSeleval(QVariant());
        if (among(sub, "PUR POR")) accountList->setSeleval(m_drcode);
        // Called by hand so that the party just proposed brings its agent, transporter and
        // reverse-charge flag. For a PUR no party is chosen yet, and the call returns without
        // changing anything.
        partyLeft();
    } else {
        lineArea->setEnabled(true);
        footerPages->setEnabled(true);
        loadEdit();
    }
    reverseLabel->setText(m_isreverse ? QStringLiteral("Reverse Charge") : QString());
    // An unreadable stored date or an empty proposal ends up as today, so the box does not open
    // empty.
    if (dateBox->value().toDate().isNull()) dateBox->setValue(today());
    dateBox->setFocus();
}

void invshowpuradd::loadEdit()
{
    ResultSet* r = rs(kHead);
    // The table families do not share all columns, so a column the cursor lacks reads as zero
    // instead of failing.
    const auto num = [r](const char* col) {
        const QString c = QLatin1String(col);
        return QVariant::fromValue(r && r->hasColumn(c) ? r->num(c) : Decimal());
    };
    const QString sub = m_subtype;
    // Every subtype keeps its stored add, less, discount and TCS, so a recalculation keeps them.
    addtxBox->setValue(num("addtx"));
    lesstxBox->setValue(num("lesstx"));
    addamtBox->setValue(num("addamt"));
    lessBox->setValue(num("less"));
    discperBox->setValue(num("discper"));
    tcsBox->setValue(num("tcsamt"));
    if (among(sub, "SLI PUR POR")) {
        cstBox->setValue(num("cstamt"));
        lstBox->setValue(num("lstamt"));
        netBox->setValue(num("netamt"));
        roBox->setValue(num("roamt"));
        freightBox->setValue(num("tptfret"));
        accountList->setSeleval(headerInt(QStringLiteral("id_drcode")));
    }
    if (among(sub, "PUR POR")) {
        const Decimal net = r && r->hasColumn(QStringLiteral("netamt")) ? r->num(QStringLiteral("netamt")) : Decimal();
        const Decimal bill = r && r->hasColumn(QStringLiteral("billamt")) ? r->num(QStringLiteral("billamt")) : Decimal();
        // The difference is our net less the supplier's amount: a net of 1050.00 against a bill of
        // 1000.00 shows 50.00, and a bill above the net gives a negative figure.
        billDiffBox->setValue(QVariant::fromValue(net - bill));
        etchargBox->setValue(num("etcharg"));
        etcharg1Box->setValue(num("etcharg1"));
        etaxBox->setChecked(headerInt(QStringLiteral("etaxyn")) == 1);
        etdateBox->setValue(c8tod(headerText(QStringLiteral("etdate"))));
        etaxList->setSeleval(headerInt(QStringLiteral("id_metax")));
        etAccount1->setSeleval(headerInt(QStringLiteral("id_maset1")));
        etAccount2->setSeleval(headerInt(QStringLiteral("id_maset2")));
        m_drcode = headerInt(QStringLiteral("id_drcode"));
    }
    grnoBox->setText(headerText(QStringLiteral("grno")));
    grdtBox->setValue(c8tod(headerText(QStringLiteral("grdt"))));
    agentList->setSeleval(headerInt(QStringLiteral("id_magt")));
    partyList->setSeleval(headerInt(QStringLiteral("id_mas")));
    transportList->setSeleval(headerInt(QStringLiteral("id_mtpt")));
    // For these subtypes the account picker is set to the party's own code, not to a separate
    // account.
    if (among(sub, "PTI PTR PIC POB OGR")) accountList->setSeleval(headerInt(QStringLiteral("id_mas")));
    if (among(sub, "PTI PTR")) {
        // For PTI and PTR the picker holds the other godown, column id_mgdwn2, because id_mgdwn is
        // taken by the own godown of the session.
        godownList->setSeleval(headerInt(QStringLiteral("id_mgdwn2")));
        unitList->setSeleval(headerInt(QStringLiteral("id_munit")));
    }
    // A POB has its chosen godown in id_mgdwn itself; headerValues writes the picker's code to
    // both godown columns.
    if (sub == u"POB") godownList->setSeleval(headerInt(QStringLiteral("id_mgdwn")));
    if (sub == u"PIC") {
        ordnoBox->setText(headerText(QStringLiteral("ordno")));
        orddtBox->setValue(c8tod(headerText(QStringLiteral("orddt"))));
    }
}

// For OGR the number is "0" and the date today, whatever the book's numbering gives. save()
// formats the number box without decimals, so an untouched box also yields "0" and agrees with the
// proposal.
NumberProposal invshowpuradd::propose() const
{
    NumberProposal p = proposeNumber(m_family, m_book, 0);
    if (m_subtype == u"OGR") {
        p.number = QStringLiteral("0");
        p.date = today();
    }
    return p;
}

QDate invshowpuradd::voucherDate() const { return dateBox->value().toDate(); }

// A sales voucher is known by our own number, the others by the number the other party put on its
// paper. The line area receives this through lineState.
QString invshowpuradd::headerBillNo() const
{
    return m_subtype == u"SLI" ? numberBox->text().trimmed() : refNoBox->text().trimmed();
}

// ---- The party ----------------------------------------------------------------------------

ConsumablesParty invshowpuradd::chosenParty() const
{
    // Looks the picker's code up in the party cursor, whose rows count from 1. With nothing chosen
    // or no match, the result keeps its initial id, and the cursor has not been moved to a party,
    // so callers test the id before reading the cursor.
    ConsumablesParty p;
    ResultSet* r = rs(kParties);
    const qint64 id = partyList->storedCode().toLongLong();
    if (!r || id == 0) return p;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("id")).toLongLong() == id) {
            // Leaving the cursor on the party's row is part of the result: partyLeft and
            // headerValues read further columns from it straight after the call.
            r->go(i);
            p.id = id;
            p.lock = r->integer(QStringLiteral("plocks")) == 1;
            p.plock = r->integer(QStringLiteral("plockp")) == 1;
            p.crlimit = r->num(QStringLiteral("crlimit"));
            p.lmtvalid = r->integer(QStringLiteral("lmtvalid")) == 1;
            p.limitinday = int(r->integer(QStringLiteral("limitinday")));
            p.limitdays = int(r->integer(QStringLiteral("limitdays")));
            p.tdsalert = r->integer(QStringLiteral("tdsalert")) == 1;
            p.billwise = r->integer(QStringLiteral("billwise")) == 1;
            break;
        }
    return p;
}

void invshowpuradd::partyLeft()
{
    const ConsumablesParty p = chosenParty();
    ResultSet* r = rs(kParties);
    if (p.id == 0 || !r) return;
    // A new voucher takes the agent and transporter of its party. An edited one keeps what was
    // stored, even when the party box is merely passed through.
    if (m_addmode) {
        agentList->setSeleval(r->integer(QStringLiteral("id_magt")));
        transportList->setSeleval(r->integer(QStringLiteral("id_mtpt")));
    }
    // Set for every subtype, but headerValues stores the flag for PUR alone.
    m_isreverse = r->integer(QStringLiteral("gstreverse")) == 1;
    reverseLabel->setText(m_isreverse ? QStringLiteral("Reverse Charge") : QString());
}

// ---- Save ---------------------------------------------------------------------------------

std::optional<Refusal> invshowpuradd::saveChecks()
{
    ConsumablesCheckInput in;
    in.subtype = m_subtype;
    // Either sign makes the voucher new. The same test is used for in.addmode in save(), so the
    // checks and the write agree on the mode.
    in.isNew = m_addmode || m_invuid <= 0;
    in.party = chosenParty();
    in.askDbAc = m_family.askDbAc;
    // An account the book does not ask for is passed as 0, so a code left in the hidden picker
    // does not reach the checks.
    in.account = m_family.askDbAc ? lookupId(accountList) : 0;
    in.agent = lookupId(agentList);
    in.date = dateBox->value().toDate();
    in.lockDate = m_family.lockDate;
    in.bookName = m_family.bookName;
    in.reference = refNoBox->text();
    in.book = m_book;
    in.uid = m_invuid;
    // The checks common to consumables vouchers come first, and their refusal is returned as it
    // is. The test below is reached only when they pass.
    if (std::optional<Refusal> r = consumablesSaveChecks(ctx().compcn, in)) return r;
    // A supplier kept bill by bill has its bills listed by their number.
    if (m_subtype == u"PUR" && refNoBox->isVisible() && refNoBox->text().trimmed().isEmpty() && in.party.billwise) {
        // The focus is set here because focusOn has no case for the reference box.
        refNoBox->setFocus();
        return Refusal{QStringLiteral("Ref. No. not entered: the supplier is kept bill by bill, enter the number of its bill")};
    }
    return std::nullopt;
}

// Translates the field named by a refusal into its control. None leaves the focus where it is,
// which lets a check that has already placed it keep its choice.
void invshowpuradd::focusOn(EntryFocus f)
{
    switch (f) {
    case EntryFocus::Party: partyList->setFocus(); break;
    case EntryFocus::SecondAccount: accountList->setFocus(); break;
    case EntryFocus::Agent: agentList->setFocus(); break;
    case EntryFocus::Date: dateBox->setFocus(); break;
    case EntryFocus::Number: numberBox->setFocus(); break;
    case EntryFocus::None: break;
    }
}

// Collects the header values that saveHeader writes. Number, reference and dates travel separately
// in HeaderSave, apart from the few that SLI sets here itself.
ValueBag invshowpuradd::headerValues() const
{
    ValueBag v;
    const QString sub = m_subtype;
    const QDate date = dateBox->value().toDate();
    const qint64 party = lookupId(partyList);
    v.set(QStringLiteral("ID_MAS1"), party);
    v.set(QStringLiteral("ID_MAGT1"), lookupId(agentList));
    v.set(QStringLiteral("CSCR1"), QString::number(modeBox->currentIndex() == 1 ? 2 : 1));
    // Starts at 0 for a book that does not ask for the account. The sales kinds tested next take
    // the picker's code in any case.
    qint64 account = m_family.askDbAc ? lookupId(accountList) : 0;
    // Sales-kind vouchers post their contra entry in the picker's account.
    if (sub == u"SLI" || m_family.bktype == 4 || m_family.bktype == 6) account = lookupId(accountList);
    v.set(QStringLiteral("ID_DRCODE1"), account);
    v.set(QStringLiteral("IS_DEBACPOST1"), contraBox->isChecked() ? 1 : 0);
    // Sent as text with exactly two decimals, so 1050.5 goes out as 1050.50. billAmountAccepted
    // later compares the stored amount at the same precision.
    v.set(QStringLiteral("BILLAMT1"), billAmtBox->value().value<Decimal>().rounded(2).toString(2));
    if (sub == u"PUR") {
        v.set(QStringLiteral("ISREVERSE1"), m_isreverse ? 1 : 0);
        v.set(QStringLiteral("ISONLYREV1"), item(onlyRevBox));
        v.set(QStringLiteral("BILLTYPE1"), item(billTypeBox));
        v.set(QStringLiteral("NONITC1"), item(itcBox));
    }
    // Everything starts at 0, and each subtype fills what applies to it. A PTI with own godown 3,
    // picker on 5 and the transfer ticked gives godown 3, other 5, transfer 1 and unit 0.
    // Unticked, the transfer is 0 and the unit comes from its picker.
    qint64 godown = 0, other = 0, unit = 0;
    int transfer = 0;
    if (among(sub, "PTR PTI OGR")) godown = m_gdwnid;
    if (sub == u"POB") godown = lookupId(godownList);
    if (among(sub, "PTR PTI POB OGR")) other = lookupId(godownList);
    if (among(sub, "PTR PTI")) transfer = transferBox->isChecked() ? 1 : 0;
    if (sub == u"PTI" && !transfer) unit = lookupId(unitList);
    v.set(QStringLiteral("ID_MGDWN1"), godown);
    v.set(QStringLiteral("ID_MGDWN21"), other);
    v.set(QStringLiteral("ISGODOWN1"), transfer);
    v.set(QStringLiteral("ID_MUNIT1"), unit);
    v.set(QStringLiteral("ORDNO1"), sub == u"PIC" ? ordnoBox->text().trimmed() : QString());
    v.set(QStringLiteral("ORDDT1"), sub == u"PIC" ? dtos(orddtBox->value().toDate()) : QString());
    if (sub == u"SLI") {
        ResultSet* r = rs(kParties);
        // The call to chosenParty is needed for its side effect too: it puts the cursor on the
        // party, and the name, address, city and number below are read from that row. Without a
        // party they are stored empty.
        const bool at = chosenParty().id != 0 && r;
        v.set(QStringLiteral("NAME1"), at ? r->text(QStringLiteral("name")).trimmed() : QString());
        v.set(QStringLiteral("ADD11"), at ? r->text(QStringLiteral("padd1")).trimmed() : QString());
        v.set(QStringLiteral("CITY1"), at ? r->text(QStringLiteral("pcity")).trimmed() : QString());
        v.set(QStringLiteral("TIN1"), at ? r->text(QStringLiteral("rstno")).trimmed() : QString());
        // A sales challan falls due on its own date.
        v.set(QStringLiteral("DUEDATE1"), dtos(date));
        v.set(QStringLiteral("SLNO1"), QStringLiteral("0"));
        v.set(QStringLiteral("CSCR1"), QStringLiteral("1"));
    }
    return v;
}

// Writes the header and brings the screen in line with what was stored. The year test and the
// checks run before anything is written, and each refusal returns false with the boxes as typed.
bool invshowpuradd::save()
{
    if (!headerDateInYear(dateBox)) return false;
    if (const std::optional<Refusal> r = saveChecks()) {
        // A refusal marked as shown has already put its message on the screen, so a second box is
        // avoided.
        if (!r->shown) msg::error(r->message);
        focusOn(r->focus);
        return false;
    }
    HeaderSave in;
    in.family = m_family;
    in.book = m_book;
    in.branch = ctx().branchcode.trimmed().toLongLong();
    in.bookKind = m_family.bktype;
    in.addmode = m_addmode || m_invuid <= 0;
    in.uid = m_invuid;
    in.number = numberBox->value().value<Decimal>().rounded(0).toString(0);
    // Only a new voucher has a proposal. An edited one goes with its own uid and the number in the
    // box.
    if (in.addmode) in.proposed = m_proposal.number;
    in.date = dateBox->value().toDate();
    in.reference = refNoBox->text();
    in.refDate = refDateBox->value().toDate();
    in.values = headerValues();
    // One stamp for the whole save.
    in.values.set(QStringLiteral("timeStmp"), QString::number(clock ? clock() : TIMESTAMP()));
    const HeaderSaveResult r = saveHeader(ctx().compcn, in);
    if (!r.ok) {
        if (!r.shown) msg::error(r.message, r.message == kInsertRefused ? QStringLiteral("ZAV::Error") : msg::kError);
        focusOn(r.focus);
        return false;
    }
    // saveHeader may return a number of its own, and the box then shows the number actually
    // stored.
    if (!r.number.isEmpty()) numberBox->setValue(QVariant::fromValue(Decimal::fromString(r.number)));
    // From here the voucher counts as stored, so another save updates it. Both fields are set
    // before loadHeader, which reads the row by m_invuid.
    m_invuid = r.uid;
    m_addmode = false;
    loadHeader();
    // Tests in.addmode because m_addmode has just been cleared. A voucher saved for the first time
    // has no lines to total, while a changed header can alter the amounts of an existing one.
    if (!in.addmode) cmdcalc();
    lineArea->setEnabled(true);
    footerPages->setEnabled(true);
    // The Challans page reads its list again after every header save.
    lines->enableCommands(challansSelectable());
    return true;
}

// Load clears enableChallan for every subtype except PUR, so this holds for purchase bills alone,
// and then only with the setting on.
bool invshowpuradd::challansSelectable() const { return m_family.enableChallan && on("CHINVSELECT"); }

int invshowpuradd::challansListed() const
{
    if (!challansSelectable() || m_invuid <= 0) return 0;
    // Counts challans of this party that are on no bill yet, together with those already on this
    // bill. The upper date is the 31 March ahead as seen from today: in June that is next year's,
    // since 6 > 3, and in February this year's.
    return one(QStringLiteral("select count(*) from topch where id_mbook = %1 and ((ifnull(uid_buid, 0) = 0 and id_mas = %2) "
                              "or uid_buid = %3) and date between %4 and %5")
                   .arg(tin(m_book), tin(lookupId(partyList)), tin(m_invuid), sqlq(dtos(ctx().dtbegfyr)),
                        sqlq(dtos(QDate(today().month() > 3 ? today().year() + 1 : today().year(), 3, 31)))))
        .toInt();
}

// Saves, then sends the clerk on: to a first line for a new voucher without challan selection, to
// the challans when some are listed, otherwise to the line grid.
void invshowpuradd::cmdsave()
{
    // Noted before save(), which clears m_addmode and sets the uid; afterwards a first save could
    // no longer be recognised.
    const bool first = m_addmode || m_invuid <= 0;
    if (!save()) return;
    const bool listed = challansListed() > 0;
    if (first && !challansSelectable()) {
        lines->addLine();
        return;
    }
    if (listed) {
        // Page 1 of the line area is the challan page, whose list takes the focus next.
        lines->pages->setCurrentIndex(1);
        lines->challans->list1()->setFocus();
        return;
    }
    lines->grid->setFocus();
}

// ---- Lines --------------------------------------------------------------------------------

LineAreaState invshowpuradd::lineState() const
{
    LineAreaState s;
    s.family = m_family;
    // The Challans page lists the book's challans only where they may be selected.
    if (!challansSelectable()) {
        // Emptied in the copy handed out, not in m_family, which the rest of the screen goes on
        // using.
        s.family.chflh.clear();
        s.family.chfll.clear();
    }
    s.menuid = m_menuid;
    s.uid = m_addmode ? -99 : m_invuid;
    s.book = m_book;
    s.party = lookupId(partyList);
    s.date = dateBox->value().toDate();
    s.billNo = headerBillNo();
    // Subtypes other than PUR report type 1, whatever the hidden box holds.
    s.billType = m_subtype == u"PUR" ? item(billTypeBox) : 1;
    s.makewise = m_makewise;
    return s;
}

// The current line is handed over before the build, so the new grid can return to it, and the
// totals are read after the build.
void invshowpuradd::rebuildLineGrid()
{
    lines->setCurrentLine(m_euid);
    lines->build();
    showTotals();
}

void invshowpuradd::showTotals()
{
    totPcs->setText(lines->totalPcs().toString(2));
    totMeter->setText(lines->totalMeter().toString(2));
    totAmount->setText(lines->totalAmount().toString(2));
    // The figure under "Tot.Bags" is the number of lines in the area, not the bag count typed on
    // the transport page.
    totBags->setText(QString::number(lines->lineCount()));
}

qint64 invshowpuradd::lineCount() const
{
    // Counts the stored lines in the table and not the rows on the screen. A voucher without a uid
    // cannot have any, so no query is made.
    if (m_invuid <= 0 || m_family.invfll.isEmpty()) return 0;
    return one(QStringLiteral("select count(*) from %1 where uid = %2").arg(m_family.invfll, tin(m_invuid))).toLongLong();
}

// ---- The end of a voucher and Exit --------------------------------------------------------

void invshowpuradd::endOfEntry(bool fromRemark)
{
    // In addition mode the next voucher starts only when this one is stored and has lines, its
    // bill amount is accepted and the clerk wants another. Failing one of these leaves the screen
    // on the present voucher.
    if (m_contadd) {
        if (m_addmode || m_invuid <= 0 || lineCount() == 0) return;
        if (!billAmountAccepted()) return;
        if (!newEntryWanted()) return;
        // Both the member and the hand-over value are reset before valfill, so the header read
        // there finds no voucher and the screen comes up for a new one.
        m_addmode = true;
        m_invuid = -99;
        handover().uid21 = -99;
        valfill();
        return;
    }
    // A voucher opened for editing is not followed by another one, so the question is about
    // leaving. After a No the amounts come to the front, and coming from the remark the focus goes
    // back to the party.
    if (msg::confirm(QStringLiteral("Exit From Entry"), kAlertTitle, false)) {
        cmdexit();
        return;
    }
    footerPages->setCurrentWidget(amountPage);
    if (fromRemark) partyList->setFocus();
}

bool invshowpuradd::billAmountAccepted()
{
    // A purchase bill is posted from its stored Bill Amount: one typed since the last save is
    // saved first, and the difference asked about is worked out afresh.
    if (m_subtype != u"PUR" || !isShown(QStringLiteral("txtbillamt"))) return true;
    // With no bill amount typed there is nothing to compare, so the shared question is asked with
    // a zero difference and without saving.
    if (billAmtBox->value().value<Decimal>().isZero()) return VoucherEntry::billAmountAccepted(billAmtBox, Decimal());
    // An invalid value means the row could not be read. Going on would compare against nothing, so
    // the bill is not accepted.
    const QVariant stored = one(QStringLiteral("select billamt from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid)));
    if (!stored.isValid()) {
        msg::serverError(QStringLiteral("the bill could not be read"));
        return false;
    }
    // Both sides are rounded to two decimals, the precision the amount is stored with: 100.004 in
    // the box equals a stored 100.00 and causes no save.
    const bool typed = numOf(stored).rounded(2) != billAmtBox->value().value<Decimal>().rounded(2);
    // Both ways end in a fresh calculation, as save() runs cmdcalc for a stored voucher. The
    // difference box is therefore read only after this line.
    if (typed ? !save() : !cmdcalc()) return false;
    return VoucherEntry::billAmountAccepted(billAmtBox, billDiffBox->value().value<Decimal>());
}

// Leaves the entry. A new voucher that was not saved has nothing to settle; a stored one is either
// removed, when it has no lines, or has its bill amount confirmed. A failed removal or an amount
// not accepted keeps the window open.
void invshowpuradd::cmdexit()
{
    if (m_invuid > 0 && !m_addmode) {
        if (lineCount() == 0) {
            const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" cmdexit"));
            if (!r.ok) {
                msg::error(r.error);
                return;
            }
        } else {
            if (!billAmountAccepted()) return;
            // Hands the uid back through the shared hand-over, so that whoever opened the entry
            // can find this voucher.
            if (m_showrun) handover().currentUid21 = m_invuid;
        }
    }
    for (const QString& n : {kHead, kTaxes}) local::unUSE(n);
    closeEntry();
}

// ---- Keys ---------------------------------------------------------------------------------

bool invshowpuradd::screenKeysOn() const { return entryScreenKeysOn(); }

// Walks up from the focused widget through its parents, because the focus can sit in a part inside
// a box and not in a direct child of the page.
bool invshowpuradd::focusInFooter() const
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == amountPage || w == lrPage) return true;
    return false;
}

// The first Esc takes the clerk from the header or the lines to the footer, and one pressed in the
// footer ends the voucher. With busstype 4 the ending applies wherever the focus is. An unsaved
// voucher ignores the key.
void invshowpuradd::escapePressed()
{
    const bool saved = m_invuid > 0 && !m_addmode;
    if (focusInFooter() || ctx().busstype == 4) {
        if (!saved) return;
        if (!m_contadd) {
            if (msg::confirm(QStringLiteral("Exit From Entry"), kAlertTitle, false)) {
                cmdexit();
                return;
            }
            footerPages->setCurrentWidget(amountPage);
            // Changing the page need not move the focus into it, so the first amount box is
            // focused when the focus is still outside the footer.
            if (!focusInFooter()) addtxBox->setFocus();
            return;
        }
        endOfEntry(false);
        return;
    }
    // The footer is of use only to a stored voucher with lines, so without them Esc does nothing
    // here.
    if (!saved || lineCount() == 0) return;
    for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, grdtBox, grnoBox, remarkBox, remarkbBox})
        w->setEnabled(true);
    if (m_subtype == u"PUR") {
        // isVisibleTo(this) asks whether the box is hidden by its own settings or its page,
        // independently of the window itself being on the screen.
        if (footerPages->currentWidget() == amountPage && addtxBox->isVisibleTo(this)) addtxBox->setFocus();
        else transportList->setFocus();
        return;
    }
    // Other subtypes mostly need just the remark, so they go straight there and pass over the
    // amounts.
    footerPages->setCurrentWidget(lrPage);
    remarkBox->setFocus();
}

void invshowpuradd::keyTable()
{
    // The line keys need three things together: the screen's keys switched on, the line panel
    // enabled and the matching button enabled. A key can thus do no more than its button. Esc has
    // no condition here because escapePressed makes its own tests.
    auto keys = [this] { return screenKeysOn(); };
    setKeyTable({
        {keycode::Esc, {}, [this] { escapePressed(); }},
        {keycode::F2, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnAdd->isEnabled(); },
         [this] { lines->addLine(); }},
        {keycode::F3, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnEdit->isEnabled(); },
         [this] { lines->editLine(); }},
        {keycode::F4, [this, keys] { return keys() && lines->panel->isEnabled() && lines->btnDelete->isEnabled(); },
         [this] { lines->deleteLine(); }},
    });
}

bool invshowpuradd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == remarkbBox && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
            // Returning true swallows the key. Otherwise the normal handling would move the focus
            // on after endOfEntry has placed it. Shift+Tab arrives in Qt as Key_Backtab, so going
            // backwards still works as usual.
            endOfEntry(true);
            return true;
        }
    }
    return VoucherEntry::eventFilter(watched, event);
}

// Load has to succeed before valfill, which relies on the family and the book it sets. When Load
// refuses, the half-prepared window is destroyed here and nullptr is returned; the message has
// been shown by then.
void registerInvshowpuraddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowpuradd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowpuradd>();
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
}
