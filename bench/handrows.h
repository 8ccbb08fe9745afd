#pragma once
// The rows a write made, read back as the INSERTs that write them: the hand statements of a
// benchmark whose baseline writes the same rows as the system.
#include "connection.h"
#include "sqltext.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

namespace zavbench {

// Columns whose INSERT value is a given SQL text instead of the row's (a link set by an update
// after the insert, as the system must), by lower-case column name.
using Literals = QHash<QString, QString>;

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
            v << (!given.value(int(i)).isEmpty() ? given.value(int(i)) : r.isNull(i) ? QStringLiteral("NULL") : sqlq(r.text(i)));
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

} // namespace zavbench
