// A desktop adjusting note 2 (book 6, party 1) against bill 101 by 300.00 from the bill-wise
// window's read, for the notes' concurrent tests: it says "adjusted" once the note's rows are
// written, and holds the transaction open a while before committing.
// Arguments: data source file, database, milliseconds to hold.
// Exit code 0: saved; above: a failure.
#include "otherdesktop.h"
#include "notebills.h"
#include "registry.h"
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
    if (const int no = openDesktop(a, 4, quiet)) return no;
    ctx().busstype = 1;
    ctx().branchcode = QStringLiteral("1");
    Connection* c = Connection::get(ctx().compcn);
    SalesBook book;
    book.id = 6;
    const VoucherFamily scd = voucherFamily(QStringLiteral("SCD"), book, 1, false, FamilyScreen::Entry);
    const QString set = QStringLiteral("note_adjuster_set");
    NoteHeader h;
    const std::optional<BillDueRequest> q = noteBillRequest(scd, 2, QDate(2024, 4, 12), true, set, &h);
    if (!q || loadOpenItems(*q, billDueAsOn(*q)) != BillDueLoad::Ok) return 4;
    ResultSet* r = rs(set);
    bool found = false;
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        if (r->text(QStringLiteral("bn")).trimmed() != u"101") continue;
        r->setValue(QStringLiteral("recamt"), QVariant::fromValue(Decimal(300)));
        found = true;
    }
    if (!found) return 5;
    const bool saved = c->inTransaction([&] {
        if (!writeNoteBillRows(set, h)) return false;
        std::printf("adjusted\n");
        std::fflush(stdout);
        QThread::msleep(a[3].toULong());
        return true;
    });
    Connection::closeAll();
    return saved ? 0 : 6;
}
