/*
 * Makes a G.D. from one received voucher. Load must run first: it settles the voucher tables and
 * the G.D. book, fills the lookups, and puts the proposed number and date and the voucher's party
 * and product on the screen. generate() joins what the user may change (number, date, party) with
 * what Load kept in members (book, tables, voucher, product, purchase date) and passes it to
 * generateGd. The dialog closes on success and stays open with its values on failure.
 */
#include "gdgenerate.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "gdgeneration.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
#include "txt.h"
#include "voucherfamily.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

gdgenerate::gdgenerate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gdgenerate"));
    setWindowTitle(QStringLiteral("G.D. Generate"));
    setModal(true);
    auto* g = new QGridLayout(this);
    slno = new txt(QStringLiteral("slno"), this, txt::Type::Number);
    slno->setDecimals(0);
    slno->setMaxLength(10);
    invDate = new txt(QStringLiteral("invDate"), this, txt::Type::Date);
    // Offers the accounts that meet the condition built from either the credit or the debit
    // schedules of the context.
    const QString parties = QStringLiteral("SELECT id, name, city FROM mas WHERE %1 OR %2 ORDER BY name")
                                .arg(schedulesCondition(ctx().crdsch), schedulesCondition(ctx().debsch));
    masdisp = entryLookup(this, QStringLiteral("masdisp"), QStringLiteral("gdmasdisp"), parties, QString(), 2, QStringLiteral("280,100"));
    prddisp = entryLookup(this, QStringLiteral("prddisp"), QStringLiteral("gdprddisp"), QStringLiteral("SELECT id, name FROM mprd ORDER BY name"));
    // Shown for information only. The product comes from the received voucher, and generate()
    // sends m_product, not this box's choice.
    prddisp->setEnabled(false);
    int row = 0;
    // The first pair spells out its type and the others follow it. The counter moves on once per
    // field, so after four fields it is 4, the row of the buttons below.
    for (auto [caption, w] : {std::pair<const char*, QWidget*>{"G.D.No", slno}, {"Date", invDate}, {"Party", masdisp}, {"Product", prddisp}}) {
        g->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        g->addWidget(w, row++, 1);
    }
    masdisp->setMinimumWidth(320);
    prddisp->setMinimumWidth(320);
    slno->setMinimumWidth(160);
    invDate->setMinimumWidth(160);
    g->setColumnStretch(1, 1);
    // Room for the boxes' "Setup" buttons beside their right edge.
    g->setColumnMinimumWidth(2, 50);
    setMinimumWidth(460);
    auto* buttons = new QHBoxLayout;
    cmdadd = new btn(QStringLiteral("cmdadd"), this, QStringLiteral("&Generate"));
    cmdexit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    buttons->addStretch(1);
    buttons->addWidget(cmdadd);
    buttons->addWidget(cmdexit);
    g->addLayout(buttons, row, 0, 1, 2);
    connect(cmdadd, &QPushButton::clicked, this, [this] { generate(); });
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
}

gdgenerate::~gdgenerate() = default;

// Must succeed before generate() is called, since the request is built from the members set here.
bool gdgenerate::Load()
{
    const HandOver& h = handover();
    m_curchunq = h.uid21;
    m_bksubtype = h.bksub;
    // Which tables hold the voucher depends on the family of its book. If the family cannot be
    // loaded, tpurh and tpurl stand in and no message is shown.
    const FamilyLoad fl = loadVoucherFamily(h.bksub, h.bkcode21.toLongLong(), FamilyScreen::List);
    m_headerTable = fl.ok ? fl.family.invflh : QStringLiteral("tpurh");
    m_lineTable = fl.ok ? fl.family.invfll : QStringLiteral("tpurl");
    QString error;
    m_book = gdBook(&error);
    // Without a book there is nothing to number in, so this is the one failure here that keeps the
    // screen from opening. An error text from the lookup goes before the general one.
    if (m_book <= 0) {
        msg::error(error.isEmpty() ? QStringLiteral("No GD book found in book master ") : error, QStringLiteral("ZAV::Error"));
        return false;
    }
    // The lists are initialised before a party and a product are selected in them further down.
    masdisp->init();
    prddisp->init();
    const GdProposal p = proposeGd(m_book, ctx().dtbegfyr, ctx().dtendfyr, today());
    // A failed proposal is reported but does not close the screen; number and date can still be
    // typed.
    if (!p.ok) msg::serverError(p.error);
    slno->setValue(QVariant::fromValue(Decimal(p.number)));
    invDate->setValue(p.date);
    const GdSource s = gdSource(m_lineTable, m_curchunq);
    // A source that is not ok but has no error text passes without a message.
    if (!s.ok && !s.error.isEmpty()) msg::serverError(s.error);
    m_product = s.product;
    m_purchase = s.purchaseDate;
    // The received voucher's party; none when the list does not hold it.
    chooseIdOrNone(masdisp, s.party);
    prddisp->setSeleval(s.product);
    return true;
}

// On refusal or failure the message is shown and the boxes keep their values for another try. The
// focus goes to the party when none was chosen.
bool gdgenerate::generate()
{
    GdRequest r;
    r.book = m_book;
    r.headerTable = m_headerTable;
    r.lineTable = m_lineTable;
    r.received = m_curchunq;
    // The box holds a Decimal; it goes through text without decimals to become a whole number.
    r.number = slno->value().value<Decimal>().toString(0).toLongLong();
    r.date = invDate->value().toDate();
    r.party = lookupId(masdisp);
    r.product = m_product;
    r.purchaseDate = m_purchase;
    // Both ends of the working year go along, the same bounds the proposal was made with.
    r.begin = ctx().dtbegfyr;
    r.end = ctx().dtendfyr;
    const GdResult done = generateGd(r);
    if (!done.ok) {
        msg::error(done.message, done.title);
        if (r.party <= 0) masdisp->setFocus();
        return false;
    }
    msg::show({QStringLiteral("Process Over"), QStringLiteral("ZAV:Alert"), msg::Icon::None, msg::Buttons::Ok});
    accept();
    return true;
}

void registerGdGenerate()
{
    registerScreen(QStringLiteral("forms\\inv\\gdgenerate"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<gdgenerate>();
        // No dialog is handed over when Load fails; it has already told the user why.
        if (!s->Load()) return nullptr;
        return s;
    });
}
