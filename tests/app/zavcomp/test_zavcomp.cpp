// The company-setup program's window on a program folder and a system database of the test's
// own: its opening, the list, add and edit through the window, and the shutdown's clean-up.
#include "capslock.h"
#include "compaddedit.h"
#include "companies.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "csetup.h"
#include "lbl.h"
#include "modal.h"
#include "mygrid.h"
#include "resultset.h"
#include "sqltext.h"
#include "startup.h"
#include "testdb.h"
#include "zavcompsetup.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QTemporaryDir>

// Each test gets its own temporary program folder and a uniquely named system database. The code
// under test reads both through the global context, so SetUp keeps the old values and TearDown
// puts them back for the next test.
class ZavComp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_keepProg = ctx().progdir;
        m_keepSys = ctx().sysdbname;
        const QString bin = m_keepProg;
        // The string files come from the folder the context still names here, so these copies have
        // to be made before progdir is pointed at the temporary folder.
        for (const char* f : {"smdata.str", "smidx.str"})
            ASSERT_TRUE(QFile::copy(bin + u'/' + QLatin1String(f), m_dir.filePath(QString::fromLatin1(f))));
        ASSERT_TRUE(QFile::copy(zavtest::dsnPath(), m_dir.filePath(QStringLiteral("data.dsn"))));
        ctx().progdir = m_dir.path();
        ASSERT_TRUE(objfilegen(m_dir.filePath(csetup)));
        // Closed again at once, so that each test starts with the store on disk but not open, and
        // one of them can delete the file before the window looks for it.
        csetupClose();
        ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("zcsys"));
        ctx().compcn = -1;
        msg::setResponder(&responder);
        // Counts the calls instead of ending the test process, so a test can check that the
        // shutdown asked for the end exactly once.
        startupHandlers().endProgram = [this] { ++m_ended; };
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        startupHandlers().endProgram = nullptr;
        // The clean-up uses a connection of its own, because softcon is already -1 after
        // exitProgram() or a failed open().
        const int admin = zavtest::openConnection();
        if (Connection* a = Connection::get(admin)) {
            // The years table names the databases to drop, so it is read before the system
            // database that holds it is dropped. Without a positive result the loop is skipped.
            if (a->query(QStringLiteral("SELECT dbname FROM `%1`.years").arg(ctx().sysdbname), QStringLiteral("zcyears")) > 0) {
                ResultSet* r = rs(QStringLiteral("zcyears"));
                for (r->go(1); !r->eof(); r->skip())
                    if (isSafeIdentifier(r->text(QStringLiteral("dbname")).trimmed()))
                        (void)a->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(r->text(QStringLiteral("dbname")).trimmed()));
            }
            (void)a->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(ctx().sysdbname));
        }
        Connection::close(admin);
        if (ctx().softcon > 0) Connection::close(ctx().softcon);
        ctx().softcon = -1;
        csetupClose();
        local::closeAll();
        containers::removeRunFolder();
        ctx().progdir = m_keepProg;
        ctx().sysdbname = m_keepSys;
    }
    Connection* sys() const { return Connection::get(ctx().softcon); }
    // A failed assertion here leaves only this helper; the calling test records the failure and
    // runs on.
    void sysOk(const QString& sql) { ASSERT_GT(sys()->exec(sql), 0) << qPrintable(sql) << ": " << qPrintable(sys()->lastError()); }
    // Moves the grid's current row through the list and asks the window for its code, so the
    // result is what Edit would act on. It leaves the last row current, and a missing result set
    // gives an empty list.
    QStringList codes(zavcompsetup& w)
    {
        QStringList out;
        ResultSet* r = rs(QStringLiteral("CompSetupDb"));
        for (int i = 0; r && i < r->rowCount(); ++i) {
            w.grid()->setCurrentRow(i);
            out << w.currentCode();
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString m_keepProg, m_keepSys;
    msg::Responder responder;
    int m_ended = 0;
};

TEST_F(ZavComp, ListsTheYearsOfNormalCompaniesOfTheChosenType)
{
    zavcompsetup w;
    ASSERT_TRUE(w.open()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAV COMPANY SETUP:"));
    EXPECT_EQ(ctx().compcn, -1);
    sysOk(QStringLiteral("INSERT INTO company (id, name, code, cmpmode, cmptype, softmode) VALUES "
                         "(1, 'ALPHA', 'COMP00001', 1, 1, 1), (2, 'BETA', 'COMP00002', 1, 2, 1), (3, 'GAMMA', 'COMP00003', 2, 1, 1)"));
    sysOk(QStringLiteral("INSERT INTO years (code, dtbegfyr, dtendfyr, dbname) VALUES "
                         "('COMP00001', '2022-04-01', '2023-03-31', 'A1'), ('COMP00001', '2023-04-01', '2024-03-31', 'A2'), "
                         "('COMP00001', '2024-04-01', '2025-03-31', 'A3'), ('COMP00002', '2024-04-01', '2025-03-31', 'B1'), "
                         "('COMP00003', '2024-04-01', '2025-03-31', 'G1')"));
    // The rows were inserted past the window after it opened, so it has to read them again. Of the
    // five years, B1 drops out by its company's type 2 and G1 by mode 2, which leaves the three of
    // COMP00001.
    w.load();
    // Three years of one company: Edit on any of them edits the same company.
    EXPECT_EQ(codes(w), QStringList(3, QStringLiteral("COMP00001")));
    w.setCompanyType(2);
    EXPECT_EQ(codes(w), QStringList{QStringLiteral("COMP00002")});
}

TEST_F(ZavComp, AddsAndEditsThroughItsWindow)
{
    zavcompsetup w;
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(zavtest::spreadYearIds(sys(), ctx().sysdbname));
    // Registered before add(), because the dialog is filled in and saved while that call is still
    // running.
    zavtest::whenModal<compaddedit>([](compaddedit* s) {
        s->nameBox()->setText(QStringLiteral("NEW MILLS"));
        s->scrnameBox()->setText(QStringLiteral("NEW MILLS"));
        // Replaces the question for the first supervisor with a fixed answer. The name goes in as
        // chief and is read back from the new company's database as CHIEF.
        s->askSupervisor = [] { return std::optional<SupervisorEntry>(SupervisorEntry{QStringLiteral("chief"), QStringLiteral("pw")}); };
        s->saveButton()->click();
    });
    w.add();
    const QStringList after = codes(w);
    ASSERT_EQ(after.size(), 1) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(ctx().compcn, -1);
    // Result set records count from 1 while grid rows count from 0, so record 1 here is row 0 of
    // the grid.
    const QString db = rs(QStringLiteral("CompSetupDb"))->valueAt(1, QStringLiteral("dbname")).toString().trimmed();
    const int h = zavtest::openConnection(db);
    EXPECT_EQ(Connection::get(h)->scalar(QStringLiteral("SELECT name FROM unames WHERE supervisor=1")).toString(), QStringLiteral("CHIEF"));
    Connection::close(h);

    w.grid()->setCurrentRow(0);
    // Captured by reference and filled while edit() runs, so it must outlive that call and is read
    // only afterwards.
    QString shown;
    zavtest::whenModal<compaddedit>([&shown](compaddedit* s) {
        shown = s->nameBox()->text();
        s->nameBox()->setText(QStringLiteral("NEW MILLS PVT LTD"));
        s->saveButton()->click();
    });
    w.edit();
    EXPECT_EQ(shown, QStringLiteral("NEW MILLS"));
    EXPECT_EQ(rs(QStringLiteral("CompSetupDb"))->valueAt(1, QStringLiteral("name")).toString().trimmed(), QStringLiteral("NEW MILLS PVT LTD"));
    EXPECT_EQ(codes(w), after);
}

TEST_F(ZavComp, WithoutTheAppearanceStoreItSaysSoAndShowsNoList)
{
    // SetUp has just created this file; removing it before open() is what makes the opening fail.
    QFile::remove(m_dir.filePath(csetup));
    zavcompsetup w;
    EXPECT_FALSE(w.open());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Create CSETUP(Components) "));
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_EQ(ctx().softcon, -1);
    w.add();   // nothing to add to
    EXPECT_EQ(responder.shown().size(), 1);
}

TEST_F(ZavComp, ShutdownRemovesOnlyFoldersWhoseLockIsFree)
{
    zavcompsetup w;
    ASSERT_TRUE(w.open());
    // Taken before the shutdown, which is expected to delete this folder.
    const QString own = containers::runFolder();
    const QString tempdb = m_dir.filePath(QStringLiteral("tempdb"));
    ASSERT_TRUE(QDir().mkpath(tempdb + QStringLiteral("/ended")));
    ASSERT_TRUE(QDir().mkpath(tempdb + QStringLiteral("/running")));
    // The lock lies beside its folder, not in it, and stays held until the end of the test. The
    // folder named ended has no lock file, so it counts as left over.
    QLockFile held(tempdb + QStringLiteral("/running.lock"));
    ASSERT_TRUE(held.tryLock());
    // Switched on first, so that finding it off afterwards shows that the shutdown did it.
    CapsLock::instance().setOn(true);
    w.exitProgram();
    EXPECT_EQ(m_ended, 1);
    EXPECT_EQ(ctx().softcon, -1);
    EXPECT_FALSE(CapsLock::instance().isOn());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_FALSE(QFileInfo::exists(tempdb + QStringLiteral("/ended")));
    EXPECT_TRUE(QFileInfo::exists(tempdb + QStringLiteral("/running")));
}
