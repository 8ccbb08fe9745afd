// A desktop issuing pieces from order line 1 for the order-line tests: it read the line with 60
// of 100 issued, and holds the save's transaction open a while before committing.
// Arguments: data source file, database, order book database, pieces, milliseconds to hold.
// Exit code 0: saved; 1: refused as over the order's balance; above: another failure.
#include "otherdesktop.h"
#include "orderlines.h"
#include "registry.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openDesktop(a, 6, quiet)) return no;
    ctx().compdatabase = a[2];
    ctx().masterdbname = a[3];
    setSetting(QStringLiteral("PZRMULTIPLE"), SettingValue::yesNo(true));
    for (const char* off : {"ORDINBALES", "NEG_ORDCLR", "IS_CLRDES"}) setSetting(QString::fromLatin1(off), SettingValue::yesNo(false));
    setSetting(QStringLiteral("ORDEXCESSVAR"), SettingValue::number(Decimal()));
    OrderLine l;
    l.uid = 7;
    l.book = 1;
    l.challanNo = QStringLiteral("12");
    l.recuid = 1;
    l.ticked = true;
    l.listOrdered = Decimal(100);
    l.listIssued = Decimal(60);
    l.product = l.taxCategory = l.chart = l.packing = l.comp = 1;
    l.pcs = Decimal::fromString(a[4]);
    l.amt = Decimal(100);
    if (!checkBeforeTaxQuestion(l).ok) return 4;
    const int hold = a[5].toInt();
    const OrderLineSaveResult r = saveOrderLine(l, [hold] {
        QThread::msleep(hold);
        return true;
    });
    Connection::closeAll();
    if (r.ok) return 0;
    if (r.error == QString::fromLatin1(kOverIssue)) return 1;
    std::fprintf(stderr, "save failed: %s\n", qPrintable(r.error));
    return 5;
}
