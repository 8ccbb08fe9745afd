// A desktop of the synchronisation tests: it opens "Syncronize Master", shows the parties of
// another firm and ticks them all, says "listed <n>", and copies once the go file exists. Every
// message it was shown goes to standard output as "said: <text>".
// Arguments: data source file, database, system database, the other firm's code, the go file.
// Exit code 0: the copy ran; 4: the screen listed nothing; 5: no go file came.
#include "otherdesktop.h"
#include "util_syncmaster.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openCompanyDesktop(a, 6, quiet, QStringLiteral("U2"))) return no;
    ctx().sysdbname = a[3];
    ctx().softcon = Connection::openDsn(readDsn(a[1]), a[3]);
    if (!Connection::get(ctx().softcon)) return 3;
    int code = 0;
    {
        util_syncmaster s;
        if (!s.chooseFirm(a[4]) || !s.showParties()) code = 4;
        if (code == 0) {
            s.tickAll();
            std::printf("listed %d\n", s.rowCount());
            std::fflush(stdout);
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(a[5]) && waited.elapsed() < 60000) QThread::msleep(10);
            if (QFile::exists(a[5])) s.copyTicked();
            else code = 5;
        }
    }
    for (const QString& t : quiet.texts()) std::printf("said: %s\n", qPrintable(QString(t).replace(u'\n', QStringLiteral(" / "))));
    std::fflush(stdout);
    Connection::closeAll();
    return code;
}
