// zavutility: the backup utility. Backs up the system database and the company-years to
// compressed dumps under a backup folder, and restores them; started by the sign-in's Exit.
#include "startup.h"
#include "zavutility.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareSystemProgram();
    zavutility window;
    window.show();
    window.open();
    return app.exec();
}
