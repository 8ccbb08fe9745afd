// A desktop despatching pieces from received line 1 for the despatch tests: it saves a line of
// voucher 700 taking its pieces under the line's lock, and holds the save's transaction open a
// while before committing. With a piece number and a voucher, it is an opening issued to a
// processor (POP, taking no pieces off the line's count) of that one piece of meter report 900
// (its row's id the piece number), lot-wise, on that voucher.
// Arguments: data source file, database, pieces, milliseconds to hold[, piece number, voucher].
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
    const bool pop = a.size() == 7;
    if (const int no = openDesktop(a, pop ? 7 : 5, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    DespatchTake t;
    t.headerTable = QStringLiteral("tgdih");
    t.uid = pop ? a[6].toLongLong() : 700;
    t.book = 21;
    t.line = 1;
    t.pcs = Decimal::fromString(a[3]);
    t.party2 = 11;
    if (pop) {
        t.takesPieces = false;
        t.lots = true;
        t.receivedPieces = QStringLiteral("tpurll");
        t.pieceTable = QStringLiteral("tgdill");
        IssuedPiece p;
        p.rptuid = 900;
        p.pcsno = Decimal::fromString(a[5]);
        p.eruidRec = a[5].toLongLong();   // the tests' received piece rows have their number as id
        p.pcs = t.pcs;
        p.meter = Decimal(10);
        t.pieces << p;
    }
    SalesResult r;
    const bool saved = c->inTransaction([&] {
        t.euid = c->insertGetId(
            QStringLiteral("INSERT INTO tgdil (uid, pcs, uid_recuid) VALUES (%1, %2, 1)").arg(idText(t.uid), t.pcs.toString(2)));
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
