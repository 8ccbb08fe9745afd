/*
 * Runs the screens that delete a master record or merge it into another, against real tables. Each
 * test stores a record with its links, hands its key to a screen and builds it, and then follows
 * the clerk's order: check the status, which decides what is enabled, perhaps choose a survivor,
 * then delete or merge. Answers to the confirmation are queued beforehand, and the messages are
 * compared afterwards. Most checks end in the tables, where links must have moved to the survivor
 * and the old record must be gone.
 */
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "masterfixture.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Accounts 10 RAM TEXTILES (agent 5) and 20 RAM TEXTILE MILLS (agent 7), both of SURAT.
class DelMergeScreens : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        // These tables hold the links that a status check counts, so a row left by another test
        // would change the reports and the enabled buttons.
        for (const char* t : {"mas", "tmas", "olgr", "marea", "tcbl", "mastds", "masgst", "maspay", "mtpt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, NAME, ADD1, CITY, ID_MAGT) VALUES (10, 'RAM TEXTILES', 'RING ROAD', 'SURAT', 5), "
           "(20, 'RAM TEXTILE MILLS', 'UDHNA', 'SURAT', 7)");
        ok("INSERT INTO magt (id, NAME, ADD1, CITY) VALUES (5, 'KANTI', 'STATION ROAD', 'SURAT'), (7, 'MOHAN', '', 'PUNE')");
    }
    // The key goes into the handover before the screen is built, because the screen takes its
    // record from there. The field differs by master: an id for accounts and agents, the name for
    // a city.
    std::unique_ptr<DelMergeScreen> screen(const char* name, const char* field, const QVariant& value)
    {
        handover().set(QString::fromLatin1(field), value);
        return build<DelMergeScreen>(QString::fromLatin1(name));
    }
    static QString status(DelMergeScreen* s) { return s->statusBox()->toPlainText(); }
};

TEST_F(DelMergeScreens, AnAccountWithOnlyZeroBalancesIsDeleted)
{
    // Balance rows exist for two branches but are all zero, so they must not stand in the way of a
    // delete.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (10, 2, 0)");
    auto s = screen("masacc_delmrg", "id_mas21", 10);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Delete/Merge Account"));
    EXPECT_EQ(s->shownRecord(), QStringLiteral("RAM TEXTILES RING ROAD SURAT"));
    // The picker starts on the record itself, so a merge needs another choice first.
    EXPECT_EQ(s->survivor(), 10);
    // Deleting is locked until a check has been run, even for a record with no links.
    EXPECT_FALSE(s->deleteButton()->isEnabled());
    s->checkStatus();
    EXPECT_TRUE(s->deleteButton()->isEnabled());
    EXPECT_FALSE(s->mergeButton()->isEnabled());
    // Queued beforehand, as the confirmation is answered while deleteRecord() is still running.
    responder.push(msg::Answer::Yes);
    s->deleteRecord();
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete RAM TEXTILES RING ROAD SURAT"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Account Deleted"));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("ZAV:Alert"));
    // Both counts are added up, so the sum is 0 only if the account and its balance rows are gone
    // together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas WHERE id = 10") + count("SELECT COUNT(*) FROM tmas"), 0);
}

TEST_F(DelMergeScreens, AnOpeningBalanceEnablesNothing)
{
    // One paisa in a single branch is enough to block both actions. Only that branch is reported;
    // the zero row of branch 1 adds no line.
    ok("INSERT INTO tmas (id, ID_MBRNCH, OPBAL) VALUES (10, 1, 0), (10, 2, -0.01)");
    auto s = screen("masacc_delmrg", "id_mas21", 10);
    s->checkStatus();
    EXPECT_EQ(status(s.get()), QStringLiteral("Opening Balance :       -0.01 Branch:2\n"));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Opening Balance found, Unable to Merge or Delete")});
    EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("ZAV:Error"));
    EXPECT_FALSE(s->deleteButton()->isEnabled());
    EXPECT_FALSE(s->mergeButton()->isEnabled());
}

TEST_F(DelMergeScreens, AMergeAsksFromAndToAndReportsWhatMoved)
{
    // The two rows differ in ID_MBOOK, which decides below whether the agent changes along with
    // the account.
    ok("INSERT INTO olgr (euid, ID_MAS, ID_MBOOK, ID_MAGT) VALUES (1, 10, 999999999, 5), (2, 10, 3, 5)");
    ok("INSERT INTO tcbl (uid, ID_DISCAC) VALUES (1, 10)");
    auto s = screen("masacc_delmrg", "id_mas21", 10);
    s->checkStatus();
    const QString once = QStringLiteral("2 linked with Bill-by-bill outstanding rows\n1 linked with Cash and bank book rows\n");
    EXPECT_EQ(status(s.get()), once);
    s->checkStatus();
    // A second check adds its lines below the first instead of replacing them.
    EXPECT_EQ(status(s.get()), once + once);
    EXPECT_TRUE(s->mergeButton()->isEnabled());
    EXPECT_FALSE(s->deleteButton()->isEnabled());

    s->mergeRecord();   // the picker is still on the account itself
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Both A/c are same no action performed")});
    responder.clear();
    s->chooseSurvivor(20);
    // The No comes first, to show that the question alone moves nothing: both rows still belong to
    // account 10 afterwards.
    responder.push(msg::Answer::No);
    s->mergeRecord();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are You Sure to Merge & Delete A/c \nFROM: RAM TEXTILES RING ROAD SURAT\n TO: \n"
                                                            "RAM TEXTILE MILLS UDHNA SURAT")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM olgr WHERE ID_MAS = 10"), 2);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->mergeRecord();
    EXPECT_EQ(s->mergeStatusBox()->toPlainText(),
              QStringLiteral("Opening Balance :        0.00\n2 Transfered of Bill-by-bill outstanding rows\n1 Transfered of Cash and bank book rows\n"));
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Account Deleted"));
    // Both rows now belong to account 20. The row with book 999999999 also took over that
    // account's agent, 7, while the row of book 3 kept its agent, 5.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(ID_MAS, '/', ID_MAGT ORDER BY euid) FROM olgr"), QStringLiteral("20/7,20/5"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas WHERE id = 10"), 0);
}

// The picker stands on the record itself: a record it does not hold, or a picker the clerk
// emptied, stands on nothing, and the merge asks for the survivor instead of taking a row.
TEST_F(DelMergeScreens, APickerOnNothingMergesNothing)
{
    // Id 99 exists in neither master, so the picker has nothing to stand on from the start. With
    // emptied set, the record does exist and the clerk clears the picker.
    struct Case {
        const char* screen;
        const char* field;
        qint64 id;
        bool emptied;
        const char* asked;
    } cases[] = {
        {"masacc_delmrg", "id_mas21", 99, false, "Select A/c"},
        {"masacc_delmrg", "id_mas21", 10, true, "Select A/c"},
        {"masagt_delmrg", "id_magt21", 99, false, "Select Agent"},
    };
    const auto records = [this] { return count("SELECT COUNT(*) FROM mas") + count("SELECT COUNT(*) FROM magt"); };
    const int before = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + std::string(c.emptied ? " emptied" : " gone"));
        auto s = screen(c.screen, c.field, c.id);
        ASSERT_TRUE(s);
        if (c.emptied) {
            // Confirms that the picker did stand on the record, so the 0 further down comes from
            // clearing it.
            EXPECT_EQ(s->survivor(), c.id);
            s->picker()->chooseNone();
        }
        EXPECT_EQ(s->survivor(), 0);
        EXPECT_TRUE(s->picker()->text1()->text().isEmpty());
        responder.clear();
        // A Yes is waiting, so a merge that went ahead and asked for confirmation would really run
        // and show up in the record count.
        responder.push(msg::Answer::Yes);
        s->mergeRecord();
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(c.asked)});
        EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("ZAV:Error"));
        EXPECT_EQ(records(), before);
        EXPECT_TRUE(s->mergeStatusBox()->toPlainText().isEmpty());
    }
}

TEST_F(DelMergeScreens, AnAgentOnlyAccountsNameIsMerged)
{
    ok("INSERT INTO magtgrp (id, NAME) VALUES (1, 'G')");
    ok("UPDATE magt SET ID_MAGTGRP = 1");
    // Takes the second account off its agent, which leaves account 10 as the only link the check
    // can count.
    ok("UPDATE mas SET ID_MAGT = 0 WHERE id = 20");
    auto s = screen("masagt_delmrg", "id_magt21", 5);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Delete/Merge Agent Master"));
    EXPECT_EQ(s->shownRecord(), QStringLiteral("KANTI STATION ROAD SURAT"));
    s->checkStatus();
    EXPECT_EQ(status(s.get()), QStringLiteral("1 linked with Account master in mas\n"));
    s->chooseSurvivor(7);
    responder.push(msg::Answer::Yes);
    s->mergeRecord();
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Agent Deleted"));
    // The account is not deleted with its agent; it now points to the survivor, 7.
    EXPECT_EQ(text("SELECT CONCAT(ID_MAGT) FROM mas WHERE id = 10"), QStringLiteral("7"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM magt WHERE id = 5"), 0);
}

TEST_F(DelMergeScreens, ACityIsMergedIntoAnotherWithItsAccounts)
{
    ok("INSERT INTO marea (id, NAME, PIN, DISCT, PSTATE) VALUES (1, 'SURAT', '395002', 'SURAT', 'GUJARAT'), "
       "(2, 'NAVSARI', '396445', 'NAVSARI', 'GUJARAT')");
    // Gives both accounts a distance that can be recognised after the merge.
    ok("UPDATE mas SET KMS = 30");
    auto s = screen("mascitydel_mrg", "name21", QStringLiteral("SURAT"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Delete/Merge City"));
    s->checkStatus();
    // The accounts are listed by name, and the blank in TEXTILE MILLS sorts before the S of
    // TEXTILES, so account 20 comes first.
    EXPECT_EQ(status(s.get()), QStringLiteral("(2) Accounts Found in SURAT\nRAM TEXTILE MILLS SURAT\nRAM TEXTILES SURAT\n"));
    EXPECT_TRUE(s->mergeButton()->isEnabled());
    s->mergeRecord();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Both City are same no action performed")});
    responder.clear();
    // The survivor is chosen by its marea id, although the record itself was handed over by name.
    s->chooseSurvivor(2);
    responder.push(msg::Answer::Yes);
    s->mergeRecord();
    EXPECT_EQ(responder.texts(), QStringList({QStringLiteral("Are You Sure to Merge & Delete City \nFROM: SURAT\n TO: \nNAVSARI"),
                                              QStringLiteral("City Deleted")}));
    // City, district, PIN and state now come from NAVSARI, while the distance stays at the 30 set
    // above.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', CITY, DISCT, PIN, PSTATE, KMS) ORDER BY id) FROM mas"),
              QStringLiteral("NAVSARI/NAVSARI/396445/GUJARAT/30,NAVSARI/NAVSARI/396445/GUJARAT/30"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(NAME) FROM marea"), QStringLiteral("NAVSARI"));
}

TEST_F(DelMergeScreens, TheOtherMastersUseTheAgentsDesignWithTheirWord)
{
    ok("INSERT INTO mtpt (id, NAME, CITY) VALUES (3, 'VRL', 'SURAT')");
    auto s = screen("mastpt_delmrg", "id_mtpt21", 3);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Delete/Merge Transport"));
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("cmdcheck"))->text(), QStringLiteral("Check Status of Transport"));
    s->checkStatus();
    // Stops the test here if the check did not allow a delete, as the messages below would then
    // mean nothing.
    ASSERT_TRUE(s->deleteButton()->isEnabled());
    responder.push(msg::Answer::Yes);
    s->deleteRecord();
    EXPECT_EQ(responder.texts().value(1), QStringLiteral("Transport Deleted"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mtpt"), 0);
    // For these masters only the registration of the screen is checked; none of them is opened.
    for (const char* name : {"masagm_delmrg", "mastax_delmrg", "masbook_delmrg"})
        EXPECT_TRUE(hasScreen(QStringLiteral("forms\\masters\\") + QLatin1String(name))) << name;
}

TEST_F(DelMergeScreens, OnlyExitClosesTheScreen)
{
    auto s = screen("masacc_delmrg", "id_mas21", 10);
    s->show();
    // Qt calls reject() when Escape is pressed in a dialog. The screen must ignore it and stay
    // visible.
    s->reject();
    EXPECT_TRUE(s->isVisible());
    s->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    EXPECT_FALSE(s->isVisible());
}

TEST_F(DelMergeScreens, AccountScreenAfterACheckOnScreen)
{
    ok("INSERT INTO olgr (euid, ID_MAS, ID_MBOOK) VALUES (1, 10, 999999999), (2, 10, 3), (3, 10, 3)");
    // Two rows of the same table link to account 10 through different columns, ID_MAS and
    // ID_TDSAC. Each column is counted for itself, which is why the same line appears twice in the
    // report.
    ok("INSERT INTO tcbl (uid, ID_MAS, ID_TDSAC) VALUES (1, 10, 0), (2, 30, 10)");
    ok("INSERT INTO mastds (id, ID_MAS) VALUES (1, 10)");
    // The two challans differ only in UNITCH, and just one of them is counted.
    ok("INSERT INTO tpuch (uid, ID_MAS, UNITCH) VALUES (1, 10, 0), (2, 10, 1)");
    auto s = screen("masacc_delmrg", "id_mas21", 10);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    s->chooseSurvivor(20);
    // Clicks the button instead of calling checkStatus(), so its connection is covered as well.
    s->findChild<QPushButton*>(QStringLiteral("cmdcheck"))->click();
    EXPECT_EQ(status(s.get()), QStringLiteral("1 linked with TDS settings of parties\n3 linked with Bill-by-bill outstanding rows\n"
                                              "1 linked with Cash and bank book rows\n1 linked with Cash and bank book rows\n"
                                              "1 linked with Unit challans of a process unit\n"));
    EXPECT_TRUE(s->mergeButton()->isEnabled());
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // The picture is optional; the status text and the merge button have been checked by now
    // either way.
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/masacc_delmrg.png")));
    }
}

} // namespace
