// The rights editor: levels entry by entry and the profiles, on a company-year database.
#include "handover.h"
#include "lbl.h"
#include "pwmurights.h"
#include "testdb.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Checks the rights editor for user 000007 against the udata table, comparing what the editor
// shows with the rows it leaves behind. A test picks an entry with choose(), sets a level and
// calls saveChanges(), or replaces everything at once with applyProfile(), then counts rows in
// SQL. SetUp empties udata, so the counts are exact. An entry without a row is shown as level 2,
// so "no row" and "a row of level 2" look alike on screen and only the table tells them apart.
class RightsEditor : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().busstype = 2;
        ctx().cmpsoftmode = 1;
        ok(QStringLiteral("DELETE FROM udata"));
    }
    // The condition is pasted in after AND, so one that contains OR needs its own brackets. The
    // default 1=1 counts the user's whole set of rows.
    int count(const QString& where = QStringLiteral("1=1"))
    {
        return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = '000007' AND ") + where).toInt();
    }
    // Chooses the group of the caption and its entry of the menu id.
    static bool choose(pwmurights& e, const QString& group, const QString& menuid)
    {
        // The group row is selected first because subEntries() is then read for that group.
        // Caption and menu id must match in exact case. On false the selected group may already
        // have moved.
        for (int g = 0; g < e.groups().size(); ++g)
            if (e.groups()[g].name == group) {
                e.groupList()->setCurrentRow(g);
                for (int i = 0; i < e.subEntries().size(); ++i)
                    if (e.subEntries()[i].menuid == menuid) {
                        e.entryList()->setCurrentRow(i);
                        return true;
                    }
            }
        return false;
    }
};

TEST_F(RightsEditor, GroupsInCaptionOrderAndTheFirstChosen)
{
    // The constructor without arguments takes its user from the hand-over record, so both fields
    // are filled before it runs. The name "asha" is shown as "ASHA" further down.
    handover().ucode21 = QStringLiteral("000007");
    handover().uname21 = QStringLiteral("asha");
    pwmurights e;
    ASSERT_GE(e.groups().size(), 9);
    for (int i = 1; i < e.groups().size(); ++i)
        EXPECT_LE(e.groups()[i - 1].name.compare(e.groups()[i].name, Qt::CaseInsensitive), 0);
    EXPECT_EQ(e.groupList()->currentRow(), 0);
    EXPECT_FALSE(e.subEntries().isEmpty());
    EXPECT_EQ(e.entryList()->currentRow(), 0);
    EXPECT_EQ(e.levelList()->count(), 6);
    // List rows count from 0 and stored levels from 1: row 5 is "Add/Edit", which the profile test
    // finds stored as lv 6.
    EXPECT_EQ(e.levelList()->item(5)->text(), QStringLiteral("Add/Edit"));
    EXPECT_EQ(e.findChild<QLineEdit*>(QStringLiteral("txtname"))->text(), QStringLiteral("ASHA"));
    // The setup entries are in no group the editor lists.
    for (const pwmurights::Entry& g : e.groups()) EXPECT_NE(g.code, 91);
}

TEST_F(RightsEditor, SavingAnEntryInsertsUpdatesOrDeletesItsRow)
{
    pwmurights e(QStringLiteral("000007"), QStringLiteral("ASHA"));
    ASSERT_TRUE(choose(e, QStringLiteral("Reports Inventory"), QStringLiteral("clothStagRpt")));
    // udata is empty here, so the entry falls back to level 2, and there is nothing to save yet.
    EXPECT_EQ(e.shownLevel(), 2);
    EXPECT_FALSE(e.saveButton()->isEnabled());

    e.chooseLevel(5);
    EXPECT_TRUE(e.saveButton()->isEnabled());
    ASSERT_TRUE(e.saveChanges());
    EXPECT_FALSE(e.saveButton()->isEnabled());
    // Stored in lower case, with the entry's group.
    EXPECT_EQ(count(QStringLiteral("fcd = BINARY 'clothstagrpt' AND lv = 5 AND und = 2")), 1);

    e.chooseLevel(4);
    ASSERT_TRUE(e.saveChanges());
    EXPECT_EQ(count(QStringLiteral("lv = 4")), 1);
    // One row in total shows that the second save changed the row in place and did not add
    // another.
    EXPECT_EQ(count(), 1);

    // Shown again from the server after choosing another entry and coming back.
    ASSERT_TRUE(choose(e, QStringLiteral("Masters"), QStringLiteral("amas")));
    EXPECT_EQ(e.shownLevel(), 2);
    ASSERT_TRUE(choose(e, QStringLiteral("Reports Inventory"), QStringLiteral("clothStagRpt")));
    EXPECT_EQ(e.shownLevel(), 4);

    // Level 2 on an entry that has a row removes the row, so the table is empty again.
    e.chooseLevel(2);
    ASSERT_TRUE(e.saveChanges());
    EXPECT_EQ(count(), 0);

    // Without a row, "Add" changed to "No Rights" before saving writes a row of level 2.
    ASSERT_TRUE(choose(e, QStringLiteral("Masters"), QStringLiteral("amas")));
    e.chooseLevel(3);
    e.chooseLevel(2);
    ASSERT_TRUE(e.saveChanges());
    EXPECT_EQ(count(QStringLiteral("fcd = 'amas' AND lv = 2 AND und = 3")), 1);
}

TEST_F(RightsEditor, EachProfileReplacesEveryRowWithItsLevel)
{
    // 'oldentry' must vanish with the first profile; the row of 000008 shows at the end that the
    // replacement stays within one user.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000007', 'oldentry', 4, 1), ('000008', 'salinv', 1, 1)"));
    pwmurights e(QStringLiteral("000007"), QStringLiteral("ASHA"));
    struct Case { RightsLevel level; int lv; };
    const Case cases[] = {{RightsLevel::AllRight, 1}, {RightsLevel::View, 5}, {RightsLevel::Add, 3},
                          {RightsLevel::AddEdit, 6}};
    // -1 means that no profile has been counted yet. The first one sets the figure that the later
    // ones must equal.
    int expected = -1;
    for (const Case& c : cases) {
        ASSERT_TRUE(e.applyProfile(c.level));
        EXPECT_EQ(e.shownLevel(), c.lv);     // the entry on show has its new level at once
        const int all = count();
        if (expected < 0) expected = all;
        EXPECT_EQ(all, expected);
        // As the rows at this level equal the total, nothing of the previous profile is left.
        EXPECT_EQ(count(QStringLiteral("lv = %1").arg(c.lv)), all);
        EXPECT_EQ(count(QStringLiteral("fcd = 'oldentry'")), 0);
        EXPECT_EQ(count(QStringLiteral("BINARY fcd <> LOWER(fcd)")), 0);
    }
    // Without this lower bound the equal counts above would also hold if no profile wrote a row.
    EXPECT_GT(expected, 100);
    // The setup entries and the separators get rows too.
    for (const char* id : {"psetup", "usetup", "cpsw", "userprg", "hotlist"})
        EXPECT_EQ(count(QStringLiteral("fcd = '%1' AND und = 91").arg(QLatin1String(id))), 1) << id;
    // Separators share the id 'dash', so one user has several rows with the same fcd, and ucode
    // with fcd cannot be a unique key.
    EXPECT_GT(count(QStringLiteral("fcd = 'dash'")), 1);

    // This profile is stored as the absence of rows, not as rows of level 2.
    ASSERT_TRUE(e.applyProfile(RightsLevel::NoRights));
    EXPECT_EQ(count(), 0);
    // Another user's rows are not touched.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = '000008'")).toInt(), 1);
}

TEST_F(RightsEditor, AFailedProfileLeavesTheRowsAsTheyWere)
{
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('000007', 'salinv', 4, 1)"));
    // The trigger refuses inserts but lets deletes through, so the old row survives only if its
    // removal does not stand when the inserts fail.
    ok(QStringLiteral("CREATE TRIGGER udata_refuse BEFORE INSERT ON udata FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    pwmurights e(QStringLiteral("000007"), QStringLiteral("ASHA"));
    EXPECT_FALSE(e.applyProfile(RightsLevel::AllRight));
    ok(QStringLiteral("DROP TRIGGER udata_refuse"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(QStringLiteral("fcd = 'salinv' AND lv = 4")), 1);
    // The failure is reported once, not once for each refused entry.
    EXPECT_EQ(responder.shown().size(), 1);
}

} // namespace
