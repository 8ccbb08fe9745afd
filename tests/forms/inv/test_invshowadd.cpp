// The sales voucher entry on a real company-year database: loading a book, the captions and
// controls of the subtypes, the proposals of a new voucher, the party step and the save-time
// party checks.
#include "testdb.h"

#include "accbilldue.h"
#include "accscreens.h"
#include "modal.h"
#include "notebills.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "headersave.h"
#include "keycodes.h"
#include "pjrgen.h"
#include "invshow_due_os_disp.h"
#include "invordsrch.h"
#include "invshowadd.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "screens.h"
#include "txt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <QTest>

namespace {

// Gives each test a small company: books 3 to 9, two agents, six parties and a temporary program
// directory with its own CSETUP.DBF. Tests store what they need in SQL, open an entry with open(),
// and then drive its widgets and methods directly. Message boxes are answered and recorded by the
// responder, so what the user would have seen can be checked afterwards.
class EntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The setup file has to exist before setEntryContext points the program at the directory.
        // TearDown closes it again before the directory is deleted along with the test object.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        setSetting(QStringLiteral("SBILLLIMIT"), SettingValue::number(200000));
        // New vouchers propose today's date and ages are counted from the voucher date, so the day
        // is pinned to 15 May 2024. TearDown hands back the empty date to end this.
        setToday(QDate(2024, 5, 15));
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "marea", "mstates", "tslsh", "topenh", "twslh", "tpzrh", "tshih",
                              "olgr", "zlgr", "tmas", "tinsur", "udata", "mstcat", "mtpt"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The books differ in what the entry reacts to: book 5 has bktype 2 for job challans, and
        // book 8 has retbus set, which brings up the second account. The others are plain books of
        // their subtype.
        ok("insert into mbook (id, book, name, type, bktype, retbus, is_unitout) values "
           "(3, 'SL', 'SALES BOOK', 'S', 1, 0, 0), (4, 'CH', 'CHALLANS', 'S', 1, 0, 0), (5, 'JB', 'JOB CHALLANS', 'S', 2, 0, 0), "
           "(6, 'CN', 'CREDIT NOTES', 'S', 1, 0, 0), (7, 'OR', 'ORDERS', 'S', 1, 0, 0), (8, 'RB', 'RETURN BOOK', 'S', 1, 1, 0), "
           "(9, 'DN', 'DEBIT NOTES', 'S', 1, 0, 0)");
        ok("insert into magt (id, name, locksales) values (1, 'RAMESH', 0), (2, 'BLOCKED AGENT', 1)");
        // 10 debtor, 11 creditor, 12 cash sales, 13 ship-to, 14 in-active, 15 other schedule.
        ok("insert into mas (id, name, add1, city, id_msch, atype, shipac, inactive, pan, id_magt, station) values "
           "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 1, 0, 0, 0, 'ABCPE1234F', 1, 'SURAT'), "
           "(11, 'BHAVANI MILLS', 'GIDC', 'SURAT', 2, 0, 0, 0, 'ABCPE1234F', 1, ''), "
           "(12, 'CASH SALES', '', '', 15, 11, 0, 0, 'ABCPE1234F', 1, ''), "
           "(13, 'DEEPAK SHIP', '', '', 1, 0, 1, 0, '', 1, ''), "
           "(14, 'ESSAR OLD', '', '', 1, 0, 0, 1, '', 1, ''), "
           "(15, 'FALGUNI BANK', '', '', 15, 0, 0, 0, '', 1, '')");
    }
    void TearDown() override
    {
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    // The entry as the voucher list's Add (uid -99) or Edit opens it.
    std::unique_ptr<invshowadd> open(const char* sub, qint64 book, qint64 uid = -99, int nongst = 0)
    {
        // The entry takes no constructor arguments; subtype, book and voucher reach it through the
        // handover object, which must therefore be filled before the entry is built. A uid of -99
        // stands for a voucher not yet stored and also sets add mode.
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = QStringLiteral("salinv");
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        handover().NonGst1 = nongst;
        auto s = std::make_unique<invshowadd>();
        // EXPECT is used because a Google Test ASSERT cannot stand in a function that returns a
        // value. valfill() runs after Load(), since it fills the controls that loading has
        // prepared.
        EXPECT_TRUE(s->Load());
        s->valfill();
        return s;
    }
    // Reads the party list from its named result set, whose rows count from 1. If the set is not
    // open the answer is an empty list, so a comparison fails instead of crashing.
    QStringList partyIds()
    {
        QStringList ids;
        ResultSet* r = rs(QStringLiteral("invmasdisp"));
        for (int i = 1; r && i <= r->rowCount(); ++i) ids << r->valueAt(i, QStringLiteral("id")).toString();
        return ids;
    }
    int rows(const char* table) { return db()->scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
    // Keeps just the messages under the alert title, so refusals and questions shown in the same
    // step do not disturb the comparison.
    QStringList alerts() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown())
            if (s.title == kAlertTitle) out << s.text;
        return out;
    }

    QTemporaryDir dir;
};

// The Agent list of the sales header opens whole over the window, not cut by the header's
// frame (tests/forms/inv/screenshot-agentlist.sh: its picture at 1366 x 768).
TEST_F(EntryTest, TheAgentListOpensWholeOverTheWindow)
{
    // With the two agents of SetUp this makes six, enough for the opened list to have rows that a
    // clipping parent would cut off.
    ok("insert into magt (id, name, locksales) values (3, 'SURESH', 0), (4, 'TARUN', 0), (5, 'UMESH', 0), (6, 'VIJAY', 0)");
    auto s = open("SLI", 3);
    s->resize(1366, 740);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    QTest::qWait(200);
    // Focus arriving with the Tab reason is what opens the list here, as it would from the
    // keyboard. The window has to be active and exposed first, or the focus change may not arrive.
    s->agentList->text1()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(s->agentList->isOpen());
    lst* rows = s->agentList->List1();
    ASSERT_TRUE(rows->isVisible());
    // A parent's frame that clips the list would make its visible region smaller than its own
    // rectangle, although isVisible() would still be true. The second check maps the list into
    // window coordinates, because the window itself could cut it as well.
    EXPECT_EQ(rows->visibleRegion().boundingRect(), rows->rect());
    EXPECT_EQ(rows->height(), 180 - 24);
    const QRect onWindow(rows->mapTo(s.get(), QPoint(0, 0)), rows->size());
    EXPECT_TRUE(s->rect().contains(onWindow)) << onWindow.x() << "," << onWindow.y() << " " << onWindow.width() << "x" << onWindow.height()
                                              << " in " << s->width() << "x" << s->height();
    // The picture is taken when the environment names a directory; an ordinary run skips both the
    // extra wait and the file.
    if (const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QTest::qWait(400);
        s->grab().save(dir + QStringLiteral("/invshowadd-agentlist.png"));
    }
}

TEST_F(EntryTest, CaptionsAndNumberLabelsBySubtypeAndMode)
{
    auto s = open("SLI", 3);
    EXPECT_EQ(s->heading->text(), QStringLiteral("(ADDITION) SALES INVOICE"));
    EXPECT_EQ(s->bookLabel->text(), QStringLiteral("SALES BOOK"));
    EXPECT_EQ(s->captionText(QStringLiteral("txtbn")), QStringLiteral("Invoice No."));
    EXPECT_TRUE(s->isShown(QStringLiteral("txtslno")));
    EXPECT_FALSE(s->isShown(QStringLiteral("txtrefno")));
    EXPECT_FALSE(s->isShown(QStringLiteral("lstdrcode")));

    // A debit note is stored in twslh, not in tslsh. The book is named DEBIT NOTES there, yet the
    // label expected below is DEBIT NOTE: for this subtype the caption does not come from the
    // book's name as it does for SALES BOOK.
    ok("insert into twslh (uid, date, bn, psno, id_mbook, id_mbrnch, id_mas, id_magt) values "
       "(40, '20240510', '7', 'R-1', 9, 1, 10, 1)");
    auto d = open("SCD", 9, 40);
    EXPECT_EQ(d->heading->text(), QStringLiteral("(MODIFICATION) DEBIT NOTE"));
    EXPECT_EQ(d->bookLabel->text(), QStringLiteral("DEBIT NOTE"));
    EXPECT_EQ(d->captionText(QStringLiteral("txtbn")), QStringLiteral("MEMO NO."));
    EXPECT_EQ(d->numberBox->text(), QStringLiteral("7"));
    EXPECT_TRUE(d->isShown(QStringLiteral("txtrefno")));
    // The reference number of a stored note is shown but locked, so R-1 cannot be altered while
    // the note is edited.
    EXPECT_FALSE(d->refNoBox->isEnabled());
    EXPECT_EQ(d->refNoBox->text(), QStringLiteral("R-1"));
    EXPECT_TRUE(d->isShown(QStringLiteral("cmbcrdtype")));
    EXPECT_FALSE(d->isShown(QStringLiteral("txtslno")));
}

TEST_F(EntryTest, SecondAccountLabelLastAppliedWins)
{
    auto s = open("SLI", 8);   // the book asks for the second account
    EXPECT_TRUE(s->isShown(QStringLiteral("lstdrcode")));
    EXPECT_EQ(s->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Cr A/c"));
    setSetting(QStringLiteral("SALCHRECISU"), SettingValue::yesNo(true));
    // Assigning the result of open() alone would build the new entry while the old one is still
    // alive, and they look up result sets by fixed names. The old one is therefore destroyed
    // first.
    s.reset();
    s = open("SLI", 8);
    EXPECT_EQ(s->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Isu To"));
    s.reset();
    s = open("SHI", 3);        // shown on every subtype, although only challans require it
    EXPECT_EQ(s->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Isu To"));
    // Switched off again so that the label rules of credit notes and job challans below are seen
    // without it.
    setSetting(QStringLiteral("SALCHRECISU"), SettingValue::yesNo(false));

    auto n = open("SCR", 6);
    EXPECT_FALSE(n->isShown(QStringLiteral("lstdrcode")));
    // On a note the second account follows the contra tick at once in both directions; no save or
    // reload lies between.
    n->postContraBox->setChecked(true);
    EXPECT_TRUE(n->isShown(QStringLiteral("lstdrcode")));
    EXPECT_EQ(n->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Contra Ac"));
    n->postContraBox->setChecked(false);
    EXPECT_FALSE(n->isShown(QStringLiteral("lstdrcode")));

    setSetting(QStringLiteral("SALCHTOUNIT"), SettingValue::yesNo(true));
    auto j = open("SIP", 5);
    ASSERT_TRUE(j->isShown(QStringLiteral("cmbunitout")));
    // Index 0 is Yes, sent to the unit, and index 1 is No. Setting the index does not move the
    // focus, so the test calls the step that normally runs on leaving the box.
    j->unitOutBox->setCurrentIndex(0);
    j->unitChoiceLeft();
    EXPECT_TRUE(j->isShown(QStringLiteral("lstdrcode")));
    EXPECT_EQ(j->captionText(QStringLiteral("lstdrcode")), QStringLiteral("Unit A/c"));
    j->unitOutBox->setCurrentIndex(1);
    j->unitChoiceLeft();
    EXPECT_FALSE(j->isShown(QStringLiteral("lstdrcode")));
}

TEST_F(EntryTest, ProposalsOfANewVoucher)
{
    // Slips in date order: slip 5 carries the later date.
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240501', '7', 4, 1, 10), (2, '20240503', '5', 4, 1, 10), (3, '20250501', '90', 4, 1, 10)");
    // Notes of both series.
    ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, nongst) values "
       "(1, '20240502', '4', 6, 1, 0), (2, '20240506', '12', 6, 1, 1)");
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240510', '9', 3, 1, 10), (2, '20240504', '10', 3, 1, 10), (3, '20240512', '3', 3, 2, 10)");
    ok("insert into tpzrh (uid, date, slno, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240505', '3', 7, 1, 10), (2, '20240507', '4', 7, 1, 11)");
    // SIP follows the slip with the latest date of the year: slip 5 of 3 May gives 6, although 7
    // exists, and slip 90 of May 2025 does not count. SLI takes the highest number of its branch,
    // 10, giving 11, but the latest date, 10 May, from bill 9. Notes count separately per nongst:
    // 4 gives 5 and 12 gives 13. PZR also proposes the last order's party. A party of 0 means it
    // is not checked.
    struct Case { const char* sub; qint64 book; int nongst; bool lastDate; const char* number; QDate date; qint64 party; } cases[] = {
        {"SIP", 4, 0, false, "6", QDate(2024, 5, 15), 0},
        {"SIP", 4, 0, true, "6", QDate(2024, 5, 3), 0},
        {"SCR", 6, 0, false, "5", QDate(2024, 5, 15), 0},
        {"SCR", 6, 1, true, "13", QDate(2024, 5, 6), 0},
        {"SLI", 3, 0, true, "11", QDate(2024, 5, 10), 0},
        {"PZR", 7, 0, true, "5", QDate(2024, 5, 7), 11},
        {"SHI", 3, 0, true, "1", QDate(2024, 5, 15), 0},   // empty book
    };
    for (const Case& c : cases) {
        // ISLSTWDATE decides between today and the date of the last voucher. It is set before
        // open(), because the proposals are made while the entry loads.
        setSetting(QStringLiteral("ISLSTWDATE"), SettingValue::yesNo(c.lastDate));
        auto s = open(c.sub, c.book, -99, c.nongst);
        EXPECT_EQ(s->numberBox->text(), QLatin1String(c.number)) << c.sub << c.nongst;
        EXPECT_EQ(s->dateBox->value().toDate(), c.date) << c.sub << c.nongst;
        if (c.party) {
            EXPECT_EQ(s->partyList->storedCode().toLongLong(), c.party) << c.sub;
        }
        // The proposal is also kept apart from the box, so a number the user typed can be told
        // from one left as proposed.
        EXPECT_EQ(s->proposedSlipNo(), QLatin1String(c.number));
    }

    // The workstation's last slip.
    setSetting(QStringLiteral("MANUALPSIP"), SettingValue::yesNo(true));
    // The file may not exist yet, in which case it is created with its two columns and opened a
    // second time. Without that second opening the append below would have no table to go to.
    ResultSet* f = local::useTable(ctx().progFile(QStringLiteral("lstslip.ddd")), QStringLiteral("lstslipfix"));
    if (!f) {
        ASSERT_TRUE(local::createTableFile(ctx().progFile(QStringLiteral("lstslip.ddd")),
                                           {{QStringLiteral("psno"), Kind::Number, 10, 0}, {QStringLiteral("psdt"), Kind::Date, 8, 0}}));
        f = local::useTable(ctx().progFile(QStringLiteral("lstslip.ddd")), QStringLiteral("lstslipfix"));
    }
    ASSERT_TRUE(f);
    f->append({{QStringLiteral("psno"), 41}, {QStringLiteral("psdt"), QDate(2024, 5, 9)}});
    // Closed under this test's alias before the entry is opened, so that the entry reads the
    // record for itself.
    local::unUSE(QStringLiteral("lstslipfix"));
    auto m = open("SIP", 4);
    // With MANUALPSIP on, the desktop's own last slip 41 gives 42, where the slips in topenh would
    // have given 6. ISLSTWDATE is still on from the last case, and the date is the recorded 9 May.
    EXPECT_EQ(m->numberBox->text(), QStringLiteral("42"));
    EXPECT_EQ(m->dateBox->value().toDate(), QDate(2024, 5, 9));
}

TEST_F(EntryTest, LoadingNewAndStoredVouchers)
{
    auto j = open("SIP", 5);
    EXPECT_EQ(j->unitOutBox->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(j->stockOnlyBox->currentText(), QStringLiteral("No"));
    EXPECT_TRUE(j->isShown(QStringLiteral("cmbstock")));
    EXPECT_FALSE(j->isShown(QStringLiteral("cmbunitout")));   // SALCHTOUNIT off
    EXPECT_TRUE(j->isShown(QStringLiteral("cmdmtrupd")));
    // Lines hang on the uid of a stored header, so the line area of a new voucher stays disabled.
    // The edited voucher 21 further down has it enabled from the start.
    EXPECT_FALSE(j->lineArea->isEnabled());

    // The party list: no ship-to, no in-active account, no other schedule unless cash sales.
    EXPECT_EQ(partyIds(), (QStringList{"10", "11", "12"}));
    // The setting drops the creditor 11 and keeps the cash account 12, which is not in the
    // debtors' schedule either.
    setSetting(QStringLiteral("ONLYDEBINSAL"), SettingValue::yesNo(true));
    j.reset();
    j = open("SIP", 5);
    EXPECT_EQ(partyIds(), (QStringList{"10", "12"}));
    setSetting(QStringLiteral("ONLYDEBINSAL"), SettingValue::yesNo(false));

    // An edited voucher shows the master's name, address and city; a cash voucher its own.
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, name, add1, city, cscr, duedate) values "
       "(21, '20240510', '9', 3, 1, 10, 1, 'OLD NAME', 'OLD ROAD', 'OLD CITY', '1', '20240609'), "
       "(22, '20240510', '10', 3, 1, 12, 1, 'WALK IN', 'MG ROAD', 'VAPI', '2', '')");
    auto e = open("SLI", 3, 21);
    EXPECT_EQ(e->heading->text(), QStringLiteral("(MODIFICATION) SALES INVOICE"));
    EXPECT_EQ(e->nameBox->text(), QStringLiteral("AMBIKA TEX"));
    EXPECT_EQ(e->addBox->text(), QStringLiteral("RING ROAD"));
    EXPECT_EQ(e->cityBox->text(), QStringLiteral("SURAT"));
    // Credit days are derived from the two dates: 10 May to 9 June is 21 + 9 = 30 days. Voucher 22
    // has a blank due date and is expected to show 1.
    EXPECT_EQ(e->crdayBox->value().value<Decimal>(), Decimal(30));
    EXPECT_EQ(e->storedParty(), 10);
    EXPECT_TRUE(e->lineArea->isEnabled());
    auto c = open("SLI", 3, 22);
    EXPECT_EQ(c->nameBox->text(), QStringLiteral("WALK IN"));
    EXPECT_EQ(c->cityBox->text(), QStringLiteral("VAPI"));
    EXPECT_EQ(c->crdayBox->value().value<Decimal>(), Decimal(1));
}

TEST_F(EntryTest, RememberedPartyStaysInItsCompanyYear)
{
    // The remembered choice is kept per company database name, so the test changes that name in
    // the shared context. The open connection stays as it is, and the same six parties are
    // therefore read under both names. The real name must be put back at the end, as later tests
    // use the same context.
    const QString own = ctx().compdatabase;
    auto s = open("SLI", 3);
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 10);   // first by name
    s->partyList->setSeleval(11);
    // setSeleval() sets the choice from code; lostevent() is the step of leaving the list, called
    // by hand so that party 11 is taken over and remembered.
    s->partyList->lostevent();
    s.reset();
    s = open("SLI", 3);
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 11);
    ctx().compdatabase = own + QStringLiteral("_other");
    s.reset();
    s = open("SLI", 3);
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 10);
    ctx().compdatabase = own;
}

TEST_F(EntryTest, BillingLimitAlertsForAPartyWithoutAValidPan)
{
    // Ten characters long, but X is not one of the holder types a PAN may have in fourth place, so
    // the number counts as invalid.
    ok("update mas set pan = 'ABCXE1234F' where id = 10");
    const QString pan = QStringLiteral("Pan No of Party is Not Valid or Not Available,");
    // The limit is 200000 from SetUp. At exactly 150000.00 nothing is said, one paisa more brings
    // the Near warning, and above the limit the text says Over or Disabled. Both borders are
    // exclusive, which is why the cases sit one paisa apart.
    struct Case { const char* billed; const char* partyAlert; const char* saveAlert; } cases[] = {
        {"150000.00", "", ""},
        {"150000.01", "\nBilling Amount 150000.01 is Near 200000.00", "\nBilling Amount 150000.01 is Near 200000.00"},
        {"200000.01", "Billing is Disabled \n", "Billing is Over \n"},
    };
    for (const Case& c : cases) {
        ok("delete from tslsh");
        // The earlier bill lies in book 4 and branch 2 while the entry opens book 3 of branch 1.
        // The billed amount therefore has to be summed over the party's bills of other books and
        // branches too.
        ok(QStringLiteral("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, netamt) values "
                          "(90, '20240410', '1', 4, 2, 10, %1)").arg(QLatin1String(c.billed)));
        auto s = open("SLI", 3);
        responder.clear();
        s->partyListLeft();
        EXPECT_FALSE(s->panIsValid());
        EXPECT_EQ(s->billedAmt(), Decimal::fromString(QString::fromLatin1(c.billed))) << s->chosenParty().id;
        // The case table stores just the part that varies. A text beginning with B goes before the
        // PAN sentence and gets the amounts added after it; a text beginning with a line break
        // goes after the sentence; an empty one means no alert is expected.
        const QString expectParty = *c.partyAlert == 'B' ? QLatin1String(c.partyAlert) + pan + QStringLiteral("\nBilling Amount 200000.01 is over 200000.00")
                                                         : (*c.partyAlert ? pan + QLatin1String(c.partyAlert) : QString());
        EXPECT_EQ(alerts(), expectParty.isEmpty() ? QStringList() : QStringList{expectParty}) << c.billed;
        if (!expectParty.isEmpty() && !responder.shown().isEmpty()) {
            EXPECT_EQ(responder.shown().last().icon, msg::Icon::Question);
        }
        responder.clear();
        // The alert warns but does not refuse: the save succeeds even above the limit, which
        // leaves two bills in the table, the earlier one and this one.
        ASSERT_TRUE(s->save()) << c.billed << responder.texts().join(u'|').toStdString();
        const QString expectSave = *c.saveAlert == 'B' ? QLatin1String(c.saveAlert) + pan + QStringLiteral("\nBilling Amount 200000.01 is over 200000.00")
                                                       : (*c.saveAlert ? pan + QLatin1String(c.saveAlert) : QString());
        EXPECT_EQ(alerts(), expectSave.isEmpty() ? QStringList() : QStringList{expectSave}) << c.billed;
        EXPECT_EQ(rows("tslsh"), 2);
    }
    // Below the lines: sales less notes of the year up to the voucher date.
    ok("delete from tslsh where uid <> 90");
    // The total takes lstamt and roamt off the net amount: 200000.01 - 100 - 0.01 = 199900.00. The
    // note of 12 May then takes off 500, giving 199400.00, while the one of 20 May lies after the
    // voucher date of 15 May and is left out.
    ok("update tslsh set lstamt = 100, roamt = 0.01");
    ok("insert into twslh (uid, date, bn, id_mbook, id_mbrnch, id_mas, netamt, lstamt, roamt) values "
       "(1, '20240512', '1', 6, 1, 10, 500, 0, 0), (2, '20240520', '2', 6, 1, 10, 700, 0, 0)");
    {
        auto t = open("SLI", 3);
        ASSERT_TRUE(t->save());
        EXPECT_EQ(t->salesTotalLabel->text(), QStringLiteral("  Total SALES-G.R. upto Bill: (199400.00)  "));
    }
    // A valid PAN never alerts, however much is billed.
    ok("update mas set pan = 'ABCPE1234F' where id = 10");
    auto s = open("SLI", 3);
    responder.clear();
    s->partyListLeft();
    EXPECT_TRUE(s->save());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(EntryTest, GstinLabelShowsTheLastFailure)
{
    ok("insert into mstates (id, name, tincode) values (24, 'GUJARAT', '24')");
    ok("insert into marea (name, id_mstates) values ('SURAT', 24)");
    // There is one label for several checks, so a later failure overwrites an earlier one. The
    // MUMBAI case with X in place of Z fails both the city and the format check and shows the
    // format text. A full stop means that no check failed.
    struct Case { const char* gstin; const char* city; const char* label; } cases[] = {
        {"24ABCPE123", "SURAT", "PARTY IS UN-REGISTERED"},
        {"24ABCPE1234F1Z", "SURAT", "GSTIN of party is not proper"},
        {"39ABCPE1234F1Z5", "SURAT", "GSTIN : error in state code "},
        {"38ABCPE1234F1Z5", "SURAT", "GSTIN State code and city master state code not matched"},
        {"24ABCAE1234F1Z5", "SURAT", "GSTIN no not in proper format"},
        {"24ABCPE1234F1Z5", "MUMBAI", "GSTIN code and city master is not matched"},
        {"24ABCPE1234F1X5", "MUMBAI", "GSTIN no not in proper format"},
        {"24ABCPE1234F1Z5", "SURAT", "."},
    };
    for (const Case& c : cases) {
        ok(QStringLiteral("update mas set gstin = '%1', city = '%2' where id = 10").arg(QLatin1String(c.gstin), QLatin1String(c.city)));
        auto s = open("SLI", 3);
        EXPECT_EQ(s->gstinLabel->text(), QLatin1String(c.label)) << c.gstin;
        EXPECT_EQ(s->gstinBox->text(), QLatin1String(c.gstin));
        // The PAN shown comes from the party's own pan column. It stays the same through the
        // cases, even where the GSTIN holds other letters.
        EXPECT_EQ(s->panLabel->text(), QStringLiteral("PAN:ABCPE1234F"));
    }
}

TEST_F(EntryTest, SaveTimeChecksRefuseInTheirOrder)
{
    // arrange puts one thing wrong after the entry has been opened on good data. A uid of -99 is a
    // new invoice and 30 the adjusted one; -98 is a marker of this table for a new voucher in the
    // return book, which requires a second account.
    struct Case {
        const char* name;
        std::function<void(invshowadd*)> arrange;
        qint64 uid;
        const char* message;
        EntryFocus focus;
    } cases[] = {
        {"party change", [](invshowadd* s) { s->partyList->setSeleval(11); }, 30,
         "Bill adjusted or Payment Recived, Can't change Party", EntryFocus::None},
        {"no tax ids", [this](invshowadd*) {
             ok("update mas set pan = '', gstin = '', aadhar = '' where id = 10");
             setSetting(QStringLiteral("BLGSTINSTOP"), SettingValue::yesNo(true));
         }, -99, "No GSTIN,AADHAR,PAN in account master Billing is Blocked", EntryFocus::None},
        {"blocked agent", [](invshowadd* s) { s->agentList->setSeleval(2); }, -99, "Agent is Blocked for Transactions",
         EntryFocus::None},
        {"locked party", [this](invshowadd*) { ok("update mas set `lock` = 1 where id = 10"); }, -99,
         "Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ", EntryFocus::None},
        {"no party", [this](invshowadd*) { ok("delete from mas"); }, -99, "Error in party name please check", EntryFocus::Party},
        {"no second account", [](invshowadd*) {}, -98, "Error in Debit A/c, please check", EntryFocus::SecondAccount},
        {"no agent", [this](invshowadd*) { ok("update mas set id_magt = 0 where id = 10"); ok("delete from magt"); }, -99,
         "Error in agent/sales man name please check", EntryFocus::Agent},
    };
    // An invoice whose bill has a receipt adjusted against it.
    const auto fixture = [this] {
        // The cases delete parties and agents, so the whole company is built anew for each. SetUp
        // creates CSETUP.DBF again, and the copy still open has to be closed first.
        csetupClose();
        SetUp();
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, netamt) values "
           "(30, '20240501', '5', 3, 1, 10, 1, 1000)");
        // The bill stands in olgr as -1000 and the receipt as +400 from another voucher, joined by
        // party, bill number and bill date. That second row is what makes the bill count as
        // adjusted.
        ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '5', '20240501', '20240501', -1000, 30, 3), "
           "(10, '5', '20240501', '20240505', 400, 31, 20)");
    };
    for (const Case& c : cases) {
        fixture();
        auto s = c.uid == -98 ? open("SLI", 8) : open("SLI", 3, c.uid);
        // Runs after open() so that the entry has loaded the untouched data, as when another
        // desktop changes a master while the voucher is on the screen.
        c.arrange(s.get());
        // The masters changed after the lists were read: read them again, as F5 does.
        s->partyList->onInitproc();
        s->agentList->onInitproc();
        // Choosing the stored code again makes each list look it up in the rows just read.
        // Otherwise the row chosen before the change would still count.
        s->partyList->setSeleval(s->partyList->storedCode());
        s->agentList->setSeleval(s->agentList->storedCode());
        if (c.uid == -98) {
            // The second list would otherwise still offer a valid account. Emptying its result set
            // and choosing code 0 leaves the entry without one.
            local::find(QStringLiteral("invmasd2"))->zap();
            s->secondList->setSeleval(0);
        }
        // saveChecks() returns the refusal without displaying it, so text and focus can be
        // compared first. save() then has to show the same message and leave the number of bills
        // unchanged.
        const std::optional<Refusal> r = s->saveChecks();
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->message, QLatin1String(c.message)) << c.name;
        EXPECT_EQ(r->focus, c.focus) << c.name;
        const int before = rows("tslsh");
        responder.clear();
        EXPECT_FALSE(s->save()) << c.name;
        EXPECT_EQ(rows("tslsh"), before) << c.name;
        EXPECT_TRUE(responder.sawText(QLatin1String(c.message))) << c.name;
        // BLGSTINSTOP from the tax id case would block the cases after it, so the settings are
        // cleared. That removes the billing limit too, which is put back.
        clearSettings();
        setSetting(QStringLiteral("SBILLLIMIT"), SettingValue::number(200000));
    }
    // The same party on the adjusted invoice is saved.
    fixture();
    auto s = open("SLI", 3, 30);
    // The lock exists as soon as the bill is adjusted, but it refuses nothing while the party
    // stays the stored one.
    EXPECT_TRUE(s->partyChangeLocked());
    EXPECT_FALSE(s->saveChecks().has_value());
    // A bill never posted to the bill-wise rows carries no lock.
    ok("delete from olgr");
    EXPECT_FALSE(open("SLI", 3, 30)->partyChangeLocked());
}

TEST_F(EntryTest, CreditDaysThenCreditAmount)
{
    // Both limits are on: 40 days and Rs. 100000. On 15 May bill 1 of 1 April is 44 days old and
    // bill 2 of 20 April is 25, so bill 1 alone breaks the day limit. The opening 90000 plus 5000
    // and 7000 makes 102000 owed, which breaks the amount limit as well.
    ok("update mas set limitinday = 1, limitdays = 40, lmtvalid = 1, crlimit = 100000 where id = 10");
    ok("insert into olgr (id_mas, bn, bndt, date, amt, disc, intr, tds, uid, id_mbook) values "
       "(10, '1', '20240401', '20240401', -5000, 0, 0, 0, 1, 3), (10, '2', '20240420', '20240420', -7000, 0, 0, 0, 2, 3)");
    ok("insert into tmas (id, id_mbrnch, opbal) values (10, 1, -90000)");
    ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (10, '20240401', -5000, 1, 3), (10, '20240420', -7000, 2, 3)");
    auto s = open("SLI", 3);
    s->dateBox->setValue(QDate(2024, 5, 15));
    responder.clear();
    // The answers are used in order: Ok for the notice, No for the question whether to accept all
    // the same. The amount limit is not reached after a No, which is why no third text appears.
    responder.push({msg::Answer::Ok, msg::Answer::No});
    std::optional<Refusal> r = s->saveChecks();
    ASSERT_TRUE(r);
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Party Limit of Credit Days 40 Exceed"),
                                              QStringLiteral("Accept Order of Party Limit of Credit Days 40 Exceed")}));
    EXPECT_EQ(responder.shown().last().title, msg::kError);
    // Tells the caller that the user has already seen the reason, so it need not be shown again.
    // The amount refusal below comes back with shown false, because that one has not been
    // displayed yet.
    EXPECT_TRUE(r->shown);
    EXPECT_EQ(r->focus, EntryFocus::Party);

    responder.clear();
    responder.push({msg::Answer::Ok, msg::Answer::Yes});
    r = s->saveChecks();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("Party Limit of Rs.100000.00 Exceed"));   // 90000 + 12000 owed
    EXPECT_FALSE(r->shown);

    // Paid in part: the first bill settled, the second one is 25 days old; 98000 owed.
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '1', '20240401', '20240510', 5000, 7, 20)");
    // The two limits read different tables. In olgr the 5000 closes bill 1, so the oldest open
    // bill is 25 days old; in zlgr the 4000 brings 102000 down to 98000. Both are now within their
    // limits and no question is asked.
    ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (10, '20240510', 4000, 7, 20)");
    responder.clear();
    EXPECT_FALSE(s->saveChecks().has_value());
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(EntryTest, DueListExtensionNeedsARightAndAReference)
{
    setSetting(QStringLiteral("OSLISTININV"), SettingValue::yesNo(true));
    ok("update mas set limitinday = 1, limitdays = 40 where id = 10");
    ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '1', '20240401', '20240401', -5000, 1, 3)");
    // The due list is first tried on its own, without the entry. From 1 April to 15 May is 44 days
    // against a limit of 40, so daysOver is set and an extension is needed.
    invshow_due_os_disp d({10, QDate(2024, 5, 15), 30, QStringLiteral("salinv"), 0, 0});
    d.load();
    ASSERT_EQ(d.bills().size(), 1);
    EXPECT_EQ(d.age(), 44);
    EXPECT_TRUE(d.result().daysOver);
    // A reference of blanks counts as none, and the extension is refused before any right matters.
    EXPECT_FALSE(d.extend(QStringLiteral("  ")));
    responder.clear();
    responder.push(msg::Answer::No);   // no rights: no authorisation asked for
    EXPECT_FALSE(d.extend(QStringLiteral("TALKED TO OWNER")));
    EXPECT_FALSE(d.result().extended);

    auto s = open("SLI", 3);
    int asked = 0;
    // Stands in for the modal due list: it builds the real one from the entry's request, loads it
    // and returns its result without showing a window. The extension is tried just in devmode, so
    // the same hook serves both the refused and the accepted save. It captures local variables by
    // reference and must not outlive this test.
    s->dueList = [&](const DueListRequest& q) {
        ++asked;
        invshow_due_os_disp due(q);
        due.load();
        if (ctx().devmode) due.extend(QStringLiteral("TALKED TO OWNER"));
        return due.result();
    };
    std::optional<Refusal> r = s->saveChecks();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("Party Limit of Credit Days 40 Exceed"));
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'salinv', 1)");
    ctx().devmode = true;   // the supervisor's delete window is not under test here
    EXPECT_FALSE(s->saveChecks().has_value());
    EXPECT_TRUE(s->dueResult().extended);
    EXPECT_EQ(s->dueResult().reference, QStringLiteral("TALKED TO OWNER"));
    EXPECT_TRUE(s->save());
    // The reference typed for the extension is stored with the invoice, so it can later be seen on
    // what ground the limit was passed.
    EXPECT_EQ(db()->scalar(QStringLiteral("select crlmtextrf from tslsh")).toString(), QStringLiteral("TALKED TO OWNER"));
    // devmode belongs to the shared context and would change the later tests if left on.
    ctx().devmode = false;
    // One call for the refused check, one for the accepted check and one for the save, which runs
    // the checks again by itself.
    EXPECT_EQ(asked, 3);
}

TEST_F(EntryTest, SelectOrderTakesTheGeneratedSlip)
{
    setSetting(QStringLiteral("CHZRLSELECT"), SettingValue::yesNo(true));
    ok("insert into mbook (id, book, name, type, bktype) values (20, 'PZR', 'TRADING ORDERS', 'S', 1)");
    ok("insert into tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas, id_magt) values (1, 20, 1, 'A-12', '3', '20240510', 10, 1)");
    ok("delete from tpzrl");
    ok("replace into mprd (id, name) values (901, 'ORDER QUALITY')");
    // Ten pieces are ordered and four already delivered, so six are open. The generated slip must
    // carry those 6, and the order line must then stand at 10 received.
    ok("insert into tpzrl (euid, uid, id_mprd, pcs, pcsr, meter, price) values (1, 1, 901, 10, 4, 100, 12.5)");
    registerInvordsrchScreen();
    handover().callfrominv = true;   // left by a list's search before: the entry's opening clears it
    auto s = open("SIP", 4);
    EXPECT_TRUE(s->isShown(QStringLiteral("cmdselorder")));
    EXPECT_TRUE(s->isShown(QStringLiteral("chkzerosele")));
    responder.clear();
    bool generating = false;
    // selectOrder() blocks in the order window's modal loop, so the callback that works the window
    // has to be in place beforehand. If the search or the generation fails it closes the window;
    // otherwise the loop would never end and the test would hang.
    zavtest::whenModal<invordsrch>([&](invordsrch* o) {
        generating = !o->searchOnly();
        o->searchBox()->setText(QStringLiteral("A-12"));
        if (!o->search() || !o->generate()) o->exitScreen();
    });
    s->selectOrder();
    EXPECT_TRUE(generating);
    EXPECT_TRUE(s->autoSlipGenerated());
    // The entry has to move on to the slip the order window wrote, so that further work goes to
    // that row and not to a second new header.
    EXPECT_EQ(QString::number(s->invuid()), db()->scalar(QStringLiteral("select uid from topenh where id_mbook = 4")).toString());
    EXPECT_EQ(db()->scalar(QStringLiteral("select concat(pcs, '/', (select pcsr from tpzrl where euid = 1)) from topenl")).toString(),
              QStringLiteral("6.00/10.00"));
    EXPECT_EQ(handover().sipbkcode21, QStringLiteral("4"));
    ASSERT_TRUE(isOutsideSystem(QStringLiteral("forms\\inv\\inv_order_msg")));
}

} // namespace

namespace {

TEST_F(EntryTest, NewInvoiceOnShow)
{
    ok("insert into mtpt (id, name) values (1, 'VRL LOGISTICS')");
    // The new invoice takes over transport, station and AADHAR number from the party it proposes,
    // so these need values in the master first.
    ok("update mas set id_mtpt = 1, gstin = '24ABCPE1234F1Z5', aadhar = '1234 5678 9012' where id = 10");
    auto s = open("SLI", 3);
    s->show();
    QApplication::processEvents();
    EXPECT_EQ(s->nameBox->text(), QStringLiteral("AMBIKA TEX"));
    // Just the length of the name is compared, since the text of the list may go on after it.
    EXPECT_EQ(s->partyList->text1()->text().left(10), QStringLiteral("AMBIKA TEX"));
    EXPECT_EQ(s->transportList->storedCode().toLongLong(), 1);
    EXPECT_EQ(s->stationBox->text(), QStringLiteral("SURAT"));
    EXPECT_EQ(s->aadharLabel->text(), QStringLiteral("AADHAR: 1234 5678 9012"));
    // Leaving the party list runs the party step after the list has taken its choice.
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    s->partyList->setFocus();
    // The party step is queued behind the focus change. Without running the event loop after each
    // setFocus() the flag would be read before the step had its turn.
    QApplication::processEvents();
    EXPECT_FALSE(s->listFocused());
    s->dateBox->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s->listFocused());
    // Esc does not close the entry; Exit does.
    QTest::keyClick(s->dateBox, Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible());
    // tests/forms/inv/screenshot-entry.sh: a picture of the new invoice.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shot);
    }
    s->btnExit->click();
    EXPECT_FALSE(s->isVisible());
}

} // namespace

// ---- Header save, numbering, completion and Exit -----------------------------------------

namespace {

// Adds what the save needs to the company of EntryTest: the line tables, a user code, a second
// sales book and the job receipt books. Tests make the database refuse a statement by creating
// triggers under fixed names, which SetUp and TearDown both drop.
class SaveTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // This code is expected back in id_uadd after the first save and in id_uedit after an edit
        // save.
        ctx().authusercode = QStringLiteral("000007");
        for (const char* t : {"tslsh2", "tslsl", "topenl", "tpurh", "tpurl", "zlgrdellog", "topnh2"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Book 11 shares the type of book 3, to show that numbers count per book and not per type.
        // The PJR books are units 2 and 1, with unit 2 first by id, so picking the first one found
        // would give the wrong book.
        ok("insert into mbook (id, book, name, type, bktype, dupchl, unitno) values (11, 'SL', 'SECOND SALES', 'S', 1, 0, 0), "
           "(12, 'PJR', 'JOB RECEIVED U2', 'P', 0, 0, 2), (13, 'PJR', 'JOB RECEIVED U1', 'P', 0, 0, 1)");
        // Dropped here too, since a run that ended early skips TearDown and its trigger would then
        // refuse the inserts of a later test.
        for (const char* t : {"tslsh", "topenh", "tpzrh", "olgr"})
            ok(QStringLiteral("drop trigger if exists %1_refuse").arg(QLatin1String(t)));
        ok("drop trigger if exists tslsh_refuse_upd");
    }
    void TearDown() override
    {
        for (const char* t : {"tslsh", "topenh", "tpzrh", "olgr"})
            ok(QStringLiteral("drop trigger if exists %1_refuse").arg(QLatin1String(t)));
        ok("drop trigger if exists tslsh_refuse_upd");
        // NumberingCases changes the branch in the shared context, so it is put back even if that
        // test stops halfway.
        ctx().branchcode = QStringLiteral("1");
        EntryTest::TearDown();
    }
    // A new voucher with its number and date, saved.
    std::unique_ptr<invshowadd> saved(const char* sub, qint64 book, const char* number, const QDate& d, bool* result = nullptr)
    {
        auto s = open(sub, book);
        // Writing the box counts as typing a number, so a number already taken is refused instead
        // of being replaced by the next free one. The result goes out through the pointer, because
        // the entry itself is returned for further checks.
        s->numberBox->setText(QLatin1String(number));
        s->dateBox->setValue(d);
        const bool r = s->save();
        if (result) *result = r;
        return s;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // The desktop's last slip; -1 when none is recorded.
    int lastSlip()
    {
        // Opened under an alias of its own and closed again at once, so the reading does not hold
        // the file against the entry. A missing or empty table gives -1.
        ResultSet* f = local::useTable(ctx().progFile(QStringLiteral("lstslip.ddd")), QStringLiteral("lstslipread"));
        const int v = f && f->first() ? f->num(QStringLiteral("psno")).toLongLong() : -1;
        local::unUSE(QStringLiteral("lstslipread"));
        return v;
    }
};

TEST_F(SaveTest, LockDateAndBlankDate)
{
    // The lock date is inclusive: 31 May is refused and 1 June is the first day that can be saved.
    ok("update mbook set booklock = '20240531' where id = 3");
    bool stored = true;
    saved("SLI", 3, "1", QDate(2024, 5, 31), &stored);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Book is Locked upto 31/05/2024")));
    EXPECT_EQ(rows("tslsh"), 0);
    saved("SLI", 3, "1", QDate(2024, 6, 1), &stored);
    EXPECT_TRUE(stored);
    responder.clear();
    auto s = open("SLI", 3);
    s->dateBox->setValue(QDate());
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Blank Date Not Allowed")});
    EXPECT_TRUE(s->dateBox->hasFocus() || !s->isVisible());
}

TEST_F(SaveTest, NumberingCases)
{
    const QString dupBill = QStringLiteral("Duplicate Bill No."), back = QStringLiteral("Bill No not acceptable in back date entry");
    // Against bill 10 of 10 May and bill 8 of 2 May, number 11 dated 5 May is a back date, since a
    // lower number already has a later date. Number 9 on 5 May fits between the two and raises no
    // question. Number 10 is a duplicate just within its own book and branch.
    struct Case {
        const char* name;
        qint64 book;
        const char* branch;
        const char* number;
        QDate date;
        bool backDateSetting;
        std::initializer_list<msg::Answer> answers;
        bool stored;
        QStringList shown;
    } cases[] = {
        {"same book, branch, year", 3, "1", "10", QDate(2024, 5, 12), false, {}, false, {dupBill}},
        {"another branch", 3, "2", "10", QDate(2024, 5, 12), false, {}, true, {}},
        {"another book", 11, "1", "10", QDate(2024, 5, 12), false, {}, true, {}},
        {"back date refused", 3, "1", "11", QDate(2024, 5, 5), false, {msg::Answer::No}, false, {back}},
        {"back date accepted", 3, "1", "11", QDate(2024, 5, 5), false, {msg::Answer::Yes}, true, {back}},
        {"lower number", 3, "1", "9", QDate(2024, 5, 5), false, {}, true, {}},
        {"BACKDATEBILL", 3, "1", "11", QDate(2024, 5, 5), true, {}, true, {}},
    };
    for (const Case& c : cases) {
        ok("delete from tslsh");
        // Bill numbers are stored right-aligned in ten places. Rows put in by SQL need the same
        // blanks, or they would not match what the save writes and compares.
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt) values "
           "(1, '20240510', '        10', 3, 1, 10, 1), (2, '20240502', '         8', 3, 1, 10, 1)");
        setSetting(QStringLiteral("BACKDATEBILL"), SettingValue::yesNo(c.backDateSetting));
        ctx().branchcode = QLatin1String(c.branch);
        responder.clear();
        responder.push(c.answers);
        bool stored = false;
        auto s = saved("SLI", c.book, c.number, c.date, &stored);
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(responder.texts(), c.shown) << c.name;
        EXPECT_EQ(rows("tslsh"), c.stored ? 3 : 2) << c.name;
        if (!c.stored) {
            // A refused first save has to leave the entry as new, with the uid still -99.
            // Otherwise the next save would go on to edit a row that does not exist.
            EXPECT_TRUE(s->addmode()) << c.name;
            EXPECT_EQ(s->invuid(), -99) << c.name;
        }
        if (c.backDateSetting) {
            // The edit save asks whatever the setting says.
            responder.clear();
            // Same number and date as the save that just passed. BACKDATEBILL silences the
            // question on the first save, but not on the edit save, which is refused here as no
            // answer was queued.
            EXPECT_FALSE(s->save());
            EXPECT_EQ(responder.texts(), QStringList{back});
        }
        ctx().branchcode = QStringLiteral("1");
    }
}

TEST_F(SaveTest, SlipNumbersAndTheDesktopsLastSlip)
{
    ok("insert into topenh (uid, date, psno, id_mbook, id_mbrnch, id_mas) values (1, '20240503', '7', 4, 1, 10)");
    bool stored = true;
    saved("SIP", 4, "7", QDate(2024, 5, 12), &stored);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Duplicate Challan/Packing Slip No.")));
    EXPECT_EQ(lastSlip(), -1);
    auto s = saved("SIP", 4, "11", QDate(2024, 5, 12), &stored);
    ASSERT_TRUE(stored);
    // A slip number is stored without padding, unlike a bill number. Its bn stays empty because
    // the slip has not been billed.
    EXPECT_EQ(text(QStringLiteral("select concat(psno, '|', bn, '|') from topenh where uid = %1").arg(s->invuid())), QStringLiteral("11||"));
    EXPECT_EQ(lastSlip(), 11);

    // A book that takes repeated slips: the first save passes and leaves the last slip alone;
    // the edit save still refuses.
    ok("update mbook set dupchl = 1 where id = 4");
    auto d = saved("SIP", 4, "7", QDate(2024, 5, 13), &stored);
    EXPECT_TRUE(stored);
    // The last slip recorded is what the next proposal can start from. A repeated 7 must not pull
    // it back from 11.
    EXPECT_EQ(lastSlip(), 11);
    responder.clear();
    // dupchl lets a repeated number through on the first save alone. The edit save finds the other
    // slip 7 and refuses.
    EXPECT_FALSE(d->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Duplicate Challan/Packing Slip No.")});
}

TEST_F(SaveTest, OrderReferenceQuestionAndSerial)
{
    ok("insert into tpzrh (uid, date, slno, bn, bdate, isassort, id_mbook, id_mbrnch, id_mas) values "
       "(1, '20240505', '4', 'R-5', '20240510', 0, 7, 1, 10)");
    setSetting(QStringLiteral("PZRDUPCHK"), SettingValue::yesNo(true));
    const QString question = QStringLiteral("Please Check, This Reference No Already Exist\nWant to Continue..");
    // No comes first, as it must write nothing: the Yes round still gets serial 5, the next after
    // the stored 4. The typed 99 is replaced in both the box and the row.
    for (msg::Answer a : {msg::Answer::No, msg::Answer::Yes}) {
        auto s = open("PZR", 7);
        s->refNoBox->setText(QStringLiteral("R-5"));
        s->refDateBox->setValue(QDate(2024, 5, 10));
        s->numberBox->setText(QStringLiteral("99"));   // the serial is taken at the save
        responder.clear();
        responder.push(a);
        EXPECT_EQ(s->save(), a == msg::Answer::Yes);
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().text, question);
        EXPECT_EQ(responder.shown().first().title, msg::kConfirm);
        if (a == msg::Answer::Yes) {
            EXPECT_EQ(s->numberBox->text(), QStringLiteral("5"));
            EXPECT_EQ(text(QStringLiteral("select concat(slno, '|', bn, '|', bdate) from tpzrh where uid = %1").arg(s->invuid())),
                      QStringLiteral("5|R-5|2024-05-10"));
        }
    }
    // Ticked as an assortment it is another reference.
    auto s = open("PZR", 7);
    s->refNoBox->setText(QStringLiteral("R-5"));
    s->refDateBox->setValue(QDate(2024, 5, 10));
    s->assortBox->setChecked(true);
    responder.clear();
    EXPECT_TRUE(s->save());
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(SaveTest, StoredHeaderColumns)
{
    auto s = open("SLI", 3);
    s->numberBox->setText(QStringLiteral("11"));
    s->dateBox->setValue(QDate(2024, 5, 15));
    s->crdayBox->setValue(QVariant::fromValue(Decimal(30)));
    // Setting the credit days moves the due date at once: 15 May plus 30 days is 14 June.
    EXPECT_EQ(s->dueDateBox->value().toDate(), QDate(2024, 6, 14));
    ASSERT_TRUE(s->save());
    const qint64 uid = s->invuid();
    EXPECT_FALSE(s->addmode());
    // The brackets make the padding visible: the number takes ten places. The due date is kept as
    // text in the form yyyymmdd.
    EXPECT_EQ(text(QStringLiteral("select concat('[', bn, ']', duedate, '|', id_uadd, '|', id_mas) from tslsh where uid = %1").arg(uid)),
              QStringLiteral("[        11]20240614|000007|10"));
    EXPECT_FALSE(text(QStringLiteral("select uaddtime from tslsh where uid = %1").arg(uid)).trimmed().isEmpty());
    // The edit save keeps the uid.
    s->crdayBox->setValue(QVariant::fromValue(Decimal(0)));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(s->invuid(), uid);
    EXPECT_EQ(rows("tslsh"), 1);
    EXPECT_EQ(text(QStringLiteral("select concat(duedate, '|', id_uedit) from tslsh")), QStringLiteral("20240515|000007"));

    // A new credit note carries its party from the first save.
    ok("update mas set gstin = '24ABCPE1234F1Z5' where id = 10");
    auto n = open("SCR", 6);
    n->dateBox->setValue(QDate(2024, 5, 15));
    ASSERT_TRUE(n->save());
    // Name, address, city and GSTIN are copied into the note's own row, the GSTIN into the column
    // tin. They are expected after the first save, before any line exists.
    EXPECT_EQ(text(QStringLiteral("select concat(name, '|', add1, '|', city, '|', tin, '|', bn) from twslh where uid = %1").arg(n->invuid())),
              QStringLiteral("AMBIKA TEX|RING ROAD|SURAT|24ABCPE1234F1Z5|         1"));
}

// From the keyboard: Enter on the focused "Save" saves, and so does Alt+S from a box of the
// header (Save took only Space or the mouse).
TEST_F(SaveTest, EnterOnAFocusedSaveSavesAndAltSDoesToo)
{
    // The first line window stores a line (a header stands only with its first line).
    ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('%1', 'salinv', 1)").arg(ctx().usercd.trimmed()));
    // The first save goes on to the line window, and a header without a line would not stand. This
    // factory inserts the line itself, under the uid handed over, and returns no dialog, so there
    // is no window for the test to work.
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd"), [this]() -> std::unique_ptr<QDialog> {
        ok(QStringLiteral("insert into tslsl (uid, amt) values (%1, 10)").arg(QString::number(handover().uid21)));
        return nullptr;
    });
    auto s = open("SLI", 3);
    s->numberBox->setText(QStringLiteral("11"));
    s->dateBox->setValue(QDate(2024, 5, 15));
    s->show();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    s->btnSave->setFocus();
    QApplication::processEvents();
    QTest::keyClick(s->btnSave, Qt::Key_Return);
    ASSERT_EQ(rows("tslsh"), 1) << qPrintable(responder.texts().join(u'\n'));
    const qint64 uid = s->invuid();
    EXPECT_FALSE(s->addmode());
    s->crdayBox->setFocus();
    QApplication::processEvents();
    s->crdayBox->setValue(QVariant::fromValue(Decimal(30)));
    QTest::keyClick(s->crdayBox, Qt::Key_S, Qt::AltModifier);
    const QString due = QStringLiteral("select duedate from tslsh where uid = %1").arg(uid);
    // The key is sent without waiting for the save, so the stored date is polled for up to two
    // seconds. 15 May plus 30 days gives 14 June, and the row count shows that the second save
    // changed the same row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(due) == QLatin1String("20240614"); }, 2000)) << qPrintable(text(due));
    EXPECT_EQ(rows("tslsh"), 1);
    s->btnExit->click();
}

TEST_F(SaveTest, TwoDesktopsSavingOneNumber)
{
    // A transaction belongs to one connection, so the second desktop needs a connection of its
    // own. It is closed at the end of the test.
    const int other = zavtest::openConnection(ctx().compdatabase);
    HeaderSave in;
    in.family = loadVoucherFamily(QStringLiteral("SLI"), 3, FamilyScreen::Entry).family;
    in.book = 3;
    in.branch = 1;
    in.number = QStringLiteral("11");
    in.date = QDate(2024, 5, 15);
    in.values.set(QStringLiteral("ID_MAS1"), 10);
    // Called from the saving threads, so it answers yes directly instead of opening a message box,
    // which belongs to the GUI thread.
    in.ask = [](const QString&, const QString&) { return true; };
    // Which thread wins is left to chance. Several rounds vary the timing, and in each of them
    // exactly one save may succeed; the loser must get the duplicate message and not a database
    // error.
    for (int round = 0; round < 5; ++round) {
        ok("delete from tslsh");
        HeaderSaveResult a, b;
        std::thread one([&] { a = saveHeader(ctx().compcn, in); });
        std::thread two([&] { b = saveHeader(other, in); });
        one.join();
        two.join();
        EXPECT_NE(a.ok, b.ok) << round;
        EXPECT_EQ((a.ok ? b : a).message, QStringLiteral("Duplicate Bill No.")) << round;
        EXPECT_EQ(rows("tslsh"), 1);
    }
    // The second saver waits for the first one's commit and then sees its number.
    ok("delete from tslsh");
    Connection* first = Connection::get(other);
    // Plays the first desktop by hand: it holds the book's row and an invoice 11 that is not
    // committed yet. A saver that did not wait would find 11 free, because it cannot see the
    // uncommitted row.
    ASSERT_EQ(first->begin(), 1);
    ASSERT_GT(first->exec(QStringLiteral("SELECT id FROM mbook WHERE id = 3 FOR UPDATE")), 0);
    ASSERT_GT(first->exec(QStringLiteral("INSERT INTO tslsh (date, bn, id_mbook, id_mbrnch) VALUES ('20240515', '        11', 3, 1)")), 0);
    HeaderSaveResult waited;
    // Read by this thread while the other may be writing it, hence atomic. The plain result needs
    // no such guard, since it is read after join().
    std::atomic<bool> done{false};
    std::thread saver([&] {
        waited = saveHeader(ctx().compcn, in);
        done = true;
    });
    // Time enough for a saver that does not block to finish. If done were true here, the save
    // would not have waited for the commit.
    QThread::msleep(300);
    EXPECT_FALSE(done);
    ASSERT_EQ(first->commit(), 1);
    saver.join();
    EXPECT_FALSE(waited.ok);
    EXPECT_EQ(waited.message, QStringLiteral("Duplicate Bill No."));
    Connection::close(other);
}

// Another desktop saves the number this entry proposed before this one saves: an untouched
// proposal is saved as the next free number and shown; a typed number is refused.
TEST_F(SaveTest, AProposalTakenMeanwhileBecomesTheNextFreeNumber)
{
    ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt) values (1, '20240510', '        10', 3, 1, 10, 1)");
    const QString takenMeanwhile =
        QStringLiteral("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt) values (%1, '20240512', '%2', 3, 1, 10, 1)");
    auto s = open("SLI", 3);
    EXPECT_EQ(s->numberBox->text(), QStringLiteral("11"));
    s->dateBox->setValue(QDate(2024, 5, 15));
    // Stored after the entry made its proposal of 11 and before it saves, which is the gap another
    // desktop can slip into.
    ok(takenMeanwhile.arg(QStringLiteral("2"), QStringLiteral("        11")));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(s->numberBox->text(), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("select trim(bn) from tslsh where uid = %1").arg(s->invuid())), QStringLiteral("12"));

    auto t = open("SLI", 3);
    EXPECT_EQ(t->numberBox->text(), QStringLiteral("13"));
    t->dateBox->setValue(QDate(2024, 5, 15));
    // The proposal was 13, so 12 is a number the user chose. Changing it silently would store
    // something other than what was typed, and so it is refused. The three rows at the end are
    // bills 10, 11 and 12.
    t->numberBox->setText(QStringLiteral("12"));
    EXPECT_FALSE(t->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Duplicate Bill No.")});
    EXPECT_TRUE(t->addmode());
    EXPECT_EQ(rows("tslsh"), 3);
}

TEST_F(SaveTest, ARefusedStatementLosesNothing)
{
    ok("create trigger topenh_refuse before insert on topenh for each row signal sqlstate '45000' set message_text = 'No new slips today'");
    bool stored = true;
    auto s = saved("SIP", 4, "11", QDate(2024, 5, 12), &stored);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(responder.sawText(QStringLiteral("No new slips today")));
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_EQ(rows("topenh"), 0);
    // The desktop's last slip is recorded after the database has taken the slip. A refused insert
    // must not use up a number.
    EXPECT_EQ(lastSlip(), -1);
    EXPECT_FALSE(s->lineArea->isEnabled());

    // The audit update after the insert refused: the insert goes too.
    ok("create trigger tslsh_refuse_upd before update on tslsh for each row signal sqlstate '45000' set message_text = 'Audit refused'");
    responder.clear();
    auto i = saved("SLI", 3, "11", QDate(2024, 5, 12), &stored);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Audit refused")));
    // Insert and audit update belong to one transaction, so the bill that was already inserted
    // disappears with the refusal. The entry stays new and can be saved again.
    EXPECT_EQ(rows("tslsh"), 0);
    EXPECT_TRUE(i->addmode());
    EXPECT_EQ(i->invuid(), -99);
}

TEST_F(SaveTest, ExitRemovesAVoucherWithoutLines)
{
    // Invoice 50 with an entry in each table that depends on it, and slip 60 billed by it. The
    // second zlgr row has the same uid but book 20, because a uid is unique just within its own
    // kind of voucher.
    const auto fixture = [this] {
        ok("delete from tslsh");
        ok("delete from topenh");
        ok("delete from topenl");
        ok("delete from zlgr");
        ok("delete from olgr");
        ok("delete from zlgrdellog");
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt) values (50, '20240510', '         5', 3, 1, 10, 1)");
        ok("insert into tslsh2 (uid, id_mstcat) values (50, 1)");
        ok("insert into zlgr (id_mas, date, amt, uid, id_mbook) values (10, '20240510', -100, 50, 3), (10, '20240510', 100, 50, 20)");
        ok("insert into olgr (id_mas, bn, bndt, date, amt, uid, id_mbook) values (10, '5', '20240510', '20240510', -100, 50, 3)");
        ok("insert into topenh (uid, date, psno, bn, uid_buid, bntype, id_mbook, id_mbrnch) values (60, '20240505', '3', '5', 50, 'SLI', 4, 1)");
        ok("insert into topenl (uid, bn, bill, uid_buid, bntype) values (60, '5', 1, 50, 'SLI')");
    };
    fixture();
    // The refusal hits one statement among several, so the test can show that Exit undoes the
    // others as well. The five rows are one each in tslsh, tslsh2 and olgr and two in zlgr.
    ok("create trigger olgr_refuse before delete on olgr for each row signal sqlstate '45000' set message_text = 'Keep the bills'");
    auto k = open("SLI", 3, 50);
    responder.clear();
    k->cmdexit();
    EXPECT_TRUE(responder.sawText(QStringLiteral("Keep the bills")));
    EXPECT_EQ(rows("tslsh") + rows("tslsh2") + rows("zlgr") + rows("olgr"), 5);
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, bntype) from topenh")), QStringLiteral("50SLI"));
    EXPECT_EQ(rows("zlgrdellog"), 0);
    ok("drop trigger olgr_refuse");

    auto s = open("SLI", 3, 50);
    responder.clear();
    s->cmdexit();
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(rows("tslsh") + rows("tslsh2") + rows("olgr"), 0);
    EXPECT_EQ(rows("zlgr"), 1);   // another book's row of that uid stays
    // The slip itself is kept, but its link to the removed invoice is cleared so that it can be
    // billed again. Its line is freed in the same way, with bill back to 0.
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', bntype, '|', bn) from topenh")), QStringLiteral("0||"));
    EXPECT_EQ(text(QStringLiteral("select concat(uid_buid, '|', bill) from topenl")), QStringLiteral("0|0"));
    EXPECT_EQ(rows("zlgrdellog"), 2);
    // The text of each delete on the posting tables is logged under the voucher's uid. In the
    // refused run above the log stayed empty, so it is written in the same transaction.
    EXPECT_EQ(text(QStringLiteral("select group_concat(sqlqry order by sqlqry separator '|') from zlgrdellog where uid = 50")),
              QStringLiteral("DELETE FROM olgr WHERE uid = 50 AND id_mbook = 3|DELETE FROM zlgr WHERE uid = 50 AND id_mbook = 3"));

    // With a line the voucher stays and the list is handed its uid.
    fixture();
    ok("insert into tslsl (uid, id_mbook) values (50, 3)");
    auto l = open("SLI", 3, 50);
    l->cmdexit();
    EXPECT_EQ(rows("tslsh"), 1);
    EXPECT_EQ(handover().currentUid21, 50);
}

TEST_F(SaveTest, CompletionOffersTheNextVoucher)
{
    auto s = saved("SLI", 3, "11", QDate(2024, 5, 15));
    ASSERT_FALSE(s->addmode());
    const qint64 uid = s->invuid();
    responder.clear();
    // Finishing a voucher needs at least one line. Without one the key is not taken, nothing is
    // asked and the entry stays on the same uid.
    EXPECT_FALSE(s->handleKey(keycode::CtrlN));   // no line yet
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(s->invuid(), uid);

    ok(QStringLiteral("insert into tslsl (uid, id_mbook) values (%1, 3)").arg(uid));
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(s->handleKey(keycode::CtrlN));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Add New Entry? (YES-New Entry) (NO-Exit)")});
    EXPECT_EQ(responder.shown().first().title, kAlertTitle);
    // Yes turns the same window into a new voucher: the uid is back to -99, the lines are locked
    // and the next number, 12, is proposed.
    EXPECT_TRUE(s->addmode());
    EXPECT_EQ(s->invuid(), -99);
    EXPECT_EQ(s->numberBox->text(), QStringLiteral("12"));
    EXPECT_FALSE(s->lineArea->isEnabled());
    // Left now, the fresh voucher unsaved, the list stands on the one just finished.
    s->cmdexit();
    EXPECT_EQ(handover().currentUid21, uid);

    // Opened for editing, Ctrl+N does nothing.
    auto e = open("SLI", 3, uid);
    responder.clear();
    EXPECT_FALSE(e->handleKey(keycode::CtrlN));
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(SaveTest, PartyJobReceivedFromAJobChallan)
{
    setSetting(QStringLiteral("SALCHTOUNIT"), SettingValue::yesNo(true));
    ok("insert into mtpt (id, name) values (4, 'VRL')");
    auto s = open("SIP", 5);
    s->numberBox->setText(QStringLiteral("21"));
    s->dateBox->setValue(QDate(2024, 5, 14));
    s->unitOutBox->setCurrentIndex(0);
    s->transportList->setSeleval(4);
    ASSERT_TRUE(s->save());
    const qint64 ch = s->invuid();
    // psno is passed with its SQL quotes, so that a value with blanks around it can be stored. The
    // receipt is expected to hold ' 3 ' trimmed to 3.
    const auto line = [&](const char* psno, const char* pcs) {
        ok(QStringLiteral("insert into topenl (uid, id_mprd, pcs, meter, price, amt, fold, fressec, psno, pcsr) values "
                          "(%1, 7, %2, 100.555, 12.5, 1256.25, 50, 'X', %3, 3)")
               .arg(QString::number(ch), QLatin1String(pcs), QLatin1String(psno)));
    };
    line("' 3 '", "2");
    line("'4'", "5");
    s->cmdexit();
    const QString head = QStringLiteral("select concat(uid, '|', id_mbook, '|', id_mas, '|', id_mas2, '|', cscr, '|', bn, '|', slno, '|', "
                                        "uid_opnh, '|', id_mtpt, '|', date) from tpurh");
    const QString pjr = text(head);
    const qint64 uid = pjr.section(u'|', 0, 0).toLongLong();
    // Book 13 is the PJR book of unit 1. The receipt takes the challan's number 21 as both bn and
    // slno, its party, transport 4 and date, and it points back to the challan by uid_opnh. The
    // challan in turn keeps the receipt's uid in uid_pjr.
    EXPECT_EQ(pjr.section(u'|', 1), QStringLiteral("13|10|10|2|21|21|%1|4|20240514").arg(ch));
    EXPECT_EQ(text(QStringLiteral("select uid_pjr from topenh where uid = %1").arg(ch)).toLongLong(), uid);
    // The lines are copied with some columns set anew: fold 50 becomes 100, fressec X becomes F,
    // pcsr 3 starts again at 0 and baleno is the challan's number. The 100.555 metres are expected
    // with two decimals as 100.56.
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat(uid, '|', fold, '|', fressec, '|', pcsr, '|', baleno, '|', psno, '|', pcs, "
                                  "'|', id_mas2, '|', meter) order by euid separator ';') from tpurl")),
              QStringLiteral("%1|100.00|F|0.00|21|3|2.00|10|100.56;%1|100.00|F|0.00|21|4|5.00|10|100.56").arg(uid));

    // A second run: the same voucher, the challan's lines as they are now.
    ok(QStringLiteral("delete from topenl where psno = '4'"));
    line("'9'", "1");
    // Running it again must not add a second receipt. The header keeps its uid and the lines are
    // replaced by the challan's present ones, so the deleted slip 4 goes and slip 9 comes.
    EXPECT_TRUE(s->pjrgen());
    EXPECT_EQ(rows("tpurh"), 1);
    EXPECT_EQ(text(head).section(u'|', 0, 0).toLongLong(), uid);
    EXPECT_EQ(text(QStringLiteral("select group_concat(psno order by euid) from tpurl")), QStringLiteral("3,9"));

    // Not sent to the unit: nothing is written.
    ok("delete from tpurh");
    ok("delete from tpurl");
    auto n = open("SIP", 5, ch);
    n->unitOutBox->setCurrentIndex(1);
    n->cmdexit();
    EXPECT_EQ(rows("tpurh") + rows("tpurl"), 0);

    // Without a PJR book of unit 1 it says so and writes nothing.
    ok("update mbook set unitno = 3 where id = 13");
    auto m = open("SIP", 5, ch);
    responder.clear();
    m->cmdexit();
    EXPECT_EQ(responder.texts(), QStringList{kNoPjrBook});
    EXPECT_EQ(responder.shown().first().title, msg::kError);
    EXPECT_EQ(rows("tpurh") + rows("tpurl"), 0);
}

} // namespace

TEST_F(SaveTest, LineScreensRunTheTotalsThroughTheEntry)
{
    ok("insert into mstcat (id, name, ftype, strate) values (1, 'GST 5', 'C', 5)");
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    auto s = saved("SIP", 4, "12", QDate(2024, 5, 15));
    ASSERT_FALSE(s->addmode());
    const qint64 uid = s->invuid();
    // Three lines of 100 with three different bale numbers, which makes both the line total and
    // the number of bales 3 recognisable in the results.
    ok(QStringLiteral("insert into topenl (uid, amt, price, pcs, id_mstcat, baleno, `date`) values "
                      "(%1, 100, 10, 10, 1, '1', '20240515'), (%1, 100, 10, 10, 1, '2', '20240515'), (%1, 100, 10, 10, 1, '3', '20240515')")
           .arg(uid));
    const qint64 last = db()->scalar(QStringLiteral("select max(euid) from topenl")).toLongLong();

    // A line screen reaches the entry through the object handed on to it.
    handover().callFromForm1 = s.get();
    // The handed-on object is looked at through the line screen interface alone. The pointer is
    // null when the object does not offer it, so it is checked before its first use.
    LineScreenHost* host = handedOn<LineScreenHost>(handover().callFromForm1);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->bookSubtype(), QStringLiteral("SIP"));
    EXPECT_EQ(host->headerBillNo(), QStringLiteral("12"));
    // The footer amounts are read, changed in one place and set back as a whole, so the others
    // keep their values.
    BillSundries f = s->footerSundries();
    f.fret = Decimal(10);
    s->setFooterSundries(f);
    s->ordnoBox->setText(QStringLiteral("O-7"));
    host->setCurrentLine(last);
    host->cmdcalc();
    host->rebuildLineGrid();
    EXPECT_EQ(s->currentLine(), last);
    ASSERT_TRUE(s->lastTotals().ok) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(s->lastTotals().totals.netamt, Decimal(325));
    EXPECT_EQ(s->balesBox->value().value<Decimal>(), Decimal(3));
    EXPECT_EQ(text(QStringLiteral("select concat_ws('|', netamt, fret, ordno, nobales) from topenh where uid = %1").arg(uid)),
              QStringLiteral("325.00|10.00|O-7|3"));
    // The totals write the slip number, right-aligned in five places, into psno and baleno of the
    // lines. The three lines then look alike and distinct leaves one entry, while the header keeps
    // the 3 bales counted from the earlier numbers.
    EXPECT_EQ(text(QStringLiteral("select group_concat(distinct concat('[', psno, ']', baleno)) from topenl")), QStringLiteral("[   12]   12"));
    EXPECT_EQ(text(QStringLiteral("select ordno from mas where id = 10")), QStringLiteral("O-7"));

    // An edit save runs the totals again.
    ok(QStringLiteral("update topenh set netamt = 0 where uid = %1").arg(uid));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(s->invuid(), uid);
    EXPECT_EQ(text(QStringLiteral("select concat(netamt) from topenh where uid = %1").arg(uid)), QStringLiteral("325.00"));
}

TEST_F(SaveTest, ANoteIsAdjustedAgainstThePartysBillsThenTotalled)
{
    registerAccScreens();
    // outvw makes the party one whose bills are followed one by one; at 0, in the last part of the
    // test, no window opens.
    ok("update mas set outvw = 1 where id = 10");
    ok("update mbook set notpost = 1 where id = 6");
    ok("delete from twsll");
    ok("insert into olgr (uid, id_mbook, id_mas, bn, bndt, `date`, amt, cd) values (90, 3, 10, '101', '20240401', '20240401', -500, 'D')");
    auto s = saved("SCR", 6, "7", QDate(2024, 5, 15));
    ASSERT_FALSE(s->addmode());
    const qint64 uid = s->invuid();
    ok(QStringLiteral("insert into twsll (uid, amt) values (%1, 500)").arg(uid));
    s->cmdcalc();
    ASSERT_TRUE(s->lastTotals().ok) << qPrintable(responder.texts().join(u'\n'));
    const QString rowsOfNote = QStringLiteral("select group_concat(concat_ws('|', bn, amt, cd)) from olgr where uid = %1 and id_mbook = 6").arg(uid);

    // Set up before billtobill(), which blocks while the window is open. The row has to be chosen
    // before tick() marks it, and leaving the window is what hands the adjustment on to be stored.
    zavtest::whenModal<accbilldue>([](accbilldue* w) {
        EXPECT_EQ(w->toAdjust(), Decimal(500));
        w->chooseRow(0);
        w->tick();
        EXPECT_TRUE(w->exitWindow());
    });
    s->billtobill();
    // Bill 101 stands as -500 D, and the note's row against it is +500 C under the note's own uid
    // and book, so the bill is settled in full.
    EXPECT_EQ(text(rowsOfNote), QStringLiteral("101|500.00|C"));
    EXPECT_EQ(text(QStringLiteral("select concat(netamt) from twslh where uid = %1").arg(uid)), QStringLiteral("500.00"));

    // A refused insert: the message, and the rows written before stay.
    ok("create trigger olgr_refuse before insert on olgr for each row signal sqlstate '45000' set message_text = 'refused'");
    zavtest::whenModal<accbilldue>([](accbilldue* w) { EXPECT_TRUE(w->exitWindow()); });
    responder.clear();
    s->billtobill();
    ASSERT_TRUE(responder.sawText(kNoteBillsFailed)) << qPrintable(responder.texts().join(u'\n'));
    for (const msg::Shown& m : responder.shown())
        if (m.text == kNoteBillsFailed) {
            EXPECT_EQ(m.title, QStringLiteral("ZAV::Error"));
        }
    // The earlier adjustment has to be there still: the rows being replaced are lost just when the
    // new ones go in, so a refused insert brings them back.
    EXPECT_EQ(text(rowsOfNote), QStringLiteral("101|500.00|C"));

    // A party without bill-wise outstanding: no window, the rows stand.
    ok("drop trigger olgr_refuse");
    ok("update mas set outvw = 0 where id = 10");
    // Opened anew after the change in the master, so that the entry works with the party's present
    // outvw.
    auto e = open("SCR", 6, uid);
    responder.clear();
    e->billtobill();
    EXPECT_EQ(rs(e->idf1()), nullptr);
    EXPECT_EQ(text(rowsOfNote), QStringLiteral("101|500.00|C"));
}

namespace {
// The order header is typed through by Enter: from the date by the serial and both references
// to the party.
TEST_F(SaveTest, EnterThroughTheOrderHeaderReachesBothReferences)
{
    auto s = open("PZR", 7);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->dateBox->setFocus();
    QApplication::processEvents();
    QStringList path;
    // Bounded, so a header whose Enter runs in a circle ends in a failed check and not in an
    // endless loop. The walk stops on the party list before Enter is sent to it.
    for (int i = 0; i < 6; ++i) {
        QWidget* f = QApplication::focusWidget();
        // The focus sits on an edit box inside a drop-down list. Climbing the parents up to the
        // window finds the list itself, whose object name is the one the path is checked for.
        for (QWidget* p = f; p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<dropdownlst*>(p)) f = p;
        path << (f ? f->objectName() : QStringLiteral("(none)"));
        if (f == s->partyList) break;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(path.contains(QStringLiteral("txtrefno")) && path.contains(QStringLiteral("txtrefdt")) && path.last() == QStringLiteral("lstparty"))
        << path.join(u',').toStdString();
}
} // namespace
