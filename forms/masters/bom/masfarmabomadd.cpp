/*
 * Builds the recipe's header page and cost row, and keeps the figures in step with each other.
 * Choosing a marka brings in its cut and weight per meter; these and the typed than go through
 * calculator, which fills meters and total weight and then has the costs redone. The last line
 * total is remembered in m_amount, so a change of cloth reprices the recipe without reading its
 * lines again. On the way out, typedHeader collects what the boxes show.
 */
#include "masfarmabomadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "numbers.h"
#include "recipecost.h"
#include "resultset.h"
#include "txt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

// A box that is only shown refuses typing and focus, but setNumber can still write to it; that is
// how cut, meters and the weights get their values.
txt* numberBox(QWidget* page, const QString& name, int digits, int decimals, bool shownOnly)
{
    auto* b = new txt(name, page, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    if (shownOnly) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

} // namespace

masfarmabomadd::masfarmabomadd(QWidget* parent)
    : PlainRecipeEntry(QStringLiteral("masfarmabomadd"), PlainRecipeKind::Farmatex, QStringLiteral("fertable"), parent)
{
    QWidget* h = headerPage;
    // Two columns are shown, marka and quality. The others are carried for markaLeft and
    // typedHeader, which ask for them by these column names, so the aliases must stay. The inner
    // join leaves out a marka whose product is not in mprd.
    markaList = place(h, QStringLiteral("lstmarka"),
                      entryLookup(h, QStringLiteral("lstmarka"), QStringLiteral("farmabommarka"),
                                  QStringLiteral("SELECT k.name AS name, p.name AS qlt, k.acut, k.mweight, k.id_mprd, k.id "
                                                 "FROM mmarka k JOIN mprd p ON p.id = k.id_mprd ORDER BY k.name"),
                                  {}, 2, QStringLiteral("150,150")),
                      QStringLiteral("Marka"));
    qualityLabel = place(h, QStringLiteral("lblqlt"), new QLabel(h), QStringLiteral("Product / Quality"));
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On"), h), {}, true);
    thanBox = place(h, QStringLiteral("txtthan"), numberBox(h, QStringLiteral("txtthan"), 10, 0, false), QStringLiteral("Than"));
    cutBox = place(h, QStringLiteral("txtacut"), numberBox(h, QStringLiteral("txtacut"), 3, 3, true), QStringLiteral("Avg. Cut"));
    meterBox = place(h, QStringLiteral("txtameter"), numberBox(h, QStringLiteral("txtameter"), 6, 3, true), QStringLiteral("Avg. Meter"));
    pmwBox = place(h, QStringLiteral("txtmweight"), numberBox(h, QStringLiteral("txtmweight"), 4, 3, true), QStringLiteral("P.M. Weight"));
    weightBox = place(h, QStringLiteral("txtweight"), numberBox(h, QStringLiteral("txtweight"), 8, 3, true), QStringLiteral("Total Weight"));
    ltrWeight = place(h, QStringLiteral("lblqty"), new QLabel(h), QStringLiteral("Ltr/Weight"));
    // The minimum width keeps the framed labels visible while they are empty.
    for (QLabel* l : {qualityLabel, ltrWeight}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
    }
    buildLinePage(QStringLiteral("Farmatex"), QStringLiteral("fer"));
    auto* row = new QHBoxLayout;
    // Makes a caption and a framed value label side by side in the cost row, and returns the value
    // label for totalsShown to write to.
    auto figure = [&](const QString& caption, const QString& name) {
        auto* l = new QLabel(lineArea);
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(new QLabel(caption, lineArea));
        row->addWidget(l);
        return l;
    };
    totalCost = figure(QStringLiteral("Total Cost Amount"), QStringLiteral("lbltotcost"));
    perThan = figure(QStringLiteral("Per Than Cost"), QStringLiteral("lblperthan"));
    perMeter = figure(QStringLiteral("Per Meter Cost"), QStringLiteral("lblpermtr"));
    row->addStretch(1);
    // The cast is not checked: lineArea must have a QVBoxLayout by now.
    static_cast<QVBoxLayout*>(lineArea->layout())->addLayout(row);

    markaList->onLeave = [this] { markaLeft(); };
    // Runs at each change of the than text, typed or set by code. Calculator writes only to the
    // meter and weight boxes, which are not connected here, so it does not call itself again. A
    // new cut or weight per meter does not start it either, which is why markaLeft calls it.
    connect(thanBox, &QLineEdit::textChanged, this, [this] { calculator(); });
}

void masfarmabomadd::lookupsRead() { initLookups({markaList}); }

// Cut, weight per meter and product come from the recipe's own header row, not from the marka as
// it stands now. For an add, or when no row is read, empty values are shown and false is returned.
bool masfarmabomadd::showHeader()
{
    bool found = false;
    QDate date, edate;
    qint64 marka = 0;
    Decimal than, acut, mweight;
    QString quality;
    m_product = 0;
    if (!m_addmode && m_invuid > 0)
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->forEachRow(QStringLiteral("SELECT h.`date`, h.edate, h.id_mmarka, h.than, h.acut, h.mweight, h.id_mprd, "
                                               "IFNULL(p.name, '') FROM mfbomh h LEFT JOIN mprd p ON p.id = h.id_mprd WHERE h.uid = %1")
                                    .arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    found = true;
                                    date = c8tod(r.text(0).trimmed());
                                    edate = c8tod(r.text(1).trimmed());
                                    marka = r.integer(2);
                                    than = r.decimal(3);
                                    acut = r.decimal(4);
                                    mweight = r.decimal(5);
                                    m_product = r.integer(6);
                                    quality = r.text(7).trimmed();
                                });
    dateBox->setValue(date);
    edateBox->setValue(edate);
    markaList->setSeleval(marka);
    qualityLabel->setText(quality);
    setNumber(cutBox, acut);
    setNumber(pmwBox, mweight);
    // Than is written after cut and weight per meter, because a changed text starts calculator at
    // once and it reads those two boxes.
    setNumber(thanBox, than);
    // Still needed after the line above: if the than text did not change, no signal came, although
    // cut or weight may be new.
    calculator();
    return found;
}

// Copies the chosen marka's figures over those on the screen. Leaving the list with nothing chosen
// keeps what is there.
void masfarmabomadd::markaLeft()
{
    if (lookupId(markaList) == 0) return;
    // Three decimals match the box; a cut of 2.34567 becomes 2.346.
    setNumber(cutBox, numOf(lookupValue(markaList, QStringLiteral("acut"))).rounded(3));
    setNumber(pmwBox, numOf(lookupValue(markaList, QStringLiteral("mweight"))).rounded(3));
    m_product = lookupValue(markaList, QStringLiteral("id_mprd")).toLongLong();
    qualityLabel->setText(lookupValue(markaList, QStringLiteral("qlt")).toString().trimmed());
    calculator();
}

void masfarmabomadd::calculator()
{
    const ClothBase b = clothBase(numberIn(thanBox), numberIn(cutBox), numberIn(pmwBox));
    setNumber(meterBox, b.meters);
    setNumber(weightBox, b.weight);
    // The cost labels are null until the constructor has made them. The meter box must be written
    // before this call, since totalsShown reads it. The empty second argument is the quantity,
    // which totalsShown ignores.
    if (totalCost) totalsShown(m_amount, {});
}

bool masfarmabomadd::headerChecks()
{
    // Than is the only figure the user types in this header; the other number boxes are read-only.
    return passChecks({{lookupId(markaList) == 0, QStringLiteral("Please Select Marka"), markaList},
                       {numberIn(thanBox).isZero(), QStringLiteral("Than Zero Not Allowed"), thanBox}});
}

PlainRecipeHeader masfarmabomadd::typedHeader() const
{
    PlainRecipeHeader h;
    h.marka = lookupId(markaList);
    // The quality is always the chosen marka's.
    h.product = h.marka ? lookupValue(markaList, QStringLiteral("id_mprd")).toLongLong() : 0;
    h.than = numberIn(thanBox);
    h.acut = numberIn(cutBox);
    // Meters and weight are taken as calculator last left them, so the header gets the figures on
    // the screen.
    h.ameter = numberIn(meterBox);
    h.mweight = numberIn(pmwBox);
    h.weight = numberIn(weightBox);
    return h;
}

// Called with a new line total, and by calculator with the remembered one. If 500 arrived last and
// than is then changed to 10, calculator passes 500 again and the unit costs are worked out with
// than 10.
void masfarmabomadd::totalsShown(const Decimal& amount, const Decimal&)
{
    m_amount = amount;
    const UnitCosts u = unitCosts(amount, numberIn(thanBox), numberIn(meterBox));
    totalCost->setText(u.total.toString(2));
    perThan->setText(u.perThan.toString(2));
    perMeter->setText(u.perMeter.toString(2));
}
