/*
 * Prepares the launcher's context and system connection, and can give a first supervisor to
 * company databases that lack one. createFirstSupervisor() gets its work list from
 * databasesWithoutSupervisor(), which needs the system connection in ctx().softcon.
 */
#include "launcher.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "env.h"
#include "msg.h"
#include "passwords.h"
#include "resultset.h"
#include "users.h"

bool launcherStart()
{
    Context& c = ctx();
    c.compmode = 1;
    c.cmptype = 1;
    c.devmode = false;
    envset();
    if (containers::openSystemConnection() < 0) {
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server Weftra "));
        return false;
    }
    return true;
}

QStringList databasesWithoutSupervisor()
{
    QStringList out;
    Connection* sys = Connection::get(ctx().softcon);
    static const QString work = QStringLiteral("launcher_years");
    // DISTINCT because several years may share a database, which then needs just one look.
    if (!sys || sys->query(QStringLiteral("SELECT DISTINCT dbname FROM years WHERE TRIM(dbname) <> '' ORDER BY dbname"), work) < 0)
        return out;
    QStringList names;
    ResultSet* r = rs(work);
    for (r->go(1); !r->eof(); r->skip()) names << r->text(QStringLiteral("dbname")).trimmed();
    unUSE(work);
    for (const QString& db : names) {
        const int h = Connection::open(connectionText(db));
        if (h < 0) continue;                    // a listed database that is not there yet
        if (supervisorCount(h) == 0) out << db;
        Connection::close(h);
    }
    return out;
}

int createFirstSupervisor(const QString& name, const QString& password, QString* err)
{
    const QString problem = firstSupervisorProblem(name, password);
    if (!problem.isEmpty()) {
        *err = problem;
        return 2;
    }
    int status = 0;
    // A failure does not stop the loop. If the second of three databases fails, the first and
    // third still get their supervisor, err names the second and the status is 1; a repeated run
    // then finds only the second. Status 2 means the name or password was refused before any
    // database was opened.
    for (const QString& db : databasesWithoutSupervisor()) {
        const int h = Connection::open(connectionText(db));
        const UserSave s = h > 0 ? addFirstSupervisor(h, name, password) : UserSave{false, {}, Connection::lastOpenError()};
        if (!s.ok) {
            *err += QStringLiteral("%1: %2\n").arg(db, s.error);
            status = 1;
        }
        if (h > 0) Connection::close(h);
    }
    return status;
}
