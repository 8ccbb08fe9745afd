// A desktop opening the agency invoice parameters for the one-row test: it waits for the
// moment given, so that all the desktops of a round open at once, then makes sure of the row.
// Arguments: data source file, database, the moment (milliseconds since the epoch).
// Exit code 0: the row read; above: a failure.
#include "invoicerates.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 4, quiet)) return no;
    const qint64 wait = a[3].toLongLong() - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
    InvoiceRates r;
    QString why;
    const bool read = ensureInvoiceRates(Connection::get(ctx().compcn), &r, &why);
    Connection::closeAll();
    if (read) return 0;
    std::fprintf(stderr, "rates_opener: %s\n", qPrintable(why));
    return 5;
}
