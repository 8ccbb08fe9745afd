// The firm list of the multi-firm screens: the earlier list brought to its present form with its
// rows, database names checked before any statement, the union of one SELECT a firm.
#include "connection.h"
#include "firmlist.h"
#include "booksets.h"
#include "firmset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <optional>

namespace {

// The databases live as long as the suite, while the list tables in the system database are
// dropped before each test. The names are static because the suite-level functions create and drop
// the databases.
class FirmListTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_sys = zavtest::uniqueDbName(QStringLiteral("firmsys"));
        s_a = zavtest::uniqueDbName(QStringLiteral("firma"));
        s_b = zavtest::uniqueDbName(QStringLiteral("firmb"));
        Connection* c = Connection::get(ctx().compcn);
        // LIKE copies the columns and indexes of the company's own tslsh but no rows, so the firm
        // tables match the real layout and start empty. The unqualified name resolves to the
        // current database of the company connection.
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2; CREATE DATABASE %3; "
                                         "CREATE TABLE %2.tslsh LIKE tslsh; CREATE TABLE %3.tslsh LIKE tslsh")
                              .arg(sqlIdent(s_sys), sqlIdent(s_a), sqlIdent(s_b))),
                  1);
    }
    static void TearDownTestSuite()
    {
        // The drop needs the company connection, so it comes before the base class teardown. IF
        // EXISTS lets it pass for a database that was not created.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2; DROP DATABASE IF EXISTS %3")
                              .arg(sqlIdent(s_sys), sqlIdent(s_a), sqlIdent(s_b)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // Without this drop, the rows and ids of one test would still be in the list when the next
        // one inserts its own.
        ok(QStringLiteral("DROP TABLE IF EXISTS %1.mixrpt; DROP TABLE IF EXISTS %1.years").arg(sqlIdent(s_sys)));
        system.emplace(s_sys);
    }
    void TearDown() override
    {
        // Released before the base teardown, in the reverse order of SetUp.
        system.reset();
        DbTest::TearDown();
    }
    Connection* sys() const { return Connection::get(ctx().softcon); }
    static QString s_sys, s_a, s_b;
    std::optional<zavtest::SystemDatabase> system;
};
QString FirmListTest::s_sys, FirmListTest::s_a, FirmListTest::s_b;

TEST_F(FirmListTest, AnEarlierListKeepsItsRowsAndGainsTheCompanyCode)
{
    // The list as it was: generated ids, no company code.
    ok(QStringLiteral("CREATE TABLE %1.mixrpt (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, fcode VARCHAR(20) NOT NULL DEFAULT '', "
                      "compdb VARCHAR(64) NOT NULL DEFAULT ''); "
                      "CREATE TABLE %1.years (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, code VARCHAR(20) NOT NULL DEFAULT '', "
                      "dtbegfyr DATE NULL, dtendfyr DATE NULL, dbname VARCHAR(64) NOT NULL DEFAULT ''); "
                      "INSERT INTO %1.years (id, code, dbname) VALUES (11, '7', %2), (12, '8', %3); "
                      "INSERT INTO %1.mixrpt (fcode, compdb) VALUES ('AB', %2), (' OB ', %3), ('ZZ', 'nodb')")
           .arg(sqlIdent(s_sys), sqlq(s_a), sqlq(s_b)));
    QString why;
    // The company code is filled in by matching compdb with dbname in years: the first firm gets 7
    // and the second 8. The third names a database with no year row, so its code stays empty.
    ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
    QVector<Firm> firms;
    ASSERT_TRUE(readFirms(sys(), &firms, &why)) << why.toStdString();
    ASSERT_EQ(firms.size(), 3);
    EXPECT_EQ(firms[0].id, 1);
    EXPECT_EQ(firms[0].compcode, QStringLiteral("7"));
    // The row was stored as ' OB ', so the blanks around a code must be gone by the time it is
    // read.
    EXPECT_EQ(firms[1].fcode, QStringLiteral("OB"));
    EXPECT_EQ(firms[1].compcode, QStringLiteral("8"));
    EXPECT_EQ(firms[2].compcode, QString());
    // The readings of start-up go as before: the first row of a code, or of a database.
    EXPECT_EQ(firmByCode(firms, QStringLiteral("ob"))->compdb, s_b);
    EXPECT_EQ(firmByDatabase(firms, s_a)->fcode, QStringLiteral("AB"));
    // A new row takes its year's id: none is generated.
    EXPECT_LT(sys()->exec(QStringLiteral("INSERT INTO mixrpt (fcode, compdb) VALUES ('NEW', 'x')")), 0);
    // Here the id is given: 12, the id of the year row for the same database. A code and database
    // may therefore repeat across years as long as the id differs.
    EXPECT_GT(sys()->exec(QStringLiteral("INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (12, 'NEW', %1, '8')").arg(sqlq(s_b))), 0);
    // A second run changes nothing.
    ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
    ASSERT_TRUE(readFirms(sys(), &firms, &why));
    // Three earlier rows and the one accepted insert; the refused insert left nothing behind.
    EXPECT_EQ(firms.size(), 4);
}

TEST_F(FirmListTest, OneUnionOverTheFirmsAndNamesCheckedFirst)
{
    QString why;
    ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
    // Bill numbers are padded on the left to ten characters, as '        12', so that the trimming
    // in numberText is put to work.
    ok(QStringLiteral("INSERT INTO %1.tslsh (uid, bn, netamt) VALUES (1, '        12', 100), (2, '        13', 50);"
                      "INSERT INTO %2.tslsh (uid, bn, netamt) VALUES (1, '         4', 70)")
           .arg(sqlIdent(s_a), sqlIdent(s_b)));
    // The higher id is inserted first, so a list in insertion order would fail the check that CD
    // leads.
    ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb, compcode) VALUES (2, 'AB', %2, '1'), (1, 'CD', %3, '2')")
           .arg(sqlIdent(s_sys), sqlq(s_a), sqlq(s_b)));
    FirmList list;
    ASSERT_TRUE(list.load(sys(), &why)) << why.toStdString();
    ASSERT_EQ(list.firms().size(), 2);
    EXPECT_EQ(list.firms()[0].fcode, QStringLiteral("CD")) << "in id order";
    // Each SELECT carries its firm's code as a quoted literal, the one thing that tells the rows
    // apart once they are united. FirmList::table names the table within the firm's own database,
    // so a single connection can read them all.
    auto perFirm = [](const Firm& f) {
        return QStringLiteral("SELECT %1 AS fcode, bn, netamt FROM %2").arg(sqlq(f.fcode), FirmList::table(f, QStringLiteral("tslsh")));
    };
    // Two firms need one joining UNION ALL; a count of 2 would mean a stray one at an end.
    EXPECT_EQ(list.unionSql(perFirm).count(QStringLiteral("UNION ALL")), 1);
    QStringList rows;
    ASSERT_TRUE(list.forEachRow(db(), perFirm, [&rows](const RawRow& r) {
        const QString fcode = QString::fromUtf8(r.bytes(0));
        // A Firm with just its code filled in is enough for numberText: AB and '        12' give
        // AB-12.
        rows << FirmList::numberText({0, fcode, {}, {}}, QString::fromUtf8(r.bytes(1))) + u'=' + r.decimal(2).toString(2);
    }, &why)) << why.toStdString();
    // A union without ORDER BY promises no row order, so the rows are sorted before they are
    // compared.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"AB-12=100.00", "AB-13=50.00", "CD-4=70.00"}));
    // A statement a firm, the results stacked firm by firm in the list's order.
    QStringList counts;
    // No sort is needed here, since the firms are visited one after the other in list order.
    // value(0) returns an empty entry for a missing row or column, where an index would run out of
    // range.
    ASSERT_TRUE(list.forEachFirm(db(), [](const Firm& f) { return QStringLiteral("SELECT COUNT(*) FROM ") + FirmList::table(f, QStringLiteral("tslsh")); },
                                 [&counts](const Firm& f, const QVector<QStringList>& rows) { counts << f.fcode + u'=' + rows.value(0).value(0); },
                                 &why))
        << why.toStdString();
    EXPECT_EQ(counts, (QStringList{"CD=1", "AB=2"}));
    EXPECT_EQ(FirmList::partyKey(QStringLiteral(" RAJ FABRICS "), QStringLiteral("SURAT ")),
              FirmList::partyKey(QStringLiteral("RAJ FABRICS"), QStringLiteral("SURAT")));

    // A name that is no plain name, and one the server does not have, stop before any statement.
    for (const auto& [db, want] : {std::pair{QStringLiteral("x`; DROP"), QStringLiteral("Firm EF: Incorrect database name 'x`; DROP'")},
                                   std::pair{QStringLiteral("zav_no_such_firm"), QStringLiteral("Firm EF: Unknown database 'zav_no_such_firm'")}}) {
        // Both rounds of the loop use id 3, so the row of the round before has to go first or the
        // insert would meet a duplicate key.
        ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 3").arg(sqlIdent(s_sys)));
        ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb) VALUES (3, 'EF', %2)").arg(sqlIdent(s_sys), sqlq(db)));
        FirmList bad;
        EXPECT_FALSE(bad.load(sys(), &why));
        EXPECT_EQ(why, want);
        // AB and CD are still in the table with good databases, yet one bad name refuses the whole
        // list and not just its own firm.
        EXPECT_TRUE(bad.isEmpty());
    }
    // An empty list gives an empty result and runs nothing.
    ok(QStringLiteral("DELETE FROM %1.mixrpt").arg(sqlIdent(s_sys)));
    FirmList none;
    ASSERT_TRUE(none.load(sys(), &why));
    int seen = 0;
    EXPECT_TRUE(none.forEachRow(db(), perFirm, [&seen](const RawRow&) { ++seen; }, &why));
    EXPECT_EQ(seen, 0);
}

// Two company-years read by one statement: a product found by its name and cut (its ids differ
// between the firms), bill numbers with the firm's code; the 15-party guard; a firm whose
// database went after the list loaded is named and nothing is read.
TEST_F(FirmListTest, CombinedRunOverTwoCompanyYears)
{
    QString why;
    ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
    // This third database belongs to the test alone, because it is dropped halfway through to play
    // the firm that went missing.
    const QString c = zavtest::uniqueDbName(QStringLiteral("firmc"));
    // SILK with cut 12.5 has id 1 in the first firm but id 7 in the second, where id 1 is SILK
    // with cut 10. Matching by id would wrongly bring in bill 4 with 5 pieces. The trailing blank
    // in 'SILK ' checks that names match without it. The tables are dropped first because the two
    // firm databases outlive a single test.
    ok(QStringLiteral("CREATE DATABASE %3; CREATE TABLE %3.tslsl LIKE tslsl;"
                      "DROP TABLE IF EXISTS %1.tslsl, %1.mprd, %2.tslsl, %2.mprd;"
                      "CREATE TABLE %1.tslsl LIKE tslsl; CREATE TABLE %1.mprd LIKE mprd;"
                      "CREATE TABLE %2.tslsl LIKE tslsl; CREATE TABLE %2.mprd LIKE mprd;"
                      "INSERT INTO %1.mprd (id, name, cut) VALUES (1, 'SILK', 12.5), (2, 'COTTON', 10);"
                      "INSERT INTO %2.mprd (id, name, cut) VALUES (1, 'SILK', 10), (7, 'SILK ', 12.5);"
                      "INSERT INTO %1.tslsl (bn, id_mprd, pcs) VALUES ('        12', 1, 3), ('        13', 2, 9);"
                      "INSERT INTO %2.tslsl (bn, id_mprd, pcs) VALUES ('         4', 1, 5), ('         5', 7, 2)")
           .arg(sqlIdent(s_a), sqlIdent(s_b), sqlIdent(c)));
    ok(QStringLiteral("INSERT INTO %1.mixrpt (id, fcode, compdb, compcode) VALUES (1, 'F1', %2, '1'), (2, 'F2', %3, '2'), (3, 'F3', %4, '3')")
           .arg(sqlIdent(s_sys), sqlq(s_a), sqlq(s_b), sqlq(c)));
    FirmList list;
    ASSERT_TRUE(list.load(sys(), &why)) << why.toStdString();
    FirmSet set;
    // The codes are matched without regard to case or surrounding blanks: "f1" and " F2" find F1
    // and F2. F3 is in the list but not marked, so it stays out.
    ASSERT_TRUE(set.take(list, QString(), {QStringLiteral("f1"), QStringLiteral(" F2")}, &why)) << why.toStdString();
    ASSERT_EQ(set.firms().size(), 2) << "the marked firms only";
    auto perFirm = [](const Firm& f) {
        return QStringLiteral("SELECT %1, l.bn, l.pcs FROM %2 l JOIN %3 p ON p.id = l.id_mprd WHERE %4")
            .arg(sqlq(f.fcode), FirmList::table(f, QStringLiteral("tslsl")), FirmList::table(f, QStringLiteral("mprd")),
                 FirmList::productMatch(QStringLiteral("p"), QStringLiteral("SILK"), Decimal::fromString(u"12.50")));
    };
    QStringList rows;
    ASSERT_TRUE(set.forEachRow(db(), perFirm, [&rows](const RawRow& r) {
        rows << FirmList::numberText({0, r.text(0), {}, {}}, r.text(1)) + u'=' + r.decimal(2).toString(0);
    }, &why)) << why.toStdString();
    rows.sort();
    // Bill 13 is COTTON and bill 4 is SILK with the other cut, so one bill from each firm remains.
    EXPECT_EQ(rows, (QStringList{"F1-12=3", "F2-5=2"}));
    // Equal products must give equal keys however they are written: the blank after the name and
    // the extra zero in 12.50 do not count.
    EXPECT_EQ(FirmList::productKey(QStringLiteral("SILK "), Decimal::fromString(u"12.5")),
              FirmList::productKey(QStringLiteral("SILK"), Decimal::fromString(u"12.50")));

    // At most 15 parties in a combined run.
    EXPECT_TRUE(FirmList::withinLimit(15, QStringLiteral("party"), &why));
    // The limit itself is allowed: 15 passes and 16 is refused. The word passed in ends up in the
    // message.
    EXPECT_FALSE(FirmList::withinLimit(16, QStringLiteral("party"), &why));
    EXPECT_EQ(why, QStringLiteral("Maximum limit to party select is 15"));

    // A firm whose database went since the list loaded: its name, no row.
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(c)));
    FirmSet all;
    // An empty list of codes takes every firm. This still succeeds with the database of F3 gone,
    // as the missing database shows up when the rows are read.
    ASSERT_TRUE(all.take(list, QString(), {}, &why));
    int seen = 0;
    EXPECT_FALSE(all.forEachRow(db(), perFirm, [&seen](const RawRow&) { ++seen; }, &why));
    // F1 and F2 could still be read, but one missing firm stops the run before a row is delivered,
    // so no partial total can pass for a full one.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(why, QStringLiteral("Firm F3: Unknown database '%1'").arg(c));

    // An empty list and a refused one stop the run.
    FirmSet none;
    EXPECT_FALSE(none.take(FirmList(), QString(), {}, &why));
    EXPECT_EQ(why, kNoFirm);
    // The second argument is the error text of a failed load. It refuses the run even though this
    // list has firms, and the message starts with that text and ends with kNoFirm.
    EXPECT_FALSE(none.take(list, QStringLiteral("Firm EF: Incorrect database name 'x`'"), {}, &why));
    EXPECT_TRUE(why.endsWith(kNoFirm)) << why.toStdString();
    EXPECT_TRUE(why.startsWith(QStringLiteral("Firm EF"))) << why.toStdString();
    // A code that matches no firm is refused; it must not fall back to all firms as an empty
    // selection does.
    EXPECT_FALSE(none.take(list, QString(), {QStringLiteral("ZZ")}, &why));
    EXPECT_EQ(why, kNoFirm);
}

class BookSets : public DbTest {};

// The books the analyses read, and the tables of the purchase book kinds.
TEST_F(BookSets, SalesCreditNoteAndJournalBooks)
{
    ok(QStringLiteral("DELETE FROM mbook"));
    BookSet set;
    QString why;
    EXPECT_FALSE(readSalesBooks(db(), &set, &why));
    EXPECT_EQ(why, kNoSalesBook);
    EXPECT_EQ(kNoSalesBookTitle, QStringLiteral("ZAV::Error"));
    ok(QStringLiteral("INSERT INTO mbook (id, type, book, name, notpost) VALUES (3, 'S', 'SLI', 'SALES', 0), (4, 'S', 'SLI', 'SALES 2', 0), "
                      "(5, 'S', 'SLI', 'NOT POSTED', 1), (6, 'S', 'SCR', 'CREDIT', 0), (7, 'S', 'SCR', 'CREDIT X', 1), "
                      "(8, 'J', 'J01', 'JOURNAL', 0), (9, 'S', 'SLS', 'OTHER', 0)"));
    ASSERT_TRUE(readSalesBooks(db(), &set, &why)) << why.toStdString();
    // Books 3 and 4 are type S, coded SLI and posted. Book 5 drops out for notpost = 1 and book 9
    // for its code SLS.
    EXPECT_EQ(set.ids, (QVector<qint64>{3, 4}));
    EXPECT_EQ(set.condition(QStringLiteral("l.id_mbook")), QStringLiteral("l.id_mbook IN (3, 4)"));
    // The set is reused, and the result holds 6 alone, so a read replaces the earlier ids and does
    // not add to them.
    ASSERT_TRUE(readBookSet(db(), BookKind::CreditNotes, &set, &why));
    EXPECT_EQ(set.ids, (QVector<qint64>{6}));
    ASSERT_TRUE(readBookSet(db(), BookKind::Journals, &set, &why));
    EXPECT_EQ(set.ids, (QVector<qint64>{8}));
    // A set without books must match no row. IN with an empty list is a syntax error in MySQL,
    // hence a condition that is false for every row.
    EXPECT_EQ(BookSet().condition(QStringLiteral("id")), QStringLiteral("1 = 0"));

    // The process reports' pair: a process purchase book is a challan book unless it is coded
    // PGD or POP; grey purchase and sales books are in neither.
    ok(QStringLiteral("DELETE FROM mbook"));
    // Book 18 has bktype 2 like the process books but is type S, so bktype alone does not decide.
    // Book 19 is type X, but its code PGR puts it in neither set.
    ok(QStringLiteral("INSERT INTO mbook (id, type, book, name, bktype) VALUES (11, 'P', 'PUR', 'PROCESS', 2), (12, 'P', 'PPR', 'PROCESS 2', 2), "
                      "(13, 'P', 'PUR', 'GREY', 1), (14, 'X', 'PHR', 'HIRE', 0), (15, 'X', 'PJR', 'JOB', 0), (16, 'P', 'PGD', 'DESPATCH', 2), "
                      "(17, 'X', 'POP', 'OPENING', 0), (18, 'S', 'SLI', 'SALES', 2), (19, 'X', 'PGR', 'RETURN', 0)"));
    ASSERT_TRUE(readBookSet(db(), BookKind::ProcessChallans, &set, &why)) << why.toStdString();
    EXPECT_EQ(set.ids, (QVector<qint64>{11, 12, 14, 15}));
    ASSERT_TRUE(readBookSet(db(), BookKind::ProcessIssues, &set, &why)) << why.toStdString();
    EXPECT_EQ(set.ids, (QVector<qint64>{16, 17}));

    // Kind 5 shares the tables of kind 1, and kind 3 takes its products from mcprd where the other
    // three use mprd.
    struct Case {
        int kind;
        const char *header, *lines, *header2, *products;
    } cases[] = {{1, "tpurh", "tpurl", "tpurh2", "mprd"}, {2, "tprjh", "tprjl", "tprjh2", "mprd"},
                 {3, "toprh", "toprl", "toprh2", "mcprd"}, {5, "tpurh", "tpurl", "tpurh2", "mprd"}};
    for (const Case& c : cases) {
        const PurchaseTables t = purchaseTables(c.kind);
        EXPECT_EQ(QStringList({t.header, t.lines, t.header2, t.products}),
                  QStringList({QString::fromLatin1(c.header), QString::fromLatin1(c.lines), QString::fromLatin1(c.header2),
                               QString::fromLatin1(c.products)}))
            << c.kind;
    }
}

} // namespace
