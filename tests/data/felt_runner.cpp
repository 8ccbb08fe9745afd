// A desktop billing felt report lines while another bills the same parties: parties `first` to
// `first + count - 1`, in reverse order, each billed into book 1 by the book's numbers, the run
// tried again after a refusal until nothing of its parties is pending.
// Arguments: data source file, database, first party, count.
// Exit code 0: done; 1: a run was refused on the way; above: another failure.
#include "otherdesktop.h"
#include "feltinvoices.h"
#include "invoicefixture.h"
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openDesktop(a, 5, quiet)) return no;
    ctx().compdatabase = a[2];
    ctx().authusercode = QStringLiteral("U2");
    invoiceSettings();
    ctx().busstype = 4;
    FeltRun run;
    run.book = 1;
    run.branch = 1;
    run.date = QDate(2024, 5, 20);
    run.itemLimit = 3;
    const qint64 first = a[3].toLongLong();
    for (qint64 p = first + a[4].toLongLong() - 1; p >= first; --p) run.parties << p;
    int refused = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (runFeltInvoices(run).ok) break;
        ++refused;
    }
    Connection::closeAll();
    return refused ? 1 : 0;
}
