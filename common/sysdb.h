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
// server (any current database). Existing tables are left as they are, but an earlier firm list
// is brought to its present form with its rows kept. False with the server's error in *error
// when a statement failed.
bool ensureSystemDatabase(int conn, QString* error = nullptr);
class Connection;
// The firm list of an earlier system database (generated ids, no company code) in its present
// form; `sysQuoted` is the system database's quoted name.
bool upgradeFirmList(Connection* c, const QString& sysQuoted, QString* error);

// Brings an older system database up to the columns of company that the company screens use
// (cmpmode, cmptype, softmode raised from 0 to 1 on every run; scrname filled from name when it
// is added; bkpnm), and creates the empty city database when the server has none. Works on
// ctx().softcon; shows nothing and reports nothing, a failed step leaves its part as it was.
void loadwefdef();
// The city database (citydatabase) with its empty table citydata, made on the connection
// `conn`; the system database is the connection's current database again afterwards.
void createCityDb(int conn);
// The city database made empty when the server has none (its name compared trimmed, without
// regard to case); an existing one is left as it is, with or without its table. Start-up, the
// first run and the company-setup program run it.
void ensureCityDb(int conn);
// The name of the city database. Tests give it a name of their own, since every program on
// one server shares citydatabase.
QString cityDatabaseName();
void setCityDatabaseName(const QString& name);   // empty: citydatabase
