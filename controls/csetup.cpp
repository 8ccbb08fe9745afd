/*
 * Keeps one row per control in table csetup of an SQLite file, found by object name, screen and
 * path. csetupOpen or objfilegen has to succeed first; g_open records that, and while it is false
 * objload hands out a default row and the writing functions do nothing. objload reads or creates a
 * row, objsave rewrites it, objdel replaces it with a fresh one, and copyLook spreads its look to
 * other rows. The list in fields() sets the order for creating, inserting and updating, and
 * rowValues must follow it.
 */
#include "csetup.h"
#include "msg.h"
#include "resultset.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVector>
#include <cstdio>

namespace {

// A connection name of its own keeps the store apart from the program's other Qt SQL connections.
const QString kConn = QStringLiteral("zav_csetup");
const QString kTable = QStringLiteral("csetup");

// The 33 fields in their order.
const QVector<Column>& fields()
{
    // Names for INSERT and UPDATE are taken from this list, but their values come from rowValues
    // by position. A field added, moved or resized here needs the same change there, in readRow
    // and in objfields.
    static const QVector<Column> f = {
        {QStringLiteral("objnm"), Kind::Text, 40, 0},
        {QStringLiteral("scxfile"), Kind::Text, 40, 0},
        {QStringLiteral("objhrcy"), Kind::Text, 100, 0},
        {QStringLiteral("fontnm"), Kind::Text, 50, 0},
        {QStringLiteral("lastvalt"), Kind::Text, 1, 0},
        {QStringLiteral("lastvall"), Kind::Logical, 1, 0},
        {QStringLiteral("lastvalc"), Kind::Text, 200, 0},
        {QStringLiteral("lastvald"), Kind::Date, 8, 0},
        {QStringLiteral("lastvaln"), Kind::Number, 19, 2},
        {QStringLiteral("objenable"), Kind::Logical, 1, 0},
        {QStringLiteral("repatval"), Kind::Logical, 1, 0},
        {QStringLiteral("blankval"), Kind::Logical, 1, 0},
        {QStringLiteral("defavalt"), Kind::Text, 1, 0},
        {QStringLiteral("defavall"), Kind::Logical, 1, 0},
        {QStringLiteral("defavalc"), Kind::Text, 200, 0},
        {QStringLiteral("defavald"), Kind::Date, 8, 0},
        {QStringLiteral("defavaln"), Kind::Number, 19, 2},
        {QStringLiteral("gforeclr"), Kind::Number, 10, 0},
        {QStringLiteral("gbackclr"), Kind::Number, 10, 0},
        {QStringLiteral("lforeclr"), Kind::Number, 10, 0},
        {QStringLiteral("lbackclr"), Kind::Number, 10, 0},
        {QStringLiteral("classnm"), Kind::Text, 40, 0},
        {QStringLiteral("captiono"), Kind::Text, 40, 0},
        {QStringLiteral("leftpos"), Kind::Number, 4, 0},
        {QStringLiteral("toppos"), Kind::Number, 4, 0},
        {QStringLiteral("objheight"), Kind::Number, 4, 0},
        {QStringLiteral("objwidth"), Kind::Number, 4, 0},
        {QStringLiteral("defavload"), Kind::Logical, 1, 0},
        {QStringLiteral("dforeclr"), Kind::Number, 10, 0},
        {QStringLiteral("dbackclr"), Kind::Number, 10, 0},
        {QStringLiteral("owidth"), Kind::Number, 3, 0},
        {QStringLiteral("oheight"), Kind::Number, 3, 0},
        {QStringLiteral("BORDER"), Kind::Logical, 1, 0},
    };
    return f;
}

QString g_path;
bool g_open = false;

// The false stops Qt from opening a closed connection by itself, so a closed store stays closed.
QSqlDatabase conn() { return QSqlDatabase::database(kConn, false); }

void logError(const QString& what, const QSqlError& e)
{
    std::fprintf(stderr, "CSETUP: %s: %s\n", qPrintable(what), qPrintable(e.text()));
}

bool connect(const QString& path)
{
    if (QSqlDatabase::contains(kConn)) {
        // File name and options take effect only when a connection is opened, so one still open
        // from an earlier store is closed before it is used again.
        QSqlDatabase::database(kConn, false).close();
    }
    QSqlDatabase db = QSqlDatabase::contains(kConn) ? QSqlDatabase::database(kConn, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
    db.setDatabaseName(path);
    // Several programs may share the file; wait briefly for another one's write.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        logError(QStringLiteral("open %1").arg(path), db.lastError());
        return false;
    }
    return true;
}

void disconnect()
{
    // The connection stays registered under its name; connect reuses it instead of adding it a
    // second time.
    if (QSqlDatabase::contains(kConn)) QSqlDatabase::database(kConn, false).close();
    g_open = false;
}

// Key texts as stored and as searched: upper case, no trailing blanks, cut to the field.
QString keyPart(const QString& s, int width)
{
    QString t = s.toUpper();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t.left(width);
}

ObjKey normKey(const ObjKey& k)
{
    return {keyPart(k.objnm, 40), keyPart(k.scxfile, 40), keyPart(k.objhrcy, 100)};
}

// Stored keys are folded in the query just as keyPart folds the searched ones, so a row stored in
// small letters or with trailing blanks is still found. The order of the three marks is the order
// in bindKey.
const QString kWhereKey = QStringLiteral(
    "upper(rtrim(objnm))=? AND upper(rtrim(scxfile))=? AND upper(rtrim(objhrcy))=?");

void bindKey(QSqlQuery& q, const ObjKey& k)
{
    q.addBindValue(k.objnm);
    q.addBindValue(k.scxfile);
    q.addBindValue(k.objhrcy);
}

// rowid of the control's first row in file order; 0 when none.
qint64 findRow(const ObjKey& k)
{
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("SELECT rowid FROM csetup WHERE %1 ORDER BY rowid LIMIT 1").arg(kWhereKey));
    bindKey(q, k);
    if (!q.exec()) {
        logError(QStringLiteral("search"), q.lastError());
        // A failed search looks like a missing row to the callers.
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Rounds instead of cutting off, as a number may come back as a real: 254.9999 gives 255, where a
// bare cast would give 254.
int toInt(const QVariant& v) { return v.isNull() ? 0 : int(Decimal::fromDouble(v.toDouble()).rounded(0).toLongLong()); }
bool toBool(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }
// Only the first ten characters count, so "2024-04-01T00:00:00" still gives the date. dateValue
// writes that same form, and NULL for an invalid date.
QDate toDate(const QVariant& v) { return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate); }
Decimal toDec(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble()).rounded(2); }
QString toText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

ObjDim readRow(qint64 rowid)
{
    ObjDim d;
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("SELECT * FROM csetup WHERE rowid=?"));
    q.addBindValue(rowid);
    if (!q.exec() || !q.next()) return d;
    QSqlRecord r = q.record();
    // Columns are looked up by name, not position: the upgrade in objpublvar appends missing ones
    // at the end, so their order can differ from fields().
    auto v = [&](const char* name) { return q.value(r.indexOf(QString::fromLatin1(name))); };
    d.objnm = toText(v("objnm"));
    d.scxfile = toText(v("scxfile"));
    d.objhrcy = toText(v("objhrcy"));
    d.fontnm = toText(v("fontnm"));
    d.lastvalt = toText(v("lastvalt"));
    d.lastvall = toBool(v("lastvall"));
    d.lastvalc = toText(v("lastvalc"));
    d.lastvald = toDate(v("lastvald"));
    d.lastvaln = toDec(v("lastvaln"));
    d.objenable = toBool(v("objenable"));
    d.repatval = toBool(v("repatval"));
    d.blankval = toBool(v("blankval"));
    d.defavalt = toText(v("defavalt"));
    d.defavall = toBool(v("defavall"));
    d.defavalc = toText(v("defavalc"));
    d.defavald = toDate(v("defavald"));
    d.defavaln = toDec(v("defavaln"));
    d.gforeclr = toInt(v("gforeclr"));
    d.gbackclr = toInt(v("gbackclr"));
    d.lforeclr = toInt(v("lforeclr"));
    d.lbackclr = toInt(v("lbackclr"));
    d.classnm = toText(v("classnm"));
    d.captiono = toText(v("captiono"));
    d.leftpos = toInt(v("leftpos"));
    d.toppos = toInt(v("toppos"));
    d.objheight = toInt(v("objheight"));
    d.objwidth = toInt(v("objwidth"));
    d.defavload = toBool(v("defavload"));
    d.dforeclr = toInt(v("dforeclr"));
    d.dbackclr = toInt(v("dbackclr"));
    d.owidth = toInt(v("owidth"));
    d.oheight = toInt(v("oheight"));
    d.border = toBool(v("BORDER"));
    return d;
}

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }
QVariant decValue(const Decimal& d) { return d.rounded(2).toDouble(); }

// Values of a row in field order, texts cut to their widths.
QVariantList rowValues(const ObjDim& d)
{
    // SQLite does not enforce the declared length of a text, so the cut to the field width is made
    // here.
    auto t = [](const QString& s, int w) { return QVariant(s.left(w)); };
    return {t(d.objnm, 40), t(d.scxfile, 40), t(d.objhrcy, 100), t(d.fontnm, 50), t(d.lastvalt, 1),
            int(d.lastvall), t(d.lastvalc, 200), dateValue(d.lastvald), decValue(d.lastvaln),
            int(d.objenable), int(d.repatval), int(d.blankval), t(d.defavalt, 1), int(d.defavall),
            t(d.defavalc, 200), dateValue(d.defavald), decValue(d.defavaln),
            d.gforeclr, d.gbackclr, d.lforeclr, d.lbackclr, t(d.classnm, 40), t(d.captiono, 40),
            d.leftpos, d.toppos, d.objheight, d.objwidth, int(d.defavload), d.dforeclr, d.dbackclr,
            d.owidth, d.oheight, int(d.border)};
}

QString fieldList()
{
    QStringList names;
    for (const Column& c : fields()) names << c.name;
    return names.join(u',');
}

bool appendRow(const ObjDim& d)
{
    QSqlQuery q(conn());
    QStringList marks;
    // The number of marks has to equal both the names in fieldList and the values in rowValues.
    for (int i = 0; i < objfields; ++i) marks << QStringLiteral("?");
    q.prepare(QStringLiteral("INSERT INTO csetup (%1) VALUES (%2)").arg(fieldList(), marks.join(u',')));
    for (const QVariant& v : rowValues(d)) q.addBindValue(v);
    if (!q.exec()) {
        logError(QStringLiteral("append"), q.lastError());
        return false;
    }
    return true;
}

QStringList tableFields(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"))
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA %1.table_info(csetup)").arg(schema))) return out;
    while (q.next()) out << q.value(1).toString();
    return out;
}

// Empty value of a field for rows of an older store that lack it.
QString emptyLiteral(const Column& c)
{
    // Used as the column's DEFAULT when it is added, which is the value that existing rows then
    // show.
    switch (c.kind) {
    case Kind::Text: return QStringLiteral("''");
    case Kind::Date:
    case Kind::DateTime: return QStringLiteral("NULL");
    default: return QStringLiteral("0");
    }
}

QString sqlLiteral(const QString& path)
{
    QString s = path;
    // A quote inside an SQL text is written twice: d'x becomes 'd''x'.
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// Copies font and the six colours, nothing else, from the control's row to the rows of the given
// class, on its own screen or everywhere. The control needs a row already, as none is created
// here. Captions, positions and remembered values of the other rows stay as they are.
std::optional<ObjDim> copyLook(const ObjKey& keyIn, const QString& classnm, bool sameScreen)
{
    if (!g_open || !keyIn.isValid()) return std::nullopt;
    ObjKey k = normKey(keyIn);
    qint64 id = findRow(k);
    if (!id) return std::nullopt;
    ObjDim d = readRow(id);
    QSqlQuery q(conn());
    QString where = QStringLiteral("upper(rtrim(classnm))=?");
    if (sameScreen) where += QStringLiteral(" AND upper(rtrim(scxfile))=?");
    // The marks are bound by position, so font, colours, class and then screen must be added in
    // just this order.
    q.prepare(QStringLiteral("UPDATE csetup SET fontnm=?, gforeclr=?, gbackclr=?, lforeclr=?, lbackclr=?, "
                             "dforeclr=?, dbackclr=? WHERE ") + where);
    q.addBindValue(d.fontnm.left(50));
    for (int c : {d.gforeclr, d.gbackclr, d.lforeclr, d.lbackclr, d.dforeclr, d.dbackclr}) q.addBindValue(c);
    q.addBindValue(keyPart(classnm, 40));
    if (sameScreen) q.addBindValue(k.scxfile);
    if (!q.exec()) logError(QStringLiteral("copy look"), q.lastError());
    return d;
}

} // namespace

bool csetupOpen(const QString& path)
{
    disconnect();
    g_path = path;
    // Tested first because opening a missing file with SQLite would quietly create an empty one.
    if (!QFileInfo::exists(path)) {
        msg::show({QStringLiteral("Create CSETUP(Components) "), msg::kServerError, msg::Icon::Error,
                   msg::Buttons::Ok, 1, 0});
        return false;
    }
    if (!connect(path)) return false;
    // Set before objpublvar, which refuses to work on a store not marked open; its failure closes
    // the store again.
    g_open = true;
    if (!objpublvar()) {
        disconnect();
        return false;
    }
    return true;
}

bool objfilegen(const QString& path)
{
    // The connection is closed before its file is removed, and opened again only after the new
    // file has been built with the full field list. That is why no upgrade check follows.
    disconnect();
    g_path = path;
    QFile::remove(path);
    if (!local::createTableFile(path, fields())) {
        std::fprintf(stderr, "CSETUP: cannot create %s: %s\n", qPrintable(path), qPrintable(local::lastError()));
        return false;
    }
    if (!connect(path)) return false;
    g_open = true;
    return true;
}

bool objpublvar()
{
    if (!g_open) return false;
    QSqlDatabase db = conn();
    const QStringList have = tableFields(db);
    // Goes by the number of fields alone; a store with at least objfields columns is taken as
    // current and left untouched.
    if (have.size() >= objfields) return true;

    // Upgraded in place inside one transaction, after a copy to CSETUP.old: another program may
    // have the store open, so the file is never deleted and rebuilt.
    const QString oldPath = g_path.left(g_path.size() - 3) + QStringLiteral("old");
    auto fail = [&](const QString& why) {
        msg::error(QStringLiteral("The appearance store %1 could not be upgraded: %2").arg(g_path, why));
        return false;
    };
    // VACUUM INTO refuses a target that already has content, so the copy of an earlier upgrade has
    // to go first.
    QFile::remove(oldPath);
    QSqlQuery q(db);
    // Runs ahead of BEGIN because SQLite allows no VACUUM inside a transaction. If the copy fails,
    // the store has not been changed yet.
    if (!q.exec(QStringLiteral("VACUUM INTO %1").arg(sqlLiteral(oldPath))))
        return fail(q.lastError().text());
    QStringList lower;
    for (const QString& h : have) lower << h.toLower();
    // IMMEDIATE takes the write lock at once, so no other program can write between the single
    // ALTER statements.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(q.lastError().text());
    for (const Column& c : fields()) {
        // SQLite ignores case in column names: a store with "border" already has BORDER, and
        // adding it again would be an error that undoes the whole upgrade.
        if (lower.contains(c.name.toLower())) continue;
        if (!q.exec(QStringLiteral("ALTER TABLE csetup ADD COLUMN \"%1\" %2 DEFAULT %3")
                        .arg(c.name, declaredType(c), emptyLiteral(c)))) {
            const QString err = q.lastError().text();
            // SQLite also rolls back added columns, so the table is left with the fields it had
            // before.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return fail(err);
        }
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString err = q.lastError().text();
        // A COMMIT refused because another program is reading leaves the transaction open, so it
        // has to be ended here.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return fail(err);
    }
    return true;
}

void csetupClose() { disconnect(); }
bool csetupIsOpen() { return g_open; }
QString csetupPath() { return g_path; }

// Reading has a side effect: a control without a row gets one, which objsave and copyLook then
// rely on. A closed store or an invalid key gives the same default row without storing it.
ObjDim objload(const ObjKey& keyIn, const QString& classnm)
{
    ObjKey k = normKey(keyIn);
    ObjDim fresh;
    fresh.objnm = k.objnm;
    fresh.scxfile = k.scxfile;
    fresh.objhrcy = k.objhrcy;
    fresh.classnm = classnm.left(40);
    // A new control starts enabled; the other fields that are not set here keep the defaults of
    // ObjDim.
    fresh.objenable = true;
    if (!g_open || !keyIn.isValid()) return fresh;
    if (qint64 id = findRow(k)) return readRow(id);
    appendRow(fresh);
    return fresh;
}

bool objsave(const ObjKey& keyIn, const ObjDim& row)
{
    if (!g_open || !keyIn.isValid()) return false;
    qint64 id = findRow(normKey(keyIn));
    // Never inserts, so the row must have been loaded once before.
    if (!id) return false;
    QStringList sets;
    for (const Column& c : fields()) sets << c.name + QStringLiteral("=?");
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("UPDATE csetup SET %1 WHERE rowid=?").arg(sets.join(u',')));
    ObjDim d = row;
    // The key written is the one inside the row, not keyIn, so pass a row that was loaded under
    // the same key; with another key in it the control would no longer find its row.
    d.objnm = keyPart(d.objnm, 40);
    d.scxfile = keyPart(d.scxfile, 40);
    d.objhrcy = keyPart(d.objhrcy, 100);
    for (const QVariant& v : rowValues(d)) q.addBindValue(v);
    q.addBindValue(id);
    if (!q.exec()) {
        logError(QStringLiteral("save"), q.lastError());
        return false;
    }
    return true;
}

std::optional<ObjDim> objdel(const ObjKey& keyIn, const QString& classnm)
{
    if (!g_open || !keyIn.isValid()) return std::nullopt;
    qint64 id = findRow(normKey(keyIn));
    if (!id) return std::nullopt;
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("DELETE FROM csetup WHERE rowid=?"));
    q.addBindValue(id);
    if (!q.exec()) {
        logError(QStringLiteral("delete"), q.lastError());
        return std::nullopt;
    }
    // Loading right after the delete creates the default row anew, so the control has a row to
    // save to and the caller gets the values to show.
    return objload(keyIn, classnm);
}

std::optional<ObjDim> objallfrm(const ObjKey& key, const QString& classnm) { return copyLook(key, classnm, true); }
std::optional<ObjDim> objallcls(const ObjKey& key, const QString& classnm) { return copyLook(key, classnm, false); }

// "Arial,10,BI" gives Arial, 10, bold and italic. Parts that are missing or blank leave what the
// caller passed in `f`, and the style can only switch bold and italic on: "N" clears neither.
FontText fntload(const QString& fntn1, FontText f)
{
    const QStringList parts = fntn1.split(u',');
    if (fntn1.trimmed().isEmpty()) return f;
    if (parts.size() >= 1 && !parts[0].trimmed().isEmpty()) f.fntn = parts[0].trimmed();
    if (parts.size() >= 2) {
        bool ok = false;
        int size = Decimal::fromString(parts[1].trimmed()).rounded(0).toLongLong();
        ok = Decimal::parse(parts[1].trimmed()).has_value();
        // A size that does not parse as a number is ignored and the size in `f` stays.
        if (ok) f.fnts = size;
    }
    if (parts.size() >= 3) {
        const QString style = parts[2].toUpper();
        if (style.contains(u'B')) f.fntb = true;
        if (style.contains(u'I')) f.fnti = true;
    }
    return f;
}

QString fontText(const QString& name, int size, bool bold, bool italic)
{
    // The reverse of fntload: Arial, 10, bold and italic give "Arial,10,BI", and a plain style is
    // written as "N". The name must hold no comma, as fntload splits there.
    QString style = bold ? (italic ? QStringLiteral("BI") : QStringLiteral("B")) : (italic ? QStringLiteral("I") : QStringLiteral("N"));
    return QStringLiteral("%1,%2,%3").arg(name, QString::number(size), style);
}

int csetupRowCount()
{
    // 0 stands for a closed store and a failed count as well as for an empty table.
    if (!g_open) return 0;
    QSqlQuery q(conn());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM csetup")) || !q.next()) return 0;
    return q.value(0).toInt();
}
