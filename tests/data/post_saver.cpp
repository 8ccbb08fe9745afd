// A desktop saving invoices for the posting tests: each save takes the book's next serial,
// writes the header and its tax summary and posts it, all in one transaction.
// Arguments: data source file, database, book id, number of invoices.
#include "otherdesktop.h"
#include "farepl.h"
#include "nextnumber.h"
#include "numbers.h"
#include "stmtprograms.h"
#include <QCoreApplication>
#include <cstdio>

// Runs the saves one after another on one connection; a save that is rolled back ends the run,
// while invoices committed before it stay stored. The posting categories and the PostingInput are
// prepared once and serve every pass. Within a pass, the uid of the inserted header ties the tax
// rows to it and tells farepl what to post. Exit code 1 means a save rolled back, 4 the
// categories, 5 the begin and 6 the commit.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 5, quiet)) return no;
    Connection* c = Connection::get(ctx().compcn);
    ctx().branchcode = QStringLiteral("1");
    const qint64 book = a[3].toLongLong();
    const int count = a[4].toInt();
    if (loadPostingCategories() < 0) return 4;
    PostingInput in;
    in.bk1 = QStringLiteral("SLI");
    in.invflh = QStringLiteral("tslsh");
    in.invflh2 = QStringLiteral("tslsh2");
    for (int i = 0; i < count; ++i) {
        if (c->begin() < 0) return 5;
        const NextNumber n = nextNumber({book}, QStringLiteral("tslsh"), QStringLiteral("slno"),
                                        QStringLiteral("id_mbook=%1").arg(tin(book)));
        ValueBag bag;
        bag.set(QStringLiteral("SLNO1"), QString::number(n.number)).set(QStringLiteral("BN1"), QString::number(n.number));
        bag.set(QStringLiteral("DATE1"), QStringLiteral("20240410")).set(QStringLiteral("ID_MAS1"), qint64(1));
        // LSTAMT1 must match the tax rows written below: 50 + 100 = 150.
        bag.set(QStringLiteral("ID_MBOOK1"), book).set(QStringLiteral("NETAMT1"), Decimal(3160)).set(QStringLiteral("LSTAMT1"), Decimal(150));
        const StmtResult h = qry_tslshins(bag, kQueryBuilder);
        // Without a number or a header statement nothing is inserted, and -1 leads to the
        // rollback.
        const qint64 uid = n.ok && h.ok() ? c->insertGetId(h.sqlquery) : -1;
        int qr = 0;
        if (uid > 0 &&
            c->exec(QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt) VALUES (%1,1,1000,50),(%1,2,2000,100)").arg(tin(uid))) > 0)
            farepl(uid, in, qr);
        // farepl reports through qr, where a negative value undoes the header, its tax rows and
        // the posting together.
        if (uid <= 0 || qr < 0) {
            std::fprintf(stderr, "save %d failed: %s %s\n", i, qPrintable(n.error), qPrintable(c->lastError()));
            c->rollback();
            return 1;
        }
        if (c->commit() < 0) return 6;
    }
    Connection::closeAll();
    return 0;
}
