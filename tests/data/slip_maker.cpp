// A desktop making a packing slip from order 1 (due 10) into challan book 4 for the slip tests.
// Arguments: data source file, database, slip number, program folder (its lstslip.ddd).
// Exit code 0: made; 1: refused as already generated; above: another failure.
#include "otherdesktop.h"
#include "catalogue.h"
#include "registry.h"
#include "slipfromorder.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openDesktop(a, 5, quiet)) return no;
    (void)Catalogue::instance();
    ctx().progdir = a[4];
    ctx().compdatabase = a[2];
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    for (const char* off : {"ORDRBYSNO", "NEG_ORDCLR", "PZRMULTIPLE", "ORDINBALES", "MANUALPSIP"})
        setSetting(QString::fromLatin1(off), SettingValue::yesNo(false));
    SlipFromOrder in;
    in.order = 1;
    in.slipBook = 4;
    in.branch = 1;
    in.number = a[3];
    in.date = QDate(2024, 5, 15);
    const SlipFromOrderResult r = generateSlipFromOrder(in);
    Connection::closeAll();
    if (r.ok) return 0;
    if (r.message == QString::fromLatin1(kSlipAlreadyGenerated)) return 1;
    std::fprintf(stderr, "slip failed: %s\n", qPrintable(r.message));
    return 5;
}
