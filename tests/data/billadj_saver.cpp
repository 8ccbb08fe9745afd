// A desktop adjusting credit note CN5 against bill 101 of party 1 by 3,000.00 in the ADJ book
// 30, for the bill adjustment's concurrent test: it says "adjusted" once its voucher is written,
// and holds its transaction open a while before committing.
// Arguments: data source file, database, milliseconds to hold.
// Exit code 0: saved; above: a failure.
#include "billadjust.h"
#include "otherdesktop.h"
#include "resultset.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openCompanyDesktop(a, 4, quiet, QStringLiteral("000001"))) return no;
    BillAdjVoucher v;
    v.book = 30;
    v.party = 1;
    v.date = QDate(2024, 5, 2);
    const QString set = QStringLiteral("billadj_saver_set");
    const BillDueRequest q = billAdjRequest(v, set);
    if (loadOpenItems(q, billDueAsOn(q)) != BillDueLoad::Ok) return 4;
    ResultSet* r = rs(set);
    int found = 0;
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        const QString bn = r->text(QStringLiteral("bn")).trimmed();
        if (bn == u"101") r->setValue(QStringLiteral("recamt"), QVariant::fromValue(Decimal(3000)));
        else if (bn == u"CN5") r->setValue(QStringLiteral("recamt"), QVariant::fromValue(Decimal(-3000)));
        else continue;
        ++found;
    }
    if (found != 2) return 5;
    Connection* c = Connection::get(ctx().compcn);
    QString why;
    const bool saved = c->inTransaction([&] {
        if (!saveBillAdjustment(v, set, &why)) return false;
        std::printf("adjusted\n");
        std::fflush(stdout);
        QThread::msleep(a[3].toULong());
        return true;
    });
    if (!saved) std::fprintf(stderr, "billadj_saver: %s\n", qPrintable(why));
    Connection::closeAll();
    return saved ? 0 : 6;
}
