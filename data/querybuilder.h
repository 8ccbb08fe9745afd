#pragma once
// The statement builder: every whole-record INSERT or UPDATE of the company-year database is
// rendered here from ordered (column, value name) pairs, each value typed by its column's row
// in the table-structure catalogue, so no raw text reaches a statement unescaped or untyped.
// The same typing serves the bulk copy of a local result set into a server table.
#include "valuebag.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <functional>
#include <optional>

struct CatField;
class Connection;
struct RawRow;

namespace qb {

// Results of a build; every failure is negative and nothing is sent.
enum BuildCode : int {
    Ok = 0,
    EmptyColumn = -1,      // a pair without a column name (or no pair at all)
    EmptyValueName = -2,   // an update pair without a value name
    NoCondition = -3,      // an update without a where list, or a where entry with an empty part
    NoKeyValue = -4,       // an update whose key value is absent or null
    NoCatalogueRow = -5,   // a written column that the catalogue does not know
    NothingToSet = -6,     // an update none of whose values is present
    NoResultSet = -7,      // a bulk copy of a result set that is not open
    NoConnection = -8,
    WrongKind = -9,        // a value that cannot be converted exactly to its column's type
};

// A value the server holds in a user variable of the session, set by an earlier statement of
// the same request (the id of a row inserted just before, which later rows name): written as
// @name into an id or number column. The name is the program's own identifier, never input.
struct SessionValue {
    QString name;
};

struct FieldPair {
    QString column;
    QString valueName;
};

struct WhereEntry {
    QString connector;
    QString column;
    QString op;
    QString valueName;
};

// The server literal of one present (possibly null) value, or of an absent one (nullopt),
// typed by a catalogue row. A value of another kind is converted when that is exact (a whole
// number into a text column as its digits, numeric text into a number, id or logical column,
// YYYYMMDD or ISO text into a date column, blank text as zero or the empty date); any other
// gives an empty text and, in `refusal`, why.
QString renderLiteral(const CatField& field, const std::optional<QVariant>& value, QString* refusal = nullptr);
// The same literal of `value` (null: absent) added to the end of `out`, without a text of its
// own; false, with nothing added, where renderLiteral gives the empty text.
bool appendLiteral(QString& out, const CatField& field, const QVariant* value, QString* refusal = nullptr);

// True for the value names that a statement writes empty on purpose ("x_AMT1" for AMT, or
// "x" and the usual name, "xLIMITEXT1" for LIMITEXT).
bool isEmptyOnPurpose(const QString& column, const QString& valueName);

} // namespace qb

Q_DECLARE_METATYPE(qb::SessionValue)

// The literal of the value `valueName` of `bag` for `table`.`column`; empty text when the
// catalogue has no row for that column or the value cannot be written there (logged).
QString varCast(const QString& valueName, const QString& table, const QString& column, const ValueBag& bag);

// One run of the builder: fill the lists, then build.
class StatementBuilder {
public:
    explicit StatementBuilder(const ValueBag& bag) : m_bag(bag) {}

    void QrySetFields(const QString& column, const QString& valueName);
    void WhereSetFields(const QString& connector, const QString& column, const QString& op, const QString& valueName);

    // Empties the text and builds an INSERT (`insert`) or an UPDATE of `table` into it.
    // `everyRow` lets an update without a where list through (it then changes every row).
    [[nodiscard]] int QryGen(bool insert, const QString& table, bool everyRow = false);
    [[nodiscard]] int InsQry(const QString& table);
    // Columns whose value is absent are left out, so they keep their stored content; the
    // names written empty on purpose still write their empty literal.
    [[nodiscard]] int UpdQry(const QString& table, bool everyRow = false);

    const QString& sqlquery() const { return m_sql; }
    // Why the last build failed, naming the table and column.
    const QString& error() const { return m_error; }

private:
    int fail(int code, const QString& why);
    int wrongKind(const QString& table, const QString& column, const QString& valueName, const QString& why);
    const CatField* column(const QString& table, const QString& name);

    const ValueBag& m_bag;
    QVector<qb::FieldPair> m_fields;
    QVector<qb::WhereEntry> m_where;
    QString m_sql;
    QString m_error;
};

// Copies every row of the local result set `cursor` into `table` in one request, the
// non-primary catalogue columns of the table taking the result set's columns of the same
// name. An empty result set sends nothing and succeeds. 1 on success, negative on failure.
[[nodiscard]] int CursorToMysql(const QString& cursor, const QString& table);
// The same with every catalogue column, primary ones included, so rows keep their ids. With
// `sendToLog` each row's record number goes to the console handler first.
[[nodiscard]] int CursorToMysqlWithId(const QString& cursor, const QString& table, bool sendToLog = false);

// The one INSERT ... SELECT that copies the rows of `table` that `where` picks (in `order` when one
// is given) into new rows of that table on the server, each non-primary catalogue column written
// as CursorToMysql writes a row read from the server: texts trimmed, a missing value as its
// column's empty one. The columns of `values` (lower-case names) take those values instead, as
// literals of their columns, and those of `expressions` those SQL texts. Empty when the catalogue
// has no columns for the table or a value does not fit its column (logged).
QString copyRowsSql(const QString& table, const QString& where, const QHash<QString, QVariant>& values,
                    const QHash<QString, QString>& expressions = {}, const QString& order = {});

// The multi-row INSERT text of rows held in memory, each literal typed by its catalogue column as
// CursorToMysql types them: `columns` (catalogue columns of `table`) names the values of each row
// in order; the table's other columns take their defaults. Statements of up to 500 rows each,
// for the caller to send inside its own transaction (a text of several statements is not atomic
// by itself). Empty text for no rows. 1 on success; negative when a column is unknown or a value
// does not fit its column (logged, `sql` empty).
[[nodiscard]] int rowsInsertSql(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows, QString* sql);

// Where the copy with ids writes its record numbers (the user-program screen registers it).
void setConsoleHandler(std::function<void(const QString&)> handler);

// Writes the report select of `table` (every column as table_column) to "<table>_rpt.qry" in
// the program folder.
void SelCursor(const QString& table);
// In development mode, writes the value `msgresult` of `bag` to "x1.qry" in the program folder.
void genqry(const ValueBag& bag);

// Statements built only, sent later as one request.
class StatementBatch {
public:
    // Appends a built statement and its separator; a failed build (negative code) spoils the
    // batch, which then refuses to send; `why` tells what could not be built.
    bool add(const QString& sql, int buildCode = 0, const QString& why = {});
    // Consecutive inserts into one table with one column list go as one multi-row insert: for
    // a batch that runs inside a transaction, as a refused row then refuses its whole statement
    // (the row is then found by sending that statement's rows one by one in a savepoint).
    void joinInserts(bool on) { m_join = on; }
    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }
    const QString& text() const { return m_text; }
    // Sends the batch on connection `on` (none: the company connection): 1 on success (an empty
    // batch sends nothing), negative when a build failed or the server refused any statement.
    // With `endLevel` the batch is the last of its transaction level and goes with the level's
    // end (Connection::execAndEnd); a refused end is told by a refusedAt() past the statements.
    // The rows of reads among the statements go to `visit`.
    [[nodiscard]] int send(Connection* on = nullptr, bool endLevel = false, const std::function<void(const RawRow&)>& visit = {});
    // After a failed send: the statement the server refused (or why the batch could not be
    // built), its position among the statements added (-1 for a build), the server's error.
    const QString& refused() const { return m_refused; }
    int refusedAt() const { return m_refusedAt; }
    const QString& error() const { return m_error; }

private:
    QString m_text;
    QStringList m_statements;
    QString m_refused;
    QString m_error;
    int m_count = 0;
    int m_refusedAt = -1;
    bool m_spoilt = false;
    bool m_join = false;
};

// Updates of many rows of one table, each row by its key with values of its own, written as few
// statements: rows that set the same columns go as one UPDATE joined to a derived table of their
// values, so the server runs one statement where it would run one per row. Values are typed by
// the catalogue as the builder types them; a column the table lacks is left out. A key given
// again overlays its earlier values, as a later single-row update would.
class RowUpdates {
public:
    // A value of a row: any value the builder types, or a number given with the decimals of its
    // text (as Decimal::toString writes it), stored as that text would be, without it being made.
    struct Value {
        Value(const QString& c, const QVariant& v) : column(c), value(v) {}
        Value(const QString& c, const Decimal& n, int d) : column(c), number(n), decimals(d) {}
        QString column;
        QVariant value;
        Decimal number;
        int decimals = -1;      // -1: `value` is the value
    };
    RowUpdates(const QString& table, const QString& keyColumn);
    // One row's values; false when a value (or the key) does not fit its column, which spoils
    // the updates (why in error()).
    bool add(qint64 key, const QList<QPair<QString, QVariant>>& values);
    bool addValues(qint64 key, const QVector<Value>& values);
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // The statements, one per set of columns (in the order the sets first came), each row in the
    // order its key first came; a set of one row is a plain UPDATE. Empty when spoilt.
    QStringList statements() const;

private:
    // A column as given, looked up in the catalogue once for all the rows (null: the table
    // lacks it).
    struct Column {
        const CatField* field = nullptr;
        QString quoted;
        QString name;           // as given, trimmed
    };
    int columnOf(const QString& name);
    // A row's literals are written into one text as they come, the key's first, each column's
    // after a comma: no string of its own for each value, and the row's part of a statement
    // is copied whole.
    struct Row {
        qint64 key;
        QVector<int> columns;   // in m_columns, in the order given
        QString text;
        QVarLengthArray<qsizetype, 16> ends;    // where each literal ends in text, the key's first
        QStringView keyLiteral() const { return QStringView(text).left(ends[0]); }
        QStringView literal(qsizetype c) const { return QStringView(text).mid(ends[c] + 1, ends[c + 1] - ends[c] - 1); }
        QStringView literals() const { return QStringView(text).mid(ends[0]); }
    };
    QString m_table, m_key;
    QVector<Column> m_columns;
    QHash<QString, int> m_columnAt;
    QVector<Row> m_rows;
    QHash<qint64, int> m_at;
    // The columns of the last row given, by position: rows mostly name the same columns in the
    // same order, found again without a look-up.
    QVector<int> m_lastColumns;
    int m_keyAt = -1;           // the key's column, once known
    qsizetype m_rowChars = 0;   // the longest row's text so far: the next row's room
    QString m_error;
};
