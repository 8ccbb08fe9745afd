// The prints of the account books on the real server: voucher templates, the payment-received
// letter, the RTGS advice and the journal voucher, read back from the filled workbooks and from
// the PDFs that LibreOffice makes of them.
#include "accprint.h"
#include "jrnlshow.h"
#include "numbers.h"
#include "pdfcheck.h"
#include "registry.h"
#include "testdb.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QTemporaryDir>

namespace {

// Reads one byte as one character, so a literal with characters beyond Latin-1 in a UTF-8 source
// would come out garbled; the texts used here are plain ASCII.
QString Q(const char* s) { return QString::fromLatin1(s); }

// The PDF that LibreOffice makes of a workbook, read back.
zavtest::PdfFacts workbookPdf(const QString& workbook, const char* shot = nullptr)
{
    // The folder and the PDF in it are deleted when the function returns. A caller therefore gets
    // the facts and never a path, and a picture of the first page has to be taken in here.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(Q("wb.pdf"));
    zavtest::PdfFacts f;
    // When the conversion fails, the facts go back with only the error filled in. Tests that
    // assert on f.ok print that error; the others fail on the missing text.
    if (!xlConvertToPdf(workbook, pdf, &f.error)) return f;
    if (shot) zavtest::keepFirstPage(pdf, QLatin1String(shot));
    return zavtest::readPdf(pdf);
}

// Keeps the text and drops the page count, ok and error. Call readPdf directly where a test needs
// the reason of a failure.
QString pdfText(const QString& pdf) { return zavtest::readPdf(pdf).text; }

// Expects rather than asserts, so one run names each missing text together with the whole page.
// The match is exact and unbroken: a phrase that the PDF splits over two lines is not found, which
// is why some callers squeeze the text first.
void expectAll(const QString& text, std::initializer_list<const char*> wants)
{
    for (const char* w : wants) EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

} // namespace

// Gives each test the same parties, books, agent and company. A test adds a voucher row, clears
// the responder, calls one accprint function and then looks in two places: the responder, for what
// was asked, opened, previewed or printed, and the workbook or PDF that came out.
class AccPrint : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Emptying the tables lets the tests use fixed ids such as party 1 or voucher 70 without a
        // clash, and keeps the bill lookup of the letter to the invoices that a test puts in.
        for (const char* t : {"mas", "mbook", "tcbl", "olgr", "tslsh", "magt", "tjll"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Party 1 fills each field that the prints take, and its print name differs from its name
        // on purpose: the voucher shows ANAND TEXTILES PVT LTD, the letter ANAND TEXTILES. Party
        // 101 is the account behind the books.
        ok("INSERT INTO mas (id, name, prntname, add1, add2, city, bank, badd, ifsc, branch, crday) VALUES "
           "(1,'ANAND TEXTILES','ANAND TEXTILES PVT LTD','RING ROAD','NEAR STATION','SURAT','STATE BANK OF INDIA','30012345678','SBIN0001234','RING ROAD BRANCH',45),"
           "(2,'BHARAT SUPPLY','','','','MUMBAI','','','','',0),(101,'HDFC BANK','','','','','','','','',0)");
        // The books differ in what decides the print. Book 1 has no cheque layout but an RTGS
        // layout, book 2 is cash with neither, and book 3 has a cheque layout and an RTGS name
        // that leads out of the template folder. Changing filename or rtgsfile here changes which
        // branch a test reaches.
        ok("INSERT INTO mbook (id, name, type, id_mas, filename, rtgsfile, accnum) VALUES "
           "(1,'HDFC BANK','B',101,'','RTGS','50200011112222'),(2,'CASH BOOK','C',101,'','',''),"
           "(3,'SBI BANK','B',101,'CHQSBI','../labels/master',''),(5,'JOURNAL','J',101,'','','')");
        // Every row of voucher() names agent 7; the letter shows him as supname.
        ok("INSERT INTO magt (id, name) VALUES (7, 'RAMESH AGENT')");
        ctx().compname = Q("SHREE TEXTILES");
        // The blank at the end is deliberate: the filled cell is expected to hold 12 MARKET ROAD
        // without it.
        ctx().compadd1 = Q("12 MARKET ROAD ");
        ctx().compadd2 = Q("RING ROAD");
        ctx().compcity = Q("SURAT");
        ctx().branchcode = Q("1");
        setSetting(Q("CPHN1"), SettingValue::text(Q("0261-2345678")));
        setSetting(Q("CPHN2"), SettingValue::text(Q("")));
    }
    // Adds one voucher row of branch 1, the branch set in SetUp. The sign of amt decides the
    // direction: negative is a payment, positive a receipt. The row carries 4711 as vn, which
    // prints as the cheque number, and 12 as dvn, which the letter prints as its voucher number.
    // chqref and bank are stored with blanks around them so that the trimming is tested too.
    void voucher(qint64 uid, qint64 book, const char* date, const char* amt, qint64 party = 1, const char* vndt = "")
    {
        // One arg() call with all the values fills the markers in a single pass, so %1 can stand
        // for both uid and uid_parent, and a percent sign within a value is not taken for a
        // marker.
        ok(QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, id_magt, amt, vn, vndt, dvn, disc, intrs, "
                          "desa, desb, chqref, bank) VALUES (%1, %1, %2, 1, '%3', %4, 7, %5, 4711, '%6', 12, 15.5, 0, "
                          "'BEING CASH RECEIVED', 'AGAINST BILLS', ' REF-9 ', ' HDFC BANK ')")
               .arg(QString::number(uid), QString::number(book), QLatin1String(date), QString::number(party), QLatin1String(amt),
                    QLatin1String(vndt)));
    }
    // Gives an empty text when nothing was shown, so a test fails on its comparison instead of
    // calling last() on an empty list.
    QString lastText() const { return responder.shown().isEmpty() ? QString() : responder.shown().last().text; }
};

TEST_F(AccPrint, TheRowsBookAndSignChooseThePrint)
{
    // The book's kind is looked at first, then the sign, and the cheque layout counts only for a
    // bank payment: a bank receipt opens the letter with or without CHQSBI. A layout of two blanks
    // counts as none and gives Chq_payment. The letter and the cheque screen have no voucher
    // template, so templateOf returns an empty name for them.
    struct Case {
        char kind;
        bool receipt;
        const char* chequeLayout;
        accprint::Form form;
        const char* tpl;
    } cases[] = {
        {'C', true, "", accprint::Form::CashReceipt, "Cash_receipt"},
        {'C', false, "", accprint::Form::CashPayment, "Cash_payment"},
        {'B', true, "", accprint::Form::ReceivedLetter, ""},
        {'B', true, "CHQSBI", accprint::Form::ReceivedLetter, ""},
        {'B', false, "CHQSBI", accprint::Form::ChequeMode, ""},
        {'B', false, "  ", accprint::Form::ChequePayment, "Chq_payment"},
    };
    for (const Case& c : cases) {
        const accprint::Form f = accprint::formFor(QChar(c.kind), c.receipt, QLatin1String(c.chequeLayout));
        EXPECT_EQ(f, c.form) << c.kind << c.receipt << c.chequeLayout;
        EXPECT_EQ(accprint::templateOf(f), QLatin1String(c.tpl));
    }

    // Through "Print": a bank receipt opens the letter and prints nothing; a bank payment of a
    // book with a cheque layout opens the cheque screen, which is not part of the system.
    voucher(60, 1, "20240605", "5000");
    // Clearing here leaves only the calls of the next print to be counted. The set-up of a row
    // must come before it.
    responder.clear();
    const accprint::Result letter = accprint::printVoucher(1, 60);
    EXPECT_TRUE(letter.done);
    EXPECT_TRUE(responder.printed().isEmpty());
    ASSERT_EQ(responder.opened().size(), 1);
    EXPECT_EQ(responder.opened()[0], letter.workbook);

    voucher(61, 3, "20240605", "-5000");
    responder.clear();
    // The cheque screen makes no workbook, so the empty path is the expected result and the
    // message is the only thing the user gets.
    EXPECT_TRUE(accprint::printVoucher(3, 61).workbook.isEmpty());
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_TRUE(lastText().contains(Q("accchqmode")) && lastText().contains(Q("not part of this system"))) << lastText().toStdString();

    // Without the template nothing is printed.
    voucher(62, 2, "20240605", "-700");
    // ctx() is shared, so the real program folder is put back straight after the call. The name
    // checks further down look for Cash_receipt and would not find it in the empty folder.
    const QString keep = ctx().progdir;
    QTemporaryDir empty;
    ctx().progdir = empty.path();
    responder.clear();
    EXPECT_TRUE(accprint::printVoucher(2, 62).workbook.isEmpty());
    ctx().progdir = keep;
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_EQ(lastText(), Q("Printing File doesnot exist"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));

    // A template name with a path is never looked up.
    // A stored name is a file of the template folder with or without its extension, or a path
    // below it; a name leading outside is never looked up and says so.
    const struct {
        // The two flags tell two failures apart: a name that is merely absent gives an empty path
        // and no reason, while a refused one also fills in why. So formats/Cash_receipt, a path
        // below the folder, is just not found. sub\..\Cash_receipt is refused although it would
        // end inside the folder, which shows that a step upwards counts with backslashes as well.
        const char* name;
        bool found, refused;
    } names[] = {{"Cash_receipt", true, false}, {"Cash_receipt.xlsx", true, false}, {" CASH_RECEIPT ", false, false},
                 {"formats/Cash_receipt", false, false}, {"../formats/Cash_receipt", false, true}, {"..", false, true},
                 {"/etc/passwd", false, true}, {"C:\\zav\\formats\\Cash_receipt", false, true},
                 {"sub\\..\\Cash_receipt", false, true}, {"", false, false}};
    for (const auto& n : names) {
        // A fresh string for each name, since a reason left from the name before would make the
        // next one look refused.
        QString why;
        EXPECT_EQ(!xlTemplatePath(QLatin1String(n.name), &why).isEmpty(), n.found) << n.name;
        EXPECT_EQ(!why.isEmpty(), n.refused) << n.name;
    }
}

TEST_F(AccPrint, ACashVoucherIsFilledByNamedCellAndPrinted)
{
    // 1,23,45,678.90: words longer than one line.
    voucher(70, 2, "20240605", "-12345678.90");
    responder.clear();
    const accprint::Result r = accprint::printVoucher(2, 70);
    ASSERT_FALSE(r.workbook.isEmpty());
    EXPECT_TRUE(r.done);
    ASSERT_EQ(responder.printed().size(), 1);

    // Reads the saved file again, so the checks cover what was written to disk and not what the
    // filling code held in memory.
    auto wb = xlReadWorkbook(r.workbook, nullptr);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(Q("compname")).text, Q("SHREE TEXTILES"));
    EXPECT_EQ(wb->value(Q("compadd1")).text, Q("12 MARKET ROAD"));
    EXPECT_TRUE(wb->value(Q("vn")) == XlValue(4711));
    // The row holds -12345678.90. The voucher's title says that it is a payment, so the amount is
    // filled without its sign.
    EXPECT_TRUE(wb->value(Q("amt")) == XlValue(Decimal::fromString(Q("12345678.90"))));
    // On the voucher the date is text with dashes; the letter fills a real date in its vchdate
    // cell.
    EXPECT_TRUE(wb->value(Q("DATE")) == XlValue(Q("05-06-2024")));
    EXPECT_TRUE(wb->value(Q("disc")) == XlValue(Decimal::fromString(Q("15.5"))));
    // pname takes the print name, here different from the party's name. A party without a print
    // name, like number 3 below, shows its name.
    EXPECT_EQ(wb->value(Q("pname")).text, Q("ANAND TEXTILES PVT LTD"));
    EXPECT_EQ(wb->value(Q("PCITY")).text, Q("SURAT"));
    EXPECT_EQ(wb->value(Q("inac2")).text, Q("AGAINST BILLS"));
    // The words are spread over three cells of at most 80 characters. At least two must be in use,
    // or the amount would not test the split; joined with single blanks they must give the full
    // words again, so a break falls between words and loses none.
    QStringList words;
    for (const char* n : {"inword1", "inword2", "inword3"}) {
        const QString w = wb->value(QLatin1String(n)).text;
        EXPECT_LE(w.size(), 80) << n;
        if (!w.isEmpty()) words << w;
    }
    EXPECT_GE(words.size(), 2);
    EXPECT_EQ(words.join(u' '), ntw(Decimal::fromString(Q("12345678.90"))).text());
    EXPECT_EQ(wb->activeSheet()->name(), Q("sheet1"));
    EXPECT_EQ(wb->sheet(Q("sheet1"))->value(5, 1).text, Q("CASH PAYMENT VOUCHER"));

    const QString text = pdfText(responder.printed()[0]);
    expectAll(text, {"SHREE TEXTILES", "CASH PAYMENT VOUCHER", "4711", "05-06-2024", "ANAND TEXTILES PVT LTD", "1,23,45,678.90",
                     "ONE CRORE", "BEING CASH RECEIVED"});
    // This line of the workbook must not reach the paper; the print holds the voucher alone.
    EXPECT_FALSE(text.contains(Q("Values filled by the program")));

    // A bank payment without a cheque layout takes the cheque payment template; a printer that
    // refuses the job is told and the print is not taken as done.
    ok("INSERT INTO mas (id, name, city) VALUES (3, '=HYPERLINK(\"x\")', 'PUNE')");
    voucher(71, 1, "20240605", "-500", 3);
    responder.clear();
    // The refusal is switched on for this one call and off again at once. The workbook is still
    // filled and kept, which is why it can be read back below although done is false.
    responder.failPrint = true;
    const accprint::Result refused = accprint::printVoucher(1, 71);
    responder.failPrint = false;
    EXPECT_FALSE(refused.done);
    EXPECT_TRUE(responder.sawText(Q("could not be sent to the printer")));
    auto bank = xlReadWorkbook(refused.workbook, nullptr);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->sheet(Q("sheet1"))->value(5, 1).text, Q("BANK PAYMENT VOUCHER"));
    EXPECT_TRUE(bank->value(Q("amt")) == XlValue(500));
    // A name that begins with "=" stays the party's name, never a formula.
    const auto pname = bank->resolveName(Q("pname"));
    ASSERT_TRUE(pname);
    EXPECT_EQ(pname->first->value(pname->second.r1, pname->second.c1).text, Q("=HYPERLINK(\"x\")"));
    EXPECT_TRUE(pname->first->formula(pname->second.r1, pname->second.c1).isEmpty());
}

TEST_F(AccPrint, TheLettersInterestAndAverageDays)
{
    // The figure agrees with 18 per cent a year of 365 days: 10000 x 0.18 x 50 / 365 = 246.575,
    // rounded to 246.58.
    EXPECT_EQ(accprint::billInterest(Decimal(10000), 50).toString(2), Q("246.58"));
    // The way back gives 50.02 and not 50, because the interest of one day is rounded first: 10000
    // x 0.18 / 365 = 4.93, and 246.58 / 4.93 = 50.016. Keeping more digits in the divisor would
    // change the printed days.
    EXPECT_EQ(accprint::averageDays(Decimal::fromString(Q("246.58")), Decimal(10000))->toString(2), Q("50.02"));
    // No interest or no amount gives no value at all, not zero, so the result has to be tested
    // before it is used.
    EXPECT_FALSE(accprint::averageDays(Decimal(), Decimal(10000)));
    EXPECT_FALSE(accprint::averageDays(Decimal(5), Decimal()));
    EXPECT_FALSE(accprint::averageDays(Decimal(5), Decimal(1)));   // the divisor comes to 0.00

    // A receipt 50 days after a bill of 10,000 (15 April to 4 June), and a bill without an invoice.
    voucher(80, 1, "20240604", "9900", 1, "20240603");
    // The bill number has its blank in front here and behind in the ledger row below, so the two
    // meet only when both are trimmed. The invoice supplies the bill's amount of 10000; X-9 has no
    // invoice on purpose.
    ok("INSERT INTO tslsh (uid, bn, date, id_mas, netamt) VALUES (500, ' S-101', '20240415', 1, 10000)");
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, disc, intr, tds, bcomm, amt) VALUES "
       "(80, 1, 1, 'S-101 ', '20240415', 100, 0, 0, 0, 9900), (80, 1, 1, 'X-9', '20240501', 0, 0, 0, 0, 0)");
    responder.clear();
    const accprint::Result r = accprint::receivedLetter(1, 80);
    ASSERT_FALSE(r.workbook.isEmpty());
    auto wb = xlReadWorkbook(r.workbook, nullptr);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(Q("masname")).text, Q("ANAND TEXTILES"));
    EXPECT_EQ(wb->value(Q("supname")).text, Q("RAMESH AGENT"));
    // The voucher date is a real date, whereas the cheque date further down is text with a
    // two-digit year, taken from vndt.
    EXPECT_TRUE(wb->value(Q("vchdate")) == XlValue(QDate(2024, 6, 4)));
    EXPECT_EQ(wb->value(Q("vchno")).text, Q("12"));
    EXPECT_EQ(wb->value(Q("chqno1")).text, Q("4711"));
    EXPECT_EQ(wb->value(Q("chqref")).text, Q("REF-9"));
    EXPECT_EQ(wb->value(Q("chqdt1")).text, Q("03/06/24"));
    EXPECT_EQ(wb->value(Q("bank1")).text, Q("HDFC BANK"));
    EXPECT_TRUE(wb->value(Q("CRDAY")) == XlValue(45));
    EXPECT_EQ(wb->value(Q("cmpph1")).text, Q("0261-2345678"));
    EXPECT_EQ(wb->value(Q("avgdays")).display(), Q("50.02"));
    // 100 of discount on bills of 10000 is 1 per cent; the bill without an invoice adds nothing to
    // either sum.
    EXPECT_EQ(wb->value(Q("avgdisc")).display(), Q("1"));
    auto start = wb->resolveName(Q("start"));
    ASSERT_TRUE(start);
    // The name start marks the first bill row, and the bills are read relative to it, so the test
    // holds when the template's heading grows.
    XlSheet* sh = start->first;
    const int row = start->second.r1;
    auto at = [&](int r, const char* c) { return sh->value(r, xlColNumber(QLatin1String(c))).display(); };
    // Bill number, date, amount, discount, discount per cent, amount received and days. The 50
    // days are 15 left in April, 31 of May and 4 of June.
    EXPECT_EQ(at(row, "B") + u'|' + at(row, "F") + u'|' + at(row, "K") + u'|' + at(row, "Q") + u'|' + at(row, "V") + u'|' +
                  at(row, "AQ") + u'|' + at(row, "AV"),
              Q("S-101|15/04/2024|10000|100|1|9900|50"));
    // The bill without an invoice: 0, and no per cent.
    EXPECT_EQ(at(row + 1, "B") + u'|' + at(row + 1, "K") + u'|' + at(row + 1, "V"), Q("X-9|0|"));
    EXPECT_TRUE(at(row + 2, "B").isEmpty());    // the rest of the block stays empty
    // display() gave 10000, but the page shows 10000.00: the two decimals come from the cell's
    // format and can be checked only in the PDF.
    const QString text = workbookPdf(r.workbook).text;
    expectAll(text, {"SHREE TEXTILES", "ANAND TEXTILES", "S-101", "15/04/2024", "10000.00", "9900.00", "50.02", "RAMESH AGENT", "REF-9"});
}

TEST_F(AccPrint, TwelveBillsGrowTheLettersBlockWithItsMergedGroups)
{
    voucher(81, 1, "20240604", "12000");
    for (int i = 1; i <= 12; ++i)
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, amt) VALUES (81, 1, 1, 'B-%1', '202405%2', 1000)")
               .arg(QString::number(100 + i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))));
    // The template's own block, to compare with.
    auto tpl = xlReadWorkbook(xlTemplatePath(Q("payment_recieved_letter")), nullptr);
    ASSERT_TRUE(tpl);
    // The positions come from the template itself, so moving the block does not break the test.
    // Its height does matter: twelve bills in ten rows must add exactly two, and the numbers below
    // rest on that.
    const int tplStart = tpl->resolveName(Q("start"))->second.r1, tplEnd = tpl->resolveName(Q("end"))->second.r1;
    ASSERT_EQ(tplEnd - tplStart + 1, 10);

    const accprint::Result r = accprint::receivedLetter(1, 81);
    auto wb = xlReadWorkbook(r.workbook, nullptr);
    ASSERT_TRUE(wb);
    const auto start = wb->resolveName(Q("start")), end = wb->resolveName(Q("end"));
    EXPECT_EQ(start->second.r1, tplStart);
    // The name end has to move with the inserted rows, or it would point into the middle of the
    // bills.
    EXPECT_EQ(end->second.r1, tplEnd + 2);
    XlSheet* sh = start->first;
    const char* groups[][2] = {{"B", "E"}, {"F", "J"}, {"K", "P"}, {"Q", "U"}, {"V", "AA"}, {"AB", "AF"}, {"AG", "AK"},
                               {"AL", "AP"}, {"AQ", "AU"}, {"AV", "AW"}};
    // Each bill row is made of ten merged groups from B to AW. The loop covers the old and the
    // added rows, because a row inserted without its merges would squeeze its values into single
    // narrow columns.
    for (int row = tplStart; row <= tplEnd + 2; ++row)
        for (const auto& g : groups) {
            const XlRange want{row, xlColNumber(QLatin1String(g[0])), row, xlColNumber(QLatin1String(g[1]))};
            EXPECT_TRUE(sh->merges.contains(want)) << row << ' ' << g[0];
        }
    EXPECT_EQ(sh->value(tplEnd + 2, 2).text, Q("B-112"));
    // What stood below the block moved down with it.
    EXPECT_EQ(sh->value(tplEnd + 4, 2).text, tpl->sheet(Q("sheet1"))->value(tplEnd + 2, 2).text);
    // A receipt without bill-wise rows fills the single cells and leaves the block empty.
    voucher(82, 1, "20240604", "300");
    // With no bills the block keeps its ten rows, and avgdays stays empty instead of showing 0, as
    // there is nothing to average.
    auto none = xlReadWorkbook(accprint::receivedLetter(1, 82).workbook, nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->resolveName(Q("end"))->second.r1, tplEnd);
    EXPECT_TRUE(none->value(Q("start")).isEmpty());
    EXPECT_TRUE(none->value(Q("avgdays")).isEmpty());
    EXPECT_TRUE(none->value(Q("amt")) == XlValue(300));
}

TEST_F(AccPrint, TheRtgsAdviceAsksThenPreviewsOrPrintsTheBooksLayout)
{
    voucher(90, 1, "20240605", "-250000", 1, "20240606");
    responder.clear();
    // Answers are queued before the call that asks. No leads to the preview; with an empty queue
    // the default answer is taken, as in the second call below.
    responder.push(msg::Answer::No);
    EXPECT_TRUE(accprint::rtgsAdvice(1, 90));
    // The question comes first and the preview is recorded after it, so at least two entries are
    // needed before the first is read.
    ASSERT_GE(responder.shown().size(), 2);
    const msg::Shown& ask = responder.shown()[0];
    EXPECT_EQ(ask.text, Q("Yes=Print,No=View/Edit"));
    EXPECT_EQ(ask.title, Q("ZAV"));
    EXPECT_EQ(ask.icon, msg::Icon::Question);
    ASSERT_EQ(responder.shownOf(Q("preview")).size(), 1);
    // For a preview the recorded text is the path of the PDF.
    const QString text = pdfText(responder.shownOf(Q("preview"))[0].text);
    expectAll(text, {"ANAND TEXTILES PVT LTD", "STATE BANK OF INDIA", "SBIN0001234", "30012345678", "RING ROAD BRANCH",
                     "50200011112222", "250000.00", "TWO LAKH FIFTY THOUSAND", "4711", "05/06/2024"});
    // Yes, the default, goes to the printer.
    responder.clear();
    EXPECT_TRUE(accprint::rtgsAdvice(1, 90));
    EXPECT_EQ(responder.shownOf(Q("printpages")).size(), 1);
    EXPECT_TRUE(responder.shownOf(Q("preview")).isEmpty());

    // A stored name with a path is no layout; nor is a missing one.
    voucher(91, 3, "20240605", "-100");
    voucher(92, 2, "20240605", "-100");
    // Book 3 names ../labels/master and book 2 names nothing; both end with the same message.
    // Exactly one entry is expected, so the user is not asked to choose between print and view
    // before a layout has been found.
    for (qint64 book : {3, 2}) {
        responder.clear();
        EXPECT_FALSE(accprint::rtgsAdvice(book, book == 3 ? 91 : 92));
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(lastText(), Q("Printing File doesnot exist"));
        EXPECT_EQ(responder.shown().last().title, Q("ZAV::Error"));
    }
}

TEST_F(AccPrint, AJournalVoucherOfThreeLinesFillsNineBodyRows)
{
    // Three lines, three narrations and one blank row after each line: 3 + 3 + 3 = 9, in the order
    // that the body check below spells out.
    EXPECT_EQ(accprint::journalRows(3, 3), 9);
    // A negative amount is a debit and a positive one a credit. 1500 stands against 1000 + 500, so
    // both totals come to 1500.
    ok("INSERT INTO tjll (uid, euid, id_mbook, id_mbrnch, date, dvn, id_mas, amt, desa) VALUES "
       "(30, 301, 5, 1, '20240610', 8, 1, -1500, 'SHORT PAYMENT'), (30, 302, 5, 1, '20240610', 8, 2, 1000, 'RATE DIFFERENCE'), "
       "(30, 303, 5, 1, '20240610', 8, 101, 500, 'BANK CHARGES')");
    auto tpl = xlReadWorkbook(xlTemplatePath(Q("journal_voucher")), nullptr);
    ASSERT_TRUE(tpl);
    const int tplStart = tpl->resolveName(Q("start"))->second.r1, tplEnd = tpl->resolveName(Q("end"))->second.r1;
    // The five rows of the template are the base for the growth checked below: nine needed, four
    // added.
    ASSERT_EQ(tplEnd - tplStart + 1, 5);

    responder.clear();
    const accprint::Result r = accprint::journalVoucher(5, 30);
    ASSERT_FALSE(r.workbook.isEmpty());
    EXPECT_EQ(responder.opened(), QStringList{r.workbook});
    auto wb = xlReadWorkbook(r.workbook, nullptr);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(Q("vchdate")).text, Q("10/06/2024"));
    EXPECT_EQ(wb->value(Q("vchno")).text, Q("8"));
    EXPECT_TRUE(wb->value(Q("drtot")) == XlValue(1500));
    EXPECT_TRUE(wb->value(Q("crtot")) == XlValue(1500));
    const int start = wb->resolveName(Q("start"))->second.r1;
    EXPECT_EQ(start, tplStart);
    EXPECT_EQ(wb->resolveName(Q("end"))->second.r1, tplEnd + 4);
    XlSheet* sh = wb->resolveName(Q("start"))->first;
    // Each entry is name or narration, debit and credit, taken from columns 3, 30 and 42, the
    // first cells of their merged boxes. Empty parts stay visible as slashes, so an amount in the
    // wrong column or a lost blank row shows at once.
    QStringList body;
    for (int row = start; row < start + 9; ++row)
        body << sh->value(row, 3).display() + u'/' + sh->value(row, 30).display() + u'/' + sh->value(row, 42).display();
    EXPECT_EQ(body.join(u','), Q("ANAND TEXTILES/1500/,SHORT PAYMENT//,//,BHARAT SUPPLY//1000,RATE DIFFERENCE//,//,"
                                 "HDFC BANK//500,BANK CHARGES//,//"));
    // The rows gained by the growth need the same three boxes as the template's: text in 3 to 28,
    // debit in 30 to 41, credit in 42 to 50.
    for (int row = tplEnd; row < tplEnd + 4; ++row)
        for (const XlRange& g : {XlRange{row, 3, row, 28}, XlRange{row, 30, row, 41}, XlRange{row, 42, row, 50}})
            EXPECT_TRUE(sh->merges.contains(g)) << row << ' ' << g.address().toStdString();
    expectAll(workbookPdf(r.workbook).text, {"JOURNAL VOUCHER", "SHREE TEXTILES", "ANAND TEXTILES", "SHORT PAYMENT", "BANK CHARGES",
                                            "1500.00", "1000.00", "500.00", "10/06/2024"});
}

namespace {

// The longest values the voucher's boxes take: a party name and narration of 100 characters.
const char* const kLongParty = "SHREE GANESH SYNTHETICS AND TEXTILE PROCESSORS PRIVATE LIMITED OF SURAT AT SACHIN GIDC AND PANDESARA";
// This goes into both address lines. The long texts are pasted straight into SQL between single
// quotes, so they must not contain an apostrophe.
const char* const kLongAddress = "PLOT 114 TO 118, GIDC INDUSTRIAL ESTATE, BEHIND THE OLD RAILWAY GOODS SHED, PANDESARA";
const char* const kLongNarration = "BEING THE AMOUNT PAID IN CASH AGAINST THE BILLS OF MAY AND JUNE LESS THE RATE DIFFERENCE AGREED NOW.";

} // namespace

TEST_F(AccPrint, EachVoucherOfACroreKeepsItsLongestValuesWholeOnOnePage)
{
    // The party has no print name, so its 100-character name is what the voucher prints.
    ok(QStringLiteral("INSERT INTO mas (id, name, add1, add2, city) VALUES (9, '%1', '%2', '%2', 'SURENDRANAGAR DUDHREJ')")
           .arg(QLatin1String(kLongParty), QLatin1String(kLongAddress)));
    const QString words = ntw(Decimal::fromString(Q("12345678.90"))).text();
    // Guards the test data: a shortened text would still pass the page checks below without
    // testing the limit.
    ASSERT_EQ(QString::fromLatin1(kLongParty).size(), 100);
    ASSERT_EQ(QString::fromLatin1(kLongNarration).size(), 100);
    struct Case {
        // The book and the sign pick the template, as in the first test; shot names the picture of
        // the page and also marks the failing case in the messages.
        qint64 uid, book;
        const char* amt;
        const char* shot;
    } cases[] = {{100, 2, "-12345678.90", "cash-payment"}, {101, 2, "12345678.90", "cash-receipt"},
                 {102, 1, "-12345678.90", "cheque-payment"}};
    for (const Case& c : cases) {
        voucher(c.uid, c.book, "20260905", c.amt, 9);
        // voucher() sets only the first two narration lines with short texts. All four are filled
        // to the limit here, since a page that holds two long ones could still spill over with
        // four.
        ok(QStringLiteral("UPDATE tcbl SET desa='%1', desb='%1', des3='%1', des4='%1' WHERE uid=%2")
               .arg(QLatin1String(kLongNarration), QString::number(c.uid)));
        responder.clear();
        // Asserted, because the next steps read the first printed file.
        ASSERT_TRUE(accprint::printVoucher(c.book, c.uid).done) << c.shot;
        ASSERT_EQ(responder.printed().size(), 1);
        const QString pdf = responder.printed()[0];
        zavtest::keepFirstPage(pdf, QLatin1String(c.shot));
        const zavtest::PdfFacts f = zavtest::readPdf(pdf);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1) << c.shot << "\n" << f.text.toStdString();
        // The words' lines each print on one line, every word of them.
        const AmountWords w = ntw(Decimal::fromString(Q("12345678.90")), 80);
        // Each line must be found unbroken, while the party, address and narration are checked
        // word by word because their boxes may wrap them. If the amount needs no third line, w3 is
        // empty and contains() is true for it.
        for (const QString& line : {w.w1, w.w2, w.w3})
            EXPECT_TRUE(zavtest::squeezed(f.text).contains(line)) << c.shot << ": " << line.toStdString() << "\n" << f.text.toStdString();
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, words)) << c.shot;
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, QLatin1String(kLongParty))) << c.shot << "\n" << f.text.toStdString();
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, QLatin1String(kLongAddress))) << c.shot;
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, QLatin1String(kLongNarration))) << c.shot << "\n" << f.text.toStdString();
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q("SURENDRANAGAR DUDHREJ"))) << c.shot;
        // The amount grouped the Indian way, as its words count it.
        EXPECT_TRUE(f.text.contains(Q("1,23,45,678.90"))) << c.shot << "\n" << f.text.toStdString();
    }
}

TEST_F(AccPrint, TheLetterOfFifteenBillsKeepsEveryBillNumberAndTheCompanyLineOnOnePage)
{
    ctx().compname = Q("SHREE GANESH SYNTHETICS PVT LTD");
    // The receipt equals fifteen bills of 100000. Fifteen bills also outgrow the template's ten
    // rows, so the page has to hold the enlarged block.
    voucher(110, 1, "20260905", "1500000", 1, "20260904");
    for (int i = 1; i <= 15; ++i)
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, disc, amt) VALUES (110, 1, 1, 'GST/26-27/%1', '202607%2', 1250.50, 100000)")
               .arg(QString::number(1000 + i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))));
    const accprint::Result r = accprint::receivedLetter(1, 110);
    ASSERT_FALSE(r.workbook.isEmpty());
    const zavtest::PdfFacts f = workbookPdf(r.workbook, "payment-received-letter");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    const QString text = zavtest::squeezed(f.text);
    for (int i = 1; i <= 15; ++i) {
        const QString bill = QStringLiteral("GST/26-27/%1").arg(1000 + i);
        // The blank behind the number makes sure that it ends there, not cut short or run together
        // with the date in the next cell.
        EXPECT_TRUE(text.contains(bill + u' ')) << bill.toStdString() << "\n" << f.text.toStdString();
    }
    EXPECT_TRUE(text.contains(Q("For SHREE GANESH SYNTHETICS PVT LTD"))) << f.text.toStdString();
    EXPECT_TRUE(text.contains(Q("Authorised Signatory")));
}

TEST_F(AccPrint, AJournalsNarrationOfNinetyCharactersPrintsWholeOnOnePage)
{
    const QString narration = Q("BEING RATE DIFFERENCE ON GREY CLOTH OF LOTS 4471 AND 4472 AS AGREED WITH THE PARTY ON CALL");
    ASSERT_EQ(narration.size(), 90);
    ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (9, '%1', 'SURAT')").arg(QLatin1String(kLongParty)));
    // The first line carries the narration four times and the second once, which makes the five
    // copies looked for below. A single arg() replaces each %1 in the statement.
    ok(QStringLiteral("INSERT INTO tjll (uid, euid, id_mbook, id_mbrnch, date, dvn, id_mas, amt, desa, desb, des3, des4) VALUES "
                      "(31, 311, 5, 1, '20260905', 9, 9, -12345678.90, '%1', '%1', '%1', '%1'), "
                      "(31, 312, 5, 1, '20260905', 9, 2, 12345678.90, '%1', '', '', '')")
           .arg(narration));
    const accprint::Result r = accprint::journalVoucher(5, 31);
    ASSERT_FALSE(r.workbook.isEmpty());
    const zavtest::PdfFacts f = workbookPdf(r.workbook, "journal-voucher");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    // Five narration lines, each with every word.
    const QString text = zavtest::squeezed(f.text);
    QString five;
    // Five copies in one string ask for five printed narrations one after the other; looking for
    // the text once would pass with four of them missing.
    for (int i = 0; i < 5; ++i) five += narration + u' ';
    EXPECT_TRUE(zavtest::wordsInOrder(text, five)) << f.text.toStdString();
    EXPECT_TRUE(zavtest::wordsInOrder(text, QLatin1String(kLongParty))) << f.text.toStdString();
    EXPECT_TRUE(text.contains(Q("Authorised Signatory")));
}

TEST_F(AccPrint, TheRtgsAdvicePrintsItsFixedLinesAndTheChequeDateAsADate)
{
    // The voucher and cheque dates are a day apart, so the advice cannot show one in place of the
    // other unnoticed: 05/09/2026 belongs to the advice, 06/09/2026 to the cheque.
    voucher(93, 1, "20260905", "-250000", 1, "20260906");
    responder.clear();
    responder.push(msg::Answer::No);
    ASSERT_TRUE(accprint::rtgsAdvice(1, 93));
    ASSERT_EQ(responder.shownOf(Q("preview")).size(), 1);
    const QString pdf = responder.shownOf(Q("preview"))[0].text;
    zavtest::keepFirstPage(pdf, Q("rtgs-advice"));
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    // The fixed sentences have voucher values set into them, so the spacing is evened out before
    // whole phrases are searched.
    const QString text = zavtest::squeezed(f.text);
    expectAll(text, {"To,", "The Branch Manager,", "Our account No. 50200011112222", "Please remit the amount below",
                     "against our cheque No. 4711.", "Cheque No. 4711 dated 06/09/2026", "Date : 05/09/2026"});
    // The date as stored in the row must not appear beside or instead of the formatted one.
    EXPECT_FALSE(text.contains(Q("20260906")));
}
