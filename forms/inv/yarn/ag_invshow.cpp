/*
 * Shows one book's vouchers one at a time and starts the work done on them: adding, editing,
 * deleting, printing, updating the L.R. and, for orders, cancelling or settling. Load has to run
 * before Init, since Init lays the screen out from the family and the book row that Load reads.
 * showVoucher then reads the voucher numbered m_invuid into named local result sets, and the
 * header fields, line grid, totals and tax grid are drawn from those sets. Other screens get their
 * input through the shared hand-over record, filled just before runScreen and in part read back
 * after it.
 */
#include "ag_invshow.h"
#include "bookrecord.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "linegrid.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "voucherremoval.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Works on string literals only, since it builds the QString at compile time.
#define S QStringLiteral

// The four local result sets of this screen. The destructor releases them by these names, so a set
// added here has to be added there too.
const QString kHead = S("aginv_head");
const QString kBook = S("aginv_bk");
const QString kLines = S("aginv_lines");
const QString kTax = S("aginv_tax");
const QString kErrorTitle = S("ZAV::Error");

// Looked up afresh at each call, so it follows ctx().compcn. It can be null, and the callers test
// for that.
Connection* company() { return Connection::get(ctx().compcn); }

// For dates kept as characters. A blank one gives an empty text and is not sent through the
// conversion.
QString dmy(const QString& c8) { return c8.trimmed().isEmpty() ? QString() : dtoc(c8tod(c8)); }
// A date column: the stored 1990-01-01 of an empty box shows as nothing.
QString shownDate(const QString& stored)
{
    // For real date columns, which cannot be blank text: 1990-01-01 gives nothing, 1990-01-02 is
    // shown as a date.
    const QDate d = dateOf(stored);
    return !d.isValid() || d == QDate(1990, 1, 1) ? QString() : dtoc(d);
}

// The two line layouts: orders with their balance and despatch remark, invoices and notes with
// the net value and tax type. A line whose product (or tax category) is missing is left out.
const GridLayoutRow kOrderLines{
    1, "p mprd id_mprd", "",
    {{"Product", "p.name"}, {"Exp/Loc", "l.fressec"}, {"Qty", "l.pcs", 2, 'P'}, {"Wt/Cone", "l.cut", 2, 0, 6},
     {"Weight", "l.meter", 3, 'M'}, {"Rate", "l.price", 3, 0, 8}, {"Amount", "l.amt", 2, 'A'}, {"Balance", "l.pcs - l.pcsr", 2},
     {"Remark", "%REMARK%"}},
    "180,90,90,60,90,70,100,100,150"};
// The prefixes p and t in the column list come from the joins named in the second field. The A
// mark stands on Net Value here and on Amount in the order layout, but in both it marks the column
// l.amt. Nine columns need nine widths, so a new column needs a width as well.
const GridLayoutRow kInvoiceLines{
    2, "p mprd id_mprd; t mstcat id_mstcat", "",
    {{"Product", "p.name"}, {"Exp/Loc", "l.fressec"}, {"Qty", "l.pcs", 2, 'P'}, {"Wt/Cone", "l.cut", 2, 0, 6},
     {"Weight", "l.meter", 2, 'M'}, {"Rate", "l.price", 3, 0, 8}, {"Amount", "l.gamt", 2}, {"Net Value", "l.amt", 2, 'A'},
     {"Tax Type", "t.name"}},
    "180,70,90,70,90,90,100,100,100"};

using Where = CommandWhere;
using After = CommandAfter;
using AgencyCommand = CommandRow<ag_invshow>;

// Condition for commands that make sense on an order only; the table below uses it for
// Cancel/Sett.
bool order(const ag_invshow& s) { return s.subtype() == u"PZR"; }

// One table serves three steps: the constructor builds the buttons from it, Init offers the rows
// that fit the subtype, and runCommand finds the row by its object name. A new command is
// therefore a new row here, not a new connection.
const QVector<AgencyCommand>& commandRows()
{
    // Built on the first call and shared by every list. The functions in it get the screen as an
    // argument and capture nothing, so no row is tied to one instance.
    static const QVector<AgencyCommand> rows = {
        {"btnAdd", "&Add (F2)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](ag_invshow& s) { return s.addVoucher(); }},
        {"btnEdit", "&Edit (F3)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](ag_invshow& s) { return s.editVoucher(); }},
        {"btnDelete", "&Del (F4)", Where::Bar, {}, {}, false, false, {}, {}, After::Nothing,
         [](ag_invshow& s) { return s.deleteVoucher(); }},
        {"btnPrint", "&Print", Where::Bar, {}, {}, false, false, {},
         [](const ag_invshow& s) {
             // A voucher number that is not positive, such as the -99 left after the last voucher
             // is deleted, goes to the print screen as 0.
             HandOver& h = handover();
             h.bkcode21 = QString::number(s.bookId());
             h.bkSub21 = s.subtype();
             h.uid21 = s.invuid() > 0 ? s.invuid() : 0;
         },
         After::Nothing,
         [](ag_invshow&) {
             // Business type 4 prints through a screen of its own; every other type uses the
             // common one.
             return runScreen(ctx().busstype == 4 ? S("forms\\inv\\ffp_invprint") : S("forms\\inv\\invprint"));
         }},
        // Both write the voucher, so they need the Edit right.
        {"btnUpdateLr", "Update LR", Where::Find, {}, rightslv::kEditAlt, false, false, S("forms\\inv\\updatelr"),
         [](const ag_invshow& s) {
             // This row names a screen and has no function of its own, so these values are its
             // only preparation. After::Redisplay then shows the voucher again, because its L.R.
             // fields may have changed.
             HandOver& h = handover();
             h.lrinvuid21 = s.invuid();
             h.bkcode21 = QString::number(s.bookId());
             h.bksub = s.subtype();
         },
         After::Redisplay, {}},
        {"btnCancelSett", "&Cancel/Sett.", Where::Bar, order, rightslv::kEditAlt, false, true, S("forms\\inv\\invordermgmt"),
         [](const ag_invshow& s) {
             // The order's present state travels as 0 or 1, read from the header set of the
             // voucher shown. With no header row each of the three flags goes over as 0.
             HandOver& h = handover();
             h.uid21 = s.invuid();
             h.ouid21 = s.invuid();
             h.iscancel21 = s.headFlag("iscancel") ? 1 : 0;
             h.issettle21 = s.headFlag("issettel") ? 1 : 0;
             h.isHold21 = s.headFlag("ishold") ? 1 : 0;
         },
         After::Return, {}},
    };
    return rows;
}

} // namespace

// The subtype is not known yet, so the fields of every subtype are created here. Init shows, hides
// and captions them once Load has found the family.
ag_invshow::ag_invshow(QWidget* parent) : VoucherList(S("ag_invshow"), parent)
{
    setWindowTitle(S("Agency Voucher"));
    auto* top = new QVBoxLayout(this);
    for (const char* t : {"title1", "title2"}) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(t));
        // Adopted by the board so that Init can set the titles by name, like any other field.
        m_board.adopt(QLatin1String(t), l);
        top->addWidget(l);
    }
    m_pages = new QTabWidget(this);
    top->addWidget(m_pages, 1);
    QWidget* header = FieldBoard::addPage(m_pages, S("Invoice Header"));
    QWidget* items = FieldBoard::addPage(m_pages, S("Item Information"));
    // Footer has to stay the third page: addField recognises it by index 2 and gives it a
    // different layout value from the other pages.
    QWidget* footer = FieldBoard::addPage(m_pages, S("Footer"));
    QWidget* other = FieldBoard::addPage(m_pages, S("Other Details"));
    // The pages by key from anywhere on the list: Ctrl+Tab forward, Ctrl+Shift+Tab back.
    const std::pair<QKeySequence, int> pageKeys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
    // Shift+Tab usually reaches Qt as Backtab but can also come as Tab, so the step back is bound
    // to both. The new capture of step is needed because a structured binding could not be
    // captured directly before C++20.
    for (const auto& [keys, step] : pageKeys)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            const int n = m_pages->count();
            // Adding n keeps the sum from going negative. With four pages, back from page 0 gives
            // (0 - 1 + 4) % 4 = 3, and forward from page 3 gives (3 + 1 + 4) % 4 = 0.
            m_pages->setCurrentIndex((m_pages->currentIndex() + step + n) % n);
        });
    // Field name and caption. Several names equal a header column, or the column behind "n_", and
    // showVoucher fills those in loops. Renaming one here would leave it blank without a compile
    // error.
    const char* headerFields[][2] = {
        {"date", "Date"}, {"invno", "Invoice No."}, {"refno", "Ref.No."}, {"party", "Party"}, {"address", ""},
        {"supplier", "Supp. A/c"}, {"agent", "Broker/Agt"}, {"term", "Payment Terms"}, {"agency", "Agency"},
        {"taxtype", "Tax Type"}, {"status", ""},
    };
    for (auto& f : headerFields) addField(header, QLatin1String(f[0]), QString::fromUtf8(f[1]));
    const char* footerFields[][2] = {
        {"totpcs", "Total Pcs"}, {"totweight", "Total Weight"}, {"totamt", "Total Amount"}, {"less", "Less"},
        {"addamt", "Addition"}, {"lstamt", "VAT/TAX"}, {"roamt", "Round Off"}, {"netamt", "Net Amt"},
        {"remark", "Remark"}, {"remarkb", ""}, {"nobales", "No.Bales"}, {"through", "Through"}, {"grno", "L.R. No."},
        {"grdt", "L.R. Date"}, {"station", "Station"}, {"ordno", "Order No"}, {"orddt", "Order Date"},
        {"cform", "C Form No"}, {"cfrmdt", "C Form Dt"}, {"tptfret", "Freight"}, {"ordrem1", "Remark"},
        {"ordrem2", ""}, {"ordrem3", ""},
    };
    for (auto& f : footerFields) addField(footer, QLatin1String(f[0]), QString::fromUtf8(f[1]));

    // The cast relies on FieldBoard::addPage giving its pages a grid layout.
    auto* igrid = static_cast<QGridLayout*>(items->layout());
    m_grid = new mygrid(S("lineGrid"), items);
    igrid->addWidget(m_grid, 0, 0);
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { showTotals(); });
    auto* tgrid = static_cast<QGridLayout*>(other->layout());
    tgrid->addWidget(new QLabel(S("Tax Collected Detail"), other), 0, 0);
    m_tax = new mygrid(S("taxGrid"), other);
    tgrid->addWidget(m_tax, 1, 0);

    auto* fl = new QHBoxLayout(findPage);
    fl->addWidget(new QLabel(S("Search By Date"), findPage));
    findDate = new QLineEdit(findPage);
    findDate->setObjectName(S("findDate"));
    enterMovesOn(findDate);
    fl->addWidget(findDate);
    addFindButton(findDate, S("btnFindDate"), [this] { findByDate(); });
    fl->addWidget(new QLabel(S("Search By Inv.No"), findPage));
    findNumber = new QLineEdit(findPage);
    findNumber->setObjectName(S("findNumber"));
    enterMovesOn(findNumber);
    clearOnFocus(findNumber);
    fl->addWidget(findNumber);
    addFindButton(findNumber, S("btnFindNumber"), [this] { findByNumber(); });
    btnAdvance = new QPushButton(S("Advance Search"), findPage);
    btnAdvance->setObjectName(S("btnAdvance"));
    // Otherwise the dialog could treat it as its default button, and Enter in a search box would
    // press it.
    btnAdvance->setAutoDefault(false);
    connect(btnAdvance, &QPushButton::clicked, this, [this] { openSearch(1); });
    fl->addWidget(btnAdvance);
    CommandPlaces places;
    // Rows placed in Find go behind the search boxes in this layout. The layout belongs to
    // findPage, so the pointer stays good as long as the page does.
    places.find = [fl](QPushButton* b) { fl->addWidget(b); };
    m_commands = buildCommandButtons(commandRows(), places, [this](const QString& object) { runCommand(object); });
    // The button comes from the command table, so this member can only be set after the build. It
    // would be null if the table used another object name.
    btnUpdateLr = m_commands.value(S("btnUpdateLr"));
    top->addWidget(findPage);
    top->addWidget(commandBar);
    setNavigationCaptions();
    resize(1000, 640);
    keyTable();
}

ag_invshow::~ag_invshow()
{
    // The sets are kept by name outside the widget and would outlast it if they were not released
    // here.
    for (const QString& n : {kHead, kBook, kLines, kTax}) local::unUSE(n);
}

void ag_invshow::addField(QWidget* page, const QString& name, const QString& caption)
{
    m_board.add(page, name, caption, page == m_pages->widget(2) ? 3 : 2);
}

// Reads the local header set, not the database. A missing set, an empty one or an absent column
// gives an empty text, so callers may ask for columns that not every header table has.
QString ag_invshow::headText(const char* column) const
{
    ResultSet* head = local::find(kHead);
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    head->first();
    return head->text(QLatin1String(column));
}

// The same guards as headText, with a default Decimal as the answer, so an absent column cannot be
// told from a stored 0.
Decimal ag_invshow::headNum(const char* column) const
{
    ResultSet* head = local::find(kHead);
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    head->first();
    return head->num(QLatin1String(column));
}

// Only 1 counts as set; 0, any other number and an absent column read as false.
bool ag_invshow::headFlag(const char* column) const { return headNum(column).toLongLong() == 1; }

// Both tests are needed: m_invuid can still hold the number of a voucher whose row is gone, and
// then only the empty header set tells.
bool ag_invshow::voucherShown() const { return m_invuid > 0 && !headText("uid").isEmpty(); }

// ---- Opening ------------------------------------------------------------------------------

bool ag_invshow::Load()
{
    takeMode();
    HandOver& h = handover();
    m_menuid = h.menuid1;
    // A blank or non-numeric book code becomes 0.
    m_book = h.bkcode21.trimmed().toLongLong();
    read(S("select * from mbook where id = %1").arg(idText(m_book)), kBook);
    ResultSet* bk = local::find(kBook);
    SalesBook book;
    const bool found = bk && bk->first();
    if (found) book = salesBookOf(*bk);
    // Loaded even when the book row was not found, then with an empty SalesBook, because the
    // registration goes on to Init whatever this function returns.
    const FamilyLoad fl = loadVoucherFamily(h.bksub.trimmed().toUpper(), book, FamilyScreen::List);
    m_family = fl.family;
    // The screens this one opens work on the tables named here.
    h.invflh = m_family.invflh;
    h.invfll = m_family.invfll;
    const bool note = m_family.subtype == u"SCR" || m_family.subtype == u"SCD";
    setStepping(m_family.stepping, m_book, note ? 0 : -1);
    // In ordinary mode getuid puts the opening voucher's number into m_invuid. In the other modes
    // that lookup is left out and the number already held stays.
    if (mode() == Mode::Ordinary) getuid(S("LST"));
    if (!found) {
        msg::error(S("Book not found"));
        return false;
    }
    return true;
}

// Turns the subtype into titles, captions and visible fields: PZR is an order, SCR a credit note,
// SCD a debit note, and anything else is treated as a sales invoice in the titles.
void ag_invshow::Init()
{
    applyMode();
    const QString sub = m_family.subtype;
    const bool pzr = sub == u"PZR";
    ResultSet* bk = local::find(kBook);
    const QString bookName = bk && bk->first() ? bk->text(S("name")).trimmed() : QString();
    m_board.put(S("title1"), pzr ? S("ORDER ") : bookName);
    m_board.put(S("title2"), pzr                ? S("SALES ORDER ")
                             : sub == u"SCR"    ? S("CREDIT NOTE")
                             : sub == u"SCD"    ? S("DEBIT NOTE")
                                                : S("SALES INVOICE"));
    // The supplier account shows only where the family asks for it, and on an order not even then.
    m_board.setShown(S("supplier"), m_family.askDbAc && !pzr);
    m_board.setCaption(S("invno"), pzr ? S("Serial No.") : (sub == u"SLI" ? S("Invoice No.") : S("Memo No.")));
    m_board.setShown(S("refno"), pzr);
    for (const char* f : {"ordrem1", "ordrem2", "ordrem3"}) m_board.setShown(QLatin1String(f), pzr);
    // Apart from totamt, which showTotals puts for every subtype, these are the fields that
    // showVoucher fills only in its branch for invoices and notes.
    for (const char* f : {"less", "addamt", "lstamt", "roamt", "netamt", "totamt", "ordno", "orddt", "tptfret"})
        m_board.setShown(QLatin1String(f), !pzr);
    for (const char* f : {"cform", "cfrmdt"}) m_board.setShown(QLatin1String(f), sub == u"SLI");
    // The rows' conditions look at the subtype, so this cannot come before Load.
    offerCommandRows(*this, commandRows(), m_commands);
    showVoucher();
}

// ---- Show ---------------------------------------------------------------------------------

void ag_invshow::showVoucher()
{
    // Lasts to the end of the function. The two titles are named because Init puts them once and
    // nothing here puts them again.
    const FieldBoard::Fill fill(m_board, {S("title1"), S("title2")});
    // Passed on even when no voucher is found under the number.
    handover().uid21 = m_invuid;
    const bool pzr = m_family.subtype == u"PZR";
    // Without a header table the statements in readVoucher would have no table name.
    if (m_family.invflh.isEmpty()) return;
    // Has to come before the tax, header and line display, which all work on the sets it fills.
    readVoucher();
    showTaxSummary();
    if (voucherShown()) {
        const auto put = [this](const char* field, const QString& value) { m_board.put(QLatin1String(field), value.trimmed()); };
        const int atype = headNum("n_atype").toLongLong();
        // Types 11 and 12 are the cash accounts. For them the name and city stored on the voucher
        // are shown; for any other type the address line and city come from the party's account.
        const bool cash = atype == 11 || atype == 12;
        put("address", cash ? headText("name").trimmed() + S(" -") + headText("city").trimmed()
                            : headText("n_add1").trimmed() + S(" -") + headText("n_city").trimmed());
        // Each field takes the column of the same name behind "n_", so party reads n_party. The
        // select in readVoucher has to supply that alias for every name in this list.
        for (const char* f : {"party", "supplier", "agent", "agency", "taxtype", "term", "through"})
            put(f, headText(QByteArray("n_").append(f).constData()));
        for (const char* f : {"remark", "remarkb", "grno", "station"}) put(f, headText(f));
        put("date", dmy(headText("date")));
        put("grdt", shownDate(headText("grdt")));
        put("nobales", headNum("nobales").toString(2));
        // The search boxes follow the voucher shown, here and with the number below.
        findDate->setText(dmy(headText("date")));
        if (pzr) {
            put("invno", headText("slno").trimmed().rightJustified(5));
            put("refno", headText("bn"));
            for (const char* f : {"ordrem1", "ordrem2", "ordrem3"}) put(f, headText(f));
            findNumber->setText(headText("slno").trimmed());
            // With both flags set the order is reported as settled. With neither, the status field
            // is hidden.
            const bool settled = headFlag("issettel"), cancelled = headFlag("iscancel");
            m_board.setShown(S("status"), settled || cancelled);
            if (settled) put("status", S("Setteled- ") + dmy(headText("sdate")));
            else if (cancelled) put("status", S("Canceled- ") + dmy(headText("cdate")));
        } else {
            m_board.setShown(S("status"), false);
            put("invno", headText("bn"));
            findNumber->setText(headText("bn").trimmed());
            for (const char* f : {"less", "addamt", "lstamt", "roamt", "tptfret"})
                put(f, headNum(f).toString(2));
            put("netamt", indianGrouped(headNum("netamt")));
            put("ordno", headText("ordno"));
            // orddt is a date column where 1990-01-01 stands for empty, while date and cfrmdt are
            // kept as characters; each kind needs its own conversion.
            put("orddt", shownDate(headText("orddt")));
            put("cform", headText("cform"));
            put("cfrmdt", dmy(headText("cfrmdt")));
        }
    } else {
        m_board.setShown(S("status"), false);
    }
    // Called without a voucher too, so that the lines and totals of the one shown before do not
    // stay on the screen.
    showLines();
}

// readVoucher builds the line query from this and showLines the grid, so both must use the same
// layout for the columns to agree.
const GridLayoutRow& ag_invshow::lineLayout() const { return m_family.subtype == u"PZR" ? kOrderLines : kInvoiceLines; }

// Collects up to three statements and reads them together. The lists sqls and names run in
// parallel: a statement added to one needs its set name at the same place in the other.
void ag_invshow::readVoucher()
{
    // The header as stored (a column this database lacks reads blank) and its names by id.
    QStringList sqls{
        S("select h.*, p.name as n_party, p.atype as n_atype, p.add1 as n_add1, p.city as n_city, d.name as n_supplier, "
          "g.name as n_agent, y.name as n_agency, t.name as n_taxtype, m.name as n_term, r.name as n_through from %1 h "
          "left join mas p on p.id = h.id_mas left join mas d on d.id = h.id_drcode left join magt g on g.id = h.id_magt "
          "left join magy y on y.id = h.id_magy left join mstcat t on t.id = h.id_mstcat left join mpterm m on m.id = h.id_mpterm "
          "left join mtpt r on r.id = h.id_mtpt where h.uid = %2")
            .arg(m_family.invflh, idText(m_invuid))};
    QStringList names{kHead};
    if (!m_family.invflh2.isEmpty()) {
        // The inner join leaves out a tax row whose category no longer exists.
        sqls << S("select t.name, cast(h.tsale as decimal(16,2)) as tsale, cast(h.lstamt as decimal(16,2)) as lstamt from %1 h "
                  "inner join mstcat t on t.id = h.id_mstcat where h.uid = %2 order by t.name")
                    .arg(m_family.invflh2, idText(m_invuid));
        names << kTax;
    }
    LineQueryOptions o;
    o.source = [](const QString& e) -> QString {
        if (e != u"%REMARK%") return e;
        // For an order of 100 pieces dated 12 days ago, pcsr 100 gives "Despatched", pcsr 40 gives
        // "Partly Dispatched : 12 Days" and pcsr 0 gives "12 Days". An unreadable date makes
        // datediff null and with it the whole concat, which the outer ifnull turns into an empty
        // text.
        return S("if(l.pcs - l.pcsr = 0, 'Despatched', ifnull(concat(if(l.pcsr <> 0, 'Partly Dispatched : ', ''), "
                 "datediff(%1, c8tod(l.date)), ' Days'), ''))")
            .arg(sqlq(getDateServerFormat(today())));
    };
    // Read along with the columns although neither layout shows it.
    o.extra << S("l.euid");
    sqls << lineGridSql(lineLayout(), m_family.invfll, m_invuid, o);
    names << kLines;
    // One round trip for the three; a set whose read failed is there empty.
    read(sqls, names);
    // The display functions can then rely on each set being there. The tax set is not created when
    // the family has no second header table, and showTaxSummary returns early on the same
    // condition.
    for (const QString& n : std::as_const(names))
        if (!local::find(n)) local::create(n, {});
}

void ag_invshow::showLines()
{
    const GridLayoutRow& lay = lineLayout();
    applyGridLayout(m_grid, lay, kLines);
    // An empty list has no row to choose, which is why the totals are also asked for directly
    // below.
    if (m_grid->model() && m_grid->model()->rowCount() > 0) m_grid->setCurrentRow(0);
    showTotals();
}

void ag_invshow::showTotals()
{
    // The Weight column is l.meter, so the meter total is what goes into the total weight field.
    const GridTotals t = gridTotals(kLines);
    m_board.put(S("totpcs"), t.pcs.toString(2));
    m_board.put(S("totweight"), t.meter.toString(2));
    m_board.put(S("totamt"), t.amount.toString(2));
}

void ag_invshow::showTaxSummary()
{
    if (m_family.invflh2.isEmpty()) return;
    // The count, the headings and the widths have to match one another and the column order of the
    // tax query: category name, tsale, lstamt.
    m_tax->cols = 3;
    m_tax->colsheading = S("Tax Type,Collected on,Tax Amt");
    m_tax->colswidth = S("80,80,80");
    m_tax->showRows(kTax);
}

// ---- Finds --------------------------------------------------------------------------------

namespace {
// Handed to both searches as the way to report that nothing matched.
void notFound(const QString& text) { msg::show({text, msg::kError, msg::Icon::None, msg::Buttons::Ok}); }
}

bool ag_invshow::findByDate()
{
    // The typed date reaches the statement only as a bound value.
    const QDate d = ctod(findDate->text().trimmed());
    // Of several on the day the first entered.
    return showFirstOfBound(m_family.invflh, m_book, S("date = ? ORDER BY uid"), {dtos(d)}, S("Date Not Found"), notFound);
}

bool ag_invshow::findByNumber()
{
    const QString typed = findNumber->text().trimmed();
    // A number is looked for only between dtbegfyr and dtendfyr, so the same number on a voucher
    // outside that range is not found. The bound values must keep the order of the question marks:
    // number, first day, last day.
    const QString year = S(" AND date BETWEEN ? AND ?");
    const QVariantList range{dtos(ctx().dtbegfyr), dtos(ctx().dtendfyr)};
    // An order is found by its serial as a number, an invoice or note by its trimmed number as
    // text. Typing 7 therefore does not find an invoice numbered 007.
    if (m_family.subtype == u"PZR")
        return showFirstOfBound(m_family.invflh, m_book, S("slno = ?") + year, QVariantList{numberValue(typed)} + range,
                                S("Invoice Not Found"), notFound);
    return showFirstOfBound(m_family.invflh, m_book, S("TRIM(bn) = ?") + year, QVariantList{typed} + range, S("Invoice Not Found"),
                            notFound);
}

// The option is passed on as it is: the Advance Search button sends 1, the keys send 1 to 5.
void ag_invshow::openSearch(int option) { openVoucherSearch(m_book, m_family.subtype, option); }

// ---- Commands -----------------------------------------------------------------------------

bool ag_invshow::runCommand(const QString& object) { return runCommandObject(*this, commandRows(), m_commands, object); }

// Returns true once the entry has been run, whether or not a voucher was saved in it.
bool ag_invshow::addVoucher()
{
    if (!btnAdd->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_family.subtype;
    // -99 asks the entry for a new voucher. currentUid21 holds the present one, so leaving the
    // entry without a stored voucher comes back to it; the entry overwrites it on exit when a
    // voucher with lines remains.
    h.uid21 = -99;
    h.currentUid21 = m_invuid;
    h.addmode21 = true;
    h.showrun = true;
    h.callFromForm1 = this;
    runScreen(S("forms\\inv\\yarn\\ag_invshowadd"));
    // Screens opened further down use the same field for other books, so this book is put back
    // before the list goes on.
    handover().bkcode21 = QString::number(m_book);
    showOrLast(handover().currentUid21);
    return true;
}

bool ag_invshow::orderFullyDespatched(bool* failed) const
{
    *failed = false;
    Connection* c = company();
    // The count keeps an order without lines from passing, since its sum would be 0 too. Lines of
    // 100 and 50 pieces with 60 and 50 taken leave 40, which gives 0; with 100 and 50 taken the
    // result is 1. The sum runs over the whole order, not line by line.
    const QString sql = S("SELECT COUNT(*) > 0 AND COALESCE(SUM(pcs - pcsr), 0) = 0 FROM %1 WHERE uid = %2")
                            .arg(m_family.invfll, idText(m_invuid));
    const QVariant v = c ? c->scalar(sql) : QVariant();
    // A failed read is reported through *failed and not as "not despatched", so that editVoucher
    // can refuse the edit.
    if (!v.isValid()) {
        *failed = true;
        msg::serverError(c ? c->lastError() : S("no company connection"));
        return false;
    }
    return v.toInt() == 1;
}

bool ag_invshow::editVoucher()
{
    if (!btnEdit->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    if (!voucherShown()) return false;
    // A voucher dated within the book's lock is not changed, as in every voucher list.
    const QDate date = c8tod(headText("date"));
    // The lock date itself is still locked: with a lock on 31 March, a voucher of 31 March is
    // refused and one of 1 April can be edited. An invalid lock date means no lock.
    if (m_family.lockDate.isValid() && date.isValid() && date <= m_family.lockDate) {
        msg::error(book::lockRefusal(S("entries locked upto "), m_family.bookName, m_family.lockDate), kErrorTitle);
        return false;
    }
    // With NEG_ORDCLR on, a fully despatched order may still be edited and the query is not made.
    if (m_family.subtype == u"PZR" && !setting(S("NEG_ORDCLR")).toBool()) {
        bool failed = false;
        const bool done = orderFullyDespatched(&failed);
        if (failed) return false;
        if (done) {
            msg::error(S("Cant Edit, Converted into Challan "), kErrorTitle);
            return false;
        }
    }
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_family.subtype;
    h.uid21 = m_invuid;
    // Preset because it is read back after the entry: unless something changes it meanwhile, the
    // same voucher is shown again.
    h.ouid21 = m_invuid;
    h.addmode21 = false;
    h.showrun = true;
    h.callFromForm1 = this;
    printareaname(S("invshow.txt"));
    runScreen(S("forms\\inv\\yarn\\ag_invshowadd"));
    // Set a second time because the entry switches to a name of its own.
    printareaname(S("invshow.txt"));
    handover().bkcode21 = QString::number(m_book);
    m_invuid = handover().ouid21;
    showVoucher();
    return true;
}

bool ag_invshow::receiptsAdjusted() const
{
    Connection* c = company();
    if (!c) return false;
    // Looks for bill-wise rows with this party, trimmed number and date that belong to another
    // voucher. The NOT excludes the voucher's own rows by uid and book together, so a row with the
    // same uid from another book still counts.
    const QVariant v = c->scalar(S("SELECT COUNT(*) FROM %1 h JOIN olgr o ON o.id_mas = h.id_mas AND TRIM(o.bn) = TRIM(h.bn) "
                                   "AND o.bndt = h.date AND NOT (o.uid = h.uid AND o.id_mbook = h.id_mbook) WHERE h.uid = %2")
                                     .arg(m_family.invflh, idText(m_invuid)));
    if (!v.isValid()) qWarning().noquote() << "agency list: bill-wise rows not read:" << c->lastError();
    return v.toLongLong() > 0;
}

bool ag_invshow::deleteVoucher()
{
    if (!btnDelete->isEnabled() || !getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!voucherShown()) return false;
    const qint64 shown = m_invuid;
    // The voucher before this one has to be found while this one still exists. getuid answers by
    // moving m_invuid, so the result is noted and the number put back, because the checks and the
    // removal below work on m_invuid.
    getuid(S("PRV"));
    const qint64 next = m_invuid;
    m_invuid = shown;
    if (m_family.subtype == u"PZR") {
        // Any piece of it in an invoice keeps the order: its lines name the order's lines. Told
        // before the question; the removal tests it again under the lines' locks.
        Connection* c = company();
        const QVariant taken = c ? c->scalar(S("SELECT COUNT(*) FROM %1 WHERE uid = %2 AND pcsr <> 0").arg(m_family.invfll, idText(m_invuid)))
                                 : QVariant();
        // If the read fails the order is kept, since nobody can tell whether pieces were taken.
        if (!taken.isValid()) {
            msg::serverError(c ? c->lastError() : S("no company connection"));
            return false;
        }
        if (taken.toLongLong() > 0) {
            msg::error(kOrderInvoiced, kErrorTitle);
            return false;
        }
    }
    // The receipts are looked up for sales invoices only. When some are found the user has to
    // agree twice, here and to the general question.
    if (m_family.subtype == u"SLI" && receiptsAdjusted() &&
        !msg::confirm(S("Bill adjusted or Payment Recived, are you sure to Delete"), msg::kError, true))
        return false;
    if (!msg::confirm(S("Are Sure to Delete?"), S("ZAV:Report"), true)) return false;
    const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + S(" ag_invshow::deleteVoucher"));
    if (!r.ok) {
        qWarning().noquote() << "agency list:" << r.error;
        // Gone shows the removal's own text. Issued means that pieces were taken after the check
        // above, so it gives the same message as that check. For anything else the cause goes only
        // to the log.
        msg::error(r.refusal == IssueRefusal::Gone     ? r.error
                   : r.refusal == IssueRefusal::Issued ? kOrderInvoiced
                                                       : S("Error occured during Deleting... "),
                   kErrorTitle);
        // The voucher may have changed or gone meanwhile, so it is read again.
        showVoucher();
        return false;
    }
    handover().bkcode21 = QString::number(m_book);
    // With vouchers 10 and 12, deleting 12 shows 10. When there is none before, next still equals
    // the deleted number, and -99 leaves the screen without a voucher.
    m_invuid = next == shown ? -99 : next;
    showVoucher();
    return true;
}

// ---- Keys ---------------------------------------------------------------------------------

void ag_invshow::keyTable()
{
    // The guards are evaluated when a key is pressed. Adding, stepping and searching need the
    // ordinary mode outside the ledger, while F3 and F4 follow the state of their buttons.
    const auto browse = [this] { return !ledger() && mode() == Mode::Ordinary; };
    setKeyTable({
        {keycode::F2, browse, [this] { addVoucher(); }},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, [this] { editVoucher(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteVoucher(); }},
        {keycode::PgUp, browse, [this] { step(S("PRV")); }},
        {keycode::PgDn, browse, [this] { step(S("NXT")); }},
        {keycode::F10, browse, [this] { runCommand(S("btnUpdateLr")); }},
        {keycode::F7, browse, [this] { openSearch(1); }},
        {keycode::F8, browse, [this] { openSearch(2); }},
        {keycode::ShiftF9, browse, [this] { openSearch(3); }},
        {keycode::F9, browse, [this] { openSearch(4); }},
        {keycode::CtrlF11, browse, [this] { openSearch(5); }},
        {keycode::CtrlF2, [this] { return m_family.subtype == u"PZR"; }, [this] {
             // The detail screen takes the order's number from the hand-over.
             handover().invuid21 = m_invuid;
             runScreen(S("forms\\inv\\link_pzrdetail"));
         }},
    });
}

void registerAgInvshowScreen()
{
    // The screen is loaded and laid out before it is handed back, so whoever opens it only has to
    // run it.
    registerScreen(S("forms\\inv\\yarn\\ag_invshow"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ag_invshow>();
        s->Load();
        s->Init();
        return s;
    });
    // The book selection and the ledger drill-down name it at the module's old place, and the
    // fabric agency's list by its own name.
    registerScreenAlias(S("forms\\inv\\ag_invshow"), S("forms\\inv\\yarn\\ag_invshow"));
    registerScreenAlias(S("forms\\inv\\agt_invshow"), S("forms\\inv\\yarn\\ag_invshow"));
}
