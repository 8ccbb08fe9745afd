#pragma once
// A clean company-year database from the catalogue for each suite, taken from a pool kept on the
// server; and a scripted message responder for every test.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zavtest {

// The data source of the private server.
QString dsnPath();
// Opens a connection to `database` (empty: none selected); fails the test on error.
int openConnection(const QString& database = {});
// Creates every catalogue table (and its indexes) in the company database of ctx().
bool buildFromCatalogue();
// A database name unique to this process and suite.
QString uniqueDbName(const QString& suite);
// Starts the year ids of the system database `sysdb` far from those of other test processes and
// of an installation on the same server: a year database is named by its company's code, its
// dates and its year id, so a test's years must never take the name of another's (or of the
// installation's own demo year, which a test's clean-up would drop). False on a server error.
bool spreadYearIds(Connection* c, const QString& sysdb);
// The empty company-year that the suites' databases are kept equal to.
QString templateName();
// Brings the company-year `db` back to the template (the suites' set-up does it to the one it
// takes); false with the reason in `why`.
bool resetToTemplate(const QString& db, QString* why);

// A configuration folder of the test's own holding a copy of the server's password; the
// programs read their installation settings there (and write those they keep) while it lives.
class PrivateConfig {
public:
    PrivateConfig();
    ~PrivateConfig();
    QString path() const;

private:
    QByteArray m_keep;
    struct Dir;
    Dir* m_dir;
};

// While it lives, ctx() names the system database `name`, read over a connection of its own
// (the suites of the multi-firm reports); the company's own are put back when it ends.
class SystemDatabase {
public:
    explicit SystemDatabase(const QString& name);
    ~SystemDatabase();
    SystemDatabase(const SystemDatabase&) = delete;
    SystemDatabase& operator=(const SystemDatabase&) = delete;

private:
    QString m_keepName;
    int m_keepConn;
};

// A program folder of the test's own holding the report styles: the reports write their
// workbooks into its excel/ while it lives.
class ReportFolder {
public:
    ReportFolder();
    ~ReportFolder();
    QString path() const { return m_dir.path(); }
    QStringList written() const;    // the files of excel/
    void clear();                   // excel/ removed
    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_dir;
    QString m_keep;
    bool m_ready = false;
};

// While it lives, no file can be made in `path` (read-only; for root, whom permissions do not
// stop, the folder is also made immutable). ok(): a file made there was refused.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_immutable = false, m_ok = false;
};

// While it lives, the last rates (tmarka) keep their one-row key as a plain index, as a table
// kept from before that key was made unique does: a fixture may hold several rows of one key.
// Their rows go, and the key is unique again, when it ends.
class LegacyRateRows {
public:
    LegacyRateRows();
    ~LegacyRateRows();
    LegacyRateRows(const LegacyRateRows&) = delete;
    LegacyRateRows& operator=(const LegacyRateRows&) = delete;
};

} // namespace zavtest

// Base of suites that need a company-year database. The database is ctx().compdatabase on
// ctx().compcn for the whole suite; `responder` answers every message box.
class DbTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
protected:
    void SetUp() override;
    void TearDown() override;
    Connection* db() const { return Connection::get(ctx().compcn); }
    // Runs SQL that must succeed.
    void ok(const QString& sql);
    // The texts the company connection sent while `work` ran.
    QStringList sentDuring(const std::function<void()>& work)
    {
        QStringList sent;
        db()->setSentSink([&sent](const QString& sql) { sent << sql; });
        work();
        db()->setSentSink({});
        return sent;
    }
    msg::Responder responder;
};
