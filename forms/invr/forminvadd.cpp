/*
 * Shows one purchase bill and records the form number that covers it. The constructor takes the
 * kind and the ids from the handover, so these must be set before it runs; it then reads the bill
 * and gives the page to formbills::buildEntry, whose Save calls back into save(). Saving looks the
 * number up in the form books, may ask whether to create it, and leaves the writing to
 * formbooks::feedBill. A refused save keeps the screen open for another try.
 */
#include "forminvadd.h"
#include "forminv.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "formbooks.h"
#include "handover.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include <QLineEdit>

namespace {
// The purchase header table the bill is read from.
const QString kInvpurh = QStringLiteral("toprh");
const QString kBill = QStringLiteral("forminvbill");
Connection* company() { return Connection::get(ctx().compcn); }

// Reads ISO text first. Cutting to ten characters drops a time part, so "2024-04-05 00:00:00"
// gives 5 April 2024; text that is not ISO goes to c8tod.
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
    formbills::EntryPage page;
    page.heading = party;
    page.billNo = bn;
    // Text that yields no valid date is shown as stored, so the user still sees what the bill
    // holds.
    page.billDate = billDate(bdate).isValid() ? dtoc(billDate(bdate)) : bdate;
    page.amount = amount.toString(2);
    page.amountName = QStringLiteral("txtbillamt");
    page.amountCaption = QStringLiteral("Bill Amount");
    page.formNo = m_vat47 ? stform : cform;
    page.formName = QStringLiteral("txtformno");
    page.formCaption = m_vat47 ? QStringLiteral("VAT 47 Form No") : QStringLiteral("C Form No");
    page.dateName = QStringLiteral("txtissuedt");
    // A VAT 47 entry starts on the bill date. A C form entry starts on the date saved with its
    // number or, when that is blank, on the bill's `date` column.
    page.when = m_vat47 ? billDate(bdate) : c8tod(cformdt.isEmpty() ? vdate : cformdt);
    const formbills::EntryFields f = formbills::buildEntry(this, page, [this] { save(); });
    m_bn = f.billNo;
    m_formno = f.formNo;
    m_issuedt = f.date;
}

bool forminvadd::save()
{
    const QString no = m_formno->text().trimmed();
    const QDate issue = m_issuedt->value().toDate();
    bool create = false;
    // A blank number skips the lookup and reaches feedBill as an empty string with create false.
    if (!no.isEmpty()) {
        // Below 0 means the lookup itself failed, 0 that the number is not in the books. The two
        // must stay apart, or a lost connection would offer to create a number that may exist.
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
    // The number and the bill go in one call, so nothing has been written if the user declined
    // above.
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
