// Felt memo reports and felt association billing on a real company-year database: the report
// numbers, the lines a report gathers, its deletion, its workbook read back from the file, and
// the ticked challans of several parties billed into one invoice with its totals and posting.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "felt_invgen.h"
#include "feltmem_rptgen.h"
#include "feltmem_rptgenadd.h"
#include "handover.h"
#include "lookups.h"
#include "resultset.h"
#include "rights.h"
#include "schedules.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"
#include "xmlobj.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// tests/forms/inv/screenshot-feltmemo.sh: a picture of `w` in ZAV_SCREENSHOT_DIR.
void shot(QWidget* w, const char* name)
{
    // With the variable unset the helper returns before it touches the widget, so an ordinary run
    // shows no window and writes no picture.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1366, 768);
    w->show();
    w->move(0, 0);
    // The wait runs the event loop, so that layout and painting are done before grab() takes the
    // picture.
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

// Fixture for all tests here. SetUp fixes the date, the financial year, the settings and a small
// set of masters with known ids; the helpers then add challans and reports whose ids and amounts
// can be worked out by hand. The expected strings in the tests depend on those numbers, so a
// change to the masters or to challan() shifts them.
class FeltMemoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // Copied after setEntryContext() and before the fields below are changed. TearDown writes
        // this copy back, so changes a test makes to the context, such as clearing debsch, do not
        // reach the next test.
        saved = ctx();
        ctx().dtbegfyr = QDate(2026, 4, 1);
        ctx().dtendfyr = QDate(2027, 3, 31);
        ctx().busstype = 16;
        ctx().authusercode = L("000002");
        ctx().compname = L("ZAV FELT");
        // Schedule 7 is the id_msch of the three parties below, while the accounts 10 to 15 carry
        // 0. This key is what makes the parties selectable: with debsch empty a report is refused
        // for want of a party.
        ctx().debsch = u',' + scheduleKey(7);
        // A fixed day keeps the results independent of the clock: the invoice date is expected to
        // start at 15 June 2026. TearDown passes a null date to undo it.
        setToday(QDate(2026, 6, 15));
        openDeleteWindow(3600);
        // The rows below and in the tests use fixed ids, and several tests count whole tables, so
        // rows left from earlier would collide or spoil the counts.
        for (const char* t : {"mbook", "mas", "mpack", "mstcat", "tfrpt", "tslsh", "tslsh2", "tslsl", "tslsld", "topenh", "topenl", "topnld",
                              "topnh2", "udata", "zlgr", "olgr"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // Both books have the same type, so a test that puts rows in book 2 shows that selection
        // goes by the book id and not by SLI.
        ok("insert into mbook (id, name, book, bktype, itemlmt) values (1, 'SALES', 'SLI', 1, 0), (2, 'SALES B', 'SLI', 1, 0)");
        ok("insert into mas (id, name, add1, city, id_msch) values (1, 'PARTY A', 'RING ROAD', 'SURAT', 7), (2, 'PARTY B', 'MAIN ROAD', 'VAPI', 7), "
           "(3, 'PARTY C', '', 'UNA', 7), (10, 'SALES 1', '', '', 0), (11, 'TAX 1', '', '', 0), (14, 'SGST', '', '', 0), (15, 'CGST', '', '', 0)");
        // The rates feed the report amount and the rate row of the workbook. The third process is
        // on no challan line, which lets the workbook test show that such a process gets no
        // column.
        ok("insert into mpack (id, name, arate) values (1, 'CALENDER', 2.5), (2, 'RAISING', 1.25), (3, 'UNUSED', 9)");
        // 5 % tax, with goods on account 10, tax on 11, and the halves on 14 and 15. A sale of 500
        // therefore gives tax of 25, split 12.50 and 12.50.
        ok("insert into mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) values "
           "(1, 'GST 5', 'C', 5, 'S', 10, 11, 14, 15, 15)");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'chtoinv', 1), ('000002', 'fltrptadd', 1)");
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "BACKDATEBILL", "COSTCENTER", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE",
                              "INVGENONSIP"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        setSetting(QStringLiteral("CHTOINV"), SettingValue::number(Decimal(0)));
        // The static flag makes func() run once per process instead of before each test.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        HandOver& h = handover();
        h.menuid1 = L("chtoinv");
        h.bkcode21 = L("1");
        h.bksub = L("SIP");
        responder.clear();
    }
    void TearDown() override
    {
        // Dropped here as well as in the test that creates it, because a failed ASSERT leaves that
        // test early. A trigger left in the database would refuse every later insert into tslsld.
        ok("DROP TRIGGER IF EXISTS feltmemo_refuse");
        setToday(QDate());
        ctx() = saved;
        DbTest::TearDown();
    }
    // A challan of `book` with one line per process given (than 10, 20, ... of product 7, cut 10).
    void challan(qint64 uid, qint64 party, const char* psno, const char* date, std::initializer_list<int> processes, int book = 1,
                 int stock = 0)
    {
        // The header amounts are fixed at 100 and 105 however many lines follow, so they match the
        // lines only for a challan with one line. Expected invoice totals come from the lines.
        ok(QStringLiteral("insert into topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas, amt, netamt, is_stock) "
                          "values (%1, %2, 1, '%3', '%4', %5, 100, 105, %6)")
               .arg(QString::number(uid), QString::number(book), L(psno), L(date), QString::number(party), QString::number(stock)));
        int n = 0;
        for (int p : processes) {
            ++n;
            ok(QStringLiteral("insert into topenl (euid, uid, id_mbook, id_mas, id_mpack, id_mprd, id_mstcat, baleno, psno, pcs, meter, price, amt, cut, "
                              "`date`, is_stock, uid_rpt) values (%1, %2, %3, %4, %5, 7, 1, '%6', '%7', %8, %9, 10, %10, 10, '%11', %12, 0)")
                   .arg(QString::number(uid * 10 + n), QString::number(uid), QString::number(book), QString::number(party), QString::number(p),
                        QString::number(500 + uid), L(psno), QString::number(10 * n), QString::number(100 * n), QString::number(100 * n),
                        L(date), QString::number(stock)));
        }
        // After the loop n is the number of lines, and n(n+1)/2 sums 1 to n. Two lines give 100 +
        // 200 = 300 of goods and 15 of tax, which is 5 %.
        ok(QStringLiteral("insert into topnh2 (uid, id_mstcat, tsale, lstamt) values (%1, 1, %2, %3)")
               .arg(QString::number(uid), QString::number(100 * n * (n + 1) / 2), QString::number(5 * n * (n + 1) / 2)));
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(L(sql)); }
    std::unique_ptr<feltmem_rptgenadd> entry()
    {
        // The hand-over is reset before the form is built. The -99 stands for no report: a
        // successful save replaces it with the new uid, and a test can tell from it that nothing
        // was kept.
        HandOver& h = handover();
        h.bkcode21 = L("1");
        h.showrun = true;
        h.currentUid21 = -99;
        auto s = std::make_unique<feltmem_rptgenadd>();
        EXPECT_TRUE(s->Load());
        return s;
    }
    qint64 report(const char* date, int rptno, int book = 1)
    {
        // Inserts the report header alone, for party 1 and branch 1, and returns its uid. Lines
        // belong to a report only once topenl.uid_rpt holds that uid, which the tests set
        // themselves.
        return db()->insertGetId(QStringLiteral("insert into tfrpt (`date`, rptno, id_mas, id_mbook, id_mbrnch) values ('%1', %2, 1, %3, 1)")
                                     .arg(L(date), QString::number(rptno), QString::number(book)));
    }
    // Google Test builds a new fixture object for each test, so each gets its own temporary
    // folder, removed with the object after TearDown.
    QTemporaryDir dir;
    zavtest::ReportFolder folder;
    Context saved;
};

// The parts of a saved workbook the tests compare. A row holds one string per Data element, so a
// position in the list equals the column only where the cells before it have a Data element too.
struct Book {
    QString orientation, paper, frozen;
    QVector<QStringList> rows;
};

Book readBook(const QString& path)
{
    Book b;
    QFile f(path);
    // A file that cannot be opened gives an empty Book; the test then stops at its check for the
    // heading row.
    if (!f.open(QIODevice::ReadOnly)) return b;
    QXmlStreamReader x(&f);
    // Holds the name of the element last started and is not reset at its end. Text is assigned by
    // it, which works because the whitespace between elements is skipped below.
    QString element;
    // atEnd() is also true after a parse error, so a damaged file ends the loop and returns the
    // rows read up to there.
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            element = x.name().toString();
            // name() gives the local name without a prefix, while the attribute is looked up by
            // its full name, prefix included.
            if (element == u"Layout") b.orientation = x.attributes().value(QStringLiteral("x:Orientation")).toString();
            if (element == u"Row") b.rows.append(QStringList());
            // An empty string is added as soon as the element starts, so an empty cell still takes
            // its place in the row.
            if (element == u"Data" && !b.rows.isEmpty()) b.rows.last().append(QString());
        } else if (x.isCharacters() && !x.isWhitespace()) {
            if (element == u"PaperSizeIndex") b.paper = x.text().toString();
            if (element == u"SplitHorizontal") b.frozen = x.text().toString();
            // Appended, not assigned, because the reader may deliver the text of one cell in
            // several pieces.
            if (element == u"Data" && !b.rows.isEmpty() && !b.rows.last().isEmpty()) b.rows.last().last() += x.text();
        }
    }
    return b;
}

} // namespace

// Numbering, selection and the two ways a save ends without a report. An empty table gives number
// 1. Later the next number is 4: one more than the book's latest report, number 3 of 12 June, and
// neither 6 from the highest number nor 10 from book 2.
TEST_F(FeltMemoTest, ReportNumbersAndTheLinesAReportGathers)
{
    auto first = entry();
    EXPECT_EQ(numOf(first->numberBox->value()).toString(0), L("1"));
    EXPECT_EQ(first->bookLabel->text(), L(" FELT FINISH REPORT: SALES"));
    for (int n = 1; n <= 5; ++n) report("20260610", n);
    report("20260612", 3);
    report("20260613", 9, 2);   // another book
    auto s = entry();
    EXPECT_EQ(numOf(s->numberBox->value()).toString(0), L("4"));

    // Nothing pending on the day.
    s->dateBox->setValue(QDate(2026, 6, 14));
    EXPECT_FALSE(s->cmdsave());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("No challan pending to generate report"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));

    challan(101, 1, "12", "20260614", {1});
    challan(102, 2, "13", "20260614", {1, 2});
    challan(103, 3, "14", "20260614", {1}, 1, 1);   // stock only
    challan(104, 1, "15", "20260614", {2}, 2);      // another book
    challan(105, 1, "16", "20260614", {1});
    challan(106, 1, "17", "20260613", {1});         // another day
    const qint64 other = report("20260614", 20);
    ok(QStringLiteral("update topenl set uid_rpt = %1 where uid = 105").arg(other));
    const QString before = one("select count(*) from tfrpt");
    {
        // No debtor account at all: no party.
        ctx().debsch.clear();
        // A new form is needed, since s was loaded while the debtor schedule was still set.
        // Challans are pending by now, so the refusal can only come from the missing party.
        auto none = entry();
        none->dateBox->setValue(QDate(2026, 6, 14));
        responder.clear();
        EXPECT_FALSE(none->cmdsave());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L("Error in party name please check"));
        EXPECT_EQ(one("select count(*) from tfrpt"), before);
        ctx().debsch = u',' + scheduleKey(7);
    }

    // The report is made out to party 3, yet it gathers lines of parties 1 and 2: the chosen party
    // goes into the header and does not filter the lines.
    s->partyList->setSeleval(3);
    responder.clear();
    ASSERT_TRUE(s->cmdsave()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(one("select count(*) from tfrpt"), QString::number(before.toInt() + 1));
    const qint64 uid = handover().currentUid21;
    ASSERT_GT(uid, 0);
    // The number is still 4, although report 20 was added for the same day after s was loaded.
    EXPECT_EQ(one(QStringLiteral("select concat_ws(' ', `date`, rptno, id_mas, id_mbook, id_mbrnch) from tfrpt where uid = %1").arg(uid)),
              L("20260614 4 3 1 1"));
    EXPECT_EQ(one(QStringLiteral("select group_concat(euid order by euid) from topenl where uid_rpt = %1").arg(uid)), L("1011,1021,1022"));
    EXPECT_EQ(s->countLabel->text(), L("3"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from topenl where uid_rpt = %1").arg(other)), L("1"));

    // A day of stock-only lines alone: the report is made, then removed on closing without a word.
    ok("delete from topenl where uid <> 103");
    ok("update topenl set uid_rpt = 0");
    auto t = entry();
    t->dateBox->setValue(QDate(2026, 6, 14));
    t->partyList->setSeleval(1);
    responder.clear();
    const QString count = one("select count(*) from tfrpt");
    // True does not mean that a report exists: here it was removed again. What tells the two apart
    // is currentUid21, which is -99 at the end.
    EXPECT_TRUE(t->cmdsave());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(one("select count(*) from tfrpt"), count);
    EXPECT_EQ(handover().currentUid21, -99);
}

// Stepping, totals and deletion in the report list. Report a has three lines from two challans and
// report b has one, so a deletion that touched too much would show in b.
TEST_F(FeltMemoTest, ListStepsShowsLinesAndDeletesByDetaching)
{
    challan(101, 1, "12", "20260614", {1, 2});
    challan(102, 2, "13", "20260614", {1});
    challan(103, 1, "30", "20260615", {2});
    const qint64 a = report("20260614", 1), b = report("20260615", 2);
    ok(QStringLiteral("update topenl set uid_rpt = %1 where `date` = '20260614'").arg(a));
    ok(QStringLiteral("update topenl set uid_rpt = %1 where `date` = '20260615'").arg(b));
    handover().bkcode21 = L("1");
    feltmem_rptgen list;
    list.Load();
    // The list opens on the later report; the Prev button then moves to the earlier one.
    EXPECT_EQ(list.invuid(), b);
    EXPECT_EQ(list.text(L("rptno")), L("2"));
    list.btnPrev->click();
    EXPECT_EQ(list.invuid(), a);
    // Despite its name the field counts lines: two of challan 101 and one of 102 make 3. The
    // amount below is pieces times the process rate, not the price on the challan line.
    EXPECT_EQ(list.text(L("totchallans")), L("3"));
    EXPECT_EQ(list.text(L("totpcs")), L("40.00"));
    // 10 x 2.5 + 20 x 1.25 + 10 x 2.5
    EXPECT_EQ(list.text(L("totamt")), L("75.00"));
    shot(&list, "feltmem_rptgen.png");

    // Partly billed: refused as a whole.
    ok("update topenl set uid_buid = 99 where euid = 1012");
    responder.clear();
    EXPECT_FALSE(list.deleteReport());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("Cant Delete, Converted into Bill "));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV::Error"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from topenl where uid_rpt = %1").arg(a)), L("3"));

    ok("update topenl set uid_buid = 0");
    responder.clear();
    // Deletion asks for confirmation, so the answer has to be queued before the call.
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(list.deleteReport()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tfrpt where uid = %1").arg(a)), L("0"));
    // The challan lines outlive their report. Their uid_rpt goes back to 0, the value a line has
    // before any report takes it.
    EXPECT_EQ(one("select count(*) from topenl where uid_rpt = 0"), L("3"));
    // The first report of the year is gone: empty values.
    EXPECT_EQ(list.text(L("rptno")), QString());
    EXPECT_EQ(one(QStringLiteral("select count(*) from topenl where uid_rpt = %1").arg(b)), L("1"));
}

TEST_F(FeltMemoTest, WorkbookReadBack)
{
    challan(101, 1, "10", "20260614", {1, 2});
    challan(102, 2, "9", "20260614", {2});
    // A line without pieces: it must still get its own row, with empty cells instead of zeros, and
    // add nothing to the totals.
    ok("insert into topenl (euid, uid, id_mbook, id_mas, id_mpack, baleno, psno, pcs, `date`) values (1030, 102, 1, 2, 1, '7', '9', 0, '20260614')");
    const qint64 a = report("20260614", 42);
    ok(QStringLiteral("update topenl set uid_rpt = %1").arg(a));
    handover().bkcode21 = L("1");
    feltmem_rptgen list;
    list.Load();
    ASSERT_TRUE(list.writeReport());
    const Book b = readBook(list.report()->XMLNAME);
    EXPECT_EQ(b.orientation, L("Landscape"));
    EXPECT_EQ(b.paper, L("9"));
    EXPECT_EQ(b.frozen, L("8"));
    int h = 0;
    while (h < b.rows.size() && b.rows[h].value(0) != u"Party Name") ++h;
    // Guards the h - 2 below. If the heading is not found, h equals the number of rows and the
    // size check after this one fails, before any row is indexed.
    ASSERT_GE(h, 2);
    // From the heading on there are seven rows: the heading, the rates, four challan lines and the
    // total.
    ASSERT_EQ(b.rows.size(), h + 7);
    // The writer drops the blanks around a text cell.
    EXPECT_EQ(b.rows[h - 2].value(0), L("Felt Finish Report"));
    EXPECT_EQ(b.rows[h - 1].value(0), L("Report No. ") + L("42").rightJustified(10, u' ') + QString(30, u' ') + L(" Date : 14/06/2026"));
    // One column for each process found on the lines, so UNUSED is absent. The rates stand below
    // the process names, after five empty cells.
    EXPECT_EQ(b.rows[h].join(u'|'), L("Party Name|Address|Inward No|Outward No|Total Than|CALENDER|RAISING"));
    EXPECT_EQ(b.rows[h + 1].join(u'|'), L("|||||2.50|1.25"));
    // Challan 9 before 10; a zero than is an empty cell.
    EXPECT_EQ(b.rows[h + 2].join(u'|'), L("PARTY B|MAIN ROAD|602|9|10.0000||10.0000"));
    EXPECT_EQ(b.rows[h + 3].join(u'|'), L("PARTY B|MAIN ROAD|7|9|||"));
    EXPECT_EQ(b.rows[h + 4].join(u'|'), L("PARTY A|RING ROAD|601|10|10.0000|10.0000|"));
    EXPECT_EQ(b.rows[h + 5].join(u'|'), L("PARTY A|RING ROAD|601|10|20.0000||20.0000"));
    EXPECT_EQ(b.rows[h + 6].join(u'|'), L("Total||||40.0000|10.0000|30.0000"));
    // Rows 1 to 8 (company lines, blank, the titles, the headings) repeat and stay frozen.
    EXPECT_EQ(list.report()->titleRows(), 8);
}

TEST_F(FeltMemoTest, RefusalsBeforeTheInvoice)
{
    challan(101, 1, "12", "20260601", {1});
    challan(102, 1, "13", "20260601", {1}, 1, 1);   // stock only: never listed
    felt_invgen s;
    s.Load();
    EXPECT_EQ(s.windowTitle(), L("Due Challan List"));
    EXPECT_EQ(s.listedCount(), 1);
    EXPECT_EQ(s.totalCount->text(), L("1"));
    EXPECT_EQ(numOf(s.invNo->value()).toString(0), L("1"));
    EXPECT_EQ(s.invDate->value().toDate(), QDate(2026, 6, 15));
    responder.clear();
    EXPECT_FALSE(s.addToInvoice());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, L("No Challan Selected, Please Check!!"));
    EXPECT_EQ(responder.shown()[0].title, L("ZAV::Error"));

    // The number is stored padded with blanks on the left, so typing 9 has to match this padded
    // form to count as a duplicate.
    ok("insert into tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) values (1, 1, 1, '         9', '20260505', 1)");
    const struct {
        const char* number;
        QDate date;
        const char* shown;
        const char* title;
    } refusals[] = {
        {"95", QDate(2026, 5, 1), "Bill No not acceptable in back date entry", "ZAV:Error"},   // answered No
        {"9", QDate(2026, 5, 6), "Duplicate Bill No.", "ZAV:Error"},
        {"11", QDate(2027, 4, 1), "Invoice Date is not valid, Please Check!!", "ZAV::Error"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.number);
        s.refresh();
        // Ticks the single listed challan. With nothing ticked the call would stop at the message
        // checked above and not reach these rules.
        s.tick(0);
        s.invNo->setValue(QVariant::fromValue(Decimal::fromString(L(r.number))));
        s.invDate->setValue(r.date);
        responder.clear();
        EXPECT_FALSE(s.addToInvoice());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L(r.shown));
        EXPECT_EQ(responder.shown()[0].title, L(r.title));
        EXPECT_EQ(one("select count(*) from tslsh"), L("1"));
    }
}

// The full path from ticked challans to a posted invoice: header, lines, piece details, marks on
// the challans, tax summary and ledger.
TEST_F(FeltMemoTest, ChallansOfThreePartiesMakeOneInvoice)
{
    challan(101, 1, "12", "20260601", {1, 2});
    challan(102, 2, "13", "20260602", {1});
    challan(103, 3, "14", "20260603", {2});
    challan(104, 3, "15", "20260610", {2});
    ok("insert into topnld (euid, uid, pcs) values (1011, 101, 4), (1011, 101, 6), (1021, 102, 10)");
    felt_invgen s;
    s.Load();
    s.fromDate->setValue(QDate(2026, 6, 1));
    s.toDate->setValue(QDate(2026, 6, 3));
    // Ticks challans 101 to 103. Challan 104 of 10 June lies outside the range and must remain
    // unbilled.
    s.selectRange();
    // A tick outside a later range stays and is billed.
    s.toDate->setValue(QDate(2026, 6, 2));
    s.showChallans();
    EXPECT_EQ(s.listedCount(), 2);
    // The invoice goes to party 2, while its lines keep the parties of their own challans.
    s.masintlst->setSeleval(2);
    shot(&s, "felt_invgen.png");
    responder.clear();
    ASSERT_TRUE(s.addToInvoice()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    const QString inv = one("select uid from tslsh");
    EXPECT_EQ(one("select concat_ws(' ', trim(bn), id_mas, psno, `date`) from tslsh"), L("1 2 12,13,14 20260615"));
    // Lines keep their parties and name their challan lines.
    EXPECT_EQ(one("select group_concat(concat(id_mas, ':', uid_buid) order by euid) from tslsl"), L("1:1011,1:1012,2:1021,3:1031"));
    EXPECT_EQ(one("select count(*) from tslsld"), L("3"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tslsld d join tslsl l on l.euid = d.euid where l.uid_buid = 1011 and d.uid = %1").arg(inv)),
              L("2"));
    EXPECT_EQ(one(QStringLiteral("select group_concat(concat(uid, ':', bntype, ':', uid_buid = %1) order by uid) from topenh").arg(inv)),
              L("101:SLI:1,102:SLI:1,103:SLI:1,104::0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from topenl where uid_buid = %1 and bntype = 'SLI' and bill = '1'").arg(inv)), L("4"));
    // Totals by the sales rules: 500 of goods at 5 %; the summary split, the ledger balanced.
    EXPECT_EQ(one("select concat_ws(' ', amt, lstamt, netamt) from tslsh"), L("500.00 25.00 525.00"));
    EXPECT_EQ(one("select concat_ws(' ', id_mstcat, tsale, lstamt, sgstamt, cgstamt) from tslsh2"), L("1 500.00 25.00 12.50 12.50"));
    EXPECT_EQ(one(QStringLiteral("select sum(amt) from zlgr where uid = %1").arg(inv)).toDouble(), 0.0);
    // Needed beside the sum: with no ledger rows at all, the sum would be empty, read as 0.0 and
    // pass as balanced.
    EXPECT_NE(one(QStringLiteral("select count(*) from zlgr where uid = %1").arg(inv)), L("0"));
    // Refreshed: only the challan left unticked stays.
    s.toDate->setValue(QDate(2026, 6, 30));
    s.showChallans();
    EXPECT_EQ(s.listedCount(), 1);
    EXPECT_EQ(numOf(s.invNo->value()).toString(0), L("2"));
}

// With CHTOINV at 1, lines of equal product and cut merge across challans and parties. Product 7
// gives 10 + 10 = 20 pieces and 200 metres, product 8 gives 20 + 20 = 40 and 400, so four challan
// lines become two invoice lines.
TEST_F(FeltMemoTest, GroupedLinesByProductAndCut)
{
    setSetting(QStringLiteral("CHTOINV"), SettingValue::number(Decimal(1)));
    challan(101, 1, "12", "20260601", {1, 2});
    challan(102, 2, "13", "20260602", {1, 2});
    // Product B in cut 12 on the second line of each.
    ok("update topenl set id_mprd = 8, cut = 12 where euid in (1012, 1022)");
    felt_invgen s;
    s.Load();
    s.selectRange();
    s.masintlst->setSeleval(1);
    ASSERT_TRUE(s.addToInvoice()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select group_concat(concat_ws(' ', id_mprd, cut, pcs, meter, amt) order by id_mprd) from tslsl"),
              L("7 10.00 20.00 200.000 200.00,8 12.00 40.00 400.000 400.00"));
    EXPECT_EQ(one("select count(*) from tslsld"), L("0"));
}

TEST_F(FeltMemoTest, AFailureOrABillMeanwhileLosesNothing)
{
    challan(101, 1, "12", "20260601", {1});
    challan(102, 2, "13", "20260601", {1});
    // This detail row is what makes the save insert into tslsld and so run into the trigger.
    // Without it the save would not meet the refusal.
    ok("insert into topnld (euid, uid, pcs) values (1011, 101, 4)");
    // SQLSTATE 45000 is the general state for errors raised by SQL code; it makes the insert fail
    // in the middle of saving.
    ok("CREATE TRIGGER feltmemo_refuse BEFORE INSERT ON tslsld FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    felt_invgen s;
    s.Load();
    s.selectRange();
    responder.clear();
    EXPECT_FALSE(s.addToInvoice());
    ASSERT_FALSE(responder.shown().isEmpty());
    // Only the last message is compared, as others may be shown before it.
    EXPECT_EQ(responder.shown().last().text, L("Cant Save data, Some Error Occured"));
    // Five counts in one string: no header, line or ledger row may remain, and no challan header
    // or line may be marked as billed.
    EXPECT_EQ(one("select concat_ws(' ', (select count(*) from tslsh), (select count(*) from tslsl), (select count(*) from zlgr), "
                  "(select count(*) from topenh where uid_buid <> 0), (select count(*) from topenl where uid_buid <> 0))"),
              L("0 0 0 0 0"));
    // Removed so that the second half can fail only because of the challan billed elsewhere.
    ok("DROP TRIGGER feltmemo_refuse");

    // Another desktop bills a ticked challan after the list was read: nothing is written.
    s.selectRange();
    ok("update topenh set uid_buid = 77 where uid = 102");
    responder.clear();
    EXPECT_FALSE(s.addToInvoice());
    EXPECT_EQ(responder.shown().last().text, L("Cant Save data, Some Error Occured"));
    // Challan 102 now carries 77, so the one header with uid_buid 0 is 101: the challan that was
    // still free was not marked either.
    EXPECT_EQ(one("select concat_ws(' ', (select count(*) from tslsh), (select count(*) from topenh where uid_buid = 0))"), L("0 1"));
}
