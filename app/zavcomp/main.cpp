// zavcomp: the company-setup program. Adds and edits companies, their years and databases on
// the system database; opens no company connection.
#include "context.h"
#include "startup.h"
#include "zavcompsetup.h"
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
    zavcompsetup window;
    window.showMaximized();
    window.open();
    return app.exec();
}
