// The lot-wise despatch line to a unit on a real company-year database: the lot list and its
// tick, the piece list and the issue grid's cell rules, the save's checks in order, what a save
// writes (line, piece rows, issued pieces, recounted received pieces) and that a refused save
// leaves everything as it was.
#include "testdb.h"

#include "bizprocs.h"
#include "dropdownlst.h"
#include "enterpath.h"
#include "handover.h"
#include "invmtr_lotissueadd_gd.h"
#include "invshowgreypgu_prdadd.h"
#include "lookups.h"
#include "mygrid.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "stockbal.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString N(qint64 n) { return QString::number(n); }

class PguHost : public QObject, public LineScreenHost {
public:
    QString bookSubtype() const override { return L("PGU"); }
    int bookKind() const override { return 1; }
    QString headerBillNo() const override { return L("1"); }
    HostLine lineDefaults() const override { return defaults; }
    void setCurrentLine(qint64 e) override { current = e; }
    // As the entry's calculation: the header's unit and date onto the lines.
    bool cmdcalc() override
    {
        return Connection::get(ctx().compcn)->exec(L("UPDATE tgdul l JOIN tgduh h ON h.uid = l.uid SET l.id_mas = h.id_mas, l.date = h.date")) >= 0;
    }
    void rebuildLineGrid() override {}
    HostLine defaults;
    qint64 current = 0;
};

// Piece numbers typed into the issue grid, row by row from the first (0 skips a row), or an
// explicit pieces/meter edit of a row.
struct Typed {
    int row;
    int pcsno;
    int pcs = -1;           // -1: as the piece number filled it
    const char* meter = nullptr;
};
QVector<Typed> g_typed;
QStringList g_refusals;

// The real issue grid, fed by its cell rules as a user would type.
// Off while a picture is taken: the grid stays open until it has been photographed.
bool g_acceptAtOnce = true;

std::unique_ptr<QDialog> typedIssue()
{
    auto s = std::make_unique<invmtr_lotissueadd_gd>();
    if (!s->Load()) return nullptr;
    ResultSet* t = rs(invshowgdprdadd::kScratch);
    for (const Typed& p : g_typed) {
        t->go(p.row + 1);
        t->setValue(L("pcsno"), QVariant::fromValue(Decimal(p.pcsno)));
        if (!s->cellChanged(p.row, 1)) g_refusals << L("pcsno");
        if (p.pcs >= 0) {
            t->go(p.row + 1);
            t->setValue(L("pcs"), QVariant::fromValue(Decimal(p.pcs)));
            if (!s->cellChanged(p.row, 2)) g_refusals << L("pcs");
        }
        if (p.meter) {
            t->go(p.row + 1);
            t->setValue(L("meter"), QVariant::fromValue(Decimal::fromString(L(p.meter))));
            if (!s->cellChanged(p.row, 3)) g_refusals << L("meter");
        }
    }
    if (g_acceptAtOnce) QTimer::singleShot(0, s.get(), &QDialog::accept);
    return s;
}

} // namespace

// Book 9 of unit despatches, voucher 3 to unit 1. Received lines from party 11 of product 30,
// marka 40: 100 (lot L1, pieces 1..10 of 101..110 m), 101 (lot L2, six pieces of 50 m), 102 (lot
// L3, two pieces, all issued).
class LotLineTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = L("1");
        handover() = HandOver();
        clearSettings();
        setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
        setSetting(L("COSTANDLOT"), SettingValue::yesNo(true));
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mmarka", "tpurh", "tpurl", "tpurll", "tjgrpt", "tgduh", "tgdul", "tgdull"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tgdull_refuse");
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (9, 'PGU', 'UNIT GD', 'S', 1)");
        ok("INSERT INTO mas (id, name) VALUES (1, 'UNIT ONE'), (11, 'BALAJI WEAVERS')");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'GREY')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (30, 'GREY 60', 4)");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 30)");
        ok("INSERT INTO tgduh (uid, date, bn, id_mbook, id_mas) VALUES (3, '20240601', '1', 9, 1)");
        ok("INSERT INTO tpurl (euid, uid, bn, date, id_mbook, id_mas2, id_mprd, id_mmarka, pcs, pcsr, meter, baleno) VALUES "
           "(100, 500, 'R1', '20240110', 11, 11, 30, 40, 10, 0, 1055, 'B1'), (101, 500, 'R2', '20240112', 11, 11, 30, 40, 6, 0, 300, 'B2'), "
           "(102, 500, 'R3', '20240105', 11, 11, 30, 40, 2, 2, 80, 'B3')");
        ok("INSERT INTO tjgrpt (uid, uid_recuid, lotno) VALUES (5, 100, '11'), (6, 101, '12'), (7, 102, '13')");
        QStringList pieces;
        for (int i = 1; i <= 10; ++i) pieces << QStringLiteral("(%1, 100, 500, 1, %2, %3, 5, 0, 0)").arg(N(1000 + i), N(100 + i), N(i));
        for (int i = 1; i <= 6; ++i) pieces << QStringLiteral("(%1, 101, 500, 1, 50, %2, 6, 0, 0)").arg(N(2000 + i), N(i));
        for (int i = 1; i <= 2; ++i) pieces << QStringLiteral("(%1, 102, 500, 1, 40, %2, 7, 1, 40)").arg(N(3000 + i), N(i));
        ok(L("INSERT INTO tpurll (eruid, euid, uid, pcs, meter, pcsno, uid_rptuid, pcsr, meterr) VALUES ") + pieces.join(u','));
        registerScreen(invshowgdprdadd::kLotIssue, [] { return typedIssue(); });
        g_typed.clear();
        g_refusals.clear();
        host.defaults = {};
        host.defaults.product = 30;
        host.defaults.party2 = 11;
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tgdull_refuse");
        unUSE(invshowgdprdadd::kScratch);
        clearSettings();
        DbTest::TearDown();
    }
    std::unique_ptr<invshowgreypgu_prdadd> open(qint64 euid = -99, int limit = 0)
    {
        HandOver& h = handover();
        h.uid21 = 3;
        h.euid21 = euid;
        h.bkcode21 = L("9");
        h.bksubtype21 = L("PGU");
        h.addmode21 = euid < 0;
        h.invItemLimit21 = limit;
        h.callFromForm1 = &host;
        auto s = std::make_unique<invshowgreypgu_prdadd>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        if (euid < 0) {
            s->productLeft(false);
            s->list(L("markalst"))->setSeleval(40);
            s->reloadPending();
        }
        return s;
    }
    // Ticks the lot of received line `euid`; false when it is not listed.
    bool tick(invshowgreypgu_prdadd& s, qint64 euid)
    {
        ResultSet* r = rs(PcsDueList::kCursor);
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, L("euid")).toLongLong() == euid) {
                s.pending()->setCurrentRow(i - 1);
                return s.pending()->toggleCurrent();
            }
        return false;
    }
    // A new line of the pieces `pcsnos` of received line `euid`, saved.
    bool addLine(invshowgreypgu_prdadd& s, qint64 euid, std::initializer_list<int> pcsnos)
    {
        if (s.pending()->tickedLine() != euid) {
            // Unticked first: one lot at a time.
            if (const int r = s.pending()->tickedRow()) {
                s.pending()->setCurrentRow(r - 1);
                s.pending()->toggleCurrent();
            }
            if (!tick(s, euid)) return false;
        }
        g_typed.clear();
        int row = 0;
        for (int p : pcsnos) g_typed.push_back({row++, p});
        s.pieceDetails();
        return s.save();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    QString text(const char* sql) { return text(L(sql)); }
    // Issued pieces of the received lines, the received pieces issued, the lines, the piece rows.
    QString state()
    {
        return text("SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsr) ORDER BY euid) FROM tpurl), "
                    "(SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcsr, ':', meterr) ORDER BY eruid) FROM tpurll WHERE pcsr <> 0), "
                    "(SELECT GROUP_CONCAT(CONCAT(euid, ':', uid_recuid, ':', pcs, ':', meter) ORDER BY euid) FROM tgdul), "
                    "(SELECT GROUP_CONCAT(CONCAT(eruid_rec, ':', pcs, ':', meter) ORDER BY eruid_rec) FROM tgdull))");
    }
    // The balances the save keeps: each received line's pcsr is its lines' pieces, and a fresh
    // recount changes no received piece.
    void balancesExact()
    {
        EXPECT_EQ(text("SELECT COUNT(*) FROM tpurl l WHERE l.euid <> 102 AND l.pcsr <> "
                       "(SELECT COALESCE(SUM(d.pcs), 0) FROM tgdul d WHERE d.uid_recuid = l.euid)"),
                  L("0"));
        const QString before = state();
        for (qint64 e : {100, 101}) EXPECT_TRUE(UpdLotStkEuid(e));
        EXPECT_EQ(state(), before);
        const UnitBal b = getUnitProcessBalPrd(1, L("20241231"), 30, 40, L("PUC"));
        EXPECT_TRUE(b.ok);
        EXPECT_EQ(b.pcs, decimalOf(db()->scalar(L("SELECT COALESCE(SUM(pcs), 0) FROM tgdul WHERE id_mas = 1"))));
    }

    PguHost host;
};

TEST_F(LotLineTest, LotListTicksOneLotAndShowsTheEditedLotWhenIssued)
{
    auto s = open();
    ResultSet* r = rs(PcsDueList::kCursor);
    ASSERT_TRUE(r);
    // Oldest first; the fully issued lot is not listed.
    ASSERT_EQ(r->rowCount(), 2);
    EXPECT_EQ(r->valueAt(1, L("baleno")).toString(), L("11"));
    EXPECT_EQ(r->valueAt(1, L("pcsdue")).toString(), L("     10"));
    EXPECT_EQ(s->pending()->colhdng(), L("Ref.No,Date ,Lot.No.,Product/Quality,PCS/Than, Bal.,Marka,#"));
    ASSERT_TRUE(tick(*s, 100));
    EXPECT_EQ(s->number(L("pcs")), Decimal(10));
    EXPECT_EQ(s->number(L("meter")), Decimal(1055));
    EXPECT_EQ(s->text(L("baleno")), L("11"));
    // Space on a second row while one is ticked does nothing.
    s->pending()->setCurrentRow(1);
    QTest::keyClick(s->pending()->list1(), Qt::Key_Space);
    EXPECT_EQ(s->pending()->tickedLine(), 100);
    EXPECT_EQ(s->recuid(), 100);

    // A stored line on the fully issued lot: listed as its own lot, ticked, its pieces due.
    ok("INSERT INTO tgdul (euid, uid, id_mbook, id_mas, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter, uid_recuid) "
       "VALUES (77, 3, 9, 1, 30, 40, 11, '13', 2, 80, 102)");
    s.reset();
    auto e = open(77);
    r = rs(PcsDueList::kCursor);
    ASSERT_EQ(r->rowCount(), 3);
    EXPECT_EQ(e->pending()->tickedLine(), 102);
    EXPECT_EQ(r->valueAt(1, L("pcsdue")).toString().trimmed(), L("2"));
    e.reset();

    // Without cost-centre working: no marka column, no piece button, and no line saves.
    setSetting(L("COSTCENTER"), SettingValue::yesNo(false));
    auto plain = open();
    EXPECT_EQ(plain->pending()->colhdng(), L("Ref.No,Date ,Lot.No.,Product/Quality,PCS/Than, Bal.,#"));
    EXPECT_FALSE(plain->pieceButton()->isVisibleTo(plain.get()));
    ASSERT_TRUE(tick(*plain, 100));
    EXPECT_FALSE(plain->save());
    EXPECT_EQ(responder.shown().last().text, L("PCS No Detail Not feeded"));
}

TEST(LotIssueCell, RulesOfTheGrid)
{
    const ReceivedPiece two{9, Decimal(2), Decimal(200), Decimal(0), Decimal(0)};
    const ReceivedPiece half{8, Decimal(1), Decimal(100), Decimal(0), Decimal::fromString(L("40"))};
    struct Case {
        const char* what;
        IssueCell cell;
        int pcsno, pcs;
        const char* meter;
        const ReceivedPiece* piece;
        bool stored;
        const char* refusal;
        int pcsAfter;
        const char* meterAfter;
    } cases[] = {
        {"0 clears", IssueCell::PieceNo, 0, 1, "50", &two, false, "", 0, "0"},
        {"unknown number", IssueCell::PieceNo, 7, 0, "0", nullptr, false, "Pcs no is not found in stock", 0, "0"},
        {"number fills the available", IssueCell::PieceNo, 3, 0, "0", &half, false, "", 1, "60"},
        {"too many pieces", IssueCell::Pieces, 3, 3, "0", &two, false, "No Stock in Pcs no ", 3, "0"},
        {"meter per piece x pieces", IssueCell::Pieces, 3, 1, "0", &two, false, "", 1, "100"},
        {"pieces 0 clear the meter", IssueCell::Pieces, 3, 0, "70", &two, false, "", 0, "0"},
        {"too many meters", IssueCell::Meter, 3, 1, "61", &half, false, "Meter Stock is not available in Pcs no, balance is60.00", 1, "61"},
        {"own issue counts as available", IssueCell::Meter, 3, 1, "100", &half, true, "", 1, "100"},
        {"meter 0 clears the pieces", IssueCell::Meter, 3, 1, "0", &half, false, "", 0, "0"},
    };
    for (const Case& c : cases) {
        IssuedPiece row;
        row.eruid = 55;
        row.pcsno = Decimal(c.pcsno);
        row.pcs = Decimal(c.pcs);
        row.meter = Decimal::fromString(L(c.meter));
        row.oldEruid = 8;
        row.oldPcs = Decimal(0);
        row.oldMeter = Decimal(40);
        const QString refusal = issueCell(c.cell, row, c.piece, c.stored);
        EXPECT_EQ(refusal, L(c.refusal)) << c.what;
        EXPECT_EQ(row.pcs, Decimal(c.pcsAfter)) << c.what;
        EXPECT_EQ(row.meter, Decimal::fromString(L(c.meterAfter))) << c.what;
        if (refusal.isEmpty() && c.piece && !row.meter.isZero()) {
            EXPECT_EQ(row.eruidRec, c.piece->eruid) << c.what;
        }
    }
}

TEST_F(LotLineTest, SaveChecksInOrder)
{
    auto s = open();
    const auto refused = [&](const char* text) {
        responder.clear();
        EXPECT_FALSE(s->save());
        EXPECT_EQ(responder.texts(), QStringList{L(text)});
    };
    refused("PCS No Detail Not feeded");
    s->pieceDetails();
    EXPECT_EQ(responder.shown().last().text, L("Please select A Lot"));
    ASSERT_TRUE(tick(*s, 101));
    g_typed = {{0, 1}, {1, 2}};
    s->pieceDetails();
    EXPECT_EQ(s->number(L("pcs")), Decimal(2));
    s->pending()->setCurrentRow(s->pending()->tickedRow() - 1);
    ASSERT_TRUE(s->pending()->toggleCurrent());   // unticked
    refused("Please select A Lot");
    ASSERT_TRUE(tick(*s, 101));
    g_typed = {{0, 1}, {1, 2}};
    s->pieceDetails();
    s->setNumber(L("pcs"), Decimal(7));
    // The save sets Pcs from the pieces again: still 2.
    ok("UPDATE tpurl SET pcsr = 5 WHERE euid = 101");
    s->reloadPending();
    ASSERT_TRUE(tick(*s, 101));
    g_typed = {{0, 1}, {1, 2}};
    s->pieceDetails();
    refused("Than/Pcs quantity is greater than from selected Available Lot list");
    ok("UPDATE tpurl SET pcsr = 0 WHERE euid = 101");
    s->reloadPending();
    ASSERT_TRUE(tick(*s, 101));
    g_typed = {{0, 1}};
    s->pieceDetails();
    // Each list emptied in turn (a list falls back to a row while it has one).
    const auto without = [&](const char* table, dropdownlst* d, const char* text) {
        ok(QStringLiteral("CREATE TABLE keep_%1 AS SELECT * FROM %1").arg(L(table)));
        ok(QStringLiteral("DELETE FROM %1").arg(L(table)));
        d->onInitproc();
        refused(text);
        ok(QStringLiteral("INSERT INTO %1 SELECT * FROM keep_%1").arg(L(table)));
        ok(QStringLiteral("DROP TABLE keep_%1").arg(L(table)));
    };
    without("mprd", s->product(), "Error in Product name");
    s->product()->onInitproc();
    s->product()->setSeleval(30);
    without("mas", s->list(L("invRECmas")), "Error in Party name");
    s->list(L("invRECmas"))->onInitproc();
    s->list(L("invRECmas"))->setSeleval(11);
    without("mmarka", s->list(L("markalst")), "Error in Marka List");
    s->list(L("markalst"))->onInitproc();
    s->list(L("markalst"))->setSeleval(40);
    EXPECT_EQ(state(), L("100:0.00,101:0.00,102:2.00 / 3001:1.00:40.00,3002:1.00:40.00"));
    // Saved; a second new line needs its own pieces.
    ASSERT_TRUE(s->save());
    refused("PCS No Detail Not feeded");
}

TEST_F(LotLineTest, SavesMovesAndClearsPieceRows)
{
    auto s = open(-99, 3);
    ASSERT_TRUE(addLine(*s, 100, {1, 2, 3}));
    const qint64 first = host.current;
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', uid, id_mbook, id_mprd, id_mgrp, pcs, meter, baleno, id_mas2, uid_recuid, id_mmarka) "
                                  "FROM tgdul WHERE euid = %1").arg(N(first))),
              L("3|9|30|4|3.00|306.00|11|11|100|40"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', lotno, pcsno, pcs, meter, uid_rptuid, eruid_rec, id_mascr) ORDER BY pcsno) "
                                  "FROM tgdull WHERE euid = %1").arg(N(first))),
              L("11:1:1.00:101.00:5:1001:11,11:2:1.00:102.00:5:1002:11,11:3:1.00:103.00:5:1003:11"));
    EXPECT_EQ(text("SELECT id_mas2 FROM tgduh WHERE uid = 3"), L("11"));
    // Stays open: the lot list as it was, Pcs and Meter cleared.
    EXPECT_EQ(s->result(), 0);
    EXPECT_EQ(s->pending()->tickedLine(), 100);
    EXPECT_TRUE(s->number(L("pcs")).isZero());
    ASSERT_TRUE(addLine(*s, 100, {4, 5}));
    // 200 blank rows for a new line again: the pieces 4 and 5 sat in the first two.
    balancesExact();
    // The third line reaches the limit of 3: told, and the screen closes.
    ASSERT_TRUE(addLine(*s, 101, {1}));
    EXPECT_EQ(responder.shown().last().text, L("Invoice Item Limit is Over"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Info"));
    EXPECT_EQ(s->result(), int(QDialog::Accepted));
    s.reset();

    // The first line moved to lot L2 with 4 pieces: old -3, new +4, both lots recounted.
    auto e = open(first);
    EXPECT_EQ(e->pending()->tickedLine(), 100);
    e->pending()->setCurrentRow(e->pending()->tickedRow() - 1);
    ASSERT_TRUE(e->pending()->toggleCurrent());
    ASSERT_TRUE(tick(*e, 101));
    g_typed = {{0, 2}, {1, 3}, {2, 4}, {3, 5}};
    e->pieceDetails();
    EXPECT_EQ(rs(invshowgdprdadd::kScratch)->rowCount(), 200);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 100"), L("2.00"));
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 101"), L("5.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpurll WHERE euid = 100 AND pcsr > 0"), L("2"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpurll WHERE euid = 101 AND pcsr > 0"), L("5"));
    balancesExact();
    e.reset();

    // A stored row cleared to 0 and 0 is deleted; the stored rows come back with blanks to 200.
    auto c = open(first);
    g_typed = {{0, 0}};
    c->pieceDetails();
    EXPECT_EQ(rs(invshowgdprdadd::kScratch)->rowCount(), 200);
    EXPECT_EQ(c->number(L("pcs")), Decimal(3));
    ASSERT_TRUE(c->save());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tgdull WHERE euid = %1").arg(N(first))), L("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(pcs, ':', meter) FROM tgdul WHERE euid = %1").arg(N(first))), L("3.00:150.00"));
    balancesExact();
}

TEST_F(LotLineTest, StoredRowsAndTheirBlankRows)
{
    ok("INSERT INTO tgdul (euid, uid, id_mbook, id_mas, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter, uid_recuid) "
       "VALUES (80, 3, 9, 1, 30, 40, 11, 'L1', 0, 0, 100), (81, 3, 9, 1, 30, 40, 11, 'L1', 0, 0, 100)");
    QStringList rows;
    for (int i = 0; i < 353; ++i) rows << QStringLiteral("(3, %1, 0, 0, 0, 5, 0)").arg(i < 150 ? L("80") : L("81"));
    ok(L("INSERT INTO tgdull (uid, euid, pcs, meter, pcsno, uid_rptuid, eruid_rec) VALUES ") + rows.join(u','));
    // 150 stored rows get 50 blank ones; 203 none.
    auto a = open(80);
    a->pieceDetails();
    EXPECT_EQ(rs(invshowgdprdadd::kScratch)->rowCount(), 200);
    a.reset();
    auto b = open(81);
    b->pieceDetails();
    EXPECT_EQ(rs(invshowgdprdadd::kScratch)->rowCount(), 203);
}

TEST_F(LotLineTest, PieceFaultsDisableSave)
{
    auto s = open();
    ASSERT_TRUE(tick(*s, 100));
    // Piece 1 taken by another desktop after the grid filled the row; piece 2 fine.
    registerScreen(invshowgdprdadd::kLotIssue, [] {
        auto d = typedIssue();
        EXPECT_GE(Connection::get(ctx().compcn)->exec(QStringLiteral("UPDATE tpurll SET pcsr = 1 WHERE eruid IN (1001, 1003)")), 0);
        return d;
    });
    g_typed = {{0, 1}, {1, 2}, {2, 3}};
    s->pieceDetails();
    EXPECT_EQ(s->number(L("pcs")), Decimal(3));
    EXPECT_EQ(responder.shown().last().text, L(" Sufficent stock of 1, not found in PCS No 1\n Sufficent stock of 1, not found in PCS No 3"));
    EXPECT_FALSE(s->saveButton()->isEnabled());
}

TEST_F(LotLineTest, RefusedSavesLoseNothing)
{
    auto s = open();
    ASSERT_TRUE(addLine(*s, 100, {1, 2, 3, 4, 5}));
    const qint64 line = host.current;
    s.reset();
    const QString before = state();

    // Another desktop takes the lot's last pieces meanwhile: refused in the Part's words.
    auto t = open();
    ASSERT_TRUE(tick(*t, 100));
    g_typed = {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}};
    t->pieceDetails();
    ok("UPDATE tpurl SET pcsr = pcsr + 5 WHERE euid = 100");
    responder.clear();
    EXPECT_FALSE(t->save());
    EXPECT_EQ(responder.texts(), QStringList{L("Than/Pcs quantity is greater than from selected Available Lot list")});
    ok("UPDATE tpurl SET pcsr = pcsr - 5 WHERE euid = 100");
    EXPECT_EQ(state(), before);
    t.reset();

    // A trigger refusing the moved line's piece rows: both pcsr, the line and the counts stay.
    ok("CREATE TRIGGER tgdull_refuse BEFORE INSERT ON tgdull FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'piece rows refused'");
    auto e = open(line);
    e->pending()->setCurrentRow(e->pending()->tickedRow() - 1);
    ASSERT_TRUE(e->pending()->toggleCurrent());
    ASSERT_TRUE(tick(*e, 101));
    g_typed = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    e->pieceDetails();
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.texts().join(u' ').contains(L("piece rows refused")));
    EXPECT_EQ(e->result(), 0);
    EXPECT_EQ(state(), before);
}

TEST_F(LotLineTest, OnShow)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto s = open();
    s->show();
    QApplication::processEvents();
    s->pending()->setFocus();
    s->pending()->setCurrentRow(0);
    QTest::keyClick(s->pending()->list1(), Qt::Key_Space);
    EXPECT_EQ(s->pending()->tickedLine(), 100);
    if (!shots.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shots + QStringLiteral("/invshowgreypgu_prdadd.png"));
    }
    // The issue grid with three pieces fed, the third with part of its meter.
    g_typed = {{0, 1}, {1, 2}, {2, 3, 1, "60"}};
    registerScreen(invshowgdprdadd::kLotIssue, [&]() -> std::unique_ptr<QDialog> {
        g_acceptAtOnce = shots.isEmpty();
        auto d = typedIssue();
        g_acceptAtOnce = true;
        auto* g = static_cast<invmtr_lotissueadd_gd*>(d.get());
        EXPECT_EQ(g->titleLine()->text(), L("GREY 60 , SHREE"));
        if (!shots.isEmpty()) {
            s->move(0, 0);
            d->show();
            d->move(420, 290);
            g->grid()->setFocus();
            g->grid()->setCurrentCell(3, 1);
            QTest::qWait(400);
            d->screen()->grabWindow(0).save(shots + QStringLiteral("/invmtr_lotissueadd_gd.png"));
            QTimer::singleShot(0, d.get(), &QDialog::accept);
        }
        return d;
    });
    s->pieceDetails();
    EXPECT_EQ(s->number(L("pcs")), Decimal(3));
    EXPECT_EQ(s->number(L("meter")), Decimal(263));
    EXPECT_TRUE(s->saveButton()->isEnabled());
}

// Enter alone from the product: marka, party, the lot list (Space ticks), its Lot No., pieces
// and meters, the piece details; the lot's number is never passed by and the piece details
// open only when the clerk is on them.
TEST_F(LotLineTest, EnterLeadsThroughTheLotToThePieceDetails)
{
    auto s = open();
    int issues = 0;
    registerScreen(invshowgdprdadd::kLotIssue, [&]() -> std::unique_ptr<QDialog> {
        ++issues;
        return typedIssue();
    });
    s->show();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    const QList<QPair<QString, QWidget*>> controls = {
        {L("product"), s->product()},        {L("marka"), s->list(L("markalst"))}, {L("party"), s->list(L("invRECmas"))},
        {L("lots"), s->pending()},           {L("lotno"), s->box(L("baleno"))},    {L("pcs"), s->box(L("pcs"))},
        {L("meter"), s->box(L("meter"))},    {L("details"), s->pieceButton()},     {L("save"), s->saveButton()},
    };
    s->product()->setFocus();
    QApplication::processEvents();
    const QStringList path = enterPath(s.get(), controls, L("details"), [&](const QString& at, QWidget*) {
        if (at != L("lots")) return;
        s->pending()->setCurrentRow(0);
        QTest::keyClick(s->pending()->list1(), Qt::Key_Space);
    });
    EXPECT_EQ(path.join(u' '), L("product marka party lots lotno pcs meter details"));
    EXPECT_EQ(issues, 0);
    EXPECT_EQ(s->pending()->tickedLine(), 100);
    EXPECT_EQ(s->text(L("baleno")), L("11"));
}

TEST_F(LotLineTest, AnotherDesktopsIssueAddsUp)
{
    // The list and pieces read before another desktop issues 3 of the lot: both issues count.
    auto a = open();
    ASSERT_TRUE(tick(*a, 100));
    g_typed = {{0, 1}, {1, 2}, {2, 3}};
    a->pieceDetails();
    ok("INSERT INTO tgdul (euid, uid, id_mbook, id_mas, date, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter, uid_recuid) "
       "VALUES (90, 3, 9, 1, '20240601', 30, 40, 11, '11', 3, 315, 100)");
    ok("INSERT INTO tgdull (uid, euid, pcs, meter, pcsno, uid_rptuid, eruid_rec) VALUES "
       "(3, 90, 1, 104, 4, 5, 1004), (3, 90, 1, 105, 5, 5, 1005), (3, 90, 1, 106, 6, 5, 1006)");
    ok("UPDATE tpurl SET pcsr = pcsr + 3 WHERE euid = 100");
    ASSERT_TRUE(UpdLotStkEuid(100));
    ASSERT_TRUE(a->save());
    // An item limit of 0 never closes the screen.
    EXPECT_EQ(a->result(), 0);
    EXPECT_EQ(text("SELECT CONCAT(pcsr, '') FROM tpurl WHERE euid = 100"), L("6.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpurll WHERE euid = 100 AND pcsr = 1"), L("6"));
    balancesExact();
}
