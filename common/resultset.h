#pragma once
// Named local result sets: tables of the process's in-memory SQLite session, each with its
// column kinds, the server's row order and a current row (the record pointer).
// Names are trimmed and compared without case. Local table files are SQLite files holding one
// table named after the file's base name.
#include "decimal.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

enum class Kind { Text, Number, Date, DateTime, Logical, Integer };

struct Column {
    QString name;
    Kind kind = Kind::Text;
    int len = 0;   // text length, or number precision
    int dec = 0;   // number scale
};

// Declared SQLite type of a column; the kind is read back from it.
QString declaredType(const Column& c);
Kind kindOfDeclaredType(const QString& decl, int* len = nullptr, int* dec = nullptr);

// A result-set value as a number: a number column's own value, else its text read as one.
Decimal numOf(const QVariant& v);

class ResultSet {
public:
    // Over an empty local table made for it (local::create), or over table file `file`.
    ResultSet(QString name, QString table, QVector<Column> cols, int slot, QString file = {});
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    const QString& name() const { return m_name; }
    // Quoted table reference for local SQL ("name" or "schema"."table").
    const QString& table() const { return m_table; }
    const QString& file() const { return m_file; }   // local table file, empty for result sets
    int slot() const { return m_slot; }
    const QVector<Column>& columns() const { return m_cols; }
    QStringList columnNames() const;
    int columnIndex(const QString& name) const;       // -1 when missing; ignores case
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    int rowCount() const;
    // The local engine's rowid of row `recno` (-1 when there is none), for local SQL on that row.
    qint64 rowidAt(int recno) const;
    // Current row, 1-based. 0 when the set is empty; rowCount()+1 after the last (end of file).
    int recno() const { return m_recno; }
    bool eof() const { return m_recno > rowCount() || rowCount() == 0; }
    bool go(int recno);
    bool first() { return go(1); }
    bool last() { return go(rowCount()); }
    bool skip(int n = 1);

    // Values of the current row (null QVariant when there is no current row or the value is null).
    QVariant value(const QString& col) const;
    QVariant value(int col) const;
    QVariant valueAt(int recno, const QString& col) const;
    QString text(const QString& col) const;
    Decimal num(const QString& col) const;
    QDate date(const QString& col) const;
    bool logical(const QString& col) const;
    qlonglong integer(const QString& col) const;
    // The same by column index; a row held in memory gives its numbers and texts without a
    // QVariant.
    Decimal num(int col) const;
    qlonglong integer(int col) const;
    QString text(int col) const;
    QVariantList rowValues() const;
    // The current row by column name in lower case; of two names alike but for case, the later
    // column's value.
    QVariantMap rowMap() const;

    bool setValue(const QString& col, const QVariant& v);
    // Several columns of the current row in one write: a wide row is stored once, not once a column.
    bool setValues(const QStringList& cols, const QVariantList& values);
    // The columns `cols` (indexes into columns()) of many rows at once, each row its recno and its
    // values in the order of `cols`. Rows held in memory take numbers, whole numbers and nulls
    // there and stay held; otherwise the rows of the table are written through one prepared
    // UPDATE in one local transaction. False when the local engine refused a row.
    bool writeRows(const QVector<int>& cols, const QVector<std::pair<int, QVariantList>>& rows);
    // Appends a row (columns not named stay null) and makes it current; returns its recno.
    int append(const QVariantMap& values = {});
    bool deleteRow();               // deletes the current row; the next row becomes current
    bool zap();                     // deletes every row

    // Local SQL changed rows behind our back: forget cached positions.
    void invalidate() const;
    // A mark that differs whenever the set's rows may have changed since it was taken (a new
    // read, any write, local SQL), for what a reader keeps of them between documents.
    std::pair<quint64, qint64> rowsMark() const;

    // Every row in the set's order in one local pass: `fn` gets the values of the columns `cols`
    // (indexes into columns(); -1 gives a null value). Far cheaper than go/value over a set of
    // many columns when only a few are wanted. `first`..`last` (recnos, -1: to the end) limit
    // the rows read. False when the local read failed.
    bool forEachRow(const QVector<int>& cols, const std::function<void(const QVariantList&)>& fn, int first = 1,
                    int last = -1) const;
    // Every row in the set's order made the current one in turn while `fn` runs (value(), text()
    // and the others read it), all rows read in one local pass rather than one read a row.
    // `fn` only reads: it moves no record pointer and writes no row. The record pointer is
    // back where it was afterwards. False when the local read failed.
    bool eachRow(const std::function<void()>& fn);

    // Binding of one value of this set's column `col` into a prepared local statement.
    void bindValue(sqlite3_stmt* st, int index, int col, const QVariant& v) const;
    QVariant readValue(sqlite3_stmt* st, int index, int col) const;

    // Rows a server read left in memory (see ServerRows) go into the set's table now; nothing
    // when they are there already. Local SQL and every write do this first.
    bool materialize();
    bool held() const { return m_held != nullptr; }
    struct Held;       // rows kept in memory, and one value of them
    struct HeldCell;
    using RowKeys = std::vector<std::pair<QString, int>>;   // rowMap()'s keys in order, each its column

private:
    friend class ServerRows;
    bool knownEmpty() const;
    const HeldCell* heldCell(int col) const;   // the current row's held cell, or null
    void loadRowIds() const;
    void loadCurrent() const;
    bool readRow(qint64 rowid, QVariantList* out) const;
    QVariant heldValue(const Held& h, int row, int col) const;

    QString m_name, m_table, m_file;
    QVector<Column> m_cols;
    int m_slot;
    int m_recno = 0;
    mutable bool m_idsValid = false;
    mutable qint64 m_emptyAt = -1;   // the local engine's count of rows written when the table was known empty
    mutable quint64 m_version = 0;   // taken anew, from one count of all sets, at each change rowsMark() sees
    mutable std::vector<qint64> m_rowids;
    mutable bool m_curValid = false;
    mutable QVariantList m_cur;
    mutable sqlite3_stmt* m_rowStmt = nullptr;   // reads one row by rowid; prepared once
    mutable QHash<QString, int> m_colIndex;       // columnIndex() of the names asked for
    mutable std::shared_ptr<const RowKeys> m_rowKeys;
    std::vector<sqlite3_stmt*> m_setStmts;        // writes one column of a row; prepared once a column
    QHash<QString, sqlite3_stmt*> m_setManyStmts;  // writes several columns of a row; prepared once a list
    mutable std::shared_ptr<Held> m_held;         // rows not yet in the table (a server read's)
    std::shared_ptr<Held> m_spare;                // the room of emptied rows, for the next read
};

// Lands a server's rows in a new, empty result set. The rows stay in memory, numbers parsed as
// the local engine would store them, and reach the set's table only when local SQL or a write
// needs them there: a read that is only stepped through, listed or printed never pays for the
// engine's inserts. A text the engine would convert in a way of its own (a number column's
// text that is no plain number) sends the rows into the table at once.
class ServerRows {
public:
    explicit ServerRows(ResultSet* rs);
    ~ServerRows();
    ServerRows(const ServerRows&) = delete;
    ServerRows& operator=(const ServerRows&) = delete;
    // A value as text (the server's form); a null pointer is NULL.
    void text(int col, const char* utf8, int len);
    // The same for a text, as UTF-8; most texts are ASCII and are written without an array of
    // their own.
    void text(int col, const QString& v);
    void null(int col);
    // A number as the cell its plain decimal text would make, without writing the text.
    void number(int col, const Decimal& d);
    void number(int col, qint64 v);
    void step();
    // The row being written starts as a copy of the earlier row `row` (from 0), before any of its
    // cells: the cells written after replace those, step() ends it. Rows that differ from one
    // row in a few cells.
    void startAs(int row);
    // The same from row `row` of `src`, a set whose rows are held in memory (see
    // ResultSet::held()) and whose columns are the first of these, of the same kinds: a set made
    // from another's rows without the local engine. Its texts are shared, not copied: these rows
    // keep the other's alive. False, starting nothing, when `src` holds no such row in memory or
    // its columns differ.
    bool startFrom(const ResultSet& src, int row);
    // Column `col` of the row being written takes the cell of row `row` (from 0) and column
    // `srcCol` of `src`, held in memory as above, whose column is of `col`'s kind. True when a
    // value was written; false, writing nothing, for a NULL there, a set that holds no rows in
    // memory or columns of two kinds.
    bool copy(int col, const ResultSet& src, int row, int srcCol);
    // Hands the rows to the set and makes the first one current. False when the table was needed
    // and could not take them.
    bool finish();
private:
    ResultSet::HeldCell& cell(int col);
    ResultSet::HeldCell* beginRow();   // the row being written, begun when it is not yet
    // `src`'s rows kept alive as long as these, for the texts cells of these share.
    void borrow(const ResultSet& src);
    ResultSet* m_rs;
    std::shared_ptr<ResultSet::Held> m_h;
    std::vector<Kind> m_kinds;
    const ResultSet::Held* m_rowsLike = nullptr;   // rows whose columns startFrom() found these' first
    bool m_ok = true;
    bool m_done = false;
};

// Fast appending of many rows, inside one local transaction. With `only`, just those columns
// (indexes into the set's columns) are written and the others stay null: a wide table filled
// with a few of its columns binds only those.
class RowInserter {
public:
    explicit RowInserter(ResultSet* rs, const QVector<int>& only = {});
    ~RowInserter();
    // A value as text (the server's form). A number or whole-number column gets the number the
    // text stands for, as the local engine's own conversion would make it; other text stays text.
    void bindText(int col, const char* utf8, int len);
    void bindNull(int col);
    void bindValue(int col, const QVariant& v);
    void bindDouble(int col, double v);
    void bindWhole(int col, qint64 v);
    bool step();
    bool finish();
private:
    enum class Bind : char { Text, Real, Whole };
    ResultSet* m_rs;
    std::vector<Bind> m_bind;   // how each column's text is bound
    std::vector<int> m_param;   // each column's parameter number, 0 when it is not written
    sqlite3_stmt* m_st = nullptr;
    // The parameter of column `col`, 0 when there is no statement or the column is not written.
    int param(int col) const { return m_st && col >= 0 && size_t(col) < m_param.size() ? m_param[size_t(col)] : 0; }
    bool m_ok = true;
    bool m_done = false;
};

namespace local {

QSqlDatabase db();
sqlite3* handle();

// Creates (replacing one of the same name) an empty result set; it takes the first free slot
// (or the replaced one's) and becomes current.
ResultSet* create(const QString& name, const QVector<Column>& cols);
// The same, but an open result set of that name and those very columns is emptied and kept (its
// slot, its table and its prepared reads): a screen that fills one set again and again.
ResultSet* reuse(const QString& name, const QVector<Column>& cols);
ResultSet* find(const QString& name);
// Runs local SQL whose rows land in a new result set `name`.
ResultSet* selectInto(const QString& sql, const QString& name);
// Runs local SQL that returns no rows (UPDATE, DELETE over result sets). Negative on failure.
int exec(const QString& sql);
QString lastError();
// Scalar of a local query (first column of the first row).
QVariant scalar(const QString& sql);

// Local table files.
bool createTableFile(const QString& path, const QVector<Column>& cols);
ResultSet* useTable(const QString& path, const QString& alias = {});

// Slots and names.
bool selealia(const QString& name);
bool unUSE(const QString& name);
bool seledbf(const QString& path);
int barea();
void allclose();
int currentSlot();
ResultSet* current();
// Open result sets and tables by slot, in slot order; `current` becomes 1000 (traces).
QVector<QPair<int, QString>> openSets();
void closeAll();

} // namespace local

// The short forms the screens use.
inline bool selealia(const QString& name) { return local::selealia(name); }
inline bool unUSE(const QString& name) { return local::unUSE(name); }
inline bool seledbf(const QString& path) { return local::seledbf(path); }
inline int barea() { return local::barea(); }
inline void allclose() { local::allclose(); }
inline void fcls() {}
inline ResultSet* rs(const QString& name) { return local::find(name); }

// Locks on local table files shared between desktops: the lock of the current local table is
// taken, waiting with a notice between tries as long as it takes. Both return false once the lock
// is held (SQLite locks whole files, so a record lock holds the file). FLUSH releases all locks.
bool filelock();
bool reclock();
void FLUSH();

// Copies rows between result sets by column name (the destination decides the columns).
bool ScaGatAll(const QString& source, const QString& dest);
bool ScaGatRec(const QString& source, const QString& dest);
