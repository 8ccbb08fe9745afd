#pragma once
// The run of the structure check over one company-year database: the version gate, in create
// mode the new database on a connection of its own, the stored functions, the backup account,
// and every catalogue table created or compared with its indexes rebuilt. The screen shows
// the run through the hooks; the stored-function installers and the seeding of a new
// database belong to higher layers and come in as hooks too.
#include "tablebuild.h"
#include <QString>
#include <functional>

enum class CheckMode { Manual, Create, Automatic };

struct StructureCheckHooks {
    std::function<void(const QString&)> status;             // the status line
    std::function<void(int)> progress;                      // 0 to 100
    std::function<void(const StructureDiff&)> diff;         // the three lists of a table
    std::function<void()> installFunctions;                 // on ctx().compcn
    // Create mode: runs on the new database right after its tables exist (the settings).
    std::function<void()> afterTables;
};

enum class GateResult { Pass, CatalogueOlder, DatabaseNewer };

// The version gate: build `prjbuildver` against the catalogue's and the database's versions,
// compared in their comparable form. Development mode lets an older catalogue pass.
GateResult versionGate(const QString& prjbuildver, const QString& catalogueVersion, const QString& databaseVersion,
                       bool devmode);

inline const QString kGateCatalogueOlder = QStringLiteral("Your software version and structer (str) version missmatch");
inline const QString kGateDatabaseNewer =
    QStringLiteral("Your software is older version and database is already update from newer version");
inline const QString kTableFailed = QStringLiteral("Unknown Error occured ");
inline const QString kIndexFailed = QStringLiteral("Unknown Error occured in Index Creation");
inline const QString kNoDataServer = QStringLiteral("Could not Establish Connection with Data Server");

struct StructureCheckResult {
    enum Outcome { Completed, TableError, Refused, NoConnection };
    Outcome outcome = Completed;
    int tables = 0;             // tables visited
    bool versionWritten = false;
};

// Runs the check. Manual and automatic mode work on ctx().compcn / ctx().compdatabase; create
// mode creates `dbnm1` (a plain name) and works on a connection of its own, leaving the
// program's company connection and database name as they were. The version row is raised (or
// inserted into an empty table) only when every table went through.
StructureCheckResult runStructureCheck(CheckMode mode, const QString& dbnm1, const StructureCheckHooks& hooks);

// The backup account zavwef@localhost with all privileges on `database`, identified by the
// installation's backup password: made when missing, every result checked. Without a
// configured password no account is made; a login that may not make accounts is told once
// that the account is made on the server's own machine.
void ensureBackupAccount(int conn, const QString& database);
