// Agents: the city taken only from the city list, the short name from the contact person, the
// warn form of duplicates, the detail panel, the stickers of the highlighted agent and the
// spreadsheet list read back.
#include "dropdownlst.h"
#include "itemfields.h"
#include "masagt.h"
#include "masterfixture.h"
#include "registry.h"
#include "resultset.h"
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Works through the agent entry and the agent list against a live database. Each test starts with
// two states, two cities, two groups and one account in place. Agents reach magt either through an
// entry's save() or by a direct INSERT, and are then read back with SQL, from the list's detail
// panel, from a printed sticker or from the spreadsheet file. The tests count on magt being empty
// at the start.
class Agents : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"marea", "mas", "mstates"}) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ok("INSERT INTO mstates (id, name, tincode) VALUES (24, 'GUJARAT', '24'), (27, 'MAHARASHTRA', '27')");
        // The pstate texts here differ from the names in mstates on purpose. SURAT carries 'GUJ'
        // but points to state 24, so an entry that shows GUJARAT must have gone through
        // id_mstates.
        ok("INSERT INTO marea (name, pin, disct, pstate, id_mstates) VALUES ('PUNE', '411001', 'PUNE', 'MAHA', 27), "
           "('SURAT', '395003', 'SURAT', 'GUJ', 24)");
        ok("INSERT INTO magtgrp (name) VALUES ('NORTH'), ('EAST')");
        ok("INSERT INTO mas (name, city) VALUES ('RAMESH A/C', 'SURAT')");
    }
    std::unique_ptr<masagtadd> agentEntry(bool add, qint64 id = 0) { return entry<masagtadd>(QStringLiteral("masagtadd"), add, id); }
    // Gives ten columns joined by '|'. CONCAT_WS leaves out NULLs altogether, so an empty place
    // between two bars proves that the column holds an empty string.
    QString row(const QString& name)
    {
        return text(QStringLiteral("SELECT CONCAT_WS('|', city, disct, pin, pstate, shrtnm, smsno, pan, id_magtgrp, id_mas, locksales) "
                                   "FROM magt WHERE name = %1").arg(sqlq(name)));
    }
};

TEST_F(Agents, CityComesOnlyFromLeavingTheCityList)
{
    auto e = agentEntry(true);
    ASSERT_TRUE(e);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("RAMESH"));
    box(e.get(), QStringLiteral("txtdisct"))->setText(QStringLiteral("MY DIST"));
    box(e.get(), QStringLiteral("txtsmsno"))->setText(QStringLiteral("9876543210"));
    // Fifteen characters, expected back whole below.
    box(e.get(), QStringLiteral("txtpan"))->setText(QStringLiteral("ABCDE1234F12345"));
    ASSERT_TRUE(e->save());
    // The untouched lists save none: no group or account nobody chose.
    EXPECT_EQ(row(QStringLiteral("RAMESH")), QStringLiteral("|MY DIST||||9876543210|ABCDE1234F12345|0|0|0"));

    // Leaving the list fills the city, district, PIN and the state's name; a district typed
    // afterwards is what is stored.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("SURESH"));
    // Choosing the row by its id is not enough; cityLeft() is the step that copies its values into
    // the entry.
    e->cityList()->setSeleval(idOf(QStringLiteral("marea"), QStringLiteral("SURAT")));
    e->cityLeft();
    EXPECT_EQ(e->city(), QStringLiteral("SURAT"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtpstate"))->text(), QStringLiteral("GUJARAT"));
    // Typed after cityLeft(), which would otherwise put the list's own district, SURAT, over it.
    box(e.get(), QStringLiteral("txtdisct"))->setText(QStringLiteral("CHORYASI"));
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(row(QStringLiteral("SURESH")).startsWith(QStringLiteral("SURAT|CHORYASI|395003|GUJARAT|")));

    // Edit: the stored city stays until the list is left.
    ok("UPDATE magt SET city = 'GONE TOWN' WHERE name = 'SURESH'");
    e.reset();
    e = agentEntry(false, idOf(QStringLiteral("magt"), QStringLiteral("SURESH")));
    // GONE TOWN has no row in marea, so it can have come from the stored agent and not from the
    // list.
    EXPECT_EQ(e->city(), QStringLiteral("GONE TOWN"));
    // Changes another field so that the save has something to write, while cityLeft() is never
    // called on this entry.
    box(e.get(), QStringLiteral("txtcomm"))->setText(QStringLiteral("2.5"));
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(row(QStringLiteral("SURESH")).startsWith(QStringLiteral("GONE TOWN|CHORYASI|")));
    // CONCAT turns the decimal into text with the column's scale, so a typed 2.5 reads 2.50.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(comm) FROM magt WHERE name = 'SURESH'")), QStringLiteral("2.50"));
}

// After an Add the entry stays for the next agent, which starts as a new entry does: nothing
// of the agent just saved, his PAN and commission least of all.
TEST_F(Agents, TheNextAgentStartsClean)
{
    auto e = agentEntry(true);
    ASSERT_TRUE(e);
    // For each box, the text typed before the save and the text expected after it. The two rate
    // boxes go back to 0.00, the others to empty.
    const struct {
        const char* box;
        const char* typed;
        const char* fresh;
    } fields[] = {{"txtname", "RAMESH", ""}, {"txtpan", "ABCDE1234F", ""}, {"txtcomm", "2.5", "0.00"}, {"txttrdisc", "1", "0.00"},
                  {"txtadd1", "RING ROAD", ""}, {"txtphone", "0261 222", ""}, {"txtcon_prsn", "RAMESH BHAI", ""}};
    for (const auto& f : fields) box(e.get(), QLatin1String(f.box))->setText(QLatin1String(f.typed));
    ASSERT_TRUE(e->save());
    // Checked before the boxes are, since blank boxes would prove little if the save had lost what
    // was typed.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', pan, comm) FROM magt WHERE name = 'RAMESH'")), QStringLiteral("ABCDE1234F|2.50"));
    for (const auto& f : fields) EXPECT_EQ(box(e.get(), QLatin1String(f.box))->text(), QLatin1String(f.fresh)) << f.box;
}

TEST_F(Agents, ContactPersonGivesTheShortNameInAddOnly)
{
    auto e = agentEntry(true);
    QLineEdit* name = box(e.get(), QStringLiteral("txtname"));
    QLineEdit* shrt = box(e.get(), QStringLiteral("txtshrtnm"));
    name->setText(QStringLiteral("MAHESH"));
    // A short name already typed does not hold in Add: contactLeft() replaces MK with the agent's
    // name, MAHESH, even though the contact person box was not filled.
    shrt->setText(QStringLiteral("MK"));
    e->contactLeft();
    EXPECT_EQ(shrt->text(), QStringLiteral("MAHESH"));
    // Typed after contactLeft(), so it stands, and it is stored without its outer spaces.
    shrt->setText(QStringLiteral(" MP "));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(text(QStringLiteral("SELECT shrtnm FROM magt")), QStringLiteral("MP"));

    // The same name again: warned, saved all the same.
    name->setText(QStringLiteral("MAHESH "));
    ASSERT_TRUE(e->save());
    // Comparing the whole list of messages also shows that the first save gave no warning.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("MAHESH Already Exists")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM magt")), 2);

    // Destroys the boxes that name and shrt point to, so from here on the boxes are fetched again
    // from the new entry.
    e.reset();
    // Both agents now bear the same name, so a lookup by name could not tell them apart. The
    // lowest id is the first one, with short name MP.
    e = agentEntry(false, db()->scalar(QStringLiteral("SELECT MIN(id) FROM magt")).toLongLong());
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("MAHESH BHAI"));
    e->contactLeft();
    EXPECT_EQ(box(e.get(), QStringLiteral("txtshrtnm"))->text(), QStringLiteral("MP"));
}

TEST_F(Agents, ListPanelStickersAndSpreadsheet)
{
    // ZED goes in before ALPHA, so finding ZED at row 1, counted from 0, shows that the list sorts
    // by name.
    ok("INSERT INTO magt (name, add1, add2, city, phone, phone2, smsno, smsno2, pan, comm, locksales, shrtnm) VALUES "
       "('ZED', 'A1', 'A2', 'SURAT', '0261', '99', 9800000001, 0, 'PANZ', 1.5, 1, 'Z'), "
       "('ALPHA', '', '', 'PUNE', '', '', 0, 0, '', 0, 0, 'A')");
    auto l = list<masagt>(QStringLiteral("masagt"));
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(l->stickersBox()->text(), QStringLiteral("16"));
    ASSERT_TRUE(l->chooseRow(1));
    EXPECT_EQ(l->detail(QStringLiteral("smsno"))->text(), QStringLiteral("9800000001"));
    EXPECT_EQ(l->detail(QStringLiteral("comm"))->text(), QStringLiteral("1.50"));
    EXPECT_TRUE(l->detailLock()->isChecked());

    // Stickers asked for and rows expected: a count of 0 still gives one row.
    struct { const char* per; int rows; } sheets[] = {{"16", 16}, {"0", 1}, {"1", 1}, {"3", 3}};
    for (const auto& s : sheets) {
        l->stickersBox()->setText(QString::fromLatin1(s.per));
        EXPECT_EQ(l->fillStickerRows(), s.rows) << s.per;
        ResultSet* r = rs(QStringLiteral("masSelected"));
        ASSERT_TRUE(r);
        // Rows of the result set count from 1, so s.rows is the last one. Finding ZED there shows
        // that the copies run to the end.
        EXPECT_EQ(r->valueAt(s.rows, QStringLiteral("name")).toString().trimmed(), QStringLiteral("ZED"));
        EXPECT_TRUE(r->hasColumn(QStringLiteral("smsno2")));    // every column of the agent
    }
    l->stickersBox()->setText(QStringLiteral("2"));
    EXPECT_TRUE(l->printSticker(true));
    // Printing closes the result set it filled, so the name no longer finds one.
    EXPECT_EQ(rs(QStringLiteral("masSelected")), nullptr);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("preview"));
    QProcess p;
    // For a preview, the recorded text is the path of the PDF. pdftotext must be installed; the
    // "-" sends its text to standard output.
    p.start(QStringLiteral("pdftotext"), {responder.shown()[0].text, QStringLiteral("-")});
    p.waitForFinished(30000);
    // ZED is printed once on each sticker, so two stickers give two matches.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).count(QStringLiteral("ZED")), 2);
    QFile::remove(responder.shown()[0].text);

    // The spreadsheet list, read back from its file.
    QString file;
    ASSERT_TRUE(l->listInExcel(&file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QStringList cells;
    // Gathers the text of each Data element in document order into one flat list. A parse error
    // also ends the loop, because atEnd() turns true then.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Data") cells << x.readElementText();
    f.close();
    QFile::remove(file);
    EXPECT_TRUE(cells.contains(QStringLiteral("Agent Master List")));
    // The title comes ahead of the headings, so the table is found by its first heading. With
    // seven columns, the headings start at h, ALPHA at h + 7 and ZED at h + 14.
    const qsizetype h = cells.indexOf(QStringLiteral("NAME"));
    ASSERT_GE(h, 0);
    EXPECT_EQ(cells.mid(h, 7), (QStringList{"NAME", "ADDRESS", "CITY", "PHONE", "SMSNO 1", "SMSNO 2", "PAN"}));
    // Empty cells must still be written as Data elements, or later cells would move up and these
    // offsets would miss.
    EXPECT_EQ(cells.mid(h + 7, 7), (QStringList{"ALPHA", "", "PUNE", "", "0", "0", ""}));
    // The two address lines and the two phones are each joined by a space, as in 'A1 A2'. ALPHA,
    // with both parts empty, gets an empty cell and no lone space.
    EXPECT_EQ(cells.mid(h + 14, 7), (QStringList{"ZED", "A1 A2", "SURAT", "0261 99", "9800000001", "0", "PANZ"}));
}

TEST_F(Agents, ListOnScreen)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    ok("INSERT INTO magt (name, add1, city, disct, pin, pstate, phone, smsno, pan, comm, trdisc, con_prsn, shrtnm) VALUES "
       "('RAMESH PATEL', 'RING ROAD', 'SURAT', 'SURAT', '395003', 'GUJARAT', '0261-2345678', 9825011111, 'ABCDE1234F', 1.5, 0.5, 'RAMESH', 'RP'), "
       "('MOHAN SHAH', 'FC ROAD', 'PUNE', 'PUNE', '411001', 'MAHARASHTRA', '020-222222', 0, '', 2, 0, 'MOHAN', 'MS')");
    auto l = list<masagt>(QStringLiteral("masagt"));
    l->resize(1100, 680);
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    // MOHAN sorts ahead of RAMESH, so row 1 is the agent from SURAT.
    l->chooseRow(1);
    EXPECT_EQ(l->detail(QStringLiteral("city"))->text(), QStringLiteral("SURAT"));
    // The panel is checked on every run; the picture is taken only when a folder is given, after a
    // short wait for painting.
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(l->grab().save(dir + QStringLiteral("/agent-list.png")));
    }
    l->close();
}

} // namespace
