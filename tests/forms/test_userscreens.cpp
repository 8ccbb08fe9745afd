// The user list and the user entry screen on a company-year database.
#include "formscreens.h"
#include "handover.h"
#include "passwords.h"
#include "pwmaddedit.h"
#include "pwmsetup.h"
#include "resultset.h"
#include "screens.h"
#include "testdb.h"
#include "users.h"
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

namespace {

// Tests the user list and the user entry screen against unames, which holds the users, and udata,
// which holds their rights. The entry screen learns its mode and its user from the shared
// hand-over record, so entry() fills that record before it builds the screen. Tests then fill the
// boxes, call save() and read the user back by name or code. The list is read through its result
// set, and its deletions are checked in both tables, because a user and his rights must go or stay
// together.
class UserScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Tests below give wrong passwords on purpose and should not wait for them.
        setFailedPasswordDelay(0);
        ok(QStringLiteral("DELETE FROM unames"));
        ok(QStringLiteral("DELETE FROM udata"));
    }
    // Adds the user directly, without the entry screen. A failure is reported but does not stop
    // the test, so the code returned may then be of no use.
    QString addUserRow(const QString& name, const QString& pass, bool supervisor)
    {
        const UserSave s = addUser(ctx().compcn, name, pass, supervisor);
        EXPECT_TRUE(s.ok) << qPrintable(s.error);
        return s.code;
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    // The entry screen as the opener leaves the hand-over record.
    std::unique_ptr<pwmaddedit> entry(bool add, const QString& code = {}, const char* runmode = "usetup")
    {
        // These fields must be set before the constructor runs. An empty code goes with adding;
        // editing needs the code of an existing user. Run mode "usetup" is the ordinary entry and
        // "cpsw" the password change.
        handover().addmode21 = add;
        handover().ucode21 = code;
        handover().runmode = QString::fromLatin1(runmode);
        return std::make_unique<pwmaddedit>();
    }
};

TEST_F(UserScreens, NewUsersCountFromOneAndDuplicateNamesAreRefused)
{
    auto first = entry(true);
    // A new user has no old password to ask for, so that box is hidden.
    EXPECT_TRUE(first->oldBox()->isHidden());
    EXPECT_EQ(first->supervisorBox()->currentText(), QStringLiteral("No"));
    first->nameBox()->setText(QStringLiteral("ravi"));
    first->newBox()->setText(QStringLiteral("pass1"));
    first->confirmBox()->setText(QStringLiteral("pass1"));
    // Index 0 is "Yes" and is stored as supervisor 1; the untouched default "No" is stored as 2,
    // as the second user shows.
    first->supervisorBox()->setCurrentIndex(0);
    ASSERT_TRUE(first->save());

    const std::optional<UserRow> ravi = findUserByName(ctx().compcn, QStringLiteral("RAVI"));
    ASSERT_TRUE(ravi);
    // Codes are six digits with leading zeros. Counting starts at 1 because SetUp emptied the
    // table.
    EXPECT_EQ(ravi->code, QStringLiteral("000001"));
    EXPECT_EQ(ravi->supervisor, 1);
    // Saved as "pass1" and accepted as "PASS1": letter case does not matter when a password is
    // checked.
    EXPECT_TRUE(checkPassword(QStringLiteral("PASS1"), ravi->wpass));

    auto second = entry(true);
    second->nameBox()->setText(QStringLiteral("Mohan"));
    ASSERT_TRUE(second->save());   // both password boxes empty: an empty password
    const std::optional<UserRow> mohan = findUserByName(ctx().compcn, QStringLiteral("mohan"));
    ASSERT_TRUE(mohan);
    EXPECT_EQ(mohan->code, QStringLiteral("000002"));
    EXPECT_EQ(mohan->supervisor, 2);
    EXPECT_TRUE(checkPassword(QString(), mohan->wpass));

    auto again = entry(true);
    // Blanks at the ends and letter case are ignored, so this is the same name as the first
    // user's.
    again->nameBox()->setText(QStringLiteral(" ravi "));
    EXPECT_FALSE(again->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("User Name Already Exists")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unames")), 2);
}

TEST_F(UserScreens, PasswordBoxesTakeFifteenCharactersMaskedWithHash)
{
    auto e = entry(true);
    // The limit covers the name box as well as the three password boxes.
    for (QLineEdit* box : {e->newBox(), e->confirmBox(), e->oldBox(), e->nameBox()})
        EXPECT_EQ(box->maxLength(), 15);
    EXPECT_EQ(e->newBox()->echoMode(), QLineEdit::Password);
    // The mask character comes from the box's own style and is returned as a character code, hence
    // the comparison with int(u'#').
    EXPECT_EQ(e->newBox()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), int(u'#'));
}

TEST_F(UserScreens, EditTestsTheOldPasswordAndTheConfirmation)
{
    const QString code = addUserRow(QStringLiteral("ASHA"), QStringLiteral("secret"), false);
    struct Case { const char* old; const char* fresh; const char* confirm; const char* message; };
    // In the first two cases the new passwords agree, so only the old one can fail. In the third,
    // "SECRET" passes for "secret", and the save gets as far as the confirmation, where "new1" and
    // "NEW1" do differ: that comparison is exact.
    const Case cases[] = {
        {"", "new1", "new1", "Old Password Not Found"},
        {"wrong", "new1", "new1", "Old Password Not Found"},
        {"SECRET", "new1", "NEW1", "New Password & Confirm Password Not Mached"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one message can be expected from each refused
        // save.
        responder.clear();
        auto e = entry(false, code);
        EXPECT_EQ(e->nameBox()->text(), QStringLiteral("ASHA"));
        e->oldBox()->setText(QString::fromLatin1(c.old));
        e->newBox()->setText(QString::fromLatin1(c.fresh));
        e->confirmBox()->setText(QString::fromLatin1(c.confirm));
        EXPECT_FALSE(e->save()) << c.old;
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().text, QString::fromLatin1(c.message));
        EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Error"));
    }
    // After three refusals the first password still has to work.
    EXPECT_TRUE(checkPassword(QStringLiteral("secret"), findUserByCode(ctx().compcn, code)->wpass));
}

TEST_F(UserScreens, EmptyNewPasswordBoxesKeepTheStoredPassword)
{
    const QString code = addUserRow(QStringLiteral("ASHA"), QStringLiteral("secret"), false);
    auto e = entry(false, code);
    // The old password is required even when only the name and the flag change. Both new boxes
    // stay empty, which keeps the password here, while for a new user it means an empty one.
    e->oldBox()->setText(QStringLiteral("secret"));
    e->nameBox()->setText(QStringLiteral("ASHA RANI"));
    e->supervisorBox()->setCurrentIndex(0);
    ASSERT_TRUE(e->save());
    const std::optional<UserRow> u = findUserByCode(ctx().compcn, code);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->name.trimmed(), QStringLiteral("ASHA RANI"));
    EXPECT_EQ(u->supervisor, 1);
    EXPECT_TRUE(checkPassword(QStringLiteral("secret"), u->wpass));

    auto change = entry(false, code);
    // That "secret" is accepted again shows that the first save left the password alone.
    change->oldBox()->setText(QStringLiteral("secret"));
    change->newBox()->setText(QStringLiteral("fresh"));
    change->confirmBox()->setText(QStringLiteral("fresh"));
    ASSERT_TRUE(change->save());
    EXPECT_TRUE(checkPassword(QStringLiteral("FRESH"), findUserByCode(ctx().compcn, code)->wpass));
}

TEST_F(UserScreens, PasswordChangeModeLocksTheFlagAndRefusesATakenName)
{
    addUserRow(QStringLiteral("BOSS"), QStringLiteral("b"), true);
    const QString me = addUserRow(QStringLiteral("CLERK"), QStringLiteral("c"), false);
    auto e = entry(false, me, "cpsw");
    // In this mode users can rename themselves but cannot make themselves supervisor.
    EXPECT_FALSE(e->supervisorBox()->isEnabled());
    EXPECT_TRUE(e->nameBox()->isEnabled());
    e->oldBox()->setText(QStringLiteral("c"));
    // The old password is right, so the refusal comes from the name alone; "boss" counts as the
    // existing "BOSS".
    e->nameBox()->setText(QStringLiteral("boss"));
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("User Name Already Exists")));
    EXPECT_EQ(findUserByCode(ctx().compcn, me)->name.trimmed(), QStringLiteral("CLERK"));
}

TEST_F(UserScreens, TheLastSupervisorCannotBeDeletedAndADeletedUserTakesHisRights)
{
    const QString boss = addUserRow(QStringLiteral("BOSS"), QStringLiteral("b"), true);
    const QString clerk = addUserRow(QStringLiteral("CLERK"), QStringLiteral("c"), false);
    // %1 is the clerk, with two rights, and %2 the boss, with one, so the counts below show whose
    // rows were deleted.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('%1', 'salinv', 1, 1), ('%1', 'amas', 5, 3), "
                      "('%2', 'salinv', 1, 1)").arg(clerk, boss));
    pwmsetup list;
    ResultSet* r = rs(kUserListAlias);
    ASSERT_EQ(r->rowCount(), 2);
    EXPECT_EQ(r->valueAt(1, QStringLiteral("super")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(r->valueAt(2, QStringLiteral("super")).toString(), QStringLiteral("NO"));

    ASSERT_TRUE(list.chooseCode(boss));
    EXPECT_EQ(list.nameBox()->text(), QStringLiteral("BOSS"));
    EXPECT_EQ(list.supervisorBox()->currentText(), QStringLiteral("Yes"));
    // BOSS is the only supervisor at this point; the refusal must come before anything is removed.
    EXPECT_FALSE(list.deleteUser());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, kOneSupervisorRequired);
    EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:ERROR"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unames")), 2);

    ASSERT_TRUE(list.chooseCode(clerk));
    EXPECT_TRUE(list.deleteUser());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unames WHERE code = '%1'").arg(clerk)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = '%1'").arg(clerk)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = '%1'").arg(boss)), 1);
    // The result set is fetched again rather than read through r, which was taken before the
    // delete. No refreshList() was needed, so deleteUser() renews the list itself.
    EXPECT_EQ(rs(kUserListAlias)->rowCount(), 1);

    // A second supervisor may go.
    const QString second = addUserRow(QStringLiteral("DEPUTY"), QStringLiteral("d"), true);
    // addUserRow() bypasses the screen, so the list has to be reread before the new code can be
    // chosen.
    list.refreshList();
    ASSERT_TRUE(list.chooseCode(second));
    // BOSS remains, so the rule of at least one supervisor still holds.
    EXPECT_TRUE(list.deleteUser());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unames")), 1);
}

TEST_F(UserScreens, AFailedDeleteLeavesTheUserAndHisRights)
{
    addUserRow(QStringLiteral("BOSS"), QStringLiteral("b"), true);
    const QString clerk = addUserRow(QStringLiteral("CLERK"), QStringLiteral("c"), false);
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('%1', 'salinv', 1, 1)").arg(clerk));
    // Only deleting rights is refused; deleting from unames would succeed. The user therefore
    // survives only if both deletions stand or fall together.
    ok(QStringLiteral("CREATE TRIGGER udata_keep BEFORE DELETE ON udata FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"));
    pwmsetup list;
    ASSERT_TRUE(list.chooseCode(clerk));
    EXPECT_FALSE(list.deleteUser());
    ok(QStringLiteral("DROP TRIGGER udata_keep"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM unames WHERE code = '%1'").arg(clerk)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = '%1'").arg(clerk)), 1);
    EXPECT_EQ(responder.shown().size(), 1);
}

TEST_F(UserScreens, TheListOpensTheEntryScreenAndShowsTheNewUser)
{
    // Registered first, because the list has to be able to open the entry screen below.
    registerFormsScreens();
    addUserRow(QStringLiteral("BOSS"), QStringLiteral("b"), true);
    pwmsetup list;
    // The entry screen runs modally; the driver fills it and saves.
    QTimer::singleShot(50, [] {
        auto* e = qobject_cast<pwmaddedit*>(QApplication::activeModalWidget());
        // ASSERT leaves only this lambda, not the test around it.
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->addMode());
        e->nameBox()->setText(QStringLiteral("NEWBIE"));
        // A successful save has to close the screen, otherwise addUser() would not return.
        e->save();
    });
    list.addUser();
    // Two rows without a refreshList() call: the list rereads itself once the entry screen has
    // closed.
    EXPECT_EQ(rs(kUserListAlias)->rowCount(), 2);
    EXPECT_TRUE(findUserByName(ctx().compcn, QStringLiteral("NEWBIE")));
    // This test does not set the run mode; the list is expected to hand it to the entry screen.
    EXPECT_EQ(handover().runmode, QStringLiteral("usetup"));
}

} // namespace
