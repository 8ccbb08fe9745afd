/*
 * Lists the invoice lines billed from packing-slip lines and saves new rates for them. The save
 * locks and reads the invoice with its lines, writes price and amount to both sides, then has the
 * invoice and its slips totalled again. All of this runs in one transaction, so the totals work on
 * the new prices. A refusal leaves its text in a local that is shown once the transaction has
 * ended.
 */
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
    // euid is the invoice line, slipLine the slip line it was billed from, and slip the uid of
    // that line's voucher.
    qint64 euid = 0, slipLine = 0, slip = 0;
    Decimal qty;
};

} // namespace

QString rateUpdateListSql(qint64 invoice)
{
    // The inner joins drop lines without a product or slip line. newrate starts as the present
    // price at three decimals, the precision the save keeps.
    return QStringLiteral("SELECT p.name AS product, l.psno, l.pcs, l.cut, l.meter, l.price, l.priceon, l.amt, ROUND(l.price, 3) AS newrate, "
             "l.euid, l.uid, l.uid_buid, o.euid AS sip_euid, o.psno AS sip_psno, o.uid AS sip_uid, l.fullmeter "
             "FROM tslsl l JOIN mprd p ON p.id = l.id_mprd JOIN topenl o ON o.euid = l.uid_buid "
             "WHERE l.uid = %1 ORDER BY l.psno, l.euid")
        .arg(idText(invoice));
}

Decimal rateQuantity(const QString& priceon, const Decimal& pcs, const Decimal& meter, const Decimal& fullmeter)
{
    // Case and blanks do not matter. With 10 pieces, 55 meters and 60 full meters, " m" gives 55,
    // "F" gives 60, and an empty priceon gives 10.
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
    // These tell the failures apart: ran stays false when the transaction did not start, and
    // worked is true when the work succeeded but the commit did not. In both cases the reason is
    // the server's; otherwise the work has refused.
    bool ran = false, worked = false;
    const bool ok = c->inTransaction([&] {
        ran = true;
        return worked = [&] {
            // Lock the invoice, then read its listed lines, their slip lines and the slips' books
            // under lock, in one request.
            const QString head = QStringLiteral("SELECT id_mbook FROM tslsh WHERE uid = %1 FOR UPDATE").arg(uid);
            // The LEFT JOIN keeps a line whose slip header is gone, so that the save can refuse
            // and name it instead of passing over it.
            const QString lines = QStringLiteral("SELECT l.euid, o.euid, o.uid, l.priceon, l.pcs, l.meter, l.fullmeter, oh.id_mbook FROM tslsl l "
                                                 "JOIN mprd p ON p.id = l.id_mprd JOIN topenl o ON o.euid = l.uid_buid "
                                                 "LEFT JOIN topenh oh ON oh.uid = o.uid WHERE l.uid = %1 ORDER BY l.psno, l.euid FOR UPDATE")
                                      .arg(uid);
            QVariant book;
            QHash<qint64, ListedRateLine> listed;
            QVector<qint64> slips;
            QHash<qint64, qint64> slipBooks;
            qint64 unstored = 0;    // a slip line whose slip is gone
            if (c->forEachRow(head + QStringLiteral("; ") + lines, [&](const RawRow& r) {
                    // Result 0 is the header statement, the next one the lines. If no header row
                    // arrives, book stays invalid and the save is refused below.
                    if (r.result == 0) {
                        if (!book.isValid()) book = r.integer(0);
                        return;
                    }
                    ListedRateLine x;
                    x.euid = r.integer(0);
                    x.slipLine = r.integer(1);
                    x.slip = r.integer(2);
                    x.qty = rateQuantity(QString::fromUtf8(r.bytes(3)), r.decimal(4), r.decimal(5), r.decimal(6));
                    listed.insert(x.euid, x);
                    if (r.isNull(7)) unstored = x.slipLine;
                    // Several lines may come from one slip. Lines of slips 7, 7 and 9 leave 7 and
                    // 9 here, so each slip is totalled once.
                    if (!slipBooks.contains(x.slip)) {
                        slipBooks.insert(x.slip, r.integer(7));
                        slips << x.slip;
                    }
                }) < 0)
                return refuse(QStringLiteral("Error in Qry ") + (c->failedStatement() == 0 ? head : lines));
            if (!book.isValid()) return refuse(QStringLiteral("The invoice is no longer stored"));
            if (unstored) return refuse(QStringLiteral("The packing slip of slip line %1 is no longer stored").arg(unstored));
            // Every invoice line and every slip line in one statement each.
            RowUpdates invoiceLines(QStringLiteral("tslsl"), QStringLiteral("euid")), slipLines(QStringLiteral("topenl"), QStringLiteral("euid"));
            for (const NewRate& n : rates) {
                const auto it = listed.constFind(n.euid);
                // One unknown line refuses the whole save. Listed lines without a new rate keep
                // their price, though their slips are still totalled again.
                if (it == listed.constEnd()) return refuse(QStringLiteral("The lines of the invoice were changed on another desktop"));
                // Rounded before multiplying, so the amount agrees with the stored price: 12.3456
                // on 100 is 12.346 and 1234.60, not 1234.56.
                const Decimal rate = n.rate.rounded(3);
                const QList<QPair<QString, QVariant>> values{{QStringLiteral("price"), rate.toString(3)},
                                                             {QStringLiteral("amt"), (rate * it->qty).rounded(2).toString(2)}};
                invoiceLines.add(n.euid, values);
                // The slip line gets the same amount, worked out on the invoice line's quantity.
                slipLines.add(it->slipLine, values);
            }
            StatementBatch batch;
            for (const RowUpdates* u : {&invoiceLines, &slipLines}) {
                if (u->failed()) return refuse(u->error());
                for (const QString& sql : u->statements()) batch.add(sql);
            }
            // The prices must reach the server before the bills are worked out again below.
            if (batch.send() < 0) return refuse(batch.error());

            // The tax categories, read once for the invoice's run and every slip's.
            QString categoriesSql;
            const std::optional<QList<BillCategory>> categories = readBillCategories(&categoriesSql);
            if (!categories) return refuse(QStringLiteral("Error in Qry ") + categoriesSql);
            // Each book row read once, the invoice's and the slips' alike.
            QHash<qint64, SalesBook> books;
            const auto family = [&](const QString& subtype, qint64 id, VoucherFamily* out) {
                if (!books.contains(id)) {
                    SalesBook b;
                    QString error;
                    if (!readSalesBook(ctx().compcn, id, &b, &error)) return refuse(error);
                    books.insert(id, b);
                }
                // Only the book row is kept between calls; the family depends on the subtype too
                // and is loaded for each voucher.
                const FamilyLoad f = loadVoucherFamily(subtype, books.value(id), FamilyScreen::List);
                if (!f.ok) return refuse(f.error);
                *out = f.family;
                return true;
            };
            // The invoice by the rate update's rules, posted; then each slip, not posted; as one
            // run of them all.
            QList<BillRun> runs;
            const auto add = [&](const QString& subtype, qint64 bookId, qint64 voucher) {
                BillRun r;
                if (!family(subtype, bookId, &r.family)) return false;
                r.uid = voucher;
                r.stored = true;
                r.options = BillOptions::rateUpdate();
                // A pointer to the list above, which must live until the run at the end has
                // returned.
                r.categories = &*categories;
                runs << r;
                return true;
            };
            if (!add(QStringLiteral("SLI"), book.toLongLong(), invoice)) return false;
            for (qint64 slip : slips)
                if (!add(QStringLiteral("SIP"), slipBooks.value(slip), slip)) return false;
            return runStoredBillTotals(runs).ok;   // a failure is shown
        }();
    });
    if (!ok && (!ran || worked)) shown = c->lastError();
    // A failed totals run has shown its own message and leaves this text empty, so nothing is
    // shown twice.
    if (!ok && !shown.isEmpty()) msg::error(shown, msg::kServerError);
    return ok;
}
