// The unit challan line of a lot and the two lot issue grids on a real company-year database:
// the grids' cell rules (grey piece stock and stock at the unit), the lot check and the piece
// details, the save's checks in order, what a save writes (line, piece rows, last rate), an edit
// keeping or changing its lot, and that a refused save, or one beaten by another desktop, leaves
// everything as it was.
#include "testdb.h"

#include "dropdownlst.h"
#include "enterpath.h"
#include "greyline.h"
#include "handover.h"
#include "invlines.h"
#include "invmtr_lotissueadd_gd.h"
#include "invshowprdadd.h"
#include "invshowgdprdadd.h"
#include "invshowpuc_prd_lot.h"
#include "lookups.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include "unitissue.h"
#include "voucherhosts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(L(s)); }

// The grey voucher entry as the item window sees it; its calculation writes the header's fields
// onto the challan's lines, as the entry's does.
class PucHost : public QObject, public LineScreenHost {
public:
    int kind = 2;
    HostLine defaults;
    qint64 current = 0;
    int calcs = 0, rebuilds = 0;
    QString bookSubtype() const override { return L("PUC"); }
    int bookKind() const override { return kind; }
    QString headerBillNo() const override { return L("15"); }
    HostLine lineDefaults() const override { return defaults; }
    void setCurrentLine(qint64 e) override { current = e; }
    bool cmdcalc() override
    {
        ++calcs;
        return Connection::get(ctx().compcn)->exec(L("UPDATE tpucl l JOIN tpuch h ON h.uid = l.uid SET l.id_mas2 = h.id_mas2, "
                                                    "l.id_munit = h.id_munit, l.id_mas = h.id_mas, l.unitch = h.unitch, "
                                                    "l.psno = LPAD(h.slno, 5, ' '), l.bn = h.bn"))
            >= 0;
    }
    void rebuildLineGrid() override { ++rebuilds; }
};

// Piece numbers (and pieces) typed into the unit challan grid, row by row.
struct Typed {
    int row;
    int pcsno;
    int pcs = -1;   // -1: not typed
};
QVector<Typed> g_typed;
QStringList g_refused;
std::function<void(invmtr_lotissueadd_gd&)> g_whileOpen;

std::unique_ptr<QDialog> typedUnitGrid()
{
    auto s = std::make_unique<invmtr_lotissueadd_gd>(invmtr_lotissueadd_gd::Stock::UnitChallan);
    if (!s->Load()) return nullptr;
    ResultSet* t = rs(invshowgdprdadd::kScratch);
    for (const Typed& p : g_typed) {
        t->go(p.row + 1);
        t->setValue(L("pcsno"), QVariant::fromValue(Decimal(p.pcsno)));
        if (!s->cellChanged(p.row, 1)) g_refused << QStringLiteral("pcsno %1").arg(p.pcsno);
        if (p.pcs >= 0) {
            t->go(p.row + 1);
            t->setValue(L("pcs"), QVariant::fromValue(Decimal(p.pcs)));
            if (!s->cellChanged(p.row, 2)) g_refused << QStringLiteral("pcs %1").arg(p.pcs);
        }
    }
    if (g_whileOpen) g_whileOpen(*s);
    QTimer::singleShot(0, s.get(), &QDialog::accept);
    return s;
}

} // namespace

// Unit challans: book 20 (job work) and 21 (another kind); challan 3 of 1 June from unit 50 with
// the goods of party 5. Lot 12 (report 900): pieces 1..5 of one piece and 100 m, all five at the
// unit. Lot 14 (report 901): piece 1 of 2 pieces and 150 m at the unit, piece 2 reported with no
// pieces yet one despatched, piece 3 never sent to the unit.
class PucLotTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = L("1");
        handover() = HandOver();
        clearSettings();
        setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
        setSetting(L("COSTANDLOT"), SettingValue::yesNo(true));
        setSetting(L("STKSTRTDT"), SettingValue::date(QDate()));
        setSetting(L("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mmarka", "mcharg", "mstcat", "tmarka", "tpuch", "tpucl", "tpucll", "tjgrpt",
                              "tpurll", "tgdul", "tgdull"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tpucll_refuse");
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (20, 'PUC', 'UNIT CHALLANS', 'S', 2), "
           "(21, 'PUC', 'UNIT TRANSFERS', 'S', 1), (13, 'PGU', 'UNIT GD', 'G', 0)");
        ok("INSERT INTO mas (id, name, city) VALUES (5, 'SHAH TEX', 'SURAT'), (60, 'KIRAN PROCESS', 'SURAT')");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'GREY')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (30, 'GREY 60', 4)");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 30)");
        ok("INSERT INTO mcharg (id, name, rate) VALUES (7, 'DYEING', 9), (8, 'FINISH', 5)");
        ok("INSERT INTO mstcat (id, name, pursal, ftype) VALUES (3, 'GST 5% S', 'S', 'A'), (4, 'VAT 4% S', 'S', 'T'), (5, 'GST 5% P', 'P', 'A')");
        ok("INSERT INTO tpuch (uid, date, bn, slno, id_mbook, id_mbrnch, id_munit, id_mas, id_mas2, unitch) VALUES "
           "(3, '20240601', '15', 15, 20, 1, 50, 60, 5, 0), (4, '20240601', '16', 16, 21, 1, 50, 60, 5, 0)");
        ok("INSERT INTO tjgrpt (uid, lotno, id_mas, id_mprd, id_mmarka, `date`, rptno) VALUES "
           "(900, '12', 5, 30, 40, '20240405', 1), (901, '14', 5, 30, 40, '20240405', 2)");
        QStringList grey, unit;
        for (int i = 1; i <= 5; ++i) {
            grey << QStringLiteral("(%1, 1000, 100, %1, 1, 100, 900, '12', 30, 40)").arg(i);
            unit << QStringLiteral("(%1, 2000, 200, %2, 1, 100, 900, '12', 30, 40)").arg(10 + i).arg(i);
        }
        grey << L("(11, 1001, 100, 1, 2, 150, 901, '14', 30, 40)") << L("(12, 1001, 100, 2, 0, 0, 901, '14', 30, 40)")
             << L("(13, 1001, 100, 3, 1, 60, 901, '14', 30, 40)");
        unit << L("(21, 2000, 200, 1, 2, 150, 901, '14', 30, 40)") << L("(22, 2000, 200, 2, 1, 0, 901, '14', 30, 40)");
        ok(L("INSERT INTO tpurll (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES ") + grey.join(u','));
        ok("INSERT INTO tgdul (euid, uid, id_mbook, `date`, id_mas, id_mas2, id_mprd, id_mmarka, pcs, meter, bn, baleno, id_mbrnch) "
           "VALUES (2000, 200, 13, '20240410', 50, 5, 30, 40, 8, 650, 'D1', 'DB1', 1)");
        ok(L("INSERT INTO tgdull (eruid, euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES ") + unit.join(u','));
        registerScreen(invmtr_lotissueadd_gd::kUnitChallan, [] { return typedUnitGrid(); });
        g_typed.clear();
        g_refused.clear();
        g_whileOpen = nullptr;
        host.kind = 2;
        host.current = 0;
        host.calcs = host.rebuilds = 0;
        host.defaults = {};
        host.defaults.product = 30;
        host.defaults.taxType = 3;
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tpucll_refuse");
        unUSE(invshowgdprdadd::kScratch);
        g_whileOpen = nullptr;
        clearSettings();
        DbTest::TearDown();
    }
    std::unique_ptr<invshowpuc_prd_lot> open(qint64 uid = 3, qint64 euid = -99)
    {
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = uid == 3 ? L("20") : L("21");
        h.bksubtype21 = L("PUC");
        h.addmode21 = euid < 0;
        h.invItemLimit21 = 0;
        h.callFromForm1 = &host;
        auto s = std::make_unique<invshowpuc_prd_lot>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        if (euid < 0) {
            s->productLeft(false);
            s->list(L("markalst"))->setSeleval(40);
            s->list(L("chrglst"))->setSeleval(7);
        }
        return s;
    }
    // The lot checked and the pieces picked; the refusals of the grid in g_refused.
    void pick(invshowpuc_prd_lot& s, const char* lot, QVector<Typed> typed)
    {
        s.setText(L("lotno"), L(lot));
        EXPECT_EQ(s.lotLeft(), QString()) << lot;
        g_typed = std::move(typed);
        s.pieceDetails();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    QString text(const char* sql) { return text(L(sql)); }
    // Lines, piece rows and last rates.
    QString state()
    {
        return text("SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT(euid, ':', lotno, ':', pcs) ORDER BY euid) FROM tpucl), "
                    "(SELECT GROUP_CONCAT(CONCAT(euid, ':', pcsno, ':', pcs, ':', meter) ORDER BY eruid) FROM tpucll), "
                    "(SELECT GROUP_CONCAT(CONCAT(date, ':', price) ORDER BY uid) FROM tmarka))");
    }

    PucHost host;
};

// ---- The grids ----------------------------------------------------------------------------------

TEST(UnitIssueCell, RulesOfTheUnitGrid)
{
    const LotCheck two{true, kLotCheckOk, Decimal(2)};
    const LotCheck none{true, kPieceNoStock, {}};
    const GreyPiece piece{true, Decimal(2), Decimal(150)};
    const GreyPiece empty{true, Decimal(0), Decimal(0)};
    struct Case {
        const char* what;
        int pcsno, pcs;
        const LotCheck* balance;
        const GreyPiece* grey;
        const char* refusal;
        int pcsAfter;
        const char* meterAfter;
    } cases[] = {
        {"piece 0 clears", 0, 2, &none, &piece, "", 0, "0"},
        {"fewer typed: the whole balance", 1, 1, &two, &piece, "", 2, "150"},
        {"a blank row's number: the whole balance", 1, 0, &two, &piece, "", 2, "150"},
        {"more than the balance", 1, 3, &two, &piece, "Pcs no is not found in stock", 3, "9"},
        {"no balance at the unit", 1, 1, &none, &piece, "Stock not found in given Pcs No", 1, "9"},
        {"no grey piece row", 1, 1, &two, nullptr, "Pcs no is not found in stock", 1, "9"},
        {"a grey piece row of no pieces", 1, 1, &two, &empty, "Pcs no is not found in stock", 1, "9"},
    };
    for (const Case& c : cases) {
        IssuedPiece row;
        row.pcsno = Decimal(c.pcsno);
        row.pcs = Decimal(c.pcs);
        row.meter = Decimal(9);
        const QString refusal = unitIssueCell(row, *c.balance, c.grey ? *c.grey : GreyPiece());
        EXPECT_EQ(refusal, L(c.refusal)) << c.what;
        EXPECT_EQ(row.pcs, Decimal(c.pcsAfter)) << c.what;
        EXPECT_EQ(row.meter, D(c.meterAfter)) << c.what;
    }
}

TEST_F(PucLotTest, DespatchGridCells)
{
    // A piece of 3 pieces and 90 m of which 1 piece and 30 m went before; a single piece with
    // 12.50 m left; in edit, a row that issued all of a piece.
    ok("INSERT INTO tpurll (eruid, euid, uid, pcsno, pcs, pcsr, meter, meterr, uid_rptuid) VALUES "
       "(31, 1002, 100, 1, 3, 1, 90, 30, 902), (32, 1002, 100, 2, 1, 0, 40, 27.5, 902), (33, 1002, 100, 3, 1, 1, 50, 50, 902)");
    local::create(invshowgdprdadd::kScratch, {{L("eruid"), Kind::Integer, 10, 0},    {L("lotno"), Kind::Text, 20, 0},
                                              {L("pcs"), Kind::Number, 12, 2},       {L("meter"), Kind::Number, 14, 2},
                                              {L("pcsno"), Kind::Number, 10, 0},     {L("tpcount"), Kind::Number, 10, 0},
                                              {L("uid_rptuid"), Kind::Integer, 10, 0}, {L("eruid_rec"), Kind::Integer, 10, 0},
                                              {L("old_eruid"), Kind::Integer, 10, 0}, {L("old_pcs"), Kind::Number, 12, 2},
                                              {L("old_meter"), Kind::Number, 14, 2}});
    ResultSet* t = rs(invshowgdprdadd::kScratch);
    t->append({{L("eruid"), -99}, {L("lotno"), L("15")}, {L("uid_rptuid"), 902}});
    t->append({{L("eruid"), 77}, {L("lotno"), L("15")}, {L("uid_rptuid"), 902}, {L("pcsno"), QVariant::fromValue(Decimal(3))},
               {L("pcs"), QVariant::fromValue(Decimal(1))}, {L("meter"), QVariant::fromValue(Decimal(50))}, {L("eruid_rec"), 33},
               {L("old_eruid"), 33}, {L("old_pcs"), QVariant::fromValue(Decimal(1))}, {L("old_meter"), QVariant::fromValue(Decimal(50))}});
    handover().addmode21 = false;
    handover().id_mprd21 = 30;
    handover().id_mmarka21 = 40;
    invmtr_lotissueadd_gd g;
    ASSERT_TRUE(g.Load());
    EXPECT_EQ(g.titleLine()->text(), L("GREY 60 , SHREE"));
    EXPECT_FALSE(g.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(g.windowFlags() & Qt::WindowCloseButtonHint);
    struct Case {
        const char* what;
        int row, col;
        const char* typed;
        const char* refusal;
        const char* pcsAfter;
        const char* meterAfter;
    } cases[] = {
        {"the number takes what is left", 0, 1, "1", "", "2", "60"},
        {"one piece: its share of the meters", 0, 2, "1", "", "1", "30"},
        {"three pieces: too many", 0, 2, "3", "No Stock in Pcs no ", "3", "30"},
        {"the single piece: what is left of it", 0, 1, "2", "", "1", "12.5"},
        {"one of the single piece: its remaining meters", 0, 2, "1", "", "1", "12.5"},
        {"40 m of 12.50", 0, 3, "40", "Meter Stock is not available in Pcs no, balance is12.50", "1", "40"},
        {"0 m clears the pieces", 0, 3, "0", "", "0", "0"},
        {"an unknown number", 0, 1, "9", "Pcs no is not found in stock", "0", "0"},
        {"edit: the row's own piece counts again", 1, 1, "3", "", "1", "50"},
    };
    for (const Case& c : cases) {
        responder.clear();
        t->go(c.row + 1);
        t->setValue(L(c.col == 1 ? "pcsno" : c.col == 2 ? "pcs" : "meter"), QVariant::fromValue(D(c.typed)));
        EXPECT_EQ(g.cellChanged(c.row, c.col), !*c.refusal) << c.what;
        EXPECT_EQ(responder.texts(), *c.refusal ? QStringList{L(c.refusal)} : QStringList()) << c.what;
        if (*c.refusal) {
            EXPECT_EQ(responder.shown().value(0).title, L("ZAV:Error")) << c.what;
        }
        // A refused cell keeps the value typed.
        EXPECT_EQ(decimalOf(t->valueAt(c.row + 1, L("pcs"))), D(c.pcsAfter)) << c.what;
        EXPECT_EQ(decimalOf(t->valueAt(c.row + 1, L("meter"))), D(c.meterAfter)) << c.what;
    }
    const auto editable = [&](int col) { return bool(g.grid()->model()->flags(g.grid()->model()->index(0, col)) & Qt::ItemIsEditable); };
    EXPECT_FALSE(editable(0));
    EXPECT_TRUE(editable(3));
    // Typed into the grid: a refused "Pcs No." keeps the cursor in its cell and the number typed.
    g.show();
    g.grid()->setFocus();
    g.grid()->setCurrentCell(0, 1);
    responder.clear();
    QTest::keyClick(g.grid(), Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g.grid()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, L("8"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(responder.texts(), QStringList{L("Pcs no is not found in stock")});
    EXPECT_EQ(g.grid()->currentRow(), 0);
    EXPECT_EQ(g.grid()->currentColumn(), 1);
    EXPECT_EQ(decimalOf(t->valueAt(1, L("pcsno"))), Decimal(8));
    // Esc in the grid closes the window.
    QTest::keyClick(g.grid(), Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), int(QDialog::Rejected));
}

TEST_F(PucLotTest, UnitGridCells)
{
    auto s = open();
    g_whileOpen = [](invmtr_lotissueadd_gd& g) {
        EXPECT_EQ(g.objectName(), L("invmtr_lotissueadd_puc"));
        EXPECT_EQ(g.titleLine()->text(), L("GREY 60 , SHREE"));
        // "Lot No" and "Meter" cannot be edited; meters follow the balance.
        const auto editable = [&](int col) { return bool(g.grid()->model()->flags(g.grid()->model()->index(0, col)) & Qt::ItemIsEditable); };
        EXPECT_FALSE(editable(0));
        EXPECT_TRUE(editable(1));
        EXPECT_TRUE(editable(2));
        EXPECT_FALSE(editable(3));
    };
    responder.clear();
    // Piece 1 (2 at the unit) typed as 1, then again in a second row as 3; piece 2 (no grey
    // pieces); piece 3 (never at the unit); a row cleared by piece number 0.
    pick(*s, "14", {{0, 1, 1}, {1, 1, 3}, {2, 2, 1}, {3, 3, 1}, {4, 0}});
    EXPECT_EQ(g_refused, (QStringList{L("pcsno 1"), L("pcs 3"), L("pcsno 2"), L("pcs 1"), L("pcsno 3"), L("pcs 1")}));
    ResultSet* t = rs(invshowgdprdadd::kScratch);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rowCount(), 200);
    EXPECT_EQ(decimalOf(t->valueAt(1, L("pcs"))), Decimal(2));
    EXPECT_EQ(decimalOf(t->valueAt(1, L("meter"))), Decimal(150));
    QStringList shown = responder.texts();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.mid(0, 6), (QStringList{L(kPieceInAnotherRow), L(kPieceInAnotherRow), L("Pcs no is not found in stock"),
                                            L("Pcs no is not found in stock"), L("Stock not found in given Pcs No"),
                                            L("Stock not found in given Pcs No")}));
    // The re-check: one line per failing row, Save stays off.
    EXPECT_EQ(shown.last(), L(" Pcs No 1 not found in stock \r Pcs No 2 not found in stock \r Pcs No 3 Stock not found in given Pcs No\r"));
    EXPECT_FALSE(s->saveButton()->isEnabled());
}

// ---- The item window ----------------------------------------------------------------------------

TEST_F(PucLotTest, NewLineOfThreePieces)
{
    auto s = open();
    EXPECT_EQ(s->windowTitle(), L("Item Modification Window"));
    // Sales tax categories of every kind.
    QStringList taxes;
    for (ResultSet* r = rs(s->taxType()->ialias); r && taxes.size() < r->rowCount();) taxes << r->valueAt(taxes.size() + 1, L("name")).toString().trimmed();
    EXPECT_EQ(taxes, (QStringList{L("GST 5% S"), L("VAT 4% S")}));
    EXPECT_FALSE(s->saveButton()->isEnabled());
    s->setText(L("baleno"), L("INW-7"));
    s->setNumber(L("price"), D("12.5"));
    pick(*s, "12", {{0, 1}, {1, 2}, {2, 3}});
    EXPECT_EQ(s->balanceLabel()->text(), L("BALANCE :5.00"));
    EXPECT_EQ(s->number(L("pcs")), Decimal(3));
    EXPECT_EQ(s->number(L("meter")), Decimal(300));
    EXPECT_TRUE(s->saveButton()->isEnabled());
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', uid, id_mbook, date, id_mprd, id_mgrp, id_mstcat, id_mcharg, id_mmarka, id_mchart, id_mclr, lotno, "
                   "pcs, meter, price, sprate, priceon, amt, baleno, fressec, id_mas2, id_munit, psno) FROM tpucl"),
              L("3|20|20240601|30|4|3|7|40|0|1|12|3.00|300.00|12.5000|12.50|P|37.50|INW-7|F|5|50|   15"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', uid, euid = (SELECT euid FROM tpucl), id_mascr, id_mbook, lotno, pcsno, pcs, meter, "
                   "uid_rptuid, eruid_rec) ORDER BY pcsno) FROM tpucll"),
              L("3:1:0:20:12:1:1.00:100.00:900:0,3:1:0:20:12:2:1.00:100.00:900:0,3:1:0:20:12:3:1.00:100.00:900:0"));
    EXPECT_EQ(host.calcs, 1);
    EXPECT_EQ(host.rebuilds, 1);
    EXPECT_EQ(host.current, text("SELECT euid FROM tpucl").toLongLong());
    // Ready for the next line: Save off, nothing left to issue twice.
    EXPECT_EQ(s->result(), 0);
    EXPECT_FALSE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->number(L("pcs")), Decimal());
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{L("PCS No Detail Not feeded")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpucll"), L("3"));
    // The pieces are gone from the unit.
    s->setText(L("lotno"), L("12"));
    EXPECT_EQ(s->lotLeft(), QString());
    EXPECT_EQ(s->balanceLabel()->text(), L("BALANCE :2.00"));
}

// A new line's tax type is the current line's; without one its product's, or none: never the
// list's remembered or first row.
TEST_F(PucLotTest, TaxTypeIsTheCurrentLinesElseTheProductsOrNone)
{
    ok("INSERT INTO mstcat (id, name, pursal, ftype) VALUES (6, 'GST 12% S', 'S', 'A')");
    ok("INSERT INTO mprd (id, name, id_mgrp, id_mstcat) VALUES (31, 'GREY 90', 4, 6)");
    struct Case {
        qint64 current, product, expected;
    };
    // A purchase category on a current line is not offered here: no row stands in for it.
    for (const Case& c : {Case{3, 31, 3}, Case{0, 30, 0}, Case{0, 31, 6}, Case{5, 30, 0}}) {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.product));
        host.defaults.taxType = c.current;
        host.defaults.product = c.product;
        auto s = open();
        EXPECT_EQ(lookupId(s->taxType()), c.expected);
        EXPECT_EQ(s->taxType()->text1()->text().isEmpty(), c.expected == 0);
    }
}

TEST_F(PucLotTest, SaveChecksInOrder)
{
    auto s = open();
    const auto refused = [&](const char* text, const char* title = "ZAV:Error") {
        responder.clear();
        EXPECT_FALSE(s->save()) << text;
        ASSERT_EQ(responder.shown().size(), 1) << text;
        EXPECT_EQ(responder.shown().first().text, L(text));
        EXPECT_EQ(responder.shown().first().title, L(title)) << text;
    };
    refused("PCS No Detail Not feeded");
    // The lot field never left: no balance.
    g_typed = {{0, 1}};
    s->setText(L("lotno"), L("12"));
    s->pieceDetails();
    refused("Negative stock is not accepted");
    EXPECT_EQ(s->lotLeft(), QString());
    // Each list emptied in turn (a list falls back to a row while it has one).
    const auto without = [&](const char* table, dropdownlst* d, const char* text, const char* title = "ZAV:Error") {
        ok(QStringLiteral("CREATE TABLE keep_%1 AS SELECT * FROM %1").arg(L(table)));
        ok(QStringLiteral("DELETE FROM %1").arg(L(table)));
        d->onInitproc();
        refused(text, title);
        ok(QStringLiteral("INSERT INTO %1 SELECT * FROM keep_%1").arg(L(table)));
        ok(QStringLiteral("DROP TABLE keep_%1").arg(L(table)));
        d->onInitproc();
    };
    without("mprd", s->product(), "Error in Product name");
    s->product()->setSeleval(30);
    s->list(L("markalst"))->onInitproc();
    s->list(L("markalst"))->setSeleval(40);
    without("mstcat", s->taxType(), "Error in Tax Category ");
    s->taxType()->setSeleval(3);
    // Every piece cleared.
    rs(invshowgdprdadd::kScratch)->go(1);
    rs(invshowgdprdadd::kScratch)->setValue(L("meter"), QVariant::fromValue(Decimal()));
    refused("Pcs cant be zero, Please check", "ZAV::Error");
    rs(invshowgdprdadd::kScratch)->go(1);
    rs(invshowgdprdadd::kScratch)->setValue(L("meter"), QVariant::fromValue(Decimal(100)));
    without("mcharg", s->list(L("chrglst")), "Error in Process Charge List");
    s->list(L("chrglst"))->setSeleval(7);
    without("mmarka", s->list(L("markalst")), "Error in Marka List");
    s->list(L("markalst"))->setSeleval(40);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpucl"), L("0"));
    // "Price On" takes P, K or M only.
    txt* on = s->box(L("priceon"));
    on->setText(L("X"));
    EXPECT_EQ(s->fieldRefusal(on), L("P=PCS,M=METER,K=KG."));
    on->setText(L("M"));
    EXPECT_EQ(s->fieldRefusal(on), QString());
}

TEST_F(PucLotTest, LotCheckAndAChangedLot)
{
    auto s = open();
    s->setText(L("lotno"), L("99"));
    EXPECT_EQ(s->lotLeft(), kLotNotFound);
    s->setText(L("lotno"), L("012"));
    EXPECT_EQ(s->lotLeft(), kLotNotFound);
    pick(*s, "12", {{0, 4}});
    EXPECT_TRUE(s->saveButton()->isEnabled());
    // Another lot after a clean run: Save off until the pieces are picked again.
    s->setText(L("lotno"), L("14"));
    EXPECT_EQ(s->lotLeft(), QString());
    EXPECT_EQ(s->balanceLabel()->text(), L("BALANCE :3.00"));
    EXPECT_FALSE(s->saveButton()->isEnabled());
    // "Price On" M still gives pieces x rate.
    pick(*s, "14", {{0, 1}});
    s->setText(L("priceon"), L("M"));
    s->setNumber(L("price"), D("10"));
    s->cmdAmtCal();
    EXPECT_EQ(s->number(L("amt")), D("20"));
}

TEST_F(PucLotTest, EditKeepsOrChangesItsLot)
{
    auto s = open();
    pick(*s, "12", {{0, 1}, {1, 2}});
    ASSERT_TRUE(s->save());
    const qint64 line = host.current;
    s.reset();

    // Kept lot: the stored rows first, the line's own pieces count as there; piece 2 cleared.
    auto e = open(3, line);
    EXPECT_EQ(e->number(L("pcs")), Decimal(2));
    e->setText(L("lotno"), L("12"));
    EXPECT_EQ(e->lotLeft(), QString());
    EXPECT_EQ(e->balanceLabel()->text(), L("BALANCE :5.00"));
    g_typed = {{1, 0}, {2, 5}};
    e->pieceDetails();
    ResultSet* t = rs(invshowgdprdadd::kScratch);
    EXPECT_EQ(t->rowCount(), 200);
    EXPECT_GT(t->valueAt(1, L("eruid")).toLongLong(), 0);
    EXPECT_TRUE(e->saveButton()->isEnabled()) << qPrintable(responder.texts().join(u'|'));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(pcsno ORDER BY pcsno) FROM tpucll"), L("1,5"));
    EXPECT_EQ(text("SELECT CONCAT(pcs) FROM tpucl"), L("2.00"));
    e.reset();

    // Changed lot: its stored rows dropped and deleted by the save.
    auto f = open(3, line);
    pick(*f, "14", {{0, 1}});
    EXPECT_EQ(rs(invshowgdprdadd::kScratch)->valueAt(1, L("eruid")).toLongLong(), -99);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(lotno, '/', pcsno, '/', pcs) ORDER BY pcsno) FROM tpucll"), L("14/1/2.00"));
    EXPECT_EQ(text("SELECT CONCAT(lotno, '/', pcs) FROM tpucl"), L("14/2.00"));
}

TEST_F(PucLotTest, LastRateOnJobWorkBooksOnly)
{
    auto s = open();
    s->setNumber(L("price"), D("10"));
    pick(*s, "12", {{0, 1}});
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', date, id_mas, id_mprd, id_mmarka, id_mcharg, price) FROM tmarka"), L("20240601|5|30|40|7|10.00"));
    ok("UPDATE tpuch SET date = '20240605' WHERE uid = 3");
    // Two rows of one date, as a table kept from before the one-row key holds them (its index
    // left plain): the newest written takes the later rate.
    const zavtest::LegacyRateRows legacy;
    ok("INSERT INTO tmarka (date, id_mas, id_mprd, id_mmarka, id_mcharg, price) VALUES ('20240601', 5, 30, 40, 7, 10.5)");
    s.reset();
    auto t = open();
    t->setNumber(L("price"), D("11"));
    pick(*t, "12", {{0, 2}});
    ASSERT_TRUE(t->save());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(date, ':', price) ORDER BY uid) FROM tmarka"), L("20240601:10.00,20240605:11.00"));
    // The next new line fetches it on leaving "Process Charges".
    t->chargeLeft();
    EXPECT_EQ(t->number(L("price")), D("11"));
    t.reset();

    // Another kind of book neither reads nor writes the rates.
    host.kind = 1;
    auto o = open(4);
    o->setNumber(L("price"), D("3"));
    o->chargeLeft();
    EXPECT_EQ(o->number(L("price")), D("3"));
    pick(*o, "12", {{0, 3}});
    ASSERT_TRUE(o->save());
    EXPECT_EQ(text("SELECT COUNT(*) FROM tmarka"), L("2"));
}

namespace {

// A unit challan line's take of lot 12 (five pieces at the unit), given its pieces, date and line.
UnitTake lot12Take(qint64 line, const char* date, QVector<int> pieces)
{
    UnitTake t;
    t.where = {30, 40, 5, 50, L(date), line};
    t.lotno = L("12");
    t.report = 900;
    t.rows.table = L("tpucll");
    t.rows.uid = 3;
    t.rows.euid = line;
    t.rows.book = 20;
    t.rows.marka = 40;
    t.rows.product = 30;
    t.rows.wholeOnInsert = true;
    for (int n : pieces) {
        IssuedPiece p;
        p.pcsno = Decimal(n);
        p.pcs = Decimal(1);
        p.meter = Decimal(100);
        p.rptuid = 900;
        p.lotno = L("12");
        t.rows.pieces << p;
    }
    return t;
}

} // namespace

TEST_F(PucLotTest, TwoDesktopsTakeTheLastPieces)
{
    // The lot's last two pieces, taken by the same line on two desktops at once.
    ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, lotno) VALUES "
       "(7001, 3, 20, '20240601', 50, 60, 0, 5, 30, 40, 3, 300, '12'), (7002, 3, 20, '20240601', 50, 60, 0, 5, 30, 40, 2, 200, '12'), "
       "(7003, 3, 20, '20240601', 50, 60, 0, 5, 30, 40, 2, 200, '12')");
    ok("INSERT INTO tpucll (euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(7001, 3, 1, 1, 100, 900, '12', 30, 40), (7001, 3, 2, 1, 100, 900, '12', 30, 40), (7001, 3, 3, 1, 100, 900, '12', 30, 40)");
    const auto take = [](qint64 line) { return lot12Take(line, "20240601", {4, 5}); };
    const int other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GT(other, 0);
    ASSERT_GE(db()->begin(), 0);
    const UnitTakeResult first = takeUnitPieces(db(), take(7002));
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    UnitTakeResult second;
    std::thread two([&] { second = takeUnitPieces(Connection::get(other), take(7003)); });
    QTest::qWait(400);
    ASSERT_GE(db()->commit(), 0);
    two.join();
    Connection::close(other);
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(second.negative);
    EXPECT_EQ(second.error, L("Negative stock is not accepted"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(euid, '/', pcsno) ORDER BY eruid) FROM tpucll WHERE pcsno > 3"), L("7002/4,7002/5"));

    // On the window: the pieces taken after the grid passed them.
    auto s = open();
    pick(*s, "14", {{0, 1}});
    ok("INSERT INTO tpucll (euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(7003, 3, 1, 2, 150, 901, '14', 30, 40)");
    const QString before = state();
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{L("Negative stock is not accepted")});
    EXPECT_EQ(state(), before);
}

// Every piece of the lot sent on by a line of 1 June: a challan of 1 May may not send two of them
// again, though they were at the unit on its own date; nothing is written.
TEST_F(PucLotTest, ABackDatedTakeOfPiecesSentLaterIsRefused)
{
    ok("INSERT INTO tpucl (euid, uid, id_mbook, `date`, id_munit, id_mas, unitch, id_mas2, id_mprd, id_mmarka, pcs, meter, lotno) VALUES "
       "(7001, 3, 20, '20240601', 50, 60, 0, 5, 30, 40, 5, 500, '12'), (7002, 3, 20, '20240501', 50, 60, 0, 5, 30, 40, 2, 200, '12')");
    ok("INSERT INTO tpucll (euid, uid, pcsno, pcs, meter, uid_rptuid, lotno, id_mprd, id_mmarka) VALUES "
       "(7001, 3, 1, 1, 100, 900, '12', 30, 40), (7001, 3, 2, 1, 100, 900, '12', 30, 40), (7001, 3, 3, 1, 100, 900, '12', 30, 40), "
       "(7001, 3, 4, 1, 100, 900, '12', 30, 40), (7001, 3, 5, 1, 100, 900, '12', 30, 40)");
    const QString before = state();
    const UnitTakeResult r = takeUnitPieces(db(), lot12Take(7002, "20240501", {1, 2}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.negative);
    EXPECT_EQ(r.error, L("Negative stock is not accepted"));
    EXPECT_EQ(state(), before);
    // The grid's checks of that date see the pieces gone as well.
    IssuedPiece p = lot12Take(7002, "20240501", {1}).rows.pieces.first();
    EXPECT_EQ(unitIssueLeave(db(), {30, 40, 5, 50, L("20240501"), 7002}, p), kPieceNoStock);
    // Once the later line gives piece 1 back, the back-dated challan may take it.
    ok("DELETE FROM tpucll WHERE euid = 7001 AND pcsno = 1");
    const UnitTakeResult one = takeUnitPieces(db(), lot12Take(7002, "20240501", {1}));
    EXPECT_TRUE(one.ok) << qPrintable(one.error);
}

// Piece 1 (a piece of one) in two rows of one line: refused in the grid, by the re-check and by
// the save, which writes nothing.
TEST_F(PucLotTest, OnePieceInTwoRowsIsRefused)
{
    auto s = open();
    responder.clear();
    pick(*s, "12", {{0, 1}, {1, 1}});
    EXPECT_EQ(g_refused, QStringList{L("pcsno 1")});
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().first(), L(kPieceInAnotherRow));
    QVector<IssuedPiece> rows = lot12Take(7002, "20240601", {1, 1}).rows.pieces;
    QStringList faults;
    QString error;
    ASSERT_TRUE(unitIssueFaults(db(), {30, 40, 5, 50, L("20240601"), 0}, rows, &faults, &error)) << qPrintable(error);
    EXPECT_EQ(faults, QStringList{L(" Pcs No 1 not found in stock \r")});
    const QString before = state();
    const UnitTakeResult r = takeUnitPieces(db(), lot12Take(7002, "20240601", {1, 1}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.negative);
    EXPECT_EQ(state(), before);
}

TEST_F(PucLotTest, RefusedPieceRowsLoseNothing)
{
    ok("INSERT INTO tmarka (date, id_mas, id_mprd, id_mmarka, id_mcharg, price) VALUES ('20240501', 5, 30, 40, 7, 8)");
    ok("CREATE TRIGGER tpucll_refuse BEFORE INSERT ON tpucll FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'piece rows refused'");
    auto s = open();
    s->setNumber(L("price"), D("12"));
    pick(*s, "12", {{0, 1}});
    const QString before = state();
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.texts().join(u' ').contains(L("piece rows refused"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tpucl"), L("0"));
    // The values stay for another try.
    EXPECT_EQ(s->number(L("pcs")), Decimal(1));
    EXPECT_EQ(s->number(L("price")), D("12"));
    EXPECT_TRUE(s->saveButton()->isEnabled());
}

TEST_F(PucLotTest, RoutedAndRegistered)
{
    LineScreenCase c;
    c.subtype = L("PUC");
    c.costcenter = true;
    c.costandlot = true;
    int row = 0;
    EXPECT_EQ(lineScreenFor(c, false, &row), invshowpuc_prd_lot::kModule);
    EXPECT_EQ(row, 20);
    registerLineScreens();
    registerScreen(invmtr_lotissueadd_gd::kUnitChallan, [] { return typedUnitGrid(); });
    EXPECT_TRUE(hasScreen(invshowpuc_prd_lot::kModule));
    EXPECT_FALSE(isOutsideSystem(invshowpuc_prd_lot::kModule));
}

TEST_F(PucLotTest, OnShow)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto s = open();
    s->show();
    QApplication::processEvents();
    s->setText(L("baleno"), L("INW-7"));
    s->setNumber(L("price"), D("12.5"));
    s->setText(L("lotno"), L("12"));
    ASSERT_EQ(s->lotLeft(), QString());
    g_typed = {{0, 1}, {1, 2}, {2, 3}};
    g_whileOpen = [&](invmtr_lotissueadd_gd& g) {
        if (shots.isEmpty()) return;
        s->move(0, 0);
        g.show();
        g.move(420, 290);
        g.grid()->setFocus();
        g.grid()->setCurrentCell(3, 1);
        QTest::qWait(400);
        QPixmap shot = s->screen()->grabWindow(0);
        shot.save(shots + QStringLiteral("/invshowpuc_prd_lot.png"));
    };
    s->pieceDetails();
    EXPECT_EQ(s->number(L("pcs")), Decimal(3));
    EXPECT_TRUE(s->saveButton()->isEnabled());
}

// Enter alone from the product: tax type, charge, marka, inward number, the lot (checked on
// leaving it), the piece details, price basis and rate, and Save once the pieces are clean.
TEST_F(PucLotTest, EnterLeadsThroughTheLotAndItsPiecesToSave)
{
    auto s = open();
    g_typed = {{0, 1}, {1, 2}};
    s->show();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    const QList<QPair<QString, QWidget*>> controls = {
        {L("product"), s->product()},      {L("tax"), s->taxType()},         {L("charge"), s->list(L("chrglst"))},
        {L("marka"), s->list(L("markalst"))}, {L("inward"), s->box(L("baleno"))}, {L("lot"), s->box(L("lotno"))},
        {L("details"), s->pieceButton()},  {L("priceon"), s->box(L("priceon"))}, {L("rate"), s->box(L("price"))},
        {L("save"), s->saveButton()},
    };
    s->product()->setFocus();
    QApplication::processEvents();
    const QStringList path = enterPath(s.get(), controls, L("save"), [](const QString& at, QWidget* focus) {
        if (at == L("lot")) QTest::keyClicks(focus, L("12"));
    });
    EXPECT_EQ(path.join(u' '), L("product tax charge marka inward lot details priceon rate save"));
    EXPECT_EQ(s->number(L("pcs")), Decimal(2));
    EXPECT_TRUE(s->saveButton()->isEnabled());
}
