// The launcher: the company list of the sign-in, from which each chosen company-year starts a
// main program of its own.
//   zavlauncher                      the company list
//   zavlauncher --needs-supervisor   exit status 3 when a company-year database has no supervisor
//   zavlauncher --first-supervisor   creates it: name and password from ZAV_SUPERVISOR_NAME and
//                                    ZAV_SUPERVISOR_PASSWORD, else two lines of standard input
#include "compslc.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "launcher.h"
#include "startup.h"
#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int commandLine(const QString& mode)
{
    if (!launcherStart()) return 1;
    int status = 0;
    if (mode == QLatin1String("--needs-supervisor")) {
        status = databasesWithoutSupervisor().isEmpty() ? 0 : 3;
    } else {
        QString name = qEnvironmentVariable("ZAV_SUPERVISOR_NAME");
        QString pass = qEnvironmentVariable("ZAV_SUPERVISOR_PASSWORD");
        if (name.isEmpty() || pass.isEmpty()) {
            QTextStream in(stdin);
            name = in.readLine();
            pass = in.readLine();
        }
        QString err;
        status = createFirstSupervisor(name, pass, &err);
        if (!err.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(err.trimmed()));
    }
    Connection::closeAll();
    if (!ctx().zavdbname.isEmpty()) containers::remove(ctx().zavdbname);
    containers::removeRunFolder();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--needs-supervisor") || a == QLatin1String("--first-supervisor")) {
            QCoreApplication app(argc, argv);
            ctx().progdir = QCoreApplication::applicationDirPath();
            return commandLine(a);
        }
    }
    QApplication app(argc, argv);
    ctx().progdir = QCoreApplication::applicationDirPath();
    startupHandlers().endProgram = [] { QCoreApplication::exit(0); };
    if (!launcherStart()) {
        closeprog();
        return 1;
    }
    compslc list;
    list.show();
    return app.exec();
}
