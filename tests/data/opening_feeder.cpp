// A desktop feeding one account's opening in one branch again and again, for the test of two
// desktops feeding at once. Arguments: data source file, database, account, branch, count.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "opening.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6) return 2;
    msg::Responder quiet;
    msg::setResponder(&quiet);
    ctx().compcn = Connection::openDsn(readDsn(a[1]), a[2]);
    if (!Connection::get(ctx().compcn)) return 3;
    const qint64 account = a[3].toLongLong(), branch = a[4].toLongLong();
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
        const OpeningResult r = postOpening(account, branch, Decimal(100 + i % 7));
        if (!r.ok) {
            std::fprintf(stderr, "feed %d failed: %s\n", i, qPrintable(r.error));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
