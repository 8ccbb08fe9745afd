// The workbook outputs of the voucher print screen: the line styles as golden cell maps, the
// header fill BILLPRINT and the memo and note fills on a real company-year database into a map
// of cells, and whole runs through our own templates (values kept as values, the PDF as its
// reader sees it, a template lacking a name).
#include "pdfcheck.h"
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "entrycontext.h"
#include "handover.h"
#include "invlinestyles.h"
#include "invprint.h"
#include "invworkbook.h"
#include "numbers.h"
#include "printroute.h"
#include "printselect.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include "xlobj.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Test texts go through UTF-8, so a literal may hold any character the source file can. D reads
// its number from text, which keeps a value such as 98765432.55 exact instead of passing it
// through a double.
QString S(const char* s) { return QString::fromUtf8(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
using Cells = QMap<QString, QString>;

// ---- line styles -----------------------------------------------------------------------------

invlines::Line line(const char* priceon = "M")
{
    invlines::Line l;
    l.euid = 1;
    l.product = 1;
    l.pack = 1;
    l.baleno = S("B1");
    l.priceon = QLatin1String(priceon);
    l.pcs = D("4");
    l.meter = D("100");
    l.price = D("50");
    // The stored amount is 4999 while 100 metres at 50 come to 5000. A case that expects 4999 in
    // column H therefore proves the stored amount was printed, and one that expects another figure
    // proves it was worked out again.
    l.amt = D("4999");
    l.psdt = S("20240405");
    return l;
}

invlines::Input input()
{
    invlines::Input in;
    // Keys 1 here and in packs are the product and pack numbers that line() carries, so the
    // lookups by the line's keys succeed. The flags start false, and the cases that need ignorecut
    // or lessMeter switch them on.
    in.products.insert(1, {S("COTTON 40"), false, false});
    in.packs.insert(1, S("BOX"));
    in.subtype = S("SLI");
    in.bktype = 1;
    in.lines << line();
    return in;
}

// One row of the golden table. setup may be left empty, and the loop then prints the plain input.
// expect names just the cells a case cares about, while rows must list the complete set of sheet
// rows touched, so an extra or missing row fails even when no cell of it is named.
struct StyleCase {
    const char* name;
    int style;
    std::function<void(invlines::Input&)> setup;
    Cells expect;               // cells that must read so
    QList<int> rows;            // every row written
};

// Each case starts from a new input(), lets its setup change that copy, prints it into a map of
// cells and compares the map with the expected texts and rows. Lines start at row 55, and a
// description, pack or meter row belonging to a line takes the next row down.
TEST(LineStyles, GoldenCellMaps)
{
    // Both switches go together here. The meter detail cases set partyPackDetails alone and get no
    // (BOX) row, while these two on a book of type 1 put the pack name in brackets under the line.
    const auto packDetails = [](invlines::Input& in) {
        in.partyPackDetails = true;
        in.PACKININV = true;
    };
    // perInc is a percentage added to the price on the transport copy: 50 with 10 gives 55, and
    // 100 metres at 55 give 5500. Style 2 ignores it and keeps the price 50 and the stored amount
    // 4999.
    const auto tpt = [](invlines::Input& in) {
        in.tptCopy = true;
        in.perInc = D("10");
    };
    // desa has a blank at each end. The expected text DESA, three blanks, DESB shows the leading
    // blank gone and the trailing one kept in front of a two-blank separator. Style 2 adds desb
    // once more on a row of its own.
    const auto descs = [packDetails](invlines::Input& in) {
        packDetails(in);
        in.opt.desBwithDesA = true;
        in.lines[0].desa = S(" DESA ");
        in.lines[0].desb = S("DESB");
    };
    // A line priced by P multiplies by pieces instead of metres, so the raised price 55 times 4
    // pieces gives 220. The line is replaced after tpt has run, which does no harm because tpt
    // changes the input's own fields and not the line.
    const auto piecesP = [tpt](invlines::Input& in) {
        tpt(in);
        in.lines[0] = line("P");
    };
    // The detail row depends on the product's ignorecut as well as on the party's pack details,
    // and isMeterReport can still turn it off, as the case after it shows. The entries read 45 x 2
    // and 50 x 1, and the trailing blank of the joined text is dropped before the closing bracket.
    const auto meterDetail = [](invlines::Input& in) {
        in.partyPackDetails = true;
        in.products[1].ignorecut = true;
        in.details[1] = {{QString(), D("45"), D("2")}, {QString(), D("50"), D("1")}};
    };
    // An expected date such as 05/04/2024 is day first, made from the stored 20240405. Blanks
    // inside the expected texts count, since they are compared character by character.
    const StyleCase cases[] = {
        {"no lines", 1, [](invlines::Input& in) { in.lines.clear(); }, {}, {}},
        {"line row style 1", 1, {}, {{"A55", "1"}, {"B55", "COTTON 40"}, {"C55", "B1"}, {"D55", "4"}, {"J55", "05/04/2024"},
                                     {"K55", "BOX"}, {"O55", "M"}, {"Q55", "M"}, {"R55", "0"}, {"S55", "0"}}, {55}},
        {"line row style 2", 2, [](invlines::Input& in) { in.stamps.insert(0, S("LOTUS")); },
         {{"B55", "BOX"}, {"E55", "0"}, {"R55", "LOTUS (COTTON 40)"}}, {55}},
        {"pack row style 1", 1, packDetails, {{"B56", "(BOX)"}}, {55, 56}},
        {"pack row style 2", 2, packDetails, {{"R56", "(BOX)"}}, {55, 56}},
        {"no pack row for job work", 1, [packDetails](invlines::Input& in) { packDetails(in); in.bktype = 2; }, {}, {55}},
        {"desBwithDesA style 1", 1, descs, {{"B56", "DESA   DESB"}}, {55, 56}},
        {"desBwithDesA style 2", 2, descs, {{"R56", "DESA   DESB"}, {"R57", "DESB "}}, {55, 56, 57}},
        {"transport copy M style 1", 1, tpt, {{"G55", "55"}, {"H55", "5500"}}, {55}},
        {"transport copy M style 3", 3, tpt, {{"G55", "55"}, {"H55", "5500"}}, {55}},
        {"transport copy M style 2", 2, tpt, {{"G55", "50"}, {"H55", "4999"}}, {55}},
        {"transport copy P", 1, piecesP, {{"G55", "55"}, {"H55", "220"}}, {55}},
        {"transport copy: plain description rows", 1, [tpt](invlines::Input& in) { tpt(in); in.partyPackDetails = true; in.lines[0].desa = S("DESA"); },
         {{"B56", "(DESA)"}}, {55, 56}},
        {"blank line between lines", 1, [](invlines::Input& in) { in.opt.BlankLinein2prd = true; in.lines << line(); },
         {{"A55", "1"}, {"A57", "2"}}, {55, 57}},
        {"no blank line in style 2", 2, [](invlines::Input& in) { in.opt.BlankLinein2prd = true; in.lines << line(); },
         {{"A56", "2"}}, {55, 56}},
        {"sub-head, blank description", 1, [](invlines::Input& in) { in.opt.subHead = true; }, {{"L55", "()"}}, {55}},
        {"sub-head ignored by style 2", 2, [](invlines::Input& in) { in.opt.subHead = true; in.lines[0].desa = S("D"); },
         {{"B56", "(D)"}}, {55, 56}},
        {"meter detail", 1, meterDetail, {{"B56", "(  45 x    2=  90 ,   50 x    1=  50 ,)"}}, {55, 56}},
        {"meter detail off", 1, [meterDetail](invlines::Input& in) { meterDetail(in); in.opt.isMeterReport = false; }, {}, {55}},
        {"snprintonly, sn 0", 1, [packDetails](invlines::Input& in) {
             // With snprintonly the description stands without brackets, unlike the (DESA) of the
             // transport copy. It also takes the place of the pack row: packDetails alone would
             // put (BOX) in row 56, yet nothing follows the description here.
             packDetails(in); in.opt.SnPrint = in.opt.snprintonly = true; in.lines[0].desa = S("DESA"); }, {{"B56", "DESA  "}}, {55, 56}},
        {"narration and super net", 1, [](invlines::Input& in) {
             // The trailing blank of "P.Mtr " is part of the text. A line priced by M with sn set
             // gets both the price basis and the super-net word on its description row, in G and
             // H.
             in.partyPackDetails = true; in.opt.SnPrint = true; in.lines[0].sn = true; in.lines[0].desa = S("DESA"); },
         {{"G56", "P.Mtr "}, {"H56", "Sup.Net"}}, {55, 56}},
        {"super-net row style 3", 3, [](invlines::Input& in) { in.partyPackDetails = true; in.lines[0].sn = true; },
         {{"G56", "S.Net"}}, {55, 56}},
        {"full meter in brackets", 1, [](invlines::Input& in) {
             // FULLMTRPRNT and the product's lessMeter together change three cells. D shows the
             // full metres in brackets with two decimals instead of the 4 pieces, R keeps the bare
             // figure 102.5, and S turns from 0 to 1.
             in.partyPackDetails = in.FULLMTRPRNT = true; in.products[1].lessMeter = true; in.lines[0].fullmeter = D("102.5"); },
         {{"D55", "(102.50)"}, {"R55", "102.5"}, {"S55", "1"}}, {55}},
    };
    for (const StyleCase& c : cases) {
        // The input is built anew for every case, because the setups change lines, products and
        // options in place and a shared one would carry one case's switches into the next.
        invlines::Input in = input();
        // Calling an empty std::function throws, and cases written with {} have one, so the test
        // comes first.
        if (c.setup) c.setup(in);
        MapSink sink;
        invlines::printStyle(sink, in, c.style);
        const Cells shown = sink.shown();
        // A cell that was not written reads as an empty text from value(), so a missing cell fails
        // here in the same way as a wrong one.
        for (auto it = c.expect.cbegin(); it != c.expect.cend(); ++it)
            EXPECT_EQ(shown.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
        QList<int> rows;
        for (const QString& k : shown.keys()) {
            // The row is what follows the first character of the key, which holds for the columns
            // A to Z. A key with two letters would give 0 and fail the row checks below.
            const int r = k.mid(1).toInt();
            if (!rows.contains(r)) rows << r;
        }
        // The map hands its keys out in text order, where A100 would come before A55, so the rows
        // are put in number order before they are compared with the case's list.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows) << c.name;
        // No line cell is ever written above the line area.
        for (const QString& k : shown.keys()) EXPECT_GE(k.mid(1).toInt(), 55) << c.name;
    }
}

// An entry without a number holds the length of one piece and is multiplied: 45 x 2 = 90. An entry
// with a number such as A1 holds the total and is divided: 100 over 3 pieces gives 33.333. A
// numbered entry with no pieces prints 0 instead of a quotient and keeps its total.
TEST(LineStyles, MeterTexts)
{
    using invlines::Detail;
    const struct {
        QList<Detail> details;
        QStringList texts;
    } cases[] = {
        {{{QString(), D("45"), D("2")}, {QString(), D("50"), D("1")}}, {S("  45 x    2=  90 ,   50 x    1=  50 , ")}},
        // A piece row with a number and no pieces: 0 each.
        {{{S("A1"), D("60"), D("0")}}, {S("   0 x    0=  60 , ")}},
        {{{S("A1"), D("100"), D("3")}}, {S("   33.333 x    3= 100 , ")}},
        // Wider than its field: written whole.
        {{{QString(), D("123456"), D("1")}}, {S("123456 x    1=123456 , ")}},
    };
    for (const auto& c : cases) EXPECT_EQ(invlines::meterTexts(c.details), c.texts);
    // Texts take entries until they pass 50 characters; no more than 12 texts.
    const QList<Detail> many(100, Detail{QString(), D("45"), D("2")});
    // One entry of 45 x 2 takes 19 characters. Two make 38, still within 50, so a third is added
    // and the text closes at 57. A hundred entries would need 34 texts; the limit stops after 12,
    // which hold the first 36 entries.
    const QStringList t = invlines::meterTexts(many);
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t[0], S("  45 x    2=  90 ,   45 x    2=  90 ,   45 x    2=  90 , "));
}

TEST(LineStyles, OtherCreditNoteLines)
{
    invlines::Input in = input();
    // The trailing blank of desa and the leading blank of desb end up as one blank in B55, so the
    // two parts are trimmed before they are joined.
    in.lines[0].desa = S("RATE DIFFERENCE ");
    in.lines[0].desb = S(" MAY");
    MapSink sink;
    invlines::scrplain_print(sink, in);
    // The whole map is compared, not selected cells, so this also proves that such a line writes
    // neither pieces, metres, price nor date: serial number, description and stored amount are all
    // there is.
    EXPECT_EQ(sink.shown(), (Cells{{"A55", "1"}, {"B55", "RATE DIFFERENCE MAY"}, {"H55", "4999"}}));
}

// Values are put through a sink into a workbook, saved, and read again from the file, so the test
// covers what a reader of the saved workbook gets and not just what is held in memory.
TEST(CellSinks, ValuesStayValues)
{
    const QTemporaryDir dir;
    XlWorkbook wb;
    wb.addSheet(S("hdata"));
    wb.defineName(S("pname"), S("hdata!$B$2"));
    WorkbookSink sink(&wb);
    // A text beginning with an equals sign must arrive as text. If it became a formula, the cell
    // would show 2 and a party's name could be calculated instead of printed.
    sink.put(S("pname"), S("=1+1"));
    // The leading apostrophe marks the value as text and is not part of it: the cell reads back
    // without it. The address has no sheet in front and lands on hdata, the one sheet of this
    // workbook.
    sink.put(S("B55"), S("'05/04/2024"));
    ASSERT_TRUE(wb.save(dir.filePath(S("v.xlsx"))));
    XlApplication app;
    XlWorkbook* back = app.open(dir.filePath(S("v.xlsx")));
    ASSERT_TRUE(back);
    const XlValue party = back->value(S("pname"));
    EXPECT_EQ(party.kind, XlValue::Text);
    EXPECT_EQ(party.text, S("=1+1"));
    // Row 2, column 2 is B2, the cell behind pname. Checking the formula as well as the text tells
    // a plain text from a formula whose shown value happens to match.
    EXPECT_TRUE(back->sheet(S("hdata"))->formula(2, 2).isEmpty());
    EXPECT_EQ(back->value(S("hdata!B55")).text, S("05/04/2024"));
}

// A map sink keeps an address as one cell whether it came as text or by row and column, in any
// order; a key that is not an address as xlCellRef writes it stays a name of its own.
TEST(CellSinks, AnAddressIsOneCellHoweverWritten)
{
    // The single name * lets the sink take any name. Other tests pass a list instead, and the
    // fills then leave out optional names that are not on it.
    MapSink sink({S("*")});
    // putAt takes the row first and the column second, so this is B56, and 54, 12 further down is
    // L54.
    sink.putAt(56, 2, S("second"));
    sink.put(S("b55"), S("first"));
    sink.putAt(55, 2, S("first again"));
    sink.putAt(54, 12, S("ItemSubHead"));
    sink.put(S("B56"), QVariant::fromValue(D("7")));
    sink.put(S("B055"), S("a name"));
    sink.put(S("NET"), QVariant::fromValue(D("12.5")));
    sink.put(S("AAAA1"), S("too many letters"));
    // Eight writes leave six cells, because B55 and B56 were each written twice. In both the later
    // write wins and brings its own kind with it: B56 was a text and ends as a number.
    EXPECT_EQ(sink.cells.size(), 6);
    EXPECT_EQ(sink.cells.value(S("B55")).text, S("first again"));
    EXPECT_EQ(sink.cells.value(S("B56")).kind, XlValue::Number);
    EXPECT_EQ(sink.cells.value(S("L54")).text, S("ItemSubHead"));
    EXPECT_EQ(sink.cells.value(S("B055")).text, S("a name"));
    // Addresses are stored with capital letters, so the spelling used in the put is not a key of
    // its own. Code that looks into cells directly has to ask in capitals.
    EXPECT_FALSE(sink.cells.contains(S("b55")));
    EXPECT_FALSE(sink.cells.contains(S("B57")));
    const Cells shown{{S("AAAA1"), S("too many letters")}, {S("B055"), S("a name")}, {S("B55"), S("first again")},
                      {S("B56"), S("7")}, {S("L54"), S("ItemSubHead")}, {S("NET"), S("12.5")}};
    EXPECT_EQ(sink.shown(), shown);
}

// A stored name is cut down to its base: a formats folder with either slash and the extension go,
// while upper and lower case stay as they are. A name with a step upwards or a drive in it gives
// an empty base, so it can't lead out of the formats folder.
TEST(Templates, StoredNamesAndChoice)
{
    for (const auto& [stored, base] : std::initializer_list<std::pair<const char*, const char*>>{
             {"formats\\inv-plain.xls", "inv-plain"}, {"BILL.XLS", "BILL"}, {"bill", "bill"}, {"formats/bill.xlsx", "bill"},
             {"..\\bill", ""}, {"c:\\zav\\bill.xls", ""}, {"formats\\..\\bill", ""}, {"", ""}})
        EXPECT_EQ(xlTemplateBase(QLatin1String(stored)), QLatin1String(base)) << stored;
    printroute::Values v;
    v.printFll = S("formats\\bill.xls");
    v.subtype = S("SLI");
    EXPECT_EQ(invworkbook::templateFor(v, {}), S("bill"));
    // The same v is used to the end, so plainFormat stays on for the SCR checks. There the second
    // argument decides: "2" takes scr-plain, while "1" goes back to the book's own template in
    // spite of plainFormat.
    v.plainFormat = true;
    EXPECT_EQ(invworkbook::templateFor(v, {}), S("inv-plain"));
    v.subtype = S("SCR");
    EXPECT_EQ(invworkbook::templateFor(v, S("2")), S("scr-plain"));
    EXPECT_EQ(invworkbook::templateFor(v, S("1")), S("bill"));
}

// ---- fills on the database -------------------------------------------------------------------

class WorkbookFillTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the statements below need its database connection.
        DbTest::SetUp();
        setEntryContext(dir.path());
        ctx().compname = S("SHREE TEXTILES");
        // Some of the stored texts have blanks at their ends on purpose of the checks below: the
        // address expects "12 RING ROAD,NEAR BRIDGE" and the city "SURAT", which holds only if the
        // fills trim them.
        ctx().compadd1 = S(" 12 RING ROAD ");
        ctx().compadd2 = S("NEAR BRIDGE");
        ctx().compcity = S("SURAT ");
        setSetting(S("CTIN"), SettingValue::text(S("24ABC")));
        // The tables are emptied because the inserts use fixed ids, which would clash with rows
        // already there, and because a leftover row could be picked up by a lookup.
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "mprd", "mpack", "tslsh", "tslsl", "tslsld", "tslsht", "topenh",
                              "topenl", "topnht", "marea", "mstates", "tdrnh", "tdrnl", "tpurh", "tpurl", "twslh", "twsll"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Account 10 is the ordinary party. It is given no gstin, so its tax number cell falls
        // back to rstno. Account 11 has atype 11, and the supplier note test shows that its name
        // and address are then taken from the voucher.
        ok("insert into mas (id, name, add1, city, pin, disct, rstno, phone1, pan, atype) values "
           "(10, 'AMBIKA TEX', 'MARKET 4', 'SURAT', '395002', 'SURAT', 'R-77', '2345', 'ABCDE1234F', 1), "
           "(11, 'CASH SALES', '', 'SURAT', '', '', '', '', '', 11)");
        // The buyer has an empty gstin but a PAN and an Aadhar number, which the consignee block
        // prints in its place.
        ok("insert into mas (id, name, prntname, add1, city, pin, disct, gstin, pan, aadhar, stdcode, phone1, invtype) values "
           "(12, 'BUYER', '', 'SHOP 9', 'PUNE', '411001', 'PUNE', '', 'ABCDE1234F', '123412341234', '020', '555', 1)");
        ok("insert into mstates (id, name, tincode) values (27, 'MAHARASHTRA', '27')");
        // The area has the same name as the buyer's city and points to state 27, which is where
        // the consignee cells get MAHARASHTRA and 27.
        ok("insert into marea (id, name, id_mstates) values (1, 'PUNE', 27)");
        ok("insert into magt (id, name) values (1, 'RAMESH ')");
        ok("insert into mtpt (id, name) values (1, ' ROADWAYS')");
        // ignorecut is set because the meter detail rows expected by several tests are not printed
        // without it.
        ok("insert into mprd (id, name, ignorecut) values (1, 'COTTON 40', 1)");
        ok("insert into mpack (id, name) values (1, 'BOX')");
        // The 1990-01-01 dates stand for no date and must print blank. The bill also has a buyer
        // different from its party and a cscr of 2, which prints as CASH.
        ok("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_masbuyer, id_magt, id_mtpt, cscr, orddt, duedate, "
           "grdt, ordno, grno, amt, netamt, istptcopy) values (1, ' 17 ', '17', '20240405', 3, 1, 10, 12, 1, 1, '2', '1990-01-01', "
           "'19900101', '1990-01-01', 'OR-5', 'LR-9', 1000, 98765432.55, 1)");
        ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon, psdt) values "
           "(5, 1, 1, 1, 3, 145, 50, 7250, 'M', '20240405')");
        // Both entries belong to line euid 5 and make up its detail text: 2 pieces of 45 and 1 of
        // 50.
        ok("insert into tslsld (eruid, uid, euid, pcs, meter) values (1, 1, 5, 2, 45), (2, 1, 5, 1, 50)");
        ok("insert into tslsht (uid, is_consign, send_name, send_add1, send_add2, send_city, dlr_name, dlr_add1, dlr_city, dlr_phone) "
           "values (1, 1, ' SENDER ', 'A1', 'A2', 'VAPI', 'DEALER', 'D1', 'NASIK', '999')");
    }
    // The sets the print screen loads for one voucher.
    void load(const char* head, const char* lines, const char* details, qint64 uid)
    {
        const QString id = QString::number(uid);
        // A negative result means the query failed; 0 rows is accepted, as for a voucher without
        // lines. An ASSERT in this helper leaves the helper alone, so the calling test carries on
        // after a failure here.
        ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(QLatin1String(head), id), S("PrintFlh")), 0);
        ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(QLatin1String(lines), id), S("PrintFll")), 0);
        // The set is closed when a voucher type has no details, so that the entries of an earlier
        // load cannot be taken for this voucher's.
        if (details)
            ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(QLatin1String(details), id), S("PrintFlld")), 0);
        else unUSE(S("PrintFlld"));
        // The masters are read whole and kept under the short names the fills look for, such as
        // tpt for mtpt. A test that changes a master table must load again for its sets to show
        // the change.
        for (const auto& [table, set] : {std::pair{"mas", "mas"}, {"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mpack", "mpack"}})
            ASSERT_GE(db()->query(S("SELECT * FROM ") + QLatin1String(table), QLatin1String(set)), 0);
    }
    printroute::Values values(const char* sub, bool tptCopy = false)
    {
        printroute::Values v;
        v.kind = 2;
        v.subtype = QLatin1String(sub);
        v.bktype = 1;
        v.DosOrigDup = S("Orignal");
        v.tptCopy = tptCopy;
        // The table that holds the consignor and dealer of a voucher. The default suits a sales
        // invoice, and the challan test sets topnht instead.
        v.invflht = S("tslsht");
        return v;
    }
    // Names are stored in capitals, so both helpers convert the name first and tests may write it
    // in any case. written() tells a cell that was filled with nothing from one that was never
    // filled; cell() gives an empty text for both.
    static bool written(const MapSink& s, const char* name) { return s.cells.contains(QString::fromLatin1(name).toUpper()); }
    static QString cell(const MapSink& s, const char* name) { return s.cells.value(QString::fromLatin1(name).toUpper()).display(); }
    QTemporaryDir dir;
};

// The sink has just the names a bill's template must have. The fill has to complete with those,
// and the optional cells checked near the end must not appear.
TEST_F(WorkbookFillTest, BillWithRequiredNamesOnly)
{
    load("tslsh", "tslsl", "tslsld", 1);
    const printroute::Values v = values("SLI");
    MapSink sink(invworkbook::billRequired(v));
    setSetting(S("ISPACKDTL"), SettingValue::yesNo(true));
    invworkbook::BILLPRINT(sink, v);
    EXPECT_EQ(cell(sink, "compad1"), S("12 RING ROAD,NEAR BRIDGE"));
    EXPECT_EQ(cell(sink, "COMPCT1"), S("SURAT"));
    EXPECT_EQ(cell(sink, "comptin"), S("TIN:24ABC"));
    EXPECT_EQ(cell(sink, "pname"), S("AMBIKA TEX"));
    // City and pin share one cell here. The separate pin cells are optional names, which this
    // template does not have.
    EXPECT_EQ(cell(sink, "PCITY"), S("SURAT 395002"));
    EXPECT_EQ(cell(sink, "PTIN"), S("R-77"));
    EXPECT_EQ(cell(sink, "CSCR"), S("CASH"));
    EXPECT_EQ(cell(sink, "BN"), S("17"));
    EXPECT_EQ(cell(sink, "TPT"), S("ROADWAYS"));
    EXPECT_EQ(cell(sink, "AGTNM"), S("RAMESH"));
    // Dates: the voucher date as text, none as one blank (order) or empty (due, lorry receipt).
    EXPECT_EQ(sink.cells.value(S("DATE")).kind, XlValue::Text);
    EXPECT_EQ(cell(sink, "DATE"), S("05-04-2024"));
    EXPECT_EQ(cell(sink, "ORDDT"), S(" "));
    for (const char* d : {"DUD", "GRDT"}) {
        EXPECT_TRUE(written(sink, d)) << d;
        EXPECT_TRUE(sink.cells.value(QLatin1String(d)).isEmpty()) << d;
    }
    // The words whole in one cell, past the 80 characters of a line.
    const QString words = cell(sink, "AWORD");
    // The expected words come from the same converter with a line width of 80, joined to one text.
    // The two checks that follow make sure the amount is long enough to pass that width and that
    // the joins left no double blanks.
    EXPECT_EQ(words, ntw(D("98765432.55"), 80).text());
    EXPECT_GT(words.size(), 80);
    EXPECT_FALSE(words.contains(S("  ")));
    // The net amount has to remain a number, since a text would not take the template's number
    // format.
    EXPECT_EQ(sink.cells.value(S("NET")).kind, XlValue::Number);
    // Optional names the template lacks are not written.
    for (const char* o : {"pincode", "PSTATE", "PPIN", "BilltoAgent", "ppan", "tptweight"}) EXPECT_FALSE(written(sink, o)) << o;
    // The default style with the meter detail and the price-basis words on.
    EXPECT_EQ(cell(sink, "B55"), S("COTTON 40"));
    EXPECT_EQ(cell(sink, "B56"), S("(  45 x    2=  90 ,   50 x    1=  50 ,)"));
}

// An agency bill reads its principal from the account master after its party: its lines still
// follow the party's own choice of pack details, never the principal's.
TEST_F(WorkbookFillTest, AgencyBillLinesFollowThePartysPackDetails)
{
    ok("insert into mas (id, name, city) values (20, 'LAXMI SPINNERS', 'AHMEDABAD')");
    ok("update tslsh set id_drcode = 20 where uid = 1");
    // The general setting is off, so the pack details can come from nowhere but an account's own
    // ispackdtl.
    setSetting(S("ISPACKDTL"), SettingValue::yesNo(false));
    // The party and the principal are given opposite values in both turns. If the lines followed
    // the principal, the first turn would lose its detail row and the second would gain one.
    for (const bool party : {true, false}) {
        SCOPED_TRACE(party);
        ok(QStringLiteral("update mas set ispackdtl = %1 where id = 10").arg(party ? 1 : 0));
        ok(QStringLiteral("update mas set ispackdtl = %1 where id = 20").arg(party ? 0 : 1));
        // The load comes after the updates because the fill reads the account from the mas set and
        // not from the table.
        load("tslsh", "tslsl", "tslsld", 1);
        printroute::Values v = values("SLI");
        // Type 5 is what makes this an agency bill: the principal named by id_drcode is printed
        // beside the party.
        v.busstype = 5;
        MapSink sink({S("*")});
        invworkbook::BILLPRINT(sink, v);
        EXPECT_EQ(cell(sink, "PRINCIPAL"), S("Principal : LAXMI SPINNERS AHMEDABAD"));
        EXPECT_EQ(cell(sink, "pname"), S("AMBIKA TEX"));
        EXPECT_EQ(cell(sink, "B56"), party ? S("(  45 x    2=  90 ,   50 x    1=  50 ,)") : QString());
    }
}

TEST_F(WorkbookFillTest, OptionalNamesAndOptionCells)
{
    ok("update tslsl set desa = 'DESIGN'");
    load("tslsh", "tslsl", "tslsld", 1);
    setSetting(S("ISPACKDTL"), SettingValue::yesNo(true));
    setSetting(S("PACKININV"), SettingValue::yesNo(true));
    // "1" exactly turns an option on; PrintStyleFormat 2 takes style 2.
    MapSink sink({S("*")}, {{S("SnPrint"), S("1")}, {S("isPriceonPrint"), S("1 ")}, {S("PrintStyleFormat"), S("2")}});
    invworkbook::BILLPRINT(sink, values("SLI"));
    EXPECT_EQ(cell(sink, "pincode"), S("395002"));
    EXPECT_EQ(cell(sink, "PPIN"), S("395002"));
    EXPECT_EQ(cell(sink, "ppan"), S("ABCDE1234F"));
    EXPECT_EQ(cell(sink, "B55"), S("BOX"));
    // Style 2's narration on the description row, without the price-basis words: isPriceonPrint
    // held "1 ".
    EXPECT_EQ(cell(sink, "R56"), S("DESIGN  "));
    EXPECT_EQ(cell(sink, "G56"), S("Net"));
    // The description row counts as the pack's; the meter detail follows in R.
    EXPECT_EQ(cell(sink, "R57"), S("(  45 x    2=  90 ,   50 x    1=  50 ,)"));
    EXPECT_FALSE(written(sink, "R58"));
}

TEST_F(WorkbookFillTest, PartyBlockCases)
{
    // The challan has no line rows, so this test is about the heading cells. Its party is 10 and
    // its buyer 12, which lets the checks tell from which account a cell came.
    ok("insert into topenh (uid, bn, date, id_mbook, id_mbrnch, id_mas, id_masbuyer) values (2, '8', '20240405', 4, 1, 10, 12)");
    ok("insert into topnht (uid, is_consign, send_name, dlr_name) values (2, 1, 'SENDER', 'DEALER')");
    // A challan with CONSIGNEEASK: the consignee cells from the buyer, the party cells untouched.
    setSetting(S("CONSIGNEEASK"), SettingValue::yesNo(true));
    load("topenh", "topenl", nullptr, 2);
    printroute::Values sip = values("SIP");
    // Without this the consignor would be looked for in tslsht, which has a row for voucher 1 and
    // none for 2.
    sip.invflht = S("topnht");
    MapSink consignee({S("*")});
    invworkbook::BILLPRINT(consignee, sip);
    EXPECT_EQ(cell(consignee, "spname"), S("BUYER"));
    // The city is followed by the district in square brackets, and both are PUNE for this buyer.
    EXPECT_EQ(cell(consignee, "spcity"), S("PUNE   [PUNE]"));
    EXPECT_EQ(cell(consignee, "spstate"), S("MAHARASHTRA"));
    EXPECT_EQ(cell(consignee, "spstatecode"), S("27"));
    EXPECT_EQ(cell(consignee, "spgstin"), S("PAN:ABCDE1234F, AADHAR:123412341234"));
    EXPECT_EQ(cell(consignee, "spphone"), S("020 555"));
    for (const char* p : {"pname", "padd1", "PCITY", "PTIN", "PPHONE"}) EXPECT_FALSE(written(consignee, p)) << p;
    // The block ends at the first name the template lacks.
    MapSink partial({S("spname"), S("spadd1"), S("spcity"), S("spgstin")});
    invworkbook::BILLPRINT(partial, sip);
    EXPECT_TRUE(written(partial, "spadd1"));
    EXPECT_FALSE(written(partial, "spcity"));
    EXPECT_FALSE(written(partial, "spgstin"));
    // Without the setting a consigned challan shows the consignor and the dealer, no tax number.
    setSetting(S("CONSIGNEEASK"), SettingValue::yesNo(false));
    MapSink slip({S("*")});
    invworkbook::BILLPRINT(slip, sip);
    EXPECT_EQ(cell(slip, "compnm"), S("SENDER"));
    EXPECT_EQ(cell(slip, "pname"), S("DEALER"));
    // On the challan this cell is empty, while the transport copy of the invoice further down puts
    // a single blank in it.
    EXPECT_TRUE(slip.cells.value(S("PTIN")).isEmpty());

    // The transport copy of a consigned sales invoice: consignor and dealer, no tax number, order
    // or agent.
    load("tslsh", "tslsl", "tslsld", 1);
    MapSink tpt({S("*")});
    invworkbook::BILLPRINT(tpt, values("SLI", true));
    EXPECT_EQ(cell(tpt, "compnm"), S("SENDER"));
    EXPECT_EQ(cell(tpt, "compad1"), S("A1,A2"));
    EXPECT_EQ(cell(tpt, "COMPCT1"), S("VAPI"));
    EXPECT_TRUE(tpt.cells.value(S("COMPTIN")).isEmpty());
    EXPECT_EQ(cell(tpt, "pname"), S("DEALER"));
    EXPECT_EQ(cell(tpt, "PCITY"), S("NASIK"));
    EXPECT_EQ(cell(tpt, "PPHONE"), S("999"));
    EXPECT_EQ(cell(tpt, "PTIN"), S(" "));
    // These cells must not be written at all. To match, billRequired leaves AGTNM out for a
    // transport copy, so a template without it is not refused.
    for (const char* gone : {"ORDDT", "ORDNO", "CONFNO", "AGTNM"}) EXPECT_FALSE(written(tpt, gone)) << gone;
    EXPECT_FALSE(invworkbook::billRequired(values("SLI", true)).contains(S("AGTNM")));
    // Without the tick the same invoice prints its party.
    MapSink plain({S("*")});
    // Voucher and consignor row are the same as before, and tptCopy alone is different, so it is
    // the tick and not the row's is_consign that brings in the sender and the dealer on an
    // invoice.
    invworkbook::BILLPRINT(plain, values("SLI"));
    EXPECT_EQ(cell(plain, "compnm"), S("SHREE TEXTILES"));
    EXPECT_EQ(cell(plain, "pname"), S("AMBIKA TEX"));
    EXPECT_EQ(cell(plain, "ORDNO"), S("OR-5"));
}

// The print screen reads the consignor row with the voucher's other sets; the fill takes it from
// there only when it is that voucher's.
TEST_F(WorkbookFillTest, ConsignorRowIsTheScreensOnlyForItsVoucher)
{
    load("tslsh", "tslsl", "tslsld", 1);
    // Each call puts its own consignor set in place, fills a transport copy and closes the set
    // again, so that the next call and later code don't find it open.
    const auto fill = [&](const QString& consignSql) {
        EXPECT_GE(db()->query(consignSql, S("PrintFlht")), 0);
        MapSink sink({S("*")});
        invworkbook::BILLPRINT(sink, values("SLI", true));
        unUSE(S("PrintFlht"));
        return std::pair{cell(sink, "compnm"), cell(sink, "pname")};
    };
    const QString row = S("SELECT %1 AS uid, 1 AS is_consign, 'SET SENDER' AS send_name, 'SET DEALER' AS dlr_name");
    EXPECT_EQ(fill(row.arg(1)), std::pair(S("SET SENDER"), S("SET DEALER")));
    // An empty set is an answer in itself: the voucher has no consignor. The fill then prints the
    // firm and the party and does not ask the server, whose row for voucher 1 would have given
    // SENDER.
    EXPECT_EQ(fill(S("SELECT * FROM tslsht WHERE uid = 0")), std::pair(S("SHREE TEXTILES"), S("AMBIKA TEX")));   // it has none
    EXPECT_EQ(fill(row.arg(2)), std::pair(S("SENDER"), S("DEALER")));   // another voucher's: read from the server
}

// Invoices filled one after another: each reads its own party's master row, and a header read
// with its columns in another order is still read by their names.
TEST_F(WorkbookFillTest, InvoicesInTurnKeepTheirOwnPartyAndColumns)
{
    // The second invoice differs from the first in party, number, date and cscr, so that a value
    // kept from the previous fill would show.
    ok("insert into tslsh (uid, bn, date, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, cscr, amt, netamt) values "
       "(2, '18', '20240406', 3, 1, 12, 1, 1, '1', 500, 500)");
    ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon) values (6, 2, 1, 1, 1, 10, 50, 500, 'M')");
    const auto fill = [&](qint64 uid) {
        load("tslsh", "tslsl", "tslsld", uid);
        MapSink sink({S("*")});
        invworkbook::BILLPRINT(sink, values("SLI"));
        return sink.shown();
    };
    // The three fills run from left to right. The third must equal the first in every cell, which
    // fails if anything of invoice 2 stays behind in a cached row or column position.
    const Cells first = fill(1), second = fill(2), firstAgain = fill(1);
    EXPECT_EQ(first.value(S("PNAME")), S("AMBIKA TEX"));
    EXPECT_EQ(second.value(S("PNAME")), S("BUYER"));
    EXPECT_EQ(second.value(S("PCITY")), S("PUNE 411001"));
    EXPECT_EQ(second.value(S("BN")), S("18"));
    EXPECT_EQ(second.value(S("CSCR")), S("CREDIT"));
    EXPECT_EQ(firstAgain, first);

    // The same header set read with its columns in another order, and the party's master with
    // them reversed: every cell as before.
    load("tslsh", "tslsl", "tslsld", 2);
    // The columns come in reverse, so a position remembered from the earlier SELECT * would pick
    // the wrong one. Columns such as ordno are not read at all, hence the comparison below names
    // its cells instead of taking the whole map.
    ASSERT_GE(db()->query(S("SELECT netamt, cscr, amt, id_mtpt, id_magt, id_mas, date, bn, uid FROM tslsh WHERE uid = 2"), S("PrintFlh")), 0);
    ASSERT_GE(db()->query(S("SELECT pin, city, add1, name, id FROM mas ORDER BY id DESC"), S("mas")), 0);
    MapSink reordered({S("*")});
    invworkbook::BILLPRINT(reordered, values("SLI"));
    const Cells shown = reordered.shown();
    for (const char* c : {"PNAME", "PADD1", "PCITY", "BN", "DATE", "CSCR", "AMT", "NET", "TPT", "AGTNM", "B55", "F55"})
        EXPECT_EQ(shown.value(QLatin1String(c)), second.value(QLatin1String(c))) << c;
}

// A run over many invoices reads its masters once: each invoice still prints its own lines, and
// the masters as their sets stand when it is filled, whatever changed them since the last one.
TEST_F(WorkbookFillTest, InvoicesOfOneRunSeeTheirMastersAsTheyStand)
{
    ok("insert into tslsh (uid, bn, date, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, cscr, amt, netamt) values "
       "(2, '18', '20240406', 3, 1, 10, 1, 1, '1', 500, 500)");
    ok("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon) values "
       "(6, 2, 1, 1, 1, 10, 50, 500, 'M'), (7, 2, 2, 1, 1, 20, 50, 1000, 'M')");
    // This is the single load of the masters. The fills below read nothing but the voucher's three
    // sets, so a change to a master set can reach the print through that set alone.
    load("tslsh", "tslsl", "tslsld", 1);
    const auto fill = [&](qint64 uid) {
        const QString id = QString::number(uid);
        // One call runs three statements and puts their results into the three named sets in the
        // same order, so the list of names has to follow the order of the statements.
        EXPECT_GE(db()->query(S("SELECT * FROM tslsh WHERE uid = %1; SELECT * FROM tslsl WHERE uid = %1; "
                                "SELECT * FROM tslsld WHERE uid = %1").arg(id),
                              QStringList{S("PrintFlh"), S("PrintFll"), S("PrintFlld")}),
                  0);
        MapSink sink({S("*")});
        invworkbook::BILLPRINT(sink, values("SLI"));
        const Cells c = sink.shown();
        return QStringList{c.value(S("B55")), c.value(S("F55")), c.value(S("B56")), c.value(S("TPT"))};
    };
    // This changes the set in memory and leaves the table alone. Rows count from 1, and go() has
    // to move to the row before setValue writes, because the value goes into the current row.
    const auto setName = [](const char* set, qint64 id, const char* name) {
        ResultSet* r = rs(QLatin1String(set));
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("id")).toLongLong() == id && r->go(i)) r->setValue(S("name"), QLatin1String(name));
    };
    // The steps build on each other and must stay in this order: each one starts from the sets and
    // tables as the steps before it left them.
    const struct {
        const char* what;
        std::function<void()> change;
        qint64 uid;
        QStringList cells;   // B55, F55, B56, TPT
    } steps[] = {
        {"first invoice", [] {}, 1, {S("COTTON 40"), S("145"), {}, S("ROADWAYS")}},
        {"second, sharing its product, one product not in the set", [] {}, 2, {S("COTTON 40"), S("10"), {}, S("ROADWAYS")}},
        {"a product added to the set", [] { rs(S("prd"))->append({{S("id"), 2}, {S("name"), S("SILK 60")}}); }, 2,
         {S("COTTON 40"), S("10"), S("SILK 60"), S("ROADWAYS")}},
        {"a product renamed in the set", [&] { setName("prd", 1, "COTTON 60"); }, 1, {S("COTTON 60"), S("145"), {}, S("ROADWAYS")}},
        {"the set read again, as many rows", [&] {
             // The set had two rows, one read and one appended, and has two again after this read.
             // A check on the number of rows could not notice that both names are now different.
             ok("update mprd set name = 'LINEN' where id = 1");
             ok("insert into mprd (id, name) values (2, 'SILK 80')");
             ASSERT_GE(db()->query(S("SELECT * FROM mprd"), S("prd")), 0);
         }, 2, {S("LINEN"), S("10"), S("SILK 80"), S("ROADWAYS")}},
        {"a transporter renamed", [&] { setName("tpt", 1, "SKYWAYS"); }, 2, {S("LINEN"), S("10"), S("SILK 80"), S("SKYWAYS")}},
        {"transporters read again, in another order", [&] {
             // The second row and the reversed order put transporter 1 in another place of the
             // set, so a remembered row number would print OTHER.
             ok("update mtpt set name = 'AIRWAYS' where id = 1");
             ok("insert into mtpt (id, name) values (2, 'OTHER')");
             ASSERT_GE(db()->query(S("SELECT * FROM mtpt ORDER BY id DESC"), S("tpt")), 0);
         }, 1, {S("LINEN"), S("145"), {}, S("AIRWAYS")}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(fill(step.uid), step.cells) << step.what;
    }
}

TEST_F(WorkbookFillTest, DebitMemoRows)
{
    ok("insert into tdrnh (uid, slno, date, id_mas, id_magt, amt, netamt) values (1, ' 4 ', '20240601', 10, 1, 300, 300)");
    // Bills of 1 April with 30 days: due 1 May.
    ok("insert into tdrnl (euid, uid, bn, bndt, bnamt, crdays, recamt1, recdate1, recamt2, recdate2, recamt3, recdate3, amt) values "
       "(1, 1, 'A1', '20240401', 1000, 30, 400, '20240511', 600, '20240515', 0, '', 100), "
       "(2, 1, 'A2', '20240401', 900, 30, 300, '20240511', 300, '20240501', 300, '20240425', 80), "
       "(3, 1, 'A3', '20240401', 500, 30, 500, '', 0, '', 0, '', 50)");
    load("tdrnh", "tdrnl", nullptr, 1);
    MapSink sink(invworkbook::drnoteRequired());
    invworkbook::drnoteprint(sink, values("SDR"));
    EXPECT_EQ(cell(sink, "BN"), S("4"));
    EXPECT_FALSE(written(sink, "CSCR"));
    // A bill with two receipts numbers the next bill 3; three receipts take three rows, each
    // counted from the same due day (on it 0, before it negative); no receipt date, no days.
    const Cells expect{{"A55", "1"}, {"B55", "A1"}, {"C55", "01/04/2024"}, {"F55", "400"}, {"H55", "10"}, {"L55", "11/05/2024"},
                       {"F56", "600"}, {"H56", "14"}, {"A57", "3"}, {"B57", "A2"}, {"H57", "10"},
                       {"F58", "300"}, {"H58", "0"}, {"L58", "01/05/2024"}, {"F59", "300"}, {"H59", "-6"},
                       {"A60", "6"}, {"B60", "A3"}, {"K60", "50"}};
    const Cells shown = sink.shown();
    for (auto it = expect.cbegin(); it != expect.cend(); ++it) EXPECT_EQ(shown.value(it.key()), it.value()) << it.key().toStdString();
    // Rows for a second or third receipt repeat neither number, bill nor amount. Row 60 has no
    // days and no receipt date, and nothing follows it.
    for (const char* blank : {"A56", "B56", "K56", "A58", "B59", "H60", "L60", "A61"}) EXPECT_FALSE(shown.contains(QLatin1String(blank))) << blank;
}

// The note is made out to the cash account, so name, address, city and tax number must come from
// the voucher's own columns and not from the account CASH SALES.
TEST_F(WorkbookFillTest, SupplierNoteRowsAndCashParty)
{
    ok("insert into tpurh (uid, bn, date, id_mas, cscr, name, add1, city, tin, netamt) values "
       "(1, 'DN1', '20240601', 11, '2', 'WALK IN', 'STALL 3', 'BARODA', 'T-1', 100)");
    ok("insert into tpurl (euid, uid, id_mprd, pcs, meter, desa, desb) values (1, 1, 1, 2, 20, 'FIRST', ' SECOND ')");
    load("tpurh", "tpurl", nullptr, 1);
    MapSink sink(invworkbook::pcrRequired());
    invworkbook::pcrprint(sink, values("PCR"));
    EXPECT_EQ(cell(sink, "pname"), S("WALK IN"));
    EXPECT_EQ(cell(sink, "padd1"), S("STALL 3"));
    EXPECT_TRUE(sink.cells.value(S("PADD2")).isEmpty());
    EXPECT_EQ(cell(sink, "PCITY"), S("BARODA"));
    EXPECT_EQ(cell(sink, "PTIN"), S("T-1"));
    EXPECT_EQ(cell(sink, "CSCR"), S("CASH"));
    const Cells shown = sink.shown();
    EXPECT_EQ(shown.value(S("B55")), S("COTTON 40"));
    // On this note each description gets a row and brackets of its own, with its outer blanks
    // removed.
    EXPECT_EQ(shown.value(S("B56")), S("(FIRST)"));
    EXPECT_EQ(shown.value(S("B57")), S("(SECOND)"));
    EXPECT_FALSE(shown.contains(S("A58")));
}

// ---- whole runs through the print screen -----------------------------------------------------

class WorkbookRunTest : public WorkbookFillTest {
protected:
    void SetUp() override
    {
        // The rows and settings of the fill tests are reused here. What this adds is the folders,
        // templates and writers a run through the print screen needs.
        WorkbookFillTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        QDir(dir.path()).mkpath(S("formats"));
        QDir(dir.path()).mkpath(S("tempdata"));
        // The templates are copied into the test's own folder, so a test may overwrite or compare
        // them without touching the originals.
        for (const auto& [from, name] : {std::pair{ZAV_BIN_FORMATS "/inv-plain.xlsx", "inv-plain"},
                                         {ZAV_BIN_FORMATS "/scr-plain.xlsx", "scr-plain"},
                                         {ZAV_TEST_FORMATS "/inv-nonet.xlsx", "inv-nonet"}})
            ASSERT_TRUE(QFile::copy(QLatin1String(from), dir.filePath(S("formats/") + QLatin1String(name) + S(".xlsx"))));
        // The four backslashes become two in the statement and one in the stored name. The books
        // name .xls files while the copies are .xlsx, which works because just the base of the
        // stored name is used.
        ok("insert into mbook (id, book, name, type, bktype, invtype, filename) values "
           "(3, 'SL', 'SALES', 'S', 1, 2, 'formats\\\\inv-plain.xls'), (9, 'CN', 'CREDIT NOTES', 'S', 1, 2, 'formats\\\\inv-nonet.xls')");
        // The writers outlive a single test, so they are cleared before being registered here and
        // once more in TearDown.
        printroute::clearWriters();
        invworkbook::registerWorkbookWriters();
    }
    void TearDown() override
    {
        printroute::clearWriters();
        DbTest::TearDown();
    }
    std::unique_ptr<PrintSelect> open(const char* sub, qint64 book, qint64 uid)
    {
        // The screen takes its book, voucher type and voucher from the hand-over and from the head
        // set, so all of these must be in place before it is created and loaded.
        HandOver& h = handover();
        h.bkcode21 = QString::number(book);
        h.bkSub21 = QLatin1String(sub);
        h.uid21 = uid;
        local::create(S("head"), {{S("bn")}, {S("date")}});
        auto s = std::make_unique<PrintSelect>(invprintDef());
        // A function that returns a value can't use ASSERT, so a failed load is reported here and
        // the screen is returned all the same.
        EXPECT_TRUE(s->Load());
        s->Init();
        return s;
    }
    QStringList tempFiles(const char* pattern) const { return QDir(dir.filePath(S("tempdata"))).entryList({QLatin1String(pattern)}); }
    // Bill 1 with `count` lines (amounts 1,001.00 up) and no order or L.R., printed as its PDF.
    zavtest::PdfFacts printBillOf(int count, const char* product = nullptr)
    {
        // The name is put into the statement as it stands, so a caller must pass one without a
        // quote in it.
        if (product) ok(S("update mprd set name = '") + QLatin1String(product) + S("' where id = 1"));
        ok("delete from tslsl where uid = 1");
        ok("delete from tslsld where uid = 1");
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("(%1, 1, 1, 1, 1, 10, 100, %2, 'M', '20240405')").arg(QString::number(100 + i), QString::number(1000 + i));
        ok(S("insert into tslsl (euid, uid, id_mprd, id_mpack, pcs, meter, price, amt, priceon, psdt) values ") + lines.join(u','));
        // 67145 is the sum of 1001 to 1065, the total of a bill of 65 lines. It stays the same for
        // any other count, so a test with 80 lines also looks for 67,145.00. The dates in 1990
        // again stand for none.
        ok("update tslsh set orddt = '1990-12-31', grdt = '1990-12-31', duedate = '19901231', ordno = '', grno = '', "
           "amt = 67145, netamt = 67145 where uid = 1");
        auto s = open("SLI", 3, 1);
        // When nothing or more than one file was printed, empty facts are returned, so callers
        // check ok before they look at anything else.
        if (!s->printCurrent() || responder.printed().size() != 1) return {};
        return zavtest::readPdf(responder.printed()[0]);
    }
    static void expectEveryLine(const zavtest::PdfFacts& pdf, int count)
    {
        for (int i = 1; i <= count; ++i) {
            // The number is filled with zeros to three places, so 7 gives 1,007.00. This fits up
            // to 999 lines.
            const QString amount = QStringLiteral("1,%1.00").arg(i, 3, 10, QLatin1Char('0'));
            EXPECT_TRUE(pdf.text.contains(amount)) << amount.toStdString();
        }
    }
};

TEST_F(WorkbookRunTest, PrintedInvoiceAsItsReaderSeesIt)
{
    // The buyer is renamed to something that looks like a formula, to follow such a name through
    // the workbook and into the printed page.
    ok("update mas set name = '=1+1' where id = 12");
    // A net amount of over a hundred crore: its words count the crores, its figures group the
    // Indian way.
    ok("update tslsh set id_mas = 12, netamt = 1295318549.32, amt = 1234567.5 where uid = 1");
    auto s = open("SLI", 3, 1);
    ASSERT_TRUE(s->printCurrent());
    const QStringList pdfs = responder.printed();
    ASSERT_EQ(pdfs.size(), 1);
    // Print Current keeps the working copy.
    const QStringList copies = tempFiles("*.xlsx");
    ASSERT_EQ(copies.size(), 1);
    XlApplication app;
    XlWorkbook* wb = app.open(dir.filePath(S("tempdata/") + copies[0]));
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(S("pname")).kind, XlValue::Text);
    EXPECT_EQ(wb->value(S("pname")).text, S("=1+1"));
    // The printed sheet is the active one, not the sheet that holds the values.
    EXPECT_EQ(wb->activeSheet()->name(), S("sheet1"));
    QProcess p;
    // The dash sends the text to standard output, and -layout keeps the words of one printed line
    // together so that amounts can be searched as they appear.
    p.start(S("pdftotext"), {S("-layout"), pdfs[0], S("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* shown : {"SHREE TEXTILES", "=1+1", "COTTON 40", "1,29,53,18,549.32", "12,34,567.50", "7,250.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(S("1,295,318,549.32")));
    // The words may be broken over several printed lines, so they are looked for one after another
    // instead of as one piece of text. 1295318549.32 is 129 crore, 53 lakh, 18 thousand and 549,
    // with 32 paise.
    EXPECT_TRUE(zavtest::wordsInOrder(text, S("ONE HUNDRED TWENTY NINE CRORE FIFTY THREE LAKH EIGHTEEN THOUSAND FIVE HUNDRED FORTY NINE "
                                              "AND PAISE THIRTY TWO ONLY")))
        << text.toStdString();
    // The data sheet is not printed.
    EXPECT_FALSE(text.contains(S("Values filled by the program")));
    // With ZAV_SCREENSHOT_DIR set, a picture of the printed page goes there.
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        EXPECT_EQ(QProcess::execute(S("pdftoppm"), {S("-png"), S("-r"), S("80"), S("-singlefile"), pdfs[0], shots + S("/inv-plain")}), 0);
    }
}

// An agency bill's plain workbook names its principal under the party; another firm's bill keeps
// that column for its own account and prints no principal.
TEST_F(WorkbookRunTest, AgencyBillPrintsItsPrincipal)
{
    ok("insert into mas (id, name, city) values (20, 'LAXMI SPINNERS', 'AHMEDABAD ')");
    ok("update tslsh set id_drcode = 20 where uid = 1");
    // The screen takes the business type from the shared context, so the old value is kept and put
    // back at the end.
    const int keep = ctx().busstype;
    for (const int busstype : {5, 1}) {
        SCOPED_TRACE(busstype);
        ctx().busstype = busstype;
        // Prints of the previous turn are forgotten here; otherwise the second turn would find two
        // files where one is expected.
        responder.clear();
        auto s = open("SLI", 3, 1);
        ASSERT_TRUE(s->printCurrent());
        const QStringList pdfs = responder.printed();
        ASSERT_EQ(pdfs.size(), 1);
        QProcess p;
        p.start(S("pdftotext"), {S("-layout"), pdfs[0], S("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(S("COTTON 40"))) << text.toStdString();
        EXPECT_EQ(text.contains(S("Principal : LAXMI SPINNERS AHMEDABAD")), busstype == 5) << text.toStdString();
        // The bare name is looked for as well, since the principal could otherwise appear on
        // another firm's bill in some different wording.
        EXPECT_EQ(text.contains(S("LAXMI")), busstype == 5) << text.toStdString();
    }
    ctx().busstype = keep;
}

// A bill of 65 lines: the printed sheet's line block grows to every line, the totals stay under
// the last one, and the print runs on as many pages as it needs with the heading on each. The
// bill has no order or L.R.: its dates print blank.
TEST_F(WorkbookRunTest, SixtyFiveLinesPrintWholeWithTheirTotalsAndBlankDates)
{
    const zavtest::PdfFacts pdf = printBillOf(65);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    expectEveryLine(pdf, 65);
    EXPECT_GE(pdf.pages, 2);
    // The column heading occurs once on a page, so counting it against the pages shows that it is
    // repeated on all of them.
    EXPECT_EQ(pdf.text.count(S("Sr.")), pdf.pages) << "the heading on every page\n" << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains(S("67,145.00")));
    const qsizetype net = pdf.text.indexOf(S("Net amount"));
    EXPECT_GT(net, pdf.text.indexOf(S("1,065.00"))) << "the totals under the last line";
    EXPECT_TRUE(pdf.text.contains(S("Authorised Signatory")));
    for (const char* none : {"31-12-1990", "31/12/1990", "31/12/90"}) EXPECT_FALSE(pdf.text.contains(QLatin1String(none))) << none;
}

// Two credit notes of one book are printed in one run. Number 1 has crdtype 1 and takes the book's
// template, which has no NET; number 2 has crdtype 2 and takes scr-plain. One failing must not
// stop the other.
TEST_F(WorkbookRunTest, TemplateLackingANameLosesNothing)
{
    const QString tpl = dir.filePath(S("formats/inv-nonet.xlsx"));
    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept to prove at the end that a refused print did not write into the template
    // itself.
    const QByteArray before = f.readAll();
    f.close();
    ok("insert into twslh (uid, bn, date, id_mbook, id_mbrnch, id_mas, crdtype, netamt) values "
       "(21, '1', '20240405', 9, 1, 10, '1', 10), (22, '2', '20240406', 9, 1, 10, '2', 20)");
    ok("insert into twsll (euid, uid, desa, amt) values (1, 22, 'RATE DIFF', 20)");
    auto s = open("SCR", 9, 21);
    s->findChild<txt*>(S("txtInvFrom"))->setValue(QVariant::fromValue(Decimal(1)));
    s->findChild<txt*>(S("txtInvUpto"))->setValue(QVariant::fromValue(Decimal(2)));
    ASSERT_TRUE(s->selectByNumber());
    responder.clear();
    // The run still reports success when a note was skipped, so the skipped one is known from its
    // message alone.
    EXPECT_TRUE(s->printSelected());
    // The note on the book's template is skipped with one message; the other one printed.
    QStringList lacks;
    // Title and text are joined to one string, so the check covers both and also that the message
    // came exactly once.
    for (const msg::Shown& m : responder.shown())
        if (m.text.startsWith(S("Template "))) lacks << m.text + u'|' + m.title;
    EXPECT_EQ(lacks, QStringList{S("Template inv-nonet lacks: NET|ZAV:Error")});
    EXPECT_EQ(responder.printed().size(), 1);
    // Print Selected leaves no working copy, and the template is as it was.
    EXPECT_TRUE(tempFiles("*.xlsx").isEmpty());
    EXPECT_TRUE(tempFiles("*.pdf").isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(WorkbookRunTest, AnUnreadableTemplateIsNamedAndLeavesNoFile)
{
    QFile f(dir.filePath(S("formats/inv-plain.xlsx")));
    // Truncating leaves a file that exists under the right name but is no workbook, which is a
    // different path from the missing file tested below.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a workbook");
    f.close();
    auto s = open("SLI", 3, 1);
    EXPECT_FALSE(s->printCurrent());
    EXPECT_TRUE(responder.sawText(S("The workbook template inv-plain cannot be opened"))) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_TRUE(tempFiles("*.xlsx").isEmpty()) << "no partial copy";
}

TEST_F(WorkbookRunTest, MissingTemplateFile)
{
    // The refusal names the file and where the book sets it, an empty one too.
    const std::pair<const char*, const char*> cases[] = {
        {"formats\\\\nothere.xls", "Printing File does not exist\nFile: formats\\nothere.xls\nSet in the Book Master, book SALES, \"Invoice File Name\""},
        {"", "Printing File does not exist\nFile: (none)\nSet in the Book Master, book SALES, \"Invoice File Name\""}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        ok(QStringLiteral("update mbook set filename = '%1' where id = 3").arg(QLatin1String(stored)));
        responder.clear();
        auto s = open("SLI", 3, 1);
        EXPECT_FALSE(s->printCurrent());
        ASSERT_FALSE(responder.shown().isEmpty());
        // The last message is the one compared, so others may come before it.
        EXPECT_EQ(responder.shown().last().text, QLatin1String(shown));
        EXPECT_EQ(responder.shown().last().title, S("Zav:ERROR"));
        EXPECT_TRUE(responder.printed().isEmpty());
    }
}

} // namespace


// Eighty lines fill the third page to its foot with the totals: left to the office program, the
// signature went alone under the heading onto a fourth page. The last page holds the totals,
// the amount in words and the signature, and every page some lines.
TEST_F(WorkbookRunTest, SignatureKeepsToTheTotalsOnTheLastPage)
{
    const zavtest::PdfFacts pdf = printBillOf(80);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    expectEveryLine(pdf, 80);
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. It is removed, or the number of pieces would be one more than the number of pages.
    QStringList pages = pdf.text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), pdf.pages);
    ASSERT_GE(pdf.pages, 2);
    for (int p = 0; p < pages.size(); ++p) EXPECT_TRUE(pages[p].contains(S("COTTON 40"))) << "page " << p + 1 << ":\n" << pages[p].toStdString();
    for (const char* text : {"Net amount", "67,145.00", "Rupees", "Authorised Signatory"})
        EXPECT_TRUE(pages.last().contains(QLatin1String(text))) << text << " on the last page:\n" << pages.last().toStdString();
}

// Eighty lines whose product names of 60 characters take two lines of their column, on a bill
// and on an agency bill: the pages break by the rows' printed (wrapped) heights, so the office
// program breaks none of its own before them and every page but the last is filled to at
// least two-thirds, the totals and the signature with the last line.
TEST_F(WorkbookRunTest, EightyLinesOfLongNamesFillEveryPageButTheLast)
{
    const char* product = "COTTON 40 SHREE RAMKRISHNA SYNTHETICS SILK MILLS OF VARACHHA";
    // The length matters because the name must be too long for one line of its column. A changed
    // name that is shorter would let the test pass without any wrapped row.
    ASSERT_EQ(qstrlen(product), 60u);
    ok("insert into mas (id, name, city) values (20, 'LAXMI SPINNERS', 'AHMEDABAD ')");
    ok("update tslsh set id_drcode = 20 where uid = 1");
    const int keep = ctx().busstype;
    for (const int busstype : {1, 5}) {
        SCOPED_TRACE(busstype);
        ctx().busstype = busstype;
        responder.clear();
        const zavtest::PdfFacts pdf = printBillOf(80, product);
        ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
        expectEveryLine(pdf, 80);
        ASSERT_GE(pdf.pages, 3);
        // The sizes are those of A4 in points, the shorter side being the height when the page
        // lies across.
        const double height = pdf.landscape ? 595.3 : 841.9;
        const QList<double> bottoms = zavtest::bodyBottoms(pdf, height - 36);
        ASSERT_EQ(bottoms.size(), pdf.pages);
        // The last page is left out because it ends wherever the totals do. On an upright page
        // two-thirds of 841.9 means the lines must reach about 561 points down.
        for (int p = 0; p + 1 < pdf.pages; ++p)
            EXPECT_GE(bottoms[p], height * 2 / 3) << "page " << p + 1 << " of " << pdf.pages << " is "
                                                   << int(100 * bottoms[p] / height) << "% full";
        QStringList pages = pdf.text.split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        ASSERT_EQ(pages.size(), pdf.pages);
        for (const char* text : {"Net amount", "1,080.00", "Authorised Signatory"})
            EXPECT_TRUE(pages.last().contains(QLatin1String(text))) << text << " on the last page:\n" << pages.last().toStdString();
    }
    ctx().busstype = keep;
}
