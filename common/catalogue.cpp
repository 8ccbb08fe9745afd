/*
 * Reads both catalogue files into memory and answers lookups from there. A load fills the field
 * and index lists in stored order, then derives two hashes from the fields, one by table and
 * column and one by table. The shared catalogue loads itself at its first use unless reload came
 * before. creatCursor turns a table's rows into the columns of an empty local result set.
 */
#include "catalogue.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include <QFile>
#include <sqlite3.h>
#include <algorithm>
#include <functional>
#include <QSet>

namespace {

// A NULL column comes back as a null QString instead of reaching the conversion.
QString colText(sqlite3_stmt* st, int i)
{
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// Calls row once per result row, with the statement standing on that row; the callback must take
// its values before it returns. False, with the reason in error, when the file is absent, cannot
// be opened or refuses the query.
bool readRows(const QString& path, const char* sql, QString* error, const std::function<void(sqlite3_stmt*)>& row)
{
    if (!QFile::exists(path)) {
        *error = QStringLiteral("catalogue file not found: %1").arg(path);
        return false;
    }
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(h));
        // SQLite hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(h);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
    } else {
        *error = QString::fromUtf8(sqlite3_errmsg(h));
    }
    // Finalizing a null statement does nothing, so this also serves a failed prepare.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok;
}

} // namespace

namespace {
Catalogue g_catalogue;
bool g_loaded = false;
} // namespace

const Catalogue& Catalogue::instance()
{
    if (!g_loaded) {
        // Set before the load, so a failed load is reported once and not tried again at each call.
        g_loaded = true;
        if (!g_catalogue.load(ctx().progFile(ctx().smdata), ctx().progFile(ctx().smidx)))
            std::fprintf(stderr, "catalogue: %s\n", qPrintable(g_catalogue.error()));
    }
    return g_catalogue;
}

// Both lookups and inserts go through this key, so " Items" with "Code " finds items.code.
QString Catalogue::fieldKey(const QString& table, const QString& name)
{
    return table.trimmed().toLower() + u'.' + name.trimmed().toLower();
}

bool Catalogue::reload(const QString& smdataPath, const QString& smidxPath)
{
    // Keeps a later instance() from replacing these files with the default ones.
    g_loaded = true;
    return g_catalogue.load(smdataPath, smidxPath);
}

// Replaces all rows, so pointers handed out by field() do not outlive a load. The generation rises
// even when reading fails, because the old rows are gone by then. The index file is read only
// after the field file succeeded.
bool Catalogue::load(const QString& smdataPath, const QString& smidxPath)
{
    m_fields.clear();
    m_indexes.clear();
    m_byName.clear();
    m_byTable.clear();
    ++m_generation;
    bool ok = readRows(smdataPath,
                       "SELECT fl, field_name, field_type, field_len, field_dec, seq, isprimary, autoinc, filedesc, version "
                       "FROM smdata ORDER BY rowid",
                       &m_error, [&](sqlite3_stmt* st) {
                           CatField f;
                           f.fl = colText(st, 0).trimmed();
                           f.name = colText(st, 1).trimmed();
                           QString t = colText(st, 2).trimmed().toUpper();
                           // A missing type becomes a blank, which creatCursor treats as text.
                           f.type = t.isEmpty() ? QChar(u' ') : t[0];
                           f.len = sqlite3_column_int(st, 3);
                           f.dec = sqlite3_column_int(st, 4);
                           f.seq = sqlite3_column_int(st, 5);
                           f.isprimary = sqlite3_column_int(st, 6) != 0;
                           f.autoinc = sqlite3_column_int(st, 7) != 0;
                           f.filedesc = colText(st, 8).trimmed();
                           if (m_version.isEmpty()) m_version = colText(st, 9).trimmed();
                           m_fields << f;
                       });
    ok = ok && readRows(smidxPath, "SELECT fl, idxName, idxKey, isunique FROM smidx ORDER BY rowid", &m_error,
                        [&](sqlite3_stmt* st) {
                            m_indexes << CatIndex{colText(st, 0).trimmed(), colText(st, 1).trimmed(), colText(st, 2),
                                                  sqlite3_column_int(st, 3) != 0};
                        });
    // The first row of a name wins, as the search in catalogue order did.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) m_byName.insert(fieldKey(m_fields[i].fl, m_fields[i].name), i);
    // Statements are built from a table's rows many times a second: they are found by name.
    for (const CatField& f : m_fields) m_byTable[f.fl.toLower()].append(f);
    // The stable sort leaves rows with the same seq in catalogue order.
    for (QVector<CatField>& rows : m_byTable)
        std::stable_sort(rows.begin(), rows.end(), [](const CatField& a, const CatField& b) { return a.seq < b.seq; });
    return ok;
}

// Each table once, at the place of its first row; names differing in case count as separate
// tables.
QStringList Catalogue::tables() const
{
    QStringList out;
    QSet<QString> seen;
    for (const CatField& f : m_fields)
        if (!seen.contains(f.fl)) {
            seen.insert(f.fl);
            out << f.fl;
        }
    return out;
}

// The hash ignores case, so the exact match filters its rows again; an unknown table gives an
// empty list.
QVector<CatField> Catalogue::fields(const QString& table, bool exactCase) const
{
    const QString t = table.trimmed();
    const auto it = m_byTable.constFind(t.toLower());
    if (it == m_byTable.cend()) return {};
    if (!exactCase) return *it;
    QVector<CatField> out;
    for (const CatField& f : *it)
        if (f.fl == t) out << f;
    return out;
}

// Null when the column is unknown. The pointer leads into m_fields and holds until the next load.
const CatField* Catalogue::field(const QString& table, const QString& name) const
{
    const auto it = m_byName.constFind(fieldKey(table, name));
    return it == m_byName.cend() ? nullptr : &m_fields[*it];
}

// Unlike field(), this matches the table name with its case.
QVector<CatIndex> Catalogue::indexes(const QString& table) const
{
    const QString t = table.trimmed();
    QVector<CatIndex> out;
    for (const CatIndex& i : m_indexes)
        if (i.fl == t) out << i;
    return out;
}

// The first row of the table with a non-empty description decides.
QString Catalogue::description(const QString& table) const
{
    for (const CatField& f : m_fields)
        if (f.fl.compare(table.trimmed(), Qt::CaseInsensitive) == 0 && !f.filedesc.isEmpty()) return f.filedesc;
    return QString();
}

// Shows a message and returns false when a name is blank or the catalogue has no rows for the
// table. Names in only that the table lacks are ignored.
bool creatCursor(const QString& name, const QString& table, const QStringList& only)
{
    if (name.trimmed().isEmpty() || table.trimmed().isEmpty()) {
        msg::show({QStringLiteral("Invalid Parameter At PROCEDURE creatCursor"), QString(), msg::Icon::None, msg::Buttons::Ok, 1, 0});
        return false;
    }
    const QVector<CatField> rows = Catalogue::instance().fields(table.trimmed().toLower());
    if (rows.isEmpty()) {
        msg::show({QStringLiteral("Invalid Str Fl parameter"), QString(), msg::Icon::None, msg::Buttons::Ok, 1, 0});
        return false;
    }
    QVector<Column> cols;
    for (const CatField& f : rows) {
        if (!only.isEmpty() && !only.contains(f.name, Qt::CaseInsensitive)) continue;
        Column c;
        c.name = f.name;
        // An N column of length 12 with 2 decimals becomes a Number of 12 and 2. Dates need no
        // length, and a type not listed falls to text.
        switch (f.type.unicode()) {
        case 'C': c.kind = Kind::Text; c.len = f.len; break;
        case 'N': c.kind = Kind::Number; c.len = f.len; c.dec = f.dec; break;
        case 'L': c.kind = Kind::Number; c.len = 1; break;   // the server keeps logicals as integers
        case 'D': c.kind = Kind::Date; break;
        case 'T': c.kind = Kind::DateTime; break;
        case 'U': c.kind = Kind::Integer; c.len = 10; break;
        default: c.kind = Kind::Text; break;                  // long text
        }
        cols << c;
    }
    return local::create(name, cols) != nullptr;
}
