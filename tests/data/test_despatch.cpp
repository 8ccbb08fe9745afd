// The despatch lines' take of received pieces on a real server: two desktops despatching from
// one received line cannot take more than its balance, rows of one piece add up, and desktops
// issuing pieces of one received line take their turns.
#include "despatch.h"
#include "greyremoval.h"
#include "registry.h"
#include "testdb.h"
#include "voucherfamily.h"
#include <QProcess>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

} // namespace

class DespatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tpurl", "tgdil", "tgdih"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO tgdih (uid, date, bn, id_mbook, id_mas) VALUES (700, '20240120', '1', 21, 10)");
        ok("INSERT INTO tpurl (euid, uid, pcs, pcsr, id_mas2, id_mprd) VALUES (1, 500, 10, 4, 11, 30)");
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
};

// Both desktops read a balance of 6 and despatch 5: one is saved, the other refused with the
// line's message on the stored balance, and the received line took 5 only.
TEST_F(DespatchTest, TwoDesktopsCannotOverIssueOneReceivedLine)
{
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 2; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        savers.back()->start(Q(DESPATCH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, Q("5"), Q("400")});
    }
    QList<int> codes;
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 1"), Q("9.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tgdil"), Q("1"));
    EXPECT_EQ(text("SELECT id_mas2 FROM tgdih WHERE uid = 700"), Q("11"));
}

// One despatch line deleted: its pieces go back to the received line by the server, the line
// goes, and under lot-wise working its piece rows go and the received pieces are recounted.
TEST_F(DespatchTest, ReleasedLineGivesItsPiecesBack)
{
    SalesBook book;
    book.bktype = 1;
    const VoucherFamily gd = voucherFamily(Q("PGD"), book, 1, false, FamilyScreen::Entry);
    struct Case {
        const char* what;
        qint64 source;
        bool lots;
        const char *pcsr, *pieces;
    } cases[] = {
        {"taken from the received line", 1, false, "3.00", "11:1.00/10.00,12:1.00/12.00"},
        {"saved without a picked lot", kNoReceivedLine, false, "8.00", "11:1.00/10.00,12:1.00/12.00"},
        {"lot-wise", 1, true, "3.00", "11:0.00/0.00,12:1.00/12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"tgdil", "tgdill", "tpurll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("UPDATE tpurl SET pcsr = 8 WHERE euid = 1");
        ok(QStringLiteral("INSERT INTO tgdil (euid, uid, pcs, uid_recuid) VALUES (40, 700, 5, %1), (41, 700, 1, 1)")
               .arg(QString::number(c.source)));
        ok("INSERT INTO tpurll (eruid, euid, pcs, meter, pcsr, meterr) VALUES (11, 1, 1, 10, 1, 10), (12, 1, 1, 12, 1, 12)");
        ok("INSERT INTO tgdill (eruid, euid, uid, eruid_rec, pcs, meter) VALUES (1, 40, 700, 11, 1, 10), (2, 41, 700, 12, 1, 12)");
        setSetting(Q("COSTANDLOT"), SettingValue::yesNo(c.lots));
        const GreyRemoval r = releaseLine(gd, 40);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 1"), Q(c.pcsr));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(euid ORDER BY euid) FROM tgdil"), Q("41"));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(euid ORDER BY euid) FROM tgdill"), Q(c.lots ? "41" : "40,41"));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcsr, '/', meterr) ORDER BY eruid) FROM tpurll"), Q(c.pieces));
    }
    clearSettings();
}

// A server that refuses the line's deletion: its message, and the received line, the piece
// rows and the line as they were.
TEST_F(DespatchTest, RefusedReleaseLosesNothing)
{
    SalesBook book;
    book.bktype = 1;
    const VoucherFamily gd = voucherFamily(Q("PGD"), book, 1, false, FamilyScreen::Entry);
    setSetting(Q("COSTANDLOT"), SettingValue::yesNo(true));
    ok("DELETE FROM tgdill");
    ok("DELETE FROM tpurll");
    ok("INSERT INTO tgdil (euid, uid, pcs, uid_recuid) VALUES (40, 700, 3, 1)");
    ok("INSERT INTO tpurll (eruid, euid, pcs, meter, pcsr, meterr) VALUES (11, 1, 1, 10, 1, 10)");
    ok("INSERT INTO tgdill (eruid, euid, uid, eruid_rec, pcs, meter) VALUES (1, 40, 700, 11, 1, 10)");
    ok("CREATE TRIGGER refuse_tgdil BEFORE DELETE ON tgdil FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line is audited'");
    const GreyRemoval r = releaseLine(gd, 40);
    ok("DROP TRIGGER refuse_tgdil");
    clearSettings();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(Q("line is audited"))) << r.error.toStdString();
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 1"), Q("4.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tgdil"), Q("1"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', SUM(pcs)) FROM tgdill"), Q("1 1.00"));
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '/', meterr) FROM tpurll"), Q("1.00/10.00"));
}

// A lot-wise line's piece rows compared under the lock with the set the screen loaded: rows
// another desktop added or removed meanwhile refuse the save and leave every row as it was.
TEST_F(DespatchTest, ChangedPieceRowsRefuseTheSave)
{
    struct Case {
        const char* what;
        const char* storedOnServer;     // the line's rows as the other desktop left them
        QVector<qint64> loaded;         // the rows the screen loaded
        bool saved;
    } cases[] = {
        {"rows as loaded", "(1, 40, 700, 11, 5, 1, 1, 10)", {1}, true},
        {"a row added meanwhile", "(1, 40, 700, 11, 5, 1, 1, 10), (2, 40, 700, 12, 5, 2, 1, 12)", {1}, false},
        {"a row removed meanwhile", "(1, 40, 700, 11, 5, 1, 1, 10)", {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"tgdil", "tgdill", "tpurll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO tgdil (euid, uid, pcs) VALUES (40, 700, 1)");
        ok("INSERT INTO tpurll (eruid, euid, uid_rptuid, pcsno, pcs, meter, pcsr, meterr) VALUES (11, 1, 5, 1, 1, 10, 1, 10), "
           "(12, 1, 5, 2, 1, 12, 1, 12)");
        ok(QStringLiteral("INSERT INTO tgdill (eruid, euid, uid, eruid_rec, uid_rptuid, pcsno, pcs, meter) VALUES %1")
               .arg(QLatin1String(c.storedOnServer)));
        ok("UPDATE tgdih SET id_mas2 = 0 WHERE uid = 700");
        const QString before = text("SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcs, '/', meter) ORDER BY eruid) FROM tgdill");
        DespatchTake t;
        t.receivedPieces = Q("tpurll");
        t.pieceTable = Q("tgdill");
        t.headerTable = Q("tgdih");
        t.uid = 700;
        t.euid = 40;
        t.book = 21;
        t.addMode = false;
        t.takesPieces = false;
        t.party2 = 11;
        t.lots = true;
        t.storedRows = c.loaded;
        IssuedPiece p;
        p.eruid = 1;
        p.oldEruid = p.eruidRec = 11;
        p.rptuid = 5;
        p.pcsno = Decimal(1);
        p.pcs = p.oldPcs = Decimal(1);
        p.oldMeter = Decimal(10);
        p.meter = Decimal(9);
        t.pieces = {p};
        const SalesResult r = takeDespatchPieces(t);
        EXPECT_EQ(r.ok, c.saved) << r.error.toStdString();
        if (c.saved) {
            EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcs, '/', meter) ORDER BY eruid) FROM tgdill"), Q("1:1.00/9.00"));
            continue;
        }
        EXPECT_EQ(r.error, Q(kPiecesChanged));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcs, '/', meter) ORDER BY eruid) FROM tgdill"), before);
        EXPECT_EQ(text("SELECT CONCAT(id_mas2) FROM tgdih WHERE uid = 700"), Q("0"));
    }
}

// A received piece of 3 listed in two rows of 2 on one lot-wise line: the rows add up, so the
// line is refused; 3 in all (2 and 1) is not.
TEST_F(DespatchTest, TwoRowsOfOnePieceAddUp)
{
    ok("DELETE FROM tpurll");
    ok("INSERT INTO tpurll (eruid, euid, uid_rptuid, pcsno, pcs, meter, pcsr, meterr) VALUES (11, 1, 5, 1, 3, 30, 0, 0)");
    const auto row = [](const char* pcs) {
        IssuedPiece p;
        p.rptuid = 5;
        p.pcsno = 1;
        p.pcs = Decimal::fromString(Q(pcs));
        p.meter = Decimal(10);
        return p;
    };
    QStringList faults;
    QString error;
    ASSERT_TRUE(pieceFaults(db(), Q("tpurll"), {row("2"), row("2")}, false, &faults, &error)) << qPrintable(error);
    EXPECT_EQ(faults, QStringList{Q(" Sufficent stock of 2, not found in PCS No 1")});
    ASSERT_TRUE(pieceFaults(db(), Q("tpurll"), {row("2"), row("1")}, false, &faults, &error)) << qPrintable(error);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'|'));
}

// Eight desktops, three rounds, each opening issued to a processor (POP) one piece of the same
// received line: the takes queue on the line and all twenty-four are saved, none twice.
TEST_F(DespatchTest, EightDesktopsIssuingPiecesOfOneReceivedLineQueue)
{
    for (const char* t : {"tgdil", "tgdill", "tpurll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    QStringList pieces, vouchers;
    for (int n = 1; n <= 24; ++n) pieces << QStringLiteral("(%1, 1, 900, %1, 1, 10, 0, 0)").arg(n);
    for (int d = 1; d <= 8; ++d) vouchers << QStringLiteral("(%1, '20240120', '%1', 21, 10)").arg(700 + d);
    ok(Q("INSERT INTO tpurll (eruid, euid, uid_rptuid, pcsno, pcs, meter, pcsr, meterr) VALUES ") + pieces.join(u','));
    ok(Q("INSERT INTO tgdih (uid, date, bn, id_mbook, id_mas) VALUES ") + vouchers.join(u','));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<QProcess>> savers;
        for (int d = 1; d <= 8; ++d) {
            savers.push_back(std::make_unique<QProcess>());
            savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            savers.back()->start(Q(DESPATCH_SAVER), {zavtest::dsnPath(), ctx().compdatabase, Q("1"), Q("50"), QString::number(round * 8 + d),
                                                     QString::number(700 + d)});
        }
        for (auto& p : savers) {
            if (!p->waitForFinished(60000)) p->kill();
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT eruid_rec)) FROM tgdill"), Q("24 24"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', SUM(pcsr)) FROM tpurll WHERE pcsr = 1"), Q("24 24.00"));
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 1"), Q("4.00"));
}
