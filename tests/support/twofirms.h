#pragma once
// The fixture of the tests over two firms (combined reports, master synchronisation): a system
// database of the suite's own and a second company-year database with copies of the tables the
// suite names. Before each test the firm list is emptied and the copies cleared.
#include "connection.h"
#include "context.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <QStringList>
#include <optional>

class TwoFirmTest : public DbTest {
protected:
    // From the suite's SetUpTestSuite: the two databases, named after `stem`, and the copies.
    static void createFirms(const QString& stem, const QStringList& tables)
    {
        DbTest::SetUpTestSuite();
        s_sys = zavtest::uniqueDbName(stem + QStringLiteral("sys"));
        s_other = zavtest::uniqueDbName(stem + QStringLiteral("firm"));
        s_tables = tables;
        QStringList sql{QStringLiteral("CREATE DATABASE ") + sqlIdent(s_sys), QStringLiteral("CREATE DATABASE ") + sqlIdent(s_other)};
        for (const QString& t : tables) sql << QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_other), t);
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_GT(c->exec(sql.join(QStringLiteral("; "))), 0) << c->lastError().toStdString();
    }
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_sys), sqlIdent(s_other)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
        for (const QString& t : s_tables) ok(QStringLiteral("DELETE FROM %1.%2").arg(sqlIdent(s_other), t));
        own = db()->database();
    }
    void TearDown() override
    {
        system.reset();
        DbTest::TearDown();
    }
    // Rows of the firm list: "(1, 'AB', 'db'), ...".
    void listFirms(const QString& rows) { ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES ").arg(sqlIdent(s_sys)) + rows); }

    zavtest::ReportFolder folder;
    std::optional<zavtest::SystemDatabase> system;
    QString own;    // the working company-year's database
    static inline QString s_sys, s_other;
    static inline QStringList s_tables;
};
