// A desktop editing a sales invoice for the re-posting tests: it locks the invoice's header,
// says "locked", waits the given milliseconds, doubles the amounts of the invoice and its tax
// summary, or with "summary" swaps its summary rows' tax categories 1 and 2 and leaves the header
// as it was (its add and edit times untouched, as an edit within the same second leaves them)
// and posts it, all in one transaction.
// Arguments: data source file, database, invoice uid, milliseconds to hold the lock, "all" or
// "summary".
// Exit code 0: edited and posted; 1: refused.
#include "otherdesktop.h"
#include "farepl.h"
#include "numbers.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openPostingDesktop(a, 6, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    if (loadPostingCategories() < 0) return 4;
    const QString uid = tin(a[3].toLongLong());
    PostingInput in;
    in.bk1 = QStringLiteral("SLI");
    in.invflh = QStringLiteral("tslsh");
    in.invflh2 = QStringLiteral("tslsh2");
    int qr = 0;
    const bool ok = c->inTransaction([&] {
        if (c->exec(QStringLiteral("SELECT uid FROM tslsh WHERE uid = %1 FOR UPDATE").arg(uid)) < 0) return false;
        std::printf("locked\n");
        std::fflush(stdout);
        QThread::msleep(a[4].toULong());
        const QString edit = a[5] == QLatin1String("summary")
                                 ? QStringLiteral("UPDATE tslsh2 SET id_mstcat = 3 - id_mstcat WHERE uid = %1")
                                 : QStringLiteral("UPDATE tslsh2 SET tsale = tsale * 2, lstamt = lstamt * 2 WHERE uid = %1; "
                                                  "UPDATE tslsh SET netamt = netamt * 2, lstamt = lstamt * 2 WHERE uid = %1");
        if (c->exec(edit.arg(uid)) < 0) return false;
        farepl(a[3].toLongLong(), in, qr);
        return qr >= 0;
    });
    if (!ok) std::fprintf(stderr, "edit failed: %s\n", qPrintable(c->lastError()));
    Connection::closeAll();
    return ok ? 0 : 1;
}
