// The registers' filter box: which lists narrow a run, the labels and "Reset Filter", the run
// rows written under a server key and removed when the run ends (also after a failed write), and
// the matching of a second firm's bills by name and city.
#include "connection.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "frmselemultimas.h"
#include "lbl.h"
#include "registerfilters.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// runRows() adds up one key's rows over these tables, and SetUp empties them, so a count shows
// only what the test itself wrote.
const char* kRunTables[] = {"tmpmas", "tmpagt", "tmpara", "tmpagm", "tmpsch", "tmpagrp", "tmpstates", "tmpgrp"};
// Each firm has its own copy of these. CREATE TABLE ... LIKE copies the columns and indexes but no
// rows, so SetUp has to fill both sides.
const char* kMasters[] = {"mas", "msch", "magm", "marea", "mstates", "magt", "magtgrp", "tslsh"};

// Two firms are set up: the test database itself and a second database made once for the suite. A
// test marks rows in the box's lists, writes them as a run and asks bills() which bill numbers of
// each firm pass. The same names stand under different ids in the two firms, so a match made by id
// would give the wrong bills for the second one.
class RegisterFilterTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base goes first, because the LIKE copies below read the masters of its database.
        DbTest::SetUpTestSuite();
        s_other = zavtest::uniqueDbName(QStringLiteral("regfirm"));
        Connection* c = Connection::get(ctx().compcn);
        QStringList sql{QStringLiteral("CREATE DATABASE ") + sqlIdent(s_other)};
        for (const char* t : kMasters) sql << QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_other), QLatin1String(t));
        ASSERT_EQ(c->exec(sql.join(QStringLiteral("; "))), 1) << c->lastError().toStdString();
    }
    static void TearDownTestSuite()
    {
        // Dropped before the base's own tear-down, while the connection can still be had. IF
        // EXISTS covers a set-up that stopped before the database was made, and the result is
        // ignored on purpose.
        if (Connection* c = Connection::get(ctx().compcn)) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + sqlIdent(s_other));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        own.fcode = QStringLiteral("OWN");
        // The own firm's database is named too, so that FirmList::table() can be asked for the
        // tables of either firm in the same way.
        own.compdb = db()->database();
        other.fcode = QStringLiteral("TWO");
        other.compdb = s_other;
        for (const char* t : kMasters) {
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            ok(QStringLiteral("DELETE FROM %1.%2").arg(sqlIdent(s_other), QLatin1String(t)));
        }
        for (const char* t : kRunTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Both firms have the same masters under other ids; SURAT has two city rows.
        for (const auto& [db, o] : {std::pair{QString(), 0}, std::pair{sqlIdent(s_other) + u'.', 20}}) {
            // The offset is 0 for the own firm and 20 for the second, so id(2) gives 2 in one and
            // 22 in the other.
            auto id = [o = o](int n) { return QString::number(n + o); };
            ok(QStringLiteral("INSERT INTO %1msch (id, name, schtype) VALUES (%2, 'SUNDRY DEBTORS', 1), (%3, 'OTHERS', 3)").arg(db, id(1), id(2)));
            ok(QStringLiteral("INSERT INTO %1magm (id, name) VALUES (%2, 'GROUP A'), (%3, 'GROUP B')").arg(db, id(1), id(2)));
            ok(QStringLiteral("INSERT INTO %1mstates (id, name) VALUES (%2, 'GUJARAT'), (%3, 'MAHARASHTRA')").arg(db, id(1), id(2)));
            // %6 and %7 are the two state ids. SURAT is both area 1 and area 5, each in GUJARAT,
            // so a join by city name meets it twice.
            ok(QStringLiteral("INSERT INTO %1marea (id, name, id_mstates) VALUES (%2, 'SURAT', %6), (%3, 'MUMBAI', %7), (%4, 'PUNE', %7), "
                              "(%5, 'AHMEDABAD', %6), (%8, 'SURAT', %6)")
                   .arg(db, id(1), id(2), id(3), id(4), id(1), id(2), id(5)));
            ok(QStringLiteral("INSERT INTO %1magtgrp (id, name) VALUES (%2, 'NORTH'), (%3, 'SOUTH')").arg(db, id(1), id(2)));
            ok(QStringLiteral("INSERT INTO %1magt (id, name, city, id_magtgrp) VALUES (%2, 'RAMESH', 'SURAT', %4), (%3, 'SURESH', 'MUMBAI', %5)")
                   .arg(db, id(1), id(2), id(1), id(2)));
        }
        // Own firm: five parties; the fifth's schedule is of another type, outside the pick list.
        ok(QStringLiteral("INSERT INTO mas (id, name, add1, city, id_msch, id_magm) VALUES (1, 'ALPHA', 'RING ROAD', 'SURAT', 1, 1), "
                          "(2, 'BETA', '', 'MUMBAI', 1, 2), (3, %1, '', 'PUNE', 1, 1), (4, 'ALPHA', '', 'MUMBAI', 1, 1), "
                          "(5, 'GAMMA', '', 'AHMEDABAD', 2, 1)")
               .arg(sqlq(kQuoted)));
        // Bill n belongs to party n. Agent 1 has A1, A3 and A5, agent 2 has A2 and A4; the
        // expected lists in the tests follow from this.
        ok(QStringLiteral("INSERT INTO tslsh (uid, bn, id_mas, id_magt) VALUES (1, 'A1', 1, 1), (2, 'A2', 2, 2), (3, 'A3', 3, 1), "
                          "(4, 'A4', 4, 2), (5, 'A5', 5, 1)"));
        // The second firm: the same names under other ids.
        ok(QStringLiteral("INSERT INTO %1.mas (id, name, city, id_msch, id_magm) VALUES (27, 'ALPHA', 'SURAT', 21, 21), "
                          "(28, 'ALPHA', 'MUMBAI', 21, 21), (29, 'BETA', 'MUMBAI', 21, 22), (30, %2, 'PUNE', 21, 21)")
               .arg(sqlIdent(s_other), sqlq(kQuoted)));
        // The bills go to parties 27 to 30 in turn. There is no GAMMA in this firm, so a filter
        // that only GAMMA meets lets none of these bills through.
        ok(QStringLiteral("INSERT INTO %1.tslsh (uid, bn, id_mas, id_magt) VALUES (1, 'B1', 27, 21), (2, 'B2', 28, 22), (3, 'B3', 29, 22), "
                          "(4, 'B4', 30, 21)")
               .arg(sqlIdent(s_other)));
    }
    // The bills of `firm` the run lets through, by number.
    QString bills(const RunFilterRows& run, const Firm& firm)
    {
        QStringList out;
        // match() is given the aliases h and m, which must be the ones this statement uses. The
        // sort by bill number makes the joined text fit for a plain comparison.
        const QString sql = QStringLiteral("SELECT h.bn FROM %1 h JOIN %2 m ON m.id = h.id_mas WHERE %3 ORDER BY h.bn")
                                .arg(FirmList::table(firm, QStringLiteral("tslsh")), FirmList::table(firm, QStringLiteral("mas")),
                                     run.match(firm, QStringLiteral("h"), QStringLiteral("m")));
        // A failed query gives a negative count. Without this check it would look like an empty
        // list, which one of the cases expects as its right answer.
        EXPECT_GE(db()->forEachRow(sql, [&out](const RawRow& r) { out << r.text(0); }), 0) << db()->lastError().toStdString();
        return out.join(u' ');
    }
    int runRows(const QString& key)
    {
        int n = 0;
        // With an empty key the count is taken under 0, which keeps the statement well formed.
        for (const char* t : kRunTables)
            n += db()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SESSONID = %2").arg(QLatin1String(t), key.isEmpty() ? QStringLiteral("0") : key)).toInt();
        return n;
    }
    // Marks rows without the pick window, by setting tik in the local table behind the filter's
    // list. Marks made earlier stay, so a test calls reset() between cases. A failing ASSERT
    // leaves only this helper, and the calling test runs on.
    static void mark(RegisterFilters& box, RegFilter f, const QString& where)
    {
        ResultSet* r = rs(regFilterDefs()[int(f)].list);
        ASSERT_TRUE(r);
        ASSERT_GE(local::exec(QStringLiteral("UPDATE %1 SET tik = '#' WHERE %2").arg(r->table(), where)), 0) << local::lastError().toStdString();
        // The update went past the result set and the box, so the rows already read are discarded
        // first and the label is worked out afterwards.
        r->invalidate();
        box.refreshLabel(f);
    }
    static inline QString s_other;
    // Holds a quote and a backslash, the two characters that break an SQL text when they are not
    // escaped.
    static inline const QString kQuoted = QStringLiteral("O'BRIEN \\ CO");
    Firm own, other;
};

TEST_F(RegisterFilterTest, ActivityLabelsAndReset)
{
    RegisterFilters box;
    ASSERT_TRUE(box.loaded(nullptr));
    EXPECT_EQ(rs(QStringLiteral("SelMasList2os"))->rowCount(), 4);   // GAMMA's schedule is of another type
    EXPECT_EQ(box.label(RegFilter::Cities)->text(), QStringLiteral("All Cities"));
    EXPECT_EQ(box.button(RegFilter::Cities)->text(), QStringLiteral("Selected Citeis"));

    struct Case { const char* where; bool active; const char* label; };
    // A filter counts as active only when some but not all of its rows are marked. With four
    // parties in the list, 0 and 4 marks are inactive and 1 is active.
    const Case cases[] = {
        {"1 = 0", false, "All Parties"},
        {"1 = 1", false, "Parties (4)"},          // every row marked narrows nothing either
        {"name = 'BETA'", true, "Parties (1)"},
    };
    for (const Case& c : cases) {
        box.reset();
        mark(box, RegFilter::Parties, QString::fromLatin1(c.where));
        EXPECT_EQ(box.active(RegFilter::Parties), c.active) << c.where;
        EXPECT_EQ(box.label(RegFilter::Parties)->text(), QLatin1String(c.label)) << c.where;
        RunFilterRows run;
        QString why;
        ASSERT_TRUE(run.write(db(), box.runNames(), &why)) << why.toStdString();
        // One marked party writes one row. An inactive filter writes none, even when all four rows
        // carry the mark.
        EXPECT_EQ(runRows(run.key()), c.active ? 1 : 0) << c.where;
        // Inactive: every bill whose links resolve, GAMMA's outside the list included.
        EXPECT_EQ(bills(run, own), c.active ? QStringLiteral("A2") : QStringLiteral("A1 A2 A3 A4 A5")) << c.where;
    }

    // Two filters are marked, so that one click has to clear more than a single list.
    mark(box, RegFilter::Agents, QStringLiteral("name = 'RAMESH'"));
    mark(box, RegFilter::States, QStringLiteral("name = 'GUJARAT'"));
    EXPECT_EQ(box.label(RegFilter::Agents)->text(), QStringLiteral("Agents (1)"));
    box.resetButton()->click();
    for (const RegFilterDef& d : regFilterDefs()) {
        EXPECT_EQ(box.label(d.filter)->text(), d.allLabel);
        EXPECT_FALSE(box.active(d.filter));
    }
    // Writing with nothing marked still succeeds; it just leaves no rows.
    RunFilterRows run;
    ASSERT_TRUE(run.write(db(), box.runNames(), nullptr));
    EXPECT_EQ(runRows(run.key()), 0);
}

TEST_F(RegisterFilterTest, MatchingAcrossFirmsByNameAndCity)
{
    RegisterFilters box;
    // own and other hold the expected bill numbers, joined by blanks as bills() returns them. An
    // empty text means that no bill passes.
    struct Case {
        RegFilter filter;
        const char* where;
        const char* own;
        const char* other;
    };
    // Each row alone, then a city and a state together.
    const Case cases[] = {
        {RegFilter::Parties, "name = 'ALPHA' AND city = 'SURAT'", "A1", "B1"},
        {RegFilter::Parties, "name LIKE 'O%'", "A3", "B4"},                       // a quote and a backslash
        {RegFilter::States, "name = 'GUJARAT'", "A1 A5", "B1"},
        {RegFilter::Agents, "name = 'SURESH'", "A2 A4", "B2 B3"},
        {RegFilter::AgentGroups, "name = 'NORTH'", "A1 A3 A5", "B1 B4"},
        {RegFilter::AccountGroups, "name = 'GROUP B'", "A2", "B3"},
        {RegFilter::Schedules, "name = 'OTHERS'", "A5", ""},
        {RegFilter::Cities, "name = 'PUNE'", "A3", "B4"},
    };
    for (const Case& c : cases) {
        box.reset();
        mark(box, c.filter, QString::fromLatin1(c.where));
        RunFilterRows run;
        QString why;
        ASSERT_TRUE(run.write(db(), box.runNames(), &why)) << why.toStdString();
        // The same run is matched against both firms. SURESH, for example, is agent 2 here and 22
        // in the second firm, and the bills are A2 A4 and B2 B3.
        EXPECT_EQ(bills(run, own), QLatin1String(c.own)) << c.where;
        EXPECT_EQ(bills(run, other), QLatin1String(c.other)) << c.where;
    }
    // The name is stored as it is, quote and backslash.
    {
        box.reset();
        mark(box, RegFilter::Parties, QStringLiteral("name LIKE 'O%'"));
        RunFilterRows run;
        ASSERT_TRUE(run.write(db(), box.runNames(), nullptr));
        // Read back straight from the run table, since a name escaped twice or not at all would
        // differ here.
        EXPECT_EQ(db()->scalar(QStringLiteral("SELECT NAME FROM tmpmas WHERE SESSONID = ") + run.key()).toString(), kQuoted);
    }
    // A city and a state: the union of their cities; SURAT's two city rows list A1 once.
    box.reset();
    mark(box, RegFilter::Cities, QStringLiteral("name = 'PUNE'"));
    // PUNE alone gives A3, and GUJARAT gives A1 and A5. If both had to hold at once, no bill would
    // be left.
    mark(box, RegFilter::States, QStringLiteral("name = 'GUJARAT'"));
    RunFilterRows run;
    ASSERT_TRUE(run.write(db(), box.runNames(), nullptr));
    EXPECT_EQ(bills(run, own), QStringLiteral("A1 A3 A5"));
    EXPECT_EQ(bills(run, other), QStringLiteral("B1 B4"));
}

TEST_F(RegisterFilterTest, RunKeysAndRowsGoneAfterTheRunAndAFailedWrite)
{
    RegisterFilters box;
    mark(box, RegFilter::Parties, QStringLiteral("name = 'BETA'"));
    mark(box, RegFilter::AccountGroups, QStringLiteral("name = 'GROUP A'"));
    QString first, second;
    {
        // Both runs live in this inner block, so that their end can be seen from outside it.
        RunFilterRows a, b;
        ASSERT_TRUE(a.write(db(), box.runNames(), nullptr));
        ASSERT_TRUE(b.write(db(), box.runNames(), nullptr));
        first = a.key();
        second = b.key();
        EXPECT_NE(first, second);      // two runs of one second keep their rows apart
        // One row for the party BETA and one for GROUP A.
        EXPECT_EQ(runRows(first), 2);
        EXPECT_EQ(runRows(second), 2);
        // Removing the first run by hand must leave the second one's rows alone. The second is
        // never removed by hand: its rows go when the object leaves the block.
        ASSERT_TRUE(a.remove());
        EXPECT_EQ(runRows(first), 0);
        EXPECT_EQ(runRows(second), 2);
    }
    EXPECT_EQ(runRows(second), 0);     // the run's end removes them

    // The group table refuses: the party rows already written go too, the server's words given.
    ok(QStringLiteral("RENAME TABLE tmpagm TO tmpagm_away"));
    RunFilterRows run;
    QString why;
    EXPECT_FALSE(run.write(db(), box.runNames(), &why));
    // Renamed back before the checks, because the SetUp of the next test deletes from this table.
    ok(QStringLiteral("RENAME TABLE tmpagm_away TO tmpagm"));
    EXPECT_TRUE(why.contains(QLatin1String("tmpagm"))) << why.toStdString();
    // Counted over all keys. The rows of the two earlier runs are gone by now, so zero means the
    // failed run left no party behind.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM tmpmas")).toInt(), 0);
}

TEST_F(RegisterFilterTest, PickWindowMarksTheList)
{
    RegisterFilters box;
    QString title;
    // Queued before pick(), which blocks in its modal window. The timer fires once that window's
    // event loop runs, and accept() lets pick() return.
    QTimer::singleShot(0, [&title] {
        auto* w = qobject_cast<frmselemultimas*>(QApplication::activeModalWidget());
        if (!w) return;
        title = w->windowTitle();
        dropdownlst* d = w->picker();
        d->text1()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->text1(), Qt::Key_Down);      // ALPHA MUMBAI, then ALPHA SURAT
        // Space goes to the list and not to the text box; it marks the row that the Down key
        // reached.
        QTest::keyClick(d->List1(), Qt::Key_Space);
        w->accept();
    });
    box.pick(RegFilter::Parties);
    EXPECT_EQ(title, QStringLiteral("Account Master"));
    EXPECT_EQ(box.label(RegFilter::Parties)->text(), QStringLiteral("Parties (1)"));
    const RunFilterNames names = box.runNames();
    // The picked row comes out as a pair of name and city. The city is needed because two parties
    // are called ALPHA.
    ASSERT_EQ(names.names[int(RegFilter::Parties)].size(), 1);
    EXPECT_EQ(names.names[int(RegFilter::Parties)][0].first, QStringLiteral("ALPHA"));
    EXPECT_EQ(names.names[int(RegFilter::Parties)][0].second, QStringLiteral("SURAT"));
}

} // namespace
