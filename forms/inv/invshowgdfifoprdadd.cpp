/*
 * Enters and saves a line for two screens that differ by one flag, marka, carried in a
 * FifoLineForm row. The flag adds the marka list to the configuration, and the later steps that
 * touch that list test it first. The list depends on the product, so it is refilled after the
 * product is set and before a marka is selected. lineColumns() builds the line's row, while
 * saveExtras() updates the voucher header.
 */
#include "invshowgdfifoprdadd.h"

#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QLabel>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
auto fixed(const char* t)
{
    return [s = QString::fromLatin1(t)] { return s; };
}

LineEntryConfig fifoConfig(const FifoLineForm& form)
{
    LineEntryConfig c;
    c.objectName = S(form.objectName);
    c.variant = LineVariant::Configured;
    c.insertByLineProgram = true;
    // id_mgrp is selected beside the name because lineColumns() reads it from the chosen product's
    // row.
    c.productSql = S("SELECT name, id, id_mgrp FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = S("260");
    c.fields = {{"pcs", "Pcs", 1, 0}, {"baleno", "Lot No.", 0, 10}, {"meter", "Meter", 1, 2}};
    c.lists = {{"invRECmas", "fiforecmas", "Goods Receved From Party",
                [](const LineEntryBase&) { return S("SELECT name, add1, city, id FROM mas ORDER BY name"); }, "acc", 3, "200,160,100"}};
    // Prepending puts the marka list ahead of the party list.
    if (form.marka)
        c.lists.prepend({"markalst", "fifomarka", "Marka",
                         [](const LineEntryBase& s) {
                             // The product is looked up when the query is built, so refilling the
                             // list follows the product chosen at that moment.
                             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
                         },
                         "markamas"});
    return c;
}

bool costCentre() { return setting(S("COSTCENTER")).toBool(); }

} // namespace

// The rows are built on the first call and kept for the program's run, so the returned reference
// stays valid.
const QVector<FifoLineForm>& fifoLineForms()
{
    static const QVector<FifoLineForm> rows = {
        {"forms\\inv\\invshowgreyprdadd_pgu_fifo", "invshowgreyprdadd_pgu_fifo", true},
        {"forms\\inv\\invshowgdprdadd_fifo", "invshowgdprdadd_fifo", false},
    };
    return rows;
}

invshowgdfifoprdadd::invshowgdfifoprdadd(const FifoLineForm& form, QWidget* parent)
    : LineEntryBase(fifoConfig(form), parent), m_form(form)
{
    lastDetail()->hide();
    showControl(S("stcList"), false);
    // Pieces up to six digits, meters six and two decimals, the lot ten characters.
    box(S("pcs"))->setMaxLength(6);
    // Nine characters hold six digits, the point and two decimals.
    box(S("meter"))->setMaxLength(9);
    box(S("baleno"))->setMaxLength(10);
}

invshowgdfifoprdadd::~invshowgdfifoprdadd() = default;

void invshowgdfifoprdadd::showForSubtype()
{
    showControl(S("stcList"), false);
    showControl(S("invRECmas"), true);
}

void invshowgdfifoprdadd::proposeLine()
{
    setNumber(S("pcs"), {});
    setNumber(S("meter"), {});
    // Without a host a default HostLine stands in, and an id of zero leaves its list as it is.
    const HostLine cur = host() ? host()->lineDefaults() : HostLine();
    if (cur.product) product()->setSeleval(cur.product);
    if (cur.party2) list(S("invRECmas"))->setSeleval(cur.party2);
    if (m_form.marka) {
        list(S("markalst"))->onInitproc();
        // The current line's marka is carried over under cost-centre working; otherwise the
        // refilled list keeps its own starting row.
        if (cur.marka && costCentre()) list(S("markalst"))->setSeleval(cur.marka);
    }
}

void invshowgdfifoprdadd::loadLine()
{
    // storedLine() gives null when there is no row to read, and the boxes then stay untouched.
    const QString name = S("fifoline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    setNumber(S("pcs"), r->num(S("pcs")));
    setNumber(S("meter"), r->num(S("meter")));
    setText(S("baleno"), r->text(S("baleno")).trimmed());
    product()->setSeleval(r->integer(S("id_mprd")));
    list(S("invRECmas"))->setSeleval(r->integer(S("id_mas2")));
    if (m_form.marka) {
        list(S("markalst"))->onInitproc();
        // Outside cost-centre working the list starts on the product's first marka.
        if (costCentre() && r->hasColumn(S("id_mmarka"))) list(S("markalst"))->setSeleval(r->integer(S("id_mmarka")));
    }
    unUSE(name);
}

void invshowgdfifoprdadd::productChosen()
{
    // Markas belong to a product, so the rows of the former product must be replaced.
    if (m_form.marka) list(S("markalst"))->onInitproc();
}

QVector<SaveCheck> invshowgdfifoprdadd::saveChecks()
{
    // A check refuses the save when its first function returns true; here that means no id is
    // chosen in the list, and the last element is the control concerned.
    QVector<SaveCheck> c;
    c.push_back({[this] { return listId(product()) == 0; }, fixed("Error in Product name"), msg::kError, msg::Icon::Error, product()});
    c.push_back({[this] { return listId(list(S("invRECmas"))) == 0; }, fixed("Error in Party name"), msg::kError, msg::Icon::Error,
                 list(S("invRECmas"))});
    if (m_form.marka)
        c.push_back({[this] { return listId(list(S("markalst"))) == 0; }, fixed("Error in Marka List"), msg::kError, msg::Icon::Error,
                     list(S("markalst"))});
    return c;
}

void invshowgdfifoprdadd::lineColumns(LineColumns& cols)
{
    cols.put(S("id_mprd"), listId(product()));
    cols.put(S("id_mgrp"), listValue(product(), S("id_mgrp")).toLongLong());
    // Numbers are handed over as text with fixed decimals: 12 pieces become 12.00 and 30.5 meters
    // become 30.500.
    cols.put(S("pcs"), number(S("pcs")).rounded(2).toString(2));
    cols.put(S("meter"), number(S("meter")).rounded(3).toString(3));
    cols.put(S("baleno"), text(S("baleno")).trimmed().left(10));
    cols.put(S("id_mas2"), listId(list(S("invRECmas"))));
    if (m_form.marka) cols.put(S("id_mmarka"), listId(list(S("markalst"))));
    // An edit stops here, so the stored row keeps its book, branch, received line, chart and
    // colour.
    if (!addMode()) return;
    // A new line names its book and branch, and no received line, chart or colour.
    cols.put(S("id_mbook"), bookId());
    cols.put(S("id_mbrnch"), ctx().branchcode.trimmed().toLongLong());
    for (const char* col : {"uid_recuid", "id_mchart", "id_mclr"}) cols.put(S(col), 0);
    // The plain form has no marka list to read, so a new row gets 0.
    if (!m_form.marka) cols.put(S("id_mmarka"), 0);
}

bool invshowgdfifoprdadd::saveExtras(Connection* c, QString* error)
{
    // The header names the party of the last line saved.
    if (c->exec(QStringLiteral("UPDATE %1 SET id_mas2 = %2 WHERE uid = %3")
                    .arg(family().invflh, idText(listId(list(S("invRECmas")))), idText(invuid()))) < 0) {
        *error = c->lastError();
        // A negative result from exec() is a failure; the server's message goes back to the caller
        // through error.
        return false;
    }
    return true;
}

void invshowgdfifoprdadd::prepareNextLine()
{
    // Product, marka, lot and party stay for the next line.
    setNumber(S("pcs"), {});
    setNumber(S("meter"), {});
    product()->setFocus();
}

void registerInvshowgdfifoprdadd()
{
    // Each factory holds its own copy of the form row. If Load() fails the dialog is destroyed
    // with its unique_ptr and null is returned.
    for (const FifoLineForm& f : fifoLineForms())
        registerScreen(QLatin1String(f.module), [f]() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<invshowgdfifoprdadd>(f);
            if (!s->Load()) return nullptr;
            return s;
        });
}
