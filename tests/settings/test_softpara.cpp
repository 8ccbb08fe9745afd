/*
 * Drives the software setup window on a test database: load() builds the lists, choose() picks an
 * account id for a setting, and saving writes the ids to psetup and the cash marks to mas. The
 * lists start at the values in memory, so the fixture calls loadsetup() after seeding its rows and
 * before a window is opened.
 */
#include "registry.h"
#include "softpara.h"
#include "testdb.h"
#include <QComboBox>
#include <QPushButton>

class Softpara : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearSettings();
        ok(QStringLiteral("DELETE FROM psetup"));
        // The table may be left from an earlier test, so its rows are deleted and written again
        // with fixed ids, which the tests rely on.
        ok(QStringLiteral("CREATE TABLE IF NOT EXISTS mas (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, "
                          "name VARCHAR(60) DEFAULT '', CASHSP INT DEFAULT 0)"));
        ok(QStringLiteral("DELETE FROM mas"));
        ok(QStringLiteral("INSERT INTO mas (id, name) VALUES (1, 'CASH SALES'), (2, 'INTEREST RECEIVED'), (3, 'CASH PURCHASE')"));
        // FIFO has type 1, not 5, and so must not turn up among the window's names.
        ok(QStringLiteral("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, AVALUE) VALUES "
                          "('Acc:Interest A/c', 'cdintr', '', 5, 0, 2), ('Acc:Fifo', 'FIFO', '', 1, 1, 0), "
                          "('Acc:Cash Sales A/c', 'cshsls', '', 5, 0, 0), ('Acc:Cash Purchase A/c', 'cshpur', '', 5, 0, 0), "
                          "('TCS:TCS POSTING A/c', 'CDTCSAC', '', 5, 0, 0)"));
        ASSERT_TRUE(loadsetup());
    }
    // A number may come back as a Decimal or as a plain integer; both are brought to qint64 so
    // that they can be compared.
    qint64 num(const QString& sql)
    {
        const QVariant v = db()->scalar(sql);
        return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toLongLong();
    }
};

TEST_F(Softpara, ListsStartAtTheRegistryValueAndSaveWritesAll)
{
    softpara s;
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Software Setup"));
    EXPECT_EQ(s.names(), (QStringList{QStringLiteral("cdintr"), QStringLiteral("cshsls"), QStringLiteral("cshpur"), QStringLiteral("CDTCSAC")}));
    EXPECT_EQ(s.chosen(QStringLiteral("cdintr")), 2);
    EXPECT_EQ(s.chosen(QStringLiteral("cshsls")), 0);
    ASSERT_TRUE(s.choose(QStringLiteral("cshsls"), 1));
    ASSERT_TRUE(s.choose(QStringLiteral("cshpur"), 3));
    // Choosing 0 takes the account away again; cdintr goes from 2 to 0.
    ASSERT_TRUE(s.choose(QStringLiteral("cdintr"), 0));
    s.saveButton()->click();
    EXPECT_TRUE(responder.sawText(QStringLiteral("Parameters Saved")));
    EXPECT_EQ(num(QStringLiteral("SELECT AVALUE FROM psetup WHERE MVAR = 'cshsls'")), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT AVALUE FROM psetup WHERE MVAR = 'cshpur'")), 3);
    EXPECT_EQ(num(QStringLiteral("SELECT AVALUE FROM psetup WHERE MVAR = 'cdintr'")), 0);
    // Saving marks the cash sales account with 1 and the cash purchase account with 2; the others
    // stay 0.
    EXPECT_EQ(num(QStringLiteral("SELECT CASHSP FROM mas WHERE id = 1")), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT CASHSP FROM mas WHERE id = 3")), 2);
    EXPECT_EQ(num(QStringLiteral("SELECT CASHSP FROM mas WHERE id = 2")), 0);
    // The new value is in memory without the test calling loadsetup() again.
    EXPECT_EQ(setting(QStringLiteral("CSHSLS")).toInt(), 1);
}

TEST_F(Softpara, FailedSaveLeavesTheDatabaseAsItWas)
{
    softpara s;
    ASSERT_TRUE(s.load());
    ASSERT_TRUE(s.choose(QStringLiteral("cshsls"), 1));
    // Without mas the save cannot finish, and the 0 still found in psetup below shows that no part
    // of it was kept.
    ok(QStringLiteral("RENAME TABLE mas TO mas_gone"));
    const bool saved = s.save();
    ok(QStringLiteral("RENAME TABLE mas_gone TO mas"));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Error In Update Parameters")));
    EXPECT_EQ(num(QStringLiteral("SELECT AVALUE FROM psetup WHERE MVAR = 'cshsls'")), 0);
    // The failed save must not leave a transaction open.
    EXPECT_EQ(db()->transactionDepth(), 0);
}
