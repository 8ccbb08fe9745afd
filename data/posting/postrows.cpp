/*
 * Queues the statements of a posting in memory, checks them and sends them as one batch, with the
 * log of its deletions behind it. The values in m_bag carry over from row to row, and m_failTexts
 * runs parallel to the batch so that a refused statement finds its own message. The first failure
 * is kept, turns later ledger and bill calls into no-ops and is reported by send(). Deletions and
 * billRowsRead() must come before a document's first bill(), because the choice to reuse old row
 * ids is made there once and remembered.
 */
#include "postrows.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

const QString kUpdateError = QStringLiteral("Error Updateing Database :");

qint64 bagId(const ValueBag& bag, const char* name)
{
    const auto v = bag.lookup(QLatin1String(name));
    return v ? v->toLongLong() : 0;
}

// The bill key (PostingRows::billKeySql()) of the bill-wise row the bag writes, from the literals
// it is written with; none when one is not plain, and the row's old id then comes back by the
// server's own comparison.
std::optional<QString> writtenBillKey(const ValueBag& bag)
{
    // The three parts must stay in the order and form of billKeySql(), account, trimmed number,
    // date joined by a bar, since this text is compared with keys the server built. The bag holds
    // them under the column name plus 1, as in ID_MAS1.
    static const QString table = QStringLiteral("olgr");
    QStringList parts;
    for (const char* column : {"ID_MAS", "BN", "BNDT"}) {
        const CatField* f = Catalogue::instance().field(table, QLatin1String(column));
        const std::optional<QVariant> v = bag.lookup(QLatin1String(column) + u'1');
        if (!f || !v || v->isNull()) return std::nullopt;
        QString lit = qb::renderLiteral(*f, v);
        if (lit.isEmpty()) return std::nullopt;
        // A quoted literal such as 'A7' is compared as A7. A quote or backslash inside means the
        // literal is escaped and would differ from the server's plain text, so no key is given.
        if (lit.startsWith(u'\'')) {
            lit = lit.mid(1, lit.size() - 2);
            if (lit.contains(u'\\') || lit.contains(u'\'')) return std::nullopt;
        }
        parts << lit;
    }
    return parts.join(u'|');
}

} // namespace

QString date8(const QDate& d) { return d.isValid() ? dtos(d) : QString(); }

void PostingRows::fail(const QString& message)
{
    // The first failure names the cause, so a later one must not overwrite it.
    if (m_failed) return;
    m_failed = true;
    m_message = message;
}

void PostingRows::add(const StmtResult& r, const QString& failText)
{
    // No failure text is appended here, although the batch gets an entry. The two lists may part
    // at this point because m_failed keeps send() from sending the batch.
    if (r.qryresult < 0) {
        fail(kUpdateError + r.error);
        m_batch.add(r.sqlquery, r.qryresult, r.error);
        return;
    }
    m_batch.add(r.sqlquery);
    m_failTexts.append(failText);
}

void PostingRows::deleteRows(qint64 uid, qint64 book, bool ledger, bool bills, const QString& place,
                             const QString& billCondition, const QString& failText)
{
    const QString where = QStringLiteral(" WHERE uid=%1 AND id_mbook=%2").arg(tin(uid), tin(book));
    auto one = [&](const QString& sql) {
        m_batch.add(sql);
        m_failTexts.append(failText);
        if (!place.isEmpty()) m_log.append({uid, book, sql, place});
    };
    if (ledger) one(QStringLiteral("DELETE FROM zlgr") + where);
    if (bills) {
        // The condition is pasted straight after the book number, so a caller's text has to begin
        // with a space and AND.
        one(QStringLiteral("DELETE FROM olgr") + where + billCondition);
        m_billDeletes.append({uid, book, billCondition});
    }
}

void PostingRows::ledger(qint64 account, const Decimal& amount, const AccountSource& source, const QString& failText)
{
    if (m_failed) return;
    if (account == 0) {
        // The refusal names what is to be filled in, never the row's narration.
        const QString bn = m_bag.lookup(QStringLiteral("bn1")).value_or(QVariant()).toString().trimmed();
        if (!source.master.isEmpty()) fail(QStringLiteral("Ledger Posting : %1 is not set").arg(source.master));
        else if (!source.setting.isEmpty()) fail(QStringLiteral("Ledger Posting : the account of \"%1\" in Software Setup is not set").arg(settingCaption(source.setting)));
        else if (!bn.isEmpty()) fail(QStringLiteral("Ledger Posting : an account of Bill No. %1 is not set").arg(bn));
        else fail(QStringLiteral("Ledger Posting : an account of the voucher is not set"));
        return;
    }
    m_bag.set(QStringLiteral("id_mas1"), account);
    m_bag.set(QStringLiteral("amt1"), amount);
    m_bag.set(QStringLiteral("cd1"), amount.isNegative() ? QStringLiteral("D") : QStringLiteral("C"));
    // Sums are kept under the group when balanceAsOne() was called, otherwise under uid1 and
    // id_mbook1 of the bag, which must therefore be set before the line is added.
    const QPair<qint64, qint64> doc = m_group.value_or(QPair<qint64, qint64>{bagId(m_bag, "uid1"), bagId(m_bag, "id_mbook1")});
    m_sums[doc] += amount;
    if (!m_names.contains(doc)) m_names.insert(doc, m_bag.lookup(QStringLiteral("bn1")).value_or(QVariant()).toString().trimmed());
    add(qry_zlgrinsert(m_bag, kQueryBuilder), failText);
}

void PostingRows::bill(qint64 account, const Decimal& amount, const QString& failText)
{
    if (m_failed) return;
    m_bag.set(QStringLiteral("id_mas1"), account);
    m_bag.set(QStringLiteral("amt1"), amount);
    // Zero counts as D here, whereas ledger() marks a zero amount C.
    m_bag.set(QStringLiteral("cd1"), amount > Decimal() ? QStringLiteral("C") : QStringLiteral("D"));
    if (QHash<QString, QVector<qint64>>* ids = keptIds({bagId(m_bag, "uid1"), bagId(m_bag, "id_mbook1")})) {
        qint64 id = 0;
        // Taking the id out of the list gives it to one row at most. With old ids 5 and 9 for a
        // bill, the first new row gets 5, the second 9 and a third 0.
        if (const std::optional<QString> key = writtenBillKey(m_bag))
            if (const auto it = ids->find(*key); it != ids->end() && !it->isEmpty()) id = it->takeFirst();
        m_bag.set(QStringLiteral("keptEuid1"), id);
        add(qry_olgrinsertkept(m_bag, kQueryBuilder), failText);
    } else {
        add(qry_olgrinsert(m_bag, kQueryBuilder), failText);
    }
    ++m_billRows;
}

void PostingRows::statement(const QString& sql, const QString& failText)
{
    m_batch.add(sql);
    m_failTexts.append(failText);
}

bool PostingRows::billsDeletedWhole(const QPair<qint64, qint64>& doc) const
{
    // False also when the document has no bill-wise delete at all; a single delete with a
    // condition is enough to rule out reuse in the insert.
    bool any = false;
    for (const BillsDeleted& d : m_billDeletes) {
        if (d.uid != doc.first || d.book != doc.second) continue;
        if (!d.condition.trimmed().isEmpty()) return false;
        any = true;
    }
    return any;
}

QHash<QString, QVector<qint64>>* PostingRows::keptIds(const QPair<qint64, qint64>& doc)
{
    // The answer is worked out on the first call and stored, even when it is none. A stored empty
    // hash differs from none: the document was read and had no rows to replace.
    auto kept = m_kept.find(doc);
    if (kept == m_kept.end()) {
        const auto read = m_read.constFind(doc);
        std::optional<QHash<QString, QVector<qint64>>> ids;
        if (read != m_read.cend() && billsDeletedWhole(doc)) {
            ids.emplace();
            for (const auto& [euid, key] : *read) (*ids)[key].append(euid);
        }
        kept = m_kept.insert(doc, ids);
    }
    // The pointer leads into m_kept itself, so the ids bill() takes are gone from it and
    // keepBillOrder() later sees what is left.
    return kept->has_value() ? &**kept : nullptr;
}

bool PostingRows::keepBillOrder()
{
    if (m_billDeletes.isEmpty() || m_billRows == 0) return true;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        fail(kUpdateError + QStringLiteral("no company connection"));
        return false;
    }
    QMap<QPair<qint64, qint64>, QStringList> gone;
    // TRUE in front makes a condition starting with AND valid on its own, and an empty one match
    // all rows. Joined by OR, they mark a row that at least one of the deletes removes.
    for (const BillsDeleted& d : m_billDeletes) gone[{d.uid, d.book}] << QStringLiteral("(TRUE%1)").arg(d.condition);
    const QString bill = billKeySql();
    for (auto it = gone.cbegin(); it != gone.cend(); ++it) {
        const QString where = QStringLiteral("uid=%1 AND id_mbook=%2").arg(tin(it.key().first), tin(it.key().second));
        BillRows replaced;
        qint64 highest = 0;
        if (const auto read = m_read.constFind(it.key()); read != m_read.cend() && billsDeletedWhole(it.key())) {
            // The ids the new rows did not take in their insert (all, when none took one).
            const auto kept = m_kept.constFind(it.key());
            const bool given = kept != m_kept.cend() && kept->has_value();
            QSet<qint64> left;
            if (given)
                for (const QVector<qint64>& ids : **kept) left.unite(QSet<qint64>(ids.cbegin(), ids.cend()));
            for (const auto& [euid, key] : *read) {
                highest = std::max(highest, euid);
                if (!given || left.contains(euid)) replaced.append({euid, key});
            }
        } else if (c->forEachRow(QStringLiteral("SELECT euid, %1, %2 FROM olgr WHERE %3 ORDER BY euid FOR UPDATE")
                                     .arg(bill, it.value().join(QStringLiteral(" OR ")), where),
                                 [&](const RawRow& r) {
                                     highest = std::max(highest, r.integer(0));
                                     if (r.integer(2) != 0) replaced.append({r.integer(0), r.text(1)});
                                 }) < 0) {
            fail(kUpdateError + c->lastError());
            return false;
        }
        // The new rows come after every row the document had; each replaced row's id goes to
        // the first new row of its bill, in id order.
        for (const auto& [euid, key] : replaced) {
            // With old ids 5 and 9, highest 9 and new rows 20 and 21, the first update turns 20
            // into 5 and the second 21 into 9, as 5 no longer exceeds 9. When a bill has fewer new
            // rows than old ones, the surplus updates match nothing. They must follow the inserts
            // in the batch.
            m_batch.add(QStringLiteral("UPDATE olgr SET euid=%1 WHERE %2 AND euid>%3 AND %4=%5 ORDER BY euid LIMIT 1")
                            .arg(tin(euid), where, tin(highest), bill, sqlq(key)));
            m_failTexts.append(QString());
        }
    }
    return true;
}

bool PostingRows::send(const std::function<void(const RawRow&)>& visit)
{
    if (!m_failed) {
        for (auto it = m_sums.cbegin(); it != m_sums.cend(); ++it) {
            // Lines of 100.00 and -90.00 with no expectation set leave 10.00 and refuse the
            // posting before anything is sent.
            const Decimal off = it.value() - m_expected.value(it.key());
            if (off.isZero()) continue;
            fail(QStringLiteral("Ledger Posting not balanced : Bill No. %1 differs by %2")
                     .arg(m_names.value(it.key()), off.toString(2)));
            break;
        }
    }
    // The level ends together with the rows only when no log is waiting; otherwise it stays open
    // so that the log can go into the same transaction.
    if (!m_failed && keepBillOrder() && m_batch.send(nullptr, m_endsLevel && m_log.isEmpty(), visit) < 0) {
        const int at = m_batch.refusedAt();
        const QString special = at >= 0 ? m_failTexts.value(at) : QString();
        fail(special.isEmpty() ? kUpdateError + m_batch.refused() : special);
    }
    if (m_failed) {
        std::fprintf(stderr, "posting: %s\n", qPrintable(m_message));
        if (!m_quiet) msg::show({m_message, msg::kError, msg::Icon::Error});
        return false;
    }
    if (m_log.isEmpty()) return true;
    // The log of the deletions goes with the rows; a log that fails loses no posting.
    QString logs;
    for (const LogEntry& e : m_log) {
        ValueBag lb;
        lb.set(QStringLiteral("log_id_mbook"), e.book);
        lb.set(QStringLiteral("log_uid"), e.uid);
        lb.set(QStringLiteral("log_sqlqry"), e.sql);
        lb.set(QStringLiteral("log_progname"), e.place);
        const StmtResult r = qry_zlgrdellog(lb, kQueryBuilder);
        if (r.qryresult >= 0) logs += r.sqlquery + QStringLiteral(" ;");
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c || logs.isEmpty()) return true;
    // Rows that end the level end it with their log. A refused log leaves the level open: the
    // rows go without it.
    const int depth = c->transactionDepth();
    if ((m_endsLevel ? c->execAndEnd(logs) : c->exec(logs)) >= 0) return true;
    // A smaller depth after a failed call shows that the level was already closed, so there is
    // nothing left to commit and the posting is lost. An unchanged depth means just the log was
    // refused, and the commit below still saves the rows.
    const bool ended = m_endsLevel && c->transactionDepth() < depth;
    if (!ended) {
        std::fprintf(stderr, "posting: the ledger-delete log was not written: %s\n", qPrintable(c->lastError()));
        if (!m_endsLevel || c->commit() >= 0) return true;
    }
    // The end itself was refused: nothing of the posting stays.
    fail(kUpdateError + c->lastError());
    std::fprintf(stderr, "posting: %s\n", qPrintable(m_message));
    if (!m_quiet) msg::show({m_message, msg::kError, msg::Icon::Error});
    return false;
}
