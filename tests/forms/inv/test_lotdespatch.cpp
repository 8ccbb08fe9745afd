// Unit despatches lot by lot on a real company-year database: the entry as a policy of the grey
// entry (its proposal, checks, insert, remarks and header copy, line delete through releaseLine
// and Exit), the list (its grid and bale count, finds and search keys, the delete that gives the
// pieces back in one transaction), and the stock balances after each of them. The line form is
// stood in for by a factory that writes a line, its piece rows and the balances as the line form
// hands them back.
#include "invlistfixture.h"

#include "bizprocs.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "invshowgrey.h"
#include "invshowgreyadd.h"
#include "keycodes.h"
#include "lookups.h"
#include "mygrid.h"
#include "registry.h"
#include "screenfit.h"
#include "screens.h"
#include "stockbal.h"
#include "txt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString N(qint64 n) { return QString::number(n); }

// Book 9 of unit despatches; units 1 and 2; parties 11 and 12; product 30 with marka 40. Two
// received lines: 100 (lot L1, ten pieces of 101 to 110 m) and 101 (lot L2, six pieces of 50 m).
class LotDespatch : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = L("000007");
        ctx().devmode = true;
        setToday(QDate(2024, 6, 15));
        clearSettings();
        setSetting(L("COSTCENTER"), SettingValue::yesNo(true));
        setSetting(L("COSTANDLOT"), SettingValue::yesNo(true));
        emptyTables({"mbook", "mas", "magt", "munit", "mprd", "mmarka", "tgduh", "tgduh2", "tgdul", "tgdull", "ttdsl", "zlgr", "olgr",
                     "zlgrdellog", "tpurl", "tpurll", "tjgrpt"});
        ok("drop trigger if exists refuse_tgdull");
        ctx().usercd = L("000002");
        emptyTables({"udata"});
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'unitgd', 1)");
        ok("insert into mbook (id, book, name, type, bktype) values (9, 'PGU', 'UNIT GD', 'S', 1)");
        ok("insert into munit (id, name) values (1, 'UNIT ONE'), (2, 'UNIT TWO')");
        ok("insert into mas (id, name) values (11, 'BALAJI WEAVERS'), (12, 'KRISHNA SILK')");
        ok("insert into mprd (id, name) values (30, 'GREY 60')");
        ok("insert into mmarka (id, name, id_mprd) values (40, 'SHREE', 30)");
        ok("insert into tjgrpt (uid, rptno, date, mtrwt) values (5, 12, '20240408', 0.125)");
        ok("insert into tpurl (euid, uid, id_mprd, baleno, pcs, pcsr) values (100, 500, 30, 'L1', 10, 0), (101, 500, 30, 'L2', 6, 0)");
        QStringList pieces;
        for (int i = 1; i <= 10; ++i) pieces << QStringLiteral("(%1, 100, 500, 1, %2, %3, 5)").arg(N(1000 + i), N(100 + i), N(i));
        for (int i = 1; i <= 6; ++i) pieces << QStringLiteral("(%1, 101, 500, 1, 50, %2, 5)").arg(N(2000 + i), N(i));
        ok(L("insert into tpurll (eruid, euid, uid, pcs, meter, pcsno, uid_rptuid) values ") + pieces.join(u','));
    }
    void TearDown() override
    {
        ok("drop trigger if exists refuse_tgdull");
        ctx().devmode = false;
        setToday(QDate());
        clearSettings();
        InvListTest::TearDown();
    }
    void head(int uid, const char* date, int slno, const char* bn = "", int unit = 1, int batch = 0)
    {
        ok(QStringLiteral("insert into tgduh (uid, date, slno, bn, id_mbook, id_mbrnch, id_mas, cscr, uid_tjbomh) "
                          "values (%1, '%2', %3, '%4', 9, 1, %5, 1, %6)")
               .arg(N(uid), L(date), N(slno), L(bn), N(unit), N(batch)));
    }
    // A line of voucher `uid` drawing the received pieces `pieces` (tpurll eruids) from received
    // line `rec`, as the line form writes it: the line, the received line's issued pieces, the
    // header's party, the piece rows and the recount.
    qint64 draw(qint64 uid, qint64 rec, const char* lot, std::initializer_list<int> pieces)
    {
        QStringList ids;
        for (int p : pieces) ids << N(p);
        const QString in = ids.join(u',');
        ok(QStringLiteral("insert into tgdul (uid, id_mbook, id_mbrnch, id_mas, date, id_mprd, id_mmarka, id_mas2, baleno, pcs, meter, "
                          "uid_recuid) select h.uid, 9, 1, h.id_mas, h.date, 30, 40, 11, '%1', count(*), sum(p.meter), %2 "
                          "from tgduh h join tpurll p on p.eruid in (%3) where h.uid = %4 group by h.uid")
               .arg(L(lot), N(rec), in, N(uid)));
        const qint64 euid = db()->scalar(L("select last_insert_id()")).toLongLong();
        ok(QStringLiteral("update tpurl set pcsr = pcsr + %1 where euid = %2").arg(N(qint64(ids.size())), N(rec)));
        ok(QStringLiteral("update tgduh set id_mas2 = 11 where uid = %1").arg(N(uid)));
        ok(QStringLiteral("insert into tgdull (uid, euid, id_mmarka, id_mprd, id_mbook, lotno, pcs, meter, pcsno, tpcount, mtrwt, "
                          "uid_rptuid, eruid_rec) select %1, %2, 40, 30, 9, '%3', p.pcs, p.meter, p.pcsno, 3, 0.125, p.uid_rptuid, "
                          "p.eruid from tpurll p where p.eruid in (%4)")
               .arg(N(uid), N(euid), L(lot), in));
        EXPECT_TRUE(UpdLotStkEuid(rec));
        return euid;
    }
    std::unique_ptr<invshowgrey> list()
    {
        handover().bksub = L("PGU");
        handover().bkcode21 = L("9");
        handover().menuid1 = L("unitgd");
        auto s = std::make_unique<invshowgrey>(nullptr, false, true);
        s->Load();
        s->Init();
        return s;
    }
    std::unique_ptr<invshowgreyadd> entry(qint64 uid = -99)
    {
        HandOver& h = handover();
        h.menuid1 = L("unitgd");
        h.bksub = L("PGU");
        h.bkcode21 = L("9");
        h.uid21 = uid;
        h.addmode21 = uid <= 0;
        h.showrun = true;
        auto s = std::make_unique<invshowgreyadd>(nullptr, lotDespatchPolicy());
        if (!s->Load()) return nullptr;
        s->refresh();
        return s;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString().trimmed(); }
    QString text(const char* sql) { return text(L(sql)); }
    int rows(const char* table) { return text(QStringLiteral("select count(*) from %1").arg(L(table))).toInt(); }
    // Everything a delete could change, in one text.
    QString state()
    {
        return text("select concat_ws(' / ', (select group_concat(concat(euid, ':', pcsr) order by euid) from tpurl), "
                    "(select group_concat(concat(eruid, ':', pcsr, ':', meterr) order by eruid) from tpurll), "
                    "(select group_concat(euid order by euid) from tgdul), (select group_concat(eruid order by eruid) from tgdull), "
                    "(select group_concat(uid order by uid) from tgduh))");
    }
    // Balances exact: each received line's issued pieces are the pieces its lines drew, a fresh
    // recount changes no piece row, and the unit's process stock is its own lines.
    void balancesExact()
    {
        EXPECT_EQ(text("select count(*) from tpurl r where r.pcsr <> (select coalesce(sum(l.pcs), 0) from tgdul l "
                       "where l.uid_recuid = r.euid)"),
                  L("0"));
        const QString before = state();
        for (qint64 rec : {100, 101}) EXPECT_TRUE(UpdLotStkEuid(rec));
        EXPECT_EQ(state(), before);
        for (qint64 unit : {1, 2}) {
            const UnitBal b = getUnitProcessBalPrd(unit, L("20250401"), 30, 40, L("PUC"));
            EXPECT_TRUE(b.ok);
            const QString lines = text(QStringLiteral("select concat(cast(coalesce(sum(pcs), 0) as decimal(12,2)), '/', "
                                                      "cast(coalesce(sum(meter), 0) as decimal(12,2))) from tgdul where id_mas = %1")
                                           .arg(N(unit)));
            EXPECT_EQ(b.pcs.toString(2) + u'/' + b.meter.toString(2), lines) << unit;
        }
    }

    QTemporaryDir dir;
};

// The same on an offscreen display of 1366 x 768, the clerk's screen.
class Display1366x768 : public LotDespatch {};

} // namespace

TEST_F(LotDespatch, EntryProposesChecksAndInserts)
{
    // An empty book: serial 1 and today.
    auto e = entry();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->serialBox->text().trimmed(), L("1"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(e->heading->text(), L("PROCESS UNIT "));
    EXPECT_EQ(e->footerPages->count(), 1);
    EXPECT_EQ(e->footerPages->tabText(0), L("Remark"));
    EXPECT_FALSE(e->isShown(L("agtdisp")));
    EXPECT_FALSE(e->isShown(L("lsttpt")));

    // The last voucher's unit, and with ISLSTWDATE its date.
    head(3, "20240601", 4, "R1", 2);
    for (bool lastDate : {false, true}) {
        setSetting(L("ISLSTWDATE"), SettingValue::yesNo(lastDate));
        auto p = entry();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->serialBox->text().trimmed(), L("5"));
        EXPECT_EQ(p->dateBox->value().toDate(), lastDate ? QDate(2024, 6, 1) : QDate(2024, 6, 15));
        EXPECT_EQ(lookupId(p->partyList), 2);
    }

    // The refusals: no unit, no date.
    ok("delete from munit");
    auto none = entry();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->save());
    EXPECT_EQ(responder.shown().last().text, L("Error in party name please check"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    none.reset();
    ok("insert into munit (id, name) values (1, 'UNIT ONE'), (2, 'UNIT TWO')");
    auto s = entry();
    ASSERT_TRUE(s);
    s->partyList->setSeleval(1);
    s->dateBox->setValue(QDate());
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().last().text, L("Blank Date Not Allowed"));
    EXPECT_EQ(rows("tgduh"), 1);

    // A used serial is confirmed; Yes stores a second with agent 0, no party, credit, no amount.
    s->dateBox->setValue(QDate(2024, 6, 10));
    s->serialBox->setValue(QVariant::fromValue(Decimal(4)));
    s->refNoBox->setText(L("CH-9"));
    QStringList opened;
    registerScreen(L("forms\\inv\\invshowgreypgu_prdadd"), [&]() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        opened << QStringLiteral("%1|%2|%3|%4").arg(N(h.uid21), N(h.euid21), h.addmode21 ? L("A") : L("E"), N(h.invItemLimit21));
        return nullptr;
    });
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->cmdsave();
    EXPECT_EQ(responder.texts(), QStringList{L("Please Check, This Serial No Already Exist\nWant to Continue..")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Confirm"));
    const qint64 uid = s->invuid();
    ASSERT_GT(uid, 0);
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', slno, id_mas, id_magt, id_mas2, cscr, billamt, bn, date, id_mbrnch) "
                                  "from tgduh where uid = %1").arg(N(uid))),
              L("4|1|0|0|1|0.00|CH-9|20240610|1"));
    // The new header opens the line form for its first line.
    EXPECT_EQ(opened, QStringList{N(uid) + L("|-99|A|0")});

    // Left before its first line: nothing stays.
    s->cmdexit();
    EXPECT_EQ(text(QStringLiteral("select count(*) from tgduh where uid = %1").arg(N(uid))), L("0"));
}

TEST_F(LotDespatch, SavedHeaderAndRemarksReachTheLines)
{
    head(3, "20240601", 1, "R1", 1);
    draw(3, 100, "A", {1001, 1002});
    draw(3, 101, "B", {2001});
    auto s = entry(3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->grid->model()->columnCount() >= 7, true);
    EXPECT_EQ(s->grid->colswidth, L(kLotDespatchWidths));
    EXPECT_EQ(s->totBalesBox->text(), L("2"));
    EXPECT_EQ(s->totPcsBox->text(), L("3"));
    EXPECT_EQ(s->totMeterBox->text(), L("253.00"));
    ok("update tgduh set id_mtpt = 4, grno = 'LR1' where uid = 3");   // set by Update LR: kept
    s->remarkBox->setText(L("FIRST"));
    s->remarkbBox->setText(L("SECOND"));
    ASSERT_TRUE(s->cmdcalc());
    EXPECT_EQ(text("select concat_ws('|', remark, remarkb, id_mtpt, grno) from tgduh where uid = 3"), L("FIRST|SECOND|4|LR1"));
    // A saved change of date, reference and unit moves every line.
    s->dateBox->setValue(QDate(2024, 6, 3));
    s->refNoBox->setText(L("R2"));
    s->partyList->setSeleval(2);
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text("select group_concat(distinct concat_ws('|', date, bn, id_mas, id_mbrnch, id_magt)) from tgdul where uid = 3"),
              L("20240603|R2|2|1|0"));
    // Shown again as stored.
    auto again = entry(3);
    EXPECT_EQ(again->remarkbBox->text(), L("SECOND"));
}

TEST_F(LotDespatch, LineDeleteGivesPiecesBackAndExitRemovesTheLast)
{
    head(3, "20240601", 1, "", 1);
    const qint64 a1 = draw(3, 100, "A", {1001, 1002});
    const qint64 a2 = draw(3, 100, "A", {1003});
    const qint64 b = draw(3, 101, "B", {2001, 2002});
    const qint64 a3 = draw(3, 100, "A", {1004});
    auto s = entry(3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totBalesBox->text(), L("3"));

    // A line taken into a later document stays.
    ok(QStringLiteral("update tgdul set uid_buid = 77 where euid = %1").arg(N(a3)));
    responder.clear();
    EXPECT_FALSE(s->deleteLine(a3, 4));
    EXPECT_EQ(responder.texts(), QStringList{L("Entry Linked From Challan, Can't Delete")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    ok(QStringLiteral("update tgdul set uid_buid = 0 where euid = %1").arg(N(a3)));

    // Deleted: the received line's pieces back, the line's piece rows gone, the lot recounted.
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->deleteLine(a1, 4));
    EXPECT_EQ(text("select cast(pcsr as char) from tpurl where euid = 100"), L("2.00"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from tgdull where euid = %1").arg(N(a1))), L("0"));
    EXPECT_EQ(text("select group_concat(cast(pcsr as signed) order by eruid) from tpurll where eruid between 1001 and 1004"),
              L("0,0,1,1"));
    balancesExact();

    // After the last line only Exit remains, and it removes the voucher.
    responder.push({msg::Answer::Yes, msg::Answer::Yes, msg::Answer::Yes});
    for (qint64 e : {a2, b, a3}) ASSERT_TRUE(s->deleteLine(e, 1)) << e;
    s->rebuildLineGrid();
    EXPECT_FALSE(s->btnAdd->isEnabled() && s->btnAdd->parentWidget()->isEnabled());
    EXPECT_FALSE(s->footerPages->isEnabled());
    EXPECT_EQ(text("select group_concat(cast(pcsr as char)) from tpurl"), L("0.00,0.00"));
    EXPECT_EQ(text("select cast(sum(pcsr) + sum(meterr) as char) from tpurll"), L("0.00"));
    s->cmdexit();
    EXPECT_EQ(rows("tgduh"), 0);
}

TEST_F(LotDespatch, ListShowsLotsAndDeletesWithGiveBacks)
{
    head(3, "20240601", 1, "R1", 1);
    head(4, "20240602", 2, "R2", 2);
    draw(3, 100, "A", {1001});
    const qint64 l1 = draw(4, 100, "A", {1002, 1003});
    draw(4, 100, "A", {1004});
    draw(4, 101, "B", {2001, 2002});
    draw(4, 100, "A", {1005});
    ok("insert into tgduh2 (uid, id_mstcat) values (4, 1)");
    for (const char* t : {"zlgr", "olgr", "ttdsl"}) ok(QStringLiteral("insert into %1 (uid, id_mbook) values (4, 9), (4, 8)").arg(L(t)));

    auto s = list();
    ASSERT_EQ(s->invuid(), 4);
    EXPECT_EQ(s->text("party"), L("UNIT TWO"));
    EXPECT_EQ(s->text("totitemsCaption"), L("Tot.Bales"));
    EXPECT_EQ(s->text("totitems"), L("3"));
    EXPECT_EQ(s->text("totpcs"), L("6.00"));
    EXPECT_EQ(s->cell(0, 2), L("A"));
    EXPECT_EQ(s->cell(0, 3).trimmed(), L("2"));
    EXPECT_EQ(s->cell(0, 6), L("BALAJI WEAVERS"));
    EXPECT_EQ(s->grid()->colswidth, L(kLotDespatchWidths));
    EXPECT_TRUE(s->commandButton(L("btnPrint"))->isHidden());
    EXPECT_FALSE(s->commandButton(L("cmdMtrRpt"))->isHidden());
    // A line without its marka is not listed.
    ok(QStringLiteral("update tgdul set id_mmarka = 99 where euid = %1").arg(N(l1)));
    s->showVoucher();
    EXPECT_EQ(s->text("totpcs"), L("4.00"));
    ok(QStringLiteral("update tgdul set id_mmarka = 40 where euid = %1").arg(N(l1)));
    balancesExact();

    // A refused piece-row delete: its message, and nothing changed.
    const QString before = state();
    ok("create trigger refuse_tgdull before delete on tgdull for each row signal sqlstate '45000' set message_text = 'kept'");
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete the Bill"), L("Error Occurs while perofrming Deletion")}));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(text("select count(*) from zlgr where uid = 4"), L("2"));
    // The line delete keeps everything too.
    auto e = entry(4);
    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(e->deleteLine(l1, 4));
    EXPECT_TRUE(responder.texts().last().contains(L("kept"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(state(), before);
    e.reset();
    ok("drop trigger refuse_tgdull");

    // Deleted: each received line lowered by its own lines' pieces, the six tables' rows of the
    // voucher gone, both lots recounted; the tax summary and the other book's rows untouched.
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->deleteVoucher());
    EXPECT_EQ(s->invuid(), 3);
    EXPECT_EQ(text("select group_concat(concat(euid, ':', cast(pcsr as signed)) order by euid) from tpurl"), L("100:1,101:0"));
    EXPECT_EQ(text("select count(*) from tgdul where uid = 4") + text("select count(*) from tgdull where uid = 4") +
                  text("select count(*) from tgduh where uid = 4"),
              L("000"));
    for (const char* t : {"zlgr", "olgr", "ttdsl"})
        EXPECT_EQ(text(QStringLiteral("select group_concat(id_mbook) from %1 where uid = 4").arg(L(t))), L("8")) << t;
    EXPECT_EQ(rows("tgduh2"), 1);
    EXPECT_EQ(rows("zlgrdellog"), 0);
    EXPECT_EQ(text("select group_concat(cast(pcsr as signed) order by eruid) from tpurll where eruid in (1001, 1002, 2001)"),
              L("1,0,0"));
    balancesExact();

    // A voucher of a batch card is refused.
    ok("update tgduh set uid_tjbomh = 8 where uid = 3");
    s->showVoucher();
    responder.clear();
    EXPECT_FALSE(s->deleteVoucher());
    EXPECT_EQ(responder.texts(), QStringList{L("Cant Delete, Autogenerated from batch card")});
    EXPECT_EQ(rows("tgduh"), 1);
}

TEST_F(LotDespatch, FindsSearchKeysAndAnEmptyBook)
{
    // An empty book: nothing to edit, delete or report.
    auto empty = list();
    EXPECT_FALSE(empty->editVoucher());
    EXPECT_FALSE(empty->deleteVoucher());
    responder.clear();
    empty->runCommand(L("cmdMtrRpt"));
    EXPECT_EQ(responder.texts(), QStringList{L("No Data to Print")});
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    empty.reset();

    head(2, "20240301", 9, "OLD", 1);   // last year
    head(3, "20240601", 1, "C\\\\7", 1);
    head(4, "20240602", 2, "", 1);
    auto s = list();
    s->findDate->setText(L("01/03/2024"));
    EXPECT_TRUE(s->findByDate());
    EXPECT_EQ(s->invuid(), 2);
    s->findNumber->setText(L("OLD"));
    EXPECT_FALSE(s->findByNumber());
    EXPECT_EQ(responder.shown().last().text, L("Voucher Not Found"));
    s->findNumber->setText(L("1"));   // the serial of voucher 3 is no reference number
    EXPECT_FALSE(s->findByNumber());

    QStringList got;
    registerScreen(L("forms\\inv\\invsearch"), [&]() -> std::unique_ptr<QDialog> {
        got << N(handover().defaopt21);
        return nullptr;
    });
    s->show();
    QApplication::setActiveWindow(s.get());
    // "\" typed into the number box stays there; on the grid it opens the search, as Shift+F9
    // does in the box.
    s->findNumber->setFocus();
    QTest::keyClicks(s->findNumber, L("C\\7"));
    EXPECT_EQ(s->findNumber->text(), L("C\\7"));
    EXPECT_TRUE(got.isEmpty());
    EXPECT_TRUE(s->findByNumber());
    EXPECT_EQ(s->invuid(), 3);
    QTest::keyClick(s->findNumber, Qt::Key_F9, Qt::ShiftModifier);
    s->grid()->setFocus();
    QTest::keyClick(s->grid(), Qt::Key_Backslash);
    EXPECT_EQ(got, (QStringList{L("3"), L("3")}));
}

TEST_F(LotDespatch, OnShow)
{
    head(3, "20240601", 1, "R-7", 1);
    draw(3, 100, "A", {1001, 1002});
    draw(3, 100, "A", {1003});
    draw(3, 101, "B", {2001});
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    auto l = list();
    l->show();
    QApplication::processEvents();
    if (!shots.isEmpty()) {
        l->move(0, 0);
        QTest::qWait(400);
        l->grab().save(shots + QStringLiteral("/invshowgreypgu-list.png"));
    }
    l->hide();
    auto s = entry(3);
    ASSERT_TRUE(s);
    s->resize(1366, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->grid->setFocus();
    QApplication::processEvents();
    // Esc on the lines goes to the first remark; Esc there asks to leave, No stays on it.
    QTest::keyClick(s->grid, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(s->remarkBox->hasFocus());
    responder.clear();
    responder.push(msg::Answer::No);
    QTest::keyClick(s->remarkBox, Qt::Key_Escape);
    EXPECT_EQ(responder.texts(), QStringList{L("Exit From Entry")});
    EXPECT_TRUE(s->remarkBox->hasFocus());
    if (!shots.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shots + QStringLiteral("/invshowgreypgu_add.png"));
    }
}

// The despatch list opens over the main window: it stands inside the display's room, below the
// band of the main window's title bar, whole (its buttons on the screen).
TEST_F(Display1366x768, TheDespatchListStandsBelowTheTitleBar)
{
    head(3, "20240601", 1, "R-7", 1);
    auto l = list();
    l->show();
    QApplication::processEvents();
    const QRect room = screenRoom(l.get());
    const QRect frame = outerFrame(l.get());
    EXPECT_GE(frame.top(), room.top() + 30) << frame.top();
    EXPECT_LE(frame.bottom(), room.bottom());
    EXPECT_GE(frame.left(), room.left());
    EXPECT_LE(frame.right(), room.right());
    EXPECT_TRUE(room.contains(QRect(l->btnExit->mapToGlobal(QPoint(0, 0)), l->btnExit->size())));
}
