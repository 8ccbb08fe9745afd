// A desktop saving a new farmatex batch header of unit 1 for the batch serial tests.
// Arguments: data source file, database, batch number. Prints the serial; exit 0 saved.
#include "batchkinds.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openCompanyDesktop(a, 4, quiet, QStringLiteral("000002"))) return no;
    const BatchScope scope{1, 1, 0, ctx().dtbegfyr, ctx().dtendfyr};
    const ValueBag values{{"BATCH1", a[3]}, {"DATE1", QStringLiteral("20240410")}, {"ID_MPRD1", 1}, {"ID_MAS1", 30}};
    const BatchHeaderSave r = insertBatchHeader(Connection::get(ctx().compcn), batchKind(BatchKindId::Farmatex), scope, values);
    Connection::closeAll();
    if (!r.ok) {
        std::fprintf(stderr, "batch_saver: %s\n", qPrintable(r.message));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(r.serial));
    return 0;
}
