// A desktop saving cash-book vouchers for the concurrent-save test: receipts from a party into
// book 1, or contras from book 1 to book 3, each with the daily number proposed on screen.
// Arguments: data source file, database, mode (receipt or contra), number of vouchers.
#include "otherdesktop.h"
#include "cashvoucher.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 5, quiet)) return no;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("U2");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    CashBook book;
    if (!readCashBook(1, book)) return 4;
    const bool contra = a[3] == u"contra";
    const QDate d(2024, 5, 10);
    for (int i = 0, n = a[4].toInt(); i < n; ++i) {
        CashVoucher v;
        v.date = d;
        v.account = contra ? 103 : 1;
        v.contra = contra;
        v.amt = Decimal(100 + i);
        v.branch = 1;
        v.dvn = v.proposedDvn = proposeDvn(1, d, false);
        v.des[0] = QStringLiteral("SAVER");
        if (!saveCashVoucher(book, v).ok) {
            std::fprintf(stderr, "save %d failed: %s\n", i, qPrintable(quiet.texts().join(u'|')));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
