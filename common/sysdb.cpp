/*
 * Creates and updates the tables of the system database and makes the city database when the
 * server lacks it. ensureSystemDatabase creates what is missing and then passes an existing firm
 * list to upgradeFirmList; both stop at the first statement that fails and report it through
 * error. loadwefdef adds later columns to the company table, goes on past failed statements and
 * finishes with the city database. Database names become identifiers through sqlIdent, and one
 * that fails its check ends the work before a statement is built with it.
 */
#include "sysdb.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "sqltext.h"

namespace sysdb {

// Each text must keep the words IF NOT EXISTS, one blank and then the table name, because
// ensureSystemDatabase inserts the database name at that point.
QStringList tableDefinitions()
{
    return {
        // One row per company; code is "COMP" and the id in five digits.
        QStringLiteral("CREATE TABLE IF NOT EXISTS company ("
                       "id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                       "name VARCHAR(80) NOT NULL DEFAULT '', "
                       "code VARCHAR(20) NOT NULL DEFAULT '', "
                       "cmpmode INT(10) UNSIGNED NOT NULL DEFAULT 0, "
                       "cmptype INT(10) UNSIGNED NOT NULL DEFAULT 0, "
                       "softmode INT(10) UNSIGNED NOT NULL DEFAULT 0, "
                       "scrname VARCHAR(50) DEFAULT '', "
                       "bkpnm VARCHAR(10) DEFAULT '', "
                       "KEY company_code (code)) ENGINE=InnoDB"),
        // One row per financial year of a company, naming its company-year database.
        QStringLiteral("CREATE TABLE IF NOT EXISTS years ("
                       "id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                       "code VARCHAR(20) NOT NULL DEFAULT '', "
                       "dtbegfyr DATE NULL, "
                       "dtendfyr DATE NULL, "
                       "dbname VARCHAR(64) NOT NULL DEFAULT '', "
                       "KEY years_code (code)) ENGINE=InnoDB"),
        // The company-years that combined reports read: the year's id (years.id, never generated),
        // the firm's short code, the database and the company's code.
        QStringLiteral("CREATE TABLE IF NOT EXISTS mixrpt ("
                       "id INT UNSIGNED NOT NULL PRIMARY KEY, "
                       "fcode VARCHAR(5) NOT NULL DEFAULT '', "
                       "compdb VARCHAR(64) NOT NULL DEFAULT '', "
                       "compcode VARCHAR(20) NOT NULL DEFAULT '') ENGINE=InnoDB"),
    };
}

} // namespace sysdb

bool ensureSystemDatabase(int conn, QString* error)
{
    Connection* c = Connection::get(conn);
    // The error pointer may be null, here and in upgradeFirmList; the returned value alone tells
    // success.
    if (!c) {
        if (error) *error = QStringLiteral("no connection");
        return false;
    }
    const QString name = sqlIdent(ctx().sysdbname);
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("the system database name \"%1\" is not a plain name").arg(ctx().sysdbname);
        return false;
    }
    QStringList steps{QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(name)};
    // Qualifies each table, so no USE is needed: with a database named sys, IF NOT EXISTS years
    // becomes IF NOT EXISTS sys.years, with sys in backquotes. The database itself is the first
    // step, since the tables need it.
    for (QString t : sysdb::tableDefinitions())
        steps << t.replace(QStringLiteral("IF NOT EXISTS "), QStringLiteral("IF NOT EXISTS %1.").arg(name));
    for (const QString& s : steps) {
        if (c->exec(s) < 0) {
            if (error) *error = c->lastError();
            return false;
        }
    }
    // Creating with IF NOT EXISTS leaves an older mixrpt table as it is, so its columns are
    // brought up to date separately.
    return upgradeFirmList(c, name, error);
}

// Collects the needed statements from what INFORMATION_SCHEMA tells about the table, then runs
// them in order. A list already in the present form yields no statement, so repeated calls change
// nothing. The tables mixrpt and years must exist.
bool upgradeFirmList(Connection* c, const QString& sysQuoted, QString* error)
{
    // An earlier firm list generated its ids and had no company code: its rows stay as they
    // are (the readings go by id order), the code is filled from the years they name, and new
    // rows take their year's id.
    const QString t = sysQuoted + QStringLiteral(".mixrpt");
    // The schema name is compared as a text value, hence sqlq and not the backquoted form. It
    // comes from the context, so sysQuoted has to be the quoted form of that same name.
    const QString where = QStringLiteral("TABLE_SCHEMA = %1 AND TABLE_NAME = 'mixrpt'").arg(sqlq(ctx().sysdbname));
    QStringList steps;
    // The column is added before the UPDATE that fills it. The join goes by database name, so a
    // firm whose compdb is found in no year keeps an empty company code.
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE %1 AND COLUMN_NAME = 'compcode'").arg(where)).toInt() == 0)
        steps << QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS compcode VARCHAR(20) NOT NULL DEFAULT ''").arg(t)
              << QStringLiteral("UPDATE %1 m JOIN %2.years y ON y.dbname = m.compdb SET m.compcode = y.code").arg(t, sysQuoted);
    // The doubled percent signs are made single after the arguments are in, giving LIKE
    // '%auto_increment%'. Stating the column again without AUTO_INCREMENT is what removes the
    // generated ids; the primary key stays.
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE %1 AND COLUMN_NAME = 'id' "
                                 "AND EXTRA LIKE '%%auto_increment%%'").arg(where).replace(QStringLiteral("%%"), QStringLiteral("%"))).toInt() > 0)
        steps << QStringLiteral("ALTER TABLE %1 MODIFY id INT UNSIGNED NOT NULL").arg(t);
    // The short code narrows to its five characters when every stored code fits.
    if (c->scalar(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE %1 AND COLUMN_NAME = 'fcode'").arg(where)).toInt() > 5
        && c->scalar(QStringLiteral("SELECT COALESCE(MAX(CHAR_LENGTH(TRIM(fcode))), 0) FROM %1").arg(t)).toInt() <= 5)
        steps << QStringLiteral("UPDATE %1 SET fcode = TRIM(fcode)").arg(t)
              << QStringLiteral("ALTER TABLE %1 MODIFY fcode VARCHAR(5) NOT NULL DEFAULT ''").arg(t);
    // Order matters for the short code: trimming comes before the narrowing, so a code of two
    // letters and four blanks is down to two characters when the column shrinks to five. A failing
    // step ends the run, and the steps before it stay done.
    for (const QString& s : steps)
        if (c->exec(s) < 0) {
            if (error) *error = c->lastError();
            return false;
        }
    return true;
}

namespace {

// The system database's name is a setting of the programs; one that is not a plain name is
// never put into a statement.
QString systemDbQuoted() { return sqlIdent(ctx().sysdbname); }

// Serves two kinds of read. SHOW COLUMNS gives one row per column with its name under Field; for
// other reads the names are taken from the result's own header. Names come back trimmed and in
// upper case, so callers must compare in upper case. A failed query gives an empty list.
QStringList sysColumnNames(Connection* c, const QString& sql)
{
    static const QString work = QStringLiteral("zav_sys_cols");
    QStringList out;
    if (c->query(sql, work) < 0) return out;
    if (ResultSet* r = rs(work)) {
        if (r->hasColumn(QStringLiteral("Field"))) {
            for (r->go(1); !r->eof(); r->skip()) out << r->text(QStringLiteral("Field")).trimmed().toUpper();
        } else {
            for (const QString& n : r->columnNames()) out << n.trimmed().toUpper();
        }
    }
    unUSE(work);
    return out;
}

} // namespace

// Adds the columns that an existing company table may lack. It works on the system connection, and
// without that connection or a plain database name it returns silently, leaving the city database
// unchecked too.
void loadwefdef()
{
    Connection* c = Connection::get(ctx().softcon);
    const QString sys = systemDbQuoted();
    if (!c || sys.isEmpty()) return;
    const QStringList have = sysColumnNames(c, QStringLiteral("SHOW COLUMNS FROM company in %1").arg(sys));
    // If the column list could not be read, have is empty and each ALTER is tried; the server
    // refuses one whose column is already there, and the loop goes on.
    for (const char* col : {"cmpmode", "cmptype", "softmode"}) {
        const QString name = QString::fromLatin1(col);
        if (!have.contains(name.toUpper()))
            (void)c->exec(QStringLiteral("ALTER TABLE %1.company ADD COLUMN %2 INT (10) UNSIGNED NOT NULL  default 0").arg(sys, name));
    }
    // Runs on every call, so a 0 in these columns does not last: a row with cmptype 0 gets 1,
    // while one with 2 keeps it. Rows that just received a new column with its default 0 are
    // raised the same way.
    for (const char* col : {"cmpmode", "cmptype", "softmode"})
        (void)c->exec(QStringLiteral("update %1.company set %2=1 where %2=0").arg(sys, QString::fromLatin1(col)));

    // The columns of a one-row read (the header comes even from an empty table).
    const QStringList all = sysColumnNames(c, QStringLiteral("select * from %1.company limit 1").arg(sys));
    // An empty list means that the read failed, not that the column is missing, so nothing is
    // altered then.
    if (!all.isEmpty() && !all.contains(QStringLiteral("SCRNAME"))) {
        if (c->exec(QStringLiteral("ALTER TABLE %1.company ADD COLUMN scrname varchar(50) default ''").arg(sys)) > 0)
            (void)c->exec(QStringLiteral("update %1.company set scrname=name ").arg(sys));
    }
    if (!all.isEmpty() && !all.contains(QStringLiteral("BKPNM")))
        (void)c->exec(QStringLiteral("ALTER TABLE %1.company ADD COLUMN bkpnm varchar(10) default ''").arg(sys));

    ensureCityDb(ctx().softcon);
}

namespace {

const QString kCityDatabase = QStringLiteral("citydatabase");
// Starts as a copy of kCityDatabase, which therefore has to be defined above it in this namespace.
// One value serves the whole process.
QString g_cityDatabase = kCityDatabase;

} // namespace

QString cityDatabaseName() { return g_cityDatabase; }

void setCityDatabaseName(const QString& name)
{
    // A blank name brings the default back. The name is not checked here; createCityDb does that
    // through sqlIdent.
    g_cityDatabase = name.trimmed().isEmpty() ? kCityDatabase : name.trimmed();
}

void ensureCityDb(int conn)
{
    Connection* c = Connection::get(conn);
    if (!c) return;
    static const QString work = QStringLiteral("zav_sys_dbs");
    // A failed or empty listing does not prove that the city database is absent. Going on would
    // reach createCityDb, which drops the citydata table, so the function returns instead.
    if (c->query(QStringLiteral("SHOW DATABASES "), work) <= 0) return;
    bool city = false;
    ResultSet* r = rs(work);
    // Compared without regard to case, so a database listed as CityDatabase counts as present and
    // is not made again.
    for (r->go(1); !r->eof(); r->skip())
        if (r->value(0).toString().trimmed().toLower() == g_cityDatabase.toLower()) city = true;
    unUSE(work);
    if (!city) createCityDb(conn);
}

// Replaces citydata with an empty table, so the rows of an existing one are lost; call it only
// when the database is known to be missing, as ensureCityDb does. The connection must accept
// several statements in one text.
void createCityDb(int conn)
{
    Connection* c = Connection::get(conn);
    const QString sys = systemDbQuoted();
    const QString city = sqlIdent(g_cityDatabase);
    if (!c || sys.isEmpty() || city.isEmpty()) return;
    const QString cs = QStringLiteral(" CHARACTER SET latin1 COLLATE latin1_swedish_ci NOT NULL");
    QStringList cols;
    const QList<QPair<const char*, int>> texts{{"officename", 80}, {"pincode", 0}, {"officeType", 60}, {"Deliverystatus", 60},
                                               {"divisionname", 60}, {"regionname", 60}, {"circlename", 60}, {"Taluk", 60},
                                               {"Districtname", 60}, {"statename", 80}, {"Telephone", 20},
                                               {"RelatedSuboffice", 60}, {"RelatedHeadoffice", 60}, {"longitude", 30},
                                               {"latitude", 30}};
    // Length 0 marks the numeric column: pincode becomes decimal(6,0), while officename with 80
    // becomes varchar(80) followed by the character set text in cs, which brings its own leading
    // blank.
    for (const auto& [name, len] : texts) {
        if (len == 0) cols << QStringLiteral("`%1` decimal(6,0) NOT NULL").arg(QLatin1String(name));
        else cols << QStringLiteral("`%1` varchar(%2)%3").arg(QLatin1String(name), QString::number(len), cs);
    }
    cols << QStringLiteral("`id` int(10) unsigned NOT NULL AUTO_INCREMENT")
         << QStringLiteral("`name` varchar(60) CHARACTER SET latin1 COLLATE latin1_swedish_ci NULL DEFAULT NULL")
         << QStringLiteral("PRIMARY KEY (`id`)");
    // One text: the connection reads every result, and the last statement makes the system
    // database current again even when an earlier one failed.
    const QString sql = QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 DEFAULT CHARACTER SET latin1 COLLATE latin1_swedish_ci; "
                                       "USE %1; DROP TABLE IF EXISTS citydata; "
                                       "CREATE TABLE citydata (%2) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1 COLLATE=latin1_swedish_ci; "
                                       "USE %3;")
                            .arg(city, cols.join(QStringLiteral(", ")), sys);
    // Sent once more by itself after a failure, because the connection could otherwise stay on the
    // city database, and statements without a database name, such as the read of company in
    // startup, would look there.
    if (c->exec(sql) < 0) (void)c->exec(QStringLiteral("USE %1").arg(sys));
}
