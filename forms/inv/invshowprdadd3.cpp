#include "invshowprdadd3.h"

#include "context.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "orderbook.h"
#include "registry.h"
#include "resultset.h"
#include "sourcelinechecks.h"
#include "txt.h"

#include <QLabel>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(S(name)).toBool(); }

LineEntryConfig feltJoberConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowprdadd3");
    c.variant = LineVariant::Configured;
    c.productSql = S("SELECT name, pack, id, id_mstcat, id_mgrp FROM mprd ORDER BY name");
    c.productCols = 2;
    c.productWidths = S("220,120");
    c.fields = {
        {"baleno", "Inward No", 0, 10}, {"cut", "TP", 1, 0, false, true},   {"pcs", "Pcs", 1, 2, false, true},
        {"price", "Rate", 1, 3, false, true}, {"amt", "Amount", 1, 2, true}, {"desa", "Description", 0, 40},
    };
    c.lists = {
        {"packlst", "jobpack", "Process Charge",
         [](const LineEntryBase&) { return S("SELECT name, rate, arate, id FROM mpack ORDER BY name"); }, "", 3, "180,70,70"},
    };
    return c;
}

} // namespace

invshowprdadd3::invshowprdadd3(QWidget* parent) : LineEntryBase(feltJoberConfig(), parent)
{
    lastDetail()->hide();
    box(S("baleno"))->onLostevent = [this] { inwardLeft(); };
    list(S("packlst"))->onLeave = [this] { chargeLeft(); };
}

QString invshowprdadd3::taxSide() const
{
    return subtype().startsWith(u'S') || subtype() == u"PZR" ? S("S") : S("P");
}

void invshowprdadd3::proposeLine()
{
    for (const char* n : {"pcs", "cut", "price", "amt"}) setNumber(S(n), {});
    m_source = m_oldSource = 0;
    m_oldPcs = {};
}

void invshowprdadd3::loadLine()
{
    const QString name = S("feltjobline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    for (const char* n : {"pcs", "cut", "price", "amt"}) setNumber(S(n), r->num(S(n)));
    setText(S("baleno"), r->text(S("baleno")).trimmed());
    setText(S("desa"), r->text(S("desa")).trimmed());
    m_source = m_oldSource = std::max<qint64>(0, r->integer(S("uid_recuid")));
    m_oldPcs = r->num(S("pcs"));
    product()->setSeleval(r->integer(S("id_mprd")));
    chooseIdOrNone(taxType(), r->integer(S("id_mstcat")));
    list(S("packlst"))->setSeleval(r->integer(S("id_mpack")));
    unUSE(name);
}

void invshowprdadd3::showForSubtype() {}

void invshowprdadd3::productChosen() { productTaxType(); }

void invshowprdadd3::takeSource(const InwardLine& l)
{
    m_source = l.euid;
    product()->setSeleval(l.product);
    productTaxType();
    setNumber(S("pcs"), l.pcs - l.issuedPcs);
    setNumber(S("cut"), l.cut);
}

void invshowprdadd3::inwardLeft()
{
    if (on("FFPNEGSTK")) {
        m_source = 0;
        return;
    }
    QVector<InwardLine> lines;
    QString error;
    if (!inwardLines(text(S("baleno")), party(), &lines, &error)) {
        msg::serverError(error);
        return;
    }
    const auto notFound = [this](bool quiet) {
        m_source = 0;
        if (!quiet) msg::show({S("Inward No Not Found !!"), S("ZAV"), msg::Icon::Warning});
    };
    if (addMode()) {
        for (const InwardLine& l : lines)
            if (l.pcs > l.issuedPcs) {
                takeSource(l);
                computeLine();
                return;
            }
        notFound(on("NEG_JOBCHL"));
        return;
    }
    if (lines.isEmpty()) {
        notFound(false);
        return;
    }
    const InwardLine& last = lines.last();
    if (last.euid == m_source) return;
    takeSource(last);
    msg::show({S("Quality Changed, actept"), S("ZAV:Alert"), msg::Icon::Information});
    computeLine();
}

void invshowprdadd3::chargeLeft()
{
    dropdownlst* d = list(S("packlst"));
    if (lookupId(d) == 0) return;
    setNumber(S("price"), decimalOf(listValue(d, S("rate"))));
    computeLine();
}

void invshowprdadd3::computeLine() { setNumber(S("amt"), (number(S("pcs")) * number(S("price"))).rounded(2)); }

QVector<SaveCheck> invshowprdadd3::saveChecks()
{
    return {
        refusal([this] { return m_source <= 0 && !on("FFPNEGSTK"); }, "Inward No./Lot No is invalid", box(S("baleno"))),
        refusal([this] { return listId(product()) == 0; }, "Error in Product name", product()),
        refusal([this] { return listId(list(S("packlst"))) == 0; }, "Error in Packing name", list(S("packlst"))),
        taxCategoryCheck(),
        refusal([this] { return !number(S("pcs")).isPositive(); }, "Zero Pcs not allowed", box(S("pcs"))),
    };
}

void invshowprdadd3::lineColumns(LineColumns& cols)
{
    const Decimal pcs = number(S("pcs")), price = number(S("price"));
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), listValue(product(), S("id_mgrp")).toLongLong());
    cols.put(S("id_mstcat"), listId(taxType()));
    cols.put(S("amt"), columnNumber(pcs * price, 2));
    cols.put(S("pcs"), columnNumber(pcs, 2));
    cols.put(S("desa"), text(S("desa")).trimmed());
    cols.put(S("price"), columnNumber(price, 3));
    cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    cols.put(S("id_mbook"), bookId());
    cols.put(S("uid_recuid"), on("FFPNEGSTK") ? 0 : m_source);
    cols.put(S("cut"), columnNumber(number(S("cut")), 2));
    cols.put(S("id_mpack"), listId(list(S("packlst"))));
    cols.put(S("baleno"), text(S("baleno")));
}

bool invshowprdadd3::saveExtras(Connection*, QString* error)
{
    // The earlier pieces go back to the receipt line they came from, then the line's pieces are
    // taken from its (maybe other) receipt line.
    if (!addMode() && m_oldSource > 0) {
        const SalesResult r = adjustIssuedPieces(S("tpurl"), m_oldSource, m_oldPcs, -1);
        if (!r.ok) return *error = r.error, false;
    }
    const qint64 to = on("FFPNEGSTK") ? 0 : m_source;
    if (to > 0) {
        const SalesResult r = adjustIssuedPieces(S("tpurl"), to, number(S("pcs")), 1);
        if (!r.ok) return *error = r.error, false;
    }
    return true;
}

void invshowprdadd3::prepareNextLine()
{
    for (const char* n : {"pcs", "price", "amt"}) setNumber(S(n), {});
    m_source = m_oldSource = 0;
    m_oldPcs = {};
    box(S("baleno"))->setFocus();
}
