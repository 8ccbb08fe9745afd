// Felt claims and discount vouchers on a real company-year database: the lists' rows, filters,
// order, finds, delete and print; the entry's proposals, save and posting in one transaction;
// the drill-down from a ledger line into the note's entry.
#include "testdb.h"

#include "billdue.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "ffpnotes.h"
#include "handover.h"
#include "modal.h"
#include "numbers.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"
#include "xlobj.h"
#include "xlsxpatch.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The fixed underlying type lets these ids go straight into qint64 parameters and into
// QString::number, where they pick the 64-bit overload.
enum : qint64 { BOOK = 5, BHARAT = 1, ANAND = 2, DISC = 20, DISCR = 21 };

// What goes in depends on the test: the fakes add the path with the uid handed over, while the
// drill-down test adds the object name of the real dialog.
QStringList g_opened;

// tests/forms/inv/screenshot-notes.sh: a picture of `w` under `name` in ZAV_SCREENSHOT_DIR.
void shot(QWidget* w, const char* name, const QSize& size = QSize(1366, 768))
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(size);
    w->show();
    w->move(0, 0);
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

// Hashes taken before and after a print show whether the template's bytes were touched, whatever
// its timestamps say.
QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class FeltNotesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(L("CSETUP.DBF"))));
        setEntryContext(dir.path());
        QDir(dir.path()).mkpath(L("formats"));
        // The test works on its own copy of the claim template. The directory is made first, as
        // QFile::copy does not create one.
        ASSERT_TRUE(QFile::copy(L(ZAV_BIN_DIR "/formats/claim.xlsx"), template_()));
        ctx().busstype = 4;
        ctx().compname = L("SHREE FELTS");
        ctx().compadd1 = L("12 MARKET ROAD");
        ctx().compadd2 = L("RING ROAD");
        ctx().compcity = L("SURAT");
        setToday(QDate(2024, 6, 15));
        openDeleteWindow(3600);
        for (const char* t : {"mbook", "mas", "twslh", "zlgr", "olgr", "udata", "zlgrdellog"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        // Triggers stay in the database after a run that broke off, and one of these would refuse
        // every ledger write or delete it matches. They are therefore dropped both here and in
        // TearDown.
        for (const char* t : {"zlgr_refuse", "olgr_refuse"}) ok(QStringLiteral("drop trigger if exists %1").arg(L(t)));
        // The filename of book 5 decides which template the claim print uses; the print test
        // empties it to reach the refusal.
        ok("insert into mbook (id, book, name, type, bktype, filename) values (5, 'SCR', 'CREDIT NOTE TO PARTY', 'O', 0, 'claim.xlsx')");
        ok("insert into mas (id, name, add1, city) values (1, 'BHARAT', 'RING ROAD', 'SURAT'), (2, 'ANAND', 'GIDC', 'VAPI'), "
           "(20, 'DISCOUNT', '', ''), (21, 'DISCOUNT RECD', '', '')");
        for (const char* m : {"crdrdealer", "ffpdiscvch"})
            ok(QStringLiteral("insert into udata (ucode, fcd, lv) values ('000002', '%1', 1)").arg(L(m)));
        // These settings tie the posting to accounts 20 and 21. The discount rows expected in the
        // posting test are on 21, the account given as cddiscr.
        setSetting(L("cddisc"), SettingValue::account(DISC));
        setSetting(L("cddiscr"), SettingValue::account(DISCR));
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(L("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        static bool installed = false;
        if (!installed) func();
        installed = true;
        g_opened.clear();
        clearScreens();
        responder.clear();
    }
    void TearDown() override
    {
        for (const char* t : {"zlgr_refuse", "olgr_refuse"}) ok(QStringLiteral("drop trigger if exists %1").arg(L(t)));
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    QString template_() const { return dir.filePath(L("formats/claim.xlsx")); }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // Gives the first column of a query as text. Rows count from 1, and the named set is released
    // at the end so that the next call can use the same name. A failed query returns a text of its
    // own, which a comparison then shows, where an empty list could pass for no rows.
    QStringList column(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, L("t_rows")) < 0) return {L("query failed")};
        ResultSet* r = rs(L("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(L("t_rows"));
        return out;
    }
    void note(qint64 uid, int crdtype, const char* date, const char* number, qint64 mas = BHARAT, qint64 drcode = ANAND,
              qint64 branch = 1, const char* amt = "500", const char* onamt = "0")
    {
        // The two kinds keep their data in different columns. A claim has its number in bn, the
        // second account in id_drcode and its amount in amt and netamt. A voucher has its number
        // in slno, with amt and id_drcode forced to 0, so those arguments are ignored for it.
        const bool claim = crdtype == 1;
        // Marker %9 is used twice, for amt and netamt. Two-digit markers are read whole, so %10 is
        // the tenth value and not %1 followed by a zero. The remark becomes R and the uid.
        ok(QStringLiteral("insert into twslh (uid, crdtype, `date`, bn, slno, id_mas, id_drcode, id_mbrnch, id_mbook, amt, netamt, onamt, "
                          "remark) values (%1, '%2', '%3', '%4', '%5', %6, %7, %8, 5, %9, %9, %10, 'R%1')")
               .arg(QString::number(uid), QString::number(crdtype), QLatin1String(date), claim ? QLatin1String(number) : QString(),
                    claim ? L("0") : QLatin1String(number), QString::number(mas), QString::number(claim ? drcode : 0),
                    QString::number(branch), claim ? QLatin1String(amt) : L("0"), QLatin1String(onamt)));
    }
    std::unique_ptr<ffp_notelist> list(int crdtype)
    {
        // The menu follows the kind of note, since claims and vouchers have separate rights rows.
        // The record must be filled before the list is built and read.
        handover().menuid1 = crdtype == 1 ? L("crdrdealer") : L("ffpdiscvch");
        handover().bkcode21 = QString::number(BOOK);
        auto l = std::make_unique<ffp_notelist>(*feltNoteKind(crdtype));
        l->refreshList();
        return l;
    }
    // As with the felt reports, -99 asks for a new note and switches addmode21 on, while a real
    // uid opens that note for change.
    std::unique_ptr<ffp_noteadd> entry(int crdtype, qint64 uid = -99)
    {
        HandOver& h = handover();
        h.bkcode21 = QString::number(BOOK);
        h.uid21 = uid;
        h.addmode21 = uid == -99;
        auto e = std::make_unique<ffp_noteadd>(*feltNoteKind(crdtype));
        e->Load();
        return e;
    }
    // The numbers listed, in order.
    static QString listed(ffp_notelist* l)
    {
        QStringList out;
        ResultSet* r = l->rows();
        // The kind names its own number column, so one helper serves both lists. The same name
        // also finds the number box in the entry.
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, l->kind().number).toString().trimmed();
        return out.join(u',');
    }
    static void type(ffp_noteadd* e, const char* name, const QString& text) { e->control<txt>(QLatin1String(name))->setText(text); }
    static void party(ffp_noteadd* e, const char* name, qint64 id) { e->control<dropdownlst>(QLatin1String(name))->setSeleval(id); }
    // The note's ledger rows as id_mas:amt:cd:entidx:vn:bn:desa:desb, in the order written.
    QStringList ledger(qint64 uid)
    {
        // Seven or eight fields are easy to misread, but concat_ws keeps the colon for an empty
        // text, so a voucher without bn shows two colons in a row. A null value would be skipped
        // together with its colon. Sorting by euid gives the order of writing.
        return column(QStringLiteral("select concat_ws(':', id_mas, amt, cd, entidx, vn, trim(bn), desa, desb) from zlgr "
                                     "where uid = %1 and id_mbook = 5 order by euid").arg(QString::number(uid)));
    }
    void registerFakes()
    {
        for (const char* m : {"ffp_claimadd", "ffp_discvadd"}) {
            const QString path = L("forms\\inv\\") + QLatin1String(m);
            registerScreen(path, [path]() -> std::unique_ptr<QDialog> {
                // The uid is read at the moment the screen is requested, so a test can tell a new
                // note (-99) from an edit of a given one.
                g_opened << path + u' ' + QString::number(handover().uid21);
                return nullptr;
            });
        }
    }
    QTemporaryDir dir;
};

TEST_F(FeltNotesTest, ClaimsListTheBookAndBranchFilteredOnlyWhenAskedInDateAndNumberOrder)
{
    note(1, 1, "20240510", "10", BHARAT, ANAND);
    note(2, 1, "20240510", "9", ANAND, BHARAT);
    note(3, 1, "20230301", "3");              // before the year
    note(4, 1, "20240601", "4", BHARAT, ANAND, 2);  // another branch
    note(5, 2, "20240601", "8");              // a discount voucher
    auto l = list(1);
    // With the filter off, claim 3 of the previous year is listed too, while the claim of branch 2
    // and the voucher are not. Number 9 comes before 10 although '10' sorts first as text.
    EXPECT_EQ(listed(l.get()), L("3,9,10"));
    // The selected row shows its details.
    EXPECT_EQ(l->uid(), 3);
    // Row 1 is claim 9, whose two accounts are the reverse of claim 10's. The address shown is
    // that of id_mas (ANAND) and the credit name that of id_drcode (BHARAT), so a mix-up of the
    // two would show.
    l->chooseRow(1);
    EXPECT_EQ(l->detail(L("txtcrname"))->text(), L("BHARAT"));
    EXPECT_EQ(l->detail(L("txtdadd"))->text(), L("GIDC, VAPI"));
    EXPECT_EQ(l->detail(L("txtdate"))->text(), L("10/05/2024"));

    const struct {
        bool filter;
        qint64 dr, cr;  // 0: the box is not ticked
        const char* shown;
    } cases[] = {{false, ANAND, ANAND, "3,9,10"}, {true, 0, 0, "9,10"}, {true, ANAND, 0, "9"}, {true, 0, ANAND, "10"},
                 {true, ANAND, ANAND, ""}};
    for (const auto& c : cases) {
        l->drmaschk->setChecked(c.dr != 0);
        l->drmaslst->setSeleval(c.dr);
        l->crmaschk->setChecked(c.cr != 0);
        l->crmaslst->setSeleval(c.cr);
        l->isFilter->setChecked(c.filter);
        l->refreshList();
        EXPECT_EQ(listed(l.get()), QLatin1String(c.shown)) << c.filter << ' ' << c.dr << ' ' << c.cr;
    }
    l->isFilter->setChecked(false);

    // Finds: the first listed of a date, a number as trimmed text; none found says so.
    l->srchdt->setValue(QDate(2024, 5, 10));
    EXPECT_TRUE(l->findByDate());
    EXPECT_EQ(l->uid(), 2);
    l->srchbn->setText(L("10"));
    EXPECT_TRUE(l->findByNumber());
    EXPECT_EQ(l->uid(), 1);
    EXPECT_TRUE(responder.shown().isEmpty());
    l->srchdt->setValue(QDate(2024, 5, 11));
    EXPECT_FALSE(l->findByDate());
    l->srchbn->setText(L("77"));
    EXPECT_FALSE(l->findByNumber());
    EXPECT_EQ(responder.texts(), (QStringList{L("Date Not Found"), L("Claim No. Not Found")}));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    shot(l.get(), "ffp_claim.png");
}

TEST_F(FeltNotesTest, DiscountVouchersKeepToTheRangeAndFilterThePartyOnlyWithBothTicks)
{
    note(1, 2, "20240601", "7", BHARAT);
    note(2, 2, "20240601", "10", ANAND);
    note(3, 2, "20240601", "9", BHARAT);
    note(4, 2, "20230301", "3", BHARAT);      // outside From..To
    note(5, 1, "20240601", "8");              // a claim
    auto l = list(2);
    EXPECT_EQ(listed(l.get()), L("7,9,10"));
    const struct {
        bool filter, tick;
        // Setting a party has no effect until both the party tick and the filter tick are on;
        // either one alone leaves all three vouchers listed.
        const char* shown;
    } cases[] = {{false, true, "7,9,10"}, {true, false, "7,9,10"}, {true, true, "10"}};
    l->drmaslst->setSeleval(ANAND);
    for (const auto& c : cases) {
        l->drmaschk->setChecked(c.tick);
        l->isFilter->setChecked(c.filter);
        l->refreshList();
        EXPECT_EQ(listed(l.get()), QLatin1String(c.shown)) << c.filter << ' ' << c.tick;
    }
    l->dtfrom->setValue(QDate(2023, 1, 1));
    l->isFilter->setChecked(false);
    // No refreshList is called after the new From date and the unticked filter, so the controls
    // must have re-read the list themselves. Voucher 3 now falls within the range; unlike claims,
    // vouchers keep to it even without the filter.
    EXPECT_EQ(listed(l.get()), L("3,7,9,10"));
    l->srchbn->setText(L("7"));
    EXPECT_TRUE(l->findByNumber());
    EXPECT_EQ(l->uid(), 1);
    // Printing belongs to claims, so the voucher list must not have the button at all.
    EXPECT_EQ(l->findChild<QPushButton*>(L("cmdvprnt")), nullptr);
}

TEST_F(FeltNotesTest, AnEmptyListLeavesEditDeleteAndPrintInertAndEveryReadSelectsTheFirstRow)
{
    registerFakes();
    auto l = list(1);
    l->editEntry();
    l->deleteEntry();
    EXPECT_TRUE(l->printClaim().isEmpty());
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty());
    // With no row selected the uid reads -99, the same value that means a new note. Editing must
    // therefore stop on an empty list, or it would open the entry for an addition.
    EXPECT_EQ(l->uid(), -99);
    EXPECT_TRUE(l->detail(L("txtbn"))->text().isEmpty());

    note(1, 1, "20240501", "1");
    note(2, 1, "20240502", "2");
    note(3, 1, "20240503", "3");
    const std::function<void()> commands[] = {[&] { l->addEntry(); }, [&] { l->editEntry(); },
                                              [&] { responder.push(msg::Answer::Yes); l->deleteEntry(); }};
    const char* after[] = {"1,2,3", "1,2,3", "1,2"};
    // Each round starts on the third row, uid 3, and ends on the first, uid 1, because every
    // command re-reads the list. The third command deletes note 3, so just 1 and 2 remain.
    for (int i = 0; i < 3; ++i) {
        l->refreshList();
        l->chooseRow(2);
        commands[i]();
        EXPECT_EQ(listed(l.get()), QLatin1String(after[i]));
        EXPECT_EQ(l->uid(), 1) << i;
    }
    EXPECT_EQ(g_opened, (QStringList{L("forms\\inv\\ffp_claimadd -99"), L("forms\\inv\\ffp_claimadd 3")}));
}

TEST_F(FeltNotesTest, DeleteTakesTheNotesLedgerRowsOfItsBookOrKeepsEverything)
{
    note(1, 1, "20240501", "1");
    // The third ledger row has the same uid but belongs to book 6. It must outlive the deletion,
    // which shows that rows are matched by uid and book together.
    ok("insert into zlgr (uid, id_mbook, id_mas, amt) values (1, 5, 1, 500), (1, 5, 2, -500), (1, 6, 1, 9)");
    ok("insert into olgr (uid, id_mbook, id_mas, amt) values (1, 5, 1, 500)");
    auto l = list(1);
    // The refusal hits the delete on olgr, one of three tables involved. The counts 1, 3 and 1
    // afterwards show that whatever had been deleted before it came back with the rollback.
    ok("create trigger olgr_refuse before delete on olgr for each row signal sqlstate '45000' set message_text = 'refused'");
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Error occured during Deleting... "));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_EQ(one(L("select concat((select count(*) from twslh), ' ', (select count(*) from zlgr), ' ', (select count(*) from olgr))")),
              L("1 3 1"));
    ok("drop trigger olgr_refuse");
    responder.clear();
    responder.push(msg::Answer::No);
    l->deleteEntry();
    EXPECT_EQ(one(L("select count(*) from twslh")), L("1"));
    EXPECT_EQ(responder.shown().first().text, L("Are You Sure?"));
    EXPECT_EQ(responder.shown().first().title, L("ZAV:Alert"));
    responder.push(msg::Answer::Yes);
    l->deleteEntry();
    // Of the three ledger rows the one of book 6 is left, hence 0, 1 and 0.
    EXPECT_EQ(one(L("select concat((select count(*) from twslh), ' ', (select count(*) from zlgr), ' ', (select count(*) from olgr))")),
              L("0 1 0"));
    EXPECT_EQ(listed(l.get()), QString());
}

TEST_F(FeltNotesTest, TheProposalFollowsTheLatestNoteOfEveryBranch)
{
    // The cases build on one another: each adds to or deletes from the notes the earlier ones
    // left, so their order matters.
    const struct {
        int crdtype;
        std::function<void()> notes;
        qint64 number;
        QDate date;
    } cases[] = {
        {1, [] {}, 1, {}},
        {1, [this] { note(1, 1, "20240510", "5", BHARAT, ANAND, 2); note(2, 1, "20240502", "20"); }, 6, QDate(2024, 5, 10)},
        // Vouchers count the working year's only.
        {2, [this] { note(3, 2, "20240601", "9"); note(4, 2, "20250415", "50"); note(5, 2, "20240601", "11", BHARAT, 0, 2); }, 12,
         QDate(2024, 6, 1)},
        {2, [this] { ok("delete from twslh where crdtype = '2' and `date` < '20250101'"); }, 1, {}},
    };
    // In the third case vouchers 9 and 11 share the latest date within the year, and the higher
    // number wins, giving 12; voucher 50 of April 2025 is passed over. The last case deletes all
    // but that one, so the count starts again at 1 with no date.
    for (const auto& c : cases) {
        c.notes();
        auto e = entry(c.crdtype);
        EXPECT_EQ(e->proposedNumber(), c.number) << c.crdtype;
        EXPECT_EQ(e->control<txt>(e->kind().number)->text().trimmed(), QString::number(c.number));
        EXPECT_EQ(e->control<txt>(L("date"))->value().toDate(), c.date) << c.crdtype << ' ' << c.number;
    }
    // A voucher dated after the year is saved, and the next proposal passes over it.
    auto e = entry(2);
    // The entry accepts a date past the end of the year. The voucher is stored as number 1, and
    // since it does not count for this year, the next proposal is 1 again.
    type(e.get(), "date", L("15/04/2025"));
    type(e.get(), "onamt", L("0.01"));
    party(e.get(), "drmas", BHARAT);
    ASSERT_TRUE(e->cmdsave());
    EXPECT_EQ(one(L("select concat(`date`, ' ', trim(slno), ' ', cast(onamt as char)) from twslh where `date` = '20250415' and slno = '1'")),
              L("20250415 1 0.01"));
    EXPECT_EQ(e->proposedNumber(), 1);
}

TEST_F(FeltNotesTest, SavingPostsTheFeltNoteRowsInOneStepInEveryEra)
{
    const struct {
        const char* name;
        int crdtype;
        const char* amt, *disc, *slno;
        QStringList rows;
    } cases[] = {
        {"claim with discount", 1, "1500", "25.50", "",
         {L("2:1500.00:C:0:0:1:CLM:1, BHARAT:it's C:\\felt"), L("2:25.50:C:2:0:1:DIS 0 BN B-7:it's C:\\felt"),
          L("21:-25.50:D:2:0:1:DIS 0, ANAND:"), L("1:-1500.00:D:0:1:1:CLM:1, ANAND:")}},
        {"claim without discount", 1, "800", "0", "44",
         {L("2:800.00:C:0:44:1:CLM:1, BHARAT:it's C:\\felt"), L("1:-800.00:D:0:1:1:CLM:1, ANAND:")}},
        {"discount voucher", 2, "", "99.99", "",
         {L("1:99.99:C:2:1::DIS 1 BN B-7:"), L("21:-99.99:D:2:1::DIS 1, BHARAT:")}},
    };
    // The same rows are expected with GSTAPPLY off and on, since these notes post the same way
    // under either setting.
    for (bool gst : {false, true}) {
        setSetting(L("GSTAPPLY"), SettingValue::yesNo(gst));
        for (const auto& c : cases) {
            ok("delete from twslh");
            ok("delete from zlgr");
            auto e = entry(c.crdtype);
            type(e.get(), "date", L("10/05/2024"));
            if (*c.amt) type(e.get(), "amt", QLatin1String(c.amt));
            type(e.get(), "onamt", QLatin1String(c.disc));
            if (c.crdtype == 1) type(e.get(), "slno", QLatin1String(c.slno));
            // The blanks around the text are typed on purpose: the table and the ledger must hold
            // B-7 without them.
            type(e.get(), "psno", L(" B-7 "));
            party(e.get(), "drmas", BHARAT);
            if (c.crdtype == 1) {
                party(e.get(), "crmas", ANAND);
                // The apostrophe and the backslash both have a meaning inside an SQL text. They
                // would end or alter the value if they were not escaped, so reading the remark
                // back unchanged tests the way the statement is built.
                type(e.get(), "remark", L("it's C:\\felt"));
            }
            ASSERT_TRUE(e->cmdsave()) << c.name << responder.texts().join(u'|').toStdString();
            // After a save the screen has already moved on to the next note, so the uid is looked
            // up in the table, which holds just this one.
            const QString uid = one(L("select max(uid) from twslh"));
            EXPECT_EQ(ledger(uid.toLongLong()), c.rows) << c.name << " gst " << gst;
            EXPECT_EQ(one(L("select cast(sum(amt) as char) from zlgr")), L("0.00")) << c.name;
            EXPECT_EQ(one(L("select count(*) from olgr")), L("0"));
            EXPECT_EQ(one(QStringLiteral("select concat_ws('|', crdtype, `date`, trim(bn), trim(slno), psno, remark, id_mbrnch, amt) "
                                         "from twslh where uid = %1").arg(uid)),
                      c.crdtype == 1 ? QStringLiteral("1|20240510|1|%1|B-7|it's C:\\felt|1|%2.00")
                                           .arg(*c.slno ? QLatin1String(c.slno) : L("0"), QLatin1String(c.amt))
                                     : L("2|20240510||1|B-7||1|0.00"))
                << c.name;
            // The screen stands ready for the next note.
            EXPECT_EQ(e->proposedNumber(), 2) << c.name;
            // An edit shows and keeps the texts as typed.
            auto x = entry(c.crdtype, uid.toLongLong());
            EXPECT_EQ(x->control<txt>(L("psno"))->text(), L("B-7"));
            if (c.crdtype == 1) {
                EXPECT_EQ(x->control<txt>(L("remark"))->text(), L("it's C:\\felt"));
            }
            // Saving the note again unchanged must replace its ledger rows and not add to them:
            // the same rows are expected, not twice as many.
            ASSERT_TRUE(x->cmdsave());
            EXPECT_EQ(ledger(uid.toLongLong()), c.rows) << c.name << " edited";
            EXPECT_EQ(one(QStringLiteral("select concat(remark, '|', psno) from twslh where uid = %1").arg(uid)),
                      c.crdtype == 1 ? L("it's C:\\felt|B-7") : L("|B-7"));
        }
    }
}

TEST_F(FeltNotesTest, AZeroAmountOrARefusedPostingKeepsTheDatabaseAsItWas)
{
    auto e = entry(1);
    // A discount of 50 does not make up for a zero claim amount. The untouched voucher below is
    // refused as well, and neither attempt leaves a row.
    type(e.get(), "amt", L("0"));
    type(e.get(), "onamt", L("50"));
    party(e.get(), "drmas", BHARAT);
    party(e.get(), "crmas", ANAND);
    EXPECT_FALSE(e->cmdsave());
    EXPECT_EQ(responder.texts(), QStringList{L("Amount is zero")});
    auto v = entry(2);
    EXPECT_FALSE(v->cmdsave());
    EXPECT_EQ(one(L("select count(*) from twslh")), L("0"));

    // A refused third row: no new claim; an edited claim keeps its row and ledger.
    type(e.get(), "amt", L("700"));
    type(e.get(), "onamt", L("0"));
    ASSERT_TRUE(e->cmdsave());
    const qint64 uid = one(L("select uid from twslh")).toLongLong();
    const QStringList before = ledger(uid);
    // The pattern asks for a comma after DIS. The party's discount row has none, but the row on
    // account 21 reads like 'DIS 0, ANAND', so the refusal comes at the third insert, when the
    // claim and two ledger rows have already been written.
    ok("create trigger zlgr_refuse before insert on zlgr for each row "
       "if new.desa like 'DIS %,%' then signal sqlstate '45000' set message_text = 'refused'; end if");
    // The first round tries a new claim, the second a change of the stored one. After both there
    // must be one claim of 700.00 without discount and its ledger as before, not the 900 and 10
    // typed here.
    for (qint64 edited : {qint64(-99), uid}) {
        responder.clear();
        auto x = entry(1, edited);
        type(x.get(), "amt", L("900"));
        type(x.get(), "onamt", L("10"));
        party(x.get(), "drmas", BHARAT);
        party(x.get(), "crmas", ANAND);
        EXPECT_FALSE(x->cmdsave());
        EXPECT_EQ(responder.texts(), (QStringList{L("Error in Posting Ledger of Party Discount"), L("Error occured during Ledger Posting")}));
        EXPECT_EQ(one(L("select concat(count(*), ' ', sum(amt), ' ', sum(onamt)) from twslh")), L("1 700.00 0.00"));
        EXPECT_EQ(ledger(uid), before);
    }
}

TEST_F(FeltNotesTest, ThePrintFillsACopyOfTheBooksTemplateWithValues)
{
    // Without a file name the print still puts its question first and then reports the missing
    // file, which gives the two messages below. The empty return value tells the caller that no
    // copy was made.
    ok("update mbook set filename = '' where id = 5");
    // The remark looks like a formula on purpose. It has to reach the sheet as text, or the
    // workbook would show 2 in its place.
    ok("insert into twslh (uid, crdtype, `date`, bn, id_mas, id_drcode, id_mbrnch, id_mbook, amt, netamt, onamt, remark, remarkb) "
       "values (1, '1', '20240510', '12', 1, 2, 1, 5, 1234.5, 1234.5, 10, '=1+1', 'SHORT WIDTH')");
    auto l = list(1);
    EXPECT_TRUE(l->printClaim().isEmpty());
    EXPECT_EQ(responder.texts(), (QStringList{L("Print Direct"), L("Printing File doesnot exist")}));
    EXPECT_EQ(responder.shown().first().title, L("ZAV:Error"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));

    ok("update mbook set filename = 'claim.xlsx' where id = 5");
    const QByteArray tpl = digest(template_());
    responder.clear();
    // The question is whether to print directly. No opens the filled copy for viewing; the Yes at
    // the end of the test sends it to the printer.
    responder.push(msg::Answer::No);
    const QString copy = l->printClaim();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(responder.opened(), QStringList{copy});
    EXPECT_TRUE(responder.printed().isEmpty());
    // The values are written into the copy, so the template's hash must be the same as before the
    // print.
    EXPECT_EQ(digest(template_()), tpl);
    auto wb = xlReadWorkbook(copy, nullptr);
    ASSERT_TRUE(wb);
    const struct {
        // Cells are found by their defined names. The amount is compared as a number and the date
        // as text, and the name and address are those of id_drcode, ANAND. The amount in words is
        // the first line that ntw gives for a width of 80.
        const char* name;
        XlValue value;
    } cells[] = {{"compnm", XlValue("SHREE FELTS")}, {"compad1", XlValue("12 MARKET ROAD")}, {"compad2", XlValue("RING ROAD")},
                 {"compCT1", XlValue("SURAT")}, {"bn", XlValue("12")}, {"amt", XlValue(Decimal::fromString(L("1234.50")))},
                 {"DATE", XlValue("10/05/2024")}, {"pname", XlValue("ANAND")}, {"padd1", XlValue("GIDC")}, {"PCITY", XlValue("VAPI")},
                 {"aword", XlValue(ntw(Decimal::fromString(L("1234.50")), 80).w1)}};
    for (const auto& c : cells) EXPECT_TRUE(wb->value(QLatin1String(c.name)) == c.value) << c.name << ' ' << wb->value(QLatin1String(c.name)).text.toStdString();
    EXPECT_TRUE(wb->value(L("padd2")).text.isEmpty());
    XlSheet* hdata = wb->sheet(L("hdata"));
    ASSERT_TRUE(hdata);
    EXPECT_TRUE(hdata->value(55, 2) == XlValue("=1+1"));
    EXPECT_TRUE(hdata->value(56, 2) == XlValue("SHORT WIDTH"));
    QTemporaryDir out;
    const QString pdf = out.filePath(L("claim.pdf"));
    QString why;
    // Converting the copy shows what a reader would see on paper: the remark still appears as
    // =1+1, so it was not calculated on the way.
    ASSERT_TRUE(xlConvertToPdf(copy, pdf, &why)) << why.toStdString();
    zavtest::keepFirstPage(pdf, L("claim"));
    const QString text = zavtest::squeezed(zavtest::readPdf(pdf).text);
    for (const char* w : {"SHREE FELTS", "CREDIT NOTE", "ANAND", "GIDC", "VAPI", "10/05/2024", "1234.50", "=1+1", "SHORT WIDTH", "THOUSAND"})
        EXPECT_TRUE(text.contains(QLatin1String(w), Qt::CaseInsensitive)) << w << '\n' << text.toStdString();

    responder.clear();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(l->printClaim().isEmpty());
    EXPECT_EQ(responder.printed().size(), 1);
}

TEST_F(FeltNotesTest, ALedgerLineOpensItsNotesEntryAfterTheEditRight)
{
    // This test needs the real entries, because the drill-down has to open one, change it and save
    // it.
    registerFeltNoteScreens();
    note(1, 1, "20240510", "3", BHARAT, ANAND, 1, "500");
    note(2, 2, "20240510", "4");
    // The helper gives a voucher no discount amount, and one of zero would be refused when the
    // entry is saved below.
    ok("update twslh set onamt = 20 where uid = 2");
    // The hand-over as the entry sees it (the router gives the record back when it closes).
    static QString handed;
    // The handler is set up before openSourceVoucher is called, since that call runs the entry as
    // a modal dialog and does not return until it closes. What the handler sees is kept in a
    // static, which a lambda without captures can still reach.
    zavtest::whenModal<ffp_noteadd>([](ffp_noteadd* e) {
        g_opened << e->objectName();
        const HandOver& h = handover();
        handed = h.bksub + h.menuid1 + h.bk1 + (h.LedgerEditMode ? L(" ledger edit") : QString());
        e->control<txt>(L("amt"))->setText(L("650"));
        e->cmdsave();
    });
    EXPECT_TRUE(openSourceVoucher(1, BOOK));
    EXPECT_EQ(g_opened, QStringList{L("ffp_claimadd")});
    EXPECT_EQ(one(L("select cast(amt as char) from twslh where uid = 1")), L("650.00"));
    // The claim was inserted directly and had no ledger rows, so both rows come from the save made
    // inside the dialog.
    EXPECT_EQ(ledger(1).size(), 2);
    EXPECT_EQ(handed, L("DVCffpdiscvchO ledger edit"));

    zavtest::whenModal<ffp_noteadd>([](ffp_noteadd* e) {
        g_opened << e->objectName();
        e->cmdsave();
    });
    EXPECT_TRUE(openSourceVoucher(2, BOOK));
    EXPECT_EQ(g_opened.last(), L("ffp_discvadd"));
    EXPECT_EQ(ledger(2).size(), 2);

    // Without the right the user is asked for an authorisation; No opens nothing.
    ok("update udata set lv = 2 where fcd = 'crdrdealer'");
    g_opened.clear();
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_FALSE(openSourceVoucher(1, BOOK));
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_TRUE(responder.sawText(L("Get Authorization ?")));

    // The rest fills a voucher entry for the picture; it is not saved.
    auto e = entry(2);
    type(e.get(), "onamt", L("150.00"));
    type(e.get(), "psno", L("INV 1042"));
    party(e.get(), "drmas", BHARAT);
    shot(e.get(), "ffp_discvadd.png", QSize(1000, 320));
}
