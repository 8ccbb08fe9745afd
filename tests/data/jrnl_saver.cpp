// A desktop saving journals for the journal tests: each of `count` journals of two lines is
// proposed the number seen before the save starts and stored through the journal save.
// Arguments: data source file, database, book id, number of journals.
#include "otherdesktop.h"
#include "catalogue.h"
#include "journal.h"
#include "resultset.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 5, quiet)) return no;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("U") + a[3];
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    JournalSave s;
    s.book = a[3].toLongLong();
    s.date = QDate(2024, 5, 10);
    for (int i = 0, n = a[4].toInt(); i < n; ++i) {
        if (!creatCursor(s.lines, QStringLiteral("tjll")) || !creatCursor(s.bills, QStringLiteral("olgr"))) return 5;
        ResultSet* r = rs(s.lines);
        r->append({{QStringLiteral("euid"), journal::kFirstTempId}, {QStringLiteral("id_mas"), 3},
                   {QStringLiteral("amt"), QVariant::fromValue(Decimal(-10))}, {QStringLiteral("id_mbrnch"), 1}});
        r->append({{QStringLiteral("euid"), journal::kFirstTempId + 1}, {QStringLiteral("id_mas"), 2},
                   {QStringLiteral("amt"), QVariant::fromValue(Decimal(10))}, {QStringLiteral("id_mbrnch"), 1}});
        s.dvn = proposedJournalNumber(s.date);
        const JournalSaved saved = saveJournal(s);
        if (saved.result != JournalSaved::Saved) {
            std::fprintf(stderr, "jrnl_saver: journal %d refused: %s\n", i, qPrintable(quiet.texts().join(u'|')));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
