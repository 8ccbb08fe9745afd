#include "rateupdate.h"

#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "querybuilder.h"
#include "voucherfamily.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace {


// One listed line as the save reads it under its lock.
struct ListedRateLine {
    qint64 euid = 0, slipLine = 0, slip = 0;
    Decimal qty;
};

} // namespace

QString rateUpdateListSql(qint64 invoice)
{
    return QStringLiteral("SELECT p.name AS product, l.psno, l.pcs, l.cut, l.meter, l.price, l.priceon, l.amt, ROUND(l.price, 3) AS newrate, "
             "l.euid, l.uid, l.uid_buid, o.euid AS sip_euid, o.psno AS sip_psno, o.uid AS sip_uid, l.fullmeter "
             "FROM tslsl l JOIN mprd p ON p.id = l.id_mprd JOIN topenl o ON o.euid = l.uid_buid "
             "WHERE l.uid = %1 ORDER BY l.psno, l.euid")
        .arg(idText(invoice));
}

Decimal rateQuantity(const QString& priceon, const Decimal& pcs, const Decimal& meter, const Decimal& fullmeter)
{
    const QString on = priceon.trimmed().toUpper();
    return on == u"M" ? meter : on == u"F" ? fullmeter : pcs;
}

bool updateInvoiceRates(qint64 invoice, const QList<NewRate>& rates)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString uid = idText(invoice);
    QString shown;      // a message the work shows after the rollback
    const auto refuse = [&](const QString& text) {
        shown = text;
        return false;
    };
    bool ran = false, worked = false;
    const bool ok = c->inTransaction([&] {
        ran = true;
        return worked = [&] {
            // Lock the invoice, then read its listed lines and their slip lines under lock.
            const QString head = QStringLiteral("SELECT id_mbook FROM tslsh WHERE uid = %1 FOR UPDATE").arg(uid);
            const QVariant book = c->scalar(head);
            if (!book.isValid()) return refuse(c->lastError().isEmpty() ? QStringLiteral("The invoice is no longer stored") : QStringLiteral("Error in Qry ") + head);
            QHash<qint64, ListedRateLine> listed;
            QVector<qint64> slips;
            QSet<qint64> seen;
            const QString lines = QStringLiteral("SELECT l.euid, o.euid, o.uid, l.priceon, l.pcs, l.meter, l.fullmeter FROM tslsl l "
                                    "JOIN mprd p ON p.id = l.id_mprd JOIN topenl o ON o.euid = l.uid_buid "
                                    "WHERE l.uid = %1 ORDER BY l.psno, l.euid FOR UPDATE")
                                      .arg(uid);
            if (c->forEachRow(lines, [&](const RawRow& r) {
                    ListedRateLine x;
                    x.euid = r.integer(0);
                    x.slipLine = r.integer(1);
                    x.slip = r.integer(2);
                    x.qty = rateQuantity(QString::fromUtf8(r.bytes(3)), r.decimal(4), r.decimal(5), r.decimal(6));
                    listed.insert(x.euid, x);
                    if (!seen.contains(x.slip)) {
                        seen.insert(x.slip);
                        slips << x.slip;
                    }
                }) < 0)
                return refuse(QStringLiteral("Error in Qry ") + lines);
            StatementBatch batch;
            for (const NewRate& n : rates) {
                const auto it = listed.constFind(n.euid);
                if (it == listed.constEnd()) return refuse(QStringLiteral("The lines of the invoice were changed on another desktop"));
                const QString rate = n.rate.rounded(3).toString(3);
                const QString amt = (n.rate.rounded(3) * it->qty).rounded(2).toString(2);
                batch.add(QStringLiteral("UPDATE tslsl SET price = %1, amt = %2 WHERE euid = %3").arg(rate, amt, idText(n.euid)));
                batch.add(QStringLiteral("UPDATE topenl SET price = %1, amt = %2 WHERE euid = %3").arg(rate, amt, idText(it->slipLine)));
            }
            if (batch.send() < 0) return refuse(batch.error());

            // The tax categories, read once for the invoice's run and every slip's.
            QString categoriesSql;
            const std::optional<QList<BillCategory>> categories = readBillCategories(&categoriesSql);
            if (!categories) return refuse(QStringLiteral("Error in Qry ") + categoriesSql);
            BillRun run;
            run.categories = &*categories;
            const FamilyLoad inv = loadVoucherFamily(QStringLiteral("SLI"), book.toLongLong(), FamilyScreen::List);
            if (!inv.ok) return refuse(inv.error);
            run.family = inv.family;
            run.uid = invoice;
            run.stored = true;
            run.options = BillOptions::rateUpdate();
            if (!runBillTotals(run).ok) return false;   // shown
            QHash<qint64, VoucherFamily> families;
            for (qint64 slip : slips) {
                const QString read = QStringLiteral("SELECT id_mbook FROM topenh WHERE uid = %1").arg(idText(slip));
                const QVariant slipBook = c->scalar(read);
                if (!slipBook.isValid()) return refuse(QStringLiteral("Error in Qry ") + read);
                const qint64 b = slipBook.toLongLong();
                if (!families.contains(b)) {
                    const FamilyLoad f = loadVoucherFamily(QStringLiteral("SIP"), b, FamilyScreen::List);
                    if (!f.ok) return refuse(f.error);
                    families.insert(b, f.family);
                }
                BillRun s;
                s.family = families.value(b);
                s.uid = slip;
                s.stored = true;
                s.options = BillOptions::rateUpdate();
                s.categories = &*categories;
                if (!runBillTotals(s).ok) return false;
            }
            return true;
        }();
    });
    if (!ok && (!ran || worked)) shown = c->lastError();
    if (!ok && !shown.isEmpty()) msg::error(shown, msg::kServerError);
    return ok;
}
