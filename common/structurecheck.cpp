/*
 * Brings one company-year database into line with the catalogue. Outside create mode a version
 * gate comes first; then follow the stored functions, the backup account, each catalogue table
 * with its indexes, and last the version row. The table functions are given no connection, so the
 * target is whatever ctx().compcn and ctx().compdatabase name, and create mode swaps these two for
 * the length of the run. The first table that fails ends the loop and leaves the version row
 * unraised, so a later run still sees the old version.
 */
#include "structurecheck.h"
#include "catalogue.h"
#include "companies.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "version.h"
#include <cstdio>

GateResult versionGate(const QString& prjbuildver, const QString& catalogueVersion, const QString& databaseVersion,
                       bool devmode)
{
    const QString p = verParse(prjbuildver);
    // The comparison is of text, so it relies on verParse giving forms that sort in version order.
    // Say the build is 5: a catalogue at 4 is refused outside development mode, a database at 6 is
    // refused in every mode, and a database at 4 passes, since raising it is the purpose of the
    // run. Equal versions pass both tests.
    if (!devmode && verParse(catalogueVersion) < p) return GateResult::CatalogueOlder;
    if (verParse(databaseVersion) > p) return GateResult::DatabaseNewer;
    return GateResult::Pass;
}

void ensureBackupAccount(int conn, const QString& database)
{
    Connection* c = Connection::get(conn);
    const QString db = sqlIdent(database.trimmed());
    // A name that fails the identifier check comes back empty from sqlIdent and ends the work
    // here, before it could reach the GRANT.
    if (!c || db.isEmpty()) return;
    const QString pw = backupPassword();
    if (pw.isEmpty()) {
        std::fprintf(stderr, "backup account: no backup password is set (%s); the account is not made\n",
                     qPrintable(backupPasswordFilePath()));
        return;
    }
    // Made only when missing, so a second run prints no error; the password follows the
    // installation's setting. An account of a remote desktop may not make users: that is said
    // once, and the check goes on.
    static bool toldNoRight = false;
    // Runs one statement and sorts its failure. The listed error numbers are taken as a lack of
    // rights and shown to the user once per process, whatever database is being checked, because
    // toldNoRight is static. Other errors go to stderr each time.
    const auto step = [&](const QString& sql) {
        if (c->exec(sql) >= 0) return true;
        const int e = c->lastErrno();
        if (e == 1227 || e == 1044 || e == 1045 || e == 1142 || e == 1410) {
            if (!toldNoRight)
                msg::info(QStringLiteral("The backup account zavwef is made on the database server's own machine: "
                                         "this login may not create accounts."));
            toldNoRight = true;
        } else {
            std::fprintf(stderr, "backup account: %s\n", qPrintable(c->lastError()));
        }
        return false;
    };
    // Each statement needs the one before it, so a failure ends the sequence. CREATE with IF NOT
    // EXISTS leaves an existing account's password alone; the ALTER carries a changed password
    // over.
    if (!step(QStringLiteral("CREATE USER IF NOT EXISTS 'zavwef'@'localhost' IDENTIFIED BY %1").arg(sqlq(pw)))) return;
    if (!step(QStringLiteral("ALTER USER 'zavwef'@'localhost' IDENTIFIED BY %1").arg(sqlq(pw)))) return;
    (void)step(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO 'zavwef'@'localhost'").arg(db));
}

namespace {

QString catalogueVersionText()
{
    return Catalogue::instance().version();
}

// The first row's version; "" for an empty table, and for a database without the table
// (its table is made by the run like any other).
QString databaseVersion(Connection* c, bool* hasRow)
{
    static const QString work = QStringLiteral("zav_stru_ver");
    *hasRow = false;
    // An empty v cannot tell an empty table from a row with a blank version, which is why hasRow
    // is reported too: the first needs an insert, the second an update.
    QString v;
    if (c->query(QStringLiteral("select * from version"), work) > 0) {
        ResultSet* r = rs(work);
        if (r->rowCount() > 0) {
            r->go(1);
            v = r->text(QStringLiteral("version")).trimmed();
            *hasRow = true;
        }
    }
    unUSE(work);
    return v;
}

void checkStatus(const StructureCheckHooks& h, const QString& s)
{
    if (h.status) h.status(s);
}

// Swaps the company connection and database name in the context, and puts the old ones back when
// it goes out of scope, so each return after enter() restores them. Until enter() runs, active is
// false and the destructor does nothing, as in manual and automatic mode.
struct ContextSwitch {
    int cn;
    QString db;
    bool active = false;
    void enter(int newcn, const QString& newdb)
    {
        cn = ctx().compcn;
        db = ctx().compdatabase;
        ctx().compcn = newcn;
        ctx().compdatabase = newdb;
        active = true;
    }
    ~ContextSwitch()
    {
        if (!active) return;
        ctx().compcn = cn;
        ctx().compdatabase = db;
    }
};

} // namespace

StructureCheckResult runStructureCheck(CheckMode mode, const QString& dbnm1, const StructureCheckHooks& hooks)
{
    StructureCheckResult result;
    Context& c = ctx();
    const QString build = c.prjbuildver.trimmed().isEmpty() ? VersionResource::fileVersion() : c.prjbuildver.trimmed();

    bool dbHasRow = false;
    QString dbVersion;
    // In create mode there is no database yet whose version could be compared.
    if (mode != CheckMode::Create) {
        Connection* comp = Connection::get(c.compcn);
        if (!comp) {
            msg::error(kNoDataServer, msg::kServerError);
            result.outcome = StructureCheckResult::NoConnection;
            return result;
        }
        dbVersion = databaseVersion(comp, &dbHasRow);
        const GateResult g = versionGate(build, catalogueVersionText(), dbVersion, c.devmode);
        if (g != GateResult::Pass) {
            msg::error(g == GateResult::CatalogueOlder ? kGateCatalogueOlder : kGateDatabaseNewer);
            result.outcome = StructureCheckResult::Refused;
            return result;
        }
    }

    // Create mode: the new database, on a connection of its own for the length of the run.
    ContextSwitch sw;
    int owncn = -1;
    QString container;
    if (mode == CheckMode::Create) {
        // The quoted form is for the statement only; the connection text and the context take the
        // plain name.
        const QString q = sqlIdent(dbnm1.trimmed());
        if (q.isEmpty()) {
            msg::error(kNoDataServer, msg::kServerError);
            result.outcome = StructureCheckResult::NoConnection;
            return result;
        }
        int sys = c.softcon;
        int tmp = -1;
        // An open system connection is borrowed. Otherwise a temporary one is opened without a
        // database, and tmp remembers it so that only that one is closed again.
        if (!Connection::get(sys)) sys = tmp = Connection::open(connectionText(QString()));
        if (Connection* s = Connection::get(sys)) (void)s->exec(QStringLiteral("create database %1").arg(q));
        if (tmp > 0) Connection::close(tmp);
        const QString text = connectionText(dbnm1.trimmed());
        container = containers::create(QStringLiteral("conn_newdb"), text);
        owncn = Connection::open(text);
        if (owncn < 0) {
            // The container was made before the connection was tried, so a failed open has to
            // delete it.
            if (!container.isEmpty()) containers::remove(container);
            msg::error(kNoDataServer, msg::kServerError);
            result.outcome = StructureCheckResult::NoConnection;
            return result;
        }
        // Must come before comp is fetched and before the hooks and table functions run, or they
        // would work on the previous company's database.
        sw.enter(owncn, dbnm1.trimmed());
    }
    Connection* comp = Connection::get(c.compcn);

    if (hooks.installFunctions) hooks.installFunctions();
    ensureBackupAccount(c.compcn, c.compdatabase);

    checkStatus(hooks, QStringLiteral("Preparing Table List..."));
    // The base tables, their counters and their indexes, read once for every table of the run.
    ServerTables server;
    (void)readServerTables(&server);
    if (hooks.progress) hooks.progress(2);

    QStringList tables;
    // Names are trimmed and kept once, so a repeated entry is neither checked twice nor counted in
    // the progress share.
    for (const QString& t : Catalogue::instance().tables())
        if (!tables.contains(t.trimmed())) tables << t.trimmed();
    tables.sort();
    // The preparation counts for 2 and the tables share the other 98. With 3 tables the share is
    // about 32.67, and the progress shown is 35, 67 and 100. The test for an empty list avoids a
    // division by zero.
    const double share = tables.isEmpty() ? 0.0 : 98.0 / tables.size();
    double done = 2.0;
    bool error = false;
    for (const QString& t : tables) {
        checkStatus(hooks, QStringLiteral("TABLE : %1").arg(t));
        int rc;
        // Only createTable can set this, so an existing table always goes on to createIndex.
        bool indexed = false;
        if (server.base.contains(t)) {
            StructureDiff d;
            rc = checkTblStru(t, &d);
            if (hooks.diff) hooks.diff(d);
        } else {
            // A table with no counter among those read from the server starts at 1.
            rc = createTable(t, server.counters.value(t, 1), &indexed);
        }
        // Counted before the result is tested, so a table that failed is included.
        ++result.tables;
        if (rc < 0) {
            msg::error(kTableFailed, msg::kServerError);
            error = true;
            break;
        }
        // A table made with its indexes has no others to drop and none left to add.
        if (!indexed && createIndex(t, server.indexes.value(t)) < 0) {
            msg::error(kIndexFailed, msg::kServerError);
            error = true;
            break;
        }
        done += share;
        if (hooks.progress) hooks.progress(int(done + 0.5));
    }

    // Runs while the context still names the new database, and before its version is written.
    if (!error && mode == CheckMode::Create && hooks.afterTables) hooks.afterTables();

    // The version moves only once the whole structure is in line with the build.
    if (!error) {
        bool hasRow = false;
        // Read again because the version table may only have been made by the loop above, and
        // create mode has not read it at all.
        const QString now = databaseVersion(comp, &hasRow);
        const QString v = sqlq(build);
        if (!hasRow) {
            result.versionWritten = comp->exec(QStringLiteral("insert into version (version) values (%1)").arg(v)) > 0;
        } else if (verParse(now) < verParse(build)) {
            result.versionWritten = comp->exec(QStringLiteral("update version set version=%1").arg(v)) > 0;
        }
    }
    checkStatus(hooks, error ? QStringLiteral("Error occured.....") : QStringLiteral("Completed ....."));
    // An empty difference follows the last table, so a screen can clear its lists.
    if (hooks.diff) hooks.diff(StructureDiff{});
    result.outcome = error ? StructureCheckResult::TableError : StructureCheckResult::Completed;

    // Create mode closes its own connection, and sw restores the caller's on return. Automatic
    // mode closes the company connection, so its caller must open a new one; manual mode leaves it
    // open.
    if (mode == CheckMode::Create) {
        Connection::close(owncn);
        if (!container.isEmpty()) containers::remove(container);
    } else if (mode == CheckMode::Automatic) {
        Connection::close(c.compcn);
        c.compcn = -1;
    }
    return result;
}
