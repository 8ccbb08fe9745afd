#include "repost.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "tdschallan.h"
#include <QHash>
#include <QVector>

namespace {

struct Family {
    const char *h, *h2, *calc;
};
const Family kSales{"tslsh", "tslsh2", "tslshcalc"};
const Family kNotes{"twslh", "twslh2", "twslhcalc"};
const Family kPurchase{"tpurh", "tpurh2", "tpurhcalc"};
const Family kProcess{"tprjh", "tprjh2", "tprjhcalc"};
const Family kOther{"toprh", "toprh2", "toprhcalc"};

Connection* db() { return Connection::get(ctx().compcn); }

bool run(const QString& sql)
{
    Connection* c = db();
    if (c && c->exec(sql) > 0) return true;
    msg::error(QStringLiteral("Ledger Posting : ") + (c ? c->lastError() : QStringLiteral("no company connection")));
    return false;
}

// A table of the family, or empty when the catalogue has none of that name.
QString table(const char* name)
{
    const QString t = QString::fromLatin1(name);
    return t.isEmpty() || Catalogue::instance().fields(t).isEmpty() ? QString() : t;
}

QString primaryOf(const QString& t)
{
    const QVector<CatField> f = Catalogue::instance().fields(t);
    return f.isEmpty() ? QStringLiteral("uid") : f.first().name;
}

// One pass over a family: the documents of the range in books matching `books` (SQL on mbook b)
// with `extra` on the header h, each posted by the posting program.
void pass(const Family& fam, const QString& books, const QString& extra, const QString& range, bool sales, bool fresh,
          RepostResult& out, const std::function<void(int, int)>& progress)
{
    const QString h = table(fam.h), h2 = table(fam.h2), calc = table(fam.calc);
    if (h.isEmpty()) return;
    Connection* c = db();
    PostingInput in;
    in.invflh = h;
    in.invflh2 = h2;
    in.invflhcalc = calc;
    in.recreatelgr = true;
    const QString order = QStringLiteral("h.date, CAST(h.bn AS UNSIGNED), h.uid");
    const QString docs = QStringLiteral("FROM %1 h JOIN mbook b ON b.id = h.id_mbook WHERE h.date BETWEEN %2 AND b.notpost = 0 "
                                        "AND %3%4")
                             .arg(h, range, books, extra);
    // The documents with their rows, the books and the accounts, loaded once for the pass.
    QStringList reads{QStringLiteral("SELECT h.* %1 ORDER BY %2").arg(docs, order)};
    QStringList names{in.hdr};
    if (!h2.isEmpty()) {
        reads << QStringLiteral("SELECT s.* FROM %1 s WHERE s.uid IN (SELECT h.uid %2) ORDER BY s.uid, s.%3").arg(h2, docs, primaryOf(h2));
        names << in.sums;
    }
    if (!calc.isEmpty()) {
        reads << QStringLiteral("SELECT k.* FROM %1 k WHERE k.uid IN (SELECT h.uid %2)").arg(calc, docs);
        names << in.calc;
    }
    reads << QStringLiteral("SELECT id, book, bktype, notpost, retbus FROM mbook ORDER BY id")
          << QStringLiteral("SELECT id, name, id_mbook, outvw, atype, id_magt FROM mas ORDER BY id");
    names << in.books << in.accounts;
    auto close = [&] {
        for (const QString& n : names) unUSE(n);
    };
    if (!c || c->query(reads.join(QStringLiteral("; ")), names) < 0) {
        msg::error(QStringLiteral("Ledger Posting : the documents could not be read : ") + (c ? c->lastError() : QString()));
        close();
        out.ok = false;
        return;
    }
    // Ledger rows of the documents for the completeness test of the sales.
    QHash<QPair<qint64, qint64>, QPair<int, Decimal>> rows;
    if (sales && !fresh &&
        c->forEachRow(QStringLiteral("SELECT z.uid, z.id_mbook, COUNT(*), SUM(z.amt) FROM zlgr z WHERE z.uid IN (SELECT h.uid %1) "
                                     "GROUP BY z.uid, z.id_mbook")
                          .arg(docs),
                      [&](const RawRow& r) { rows.insert({r.integer(0), r.integer(1)}, {int(r.integer(2)), r.decimal(3)}); }) < 0) {
        msg::error(QStringLiteral("Ledger Posting : the ledger rows could not be read : ") + c->lastError());
        close();
        out.ok = false;
        return;
    }
    ResultSet* hr = rs(in.hdr);
    ResultSet* sr = h2.isEmpty() ? nullptr : rs(in.sums);
    ResultSet* bk = rs(in.books);
    QHash<qint64, int> firstSum;
    for (int i = 1; sr && i <= sr->rowCount(); ++i) {
        sr->go(i);
        const qint64 uid = sr->integer(QStringLiteral("uid"));
        if (!firstSum.contains(uid)) firstSum.insert(uid, i);
    }
    QHash<qint64, QString> bookCode;
    for (int i = 1; bk && i <= bk->rowCount(); ++i) {
        bk->go(i);
        bookCode.insert(bk->integer(QStringLiteral("id")), bk->text(QStringLiteral("book")).trimmed().toUpper());
    }
    const int n = hr ? hr->rowCount() : 0;
    out.documents += n;
    for (int i = 1; i <= n; ++i) {
        hr->go(i);
        const qint64 uid = hr->integer(QStringLiteral("uid")), book = hr->integer(QStringLiteral("id_mbook"));
        if (sales && !fresh) {
            const auto had = rows.value({uid, book});
            if (had.first > 0 && had.second.isZero()) {
                ++out.skipped;
                continue;
            }
            if (!run(QStringLiteral("DELETE FROM zlgr WHERE uid = %1 AND id_mbook = %2").arg(tin(uid), tin(book)))) {
                ++out.failed;
                out.stopped = true;
                break;
            }
        }
        if (sr) sr->go(firstSum.value(uid, sr->rowCount() + 1));
        in.bk1 = bookCode.value(book);
        int qr = 0;
        farepl(uid, in, qr);
        hr->go(i);
        if (qr < 0) {
            ++out.failed;
            if (sales) {
                out.stopped = true;
                break;
            }
        } else {
            ++out.posted;
        }
        if (progress) progress(i, n);
    }
    close();
}

} // namespace

RepostResult repostInventory(RepostKind kind, const QString& from8, const QString& upto8, bool fresh,
                             const std::function<void(int, int)>& progress)
{
    RepostResult out;
    const QString range = QStringLiteral("%1 AND %2").arg(sqlq(from8.trimmed()), sqlq(upto8.trimmed()));
    // The old rows of the kind's books dated in the range go first (sales without `fresh` test
    // each document instead).
    auto clear = [&](const QString& books, bool bills) {
        const QString where = QStringLiteral("JOIN mbook b ON b.id = x.id_mbook WHERE x.date BETWEEN %1 AND %2").arg(range, books);
        out.ok = (!bills || run(QStringLiteral("DELETE x FROM olgr x ") + where)) && run(QStringLiteral("DELETE x FROM zlgr x ") + where);
        return out.ok;
    };
    // The tax categories, once for the run unless the caller holds them.
    const QString stc = PostingInput().stc;
    const bool ownStc = !rs(stc);
    if (ownStc && loadPostingCategories(stc) < 0) {
        msg::error(QStringLiteral("Ledger Posting : the tax categories could not be read"));
        out.ok = false;
        return out;
    }
    const bool trading = ctx().cmpsoftmode == 2;
    auto purchase = [&](int bktype, const Family& fam) {
        const QString books = QStringLiteral("b.type = 'P' AND b.bktype = %1").arg(bktype);
        if (!clear(books, false)) return;
        pass(trading ? kPurchase : fam, books, QStringLiteral(" AND h.billamt <> 0"), range, false, false, out, progress);
    };
    switch (kind) {
    case RepostKind::Sales: {
        const QString books = QStringLiteral("b.type = 'S' AND b.retbus = 0");
        if (fresh && !clear(books, false)) break;
        pass(kSales, books, QString(), range, true, fresh, out, progress);
        break;
    }
    case RepostKind::PartyNotes: {
        const QString books = QStringLiteral("b.book IN ('SCR', 'SCD')");
        if (clear(books, false)) pass(kNotes, books, QString(), range, false, false, out, progress);
        break;
    }
    case RepostKind::GreyPurchase: purchase(1, kPurchase); break;
    case RepostKind::ProcessPurchase: purchase(2, kProcess); break;
    case RepostKind::OtherPurchase: purchase(3, kOther); break;
    case RepostKind::YarnPurchase: purchase(5, kPurchase); break;
    case RepostKind::SupplierNotes: {
        const QString books = QStringLiteral("b.book IN ('PCR', 'POR', 'PDR')");
        if (!clear(books, false)) break;
        pass(kPurchase, books, QStringLiteral(" AND h.billamt <> 0"), range, false, false, out, progress);
        pass(kOther, books, QStringLiteral(" AND h.billamt <> 0"), range, false, false, out, progress);
        break;
    }
    case RepostKind::TdsChallans: {
        if (!clear(QStringLiteral("b.book = 'TDS'"), true)) break;
        QVector<qint64> challans;
        Connection* c = db();
        if (!c || c->forEachRow(QStringLiteral("SELECT uid FROM tdsh WHERE date BETWEEN %1 ORDER BY uid").arg(range),
                                [&](const RawRow& r) { challans << r.integer(0); }) < 0) {
            msg::error(QStringLiteral("Ledger Posting : the challans could not be read"));
            out.ok = false;
            break;
        }
        out.documents = int(challans.size());
        for (qint64 uid : challans) {
            if (tdspost2(uid)) ++out.posted;
            else ++out.failed;
        }
        break;
    }
    }
    if (ownStc) unUSE(stc);
    return out;
}
