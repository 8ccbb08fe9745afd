// The bank slips on the real server: the register's opening, order, balance and filters, the
// state of a slip under every command, the pay-in slip, the slip entry with its contra rows,
// and the transfer into the bank book with its cancel.
#include "accbslip.h"
#include "acc_bnkexcellimport.h"
#include "accshots.h"
#include "accbslipadd.h"
#include "accscreens.h"
#include "bankslip.h"
#include "cashbook.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include "xmlobj.h"
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Decodes one byte to one character, so it suits ASCII literals only; UTF-8 text beyond ASCII
// would come out garbled.
QString Q(const char* s) { return QString::fromLatin1(s); }

// A cell of a report by row and column; empty when none.
QString cellAt(const xmlobj& rep, int row, int col)
{
    // A linear scan in storage order; if two cells share a position, the one stored first wins.
    for (const ReportCell& c : rep.cell)
        if (c.trow == row && c.cell == col) return c.celldata;
    // A null string equals an empty one in comparisons, so a check against QString() cannot tell a
    // missing cell from a blank one.
    return {};
}
// The first row holding `text` in some cell; 0 when none.
int rowOf(const xmlobj& rep, const QString& text)
{
    // The whole cell must match, padding included: "   1" is found, "1" is not. Tests use this to
    // locate a row and then address its neighbours relative to it.
    for (const ReportCell& c : rep.cell)
        if (c.celldata == text) return c.trow;
    return 0;
}

} // namespace

// Fixture for the register and the entry screen. Tests seed slips by SQL with hand-chosen uids,
// open a register, stand on a row and call the command as a member function, then compare the
// tables and the texts the responder recorded. Accounts 1 and 2 are plain parties; 101 and 102 are
// the ledger accounts of bank books 1 and 2, which makes a slip on them a contra.
class BankSlips : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        if (!csetupIsOpen()) objfilegen(store.filePath(Q("CSETUP.DBF")));
        ctx().devmode = true;
        // Some tests count all rows of a table, such as the single row expected in zlgrdellog
        // after a cancel, so leftovers of an earlier test would break them.
        for (const char* t : {"unames", "udata", "mas", "mbook", "tcbl", "zlgr", "olgr", "tmas", "tbslip", "tjll", "zlgrdellog", "magt", "tdrnh"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A run that stopped before TearDown may have left the trigger behind, and it would refuse
        // the link of every transfer.
        ok("DROP TRIGGER IF EXISTS tbslip_refuse");
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        // grant() writes its rows for ctx().usercd, so the new user's code has to be in place
        // before the loop below.
        ctx().usercd = ctx().authusercode = s.code;
        for (const char* m : {"bslip", "bankbk"}) grant(m);
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        // The seeded slips all fall in this year, and the search screen's upper date is expected
        // to default to its last day.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        for (const char* n : {"FIFO", "CBKNEGLOCK", "OSMULTIACS", "AGTINCSBNK"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        // id_mbook is what ties an account to a bank book: 101 to book 1, 102 to book 2, 0 for a
        // plain party. Party 1 has agent 7 and party 2 has none; the edit test relies on that
        // difference.
        ok("INSERT INTO mas (id, name, add1, city, lfno, folio_a, id_magt, id_mbook) VALUES (1,'ANAND TEXTILES','RING ROAD','SURAT','A12','F1',7,0),"
           "(2,'BHARAT SUPPLY','','MUMBAI','B7','F2',0,0),(101,'HDFC BANK','','','','',0,1),(102,'SBI BANK','','','','',0,2)");
        ok("INSERT INTO magt (id, name) VALUES (7,'MOHAN AGENT')");
        // Book 1 starts with bopbal -5000, which the register shows as an opening of +5000.00: the
        // stored sign is the reverse of the displayed one. An empty bsliplock means no lock.
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock, bsliplock, bopbal, accnum, inactive) VALUES "
           "(1,'HDFC BANK','B','BBK',101,'','',-5000,'501002',0),(2,'SBI BANK','B','BBK',102,'','',0,'',0)");
        handover().menuid1 = Q("bslip");
    }
    void TearDown() override
    {
        // The trigger belongs to the database, not to the test, so it would outlive this fixture
        // and refuse links in later tests.
        ok("DROP TRIGGER IF EXISTS tbslip_refuse");
        ctx().devmode = false;
        DbTest::TearDown();
    }
    void grant(const char* menu)
    {
        // Deleting first lets a second call for the same menu replace the right instead of adding
        // another row. Level 1 passes the commands tested here; tests raise it to 4 or 5 to
        // provoke a refusal.
        ok(QStringLiteral("DELETE FROM udata WHERE fcd=%1").arg(sqlq(Q(menu))));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, 1, 0)").arg(sqlq(ctx().usercd), sqlq(Q(menu))));
    }
    // A slip row: uid, parent, book, date, slip number, party, amount, cheque, bank, link, settled.
    void slip(qint64 uid, qint64 parent, qint64 book, const char* date, qint64 slipno, qint64 party, const char* amt, qint64 vn = 0,
              const char* bank = "", qint64 tcbl = 0, int settled = 0, const char* desa = "")
    {
        // A head row names itself as parent, a contra row names the head, and 0 means no parent at
        // all. All values go in through one arg call, so a percent sign inside a value, as in "5%
        // OFF", is not taken for a placeholder.
        ok(QStringLiteral("INSERT INTO tbslip (uid, uid_parent, id_mbook, id_mbrnch, date, slipno, id_mas, amt, vn, bank, uid_tcbl, issettel, desa) "
                          "VALUES (%1,%2,%3,1,'%4',%5,%6,%7,%8,%9,%10,%11,%12)")
               .arg(QString::number(uid), QString::number(parent), QString::number(book), QLatin1String(date), QString::number(slipno),
                    QString::number(party), QLatin1String(amt), QString::number(vn), sqlq(QLatin1String(bank)), QString::number(tcbl),
                    QString::number(settled), sqlq(QLatin1String(desa))));
    }
    std::unique_ptr<accbslip> open(qint64 book = 1, QDate from = QDate(2024, 4, 1), QDate to = QDate(2025, 3, 31))
    {
        // The book is put in the handover before the screen is constructed, and it stays there
        // afterwards. The dates are set on the finished screen and take effect with load().
        handover().bk21 = book;
        auto s = std::make_unique<accbslip>();
        s->dateFrom->setValue(from);
        s->dateTo->setValue(to);
        s->load();
        return s;
    }
    bool standOn(accbslip& s, qint64 uid)
    {
        // The search leaves its mark: on success the found row is current and the next command
        // acts on it, on failure the last row tried stays current. Callers therefore assert the
        // result before running a command.
        for (int i = 0; i < s.rowCount(); ++i)
            if (s.chooseRow(i) && amountOf(s.value(Q("uid"))).toLongLong() == uid) return true;
        return false;
    }
    // Walks the list by choosing row after row, so the last row is current afterwards; a test that
    // needs a certain slip has to call standOn() again. Values are formatted to fixed decimals, 0
    // for uids and 2 for money.
    static QStringList column(accbslip& s, const char* name, int decimals = 2)
    {
        QStringList out;
        for (int i = 0; i < s.rowCount(); ++i) {
            s.chooseRow(i);
            out << amountOf(s.value(QLatin1String(name))).toString(decimals);
        }
        return out;
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // Two digits, transferred then settled: "00" pending, "01" settled, "10" transferred. The link
    // is reduced to 0 or 1, so a voucher uid of 40 also reads as "1".
    QString state(qint64 uid) { return text(QStringLiteral("SELECT CONCAT(uid_tcbl>0, issettel) FROM tbslip WHERE uid=%1").arg(uid)); }
    QTemporaryDir store;
};

TEST_F(BankSlips, OpeningOrderAndRunningBalance)
{
    slip(5, 5, 1, "20240410", 3, 2, "-300");     // a payment with the lower uid
    slip(6, 6, 1, "20240410", 3, 1, "1000");     // a receipt of the same date and slip: listed first
    slip(7, 7, 1, "20240412", 4, 2, "200");
    slip(8, 8, 2, "20240410", 3, 2, "999");      // another book
    auto s = open();
    EXPECT_EQ(s->currentRow(), 2);   // the last row, with no slip held
    s->chooseRow(0);
    // Loading again must look up the slip that was current, uid 6 here, instead of going to the
    // last row as the first load did.
    s->load();
    EXPECT_EQ(s->currentRow(), 0);   // the held slip again
    EXPECT_EQ(amountOf(s->openingBox->value()).toString(2), Q("5000.00"));
    EXPECT_EQ(column(*s, "uid", 0), QStringList({Q("6"), Q("5"), Q("7")}));
    // From 5000: +1000 gives 6000, -300 gives 5700, +200 gives 5900. The 999 of book 2 must not
    // enter.
    EXPECT_EQ(column(*s, "bal"), QStringList({Q("6000.00"), Q("5700.00"), Q("5900.00")}));
    // A later range opens on the earlier slips; a party filter runs the balance over its rows only.
    s->dateFrom->setValue(QDate(2024, 4, 11));
    s->partyTick->setChecked(true);
    s->partyBox->init();
    s->partyBox->setSeleval(2);
    (void)s->partyBox->seleval();
    s->load();
    // The opening counts both slips of 10 April, 5000 + 1000 - 300, although one belongs to party
    // 1: the party filter thins the rows but not the opening. The one row left then gives 5700 +
    // 200 = 5900.
    EXPECT_EQ(amountOf(s->openingBox->value()).toString(2), Q("5700.00"));
    EXPECT_EQ(column(*s, "bal"), QStringList({Q("5900.00")}));
    s->dateFrom->setValue(QDate(2024, 4, 1));
    s->load();
    EXPECT_EQ(column(*s, "uid", 0), QStringList({Q("5"), Q("7")}));
    // With no earlier slips the opening is 5000 again, and party 1's 1000 is skipped: 5000 - 300 =
    // 4700, then + 200 = 4900.
    EXPECT_EQ(column(*s, "bal"), QStringList({Q("4700.00"), Q("4900.00")}));
}

TEST_F(BankSlips, FiltersKeepTheirRowsOnly)
{
    // The four slips share book, date and slip number, so the list order depends on the rest:
    // receipts before the payment, then by uid, giving 1, 2, 4, 3 when nothing is filtered.
    slip(1, 1, 1, "20240410", 1, 1, "100", 12, "SBI KOTA", 0, 0, "5% OFF");
    slip(2, 2, 1, "20240410", 1, 1, "100", 312, "HDFC", 0, 0, "50 OFF");
    slip(3, 3, 1, "20240410", 1, 2, "-500", 812, "HDFC", 0, 1, "A_B");
    slip(4, 4, 1, "20240410", 1, 2, "500", 21, "ICICI", 77, 0, "AXB");
    // Each case changes controls only; the list follows when the loop calls load().
    struct Case {
        const char* name;
        std::function<void(accbslip&)> set;
        QStringList uids;
    };
    // Cheque 12 finds 12, 312 and 812 but not 21, so digits are matched and not the value. An
    // amount of -500 leaves out the +500. Pending excludes the settled slip 3 as well as the
    // linked slip 4. "kota" finds "SBI KOTA", so case does not matter. "5%" must not find "50
    // OFF", nor "A_" find "AXB", which they would as SQL wildcards.
    const Case cases[] = {
        {"cheque digits", [](accbslip& s) { s.chqTick->setChecked(true); s.chqBox->setValue(QVariant::fromValue(Decimal(12))); }, {Q("1"), Q("2"), Q("3")}},
        {"signed amount", [](accbslip& s) { s.amountTick->setChecked(true); s.amountBox->setValue(QVariant::fromValue(Decimal(-500))); }, {Q("3")}},
        {"pending", [](accbslip& s) { s.stateGroup->button(1)->setChecked(true); }, {Q("1"), Q("2")}},
        {"transferred", [](accbslip& s) { s.stateGroup->button(2)->setChecked(true); }, {Q("4")}},
        {"payments", [](accbslip& s) { s.kindGroup->button(2)->setChecked(true); }, {Q("3")}},
        {"folio 1", [](accbslip& s) { s.lf1Tick->setChecked(true); s.lf1Box->setText(Q("B")); }, {Q("4"), Q("3")}},
        {"bank text", [](accbslip& s) { s.cityTick->setChecked(true); s.cityBox->setText(Q("kota")); }, {Q("1")}},
        {"percent is literal", [](accbslip& s) { s.descTick->setChecked(true); s.descBox->setText(Q("5%")); }, {Q("1")}},
        {"underscore is literal", [](accbslip& s) { s.descTick->setChecked(true); s.descBox->setText(Q("A_")); }, {Q("3")}},
        {"a tick off keeps its box out", [](accbslip& s) { s.chqBox->setValue(QVariant::fromValue(Decimal(12))); }, {Q("1"), Q("2"), Q("4"), Q("3")}},
    };
    for (const Case& c : cases) {
        // A new register for each case, so that ticks and texts of the case before cannot narrow
        // this one.
        auto s = open();
        c.set(*s);
        s->load();
        EXPECT_EQ(column(*s, "uid", 0), c.uids) << c.name;
    }
}

TEST_F(BankSlips, EachCommandByTheSlipsState)
{
    enum { Pending, Settled, Transferred };
    using A = void (accbslip::*)();
    struct Case {
        const char* name;
        int from;
        A action;
        QList<msg::Answer> answers;
        QString message;        // the last box shown; empty: none
        QString to;             // "transferred settled" after
    };
    // Texts are compared exactly, so the spelling and the trailing space have to stay as the
    // screen shows them.
    const QString stl = Q("Entry Setteled"), tfr = Q("Entry Transfered in Bank Book ");
    // The refusals come without a question, and a cancel on a pending slip ends without any box.
    // Re-opening a settled slip does ask, and No must leave it settled.
    const Case cases[] = {
        {"settle", Pending, &accbslip::settle, {}, Q("Prcess Complete, Entry Setteled"), Q("01")},
        {"re-open answered No", Settled, &accbslip::settle, {msg::Answer::No}, Q("Entery Setteled, Re-open entry"), Q("01")},
        {"re-open", Settled, &accbslip::settle, {msg::Answer::Yes}, Q("Prcess Complete, Entry Re-opened"), Q("00")},
        {"edit transferred", Transferred, &accbslip::edit, {}, tfr, Q("10")},
        {"delete transferred", Transferred, &accbslip::del, {}, tfr, Q("10")},
        {"settle transferred", Transferred, &accbslip::settle, {}, tfr, Q("10")},
        {"transfer settled", Settled, &accbslip::transfer, {}, stl, Q("01")},
        {"cancel settled", Settled, &accbslip::cancelTransfer, {}, stl, Q("01")},
        {"cancel pending", Pending, &accbslip::cancelTransfer, {}, QString(), Q("00")},
    };
    for (const Case& c : cases) {
        ok("DELETE FROM tbslip");
        // The link 40 points at no voucher. That is enough here, since the refusal depends on the
        // slip's link alone.
        slip(3, 3, 1, "20240410", 1, 1, "100", 5, "", c.from == Transferred ? 40 : 0, c.from == Settled ? 1 : 0);
        auto s = open();
        ASSERT_TRUE(standOn(*s, 3)) << c.name;
        // Clears the record before the command runs, so that the last box read below comes from
        // that command.
        responder.clear();
        for (msg::Answer a : c.answers) responder.push(a);
        (s.get()->*c.action)();
        const QList<msg::Shown>& shown = responder.shown();
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.last().text, c.message) << c.name;
        EXPECT_EQ(state(3), c.to) << c.name;
        // Matches the first case alone, as names are compared whole. Its success message is shown
        // with the error title and icon, and the check pins that down.
        if (QString(c.name) == u"settle") {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown.last().title, Q("ZAV:Error"));
            EXPECT_EQ(int(shown.last().icon), int(msg::Icon::Error));
        }
    }
}

TEST_F(BankSlips, RightsOfTheRegisterAndOfTheBankBook)
{
    slip(1, 1, 1, "20240410", 1, 1, "100", 5);
    // Settle needs "641" on the register's menu id, the transfer "136" on the bank book's.
    struct Case {
        int slipLevel, bankLevel;
        void (accbslip::*action)();
        bool refused;
        const char* after;      // the slip's state : the bank-book rows
    };
    // Level 5 is refused and 4 accepted for settling, while 4 is already refused for the transfer.
    // Each refused case has level 1 on the other menu, which shows that the rights of one menu do
    // not stand in for the other's.
    const Case cases[] = {
        {5, 1, &accbslip::settle, true, "00:0"},
        {4, 1, &accbslip::settle, false, "01:0"},
        {1, 4, &accbslip::transfer, true, "00:0"},
    };
    for (const Case& c : cases) {
        // The second case settles the slip, and the transfer case must start from a pending one.
        ok("UPDATE tbslip SET issettel=0");
        // Levels are written before the register is opened, so it cannot be holding those of the
        // previous case.
        ok(QStringLiteral("UPDATE udata SET lv=%1 WHERE fcd='bslip'").arg(c.slipLevel));
        ok(QStringLiteral("UPDATE udata SET lv=%1 WHERE fcd='bankbk'").arg(c.bankLevel));
        auto s = open();
        ASSERT_TRUE(standOn(*s, 1));
        responder.clear();
        (s.get()->*c.action)();
        EXPECT_EQ(responder.sawText(Q("You are not authorized")), c.refused) << c.slipLevel << c.bankLevel;
        // "00:0" reads as neither transferred nor settled, with no voucher written; "01:0" as
        // settled.
        EXPECT_EQ(state(1) + u':' + text("SELECT COUNT(*) FROM tcbl"), QLatin1String(c.after)) << c.slipLevel << c.bankLevel;
    }
}

TEST_F(BankSlips, LockedSlipsRefuseAllSixCommands)
{
    // The lock includes its own day: the slip of 10 April is refused just like those of the 9th
    // and 8th.
    ok("UPDATE mbook SET bsliplock='20240410' WHERE id=1");
    slip(1, 1, 1, "20240410", 1, 1, "100");          // pending
    slip(2, 2, 1, "20240409", 1, 1, "100", 0, "", 0, 1);   // settled
    slip(3, 3, 1, "20240408", 1, 1, "100", 0, "", 90);     // transferred
    auto s = open();
    const QString lock = Q("Entry date is locked , Locked Entries upto 10/04/2024");
    const std::pair<qint64, void (accbslip::*)()> cases[] = {
        {1, &accbslip::edit}, {1, &accbslip::del}, {1, &accbslip::settle},
        {2, &accbslip::settle}, {1, &accbslip::transfer}, {3, &accbslip::cancelTransfer}};
    for (const auto& [uid, action] : cases) {
        ASSERT_TRUE(standOn(*s, uid));
        responder.clear();
        (s.get()->*action)();
        // Exactly one text is expected. The lock is therefore tested before the question to
        // re-open slip 2 or to cancel the transfer of slip 3 would come up.
        EXPECT_EQ(responder.texts(), QStringList({lock})) << uid;
    }
    // Each entry is uid, transferred, settled; all three slips are as they were seeded.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(uid, ':', uid_tcbl>0, issettel) ORDER BY uid) FROM tbslip"), Q("1:00,2:01,3:10"));
    // A lock of 1 April 2000 locks nothing.
    ok("UPDATE mbook SET bsliplock='20000401' WHERE id=1");
    // Opened after the lock was changed, so that this register cannot be working with the earlier
    // date.
    auto t = open();
    ASSERT_TRUE(standOn(*t, 1));
    t->settle();
    EXPECT_EQ(state(1), Q("01"));
}

TEST_F(BankSlips, DeleteTakesEveryRowOfTheSlipOnly)
{
    slip(10, 10, 1, "20240410", 1, 102, "250");
    slip(11, 10, 2, "20240410", 1, 101, "-250");      // its contra row
    // Slips 12 and 13 both have parent 0. Deleting 12 by its parent number would take 13 along, so
    // such a slip has to be deleted by its own uid.
    slip(12, 0, 1, "20240410", 1, 1, "75");           // a slip without a parent
    slip(13, 0, 1, "20240411", 2, 1, "80");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 12));
    responder.push(msg::Answer::No);
    s->del();
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Alert"));
    // Answering No leaves all four rows.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbslip"), Q("4"));
    ASSERT_TRUE(standOn(*s, 12));
    responder.push(msg::Answer::Yes);
    s->del();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(uid ORDER BY uid) FROM tbslip"), Q("10,11,13"));
    // Slip 11 is the contra row, seen from book 2. Deleting it there must also remove its head,
    // slip 10, in book 1.
    auto other = open(2);
    ASSERT_TRUE(standOn(*other, 11));
    responder.push(msg::Answer::Yes);
    other->del();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(uid ORDER BY uid) FROM tbslip"), Q("13"));
}

TEST_F(BankSlips, ASlipChangedElsewhereIsRefusedByItsState)
{
    slip(1, 1, 1, "20240410", 1, 1, "100");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 1));
    ok("UPDATE tbslip SET uid_tcbl=55 WHERE uid=1");   // transferred on another desktop
    // The list still shows the slip as pending, so this refusal can only come from reading the row
    // again when the command runs.
    s->settle();
    EXPECT_EQ(responder.texts().last(), Q("Entry Transfered in Bank Book "));
    EXPECT_EQ(state(1), Q("10"));
    EXPECT_EQ(s->value(Q("tfr")).toString(), Q("Yes"));   // reloaded
}

TEST_F(BankSlips, PayInSlipOfTheSelectedSlip)
{
    // Slip number 7 holds three receipts and one payment: 1000 + 250.50 + 49.50 = 1300.00 is the
    // expected total, and the 400 paid out takes no part. Slip number 8 has a payment only.
    slip(1, 1, 1, "20240410", 7, 1, "1000", 111, "SBI KOTA");
    slip(2, 2, 1, "20240410", 7, 2, "-400", 222, "HDFC");
    slip(3, 3, 1, "20240410", 7, 2, "250.50", 333, "PNB");
    slip(4, 4, 1, "20240410", 7, 1, "49.50", 444, "UCO");
    slip(5, 5, 1, "20240410", 8, 1, "-10", 555, "X");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 2));   // a payment: its slip's receipts are printed
    acctest::picture(s.get(), "accbslip", 1366, 768);
    xmlobj rep;
    ASSERT_TRUE(s->buildPayInSlip(rep));
    EXPECT_EQ(cellAt(rep, rowOf(rep, Q("BANK SLIP FOR HDFC BANK")), 1), Q("BANK SLIP FOR HDFC BANK"));
    EXPECT_GT(rowOf(rep, Q("Account No:501002     CLEARING OF DATE :10/04/2024")), 0);
    // Serial numbers are padded to four characters and cheque numbers to seven. Finding serial 1
    // gives the first instrument row, from which the others are counted.
    const int first = rowOf(rep, Q("   1"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(cellAt(rep, first, 2), Q("SBI KOTA"));
    EXPECT_EQ(cellAt(rep, first, 3), Q("    111"));
    // Two instruments share a row: the first starts in cell 1, the second in cell 6, and the third
    // opens the next row. Cheque 222 is a payment, so 333 comes second.
    EXPECT_EQ(cellAt(rep, first, 6), Q("   2"));
    EXPECT_EQ(cellAt(rep, first, 7), Q("PNB"));
    EXPECT_EQ(cellAt(rep, first + 1, 1), Q("   3"));
    EXPECT_EQ(cellAt(rep, first + 1, 6), QString());   // an odd last instrument
    const int total = rowOf(rep, Q("TOTALS "));
    // Three instruments fill two rows, and one more row lies before the totals.
    EXPECT_EQ(total, first + 3);
    EXPECT_EQ(cellAt(rep, total, 3), Q("INSTRUMENTS :"));
    EXPECT_EQ(cellAt(rep, total, 4), Q("  3"));
    EXPECT_EQ(Decimal::fromString(cellAt(rep, total, 9)).toString(2), Q("1300.00"));
    // The expected words are made with ntw itself, so this checks their place and prefix and not
    // the wording.
    EXPECT_EQ(cellAt(rep, total + 1, 1), Q("Rs. ") + ntw(Decimal(1300), 80).text());
    // A slip of payments only prints nothing.
    ASSERT_TRUE(standOn(*s, 5));
    responder.clear();
    s->payInSlip();
    EXPECT_EQ(responder.texts(), QStringList({Q("No Transaction")}));
}

TEST_F(BankSlips, ListPrintNamesItsFiltersAndTotals)
{
    slip(1, 1, 1, "20240410", 1, 1, "1000", 111, "SBI");
    slip(2, 2, 1, "20240411", 2, 2, "-400", 222, "HDFC");
    slip(3, 3, 1, "20240412", 3, 2, "99", 333, "PNB", 0, 1);   // settled: not pending
    auto s = open();
    s->stateGroup->button(1)->setChecked(true);
    s->load();
    xmlobj rep;
    ASSERT_TRUE(s->buildDisplayReport(rep));
    EXPECT_GT(rowOf(rep, Q("Bank Slip Report : From 01/04/2024 To 31/03/2025")), 0);
    EXPECT_GT(rowOf(rep, Q("Filters: Pending to Transfer , ")), 0);
    // The date finds the first data row, because the heading holds only the range, and that as
    // part of a longer text.
    const int first = rowOf(rep, Q("10/04/2024"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(cellAt(rep, first, 3), Q("ANAND TEXTILES"));
    EXPECT_EQ(cellAt(rep, first + 1, 6), Q("222"));
    // The totals follow directly after the two pending slips, receipts in cell 8 and payments in
    // cell 9 without their sign. Had the settled 99 been listed, it would stand in this row and
    // move the totals down.
    EXPECT_EQ(Decimal::fromString(cellAt(rep, first + 2, 8)).toString(2), Q("1000.00"));
    EXPECT_EQ(Decimal::fromString(cellAt(rep, first + 2, 9)).toString(2), Q("400.00"));
    // The range now ends before the earliest slip, so the list is empty and printing has to answer
    // with a message.
    s->dateTo->setValue(QDate(2024, 4, 1));
    s->load();
    responder.clear();
    s->printDisplay();
    EXPECT_EQ(responder.texts(), QStringList({Q("No Transaction")}));
}

TEST_F(BankSlips, EntryProposesSavesAndWritesContraRows)
{
    handover().bkcode21 = Q("1");
    handover().addmode21 = true;
    handover().uid21 = -99;
    auto e = std::make_unique<accbslipadd>();
    // The table is empty, so numbering starts at 1.
    EXPECT_EQ(amountOf(e->slipBox->value()).toLongLong(), 1);
    EXPECT_EQ(e->dateBox->value().toDate(), QDate::currentDate());
    EXPECT_EQ(e->typeList->currentItem()->text(), Q("Clearing"));
    EXPECT_EQ(e->sideList->currentItem()->text(), Q("Debit"));
    // A receipt of 2500.00 from the other bank book's account: a row in each book.
    e->dateBox->setValue(QDate(2024, 5, 2));
    // Account 102 belongs to book 2 while the entry is made in book 1, which is what makes this a
    // contra. The test calls partyLeft() itself, as there is no focus change to set it off.
    e->partyBox->setSeleval(102);
    e->partyLeft();
    EXPECT_TRUE(e->contra());
    e->sideList->setCurrentRow(1);
    e->chqBox->setValue(QVariant::fromValue(Decimal(817)));
    e->amountBox->setValue(QVariant::fromValue(Decimal(2500)));
    e->bankBox->setText(Q("SBI KOTA"));
    e->descBox->setText(Q("FIRST"));
    acctest::picture(e.get(), "accbslipadd", 640, 520);
    ASSERT_TRUE(e->save());
    // Both rows hang on the first one as parent. The second is the mirror image: book 2, the
    // account of book 1 as party, the amount negated and the description left empty.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', id_mbook, id_mas, id_magt, amt, uid_parent=(SELECT MIN(uid) FROM tbslip), desa) ORDER BY uid) "
                   "FROM tbslip"),
              Q("1:102:0:2500.00:1:FIRST,2:101:0:-2500.00:1:"));
    // A save leaves the screen ready for the next instrument: cheque, bank and amount are emptied,
    // while date and party stay, as the entries below depend on.
    EXPECT_EQ(amountOf(e->chqBox->value()).toLongLong(), 0);
    EXPECT_TRUE(e->bankBox->text().isEmpty());
    EXPECT_TRUE(amountOf(e->amountBox->value()).isZero());
    // The same cheque, date, party and bank again is a duplicate; another bank text is not.
    e->chqBox->setValue(QVariant::fromValue(Decimal(817)));
    // A different amount does not help: 10 instead of 2500 is still refused, so the amount is not
    // part of the duplicate check.
    e->amountBox->setValue(QVariant::fromValue(Decimal(10)));
    e->bankBox->setText(Q("SBI KOTA"));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList({Q("Voucher No Duplicate for this party")}));
    e->bankBox->setText(Q("SBI KOTA 2"));
    EXPECT_TRUE(e->save());
    // Entries saved one after the other stay on the same slip number.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT slipno) FROM tbslip"), Q("1"));
    // An edit of the first slip to a plain party drops its contra row.
    const qint64 first = text("SELECT MIN(uid) FROM tbslip").toLongLong();
    // Switches to edit mode for the uid handed over. The screen must recognise the contra from the
    // saved slip, before partyLeft() is called.
    handover().addmode21 = false;
    handover().uid21 = first;
    auto edit = std::make_unique<accbslipadd>();
    EXPECT_TRUE(edit->contra());
    edit->partyBox->setSeleval(1);
    responder.clear();
    edit->partyLeft();   // the account's agent differs from the slip's: Yes, the default, takes it
    EXPECT_EQ(responder.texts(), QStringList({Q("Agent Name is Change in A/c Master, Update in Slip")}));
    EXPECT_FALSE(edit->contra());
    ASSERT_TRUE(edit->save());
    // Only the slip itself still names this parent. The contra of the second entry has a parent of
    // its own and is not counted.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tbslip WHERE uid_parent=%1").arg(first)), Q("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(':', id_mas, id_magt, amt) FROM tbslip WHERE uid=%1").arg(first)), Q("1:7:2500.00"));
}

TEST_F(BankSlips, AContraWithoutItsBookIsRefusedWhole)
{
    // Account 103 counts as a bank account by its id_mbook, but no mbook row with id 9 exists.
    ok("INSERT INTO mas (id, name, id_mbook) VALUES (103,'OLD BANK',9)");   // names a book that is gone
    handover().bkcode21 = Q("1");
    handover().addmode21 = true;
    auto e = std::make_unique<accbslipadd>();
    e->dateBox->setValue(QDate(2024, 5, 2));
    e->partyBox->setSeleval(103);
    e->partyLeft();
    e->amountBox->setValue(QVariant::fromValue(Decimal(10)));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts().last(), Q("Contra book not found"));
    // The slip's own row must not remain either; on its own it would be half of a contra.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbslip"), Q("0"));
}

// Puts a recorder in place of the voucher screen that a transfer opens at its end, so tests can
// check what was handed over.
class BankSlipTransfer : public BankSlips {
protected:
    void SetUp() override
    {
        BankSlips::SetUp();
        // The voucher screen records what it was handed and opens nothing.
        registerScreen(Q("forms\\acc\\accshowadd"), [this]() -> std::unique_ptr<QDialog> {
            // The handover is read at the moment of opening, because the register may put its
            // values back once the screen is done.
            const HandOver& h = handover();
            opened << QStringLiteral("%1 %2 %3 %4 %5").arg(h.addmode21 ? Q("add") : Q("edit"), QString::number(h.unq21),
                                                          h.payrec21 ? Q("receipt") : Q("payment"), h.showmode ? Q("show") : Q("editable"),
                                                          QString::number(h.bk21));
            return nullptr;
        });
    }
    void TearDown() override
    {
        // The registered function holds a pointer to this fixture, so it has to go before the
        // fixture does.
        clearScreens();
        BankSlips::TearDown();
    }
    // One line for each opening: mode, voucher uid, side, whether editable, and book, for example
    // "edit 12 receipt editable 1".
    QStringList opened;
};

TEST_F(BankSlipTransfer, TransferWritesTheVoucherAndCancelRemovesIt)
{
    slip(1, 1, 1, "20240410", 1, 1, "1500", 817, "SBI KOTA", 0, 0, "BEING RECEIVED");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 1));
    auto stale = std::make_unique<accbslip>();   // a second desktop on the same slip
    stale->dateFrom->setValue(QDate(2024, 4, 1));
    stale->load();
    ASSERT_TRUE(standOn(*stale, 1));
    s->transfer();
    const QString uid = text("SELECT uid FROM tcbl");
    // One voucher, with a first narration built from cheque number and bank text, the slip's
    // description as the second, and the slip's uid stored as the way back. The next check covers
    // the link in the other direction.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), MIN(cd), MIN(amt), MIN(desa), MIN(desb), MIN(uid_bslip), MIN(id_mas), MIN(vn)) FROM tcbl"),
              Q("1|C|1500.00|Chq.817 SBI KOTA|BEING RECEIVED|1|1|817"));
    EXPECT_EQ(text("SELECT uid_tcbl FROM tbslip WHERE uid=1"), uid);
    EXPECT_EQ(text("SELECT CONCAT(SUM(amt)) FROM zlgr"), Q("1500.00"));   // the party against the book row
    EXPECT_EQ(opened, QStringList({QStringLiteral("edit %1 receipt editable 1").arg(uid)}));
    EXPECT_EQ(s->value(Q("tfr")).toString(), Q("Yes"));
    responder.clear();
    // This register was loaded before the transfer and still lists the slip as pending. The
    // command must notice the link in the table, or a second voucher would be written.
    stale->transfer();
    EXPECT_EQ(responder.texts().last(), Q("Entry Transfered in Bank Book "));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
    // Cancel: No is the default and keeps everything; Yes removes voucher, ledger and link.
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, amt) VALUES (%1, 1, 1, 1500)").arg(uid));
    responder.clear();
    s->cancelTransfer();
    // No answer was queued, so the responder gives the default.
    EXPECT_EQ(responder.texts(), QStringList({Q("Are you sure to cancel all bank,outstanding & ledger posting ")}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
    responder.push(msg::Answer::Yes);
    s->cancelTransfer();
    // In order: vouchers, ledger rows, outstanding rows, the slip's link, and one entry in the
    // deletion log.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM tcbl), (SELECT COUNT(*) FROM zlgr), (SELECT COUNT(*) FROM olgr), "
                   "(SELECT uid_tcbl FROM tbslip WHERE uid=1), (SELECT COUNT(*) FROM zlgrdellog))"),
              Q("0|0|0|0|1"));
    EXPECT_EQ(s->value(Q("tfr")).toString(), QString());
}

TEST_F(BankSlipTransfer, ContraSlipTransfersBothRowsAndPaymentOpensAPayment)
{
    // A plain payment, then a contra pair: slip 3 in book 2 mirrors slip 2 and names it as parent.
    slip(1, 1, 1, "20240410", 1, 2, "-700", 12, "HDFC");
    slip(2, 2, 1, "20240410", 1, 102, "300", 13, "SBI");
    slip(3, 2, 2, "20240410", 1, 101, "-300", 13, "SBI");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 1));
    s->transfer();
    ASSERT_TRUE(standOn(*s, 2));
    s->transfer();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.value(0).contains(Q(" payment ")));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(uid_tcbl>0 ORDER BY uid) FROM tbslip"), Q("1,1,1"));
    // Amounts keep the sign of their slips, and transferring slip 2 also posts slip 3, which was
    // never selected.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(id_mbook, ':', amt) ORDER BY uid) FROM tcbl"), Q("1:-700.00,1:300.00,2:-300.00"));
    responder.push(msg::Answer::Yes);
    // Slip 2 is still the current one. Cancelling it frees both rows of the pair and removes their
    // two vouchers, while slip 1 keeps its own.
    s->cancelTransfer();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(uid_tcbl>0 ORDER BY uid) FROM tbslip"), Q("1,0,0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
}

TEST_F(BankSlipTransfer, CancelRefusesAutopostedAndFreesALostLink)
{
    slip(1, 1, 1, "20240410", 1, 1, "100", 5, "", 300);
    slip(2, 2, 1, "20240411", 1, 1, "100", 6, "", 301);
    // The voucher of slip 1 exists and carries a posting reference in uid_pstunq and id_pstbook,
    // which makes it count as autoposted. Link 301 of slip 2 has no voucher behind it.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, date, amt, uid_bslip, uid_pstunq, id_pstbook) VALUES (300, 300, 1, '20240410', 100, 1, 4, 9)");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 1));
    responder.push(msg::Answer::Yes);
    s->cancelTransfer();
    // The refusal stands even after a Yes, and voucher and link stay as they were.
    EXPECT_EQ(responder.texts().last(), Q("Autoposted Entry found, Cann't Delete"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
    EXPECT_EQ(state(1), Q("10"));
    ASSERT_TRUE(standOn(*s, 2));   // its voucher is gone
    responder.push(msg::Answer::Yes);
    s->cancelTransfer();
    EXPECT_EQ(responder.texts().last(), Q("Linked bank entry not found, slip set pending"));
    EXPECT_EQ(state(2), Q("00"));
    // Freeing slip 2 must not touch the voucher of slip 1.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("1"));
}

TEST_F(BankSlipTransfer, ARefusedLinkLeavesNoVoucher)
{
    slip(1, 1, 1, "20240410", 1, 1, "1500", 817, "SBI KOTA");
    // The trigger refuses only updates that would set a link, so the transfer fails at exactly
    // that step while other changes to the slip still pass.
    ok("CREATE TRIGGER tbslip_refuse BEFORE UPDATE ON tbslip FOR EACH ROW "
       "BEGIN IF NEW.uid_tcbl <> 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    auto s = open();
    ASSERT_TRUE(standOn(*s, 1));
    s->transfer();
    EXPECT_TRUE(responder.sawText(Q("Error in Updating Link ID ")));
    EXPECT_TRUE(responder.sawText(Q("Error occured during Ledger Posting")));
    // Voucher and ledger rows must vanish together with the failed link; a voucher left behind
    // would belong to a slip that still counts as pending.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM tcbl), (SELECT COUNT(*) FROM zlgr), (SELECT uid_tcbl FROM tbslip))"), Q("0|0|0"));
    EXPECT_TRUE(opened.isEmpty());
}

// ---- the search over every bank book ----

class BankSlipSearch : public BankSlipTransfer {
protected:
    // Builds the same class in its search mode. Only the lower date is set, so the upper one keeps
    // the default, the end of the year.
    std::unique_ptr<accbslip> search(QDate from = QDate(2024, 4, 1))
    {
        handover().bk21 = 1;   // the register's book: what Add takes
        auto s = std::make_unique<accbslip>(kSlipSearch);
        s->dateFrom->setValue(from);
        s->load();
        return s;
    }
    // One text per row: book, cheque number, transfer mark. A slip not transferred ends in a
    // space, as its mark is empty. Like column(), this leaves the last row current.
    static QStringList shown(accbslip& s)
    {
        QStringList out;
        for (int i = 0; i < s.rowCount(); ++i) {
            s.chooseRow(i);
            out << s.value(Q("bookname")).toString().trimmed() + u' ' + amountOf(s.value(Q("vn"))).toString(0) + u' ' +
                       s.value(Q("tfr")).toString().trimmed();
        }
        return out;
    }
};

TEST_F(BankSlipSearch, ListsEveryBookPendingWithTheSettledAndNoSlipWithoutParty)
{
    // Expected order: book 1 with cheque 4711 on the 10th, then on the 11th the 900 of cheque 14
    // before the 300 of cheque 13, and last book 2. Cheque 12 never appears, because party 999 has
    // no account.
    slip(1, 1, 2, "20240410", 1, 1, "500", 4711, "PNB");        // one cheque paid into two banks
    slip(2, 2, 1, "20240410", 1, 1, "500", 4711, "PNB");
    slip(3, 3, 1, "20240410", 1, 999, "800", 12);               // its party is not in the master
    slip(4, 4, 1, "20240411", 2, 2, "300", 13, "", 0, 1);       // settled
    slip(5, 5, 1, "20240411", 2, 2, "900", 14, "", 60);         // transferred
    auto s = search();
    acctest::picture(s.get(), "accbslipsrch", 1366, 768);
    EXPECT_EQ(s->windowTitle(), Q("Search in Bank Slip"));
    // In search mode these pointers are null, so code shared with the register has to test them
    // before use.
    EXPECT_FALSE(s->openingBox);
    EXPECT_FALSE(s->settleButton);
    EXPECT_FALSE(s->findChild<QPushButton*>(Q("cmdmix")));
    EXPECT_FALSE(s->findChild<QLabel*>(Q("lblchqref")));
    // Index 9 counts from zero, so this is the tenth heading.
    EXPECT_EQ(s->listBox->colhdng().split(u',').value(9), Q("Deposite Bank"));
    // By book name, date, slip number and the larger amount first.
    EXPECT_EQ(shown(*s), (QStringList{Q("HDFC BANK 4711 "), Q("HDFC BANK 14 Yes"), Q("HDFC BANK 13 "), Q("SBI BANK 4711 ")}));
    s->stateGroup->button(1)->setChecked(true);   // Pending: the settled slip too
    s->load();
    EXPECT_EQ(shown(*s), (QStringList{Q("HDFC BANK 4711 "), Q("HDFC BANK 13 "), Q("SBI BANK 4711 ")}));
    // The range at opening: the first of this month to the year's end.
    accbslip fresh(kSlipSearch);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(fresh.dateFrom->value().toDate(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(fresh.dateTo->value().toDate(), QDate(2025, 3, 31));
}

TEST_F(BankSlipSearch, CommandsActOnEachSlipsOwnBook)
{
    // Only book 2 is locked, while the book handed over is 1. A refusal therefore proves that the
    // lock is taken from the slip's own book. The 10th falls inside the lock, the 20th and 21st do
    // not.
    ok("UPDATE mbook SET bsliplock='20240415', accnum='778899' WHERE id=2");
    slip(1, 1, 2, "20240410", 1, 1, "500", 4711, "PNB", 0, 0, "BEING DEPOSIT");   // in SBI's lock
    slip(2, 2, 2, "20240420", 3, 1, "600", 4712, "PNB", 0, 0, "BEING DEPOSIT");
    slip(3, 3, 2, "20240421", 4, 2, "700", 4713, "", 0, 1);                        // settled
    auto s = search();
    ASSERT_TRUE(standOn(*s, 1));
    s->edit();
    EXPECT_EQ(responder.texts().last(), Q("Entry date is locked , Locked Entries upto 15/04/2024"));
    ASSERT_TRUE(standOn(*s, 3));
    s->transfer();
    EXPECT_EQ(responder.texts().last(), Q("Entry Setteled"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    // The pay-in slip names the slip's own book.
    ASSERT_TRUE(standOn(*s, 2));
    xmlobj rep;
    ASSERT_TRUE(s->buildPayInSlip(rep));
    EXPECT_GT(rowOf(rep, Q("BANK SLIP FOR SBI BANK")), 0);
    EXPECT_GT(rowOf(rep, Q("Account No:778899     CLEARING OF DATE :20/04/2024")), 0);
    // The transfer writes into SBI's bank book without narrations, and opens the voucher there.
    s->transfer();
    // Both narrations are empty although the slip has a description, unlike a transfer from the
    // register, which fills them.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), MIN(id_mbook), MIN(amt), MIN(desa), MIN(desb), MIN(uid_bslip)) FROM tcbl"), Q("1|2|600.00|||2"));
    const QString uid = text("SELECT uid FROM tcbl");
    // The voucher screen is handed book 2, the slip's own; the next check makes sure the handover
    // returns to 1.
    EXPECT_EQ(opened, QStringList({QStringLiteral("edit %1 receipt editable 2").arg(uid)}));
    EXPECT_EQ(handover().bk21, 1) << "the register's book again for what follows";
    EXPECT_EQ(s->value(Q("tfr")).toString(), Q("Yes"));
    // Edit hands the slip's own book to the entry; Add the register's.
    QStringList entries;
    // Records the book and mode at the moment the entry screen would open. It refers to a local
    // list, which is no problem as TearDown drops the registration before another test can reach
    // it.
    registerScreen(Q("forms\\acc\\accbslipadd"), [&entries]() -> std::unique_ptr<QDialog> {
        entries << handover().bkcode21 + (handover().addmode21 ? Q(" add") : Q(" edit"));
        return nullptr;
    });
    // Slip 1 lies inside the lock, and with it in force the edit would be refused before the entry
    // screen opens.
    ok("UPDATE mbook SET bsliplock='' WHERE id=2");
    ASSERT_TRUE(standOn(*s, 1));
    s->edit();
    s->add();
    EXPECT_EQ(entries, (QStringList{Q("2 edit"), Q("1 add")}));
}

TEST_F(BankSlipSearch, PrintOfTheDisplayNamesOurBank)
{
    slip(1, 1, 2, "20240410", 1, 1, "500", 4711, "PNB", 0, 0, "BEING DEPOSIT");
    auto s = search();
    s->dateTo->setValue(QDate(2024, 4, 30));
    s->load();
    xmlobj rep;
    ASSERT_TRUE(s->buildDisplayReport(rep));
    EXPECT_GT(rowOf(rep, Q("SEARCH QUERY REPORT : From 01/04/2024 To 30/04/2024")), 0);
    // The heading is found by its text, and the one slip is expected in the row directly below.
    const int heads = rowOf(rep, Q("OUR BANK"));
    ASSERT_GT(heads, 0);
    EXPECT_EQ(cellAt(rep, heads, 11), Q("OUR BANK"));
    EXPECT_EQ(cellAt(rep, heads, 12), Q("DESCRIPTION"));
    EXPECT_EQ(cellAt(rep, heads + 1, 11), Q("SBI BANK"));
    EXPECT_EQ(cellAt(rep, heads + 1, 12), Q("BEING DEPOSIT"));
}

TEST_F(BankSlips, SlipImportFromTheRegisterWithItsRights)
{
    XlWorkbook wb;
    XlSheet* sheet = wb.addSheet(Q("Statement"));
    // A small statement: the bank's name at the top, one deposit in row 23 with date, text, cheque
    // number and amount, and a row of asterisks after it.
    sheet->setValue(1, 1, Q("HDFC BANK Ltd."));
    sheet->setValue(23, 1, Q("05/04/2024"));
    sheet->setValue(23, 2, Q("CHQ DEP"));
    sheet->setValue(23, 3, Q("456"));
    sheet->setValue(23, 6, Decimal(2500));
    sheet->setValue(24, 1, Q("*****"));
    const QString file = store.filePath(Q("hdfc-slips.xlsx"));
    QString why;
    ASSERT_TRUE(xlWriteXlsx(wb, file, &why)) << why.toStdString();
    auto s = open();
    const int before = s->rowCount();
    QStringList banks;
    bool receiptsTick = true;
    auto run = [&](bool expected) {
        // importExcel() blocks in a modal dialog, so the steps are queued first and run inside the
        // dialog's own event loop. The captured references stay valid because that happens before
        // run() returns.
        QTimer::singleShot(0, [&, expected] {
            auto* i = qobject_cast<acc_bnkexcellimport*>(QApplication::activeModalWidget());
            ASSERT_TRUE(i);
            EXPECT_EQ(i->windowTitle(), Q("Import Bank Statement From Excel in: HDFC BANK"));
            banks.clear();
            for (QAbstractButton* b : i->banks->buttons()) banks << b->text();
            receiptsTick = i->onlyReceipts->isVisibleTo(i);
            // Queues the path as the answer to the file question that selectFile() will ask.
            responder.reply(file);
            i->selectFile();
            i->accountList->setSeleval(1);
            EXPECT_EQ(i->runImport(), expected);
            // Closes the dialog; without this importExcel() would not return and the test would
            // hang.
            i->reject();
        });
        s->importExcel();
    };
    // "136" on the slip register: a level of 4 may not import.
    ok("UPDATE udata SET lv=4 WHERE fcd='bslip'");
    // The refused run goes first, so that the empty table afterwards proves nothing was written.
    run(false);
    EXPECT_TRUE(responder.sawText(Q("You are not authorized")));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tbslip"), Q("0"));
    ok("UPDATE udata SET lv=1 WHERE fcd='bslip'");
    run(true);
    EXPECT_EQ(banks, (QStringList{Q("HDFC"), Q("BANK OF INDIA")}));
    EXPECT_FALSE(receiptsTick);
    // The row lands in the register's book with the party chosen in the dialog, and the cheque
    // number and amount come from row 23.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', id_mbook, id_mas, vn, amt, transfer) FROM tbslip"), Q("1|1|456|2500.00|1"));
    EXPECT_EQ(s->rowCount(), before + 1) << "the register reads its list again";
}
