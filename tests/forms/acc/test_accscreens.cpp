// The opening-balance screens and the interest-rate screens on the real server, driven through
// their commands and the modal screens they open, as the menu and F3 open them.
#include "accbillopdue.h"
#include "accintr.h"
#include "accopbal.h"
#include "accscreens.h"
#include "accshots.h"
#include "clist.h"
#include "handover.h"
#include "modal.h"
#include "opening.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

using acctest::cell;
using acctest::picture;
using zavtest::whenModal;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The screen registry hands back a plain QDialog, so the cast checks that the module path yields
// the expected class. release() comes only after a successful cast: until then d still owns the
// dialog and destroys it on the early return. A null dialog fails the same way, and the caller
// gets null.
template <typename T>
std::unique_ptr<T> build(const char* module)
{
    std::unique_ptr<QDialog> d = makeScreen(Q(module));
    auto* s = dynamic_cast<T*>(d.get());
    EXPECT_NE(s, nullptr) << module;
    if (!s) return nullptr;
    d.release();
    return std::unique_ptr<T>(s);
}

} // namespace

class AccScreens : public DbTest {
protected:
    // This hides the base's static function of the same name, so the base is called by hand, and
    // first: compcn is tested right after it.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (ctx().compcn > 0) func();   // str() and iif() of the interest list
    }
    // Each test starts from emptied tables, one new user and three accounts with fixed ids. The
    // user's code must be in ctx() before grant(1), because grant() writes the rights row for
    // ctx().usercd.
    void SetUp() override
    {
        DbTest::SetUp();
        registerAccScreens();
        ctx().devmode = true;
        for (const char* t : {"unames", "udata", "mas", "tmas", "olgr", "magt"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        grant(1);
        ctx().branchcode = Q("1");
        ctx().cmpsoftmode = 1;
        // The import test relies on this start of the year: its as-on date is expected to be the
        // day before, 31 March 2024.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(Q("FIFO"), SettingValue::yesNo(false));
        setSetting(Q("OSDATEEFF"), SettingValue::yesNo(false));
        setSetting(Q("OLDDPATH"), SettingValue::text(QString()));
        // The names sort in id order, so the account with id n stands in list row n - 1. Only
        // account 1 has outvw 1 and an agent, which makes it the bill-wise account in the tests
        // below.
        ok("INSERT INTO mas (id, name, add1, city, code, outvw, id_magt) VALUES "
           "(1, 'ANAND TEXTILES', 'RING ROAD', 'SURAT', 'P01', 1, 4), (2, 'BHARAT MILLS', '', 'BHIWANDI', 'P02', 0, 0), "
           "(3, 'CASH', '', '', '', 0, 0)");
        ok("INSERT INTO magt (id, name) VALUES (4, 'SURESH'), (5, 'MAHESH')");
    }
    void TearDown() override
    {
        ctx().devmode = false;
        DbTest::TearDown();
    }
    // Replaces every rights row, so exactly one level is in force for acopb. A lower number allows
    // more: 5 cannot open an opening, 4 can open it but not delete all, and 1 can do both.
    void grant(int level)
    {
        ok("DELETE FROM udata");
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'acopb', %2, 0)").arg(sqlq(ctx().usercd), QString::number(level)));
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    // Puts the whole table into one string, such as "2:1:-125.50" for account 2, branch 1.
    // GROUP_CONCAT over no rows is NULL, so IFNULL turns an empty table into an empty string,
    // which compares equal to QString().
    QString tmas() { return text("SELECT IFNULL(GROUP_CONCAT(CONCAT(id, ':', id_mbrnch, ':', opbal) ORDER BY id, id_mbrnch), '') FROM tmas"); }
    QString bills()
    {
        // Ordering by euid shows the order of insertion, so a bill that is written anew moves to
        // the end. A NULL in any listed column would make CONCAT NULL and drop that bill from the
        // string.
        return text("SELECT IFNULL(GROUP_CONCAT(CONCAT(bn, ':', bndt, ':', date, ':', amt, ':', cd, ':', id_magt) ORDER BY euid "
                    "SEPARATOR ' | '), '') FROM olgr WHERE uid = 999999999 AND id_mbook = 999999999");
    }
};

TEST_F(AccScreens, ListShowsBranchOpeningsTotalsAndDifferences)
{
    // Credits are positive and debits negative. The working branch is 1, as SetUp sets it, so the
    // postings to branch 2 count in the company figures only.
    ASSERT_TRUE(postOpening(1, 1, Decimal(1000)).ok);
    ASSERT_TRUE(postOpening(1, 2, Decimal(-500)).ok);
    ASSERT_TRUE(postOpening(2, 2, Decimal(-250)).ok);
    // Posting a branch also keeps the company balance in mas: 1000 - 500 = 500.
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM mas WHERE id = 1"), Q("500.00"));
    auto s = build<accopbal>("forms\\acc\\accopbal");
    ASSERT_TRUE(s);
    clist* l = s->listBox();
    ASSERT_EQ(l->list1()->model()->rowCount(), 3);
    const QStringList row0 = {cell(l, 0, 0), cell(l, 0, 1), cell(l, 0, 2), cell(l, 0, 3), cell(l, 0, 4), cell(l, 0, 5), cell(l, 0, 6)};
    // The columns run name, city, debit, credit, branch debit, branch credit, bill-wise flag. The
    // name carries the mark because the company's 500 differs from the branch's 1000.
    EXPECT_EQ(row0, (QStringList{Q("ANAND TEXTILES---***DIFF***---"), Q("SURAT"), Q("0.00"), Q("500.00"), Q("0.00"), Q("1000.00"), Q("Yes")}));
    // No row in the working branch: branch balances 0 and no mark.
    EXPECT_EQ(cell(l, 1, 0), Q("BHARAT MILLS"));
    EXPECT_EQ(cell(l, 1, 2), Q("250.00"));
    EXPECT_EQ(cell(l, 1, 5), Q("0.00"));
    EXPECT_EQ(cell(l, 1, 6), Q("No"));
    // Totals: debit 250, credit 500, branch debit 0, branch credit 1000. The company has 250 more
    // credit: 250 in the debit difference box; the branch 1000 in the branch debit box.
    EXPECT_EQ(s->total(0), Decimal(250));
    EXPECT_EQ(s->total(1), Decimal(500));
    EXPECT_EQ(s->total(2), Decimal(0));
    EXPECT_EQ(s->total(3), Decimal(1000));
    EXPECT_EQ(s->diffBox(0)->text().trimmed(), Q("250.00"));
    // The dialog is not shown here, so isVisible() would be false for each child. isVisibleTo()
    // tells whether the box would appear if the dialog were shown.
    EXPECT_TRUE(s->diffBox(0)->isVisibleTo(s.get()));
    EXPECT_FALSE(s->diffBox(1)->isVisibleTo(s.get()));
    EXPECT_EQ(s->diffBox(2)->text().trimmed(), Q("1000.00"));
    EXPECT_FALSE(s->diffBox(3)->isVisibleTo(s.get()));
    EXPECT_TRUE(s->diffLabel()->isVisibleTo(s.get()));
    EXPECT_FALSE(s->importBox()->isVisibleTo(s.get()));
    picture(s.get(), "accopbal");

    // Balanced openings hide the label and the boxes.
    ASSERT_TRUE(postOpening(2, 1, Decimal(-1000)).ok);
    ASSERT_TRUE(postOpening(3, 2, Decimal(750)).ok);
    // The postings went past the screen, so it has to read the list again before its boxes are
    // checked.
    s->loadList();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s->diffBox(i)->isVisibleTo(s.get())) << i;
    EXPECT_FALSE(s->diffLabel()->isVisibleTo(s.get()));
}

// The totals are summed from the rows the server sent and an account is found among them:
// nothing of the list is copied into a local table.
TEST_F(AccScreens, AReloadedListKeepsTheServersRowsItsTotalsAndItsAccount)
{
    // Amounts that binary floating point cannot hold exactly: 0.10 + 0.20 must come out as 0.30 to
    // the cent, with the -0.05 kept apart as a debit.
    ASSERT_TRUE(postOpening(1, 1, Decimal::fromString(Q("0.10"))).ok);
    ASSERT_TRUE(postOpening(2, 1, Decimal::fromString(Q("0.20"))).ok);
    ASSERT_TRUE(postOpening(3, 1, Decimal::fromString(Q("-0.05"))).ok);
    auto s = build<accopbal>("forms\\acc\\accopbal");
    ASSERT_TRUE(s);
    s->loadList();
    ResultSet* r = rs(Q("masoplst"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->held()) << "the list was copied into a local table";
    EXPECT_EQ(s->total(0), Decimal::fromString(Q("0.05")));
    EXPECT_EQ(s->total(1), Decimal::fromString(Q("0.30")));
    EXPECT_EQ(s->total(3), Decimal::fromString(Q("0.30")));
    ASSERT_TRUE(s->chooseAccount(3));
    EXPECT_EQ(s->listBox()->list1()->currentRow(), 2);
    ASSERT_TRUE(s->chooseAccount(2));
    EXPECT_EQ(s->listBox()->list1()->currentRow(), 1);
    // An id that is not in the list is reported by false. The lookup of a missing account must
    // leave the result set held as well, which the last line checks.
    EXPECT_FALSE(s->chooseAccount(99));
    EXPECT_TRUE(r->held());
}

TEST_F(AccScreens, NetFeedTakesTheBranchOpeningAndSavesTheTypedSide)
{
    ASSERT_TRUE(postOpening(2, 1, Decimal(-300)).ok);
    auto s = build<accopbal>("forms\\acc\\accopbal");
    ASSERT_TRUE(s->chooseAccount(2));
    bool seen = false;
    // openAccount() returns only after the modal screen has closed, so the handler is set up
    // before the call. It runs only if an accopnetfed opens; without the seen flag, the checks
    // inside could be skipped unnoticed.
    whenModal<accopnetfed>([&](accopnetfed* f) {
        seen = true;
        EXPECT_EQ(f->nameBox()->text(), Q("BHARAT MILLS"));
        // The stored -300 is split by its sign: 300 in the debit box and 0 in the credit box.
        EXPECT_EQ(f->debitBox()->value().value<Decimal>(), Decimal(300));
        EXPECT_EQ(f->creditBox()->value().value<Decimal>(), Decimal(0));
        // A credit typed, then a debit typed after it: leaving the debit clears the credit.
        f->creditBox()->setValue(QVariant::fromValue(Decimal(400)));
        // Setting a value in code moves no focus, so the handler for leaving the box is called by
        // hand. It clears the 300 that was loaded on the other side.
        f->creditLeft();
        EXPECT_EQ(f->debitBox()->value().value<Decimal>(), Decimal(0));
        f->debitBox()->setValue(QVariant::fromValue(Decimal::fromString(u"125.50")));
        f->debitLeft();
        EXPECT_EQ(f->creditBox()->value().value<Decimal>(), Decimal(0));
        EXPECT_TRUE(f->saveAndExit());
    });
    s->openAccount();
    EXPECT_TRUE(seen);
    // A typed debit is stored negative, and it replaces the branch's -300 instead of adding to it.
    EXPECT_EQ(tmas(), Q("2:1:-125.50"));
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM mas WHERE id = 2"), Q("-125.50"));
    // The test does not call loadList() here: the screen itself refreshes the list after the save.
    EXPECT_EQ(cell(s->listBox(), 1, 4), Q("125.50"));

    // Both boxes 0 still write a row of 0; "Exit Without Save" writes nothing.
    ASSERT_TRUE(s->chooseAccount(3));
    whenModal<accopnetfed>([&](accopnetfed* f) { EXPECT_TRUE(f->saveAndExit()); });
    s->openAccount();
    EXPECT_EQ(tmas(), Q("2:1:-125.50,3:1:0.00"));
    ASSERT_TRUE(s->chooseAccount(2));
    whenModal<accopnetfed>([&](accopnetfed* f) {
        f->creditBox()->setValue(QVariant::fromValue(Decimal(999)));
        f->reject();
    });
    s->openAccount();
    EXPECT_EQ(tmas(), Q("2:1:-125.50,3:1:0.00"));
}

TEST_F(AccScreens, RightsDecideWhetherTheOpeningOpens)
{
    grant(5);   // view only
    auto s = build<accopbal>("forms\\acc\\accopbal");
    ASSERT_TRUE(s->chooseAccount(2));
    // Answers are queued before the call that asks for them. No declines the authorisation, so no
    // modal screen opens and no handler is needed.
    responder.push(msg::Answer::No);     // "Get Authorization ?"
    s->openAccount();
    EXPECT_EQ(responder.texts().value(0), Q("You are not authorized,\nGet Authorization ?"));
    EXPECT_EQ(tmas(), QString());
    // A bill-wise account asks which screen; with FIFO on it opens the net feed directly.
    grant(4);
    // Clearing drops the messages of the step before, so that the count of one below belongs to
    // this opening alone.
    responder.clear();
    ASSERT_TRUE(s->chooseAccount(1));
    // No to the bill-to-bill question leads to the net feed, which the handler then closes
    // unsaved.
    responder.push(msg::Answer::No);
    whenModal<accopnetfed>([&](accopnetfed* f) { f->reject(); });
    s->openAccount();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Open Bill-to-Bill Opening O/s"));
    EXPECT_EQ(responder.shown()[0].title, Q("Alert"));
    setSetting(Q("FIFO"), SettingValue::yesNo(true));
    responder.clear();
    whenModal<accopnetfed>([&](accopnetfed* f) { f->reject(); });
    s->openAccount();
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(AccScreens, DeleteAllNeedsTheDeleteLevelAndAYes)
{
    ASSERT_TRUE(postOpening(1, 1, Decimal(100)).ok);
    // Saving a bill posts the account's opening from its bills, so the 100 posted just before
    // gives way to -80. That is the value expected below.
    ASSERT_TRUE(saveOpeningBill(1, 1, {Q("7"), QDate(2023, 1, 1), QDate(2023, 1, 1), Decimal(-80), 0}).ok);
    auto s = build<accopbal>("forms\\acc\\accopbal");
    grant(4);
    // Level 4 is not enough to delete, so the first message is the offer of authorisation and not
    // the confirmation.
    responder.push(msg::Answer::No);     // no authorisation
    s->deleteAll();
    EXPECT_NE(tmas(), QString());
    grant(1);
    responder.clear();
    responder.push(msg::Answer::No);
    s->deleteAll();
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Confirmation"));
    EXPECT_EQ(responder.shown().value(0).text, Q("Are You Sure "));
    EXPECT_EQ(tmas(), Q("1:1:-80.00"));
    responder.push(msg::Answer::Yes);
    s->deleteAll();
    EXPECT_EQ(tmas(), QString());
    // ABS keeps a positive and a negative balance from cancelling out, so a sum of 0 proves that
    // every account is at 0.
    EXPECT_EQ(text("SELECT CAST(SUM(ABS(opbal)) AS CHAR) FROM mas"), Q("0.00"));
    // Only the openings are cleared; the bill in olgr stays.
    EXPECT_EQ(bills(), Q("7:20230101:20230101:-80.00:D:0"));
    EXPECT_EQ(s->total(0), Decimal(0));
}

TEST_F(AccScreens, OpeningBillsAddEditDeleteAndPostTheOpening)
{
    // The screen takes its account from the handover, so this must be set before it is built. The
    // title and the agent, 4, come from that account's row in mas.
    handover().mas21 = 1;
    auto b = build<accbillopdue>("forms\\acc\\accbillopdue");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->windowTitle(), Q("BILL TO BILL OPENING BALANCE OF:  PARTY :ANAND TEXTILES,RING ROAD,SURAT"));
    EXPECT_EQ(b->agentId(), 4);
    b->addBill();
    EXPECT_EQ(b->mode(), accbillopdue::Mode::Add);
    // Fills the entry boxes as a user would: the amount has no sign, and cd alone gives the side.
    auto fill = [&](const char* bn, const QDate& d, int amt, const char* cd) {
        b->billNoBox()->setText(Q(bn));
        b->billDateBox()->setValue(d);
        b->amountBox()->setValue(QVariant::fromValue(Decimal(amt)));
        b->cdBox()->setText(Q(cd));
    };
    // Refusals write nothing and keep the add mode.
    const struct {
        const char* bn;
        QDate date;
        int amt;
        const char* cd;
        const char* text;
        const char* title;
    } refused[] = {{"1", QDate(), 100, "D", "Blank Date not allowed", "ZAV:Error"},
                   {"1", QDate(2023, 3, 1), 0, "D", "Zero Amount Cant Save", "ZAV::Error"},
                   {"1", QDate(2023, 3, 1), 100, "d", "Only C or D Allowed,C=Credit,D=Debit", "ZAV:Error"},
                   {"1", QDate(2023, 3, 1), 100, "X", "Only C or D Allowed,C=Credit,D=Debit", "ZAV:Error"}};
    for (const auto& r : refused) {
        responder.clear();
        fill(r.bn, r.date, r.amt, r.cd);
        EXPECT_FALSE(b->saveBill()) << r.text;
        ASSERT_EQ(responder.shown().size(), 1) << r.text;
        EXPECT_EQ(responder.shown()[0].text, Q(r.text));
        EXPECT_EQ(responder.shown()[0].title, Q(r.title));
        EXPECT_EQ(b->mode(), accbillopdue::Mode::Add);
    }
    EXPECT_EQ(bills(), QString());
    EXPECT_EQ(tmas(), QString());

    fill("101", QDate(2023, 11, 5), 1000, "D");
    ASSERT_TRUE(b->saveBill());
    EXPECT_EQ(b->mode(), accbillopdue::Mode::Add);
    // After a save in add mode the screen stays there with an empty number box, ready for the next
    // bill.
    EXPECT_TRUE(b->billNoBox()->text().isEmpty());
    fill("R1", QDate(2023, 12, 1), 300, "C");
    ASSERT_TRUE(b->saveBill());
    EXPECT_EQ(b->totalBox()->text().trimmed(), Q("-700.00"));
    // The side gives the sign: 1000 D is stored as -1000 and 300 C as 300, which makes the opening
    // -700. The agent 4 is the account's own.
    EXPECT_EQ(bills(), Q("101:20231105:20231105:-1000.00:D:4 | R1:20231201:20231201:300.00:C:4"));
    EXPECT_EQ(tmas(), Q("1:1:-700.00"));
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM mas WHERE id = 1"), Q("-700.00"));
    // Leaves the add mode before list rows are counted and chosen.
    b->cancelBill();
    ASSERT_EQ(b->rowCount(), 2);
    EXPECT_EQ(cell(b->listBox(), 0, 2), Q("1000.00"));
    EXPECT_EQ(cell(b->listBox(), 0, 3), Q("D"));
    picture(b.get(), "accbillopdue");

    // Editing the first bill's number replaces its row.
    ASSERT_TRUE(b->chooseRow(0));
    EXPECT_EQ(b->billNoBox()->text(), Q("101"));
    b->editBill();
    b->billNoBox()->setText(Q("102"));
    ASSERT_TRUE(b->saveBill());
    EXPECT_EQ(b->mode(), accbillopdue::Mode::Browse);
    // The changed bill now comes after R1, so saving an edit wrote a new row with a later euid.
    // Unlike an add, an edit returns to browse mode.
    EXPECT_EQ(bills(), Q("R1:20231201:20231201:300.00:C:4 | 102:20231105:20231105:-1000.00:D:4"));

    // Deleting asks; No keeps the bill. Deleting the last bills leaves the branch row at 0.
    ASSERT_TRUE(b->chooseRow(0));
    responder.clear();
    responder.push(msg::Answer::No);
    b->deleteBill();
    EXPECT_EQ(responder.shown().value(0).text, Q("Are you sure to delete"));
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_EQ(b->rowCount(), 2);
    // One Yes for each of the two deletions. The second call needs no chooseRow(), because the
    // remaining bill is current once the first is gone.
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    b->deleteBill();
    b->deleteBill();
    EXPECT_EQ(b->rowCount(), 0);
    EXPECT_EQ(tmas(), Q("1:1:0.00"));
    b->exitScreen();
    EXPECT_EQ(tmas(), Q("1:1:0.00"));
}

TEST_F(AccScreens, ImportFromTheOldInstallation)
{
    QTemporaryDir dir;
    // The path must be set before the screen is built, since the import box shows only in an
    // installation that names one.
    setSetting(Q("OLDDPATH"), SettingValue::text(dir.path()));
    setSetting(Q("OLDFCODE"), SettingValue::text(Q("F")));
    setSetting(Q("BRELIKMASPATH"), SettingValue::text(dir.path()));
    setSetting(Q("BRELIKMASCODE"), SettingValue::text(Q("M")));
    auto s = build<accopbal>("forms\\acc\\accopbal");
    EXPECT_TRUE(s->importBox()->isVisibleTo(s.get()));
    EXPECT_EQ(s->asOnBox()->value().toDate(), QDate(2024, 3, 31));
    ASSERT_TRUE(s->chooseAccount(1));
    // The folder exists but is still empty, so the import stops with a message and writes nothing.
    s->updateFromOld();
    EXPECT_EQ(responder.texts(), QStringList{Q("Please Check Data path & Data File")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));

    // The five files, each with what one account needs.
    auto write = [&](const char* name, const QStringList& fields, const QStringList& values) {
        DBFHandle h = DBFCreateEx(QFile::encodeName(dir.filePath(Q(name))).constData(), "LDID/87");
        ASSERT_TRUE(h);
        auto number = [](const QString& f) { return f == u"MVAL" || f == u"RCPTS" || f == u"AMT"; };
        auto date = [](const QString& f) { return f == u"DATE" || f == u"DDATE"; };
        auto width = [&](const QString& f) { return number(f) ? 12 : date(f) ? 8 : 20; };
        for (const QString& f : fields)
            DBFAddNativeFieldType(h, f.toLatin1().constData(), number(f) ? 'N' : date(f) ? 'D' : 'C', width(f), number(f) ? 2 : 0);
        for (int i = 0; i < fields.size(); ++i) {
            const QString& f = fields[i];
            // The bytes are written without any formatting by type, so numbers are right-justified
            // here: "200.00" gets six leading spaces to fill its 12.
            QByteArray v = (number(f) ? values[i].rightJustified(width(f)) : values[i].leftJustified(width(f))).toLatin1();
            DBFWriteAttributeDirectly(h, 0, i, v.data());
        }
        // Closing writes out the record and the header, so it has to happen before the import
        // reads the file.
        DBFClose(h);
    };
    // The two code settings are the prefixes of the file names: M for the masters, F for the
    // year's files. P01 is the code of account 1 in mas.
    write("Mmas.dbf", {Q("CODE"), Q("NAME")}, {Q("P01"), Q("ANAND")});
    // The agent's code K1 leads through the name MAHESH to id 5 in magt, not to the account's own
    // agent 4.
    write("Mmagent.dbf", {Q("CODE"), Q("NAME")}, {Q("K1"), Q("MAHESH")});
    // The bill still has 1000 - 200 = 800 open, which becomes the debit of -800 below. The receipt
    // in Frcptab belongs to P02 and must not change it.
    write("Fmsls.dbf", {Q("VN"), Q("DATE"), Q("CODE"), Q("AGT"), Q("DDATE"), Q("MVAL"), Q("RCPTS")},
          {Q("55"), Q("20231010"), Q("P01"), Q("K1"), Q("20231110"), Q("1000.00"), Q("200.00")});
    write("Frcptab.dbf", {Q("CODE"), Q("AGT"), Q("DATE"), Q("AMT")}, {Q("P02"), Q("K1"), Q("20231010"), Q("5.00")});
    write("Fmlgr.dbf", {Q("CODE"), Q("DATE"), Q("AMT")}, {Q("P01"), Q("20230401"), Q("-800.00")});
    responder.clear();
    s->updateFromOld();
    EXPECT_EQ(responder.texts(), QStringList{Q("Process Complete")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    // The bill keeps its own date of 10 October, while the entry date is the as-on date, 31 March
    // 2024.
    EXPECT_EQ(bills(), Q("55:20231010:20240331:-800.00:D:5"));
    EXPECT_EQ(tmas(), Q("1:1:-800.00"));
    EXPECT_EQ(cell(s->listBox(), 0, 2), Q("800.00"));

    // The trading mode has no import.
    ctx().cmpsoftmode = 2;
    auto t = build<accopbal>("forms\\acc\\accopbal");
    EXPECT_FALSE(t->importBox()->isVisibleTo(t.get()));
}

TEST_F(AccScreens, InterestRateFoliosAndTheBillWiseFlag)
{
    auto l = build<accintr>("forms\\acc\\accintr");
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->chooseAccount(1));
    whenModal<accintrfed>([&](accintrfed* f) {
        EXPECT_EQ(f->nameBox()->text(), Q("ANAND TEXTILES"));
        EXPECT_EQ(f->outstandingBox()->text(), Q("Y"));
        f->rateBox()->setValue(QVariant::fromValue(Decimal(18)));
        // The quote and the backslash check that both texts reach the database and come back
        // unchanged.
        f->folioABox()->setText(Q("A'12"));
        f->folioBBox()->setText(Q("B\\7"));
        f->outstandingBox()->setValue(false);
        EXPECT_TRUE(f->saveAndExit());
    });
    l->editAccount();
    // The first folio box is stored in lfno and the second in folio_a, so the column names do not
    // match the box names.
    EXPECT_EQ(text("SELECT CONCAT(intrate, '|', lfno, '|', folio_a, '|', outvw) FROM mas WHERE id = 1"), Q("18.00|A'12|B\\7|0"));
    clist* c = l->listBox();
    // Read straight from the model to check the padding: 18.00 is right-justified to 12
    // characters.
    EXPECT_EQ(c->list1()->model()->index(0, 2).data().toString(), Q("       18.00"));
    EXPECT_EQ(cell(c, 0, 3), Q("A'12"));
    EXPECT_EQ(cell(c, 0, 5), Q("No"));
    EXPECT_EQ(l->currentId(), 1);

    // "Exit Without Save" leaves the row as it was.
    whenModal<accintrfed>([&](accintrfed* f) {
        f->rateBox()->setValue(QVariant::fromValue(Decimal(3)));
        f->outstandingBox()->setValue(true);
        f->reject();
    });
    l->editAccount();
    EXPECT_EQ(text("SELECT CONCAT(intrate, '|', lfno, '|', folio_a, '|', outvw) FROM mas WHERE id = 1"), Q("18.00|A'12|B\\7|0"));
}
