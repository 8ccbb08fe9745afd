// A desktop saving purchase bills of supplier 30 for the concurrent TDS test: each save takes
// the book's next serial and writes the header and its tax summary in one transaction, then
// runs the bill's TDS as the purchase screen does after its save.
// Arguments: data source file, database, book id, number of bills.
#include "otherdesktop.h"
#include "nextnumber.h"
#include "numbers.h"
#include "registry.h"
#include "tdspur.h"
#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openPostingDesktop(a, 5, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "TDSEDITABLE", "TDSCALCEDIT", "TDSONGROSS"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    for (const char* n : {"TDSENABLE", "TDSLMTSTRT"}) setSetting(QLatin1String(n), SettingValue::yesNo(true));
    setSetting(QStringLiteral("TDSBEGDT"), SettingValue::date(QDate(2017, 4, 1)));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    setSetting(QStringLiteral("TDSENDDT"), SettingValue::date(QDate(2018, 3, 31)));
    const qint64 book = a[3].toLongLong();
    const int count = a[4].toInt();
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        qint64 uid = 0;
        const bool saved = c->inTransaction([&] {
            const NextNumber n = nextNumber({book}, QStringLiteral("tpurh"), QStringLiteral("slno"),
                                            QStringLiteral("id_mbook=%1").arg(tin(book)));
            if (!n.ok) return false;
            const QString no = QString::number(n.number);
            uid = c->insertGetId(QStringLiteral("INSERT INTO tpurh SET id_mbook=%1, id_mbrnch=1, id_mas=30, slno=%2, bn=%2, "
                                                "`date`='20170501', bdate='20170501', billamt=50050, netamt=50050, lstamt=0")
                                     .arg(tin(book), no));
            return uid > 0 &&
                   c->exec(QStringLiteral("INSERT INTO tpurh2 (uid, id_mstcat, tsale, lstamt) VALUES (%1, 1, 50050, 0)").arg(tin(uid))) > 0;
        });
        if (!saved) {
            std::fprintf(stderr, "save %d failed: %s\n", i, qPrintable(c->lastError()));
            return 1;
        }
        if (!tdspur(uid, QStringLiteral("tpurh"))) ++refused;
    }
    for (const msg::Shown& s : quiet.shown()) std::fprintf(stderr, "tds runner: %s\n", qPrintable(s.text));
    Connection::closeAll();
    return refused == 0 ? 0 : 10 + qMin(refused, 100);
}
