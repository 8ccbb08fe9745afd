// The interest statements on the real server: the product-wise two-sided and Mahajani
// methods, "Fifo", the all-accounts runs with their storing on the account master, the method
// chooser and the agency's bill-to-bill interest, checked by hand in their cells.
#include "accrscreens.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "intcalc.h"
#include "intmethods.h"
#include "lbl.h"
#include "registry.h"
#include "reportrows.h"
#include "schedules.h"
#include "screenshot.h"
#include "screens.h"
#include "sqltext.h"
#include "pdfcheck.h"
#include "testdb.h"
#include "txt.h"
#include "xlobj.h"
#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QTest>
#include <QTimer>

namespace {

// Literals go through Latin-1, so the text passed here must stay within that character set.
QString Q(const char* s) { return QString::fromLatin1(s); }
// Turns rows into one std::string because gtest prints that readably in a failure message; each
// check on rows streams it so that a mismatch shows the whole statement.
std::string join(const QStringList& l) { return l.join(u'\n').toStdString(); }
// Builds the decimal from its text, so a rate such as "18" reaches a box exactly and never passes
// through a double.
QVariant dec(const char* s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

// The rows after the last column heading row.
QStringList body(const std::vector<ReportCell>& cells)
{
    // The loop has no break, so a heading repeated further down replaces the earlier one and just
    // the rows under the last heading come back. With no heading at all, at stays -1 and mid(0)
    // returns every row, title lines included.
    const QStringList all = reportRowsOf(cells);
    int at = -1;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].startsWith(Q("DATE|")) || all[i].startsWith(Q("PARTY|"))) at = i;
    QStringList out = all.mid(at + 1);
    return out;
}

// Fixture for the interest tests. Each test starts from emptied account and ledger tables with
// three schedules, two groups and three books, then adds its own accounts. In these tables a
// negative amount is a debit and a positive one a credit, for mas.opbal as well as zlgr.amt.
class Interest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        // Company name, address settings and financial year are fixed here so that the expected
        // rows do not depend on what an earlier test or the database left behind.
        for (const char* name : {"compadd1", "compadd2", "compcity"}) setSetting(Q(name), SettingValue::text(QString()));
        ctx().compname = Q("SHREE TEXTILES");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // udata is emptied along with the ledgers; grant() puts back the one right the tests need
        // at the end of SetUp.
        ok(Q("DELETE FROM mas; DELETE FROM zlgr; DELETE FROM olgr; DELETE FROM mbook; DELETE FROM msch; DELETE FROM magm; DELETE FROM udata"));
        // The ids matter: schedule 1 is debtors and 2 creditors, and book 1 is sales, 2 purchases
        // and 3 the bank. Tests refer to them by number, and credit days apply according to the
        // account's kind and the entry's book.
        ok(Q("INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2), (3, 'OTHERS', 0)"));
        ok(Q("INSERT INTO magm (id, name) VALUES (1, 'SURAT GROUP'), (2, 'OTHER GROUP')"));
        ok(Q("INSERT INTO mbook (id, name, book) VALUES (1, 'SALES', 'SLI'), (2, 'PURCHASE', 'PUR'), (3, 'BANK', 'BNK')"));
        // Comes after the msch insert, so that the schedule lists are built from the three rows
        // above.
        rebuildScheduleLists();
        grant(true);
    }
    void TearDown() override
    {
        clearScreens();
        DbTest::TearDown();
    }
    // Gives or removes the current user's 'amas' right, which decides whether a run may store rate
    // and credit days on the account master. The delete comes first, so repeated calls never leave
    // two rows.
    void grant(bool on)
    {
        ok(Q("DELETE FROM udata"));
        if (on) ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'amas', 1, 0)").arg(sqlq(ctx().usercd)));
    }
    // Takes one or more parenthesised tuples in the column order of the insert: account, date as
    // yyyymmdd, voucher, uid, book, amount, description, bill number. The text goes into the SQL
    // unchanged, so quotes belong in the caller's literal.
    void lines(const char* values) { ok(QStringLiteral("INSERT INTO zlgr (id_mas, date, vn, uid, id_mbook, amt, desa, bn) VALUES %1").arg(Q(values))); }
    // Message boxes seen so far, as "title:text". They add up over a test, so a test that runs
    // view() several times calls responder.clear() before a step whose boxes it compares exactly.
    QStringList boxes() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown())
            if (s.kind == u"box") out << s.title + u':' + s.text;
        return out;
    }
    // Reads rate and credit days straight from the table as "rate/days", for example "12.00/0",
    // bypassing whatever the screen holds. The query's result is ignored: a missing account or a
    // failed query gives an empty string, which then fails the comparison.
    QString stored(qint64 id)
    {
        QString out;
        (void)Connection::get(ctx().compcn)->forEachRow(QStringLiteral("SELECT intrate, crday FROM mas WHERE id = %1").arg(QString::number(id)),
                                                        [&](const RawRow& r) { out = QString::fromUtf8(r.bytes(0)) + u'/' + QString::fromUtf8(r.bytes(1)); });
        return out;
    }
    // Fills the screen as a user would. The party is chosen and left first and the boxes are set
    // afterwards, so the values passed here are the ones that stand when view() runs. Both
    // credit-day boxes get the same number, and the period goes back to the full year, so a test
    // wanting other values must set them after this call.
    static void setup(intcalc& s, qint64 account, const char* rate, int crday, int days, bool addDay)
    {
        s.partyList()->setSeleval(account);
        s.partyLeft();
        s.rateBox()->setValue(dec(rate));
        s.crdayBox()->setValue(QVariant::fromValue(Decimal(crday)));
        s.crdayRevBox()->setValue(QVariant::fromValue(Decimal(crday)));
        s.daysBox()->setValue(QVariant::fromValue(Decimal(days)));
        // Index 0 of the list means yes and index 1 no. Without the extra day, 01/04/2024 to
        // 31/03/2025 counts 364 days, with it 365.
        s.addDay()->setCurrentIndex(addDay ? 0 : 1);
        s.dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    // A debtor with an opening debit of 10,000 and a credit of 4,000 on 01/07/2024.
    void handAccount()
    {
        // The stored rate of 12 and credit days of 0 serve as the baseline: tests enter 18 on the
        // screen, so reading back "12.00/0" proves that nothing was stored and "18.00/..." that
        // the run did store.
        ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, id_magm, intrate, crday, pan) VALUES "
             "(1, 'RAM TRADERS', 'SURAT', -10000, 1, 1, 12, 0, 'ABCDE1234F')"));
        lines("(1, '20240701', 1, 1, 3, 4000, 'RECEIPT', '')");
    }
    zavtest::ReportFolder folder;
};

TEST_F(Interest, TwoSidedCheckedByHand)
{
    handAccount();
    intcalc s;
    setup(s, 1, "18", 0, 365, false);
    ASSERT_TRUE(s.view()) << join(boxes());
    const QStringList all = reportRowsOf(s.lastCells());
    EXPECT_TRUE(all.contains(Q(" STATEMENT FOR INTEREST @18.00% P.A. Credit Days :      0.00"))) << join(all);
    EXPECT_TRUE(all.contains(Q("RAM TRADERS, SURAT     FROM 01/04/2024 UPTO 31/03/2025"))) << join(all);
    EXPECT_TRUE(all.contains(Q("D E B I T||||||C R E D I T"))) << join(all);
    // Cr.Days 0: no "Side Less" line; the debit side is larger, no TDS below 5000.
    EXPECT_EQ(body(s.lastCells()),
              (QStringList{Q("01/04/2024|#|10000.00|364.00|9972.60||01/07/2024|RECEIPT|4000.00|273.00|2991.78"), QString(),
                           Q("||10000.00||9972.60||||4000.00||2991.78"), Q("Debit Product||6980.82|||||Sale Amt"),
                           Q("Interest Receivable ||1257.00|||||Pur Amt"), Q("DR Cur. Bal in Lgr||6000.00"), Q("Average Days: "), Q("Per Day Int.")}))
        << join(body(s.lastCells()));
    // The run stored the screen's rate and credit days, and the list holds them.
    EXPECT_EQ(stored(1).toStdString(), "18.00/0");
    EXPECT_EQ(s.accounts().front().intrate.toString(2).toStdString(), "18.00");
}

// A busy statement as its reader sees it: an opening debit of 99,99,99,999.99 and 70 receipts;
// every amount, product and total in full (never "###").
TEST_F(Interest, ABusyStatementPrintsEveryAmountWhole)
{
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, id_magm, intrate, crday, pan) VALUES "
         "(1, 'RAM TRADERS', 'SURAT', -999999999.99, 1, 1, 18, 0, '')"));
    QStringList receipts;
    // The day is 1 + i % 28, so it runs from 01 to 28 and is always a valid July date; voucher and
    // uid both take i and stay distinct.
    for (int i = 1; i <= 70; ++i)
        receipts << QStringLiteral("(1, '202407%1', %2, %2, 3, 1000, 'RECEIPT', '')").arg(QString::number(1 + i % 28).rightJustified(2, u'0'), QString::number(i));
    lines(receipts.join(u',').toUtf8().constData());
    intcalc s;
    setup(s, 1, "18", 0, 365, false);
    // Cleared so that the last opened file below can only be the workbook of this run.
    responder.clear();
    ASSERT_TRUE(s.view()) << join(boxes());
    ASSERT_FALSE(responder.opened().isEmpty());
    const QString pdf = QDir(folder.path()).filePath(Q("interest.pdf"));
    QString why;
    // The check goes through a converted PDF because a column that is too narrow shows up only
    // when the sheet is laid out; the cell values themselves would still be complete.
    ASSERT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
    EXPECT_TRUE(f.text.contains(Q("999999999.99"))) << f.text.toStdString();
    EXPECT_TRUE(f.text.contains(Q("70000.00"))) << "the receipts' total";
    // 999,999,999.99 less 70 receipts of 1,000 leaves 999,929,999.99.
    EXPECT_TRUE(f.text.contains(Q("999929999.99"))) << "the balance in the ledger";
    // At least 70 and not exactly 70, because the search also counts the string inside longer
    // amounts.
    EXPECT_GE(f.text.count(Q("1000.00")), 70);
}

TEST_F(Interest, PeriodCheckAndNothingToShow)
{
    handAccount();
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, id_magm) VALUES (2, 'EMPTY', 'SURAT', 0, 1, 1)"));
    // The line exists but its amount is zero, so this shows that having a ledger line is not
    // enough to count as a transaction.
    lines("(2, '20240801', 9, 9, 3, 0, 'ZERO', '')");
    intcalc s;
    setup(s, 1, "18", 30, 365, false);
    s.dateRange()->setRange(QDate(2024, 5, 2), QDate(2024, 5, 1));
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("Zav:error:Starting Date is Greater than upto Date ")});
    EXPECT_EQ(stored(1).toStdString(), "12.00/0");   // nothing stored
    // From = To is accepted.
    responder.clear();
    s.dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 1));
    EXPECT_TRUE(s.view()) << join(boxes());
    // An account with only a zero line and no opening: refused alone, passed over in a run.
    responder.clear();
    setup(s, 2, "18", 0, 365, false);
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:error:No transaction found")});
    responder.clear();
    // Both accounts belong to group 1. The run succeeds without a box, and the empty account
    // simply does not appear among the party headings.
    s.groupTick()->setChecked(true);
    s.groupList()->setSeleval(1);
    EXPECT_TRUE(s.view()) << join(boxes());
    EXPECT_TRUE(boxes().isEmpty()) << join(boxes());
    QStringList accounts;
    for (const QString& r : reportRowsOf(s.lastCells()))
        if (r.contains(Q("PAN:"))) accounts << r;
    EXPECT_EQ(accounts, QStringList{Q("RAM TRADERS, SURAT PAN:ABCDE1234F")});
    // A days-in-year of 0 is refused.
    responder.clear();
    // The products are divided by this number, so zero has to be stopped before any calculation;
    // the group tick is still on, so the check covers runs over many accounts too.
    s.daysBox()->setValue(QVariant::fromValue(Decimal(0)));
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:Error:Days in Year can not be Zero")});
}

// Opened where no account was accepted yet, the party list stands on none, and View asks for it
// before it stores or writes anything.
TEST_F(Interest, BothScreensAskForTheirPartyFirst)
{
    handAccount();
    intcalc single;
    ag_intcalc agency;
    // The two screens share only the ReportScreen base, so the party list and rate box are carried
    // as separate pointers and one loop can put both through the same steps.
    struct Case {
        const char* name;
        ReportScreen* screen;
        dropdownlst* party;
        txt* rate;
    } cases[] = {{"interest", &single, single.partyList(), single.rateBox()}, {"agency", &agency, agency.partyList(), agency.rateBox()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.party->seleval().toLongLong(), 0);
        EXPECT_TRUE(c.party->text1()->text().isEmpty());
        // With a rate entered, the missing party is what the refusal is about.
        c.rate->setValue(dec("18"));
        responder.clear();
        EXPECT_FALSE(c.screen->view());
        EXPECT_EQ(boxes(), QStringList{Q("ZAV:error:Select Party/Account")});
        EXPECT_EQ(stored(1).toStdString(), "12.00/0");
        EXPECT_TRUE(c.screen->lastCells().empty());
    }
}

// The method functions over lines, without the screen.
TEST_F(Interest, TdsEqualProductsAndSideLess)
{
    IntParams p;
    p.from = QDate(2024, 4, 1);
    p.to = QDate(2025, 3, 31);
    p.rate = Decimal(10);
    p.nodyear = 365;
    p.addDay = false;
    p.kind = IntParams::Kind::Creditor;
    p.bookType = {{2, Q("PUR")}};
    // Runs one method over the given lines and returns the printed rows with the summary. It
    // captures p by reference, so the changes to p further down take effect in later calls. The
    // column count must suit the method: 8 for Mahajani, 11 for the two-sided layout.
    const auto run = [&](const QVector<IntEntry>& l, const Decimal& opening, bool mahajani) {
        xmlobj rep;
        rep.nocolums = mahajani ? 8 : 11;
        rep.printcompname = false;
        rep.pg_varclear();
        IntSummary s = mahajani ? prdcmdDrCr(l, opening, p, &rep) : prdcmd1(l, opening, p, &rep);
        return std::make_pair(reportRowsOf(rep.cell), s);
    };
    // 50,000 credited for 365 days at 10 %: interest exactly 5000, payable.
    const QVector<IntEntry> exact = {{Q("20240331"), Q("PURCHASE"), Decimal(50000), 2, {}}};
    // Starting the period on the entry's own date makes it 365 days without the extra day, so the
    // product is the full 50,000 and the interest lands exactly on the 5,000 limit.
    p.from = QDate(2024, 3, 31);
    auto [rows, s] = run(exact, Decimal(), false);
    EXPECT_TRUE(rows.contains(Q("Interest Payable ||5000.00|||||Pur Amt|50000.00"))) << join(rows);
    EXPECT_FALSE(rows.join(u'\n').contains(Q("TDS @ 10%"))) << join(rows);
    // Without a report object the method prints nothing and only returns its figures. The summary
    // carries the TDS of 500 even though the detail leaves the line out at exactly 5,000.
    const IntSummary summary = prdcmd1(exact, Decimal(), p, nullptr);
    EXPECT_EQ(summary.direction().toStdString(), "Payable");
    EXPECT_EQ(summary.tds.toString(2).toStdString(), "500.00");
    // Above 5000 the detail prints the TDS line.
    auto [rows2, s2] = run({{Q("20240331"), Q("PURCHASE"), Decimal(50100), 2, {}}}, Decimal(), false);
    EXPECT_TRUE(rows2.contains(Q("TDS @ 10%||501.00"))) << join(rows2);
    // Equal products: two-sided receivable, Mahajani payable.
    const QVector<IntEntry> equal = {{Q("20240601"), Q("A"), Decimal(-100), 3, {}}, {Q("20240601"), Q("B"), Decimal(100), 3, {}}};
    // Compares the first cell only, the bar included, since the equal products leave no amount
    // worth matching.
    const auto starts = [](const QStringList& l, const char* text) {
        return std::any_of(l.begin(), l.end(), [text](const QString& r) { return r.startsWith(QString::fromLatin1(text) + u'|'); });
    };
    EXPECT_TRUE(starts(run(equal, Decimal(), false).first, "Interest Receivable ")) << join(run(equal, Decimal(), false).first);
    EXPECT_TRUE(starts(run(equal, Decimal(), true).first, "Interest Payable ")) << join(run(equal, Decimal(), true).first);
    // Cr.Days 30 on a creditor: the purchase side loses 50,000 x 30 / 365.
    p.crday = 30;
    // The opposite side has its own number of days. There is no debit entry here, so its row shows
    // the 10 days without an amount, and the net product is 50,000 - 4,109.59 = 45,890.41.
    p.crdayRev = 10;
    auto [rows3, s3] = run(exact, Decimal(), false);
    EXPECT_TRUE(rows3.contains(Q("Side Less 30||4109.59"))) << join(rows3);
    EXPECT_TRUE(rows3.contains(Q("Sal.Side Add: 10"))) << join(rows3);
    EXPECT_TRUE(rows3.contains(Q("Net Credit Product ||45890.41"))) << join(rows3);
}

TEST_F(Interest, MahajaniByHand)
{
    IntParams p;
    p.from = QDate(2024, 4, 1);
    p.to = QDate(2024, 4, 30);
    p.rate = Decimal(12);
    p.crday = 5;
    p.addDay = false;
    p.kind = IntParams::Kind::Debtor;
    p.bookType = {{1, Q("SLI")}, {3, Q("BNK")}};
    xmlobj rep;
    rep.nocolums = 8;
    rep.pg_varclear();
    // A debtor's sale loses the credit days (19 - 5), the opening and the receipt do not.
    const IntSummary s = prdcmdDrCr({{Q("20240421"), Q("RECEIPT"), Decimal(500), 3, {}}, {Q("20240411"), Q("SALE"), Decimal(-1000), 1, Q("B1")}},
                                    Decimal(-3000), p, &rep);
    // Products are in months of 30 days: 3000 x 29 / 30 = 2900, 1000 x 14 / 30 = 466.67, 500 x 9 /
    // 30 = 150. The net 3216.67 at 1 % a month gives 32.17, shown as 32. Interest per day is 4000
    // x 12 % / 365 = 1.32, and 32 divided by the unrounded figure gives the 24.33 average days.
    EXPECT_EQ(reportRowsOf(rep.cell),
              (QStringList{Q("01/04/24||#|29.00|3000.00||2900.00"), Q("11/04/24|B1|SALE|14.00|1000.00||466.67"), Q("21/04/24||RECEIPT|9.00||500.00||150.00"),
                           QString(), Q("||||4000.00|500.00|3366.67|150.00"), Q("Net Dr Product||3216.67|||Sale Amt|1000.00"),
                           Q("Interest Receivable ||32.00|||Pur Amt"), Q("DR Cur. Bal in Lgr||3500.00"), Q("Average Days: ||24.33"), Q("Per Day Int.||1.32")}))
        << join(reportRowsOf(rep.cell));
    EXPECT_EQ(s.direction().toStdString(), "Receivable");
}

TEST_F(Interest, AllAccountsSummaryAndStoring)
{
    handAccount();
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, id_magm, intrate, crday) VALUES (2, 'SHYAM SILK', 'UDHNA', 0, 1, 2, 9, 5), "
         "(3, 'ZERO A/C', 'SURAT', 0, 1, 1, 9, 5)"));
    lines("(2, '20240401', 2, 2, 3, 73000, 'ADV', '')");
    intcalc s;
    setup(s, 1, "18", 30, 365, false);
    // Replaces the 30 set by setup(), so that the heading shows 0.00 and the later storing is seen
    // as "18.00/0".
    s.crdayBox()->setValue(QVariant::fromValue(Decimal(0)));
    s.crdayRevBox()->setValue(QVariant::fromValue(Decimal(0)));
    s.scheduleTick()->setChecked(true);
    s.scheduleList()->setSeleval(1);
    s.summaryTick()->setChecked(true);
    // "Update..." No: nothing stored, each account at its own stored rate.
    ASSERT_TRUE(s.view()) << join(boxes());
    // The heading still quotes the screen's 18 %, while the rows below are worked out at 12 % and
    // 9 %. SHYAM SILK's 5 credit days do not shorten its 364, because its only entry is a receipt.
    EXPECT_EQ(stored(2).toStdString(), "9.00/5");
    const QStringList all = reportRowsOf(s.lastCells());
    EXPECT_TRUE(all.contains(Q("STATEMENT FOR INTEREST @18.00% P.A. Credit Days :      0.00"))) << join(all);
    EXPECT_TRUE(all.contains(Q("Schedule:DEBTORS     FROM 01/04/2024 UPTO 31/03/2025"))) << join(all);
    // 10,000 x 364/365 - 4,000 x 273/365 at 12 %: 838; 73,000 x 364/365 at 9 %: 6552, payable, TDS 655.
    EXPECT_EQ(body(s.lastCells()),
              (QStringList{Q("RAM TRADERS|SURAT|ABCDE1234F|10000.00|4000.00|6000.00|Dr|12.00|838.00|Receivable"), QString(),
                           Q("SHYAM SILK|UDHNA|||73000.00|73000.00|Cr|9.00|6552.00|Payable|655.00"), QString(),
                           Q("Total:|||10000.00|77000.00|67000.00|Cr||5714.00||655.00")}))
        << join(body(s.lastCells()));
    // Yes stores on every account of the selection, the passed-over one included.
    s.updateMaster()->setCurrentIndex(0);
    ASSERT_TRUE(s.view()) << join(boxes());
    for (qint64 id : {1, 2, 3}) EXPECT_EQ(stored(id).toStdString(), "18.00/0") << id;
    // Without the right: the statement, no change.
    ok(Q("UPDATE mas SET intrate = 7, crday = 1"));
    grant(false);
    responder.clear();
    ASSERT_TRUE(s.view()) << join(boxes());
    for (qint64 id : {1, 2, 3}) EXPECT_EQ(stored(id).toStdString(), "7.00/1") << id;
    EXPECT_EQ(s.lastCells().empty(), false);
}

TEST_F(Interest, RefusedUpdateRollsTheStoreBack)
{
    handAccount();
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, intrate, crday) VALUES (2, 'B PARTY', 'SURAT', -5, 1, 9, 5), (3, 'C PARTY', 'SURAT', -5, 1, 9, 5)"));
    // Makes the database itself refuse account 3 while 1 and 2 would be accepted, so the test
    // shows that the store is one transaction over the whole selection and not one per account.
    ok(Q("CREATE TRIGGER intcalc_refuse BEFORE UPDATE ON mas FOR EACH ROW BEGIN IF NEW.id = 3 THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'third account locked'; END IF; END"));
    intcalc s;
    setup(s, 1, "18", 0, 365, false);
    s.scheduleTick()->setChecked(true);
    s.scheduleList()->setSeleval(1);
    s.updateMaster()->setCurrentIndex(0);
    folder.clear();
    EXPECT_FALSE(s.view());
    // Dropped before the checks, as the trigger lives in the database and would otherwise refuse
    // updates in later tests as well.
    ok(Q("DROP TRIGGER intcalc_refuse"));
    EXPECT_TRUE(responder.sawText(Q("third account locked"))) << join(boxes());
    EXPECT_EQ(stored(1).toStdString(), "12.00/0");
    EXPECT_EQ(stored(2).toStdString(), "9.00/5");
    // A failed store also stops the run before any statement is built.
    EXPECT_TRUE(s.lastCells().empty());
}

TEST_F(Interest, FifoClosingLines)
{
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch, intrate, crday, pan) VALUES (1, 'RAM TRADERS', 'SURAT', 0, 1, 0, 0, ' P1 ')"));
    lines("(1, '20240401', 1, 1, 1, -1000, 'BILL 1', ''), (1, '20240701', 2, 2, 3, 1500, 'RECEIPT', '')");
    intcalc s;
    s.setFifo(true);
    setup(s, 1, "0", 0, 365, false);
    // A zero rate is refused ahead of the period check.
    s.dateRange()->setRange(QDate(2025, 1, 1), QDate(2024, 1, 1));
    EXPECT_FALSE(s.view());
    EXPECT_EQ(boxes(), QStringList{Q("ZAV:Eroor:Interest Rate is ZERO")});
    responder.clear();
    setup(s, 1, "12", 10, 365, false);
    ASSERT_TRUE(s.view()) << join(boxes());
    const QStringList all = reportRowsOf(s.lastCells());
    EXPECT_TRUE(all.contains(Q("INTEREST CALCULATION @12.00% P.A. Credit Days :     10.00, PAN:P1"))) << join(all);
    // A debtor: the debit entry loses the credit days (364 - 10), the credit counts plain days.
    // 1000 x 354 / 365 x 12 % = 116.3835...; 1500 x 273 / 365 x 12 % = 134.6301...
    EXPECT_EQ(body(s.lastCells()),
              (QStringList{Q("01/04/2024|BILL 1||1000.00|354.00||116.38"), Q("01/07/2024|RECEIPT|1500.00||273.00|134.63"),
                           Q("|T O T A L|1500.00|1000.00|    |134.63|116.38"), Q("|Closing Balance||    500.00 Cr"),
                           Q("|Closing Balance    |500.00"), Q("|Interest Payable|18.25"), Q("|Total|518.25"),
                           Q("|A.Days 37.00 P.Day Int.0.49")}))
        << join(body(s.lastCells()));
}

TEST_F(Interest, ChooserOpensTheMethods)
{
    ok(Q("INSERT INTO mas (id, name, city, opbal, id_msch) VALUES (1, 'RAM', 'SURAT', -100, 1)"));
    intcalc_mode m;
    struct Seen {
        bool fifo = false, mahajani = false, locked = false;
        QString days;
    } seen;
    // Finds the visible interest screen, notes its state and closes it. Without the reject() the
    // dialog opened by press() would stay up and the test would not go on.
    const auto look = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<intcalc*>(w); s && s->isVisible()) {
                seen = {s->isFifo(), s->isMahajani(), s->daysBox()->isReadOnly(), s->daysBox()->text().trimmed()};
                s->reject();
            }
    };
    // Queued before press(), because the look has to happen while the opened screen is still
    // showing; seen is filled by the time press() returns.
    QTimer::singleShot(0, look);
    m.press(2);   // "Fifo"
    EXPECT_TRUE(seen.fifo);
    EXPECT_FALSE(seen.mahajani);
    QTimer::singleShot(0, look);
    m.press(1);   // "Mahajani"
    EXPECT_FALSE(seen.fifo);
    EXPECT_TRUE(seen.mahajani);
    // Mahajani works on a fixed year of 360 days, so the days box must be read-only as well as
    // hold that number.
    EXPECT_TRUE(seen.locked);
    EXPECT_EQ(seen.days.toStdString(), "360");
    EXPECT_EQ(m.button(2)->text().toStdString(), "Fifo");
    EXPECT_FALSE(isOutsideSystem(Q("forms\\accr\\intcalc_mode")));
}

TEST_F(Interest, AgencyRowsByHand)
{
    const QDate from(2024, 4, 1);
    // A bill of 1000 on 01/05 settled by two receipts; one paid before its due date; a "part"
    // receipt of a bill outside the bills; a receipt of an older bill, left out.
    const QVector<AgOlgr> bills = {{Q("B1"), Q("20240501"), Q("20240501"), Decimal(-1000), {}, {}, {}},
                                   {Q("B2"), Q("20240601"), Q("20240601"), Decimal(-730), {}, {}, {}}};
    const QVector<AgOlgr> receipts = {{Q("B1"), Q("20240501"), Q("20240615"), Decimal(600), Decimal(5), {}, {}},
                                      {Q("B1"), Q("20240501"), Q("20240715"), Decimal(400), {}, {}, Decimal(4)},
                                      {Q("B2"), Q("20240601"), Q("20240611"), Decimal(730), {}, Decimal(2), {}},
                                      {Q("X PART"), Q("20240410"), Q("20240420"), Decimal(50), {}, {}, {}},
                                      {Q("OLD"), Q("20240310"), Q("20240420"), Decimal(70), {}, {}, {}}};
    // The period starts on 01/04/2024, credit is 30 days and the rate 18 % on a 365-day year. OLD
    // is dated 10/03/2024, before that start, and gets no row; X PART is dated inside the period
    // and is kept, with its days counted from its own date and no interest.
    const QVector<AgIntRow> rows = agencyInterestRows(bills, receipts, from, 30, Decimal(18), 365);
    QStringList got;
    for (const AgIntRow& r : rows)
        got << QStringList{r.bn, dtoc(r.duedate), r.dramt.toString(2), r.recamt.toString(2), r.hasDays ? QString::number(r.intdays) : QString(),
                           r.intamt.toString(2)}
                   .join(u'|');
    // B1 due 31/05: 15 days on 1000 = 7.40; B2 due 01/07, paid 11/06: -20 days = -7.20.
    EXPECT_EQ(got, (QStringList{Q("X PART|10/04/2024|0.00|50.00|10|0.00"), Q("B1|31/05/2024|1000.00|600.00|15|7.40"),
                                Q("B1|31/05/2024|0.00|400.00|45|0.00"), Q("B2|01/07/2024|730.00|730.00|-20|-7.20")}))
        << join(got);

    // An empty account: the total row and "Balance Interest 0.00"; the whole credit days stored.
    ok(Q("INSERT INTO mas (id, name, city, intrate, crday) VALUES (1, 'AGENCY PARTY', 'SURAT', 0, 0)"));
    // SetUp left olgr empty, so the account has neither bills nor receipts. Unlike the other
    // screen's "No transaction found", this one still prints a statement and stores the rate and
    // days.
    ag_intcalc s;
    s.partyList()->setSeleval(1);
    s.rateBox()->setValue(dec("18"));
    s.crdayBox()->setValue(QVariant::fromValue(Decimal(45)));
    ASSERT_TRUE(s.view()) << join(boxes());
    EXPECT_EQ(body(s.lastCells()), (QStringList{Q("Total"), Q("Balance Interest 0.00")})) << join(body(s.lastCells()));
    EXPECT_EQ(stored(1).toStdString(), "18.00/45");
}

// Only saves a picture of the screen at a fixed size for viewing; it checks nothing.
TEST_F(Interest, Picture)
{
    handAccount();
    intcalc s;
    s.resize(1366, 768);
    zavtest::shot(&s, "intcalc.png");
}

} // namespace
