// The journal screens on the real server: the entry with its line screen working on the entry's
// work sets, its exit questions, and the list with its rights, ledger mode, delete and workbooks.
#include "accbilldue.h"
#include "accscreens.h"
#include "catalogue.h"
#include "clist.h"
#include "dropdownlst.h"
#include "handover.h"
#include "jrnlshow.h"
#include "jrnlshowadd.h"
#include "jrnlshowaddln.h"
#include "lookups.h"
#include "journal.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using zavtest::whenModal;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
// These are the ids SetUp() inserts. PARTY is the account with outvw 1, whose lines need a bill
// adjustment before they can be saved; SUPPLIER and EXPENSE carry 0 and save directly.
enum : qint64 { PARTY = 1, SUPPLIER = 2, EXPENSE = 3, BOOK = 7 };

// Does nothing unless the screenshot folder is set in the environment, so a normal run neither
// shows the widget nor waits for it to be painted.
void picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1100, 640);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + Q(name) + Q(".png"));
}

} // namespace

// The helpers stand for what a clerk does: entry() opens a journal, line() opens its line screen,
// enter() fills and saves one line, and list() opens the book's list. The screens get their mode
// and ids through the shared handover, so a helper sets the fields first and builds the screen
// after that.
class JournalScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        ctx().devmode = true;   // deletions without the supervisor's delete window
        for (const char* t : {"unames", "udata", "mas", "mbook", "tjll", "zlgr", "olgr", "magt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        grant(1);
        ctx().branchcode = Q("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The tests start with these settings off. A test that needs FIFO or OSDATEEFF turns it on
        // for the lines concerned and off again afterwards.
        for (const char* n : {"FIFO", "OSDATEEFF", "AGTINCSBNK", "SRCHMASTCBL", "DISCINCBJ"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        ok("INSERT INTO mas (id, name, city, outvw, id_magt) VALUES (1,'ANAND TEXTILES','SURAT',1,0),(2,'BHARAT MILLS','BHIWANDI',0,0),"
           "(3,'EXPENSES','',0,0)");
        ok("INSERT INTO mbook (id, book, type, name) VALUES (7,'JRN','J','JOURNAL')");
    }
    // The flag lives in the context and not in the fixture, so it is put back here and not left to
    // the fixture's destruction.
    void TearDown() override
    {
        ctx().devmode = false;
        DbTest::TearDown();
    }
    // This clears the rights of all users and leaves one row, so the level given last is the one
    // in force. The list test uses 1 for full rights, 3 for adding and 4 for editing.
    void grant(int level)
    {
        ok("DELETE FROM udata");
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'jrnbvc', %2, 0)").arg(sqlq(ctx().usercd), QString::number(level)));
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    // With add set, the journal gets the date 10 May 2024, and dateLeft() is called by hand
    // because no focus moves in these tests. For an edit, uid names the journal and the date is
    // the stored one.
    std::unique_ptr<jrnlshowadd> entry(bool add = true, qint64 uid = 0)
    {
        HandOver& h = handover();
        h.addmode21 = add;
        h.uid21 = uid;
        h.bkcode21 = QString::number(BOOK);
        h.callFromForm1 = nullptr;
        auto e = std::make_unique<jrnlshowadd>();
        if (add) {
            e->dateBox()->setValue(QDate(2024, 5, 10));
            e->dateLeft();
        }
        return e;
    }
    // An euid of 0 opens a new line, another value opens that line for an edit. addmode21 is
    // overwritten here, so the entry has to be built before its line. The line screen keeps
    // working on the entry it is given, so the entry must outlive it.
    std::unique_ptr<jrnlshowaddln> line(jrnlshowadd* e, qint64 euid = 0)
    {
        handover().addmode21 = euid == 0;
        handover().euid21 = euid;
        return std::make_unique<jrnlshowaddln>(e);
    }
    // One line through the line screen: party, amount and side, Save.
    bool enter(jrnlshowaddln* l, qint64 party, const char* amount, bool credit)
    {
        l->party()->setSeleval(party);
        l->partyLeft();
        // The amount is entered without a sign and the side is set separately. In the tables a
        // debit is negative and a credit positive, so 1000 on the debit side is stored as -1000.
        l->amount()->setValue(QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount))));
        l->setCredit(credit);
        return l->saveLine();
    }
    // uid21 carries the id of a line here, while entry() puts the journal's uid in the same field.
    // The ledger mode is switched off again once the list is built, so that it does not reach the
    // next screen.
    std::unique_ptr<jrnlshow> list(bool ledger = false, qint64 lineId = 0)
    {
        HandOver& h = handover();
        h.bkcode21 = QString::number(BOOK);
        h.LedgerEditMode = ledger;
        h.uid21 = lineId;
        auto l = std::make_unique<jrnlshow>();
        h.LedgerEditMode = false;
        return l;
    }
    // Stores a journal of the given (account, amount) lines through the entry.
    qint64 store(std::initializer_list<std::pair<qint64, const char*>> lines)
    {
        // With FIFO on, a PARTY line saves without the adjustment window, so a journal can be
        // stored from plain pairs. FIFO is turned off again before returning, as the tests expect
        // it off.
        setSetting(Q("FIFO"), SettingValue::yesNo(true));
        auto e = entry();
        auto l = line(e.get());
        for (const auto& [acc, amt] : lines) {
            const Decimal a = Decimal::fromString(QString::fromLatin1(amt));
            // The sign of the text chooses the side: "-1000" is entered as 1000.00 on the debit
            // side and "1000" as 1000.00 on the credit side.
            EXPECT_TRUE(enter(l.get(), acc, a.abs().toString(2).toLatin1().constData(), !a.isNegative()));
        }
        l.reset();
        e->takeHeader();
        EXPECT_TRUE(e->save());
        setSetting(Q("FIFO"), SettingValue::yesNo(false));
        return e->savedUid();
    }
};

TEST_F(JournalScreens, LineProposalsBalanceTheJournal)
{
    auto e = entry();
    auto l = line(e.get());
    // An empty journal has nothing to balance, so the proposal is 0 on the debit side.
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal());
    EXPECT_FALSE(l->isCredit());
    ASSERT_TRUE(enter(l.get(), EXPENSE, "1500", false));
    // After a debit of 1500 the next line is proposed as a credit of 1500, the amount that would
    // close the journal.
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal(1500));
    EXPECT_TRUE(l->isCredit());
    ASSERT_TRUE(enter(l.get(), SUPPLIER, "1000", true));
    // Of the 1500 debit, 1000 is now covered, which leaves 500 still to be credited.
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal(500));
    EXPECT_TRUE(l->isCredit());
    ASSERT_TRUE(enter(l.get(), SUPPLIER, "500", true));
    // The journal balances, so the proposal is back to the one an empty journal gives.
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal());
    EXPECT_FALSE(l->isCredit());
    responder.clear();
    l->party()->setSeleval(EXPENSE);
    l->partyLeft();
    // The proposed 0 is left in the amount, and a line of 0 is refused even though its party is
    // valid.
    EXPECT_FALSE(l->saveLine());
    EXPECT_EQ(responder.texts(), QStringList{Q("Amount is Zero")});
    l.reset();
    EXPECT_EQ(e->debitTotal()->text(), Q("1500.00"));
    EXPECT_EQ(e->creditTotal()->text(), Q("1500.00"));
    // The list: debits first, then credits, and the blank row for a new line.
    EXPECT_EQ(e->listBox()->list1()->model()->rowCount(), 4);
    EXPECT_EQ(e->listBox()->list1()->model()->index(0, 3).data().toString().trimmed(), Q("EXPENSES"));
    EXPECT_EQ(e->listBox()->list1()->model()->index(0, 2).data().toString().trimmed(), Q("By"));
    picture(e.get(), "jrnlshowadd");
}

TEST_F(JournalScreens, BillWisePartiesWaitForTheirAdjustment)
{
    auto e = entry();
    auto l = line(e.get());
    l->party()->setSeleval(PARTY);
    l->partyLeft();
    // For a bill-wise party the two buttons are opposites: Save stays off until the bills are
    // adjusted. The SUPPLIER below turns them round.
    EXPECT_FALSE(l->saveButton()->isEnabled());
    EXPECT_TRUE(l->adjustButton()->isEnabled());
    l->party()->setSeleval(SUPPLIER);
    l->partyLeft();
    EXPECT_TRUE(l->saveButton()->isEnabled());
    EXPECT_FALSE(l->adjustButton()->isEnabled());
    // Under FIFO, or before OSDATE with OSDATEEFF, the bill-wise party saves at once without rows.
    setSetting(Q("FIFO"), SettingValue::yesNo(true));
    // No bill was adjusted for this line, yet it saves, because FIFO is on.
    EXPECT_TRUE(enter(l.get(), PARTY, "100", true));
    setSetting(Q("FIFO"), SettingValue::yesNo(false));
    setSetting(Q("OSDATEEFF"), SettingValue::yesNo(true));
    // The journal is dated 10 May 2024, before this OSDATE of 1 June, so the line needs no
    // adjustment although FIFO is off again.
    setSetting(Q("OSDATE"), SettingValue::date(QDate(2024, 6, 1)));
    EXPECT_TRUE(enter(l.get(), PARTY, "100", false));
    EXPECT_EQ(rs(e->billsSet())->rowCount(), 0);
    setSetting(Q("OSDATEEFF"), SettingValue::yesNo(false));
}

TEST_F(JournalScreens, AChangedPartyDropsTheLineFormerBillRows)
{
    auto e = entry();
    auto l = line(e.get());
    ASSERT_TRUE(enter(l.get(), SUPPLIER, "100", true));
    ASSERT_TRUE(enter(l.get(), EXPENSE, "100", false));
    l.reset();
    ResultSet* lines = rs(e->linesSet());
    lines->go(1);
    const qint64 id = lines->integer(Q("euid"));
    // A line that is not stored yet has a temporary id, counted from kFirstTempId. Bill rows refer
    // to their line by this id until the journal is saved.
    EXPECT_EQ(id, journal::kFirstTempId);
    // The bill row is put into the work set by hand, without the adjustment window. Its uid is the
    // line's temporary id, which is how the line screen finds it.
    rs(e->billsSet())->append({{Q("uid"), id}, {Q("id_mbook"), BOOK}, {Q("id_mas"), SUPPLIER}, {Q("amt"), 100}});
    // Same party saved again: the rows stay; another party: they go.
    auto again = line(e.get(), id);
    // Leaving the party box without a change must not count as a new party, or the adjustment
    // would be lost on each edit of the line.
    again->partyLeft();
    ASSERT_TRUE(again->saveLine());
    EXPECT_EQ(rs(e->billsSet())->rowCount(), 1);
    auto other = line(e.get(), id);
    ASSERT_TRUE(enter(other.get(), EXPENSE, "100", true));
    EXPECT_EQ(rs(e->billsSet())->rowCount(), 0);
}

TEST_F(JournalScreens, ANewLineRemovedWithDelIsNeverStored)
{
    auto e = entry();
    auto l = line(e.get());
    ASSERT_TRUE(enter(l.get(), SUPPLIER, "250", true));
    ASSERT_TRUE(enter(l.get(), EXPENSE, "1000", false));
    ASSERT_TRUE(enter(l.get(), SUPPLIER, "1000", true));
    l.reset();
    // List order: the debit first, then the credits in the order entered; the 250 is row 2.
    e->chooseRow(2);
    e->deleteLine();
    // The credits were 250 + 1000, and without the deleted row 1000 is left, equal to the debit.
    EXPECT_EQ(e->creditTotal()->text(), Q("1000.00"));
    ASSERT_TRUE(e->save());
    // A journal's uid is the euid of its first line, so both lines must compare equal to the
    // smallest euid and show 1. The order also shows the debit stored before the credit.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(amt,':',uid=(SELECT MIN(euid) FROM tjll)) ORDER BY euid) FROM tjll"),
              Q("-1000.00:1,1000.00:1"));
    // zlgr gets one row for each stored line, so a third row would mean the deleted line was
    // posted after all.
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("2"));
}

TEST_F(JournalScreens, ExitAsksWithItsDefaults)
{
    {
        auto e = entry();
        auto l = line(e.get());
        ASSERT_TRUE(enter(l.get(), EXPENSE, "1000", false));
        l.reset();
        responder.clear();
        // No answer is queued, so the question is settled by its default. A debit of 1000 stands
        // without a credit, and the default keeps the clerk from losing it.
        e->exitEntry();   // default No: the screen stays
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, Q("Credit And Debit Amount mismatch, Exit Without Save "));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
        EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
        // The missing credit is entered in the same entry, which shows that it was still usable
        // after the refused exit.
        auto more = line(e.get());
        ASSERT_TRUE(enter(more.get(), SUPPLIER, "1000", true));
        more.reset();
        responder.clear();
        e->exitEntry();   // default Yes: saved
        EXPECT_EQ(responder.texts(), QStringList{Q("Save & Exit ")});
        // A question, titled as one.
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Confirm"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM tjll"), Q("2"));
    }
    // A second entry without lines. The No has to be queued because the default here is Yes; the
    // two stored lines from before must remain the only ones.
    auto e = entry();
    responder.clear();
    responder.push(msg::Answer::No);
    e->exitEntry();
    EXPECT_EQ(responder.texts(), QStringList{Q("Save & Exit ")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM tjll"), Q("2"));
}

TEST_F(JournalScreens, AnEditedLineKeepsItsValuesAndTheJournalItsNumber)
{
    const qint64 uid = store({{EXPENSE, "-1000"}, {SUPPLIER, "1000"}});
    auto e = entry(false, uid);
    EXPECT_EQ(e->number(), 1);
    EXPECT_EQ(e->journalDate(), QDate(2024, 5, 10));
    // Line ids rise in the order of storing, so the largest one is the SUPPLIER line, the credit
    // of 1000.
    const qint64 second = text("SELECT MAX(euid) FROM tjll").toLongLong();
    auto l = line(e.get(), second);
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal(1000));
    EXPECT_TRUE(l->isCredit());
    // SUPPLIER is not bill-wise, so its line can be saved straight after opening, without leaving
    // the party box first.
    EXPECT_TRUE(l->saveButton()->isEnabled());
    l->narration(0)->setValue(Q("BEING ADJUSTED"));
    ASSERT_TRUE(l->saveLine());
    l.reset();
    ASSERT_TRUE(e->save());
    // The first line keeps its empty narration, the second gets the new one, and both keep number
    // 1.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(TRIM(desa),':',dvn) ORDER BY euid) FROM tjll"), Q(":1,BEING ADJUSTED:1"));
    // An edit replaces the ledger rows of the journal; if it only added to them there would be
    // four.
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), Q("2"));
}

TEST_F(JournalScreens, ASaveAfterAnotherDesktopChangedTheJournalIsRefusedAndKeepsItsLines)
{
    const qint64 uid = store({{PARTY, "-1000"}, {SUPPLIER, "1000"}});
    const qint64 partyLine = text("SELECT euid FROM tjll WHERE id_mas=1").toLongLong();
    const qint64 supplierLine = text("SELECT euid FROM tjll WHERE id_mas=2").toLongLong();
    auto e = entry(false, uid);   // desktop B opens the journal

    // Desktop A, with work sets of its own, saves PARTY -1500 and a new line EXPENSES +500.
    JournalSave a;
    // Work sets are found by name, so the second desktop needs names of its own or it would
    // overwrite those of the open entry.
    a.lines = Q("ADeskLines");
    a.bills = Q("ADeskBills");
    a.book = BOOK;
    a.uid = uid;
    a.date = QDate(2024, 5, 10);
    a.dvn = 1;
    // These are the lines as they stood when the journal was read, -1000 and 1000. They still
    // match the table at this point, so this save goes through.
    a.stored = {{partyLine, Decimal(-1000)}, {supplierLine, Decimal(1000)}};
    ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM tjll WHERE uid=%1 ORDER BY euid").arg(uid), a.lines), 0);
    ASSERT_TRUE(creatCursor(a.bills, Q("olgr")));
    ResultSet* al = rs(a.lines);
    for (al->first(); !al->eof(); al->skip())
        if (al->integer(Q("id_mas")) == PARTY) al->setValue(Q("amt"), QVariant::fromValue(Decimal(-1500)));
    // The new line closes the journal again: -1500 + 1000 + 500 = 0. It carries a temporary id, as
    // a line from the line screen would.
    al->append({{Q("euid"), journal::kFirstTempId}, {Q("id_mas"), EXPENSE}, {Q("amt"), QVariant::fromValue(Decimal(500))}, {Q("id_mbrnch"), 1}});
    ASSERT_EQ(saveJournal(a).result, JournalSaved::Saved);
    unUSE(a.lines);
    unUSE(a.bills);
    const char* stored = "1:-1500.00,2:1000.00,3:500.00";
    ASSERT_EQ(text("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY id_mas) FROM tjll"), Q(stored));

    // B changes its two lines to -1200 / +1200 and saves: refused, the screen keeps them.
    setSetting(Q("FIFO"), SettingValue::yesNo(true));
    {
        // PARTY is bill-wise, so FIFO is on for these two edits; otherwise the line would wait for
        // its adjustment.
        auto l = line(e.get(), partyLine);
        ASSERT_TRUE(enter(l.get(), PARTY, "1200", false));
    }
    {
        auto l = line(e.get(), supplierLine);
        ASSERT_TRUE(enter(l.get(), SUPPLIER, "1200", true));
    }
    responder.clear();
    EXPECT_FALSE(e->save());
    setSetting(Q("FIFO"), SettingValue::yesNo(false));
    EXPECT_EQ(responder.texts(), QStringList{journal::kChangedElsewhere});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(id_mas,':',amt) ORDER BY id_mas) FROM tjll"), Q(stored));
    // Journal and ledger both still add up to zero, so the refused save left no half-written set
    // of rows in either table.
    EXPECT_EQ(text("SELECT CONCAT(CAST(SUM(amt) AS CHAR),'/',(SELECT CAST(SUM(amt) AS CHAR) FROM zlgr)) FROM tjll"), Q("0.00/0.00"));
    EXPECT_EQ(e->debitTotal()->text(), Q("1200.00"));
    EXPECT_EQ(e->creditTotal()->text(), Q("1200.00"));
    ResultSet* lines = rs(e->linesSet());
    // Two lines and not three: the refusal does not replace what the clerk typed with the rows of
    // the other desktop.
    ASSERT_EQ(lines->rowCount(), 2);
    for (lines->first(); !lines->eof(); lines->skip())
        EXPECT_EQ(lines->num(Q("amt")).abs(), Decimal(1200));
}

TEST_F(JournalScreens, ListRightsLedgerModeAndDelete)
{
    const qint64 first = store({{EXPENSE, "-1000"}, {SUPPLIER, "1000"}});
    const qint64 other = store({{EXPENSE, "-50"}, {PARTY, "50"}});
    {
        // From the ledger, on the second line's row, the whole journal.
        const qint64 second = text("SELECT MAX(euid) FROM tjll WHERE uid IN (SELECT MIN(uid) FROM tjll)").toLongLong();
        // The list is given the id of a line and has to find the journal it belongs to, so it
        // shows both lines and not just the one asked for.
        auto ledger = list(true, second);
        EXPECT_EQ(ledger->rowCount(), 2);
        EXPECT_EQ(ledger->current(), first);
        EXPECT_TRUE(ledger->addButton()->isHidden());
        EXPECT_EQ(ledger->pages()->count(), 1);
    }
    // An unknown line gives an empty list; it does not fall back to the whole book.
    EXPECT_EQ(list(true, 999999)->rowCount(), 0);
    auto l = list();
    EXPECT_EQ(l->rowCount(), 4);
    EXPECT_EQ(l->current(), other);   // stands on the last row when no journal is current

    // Level 4 edits and does not add; level 3 adds and does not edit; level 1 deletes.
    grant(4);
    int opened = 0;
    // The entry opens modally, so the callback must close it or the list's add() or edit() would
    // not return. The counter shows whether a screen was opened at all.
    auto closeEntry = [&opened](jrnlshowadd* e) {
        ++opened;
        e->closeEntry();
    };
    l->add();
    EXPECT_EQ(opened, 0);
    // The callback is armed before the call because edit() blocks while its entry is open.
    whenModal<jrnlshowadd>(closeEntry);
    l->edit();
    EXPECT_EQ(opened, 1);
    grant(3);
    l->edit();
    EXPECT_EQ(opened, 1);
    whenModal<jrnlshowadd>(closeEntry);
    responder.clear();
    // The No is for the "Add New Entry" question. The counter still rises to 2, so the entry was
    // opened once for this add().
    responder.push(msg::Answer::No);
    l->add();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(responder.sawText(Q("Add New Entry")));
    l->del();
    // Level 3 may not delete, so both journals of two lines each are still there.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tjll"), Q("4"));
    grant(1);
    l->chooseRow(0);
    ASSERT_EQ(l->current(), first);
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->del();
    EXPECT_EQ(responder.texts(), QStringList{Q("Are Sure to Delete Entry")});
    // One journal of two lines is gone from the journal table and from the ledger together.
    EXPECT_EQ(text("SELECT CONCAT((SELECT COUNT(*) FROM tjll),'/',(SELECT COUNT(*) FROM zlgr))"), Q("2/2"));
    EXPECT_EQ(l->rowCount(), 2);

    // A journal of a cash or bank voucher is refused by Edit and Del.
    ok(QStringLiteral("UPDATE tjll SET uid_tcbl=5 WHERE uid=%1").arg(other));
    responder.clear();
    // With uid_tcbl set, the journal belongs to a voucher. Level 1 is in force here, so the
    // refusal comes from the journal's origin and not from missing rights, and del() stops before
    // its question.
    l->del();
    l->edit();
    EXPECT_EQ(responder.texts(), (QStringList{Q("This Journal is made by a Cash/Bank entry, change that entry"),
                                              Q("This Journal is made by a Cash/Bank entry, change that entry")}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tjll"), Q("2"));
}

// The journal book's lock refuses the list's Edit and Del of a journal of a locked date, as the
// cash book refuses its entries, and the entry's save of a new one; the day after stays open.
TEST_F(JournalScreens, TheBooksLockRefusesEditDelAndTheSaveNamingTheLock)
{
    const qint64 first = store({{EXPENSE, "-1000"}, {SUPPLIER, "1000"}});
    // The lock date equals the date of the journal, so this checks that the last locked day is
    // itself locked.
    ok("UPDATE mbook SET booklock='20240510' WHERE id=7");
    const QString refusal = Q("Entry date is locked , Locked Entries upto 10/05/2024");
    // A single text holds the number of lines, the number of ledger rows and the amounts in order,
    // so a refused action is checked by comparing it before and after.
    const auto rows = [this] { return text("SELECT CONCAT((SELECT COUNT(*) FROM tjll),'/',(SELECT COUNT(*) FROM zlgr),'/',"
                                           "(SELECT GROUP_CONCAT(amt ORDER BY euid) FROM tjll))"); };
    const QString before = rows();
    auto l = list();
    ASSERT_EQ(l->current(), first);
    responder.clear();
    zavtest::noModal(300);
    l->edit();
    l->del();
    EXPECT_EQ(responder.texts(), (QStringList{refusal, refusal}));
    EXPECT_EQ(rows(), before);

    // A new journal of the locked date: the entry's save names the lock and keeps its lines.
    {
        auto e = entry();
        auto ln = line(e.get());
        // The lines are accepted although the date is locked; the lock is applied when the whole
        // journal is saved.
        EXPECT_TRUE(enter(ln.get(), EXPENSE, "25", false));
        EXPECT_TRUE(enter(ln.get(), SUPPLIER, "25", true));
        ln.reset();
        e->takeHeader();
        responder.clear();
        EXPECT_FALSE(e->save());
        EXPECT_EQ(responder.texts(), QStringList{refusal});
    }
    EXPECT_EQ(rows(), before);

    // Locked up to the day before: the journal opens for an edit and is deleted.
    ok("UPDATE mbook SET booklock='20240509' WHERE id=7");
    int opened = 0;
    whenModal<jrnlshowadd>([&opened](jrnlshowadd* e) {
        ++opened;
        e->closeEntry();
    });
    responder.clear();
    // The list is the one opened while the date was still locked, so the lock is read when the
    // action is called and not kept from the opening.
    l->edit();
    EXPECT_EQ(opened, 1);
    responder.push(msg::Answer::Yes);
    l->del();
    EXPECT_EQ(responder.texts(), QStringList{Q("Are Sure to Delete Entry")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM tjll"), Q("0"));
}

TEST_F(JournalScreens, FindUserDetailAndTheBillWorkbooks)
{
    const qint64 uid = store({{EXPENSE, "-1500"}, {PARTY, "1000"}, {SUPPLIER, "500"}});
    // A bill row points to its journal line through uid = euid. The two bills of 600 and 400
    // together make up the PARTY line of 1000.
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, amt) SELECT euid, 7, id_mas, '12', '20240401', 600 FROM tjll "
                      "WHERE uid=%1 AND id_mas=1").arg(uid));
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, amt) SELECT euid, 7, id_mas, '13', '20240402', 400 FROM tjll "
                      "WHERE uid=%1 AND id_mas=1").arg(uid));
    auto l = list();
    l->findDate()->setValue(QDate(2024, 5, 10));
    EXPECT_TRUE(l->find());
    l->findDate()->setValue(QDate(2024, 5, 11));
    responder.clear();
    EXPECT_FALSE(l->find());
    EXPECT_EQ(responder.texts(), QStringList{Q("Date Not Found")});
    responder.clear();
    l->userDetail();
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].startsWith(Q("Added By :RAMESH, "))) << qPrintable(responder.texts()[0]);
    EXPECT_TRUE(responder.texts()[0].contains(Q("\nEdited By :")));

    // The call returns the path of the file it wrote, and an empty path when there is nothing to
    // report, as the mismatch report does. The file is text, so its cells are searched for
    // directly.
    const QString file = l->billDetail();
    ASSERT_FALSE(file.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString book = QString::fromUtf8(f.readAll());
    for (const char* part : {"Bill to Bill adjusted in Journal", "Date :10/05/2024", "Party Name", "Bill No.", "ANAND TEXTILES",
                             "01/04/24", ">1000"})
        EXPECT_TRUE(book.contains(QLatin1String(part))) << part;

    // Clearing needs the delete right.
    grant(4);
    // Level 4 may edit but not delete, so the call leaves both bill rows in place.
    l->clearBills();
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr"), Q("2"));
    grant(1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->clearBills();
    // Clearing removes the adjustments and leaves the three lines of the journal as they are.
    EXPECT_EQ(text("SELECT CONCAT((SELECT COUNT(*) FROM olgr),'/',(SELECT COUNT(*) FROM tjll))"), Q("0/3"));
}

TEST_F(JournalScreens, MismatchReportOf31March2016)
{
    auto l = list();
    responder.clear();
    // The book is empty, so no file is written and a message is shown in its place.
    EXPECT_TRUE(l->mismatch().isEmpty());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transction")});
    // Journal 50 has -100 + 90 and is out by 10; journal 60 has -20 + 20 and balances. The dates
    // lie outside the fixture's year of 2024-25, and the report finds them all the same.
    ok("INSERT INTO tjll (uid, euid, id_mbook, date, dvn, id_mas, amt) VALUES (50,50,7,'20160331',4,3,-100),(50,51,7,'20160331',4,2,90),"
       "(60,60,7,'20160331',5,3,-20),(60,61,7,'20160331',5,2,20)");
    const QString file = l->mismatch();
    ASSERT_FALSE(file.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString book = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(book.contains(Q("Missmatch Journal Entries list")));
    EXPECT_TRUE(book.contains(Q(">Diff. 10.00<")));
    EXPECT_EQ(book.count(Q("Diff. ")), 2);
}

TEST_F(JournalScreens, SearchByInvoiceFindsThePartyThatStillOwesIt)
{
    // Bill 77 has -500 open. Bill 78 has -500 and +500, adds up to 0 and so counts as settled.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, amt) VALUES (1, 1, 1, '77', '20240401', -500),"
       "(2, 1, 2, '78', '20240401', -500), (3, 9, 2, '78', '20240401', 500)");
    auto e = entry();
    auto l = line(e.get());
    l->invoiceSearch()->setValue(QVariant::fromValue(Decimal(77)));
    l->searchInvoice();
    EXPECT_EQ(lookupId(l->party()), PARTY);
    EXPECT_EQ(l->city()->text(), Q("SURAT"));
    responder.clear();
    l->invoiceSearch()->setValue(QVariant::fromValue(Decimal(78)));
    l->searchInvoice();
    EXPECT_EQ(responder.texts(), QStringList{Q("Invoice Not Found")});
    // A search that finds nothing leaves the party of the earlier search in its box.
    EXPECT_EQ(lookupId(l->party()), PARTY);
}

TEST_F(JournalScreens, ABillWiseLineAdjustedInTheWindowStoresItsBillRows)
{
    // An open bill of 600 for PARTY, negative as a debit. The credit of 600 entered below is meant
    // to use it up exactly.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt, cd) VALUES (1, 1, 1, '101', '20240401', '20240401', -600, 'D')");
    auto e = entry();
    auto l = line(e.get());
    l->party()->setSeleval(PARTY);
    l->partyLeft();
    l->amount()->setValue(QVariant::fromValue(Decimal(600)));
    l->setCredit(true);
    // Left with F10: Save stays off.
    whenModal<accbilldue>([](accbilldue* w) { w->abortWindow(); });
    // Leaving the window without adjusting gives false and changes nothing, so the same line can
    // be adjusted in a second try.
    EXPECT_FALSE(l->adjustBills());
    EXPECT_FALSE(l->saveButton()->isEnabled());
    whenModal<accbilldue>([](accbilldue* w) {
        w->chooseRow(0);
        w->tick();
        EXPECT_TRUE(w->exitWindow());
    });
    ASSERT_TRUE(l->adjustBills());
    EXPECT_TRUE(l->saveButton()->isEnabled());
    ASSERT_TRUE(l->saveLine());
    ResultSet* bills = rs(e->billsSet());
    ASSERT_EQ(bills->rowCount(), 1);
    bills->first();
    // Until the journal is saved the bill row refers to its line by the temporary id, here the
    // first one given out.
    EXPECT_EQ(bills->integer(Q("uid")), journal::kFirstTempId);
    EXPECT_EQ(bills->num(Q("amt")), Decimal(600));
    ASSERT_TRUE(enter(l.get(), EXPENSE, "600", false));
    l.reset();
    e->takeHeader();
    ASSERT_TRUE(e->save());
    // The join finds a row only if the save has replaced the temporary id with the stored line's
    // euid. Comparing id_mbook too keeps out the opening bill, which is in book 1 and could share
    // the number.
    EXPECT_EQ(text("SELECT CONCAT(o.amt,':',o.bn,':',o.isnewadj,':',o.date) FROM olgr o JOIN tjll t ON t.euid=o.uid AND t.id_mbook=o.id_mbook"),
              Q("600.00:101:0:20240510"));
    // The opening -600 and the adjustment of 600 cancel out, so the bill is no longer open.
    EXPECT_EQ(text("SELECT CAST(SUM(amt) AS CHAR) FROM olgr WHERE id_mas=1"), Q("0.00"));
}

// From the keyboard: Alt+A in a narration line presses "Adjust Bill To Bill" (the letter used to
// go into the narration), and Enter on "Save", where the adjustment leaves the focus, saves.
TEST_F(JournalScreens, AltAAdjustsAndEnterOnSaveSavesTheLine)
{
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt, cd) VALUES (1, 1, 1, '101', '20240401', '20240401', -600, 'D')");
    auto e = entry();
    auto l = line(e.get());
    l->show();
    // Key events and focus depend on an active window, which is set by hand before the narration
    // gets the focus.
    QApplication::setActiveWindow(l.get());
    l->party()->setSeleval(PARTY);
    l->partyLeft();
    l->amount()->setValue(QVariant::fromValue(Decimal(600)));
    l->setCredit(true);
    txt* nar = l->narration(0);
    nar->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(nar, Q("BILL 101"));
    int windows = 0;
    // The callback is set before the key is sent, since the window it waits for is opened by that
    // key.
    whenModal<accbilldue>([&windows](accbilldue* w) {
        ++windows;
        w->chooseRow(0);
        w->tick();
        EXPECT_TRUE(w->exitWindow());
    });
    QTest::keyClick(nar, Qt::Key_A, Qt::AltModifier);
    // The window may open after keyClick() has returned, so the test waits for the counter, for
    // two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows == 1; }, 2000));
    // The narration must still be what was typed before Alt+A, without an extra letter.
    EXPECT_EQ(nar->text(), Q("BILL 101"));
    // Back from the window (offscreen, nothing activates the screen again by itself).
    QApplication::setActiveWindow(l.get());
    ASSERT_TRUE(l->saveButton()->hasFocus());
    QTest::keyClick(l->saveButton(), Qt::Key_Return);
    ResultSet* lines = rs(e->linesSet());
    ASSERT_EQ(lines->rowCount(), 1);
    lines->first();
    EXPECT_EQ(lines->num(Q("amt")), Decimal(600));
    EXPECT_EQ(lines->text(Q("desa")).trimmed(), Q("BILL 101"));
    EXPECT_EQ(rs(e->billsSet())->rowCount(), 1);
    l->hide();
}

namespace {
// The box that has the focus, by the name a clerk knows it by: a lookup's own for its text.
QString focusName()
{
    // The focus usually sits on an inner edit of a lookup, so the search climbs from there to the
    // first lookup or text box and stops at the window. With no such parent, the focused widget's
    // own name is used.
    for (QWidget* p = QApplication::focusWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<dropdownlst*>(p) || qobject_cast<txt*>(p)) return p->objectName();
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : Q("(none)");
}
// The key goes to whatever has the focus at that moment. The events are processed afterwards, so a
// focus change is complete before the next step looks at it.
void keyOnFocus(Qt::Key k)
{
    QWidget* f = QApplication::focusWidget();
    if (f) QTest::keyClick(f, k);
    QApplication::processEvents();
}
} // namespace

// Save by its access key from the amount stores the line that balances the journal; the next
// line's proposal of 0 is not refused as the focus leaves the saved amount.
TEST_F(JournalScreens, SaveFromTheAmountStoresTheBalancingLineWithoutARefusal)
{
    auto e = entry();
    auto l = line(e.get());
    ASSERT_TRUE(enter(l.get(), EXPENSE, "1500", false));
    l->show();
    QApplication::setActiveWindow(l.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(l.get()));
    l->party()->setSeleval(SUPPLIER);
    l->partyLeft();
    // The earlier debit of 1500 is proposed as this line's credit, so the amount is valid without
    // typing.
    ASSERT_EQ(l->amount()->value().value<Decimal>(), Decimal(1500));
    l->amount()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(l->amount()->hasFocus());
    responder.clear();
    // As its access key does: the button runs, the focus stays in the amount.
    l->saveButton()->click();
    QApplication::processEvents();
    // The save puts the next proposal, 0, into the box that still has the focus. Moving on to the
    // party makes the focus leave that box, and the check for a zero amount must stay silent then.
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(rs(e->linesSet())->rowCount(), 2);
    EXPECT_EQ(l->amount()->value().value<Decimal>(), Decimal());
    EXPECT_EQ(focusName(), Q("lstparty"));
    l->hide();
}


// A journal by the keyboard alone: the date has the focus when the entry opens and Enter goes on
// to the lines, where Enter opens a line; the line's Enter goes from the party to the amount
// (where 0 is refused), the Debit/Credit choice, the narration and on to Save.
TEST_F(JournalScreens, EnterTakesAJournalFromItsDateThroughALineToSave)
{
    auto e = entry();
    e->show();
    QApplication::setActiveWindow(e.get());
    QApplication::processEvents();
    EXPECT_EQ(focusName(), Q("txtdate"));
    QStringList path;
    // The number of steps is limited so that a box that does not pass Enter on fails the test and
    // does not hang it. The boxes visited are kept for the failure message.
    for (int i = 0; i < 4 && QApplication::focusWidget() != e->listBox()->list1(); ++i) {
        path << focusName();
        keyOnFocus(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), e->listBox()->list1()) << path.join(u',').toStdString() << " then " << focusName().toStdString();

    QStringList linePath;
    // This only arms the callback. The line screen is opened by the Enter sent further down, and
    // that call does not return until the reject() at the end of this block.
    whenModal<jrnlshowaddln>([&](jrnlshowaddln* l) {
        EXPECT_EQ(focusName(), Q("lstparty"));
        QTest::keyClicks(l->party()->text1(), Q("BHARAT"));
        keyOnFocus(Qt::Key_Return);
        EXPECT_EQ(lookupId(l->party()), SUPPLIER);
        EXPECT_EQ(focusName(), Q("txtamt"));
        // The balanced journal's proposal, 0, stays in its box.
        responder.clear();
        keyOnFocus(Qt::Key_Return);
        // The journal has no lines yet, so the proposal is 0; Enter on it is refused and the focus
        // does not move on.
        EXPECT_EQ(responder.texts(), QStringList{Q("Amount is Zero")});
        EXPECT_EQ(focusName(), Q("txtamt"));
        // The 0 is selected so that the typed 1500 replaces it and is not added to it.
        l->amount()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), Q("1500"));
        for (int i = 0; i < 12 && QApplication::focusWidget() != l->saveButton(); ++i) {
            linePath << focusName();
            keyOnFocus(Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), l->saveButton()) << linePath.join(u',').toStdString();
        // Enter is sent only when Save really has the focus. After a failure above it would
        // otherwise act on some other box.
        if (QApplication::focusWidget() == l->saveButton()) keyOnFocus(Qt::Key_Return);
        // Saving leaves the line screen open for a further line, so it is closed here; the saved
        // line stays with the entry.
        l->reject();
    });
    keyOnFocus(Qt::Key_Return);
    EXPECT_TRUE(linePath.startsWith(Q("txtamt")) && linePath.value(1) == Q("lstdrcr")) << linePath.join(u',').toStdString();
    ResultSet* lines = rs(e->linesSet());
    ASSERT_TRUE(lines);
    // The side was passed with Enter and not changed, so the line stands on the debit side that an
    // empty journal proposes, and the debit total is its 1500.
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(e->debitTotal()->text(), Q("1500.00"));
}
