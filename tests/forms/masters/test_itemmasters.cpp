// The item masters on a company-year database: blank names, same names, the state after an add
// and the first refusing use of a delete over every member; "User Detail"; and what contractors,
// units, consumable products and colour numbers do beyond the pattern.
#include "registry.h"
#include "dates.h"
#include "dropdownlst.h"
#include "env.h"
#include "handover.h"
#include "itemscreens.h"
#include "lookups.h"
#include "masterfixture.h"
#include "masterscreens.h"
#include "resultset.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>
#include <cstdlib>
#include <ctime>

namespace {

// Masters and the tables whose rows refer to them, emptied before each test and again before each
// case of the delete test. mmarka is not among them, so the test that needs it clears it itself.
const char* const kTables[] = {"mcont", "mgrp", "mcmpny", "munit", "mproc", "mcprd", "mpack", "mcompi",
                               "mgdwn", "mstkstag", "mchart", "mclr", "mprd", "tjboml", "tfboml", "tjcstk", "tjcstkl",
                               "toprl", "topcl", "twsll", "topenl", "tslsl", "mstcat"};

// Fixture for the item masters' lists and entries. Each test starts on emptied tables with screens
// shown, drives a list or entry directly, and reads back both the messages caught by the responder
// and the rows stored.
class ItemMasters : public MasterScreens {
public:
    // This hides the base's function of the same name, so the base has to be called by hand.
    // envset goes first, so that the fixed lists are filled before the rest of the suite's set-up
    // runs.
    static void SetUpTestSuite()
    {
        envset();   // the fixed lists of unit kinds and process types, as at start-up
        MasterScreens::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        // Several tests look at isVisible and at where the focus is, which means nothing for a
        // window that was not shown.
        showScreens = true;
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // Takes a plain literal and hides the base's function of that name, which wants a QString.
    static QLineEdit* box(QWidget* w, const char* name) { return MasterScreens::box(w, QString::fromLatin1(name)); }
};

// ---- The members ------------------------------------------------------------------------------

enum class Same { Warn, Refuse };

// What the shared test expects of one entry screen. Warn means that a second row with the same
// name is stored after a message; Refuse means that it is not stored.
struct Member {
    const char* entry;
    const char* table;
    const char* blank;          // the refusal of a blank name; nullptr: a blank name is stored
    const char* blankTitle;
    Same same;
    // Must be "" and not nullptr when there is no such box, because the test looks at its first
    // character.
    const char* kept;           // a box that keeps its text after an add ("" none)
    // Left empty for most members; the test checks for that before calling it.
    std::function<void(QDialog*)> prepare;   // what a save needs besides the name
};

// Picks the first item of a combo box that starts with nothing chosen. It expects the combo to
// exist and to have at least one item.
void chooseFirst(QDialog* e, const char* combo)
{
    e->findChild<QComboBox*>(QString::fromLatin1(combo))->setCurrentIndex(0);
}

// Titles and texts are compared letter by letter, so "ZAV:Error" and "ZAV::Error", or "Not
// Allowed" and "not allowed", are different expectations and must stay as each screen words them.
// Where blank is nullptr, blankTitle is not read.
const Member kMembers[] = {
    {"mascontadd", "mcont", "Blank Not Allowed", "ZAV:Error", Same::Warn, "txtcity", {}},
    {"masfomadd", "mgrp", "Blank name not allowed", "ZAV::Error", Same::Warn, "txtsdesc", {}},
    {"mascmpadd", "mcmpny", "Blank name not allowed", "ZAV::Error", Same::Warn, "", {}},
    {"masunitadd", "munit", "Blank name not allowed", "ZAV::Error", Same::Refuse, "",
     [](QDialog* e) { chooseFirst(e, "cmbutype"); }},
    {"masprocadd", "mproc", "Blank Name Not Allowed", "ZAV:Error", Same::Warn, "", {}},
    {"masconsprdadd", "mcprd", "Blank Name Not Allowed", "ZAV:Error", Same::Warn, "txtpack", {}},
    {"maspackadd", "mpack", nullptr, nullptr, Same::Refuse, "txtrate", {}},
    {"mascompiadd", "mcompi", nullptr, nullptr, Same::Refuse, "txttpcs_to", {}},
    {"masgdwnadd", "mgdwn", nullptr, nullptr, Same::Warn, "", {}},
    {"mascstkstageadd", "mstkstag", nullptr, nullptr, Same::Warn, "txtstname", {}},
    {"maschartadd", "mchart", nullptr, nullptr, Same::Refuse, "", {}},
    {"mascoloradd", "mclr", "Blank Name Not Allowed", "ZAV:Error", Same::Warn, "", {}},
};

} // namespace

// Takes each entry through four names in turn on one open screen: blanks only, "ABC " with a
// trailing space, "ABC" again, and "abc". The order matters, as each row count builds on the saves
// before it.
TEST_F(ItemMasters, EveryMemberTestsBlankAndSameNamesAndKeepsTheOtherFieldsAfterAnAdd)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.entry);
        responder.clear();
        const QString table = QString::fromLatin1(m.table);
        auto e = entry(QString::fromLatin1(m.entry), true);
        ASSERT_TRUE(e);
        // Once is enough for all the saves that follow, because the unit entry keeps its chosen
        // type after an add.
        if (m.prepare) m.prepare(e.get());
        QLineEdit* name = box(e.get(), "txtname");
        QLineEdit* kept = *m.kept ? box(e.get(), m.kept) : nullptr;
        // A digit is used because these boxes include rates and piece counts as well as cities and
        // descriptions.
        if (kept) kept->setText(QStringLiteral("7"));
        // Two spaces rather than an empty text, so the refusal has to come from a test that
        // ignores blanks. Members that take a blank name are not saved at this point, which keeps
        // their tables empty too.
        name->setText(QStringLiteral("  "));
        if (m.blank) {
            EXPECT_FALSE(e->save());
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(m.blank));
            EXPECT_EQ(responder.shown()[0].title, QString::fromLatin1(m.blankTitle));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
            responder.clear();
        }
        // The trailing space is there on purpose: the "ABC" typed next must still be recognised as
        // the same name.
        name->setText(QStringLiteral("ABC "));
        ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
        // After an add from the list the screen stays, the name emptied and the rest kept.
        EXPECT_EQ(e->result(), 0);
        // The three members named here may fill the name again after an add, so for them this
        // check passes whatever the box holds.
        EXPECT_TRUE(name->text().isEmpty() || m.entry == std::string("masconsprdadd") || m.entry == std::string("masprocadd")
                    || m.entry == std::string("mascoloradd"));
        if (kept) {
            EXPECT_EQ(kept->text().trimmed(), QStringLiteral("7"));
        }
        name->setText(QStringLiteral("ABC"));
        // save returns true for a member that only warns and false for one that refuses, while the
        // message is the same for both.
        const bool saved = e->save();
        EXPECT_EQ(saved, m.same == Same::Warn);
        EXPECT_TRUE(responder.sawText(QStringLiteral("ABC Already Exists")));
        EXPECT_EQ(responder.shown().last().title, QStringLiteral("Duplicate Entry"));
        // TRIM makes the count independent of whether the first row was stored with its trailing
        // space. The total is 2 where the second save went through and 1 where it was refused.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRIM(name) = 'ABC'").arg(table)),
                  m.same == Same::Warn ? 2 : 1);
        if (m.same == Same::Refuse) {
            // After a refusal the typed name must still be there for the user to correct.
            EXPECT_EQ(name->text(), QStringLiteral("ABC"));
        }
        // Letter case makes another name.
        responder.clear();
        // Even members that refuse a repeated name must store this one, so the comparison has to
        // respect letter case whatever the table's collation does.
        name->setText(QStringLiteral("abc"));
        EXPECT_TRUE(e->save());
        EXPECT_FALSE(responder.sawText(QStringLiteral("Already Exists")));
    }
}

namespace {

// One delete to try: the list, the master row with id 7, the rows that use it, and the message
// expected. uses and shown are "" rather than nullptr when there is nothing, as the test looks at
// their first character.
struct Use {
    const char* list;
    const char* master;         // the master row: id 7
    const char* uses;           // the rows that name it
    const char* shown;          // "" when the delete goes through
};

// Cases with rows in several tables fix the order of the checks: a group used by a product and a
// consumable reports the product alone. Trailing spaces count. "Stock Entries " comes from tjcstk
// and "Stock Entries" from tjcstkl, and a stage named only in id_mstage_out does not stop the
// delete.
const Use kUses[] = {
    {"masfom", "INSERT INTO mgrp (id, name) VALUES (7, 'G')",
     "INSERT INTO mprd (name, id_mgrp) VALUES ('P', 7); INSERT INTO mcprd (name, id_mgrp) VALUES ('C', 7)",
     "This Entry Link with 1 Products"},
    {"masfom", "INSERT INTO mgrp (id, name) VALUES (7, 'G')",
     "INSERT INTO mcprd (name, id_mgrp) VALUES ('C', 7), ('D', 7)", "This Entry Link with 2 Consumable Products"},
    {"mascmp", "INSERT INTO mcmpny (id, name) VALUES (7, 'M')", "INSERT INTO mprd (name, id_mcmpny) VALUES ('P', 7)",
     "This Entry Link with 1 Model Masters "},
    {"masproc", "INSERT INTO munit (id, name) VALUES (3, 'U'); INSERT INTO mproc (id, name, id_munit) VALUES (7, 'JET 1', 3)",
     "INSERT INTO tjboml (uid, id_mproc) VALUES (1, 7); INSERT INTO tfboml (uid, id_mproc) VALUES (1, 7), (2, 7)",
     "This Entry Link with 1 Jet/Jiger Batches"},
    {"masproc", "INSERT INTO munit (id, name) VALUES (3, 'U'); INSERT INTO mproc (id, name, id_munit) VALUES (7, 'JET 1', 3)",
     "INSERT INTO tfboml (uid, id_mproc) VALUES (1, 7)", "This Entry Link with 1 Dozuzozoz Batches"},
    {"mascstkstage", "INSERT INTO mstkstag (id, name) VALUES (7, 'S')",
     "INSERT INTO tjcstk (id_mstage) VALUES (7); INSERT INTO tjcstkl (id_mstage) VALUES (7), (7)",
     "This Entry Link with 1 Stock Entries "},
    {"mascstkstage", "INSERT INTO mstkstag (id, name) VALUES (7, 'S')",
     "INSERT INTO tjcstk (id_mstage_out) VALUES (7); INSERT INTO tjcstkl (id_mstage) VALUES (7)",
     "This Entry Link with 1 Stock Entries"},
    {"mascstkstage", "INSERT INTO mstkstag (id, name) VALUES (7, 'S')", "INSERT INTO tjcstk (id_mstage_out) VALUES (7)", ""},
    {"masgdwn", "INSERT INTO mgdwn (id, name) VALUES (7, 'G')",
     "INSERT INTO toprl (uid, id_mgdwn) VALUES (1, 7); INSERT INTO topcl (uid, id_mgdwn) VALUES (1, 7)",
     "This Entry Link with 1 Purchase Bills "},
    {"masgdwn", "INSERT INTO mgdwn (id, name) VALUES (7, 'G')", "INSERT INTO topcl (uid, id_mgdwn) VALUES (1, 7)",
     "This Entry Link with 1 Purchase Challan"},
    {"mascompi", "INSERT INTO mcompi (id, name) VALUES (7, 'BAG')",
     "INSERT INTO twsll (uid, id_mcomp) VALUES (1, 7); INSERT INTO topenl (uid, id_mcomp) VALUES (1, 7);"
     "INSERT INTO tslsl (uid, id_mcomp) VALUES (1, 7)",
     "This Entry Link with 1 Credit/Debit Notes"},
    {"mascompi", "INSERT INTO mcompi (id, name) VALUES (7, 'BAG')", "INSERT INTO tslsl (uid, id_mcomp) VALUES (1, 7)",
     "This Entry Link with 1 Sales Bills"},
    {"masCONT", "INSERT INTO mcont (id, name) VALUES (7, 'RAJU')", "INSERT INTO tjboml (uid, id_mcont) VALUES (1, 7)",
     "This Entry Link with 1 Lines of tjbomh"},
    {"masunit", "INSERT INTO munit (id, name) VALUES (7, 'DYEING HOUSE')", "INSERT INTO mproc (name, id_munit) VALUES ('JET 1', 7)",
     "This Entry Link with 1 Processes"},
    {"masunit", "INSERT INTO munit (id, name) VALUES (7, 'DYEING HOUSE')", "", ""},
};

} // namespace

// Runs each case on fresh tables: insert the master and its uses, choose row 7, answer Yes, then
// see whether the row is still there.
TEST_F(ItemMasters, DeletesStopAtTheFirstUseInOrder)
{
    for (const Use& u : kUses) {
        SCOPED_TRACE(u.shown);
        // Emptied for each case and not only in SetUp, because all cases use id 7 and a use left
        // by one would stop the delete of the next.
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ok(QString::fromLatin1(u.master));
        if (*u.uses) ok(QString::fromLatin1(u.uses));
        auto l = list(QString::fromLatin1(u.list));
        ASSERT_TRUE(l);
        // The row has to be listed before it can be deleted. That is why the process cases also
        // insert unit 3: a process whose unit does not exist is left out of the list.
        ASSERT_TRUE(l->chooseId(7));
        responder.clear();
        responder.push(msg::Answer::Yes);
        l->deleteEntry();
        const QString table = l->def().table;
        if (*u.shown) {
            // Exactly two messages, the question and the refusal: the first use found ends the
            // checks, so later tables add no message of their own.
            ASSERT_EQ(responder.shown().size(), 2) << qPrintable(responder.texts().join(u'|'));
            EXPECT_EQ(responder.shown()[1].text, QString::fromLatin1(u.shown));
            EXPECT_EQ(responder.shown()[1].title, QStringLiteral("Deletion Aborted"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 7").arg(table)), 1);
        } else {
            // With no use found the row is really gone; the messages are not compared in this
            // case.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 7").arg(table)), 0);
        }
    }
}

// Edit, Del and "User Detail" of an empty list do nothing once the rights check has passed.
TEST_F(ItemMasters, EmptyListsIgnoreEditDeleteAndUserDetail)
{
    for (const char* name : {"masCONT", "masfom", "mascmp", "masunit", "maspack", "mascompi", "masgdwn", "mascstkstage", "maschart"}) {
        SCOPED_TRACE(name);
        auto l = list(QString::fromLatin1(name));
        ASSERT_TRUE(l);
        responder.clear();
        l->editEntry();
        l->deleteEntry();
        l->userDetail();
        // Not even the delete question may appear, as there is no row to ask about.
        EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    }
}

// Stores the same wall-clock time under two time zones and expects the same text for every list,
// so neither saving nor showing a stamp may shift it by the zone's offset.
TEST_F(ItemMasters, UserDetailReadsTheSameUnderEveryZone)
{
    const char* tz = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be good after setenv. The pointer
    // itself is later tested only for null, to tell an unset TZ from one that was set.
    const std::string saved = tz ? tz : "";
    for (const char* zone : {"Asia/Kolkata", "UTC"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ at once; without it the conversions could go on
        // using the earlier zone.
        tzset();
        // Worked out inside the loop, after the zone has changed, so that each zone is tested with
        // a stamp made under it.
        const QString added = QString::number(TIMESTAMP(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
        for (const char* name : {"masCONT", "masfom", "mascmp", "masunit", "masproc", "masconsprd", "maspack", "mascompi", "masgdwn",
                                 "mascstkstage", "maschart"}) {
            SCOPED_TRACE(name);
            auto l = list(QString::fromLatin1(name));
            ASSERT_TRUE(l);
            const QString table = l->def().table;
            // Id 5 is inserted again under the second zone, so the row of the first pass has to
            // go.
            ok(QStringLiteral("DELETE FROM %1").arg(table));
            // The process list shows only processes that have a unit. The unit stays from one zone
            // to the next, and the ON DUPLICATE KEY part turns the second insert into no change.
            if (table == u"mproc") ok("INSERT INTO munit (id, name) VALUES (1, 'U') ON DUPLICATE KEY UPDATE name = name");
            // Places 2 and 5 are filled only for mproc, adding id_munit and its value 1; for the
            // other tables they are empty. No edit user or time is given, which the text expected
            // below relies on.
            ok(QStringLiteral("INSERT INTO %1 (id, name, id_uadd, uaddtime%2) VALUES (5, 'ONE', %3, %4%5)")
                   .arg(table, table == u"mproc" ? QStringLiteral(", id_munit") : QString(), sqlq(ramesh), sqlq(added),
                        table == u"mproc" ? QStringLiteral(", 1") : QString()));
            // The list was read before the row was inserted, so it has to be read again before id
            // 5 can be chosen.
            l->refreshList();
            ASSERT_TRUE(l->chooseId(5));
            responder.clear();
            l->userDetail(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Info"));
            // 14:07:09 must read 02:07:09 PM in both zones. The missing edit reads as midnight of
            // 01/01/1970 in both; zero seconds turned into Kolkata time would show 05:30:00 AM
            // instead.
            EXPECT_EQ(responder.shown()[0].text,
                      QStringLiteral("Added By :RAMESH, 05/03/2024 02:07:09 PM\nEdited By :, 01/01/1970 12:00:00 AM"));
        }
    }
    // Puts TZ back as it was, and removes it if it was not set, since an empty TZ is not the same
    // as none. The environment is shared with the tests that run later in this process.
    if (tz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// ---- Contractors ---------------------------------------------------------------------------------

TEST_F(ItemMasters, ContractorListAndAddsFromTheListAndFromALookup)
{
    ok("INSERT INTO mcont (name, city, shrtnm) VALUES ('ZED', 'SURAT', 'Z'), ('ABDUL', 'VAPI', 'A')");
    auto l = list(QStringLiteral("masCONT"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->def().listTitle, QStringLiteral("Contracter NAME & CITY"));
    ASSERT_EQ(l->rowCount(), 2);
    // ABDUL was inserted second but is listed first, so the list sorts by name. valueAt counts
    // rows from 1, while chooseRow counts from 0.
    EXPECT_EQ(l->rows()->valueAt(1, QStringLiteral("name")).toString(), QStringLiteral("ABDUL"));

    auto e = entry(QStringLiteral("mascontadd"), true);
    const std::pair<const char*, const char*> typed[] = {{"txtname", "RAMU"}, {"txtcity", "SURAT"}, {"txtshrtnm", "RM"}, {"txtphone", "123"}};
    for (const auto& [b, t] : typed) box(e.get(), b)->setText(QString::fromLatin1(t));
    ASSERT_TRUE(e->save());
    // An add made from the list keeps the screen open with only the name emptied, so the next
    // contractor of the same city can be typed straight away.
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(box(e.get(), "txtname")->text(), QString());
    EXPECT_EQ(box(e.get(), "txtcity")->text() + box(e.get(), "txtshrtnm")->text() + box(e.get(), "txtphone")->text(),
              QStringLiteral("SURATRM123"));
    // The last part is the id of the user who added the row, filled in by the save and not by a
    // box.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, city, shrtnm, phone, id_uadd) FROM mcont WHERE name = 'RAMU'"),
              QStringLiteral("RAMU|SURAT|RM|123|") + ramesh);

    // From a lookup the screen closes after its add.
    auto f = entry(QStringLiteral("mascontadd"), true, 0, false);
    box(f.get(), "txtname")->setText(QStringLiteral("SHYAM"));
    ASSERT_TRUE(f->save());
    // The fourth argument of entry, false here, is what makes the difference: the same save that
    // kept the first screen open ends this one with Accepted.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
}

// ---- Units -----------------------------------------------------------------------------------------

TEST_F(ItemMasters, UnitTypesShowSortedAndStoreTheirPlace)
{
    auto e = entry<masunitadd>(QStringLiteral("masunitadd"), true);
    QComboBox* type = e->unitType();
    QStringList shown;
    for (int i = 0; i < type->count(); ++i) shown << type->itemText(i);
    // Sorted by name for the user. The position in this list is not what is stored, as the row
    // check further down shows.
    EXPECT_EQ(shown, (QStringList{"Dyeing", "Factory Building", "Farmatex", "Felt", "Folding", "Mercerise", "Scoring"}));
    // Nothing is chosen at first, so the user has to pick a type and cannot store the first one by
    // accident.
    EXPECT_EQ(type->currentIndex(), -1);

    box(e.get(), "txtname")->setText(QStringLiteral("FELT UNIT"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Please Select A Unit Type")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM munit"), 0);

    // Chosen by text, because the position shown differs from the number stored: "Felt" stands at
    // index 3 and is stored as 4, and "Factory Building" stands at index 1 and is stored as 7.
    type->setCurrentIndex(type->findText(QStringLiteral("Felt")));
    ASSERT_TRUE(e->save());
    // The next unit starts with the last one's type, print settings and flags.
    EXPECT_EQ(type->currentText(), QStringLiteral("Felt"));
    box(e.get(), "txtname")->setText(QStringLiteral("FACTORY"));
    type->setCurrentIndex(type->findText(QStringLiteral("Factory Building")));
    ASSERT_TRUE(e->save());
    // The second number of each row is the type. The four flags after it come from the screen, as
    // the test sets none of them, and the second unit carries the same ones as the first.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', name, utype, unitch, prntype, isunitreg, cardprnstyle) ORDER BY id) FROM munit"),
              QStringLiteral("FELT UNIT:4:1:1:1:1,FACTORY:7:1:1:1:1"));

    // An edit shows the stored type.
    const qint64 id = text("SELECT id FROM munit WHERE name = 'FACTORY'").toLongLong();
    // Opening the stored row must turn 7 back into its name; using 7 as an index would point past
    // the last of the seven items.
    auto f = entry<masunitadd>(QStringLiteral("masunitadd"), false, id);
    EXPECT_EQ(f->unitType()->currentText(), QStringLiteral("Factory Building"));

    // Every read of the list gives it the focus, the one after a delete answered No included.
    auto l = list(QStringLiteral("masunit"));
    // The focus is first put on the Del button, so that finding it on the list afterwards proves
    // that the read moved it there.
    l->button(QStringLiteral("cmddel"))->setFocus();
    responder.push(msg::Answer::No);
    l->deleteEntry();
    EXPECT_EQ(l->focusWidget(), static_cast<QWidget*>(l->listBox()->list1()));
}

// ---- Consumable products -----------------------------------------------------------------------

TEST_F(ItemMasters, ConsumableAddStartsFromTheNewestAndTestsFactorAndCode)
{
    // With no consumable stored there is nothing to start from: the name is empty and the unit
    // factor begins at 1, a value the save accepts.
    auto e = entry<masconsprdadd>(QStringLiteral("masconsprdadd"), true);
    EXPECT_EQ(box(e.get(), "txtname")->text(), QString());
    EXPECT_EQ(box(e.get(), "txtstrppk")->text(), QStringLiteral("1"));
    const std::pair<const char*, const char*> typed[] = {{"txtname", "ACID"}, {"txticode", "A1"}, {"txtpack", "DRUM"},
                                                         {"txtprice", "12.50"}, {"txtpriceon", "K"}, {"txthsncode", "2915"}};
    for (const auto& [b, t] : typed) box(e.get(), b)->setText(QString::fromLatin1(t));
    ASSERT_TRUE(e->save());
    // Filled again from the row just saved, its code emptied.
    EXPECT_EQ(box(e.get(), "txtname")->text() + u'|' + box(e.get(), "txticode")->text() + u'|' + box(e.get(), "txtpack")->text() + u'|'
                  + box(e.get(), "txtprice")->text() + u'|' + box(e.get(), "txtpriceon")->text(),
              QStringLiteral("ACID||DRUM|12.50|K"));

    box(e.get(), "txtname")->setText(QStringLiteral("SODA"));
    // A zero factor is refused with this one message, so the name and code checks add nothing to
    // it.
    box(e.get(), "txtstrppk")->setText(QStringLiteral("0"));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Unit Factor zero, Not Allowed")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));

    box(e.get(), "txtstrppk")->setText(QStringLiteral("2"));
    // The trailing space does not make a new code: "A1 " clashes with the stored "A1". Unlike a
    // repeated name, a repeated code is an error and stops the save.
    box(e.get(), "txticode")->setText(QStringLiteral("A1 "));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("A1 Already Exists")});
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    // Two products may both go without a code; the same name is only warned of.
    box(e.get(), "txticode")->clear();
    // This stores the first SODA. The one after it has the same name and again no code, and gets a
    // warning but is stored as well.
    ASSERT_TRUE(e->save());
    box(e.get(), "txtname")->setText(QStringLiteral("SODA"));
    responder.clear();
    ASSERT_TRUE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("SODA Already Exists")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcprd WHERE icode = ''"), 2);
    // ACID and the two SODA rows; the two refused saves left nothing behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcprd"), 3);

    // The letters of "Price On" and "Costing On".
    responder.clear();
    QLineEdit* on = box(e.get(), "txtpriceon");
    on->setText(QStringLiteral("X"));
    EXPECT_FALSE(e->checkLetter(on));
    // A lower-case letter passes as well. The single message expected below belongs to the X, so
    // the accepted letter shows none.
    on->setText(QStringLiteral("m"));
    EXPECT_TRUE(e->checkLetter(on));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("P=PCS,M=METER,K=KG.")});
}

TEST_F(ItemMasters, ConsumableWithoutAProcessTypeNamesTheBoxAsLabelled)
{
    // With this setting on, a consumable needs a process type. It is set before the entry is
    // built, so that the screen sees it from the start.
    setSetting(QStringLiteral("COSTCENTER"), SettingValue::yesNo(true));
    auto e = entry<masconsprdadd>(QStringLiteral("masconsprdadd"), true);
    box(e.get(), "txtname")->setText(QStringLiteral("ACID"));
    responder.clear();
    EXPECT_FALSE(e->save());
    // Turned off before the first ASSERT, since a failing ASSERT would return and leave the
    // setting on for the tests that follow.
    setSetting(QStringLiteral("COSTCENTER"), SettingValue::yesNo(false));
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(responder.texts()[0], QStringLiteral("Please Select A Process Type in Maximum Used In"));
    QWidget* caption = e->findChild<QWidget*>(QStringLiteral("lblcmbptype"));
    ASSERT_TRUE(caption);
    // Compares the message with the caption on the screen, read through the text property so that
    // the kind of label does not matter. Changing only one of the two wordings fails here.
    EXPECT_TRUE(responder.texts()[0].endsWith(caption->property("text").toString().trimmed())) << qPrintable(caption->property("text").toString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mcprd"), 0);
}

TEST_F(ItemMasters, ConsumableEditKeepsWhatTheScreenDoesNotShow)
{
    // Fills columns the entry does not show, such as the old code, quantity, amount and tik. The
    // save after the rename must write only what the screen handles, or these would fall back to
    // blanks or zeros.
    ok("INSERT INTO mcprd (id, name, icode, oldcode, qty, tamt, tik, strppk, priceon) VALUES (4, 'DYE', 'D', 'OLD9', 5, 60, 'Y', 3, 'P')");
    auto e = entry<masconsprdadd>(QStringLiteral("masconsprdadd"), false, 4);
    EXPECT_EQ(box(e.get(), "txticode")->text(), QStringLiteral("D"));
    box(e.get(), "txtname")->setText(QStringLiteral("DYE RED"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, icode, oldcode, qty, tamt, tik, strppk, ptype) FROM mcprd WHERE id = 4"),
              QStringLiteral("DYE RED|D|OLD9|5.000|60.00|Y|3|0"));
}

TEST_F(ItemMasters, ConsumableFiltersAndPrintedList)
{
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'CHEM')");
    // The codes contain % and _ as ordinary characters, so a filter that passed them to LIKE
    // unescaped would find too many rows.
    ok("INSERT INTO mcprd (name, hsncode, id_mgrp, price, priceon) VALUES ('A', '52%1', 1, 10, 'K'), ('B', '5201', 1, 0, 'P'), "
       "('C', '52_1', 2, 3.5, 'M'), ('D', 'X52%', 2, 1, 'K')");
    auto l = list<masconsprd>(QStringLiteral("masconsprd"));
    ASSERT_EQ(l->rowCount(), 4);
    auto names = [&] {
        QStringList out;
        for (int i = 1; i <= l->rowCount(); ++i) out << l->rows()->valueAt(i, QStringLiteral("name")).toString();
        return out.join(u',');
    };
    // Only A and D contain the literal text "52%"; taken as a wildcard it would match all four. D,
    // with "X52%", also shows that the text may stand anywhere in the code.
    l->hsnFilter()->setText(QStringLiteral("52%"));
    l->applyFilter();
    EXPECT_EQ(names(), QStringLiteral("A,D"));
    // Likewise only C holds an underscore after 52, while an unescaped one would stand for any
    // character and match all four rows.
    l->hsnFilter()->setText(QStringLiteral("52_"));
    l->applyFilter();
    EXPECT_EQ(names(), QStringLiteral("C"));
    // Cleared first so that the group is the only filter at work. The group needs both its check
    // box and a chosen row.
    l->hsnFilter()->clear();
    l->groupFilter()->setChecked(true);
    l->groupLookup()->setSeleval(1);
    l->applyFilter();
    EXPECT_EQ(names(), QStringLiteral("A,B"));
    ASSERT_TRUE(l->chooseRow(0));
    EXPECT_EQ(l->panelText(), QStringLiteral("A|||0|0|10|K||DYES|"));

    QString file;
    ASSERT_TRUE(l->printList(&file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QStringList data;
    // readElementText leaves the reader on the closing tag, so the loop carries on with the next
    // cell. A parse error ends the loop too, and the size check below then fails.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Data") data << x.readElementText();
    // The writer trims the title lines.
    const int title = int(data.indexOf(QStringLiteral("CONSUMABLE,COLOUR/CHEMICAL LIST")));
    ASSERT_GE(title, 0) << qPrintable(data.join(u'|'));
    // Fourteen cells from the title on: two title lines, four headings, and two products of four
    // cells each. Whatever the writer puts before the title is skipped by the offset.
    ASSERT_EQ(data.size(), title + 14);
    // Cell 8 after the title is the rate of product A. It is compared as a number, because its
    // text may carry decimals, and then set to plain "10" so the whole list can be compared as
    // text.
    EXPECT_EQ(Decimal::fromString(data[title + 8]), Decimal(10));   // a number cell
    data[title + 8] = QStringLiteral("10");
    // The rate of B is 0 and is printed as an empty cell rather than as a zero.
    EXPECT_EQ(data.mid(title), (QStringList{"CONSUMABLE,COLOUR/CHEMICAL LIST", "all products", "PRODUCT", "GROUP", "RATE", "PRICE ON",
                                            "A", "DYES", "10", "K", "B", "DYES", "", "P"}));

    // An empty list prints nothing.
    l->hsnFilter()->setText(QStringLiteral("none"));
    // The group filter is still on, but no code contains "none", so the list is empty whatever the
    // group.
    l->applyFilter();
    responder.clear();
    EXPECT_FALSE(l->printList());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("No Transaction Found")});
}

TEST_F(ItemMasters, ProcessListByUnitWithItsPanel)
{
    ok("INSERT INTO munit (id, name) VALUES (1, 'ZETA UNIT'), (2, 'ALPHA UNIT')");
    // LOST names unit 9, which does not exist, so two of the three processes are listed.
    ok("INSERT INTO mproc (id, name, id_munit, ptype) VALUES (1, 'JET 1', 1, 1), (2, 'BOILER', 2, 13), (3, 'LOST', 9, 2)");
    auto l = list<masproc>(QStringLiteral("masproc"));
    ASSERT_EQ(l->rowCount(), 2);   // a process without its unit is not listed
    ASSERT_TRUE(l->chooseRow(0));
    // The panel shows the name of the unit and the words for the process type in place of their
    // numbers: 13 reads "Factory Building" and 1 reads "Jet".
    EXPECT_EQ(l->panelText(), QStringLiteral("BOILER|ALPHA UNIT|Factory Building"));
    ASSERT_TRUE(l->chooseId(1));
    EXPECT_EQ(l->panelText(), QStringLiteral("JET 1|ZETA UNIT|Jet"));
}

// ---- Colour numbers --------------------------------------------------------------------------------

TEST_F(ItemMasters, ColourGenerationChecksItsNumbersAndAddsInOneGo)
{
    ok("INSERT INTO mchart (id, name) VALUES (1, 'SHADES')");
    ok("INSERT INTO mclr (name, id_mchart) VALUES ('RED', 1), ('12A', 1), ('3', 1)");
    auto l = list<mascolor>(QStringLiteral("mascolor"));
    auto names = [&] {
        QStringList out;
        for (int i = 1; i <= l->rowCount(); ++i) out << l->rows()->valueAt(i, QStringLiteral("name")).toString();
        return out.join(u',');
    };
    // The list puts 3 before 12A, so it orders by the number at the start of the name, where plain
    // text order would put 12A first. RED, which has no number, comes before both.
    EXPECT_EQ(names(), QStringLiteral("RED,3,12A"));
    l->panelChart()->init();
    // Chart 1 is chosen here for the numbers generated below; the count further down looks only at
    // rows of that chart.
    l->panelChart()->setSeleval(1);
    struct Case { const char* from; const char* to; const char* shown; };
    // Equal numbers are refused, so the upper one must be strictly greater, and numbering cannot
    // start from zero.
    const Case refused[] = {{"1", "1", "Colour No. Upto is Required Greater than From Colour No."},
                            {"0", "5", "From Colour No. Is Zero"}};
    for (const Case& c : refused) {
        responder.clear();
        l->fromBox()->setText(QString::fromLatin1(c.from));
        l->toBox()->setText(QString::fromLatin1(c.to));
        EXPECT_FALSE(l->generate());
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(c.shown)});
    }
    // Starts from an empty table, so that the totals below come from the generated numbers alone.
    ok("DELETE FROM mclr");
    for (const char* to : {"20", "50"}) {
        l->fromBox()->setText(QStringLiteral("1"));
        l->toBox()->setText(QString::fromLatin1(to));
        responder.clear();
        ASSERT_TRUE(l->generate());
        EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Colour No. Generated")});
    }
    // The runs add 1 to 20 and then 1 to 50, 70 rows in all. Numbers already there are added
    // again: 20 is found twice and 21 once. SUM over a comparison counts the rows where it is
    // true.
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), '|', SUM(name = '20'), '|', SUM(name = '21')) FROM mclr WHERE id_mchart = 1"),
              QStringLiteral("70|2|1"));
    // The generated numbers show white.
    ASSERT_TRUE(l->chooseRow(0));
    EXPECT_EQ(l->sampleCode(), QStringLiteral("255,255,255"));

    // A refusal at the 30th number leaves the chart as it was.
    ok("CREATE TRIGGER mclr_refuse30 BEFORE INSERT ON mclr FOR EACH ROW "
       "BEGIN IF NEW.name = '30' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'colour 30 refused'; END IF; END");
    // The run from 1 to 40 gets through 29 numbers before the trigger refuses 30. Those 29 have to
    // be taken back, or the final count would be above 70.
    l->fromBox()->setText(QStringLiteral("1"));
    l->toBox()->setText(QStringLiteral("40"));
    responder.clear();
    EXPECT_FALSE(l->generate());
    // Dropped before the ASSERT, which could otherwise return with the trigger still in place and
    // refuse a colour named 30 in later tests.
    ok("DROP TRIGGER mclr_refuse30");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mclr"), 70);
}

TEST_F(ItemMasters, ColourEntryWarnsOnlyWithinItsChartAndStoresItsCode)
{
    ok("INSERT INTO mchart (id, name) VALUES (1, 'A'), (2, 'B')");
    ok("INSERT INTO mclr (id, name, id_mchart, shade, clrcode) VALUES (1, '5', 1, 'DARK', '10,20,30')");
    auto e = entry<mascoloradd>(QStringLiteral("mascoloradd"), true);
    // An add starts from the newest colour, without its shade.
    EXPECT_EQ(box(e.get(), "txtname")->text(), QStringLiteral("5"));
    EXPECT_EQ(box(e.get(), "txtshade")->text(), QString());
    EXPECT_EQ(e->colourCodeText(), QStringLiteral("10,20,30"));
    // Colour 5 exists in chart 1 only, so saving the same name under chart 2 gives no warning.
    e->chartLookup()->setSeleval(2);
    ASSERT_TRUE(e->save());
    EXPECT_FALSE(responder.sawText(QStringLiteral("Already Exists")));
    e->chartLookup()->setSeleval(1);
    // Queued before getColour asks for it. The number holds red in its lowest byte, green in the
    // next and blue above: 255 + 256 * 128 gives 255, 128 and 0, which is stored as "255,128,0".
    responder.reply(255 + 256 * 128);
    e->getColour();
    ASSERT_TRUE(e->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("5 Already Exists")));
    // The second colour keeps the code it was started from, and the third has the code picked. The
    // repeated 5 in chart 1 was warned of and still stored.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', name, id_mchart, clrcode) ORDER BY id) FROM mclr"),
              QStringLiteral("5:1:10,20,30,5:2:10,20,30,5:1:255,128,0"));
}

// ---- Optional masters ---------------------------------------------------------------------------

// A master a row may go without stays none: on a new entry (which the consumables start from the
// newest product, DEMO DYE, that has none), on an edit of a row storing none, and in a box the
// clerk empties, even with a row accepted in that box on this desktop before.
TEST_F(ItemMasters, OptionalMastersStayNoneOnANewEntryAnEditAndAnEmptiedBox)
{
    // The fixture does not empty mmarka, and the row with id 50 inserted below needs that id to be
    // free.
    ok("DELETE FROM mmarka");
    ok("INSERT INTO mcmpny (id, name) VALUES (1, 'ATUL')");
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'CHEMICALS')");
    ok("INSERT INTO mstcat (id, name) VALUES (1, 'GST 18')");
    ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN')");
    // Id 50 lies above the other seeded ids, so this row without make, group or tax is the newest
    // when the first entry opens. The same id is used for the edits further down.
    ok("INSERT INTO mcprd (id, name, strppk, priceon) VALUES (50, 'DEMO DYE', 1, 'K')");
    ok("INSERT INTO mmarka (id, name, priceon, wcessrton) VALUES (50, 'RK 50', 'M', 'M')");
    struct Placement {
        const char* entry;
        const char* table;
        const char* box;
        const char* column;
    };
    // One line for each optional lookup: the entry it stands on, the box, and the column that must
    // hold 0 when nothing is chosen.
    const Placement placements[] = {
        {"masconsprdadd", "mcprd", "lstmake", "id_mcmpny"},
        {"masconsprdadd", "mcprd", "lstgroup", "id_mgrp"},
        {"masconsprdadd", "mcprd", "lsttax", "id_mstcat"},
        {"masmarkaadd", "mmarka", "lstquality", "id_mprd"},
    };
    // GROUP_CONCAT lets one comparison cover both the value and the number of rows: the expected
    // "0" fails if two rows share the name or if none was stored.
    const auto stored = [this](const Placement& p, const QString& name) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(%1) FROM %2 WHERE name = %3")
                        .arg(QLatin1String(p.column), QLatin1String(p.table), sqlq(name)));
    };
    int n = 0;
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.box);
        const QString screen = QString::fromLatin1(p.entry);
        const auto lookupOf = [&p](QDialog* e) {
            auto* d = e->findChild<dropdownlst*>(QString::fromLatin1(p.box));
            EXPECT_NE(d, nullptr);
            return d;
        };
        // Messages are cleared just before the save, so a failure reports only what this save had
        // to say.
        const auto saveAs = [&](MasterEntryBase* e, const QString& name) {
            box(e, "txtname")->setText(name);
            responder.clear();
            EXPECT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
        };
        // Emptied by the clerk after a row was accepted in the box.
        {
            auto e = entry<MasterEntryBase>(screen, true);
            // The window has to be active for the focus changes below to reach its boxes, and
            // processEvents lets that activation take effect.
            e->activateWindow();
            QApplication::processEvents();
            dropdownlst* d = lookupOf(e.get());
            EXPECT_TRUE(d->text1()->text().isEmpty());
            d->setSeleval(1);
            // Going into the box and out again accepts the row just set, as a user tabbing through
            // would. The check of the id makes sure there really is something to forget before the
            // box is emptied.
            d->text1()->setFocus(Qt::TabFocusReason);
            box(e.get(), "txtname")->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(lookupId(d), 1);
            d->text1()->setFocus(Qt::TabFocusReason);
            d->text1()->clear();
            box(e.get(), "txtname")->setFocus(Qt::TabFocusReason);
            // Leaving the emptied box must not bring the accepted row back.
            EXPECT_TRUE(d->text1()->text().isEmpty());
            // The counter rises once for each placement and gives its three saves their own names.
            // Three placements share the consumable table, so repeated names would mix up their
            // stored values.
            saveAs(e.get(), QStringLiteral("EMPTIED %1").arg(++n));
            EXPECT_EQ(stored(p, QStringLiteral("EMPTIED %1").arg(n)), QStringLiteral("0"));
        }
        // A new entry: the row accepted before is not proposed.
        {
            auto e = entry<MasterEntryBase>(screen, true);
            EXPECT_TRUE(lookupOf(e.get())->text1()->text().isEmpty());
            saveAs(e.get(), QStringLiteral("NEW %1").arg(n));
            EXPECT_EQ(stored(p, QStringLiteral("NEW %1").arg(n)), QStringLiteral("0"));
        }
        // An edit of the row that stores none.
        {
            // Row 50 is opened by its id, so it does not matter that each round renames it.
            auto e = entry<MasterEntryBase>(screen, false, 50);
            EXPECT_TRUE(lookupOf(e.get())->text1()->text().isEmpty());
            saveAs(e.get(), QStringLiteral("EDITED %1").arg(n));
            EXPECT_EQ(stored(p, QStringLiteral("EDITED %1").arg(n)), QStringLiteral("0"));
        }
    }
}

// Esc on an entry: with nothing typed it closes at once; on typed, unsaved work it asks first (No
// keeps the screen and the typing), as Exit does; on the consumables, typing after a Save counts
// again.
TEST_F(ItemMasters, EscAsksBeforeTypedWorkIsDroppedAndClosesAtOnceOtherwise)
{
    // Opens an entry and makes it the active window, so that key presses reach it as they would at
    // the desk.
    const auto shown = [this](const char* name) {
        auto e = entry<MasterEntryBase>(QString::fromLatin1(name), true);
        e->activateWindow();
        QApplication::processEvents();
        return e;
    };
    for (const char* name : {"masunitadd", "masconsprdadd"}) {
        SCOPED_TRACE(name);
        auto e = shown(name);
        responder.clear();
        // The consumable and unit tables are empty here and nothing is typed, so Esc closes the
        // entry without a question.
        QTest::keyClick(box(e.get(), "txtname"), Qt::Key_Escape);
        EXPECT_FALSE(e->isVisible());
        EXPECT_TRUE(responder.texts().isEmpty());

        e = shown(name);
        QLineEdit* n = box(e.get(), "txtname");
        // Only the consumable entry is saved first. It stays open with the saved name filled in
        // again, and selecting that text lets the next typing replace it, so the question names
        // "KG" and not "ACIDKG".
        if (QLatin1String(name) == QLatin1String("masconsprdadd")) {
            QTest::keyClicks(n, QStringLiteral("ACID"));
            ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
            ASSERT_TRUE(e->isVisible());
            n->selectAll();
        }
        // Sent as key presses because setText does not emit textEdited; this is typing as a user
        // does it.
        QTest::keyClicks(n, QStringLiteral("KG"));
        responder.clear();
        responder.push(msg::Answer::No);
        QTest::keyClick(n, Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Leave without saving KG ?")});
        EXPECT_EQ(n->text(), QStringLiteral("KG"));
        // The No above kept the typing as unsaved work, so the second Esc asks once more and needs
        // an answer of its own.
        responder.push(msg::Answer::Yes);
        QTest::keyClick(n, Qt::Key_Escape);
        EXPECT_FALSE(e->isVisible());
    }
}

// The consumable entry opened fresh over makes and groups, the newest product without either: the
// boxes stand empty.
TEST_F(ItemMasters, PictureOfAFreshConsumable)
{
    ok("INSERT INTO mcmpny (id, name) VALUES (1, 'ATUL'), (2, 'CLARIANT')");
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'CHEMICALS'), (2, 'DYES')");
    // Row 1 has a make and a group while row 2, the newest, has neither. A box that took its value
    // from an older row, or proposed the first make or group, would not stand empty.
    ok("INSERT INTO mcprd (id, name, id_mcmpny, id_mgrp, strppk, priceon) VALUES (1, 'SODA ASH', 1, 1, 50, 'K'), "
       "(2, 'DEMO DYE', 0, 0, 1, 'K')");
    auto e = entry<MasterEntryBase>(QStringLiteral("masconsprdadd"), true);
    for (const char* name : {"lstmake", "lstgroup", "lsttax"}) {
        auto* d = e->findChild<dropdownlst*>(QString::fromLatin1(name));
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->text1()->text().isEmpty()) << name;
    }
    // Taken after the checks, with the entry still as it opened, so the picture shows the same
    // empty boxes that were just tested.
    zavtest::shot(e.get(), "masconsprdadd-fresh.png");
}
