#pragma once
// The rows a write made, read back as the INSERTs that write them: the hand statements of a
// benchmark whose baseline writes the same rows as the system.
#include "benchsupport.h"
#include "connection.h"
#include "sqltext.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

namespace zavbench {

// Columns whose INSERT value is a given SQL text instead of the row's (a link set by an update
// after the insert, as the system must), by lower-case column name.
using Literals = QHash<QString, QString>;

// A text as a literal of exactly its characters (sqlq trims them: a right-aligned number would
// lose its alignment).
inline QString exactLiteral(const QString& text)
{
    QString out = QStringLiteral("'");
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'\'') out += u'\\';
        out += ch;
    }
    return out + u'\'';
}

// The rows of `table` that `where` picks, as INSERT texts a document (the value of column `doc`),
// every column given (the key left out when `withKey` is false, for rows written again).
inline QMap<qint64, QStringList> rowsAsInserts(Connection* c, const QString& table, const QString& where, const QString& doc,
                                               bool withKey = true, const Literals& literals = {})
{
    QStringList cols;
    (void)c->forEachRow(QStringLiteral("SELECT COLUMN_NAME, COLUMN_KEY FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND TABLE_NAME = %1 ORDER BY ORDINAL_POSITION")
                            .arg(sqlq(table)),
                        [&](const RawRow& r) {
                            if (withKey || r.text(1) != u"PRI") cols << QStringLiteral("`%1`").arg(r.text(0));
                        });
    QMap<qint64, QStringList> values;
    const int docAt = int(cols.indexOf(QStringLiteral("`%1`").arg(doc)));
    QStringList given;
    for (const QString& col : cols) given << literals.value(col.mid(1, col.size() - 2).toLower());
    (void)c->forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(u','), table, where), [&](const RawRow& r) {
        QStringList v;
        for (unsigned i = 0; i < r.count; ++i)
            v << (!given.value(int(i)).isEmpty() ? given.value(int(i)) : r.isNull(i) ? QStringLiteral("NULL") : exactLiteral(r.text(i)));
        values[docAt >= 0 ? r.integer(unsigned(docAt)) : 0] << u'(' + v.join(u',') + u')';
    });
    QMap<qint64, QStringList> out;
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, cols.join(u','));
    for (auto it = values.cbegin(); it != values.cend(); ++it) out[it.key()] << head + it.value().join(u',');
    return out;
}

// The highest keys of tables before a write, and the put-back that removes what came after.
struct Marks {
    QList<std::pair<QString, qint64>> keys;   // table with its key column's name in front: "zlgr.euid"
    static Marks of(Connection* c, std::initializer_list<const char*> tableKeys)
    {
        Marks m;
        for (const char* tk : tableKeys) {
            const QStringList p = QString::fromLatin1(tk).split(u'.');
            qint64 max = 0;
            (void)c->forEachRow(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(p[1], p[0]), [&max](const RawRow& r) { max = r.integer(0); });
            m.keys << std::pair{QString::fromLatin1(tk), max};
        }
        return m;
    }
    QString above(const QString& table) const
    {
        for (const auto& [tk, max] : keys)
            if (tk.section(u'.', 0, 0) == table) return QStringLiteral("%1 > %2").arg(tk.section(u'.', 1, 1), QString::number(max));
        return QStringLiteral("FALSE");
    }
    bool putBack(Connection* c) const
    {
        QStringList sql;
        for (const auto& [tk, max] : keys) {
            const QString t = tk.section(u'.', 0, 0);
            sql << QStringLiteral("DELETE FROM %1 WHERE %2; ALTER TABLE %1 AUTO_INCREMENT = %3").arg(t, above(t), QString::number(max + 1));
        }
        return c->exec(sql.join(QStringLiteral("; "))) > 0;
    }
};

// Statements as one text, each without its own end mark.
inline QString joined(const QStringList& texts)
{
    QStringList out;
    for (QString t : texts) {
        t = t.trimmed();
        while (t.endsWith(u';')) t.chop(1);
        if (!t.isEmpty()) out << t;
    }
    return out.join(QStringLiteral("; "));
}

// A transaction as two texts: its start with its reads, then its writes with the commit.
inline QStringList transaction(const QStringList& reads, const QStringList& writes)
{
    return {joined(QStringList{QStringLiteral("START TRANSACTION")} + reads), joined(writes + QStringList{QStringLiteral("COMMIT")})};
}

// The rows a write put above `marks`, by document, as hand statements: a transaction a document,
// the statements `head` gives with its start, then its rows' INSERTs (with the `literals` of
// their table) and `tail`'s with its commit.
inline QStringList writtenByHand(Connection* c, const Marks& marks, std::initializer_list<const char*> tables,
                                 const std::function<QStringList(qint64)>& head, const std::function<QStringList(qint64)>& tail = {},
                                 const QHash<QString, Literals>& literals = {})
{
    QMap<qint64, QStringList> docs;
    for (const char* t : tables) {
        const QString table = QLatin1String(t);
        const QMap<qint64, QStringList> rows = rowsAsInserts(c, table, marks.above(table), QStringLiteral("uid"), true, literals.value(table));
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) docs[it.key()] << it.value();
    }
    QStringList out;
    for (auto it = docs.cbegin(); it != docs.cend(); ++it)
        out << transaction(head(it.key()), it.value() + (tail ? tail(it.key()) : QStringList()));
    return out;
}

// The statements of a text, split at the semicolons outside literals and quoted names.
inline QStringList statementsOf(const QString& text)
{
    QStringList out;
    QString cur;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch == u'\'' || ch == u'"' || ch == u'`') {
            const qsizetype from = i;
            for (++i; i < n && text[i] != ch; ++i)
                if (text[i] == u'\\' && ch != u'`') ++i;
            cur += QStringView(text).mid(from, i - from + 1);
        } else if (ch == u';') {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

// The tables the statements of `texts` write, each once, in their order; in `onlyAdded` those
// they only insert into (a log, say).
inline QStringList tablesWritten(const QStringList& texts, QStringList* onlyAdded = nullptr)
{
    static const QRegularExpression write(QStringLiteral("^(INSERT\\s+INTO|REPLACE\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+`?(\\w+)`?"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList out, changed;
    for (const QString& t : texts)
        for (const QString& st : statementsOf(t))
            if (const QRegularExpressionMatch m = write.match(st); m.hasMatch()) {
                const QString table = m.captured(2).toLower();
                if (!out.contains(table)) out << table;
                if (!m.captured(1).startsWith(u'I', Qt::CaseInsensitive) && !changed.contains(table)) changed << table;
            }
    if (onlyAdded) {
        onlyAdded->clear();
        for (const QString& t : out)
            if (!changed.contains(t)) *onlyAdded << t;
    }
    return out;
}

// What a run sent, as a hand sends the same statements: each transaction's reads, with those
// sent since the last one ended, go with its start in one text, its writes with its commit in a
// second (a transaction that only reads ends in its first); savepoints, which a transaction of
// its own needs not, are left out, and what is left after the last transaction goes as one text.
inline QStringList twoTextsATransaction(const QStringList& sent)
{
    static const QRegularExpression start(QStringLiteral("^(START\\s+TRANSACTION|BEGIN$|BEGIN\\s+WORK)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(QStringLiteral("^(COMMIT|ROLLBACK)\\b(?!\\s+(WORK\\s+)?TO\\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression savepoint(QStringLiteral("^(SAVEPOINT|RELEASE\\s+SAVEPOINT|ROLLBACK\\s+(WORK\\s+)?TO)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression read(QStringLiteral("^(\\(?\\s*SELECT|SHOW|SET\\s+TRANSACTION|EXECUTE|PREPARE|DEALLOCATE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out, reads, writes, before;
    bool open = false;
    for (const QString& t : sent)
        for (const QString& st : statementsOf(t)) {
            if (savepoint.match(st).hasMatch()) continue;
            if (start.match(st).hasMatch()) {
                reads = before + QStringList{st};
                before.clear();
                open = true;
            } else if (open && end.match(st).hasMatch()) {
                if (writes.isEmpty()) out << joined(reads + QStringList{st});
                else out << joined(reads) << joined(writes + QStringList{st});
                reads.clear();
                writes.clear();
                open = false;
            } else if (read.match(st).hasMatch() || !open) {
                (open ? reads : before) << st;
            } else {
                writes << st;
            }
        }
    if (!before.isEmpty()) out << joined(before);
    return out;
}

// An order-free check sum of every row of a table, its auto-increment key left out (a row
// written again takes a new one) and its audit time stamps (the clock's): its rows and the sum
// of their hashes, by table.
struct TableSum {
    qint64 rows = 0, sum = 0;
    QMap<QString, qint64> columns;   // each column's own sum, to tell which differ
    bool operator==(const TableSum& o) const { return rows == o.rows && sum == o.sum; }
    TableSum operator-(const TableSum& o) const
    {
        TableSum d{rows - o.rows, sum - o.sum, columns};
        for (auto it = d.columns.begin(); it != d.columns.end(); ++it) *it -= o.columns.value(it.key());
        return d;
    }
};
inline QMap<QString, TableSum> tableSums(Connection* c, const QStringList& tables)
{
    QMap<QString, TableSum> out;
    for (const QString& t : tables) {
        QStringList names, cols, each;
        (void)c->forEachRow(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                                           "TABLE_NAME = %1 AND EXTRA NOT LIKE '%auto_increment%' AND COLUMN_NAME NOT LIKE '%time' "
                                           "ORDER BY ORDINAL_POSITION")
                                .arg(sqlq(t)),
                            [&](const RawRow& r) {
                                names << r.text(0);
                                cols << QStringLiteral("QUOTE(`%1`)").arg(r.text(0));
                                each << QStringLiteral("IFNULL(SUM(CRC32(QUOTE(`%1`))), 0)").arg(r.text(0));
                            });
        TableSum s{-1, -1, {}};
        if (!cols.isEmpty())
            (void)c->forEachRow(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(CRC32(CONCAT_WS('|', %1))), 0), %2 FROM %3")
                                    .arg(cols.join(u','), each.join(u','), t),
                                [&](const RawRow& r) {
                                    s = {r.integer(0), r.integer(1), {}};
                                    for (unsigned i = 2; i < r.count; ++i) s.columns.insert(names.value(int(i) - 2), r.integer(i));
                                });
        out.insert(t, s);
    }
    return out;
}

// Whether the system's run and the hand statements leave the same rows in the tables `tables`:
// each side run once after `reset`, the check sums compared (of a table the hand statements only
// insert into, the rows each side added); other rows are said and fail the benchmark. `reset`
// runs again after, so the timed sides start alike.
inline bool sameRowsLeft(benchmark::State& state, Connection* c, const char* what, const std::function<bool()>& system,
                         const QStringList& hand, const QStringList& tables, const std::function<void()>& reset = {})
{
    QStringList added;
    (void)tablesWritten(hand, &added);
    const auto side = [&](const std::function<bool()>& run, QMap<QString, TableSum>* left) {
        if (reset) reset();
        const QMap<QString, TableSum> before = tableSums(c, tables);
        const bool ran = run();
        *left = tableSums(c, tables);
        for (const QString& t : added)
            if (left->contains(t)) (*left)[t] = left->value(t) - before.value(t);
        return ran;
    };
    QMap<QString, TableSum> mine, theirs;
    const bool ran = side(system, &mine);
    const bool replayed = side([&] { return replay(c, hand); }, &theirs);
    if (reset) reset();
    if (ran && replayed && mine == theirs) return true;
    const auto said = [&added](const QMap<QString, TableSum>& m, const QMap<QString, TableSum>& other) {
        QStringList out;
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            QStringList apart;
            for (auto col = it->columns.cbegin(); col != it->columns.cend(); ++col)
                if (other.value(it.key()).columns.value(col.key()) != *col) apart << col.key();
            out << QStringLiteral("%1%2 %3 rows, sum %4%5")
                       .arg(it.key(), added.contains(it.key()) ? QStringLiteral(" added") : QString(), QString::number(it->rows),
                            QString::number(it->sum), apart.isEmpty() ? QString() : QStringLiteral(" (apart: %1)").arg(apart.join(u',')));
        }
        return out.join(QStringLiteral("; "));
    };
    std::fprintf(stderr, "%s: the system leaves %s\n  the hand statements %s%s\n", what, qPrintable(said(mine, theirs)),
                 qPrintable(said(theirs, mine)), replayed ? "" : qPrintable(QStringLiteral(" (a statement failed: %1)").arg(c->lastError())));
    state.SkipWithError("the hand statements leave other rows");
    for (auto _ : state) {
    }
    return false;
}

// A write beside its statements replayed bare (`shape` of them when given: a transaction put
// around, say) and beside the same statements as a hand sends them (twoTextsATransaction),
// after the check that the hand statements leave the rows the system leaves; the three sides in
// turns, `before` untimed ahead of each.
struct WriteFigures {
    Figures replay, hand;
};
inline WriteFigures writeSides(benchmark::State& state, Connection* c, const char* what, const std::function<bool()>& system,
                               const std::function<void()>& before = {}, const std::function<QStringList(const QStringList&)>& shape = {})
{
    if (before) before();
    bool ran = true;
    const QStringList sent = sentBy(c, [&] { ran = system(); });
    const QStringList bare = shape ? shape(sent) : sent;
    const QStringList hand = twoTextsATransaction(bare);
    if (!ran) {
        state.SkipWithError("the system's side failed");
        for (auto _ : state) {
        }
        return {};
    }
    if (!sameRowsLeft(state, c, what, system, hand, tablesWritten(bare), before)) return {};
    const std::vector<std::vector<qint64>> t = inTurns(state,
                                                       {[&] {
                                                            if (!system()) state.SkipWithError("the system's side failed");
                                                        },
                                                        [&] {
                                                            if (!replay(c, bare)) state.SkipWithError("a replayed statement failed");
                                                        },
                                                        [&] {
                                                            if (!replay(c, hand)) state.SkipWithError("a hand statement failed");
                                                        }},
                                                       before);
    const auto figures = [&](size_t side, const QStringList& texts) {
        return Figures{mean(t[0]), mean(t[side]), median(t[0]), median(t[side]), int(texts.size())};
    };
    return {figures(1, bare), figures(2, hand)};
}

} // namespace zavbench
