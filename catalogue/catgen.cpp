// Builds the table-structure catalogue smdata.str and the index catalogue smidx.str from the
// text sources under catalogue/tables (one file per table). Checks every line; any fault fails
// the build with the file and line.
//
// Source form:
//   table <name> <description...>
//   <field> <type C|N|D|L|U|G> [<len> [<dec>]] [primary] [autoinc]
//   index <name> <column>[, <column> ...]
//   unique <name> <column>[, <column> ...]     (an index that allows one row per key)
//   # comment
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <sqlite3.h>
#include <cstdio>
#include <set>

namespace {

// One column line of a source, bound for one smdata row. The table's name and description are
// copied into each row, so a row can be read without its table line.
struct Row {
    QString fl, name, type, desc;
    int len = 0, dec = 0, seq = 0;
    bool primary = false, autoinc = false;
};
// The key stays one text, its words joined by single spaces: "index byname name, city" keeps
// "name, city". It is split at commas only for the check against the columns.
struct Idx {
    QString fl, name, key;
    bool unique = false;
};

// Gives back 1, so main can report a fault and leave with a failing exit code in one return.
int fail(const QString& where, const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(what));
    return 1;
}

bool run(sqlite3* h, const char* sql)
{
    // SQLite allocates the message itself, so it goes back through sqlite3_free once printed.
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "catgen: %s\n", err);
        sqlite3_free(err);
        return false;
    }
    return true;
}

} // namespace

// Reads and checks every source before either catalogue is touched, so a fault in a source leaves
// the catalogues of an earlier run as they were. Exits with 0 when both are written, 1 on a fault
// and 2 on a wrong call.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // Five counts the program's own name before the four arguments.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: catgen <sources dir> <smdata.str> <smidx.str> <version>\n");
        return 2;
    }
    const QString srcDir = args[1], dataOut = args[2], idxOut = args[3], version = args[4];
    QVector<Row> rows;
    QVector<Idx> idx;
    std::set<QString> tables;
    // Table names are lower case only, while field names may mix cases.
    static const QRegularExpression nameRe(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    static const QRegularExpression fieldRe(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));

    QDir dir(srcDir);
    // Sorting by name fixes the order of the rows written, whatever order the file system lists
    // the files in.
    const QStringList files = dir.entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name);
    for (const QString& fn : files) {
        QFile f(dir.filePath(fn));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fail(fn, QStringLiteral("cannot read"));
        QString table, desc;
        // seq numbers the fields of this table from 1; lineNo also counts blank and comment lines,
        // so that messages point at the right place.
        int seq = 0, lineNo = 0;
        std::set<QString> fieldsSeen;
        QTextStream in(&f);
        while (!in.atEnd()) {
            QString line = in.readLine();
            ++lineNo;
            const QString where = QStringLiteral("%1:%2").arg(dir.filePath(fn), QString::number(lineNo));
            // The cut comes before any parsing, so a # inside a description ends the description
            // too.
            int hash = line.indexOf(u'#');
            if (hash >= 0) line = line.left(hash);
            line = line.trimmed();
            if (line.isEmpty()) continue;
            // The line is trimmed and not empty here, so every word has at least one character;
            // w[0] and the w[k][0] tests below rely on that.
            QStringList w = line.split(QRegularExpression(QStringLiteral("\\s+")));
            if (w[0] == QLatin1String("table")) {
                if (!table.isEmpty()) return fail(where, QStringLiteral("one table per file"));
                if (w.size() < 2) return fail(where, QStringLiteral("table without a name"));
                table = w[1];
                if (!nameRe.match(table).hasMatch()) return fail(where, QStringLiteral("table name must be lower case: %1").arg(table));
                if (fn != table + QStringLiteral(".tbl")) return fail(where, QStringLiteral("file must be named %1.tbl").arg(table));
                if (!tables.insert(table).second) return fail(where, QStringLiteral("table twice: %1").arg(table));
                desc = QStringList(w.mid(2)).join(u' ');
                continue;
            }
            if (table.isEmpty()) return fail(where, QStringLiteral("the file must begin with a table line"));
            // Tested before the field form, so a column cannot be called index or unique in lower
            // case.
            if (w[0] == QLatin1String("index") || w[0] == QLatin1String("unique")) {
                if (w.size() < 3) return fail(where, QStringLiteral("index needs a name and columns"));
                // The columns are not checked yet, because their field lines may follow further
                // down.
                idx << Idx{table, w[1], QStringList(w.mid(2)).join(u' '), w[0] == QLatin1String("unique")};
                continue;
            }
            Row r;
            r.fl = table;
            r.desc = desc;
            r.name = w[0];
            if (!fieldRe.match(r.name).hasMatch()) return fail(where, QStringLiteral("bad field name %1").arg(r.name));
            // Compared in lower case, since the catalogue finds columns without regard to case:
            // Name and NAME would be one key.
            if (!fieldsSeen.insert(r.name.toLower()).second) return fail(where, QStringLiteral("field twice: %1").arg(r.name));
            if (w.size() < 2) return fail(where, QStringLiteral("field without a type"));
            r.type = w[1].toUpper();
            // The size is tested as well because contains looks for a substring: "CN" would
            // otherwise pass.
            if (r.type.size() != 1 || !QStringLiteral("CNDLUG").contains(r.type))
                return fail(where, QStringLiteral("type must be one of C N D L U G: %1").arg(w[1]));
            int k = 2;
            bool ok = true;
            // Numbers count by position, length first. "amount N 12 2" gives len 12 and dec 2; "id
            // U primary" has no digit at k = 2, so both stay 0 and the loop below takes the word.
            // "12x" starts with a digit but fails the conversion.
            if (k < w.size() && w[k][0].isDigit()) { r.len = w[k++].toInt(&ok); if (!ok) return fail(where, QStringLiteral("bad length")); }
            if (k < w.size() && w[k][0].isDigit()) { r.dec = w[k++].toInt(&ok); if (!ok) return fail(where, QStringLiteral("bad decimals")); }
            for (; k < w.size(); ++k) {
                if (w[k] == QLatin1String("primary")) r.primary = true;
                else if (w[k] == QLatin1String("autoinc")) r.autoinc = true;
                else return fail(where, QStringLiteral("unknown word %1").arg(w[k]));
            }
            // Only C and N must state a length; a D, L or G column may keep 0.
            if ((r.type == u'C' || r.type == u'N') && r.len <= 0) return fail(where, QStringLiteral("%1 needs a length").arg(r.type));
            // The decimals are part of the length: N 12 2 passes, N 4 6 does not.
            if (r.type == u'N' && (r.dec < 0 || r.dec > r.len)) return fail(where, QStringLiteral("decimals beyond the precision"));
            if (r.type == u'U' && r.len == 0) r.len = 10;
            if (r.autoinc && r.type != u'U') return fail(where, QStringLiteral("only U columns take autoinc"));
            // Numbered only after all checks have passed, so the sequence has no gaps.
            r.seq = ++seq;
            rows << r;
        }
        if (table.isEmpty()) return fail(fn, QStringLiteral("no table line"));
    }
    // Runs after all files are read, and matches each key column against the rows of the index's
    // own table, ignoring case.
    for (const Idx& i : idx)
        for (const QString& k : i.key.split(u',')) {
            bool found = false;
            for (const Row& r : rows)
                if (r.fl == i.fl && r.name.compare(k.trimmed(), Qt::CaseInsensitive) == 0) found = true;
            // An empty piece, as after a trailing comma, is passed over.
            if (!k.trimmed().isEmpty() && !found)
                return fail(i.fl, QStringLiteral("index %1 names a missing column %2").arg(i.name, k.trimmed()));
        }

    // Creates one catalogue file: the table first, then all rows that fill inserts within one
    // transaction. The && chain stops at the first failure, so COMMIT is reached only when every
    // row went in.
    auto write = [&](const QString& path, const char* ddl, auto&& fill) -> bool {
        // An existing file would already hold the table, and CREATE TABLE would fail.
        QFile::remove(path);
        sqlite3* h = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &h) != SQLITE_OK) return false;
        bool ok = run(h, ddl) && run(h, "BEGIN") && fill(h) && run(h, "COMMIT");
        sqlite3_close(h);
        return ok;
    };
    auto bindText = [](sqlite3_stmt* st, int i, const QString& v) {
        // The bytes live only until this lambda returns, so SQLITE_TRANSIENT makes SQLite take its
        // own copy before the step.
        QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    bool ok = write(dataOut,
                    "CREATE TABLE smdata (fl VARCHAR(40) COLLATE RTRIM, field_name VARCHAR(40) COLLATE RTRIM, "
                    "field_type VARCHAR(1) COLLATE RTRIM, field_len REAL(5,0), field_dec REAL(3,0), seq REAL(5,0), "
                    "isprimary BOOLEAN, autoinc BOOLEAN, filedesc VARCHAR(100) COLLATE RTRIM, "
                    "version VARCHAR(20) COLLATE RTRIM, okStat VARCHAR(2) COLLATE RTRIM)",
                    [&](sqlite3* h) {
                        sqlite3_stmt* st = nullptr;
                        // Ten values are bound and the eleventh column, okStat, is always the
                        // empty text. The placeholders follow the column order of the CREATE TABLE
                        // above.
                        sqlite3_prepare_v2(h, "INSERT INTO smdata VALUES (?,?,?,?,?,?,?,?,?,?,'')", -1, &st, nullptr);
                        for (const Row& r : rows) {
                            bindText(st, 1, r.fl);
                            bindText(st, 2, r.name);
                            bindText(st, 3, r.type);
                            sqlite3_bind_int(st, 4, r.len);
                            sqlite3_bind_int(st, 5, r.dec);
                            sqlite3_bind_int(st, 6, r.seq);
                            sqlite3_bind_int(st, 7, r.primary);
                            sqlite3_bind_int(st, 8, r.autoinc);
                            bindText(st, 9, r.desc);
                            bindText(st, 10, version);
                            if (sqlite3_step(st) != SQLITE_DONE) return false;
                            // A stepped statement must be reset before it takes new values; all
                            // ten are bound anew for each row.
                            sqlite3_reset(st);
                        }
                        sqlite3_finalize(st);
                        return true;
                    });
    // The index catalogue is attempted only when the first one was written.
    ok = ok && write(idxOut,
                     "CREATE TABLE smidx (fl VARCHAR(40) COLLATE RTRIM, idxName VARCHAR(60) COLLATE RTRIM, idxKey VARCHAR(200) COLLATE RTRIM, "
                     "isunique BOOLEAN)",
                     [&](sqlite3* h) {
                         sqlite3_stmt* st = nullptr;
                         sqlite3_prepare_v2(h, "INSERT INTO smidx VALUES (?,?,?,?)", -1, &st, nullptr);
                         for (const Idx& i : idx) {
                             bindText(st, 1, i.fl);
                             bindText(st, 2, i.name);
                             bindText(st, 3, i.key);
                             sqlite3_bind_int(st, 4, i.unique);
                             if (sqlite3_step(st) != SQLITE_DONE) return false;
                             sqlite3_reset(st);
                         }
                         sqlite3_finalize(st);
                         return true;
                     });
    if (!ok) return fail(QStringLiteral("catgen"), QStringLiteral("could not write the catalogues"));
    return 0;
}
