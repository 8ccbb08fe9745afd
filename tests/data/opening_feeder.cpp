// A desktop feeding one account's opening in one branch again and again, for the test of two
// desktops feeding at once. Arguments: data source file, database, account, branch, count.
#include "otherdesktop.h"
#include "opening.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 6, quiet)) return no;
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
