// A desktop despatching pieces from received line 1 for the despatch tests: it saves a line of
// voucher 700 taking its pieces under the line's lock, and holds the save's transaction open a
// while before committing.
// Arguments: data source file, database, pieces, milliseconds to hold.
// Exit code 0: saved; 1: refused as over the received line's balance; above: another failure.
#include "otherdesktop.h"
#include "despatch.h"
#include "numbers.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openDesktop(a, 5, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    DespatchTake t;
    t.headerTable = QStringLiteral("tgdih");
    t.uid = 700;
    t.book = 21;
    t.line = 1;
    t.pcs = Decimal::fromString(a[3]);
    t.party2 = 11;
    SalesResult r;
    const bool saved = c->inTransaction([&] {
        t.euid = c->insertGetId(QStringLiteral("INSERT INTO tgdil (uid, pcs, uid_recuid) VALUES (700, %1, 1)").arg(t.pcs.toString(2)));
        if (t.euid <= 0) return false;
        r = takeDespatchPieces(t);
        if (!r.ok) return false;
        QThread::msleep(a[4].toULong());
        return true;
    });
    Connection::closeAll();
    if (saved) return 0;
    if (r.refusal == IssueRefusal::OverIssue && r.error == QString::fromLatin1(kDespatchOverIssue)) return 1;
    std::fprintf(stderr, "save failed: %s\n", qPrintable(r.error));
    return 5;
}
