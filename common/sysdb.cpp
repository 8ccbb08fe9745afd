#include "sysdb.h"
#include "connection.h"
#include "context.h"

namespace sysdb {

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
        // The company-years that combined reports read: firm code and database.
        QStringLiteral("CREATE TABLE IF NOT EXISTS mixrpt ("
                       "id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                       "fcode VARCHAR(20) NOT NULL DEFAULT '', "
                       "compdb VARCHAR(64) NOT NULL DEFAULT '') ENGINE=InnoDB"),
    };
}

} // namespace sysdb

bool ensureSystemDatabase(int conn, QString* error)
{
    Connection* c = Connection::get(conn);
    if (!c) {
        if (error) *error = QStringLiteral("no connection");
        return false;
    }
    // The name is ours (a setting of the programs), never outside input; quoted as identifier.
    QString name = ctx().sysdbname;
    name.replace(u'`', QStringLiteral("``"));
    QStringList steps{QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(name)};
    for (QString t : sysdb::tableDefinitions())
        steps << t.replace(QStringLiteral("IF NOT EXISTS "), QStringLiteral("IF NOT EXISTS `%1`.").arg(name));
    for (const QString& s : steps) {
        if (c->exec(s) < 0) {
            if (error) *error = c->lastError();
            return false;
        }
    }
    return true;
}
