/*
 * Turns one TDS challan into voucher rows and replaces the rows posted for it before. The challan,
 * the TDS book, the suppliers' setups and the account names are all read and checked first, so a
 * refusal there leaves the ledger untouched. A pass over the lines then posts the supplier and
 * contra sides and sums TDS and interest per supplier; the sums give the balancing rows after the
 * pass, and the bill-wise rows come last. Everything gathers in one PostingRows object, which is
 * sent inside a transaction at the end.
 */
#include "tdschallan.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "sqltext.h"
#include <QHash>
#include <QVector>

namespace {

// One row of tdsl. The row reader fills it by position, so the order of these members must follow
// the order of the selected columns.
struct ChallanLine {
    qint64 party = 0, contra = 0;
    Decimal cramt, tds, interest;   // interest: interest, penalty and other sums
    bool contraPair = false;
    QString conrem;
};

struct Supplier {
    qint64 party = 0;
    Decimal toPost, interest;
};

void shown(const QString& why)
{
    msg::show({why, msg::kError, msg::Icon::Error});
}

} // namespace

bool tdspost2(qint64 uid21)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || uid21 <= 0) return false;
    const QString uid = tin(uid21);

    // The challan with its lines, the TDS book, the parties' TDS setups and the names.
    QString serial, date;
    QVector<ChallanLine> lines;
    // The result of each read decides whether the next one runs. A negative result is kept down to
    // the common error message; no challan rows leave `lines` empty, and no TDS book leaves `book`
    // at 0, and both are answered separately below.
    int read = c->forEachRow(
        QStringLiteral("SELECT h.slno, h.date, l.id_mas, l.id_masdr, l.cramt, l.tds, l.interest + l.penalty + l.other, "
                       "l.iscontradr, l.conrem FROM tdsh h JOIN tdsl l ON l.uid = h.uid WHERE h.uid = %1 ORDER BY l.euid")
            .arg(uid),
        [&](const RawRow& r) {
            serial = QString::fromUtf8(r.bytes(0)).trimmed();
            date = QString::fromUtf8(r.bytes(1)).trimmed();
            lines.append({r.integer(2), r.integer(3), r.decimal(4), r.decimal(5), r.decimal(6), r.integer(7) == 1,
                          QString::fromUtf8(r.bytes(8)).trimmed()});
        });
    qint64 book = 0;
    if (read > 0)
        read = c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE book = 'TDS' ORDER BY id LIMIT 1"),
                             [&](const RawRow& r) { book = r.integer(0); });
    // When a party has several setups, the one with the lowest id counts, because the rows come in
    // id order and later ones are skipped. A setup without a nature gets account 0.
    QHash<qint64, QPair<QString, qint64>> setups;   // party: post type, TDS account of its nature
    if (read > 0)
        read = c->forEachRow(QStringLiteral("SELECT t.id_mas, t.posttype, COALESCE(n.id_mas, 0) FROM mastds t "
                                            "LEFT JOIN mtdsnt n ON n.id = t.id_mtdsnt ORDER BY t.id"),
                             [&](const RawRow& r) {
                                 if (!setups.contains(r.integer(0)))
                                     setups.insert(r.integer(0), {QString::fromUtf8(r.bytes(1)).trimmed().toUpper(), r.integer(2)});
                             });
    QHash<qint64, QString> names;
    if (read > 0)
        read = c->forEachRow(QStringLiteral("SELECT id, name FROM mas"),
                             [&](const RawRow& r) { names.insert(r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed()); });
    if (read < 0) {
        shown(QStringLiteral("TDS Challan Posting : the challan could not be read : ") + c->lastError());
        return false;
    }
    if (lines.isEmpty()) return true;   // a challan without lines has nothing to post
    if (book == 0) {
        shown(QStringLiteral("TDS Book not found, Challan not Posted"));
        return false;
    }
    // Interest and penalties of challan-wise suppliers need the interest account before any row.
    Decimal interestDue, tdsDue;
    // This has to use the same test for challan-wise suppliers as the posting loop, since it
    // foretells whether that loop will leave interest to be debited to the cdintrp account.
    for (const ChallanLine& l : lines) {
        const auto setup = setups.constFind(l.party);
        if (setup == setups.cend() || setup->first != u"C") continue;
        interestDue += l.interest;
        tdsDue += l.tds;
    }
    if (!tdsDue.isZero() && !interestDue.isZero() && setting(QStringLiteral("cdintrp")).toInt() == 0) {
        shown(QStringLiteral("Interest Paid A/c not defined, Challan not Posted"));
        return false;
    }

    const QString bn = QStringLiteral("TDS:") + serial;
    const QDate day = c8tod(date);
    PostingRows w;
    // The removal of the old rows is part of what `w` sends, so it stands or falls with the new
    // rows in the same transaction.
    w.deleteRows(uid21, book, true, true);
    // The columns every row of the challan shares; tdspost sets its own bill number value.
    auto own = [&](const QString& desa) {
        w.set(QStringLiteral("uid1"), uid21).set(QStringLiteral("uid_pstunq1"), uid21).set(QStringLiteral("id_mbook1"), book);
        w.set(QStringLiteral("id_pstbook1"), book).set(QStringLiteral("id_mbrnch1"), ctx().branchcode.toLongLong());
        w.set(QStringLiteral("date1"), date).set(QStringLiteral("bn1"), bn).set(QStringLiteral("vn1"), serial.toLongLong());
        w.set(QStringLiteral("desa1"), desa).set(QStringLiteral("desb1"), QString());
        w.set(QStringLiteral("des31"), QString()).set(QStringLiteral("des41"), QString());
    };

    QVector<Supplier> suppliers;
    // Gives a supplier's index in `suppliers`, so that several lines of one supplier add up in one
    // entry while the entries keep the order of first appearance. An index stays right when the
    // vector grows, where a pointer might not.
    QHash<qint64, int> supplierAt;
    // The suppliers' bill-wise rows go after the ledger lines, so that each table's rows are sent together.
    QVector<QPair<qint64, Decimal>> billRows;
    Decimal totalTds, totalInterest;
    for (const ChallanLine& l : lines) {
        const auto setup = setups.constFind(l.party);
        if (setup != setups.cend() && setup->first == u"C") {
            int at = int(supplierAt.value(l.party, -1));
            if (at < 0) {
                at = int(suppliers.size());
                supplierAt.insert(l.party, at);
                suppliers.append({l.party, Decimal(), Decimal()});
            }
            // With TDS 1000 and interest 100 the supplier is debited 900 here. After the loop the
            // TDS account is credited 900 and 100, and the interest account is debited 100, so
            // both sides come to 1000.
            const Decimal deducted = l.tds - l.interest;
            suppliers[at].toPost += deducted;
            suppliers[at].interest += l.interest;
            totalInterest += l.interest;
            totalTds += l.tds;
            if (!deducted.isZero() &&
                !tdspost(w, deducted, l.party, date, bn, day, false, uid21, book, setup->second, names.value(setup->second),
                         names.value(l.party), false))
                break;
            if (!deducted.isZero()) billRows.append({l.party, deducted});
        }
        if (l.contraPair) {
            const QString remark = l.conrem.isEmpty() ? QStringLiteral("TDS:") : l.conrem;
            // The two rows of the pair describe each other: the supplier's row names the contra
            // account and the contra account's row names the supplier. The amounts are equal with
            // opposite signs, so the pair balances by itself.
            own(remark + u' ' + names.value(l.contra));
            w.ledger(l.party, l.cramt);
            own(remark + u' ' + names.value(l.party));
            w.ledger(l.contra, -l.cramt);
        }
    }
    // The balancing rows wait for the whole loop because they need each supplier's full sums. The
    // account is the one of the supplier's own setup, so suppliers of different natures credit
    // different accounts.
    if (!w.failed() && !totalTds.isZero()) {
        for (const Supplier& s : suppliers) {
            const qint64 account = setups.value(s.party).second;
            if (!s.toPost.isZero()) {
                own(names.value(s.party));
                w.ledger(account, s.toPost.abs(), {}, {});
            }
            if (!s.interest.isZero()) {
                own(QStringLiteral("Interest & Penalties"));
                w.ledger(account, s.interest.abs());
            }
        }
        if (!totalInterest.isZero()) {
            own(QStringLiteral("Interest & Penalty on TDS"));
            w.ledger(setting(QStringLiteral("cdintrp")).toInt(), -totalInterest.abs(), QStringLiteral("cdintrp"));
        }
    }

    // With the FIFO setting on, no bill-wise rows are written from here.
    if (!w.failed() && !setting(QStringLiteral("FIFO")).toBool())
        for (const auto& [party, amount] : billRows) tdspostBill(w, amount, party, date, bn, day, uid21, book);

    // The challan's rows are replaced in one transaction: a refused row keeps the old ones.
    bool began = false, sent = false;
    if (c->inTransaction([&] {
            began = true;
            sent = w.send();
            return sent;
        }))
        return true;
    // A refused send has shown its message.
    if (!began) shown(QStringLiteral("TDS Challan Posting : no transaction could be started"));
    else if (sent) shown(QStringLiteral("TDS Challan Posting : the transaction could not be committed : ") + c->lastError());
    return false;
}
