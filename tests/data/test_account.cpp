/*
 * Runs account saves, edits and reads against a test database and compares the stored columns and
 * the messages shown. The fixture empties and refills the master tables, then sets the settings,
 * user and time stamp that the stored values depend on. Most tests turn a short text into the
 * screen's values, hand them to account::save and read the row back as the same kind of text. The
 * refusal test puts a trigger in the way of one statement at a time to show that a save is all or
 * nothing. The last two tests cover the agent lock and the writing of folios.
 */
#include "accountrecord.h"
#include "agentrecord.h"
#include "connection.h"
#include "folio.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "testdb.h"

namespace {

// Schedules: 3 and 12 debtors, 7 creditors, 20 a profit-and-loss head, 21 an asset head.
// States 24 (the company's) and 27; cities SURAT (24), PUNE (27), NOWHERE (no state).
class AccountRecord : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below need its connection; TearDown
        // undoes things in the opposite order.
        DbTest::SetUp();
        for (const char* t : {"mas", "msch", "masgst", "maspay", "marea", "mstates"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger left by an interrupted run would refuse the saves of later tests.
        ok("DROP TRIGGER IF EXISTS mas_refuse");
        // Schedule 12 goes in before 3, so the expected list order 3, 12 is that of the ids and
        // not of the insertion.
        ok("INSERT INTO msch (id, NAME, TYPE, SCHTYPE) VALUES (12, 'DEBTORS B', 'B', 1), (3, 'DEBTORS A', 'A', 1), "
           "(7, 'CREDITORS', 'A', 2), (20, 'EXPENSES', 'D', 5), (21, 'FIXED', 'B', 4)");
        ok("INSERT INTO mstates (id, NAME, TINCODE) VALUES (1, 'GUJARAT', '24'), (2, 'MAHARASHTRA', '27')");
        ok("INSERT INTO marea (id, NAME, ID_MSTATES) VALUES (1, 'SURAT', 1), (2, 'PUNE', 2), (3, 'NOWHERE', 0)");
        // The lists are built from the msch rows, so this has to follow their insertion; a later
        // change to msch needs another rebuild.
        rebuildScheduleLists();
        clearSettings();
        setSetting("cmpstate", SettingValue::text("24"));
        // The two settings differ on purpose: a creditor is then stored with outvw=1 and a debtor
        // with outvw=0, which shows that each kind follows its own setting.
        setSetting("FIFOCRDTRS", SettingValue::yesNo(true));
        setSetting("FIFODBTRS", SettingValue::yesNo(false));
        // Fixed user and time, so that the add and edit stamps a save writes can be compared as
        // plain text.
        ctx().authusercode = QStringLiteral("U7");
        ctx().timeStmp = QStringLiteral("1700000000");
    }
    void TearDown() override
    {
        ctx().timeStmp.clear();
        clearSettings();
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString count(const char* table) { return one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // "COL=value COL=value": the values as the screen holds them, texts.
    static QVariantMap valuesOf(const QString& pairs)
    {
        QVariantMap m;
        // Only the value has its underscores turned into blanks, so a key such as ID_MSCH stays
        // whole. NAME=FIXED_AC gives "FIXED AC", PRNTNAME= gives an empty text and NAME=_ a single
        // blank. Everything after the first equals sign belongs to the value, and a repeated key
        // keeps its last value.
        for (const QString& p : pairs.split(u' ', Qt::SkipEmptyParts)) m.insert(p.section(u'=', 0, 0), p.section(u'=', 1).replace(u'_', u' '));
        return m;
    }
    // The stored columns "col=value ..." of one account.
    QString stored(qint64 id, const QString& cols)
    {
        QStringList out;
        // CONCAT makes the server turn the value into text, so a decimal keeps the scale of its
        // column: a DEPRT of 15 reads 15.00. The output follows the order of cols, which lets
        // callers compare it with one literal.
        for (const QString& c : cols.split(u' ', Qt::SkipEmptyParts))
            out << c + u'=' + one(QStringLiteral("SELECT CONCAT(`%1`) FROM mas WHERE id = %2").arg(c, QString::number(id)));
        return out.join(u' ');
    }
};

TEST_F(AccountRecord, ScheduleListsHoldTheIdsInFullFieldsInOrderOfId)
{
    // Each id is right-aligned in a field of ten characters after a comma: nine blanks and 3, then
    // eight blanks and 12.
    EXPECT_EQ(ctx().debsch, QStringLiteral(",         3,        12"));
    EXPECT_EQ(ctx().crdsch, QStringLiteral(",         7"));
    // Ids 1 and 2 are the digits of 12: a search for the bare number would find them in the list,
    // the full field does not.
    struct Case { qint64 id; bool debtor, creditor, party; } cases[] = {
        {3, true, false, true}, {12, true, false, true}, {7, false, true, true},
        {2, false, false, false}, {1, false, false, false}, {20, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDebtorSch(c.id), c.debtor) << c.id;
        EXPECT_EQ(isCreditorSch(c.id), c.creditor) << c.id;
        EXPECT_EQ(isPartySch(c.id), c.party) << c.id;
    }
    // With no debtor or creditor schedule left, a rebuild must empty both lists and not keep the
    // earlier ids.
    ok("UPDATE msch SET SCHTYPE = 5");
    rebuildScheduleLists();
    EXPECT_EQ(ctx().debsch, QString());
    EXPECT_EQ(ctx().crdsch, QString());
    EXPECT_FALSE(isPartySch(3));
}

TEST_F(AccountRecord, StoredColumnsFollowTheScheduleGstinCityAndSettings)
{
    // With a GSTIN, its first two digits are compared with cmpstate 24: 27AAAAA0000A1Z5 stores
    // outofstat=1 and 24AAAAA0000A1Z5 stores 0. Without one, a party's state comes from its city:
    // PUNE gives MAHARASHTRA and 1, NOWHERE a blank state and 1, while SURAT fills in GUJARAT and
    // leaves the given 1 alone.
    struct Case {
        const char* what;
        const char* values;     // what the screen hands over (an underscore is a blank)
        // The marea id, handed over apart from the CITY text; 0 where the case has no city.
        qint64 city;
        const char* expected;   // stored columns
        const char* message;    // shown while saving; empty: none
    } cases[] = {
        {"non-party drops agent and transporter, keeps the group", "NAME=FIXED_AC ID_MSCH=21 ID_MAGT=5 ID_MTPT=6 ID_MAGM=4 ID_ASCH=21", 1,
         "id_asch=0 id_magt=0 id_mtpt=0 id_magm=4", ""},
        {"party copies its schedule and keeps its links", "NAME=RAM ID_MSCH=12 ID_MAGT=5 ID_MTPT=6 ID_MAGM=4 CITY=SURAT", 1,
         "id_asch=12 id_magt=5 id_mtpt=6 id_magm=4", ""},
        {"head D keeps no city but district and PIN", "NAME=FREIGHT ID_MSCH=20 CITY=SURAT DISCT=SURAT PIN=395001 KMS=12", 1,
         "city= disct=SURAT pin=395001 kms=12", ""},
        {"tax kind 11 becomes other", "NAME=CASH_SALES ID_MSCH=21 ATYPE=11", 0, "atype=1", ""},
        {"tax kind 91 stays", "NAME=SGST ID_MSCH=21 ATYPE=91", 0, "atype=91", ""},
        {"rates and numbers as given", "NAME=JOBBER ID_MSCH=20 TDSJOB=1.25 TDSJOBLWR=0.75 SMSNO=9876543210 EXPTYPE=3 COSTACS=2 LMTVALID=1", 0,
         "tdsjob=1.25 tdsjoblwr=0.75 smsno=9876543210 exptype=3 costacs=2 lmtvalid=1", ""},
        {"fifo creditor with the creditor setting on", "NAME=SUPPLIER ID_MSCH=7 OUTVW=0 CITY=SURAT", 1, "outvw=1", ""},
        {"fifo debtor with the debtor setting off", "NAME=BUYER ID_MSCH=3 OUTVW=0 CITY=SURAT", 1, "outvw=0", ""},
        {"e-mail lower case, printed name from the name", "NAME=SHAH&CO ID_MSCH=21 EMAIL=Shah@Mail.COM PRNTNAME=", 0,
         "email=shah@mail.com prntname=SHAH&CO", ""},
        {"company-state GSTIN clears out of state", "NAME=LOCAL ID_MSCH=3 GSTIN=24AAAAA0000A1Z5 OUTOFSTAT=1 PSTATE=GUJARAT", 1,
         "outofstat=0 pstate=GUJARAT", ""},
        {"other-state GSTIN sets out of state", "NAME=PUNE_PARTY ID_MSCH=3 GSTIN=27AAAAA0000A1Z5 OUTOFSTAT=0", 2, "outofstat=1", ""},
        {"party without GSTIN in a city without state", "NAME=FAR ID_MSCH=3 OUTOFSTAT=0 PSTATE=GUJARAT CITY=NOWHERE", 3,
         "outofstat=1 pstate=", ""},
        {"party without GSTIN in the company's state keeps out of state", "NAME=NEAR ID_MSCH=12 OUTOFSTAT=1 CITY=SURAT", 1,
         "outofstat=1 pstate=GUJARAT", ""},
        {"party without GSTIN in another state", "NAME=AWAY ID_MSCH=7 OUTOFSTAT=0 CITY=PUNE", 2, "outofstat=1 pstate=MAHARASHTRA", ""},
        {"non-party without GSTIN keeps its state values", "NAME=RENT ID_MSCH=21 OUTOFSTAT=0 PSTATE=KERALA", 3, "outofstat=0 pstate=KERALA", ""},
        {"unknown state code still saves", "NAME=ODD ID_MSCH=3 GSTIN=99AAAAA0000A1Z5 OUTOFSTAT=0 PSTATE=X", 1,
         "outofstat=0 pstate=X gstin=99AAAAA0000A1Z5", "Wrong State Code Entered, No state found by this code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the responder, and each case compares all of them.
        responder.clear();
        AccountEntry e;
        e.values = valuesOf(QString::fromUtf8(c.values));
        e.cityId = c.city;
        const AccountSaveResult r = account::save(e);
        ASSERT_TRUE(r.ok) << qPrintable(r.error);
        QString cols;
        // The columns to read come from the expected text itself: "outvw=1" asks for outvw. A case
        // so names just the columns it is about, and its expected values can't contain blanks.
        for (const QString& p : QString::fromUtf8(c.expected).split(u' ')) cols += p.section(u'=', 0, 0) + u' ';
        EXPECT_EQ(stored(r.id, cols), QString::fromUtf8(c.expected));
        EXPECT_EQ(responder.texts().join(u'|'), QString::fromUtf8(c.message));
        // A new account gets the add stamps only, although its save also updates the row it has
        // just inserted.
        EXPECT_EQ(stored(r.id, "id_uadd uaddtime id_uedit"), "id_uadd=U7 uaddtime=1700000000 id_uedit=");
    }
    // A GSTIN's state is given to its city when the city has none.
    AccountEntry e;
    // This comes after the loop because the cases there need city 3 without a state. Code 27
    // belongs to the mstates row with id 2, which is the id the city receives.
    e.values = valuesOf("NAME=NEW_CITY_PARTY ID_MSCH=3 GSTIN=27AAAAA0000A1Z5");
    e.cityId = 3;
    ASSERT_TRUE(account::save(e).ok);
    EXPECT_EQ(one("SELECT CONCAT(ID_MSTATES) FROM marea WHERE id = 3"), "2");
    // The blank in front is not counted; the result is the ten characters after the two-digit
    // state code.
    EXPECT_EQ(account::panOfGstin(" 27AAAAA0000A1Z5"), "AAAAA0000A");
    EXPECT_EQ(account::panOfGstin(""), "");
}

TEST_F(AccountRecord, AnEditKeepsWhatItDoesNotCarryAndReplacesSalaryAndGstDetails)
{
    // The row is made with SQL because it needs columns the save does not take from the screen;
    // OPBAL, for one, is refused when handed over.
    ok("INSERT INTO mas (id, NAME, ID_MSCH, DEPRT, DEPRT1, OPBAL, FOLIO, ORDNO, ORDDT, CASHSP, CODE, ID_MBOOK) "
       "VALUES (40, 'MACHINERY', 21, 15, 7.5, -1200.50, 33, 'S/12', '20240505', 2, 'M01', 9)");
    const QString kept = "deprt=15.00 deprt1=7.50 opbal=-1200.50 folio=33 ordno=S/12 orddt=20240505 cashsp=2 code=M01 id_mbook=9";
    const QString cols = "deprt deprt1 opbal folio ordno orddt cashsp code id_mbook";

    AccountEntry e;
    // An id makes the save an edit of that account; the entries left without one are stored as new
    // accounts.
    e.id = 40;
    e.values = valuesOf("NAME=PLANT_AND_MACHINERY ID_MSCH=21 CITY=SURAT IS_SALARY=1");
    e.salary.basic = Decimal::fromString(u"15000.50");
    e.salary.leavepay = 2;
    e.salary.isPf = true;
    e.gstData = QStringLiteral("Legal Name:A\rTrade Name:B\r");
    ASSERT_TRUE(account::save(e).ok);
    EXPECT_EQ(stored(40, cols), kept);
    EXPECT_EQ(stored(40, "name id_uedit uedittime"), "name=PLANT AND MACHINERY id_uedit=U7 uedittime=1700000000");
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), '|', MAX(BASIC), '|', MAX(LEAVEPAY), '|', MAX(IS_PF)) FROM maspay WHERE ID_MAS = 40"), "1|15000.50|2.00|1");
    // The closing carriage return is dropped, the one between the two parts stays.
    EXPECT_EQ(one("SELECT GSTDATA FROM masgst WHERE id = 40"), "Legal Name:A\rTrade Name:B");

    // Again: the salary row is replaced, the GST details overwritten; then unticked, deleted.
    e.gstData = QStringLiteral("Legal Name:C");
    ASSERT_TRUE(account::save(e).ok);
    EXPECT_EQ(count("maspay"), "1");
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), GSTDATA) FROM masgst"), "1Legal Name:C");
    // The salary figures are still filled in: it is the cleared mark alone that removes the maspay
    // row.
    e.values.insert("IS_SALARY", 0);
    // No value at all means that the details are not carried, so the stored masgst row stays.
    e.gstData.reset();
    ASSERT_TRUE(account::save(e).ok);
    EXPECT_EQ(count("maspay"), "0");
    EXPECT_EQ(count("masgst"), "1");
    EXPECT_EQ(stored(40, cols), kept);

    // One read fills three result sets named after the alias; acc_pay is there even with no salary
    // row, holding 0 rows.
    ASSERT_TRUE(account::read(40, "acc"));
    EXPECT_EQ(rs("acc")->text("NAME"), "PLANT AND MACHINERY");
    EXPECT_EQ(rs("acc_gst")->rowCount(), 1);
    EXPECT_EQ(rs("acc_pay")->rowCount(), 0);
    EXPECT_FALSE(account::read(41, "acc"));
    for (const char* a : {"acc", "acc_gst", "acc_pay"}) unUSE(QLatin1String(a));
}

TEST_F(AccountRecord, ARefusedSaveLeavesEverythingAsItWas)
{
    AccountEntry first;
    first.values = valuesOf("NAME=FIRST ID_MSCH=21 CITY=SURAT");
    const AccountSaveResult made = account::save(first);
    ASSERT_TRUE(made.ok);

    struct Case {
        const char* what;
        const char* trigger;    // a trigger refusing a statement of the save
        // 0 is a new account, -1 stands for the account saved above, and 999 is an id that no row
        // has.
        qint64 id;
        const char* values;
        // "Server Error" goes with a refused statement or a missing account, "ZAV:Error" with
        // values the save itself turns down.
        const char* title;
        const char* message;
    } cases[] = {
        {"the update after the insert", "BEFORE UPDATE ON mas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'", 0,
         "NAME=SECOND ID_MSCH=21 IS_SALARY=1", "Server Error", "refused"},
        {"the skeleton insert", "BEFORE INSERT ON mas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no insert'", 0,
         "NAME=SECOND ID_MSCH=21", "Server Error", "no insert"},
        {"the salary row of an edit", "BEFORE INSERT ON maspay FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no pay'", -1,
         "NAME=RENAMED ID_MSCH=21 IS_SALARY=1", "Server Error", "no pay"},
        {"a blank name", "", 0, "NAME=_ ID_MSCH=21", "ZAV:Error", "Blank Name Not Allowed"},
        {"no schedule", "", 0, "NAME=SECOND ID_MSCH=99", "ZAV:Error", "Sechdule not selected, please select a schedule"},
        {"a word for a number", "", 0, "NAME=SECOND ID_MSCH=21 CRDAY=thirty", "ZAV:Error", "CRDAY can't hold the value \"thirty\""},
        {"a column the screen does not write", "", 0, "NAME=SECOND ID_MSCH=21 OPBAL=5", "ZAV:Error",
         "The account screen does not write the column OPBAL"},
        {"an account that is not there", "", 999, "NAME=SECOND ID_MSCH=21", "Server Error", "No account has the id 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        if (*c.trigger) ok(QStringLiteral("CREATE TRIGGER mas_refuse %1").arg(QLatin1String(c.trigger)));
        AccountEntry e;
        e.id = c.id < 0 ? made.id : c.id;
        e.values = valuesOf(QString::fromUtf8(c.values));
        // Every case carries GST details, so an empty masgst afterwards shows that none were left
        // behind.
        e.gstData = QStringLiteral("details");
        const AccountSaveResult r = account::save(e);
        // Dropped before the checks, since a failing ASSERT leaves the test at once; the next case
        // also creates its trigger under the same name.
        if (*c.trigger) ok("DROP TRIGGER mas_refuse");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromUtf8(c.message));
        ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(responder.shown().first().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(responder.shown().first().text.contains(QString::fromUtf8(c.message))) << qPrintable(responder.shown().first().text);
        // Where the update after the insert is refused, the inserted row must be gone again,
        // leaving just FIRST.
        EXPECT_EQ(count("mas"), "1");
        EXPECT_EQ(stored(made.id, "name id_msch city id_uedit"), "name=FIRST id_msch=21 city=SURAT id_uedit=");
        EXPECT_EQ(count("masgst"), "0");
        EXPECT_EQ(count("maspay"), "0");
        // A transaction left open would take the next case's save into it.
        EXPECT_EQ(db()->transactionDepth(), 0);
    }
}

TEST_F(AccountRecord, OnlyALockedAgentBlocksSales)
{
    // SetUp does not empty magt, so it is done here.
    ok("DELETE FROM magt");
    ok("INSERT INTO magt (id, name, locksales) VALUES (1, 'OPEN', 0), (2, 'LOCKED', 1)");
    EXPECT_FALSE(agentBlocked(0));
    EXPECT_FALSE(agentBlocked(1));
    EXPECT_TRUE(agentBlocked(2));
    // An agent id without a row doesn't block, and neither does 0.
    EXPECT_FALSE(agentBlocked(99));
    EXPECT_EQ(kAgentBlocked, QStringLiteral("Agent is Blocked for Transactions"));
}

} // namespace

TEST_F(AccountRecord, FoliosOfOneAccountAllResetAndARunInOneTransaction)
{
    ok("INSERT INTO mas (id, name, folio) VALUES (1, 'A', 5), (2, 'B', 6), (3, 'C', 7)");
    Connection* c = Connection::get(ctx().compcn);
    const auto folioOf = [&](int id) { return numOf(c->scalar(QStringLiteral("SELECT folio FROM mas WHERE id = %1").arg(id))).toLongLong(); };
    // MySQL by default counts only rows whose values change, so a count of 0 would not by itself
    // mean that the account is missing.
    EXPECT_TRUE(setFolio(c, 2, 6));      // unchanged, still the one row it names
    EXPECT_FALSE(setFolio(c, 99, 1));    // no such account
    QString why;
    // An account that is gone refuses the whole run, the reset included.
    EXPECT_FALSE(writeFolios(c, {{1, 11}, {99, 12}}, true, &why));
    EXPECT_FALSE(why.isEmpty());
    // Account 1 came before the missing 99 in the run, yet its 11 is undone; account 3 shows the
    // same for the reset.
    EXPECT_EQ(folioOf(1), 5);
    EXPECT_EQ(folioOf(3), 7);
    // The reset sets all folios to 0 first, then the pairs are written in their order: account 1
    // gets 11 and later 13, account 2 gets 12, and account 3, not in the run, stays at 0.
    ASSERT_TRUE(writeFolios(c, {{1, 11}, {2, 12}, {1, 13}}, true, &why)) << qPrintable(why);
    EXPECT_EQ(folioOf(1), 13);           // printed twice: its last heading's page
    EXPECT_EQ(folioOf(2), 12);
    EXPECT_EQ(folioOf(3), 0);
    EXPECT_TRUE(resetFolios(c));
    EXPECT_EQ(folioOf(1), 0);
}
