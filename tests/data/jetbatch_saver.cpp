// A desktop saving a new dyeing batch header of unit 3, branch 1 for the serial test.
// Arguments: data source file, database, batch number. Prints the serial; exit 0 saved.
#include "jetbatch.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openCompanyDesktop(a, 4, quiet, QStringLiteral("000002"))) return no;
    const BatchScope scope{3, 1, 0, ctx().dtbegfyr, ctx().dtendfyr};
    JetBatchHeader h;
    h.date = QDate(2024, 4, 10);
    h.batch = a[3];
    h.slno = 1;
    h.unit = 3;
    h.product = 1;
    JetBatchStamp s;
    s.date = h.date;
    s.unit = 3;
    s.branch = 1;
    const JetWrite r = saveJetBatchHeader(Connection::get(ctx().compcn), h, scope, false, {}, s);
    Connection::closeAll();
    if (!r.ok) {
        std::fprintf(stderr, "jetbatch_saver: %s\n", qPrintable(r.message));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(r.serial));
    return 0;
}
