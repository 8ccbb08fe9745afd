// A desktop editing a line of agency invoice 1 (book 3) and calculating it, for the agency
// run's concurrent test: the first line's gross goes from 600.00 to 700.00 and the bill is
// calculated and posted in the same transaction; it says "calculated" once that is done and
// holds the transaction open a while before committing.
// Arguments: data source file, database, milliseconds to hold.
// Exit code 0: committed; above: a failure.
#include "otherdesktop.h"
#include "billtotalsrun.h"
#include "voucherfamily.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openCompanyDesktop(a, 4, quiet, QStringLiteral("U2"))) return no;
    ctx().busstype = 5;
    const FamilyLoad family = loadVoucherFamily(QStringLiteral("SLI"), 3, FamilyScreen::Entry);
    if (!family.ok) return 4;
    BillRun run;
    run.family = family.family;
    run.uid = 1;
    run.date = QDate(2024, 4, 20);
    run.agency.category = 1;
    run.agency.supplier = 11;
    Connection* c = Connection::get(ctx().compcn);
    const bool saved = c->inTransaction([&] {
        if (c->exec(QStringLiteral("UPDATE tslsl SET gamt = 700, amt = 700 WHERE uid = 1 AND gamt = 600")) != 1) return false;
        if (!runBillTotals(run).ok) return false;
        std::printf("calculated\n");
        std::fflush(stdout);
        QThread::msleep(a[3].toULong());
        return true;
    });
    Connection::closeAll();
    return saved ? 0 : 5;
}
