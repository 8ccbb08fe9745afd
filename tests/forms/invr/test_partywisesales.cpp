// The Party Wise Sales Analysis screen and the dispatch cover letters: the parties each type
// takes, the combined-firm statement with its limit and mean rates, every party's sales, the
// letters read back as XHTML, and a letter that cannot be written.
#include "coverletter.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "pdfcheck.h"
#include "reportcells.h"
#include "resultset.h"
#include "screenshot.h"
#include "rptsalespartywise.h"
#include "twofirms.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPdfWriter>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

// Decodes as UTF-8, which the Devanagari addressee used further down depends on.
QString S(const char* s) { return QString::fromUtf8(s); }

// SetUpTestSuite creates these tables in both firms and SetUp empties them before each fill. A
// table that a new fixture row needs must be added here too.
const char* kTables[] = {"mas", "mprd", "mtpt", "magt", "tslsh", "tslsl"};

// The tables of an XHTML letter, each as its rows of cell texts.
QVector<QVector<QStringList>> tablesOf(const QByteArray& bytes)
{
    // Tables are kept in the order of their start tags, so a nested table has a higher index than
    // the one around it. PartyLetterReadBack counts on this when it takes the heading block as
    // index 1.
    QVector<QVector<QStringList>> out;
    // Works as a stack: rows and cells go to the innermost open table, and its end tag brings the
    // outer one back. An outer cell that holds a table with cells of its own is not recorded,
    // because the inner end tag has already reset inCell.
    QVector<int> open;  // indexes of the tables being read
    QXmlStreamReader x(bytes);
    QString cellText;
    bool inCell = false;
    // The reader also reports its end after a parse error, so malformed markup ends the loop with
    // the tables read so far. The check after the loop then fails the test.
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("table")) {
                open.append(int(out.size()));
                out.append(QVector<QStringList>());
            } else if (x.name() == QLatin1String("tr")) {
                out[open.back()].append(QStringList());
            } else if (x.name() == QLatin1String("td")) {
                inCell = true;
                cellText.clear();
            }
        } else if (x.isCharacters() && inCell) {
            // Appended and not assigned, since the reader may deliver the text of one cell in
            // several pieces.
            cellText += x.text();
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("table")) open.removeLast();
            else if (x.name() == QLatin1String("td") && inCell) {
                // Trimming makes a cell that holds only white space compare as empty, which the
                // checks on blank filler rows need.
                out[open.back()].back().append(cellText.trimmed());
                inCell = false;
            }
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return out;
}

// The bill table: the table whose first row begins "Bill No", its rows below the headings.
QVector<QStringList> billRows(const QByteArray& bytes, QStringList* headings = nullptr)
{
    // value(0) gives an empty string for a row without cells, so layout tables with bare rows are
    // passed over and not indexed out of range.
    for (const auto& t : tablesOf(bytes))
        if (!t.isEmpty() && t[0].value(0) == S("Bill No")) {
            if (headings) *headings = t[0];
            return t.mid(1);
        }
    // Without a bill table the result is empty and the headings stay as the caller had them, so
    // callers assert the row count before they index a row.
    return {};
}

QByteArray readAll(const QString& file)
{
    // A file that cannot be opened gives empty bytes, just as an empty file does; the checks on
    // the content then fail.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a letter whose bills differ in their number and, for the first one, in two edge values:
// no bales and the LR date 2000-01-01. The order date and the bill's city are left unset, so the
// tests expect blank cells there.
CoverLetterInput letterOf(int bills)
{
    CoverLetterInput in;
    // The ampersand and angle brackets make the letter malformed, or its text different, if the
    // name is written without escaping.
    in.name = S("A & B <Mills>");
    in.add1 = S("RING ROAD");
    in.city = S("SURAT");
    in.date1 = QDate(2017, 4, 1);
    in.frmto = S("From :01/04/2017 Upto 30/04/2017");
    for (int i = 0; i < bills; ++i) {
        CoverBill b;
        b.bn = QString::number(i + 1);
        b.date = S("20170405");
        b.nobales = Decimal::fromString(i == 0 ? u"0" : u"2");
        b.netamt = Decimal::fromString(u"980.5");
        b.grno = S("LR9");
        // 2000-01-01 is expected to print as an empty cell, while the very next day prints as
        // 02/01/2000. The pair shows that one exact date counts as blank, not the whole year.
        b.grdt = i == 0 ? QDate(2000, 1, 1) : QDate(2000, 1, 2);
        b.ordno = S("O1");
        b.masname = S("KIRAN");
        b.qlt = S("SAREE <9>");
        in.bills.append(b);
    }
    return in;
}

class CoverLetters : public DbTest {
protected:
    zavtest::ReportFolder folder;
};

TEST_F(CoverLetters, PartyLetterReadBack)
{
    ctx().compname = S("  ZAV TEXTILES  ");
    ctx().compcity = S("SURAT ");
    ASSERT_TRUE(folder.ready());
    // The bill table has at least ten rows: 3 bills are followed by 7 blank rows, 10 fill it
    // exactly, and 25 give 25 rows with no filler.
    struct Case {
        int bills, rows;
    } cases[] = {{3, 10}, {10, 10}, {25, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bills);
        // Emptied on each pass, so that the count of one shown item below belongs to this letter
        // alone.
        responder.clear();
        QString file;
        ASSERT_TRUE(writeCoverLetter(CoverLayout::Party, letterOf(c.bills), &file));
        EXPECT_TRUE(file.startsWith(QDir(folder.path()).filePath(S("excel/")))) << file.toStdString();
        EXPECT_TRUE(file.endsWith(S(".html")));
        const QByteArray bytes = readAll(file);
        // The file opens with the UTF-8 byte order mark and ends its lines with a bare carriage
        // return. In this literal the escape \xBF stops at the "<"; a hex digit placed right after
        // it would be read as part of the escape.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html>\r<html xmlns=\"http://www.w3.org/1999/xhtml\">\r"));
        EXPECT_FALSE(bytes.contains('\n'));
        EXPECT_FALSE(bytes.toLower().contains("charset"));
        QStringList headings;
        const QVector<QStringList> rows = billRows(bytes, &headings);
        EXPECT_EQ(headings, (QStringList{S("Bill No"), S("Date"), S("Bales"), S("Lr.no"), S("Lrdt"), S("Ord.No"), S("Ord.Dt"), S("Amount")}));
        ASSERT_EQ(rows.size(), c.rows);
        // Joined cells are empty exactly for the indexes past the last bill: with 3 bills, rows 0
        // to 2 have text and rows 3 to 9 have none.
        for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].join(QString()).isEmpty(), i >= c.bills) << i;
        // The bill date 20170405 is shown with a two-digit year, unlike the LR date, and 980.5
        // gains its second decimal. Zero bales print as "0", not as a blank.
        EXPECT_EQ(rows[0], (QStringList{S("1"), S("05/04/17"), S("0"), S("LR9"), QString(), S("O1"), QString(), S("980.50")}));
        EXPECT_EQ(rows[1].value(4), S("02/01/2000"));
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].kind, S("preview"));
    }
    // The heading block: the letter's date, the addressee as typed, the company trimmed.
    QString file;
    CoverLetterInput in = letterOf(1);
    // With view off the letter goes to the printer, so the responder records "printdoc" in place
    // of "preview".
    in.view = false;
    responder.clear();
    ASSERT_TRUE(writeCoverLetter(CoverLayout::Party, in, &file));
    EXPECT_EQ(responder.shown().value(0).kind, S("printdoc"));
    const QByteArray bytes = readAll(file);
    const auto tables = tablesOf(bytes);
    ASSERT_GE(tables.size(), 2);
    // The heading block is found by position, as the second table to start. A table added ahead of
    // it in the layout would shift this index.
    const QVector<QStringList>& head = tables[1];
    ASSERT_EQ(head.size(), 10);
    EXPECT_EQ(head[0].value(2), S("DATE :01/04/2017"));
    // Each of these rows has the addressee on the left, a blank spacer in the middle and the
    // company on the right, which is why the company's city is read from cell 2.
    EXPECT_EQ(head[2], (QStringList{S("M/S A & B <Mills>"), QString(), S("M/S ZAV TEXTILES")}));
    EXPECT_EQ(head[5].value(2), S("SURAT"));
    EXPECT_EQ(head[8].value(0), S("We are enclose the following documents details as under which kindly acknowledge the same and send receipts."));
    EXPECT_EQ(head[9].value(0), S("From :01/04/2017 Upto 30/04/2017"));
    // The XML reader turns entities back into plain characters, so the escaping itself can be seen
    // only in the raw bytes.
    EXPECT_TRUE(bytes.contains("M/S A &amp; B &lt;Mills&gt;"));

    // A name in Devanagari is kept as UTF-8 text.
    in.name = S("दीपक टेक्सटाइल");
    ASSERT_TRUE(writeCoverLetter(CoverLayout::Party, in, &file));
    EXPECT_EQ(tablesOf(readAll(file)).value(1).value(2).value(0), S("M/S दीपक टेक्सटाइल"));
}

TEST_F(CoverLetters, LayoutsByColumns)
{
    // The agent layouts show party and city where the party layouts show the LR and order columns.
    // The variants ending in 2 add Quality just before Amount.
    struct Case {
        CoverLayout layout;
        QStringList headings;
        QStringList first;
    } cases[] = {
        {CoverLayout::Agent, {S("Bill No"), S("Date"), S("Bales"), S("Party"), S("City"), S("Amount")},
         {S("1"), S("05/04/17"), S("0"), S("KIRAN"), QString(), S("980.50")}},
        {CoverLayout::Agent2, {S("Bill No"), S("Date"), S("Bales"), S("Party"), S("City"), S("Quality"), S("Amount")},
         {S("1"), S("05/04/17"), S("0"), S("KIRAN"), QString(), S("SAREE <9>"), S("980.50")}},
        {CoverLayout::Party2, {S("Bill No"), S("Date"), S("Bales"), S("Lr.no"), S("Lrdt"), S("Ord.No"), S("Ord.Dt"), S("Quality"), S("Amount")},
         {S("1"), S("05/04/17"), S("0"), S("LR9"), QString(), S("O1"), QString(), S("SAREE <9>"), S("980.50")}},
    };
    for (const Case& c : cases) {
        QStringList headings;
        // Takes the markup straight from the generator, so this test writes no file and needs no
        // report folder. One bill is enough, as the table is filled up to ten rows.
        const QVector<QStringList> rows = billRows(coverLetterHtml(c.layout, letterOf(1)).toUtf8(), &headings);
        EXPECT_EQ(headings, c.headings);
        ASSERT_EQ(rows.size(), 10);
        EXPECT_EQ(rows[0], c.first);
    }
}

TEST_F(CoverLetters, UnwritableFolderSaysSoAndOpensNothing)
{
    ASSERT_TRUE(folder.ready());
    const QString excel = QDir(folder.path()).filePath(S("excel"));
    // The folder has to exist before it can be made read-only; otherwise there would be nothing to
    // lock.
    QDir().mkpath(excel);
    {
        zavtest::ReadOnlyFolder locked(excel);
        // Stops here if the lock did not take, because the write could then succeed and the
        // failures after it would point at the wrong cause.
        ASSERT_TRUE(locked.ok());
        EXPECT_FALSE(writeCoverLetter(CoverLayout::Party, letterOf(3)));
    }
    // Exactly one item, the message box, also proves that neither a preview nor a print was
    // started.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].kind, S("box"));
    EXPECT_TRUE(responder.shown()[0].text.startsWith(S("The cover letter could not be written")));
    EXPECT_TRUE(readAll(QDir(folder.path()).filePath(S("logdata.txt"))).contains("The cover letter could not be written"));
    // A failed write must not leave a partial letter behind either.
    EXPECT_TRUE(QDir(excel).entryList(QDir::Files).isEmpty());
}

TEST_F(CoverLetters, PrintedLetterIsOneA4PortraitPage)
{
    ASSERT_TRUE(folder.ready());
    QString file;
    CoverLetterInput in = letterOf(10);
    ASSERT_TRUE(writeCoverLetter(CoverLayout::Party, in, &file));
    // The page set-up of the word processor's print: A4 portrait, 18 points all round.
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(readAll(file)));
    const QString pdf = QDir(folder.path()).filePath(S("letter.pdf"));
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageOrientation(QPageLayout::Portrait);
        // The unit matters: 18 points are a quarter of an inch, while the same figures in
        // millimetres would leave much less room and could push the letter onto a second page.
        w.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        doc.print(&w);
    }
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    EXPECT_TRUE(text.contains(S("We are enclose the following documents details as under which kindly acknowledge the same and send receipts.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(S("A & B <Mills>")));
}

class PartyWiseSales : public TwoFirmTest {
protected:
    // The databases are created once for all tests of this class, and SetUp refills the rows for
    // each. A test that drops a database must therefore put it back.
    static void SetUpTestSuite()
    {
        QStringList tables;
        for (const char* t : kTables) tables << QLatin1String(t);
        createFirms(QStringLiteral("pws"), tables);
    }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        // A bare table name means the own firm; the other firm's tables are reached through the
        // prefix built below.
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(S("INSERT INTO mas (id, name, city, add1, add2) VALUES (10, 'A & B <Mills>', 'SURAT', 'RING ROAD', 'NEAR GATE'), "
             "(11, 'BHAVNA', 'VAPI', 'MAIN ROAD', ''), (12, 'CHIRAG', 'PUNE', '', '')"));
        // Products 100 and 101 share a name and differ in cut. A single firm keeps them apart by
        // id, while the mixed statement joins them by name.
        ok(S("INSERT INTO mprd (id, name, cut) VALUES (100, 'COTTON', 5.5), (101, 'COTTON', 6), (102, 'RAYON', 6)"));
        ok(S("INSERT INTO mtpt (id, name) VALUES (1, 'FAST TPT')"));
        ok(S("INSERT INTO magt (id, name, city) VALUES (1, 'ALPHA', 'SURAT')"));
        // Party 10: COTTON 5.5 at 10 and 20, COTTON 6 at 30; party 11 RAYON.
        line(1, 1, "20240405", 10, 100, "2, 20, 200, 5, 10");
        // With the line before it this makes one report row: pcs 2 + 1 = 3, metres 20 + 10 = 30,
        // rate (10 + 20) / 2 = 15, and amount 200 + 200 plus the adl of 5 = 405.
        line(2, 1, "20240405", 10, 100, "1, 10, 200, 0, 20");
        line(3, 2, "20240406", 10, 101, "3, 30, 900, 0, 30");
        line(4, 3, "20240407", 11, 102, "1, 6, 60, 0, 10");
        // uid, bn, date, party, "netamt, roamt, lstamt, nobales", grno, grdt.
        bill(1, "12", "20240405", 10, "1000.60, 0.10, 100, 3", "LR1", "2000-01-01");
        // Bills 12 and 3 share a date, so their order shows whether the numbers are compared as
        // numbers (3, 12) or as text (12, 3).
        bill(2, "3", "20240405", 10, "500.20, 0, 0, 0", "LR2", "2000-01-02");
        bill(3, "1", "20240407", 11, "99.45, 0, 0, 1", "LR3", "2024-04-07");
        // The other firm: the same party by name and city, its own ids.
        const QString o = sqlIdent(s_other) + u'.';
        // Party 50 matches party 10 by name and city although the ids differ. Party 51 has the
        // same name in another city and must not be counted.
        ok(S("INSERT INTO %1mas (id, name, city) VALUES (50, 'A & B <Mills>', 'SURAT'), (51, 'A & B <Mills>', 'VAPI')").arg(o));
        ok(S("INSERT INTO %1mprd (id, name, cut) VALUES (200, 'COTTON', 5.5)").arg(o));
        ok(S("INSERT INTO %1mtpt (id, name) VALUES (7, 'SLOW TPT')").arg(o));
        ok(S("INSERT INTO %1magt (id, name, city) VALUES (7, 'BETA', 'VAPI')").arg(o));
        line(20, 20, "20240408", 50, 200, "4, 40, 1600, 0, 40", o);
        // The namesake's figures are large on purpose: if it were matched by name alone, 9 pcs and
        // 9000 would stand out in the totals.
        line(21, 21, "20240408", 51, 200, "9, 90, 9000, 0, 99", o);
        // Number 7 falls between the own firm's 3 and 12 on the same date, which lets the mixed
        // letter show that bills of both firms are interleaved.
        bill(20, "7", "20240405", 50, "700, 0, 0, 2", "LR7", "2024-04-05", o, 7);
        // The second value is the firm code that prefixes bill numbers in mixed letters, and the
        // third is its database.
        listFirms(S("(1, 'F1', %1), (2, 'F2', %2)").arg(sqlq(own), sqlq(s_other)));
    }
    // euid, uid, date, party, product, "pcs, meter, amt, adl, price".
    void line(int euid, int uid, const char* date, int party, int prd, const char* values, const QString& db = {})
    {
        // The values string goes into the SQL as it stands, so it must hold five figures in column
        // order. The desa text is "D" plus the euid, so a quality such as D20 tells which line it
        // came from. The uid ties the line to its bill.
        ok(S("INSERT INTO %1tslsl (euid, uid, date, id_mas, id_mprd, pcs, meter, amt, adl, price, desa) VALUES (%2, %3, '%4', %5, %6, %7, 'D%2')")
               .arg(db, QString::number(euid), QString::number(uid), S(date), QString::number(party), QString::number(prd), S(values)));
    }
    void bill(int uid, const char* bn, const char* date, int party, const char* amounts, const char* grno, const char* grdt,
              const QString& db = {}, int ref = 1)
    {
        // The last arg call fills both %9 places, so the transport and the agent take the same id.
        // That is why each firm has one of each under the same number: 1 in the own firm, 7 in the
        // other.
        ok(S("INSERT INTO %1tslsh (uid, bn, date, id_mas, netamt, roamt, lstamt, nobales, grno, grdt, id_mtpt, id_magt) "
             "VALUES (%2, '%3', '%4', %5, %6, '%7', '%8', %9, %9)")
               .arg(db, QString::number(uid), S(bn), S(date), QString::number(party), S(amounts), S(grno), S(grdt))
               .arg(QString::number(ref)));
    }
    std::unique_ptr<rptsalespartywise> open()
    {
        auto s = std::make_unique<rptsalespartywise>();
        // The range covers every date in the fixture, so a test that wants fewer rows has to
        // narrow it.
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
        s->show();
        // Lets the pending show events run, since the tests read visibility and focus straight
        // after this.
        QApplication::processEvents();
        return s;
    }
    // Highlights the party and then toggles its tick, so a second call for the same id takes the
    // tick away. The party stays highlighted, which matters for the letters, as they go to the
    // highlighted party.
    static void mark(rptsalespartywise& s, qint64 id)
    {
        s.partyList()->setSeleval(id);
        s.partyList()->multiseleevt(false);
    }
    static QVector<QStringList> rows(const ReportScreen& s) { return shownRows(s, S("Quality")); }
    // All shown texts are joined, so comparing with a single message also proves that nothing else
    // was shown.
    QString said() const { return responder.texts().join(u'|'); }
};

TEST_F(PartyWiseSales, OptionsByType)
{
    auto s = open();
    EXPECT_EQ(s->windowTitle(), S("Party Wise Sales Analysis"));
    ASSERT_EQ(s->typeList()->count(), 7);
    EXPECT_EQ(s->reportType(), 1);
    EXPECT_FALSE(s->optionsBox()->isEnabled());
    EXPECT_EQ(s->printButton(), nullptr);
    EXPECT_EQ(s->viewButton()->text(), S("&View"));
    EXPECT_EQ(s->exitButton()->text(), S("E&xit"));
    EXPECT_TRUE(s->tick(S("isMarka"))->isChecked());
    EXPECT_FALSE(s->tick(S("isSpRate"))->isChecked());
    EXPECT_EQ(s->orderChoice()->checkedId(), 2);
    // Type 1 comes last because the screen opens with it; in this order each step is a real
    // change, and the options are seen to be disabled again.
    for (int type : {2, 3, 4, 5, 6, 7, 1}) {
        // Ticked before each change to show that choosing a type clears it, including for types
        // where the box is hidden.
        s->tick(S("cmdHtmlView"))->setChecked(true);
        s->setReportType(type);
        EXPECT_EQ(s->optionsBox()->isEnabled(), type != 1) << type;
        EXPECT_EQ(s->orderRow()->isVisible(), type == 2 || type == 3) << type;
        EXPECT_EQ(s->tick(S("cmdHtmlView"))->isVisible(), type == 4 || type == 6) << type;
        EXPECT_FALSE(s->tick(S("cmdHtmlView"))->isChecked()) << type;
    }
    // Opening the screen is enough to fill these two sets: both listed firms and the three
    // parties, before anything is viewed.
    ASSERT_NE(rs(S("MixFirmLists")), nullptr);
    EXPECT_EQ(rs(S("MixFirmLists"))->rowCount(), 2);
    EXPECT_EQ(rs(S("masAliaTmp"))->rowCount(), 3);
}

TEST_F(PartyWiseSales, PartyProductOneFirmAndMixed)
{
    auto s = open();
    // Nothing is ticked yet, so the run must stop with a message, put the focus in the party list
    // and write no workbook.
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Party Selected "));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV::Error"));
    EXPECT_TRUE(s->partyList()->isAncestorOf(s->focusWidget()));
    EXPECT_TRUE(folder.written().isEmpty());

    mark(*s, 10);
    mark(*s, 11);
    responder.clear();
    ASSERT_TRUE(s->view()) << said().toStdString();
    // The two COTTON rows stay apart because their product ids differ by cut. Total rows leave the
    // rate blank, and an empty row separates the parties.
    EXPECT_EQ(rows(*s), (QVector<QStringList>{{S("PARTY: A & B <Mills>, SURAT")},
                                              {S("COTTON"), S("3.00"), S("30.00"), S("15.00"), S("405.00")},
                                              {S("COTTON"), S("3.00"), S("30.00"), S("30.00"), S("900.00")},
                                              {S("Total"), S("6.00"), S("60.00"), QString(), S("1305.00")},
                                              {},
                                              {S("PARTY: BHAVNA, VAPI")},
                                              {S("RAYON"), S("1.00"), S("6.00"), S("10.00"), S("60.00")},
                                              {S("Total"), S("1.00"), S("6.00"), QString(), S("60.00")},
                                              {S("Grand Total"), S("7.00"), S("66.00"), QString(), S("1365.00")}}));

    // Over both firms: the two cuts are one line and the rate is the mean of the per-firm means
    // (15, 30 and 40), not of the four lines; the VAPI namesake stays out.
    s->tick(S("IsMixFirm"))->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QVector<QStringList> r = rows(*s);
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[0], QStringList{S("PARTY: A & B <Mills>, SURAT")}) << "the party's name, not its matching key";
    // Pcs are 3 + 3 + 4 = 10 and the amount is 405 + 900 + 1600 = 2905. The rate is (15 + 30 + 40)
    // / 3 = 28.33, where a plain mean of the four lines would give 25.00.
    EXPECT_EQ(r[1], (QStringList{S("COTTON"), S("10.00"), S("100.00"), S("28.33"), S("2905.00")}));
    EXPECT_EQ(r[2].value(0), S("Total"));

    // "Product Wise": the chosen product alone, by id, or over the firms by name and cut.
    s->tick(S("isPrdWise"))->setChecked(true);
    s->productList()->setSeleval(100);
    for (bool mixed : {false, true}) {
        SCOPED_TRACE(mixed);
        s->tick(S("IsMixFirm"))->setChecked(mixed);
        ASSERT_TRUE(s->view()) << said().toStdString();
        const QVector<QStringList> p = rows(*s);
        ASSERT_GE(p.size(), 2);
        // Mixed, the 5.5 cut alone gives 3 + 4 = 7 pcs, 405 + 1600 = 2005 and a rate of (15 + 40)
        // / 2 = 27.50. The 6 cut of the same name stays out.
        EXPECT_EQ(p[1], mixed ? (QStringList{S("COTTON"), S("7.00"), S("70.00"), S("27.50"), S("2005.00")})
                              : (QStringList{S("COTTON"), S("3.00"), S("30.00"), S("15.00"), S("405.00")}));
        // The four rows are the party heading, the quality, its total and the grand total.
        EXPECT_EQ(p.size(), 4) << "one party, one quality";
        bool titled = false;
        for (const ReportCell& c : s->lastCells()) titled = titled || c.celldata == S("From :01/04/2024 Upto 31/03/2025 Quality :COTTON 5.50");
        EXPECT_TRUE(titled);
    }
    // A one-day period is titled by its date.
    s->dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    ASSERT_TRUE(s->view()) << said().toStdString();
    bool asOn = false;
    for (const ReportCell& c : s->lastCells()) asOn = asOn || c.celldata == S("AS ON DATE : 05/04/2024 Quality :COTTON 5.50");
    EXPECT_TRUE(asOn);
}

TEST_F(PartyWiseSales, MixFirmLimitAndDroppedFirm)
{
    // Sixteen parties to tick.
    QStringList more;
    // Thirteen parties, ids 100 to 112, join the three of the fixture. They have no sales, as the
    // limit concerns the number of ticks.
    for (int i = 0; i < 13; ++i) more << S("(%1, 'P%1', 'X')").arg(100 + i);
    ok(S("INSERT INTO mas (id, name, city) VALUES ") + more.join(u','));
    auto s = open();
    s->tick(S("IsMixFirm"))->setChecked(true);
    for (int id : {10, 11, 12}) mark(*s, id);
    // Three and twelve make fifteen, the highest number that is accepted.
    for (int i = 0; i < 12; ++i) mark(*s, 100 + i);
    ASSERT_TRUE(s->view()) << "15 parties run: " << said().toStdString();
    // The ticks outlast the run above, so this one is the sixteenth.
    mark(*s, 112);
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("Maximum limit to party select is 15"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
    // The refusal leaves the party list loaded with all its sixteen rows.
    EXPECT_EQ(rs(S("masAliaTmp"))->rowCount(), 16);

    // A firm whose database went since the screen opened is named.
    mark(*s, 112);
    ok(S("DROP DATABASE %1").arg(sqlIdent(s_other)));
    responder.clear();
    // An EXPECT and not an ASSERT, so that a failure here still reaches the statements that
    // restore the database.
    EXPECT_FALSE(s->view());
    const QString text = said();
    // Restored before the text is checked, because later tests of the class use the same database.
    // LIKE copies the table definitions from the own firm but no rows.
    ok(S("CREATE DATABASE %1").arg(sqlIdent(s_other)));
    for (const QString& t : s_tables) ok(QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(s_other), t));
    EXPECT_TRUE(text.contains(S("Firm F2:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s_other)) << text.toStdString();
}

TEST_F(PartyWiseSales, AllPartySales)
{
    auto s = open();
    mark(*s, 12);   // ticks play no part
    s->setReportType(7);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(ctx().frmto, S("From 01/04/2024 To 31/03/2025"));
    // The amount is netamt less roamt and lstamt: 1000.60 - 0.10 - 100 = 900.50, plus 500.20 gives
    // 1400.70. The total of 1500.15 is expected rounded to 1500.00. CHIRAG has no bills and so
    // gets no row.
    EXPECT_EQ(shownRows(*s, S("Sno")),
              (QVector<QStringList>{{S("1.00"), S("A & B <Mills>"), S("RING ROAD"), S("SURAT"), S("1400.70"), S("3.00")},
                                    {S("2.00"), S("BHAVNA"), S("MAIN ROAD"), S("VAPI"), S("99.45"), S("1.00")},
                                    {QString(), S("Total:"), QString(), QString(), S("1500.00"), S("4.00")}}));
    s->dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Transaction"));
    EXPECT_EQ(responder.shown()[0].title, S("ZAV:Error"));
}

TEST_F(PartyWiseSales, DispatchLettersOfTheHighlightedParty)
{
    auto s = open();
    mark(*s, 11);
    // Party 11 keeps its tick while party 10 is highlighted, so the letter shows which of the two
    // decides the addressee.
    s->partyList()->setSeleval(10);
    s->setReportType(4);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const CoverLetterInput& in = s->lastLetter();
    EXPECT_EQ(in.name, S("A & B <Mills>"));
    EXPECT_EQ(in.add2, S("NEAR GATE"));
    EXPECT_EQ(in.date1, QDate(2024, 4, 1));
    EXPECT_TRUE(in.view);
    QStringList bns;
    for (const CoverBill& b : in.bills) bns << b.bn;
    EXPECT_EQ(bns, (QStringList{S("3"), S("12")}));
    ASSERT_EQ(folder.written().size(), 1);
    const QVector<QStringList> rows = billRows(readAll(QDir(folder.path()).filePath(S("excel/")) + folder.written()[0]));
    ASSERT_EQ(rows.size(), 10);
    // Row 0 is bill 3 with its LR date of 2 January 2000. Row 1 is bill 12, dated 1 January 2000,
    // and its cell is blank.
    EXPECT_EQ(rows[0].value(4), S("02/01/2000"));
    EXPECT_EQ(rows[1].value(4), QString());
    EXPECT_EQ(rs(S("tmpPrdList")), nullptr) << "the bills are closed after the letter";

    // Type 6 over both firms, printed: numbers with the firm code, one date by number, then firm.
    s->tick(S("IsMixFirm"))->setChecked(true);
    s->setReportType(6);
    // Ticked after the type is set, because changing the type clears this box.
    s->tick(S("cmdHtmlView"))->setChecked(true);
    responder.clear();
    ASSERT_TRUE(s->view()) << said().toStdString();
    bns.clear();
    QStringList qualities;
    for (const CoverBill& b : s->lastLetter().bills) {
        bns << b.bn;
        qualities << b.qlt;
    }
    EXPECT_EQ(bns, (QStringList{S("F1-3"), S("F2-7"), S("F1-12")}));
    // Bill 12 has two lines, D1 and D2, and the letter takes the first one's text.
    EXPECT_EQ(qualities, (QStringList{S("D3"), S("D20"), S("D1")}));
    EXPECT_FALSE(s->lastLetter().view);
    EXPECT_EQ(responder.shown().value(0).kind, S("printdoc"));

    // A party without bills: no letter.
    s->partyList()->setSeleval(12);
    responder.clear();
    folder.clear();
    EXPECT_FALSE(s->view());
    EXPECT_EQ(said(), S("No Transaction !!"));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(PartyWiseSales, LetterThatCannotBeWrittenKeepsTheTicks)
{
    auto s = open();
    mark(*s, 11);
    s->partyList()->setSeleval(10);
    s->setReportType(4);
    const QString excel = QDir(folder.path()).filePath(S("excel"));
    QDir().mkpath(excel);
    {
        zavtest::ReadOnlyFolder locked(excel);
        ASSERT_TRUE(locked.ok());
        EXPECT_FALSE(s->view());
    }
    EXPECT_TRUE(said().startsWith(S("The cover letter could not be written"))) << said().toStdString();
    EXPECT_TRUE(responder.shownOf(S("preview")).isEmpty());
    // Rows count from 1 here: party 11 is the second, and "#" is the mark of a tick. The
    // highlighted party 10 was never ticked, so the tick checked is the one on party 11.
    EXPECT_EQ(rs(S("masAliaTmp"))->valueAt(2, S("tik")).toString(), S("#"));
}

TEST_F(PartyWiseSales, MonthlySummaryOpensWhatIsThere)
{
    auto s = open();
    mark(*s, 10);
    s->setReportType(5);
    EXPECT_TRUE(s->view());
    EXPECT_EQ(said(), S("This function is not part of this system (rptsalespartywise_mon_sal)"));
    // The period is handed on through the shared context, as a yyyymmdd start date and as a ready
    // title.
    EXPECT_EQ(ctx().cdate1, S("20240401"));
    EXPECT_EQ(ctx().frmto, S("From :01/04/2024 Upto 31/03/2025"));
    EXPECT_EQ(rs(S("masAliaTmp"))->valueAt(1, S("tik")).toString(), S("#")) << "the ticks stay for the screen it opens";
}

// Types 1 and 7 as the printer gets them.
TEST_F(PartyWiseSales, WorkbooksAsPdf)
{
    auto s = open();
    mark(*s, 10);
    mark(*s, 11);
    // The words are looked up in the page's running text, so a row skips its blank cells: the
    // grand total goes from 66.00 straight to 1365.00. The last phrase ends at "4" and so matches
    // 4 as well as 4.00.
    struct Case {
        int type;
        const char* shot;
        std::vector<const char*> words;
    } cases[] = {
        {1, "partywise-type1", {"Party-Product Wise Sales Analysis", "From :01/04/2024 Upto 31/03/2025", "PARTY: A & B <Mills>, SURAT",
                                "Grand Total 7.00 66.00 1365.00"}},
        {7, "partywise-type7", {"All Party Sales", "From 01/04/2024 To 31/03/2025", "Total: 1500.00 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        folder.clear();
        s->setReportType(c.type);
        ASSERT_TRUE(s->view()) << said().toStdString();
        const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, c.shot);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.pages, 1);
        EXPECT_FALSE(f.landscape);
        const QString text = zavtest::squeezed(f.text);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(S(w))) << w << "\n" << text.toStdString();
    }
}

// The screen with ticks and a letter's preview, for the screenshot script (nothing without
// ZAV_SCREENSHOT_DIR).
TEST_F(PartyWiseSales, Pictures)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP();
    auto s = open();
    mark(*s, 10);
    mark(*s, 11);
    s->setReportType(4);
    zavtest::shot(s.get(), "rptsalespartywise.png");
    QString file;
    ASSERT_TRUE(writeCoverLetter(CoverLayout::Party, letterOf(3), &file));
    QTextBrowser view;
    view.setHtml(QString::fromUtf8(readAll(file)));
    // A fixed size keeps the picture's dimensions the same from run to run.
    view.resize(1000, 700);
    zavtest::shot(&view, "party_cover_letter.png");
}

} // namespace

namespace {

QStringList headingsOf(const QVector<BillWiseColumn>& cols)
{
    QStringList out;
    for (const BillWiseColumn& c : cols) out << QString::fromLatin1(c.heading);
    return out;
}

TEST(BillWiseColumns, ByTypeAndOptions)
{
    const QStringList base{S("Quality"), S("Bale No"), S("Bill No"), S("Date"), S("Rate"), S("Pcs"), S("Cut"), S("Meter"), S("Packing"),
                           S("Txbl.Amt"), S("Inv.Amt")};
    const QStringList sp{S("Sp.Rate")};
    const QStringList marka{S("Marka"), S("L.R.No"), S("LR Date"), S("Transport"), S("Station")};
    const QStringList order{S("Conf.No."), S("Conf.Dt"), S("Order No."), S("Order Dt")};
    const QStringList two{S("Remark"), S("Add/Less")};
    // The options are filled by position: the type, then Sp.Rate, the Marka group and the order
    // group. Each flag adds its columns after the base ones in that order, and type 2 ends with
    // Remark and Add/Less.
    struct Case {
        BillWiseOptions o;
        QStringList headings;
    } cases[] = {
        {{2, false, false, false}, base + two},
        {{3, false, false, false}, base},
        {{3, true, true, true}, base + sp + marka + order},
        {{2, true, true, true}, base + sp + marka + order + two},
        {{2, false, false, true}, base + order + two},
        {{3, true, false, false}, base + sp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headings.join(u',').toStdString());
        const QVector<BillWiseColumn> cols = billWiseColumns(c.o);
        EXPECT_EQ(headingsOf(cols), c.headings);
        xmlobj rep;
        billWisePage(rep, c.o);
        // Only the Marka group turns the page: it makes it landscape with 33 lines. The order
        // columns alone leave it portrait with 51, even with 17 columns in all.
        EXPECT_EQ(rep.pgorient, c.o.marka ? S("Landscape") : S("Portrait"));
        EXPECT_EQ(rep.pagelmt, c.o.marka ? 33 : 51);
    }
    EXPECT_EQ(billWiseColumns({2, false, false, false}).size(), 13);
    EXPECT_EQ(billWiseColumns({3, false, false, false}).size(), 11);
    // 11 base columns, 1 for Sp.Rate, 5 for Marka and 4 for the order group make 21.
    EXPECT_EQ(billWiseColumns({3, true, true, true}).size(), 21);
    // The order numbers cross: the firm's own number under "Conf.No.", the party's under "Order No.".
    const QVector<BillWiseColumn> cols = billWiseColumns({2, false, false, true});
    // Indexes start at 0, so the base columns take 0 to 10, "Conf.No." is 11 and "Order No." is
    // 13, with "Conf.Dt" between them.
    EXPECT_STREQ(cols[11].field, "ordno");
    EXPECT_STREQ(cols[13].field, "confno");
    EXPECT_STREQ(cols[5].headingStyle, "No_Colh5-R");
}

} // namespace
