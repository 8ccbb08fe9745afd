// The bill-wise reports on the real server: the chooser and its first button by business type;
// the bill-to-bill ledger worked by hand, its print and its voucher check with the delete of
// orphaned rows; the ledger against its bill-wise rows (balances, marks, extra rows, Next),
// its drill-down through recording voucher screens, and the repairs with their rights and
// their one transaction.
#include "accrscreens.h"
#include "billwise.h"
#include "due_lgr_recon.h"
#include "duelist_billrecdtl.h"
#include "duelist_mode.h"
#include "handover.h"
#include "lbl.h"
#include "mygrid.h"
#include "reportrows.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include "xmlobj.h"
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// Test texts pass through UTF-8, so a literal outside ASCII reaches the program as the characters
// written here.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The party ids ascend in the order of the parties' names, and the screens list by name. ANAND is
// therefore index 0 for choose() and the party a screen opens on, RAM is index 1 and SITA index 2.
enum : qint64 { ANAND = 10, RAM = 11, SITA = 12, VIJAY = 13 };
// Books: 5 sales, 6 bank, 7 journal, 8 cash "BULK CASH", 9 party notes, 10 supplier notes,
// 11 process purchase, 12 bill-to-bill adjustments.
enum : qint64 { SALES = 5, BANK = 6, JOURNAL = 7, BULK = 8, NOTES = 9, PCR = 10, PROCESS = 11, ADJ = 12 };

// Fixture of the server tests: each test starts with emptied tables, the same few masters and the
// same session values, and adds its own vouchers through bw() and lg().
class Billwise : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        // The working year bounds what may be opened for change: the drill-down test relies on 20
        // March 2024 lying before it.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The schedule lists are texts of a comma and the blank-padded id. Schedule 1 holds ANAND,
        // RAM and SITA and schedule 2 is for suppliers; VIJAY sits in schedule 3, which is in
        // neither list.
        ctx().debsch = Q(",         1");
        ctx().crdsch = Q(",         2");
        ctx().busstype = 1;
        ctx().utypesup = 1;
        ctx().compname = Q("ZAV TEST MILLS");
        // The tables are emptied first because the inserts use fixed ids. Balances are signed with
        // debits negative, so RAM's opening of -1300 reads 1300.00 Dr. SITA names agent 9, for
        // whom no agent row is written.
        ok(Q("DELETE FROM olgr; DELETE FROM zlgr; DELETE FROM tjll; DELETE FROM mas; DELETE FROM msch; DELETE FROM magt; DELETE FROM magm; "
             "DELETE FROM mbook; DELETE FROM tslsh; DELETE FROM tcbl; DELETE FROM twslh; DELETE FROM tbilladj; DELETE FROM udata; "
             "DELETE FROM unames; "
             "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2), (3, 'EXPENSES', 0); "
             "INSERT INTO magt (id, name) VALUES (1, 'AGENT A'); INSERT INTO magm (id, name) VALUES (1, 'GROUP A'); "
             "INSERT INTO mas (id, name, add1, city, phone1, id_msch, id_magt, id_magm, opbal) VALUES "
             "(10, 'ANAND FAB', '', 'VAPI', '', 1, 1, 1, 0), (11, 'RAM TRADERS', 'RING ROAD', 'SURAT', '98250', 1, 1, 1, -1300), "
             "(12, 'SITA SAREES', '', 'VAPI', '', 1, 9, 1, 0), (13, 'VIJAY EXPENSES', '', 'SURAT', '', 3, 1, 1, 0); "
             "INSERT INTO mbook (id, book, type, name, bktype) VALUES (5, 'SLI', 'S', 'SALES', 1), (6, 'BNK', 'B', 'HDFC BANK', 0), "
             "(7, 'J01', 'J', 'JOURNAL', 0), (8, 'CSH', 'C', 'Bulk Cash', 0), (9, 'SCR', 'O', 'CREDIT NOTES', 0), "
             "(10, 'PCR', 'O', 'SUPPLIER NOTES', 0), (11, 'PRJ', 'P', 'PROCESS', 2), (12, 'ADJ', 'O', 'BILL ADJUSTMENT', 0)"));
    }
    // The trigger is dropped here too, since a failing assertion can leave its test before that
    // test's own DROP and the trigger would then refuse deletes in later tests.
    void TearDown() override
    {
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS olgr_keep"));
        // The session values and the hand-over record outlive one test, so they are put back
        // before the base class finishes.
        ctx().utypesup = 0;
        ctx().busstype = 1;
        handover() = HandOver();
        clearScreens();
        DbTest::TearDown();
    }
    // Writes one bill-wise row. A negative amount is a debit and a positive one a credit, so a
    // sale of 1,000.00 is "-1000" and its receipt "400". bn and bndt name the bill the row belongs
    // to, while date is the row's own. Amounts go into the SQL unquoted and must be plain numbers.
    void bw(qint64 party, qint64 uid, qint64 book, const char* date, const char* bn, const char* bndt, const char* amt, qint64 vn = 0,
            const char* disc = "0", const char* tds = "0")
    {
        // All values go in with a single arg call, so a percent sign inside one of them is not
        // taken for a further place marker.
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, vn, disc, tds, intr, bcomm, drrem) "
                          "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, 0, 0, '')")
               .arg(QString::number(uid), QString::number(book), QString::number(party), sqlq(Q(date)), sqlq(Q(bn)), sqlq(Q(bndt)),
                    Q(amt), QString::number(vn), Q(disc), Q(tds)));
    }
    // Writes one ledger line, with the same signs as bw(). Lines given the same uid, book and vn
    // form one voucher, as the receipt in three parts does in the reconciliation tests.
    void lg(qint64 party, qint64 uid, qint64 book, const char* date, qint64 vn, const char* amt, const char* desa)
    {
        ok(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt, desa) VALUES (%1, %2, %3, %4, %5, 1, %6, %7)")
               .arg(QString::number(uid), QString::number(book), QString::number(party), sqlq(Q(date)), QString::number(vn), Q(amt),
                    sqlq(Q(desa))));
    }
    // The party's rows as "uid/book/amt", by uid.
    QStringList rowsOf(qint64 party)
    {
        // The full ordering makes whole lists comparable, so a test sees both a row that should
        // have gone and one that should have stayed. Amounts are brought to two places: a row
        // stored as 400 reads "400.00".
        QStringList out;
        (void)db()->forEachRow(QStringLiteral("SELECT uid, id_mbook, amt FROM olgr WHERE id_mas = %1 ORDER BY uid, id_mbook, amt").arg(party),
                               [&out](const RawRow& r) {
                                   out << QStringLiteral("%1/%2/%3").arg(QString::number(r.integer(0)), QString::number(r.integer(1)),
                                                                         r.decimal(2).toString(2));
                               });
        return out;
    }
    // Makes a screen by its module name, as registered in SetUp, and hands it over as its own
    // class. The plain pointer is released for the cast because a unique_ptr cannot be cast
    // dynamically; the returned pointer owns the screen again.
    template <class S>
    std::unique_ptr<S> open(const char* module)
    {
        std::unique_ptr<QDialog> d = makeScreen(Q(module));
        auto* s = dynamic_cast<S*>(d.release());
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<S>(s);
    }
    // Gives the first line with the uid, or -1 when there is none. A uid may stand on several
    // lines: voucher 401 of the reconciliation tests has three, and the first of them is returned.
    // Blank and total lines carry uid 0.
    template <class S>
    static int lineOf(const S& s, qint64 uid)
    {
        for (int i = 0; i < s.lines().size(); ++i)
            if (s.lines()[i].uid == uid) return i;
        return -1;
    }
    // Expects exactly one message since the last clear, so callers that showed something earlier
    // must clear first. It clears again at the end, which lets checks follow one another. A wrong
    // count leaves this function only, not the calling test.
    void said(const char* text, const char* title)
    {
        ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q(title));
        responder.clear();
    }
    // A user without the delete right of payrec.
    void plainUser()
    {
        // With utypesup at 1 the repairs run without a question, so it goes to 0 for the new
        // user's own rights to count.
        ctx().utypesup = 0;
        const UserSave u = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(u.ok) << qPrintable(u.error);
        // Both the working and the authorizing user become the new one; otherwise the rights of
        // the earlier user could still be the ones looked up.
        ctx().usercd = ctx().authusercode = u.code;
    }
};

// ---- the chooser ----

TEST_F(Billwise, ChooserOpensTheLedgerOfTheBusinessTypeAtTheClickAndComesBack)
{
    auto m = open<duelist_mode>("forms\\accr\\duelist_mode");
    EXPECT_EQ(m->windowTitle(), Q("Make A Choice"));
    QStringList captions;
    // button() gives null past the last button, which ends the loop. The position in this list is
    // also the index press() takes.
    for (int i = 0; m->button(i); ++i) captions << m->button(i)->text();
    captions << m->exitButton()->text();
    EXPECT_EQ(captions, QStringList({"Bill to Bill Ledger wise detail", "A/c Ledger merged with Outstanding Detail",
                                     "Bill to Bill Interest Calculation", "Advance Security Register",
                                     "Only Pending Part Deposite from Debtors", "Debtors Receipts/Cr.Dr. Note bill detail",
                                     "Agent/Party wise Debtors Receipts/Cr.Dr. bill detail", "Bill to Bill Adjustment Register", "E&xit"}));
    // The ledger a stand-in that closes at once: the chooser is still there afterwards.
    int opened = 0;
    // Registered after the chooser is made, so the count shows that the screen is looked up at the
    // press. The zero timer closes the dialog as soon as its event loop runs; without it a modal
    // run would wait for ever.
    registerScreen(Q("forms\\accr\\duelist_billrecdtl"), [&opened]() -> std::unique_ptr<QDialog> {
        ++opened;
        auto d = std::make_unique<QDialog>();
        QTimer::singleShot(0, d.get(), &QDialog::reject);
        return d;
    });
    m->show();
    // One chooser serves all five types, so a type remembered from its opening would fail here.
    // Types 5 and 7 ask for another module, which is not registered, and get the message in place
    // of a screen.
    for (int type : {1, 4, 999, 5, 7}) {
        ctx().busstype = type;
        responder.clear();
        // The counter runs on over the loop, so the difference tells what this press alone opened.
        const int before = opened;
        m->press(0);
        const bool agency = type == 5 || type == 7;
        EXPECT_EQ(opened - before, agency ? 0 : 1) << type;
        EXPECT_EQ(responder.texts(), agency ? QStringList{Q("This function is not part of this system (duelist_billrecdtl_ag_agt)")}
                                            : QStringList())
            << type;
        EXPECT_TRUE(m->isVisible()) << type;
    }
    // The seven screens no description names are outside the system.
    responder.clear();
    // Index 1 is left out because it is the ledger merged with the outstanding detail, a screen
    // that is registered. Indices 2 to 7 give one message each, six in all.
    for (int i = 2; i < 8; ++i) m->press(i);
    EXPECT_EQ(responder.texts().size(), 6);
    for (const QString& t : responder.texts()) EXPECT_TRUE(t.startsWith(Q("This function is not part of this system"))) << qPrintable(t);
}

// ---- the bill-to-bill ledger ----

class BillLedger : public Billwise {
protected:
    void SetUp() override
    {
        Billwise::SetUp();
        // RAM: a bill of 1,000.00 with 400.00 (discount 10.00) and 500.00 against it, an
        // on-account bill, a payment naming no bill of the period, a row of amount 0.
        bw(RAM, 101, SALES, "20240405", "125", "20240405", "-1000");
        // The discount of 10.00 settles the bill together with the 400.00, so this row takes
        // 410.00 off bill 125.
        bw(RAM, 201, BANK, "20240420", "125", "20240405", "400", 7, "10");
        bw(RAM, 202, BANK, "20240510", "125", "20240405", "500", 8);
        // Payments are matched by bill number and bill date. No bill 999 exists here, so this one
        // ends among the unmatched.
        bw(RAM, 203, BANK, "20240601", "999", "20240101", "300", 9);
        // The on-account bill has 31/12/9999 as its bill date, but the ledger shows the row's own
        // date, 01/07/2024.
        bw(RAM, 102, SALES, "20240701", "On Acc", "99991231", "-50");
        // The amount is 0 though a discount of 5 is given. The row is expected in no line and no
        // total: had the discount counted, the bill's total would be 915.00 and not 910.00.
        bw(RAM, 204, BANK, "20240702", "125", "20240405", "0", 10, "5");
        // SITA's agent is not in the agent master; VIJAY is in no debtor or creditor schedule.
        bw(SITA, 103, SALES, "20240405", "S1", "20240405", "-100");
        bw(VIJAY, 104, SALES, "20240405", "V1", "20240405", "-100");
        // The voucher of uid 102 differs from its bill-wise row on purpose: 1180 against 50, and a
        // number with blanks around it. The voucher check can then be seen to read the voucher and
        // to trim the number.
        ok(Q("INSERT INTO tslsh (uid, id_mbook, bn, date, netamt) VALUES (102, 5, ' 125 ', '20240405', 1180)"));
    }
    // One line as text, ten fields with the uid last. Zero amounts and zero days become empty, so
    // a blank line reads as nine bars and a 0.
    static QString shown(const BillLedgerLine& l)
    {
        const auto d = [](const Decimal& x) { return x.isZero() ? QString() : x.toString(2); };
        return QStringList{l.bdate, l.bn, d(l.bamt), l.pdate, l.pbn, d(l.pamt), l.rdays ? QString::number(l.rdays) : QString(), d(l.padj),
                           d(l.Netdue), QString::number(l.uid)}
            .join(u'|');
    }
};

TEST_F(BillLedger, BillsWithTheirPaymentsThenTheUnmatchedThenTheGrandTotal)
{
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    EXPECT_EQ(s->windowTitle(), Q("Bill to Bill Ledger"));
    // ANAND, first by name, has no rows; Next passes to RAM.
    EXPECT_FALSE(s->datafound());
    // A party without rows still leaves an OUTPUT result set behind, only an empty one.
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 0);
    ASSERT_TRUE(s->next());
    EXPECT_EQ(s->party(), RAM);
    QStringList got;
    for (const BillLedgerLine& l : s->lines()) got << shown(l);
    // Bill 125 has 1000.00 less 400.00, 10.00 and 500.00, so 90.00 is due, shown on its first
    // line; its TOTAL 910.00 includes the discount. The grand total is 1000.00 + 50.00 = 1050.00
    // of bills, 910.00 + 300.00 = 1210.00 of payments, and -160.00 between them. A line with a
    // payment carries the payment's uid, a bill without one its own.
    EXPECT_EQ(got, QStringList({
                       "05/04/2024|125|1000.00|20/04/2024|         7|400.00|16|10.00|90.00|201",
                       "|||10/05/2024|         8|500.00|36|||202",
                       "|||||||||0",
                       "||||TOTAL |910.00||||0",
                       "|||||||||0",
                       "|||||||||0",
                       "01/07/2024|On Acc|50.00||||||50.00|102",
                       "|999||01/06/2024|         9|300.00|||-300.00|203",
                       "|||||||||0",
                       "||1050.00||GRAND TOTAL |1210.00|||-160.00|0",
                       "|||||||||0",
                       "|||||||||0",
                   }));
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 12);
    EXPECT_EQ(s->grid()->currentRow(), 0);
    // SITA's agent is not in the master: its bill shows, the agent's name blank; VIJAY is not
    // gathered; the end of the list is said.
    ASSERT_TRUE(s->next());
    // Next moves by name from RAM to SITA, and the step after it finds no further party.
    EXPECT_EQ(s->party(), SITA);
    ASSERT_FALSE(s->lines().isEmpty());
    EXPECT_EQ(shown(s->lines()[0]), Q("05/04/2024|S1|100.00||||||100.00|103"));
    ResultSet* out = rs(Q("OUTPUT"));
    ASSERT_TRUE(out && out->rowCount() > 0);
    EXPECT_EQ(out->valueAt(1, Q("agtname")).toString().trimmed(), QString());
    EXPECT_EQ(out->valueAt(1, Q("city")).toString().trimmed(), Q("VAPI"));
    responder.clear();
    EXPECT_FALSE(s->next());
    said("End of List ", "ZAV:Error");
    EXPECT_TRUE(s->stepper().pastEnd());

    // A payable party: its credits are the bills.
    ok(Q("INSERT INTO mas (id, name, city, id_msch, id_magt) VALUES (14, 'AAA SUPPLIER', 'SURAT', 2, 1)"));
    bw(14, 105, PROCESS, "20240405", "P1", "20240405", "700");
    // For a creditor the signs turn round: +700 is the bill, and -200 with a discount of -5 the
    // payment. The screen shows them all positive, with 700.00 - 200.00 - 5.00 = 495.00 due.
    bw(14, 205, BANK, "20240410", "P1", "20240405", "-200", 3, "-5");
    auto p = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    ASSERT_EQ(p->party(), 14);
    ASSERT_FALSE(p->lines().isEmpty());
    EXPECT_EQ(shown(p->lines()[0]), Q("05/04/2024|P1|700.00|10/04/2024|         3|200.00|6|5.00|495.00|205"));
}

TEST_F(BillLedger, ShowKeepsThePeriodOfRefreshData)
{
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    s->chooseParty(RAM);
    ASSERT_TRUE(s->showParty());
    // Blank and total lines have uid 0 and are left out, so the list holds just the rows in the
    // order shown.
    const auto uids = [&] {
        QStringList u;
        for (const BillLedgerLine& l : s->lines())
            if (l.uid) u << QString::number(l.uid);
        return u;
    };
    // The two payments stand beside bill 125, whose own uid 101 does not appear; then come the
    // on-account bill and the unmatched payment.
    const QStringList whole{"201", "202", "102", "203"};
    EXPECT_EQ(uids(), whole);
    // A new From acts through Refresh Data only: Show keeps the period last loaded.
    s->fromBox()->setValue(QDate(2024, 5, 1));
    ASSERT_TRUE(s->showParty());
    EXPECT_EQ(uids(), whole);
    // Loads the new period and keeps the party, so RAM need not be chosen again.
    ASSERT_TRUE(s->refreshData());
    EXPECT_EQ(s->party(), RAM);
    // From May the bill of April is out: its payments match no bill of the period.
    EXPECT_EQ(uids(), (QStringList{"102", "202", "203"}));
}

TEST_F(BillLedger, AShowOfAnotherPartyLeavesNoLineOfTheOneBefore)
{
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    // Reads the cells through the grid's model and not through lines(), because a line left over
    // from another party would show in the grid even where the list is right.
    const auto gridRows = [&] {
        QStringList out;
        const QAbstractItemModel* m = s->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    };
    // The lines held in memory, or put into their table by local SQL in between.
    for (const bool table : {false, true}) {
        s->chooseParty(RAM);
        ASSERT_TRUE(s->showParty());
        const QStringList ram = gridRows();
        ASSERT_EQ(ram.size(), 12);
        EXPECT_EQ(ram[0].section(u'|', 0, 5), Q("05/04/2024|125|1000.00|20/04/2024|         7|400.00")) << table;
        if (table) {
            // The update sets a column to itself: it changes no value and is run only so that the
            // lines pass into their table. A negative result would mean that the SQL failed.
            ASSERT_GE(local::exec(Q("UPDATE OUTPUT SET rem = rem")), 0);
        }
        // ANAND has no rows, which is the hardest case for leftovers: nothing new is written over
        // RAM's twelve lines, so they must be removed.
        s->chooseParty(ANAND);
        ASSERT_TRUE(s->showParty());
        EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 0) << table;
        EXPECT_TRUE(gridRows().isEmpty()) << table;
        // Coming back must give the same twelve lines again, neither doubled nor short after the
        // empty party.
        s->chooseParty(RAM);
        ASSERT_TRUE(s->showParty());
        EXPECT_EQ(gridRows(), ram) << table;
    }
}

TEST_F(BillLedger, DaysCountBothEndsAndStayWithinTheirFourPlaces)
{
    struct Case {
        const char *bill, *paid;
        int days;
    };
    // Both ends count, so 5 to 20 April is 15 + 1 = 16 and the same day is 1. A payment four days
    // before its bill gives -4 + 1 = -3. Results are held between -999 and 9999, each four
    // characters wide, and an empty bill date gives 0.
    const Case cases[] = {{"20240405", "20240405", 1}, {"20240405", "20240420", 16}, {"20240405", "20240401", -3},
                          {"99991231", "20240401", -999}, {"19000101", "20240401", 9999}, {"", "20240401", 0}};
    for (const Case& c : cases) EXPECT_EQ(billDays(Q(c.bill), Q(c.paid)), c.days) << c.bill;
}

// Rows read for the ledger order their bill numbers and dates as the texts order, whatever part
// of a number its packed prefix covers; the rows' sort is the stable sort of the texts.
TEST(BillLedgerRows, BillNumbersAndDatesOrderAsTheirTexts)
{
    // The numbers are picked for the edges of a packed comparison: texts that differ only after
    // the eighth character, one that is the beginning of another, a trailing blank, letters
    // outside ASCII, an empty text, and "12" twice for a true tie.
    const char* numbers[] = {"12",        "12A",       "1206", "987", "ABCDEFGH1", "ABCDEFGH2", "ABCDEFGH", "\u0a97\u0ac1 1",
                             "\u0a97\u0ac1 2", "\u00e91", "e1",   "",    "0",         "a",         "A",        "12 ",
                             "On Acc",    "12"};
    // The dates include a short one, one with a leading blank, an empty one and one with dashes,
    // since the order must be that of the texts even where a text is no proper date. The repeated
    // first date gives ties.
    const char* dates[] = {"20240405", "20240405", "2024040", "20231231", " 20240101", "", "2024-04-05", "99991231"};
    QVector<BillLedgerRow> rows;
    BillLedgerReader reader;
    int k = 0;
    for (const char* bn : numbers)
        for (const char* date : {dates[k % 8], dates[(k + 3) % 8]}) {
            ++k;
            // The columns of billwiseRowColumns(): uid, book, party, date, bn, bndt, vn, five
            // amounts, remark, the party's texts and keys.
            const QByteArray uid = QByteArray::number(k);
            const char* values[20] = {uid.constData(), "5", "11", date, bn, dates[k % 8], "1", "-100.00", "0", "0", "0", "0",
                                      nullptr, "RAM", "SURAT", "", "", "1", "1", "1"};
            unsigned long lengths[20];
            // The remark is a null pointer, as the server's client gives an SQL NULL; its length
            // must be 0 and qstrlen is not asked for it.
            for (int i = 0; i < 20; ++i) lengths[i] = values[i] ? qstrlen(values[i]) : 0;
            reader.read(RawRow{values, lengths, 20}, &rows.emplaceBack());
        }
    // Comparisons promise only a sign and not a size, so both results are brought to -1, 0 or 1
    // first.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Every row meets every row, itself included, so equal pairs and both directions of each
    // unequal pair are checked.
    for (const BillLedgerRow& a : rows)
        for (const BillLedgerRow& b : rows) {
            EXPECT_EQ(sign(compareBillNumbers(a, b)), sign(QString::compare(a.bn, b.bn))) << qPrintable(a.bn) << " / " << qPrintable(b.bn);
            EXPECT_EQ(sign(compareBillDates(a, b)), sign(QString::compare(a.bndt, b.bndt))) << qPrintable(a.bndt) << " / " << qPrintable(b.bndt);
        }
    // The copy is taken before the rows are sorted in place, so that both sorts start from the
    // same order; a stable sort's result depends on it for ties.
    QVector<BillLedgerRow> byText = rows;
    std::stable_sort(byText.begin(), byText.end(), [](const BillLedgerRow& x, const BillLedgerRow& y) {
        if (const int c = QString::compare(x.date, y.date); c != 0) return c < 0;
        if (const int c = QString::compare(x.bn, y.bn); c != 0) return c < 0;
        return QString::compare(x.bndt, y.bndt) < 0;
    });
    // Working space that the caller provides to the sort.
    QVector<BillLedgerRow> room;
    sortBillLedgerRows(&rows, &room);
    QStringList got, want;
    // The uids are unique, so two rows equal in date, number and bill date but swapped would still
    // show as a difference.
    for (const BillLedgerRow& r : rows) got << QString::number(r.uid);
    for (const BillLedgerRow& r : byText) want << QString::number(r.uid);
    EXPECT_EQ(got, want);
    EXPECT_EQ(reader.party().name, Q("RAM"));
}

TEST_F(BillLedger, ThePrintCarriesTheAdjustmentUnderRemarkAndTheTitleOfThePeriod)
{
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    // Index 1 of the list by name is RAM.
    s->choose(1);
    ASSERT_TRUE(s->showParty());
    xmlobj rep;
    s->buildReport(rep);
    const QStringList rows = reportRowsOf(rep.cell);
    EXPECT_TRUE(rows.contains(Q("BILL TO BILL LEDGER OF :RAM TRADERS, SURAT"))) << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.contains(Q("From :01/04/2024 To : 31/03/2025")));
    EXPECT_TRUE(rows.contains(Q("BILL DATE|BILL NO|AMOUNT|REF NO|PART DATE|AMOUNT|DAYS|REMARK")));
    // The print puts the reference before its date, the other way round from the screen, and
    // writes the days with two decimals. The last column is the discount of 10.00.
    EXPECT_TRUE(rows.contains(Q("05/04/2024|125|1000.00|         7|20/04/2024|400.00|16.00|10.00")));
    // The payments add up to 400.00 + 500.00 + 300.00 = 1200.00 here. The screen's 1210.00 also
    // holds the discount, which the print keeps in its own column.
    EXPECT_EQ(rows.last(), Q("Grand Total||1050.00|||1200.00"));
    // From and To on one day.
    s->fromBox()->setValue(QDate(2024, 4, 5));
    s->toBox()->setValue(QDate(2024, 4, 5));
    xmlobj one;
    s->buildReport(one);
    EXPECT_TRUE(reportRowsOf(one.cell).contains(Q("AS ON DATE : 05/04/2024")));
}

TEST_F(BillLedger, Picture)
{
    // Without the variable the test returns at once and counts as passed, so ordinary runs write
    // no file.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    s->chooseParty(RAM);
    ASSERT_TRUE(s->showParty());
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    // Gives the event loop time to lay out and paint the screen before it is grabbed.
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/duelist_billrecdtl.png"));
}

TEST_F(BillLedger, VoucherCheckTellsTheVoucherOrOffersTheDeleteOfTheOrphanedRows)
{
    // Same uid and book as RAM's unmatched payment, so a delete that left the party out of its
    // condition would take this row too.
    bw(ANAND, 203, BANK, "20240420", "X", "20240405", "10");     // the same voucher in another party
    auto s = open<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    s->choose(1);
    ASSERT_TRUE(s->showParty());
    // Each check starts with no messages. An answer is queued before the call because the question
    // is asked and answered inside voucherCheck(); with none queued, the box's default applies.
    const auto check = [&](int line, std::optional<msg::Answer> answer = std::nullopt) {
        responder.clear();
        if (answer) responder.push(*answer);
        s->grid()->setCurrentRow(line);
        s->voucherCheck();
    };
    check(2);   // a blank line
    EXPECT_TRUE(responder.shown().isEmpty());
    check(lineOf(*s, 102));
    // Number and amount come from the voucher in tslsh, 125 and 1180.00, and not from the
    // bill-wise row of 50.00.
    said("Sales Bill :  No : 125, Date :05/04/2024, Amount :1180.00\n", "ZAV:Information");

    // Not found: No (the default) keeps the rows, Yes deletes the party's rows of the uid and book alone.
    const int unmatched = lineOf(*s, 203);
    check(unmatched);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q(" No Record found for this entry, this is unwanted entry, Delete it "));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Alert"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_TRUE(rowsOf(RAM).contains(Q("203/6/300.00")));
    check(unmatched, msg::Answer::Yes);
    EXPECT_FALSE(rowsOf(RAM).contains(Q("203/6/300.00")));
    EXPECT_EQ(rowsOf(ANAND), QStringList{"203/6/10.00"});
    // The delete reloads the screen: it stays on RAM, and the line is gone from it as well as from
    // the table.
    EXPECT_EQ(s->party(), RAM);
    EXPECT_EQ(lineOf(*s, 203), -1);

    // The opening bill; a failed lookup shows the server's text and offers nothing.
    bw(RAM, kOpeningUid, kOpeningUid, "20240402", "OP1", "20230301", "-20");
    bw(RAM, 301, PROCESS, "20240402", "PB", "20240402", "15");
    s->refreshData();
    check(lineOf(*s, kOpeningUid));
    said("Opening Balance", "ZAV:Error");
    // Moving the table away makes the lookup of a process voucher fail on the server. An error
    // must not pass for "not found", or a good row would be offered for deletion. The table is
    // moved back before the assertions, so a failure here does not harm later tests.
    ok(Q("RENAME TABLE tprjh TO tprjh_away"));
    check(lineOf(*s, 301));
    ok(Q("RENAME TABLE tprjh_away TO tprjh"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("tprjh"))) << qPrintable(responder.shown()[0].text);
    EXPECT_TRUE(rowsOf(RAM).contains(Q("301/11/15.00")));
}

TEST_F(Billwise, VoucherLookupByTheKindOfTheBook)
{
    // One voucher for each kind of table. The journal is found by euid and not by uid, and the
    // credit note's number is a text where the others have a numeric vn.
    ok(Q("INSERT INTO tcbl (uid, id_mbook, vn, date, amt) VALUES (401, 6, 12, '20240415', 900); "
         "INSERT INTO tjll (euid, id_mbook, vn, date, amt) VALUES (701, 7, 3, '20240428', -200); "
         "INSERT INTO twslh (uid, id_mbook, bn, date, netamt) VALUES (501, 9, 'CN7', '20240501', 55); "
         "INSERT INTO tbilladj (uid, id_mbook, vn, date, amt) VALUES (601, 12, 4, '20240502', 75)"));
    struct Case {
        qint64 uid, book;
        // Whether bill-to-bill adjustments are looked up. With false, voucher 601 of book 12
        // counts as an unknown kind although its row exists.
        bool adjustments;
        VoucherLookup::Outcome outcome;
        const char* text;
    };
    using O = VoucherLookup::Outcome;
    // The second case has an existing uid but the wrong book, so both must match for a voucher to
    // be found. Book 99 is not in the book master, which is told apart from a voucher that is
    // missing.
    const Case cases[] = {
        {401, BANK, false, O::Found, "Bank Entry :  No : 12, Date :15/04/2024, Amount :900.00\n"},
        {401, BULK, false, O::NotFound, ""},
        {701, JOURNAL, false, O::Found, "Journal Voucher :  No : 3, Date :28/04/2024, Amount :-200.00\n"},
        {501, NOTES, false, O::Found, "Credit Note :  No : CN7, Date :01/05/2024, Amount :55.00\n"},
        {601, ADJ, true, O::Found, "Bill to Bill Adjustment:  No : 4, Date :02/05/2024, Amount :75.00\n"},
        {601, ADJ, false, O::UnknownKind, ""},
        {601, 99, true, O::UnknownKind, ""},
    };
    for (const Case& c : cases) {
        const VoucherLookup v = lookupVoucher(db(), c.uid, c.book, c.adjustments);
        EXPECT_EQ(v.outcome, c.outcome) << c.uid << " " << c.book;
        EXPECT_EQ(v.text, Q(c.text)) << c.uid << " " << c.book;
    }
}

// ---- the ledger against its bill-wise rows ----

class Recon : public Billwise {
protected:
    // RAM's vouchers cover the outcomes one by one: equal, several lines against one row, no row,
    // a different amount, and a journal matched through its own lines. The rows that match no
    // ledger line then make up the extra part.
    void SetUp() override
    {
        Billwise::SetUp();
        // RAM's ledger: opening -1300 and -200 before From, so -1500 at From (05/04/2024).
        lg(RAM, 300, SALES, "20240402", 1, "-200", "EARLIER BILL");
        lg(RAM, 301, SALES, "20240410", 2, "-1180", "SALES BILL 125");
        // One receipt: cash, discount and TDS as three ledger lines against one row.
        lg(RAM, 401, BANK, "20240415", 3, "900", "CASH");
        // The three lines add up to 900 + 50 + 30 = 980, which equals the amount, discount and TDS
        // of the single row for 401, so no line of the receipt is marked.
        lg(RAM, 401, BANK, "20240415", 3, "50", "DISCOUNT");
        lg(RAM, 401, BANK, "20240415", 3, "30", "TDS");
        // No bill-wise row is written for uid 501, so its line is marked "**".
        lg(RAM, 501, BANK, "20240420", 4, "100", "NO ROWS");
        lg(RAM, 302, SALES, "20240425", 5, "-500", "SALES BILL 126");
        lg(RAM, 600, JOURNAL, "20240428", 6, "200", "JOURNAL");
        bw(RAM, 301, SALES, "20240410", "125", "20240410", "-1180");
        bw(RAM, 401, BANK, "20240415", "125", "20240410", "900", 3, "50", "30");
        // The ledger has 500 for this bill and the row 450, so the line is marked "+/-" with
        // -50.00.
        bw(RAM, 302, SALES, "20240425", "126", "20240425", "-450");
        // The journal's rows carry the euid of its line: two lines of the same amount, the first by euid counts.
        ok(Q("INSERT INTO tjll (euid, uid, id_mbook, id_mas, amt) VALUES (700, 600, 7, 11, 200), (701, 600, 7, 11, 200)"));
        // The ledger line has uid 600 and the bill-wise rows 700 and 701, joined by way of tjll.
        // Row 700 answers the ledger line and 701 is left as an extra entry.
        bw(RAM, 700, JOURNAL, "20240428", "125", "20240410", "200");
        bw(RAM, 701, JOURNAL, "20240428", "126", "20240425", "200");
        // After To an extra row; before From none; an opening bill in the period.
        bw(RAM, 801, BANK, "20240510", "126", "20240425", "75");
        bw(RAM, 802, BANK, "20240401", "126", "20240425", "60");
        bw(RAM, kOpeningUid, kOpeningUid, "20240406", "OP1", "20230301", "-300");
        // SITA: ledger lines without rows.
        lg(SITA, 310, SALES, "20240410", 1, "-100", "SALES");
    }
    // Opens the screen on RAM for 5 to 30 April. Show is enough to apply the new dates here,
    // whereas the bill-to-bill ledger needs its Refresh Data.
    std::unique_ptr<due_lgr_recon> openRam()
    {
        auto s = open<due_lgr_recon>("forms\\accr\\due_lgr_recon");
        s->fromBox()->setValue(QDate(2024, 4, 5));
        s->toBox()->setValue(QDate(2024, 4, 30));
        s->chooseParty(RAM);
        EXPECT_TRUE(s->showParty());
        return s;
    }
    // One line as text, fourteen fields. The last one tells the kinds apart: 0 is a ledger line, 1
    // an extra row, and 9 a blank line or the heading.
    static QStringList shown(const due_lgr_recon& s)
    {
        const auto d = [](const Decimal& x) { return x.isZero() ? QString() : x.toString(2); };
        QStringList out;
        for (const ReconLine& l : s.lines())
            out << QStringList{l.date, l.desa.trimmed(), d(l.dramt), d(l.cramt), d(l.bal), l.balcd, l.olgbndt, l.olgbn, d(l.olgamt), l.olgcd,
                               d(l.olgdiff), l.diff, QString::number(l.uid), QString::number(l.olgrextra)}
                       .join(u'|');
        return out;
    }
};

TEST_F(Recon, EachLedgerLineWithItsVouchersRowsMarkedWhereTheyDifferThenTheExtraRows)
{
    auto s = openRam();
    EXPECT_EQ(s->windowTitle(), Q("Ledger Merged with Outstanding Details"));
    // Opening is 1300 + 200 = 1500 Dr. The period's debits are 1180 + 500 = 1680 and its credits
    // 900 + 50 + 30 + 100 + 200 = 1280, so it closes at 1500 + 1680 - 1280 = 1900 Dr.
    EXPECT_EQ(s->shown("txtopbal"), Q("     1500.00 Dr"));
    EXPECT_EQ(s->shown("txtcr"), Q("1280.00"));
    EXPECT_EQ(s->shown("txtdr"), Q("1680.00"));
    EXPECT_EQ(s->shown("txtclbal"), Q("     1900.00 Dr"));
    // The balance runs on from 1500.00: 2680.00 after the first bill and 1900.00 after the
    // journal, which agrees with the closing balance. Each of the receipt's three lines shows the
    // voucher's whole 980.00, since voucher and rows are compared as totals. Extra rows follow by
    // date and have no running balance.
    EXPECT_EQ(shown(*s), QStringList({
                             "10/04/24|SALES BILL 125|1180.00||2680.00|D|10/04/24|125|1180.00|D|||301|0",
                             "||||||||||||0|9",
                             "15/04/24|TDS||30.00|2650.00|D|10/04/24|125|980.00|C|||401|0",
                             "||||||||||||0|9",
                             "15/04/24|DISCOUNT||50.00|2600.00|D|10/04/24|125|980.00|C|||401|0",
                             "||||||||||||0|9",
                             "15/04/24|CASH||900.00|1700.00|D|10/04/24|125|980.00|C|||401|0",
                             "||||||||||||0|9",
                             "20/04/24|NO ROWS||100.00|1600.00|D||||||**|501|0",
                             "||||||||||||0|9",
                             "25/04/24|SALES BILL 126|500.00||2100.00|D|25/04/24|126|450.00|D|-50.00|+/-|302|0",
                             "||||||||||||0|9",
                             "28/04/24|JOURNAL||200.00|1900.00|D|10/04/24|125|200.00|C|||600|0",
                             "||||||||||||0|9",
                             "||||||||||||0|9",
                             "||||||||||||0|9",
                             "|Extra Entries in Outstanding|||||||||||0|9",
                             "||||||||||||0|9",
                             "||||||||||||0|9",
                             "||||||||||||0|9",
                             "06/04/24||||||01/03/23|OP1|300.00|D|||999999999|1",
                             "28/04/24|JOURNAL|||||25/04/24|126|200.00|C|||701|1",
                             "10/05/24|HDFC BANK|||||25/04/24|126|75.00|C|||801|1",
                         }));
    // rcno counts from 1, so the line at index 22 has 23.
    EXPECT_EQ(s->lines().last().rcno, 23);
    xmlobj rep;
    s->buildReport(rep);
    const QStringList printed = reportRowsOf(rep.cell);
    EXPECT_TRUE(printed.contains(Q("Ledger merged with outstanding :RAM TRADERS SURAT"))) << qPrintable(printed.join(u'\n'));
    EXPECT_TRUE(printed.contains(Q("From :05/04/2024 To : 30/04/2024")));
    EXPECT_TRUE(printed.contains(Q("|Opening Balance|||1500.00|Dr")));
    EXPECT_TRUE(printed.contains(Q("25/04/24|SALES BILL 126|500.00||2100.00|D|25/04/24|126|450.00|D|-50.00|+/-")));
    EXPECT_EQ(printed.last(), Q("Grand Total||1680.00|1280.00|     1900.00 Dr"));
    // The voucher check acts on extra lines only: the opening bill says so.
    s->grid()->setCurrentRow(0);
    s->voucherCheck();
    EXPECT_TRUE(responder.shown().isEmpty());
    // Index 20 is the opening bill, the first of the three extra lines, and index 22 is voucher
    // 801, for which no bank entry was written.
    s->grid()->setCurrentRow(20);
    s->voucherCheck();
    said("Opening Balance", "ZAV:Error");
    s->grid()->setCurrentRow(22);
    s->voucherCheck();
    // Nothing is queued as an answer, so the question closes with its default and the row stays.
    said(" No Record found for this entry, this is unwanted entry, Delete it ", "ZAV:Alert");
    EXPECT_TRUE(QFile::exists(ctx().progFile(Q("seleara.txt"))));
}

TEST_F(Recon, APartyWithoutRowsShowsItsBalancesAndNextPassesOverIt)
{
    auto s = open<due_lgr_recon>("forms\\accr\\due_lgr_recon");
    // Debtors by name: ANAND (nothing), RAM, SITA (ledger only); VIJAY is no debtor.
    EXPECT_EQ(s->party(), ANAND);
    EXPECT_FALSE(s->datafound());
    // A zero balance is written with Cr.
    EXPECT_EQ(s->shown("txtopbal"), Q("        0.00 Cr"));
    ASSERT_TRUE(s->next());
    EXPECT_EQ(s->party(), RAM);
    EXPECT_TRUE(s->datafound());
    // Choosing SITA directly shows her, unlike Next: the balances are filled from the ledger,
    // while the table stays empty and datafound() is false.
    s->choose(2);
    ASSERT_TRUE(s->showParty());
    EXPECT_FALSE(s->datafound());
    EXPECT_EQ(s->shown("txtclbal"), Q("      100.00 Dr"));
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 0);
    // Starts again from ANAND so that Next is tried with SITA still ahead: it stops at RAM and the
    // following one finds the end, because SITA has no bill-wise rows.
    s->choose(0);
    ASSERT_TRUE(s->next());
    EXPECT_EQ(s->party(), RAM);
    responder.clear();
    EXPECT_FALSE(s->next());
    said("End of List ", "ZAV:Error");
}

TEST_F(Recon, DrillDownOpensTheVouchersScreenAndComesBackOnItsLine)
{
    // The screen for a note depends on the note itself, so voucher 901 needs its own row in twslh
    // besides its ledger line.
    ok(Q("INSERT INTO twslh (uid, id_mbook, crdtype) VALUES (901, 9, '1')"));
    lg(RAM, 901, NOTES, "20240412", 7, "-10", "CLAIM NOTE");
    lg(RAM, 902, BULK, "20240413", 8, "20", "BULK CASH");
    lg(RAM, 903, PCR, "20240414", 9, "-30", "SUPPLIER NOTE");
    // Dated before 1 April 2024: inside the period shown below but outside the working year.
    lg(RAM, 904, SALES, "20240320", 9, "-40", "LAST YEAR");
    QStringList seen;
    // Each screen a wrong choice might open is replaced too, so such a choice is recorded by name
    // and does not start a real screen.
    for (const char* m : {"forms\\inv\\ffp_claimadd", "forms\\inv\\ffp_discvadd", "forms\\inv\\invshow", "forms\\acc\\agt_accshow_vch",
                          "forms\\acc\\agt_accshow", "forms\\acc\\accshow", "forms\\inv\\invshowgrey"}) {
        const QString module = Q(m);
        registerScreen(module, [&seen, module]() -> std::unique_ptr<QDialog> {
            // The record holds the module's last part and the uid handed over at that moment,
            // which shows that the uid is set before the screen is made.
            seen << module.section(u'\\', -1) + u' ' + QString::number(handover().uid21);
            // The claim's screen moves the caller to another voucher.
            if (module.endsWith(u"ffp_claimadd")) handover().uid21 = 401;
            // There is no dialog to run; the caller goes on as if the screen had been closed.
            return nullptr;
        });
    }
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'crdrdealer', 1, 0)").arg(sqlq(ctx().usercd)));
    auto s = open<due_lgr_recon>("forms\\accr\\due_lgr_recon");
    // From lies before the working year so that voucher 904 is among the lines and can be tried.
    s->fromBox()->setValue(QDate(2024, 3, 1));
    s->toBox()->setValue(QDate(2024, 4, 30));
    s->chooseParty(RAM);
    ASSERT_TRUE(s->showParty());
    struct Case {
        int busstype;
        qint64 uid;
        const char* opened;     // nullptr: nothing
        qint64 placedOn;
    };
    // The same bulk cash voucher opens different screens for types 7 and 1. The supplier note 903
    // opens none and says nothing. After the claim the cursor goes to 401, the uid that screen
    // left behind, and otherwise back to the voucher it came from.
    const Case cases[] = {{4, 901, "ffp_claimadd 901", 401}, {7, 902, "agt_accshow_vch 902", 902}, {1, 902, "accshow 902", 902},
                          {1, 903, nullptr, 903},          {1, 301, "invshow 301", 301}};
    for (const Case& c : cases) {
        ctx().busstype = c.busstype;
        seen.clear();
        responder.clear();
        s->grid()->setCurrentRow(lineOf(*s, c.uid));
        s->drill();
        EXPECT_EQ(seen, c.opened ? QStringList{Q(c.opened)} : QStringList()) << c.uid;
        EXPECT_TRUE(responder.shown().isEmpty()) << c.uid << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(s->party(), RAM);
        // The lines are indexed by this row next, so a cursor that was lost must stop the test
        // first.
        ASSERT_GE(s->grid()->currentRow(), 0);
        EXPECT_EQ(s->lines()[s->grid()->currentRow()].uid, c.placedOn) << c.uid;
    }
    // Outside the working year, and a line without a ledger date.
    seen.clear();
    // The second line is the blank one below voucher 301. It has no date, and a missing date is
    // refused just like one outside the year.
    for (int line : {lineOf(*s, 904), lineOf(*s, 301) + 1}) {
        responder.clear();
        s->grid()->setCurrentRow(line);
        s->drill();
        said("Entry modification not allowed out of working financial date", "ZAV:Error");
    }
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(Recon, RepairsDeleteWithTheRightInOneTransaction)
{
    // A second bank voucher gives the delete more than one voucher to work through, which the
    // trigger test needs. The opening credit of 25 and ANAND's row with the same uid 401 are there
    // to survive.
    bw(RAM, 402, BANK, "20240416", "126", "20240425", "40");
    bw(RAM, kOpeningUid, kOpeningUid, "20240407", "OP2", "20230301", "25");
    bw(ANAND, 401, BANK, "20240415", "A1", "20240410", "900");
    // Taken before any repair, as the state that both the refusal and the failed delete must leave
    // untouched.
    const QStringList before = rowsOf(RAM);
    auto s = openRam();
    // Refused rights change no row.
    plainUser();
    // Answers the offer to get an authorization. Declining ends the repair with the second
    // message, before anything is deleted.
    responder.push(msg::Answer::No);
    s->deleteAllPayments();
    EXPECT_EQ(responder.texts(), QStringList({"You are not authorized,\nGet Authorization ?", "Authorization failed"}));
    EXPECT_EQ(rowsOf(RAM), before);
    ctx().utypesup = 1;

    // A trigger refusing the second voucher's delete keeps every row.
    ok(Q("CREATE TRIGGER olgr_keep BEFORE DELETE ON olgr FOR EACH ROW BEGIN IF OLD.uid = 402 THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'; END IF; END"));
    responder.clear();
    s->deleteAllPayments();
    // Voucher 401 has no hindrance of its own, so its row is still there only if all the deletes
    // stand or fall together.
    EXPECT_EQ(rowsOf(RAM), before);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("kept")));
    ok(Q("DROP TRIGGER olgr_keep"));

    // The party's credits of the period go, but the opening bill's; its debits, the rows
    // outside the period and the other party's stay.
    responder.clear();
    s->deleteAllPayments();
    EXPECT_TRUE(responder.shown().isEmpty());
    // Rows 401, 402, 700 and 701 have gone, the last as a credit of the period though no ledger
    // line matched it. 801 lies after To and 802 before From.
    EXPECT_EQ(rowsOf(RAM), QStringList({"301/5/-1180.00", "302/5/-450.00", "801/6/75.00", "802/6/60.00", "999999999/999999999/-300.00",
                                        "999999999/999999999/25.00"}));
    EXPECT_EQ(rowsOf(ANAND), QStringList{"401/6/900.00"});

    // The current line's voucher: every row of the party, uid and book.
    s->grid()->setCurrentRow(lineOf(*s, 302));
    s->deleteCurrent();
    EXPECT_FALSE(rowsOf(RAM).contains(Q("302/5/-450.00")));
    // The ledger line itself is not touched, so after the reload the cursor can return to voucher
    // 302, now without a bill-wise row.
    EXPECT_EQ(s->lines()[s->grid()->currentRow()].uid, 302);
    // An opening bill belongs to no voucher, so the single delete refuses it with the same message
    // as the voucher check.
    s->grid()->setCurrentRow(lineOf(*s, kOpeningUid));
    s->deleteCurrent();
    said("Opening Balance", "ZAV:Error");
    // The repairs are out of the tab order.
    EXPECT_EQ(s->button(Q("cmddelall"))->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s->button(Q("cmddelcur"))->focusPolicy(), Qt::NoFocus);
}

TEST_F(Recon, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;   // pictures only for tests/forms/accr/screenshot.sh
    // Uses the lines of the tests above, so the picture shows marked lines and extra entries
    // together.
    auto s = openRam();
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/due_lgr_recon.png"));
}

} // namespace
