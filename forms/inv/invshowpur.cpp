/*
 * Shows one consumables or godown voucher at a time, read-only, on header, item, footer and other
 * pages. Load turns the shared hand-over into book, subtype, godown and table family; Init sets
 * what stays fixed for the session and then calls showVoucher. showVoucher reads the header into a
 * named local result set, fills the field board from it, decides by subtype which fields and boxes
 * appear, and ends with the line grid. The tax sums, the reverse-tax flag and the bill type are
 * members set along the way, so the order of steps inside showVoucher matters.
 */
#include "invshowpur.h"
#include "masterbase.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Names of the local result sets. They are looked up by name again in later methods, and the
// destructor releases each of them, so a new set kept open needs an entry there too.
const QString kHead = QStringLiteral("head");
const QString kBook = QStringLiteral("invbk");
const QString kGodown = QStringLiteral("invgdwn");
const QString kLines = QStringLiteral("ilnsdesp");
const QString kTax = QStringLiteral("invshowpur_tax");

// Whole-word, case-sensitive match in a space-separated list: "PT" does not match "PTR". Load
// upper-cases the subtype before it gets here.
bool in(const QString& sub, const char* subs) { return QString::fromLatin1(subs).split(u' ').contains(sub); }
bool godownVoucher(const QString& sub) { return in(sub, "PTR PTI POB PCR PDR"); }

// ---- Captions by subtype: book caption (empty: the book's name; "@" the godown's name
// behind the text), heading, number caption --------------------------------------------------
struct Captions {
    const char *subs, *book, *heading, *number;
};
// Subtypes are not repeated between rows, so at most one row applies to a voucher. A subtype
// without a row gets no titles and keeps the number caption given in the constructor.
const Captions kCaptions[] = {
    {"PUR PIC", "", "CONSUMABLES PURCHASE", "Serial No."},
    {"SLI", "", "SALES", "Invoice No."},
    {"POR", "", "GOODS RETURN", "Dr Note "},
    {"OGR", "Godown Stock Return", "Godown :@", "Invoice No."},
    {"POB", "Godown Opening Stock", "CONSUMABLES PURCHASE", "Invoice No."},
    {"PTR", "RECEIPT BOOK: @", "Stock In (Godown Inward)", "Invoice No."},
    {"PTI", "ISSUE BOOK: @", "Stock Out (Godown Issue)", "Invoice No."},
};

// ---- The footer boxes: the purchase box (p_) and the reverse-tax box (r_) -----------------
struct AmountBox {
    // Key of the field on the board once p_ or r_ is put in front. For rows without a column the
    // first letter also picks the tax sum in putAmounts, so a new summed row needs a letter of its
    // own there.
    const char* name;
    const char* purchase;   // caption in the purchase box; nullptr: not there
    const char* reverse;    // caption in the reverse-tax box
    const char* column;     // header column; nullptr: a sum of the tax summary
    bool grouped;           // Indian digit grouping
};
const AmountBox kAmounts[] = {
    {"addtx", "Add Befo Tax", "Add Befo Tax", "addtx", false},
    {"lesstx", "Less Befo Tax", "Less Befo Tax", "lesstx", false},
    {"discper", "Disc.%", "Disc.%", "discper", false},
    {"cst", "CST", nullptr, "cstamt", false},
    {"tcs", "TCS Amt", "TCS", "tcsamt", false},
    {"gst", "GST/VAT", "REVERSE GST", "lstamt", true},
    {"less", "Aft Tax Less", "Less", "less", false},
    {"addamt", "Aft Tax Add", "Add", "addamt", false},
    {"roamt", "R/off", "R/off", "roamt", false},
    {"netamt", "Net Amount", "Net Amount", "netamt", true},
    {"sgst", "SGST", "SGST", nullptr, true},
    {"cgst", "CGST", "CGST", nullptr, true},
    {"igst", "IGST", "IGST", nullptr, true},
};

// ---- Line grid layouts ---------------------------------------------------------------------
#define HSN "if(trim(ifnull(l.hsncode,'')) <> '', l.hsncode, p.hsncode)"
const QVector<GridLayoutRow>& layouts()
{
    // The first number of a row is the layout id that listLines picks. The HSN expression prefers
    // the line's own code and falls back to the product's when the line's is null or blank. Layout
    // 3 differs from 2 only in the product column: the process is left-joined so that lines
    // without one still list, and its name is appended when found, "Thread" with "Dyed" giving
    // "Thread-Dyed".
    static const QVector<GridLayoutRow> t = {
        // Short-detail purchases: the line's own description.
        {1, "t mstcat id_mstcat", "",
         {{"Description", "l.desa"}, {"HSN CODE", "l.hsncode"}, {"Amount", "l.amt", 2, 'A'}, {"Tax Type", "t.name"}}},
        // Sales of book kind 6: the product's name.
        {11, "p mcprd id_mprd;t mstcat id_mstcat", "",
         {{"Description", "p.name"}, {"HSN CODE", HSN}, {"Amount", "l.amt", 2, 'A'}, {"Tax Type", "t.name"}}},
        {2, "p mcprd id_mprd;t mstcat id_mstcat", "",
         {{"Product", "p.name"}, {"HSN CODE", HSN}, {"Pcs", "l.pcs", 2, 'P'}, {"Unit", "l.cut", 2}, {"Meter/Kg.", "l.meter", 3, 'M'},
          {"P.On", "l.priceon"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2, 'A'}, {"SP.Rate", "l.sp_price", 2},
          {"Tax", "t.name"}}},
        {3, "p mcprd id_mprd;t mstcat id_mstcat", "left join mproc r on r.id = l.id_mproc",
         {{"Product", "if(ifnull(l.id_mproc, 0) <> 0 and r.id is not null, concat(trim(p.name), '-', trim(r.name)), p.name)"},
          {"HSN CODE", HSN}, {"Pcs", "l.pcs", 2, 'P'}, {"Unit", "l.cut", 2}, {"Meter/Kg.", "l.meter", 3, 'M'},
          {"P.On", "l.priceon"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2, 'A'}, {"SP.Rate", "l.sp_price", 2},
          {"Tax", "t.name"}}},
    };
    return t;
}
#undef HSN

// A stored date as the screen shows it: server date text, or a date column's value.
QString dmy(const QString& stored)
{
    const QString s = stored.trimmed();
    // Eight digits such as 20240315 are taken as server date text. A text that is not a number, or
    // is zero, converts to 0 here and falls through to the next test.
    if (s.size() == 8 && s.toLongLong() > 0) return c8toc(s);
    // Only a ten-character text that also parses as a valid date is reformatted; anything else is
    // shown as stored, trimmed.
    if (const QDate d = dateOf(s); s.size() == 10 && d.isValid()) return dtoc(d);
    return s;
}

} // namespace

// Builds widgets only and reads no data; Load and Init must follow before the window shows a
// voucher. findPage and commandBar are used here without being created, so the base class has to
// supply them first.
invshowpur::invshowpur(QWidget* parent) : VoucherList(QStringLiteral("invshowpur"), parent)
{
    setWindowTitle(QStringLiteral("Consumables Voucher"));
    auto* top = new QVBoxLayout(this);
    auto* titles = new QWidget(this);
    titles->setLayout(new QGridLayout);
    for (const char* t : {"title1", "title2", "onlyrev", "nonitc"}) m_board.add(titles, QLatin1String(t), {}, 4);
    top->addWidget(titles);

    m_pages = new QTabWidget(this);
    top->addWidget(m_pages, 1);
    // The order of these pages is fixed by use: footerPage and showVoucher address the footer as
    // index 2, so a page inserted before it would shift both.
    QWidget* header = FieldBoard::addPage(m_pages, QStringLiteral("Header"));
    QWidget* items = FieldBoard::addPage(m_pages, QStringLiteral("Item Information"));
    QWidget* footer = FieldBoard::addPage(m_pages, QStringLiteral("Footer"));
    QWidget* other = FieldBoard::addPage(m_pages, QStringLiteral("Other"));

    const char* headerFields[][2] = {
        {"date", "Date"}, {"slno", "Serial No."}, {"refno", "Ref. No."}, {"refdate", "Ref Date"}, {"billamt", "Bill Amount"},
        {"orddt", "Order Date"}, {"ordno", "Order No"}, {"party", "Party"}, {"address", ""}, {"agent", "Agt/S.Man"},
        {"dracc", "Dr./Cr. Ac"}, {"godown", "GODOWN"}, {"transfer", ""},
    };
    for (auto& f : headerFields) m_board.add(header, QLatin1String(f[0]), QString::fromUtf8(f[1]), 2);

    // The line grid with its totals beneath.
    auto* ig = static_cast<QGridLayout*>(items->layout());
    m_grid = new mygrid(QStringLiteral("ilns"), items);
    ig->addWidget(m_grid, 0, 0);
    auto* totals = new QWidget(items);
    totals->setObjectName(QStringLiteral("lineTotals"));
    totals->setLayout(new QGridLayout);
    const char* totalFields[][2] = {{"totbags", "Tot.Bags/Pcs"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"},
                                    {"totamt", "Total Amount"}, {"diff", "Diff."}, {"tds", "TDS"}};
    for (auto& f : totalFields) m_board.add(totals, QLatin1String(f[0]), QString::fromUtf8(f[1]), 6);
    ig->addWidget(totals, 1, 0);

    // Footer: transport, the purchase or reverse-tax box, the tax summary.
    auto* fg = static_cast<QGridLayout*>(footer->layout());
    m_transport = new QWidget(footer);
    m_transport->setObjectName(QStringLiteral("transportBox"));
    m_transport->setLayout(new QGridLayout);
    const char* transportFields[][2] = {{"through", "Through"}, {"grno", "L.R.No."}, {"grdt", "Date"}, {"nobales", "No.Bags/Cs"},
                                        {"remark", "Remark"}, {"remarkb", "Remark"}, {"fret", "Fret"}};
    for (auto& f : transportFields) m_board.add(m_transport, QLatin1String(f[0]), QString::fromUtf8(f[1]), 1);
    fg->addWidget(m_transport, 0, 0);
    m_purBox = new QWidget(footer);
    m_purBox->setObjectName(QStringLiteral("purchaseBox"));
    m_purBox->setLayout(new QGridLayout);
    m_revBox = new QWidget(footer);
    m_revBox->setObjectName(QStringLiteral("reverseBox"));
    m_revBox->setLayout(new QGridLayout);
    // The prefix lets the same amount sit in both boxes under different keys. A null caption
    // leaves the field out of that box, as with cst in the reverse-tax box.
    for (const AmountBox& a : kAmounts) {
        if (a.purchase) m_board.add(m_purBox, QStringLiteral("p_") + QLatin1String(a.name), QString::fromLatin1(a.purchase), 2);
        if (a.reverse) m_board.add(m_revBox, QStringLiteral("r_") + QLatin1String(a.name), QString::fromLatin1(a.reverse), 2);
    }
    // Both boxes share one grid cell. That works because showVoucher makes at most one of them
    // visible.
    fg->addWidget(m_purBox, 0, 1);
    fg->addWidget(m_revBox, 0, 1);
    auto* side = new QWidget(footer);
    side->setLayout(new QGridLayout);
    auto* taxCaption = new QLabel(QStringLiteral("Tax Collected Detail"), side);
    taxCaption->setObjectName(QStringLiteral("taxCaption"));
    static_cast<QGridLayout*>(side->layout())->addWidget(taxCaption, 0, 0);
    m_tax = new mygrid(QStringLiteral("taxGrid"), side);
    m_tax->setMinimumWidth(260);
    static_cast<QGridLayout*>(side->layout())->addWidget(m_tax, 1, 0);
    fg->addWidget(side, 0, 2);

    // Other: the form numbers and the entry tax.
    m_board.add(other, QStringLiteral("cform"), QStringLiteral("C form No."), 2);
    m_board.add(other, QStringLiteral("stform"), QStringLiteral("Vat 47 Form No."), 2);
    m_etaxBox = new QWidget(other);
    m_etaxBox->setObjectName(QStringLiteral("entryTaxBox"));
    m_etaxBox->setLayout(new QGridLayout);
    const char* etaxFields[][2] = {{"etaxyn", "Entry Tax"}, {"etmaster", "Master"}, {"etrate", "Entry Tax Rate"},
                                   {"eton", "Entry Tax On"}, {"etcharg", "Freight/Other Charges"},
                                   {"etcharg1", "Freight/Other Charges"}, {"etacc1", ""}, {"etacc2", ""},
                                   {"etaxamt", "Entry Tax Amount"}};
    for (auto& f : etaxFields) m_board.add(m_etaxBox, QLatin1String(f[0]), QString::fromUtf8(f[1]), 2);
    // The number of items already laid out serves as the row number, which places the entry-tax
    // box below the two form-number fields.
    static_cast<QGridLayout*>(other->layout())->addWidget(m_etaxBox, other->layout()->count(), 0, 1, 4);

    // The find page: the date and number finds, each with its caption and Find.
    auto* findRow = new QHBoxLayout(findPage);
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(new QLabel(QStringLiteral("Search By Date"), findPage));
    findDate = new QLineEdit(findPage);
    findDate->setObjectName(QStringLiteral("findDate"));
    enterMovesOn(findDate);
    findRow->addWidget(findDate);
    findRow->addWidget(new QLabel(QStringLiteral("Search By Inv.No"), findPage));
    findNumber = new QLineEdit(findPage);
    findNumber->setObjectName(QStringLiteral("findNumber"));
    findRow->addWidget(findNumber);
    top->addWidget(findPage);
    top->addWidget(commandBar);

    buildCommands();
    resize(1300, 660);
    keyTable();
}

invshowpur::~invshowpur()
{
    // The result sets are kept by name outside this object and would outlive it. The party lookup
    // set is absent from the list because showVoucher releases it straight after use.
    for (const QString& t : {kHead, kBook, kGodown, kLines, kTax}) local::unUSE(t);
}

QWidget* invshowpur::footerPage() const { return m_pages->widget(2); }

// Gives an empty text when the field has no caption label.
QString invshowpur::caption(const QString& field) const
{
    QLabel* l = m_board.caption(field);
    return l ? l->text() : QString();
}

// ---- Load and Init -------------------------------------------------------------------------

void invshowpur::Load()
{
    takeMode();
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
    // The godown counts only for these four subtypes and only with the GDWNSTK setting on;
    // otherwise it is 0. POB is not among them: its godown is read from the voucher header in
    // showVoucher.
    m_gdwn = in(m_subtype, "PTI PTR POR OGR") && setting(QStringLiteral("GDWNSTK")).toBool() ? h.GdwnCode21 : 0;

    read(QStringLiteral("select * from mgdwn where id = %1").arg(tin(m_gdwn)), kGodown);
    read(QStringLiteral("select * from mbook where id = %1").arg(tin(m_book)), kBook);
    ResultSet* bk = local::find(kBook);
    SalesBook book;
    // Without a book row the default SalesBook stays, and the family, lock date and type below are
    // then derived from its defaults.
    if (bk && bk->first()) book = salesBookOf(*bk);
    m_family = voucherFamily(m_subtype, book, ctx().busstype, false, FamilyScreen::List);
    m_lockdate = c8tod(book.booklock);
    // PUR and SLI take the type from their book, the others from the business type of the session.
    // The display code below tests the value for SLI only, where types 4 and 6 change the account
    // field and the line layout.
    m_bktype = in(m_subtype, "PUR SLI") ? book.bktype : ctx().busstype;
    // Makes showVoucher display the debit/credit account on purchases of this book.
    m_askDbAc = m_subtype == u"PUR" && book.retbus;
    // The family's tables for the entry and the search screens.
    handover().invflh = m_family.invflh;
    handover().invfll = m_family.invfll;
    // Godown receipts and issues page through the chosen godown's vouchers only.
    if (in(m_subtype, "PTR PTI")) setStepping(QStringLiteral("GetToprh_GDWN_RecordNo"), m_book, QVector<qint64>{m_gdwn});
    else setStepping(m_family.stepping, m_book);
    // A voucher is looked up here in ordinary mode only.
    if (mode() == Mode::Ordinary) getuid(QStringLiteral("LST"));
}

// Needs Load to have run, since it works from the subtype and from the book and godown sets read
// there. The titles are written once here, and showVoucher spares them when it clears the board.
void invshowpur::Init()
{
    const bool pur = m_subtype == u"PUR";
    m_board.setShown(QStringLiteral("tds"), pur);
    offerCommands();
    applyMode();
    ResultSet* bk = local::find(kBook);
    const QString bookName = bk && bk->rowCount() > 0 ? bk->valueAt(1, QStringLiteral("name")).toString().trimmed() : QString();
    ResultSet* gd = local::find(kGodown);
    const QString godownName = gd && gd->rowCount() > 0 ? gd->valueAt(1, QStringLiteral("name")).toString().trimmed() : QString();
    // An empty text becomes the book's name, and a closing @ is replaced by the godown's: "ISSUE
    // BOOK: @" with godown "Main" gives "ISSUE BOOK: Main". An @ elsewhere in the text stays as it
    // is.
    const auto fill = [&](const char* text) {
        QString t = QString::fromLatin1(text);
        if (t.isEmpty()) return bookName;
        return t.endsWith(u'@') ? t.chopped(1) + godownName : t;
    };
    for (const Captions& c : kCaptions) {
        if (!in(m_subtype, c.subs)) continue;
        m_board.put(QStringLiteral("title1"), fill(c.book));
        m_board.put(QStringLiteral("title2"), fill(c.heading));
        m_board.setCaption(QStringLiteral("slno"), QString::fromLatin1(c.number));
    }
    showVoucher();
}

// An id of zero or less means no reference and returns an empty name without a query. The table
// name goes into the SQL as it stands, so callers pass fixed names from the code, not data.
QString invshowpur::nameOf(const char* table, qint64 id)
{
    if (id <= 0) return {};
    return one(QStringLiteral("select name from %1 where id = %2").arg(QLatin1String(table), tin(id))).trimmed();
}

// ---- The view ------------------------------------------------------------------------------

QString invshowpur::headText(const char* column) const
{
    // The header is read with select *, so its columns depend on the family's table. A missing
    // set, row or column therefore reads as empty here, and as 0 in headInt.
    ResultSet* head = local::find(kHead);
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    head->first();
    return head->text(QLatin1String(column)).trimmed();
}

qint64 invshowpur::headInt(const char* column) const
{
    ResultSet* head = local::find(kHead);
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return 0;
    head->first();
    return numOf(head->value(QLatin1String(column))).toLongLong();
}

// Order matters here: the tax sums are refreshed before putAmounts shows them, the party is read
// before the reverse-tax box is chosen, and the bill type is set before listLines picks its
// layout.
void invshowpur::showVoucher()
{
    m_board.clear({QStringLiteral("title1"), QStringLiteral("title2")});
    // Leaves the uid of the voucher on display in the hand-over, where other screens can pick it
    // up.
    handover().uid21 = m_invuid;
    const QString& sub = m_subtype;
    // With no table for the family, or when the read fails, an empty set takes the header's place,
    // so the rest of the method runs on and shows blanks.
    if (m_family.invflh.isEmpty() ||
        !read(QStringLiteral("select * from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid)), kHead))
        local::create(kHead, {});
    ResultSet* head = local::find(kHead);
    const bool has = head && head->rowCount() > 0;
    if (has) head->first();
    // These readers give empty text, zero or false when there is no row or no such column. Since
    // zero would show as 0.00, the amounts below also test "has" to stay blank when there is no
    // voucher.
    auto h = [&](const char* c) { return has && head->hasColumn(QLatin1String(c)) ? head->text(QLatin1String(c)).trimmed() : QString(); };
    auto n = [&](const char* c) { return has && head->hasColumn(QLatin1String(c)) ? numOf(head->value(QLatin1String(c))) : Decimal(); };
    auto i = [&](const char* c) { return n(c).toLongLong(); };
    auto flag = [&](const char* c) { return has && head->hasColumn(QLatin1String(c)) && head->logical(QLatin1String(c)); };
    refreshTaxSummary();

    // Party, agent, transporter and the debit/credit account.
    const qint64 party = i("id_mas");
    // Reset first, so that a voucher without a party, or a failed lookup, does not inherit the
    // flag from the voucher shown before.
    m_reverse = false;
    QString partyName, address;
    if (party > 0 && read(QStringLiteral("select name, add1, city, gstreverse from mas where id = %1").arg(tin(party)), QStringLiteral("invshowpur_mas"))) {
        if (ResultSet* m = local::find(QStringLiteral("invshowpur_mas")); m && m->first()) {
            partyName = m->text(QStringLiteral("name")).trimmed();
            address = m->text(QStringLiteral("add1")).trimmed() + QStringLiteral(" -") + m->text(QStringLiteral("city")).trimmed();
            m_reverse = m->logical(QStringLiteral("gstreverse"));
        }
        local::unUSE(QStringLiteral("invshowpur_mas"));
    }
    m_board.put(QStringLiteral("party"), partyName);
    m_board.put(QStringLiteral("address"), address);
    m_board.put(QStringLiteral("agent"), nameOf("magt", i("id_magt")));
    m_board.put(QStringLiteral("through"), nameOf("mtpt", i("id_mtpt")));
    // The account shows for purchases of a book that asks for it, for every goods return (POR),
    // and for sales of book types 4 and 6. On POR the name appears without its caption.
    const bool dracc = (sub == u"PUR" && m_askDbAc) || sub == u"POR" || (sub == u"SLI" && (m_bktype == 4 || m_bktype == 6));
    m_board.setShown(QStringLiteral("dracc"), dracc);
    if (QLabel* c = m_board.caption(QStringLiteral("dracc"))) c->setVisible(dracc && sub != u"POR");
    if (dracc) m_board.put(QStringLiteral("dracc"), nameOf("mas", i("id_drcode")));

    // Transport box, date, the form numbers and the find boxes.
    for (const char* f : {"grno", "remark", "remarkb"}) m_board.put(QLatin1String(f), h(f));
    m_board.put(QStringLiteral("grdt"), dmy(h("grdt")));
    m_board.put(QStringLiteral("nobales"), has ? n("nobales").toString(0) : QString());
    m_board.setShown(QStringLiteral("fret"), sub == u"PUR");
    m_board.put(QStringLiteral("fret"), has && sub == u"PUR" ? n("tptfret").toString(2) : QString());
    for (const char* f : {"cform", "stform"}) {
        m_board.setShown(QLatin1String(f), sub == u"PUR");
        m_board.put(QLatin1String(f), sub == u"PUR" ? h(f) : QString());
    }
    m_board.put(QStringLiteral("date"), dmy(h("date")));
    // The find boxes start from the date and number of the voucher on display.
    findDate->setText(dmy(h("date")));
    findNumber->setText(h("bn"));
    btnPrint->setEnabled(true);

    // The number, the references and the footer boxes by subtype.
    const bool sli = sub == u"SLI", godownSide = godownVoucher(sub);
    // Sales show the text number. The others show the serial number padded on the left to five
    // characters, so 42 becomes three spaces and "42"; a longer number is not cut.
    m_board.put(QStringLiteral("slno"), sli ? h("bn") : has ? n("slno").toString(0).rightJustified(5) : QString());
    const bool refs = in(sub, "PIC PUR OGR");
    m_board.setShown(QStringLiteral("refno"), refs || godownSide);
    m_board.put(QStringLiteral("refno"), h("bn"));
    for (const char* f : {"refdate", "billamt"}) m_board.setShown(QLatin1String(f), refs);
    m_board.put(QStringLiteral("refdate"), dmy(h("bdate")));
    m_board.put(QStringLiteral("billamt"), has && refs ? n("billamt").toString(2) : QString());
    for (const char* f : {"orddt", "ordno"}) m_board.setShown(QLatin1String(f), sub == u"PIC");
    m_board.put(QStringLiteral("orddt"), dmy(h("orddt")));
    m_board.put(QStringLiteral("ordno"), h("ordno"));
    // Godown vouchers hide all three fields, except that PTI keeps the party as the receiver. The
    // first-letter test singles out "party" because the other two names begin with "a"; another
    // field starting with "p" would show as well.
    for (const char* f : {"party", "address", "agent"}) m_board.setShown(QLatin1String(f), !godownSide || (sub == u"PTI" && *f == 'p'));
    if (QLabel* c = m_board.caption(QStringLiteral("party"))) c->setText(sub == u"PTI" ? QStringLiteral("Isu.To") : QStringLiteral("Party"));
    if (godownSide) m_board.setShown(QStringLiteral("dracc"), false);

    // Godown vouchers: the other godown or the unit.
    const bool transfer = flag("isgodown");
    bool godownShown = false;
    // An issue always has a destination: the unit when isgodown is off, otherwise the second
    // godown. A receipt names a godown only when it is a transfer, and otherwise the field is
    // hidden further down.
    if (sub == u"PTI" || (sub == u"PTR" && transfer)) {
        godownShown = true;
        const bool unit = sub == u"PTI" && !transfer;
        m_board.setCaption(QStringLiteral("godown"), unit ? QStringLiteral("UNIT") : QStringLiteral("GODOWN"));
        m_board.put(QStringLiteral("godown"), unit ? nameOf("munit", i("id_munit")) : nameOf("mgdwn", i("id_mgdwn2")));
        m_board.put(QStringLiteral("transfer"), unit ? QStringLiteral("CONSUMPTION") : QStringLiteral("INTER GODOWN TRANSFER"));
    } else if (sub == u"POB") {
        godownShown = true;
        m_board.setCaption(QStringLiteral("godown"), QStringLiteral("GODOWN"));
        m_board.put(QStringLiteral("godown"), nameOf("mgdwn", i("id_mgdwn")));
    }
    m_board.setShown(QStringLiteral("godown"), godownShown);
    m_board.setShown(QStringLiteral("transfer"), godownShown && sub != u"POB");

    // PUR's labels, bill type and TDS.
    const bool pur = sub == u"PUR";
    // Only the value 2 turns this label on, and the same holds for nonitc and billtype below;
    // other values count as off.
    m_board.setShown(QStringLiteral("onlyrev"), pur && has && i("isonlyrev") == 2);
    m_board.put(QStringLiteral("onlyrev"), pur && i("isonlyrev") == 2 ? QStringLiteral("Only Reverse Tax Posting Bill") : QString());
    m_board.setShown(QStringLiteral("nonitc"), pur && has && i("nonitc") == 2);
    m_board.put(QStringLiteral("nonitc"), pur && i("nonitc") == 2 ? QStringLiteral("NON ITC BILL") : QString());
    // Kept in a member because listLines reads it: 2 selects the short layout with the line's own
    // description. It is set again for each voucher, so other subtypes come out as 1.
    m_billtype = pur && i("billtype") == 2 ? 2 : 1;
    if (pur) m_board.put(QStringLiteral("tds"), has ? n("tdstot").toString(2) : QString());

    // Footer: which box, its values; entry tax.
    const bool reverseBox = in(sub, "PUR OGR") && m_reverse;
    const bool purchaseBox = !godownSide && sub != u"PIC" && !reverseBox;
    m_purBox->setVisible(purchaseBox);
    m_revBox->setVisible(reverseBox);
    m_transport->setVisible(!godownSide);
    // The grid's parent also holds the "Tax Collected Detail" caption, so hiding it takes both
    // away together.
    if (QWidget* side = m_tax->parentWidget()) side->setVisible(!godownSide);
    m_board.setShown(QStringLiteral("p_tcs"), in(sub, "PUR OGR POR"));
    putAmounts(reverseBox ? "r_" : "p_");
    m_board.setShown(QStringLiteral("diff"), in(sub, "PUR OGR"));
    // Net amount less bill amount: 1050.00 against a bill of 1000.00 shows 50.00, and a larger
    // bill gives a negative figure.
    m_board.put(QStringLiteral("diff"), has && in(sub, "PUR OGR") ? (n("netamt") - n("billamt")).toString(2) : QString());
    const bool etaxPage = !godownSide && !sli && sub != u"PIC";
    m_etaxBox->setVisible(etaxPage);
    // Of the subtypes with captions, PUR, POR and OGR get the entry-tax box. Its fields are filled
    // only when the voucher has etaxyn set; otherwise they are written blank.
    const bool etax = etaxPage && flag("etaxyn");
    m_board.put(QStringLiteral("etaxyn"), etax ? QStringLiteral("Yes") : QString());
    m_board.put(QStringLiteral("etmaster"), etax ? nameOf("metax", i("id_metax")) : QString());
    m_board.put(QStringLiteral("etrate"), etax ? n("etrate").toString(2) : QString());
    // The taxable base is worked out here, not read from the header: a bill of 1000.00 with
    // charges of 50.00 and 25.00 shows 1075.00.
    m_board.put(QStringLiteral("eton"), etax ? (n("billamt") + n("etcharg1") + n("etcharg")).toString(2) : QString());
    m_board.put(QStringLiteral("etcharg"), etax ? n("etcharg").toString(2) : QString());
    m_board.put(QStringLiteral("etcharg1"), etax ? n("etcharg1").toString(2) : QString());
    m_board.put(QStringLiteral("etacc1"), etax ? nameOf("mas", i("id_maset1")) : QString());
    m_board.put(QStringLiteral("etacc2"), etax ? nameOf("mas", i("id_maset2")) : QString());
    m_board.put(QStringLiteral("etaxamt"), etax ? n("etaxamt").toString(2) : QString());
    for (const char* f : {"cform", "stform"}) m_board.setShown(QLatin1String(f), pur);
    // Godown vouchers lose the whole footer tab, not just the boxes hidden above.
    m_pages->setTabVisible(2, !godownSide);

    listLines();
}

// The prefix chooses the box and must be one the constructor used, "p_" or "r_". Sums come from
// refreshTaxSummary, so that has to run first for the same voucher.
void invshowpur::putAmounts(const char* prefix)
{
    ResultSet* head = local::find(kHead);
    const bool has = head && head->rowCount() > 0;
    if (has) head->first();
    for (const AmountBox& a : kAmounts) {
        Decimal v;
        // Rows without a header column are the three tax sums, told apart by first letter. "cst"
        // also starts with "c" but has a column, so it does not get here.
        if (!a.column) v = *a.name == 's' ? m_sgst : *a.name == 'c' ? m_cgst : m_igst;
        else if (has && head->hasColumn(QLatin1String(a.column))) v = numOf(head->value(QLatin1String(a.column)));
        // No voucher shows blank, whereas a stored zero shows as 0.00. Grouped amounts use Indian
        // digit groups, 1234567.5 reading 12,34,567.50.
        const QString shown = !has ? QString() : a.grouped ? indianGrouped(v, 2) : v.toString(2);
        m_board.put(QLatin1String(prefix) + QLatin1String(a.name), shown);
    }
}

void invshowpur::refreshTaxSummary()
{
    // Cleared before the read, so a voucher without tax rows, or a failed read, shows zero sums
    // and not those of the previous voucher.
    m_sgst = m_cgst = m_igst = Decimal();
    // The grid shows the first three selected columns, so name, tsale and lstamt must stay in
    // front; the remaining ones are read for the sums. The inner join leaves out tax rows whose
    // category no longer exists, from the grid and from the sums alike.
    if (m_family.invflh2.isEmpty() ||
        !read(QStringLiteral("select t.name, cast(h.tsale as decimal(16,2)) as tsale, cast(h.lstamt as decimal(16,2)) as lstamt, "
                             "cast(ifnull(h.sgstamt, 0) as decimal(16,2)) as sgstamt, cast(ifnull(h.cgstamt, 0) as decimal(16,2)) as cgstamt, "
                             "cast(ifnull(h.igstamt, 0) as decimal(16,2)) as igstamt from %1 h inner join mstcat t on t.id = h.id_mstcat "
                             "where h.uid = %2 order by t.name")
                  .arg(m_family.invflh2, tin(m_invuid)),
              kTax))
        local::create(kTax, {{QStringLiteral("name"), Kind::Text, 30, 0}});
    // The stand-by set has only a name column, and this test skips the summing for it. Rows count
    // from 1, and each tax type adds its share: sgstamt of 90.00 and 25.00 gives 115.00.
    if (ResultSet* r = local::find(kTax); r && r->hasColumn(QStringLiteral("sgstamt")))
        for (int row = 1; row <= r->rowCount(); ++row) {
            m_sgst += numOf(r->valueAt(row, QStringLiteral("sgstamt")));
            m_cgst += numOf(r->valueAt(row, QStringLiteral("cgstamt")));
            m_igst += numOf(r->valueAt(row, QStringLiteral("igstamt")));
        }
    m_tax->setRowSource(kTax);
    m_tax->cols = 3;
    m_tax->colsheading = QStringLiteral("Tax Type,Collected on,Tax Amt");
    m_tax->colswidth = QStringLiteral("80,80,80");
    m_tax->my_init();
    // Hides the columns that were fetched for the sums only.
    for (int c = 3; c < m_tax->model()->columnCount(); ++c) m_tax->setColumnHidden(c, true);
}

void invshowpur::listLines()
{
    const bool sli = m_subtype == u"SLI";
    // Any case not named here falls to layout 3, including PUR with bill type 1 and SLI on book
    // types other than 4 and 6.
    if ((m_subtype == u"PUR" && m_billtype == 2)) m_layout = 1;
    else if (sli && m_bktype == 6) m_layout = 11;
    else if (sli && m_bktype == 4) m_layout = 2;
    else m_layout = 3;
    const GridLayoutRow& lay = gridLayoutRow(layouts(), m_layout);
    LineQueryOptions o;
    // The line's uid travels with the rows behind the layout's own columns, and the loop after
    // my_init hides it.
    o.extra << QStringLiteral("l.euid");
    bool ok = false;
    // Nothing is queried without a family table or a current voucher. An empty set then takes the
    // place of the lines, so the grid and the totals still have a source.
    if (!m_family.invfll.isEmpty() && m_invuid > 0) ok = read(lineGridSql(lay, m_family.invfll, m_invuid, o), kLines);
    if (!ok) local::create(kLines, {{QStringLiteral("euid"), Kind::Integer, 10, 0}});
    applyGridLayout(m_grid, lay, kLines);
    // One width per column: layouts 1 and 11 have four columns, 2 and 3 have ten. A column added
    // to a layout needs a width here, and the size test must still tell the two lists apart.
    m_grid->colswidth = lay.cols.size() == 4 ? QStringLiteral("680,100,100,200") : QStringLiteral("280,90,90,90,90,90,90,100,50,200");
    m_grid->my_init();
    for (int c = int(lay.cols.size()); c < m_grid->model()->columnCount(); ++c) m_grid->setColumnHidden(c, true);
    m_totals = gridTotals(kLines);
    if (ResultSet* r = local::find(kLines); r && r->rowCount() > 0) m_grid->setCurrentRow(0);

    const int lines = [] {
        ResultSet* r = local::find(kLines);
        return r ? r->rowCount() : 0;
    }();
    // Layout 11, used for these sales, has no pieces or metre column, so these totals would have
    // nothing to show.
    const bool sumsHidden = sli && m_bktype == 6;
    for (const char* f : {"totpcs", "totmeter", "totbags"}) m_board.setShown(QLatin1String(f), !sumsHidden);
    // This total is the number of lines in the grid, not a sum of a column.
    m_board.put(QStringLiteral("totbags"), QString::number(lines));
    m_board.put(QStringLiteral("totpcs"), m_totals.pcs.toString(2));
    m_board.put(QStringLiteral("totmeter"), m_totals.meter.toString(2));
    m_board.put(QStringLiteral("totamt"), m_totals.amount.toString(2));
}

// ---- Keys, the search and registration -------------------------------------------------------

void invshowpur::openSearch(int option) { openVoucherSearch(m_book, m_subtype, option); }

// Each entry is a key, a condition and an action. Keys that have a button ask at the time of the
// key press whether it is enabled, so whatever disables the button also stops the key. An empty
// condition leaves the key free at all times.
void invshowpur::keyTable()
{
    // The search keys and F11 stay in the one-voucher modes too.
    setKeyTable({
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, [this] { addVoucher(); }},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, [this] { editVoucher(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteVoucher(); }},
        {keycode::PgUp, [this] { return btnPrev->isEnabled(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled(); }, [this] { step(QStringLiteral("NXT")); }},
        {keycode::F7, {}, [this] { openSearch(1); }},
        {keycode::F8, {}, [this] { openSearch(2); }},
        {keycode::ShiftF9, {}, [this] { openSearch(3); }},
        {keycode::F9, {}, [this] { openSearch(4); }},
        {keycode::CtrlF11, {}, [this] { openSearch(5); }},
        {keycode::F11, {}, [this] { billFeed(); }},
    });
}

void registerInvshowpurScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowpur"), []() -> std::unique_ptr<QDialog> {
        // Read straight from the hand-over because no window exists yet, and normalised the same
        // way as in Load so that both see the same subtype.
        const QString sub = handover().bksub.trimmed().toUpper();
        // Supplier notes of consumables books have no family or display of their own here.
        if (sub == u"PCR" || sub == u"PDR") {
            msg::error(outsideSystemText(QStringLiteral("forms\\inv\\invshowpur ") + sub));
            return nullptr;
        }
        auto s = std::make_unique<invshowpur>();
        // Load has to come before Init, which uses the subtype and result sets it prepares. The
        // window is handed back already filled with its first voucher.
        s->Load();
        s->Init();
        return s;
    });
}
