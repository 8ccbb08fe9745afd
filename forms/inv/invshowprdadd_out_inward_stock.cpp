#include "invshowprdadd_out_inward_stock.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sourcelinechecks.h"
#include "sqltext.h"
#include "stockbal.h"
#include "txt.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(S(name)).toBool(); }
const QString kRatePerRefusal = QStringLiteral("Valid Data= P=Pcs,M=Meter");

LineEntryConfig inwardStockConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowprdadd_out_inward_stock");
    c.variant = LineVariant::Configured;
    c.productSql = S("SELECT name, pack, id, id_mstcat, id_mgrp, ignorecut, fressec, cut, price, isfall, pcsdoz, priceon, issaree "
                     "FROM mprd ORDER BY name");
    c.productCols = 2;
    c.productWidths = S("220,120");
    c.fields = {
        {"baleno", "Inward No", 0, 10},           {"pcs", "Pcs", 1, 2, false, true},
        {"balthan", "Balance Than", 1, 2, true},  {"cut", "Cut", 1, 2},
        {"meter", "Meter", 1, 2, false, true},    {"price", "Rate", 1, 3, false, true},
        {"priceon", "Rate Per", 0, 1, false, true}, {"amt", "Amount", 1, 2, true},
        {"invdisc", "Disc%", 1, 2, false, true},  {"invdiscamt", "Disc.Amount", 1, 2, true},
        {"desa", "Marka", 0, 40, false, true},    {"redyeing", "Redyeing", 2, 0},
        {"psno", "Challan No", 0, 6},             {"psdt", "Challan Date", 3, 0},
    };
    c.lists = {
        {"packlst", "inwpack", "Process Charge",
         [](const LineEntryBase&) { return S("SELECT name, rate, arate, id FROM mpack ORDER BY name"); }, "", 3, "180,70,70"},
    };
    return c;
}

} // namespace

invshowprdadd_out_inward_stock::invshowprdadd_out_inward_stock(QWidget* parent) : LineEntryBase(inwardStockConfig(), parent)
{
    m_inwardCap = new QLabel(S("."), this);
    m_inwardCap->setObjectName(S("lblinward"));
    // Above the buttons, in the body under the heading.
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    if (auto* body = main && main->count() > 1 ? qobject_cast<QVBoxLayout*>(main->itemAt(1)->layout()) : nullptr)
        body->insertWidget(std::max(0, body->count() - 1), m_inwardCap);
    balanceLabel()->setText(S("."));
    taxType()->setFocusPolicy(Qt::ClickFocus);
    box(S("redyeing"))->setFocusPolicy(Qt::ClickFocus);
    box(S("baleno"))->onLostevent = [this] { inwardLeft(); };
    box(S("cut"))->onLostevent = [this] { cutLeft(); };
    box(S("redyeing"))->onLostevent = [this] { redyeingChanged(); };
    // "Rate Per" takes the letter as typed: a lower-case one is refused, an empty one passes.
    txt* per = box(S("priceon"));
    disconnect(per, &QLineEdit::textEdited, per, nullptr);
    per->refusal = [this] { return ratePerRefusal(); };
    list(S("packlst"))->onLeave = [this] { chargeLeft(); };
}

bool invshowprdadd_out_inward_stock::loadExtras(Connection* c)
{
    bool read = true;
    if (c->forEachRow(S("SELECT IFNULL(gstbook, 0), IFNULL(jobchtype, 0) FROM mbook WHERE id = %1").arg(idText(bookId())),
                      [this](const RawRow& w) {
                          m_gstBook = w.integer(0) != 0;
                          m_jobchtype = int(w.integer(1));
                      }) < 0
        || c->forEachRow(S("SELECT IFNULL(invdisc, 0) FROM mas WHERE id = %1").arg(idText(party())),
                         [this](const RawRow& w) { m_partyDisc = w.decimal(0); }) < 0)
        read = false;
    if (!read) msg::serverError(c->lastError());
    return read;
}

qint64 invshowprdadd_out_inward_stock::jobTaxType() const { return taxTypeNamed(S("JOB"), Qt::CaseSensitive); }

void invshowprdadd_out_inward_stock::productTaxTypeUnlessJob()
{
    if (jobTaxType() == 0) productTaxType();
}

void invshowprdadd_out_inward_stock::proposeLine()
{
    proposeTaxType(jobTaxType(), 0);
    for (const char* n : {"pcs", "cut", "meter", "price", "amt", "invdiscamt", "balthan"}) setNumber(S(n), {});
    setNumber(S("invdisc"), m_partyDisc);
    setText(S("priceon"), S("P"));
    for (const char* n : {"desa", "psno", "baleno"}) setText(S(n), {});
    setText(S("redyeing"), S("N"));
    box(S("psdt"))->setValue(today());
    m_recuid = -99;
}

void invshowprdadd_out_inward_stock::loadLine()
{
    setNumber(S("balthan"), {});
    const QString name = S("inwline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    for (const char* n : {"pcs", "cut", "meter", "price", "amt", "invdisc", "invdiscamt"}) setNumber(S(n), r->num(S(n)));
    for (const char* n : {"priceon", "desa", "baleno"}) setText(S(n), r->text(S(n)).trimmed());
    setText(S("redyeing"), r->hasColumn(S("redyeing")) && r->integer(S("redyeing")) == 1 ? S("Y") : S("N"));
    setText(S("psno"), r->text(S("psno")).trimmed());
    box(S("psdt"))->setValue(c8tod(r->text(S("psdt")).trimmed()));
    product()->setSeleval(r->integer(S("id_mprd")));
    chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    list(S("packlst"))->setSeleval(r->integer(S("id_mpack")));
    m_recuid = r->integer(S("uid_recuid"));
    unUSE(name);
}

void invshowprdadd_out_inward_stock::showForSubtype()
{
    showControl(S("psno"), sli());
    showControl(S("psdt"), sli());
}

Decimal invshowprdadd_out_inward_stock::showJobBalanceIn(QLabel* caption, int redyeing)
{
    const StockBal b = getJobBal(party(), headerDate(), lookupId(product()), {}, {}, redyeing);
    caption->setText(b.ok ? S("Cl.Balance  : ") + b.pcs.rounded(2).toString(2) : S("."));
    return b.ok ? b.pcs : Decimal();
}

void invshowprdadd_out_inward_stock::productChosen()
{
    if (addMode()) {
        setNumber(S("cut"), decimalOf(productValue("cut")));
        setNumber(S("price"), decimalOf(productValue("price")));
        productTaxTypeUnlessJob();
    }
    if (text(S("priceon")).trimmed().isEmpty()) setText(S("priceon"), productValue("priceon").toString().trimmed());
    showJobBalanceIn(balanceLabel(), 0);
}

void invshowprdadd_out_inward_stock::inwardLeft()
{
    const QString typed = text(S("baleno")).trimmed();
    if (typed.isEmpty()) return;
    QVector<InwardLine> lines;
    QString error;
    if (!inwardLines(typed, party(), &lines, &error)) {
        msg::serverError(error);
        return;
    }
    if (lines.isEmpty()) {
        m_recuid = -99;
        m_inwardCap->setText(on("NEG_JOBCHL") ? S(".") : S("Inward No Not Found"));
        return;
    }
    // Of several lines with one number the latest.
    const InwardLine& l = lines.last();
    const Decimal duePcs = l.pcs - l.pcsr - l.issuedPcs, dueMeter = l.meter - l.issuedMeter;
    if (addMode()) {
        m_recuid = l.euid;
        product()->setSeleval(l.product);
        productTaxTypeUnlessJob();
        setNumber(S("pcs"), duePcs);
        setNumber(S("meter"), dueMeter);
        setNumber(S("price"), l.price);
        setNumber(S("cut"), l.cut);
        setNumber(S("balthan"), showJobBalanceIn(m_inwardCap, 0));
    } else {
        if (l.euid == m_recuid) return;
        m_recuid = l.euid;
        setNumber(S("pcs"), duePcs);
        setNumber(S("balthan"), duePcs);
        setNumber(S("cut"), l.cut);
        setNumber(S("meter"), dueMeter);
        msg::show({S("Quality Changed, actept"), S("ZAV:Alert"), msg::Icon::Information});
        product()->setSeleval(l.product);
    }
    computeLine();
}

void invshowprdadd_out_inward_stock::chargeLeft()
{
    Connection* c = Connection::get(ctx().compcn);
    QString psno, psdt, baleno;
    Decimal price, disc;
    const QString sql = S("SELECT psno, psdt, baleno, price, invdisc FROM %1 WHERE id_mas = %2 AND id_mprd = %3 AND id_mpack = %4 "
                          "AND `date` <= %5 ORDER BY `date` DESC, euid DESC LIMIT 1")
                            .arg(family().invfll, idText(party()), idText(lookupId(product())), idText(lookupId(list(S("packlst")))),
                                 sqlq(headerDate()));
    if (c->forEachRow(sql, [&](const RawRow& w) {
            psno = QString::fromUtf8(w.bytes(0)).trimmed();
            psdt = QString::fromUtf8(w.bytes(1)).trimmed();
            baleno = QString::fromUtf8(w.bytes(2)).trimmed();
            price = w.decimal(3);
            disc = w.decimal(4);
        }) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    const QDate d = c8tod(psdt);
    lastDetail()->setText(S("Last Detail\nSlip/Inv. No. ") + psno + S("\nDate ") + (d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString()) +
                          S("\nPrice ") + price.toString(3) + S("\nInward No ") + baleno + S("\nDisc % ") + disc.toString(2));
    setNumber(S("price"), price);
    setNumber(S("invdisc"), disc);
    computeLine();
}

void invshowprdadd_out_inward_stock::cutLeft()
{
    if (productValue("ignorecut").toInt() == 0) setNumber(S("meter"), (number(S("pcs")) * number(S("cut"))).rounded(2));
    computeLine();
}

void invshowprdadd_out_inward_stock::redyeingChanged()
{
    setNumber(S("balthan"), showJobBalanceIn(m_inwardCap, text(S("redyeing")) == u"Y" ? 1 : 0));
}

void invshowprdadd_out_inward_stock::computeLine()
{
    const Decimal qty = text(S("priceon")).trimmed() == u"P" ? number(S("pcs")) : number(S("meter"));
    const Decimal amt = (qty * number(S("price"))).rounded(2);
    setNumber(S("amt"), amt);
    setNumber(S("invdiscamt"), (amt * number(S("invdisc")) / Decimal(100)).rounded(2));
}

QString invshowprdadd_out_inward_stock::ratePerRefusal() const
{
    const QString t = text(S("priceon")).trimmed();
    return t.isEmpty() || (t.size() == 1 && S("P,M,F,K").contains(t) && t != u",") ? QString() : kRatePerRefusal;
}

qint64 invshowprdadd_out_inward_stock::linkSaved() const { return m_jobchtype == 0 || m_recuid <= 0 ? 0 : m_recuid; }

QVector<SaveCheck> invshowprdadd_out_inward_stock::saveChecks()
{
    return {
        refusal([this] { return m_jobchtype != 0 && m_recuid <= 0 && !on("NEG_JOBCHL"); }, "Inward No./Lot No is invalid", box(S("baleno"))),
        refusal([this] { return listId(product()) == 0; }, "Error in Product name", product()),
        refusal([this] { return text(S("priceon")).trimmed().isEmpty(); }, "Enter Value in Price On, Blank not allowed ", box(S("priceon"))),
        refusal([this] { return listId(list(S("packlst"))) == 0; }, "Error in Packing name", list(S("packlst"))),
        taxCategoryCheck(),
        refusal([this] { return !number(S("pcs")).isPositive(); }, "Zero Pcs not allowed", box(S("pcs"))),
    };
}

void invshowprdadd_out_inward_stock::lineColumns(LineColumns& cols)
{
    computeLine();
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), listValue(product(), S("id_mgrp")).toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    cols.put(S("amt"), columnNumber(number(S("amt")), 2));
    cols.put(S("pcs"), columnNumber(number(S("pcs")), 2));
    cols.put(S("priceon"), text(S("priceon")).trimmed());
    cols.put(S("price"), columnNumber(number(S("price")), 3));
    cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    cols.put(S("id_mbook"), bookId());
    cols.put(S("uid_recuid"), linkSaved());
    cols.put(S("cut"), columnNumber(number(S("cut")), 2));
    cols.put(S("desa"), text(S("desa")).trimmed());
    cols.put(S("invdisc"), columnNumber(number(S("invdisc")), 2));
    cols.put(S("invdiscamt"), columnNumber(number(S("invdiscamt")), 2));
    cols.put(S("redyeing"), text(S("redyeing")) == u"Y" ? 1 : 0);
    cols.put(S("id_mpack"), listId(list(S("packlst"))));
    cols.put(S("baleno"), text(S("baleno")));
    cols.put(S("meter"), columnNumber(number(S("meter")), 2));
    if (sli()) {
        cols.put(S("psno"), text(S("psno")).trimmed());
        cols.put(S("psdt"), dtos(box(S("psdt"))->value().toDate()));
    }
}

void invshowprdadd_out_inward_stock::prepareNextLine()
{
    for (const char* n : {"pcs", "price", "amt", "balthan"}) setNumber(S(n), {});
    setText(S("baleno"), {});
    m_recuid = -99;
    box(S("baleno"))->setFocus();
}
