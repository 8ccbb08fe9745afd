/*
 * Carries one ParamRecord through a one-row SQLite file by way of the local engine. Writing
 * creates the table, opens it under kAlias, appends the row and closes it. Reading checks the
 * file's place and owner before opening it, then its row count and columns, fills the record and
 * deletes the file. Both sides rely on paramColumns(): a field added there must also be put in the
 * row and read back.
 */
#include "paramfile.h"
#include "context.h"
#include "tempfiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

const char* const kAlias = "zavparam";

void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

// The folder temporary names are drawn in (tempdata/ of the program folder).
QString paramFolder()
{
    const QString t = ctx().temppath.isEmpty() ? QStringLiteral("tempdata/") : ctx().temppath;
    return QDir::isAbsolutePath(t) ? QDir::cleanPath(t) : ctx().progFile(QDir::cleanPath(t));
}

} // namespace

// The widths are only declared: SQLite does not enforce them, so writeParamFile() cuts the texts
// itself.
QVector<Column> paramColumns()
{
    return {
        {QStringLiteral("PCompCode"), Kind::Text, 50, 0},
        {QStringLiteral("PCompDb"), Kind::Text, 50, 0},
        {QStringLiteral("pCompMode"), Kind::Number, 2, 0},
        {QStringLiteral("pCmpType"), Kind::Number, 3, 0},
        {QStringLiteral("pUserCd"), Kind::Text, 6, 0},
        {QStringLiteral("pDevMode"), Kind::Logical, 1, 0},
        {QStringLiteral("pDtBegFyr"), Kind::Date, 8, 0},
        {QStringLiteral("pDtEndFyr"), Kind::Date, 8, 0},
        {QStringLiteral("pMenuCode"), Kind::Text, 50, 0},
    };
}

// The table is named after the file, lower-cased and without its last extension (Ab1.tmp holds
// table ab1). useTable() looks for that name, so a file given another base name no longer opens.
bool writeParamFile(const QString& path, const ParamRecord& rec, QString* error)
{
    if (!local::createTableFile(path, paramColumns())) {
        setError(error, QStringLiteral("cannot create %1: %2").arg(path, local::lastError()));
        return false;
    }
    ResultSet* r = local::useTable(path, QString::fromLatin1(kAlias));
    if (!r) {
        setError(error, QStringLiteral("cannot open %1: %2").arg(path, local::lastError()));
        return false;
    }
    // append() matches keys to columns by name and skips an unknown key silently, so a misspelt
    // one would leave its column NULL.
    QVariantMap row;
    row.insert(QStringLiteral("PCompCode"), rec.PCompCode.left(50));
    row.insert(QStringLiteral("PCompDb"), rec.PCompDb.left(50));
    row.insert(QStringLiteral("pCompMode"), QVariant::fromValue(Decimal(rec.pCompMode)));
    row.insert(QStringLiteral("pCmpType"), QVariant::fromValue(Decimal(rec.pCmpType)));
    row.insert(QStringLiteral("pUserCd"), rec.pUserCd.left(6));
    row.insert(QStringLiteral("pDevMode"), rec.pDevMode);
    // An invalid date is stored as NULL and reads back as an invalid QDate.
    row.insert(QStringLiteral("pDtBegFyr"), rec.pDtBegFyr);
    row.insert(QStringLiteral("pDtEndFyr"), rec.pDtEndFyr);
    row.insert(QStringLiteral("pMenuCode"), rec.pMenuCode.left(50));
    // Worked out before unUSE(), which destroys the set `r` points to.
    const bool ok = r->append(row) > 0 && r->rowCount() == 1;
    unUSE(QString::fromLatin1(kAlias));
    if (!ok) setError(error, QStringLiteral("cannot write %1: %2").arg(path, local::lastError()));
    return ok;
}

QString writeParamFile(const ParamRecord& rec, QString* error)
{
    const QString path = TMPFILE();
    if (path.isEmpty()) {
        setError(error, QStringLiteral("tempdata/ cannot be written"));
        return {};
    }
    // TMPFILE made the empty file exclusively; the local engine takes an empty file as an
    // empty database, so the name stays ours throughout.
    if (!writeParamFile(path, rec, error)) {
        // The file exists before the write starts, so a failed write has to remove it.
        QFile::remove(path);
        return {};
    }
    return path;
}

bool readParamFile(const QString& path, ParamRecord& rec, QString* error)
{
    // Reset first, so that a failed read leaves defaults and not the caller's earlier values.
    rec = ParamRecord();
    const QFileInfo fi(path.trimmed());
    // Links are resolved on both sides of the comparison, and the file's immediate folder counts:
    // with /p/tempdata, /p/tempdata/x passes and /p/tempdata/sub/x does not. A folder that does
    // not exist gives an empty path, refused below.
    const QString tempdir = QFileInfo(paramFolder()).canonicalFilePath();
    if (!fi.exists() || fi.isSymLink() || !fi.isFile()) {
        setError(error, QStringLiteral("The parameter file %1 does not exist").arg(path));
        return false;
    }
    // Only a file the sign-in left in our own tempdata/ is taken: a record names the company,
    // the user and the development flag, so a file from elsewhere could start us as anyone.
    if (tempdir.isEmpty() || fi.canonicalPath() != tempdir) {
        setError(error, QStringLiteral("The parameter file %1 is not in %2").arg(path, paramFolder()));
        return false;
    }
    if (fi.ownerId() != uint(::getuid())) {
        setError(error, QStringLiteral("The parameter file %1 belongs to another user").arg(path));
        return false;
    }
    // The refusals above leave the file in place; from here on its removal is attempted whatever
    // the outcome.
    const QString file = fi.canonicalFilePath();
    bool ok = false;
    ResultSet* r = local::useTable(file, QString::fromLatin1(kAlias));
    if (!r) {
        setError(error, QStringLiteral("The parameter file %1 cannot be read: %2").arg(path, local::lastError()));
    } else if (r->rowCount() != 1) {
        setError(error, QStringLiteral("The parameter file %1 holds %2 records instead of one").arg(path, QString::number(r->rowCount())));
    } else {
        // A missing column would read as an empty value without an error, so all names are checked
        // first; extra columns are accepted.
        bool all = true;
        for (const Column& c : paramColumns()) all = all && r->hasColumn(c.name);
        if (!all) {
            setError(error, QStringLiteral("The parameter file %1 lacks fields of the parameter record").arg(path));
        } else {
            r->go(1);
            rec.PCompCode = r->text(QStringLiteral("PCompCode")).trimmed().toUpper();
            rec.PCompDb = r->text(QStringLiteral("PCompDb")).trimmed().toUpper();
            rec.pCompMode = int(r->num(QStringLiteral("pCompMode")).toLongLong());
            rec.pCmpType = int(r->num(QStringLiteral("pCmpType")).toLongLong());
            rec.pUserCd = r->text(QStringLiteral("pUserCd"));
            rec.pDevMode = r->logical(QStringLiteral("pDevMode"));
            rec.pDtBegFyr = r->date(QStringLiteral("pDtBegFyr"));
            rec.pDtEndFyr = r->date(QStringLiteral("pDtEndFyr"));
            rec.pMenuCode = r->text(QStringLiteral("pMenuCode"));
            ok = true;
        }
    }
    // Detaches the file before it is removed. When useTable() failed, no set bears the alias and
    // nothing is closed.
    unUSE(QString::fromLatin1(kAlias));
    QFile::remove(file);
    return ok;
}
