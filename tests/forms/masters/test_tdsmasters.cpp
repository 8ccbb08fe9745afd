// The TDS masters: the set-up screen, natures (kind upgrade, checks, link count), party settings
// (checks, the two-statement save in one transaction, the delete with the certificates) and the
// lower-deduction certificates (order check, date range, working-year list).
#include "dropdownlst.h"
#include "lookups.h"
#include "masterfixture.h"
#include "mastds.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTest>

namespace {

// Runs the TDS set-up, nature, party and certificate screens against database tables and checks
// messages, boxes and stored rows together. SetUp empties the tables and fixes the year, but adds
// no accounts or natures, since some tests need a screen that finds none. Tests that want them
// call accounts() and then natures(), whose rows post to account 3. New entries come from entry(),
// lists from list(), and edit() opens a stored row through the shared hand-over record. Answers
// are queued on the responder before the action that asks, and its messages pile up until cleared.
class TdsMasters : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"mas", "mtdsnt", "mastds", "mtdlwr", "ttdsl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The working year is kept in the context and the TDS period in the settings. Both run
        // from 1 April 2024 to 31 March 2025, and the dates written out in the certificate tests
        // depend on them.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(QStringLiteral("TDSBEGDT"), SettingValue::date(QDate(2024, 4, 1)));
        setSetting(QStringLiteral("TDSENDDT"), SettingValue::date(QDate(2025, 3, 31)));
    }
    // The order matters to the tests: account 1 is the one a new party or certificate screen
    // proposes, and 3 is the posting account of the natures.
    void accounts()
    {
        ok(QStringLiteral("INSERT INTO mas (id, name, city) VALUES (1, 'ANIL TRADERS', 'SURAT'), (2, 'BHARAT MILLS', 'VAPI'), "
                          "(3, 'TDS PAYABLE', 'SURAT')"));
    }
    // One nature of each kind: ntype 1 is TDS and 2 is TCS. Party settings offer the first and not
    // the second.
    void natures()
    {
        ok(QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1, '194C CONTRACT', 1, 3), (2, '206C SCRAP', 2, 3)"));
    }
    QString of(const QString& sql) { return text(sql); }
    // An entry screen as its list leaves the hand-over record: the row in `field`.
    template <typename T>
    std::unique_ptr<T> edit(const QString& name, const char* field, qint64 id)
    {
        HandOver& h = handover();
        // The field differs by screen: natures and certificates are opened by their own id in
        // id21, party settings by the account id in idmas21.
        h.set(QString::fromLatin1(field), id);
        h.addmode = false;
        h.frmmaster = true;
        // The record must be complete before the screen is built and loaded, since it is what
        // tells the screen which row to open and that this is no add. A failed build gives back
        // null without calling load().
        std::unique_ptr<T> e = build<T>(name);
        if (e) e->load();
        return e;
    }
};

// ---- Natures ------------------------------------------------------------------------------------

TEST_F(TdsMasters, NatureListUpgradesKindZeroAndCountsItsParties)
{
    accounts();
    // Nature 1 has kind 0, which is neither TDS nor TCS. Once the list has opened, the row itself
    // must hold 1, not just show the name TDS.
    ok(QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1, '194C', 0, 3), (2, '206C', 2, 3), (3, '194J', 1, 3)"));
    // Two parties use nature 1, which gives the count of 2 in the refusal below. Nature 3 has no
    // party and can be deleted.
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1), (2, 1)"));
    auto l = list(QStringLiteral("mastdsnature"));
    ASSERT_EQ(l->rowCount(), 3);
    ASSERT_TRUE(l->chooseId(1));
    EXPECT_EQ(l->currentValue(QStringLiteral("ntypename")).toString().trimmed(), QStringLiteral("TDS"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdsnt WHERE id = 1 AND ntype = 1")), 1);
    ASSERT_TRUE(l->chooseId(2));
    EXPECT_EQ(l->currentValue(QStringLiteral("ntypename")).toString().trimmed(), QStringLiteral("TCS"));

    ASSERT_TRUE(l->chooseId(1));
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    // The count of links comes after the question, so the Yes is used up even though the delete is
    // then refused.
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Are You Sure to Delete 194C"),
                                              QStringLiteral("This Entry Link with 2 Account Masters ")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdsnt")), 3);
    // A nature used only by certificates goes, and its certificates drop out of their list.
    ok(QStringLiteral("INSERT INTO mtdlwr (id_mas, id_mtdsnt, datefrom, dateupto) VALUES (1, 3, '20240401', '20240930')"));
    // Opened before the nature is deleted, so that the same list can be seen with the certificate
    // and, after refreshList(), without it.
    auto certs = list(QStringLiteral("mastdslowerratemas"));
    EXPECT_EQ(certs->rowCount(), 1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(l->chooseId(3));
    l->deleteEntry();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdsnt WHERE id = 3")), 0);
    certs->refreshList();
    EXPECT_EQ(certs->rowCount(), 0);
}

// Follows one add screen from refusal to save to a refused duplicate, then opens the saved row as
// an edit, and last tries a screen with no accounts to choose from.
TEST_F(TdsMasters, NatureSaveChecksAndStaysOpenKeepingTheAccount)
{
    accounts();
    auto e = entry<mastdsnatureadd>(QStringLiteral("mastdsnatureadd"), true);
    // Until chosen, no account: the save asks for it.
    EXPECT_EQ(lookupId(e->accountBox()), 0);
    EXPECT_TRUE(e->accountBox()->text1()->text().isEmpty());
    EXPECT_TRUE(e->tdsButton()->isChecked());
    QLineEdit* name = box(e.get(), QStringLiteral("txtname"));
    // Name and account are both missing, and just the name is reported, so the checks stop at the
    // first failure.
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Blank Name Cant Save")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));

    responder.clear();
    name->setText(QStringLiteral(" Sec 194C "));
    box(e.get(), QStringLiteral("txtlmtbill"))->setText(QStringLiteral("30000"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Please Select Posting A/c")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdsnt")), 0);
    // A refused save leaves the name exactly as typed; the blanks around it are removed in the
    // stored row, not in the box.
    EXPECT_EQ(name->text(), QStringLiteral(" Sec 194C "));
    responder.clear();
    e->accountBox()->setSeleval(3);
    // The button decides ntype: TCS is stored as 2, the last value in the row compared below.
    e->tcsButton()->setChecked(true);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->result(), 0);
    // The typed " Sec 194C " is stored without its blanks, 30000 becomes 30000.00, and the limit
    // nobody typed becomes 0.00.
    EXPECT_EQ(of(QStringLiteral("SELECT CONCAT_WS('|', name, lmtbill, lmtexmpt, id_mas, ntype) FROM mtdsnt")),
              QStringLiteral("Sec 194C|30000.00|0.00|3|2"));
    // Afresh, but for the account.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtlmtbill"))->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(e->tdsButton()->isChecked());
    // The account is kept, so a run of natures posting to one account needs it chosen once. The
    // button goes back to TDS, so TCS has to be picked again for each nature.
    EXPECT_EQ(lookupId(e->accountBox()), 3);

    // Unlike a tax category, a nature with a name already in use is refused, and the count stays
    // at 1.
    name->setText(QStringLiteral("Sec 194C"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Name Sec 194C already exist")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdsnt")), 1);

    // An edit under its own name saves.
    responder.clear();
    // The this-> is needed because the new variable is also called edit and hides the method from
    // its own initializer on.
    auto edit = this->edit<mastdsnatureadd>(QStringLiteral("mastdsnatureadd"), "id21",
                                            db()->scalar(QStringLiteral("SELECT id FROM mtdsnt")).toLongLong());
    EXPECT_EQ(box(edit.get(), QStringLiteral("txtname"))->text(), QStringLiteral("Sec 194C"));
    EXPECT_TRUE(edit->tcsButton()->isChecked());
    // The duplicate check must leave out the row being edited, or no nature could be saved under
    // its unchanged name.
    ASSERT_TRUE(edit->save());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));

    // No account at all.
    ok(QStringLiteral("DELETE FROM mas"));
    // Built after the accounts are deleted, so its lookup has nothing to offer. The message is the
    // same as when an account was merely not chosen.
    auto none = entry<mastdsnatureadd>(QStringLiteral("mastdsnatureadd"), true);
    box(none.get(), QStringLiteral("txtname"))->setText(QStringLiteral("194J"));
    EXPECT_FALSE(none->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Please Select Posting A/c")});
}

// ---- Party settings -----------------------------------------------------------------------------

TEST_F(TdsMasters, PartySettingsChecksAndTheSecondSave)
{
    // There are no accounts yet, so this save fails on the ledger. The responder is not cleared
    // before the next save, which is why the messages of both are compared together further down.
    auto empty = entry<mastdsmasadd>(QStringLiteral("mastdsmasadd"), true);
    EXPECT_FALSE(empty->save());
    accounts();
    // The one nature in the table is TCS, so the account check passes and the nature check is the
    // one that fails.
    ok(QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (2, '206C SCRAP', 2, 3)"));
    // A TCS nature is not offered.
    auto e = entry<mastdsmasadd>(QStringLiteral("mastdsmasadd"), true);
    EXPECT_EQ(lookupId(e->natureBox()), 0);
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Error in A/c Ledger "), QStringLiteral("Error in Payment Nature List ")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mastds")), 0);

    responder.clear();
    ok(QStringLiteral("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1, '194C CONTRACT', 1, 3)"));
    // A fresh screen, built after the TDS nature was added. It proposes the first account and
    // nature, unlike the nature screen, which leaves its account empty.
    auto add = entry<mastdsmasadd>(QStringLiteral("mastdsmasadd"), true);
    EXPECT_EQ(lookupId(add->accountBox()), 1);
    EXPECT_EQ(lookupId(add->natureBox()), 1);
    box(add.get(), QStringLiteral("txttdsrate"))->setText(QStringLiteral("2"));
    box(add.get(), QStringLiteral("txtded_code"))->setText(QStringLiteral("2"));
    add->findChild<QComboBox*>(QStringLiteral("cmbautodud"))->setCurrentIndex(1);
    add->findChild<QComboBox*>(QStringLiteral("cmbtdsonallbn"))->setCurrentIndex(1);
    // The second entry of the box is stored as the letter B, while the two boxes above store their
    // index 1 as it is.
    add->postTypeBox()->setCurrentIndex(1);
    add->findChild<QCheckBox*>(QStringLiteral("chktransporter"))->setChecked(true);
    ASSERT_TRUE(add->save());
    // Rate 2 is stored as 2.00, and a new party gets 0.00 for both cess columns, which the test
    // never fills in.
    EXPECT_EQ(of(QStringLiteral("SELECT CONCAT_WS('|', id_mtdsnt, tdsrate, educess, seducess, autodud, tdsonallbn, posttype, "
                                "ded_code, transporter) FROM mastds WHERE id_mas = 1")),
              QStringLiteral("1|2.00|0.00|0.00|1|1|B|2|1"));
    // The hand-over record carries the account id of the saved party;
    // PartyListHighlightsTheSavedParty relies on the list finding it again.
    EXPECT_EQ(handover().idmas21.toLongLong(), 1);
    // Stays open: the rates and "TDS on All Bills" start again, the rest stays.
    EXPECT_EQ(add->result(), 0);
    EXPECT_EQ(box(add.get(), QStringLiteral("txttdsrate"))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(add->findChild<QComboBox*>(QStringLiteral("cmbtdsonallbn"))->currentIndex(), 0);
    EXPECT_EQ(add->postTypeBox()->currentIndex(), 1);
    // Account 1 is still selected, so saving again meets the row just written and is refused. An
    // account can have one settings row.
    EXPECT_FALSE(add->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Entry Already Exist for this A/c ")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mastds")), 1);
}

TEST_F(TdsMasters, PartySettingsEditKeepsCessAndReadsOddPostTypesAsN)
{
    accounts();
    natures();
    // Post type X is a value the entry screen does not offer, and the cess columns are given
    // amounts so that their survival can be seen.
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, educess, seducess, posttype) VALUES (2, 1, 1, 2, 1, 'X')"));
    auto l = list(QStringLiteral("mastdsmas"));
    ASSERT_EQ(l->rowCount(), 1);
    // The list shows the stored letter unchanged; the entry screen is the one that reads it as N.
    EXPECT_EQ(l->detail(QStringLiteral("txtposttype"))->text(), QStringLiteral("X"));
    EXPECT_EQ(l->detail(QStringLiteral("txtautodud"))->text(), QStringLiteral("NO"));
    EXPECT_EQ(l->detail(QStringLiteral("txtntname"))->text(), QStringLiteral("194C CONTRACT"));
    auto e = edit<mastdsmasadd>(QStringLiteral("mastdsmasadd"), "idmas21", 2);
    EXPECT_EQ(e->postTypeBox()->currentText(), QStringLiteral("N : NO POST"));
    EXPECT_EQ(lookupId(e->accountBox()), 2);
    box(e.get(), QStringLiteral("txttdsrate"))->setText(QStringLiteral("1.5"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    // Of the row 1, 2, 1, X, the rate becomes 1.50 as typed, both cess amounts stay, and X turns
    // into N although nobody touched that box.
    EXPECT_EQ(of(QStringLiteral("SELECT CONCAT_WS('|', tdsrate, educess, seducess, posttype) FROM mastds WHERE id_mas = 2")),
              QStringLiteral("1.50|2.00|1.00|N"));
}

TEST_F(TdsMasters, PartySettingsDeleteTakesTheCertificatesUnlessDeducted)
{
    accounts();
    natures();
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1), (2, 1)"));
    // Party 1 has two certificates and party 2 has one, so after party 1 is deleted exactly one
    // must remain.
    ok(QStringLiteral("INSERT INTO mtdlwr (id_mas, id_mtdsnt, datefrom, dateupto) VALUES (1, 1, '20240401', '20240930'), "
                      "(1, 1, '20241001', '20250331'), (2, 1, '20240401', '20250331')"));
    // A deduction for party 2 blocks the delete of its settings.
    ok(QStringLiteral("INSERT INTO ttdsl (id_mas, tdsamt) VALUES (2, 100)"));
    auto l = list(QStringLiteral("mastdsmas"));
    ASSERT_TRUE(l->chooseId(2));
    // No answer is queued, since the refusal comes before any question is asked.
    l->deleteEntry();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Cant Delete, Entry Exist in TDS file")});
    ASSERT_TRUE(l->chooseId(1));
    responder.clear();
    // The responder is not cleared between the No and the Yes, so the two questions are shown()[0]
    // and shown()[1].
    responder.push(msg::Answer::No);
    l->deleteEntry();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mastds")), 2);
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("Are you sure to Delete this Entry"));
    EXPECT_EQ(responder.shown()[1].title, QStringLiteral("Confirm"));
    EXPECT_EQ(responder.shown()[1].icon, msg::Icon::Warning);
    // The settings and the certificates of the party must go together; certificates left behind
    // would belong to a party without settings.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mastds WHERE id_mas = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdlwr WHERE id_mas = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdlwr")), 1);
    EXPECT_EQ(l->rowCount(), 1);
}

// Saving a new party writes a row and then updates it, inside one transaction. The trigger lets
// the insert through and fails the update, so a row left in the table would mean that the insert
// had not been rolled back.
TEST_F(TdsMasters, RefusedUpdateLeavesNoHalfWrittenSettings)
{
    accounts();
    natures();
    // Raises an error with a text of its own, which the test then looks for in the message shown
    // to the user.
    ok(QStringLiteral("CREATE TRIGGER mastds_refuse BEFORE UPDATE ON mastds FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'settings refused'"));
    auto e = entry<mastdsmasadd>(QStringLiteral("mastdsmasadd"), true);
    EXPECT_FALSE(e->save());
    // Dropped before the first ASSERT, because a failed ASSERT leaves the test at once and the
    // trigger would stay to break later updates of mastds.
    ok(QStringLiteral("DROP TRIGGER mastds_refuse"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("settings refused")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mastds")), 0);
}

TEST_F(TdsMasters, PartyListHighlightsTheSavedParty)
{
    accounts();
    natures();
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1)"));
    auto l = list(QStringLiteral("mastdsmas"));
    ASSERT_TRUE(l->chooseId(1));
    // Runs while addEntry waits for the modal screen. The screen stays open after a save, so it
    // has to be closed by hand, and the new party must be highlighted even though the screen ends
    // rejected.
    zavtest::whenModal<mastdsmasadd>([](mastdsmasadd* a) {
        a->accountBox()->setSeleval(2);
        a->save();
        a->reject();
    });
    l->addEntry();
    EXPECT_EQ(l->rowCount(), 2);
    // The rows of this list are known by account id, so 2 is the party just saved, in place of the
    // 1 chosen before.
    EXPECT_EQ(l->currentId(), 2);
    EXPECT_EQ(handover().idmtdsnt21.toLongLong(), 0);
}

// ---- Certificates ---------------------------------------------------------------------------------

TEST_F(TdsMasters, CertificatesFollowOneAnotherInTime)
{
    accounts();
    natures();
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1)"));
    // This one screen serves every step, since it stays open after each add.
    auto e = entry<mastdslowerratemasadd>(QStringLiteral("mastdslowerratemasadd"), true);
    // The proposed dates are the TDS period's.
    EXPECT_EQ(e->fromBox()->value().toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(e->uptoBox()->value().toDate(), QDate(2025, 3, 31));
    EXPECT_EQ(lookupId(e->accountBox()), 1);
    auto dates = [&](QDate from, QDate upto) {
        e->fromBox()->setValue(from);
        e->uptoBox()->setValue(upto);
    };
    // The range ends one day before it starts. The table is still empty, so the refusal comes from
    // the range itself and not from an earlier certificate.
    dates(QDate(2024, 10, 1), QDate(2024, 9, 30));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Invalid Date Range ")});

    // A null refusal means that the step must save. After the first save the latest end is
    // 30/09/2024, so a start on that same day is refused and 01/10/2024 is accepted. The latest
    // end is then 31/03/2025, which refuses 01/10/2024 when it is tried again.
    struct Step {
        QDate from, upto;
        const char* refusal;
    } steps[] = {
        {QDate(2024, 4, 1), QDate(2024, 9, 30), nullptr},
        {QDate(2024, 9, 30), QDate(2025, 3, 31), "Lower Limit Starting Date should be greater than 30/09/2024"},
        {QDate(2024, 10, 1), QDate(2025, 3, 31), nullptr},
        // The same dates again: the first is now the latest.
        {QDate(2024, 10, 1), QDate(2025, 3, 31), "Lower Limit Starting Date should be greater than 31/03/2025"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(qPrintable(s.from.toString()));
        responder.clear();
        dates(s.from, s.upto);
        // The fields are filled again in every pass, as a successful save resets some of them.
        box(e.get(), QStringLiteral("txtcertno"))->setText(QStringLiteral(" AB12 "));
        box(e.get(), QStringLiteral("txttdsrate"))->setText(QStringLiteral("0.5"));
        box(e.get(), QStringLiteral("txtlwrlmt"))->setText(QStringLiteral("500000"));
        EXPECT_EQ(e->save(), s.refusal == nullptr);
        // Comparing with an empty list also proves that a step meant to save shows no message.
        EXPECT_EQ(responder.texts(), s.refusal ? QStringList{QString::fromLatin1(s.refusal)} : QStringList{});
        // After an add the rates start again; the limit stays.
        if (!s.refusal) {
            EXPECT_EQ(box(e.get(), QStringLiteral("txttdsrate"))->text(), QStringLiteral("0.00"));
            EXPECT_EQ(box(e.get(), QStringLiteral("txtlwrlmt"))->text(), QStringLiteral("500000"));
        }
    }
    // Two rows for four steps: the refused ones left nothing. Dates are stored as year, month and
    // day without separators, so they sort correctly even as text. The certificate number loses
    // its blanks and 0.5 becomes 0.50.
    EXPECT_EQ(of(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', datefrom, dateupto, id_mtdsnt, certno, tdsrate, lwrlmt) "
                                "ORDER BY id) FROM mtdlwr")),
              QStringLiteral("20240401|20240930|1|AB12|0.50|500000.00,20241001|20250331|1|AB12|0.50|500000.00"));

    // Editing the earlier one is refused by the later one; the later one saves unchanged.
    const qint64 first = db()->scalar(QStringLiteral("SELECT MIN(id) FROM mtdlwr")).toLongLong();
    const qint64 second = db()->scalar(QStringLiteral("SELECT MAX(id) FROM mtdlwr")).toLongLong();
    responder.clear();
    auto early = edit<mastdslowerratemasadd>(QStringLiteral("mastdslowerratemasadd"), "id21", first);
    // The account cannot be changed on an edit, so a certificate stays with its party.
    EXPECT_FALSE(early->accountBox()->isEnabled());
    // The dates are untouched, but the start of 01/04/2024 is not after 31/03/2025, the end of the
    // other certificate. Once a later one exists, the earlier can no longer be saved.
    EXPECT_FALSE(early->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Lower Limit Starting Date should be greater than 31/03/2025")});
    responder.clear();
    auto late = edit<mastdslowerratemasadd>(QStringLiteral("mastdslowerratemasadd"), "id21", second);
    EXPECT_EQ(late->fromBox()->value().toDate(), QDate(2024, 10, 1));
    // The certificate being edited must not be compared with itself: its start of 01/10/2024 lies
    // before its own end, but after 30/09/2024, the end of the other one.
    ASSERT_TRUE(late->save());
    EXPECT_EQ(handover().id21.toLongLong(), second);
}

TEST_F(TdsMasters, CertificateListKeepsToTheYearAndDeletesThePartysAll)
{
    accounts();
    natures();
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1), (2, 1)"));
    auto e = entry<mastdslowerratemasadd>(QStringLiteral("mastdslowerratemasadd"), true);
    // Party 2 comes first with an end of 30/06/2025. The saves for party 1 below start earlier
    // than that and still succeed, so the order of dates is checked within a party.
    e->accountBox()->setSeleval(2);
    e->fromBox()->setValue(QDate(2024, 4, 1));
    e->uptoBox()->setValue(QDate(2025, 6, 30));     // past the year: saved, not listed
    ASSERT_TRUE(e->save());
    e->accountBox()->setSeleval(1);
    // The start is not set again: it is still 1 April 2024 from the save before, as the date
    // checked in the list shows.
    e->uptoBox()->setValue(QDate(2024, 9, 30));
    ASSERT_TRUE(e->save());
    e->fromBox()->setValue(QDate(2024, 10, 1));
    e->uptoBox()->setValue(QDate(2025, 3, 31));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdlwr")), 3);
    auto l = list(QStringLiteral("mastdslowerratemas"));
    // Three certificates are stored, but the one ending on 30/06/2025 runs past the working year
    // and is left out.
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(l->currentValue(QStringLiteral("name")).toString().trimmed(), QStringLiteral("ANIL TRADERS"));
    EXPECT_EQ(l->detail(QStringLiteral("txtdatefrom"))->text(), QStringLiteral("01/04/2024"));
    // F4 is no key of this list.
    EXPECT_TRUE(l->findChildren<QShortcut*>().size() == 2);
    responder.push(msg::Answer::Yes);
    // One certificate is selected, but both of party 1 are deleted, after a single question.
    l->deleteEntry();
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Are you sure to Delete this Entry")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdlwr WHERE id_mas = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mtdlwr WHERE id_mas = 2")), 1);
    // The certificate of party 2 is still in the table; the list is empty because that one lies
    // outside the year.
    EXPECT_EQ(l->rowCount(), 0);
}

TEST_F(TdsMasters, CertificateDateOutsideTheYearIsRefusedWhenLeft)
{
    accounts();
    natures();
    ok(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt) VALUES (1, 1)"));
    auto e = entry<mastdslowerratemasadd>(QStringLiteral("mastdslowerratemasadd"), true);
    // The date is checked when the focus leaves the box, so the screen must be visible and active
    // for the focus to move at all.
    e->show();
    QApplication::setActiveWindow(e.get());
    e->fromBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // One day past the end of the year, set while the box has the focus. Nothing is saved in this
    // test: leaving the box is what must bring the refusal.
    e->fromBox()->setValue(QDate(2025, 4, 1));
    responder.clear();
    e->uptoBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Lets pending events run, so that the message and the return of the focus are complete before
    // they are checked.
    QTest::qWait(20);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Date is out of Financial year 01/04/2024 To 31/03/2025")));
    // Asks the screen for its own focus widget, which must again be the box with the refused date.
    EXPECT_EQ(e->focusWidget(), e->fromBox());
    e->hide();
}

TEST_F(TdsMasters, SetupScreenOpensTheThreeLists)
{
    auto s = build<mastdsmanage>(QStringLiteral("mastdsmanage"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("TDS Management"));
    QStringList opened;
    for (const char* b : {"cmdnature", "cmdparty", "cmdlower"}) {
        // Registered anew for each button and before the click, because the click does not return
        // until the modal list is closed. The callback notes the name of the list and closes it.
        zavtest::whenModal<MasterListBase>([&opened](MasterListBase* l) {
            opened << l->objectName();
            l->reject();
        });
        s->findChild<QPushButton*>(QString::fromLatin1(b))->click();
    }
    // The names are collected in the order of the clicks, so a button wired to the wrong list
    // shows up even if all three lists open.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("mastdsnature"), QStringLiteral("mastdsmas"), QStringLiteral("mastdslowerratemas")}));
}

} // namespace
