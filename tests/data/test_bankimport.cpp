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

class BankImportDesktops : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tcbl", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, id_mbook, outvw, id_magt) VALUES (1,'RAM TEXTILES',0,0,0),(101,'HDFC BANK',1,0,0)");
        ok("INSERT INTO mbook (id, name, shrtnm, type, id_mas, booklock) VALUES (1,'HDFC BANK','HDFC','B',101,'')");
    }
    // Desktops importing at once, one statement each from its first amount; each must finish.
    void importAtOnce(const QStringList& firsts, const char* rows)
    {
        std::vector<std::unique_ptr<QProcess>> importers;
        for (const QString& first : firsts) {
            importers.push_back(std::make_unique<QProcess>());
            importers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            importers.back()->start(QStringLiteral(BANK_IMPORTER), {zavtest::dsnPath(), ctx().compdatabase, first, Q(rows)});
        }
        for (auto& p : importers) {
            ASSERT_TRUE(p->waitForFinished(300000));
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
    QString one(const char* sql) { return db()->scalar(QLatin1String(sql)).toString(); }
};

// One statement imported by two, then by eight desktops at once is stored once; each of a
// bill-to-bill party's receipts has its bill-wise row, so its bills agree with its ledger.
TEST_F(BankImportDesktops, OneStatementImportedAtOnceIsStoredOnce)
{
    ok("UPDATE mas SET outvw=1, id_magt=7 WHERE id=1");
    importAtOnce({Q("1000"), Q("1000")}, "40");
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT amt), ' ', COUNT(DISTINCT dvn)) FROM tcbl"), Q("40 40 40"));
    importAtOnce(QStringList(8, Q("2000")), "40");
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT amt), ' ', COUNT(DISTINCT dvn)) FROM tcbl"), Q("80 80 80"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.amt=t.amt AND z.id_mas=1"), Q("80"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tcbl t JOIN olgr o ON o.uid=t.uid AND o.id_mbook=t.id_mbook AND o.id_mas=1 AND o.amt=t.amt "
                  "AND o.isnewadj=1 AND o.id_magt=7 AND o.`date`='20240510'"),
              Q("80"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM olgr"), Q("80"));
    // The party's bill-wise rows agree with its ledger.
    EXPECT_EQ(one("SELECT CAST((SELECT SUM(amt) FROM olgr WHERE id_mas=1) - (SELECT SUM(amt) FROM zlgr WHERE id_mas=1) AS CHAR)"),
              Q("0.00"));
}

TEST_F(BankImportDesktops, TwoDesktopsOnOneBookAndDateGetDistinctNumbers)
{
    importAtOnce({Q("1000"), Q("5000")}, "150");
    EXPECT_EQ(one("SELECT COUNT(*) FROM olgr"), Q("0")) << "a party kept on account has no bill-wise rows";
    EXPECT_EQ(db()->scalar(Q("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT dvn), ' ', MAX(dvn)) FROM tcbl")).toString(), Q("300 300 300"));
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.amt=t.amt WHERE t.uid_parent=t.uid")).toString(),
              Q("300"));
}

} // namespace
