// Builds the built-in cell styles from their text source (cellstyles.txt) into two forms that
// must agree: a C++ table compiled into the program, and the local style file xmlstyle.ddd
// (an SQLite file holding the table "xmlstyle") that the dot-matrix output reads.
// Any fault of the source fails the build with the file and line.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <sqlite3.h>
#include <cstdio>
#include <set>

namespace {

// One column of the style table. The width goes into the VARCHAR declaration, which SQLite doesn't
// enforce, so main checks value lengths against it.
struct Field {
    const char* name;
    int width;
};
// Columns of the style table in their order, with their text widths.
const Field kFields[] = {
    {"des", 50}, {"ID", 20}, {"alH", 20}, {"alV", 20}, {"WT", 1}, {"ROTATE", 2},
    {"bl", 6}, {"bls", 20}, {"blw", 1}, {"bt", 6}, {"bts", 20}, {"btw", 1},
    {"br", 6}, {"brs", 20}, {"brw", 1}, {"bb", 6}, {"bbs", 20}, {"bbw", 1},
    {"fontnm", 40}, {"SIZE", 2}, {"bold", 1}, {"italic", 1}, {"UND", 10}, {"strike", 1},
    {"vAlign", 15}, {"ftclr", 10}, {"nfrmt", 10}, {"inclr", 10}, {"inpat", 20}, {"inpatclr", 10},
    {"idnt", 1},
};
// Sizes each Row, the insert's parameters and the generated initializers, so a column added to
// kFields reaches both outputs at the same position.
constexpr int kFieldCount = int(sizeof(kFields) / sizeof(kFields[0]));

// Exact, case-sensitive match; -1 when there is no such column. applyBorders indexes with the
// result unchecked, so the side names and their "s" and "w" forms must stay in kFields.
int fieldIndex(const QString& name)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (name == QLatin1String(kFields[i].name)) return i;
    return -1;
}

using Row = QVector<QString>;

// Returns the exit status, so main can report and leave in one statement.
int fail(const QString& where, const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(what));
    return 1;
}

// "LTRB:1 R:m" -> border columns.
bool applyBorders(Row& row, const QString& borderText, QString* why)
{
    const QStringList groups = borderText.split(u' ', Qt::SkipEmptyParts);
    for (const QString& g : groups) {
        // Refuses a missing colon as well as a group that names no side, such as ":1".
        const int colon = g.indexOf(u':');
        if (colon <= 0) { *why = QStringLiteral("border group without weight: ") + g; return false; }
        const QString sides = g.left(colon), weight = g.mid(colon + 1);
        if (weight != QLatin1String("0") && weight != QLatin1String("1") && weight != QLatin1String("m")) {
            *why = QStringLiteral("border weight must be 0, 1 or m: ") + g;
            return false;
        }
        for (QChar s : sides) {
            const char* pos = nullptr;
            const char* base = nullptr;
            switch (s.unicode()) {
            case 'L': pos = "Left"; base = "bl"; break;
            case 'T': pos = "Top"; base = "bt"; break;
            case 'R': pos = "Right"; base = "br"; break;
            case 'B': pos = "Bottom"; base = "bb"; break;
            default: *why = QStringLiteral("unknown border side: ") + s; return false;
            }
            const QString b = QLatin1String(base);
            // Groups apply from left to right and a later one overwrites: "LTRB:1 R:m" first sets
            // brw to "1", then empties it, leaving br "Right" and brs "Continuous". Weight 0 still
            // fills in the side and the line style.
            row[fieldIndex(b)] = QLatin1String(pos);
            row[fieldIndex(b + u's')] = QStringLiteral("Continuous");
            row[fieldIndex(b + u'w')] = weight == QLatin1String("m") ? QString() : weight;
        }
    }
    return true;
}

QString cString(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        // Quotes and backslashes are the characters escaped; a line break can't occur, since the
        // values come from single lines of the source.
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'"';
}

// Prints SQLite's message itself, so callers pass on just the failure. The message is allocated by
// SQLite and has to go back through sqlite3_free.
bool exec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "stylegen: %s\n", err);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool writeStyleFile(const QString& path, const QVector<Row>& rows)
{
    // Built beside the target and renamed at the end, so a failed build leaves the previous file
    // in place. A leftover from an earlier run is removed first, because CREATE TABLE would fail
    // on it.
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(tmp).constData(), &h) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed.
        sqlite3_close(h);
        return false;
    }
    QStringList defs, marks;
    for (const Field& f : kFields) {
        defs << QStringLiteral("\"%1\" VARCHAR(%2) COLLATE RTRIM").arg(QLatin1String(f.name), QString::number(f.width));
        marks << QStringLiteral("?");
    }
    const QByteArray create = QStringLiteral("CREATE TABLE \"xmlstyle\" (%1)").arg(defs.join(u',')).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO \"xmlstyle\" VALUES (%1)").arg(marks.join(u',')).toUtf8();
    // One transaction around the inserts; otherwise SQLite would commit each row separately.
    bool ok = exec(h, create.constData()) && exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(h, insert.constData(), -1, &st, nullptr) == SQLITE_OK;
    for (const Row& r : rows) {
        if (!ok) break;
        QVector<QByteArray> keep;
        for (int i = 0; i < kFieldCount; ++i) {
            keep << r[i].toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes. An unset
            // column is bound as empty text, not as NULL.
            sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        // The statement must be reset before the next row's values can be bound.
        sqlite3_reset(st);
    }
    // Must come before sqlite3_close, which refuses while a statement is open. Finalizing null
    // does nothing, so the path where prepare was skipped is covered too.
    sqlite3_finalize(st);
    ok = ok && exec(h, "COMMIT");
    sqlite3_close(h);
    if (!ok) return false;
    // QFile::rename doesn't overwrite, so the old file has to go first.
    QFile::remove(path);
    return QFile::rename(tmp, path);
}

} // namespace

// The whole source is read and checked before either output is opened, so a fault in it leaves
// both as they were. Returns 2 for wrong usage and 1 for other failures.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: stylegen <cellstyles.txt> <table.cpp> <xmlstyle.ddd>\n");
        return 2;
    }
    QFile src(args[1]);
    if (!src.open(QIODevice::ReadOnly | QIODevice::Text)) return fail(args[1], QStringLiteral("cannot read"));
    Row defaults(kFieldCount);
    QVector<Row> rows;
    std::set<QString> ids;
    QTextStream in(&src);
    int lineNo = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++lineNo;
        const QString where = QStringLiteral("%1:%2").arg(args[1], QString::number(lineNo));
        if (line.trimmed().startsWith(u'#') || line.trimmed().isEmpty()) continue;
        // The split comes before any other parsing, so a value can't contain a semicolon.
        QStringList parts = line.split(u';');
        const QString head = parts.takeFirst().trimmed();
        const bool isDefaults = head == QLatin1String("defaults");
        // Starts from the defaults gathered so far: a defaults line affects the lines below it,
        // and a second one builds on the first.
        Row row = defaults;
        if (!isDefaults) {
            if (head.isEmpty() || head.contains(u' ')) return fail(where, QStringLiteral("bad style id"));
            if (!ids.insert(head).second) return fail(where, QStringLiteral("style id given twice: ") + head);
            row[fieldIndex(QStringLiteral("ID"))] = head;
        }
        for (const QString& p : parts) {
            const QString item = p.trimmed();
            if (item.isEmpty()) continue;
            const int eq = item.indexOf(u'=');
            // Splits at the first equals sign, so a value may contain more of them. An empty value
            // is allowed and clears what the defaults had set.
            if (eq <= 0) return fail(where, QStringLiteral("expected column=value: ") + item);
            const QString key = item.left(eq).trimmed(), value = item.mid(eq + 1).trimmed();
            QString why;
            // A shorthand that fills several columns, so it is handled before the column look-up,
            // which would refuse it.
            if (key == QLatin1String("border")) {
                if (!applyBorders(row, value, &why)) return fail(where, why);
                continue;
            }
            const int fi = fieldIndex(key);
            // The id comes from the head of the line, where duplicates are checked; setting it
            // here would bypass that.
            if (fi < 0 || key == QLatin1String("ID")) return fail(where, QStringLiteral("unknown column: ") + key);
            if (value.size() > kFields[fi].width)
                return fail(where, QStringLiteral("value wider than column %1: %2").arg(key, value));
            row[fi] = value;
        }
        if (isDefaults) defaults = row;
        else rows << row;
    }
    if (rows.isEmpty()) return fail(args[1], QStringLiteral("no styles"));

    QString out;
    QTextStream cpp(&out);
    cpp << "// Generated by stylegen from cellstyles.txt; edit that file instead.\n"
        << "#include \"cellstyles.h\"\n\nnamespace report {\n\n"
        << "const CellStyle kBuiltinStyles[] = {\n";
    for (const Row& r : rows) {
        cpp << "    {";
        for (int i = 0; i < kFieldCount; ++i) cpp << (i ? ", " : "") << cString(r[i]);
        cpp << "},\n";
    }
    cpp << "};\n\nconst int kBuiltinStyleCount = " << rows.size() << ";\n\n} // namespace report\n";
    cpp.flush();
    QSaveFile f(args[2]);
    // QSaveFile replaces the target at commit, so a failed write leaves the earlier table intact.
    if (!f.open(QIODevice::WriteOnly) || f.write(out.toUtf8()) < 0 || !f.commit())
        return fail(args[2], QStringLiteral("cannot write"));
    // SQLite creates the file but not its directory.
    QDir().mkpath(QFileInfo(args[3]).absolutePath());
    if (!writeStyleFile(args[3], rows)) return fail(args[3], QStringLiteral("cannot write"));
    return 0;
}
