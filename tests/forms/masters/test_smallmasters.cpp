// The small masters: one case table over their rows for the shared save, then what each adds
// (party-group limits, link checks of the direct deletes, the head office, payment-term notice),
// and the seeding of the head office and the states.
#include "dropdownlst.h"
#include "masagm.h"
#include "masbranch.h"
#include "mascharge.h"
#include "masterbase.h"
#include "masterscreens.h"
#include "resultset.h"
#include "screens.h"
#include "seed.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include "masterfixture.h"
#include "testdb.h"
#include "users.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using SmallMasters = MasterScreens;

// ---- The shared save over the rows ----------------------------------------------------------

TEST_F(SmallMasters, SaveFollowsEachMastersRow)
{
    // One row describes how a master's save behaves, and the loop runs the same steps for all
    // rows. A new master that uses the shared save is covered by adding its row. The field in
    // other is named by its box; the column is the same name without "txt".
    struct Case {
        const char* entry;
        const char* table;
        const char* blank;          // message of a blank name; null: an empty name is saved
        const char* blankTitle;
        bool refuse;                // duplicate form
        bool audit;                 // saves write the audit pair
        bool auditColumns;          // the table has them
        const char* other;          // a field kept after an add from the list; null: none
        const char* otherValue;
    } cases[] = {
        {"masagmadd", "magm", nullptr, nullptr, false, true, true, "txtlimitdays", "45"},
        {"masagtgrpadd", "magtgrp", "Blank Not allowed", "ZAV:Error", false, true, true, "txtpan", "ABCDE1234F12345"},
        {"masagyadd", "magy", nullptr, nullptr, false, true, true, "txtagcode", "AG01"},
        {"mastptadd", "mtpt", "Blank Not Allowed", "ZAV:Error", false, true, true, "txtcity", "SURAT"},
        {"masnaradd", "mnar", nullptr, nullptr, false, false, false, nullptr, nullptr},
        {"masbranchadd", "mbrnch", "Name cant be left blank !! Please Check", "ZAV::Error", true, false, false, nullptr, nullptr},
        {"maspaytermadd", "mpterm", nullptr, nullptr, true, true, true, "txtcrday", "30"},
        {"bom\\maschargeadd", "mcharg", nullptr, nullptr, true, true, true, "txtrate", "12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString table = QString::fromLatin1(c.table);
        responder.clear();
        // The second argument true opens the screen for a new row. Left at its default, the fourth
        // means opened from the list, where the screen stays open after a save.
        auto e = entry(QString::fromLatin1(c.entry), true);
        ASSERT_TRUE(e);
        QLineEdit* name = box(e.get(), QStringLiteral("txtname"));

        // A blank name: refused with the row's text, or saved.
        name->setText(QStringLiteral("   "));
        // The three spaces count as blank. Masters with a message refuse them before anything is
        // written; the others store the trimmed, empty name.
        if (c.blank) {
            EXPECT_FALSE(e->save());
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].text, QString::fromLatin1(c.blank));
            EXPECT_EQ(responder.shown()[0].title, QString::fromLatin1(c.blankTitle));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
        } else {
            EXPECT_TRUE(e->save());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE name = ''").arg(table)), 1);
            // Removes the row with the empty name, so both kinds of master go on from an empty
            // table.
            ok(QStringLiteral("DELETE FROM %1").arg(table));
        }

        // From the list: saved, only the name emptied, the screen stays open.
        responder.clear();
        name->setText(QStringLiteral("ABC"));
        // Typed once, before the first add, and never again on this screen. The later check of the
        // "abc" row can therefore only pass if the value was kept and saved with the following
        // adds too.
        if (c.other) box(e.get(), QString::fromLatin1(c.other))->setText(QString::fromLatin1(c.otherValue));
        ASSERT_TRUE(e->save());
        EXPECT_TRUE(responder.shown().isEmpty());
        // Result 0 means that the dialog was not accepted: an add from the list saves the row
        // without ending the screen.
        EXPECT_EQ(e->result(), 0);
        EXPECT_TRUE(name->text().isEmpty());
        if (c.other) {
            EXPECT_EQ(box(e.get(), QString::fromLatin1(c.other))->text(), QString::fromLatin1(c.otherValue));
        }

        // "ABC " is "ABC": warned and saved, or refused with the name kept; "abc" is another name.
        name->setText(QStringLiteral("ABC "));
        // Both forms show the same single message. With refuse set, save() returns false and one
        // ABC row remains; without it the row is saved as well, which makes two.
        EXPECT_EQ(e->save(), !c.refuse);
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("ABC Already Exists"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE name = 'ABC'").arg(table)), c.refuse ? 1 : 2);
        if (c.refuse) {
            // Keeps the space as typed: a refused save leaves the box alone, so the user can
            // correct the name.
            EXPECT_EQ(name->text(), QStringLiteral("ABC "));
        }
        responder.clear();
        name->setText(QStringLiteral("abc"));
        EXPECT_TRUE(e->save());
        EXPECT_TRUE(responder.shown().isEmpty());
        if (c.other) {
            // BINARY makes the comparison exact, so "abc" does not also find the ABC rows under a
            // collation that ignores case. mid(3) cuts the "txt" from the box name: txtlimitdays
            // becomes the column limitdays.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BINARY name = 'abc' AND %2 = %3")
                                .arg(table, QString::fromLatin1(c.other).mid(3), sqlq(QString::fromLatin1(c.otherValue)))),
                      1);
        }

        // Editing "abc" into a name another row has: the same form, against the other rows only.
        const qint64 abc = db()->scalar(QStringLiteral("SELECT id FROM %1 WHERE BINARY name = 'abc'").arg(table)).toLongLong();
        auto edit = entry(QString::fromLatin1(c.entry), false, abc);
        EXPECT_EQ(box(edit.get(), QStringLiteral("txtname"))->text(), QStringLiteral("abc"));
        ASSERT_TRUE(edit->save());   // its own name is no duplicate
        // An edit ends the screen once it is saved, unlike the adds from the list above, which
        // left the result at 0.
        EXPECT_EQ(edit->result(), int(QDialog::Accepted));
        EXPECT_TRUE(responder.shown().isEmpty());

        if (c.auditColumns) {
            const QString who = c.audit ? ramesh : QString();
            // The rows that carry the user and a filled add time are counted against all rows of
            // the table, so a single add without its audit pair makes the two numbers differ.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_uadd = %2 AND (uaddtime <> '') = %3")
                                .arg(table, sqlq(who), c.audit ? QStringLiteral("1") : QStringLiteral("0"))),
                      count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
            // Only the row opened for editing is checked for id_uedit, by its id.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2 AND id_uedit = %3")
                                .arg(table, QString::number(abc), sqlq(who))),
                      1);
        }

        // From a lookup: one add, then the screen closes.
        auto fromLookup = entry(QString::fromLatin1(c.entry), true, 0, false);
        box(fromLookup.get(), QStringLiteral("txtname"))->setText(QStringLiteral("XYZ"));
        ASSERT_TRUE(fromLookup->save());
        EXPECT_EQ(fromLookup->result(), int(QDialog::Accepted));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE name = 'XYZ'").arg(table)), 1);
    }
}

// ---- Party groups ---------------------------------------------------------------------------

TEST_F(SmallMasters, NewPartyGroupSavedUnchangedSwitchesItsLimitsOff)
{
    auto e = entry(QStringLiteral("masagmadd"), true);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("SURAT PARTIES"));
    ASSERT_TRUE(e->save());
    // Joins five columns into one text: the switch is 0, the credit limit 0.00, the days 0, and
    // both yes/no fields hold 2, which the list in the next test shows as No.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(islimit, '|', crlimit, '|', lmtvalid, '|', limitdays, '|', limitinday) FROM magm"))
                  .toString(),
              QStringLiteral("0|0.00|2|0|2"));
}

TEST_F(SmallMasters, PartyGroupListShowsTheLimitsOnlyWhileActive)
{
    // Group B has its switch off but limits stored, which tells hiding the values apart from
    // losing them.
    ok(QStringLiteral("INSERT INTO magm (name, islimit, crlimit, lmtvalid, limitdays, limitinday) VALUES "
                      "('A', 1, 5000, 1, 30, 2), ('B', 0, 700, 1, 10, 1)"));
    auto l = list<masagm>(QStringLiteral("masagm"));
    ASSERT_TRUE(l->chooseRow(0));
    // isHidden() reads the panel's own flag. isVisible() would also be false just because the list
    // window itself is not on screen.
    EXPECT_FALSE(l->limitPanel()->isHidden());
    EXPECT_EQ(l->findChild<QLabel*>(QStringLiteral("lblcrlimit"))->text(), QStringLiteral("5000.00"));
    // The yes/no columns store 1 for Yes and 2 for No: A has lmtvalid 1 and limitinday 2.
    EXPECT_EQ(l->findChild<QLabel*>(QStringLiteral("lbllmtvalid"))->text(), QStringLiteral("Yes"));
    EXPECT_EQ(l->findChild<QLabel*>(QStringLiteral("lbllimitinday"))->text(), QStringLiteral("No"));
    ASSERT_TRUE(l->chooseRow(1));
    EXPECT_TRUE(l->limitPanel()->isHidden());
    // The entry screen shows and keeps the limits of a group whose switch is off.
    auto e = entry(QStringLiteral("masagmadd"), false, idOf(QStringLiteral("magm"), QStringLiteral("B")));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtcrlimit"))->text(), QStringLiteral("700.00"));
    EXPECT_EQ(e->findChild<QComboBox*>(QStringLiteral("cmblimitinday"))->currentText(), QStringLiteral("Yes"));
    // Only the switch is changed, so the 700.00 and the 10 days saved below are the values the
    // screen loaded from the row.
    e->findChild<QCheckBox*>(QStringLiteral("chkislimit"))->setChecked(true);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(islimit, '|', crlimit, '|', limitdays) FROM magm WHERE name = 'B'")).toString(),
              QStringLiteral("1|700.00|10"));
}

// ---- Direct deletes -------------------------------------------------------------------------

TEST_F(SmallMasters, DirectDeletesStopAtTheFirstLinkedTable)
{
    ok(QStringLiteral("INSERT INTO magtgrp (name) VALUES ('NORTH'), ('SOUTH')"));
    // One agent in the group NORTH; SOUTH stays without links and can go.
    ok(QStringLiteral("INSERT INTO magt (name, id_magtgrp) VALUES ('RAVI', %1)").arg(idOf(QStringLiteral("magtgrp"), QStringLiteral("NORTH"))));
    ok(QStringLiteral("INSERT INTO magy (name) VALUES ('ALPHA'), ('BETA')"));
    const qint64 alpha = idOf(QStringLiteral("magy"), QStringLiteral("ALPHA"));
    // ALPHA is linked from two tables, three times here and once in twslh. The message has to say
    // 3 and not 4, as the check ends at the first table with links.
    ok(QStringLiteral("INSERT INTO tslsh (id_magy) VALUES (%1), (%1), (%1)").arg(alpha));
    ok(QStringLiteral("INSERT INTO twslh (id_magy) VALUES (%1)").arg(alpha));
    ok(QStringLiteral("INSERT INTO mbrnch (name, id_under) VALUES ('SURAT', 0), ('PUNE', 0)"));
    const qint64 surat = idOf(QStringLiteral("mbrnch"), QStringLiteral("SURAT"));
    ok(QStringLiteral("INSERT INTO zlgr (id_mbrnch) VALUES (%1), (%1)").arg(surat));
    const qint64 pune = idOf(QStringLiteral("mbrnch"), QStringLiteral("PUNE"));
    // SURAT is placed under PUNE, so PUNE has a branch below it but no ledger lines. That is the
    // case which the delete does not count as a link.
    ok(QStringLiteral("UPDATE mbrnch SET id_under = %1 WHERE name = 'SURAT'").arg(pune));
    ok(QStringLiteral("INSERT INTO mnar (name) VALUES ('BEING CASH PAID')"));

    // The cases run in this order on shared rows. SURAT comes before PUNE and its delete is
    // stopped, so it is still there for the check of id_under after the loop.
    struct Case {
        const char* list;
        const char* table;
        const char* name;
        const char* stopped;        // null: deleted
    } cases[] = {
        {"masagtgrp", "magtgrp", "NORTH", "This Entry Link with 1 Agent"},
        {"masagtgrp", "magtgrp", "SOUTH", nullptr},
        {"masagy", "magy", "ALPHA", "This Entry Link with 3 Sales Invoices"},
        {"masagy", "magy", "BETA", nullptr},
        {"masbranch", "mbrnch", "SURAT", "This Entry Link with 2 Entries  "},
        // A super branch without ledger lines goes; the branches under it keep their id_under.
        {"masbranch", "mbrnch", "PUNE", nullptr},
        {"masnar", "mnar", "BEING CASH PAID", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        auto l = list(QString::fromLatin1(c.list));
        const qint64 id = idOf(QString::fromLatin1(c.table), QString::fromLatin1(c.name));
        ASSERT_TRUE(l->chooseId(id));
        // The count before the extra rows come in; the checks below are given relative to it.
        const int shown = l->rowCount();
        // A row added meanwhile shows only when the list is read again.
        ok(QStringLiteral("INSERT INTO %1 (name) VALUES ('ZZ LATER')").arg(QString::fromLatin1(c.table)));
        // No deletes nothing and reads the list again.
        responder.push(msg::Answer::No);
        // The extra row appears although the answer was No, which shows that the list was read
        // again.
        l->deleteEntry();
        EXPECT_EQ(l->rowCount(), shown + 1);
        // The list was read again, so the row is chosen anew before the second attempt.
        ASSERT_TRUE(l->chooseId(id));
        // The table now has shown + 2 rows while the list still has shown + 1. A stopped delete
        // leaves the list at shown + 1, and a delete that reads again gets shown + 2 - 1, the same
        // number. What tells the two apart is the row count in left and the number of messages.
        ok(QStringLiteral("INSERT INTO %1 (name) VALUES ('ZZ LATER')").arg(QString::fromLatin1(c.table)));
        responder.clear();
        responder.push(msg::Answer::Yes);
        l->deleteEntry();
        ASSERT_GE(responder.shown().size(), 1);
        // The question comes first even for a linked row: the links are looked up only after the
        // Yes, and their message is the second one.
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete ") + QString::fromLatin1(c.name));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
        const int left = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2").arg(QString::fromLatin1(c.table), QString::number(id)));
        if (c.stopped) {
            ASSERT_EQ(responder.shown().size(), 2);
            EXPECT_EQ(responder.shown()[1].text, QString::fromLatin1(c.stopped));
            EXPECT_EQ(responder.shown()[1].title, QStringLiteral("Deletion Aborted"));
            EXPECT_EQ(left, 1);
            EXPECT_EQ(l->rowCount(), shown + 1);    // not read again
        } else {
            EXPECT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(left, 0);
            EXPECT_EQ(l->rowCount(), shown + 1);    // read again: one gone, one new
        }
        // Removes both extra rows, so that the next case on this table starts without them.
        ok(QStringLiteral("DELETE FROM %1 WHERE name = 'ZZ LATER'").arg(QString::fromLatin1(c.table)));
    }
    // Branches under a deleted super branch keep their id_under.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mbrnch WHERE id_under = %1").arg(pune)), 1);
}

// A row another desktop deleted after the list was read: the delete says it is no longer
// there and the list is read again.
TEST_F(SmallMasters, ADirectDeleteOfARowGoneMeanwhileSaysSo)
{
    ok(QStringLiteral("INSERT INTO mnar (name) VALUES ('BEING CASH PAID'), ('BEING CHEQUE PAID')"));
    auto l = list(QStringLiteral("masnar"));
    const qint64 id = idOf(QStringLiteral("mnar"), QStringLiteral("BEING CASH PAID"));
    ASSERT_TRUE(l->chooseId(id));
    const int shown = l->rowCount();
    // Removed by plain SQL after the list was read, so the list still offers the row and its id is
    // still the chosen one.
    ok(QStringLiteral("DELETE FROM mnar WHERE id = %1").arg(id));
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    // The question and then the notice; the texts are printed when the count is wrong.
    ASSERT_EQ(responder.shown().size(), 2) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.shown()[1].text, master::kRowGone);
    // The list had two rows and shows one after being read again, so the row that went is no
    // longer offered.
    EXPECT_EQ(l->rowCount(), shown - 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mnar")), 1);
}

// ---- Branches and payment terms -------------------------------------------------------------

TEST_F(SmallMasters, HeadOfficeIsNeitherEditedNorDeleted)
{
    // Seeding creates the head office with id 0, the row this test chooses below.
    ASSERT_TRUE(seedMasters().ok());
    // VAPI names a super branch 999 that does not exist, for the last check of this test.
    ok(QStringLiteral("INSERT INTO mbrnch (name, id_under) VALUES ('SURAT', 0), ('VAPI', 999)"));
    auto l = list<masbranch>(QStringLiteral("masbranch"));
    ASSERT_TRUE(l->chooseId(0));
    // The head office has itself, id 0, as its super branch, so its own name appears in the box.
    EXPECT_EQ(l->superBranchBox()->text(), QStringLiteral("HEAD OFFICE"));
    l->editEntry();
    // No answer is queued for the edit or the delete: the notice comes in place of the usual
    // question, once for each call.
    l->deleteEntry();
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("This is H.O."), QStringLiteral("This is H.O.")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mbrnch WHERE id = 0")), 1);
    // A super branch that is gone shows the head-office text.
    ASSERT_TRUE(l->chooseId(idOf(QStringLiteral("mbrnch"), QStringLiteral("VAPI"))));
    EXPECT_EQ(l->superBranchBox()->text(), QStringLiteral("This is Head Office"));
}

TEST_F(SmallMasters, BranchTakesItsSuperBranchFromTheLookup)
{
    ASSERT_TRUE(seedMasters().ok());
    ok(QStringLiteral("INSERT INTO mbrnch (name, id_under) VALUES ('SURAT', 0)"));
    const qint64 surat = idOf(QStringLiteral("mbrnch"), QStringLiteral("SURAT"));
    auto e = entry<masbranchadd>(QStringLiteral("masbranchadd"), true);
    // Until the user chooses, the first branch by name.
    EXPECT_EQ(e->superBranch()->seleval().toString(), QStringLiteral("         0"));
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("UDHNA"));
    // arg() with a width of 10 pads on the left and builds the same kind of key: an id of 12
    // becomes eight spaces and 12.
    e->superBranch()->setSeleval(QStringLiteral("%1").arg(surat, 10));
    ASSERT_TRUE(e->save());
    const qint64 udhna = idOf(QStringLiteral("mbrnch"), QStringLiteral("UDHNA"));
    // count() just reads the number that the query returns, here the stored id_under and not a
    // number of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT id_under FROM mbrnch WHERE id = %1").arg(udhna)), surat);
    auto edit = entry<masbranchadd>(QStringLiteral("masbranchadd"), false, udhna);
    EXPECT_EQ(edit->superBranch()->seleval().toString().trimmed().toLongLong(), surat);
}

TEST_F(SmallMasters, PaymentTermDeleteOnlyShowsItsNotice)
{
    ok(QStringLiteral("INSERT INTO mpterm (name, crday, cdprcnt) VALUES ('30 DAYS', 30, 2)"));
    auto l = list(QStringLiteral("maspayterm"));
    // No answer is queued, because this delete asks nothing: its one message is of the kind
    // "wait", and the row stays.
    l->deleteEntry();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("wait"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("  Pending ....... "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mpterm")), 1);
}

// ---- On screen (with ZAV_SCREENSHOT_DIR set, saved as pictures) -------------------------------

TEST_F(SmallMasters, TransporterListAndBranchEntryOnScreen)
{
    ASSERT_TRUE(seedMasters().ok());
    ok(QStringLiteral("INSERT INTO mtpt (name, con_prsn, phone1, phone2, iginins, gstin) VALUES "
                      "('VRL LOGISTICS', 'SURESH', '0261-2345678', '98250 11111', 1, '24AAACV1234F1Z5'), "
                      "('GATI LTD', 'MOHAN', '0261-1111111', '', 0, ''), ('BLUE DART', '', '022-555555', '', 0, '')"));
    ok(QStringLiteral("INSERT INTO mbrnch (name, id_under) VALUES ('SURAT', 0), ('UDHNA', 0)"));
    // The inner SELECT is wrapped in a derived table named s, because MySQL refuses an UPDATE
    // whose subquery reads the updated table directly.
    ok(QStringLiteral("UPDATE mbrnch SET id_under = (SELECT id FROM (SELECT id FROM mbrnch WHERE name = 'SURAT') s) WHERE name = 'UDHNA'"));
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");

    auto l = list(QStringLiteral("mastpt"));
    l->resize(1000, 560);
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    EXPECT_EQ(l->rowCount(), 3);
    // Nothing was chosen, so the list opens on its first row by name, although BLUE DART was
    // inserted last.
    EXPECT_EQ(l->currentName(), QStringLiteral("BLUE DART"));
    EXPECT_NE(l->button(QStringLiteral("cmdprint")), nullptr);
    EXPECT_NE(l->button(QStringLiteral("cmduser")), nullptr);
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(l->grab().save(dir + QStringLiteral("/transporter-list.png")));
    }
    l->close();

    auto e = entry<masbranchadd>(QStringLiteral("masbranchadd"), false, idOf(QStringLiteral("mbrnch"), QStringLiteral("UDHNA")));
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtname"))->text(), QStringLiteral("UDHNA"));
    // The lookup shows the name of the super branch found through the stored id_under, not the id.
    EXPECT_EQ(e->superBranch()->text1()->text(), QStringLiteral("SURAT"));
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(e->grab().save(dir + QStringLiteral("/branch-entry.png")));
    }
}

// ---- Seeding --------------------------------------------------------------------------------

TEST_F(SmallMasters, SeedingMakesTheHeadOfficeAndTheStatesOnce)
{
    ok(QStringLiteral("DELETE FROM mstates"));
    ASSERT_TRUE(seedMasters().ok());
    // The second run has to succeed and change nothing; a second head office or doubled states
    // would show in the checks below.
    ASSERT_TRUE(seedMasters().ok());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(id, '|', name, '|', id_under) FROM mbrnch")).toString(),
              QStringLiteral("0|HEAD OFFICE|0"));
    // The 38 codes from 01 to 38 and the code 97 make 39 rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mstates")), 39);
    // GROUP_CONCAT lists a code once for every row that has it, so a doubled 24 would read
    // 01,24,24,38,97 and fail.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT GROUP_CONCAT(tincode ORDER BY tincode) FROM mstates WHERE tincode IN ('01', '24', '38', '97')"))
                  .toString(),
              QStringLiteral("01,24,38,97"));
    // The codes are compared as text, which works for the range because they have two digits with
    // a leading zero.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mstates WHERE tincode NOT BETWEEN '01' AND '38' AND tincode <> '97'")), 0);
    // The session's own sql_mode is back: an explicit 0 takes the next id again.
    ok(QStringLiteral("INSERT INTO mnar (id, name) VALUES (0, 'X')"));
    EXPECT_GT(idOf(QStringLiteral("mnar"), QStringLiteral("X")), 0);
}

// ---- Process charges ------------------------------------------------------------------------

TEST_F(SmallMasters, ChargesKeepRateAndWaterCessBetweenAddsAndDeleteNothing)
{
    // The doubled backslash is C++ escaping; the name itself has a single one between bom and
    // mascharge.
    auto l = list(QStringLiteral("bom\\mascharge"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->setName(), QStringLiteral("maschg"));
    EXPECT_EQ(l->def().listTitle, QStringLiteral("Charges & Rate"));
    // The & in a button text only marks its shortcut letter, so it is taken out before the
    // comparison.
    EXPECT_EQ(l->button(QStringLiteral("cmdadd"))->text().remove(u'&'), QStringLiteral("Add (F2)"));

    auto e = entry<maschargeadd>(QStringLiteral("bom\\maschargeadd"), true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->modeLabel->text(), QStringLiteral("Addition"));
    // A new charge starts with water cess set to No and a rate of 0.00.
    EXPECT_TRUE(e->cessNo->isChecked());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtrate"))->text(), QStringLiteral("0.00"));
    QLineEdit* name = box(e.get(), QStringLiteral("txtname"));
    name->setText(QStringLiteral("ABC"));
    // A large rate with two decimals, read back from the table further down to show that it is
    // stored without rounding or cutting.
    box(e.get(), QStringLiteral("txtrate"))->setText(QStringLiteral("9999999.99"));
    e->cessYes->setChecked(true);
    ASSERT_TRUE(e->save());
    // The next charge starts with the rate and water cess of the last one, the name empty.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(e->cessYes->isChecked());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtrate"))->text(), QStringLiteral("9999999.99"));
    responder.clear();
    name->setText(QStringLiteral("ABC"));
    EXPECT_FALSE(e->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("ABC Already Exists"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
    // The refused name is replaced on the same screen, so this add still carries the rate and the
    // water cess chosen for ABC.
    name->setText(QStringLiteral("ABCD"));
    ASSERT_TRUE(e->save());
    // An empty name once, then refused as a duplicate.
    name->setText(QString());
    ASSERT_TRUE(e->save());
    EXPECT_FALSE(e->save());
    // Water cess is stored as 1 for Yes here, and as 2 once the edit below switches it to No.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mcharg WHERE name = 'ABC' AND rate = 9999999.99 AND wcess = 1")), 1);
    // ABC, ABCD and the empty name; the two refused saves added nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mcharg")), 3);

    // An edit shows the stored water cess and rate and keeps the row.
    const qint64 abc = idOf(QStringLiteral("mcharg"), QStringLiteral("ABC"));
    auto edit = entry<maschargeadd>(QStringLiteral("bom\\maschargeadd"), false, abc);
    EXPECT_EQ(edit->modeLabel->text(), QStringLiteral("Modification"));
    EXPECT_TRUE(edit->cessYes->isChecked());
    edit->cessNo->setChecked(true);
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mcharg WHERE id = %1 AND wcess = 2").arg(abc)), 1);
    // The same row removed meanwhile by hand: the update touches nothing and is refused.
    auto stale = entry<maschargeadd>(QStringLiteral("bom\\maschargeadd"), false, abc);
    ok(QStringLiteral("DELETE FROM mcharg WHERE id = %1").arg(abc));
    responder.clear();
    EXPECT_FALSE(stale->save());
    // The refused save leaves the screen open with a message, instead of closing as if the edit
    // had been stored.
    EXPECT_EQ(stale->result(), 0);
    EXPECT_FALSE(responder.shown().isEmpty());

    // Del with the delete right: only the notice; nothing is deleted.
    l->refreshList();
    responder.clear();
    l->deleteEntry();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("wait"));
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("  Pending ....... "));
    // ABCD and the empty name are left; ABC went by plain SQL above, not through the list.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mcharg")), 2);
}

} // namespace
