/*
 * Builds and alters the tables of the company-year database from catalogue rows, on the connection
 * that ctx().compcn names. Creating a table and altering its columns share getFieldNameStr, so
 * both write a column's definition the same way. The structure check reads the server's columns,
 * matches them to the catalogue by name, and sends its ALTER statements only after a confirmation.
 * Indexes are not compared: they go in with a new table, or the existing ones are dropped and the
 * catalogue's added. The overloads that take a counter start or a list of index names let a caller
 * pass in what readServerTables has already read.
 */
#include "tablebuild.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"

namespace {

// Looked up afresh on each call and possibly null, so every function that uses it tests the
// pointer first.
Connection* company() { return Connection::get(ctx().compcn); }

// Without a connection the result is -1, the same as a failed statement, and the message is shown
// as well. The SQL goes through redactSql before it reaches the screen. The structure check
// ignores the result, so one refused ALTER does not stop those after it.
int send(const QString& sql, const QString& failPrefix)
{
    Connection* c = company();
    int rc = c ? c->exec(sql) : -1;
    if (rc < 0) msg::error(failPrefix + redactSql(sql));
    return rc;
}

// Catalogue names through the one identifier check; a name that fails it makes an empty
// identifier, so the statement fails on the server instead of running with it.
QString qc(const QString& name) { return sqlIdent(name.toLower()); }
// Table and index names keep the case they come in, whereas qc puts column names in lower case.
QString qt(const QString& name) { return sqlIdent(name); }

// One column as the server reports it. `matched` is set once a catalogue row has claimed the
// column; those still unmatched at the end are the candidates for dropping.
struct ServerColumn {
    QString name, dataType;
    qlonglong charLen = 0;
    int precision = 0, scale = 0;
    bool matched = false;
};

// Compares with lower-case names, so the data type must be lowered when it is read from the
// server.
bool isTextKind(const QString& t) { return t == QLatin1String("varchar") || t == QLatin1String("char"); }
bool isDecimalKind(const QString& t) { return t == QLatin1String("decimal") || t == QLatin1String("numeric"); }

// An index's columns in key order, each between backquotes, joined by commas; empty for an
// index without columns.
QString indexKeys(const CatIndex& idx)
{
    // Empty parts are skipped: "code, ,date" gives two keys, code and date, and a key text of only
    // commas and blanks gives an empty result, which callers take as "no index to make".
    QStringList keys;
    for (const QString& k : idx.idxKey.split(u',')) {
        const QString n = k.trimmed();
        if (!n.isEmpty()) keys << qt(n);
    }
    return keys.join(u',');
}

QString indexKind(bool unique) { return unique ? QStringLiteral("UNIQUE INDEX") : QStringLiteral("INDEX"); }

} // namespace

// Maps the type letter, in either case, to a column definition: 'N' with 10 and 2 gives
// DECIMAL(10,2) DEFAULT 0, and an unknown letter gives an empty text. An automatic-increment key
// carries no DEFAULT, since the server refuses one on such a column. The word AUTO_INCREMENT is
// not included; callers append it where it is allowed.
QString getFieldNameStr(QChar type, int len, int dec, bool autoinc)
{
    switch (type.toUpper().unicode()) {
    case 'C': return QStringLiteral("VARCHAR(%1) DEFAULT ''").arg(len);
    // Long text keeps every script: utf8mb4, not latin1.
    case 'G': return QStringLiteral("longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci NULL");
    case 'D': return QStringLiteral("DATE  DEFAULT '1990-12-31'");
    case 'N': return QStringLiteral("DECIMAL(%1,%2) DEFAULT 0").arg(QString::number(len), QString::number(dec));
    case 'L': return QStringLiteral("INT DEFAULT 0");
    // A key wider than ten digits (a server-made run key) needs the 64-bit integer.
    case 'U':
        if (len > 10) return autoinc ? QStringLiteral("BIGINT (20) UNSIGNED NOT NULL") : QStringLiteral("BIGINT (20) UNSIGNED NOT NULL DEFAULT 0");
        return autoinc ? QStringLiteral("INT (10) UNSIGNED NOT NULL") : QStringLiteral("INT (10) UNSIGNED NOT NULL DEFAULT 0");
    default: return QString();
    }
}

int createTable(const QString& table)
{
    Connection* c = company();
    if (!c) return -1;
    // A missing table gives no row and a table without a counter gives NULL; both start at 1.
    const QVariant ai = c->scalar(QStringLiteral("SELECT `auto_increment` FROM INFORMATION_SCHEMA.TABLES WHERE table_name = '%1'  and TABLE_SCHEMA='%2'")
                                      .arg(es(table.trimmed()), es(ctx().compdatabase)));
    return createTable(table, ai.isValid() && !ai.isNull() ? ai.toLongLong() : 1, nullptr);
}

int createTable(const QString& table, qlonglong start, bool* indexed)
{
    Connection* c = company();
    // Set before the first return, so the caller never reads a stale value when there is no
    // connection.
    if (indexed) *indexed = false;
    if (!c) return -1;
    const QString t = table.trimmed();
    const QVector<CatField> rows = Catalogue::instance().fields(t, true);
    QStringList entries;
    QString primary;
    bool anyAuto = false;
    for (const CatField& f : rows) {
        QString def = getFieldNameStr(f.type, f.len, f.dec, f.autoinc);
        // Only the first row marked primary becomes the key, and only that row can receive
        // AUTO_INCREMENT, because the server allows one such column per table and wants it to be a
        // key.
        if (f.isprimary && primary.isEmpty()) {
            primary = f.name;
            if (f.autoinc) def += QStringLiteral(" AUTO_INCREMENT");
        }
        anyAuto = anyAuto || f.autoinc;
        entries << qc(f.name) + u' ' + def;
    }
    if (!primary.isEmpty()) entries << QStringLiteral("PRIMARY KEY (%1)").arg(qc(primary));
    // The counter's start goes with the table itself: a statement of its own would cost as much.
    const QString tail = anyAuto ? QStringLiteral(") AUTO_INCREMENT=%1;").arg(QString::number(std::max<qlonglong>(1, start)))
                                 : QStringLiteral(");");
    const QString head = QStringLiteral("CREATE TABLE %1 (").arg(qt(t));
    if (indexed) {
        // Indexes made with the table cost nothing beside it; each made by ALTER as much again.
        QStringList withIndexes = entries;
        for (const CatIndex& idx : Catalogue::instance().indexes(t)) {
            const QString keys = indexKeys(idx);
            if (!keys.isEmpty()) withIndexes << QStringLiteral("%1 %2 (%3)").arg(indexKind(idx.unique), qt(idx.idxName), keys);
        }
        // With no usable index in the catalogue this attempt is skipped: the plain statement below
        // creates the table and *indexed stays false.
        if (withIndexes.size() > entries.size()) {
            // Sent with exec and not send, so a refusal here shows no message; the plain statement
            // that follows reports its own failure.
            const int rc = c->exec(head + withIndexes.join(QStringLiteral(", ")) + tail);
            if (rc >= 0) {
                *indexed = true;
                return rc;
            }
        }
    }
    return send(head + entries.join(QStringLiteral(", ")) + tail, QStringLiteral("Error...."));
}

int checkTblStru(const QString& table, StructureDiff* diffOut)
{
    Connection* c = company();
    if (!c) return 1;
    const QString t = table.trimmed();
    static const QString work = QStringLiteral("zav_stru_cols");
    // A failed read ends the check before anything is compared, and `diffOut` is then left
    // untouched.
    if (c->query(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE "
                                "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA='%1' AND TABLE_NAME='%2' ORDER BY ORDINAL_POSITION")
                     .arg(es(ctx().compdatabase), es(t)),
                 work) < 0)
        return 1;
    QVector<ServerColumn> server;
    if (ResultSet* r = local::find(work)) {
        for (r->go(1); !r->eof(); r->skip())
            server << ServerColumn{r->text(QStringLiteral("COLUMN_NAME")), r->text(QStringLiteral("DATA_TYPE")).toLower(),
                                   r->integer(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")),
                                   int(r->integer(QStringLiteral("NUMERIC_PRECISION"))),
                                   int(r->integer(QStringLiteral("NUMERIC_SCALE")))};
    }
    // The rows are already copied into `server`, so the shared work name is released before any
    // question is shown.
    unUSE(work);

    const QVector<CatField> rows = Catalogue::instance().fields(t, true);
    enum Mark { None, Add, Modify };
    // Runs parallel to `rows`: the same index finds a field's mark when the statements are sent
    // later.
    QVector<Mark> marks(rows.size(), None);
    StructureDiff diff;
    QVector<bool> textToDate(rows.size(), false);
    for (int i = 0; i < rows.size(); ++i) {
        const CatField& f = rows[i];
        ServerColumn* s = nullptr;
        // The pointer into `server` stays valid because the vector is not resized in this loop.
        // Skipping matched columns means one server column answers for one catalogue row only.
        for (ServerColumn& sc : server)
            if (!sc.matched && sc.name.compare(f.name, Qt::CaseInsensitive) == 0) { s = &sc; break; }
        if (!s) {
            marks[i] = Add;
            diff.toAdd << f.name;
            continue;
        }
        s->matched = true;
        const QChar ty = f.type.toUpper();
        bool modify = false;
        // The first three tests look at the kind of type, the last two at its size. A 'C' field of
        // 30 on a varchar of 20 is modified, and so is an 'N' field of 10,2 on a decimal(12,2). A
        // char column of the right length passes for 'C', and a longtext column under 'G' meets
        // none of the tests.
        if (ty == u'C' && !isTextKind(s->dataType)) modify = true;
        else if (ty == u'N' && !isDecimalKind(s->dataType)) modify = true;
        else if (ty == u'D' && s->dataType != QLatin1String("date")) modify = true;
        else if (isTextKind(s->dataType) && s->charLen != f.len) modify = true;
        else if (isDecimalKind(s->dataType) && (s->scale != f.dec || s->precision != f.len)) modify = true;
        if (modify) {
            // Text turning into a date needs its values prepared before the MODIFY. "20240131"
            // matches the eight-digit pattern and is kept; "2024-01-31" does not and is
            // overwritten with 19900101.
            textToDate[i] = ty == u'D' && isTextKind(s->dataType);
            marks[i] = Modify;
            diff.toModify << f.name;
        }
    }
    QStringList drops;
    for (const ServerColumn& sc : server)
        if (!sc.matched) drops << sc.name;
    diff.toDelete = drops;
    // Handed over before the questions, so the caller gets the three lists even when the answer is
    // No.
    if (diffOut) *diffOut = diff;

    if (!diff.toAdd.isEmpty() || !diff.toModify.isEmpty()) {
        // Adds and modifies keep the unattended run moving: no answer counts as Yes.
        bool yes = msg::confirm(QStringLiteral("UPDATE  TABLE  STRUCTURE ?\n Please Confirm "), QStringLiteral("Confirm"),
                                false, msg::Icon::Warning, 400, true);
        if (yes) {
            for (int i = 0; i < rows.size(); ++i) {
                const CatField& f = rows[i];
                QString def = getFieldNameStr(f.type, f.len, f.dec, f.autoinc);
                if (marks[i] == Add) {
                    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(qt(t), qc(f.name), def);
                    if (f.autoinc) sql += QStringLiteral(" AUTO_INCREMENT ");
                    // The key must be added in the same statement: the server refuses an
                    // AUTO_INCREMENT column that is not yet a key.
                    if (f.isprimary) sql += QStringLiteral(", ADD PRIMARY KEY (%1)").arg(qc(f.name));
                    send(sql, QStringLiteral("Error...."));
                } else if (marks[i] == Modify) {
                    // Date text becomes a date: what is no date of 8 digits becomes the empty date first.
                    if (textToDate[i])
                        send(QStringLiteral("UPDATE %1 SET %2 = '19900101' WHERE %2 IS NULL OR TRIM(%2) NOT REGEXP '^[0-9]{8}$'")
                                 .arg(qt(t), qc(f.name)),
                             QStringLiteral("Error...."));
                    // A modify that would cut stored data is refused by the server (strict mode); shown and passed.
                    send(QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 %3").arg(qt(t), qc(f.name), def), QStringLiteral("Error...."));
                }
            }
        }
    }
    if (!drops.isEmpty()) {
        // Dropping loses data: only on an explicit Yes, never by time-out.
        bool yes = msg::confirm(QStringLiteral("DELETE  FIELDS  OF  TABLE  %1 ?\n%2\n Please Confirm ").arg(t, drops.join(QStringLiteral(", "))),
                                QStringLiteral("Confirm"), true, msg::Icon::Warning, 0, false);
        if (yes)
            for (const QString& d : drops)
                send(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(qt(t), qc(d)), QStringLiteral("Error...."));
    }
    return 1;
}

// Clears `out` first, then fills it row by row while the two results arrive.
bool readServerTables(ServerTables* out)
{
    *out = ServerTables{};
    Connection* c = company();
    if (!c) return false;
    const QString db = es(ctx().compdatabase.trimmed());
    // Both reads in one text: the tables with their counters, then the indexes of all of them.
    return c->forEachRow(QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE, AUTO_INCREMENT FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA='%1';"
                                        "SELECT TABLE_NAME, INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA='%1' "
                                        "AND INDEX_NAME<>'PRIMARY' GROUP BY TABLE_NAME, INDEX_NAME")
                             .arg(db),
                         [out](const RawRow& r) {
                             const QString name = r.text(0).trimmed();
                             // Results count from 0, so 1 is the index list; its rows have two
                             // columns and must not reach the table tests below.
                             if (r.result == 1) {
                                 out->indexes[name] << r.text(1);
                                 return;
                             }
                             // "BASE TABLE" contains the word, "VIEW" does not. A NULL counter
                             // makes no entry, so a lookup can tell a table without a counter.
                             if (r.text(1).contains(QLatin1String("TABLE"))) out->base.insert(name);
                             if (!r.isNull(2)) out->counters.insert(name, r.integer(2));
                         }) >= 0;
}

int createIndex(const QString& table)
{
    Connection* c = company();
    if (!c) return -1;
    const QString t = table.trimmed();
    static const QString work = QStringLiteral("zav_stru_idx");
    // STATISTICS holds one row per index column, so the grouping brings an index over three
    // columns down to one name. Leaving out PRIMARY keeps the primary key from being dropped with
    // the rest.
    int rc = c->query(QStringLiteral("SELECT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS  WHERE table_name = '%1' AND TABLE_SCHEMA='%2' AND INDEX_NAME<>'PRIMARY' GROUP BY INDEX_NAME ;")
                          .arg(es(t), es(ctx().compdatabase)),
                      work);
    if (rc < 0) return rc;
    QStringList existing;
    if (ResultSet* r = local::find(work))
        for (r->go(1); !r->eof(); r->skip()) existing << r->text(QStringLiteral("INDEX_NAME"));
    unUSE(work);
    return createIndex(t, existing);
}

int createIndex(const QString& table, const QStringList& existing)
{
    Connection* c = company();
    if (!c) return -1;
    const QString t = table.trimmed();
    // Stays 1 when there is nothing to drop and nothing to add.
    int rc = 1;
    // Keeps the latest statement sent, for the message at the end.
    QString last;
    for (const QString& name : existing) {
        last = QStringLiteral("ALTER TABLE %1 DROP INDEX %2;").arg(qt(t), qt(name));
        rc = c->exec(last);
        if (rc < 0) break;
    }
    {
        // The adds run even after a failed drop; they then fail on the names still present.
        for (const CatIndex& idx : Catalogue::instance().indexes(t)) {
            const QString keys = indexKeys(idx);
            if (keys.isEmpty()) continue;
            last = QStringLiteral("ALTER TABLE %1 ADD %2 %3 (%4);").arg(qt(t), indexKind(idx.unique), qt(idx.idxName), keys);
            rc = c->exec(last);
            // 1062 is the server's duplicate-entry error. Two rows with the same key make the
            // unique index fail, and it is then added as a plain one under the same name. If that
            // succeeds, rc is no longer negative and the loop continues; other errors are not
            // retried.
            if (rc < 0 && idx.unique && c->lastErrno() == 1062) {
                // Rows that share a key keep the index plain: said, and the check goes on.
                msg::error(QStringLiteral("Table %1 holds more than one row for one %2: its index %3 stays without the "
                                          "one-row rule until those rows are put right.")
                               .arg(t, idx.idxKey.simplified(), idx.idxName));
                last = QStringLiteral("ALTER TABLE %1 ADD INDEX %2 (%3);").arg(qt(t), qt(idx.idxName), keys);
                rc = c->exec(last);
            }
            // The first add that finally fails ends the loop, so the catalogue's later indexes are
            // not attempted.
            if (rc < 0) break;
        }
    }
    if (rc < 0) msg::error(QStringLiteral("Error.....") + last);
    return rc;
}
