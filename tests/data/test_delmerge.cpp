/*
 * Runs the check, merge and delete of master records against a real database and reads the tables
 * back with plain SQL. A Def chosen by key says which columns refer to the record; check counts
 * the rows that do, merge repoints them to the survivor and drops the merged record, and remove
 * goes through only when nothing refers to it. Each test starts from the two accounts and two
 * agents that SetUp writes, adds the rows its rule needs, and then looks at both the Result and
 * the stored rows. City merges have functions of their own, which take the city by name.
 */
#include "delmerge.h"
#include "resultset.h"
#include "testdb.h"
#include <QFile>
#include <QSet>

using namespace delmerge;

namespace {

// Accounts 10 (merged or deleted) and 20 (survivor); agents 5 and 7; the survivor's agent is 7.
class DelMerge : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "tmas", "olgr", "tpuch", "tpucl", "magt", "tcbl", "tjll", "mbook", "mastds", "masgst",
                              "maspay", "marea", "mstcat", "mprd", "zlgr", "tslsh", "magm", "mtpt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A run that was killed may have left its trigger behind, and that would make later
        // updates or deletes fail in tests that expect them to work.
        for (const char* t : {"tcbl_refuse", "marea_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, NAME, ADD1, CITY, ID_MAGT) VALUES (10, 'RAM TEXTILES', 'RING ROAD', 'SURAT', 5), "
           "(20, 'RAM TEXTILE MILLS', 'UDHNA', 'SURAT', 7)");
        ok("INSERT INTO magt (id, NAME) VALUES (5, 'KANTI'), (7, 'MOHAN')");
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once, before any drop written there, but
        // TearDown still runs.
        for (const char* t : {"tcbl_refuse", "marea_refuse"}) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
        DbTest::TearDown();
    }
    const Def& account() const { return *def(QStringLiteral("account")); }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int n(const QString& sql) { return db()->scalar(sql).toInt(); }
    // "table:count ..." of the hits, in order.
    static QString hitsText(const Result& r)
    {
        QStringList out;
        // Two olgr rows and one tcbl row read "olgr:2 tcbl:1", so one comparison covers the
        // tables, their counts and their order.
        for (const Hit& h : r.hits) out << h.table + u':' + QString::number(h.count);
        return out.join(u' ');
    }
    // The checksums of every table the fixture below touches, to compare before and after.
    QString snapshot()
    {
        QString s;
        for (const char* t : {"mas", "tmas", "olgr", "tpuch", "magt", "tcbl", "mbook", "mastds", "masgst", "maspay"}) {
            // The server's checksum stands for the whole content of a table, so a changed row
            // shows without a query for each column.
            if (db()->query(QStringLiteral("CHECKSUM TABLE %1").arg(QLatin1String(t)), QStringLiteral("dm_sum")) < 0) return {};
            ResultSet* r = rs(QStringLiteral("dm_sum"));
            // The table's name goes in front of its sum, so a mismatch shows which table changed.
            s += QString::fromLatin1(t) + u'=' + (r && r->first() ? r->num(QStringLiteral("Checksum")).toString() : QString()) + u'\n';
        }
        return s;
    }
    // One referencing row per rule of the account descriptor.
    void mergeFixture()
    {
        // UNITCH decides what ID_MAS means: row 1 names the account 10, row 2 a unit that happens
        // to have the same number and must stay as it is.
        ok("INSERT INTO tpuch (uid, ID_MAS, UNITCH) VALUES (1, 10, 0), (2, 10, 1)");
        // Both bills belong to account 10 and agent 5 and differ in the book: OP1, under
        // 999999999, is the opening bill and INV1 an invoice.
        ok("INSERT INTO olgr (euid, ID_MAS, ID_MBOOK, ID_MAGT, BN) VALUES (1, 10, 999999999, 5, 'OP1'), (2, 10, 3, 5, 'INV1')");
        ok("UPDATE magt SET ID_MAS = 10 WHERE id = 5");
        // Here the account is named only by ID_DISCAC; ID_MAS holds another account, 30, which a
        // merge must not touch.
        ok("INSERT INTO tcbl (uid, ID_MAS, ID_DISCAC) VALUES (1, 30, 10)");
        ok("INSERT INTO mbook (id, TYPE, BOOK, NAME, ID_MAS) VALUES (4, 'S', 'SLI', 'UNIT SALES', 10)");
        // Both accounts have a TDS row, so the merged one cannot simply be repointed without
        // giving the survivor two.
        ok("INSERT INTO mastds (id, ID_MAS, TDSRATE) VALUES (1, 10, 1), (2, 20, 2)");
        // masgst is keyed by the account's own id, maspay by ID_MAS; both belong to the account
        // and are not counted as references to it.
        ok("INSERT INTO masgst (id, GSTDATA) VALUES (10, 'X')");
        ok("INSERT INTO maspay (id, ID_MAS) VALUES (1, 10)");
        // The balances are zero so that the check goes on to count the references instead of
        // stopping at a balance.
        ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (20, 1, 0)");
    }
};

TEST_F(DelMerge, TheAccountRuleCatchesExactlyTheApprovedColumns)
{
    QFile f(QStringLiteral(DELMERGE_APPROVED));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> approved;
    // Blank lines are skipped, and so are lines with # as their very first character. Names are
    // compared in lower case, on this side and on the found side.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) approved.insert(QString::fromLatin1(line.trimmed()).toLower());
    QSet<QString> found;
    for (const RefColumn& r : references(account())) found.insert((r.table + u'.' + r.column).toLower());
    // Both differences are taken: added is what the rule catches without approval, gone is what
    // was approved and is no longer caught. Either one fails the test and is listed by name.
    QStringList added(QStringList(found.begin(), found.end())), gone(QStringList(approved.begin(), approved.end()));
    added.erase(std::remove_if(added.begin(), added.end(), [&](const QString& s) { return approved.contains(s); }), added.end());
    gone.erase(std::remove_if(gone.begin(), gone.end(), [&](const QString& s) { return found.contains(s); }), gone.end());
    EXPECT_TRUE(added.isEmpty()) << "review these account columns and add them to tests/data/delmerge_account_columns.txt: "
                                 << qPrintable(added.join(u' '));
    EXPECT_TRUE(gone.isEmpty()) << "no longer caught: " << qPrintable(gone.join(u' '));
    // The satellites that go with the account are no references; the unit challans and books
    // count only their own rows.
    EXPECT_FALSE(found.contains(QStringLiteral("maspay.id_mas")));
    for (const RefColumn& r : references(account()))
        if (r.table == u"tpuch" && r.column == u"ID_MAS") {
            EXPECT_EQ(r.condColumn, QStringLiteral("UNITCH"));
        }
}

TEST_F(DelMerge, MergeRepointsEachRuleAndLeavesTheMergedIdNowhere)
{
    mergeFixture();
    const Result c = check(account(), 10);
    ASSERT_TRUE(c.ok) << qPrintable(c.error);
    // One of the two tpuch rows counts, since the other is a unit challan. The S book is left out
    // for the same reason, and masgst and maspay because they go with the account.
    EXPECT_EQ(hitsText(c), QStringLiteral("magt:1 mastds:1 olgr:2 tcbl:1 tpuch:1"));
    EXPECT_EQ(c.hits[0].description, QStringLiteral("Agents and salesmen"));

    const Result m = merge(account(), 10, 20);
    ASSERT_TRUE(m.ok) << qPrintable(m.error);
    // The merge reports the same counts as the check did, with the mastds row included although
    // that one is deleted and not moved.
    EXPECT_EQ(hitsText(m), QStringLiteral("magt:1 mastds:1 olgr:2 tcbl:1 tpuch:1"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(uid, '=', ID_MAS ORDER BY uid) FROM tpuch"), QStringLiteral("1=20,2=10"));
    // The opening bill takes the survivor's agent; the invoice bill keeps its own.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(BN, '=', ID_MAS, '/', ID_MAGT ORDER BY euid) FROM olgr"), QStringLiteral("OP1=20/7,INV1=20/5"));
    EXPECT_EQ(one("SELECT ID_MAS FROM magt WHERE id = 5"), QStringLiteral("20"));
    EXPECT_EQ(one("SELECT CONCAT(ID_MAS, '/', ID_DISCAC) FROM tcbl"), QStringLiteral("30/20"));
    EXPECT_EQ(one("SELECT ID_MAS FROM mbook WHERE id = 4"), QStringLiteral("10"));   // a unit, not an account
    // The survivor keeps its own TDS settings; the merged account's go.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(id, '=', ID_MAS ORDER BY id) FROM mastds"), QStringLiteral("2=20"));
    // Counts cannot be negative, so a sum of 0 proves that each of them is 0.
    EXPECT_EQ(n("SELECT COUNT(*) FROM masgst WHERE id = 10") + n("SELECT COUNT(*) FROM maspay WHERE ID_MAS = 10"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM mas WHERE id = 10") + n("SELECT COUNT(*) FROM tmas WHERE id = 10"), 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tmas WHERE id = 20"), QStringLiteral("1"));

    // A sweep over every column of the rule, so a column without a line of its own above is
    // covered too. The condition has to be repeated here, because the unit challan still holds 10
    // rightly.
    for (const RefColumn& r : references(account())) {
        QString where = QStringLiteral("`%1` = 10").arg(r.column);
        // The join supplies the inner quotes and the pattern the outer ones: values a and b give
        // IN ('a','b').
        if (!r.condColumn.isEmpty()) where += QStringLiteral(" AND `%1` IN ('%2')").arg(r.condColumn, r.condValues.join(QStringLiteral("','")));
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2").arg(r.table, where)), 0) << qPrintable(r.table + u'.' + r.column);
    }
}

TEST_F(DelMerge, MastdsMovesToASurvivorThatHasNone)
{
    // Only the merged account has a TDS row here, so it is repointed and keeps its id 1, where the
    // test above saw it deleted.
    ok("INSERT INTO mastds (id, ID_MAS, TDSRATE) VALUES (1, 10, 1)");
    ASSERT_TRUE(merge(account(), 10, 20).ok);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(id, '=', ID_MAS) FROM mastds"), QStringLiteral("1=20"));
}

TEST_F(DelMerge, AnAccountWithZeroBalancesIsDeletedWithThem)
{
    // 0.004 is less than half a hundredth and must count as no balance, whereas the -0.01 of the
    // next test stops the delete.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (10, 2, 0.004), (20, 1, 5)");
    ok("INSERT INTO masgst (id, GSTDATA) VALUES (10, 'X')");
    const Result c = check(account(), 10);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.hits.isEmpty());
    EXPECT_TRUE(c.balances.isEmpty());
    ASSERT_TRUE(remove(account(), 10).ok);
    // The masgst count needs no WHERE, as the only row in it was that of account 10.
    EXPECT_EQ(n("SELECT COUNT(*) FROM mas WHERE id = 10") + n("SELECT COUNT(*) FROM tmas WHERE id = 10") +
                  n("SELECT COUNT(*) FROM masgst"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM tmas WHERE id = 20"), 1);
}

TEST_F(DelMerge, AnOpeningBalanceInAnyBranchStopsTheCheckAndTheDelete)
{
    // The zero in branch 1 must not hide the -0.01 in branch 2, and a negative balance counts as
    // much as a positive one.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (10, 2, -0.01)");
    ok("INSERT INTO olgr (euid, ID_MAS) VALUES (1, 10)");
    const Result c = check(account(), 10);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.refusal, Refusal::Balance);
    EXPECT_EQ(c.error, kOpeningBalanceFound);
    // Only the branch with a balance is listed. This is an ASSERT because the next line reads the
    // first element.
    ASSERT_EQ(c.balances.size(), 1);
    EXPECT_EQ(balanceLine(c.balances[0]), QStringLiteral("Opening Balance :       -0.01 Branch:2"));
    EXPECT_TRUE(c.hits.isEmpty());   // the references are not counted
    // The delete finds the balance by itself and does not depend on an earlier check; both tmas
    // rows are still there afterwards.
    EXPECT_EQ(remove(account(), 10).refusal, Refusal::Balance);
    EXPECT_EQ(n("SELECT COUNT(*) FROM tmas WHERE id = 10"), 2);
}

TEST_F(DelMerge, ABalanceEnteredAfterTheCheckIsCarriedBranchByBranch)
{
    // Branch 1 gives 10 + 0 = 10.00, branch 2 gets 100.50 though the survivor had no row there,
    // and branch 3 gives 5 - 25.25 = -20.25.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (10, 2, 100.50), (10, 3, -25.25), (20, 1, 10), (20, 3, 5)");
    // OPBAL in mas is the total over the branches, so it is set to match the tmas rows: 100.50 -
    // 25.25 = 75.25 here and 10 + 5 = 15 for the survivor. After the merge it must be 15 + 75.25 =
    // 90.25.
    ok("UPDATE mas SET OPBAL = 75.25 WHERE id = 10");
    ok("UPDATE mas SET OPBAL = 15 WHERE id = 20");
    // Unlike a delete, a merge is not refused because of a balance. It reports the two branches
    // that had one and their sum.
    const Result m = merge(account(), 10, 20);
    ASSERT_TRUE(m.ok) << qPrintable(m.error);
    EXPECT_EQ(m.balanceSum, Decimal::fromString(u"75.25"));
    EXPECT_EQ(m.balances.size(), 2);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(ID_MBRNCH, '=', OPBAL ORDER BY ID_MBRNCH) FROM tmas WHERE id = 20"),
              QStringLiteral("1=10.00,2=100.50,3=-20.25"));
    EXPECT_EQ(one("SELECT CONCAT(OPBAL) FROM mas WHERE id = 20"), QStringLiteral("90.25"));
}

TEST_F(DelMerge, ARefusedUpdateMidMergeLeavesEveryTableAsItWas)
{
    mergeFixture();
    // A balance in a branch the survivor lacks gives the merge one more write that has to be
    // undone.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 2, 40)");
    // The trigger makes the server refuse the tcbl update in the middle of the merge; its text
    // must come through in the error.
    ok("CREATE TRIGGER tcbl_refuse BEFORE UPDATE ON tcbl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cash rows are closed'");
    const QString before = snapshot();
    const Result m = merge(account(), 10, 20);
    EXPECT_FALSE(m.ok);
    EXPECT_EQ(m.refusal, Refusal::Server);
    EXPECT_TRUE(m.error.contains(QStringLiteral("cash rows are closed"))) << qPrintable(m.error);
    EXPECT_EQ(snapshot(), before);
    // Depth 0 shows that the failed merge closed its transaction, so later statements do not run
    // inside it.
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(DelMerge, RefusalsBeforeAnythingIsWritten)
{
    // The ID_MBOOK of 6 makes 30 a book's account, which may be neither merged nor deleted on its
    // own.
    ok("INSERT INTO mas (id, NAME, ID_MBOOK) VALUES (30, 'CASH', 6)");
    // All seven calls run while this array is being filled; the loop only reads their results. The
    // count of 3 at the end, accounts 10, 20 and 30, therefore speaks for all of them.
    struct Case { const char* what; Result r; Refusal want; } cases[] = {
        {"book account check", check(account(), 30), Refusal::Refused},
        {"book account merge", merge(account(), 30, 20), Refusal::Refused},
        {"book account delete", remove(account(), 30), Refusal::Refused},
        {"into itself", merge(account(), 10, 10), Refusal::Same},
        {"id 0 delete", remove(account(), 0), Refusal::Zero},
        {"into id 0", merge(account(), 10, 0), Refusal::Zero},
        {"gone", merge(account(), 10, 99), Refusal::Missing},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.r.ok) << c.what;
        EXPECT_EQ(c.r.refusal, c.want) << c.what;
    }
    EXPECT_EQ(check(account(), 30).error, QStringLiteral("Can't edit financial books"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM mas"), 3);
}

TEST_F(DelMerge, TheDeleteCountsAgainAndRefusesAReferenceAddedAfterTheCheck)
{
    const Result c = check(account(), 10);
    ASSERT_TRUE(c.ok && c.hits.isEmpty());
    // The row stands for another desktop's entry between the check and the delete. The earlier
    // result with no hits must not be relied on.
    ok("INSERT INTO tjll (euid, ID_TDSAC) VALUES (1, 10)");
    const Result d = remove(account(), 10);
    EXPECT_EQ(d.refusal, Refusal::Linked);
    EXPECT_EQ(hitsText(d), QStringLiteral("tjll:1"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM mas WHERE id = 10"), 1);
}

TEST_F(DelMerge, AnAgentOnlyAccountsNameMovesWithThem)
{
    // Agent 8 names agent 5 as its group. That link is not counted, so the only hit is account 10,
    // which SetUp gave to agent 5.
    ok("INSERT INTO magt (id, NAME, ID_MAGTGRP) VALUES (8, 'RAVI', 5)");
    const Def& agent = *def(QStringLiteral("agent"));
    const Result c = check(agent, 5);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(hitsText(c), QStringLiteral("mas:1"));   // id_magtgrp is no reference
    const Result m = merge(agent, 5, 8);
    ASSERT_TRUE(m.ok) << qPrintable(m.error);
    EXPECT_EQ(one("SELECT ID_MAGT FROM mas WHERE id = 10"), QStringLiteral("8"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(id ORDER BY id) FROM magt"), QStringLiteral("7,8"));
}

TEST_F(DelMerge, ATaxCategoryMergesOnlyIntoOneOfTheSameMarkAndType)
{
    // Category 3 differs from 1 in PURSAL alone, which is enough to refuse the merge. Category 2
    // agrees in both PURSAL and FTYPE and differs only in name.
    ok("INSERT INTO mstcat (id, NAME, PURSAL, FTYPE) VALUES (1, 'GST 5', 'S', 'C'), (2, 'GST 5%', 'S', 'C'), (3, 'GST 5 P', 'P', 'C')");
    ok("INSERT INTO mprd (id, NAME, ID_MSTCAT) VALUES (1, 'POPLIN', 1)");
    const Def& tax = *def(QStringLiteral("taxcategory"));
    EXPECT_EQ(merge(tax, 1, 3).refusal, Refusal::NotAlike);
    ASSERT_TRUE(merge(tax, 1, 2).ok);
    EXPECT_EQ(one("SELECT ID_MSTCAT FROM mprd"), QStringLiteral("2"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(id ORDER BY id) FROM mstcat"), QStringLiteral("2,3"));
}

TEST_F(DelMerge, BooksCashBooksGoWithTheirAccountAndOnlyLikeBooksMerge)
{
    // Book 6 and account 30 point at each other, through ID_MAS here and ID_MBOOK below. If either
    // link counted as a reference, the pair could never be deleted.
    ok("INSERT INTO mbook (id, TYPE, BOOK, NAME, ID_MAS) VALUES (6, 'C', 'CAS', 'CASH', 30), (7, 'S', 'SLI', 'SALES A', 0), "
       "(8, 'S', 'SLI', 'SALES B', 0), (9, 'P', 'PUR', 'PURCHASE', 0)");
    ok("INSERT INTO mas (id, NAME, ID_MBOOK) VALUES (30, 'CASH', 6)");
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (30, 1, 0)");
    const Def& book = *def(QStringLiteral("book"));

    // The book's own account is no reference, and its account's only link is the book itself.
    Result c = check(book, 6);
    ASSERT_TRUE(c.ok) << qPrintable(c.error);
    EXPECT_TRUE(c.hits.isEmpty()) << qPrintable(hitsText(c));
    // Something that names the account keeps both.
    ok("INSERT INTO zlgr (euid, ID_MAS) VALUES (1, 30)");
    EXPECT_EQ(hitsText(check(book, 6)), QStringLiteral("zlgr:1"));
    EXPECT_EQ(remove(book, 6).refusal, Refusal::Linked);
    ok("DELETE FROM zlgr");
    ASSERT_TRUE(remove(book, 6).ok);
    // Deleting the book also takes its account and the account's tmas row.
    EXPECT_EQ(n("SELECT COUNT(*) FROM mbook WHERE id = 6") + n("SELECT COUNT(*) FROM mas WHERE id = 30") +
                  n("SELECT COUNT(*) FROM tmas WHERE id = 30"), 0);

    ok("INSERT INTO mbook (id, TYPE, BOOK, NAME) VALUES (16, 'B', 'BNK', 'BANK')");
    // Books 16 and 7 are unlike as well, yet the answer is NoMerge: a bank book is not merged at
    // all, whatever the other book is.
    EXPECT_EQ(merge(book, 16, 7).refusal, Refusal::NoMerge);
    EXPECT_EQ(merge(book, 7, 9).refusal, Refusal::NotAlike);
    ok("INSERT INTO tslsh (uid, ID_MBOOK) VALUES (1, 7)");
    // Only ID_PSTBOOK names book 7 in this row, so the merge must change that column and leave the
    // 3 in ID_MBOOK: 3/8.
    ok("INSERT INTO zlgr (euid, ID_MBOOK, ID_PSTBOOK) VALUES (2, 3, 7)");
    const Result m = merge(book, 7, 8);
    ASSERT_TRUE(m.ok) << qPrintable(m.error);
    EXPECT_EQ(one("SELECT ID_MBOOK FROM tslsh"), QStringLiteral("8"));
    EXPECT_EQ(one("SELECT CONCAT(ID_MBOOK, '/', ID_PSTBOOK) FROM zlgr"), QStringLiteral("3/8"));
}

TEST_F(DelMerge, ACityMergeMovesTheAccountsAndAFailedDeleteMovesNone)
{
    // Rows 1 and 3 share the name SURAT. Accounts hold the city by name and not by id, so both
    // rows stand for the same accounts.
    ok("INSERT INTO marea (id, NAME, PIN, DISCT, PSTATE) VALUES (1, 'SURAT', '395002', 'SURAT', 'GUJARAT'), "
       "(2, 'UDHNA', '394210', 'SURAT DIST', 'GUJARAT S'), (3, 'SURAT', '395003', '', '')");
    // KMS is set so that the merge can be seen to leave it alone while it rewrites the city,
    // district, PIN and state.
    ok("UPDATE mas SET KMS = 12");
    CityResult a = cityAccounts(QStringLiteral("SURAT"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.accounts.size(), 2);
    EXPECT_FALSE(removeCity(QStringLiteral("SURAT")).ok);

    // With the city's delete refused, the accounts must still be in SURAT, so their move and the
    // delete succeed or fail together.
    ok("CREATE TRIGGER marea_refuse BEFORE DELETE ON marea FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'");
    const CityResult failed = mergeCity(QStringLiteral("SURAT"), 2);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, kCityDeleteFailed);
    EXPECT_EQ(n("SELECT COUNT(*) FROM mas WHERE CITY = 'SURAT'"), 2);
    ok("DROP TRIGGER marea_refuse");

    EXPECT_FALSE(mergeCity(QStringLiteral("SURAT"), 3).ok);   // a row of the same name
    ASSERT_TRUE(mergeCity(QStringLiteral("SURAT"), 2).ok);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT_WS('/', CITY, DISCT, PIN, PSTATE, KMS) ORDER BY id) FROM mas"),
              QStringLiteral("UDHNA/SURAT DIST/394210/GUJARAT S/12,UDHNA/SURAT DIST/394210/GUJARAT S/12"));
    // Both SURAT rows are gone, not just one, because the merged city is deleted by its name.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(NAME) FROM marea"), QStringLiteral("UDHNA"));
    // The two accounts now stand in UDHNA, so it cannot be deleted; the trailing blank in the name
    // does not change that.
    ASSERT_TRUE(removeCity(QStringLiteral("UDHNA ")).ok == false);
    ok("UPDATE mas SET CITY = ''");
    ASSERT_TRUE(removeCity(QStringLiteral("UDHNA")).ok);
    EXPECT_EQ(n("SELECT COUNT(*) FROM marea"), 0);
}

} // namespace

// ID_MPRD in tslsl names a product or a consumable depending on the BKTYPE of the line's book, 1
// or 4 here. Both masters use the ids 1 and 2, so a merge that ignored the book would move the
// wrong line.
TEST_F(DelMerge, SalesLinesOfConsumablesBooksNameConsumablesNotProducts)
{
    // SetUp does not empty tslsl and mcprd, so this test clears them itself, before and after.
    ok("DELETE FROM tslsl");
    ok("DELETE FROM mcprd");
    ok("INSERT INTO mbook (id, TYPE, BOOK, NAME, BKTYPE) VALUES (1, 'S', 'SLI', 'CLOTH SALES', 1), (2, 'S', 'SLI', 'CHEMICAL SALES', 4)");
    ok("INSERT INTO mprd (id, NAME) VALUES (1, 'POPLIN'), (2, 'POPLIN 2')");
    ok("INSERT INTO mcprd (id, NAME) VALUES (1, 'SODA'), (2, 'SODA 2')");
    ok("INSERT INTO tslsl (uid, ID_MBOOK, ID_MPRD) VALUES (1, 1, 1), (2, 2, 1)");
    const Def& product = *def(QStringLiteral("product"));
    const Def& consumable = *def(QStringLiteral("consumable"));
    ASSERT_TRUE(merge(product, 1, 2).ok);
    // Only the cloth line moved to product 2; the chemical line still says 1, which there means
    // SODA.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(ID_MBOOK, ':', ID_MPRD) ORDER BY uid) FROM tslsl"), QStringLiteral("1:2,2:1"));
    // The consumable 1 is still named by the chemical sale: its delete is refused, its merge moves it.
    EXPECT_FALSE(remove(consumable, 1).ok);
    ASSERT_TRUE(merge(consumable, 1, 2).ok);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(ID_MBOOK, ':', ID_MPRD) ORDER BY uid) FROM tslsl"), QStringLiteral("1:2,2:2"));
    ok("DELETE FROM tslsl");
    ok("DELETE FROM mcprd");
}
