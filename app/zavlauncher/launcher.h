#pragma once
// The launcher program's own start and its command-line mode for the first supervisor.
#include <QString>
#include <QStringList>

// The start ahead of the company list: the environment, the company mode and type, and the
// system connection in its container. False after the failure has been shown.
bool launcherStart();

// Company-year databases of the system database that hold no supervisor (read on ctx().softcon).
QStringList databasesWithoutSupervisor();

// Creates the first supervisor in every company-year database that has none, through the
// same code as the user screens. Returns a process exit status; messages go to `err`.
int createFirstSupervisor(const QString& name, const QString& password, QString* err);
