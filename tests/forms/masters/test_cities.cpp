// Cities: the save's checks, the accounts' copies a save rewrites (in one transaction with the
// city), the road distance from the service's reply, the post-office directory search and its
// pick, the list and its printed report, and the city-fill of the screens with city lists.
#include "cityrecord.h"
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "http.h"
#include "itemfields.h"
#include "httpstub.h"
#include "installcfg.h"
#include "listreport.h"
#include "mascity.h"
#include "masterfixture.h"
#include "modal.h"
#include "mygrid.h"
#include "registry.h"
#include "sysdb.h"
#include "resultset.h"
#include "xmlobj.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture for the city screens. The suite shares one directory database, while its rows and the
// company's cities, accounts and states are wiped before each test, so a test can rely on exact
// counts and only on the rows it adds itself.
class Cities : public MasterScreens {
protected:
    static void SetUpTestSuite()
    {
        // Has to run before the lines below, which take both the database name and the connection
        // from ctx().
        MasterScreens::SetUpTestSuite();
        // A directory of the suite's own: every program on the server shares citydatabase.
        s_dirDb = ctx().compdatabase + QStringLiteral("_dir");
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral(
                "CREATE DATABASE %1 DEFAULT CHARACTER SET latin1 COLLATE latin1_swedish_ci; "
                "CREATE TABLE %1.citydata (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                "name VARCHAR(60) NULL, pincode DECIMAL(6,0) NOT NULL, Districtname VARCHAR(60) NOT NULL, "
                "statename VARCHAR(80) NOT NULL) DEFAULT CHARSET=latin1").arg(s_dirDb));
        // The setting is global to the city code and holds until the suite ends. A test that
        // points it elsewhere must put s_dirDb back, as the typing test does at its end.
        city::setDirectoryDatabase(s_dirDb);
    }
    static void TearDownTestSuite()
    {
        // Dropped ahead of the base tear-down, while the company connection can still be looked
        // up.
        if (Connection* c = Connection::get(ctx().compcn)) (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(s_dirDb));
        city::setDirectoryDatabase({});
        MasterScreens::TearDownTestSuite();
    }
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"marea", "mas", "mstates"}) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ok(QStringLiteral("DELETE FROM %1.citydata").arg(s_dirDb));
        // States 23 and 40 both begin with MADHY, so a match on five letters finds two candidates
        // and the directory pick has to choose between them by name order.
        ok("INSERT INTO mstates (id, name, tincode) VALUES (24, 'GUJARAT', '24'), (27, 'MAHARASHTRA', '27'), "
           "(23, 'MADHYA PRADESH', '23'), (40, 'MADHYA X', '40')");
        // Makes GUJARAT the home state: a city of state 24 counts as in-state, and one of state
        // 27, or of no state, as out of state.
        setSetting(QStringLiteral("cmpstate"), SettingValue::text(QStringLiteral("24")));
        setSetting(QStringLiteral("CCITYPIN"), SettingValue::text(QStringLiteral("395003")));
        // A run that stopped halfway through the refused-update test would leave this trigger
        // behind, and every later update of mas would fail.
        ok("DROP TRIGGER IF EXISTS mas_refuse");
    }
    // An add passes no id; an edit passes the marea id of the city to load.
    std::unique_ptr<mascityadd> cityEntry(bool add, qint64 id = 0) { return entry<mascityadd>(QStringLiteral("mascityadd"), add, id); }
    // Writes the row directly, past the form's checks, so a test can store what the form might
    // refuse. The state's name is copied from mstates; state 0 matches no row there and IFNULL
    // turns the missing name into an empty string. The new id is found again by name, so names
    // within one test must differ.
    qint64 addCity(const char* name, const char* pin, const char* disct, int state, int kms)
    {
        ok(QStringLiteral("INSERT INTO marea (name, pin, disct, pstate, id_mstates, kms, mintptcopy) VALUES (%1, %2, %3, "
                          "IFNULL((SELECT name FROM mstates WHERE id = %4), ''), %4, %5, 1)")
               .arg(sqlq(QString::fromLatin1(name)), sqlq(QString::fromLatin1(pin)), sqlq(QString::fromLatin1(disct)),
                    QString::number(state), QString::number(kms)));
        return idOf(QStringLiteral("marea"), QString::fromLatin1(name));
    }
    // Takes ready-made SQL tuples in the order name, PIN, district, state. The text is spliced in
    // as it stands, so the caller does the quoting.
    void directory(const QString& values) { ok(QStringLiteral("INSERT INTO %1.citydata (name, pincode, Districtname, statename) VALUES %2").arg(s_dirDb, values)); }
    static QString s_dirDb;
};
QString Cities::s_dirDb;

// One add form goes through all the refusals in turn. The responder collects the messages, so it
// is cleared before each save whose messages are compared as a whole list.
TEST_F(Cities, SaveRefusesBlankFarAndDuplicateNames)
{
    auto e = cityEntry(true);
    ASSERT_TRUE(e);
    QLineEdit* name = box(e.get(), QStringLiteral("txtname"));
    QLineEdit* kms = box(e.get(), QStringLiteral("txtkms"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtmintptcopy"))->text(), QStringLiteral("1"));
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("lblcmppin"))->text(), QStringLiteral("Company's Pin Code for Distance 395003"));

    // Nothing has been entered yet, so the blank name is the one complaint.
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{kCityBlank});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));

    responder.clear();
    name->setText(QStringLiteral("SURAT"));
    // The limit is tested from both sides: 4001 is refused and stores nothing, 4000 is accepted
    // further down.
    kms->setText(QStringLiteral("4001"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{kCityTooFar});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM marea")), 0);

    responder.clear();
    kms->setText(QStringLiteral("4000"));
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());       // stays open for the next city
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(name, '|', kms, '|', mintptcopy, '|', id_uadd) FROM marea")),
              QStringLiteral("SURAT|4000|1|") + ramesh);

    // Another case or surrounding blanks are the same city.
    for (const char* same : {" surat", "Surat  "}) {
        // The form emptied itself after the good save and is used again here, so the clash is with
        // the SURAT it has just stored.
        responder.clear();
        name->setText(QString::fromLatin1(same));
        EXPECT_FALSE(e->save()) << same;
        // The message repeats the name as entered, less its outer blanks: " surat" gives "surat
        // Already Exists", not the stored SURAT.
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(same).trimmed() + QStringLiteral(" Already Exists")});
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM marea")), 1);
}

TEST_F(Cities, EditRewritesTheAccountsOfTheCity)
{
    const qint64 surat = addCity("SURAT", "395003", "SURAT", 24, 10);
    // A holds wrong copies in every column, B has the city in small letters with blanks around it,
    // C has it in mixed case. All three must be found as accounts of SURAT, while D in PUNE must
    // stay untouched.
    ok("INSERT INTO mas (name, city, disct, pin, pstate, kms, station) VALUES "
       "('A', 'SURAT', 'X', '1', 'X', 1, 'SURAT'), ('B', ' surat ', '', '', '', 0, ''), ('C', 'Surat', '', '', '', 0, ''), "
       "('D', 'PUNE', 'PUNE', '411001', 'MAHARASHTRA', 150, '')");
    // An agent of the same city, there to show that the rewrite stops at the accounts.
    ok("INSERT INTO magt (name, city) VALUES ('AG', 'SURAT')");

    // The name kept: the copies still follow the city.
    auto e = cityEntry(false, surat);
    EXPECT_EQ(box(e.get(), QStringLiteral("txtname"))->text(), QStringLiteral("SURAT"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txttincode"))->text(), QStringLiteral("24"));
    // District and distance are changed but PIN and state are not. The accounts must still receive
    // all four, since the copies are taken from the whole city and not just from the boxes that
    // changed.
    box(e.get(), QStringLiteral("txtdisct"))->setText(QStringLiteral("SURAT DIST"));
    box(e.get(), QStringLiteral("txtkms"))->setText(QStringLiteral("12"));
    ASSERT_TRUE(e->save());
    // An edit closes the form as accepted, whereas an add leaves it open for the next city.
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    // Puts all accounts into one string in name order, so an unwanted change to D or to a station
    // fails the same comparison as a missing rewrite.
    const QString copies = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(name, ':', city, ',', disct, ',', pin, ',', pstate, ',', kms, ',', station) ORDER BY name SEPARATOR ' ') FROM mas");
    EXPECT_EQ(text(copies), QStringLiteral("A:SURAT,SURAT DIST,395003,GUJARAT,12,SURAT B:SURAT,SURAT DIST,395003,GUJARAT,12, "
                                           "C:SURAT,SURAT DIST,395003,GUJARAT,12, D:PUNE,PUNE,411001,MAHARASHTRA,150,"));
    EXPECT_EQ(text(QStringLiteral("SELECT id_uedit FROM marea")), ramesh);

    // A rename: every account of the city takes the new name; stations and agents keep the old.
    e.reset();
    // Built only after the reset above. Assigning directly would create the new form while the old
    // one was still alive, because the right-hand side is evaluated first.
    e = cityEntry(false, surat);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("SURAT CITY"));
    ASSERT_TRUE(e->save());
    // Accounts are matched on the old name, since that is what they still hold when the save
    // starts. The blanks and odd case of B and C were already replaced by the first save.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(city ORDER BY name) FROM mas")), QStringLiteral("SURAT CITY,SURAT CITY,SURAT CITY,PUNE"));
    EXPECT_EQ(text(QStringLiteral("SELECT station FROM mas WHERE name = 'A'")), QStringLiteral("SURAT"));
    EXPECT_EQ(text(QStringLiteral("SELECT city FROM magt")), QStringLiteral("SURAT"));

    // An edit may keep its own name but not take another city's.
    addCity("PUNE", "411001", "PUNE", 27, 150);
    e.reset();
    e = cityEntry(false, surat);
    // Typed in small letters against the stored PUNE, so the check ignores case on an edit too.
    // The first save above kept SURAT and went through, which shows that the city's own row is
    // left out of the check.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("pune"));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("pune Already Exists")));
}

TEST_F(Cities, RefusedAccountsUpdateLeavesEverythingAsItWas)
{
    const qint64 surat = addCity("SURAT", "395003", "SURAT", 24, 10);
    ok("INSERT INTO mas (name, city, disct, kms) VALUES ('A', 'SURAT', 'OLD', 5)");
    // SIGNAL makes the server reject any update of mas with this text. The save can then only fail
    // at the accounts, and the change to the city itself has to be rolled back with it.
    ok("CREATE TRIGGER mas_refuse BEFORE UPDATE ON mas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'accounts locked'");
    auto e = cityEntry(false, surat);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("SURAT CITY"));
    box(e.get(), QStringLiteral("txtkms"))->setText(QStringLiteral("20"));
    EXPECT_FALSE(e->save());
    // Removed before the first ASSERT, which would leave the test at once on failure and keep the
    // trigger in place.
    ok("DROP TRIGGER mas_refuse");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("accounts locked")));
    // The form must not report success, or a caller would take the refused edit as done.
    EXPECT_NE(e->result(), int(QDialog::Accepted));
    // Name and distance are read together: SURAT10 is the old pair, where a city saved without its
    // accounts would read SURAT CITY20.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(name, kms) FROM marea")), QStringLiteral("SURAT10"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(city, disct, kms) FROM mas")), QStringLiteral("SURATOLD5"));
}

// ---- Distance --------------------------------------------------------------------------------

class CityDistance : public Cities {
protected:
    // Sends the distance requests to a local stub: its address is written to a services file, the
    // environment variable names that file, and the settings are read again.
    void SetUp() override
    {
        Cities::SetUp();
        http::setTimeoutCap(1500);
        const QString path = cfg.filePath(QStringLiteral("services.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[gst]\nhost=%1\n").arg(stub.base()).toUtf8());
        // Closed before the reload, so that the buffered text is on disk when the file is read.
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Set ahead of reload(), which has to see the new path.
        qputenv("ZAV_SERVICES_FILE", path.toLocal8Bit());
        installcfg::reload();
    }
    void TearDown() override
    {
        http::setTimeoutCap(0);
        // The variable goes first and the reload follows, so the stub's address does not stay in
        // the settings for later tests.
        qunsetenv("ZAV_SERVICES_FILE");
        installcfg::reload();
        Cities::TearDown();
    }
    // Both members live as long as the test object. The file and the stub are therefore still
    // there while TearDown reloads, and the directory is removed afterwards.
    QTemporaryDir cfg;
    HttpStub stub;
};

// A reply is a run of items parted by ##, each a key and a value parted by ::. The value of the
// fifth item counts as the distance whatever comes before it, and the label shows the reply as
// "key = value" pairs whether or not it was taken.
TEST_F(CityDistance, FifthItemOfTheReplyIsTheDistance)
{
    auto e = cityEntry(true);
    QLineEdit* kms = box(e.get(), QStringLiteral("txtkms"));
    box(e.get(), QStringLiteral("txtpin"))->setText(QStringLiteral("395003"));
    // The refused replies each lack a usable fifth value in their own way: no items at all, only
    // four items, an empty value, and a word in place of a number.
    struct Case {
        const char* reply;
        bool taken;
        const char* shown;
    } cases[] = {
        {"a::1##b::2##c::3##d::4##KMS::123.9", true, "a = 1,  b = 2,  c = 3,  d = 4,  KMS = 123.9"},
        {"Error", false, "Error"},
        {"a::1##b::2##c::3##d::4", false, "a = 1,  b = 2,  c = 3,  d = 4"},
        {"a::1##b::2##c::3##d::4##KMS::", false, "a = 1,  b = 2,  c = 3,  d = 4,  KMS = "},
        {"a::1##b::2##c::3##d::4##KMS::far", false, "a = 1,  b = 2,  c = 3,  d = 4,  KMS = far"},
        {"a::1##b::2##c::3##d::4##KMS::4321", true, "a = 1,  b = 2,  c = 3,  d = 4,  KMS = 4321"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        responder.clear();
        // A marker value: after a refused reply it must still be there, so a failed request never
        // wipes a distance the clerk had entered.
        kms->setText(QStringLiteral("7"));
        // The stub needs its answer queued before getDistance() sends the request.
        stub.push(200, c.reply);
        EXPECT_EQ(e->getDistance(), c.taken);
        EXPECT_EQ(e->replyLabel()->text(), QString::fromLatin1(c.shown));
        if (c.taken) {
            EXPECT_TRUE(responder.texts().isEmpty());
        } else {
            EXPECT_EQ(responder.texts(), QStringList{kDistanceError});
            EXPECT_EQ(kms->text(), QStringLiteral("7"));
        }
    }
    // The last case leaves 4321 in the box. Fetching does not apply the limit of 4000; only the
    // save does.
    EXPECT_EQ(kms->text(), QStringLiteral("4321"));    // shown; the save refuses it
    EXPECT_EQ(stub.seen.last().param(QStringLiteral("PINCODE_FROM")), QStringLiteral("395003"));
    responder.clear();
    // A name is needed here, or the save would stop at the blank-name check and never reach the
    // distance.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("FAR"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{kCityTooFar});
}

TEST_F(CityDistance, PinCodesMustBeProperBeforeAsking)
{
    auto e = cityEntry(true);
    // The leading blank is trimmed before use, so the message shows 395003 without it. What makes
    // this request improper is the company's PIN, emptied on the next line.
    box(e.get(), QStringLiteral("txtpin"))->setText(QStringLiteral(" 395003"));
    setSetting(QStringLiteral("CCITYPIN"), SettingValue::text(QString()));
    EXPECT_FALSE(e->getDistance());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Company Pin:, and City Pin:395003 not proper")});
    setSetting(QStringLiteral("CCITYPIN"), SettingValue::text(QStringLiteral("395003")));
    // Three ways to be improper: too short, six digits that are all zero, and six characters that
    // are not digits.
    for (const char* pin : {"3950", "000000", "ABCDEF"}) {
        responder.clear();
        box(e.get(), QStringLiteral("txtpin"))->setText(QString::fromLatin1(pin));
        EXPECT_FALSE(e->getDistance()) << pin;
        EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Company Pin:395003, and City Pin:%1 not proper").arg(QLatin1String(pin))});
    }
    // The check comes before any traffic: the stub has seen no request, and the reply label still
    // shows its starting dot.
    EXPECT_TRUE(stub.seen.isEmpty());
    EXPECT_EQ(e->replyLabel()->text(), QStringLiteral("."));
}

// ---- Directory -------------------------------------------------------------------------------

TEST_F(Cities, DirectorySearchConditionsAndOrder)
{
    // Three places under 3950, one in Pune and one in Bhopal. Bhopal's state is spelt differently
    // from the name in mstates, and one place has both SQL wildcards in its name.
    directory(QStringLiteral("('Surat H.O', 395003, 'Surat', 'GUJARAT'), ('Athwa', 395001, 'Surat', 'GUJARAT'), "
                             "('Pune City', 411001, 'Pune', 'MAHARASHTRA'), ('Bhopal', 462001, 'Bhopal', 'Madhya Pradesh State'), "
                             "('Ab%_c', 395010, 'Surat', 'GUJARAT')"));
    auto e = cityEntry(true);
    // Looks the result set up by name on each call, so it sees the rows of the latest search. Its
    // rows count from 1, and a set that is not there yields an empty list.
    auto names = [&e] {
        QStringList out;
        ResultSet* r = rs(QStringLiteral("citydir"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, QStringLiteral("name")).toString();
        return out;
    };
    EXPECT_EQ(e->directoryRows(), 0);
    // Two letters do not search, the third one does. Only the place name is compared: SUR leaves
    // out Athwa although its district is Surat.
    e->searchBox()->setText(QStringLiteral("SU"));
    EXPECT_EQ(e->directoryRows(), 0);
    e->searchBox()->setText(QStringLiteral("SUR"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Surat H.O")});
    // Typed wildcards are plain characters.
    e->searchBox()->setText(QStringLiteral("%_C"));
    // Taken as wildcards, %_C would also have found Pune City, which has a character before its C.
    // Likewise A%C below would have matched Ab%_c, but finds nothing as plain text.
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ab%_c")});
    e->searchBox()->setText(QStringLiteral("A%C"));
    EXPECT_EQ(e->directoryRows(), 0);

    // One to three PIN digits: the whole directory, by state, PIN and place; the search text goes.
    e->pinFilterBox()->setText(QStringLiteral("39"));
    EXPECT_TRUE(e->searchBox()->text().isEmpty());
    // The two digits do not filter yet, so Bhopal and Pune are listed as well. GUJARAT comes first
    // with its PINs 395001, 395003 and 395010, then Madhya Pradesh, then MAHARASHTRA.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Athwa"), QStringLiteral("Surat H.O"), QStringLiteral("Ab%_c"),
                                    QStringLiteral("Bhopal"), QStringLiteral("Pune City")}));
    // From the fourth digit on, the PIN is compared from its start: 3950 keeps 395001, 395003 and
    // 395010.
    e->pinFilterBox()->setText(QStringLiteral("3950"));
    EXPECT_EQ(e->directoryRows(), 3);
    // An empty PIN box ends the listing altogether instead of going back to the whole directory.
    e->pinFilterBox()->clear();
    EXPECT_EQ(e->directoryRows(), 0);

    // District: only past three letters; state: the filter picker's state.
    e->districtFilter()->setChecked(true);
    // Three letters are still too few, so all five rows are shown; the fourth letter brings it
    // down to Pune.
    e->districtFilterBox()->setText(QStringLiteral("PUN"));
    EXPECT_EQ(e->directoryRows(), 5);
    e->districtFilterBox()->setText(QStringLiteral("PUNE"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Pune City")});
    e->districtFilter()->setChecked(false);
    EXPECT_TRUE(e->districtFilterBox()->text().isEmpty());
    // The picker holds MADHYA PRADESH while the directory row says Madhya Pradesh State, so the
    // filter cannot be asking for equal names.
    e->stateFilterPicker()->setSeleval(23);
    e->stateFilter()->setChecked(true);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Bhopal")});

    // Pick: PIN, district in capitals, and the first state by name sharing five letters.
    e->directoryGrid()->setCurrentRow(0);
    ASSERT_TRUE(e->pickDirectoryRow());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtpin"))->text(), QStringLiteral("462001"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtdisct"))->text(), QStringLiteral("BHOPAL"));
    // MADHYA PRADESH and MADHYA X share the five letters MADHY with the row's state. The first by
    // name wins, which is 23 and not 40.
    EXPECT_EQ(lookupId(e->statePicker()), 23);
    EXPECT_EQ(box(e.get(), QStringLiteral("txttincode"))->text(), QStringLiteral("23"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtpstate"))->text(), QStringLiteral("MADHYA PRADESH"));
    // The pick leaves the city's name alone; that stays for the clerk to type.
    EXPECT_TRUE(box(e.get(), QStringLiteral("txtname"))->text().isEmpty());
}

TEST_F(Cities, EditOpensTheDirectoryOnTheStoredPin)
{
    directory(QStringLiteral("('Surat H.O', 395003, 'Surat', 'GUJARAT'), ('Pune City', 411001, 'Pune', 'MAHARASHTRA')"));
    const qint64 withPin = addCity("SURAT", "395003", "SURAT", 24, 10);
    // A city without a PIN has nothing to filter on, so its edit opens the directory with a search
    // on its name.
    const qint64 without = addCity("PUNE CITY", "", "", 0, 0);
    auto e = cityEntry(false, withPin);
    EXPECT_TRUE(e->pinFilter()->isChecked());
    EXPECT_EQ(e->pinFilterBox()->text(), QStringLiteral("395003"));
    EXPECT_EQ(e->directoryRows(), 1);
    e.reset();      // its grid's rows go with it
    e = cityEntry(false, without);
    EXPECT_FALSE(e->pinFilter()->isChecked());
    EXPECT_EQ(e->searchBox()->text(), QStringLiteral("PUNE CITY"));
    EXPECT_EQ(e->directoryRows(), 1);
}

TEST_F(Cities, DirectoryReadsPagesOf500)
{
    // The recursive query below counts up to 1200, so the session's limit on iterations is raised
    // first in case it is set lower.
    ok("SET SESSION max_recursive_iterations = 100000");
    // Makes P1 to P1200 with the PINs 100001 to 101200. All share one state, so the listing order
    // follows the PIN.
    ok(QStringLiteral("INSERT INTO %1.citydata (name, pincode, Districtname, statename) "
                      "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 1200) "
                      "SELECT CONCAT('P', n), 100000 + n, 'D', 'S' FROM s").arg(s_dirDb));
    auto e = cityEntry(true);
    // A single digit lists the whole directory, which is the widest search there is.
    e->pinFilterBox()->setText(QStringLiteral("1"));
    EXPECT_EQ(e->directoryRows(), 500);
    // Each call adds to the rows already there: 500, then 1000, then the last 200. It returns true
    // as long as it brought something, so the call after the last page returns false.
    EXPECT_TRUE(e->moreDirectoryRows());
    EXPECT_EQ(e->directoryRows(), 1000);
    EXPECT_TRUE(e->moreDirectoryRows());
    EXPECT_EQ(e->directoryRows(), 1200);
    EXPECT_FALSE(e->moreDirectoryRows());
    ResultSet* r = rs(QStringLiteral("citydir"));
    // The last row carrying the highest PIN, together with the count of 1200, shows that the pages
    // neither overlap nor skip.
    EXPECT_EQ(r->valueAt(1200, QStringLiteral("pincode")).toString(), QStringLiteral("101200"));
}

// ---- List and city-fill ------------------------------------------------------------------------

TEST_F(Cities, ListShowsTheStateCodeAndPrints)
{
    addCity("SURAT", "395003", "SURAT", 24, 10);
    addCity("NOWHERE", "", "", 0, 0);
    // Set by hand because addCity has no argument for this flag.
    ok("UPDATE marea SET is_secpolicy = 1 WHERE name = 'SURAT'");
    auto l = list<mascity>(QStringLiteral("mascity"));
    ASSERT_EQ(l->rowCount(), 2);
    ResultSet* r = l->rows();
    // The list is in name order, so NOWHERE is row 1 and SURAT row 2. NOWHERE has state 0, which
    // matches no state, yet it keeps its line and shows an empty code.
    EXPECT_EQ(r->valueAt(2, QStringLiteral("secpolicy")).toString(), QStringLiteral("Yes"));
    EXPECT_EQ(r->valueAt(2, QStringLiteral("tincode")).toString(), QStringLiteral("24"));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("secpolicy")).toString(), QStringLiteral("No"));
    EXPECT_EQ(r->valueAt(1, QStringLiteral("tincode")).toString(), QString());
    xmlobj rep;
    ASSERT_TRUE(buildListReport(mascity::listReport(), QStringLiteral("mascity"), rep));
    const ListReport def = mascity::listReport();
    EXPECT_EQ(def.columns.size(), 5);
    EXPECT_EQ(def.pageLines, 52);
    EXPECT_TRUE(def.landscape);

    // Del hands the trimmed name over.
    l->chooseRow(1);
    QString merger;
    // Registered before deleteEntry(), which opens the merge screen modally and does not return
    // until that closes. The handler notes what was opened and then clicks Exit to let the test go
    // on.
    zavtest::whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
        merger = d->objectName() + u' ' + d->recordName();
        d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    });
    l->deleteEntry();
    EXPECT_EQ(handover().name21, QStringLiteral("SURAT"));
    EXPECT_EQ(merger, QStringLiteral("mascitydel_mrg SURAT"));
}

TEST_F(Cities, CityFillGivesTheStateAndOutOfState)
{
    const qint64 surat = addCity("SURAT", "395003", "SURAT", 24, 10);
    const qint64 pune = addCity("PUNE", "411001", "PUNE", 27, 150);
    const qint64 none = addCity("NOWHERE", "1", "X", 0, 0);
    // Text fields are joined with bars so that one comparison covers them all and also shows a
    // value that ended up in the wrong field.
    CityFill f = cityFill(surat);
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.name + u'|' + f.disct + u'|' + f.pin + u'|' + f.stateName + u'|' + f.tincode, QStringLiteral("SURAT|SURAT|395003|GUJARAT|24"));
    EXPECT_EQ(f.kms, 10);
    EXPECT_FALSE(f.outOfState);
    EXPECT_TRUE(cityFill(pune).outOfState);
    // A city without a state is still found, and counts as out of state because its state is not
    // the company's.
    f = cityFill(none);
    EXPECT_TRUE(f.found && f.outOfState && f.stateName.isEmpty());
    EXPECT_FALSE(cityFill(0).found);
    // Lookup by name ignores case and outer blanks but wants the whole name, so PUN does not find
    // PUNE.
    EXPECT_EQ(cityFillByName(QStringLiteral(" pune ")).id, pune);
    EXPECT_FALSE(cityFillByName(QStringLiteral("PUN")).found);
}

// A clerk types a new city on a server whose directory is missing, then on one where start-up
// made it empty: the keys all reach their boxes, no message box comes, the note says once that
// the directory is empty, and the city is stored upper-cased.
TEST_F(Cities, TypingACityWithoutADirectoryLosesNoKey)
{
    const QString missing = ctx().compdatabase + QStringLiteral("_nodir");
    // Clears what an earlier run may have left, since the first half of the test needs the
    // database not to exist.
    ok(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(missing));
    // Goes through real key events and window focus, because setText() would hide a key lost to
    // another widget. The result of the save is not seen here; the callers read it back from
    // marea.
    const auto typeCity = [this](const char* name, const char* pin) {
        auto e = cityEntry(true);
        e->show();
        // Focus and key events need a window that is on screen and active.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        e->activateWindow();
        QApplication::setActiveWindow(e.get());
        QLineEdit* nameBox = box(e.get(), QStringLiteral("txtname"));
        nameBox->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(nameBox, QLatin1String(name));
        EXPECT_EQ(e->searchBox()->text(), QString::fromLatin1(name).toUpper());
        // From here the keys go to whichever widget has the focus, not to a named box. If a search
        // or a message took the focus away, the PIN would be missing from txtpin below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(pin));
        EXPECT_EQ(box(e.get(), QStringLiteral("txtpin"))->text(), QLatin1String(pin));
        EXPECT_EQ(e->directoryNote()->text(), QStringLiteral("The post office directory is empty"));
        EXPECT_EQ(e->directoryRows(), 0);
        QPushButton* save = e->findChild<QPushButton*>(QStringLiteral("cmdsave"));
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
        e->close();
    };
    city::setDirectoryDatabase(missing);
    typeCity("mumbai", "400001");
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(name, '|', pin) FROM marea")), QStringLiteral("MUMBAI|400001"));

    // The first city has to go, or typing mumbai again would be refused as a duplicate.
    ok("DELETE FROM marea");
    // Runs the start-up step on a connection of its own. The directory then exists but holds no
    // rows, and the form must behave just as it did without one.
    const int server = zavtest::openConnection();
    ensureCityDb(server);
    Connection::close(server);
    typeCity("mumbai", "400001");
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(name, '|', pin) FROM marea")), QStringLiteral("MUMBAI|400001"));
    ok(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(missing));
    // Gives the later tests the suite's own directory back.
    city::setDirectoryDatabase(s_dirDb);
}

TEST_F(Cities, EntryWithASearchResultOnScreen)
{
    // Without this variable no picture is saved, but the search and the pick are still checked.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    directory(QStringLiteral("('Surat H.O', 395003, 'Surat', 'GUJARAT'), ('Surat City', 395001, 'Surat', 'GUJARAT'), "
                             "('Suratgarh', 335804, 'Ganganagar', 'RAJASTHAN'), ('Surathkal', 575014, 'Dakshina Kannada', 'KARNATAKA')"));
    auto e = cityEntry(true);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    // Typing in the name box drives the directory search as well, so the full name brings up all
    // four places that begin with it.
    QTest::keyClicks(box(e.get(), QStringLiteral("txtname")), QStringLiteral("SURAT"));
    EXPECT_EQ(e->directoryRows(), 4);
    e->directoryGrid()->setCurrentRow(1);
    ASSERT_TRUE(e->pickDirectoryRow());
    if (!dir.isEmpty()) {
        // Gives the window time to paint the picked values before it is grabbed.
        QTest::qWait(300);
        EXPECT_TRUE(e->grab().save(dir + QStringLiteral("/city-entry.png")));
    }
    e->close();
}

} // namespace
