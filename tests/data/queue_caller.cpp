// A second desktop for the ticket-queue tests: takes a ticket for a book in the named database,
// prints "ticket <number>" once it has its turn, holds the turn for a while and returns it.
// Arguments: data source file, database, book id, milliseconds to hold.
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "ticketqueue.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5) return 2;
    ctx().compcn = Connection::openDsn(readDsn(a[1]), a[2]);
    if (ctx().compcn < 0) return 3;
    const qint64 book = a[3].toLongLong();
    const qint64 ticket = GetQue(book);
    std::printf("ticket %lld\n", static_cast<long long>(ticket));
    std::fflush(stdout);
    QThread::msleep(a[4].toULong());
    OutQue(ticket, book);
    Connection::closeAll();
    return ticket > 0 ? 0 : 1;
}
