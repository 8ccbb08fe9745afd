// The rows of a bank statement import on the real server: the cheque number a reference gives,
// and importers of several desktops numbering one book's day apart.
#include "bankimport.h"
#include "testdb.h"
#include <QProcess>
#include <memory>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

TEST(BankImportValues, TheChequeNumberOfAReference)
{
    const std::pair<const char*, qint64> cases[] = {
        {"000123", 123}, {"  45/NEFT", 45}, {"NEFT123", 0}, {"", 0}, {"99999999999", 99999999999LL}, {"100000000000", 0},
        {"0000000000000000042", 42}, {"12.50", 12},
    };
    for (const auto& [ref, n] : cases) EXPECT_EQ(statementChequeNumber(QLatin1String(ref)), n) << ref;
}

class BankImportDesktops : public DbTest {};

TEST_F(BankImportDesktops, TwoDesktopsOnOneBookAndDateGetDistinctNumbers)
{
    for (const char* t : {"mas", "mbook", "tcbl", "zlgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ok("INSERT INTO mas (id, name, id_mbook) VALUES (1,'RAM TEXTILES',0),(101,'HDFC BANK',1)");
    ok("INSERT INTO mbook (id, name, shrtnm, type, id_mas, booklock) VALUES (1,'HDFC BANK','HDFC','B',101,'')");
    std::vector<std::unique_ptr<QProcess>> importers;
    for (const char* first : {"1000", "5000"}) {
        importers.push_back(std::make_unique<QProcess>());
        importers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        importers.back()->start(QStringLiteral(BANK_IMPORTER), {zavtest::dsnPath(), ctx().compdatabase, Q(first), Q("150")});
    }
    for (auto& p : importers) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_EQ(db()->scalar(Q("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT dvn), ' ', MAX(dvn)) FROM tcbl")).toString(), Q("300 300 300"));
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.amt=t.amt WHERE t.uid_parent=t.uid")).toString(),
              Q("300"));
}

} // namespace
