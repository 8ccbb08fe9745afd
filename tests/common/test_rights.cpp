#include "context.h"
#include "dates.h"
#include "modal.h"
#include "passrights.h"
#include "passwords.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include "testdb.h"
#include "users.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using zavtest::whenModal;

TEST(Passwords, NormalisedAndHashed)
{
    EXPECT_EQ(normalisePassword(QStringLiteral("  abc De1 ")), QStringLiteral("ABC DE1"));
    const QString h = hashPassword(QStringLiteral(" secret7 "));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$"))) << qPrintable(h);
    EXPECT_LE(h.size(), 128);
    EXPECT_FALSE(h.contains(QStringLiteral("SECRET7"), Qt::CaseInsensitive));
    // The salt differs every time, the match does not.
    EXPECT_NE(h, hashPassword(QStringLiteral("secret7")));
    struct Case { const char* typed; bool match; } cases[] = {
        {"secret7", true}, {"SECRET7", true}, {"  Secret7\t", true}, {"secret", false}, {"secret77", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPassword(QString::fromLatin1(c.typed), h), c.match) << c.typed;
    // An empty password is a password like any other; a stored text that is not a hash never matches.
    EXPECT_TRUE(checkPassword(QStringLiteral(" "), hashPassword(QString())));
    EXPECT_FALSE(checkPassword(QStringLiteral("secret7"), QStringLiteral("SECRET7")));
    EXPECT_FALSE(checkPassword(QString(), QString()));
}

class RightsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setFailedPasswordDelay(0);
        ok(QStringLiteral("DELETE FROM unames"));
        ok(QStringLiteral("DELETE FROM udata"));
        ctx().devmode = false;
        ctx().time2delauth = 0;
        ctx().authusercode.clear();
    }
    QString user(const QString& name, const QString& pass, bool sup = false)
    {
        UserSave s = addUser(ctx().compcn, name, pass, sup);
        EXPECT_TRUE(s.ok) << qPrintable(s.error);
        return s.code;
    }
    void grant(const QString& code, const QString& menu, int lv)
    {
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)").arg(sqlq(code), sqlq(menu)).arg(lv));
    }
    // Arms the authorisation screen: types the name and password and presses "Authorize",
    // or "Exit" when `name` is null.
    static void answerAuthorisation(const char* name, const char* pass)
    {
        whenModal<passrights>([=](passrights* d) {
            if (!name) { d->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click(); return; }
            d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QString::fromLatin1(name));
            d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QString::fromLatin1(pass));
            d->findChild<QPushButton*>(QStringLiteral("cmdAuthorize"))->click();
            if (d->isVisible()) d->reject();   // a refused try: leave, so the test cannot hang
        });
    }
};

TEST_F(RightsTest, UsersGetCodesInOrderAndUniqueNames)
{
    EXPECT_EQ(nextUserCode(ctx().compcn), QStringLiteral("000001"));
    EXPECT_EQ(user(QStringLiteral(" admin "), QStringLiteral("pw"), true), QStringLiteral("000001"));
    EXPECT_EQ(user(QStringLiteral("clerk"), QStringLiteral("pw")), QStringLiteral("000002"));
    UserSave dup = addUser(ctx().compcn, QStringLiteral("Clerk "), QStringLiteral("x"), false);
    EXPECT_FALSE(dup.ok);
    EXPECT_EQ(dup.error, QStringLiteral("User Name Already Exists"));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM unames")).toInt(), 2);
    // Renaming onto another user's name is refused as well; renaming to one's own name is not.
    EXPECT_FALSE(updateUser(ctx().compcn, QStringLiteral("000001"), QStringLiteral("CLERK"), QStringLiteral("pw"), true).ok);
    EXPECT_TRUE(updateUser(ctx().compcn, QStringLiteral("000001"), QStringLiteral("admin"), QStringLiteral("new"), true).ok);
    std::optional<UserRow> a = findUserByName(ctx().compcn, QStringLiteral("  Admin"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, QStringLiteral("ADMIN"));
    EXPECT_EQ(a->supervisor, 1);
    EXPECT_TRUE(checkPassword(QStringLiteral("NEW"), a->wpass));
    EXPECT_FALSE(findUserByName(ctx().compcn, QStringLiteral("ADM")));
    EXPECT_EQ(supervisorCount(ctx().compcn), 1);
    // An edit of a code that is not there (deleted meanwhile) is no save.
    EXPECT_FALSE(updateUser(ctx().compcn, QStringLiteral("000099"), QStringLiteral("ghost"), QStringLiteral("pw"), false).ok);
    EXPECT_FALSE(updateUserKeepPassword(ctx().compcn, QStringLiteral("000099"), QStringLiteral("ghost"), false).ok);
    EXPECT_FALSE(findUserByName(ctx().compcn, QStringLiteral("ghost")));
    // A user added after the highest code was deleted gets that code again.
    ok(QStringLiteral("DELETE FROM unames WHERE code='000002'"));
    EXPECT_EQ(user(QStringLiteral("third"), {}), QStringLiteral("000002"));
}

TEST_F(RightsTest, SameNameStoredTwiceTakesLowestCode)
{
    // Older data may hold a name twice: the user with the lowest code is the one found.
    ok(QStringLiteral("INSERT INTO unames (code,name,wpass,supervisor) VALUES ('000009','SAM',%1,2),('000004','sam ',%2,2)")
           .arg(sqlq(hashPassword(QStringLiteral("a"))), sqlq(hashPassword(QStringLiteral("b")))));
    std::optional<UserRow> u = findUserByName(ctx().compcn, QStringLiteral("Sam"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->code, QStringLiteral("000004"));
}

TEST_F(RightsTest, LevelsAgainstAcceptedStrings)
{
    const QString u = user(QStringLiteral("clerk"), QStringLiteral("pw"));
    // Delete string checked in development mode, where the delete rule does not apply.
    struct Case { int lv; const char* levels; bool pass; } cases[] = {
        {1, "13456", true}, {1, "136", true}, {1, "146", true}, {1, "641", true}, {1, "1", true},
        {2, "13456", false}, {2, "136", false}, {2, "146", false}, {2, "1", false},
        {3, "13456", true}, {3, "136", true}, {3, "146", false}, {3, "641", false}, {3, "1", false},
        {4, "13456", true}, {4, "136", false}, {4, "146", true}, {4, "641", true}, {4, "1", false},
        {5, "13456", true}, {5, "136", false}, {5, "146", false}, {5, "1", false},
        {6, "13456", true}, {6, "136", true}, {6, "146", true}, {6, "641", true}, {6, "1", false},
        {0, "13456", false}, {0, "1", false},   // no row at all
        {1, "1,3,6", true}, {4, "1,4,6", true}, {5, "1,3,6", false},
    };
    ctx().devmode = true;
    for (const Case& c : cases) {
        ok(QStringLiteral("DELETE FROM udata"));
        if (c.lv) grant(u, QStringLiteral("amas"), c.lv);
        responder.clear();
        ctx().authusercode = QStringLiteral("none");
        const bool got = getrights(u, QStringLiteral(" AMAS "), QString::fromLatin1(c.levels));
        EXPECT_EQ(got, c.pass) << "level " << c.lv << " with " << c.levels;
        if (c.pass) {
            EXPECT_EQ(ctx().authusercode, u);
            EXPECT_TRUE(responder.shown().isEmpty());
        } else {
            // No scripted answer: the question's default button (No) answers it.
            ASSERT_EQ(responder.shown().size(), 2) << c.lv << c.levels;
            const msg::Shown& q = responder.shown()[0];
            EXPECT_EQ(q.text, QStringLiteral("You are not authorized,\nGet Authorization ?"));
            EXPECT_EQ(q.title, QStringLiteral("Authorization"));
            EXPECT_EQ(q.icon, msg::Icon::Question);
            EXPECT_EQ(q.answer, msg::Answer::No);
            EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Authorization failed"));
            EXPECT_EQ(responder.shown()[1].title, QStringLiteral("ZAV:Error"));
            EXPECT_EQ(ctx().authusercode, QStringLiteral("none"));
        }
    }
}

// The first supervisor's profile, written while the company is of one business type, opens the
// entries of another type after the company changes to it; a narrower profile follows the list.
TEST_F(RightsTest, TheAdministratorProfileReachesTheEntriesOfEveryBusinessType)
{
    const int keepType = ctx().busstype, keepMode = ctx().cmpsoftmode;
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    UserSave sup = addFirstSupervisor(ctx().compcn, QStringLiteral("admin"), QStringLiteral("pw"));
    ASSERT_TRUE(sup.ok) << qPrintable(sup.error);
    const QString clerk = user(QStringLiteral("clerk"), QStringLiteral("pw"));
    ASSERT_TRUE(writeRightsProfile(db(), clerk, RightsLevel::View));
    ctx().busstype = 4;
    ctx().devmode = true;
    for (const char* menu : {"tfltrpt", "ffpdiscvch", "salinv"}) {
        responder.clear();
        EXPECT_TRUE(getrights(sup.code, QLatin1String(menu), rightslv::kOpen)) << menu;
        EXPECT_TRUE(responder.shown().isEmpty()) << menu;
    }
    const auto rows = [&](const QString& code, const char* menu) {
        return db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE ucode = %1 AND fcd = %2").arg(sqlq(code), sqlq(QLatin1String(menu)))).toInt();
    };
    EXPECT_EQ(rows(sup.code, "tfltrpt"), 1);
    EXPECT_EQ(rows(clerk, "tfltrpt"), 0);
    EXPECT_EQ(rows(clerk, "salinv"), 1);
    ctx().busstype = keepType;
    ctx().cmpsoftmode = keepMode;
}

TEST_F(RightsTest, SupervisorAuthorisesAndTheActionRunsInHisName)
{
    const QString clerk = user(QStringLiteral("clerk"), QStringLiteral("pw"));
    const QString boss = user(QStringLiteral("BOSS"), QStringLiteral("Chief1"), true);
    grant(clerk, QStringLiteral("amas"), 5);
    grant(boss, QStringLiteral("amas"), 1);
    ctx().authusercode = clerk;
    responder.push(msg::Answer::Yes);
    answerAuthorisation("boss", " chief1 ");
    EXPECT_TRUE(getrights(clerk, QStringLiteral("amas"), rightslv::kAdd));
    EXPECT_EQ(ctx().authusercode, boss);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("You are not authorized,\nGet Authorization ?")});

    // The authoriser's code is what the next record saved carries in its audit column.
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'audit', 5, 0)").arg(sqlq(ctx().authusercode)));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT ucode FROM udata WHERE fcd='audit'")).toString(), boss);

    // An authorised screen inside another task hands the caller's user back when it closes.
    ctx().authusercode = clerk;
    {
        AuthUserScope keep;
        responder.push(msg::Answer::Yes);
        answerAuthorisation("BOSS", "chief1");
        EXPECT_TRUE(getrights(clerk, QStringLiteral("amas"), rightslv::kMasterAdd));
        EXPECT_EQ(ctx().authusercode, boss);
    }
    EXPECT_EQ(ctx().authusercode, clerk);
}

TEST_F(RightsTest, AuthoriserWithoutTheLevelOrExitFails)
{
    const QString clerk = user(QStringLiteral("clerk"), QStringLiteral("pw"));
    const QString other = user(QStringLiteral("other"), QStringLiteral("pw2"), true);
    grant(clerk, QStringLiteral("amas"), 5);
    grant(other, QStringLiteral("amas"), 4);
    responder.push(msg::Answer::Yes);
    answerAuthorisation("other", "pw2");
    EXPECT_FALSE(getrights(clerk, QStringLiteral("amas"), rightslv::kAdd));
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Authorization failed, try again"));

    responder.clear();
    responder.push(msg::Answer::Yes);
    answerAuthorisation(nullptr, nullptr);
    ctx().authusercode = QStringLiteral("keep");
    EXPECT_FALSE(getrights(clerk, QStringLiteral("amas"), rightslv::kAdd));
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Authorization failed"));
    EXPECT_EQ(ctx().authusercode, QStringLiteral("keep"));
}

TEST_F(RightsTest, DeleteRuleAndDeleteWindow)
{
    const QString u = user(QStringLiteral("clerk"), QStringLiteral("pw"));
    grant(u, QStringLiteral("amas"), 1);

    // No window: the authorisation screen at once, without the question; the user's own
    // name and password pass, since his level 1 is what counts.
    answerAuthorisation("CLERK", "PW");
    EXPECT_TRUE(getrights(u, QStringLiteral("amas"), rightslv::kDelete));
    EXPECT_TRUE(responder.shown().isEmpty());

    answerAuthorisation(nullptr, nullptr);
    EXPECT_FALSE(getrights(u, QStringLiteral("amas"), rightslv::kDelete));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Authorization failed")});

    // An open window lets deletions pass in the user's own name.
    responder.clear();
    openDeleteWindow(60);
    EXPECT_GE(ctx().time2delauth, TIMESTAMP() + 59);
    ctx().authusercode.clear();
    EXPECT_TRUE(getrights(u, QStringLiteral("amas"), rightslv::kDelete));
    EXPECT_EQ(ctx().authusercode, u);
    EXPECT_TRUE(responder.shown().isEmpty());

    // One second after the deadline the window closes and the screen is asked for again.
    ctx().time2delauth = TIMESTAMP() - 1;
    answerAuthorisation(nullptr, nullptr);
    EXPECT_FALSE(getrights(u, QStringLiteral("amas"), rightslv::kDelete));
    EXPECT_EQ(ctx().time2delauth, 0);

    // Development mode never asks.
    ctx().devmode = true;
    responder.clear();
    EXPECT_TRUE(getrights(u, QStringLiteral("amas"), rightslv::kDelete));
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The keyboard path of the authorisation, as at sign-in: Enter in the name goes to the password,
// Enter in the password authorises; a wrong password keeps the screen on the password box.
TEST_F(RightsTest, EnterInThePasswordAuthorises)
{
    const QString boss = user(QStringLiteral("BOSS"), QStringLiteral("Chief1"), true);
    passrights d(QStringLiteral("000777"));
    d.show();
    QApplication::setActiveWindow(&d);
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* pass = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    ASSERT_TRUE(name && pass);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("boss"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(pass->hasFocus());
    QTest::keyClicks(pass, QStringLiteral("chief"));
    QTest::keyClick(pass, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Please Check Password")});
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(pass->hasFocus());
    QTest::keyClicks(pass, QStringLiteral("chief1"));
    QTest::keyClick(pass, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.outcome().NewUsr, 0);
    EXPECT_EQ(d.outcome().Ucd1, boss);
}

TEST_F(RightsTest, AuthorisationScreenChecksNameAndPassword)
{
    const QString boss = user(QStringLiteral("BOSS"), QStringLiteral("Chief1"), true);
    passrights d(QStringLiteral("000777"));
    d.show();
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* pass = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    ASSERT_TRUE(name && pass);
    EXPECT_EQ(name->maxLength(), 15);
    EXPECT_EQ(pass->maxLength(), 15);
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pass->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pass), int('*'));

    // Empty name: nothing happens.
    EXPECT_FALSE(d.authorize());
    EXPECT_TRUE(responder.shown().isEmpty());

    name->setText(QStringLiteral("bos"));
    EXPECT_FALSE(d.authorize());
    EXPECT_EQ(responder.texts().last(), QStringLiteral("User Not Found"));

    setFailedPasswordDelay(300);
    name->setText(QStringLiteral("boss"));
    pass->setText(QStringLiteral("chief"));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(d.authorize());
    EXPECT_GE(t.elapsed(), 300);   // a wrong password costs a pause
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Please Check Password"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV:Error"));
    EXPECT_EQ(name->text(), QStringLiteral("boss"));
    EXPECT_EQ(d.outcome().NewUsr, -99);
    EXPECT_EQ(d.outcome().Ucd1, QStringLiteral("000777"));

    pass->setText(QStringLiteral(" CHIEF1"));
    EXPECT_TRUE(d.authorize());
    EXPECT_EQ(d.outcome().NewUsr, 0);
    EXPECT_EQ(d.outcome().Ucd1, boss);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(pass->text().isEmpty());

    // wpass never holds the clear text.
    const QString stored = db()->scalar(QStringLiteral("SELECT wpass FROM unames WHERE code=%1").arg(sqlq(boss))).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("CHIEF1"), Qt::CaseInsensitive));
}
