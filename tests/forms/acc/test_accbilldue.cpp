// The bill-to-bill window on the real server, driven through its commands and its keys as an
// opener opens it: ticking, editing with its proposals, new references, clearing, the
// completeness check of Exit, the modes of the opener, and the drill-down to the source voucher.
#include "accbilldue.h"
#include "accscreens.h"
#include "accshots.h"
#include "catalogue.h"
#include "clist.h"
#include "handover.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using acctest::cell;
using zavtest::whenModal;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
const QString kSet = Q("TMPB2B");

Decimal val(txt* t) { return t->value().value<Decimal>(); }
void type(txt* t, const char* v) { t->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v)))); }

// "bn:amt:recamt:disc" of every row of the set.
QString rows()
{
    ResultSet* r = rs(kSet);
    if (!r) return Q("<none>");
    QStringList out;
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        out << r->text(Q("bn")).trimmed() + u':' + paisa(r->value(Q("amt"))).toString(2) + u':'
                   + paisa(r->value(Q("recamt"))).toString(2) + u':' + paisa(r->value(Q("disc"))).toString(2);
    }
    return out.join(u' ');
}

// The list row of a bill number.
int rowOf(accbilldue* w, const char* bn)
{
    for (int i = 0; i < w->rowCount(); ++i)
        if (cell(w->listBox(), i, 0) == Q(bn)) return i;
    return -1;
}

} // namespace

class BillDue : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        for (const char* t : {"mas", "olgr", "mbook", "twslh"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        clearSettings();
        unUSE(kSet);
        ctx().cmpsoftmode = 1;
        ctx().busstype = 1;
        ctx().devmode = false;
        ok("INSERT INTO mas (id, name, add1, city, outvw, intrate, crday) VALUES (1, 'ANAND TEXTILES', 'RING ROAD', 'SURAT', 1, 18, 30),"
           " (2, 'BHARAT MILLS', '', 'BHIWANDI', 1, 0, 0)");
        ok("INSERT INTO mbook (id, type, book, bktype, newposting, notpost) VALUES (11, 'S', 'SLI', 1, 0, 0), (12, 'O', 'SCR', 0, 0, 0),"
           " (13, 'P', 'PUR', 2, 0, 0), (20, 'C', 'CBK', 0, 0, 0), (14, 'P', 'PUR', 4, 0, 0)");
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES "
           "(71, 11, 1, '20240410', '101', '20240410', -600, 'D'),"
           "(72, 11, 1, '20240420', '102', '20240420', -700, 'D'),"
           "(74, 11, 1, '20240601', '103', '20240601', -800, 'D'),"
           "(81, 11, 2, '20240401', '201', '20240401', -1000, 'D'),"
           "(82, 11, 2, '20240402', '202', '20240402', -1003, 'D'),"
           "(83, 11, 2, '20240403', 'ON ACC', '20240403', -100, 'D'),"
           "(84, 11, 2, '20240404', '12', '20240404', -5, 'D')");
    }
    void TearDown() override
    {
        unUSE(kSet);
        clearSettings();
        clearScreens();
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    BillDueRequest request(qint64 party = 1, const char* amount = "1000", bool receivable = true)
    {
        BillDueRequest r;
        r.idf1 = kSet;
        r.mas21 = party;
        r.amt21 = Decimal::fromString(QString::fromLatin1(amount));
        r.recvbl21 = receivable;
        r.date21 = r.refdt21 = Q("20240501");
        r.nar21 = Q("BY CHQ");
        r.uid21 = 500;
        r.bkCode21 = 20;
        r.bkSub21 = Q("C");
        return r;
    }
    // Edits bill `bn` of party 2 with an adjusted amount and runs the amount check.
    void propose(accbilldue& w, const char* bn, const char* amount, const char* pct = "0")
    {
        ASSERT_TRUE(w.chooseRow(rowOf(&w, bn)));
        w.editItem();
        ASSERT_EQ(w.mode(), accbilldue::Mode::Edit);
        type(w.amountBox(), amount);
        w.sideBox()->setValue(Q("C"));
        type(w.discPctBox(), pct);
        w.amountCheck();
    }
};

TEST_F(BillDue, TickingReceivableBillsAndTheCompletenessOfExit)
{
    BillDueRequest r = request();
    r.date21 = Q("20240701");   // bill 103 too
    accbilldue w(r);
    ASSERT_TRUE(w.loaded());
    EXPECT_EQ(w.windowTitle(), Q("PARTY :ANAND TEXTILES,RING ROAD,SURAT"));
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_EQ(cell(w.listBox(), 0, 0), Q("101"));
    EXPECT_EQ(cell(w.listBox(), 0, 3), Q("600.00"));
    EXPECT_EQ(cell(w.listBox(), 0, 4), Q("D"));
    ASSERT_TRUE(w.chooseRow(0));
    // Space in the list ticks.
    QTest::keyClick(w.listBox()->list1(), Qt::Key_Space);
    EXPECT_EQ(w.difference(), Decimal(-400));
    EXPECT_EQ(cell(w.listBox(), 0, 5), Q("#"));
    EXPECT_EQ(w.differenceBox()->text(), Q("-400.00"));
    ASSERT_TRUE(w.chooseRow(1));
    w.tick();
    EXPECT_EQ(rows(), Q("101:-600.00:600.00:0.00 102:-700.00:400.00:300.00 103:-800.00:0.00:0.00"));
    EXPECT_EQ(w.difference(), Decimal(0));
    EXPECT_FALSE(w.differenceBox()->isVisibleTo(&w));
    // Once nothing is left to place a further bill is adjusted in full, and Exit refuses.
    ASSERT_TRUE(w.chooseRow(2));
    w.tick();
    const QString before = rows();
    EXPECT_EQ(before, Q("101:-600.00:600.00:0.00 102:-700.00:400.00:300.00 103:-800.00:800.00:0.00"));
    EXPECT_FALSE(w.exitWindow());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().at(0).text, Q("Amount Not Adjusted Completly "));
    EXPECT_EQ(responder.shown().at(0).title, Q("ZAV:Error"));
    EXPECT_EQ(rows(), before);
    // Unticking puts it back; Exit then closes and the set stays the opener's.
    ASSERT_EQ(w.currentRow(), 2);
    w.tick();
    EXPECT_TRUE(w.exitWindow());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(rows(), Q("101:-600.00:600.00:0.00 102:-700.00:400.00:300.00 103:-800.00:0.00:0.00"));
    // Opened again on the open set, the adjustments stand; the server is not read.
    ok("DELETE FROM olgr WHERE id_mas = 1");
    accbilldue again(r);
    EXPECT_EQ(again.rowCount(), 3);
    EXPECT_EQ(cell(again.listBox(), 1, 6), Q("400.00"));
}

TEST_F(BillDue, PayableSideAndCreditItemsAdjustInFull)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES (90, 13, 2, '20240405', 'P9', '20240405', 2500, 'C')");
    BillDueRequest r = request(2, "100", false);
    accbilldue w(r);
    // The payable side lists the debit items first; the supplier's credit bill is last.
    const int row = rowOf(&w, "P9");
    ASSERT_EQ(row, w.rowCount() - 1);
    ASSERT_TRUE(w.chooseRow(row));
    w.tick();
    EXPECT_EQ(cell(w.listBox(), row, 6), Q("2500.00"));
    EXPECT_EQ(cell(w.listBox(), row, 7), Q("D"));
    EXPECT_EQ(w.difference(), Decimal(-2500) - Decimal(-100));
}

TEST_F(BillDue, AmountsCloseToThePaisa)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (91, 11, 3, '20240401', 'A', '20240401', -0.10),"
       " (92, 11, 3, '20240402', 'B', '20240402', -0.20), (93, 11, 3, '20240403', 'C', '20240403', -0.01)");
    BillDueRequest r = request(3, "0.30");
    accbilldue w(r);
    ASSERT_EQ(w.rowCount(), 3);
    w.chooseRow(0);
    w.tick();
    w.chooseRow(1);
    w.tick();
    EXPECT_TRUE(w.difference().isZero());
    EXPECT_TRUE(w.exitWindow());
    // A difference of 0.01 is refused.
    unUSE(kSet);
    BillDueRequest r2 = request(3, "0.31");
    accbilldue w2(r2);
    w2.chooseRow(0);
    w2.tick();
    w2.chooseRow(1);
    w2.tick();
    EXPECT_FALSE(w2.exitWindow());
}

TEST_F(BillDue, ProposalsOfTheAmountCheck)
{
    struct Case {
        const char* name;
        const char* bn;
        const char* amount;
        const char* pct;
        std::function<void()> setup;
        const char *disc, *maxDisc, *intr, *adjusted;
    };
    const Case cases[] = {
        {"short payment", "201", "950", "0", [] {}, "50", "50", "0", "950"},
        {"DISCINBNADJ off", "201", "950", "0", [] { setSetting(Q("DISCINBNADJ"), SettingValue::yesNo(false)); }, "0", "50", "0", "950"},
        {"yarn agency", "201", "950", "0", [] { ctx().busstype = 5; }, "0", "50", "0", "950"},
        {"excess payment", "201", "1030", "0", [] {}, "0", "0", "30", "1030"},
        {"OSMULTIACS", "201", "1030", "0", [] { setSetting(Q("OSMULTIACS"), SettingValue::yesNo(true)); }, "-30", "0", "0", "1030"},
        {"Disc %", "202", "0", "2.5", [] {}, "25", "25", "0", "978"},
        {"on account", "ON ACC", "500", "0", [] {}, "0", "0", "0", "500"},
    };
    for (const Case& c : cases) {
        clearSettings();
        ctx().busstype = 1;
        c.setup();
        unUSE(kSet);
        BillDueRequest r = request(2, "5000");
        accbilldue w(r);
        propose(w, c.bn, c.amount, c.pct);
        EXPECT_EQ(val(w.discountBox()), Decimal::fromString(QString::fromLatin1(c.disc))) << c.name;
        EXPECT_EQ(w.maxDiscount(), Decimal::fromString(QString::fromLatin1(c.maxDisc))) << c.name;
        EXPECT_EQ(val(w.interestBox()), Decimal::fromString(QString::fromLatin1(c.intr))) << c.name;
        EXPECT_EQ(val(w.amountBox()), Decimal::fromString(QString::fromLatin1(c.adjusted))) << c.name;
        EXPECT_TRUE(responder.shown().isEmpty()) << c.name;
    }
}

TEST_F(BillDue, EditProposesTheRemainderAndSavesSigned)
{
    BillDueRequest r = request(2, "1500");
    accbilldue w(r);
    // Nothing adjusted yet: the lesser of the bill and what is left; an on-account item takes it all.
    ASSERT_TRUE(w.chooseRow(rowOf(&w, "201")));
    w.editItem();
    EXPECT_EQ(val(w.amountBox()), Decimal(1000));
    EXPECT_EQ(w.sideBox()->text(), Q("C"));
    EXPECT_EQ(w.remarkBox()->text(), Q("BY CHQ"));
    type(w.amountBox(), "950");
    w.amountCheck();
    w.discountLeft();
    ASSERT_TRUE(w.saveItem());
    EXPECT_EQ(w.mode(), accbilldue::Mode::Idle);
    EXPECT_FALSE(w.saveButton()->isEnabled());
    ASSERT_TRUE(w.chooseRow(rowOf(&w, "ON ACC")));
    w.editItem();
    EXPECT_EQ(val(w.amountBox()), Decimal(550));
    // A debit adjustment is stored negative with its discount.
    w.sideBox()->setValue(Q("D"));
    type(w.amountBox(), "40");
    ASSERT_TRUE(w.saveItem());
    EXPECT_EQ(rows().section(u' ', 0, 3), Q("201:-1000.00:950.00:50.00 202:-1003.00:0.00:0.00 ON ACC:-100.00:-40.00:0.00"));
    // The receivable side refuses more than the bill.
    ASSERT_TRUE(w.chooseRow(rowOf(&w, "202")));
    w.editItem();
    type(w.amountBox(), "1000");
    w.sideBox()->setValue(Q("C"));
    type(w.discountBox(), "10");
    const QString before = rows();
    EXPECT_FALSE(w.saveItem());
    EXPECT_EQ(responder.texts().value(0), Q("Difference in Adjustment :-7.00"));
    EXPECT_EQ(rows(), before);
    // A side other than C or D.
    w.sideBox()->setValue(Q("x"));
    EXPECT_FALSE(w.saveItem());
    EXPECT_EQ(responder.texts().value(1), Q("Only C or D Allowed, C=Credit,D=Debit"));
}

TEST_F(BillDue, NewReferencesAndSaveAsNewPart)
{
    BillDueRequest r = request(2, "300");
    {
        accbilldue w(r);
        w.newReference();
        EXPECT_EQ(w.mode(), accbilldue::Mode::NewReference);
        EXPECT_EQ(w.billNoBox()->text(), Q("PART"));
        EXPECT_EQ(val(w.amountBox()), Decimal(300));
        EXPECT_EQ(w.sideBox()->text(), Q("C"));
        EXPECT_EQ(w.billDateBox()->value().toDate(), QDate(2024, 5, 1));
        // Amount 0 adds nothing.
        type(w.amountBox(), "0");
        const QString before = rows();
        ASSERT_TRUE(w.saveItem());
        EXPECT_EQ(rows(), before);
        // A number already in the list is refused.
        w.newReference();
        w.billNoBox()->setValue(Q("12"));
        EXPECT_FALSE(w.saveItem());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().at(0).text, Q("Refrence 12 already in due list"));
        EXPECT_EQ(responder.shown().at(0).title, Q("ZAV:Eror"));
        EXPECT_EQ(rows(), before);
        w.newReference();
        ASSERT_TRUE(w.saveItem());
        EXPECT_TRUE(rows().endsWith(Q("PART:0.00:300.00:0.00")));
        EXPECT_TRUE(w.difference().isZero());
        // The next one skips the number already in the set.
        w.newReference();
        EXPECT_EQ(w.billNoBox()->text(), Q("PART2"));
        ASSERT_TRUE(w.saveItem());
        // Clearing asks first; No keeps everything.
        ASSERT_TRUE(w.chooseRow(rowOf(&w, "201")));
        w.tick();
        responder.clear();
        responder.push(msg::Answer::No);
        const QString kept = rows();
        w.clearData();
        EXPECT_EQ(responder.texts(), QStringList{Q("Clear all Out Standing")});
        EXPECT_EQ(rows(), kept);
        // "Save As New Part": the whole amount stands as one new reference.
        responder.push(msg::Answer::Yes);
        w.saveAsNewPart();
        ResultSet* s = rs(kSet);
        int adjusted = 0;
        for (int i = 1; i <= s->rowCount(); ++i)
            if (!paisa(s->valueAt(i, Q("recamt"))).isZero()) {
                ++adjusted;
                EXPECT_EQ(paisa(s->valueAt(i, Q("recamt"))), Decimal(300));
                EXPECT_EQ(s->valueAt(i, Q("bn")).toString(), Q("PART"));
                EXPECT_EQ(s->valueAt(i, Q("isnewadj")).value<Decimal>(), Decimal(1));
            }
        EXPECT_EQ(adjusted, 1);
        EXPECT_EQ(s->rowCount(), 5);   // four bills and the new part
        EXPECT_TRUE(w.exitWindow());
    }
    // One receivable row of the day on the server: the first proposal is PART2.
    unUSE(kSet);
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES (95, 20, 2, '20240501', '201', '20240401', 10)");
    accbilldue w(r);
    w.newReference();
    EXPECT_EQ(w.billNoBox()->text(), Q("PART2"));
}

TEST_F(BillDue, TheLargestAmountShowsWholeInTheTotals)
{
    // 99,99,99,999.99 adjusted as one new part: every total that holds it shows all its digits.
    BillDueRequest r = request(2, "999999999.99");
    accbilldue w(r);
    responder.push(msg::Answer::Yes);
    w.saveAsNewPart();
    w.show();
    for (const char* name : {"txttotal", "txttoadjust", "txtdiff", "txtsumadj"}) {
        auto* b = w.findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_LE(b->fontMetrics().horizontalAdvance(Q("999999999.99")), b->width() - 6) << name;
    }
    EXPECT_EQ(w.findChild<QLineEdit*>(Q("txtsumadj"))->text().trimmed(), Q("999999999.99"));
}

TEST_F(BillDue, SavedVoucherShowsItsOwnAdjustments)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, isnewadj) VALUES "
       "(500, 20, 1, '20240501', '101', '20240410', 600, 0), (500, 20, 1, '20240501', '102', '20240420', 400, 0)");
    BillDueRequest r = request();
    r.addmode21 = false;
    accbilldue w(r);
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(cell(w.listBox(), 0, 0), Q("101"));
    EXPECT_EQ(cell(w.listBox(), 0, 3), Q("600.00"));
    EXPECT_EQ(cell(w.listBox(), 0, 6), Q("600.00"));
    EXPECT_EQ(cell(w.listBox(), 1, 6), Q("400.00"));
    EXPECT_TRUE(w.difference().isZero());
    // Its adjusted items carry the receipt's own book: their drill-down opens nothing.
    int opened = 0;
    registerScreen(Q("forms\\inv\\invshow"), [&]() -> std::unique_ptr<QDialog> { ++opened; return nullptr; });
    w.chooseRow(0);
    w.sourceVoucher();
    EXPECT_EQ(opened, 0);
    // Clearing removes the adjustments.
    responder.push(msg::Answer::Yes);
    w.clearData();
    EXPECT_EQ(rows(), Q("101:-600.00:0.00:0.00 102:-700.00:0.00:0.00"));
}

TEST_F(BillDue, ModesOfTheOpener)
{
    // NETOSBILL reads up to 31 March 2029.
    setSetting(Q("NETOSBILL"), SettingValue::yesNo(true));
    {
        BillDueRequest r = request();
        accbilldue w(r);
        EXPECT_EQ(w.asOn(), Q("20290331"));
        EXPECT_EQ(w.rowCount(), 3);
    }
    clearSettings();
    // "Advance Payment": rows up to today; cleared, the first as-on date again.
    {
        BillDueRequest r = request();
        accbilldue w(r);
        w.chooseRow(0);
        w.tick();
        w.setAdvance(true);
        EXPECT_EQ(w.asOn(), QDate::currentDate().toString(Q("yyyyMMdd")));
        EXPECT_EQ(w.rowCount(), 3);
        EXPECT_TRUE(paisa(rs(kSet)->valueAt(1, Q("recamt"))).isZero());   // reloaded afresh
        w.setAdvance(false);
        EXPECT_EQ(w.asOn(), Q("20240501"));
        EXPECT_EQ(w.rowCount(), 2);
    }
    // F10 leaves with aborted for cash, bank and journal subtypes only.
    for (const char* sub : {"C", "B", "J", "SCR", "SCD", "ADJ"}) {
        unUSE(kSet);
        BillDueRequest r = request();
        r.bkSub21 = Q(sub);
        accbilldue w(r);
        w.open();
        QTest::keyClick(w.listBox()->list1(), Qt::Key_F10);
        const bool cbj = QString::fromLatin1(sub).size() == 1 && QString::fromLatin1(sub) != u"A";
        EXPECT_EQ(r.aborted, cbj) << sub;
        EXPECT_EQ(w.isVisible(), !cbj) << sub;
        EXPECT_EQ(w.captionOf("lblf10").isEmpty(), false);
        EXPECT_EQ(w.findChild<QWidget*>(Q("lblf10"))->isVisibleTo(&w), cbj) << sub;
        w.done(0);
    }
    // Display only: nothing changes and Exit closes without the check.
    ctx().cmpsoftmode = 2;
    unUSE(kSet);
    BillDueRequest r = request();
    r.DispOnly = 1;
    accbilldue w(r);
    const QString before = rows();
    w.chooseRow(0);
    for (int key : {int(Qt::Key_Space), int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F12)}) {
        QTest::keyClick(w.listBox()->list1(), Qt::Key(key));
        EXPECT_EQ(w.mode(), accbilldue::Mode::Idle) << key;
    }
    w.clearData();
    w.saveAsNewPart();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(w.findChild<QWidget*>(Q("lblsettled"))->isVisibleTo(&w));
    EXPECT_TRUE(w.exitWindow());
    ctx().cmpsoftmode = 1;
}

TEST_F(BillDue, CreditNotesAreCountedInTheReceipt)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, taxonamt) VALUES (61, 12, 1, '20240301', 'CN1', '20240301', 50, 0)");
    ok("UPDATE olgr SET taxonamt = 30 WHERE bn = '101'");
    for (const char* sub : {"C", "ADJ"}) {
        unUSE(kSet);
        BillDueRequest r = request();
        r.bkSub21 = Q(sub);
        accbilldue w(r);
        // The credit item stands first on the receivable side.
        ASSERT_EQ(cell(w.listBox(), 0, 0), Q("CN1"));
        EXPECT_EQ(w.captionOf("lblcrnote"), Q("."));
        w.chooseRow(0);
        w.tick();
        EXPECT_EQ(cell(w.listBox(), 0, 7), Q("D"));
        EXPECT_EQ(w.captionOf("lblcrnote"), Q("Total Goods Ret/Cr.Note/Adj in Rec Amt:50.00"));
        EXPECT_TRUE(w.findChild<QPushButton*>(Q("cmdretadj"))->isVisibleTo(&w));
        w.chooseRow(1);
        w.tick();
        w.chooseRow(2);
        w.tick();
        w.returnAdjust();
        // The first adjusted debit takes up to its tax-on amount, the next the rest.
        ResultSet* s = rs(kSet);
        const bool adj = QString::fromLatin1(sub) == u"ADJ";
        EXPECT_EQ(paisa(s->valueAt(2, Q("sretadj"))), adj ? Decimal(0) : Decimal(30)) << sub;
        EXPECT_EQ(paisa(s->valueAt(3, Q("sretadj"))), adj ? Decimal(0) : Decimal(20)) << sub;
    }
}

TEST_F(BillDue, AnalysisOfTheReceipt)
{
    ok("DELETE FROM tslsh");
    ok("INSERT INTO tslsh (uid, id_mas, bn, date, netamt) VALUES (71, 1, '101', '20240410', 650)");
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, vn) VALUES (62, 12, 1, '20240415', '101', '20240410', 50, 0)");
    BillDueRequest r = request();
    accbilldue w(r);
    EXPECT_EQ(w.captionOf("lblanalysis"), Q("All Avg. Disc %: "));
    ASSERT_TRUE(w.chooseRow(rowOf(&w, "101")));
    w.tick();
    // Bill value 650 less the credit note 50; 550 outstanding 21 days, 9 days short of the
    // 30 credit days, at 18 %.
    EXPECT_EQ(w.captionOf("lblanalysis"), Q("All Avg. Disc %: ,Days.:20,Net Days:-7"));
    // The payable side has no analysis.
    unUSE(kSet);
    BillDueRequest p = request(1, "100", false);
    accbilldue pw(p);
    EXPECT_EQ(pw.captionOf("lblanalysis"), Q("."));
}

// The late-payment interest of the chosen bill, rounded once from the exact product and shown
// in 12 characters; a party's rate of 0 counts as 24 %.
TEST_F(BillDue, InterestCaptionOfTheChosenBill)
{
    const QDate today(2024, 5, 1);
    struct Case { const char* amount; int rate, crday, days; const char* caption; } cases[] = {
        {"111.25", 18, 0, 73, "INT:         4.01 @ 18.00 % Late.Days:73.00"},     // exactly 4.005
        {"111.25", 18, 0, 72, "INT:         3.95 @ 18.00 % Late.Days:72.00"},
        {"1000", 0, 0, 30, "INT:        19.73 @ 24.00 % Late.Days:30.00"},
        {"1000", 18, 40, 30, "INT:        -4.93 @ 18.00 % Late.Days:-10.00"},
        {"500", 12, 10, 10, "INT:         0.00 @ 12.00 % Late.Days:0.00"},
        {"9999999.99", 18, 0, 365, "INT:   1800000.00 @ 18.00 % Late.Days:365.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        ok("DELETE FROM mas WHERE id = 3");
        ok("DELETE FROM olgr WHERE id_mas = 3");
        ok(Q("INSERT INTO mas (id, name, outvw, intrate, crday) VALUES (3, 'CHETAN', 1, %1, %2)")
               .arg(QString::number(c.rate), QString::number(c.crday)));
        ok(Q("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES (91, 11, 3, '20240101', '301', %1, -%2, 'D')")
               .arg(sqlq(today.addDays(-c.days).toString(Q("yyyyMMdd"))), Q(c.amount)));
        unUSE(kSet);
        BillDueRequest r = request(3);
        accbilldue w(r);
        ASSERT_TRUE(w.chooseRow(rowOf(&w, "301")));
        EXPECT_EQ(w.captionOf("lblint"), Q(c.caption));
    }
}

// The analysis rounds each bill's interest once: 25 at 18 % for 365 days is exactly 4.5 and
// counts as 5.
TEST_F(BillDue, AnalysisRoundsTheInterestOnce)
{
    ok("INSERT INTO mas (id, name, outvw, intrate, crday) VALUES (3, 'CHETAN', 1, 18, 0)");
    ok(Q("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES (91, 11, 3, '20230502', '301', '20230502', -25, 'D')"));
    BillDueRequest r = request(3, "25");
    accbilldue w(r);
    ASSERT_TRUE(w.chooseRow(rowOf(&w, "301")));
    w.tick();
    // 5 x 36500 / (25 x 18) = 405.56 days.
    EXPECT_EQ(w.captionOf("lblanalysis"), Q("All Avg. Disc %: ,Days.:406,Net Days:406"));
}

TEST_F(BillDue, SettleMarksTheAdjustedRows)
{
    BillDueRequest r = request();
    accbilldue w(r);
    w.chooseRow(0);
    w.tick();
    QTest::keyClick(w.listBox()->list1(), Qt::Key_F12);
    ResultSet* s = rs(kSet);
    EXPECT_EQ(s->valueAt(1, Q("billsett")).value<Decimal>(), Decimal(1));
    EXPECT_EQ(s->valueAt(2, Q("billsett")).value<Decimal>(), Decimal(0));
    EXPECT_TRUE(w.findChild<QWidget*>(Q("lblsettled"))->isVisibleTo(&w));
}

TEST_F(BillDue, DrillDownOpensTheSourceVoucherListOfTheBook)
{
    // A supervisor: the lists' rights pass (the router asks them of everyone else).
    ctx().utypesup = 1;
    // Recording voucher lists: each notes the hand-over it was opened with.
    QStringList seen;
    for (const char* m : {"forms\\inv\\invshow", "forms\\inv\\invshowgrey"}) {
        const QString module = Q(m);
        registerScreen(module, [&seen, module]() -> std::unique_ptr<QDialog> {
            const HandOver& h = handover();
            seen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(module, h.menuid1, h.bksub, QString::number(h.uid21), h.bkcode21, h.OlgrEditMode ? Q("olgr") : Q("-"),
                             h.LedgerEditMode ? Q("ledger") : Q("-"), QString::number(h.FoldRectyp1), QString::number(h.NonGst1));
            return nullptr;
        });
    }
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt) VALUES "
       "(61, 12, 1, '20240301', 'CN1', '20240301', 50),"              // credit note
       "(62, 13, 1, '20240302', 'PB1', '20240302', 70),"              // purchase bill
       "(63, 14, 1, '20240303', 'PB4', '20240303', 80),"              // purchase book of kind 4
       "(999999999, 999999999, 1, '20240304', 'OP1', '20240304', -90),"   // opening bill
       "(64, 20, 1, '20240305', 'CB1', '20240305', 20)");             // cash book
    ok("INSERT INTO twslh (uid, nongst) VALUES (61, 1)");
    handover().LedgerEditMode = true;
    handover().FoldRectyp1 = 2;
    handover().NonGst1 = 0;
    BillDueRequest r = request();
    accbilldue w(r);
    const QString before = rows();
    for (const char* bn : {"101", "PB1", "PB4", "OP1", "CB1", "CN1"}) {
        ASSERT_TRUE(w.chooseRow(rowOf(&w, bn))) << bn;
        QTest::keyClick(w.listBox()->list1(), Qt::Key_F7);
    }
    EXPECT_EQ(seen, (QStringList{Q("forms\\inv\\invshow salinv SLI 71 11 olgr - 1 0"),
                                 Q("forms\\inv\\invshowgrey incombill PUR 62 13 olgr - 1 0"),
                                 Q("forms\\inv\\invshow crdrdealer SCR 61 12 olgr - 1 1")}));
    EXPECT_EQ(rows(), before);
    // A voucher list not built yet says so.
    EXPECT_TRUE(responder.shown().isEmpty());
    // From a credit-note opener nothing opens.
    seen.clear();
    unUSE(kSet);
    r.bkSub21 = Q("SCR");
    accbilldue n(r);
    n.chooseRow(rowOf(&n, "101"));
    n.sourceVoucher();
    EXPECT_TRUE(seen.isEmpty());
    ctx().utypesup = 0;
}

TEST_F(BillDue, OpenersGoThroughTheRegistry)
{
    BillDueRequest r = request();
    bool shown = false;
    whenModal<accbilldue>([&](accbilldue* w) {
        shown = true;
        w->chooseRow(0);
        w->tick();
        w->chooseRow(1);
        w->tick();
        EXPECT_TRUE(w->exitWindow());
    });
    EXPECT_TRUE(runBillDue(r));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(rows(), Q("101:-600.00:600.00:0.00 102:-700.00:400.00:300.00"));
    // The split of a discount is not part of this system.
    EXPECT_TRUE(isOutsideSystem(Q("forms\\acc\\accbilldue_multiacs")));
    EXPECT_EQ(pendingBillDue(), nullptr);
}

TEST_F(BillDue, PictureWithTickedBills)
{
    if (qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    BillDueRequest r = request();
    r.date21 = Q("20240701");
    accbilldue w(r);
    w.chooseRow(0);
    w.tick();
    w.chooseRow(1);
    w.tick();
    w.chooseRow(1);
    acctest::picture(&w, "accbilldue", 1180);
}
