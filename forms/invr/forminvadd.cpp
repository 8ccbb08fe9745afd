#include "forminvadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "formbooks.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The purchase header table the bill is read from.
const QString kInvpurh = QStringLiteral("toprh");
const QString kBill = QStringLiteral("forminvbill");
Connection* company() { return Connection::get(ctx().compcn); }

QDate billDate(const QString& text)
{
    const QString t = text.trimmed();
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    return iso.isValid() ? iso : c8tod(t);
}
} // namespace

forminvadd::forminvadd(QWidget* parent) : QDialog(parent)
{
    const HandOver& h = handover();
    m_vat47 = h.isVat47;
    m_uid = h.uid21;
    m_mas = h.id_mas21.toLongLong();
    setObjectName(QStringLiteral("forminvadd"));
    plainModalScreen(this);

    QString party, bn, bdate, cform, cformdt, stform, vdate;
    Decimal amount;
    Connection* c = company();
    if (!c || c->query(QStringLiteral("SELECT h.bn, h.bdate, h.billamt, h.cform, h.cformdt, h.stform, h.date, IFNULL(m.name, '') AS pname "
                                      "FROM %1 h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %2").arg(kInvpurh, idText(m_uid)), kBill) < 0)
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    if (ResultSet* r = rs(kBill); r && r->rowCount() > 0) {
        r->first();
        party = r->text(QStringLiteral("pname")).trimmed();
        bn = r->text(QStringLiteral("bn")).trimmed();
        bdate = r->text(QStringLiteral("bdate")).trimmed();
        amount = r->num(QStringLiteral("billamt"));
        cform = r->text(QStringLiteral("cform")).trimmed();
        cformdt = r->text(QStringLiteral("cformdt")).trimmed();
        stform = r->text(QStringLiteral("stform")).trimmed();
        vdate = r->text(QStringLiteral("date")).trimmed();
    }
    unUSE(kBill);
    setWindowTitle(party);
    QLabel* heading = screenHeading(party, this);

    // Caption and field pairs: the date box keeps room for its Setup button.
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);
    auto row = [&](const QString& caption, QWidget* w) {
        addPair(grid, grid->rowCount(), 0, new lbl(QStringLiteral("lbl") + w->objectName().mid(3), this, caption), w);
    };
    auto shown = [this](const char* name, const QString& text) {
        auto* b = new QLineEdit(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_bn = shown("txtbn", bn);
    row(QStringLiteral("Bill No"), m_bn);
    m_bdate = shown("txtbdate", billDate(bdate).isValid() ? dtoc(billDate(bdate)) : bdate);
    row(QStringLiteral("Bill Date"), m_bdate);
    m_amount = shown("txtbillamt", amount.toString(2));
    m_amount->setAlignment(Qt::AlignRight);
    row(QStringLiteral("Bill Amount"), m_amount);
    m_formno = new QLineEdit(m_vat47 ? stform : cform, this);
    m_formno->setObjectName(QStringLiteral("txtformno"));
    m_formno->setMaxLength(12);
    row(m_vat47 ? QStringLiteral("VAT 47 Form No") : QStringLiteral("C Form No"), m_formno);
    enterMovesOn(m_formno);
    m_issuedt = new txt(QStringLiteral("txtissuedt"), this, txt::Type::Date);
    m_issuedt->datecheck = false;
    m_issuedt->setValue(m_vat47 ? billDate(bdate) : c8tod(cformdt.isEmpty() ? vdate : cformdt));
    row(QStringLiteral("Issue Date"), m_issuedt);

    auto* saveBtn = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    for (btn* b : {saveBtn, exitBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    QVBoxLayout* body = headedBody(this, heading);
    body->addLayout(grid);
    body->addSpacing(6);
    body->addLayout(buttons);
    m_formno->setFocus(Qt::OtherFocusReason);
}

bool forminvadd::save()
{
    const QString no = m_formno->text().trimmed();
    const QDate issue = m_issuedt->value().toDate();
    bool create = false;
    if (!no.isEmpty()) {
        const int n = formbooks::formCount(m_vat47, no);
        if (n < 0) {
            Connection* c = company();
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return false;
        }
        if (n == 0) {
            const msg::Answer a = msg::show({QStringLiteral("Form No ") + no + QStringLiteral(" not issued, Issue and save it"),
                                             QStringLiteral("ZAV::Error"), msg::Icon::Question, msg::Buttons::YesNo, 1});
            if (a != msg::Answer::Yes) {
                m_formno->setFocus(Qt::OtherFocusReason);
                return false;
            }
            create = true;
        }
    }
    const formbooks::Result r = formbooks::feedBill(m_vat47, m_uid, m_mas, no, issue, create);
    if (!r.ok) {
        if (r.error == formbooks::kInsertRefused) msg::error(r.error, QStringLiteral("ZAV:Error"));
        else if (r.gone) msg::error(r.error, QStringLiteral("ZAV::Error"));
        else msg::serverError(r.error);
        m_formno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    accept();
    return true;
}
