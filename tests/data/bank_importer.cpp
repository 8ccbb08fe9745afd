// A desktop importing statement rows into bank book 1 for the concurrent-import test: every
// row dated 10 May 2024, each stored in a transaction of its own; a row known already is passed.
// Arguments: data source file, database, first amount, number of rows; optionally the text the
// references begin with (none: a reference is the row's number, known by it).
#include "otherdesktop.h"
#include "bankimport.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a.mid(0, 5), 5, quiet)) return no;
    ctx().branchcode = QStringLiteral("1");
    CashBook book;
    if (!readCashBook(1, book)) return 4;
    BankImport import(book, 1, BankImportRules{true, false, true, false});
    QString why;
    if (!import.readEntries(&why)) return 5;
    Connection* c = Connection::get(ctx().compcn);
    for (int i = 0, n = a[4].toInt(); i < n; ++i) {
        const BankStatementRow r{QDate(2024, 5, 10), {}, QStringLiteral("NEFT"), a.value(5) + QString::number(i), Decimal(a[3].toInt() + i)};
        qint64 uid = 0;
        BankImport::Step at;
        QString failure;
        if (!c->inTransaction([&] { return import.store(r, &uid, &at, &failure); })) {
            // A row another desktop stored first is refused as known; it stops nothing.
            if (failure.startsWith(QStringLiteral("Entry already"))) continue;
            std::fprintf(stderr, "row %d failed: %s\n", i, qPrintable(failure));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
