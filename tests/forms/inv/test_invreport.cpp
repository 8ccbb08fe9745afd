// Report-layout outputs of the print screens and the interest memo outputs on a real
// company-year database: the invoice's named values and line set, the memo's workbook fills and
// report data, whole runs through the print screens into PDFs read back as their reader sees
// them, and the print job that several vouchers share.
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "drnoteout.h"
#include "entrycontext.h"
#include "handover.h"
#include "invprint.h"
#include "invreport.h"
#include "invworkbook.h"
#include "pdfcheck.h"
#include "printlayout.h"
#include "printroute.h"
#include "printselect.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include "xlobj.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The u"..." and const char* literals of the tests go through this one helper, so that text
// reaches QString as UTF-8 and not through an implicit conversion.
QString S(const char* s) { return QString::fromUtf8(s); }

// The PDF is parsed afresh on each call, here and in pdfPages, so a caller that searches the text
// several times should keep the result, as onePrint does.
QString pdfText(const QString& pdf) { return zavtest::readPdf(pdf).text; }
int pdfPages(const QString& pdf) { return zavtest::readPdf(pdf).pages; }

// Base fixture: a reset company-year database, one fixed row in each master, and a temporary
// folder holding the formats. A test inserts its vouchers, then either calls the fill functions on
// sets read by load() or drives a print screen through open() and range(), and judges the result
// by what the responder recorded.
class ReportTest : public DbTest {
protected:
    // Order matters: the database comes first, then the folder that the context points to, then
    // the masters, then the writers and layout files. Tests rely on the ids set here: party 10,
    // and agent, transport, product and packing 1.
    void SetUp() override
    {
        DbTest::SetUp();
        // The program's folder becomes the temporary one, so formats and tempdata are looked up
        // under dir and the tests leave no files behind elsewhere.
        setEntryContext(dir.path());
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        QDir(dir.path()).mkpath(S("formats"));
        QDir(dir.path()).mkpath(S("tempdata"));
        ctx().compname = S("SHREE TEXTILES");
        ctx().compadd1 = S(" 12 RING ROAD ");
        ctx().compadd2 = S("NEAR BRIDGE");
        ctx().compcity = S("SURAT ");
        setSetting(S("CPHN1"), SettingValue::text(S("2601")));
        setSetting(S("CPHN2"), SettingValue::text(S("2602")));
        // Pins the date, so that a run does not depend on the computer's clock.
        setToday(QDate(2024, 6, 15));
        // The database may already hold rows. Emptying these tables lets the tests insert fixed
        // ids and count rows exactly; mbook is emptied too, so each test adds the book it needs.
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "mprd", "mpack", "tslsh", "tslsl", "tslsht", "topenh", "topenl",
                              "topnht", "tdrnh", "tdrnl", "tcbl"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The name and prntname differ on purpose: the invoice is expected to show AMBIKA TEX and
        // the memo's report values AMBIKA TEXTILES, so a mix-up of the two columns fails a test.
        // The city has a trailing blank to show whether it is trimmed.
        ok("insert into mas (id, name, prntname, add1, city, pin, disct, rstno, phone1, phone2, stdcode, pstate, email) values "
           "(10, 'AMBIKA TEX', 'AMBIKA TEXTILES', 'MARKET 4', 'SURAT ', '395002', 'SURAT', 'R-77', '2345', '6789', '0261', "
           "'GUJARAT', 'a@b.in')");
        ok("insert into magt (id, name) values (1, 'RAMESH ')");
        ok("insert into mtpt (id, name) values (1, 'ROADWAYS')");
        ok("insert into mprd (id, name, cut, ignorecut) values (1, 'COTTON 40', 45, 1)");
        ok("insert into mpack (id, name) values (1, 'BOX')");
        // Writers are registered globally, so those left by an earlier test are dropped before the
        // report and workbook writers are registered again.
        printroute::clearWriters();
        invreport::registerReportWriters();
        invworkbook::registerWorkbookWriters();
        // QFile::copy does not overwrite and does not create folders: it needs the formats folder
        // made above and a fresh temporary directory.
        for (const char* f : {"drnote_plain", "drnote_autogen", "invoice_report"})
            ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_BIN_FORMATS "/") + QLatin1String(f) + S(".json"),
                                    dir.filePath(S("formats/") + QLatin1String(f) + S(".json"))));
        // The plain workbook is spelled with a hyphen while its report layout has an underscore.
        // The two names are not interchangeable, and the tests below check both spellings.
        for (const char* f : {"drnote-plain", "drnote_autogen"})
            ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_BIN_FORMATS "/") + QLatin1String(f) + S(".xlsx"),
                                    dir.filePath(S("formats/") + QLatin1String(f) + S(".xlsx"))));
    }
    // The writers and a report job still pending are global state; both are dropped before the
    // database goes, so a test that stopped halfway cannot pass pages on to the next one.
    void TearDown() override
    {
        printroute::clearWriters();
        printlayout::discardReportJob();
        DbTest::TearDown();
    }
    // Reads a voucher into the set names that the fill functions expect: header as PrintFlh, lines
    // as PrintFll. It is void because the ASSERT macros return from the function; a failure here
    // ends load(), not the test that called it.
    void load(const char* head, const char* lines, qint64 uid)
    {
        const QString id = QString::number(uid);
        // A negative result means that the query failed; 0 rows would still pass.
        ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(QLatin1String(head), id), S("PrintFlh")), 0);
        ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(QLatin1String(lines), id), S("PrintFll")), 0);
        // The masters are read whole, not just the voucher's rows, and some under a shorter set
        // name: mtpt becomes tpt, magt becomes agt, mprd becomes prd.
        for (const auto& [table, set] : {std::pair{"mas", "mas"}, {"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mpack", "mpack"}})
            ASSERT_GE(db()->query(S("SELECT * FROM ") + QLatin1String(table), QLatin1String(set)), 0);
    }
    // Opens a print screen the way a voucher screen would: the book, subtype and voucher uid go
    // through the handover, so they must be set before the screen is built and loaded.
    std::unique_ptr<PrintSelect> open(const PrintScreenDef& def, const char* sub, qint64 book, qint64 uid)
    {
        HandOver& h = handover();
        h.bkcode21 = QString::number(book);
        h.bkSub21 = QLatin1String(sub);
        h.uid21 = uid;
        local::create(S("head"), {{S("bn")}, {S("date")}});
        auto s = std::make_unique<PrintSelect>(def);
        // EXPECT and not ASSERT, because this function returns a value and ASSERT can only be used
        // in void functions.
        EXPECT_TRUE(s->Load());
        s->Init();
        return s;
    }
    // Selects vouchers by number, both ends included: 1 to 3 takes three vouchers. The fields hold
    // Decimal values, so the ints are wrapped before they are set.
    static void range(PrintSelect& s, int from, int upto)
    {
        s.findChild<txt*>(S("txtInvFrom"))->setValue(QVariant::fromValue(Decimal(from)));
        s.findChild<txt*>(S("txtInvUpto"))->setValue(QVariant::fromValue(Decimal(upto)));
        ASSERT_TRUE(s.selectByNumber());
    }
    // Message boxes alone, each as "text|title" in the order shown; other recorded events such as
    // printpages or open are left out.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const msg::Shown& m : responder.shown())
            if (m.kind == u"box") out << m.text + u'|' + m.title;
        return out;
    }
    // The one painted print of the run: its pages and the texts it must show; its text.
    QString onePrint(int pages, std::initializer_list<const char*> seen) const
    {
        // A run that shares one job records a single printpages event, whose text is the path of
        // the PDF.
        const QList<msg::Shown> prints = responder.shownOf(S("printpages"));
        EXPECT_EQ(prints.size(), 1);
        // The count check above does not stop the function, so this return keeps prints[0] from
        // being read out of an empty list.
        if (prints.size() != 1) return {};
        EXPECT_EQ(pdfPages(prints[0].text), pages);
        const QString text = pdfText(prints[0].text);
        // Keeps the first page under the running test's name, so that two tests do not overwrite
        // each other's page.
        zavtest::keepFirstPage(prints[0].text, QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        for (const char* s : seen) EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
        return text;
    }
    // Lists what a run left in tempdata; the workbook test uses it to prove that the working
    // copies are gone.
    QStringList tempFiles(const char* pattern) const { return QDir(dir.filePath(S("tempdata"))).entryList({QLatin1String(pattern)}); }
    // A new directory for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

// ---- the invoice's named values ----

struct BillCase {
    // Shown through SCOPED_TRACE, so that a failure in the loop tells which case it belongs to.
    const char* name;
    const char* sub;
    // A list of assignments for an UPDATE on the header row, not a list of columns; it must not be
    // empty, or the statement is broken.
    const char* head;           // the header row's columns and values beyond the shared ones
    // The values of is_consign, send_name and dlr_name in that order; the loop adds the city
    // NASIK. A null pointer leaves the voucher without a consignee row.
    const char* consignee;      // a consignee row of the voucher, or none
    // tptCopy asks for the transport copy; perBale sets speratelr1, which makes the piece, bale
    // and amount figures come from the lines instead of the header.
    bool tptCopy = false, perBale = false;
    // Value names with the exact text expected. Names that are not listed are not checked.
    QMap<QString, QString> expect;
};

// Each case rebuilds voucher 1 from the same rows, changes a few header columns and compares the
// named values as the layout would get them.
TEST_F(ReportTest, BillValueCases)
{
    // The amounts add up as follows. Less: 10 plus the round-off 0.40 gives less21 10.4, and with
    // 1, 2 and 3 from sst, onamt and for, less1 is 16.4. Add: 5 plus 0.40 gives add21 5.4, and
    // with 1, 2 and 3 from insu, postag and fret, add11 is 11.4.
    const BillCase cases[] = {
        {"SLI without transport-copy mark: consignee row never read", "SLI", "istptcopy = 0", "1, 'SENDER', 'DEALER'", false, false,
         {{"AddChange1", "0"}, {"PcompName", "SHREE TEXTILES"}, {"pmasname", "AMBIKA TEX"}, {"pmascity", "SURAT"},
          {"PcompPhone", "2601 2602"}, {"pmasphone", "2345"}}},
        {"SLI marked, consigned: sender and dealer", "SLI", "istptcopy = 1", "1, ' SENDER ', 'DEALER'", false, false,
         {{"AddChange1", "1"}, {"PcompName", "SENDER"}, {"pmasname", "DEALER"}, {"pmasdict", "NASIK"}, {"pmaspin", ""},
          {"pmastin", ""}, {"Pmasstatio", ""}}},
        {"SIP with a row not consigned: both blocks unchanged", "SIP", "istptcopy = 0", "0, 'SENDER', 'DEALER'", false, false,
         {{"AddChange1", "1"}, {"PcompName", "SHREE TEXTILES"}, {"pmasname", "AMBIKA TEX"}, {"pmastin", "R-77"}}},
        {"round-off negative adds to less", "SLI", "roamt = -0.40, `less` = 10, sst = '1', onamt = 2, `for` = '3'", nullptr, false, false,
         {{"less21", "10.4"}, {"less1", "16.4"}, {"add21", "0"}}},
        {"round-off positive adds to add", "SLI", "roamt = 0.40, addamt = 5, insu = 1, postag = 2, fret = 3", nullptr, false, false,
         {{"add21", "5.4"}, {"add11", "11.4"}, {"less21", "0"}}},
        {"dates: the order date of none is one blank", "SLI", "orddt = '1990-01-01', grdt = '1990-01-01', duedate = '19900101'",
         nullptr, false, false, {{"orddt21", " "}, {"grdt21", ""}, {"duedate21", ""}}},
        {"dates: the columns' default of none prints blank too", "SLI", "orddt = '1990-12-31', grdt = '1990-12-31', duedate = '19901231'",
         nullptr, false, false, {{"orddt21", " "}, {"grdt21", ""}, {"duedate21", ""}}},
        {"dates as DD/MM/YY; confirmation date of an SLI with a number", "SLI",
         "orddt = '2024-03-02', grdt = '2024-04-06', duedate = '20240505', confno = 'C1', confdt = '2024-03-01'", nullptr, false,
         false, {{"orddt21", "02/03/24"}, {"grdt21", "06/04/24"}, {"duedate21", "05/05/24"}, {"CONFDT21", "01/03/24"}}},
        {"serial number for goods despatch books", "PGD", "slno = '77'", nullptr, false, false, {{"Billno", "77"}}},
        {"transport copy per bale: the bale's sums", "SLI", "nobales = 3, pcs = 30", nullptr, true, true,
         {{"flhNoBales", "1"}, {"flhPcs", "7"}, {"flhAmt", "300"}, {"pcs1", "7"}, {"amt1", "300"}}},
        {"transport copy of the whole voucher: the header's", "SLI", "nobales = 3, pcs = 30", nullptr, true, false,
         {{"flhNoBales", "3"}, {"flhPcs", "30"}}},
    };
    for (const BillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The header and consignee rows of the previous case go first, since the same uid 1 is
        // inserted again and a leftover consignee would change the next case's names.
        ok("delete from tslsh");
        ok("delete from tslsht");
        ok("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, cscr, station, netamt) "
           "values (1, ' 17 ', '9', '20240405', 3, 1, 10, 1, 1, '1', 'DST', 1234.50)");
        ok(S("update tslsh set ") + QLatin1String(c.head) + S(" where uid = 1"));
        if (c.consignee)
            ok(S("insert into tslsht (uid, is_consign, send_name, dlr_name, dlr_city) values (1, ") +
               QLatin1String(c.consignee) + S(", 'NASIK')"));
        ok("delete from tslsl");
        // Two lines with 3 and 4 pieces and amounts 100 and 200: the per-bale case expects their
        // sums 7 and 300, against 30 pieces in the header.
        ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, amt) values (1, 1, 1, 1, 3, 100, 100), (2, 1, 1, 1, 4, 90, 200)");
        // Must come after the inserts and the update, because the sets hold the rows as they were
        // when read.
        load("tslsh", "tslsl", 1);
        printroute::Values v;
        v.subtype = QLatin1String(c.sub);
        v.invflht = S("tslsht");
        v.tptCopy = c.tptCopy;
        v.speratelr1 = c.perBale ? 1 : 0;
        // Builds the line set from the loaded sets and returns its sums, which billValues needs;
        // so this call comes first.
        const invreport::LineSums sums = invreport::buildPrintFllData();
        const printlayout::ReportValues values = invreport::billValues(v, sums);
        for (auto it = c.expect.cbegin(); it != c.expect.cend(); ++it) {
            // Several cases expect an empty text, so the presence of the name is checked apart
            // from its text.
            EXPECT_TRUE(values.has(it.key())) << it.key().toStdString();
            EXPECT_EQ(values.text(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// The same line set whether the lines and masters are still the server read's rows in memory or
// in the local engine's tables already (joined there).
TEST_F(ReportTest, LineSetKeepsLinesWithoutMasters)
{
    ok("insert into tslsh (uid, bn, date, id_mbook, id_mbrnch, id_mas, netamt) values (1, '1', '20240405', 3, 1, 10, 0)");
    // The second line points to product 99 and packing 98, which do not exist; an inner join would
    // lose it.
    ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, amt, desa) values (1, 1, 1, 1, 2, 10, 50, 'FIRST'), "
       "(2, 1, 99, 98, 3, 20, 70, 'NO MASTERS')");
    // Holds the rows of the first pass, so the pass with sets in memory must run before the stored
    // one.
    QStringList heldRows;
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "held");
        // Read again for each pass, so that the second starts from fresh sets and not from those
        // the first one used.
        load("tslsh", "tslsl", 1);
        if (stored) {
            for (const char* set : {"PrintFll", "prd", "mpack"}) ASSERT_TRUE(rs(S(set))->materialize());
        }
        const invreport::LineSums sums = invreport::buildPrintFllData();
        ResultSet* d = rs(S("PrintFllData"));
        ASSERT_TRUE(d);
        // Both lines must survive the join, the one without masters too. Rows are counted from 1.
        ASSERT_EQ(d->rowCount(), 2);
        EXPECT_EQ(d->valueAt(1, S("prdname")).toString(), S("COTTON 40"));
        EXPECT_EQ(d->valueAt(1, S("pkname")).toString(), S("BOX"));
        EXPECT_EQ(numOf(d->valueAt(1, S("prcut"))), Decimal(45));
        EXPECT_EQ(d->valueAt(1, S("prignorecut")).toLongLong(), 1);
        // With no master row the names come out empty, and the packing name as an empty text
        // rather than null.
        EXPECT_EQ(d->valueAt(2, S("prdname")).toString(), QString());
        EXPECT_FALSE(d->valueAt(2, S("pkname")).isNull());
        EXPECT_EQ(d->valueAt(2, S("desa")).toString(), S("NO MASTERS"));
        // The sums include the line without masters: 50 + 70 = 120 and 2 + 3 = 5.
        EXPECT_EQ(sums.amt, Decimal(120));
        EXPECT_EQ(sums.pcs, Decimal(5));
        // Every column of every row, as text.
        QStringList rows;
        QVector<int> all;
        for (int i = 0; i < d->columns().size(); ++i) all << i;
        // Rows are compared as text: numbers with toString(4), so both ways of reading give the
        // same form, and null spelled out so that it differs from an empty text.
        ASSERT_TRUE(d->forEachRow(all, [&](const QVariantList& v) {
            QStringList cells;
            for (int i = 0; i < v.size(); ++i)
                cells << (v[i].isNull() ? S("null") : d->columns()[i].kind == Kind::Number ? numOf(v[i]).toString(4) : v[i].toString());
            rows << cells.join(u'|');
        }));
        if (!stored) heldRows = rows;
        else EXPECT_EQ(rows, heldRows);
    }
}

// ---- invoices through the print screen ----

TEST_F(ReportTest, PrintSelectedVouchersMakeOneJob)
{
    // Invoice type 4 sends the book to the report layout named in filename; the workbook tests
    // below use type 2 instead.
    ok("insert into mbook (id, book, name, type, bktype, invtype, filename) values (3, 'SL', 'SALES', 'S', 1, 4, 'invoice_report')");
    // Vouchers 1 to 3 carry 1000, 2000 and 3000, and each has its own bale number, which marks its
    // page in the text of the PDF. THREE THOUSAND can thus come from the third voucher's net
    // amount.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i), amount = QString::number(i * 1000);
        ok(QStringLiteral("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, netamt) values "
                          "(%1, '%1', '%1', '2024040%1', 3, 1, 10, 1, 1, %2)")
               .arg(n, amount));
        ok(QStringLiteral("insert into tslsl (uid, id_mprd, id_mpack, pcs, meter, amt, baleno) values (%1, 1, 1, 2, 10, %2, 'BALE-%1')")
               .arg(n, amount));
    }
    auto s = open(invprintDef(), "SLI", 3, 1);
    range(*s, 1, 3);
    // Drops what opening and selecting recorded, so that the checks see the run alone.
    responder.clear();
    ASSERT_TRUE(s->printSelected());
    // One print: one PDF holding the three vouchers' pages, in the run's order.
    const QString text = onePrint(3, {"BALE-1", "BALE-2", "BALE-3", "AMBIKA TEX", "SHREE TEXTILES", "THREE THOUSAND"});
    // Bale 1 before bale 3 shows that the pages follow the order of the vouchers.
    EXPECT_LT(text.indexOf(S("BALE-1")), text.indexOf(S("BALE-3")));
    // Vouchers without an order or L.R. keep the columns' default date: it prints blank.
    EXPECT_FALSE(text.contains(S("31/12/90"))) << text.toStdString();
    EXPECT_FALSE(text.contains(S("31/12/1990"))) << text.toStdString();
    // After the run no page may wait in the job and the line set must be closed; otherwise the
    // next print would start with leftovers.
    EXPECT_EQ(printlayout::pendingReportPages(), 0);
    EXPECT_FALSE(rs(S("PrintFllData")));
}

// An agency bill names its principal, the supplier whose goods the firm sells; other firms'
// bills keep that column for their own account and print no principal.
TEST_F(ReportTest, AgencyBillPrintsItsPrincipal)
{
    // The supplier is a second party. Its name appears nowhere else in the voucher, so finding it
    // in the PDF proves that the principal was printed.
    ok("insert into mas (id, name, city) values (20, 'LAXMI SPINNERS', 'AHMEDABAD ')");
    ok("insert into mbook (id, book, name, type, bktype, invtype, filename) values (3, 'SL', 'SALES', 'S', 1, 4, 'invoice_report')");
    // The supplier goes into id_drcode, while id_mas stays the buyer.
    ok("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, id_mtpt, netamt) values "
       "(1, '1', '1', '20240401', 3, 1, 10, 20, 1, 1, 962)");
    ok("insert into tslsl (uid, id_mprd, id_mpack, pcs, meter, amt, baleno) values (1, 1, 1, 2, 10, 925, 'B1')");
    // The business type lives in the shared context and not in the database, so it is put back at
    // the end.
    const int keep = ctx().busstype;
    // Types 5 and 7 print the principal, type 1 does not, though the voucher is the same in all
    // three passes.
    for (const int busstype : {5, 7, 1}) {
        SCOPED_TRACE(busstype);
        ctx().busstype = busstype;
        auto s = open(invprintDef(), "SLI", 3, 1);
        range(*s, 1, 1);
        responder.clear();
        ASSERT_TRUE(s->printSelected());
        const bool agency = busstype != 1;
        const QString text = onePrint(1, {"AMBIKA TEX", "B1"});
        EXPECT_EQ(text.contains(S("Principal : LAXMI SPINNERS AHMEDABAD")), agency) << text.toStdString();
        // Looks for the name alone as well, so that a principal printed without its label is also
        // caught for type 1.
        EXPECT_EQ(text.contains(S("LAXMI")), agency) << text.toStdString();
    }
    ctx().busstype = keep;
}

TEST_F(ReportTest, MissingInvoiceLayoutSaysSoAndTheRunGoesOn)
{
    // No layout called nothere is among the copied formats.
    ok("insert into mbook (id, book, name, type, bktype, invtype, filename) values (3, 'SL', 'SALES', 'S', 1, 4, 'nothere')");
    for (int i = 1; i <= 2; ++i)
        ok(QStringLiteral("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, netamt) values "
                          "(%1, '%1', '%1', '2024040%1', 3, 1, 10, 1)")
               .arg(i));
    auto s = open(invprintDef(), "SLI", 3, 1);
    range(*s, 1, 2);
    responder.clear();
    s->printSelected();
    // Two vouchers give two messages: the first failure does not stop the run.
    EXPECT_EQ(shownTexts(), (QStringList{S("Printing File does not exist|Zav:ERROR"), S("Printing File does not exist|Zav:ERROR")}));
    EXPECT_TRUE(responder.shownOf(S("printpages")).isEmpty());
}

// ---- memo pieces ----

TEST(MemoPieces, BillTextDaysAndDiscount)
{
    // The bill number and firm code are trimmed and joined with a dash; a blank firm code leaves
    // the dash out.
    EXPECT_EQ(drnoteout::billText(S("45 "), S(" AB")), S("45-AB"));
    EXPECT_EQ(drnoteout::billText(S("45"), S("  ")), S("45"));
    // 500 of 20000 is 2.5 percent. A bill total of zero gives 0 instead of a division by zero, and
    // so does a discount of zero.
    EXPECT_EQ(drnoteout::discountPercent(Decimal(500), Decimal(20000)), Decimal::fromString(S("2.5")));
    EXPECT_EQ(drnoteout::discountPercent(Decimal(500), Decimal()), Decimal());
    EXPECT_EQ(drnoteout::discountPercent(Decimal(), Decimal(100)), Decimal());
    // The expected days follow from these dates: 1 April to 30 June is 90, 11 May to 30 June is
    // 50, 1 April to 11 May is 40.
    const QDate memo(2024, 6, 30), bill(2024, 4, 1), rec(2024, 5, 11);
    // The kind is the line's enttype. Late days are the total less the 30 credit days: 90 gives
    // 60, 50 gives 20, 40 gives 10. Without a receipt date kind 0 has no days at all, while kind 1
    // does not need the date.
    struct Case {
        int kind;
        QDate rec;
        std::optional<int> total, late;
    } cases[] = {
        {1, rec, 90, 60},               // bill not received: memo date less bill date
        {2, rec, 50, 20},               // receipt on account: memo date less the receipt
        {0, rec, 40, 10},               // bill with receipts: receipt less bill date
        {7, rec, 40, 10},
        {0, QDate(), std::nullopt, std::nullopt},   // no receipt date: blank days
        {1, QDate(), 90, 60},
    };
    for (const Case& c : cases) {
        const drnoteout::Days d = drnoteout::lineDays(c.kind, memo, bill, c.rec, 30);
        EXPECT_EQ(d.total, c.total) << c.kind;
        EXPECT_EQ(d.late, c.late) << c.kind;
    }
    // Workbook and layout are chosen apart: for type 1 with autogen set the workbook is the plain
    // one, but the layout and the fill are those of the receipt form.
    struct Pick {
        int drtype, autogen;
        const char *workbook, *layout;
        drnoteout::Fill fill;
    } picks[] = {{1, 0, "drnote-plain", "drnote_plain", drnoteout::Fill::BillWise},
                 {1, 1, "drnote-plain", "drnote_autogen", drnoteout::Fill::Receipt},
                 {0, 1, "drnote_autogen", "drnote_autogen", drnoteout::Fill::Receipt},
                 {0, 0, nullptr, nullptr, drnoteout::Fill::BillWise}};
    for (const Pick& p : picks) {
        const drnoteout::Choice& c = drnoteout::choiceFor(p.drtype, p.autogen);
        // Compared as QString, so that texts and not pointers are matched; a null name becomes a
        // null string, which covers the pair that leaves the choice to the book.
        EXPECT_EQ(QString::fromLatin1(c.workbook), QString::fromLatin1(p.workbook));
        EXPECT_EQ(QString::fromLatin1(c.layout), QString::fromLatin1(p.layout));
        EXPECT_EQ(c.fill, p.fill);
    }
}

// Adds an interest memo book to the invoice fixture, with helpers that insert a memo header and
// load it together with its book.
class MemoTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Series IM is what the memo number is made of: memo 4 prints as IM/4.
        ok("insert into mbook (id, book, name, type, bktype, invtype, filename, series) values "
           "(7, 'DRM', 'INTEREST MEMO', 'O', 0, 4, 'drnote_plain', 'IM')");
    }
    // The header amounts are the same for each memo: 300.40 less a round-off of 0.40 gives 300.
    // Lines are inserted by the test itself; drtype and autogen decide the form, and cbkuid links
    // the memo to a tcbl row, with 0 for none.
    void memo(qint64 uid, int slno, int drtype, int autogen, qint64 cbkuid = 0)
    {
        ok(QStringLiteral("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, amt, roamt, netamt, remark, "
                          "drtype, autogen, cbkuid) values (%1, 7, 1, %2, '20240630', 10, 1, 300.40, -0.40, 300, 'LATE', %3, %4, %5)")
               .arg(QString::number(uid), QString::number(slno), QString::number(drtype), QString::number(autogen),
                    QString::number(cbkuid)));
    }
    // The memo needs its book row besides the usual sets, read here as tmpBkFll.
    void loadMemo(qint64 uid)
    {
        load("tdrnh", "tdrnl", uid);
        ASSERT_GE(db()->query(S("SELECT * FROM mbook WHERE id = 7"), S("tmpBkFll")), 0);
    }
    // Kind 4 is the report and 2 the workbook, matching the book's invtype; tests that fill a
    // workbook pass 2.
    printroute::Values values(int kind = 4)
    {
        printroute::Values v;
        v.kind = kind;
        v.memo = true;
        v.subtype = S("SDR");
        // The spelling is part of the expected output: the tests look for this same text in the
        // cells and PDFs.
        v.DosOrigDup = S("Orignal");
        v.printFll = S("drnote_plain");
        return v;
    }
    static QString cell(const MapSink& s, const char* ref) { return s.shown().value(QLatin1String(ref)); }
};

// Fills into a map instead of a workbook, so that each written cell can be checked by its
// reference, and cells that were not written can be told apart.
TEST_F(MemoTest, BillWiseRowsAndCells)
{
    memo(1, 4, 0, 0);
    // Bill A1 with a second receipt; bill 45 of firm AB with second and third receipts.
    ok("insert into tdrnl (euid, uid, enttype, bn, fcode, bndt, bnamt, crdays, irate, recamt1, recdate1, recamt2, recdate2, "
       "recamt3, recdate3, avgdays, discr, discper, max_damt, short, interest, amt, date, desa, desb) values "
       "(1, 1, 0, 'A1', '', '20240401', 1000, 30, 18, 400, '20240511', 600, '20240515', 0, '', 42.5, 7, 2, 9, 0, 11, 100, '20240630', 'D1', 'D2'), "
       "(2, 1, 1, '45', 'AB', '20240401', 900, 30, 18, 300, '20240511', 300, '20240520', 300, '20240525', 50, 8, 3, 12, 5, 13, 80, '20240630', '', ''), "
       "(3, 1, 0, '0123456789', 'ABCDEF', '20240401', 500, 30, 18, 500, '', 0, '', 0, '', 0, 0, 0, 0, 0, 0, 50, '20240630', '', '')");
    loadMemo(1);
    MapSink sink({S("*")});
    // A bill takes one row, one more for each further receipt and one for the average days. So the
    // first covers 55 to 57, the second 58 to 61 and the third starts at 62; column A shows the
    // row less 54. Column Q takes max_damt (9) for the bill of kind 0 and discr (8) for kind 1.
    drnoteout::billWiseFill(sink, values(2));
    // Rows 55 bill (A 1), 56 its second receipt, 57 "Avg.Day", 58 the next bill (A 4), then its
    // second and third receipts and average days, then the third bill (A 8).
    const QMap<QString, QString> expect{
        {"A55", "1"}, {"B55", "A1"}, {"C55", "01/04/2024"}, {"H55", "40"}, {"M55", "10"}, {"L55", "11/05/2024"},
        {"P55", "0"}, {"Q55", "9"}, {"U55", "D1 D2"}, {"V55", "0"},
        {"F56", "600"}, {"H56", "44"}, {"M56", "14"}, {"L56", "15/05/2024"},
        {"E57", "-------"}, {"F57", "-------"}, {"H57", "-------"}, {"L57", "Avg.Day"}, {"M57", "42.5"},
        {"A58", "4"}, {"B58", "45-AB"}, {"H58", "90"}, {"M58", "60"}, {"Q58", "8"}, {"P58", "0"},
        {"F59", "300"}, {"F60", "300"}, {"L61", "Avg.Day"}, {"M61", "50"},
        {"A62", "8"}, {"B62", "0123456789-ABCDEF"},
        {"compnm", "SHREE TEXTILES"}, {"COMPOPH", "2601"}, {"COMPRPH", "2602"}, {"BN", "4"}, {"ORIGDUP", "Orignal"},
        {"intrate", "18"}, {"ROFF", "-0.4"}};
    // The references are in capitals here, so the expected names are changed to capitals before
    // the lookup.
    const QMap<QString, QString> shown = sink.shown();
    for (auto it = expect.cbegin(); it != expect.cend(); ++it)
        EXPECT_EQ(shown.value(it.key().toUpper()), it.value()) << it.key().toStdString();
    // No receipt date: the day counts stay blank; receipt rows keep Q, U and V as the template has them.
    for (const char* blank : {"H62", "M62", "A56", "B56", "K57"}) EXPECT_FALSE(shown.contains(QLatin1String(blank))) << blank;
    // Asks the sink's own cells, not the shown texts: these must not be written at all, since even
    // a blank would wipe what the template holds there.
    for (const char* kept : {"Q56", "U56", "V57", "A63"}) EXPECT_FALSE(sink.cells.contains(QLatin1String(kept))) << kept;
    // A receipt-layout name is not written by the bill-wise fill.
    EXPECT_FALSE(sink.cells.contains(S("AVGDAYS")));
}

TEST_F(MemoTest, EnteredReportData)
{
    memo(1, 4, 0, 0);
    // One line of each kind: 0 with a second receipt, 2 with a bill text too long for the report,
    // and 1 without a receipt. The first becomes three rows, so the set has five.
    ok("insert into tdrnl (euid, uid, enttype, bn, fcode, bndt, bnamt, crdays, recamt1, recdate1, recamt2, recdate2, avgdays, "
       "discr, max_damt, short, interest, amt, date, desa) values "
       "(1, 1, 0, 'A1', '', '20240401', 1000, 30, 400, '20240511', 600, '20240515', 42.5, 7, 9, 0, 11, 100, '20240630', 'X'), "
       "(2, 1, 2, '0123456789', 'ABCDEF', '20240401', 0, 30, 300, '20240511', 0, '', 0, 8, 12, 5, 13, 80, '20240630', ''), "
       "(3, 1, 1, 'B3', '', '20240401', 500, 30, 0, '', 0, '', 0, 0, 0, 6, 0, 50, '20240630', '')");
    loadMemo(1);
    ASSERT_TRUE(drnoteout::buildReportData(drnoteout::Data::Entered));
    ResultSet* d = rs(S("PrintFllData"));
    ASSERT_TRUE(d);
    QList<int> serials, seqs;
    for (int i = 1; i <= d->rowCount(); ++i) {
        // The values are numbers of the data set, cut to whole numbers and turned to int by way of
        // text.
        serials << int(numOf(d->valueAt(i, S("slno"))).truncated(0).toString(0).toInt());
        seqs << int(numOf(d->valueAt(i, S("LineSeq"))).truncated(0).toString(0).toInt());
    }
    // Only the first row of a bill carries a serial number; the rows for the second receipt and
    // the average days have 0.
    EXPECT_EQ(serials, (QList<int>{1, 0, 0, 2, 3}));
    // LineSeq 2 marks the row of average days, the third one here.
    EXPECT_EQ(seqs, (QList<int>{0, 0, 2, 0, 0}));
    EXPECT_EQ(numOf(d->valueAt(1, S("Short"))), Decimal(600));          // kind 0: bill less first receipt
    EXPECT_EQ(numOf(d->valueAt(4, S("Short"))), Decimal(5));            // other kinds: stored
    // The second receipt has its own days: 1 April to 15 May is 44.
    EXPECT_EQ(numOf(d->valueAt(2, S("Totdays"))), Decimal(44));
    EXPECT_EQ(numOf(d->valueAt(2, S("Recamt"))), Decimal(600));
    EXPECT_EQ(d->valueAt(2, S("Bn")).toString(), QString());
    EXPECT_EQ(numOf(d->valueAt(3, S("AvgDays"))), Decimal::fromString(S("42.5")));
    // The report cuts the bill text to 15 characters, 0123456789-ABCD, whereas the workbook fill
    // shows it whole.
    EXPECT_EQ(d->valueAt(4, S("Bn")).toString(), S("0123456789-ABCD"));
    // For a kind other than 0 the discount is discr, 8, and not max_damt, 12.
    EXPECT_EQ(numOf(d->valueAt(4, S("Damt"))), Decimal(8));
    EXPECT_EQ(numOf(d->valueAt(4, S("Totdays"))), Decimal(50));          // receipt on account: memo date less receipt
    EXPECT_EQ(numOf(d->valueAt(5, S("Latedays"))), Decimal(60));         // bill not received
    EXPECT_EQ(d->valueAt(1, S("Desa")).toString(), S("X"));
}

// The template has room for ten lines between the names start and end. Twelve lines need two
// inserted rows, eight need none, and the rest of the sheet must move along.
TEST_F(MemoTest, ReceiptLayoutGrowsItsBlock)
{
    ok("insert into tcbl (uid, uid_parent, vchdate) values (77, 77, '20240620')");
    for (const auto& [lines, inserted] : {std::pair{12, 2}, std::pair{8, 0}}) {
        SCOPED_TRACE(lines);
        ok("delete from tdrnh");
        ok("delete from tdrnl");
        memo(1, 4, 0, 1, 77);
        for (int i = 1; i <= lines; ++i)
            ok(QStringLiteral("insert into tdrnl (uid, bn, bndt, bnamt, crdays, recamt1, recdate1, latedays1, max_damt, interest, intcal, amt, avgdays) "
                              "values (1, 'B%1', '20240401', %2, 30, 100, '20240511', 99, %3, %4, 7, 10, 33)")
                       .arg(QString::number(i), i == 2 ? S("0") : S("2000"), i == 1 ? S("500") : S("0"), i == 3 ? S("4") : S("0")));
        loadMemo(1);
        XlApplication app;
        XlWorkbook* wb = app.open(dir.filePath(S("formats/drnote_autogen.xlsx")));
        ASSERT_TRUE(wb);
        XlSheet* sh = wb->sheet(S("sheet1"));
        // Both rows are noted before the fill, because inserted rows move the name end.
        const int start = wb->resolveName(S("start"))->second.r1, end = wb->resolveName(S("end"))->second.r1;
        ASSERT_EQ(end - start + 1, 10);
        // A text below the block, read before the fill; after it, the same text must stand lower
        // by the number of inserted rows.
        const QString belowBlock = sh->value(end + 2, 51).display();
        WorkbookSink sink(wb);
        drnoteout::receiptFill(wb, sink, values(2));
        EXPECT_EQ(wb->resolveName(S("end"))->second.r1, end + inserted);
        EXPECT_EQ(sh->value(end + 2 + inserted, 51).display(), belowBlock);
        // Every row of the block merged in the thirteen blocks.
        const int last = start + qMax(lines, 10) - 1;
        // Inserted rows must get the same merged cells as the template's own rows, so the whole
        // block is checked, including rows left without a line.
        for (int r = start; r <= last; ++r)
            for (const char* block : {"A", "G", "M", "S", "Y", "AE", "AG", "AI", "AK", "AN", "AS", "AY", "BE"}) {
                const XlRange* m = sh->mergeAt(r, xlParseRange(QLatin1String(block) + QString::number(r))->c1);
                ASSERT_TRUE(m) << r << block;
            }
        const auto at = [&](const char* c, int line) { return wb->value(S("sheet1!") + QLatin1String(c) + QString::number(start + line - 1)).display(); };
        EXPECT_EQ(at("A", lines), S("B") + QString::number(lines));
        EXPECT_EQ(at("G", 1), S("01/04/24"));
        // 1 April to 11 May is 40 days, 10 of them beyond the 30 credit days.
        EXPECT_EQ(at("AE", 1), S("40"));
        EXPECT_EQ(at("AI", 1), S("10"));
        // 500 of the memo's bills (one line without a bill amount): its discount percentage.
        const QString percent = lines == 12 ? S("2.27") : S("3.57");
        // With twelve lines eleven bills of 2000 count: 500 of 22000 is 2.27 percent. With eight
        // lines seven count: 500 of 14000 is 3.57.
        EXPECT_EQ(at("AK", 1), percent);
        EXPECT_EQ(at("AK", 4), QString());      // no maximum discount: kept
        EXPECT_EQ(at("AY", 1), S("7"));         // the memo's interest is not 0: intcal
        EXPECT_EQ(at("AG", 2), S("0"));         // no bill amount: no credit days, the stored late days
        EXPECT_EQ(at("AI", 2), S("99"));
        // With fewer lines than rows, the unused rows stay blank.
        if (lines == 8) {
            EXPECT_EQ(at("A", 9), QString());
        }
        // The date comes from the tcbl row that the memo's cbkuid points to.
        EXPECT_EQ(wb->value(S("VchDate")).display(), S("20/06/2024"));
        EXPECT_EQ(wb->value(S("discount")).display(), percent);
    }
}

TEST_F(MemoTest, AutoGeneratedInterestWhenTheTotalIsZero)
{
    memo(1, 4, 0, 1);
    // Both lines have intcal filled but interest 0, so the total is zero and INT must stay 0
    // instead of taking 7.
    ok("insert into tdrnl (uid, bn, bndt, bnamt, recdate1, interest, intcal, amt) values "
       "(1, 'B1', '20240401', 100, '20240501', 0, 7, 10), (1, 'B2', '20240401', 100, '20240501', 0, 8, 10)");
    loadMemo(1);
    ASSERT_TRUE(drnoteout::buildReportData(drnoteout::Data::AutoGenerated));
    ResultSet* d = rs(S("PrintFllData"));
    EXPECT_EQ(numOf(d->valueAt(1, S("INT"))), Decimal());
    EXPECT_FALSE(d->hasColumn(S("Desa")));
    EXPECT_EQ(numOf(d->valueAt(2, S("slno"))), Decimal(2));
    const printlayout::ReportValues v = drnoteout::memoValues(values(), drnoteout::Data::AutoGenerated);
    // The memo has no linked tcbl row, so the voucher date is an empty text.
    EXPECT_EQ(v.text(S("VchDate1")), QString());
    EXPECT_EQ(v.text(S("Billno")), S("IM/4"));
    EXPECT_EQ(v.text(S("Pmasname")), S("AMBIKA TEXTILES"));
    EXPECT_EQ(v.text(S("Pmascity")), S("SURAT   [SURAT]"));
    EXPECT_EQ(v.text(S("Pmasphone")), S("0261 2345, 6789"));
    EXPECT_EQ(v.text(S("PcompPhone1")), S("2601 2602"));
    // The setting moves the series behind the number, IM/4 to 4/IM, and takes effect on the next
    // call without loading the memo again.
    setSetting(S("GSTSUFIX"), SettingValue::yesNo(true));
    EXPECT_EQ(drnoteout::memoValues(values(), drnoteout::Data::AutoGenerated).text(S("Billno")), S("4/IM"));
}

// ---- memos through the print screen ----

TEST_F(MemoTest, ReportRunsAndMissingBookFile)
{
    memo(1, 1, 0, 0);
    memo(2, 2, 1, 0);
    memo(3, 3, 0, 1);
    ok("insert into tdrnl (uid, bn, fcode, bndt, bnamt, crdays, recamt1, recdate1, interest, amt, date, desa) values "
       "(1, '45', 'AB', '20240401', 1000, 30, 1000, '20240511', 11, 100, '20240630', ''), "
       "(2, '', '', '', 0, 0, 0, '', 0, 200, '20240630', 'FREIGHT CLAIM'), "
       "(3, 'R9', '', '20240401', 700, 30, 700, '20240601', 12, 300, '20240630', '')");
    auto s = open(invdrprintDef(), "SDR", 7, 1);
    range(*s, 1, 3);
    responder.clear();
    ASSERT_TRUE(s->printSelected());
    onePrint(3, {"45-AB", "FREIGHT CLAIM", "R9", "AMBIKA TEXTILES", "IM/1", "Orignal", "INTEREST DEBIT NOTE"});
    EXPECT_FALSE(rs(S("PrintFllData")));

    // The book's own file missing: nothing printed, once per memo and copy, plain and
    // auto-generated memos too.
    QFile::remove(dir.filePath(S("formats/drnote_plain.json")));
    ok("update mbook set filename = 'drnote_plain' where id = 7");
    // Three memos with two copies each make six attempts, and so six messages. The same screen is
    // used again, with its selection of 1 to 3 still standing.
    s->findChild<txt*>(S("txtCopies"))->setValue(QVariant::fromValue(Decimal(2)));
    responder.clear();
    s->printSelected();
    EXPECT_EQ(shownTexts().size(), 3 * 2);
    for (const QString& t : shownTexts()) EXPECT_EQ(t, S("Printing File does not exist|Zav:ERROR"));
    EXPECT_TRUE(responder.shownOf(S("printpages")).isEmpty());
}

TEST_F(MemoTest, ModifyFormatOpensTheChosenLayout)
{
    memo(1, 1, 1, 0);
    memo(2, 2, 0, 1);
    for (const auto& [uid, layout] : {std::pair{1, "drnote_plain.json"}, std::pair{2, "drnote_autogen.json"}}) {
        auto s = open(invdrprintDef(), "SDR", 7, uid);
        // With this box ticked, a preview opens the layout file for editing and shows no preview.
        s->findChild<QCheckBox*>(S("chkModify"))->setChecked(true);
        responder.clear();
        EXPECT_TRUE(s->printPreview());
        const QList<msg::Shown> opened = responder.shownOf(S("open"));
        ASSERT_EQ(opened.size(), 1);
        // Only the end of the path is compared, since the folder is a temporary one.
        EXPECT_TRUE(opened[0].text.endsWith(S("formats/") + QLatin1String(layout))) << opened[0].text.toStdString();
        EXPECT_TRUE(responder.shownOf(S("preview")).isEmpty());
    }
}

TEST_F(MemoTest, WorkbookRunLosesNothing)
{
    ASSERT_TRUE(QFile::copy(dir.filePath(S("formats/drnote-plain.xlsx")), dir.filePath(S("formats/bookmemo.xlsx"))));
    // The book names its template with a backslash and the ending .xls, while the file on disk is
    // formats/bookmemo.xlsx; the third memo prints only if the two are matched.
    ok("update mbook set invtype = 2, filename = 'formats\\\\bookmemo.xls' where id = 7");
    memo(1, 1, 1, 0);
    memo(2, 2, 0, 1);
    memo(3, 3, 0, 0);
    ok("insert into tdrnl (uid, bn, bndt, bnamt, crdays, recamt1, recdate1, interest, amt, date, desa) values "
       "(1, '', '', 0, 0, 0, '', 0, 200, '20240630', 'FREIGHT CLAIM'), "
       "(2, 'R9', '20240401', 700, 30, 700, '20240601', 12, 300, '20240630', ''), "
       "(3, '45', '20240401', 1000, 30, 1000, '20240511', 11, 100, '20240630', '')");
    // The second memo's template is not there.
    QFile::remove(dir.filePath(S("formats/drnote_autogen.xlsx")));
    // Counts the memos before the run. A failed query gives -1, which cannot equal the count taken
    // afterwards.
    const int rowsBefore = db()->query(S("SELECT * FROM tdrnh"), S("countRows")) >= 0 ? rs(S("countRows"))->rowCount() : -1;
    auto s = open(invdrprintDef(), "SDR", 7, 1);
    range(*s, 1, 3);
    responder.clear();
    // The run counts as done although one memo had no template; that memo is reported by the
    // message checked below.
    EXPECT_TRUE(s->printSelected());
    EXPECT_EQ(shownTexts(), QStringList{S("Printing File does not exist\nFile: drnote_autogen|Zav:ERROR")});
    // The first memo through drnote-plain, the third through the book's template.
    EXPECT_EQ(responder.printed().size(), 2);
    // Neither the filled copies of the templates nor the PDFs made from them may remain in
    // tempdata.
    EXPECT_TRUE(tempFiles("*.xlsx").isEmpty());
    EXPECT_TRUE(tempFiles("*.pdf").isEmpty());
    ASSERT_GE(db()->query(S("SELECT * FROM tdrnh"), S("countRows")), 0);
    // Printing must leave the memo table with as many rows as before.
    EXPECT_EQ(rs(S("countRows"))->rowCount(), rowsBefore);
}

TEST_F(MemoTest, AuthoredTemplatesShowTheirValues)
{
    ok("update mbook set invtype = 2, filename = 'formats\\\\drnote-plain.xls' where id = 7");
    ok("insert into tcbl (uid, uid_parent, vchdate) values (77, 77, '20240620')");
    memo(1, 1, 0, 0);
    memo(2, 2, 0, 1, 77);
    // Memo 1 has a second receipt, which brings in the Avg.Day row. Memo 2 has a discount of 35 on
    // a bill of 700, hence 5.00, and interest other than 0, so its intcal 13 shows as 13.00.
    ok("insert into tdrnl (uid, enttype, bn, fcode, bndt, bnamt, crdays, recamt1, recdate1, recamt2, recdate2, avgdays, interest, "
       "intcal, max_damt, amt, date, desa) values "
       "(1, 0, '45', 'AB', '20240401', 1000, 30, 400, '20240511', 600, '20240515', 42.5, 11, 0, 0, 100, '20240630', ''), "
       "(2, 0, 'R9', '', '20240401', 700, 30, 700, '20240601', 0, '', 0, 12, 13, 35, 300, '20240630', '')");
    const struct {
        qint64 uid;
        QStringList seen;
    } cases[] = {{1, {S("SHREE TEXTILES"), S("AMBIKA TEX"), S("45-AB"), S("Avg.Day"), S("Orignal"), S("THREE HUNDRED")}},
                 {2, {S("SHREE TEXTILES"), S("R9"), S("20/06/2024"), S("01/04/24"), S("5.00"), S("13.00")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        auto s = open(invdrprintDef(), "SDR", 7, c.uid);
        responder.clear();
        // Prints the voucher handed over by open(), so no range is selected first.
        ASSERT_TRUE(s->printCurrent());
        const QStringList pdfs = responder.printed();
        ASSERT_EQ(pdfs.size(), 1);
        const QString text = pdfText(pdfs[0]);
        // The uid goes into the name, because both cases run within one test and would otherwise
        // share a file.
        zavtest::keepFirstPage(pdfs[0], QStringLiteral("memo-workbook-%1").arg(c.uid));
        for (const QString& seen : c.seen) EXPECT_TRUE(text.contains(seen)) << seen.toStdString() << "\n" << text.toStdString();
        // This text must not reach the reader of the printed memo.
        EXPECT_FALSE(text.contains(S("Values filled by the program")));
    }
}

} // namespace
