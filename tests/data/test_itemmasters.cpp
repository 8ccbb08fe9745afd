// Item master procedures on the server: uses found through the catalogue, choice lists stored
// by position, colour codes and their order, and the generation of colour numbers.
#include "catalogue.h"
#include "context.h"
#include "env.h"
#include "itemmasters.h"
#include "stmtprograms.h"
#include "testdb.h"

class ItemMastersTest : public DbTest {
protected:
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
};

// The uses of a contractor and of a unit are exactly the tables of the database that carry the
// column, each worded by its catalogue description.
TEST_F(ItemMastersTest, CatalogueLinksAreTheTablesWithTheColumn)
{
    for (const char* column : {"id_mcont", "id_munit"}) {
        SCOPED_TRACE(column);
        const QVector<ItemLink> links = catalogueLinks(QString::fromLatin1(column));
        QStringList got;
        for (const ItemLink& l : links) {
            got << l.table.toLower();
            EXPECT_EQ(l.words, Catalogue::instance().description(l.table).trimmed());
            EXPECT_FALSE(l.words.isEmpty());
        }
        got.sort();
        const QString want = one(QStringLiteral("SELECT GROUP_CONCAT(LOWER(table_name) ORDER BY LOWER(table_name)) FROM information_schema.columns "
                                                "WHERE table_schema = DATABASE() AND LOWER(column_name) = '%1'")
                                     .arg(QString::fromLatin1(column)));
        EXPECT_EQ(got.join(u','), want);
        EXPECT_TRUE(got.contains(QStringLiteral("tjboml")));
    }
}

TEST(ItemChoices, UnitKindsSortedButStoredByPosition)
{
    envset();   // the fixed lists as the program's start-up sets them
    const QVector<PositionedChoice> kinds = sortedChoices(ctx().unitlist);
    QStringList names;
    for (const PositionedChoice& k : kinds) names << k.name;
    EXPECT_EQ(names.join(u'|'), QStringLiteral("Dyeing|Factory Building|Farmatex|Felt|Folding|Mercerise|Scoring"));
    auto position = [&](const char* name) {
        for (const PositionedChoice& k : kinds)
            if (k.name == QLatin1String(name)) return k.position;
        return -1;
    };
    EXPECT_EQ(position("Felt"), 4);
    EXPECT_EQ(position("Factory Building"), 7);
    EXPECT_EQ(position("Dyeing"), 1);
    const QVector<PositionedChoice> procs = sortedChoices(ctx().proclist);
    ASSERT_EQ(procs.size(), 13);
    EXPECT_EQ(procs.first().name, QStringLiteral("Center"));
    EXPECT_EQ(procs.first().position, 10);
}

TEST(ItemChoices, ColourCodes)
{
    struct Case { const char* code; int r, g, b; };
    const Case cases[] = {{"255,0,128", 255, 0, 128}, {"", 255, 255, 255}, {"10,20", 255, 255, 255}, {"1, 2 ,3", 1, 2, 3}, {"0,0,0,9", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const StoredRgb v = colourOfCode(QString::fromLatin1(c.code));
        EXPECT_EQ(v.red, c.r);
        EXPECT_EQ(v.green, c.g);
        EXPECT_EQ(v.blue, c.b);
    }
    EXPECT_EQ(colourCode(colourOfCode(QString())), QStringLiteral("255,255,255"));
    EXPECT_EQ(colourCode({12, 0, 250}), QStringLiteral("12,0,250"));
}

TEST_F(ItemMastersTest, ColourNamesOrderByTheirLeadingNumber)
{
    ok("INSERT INTO mclr (id, NAME, ID_MCHART) VALUES (1, '12A', 1), (2, 'RED', 1), (3, '3', 1), (4, '100', 1), (5, '12', 1)");
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(NAME ORDER BY %1, id SEPARATOR '|') FROM mclr").arg(colourOrderKey("NAME"))),
              QStringLiteral("RED|3|12A|12|100"));
}

TEST_F(ItemMastersTest, GenerationAddsWithoutComparingAndRollsBackWhole)
{
    ok("DELETE FROM mclr");
    ASSERT_EQ(generateColours(4, 1, 20, {}), ColourRun::Done);
    ASSERT_EQ(generateColours(4, 1, 50, {}), ColourRun::Done);
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), '|', SUM(NAME = '20'), '|', SUM(NAME = '21'), '|', MAX(SHADE), '|', MAX(CLRCODE), '|', MIN(ID_MCHART)) "
                  "FROM mclr"),
              QStringLiteral("70|2|1|||4"));

    // A refused insert at the 30th number leaves the chart as it was, the first insert included.
    ok("CREATE TRIGGER mclr_refuse30 BEFORE INSERT ON mclr FOR EACH ROW "
       "BEGIN IF NEW.NAME = '30' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'colour 30 refused'; END IF; END");
    QString error;
    EXPECT_EQ(generateColours(5, 1, 50, {}, &error), ColourRun::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("colour 30 refused"))) << qPrintable(error);
    ok("DROP TRIGGER mclr_refuse30");
    EXPECT_EQ(one("SELECT COUNT(*) FROM mclr"), QStringLiteral("70"));
    EXPECT_EQ(db()->transactionDepth(), 0);

    // Cancel after the first insert: nothing stays.
    QList<int> asked;
    EXPECT_EQ(generateColours(6, 1, 60, [&](int done, int total) { asked << done; EXPECT_EQ(total, 60); return done < kColoursPerInsert; }),
              ColourRun::Cancelled);
    EXPECT_EQ(asked, (QList<int>{0, kColoursPerInsert}));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mclr WHERE ID_MCHART = 6"), QStringLiteral("0"));
    EXPECT_EQ(db()->transactionDepth(), 0);
}

// An edit of a consumable product never supplies the old code, quantity, amount or tick: the
// update keeps what is stored.
TEST_F(ItemMastersTest, ConsumableEditKeepsColumnsTheScreenNeverSupplies)
{
    ok("INSERT INTO mcprd (id, NAME, ICODE, OLDCODE, QTY, TAMT, TIK, STRPPK) VALUES (9, 'ACID', 'A1', 'OLD-7', 12.5, 300, 'Y', 2)");
    const ValueBag bag{{"id1", 9}, {"NAME1", QStringLiteral("ACID BLUE")}, {"ICODE1", QStringLiteral("A2")}, {"STRPPK1", 5},
                       {"PTYPE1", 13}, {"COST_PCSKG1", QStringLiteral("K")}, {"AuthUserCode", QStringLiteral("000001")},
                       {"timeStmp", QStringLiteral("1700000000")}};
    const StmtResult r = qry_mascprdupd(bag, QStringLiteral("App"));
    ASSERT_EQ(r.qryresult, 1) << qPrintable(r.error);
    EXPECT_EQ(one("SELECT CONCAT_WS('|', NAME, ICODE, OLDCODE, QTY, TAMT, TIK, STRPPK, PTYPE, COST_PCSKG, ID_UEDIT) FROM mcprd WHERE id = 9"),
              QStringLiteral("ACID BLUE|A2|OLD-7|12.500|300.00|Y|5|13|K|000001"));
}
