// A desktop saving the meter-report adjustment of invoice 2 with report 7 ticked, for the
// adjustment tests: it says "marked" once its save has marked the report, and holds the
// transaction open a while before committing.
// Arguments: data source file, database, milliseconds to hold.
// Exit code 0: saved; above: a failure.
#include "otherdesktop.h"
#include "mtradjust.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openDesktop(a, 4, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    mtradjust::SaveInput in;
    in.invoice = 2;
    in.reports = {7};
    in.book = 5;
    in.branch = 1;
    const bool saved = c->inTransaction([&] {
        if (!mtradjust::save(in).ok) return false;
        std::printf("marked\n");
        std::fflush(stdout);
        QThread::msleep(a[3].toULong());
        return true;
    });
    Connection::closeAll();
    return saved ? 0 : 5;
}
