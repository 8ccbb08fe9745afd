/*
 * Finds orders by reference, number, date or party, shows the lines of the chosen one, and can
 * turn it into a packing slip for the voucher entry that opened the screen. search() builds the
 * query from the option and the variant in m_kind; showOrder() takes the uid of the current row
 * into m_invuid, loadLines() fills the line set and showLine() the detail boxes. generate() works
 * on that same m_invuid and line set, so it needs an order on display. The lists read from local
 * sets with fixed names, which are detached before they are replaced or dropped. The bale variant
 * is the same class with another m_kind.
 */
#include "invordsrch.h"
#include "baleslip.h"
#include "bizprocs.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invsearch.h"
#include "keycodes.h"
#include "masters.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "orderbook.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "slipfromorder.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kOrders = QStringLiteral("tmpInvList");
const QString kLines = QStringLiteral("orddtldisp");
const QString kParties = QStringLiteral("ordsrchparty");

// The variants of the order search.
const OrderSearchKind kPlainSearch = {false, false, false, false, true, false, false, false, false, false, "SIP"};
// The values are positional, so a field added to OrderSearchKind must be added in both variants at
// the same place.
const OrderSearchKind kBaleSearch = {true, true, true, true, false, true, true, false, false, false, "SIP"};

struct OptionRow {
    int no;
    const char* caption;
};
// The numbers double as button ids in the QButtonGroup, so a click hands the option straight to
// chooseOption().
const OptionRow kOptions[] = {{invordsrch::RefNo, "Ref No."}, {invordsrch::ContNo, "Cont. No Wise"},
                              {invordsrch::DateWise, "Date Wise"}, {invordsrch::PartyWise, "Party Wise"}};

// An unknown option gives an empty caption.
QString captionOf(int option)
{
    for (const OptionRow& o : kOptions)
        if (o.no == option) return QLatin1String(o.caption);
    return {};
}

// The grid's columns: heading, field of orddtldisp, width.
struct GridColumn {
    const char* heading;
    const char* field;
    int width;
};
// The order matters: kSelectionColumn points at "Next", the tenth entry counted from 0 as 9, and
// the bale variant shows its marks there. A column inserted before it shifts that index.
const GridColumn kGrid[] = {
    {"Product", "prdname", 160}, {"Conf. No", "baleno", 70}, {"Pcs", "pcs", 60},      {"Cut", "cut", 55},
    {"Meter", "meter", 75},      {"P.On", "priceon", 40},    {"Rate", "price", 70},   {"Sp.Rate", "sprate", 65},
    {"Balance", "balance", 65},  {"Next", "nextpcs", 45},    {"Remark", "remark", 90},
};

// The grid's column that shows a line's mark where lines are marked.
constexpr int kSelectionColumn = 9;

// The detail boxes: caption and the field of orddtldisp.
struct DetailBox {
    const char* caption;
    const char* field;
};
// m_details is filled in this order, and showLine() pairs box i with entry i.
const DetailBox kDetails[] = {{"Marka", "desa"},         {"Design", "desb"},         {"Chart", "chartnm"},
                              {"Complimentary", "compnm"}, {"Packing", "packnm"},      {"Special Rate", "sprate"},
                              {"Special Marka", "spmarka"}, {"Other Detail", "goodsdtl"}};

// One definition serves the constructor and loadLines(), so a set created a second time has the
// same fields the grid and the detail boxes ask for.
const QVector<Column>& lineColumns()
{
    static const QVector<Column> cols = {
        {S("prdname"), Kind::Text, 100, 0}, {S("baleno"), Kind::Text, 20, 0},    {S("pcs"), Kind::Number, 12, 2},
        {S("cut"), Kind::Number, 10, 2},    {S("meter"), Kind::Number, 14, 3},   {S("priceon"), Kind::Text, 1, 0},
        {S("price"), Kind::Number, 14, 3},  {S("sprate"), Kind::Number, 14, 3},  {S("balance"), Kind::Number, 12, 2},
        {S("nextpcs"), Kind::Number, 12, 0}, {S("remark"), Kind::Text, 20, 0},   {S("desa"), Kind::Text, 100, 0},
        {S("desb"), Kind::Text, 100, 0},    {S("spmarka"), Kind::Text, 30, 0},   {S("goodsdtl"), Kind::Text, 254, 0},
        {S("id_mchart"), Kind::Integer, 10, 0}, {S("id_mcomp"), Kind::Integer, 10, 0}, {S("id_mpack"), Kind::Integer, 10, 0},
        {S("chartnm"), Kind::Text, 100, 0}, {S("compnm"), Kind::Text, 100, 0},   {S("packnm"), Kind::Text, 100, 0},
        {S("euid"), Kind::Integer, 10, 0},  {S("sel"), Kind::Text, 1, 0},
    };
    return cols;
}

// "Despatched" for a line with nothing due, else the days from its date to today.
// A box with the room its "Setup" button takes beside it.
QHBoxLayout* withRoom(txt* box)
{
    // The layout has no parent yet; the layout it is added to takes it over.
    auto* l = new QHBoxLayout;
    l->addWidget(box, 1);
    l->addSpacing(txtbtn::room(box->font()));
    return l;
}

// The line's pieces decide, not its bales. A negative due is not zero and still counts days: a
// line dated four days ago reads "4 Days". A date that cannot be read gives an empty remark.
QString remarkOf(const Decimal& due, const QString& date8)
{
    if (due.isZero()) return S("Despatched");
    const QDate d = c8tod(date8);
    return d.isValid() ? QString::number(d.daysTo(today())) + S(" Days") : QString();
}

} // namespace

invordsrch::invordsrch(QWidget* parent) : invordsrch(kPlainSearch, parent) {}

invordsrch_bales::invordsrch_bales(QWidget* parent) : invordsrch(kBaleSearch, parent)
{
    // The delegated constructor has already set the plain screen's object name, so it is replaced
    // here.
    setObjectName(S("invordsrch_bales"));
}

// Reads the hand-over once, builds the widgets, creates an empty line set and binds the grid to
// it, and picks the starting option last, when the boxes that option switches exist.
invordsrch::invordsrch(const OrderSearchKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(S("invordsrch"));
    setWindowTitle(S("Advance Order Search & Generate of Challan"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    setModal(true);

    const HandOver& h = handover();
    m_orderBook = h.bkcode21.trimmed().toLongLong();
    m_slipBook = h.sipbkcode21.trimmed().toLongLong();
    // Without a voucher entry to receive the slip, or when called from an invoice, the screen can
    // only search: the generate button is hidden and generate() refuses.
    m_searchOnly = h.callfrominv || !handedOn<VoucherEntryHost>(h.callFromForm1);
    m_policy = loadPolicy();

    auto* top = new QVBoxLayout(this);
    auto* opts = new QGroupBox(S("Search Options"), this);
    auto* ol = new QHBoxLayout(opts);
    m_group = new QButtonGroup(this);
    for (const OptionRow& o : kOptions) {
        auto* b = new QRadioButton(QLatin1String(o.caption), opts);
        b->setObjectName(S("option%1").arg(o.no));
        m_group->addButton(b, o.no);
        ol->addWidget(b);
    }
    // idClicked comes from clicks and not from setChecked(), so chooseOption() can tick the button
    // itself without being called again.
    connect(m_group, &QButtonGroup::idClicked, this, &invordsrch::chooseOption);
    top->addWidget(opts);

    auto* g = new QGridLayout;
    m_boxLabel = new QLabel(S("Search By Ref. No."), this);
    m_box = new txt(S("txtordsrch"), this);
    m_box->setMinimumWidth(220);
    connect(m_box, &QLineEdit::returnPressed, this, [this] { search(); });
    g->addWidget(m_boxLabel, 0, 0);
    g->addLayout(withRoom(m_box), 0, 1);
    m_any = new QRadioButton(S("Any"), this);
    m_exact = new QRadioButton(S("Exact"), this);
    (m_kind.anyAtOpening ? m_any : m_exact)->setChecked(true);
    auto* match = new QButtonGroup(this);
    match->addButton(m_any);
    match->addButton(m_exact);
    auto* ml = new QHBoxLayout;
    ml->addWidget(m_any);
    ml->addWidget(m_exact);
    ml->addStretch(1);
    g->addLayout(ml, 0, 2);
    m_partyLabel = new QLabel(S("Search By Party"), this);
    m_party = new dropdownlst(S("ordsrchparty"), this);
    m_party->ialias = kParties;
    m_party->codevalue = S("id");
    m_party->iorder = S("name");
    m_party->codesele = true;
    m_party->lostwidth = 320;
    m_party->lostheight = 24;
    m_party->getwidth = 320;
    m_party->getheight = 200;
    m_party->onInitproc = [this] { fillParties(); };
    m_party->setMinimumSize(m_party->lostwidth, m_party->lostheight);
    g->addWidget(m_partyLabel, 1, 0);
    g->addWidget(m_party, 1, 1);
    m_search = new QPushButton(S("Search"), this);
    m_search->setAutoDefault(false);
    connect(m_search, &QPushButton::clicked, this, [this] { search(); });
    g->addWidget(m_search, 1, 2, Qt::AlignLeft);
    top->addLayout(g);

    m_orders = new clist(S("ordlist"), this);
    m_orders->setTitle(S("Order List"));
    m_orders->setColnos(m_kind.dueBalesColumn ? 8 : 7);
    m_orders->setColwdth(S("90,80,260,130,80,60,60") + (m_kind.dueBalesColumn ? S(",70") : QString()));
    m_orders->setColhdng(S("Inv No,Date,Party,City,Assortment,Settel,Cancel") + (m_kind.dueBalesColumn ? S(",Due Bales") : QString()));
    m_orders->setMinimumHeight(170);
    connect(m_orders->list1(), &lst::interactiveChange, this, [this] { showOrder(m_orders->list1()->currentRow()); });
    top->addWidget(m_orders, 2);

    m_grid = new mygrid(S("ordlines"), this);
    m_grid->cols = int(std::size(kGrid));
    QStringList heads, widths;
    for (const GridColumn& c : kGrid) {
        // heads.size() is the index of the column being added, so the tenth column gets the
        // heading "Selection" and the width 65 when lines are marked.
        const bool selection = m_kind.marksLines && heads.size() == kSelectionColumn;
        heads << (selection ? S("Selection") : QLatin1String(c.heading));
        widths << QString::number(selection ? 65 : c.width);
    }
    m_grid->colsheading = heads.join(u',');
    m_grid->colswidth = widths.join(u',');
    m_grid->my_init();
    m_grid->setMinimumHeight(170);
    connect(m_grid, &mygrid::rowChanged, this, &invordsrch::showLine);
    // Space toggles a mark only in the variant that marks lines; elsewhere the grid keeps the key.
    if (m_kind.marksLines) m_grid->installEventFilter(this);
    top->addWidget(m_grid, 2);

    auto* dg = new QGridLayout;
    int i = 0;
    for (const DetailBox& d : kDetails) {
        auto* box = new txt(S("dtl_") + QLatin1String(d.field), this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        m_details << box;
        dg->addWidget(new QLabel(QLatin1String(d.caption), this), i / 4, (i % 4) * 2);
        dg->addLayout(withRoom(box), i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    top->addLayout(dg);

    auto* bl = new QHBoxLayout;
    m_generate = new QPushButton(S("&Generate Packing Slip"), this);
    m_exit = new QPushButton(S("E&xit"), this);
    for (QPushButton* b : {m_generate, m_exit}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    connect(m_exit, &QPushButton::clicked, this, &invordsrch::exitScreen);
    m_generate->setVisible(!m_searchOnly);
    m_generate->setEnabled(!m_searchOnly);
    top->addLayout(bl);
    // Returning true uses the key up, so Esc takes the same path as the Exit button and the local
    // sets are dropped.
    new ScreenKeyFilter(this, [this](int code) {
        if (code != keycode::Esc) return false;
        exitScreen();
        return true;
    });
    resize(900, 640);

    // The set must exist, even if empty, before the grid is bound to it on the next line.
    local::create(kLines, lineColumns());
    m_grid->setRowSource(kLines, [this] {
        QStringList f;
        // The same test as for the headings, so the sel field appears under "Selection". The two
        // loops must keep the same column order.
        for (const GridColumn& c : kGrid) f << (m_kind.marksLines && f.size() == kSelectionColumn ? S("sel") : QLatin1String(c.field));
        return f;
    }());
    // The setting makes the number search the first choice. Otherwise the label and box already
    // fit the reference search, so it is enough to tick its button and lock the party list.
    if (setting(S("ORDRBYSNO")).toBool()) {
        chooseOption(ContNo);
    } else {
        m_group->button(RefNo)->setChecked(true);
        m_party->setEnabled(false);
        m_box->setFocus();
    }
}

// The list and grid are detached first so that they do not point at sets being dropped. The party
// set is dropped only here, since exitScreen() leaves it.
invordsrch::~invordsrch()
{
    m_orders->list1()->setRowSource(QString());
    m_grid->setRowSource(QString());
    for (const QString& n : {kOrders, kLines, kParties}) local::unUSE(n);
}

// Keeps the button, label and input in step with m_option, whether the user clicked or the
// constructor called. Just one of the text box and the party list is enabled at a time.
void invordsrch::chooseOption(int option)
{
    m_option = option;
    if (QAbstractButton* b = m_group->button(option)) b->setChecked(true);
    const QString label = S("Search by ") + captionOf(option);
    const bool party = option == PartyWise;
    m_box->setEnabled(!party);
    m_party->setEnabled(party);
    if (party) {
        m_partyLabel->setText(label);
        fillParties();
        m_party->setFocus();
        return;
    }
    m_boxLabel->setText(label);
    if (option == DateWise) {
        m_box->setValue(today());
    } else {
        // The box may still be a date box from "Date Wise", so its type is set back to text before
        // it is cleared.
        m_box->setValueType(txt::Type::Text);
        m_box->clear();
    }
    m_box->setFocus();
}

// Reads the parties into their own local set, from the order book's tables when the variant uses
// them and that book belongs to another firm.
void invordsrch::fillParties()
{
    Connection* c = Connection::get(ctx().compcn);
    // Another firm's order book names its own parties: those with orders there are offered.
    const QString sql = m_kind.orderBookMasters && !orderBookIsOwn()
                            ? S("SELECT DISTINCT m.name, m.city, m.id FROM %1 h JOIN %2 m ON m.id = h.id_mas ORDER BY m.name")
                                  .arg(orderTableQuiet(S("tpzrh")), orderTableQuiet(S("mas")))
                            : searchPartiesSql();
    // On failure an empty set takes the place of the old one and the list's settings are left
    // alone; the error goes to the log and not to the user.
    if (!c || c->query(sql, kParties) < 0) {
        if (c) qWarning().noquote() << "order search: party list failed:" << c->lastError();
        local::create(kParties, {});
        return;
    }
    m_party->source = kParties;
    m_party->cols = 2;
    m_party->colwidth = S("220,100");
    m_party->setSourcetype(2);
}

// Checks the input, gathers the conditions in a list, joins them with AND and shows the first
// order found. False means the search did not run; finding nothing still returns true.
bool invordsrch::search()
{
    const QString text = m_box->text().trimmed();
    qint64 party = 0;
    if (m_option == RefNo || m_option == ContNo) {
        if (text.isEmpty()) {
            msg::error(S("Search Text cant be blank !!"));
            m_box->setFocus();
            return false;
        }
    } else if (m_option == PartyWise) {
        // A zero id means that no party has been picked.
        party = m_party->seleval().toLongLong();
        if (party == 0) {
            msg::error(S("Error in selected list"));
            m_party->setFocus();
            return false;
        }
    }
    const QString head = orderTable(S("tpzrh")), lines = orderTable(S("tpzrl"));
    if (head.isEmpty() || lines.isEmpty()) return false;

    QStringList where;
    // IFNULL matters here: a missing mark compared with 1 gives NULL, and the order would drop out
    // of the list although it is neither settled nor cancelled.
    if (!m_kind.settledListed) where << S("IFNULL(h.issettel, 0) <> 1") << S("IFNULL(h.iscancel, 0) <> 1");
    if (m_kind.bookCondition) where.prepend(S("h.id_mbook = %1").arg(tin(m_orderBook)));
    // A date search asks for that exact day; the other options take everything up to the end of
    // the current year.
    if (m_option == DateWise) where << S("h.date = %1").arg(sqlq(dtos(m_box->value().toDate())));
    else where << S("h.date <= %1").arg(sqlq(dtos(ctx().dtendfyr)));
    // A reference (INSTR: a typed "%" or "_" is itself, not a pattern) and a serial, which a
    // text that is no whole number never finds.
    const auto reference = [&](const QString& col) {
        // "Any" finds the text anywhere in the reference, "Exact" wants the whole reference apart
        // from blanks around it. Typing 12 finds 5123 with the first but not with the second.
        return m_any->isChecked() ? S("INSTR(%1, %2) > 0").arg(col, sqlq(text)) : S("TRIM(%1) = %2").arg(col, sqlq(text));
    };
    const auto serial = [&] {
        static const QRegularExpression whole(S("^\\d{1,18}$"));
        // The text goes through a number, so "0045" looks for 45, while "45a" gives FALSE and an
        // empty result. Eighteen digits always fit into a qint64, so the conversion cannot
        // overflow.
        return whole.match(text).hasMatch() ? S("TRIM(h.slno) = %1").arg(sqlq(QString::number(text.toLongLong()))) : S("FALSE");
    };
    // The lines' reference lists an order once per matching open line.
    QString lineJoin;
    // The variants swap the meaning of the first two options: with refBySerial, RefNo searches the
    // order's serial and ContNo the reference on its lines; without it, RefNo searches the order's
    // reference and ContNo the serial. The date search needs no case, its condition is already in
    // the list.
    switch (m_option) {
    case RefNo: where << (m_kind.refBySerial ? serial() : reference(S("h.bn"))); break;
    case ContNo:
        if (m_kind.refBySerial) {
            // The join sits in the FROM part and not among the conditions, because the reference
            // searched here is a field of the lines.
            lineJoin = S(" JOIN %1 l ON l.uid = h.uid AND l.pcs - l.pcsr > 0").arg(lines);
            where << reference(S("TRIM(l.bn)"));
        } else {
            where << serial();
        }
        break;
    case PartyWise: where << S("h.id_mas = %1").arg(tin(party)); break;
    default: break;
    }
    // ordbales less ordb_rec and ordb_can, each counted as 0 when missing: 10, 6 and 1 leave 3.
    const QString dueBales = S("IFNULL(h.ordbales, 0) - IFNULL(h.ordb_rec, 0) - IFNULL(h.ordb_can, 0)");
    // Unless NEG_ORDCLR is on, orders with nothing left are not listed. What is left is measured
    // in bales on the header or in pieces on at least one line, depending on the variant.
    if (!setting(S("NEG_ORDCLR")).toBool())
        where << (m_kind.pendingByBales ? dueBales + S(" > 0")
                                        : S("EXISTS (SELECT 1 FROM %1 l WHERE l.uid = h.uid AND l.pcs - l.pcsr > 0)").arg(lines));
    const QString eighth = m_kind.dueBalesColumn ? S(", ROUND(%1, 2) AS c8").arg(dueBales) : QString();
    // All places are filled by one arg() call, which replaces them in a single pass; with chained
    // calls, a "%2" typed in the search text would itself be replaced. The aliases c1 to c8 are
    // the list's columns, and uid travels along unseen for showOrder().
    m_sql = S("SELECT h.bn AS c1, DATE_FORMAT(STR_TO_DATE(h.date, '%Y%m%d'), '%d/%m/%Y') AS c2, m.name AS c3, m.city AS c4, IF(h.isassort = 1, 'Yes', '') AS c5, "
              "IF(h.issettel = 1, 'Yes', '') AS c6, IF(h.iscancel = 1, 'Yes', '') AS c7%1, h.uid AS uid "
              "FROM %2 h JOIN %3 m ON m.id = h.id_mas%4 WHERE %5 ORDER BY h.date DESC, h.bn DESC")
                .arg(eighth, head, masters("mas"), lineJoin, where.join(S(" AND ")));
    Connection* c = Connection::get(ctx().compcn);
    // The list lets go of the old result before the query replaces the set under the same name.
    m_orders->list1()->setRowSource(QString());
    if (!c || c->query(m_sql, kOrders) < 0) {
        if (c) qWarning().noquote() << "order search failed:" << c->lastError() << m_sql;
        // After a failed query an empty set stands in, so that an earlier result does not stay on
        // screen as if it were the answer.
        local::create(kOrders, {{S("c1"), Kind::Text, 20, 0}, {S("uid"), Kind::Integer, 10, 0}});
    }
    QStringList shown{S("c1"), S("c2"), S("c3"), S("c4"), S("c5"), S("c6"), S("c7")};
    if (m_kind.dueBalesColumn) shown << S("c8");
    m_orders->list1()->setRowSource(kOrders, shown);
    ResultSet* r = local::find(kOrders);
    if (r && r->rowCount() > 0) {
        m_orders->list1()->setCurrentRow(0);
        showOrder(0);
    } else {
        // An empty result clears the lines and details left from the previous search.
        showOrder(-1);
    }
    m_orders->list1()->setFocus();
    return true;
}

// The list counts rows from 0 and the set from 1. A row out of range sets m_invuid to 0, which
// empties the line grid and makes generate() refuse.
void invordsrch::showOrder(int row)
{
    ResultSet* r = local::find(kOrders);
    m_invuid = r && row >= 0 && row < r->rowCount() ? r->valueAt(row + 1, S("uid")).toLongLong() : 0;
    loadLines();
}

// Refills the line set for m_invuid and shows its first line. The set is emptied and not created
// again, because the grid stays bound to it.
void invordsrch::loadLines()
{
    ResultSet* out = local::find(kLines);
    if (!out) out = local::create(kLines, lineColumns());
    out->zap();
    Connection* c = Connection::get(ctx().compcn);
    const QString lines = orderTable(S("tpzrl"));
    if (m_invuid > 0 && c && !lines.isEmpty()) {
        // The columns are read by position below, so a change in the SELECT means counting again:
        // pcsr is 8, the line's date 9 and the open bales 18.
        const QString sql = S("SELECT p.name, l.baleno, l.pcs, l.cut, l.meter, l.priceon, l.price, l.sprate, l.pcsr, l.date, "
                              "l.desa, l.desb, l.spmarka, l.goodsdtl, l.id_mchart, l.id_mcomp, l.id_mpack, l.euid, "
                              "IFNULL(l.nbales, 0) - IFNULL(l.nbalesd, 0) "
                              "FROM %1 l JOIN %2 p ON p.id = l.id_mprd WHERE l.uid = %3%4 ORDER BY l.euid")
                                .arg(lines, masters("mprd"), tin(m_invuid), m_kind.openLinesOnly ? S(" AND l.pcs - l.pcsr > 0") : QString());
        const auto n = [](const Decimal& d) { return QVariant::fromValue(d); };
        if (c->forEachRow(sql, [&](const RawRow& l) {
                const auto t = [&l](unsigned i) { return QString::fromUtf8(l.bytes(i)); };
                // Pieces still due: 100 ordered with 40 in pcsr leave 60. The remark is based on
                // this even where the balance column shows bales.
                const Decimal pcs = l.decimal(2), due = pcs - l.decimal(8);
                out->append({{S("prdname"), t(0)}, {S("baleno"), t(1)}, {S("pcs"), n(pcs)}, {S("cut"), n(l.decimal(3))},
                             {S("meter"), n(l.decimal(4))}, {S("priceon"), t(5)}, {S("price"), n(l.decimal(6))},
                             {S("sprate"), n(l.decimal(7))}, {S("balance"), n(m_kind.balanceInBales ? l.decimal(18) : due)},
                             {S("nextpcs"), n(Decimal())}, {S("sel"), QString()},
                             {S("remark"), remarkOf(due, t(9))}, {S("desa"), t(10)}, {S("desb"), t(11)}, {S("spmarka"), t(12)},
                             {S("goodsdtl"), t(13)}, {S("id_mchart"), l.integer(14)}, {S("id_mcomp"), l.integer(15)},
                             {S("id_mpack"), l.integer(16)}, {S("euid"), l.integer(17)}});
            }) < 0)
            qWarning().noquote() << "order search: lines failed:" << c->lastError();
    }
    m_grid->requery();
    if (out->rowCount() > 0) {
        m_grid->setCurrentRow(0);
        showLine(0);
    } else {
        showLine(-1);
    }
}

// Fills the detail boxes for one line, or clears them all when the row is out of range.
void invordsrch::showLine(int row)
{
    ResultSet* r = local::find(kLines);
    const bool has = r && row >= 0 && row < r->rowCount();
    // An empty chart name is taken as "not read yet". A line without a chart is therefore looked
    // up each time it is shown; the others are read once and then kept in the set.
    if (has && r->go(row + 1) && r->text(S("chartnm")).isEmpty()) {
        // The names of the line's chart, complimentary item and pack, read when first shown.
        if (Connection* c = Connection::get(ctx().compcn)) {
            // Three subqueries in one SELECT always give exactly one row, so a missing chart
            // leaves just its own name empty and the other two are still filled.
            const QString sql = S("SELECT (SELECT name FROM %1 WHERE id = %2), (SELECT name FROM %3 WHERE id = %4), "
                                  "(SELECT name FROM %5 WHERE id = %6)")
                                    .arg(masters("mchart"), tin(r->integer(S("id_mchart"))), masters("mcompi"),
                                         tin(r->integer(S("id_mcomp"))), masters("mpack"), tin(r->integer(S("id_mpack"))));
            (void)c->forEachRow(sql, [r](const RawRow& n) {
                r->setValue(S("chartnm"), QString::fromUtf8(n.bytes(0)).trimmed());
                r->setValue(S("compnm"), QString::fromUtf8(n.bytes(1)).trimmed());
                r->setValue(S("packnm"), QString::fromUtf8(n.bytes(2)).trimmed());
            });
        }
    }
    for (int i = 0; i < m_details.size(); ++i) {
        const QString field = QLatin1String(kDetails[i].field);
        // The special rate is a number and is shown with three decimals; the other fields are
        // trimmed text.
        m_details[i]->setText(!has ? QString() : field == u"sprate" ? r->num(field).toString(3) : r->text(field).trimmed());
    }
}

namespace {

// A product of the order book added here through the product entry, in its copy mode, under
// the product master's add right; -99 when refused.
qint64 copyProduct(qint64 oldId, const QString& db)
{
    AuthUserScope keepAuthoriser;
    if (!mayOpenMaster(masterKind(S("prd")), true)) return -99;
    HandOver& h = handover();
    // The product entry takes its orders from the hand-over, so these fields must be set before
    // runScreen(). id_mprdNew starts at -99, and if the entry closes without setting it the caller
    // sees the same value as for a refusal.
    h.code21 = 0;
    h.addmode = true;
    h.frmmaster = false;
    h.copyolddata = true;
    h.old_prd_id = oldId;
    h.dbname1 = db;
    h.id_mprdNew = -99;
    (void)runScreen(S("forms\\masters\\masprdadd"));
    // Switched off again so that the next product entry opened does not start in copy mode.
    h.copyolddata = false;
    return h.id_mprdNew.toLongLong();
}

} // namespace

// Generates a slip from the order on display and reports it to the voucher entry. False leaves the
// screen open; on success it closes.
bool invordsrch::generate()
{
    if (m_searchOnly) return false;
    // The host is fetched again from the hand-over and tested, not remembered from the
    // constructor.
    VoucherEntryHost* host = handedOn<VoucherEntryHost>(handover().callFromForm1);
    if (!host) return false;
    ResultSet* r = local::find(kLines);
    if (!r || r->rowCount() == 0 || m_invuid <= 0) {
        msg::error(S(kNoOrderToGenerate));
        return false;
    }
    SlipFromOrder request;
    // Only orders counted in pieces get this check: the pcs and balance of the lines on display
    // are added up and orderDue() decides whether to generate, to ask or to refuse. For bale
    // orders the balance column may hold bales, so the sums would not be comparable.
    if (!m_kind.pendingByBales) {
        Decimal ordered, due;
        for (r->first(); !r->eof(); r->skip()) {
            ordered += r->num(S("pcs"));
            due += r->num(S("balance"));
        }
        switch (orderDue(ordered, due, setting(S("NEG_ORDCLR")).toBool())) {
        case OrderDue::AlreadyGenerated: msg::error(S(kSlipAlreadyGenerated)); return false;
        case OrderDue::AskNegative:
            if (!msg::confirm(S(kAcceptNegative), S("ZAV:Alert"), true)) return false;
            // The user's consent travels with the request, so the generating code knows the
            // negative balance was accepted.
            request.acceptNegative = true;
            break;
        case OrderDue::Generate: break;
        }
    }
    request.order = m_invuid;
    request.slipBook = m_slipBook;
    request.branch = ctx().branchcode.trimmed().toLongLong();
    // Number and date are those proposed by the voucher entry, so the slip fits the voucher being
    // entered there.
    request.number = host->proposedSlipNo();
    request.date = host->proposedSlipDate();
    request.activePolicy = m_policy;
    request.family = QLatin1String(m_kind.family);
    SlipFromOrderResult done;
    if (m_kind.pendingByBales) {
        BaleSlipRequest bales;
        bales.slip = request;
        // The marked lines go along as euids, and copyProduct() is handed over as a callback for
        // products that have to be added during the run.
        bales.marked = markedLines();
        bales.addProduct = copyProduct;
        done = generateSlipFromBaleOrder(bales);
    } else {
        done = generateSlipFromOrder(request);
    }
    if (!done.ok) {
        // shown tells that the message has already been on screen, so it is not shown twice.
        if (!done.shown) msg::error(done.message, done.title);
        return false;
    }
    // The host learns the new uid before exitScreen() closes the dialog.
    host->slipGenerated(done.uid);
    exitScreen();
    return true;
}

// Flips the "#" in the sel field. The grid is read again to show it, and the row is set afterwards
// so that the cursor stays on the toggled line.
void invordsrch::toggleMark(int row)
{
    ResultSet* r = local::find(kLines);
    if (!m_kind.marksLines || !r || row < 0 || row >= r->rowCount() || !r->go(row + 1)) return;
    r->setValue(S("sel"), r->text(S("sel")).trimmed().isEmpty() ? S("#") : QString());
    m_grid->requery();
    m_grid->setCurrentRow(row);
}

// Walks the set with valueAt() and so does not depend on its current record. Without a set the
// loop ends at once and the list is empty.
QList<qint64> invordsrch::markedLines() const
{
    QList<qint64> out;
    ResultSet* r = local::find(kLines);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, S("sel")).toString().trimmed() == u"#") out << r->valueAt(i, S("euid")).toLongLong();
    return out;
}

bool invordsrch::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        toggleMark(m_grid->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The table to read a master from: the order book's own copy when the variant works with that
// book's masters, else the plain name.
QString invordsrch::masters(const char* table) const
{
    return m_kind.orderBookMasters ? orderTableQuiet(QLatin1String(table)) : QLatin1String(table);
}

// Ends with accept() both for Exit and after a slip was generated, so the dialog's result does not
// tell the two apart; the host learns of a slip through slipGenerated().
void invordsrch::exitScreen()
{
    m_orders->list1()->setRowSource(QString());
    m_grid->setRowSource(QString());
    local::unUSE(kOrders);
    local::unUSE(kLines);
    accept();
}

void invordsrch::keyPressEvent(QKeyEvent* e)
{
    // Esc is the screen's Exit (handled by the key filter), never a bare reject.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// Both variants are registered under their own names, and each opening builds a new dialog that
// reads the hand-over afresh.
void registerInvordsrchScreen()
{
    registerScreen(S("forms\\inv\\invordsrch"), []() -> std::unique_ptr<QDialog> { return std::make_unique<invordsrch>(); });
    registerScreen(S("forms\\inv\\invordsrch_bales"), []() -> std::unique_ptr<QDialog> { return std::make_unique<invordsrch_bales>(); });
}
