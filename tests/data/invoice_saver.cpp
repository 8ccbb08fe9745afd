// A desktop adding sales invoices for the numbering test: each header is saved with the number
// the entry proposed, untouched, while other desktops save into the same book.
// Arguments: data source file, database, book id, number of invoices.
// Exit code 0: every invoice saved; 1: a save refused or failed; above: another failure.
#include "otherdesktop.h"
#include "headersave.h"
#include "registry.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (const int no = openCompanyDesktop(a, 5, quiet, QStringLiteral("U2"))) return no;
    for (const char* off : {"BACKDATEBILL", "ISLSTWDATE", "MANUALPSIP"}) setSetting(QString::fromLatin1(off), SettingValue::yesNo(false));
    const qint64 book = a[3].toLongLong();
    const FamilyLoad family = loadVoucherFamily(QStringLiteral("SLI"), book, FamilyScreen::Entry);
    if (!family.ok) return 4;
    for (int i = 0, n = a[4].toInt(); i < n; ++i) {
        const NumberProposal p = proposeNumber(family.family, book, 0);
        HeaderSave in;
        in.family = family.family;
        in.book = book;
        in.branch = 1;
        in.number = in.proposed = p.number;
        in.date = QDate(2024, 5, 15);
        in.values.set(QStringLiteral("ID_MAS1"), qint64(10));
        in.ask = [](const QString&, const QString&) { return true; };
        const HeaderSaveResult r = saveHeader(ctx().compcn, in);
        if (!r.ok) {
            std::fprintf(stderr, "invoice %d (proposed %s) not saved: %s\n", i, qPrintable(p.number), qPrintable(r.message));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
