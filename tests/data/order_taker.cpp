// A desktop invoicing pieces of an agency order line for the order-removal test: it takes the
// pieces under the line's lock, says "taken", and holds its transaction open a while.
// Arguments: data source file, database, order line euid, pieces, milliseconds to hold.
// Exit code 0: taken and committed; above: a failure.
#include "orderbook.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 6, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    SalesResult r;
    const bool saved = c->inTransaction([&] {
        r = adjustIssuedPieces(QStringLiteral("tpzrl"), a[3].toLongLong(), Decimal::fromString(a[4]), +1);
        if (!r.ok) return false;
        std::printf("taken\n");
        std::fflush(stdout);
        QThread::msleep(a[5].toULong());
        return true;
    });
    Connection::closeAll();
    if (saved) return 0;
    std::fprintf(stderr, "order_taker: %s\n", qPrintable(r.error));
    return 5;
}
