// A desktop storing a new cloth stock entry of party 1 in stage 1 of book 3 for the cloth stock
// tests, and holding the save's transaction open a while before committing.
// Arguments: data source file, database, Ref. No., milliseconds to hold.
// Exit code 0: saved; 1: refused as a Ref. No. the party has; above: another failure.
#include "otherdesktop.h"
#include "clothstock.h"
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
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    Connection* c = Connection::get(ctx().compcn);
    CseHeader h;
    h.book = 3;
    h.branch = 1;
    h.stage = 1;
    h.date = QDate(2024, 6, 12);
    h.slnoProposed = true;
    h.bn = a[3];
    h.party = 1;
    h.dispatched = false;
    h.user = QStringLiteral("000002");
    CseResult r;
    const bool saved = c->inTransaction([&] {
        r = saveCseHeader(h, {});
        if (!r.ok) return false;
        QThread::msleep(a[4].toULong());
        return true;
    });
    Connection::closeAll();
    if (saved) return 0;
    if (r.message == QStringLiteral("Please Check, This Bill No Already Exist\nWant to Continue..")) return 1;
    std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message));
    return 5;
}
