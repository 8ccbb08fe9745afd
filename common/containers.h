#pragma once
// Connection containers: each server connection of a run is defined in a small local database
// file of its own under tempdb/, inside a folder that belongs to this process. A lock file beside
// the folder is held for the life of the process, so a clean-up can tell a running program's
// folder (lock held) from one left by a program that has ended (lock stale) and removes only
// its own and stale ones.
#include <QString>

namespace containers {

// Creates a container for the named connection under a new name drawn from the clock (another
// name is drawn while one is taken) and returns its full path; empty when tempdb/ cannot be
// written. The container records the connection's name and its connection text.
QString create(const QString& connName, const QString& connText);
// Deletes one container of this process (and the files the local engine keeps beside it).
bool remove(const QString& path);
// The folder of this process's containers (created and locked on first use).
QString runFolder();
// Deletes this process's folder and releases its lock.
void removeRunFolder();
// Deletes the folders of processes that have ended.
// Returns how many folders were removed.
int removeStale();

// The system connection (`conn_zavweft` to ctx().sysdbname) and the company connection
// (`conn_crtdbf` to `database`), each in a container of its own: they set zavdbname and
// softcon, or cmpdbname and compcn, and return the handle (-1 on failure, shown by the caller).
int openSystemConnection();
int openCompanyConnection(const QString& database);

} // namespace containers
