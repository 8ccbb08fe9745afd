/*
 * Enters one line whose pieces are picked from a lot: LineEntryBase drives the hooks, lotLeft
 * checks the lot and notes its balance, and pieceDetails builds a working set of piece rows, opens
 * the picking screen and checks the result. Save stays disabled until that check passes for the
 * current product, marka and lot, kept as m_cleanKey, and leaving one of them changed closes it
 * again. Pieces and meters are sums over the working set, not typed figures. saveExtras then takes
 * the pieces from stock and, in a job-work book, keeps the rate that chargeLeft proposes on later
 * lines.
 */
#include "invshowpuc_prd_lot.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "greyline.h"
#include "handover.h"
#include "invmtr_lotissueadd_gd.h"
#include "invshowgdprdadd.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString P(const char* s) { return QString::fromLatin1(s); }
auto fixedText(const char* t)
{
    return [s = QString::fromLatin1(t)] { return s; };
}
Connection* pucDb() { return Connection::get(ctx().compcn); }
// The working set is looked up by the name invshowgdprdadd defines, not held as a pointer; it can
// be null, so scratchRows, putRows and the first save check test it.
ResultSet* scratch() { return rs(invshowgdprdadd::kScratch); }
constexpr int kPieceRows = 200;

LineEntryConfig pucConfig()
{
    LineEntryConfig c;
    c.objectName = P("invshowpuc_prd_lot");
    c.variant = LineVariant::Configured;
    c.insertByLineProgram = true;
    c.priceOnLetters = P("PKM");
    c.priceOnRefusal = P("P=PCS,M=METER,K=KG.");
    c.allTaxKinds = true;
    c.productSql = P("SELECT name, id, id_mstcat, id_mgrp FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = P("260");
    c.fields = {
        {"baleno", "INWD.No.", 0, 10},
        {"lotno", "Lot No", 0, 10},
        {"pcs", "Pcs", 1, 0, true, false, true, 6},
        {"meter", "Meter", 1, 2, true, false, true, 6},
        {"priceon", "Price On", 0, 1, false, true},
        {"price", "Rate", 1, 3, false, true, true, 7},
        {"amt", "Amount", 1, 2, true, false, false, 7},
    };
    c.lists = {
        {"chrglst", "pucchrg", "Process Charges", [](const LineEntryBase&) { return P("SELECT name, id, rate FROM mcharg ORDER BY name"); },
         "", 2, "200,80"},
        {"markalst", "pucmarka", "Marka",
         [](const LineEntryBase& s) {
             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
         },
         "markamas"},
    };
    return c;
}

// A number at the decimals of its line column.
QVariant columnNumber(const QString& table, const QString& col, const Decimal& v)
{
    // A column the catalogue does not know gets 2 decimals. For 12.3456 a 3-decimal column gives
    // 12.346, an unknown one 12.35.
    const CatField* f = Catalogue::instance().field(table, col);
    const int dec = f ? f->dec : 2;
    return v.rounded(dec).toString(dec);
}

// The box layout under `top` that holds `w`.
QBoxLayout* layoutHolding(QLayout* top, QWidget* w)
{
    // itemAt(i)->layout() is null for a widget or spacer, and this test ends the search there. The
    // walk into nested layouts is needed because indexOf sees only a layout's direct items.
    if (!top) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(top); box && box->indexOf(w) >= 0) return box;
    for (int i = 0; i < top->count(); ++i)
        if (QBoxLayout* found = layoutHolding(top->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

} // namespace

invshowpuc_prd_lot::invshowpuc_prd_lot(QWidget* parent) : LineEntryBase(pucConfig(), parent)
{
    lastDetail()->hide();
    balanceLabel()->show();
    box(P("amt"))->setEnabled(false);
    box(P("lotno"))->refusal = [this] { return lotLeft(); };
    list(P("chrglst"))->onLeave = [this] { chargeLeft(); };
    list(P("markalst"))->onLeave = [this] { keyLeft(); };
    m_pcsdtl = new QPushButton(P("&Pcs Details"), this);
    m_pcsdtl->setObjectName(P("pcsdtl"));
    // Buttons in a QDialog are auto-default, so without this Enter in another box could open the
    // piece details.
    m_pcsdtl->setAutoDefault(false);
    connect(m_pcsdtl, &QPushButton::clicked, this, [this] { pieceDetails(); });
    // Beside Save and Exit.
    if (QBoxLayout* buttons = layoutHolding(layout(), saveButton())) buttons->insertWidget(buttons->indexOf(saveButton()), m_pcsdtl);
    saveButton()->setEnabled(false);
    // The keys in the order of the work: the goods and their charge, the lot (checked on leaving
    // it), its pieces picked, the rate, Save.
    setKeyOrder({product(), taxType(), list(P("chrglst")), list(P("markalst")), box(P("baleno")), box(P("lotno")), m_pcsdtl,
                 box(P("priceon")), box(P("price")), saveButton()});
}

invshowpuc_prd_lot::~invshowpuc_prd_lot() = default;

// Reads the voucher header that loadExtras puts in m_head; the party, the unit and the key of the
// remembered rate depend on it having run.
qint64 invshowpuc_prd_lot::head(const char* col) const { return decimalOf(m_head.value(P(col))).toLongLong(); }
QString invshowpuc_prd_lot::lotText() const { return text(P("lotno")).trimmed(); }

UnitIssueWhere invshowpuc_prd_lot::where() const
{
    // Product, marka, party, unit and date together define the stock looked at; the lot check, the
    // piece check and the save all start from this one description. A new line or a negative euid
    // gives a leaveOutLine of 0.
    UnitIssueWhere w;
    w.product = lookupId(product());
    w.marka = lookupId(list(P("markalst")));
    w.party = head("id_mas2");
    w.unit = head("id_munit");
    w.date = headerDate();
    // An edited line's own pieces count as there.
    w.leaveOutLine = addMode() ? 0 : std::max<qint64>(0, euid());
    return w;
}

bool invshowpuc_prd_lot::loadExtras(Connection* c)
{
    // The book's own kind: 2 is a job-work book.
    setBookKind(int(decimalOf(c->scalar(QStringLiteral("SELECT bktype FROM mbook WHERE id = %1").arg(idText(bookId())))).toLongLong()));
    return readHeaderRow(c, &m_head);
}

void invshowpuc_prd_lot::proposeLine()
{
    for (const char* n : {"pcs", "meter", "price", "amt"}) setNumber(P(n), {});
    setText(P("priceon"), P("P"));
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    proposeTaxType(cur.taxType, cur.product);
    list(P("markalst"))->onInitproc();
}

void invshowpuc_prd_lot::loadLine()
{
    const QString name = P("pucline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    product()->setSeleval(r->integer(P("id_mprd")));
    // The list must hold the stored product's markas before the stored one is selected.
    list(P("markalst"))->onInitproc();
    list(P("markalst"))->setSeleval(r->integer(P("id_mmarka")));
    list(P("chrglst"))->setSeleval(r->integer(P("id_mcharg")));
    chooseIdOrNone(taxType(), r->integer(P("id_mstcat")));
    for (const char* n : {"pcs", "meter", "price", "amt"}) setNumber(P(n), r->num(P(n)));
    setText(P("baleno"), r->text(P("baleno")).trimmed());
    setText(P("lotno"), r->text(P("lotno")).trimmed());
    const QString on = r->text(P("priceon")).trimmed();
    setText(P("priceon"), on.isEmpty() ? P("P") : on);
    unUSE(name);
}

void invshowpuc_prd_lot::showForSubtype()
{
    showControl(P("stcList"), true);
    // Even an edited line starts with Save closed, since only pieceDetails opens it.
    saveButton()->setEnabled(false);
}

void invshowpuc_prd_lot::productChosen()
{
    productTaxType();
    list(P("markalst"))->onInitproc();
    keyLeft();
}

void invshowpuc_prd_lot::keyLeft()
{
    // Before the first clean run there is no key and Save is already off; while the screen is
    // being filled, changes are not the user's and must not count.
    if (filling() || m_cleanKey.isEmpty()) return;
    // Same shape as the key pieceDetails stores, such as 12/5/881 for product 12, marka 5 and lot
    // 881. The two formats must stay alike, or Save would go off without any change.
    const QString now = QStringLiteral("%1/%2/%3").arg(idText(lookupId(product())), idText(lookupId(list(P("markalst")))), lotText());
    if (now != m_cleanKey) saveButton()->setEnabled(false);
}

// For example, 12 pieces at 35.255 give 423.06, even when the basis box says M or K.
void invshowpuc_prd_lot::computeLine()
{
    // Pieces x rate, whatever the price basis.
    setNumber(P("amt"), (number(P("pcs")) * number(P("price"))).rounded(2));
}

void invshowpuc_prd_lot::chargeLeft()
{
    // Only a new line in a job-work book gets the remembered rate, looked up by party, product,
    // marka and charge; an edit keeps its own. With nothing remembered the rate box is untouched,
    // and the amount is worked out either way.
    if (addMode() && isJobBook()) {
        const RateKey k{head("id_mas2"), lookupId(product()), lookupId(list(P("markalst"))), lookupId(list(P("chrglst")))};
        if (const auto rate = rememberedRate(pucDb(), k, true)) setNumber(P("price"), *rate);
    }
    cmdAmtCal();
}

QString invshowpuc_prd_lot::lotLeft()
{
    LotCheckQuery q;
    const UnitIssueWhere w = where();
    q.product = w.product;
    q.marka = w.marka;
    q.party = w.party;
    q.unit = w.unit;
    q.date = w.date;
    q.leaveOutLine = w.leaveOutLine;
    q.lotno = lotText();
    const LotCheck c = stk_cost_unitlgr_lot_chk(pucDb(), q);
    // Any lot check asks for the pieces again: the working set is of the lot checked before.
    saveButton()->setEnabled(false);
    if (c.reason != kLotCheckOk) return c.reason;
    m_lotBalance = c.pieces;
    balanceLabel()->setText(P("BALANCE :") + c.pieces.rounded(2).toString(2));
    return {};
}

QVector<IssuedPiece> invshowpuc_prd_lot::scratchRows() const
{
    QVector<IssuedPiece> out;
    ResultSet* t = scratch();
    // Rows count from 1; without a working set the result is empty. Unfilled rows come back too,
    // so that index i here stays row i + 1 for putRows.
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        IssuedPiece p;
        p.eruid = t->valueAt(i, P("eruid")).toLongLong();
        p.oldEruid = t->valueAt(i, P("old_eruid")).toLongLong();
        p.rptuid = t->valueAt(i, P("uid_rptuid")).toLongLong();
        p.eruidRec = t->valueAt(i, P("eruid_rec")).toLongLong();
        p.pcsno = decimalOf(t->valueAt(i, P("pcsno")));
        p.pcs = decimalOf(t->valueAt(i, P("pcs")));
        p.meter = decimalOf(t->valueAt(i, P("meter")));
        p.tpcount = decimalOf(t->valueAt(i, P("tpcount")));
        p.mtrwt = decimalOf(t->valueAt(i, P("mtrwt")));
        p.lotno = t->valueAt(i, P("lotno")).toString().trimmed();
        out << p;
    }
    return out;
}

void invshowpuc_prd_lot::putRows(const QVector<IssuedPiece>& rows)
{
    ResultSet* t = scratch();
    for (int i = 0; t && i < rows.size() && i < t->rowCount(); ++i) {
        // setValue writes to the current row, so go must come first. Only pieces and meter are put
        // back; the other columns stay.
        t->go(i + 1);
        t->setValue(P("pcs"), QVariant::fromValue(rows[i].pcs));
        t->setValue(P("meter"), QVariant::fromValue(rows[i].meter));
    }
}

void invshowpuc_prd_lot::sumPieces()
{
    Decimal pcs, meter;
    for (const IssuedPiece& p : scratchRows()) {
        // A row without meters does not count as a piece: 1 pc of 25.50, 1 of 0 and 1 of 30.00
        // give 2 pieces and 55.50 meters.
        if (!p.meter.isZero()) pcs += p.pcs;
        meter += p.meter;
    }
    setNumber(P("pcs"), pcs);
    setNumber(P("meter"), meter);
    computeLine();
}

// Runs in a fixed order: find the lot's report, read the stored rows, build the working set, let
// the user pick in the other screen, then total, check, write back and total again. Only a run
// that ends without faults sets m_cleanKey and opens Save.
void invshowpuc_prd_lot::pieceDetails()
{
    // Pressed where the keys stand (Enter on the button), not by its access key from another box.
    const bool byKeys = m_pcsdtl->hasFocus();
    Connection* c = pucDb();
    const UnitIssueWhere w = where();
    const QString lot = lotText();
    // The lot's grey meter report, found as the lot check finds it.
    m_report = 0;
    // The binary collation compares the lot exactly, so b7 does not match B7. As the hits share
    // one lot number, date and uid decide and the earliest report wins; with no hit m_report stays
    // 0.
    const QString find = QStringLiteral("SELECT uid FROM tjgrpt WHERE id_mprd = %1 AND id_mmarka = %2 AND id_mas = %3 AND lotno = %4 COLLATE utf8mb4_bin "
                                        "ORDER BY CAST(lotno AS DECIMAL(20,0)), `date`, uid LIMIT 1")
                             .arg(idText(w.product), idText(w.marka), idText(w.party), sqlq(lot));
    QVector<QVariantMap> stored;
    m_storedRows.clear();
    const QString table = family().invfll2;
    // The second query runs only on an edit, by the short-circuit, and a negative result from
    // either returns before the old working set is touched.
    if (c->forEachRow(find, [&](const RawRow& r) { m_report = r.integer(0); }) < 0
        || (!addMode()
            && c->forEachRow(QStringLiteral("SELECT eruid, uid, euid, id_mmarka, id_mprd, id_mascr, id_mbook, lotno, pcs, meter, pcsno, tpcount, "
                                            "mtrwt, uid_rptuid, eruid_rec FROM %1 WHERE euid = %2 ORDER BY eruid")
                                 .arg(table, idText(euid())),
                             [&](const RawRow& r) {
                                 m_storedRows << r.integer(0);
                                 stored.push_back({{P("eruid"), r.integer(0)},
                                                   {P("uid"), r.integer(1)},
                                                   {P("euid"), r.integer(2)},
                                                   {P("id_mmarka"), r.integer(3)},
                                                   {P("id_mprd"), r.integer(4)},
                                                   {P("id_mascr"), r.integer(5)},
                                                   {P("id_mbook"), r.integer(6)},
                                                   {P("lotno"), QString::fromUtf8(r.bytes(7)).trimmed()},
                                                   {P("pcs"), QVariant::fromValue(r.decimal(8))},
                                                   {P("meter"), QVariant::fromValue(r.decimal(9))},
                                                   {P("pcsno"), QVariant::fromValue(r.decimal(10))},
                                                   {P("tpcount"), QVariant::fromValue(r.decimal(11))},
                                                   {P("mtrwt"), QVariant::fromValue(r.decimal(12))},
                                                   {P("uid_rptuid"), r.integer(13)},
                                                   {P("eruid_rec"), r.integer(14)},
                                                   {P("old_eruid"), r.integer(14)}});
                             })
                   < 0)) {
        msg::serverError(c->lastError());
        return;
    }
    // The first row speaks for the whole line here, so its rows are taken to belong to one report;
    // 0 means nothing was stored.
    const qint64 storedReport = stored.isEmpty() ? 0 : stored.first().value(P("uid_rptuid")).toLongLong();

    // The working set anew, in the layout of the piece rows with old_eruid.
    unUSE(invshowgdprdadd::kScratch);
    // creatCursor supplies the columns of the piece table; the set is then created again under the
    // same name, because old_eruid has to be among its columns.
    if (!creatCursor(invshowgdprdadd::kScratch, table)) return;
    QVector<Column> cols = scratch()->columns();
    cols.push_back({P("old_eruid"), Kind::Integer, 10, 0});
    ResultSet* t = local::create(invshowgdprdadd::kScratch, cols);
    if (!t) return;
    // A kept lot keeps its stored rows; a changed one drops them (its save deletes them).
    if (!addMode() && m_report == storedReport)
        for (const QVariantMap& r : std::as_const(stored)) t->append(r);
    // Padding up to kPieceRows leaves rows free for picking: 3 kept rows are followed by 197 with
    // eruid -99, which tells them from stored ones. The padding already carries the lot and its
    // report.
    const QString lotNumber = tin(Decimal::fromString(lot));
    while (t->rowCount() < kPieceRows) t->append({{P("eruid"), -99}, {P("lotno"), lotNumber}, {P("uid_rptuid"), m_report}});
    m_scratch = true;

    {
        // The stock to pick from goes over in the handover fields; what the user picked is read
        // from the working set after this block.
        HandOverScope keep;
        HandOver& h = handover();
        h.id_mprd21 = w.product;
        h.id_mmarka21 = w.marka;
        h.id_mas21 = w.party;
        h.id_munit21 = w.unit;
        h.date21 = w.date;
        h.addmode21 = addMode();
        h.euid21 = euid();
        runScreen(invmtr_lotissueadd_gd::kUnitChallan);
    }
    sumPieces();
    QVector<IssuedPiece> rows = scratchRows();
    QStringList faults;
    QString error;
    if (!unitIssueFaults(c, w, rows, &faults, &error)) {
        saveButton()->setEnabled(false);
        msg::serverError(error);
        return;
    }
    // The rows go back before any fault is reported, so the totals on the screen are those of the
    // rows as checked.
    putRows(rows);
    sumPieces();
    if (!faults.isEmpty()) {
        saveButton()->setEnabled(false);
        msg::show({faults.join(QString()), msg::kError, msg::Icon::Error});
        return;
    }
    m_cleanKey = QStringLiteral("%1/%2/%3").arg(idText(w.product), idText(w.marka), lot);
    saveButton()->setEnabled(true);
    // A clean run taken from the keys goes on to the rate; the piece details are not opened again.
    if (byKeys) box(P("priceon"))->setFocus(Qt::TabFocusReason);
}

QVector<SaveCheck> invshowpuc_prd_lot::saveChecks()
{
    QVector<SaveCheck> c;
    // This check goes first because it does more than test: sumPieces refreshes pieces, meters and
    // amount from the working set, and the later checks on pcs read that result.
    c.push_back({[this] {
                     if (!m_scratch || !scratch()) return true;
                     sumPieces();
                     return false;
                 },
                 fixedText("PCS No Detail Not feeded"), msg::kError, msg::Icon::Error, m_pcsdtl});
    // Compares with the balance lotLeft noted: with 40 in the lot, 41 pieces are refused and 40
    // pass.
    c.push_back({[this] { return number(P("pcs")) > m_lotBalance; }, fixedText(kUnitNegativeStock), msg::kError, msg::Icon::Error,
                 box(P("pcs"))});
    c.push_back({[this] { return listId(product()) == 0; }, fixedText("Error in Product name"), msg::kError, msg::Icon::Error, product()});
    c.push_back(taxCategoryCheck());
    c.push_back({[this] { return !number(P("pcs")).isPositive(); }, fixedText("Pcs cant be zero, Please check"), P("ZAV::Error"),
                 msg::Icon::Error, box(P("pcs"))});
    dropdownlst* charge = list(P("chrglst"));
    c.push_back({[this, charge] { return listId(charge) == 0; }, fixedText("Error in Process Charge List"), msg::kError, msg::Icon::Error,
                 charge});
    dropdownlst* marka = list(P("markalst"));
    c.push_back({[this, marka] { return listId(marka) == 0; }, fixedText("Error in Marka List"), msg::kError, msg::Icon::Error, marka});
    return c;
}

void invshowpuc_prd_lot::lineColumns(LineColumns& cols)
{
    const QString table = family().invfll;
    const auto n = [&](const char* col, const Decimal& v) { cols.put(P(col), columnNumber(table, P(col), v)); };
    const Decimal rate = number(P("price"));
    cols.put(P("id_mprd"), listId(product()));
    cols.put(P("id_mgrp"), listValue(product(), P("id_mgrp")).toLongLong());
    cols.put(P("id_mstcat"), listId(taxType()));
    n("amt", number(P("amt")));
    n("cut", {});
    n("pcs", number(P("pcs")));
    n("meter", number(P("meter")));
    cols.put(P("ignorecut"), 0);
    cols.put(P("priceon"), text(P("priceon")).trimmed());
    n("price", rate);
    cols.put(P("baleno"), text(P("baleno")).trimmed());
    cols.put(P("id_mmarka"), listId(list(P("markalst"))));
    cols.put(P("id_mcharg"), listId(list(P("chrglst"))));
    cols.put(P("lotno"), lotText());
    // An edit stops here: book, branch, date and the starting values below are not sent again.
    if (!addMode()) return;
    // A new line; the voucher's calculation then writes the header's fields onto it.
    cols.put(P("id_mbook"), bookId());
    cols.put(P("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    cols.put(P("date"), headerDate());
    cols.put(P("id_mchart"), 0);
    cols.put(P("id_mclr"), 1);
    n("sprate", rate);
    cols.put(P("fressec"), P("F"));
    cols.put(P("id_mas2"), 0);
    cols.put(P("psno"), QString());
}

bool invshowpuc_prd_lot::saveExtras(Connection* c, QString* error)
{
    // Cleared first, so that a shortage from an earlier attempt cannot be reported for a different
    // error.
    m_negative = false;
    UnitTake t;
    // where() gives a leaveOutLine of 0 for a new line, but the save needs this line's own euid,
    // so it is replaced below.
    t.where = where();
    // The line being saved: its own rows are the ones rewritten.
    t.where.leaveOutLine = euid();
    t.lotno = lotText();
    t.report = m_report;
    t.rows.table = family().invfll2;
    t.rows.uid = invuid();
    t.rows.euid = euid();
    t.rows.book = bookId();
    t.rows.marka = t.where.marka;
    t.rows.product = t.where.product;
    t.rows.party2 = 0;
    t.rows.wholeOnInsert = true;
    t.rows.meterDecimals = 3;
    t.rows.pieces = scratchRows();
    // These are the ids pieceDetails read from the database, kept apart from the working set
    // because a changed lot drops the rows there.
    if (!addMode()) t.rows.storedRows = m_storedRows;
    const UnitTakeResult r = takeUnitPieces(c, t);
    if (!r.ok) {
        m_negative = r.negative;
        *error = r.error;
        return false;
    }
    if (isJobBook()) {
        // The same four keys as in chargeLeft, so a later line with that party, product, marka and
        // charge is offered this rate. A failure here fails the save.
        const RateKey k{head("id_mas2"), t.where.product, t.where.marka, listId(list(P("chrglst")))};
        if (!keepRate(c, k, number(P("price")), headerDate(), error, true)) return false;
    }
    return true;
}

bool invshowpuc_prd_lot::showRefusal(const QString& error)
{
    // Only a stock shortage is handled here, with the focus put on the pieces; false leaves
    // another error to the caller.
    if (!m_negative) return false;
    m_negative = false;
    msg::show({error, msg::kError, msg::Icon::Error});
    box(P("pcs"))->setFocus();
    return true;
}

void invshowpuc_prd_lot::prepareNextLine()
{
    // Nothing of the saved line can be saved again: its pieces are gone with the working set.
    for (const char* n : {"pcs", "meter", "price", "amt"}) setNumber(P(n), {});
    unUSE(invshowgdprdadd::kScratch);
    m_scratch = false;
    m_storedRows.clear();
    // With the key empty keyLeft does nothing until the next clean run, so Save is closed here
    // directly. The lot number stays in its box.
    m_cleanKey.clear();
    saveButton()->setEnabled(false);
    product()->onInitproc();
    product()->setFocus();
}

void registerInvshowpucPrdLot()
{
    registerScreen(invshowpuc_prd_lot::kModule, []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowpuc_prd_lot>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
