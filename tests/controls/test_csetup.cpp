// The appearance store on a real file in a temporary folder.
#include "appearance.h"
#include "csetup.h"
#include "msg.h"
#include "resultset.h"
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include "testdb.h"
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, a store path in it and a message recorder. The store
// functions take no handle, so they all work on the one store that is open at the moment. That is
// why a test opens or creates it first, and why TearDown closes it before the next test runs. The
// fixture itself creates no file, so a test can begin with the store missing.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before any store call, so that messages raised while opening land in
        // responder.shown(), where the tests look for them.
        msg::setResponder(&responder);
        path = dir.filePath(QStringLiteral("CSETUP.DBF"));
    }
    void TearDown() override
    {
        // Closed while the folder still exists, since QTemporaryDir deletes it when the fixture is
        // destroyed. The responder is detached for the same reason: it is a member of the fixture,
        // and msg must not keep a pointer to it afterwards.
        csetupClose();
        msg::setResponder(nullptr);
    }
    // Rows of a store file in file order, read with a connection of the test's own.
    static QList<QVariantMap> fileRows(const QString& file)
    {
        QList<QVariantMap> out;
        {
            // The named connection is separate from the one the store uses, so this reads what has
            // reached the file. The database and query objects live in an inner block because Qt
            // requires them to be gone before removeDatabase is called on their name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(file);
            // A file that cannot be opened gives an empty list, so callers check the size before
            // they index into it.
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT * FROM csetup ORDER BY rowid"));
                while (q.next()) {
                    QVariantMap m;
                    // Field names are lowered because a store may spell them differently: the
                    // older one in the upgrade test has CAPTIONO, which is read here as captiono.
                    for (int i = 0; i < q.record().count(); ++i) m[q.record().fieldName(i).toLower()] = q.value(i);
                    out << m;
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return out;
    }
    static int fileFieldCount(const QString& file)
    {
        int n = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("PRAGMA table_info(csetup)"));
                while (q.next()) ++n;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return n;
    }

    QTemporaryDir dir;
    QString path;
    msg::Responder responder;
    // The key has three parts: control name, screen and place in the hierarchy. Its mixed case is
    // deliberate, because the tests expect the stored form to be in capitals.
    const ObjKey lblA{QStringLiteral("lblName"), QStringLiteral("mastest"), QStringLiteral("mastest.pgf.lblName")};
};

// Opening must not create a missing store. It fails with one error message and leaves the store
// closed.
TEST_F(Store, MissingFileStopsWithTheMessage)
{
    EXPECT_FALSE(csetupOpen(path));
    // An assertion and not an expectation, because the next lines index the first entry.
    ASSERT_EQ(responder.shown().size(), 1);
    // The blank at the end is part of the expected text.
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Create CSETUP(Components) "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_FALSE(csetupIsOpen());
    // Controls still work on a closed store: a fresh row that is not kept.
    ObjDim d = objload(lblA, QStringLiteral("lbl"));
    EXPECT_TRUE(d.objenable);
    EXPECT_FALSE(objsave(lblA, d));
}

// objload doubles as the way rows come into being: the first load of a key adds a row with
// defaults, and later loads find it again.
TEST_F(Store, LoadCreatesTheRowOnceAndFindsItWithoutCaseOrTrailingBlanks)
{
    ASSERT_TRUE(objfilegen(path));
    ObjDim d = objload(lblA, QStringLiteral("lbl"));
    // The three key parts are stored in capitals, while the class name stays as it was passed.
    EXPECT_EQ(d.objnm, QStringLiteral("LBLNAME"));
    EXPECT_EQ(d.scxfile, QStringLiteral("MASTEST"));
    EXPECT_EQ(d.objhrcy, QStringLiteral("MASTEST.PGF.LBLNAME"));
    EXPECT_EQ(d.classnm, QStringLiteral("lbl"));
    EXPECT_TRUE(d.objenable);
    EXPECT_TRUE(d.fontnm.isEmpty());
    EXPECT_EQ(d.gforeclr, 0);
    EXPECT_FALSE(d.border);
    EXPECT_EQ(csetupRowCount(), 1);

    // The caption serves as a marker. A fresh row has an empty one, so reading "Party" back
    // through another spelling of the key proves that the same row was found.
    d.captiono = QStringLiteral("Party");
    ASSERT_TRUE(objsave(lblA, d));
    // All three parts differ from lblA in case and carry trailing blanks or none, so each part has
    // to be normalised for the match to succeed.
    const ObjKey other{QStringLiteral("LBLNAME  "), QStringLiteral("MasTest "), QStringLiteral("mastest.PGF.lblname   ")};
    EXPECT_EQ(objload(other, QStringLiteral("lbl")).captiono, QStringLiteral("Party"));
    EXPECT_EQ(csetupRowCount(), 1);
    // A different key is a different row.
    objload({QStringLiteral("lblName2"), lblA.scxfile, lblA.objhrcy}, QStringLiteral("lbl"));
    EXPECT_EQ(csetupRowCount(), 2);
}

// A round trip through the file. Neighbouring fields mostly get different values, such as 5, 6, 7
// and 8 for four of the colours, so that two swapped columns would show up.
TEST_F(Store, SaveWritesEveryFieldAndCutsTextsToTheirWidths)
{
    ASSERT_TRUE(objfilegen(path));
    ObjDim d = objload(lblA, QStringLiteral("txt"));
    d.fontnm = QStringLiteral("Liberation Sans,11,BI");
    d.lastvalt = QStringLiteral("N");
    d.lastvall = true;
    // Fifty characters over the field's width of 200. The caption below is likewise 45 characters
    // for a width of 40.
    d.lastvalc = QString(250, u'x');
    d.lastvald = QDate(2024, 2, 29);
    // Sixteen significant digits. A value passed through text with only 15 digits would come back
    // ending in .6 instead of .56.
    d.lastvaln = Decimal::fromString(u"12345678901234.56");
    d.objenable = false;
    d.repatval = true;
    d.blankval = true;
    d.defavalt = QStringLiteral("D");
    d.defavall = true;
    d.defavalc = QStringLiteral("default");
    d.defavald = QDate(2023, 4, 1);
    d.defavaln = Decimal::fromString(u"-7.25");
    d.gforeclr = rgbValue(1, 2, 3);
    d.gbackclr = rgbValue(255, 255, 255);
    d.lforeclr = 5;
    d.lbackclr = 6;
    d.captiono = QString(45, u'c');
    d.leftpos = 120;
    d.toppos = 44;
    d.defavload = true;
    d.dforeclr = 7;
    d.dbackclr = 8;
    d.owidth = 150;
    d.oheight = 22;
    d.border = true;
    // Cutting a text that is too long does not count as a failure, so the save still reports
    // success.
    ASSERT_TRUE(objsave(lblA, d));

    ObjDim r = objload(lblA, QStringLiteral("txt"));
    EXPECT_EQ(r.fontnm, d.fontnm);
    EXPECT_EQ(r.lastvalt, QStringLiteral("N"));
    EXPECT_TRUE(r.lastvall);
    // Compared with a text built to the cut length, because d still holds the uncut 250 characters
    // after the save.
    EXPECT_EQ(r.lastvalc, QString(200, u'x'));
    EXPECT_EQ(r.lastvald, QDate(2024, 2, 29));
    EXPECT_EQ(r.lastvaln, Decimal::fromString(u"12345678901234.56"));
    EXPECT_FALSE(r.objenable);
    EXPECT_TRUE(r.repatval && r.blankval && r.defavall && r.defavload && r.border);
    EXPECT_EQ(r.defavalt, QStringLiteral("D"));
    EXPECT_EQ(r.defavalc, QStringLiteral("default"));
    EXPECT_EQ(r.defavald, QDate(2023, 4, 1));
    EXPECT_EQ(r.defavaln, Decimal::fromString(u"-7.25"));
    EXPECT_EQ(r.gforeclr, rgbValue(1, 2, 3));
    // White is 255 + 255 * 256 + 255 * 65536 = 16777215. The number is the same whichever end red
    // is stored at, so this line does not fix the byte order.
    EXPECT_EQ(r.gbackclr, 16777215);
    EXPECT_EQ(r.lforeclr, 5);
    EXPECT_EQ(r.lbackclr, 6);
    EXPECT_EQ(r.captiono, QString(40, u'c'));
    EXPECT_EQ(r.leftpos, 120);
    EXPECT_EQ(r.toppos, 44);
    EXPECT_EQ(r.dforeclr, 7);
    EXPECT_EQ(r.dbackclr, 8);
    EXPECT_EQ(r.owidth, 150);
    EXPECT_EQ(r.oheight, 22);
}

// objsave only updates. A key without a row returns false and adds nothing, unlike objload, which
// adds the row.
TEST_F(Store, SaveOfAnUnknownKeyAddsNothing)
{
    ASSERT_TRUE(objfilegen(path));
    ObjDim d = objload(lblA, QStringLiteral("lbl"));
    d.captiono = QStringLiteral("Elsewhere");
    // Only the control name differs from lblA, so a match on screen and hierarchy alone would
    // wrongly succeed.
    const ObjKey unknown{QStringLiteral("lblGone"), lblA.scxfile, lblA.objhrcy};
    EXPECT_FALSE(objsave(unknown, d));
    EXPECT_EQ(csetupRowCount(), 1);
    // The changed caption must not have landed in the row that does exist.
    EXPECT_TRUE(objload(lblA, QStringLiteral("lbl")).captiono.isEmpty());
    // A blank key names no row at all.
    EXPECT_FALSE(objsave(ObjKey{}, d));
    // Here even objload adds nothing: the count stays at 1 because a blank key never gets a row.
    objload(ObjKey{}, QStringLiteral("lbl"));
    EXPECT_EQ(csetupRowCount(), 1);
}

// objdel replaces the row with a fresh default one and returns it, so the control is never left
// without a row.
TEST_F(Store, DeleteLeavesOneFreshDefaultRow)
{
    ASSERT_TRUE(objfilegen(path));
    ObjDim d = objload(lblA, QStringLiteral("lbl"));
    // Four fields are moved off their defaults, so that the fresh row can be told from the old
    // one.
    d.objenable = false;
    d.border = true;
    d.captiono = QStringLiteral("Changed");
    d.gbackclr = 1234;
    ASSERT_TRUE(objsave(lblA, d));
    // A second control on the same screen shows that the delete goes by the whole key. The count
    // is 2 before and 2 after: one row removed, one added.
    objload({QStringLiteral("lblOther"), lblA.scxfile, lblA.objhrcy}, QStringLiteral("lbl"));

    std::optional<ObjDim> fresh = objdel(lblA, QStringLiteral("lbl"));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_TRUE(fresh->objenable);
    EXPECT_FALSE(fresh->border);
    EXPECT_TRUE(fresh->captiono.isEmpty());
    EXPECT_EQ(fresh->gbackclr, 0);
    EXPECT_EQ(csetupRowCount(), 2);
    // Counting through a connection of its own shows that the old row has left the table, rather
    // than just being passed over by the lookup.
    const auto rows = fileRows(path);
    int mine = 0;
    for (const QVariantMap& r : rows)
        if (r[QStringLiteral("objnm")].toString() == QStringLiteral("LBLNAME")) ++mine;
    EXPECT_EQ(mine, 1);
    // The fresh row is the control's row from now on.
    EXPECT_TRUE(objload(lblA, QStringLiteral("lbl")).objenable);
    // Deleting a key without a row does nothing.
    EXPECT_FALSE(objdel({QStringLiteral("nobody"), lblA.scxfile, lblA.objhrcy}, QStringLiteral("lbl")).has_value());
    EXPECT_EQ(csetupRowCount(), 2);
}

// The copy takes the font and six colours from one control's row and gives them to rows of the
// same class: objallfrm within the screen, objallcls on all screens.
TEST_F(Store, SetForAllCopiesOnlyFontAndColoursToTheClassOnTheScreenOrEverywhere)
{
    ASSERT_TRUE(objfilegen(path));
    const QString lbl = QStringLiteral("lbl");
    // The three neighbours vary one condition at a time: same class and screen, other class on the
    // same screen, same class on another screen.
    const ObjKey sameScreen{QStringLiteral("lblB"), lblA.scxfile, QStringLiteral("mastest.lblB")};
    const ObjKey otherClass{QStringLiteral("txtC"), lblA.scxfile, QStringLiteral("mastest.txtC")};
    const ObjKey otherScreen{QStringLiteral("lblD"), QStringLiteral("invshow"), QStringLiteral("invshow.lblD")};
    // The rows have to exist before the copy, because it reaches existing rows only.
    objload(sameScreen, lbl);
    objload(otherClass, QStringLiteral("txt"));
    objload(otherScreen, lbl);
    ObjDim b = objload(sameScreen, lbl);
    // The caption and border mark what belongs to the target itself and must survive the copy.
    b.captiono = QStringLiteral("Own caption");
    b.border = true;
    objsave(sameScreen, b);

    ObjDim a = objload(lblA, lbl);
    a.fontnm = QStringLiteral("Liberation Serif,12,B");
    // The six colours run from 11 to 16, so a colour copied into the wrong field gives a wrong
    // number.
    a.gforeclr = 11;
    a.gbackclr = 12;
    a.lforeclr = 13;
    a.lbackclr = 14;
    a.dforeclr = 15;
    a.dbackclr = 16;
    a.captiono = QStringLiteral("Not copied");
    a.objenable = false;
    // Needed before the copy: objallfrm receives only a key and a class, so it can learn the new
    // look from nowhere but the stored row.
    objsave(lblA, a);

    ASSERT_TRUE(objallfrm(lblA, lbl).has_value());
    ObjDim gotB = objload(sameScreen, lbl);
    EXPECT_EQ(gotB.fontnm, a.fontnm);
    EXPECT_EQ(gotB.gforeclr, 11);
    EXPECT_EQ(gotB.gbackclr, 12);
    EXPECT_EQ(gotB.lforeclr, 13);
    EXPECT_EQ(gotB.lbackclr, 14);
    EXPECT_EQ(gotB.dforeclr, 15);
    EXPECT_EQ(gotB.dbackclr, 16);
    EXPECT_EQ(gotB.captiono, QStringLiteral("Own caption"));
    EXPECT_TRUE(gotB.border);
    // The source row is disabled, so a true value here shows that the enabled flag was not copied
    // along.
    EXPECT_TRUE(gotB.objenable);
    // An empty font means the row was not touched. This line checks the limit by class, the next
    // one the limit by screen.
    EXPECT_TRUE(objload(otherClass, QStringLiteral("txt")).fontnm.isEmpty());
    EXPECT_TRUE(objload(otherScreen, lbl).fontnm.isEmpty());

    // Without the screen limit the row on invshow now gets the colours too, while the other class
    // still stays as it was.
    ASSERT_TRUE(objallcls(lblA, lbl).has_value());
    EXPECT_EQ(objload(otherScreen, lbl).gbackclr, 12);
    EXPECT_TRUE(objload(otherClass, QStringLiteral("txt")).fontnm.isEmpty());
    // A control set up only later gets no copied look.
    EXPECT_TRUE(objload({QStringLiteral("lblNew"), lblA.scxfile, QStringLiteral("mastest.lblNew")}, lbl).fontnm.isEmpty());
    // No row for the key: nothing is copied.
    EXPECT_FALSE(objallcls({QStringLiteral("ghost"), lblA.scxfile, lblA.objhrcy}, lbl).has_value());
}

// Nothing in the table forbids two rows with one key. Lookup and save settle on the first in file
// order, while a set for all goes by class and screen and so reaches both.
TEST_F(Store, TwoRowsWithOneKeyUseTheFirstAndSetForAllReachesBoth)
{
    ASSERT_TRUE(objfilegen(path));
    objload(lblA, QStringLiteral("lbl"));
    // The store is closed while another connection changes the file, and opened again afterwards
    // so that it works from the changed rows.
    csetupClose();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dup"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The table holds one row, so the copy becomes rowid 2, and the update below touches the
        // copy alone.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO csetup SELECT * FROM csetup")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE csetup SET captiono='second' WHERE rowid=2")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dup"));
    ASSERT_TRUE(csetupOpen(path));
    ObjDim d = objload(lblA, QStringLiteral("lbl"));
    // An empty caption shows that the first row was read; the other one would give "second".
    EXPECT_TRUE(d.captiono.isEmpty());
    d.gbackclr = 99;
    objsave(lblA, d);
    auto rows = fileRows(path);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("gbackclr")].toInt(), 99);
    EXPECT_EQ(rows[1][QStringLiteral("gbackclr")].toInt(), 0);
    // Both rows share class and screen, so the 99 now reaches the second one as well. Its caption
    // is not among the copied fields and stays.
    objallfrm(lblA, QStringLiteral("lbl"));
    rows = fileRows(path);
    EXPECT_EQ(rows[1][QStringLiteral("gbackclr")].toInt(), 99);
    EXPECT_EQ(rows[1][QStringLiteral("captiono")].toString(), QStringLiteral("second"));
}

// Opening a store with fewer fields adds the missing ones and leaves a copy in the old form beside
// it. Rows, their values and their order have to come through unchanged.
TEST_F(Store, UpgradeFromFewerFieldsKeepsEveryRowAndWritesTheOldCopy)
{
    // An older store: the first 28 fields only.
    const QVector<Column> older = {
        {QStringLiteral("objnm"), Kind::Text, 40}, {QStringLiteral("scxfile"), Kind::Text, 40},
        {QStringLiteral("objhrcy"), Kind::Text, 100}, {QStringLiteral("fontnm"), Kind::Text, 50},
        {QStringLiteral("lastvalt"), Kind::Text, 1}, {QStringLiteral("lastvall"), Kind::Logical, 1},
        {QStringLiteral("lastvalc"), Kind::Text, 200}, {QStringLiteral("lastvald"), Kind::Date, 8},
        {QStringLiteral("lastvaln"), Kind::Number, 19, 2}, {QStringLiteral("objenable"), Kind::Logical, 1},
        {QStringLiteral("repatval"), Kind::Logical, 1}, {QStringLiteral("blankval"), Kind::Logical, 1},
        {QStringLiteral("defavalt"), Kind::Text, 1}, {QStringLiteral("defavall"), Kind::Logical, 1},
        {QStringLiteral("defavalc"), Kind::Text, 200}, {QStringLiteral("defavald"), Kind::Date, 8},
        {QStringLiteral("defavaln"), Kind::Number, 19, 2}, {QStringLiteral("gforeclr"), Kind::Number, 10},
        {QStringLiteral("gbackclr"), Kind::Number, 10}, {QStringLiteral("lforeclr"), Kind::Number, 10},
        {QStringLiteral("lbackclr"), Kind::Number, 10}, {QStringLiteral("classnm"), Kind::Text, 40},
        {QStringLiteral("CAPTIONO"), Kind::Text, 40}, {QStringLiteral("leftpos"), Kind::Number, 4},
        {QStringLiteral("toppos"), Kind::Number, 4}, {QStringLiteral("objheight"), Kind::Number, 4},
        {QStringLiteral("objwidth"), Kind::Number, 4}, {QStringLiteral("defavload"), Kind::Logical, 1},
    };
    ASSERT_TRUE(local::createTableFile(path, older));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The values derive from the row number, so a mix-up between rows would show. Row 2, for
        // example, gets 2024-01-02, 2.25, disabled, colour 2000 and left position 2.
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(q.exec(QStringLiteral(
                "INSERT INTO csetup (objnm, scxfile, objhrcy, fontnm, lastvalc, lastvald, lastvaln, objenable, "
                "gbackclr, classnm, CAPTIONO, leftpos) VALUES ('LBL%1', 'SCR', 'SCR.LBL%1', 'Arial,10,B', 'code%1', "
                "'2024-01-0%1', %1.25, %2, %3, 'lbl', 'Caption %1', %1)").arg(i).arg(i % 2).arg(i * 1000)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    // Another program holding the store open keeps working on the same file after the upgrade.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_program"));
    // Opened before the upgrade and kept open through it. The query below succeeds only if the
    // upgrade changes this same file and does not put a new one in its place.
    other.setDatabaseName(path);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(csetupOpen(path));
    // The 28 older fields plus dforeclr, dbackclr, owidth, oheight and border.
    EXPECT_EQ(fileFieldCount(path), 33);
    {
        QSqlQuery seen(other);
        // COUNT on a column skips nulls, so 3 means that the new field is visible to this
        // connection and holds a value in each row.
        EXPECT_TRUE(seen.exec(QStringLiteral("SELECT COUNT(dforeclr) FROM csetup")) && seen.next() && seen.value(0).toInt() == 3);
    }
    other.close();
    // Drops the last reference to the connection, which Qt needs before removeDatabase.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other_program"));
    const QString oldPath = dir.filePath(QStringLiteral("CSETUP.old"));
    ASSERT_TRUE(QFile::exists(oldPath));
    EXPECT_EQ(fileRows(oldPath).size(), 3);
    EXPECT_EQ(fileFieldCount(oldPath), 28);
    EXPECT_EQ(csetupRowCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        // Written in small letters although the rows hold capitals, so upgraded rows must be found
        // by the same matching rules as new ones.
        const ObjKey k{QStringLiteral("lbl%1").arg(i), QStringLiteral("scr"), QStringLiteral("scr.lbl%1").arg(i)};
        ObjDim d = objload(k, QStringLiteral("lbl"));
        EXPECT_EQ(d.fontnm, QStringLiteral("Arial,10,B"));
        EXPECT_EQ(d.lastvalc, QStringLiteral("code%1").arg(i));
        EXPECT_EQ(d.lastvald, QDate(2024, 1, i));
        EXPECT_EQ(d.lastvaln, Decimal::fromString(QStringLiteral("%1.25").arg(i)));
        // Row 2 was stored as disabled. If its value were lost and replaced by the default, it
        // would read as enabled.
        EXPECT_EQ(d.objenable, i % 2 == 1);
        EXPECT_EQ(d.gbackclr, i * 1000);
        EXPECT_EQ(d.captiono, QStringLiteral("Caption %1").arg(i));
        EXPECT_EQ(d.leftpos, i);
        // The added fields come in empty.
        EXPECT_EQ(d.dforeclr, 0);
        EXPECT_EQ(d.dbackclr, 0);
        EXPECT_EQ(d.owidth, 0);
        EXPECT_EQ(d.oheight, 0);
        EXPECT_FALSE(d.border);
    }
    // objload would have added a row for any key it missed, so an unchanged count proves that all
    // three were found.
    EXPECT_EQ(csetupRowCount(), 3);
    // The rows stay in their order.
    const auto rows = fileRows(path);
    EXPECT_EQ(rows[0][QStringLiteral("objnm")].toString(), QStringLiteral("LBL1"));
    EXPECT_EQ(rows[2][QStringLiteral("objnm")].toString(), QStringLiteral("LBL3"));
}

// A store that already has its full set of fields must open without an upgrade.
TEST_F(Store, AStoreWithAllFieldsIsUsedUnchanged)
{
    ASSERT_TRUE(objfilegen(path));
    objload(lblA, QStringLiteral("lbl"));
    // Closed and opened again so that the check of the fields runs on an existing file.
    csetupClose();
    ASSERT_TRUE(csetupOpen(path));
    // The old copy is written by an upgrade, so its absence shows that none took place.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CSETUP.old"))));
    EXPECT_EQ(csetupRowCount(), 1);
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The font text has the form name, size, style, with later parts optional. Missing parts give size
// 0 and no style, and a style of N sets neither flag.
TEST(FontText, SplitsNameSizeAndStyle)
{
    struct Case { const char* text; const char* name; int size; bool bold, italic; };
    const Case cases[] = {
        {"Arial,10,BI", "Arial", 10, true, true},
        {"Tahoma,12,I", "Tahoma", 12, false, true},
        {"Verdana,11", "Verdana", 11, false, false},
        {"Courier New", "Courier New", 0, false, false},
        {"Arial,0,N", "Arial", 0, false, false},
        {"", "", 0, false, false},
    };
    for (const Case& c : cases) {
        FontText f = fntload(QString::fromLatin1(c.text));
        // The text is added to the message because all cases share these lines, and a failure
        // would not otherwise say which one it was.
        EXPECT_EQ(f.fntn, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(f.fnts, c.size) << c.text;
        EXPECT_EQ(f.fntb, c.bold) << c.text;
        EXPECT_EQ(f.fnti, c.italic) << c.text;
    }
}

} // namespace
