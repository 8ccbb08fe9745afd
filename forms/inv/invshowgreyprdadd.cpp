/*
 * Runs two line-entry screens for grey goods: one shared by many voucher subtypes, one for sales
 * with a grid of measured pieces. Each describes its fields and lists in a LineEntryConfig and
 * then fills in the hooks of LineEntryBase: propose or load a line, react to the product, compute,
 * check, and hand over the columns to save. The controls hold the working values; computeLine
 * reads them into a figures struct, has it calculated and writes the results back. The first
 * screen also depends on a header row read by loadExtras, from which later steps take accounts and
 * copied columns.
 */
#include "invshowgreyprdadd.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "greyline.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QLabel>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(S(name)).toBool(); }
// The text is copied into the closure, so a save check can ask for its message later.
auto fixed(const char* t)
{
    return [s = QString::fromLatin1(t)] { return s; };
}

Connection* db() { return Connection::get(ctx().compcn); }

// A number written with the decimals of its column in the line table.
QVariant colNumber(const QString& table, const QString& col, const Decimal& v)
{
    const CatField* f = Catalogue::instance().field(table, col);
    // A column the catalogue does not know gets two decimals: with three decimals in the catalogue
    // 12.345 keeps all its digits, without an entry it is rounded to two.
    const int dec = f ? f->dec : 2;
    return v.rounded(dec).toString(dec);
}

// ---- The grey line --------------------------------------------------------------------------

LineEntryConfig greyConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowgreyprdadd");
    c.caption = S("Item Modification Window..");
    c.variant = LineVariant::Configured;
    c.priceOnLetters = S("PMK");
    c.priceOnRefusal = S("P=PCS,M=METER,K=KG.");
    c.gstKindsWithoutDate = true;
    // Only name and hsncode are display columns; the others ride along because productChosen and
    // lineColumns read them through productValue. The LEFT JOIN keeps products that have no
    // matching group.
    c.productSql = S("SELECT p.name, g.hsncode, p.id, p.id_mstcat, p.id_mgrp, p.ignorecut, p.cut, p.price, p.priceon FROM mprd p "
                     "LEFT JOIN mgrp g ON g.id = p.id_mgrp ORDER BY p.name");
    c.productCols = 2;
    c.productWidths = S("220,80");
    c.fields = {
        {"baleno", "Bale No", 0, 15},        {"pcs", "Pcs", 1, 2, false, true},    {"cut", "Cut", 1, 2},
        {"meter", "Meter", 1, 2, false, true}, {"priceon", "Price On", 0, 1, false, true},
        {"price", "Rate", 1, 3, false, true}, {"amt", "Amount", 1, 2, true},        {"psno", "Lot No", 0, 10},
        {"fold", "Fold", 1, 2},               {"grate", "Grey Rate", 1, 2},         {"sprate", "Sales Bill Rate", 1, 3, false, true},
        {"desa", "Detail 1", 0, 40},          {"desb", "Detail 2", 0, 40},
        {"sr_bn", "Billed in Inv. No. (for GSTR2)", 0, 10}, {"sr_date", "Billed in Inv. Date (for GSTR2)", 3, 0},
    };
    c.lists = {
        {"invRECmas", "recmasdisp", "Party", [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); },
         "acc", 3, "200,160,100"},
        {"chrtlst", "chrtdisp", "Chart", [](const LineEntryBase&) { return S("SELECT name, id FROM mchart ORDER BY name"); }, "chartmas"},
        {"clrlst", "clrdisp", "Colour",
         [](const LineEntryBase& s) {
             return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name").arg(idText(lookupId(s.list(S("chrtlst")))));
         }},
        {"markalst", "markadisp", "Marka",
         [](const LineEntryBase& s) {
             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
         },
         "markamas"},
        {"chrglst", "chrgdisp", "Process Charges", [](const LineEntryBase&) { return S("SELECT name, id, rate FROM mcharg ORDER BY name"); },
         "", 2, "200,80"},
    };
    return c;
}

// showForSubtype hides all of these before it shows the ones a subtype uses. A new optional
// control has to be listed here, or it stays visible for subtypes that do not want it.
const QStringList kOptional = {"invRECmas", "chrtlst", "clrlst", "markalst", "chrglst", "psno", "fold",
                               "grate",     "sprate",  "desa",   "desb",     "sr_bn",   "sr_date"};

} // namespace

LineEntryConfig invshowgreyprdadd::greyLineConfig() { return greyConfig(); }

invshowgreyprdadd::invshowgreyprdadd(QWidget* parent) : invshowgreyprdadd(greyConfig(), parent) {}

invshowgreyprdadd::invshowgreyprdadd(const LineEntryConfig& config, QWidget* parent) : LineEntryBase(config, parent)
{
    lastDetail()->hide();
    // Colours are selected by the chart's id, so the colour query must run again after the chart
    // is left, or the list would still offer the colours of the earlier chart.
    list(S("chrtlst"))->onLeave = [this] { list(S("clrlst"))->onInitproc(); };
    list(S("markalst"))->onLeave = [this] { list(S("clrlst"))->onInitproc(); };
    list(S("chrglst"))->onLeave = [this] { chargeLeft(); };
}

bool invshowgreyprdadd::costCentre() const { return on("COSTCENTER"); }

// Decides in one place whether a line carries a marka. The same answer governs the list's refresh,
// its loading, its save check and whether lineColumns stores any list choice at all, so a change
// here reaches all of them.
bool invshowgreyprdadd::markaWorking() const
{
    return costCentre() && (is("PJR") || is("PUC") || is("PIC") || is("PSD") || isPur(1) || isPur(2));
}

bool invshowgreyprdadd::chargeWorking() const { return costCentre() && (is("PUC") || is("PIC") || isPur(1) || isPur(2)); }

// This test and greyMeterBoth exclude each other through the book kind. loadExtras replaces that
// kind with the book's own, so the answer is settled only after it has run.
bool invshowgreyprdadd::greyMeterOnly() const
{
    return is("PJR") && bookKind() == 2 && setting(S("JOBSTKTYPE")).toInt() == 3;
}

bool invshowgreyprdadd::greyMeterBoth() const
{
    return is("PJR") && bookKind() == 1 && setting(S("JOBSTKTYPE")).toInt() == 3;
}

qint64 invshowgreyprdadd::headerValue(const char* col) const { return decimalOf(m_head.value(S(col))).toLongLong(); }

QString invshowgreyprdadd::taxSide() const { return is("PUC") ? S("S") : S("P"); }

// Fills m_head, which headerValue and the new-line part of lineColumns read. The result of reading
// the header row is passed on as the result of the whole step.
bool invshowgreyprdadd::loadExtras(Connection* c)
{
    // The book's own kind, not the one the entry holds.
    setBookKind(int(decimalOf(c->scalar(QStringLiteral("SELECT bktype FROM mbook WHERE id = %1").arg(idText(bookId())))).toLongLong()));
    return readHeaderRow(c, &m_head);
}

void invshowgreyprdadd::proposeLine()
{
    for (const char* n : {"pcs", "cut", "meter", "price", "amt", "fold", "sprate"}) setNumber(S(n), {});
    // m_rateSpRate remembers the Sales Bill Rate last derived from the rate. Clearing it together
    // with the field lets the new line follow its rate again.
    m_rateSpRate = {};
    for (const char* n : {"desa", "desb", "sr_bn"}) setText(S(n), {});
    setText(S("priceon"), S("P"));
    // Without a host, a default HostLine stands in; a zero product means there is nothing to
    // repeat and the product list is left alone.
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    proposeTaxType(cur.taxType, cur.product);
    // The flag belongs to the product row now selected, so it is read after setSeleval.
    setIgnoreCut(productValue("ignorecut").toInt() == 1);
    if (is("PJR")) {
        setText(S("baleno"), host() ? host()->partyBillNo().trimmed() : QString());
        // The proposal looks at this book and the dates from dtbegfyr to dtendfyr.
        if (on("GLOTUNIVERS"))
            setText(S("psno"), proposeLot(db(), family().invfll, bookId(), ctx().dtbegfyr, ctx().dtendfyr));
    }
    // A null name means the subtype has no account column of its own in the header, and id_mas is
    // used instead.
    const char* account = headerAccountColumn();
    list(S("invRECmas"))->setSeleval(headerValue(account ? account : "id_mas"));
}

// Puts the stored line into the controls. The cursor name is made unique with uniq() so that two
// open screens do not share it, and unUSE releases it at the end.
void invshowgreyprdadd::loadLine()
{
    const QString line = S("greyline") + uniq();
    ResultSet* r = storedLine(line);
    if (!r) return;
    // num and str leave a control untouched when the stored row lacks the column, since the line
    // table depends on the voucher family.
    auto num = [&](const char* b, const char* col) {
        if (r->hasColumn(S(col))) setNumber(S(b), r->num(S(col)));
    };
    auto str = [&](const char* b, const char* col) {
        if (r->hasColumn(S(col))) setText(S(b), r->text(S(col)).trimmed());
    };
    // Kept so that saveChecks can tell whether the product was changed on a linked entry.
    m_loadedProduct = r->integer(S("id_mprd"));
    product()->setSeleval(m_loadedProduct);
    str("baleno", "baleno");
    for (const char* n : {"amt", "pcs", "cut", "fold", "price"}) num(n, n);
    // Books that keep only the gross meter store the typed figure in gmeter, and lineColumns
    // writes it back there; loading meter would show a different quantity.
    num("meter", greyMeterOnly() ? "gmeter" : "meter");
    if (is("PJR")) num("grate", "grate");
    str("priceon", "priceon");
    if (is("PCR") || is("PDR")) {
        str("desa", "desa");
        str("desb", "desb");
        str("sr_bn", "sr_bn");
        if (r->hasColumn(S("sr_date"))) box(S("sr_date"))->setValue(c8tod(r->text(S("sr_date")).trimmed()));
    }
    if (is("PJR")) str("psno", "psno");
    // This subtype keeps its lot in lotno but shows it in the same psno box; lineColumns makes the
    // reverse mapping.
    if (is("PUC")) str("psno", "lotno");
    if (is("PUC") || (costCentre() && (is("PIC") || is("PUR")))) list(S("chrglst"))->setSeleval(r->integer(S("id_mcharg")));
    if (costCentre() && (is("PIC") || is("PUR"))) num("sprate", "sprate");
    if (markaWorking()) list(S("markalst"))->setSeleval(r->integer(S("id_mmarka")));
    const char* account = headerAccountColumn();
    // Where the header has an account column, it wins over the party stored on the line.
    list(S("invRECmas"))->setSeleval(account ? headerValue(account) : r->integer(S("id_mas2")));
    chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    // The line's own flag replaces the product's, so a later change to the product does not alter
    // how an old line calculates. The column is accepted as a logical or as the number 1.
    setIgnoreCut(r->logical(S("ignorecut")) || r->integer(S("ignorecut")) == 1);
    unUSE(line);
}

// Sets the visible controls from a clean start. saveChecks and lineColumns test isHidden on the
// lists, so what is shown here also decides which choices are demanded and stored.
void invshowgreyprdadd::showForSubtype()
{
    for (const QString& n : kOptional) showControl(n, false);
    auto show = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) showControl(S(n), true);
    };
    const bool cc = costCentre();
    if (isPur(1)) {
        show({"fold"});
        if (cc) show({"invRECmas", "markalst"});
    } else if ((isPur(2) || is("PIC")) && cc) {
        show({"chrglst", "markalst", "sprate"});
        setCaption(S("baleno"), S("Ref.No."));
    } else if (is("PUC")) {
        show({"psno"});
        if (cc) {
            show({"chrglst", "markalst"});
            setCaption(S("baleno"), S("INWD.No."));
            if (on("CLRDYESTK")) show({"chrtlst", "clrlst"});
        }
    } else if (is("PJR")) {
        show({"psno", "invRECmas", "grate"});
        list(S("invRECmas"))->setEnabled(false);
        // This has to follow the show above, because it takes psno away again. The price boxes are
        // not in kOptional, so they are hidden here by name.
        if (greyMeterOnly())
            for (const char* n : {"psno", "price", "priceon"}) showControl(S(n), false);
        if (cc) show({"markalst"});
    } else if (is("PHR")) {
        show({"psno"});
    } else if (is("PSD")) {
        if (cc) show({"markalst"});
    } else if (is("PCR") || is("PDR")) {
        show({"desa", "desb", "sr_bn", "sr_date"});
    }
    cutRule();
    // A job receipt's stored lot shows; a proforma inward's is kept but not shown again.
    if (!addMode() && is("PHR")) setText(S("psno"), {});
}

void invshowgreyprdadd::productChosen()
{
    setIgnoreCut(productValue("ignorecut").toInt() == 1);
    // Price, price basis, cut and tax type come from the product only on a new line; an edited
    // line keeps the figures it was saved with.
    if (addMode()) {
        setText(S("priceon"), productValue("priceon").toString().trimmed());
        setNumber(S("price"), decimalOf(productValue("price")));
        setNumber(S("cut"), decimalOf(productValue("cut")));
        productTaxType();
    }
    cutRule();
    // The marka query filters by product, so it must run again or it would offer the markas of the
    // previous one.
    if (markaWorking()) list(S("markalst"))->onInitproc();
}

void invshowgreyprdadd::cutRule()
{
    box(S("cut"))->setEnabled(!ignoreCut());
    // Pieces times cut make the meter unless the product ignores the cut: then it is typed.
    box(S("meter"))->setReadOnly(!ignoreCut());
}

// Looks up the rate that saveExtras kept for the same party, product, marka and charge. Without a
// remembered rate the price stays as it is; the amount is recalculated in either case.
void invshowgreyprdadd::chargeLeft()
{
    if (addMode() && is("PUC") && bookKind() == 2) {
        const RateKey k{headerValue("id_mas"), lookupId(product()), lookupId(list(S("markalst"))), lookupId(list(S("chrglst")))};
        if (const auto rate = rememberedRate(db(), k)) setNumber(S("price"), *rate);
    }
    cmdAmtCal();
}

void invshowgreyprdadd::computeLine()
{
    GreyFigures f;
    f.pcs = number(S("pcs"));
    f.cut = number(S("cut"));
    f.meter = number(S("meter"));
    f.rate = number(S("price"));
    f.spRate = number(S("sprate"));
    // A new line's Sales Bill Rate is its rate until one of its own is typed.
    const bool follows = addMode() && (f.spRate.isZero() || f.spRate == m_rateSpRate);
    if (follows) f.spRate = {};
    f.priceOn = text(S("priceon"));
    f.ignoreCut = ignoreCut();
    f.jobReceipt = is("PJR");
    // Works on f in place: the fields read above go in and the results come back in the same
    // struct, so the boxes are written only after this call.
    greyLineAmount(f);
    if (follows) m_rateSpRate = f.spRate;
    // The cut box is overwritten only for a job receipt that ignores the cut; on other lines it
    // keeps what was typed.
    if (f.ignoreCut && f.jobReceipt) setNumber(S("cut"), f.cut);
    setNumber(S("meter"), f.meter);
    setNumber(S("amt"), f.amount);
    setNumber(S("sprate"), f.spRate);
}

// A predicate that returns true stops the save. The lambdas run at save time and read the controls
// as they are then, not as they were when the list was built.
QVector<SaveCheck> invshowgreyprdadd::saveChecks()
{
    QVector<SaveCheck> c;
    // The predicate finds out which of two messages applies and the text closure reads it
    // afterwards, so both share one string that outlives this method.
    auto lotText = std::make_shared<QString>();
    c.push_back({[this, lotText] {
                     if (!(is("PJR") && costCentre() && on("GMTRCOSTLOT"))) return false;
                     const auto used = lotUsedElsewhere(db(), text(S("psno")), invuid(), ctx().dtbegfyr, ctx().dtendfyr);
                     *lotText = used ? S("Duplicate Lot No.") : db()->lastError();
                     // An empty optional means the query failed. That stops the save too, with the
                     // database's own message, since a duplicate cannot be ruled out; only a
                     // definite "not used" passes.
                     return !used || *used;
                 },
                 [lotText] { return *lotText; }, msg::kError, msg::Icon::Error, box(S("psno"))});
    c.push_back({[this] { return listId(product()) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, product()});
    c.push_back(taxCategoryCheck());
    c.push_back({[this] { return number(S("pcs")) <= Decimal(); }, fixed("Pcs cant be zero, Please check"), S("ZAV::Error"),
                 msg::Icon::Error, box(S("pcs"))});
    // Compared with the product as loaded, so a linked entry can still be saved with other changes
    // as long as its product stays the same.
    c.push_back({[this] { return !addMode() && is("PJR") && handover().EntryCrossedLinkd && listId(product()) != m_loadedProduct; },
                 fixed("Can't Change Product name, entry linked with other transaction"), msg::kError, msg::Icon::Error, product()});
    const QVector<std::pair<const char*, const char*>> required = {
        {"chrglst", "Error in Process Charge List"}, {"chrtlst", "Error in Chart List"}, {"clrlst", "Error in Color List"}};
    // A list the book does not show is not asked for.
    for (const auto& [name, why] : required) {
        dropdownlst* d = list(S(name));
        c.push_back({[this, d] { return chargeWorking() && !d->isHidden() && listId(d) == 0; }, fixed(why), msg::kError,
                     msg::Icon::Error, d});
    }
    dropdownlst* marka = list(S("markalst"));
    // No isHidden test is needed here: showForSubtype shows the marka list in each case where
    // markaWorking is true.
    c.push_back({[this, marka] { return markaWorking() && listId(marka) == 0; }, fixed("Error in Marka List"), msg::kError,
                 msg::Icon::Error, marka});
    return c;
}

// Collects what is written to the line row. The common columns come first; a new line then gets
// its header copies and all list ids and returns, while an edit adds only the columns its subtype
// owns and leaves the rest of the stored row as it was.
void invshowgreyprdadd::lineColumns(LineColumns& cols)
{
    const QString table = family().invfll;
    auto n = [&](const char* col, const Decimal& v) { cols.put(S(col), colNumber(table, S(col), v)); };
    const Decimal typed = number(S("meter"));
    const bool cc = costCentre();
    const char* account = headerAccountColumn();
    const qint64 party2 = account ? headerValue(account) : listId(list(S("invRECmas")));
    const QString lot = text(S("psno")).trimmed();
    const QString lotCol = is("PUC") ? S("lotno") : S("psno");
    // A list hidden for the book stores no choice, whatever its rows.
    auto idOf = [&](const char* name) {
        dropdownlst* d = list(S(name));
        return markaWorking() && !d->isHidden() ? listId(d) : 0;
    };

    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), productValue("id_mgrp").toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    n("amt", number(S("amt")));
    n("cut", number(S("cut")));
    n("pcs", number(S("pcs")));
    // With only the gross meter in use, a new row starts with a zero meter, while an edit leaves
    // the stored meter alone. The typed figure goes to gmeter.
    if (greyMeterOnly()) {
        n("gmeter", typed);
        if (addMode()) n("meter", {});
    } else if (greyMeterBoth()) {
        n("gmeter", typed);
        n("meter", typed);
    } else {
        n("meter", typed);
    }
    // loadLine fills these boxes only for PCR and PDR. Writing them on an edit of another subtype
    // would replace stored text with empty boxes, so there they are written only on a new line.
    if (is("PCR") || is("PDR") || addMode()) {
        cols.put(S("desa"), text(S("desa")));
        cols.put(S("desb"), text(S("desb")));
    }
    n("fold", number(S("fold")));
    cols.put(S("ignorecut"), ignoreCut() ? 1 : 0);
    cols.put(S("priceon"), text(S("priceon")).trimmed());
    n("price", number(S("price")));
    cols.put(S("baleno"), text(S("baleno")).trimmed());
    // The same rule holds for the grey rate, which loadLine reads only for PJR; a new line of
    // another subtype gets zero.
    if (is("PJR")) n("grate", number(S("grate")));
    else if (addMode()) n("grate", {});
    if (is("PCR") || is("PDR")) {
        cols.put(S("sr_bn"), text(S("sr_bn")).trimmed());
        const QDate d = box(S("sr_date"))->value().toDate();
        // An empty or invalid date is stored as an empty string.
        cols.put(S("sr_date"), d.isValid() ? dtos(d) : QString());
    }

    if (addMode()) {
        cols.put(S("id_mbook"), bookId());
        cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
        cols.put(S("date"), headerDate());
        // A new line repeats these header values in its own row. Columns that are missing or null
        // in the header are skipped, so they are not written at all.
        QStringList fromHead = {S("bn"), S("id_mas"), S("id_magt"), S("cscr")};
        if (is("PIC") || is("PUC")) fromHead << S("id_munit") << S("unitch") << S("chonly");
        if (is("PUC")) fromHead << S("id_recmas");
        for (const QString& h : fromHead)
            if (const QVariant v = m_head.value(h); v.isValid() && !v.isNull()) cols.put(h, v);
        cols.put(S("id_mas2"), party2);
        cols.put(lotCol, lot);
        n("sprate", number(S("sprate")));
        cols.put(S("fressec"), S("F"));
        for (const char* l : {"chrglst", "chrtlst", "clrlst", "markalst"}) {
            static const QMap<QString, QString> col = {{S("chrglst"), S("id_mcharg")}, {S("chrtlst"), S("id_mchart")},
                                                       {S("clrlst"), S("id_mclr")}, {S("markalst"), S("id_mmarka")}};
            cols.put(col.value(S(l)), idOf(l));
        }
        return;
    }
    // Edit: the columns of the subtype.
    if (is("PJR")) {
        cols.put(S("id_mas2"), party2);
        if (cc) cols.put(S("id_mmarka"), idOf("markalst"));
        cols.put(S("psno"), lot);
    } else if (is("PUC")) {
        if (cc) {
            cols.put(S("id_mmarka"), idOf("markalst"));
            cols.put(S("id_mcharg"), idOf("chrglst"));
            if (host() && host()->unitType() == 1) {
                cols.put(S("id_mchart"), idOf("chrtlst"));
                cols.put(S("id_mclr"), idOf("clrlst"));
            }
        } else {
            cols.put(S("id_mas2"), party2);
        }
        cols.put(S("lotno"), lot);
    } else if (cc && (is("PIC") || isPur(2))) {
        cols.put(S("id_mmarka"), idOf("markalst"));
        cols.put(S("id_mcharg"), idOf("chrglst"));
        n("sprate", number(S("sprate")));
    } else if (cc && (isPur(1) || is("PSD"))) {
        cols.put(S("id_mas2"), party2);
        cols.put(S("id_mmarka"), idOf("markalst"));
    } else {
        cols.put(S("id_mas2"), party2);
    }
}

// Does the follow-up writes that belong to a saved line, on the connection it is given. Each
// failure returns false with its text in error, and the later steps are then not run.
bool invshowgreyprdadd::saveExtras(Connection* c, QString* error)
{
    const qint64 prd = listId(product());
    if (isPur(1) || isPur(5) || is("PSD") || is("PCR") || is("PDR")) {
        if (c->exec(QStringLiteral("UPDATE %1 SET id_mas2 = %2 WHERE uid = %3")
                        .arg(family().invflh, idText(listId(list(S("invRECmas")))), idText(invuid())))
            < 0) {
            *error = c->lastError();
            return false;
        }
        if (c->affectedRows() < 1) {
            *error = S("The voucher was removed by another desktop");
            return false;
        }
    }
    // Keeps the rate under the key that chargeLeft looks up, so the next new line with the same
    // four choices is offered it.
    if (is("PUC") && bookKind() == 2) {
        const RateKey k{headerValue("id_mas"), prd, listId(list(S("markalst"))), listId(list(S("chrglst")))};
        if (!keepRate(c, k, number(S("price")), headerDate(), error)) return false;
    }
    if (is("PJR") && costCentre()) {
        dropdownlst* marka = list(S("markalst"));
        if (!keepStamp(c, headerValue("id_mas"), prd, listId(marka), listValue(marka, S("name")).toString(), error)) return false;
    }
    return true;
}

// Clears the quantities and rates for another line. Product, bale and lot numbers, fold, price
// basis and list choices are left standing here, so they carry over.
void invshowgreyprdadd::prepareNextLine()
{
    // The Sales Bill Rate too, which a new line takes from its own rate.
    for (const char* n : {"pcs", "cut", "meter", "price", "amt", "sprate"}) setNumber(S(n), {});
    m_rateSpRate = {};
    for (const char* n : {"desa", "desb", "sr_bn"}) setText(S(n), {});
    box(S("sr_date"))->setValue(QDate());
    product()->setFocus();
}

// ---- The grey sales line --------------------------------------------------------------------

namespace {

LineEntryConfig greySalesConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowgreysalesprdadd");
    c.variant = LineVariant::Configured;
    c.productSql = S("SELECT name, pack, id, id_mgrp, id_mstcat FROM mprd ORDER BY name");
    c.productCols = 2;
    c.productWidths = S("220,120");
    c.fields = {
        {"baleno", "Bale No", 0, 15},          {"pcs", "Pcs/THAN", 1, 2, false, true}, {"gmeter", "Gross.Meter", 1, 2, false, true},
        {"fold", "Fold", 1, 2, false, true},   {"meter", "Meter", 1, 2, true},           {"price", "Rate", 1, 3, false, true},
        {"amt", "Amount", 1, 2, true},         {"bales", "No.Bales", 1, 0},
    };
    c.lists = {{"packlst", "packdisp", "Packing", [](const LineEntryBase&) { return S("SELECT name, id FROM mpack ORDER BY name"); },
                "packmas"}};
    // Fields and headings are paired by position, so both lists must keep the same order: designno
    // appears as WEAVER, colour as LOOM NO and cut as PCS WT.
    c.pieceGridFields = {S("designno"), S("colour"), S("meter"), S("cut")};
    c.pieceGridHeads = {S("WEAVER"), S("LOOM NO"), S("METER"), S("PCS WT")};
    return c;
}

} // namespace

invshowgreysalesprdadd::invshowgreysalesprdadd(QWidget* parent) : LineEntryBase(greySalesConfig(), parent)
{
    showControl(S("bales"), false);
}

QString invshowgreysalesprdadd::taxSide() const { return subtype().startsWith(u'S') ? S("S") : S("P"); }

// Outside SLI the header's bill number is proposed, padded on the left to ten characters: 1234
// gets six blanks in front. For SLI the book's newest line, by uid and then euid, gives the
// number; before a save only lines within dtbegfyr and dtendfyr count, after it the whole book.
QString invshowgreysalesprdadd::baleProposal(bool afterSave) const
{
    if (subtype() != u"SLI") return (host() ? host()->headerBillNo().trimmed() : QString()).rightJustified(10, u' ');
    const QString table = family().invfll;
    const QString sql = afterSave ? QStringLiteral("SELECT baleno FROM %1 WHERE id_mbook = %2 ORDER BY uid DESC, euid DESC LIMIT 1")
                                        .arg(table, idText(bookId()))
                                  : QStringLiteral("SELECT baleno FROM %1 WHERE id_mbook = %2 AND date BETWEEN %3 AND %4 "
                                                   "ORDER BY uid DESC, euid DESC LIMIT 1")
                                        .arg(table, idText(bookId()), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    const QVariant last = db()->scalar(sql);
    // After a save the number always moves on. On opening it does so only with BALEININV set;
    // otherwise the last number is offered unchanged.
    if (afterSave || on("BALEININV")) return nextBaleNo(last.toString());
    return last.toString();
}

void invshowgreysalesprdadd::proposeLine()
{
    for (const char* n : {"pcs", "meter", "price", "amt", "gmeter", "bales"}) setNumber(S(n), {});
    setNumber(S("fold"), Decimal(100));
    setText(S("baleno"), baleProposal(false));
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    proposeTaxType(cur.taxType, cur.product);
}

void invshowgreysalesprdadd::loadLine()
{
    Connection* c = db();
    const QString line = S("greysalesline") + uniq();
    if (ResultSet* r = storedLine(line)) {
        for (const char* n : {"amt", "pcs", "meter", "price", "fold", "gmeter", "bales"})
            if (r->hasColumn(S(n))) setNumber(S(n), r->num(S(n)));
        setText(S("baleno"), r->text(S("baleno")));
        product()->setSeleval(r->integer(S("id_mprd")));
        if (r->hasColumn(S("id_mpack"))) list(S("packlst"))->setSeleval(r->integer(S("id_mpack")));
        chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    }
    unUSE(line);
    // Such lines have no piece rows to read. writeLineDetails makes the same test, and the two
    // must agree or pieces would be written that are never loaded.
    if (subtype() == u"PUR" || family().invflld.isEmpty()) return;
    const QString det = S("greysalesdetail") + uniq();
    if (c->query(QStringLiteral("SELECT pcs, meter, color, cut, designno FROM %1 WHERE euid = %2").arg(family().invflld, idText(euid())), det) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    ResultSet* d = rs(det);
    ResultSet* t = rs(meterSet());
    // The rows already in the grid's set are removed first, or the stored pieces would be added
    // beneath them.
    t->zap();
    // The table's color column becomes colour in the grid, and writeLineDetails maps it back.
    // Blank rows then fill the grid up to meterRows: with 10 rows and 3 stored pieces 7 are added,
    // with 12 pieces none.
    for (d->first(); !d->eof(); d->skip())
        t->append({{S("designno"), d->text(S("designno")).trimmed()},
                   {S("pcs"), QVariant::fromValue(d->num(S("pcs")))},
                   {S("meter"), QVariant::fromValue(d->num(S("meter")))},
                   {S("colour"), d->text(S("color")).trimmed()},
                   {S("cut"), QVariant::fromValue(d->num(S("cut")))}});
    while (t->rowCount() < config().meterRows) t->append();
    unUSE(det);
    // The set was changed behind the grid, so the grid has to read it again.
    meterGrid()->requery();
}

// On a new line, proposes the price from the line with the highest euid for this party and product
// and shows its details. An edited line keeps its own price and tax type.
void invshowgreysalesprdadd::productChosen()
{
    if (!addMode()) return;
    productTaxType();
    Connection* c = db();
    const QString last = S("greysaleslast") + uniq();
    if (c->query(QStringLiteral("SELECT * FROM %1 WHERE id_mas = %2 AND id_mprd = %3 ORDER BY euid DESC LIMIT 1")
                     .arg(family().invfll, idText(party()), idText(lookupId(product()))),
                 last) > 0) {
        if (ResultSet* r = rs(last); r && r->rowCount() > 0) {
            r->go(1);
            // SELECT * returns whatever columns the family's table has, so a missing one gives
            // empty text here.
            auto t = [&](const char* col) { return r->hasColumn(S(col)) ? r->text(S(col)).trimmed() : QString(); };
            setNumber(S("price"), r->num(S("price")));
            const QString bn = t("bn");
            lastDetail()->setText(QStringLiteral("Last Detail\nSlip/Inv. No. %1\nDate %2\nPrice %3\nSp.Marka %4\nSp.Price %5")
                                      .arg(bn.isEmpty() ? t("baleno") : bn, c8toc(t("date")), r->num(S("price")).toString(2), t("spmarka"),
                                           r->hasColumn(S("sprate")) ? r->num(S("sprate")).toString(2) : QString()));
        }
    }
    unUSE(last);
}

// Gross meter, fold and rate go in; meter and amount come out. Both output boxes are overwritten
// on each call.
void invshowgreysalesprdadd::computeLine()
{
    GreySalesFigures f;
    f.gmeter = number(S("gmeter"));
    f.fold = number(S("fold"));
    f.rate = number(S("price"));
    greySalesAmount(f);
    setNumber(S("meter"), f.meter);
    setNumber(S("amt"), f.amount);
}

// Element i of the result belongs to row i + 1 of the set, whose rows count from 1; piecesMoved
// relies on this pairing.
QVector<Decimal> invshowgreysalesprdadd::gridMeters() const
{
    QVector<Decimal> out;
    if (ResultSet* r = rs(meterSet()))
        for (int i = 1; i <= r->rowCount(); ++i) out << decimalOf(r->valueAt(i, S("meter")));
    return out;
}

// Counts through pieceSum just as piecesMoved does, so the limit check and the Pcs box agree on
// what a piece is.
int invshowgreysalesprdadd::gridPieces() const { return pieceSum(gridMeters()).pieces; }

void invshowgreysalesprdadd::piecesMoved()
{
    const QVector<Decimal> meters = gridMeters();
    ResultSet* r = rs(meterSet());
    for (int i = 0; i < meters.size(); ++i) {
        // A row with a meter stands for one piece; a row without one is compared with its own pcs
        // and so left alone. Meters of 50, 0 and 48.5 put 1 in the first and third rows.
        const Decimal want = meters[i].isZero() ? decimalOf(r->valueAt(i + 1, S("pcs"))) : Decimal(1);
        // Writing only on a difference avoids moving the set's current row when nothing changes.
        if (decimalOf(r->valueAt(i + 1, S("pcs"))) != want) {
            r->go(i + 1);
            r->setValue(S("pcs"), QVariant::fromValue(want));
        }
    }
    const PieceSum s = pieceSum(meters);
    setNumber(S("pcs"), Decimal(s.pieces));
    // Replaces a typed gross meter with the grid's total. It must come before computeLine, which
    // reads the box.
    setNumber(S("gmeter"), s.meter);
    computeLine();
}

QVector<SaveCheck> invshowgreysalesprdadd::saveChecks()
{
    QVector<SaveCheck> c;
    c.push_back({[this] {
                     const int limit = setting(S("GRYCHLMTRDLMT")).toInt();
                     // A limit of 0 turns the question off. With a limit of 20, 18 pieces raise it
                     // and 20 do not; answering Yes lets the save go on with fewer.
                     if (limit == 0 || gridPieces() >= limit) return false;
                     const msg::Box b{S("LIMIT FOR METER DETAIL ") + QString::number(limit) + S(" REQUIRED"), QString(), msg::Icon::Question,
                                      msg::Buttons::YesNo, 2};
                     return msg::show(b) != msg::Answer::Yes;
                 },
                 {}, msg::kError, msg::Icon::None, meterGrid(), true});
    // The checks from here on only read the controls; the tests for pieces and meter refuse
    // negative figures as well as zero.
    c.push_back({[this] { return listId(product()) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, product()});
    c.push_back(taxCategoryCheck());
    c.push_back({[this] { return !number(S("pcs")).isPositive(); }, fixed("Zero Pcs not allowed"), msg::kError, msg::Icon::Error, box(S("pcs"))});
    c.push_back({[this] { return !number(S("meter")).isPositive(); }, fixed("Zero Meter not allowed"), msg::kError, msg::Icon::Error,
                 box(S("meter"))});
    return c;
}

void invshowgreysalesprdadd::lineColumns(LineColumns& cols)
{
    const QString table = family().invfll;
    auto n = [&](const char* col, const Decimal& v) { cols.put(S(col), colNumber(table, S(col), v)); };
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), productValue("id_mgrp").toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    n("amt", number(S("amt")));
    n("pcs", number(S("pcs")));
    n("meter", number(S("meter")));
    cols.put(S("priceon"), S("M"));
    cols.put(S("id_mpack"), listId(list(S("packlst"))));
    // The rate as entered (3 decimals), so the amount is meter x the stored rate.
    n("price", number(S("price")));
    const QString bale = text(S("baleno"));
    // The length is counted without blanks. A proposal of 1234 padded to ten characters counts 4
    // and is stored trimmed; a number with ten or more characters is stored exactly as typed,
    // including outer blanks.
    cols.put(S("baleno"), QString(bale).remove(u' ').size() < 10 ? bale.trimmed() : bale);
    n("bales", number(S("bales")));
    n("fold", number(S("fold")));
    n("gmeter", number(S("gmeter")));
}

// Replaces the line's piece rows as a whole, so saving the same line again does not double them.
bool invshowgreysalesprdadd::writeLineDetails(Connection* c, QString* error)
{
    if (subtype() == u"PUR" || family().invflld.isEmpty()) return true;
    QVector<QVariantList> rows;
    if (ResultSet* r = rs(meterSet()))
        for (int i = 1; i <= r->rowCount(); ++i) {
            const Decimal m = decimalOf(r->valueAt(i, S("meter")));
            // Blank filler rows and pieces without a meter are not stored.
            if (m.isZero()) continue;
            // The values must stand in the order of the column names passed to rowsInsertSql
            // below. Each row is one piece, its meter rounded to 3 decimals and its cut to 2:
            // 48.1256 becomes 48.126.
            rows.push_back({invuid(), euid(), QVariant::fromValue(Decimal(1)), QVariant::fromValue(m.rounded(3)),
                            r->valueAt(i, S("colour")).toString().trimmed(), QVariant::fromValue(decimalOf(r->valueAt(i, S("cut"))).rounded(2)),
                            r->valueAt(i, S("designno")).toString().trimmed()});
        }
    QString ins;
    if (rowsInsertSql(family().invflld, {S("uid"), S("euid"), S("pcs"), S("meter"), S("color"), S("cut"), S("designno")}, rows, &ins) < 0) {
        *error = S("the piece rows could not be gathered");
        return false;
    }
    QString sql = QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND euid = %3").arg(family().invflld, idText(invuid()), idText(euid()));
    // The delete comes first and is sent even when there is nothing to insert, so emptying the
    // grid also removes the pieces stored earlier.
    if (!ins.isEmpty()) sql += u';' + ins;
    if (c->exec(sql) < 0) {
        *error = c->lastError();
        return false;
    }
    return true;
}

// Must run after the line is stored, because for SLI the next bale number is worked out from the
// newest row in the table. The packing choice is left as it was.
void invshowgreysalesprdadd::prepareNextLine()
{
    for (const char* n : {"pcs", "meter", "price", "gmeter", "amt"}) setNumber(S(n), {});
    setNumber(S("fold"), Decimal(100));
    setText(S("baleno"), baleProposal(true));
    product()->setFocus();
}
