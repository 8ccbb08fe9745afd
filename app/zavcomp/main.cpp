// zavcomp: the company-setup program. Adds and edits companies, their years and databases on
// the system database; opens no company connection.
#include "startup.h"
#include "zavcompsetup.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareSystemProgram();
    zavcompsetup window;
    window.showMaximized();
    window.open();
    return app.exec();
}
