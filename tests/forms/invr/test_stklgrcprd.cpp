// The consumable ledger screens drawn from a real company-year database: openings above and
// below zero with their totals, a product without movement, the mixed ledger's order, and a
// refused price that loses nothing.
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "registry.h"
#include "reportcells.h"
#include "screenshot.h"
#include "resultset.h"
#include "stklgrcprd.h"
#include "testdb.h"
#include <QApplication>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The ledger's lines below its heading, numbers as two decimals, trailing empty cells dropped.
std::string lines(const stklgrcprd& s)
{
    // Rows are copied in the loop because they are edited. Columns 3 to 5 are inward, outward and
    // balance, and the bound on the row size allows for short rows. An empty number stays empty,
    // so "|||4.00|31.00" reads as nothing inward, 4 outward, balance 31.
    QStringList out;
    for (QStringList r : body(s, Q("DATE   "))) {
        for (int c = 3; c <= 6 && c < r.size(); ++c) r[c] = n2(r[c]);
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        out << r.join(u'|');
    }
    return out.join(u'\n').toStdString();
}

// The whole cell must equal text, so a title with a trailing space has to be asked for with that
// space.
bool hasCell(const stklgrcprd& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

// These tests change shared state: the context's year and branch choice, the settings, and in some
// cases a trigger on mcprd. SetUp() puts all of it into a known condition, and TearDown() removes
// the trigger and the settings again.
class ConsLedgerScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"mas", "mbook", "mcprd", "mgrp", "mgdwn", "munit", "toprh", "toprl", "topcl", "tjbomh", "tjboml", "tslsh", "tslsl"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // A trigger left by a run that stopped early would refuse the price updates of other tests
        // and make CREATE TRIGGER fail.
        ok("DROP TRIGGER IF EXISTS conslgr_refuse");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().rpt_branchwise = 2;
        clearSettings();
        setSetting(Q("CHEMSTKDT"), SettingValue::date(QDate(2024, 4, 1)));
        // stkupd 0 keeps the OFFICE group, and with it PAPER, out of the product list, which is
        // why four of the five products are expected there.
        ok("INSERT INTO mgrp (id, name, stkupd) VALUES (1, 'COLOURS', 1), (2, 'OFFICE', 0)");
        // Price and last cost start at 9, away from the 6 of SODA's opening line, so a test can
        // tell whether the master was rewritten.
        ok("INSERT INTO mcprd (id, name, id_mgrp, price, lastcost) VALUES (1, 'SODA', 1, 9, 9), (2, 'SALT', 1, 9, 9), (3, 'ACID', 1, 9, 9), "
           "(4, 'BLUE', 1, 9, 9), (5, 'PAPER', 2, 0, 0)");
        ok("INSERT INTO mgdwn (id, name, isfolding) VALUES (1, 'MAIN', 0), (2, 'SECOND', 0), (3, 'FOLD', 1)");
        ok("INSERT INTO munit (id, name) VALUES (1, 'DYEING')");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (5, 'PTR', 3), (6, 'PTI', 3), (7, 'POB', 3)");
        // Lines find their header by uid: 1 is the opening stock, 2 the receipts and 3 the issues.
        // Both receipts and issues name the unit DYEING.
        ok("INSERT INTO toprh (uid, id_mbook, isgodown, id_munit) VALUES (1, 7, 0, 0), (2, 5, 0, 1), (3, 6, 0, 1)");
        // SODA: opening 25 in MAIN, 10 received and 4 issued in May. SALT: 5 issued in April and
        // 3 in May. BLUE: an issue numbered 1 in MAIN before a receipt numbered 2 in SECOND.
        ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, bn, pcs, priceon, price, amt, `date`) VALUES "
           "(1, 7, 1, 1, 'OB', 25, 'P', 6, 150, '20240415'), (2, 5, 1, 1, 'R1', 10, 'P', 0, 0, '20240510'), "
           "(3, 6, 1, 1, 'I1', 4, 'P', 0, 0, '20240512'), (3, 6, 2, 1, 'I0', 5, 'P', 0, 0, '20240420'), "
           "(3, 6, 2, 1, 'I2', 3, 'P', 0, 0, '20240510'), (3, 6, 4, 1, '1', 4, 'P', 0, 0, '20240512'), "
           "(2, 5, 4, 2, '2', 10, 'P', 0, 0, '20240512')");
        // Messages raised during the setup are dropped, so errors() counts those of the test
        // itself.
        responder.clear();
    }
    void TearDown() override
    {
        // The cleanup runs ahead of the base TearDown(), while the fixture's database connection
        // can still be used.
        ok("DROP TRIGGER IF EXISTS conslgr_refuse");
        clearSettings();
        DbTest::TearDown();
    }
    // all picks the mixed ledger over every godown, otherwise one godown is shown. The period is
    // May, so April's movements end up in the opening. The godown is set to MAIN only where the
    // screen has a godown list, as the pointer may be null.
    std::unique_ptr<stklgrcprd> open(bool all, qint64 product)
    {
        auto s = std::make_unique<stklgrcprd>(all);
        s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
        s->show();
        QApplication::processEvents();
        s->productList()->setSeleval(product);
        if (s->godownList()) s->godownList()->setSeleval(1);
        return s;
    }
    // Returns price and last cost as one text, "6.0000,6.00", with the decimals the columns give.
    // A negative result from forEachRow fails the test, so a failed query is not mistaken for an
    // empty price.
    QString price(qint64 id)
    {
        QString v;
        EXPECT_GE(db()->forEachRow(QStringLiteral("SELECT CONCAT_WS(',', price, lastcost) FROM mcprd WHERE id = %1").arg(id),
                                   [&](const RawRow& r) { v = r.text(0); }),
                  0);
        return v;
    }
    // The messages other than the opened workbooks.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& m : responder.shown())
            if (!m.title.isEmpty()) out << m.text;
        return out;
    }
    zavtest::ReportFolder folder;
};

} // namespace

TEST_F(ConsLedgerScreens, OpeningsAboveAndBelowZeroAndNoMovement)
{
    auto s = open(false, 1);
    zavtest::shot(s.get(), "stklgrcprd_gdwn.png");
    // Stocked groups only, by name.
    ResultSet* products = rs(Q("prdstklst"));
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->rowCount(), 4);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("Stock Ledger of MAIN")));
    EXPECT_TRUE(hasCell(*s, Q("Product : SODA From:01/05/2024 To: 31/05/2024")));
    // The opening-stock line of April is part of the opening, not a line.
    EXPECT_EQ(lines(*s),
              "|Opening||25.00||25.00\n"
              "10/05/2024|R1||10.00||35.00||Inward\n"
              "12/05/2024|I1|||4.00|31.00||DYEING\n"
              "Total:|||35.00|4.00");
    // Drawing the ledger also writes the rate of the opening line to the master, replacing 9 in
    // both columns.
    EXPECT_EQ(price(1), Q("6.0000,6.00"));

    // Below zero: the opening under OUTWARD, lowering its total.
    s->productList()->setSeleval(2);
    ASSERT_TRUE(s->view());
    // The opening is the 5 issued in April, and 3 more in May bring the balance to -8. The outward
    // total adds the signed opening: -5 + 3 = -2.
    EXPECT_EQ(lines(*s),
              "|Opening|||-5.00|-5.00\n"
              "10/05/2024|I2|||3.00|-8.00||DYEING\n"
              "Total:||||-2.00");

    s->productList()->setSeleval(3);
    ASSERT_TRUE(s->view());
    // With neither opening nor movement both rows still appear, but their number cells are empty
    // and lines() cuts them off.
    EXPECT_EQ(lines(*s), "|Opening\nTotal:");
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ConsLedgerScreens, MixedLedgerOrderedByNumberAlone)
{
    auto s = open(true, 4);
    zavtest::shot(s.get(), "stklgrcprd_all.png");
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("Stock Ledger of ")));
    // Both entries share a date, so the issue numbered 1 precedes the receipt numbered 2 and the
    // balance passes through -4 before reaching 6. Each line names its own godown in the last
    // column.
    EXPECT_EQ(lines(*s),
              "|Opening\n"
              "12/05/2024|1|||4.00|-4.00||DYEING|MAIN\n"
              "12/05/2024|2||10.00||6.00||Stock Inword |SECOND\n"
              "Total:|||10.00|4.00");
}

TEST_F(ConsLedgerScreens, ARefusedPriceIsToldOnceAndTheLedgerStillDrawn)
{
    // The trigger makes every update of mcprd fail with a known text. It is created after SetUp()
    // has filled the table and before the screen can write a price.
    ok("CREATE TRIGGER conslgr_refuse BEFORE UPDATE ON mcprd FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'price locked'");
    auto s = open(false, 1);
    ASSERT_TRUE(s->view());
    const QStringList told = errors();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(Q("price locked"))) << told[0].toStdString();
    // The refused update leaves the master at 9, while the ledger below still starts with its
    // opening.
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
    // The 22 characters are exactly the opening row, so this checks that drawing went on after the
    // error.
    EXPECT_EQ(lines(*s).substr(0, 22), "|Opening||25.00||25.00");
}

// Adds to the ledger data the cases a statement over all godowns has to tell apart: a transfer, a
// sale and an issue to an unknown unit.
class ConsStockStatement : public ConsLedgerScreens {
protected:
    void SetUp() override
    {
        ConsLedgerScreens::SetUp();
        // ZINC: 10 moved from SECOND to MAIN. WAX: sold only. TALC: 2 received from a unit and
        // 2 issued to a unit the master does not know.
        ok("INSERT INTO mcprd (id, name, id_mgrp, price, lastcost) VALUES (6, 'ZINC', 1, 9, 9), (7, 'WAX', 1, 9, 9), (8, 'TALC', 1, 9, 9)");
        ok("INSERT INTO mbook (id, book, bktype) VALUES (3, 'SLI', 4)");
        // Header 4 is the transfer: isgodown is set and id_mgdwn2 names MAIN as the receiving
        // godown, while its line gives SECOND as the source. Header 5 names unit 9, which munit
        // does not hold.
        ok("INSERT INTO toprh (uid, id_mbook, isgodown, id_mgdwn2, id_munit) VALUES (4, 6, 1, 1, 0), (5, 6, 0, 0, 9)");
        ok("INSERT INTO toprl (uid, id_mbook, id_mprd, id_mgdwn, bn, pcs, priceon, `date`) VALUES "
           "(4, 6, 6, 2, 'T1', 10, 'P', '20240515'), (2, 5, 8, 1, 'R8', 2, 'P', '20240515'), (5, 6, 8, 1, 'U8', 2, 'P', '20240516')");
        ok("INSERT INTO tslsh (uid, bn, id_mbook, `date`) VALUES (1, 'S1', 3, '20240510')");
        ok("INSERT INTO tslsl (uid, id_mbook, id_mprd, id_mgdwn, pcs, priceon, `date`) VALUES (1, 3, 7, 1, 5, 'P', '20240510')");
    }
    static std::string statement(const ReportScreen& s)
    {
        QStringList out;
        for (QStringList r : body(s, Q("S.NO"))) {
            // From column 2 on the cells are numbers, so all are brought to two decimals. The
            // serial and the name are compared as they stand, including the serial's leading
            // spaces.
            for (int c = 2; c < r.size(); ++c) r[c] = n2(r[c]);
            while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
            out << r.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }
    // Hides the ledger's open() of the base fixture, as this screen takes no product or godown.
    std::unique_ptr<stkstmtcprd_gdwn> open()
    {
        auto s = std::make_unique<stkstmtcprd_gdwn>();
        s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
        s->show();
        QApplication::processEvents();
        return s;
    }
};

TEST_F(ConsStockStatement, BalancesByGodownPriceValueAndConsumption)
{
    auto s = open();
    zavtest::shot(s.get(), "stkstmtcprd_gdwn.png");
    ASSERT_TRUE(s->view());
    bool heading = false, title = false, period = false;
    for (const ReportCell& c : s->lastCells()) {
        // The heading's line break is stored in the cell as the entity text, so it has to be
        // matched in that form.
        heading = heading || c.celldata == Q("GST PAID &#10;RATE");
        title = title || c.celldata == Q("Stock Statement");
        period = period || c.celldata == Q(" From:01/05/2024 To: 31/05/2024");
    }
    EXPECT_TRUE(heading && title && period);
    // By name; the folding godown has no column; WAX (sold only) and ACID are not listed; ZINC's
    // balances cancel out; consumption counts May's issues to known units only; SODA's price is
    // its opening line's landed rate, the others keep the master's.
    EXPECT_EQ(statement(*s),
              "    1|BLUE|-4.00|10.00|6.00|9.00|54.00|9.00|4.00\n"
              "    2|SALT|-8.00||-8.00|9.00|-72.00|9.00|3.00\n"
              "    3|SODA|31.00||31.00|6.00|186.00|6.00|4.00\n"
              "    4|TALC||||9.00||9.00\n"
              "    5|ZINC|10.00|-10.00||9.00||9.00\n"
              "|Total|29.00||29.00||168.00||11.00");
    EXPECT_EQ(price(1), Q("6.0000,6.00"));
    EXPECT_EQ(price(2), Q("9.0000,9.00"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ConsStockStatement, ARefusedPriceIsToldOnceAndTheStatementDrawnAtTheRunsRates)
{
    ok("CREATE TRIGGER conslgr_refuse BEFORE UPDATE ON mcprd FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'price locked'");
    auto s = open();
    ASSERT_TRUE(s->view());
    const QStringList told = errors();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(Q("price locked")));
    EXPECT_EQ(price(1), Q("9.0000,9.00"));
    // The row still shows rate 6 and value 31 x 6 = 186 although the master kept 9, so the
    // statement takes the rate it worked out itself and does not read it back.
    EXPECT_NE(statement(*s).find("    3|SODA|31.00||31.00|6.00|186.00|6.00|4.00"), std::string::npos);
}
