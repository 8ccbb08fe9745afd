#pragma once
// The system database (ctx().sysdbname, normally ZAVWEFTRA_1_1): the companies, their
// financial years and the combined-report firm list. Its tables are defined here only.
#include <QString>
#include <QStringList>

namespace sysdb {

// CREATE TABLE statements (IF NOT EXISTS) of the system database's tables, in the order they
// are created.
QStringList tableDefinitions();

} // namespace sysdb

// Creates the system database and its tables where they are missing, on a connection to the
// server (any current database). Existing tables are left as they are. False with the server's
// error in *error when a statement failed.
bool ensureSystemDatabase(int conn, QString* error = nullptr);
