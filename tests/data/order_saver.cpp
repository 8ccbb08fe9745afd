// A desktop adding a sales order of book 7 with the party's reference for the reference test:
// the header is saved with its proposed serial, a reference found asks and is answered No,
// and the save's transaction is held open a while before committing.
// Arguments: data source file, database, reference, milliseconds to hold.
// Exit code 0: saved; 1: refused as a reference already stored; above: another failure.
#include "otherdesktop.h"
#include "headersave.h"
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
    if (const int no = openCompanyDesktop(a, 5, quiet, QStringLiteral("U2"))) return no;
    for (const char* off : {"BACKDATEBILL", "ISLSTWDATE", "PZRDUPCHK"}) setSetting(QString::fromLatin1(off), SettingValue::yesNo(false));
    const FamilyLoad family = loadVoucherFamily(QStringLiteral("PZR"), 7, FamilyScreen::Entry);
    if (!family.ok) return 4;
    const NumberProposal p = proposeNumber(family.family, 7, 0);
    HeaderSave in;
    in.family = family.family;
    in.book = 7;
    in.branch = 1;
    in.number = in.proposed = p.number;
    in.date = QDate(2024, 5, 15);
    in.reference = a[3];
    in.refDate = QDate(2024, 5, 10);
    in.values.set(QStringLiteral("ID_MAS1"), qint64(10));
    in.ask = [](const QString&, const QString&) { return false; };
    Connection* c = Connection::get(ctx().compcn);
    HeaderSaveResult r;
    const bool saved = c->inTransaction([&] {
        r = saveHeader(ctx().compcn, in);
        if (!r.ok) return false;
        QThread::msleep(a[4].toULong());
        return true;
    });
    Connection::closeAll();
    if (saved) return 0;
    if (r.message == QStringLiteral("Please Check, This Reference No Already Exist")) return 1;
    std::fprintf(stderr, "order not saved: %s\n", qPrintable(r.message));
    return 5;
}
