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
#include <QTest>
#include <optional>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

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
        for (const QString& t : tables) copy << QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(s_b), sqlIdent(t), sqlIdent(s_a));
        ASSERT_EQ(c->exec(copy.join(u';')), 1);
        // A reader of this process's own: suites run side by side.
        s_user = zavtest::uniqueDbName(Q("mixreader"));
        ASSERT_EQ(c->exec(QStringLiteral("CREATE USER %3@'127.0.0.1' IDENTIFIED BY 'Mix-7pw'; CREATE USER %3@'localhost' IDENTIFIED BY 'Mix-7pw'; "
                                         "GRANT SELECT ON %1.* TO %3@'127.0.0.1', %3@'localhost'; "
                                         "GRANT SELECT ON %2.* TO %3@'127.0.0.1', %3@'localhost'")
                              .arg(sqlIdent(s_a), sqlIdent(s_b), sqlq(s_user))),
                  1);
    }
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
        clearScreens();
        registerAccrScreens();
        clearSettings();
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        ctx().lgrfirstdate = Q("20240401");
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        sys(QStringLiteral("DELETE FROM mixrpt; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (1, 'AA', %1, '1'), (2, 'BB', %2, '2')")
                .arg(sqlq(s_a), sqlq(s_b)));
        // The same masters in both firms under other ids: SHYAM first in, first out.
        for (const auto& [dbName, shift] : {std::pair{s_a, 0}, std::pair{s_b, 100}}) {
            const QString d = sqlIdent(dbName);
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
        m_keep = ctx().compcn;
        m_reader = Connection::openDsn(dsn, s_a, &pw);
        ASSERT_GT(m_reader, 0) << qPrintable(Connection::lastOpenError());
        ctx().compcn = m_reader;
    }
    void TearDown() override
    {
        ctx().compcn = m_keep;
        Connection::close(m_reader);
        system.reset();
        clearScreens();
        DbTest::TearDown();
    }
    void ok(const QString& sql) { ASSERT_EQ(Connection::get(m_keep ? m_keep : ctx().compcn)->exec(sql), 1) << qPrintable(sql); }
    void sys(const QString& sql) { ASSERT_EQ(Connection::get(ctx().softcon)->exec(sql), 1) << qPrintable(sql); }
    static QString firm(char f) { return sqlIdent(f == 'A' ? s_a : s_b); }
    static qint64 id(char f, int party) { return party + (f == 'A' ? 0 : 100); }
    // A bill-wise row of RAM (10) or SUPPLIER (30).
    void bw(char f, int party, const char* date, const char* bn, const char* amt, const char* taxable = "0", const char* addless = "0",
            const char* bndt = nullptr)
    {
        ok(QStringLiteral("INSERT INTO %1.olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, taxonamt, bnadlamt, drrem) "
                          "VALUES (%2, 5, %3, 1, %4, %9, %5, %6, %7, %8, '')")
               .arg(firm(f), QString::number(++m_uid), QString::number(id(f, party)), sqlq(QLatin1String(date)), sqlq(QLatin1String(bn)),
                    QLatin1String(amt), QLatin1String(taxable), QLatin1String(addless), sqlq(QLatin1String(bndt ? bndt : date))));
    }
    // A ledger line of SHYAM (20).
    void lg(char f, const char* date, const char* bn, const char* amt)
    {
        ok(QStringLiteral("INSERT INTO %1.zlgr (uid, id_mbook, id_mas, date, bn, amt, desa) VALUES (%2, 5, %3, %4, %5, %6, 'LINE')")
               .arg(firm(f), QString::number(++m_uid), QString::number(id(f, 20)), sqlq(QLatin1String(date)), sqlq(QLatin1String(bn)),
                    QLatin1String(amt)));
    }
    // A pending debit-note memo of RAM with two bill lines.
    void memo(char f, int slno, const char* netamt, const char* date = "20250310")
    {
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
        o.date1 = o.partdate1 = QDate(2025, 3, 31);
        return o;
    }
    template <class T = dueshow3_mix_out>
    std::unique_ptr<T> open(const DueOptions& o, const char* module = "forms\\accr\\dueshow3-mix-out")
    {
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
        const bool cmp = r && r->hasColumn(Q("compcode"));
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            const auto v = [&](const char* c) { return r->valueAt(i, QLatin1String(c)).toString().trimmed(); };
            if (v("bdate").isEmpty()) continue;
            out << QStringList{cmp ? v("compcode") : QString(), v("bdate").startsWith(u'-') ? v("NAME") : v("bdate"), v("bn"),
                               numOf(r->valueAt(i, Q("bamt"))).toString(2), numOf(r->valueAt(i, Q("pamt"))).toString(2), v("rem")}
                       .join(u'|');
        }
        return out;
    }
    void said(const char* text)
    {
        ASSERT_EQ(responder.shown().size(), 1) << (responder.shown().isEmpty() ? "" : responder.shown()[0].text.toStdString());
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        responder.clear();
    }
    static QString s_a, s_b, s_sys, s_user;
    std::optional<zavtest::SystemDatabase> system;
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
    EXPECT_EQ(lines(), QStringList({"BB|05/01/2025|B7|300.00|0.00|", "AA|10/01/2025|B1|1000.00|0.00|",
                                    "BB|20/01/2025|B8|200.00|0.00|", QStringLiteral("|%1|---------------|1500.00|0.00|").arg(Q(kPartyTotal)),
                                    QStringLiteral("|%1|---------------|1500.00|0.00|").arg(Q(kGrand))}));
    EXPECT_EQ(s->grid()->colsheading.section(u',', 0, 2), Q("Party Name,Cmp,Date"));

    // Another city, another letter case, another first address line.
    ok(QStringLiteral("UPDATE %1.mas SET city = 'MUMBAI' WHERE id = 110").arg(firm('B')));
    auto city = open(options());
    EXPECT_EQ(city->entries().size(), 2);
    ok(QStringLiteral("UPDATE %1.mas SET city = 'SURAT', name = 'Ram Traders' WHERE id = 110").arg(firm('B')));
    auto letterCase = open(options());
    ASSERT_EQ(letterCase->entries().size(), 2);
    EXPECT_EQ(letterCase->entries()[1].name, Q("Ram Traders"));
    ok(QStringLiteral("UPDATE %1.mas SET name = 'RAM TRADERS', add1 = 'STATION ROAD' WHERE id = 110").arg(firm('B')));
    auto twice = open(options());
    ASSERT_EQ(twice->entries().size(), 2);
    const QStringList first = lines();
    EXPECT_EQ(first.size(), 5);
    ASSERT_TRUE(twice->next());
    EXPECT_EQ(twice->currentEntry().add1, Q("STATION ROAD"));
    EXPECT_EQ(lines(), first);
    EXPECT_FALSE(twice->next());
    said("End of List ");
}

TEST_F(MixDues, FifoStaysInItsFirmAndUntickingActsAtRefresh)
{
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
    EXPECT_EQ(parties, QStringList({"RAM TRADERS|1480.00|0.00", "SHYAM MILLS|500.00|300.00", "|0.00|0.00",
                                    QStringLiteral("%1|1980.00|300.00").arg(Q(kGrand))}));
    // BB unticked: nothing changes until Refresh Data.
    s->firmList()->setCurrentRow(1);
    QTest::keyClick(s->firmList(), Qt::Key_Space);
    EXPECT_EQ(rs(Q("MixDBList"))->valueAt(2, Q("tik")).toString().trimmed(), QString());
    ASSERT_TRUE(s->showEntry());
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 4);
    ASSERT_TRUE(s->refreshData());
    EXPECT_EQ(lines(), QStringList({"|SHYAM MILLS|----------|0.00|300.00|", QStringLiteral("|%1|----------|0.00|300.00|").arg(Q(kGrand))}));
    for (const MixRow& r : s->report().rows()) EXPECT_EQ(r.compcode, Q("AA"));
}

TEST_F(MixDues, CutOffsWithAndWithoutNetOutstanding)
{
    bw('A', 10, "20250301", "B1", "-1000");
    bw('A', 10, "20250405", "B1", "400", "0", "0", "20250301");   // after the as-on date, before the part-upto date
    bw('A', 10, "20250410", "B2", "-700");    // a bill after the as-on date
    lg('A', "20250410", "S9", "-250");        // a FIFO bill after it
    struct Case {
        bool net;
        QStringList lines;
    };
    const Case cases[] = {
        {false, {"AA|01/03/2025|B1 *|600.00|0.00|", QStringLiteral("|%1|---------------|600.00|0.00|").arg(Q(kPartyTotal)),
                 QStringLiteral("|%1|---------------|600.00|0.00|").arg(Q(kGrand))}},
        {true, {"AA|01/03/2025|B1|1000.00|0.00|", QStringLiteral("|%1|---------------|1000.00|0.00|").arg(Q(kPartyTotal)),
                QStringLiteral("|%1|---------------|1000.00|0.00|").arg(Q(kGrand))}},
    };
    for (const Case& c : cases) {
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
    ok(QStringLiteral("UPDATE %1.tdrnh SET iscancel = 1 WHERE slno = 13").arg(firm('A')));
    DueOptions o = options();
    o.is_drnlist1 = true;
    auto s = open(o);
    const QStringList want = {"AA|10/01/2025|B1|1000.00|0.00|", "AA|10/03/2025|DRN-   12|1180.00|0.00|BN:101,102",
                              QStringLiteral("|%1|---------------|2180.00|0.00|").arg(Q(kPartyTotal)),
                              QStringLiteral("|%1|---------------|2180.00|0.00|").arg(Q(kGrand))};
    EXPECT_EQ(lines(), want);

    // The one-firm screen with "Dr Note in Bill List" lists this firm's memo alike.
    ctx().debsch = Q(",         1");
    ctx().compcn = m_keep;
    auto one = open<dueshow3>(o, "forms\\accr\\dueshow3_drnote");
    ctx().compcn = m_reader;
    QStringList single;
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
    for (const auto& [compdb, text] : {std::pair{gone, QStringLiteral("Firm CC: Unknown database '%1'").arg(gone)},
                                       std::pair{Q("x`; DROP"), Q("Firm CC: Incorrect database name 'x`; DROP'")}}) {
        sys(QStringLiteral("DELETE FROM mixrpt WHERE id = 3; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (3, 'CC', %1, '3')")
                .arg(sqlq(compdb)));
        auto c = open(options());
        said(qPrintable(text));
        EXPECT_TRUE(c->report().rows().isEmpty());
        EXPECT_FALSE(c->refreshData());
        said(qPrintable(text));
    }
    // A third firm readable at opening, its database dropped before Refresh Data: the earlier
    // dues and lines stay.
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(gone)));
    for (const char* t : {"olgr", "zlgr", "tmas", "mas", "msch", "magt", "magtgrp", "magm", "tdrnh", "tdrnl"})
        ok(QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(gone), QLatin1String(t), firm('A')));
    ok(QStringLiteral("GRANT SELECT ON %1.* TO %2@'127.0.0.1', %2@'localhost'").arg(sqlIdent(gone), sqlq(s_user)));
    sys(QStringLiteral("UPDATE mixrpt SET compdb = %1 WHERE id = 3").arg(sqlq(gone)));
    auto three = open(options());
    EXPECT_TRUE(responder.shown().isEmpty());
    ASSERT_EQ(lines(), earlier);
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(gone)));
    EXPECT_FALSE(three->refreshData());
    said(qPrintable(QStringLiteral("Firm CC: Unknown database '%1'").arg(gone)));
    EXPECT_EQ(lines(), earlier);
    EXPECT_EQ(three->report().rows().size(), 2);

    // No firm ticked: nothing combined, Show and Next say so.
    sys(Q("DELETE FROM mixrpt WHERE id = 3"));
    auto none = open(options());
    for (int row : {0, 1}) none->toggleFirm(row);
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
    sys(Q("DELETE FROM mixrpt WHERE id = 1"));
    auto s = open(options());
    said("Current Company not found in mix report list, please set in Mix Report parameters");
    EXPECT_EQ(lines().first(), Q("BB|05/01/2025|B7|300.00|0.00|"));
    ASSERT_TRUE(s->refreshData());
    said("Current Company not found in mix report list, please set in Mix Report parameters");
}

TEST_F(MixDues, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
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
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/dueshow3-mix-out.png"));
}

} // namespace
