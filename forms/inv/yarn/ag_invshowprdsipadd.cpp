/*
 * Books an agency invoice line against an open order line picked from a due list. Ticking a row
 * copies its remaining pieces and terms into the fields; lineInput() then derives weight, discount
 * and charges, and the inherited arithmetic gives the amounts. m_recuid is the order line now
 * chosen, while m_oldrecuid and m_oldpcs remember what the stored line had drawn. On saving,
 * saveExtras() uses these three to return the old pieces before it takes the new ones, so they
 * must be set when a line is loaded and cleared when a new one is proposed.
 */
#include "ag_invshowprdsipadd.h"

#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "orderbook.h"
#include "orderlines.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sourcelinechecks.h"
#include "txt.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kPicked = QStringLiteral("agsippicked");

// What this screen changes of the plain agency line's fields: the weight per piece is entered,
// the charges are worked out, and the line shows its net amount, tax and final cost.
LineEntryConfig duesConfig()
{
    LineEntryConfig c = ag_invshowprdadd::agencyConfig();
    c.objectName = S("ag_invshowprdsipadd");
    c.cutZeroRefused = true;
    struct Change {
        const char* name;
        bool drop, shownOnly, calc;
        int digits;
        const char* caption;
    };
    // The three flags are drop, shownOnly and calc. A digits value of 0 or a null caption leaves
    // what the plain screen has.
    const Change changes[] = {
        {"pcs", false, false, true, 5, "Qty"},
        {"cut", false, false, true, 3, nullptr},
        {"tpt", false, true, false, 0, nullptr},
        {"insu", false, true, false, 0, nullptr},
        {"cart", false, true, false, 0, nullptr},
        {"tptrt", true, false, false, 0, nullptr},
        {"insurt", true, false, false, 0, nullptr},
        {"cartrt", true, false, false, 0, nullptr},
    };
    // The list is rebuilt in its old order, so fields without an entry pass through unchanged and
    // the three new figures land directly after Amount.
    QVector<LineField> fields;
    for (LineField f : c.fields) {
        const Change* ch = nullptr;
        for (const Change& x : changes)
            if (qstrcmp(x.name, f.name) == 0) ch = &x;
        if (ch && ch->drop) continue;
        if (ch) {
            f.shownOnly = ch->shownOnly;
            f.calc = ch->calc;
            if (ch->digits) f.digits = ch->digits;
            if (ch->caption) f.caption = ch->caption;
        }
        fields.push_back(f);
        if (qstrcmp(f.name, "gamt") == 0) {
            fields.push_back({"netamt", "Net Amount", 1, 2, true, false, false, 10});
            fields.push_back({"taxamt", "Tax Amount", 1, 2, true, false, false, 10});
            fields.push_back({"fcost", "Final Cost", 1, 2, true, false, false, 10});
        }
    }
    c.fields = fields;
    return c;
}

QString orderLines() { return orderTableQuiet(S("tpzrl")); }

} // namespace

// The result is filled by position, cartage, transport, insurance, so it depends on the order of
// the members in AgencyCharges. 10 pieces, weight 500 and goods 9800 at rates 2, 0.5 and 0.1 give
// 20, 250 and 9.80.
AgencyCharges agencyCharges(const Decimal& pcs, const Decimal& weight, const Decimal& goods, const InvoiceRates& r)
{
    return {pcs * r.cart, weight * r.tpt, goods * r.insu / Decimal(100)};
}

// Case and surrounding blanks do not matter. An empty or unknown letter gives no value rather than
// zero, which lets callers tell it apart and leave the entered weight alone.
std::optional<Decimal> expLocCut(const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    if (l == u"E") return Decimal::fromString(u"45.36");
    if (l == u"L") return Decimal::fromString(u"60.48");
    if (l == u"C") return Decimal(50);
    if (l == u"P") return Decimal(60);
    return std::nullopt;
}

ag_invshowprdsipadd::ag_invshowprdsipadd(QWidget* parent) : ag_invshowprdadd(duesConfig(), parent)
{
    // The search box is made first because the due list takes it in its constructor.
    m_srch = PcsDueList::makeSearchBox(this);
    m_due = new PcsDueList(m_srch, this);
    m_due->setMinimumHeight(130);
    m_due->setMaximumHeight(170);
    m_due->onToggle = [this](qint64 euid, bool ticked) { picked(euid, ticked); };
    // The agency's heads: the order line's desa is its design, desb its marka.
    m_due->setColumns({S("no"), S("dt"), S("baleno"), S("pcs"), S("pcsdue"), S("tik"), S("desa"), S("desb")},
                      S("Ref.No,Date,Conf.No.,Order,Bal.,#,Design,Marka"), S("90,70,80,90,90,10,150,150"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new lbl(S("lblsrch"), this, S("Search in List")));
    searchRow->addWidget(m_srch);
    searchRow->addStretch(1);
    if (auto* body = qobject_cast<QVBoxLayout*>(layout())) {
        // Above the buttons.
        const int at = std::max(0, body->count() - 1);
        // Both go in at the same index, so the search row, inserted second, pushes the list down
        // and ends up above it.
        body->insertWidget(at, m_due);
        body->insertLayout(at, searchRow);
    }
    txt* letter = box(S("fressec"));
    // Only the four letters known to expLocCut() pass; an empty box gets the message too.
    letter->refusal = [letter] {
        return expLocCut(letter->text()) ? QString() : S("E=Export,L=Local,P=Poplin,C=Cotton");
    };
    letter->onLostevent = [this] { expLocLeft(); };
    for (const char* n : {"tpt", "insu", "cart", "othadd", "othless"}) showControl(S(n), true);
    if (txt* t = box(S("taxamt"))) t->setEnabled(true);
    // The category is not open to the user here: productChosen() sets it from the voucher or the
    // product.
    taxType()->setEnabled(false);
}

ag_invshowprdsipadd::~ag_invshowprdsipadd()
{
    unUSE(PcsDueList::kCursor);
    unUSE(kPicked);
}

void ag_invshowprdsipadd::showEvent(QShowEvent* e)
{
    ag_invshowprdadd::showEvent(e);
    // The due list is filled on the first showing only; a later showing keeps the list and its
    // tick.
    if (m_opened) return;
    m_opened = true;
    rebuildDues(m_oldrecuid);
}

void ag_invshowprdsipadd::rebuildDues(qint64 tickedLine)
{
    // The ids are copied into locals, so the loader works with the values of this moment even if
    // the members change afterwards. The old order line goes along to the query as well.
    const qint64 prd = lookupId(product()), pty = party(), old = m_oldrecuid;
    m_due->build([pty, prd, old](const QString& cursor, QString* statement) {
        return loadPendingOrderLines(cursor, pty, prd, old, statement, true);
    }, tickedLine);
}

void ag_invshowprdsipadd::proposeLine()
{
    ag_invshowprdadd::proposeLine();
    // A line against dues takes its discount from the order line, not the payment term.
    setNumber(S("cdprcnt"), {});
    // Zero means no order line is chosen, and none has pieces to get back.
    m_recuid = m_oldrecuid = 0;
    m_oldpcs = {};
}

void ag_invshowprdsipadd::loadLine()
{
    ag_invshowprdadd::loadLine();
    // The inherited load has released its own cursor, so the row is read again for the two values
    // it does not keep. m_oldpcs has to be the stored count, not the box, because the user may
    // change the box before saving.
    const QString name = S("agsipline") + uniq();
    if (ResultSet* r = storedLine(name)) {
        m_recuid = m_oldrecuid = r->integer(S("uid_recuid"));
        m_oldpcs = r->num(S("pcs"));
    }
    unUSE(name);
    computeLine();
}

void ag_invshowprdsipadd::productChosen()
{
    ag_invshowprdadd::productChosen();
    // The rate of the product, its VAT rate under a category of state rate only.
    const qint64 cat = lookupId(taxType());
    // A category with cst 0 and strate 5 takes vatprice; one with cst 2, or with both rates 0,
    // takes price.
    const bool vat = taxCst(cat).isZero() && !taxStrate(cat).isZero();
    setNumber(S("price"), decimalOf(productValue(vat ? "vatprice" : "price")));
    computeLine();
    rebuildDues(m_oldrecuid);
}

void ag_invshowprdsipadd::expLocLeft()
{
    if (const std::optional<Decimal> cut = expLocCut(text(S("fressec")))) {
        setNumber(S("cut"), *cut);
        computeLine();
    }
}

void ag_invshowprdsipadd::tick() { m_due->toggleCurrent(); }

void ag_invshowprdsipadd::picked(qint64 euid, bool)
{
    m_recuid = euid;
    Connection* c = Connection::get(ctx().compcn);
    const QString lines = orderLines();
    if (!c || lines.isEmpty()) return;
    // What is still due is ordered less supplied: 100 ordered with 30 supplied offers 70 pieces.
    const QString sql = S("SELECT pcs - pcsr AS due, cut, meter, price, fressec, cdprcnt, amt FROM %1 WHERE euid = %2").arg(lines, idText(euid));
    if (c->query(sql, kPicked) < 0) {
        msg::show({S("Error Query Execution ") + sql, S("ZAV::Server Error"), msg::Icon::Error});
        return;
    }
    if (ResultSet* r = rs(kPicked); r && r->rowCount() > 0) {
        r->go(1);
        // The order line's values as they stand; the amounts follow when a field is left.
        setNumber(S("pcs"), r->num(S("due")));
        for (const char* n : {"cut", "meter", "price", "cdprcnt"}) setNumber(S(n), r->num(S(n)));
        setNumber(S("gamt"), r->num(S("amt")));
        setText(S("fressec"), r->text(S("fressec")).trimmed().toUpper());
    }
    unUSE(kPicked);
}

AgencyLineInput ag_invshowprdsipadd::lineInput() const
{
    AgencyLineInput in = ag_invshowprdadd::lineInput();
    // Weight comes from pieces times weight per piece and not from the meter box: 10 pieces of 50
    // make 500, at rate 20 a gross of 10000, and 9800 after 2 per cent.
    in.weight = number(S("pcs")) * number(S("cut"));
    in.cashDiscount = number(S("cdprcnt"));
    // The charges follow the goods amount after the discount.
    const AgencyLineAmounts goods = agencyLineAmounts({in.weight, in.rate, {}, {}, {}, {}, {}, {}, {}, in.cashDiscount});
    // Insurance is a percentage of the discounted goods amount, so that amount is worked out
    // first, with no charges in it. The charges never enter the gross, so the second calculation
    // arrives at the same one. When no parameters can be read the rates keep their initial values.
    InvoiceRates rates;
    std::optional<InvoiceRates> stored;
    if (readInvoiceRates(Connection::get(ctx().compcn), &stored) && stored) rates = *stored;
    const AgencyCharges ch = agencyCharges(number(S("pcs")), in.weight, goods.gross, rates);
    // Kept although the method is const, so that computeLine() can show exactly the charges that
    // went into the amounts.
    m_charges = ch;
    in.tpt = ch.tpt;
    in.insu = ch.insu;
    in.cart = ch.cart;
    return in;
}

void ag_invshowprdsipadd::computeLine()
{
    // This call must come first: it refreshes m_charges through lineInput(), and the charge boxes
    // below are filled from there.
    const AgencyLineAmounts a = amounts();
    setNumber(S("meter"), number(S("pcs")) * number(S("cut")));
    setNumber(S("cart"), m_charges.cart);
    setNumber(S("tpt"), m_charges.tpt);
    setNumber(S("insu"), m_charges.insu);
    setNumber(S("othadd"), a.othadd);
    setNumber(S("gamt"), a.gross);
    setNumber(S("netamt"), a.net);
    setNumber(S("taxamt"), a.tax);
    setNumber(S("fcost"), a.net + a.tax);
    setNumber(S("cost"), a.cost);
}

QVector<SaveCheck> ag_invshowprdsipadd::saveChecks()
{
    computeLine();
    // The tick is tested before the pieces, as the second check reads the ticked row's counts.
    QVector<SaveCheck> checks{
        refusal([this] { return m_due->tickedLine() == 0; }, "Please select Order/Assortment", m_due->list1()),
        refusal(
            [this] {
                if (setting(S("NEG_ORDCLR")).toBool()) return false;
                Decimal ordered, issued;
                m_due->tickedLine(&ordered, &issued);
                // On a changed line that stays on its order line, the pieces it already holds are
                // inside the issued count: with 100 ordered and 70 issued, 20 of them its own, own
                // is 20. A new line, or one moved to another order line, holds none there.
                const Decimal own = !addMode() && m_recuid == m_oldrecuid ? m_oldpcs : Decimal();
                return number(S("pcs")) > allowedPieces(ordered, issued, own);
            },
            kOverIssue, box(S("pcs"))),
    };
    checks << lineChecks();
    // Books of kind 2 may save a line without weight, which is why this check is not the inherited
    // one.
    checks << refusal([this] { return bookKind() != 2 && number(S("meter")).isZero(); }, "Zero Meter not allowed", box(S("meter")));
    return checks;
}

void ag_invshowprdsipadd::lineColumns(LineColumns& cols)
{
    ag_invshowprdadd::lineColumns(cols);
    // This link is what loadLine() later reads back as the old order line.
    cols.put(S("uid_recuid"), m_recuid);
    cols.put(S("ignorecut"), 0);
    // Generation copied the order's descriptions; a saved line is this screen's own.
    for (const char* n : {"priceon", "desa", "desb", "goodsdtl", "spmarka", "baleno"}) cols.put(S(n), QString());
    for (const char* n : {"sprate", "sn", "id_mchart", "id_mpack", "id_mcomp"}) cols.put(S(n), 0);
}

bool ag_invshowprdsipadd::saveExtras(Connection*, QString* error)
{
    // Inside the line's transaction: the old order line gives the old pieces back, then the
    // ticked one, locked, takes the line's pieces if its stored due still allows them.
    const QString lines = orderLines();
    m_refusalFocus = nullptr;
    // Copies the error out and remembers which control showRefusal() should focus, but only for
    // results carrying the plain error title.
    const auto failed = [&](const OrderLineSaveResult& r) {
        *error = r.error;
        if (r.title == msg::kError) m_refusalFocus = r.focus == OrderLineFocus::Pcs ? static_cast<QWidget*>(box(S("pcs"))) : m_due->list1();
        return false;
    };
    // The order of the two moves matters. With 100 ordered and 70 supplied, 20 of them this
    // line's, a change to 45 first brings supplied back to 50 and then fits; taking first would
    // find only 30 due.
    if (!addMode() && m_oldrecuid > 0) {
        const OrderLineSaveResult back = moveOrderLinePieces(lines, m_oldrecuid, m_oldpcs, -1, false, m_oldrecuid == m_recuid);
        if (!back.ok) return failed(back);
    }
    // NEG_ORDCLR lifts the limit here just as it does in saveChecks(), so both must read the same
    // setting.
    const OrderLineSaveResult take =
        moveOrderLinePieces(lines, m_recuid, number(S("pcs")), +1, !setting(S("NEG_ORDCLR")).toBool(), true);
    return take.ok || failed(take);
}

bool ag_invshowprdsipadd::showRefusal(const QString& error)
{
    // False means that no control was noted and the message has not been shown here. The pointer
    // is cleared after use so that it cannot steer a later error.
    if (!m_refusalFocus) return false;
    msg::error(error, msg::kError);
    m_refusalFocus->setFocus(Qt::OtherFocusReason);
    m_refusalFocus = nullptr;
    return true;
}

void ag_invshowprdsipadd::prepareNextLine()
{
    ag_invshowprdadd::prepareNextLine();
    // Discount and other less belong to the order line just used, so they do not carry over as
    // they do on the plain screen.
    for (const char* n : {"cdprcnt", "othless"}) setNumber(S(n), {});
    computeLine();
    // The counters moved: the list again, the chosen order line still ticked when it is open.
    rebuildDues(m_recuid);
}

void registerAgInvshowprdsipaddScreen()
{
    // As with the plain screen, the caller gets null when Load() fails.
    registerScreen(QStringLiteral("forms\\inv\\yarn\\ag_invshowprdsipadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ag_invshowprdsipadd>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
