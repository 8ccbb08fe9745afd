/*
 * Checks the screen that keeps the list of company-years for mixed output, in a system database
 * built for each test. The fixture creates the companies, their years and the empty list, and then
 * makes that database the one behind ctx().softcon. The test takes the screen through adding,
 * refusing, editing and deleting in one run, so each step relies on the rows left by the one
 * before. After the steps that matter the stored list is compared as one string.
 */
#include "clist.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "resultset.h"
#include "sqltext.h"
#include "softpara_mixrpt.h"
#include "screenshot.h"
#include "testdb.h"
#include "txt.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

class MixList : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_sys = zavtest::uniqueDbName(S("mixsys"));
        ok(S("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(sqlIdent(m_sys)));
        // A single arg() fills every %1 in the text. The list's primary key is what refuses a year
        // twice, and year 8 has a database name with a backtick in it, which would end a quoted
        // identifier early.
        ok(S("CREATE TABLE %1.company (code VARCHAR(20), name VARCHAR(60), scrname VARCHAR(50)); "
             "CREATE TABLE %1.years (id INT UNSIGNED PRIMARY KEY, code VARCHAR(20), dbname VARCHAR(64)); "
             "CREATE TABLE %1.mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5) NOT NULL DEFAULT '', "
             "compdb VARCHAR(64) NOT NULL DEFAULT '', compcode VARCHAR(20) NOT NULL DEFAULT ''); "
             "INSERT INTO %1.company VALUES ('1', 'ALPHA MILLS', 'Alpha'), ('2', 'BETA TEX', 'Beta'); "
             "INSERT INTO %1.years VALUES (5, '1', 'alpha_2324'), (6, '1', 'alpha_2425'), (7, '2', 'beta_2425'), "
             "(8, '2', 'beta`; DROP TABLE x')")
               .arg(sqlIdent(m_sys)));
        // Made when the tables are in place, because from here on the screen works on them.
        m_db = std::make_unique<zavtest::SystemDatabase>(m_sys);
    }
    void TearDown() override
    {
        // Let go before the database under it is dropped.
        m_db.reset();
        ok(S("DROP DATABASE IF EXISTS %1").arg(sqlIdent(m_sys)));
        DbTest::TearDown();
    }
    // Rows in id order, parted by |, each as id, short code, database and company code. An empty
    // table gives an empty string, as GROUP_CONCAT is then NULL.
    QString rows() { return Connection::get(ctx().softcon)->scalar(S("SELECT GROUP_CONCAT(CONCAT_WS(' ', id, fcode, compdb, compcode) ORDER BY id SEPARATOR '|') FROM mixrpt")).toString(); }
    // Starts with addCompany(), without which a save after pick() would change the picked row and
    // not add one.
    bool add(softpara_mixrpt& s, qint64 year, const char* code)
    {
        s.addCompany();
        s.yearBox()->setSeleval(year);
        s.codeBox()->setText(QLatin1String(code));
        return s.save();
    }
    QString m_sys;
    std::unique_ptr<zavtest::SystemDatabase> m_db;
};

} // namespace

TEST_F(MixList, AddsYearsOnceEditsKeepTheirIdAndDeletesAtOnce)
{
    softpara_mixrpt s;
    EXPECT_EQ(s.windowTitle(), S("Software Setup for Mix Output"));
    EXPECT_TRUE(s.addMode());
    s.codeBox()->setText(S("   "));
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(responder.sawText(S("Empty Company code not allowed")));
    // Typed in small letters and stored as AL, as the rows below show.
    ASSERT_TRUE(add(s, 5, "al"));
    ASSERT_TRUE(add(s, 6, "AL2"));   // another year of the same company
    responder.clear();
    // The year decides, not the code: AX is new, but year 5 is in the list.
    EXPECT_FALSE(add(s, 5, "AX"));
    EXPECT_TRUE(responder.sawText(S("Company's year already added")));
    EXPECT_EQ(rows(), S("5 AL alpha_2324 1|6 AL2 alpha_2425 1"));

    // A row added by another desktop since the list was read fails on the key.
    ASSERT_GT(Connection::get(ctx().softcon)->exec(S("INSERT INTO mixrpt VALUES (7, 'BT', 'beta_2425', '2')")), 0);
    responder.clear();
    EXPECT_FALSE(add(s, 7, "BX"));
    EXPECT_TRUE(responder.sawText(S("Company's year already added")));

    // A database name that is no plain name is refused before it is stored.
    responder.clear();
    EXPECT_FALSE(add(s, 8, "BAD"));
    EXPECT_EQ(rows(), S("5 AL alpha_2324 1|6 AL2 alpha_2425 1|7 BT beta_2425 2"));
    zavtest::shot(&s, "softpara_mixrpt.png");

    // Edit the first row onto another year: it keeps its id.
    s.pick(0);
    EXPECT_FALSE(s.addMode());
    s.yearBox()->setSeleval(7);
    s.codeBox()->setText(S("ZZ"));
    ASSERT_TRUE(s.save());
    // On an add the id is the id of the year, but an edit does not move it: row 5 now holds the
    // database and company of year 7, beside row 7 with the same ones. After an edit the id
    // therefore no longer tells which year a row is for.
    EXPECT_EQ(rows(), S("5 ZZ beta_2425 2|6 AL2 alpha_2425 1|7 BT beta_2425 2"));
    // Row 1 counted from 0, which is AL2 with id 6.
    s.pick(1);
    ASSERT_TRUE(s.deleteCompany());
    EXPECT_EQ(rows(), S("5 ZZ beta_2425 2|7 BT beta_2425 2"));
    // A row whose year is gone still shows with its short code.
    ASSERT_GT(Connection::get(ctx().softcon)->exec(S("DELETE FROM years WHERE id=5")), 0);
    // A second screen reads the list afresh, so the checks below do not see rows left over from
    // the first.
    softpara_mixrpt again;
    EXPECT_EQ(rs(S("mixrptlist"))->rowCount(), 2);
    EXPECT_EQ(rs(S("mixrptlist"))->valueAt(1, S("fcode")).toString().trimmed(), S("ZZ"));
}
