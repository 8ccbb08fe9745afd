// The despatch line screen on a real company-year database: the pending received lines with
// their balances, the balance test at screen and at save, moving a line to another received
// line, lines without a marked row, the search, the rate contract, and under lot-wise working
// the piece details through a scripted lot issue screen, their check and their rows.
#include "testdb.h"

#include "dropdownlst.h"
#include "handover.h"
#include "invshowgdprdadd.h"
#include "lookups.h"
#include "modal.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

class GdHost : public QObject, public LineScreenHost {
public:
    QString sub = S("PGD");
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return 1; }
    QString headerBillNo() const override { return S("1"); }
    void setCurrentLine(qint64) override {}
    bool cmdcalc() override { return true; }
    void rebuildLineGrid() override {}
};

// A piece typed on the lot issue screen: the scratch row (from 1), its piece number, pieces and
// meter; the screen fills the received piece of that number as the lot issue screen does.
struct Typed {
    int row;
    int pcsno, pcs;
    const char* meter;
};
QVector<Typed> g_typed;

class ScriptedLotIssue : public QDialog {
protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ResultSet* t = rs(invshowgdprdadd::kScratch);
        Connection* c = Connection::get(ctx().compcn);
        for (const Typed& p : g_typed) {
            t->go(p.row);
            const qint64 rpt = t->integer(S("uid_rptuid"));
            const QVariant rec = c->scalar(QStringLiteral("SELECT eruid FROM tpurll WHERE uid_rptuid = %1 AND pcsno = %2").arg(QString::number(rpt), QString::number(p.pcsno)));
            t->setValue(S("pcsno"), QVariant::fromValue(Decimal(p.pcsno)));
            t->setValue(S("pcs"), QVariant::fromValue(Decimal(p.pcs)));
            t->setValue(S("meter"), QVariant::fromValue(Decimal::fromString(S(p.meter))));
            t->setValue(S("eruid_rec"), rec.isValid() ? rec.toLongLong() : 0);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

// Books: 11 grey purchase, 21 goods despatch, 22 opening issue. Received lines 1 (10 pieces, 4
// taken) and 2 (8 pieces) from party 11 of product 30 and marka 40. Despatches: 700 plain, 701
// redyeing, 702 FIFO stock, 710 an opening issue.
class GdLineTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = S("1");
        handover() = HandOver();
        clearSettings();
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mmarka", "mcharg", "mgdrate", "tpurh", "tpurl", "tpurll", "tjgrpt", "tgdih",
                              "tgdil", "tgdill"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tgdill_refuse");
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (11, 'PUR', 'GREY PURCHASE', 'P', 1), "
           "(21, 'PGD', 'GOODS DESPATCH', 'S', 1), (22, 'POP', 'OPENING ISSUE', 'S', 1)");
        ok("INSERT INTO mas (id, name) VALUES (10, 'AMBIKA PROCESS'), (11, 'BALAJI WEAVERS')");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'GREY')");
        ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (30, 'GREY 60', 4)");
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 30)");
        ok("INSERT INTO mcharg (id, name, rate) VALUES (50, 'DYEING', 9)");
        ok("INSERT INTO tpurh (uid, date, bn, id_mbook) VALUES (500, '20240110', '7', 11)");
        ok("INSERT INTO tpurl (euid, uid, bn, date, id_mbook, id_mas2, id_mprd, id_mmarka, pcs, pcsr, meter, baleno, lotno, amt) VALUES "
           "(1, 500, '7', '20240110', 11, 11, 30, 40, 10, 4, 1000, 'B1', 'L1', 5000), "
           "(2, 500, '8', '20240112', 11, 11, 30, 40, 8, 0, 800, 'B2', 'L2', 4000)");
        ok("INSERT INTO tgdih (uid, date, bn, id_mbook, id_mas, redyeing, fifostock) VALUES (700, '20240420', '1', 21, 10, 0, 0), "
           "(701, '20240420', '2', 21, 10, 1, 0), (702, '20240420', '3', 21, 10, 0, 1), (710, '20240420', '1', 22, 10, 0, 0)");
        registerScreen(invshowgdprdadd::kLotIssue, [] { return std::make_unique<ScriptedLotIssue>(); });
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tgdill_refuse");
        unUSE(invshowgdprdadd::kScratch);
        DbTest::TearDown();
    }
    void cc(bool on, bool lots = false)
    {
        setSetting(S("COSTCENTER"), SettingValue::yesNo(on));
        setSetting(S("COSTANDLOT"), SettingValue::yesNo(lots));
    }
    // The line screen of voucher `uid` of `book` (subtype `sub`) as the entry opens it.
    std::unique_ptr<invshowgdprdadd> load(const char* sub, qint64 book, qint64 uid, qint64 euid = -99)
    {
        host.sub = S(sub);
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = QString::number(book);
        h.bksubtype21 = host.sub;
        h.addmode21 = euid < 0;
        h.callFromForm1 = &host;
        auto s = std::make_unique<invshowgdprdadd>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    // The same with a new line's party, product and marka chosen.
    std::unique_ptr<invshowgdprdadd> open(qint64 book, qint64 uid, qint64 euid = -99)
    {
        auto s = load(book == 22 ? "POP" : "PGD", book, uid, euid);
        if (euid < 0) {
            s->list(S("invRECmas"))->setSeleval(11);
            s->product()->setSeleval(30);
            s->productLeft(false);
            s->list(S("markalst"))->setSeleval(40);
            s->reloadPending();
        }
        return s;
    }
    // The pending row of received line `euid` (from 0), made current; -1 when not listed.
    int rowOf(invshowgdprdadd& s, qint64 euid)
    {
        ResultSet* r = rs(PcsDueList::kCursor);
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("euid")).toLongLong() == euid) {
                s.pending()->setCurrentRow(i - 1);
                return i - 1;
            }
        return -1;
    }
    Decimal due(int row) { return decimalOf(rs(PcsDueList::kCursor)->valueAt(row + 1, S("pcsdue"))); }
    bool saveWith(invshowgdprdadd& s, int pcs)
    {
        s.setNumber(S("pcs"), Decimal(pcs));
        return s.save();
    }
    QString text(const char* sql) { return db()->scalar(S(sql)).toString(); }
    QString pcsr() { return text("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl"); }

    GdHost host;
};

TEST_F(GdLineTest, BalanceShownAndOverIssueRefused)
{
    cc(false);
    auto s = open(21, 700);
    const int row = rowOf(*s, 1);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(due(row), Decimal(6));
    ASSERT_TRUE(s->pending()->toggleCurrent());
    EXPECT_EQ(s->number(S("pcs")), Decimal(6));
    EXPECT_EQ(s->text(S("baleno")), S("B1"));

    // Space on a second row while one is marked changes nothing.
    s->pending()->setCurrentRow(1);
    QTest::keyClick(s->pending()->list1(), Qt::Key_Space);
    EXPECT_EQ(s->pending()->tickedLine(), 1);
    EXPECT_EQ(s->recuid(), 1);

    EXPECT_FALSE(saveWith(*s, 7));
    EXPECT_EQ(responder.shown().last().text, S(kDespatchOverIssue));
    EXPECT_EQ(responder.shown().last().title, S("ZAV:Error"));
    EXPECT_EQ(pcsr(), S("4.00,0.00"));
    ASSERT_TRUE(saveWith(*s, 5)) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(pcsr(), S("9.00,0.00"));
    EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs, ' ', id_mas2, ' ', bn, ' ', id_mbook) FROM tgdil"), S("1 5.00 11 1 21"));
    EXPECT_EQ(text("SELECT id_mas2 FROM tgdih WHERE uid = 700"), S("11"));

    // "Search in List" without a match.
    s->searchBox()->setText(S("99"));
    QTest::keyClick(s->searchBox(), Qt::Key_Return);
    EXPECT_EQ(responder.shown().last().text, S("Entry Not Found"));
}

// A box without a caption is the second part of the field before it: the remark's second line,
// the reference's date and the contract's rate text stand right under their field's box, and
// the field after each goes on in the flow of two a row.
TEST_F(GdLineTest, ASecondPartStandsUnderItsFieldsBox)
{
    cc(false);
    auto s = open(21, 700);
    s->show();
    QApplication::processEvents();
    const auto at = [&s](const char* name) { return s->box(S(name))->mapTo(s.get(), QPoint(0, 0)); };
    struct Case { const char* field; const char* second; const char* after; };
    for (const Case& c : {Case{"desa", "desb", "goodsdtl"}, Case{"goodsdtl", "psdt", "rate_cont"}, Case{"rate_cont", "ratedesa", ""}}) {
        EXPECT_EQ(at(c.second).x(), at(c.field).x()) << c.second;
        EXPECT_GT(at(c.second).y(), at(c.field).y()) << c.second;
        EXPECT_LT(at(c.second).y(), at(c.field).y() + 2 * s->box(S(c.field))->height() + 12) << c.second;
        // The next field is not pushed under the second part.
        if (*c.after) {
            EXPECT_LE(at(c.after).y(), at(c.second).y()) << c.after;
        }
    }
}

// A stored line of 5 pieces on received line 1 (now 9 taken): its own row's balance, the test
// on it, and the move to received line 2.
TEST_F(GdLineTest, EditedLineCountsItsOwnPiecesAndMoves)
{
    struct Case {
        bool costCentre;
        int shown;
    };
    for (const Case& k : {Case{true, 6}, Case{false, 1}}) {
        SCOPED_TRACE(k.costCentre);
        cc(k.costCentre);
        ok("DELETE FROM tgdil");
        ok("UPDATE tpurl SET pcsr = IF(euid = 1, 9, 0)");
        ok("INSERT INTO tgdil (euid, uid, id_mprd, id_mas2, id_mmarka, uid_recuid, pcs, meter) VALUES (50, 700, 30, 11, 40, 1, 5, 500)");
        auto s = open(21, 700, 50);
        const int row = rowOf(*s, 1);
        ASSERT_GE(row, 0);
        EXPECT_EQ(due(row), Decimal(k.shown));
        EXPECT_EQ(s->pending()->tickedLine(), 1);
        EXPECT_FALSE(saveWith(*s, 7));
        EXPECT_EQ(responder.shown().last().text, S(kDespatchOverIssue));
        EXPECT_EQ(pcsr(), S("9.00,0.00"));
        ASSERT_TRUE(saveWith(*s, 6)) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(pcsr(), S("10.00,0.00"));

        // Marked on received line 2: line 1 gets its 6 back, line 2 is charged.
        auto t = open(21, 700, 50);
        rowOf(*t, 1);
        ASSERT_TRUE(t->pending()->toggleCurrent());   // unmarked
        rowOf(*t, 2);
        ASSERT_TRUE(t->pending()->toggleCurrent());
        EXPECT_EQ(t->number(S("pcs")), Decimal(8));
        ASSERT_TRUE(saveWith(*t, 3)) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(pcsr(), S("4.00,3.00"));
        EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs) FROM tgdil WHERE euid = 50"), S("2 3.00"));
    }
}

// Received line 1 is 10 pieces of 5,000 with 4 gone: its 6 take 6/10 of the amount, 5 typed
// take 5/10; the next new line starts without the bale, lot and amount of this one.
TEST_F(GdLineTest, APickTakesItsPiecesShareAndTheNextLineStartsAfresh)
{
    cc(false);
    auto s = open(21, 700);
    s->show();
    QApplication::setActiveWindow(s.get());
    txt* pcs = s->box(S("pcs"));
    pcs->setFocus();
    QApplication::processEvents();
    rowOf(*s, 1);
    ASSERT_TRUE(s->pending()->toggleCurrent());
    EXPECT_EQ(s->number(S("pcs")), Decimal(6));
    EXPECT_EQ(s->number(S("amt")).toString(2), S("3000.00"));
    pcs->selectAll();
    QTest::keyClicks(pcs, "5");
    QTest::keyClick(pcs, Qt::Key_Tab);
    EXPECT_EQ(s->number(S("amt")).toString(2), S("2500.00"));
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT CONCAT(pcs, ' ', amt, ' ', baleno) FROM tgdil"), S("5.00 2500.00 B1"));
    EXPECT_EQ(s->text(S("baleno")), QString());
    EXPECT_TRUE(s->number(S("amt")).isZero());
    EXPECT_EQ(s->recuid(), kNoReceivedLine);
    EXPECT_EQ(s->pending()->tickedLine(), 0);
}

// A unit despatch asks the marka in every mode: the list holds the markas of the product chosen
// on the line, so the first line of an entry (no product before it) is saved with its marka.
TEST_F(GdLineTest, AFirstUnitDespatchLineTakesTheMarkaOfItsProduct)
{
    cc(false);
    ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (23, 'PGU', 'UNIT DESPATCH', 'S', 1)");
    ok("DELETE FROM tgduh");
    ok("DELETE FROM tgdul");
    ok("INSERT INTO tgduh (uid, date, bn, id_mbook, id_mas) VALUES (720, '20240420', '1', 23, 10)");
    // A product without markas first in the list, where an empty choice starts.
    ok("INSERT INTO mprd (id, name, id_mgrp) VALUES (31, 'AAA POPLIN', 4)");
    auto s = load("PGU", 23, 720);
    EXPECT_TRUE(s->list(S("markalst"))->isVisibleTo(s.get()));
    s->list(S("invRECmas"))->setSeleval(11);
    s->product()->setSeleval(30);
    s->productLeft(true);
    // The list offers the markas of the chosen product.
    dropdownlst* marka = s->list(S("markalst"));
    ResultSet* offered = rs(marka->ialias);
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->rowCount(), 1);
    EXPECT_EQ(offered->valueAt(1, S("name")).toString().trimmed(), S("SHREE"));
    marka->setSeleval(40);
    EXPECT_EQ(lookupId(marka), 40);
    s->reloadPending();
    ASSERT_GE(rowOf(*s, 1), 0);
    ASSERT_TRUE(s->pending()->toggleCurrent());
    s->setNumber(S("pcs"), Decimal(3));
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT CONCAT(id_mprd, ' ', id_mmarka, ' ', pcs, ' ', uid_recuid) FROM tgdul WHERE uid = 720"), S("30 40 3.00 1"));
}

// The first line of a despatch has no line before it to take the received-from party from: it
// proposes none and its save asks for one; an edit of a line stored without one shows none.
TEST_F(GdLineTest, NoReceivedFromPartyProposedWithoutALineBefore)
{
    cc(false);
    {
        auto s = load("POP", 22, 710);
        EXPECT_EQ(s->list(S("invRECmas"))->text1()->text(), QString());
        EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 0);
        s->product()->setSeleval(30);
        s->productLeft(false);
        responder.clear();
        EXPECT_FALSE(saveWith(*s, 3));
        EXPECT_EQ(responder.texts(), QStringList{S("Error in Party name")});
        EXPECT_EQ(text("SELECT COUNT(*) FROM tgdil"), S("0"));
    }
    ok("INSERT INTO tgdil (euid, uid, id_mbook, id_mprd, id_mas2, pcs, uid_recuid) VALUES (800, 710, 22, 30, 0, 2, 999999999)");
    auto s = open(22, 710, 800);
    EXPECT_EQ(s->list(S("invRECmas"))->text1()->text(), QString());
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 0);
}

TEST_F(GdLineTest, LinesWithoutAMarkedRow)
{
    cc(false);
    for (qint64 uid : {710, 701, 702}) {
        SCOPED_TRACE(uid);
        ok("DELETE FROM tgdil");
        auto s = open(uid == 710 ? 22 : 21, uid);
        ASSERT_TRUE(saveWith(*s, 3)) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs) FROM tgdil"), S("999999999 3.00"));
        EXPECT_EQ(pcsr(), S("4.00,0.00"));
    }
    // Elsewhere a marked row is required.
    auto s = open(21, 700);
    EXPECT_FALSE(saveWith(*s, 3));
    EXPECT_EQ(responder.shown().last().text, S("Please select A Lot"));
}

TEST_F(GdLineTest, TheReferenceDateTakesAnyDateOrNone)
{
    // The party's reference date may be of another year, or missing: leaving the box refuses
    // neither, and the line stores it as it stands.
    cc(false);
    const struct {
        QDate typed;
        const char* stored;
    } cases[] = {{QDate(2019, 2, 15), "20190215"}, {QDate(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ok("DELETE FROM tgdil");
        responder.clear();
        auto s = open(21, 702);
        txt* d = s->box(S("psdt"));
        d->setValue(c.typed);
        ASSERT_TRUE(zavtest::pressEnterIn(s.get(), d));
        EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
        EXPECT_NE(s->focusWidget(), d);
        ASSERT_TRUE(saveWith(*s, 3)) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(text("SELECT TRIM(COALESCE(psdt, '')) FROM tgdil"), S(c.stored));
    }
}

TEST_F(GdLineTest, RateContractDescription)
{
    cc(false);
    // Outside cost-centre working the product's id stands in the marka's place; a later
    // contract is not offered.
    ok("INSERT INTO mgdrate (id, id_mas, id_mprd, id_mmarka, id_mcharg, rate, date) VALUES "
       "(5, 10, 30, 30, 50, 12.5, '20240405'), (6, 10, 30, 30, 50, 14, '20240501'), (7, 10, 30, 40, 50, 11, '20240101')");
    auto s = open(21, 700);
    dropdownlst* d = s->list(S("RateContList"));
    d->onInitproc();
    ASSERT_EQ(rs(d->ialias)->rowCount(), 1);
    d->setSeleval(5);
    s->rateLeft();
    EXPECT_EQ(s->text(S("ratedesa")), S("For Process/Job Work : DYEING,12.50,05/04/2024"));
    EXPECT_EQ(s->number(S("rate_cont")), Decimal::fromString(S("12.5")));
}

// Lot-wise working: received line 1 has meter report 90 (lot 55) with pieces 1, 2 and 3 (3
// already issued); received line 2 report 91 with piece 1.
class GdLotTest : public GdLineTest {
protected:
    void SetUp() override
    {
        GdLineTest::SetUp();
        cc(true, true);
        ok("INSERT INTO tjgrpt (uid, uid_recuid, lotno) VALUES (90, 1, '55'), (91, 2, '56')");
        ok("INSERT INTO tpurll (eruid, euid, uid_rptuid, pcsno, pcs, meter, pcsr, meterr) VALUES "
           "(1, 1, 90, 1, 1, 100, 0, 0), (2, 1, 90, 2, 1, 100, 0, 0), (3, 1, 90, 3, 1, 100, 1, 100), (4, 2, 91, 1, 1, 80, 0, 0)");
        // Piece 3 went with another despatch.
        ok("INSERT INTO tgdill (eruid, uid, euid, eruid_rec, pcs, meter) VALUES (70, 699, 49, 3, 1, 100)");
    }
    QString issued() { return text("SELECT GROUP_CONCAT(CONCAT(eruid, ':', pcsr, '/', meterr) ORDER BY eruid) FROM tpurll"); }
};

TEST_F(GdLotTest, PieceDetailsCheckedWrittenAndRecounted)
{
    auto s = open(21, 700);
    ASSERT_EQ(rowOf(*s, 1), 0);
    ASSERT_TRUE(s->pending()->toggleCurrent());
    EXPECT_EQ(s->text(S("baleno")), S("55"));

    // Every faulty row in one message; Save stays off until the details pass.
    g_typed = {{1, 1, 1, "100"}, {2, 3, 1, "100"}, {3, 9, 1, "50"}};
    s->pieceDetails();
    EXPECT_EQ(responder.shown().last().title, S("ZAV:Error"));
    EXPECT_EQ(responder.shown().last().text, S(" Sufficent stock of 1, not found in PCS No 3\nPCS No. 9 not found in Meter Report 90"));
    EXPECT_FALSE(s->saveButton()->isEnabled());
    g_typed = {{2, 2, 1, "100"}, {3, 0, 0, "0"}};
    s->pieceDetails();
    EXPECT_TRUE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->number(S("pcs")), Decimal(2));
    EXPECT_EQ(s->number(S("meter")), Decimal(200));
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(pcsr(), S("6.00,0.00"));
    EXPECT_EQ(issued(), S("1:1.00/100.00,2:1.00/100.00,3:1.00/100.00,4:0.00/0.00"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(eruid_rec, ' ', pcsno, ' ', lotno, ' ', uid_rptuid, ' ', id_mascr) ORDER BY eruid_rec) FROM tgdill WHERE uid = 700"),
              S("1 1 55 90 11,2 2 55 90 11"));

    // A second line without details.
    rowOf(*s, 1);
    ASSERT_TRUE(s->pending()->toggleCurrent());
    EXPECT_FALSE(saveWith(*s, 1));
    EXPECT_EQ(responder.shown().last().text, S("PCS No Detail Not feeded"));

    // The edit shows the stored rows first; a blanked one is deleted and its piece given back.
    const qint64 line = text("SELECT euid FROM tgdil").toLongLong();
    auto e = open(21, 700, line);
    g_typed = {{1, 1, 0, "0"}};
    e->pieceDetails();
    EXPECT_TRUE(e->saveButton()->isEnabled()) << responder.texts().join(u'|').toStdString();
    ASSERT_TRUE(e->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(eruid_rec ORDER BY eruid_rec) FROM tgdill"), S("2,3"));
    EXPECT_EQ(issued(), S("1:0.00/0.00,2:1.00/100.00,3:1.00/100.00,4:0.00/0.00"));
    EXPECT_EQ(pcsr(), S("5.00,0.00"));
}

// A received line measured in two meter reports lists twice; the edited line marks both rows
// and neither can be unmarked.
TEST_F(GdLotTest, TwoReportsOfTheStoredLineBothMarked)
{
    ok("INSERT INTO tjgrpt (uid, uid_recuid, lotno) VALUES (92, 1, '57')");
    ok("INSERT INTO tgdil (euid, uid, id_mprd, id_mas2, id_mmarka, uid_recuid, pcs, meter) VALUES (50, 700, 30, 11, 40, 1, 1, 100)");
    auto e = open(21, 700, 50);
    ResultSet* r = rs(PcsDueList::kCursor);
    QStringList rows;
    for (int i = 1; i <= r->rowCount(); ++i)
        rows << r->valueAt(i, S("euid")).toString() + u'/' + r->valueAt(i, S("rptuid")).toString() + r->valueAt(i, S("tik")).toString().trimmed();
    EXPECT_EQ(rows, (QStringList{S("1/90#"), S("1/92#"), S("2/91")}));
    for (int row : {0, 1}) {
        e->pending()->setCurrentRow(row);
        EXPECT_FALSE(e->pending()->toggleCurrent());
    }
    EXPECT_EQ(e->pending()->tickedRow(), 1);
}

// A refused piece row of an edit that moved the line leaves everything as it was.
TEST_F(GdLotTest, RefusedPieceRowLosesNothing)
{
    ok("UPDATE tpurl SET pcsr = 5 WHERE euid = 1");
    ok("INSERT INTO tgdil (euid, uid, id_mprd, id_mas2, id_mmarka, uid_recuid, pcs, meter) VALUES (50, 700, 30, 11, 40, 1, 1, 100)");
    ok("INSERT INTO tgdill (eruid, uid, euid, eruid_rec, uid_rptuid, pcsno, pcs, meter) VALUES (80, 700, 50, 1, 90, 1, 1, 100)");
    ok("UPDATE tpurll SET pcsr = 1, meterr = 100 WHERE eruid = 1");
    ok("CREATE TRIGGER tgdill_refuse BEFORE INSERT ON tgdill FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no pieces today'");
    const QString before = issued();
    auto e = open(21, 700, 50);
    rowOf(*e, 1);
    ASSERT_TRUE(e->pending()->toggleCurrent());   // unmarked
    ASSERT_GE(rowOf(*e, 2), 0);
    ASSERT_TRUE(e->pending()->toggleCurrent());
    g_typed = {{1, 1, 1, "80"}};
    e->pieceDetails();
    ASSERT_TRUE(e->saveButton()->isEnabled()) << responder.texts().join(u'|').toStdString();
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.shown().last().text.contains(S("no pieces today"))) << responder.shown().last().text.toStdString();
    EXPECT_EQ(pcsr(), S("5.00,0.00"));
    EXPECT_EQ(text("SELECT CONCAT(uid_recuid, ' ', pcs) FROM tgdil WHERE euid = 50"), S("1 1.00"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(eruid ORDER BY eruid) FROM tgdill"), S("70,80"));
    EXPECT_EQ(issued(), before);
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(GdLineTest, Screenshot)
{
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "pictures only on request";
    cc(true, true);
    ok("INSERT INTO tjgrpt (uid, uid_recuid, lotno) VALUES (90, 1, '55'), (91, 2, '56')");
    ok("INSERT INTO mgdrate (id, id_mas, id_mprd, id_mmarka, id_mcharg, rate, date) VALUES (5, 10, 30, 40, 50, 12.5, '20240405')");
    auto s = open(21, 700);
    s->show();
    rowOf(*s, 1);
    s->pending()->toggleCurrent();
    s->list(S("RateContList"))->onInitproc();
    s->list(S("RateContList"))->setSeleval(5);
    s->rateLeft();
    s->pending()->setFocus();
    s->move(0, 0);
    QTest::qWait(400);
    s->grab().save(QDir(shots).filePath(S("invshowgdprdadd.png")));
}
