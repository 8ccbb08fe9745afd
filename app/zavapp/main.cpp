// zavapp: started by the sign-in with the path of its parameter file.
#include "context.h"
#include "handlers.h"
#include "startup.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ctx().progdir = QCoreApplication::applicationDirPath();
    registerZavappHandlers();
    if (!startup(app.arguments().mid(1))) return 1;
    return app.exec();
}
