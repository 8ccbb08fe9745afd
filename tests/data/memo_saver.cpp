// A desktop making a new interest memo of book 3 for the memo tests: it saves the header with
// the serial the entry proposed, and holds the save's transaction open a while before
// committing.
// Arguments: data source file, database, proposed serial, milliseconds to hold.
// Exit code 0: saved; above: a failure.
#include "otherdesktop.h"
#include "memo.h"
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
    MemoHeader h;
    h.book = 3;
    h.branch = 1;
    h.slno = h.proposed = a[3].toLongLong();
    h.date = QDate(2024, 6, 30);
    h.yearFrom = QDate(2024, 4, 1);
    h.yearTo = QDate(2025, 3, 31);
    h.party = 10;
    h.agent = 2;
    h.user = QStringLiteral("000002");
    MemoResult r;
    const bool saved = c->inTransaction([&] {
        r = insertMemoHeader(c, h);
        if (!r.ok) return false;
        QThread::msleep(a[4].toULong());
        return true;
    });
    Connection::closeAll();
    if (saved) return 0;
    std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message));
    return 5;
}
