// The sales voucher list's commands that change or guard the shown voucher: deletion, edit and
// their audit entries.
#include "invshow.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include "voucherremoval.h"

#include <QtDebug>

namespace {

const QString kErrorTitle = QStringLiteral("ZAV::Error");
const QString kReportTitle = QStringLiteral("ZAV:Report");

bool settingOn(const char* name) { return setting(QString::fromLatin1(name)).toBool(); }

Connection* companyConnection() { return Connection::get(ctx().compcn); }

// A Yes/No question with No the default.
bool askYes(const QString& text, const QString& title) { return msg::confirm(text, title, true); }

// The first value of a read; an invalid value when it failed (logged) or found no row.
QVariant firstValue(const QString& sql)
{
    Connection* c = companyConnection();
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    if (!v.isValid() && !c->lastError().isEmpty()) qWarning().noquote() << "voucher list: read failed:" << c->lastError() << sql;
    return v;
}

} // namespace

bool invshow::headFlag(const char* column) const
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return false;
    head->first();
    return head->logical(QLatin1String(column));
}

QString invshow::headText(const char* column) const
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0 || !head->hasColumn(QLatin1String(column))) return {};
    head->first();
    return head->text(QLatin1String(column));
}

bool invshow::billAdjusted(bool noRowsCount) const
{
    // The header as stored, then its bill's rows of the party; the sums compare rounded.
    const QString sql = QStringLiteral(
        "SELECT COUNT(o.amt), ROUND(COALESCE(SUM(o.amt), 0), 2), ROUND(h.netamt, 2) FROM %1 h "
        "LEFT JOIN olgr o ON o.id_mas = h.id_mas AND TRIM(o.bn) = TRIM(h.bn) AND o.bndt = h.date "
        "WHERE h.uid = %2 AND h.id_mbook = %3 GROUP BY h.uid, h.netamt")
                            .arg(m_h, idText(m_invuid), idText(m_book));
    Connection* c = companyConnection();
    if (!c) return false;
    qint64 rows = 0;
    Decimal sum, net;
    bool found = false;
    if (c->forEachRow(sql, [&](const RawRow& r) {
            found = true;
            rows = r.integer(0);
            sum = r.decimal(1);
            net = r.decimal(2);
        }) < 0) {
        qWarning().noquote() << "voucher list: bill-wise rows not read:" << c->lastError() << sql;
        return false;
    }
    if (!found) return false;
    if (rows == 0) return noRowsCount && !net.isZero();
    return sum != -net;
}

bool invshow::unitCrossChallan() const
{
    if (m_subtype != u"SIP" || m_bktype != 2 || !settingOn("SALCHTOUNIT") || !headFlag("is_unitout")) return false;
    const QVariant taken = firstValue(QStringLiteral("SELECT COALESCE(SUM(l.pcsr), 0) <> 0 FROM tpurl l JOIN tpurh h ON h.uid = l.uid "
                                                     "WHERE h.uid_opnh = %1").arg(idText(m_invuid)));
    if (taken.toInt() != 1) return false;
    msg::error(QStringLiteral("Cross Challan of 2nd Unit is generate In Favour of this Challan, Can't Delete/Edit"));
    return true;
}

bool invshow::audit(const QString& task, const std::source_location& where)
{
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0) return false;
    head->first();
    const QString remark = QStringLiteral("BN:%1 %2 %3 %4")
                               .arg(head->text(QStringLiteral("bn")).trimmed(), text(QStringLiteral("party")).trimmed(),
                                    text(QStringLiteral("agent")).trimmed(), head->num(QStringLiteral("netamt")).toString(2));
    ValueBag bag;
    bag.set(QStringLiteral("task1"), task);
    bag.set(QStringLiteral("REMARKS1"), remark);
    bag.set(QStringLiteral("log_ID_MBOOK"), m_book);
    bag.set(QStringLiteral("PROGNAME1"), QStringLiteral("%1 %2:%3").arg(m_menuid, QString::fromLatin1(where.function_name()),
                                                                         QString::number(where.line())));
    bag.set(QStringLiteral("log_UID"), m_invuid);
    const StmtResult r = qry_ztrnlog(bag, QStringLiteral("App"));
    if (!r.ok()) {
        qWarning().noquote() << "voucher list: audit entry not written:" << r.error << r.sqlquery;
        return false;
    }
    return true;
}

bool invshow::deleteVoucher()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (m_invuid <= 0 || headText("uid").isEmpty()) return false;
    if (!modifiable(c8tod(headText("date")))) return false;
    const bool sli = m_subtype == u"SLI", sip = m_subtype == u"SIP";
    const QString adjusted = QStringLiteral("Bill adjusted or Payment Recived, are you sure to Delete");
    if (sli && !settingOn("FIFO") && billAdjusted(false) && !askYes(adjusted, msg::kError)) return false;
    if (unitCrossChallan()) return false;
    if (sli && !settingOn("FIFO") && billAdjusted(true) && !askYes(adjusted, msg::kError)) return false;
    if (settingOn("LRPSWLOCK") && !headText("grno").trimmed().isEmpty()) {
        if (!askYes(QStringLiteral("L.R. UPDATED, are you sure to Delete"), msg::kError)) return false;
        if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    }
    audit(QStringLiteral("Delete"));

    // The voucher the list shows afterwards: the one before it, else its own (none once deleted).
    const qint64 shown = m_invuid;
    getuid(QStringLiteral("PRV"));
    const qint64 next = m_invuid;
    m_invuid = shown;

    if (sip && headText("uid_buid").toLongLong() != 0) {
        msg::error(QStringLiteral("Cant Delete, Converted into Invoice/Challan ") + headText("bn"), kErrorTitle);
        return false;
    }
    const bool meterLinked = headText("uid_invuid").toLongLong() != 0;
    if (sli && meterLinked) {
        msg::error(QStringLiteral("Cant Delete, Meter Report Generated "), kErrorTitle);
        return false;
    }
    if (m_subtype == u"SCR" && meterLinked) {
        msg::error(QStringLiteral("Cant Delete , Generated From Meter Report in Invoice : ") + headText("psno").trimmed(), kErrorTitle);
        return false;
    }
    if (m_subtype == u"PZR") {
        // An order any of whose pieces went into a challan stays.
        const QVariant converted = firstValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2 AND pcsr <> 0").arg(m_l, idText(m_invuid)));
        if (!converted.isValid()) return false;
        if (converted.toLongLong() > 0) {
            msg::error(QStringLiteral("Cant Delete, Converted into Challan "), kErrorTitle);
            return false;
        }
    }
    if (!askYes(QStringLiteral("Are Sure to Delete?"), kReportTitle)) return false;

    const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" invshow::deleteVoucher"));
    if (!r.ok) {
        qWarning().noquote() << "voucher list:" << r.error;
        msg::error(QStringLiteral("Error occured during Deleting... "), kErrorTitle);
        return false;
    }
    m_invuid = next;
    showVoucher();
    return true;
}
