// A second process for the temporary-name tests: draws 400 names in the program folder given
// as its argument and prints each on a line ("FAILED" when a draw fails).
#include "context.h"
#include "tempfiles.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    ctx().progdir = app.arguments().at(1);
    for (int i = 0; i < 400; ++i) {
        const QString name = TMPFILE();
        if (name.isEmpty()) {
            std::printf("FAILED\n");
            return 1;
        }
        std::printf("%s\n", qPrintable(name));
    }
    return 0;
}
