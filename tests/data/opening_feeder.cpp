// A desktop feeding one account's opening in one branch again and again, for the tests of
// desktops feeding at once. Arguments: data source file, database, account, branch, count, and
// "bills" to add that many opening bills of -10 (numbered by this process) instead of net feeds.
#include "otherdesktop.h"
#include "opening.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    const bool bills = a.size() == 7 && a[6] == QLatin1String("bills");
    if (const int no = openDesktop(a, bills ? 7 : 6, quiet)) return no;
    const qint64 account = a[3].toLongLong(), branch = a[4].toLongLong();
    const QString own = QString::number(QCoreApplication::applicationPid());
    for (int i = 0, n = a[5].toInt(); i < n; ++i) {
        const QDate d(2023, 5, 1);
        const OpeningResult r = bills ? saveOpeningBill(account, branch, {own + u'/' + QString::number(i), d, d, Decimal(-10)})
                                      : postOpening(account, branch, Decimal(100 + i % 7));
        if (!r.ok) {
            std::fprintf(stderr, "feed %d failed: %s\n", i, qPrintable(r.error));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
