// The lot-wise grey meter report entry and its piece screen on a real company-year database:
// the proposal, the receipt list, the pieces and their checks, the ordered refusals, the save of
// report, link and pieces, re-reporting, the edit, two desktops at once and a refused write.
#include "testdb.h"

#include "clist.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invmtr_lotrptadd.h"
#include "lbl.h"
#include "lookups.h"
#include "lots.h"
#include "mygrid.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// A picture of the whole display with the screen on it (under a window manager its frame too),
// saved under ZAV_SCREENSHOT_DIR; nothing in an ordinary run (tests/forms/inv/screenshot-lotrpt.sh).
void displayShot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->raise();
    w->activateWindow();
    QTest::qWait(900);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
}
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class LotReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tjgrpt", "tpurl", "tpurll", "mas", "mprd", "mmarka", "mbook"}) ok(QStringLiteral("delete from %1").arg(L(t)));
        ctx().branchcode = L("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(L("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        ok("insert into mbook (id, book, name, bktype) values (2, 'PUR', 'GREY PURCHASE', 1), (3, 'PJR', 'JOB RECEIVED', 1), "
           "(5, 'PGD', 'GREY DESPATCH', 1)");
        ok("insert into mas (id, name, add1, city) values (1, 'BHARAT', 'RING ROAD', 'SURAT'), (2, 'ANAND', 'GIDC', 'VAPI')");
        ok("insert into mprd (id, name) values (8, 'RAYON')");
        ok("insert into mmarka (id, name, id_mprd) values (20, 'GOLD', 8), (21, 'SILVER', 8)");
        // Offered: 501 (PUR) and 502 (PJR). Not: another book, marka or party, before the stock
        // start, after the report date, already reported.
        ok("insert into tpurl (euid, uid, id_mbook, id_mas, id_mas2, id_mprd, id_mmarka, date, bn, baleno, pcs, meter, rptuid) values "
           "(501, 100, 2, 1, 1, 8, 20, '20240510', 'B-17', '7', 10, 500.00, 0), "
           "(502, 101, 3, 1, 1, 8, 20, '20240511', 'J-3', '8', 4, 200.00, 0), "
           "(503, 102, 5, 1, 1, 8, 20, '20240510', 'G-1', '', 5, 50, 0), "
           "(504, 100, 2, 1, 1, 8, 21, '20240510', 'B-18', '', 5, 50, 0), "
           "(505, 100, 2, 2, 2, 8, 20, '20240510', 'B-19', '', 5, 50, 0), "
           "(506, 100, 2, 1, 1, 8, 20, '20240320', 'B-20', '', 5, 50, 0), "
           "(507, 100, 2, 1, 1, 8, 20, '20240520', 'B-21', '', 5, 50, 0), "
           "(508, 100, 2, 1, 1, 8, 20, '20240509', 'B-22', '', 5, 50, 77)");
        // The last report: number 41 of another branch.
        ok("insert into tjgrpt (uid, `date`, rptno, id_mbrnch) values (1, '20240512', 41, 2), (2, '20240401', 60, 1)");
        clearScreens();
        registerLotReportEntry();
        responder.clear();
    }
    void TearDown() override
    {
        (void)db()->exec(L("drop trigger if exists refuse_tpurll"));
        clearScreens();
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(L(sql)); }

    std::unique_ptr<invmtr_lotrptadd> entry(qint64 uid = -99)
    {
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        auto e = std::make_unique<invmtr_lotrptadd>();
        e->load();
        return e;
    }
    // Party 1, RAYON, GOLD, and the receipt list for them.
    static void choose(invmtr_lotrptadd* e)
    {
        e->partyList->setSeleval(1);
        e->qualityList->setSeleval(8);
        e->qualityList->onLeave();
        e->markaList->setSeleval(20);
        e->markaList->onLeave();
    }
    static QStringList listed(invmtr_lotrptadd*)
    {
        QStringList out;
        ResultSet* r = rs(PcsDueList::kCursor);
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, L("no")).toString().trimmed();
        return out;
    }
    // Space on a row of the receipt list.
    static void space(invmtr_lotrptadd* e, int row)
    {
        e->receipts->setCurrentRow(row);
        QTest::keyClick(e->receipts->list1(), Qt::Key_Space);
    }
    // The working set's meters, row by row ("" leaves a row as it is).
    static void meters(const QStringList& values)
    {
        ResultSet* t = rs(invmtr_lotrptadd::kPieces);
        ASSERT_TRUE(t);
        for (int i = 0; i < values.size() && i < t->rowCount(); ++i) {
            if (values[i].isEmpty()) continue;
            t->go(i + 1);
            t->setValue(L("meter"), QVariant::fromValue(Decimal::fromString(values[i])));
        }
    }
    static QStringList repeat(const char* v, int n) { return QStringList(n, QLatin1String(v)); }
    // An entry on line 501 with nine measured pieces of 50 m, lot 012, 0.12 kg a meter.
    std::unique_ptr<invmtr_lotrptadd> nineMeasured()
    {
        auto e = entry();
        choose(e.get());
        space(e.get(), 0);
        e->lotBox->setValue(L("012"));
        e->wtBox->setValue(QVariant::fromValue(D("0.12")));
        EXPECT_TRUE(e->buildPieces());
        meters(repeat("50", 9));
        e->piecesClosed();
        return e;
    }
    void nothingWritten(const char* why)
    {
        EXPECT_EQ(one("select count(*) from tjgrpt"), L("2")) << why;
        EXPECT_EQ(one("select count(*) from tpurll"), L("0")) << why;
        EXPECT_EQ(one("select count(*) from tpurl where rptuid <> 0"), L("1")) << why;
    }
    QString lastText() const { return responder.shown().isEmpty() ? QString() : responder.shown().last().text; }
};

} // namespace

TEST_F(LotReports, AddProposesListsChecksAndStoresReportLinkAndPieces)
{
    auto e = entry();
    EXPECT_EQ(e->rptBox->text().trimmed(), L("42"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 5, 12));
    choose(e.get());
    EXPECT_EQ(listed(e.get()), (QStringList{L("B-17"), L("J-3")}));
    space(e.get(), 0);
    EXPECT_EQ(e->chosenLine(), 501);
    EXPECT_EQ(e->bnBox->text().trimmed(), L("B-17"));
    EXPECT_EQ(e->recDateBox->value().toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(numOf(e->pcsBox->value()), D("10"));
    EXPECT_EQ(numOf(e->meterBox->value()), D("500"));
    // Space on the other line while this one is ticked does nothing.
    space(e.get(), 1);
    EXPECT_EQ(e->chosenLine(), 501);

    e->lotBox->setValue(L("012"));
    e->wtBox->setValue(QVariant::fromValue(D("0.12")));
    EXPECT_EQ(numOf(e->totWtBox->value()), D("60"));
    ASSERT_TRUE(e->buildPieces());
    EXPECT_EQ(rs(invmtr_lotrptadd::kPieces)->rowCount(), 10);
    meters(repeat("50", 9));
    e->piecesClosed();
    EXPECT_TRUE(e->pcsShort->isVisibleTo(e.get()));
    EXPECT_EQ(e->pcsShort->text(), L("PCS Short :1"));
    EXPECT_EQ(e->meterDiff->text(), L("Meter Short :50.00"));
    // Reopened while adding: the typed meters stay.
    ASSERT_TRUE(e->buildPieces());
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(1, L("meter"))), D("50"));

    // The question's default is No: nothing is stored.
    EXPECT_FALSE(e->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Total Than & PCS No Detail NOT MATCHED"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Alert"));
    nothingWritten("answered No");

    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = one("select uid from tjgrpt where rptno = 42");
    EXPECT_EQ(one("select concat_ws('|', `date`, rptno, bn, bndt, lotno, pcs, meter, mtrwt, uid_recuid, id_mas, id_mprd, id_mmarka, "
                  "id_mbrnch, slipno, rate, grate, less, id_mbook, uid_invuid) from tjgrpt where rptno = 42"),
              L("20240512|42|B-17|20240510|012|10.00|500.00|0.120|501|1|8|20|1|0|0.000|0.000|0.00|0|0"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), uid);
    EXPECT_EQ(one("select concat_ws('|', count(*), sum(pcs), sum(meter), min(lotno), max(lotno), min(mtrwt), min(uid_rptuid), "
                  "max(uid_rptuid), min(uid), min(id_mbook), min(id_mascr), min(id_mprd), min(id_mmarka), count(distinct pcsno)) "
                  "from tpurll where euid = 501"),
              QStringLiteral("10|9.00|450.00|12|12|0.12|%1|%1|100|2|1|8|20|10").arg(uid));
    EXPECT_EQ(one("select concat(pcs, '|', meter, '|', pcsno) from tpurll where meter = 0"), L("0.00|0.00|10"));
    // The loop: the next number, the same choices, the reported line gone.
    EXPECT_EQ(e->rptBox->text().trimmed(), L("43"));
    EXPECT_EQ(lookupId(e->markaList), 20);
    EXPECT_EQ(listed(e.get()), QStringList{L("J-3")});
    EXPECT_EQ(e->chosenLine(), -99);
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
}

TEST_F(LotReports, RefusalsInTheirOrderWriteNothing)
{
    ok("insert into tjgrpt (uid, `date`, rptno, id_mbrnch) values (3, '20240601', 45, 2), (4, '20230601', 30, 1)");
    struct Case {
        const char* name;
        std::function<void(invmtr_lotrptadd*)> prepare;
        std::vector<msg::Answer> answers;
        const char* message;    // empty: saved
        std::function<QWidget*(invmtr_lotrptadd*)> focus;
    };
    const Case cases[] = {
        {"no pieces", [](invmtr_lotrptadd*) {}, {}, "PCS No Detail Not feeded", nullptr},
        {"no meters", [](invmtr_lotrptadd*) { meters(repeat("0", 10)); }, {}, "PCS No Detail Not feeded", nullptr},
        {"than changed", [](invmtr_lotrptadd* e) { e->pcsBox->setValue(QVariant::fromValue(D("9"))); }, {msg::Answer::Yes},
         "As per Bill/Rec Detail than is missmatch, plz input thans=10.00", [](invmtr_lotrptadd* e) -> QWidget* { return e->pcsBox; }},
        {"number of this year, other branch", [](invmtr_lotrptadd* e) { e->rptBox->setValue(QVariant::fromValue(D("45"))); }, {},
         "Duplicate Report No.", [](invmtr_lotrptadd* e) -> QWidget* { return e->rptBox; }},
        {"number of last year", [](invmtr_lotrptadd* e) { e->rptBox->setValue(QVariant::fromValue(D("30"))); }, {}, "", nullptr},
    };
    for (const Case& c : cases) {
        ok("delete from tjgrpt where uid > 4");
        ok("delete from tpurll");
        ok("update tpurl set rptuid = 0 where euid <> 508");
        auto e = entry();
        e->show();
        QApplication::setActiveWindow(e.get());
        choose(e.get());
        space(e.get(), 0);
        if (QLatin1String(c.name) != "no pieces") {
            ASSERT_TRUE(e->buildPieces());
            meters(repeat("50", 10));
        }
        c.prepare(e.get());
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        const bool saved = e->save();
        if (!*c.message) {
            EXPECT_TRUE(saved) << c.name << ": " << qPrintable(responder.texts().join(u'\n'));
            EXPECT_EQ(one("select count(*) from tjgrpt where rptno = 30"), L("2")) << c.name;
            continue;
        }
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(lastText(), QLatin1String(c.message)) << c.name;
        EXPECT_EQ(responder.shown().last().title, L("ZAV:Error")) << c.name;
        if (c.focus) {
            EXPECT_TRUE(c.focus(e.get())->hasFocus()) << c.name;
        }
        EXPECT_EQ(one("select count(*) from tjgrpt"), L("4")) << c.name;
        EXPECT_EQ(one("select count(*) from tpurll"), L("0")) << c.name;
        EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), L("0")) << c.name;
        // The screen keeps what was typed.
        EXPECT_EQ(e->chosenLine(), 501) << c.name;
    }
    // Without a receipt line the pieces are not opened.
    auto e = entry();
    // Exit is the only way out: Esc leaves the screen open.
    e->show();
    QApplication::setActiveWindow(e.get());
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    responder.clear();
    EXPECT_FALSE(e->pcsDetails());
    EXPECT_EQ(lastText(), L("Plz Select Receipt Detail"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
}

TEST_F(LotReports, ReReportingALineHoldsEachPieceNumberOnce)
{
    // Pieces 1 to 6 of a deleted report (uid 7) stay on the line.
    QStringList rows;
    for (int n = 1; n <= 6; ++n)
        rows << QStringLiteral("(%1, 100, 501, 2, '5', 1, 40, %2, 7)").arg(QString::number(1000 + n), QString::number(n));
    ok(L("insert into tpurll (eruid, uid, euid, id_mbook, lotno, pcs, meter, pcsno, uid_rptuid) values ") + rows.join(u','));
    auto e = entry();
    choose(e.get());
    space(e.get(), 0);
    e->lotBox->setValue(L("9"));
    ASSERT_TRUE(e->buildPieces());
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    ASSERT_EQ(t->rowCount(), 10);
    EXPECT_EQ(numOf(t->valueAt(1, L("meter"))), D("40"));
    meters(repeat("45", 10));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = one("select uid from tjgrpt where rptno = 42");
    EXPECT_EQ(one("select concat_ws('|', count(*), count(distinct pcsno), min(pcsno), max(pcsno), sum(meter), min(uid_rptuid), max(uid_rptuid)) "
                  "from tpurll where euid = 501"),
              QStringLiteral("10|10|1|10|450.00|%1|%1").arg(uid));
    // The moved pieces keep the lot they were written with; the new ones take this one's.
    EXPECT_EQ(one("select group_concat(distinct lotno order by lotno) from tpurll where euid = 501"), L("5,9"));
}

TEST_F(LotReports, AnEditKeepsWhatItDoesNotOwnAndAMoveFreesTheFirstLine)
{
    ok("insert into tjgrpt (uid, `date`, rptno, bn, bndt, lotno, pcs, meter, mtrwt, uid_recuid, id_mas, id_mprd, id_mmarka, id_mbrnch, "
       "slipno, rate, grate, less, id_mbook) values (9, '20240512', 40, 'B-17', '20240510', '3', 10, 500, 0.1, 501, 1, 8, 20, 1, 77, 45.5, 50, 9, 3)");
    ok("update tpurl set rptuid = 9 where euid = 501");
    QStringList rows;
    for (int n = 1; n <= 10; ++n) rows << QStringLiteral("(100, 501, 2, '3', 1, 50, %1, 9)").arg(QString::number(n));
    ok(L("insert into tpurll (uid, euid, id_mbook, lotno, pcs, meter, pcsno, uid_rptuid) values ") + rows.join(u','));

    auto e = entry(9);
    EXPECT_EQ(e->rptBox->text().trimmed(), L("40"));
    EXPECT_EQ(e->chosenLine(), 501);
    EXPECT_EQ(listed(e.get()), (QStringList{L("B-17"), L("J-3")}));
    EXPECT_EQ(e->receipts->tickedLine(), 501);
    // Reopened while editing: the stored meters again.
    ASSERT_TRUE(e->buildPieces());
    meters(repeat("1", 10));
    ASSERT_TRUE(e->buildPieces());
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(1, L("meter"))), D("50"));

    // Moved to the job line of 4 than.
    space(e.get(), 0);
    space(e.get(), 1);
    EXPECT_EQ(e->chosenLine(), 502);
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
    e->lotBox->setValue(L("4"));
    ASSERT_TRUE(e->buildPieces());
    meters(repeat("50", 4));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select concat_ws('|', rptno, lotno, pcs, uid_recuid, slipno, rate, grate, less, id_mbook, bn) from tjgrpt where uid = 9"),
              L("40|4|4.00|502|77|45.500|50.000|9.00|3|J-3"));
    EXPECT_EQ(one("select concat(rptuid) from tpurl where euid = 501"), L("0"));
    EXPECT_EQ(one("select concat(rptuid) from tpurl where euid = 502"), L("9"));
    EXPECT_EQ(one("select concat(count(*), '|', min(uid_rptuid)) from tpurll where euid = 501"), L("10|9"));
    EXPECT_EQ(one("select concat(count(*), '|', min(uid_rptuid), '|', min(id_mbook), '|', min(uid)) from tpurll where euid = 502"), L("4|9|3|101"));

    // Pieces changed by another desktop since they were read: refused.
    auto again = entry(9);
    ASSERT_TRUE(again->buildPieces());
    meters(repeat("48", 4));
    ok("update tpurll set meter = 10 where euid = 502 and pcsno = 1");
    EXPECT_FALSE(again->save());
    EXPECT_EQ(lastText(), kLotPiecesChanged);
    EXPECT_EQ(one("select concat(sum(meter)) from tpurll where euid = 502"), L("160.00"));
}

TEST_F(LotReports, TwoDesktopsReportingOneLineOrOneNumberStoreOne)
{
    const int other = zavtest::openConnection(ctx().compdatabase);
    auto report = [](qint64 rptno, qint64 line, const char* than) {
        LotReport r;
        r.date = QDate(2024, 5, 12);
        r.rptno = rptno;
        r.pcs = D(than);
        r.meter = D("100");
        r.line = line;
        r.party = 1;
        r.product = 8;
        r.marka = 20;
        r.branch = 1;
        return r;
    };
    auto pieces = [](int n) {
        QVector<LotPiece> out;
        for (int i = 1; i <= n; ++i) {
            LotPiece p;
            p.pcsno = Decimal(qint64(i));
            p.pcs = Decimal(qint64(1));
            p.meter = D("10");
            out << p;
        }
        return out;
    };
    struct Case {
        const char* name;
        LotReport second;
        QString refusal;
    };
    const Case cases[] = {{"one line", report(43, 501, "10"), kLotLineTaken}, {"one number", report(42, 502, "4"), L("Duplicate Report No.")}};
    for (const Case& c : cases) {
        ok("delete from tjgrpt where uid > 2");
        ok("delete from tpurll");
        ok("update tpurl set rptuid = 0 where euid <> 508");
        ASSERT_GE(db()->begin(), 0);
        ASSERT_TRUE(saveLotReport(ctx().compcn, report(42, 501, "10"), pieces(10), {}, ctx().dtbegfyr, ctx().dtendfyr).ok) << c.name;
        LotSaveResult second;
        std::thread two([&] { second = saveLotReport(other, c.second, pieces(int(c.second.pcs.toLongLong())), {}, QDate(2024, 4, 1), QDate(2025, 3, 31)); });
        QTest::qWait(400);
        ASSERT_GE(db()->commit(), 0);
        two.join();
        EXPECT_FALSE(second.ok) << c.name;
        EXPECT_EQ(second.message, c.refusal) << c.name;
        EXPECT_EQ(one("select count(*) from tjgrpt where uid > 2"), L("1")) << c.name;
        EXPECT_EQ(one("select count(*) from tpurll"), L("10")) << c.name;
        EXPECT_EQ(one("select count(*) from tpurl where rptuid <> 0"), L("2")) << c.name;
    }
    Connection::close(other);

    // On the screen: the line reported by another desktop after it was listed.
    ok("delete from tjgrpt where uid > 2");
    ok("delete from tpurll");
    ok("update tpurl set rptuid = 0 where euid <> 508");
    auto e = nineMeasured();
    ok("update tpurl set rptuid = 2 where euid = 501");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(e->save());
    EXPECT_EQ(lastText(), L("Receipt Detail already has a Grey Report"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_EQ(one("select count(*) from tjgrpt"), L("2"));
    EXPECT_EQ(one("select count(*) from tpurll"), L("0"));
}

TEST_F(LotReports, ARefusedPieceWriteLosesNothing)
{
    ok("create trigger refuse_tpurll before insert on tpurll for each row signal sqlstate '45000' set message_text = 'piece rows are closed'");
    auto e = nineMeasured();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(L("piece rows are closed"))) << qPrintable(responder.texts().join(u'\n'));
    nothingWritten("refused piece insert");
    EXPECT_EQ(e->rptBox->text().trimmed(), L("42"));
    EXPECT_EQ(e->lotBox->text(), L("012"));
    EXPECT_EQ(e->chosenLine(), 501);
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    ASSERT_TRUE(t);
    EXPECT_EQ(numOf(t->valueAt(9, L("meter"))), D("50"));
    // The same save goes through once the writes are accepted.
    ok("drop trigger refuse_tpurll");
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select count(*) from tpurll"), L("10"));
}

TEST_F(LotReports, PieceScreenShowsBatchMetersCarriesBatchesAndKeepsEditsOnEsc)
{
    auto e = nineMeasured();
    displayShot(e.get(), "lotrpt-entry.png");
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    // Batch A: rows 1 and 2; rows 3 to 10 without a batch (row 10 without meters).
    for (int i : {1, 2}) {
        t->go(i);
        t->setValue(L("batchno"), L("A"));
    }
    t->go(10);
    t->setValue(L("pcs"), QVariant::fromValue(Decimal()));
    invmtr_lotrptpcsadd screen(L("012"), e.get());
    screen.show();
    QApplication::setActiveWindow(&screen);
    EXPECT_EQ(screen.batchLabel()->text(), L("Batch Meter: 100.00"));
    struct Case { int row; const char* shown; };
    for (const Case& c : {Case{2, "Batch Meter: 350.00"}, Case{9, "Batch Meter: 450.00"}, Case{1, "Batch Meter: 100.00"}}) {
        screen.grid()->setCurrentCell(c.row, 2);
        EXPECT_EQ(screen.batchLabel()->text(), QLatin1String(c.shown)) << c.row;
    }
    // Enter in TP Count of row 1: the focus goes to row 2, and row 3 takes its batch number.
    t->go(2);
    t->setValue(L("batchno"), L("B"));
    screen.grid()->requery();
    screen.grid()->setCurrentCell(0, 4);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(screen.grid()->currentRow(), 1);
    EXPECT_EQ(t->valueAt(3, L("batchno")).toString().trimmed(), L("B"));
    // A row that has a batch keeps it.
    t->go(4);
    t->setValue(L("batchno"), L("C"));
    screen.grid()->setCurrentCell(1, 4);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(t->valueAt(4, L("batchno")).toString().trimmed(), L("C"));
    displayShot(&screen, "lotrpt-pieces.png");
    screen.hide();

    // Through the entry's button: a meter typed, then Esc; the edit stays and the checks follow.
    QTimer::singleShot(0, [] {
        auto* s = qobject_cast<invmtr_lotrptpcsadd*>(QApplication::activeModalWidget());
        EXPECT_TRUE(s && s->isVisible());
        if (!s) return;
        s->grid()->setCurrentCell(9, 2);
        s->grid()->edit(s->grid()->currentIndex());
        auto* box = s->grid()->viewport()->findChild<QLineEdit*>();
        EXPECT_TRUE(box);
        if (box) {
            box->selectAll();
            QTest::keyClicks(box, L("62.5"));
            QTest::keyClick(box, Qt::Key_Return);
            // The delegate commits the edit from the event loop.
            QCoreApplication::processEvents();
        }
        QTest::keyClick(s, Qt::Key_Escape);
        if (s->isVisible()) s->done(QDialog::Rejected);
    });
    t->go(10);
    t->setValue(L("pcs"), QVariant::fromValue(Decimal(qint64(1))));
    ASSERT_TRUE(e->pcsDetails());
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(10, L("meter"))), D("62.5"));
    EXPECT_FALSE(e->pcsShort->isVisibleTo(e.get()));
    EXPECT_EQ(e->meterDiff->text(), L("Meter Excess :12.50"));
}
