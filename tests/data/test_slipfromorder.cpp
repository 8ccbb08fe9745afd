// A packing slip made from a trading order, on the real server: the slip's header and lines,
// the order lines' issued pieces, the policy rule, the refusals that write nothing, a trigger
// refusing a line, and two desktops on one order.
#include "bizprocs.h"
#include "catalogue.h"
#include "dates.h"
#include "headersave.h"
#include "registry.h"
#include "resultset.h"
#include "slipfromorder.h"
#include "testdb.h"
#include <QProcess>
#include <QThread>
#include <algorithm>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(Q(name), SettingValue::yesNo(on)); }

} // namespace

// Each test starts from one order, uid 1 in book 7 for party 10, without lines. A test adds lines
// with line() and passes request() to generateSlipFromOrder(); issued() and lastSlip() then show
// what a slip changes outside its own tables.
class SlipFromOrderTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        (void)Catalogue::instance();   // read from the program folder before it moves
        // Pointing progdir at the temporary folder keeps the last-slip file of these tests out of
        // the real program folder; TearDown() puts the old path back.
        m_keep = ctx().progdir;
        ctx().progdir = m_dir.path();
        // Fixed ids are inserted below and the tests count whole tables, so rows left by an
        // earlier test would clash or be counted.
        for (const char* t : {"topenh", "topenl", "tpzrh", "tpzrl", "mas", "mtpt", "mbook", "tinsur", "mprd"})
            ok(Q("DELETE FROM %1").arg(Q(t)));
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS topenl_refuse"));
        for (const char* s : {"ORDRBYSNO", "NEG_ORDCLR", "PZRMULTIPLE", "ORDINBALES", "MANUALPSIP"}) yes(s, false);
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (4, 'CH', 'CHALLANS', 'S', 1), (7, 'PZR', 'ORDERS', 'S', 1)");
        ok("INSERT INTO mtpt (id, name, iginins) VALUES (1, 'VRL LOGISTICS', 0)");
        ok("INSERT INTO mas (id, name, add1, city, rstno, station, id_mtpt, iginins) VALUES "
           "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 'REG-10', 'UDHNA', 1, 0)");
        ok("INSERT INTO tinsur (uid, policyno, active) VALUES (1, 'OLD-1', 0), (2, 'POL-7', 1)");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')");
        // The values differ so that a mix-up shows: date and bdate are three days apart, and the
        // order's transporter is 2 where the party's is 1. The empty station makes the slip fall
        // back to the party's UDHNA.
        ok("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, slno, bn, date, bdate, id_mas, id_magt, id_masbuyer, id_mtpt, station) "
           "VALUES (1, 7, 1, '5', 'A-12', '20240501', '20240428', 10, 3, 13, 2, '')");
    }
    void TearDown() override
    {
        ctx().progdir = m_keep;
        DbTest::TearDown();
    }
    void line(int euid, const char* pcs, const char* pcsr, int order = 1)
    {
        ok(Q("INSERT INTO tpzrl (euid, uid, id_mprd, id_mgrp, id_mstcat, baleno, pcs, pcsr, cut, meter, priceon, price, sprate, "
             "invdisc, desa, desb, goodsdtl, spmarka, id_mchart, id_mpack, id_mcomp, date) VALUES "
             "(%1, %2, 1, 4, 2, 'CONF-%1', %3, %4, 5.5, 123.456, 'M', 12.345, 1.005, 2.5, 'MARKA', 'DESIGN', 'OTHER', 'SPM', 6, 7, 8, "
             "'20240401')")
               .arg(QString::number(euid), QString::number(order), Q(pcs), Q(pcsr)));
    }
    // loadPolicy() runs at the time of the call, so what a test sets up must be in place before it
    // asks for a request.
    SlipFromOrder request(const char* number = "11") const
    {
        SlipFromOrder r;
        r.order = 1;
        r.slipBook = 4;
        r.branch = 1;
        r.number = Q(number);
        r.date = QDate(2024, 5, 15);
        r.activePolicy = loadPolicy();
        return r;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }
    // The issued pieces of the order's lines, by euid.
    QString issued() { return text("SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr) ORDER BY euid) FROM tpzrl"); }
    // An empty string means the table could not be opened or holds no row. The alias is closed
    // again, so the next call opens the file afresh and sees what was written in between.
    QString lastSlip()
    {
        ResultSet* f = local::useTable(ctx().progFile(Q("lstslip.ddd")), Q("lstslipread"));
        const QString s = f && f->first() ? Q("%1 %2").arg(f->num(Q("psno")).toString(0), f->date(Q("psdt")).toString(Qt::ISODate)) : QString();
        local::unUSE(Q("lstslipread"));
        return s;
    }

    QTemporaryDir m_dir;
    QString m_keep;
};

// The lines have pieces due, nothing due and too many issued: 10 - 7 = 3, 5 - 5 = 0 and 10 - 12 =
// -2. The slip carries 3, 5 and -2, because a line with a balance of zero is copied with its whole
// quantity.
TEST_F(SlipFromOrderTest, GoldenSlip)
{
    line(1, "10", "7");
    line(2, "5", "5");
    line(3, "10", "12");
    const SlipFromOrderResult r = generateSlipFromOrder(request());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // With ORDRBYSNO off the order's bn A-12 becomes ordno and its slno 5 becomes confno, each
    // with its own date. The header's pcs and amt stay at 0.00 although the lines carry pieces.
    EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', psno, date, id_mbook, id_mbrnch, id_mas, id_magt, id_masbuyer, id_mtpt, station, name, "
                     "add1, city, tin, policyn, nobales, ordno, orddt, confno, confdt, pcs, amt) FROM topenh WHERE uid = %1")
                       .arg(r.uid)),
              Q("11|20240515|4|1|10|3|13|2|UDHNA|AMBIKA TEX|RING ROAD|SURAT|REG-10|POL-7|1|A-12|2024-04-28|5|2024-05-01|0.00|0.00"));
    // uid_recuid ties a slip line to the euid of its order line. The order's baleno moves to
    // contno, while baleno holds 11 like psno. Prices are rounded half up to two decimals: 1.005
    // gives 1.0100.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(CONCAT_WS('|', uid_recuid, pcs, meter, cut, price, sprate, invdisc, amt, contno, baleno, "
                     "psno, date, ordno, orddt, confno, confdt, id_mas, id_mbrnch, id_mbook, id_mprd, id_mgrp, id_mstcat, "
                     "priceon, desa, desb, goodsdtl, spmarka, id_mchart, id_mpack, id_mcomp) ORDER BY euid SEPARATOR ';') "
                     "FROM topenl WHERE uid = %1")
                       .arg(r.uid)),
              Q("1|3.00|123.456|5.50|12.3500|1.0100|2.50|0.00|CONF-1|11|11|20240515|A-12|2024-04-28|5|2024-05-01|10|1|4|1|4|2|M|"
                "MARKA|DESIGN|OTHER|SPM|6|7|8;"
                "2|5.00|123.456|5.50|12.3500|1.0100|2.50|0.00|CONF-2|11|11|20240515|A-12|2024-04-28|5|2024-05-01|10|1|4|1|4|2|M|"
                "MARKA|DESIGN|OTHER|SPM|6|7|8;"
                "3|-2.00|123.456|5.50|12.3500|1.0100|2.50|0.00|CONF-3|11|11|20240515|A-12|2024-04-28|5|2024-05-01|10|1|4|1|4|2|M|"
                "MARKA|DESIGN|OTHER|SPM|6|7|8"));
    EXPECT_EQ(issued(), Q("1:10.00,2:10.00,3:10.00"));
    EXPECT_EQ(lastSlip(), Q("11 2024-05-15"));
}

// ORDRBYSNO swaps which of the order's two numbers is ordno and which is confno. The policy stays
// blank when the party or the party's transporter has iginins set; the order's own transporter 2
// has no row and plays no part. A station on the order wins over the party's.
TEST_F(SlipFromOrderTest, OrderNumberPolicyAndStation)
{
    line(1, "10", "0");
    struct Case {
        bool bySerial;
        const char* partyFlags;     // mas: iginins, id_mtpt
        int transportIgnores;
        const char* orderStation;
        const char* header;         // ordno|orddt|confno|confdt|policyn|station
    } cases[] = {
        {false, "0, 1", 0, "", "A-12|2024-04-28|5|2024-05-01|POL-7|UDHNA"},
        {true, "0, 1", 0, "NAVSARI", "5|2024-05-01|A-12|2024-04-28|POL-7|NAVSARI"},
        {false, "1, 1", 0, "", "A-12|2024-04-28|5|2024-05-01||UDHNA"},
        {false, "0, 1", 1, "", "A-12|2024-04-28|5|2024-05-01||UDHNA"},
        // No transporter row: the party is read alone, and takes the policy.
        {false, "0, 99", 1, "", "A-12|2024-04-28|5|2024-05-01|POL-7|UDHNA"},
    };
    // Slips of earlier cases stay in the table, so the number is raised before use, giving 21 to
    // 25 without a duplicate.
    int number = 20;
    for (const Case& c : cases) {
        yes("ORDRBYSNO", c.bySerial);
        ok(Q("UPDATE mas SET iginins = %1, id_mtpt = %2 WHERE id = 10")
               .arg(Q(c.partyFlags).section(u',', 0, 0), Q(c.partyFlags).section(u',', 1, 1).trimmed()));
        ok(Q("UPDATE mtpt SET iginins = %1").arg(c.transportIgnores));
        ok(Q("UPDATE tpzrh SET station = '%1'").arg(Q(c.orderStation)));
        // The case before left the line fully issued; without this reset nothing would be due and
        // the next slip would be refused.
        ok("UPDATE tpzrl SET pcsr = 0");
        const SlipFromOrderResult r = generateSlipFromOrder(request(QByteArray::number(++number).constData()));
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', h.ordno, h.orddt, h.confno, h.confdt, h.policyn, h.station) FROM topenh h WHERE uid = %1")
                           .arg(r.uid)),
                  Q(c.header))
            << c.bySerial << c.partyFlags << c.transportIgnores;
        EXPECT_EQ(text(Q("SELECT CONCAT_WS('|', ordno, orddt, confno, confdt) FROM topenl WHERE uid = %1").arg(r.uid)),
                  Q(c.header).section(u'|', 0, 3));
    }
}

TEST_F(SlipFromOrderTest, RefusalsWriteNothing)
{
    line(1, "10", "10");
    line(2, "5", "5");
    // A known last slip is recorded first, so an unwanted write to that file would show.
    recordLastSlip(Q("4"), QDate(2024, 5, 1));
    ok("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, slno, bn, date, id_mas) VALUES (2, 7, 1, '6', 'B-1', '20240502', 10)");
    // The stored number has a leading blank, yet 11 must be recognised as taken in the same book
    // and branch.
    ok("INSERT INTO topenh (uid, psno, id_mbook, id_mbrnch, date) VALUES (50, ' 11', 4, 1, '20240510')");
    struct Case {
        const char* name;
        qint64 order;
        // negative sets NEG_ORDCLR and accept sets acceptNegative; a slip for an order with
        // nothing due needs both.
        bool negative, accept;
        const char* number;
        const char* message;
    } cases[] = {
        {"duplicate", 1, true, true, "11", kDuplicateChallan},
        {"no lines", 2, false, false, "12", kNoOrderToGenerate},
        {"nothing due", 1, false, false, "12", kSlipAlreadyGenerated},
        {"negative not accepted", 1, true, false, "12", kSlipAlreadyGenerated},
    };
    for (const Case& c : cases) {
        yes("NEG_ORDCLR", c.negative);
        SlipFromOrder in = request(c.number);
        in.order = c.order;
        in.acceptNegative = c.accept;
        const SlipFromOrderResult r = generateSlipFromOrder(in);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, Q(c.message)) << c.name;
        EXPECT_EQ(r.title, msg::kError) << c.name;
        EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("1")) << c.name;
        EXPECT_EQ(text("SELECT COUNT(*) FROM topenl"), Q("0")) << c.name;
        EXPECT_EQ(issued(), Q("1:10.00,2:5.00")) << c.name;
        EXPECT_EQ(lastSlip(), Q("4 2024-05-01")) << c.name;
    }
    // Accepted, the negative slip copies every line whole; the taken number is only this
    // branch's and book's.
    ok("UPDATE topenh SET id_mbrnch = 2");
    yes("NEG_ORDCLR", true);
    SlipFromOrder in = request("11");
    in.acceptNegative = true;
    const SlipFromOrderResult r = generateSlipFromOrder(in);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // With 10 of 10 and 5 of 5 already issued, the lines go out again at 10 and 5, which doubles
    // the issued pieces.
    EXPECT_EQ(text(Q("SELECT GROUP_CONCAT(pcs ORDER BY euid) FROM topenl WHERE uid = %1").arg(r.uid)), Q("10.00,5.00"));
    EXPECT_EQ(issued(), Q("1:20.00,2:10.00"));
}

TEST_F(SlipFromOrderTest, RefusedLineLosesNothing)
{
    line(1, "10", "7");
    recordLastSlip(Q("4"), QDate(2024, 5, 1));
    // The trigger makes the server refuse the slip's line in the middle of the work. Afterwards
    // there must be no header, pcsr must still be 7 and the last-slip file must still name number
    // 4.
    ok("CREATE TRIGGER topenl_refuse BEFORE INSERT ON topenl FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'slip lines are closed today'");
    const SlipFromOrderResult r = generateSlipFromOrder(request());
    // Dropped before the results are checked; SetUp() also drops one left by a run that broke off.
    ok("DROP TRIGGER topenl_refuse");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(Q("slip lines are closed today"))) << qPrintable(r.message);
    EXPECT_EQ(r.title, msg::kServerError);
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));
    EXPECT_EQ(issued(), Q("1:7.00"));
    EXPECT_EQ(lastSlip(), Q("4 2024-05-01"));
}

// Two processes ask for the same 10 pieces. The first to get the book issues them and the other
// must find nothing due; unguarded, both could read pcsr 0 and issue 20.
TEST_F(SlipFromOrderTest, TwoDesktopsOneDue)
{
    line(1, "10", "0");
    // Both desktops queue on the book this connection holds, then go one after the other.
    const int other = zavtest::openConnection(ctx().compdatabase);
    Connection* lock = Connection::get(other);
    ASSERT_NE(lock, nullptr);
    ASSERT_GE(lock->begin(), 0);
    ASSERT_GT(lock->exec(Q("SELECT id FROM mbook WHERE id = 4 FOR UPDATE")), 0);
    std::vector<std::unique_ptr<QProcess>> makers;
    QTemporaryDir folders[2];
    for (int i = 0; i < 2; ++i) {
        makers.push_back(std::make_unique<QProcess>());
        makers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The numbers 11 and 12 differ, so the loser can't be turned away as a duplicate.
        makers.back()->start(Q(SLIP_MAKER), {zavtest::dsnPath(), ctx().compdatabase, QString::number(11 + i), folders[i].path()});
    }
    for (auto& p : makers) ASSERT_TRUE(p->waitForStarted(20000));
    // Time for both to reach the row locked above; a shorter wait risks releasing it before they
    // queue.
    QThread::msleep(1500);
    ASSERT_GE(lock->commit(), 0);
    QList<int> codes;
    for (auto& p : makers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    Connection::close(other);
    // Either process may win, so the exit codes are sorted: 0 for the slip made, 1 for the
    // refusal.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("1"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(pcs) FROM topenl"), Q("10.00"));
    EXPECT_EQ(issued(), Q("1:10.00"));
}
