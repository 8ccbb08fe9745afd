// zavutility: the backup utility. Backs up the system database and the company-years to
// compressed dumps under a backup folder, and restores them; started by the sign-in's Exit.
#include "context.h"
#include "startup.h"
#include "zavutility.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Context& c = ctx();
    c.progdir = QCoreApplication::applicationDirPath();
    c.devmode = false;
    c.compmode = 1;
    c.cmptype = 1;
    c.compcn = -1;
    startupHandlers().endProgram = [] { QCoreApplication::exit(0); };
    zavutility window;
    window.show();
    window.open();
    return app.exec();
}
