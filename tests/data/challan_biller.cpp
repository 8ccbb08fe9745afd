// A desktop billing one pending challan of party 1 in sales book 1 under a number of its own,
// while another desktop bills the same challan.
// Arguments: data source file, database, challan uid, bill number.
// Exit code 0: the bill was made; 1: refused; above: another failure.
#include "challan2inv.h"
#include "otherdesktop.h"
#include "invoicefixture.h"
#include "numbers.h"
#include "sqltext.h"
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
    ctx().dtbegfyr = QDate(2026, 4, 1);
    ctx().dtendfyr = QDate(2027, 3, 31);
    Connection* c = Connection::get(ctx().compcn);
    if (c->query(QStringLiteral("SELECT uid, psno, id_mas, '#' AS tik FROM topenh WHERE uid = %1").arg(idText(a[3].toLongLong())),
                 QStringLiteral("tmpChFll")) < 0)
        return 4;
    Challan2Inv in;
    in.party = 1;
    in.book = 1;
    in.number = a[4];
    in.date = QDate(2026, 5, 20);
    in.backDateAccepted = true;
    int exeQry = 1;
    const Challan2InvResult r = smChallan2Inv(in, exeQry);
    Connection::closeAll();
    return r.ok && exeQry > 0 ? 0 : 1;
}
