// The outstanding over several firms on the real server: two company-year databases built from
// the catalogue, a system database with their combined-report list, the screen's company
// connection an account that may only SELECT on both. The gathering's cut-offs, FIFO within a
// firm, the firm ticks acting at Refresh Data, parties one across firms by name and city, debit
// notes, and what a firm that cannot be read leaves.
#include "accrscreens.h"
#include "clist.h"
#include "dueshow3-mix-out.h"
#include "dueshow3.h"
#include "handover.h"
#include "lbl.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "printedline.h"
#include "workbookcells.h"
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <optional>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The suite builds the second firm, the system database and the reader account once; SetUp empties
// and refills the tables for each test. Test data goes in through the helpers on the connection
// that may write, while the screens work on the reader's connection, so a write by a screen to
// either company database fails on the server. The helpers' letters 'A' and 'B' stand for the two
// databases, not for the firm codes that a screen shows.
class MixDues : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_a = ctx().compdatabase;
        s_b = zavtest::uniqueDbName(Q("mixb"));
        s_sys = zavtest::uniqueDbName(Q("mixsys"));
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2").arg(sqlIdent(s_b), sqlIdent(s_sys))), 1);
        // The second firm has the first one's tables, which the catalogue built.
        QStringList tables;
        ASSERT_GE(c->forEachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1").arg(sqlq(s_a)),
                                [&](const RawRow& r) { tables << QString::fromUtf8(r.bytes(0)); }),
                  1);
        QStringList copy;
        // LIKE copies a table's columns and indexes but no rows, so the second firm starts empty.
        // The catalogue is thus built once and both firms have the same structure.
        for (const QString& t : tables) copy << QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(s_b), sqlIdent(t), sqlIdent(s_a));
        ASSERT_EQ(c->exec(copy.join(u';')), 1);
        // A reader of this process's own: suites run side by side.
        s_user = zavtest::uniqueDbName(Q("mixreader"));
        // Accounts belong to the server, not to a database, which is why the name has to be unique
        // and why dropping the databases doesn't remove them. Both host names are created because
        // the server may see a local connection as either one. The account name goes in as a
        // quoted string, the database names as identifiers.
        ASSERT_EQ(c->exec(QStringLiteral("CREATE USER %3@'127.0.0.1' IDENTIFIED BY 'Mix-7pw'; CREATE USER %3@'localhost' IDENTIFIED BY 'Mix-7pw'; "
                                         "GRANT SELECT ON %1.* TO %3@'127.0.0.1', %3@'localhost'; "
                                         "GRANT SELECT ON %2.* TO %3@'127.0.0.1', %3@'localhost'")
                              .arg(sqlIdent(s_a), sqlIdent(s_b), sqlq(s_user))),
                  1);
    }
    // IF EXISTS lets the clean-up run after a set-up that stopped half-way. The first firm's
    // database isn't dropped here, since the base class made it; the base teardown comes last
    // because the DROP statements still need its connection.
    static void TearDownTestSuite()
    {
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP USER IF EXISTS %3@'127.0.0.1'; DROP USER IF EXISTS %3@'localhost'; "
                                         "DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2")
                              .arg(sqlIdent(s_b), sqlIdent(s_sys), sqlq(s_user)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // The registry is emptied and filled again for each test; open() can make a screen only
        // after registerAccrScreens() has run.
        clearScreens();
        registerAccrScreens();
        clearSettings();
        // Both settings start at "no", so a test that needs one switched on says so itself, and
        // before it opens the screen.
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        ctx().lgrfirstdate = Q("20240401");
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        // The fcode, 'AA' or 'BB', is what comes out later as compcode in OUTPUT and in the
        // report's rows; the compcode '1' or '2' stored here is a different value. The ids give
        // the list its order: firm AA is row 0 of the list widget and row 1 of MixDBList.
        sys(QStringLiteral("DELETE FROM mixrpt; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (1, 'AA', %1, '1'), (2, 'BB', %2, '2')")
                .arg(sqlq(s_a), sqlq(s_b)));
        // The same masters in both firms under other ids: SHYAM first in, first out.
        for (const auto& [dbName, shift] : {std::pair{s_a, 0}, std::pair{s_b, 100}}) {
            const QString d = sqlIdent(dbName);
            // The tables outlive a test, so they are emptied first. With shift 0 the parties are
            // 10, 20 and 30, with shift 100 they are 110, 120 and 130, so a mix-up of ids between
            // the firms can't go unnoticed. The outvw of 1 makes RAM and SUPPLIER bill-wise;
            // SHYAM's 0 makes its dues come from the ledger.
            ok(QStringLiteral("DELETE FROM %1.olgr; DELETE FROM %1.zlgr; DELETE FROM %1.tmas; DELETE FROM %1.mas; DELETE FROM %1.msch; "
                              "DELETE FROM %1.magt; DELETE FROM %1.magtgrp; DELETE FROM %1.magm; DELETE FROM %1.tdrnh; DELETE FROM %1.tdrnl; "
                              "INSERT INTO %1.msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
                              "INSERT INTO %1.magtgrp (id, name, city) VALUES (1, 'NORTH', 'SURAT'); "
                              "INSERT INTO %1.magt (id, name, city, id_magtgrp) VALUES (1, 'AGENT A', 'SURAT', 1); "
                              "INSERT INTO %1.magm (id, name) VALUES (1, 'GROUP A'); "
                              "INSERT INTO %1.mas (id, name, city, add1, id_msch, id_magt, id_magm, outvw) VALUES "
                              "(%2 + 10, 'RAM TRADERS', 'SURAT', 'RING ROAD', 1, 1, 1, 1), (%2 + 20, 'SHYAM MILLS', 'SURAT', '', 1, 1, 1, 0), "
                              "(%2 + 30, 'SUPPLIER', 'SURAT', '', 2, 1, 1, 1)")
                   .arg(d, QString::number(shift)));
        }
        DsnParams dsn = readDsn(zavtest::dsnPath());
        dsn.uid = s_user;
        const QString pw = Q("Mix-7pw");
        // Saved before the reader is opened: if the opening fails, gtest still runs TearDown,
        // which then has the right connection to put back.
        m_keep = ctx().compcn;
        m_reader = Connection::openDsn(dsn, s_a, &pw);
        ASSERT_GT(m_reader, 0) << qPrintable(Connection::lastOpenError());
        // From here the screens find the reader in the context, while ok() goes on writing through
        // m_keep.
        ctx().compcn = m_reader;
    }
    void TearDown() override
    {
        // The context gets its own connection back before the reader is closed, so it doesn't
        // point at a closed one, and the base teardown finds what it had at the start.
        ctx().compcn = m_keep;
        Connection::close(m_reader);
        system.reset();
        clearScreens();
        DbTest::TearDown();
    }
    // m_keep is 0 until SetUp has saved the connection, so the first inserts go through the
    // context's own. A failed ASSERT leaves only this helper: the test is marked as failed but
    // runs on.
    void ok(const QString& sql) { ASSERT_EQ(Connection::get(m_keep ? m_keep : ctx().compcn)->exec(sql), 1) << qPrintable(sql); }
    void sys(const QString& sql) { ASSERT_EQ(Connection::get(ctx().softcon)->exec(sql), 1) << qPrintable(sql); }
    static QString firm(char f) { return sqlIdent(f == 'A' ? s_a : s_b); }
    // Must agree with the shift in SetUp: id('B', 10) is 110, RAM's account in the second firm.
    static qint64 id(char f, int party) { return party + (f == 'A' ? 0 : 100); }
    // A bill-wise row of RAM (10) or SUPPLIER (30).
    void bw(char f, int party, const char* date, const char* bn, const char* amt, const char* taxable = "0", const char* addless = "0",
            const char* bndt = nullptr)
    {
        // The sign carries the meaning: "-1000" is a bill of 1000.00 that the party owes, "400" is
        // money received. A receipt settles a bill when it has the same bn and passes the bill's
        // own date as bndt; without bndt the row's date is used. One arg() call fills the nine
        // places, so a percent sign inside a value isn't taken for a place. The %9 for bndt stands
        // early in VALUES but is still the ninth argument.
        ok(QStringLiteral("INSERT INTO %1.olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, taxonamt, bnadlamt, drrem) "
                          "VALUES (%2, 5, %3, 1, %4, %9, %5, %6, %7, %8, '')")
               .arg(firm(f), QString::number(++m_uid), QString::number(id(f, party)), sqlq(QLatin1String(date)), sqlq(QLatin1String(bn)),
                    QLatin1String(amt), QLatin1String(taxable), QLatin1String(addless), sqlq(QLatin1String(bndt ? bndt : date))));
    }
    // A ledger line of SHYAM (20).
    void lg(char f, const char* date, const char* bn, const char* amt)
    {
        // Same signs as in bw(): negative is a bill, positive a payment. There is no bill date to
        // give, since SHYAM's payments are set against its bills by age and not by number.
        ok(QStringLiteral("INSERT INTO %1.zlgr (uid, id_mbook, id_mas, date, bn, amt, desa) VALUES (%2, 5, %3, %4, %5, %6, 'LINE')")
               .arg(firm(f), QString::number(++m_uid), QString::number(id(f, 20)), sqlq(QLatin1String(date)), sqlq(QLatin1String(bn)),
                    QLatin1String(amt)));
    }
    // A pending debit-note memo of RAM with two bill lines.
    void memo(char f, int slno, const char* netamt, const char* date = "20250310")
    {
        // One uid joins the header to its lines. The blanks around ' 102 ' are deliberate: the
        // remark is expected as "BN:101,102", which holds only if the numbers are trimmed.
        const QString uid = QString::number(++m_uid);
        ok(QStringLiteral("INSERT INTO %1.tdrnh (uid, id_mbook, slno, date, id_mas, netamt) VALUES (%2, 9, %3, %4, %5, %6); "
                          "INSERT INTO %1.tdrnl (uid, enttype, bn) VALUES (%2, 1, '101'), (%2, 1, ' 102 ')")
               .arg(firm(f), uid, QString::number(slno), sqlq(QLatin1String(date)), QString::number(id(f, 10)), QLatin1String(netamt)));
    }
    static DueOptions options(const char* kind = "MAS")
    {
        DueOptions o;
        o.rcvbl = true;
        o.FltrMasName = QLatin1String(kind);
        // Both cut-offs are the same day unless a test moves one. The ages expected in the prints
        // count back from it: a bill of 10/01/2025 is 80 days old on 31/03/2025.
        o.date1 = o.partdate1 = QDate(2025, 3, 31);
        return o;
    }
    template <class T = dueshow3_mix_out>
    std::unique_ptr<T> open(const DueOptions& o, const char* module = "forms\\accr\\dueshow3-mix-out")
    {
        // The options must be handed over before makeScreen(), because the screen gathers its dues
        // while opening; the tests read OUTPUT straight after this call. The check is an EXPECT
        // because gtest's ASSERT can't be used in a function that returns a value. A wrong module
        // name therefore gives a null pointer.
        handover().dueopts = o;
        std::unique_ptr<QDialog> d = makeScreen(QLatin1String(module));
        auto* s = dynamic_cast<T*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<T>(s);
    }
    // OUTPUT as "Cmp|date|bill|bill amount|part amount|remark" lines, blanks left out.
    static QStringList lines()
    {
        QStringList out;
        ResultSet* r = rs(Q("OUTPUT"));
        // The one-firm screen's OUTPUT need not have this column; its lines then begin with an
        // empty field, as "|10/01/2025|B1|...".
        const bool cmp = r && r->hasColumn(Q("compcode"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const auto v = [&](const char* c) { return r->valueAt(i, QLatin1String(c)).toString().trimmed(); };
            // Spacer rows have no bdate and are dropped. In total and summary rows bdate is a run
            // of dashes, so the name takes its place: the party total of 1500 reads "|-::- P a r t
            // y  T o t a l -::-|---------------|1500.00|0.00|".
            if (v("bdate").isEmpty()) continue;
            out << QStringList{cmp ? v("compcode") : QString(), v("bdate").startsWith(u'-') ? v("NAME") : v("bdate"), v("bn"),
                               numOf(r->valueAt(i, Q("bamt"))).toString(2), numOf(r->valueAt(i, Q("pamt"))).toString(2), v("rem")}
                       .join(u'|');
        }
        return out;
    }
    void said(const char* text)
    {
        // Exactly one message must have been shown since the last clear. Clearing at the end lets
        // a test call this again for the next message, so two steps that each speak must have a
        // said() between them.
        ASSERT_EQ(responder.shown().size(), 1) << (responder.shown().isEmpty() ? "" : responder.shown()[0].text.toStdString());
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        responder.clear();
    }
    // Static because the suite set-up fills them once for many tests. MixPrints inherits that
    // set-up, so gtest runs it again for that suite and the names are assigned anew.
    static QString s_a, s_b, s_sys, s_user;
    std::optional<zavtest::SystemDatabase> system;
    // gtest makes a new fixture object for each test, so m_uid starts at 0 again; that is no clash
    // because SetUp has emptied the tables. The one counter serves both firms and all the row
    // helpers.
    int m_keep = 0, m_reader = 0, m_uid = 0;
};
QString MixDues::s_a, MixDues::s_b, MixDues::s_sys, MixDues::s_user;

const char* const kPartyTotal = "-::- P a r t y  T o t a l -::-";
const char* const kGrand = "-::- G R A N D  T O T A L -::-";

TEST_F(MixDues, OneNameAndCityIsOnePartyAcrossFirms)
{
    bw('A', 10, "20250110", "B1", "-1000");
    bw('B', 10, "20250105", "B7", "-300");
    bw('B', 10, "20250120", "B8", "-200");
    auto s = open(options());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(s->windowTitle(), Q("Receiveable Dues"));
    EXPECT_EQ(s->listCaption()->text(), Q("Party List"));
    EXPECT_EQ(s->nameLabel()->text(), Q("RAM TRADERS SURAT"));
    // The bills of both firms stand in one list by date, 5, 10 and 20 January, and share one party
    // total: 300 + 1000 + 200 = 1500. With a single party the grand total is the same.
    EXPECT_EQ(lines(), QStringList({"BB|05/01/2025|B7|300.00|0.00|", "AA|10/01/2025|B1|1000.00|0.00|",
                                    "BB|20/01/2025|B8|200.00|0.00|", QStringLiteral("|%1|---------------|1500.00|0.00|").arg(Q(kPartyTotal)),
                                    QStringLiteral("|%1|---------------|1500.00|0.00|").arg(Q(kGrand))}));
    EXPECT_EQ(s->grid()->colsheading.section(u',', 0, 2), Q("Party Name,Cmp,Date"));

    // Another city, another letter case, another first address line.
    ok(QStringLiteral("UPDATE %1.mas SET city = 'MUMBAI' WHERE id = 110").arg(firm('B')));
    auto city = open(options());
    EXPECT_EQ(city->entries().size(), 2);
    // The names now differ in letter case alone and still make two parties, so the comparison is
    // exact, even where the server's own collation would treat them as equal.
    ok(QStringLiteral("UPDATE %1.mas SET city = 'SURAT', name = 'Ram Traders' WHERE id = 110").arg(firm('B')));
    auto letterCase = open(options());
    ASSERT_EQ(letterCase->entries().size(), 2);
    EXPECT_EQ(letterCase->entries()[1].name, Q("Ram Traders"));
    // The first address line splits the party list but not the dues: there are two entries, and
    // either one shows the same five lines with the bills of both firms, because name and city
    // agree again.
    ok(QStringLiteral("UPDATE %1.mas SET name = 'RAM TRADERS', add1 = 'STATION ROAD' WHERE id = 110").arg(firm('B')));
    auto twice = open(options());
    ASSERT_EQ(twice->entries().size(), 2);
    const QStringList first = lines();
    EXPECT_EQ(first.size(), 5);
    ASSERT_TRUE(twice->next());
    EXPECT_EQ(twice->currentEntry().add1, Q("STATION ROAD"));
    EXPECT_EQ(lines(), first);
    // Stepping past the last entry is refused with a message and doesn't wrap round to the first.
    EXPECT_FALSE(twice->next());
    said("End of List ");
}

TEST_F(MixDues, FifoStaysInItsFirmAndUntickingActsAtRefresh)
{
    // If payments crossed firms, these 300 would reduce the bill of 500 in BB to 200. The expected
    // row keeps both figures, 500.00 owed and 300.00 paid.
    lg('A', "20250201", "R1", "300");     // SHYAM pays in AA
    lg('B', "20250101", "S1", "-500");    // and owes a bill in BB
    bw('B', 10, "20250105", "B7", "-300");
    memo('B', 12, "1180.00");
    DueOptions o = options();
    o.is_drnlist1 = true;
    o.sumonly1 = true;   // every party
    auto s = open(o);
    ResultSet* out = rs(Q("OUTPUT"));
    ASSERT_TRUE(out);
    QStringList parties;
    for (int i = 1; i <= out->rowCount(); ++i)
        parties << out->valueAt(i, Q("NAME")).toString().trimmed() + u'|' + numOf(out->valueAt(i, Q("bamt"))).toString(2) + u'|'
                       + numOf(out->valueAt(i, Q("pamt"))).toString(2);
    // RAM's 1480 is the bill of 300 and the memo of 1180, both in BB. The third row is the blank
    // spacer that lines() would have dropped, which is why the rows are read directly here.
    EXPECT_EQ(parties, QStringList({"RAM TRADERS|1480.00|0.00", "SHYAM MILLS|500.00|300.00", "|0.00|0.00",
                                    QStringLiteral("%1|1980.00|300.00").arg(Q(kGrand))}));
    // BB unticked: nothing changes until Refresh Data.
    s->firmList()->setCurrentRow(1);
    // The list widget counts from 0 and the result set from 1, so BB is row 1 here and row 2 in
    // MixDBList. A blank tik means unticked.
    QTest::keyClick(s->firmList(), Qt::Key_Space);
    EXPECT_EQ(rs(Q("MixDBList"))->valueAt(2, Q("tik")).toString().trimmed(), QString());
    // Showing an entry works from the dues gathered at opening, so the four rows are still there
    // although BB is no longer ticked.
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 4);
    ASSERT_TRUE(s->refreshData());
    // RAM had rows in BB alone and is gone. SHYAM keeps its payment in AA, with no bill to set it
    // against: 0.00 owed, 300.00 paid.
    EXPECT_EQ(lines(), QStringList({"|SHYAM MILLS|----------|0.00|300.00|", QStringLiteral("|%1|----------|0.00|300.00|").arg(Q(kGrand))}));
    for (const MixRow& r : s->report().rows()) EXPECT_EQ(r.compcode, Q("AA"));
}

TEST_F(MixDues, CutOffsWithAndWithoutNetOutstanding)
{
    bw('A', 10, "20250301", "B1", "-1000");
    // The row's own date is 5 April; the last argument, 1 March, is the date of bill B1 that ties
    // the receipt to it.
    bw('A', 10, "20250405", "B1", "400", "0", "0", "20250301");   // after the as-on date, before the part-upto date
    bw('A', 10, "20250410", "B2", "-700");    // a bill after the as-on date
    lg('A', "20250410", "S9", "-250");        // a FIFO bill after it
    struct Case {
        bool net;
        QStringList lines;
    };
    // With the setting off, bills count up to 31 March but receipts up to 15 April: 1000 - 400 =
    // 600, and the star marks a bill that is partly paid. With it on, the April receipt is left
    // out and B1 stands at 1000 without a star. B2 of 10 April is missing from both.
    const Case cases[] = {
        {false, {"AA|01/03/2025|B1 *|600.00|0.00|", QStringLiteral("|%1|---------------|600.00|0.00|").arg(Q(kPartyTotal)),
                 QStringLiteral("|%1|---------------|600.00|0.00|").arg(Q(kGrand))}},
        {true, {"AA|01/03/2025|B1|1000.00|0.00|", QStringLiteral("|%1|---------------|1000.00|0.00|").arg(Q(kPartyTotal)),
                QStringLiteral("|%1|---------------|1000.00|0.00|").arg(Q(kGrand))}},
    };
    for (const Case& c : cases) {
        // Set before the screen is opened, since the dues are gathered during opening.
        setSetting(Q("NETOSINPRNT"), SettingValue::yesNo(c.net));
        DueOptions o = options();
        o.partdate1 = QDate(2025, 4, 15);
        auto s = open(o);
        EXPECT_EQ(lines(), c.lines) << c.net;
        // Nothing of SHYAM: its only bill is after the as-on date (off), or not read at all (on).
        for (const MixEntry& e : s->entries()) EXPECT_NE(e.name, Q("SHYAM MILLS")) << c.net;
    }
}

TEST_F(MixDues, DebitNotesAmongTheBillsAndInTheOneFirmScreen)
{
    bw('A', 10, "20250110", "B1", "-1000");
    memo('A', 12, "1180.00");
    memo('A', 13, "50.00");
    // The cancelled memo must add nothing: with its 50.00 the party total would be 2230 and not
    // 2180.
    ok(QStringLiteral("UPDATE %1.tdrnh SET iscancel = 1 WHERE slno = 13").arg(firm('A')));
    DueOptions o = options();
    o.is_drnlist1 = true;
    auto s = open(o);
    // The memo takes its place by date among the bills. Its number is padded to five places after
    // the dash, so 12 gives "DRN-   12".
    const QStringList want = {"AA|10/01/2025|B1|1000.00|0.00|", "AA|10/03/2025|DRN-   12|1180.00|0.00|BN:101,102",
                              QStringLiteral("|%1|---------------|2180.00|0.00|").arg(Q(kPartyTotal)),
                              QStringLiteral("|%1|---------------|2180.00|0.00|").arg(Q(kGrand))};
    EXPECT_EQ(lines(), want);

    // The one-firm screen with "Dr Note in Bill List" lists this firm's memo alike.
    ctx().debsch = Q(",         1");
    // The one-firm screen is opened on the connection that may write, and the reader is put back
    // at once.
    ctx().compcn = m_keep;
    auto one = open<dueshow3>(o, "forms\\accr\\dueshow3_drnote");
    ctx().compcn = m_reader;
    QStringList single;
    // These lines begin with an empty firm field, so "AA" is put in front to make them comparable.
    // Only the bill and the memo are compared, since the totals of the combined screen carry no
    // firm.
    for (const QString& l : lines()) single << QStringLiteral("AA") + l;
    EXPECT_EQ(single.mid(0, 2), want.mid(0, 2));
}

TEST_F(MixDues, NoFirmTickedAndFirmsThatCannotBeRead)
{
    bw('A', 10, "20250110", "B1", "-1000");
    bw('B', 10, "20250105", "B7", "-300");
    auto s = open(options());
    const QStringList earlier = lines();
    ASSERT_EQ(earlier.size(), 4);

    // A firm whose database is missing or not readable, or whose name is no plain name: its
    // message at opening and at each Refresh Data, nothing combined.
    const QString gone = zavtest::uniqueDbName(Q("mixgone"));
    // The first name is well formed but has no database behind it. The second holds a backtick and
    // a semicolon, and must come back as a wrong database name without any part of it being run as
    // SQL.
    for (const auto& [compdb, text] : {std::pair{gone, QStringLiteral("Firm CC: Unknown database '%1'").arg(gone)},
                                       std::pair{Q("x`; DROP"), Q("Firm CC: Incorrect database name 'x`; DROP'")}}) {
        sys(QStringLiteral("DELETE FROM mixrpt WHERE id = 3; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (3, 'CC', %1, '3')")
                .arg(sqlq(compdb)));
        auto c = open(options());
        said(qPrintable(text));
        // One firm that can't be read empties the whole result, although AA and BB are readable: a
        // total without firm CC would look complete and be wrong.
        EXPECT_TRUE(c->report().rows().isEmpty());
        EXPECT_FALSE(c->refreshData());
        said(qPrintable(text));
    }
    // A third firm readable at opening, its database dropped before Refresh Data: the earlier
    // dues and lines stay.
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(gone)));
    // The ten tables that SetUp empties. The copies have no rows, so the third firm adds nothing
    // and the lines must equal the earlier ones.
    for (const char* t : {"olgr", "zlgr", "tmas", "mas", "msch", "magt", "magtgrp", "magm", "tdrnh", "tdrnl"})
        ok(QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(gone), QLatin1String(t), firm('A')));
    // The reader's rights were given for each database by name, so the new one needs its own grant
    // before the screen can read it.
    ok(QStringLiteral("GRANT SELECT ON %1.* TO %2@'127.0.0.1', %2@'localhost'").arg(sqlIdent(gone), sqlq(s_user)));
    sys(QStringLiteral("UPDATE mixrpt SET compdb = %1 WHERE id = 3").arg(sqlq(gone)));
    auto three = open(options());
    EXPECT_TRUE(responder.shown().isEmpty());
    ASSERT_EQ(lines(), earlier);
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(gone)));
    EXPECT_FALSE(three->refreshData());
    said(qPrintable(QStringLiteral("Firm CC: Unknown database '%1'").arg(gone)));
    // A failed refresh must not leave half a result: the lines on display and the two gathered
    // rows, B1 and B7, are still those of the opening.
    EXPECT_EQ(lines(), earlier);
    EXPECT_EQ(three->report().rows().size(), 2);

    // No firm ticked: nothing combined, Show and Next say so.
    sys(Q("DELETE FROM mixrpt WHERE id = 3"));
    auto none = open(options());
    for (int row : {0, 1}) none->toggleFirm(row);
    // Having no firm ticked isn't a failure: the refresh succeeds with an empty result, and a
    // message comes only when the user tries to show an entry or step on.
    ASSERT_TRUE(none->refreshData());
    EXPECT_TRUE(none->entries().isEmpty());
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 0);
    EXPECT_FALSE(none->showEntry());
    said("Error in Outstanding Genration");
    EXPECT_FALSE(none->next());
    said("End of List ");
}

TEST_F(MixDues, CurrentFirmMissingFromTheListIsSaidAtEachRefresh)
{
    bw('A', 10, "20250110", "B1", "-1000");
    bw('B', 10, "20250105", "B7", "-300");
    // Firm AA is the one the connection is on; without its row in the list the screen warns but
    // still combines what is listed. That is why refreshData() returns true below and the message
    // comes all the same.
    sys(Q("DELETE FROM mixrpt WHERE id = 1"));
    auto s = open(options());
    said("Current Company not found in mix report list, please set in Mix Report parameters");
    EXPECT_EQ(lines().first(), Q("BB|05/01/2025|B7|300.00|0.00|"));
    ASSERT_TRUE(s->refreshData());
    said("Current Company not found in mix report list, please set in Mix Report parameters");
}

// The party's fields are read once for each account and agent a firm's rows name: each bill keeps
// the agent of its own row, and one account id in two firms keeps each firm's master.
TEST_F(MixDues, EachRowKeepsTheFieldsOfItsOwnFirmAccountAndAgent)
{
    setSetting(Q("AGTINCSBNK"), SettingValue::yesNo(true));   // the bill row's agent
    ok(QStringLiteral("INSERT INTO %1.magt (id, name, city, id_magtgrp) VALUES (2, 'AGENT B', 'VAPI', 1)").arg(firm('A')));
    // Account 50 has the same id in both firms, without the usual shift of 100. Fields remembered
    // by account id alone would give both firms the name read first.
    for (char f : {'A', 'B'})
        ok(QStringLiteral("INSERT INTO %1.mas (id, name, city, id_msch, id_magt, id_magm, outvw) VALUES (50, %2, 'SURAT', 1, 1, 1, 1)")
               .arg(firm(f), sqlq(f == 'A' ? Q("FIRST MILLS") : Q("SECOND MILLS"))));
    bw('A', 10, "20250110", "B1", "-1000");
    bw('A', 10, "20250111", "B2", "-500");
    // B2 lies between B1 and B3 of the same account and has another agent, so fields remembered by
    // account alone, or carried over from the row before, would show up as a wrong agent on B2 or
    // B3.
    ok(QStringLiteral("UPDATE %1.olgr SET id_magt = 2 WHERE bn = 'B2'").arg(firm('A')));
    bw('A', 10, "20250112", "B3", "-200");
    // Written out instead of calling bw(), which would turn account 50 into 150 in the second
    // firm.
    for (char f : {'A', 'B'})
        ok(QStringLiteral("INSERT INTO %1.olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, drrem) "
                          "VALUES (%2, 5, 50, 1, '20250115', '20250115', 'C1', -100, '')")
               .arg(firm(f), QString::number(++m_uid)));
    auto s = open(options());
    QStringList got;
    for (const MixRow& r : s->report().rows())
        got << QStringList{r.compcode, r.bn.trimmed(), r.NAME.trimmed(), r.agtname.trimmed(), r.agtcity.trimmed()}.join(u'|');
    // Sorted because the test is about the fields of each row, not about the order of the report.
    got.sort();
    EXPECT_EQ(got, QStringList({"AA|B1|RAM TRADERS|AGENT A|SURAT", "AA|B2|RAM TRADERS|AGENT B|VAPI", "AA|B3|RAM TRADERS|AGENT A|SURAT",
                                "AA|C1|FIRST MILLS|AGENT A|SURAT", "BB|C1|SECOND MILLS|AGENT A|SURAT"}));
}

// ---- the prints ----

// RAM owes bills 125 and 126 in firm AB and has paid 400 ahead in firm CD, at 18% a year; its
// phones and folios differ between the firms.
class MixPrints : public MixDues {
protected:
    void SetUp() override
    {
        MixDues::SetUp();
        // The codes change so that the prints can be told from the screen tests: the firm columns
        // and bill prefixes must show AB and CD, which come from this list.
        sys(Q("UPDATE mixrpt SET fcode = 'AB' WHERE id = 1; UPDATE mixrpt SET fcode = 'CD' WHERE id = 2"));
        ctx().compname = Q("ZAV TEST MILLS");
        ctx().compadd1 = Q("RING ROAD");
        ctx().compadd2.clear();
        ctx().compcity = Q("SURAT");
        bw('A', 10, "20250110", "125", "-1000");
        bw('A', 10, "20250201", "126", "-450");
        // No bill has the number R9, so the 400 stays an advance of its own and isn't set against
        // 125 or 126.
        bw('B', 10, "20250115", "R9", "400");
        // Each firm holds something the other lacks: the mobile number is in CD alone, the agent's
        // phones in AB alone, and the folios are A12 and B7. The prints can so be checked for
        // which firm a field was taken from.
        ok(QStringLiteral("UPDATE %1.mas SET phone1 = '98250 11111', lfno = 'A12', intrate = 18 WHERE id = 10; "
                          "UPDATE %2.mas SET phone1 = '98250 22222', smsno = 9825033333, lfno = 'B7', intrate = 18 WHERE id = 110; "
                          "UPDATE %1.magt SET phone = '0261 1111', phone2 = '0261 2222'")
               .arg(firm('A'), firm('B')));
    }
    // The one workbook written since the last call, read; excel/ emptied.
    Sheet printed() { return takeWorkbook(folder); }
    QByteArray osprint() const { return fileBytes(folder.path() + Q("/osprint.txt")); }
    zavtest::ReportFolder folder;
};

TEST_F(MixPrints, Style1WithFirmColumnsAndInterest)
{
    DueOptions o = options();
    auto s = open(o);
    ASSERT_EQ(s->printLayout(), DueLayout::Style1);
    ASSERT_TRUE(s->print());
    const Sheet p = printed();
    EXPECT_TRUE(p.titleRows(7));
    EXPECT_TRUE(p.raw.contains(Q("x:Left=\"0.40\"")));
    EXPECT_EQ(p.row(5), Q("Out Standing  of :RAM TRADERS"));
    EXPECT_EQ(p.row(6), Q("AS ON DATE : 31/03/2025"));
    EXPECT_EQ(p.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|FIRM|REF NO|PART DATE|AMOUNT|FIRM|REMARK"));
    // Columns are fitted whatever "Autofit Excel Columns" says.
    ASSERT_EQ(p.widths.size(), 10);
    EXPECT_NE(p.widths, QStringList(10, Q("65")));
    // Phones and folios of both firms are gathered under the party. Bills run down the left and
    // payments down the right, each with its firm; R9 shares a line with 125 only because both are
    // first in their column. The net due is 1450 - 400 = 1050.
    const QStringList want = {
        "1.  RAM TRADERS, SURAT",
        "98250 11111  9825033333 98250 22222  , Folio:A12 B7",
        "10/01/2025|125|1000.00|80.00|AB|R9|15/01/2025|400.00|CD",
        "01/02/2025|126|450.00|58.00|AB",
        "Party Total||1450.00|||||400.00",
        "Net Due of Party : 1050.00",
        "Grand Total||1450.00|||||400.00",
        "Total Due : 1050.00",
    };
    EXPECT_EQ(p.from(8), want);

    // Interest: two more columns and the net interest of the party and of all.
    o.intp1 = true;
    auto i = open(o);
    ASSERT_TRUE(i->print());
    const Sheet q = printed();
    EXPECT_EQ(q.row(7), Q("BILL DATE|BILL NO|AMOUNT|DAYS|FIRM|REF NO|PART DATE|AMOUNT|FIRM|REMARK|INT.D|INT.C"));
    const QStringList body = q.from(8);
    ASSERT_EQ(body.size(), 8);
    // Interest is amount x 18% x days / 365: 1000 for 80 days gives 39.45, and 400 for 75 days
    // gives 14.79. With 12.87 on bill 126 the net is 39.45 + 12.87 - 14.79 = 37.53, a debit.
    EXPECT_EQ(body[2], Q("10/01/2025|125|1000.00|80.00|AB|R9|15/01/2025|400.00|CD||39.45|14.79"));
    EXPECT_EQ(body[3], Q("01/02/2025|126|450.00|58.00|AB||||||12.87"));
    EXPECT_EQ(body[4], Q("Party Total||1450.00|||||400.00|||Int.:37.53 Dr"));
    EXPECT_EQ(body[6], Q("Grand Total||1450.00|||||400.00|||Int.:37.53 Dr"));
    EXPECT_EQ(q.styles[q.rowOf(Q("Party Total"))][11], Q("Str_Colh2-B"));

    // Bill and part interest that cancel: no suffix.
    MixPrintFacts f = i->printFacts();
    // R9's interest is set to the opposite of the two bills' sum, 39.45 + 12.87 = 52.32, so the
    // net is exactly zero. Rows whose bdate starts with a dash are totals and stay as they are.
    // The print function is called directly because the facts have been changed by hand.
    for (DueLine& l : f.due.lines)
        if (!l.bdate.startsWith(u'-')) l.intr = l.bn.startsWith(Q("R9")) ? Decimal::fromString(u"-52.32") : l.intr;
    ASSERT_TRUE(cmdstyle1(f));
    EXPECT_TRUE(printed().rows().contains(Q("Party Total||1450.00|||||400.00|||Int.:0.00")));

    // The agent's print has eight title rows with its phones; the next print seven again.
    auto a = open(options("AGT"));
    ASSERT_TRUE(a->print());
    const Sheet ag = printed();
    EXPECT_TRUE(ag.titleRows(8));
    EXPECT_EQ(ag.row(5), Q("Out Standing  of Agent :AGENT A, SURAT"));
    EXPECT_EQ(ag.row(6), Q("Phone No. : 0261 1111, 0261 2222"));
    // The first screen is printed again after the agent's print to prove that the eighth title row
    // doesn't carry over.
    ASSERT_TRUE(s->print());
    EXPECT_TRUE(printed().titleRows(7));
}

TEST_F(MixPrints, Style2FirmBeforeTheBillNumberAndRemarkRows)
{
    // The party's first row holding a phone is its row of firm CD.
    ok(QStringLiteral("UPDATE %1.mas SET phone1 = '' WHERE id = 10; UPDATE %1.olgr SET drrem = 'LATE' WHERE bn = '126'").arg(firm('A')));
    for (int style : {2, 3}) {
        DueOptions o = options();
        o.style1 = style;
        auto s = open(o);
        ASSERT_TRUE(s->print());
        const Sheet p = printed();
        EXPECT_EQ(p.row(5), Q("Out Standing  of :RAM TRADERS"));
        // Here bills and payments share one amount column, so the payment is negative and the
        // total is already net: 1000 - 400 + 450 = 1050. Style 3 must give the same rows as style
        // 2.
        EXPECT_EQ(p.from(8), QStringList({"1     , RAM TRADERS, SURAT", "9825033333 98250 22222, , , Folio:B7", "10/01/2025|AB-125|1000.00|80.00",
                                          "15/01/2025|CD-R9|-400.00|75.00", "01/02/2025|AB-126|450.00|58.00", "(LATE)", "Party Total||1050.00",
                                          "Grand Total||1050.00"}))
            << style;
        EXPECT_EQ(p.styles[p.rowOf(Q("(LATE)"))][1], Q("Str_Arn-9"));
    }
}

TEST_F(MixPrints, SummaryOnTwoFirms)
{
    lg('B', "20250105", "S1", "-500");    // SHYAM owes a bill in CD
    // RAM's row in AB now has a mobile number too, yet the summary is expected to print its phone1
    // alone.
    ok(QStringLiteral("UPDATE %1.mas SET smsno = 9825099999 WHERE id = 10").arg(firm('A')));
    DueOptions o = options();
    o.sumonly1 = true;
    auto s = open(o);
    ASSERT_EQ(s->printLayout(), DueLayout::Summary);
    ASSERT_TRUE(s->print());
    const Sheet p = printed();
    EXPECT_TRUE(p.raw.contains(Q("x:Orientation=\"Landscape\"")));
    EXPECT_EQ(p.row(7), Q("S.No.|PARTY NAME|CITY|NET DUE|60 Days|90 Days|120 Days|>120 Days"));
    // RAM: 125 (80 days) and the part (75) in 61-90 days, 126 (58) in up to 60; SHYAM's bill 85 days.
    const QString ram = Q("1.00|") + Q("RAM TRADERS").leftJustified(30) + Q("  , Folio No.:A12|SURAT|1050.00|450.00|600.00");
    // The payment is set off in the column of its own age: 1000 - 400 = 600 under 90 Days, and 450
    // under 60 Days. With SHYAM's 500 the totals are 450 + 1100 = 1550. RAM's name is padded to 30
    // places before the folio.
    EXPECT_EQ(p.from(8), QStringList({ram, "|98250 11111", "2.00|SHYAM MILLS|SURAT|500.00||500.00",
                                      "|-::- G R A N D  T O T A L -::-||1550.00|450.00|1100.00", "||Total|1550.00|450.00|1100.00"}));
}

TEST_F(MixPrints, DotMatrixStyle1)
{
    // A bill number too long for its column: with the firm in front it is cut to ten characters,
    // "AB-9988776".
    bw('A', 10, "20250220", "99887766", "-10");
    DueOptions o = options();
    o.intp1 = true;
    auto s = open(o);
    s->tick(Q("dmpmode"))->setChecked(true);
    ASSERT_EQ(s->printLayout(), DueLayout::DotMatrixStyle1);
    // Earlier messages are dropped so that the first one found after print() is the print's own
    // question.
    responder.clear();
    ASSERT_TRUE(s->print());
    EXPECT_EQ(responder.shown().value(0).text, Q("Output Option \n Yes = Dispaly on Screen\n  No=Print "));
    EXPECT_EQ(responder.viewed(), QStringList{folder.path() + Q("/osprint.txt")});
    const QByteArray text = osprint();
    const QList<QByteArray> l = text.split('\n');
    ASSERT_GE(l.size(), 20);
    // The literals are split after "\x1b" because a hex escape takes in every hex digit that
    // follows: written in one piece, the E or F would become part of the number.
    EXPECT_EQ(l[0], QByteArray(26, ' ') + "\x0e\x1b" "EZAV TEST MILLS\x1b" "F\x12\r");
    EXPECT_EQ(l[1], QByteArray(36, ' ') + "RING ROAD" + QByteArray(15, ' ') + "\x1b" "EAS ON : 31/03/2025\x1b" "F\r");
    EXPECT_EQ(l[4], "Out Standing :\x1b" "ERAM TRADERS\x1b" "F\r");
    EXPECT_EQ(l[5], QByteArray(70, ' ') + "Page :    1\r");
    EXPECT_EQ(l[6], QByteArray(78, '=') + '\r');
    EXPECT_EQ(l[7], "BN DATE  BILL NO     BILL AMOUNT  DAYS REF NO     PART DATE  PART AMOUNT  DAYS INT. DEBIT INT.CREDIT\r");
    EXPECT_EQ(l[9], Printed().boldAt(0, "1  RAM TRADERS, SURAT, 98250 11111").boldAt(71, " LF.A12").bytes + '\r');
    // As in the workbook, the first payment stands beside the first bill, but here the interest on
    // it is printed with its minus sign.
    EXPECT_EQ(l[10], Printed().at(0, "10/01/25").at(9, "AB-125").upTo(31, "1000.00").upTo(37, "80").at(39, "15/01/25").at(48, "CD-R9")
                             .upTo(70, "400.00").upTo(76, "75").to(78).upTo(87, "39.45").upTo(98, "-14.79").bytes + '\r');
    EXPECT_EQ(l[12], Printed().at(0, "20/02/25").at(9, "AB-9988776").upTo(31, "10.00").upTo(37, "39").to(78).upTo(87, "0.19").upTo(98, "0.00").bytes + '\r');
    // The small bill adds 10 to the totals and 0.19 of interest for 39 days: 37.53 + 0.19 = 37.72,
    // and 1460 - 400 = 1060 net.
    const QByteArray closing = crlfLines({QByteArray(78, '-'), Printed().at(0, "Party's Total:").upTo(31, "1460.00").upTo(70, "400.00"), QByteArray(78, '-'),
                                      "Int.:37.72 Dr", "", Printed().at(45, "Net Balance : ").bold(59, 70, "1060.00"), ""});
    EXPECT_TRUE(text.contains(closing)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(crlfLines({QByteArray(78, '='), Printed().at(0, "Grand Total:").upTo(31, "1460.00").upTo(70, "400.00"), QByteArray(78, '='),
                                     "Int.:37.72 Dr", "", Printed().at(40, "Agent Net Balance: ").bold(59, 70, "1060.00")}) + '\f'))
        << text.toStdString();

    // The agent's titles; every print's pages count from 1.
    QStringList many;
    // Sixty bills of 1 each push the agent's print onto a second page. Their uids start at 1000 to
    // stay clear of those m_uid has given out.
    for (int i = 0; i < 60; ++i) many << QStringLiteral("(%1, 5, 110, 1, '20250301', '20250301', 'M%2', -1, '')").arg(QString::number(1000 + i), QString::number(i));
    ok(QStringLiteral("INSERT INTO %1.olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, drrem) VALUES %2").arg(firm('B'), many.join(u',')));
    auto a = open(options("AGT"));
    a->tick(Q("dmpmode"))->setChecked(true);
    // Printed twice from the same screen: a page counter that wasn't reset would number the second
    // run from 3.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(a->print());
        const QList<QByteArray> pages = osprint().split('\f');
        // Each page ends with a form feed, the last one too, so two pages split into three pieces
        // and the third is empty.
        ASSERT_EQ(pages.size(), 3) << run;
        const QList<QByteArray> first = pages[0].split('\n');
        EXPECT_EQ(first[4], "Out Standing:\x1b" "EAGENT A, SURAT\x1b" "F\r");
        EXPECT_EQ(first[5], Printed().at(0, "Phone No. : 0261 1111, 0261 2222").at(70, "Page :    1").bytes + '\r');
        EXPECT_TRUE(pages[1].contains("Page :    2")) << run;
    }
}

TEST_F(MixDues, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the variable the test passes and checks nothing. With it, the data below fills the
    // screen for a picture, again without any check of the values.
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    bw('A', 10, "20250110", "B1", "-1000");
    bw('A', 10, "20250201", "B2", "-450");
    bw('B', 10, "20250105", "B7", "-300");
    bw('B', 10, "20250120", "B8", "-200", "1000", "-30");
    lg('A', "20250201", "R1", "300");
    lg('B', "20250101", "S1", "-500");
    DueOptions o = options();
    o.ageing1 = true;
    auto s = open(o);
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    // The event loop has to run for a while after show(), so that the window is laid out and
    // painted before it is grabbed.
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/dueshow3-mix-out.png"));
}

} // namespace
