/*
 * Supplies the specialised line-entry screens for grey vouchers, some built on the full grey line
 * form and others directly on the line-entry base. Each constructor hands the base a configuration
 * that names its fields, lists and product query, and the overrides then adjust what is proposed,
 * loaded, shown and stored. The forms that need the voucher's header read its row for the party,
 * and in some it must be loaded before the party can be shown or saved. Values travel from the
 * stored line or the host's current line into the controls, and go back out through the column set
 * built for saving. The unit challan form adds a list of pending receipts whose ticked row fills
 * the line. At the end, the forms are registered by name so that the rest of the program can open
 * them.
 */
#include "invshowgreypuradd.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "greyproposals.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(S(name)).toBool(); }
// Looked up on each call instead of being kept, so it follows ctx().compcn if that changes.
Connection* db() { return Connection::get(ctx().compcn); }
// The returned function owns its own QString copy of the text, so a check can ask for the message
// long after this call has ended.
auto fixed(const char* t)
{
    return [s = QString::fromLatin1(t)] { return s; };
}

const QString kGreyLotCaption = QStringLiteral("Last Lot for this grey :");

// The alternate form differs from the grey line in these points only.
LineEntryConfig alternateConfig()
{
    // Works on a copy, so the changes below do not reach the plain grey form, while later
    // additions to greyLineConfig() do arrive here.
    LineEntryConfig c = invshowgreyprdadd::greyLineConfig();
    c.objectName = S("invshowgreypuradd2");
    c.caption = S("Item Modification Window .");
    c.insertByLineProgram = true;
    // A product whose group row is missing is not offered (its HSN code is joined).
    c.productSql = S("SELECT p.name, g.hsncode, p.id, p.id_mstcat, p.id_mgrp, p.ignorecut, p.cut, p.price, p.priceon FROM mprd p "
                     "JOIN mgrp g ON g.id = p.id_mgrp ORDER BY p.name");
    // Fields are matched by exact name. If one is renamed in greyLineConfig(), its size here
    // silently stays that of the grey line.
    for (LineField& f : c.fields) {
        if (qstrcmp(f.name, "baleno") == 0) f.size = 10;
        if (qstrcmp(f.name, "psno") == 0) f.size = 15;
        if (qstrcmp(f.name, "pcs") == 0) f.size = 2;
    }
    c.fields.push_back({"vwmarka", "Viewer Marka", 0, 15});
    c.fields.push_back({"greylot", "", 0, 20, true});
    // The constructor attaches the leave handler to this list by name, so "gprdlist" must stay the
    // same in both places.
    c.lists.push_back({"gprdlist", "gprddisp", "Grey Quality Name",
                       [](const LineEntryBase&) { return S("SELECT name, id FROM mprd ORDER BY name"); }, "prd"});
    return c;
}

// Starts from an empty configuration, so nothing of the grey line is inherited: a field or list
// the short form needs must be named here. The case of "BALENO" matches the control lookups
// further down.
LineEntryConfig shortConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowgreypuradd3");
    c.caption = S("Item Modification Window .");
    c.variant = LineVariant::Configured;
    c.insertByLineProgram = true;
    c.cutZeroRefused = false;
    c.productSql = S("SELECT name, id, id_mstcat, id_mgrp, ignorecut, fressec, cut, price, isfall, pcsdoz, priceon FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = S("220");
    c.fields = {{"pcs", "Pcs", 1, 2}, {"BALENO", "Inward No.", 0, 10}, {"cut", "T.P.", 1, 0}};
    c.lists = {{"invRECmas", "recmasdisp", "Party", [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); },
                "acc", 3, "200,160,100"}};
    return c;
}

// Only the object name differs, so the fields and lists are those of the grey line.
LineEntryConfig poplConfig()
{
    LineEntryConfig c = invshowgreyprdadd::greyLineConfig();
    c.objectName = S("invshowgreyprdadd_popl");
    return c;
}

LineEntryConfig pucListConfig()
{
    LineEntryConfig c = invshowgreyprdadd::greyLineConfig();
    c.objectName = S("invshowgrey_puc_list_prdadd");
    return c;
}

// Gives no fields, lists or product query; what appears is left to the base's AmountOnly variant.
LineEntryConfig amountOnlyConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshow_newgrey_prdadd_scr_desa");
    c.variant = LineVariant::AmountOnly;
    return c;
}

} // namespace

// ---- The alternate form ---------------------------------------------------------------------

invshowgreypuradd2::invshowgreypuradd2(QWidget* parent) : invshowgreyprdadd(alternateConfig(), parent)
{
    // Possible only in the constructor body, once the base has built the list from the
    // configuration.
    list(S("gprdlist"))->onLeave = [this] { greyQualityLeft(); };
    box(S("greylot"))->hide();
}

bool invshowgreypuradd2::costCentre() const { return on("COSTCENTER"); }

// The same condition guards clearing, loading, showing and storing the field. Keep all four on it,
// or a hidden box could overwrite a stored value.
bool invshowgreypuradd2::viewerMarka() const { return subtype() == u"PUR" && on("ISVWMARKA"); }

// The header is read only after the base has loaded successfully. This form keeps its own copy
// because the base's header map is private.
bool invshowgreypuradd2::loadExtras(Connection* c)
{
    printareaname(S("invpurgretaddprd.txt"));
    return invshowgreyprdadd::loadExtras(c) && readHeaderRow(c, &m_head2);
}

bool invshowgreypuradd2::gstTaxKinds() const
{
    printareaname(S("invpurgretaddprdstc.txt"));
    return invshowgreyprdadd::gstTaxKinds();
}

void invshowgreypuradd2::proposeLine()
{
    invshowgreyprdadd::proposeLine();
    if (viewerMarka()) setText(S("vwmarka"), {});
}

void invshowgreypuradd2::loadLine()
{
    invshowgreyprdadd::loadLine();
    // A second read of the stored line under a unique cursor name, so that it cannot clash with
    // another open cursor.
    const QString name = S("greypur2line") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    if (bookKind() != 2) list(S("gprdlist"))->setSeleval(r->integer(S("id_mprdg")));
    if (viewerMarka()) setText(S("vwmarka"), r->text(S("vwmarka")).trimmed());
    // Without cost-centre working the psno box carries the lotno column. lineColumns() writes it
    // back by the same rule, so both must change together.
    if (!costCentre()) setText(S("psno"), r->text(S("lotno")).trimmed());
    unUSE(name);
}

void invshowgreypuradd2::showForSubtype()
{
    // The base decides visibility first and the lines below override it; called last, it would
    // undo them.
    invshowgreyprdadd::showForSubtype();
    showControl(S("grate"), false);
    showControl(S("psno"), true);
    showControl(S("vwmarka"), viewerMarka());
    showControl(S("fold"), subtype() == u"PUR");
    showControl(S("gprdlist"), true);
    // The rate, its basis, the amount and the tax type of a job receipt are kept, not shown.
    for (const char* n : {"stcList", "priceon", "price", "amt"}) showControl(S(n), !isPjr());
    if (isPjr()) showControl(S("invRECmas"), true);
    list(S("invRECmas"))->setEnabled(!isPjr());
    // Only the box is hidden. Its caption carries the last lot that greyQualityLeft() looks up.
    box(S("greylot"))->hide();
}

QString invshowgreypuradd2::greyLotText() const
{
    const QString t = findChild<lbl*>(S("lblgreylot"))->text();
    return t;
}

void invshowgreypuradd2::greyQualityLeft()
{
    const qint64 quality = lookupId(list(S("gprdlist")));
    const auto lot = lastGreyQualityLot(db(), quality, ctx().dtbegfyr, ctx().dtendfyr, headerDate());
    // With last lot A12 the caption ends in "Qlt:A12". With no lot the bare prefix is written, so
    // the lot of a previously chosen quality does not linger.
    setCaption(S("greylot"), S("Last Lot No for Grey Qlt:") + lot.value_or(QString()));
}

void invshowgreypuradd2::productChosen()
{
    // The grey line takes the product's rate; this form proposes its own.
    const Decimal rate = number(S("price"));
    invshowgreyprdadd::productChosen();
    // On Edit the method ends here: the rate stays as the base left it and no lot is proposed.
    if (!addMode()) return;
    setNumber(S("price"), rate);
    const qint64 prd = lookupId(product());
    // With this setting the lot comes from the party's numbering and the method stops, so the rate
    // noted above is kept. Otherwise the lot is proposed by product, and a rate found for product
    // and party replaces the noted one. A proposal that finds nothing leaves its box untouched.
    if (on("GREYBN2LOTNO")) {
        if (const auto lot = proposePartyLot(db(), family().invflh, invuid())) setText(S("psno"), *lot);
        return;
    }
    if (const auto lot = proposeProductLot(db(), prd, productValue("name").toString(), ctx().dtbegfyr, ctx().dtendfyr)) setText(S("psno"), *lot);
    if (const auto r = proposeGreyRate(db(), prd, party(), ctx().dtbegfyr, headerDate())) setNumber(S("price"), *r);
}

void invshowgreypuradd2::lineColumns(LineColumns& cols)
{
    // The base fills a separate set, because some of its columns must be dropped or replaced
    // before they reach the caller's set.
    LineColumns grey;
    invshowgreyprdadd::lineColumns(grey);
    // A purchase line's marka, chart and colour stay as stored on Edit.
    const QStringList keep = !addMode() && subtype() == u"PUR" ? QStringList{S("id_mmarka"), S("id_mchart"), S("id_mclr")} : QStringList();
    // The price is skipped for every subtype and put again just below from the box: 12.3456 goes
    // out as 12.346.
    for (const auto& [col, v] : grey.columns())
        if (!keep.contains(col) && col != u"price") cols.put(col, v);
    // The rate as entered (3 decimals), on Edit too.
    cols.put(S("price"), number(S("price")).rounded(3).toString(3));
    cols.put(S("id_mprdg"), listId(list(S("gprdlist"))));
    // Without cost-centre working the lot is what stands in the psno box. With it, a new line gets
    // an empty lot, and on Edit this form adds no lot of its own.
    if (!costCentre()) cols.put(S("lotno"), text(S("psno")).trimmed());
    else if (addMode()) cols.put(S("lotno"), QString());
    if (viewerMarka()) cols.put(S("vwmarka"), text(S("vwmarka")).trimmed());
    if (addMode()) cols.put(S("sprate"), number(S("sprate")).rounded(2).toString(2));
}

bool invshowgreypuradd2::saveExtras(Connection* c, QString* error)
{
    // A purchase line names the voucher's second party; a job receipt leaves the header.
    return isPjr() ? true : invshowgreyprdadd::saveExtras(c, error);
}

// ---- The short job-receipt form -------------------------------------------------------------

invshowgreypuradd3::invshowgreypuradd3(QWidget* parent) : LineEntryBase(shortConfig(), parent)
{
    // Click focus keeps the box out of the Tab order, since the number is normally proposed from
    // the voucher; it can still be clicked and changed.
    box(S("BALENO"))->setFocusPolicy(Qt::ClickFocus);
}

// Depends on the header row read by loadExtras(). The party shown, the inward number check and the
// stored id_mas2 all take their value from here.
qint64 invshowgreypuradd3::goodsOf() const { return decimalOf(m_head.value(S("id_mas2"))).toLongLong(); }

bool invshowgreypuradd3::loadExtras(Connection* c) { return readHeaderRow(c, &m_head); }

void invshowgreypuradd3::proposeLine()
{
    // Without a host the inward number is blank and the current line counts as empty.
    setNumber(S("pcs"), {});
    setNumber(S("cut"), {});
    setText(S("BALENO"), host() ? host()->partyBillNo().trimmed() : QString());
    // The first line of a voucher has no current line: the product list's remembered or first
    // entry, and no tax type until a product is left (it is not chosen here).
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    product()->setSeleval(cur.product ? cur.product : -1);
    proposeTaxType(cur.taxType, cur.product);
}

void invshowgreypuradd3::loadLine()
{
    const QString name = S("greyshortline") + uniq();
    ResultSet* r = storedLine(name);
    if (r) {
        setText(S("BALENO"), r->text(S("baleno")).trimmed());
        setNumber(S("cut"), r->num(S("cut")));
        setNumber(S("pcs"), r->num(S("pcs")));
        product()->setSeleval(r->integer(S("id_mprd")));
    }
    unUSE(name);
    // The tax type follows the host's current line, not the row just read.
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    proposeTaxType(cur.taxType, cur.product);
}

void invshowgreypuradd3::showForSubtype()
{
    // The voucher's party, shown only: none while the voucher has none.
    chooseIdOrNone(list(S("invRECmas")), goodsOf());
    list(S("invRECmas"))->setEnabled(false);
    // The operator cannot choose the tax type here; it comes from the current line or from the
    // product.
    taxType()->setEnabled(false);
    if (balanceLabel()) balanceLabel()->setText(S("."));
}

void invshowgreypuradd3::productChosen()
{
    // The tax type is the current line's; without one it is the product's.
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.taxType <= 0) productTaxType();
}

// A test that returns true stops the save. Product, tax category and pieces are tested before the
// inward number, which needs a database query and perhaps an answer.
QVector<SaveCheck> invshowgreypuradd3::saveChecks()
{
    QVector<SaveCheck> c;
    c.push_back({[this] { return listId(product()) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, product()});
    c.push_back(taxCategoryCheck());
    // Negative pieces are refused as well as zero: -1 and 0 stop, 0.5 passes.
    c.push_back({[this] { return number(S("pcs")) <= Decimal(); }, fixed("Pcs cant be zero, Please check"), S("ZAV::Error"),
                 msg::Icon::Error, box(S("pcs"))});
    // An inward number the party used this year in any voucher of the table: asked, No stops.
    c.push_back({[this] {
                     // On Edit the line's own euid goes along, so its stored number is not taken
                     // for a duplicate. A new line has none yet and passes -99.
                     const auto used = inwardNoUsed(db(), family().invfll, goodsOf(), text(S("BALENO")), ctx().dtbegfyr, ctx().dtendfyr,
                                                    addMode() ? -99 : euid());
                     // An empty result means the query failed, which differs from "not used". The
                     // save stops, because a duplicate could not be ruled out.
                     if (!used) {
                         msg::serverError(db()->lastError());
                         return true;
                     }
                     if (!*used) return false;
                     const msg::Box b{S("Inward No Already Entered, Please Check"), msg::kError, msg::Icon::Question, msg::Buttons::YesNo, 2};
                     // Anything but Yes stops, including closing the box. The test shows its own
                     // message, so the check's text is left empty.
                     return msg::show(b) != msg::Answer::Yes;
                 },
                 {}, msg::kError, msg::Icon::None, product(), true});
    return c;
}

void invshowgreypuradd3::lineColumns(LineColumns& cols)
{
    const QString inward = text(S("BALENO")).trimmed();
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), productValue("id_mgrp").toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    cols.put(S("pcs"), number(S("pcs")).rounded(2).toString(2));
    cols.put(S("cut"), number(S("cut")).rounded(2).toString(2));
    // One entry fills two columns: inward number 1042 is stored as both baleno and psno, on Add
    // and on Edit.
    cols.put(S("baleno"), inward);
    cols.put(S("psno"), inward);
    cols.put(S("id_mas2"), goodsOf());
    // The columns below are set once, when the line is created. On Edit they are left out, so
    // date, book and branch are not replaced by current values.
    if (!addMode()) return;
    cols.put(S("date"), headerDate());
    cols.put(S("id_mbook"), bookId());
    cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    cols.put(S("lotno"), QString());
    cols.put(S("fressec"), S("F"));
    // The form has no entry for these amounts and links, so a new line starts them at zero.
    for (const char* n : {"id_mmarka", "id_mchart", "id_mclr", "meter", "price", "amt", "pcsr", "uid_recuid", "uid_buid"}) cols.put(S(n), 0);
}

// Clears only the quantities and the balance. The inward number and product are left standing,
// which suits several lines of one receipt.
void invshowgreypuradd3::prepareNextLine()
{
    setNumber(S("pcs"), {});
    setNumber(S("cut"), {});
    if (balanceLabel()) balanceLabel()->setText(S("."));
    product()->setFocus();
}

// ---- The process-challan form and the amount-only note line ---------------------------------

invshowgreyprdadd_popl::invshowgreyprdadd_popl(QWidget* parent) : invshowgreyprdadd(poplConfig(), parent) {}

invshow_newgrey_prdadd_scr_desa::invshow_newgrey_prdadd_scr_desa(QWidget* parent) : LineEntryBase(amountOnlyConfig(), parent) {}

// ---- The unit challan line with the receipts' pick list ------------------------------------

invshowgrey_puc_list_prdadd::invshowgrey_puc_list_prdadd(QWidget* parent) : invshowgreyprdadd(pucListConfig(), parent)
{
    m_srch = PcsDueList::makeSearchBox(this);
    m_due = new PcsDueList(m_srch, this);
    m_due->setMinimumHeight(150);
    m_due->setMaximumHeight(190);
    m_due->canTick = [] { return true; };
    m_due->onToggle = [this](qint64 euid, bool ticked) { picked(euid, ticked); };
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new lbl(S("lblsrch"), this, S("Search in List")));
    searchRow->addWidget(m_srch);
    searchRow->addStretch(1);
    if (auto* body = qobject_cast<QVBoxLayout*>(layout())) {
        // Both inserts use the same index, so the list, inserted second, pushes the search row
        // down. With 4 items, at is 3: the list ends at 3, the search row at 4 and the former last
        // item at 5. The maximum keeps the index valid for an empty layout.
        const int at = std::max(0, body->count() - 1);
        body->insertLayout(at, searchRow);
        body->insertWidget(at, m_due);
    }
}

// The pick list's cursor has a fixed name and stays open while the form lives, because picked()
// reads rows from it; it is closed here.
invshowgrey_puc_list_prdadd::~invshowgrey_puc_list_prdadd() { unUSE(PcsDueList::kCursor); }

void invshowgrey_puc_list_prdadd::showForSubtype()
{
    invshowgreyprdadd::showForSubtype();
    // These names must match the column aliases in reloadPending(). Headings and widths are
    // matched by position, so a new column needs an entry in all three. The columns are set before
    // the list is filled.
    m_due->setColumns({S("no"), S("dt"), S("baleno"), S("lotno"), S("prdname"), S("pcs"), S("pcsdue"), S("tik")},
                      S("Ref.No,Date ,Inwd. No,Lot No,Product/Quality,PCS/Than, Bal.,#"), S("70,62,70,60,200,64,56,16"));
    reloadPending();
}

// Lists the party's job-receipt lines of the financial year that still have a balance, oldest
// first. A line of 100 pieces with 60 in pcsr shows 40 due; at 100 it drops out. The header is
// read anew on each call, so a changed party is picked up.
void invshowgrey_puc_list_prdadd::reloadPending()
{
    QVariantMap head;
    readHeaderRow(db(), &head);
    const qint64 goodsOf = decimalOf(head.value(S("id_mas2"))).toLongLong();
    const QString from = sqlq(dtos(ctx().dtbegfyr)), to = sqlq(dtos(ctx().dtendfyr));
    m_due->build(
        [goodsOf, from, to](const QString& cursor, QString* statement) {
            *statement = QStringLiteral("SELECT TRIM(l.bn) AS no, l.date AS dt, TRIM(l.baleno) AS baleno, TRIM(l.psno) AS lotno, p.name AS prdname, "
                                        "l.pcs, l.pcsr, l.pcs - l.pcsr AS pcsdue, ' ' AS tik, l.euid, l.id_mprd, l.id_mmarka "
                                        "FROM tpurl l JOIN mbook b ON b.id = l.id_mbook AND b.book = 'PJR' JOIN mprd p ON p.id = l.id_mprd "
                                        "WHERE l.id_mas2 = %1 AND l.date BETWEEN %2 AND %3 AND l.pcs - l.pcsr > 0 ORDER BY l.date, l.euid")
                             .arg(idText(goodsOf), from, to);
            // Only a negative query result is reported as failure, so a party with nothing pending
            // gives an empty list and not an error.
            return db()->query(*statement, cursor) < 0 ? -1 : 1;
        },
        0);
}

void invshowgrey_puc_list_prdadd::picked(qint64, bool ticked)
{
    // Unticking leaves the line as it was filled.
    if (!ticked) return;
    ResultSet* r = rs(PcsDueList::kCursor);
    const int row = m_due->tickedRow();
    // Row 0 means that no row is ticked.
    if (!r || row == 0) return;
    product()->setSeleval(r->valueAt(row, S("id_mprd")).toLongLong());
    // Runs the product's leave handling as if it had been chosen by hand. Marka and inward number
    // are set afterwards, so that nothing done there replaces them. The balance is not copied; the
    // pieces are still to be entered.
    productLeft(false);
    list(S("markalst"))->setSeleval(r->valueAt(row, S("id_mmarka")).toLongLong());
    setText(S("baleno"), r->valueAt(row, S("baleno")).toString().trimmed());
}

namespace {

// Builds a form and loads it before handing it over. If Load() fails, the form is destroyed and
// the caller gets a null pointer, which it must test for.
template <typename T>
ScreenFactory greyFormFactory()
{
    return []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        if (!s->Load()) return nullptr;
        return s;
    };
}

} // namespace

// Must run before any of these screens is opened by name. The last part of each key equals the
// object name in the form's configuration; keep them in step when adding a form.
void registerGreyLineForms()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowgreypuradd2"), greyFormFactory<invshowgreypuradd2>());
    registerScreen(QStringLiteral("forms\\inv\\invshowgreypuradd3"), greyFormFactory<invshowgreypuradd3>());
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyprdadd_popl"), greyFormFactory<invshowgreyprdadd_popl>());
    registerScreen(QStringLiteral("forms\\inv\\invshowgrey_puc_list_prdadd"), greyFormFactory<invshowgrey_puc_list_prdadd>());
    registerScreen(QStringLiteral("forms\\inv\\invshow_newgrey_prdadd_scr_desa"), greyFormFactory<invshow_newgrey_prdadd_scr_desa>());
}
