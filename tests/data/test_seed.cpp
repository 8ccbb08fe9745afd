// Seeding of the settings registry on the real server, and the registry loaded from it.
#include "registry.h"
#include "resultset.h"
#include "seed.h"
#include "sqltext.h"
#include "testdb.h"

namespace {

// -1 marks a number that was never read. A stored No or an unset account is 0, so a failed lookup
// cannot pass for either.
struct Stored {
    int type = -1;
    qint64 l = -1;
    Decimal n;
    QString c, d, setup, desc;
    qint64 a = -1;
    int rows = 0;
};

} // namespace

class Seed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ok(QStringLiteral("DELETE FROM psetup"));
        // Settings loaded by an earlier test go too, so that what a test reads comes from its own
        // table.
        clearSettings();
    }
public:
    // The row(s) of one name, found as seeding finds them (trimmed, without case).
    Stored stored(const QString& name)
    {
        Stored s;
        const QString sql = QStringLiteral("SELECT * FROM psetup WHERE UPPER(TRIM(MVAR)) = %1 ORDER BY id")
                                .arg(sqlq(name.toUpper()));
        // The result is above 0 even when no row matches; the tests that expect rows to be 0 rely
        // on that.
        EXPECT_GT(db()->query(sql, QStringLiteral("tchk")), 0);
        ResultSet* r = rs(QStringLiteral("tchk"));
        if (!r) return s;
        // The count reveals duplicates: a name stored twice in different letter case gives 2. The
        // values below come from the row with the lowest id.
        s.rows = r->rowCount();
        if (r->first()) {
            s.type = int(r->integer(QStringLiteral("TYPE")));
            s.l = r->integer(QStringLiteral("LVALUE"));
            s.n = r->num(QStringLiteral("NVALUE"));
            s.c = r->text(QStringLiteral("CVALUE"));
            s.d = r->text(QStringLiteral("DVALUE"));
            s.a = r->integer(QStringLiteral("AVALUE"));
            s.setup = r->text(QStringLiteral("SETUP"));
            s.desc = r->text(QStringLiteral("DESC"));
        }
        unUSE(QStringLiteral("tchk"));
        return s;
    }
    qint64 count() { return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM psetup")).toLongLong(); }
    // Every column of every row, for comparing two states of the table.
    QStringList dump()
    {
        // The id is left out and the rows are sorted by name, so two dumps compare equal whenever
        // the settings do, whatever ids the rows were given.
        EXPECT_GT(db()->query(QStringLiteral("SELECT MVAR, `SETUP`, `DESC`, `TYPE`, LVALUE, DVALUE, CVALUE, NVALUE, AVALUE "
                                             "FROM psetup ORDER BY MVAR"), QStringLiteral("tdump")), 0);
        QStringList out;
        ResultSet* r = rs(QStringLiteral("tdump"));
        for (r->first(); !r->eof(); r->skip()) {
            QStringList f;
            for (const QVariant& v : r->rowValues()) f << v.toString();
            out << f.join(u'|');
        }
        unUSE(QStringLiteral("tdump"));
        return out;
    }
};

// What an empty company-year database holds after seeding: type and the value of the row's
// own type (L for Yes/No, N for numbers, C for texts, A for accounts, D for dates).
struct Expect { const char* name; int type; const char* value; };

// A sample of the seeded rows, not the full list. Yes/No rows hold 0, 1 or 2, and both 0 and 2
// load as No: the first test reads GSTSUFIX and COSTCENTER, stored as 2, as false. The exact
// number is still compared here, so a 2 that turned into 0 would be noticed.
const Expect kTextileDefaults[] = {
    {"CHOMECITY", 3, ""}, {"GSTDATE", 2, ""}, {"GSTAPPLY", 1, "0"}, {"GSTSUFIX", 1, "2"},
    {"BUSSTYPE", 4, "1"}, {"ACCPDINT", 4, "0"}, {"FIFO", 1, "0"}, {"FIFODBTRS", 1, "1"},
    {"OSDATEEFF", 1, "0"}, {"CRREMLGR", 3, "Goods Return"}, {"PCSBDLINDESB", 1, "1"},
    {"DISCINCBJ", 1, "0"}, {"DISCINBNADJ", 1, "1"}, {"PAYDIS_CBJ", 1, "2"}, {"LGR2TOT", 1, "0"},
    {"CHKDUPLOT", 4, "0"}, {"NARSTYLE", 4, "0"}, {"TDSONGROSS", 1, "1"}, {"TDSENABLE", 1, "1"},
    {"TDSLMTSTRT", 1, "1"}, {"TDSBEGDT", 2, ""}, {"CLRDYESTK", 1, "1"}, {"PROCINJETJIG", 1, "1"},
    {"CBKALLTRNS", 1, "1"}, {"SRCHMASTCBL", 1, "1"}, {"cdintr", 5, "0"}, {"cdBcomm", 5, "0"},
    {"PJRREC_FRMYN", 1, "1"}, {"METER_THANWINDO", 4, "1"}, {"SBILLLIMIT", 4, "200000"},
    {"PCSWINDO", 4, "1"}, {"mshortage", 4, "2"}, {"DEFLGRPRNSTYL", 4, "1"}, {"agsoftrptno", 4, "1"},
    {"IS_BRASK_AG", 1, "0"}, {"JOBSTKTYPE", 4, "1"}, {"GMTRCOSTLOT", 1, "0"}, {"ISLSTWDATE", 1, "0"},
    {"ORDNOCLRCOL", 4, "7"}, {"GDWNINSIP", 1, "2"}, {"DISREMPOST", 1, "0"}, {"PRICEONLOCK", 1, "2"},
    {"GDWNSTK", 1, "2"}, {"ORDDISPDAYS", 4, "3"}, {"CHTOINV", 4, "0"}, {"PZRCOMPID", 3, ""},
    {"TDSEDITABLE", 1, "2"}, {"CITYPRNS", 4, "0"}, {"CBKNARREF", 1, "0"}, {"COSTMIXFCD", 3, ""},
    {"TCSPSTDATE", 2, ""}, {"CHEMPRLOCK", 1, "2"},
    {"COSTCENTER", 1, "2"}, {"COSTANDLOT", 1, "2"}, {"COSTWITHTRADE", 1, "2"},
    // the common list
    {"BALINOS", 1, "0"}, {"LGRUPTODT", 1, "2"}, {"B2BNARDESA", 1, "1"}, {"TCSONSALE", 1, "2"},
    {"TCSAPPDATE", 2, ""}, {"TCSNONPAN", 4, "0.75"}, {"TCSONPAN", 4, "0.075"},
    {"TCSAMTLIMIT", 4, "5000000"}, {"CDTCSACSALE", 5, "0"}, {"CHBILLUNLINK", 1, "2"}, {"SMSSHORTCODES", 3, ""},
};

// Some names are in both tables with different defaults: FIFODBTRS is 0 here and 1 for a textile
// company, TDSEDITABLE 0 here and 2 there.
const Expect kTradingDefaults[] = {
    {"GBUSSTYPE", 4, "1"}, {"FIFODBTRS", 1, "0"}, {"NETOSBILL", 1, "0"}, {"TDSEDITABLE", 1, "0"},
    {"TDSSEPINMON", 1, "0"}, {"CBKALLTRNS", 1, "1"}, {"SRCHMASTCBL", 1, "1"}, {"GLBLBATCH", 3, "Batch"},
    {"MRPACTIV", 1, "1"}, {"ACTPRLIST", 1, "0"}, {"DISCINB2BW", 1, "1"}, {"CDTCSAC", 5, "0"},
    {"SBILLLIMIT", 4, "200000"}, {"CRREMLGR", 3, "Goods Return"}, {"TCSONPAN", 4, "0.075"},
};

// A free function, so stored() is reached through a member pointer and has to be public. The
// ASSERT ends this function at the first name that has not exactly one row; the calling test then
// goes on with its own checks.
void expectDefaults(Seed* t, std::span<const Expect> cases, Stored (Seed::*get)(const QString&))
{
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.name);
        const Stored s = (t->*get)(QString::fromLatin1(e.name));
        ASSERT_EQ(s.rows, 1);
        EXPECT_EQ(s.type, e.type);
        const QString want = QString::fromLatin1(e.value);
        // Compares just the column that belongs to the row's type. Numbers are compared as
        // Decimal, so "0.075" matches whatever scale the column has, and dates are trimmed, so a
        // blank one counts as empty.
        switch (e.type) {
        case 1: EXPECT_EQ(QString::number(s.l), want); break;
        case 2: EXPECT_EQ(s.d.trimmed(), want); break;
        case 3: EXPECT_EQ(s.c, want); break;
        case 4: EXPECT_EQ(s.n, Decimal::fromString(want)); break;
        case 5: EXPECT_EQ(QString::number(s.a), want); break;
        }
    }
}

TEST_F(Seed, TextileCompanyGetsFullAndCommonListsWithTheirDefaults)
{
    const SeedRun run = seedCompanySettings(1);
    EXPECT_TRUE(run.ok());
    // 255 entries of the textile list and 27 common ones. The table count gives the same sum, so
    // the two lists share no name.
    EXPECT_EQ(run.inserted, 255 + 27);
    EXPECT_EQ(count(), 255 + 27);
    expectDefaults(this, kTextileDefaults, &Seed::stored);
    EXPECT_EQ(stored(QStringLiteral("GBUSSTYPE")).rows, 0);
    EXPECT_EQ(stored(QStringLiteral("PRNFALLMTR")).rows, 1);
    // Captions carry their group; a missing help text is the caption; texts are stored trimmed.
    EXPECT_EQ(stored(QStringLiteral("ACCPDINT")).setup, QStringLiteral("ACC:INTEEST RATE FOR PER.DAY INT"));
    EXPECT_EQ(stored(QStringLiteral("agsoftrptno")).setup, QStringLiteral("Soft:Agency:Reporty Type"));
    EXPECT_EQ(stored(QStringLiteral("cdintr")).desc, QStringLiteral("Interest A/c"));
    EXPECT_EQ(stored(QStringLiteral("TCSONPAN")).setup, QStringLiteral("TCS:TCS RATE FOR PAN HOLDER"));
    EXPECT_TRUE(stored(QStringLiteral("ZAVALTID")).setup.startsWith(QStringLiteral(".GST:ID IN ")));
    EXPECT_EQ(stored(QStringLiteral("cdintr")).setup, QStringLiteral("Acc:Interest A/c"));
    // As many different captions as rows, so no two settings share one.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(DISTINCT `SETUP`) FROM psetup")).toLongLong(), count());

    // Loaded, every type gives its value.
    ASSERT_TRUE(loadsetup());
    EXPECT_EQ(setting(QStringLiteral("BUSSTYPE")).toInt(), 1);
    EXPECT_TRUE(setting(QStringLiteral("FIFODBTRS")).toBool());
    EXPECT_FALSE(setting(QStringLiteral("GSTSUFIX")).toBool());
    EXPECT_FALSE(setting(QStringLiteral("COSTCENTER")).toBool());
    // Looked up in small letters although it is seeded as CRREMLGR: names are found without regard
    // to case.
    EXPECT_EQ(setting(QStringLiteral("crremlgr")).toText(), QStringLiteral("Goods Return"));
    EXPECT_EQ(setting(QStringLiteral("TCSONPAN")).toDecimal(), Decimal::fromString(u"0.075"));
    EXPECT_EQ(setting(QStringLiteral("CDINTR")).kind(), SettingValue::Kind::Account);
    EXPECT_EQ(setting(QStringLiteral("CDINTR")).toInt(), 0);
    // An empty date loads as a null date but keeps the kind Date, so it can be told from a setting
    // of another type.
    EXPECT_TRUE(setting(QStringLiteral("GSTDATE")).toDate().isNull());
    EXPECT_EQ(setting(QStringLiteral("GSTDATE")).kind(), SettingValue::Kind::Date);
}

TEST_F(Seed, TradingCompanyGetsTradingAndCommonListsOnly)
{
    const SeedRun run = seedCompanySettings(2);
    EXPECT_TRUE(run.ok());
    // The two settings both lists hold are inserted once.
    EXPECT_EQ(run.inserted, 128 + 25);
    EXPECT_EQ(count(), 153);
    expectDefaults(this, kTradingDefaults, &Seed::stored);
    EXPECT_EQ(stored(QStringLiteral("BUSSTYPE")).rows, 0);
    EXPECT_EQ(stored(QStringLiteral("STAMPNEW")).rows, 0);
    EXPECT_EQ(stored(QStringLiteral("PZRCOMPID")).setup, QStringLiteral("Z Setup:default for software running"));
    EXPECT_EQ(stored(QStringLiteral("DVNCONTYN")).desc, QStringLiteral("Daily Voucher no continue for a year"));
}

TEST_F(Seed, SecondRunInsertsNothingAndOnlyRefreshesCaptions)
{
    ASSERT_TRUE(seedCompanySettings(1).ok());
    const QStringList before = dump();
    // Captions and values are changed together, so the checks below can show that the captions are
    // restored and the values left alone.
    ok(QStringLiteral("UPDATE psetup SET `SETUP` = 'Cmp:old caption', `DESC` = 'old help', NVALUE = 5 WHERE MVAR = 'BUSSTYPE'"));
    ok(QStringLiteral("UPDATE psetup SET `SETUP` = 'TCS:TCS RATE', `DESC` = 'old', NVALUE = 0.1 WHERE MVAR = 'TCSONPAN'"));
    ok(QStringLiteral("UPDATE psetup SET NVALUE = 3, `SETUP` = 'x:JOB' WHERE MVAR = 'JOBSTKTYPE'"));
    // FIFO is not among the refreshed settings, so this text must survive the second run.
    ok(QStringLiteral("UPDATE psetup SET `DESC` = 'keep me' WHERE MVAR = 'FIFO'"));
    const SeedRun again = seedCompanySettings(1);
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.inserted, 0);
    // SBILLLIMIT was not changed by hand and is counted all the same: the number tells the rows
    // rewritten, not the rows that differed.
    EXPECT_EQ(again.refreshed, 6);   // BUSSTYPE, SBILLLIMIT, JOBSTKTYPE and the three TCS rows
    const Stored bus = stored(QStringLiteral("BUSSTYPE"));
    EXPECT_EQ(bus.n, Decimal(5));
    EXPECT_EQ(bus.setup, QStringLiteral("Cmp:Define Business Type"));
    EXPECT_TRUE(bus.desc.startsWith(QStringLiteral("Define: Trading=1, Job Work = 2")));
    const Stored tcs = stored(QStringLiteral("TCSONPAN"));
    EXPECT_EQ(tcs.n, Decimal::fromString(u"0.1"));
    EXPECT_EQ(tcs.setup, QStringLiteral("TCS:TCS RATE FOR PAN HOLDER"));
    EXPECT_EQ(tcs.desc, QStringLiteral("TCS rate for addition of parties for PAN furnised"));
    EXPECT_EQ(stored(QStringLiteral("JOBSTKTYPE")).n, Decimal(3));
    EXPECT_EQ(stored(QStringLiteral("JOBSTKTYPE")).setup, QStringLiteral("Inv.Setup:Job Work Stock Method"));
    EXPECT_EQ(stored(QStringLiteral("FIFO")).desc, QStringLiteral("keep me"));
    // Apart from the hand-changed values, the table is as the first run left it.
    ok(QStringLiteral("UPDATE psetup SET NVALUE = 1 WHERE MVAR IN ('BUSSTYPE','JOBSTKTYPE')"));
    ok(QStringLiteral("UPDATE psetup SET NVALUE = 0.075 WHERE MVAR = 'TCSONPAN'"));
    ok(QStringLiteral("UPDATE psetup SET `DESC` = 'OUTSTANDING METHOD (YES=FIFO) (NO=BILL TO BILL)' WHERE MVAR = 'FIFO'"));
    EXPECT_EQ(dump(), before);
}

TEST_F(Seed, ExistingRowKeepsValueAndTypeWhateverItsLetterCase)
{
    // Three near matches: CDINTR against the seeded cdintr, a fifo with blanks around it, and
    // BUSSTYPE as a text (type 3) where seeding would store a number (type 4). Each has to be
    // taken as present, or the name would end up in the table twice.
    ok(QStringLiteral("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE, NVALUE, AVALUE, CVALUE) VALUES "
                      "('Acc:Interest', 'CDINTR', '', 5, 0, 0, 42, ''), "
                      "('Acc:Fifo', ' fifo ', '', 1, 1, 0, 0, ''), "
                      "('Cmp:Type', 'BUSSTYPE', '', 3, 0, 0, 0, 'five')"));
    ASSERT_TRUE(checksetup().ok());
    const Stored cd = stored(QStringLiteral("cdintr"));
    EXPECT_EQ(cd.rows, 1);
    EXPECT_EQ(cd.a, 42);
    EXPECT_EQ(cd.setup, QStringLiteral("Acc:Interest"));
    const Stored fifo = stored(QStringLiteral("FIFO"));
    EXPECT_EQ(fifo.rows, 1);
    EXPECT_EQ(fifo.l, 1);
    const Stored bus = stored(QStringLiteral("BUSSTYPE"));
    EXPECT_EQ(bus.type, 3);
    EXPECT_EQ(bus.c, QStringLiteral("five"));
    // The caption is refreshed even though the row has another type; its type and its value 'five'
    // stay.
    EXPECT_EQ(bus.setup, QStringLiteral("Cmp:Define Business Type"));
    // Still 255, so the three existing rows took the place of their entries and 252 were added.
    EXPECT_EQ(count(), 255);
}

TEST_F(Seed, EntryMissingAmongExistingOnesTakesTheRunsCurrentValue)
{
    // Only entries inserted in the same run and the resets carry over, so these come out No (0)
    // where an empty database gets Yes (1).
    ASSERT_TRUE(checksetup().ok());
    // On an empty table these entries get Yes from the run's value at that point. Here the rows
    // before them exist and insert nothing, so that value is never set to Yes. What a missing
    // setting receives thus depends on its place in the list and on which others are missing.
    ok(QStringLiteral("DELETE FROM psetup WHERE MVAR IN ('CLRDYESTK', 'CBKALLTRNS')"));
    ASSERT_TRUE(checksetup().ok());
    EXPECT_EQ(stored(QStringLiteral("CLRDYESTK")).l, 0);
    EXPECT_EQ(stored(QStringLiteral("CBKALLTRNS")).l, 0);

    // The trade list is seeded from nothing, so that removing one row leaves a single gap.
    ok(QStringLiteral("DELETE FROM psetup"));
    ASSERT_TRUE(checksetup_trade().ok());
    ok(QStringLiteral("DELETE FROM psetup WHERE MVAR = 'CBKALLTRNS'"));
    ASSERT_TRUE(checksetup_trade().ok());
    EXPECT_EQ(stored(QStringLiteral("CBKALLTRNS")).l, 0);
}

TEST_F(Seed, FailedSnapshotReadInsertsNothing)
{
    // The snapshot's read fails while inserts would still be accepted.
    ok(QStringLiteral("ALTER TABLE psetup DROP COLUMN id"));
    // A failed read must not be taken for an empty table, or a run would insert each existing
    // setting a second time. The three lists are run one by one, as each has to stop by itself.
    const SeedRun full = checksetup();
    const SeedRun trade = checksetup_trade();
    const SeedRun common = checksetup_common();
    const qint64 rows = count();
    // The column is put back before the checks, so the tests that follow find the table whole.
    ok(QStringLiteral("ALTER TABLE psetup ADD COLUMN id INT(10) UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST"));
    EXPECT_FALSE(full.snapshotRead);
    EXPECT_FALSE(trade.snapshotRead);
    EXPECT_FALSE(common.snapshotRead);
    EXPECT_EQ(full.inserted + trade.inserted + common.inserted, 0);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(responder.shown().isEmpty());
}
