/*
 * Edits three company-wide rates in a small modal dialog. The registered screen function builds
 * the dialog and calls load() before handing it over, so it is not opened without rates to show.
 * Values pass between the boxes and InvoiceRates as Decimal inside a QVariant, in both directions.
 * save() checks the edit right itself, writes the three rates together, and closes the dialog
 * after a success; a refusal or an error leaves it open with the typed values.
 */
#include "ag_masinvpara.h"

#include "connection.h"
#include "context.h"
#include "invoicerates.h"
#include "lbl.h"
#include "msg.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kMenu = QStringLiteral("aginvpara");

txt* rateBox(const char* name, int digits, int decimals, QWidget* parent)
{
    auto* t = new txt(S(name), parent, txt::Type::Number);
    t->setDecimals(decimals);
    t->setNumberRule(digits, false);
    t->setMinimumWidth(130);
    return t;
}

} // namespace

ag_masinvpara::ag_masinvpara(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("ag_masinvpara"));
    setWindowTitle(ctx().busstype == 7 ? S("Fabric Agency Invoice Parameter") : S("Yarn Agency Invoice Parameter"));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_cart = rateBox("cart", 3, 2, this);
    m_tpt = rateBox("tpt", 3, 2, this);
    // Insurance takes seven decimals where the other two take two, so a rate such as 0.0012345 can
    // be entered without rounding.
    m_insu = rateBox("insu", 2, 7, this);
    // Each box with the room its "Setup" button takes beside it.
    const auto row = [this, form](const char* name, const char* caption, txt* box) {
        auto* l = new QHBoxLayout;
        l->addWidget(box, 1);
        l->addSpacing(txtbtn::room(box->font()));
        form->addRow(new lbl(S(name), this, S(caption)), l);
    };
    row("lblcart", "Cartage", m_cart);
    row("lbltpt", "Transportation", m_tpt);
    row("lblinsu", "Insurance", m_insu);
    top->addLayout(form);
    auto* bar = new QHBoxLayout;
    m_save = new QPushButton(S("&Save"), this);
    m_exit = new QPushButton(S("E&xit"), this);
    m_save->setObjectName(S("cmdsave"));
    m_exit->setObjectName(S("cmdexit"));
    bar->addStretch(1);
    bar->addWidget(m_save);
    bar->addWidget(m_exit);
    top->addLayout(bar);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for its heading.
    setMinimumWidth(400);
}

bool ag_masinvpara::load()
{
    InvoiceRates r;
    QString why;
    // One call both makes sure that the rates exist and reads them; on failure the boxes are left
    // unfilled and the reason is shown.
    if (!ensureInvoiceRates(Connection::get(ctx().compcn), &r, &why)) {
        msg::serverError(why);
        return false;
    }
    m_cart->setValue(QVariant::fromValue(r.cart));
    m_tpt->setValue(QVariant::fromValue(r.tpt));
    m_insu->setValue(QVariant::fromValue(r.insu));
    return true;
}

bool ag_masinvpara::save()
{
    // Company-wide rates: an edit right, whatever opened the screen.
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return false;
    // The value has to be held as a Decimal, the kind load() puts in: value<Decimal>() gives a
    // default Decimal for a variant it cannot convert, without any error.
    const auto num = [](txt* t) { return t->value().value<Decimal>(); };
    QString why;
    // The braces fill InvoiceRates by position, so the order of cartage, transportation and
    // insurance must follow the struct.
    if (!saveInvoiceRates(Connection::get(ctx().compcn), {num(m_cart), num(m_tpt), num(m_insu)}, &why)) {
        msg::serverError(why);
        return false;
    }
    msg::show({S("Paramters Updated"), S("ZAV:Alert"), msg::Icon::Question});
    accept();
    return true;
}

void registerAgMasinvparaScreen()
{
    // The return type is spelled out because the two returns differ in type. When load() fails it
    // has already shown the error, and the null result discards the dialog.
    registerScreen(QStringLiteral("forms\\masters\\yarn\\ag_masinvpara"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ag_masinvpara>();
        if (!s->load()) return nullptr;
        return s;
    });
}
