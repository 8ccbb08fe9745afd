// zavfirstrun: prepares a new installation for its first run. With --param it also prints the
// path of a parameter file for the prepared company-year (scripts/run starts zavapp with it).
#include "context.h"
#include "firstrun.h"
#include "msg.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ctx().progdir = QCoreApplication::applicationDirPath();
    // No one sits in front of this step: boxes are answered by their default and go to stderr.
    msg::Responder quiet;
    msg::setResponder(&quiet);
    const bool param = app.arguments().contains(QStringLiteral("--param"));
    const FirstRun r = prepareFirstRun(param);
    msg::setResponder(nullptr);
    if (!r.ok) {
        std::fprintf(stderr, "first run: %s\n", qPrintable(r.error));
        return 1;
    }
    if (param) std::printf("%s\n", qPrintable(r.paramFile));
    return 0;
}
