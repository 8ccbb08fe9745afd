// A desktop billing challans while other desktops bill into the same book: challans `first` to
// `first + count - 1`, each with its one line (euid ten times the challan), one invoice each,
// numbered by the book.
// Arguments: data source file, database, first challan, count.
// Exit code 0: every invoice made; 1: an invoice refused; above: another failure.
#include "otherdesktop.h"
#include "invoicefixture.h"
#include <QCoreApplication>
#include <cstdio>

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
    const qint64 first = a[3].toLongLong();
    QVector<InvoiceBuild> run;
    for (qint64 ch = first, n = a[4].toLongLong(); ch < first + n; ++ch) run << challanInvoice({ch}, {ch * 10});
    const InvoiceRunResult r = buildInvoices(run);
    if (!r.ok) std::fprintf(stderr, "challan %lld: %s\n", static_cast<long long>(first + r.made.size()), qPrintable(r.error));
    Connection::closeAll();
    return r.ok ? 0 : 1;
}
