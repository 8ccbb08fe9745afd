// Stamps: the many-party entry with its working list, the one-party entry of the lookups, and
// the list of stamp groups.
#include "clist.h"
#include "dropdownlst.h"
#include "masstamp.h"
#include "masterfixture.h"
#include "masters.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "xlsxpatch.h"
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Debtors 11 ANIL (SURAT) and 12 BHARAT (VAPI), creditor 13 CHIRAG (SURAT), 14 DINESH in another
// schedule; products 1 POPLIN (cut 1.5) and 2 SATIN; packings 1 BOX and 2 ROLL.
class Stamps : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        ok("DROP TRIGGER IF EXISTS mstamp_third");
        for (const char* t : {"mstamp", "mas", "mprd", "mpack"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, city, id_msch) VALUES (11, 'ANIL', 'SURAT', 5), (12, 'BHARAT', 'VAPI', 5), "
           "(13, 'CHIRAG', 'SURAT', 6), (14, 'DINESH', 'PUNE', 9)");
        items();
        keepDeb = ctx().debsch;
        keepCrd = ctx().crdsch;
        ctx().debsch = QStringLiteral(",%1").arg(QStringLiteral("5"), 10);
        ctx().crdsch = QStringLiteral(",%1").arg(QStringLiteral("6"), 10);
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS mstamp_third");
        ctx().debsch = keepDeb;
        ctx().crdsch = keepCrd;
        MasterScreens::TearDown();
    }
    void items()
    {
        ok("DELETE FROM mprd");
        ok("DELETE FROM mpack");
        ok("INSERT INTO mprd (id, name, cut) VALUES (1, 'POPLIN', 1.5), (2, 'SATIN', 0)");
        ok("INSERT INTO mpack (id, name) VALUES (1, 'BOX'), (2, 'ROLL')");
    }
    std::unique_ptr<masstampadd> many(bool add, qint64 uid = 0)
    {
        HandOver& h = handover();
        h.addmode = add;
        h.code21 = add ? 0 : uid;
        h.frmmaster = true;
        return build<masstampadd>(QStringLiteral("masstampadd"));
    }
    std::unique_ptr<masstampadd_single> one(bool add, qint64 code, qint64 party = 0, qint64 prd = 0, qint64 pack = 0,
                                            const char* screen = "masstampadd_single")
    {
        HandOver& h = handover();
        h.addmode = add;
        h.code21 = add ? -99 : code;
        h.frmmaster = false;
        h.mas21 = party;
        h.prd21 = prd;
        h.pack21 = pack;
        return build<masstampadd_single>(QString::fromLatin1(screen));
    }
    // The stamp's values on the many-party screen.
    static void fill(masstampadd* s, const char* stamp, qint64 prd, qint64 pack)
    {
        s->fields().stamp->setText(QString::fromLatin1(stamp));
        s->qualityLookup()->setSeleval(prd);
        s->packingLookup()->setSeleval(pack);
    }
    static void party(masstampadd* s, qint64 id, const char* remark = "")
    {
        s->partyLookup()->setSeleval(id);
        s->fields().remark->setText(QString::fromLatin1(remark));
        s->saveParty();
    }
    QString rows()
    {
        return text("SELECT GROUP_CONCAT(CONCAT_WS('/', id_mas, uid = (SELECT MIN(id) FROM mstamp m2 WHERE m2.uid = mstamp.uid), stamp, "
                    "id_mprd, id_mpack, mno, cut, prnttype, remark) ORDER BY id_mas) FROM mstamp");
    }
    QString keepDeb, keepCrd;
};

} // namespace

TEST_F(Stamps, ANewStampOfManyPartiesIsOneGroupAndItsTextIsRefusedForTheSameQualityAndPacking)
{
    auto s = many(true);
    fill(s.get(), "GOLD STAR", 1, 1);
    s->fields().mno->setText(QStringLiteral("M7"));
    party(s.get(), 11, "FIRST");
    party(s.get(), 13);
    party(s.get(), 11);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Party Already Selected")});
    EXPECT_EQ(s->working()->rowCount(), 2);
    ASSERT_TRUE(s->saveMaster()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows(), QStringLiteral("11/1/GOLD STAR/1/1/M7/0.00/1/FIRST,13/1/GOLD STAR/1/1/M7/0.00/1/"));
    EXPECT_EQ(count("SELECT COUNT(DISTINCT uid) FROM mstamp WHERE uid > 0"), 1);
    // The first row carries the edit audit from its creation, the others the add audit.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', id_uadd, IFNULL(id_uedit, '')) ORDER BY id) FROM mstamp"),
              QStringLiteral("%1/%1,%1/").arg(ramesh));

    // The same text for the same quality and packing is refused, whatever the party.
    responder.clear();
    auto again = many(true);
    EXPECT_EQ(again->fields().stamp->text(), QStringLiteral("GOLD STAR"));
    EXPECT_EQ(lookupId(again->partyLookup()), 13);
    EXPECT_EQ(again->working()->rowCount(), 0);
    party(again.get(), 12);
    EXPECT_FALSE(again->saveMaster());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("GOLD STAR Already Exists")});
    EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("Duplicate Entry"));
    // Another packing is another stamp.
    again->packingLookup()->setSeleval(2);
    ASSERT_TRUE(again->saveMaster());
    EXPECT_EQ(count("SELECT COUNT(DISTINCT uid) FROM mstamp"), 2);
}

TEST_F(Stamps, TheRefusalsOfASave)
{
    struct Case {
        const char* stamp;
        bool withParty;
        const char* emptied;    // a master left without rows, so that its lookup names none
        const char* answer;
    };
    const Case cases[] = {{"", true, nullptr, "Blank Stamp Not Allowed"},
                          {"S", true, "mprd", "Blank Quality Not Allowed"},
                          {"S", true, "mpack", "Blank Packing Not Allowed"},
                          {"S", false, nullptr, "No party selected, please select one"}};
    for (const Case& c : cases) {
        items();
        responder.clear();
        if (c.emptied) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.emptied)));
        auto s = many(true);
        fill(s.get(), c.stamp, 1, 1);
        if (c.withParty) party(s.get(), 11);
        EXPECT_FALSE(s->saveMaster());
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(c.answer)}) << c.answer;
        EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 0) << c.answer;
    }
}

TEST_F(Stamps, AnEditRewritesTheCommonValuesKeepsEachRemarkAndAPartyOutsideTheSchedules)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, remark, prnttype) VALUES "
       "(5, 5, 11, 1, 1, 'OLD', 'M1', 'R11', 0), (6, 5, 14, 1, 1, 'OLD', 'M1', 'R14', 0), (7, 5, 12, 1, 1, 'OLD', 'M2', 'R12', 3)");
    auto s = many(false, 5);
    EXPECT_EQ(s->fields().print->currentText(), QStringLiteral("Gold Print"));
    EXPECT_EQ(s->working()->rowCount(), 3);
    // DINESH is in no debtor or creditor schedule: not in the party list, still in the group.
    ResultSet* shown = rs(QStringLiteral("masstampadd_shown"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rowCount(), 2);
    s->fields().mno->setText(QStringLiteral("M9"));
    s->fields().cut->setText(QStringLiteral("1.25"));
    // A saved row takes another party and remark; a party of another row is refused.
    ASSERT_TRUE(s->pickParty(12));
    party(s.get(), 11, "X");
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Party Already Selected")});
    ASSERT_TRUE(s->pickParty(12));
    party(s.get(), 13, "R13");
    ASSERT_TRUE(s->saveMaster()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', id, uid, id_mas, stamp, mno, cut, prnttype, remark) ORDER BY id) FROM mstamp"),
              QStringLiteral("5/5/11/OLD/M9/1.25/1/R11,6/5/14/OLD/M9/1.25/1/R14,7/5/13/OLD/M9/1.25/1/R13"));
}

TEST_F(Stamps, DeletePartyGoesAtOnceAndNeedsTheDeleteRight)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp) VALUES (5, 5, 11, 1, 1, 'S'), (6, 5, 12, 1, 1, 'S')");
    auto s = many(false, 5);
    // An entry added since the screen opened is not deleted.
    party(s.get(), 13);
    ASSERT_TRUE(s->pickParty(13));
    s->deleteParty();
    EXPECT_EQ(s->working()->rowCount(), 3);
    // Without the delete right nothing goes.
    grant(ramesh, QStringLiteral("stampmas"), 5);
    ASSERT_TRUE(s->pickParty(11));
    responder.clear();
    s->deleteParty();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 2);
    grant(ramesh, QStringLiteral("stampmas"), 1);
    ASSERT_TRUE(s->pickParty(11));
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->deleteParty();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are You sure to delete ")});
    EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("ZAV:Confirmation"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(id) FROM mstamp"), QStringLiteral("6"));
    responder.push(msg::Answer::Yes);
    s->exitWithoutSave();
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Are you sure to exit, Please Save changes before exit"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(id) FROM mstamp"), QStringLiteral("6"));

    // Every party deleted: the save has nobody to write.
    auto last = many(false, 5);
    ASSERT_TRUE(last->pickParty(12));
    responder.clear();
    responder.push(msg::Answer::Yes);
    last->deleteParty();
    EXPECT_FALSE(last->saveMaster());
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("No party selected, please select one"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 0);
}

TEST_F(Stamps, ATriggerFailingTheThirdPartyRowLeavesTheGroupAsItWas)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, remark) VALUES (5, 5, 11, 1, 1, 'S', 'A'), "
       "(6, 5, 12, 1, 1, 'S', 'B')");
    const QString before = text("SELECT GROUP_CONCAT(CONCAT_WS('/', id, uid, id_mas, stamp, mno, remark) ORDER BY id) FROM mstamp");
    ok("CREATE TRIGGER mstamp_third BEFORE INSERT ON mstamp FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'third refused'");
    auto s = many(false, 5);
    s->fields().mno->setText(QStringLiteral("NEW"));
    party(s.get(), 13);
    EXPECT_FALSE(s->saveMaster());
    EXPECT_TRUE(responder.texts().join(u'|').contains(QStringLiteral("third refused"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', id, uid, id_mas, stamp, mno, remark) ORDER BY id) FROM mstamp"), before);
}

TEST_F(Stamps, OnePartyJoinsTheGroupOfItsTextOrStartsItsOwnAndTheFrameFills)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, chart) VALUES "
       "(5, 5, 11, 1, 1, 'GOLD', 'M5', 'F5', 'SHADES'), (6, 5, 12, 1, 1, 'GOLD', 'M5', 'F5', 'SHADES')");
    auto s = one(true, -99, 13, 1, 1);
    EXPECT_EQ(s->shownParty(), QStringLiteral("CHIRAG,SURAT"));
    EXPECT_EQ(s->shownQuality(), QStringLiteral("POPLIN,    1.50"));
    EXPECT_EQ(s->shownPacking(), QStringLiteral("BOX"));
    s->fields().frmno->setText(QStringLiteral(" F5 "));
    s->frameFill();
    EXPECT_EQ(s->fields().mno->text() + u'|' + s->fields().stamp->text() + u'|' + s->fields().chart->text(), QStringLiteral("M5|GOLD|SHADES"));
    ASSERT_TRUE(s->saveMaster()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS('/', uid, stamp, prnttype, id_uadd) FROM mstamp WHERE id_mas = 13"), QStringLiteral("5/GOLD/1/") + ramesh);

    // The party's own text again is refused; another text starts a group whose uid is its id.
    responder.clear();
    auto same = one(true, -99, 13, 1, 1);
    same->fields().stamp->setText(QStringLiteral("GOLD"));
    EXPECT_FALSE(same->saveMaster());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("GOLD Already Exists")});
    same->fields().stamp->setText(QStringLiteral("SILVER"));
    ASSERT_TRUE(same->saveMaster());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp WHERE stamp = 'SILVER' AND uid = id"), 1);

    // An edit keeps the row's group; with STAMPNEW the lookups open the same screen.
    const qint64 row = db()->scalar(QStringLiteral("SELECT id FROM mstamp WHERE id_mas = 13 AND stamp = 'GOLD'")).toLongLong();
    auto edit = one(false, row, 0, 0, 0, "masstampmarka_add_single");
    EXPECT_EQ(edit->fields().stamp->text(), QStringLiteral("GOLD"));
    edit->fields().remark->setText(QStringLiteral("NOTE"));
    ASSERT_TRUE(edit->saveMaster());
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('/', uid, remark, id_uedit) FROM mstamp WHERE id = %1").arg(row)),
              QStringLiteral("5/NOTE/") + ramesh);
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\masters\\masstampmarka_add_single")));
}

TEST_F(Stamps, TheListHasOneLinePerGroupAndDelRemovesTheWholeGroup)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, remark) VALUES "
       "(5, 5, 11, 2, 1, 'A', 'R1'), (6, 5, 12, 2, 1, 'A', 'R2'), (7, 7, 13, 1, 2, 'Z', ''), (8, 8, 11, 1, 1, 'B', ''), "
       "(9, 0, 11, 1, 0, 'M1', ''), (10, 0, 12, 1, 0, 'M2', ''), (11, 11, 11, 99, 1, 'NOPRD', '')");
    auto l = list(QStringLiteral("masstamp"));
    auto* s = dynamic_cast<masstamp*>(l.get());
    ASSERT_TRUE(s);
    QStringList lines;
    for (int i = 0; i < l->rowCount(); ++i) {
        l->chooseRow(i);
        lines << l->currentValue(QStringLiteral("quality")).toString() + u'/' + l->currentValue(QStringLiteral("stamp")).toString().trimmed() +
                     u'/' + QString::number(s->partyCount());
    }
    EXPECT_EQ(lines.join(u','), QStringLiteral("POPLIN  1.50/B/1,POPLIN  1.50/M1/2,POPLIN  1.50/Z/1,SATIN  0.00/A/2"));
    // The line of the rows outside any group is no group to delete.
    l->chooseRow(1);
    responder.clear();
    l->deleteEntry();
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 7);
    l->chooseRow(3);
    responder.clear();
    responder.push(msg::Answer::No);
    l->deleteEntry();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are You Sure to Delete SATIN  0.00 A")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 7);
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp WHERE uid = 5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mstamp"), 5);
}

TEST_F(Stamps, StampEntryWithItsPartiesOnScreen)
{
    ok("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, chart, cut, remark, prnttype) VALUES "
       "(5, 5, 11, 1, 1, 'GOLD STAR', 'M-71', 'F-12', 'SHADES', 1.5, 'BLUE BORDER', 1), "
       "(6, 5, 12, 1, 1, 'GOLD STAR', 'M-71', 'F-12', 'SHADES', 1.5, '', 1), "
       "(7, 5, 13, 1, 1, 'GOLD STAR', 'M-71', 'F-12', 'SHADES', 1.5, 'ONLY 40 PCS', 1)");
    auto s = many(false, 5);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    EXPECT_EQ(rs(QStringLiteral("masstampadd_shown"))->rowCount(), 3);
    ASSERT_TRUE(s->pickParty(13));
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/masstampadd.png")));
    }
}

namespace {

QString pdfText(const QString& pdf) { return zavtest::readPdf(pdf).text; }

} // namespace

TEST_F(Stamps, TheStampListPrintNumbersTheGroupsPartiesByCityAndName)
{
    ok("DELETE FROM mas");
    // Ten parties, entered out of order, in three cities.
    const char* parties[][2] = {{"ZEN", "SURAT"}, {"AMAR", "VAPI"}, {"KIRAN", "SURAT"}, {"BALAJI", "AHMEDABAD"},
                                {"MOHAN", "VAPI"}, {"DEEP", "SURAT"}, {"CHETAN", "AHMEDABAD"}, {"ARUN", "SURAT"},
                                {"YASH", "VAPI"}, {"NEEL", "AHMEDABAD"}};
    for (int i = 0; i < 10; ++i) {
        ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (%1, '%2', '%3')").arg(QString::number(20 + i), QLatin1String(parties[i][0]), QLatin1String(parties[i][1])));
        ok(QStringLiteral("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, remark) VALUES "
                          "(%1, 40, %2, 1, 2, 'GOLD STAR', 'M-71', 'F-12', '%3')")
               .arg(QString::number(40 + i), QString::number(20 + i), i == 0 ? QStringLiteral("FIRST REMARK") : QStringLiteral("R%1").arg(i)));
    }
    setSetting(QStringLiteral("CTIN"), SettingValue::text(QStringLiteral("24123456789")));
    ctx().compname = QStringLiteral("SHREE TEXTILES");
    auto l = list(QStringLiteral("masstamp"));
    auto* s = dynamic_cast<masstamp*>(l.get());
    ASSERT_TRUE(s);
    l->chooseRow(0);
    responder.clear();
    const QString file = s->printStamp(true);
    ASSERT_FALSE(file.isEmpty());
    // The PDF went to the print step; nothing was shown.
    ASSERT_EQ(responder.printed().size(), 1);
    EXPECT_TRUE(responder.printed()[0].endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(responder.opened().isEmpty());

    auto wb = xlReadWorkbook(file, nullptr);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->value(QStringLiteral("comptin")).text, QStringLiteral("TIN:24123456789"));
    EXPECT_EQ(wb->value(QStringLiteral("prdname")).text, QStringLiteral("POPLIN  1.50"));
    EXPECT_EQ(wb->value(QStringLiteral("packname")).text, QStringLiteral("ROLL"));
    EXPECT_EQ(wb->value(QStringLiteral("farma")).text, QStringLiteral("F-12"));
    const auto sno = wb->resolveName(QStringLiteral("SNO"));
    ASSERT_TRUE(sno);
    QStringList rows;
    for (int i = 1; i <= 11; ++i) {
        const int r = sno->second.r1 + i;
        rows << sno->first->value(r, 1).display() + u' ' + sno->first->value(r, 2).display() + u' ' + sno->first->value(r, 3).display();
    }
    EXPECT_EQ(rows.join(u','), QStringLiteral("1 BALAJI AHMEDABAD,2 CHETAN AHMEDABAD,3 NEEL AHMEDABAD,4 ARUN SURAT,5 DEEP SURAT,"
                                              "6 KIRAN SURAT,7 ZEN SURAT,8 AMAR VAPI,9 MOHAN VAPI,10 YASH VAPI,  "));
    EXPECT_EQ(sno->first->value(sno->second.r1 + 7, 4).text, QStringLiteral("FIRST REMARK"));   // each party's own remark
    const QString text = pdfText(responder.printed()[0]);
    for (const char* want : {"SHREE TEXTILES", "TIN:24123456789", "GOLD STAR", "BALAJI", "YASH", "FIRST REMARK"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Values filled by the program")));   // the data sheet is not printed

    // The preview shows the PDF in the viewer and prints nothing.
    responder.clear();
    EXPECT_FALSE(s->printStamp(false).isEmpty());
    EXPECT_TRUE(responder.printed().isEmpty());
    ASSERT_EQ(responder.opened().size(), 1);
    EXPECT_TRUE(responder.opened()[0].endsWith(QStringLiteral(".pdf")));

    // A refused print is told, and a missing template prints nothing.
    responder.clear();
    responder.failPrint = true;
    s->printStamp(true);
    EXPECT_TRUE(responder.sawText(QStringLiteral("could not be sent to the printer")));
    responder.failPrint = false;
    const QString keep = ctx().progdir;
    QTemporaryDir empty;
    ctx().progdir = empty.path();
    responder.clear();
    EXPECT_TRUE(s->printStamp(true).isEmpty());
    ctx().progdir = keep;
    EXPECT_TRUE(responder.printed().isEmpty());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, QStringLiteral("Printing File doesnot exist"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Error"));
}

TEST_F(Stamps, TheStampListKeepsLongPartyNamesAndRemarksWholeOnOnePage)
{
    ok("DELETE FROM mas");
    const QString remark = QStringLiteral("TO BE DELIVERED ONLY IN SEALED BALES OF FIFTY PIECES, STAMPED AT BOTH ENDS OF IT");
    ASSERT_EQ(remark.size(), 80);
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("MAHALAXMI TEXTILE PROCESSORS AND FINISHERS PRIVATE LIMITED, UNIT %1, PLOT 42 GIDC PANDESARA ROAD EAST").arg(i + 1);
        ASSERT_EQ(names.last().size(), 100);
        ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (%1, '%2', 'SURENDRANAGAR DUDHREJ')").arg(QString::number(20 + i), names.last()));
        ok(QStringLiteral("INSERT INTO mstamp (id, uid, id_mas, id_mprd, id_mpack, stamp, mno, frmno, remark) VALUES "
                          "(%1, 40, %2, 1, 2, 'GOLD STAR SUPER FINE QUALITY FOR EXPORT', 'M-71', 'F-12', '%3')")
               .arg(QString::number(40 + i), QString::number(20 + i), remark));
    }
    ctx().compname = QStringLiteral("SHREE GANESH SYNTHETICS PVT LTD");
    auto l = list(QStringLiteral("masstamp"));
    auto* s = dynamic_cast<masstamp*>(l.get());
    ASSERT_TRUE(s);
    l->chooseRow(0);
    responder.clear();
    ASSERT_FALSE(s->printStamp(true).isEmpty());
    ASSERT_EQ(responder.printed().size(), 1);
    zavtest::keepFirstPage(responder.printed()[0], QStringLiteral("stamp-list"));
    const zavtest::PdfFacts f = zavtest::readPdf(responder.printed()[0]);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1) << f.text.toStdString();
    for (const QString& n : names) EXPECT_TRUE(zavtest::wordsInOrder(f.text, n)) << n.toStdString() << "\n" << f.text.toStdString();
    // The stamp's own remark and each party's, every word.
    QString all;
    for (int i = 0; i <= names.size(); ++i) all += remark + u' ';
    EXPECT_TRUE(zavtest::wordsInOrder(f.text, all)) << f.text.toStdString();
    EXPECT_EQ(zavtest::squeezed(f.text).count(QStringLiteral("SURENDRANAGAR")), names.size());
}
