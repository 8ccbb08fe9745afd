// Print layouts: the files in labels/ over result sets (pages, every row's text in the PDF), the
// layout rules (templates, blank lines, formats, names that are no file), the painted-pages
// seam of msg, and the text-mode sticker program's printer bytes.
#include "context.h"
#include "decimal.h"
#include "msg.h"
#include "pdfcheck.h"
#include "printlayout.h"
#include "resultset.h"
#include "sticker.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the text in quotes, as UTF-8, so that blanks at either end can be seen in the output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The layout code finds its files through ctx().progdir and its rows through a set's alias, both
// shared by the whole process. The fixture therefore points progdir at the installed layouts,
// records messages and pages in a responder, and undoes all of it after each test.
class Layouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved because the folder is replaced here, and once more in the sticker test; TearDown
        // puts this value back.
        keep = ctx().progdir;
        ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
        msg::setResponder(&responder);
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        // Closes the result sets so that an alias such as masselected does not carry its rows into
        // the next test.
        local::closeAll();
        ctx().progdir = keep;
    }
    // A sticker set of `n` accounts named PARTY 1 .. PARTY n.
    ResultSet* stickerRows(const QString& alias, int n)
    {
        // The columns match the fields that the sticker layouts read. Only cnt is declared as a
        // number.
        ResultSet* r = local::create(alias, {{QStringLiteral("name")}, {QStringLiteral("add1")}, {QStringLiteral("add2")},
                                             {QStringLiteral("city")}, {QStringLiteral("cnt"), Kind::Number, 5, 0},
                                             {QStringLiteral("add3")}, {QStringLiteral("disct")}, {QStringLiteral("pin")},
                                             {QStringLiteral("courier")}});
        // The row number goes into the name and the first address line, so a test can tell which
        // rows were printed. The second and third address lines and the courier stay blank, as
        // they often must be skipped in print.
        for (int i = 1; i <= n; ++i)
            r->append({{QStringLiteral("name"), QStringLiteral("PARTY %1").arg(i)}, {QStringLiteral("add1"), QStringLiteral("%1 RING ROAD").arg(i)},
                       {QStringLiteral("add2"), QString()}, {QStringLiteral("city"), QStringLiteral("SURAT")},
                       {QStringLiteral("cnt"), 1}, {QStringLiteral("add3"), QString()}, {QStringLiteral("disct"), QStringLiteral("SURAT")},
                       {QStringLiteral("pin"), QStringLiteral("395003")}, {QStringLiteral("courier"), QString()}});
        // Leaves the set on its first row, so each test starts from a known place.
        r->first();
        return r;
    }
    static QString pdfText(const QString& file) { return zavtest::readPdf(file).text; }
    static int pdfPages(const QString& file) { return zavtest::readPdf(file).pages; }
    QString keep;
    msg::Responder responder;
    QTemporaryDir dir;
};

// Seventeen rows is one more than a page holds, which is the smallest set that needs a second
// page.
TEST_F(Layouts, AccountStickersSixteenToAPage)
{
    ResultSet* r = stickerRows(QStringLiteral("masselected"), 17);
    // An arbitrary row away from both ends. Writing the PDF walks through the set, and the check
    // after it shows that the place is restored.
    r->go(5);
    QString why;
    const std::optional<printlayout::Layout> l = printlayout::load(QStringLiteral("labels\\master"), &why);
    ASSERT_TRUE(l) << qPrintable(why);
    EXPECT_EQ(l->perPage(), 16);
    EXPECT_EQ(printlayout::pageCount(*l, 16), 1);
    // The page count rounds up: 16 rows fill one page exactly, and the seventeenth opens another.
    EXPECT_EQ(printlayout::pageCount(*l, 17), 2);
    const QString pdf = dir.filePath(QStringLiteral("stickers.pdf"));
    ASSERT_TRUE(printlayout::writePdf(*l, QStringLiteral("masselected"), 1, pdf, &why)) << qPrintable(why);
    EXPECT_EQ(r->recno(), 5);     // the set's place is kept
    EXPECT_EQ(pdfPages(pdf), 2);
    // Keeps a copy for looking at when the variable is set. The outcome of the copy is ignored and
    // does not affect the test; QFile::copy does not replace a file that is already there.
    if (const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(pdf, shots + QStringLiteral("/account-stickers.pdf"));
    const QString text = pdfText(pdf);
    // The character after the number matters, because "PARTY 1" is also the start of "PARTY 10" to
    // "PARTY 17". Only a line end or a blank proves that the exact name is there.
    for (int i = 1; i <= 17; ++i) EXPECT_TRUE(text.contains(QStringLiteral("PARTY %1\n").arg(i)) || text.contains(QStringLiteral("PARTY %1 ").arg(i))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("17 RING ROAD")));
    EXPECT_TRUE(text.contains(QStringLiteral("SURAT 395003")));
    // The second page holds the seventeenth sticker alone.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("PARTY 17")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("PARTY 16")));
}

// A layout name may be written with the labels folder in front, using either slash, or without it.
// All of these lead to a file in that one folder.
TEST_F(Layouts, EveryLayoutOfTheInstallationLoads)
{
    for (const char* name : {"labels\\master", "labels\\agtmaster", "masenv"}) {
        QString why;
        EXPECT_TRUE(printlayout::load(QString::fromLatin1(name), &why)) << name << ": " << qPrintable(why);
    }
    // A name is a file name under labels/, never a path.
    for (const char* bad : {"..\\..\\etc\\passwd", "labels\\", "a b", "x;y"})
        EXPECT_TRUE(printlayout::layoutPath(QString::fromLatin1(bad)).isEmpty()) << bad;
    // The folder prefix is not doubled, and the .json ending is added by the lookup.
    EXPECT_TRUE(printlayout::layoutPath(QStringLiteral("labels/master")).endsWith(QLatin1String("/labels/master.json")));
    QString why;
    EXPECT_FALSE(printlayout::load(QStringLiteral("nosuchlayout"), &why));
    // The reason has to carry the name, since it is what tells the user which layout failed.
    EXPECT_TRUE(why.contains(QStringLiteral("nosuchlayout")));
}

// Covers single templates first, then the rules for dropping blank texts, then the parser's errors
// and defaults.
TEST_F(Layouts, FieldsFillTheirTemplates)
{
    ResultSet* r = local::create(QStringLiteral("one"), {{QStringLiteral("name")}, {QStringLiteral("add1")}, {QStringLiteral("city")},
                                                      {QStringLiteral("amt"), Kind::Number, 12, 2}});
    // The blanks around the name check trimming, and the empty add1 supplies a field with nothing
    // to print.
    r->append({{QStringLiteral("name"), QStringLiteral("  ram  ")}, {QStringLiteral("add1"), QString()},
               {QStringLiteral("city"), QStringLiteral("SURAT")}, {QStringLiteral("amt"), QStringLiteral("12.50")}});
    r->first();
    using printlayout::fillTemplate;
    EXPECT_EQ(fillTemplate(QStringLiteral("{name}/{city}"), r), QStringLiteral("ram/SURAT"));
    // Doubled braces stand for literal ones. The format applies to the finished text, so the
    // literal word is put in capitals together with the field's value.
    EXPECT_EQ(fillTemplate(QStringLiteral("{{name}} {name}"), r, QStringLiteral("upper")), QStringLiteral("{NAME} RAM"));
    // Without a format a number loses its trailing zeros, so 12.50 prints as 12.5; number:2 brings
    // the second decimal back.
    EXPECT_EQ(fillTemplate(QStringLiteral("{amt}"), r), QStringLiteral("12.5"));
    EXPECT_EQ(fillTemplate(QStringLiteral("{amt}"), r, QStringLiteral("number:2")), QStringLiteral("12.50"));
    // An unknown field gives an empty text and no error, so a misspelt name in a layout shows up
    // only as a gap.
    EXPECT_EQ(fillTemplate(QStringLiteral("[{nosuch}]"), r), QStringLiteral("[]"));

    printlayout::Field lines;
    lines.lines = true;
    lines.texts = {QStringLiteral("{name}"), QStringLiteral("{add1}"), QStringLiteral("Dist. {add1}"), QStringLiteral("{city}")};
    // With lines set, a text whose fields are all blank is dropped, fixed words included. "Dist.
    // {add1}" therefore vanishes as a whole, and SURAT moves up to follow the name.
    EXPECT_EQ(printlayout::fieldTexts(lines, r), (QStringList{QStringLiteral("ram"), QStringLiteral("SURAT")}));
    printlayout::Field words;
    words.texts = {QStringLiteral("Through: {add1}")};
    // A field that is not in lines mode keeps its fixed words even when the value is blank.
    // Setting skipEmpty gives it the dropping rule as well.
    EXPECT_EQ(printlayout::fieldTexts(words, r), QStringList{QStringLiteral("Through: ")});
    words.skipEmpty = true;
    EXPECT_TRUE(printlayout::fieldTexts(words, r).isEmpty());

    QString why;
    // An unknown paper size is refused, with the size named in the reason, and is not replaced by
    // some default. A grid without columns and text that is not JSON are refused too.
    EXPECT_FALSE(printlayout::parse("{\"page\": {\"size\": \"B9\"}}", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("B9")));
    EXPECT_FALSE(printlayout::parse("{\"grid\": {\"columns\": 0}}", &why));
    EXPECT_FALSE(printlayout::parse("not json", &why));
    const auto env = printlayout::parse("{\"page\": {\"width\": 220, \"height\": 110}, \"fields\": [{\"x\": 10, \"y\": 5, \"text\": \"{name}\", \"align\": \"right\"}]}");
    ASSERT_TRUE(env);
    EXPECT_EQ(env->perPage(), 1);
    EXPECT_NEAR(env->width, 220, 0.01);
    // No width was given, so the field runs from its x to the right edge of the page: 220 - 10 =
    // 210. This matters for right alignment, which is measured from that edge.
    EXPECT_NEAR(env->fields[0].w, 210, 0.01);
    EXPECT_EQ(env->fields[0].align, Qt::AlignRight);
}

// Printed pages go through msg, so the responder receives them here and no printer or window is
// involved.
TEST_F(Layouts, PrintAndPreviewGoThroughTheMessageModule)
{
    stickerRows(QStringLiteral("masselected"), 3);
    // The last argument selects a preview when true and a print when false, as the two recorded
    // kinds below show.
    EXPECT_TRUE(printlayout::printLayout(QStringLiteral("labels\\master"), QStringLiteral("masselected"), true));
    EXPECT_TRUE(printlayout::printLayout(QStringLiteral("labels\\master"), QStringLiteral("masselected"), false));
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("preview"));
    EXPECT_EQ(responder.shown()[1].kind, QStringLiteral("printpages"));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("Account Stickers"));
    // For pages the recorded text is the path of the PDF, which is why it can be opened and read
    // here.
    const QString pdf = responder.shown()[1].text;
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("PARTY 3")));
    // The files outlast the call and are not written to the fixture's folder, so the test has to
    // remove them itself.
    QFile::remove(responder.shown()[0].text);
    QFile::remove(pdf);

    responder.clear();
    // Makes the responder report a failed print, which printLayout must pass on as false.
    responder.failPrint = true;
    EXPECT_FALSE(printlayout::printLayout(QStringLiteral("labels\\master"), QStringLiteral("masselected"), false));
    // The PDF exists even though the print failed. Using value(0) gives an empty entry instead of
    // an invalid access when nothing was recorded.
    QFile::remove(responder.shown().value(0).text);
    responder.failPrint = false;
    responder.clear();
    // With no set under that alias the user gets one message box, and no pages are handed over.
    EXPECT_FALSE(printlayout::printLayout(QStringLiteral("labels\\master"), QStringLiteral("nosuchset"), false));
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("box"));
}

// The exact bytes are compared with a stored file, because a text printer's output depends on each
// blank and line end.
TEST_F(Layouts, TextStickersGiveTheirPrinterBytes)
{
    ResultSet* r = local::create(QStringLiteral("onepartysticker"),
                                 {{QStringLiteral("name")}, {QStringLiteral("add1")}, {QStringLiteral("add2")}, {QStringLiteral("add3")},
                                  {QStringLiteral("city")}, {QStringLiteral("disct")}, {QStringLiteral("pin")}, {QStringLiteral("courier")},
                                  {QStringLiteral("agtname")}});
    // The two blanks in "NEAR  STATION" and the agent's name are there on purpose: the first puts
    // inner blanks into the comparison, the second must not reach the paper.
    r->append({{QStringLiteral("name"), QStringLiteral("RAM TEXTILES")}, {QStringLiteral("add1"), QStringLiteral("12, RING ROAD")},
               {QStringLiteral("add2"), QString()}, {QStringLiteral("add3"), QStringLiteral("NEAR  STATION")},
               {QStringLiteral("city"), QStringLiteral("SURAT")}, {QStringLiteral("disct"), QStringLiteral("SURAT")},
               {QStringLiteral("pin"), QStringLiteral("395003")}, {QStringLiteral("courier"), QStringLiteral("DTDC")},
               {QStringLiteral("agtname"), QStringLiteral("NOT PRINTED")}});
    // The second row leaves several fields unset and has a name too long for its line, so the
    // stored bytes also cover blank values and overlong text.
    r->append({{QStringLiteral("name"), QStringLiteral("A VERY LONG NAME OF A PARTY THAT DOES NOT FIT")},
               {QStringLiteral("city"), QStringLiteral("BARDOLI")}, {QStringLiteral("disct"), QStringLiteral("SURAT")}});
    const QByteArray bytes = stickerText(r);
    const QString golden = QStringLiteral(ZAV_TEST_GOLDEN "/sticker.prn");
    // With the variable set, the stored file is replaced by the current bytes and the comparison
    // below then passes trivially. Use it only when the output was meant to change, and look at
    // the difference. The inner block closes the file before it is read again.
    if (qEnvironmentVariableIsSet("ZAV_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, f.readAll());
    // Each sticker has a fixed number of lines whether or not its fields are filled, so two rows
    // give twice kStickerLines. One line more or less would shift all the stickers after it.
    EXPECT_EQ(bytes.count("\r\n"), 2 * kStickerLines);
    EXPECT_FALSE(bytes.contains("NOT PRINTED"));

    // The program: the current set to dmpout.prn and the raw queue; nothing without rows.
    QDir().mkpath(dir.path());
    // Sends dmpout.prn to the temporary folder instead of the installed one. TearDown restores the
    // setting.
    ctx().progdir = dir.path();
    // sticker() is given no set and works on the current one, so the set has to be selected first.
    selealia(QStringLiteral("onepartysticker"));
    EXPECT_TRUE(sticker(true));
    EXPECT_EQ(responder.viewed().size(), 1);
    QFile prn(dir.filePath(QStringLiteral("dmpout.prn")));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_EQ(prn.readAll(), bytes);
    // With its rows removed the set is still selected, but there is nothing to print and the
    // program returns false.
    r->zap();
    EXPECT_FALSE(sticker());
}

// Two rules side by side: fixed words without any field are never treated as blank, and the date
// format also understands dates held as text.
TEST_F(Layouts, ALineOfFixedWordsPrintsAndADateTextPrintsAsADate)
{
    // chqdt and vndt are text columns, while paid is a true date, so both sources go through the
    // same format.
    ResultSet* r = local::create(QStringLiteral("advice"), {{QStringLiteral("name")}, {QStringLiteral("acno")}, {QStringLiteral("chqdt")},
                                                         {QStringLiteral("vndt")}, {QStringLiteral("paid"), Kind::Date}});
    r->append({{QStringLiteral("name"), QStringLiteral("RAM")}, {QStringLiteral("acno"), QString()}, {QStringLiteral("chqdt"), QStringLiteral("20260906")},
               {QStringLiteral("vndt"), QStringLiteral("4711")}, {QStringLiteral("paid"), QDate(2026, 9, 5)}});
    r->first();
    printlayout::Field to;
    to.lines = true;
    to.texts = {QStringLiteral("To,"), QStringLiteral("The Branch Manager,"), QStringLiteral("Our account No. {acno}"), QStringLiteral("{name}"),
                QStringLiteral("  ")};
    // The first two lines have no field and stay. The account line goes because acno is blank, and
    // the last text goes because it consists of blanks only.
    EXPECT_EQ(printlayout::fieldTexts(to, r), (QStringList{QStringLiteral("To,"), QStringLiteral("The Branch Manager,"), QStringLiteral("RAM")}));
    using printlayout::fillTemplate;
    // The eight characters are read as year, month and day, so 20260906 becomes 06/09/2026.
    EXPECT_EQ(fillTemplate(QStringLiteral("dated {chqdt|date}"), r), QStringLiteral("dated 06/09/2026"));
    // A true date prints this way with or without the format.
    EXPECT_EQ(fillTemplate(QStringLiteral("{paid} {paid|date}"), r), QStringLiteral("05/09/2026 05/09/2026"));
    EXPECT_EQ(fillTemplate(QStringLiteral("{vndt|date}"), r), QStringLiteral("4711"));   // no date: as it stands
    // The format can also be given for the whole field, here with a pattern of its own after the
    // colon.
    EXPECT_EQ(fillTemplate(QStringLiteral("{chqdt}"), r, QStringLiteral("date:dd.MM.yy")), QStringLiteral("06.09.26"));
}

// The words of the first sticker's name field (or the envelope's), where the PDF has them.
struct NameBox {
    const char* layout;
    double left, top, width, height;     // millimetres on the page
};

// A long name is first set in smaller type and then wrapped, but it must stay within its field and
// remain readable. Word positions in the PDF are checked, since the text alone would not show an
// overflow.
TEST_F(Layouts, ALongNameShrinksIntoItsStickerAndEnvelopeThenWraps)
{
    // Positions are on the page, not within the sticker, so the sticker's entry adds two
    // distances: 4.65 + 5 = 9.65 mm from the left and 12.9 + 3 = 15.9 mm from the top. They repeat
    // values from the layout files and have to change with them.
    const NameBox boxes[] = {{"labels\\master", 4.65 + 5, 12.9 + 3, 89, 5}, {"masenv", 115, 47, 100, 7}};
    const QString names[] = {QStringLiteral("SHREE GANESH SYNTHETICS AND TEXTILE PROCESSORS PVT LTD"),
                             QStringLiteral("SHREE GANESH SYNTHETICS AND TEXTILE PROCESSORS PRIVATE LIMITED OF SURAT AT SACHIN GIDC AND PANDESARA")};
    // Points per millimetre, as PDF measures in points of 1/72 inch: a field 5 mm high is about
    // 14.2 points.
    constexpr double pt = 72 / 25.4;
    for (const NameBox& b : boxes)
        for (const QString& name : names) {
            // Built anew for each pass under the same alias, because writePdf looks the set up by
            // that alias.
            ResultSet* r = stickerRows(QStringLiteral("masselected"), 1);
            r->setValue(QStringLiteral("name"), name);
            QString why;
            const std::optional<printlayout::Layout> l = printlayout::load(QString::fromLatin1(b.layout), &why);
            ASSERT_TRUE(l) << qPrintable(why);
            const QString pdf = dir.filePath(QStringLiteral("names.pdf"));
            ASSERT_TRUE(printlayout::writePdf(*l, QStringLiteral("masselected"), 1, pdf, &why)) << qPrintable(why);
            // Only the second name has exactly 100 characters, so editing it means changing this
            // number, or no page is kept. The section call takes the part after the last
            // backslash, which gives master and masenv.
            if (name.size() == 100) zavtest::keepFirstPage(pdf, QString::fromLatin1(b.layout).section(u'\\', -1) + QStringLiteral("-long-name"));
            const zavtest::PdfFacts f = zavtest::readPdf(pdf);
            ASSERT_TRUE(f.ok) << qPrintable(f.error);
            const QRectF field(b.left * pt, b.top * pt, b.width * pt, b.height * pt);
            // Every word of the name, in order, inside the field and no smaller than 6 points.
            QStringList inside;
            for (const zavtest::PdfFacts::Word& w : f.words) {
                // Words are picked by their centre, with a small margin around the field, so
                // neighbouring fields stay out. A word that sticks out at the side is still picked
                // and then caught by the edge checks.
                if (w.page != 1 || !field.adjusted(-1, -1.5, 1, 1.5).contains(w.box.center())) continue;
                inside << w.text;
                EXPECT_LE(w.box.right(), field.right() + 0.5) << b.layout << ' ' << qPrintable(w.text);
                EXPECT_LE(w.box.bottom(), field.bottom() + 1.5) << b.layout << ' ' << qPrintable(w.text);
                // The smallest type is 6 points; the half point below it allows for how the height
                // of a word's box is measured.
                EXPECT_GE(w.box.height(), 5.5) << b.layout << ' ' << qPrintable(w.text);
            }
            // Joining the words in reading order catches a lost, misplaced or repeated word, and
            // any foreign word that got into the field.
            EXPECT_EQ(inside.join(u' '), name) << b.layout;
        }
}

// The script needs a font with its own glyphs, so the check goes by the fonts embedded in the PDF.
// It therefore depends on a font with Gujarati in its name being installed.
TEST_F(Layouts, AGujaratiNameRendersOnASticker)
{
    ResultSet* r = stickerRows(QStringLiteral("masselected"), 1);
    r->setValue(QStringLiteral("name"), QStringLiteral("શ્રી ગણેશ સિન્થેટિક્સ"));
    r->setValue(QStringLiteral("city"), QStringLiteral("સુરત"));
    QString why;
    const std::optional<printlayout::Layout> l = printlayout::load(QStringLiteral("labels\\master"), &why);
    ASSERT_TRUE(l) << qPrintable(why);
    const QString pdf = dir.filePath(QStringLiteral("gujarati.pdf"));
    ASSERT_TRUE(printlayout::writePdf(*l, QStringLiteral("masselected"), 1, pdf, &why)) << qPrintable(why);
    zavtest::keepFirstPage(pdf, QStringLiteral("sticker-gujarati"));
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << qPrintable(f.error);
    EXPECT_TRUE(f.fonts.filter(QStringLiteral("Gujarati"), Qt::CaseInsensitive).size() > 0) << qPrintable(f.fonts.join(u','));
    // The address in Latin letters on the same sticker must still come out as plain text.
    EXPECT_TRUE(f.text.contains(QStringLiteral("1 RING ROAD")));
}

// ---- report layouts ----

const QByteArray kReport = R"({"title": "Bands", "page": {"width": 120, "height": 100},
  "report": {"set": "lines", "top": 10, "bottom": 10,
    "header": {"height": 20, "fields": [{"x": 5, "y": 0, "w": 100, "h": 8, "text": "HEAD {firm} {other.city}"}]},
    "detail": {"height": 10, "fields": [{"x": 5, "y": 0, "w": 60, "h": 8, "text": "ROW {item} {amt}"}]},
    "summary": {"height": 15, "fields": [{"x": 5, "y": 0, "w": 100, "h": 8, "text": "TOTAL {sum:amt} OF {item}"}]}}})";

// A report repeats its header on each page, prints one detail band per row and ends with a
// summary. Pages of several runs collect in a job that is printed once, when it ends.
TEST_F(Layouts, ReportBandsBreakPagesAndTheJobPrintsOnce)
{
    // The firm column is filled with COLUMN so that the header can show which source wins when a
    // named value has the same name.
    ResultSet* lines = local::create(QStringLiteral("lines"), {{QStringLiteral("item")}, {QStringLiteral("amt"), Kind::Number, 12, 2},
                                                               {QStringLiteral("firm")}});
    for (int i = 1; i <= 8; ++i)
        lines->append({{QStringLiteral("item"), QStringLiteral("I%1").arg(i)}, {QStringLiteral("amt"), QVariant::fromValue(Decimal(i))},
                       {QStringLiteral("firm"), QStringLiteral("COLUMN")}});
    // Set away from the first row to check that laying out the report restores the place.
    lines->go(3);
    ResultSet* other = local::create(QStringLiteral("other"), {{QStringLiteral("city")}});
    other->append({{QStringLiteral("city"), QStringLiteral("SURAT")}});
    QString why;
    const std::optional<printlayout::Layout> l = printlayout::parse(kReport, &why);
    ASSERT_TRUE(l && printlayout::reportBands(*l)) << qPrintable(why);
    printlayout::ReportValues v;
    // Stored in capitals but used as {firm} in the layout, so names match without regard to case.
    // The named value takes precedence over the column.
    v.set(QStringLiteral("FIRM"), QStringLiteral("NAMED"));
    const auto pages = printlayout::layoutReport(*l, v, &why);
    ASSERT_TRUE(pages) << qPrintable(why);
    EXPECT_EQ(lines->recno(), 3);
    // 80 mm between the margins: the header and six rows, then the header, two rows and the sum.
    ASSERT_EQ(pages->size(), 2);
    QList<QStringList> texts;
    for (const printlayout::ReportPage& p : *pages) {
        QStringList t;
        for (const printlayout::Placed& item : p.items) t << item.texts.join(u' ');
        texts << t;
    }
    EXPECT_EQ(texts[0], (QStringList{QStringLiteral("HEAD NAMED SURAT"), QStringLiteral("ROW I1 1"), QStringLiteral("ROW I2 2"),
                                     QStringLiteral("ROW I3 3"), QStringLiteral("ROW I4 4"), QStringLiteral("ROW I5 5"),
                                     QStringLiteral("ROW I6 6")}));
    // The sum covers all rows, 1 to 8, giving 36, while the plain field in the summary is read
    // from the first row and not from the last one printed.
    EXPECT_EQ(texts[1], (QStringList{QStringLiteral("HEAD NAMED SURAT"), QStringLiteral("ROW I7 7"), QStringLiteral("ROW I8 8"),
                                     QStringLiteral("TOTAL 36 OF I1")}));
    // The top margin of 10, the header's 20 and two rows of 10 put the summary at 50 mm: it
    // follows the last row directly and is not pushed to the foot of the page.
    EXPECT_DOUBLE_EQ((*pages)[1].items.last().field.y, 50);

    // Two runs into the open job, then its end: one print of both runs' pages.
    EXPECT_TRUE(printlayout::runReport(*l, QStringLiteral("bands"), v, false, false));
    // Deleting from the first row until two are left keeps I7 and I8. The second run is then a
    // single page whose sum is 7 + 8 = 15.
    lines->go(1);
    while (lines->rowCount() > 2) lines->deleteRow();
    EXPECT_TRUE(printlayout::runReport(*l, QStringLiteral("bands"), v, false, false));
    // Nothing may reach the printer while the job is open; the pages, two from the first run and
    // one from the second, only wait.
    EXPECT_TRUE(responder.shownOf(QStringLiteral("printpages")).isEmpty());
    EXPECT_EQ(printlayout::pendingReportPages(), 3);
    EXPECT_TRUE(printlayout::endReportJob());
    const QList<msg::Shown> printed = responder.shownOf(QStringLiteral("printpages"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pdfPages(printed[0].text), 3);
    EXPECT_TRUE(pdfText(printed[0].text).contains(QStringLiteral("TOTAL 15 OF I7")));
    // Ending the job empties it, so the next report does not print these pages again.
    EXPECT_EQ(printlayout::pendingReportPages(), 0);
    // A preview is a print of its own and leaves no job behind.
    EXPECT_TRUE(printlayout::runReport(*l, QStringLiteral("bands"), v, true, false));
    EXPECT_EQ(responder.shownOf(QStringLiteral("preview")).size(), 1);
    EXPECT_EQ(printlayout::pendingReportPages(), 0);
}

// Each installed report layout must load, have report bands and read its rows from PrintFllData.
// Renaming that set on one side only would leave a report without its rows.
TEST_F(Layouts, ReportLayoutsOfTheInstallationLoad)
{
    for (const char* name : {"drnote_plain", "drnote_autogen", "invoice_report"}) {
        QString why;
        const QString path = printlayout::formatsLayoutPath(QString::fromLatin1(name));
        // Checked before loading, so that a layout that cannot be found is reported by its name.
        ASSERT_FALSE(path.isEmpty()) << name;
        const std::optional<printlayout::Layout> l = printlayout::loadFile(path, &why);
        ASSERT_TRUE(l) << name << ": " << qPrintable(why);
        ASSERT_TRUE(printlayout::reportBands(*l)) << name;
        EXPECT_EQ(printlayout::reportBands(*l)->detailSet, QStringLiteral("PrintFllData")) << name;
    }
}

} // namespace
