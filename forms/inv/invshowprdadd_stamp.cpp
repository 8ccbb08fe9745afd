/*
 * Adds to the line-item screen what a line with a stamp needs: bale and return panels, the stamp
 * list and the contractor, switched by the subtype's row of one rule table. The constructor builds
 * the panels and hooks the leave handlers; proposeLine fills a new line, loadLine a stored one,
 * and lineColumns gives the extra columns to store. The line's stamp is kept in m_lineStamp,
 * because the list is read again when product or packing is left and the selection is then put
 * back from it.
 */
#include "invshowprdadd_stamp.h"

#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

bool on(const char* name) { return setting(S(name)).toBool(); }

// The first row also serves subtypes that no row names, so it must stay first. Subtypes in one row
// are separated by a single blank and written in capitals, as the lookup upper-cases its argument.
const StampSubtypeRules kRules[] = {
    // subtypes  job tax     bale caption  contractor  order bales  return ref.  fold
    {"SLI",      true,       "",           false,      false,       false,       true},
    {"SIP",      true,       "",           true,       false,       false,       true},
    {"SHI",      false,      "",           false,      false,       false,       false},
    {"PZR",      false,      "CONT.NO",    false,      true,        false,       false},
    {"SCR SCD",  false,      "",           false,      false,       true,        false},
};

LineEntryConfig stampConfig()
{
    LineEntryConfig c;
    c.objectName = S("invshowprdadd_stamp");
    c.bundleRows = 200;
    c.meterListCheck = true;
    c.taxQuestionEverySubtype = true;
    c.zeroMeterNotice = true;
    c.productTaxType = false;
    return c;
}

// A box of a panel with its caption, in the panel's grid at pair `at` (three pairs a row).
txt* panelBox(QFrame* panel, QGridLayout* g, int at, const char* name, const char* caption, txt::Type type, int size)
{
    auto* b = new txt(S(name), panel, type);
    // `size` means decimals for a number box and the longest entry for a text box; a date box
    // ignores it.
    if (type == txt::Type::Number) b->setDecimals(size);
    else if (type == txt::Type::Text) b->setMaxLength(size);
    b->setFixedWidth(type == txt::Type::Text ? 160 : 90);
    addPair(g, at / 3, at % 3, new lbl(S("lbl") + S(name), panel, S(caption)), b);
    return b;
}

QFrame* panel(QWidget* parent, const char* name, QGridLayout** grid)
{
    auto* f = new QFrame(parent);
    f->setObjectName(S(name));
    f->setFrameShape(QFrame::StyledPanel);
    *grid = new QGridLayout(f);
    pairGridSpacing(*grid, 2);
    return f;
}

} // namespace

const StampSubtypeRules& stampSubtypeRules(const QString& subtype)
{
    const QString sub = subtype.trimmed().toUpper();
    // Whole words are compared: "scd " finds the row "SCR SCD", while "SC" finds none and gets the
    // first row.
    for (const StampSubtypeRules& r : kRules)
        if (!sub.isEmpty() && S(r.subtypes).split(u' ').contains(sub)) return r;
    return kRules[0];
}

// With `isLessMeter` 1 and `lessMeter` 2.5 the fold is 97.5; with a `lessMeter` of 100, or a flag
// other than 1, it is 100.
Decimal stampFold(const QVariant& isLessMeter, const QVariant& lessMeter)
{
    const Decimal less = decimalOf(lessMeter);
    return Decimal(100) - (isLessMeter.toInt() == 1 && less < Decimal(100) ? less : Decimal());
}

invshowprdadd_stamp::invshowprdadd_stamp(QWidget* parent) : invshowprdadd(stampConfig(), parent)
{
    QGridLayout* g = nullptr;
    m_bales = panel(this, "contnbales", &g);
    txt* ordered = panelBox(m_bales, g, 0, "nbales", "Ord Bales", txt::Type::Number, 2);
    panelBox(m_bales, g, 1, "nbalesd", "Desp.Bales", txt::Type::Number, 2);
    panelBox(m_bales, g, 2, "nbalesdue", "Due Bales", txt::Type::Number, 2);
    txt* cancelled = panelBox(m_bales, g, 3, "nbalesc", "Canc.Bales", txt::Type::Number, 2);
    panelBox(m_bales, g, 4, "nduebale", "Net D Bales", txt::Type::Number, 2);
    for (const char* n : {"nbalesd", "nbalesdue", "nduebale"}) {
        box(S(n))->setReadOnly(true);
        box(S(n))->setFocusPolicy(Qt::NoFocus);
    }
    ordered->onLostevent = [this] { balesChanged(); };
    cancelled->onLostevent = [this] { balesChanged(); };
    cancelled->refusal = [this] { return cancelledBalesRefusal(); };

    m_return = panel(this, "sr_cont", &g);
    panelBox(m_return, g, 0, "sr_bn", "Billed in Inv. No.", txt::Type::Text, 18);
    // The invoice of a returned item may be of an earlier year.
    panelBox(m_return, g, 1, "sr_date", "Billed on Inv. Date", txt::Type::Date, 0)->datecheck = false;

    auto* hint = new QLabel(S("Press F6 (Toggle)"), this);
    hint->setObjectName(S("lblhint"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_bales);
    row->addWidget(m_return);
    row->addStretch(1);
    row->addWidget(hint, 0, Qt::AlignBottom);
    // Above the buttons, in the body under the heading.
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    if (auto* body = main && main->count() > 1 ? qobject_cast<QVBoxLayout*>(main->itemAt(1)->layout()) : nullptr)
        body->insertLayout(std::max(0, body->count() - 1), row);

    if (txt* sp = box(S("spprice")))
        sp->refusal = [this] {
            return number(S("spprice")) > number(S("price")) ? S("Higher Special Rate is not acceptable") : QString();
        };
    // The stamp master opens from the list with the party, product and packing preset.
    stamp()->invokemaster = true;
    stamp()->invokealias = S("stampmas");
    stamp()->onLeave = [this] { stampChosen(); };
    packing()->onLeave = [this] { rereadStamps(); };
    // productLeft reads the stamps of the product again, so productDone must come after it to put
    // the list back on the line's stamp.
    product()->onLeave = [this] {
        productLeft(true);
        productDone();
    };
}

bool invshowprdadd_stamp::loadExtras(Connection*)
{
    // The stamp master takes the party from here.
    setProperty("partycode", party());
    return true;
}

void invshowprdadd_stamp::rereadStamps()
{
    // The list is read first, since the selection has to be found among the rows for the current
    // product and packing.
    stamp()->onInitproc();
    stamp()->setSeleval(m_lineStamp);
}

void invshowprdadd_stamp::stampChosen()
{
    if (!on("STAMP2DESA")) return;
    const QString s = lookupValue(stamp(), S("name")).toString().trimmed();
    if (s.isEmpty()) return;
    // Stamp "ROSE" with frame 12 gives "ROSE (12)"; with no frame number the name stands alone.
    const QString frame = lookupRowValue(stamp(), S("frmno")).toString().trimmed();
    setText(S("desa"), frame.isEmpty() ? s : s + S(" (") + frame + u')');
}

void invshowprdadd_stamp::productDone()
{
    // The product's contractor is proposed on a new line; on an edited one the list is left as it
    // stands.
    if (addMode() && rules().contractor) contractor()->setSeleval(productValue("id_mcont").toLongLong());
    if (jobTaxType() == 0) productTaxType();
    // The base read the stamps of the product again; the list stands on the line's.
    stamp()->setSeleval(m_lineStamp);
}

// Ordered 100, despatched 30 and cancelled 20 give 70 due and 50 net due. Nothing is clamped, so
// more despatched than ordered shows as a negative due.
void invshowprdadd_stamp::balesChanged()
{
    const Decimal due = number(S("nbales")) - number(S("nbalesd"));
    setNumber(S("nbalesdue"), due);
    setNumber(S("nduebale"), due - number(S("nbalesc")));
}

// Measured against the due bales before cancellation: with 70 due, 70 may be cancelled and 71 is
// refused.
QString invshowprdadd_stamp::cancelledBalesRefusal() const
{
    return number(S("nbalesc")) > number(S("nbalesdue")) ? S("Cancel bales is more than due bales") : QString();
}

qint64 invshowprdadd_stamp::jobTaxType() const
{
    return rules().taxPreset && isJobBook() ? taxTypeNamed(S("JOB"), Qt::CaseInsensitive) : 0;
}

void invshowprdadd_stamp::proposeLine()
{
    // A job book's invoices and challans take its "JOB" category; any other line its product's,
    // when the product is left.
    chooseIdOrNone(taxType(), jobTaxType());
    setText(S("sr_bn"), {});
    box(S("sr_date"))->setValue(today());
    setNumber(S("nbales"), Decimal(1));
    for (const char* n : {"nbalesd", "nbalesdue", "nbalesc", "nduebale"}) setNumber(S(n), {});
    // Cancelling is closed on a new line; loadLine opens the box for a stored one.
    box(S("nbalesc"))->setEnabled(false);
    // Cleared before the list is read, or rereadStamps would select the previous line's stamp.
    m_lineStamp = 0;
    rereadStamps();
}

void invshowprdadd_stamp::loadLine()
{
    const QString name = S("stampline") + uniq();
    ResultSet* r = storedLine(name);
    if (!r) return;
    m_lineStamp = r->integer(S("id_mstamp"));
    // The column tests let a line be read from a table that lacks these columns; the boxes then
    // keep their values.
    if (rules().returnReference && r->hasColumn(S("sr_bn"))) {
        setText(S("sr_bn"), r->text(S("sr_bn")).trimmed());
        box(S("sr_date"))->setValue(c8tod(r->text(S("sr_date"))));
    }
    if (rules().orderBales && r->hasColumn(S("nbalesc"))) {
        setNumber(S("nbales"), r->num(S("nbales")));
        setNumber(S("nbalesd"), r->num(S("nbalesd")));
        setNumber(S("nbalesc"), r->num(S("nbalesc")));
        balesChanged();
    }
    unUSE(name);
    box(S("nbalesc"))->setEnabled(true);
}

void invshowprdadd_stamp::showForSubtype()
{
    const StampSubtypeRules& r = rules();
    // The setting hides the panel but not the columns: lineColumns goes by the rule alone, so an
    // order line still stores its bales, 1 if proposeLine's figure stands.
    m_bales->setVisible(r.orderBales && on("ORDINBALES"));
    m_return->setVisible(r.returnReference);
    if (*r.baleCaption) setCaption(S("baleno"), S(r.baleCaption));
    setCaption(S("desb"), S("Detail"));
    showControl(S("invcontlist"), r.contractor && !isJobBook());
}

void invshowprdadd_stamp::lineColumns(LineColumns& cols)
{
    const StampSubtypeRules& r = rules();
    if (r.fold) cols.put(S("fold"), stampFold(productValue("islessmtr"), productValue("lessmtr")).toString(2));
    if (r.returnReference) {
        cols.put(S("sr_bn"), text(S("sr_bn")).trimmed());
        cols.put(S("sr_date"), dtos(box(S("sr_date"))->value().toDate()));
    }
    if (r.orderBales) {
        cols.put(S("nbales"), number(S("nbales")).toString(2));
        cols.put(S("nbalesc"), number(S("nbalesc")).toString(2));
    }
    // Written for every subtype, as 0 where the rule has no contractor. In a job book the list is
    // hidden, yet its value is still stored.
    cols.put(S("id_mcont"), r.contractor ? listId(contractor()) : 0);
}
