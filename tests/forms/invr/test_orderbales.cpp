// The order-bale report menu and the due and dispatched bale register: bales worked out from the
// challan lines of this firm or of the listed firms, grouped by agent and party, read back cell
// by cell.
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "handover.h"
#include "lbl.h"
#include "reportcells.h"
#include "rptordbales.h"
#include "rptordcancelsettel.h"
#include "rptordduedispatch.h"
#include "rptordduetoupdate.h"
#include "schedules.h"
#include "screenshot.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "twofirms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QRegularExpression>
#include <optional>

namespace {

// Turns the rows of a drawn report into one text per row, so that the tests can compare whole
// tables. Empty cells between filled ones stay, because the number of bars before a value tells
// its column; empty rows between filled ones stay too.
QStringList plainRows(const QVector<QStringList>& rows)
{
    // Anchored at both ends, so that only a cell that is wholly a number is rewritten. Dates such
    // as 02/04/24, texts such as AB-7 and order numbers padded with blanks ("   13") pass through
    // as drawn.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QStringList out;
    // Each row is taken by value: the cells are rewritten and the row shortened in the copy, and
    // the caller's table stays as it was.
    for (QStringList r : rows) {
        for (QString& cell : r)
            if (number.match(cell).hasMatch()) cell = Decimal::fromString(cell).toString();
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        out << r.join(u'|');
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

} // namespace

// Fixture for the order-bale screens. The orders live in the firm's own database; the second
// database, s_other, receives just challan lines, invoices and transports, which count when a test
// lists that firm and ticks Mix Firms. A challan line finds its order line through uid_recuid =
// tpzrl.euid, and its invoice through uid_buid = tslsh.uid, where 0 finds none.
class OrderBales : public TwoFirmTest {
protected:
    static void SetUpTestSuite()
    {
        // These three tables are the ones SetUp empties in the second database; a further table
        // used there by a test has to be added in both places.
        createFirms(QStringLiteral("bale"), {QStringLiteral("topenl"), QStringLiteral("tslsh"), QStringLiteral("mtpt")});
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        // The tests expect titles with "Order-Book", which go with this flag being false. It has
        // to be set before a screen or the menu is built.
        handover().isAssort21 = false;
        for (const char* t : {"tpzrh", "tpzrl", "topenl", "tslsh", "mtpt", "mprd", "mas", "magt", "mpack"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The second database is made once for the whole suite, and the unqualified DELETE above
        // does not reach it. Without this loop the challans a Mix Firms test adds there would
        // count in the next one.
        for (const char* t : {"topenl", "tslsh", "mtpt"})
            ok(QStringLiteral("DELETE FROM %1.%2").arg(sqlIdent(s_other), QLatin1String(t)));
        // L1: RAJ, 10 bales of 200 pieces, 2 cancelled as stored, three challans of 160 pieces;
        // L3: ANIL, 4 bales of 80, one challan of 20; L2: RAJ, cancelled, 5 bales of 100.
        ok(QStringLiteral(
            "INSERT INTO mprd (id, name, cut) VALUES (1, 'SAREE', 5.5); INSERT INTO mpack (id, name) VALUES (1, 'BOX');"
            "INSERT INTO mas (id, name, city) VALUES (1, 'RAJ', 'PUNE'), (2, 'ANIL', 'MUMBAI');"
            "INSERT INTO magt (id, name, city) VALUES (1, 'AMIT', 'SURAT');"
            "INSERT INTO tpzrh (uid, slno, bn, date, bdate, isassort) VALUES (1, '11', 'P1', '20240402', '2024-04-01', 0),"
            "(2, '12', 'P2', '20240403', '2024-04-02', 0), (3, '13', 'P3', '20240404', '2024-04-03', 1);"
            "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, pcs, price, desa, nbales, nbalesc, iscancel) VALUES "
            "(1, 1, '20240402', 1, 1, 1, 1, 200, 12, 'MK', 10, 2, 0), (2, 2, '20240403', 1, 1, 1, 1, 100, 12, '', 5, 0, 1),"
            "(3, 3, '20240404', 2, 1, 1, 1, 80, 10, '', 4, 0, 0);"
            "INSERT INTO mtpt (id, name) VALUES (1, 'ROADWAYS');"
            "INSERT INTO tslsh (uid, bn, date, grno, grdt, station, id_mtpt) VALUES (1, '   9', '20240410', 'LR9', '2024-04-11', 'DELHI', 1);"
            "INSERT INTO topenl (euid, uid, uid_recuid, baleno, pcs, meter, desa, desb, uid_buid, date) VALUES "
            "(1, 1, 1, '1', 60, 330, 'A', 'B', 1, '20240410'), (2, 1, 1, '2', 60, 330, 'A', '', 1, '20240410'),"
            "(3, 2, 1, '3', 40, 220, '', '', 0, '20240601'), (4, 3, 3, '1', 20, 110, '', '', 0, '20240412')"));
    }
    std::unique_ptr<rptordduedispatch> screen()
    {
        // April covers the dates of the three fixture orders, 2 to 4 April. L1's third challan is
        // dated 1 June and still counts in this register, so the range picks orders, not challans.
        // The caller must keep the returned screen alive while it reads the report or the cells.
        auto s = std::make_unique<rptordduedispatch>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        return s;
    }
};

TEST_F(OrderBales, MenuCaptionsCarryTheBookWordWithoutABlank)
{
    rptordbales menu;
    EXPECT_EQ(menu.button(0)->text(), QStringLiteral("Due / Dispatch RegisterOrder-Book"));
    EXPECT_EQ(menu.button(1)->text(), QStringLiteral("Canceled / Settel RegisterOrder-Book"));
    // The captions have to change on the menu already built. The third button keeps its "Order
    // Bales" text with the assortment book chosen as well.
    menu.chooseBook(2);
    EXPECT_EQ(menu.button(1)->text(), QStringLiteral("Canceled / Settel RegisterAssortment"));
    EXPECT_EQ(menu.button(2)->text(), QStringLiteral("Order Bales Pending to Update"));
    zavtest::shot(&menu, "orderbalemenu.png");
}

TEST_F(OrderBales, SingleFirmRegisterWithDetailAndTotals)
{
    auto s = screen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral(" Order-Book Reports"));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Order-Book Register"));
    // 14 columns for the order and 10 for the challan. An order's first challan shares the order's
    // row; further ones get rows of their own with the first 14 cells empty, so the order's bales
    // stand once. The grand total is then 4 + 10 = 14 bales, 1 + 8 = 9 sent, 0 + 2 = 2 cancelled
    // and 3 + 0 = 3 due.
    EXPECT_EQ(s->report().nocolums, 24);
    // By hand: L3 4 bales, 1 sent (20 of 20 a bale), due 3; L1 160 of 200 pieces = 8 bales, 2
    // cancelled as stored, due 0. The cancelled L2 is left out; the assortment order L3 is in.
    const QStringList got = plainRows(body(*s, QStringLiteral("Conf No.")));
    const QStringList want{
        "AMIT, SURAT",
        "ANIL, MUMBAI",
        "   13|04/04/24|P3|03/04/24|SAREE|5.5|10|BOX||80|4|1||3|1|20|110",
        "||||Party Total:||||||4|1||3",
        "RAJ, PUNE",
        "   11|02/04/24|P1|01/04/24|SAREE|5.5|12|BOX|MK|200|10|8|2||1|60|330|A B|DELHI|9|10/04/2024|LR9|11/04/2024|ROADWAYS",
        "||||||||||||||2|60|330|A|DELHI|9|10/04/2024|LR9|11/04/2024|ROADWAYS",
        "||||||||||||||3|40|220",
        "||||Agent Total:||||||14|9|2|3",
        "||||Party Total:||||||10|8|2",
        "||||Grand Total:||||||14|9|2|3",
    };
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));
    // Finds the row of the "ORDER DETAILS" band in column 1. When it is missing the result is 0,
    // which fails the comparison below instead of ending the test.
    const int top = [&] {
        for (const ReportCell& c : s->lastCells())
            if (c.cell == 1 && c.celldata == QStringLiteral("ORDER DETAILS")) return c.trow;
        return 0;
    }();
    EXPECT_EQ(top, 7);
    EXPECT_EQ(s->report().titleRows(), 8);

    // "Due": only L3, title with two blanks; "Dispatched" with a party that has only L1's lines.
    s->registerType()->button(2)->setChecked(true);
    // Without the detail the ten challan columns go, 24 − 10 = 14, and an order line takes one row
    // however many challans it has. L1 drops out of "Due" because 10 − 8 − 2 leaves nothing.
    s->despatchDetail()->setChecked(false);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral("Due  Order-Book Register"));
    EXPECT_EQ(s->report().nocolums, 14);
    EXPECT_EQ(plainRows(body(*s, QStringLiteral("Conf No."))).join(u'\n'),
              QStringLiteral("AMIT, SURAT\nANIL, MUMBAI\n   13|04/04/24|P3|03/04/24|SAREE|5.5|10|BOX||80|4|1||3\n"
                             "||||Agent Total:||||||4|1||3\n||||Party Total:||||||4|1||3\n||||Grand Total:||||||4|1||3"));
    // Settles the one line still due: 80 pieces in 4 bales are 20 a bale, so 40 pieces are 2 bales
    // sent, and with 2 cancelled 4 − 2 − 2 = 0. The next view() on the same screen must read the
    // tables again to see it.
    ok(QStringLiteral("UPDATE tpzrl SET nbalesc = 2 WHERE euid = 3; UPDATE topenl SET pcs = 40 WHERE euid = 4"));
    ASSERT_TRUE(s->view()) << "an empty Due still writes its head";
    EXPECT_EQ(plainRows(body(*s, QStringLiteral("Conf No."))).join(u'\n'), QStringLiteral("||||Grand Total:"));
}

TEST_F(OrderBales, MixFirmsCountTheListedFirmsOnly)
{
    ok(QStringLiteral("INSERT INTO %1.tslsh (uid, bn, date, grdt, id_mtpt) VALUES (5, '7', '20240420', '2024-04-21', 2);"
                      "INSERT INTO %1.mtpt (id, name) VALUES (2, 'FAST');"
                      "INSERT INTO %1.topenl (euid, uid, uid_recuid, baleno, pcs, meter, uid_buid) VALUES (9, 9, 2, 'X1', 40, 200, 5)")
           .arg(sqlIdent(s_other)));
    // Each entry is an id, a short code and a database name. The code goes before the invoice
    // number, giving OW-9 and AB-7, which tells apart equal numbers of two firms.
    listFirms(QStringLiteral("(1, 'OW', %1), (2, 'AB', %2)").arg(sqlq(own), sqlq(s_other)));
    auto s = screen();
    s->mixFirms()->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QStringList got = plainRows(body(*s, QStringLiteral("Conf No.")));
    // Party order: ANIL, then RAJ with L1 and the cancelled L2 (40 of 100 pieces = 2 bales sent,
    // 3 cancelled, none due), billed by AB as invoice 7.
    ASSERT_GE(got.size(), 9);
    // Row 8 follows from the rows above it: agent, ANIL, L3, its party total, RAJ and three rows
    // for L1's challans. The 3 cancelled bales are worked out as 5 − 2, since L2 is stored with
    // none. FAST exists just in the other firm's mtpt, so the transport has to be looked up in the
    // database the challan came from.
    EXPECT_EQ(got.value(8), QStringLiteral("   12|03/04/24|P2|02/04/24|SAREE|5.5|12|BOX||100|5|2|3||X1|40|200|||AB-7|20/04/2024||21/04/2024|FAST"));
    EXPECT_TRUE(got.value(5).contains(QStringLiteral("|OW-9|"))) << got.value(5).toStdString();

    // Without the own database listed its challans do not count: L1 sends nothing.
    ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 1").arg(sqlIdent(s_sys)));
    auto t = screen();
    t->mixFirms()->setChecked(true);
    t->despatchDetail()->setChecked(false);
    ASSERT_TRUE(t->view());
    const QStringList without = plainRows(body(*t, QStringLiteral("Conf No.")));
    ASSERT_GE(without.size(), 6);
    // With no challan counted L1 has 10 − 0 − 2 = 8 bales due, and the empty cell is the sent
    // column. The detail is off, so L1 is again row 5 but takes a single row.
    EXPECT_EQ(without.value(5), QStringLiteral("   11|02/04/24|P1|01/04/24|SAREE|5.5|12|BOX|MK|200|10||2|8"));

    // A listed database that is missing, or no plain name: "Server Error" naming it, no file.
    for (const char* bad : {"zav_no_such_firm", "x;drop"}) {
        // Takes away the bad entry of the previous pass, so that the message can only come from
        // the name under test. The good firm AB stays listed: one bad entry is enough to stop the
        // whole report.
        ok(QStringLiteral("DELETE FROM %1.mixrpt WHERE id = 3").arg(sqlIdent(s_sys)));
        listFirms(QStringLiteral("(3, 'ZZ', %1)").arg(sqlq(QLatin1String(bad))));
        // Files and messages of the earlier views must go first, as the checks below count one
        // message and no file for this view alone.
        folder.clear();
        responder.clear();
        auto b = screen();
        b->mixFirms()->setChecked(true);
        EXPECT_FALSE(b->view());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
        EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("ZZ"))) << responder.shown()[0].text.toStdString();
        EXPECT_TRUE(folder.written().isEmpty());
    }
}

TEST_F(OrderBales, CancelledAndSettledOrdersCountDistinctBales)
{
    // Order 5 (10 bales, cancelled on 15/04): two lines, bale numbers 1, 2 and 2, 3 in April and 4
    // in May. Order 6, settled and also marked cancelled on 16/04, without challans.
    ok(QStringLiteral(
        "INSERT INTO tpzrh (uid, slno, bn, date, bdate, ordbales, iscancel, cdate, issettel, sdate) VALUES "
        "(5, '21', 'P5', '20240405', '2024-04-04', 10, 1, '20240415', 0, ''), (6, '22', 'P6', '20240406', '2024-04-05', 4, 1, '20240416', 1, '20240417');"
        "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, pcs, iscancel, issettel) VALUES "
        "(5, 5, '20240405', 1, 1, 1, 1, 100, 1, 0), (6, 5, '20240405', 1, 1, 1, 1, 50, 1, 0), (7, 6, '20240406', 1, 1, 1, 1, 40, 0, 1);"
        "INSERT INTO topenl (euid, uid, uid_recuid, baleno, pcs, date) VALUES (11, 5, 5, '1', 10, '20240410'), (12, 5, 5, '2', 10, '20240410'),"
        "(13, 5, 6, '2', 10, '20240411'), (14, 5, 6, '3', 10, '20240411'), (15, 6, 6, '4', 10, '20240505')"));
    handover().isAssort21 = false;
    // This register counts different bale numbers per order, not pieces, and here the date range
    // does limit the challans: bales 1, 2, 2 and 3 make 3, May's bale 4 stays out, and 10 − 3 = 7
    // are due. The order's figures stand on its first row only; its other challan rows leave them
    // empty, so the totals take the order once.
    auto s = std::make_unique<rptordcancelsettel>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(s->windowTitle(), QStringLiteral(" Cancel/Settel Order-Book Reports"));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Cancel Order-Book Register"));
    QStringList got = plainRows(body(*s, QStringLiteral("Conf No.")));
    // The cancelled L2 of the main fixture (order 2, no challans) comes first by order date.
    const QStringList want{
        "AMIT, SURAT",
        "RAJ, PUNE",
        "   12|03/04/24|P2|02/04/24|SAREE|5.5|BOX||100||||Settel",   // its header is not marked cancelled
        "   21|05/04/24|P5|04/04/24|SAREE|5.5|BOX||100|10|3|7|Cance|15/04/2024",
        "|05/04/24|P5|04/04/24|SAREE|5.5|BOX||100||||Cance|15/04/2024",
        "|05/04/24|P5|04/04/24|SAREE|5.5|BOX||50||||Cance|15/04/2024",
        "|05/04/24|P5|04/04/24|SAREE|5.5|BOX||50||||Cance|15/04/2024",
        "||||Agent Total:|||||10|3|7",
        "||||Party Total:|||||10|3|7",
        "||||Grand Total:|||||10|3|7",
    };
    EXPECT_EQ(got.join(u'\n'), want.join(u'\n'));
    // Gives the first cell with this text, or null, hence the ASSERT_NE before each use. The
    // pointer leads into the cells of the last view, so it must not be kept across another view().
    const auto cell = [&](const QString& text) -> const ReportCell* {
        for (const ReportCell& c : s->lastCells())
            if (c.celldata == text) return &c;
        return nullptr;
    };
    ASSERT_NE(cell(QStringLiteral("ORDER DETAILS")), nullptr);
    // The band starts in column 1 and runs over 11 more, to column 12; "Cancel / Settel " then
    // takes columns 13 and 14.
    EXPECT_EQ(cell(QStringLiteral("ORDER DETAILS"))->mrgacross, 11);
    ASSERT_NE(cell(QStringLiteral("Cancel / Settel ")), nullptr);
    EXPECT_EQ(cell(QStringLiteral("Cancel / Settel "))->cell, 13);
    EXPECT_EQ(cell(QStringLiteral("Cancel / Settel "))->mrgacross, 1);

    s->registerType()->button(2)->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(s->report().hdng, QStringLiteral(" Settel Order-Book Register"));
    got = plainRows(body(*s, QStringLiteral("Conf No.")));
    ASSERT_GE(got.size(), 3);
    EXPECT_EQ(got[2], QStringLiteral("   22|06/04/24|P6|05/04/24|SAREE|5.5|BOX||40|4||4|Cance|16/04/2024"));

    // Mix Firms: the other firm's bale 3 is one already counted, its 9 a new one.
    ok(QStringLiteral("INSERT INTO %1.topenl (euid, uid, uid_recuid, baleno, pcs, date) VALUES (31, 1, 5, '3', 5, '20240420'), "
                      "(32, 1, 5, '9', 5, '20240420')").arg(sqlIdent(s_other)));
    listFirms(QStringLiteral("(1, 'OW', %1), (2, 'AB', %2)").arg(sqlq(own), sqlq(s_other)));
    auto m = std::make_unique<rptordcancelsettel>();
    m->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    m->mixFirms()->setChecked(true);
    ASSERT_TRUE(m->view()) << responder.texts().join(u'|').toStdString();
    got = plainRows(body(*m, QStringLiteral("Conf No.")));
    ASSERT_GE(got.size(), 4);
    // The bales of both firms are merged by number before counting: 1, 2, 3 and 9 make 4, which
    // leaves 10 − 4 = 6.
    EXPECT_EQ(got[3], QStringLiteral("   21|05/04/24|P5|04/04/24|SAREE|5.5|BOX||100|10|4|6|Cance|15/04/2024"));
}

TEST_F(OrderBales, OrdersPendingABaleUpdate)
{
    ok(QStringLiteral(
        "INSERT INTO tpzrh (uid, slno, bn, date, bdate, id_mas, id_magt, ordbales, ordb_rec) VALUES "
        "(7, '31', 'P7', '20240407', '2024-04-06', 1, 1, 10, 4), (8, '32', 'P8', '20240408', '2024-04-07', 1, 1, 6, 0),"
        "(9, '33', 'P9', '20240409', '2024-04-08', 2, 1, 3, 3);"
        "INSERT INTO tpzrl (euid, uid, date, id_mas, id_magt, id_mprd, id_mpack, pcs, nbales, nbalesd, nbalesc) VALUES "
        "(21, 7, '20240407', 1, 1, 1, 1, 30, 0, 4, 1), (22, 7, '20240407', 1, 1, 1, 1, 20, 0, 0, 0),"
        "(23, 8, '20240408', 1, 1, 1, 1, 30, 2, 0, 0), (24, 8, '20240408', 1, 1, 1, 1, 30, 0, 0, 0),"
        "(25, 9, '20240409', 2, 1, 1, 1, 30, 0, 3, 0)"));
    // An order waits for its update while its lines carry no nbales. Order 8 stays out because one
    // of its two lines has 2, and the fixture's orders because theirs are filled. Order 7 has 10 −
    // 4 − 1 = 5 bales open, shown on its first line alone so that the totals count it once.
    auto s = std::make_unique<rptordduetoupdate>();
    s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(s->windowTitle(), QStringLiteral(" Order-Book Reports"));
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Pending Order bales to update "));
    const QStringList want{
        "AMIT, SURAT",
        "RAJ, PUNE",
        "   31|07/04/24|P7|06/04/24|SAREE|5.5|BOX||30|10|4|1|5",
        "|07/04/24|P7|06/04/24|SAREE|5.5|BOX||20",
        "||||Agent Total:|||||10|4|1|5",
        "||||Party Total:|||||10|4|1|5",
        "||||Grand Total:|||||10|4|1|5",
    };
    EXPECT_EQ(plainRows(body(*s, QStringLiteral("Conf No."))).join(u'\n'), want.join(u'\n'));

    // All orders: the fully dispatched order 9 of ANIL too, its party first.
    s->orderType()->button(2)->setChecked(true);
    ASSERT_TRUE(s->view());
    const QStringList all = plainRows(body(*s, QStringLiteral("Conf No.")));
    ASSERT_GE(all.size(), 4);
    EXPECT_EQ(all[1], QStringLiteral("ANIL, MUMBAI"));
    EXPECT_EQ(all[2], QStringLiteral("   33|09/04/24|P9|08/04/24|SAREE|5.5|BOX||30|3|3"));
    EXPECT_EQ(all.last(), QStringLiteral("||||Grand Total:|||||13|7|1|5"));
}

TEST_F(OrderBales, Picture)
{
    auto s = screen();
    // Taken before any view(), so the picture shows the screen with the April range and its other
    // choices as they open.
    zavtest::shot(s.get(), "orderbaleregister.png");
    SUCCEED();
}
