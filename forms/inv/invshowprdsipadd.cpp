/*
 * Enters a voucher line from the pending order lines of a party and product. Ticking an order line
 * runs picked, which copies its values and balance into the boxes; saveLine gathers the screen
 * into one OrderLine, checks it, asks about the tax category and hands it to saveOrderLine.
 * m_recuid is the order line now chosen and m_oldrecuid the one the stored line held, so showEvent
 * reads both before it first builds the list. After a save, an edited line closes the dialog,
 * while adding goes on with prepareNext until the item limit is reached.
 */
#include "invshowprdsipadd.h"
#include "invshowprdadd.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "orderbook.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

bool on(const char* name) { return setting(S(name)).toBool(); }

} // namespace

LineEntryConfig invshowprdsipadd::sipConfig(const QString& objectName)
{
    LineEntryConfig c;
    c.objectName = objectName;
    c.bundleRows = 200;
    c.lastLinePreselect = false;
    c.priceOnRefusal = QStringLiteral("P=PCS, M=METER, K=KG., F = FOLD WISE ");
    return c;
}

namespace {

const QString kPicked = QStringLiteral("sipaddpicked");

} // namespace

invshowprdsipadd::invshowprdsipadd(QWidget* parent) : invshowprdsipadd(sipConfig(S("invshowprdsipadd")), parent) {}

invshowprdsipadd::invshowprdsipadd(const LineEntryConfig& config, QWidget* parent) : LineEntryBase(config, parent)
{
    m_srch = PcsDueList::makeSearchBox(this);
    m_due = new PcsDueList(m_srch, this);
    m_due->setMinimumHeight(140);
    m_due->setMaximumHeight(180);
    m_due->onToggle = [this](qint64 euid, bool ticked) { picked(euid, ticked); };

    // The bale number is the challan's and is not entered here.
    if (txt* bale = box(S("baleno"))) bale->hide();
    if (QWidget* cap = findChild<QWidget*>(S("lblbaleno"))) cap->hide();
    if (auto* tp = findChild<lbl*>(S("lbltpthan"))) tp->setText(S("TP Than"));
    // Only the product list opens its master.
    for (dropdownlst* d : {chart(), packing(), comp()})
        if (d) d->invokealias.clear();

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new lbl(S("lblsrch"), this, S("Search in List")));
    searchRow->addWidget(m_srch);
    searchRow->addStretch(1);
    auto* hint = new QLabel(S("Press F6 (Toggle)"), this);
    hint->setObjectName(S("lblhint"));
    searchRow->addWidget(hint);
    if (auto* body = qobject_cast<QVBoxLayout*>(layout())) {
        // Above the buttons.
        const int at = std::max(0, body->count() - 1);
        // Both go in at the same index, the list first, so the search row pushes it down and
        // stands above it.
        body->insertWidget(at, m_due);
        body->insertLayout(at, searchRow);
    }
    const HandOver& h = handover();
    m_itemLimit = h.invItemLimit21;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_entry = handedOn<LineScreenHost>(h.callFromForm1);
    // This screen's own steps in place of the line-item entry's.
    product()->onLeave = [this] { productChosen(); };
    if (txt* pcs = box(S("pcs"))) pcs->onGotevent = [this] { piecesEntered(); };
    // Drops every slot on the button's click, or a save connected by the base would run beside
    // saveLine.
    disconnect(saveButton(), &QPushButton::clicked, nullptr, nullptr);
    connect(saveButton(), &QPushButton::clicked, this, [this] { saveLine(); });
}

invshowprdsipadd::~invshowprdsipadd()
{
    unUSE(PcsDueList::kCursor);
    unUSE(kPicked);
}

void invshowprdsipadd::showEvent(QShowEvent* e)
{
    LineEntryBase::showEvent(e);
    // A dialog can be shown more than once; the stored line is read just the first time, so that
    // later entries are not overwritten.
    if (m_opened) return;
    m_opened = true;
    if (addMode()) setText(S("priceon"), S("P"));
    Connection* c = Connection::get(ctx().compcn);
    ResultSet* colours = rs(colourSet());
    // A set that is missing or of another shape, without colornm or with a pcsr column, is
    // replaced by one shaped like topnlc.
    if (!colours || !colours->hasColumn(S("colornm")) || colours->hasColumn(S("pcsr"))) {
        creatCursor(colourSet(), S("topnlc"));
        colours = rs(colourSet());
    }
    colours->zap();
    if (!addMode() && c) {
        const QString line = S("sipaddline");
        if (c->query(S("SELECT uid_recuid, pcs, id_mprd FROM topenl WHERE euid = %1").arg(idText(euid())), line) > 0) {
            if (ResultSet* r = rs(line); r && r->rowCount() > 0) {
                r->go(1);
                // Both start at the stored order line; picked later moves m_recuid, while
                // m_oldrecuid and m_oldpcs keep what the line held before the change.
                m_recuid = m_oldrecuid = r->integer(S("uid_recuid"));
                m_oldpcs = r->num(S("pcs"));
                m_openedProduct = r->integer(S("id_mprd"));
            }
        }
        unUSE(line);
        const QString stored = S("sipaddcolours");
        if (c->query(S("SELECT uid, euid, colornm, pcs FROM topnlc WHERE euid = %1 ORDER BY id").arg(idText(euid())), stored) > 0)
            if (ResultSet* s = rs(stored))
                for (s->first(); !s->eof(); s->skip())
                    colours->append({{S("uid"), s->value(S("uid"))}, {S("euid"), s->value(S("euid"))},
                                     {S("colornm"), s->value(S("colornm"))}, {S("pcs"), s->value(S("pcs"))}});
        unUSE(stored);
    }
    rebuildPending();
}

void invshowprdsipadd::rebuildPending()
{
    const qint64 prd = lookupId(product()), pty = party();
    m_due->build([pty, prd, this](const QString& cursor, QString* statement) { return loadPendingOrderLines(cursor, pty, prd, m_oldrecuid, statement); },
                 m_oldrecuid);
}

void invshowprdsipadd::productChosen()
{
    // The rate is not the product's: only the party's last line of it gives one.
    const Decimal rate = number(S("price"));
    productLeft(true);
    Connection* c = Connection::get(ctx().compcn);
    const qint64 prd = lookupId(product());
    if (addMode()) {
        // The rate from before comes back if the party has no earlier line of this product, or if
        // DISLSTRATE is on; otherwise the price left by productLeft stands.
        const bool last = c && c->scalar(S("SELECT 1 FROM topenl WHERE id_mas = %1 AND id_mprd = %2 LIMIT 1")
                                            .arg(idText(party()), idText(prd))).isValid();
        if (!last || on("DISLSTRATE")) setNumber(S("price"), rate);
        if (ResultSet* colours = rs(colourSet())) colours->zap();
    }
    // The product's contractor is proposed while the amount is still zero; once there is an
    // amount, the chosen contractor is left alone. A product not found gives 0.
    if (number(S("amt")).isZero() && c && contractor())
        contractor()->setSeleval(c->scalar(S("SELECT id_mcont FROM mprd WHERE id = %1").arg(idText(prd))).toLongLong());
    if (on("ORDCUTLOCK")) box(S("cut"))->setEnabled(false);
    if (QLabel* d = lastDetail())
        d->setText(d->text().replace(S("Last Detail\nSlip/Inv. No."), S("Last Details\nInv/Slip")));
    rebuildPending();
}

void invshowprdsipadd::pick() { m_due->toggleCurrent(); }

// Runs for a tick and for its removal; the boxes are filled from the order line either way, and
// just the colours differ. m_recuid is set first and so stays on the line even if the query fails
// or the tick is gone.
void invshowprdsipadd::picked(qint64 euid, bool ticked)
{
    m_recuid = euid;
    Connection* c = Connection::get(ctx().compcn);
    const QString lines = orderTable(S("tpzrl"));
    if (!c || lines.isEmpty()) return;
    // An order line of 100 pcs with 40 already in pcsr is proposed with 60.
    const QString sql = S("SELECT amt, pcs - pcsr AS due, cut, ignorecut, meter, price, priceon, desa, desb, goodsdtl, spmarka, sprate, "
                          "sn, fressec, id_mchart, id_mpack, id_mcomp FROM %1 WHERE euid = %2")
                            .arg(lines, idText(euid));
    if (c->query(sql, kPicked) < 0) {
        msg::Box b{S("Error Query Execution ") + sql, S("ZAV::Server Error"), msg::Icon::Error};
        msg::show(b);
        return;
    }
    if (ResultSet* r = rs(kPicked); r && r->rowCount() > 0) {
        r->go(1);
        // The order line's values as they stand; the amount is worked out when a field is left.
        setNumber(S("amt"), r->num(S("amt")));
        setNumber(S("pcs"), r->num(S("due")));
        setNumber(S("cut"), r->num(S("cut")));
        setNumber(S("meter"), r->num(S("meter")));
        setNumber(S("price"), r->num(S("price")));
        setNumber(S("spprice"), r->num(S("sprate")));
        for (const char* t : {"priceon", "desa", "desb", "goodsdtl", "spmarka", "fressec"})
            setText(S(t), r->text(S(t)).trimmed());
        setText(S("sn"), r->integer(S("sn")) == 1 ? S("Y") : S("N"));
        // The grid shown stays the product's; the flag counts for the amount and the save.
        setIgnoreCut(r->logical(S("ignorecut")) || r->integer(S("ignorecut")) == 1);
        if (chart()) chart()->setSeleval(r->integer(S("id_mchart")));
        if (packing()) packing()->setSeleval(r->integer(S("id_mpack")));
        if (comp()) comp()->setSeleval(r->integer(S("id_mcomp")));
    }
    unUSE(kPicked);
    // An edited line keeps the colours stored with it; the order's colours are not loaded over
    // them.
    if (!addMode()) return;
    if (!ticked) {
        if (ResultSet* colours = rs(colourSet())) colours->zap();
        return;
    }
    if (colourBalance(euid, colourSet()) < 0) msg::serverError(c->lastError());
}

// With IS_CLRDES the pieces come from the colours. On a new line the sum replaces the box, even
// when it is 0; on an edited one a difference is asked about: colours of 20 and 30 against 45 pcs
// offer 50, and No keeps 45.
void invshowprdsipadd::piecesEntered()
{
    if (!on("IS_CLRDES")) return;
    editColours();
    Decimal sum;
    if (ResultSet* r = rs(colourSet()))
        for (r->first(); !r->eof(); r->skip()) sum += r->num(S("pcs"));
    if (addMode()) {
        setNumber(S("pcs"), sum);
    } else if (sum != number(S("pcs"))) {
        msg::Box b{S("Update PCS from Color Descripton ? "), S("Confirm"), msg::Icon::Warning, msg::Buttons::YesNo};
        if (msg::show(b) == msg::Answer::Yes) setNumber(S("pcs"), sum);
    }
}

void invshowprdsipadd::editColours()
{
    // The colours come from the order's balance: no new rows, and the colour itself is fixed.
    invshow_coloradd s(colourSet(), false, {true, false}, 0, this);
    s.exec();
}

// Copies the screen into one value, so that the checks and the save work on the same figures.
// Optional lists the screen does not have give 0.
OrderLine invshowprdsipadd::lineOnScreen() const
{
    OrderLine l;
    l.uid = invuid();
    l.euid = euid();
    l.addMode = addMode();
    l.book = m_book;
    l.branch = ctx().branchcode.trimmed().toLongLong();
    l.recuid = m_recuid;
    // Asked from the list, since m_recuid alone does not tell: it survives a removed tick.
    l.ticked = m_due->tickedLine(&l.listOrdered, &l.listIssued) != 0;
    l.oldrecuid = m_oldrecuid;
    l.oldpcs = m_oldpcs;
    l.openedProduct = m_openedProduct;
    l.challanNo = m_entry ? m_entry->headerBillNo() : QString();
    l.product = lookupId(product());
    l.taxCategory = lookupId(taxType());
    l.chart = chart() ? lookupId(chart()) : 0;
    l.packing = packing() ? lookupId(packing()) : 0;
    l.comp = comp() ? lookupId(comp()) : 0;
    l.foldCont = contractor() ? lookupId(contractor()) : 0;
    l.amt = number(S("amt"));
    l.cut = number(S("cut"));
    l.pcs = number(S("pcs"));
    l.meter = number(S("meter"));
    l.fullmeter = number(S("fullmeter"));
    l.price = number(S("price"));
    l.sprate = number(S("spprice"));
    l.netprice = number(S("netprice"));
    l.invdisc = number(S("invdisc"));
    l.invdiscamt = number(S("invdiscamt"));
    l.tpthan = number(S("tpthan"));
    l.ignorecut = ignoreCut();
    l.supernet = text(S("sn")) == u"Y";
    l.priceon = text(S("priceon")).trimmed();
    l.fressec = text(S("fressec")).trimmed();
    l.desa = text(S("desa")).trimmed();
    l.desb = text(S("desb")).trimmed();
    l.goodsdtl = text(S("goodsdtl")).trimmed();
    l.goodsdtlb = text(S("goodsdtlb")).trimmed();
    l.spmarka = text(S("spmarka")).trimmed();
    l.colourCursor = colourSet();
    // Saree rows for a saree product, else meter rows when the line ignores cut.
    l.bundleRows = detailGrid() != 2 && !ignoreCut();
    const auto num = [](ResultSet* r, int i, const char* col) {
        // A cell can hold a Decimal or something else, such as text; anything but a Decimal goes
        // through its string.
        const QVariant v = r->valueAt(i, S(col));
        return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : Decimal::fromString(v.toString());
    };
    if (l.bundleRows) {
        if (ResultSet* r = rs(bundleSet()))
            for (int i = 1; i <= r->rowCount(); ++i) l.details.push_back({num(r, i, "pcs"), num(r, i, "bdl"), {}, {}, {}});
    } else if (ResultSet* r = rs(detailGrid() == 2 ? sareeSet() : meterSet())) {
        for (int i = 1; i <= r->rowCount(); ++i)
            l.details.push_back({num(r, i, "pcs"), num(r, i, "meter"), num(r, i, "cut"), r->valueAt(i, S("colour")).toString().trimmed(),
                                 r->valueAt(i, S("designno")).toString().trimmed()});
    }
    completeLine(l);
    return l;
}

void invshowprdsipadd::focusOn(OrderLineFocus f)
{
    QWidget* w = nullptr;
    switch (f) {
    case OrderLineFocus::Stays: return;
    case OrderLineFocus::PendingList: w = m_due->list1(); break;
    case OrderLineFocus::Pcs: w = box(S("pcs")); break;
    case OrderLineFocus::Meter: w = box(S("meter")); break;
    case OrderLineFocus::TaxType: w = taxType(); break;
    case OrderLineFocus::Product: w = product(); break;
    case OrderLineFocus::Chart: w = chart(); break;
    case OrderLineFocus::Packing: w = packing(); break;
    case OrderLineFocus::Comp: w = comp(); break;
    }
    if (w) w->setFocus(Qt::OtherFocusReason);
}

// Returns true once the line is stored, whether the dialog then closes or stays for the next line.
// A refusal returns false, puts the focus where the check asks and keeps the dialog open with its
// entries.
bool invshowprdsipadd::saveLine()
{
    const OrderLine l = lineOnScreen();
    auto refused = [this](const OrderLineCheck& c) {
        msg::error(c.message, msg::kError);
        focusOn(c.focus);
        return false;
    };
    if (const OrderLineCheck c = checkBeforeTaxQuestion(l); !c.ok) return refused(c);
    // An empty question means the category needs no confirmation. Any answer but Yes goes back to
    // the tax list before anything is stored.
    if (const QString q = taxTypeQuestion(l.taxCategory); !q.isEmpty()) {
        msg::Box b{q, S("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 2};
        if (msg::show(b) != msg::Answer::Yes) {
            focusOn(OrderLineFocus::TaxType);
            return false;
        }
    }
    if (const OrderLineCheck c = checkAfterTaxQuestion(l); !c.ok) return refused(c);
    LineScreenHost* entry = m_entry;
    // The callback lets saveOrderLine run the host's cmdcalc and learn whether it succeeded; with
    // no host it reports success.
    const OrderLineSaveResult r = saveOrderLine(l, [entry] { return !entry || entry->cmdcalc(); });
    if (!r.ok) {
        if (!r.error.isEmpty()) msg::show({r.error, r.title, msg::Icon::Error});
        focusOn(r.focus);
        return false;
    }
    handover().euid21 = r.euid;
    if (entry) {
        entry->setCurrentLine(r.euid);
        entry->rebuildLineGrid();
    }
    if (!addMode()) {
        accept();
        return true;
    }
    m_oldrecuid = -99;
    // A limit of 0 means none. The count is taken after the save: with a limit of 5, the save that
    // brings the voucher to five lines shows the notice and closes. Without a connection the count
    // is 0 and entry goes on.
    if (m_itemLimit != 0) {
        Connection* c = Connection::get(ctx().compcn);
        const qint64 lines = c ? c->scalar(S("SELECT COUNT(*) FROM topenl WHERE uid = %1").arg(idText(invuid()))).toLongLong() : 0;
        if (lines >= m_itemLimit) {
            msg::show({S("Invoice Item Limit is Over"), S("ZAV::Info"), msg::Icon::Warning});
            accept();
            return true;
        }
    }
    prepareNext();
    return true;
}

// Clears the quantities and rates but not the product, the other lists or the descriptive texts,
// which carry over into the next line.
void invshowprdsipadd::prepareNext()
{
    for (const char* n : {"pcs", "cut", "meter", "price", "spprice", "amt"}) setNumber(S(n), {});
    // Padded on the left to ten places: "123" gets seven blanks before it.
    setText(S("baleno"), (m_entry ? m_entry->headerBillNo().trimmed() : QString()).rightJustified(10, u' '));
    for (const QString& set : {meterSet(), sareeSet(), bundleSet()})
        if (ResultSet* r = rs(set)) {
            const int rows = set == bundleSet() ? config().bundleRows : config().meterRows;
            // The rows are replaced by blank ones, not just removed, so that the grids have lines
            // to type in; the requery below must follow for them to show the new rows.
            r->zap();
            for (int i = 0; i < rows; ++i) r->append();
        }
    for (mygrid* g : {meterGrid(), sareeGrid(), bundleGrid()})
        if (g) g->requery();
    // Leaving the product runs productChosen, which rebuilds the pending list, so the next choice
    // is made from balances read after this save.
    product()->setFocus(Qt::OtherFocusReason);
}

void registerInvshowprdsipadd()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowprdsipadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowprdsipadd>();
        // A screen that fails to load is dropped, and the caller gets null instead of a dialog.
        if (!s->Load()) return nullptr;
        return s;
    });
}
