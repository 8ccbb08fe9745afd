// The bank statement layouts run into a real bank book: the rows a statement stores and their
// status cells, a second import, the lock date and zero amounts, every layout's signature,
// first row, end rules and switches, the three kinds of file, rows that fail whole, and other
// desktops importing the same rows at once.
#include "banklayouts.h"
#include "bankslip.h"
#include "bankslipimport.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Literals pass through Latin-1, so text given here must stay within that set. A multi-byte UTF-8
// character would become several wrong ones and fail the comparisons.
QString Q(const char* s) { return QString::fromLatin1(s); }
// Turns one capital letter into a column number counted from 1: 'H' is 72 - 65 + 1 = 8. Two-letter
// columns such as AA cannot be written this way.
int col(char c) { return c - 'A' + 1; }

using L = ImportLayout;

// Fixture for imports into the bank book. A test starts with the five tables emptied, two parties
// (1 and 2), the bank's own account 101 and cash book 1, and `book` already read. Tests that
// change a row of mbook afterwards have to call readCashBook again, because the import is handed
// this object.
class BankImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tcbl", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger left behind by an earlier run that stopped half-way would refuse rows in
        // unrelated tests, so they are dropped before anything is stored.
        dropTriggers();
        // Account 101 and book 1 name each other through id_mbook and id_mas. The parties have
        // id_mbook 0, which sets them apart from a bank's account. Party 2 lets a message show
        // that the entry it names belongs to someone other than the party being imported.
        ok("INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1,'RAM TEXTILES','RING ROAD','SURAT',0),"
           "(2,'SHYAM SILK','','BOMBAY',0),(101,'HDFC BANK','','',1)");
        ok("INSERT INTO mbook (id, name, shrtnm, type, id_mas, booklock) VALUES (1,'HDFC BANK','HDFC','B',101,'')");
        // With this setting off, dvn is expected to start at 1 for the day. The test of all
        // layouts turns it on to see which of them number on from an earlier date.
        setSetting(Q("DVNCONTYN"), SettingValue::yesNo(false));
        ctx().branchcode = Q("3");
        // The working year has to cover the dates used in the statements, since rows outside it
        // are refused. The branch code set above comes back as id_mbrnch in the stored rows.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Must come after the insert into mbook, as the book is filled from that row.
        ASSERT_TRUE(readCashBook(1, book));
    }
    void TearDown() override
    {
        dropTriggers();
        DbTest::TearDown();
    }
    // IF EXISTS lets this run before, between and after the cases whether or not a trigger was
    // made. The bill-wise trigger olgr_refuse is not in the list; the test that creates it drops
    // it itself.
    void dropTriggers() { ok("DROP TRIGGER IF EXISTS zlgr_refuse; DROP TRIGGER IF EXISTS tcbl_refuse"); }
    // `option` is the layout's index in bankLayouts() and the literal 1 is the party the rows are
    // booked to. Most tests pass the same grid as source and as `status`, so messages are written
    // beside the rows while these are being read, as happens in a real workbook. Such a grid holds
    // statuses afterwards, and a second import needs a newly built one.
    ImportResult run(int option, const ImportGrid& g, ImportGrid& status, bool onlyReceipts = false)
    {
        return runBankImport(bankLayouts().at(option), book, 1, onlyReceipts, g, status);
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }
    // Collects the first column of each result row, so queries here join their columns into one
    // string. Expected lists are compared in order, which is why a query returning several rows
    // needs an ORDER BY.
    QStringList rows(const char* sql)
    {
        QStringList out;
        (void)db()->forEachRow(Q(sql), [&out](const RawRow& r) { out << QString::fromUtf8(r.bytes(0)); });
        return out;
    }
    // Read in SetUp and passed to each run. An UPDATE of mbook does not reach it until
    // readCashBook is called again, as the lock date cases do.
    CashBook book;
};

// An HDFC statement: A date text, B narration, C reference, E withdrawal, F deposit, from row 23.
struct Hdfc {
    ImportGrid g;
    // The first row layout 0 reads. Tests find a row's status cells as 23 plus its position in the
    // chain of row() calls.
    int next = 23;
    // This cell is what the layout is recognised by. Without a signature a run ends as NotStarted
    // and writes nothing.
    Hdfc() { g.set(1, 1, Q("HDFC BANK Ltd.   Page No .: 1")); }
    // Reference and amounts are cell values, so a test chooses between text, number and empty:
    // Q("000123") keeps its zeros, Decimal(456) is a number, and {} stands for an empty cell.
    // Columns are counted from 1, and column 4 is left unset. Returning the object allows the
    // calls to be chained.
    Hdfc& row(const char* date, const QString& narration, const XlValue& ref, const XlValue& w, const XlValue& d)
    {
        g.set(next, 1, QString::fromLatin1(date));
        g.set(next, 2, narration);
        g.set(next, 3, ref);
        g.set(next, 5, w);
        g.set(next, 6, d);
        ++next;
        return *this;
    }
    // Asterisks in the date column end the run as Completed. `next` is not moved on, so a row()
    // after end() would write over the marker; call it last.
    Hdfc& end()
    {
        g.set(next, 1, Q("********"));
        return *this;
    }
};

// 91 characters on purpose. The book row keeps three pieces of 30, cutting in the middle of a word
// where needed (the first piece ends in "RAM TEXTIL"), and the 91st character, the final L, is not
// stored.
const QString kNarr = QStringLiteral("NEFT CR-HDFC0000123-RAM TEXTILES-SURAT-AXIS BANK RING ROAD BRANCH-REF NO 889911-APRIL FINAL");

TEST_F(BankImportTest, AStoredHdfcRowAndItsLedgerRow)
{
    Hdfc h;
    // The two rows differ in each input form: a four-digit and a two-digit year, a reference as
    // text and as number, an amount as decimal and as text with Indian grouping. Both must end in
    // the same stored form, "1,23,456.50" as a withdrawal becoming -123456.50.
    h.row("05/04/2024", kNarr, Q("000123"), {}, Decimal::fromString(u"1500.50"))
        .row("06/04/24", Q("CHQ PAID"), Decimal(456), Q("1,23,456.50"), {})
        .end();
    const ImportResult res = run(0, h.g, h.g);
    EXPECT_EQ(int(res.end), int(ImportResult::End::Completed));
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 2, refused 0)"));
    // From the reference "000123" chqref keeps the zeros while vn becomes 123. The bank column is
    // empty for the receipt and holds the book's short name for the payment. CONCAT_WS leaves out
    // NULL values altogether, so a column that turned NULL would shorten the string and fail the
    // comparison.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', id_mbrnch, date, dvn, vn, chqref, amt, desa, desb, des3, bank, clear, clrdate, uid_parent=uid, "
                   "id_mas, cd) FROM tcbl ORDER BY uid"),
              (QStringList{QStringLiteral("3|20240405|1|123|000123|1500.50|") + kNarr.mid(0, 30) + u'|' + kNarr.mid(30, 30) + u'|' +
                               kNarr.mid(60, 30) + Q("||1|2024-04-05|1|1|"),
                           Q("3|20240406|1|456|456|-123456.50|CHQ PAID|||HDFC|1|2024-04-06|1|1|")}));
    // The ledger row takes just the first 30 characters of the narration. The reference and number
    // move to chqnar, with the book's short name put in front for a payment.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', z.id_mbook, z.id_mas, z.date, z.vn, z.amt, z.desa, z.chqnar) FROM zlgr z "
                   "JOIN tcbl t ON t.uid=z.uid ORDER BY z.uid"),
              (QStringList{Q("1|1|20240405|123|1500.50|") + kNarr.left(30) + Q("|REF.000123 Chq.123"),
                           Q("1|1|20240406|456|-123456.50|CHQ PAID|HDFC REF.456 Chq.456")}));
    // Compares each book row with the sum of its ledger rows. A book row with no ledger row gives
    // a NULL sum and is not counted here; the joined query above is what shows that both ledger
    // rows exist.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl t WHERE amt<>(SELECT SUM(amt) FROM zlgr z WHERE z.uid=t.uid AND z.id_mbook=t.id_mbook)"), Q("0"));
    for (int r : {23, 24}) {
        EXPECT_EQ(h.g.status(r, col('H')), Q("ok"));
        EXPECT_EQ(h.g.status(r, col('I')), Q("Updated"));
        EXPECT_EQ(h.g.status(r, col('J')), Q("Updated in ledger"));
    }
}

TEST_F(BankImportTest, ASecondImportStoresNothing)
{
    const QString longRef = QStringLiteral("NEFT/AXISP00123456789012345/RAMTEXTILES1");   // 40 characters
    ASSERT_EQ(longRef.size(), 40);
    // Builds a new grid on each call, because a run leaves its statuses in the grid it reads. The
    // rows cover the ways a known entry is found: a short number, a number too large to count as
    // one, a long text, and a payment.
    auto statement = [&] {
        Hdfc h;
        h.row("05/04/2024", Q("CHQ DEP"), Q("123"), {}, Decimal(5000))          // receipt, number of 3 digits
            .row("05/04/2024", Q("CHQ DEP"), Q("123"), {}, Decimal(5000))       // the same row again
            .row("05/04/2024", Q("NEFT"), Q("1234567"), {}, Decimal(700))       // a number above 999,999
            .row("05/04/2024", Q("RTGS"), longRef, {}, Decimal(900))
            .row("06/04/2024", Q("CHQ PAID"), Q("654"), Decimal(300), {})      // a payment
            .end();
        return h;
    };
    Hdfc first = statement();
    // Rows 1 and 2 are equal and yet both stored, so a row is not measured against what the same
    // run has just stored. Two equal deposits on one day can be genuine. The next run refuses
    // both.
    EXPECT_EQ(run(0, first.g, first.g).stored, 5) << "two equal rows of one workbook are both stored";
    Hdfc second = statement();
    const ImportResult res = run(0, second.g, second.g);
    EXPECT_EQ(res.stored, 0);
    EXPECT_EQ(res.refused, 5);
    const QString who = Q("05/04/2024, RAM TEXTILES RING ROAD SURAT");
    // The wording tells which test recognised the row. The receipts with number 123 are "already
    // entered", found by number. The number 1234567, the 40-character text and the payment 654 are
    // "already imported".
    const QStringList expected = {Q("Entry already entered ") + who, Q("Entry already entered ") + who, Q("Entry already imported ") + who,
                                  Q("Entry already imported ") + who, Q("Entry already imported 06/04/2024, RAM TEXTILES RING ROAD SURAT")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(second.g.status(23 + i, col('H')), Q("error"));
        EXPECT_EQ(second.g.status(23 + i, col('I')), expected[i]) << i;
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("5"));

    // A receipt known by number: one dated after the stored entry is new, one dated before it
    // is already entered; the entries of the later date, read first, still know the payment.
    ok("DELETE FROM tcbl WHERE vn=123 AND date='20240405' LIMIT 1");
    // One receipt 123 of 5 April is left in the book. The row of 6 April is later than that and is
    // stored as new; the row of 4 April is earlier and is refused. Its message gives 05/04/2024,
    // the date of the stored entry and not that of the row.
    Hdfc dated;
    dated.row("06/04/2024", Q("CHQ DEP"), Q("123"), {}, Decimal(5000))
        .row("04/04/2024", Q("CHQ DEP"), Q("123"), {}, Decimal(5000))
        .row("06/04/2024", Q("CHQ PAID"), Q("654"), Decimal(300), {})
        .end();
    run(0, dated.g, dated.g);
    EXPECT_EQ(dated.g.status(23, col('H')), Q("ok"));
    EXPECT_EQ(dated.g.status(24, col('I')), Q("Entry already entered ") + who);
    EXPECT_EQ(dated.g.status(25, col('I')), Q("Entry already imported 06/04/2024, RAM TEXTILES RING ROAD SURAT"));
}

TEST_F(BankImportTest, LockDateZeroAmountsAndOnlyReceipts)
{
    struct Case {
        const char* name;
        const char* lock;
        bool onlyReceipts;
        std::function<void(Hdfc&)> rows;
        ImportResult::End end;
        QStringList messages;   // column I of each row from 23, "-" for none
        int stored;
        // First day of the working year for the case; the loop derives the last day from it. The
        // default is the fixture's year.
        QDate yearFrom = QDate(2024, 4, 1);
    };
    // The lock is inclusive: with 20240405 the row of 5 April is refused and that of 6 April
    // stored. The value 20000401 counts as no lock. That case also moves the working year to 2000,
    // as its row would otherwise be refused for lying outside the year and prove nothing about the
    // lock.
    const Case cases[] = {
        {"the lock date itself is refused", "20240405", false,
         [](Hdfc& h) { h.row("05/04/2024", Q("A"), Q("1"), {}, Decimal(10)).row("06/04/2024", Q("B"), Q("2"), {}, Decimal(20)).end(); },
         ImportResult::End::Completed, {Q("Entry date is locked , Locked Entries upto 05/04/2024"), Q("Updated")}, 1},
        {"1 April 2000 locks nothing", "20000401", false,
         [](Hdfc& h) { h.row("01/04/2000", Q("A"), Q("1"), {}, Decimal(10)).end(); }, ImportResult::End::Completed, {Q("Updated")}, 1,
         QDate(2000, 4, 1)},
        {"the sixth zero amount ends the run", "", false,
         [](Hdfc& h) {
             // The zero amounts need not follow each other. Z1 is the first, a stored row comes
             // between, and the loop adds five more, which makes six at row 29. The run stops
             // there as WrongData, so row 30 has no status although it is a good row.
             h.row("05/04/2024", Q("Z1"), Q(""), {}, {}).row("05/04/2024", Q("A"), Q("1"), {}, Decimal(10));
             for (int i = 2; i <= 6; ++i) h.row("05/04/2024", Q("Z"), Q(""), Decimal(0), {});
             h.row("06/04/2024", Q("AFTER"), Q("9"), {}, Decimal(10)).end();
         },
         ImportResult::End::WrongData,
         {Q("Amount found zero"), Q("Updated"), Q("Amount found zero"), Q("Amount found zero"), Q("Amount found zero"),
          Q("Amount found zero"), Q("Amount found zero"), Q("-")},
         1},
        {"only receipts passes payments over, a known one is still marked", "", true,
         [](Hdfc& h) {
             // With onlyReceipts the new payment 77 is passed over without a status. The payment
             // REF1 matches entry 900, stored for party 2 before the run, and is still marked,
             // with that party's name in the message. This shows that the check for known entries
             // also reaches payments.
             h.row("05/04/2024", Q("PAID"), Q("77"), Decimal(10), {}).row("05/04/2024", Q("KNOWN"), Q("REF1"), Decimal(40), {})
                 .row("05/04/2024", Q("RECD"), Q("78"), {}, Decimal(10)).end();
         },
         ImportResult::End::Completed, {Q("-"), Q("Entry already imported 05/04/2024, SHYAM SILK  BOMBAY"), Q("Updated")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tcbl; DELETE FROM zlgr");
        ctx().dtbegfyr = c.yearFrom;
        // One year on and one day back: 1 April 2000 gives 31 March 2001.
        ctx().dtendfyr = c.yearFrom.addYears(1).addDays(-1);
        ok(QStringLiteral("UPDATE mbook SET booklock='%1'").arg(QLatin1String(c.lock)));
        ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mas, date, vn, amt, chqref) VALUES (900, 900, 1, 2, '20240405', 0, -40, 'REF1')");
        // The lock date just written to mbook takes effect through this reading. The earlier
        // `book` would still carry the lock of the previous case.
        ASSERT_TRUE(readCashBook(1, book));
        Hdfc h;
        c.rows(h);
        const ImportResult res = run(0, h.g, h.g, c.onlyReceipts);
        EXPECT_EQ(int(res.end), int(c.end));
        QStringList got;
        // hasStatus separates a row the run did not mark from one with a message, so "-" in the
        // expected list means that nothing was written beside it.
        for (int r = 23; r < 23 + c.messages.size(); ++r) got << (h.g.hasStatus(r) ? h.g.status(r, col('I')) : Q("-"));
        EXPECT_EQ(got, c.messages);
        EXPECT_EQ(res.stored, c.stored);
        EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl WHERE uid<>900"), QString::number(c.stored));
    }
}

// A statement that runs over the year's ends gives this year's books only this year's rows.
TEST_F(BankImportTest, RowsOutsideTheWorkingYearAreRefusedInTheirCells)
{
    Hdfc h;
    // Both boundary days belong to the year: 1 April 2024 and 31 March 2025 are stored, while 31
    // March 2024 and 5 April 2025 are refused. The dates are out of order on purpose; a refused
    // row does not end the run, and later rows are still judged on their own.
    h.row("31/03/2024", Q("BEFORE"), Q("11"), {}, Decimal(100))
        .row("01/04/2024", Q("FIRST DAY"), Q("12"), {}, Decimal(200))
        .row("15/03/2024", Q("BEFORE"), Q("13"), Decimal(300), {})
        .row("31/03/2025", Q("LAST DAY"), Q("14"), Decimal(400), {})
        .row("05/04/2025", Q("AFTER"), Q("15"), {}, Decimal(500))
        .end();
    const ImportResult res = run(0, h.g, h.g);
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 2, refused 3)"));
    const QString outside = Q("Date is out of Financial year 01/04/2024 To 31/03/2025");
    const QStringList expected = {outside, Q("Updated"), outside, Q("Updated"), outside};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.g.status(23 + i, col('H')), expected[i] == outside ? Q("error") : Q("ok"));
        EXPECT_EQ(h.g.status(23 + i, col('I')), expected[i]);
    }
    EXPECT_EQ(rows("SELECT CONCAT(date, ':', amt) FROM tcbl ORDER BY uid"), (QStringList{Q("20240401:200.00"), Q("20250331:-400.00")}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("2"));
}

// ---- the fifteen layouts ----

// Writes a statement row where the layout reads it.
void put(ImportGrid& g, const L& l, int r, const QDate& d, const char* narration, const char* ref, const Decimal& amount)
{
    // Date cells and date texts are different input to the import, so the row must carry the form
    // the layout expects: a real date, a text like 05-Apr-2024, or a text like 05/04/2024. Tests
    // that need the wrong form overwrite the cell afterwards.
    switch (l.dateKind) {
    case L::DateKind::Cell: g.set(r, l.dateCol, d); break;
    case L::DateKind::MonthText: g.set(r, l.dateCol, d.toString(Q("dd-MMM-yyyy"))); break;
    default: g.set(r, l.dateCol, d.toString(Q("dd/MM/yyyy"))); break;
    }
    g.set(r, l.narrationCol, QString::fromLatin1(narration));
    g.set(r, l.referenceCol, QString::fromLatin1(ref));
    // A layout with an amount column gets the absolute amount plus a DR or CR marker; the others
    // get it in the withdrawal or the deposit column. So -40 becomes 40 with "DR", or 40 under
    // withdrawals. Zero is not negative and goes in as a credit or deposit.
    if (l.amountCol) {
        g.set(r, l.amountCol, amount.abs());
        g.set(r, l.markerCol, amount.isNegative() ? Q("DR") : Q("CR"));
    } else {
        g.set(r, amount.isNegative() ? l.withdrawalCol : l.depositCol, amount.abs());
    }
}

// The signature cell and, for layouts that search one, the header row at 9.
void sign(ImportGrid& g, const L& l, bool header = true)
{
    const std::optional<XlRange> r = xlParseRange(l.signature.range);
    // The cell is made to fit the kind of test. An exact match gets the text itself, a beginning
    // gets more text after it, and the remaining kind gets upper case with a longer ending, which
    // passes only if case is ignored and extra text accepted.
    const QString t = l.signature.how == CellTest::How::Equals ? l.signature.text
                    : l.signature.how == CellTest::How::BeginsWith ? l.signature.text + Q(" SAMPLE")
                                                                    : l.signature.text.toUpper() + Q("EMENT OF ACCOUNT");
    // When signature and header are looked for in the same range, one cell serves as both. It is
    // put at row 9 and no second header is written. Otherwise the signature goes to the first cell
    // of its range.
    const bool searched = l.header && l.header->range == l.signature.range;
    g.set(searched ? 9 : r->r1, r->c1, t);
    // Passing header = false leaves the header row out, so a test can see where the layout begins
    // reading when its search finds nothing.
    if (header && l.header && !searched) {
        const std::optional<XlRange> h = xlParseRange(l.header->range);
        g.set(9, h->c1, l.header->text);
    }
}

TEST_F(BankImportTest, BankOfIndiaKnowsItsEntriesByNumberOrNarration)
{
    // A payment by number and a receipt without one: both "already entered" the second time.
    auto statement = [] {
        ImportGrid g;
        const L& l = bankLayouts()[1].read;
        sign(g, l);
        // The payment carries number 55. The receipt has no reference at all, so on the second
        // import its narration is what remains to know it by. Both give the same message here,
        // unlike option 0, where a known payment is "already imported".
        put(g, l, 19, QDate(2024, 4, 5), "CHQ 55 TO SHYAM", "55", Decimal(-300));
        put(g, l, 20, QDate(2024, 4, 5), "BY CLEARING RAM TEXTILES SURAT BRANCH", "", Decimal(800));
        return g;
    };
    ImportGrid first = statement();
    EXPECT_EQ(run(1, first, first).stored, 2);
    ImportGrid second = statement();
    EXPECT_EQ(run(1, second, second).stored, 0);
    for (int r : {19, 20}) EXPECT_EQ(second.status(r, col('I')), Q("Entry already entered 05/04/2024, RAM TEXTILES RING ROAD SURAT")) << r;
}

TEST_F(BankImportTest, EveryLayoutItsSignatureFirstRowEndAndSwitches)
{
    struct Case {
        const char* caption;
        const char* message;
        int firstRow;       // with a header at row 9 where the layout searches one
        // Written as column letter, colon and expected text, the cells separated by blanks. The
        // loop takes the string apart again to read the same cells from the grid.
        const char* cells;  // status cells of a stored row
        int clear;
        bool continuous;
        ImportResult::End end;
    };
    using E = ImportResult::End;
    // The order must be that of bankLayouts(), since the index picks both. Some layouts write two
    // cells instead of three, and the last one writes the ledger message before the "Updated" one
    // and no "ok".
    const Case cases[] = {
        {"HDFC", "HDFC", 23, "H:ok I:Updated J:Updated in ledger", 1, true, E::Completed},
        {"BANK OF INDIA", "Bank of India", 19, "H:ok I:Updated J:Updated in ledger", 0, false, E::WrongDate},
        {"Bank of Baroda", "Bank of Baroda", 11, "K:ok L:Updated M:Updated in ledger", 0, false, E::WrongDate},
        {"PNB FORMAT 1", "PUNJAB NATIONAL BANK", 10, "X:ok Y:Updated Z:Updated in ledger", 1, false, E::Completed},
        {"IDBI Bank", "IDBI", 7, "M:ok N:Updated O:Updated in ledger", 0, false, E::WrongDate},
        {"City Union Bank", "CITY UNION BANK", 17, "H:ok I:Updated J:Updated in ledger", 1, false, E::Completed},
        {"PUNB CC A/C", "PUNJAB NATIONAL BANK", 10, "X:ok Y:Updated Z:Updated in ledger", 1, false, E::Completed},
        {"SBI A/C", "STATE BANK OF INDIA", 10, "X:ok Y:Updated Z:Updated in ledger", 1, false, E::WrongDate},
        {"ICICI BANK", "ICICI", 8, "L:ok M:Updated N:Updated in ledger", 1, false, E::Completed},
        {"Axis Bank", "AXIS", 10, "K:ok L:Updated in ledger", 1, false, E::Completed},
        {"O.B.C.", "ORIENTAL BANK OF COMMERCE", 10, "X:ok Y:Updated Z:Updated in ledger", 1, false, E::Completed},
        {"Corporation Bank", "Corporation Bank", 6, "J:ok K:Updated L:Updated in ledger", 1, false, E::WrongDate},
        {"Canera Bank", "CANERA BANK", 16, "K:ok L:Updated in ledger", 1, true, E::Completed},
        {"Axis Bank Saving", "AXIS", 11, "T:ok U:Updated V:Updated in ledger", 1, false, E::Completed},
        {"Union Bank", "Union", 15, "L:Updated in ledger M:Updated", 1, true, E::Completed},
    };
    ASSERT_EQ(bankLayouts().size(), 15);
    // The setting is on for all layouts, yet it shows only in those marked continuous. Entry 900
    // of 1 April has dvn 7, so these store 8 and 9 on 5 April, while the others still begin the
    // day at 1 and 2.
    setSetting(Q("DVNCONTYN"), SettingValue::yesNo(true));
    for (int i = 0; i < 15; ++i) {
        const Case& c = cases[i];
        const L& l = bankLayouts()[i].read;
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(l.caption, QLatin1String(c.caption));
        ok("DELETE FROM tcbl; DELETE FROM zlgr");
        // Another date's entry of the year: the continuous layouts number on from it.
        ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mas, date, dvn, amt) VALUES (900, 900, 1, 2, '20240401', 7, 1)");

        // A workbook of another layout: its message, nothing written.
        ImportGrid other;
        // The row itself is good and stands where the layout would read it. Just the signature is
        // missing, so a refusal can come from nothing else.
        put(other, l, c.firstRow, QDate(2024, 4, 5), "NEFT", "11", Decimal(100));
        const ImportResult refused = run(i, other, other);
        EXPECT_EQ(int(refused.end), int(E::NotStarted));
        EXPECT_EQ(refused.error, QStringLiteral("Given file is not %1 excel format supported by software,").arg(QLatin1String(c.message)));
        EXPECT_FALSE(other.hasStatus(c.firstRow));

        ImportGrid g;
        sign(g, l);
        // A complete row directly above the first one. If the layout began a row too early, three
        // rows would be stored instead of two. It is left out when that row is 9, because sign()
        // may have put the header or signature there.
        if (c.firstRow - 1 != 9) put(g, l, c.firstRow - 1, QDate(2024, 4, 4), "ABOVE", "1", Decimal(1));   // never read
        put(g, l, c.firstRow, QDate(2024, 4, 5), "NEFT RAM", "11", Decimal(100));
        put(g, l, c.firstRow + 1, QDate(2024, 4, 5), "CHQ", "22", Decimal(-40));
        // The end: the layout's marker, else an empty row.
        const int end = c.firstRow + 2;
        // Each layout is ended by its own rule. One whose first rule is a date marker gets
        // asterisks. One that tests for an empty date and then for a net of zero gets a dated row
        // with 5 in both amount columns. The rest find nothing in this row and stop at the empty
        // date.
        if (l.ends.first().test == L::End::DateMarker) g.set(end, l.dateCol, Q("** END"));
        if (l.ends.first().test == L::End::EmptyDate && l.ends.size() > 1 && l.ends[1].test == L::End::ZeroNet) {
            put(g, l, end, QDate(2024, 4, 6), "NIL", "", Decimal(5));
            g.set(end, l.withdrawalCol, Decimal(5));
        }
        const ImportResult res = run(i, g, g);
        EXPECT_EQ(int(res.end), int(c.end));
        EXPECT_EQ(res.stored, 2);
        QStringList got, want;
        // Splits at a blank only when a letter and a colon follow. "H:ok I:Updated J:Updated in
        // ledger" therefore gives three parts, and the blanks inside "Updated in ledger" stay.
        for (const QString& part : QString::fromLatin1(c.cells).split(QRegularExpression(Q(" (?=[A-Z]:)")))) {
            want << part;
            got << part.left(2) + g.status(c.firstRow, col(part.at(0).toLatin1()));
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(rows("SELECT CONCAT_WS('|', clear, dvn) FROM tcbl WHERE uid<>900 ORDER BY uid"),
                  c.continuous ? (QStringList{QStringLiteral("%1|8").arg(c.clear), QStringLiteral("%1|9").arg(c.clear)})
                               : (QStringList{QStringLiteral("%1|1").arg(c.clear), QStringLiteral("%1|2").arg(c.clear)}));
        EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr z JOIN tcbl t ON t.uid=z.uid AND t.amt=z.amt"), Q("2"));
    }
}

TEST_F(BankImportTest, TheLayoutsDepartures)
{
    struct Case {
        const char* name;
        int option;
        std::function<void(ImportGrid&, const L&)> make;
        ImportResult::End end;
        QStringList amounts;    // the stored rows' amounts in order
        // Extra checks on the status cells of a case. It may be left empty, and the loop tests for
        // that before calling it.
        std::function<void(const ImportGrid&)> more;
    };
    using E = ImportResult::End;
    const Case cases[] = {
        {"PNB format 1: six empty dates in a row passed over, the seventh ends it", 3,
         [](ImportGrid& g, const L& l) {
             // Rows 11 to 16 are six empty dates, and the row at 17 is still read. Rows 19 to 25
             // are seven, so the run ends at 25 and the row at 26 is not stored.
             sign(g, l);
             put(g, l, 10, QDate(2024, 4, 5), "A", "1", Decimal(10));
             put(g, l, 17, QDate(2024, 4, 5), "B", "2", Decimal(20));   // after six empty rows
             put(g, l, 18, QDate(2024, 4, 5), "C", "3", Decimal(30));
             put(g, l, 26, QDate(2024, 4, 5), "D", "4", Decimal(40));   // after seven
         },
         E::WrongDate, {Q("10.00"), Q("20.00"), Q("30.00")}, {}},
        {"PNB cash credit: the seventh empty date of the run ends it", 6,
         [](ImportGrid& g, const L& l) {
             // Here the count is not reset by a stored row. Rows 11 to 13 make three, rows 15 to
             // 17 make six, and the single empty row 19 is the seventh, so the row at 20 is not
             // reached.
             sign(g, l);
             put(g, l, 10, QDate(2024, 4, 5), "A", "1", Decimal(10));
             put(g, l, 14, QDate(2024, 4, 5), "B", "2", Decimal(20));   // after three
             put(g, l, 18, QDate(2024, 4, 5), "C", "3", Decimal(30));   // after three more: six
             put(g, l, 20, QDate(2024, 4, 5), "D", "4", Decimal(40));   // after the seventh
         },
         E::WrongDate, {Q("10.00"), Q("20.00"), Q("30.00")}, {}},
        {"Axis: an empty amount completes the run, later rows unread", 9,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 10, QDate(2024, 4, 5), "A", "1", Decimal(10));
             // A date without an amount. In this layout that is the regular end of the statement,
             // not a zero amount to be marked as an error, and row 12 stays unread.
             g.set(11, l.dateCol, Q("05/04/2024"));
             put(g, l, 12, QDate(2024, 4, 5), "C", "3", Decimal(30));
         },
         E::Completed, {Q("10.00")}, {}},
        {"Axis saving: a net 0 completes the run", 13,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 11, QDate(2024, 4, 5), "A", "1", Decimal(-10));
             put(g, l, 12, QDate(2024, 4, 5), "B", "2", Decimal(25));
             // Deposit and withdrawal are both 25, so the net is 0 and the run completes at this
             // row without storing it.
             g.set(12, l.withdrawalCol, Decimal(25));
             put(g, l, 13, QDate(2024, 4, 5), "C", "3", Decimal(30));
         },
         E::Completed, {Q("-10.00")}, {}},
        {"Bank of Baroda without SrNo reads from 14; text amounts count 0", 2,
         [](ImportGrid& g, const L& l) {
             // Without its header the layout falls back to a fixed first row. The row at 13 must
             // get no status, and that at 14 is the first one stored.
             sign(g, l, false);
             put(g, l, 13, QDate(2024, 4, 4), "ABOVE", "1", Decimal(10));
             put(g, l, 14, QDate(2024, 4, 5), "A", "2", Decimal(20));
             g.set(14, col('I'), QDate(2024, 4, 9));
             put(g, l, 15, QDate(2024, 4, 5), "B", "3", Decimal());
             // The amount is text here, and this layout takes only numbers, so "1,500.00" counts
             // as 0 and the row is refused. The layout at option 0 does read such texts.
             g.set(15, l.depositCol, Q("1,500.00"));
         },
         E::WrongDate, {Q("20.00")},
         [](const ImportGrid& g) {
             EXPECT_EQ(g.status(15, col('L')), Q("Amount found zero"));
             EXPECT_FALSE(g.hasStatus(13));
         }},
        {"markers: Bank of India's empty one is a withdrawal", 1,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 19, QDate(2024, 4, 5), "A", "1", Decimal(10));
             // An empty marker makes the 10 a withdrawal, stored as -10.00. The row below was
             // written with "DR" and then changed to "Cr", so its 20 is stored as a receipt.
             g.set(19, l.markerCol, XlValue());
             put(g, l, 20, QDate(2024, 4, 5), "B", "2", Decimal(-20));
             g.set(20, l.markerCol, Q("Cr"));
         },
         E::WrongDate, {Q("-10.00"), Q("20.00")}, {}},
        {"markers: ICICI's Dr is a deposit", 8,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 8, QDate(2024, 4, 5), "A", "1", Decimal(10));
             // The spelling matters. "Dr" in mixed case gives +10.00, while the "DR" that put()
             // writes on the next row gives -20.00.
             g.set(8, l.markerCol, Q("Dr"));
             put(g, l, 9, QDate(2024, 4, 5), "B", "2", Decimal(-20));
             g.set(10, l.dateCol, Q("**"));
         },
         E::Completed, {Q("10.00"), Q("-20.00")}, {}},
        {"markers: IDBI's dr. is a withdrawal, its commas dropped", 4,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 7, QDate(2024, 4, 5), "A", "1", Decimal());
             // put() leaves a zero that is replaced by text. "1,23,456.50" with the marker "dr."
             // must come out as -123456.50, which needs both the commas removed and the lower-case
             // marker with its full stop understood.
             g.set(7, l.amountCol, Q("1,23,456.50"));
             g.set(7, l.markerCol, Q("dr."));
         },
         E::WrongDate, {Q("-123456.50")}, {}},
        {"Corporation Bank marks a zero amount in H and I", 11,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 6, QDate(2024, 4, 5), "ZERO", "1", Decimal());
             put(g, l, 7, QDate(2024, 4, 5), "B", "2", Decimal(20));
             g.set(8, l.dateCol, Q("05/04/2024"));   // text: no date cell
         },
         E::WrongDate, {Q("20.00")},
         [](const ImportGrid& g) {
             EXPECT_EQ(g.status(6, col('H')), Q("error"));
             EXPECT_EQ(g.status(6, col('I')), Q("Amount found zero"));
             EXPECT_TRUE(g.status(6, col('J')).isNull());
             EXPECT_EQ(g.status(7, col('J')), Q("ok"));
         }},
        {"Canera reads date cells and date texts alike", 12,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             put(g, l, 16, QDate(2024, 4, 5), "A", "1", Decimal(10));
             put(g, l, 17, QDate(2024, 4, 5), "B", "2", Decimal(20));
             // This row gets a real date cell in place of what put() wrote, and is stored as well.
             // The text in row 18 has the shape of a date, but February has no 31st; that ends the
             // run as WrongData, not WrongDate.
             g.set(17, l.dateCol, QDate(2024, 4, 6));
             g.set(18, l.dateCol, Q("31/02/2024"));
         },
         E::WrongData, {Q("10.00"), Q("20.00")}, {}},
        {"Union Bank's signature in any case", 14,
         [](ImportGrid& g, const L& l) {
             // Set by hand instead of through sign(), to try leading blanks and mixed case
             // together.
             g.set(1, 2, Q("  Statement of account"));
             put(g, l, 15, QDate(2024, 4, 5), "A", "1", Decimal(10));
             g.set(16, l.dateCol, Q("**"));
         },
         E::Completed, {Q("10.00")}, {}},
        {"SBI: a date text ends the run; backslashes leave the reference", 7,
         [](ImportGrid& g, const L& l) {
             sign(g, l);
             // The C++ literal holds one backslash, so the cell reads TRF\12 and the stored
             // reference has to be TRF12. The check after the loop reads it from the table, which
             // works because this case is the last one.
             put(g, l, 10, QDate(2024, 4, 5), "A", "TRF\\12", Decimal(10));
             g.set(11, l.dateCol, Q("05/04/2024"));
         },
         E::WrongDate, {Q("10.00")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied at the start of a case and not at its end. The rows of the last
        // case therefore remain for the query after the loop.
        ok("DELETE FROM tcbl; DELETE FROM zlgr");
        ImportGrid g;
        const L& l = bankLayouts()[c.option].read;
        c.make(g, l);
        const ImportResult res = run(c.option, g, g);
        EXPECT_EQ(int(res.end), int(c.end));
        EXPECT_EQ(rows("SELECT amt FROM tcbl ORDER BY uid"), c.amounts);
        if (c.more) c.more(g);
    }
    EXPECT_EQ(text("SELECT chqref FROM tcbl"), Q("TRF12"));
}

// ---- files ----

TEST_F(BankImportTest, OneStatementInThreeKindsOfFile)
{
    QTemporaryDir dir;
    const QString keep = ctx().progdir;
    // The program directory points to the temporary one while the files are imported, and is put
    // back at the end of the test for whatever runs later in the process.
    ctx().progdir = dir.path();
    XlWorkbook wb;
    XlSheet* s = wb.addSheet(Q("Statement"));
    s->setValue(1, 1, Q("HDFC BANK Ltd."));
    s->setValue(23, 1, Q("05/04/24"));
    s->setValue(23, 2, Q("NEFT FROM RAM TEXTILES"));
    s->setValue(23, 3, Q("000123"));
    s->setValue(23, 6, Decimal::fromString(u"1250.50"));
    s->setValue(24, 1, Q("06/04/24"));
    s->setValue(24, 2, Q("CHQ PAID"));
    s->setValue(24, 3, Decimal(456));
    s->setValue(24, 5, Q("1,23,456.50"));
    s->setValue(25, 1, Q("*** END ***"));
    const QString xlsx = dir.filePath(Q("hdfc.xlsx"));
    QString why;
    ASSERT_TRUE(xlWriteXlsx(wb, xlsx, &why)) << why.toStdString();
    const QString xls = dir.filePath(Q("hdfc.xls"));
    // The second file is converted from the first, so both hold the same cells and any difference
    // in the result comes from reading the format. The test needs a working converter for this
    // step.
    ASSERT_TRUE(xlOfficeConvert(xlsx, Q("xls"), xls, &why)) << why.toStdString();
    // An HTML page under an .xls name, as banks' web sites often deliver it. The reader has to go
    // by the content and not by the ending.
    const QString html = dir.filePath(Q("web.xls"));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A reference kept as text, as the bank's page marks it.
    QByteArray page = "<html><head><style>.t{mso-number-format:\"\\@\";}</style></head><body><table><tr><td>HDFC BANK Ltd.</td></tr>";
    // Rows 2 to 22 are 21 empty table rows, which place the first entry at row 23, where the
    // layout begins.
    for (int r = 2; r < 23; ++r) page += "<tr><td></td></tr>";
    page += "<tr><td>05/04/24</td><td>NEFT FROM RAM TEXTILES</td><td class=\"t\">000123</td><td></td><td></td><td>1,250.50</td></tr>"
            "<tr><td>06/04/24</td><td>CHQ PAID</td><td>456</td><td></td><td>1,23,456.50</td><td></td></tr>"
            "<tr><td>*** END ***</td></tr></table></body></html>";
    f.write(page);
    f.close();
    const QStringList expected = {Q("20240405|123|000123|1250.50|NEFT FROM RAM TEXTILES"), Q("20240406|456|456|-123456.50|CHQ PAID")};
    // Pairs each file with the place its statuses are saved. The .xlsx is written back in place;
    // the other two get a new .xlsx with _status added to their name.
    const std::pair<QString, QString> files[] = {{xlsx, xlsx}, {xls, dir.filePath(Q("hdfc_status.xlsx"))},
                                                 {html, dir.filePath(Q("web_status.xlsx"))}};
    for (const auto& [file, statuses] : files) {
        SCOPED_TRACE(file.toStdString());
        ok("DELETE FROM tcbl; DELETE FROM zlgr");
        // This local workbook hides the fixture's member of the same name, hence this->book in the
        // call below. It serves as both source and status target, as the grids do in the other
        // tests.
        ImportWorkbook book;
        ASSERT_TRUE(book.open(file, &why)) << why.toStdString();
        EXPECT_EQ(int(runBankImport(bankLayouts()[0], this->book, 1, false, book, book).end), int(ImportResult::End::Completed));
        QString savedTo;
        ASSERT_TRUE(book.save(&savedTo, &why)) << why.toStdString();
        EXPECT_EQ(savedTo, statuses);
        EXPECT_EQ(rows("SELECT CONCAT_WS('|', date, vn, chqref, amt, desa) FROM tcbl ORDER BY uid"), expected);
        // Reads the saved file again from disk, so the statuses are shown to be in the file and
        // not merely in memory.
        auto back = xlReadWorkbook(savedTo, &why);
        ASSERT_TRUE(back) << why.toStdString();
        for (int r : {23, 24}) {
            EXPECT_TRUE(back->sheet(0)->value(r, col('H')) == XlValue(Q("ok")));
            EXPECT_TRUE(back->sheet(0)->value(r, col('J')) == XlValue(Q("Updated in ledger")));
        }
    }
    ctx().progdir = keep;
}

// ---- rows stored whole ----

TEST_F(BankImportTest, AFailedStepLeavesNothingOfItsRow)
{
    struct Case {
        const char* name;
        const char* trigger;
        char cell;
        const char* text;
    };
    // The triggers act on the amount 777 alone, which the loop gives to the middle row, so its
    // neighbours show that the run goes on. In the last case the UPDATE succeeds but links
    // nothing; the import has to look at the outcome as well as at errors. The trailing blanks
    // belong to the messages.
    const Case cases[] = {
        {"the ledger row refused", "CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
                                   "IF NEW.amt=777 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF",
         'J', "Error Inserting Records ledger "},
        {"the uid_parent update refused", "CREATE TRIGGER tcbl_refuse BEFORE UPDATE ON tcbl FOR EACH ROW "
                                          "IF NEW.amt=777 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF",
         'J', "Error Inserting Records "},
        {"the book row refused", "CREATE TRIGGER tcbl_refuse BEFORE INSERT ON tcbl FOR EACH ROW "
                                 "IF NEW.amt=777 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF",
         'I', "Error Inserting Records"},
        {"the uid_parent update linking nothing", "CREATE TRIGGER tcbl_refuse BEFORE UPDATE ON tcbl FOR EACH ROW "
                                                  "IF NEW.amt=777 THEN SET NEW.uid_parent=0; END IF",
         'J', "Error Inserting Records "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tcbl; DELETE FROM zlgr");
        // Three cases use the same trigger name, and CREATE TRIGGER would fail while the earlier
        // one still exists.
        dropTriggers();
        ok(QLatin1String(c.trigger));
        Hdfc h;
        h.row("05/04/2024", Q("A"), Q("1"), {}, Decimal(100)).row("05/04/2024", Q("B"), Q("2"), {}, Decimal(777))
            .row("05/04/2024", Q("C"), Q("3"), {}, Decimal(300)).end();
        const ImportResult res = run(0, h.g, h.g);
        EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 2, refused 1)"));
        // The third row has dvn 2, not 3: a refused row does not use up a number of its day.
        EXPECT_EQ(rows("SELECT CONCAT(amt, ' ', dvn) FROM tcbl ORDER BY uid"), (QStringList{Q("100.00 1"), Q("300.00 2")}));
        // Counts book rows that are not linked to themselves or have no ledger row. The next query
        // covers the other direction, as a ledger row left over from the refused entry would make
        // three.
        EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl t WHERE uid_parent<>uid OR NOT EXISTS (SELECT 1 FROM zlgr z WHERE z.uid=t.uid)"), Q("0"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("2"));
        EXPECT_EQ(h.g.status(24, col('H')), Q("error"));
        EXPECT_EQ(h.g.status(24, col(c.cell)), QLatin1String(c.text));
        EXPECT_EQ(h.g.status(25, col('H')), Q("ok"));
        // A failed row must have ended its transaction. One left open would hold its locks and
        // take in whatever is written next on this connection.
        EXPECT_EQ(db()->scalar(Q("SELECT @@in_transaction")).toInt(), 0);
    }
}

// A stored row is a transaction of two texts: its start with its reads, then its book row, the
// row's link, its ledger row and its bill-wise row with the commit, the ledger and bill-wise rows
// naming the book row's own uid.
TEST_F(BankImportTest, ARowsWritesGoWithItsCommitInOneText)
{
    // With outvw set the party is kept bill by bill, so a stored row also writes to olgr. Without
    // it the third insert looked for below would not occur.
    ok("UPDATE mas SET outvw=1 WHERE id=1");
    for (const char* s : {"FIFO", "OSDATEEFF"}) setSetting(QLatin1String(s), SettingValue::yesNo(false));
    Hdfc h;
    h.row("05/04/2024", Q("NEFT FROM RAM"), Q("NEFT1"), {}, Decimal(1000))
        .row("05/04/2024", Q("PAID RAM"), Q("77"), Decimal(300), {})
        .row("06/04/2024", Q("NEFT FROM RAM"), Q("NEFT3"), {}, Decimal(400))
        .end();
    ImportResult res;
    const QStringList sent = sentDuring([&] { res = run(0, h.g, h.g); });
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 3, refused 0)"));
    int rows = 0;
    // Looks at each text that starts a transaction and at the one sent right after it. The bound i
    // + 1 keeps that second access inside the list. If the inserts were sent one at a time, the
    // next text would lack some of them or the final COMMIT.
    for (qsizetype i = 0; i + 1 < sent.size(); ++i) {
        if (!sent[i].startsWith(Q("START TRANSACTION"))) continue;
        ++rows;
        const QString& w = sent[i + 1];
        EXPECT_TRUE(w.contains(Q("Insert into tcbl")) && w.contains(Q("Insert into zlgr")) && w.contains(Q("Insert into olgr")) &&
                    w.endsWith(Q("COMMIT")))
            << qPrintable(w);
    }
    EXPECT_EQ(rows, 3) << qPrintable(sent.join(u'\n'));
    // Follows the uid through all three tables. Since the rows travel in one text, this shows that
    // the ledger and bill-wise rows received the uid their own book row was given.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.amt=t.amt JOIN olgr o ON o.uid=t.uid AND o.amt=t.amt "
                   "WHERE t.uid_parent=t.uid"),
              Q("3"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("3"));
}

// The entries of every day of the statement are read in one text before its first row; a row
// another desktop saves after that read is still refused under the book's lock, its entry named.
TEST_F(BankImportTest, TheDaysAreReadOnceAndARowSavedSinceIsStillRefused)
{
    // Passes statuses on to the grid and uses the first one written for row 23 as its cue. By then
    // the days have been read and the first row is stored, so the foreign entry falls exactly
    // between that read and the third row's turn.
    struct OtherDesktop : ImportStatus {
        ImportGrid& grid;
        int other = -1;
        bool saved = false;
        explicit OtherDesktop(ImportGrid& g) : grid(g) {}
        void write(int row, int c, const QString& text) override
        {
            grid.write(row, c, text);
            // Once the first row is stored, the other desktop imports the third.
            if (saved || row != 23) return;
            // Set before the insert, because row 23 has several status cells and each one calls
            // write() again.
            saved = true;
            // Same date, reference and amount as the third row, but booked to party 2. The message
            // can then show that the refusal names this entry. It goes through the second
            // connection, as a row from another desktop would.
            EXPECT_GE(Connection::get(other)->exec(Q("INSERT INTO tcbl (id_mbook, id_mas, `date`, chqref, amt, dvn, uid_parent) "
                                                     "VALUES (1, 2, '20240406', 'NEFT3', 400, 9, 0)")),
                      0);
        }
    };
    Hdfc h;
    h.row("05/04/2024", Q("NEFT FROM RAM"), Q("NEFT1"), {}, Decimal(1000))
        .row("06/04/2024", Q("NEFT FROM RAM"), Q("NEFT2"), {}, Decimal(300))
        .row("06/04/2024", Q("NEFT FROM RAM"), Q("NEFT3"), {}, Decimal(400))
        .row("07/04/2024", Q("NEFT FROM RAM"), Q("NEFT4"), {}, Decimal(500))
        .end();
    OtherDesktop status(h.g);
    status.other = zavtest::openConnection(ctx().compdatabase);
    ASSERT_GE(status.other, 0);
    ImportResult res;
    const QStringList sent = sentDuring([&] { res = runBankImport(bankLayouts().at(0), book, 1, false, h.g, status); });
    Connection::close(status.other);
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 3, refused 1)"));
    EXPECT_EQ(h.g.status(25, col('H')), Q("error"));
    EXPECT_EQ(h.g.status(25, col('I')), Q("Entry already imported 06/04/2024, SHYAM SILK  BOMBAY"));
    // The row NEFT3 in the book is the one of party 2. It was inserted without a ledger row, which
    // is why the ledger count below is 3 against 4 book rows.
    EXPECT_EQ(rows("SELECT CONCAT(chqref, ' ', id_mas) FROM tcbl ORDER BY chqref"),
              (QStringList{Q("NEFT1 1"), Q("NEFT2 1"), Q("NEFT3 2"), Q("NEFT4 1")}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("3"));
    // The days' entries: one read of the three days (a row's own tests name its amount).
    QStringList dayReads;
    // Separates the reading of the days from the test made for a single row, which also reads tcbl
    // but compares t.amt.
    for (const QString& t : sent)
        if (t.contains(Q("FROM tcbl t")) && !t.contains(Q("t.amt="))) dayReads << t;
    ASSERT_EQ(dayReads.size(), 1) << qPrintable(sent.join(u'\n'));
    // Four rows lie on three days; 6 April occurs twice in the statement and once in the list.
    EXPECT_TRUE(dayReads[0].contains(Q("t.date IN ('20240405','20240406','20240407')"))) << qPrintable(dayReads[0]);
}

// A statement imported here while two other desktops import the same rows: each row is stored
// once, by whichever desktop came first; the others refuse it as known.
TEST_F(BankImportTest, AStatementImportedHereAndByTwoOtherDesktopsAtOnceIsStoredOnce)
{
    constexpr int kRows = 60;
    Hdfc h;
    // Reference and amount both change with i, so no two rows of the statement are alike. A
    // duplicate in the table can then only come from two desktops storing the same row.
    for (int i = 0; i < kRows; ++i) h.row("10/05/2024", Q("NEFT"), QStringLiteral("NEFT%1").arg(i), {}, Decimal(1000 + i));
    h.end();
    std::vector<std::unique_ptr<QProcess>> others;
    for (int k = 0; k < 2; ++k) {
        others.push_back(std::make_unique<QProcess>());
        others.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The helper gets the connection file, the database, the first amount, the number of rows
        // and the prefix of the references. These must agree with the rows built above, or the
        // processes would not compete for the same entries.
        others.back()->start(QStringLiteral(BANK_IMPORTER),
                             {zavtest::dsnPath(), ctx().compdatabase, Q("1000"), QString::number(kRows), Q("NEFT")});
        ASSERT_TRUE(others.back()->waitForStarted());
    }
    const ImportResult res = run(0, h.g, h.g);
    // The run's event loop may have seen them end already.
    for (auto& p : others) {
        // waitForFinished returns false for a process that has already ended, so the state is
        // tested first.
        if (p->state() != QProcess::NotRunning) {
            ASSERT_TRUE(p->waitForFinished(120000));
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // How many rows are stored here depends on timing, so just the sum is fixed: each row must
    // have been either stored or refused.
    EXPECT_EQ(res.stored + res.refused, kRows) << qPrintable(res.statusText);
    for (int i = 0; i < kRows; ++i) {
        if (h.g.status(23 + i, col('H')) != Q("error")) continue;
        EXPECT_TRUE(h.g.status(23 + i, col('I')).startsWith(Q("Entry already imported 10/05/2024, RAM TEXTILES"))) << i;
    }
    // Sixty rows with sixty amounts mean that nothing was stored twice or lost. Sixty different
    // dvn values on one date mean that no two desktops took the same number.
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT amt), ' ', COUNT(DISTINCT dvn)) FROM tcbl"), Q("60 60 60"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl t JOIN zlgr z ON z.uid=t.uid AND z.amt=t.amt WHERE t.uid_parent=t.uid"), Q("60"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("60"));
}

// A party kept bill by bill: each stored row gets one new part of its whole amount, numbered after
// the parts of its day and past the part numbers its bill date already has.
TEST_F(BankImportTest, ABillByBillPartyGetsANewPartARow)
{
    ok("UPDATE mas SET outvw=1, id_magt=7 WHERE id=1");
    for (const char* s : {"FIFO", "OSDATEEFF"}) setSetting(QLatin1String(s), SettingValue::yesNo(false));
    // Two parts of 5 April already: a receipt stored as PART and a payment as PART1.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES (900,1,1,'20240405','PART','20240405',50,'C'),"
       "(901,1,1,'20240405','PART1','20240405',-60,'D')");
    Hdfc h;
    // PART and PART1 of 5 April are taken, so the three rows of that day get PART2, PART3 and
    // PART4, with receipts and payments in one sequence. The row of 6 April begins again with
    // PART.
    h.row("05/04/2024", Q("NEFT FROM RAM"), Q("NEFT1"), {}, Decimal(1000))
        .row("05/04/2024", Q("NEFT FROM RAM"), Q("NEFT2"), {}, Decimal(2000))
        .row("05/04/2024", Q("PAID RAM"), Q("77"), Decimal(300), {})
        .row("06/04/2024", Q("NEFT FROM RAM"), Q("NEFT3"), {}, Decimal(400))
        .end();
    const ImportResult res = run(0, h.g, h.g);
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 4, refused 0)"));
    // Every column of the rows, as a voucher saved by hand with a new part of its amount has them.
    QStringList all;
    (void)db()->forEachRow(Q("SELECT o.* FROM olgr o JOIN tcbl t ON t.uid=o.uid ORDER BY o.uid"), [&all](const RawRow& r) {
        // Turns a row into name=value pairs so that a difference names its column. The column euid
        // is left out of the comparison.
        QStringList v;
        for (unsigned i = 0; i < r.count; ++i)
            if (qstrcmp(r.names[i], "euid") != 0) v << QLatin1String(r.names[i]) + u'=' + r.text(i);
        all << v.join(u'|');
    });
    // Builds the whole expected row from the five values that vary. %3 stands for both the bill
    // date and the entry date, since a new part is dated as its entry. A column added to olgr has
    // to be added here too, as the query selects all of them.
    const auto part = [](const char* amt, const char* bn, const char* day, const char* cd, int uid) {
        return QStringLiteral("amt=%1|bcomm=0.00|bn=%2|bnadlamt=0.00|bndt=%3|cd=%4|crnote=0.00|crrem=|date=%3|desa=|desb=|disc=0.00|"
                              "drnote=0.00|drrem=|duedate=1990-01-01|id_magt=7|id_magy=0|id_mas=1|id_mas2=0|id_mbook=1|id_mbrnch=3|"
                              "intr=0.00|isnewadj=1|recamt=0.00|remark=|taxonamt=0.00|tds=0.00|uid=%5|vn=0|vndt=|billsett=0|"
                              "id_mas_adja=0|id_mas_adjb=0|id_mas_adjc=0|id_mas_adjd=0|id_mas_adje=0|adjamta=0.00|adjamtb=0.00|"
                              "adjamtc=0.00|adjamtd=0.00|adjamte=0.00|adjrema=|adjremb=|adjremc=|adjremd=|adjreme=|sretadj=0.00|"
                              "sretamt=0.00|tik=0|idxkey=|f_mbook=|id_uadd=|uaddtime=|id_uedit=|uedittime=")
            .arg(QLatin1String(amt), QLatin1String(bn), QLatin1String(day), QLatin1String(cd), QString::number(uid));
    };
    EXPECT_EQ(all, (QStringList{part("1000.00", "PART2", "20240405", "C", 1), part("2000.00", "PART3", "20240405", "C", 2),
                                part("-300.00", "PART4", "20240405", "D", 3), part("400.00", "PART", "20240406", "C", 4)}));

    // A refused bill-wise row takes its book and ledger rows with it and says so beside the row.
    ok("CREATE TRIGGER olgr_refuse BEFORE INSERT ON olgr FOR EACH ROW IF NEW.amt=777 THEN SIGNAL SQLSTATE '45000' "
       "SET MESSAGE_TEXT='refused'; END IF");
    Hdfc second;
    // The row of 777 is refused at its bill-wise insert, after its book and ledger rows. The row
    // after it still gets PART, so the refused one used up no part number.
    second.row("07/04/2024", Q("A"), Q("NEFT4"), {}, Decimal(777)).row("07/04/2024", Q("B"), Q("NEFT5"), {}, Decimal(500)).end();
    const ImportResult refused = run(0, second.g, second.g);
    ok("DROP TRIGGER olgr_refuse");
    EXPECT_EQ(refused.statusText, Q("PROCESS COMPLETED (stored 1, refused 1)"));
    EXPECT_EQ(second.g.status(23, col('J')), Q("Error updating Bill to Bill Entry"));
    // The LEFT JOIN would also list a book row without a bill-wise row. One result therefore means
    // that the book row of the refused entry is gone too.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', t.amt, o.bn) FROM tcbl t LEFT JOIN olgr o ON o.uid=t.uid WHERE t.date='20240407'"),
              QStringList{Q("500.00|PART")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr WHERE date='20240407'"), Q("1"));
}


// ---- the slip import: statements stored as bank slips ----

class SlipImportTest : public DbTest {
protected:
    // The same parties and book as for the bank book tests, but the rows go to tbslip and the book
    // is read by readSlipBook. Slips have a lock date of their own, bsliplock, beside booklock.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tbslip"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tbslip_refuse");
        ok("INSERT INTO mas (id, name, add1, city, id_mbook) VALUES (1,'RAM TEXTILES','RING ROAD','SURAT',0),(101,'HDFC BANK','','',1)");
        ok("INSERT INTO mbook (id, name, shrtnm, type, id_mas, booklock, bsliplock, bopbal) VALUES (1,'HDFC BANK','HDFC','B',101,'','',0)");
        ctx().branchcode = Q("3");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ASSERT_TRUE(bslip::readSlipBook(1, book));
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tbslip_refuse");
        DbTest::TearDown();
    }
    ImportResult run(int option, const ImportGrid& g, ImportGrid& status)
    {
        return runBankSlipImport(slipLayouts().at(option), book, 1, g, status);
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    QStringList rows(const char* sql)
    {
        QStringList out;
        (void)db()->forEachRow(Q(sql), [&out](const RawRow& r) { out << QString::fromUtf8(r.bytes(0)); });
        return out;
    }
    // Filled in SetUp; a test that changes bsliplock must read it again before its run.
    bslip::SlipBook book;
};

// A Bank of India statement: A serial, B date cell, C narration, D reference, E marker, F amount,
// from row 19.
struct BankOfIndia {
    ImportGrid g;
    int next = 19;
    // The signature for this layout stands in A2, and the text may go on after the bank's name.
    BankOfIndia() { g.set(2, 1, Q("Bank of India, Ring Road")); }
    BankOfIndia& row(const XlValue& serial, const XlValue& date, const char* narration, const char* ref, const char* marker, int amount)
    {
        g.set(next, 1, serial);
        g.set(next, 2, date);
        g.set(next, 3, Q(narration));
        g.set(next, 4, Q(ref));
        // An empty marker leaves the cell unset, as in a statement without one. The layout reads
        // that as a withdrawal.
        if (*marker) g.set(next, 5, Q(marker));
        g.set(next, 6, Decimal(amount));
        ++next;
        return *this;
    }
};

TEST_F(SlipImportTest, HdfcSlipsTheirNarrationsAndASecondRun)
{
    auto statement = [] {
        Hdfc h;
        h.row("05/04/2024", Q("NEFT-N123-RAMESH TEXTILES-SURAT"), Q("N123"), {}, Decimal(1500))
            .row("05/04/2024", Q("NEFT-N124"), Q("N124"), {}, Decimal(200))
            .row("05/04/2024", Q("UPI/998877/RAM"), Q("UPI998877"), {}, Decimal(300))
            .row("06/04/2024", Q("CHQ DEP"), Q("000456"), {}, Q("2,500.00"))
            .row("06/04/2024", Q("CHQ PAID"), Q("789"), Decimal(700), {})
            .end();
        return h;
    };
    Hdfc first = statement();
    const ImportResult res = run(0, first.g, first.g);
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 5, refused 0)"));
    // The '<' after desa makes the end of the text visible, so an empty narration can be told from
    // a missing one. References that are not numbers give vn 0, while "000456" gives 456 and keeps
    // its zeros in chqref.
    EXPECT_EQ(rows("SELECT CONCAT_WS('|', id_mbook, date, id_mas, id_magt, bank, vn, vndt, amt, chqref, CONCAT(desa, '<'), slipno, id_mbrnch, "
                   "uid_parent=uid, transfer, uid_tcbl, issettel) FROM tbslip ORDER BY uid").join(u'\n').toStdString(),
              (QStringList{Q("1|20240405|1|0||0||1500.00|N123|RAMESH TEXTILES SURAT<|0|3|1|1|0|0"),
                           Q("1|20240405|1|0||0||200.00|N124|<|0|3|1|1|0|0"),
                           Q("1|20240405|1|0||0||300.00|UPI998877|UPI/998877/RAM<|0|3|1|1|0|0"),
                           Q("1|20240406|1|0||456||2500.00|000456|<|0|3|1|1|0|0"),   // "CHQ " is a transfer code too
                           Q("1|20240406|1|0|HDFC|789||-700.00|789|<|0|3|1|1|0|0")}).join(u'\n').toStdString());
    // The narration as written: each part with its blank (the column drops the trailing one).
    EXPECT_EQ(BankSlipImport::hdfcNarration(Q("NEFT-N123-RAMESH TEXTILES-SURAT")), Q("RAMESH TEXTILES SURAT "));
    // The transfer code and the reference are dropped, and each remaining part is followed by a
    // blank, also the last. The narration UPI/998877/RAM has no dashes and is stored whole in the
    // rows above.
    EXPECT_EQ(first.g.status(23, col('H')), Q("ok"));
    EXPECT_EQ(first.g.status(23, col('I')), Q("Updated"));
    EXPECT_EQ(first.g.status(23, col('J')), QString()) << "a slip has no ledger cell";

    Hdfc second = statement();
    EXPECT_EQ(run(0, second.g, second.g).stored, 0);
    const QString who = Q("05/04/2024, RAM TEXTILES RING ROAD SURAT");
    const QString who6 = Q("06/04/2024, RAM TEXTILES RING ROAD SURAT");
    // The same division as in the bank book: the receipt with number 456 is "already entered", and
    // the others, among them the payment 789, are "already imported".
    const QStringList expected = {Q("Entry already imported ") + who, Q("Entry already imported ") + who, Q("Entry already imported ") + who,
                                  Q("Entry already entered ") + who6, Q("Entry already imported ") + who6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(second.g.status(23 + i, col('H')), Q("error")) << i;
        EXPECT_EQ(second.g.status(23 + i, col('I')), expected[i]) << i;
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbslip"), Q("5"));
}

TEST_F(SlipImportTest, BankOfIndiaMarkersAndItsEnds)
{
    const QDate d(2024, 4, 5);
    struct Case {
        const char* name;
        std::function<void(BankOfIndia&)> tail;
        const char* status;
        int stored;
    };
    // The order of the end tests shows in the first two cases. With a date and no serial the run
    // completes; with both missing the date is tested first and the run ends as wrong date. In the
    // third case six zero amounts are refused and the sixth stops the run.
    const Case cases[] = {
        {"an empty serial completes", [](BankOfIndia& b) { b.row(XlValue(), QDate(2024, 4, 7), "X", "", "CR", 50); },
         "PROCESS COMPLETED (stored 2, refused 0)", 2},
        {"an empty date before the serial's test", [](BankOfIndia& b) { b.row(XlValue(), XlValue(), "", "", "", 0); },
         "PROCESS TERMINATED WRONG DATE FOUND IN IMPORT (stored 2, refused 0)", 2},
        {"the sixth zero amount", [d](BankOfIndia& b) {
             for (int i = 0; i < 6; ++i) b.row(Decimal(3 + i), d, "ZERO", "", "CR", 0);
         }, "PROCESS TERMINATED WRONG DATA FOUND (stored 2, refused 6)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok("DELETE FROM tbslip");
        BankOfIndia b;
        b.row(Decimal(1), d, "BY CLEARING", "77", "", 400).row(Decimal(2), d, "BY TRANSFER", "", "CR", 900);
        c.tail(b);
        const ImportResult res = run(1, b.g, b.g);
        EXPECT_EQ(res.statusText, QLatin1String(c.status));
        // The first row has a reference and an empty marker, so its 400 is stored as -400.00 with
        // the book's short name. Transfer stays 0 for both, even for the narration "BY TRANSFER".
        EXPECT_EQ(rows("SELECT CONCAT_WS('|', amt, bank, vn, transfer) FROM tbslip ORDER BY uid"),
                  (QStringList{Q("-400.00|HDFC|77|0"), Q("900.00||0|0")}))
            << "an empty marker is a withdrawal";
    }
    // Known again: by number of either sign, else by the narration's head on the date.
    BankOfIndia again;
    // Relies on the two slips the last case left in the table. The first row is recognised by its
    // number 77; the second has no reference and is recognised by its narration on that date.
    again.row(Decimal(1), d, "BY CLEARING", "77", "", 400).row(Decimal(2), d, "BY TRANSFER", "", "CR", 900);
    run(1, again.g, again.g);
    const QString who = Q("05/04/2024, RAM TEXTILES RING ROAD SURAT");
    EXPECT_EQ(again.g.status(19, col('I')), Q("Entry already entered ") + who);
    EXPECT_EQ(again.g.status(20, col('I')), Q("Entry already entered ") + who);
}

TEST_F(SlipImportTest, TheSlipLockAndARefusedRowLoseNothing)
{
    ok("UPDATE mbook SET bsliplock='20240405' WHERE id=1");
    // Needed after the UPDATE, because the lock date reaches the import through `book`.
    ASSERT_TRUE(bslip::readSlipBook(1, book));
    // The trigger fires on UPDATE, so the slip is already inserted when the step after it fails.
    // The row must then be taken back as a whole.
    ok("CREATE TRIGGER tbslip_refuse BEFORE UPDATE ON tbslip FOR EACH ROW "
       "IF NEW.amt=777 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    Hdfc h;
    h.row("05/04/2024", Q("A"), Q("A1"), {}, Decimal(100))
        .row("06/04/2024", Q("B"), Q("B1"), {}, Decimal(777))
        .row("06/04/2024", Q("C"), Q("C1"), {}, Decimal(300))
        .end();
    const ImportResult res = run(0, h.g, h.g);
    EXPECT_EQ(res.statusText, Q("PROCESS COMPLETED (stored 1, refused 2)"));
    EXPECT_EQ(h.g.status(23, col('I')), Q("Entry date is locked , Locked Entries upto 05/04/2024"));
    EXPECT_EQ(h.g.status(24, col('H')), Q("error"));
    // For slips the message stands in I, directly beside the "error", as there is no ledger cell.
    // In the bank book a failure at the same step is reported in J.
    EXPECT_EQ(h.g.status(24, col('I')), Q("Error Inserting Records"));
    EXPECT_EQ(rows("SELECT CONCAT(amt, ' ', uid_parent=uid) FROM tbslip ORDER BY uid"), QStringList{Q("300.00 1")});
    EXPECT_EQ(db()->scalar(Q("SELECT @@in_transaction")).toInt(), 0);
}

} // namespace
