/*
 * Shows the lines of one invoice in a grid, lets their new rate be edited and hands the rates over
 * to be stored. Load takes the invoice from the hand-over and reads its lines into a named result
 * set on which the grid stands. The save step walks that same result set, so the rates travel
 * through it and not through the grid. The registered factory runs Load first and returns no
 * dialog when it fails.
 */
#include "invshow_sale_rateupd.h"

#include "connection.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "rateupdate.h"
#include "resultset.h"
#include "screens.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRateLines = QStringLiteral("rateupd_lines");

} // namespace

invshow_sale_rateupd::invshow_sale_rateupd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invshow_sale_rateupd"));
    setWindowTitle(QStringLiteral("Rate Update in Invoice"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ilns = new mygrid(QStringLiteral("ilns"), this);
    ilns->cols = 9;
    ilns->colsheading = QStringLiteral("Product,Bale No,Pcs,Cut,Meter,Rate,P.ON,Amount,New.Rate");
    ilns->colswidth = QStringLiteral("220,80,70,60,90,80,45,100,90");
    cmdSave = new QPushButton(QStringLiteral("&Save Changes to INVOICE && Update Packing Slips"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Auto-default would let Enter, pressed while typing a rate, trigger one of these buttons.
    for (QPushButton* b : {cmdSave, cmdExit}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ilns);
    all->addLayout(buttons);
    resize(900, 500);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// The result set is known by name, not owned by the dialog, so it has to be released here; this
// also covers a dialog dropped after a failed Load.
invshow_sale_rateupd::~invshow_sale_rateupd() { unUSE(kRateLines); }

bool invshow_sale_rateupd::Load()
{
    const HandOver& h = handover();
    m_invuid = h.invuid21;
    m_bkcode = h.bkcode21.toLongLong();
    m_bksubtype = h.bksub;
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = rateUpdateListSql(m_invuid);
    if (!c || c->query(sql, kRateLines) < 0) {
        msg::error(QStringLiteral("Error in Qry ") + sql, msg::kServerError);
        return false;
    }
    ilns->setRowSource(kRateLines, {QStringLiteral("product"), QStringLiteral("psno"), QStringLiteral("pcs"), QStringLiteral("cut"), QStringLiteral("meter"), QStringLiteral("price"), QStringLiteral("priceon"), QStringLiteral("amt"),
                                QStringLiteral("newrate")});
    ilns->my_init();
    ilns->setEditable(true);
    // Columns 0 to 7 are locked, which leaves column 8, newrate, as the one to type in; the cursor
    // starts there.
    for (int col = 0; col < 8; ++col) ilns->setColumnReadOnly(col);
    ilns->setCurrentCell(0, 8);
    return true;
}

bool invshow_sale_rateupd::save()
{
    QList<NewRate> rates;
    ResultSet* r = rs(kRateLines);
    // Rows count from 1. Without a result set the loop is skipped and an empty list goes to
    // updateInvoiceRates.
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        rates.append({r->integer(QStringLiteral("euid")), r->num(QStringLiteral("newrate"))});
    }
    if (!updateInvoiceRates(m_invuid, rates)) return false;
    accept();
    return true;
}

void registerRateUpdateScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invshow_sale_rateupd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshow_sale_rateupd>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
