// The stored functions of the company-year database: installed by func and func2 on the real
// server and called there.
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "testdb.h"

// Checks on the real server the SQL functions that func and func2 install. The suite setup
// installs them once, then the tests call them through plain SELECT statements and compare the
// results as text or as row ids. Stepping builds on the same setup and adds a small set of rows
// whose order is known, so that a step from one uid must give one certain other uid. Those rows
// are loaded once and shared by its tests, so a test that adds rows has to take them out again.
class StoredFunctions : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        func();
        func2();
        // quiet lives on this function's stack, so it is detached before the assertion below,
        // which returns at once when it fails and would otherwise leave a pointer to a dead
        // object.
        msg::setResponder(nullptr);
        ASSERT_TRUE(quiet.shown().isEmpty()) << qPrintable(quiet.texts().join(u'\n'));
    }
    // The value of one expression on the server; "<null>" for null.
    QString eval(const QString& expr)
    {
        // The server turns null into the text <null>, so an invalid QVariant here means that the
        // query failed and not that the function returned null. The cast lets dates and numbers be
        // compared as text.
        const QVariant v = db()->scalar(QStringLiteral("SELECT COALESCE(CAST(%1 AS CHAR), '<null>')").arg(expr));
        EXPECT_TRUE(v.isValid()) << qPrintable(expr) << ": " << qPrintable(db()->lastError());
        return v.toString();
    }
    int functionCount(const QString& name)
    {
        return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME=%2")
                                .arg(sqlq(ctx().compdatabase), sqlq(name)))
            .toInt();
    }
};

TEST_F(StoredFunctions, ValueFunctionsByCase)
{
    // The less obvious results: c8toc only cuts and joins, so an empty text still gives the two
    // slashes, while c8tod gives null for whatever is no full calendar date. iif takes only 1 as
    // true, so 2 and -1 give No. str drops trailing zeros, pads on the left and cuts at the width:
    // 456.891 becomes 456.89 at two decimals, and width 5 leaves 456.8. The brackets make the
    // padding visible.
    const struct {
        const char* expr;
        const char* want;
    } cases[] = {
        {"c8toc('20140331')", "31/03/2014"},
        {"c8toc('')", "//"},
        {"c8toc(NULL)", "<null>"},
        {"c8tod('20140331')", "2014-03-31"},
        {"c8tod('20141301')", "<null>"},
        {"c8tod('')", "<null>"},
        {"c8tod('2014')", "<null>"},
        {"c8tod('20140231')", "<null>"},
        {"c8tod('20140200')", "<null>"},
        {"c8tod('2014AB01')", "<null>"},
        {"c8tod('20240229')", "2024-02-29"},
        {"iif(1, 'Yes', 'No')", "Yes"},
        {"iif(0, 'Yes', 'No')", "No"},
        {"iif(2, 'Yes', 'No')", "No"},
        {"iif(-1, 'Yes', 'No')", "No"},
        {"iif(NULL, 'Yes', 'No')", "No"},
        {"iif(5 > 3, 'C', 'D')", "C"},
        {"CONCAT('[', str(12.5, 8, 2), ']')", "[    12.5]"},
        {"CONCAT('[', str(15.00, 8, 2), ']')", "[      15]"},
        {"CONCAT('[', str(15.50, 8, 2), ']')", "[    15.5]"},
        {"CONCAT('[', str(-3, 5, 0), ']')", "[   -3]"},
        {"CONCAT('[', str(456.891, 5, 2), ']')", "[456.8]"},
        {"CONCAT('[', str(1234.567, 12, 2), ']')", "[     1234.57]"},
        {"CONCAT('[', str(42, 0, 0), ']')", "[]"},
        {"str(NULL, 5, 2)", "<null>"},
        {"BillSundMode(1)", "(-)"},
        {"BillSundMode(3)", "Both"},
        {"BillSundMode(4)", "Error"},
        {"BillSundMode(NULL)", "Error"},
        {"BillSundType(1)", "%"},
        {"BillSundType(2)", "P.Pcs,Kg"},
        {"BillSundType(7)", "Policy Add (Sec.)"},
        {"BillSundType(0)", "Error"},
        {"BillSundType(8)", "Error"},
        {"BillSundCMethod(2)", "Gross"},
        {"BillSundCMethod(3)", "Error"},
        {"BillSund2Method(1)", "Item"},
        {"BillSund2Method(2)", "Invoice"},
        {"BillSund2Method(NULL)", "Error"},
        {"StampPrnt(5)", "PLAIN W/S"},
        {"StampPrnt(7)", "GOLD"},
        {"MasInvType(3)", "SEZ without Payment"},
        {"MasInvType(9)", "Regular"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(QString::fromLatin1(c.expr)), QString::fromLatin1(c.want)) << c.expr;
    // Names match without case, as in the screens' SQL.
    EXPECT_EQ(eval(QStringLiteral("C8TOC('20250401')")), QStringLiteral("01/04/2025"));
}

TEST_F(StoredFunctions, FunctionsCarryTheDefinerAndReinstallCleanly)
{
    // The suite setup has already installed everything, so these calls install over existing
    // functions and must do so without a message.
    func();
    func2();
    EXPECT_TRUE(responder.shown().isEmpty());
    for (const StoredFunction& f : valueFunctions() + secondFunctions()) {
        EXPECT_EQ(functionCount(f.name), 1) << qPrintable(f.name);
        // Both sides come from the server as user@host, so the check fits whichever account the
        // tests connect with.
        EXPECT_EQ(db()->scalar(QStringLiteral("SELECT DEFINER FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME=%2")
                                   .arg(sqlq(ctx().compdatabase), sqlq(f.name)))
                      .toString(),
                  db()->scalar(QStringLiteral("SELECT CURRENT_USER()")).toString());
    }
    // func also carries the voucher-stepping functions.
    for (const SteppingFunction& f : steppingFunctions()) EXPECT_EQ(functionCount(QString::fromLatin1(f.name)), 1) << f.name;
}

TEST_F(StoredFunctions, RefusedRequestShowsItsTextAndStopsTheInstaller)
{
    // zt_after has to be absent at the start, because its count of 0 at the end is the proof that
    // the installer stopped at zt_broken.
    ok(QStringLiteral("DROP FUNCTION IF EXISTS zt_after"));
    QList<StoredFunction> list{
        {QStringLiteral("zt_before"), QStringLiteral("CREATE DEFINER=`root`@`localhost` FUNCTION `zt_before`() RETURNS INT RETURN 1")},
        {QStringLiteral("zt_broken"), QStringLiteral("CREATE DEFINER=`root`@`localhost` FUNCTION `zt_broken`() RETURNS INT RETURN nosuchword here")},
        {QStringLiteral("zt_after"), QStringLiteral("CREATE DEFINER=`root`@`localhost` FUNCTION `zt_after`() RETURNS INT RETURN 3")},
    };
    EXPECT_FALSE(installFunctions(list));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kError);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Error:") + list[1].request());
    // CREATE FUNCTION commits by itself, so a function installed ahead of the refused one stays.
    EXPECT_EQ(functionCount(QStringLiteral("zt_before")), 1);
    EXPECT_EQ(functionCount(QStringLiteral("zt_broken")), 0);
    EXPECT_EQ(functionCount(QStringLiteral("zt_after")), 0);
}

// Stepping over the catalogue's tydoish and togrh: one book and branch, ordered by date, number and uid.
class Stepping : public StoredFunctions {
protected:
    // This hides the base class's static function of the same name, and the test framework calls
    // only this one, so the installation has to be called from here.
    static void SetUpTestSuite()
    {
        StoredFunctions::SetUpTestSuite();
        Connection* c = Connection::get(ctx().compcn);
        // Within branch 1 and book 5 the tydoish order is 11, 10, 12, against the order of the
        // uids; 13 differs only by its branch and 14 by its book, so neither may ever be reached.
        // For topenh the order by number is 31, 30, 33, 32.
        ASSERT_GT(c->exec(QStringLiteral(
                      "DELETE FROM tydoish; DELETE FROM togrh;"
                      "INSERT INTO tydoish (uid,id_mbrnch,id_mbook,`date`,slno) VALUES (10,1,5,'20240410',2),(11,1,5,'20240410',1),(12,1,5,'20240501',1),(13,2,5,'20240415',1),(14,1,6,'20240420',1);"
                      "INSERT INTO togrh (uid,id_mbrnch,id_mbook,`date`,psno,FOLDRECTYPE) VALUES (20,1,5,'20240410','10',1),(21,1,5,'20240410','9',1),(22,1,5,'20240410','11',2),"
                      "(23,1,5,'20240410','',3),(24,1,5,'20240410','A12',3),(25,1,5,'20240410','7',3);"
                      // A slip saved by its entry keeps its number as typed, a copied slip has it right-aligned in ten.
                      "DELETE FROM topenh; INSERT INTO topenh (uid,id_mbrnch,id_mbook,`date`,psno) VALUES (30,1,5,'20240410','         2'),"
                      "(31,1,5,'20240410','1'),(32,1,5,'20240410','        10'),(33,1,5,'20240410','3')")),
                  0);
    }
    // unq2 is the uid to step from, 0 when there is none. The result is a uid, or -99 when there
    // is no document that way. extra goes in as raw SQL after the last argument, so it must begin
    // with its own comma.
    int step(const QString& fn, int unq2, const QString& btn, int book = 5, int brnch = 1, const QString& extra = {})
    {
        return db()->scalar(QStringLiteral("SELECT %1(%2, %3, '%4', %5, '20240401', '20250331'%6)")
                                .arg(fn).arg(unq2).arg(brnch).arg(btn).arg(book).arg(extra))
            .toInt();
    }
};

TEST_F(Stepping, TydoishStepsByDateNumberAndId)
{
    const QString f = QStringLiteral("Gettydoish_RecordNo");
    EXPECT_EQ(step(f, 0, QStringLiteral("FST")), 11);
    EXPECT_EQ(step(f, 0, QStringLiteral("LST")), 12);
    EXPECT_EQ(step(f, 11, QStringLiteral("NXT")), 10);
    EXPECT_EQ(step(f, 10, QStringLiteral("NXT")), 12);
    EXPECT_EQ(step(f, 12, QStringLiteral("NXT")), -99);
    EXPECT_EQ(step(f, 11, QStringLiteral("PRV")), -99);
    EXPECT_EQ(step(f, 12, QStringLiteral("PRV")), 10);
    EXPECT_EQ(step(f, 13, QStringLiteral("NXT")), -99);   // another branch
    EXPECT_EQ(step(f, 0, QStringLiteral("FST"), 7), -99);  // a book without rows
    // CUR hands back the uid it was given without looking it up: no row 77 exists.
    EXPECT_EQ(step(f, 77, QStringLiteral("CUR")), 77);
}

TEST_F(Stepping, TogrhComparesTheNumberAsANumberWithinTheReceiptType)
{
    const QString f = QStringLiteral("Gettogrh_RecordNo");
    const QString type1 = QStringLiteral(", 1");
    EXPECT_EQ(step(f, 0, QStringLiteral("FST"), 5, 1, type1), 21);   // 9 before 10
    EXPECT_EQ(step(f, 21, QStringLiteral("NXT"), 5, 1, type1), 20);
    EXPECT_EQ(step(f, 20, QStringLiteral("PRV"), 5, 1, type1), 21);
    EXPECT_EQ(step(f, 20, QStringLiteral("NXT"), 5, 1, type1), -99);  // 11 is another receipt type
    // Challan numbers that are no number ("" and "A12") count as 0 and stop nothing.
    const QString type3 = QStringLiteral(", 3");
    struct Case { int from; const char* btn; int want; };
    // 23 and 24 both count as 0 on the same date, so the uid decides between them; 25 with number
    // 7 comes last.
    const Case cases[] = {{0, "FST", 23}, {23, "NXT", 24}, {24, "NXT", 25}, {25, "NXT", -99},
                          {25, "PRV", 24}, {24, "PRV", 23}, {0, "LST", 25}};
    for (const Case& c : cases)
        EXPECT_EQ(step(f, c.from, QString::fromLatin1(c.btn), 5, 1, type3), c.want) << c.from << c.btn;
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(Stepping, TopenhReadsARightAlignedSlipNumberAsItsNumber)
{
    const QString f = QStringLiteral("GetTopenh_RecordNo");
    struct Case { int from; const char* btn; int want; };
    // Compared as text, the padded 2 of row 30 would sort before the 1 of row 31, and 10 before 3.
    const Case cases[] = {{0, "FST", 31}, {31, "NXT", 30}, {30, "NXT", 33}, {33, "NXT", 32}, {32, "NXT", -99},
                          {32, "PRV", 33}, {30, "PRV", 31}, {0, "LST", 32}};
    for (const Case& c : cases) EXPECT_EQ(step(f, c.from, QString::fromLatin1(c.btn)), c.want) << c.from << c.btn;
}

// A step reads about one day's documents, not the whole book: a book is indexed by its date
// alone. Forward from the first day and the last, back from the first, to the ends.
TEST_F(Stepping, AStepReadsFromTheShownDocumentsDateOnly)
{
    // The recursive query below makes its 3000 rows one step at a time, so the session's limit has
    // to lie above that.
    ok("SET SESSION max_recursive_iterations = 10000");
    // Row n gets uid 1000 + n and the date n DIV 100 days after 1 April, so a full day holds 100
    // rows. n = 99 is still 1 April and n = 100 is 2 April, which makes the step between 1099 and
    // 1100 cross a day. Book 8 keeps these rows apart from the shared ones.
    ok("INSERT INTO tydoish (uid, id_mbrnch, id_mbook, `date`, slno) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
       "FROM s WHERE n < 3000) SELECT 1000 + n, 1, 8, DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL n DIV 100 DAY), '%Y%m%d'), n FROM s");
    // The index statistics of a book that has grown, as the server keeps them.
    (void)db()->scalar(QStringLiteral("ANALYZE TABLE tydoish"));
    // Sums the rows this session has read along an index, either way, or by scanning. The counters
    // only grow, so a step is measured by the difference between two calls.
    const auto reads = [this] {
        qint64 n = 0;
        for (const char* v : {"Handler_read_next", "Handler_read_prev", "Handler_read_rnd_next"})
            n += db()->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = '%1'")
                                  .arg(QLatin1String(v)))
                     .toLongLong();
        return n;
    };
    const QString f = QStringLiteral("Gettydoish_RecordNo");
    struct Case { int from; const char* btn; int want; };
    for (const Case& c : {Case{3999, "NXT", 4000}, Case{1002, "PRV", 1001}, Case{1099, "NXT", 1100}, Case{1100, "PRV", 1099},
                          Case{3000, "NXT", 3001}, Case{0, "FST", 1001}, Case{0, "LST", 4000}}) {
        const qint64 before = reads();
        EXPECT_EQ(step(f, c.from, QString::fromLatin1(c.btn), 8), c.want) << c.from << c.btn;
        // The bound leaves room for a few days of 100 rows but fails a step that walks all 3000.
        EXPECT_LT(reads() - before, 500) << c.from << c.btn;
    }
    // The expectations above do not leave the test when they fail, so the rows are removed in that
    // case too.
    ok("DELETE FROM tydoish WHERE id_mbook = 8");
}
