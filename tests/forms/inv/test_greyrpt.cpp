// The grey reports of the process house on a real company-year database: the entry's proposals,
// net rate, duplicate test (two desktops at once included), the loop and the refused update; the
// list's filters, searches, linked reports, delete and print; the two mode choices of the menu.
#include "screenshot.h"
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dispatch.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "greyrpt.h"
#include "handover.h"
#include "lookups.h"
#include "menuhooks.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <thread>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The cells of a written workbook, each with its type, row by row.
struct Cell {
    // A default Cell, with both strings empty, stands for a column the workbook skipped, so
    // positions within a row stay true to the sheet.
    QString text, type;
};
// Streams through the XML and returns what it has read so far. A file that can't be opened gives
// an empty list, and broken XML ends the loop early, so callers check the row count before they
// index.
QVector<QVector<Cell>> readCells(const QString& path)
{
    QVector<QVector<Cell>> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return rows;
    QXmlStreamReader x(&f);
    int col = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"Row") {
            rows.append(QVector<Cell>());
            col = 0;
        } else if (x.name() == u"Cell") {
            const QString index = x.attributes().value(QStringLiteral("ss:Index")).toString();
            // Columns count from 1. A cell without ss:Index follows its neighbour; one with it
            // jumps: after column 2, an index of 5 leaves columns 3 and 4 to be padded with empty
            // cells.
            col = index.isEmpty() ? col + 1 : index.toInt();
        } else if (x.name() == u"Data" && !rows.isEmpty()) {
            const QString type = x.attributes().value(QStringLiteral("ss:Type")).toString();
            while (rows.last().size() < col) rows.last().append(Cell());
            // The type had to be taken beforehand, because readElementText moves the reader past
            // the start tag. Cells without data at the end of a row are not stored, so a row can
            // be shorter than the heading row.
            rows.last()[col - 1] = {x.readElementText(), type};
        }
    }
    return rows;
}

// Gives each test empty tables, two parties (1, 2), two qualities (8, 9) and freshly registered
// screens. Tests insert rows by SQL, open the entry or the list through the helpers, and then
// compare the stored rows and the message boxes caught by the responder.
class GreyReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        openDeleteWindow(3600);
        // The tests compare exact row counts and proposed numbers, so leftovers in these tables
        // would change their results.
        for (const char* t : {"tjgrpt", "mas", "mprd", "tslsh", "udata", "mbook"}) ok(QStringLiteral("delete from %1").arg(L(t)));
        ok("insert into mbook (id, book, name, bktype) values (4, 'PJR', 'JOB RECEIVED', 1)");
        ok("insert into mas (id, name, add1, city) values (1, 'BHARAT', 'RING ROAD', 'SURAT'), (2, 'ANAND', 'GIDC', 'VAPI')");
        ok("insert into mprd (id, name, pack) values (8, 'RAYON', 'BALE'), (9, 'COTTON', 'ROLL')");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'jgreyrpt', 1)");
        // Static, so func() runs once for the whole test process and not again for each test.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        handover().menuid1 = L("jgreyrpt");
        clearScreens();
        registerGreyReportScreens();
        responder.clear();
    }
    // The trigger is dropped here and not in the test that creates it, so it also goes when that
    // test stops at a failed assertion. Left in place it would refuse later updates of tjgrpt. The
    // base class comes last because the drop still uses db().
    void TearDown() override
    {
        (void)db()->exec(L("drop trigger if exists refuse_tjgrpt"));
        clearScreens();
        csetupClose();
        DbTest::TearDown();
    }
    QTemporaryDir dir;
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // A report: uid, date, number, L.R., party, quality, branch, linked invoice.
    void report(int uid, const char* date, int rptno, int slip = 0, int party = 1, int product = 8, int branch = 1, int invoice = 0)
    {
        // Writes straight to the table, past the checks of addGreyReport, so a test can set up
        // rows such as one with an unknown party. The amounts agree with each other: 50 less 10
        // percent is 45. An invoice of 0 means the report is not linked.
        ok(QStringLiteral("insert into tjgrpt (uid, `date`, rptno, slipno, id_mas, id_mprd, id_mbrnch, uid_invuid, pcs, meter, grate, less, rate) "
                          "values (%1, '%2', %3, %4, %5, %6, %7, %8, 4, 412.50, 50, 10, 45)")
               .arg(QString::number(uid), QLatin1String(date), QString::number(rptno), QString::number(slip), QString::number(party),
                    QString::number(product), QString::number(branch), QString::number(invoice)));
    }
    // The form gets its arguments through the shared handover(), so they are set before it is
    // built and loaded. A uid of -99 opens a new report in add mode; another uid opens that stored
    // report for editing.
    std::unique_ptr<greyrptadd> entry(qint64 uid = -99, QObject* host = nullptr)
    {
        HandOver& h = handover();
        h.uid21 = uid;
        h.addmode21 = uid == -99;
        h.callFromForm1 = host;
        auto e = std::make_unique<greyrptadd>();
        e->load();
        return e;
    }
    // The rows are read once here. A test that inserts reports afterwards has to call refreshList
    // itself before the list shows them.
    std::unique_ptr<greyrpt> list()
    {
        handover().menuid1 = L("jgreyrpt");
        auto s = std::make_unique<greyrpt>();
        s->refreshList();
        return s;
    }
    // Report numbers in the order shown, so comparisons also check the sorting. ResultSet rows
    // count from 1, and a missing result set gives an empty list.
    QStringList listed(greyrpt* s)
    {
        QStringList out;
        ResultSet* r = s->rows();
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, L("crptno")).toString().trimmed();
        return out;
    }
    // Sends real key presses so that the box reacts as it does to a user; selecting everything
    // first makes the text replace the old value instead of adding to it.
    static void type(QLineEdit* box, const char* text)
    {
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(text));
    }
};

TEST_F(GreyReports, ProposalsFollowTheLatestDateThenTheHighestNumberOfEveryBranch)
{
    auto e = entry();
    EXPECT_EQ(e->rptBox->text(), L("1"));
    EXPECT_TRUE(e->dateBox->value().toDate().isNull());
    e->dateBox->setValue(QDate(2024, 5, 2));
    e->partyList->setSeleval(1);
    e->markaList->setSeleval(8);
    type(e->meterBox, "100.00");
    ASSERT_TRUE(e->save());
    // The loop: the next proposal from the report just saved, party and quality kept.
    EXPECT_EQ(e->rptBox->text(), L("2"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 5, 2));
    EXPECT_EQ(e->meterBox->text(), L("0.00"));
    EXPECT_EQ(lookupId(e->partyList), 1);
    // The new row gets branch 1 and no invoice, and its book stays 0 although book 4 exists.
    // Joining the columns in SQL keeps the decimals as the server writes them.
    EXPECT_EQ(one(L("select concat(rptno, '|', id_mbrnch, '|', uid_invuid, '|', id_mbook, '|', meter) from tjgrpt")), L("1|1|0|0|100.00"));

    ok("delete from tjgrpt");
    // Reports 7 and 5 share the latest date, 1 June, so the next number is 7 + 1 = 8. Number 30 is
    // higher but older and doesn't count, while 7 counts although it belongs to branch 2.
    report(1, "20240601", 7, 0, 2, 9, 2);
    report(2, "20240601", 5);
    report(3, "20240401", 30);
    e = entry();
    EXPECT_EQ(e->rptBox->text(), L("8"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 6, 1));
}

TEST_F(GreyReports, NetRateFollowsGrossRateAndLess)
{
    struct Case { const char* grate; const char* less; const char* rate; };
    // Less is a percentage: 80.00 less 2.50 percent takes off 2.00 and leaves 78.00.
    const Case cases[] = {{"50.00", "10.00", "45.00"}, {"50.00", "0", "50.00"}, {"80.00", "2.50", "78.00"}};
    auto e = entry();
    for (const Case& c : cases) {
        type(e->grateBox, c.grate);
        type(e->lessBox, c.less);
        EXPECT_EQ(e->rateBox->text(), QLatin1String(c.rate)) << c.grate << " less " << c.less;
        type(e->rateBox, "1");
        EXPECT_EQ(e->rateBox->text(), QLatin1String(c.rate)) << "a typed rate is replaced";
    }
}

TEST_F(GreyReports, DuplicateNumbersAreRefusedOnAddOnly)
{
    report(1, "20240401", 5, 0, 2, 9, 2);  // another branch, party and quality
    report(2, "20240402", 6);
    auto e = entry();
    e->show();
    // hasFocus is true only in the active window, so the focus check below depends on this.
    QApplication::setActiveWindow(e.get());
    type(e->rptBox, "5");
    e->partyList->setSeleval(1);
    e->markaList->setSeleval(8);
    EXPECT_FALSE(e->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Duplicate Report No."));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_TRUE(e->rptBox->hasFocus());
    EXPECT_EQ(e->rptBox->text(), L("5"));
    EXPECT_EQ(one(L("select count(*) from tjgrpt")), L("2"));

    // Changing report 2 to number 5 is accepted, although report 1 already has it; the count of 2
    // below shows both rows.
    auto edit = entry(2);
    type(edit->rptBox, "5");
    EXPECT_TRUE(edit->save());
    EXPECT_EQ(one(L("select count(*) from tjgrpt where rptno = 5")), L("2"));
}

TEST_F(GreyReports, ASaveWithoutPartyAsksForItAndStoresNothing)
{
    report(1, "20240401", 3);
    // Runs the same check for a new report and for stored report 1, since adding and updating take
    // different routes.
    for (const qint64 uid : {qint64(-99), qint64(1)}) {
        auto e = entry(uid);
        e->show();
        QApplication::setActiveWindow(e.get());
        e->partyList->chooseNone();
        e->markaList->setSeleval(8);
        type(e->meterBox, "100.00");
        responder.clear();
        EXPECT_FALSE(e->save()) << uid;
        ASSERT_FALSE(responder.shown().isEmpty()) << uid;
        EXPECT_EQ(responder.shown().last().text, L("Select Party")) << uid;
        EXPECT_EQ(responder.shown().last().title, L("ZAV:Error")) << uid;
        EXPECT_TRUE(e->partyList->isAncestorOf(QApplication::focusWidget())) << uid;
        EXPECT_EQ(e->meterBox->text(), L("100.00")) << uid;
        // Lists uid, meter and party of every row. A wrongly added report would appear as a second
        // item, and a wrongly stored edit would show 100.00 in place of 412.50.
        EXPECT_EQ(one(L("select group_concat(concat_ws(':', uid, meter, id_mas)) from tjgrpt")), L("1:412.50:1")) << uid;
    }
    // Calls the storing functions without the form, to show that they refuse a missing party
    // themselves and don't depend on the form's own check.
    GreyReport r;
    r.rptno = 9;
    r.product = 8;
    EXPECT_EQ(addGreyReport(ctx().compcn, r).message, kGreyNoParty);
    r.uid = 1;
    EXPECT_EQ(updateGreyReport(ctx().compcn, r).message, kGreyNoParty);
    EXPECT_EQ(one(L("select count(*) from tjgrpt")), L("1"));
}

TEST_F(GreyReports, TwoDesktopsSavingOneNumberStoreOne)
{
    // A connection of its own is needed: on the first one, the second save would run inside the
    // open transaction and not compete with it.
    const int other = zavtest::openConnection(ctx().compdatabase);
    GreyReport r;
    r.date = QDate(2024, 4, 5);
    r.rptno = 5;
    r.party = 1;
    r.product = 8;
    r.branch = 1;
    // This desktop holds its save open; the other one must wait for it and then see its number.
    ASSERT_GE(db()->begin(), 0);
    ASSERT_TRUE(addGreyReport(ctx().compcn, r).ok);
    GreyResult second;
    std::thread two([&] { second = addGreyReport(other, r); });
    // Gives the other thread time to reach its save while the first is still uncommitted. Without
    // a wait on the first save, it would not see number 5 and would store it a second time.
    QTest::qWait(400);
    ASSERT_GE(db()->commit(), 0);
    // The thread writes its result into second, so it must have ended before that is read.
    two.join();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message, kGreyDuplicate);
    EXPECT_EQ(one(L("select count(*) from tjgrpt where rptno = 5")), L("1"));
    Connection::close(other);
}

TEST_F(GreyReports, LinkedReportsAreKeptAndFreeOnesAskBeforeTheDelete)
{
    ok("insert into tslsh (uid, bn, `date`) values (70, 'S-12', '20240610')");
    report(1, "20240401", 1, 0, 1, 8, 1, 70);
    report(2, "20240402", 2);
    auto s = list();
    // Edit and delete are both stopped by a single message. For a linked report the delete
    // therefore never gets as far as asking for confirmation.
    for (auto command : {&greyrpt::editEntry, &greyrpt::deleteEntry}) {
        ASSERT_TRUE(s->chooseId(1));
        responder.clear();
        ((*s).*command)();
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().last().text, L("Report Linked In Invoice "));
        EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    }
    EXPECT_EQ(s->detail(L("txtinvbn"))->text(), L("S-12"));
    EXPECT_EQ(s->detail(L("txtinvdate"))->text(), L("10/06/2024"));
    zavtest::shot(s.get(), "greyrpt-list.png");   // tests/forms/inv/screenshot-greyrpt.sh

    ASSERT_TRUE(s->chooseId(2));
    EXPECT_TRUE(s->detail(L("txtinvbn"))->text().isEmpty());
    responder.clear();
    s->deleteEntry();   // No, the default
    EXPECT_EQ(responder.shown().last().text, L("Are You Sure?"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Alert"));
    EXPECT_EQ(one(L("select count(*) from tjgrpt where uid = 2")), L("1"));
    // Taken by an adjustment on another desktop after the list was read.
    ok("update tjgrpt set uid_invuid = 70 where uid = 2");
    responder.clear();
    // The list has not been read again and still holds report 2 as free, so the refusal has to
    // come from the current row in the database.
    s->deleteEntry();
    EXPECT_EQ(responder.shown().last().text, L("Report Linked In Invoice "));
    EXPECT_EQ(deleteGreyReport(ctx().compcn, 2).message, kGreyLinked);
    ok("update tjgrpt set uid_invuid = 0 where uid = 2");
    responder.clear();
    // The answer is queued before the call, because the question is asked and answered inside
    // deleteEntry.
    responder.push(msg::Answer::Yes);
    s->chooseId(2);
    s->deleteEntry();
    EXPECT_EQ(one(L("select count(*) from tjgrpt where uid = 2")), L("0"));
    // No refreshList is called here: the delete itself must bring the list up to date.
    EXPECT_EQ(listed(s.get()), QStringList{L("1")});
}

TEST_F(GreyReports, AnEditKeepsTheLotColumnsTheLinkAndTheBook)
{
    report(1, "20240401", 3);
    // The test changes only meter and party in the form, so these values must come through the
    // save untouched.
    ok("update tjgrpt set bn = 'B-9', bndt = '20240330', id_mmarka = 6, lotno = 'L-44', mtrwt = 0.125, uid_recuid = 812, id_mbook = 4 where uid = 1");
    auto e = entry(1);
    EXPECT_EQ(e->rateBox->text(), L("45.00"));
    type(e->meterBox, "500.25");
    e->partyList->setSeleval(2);
    ASSERT_TRUE(e->save());
    // concat_ws leaves out nulls, so a column reset to null would shorten the text and fail the
    // comparison too.
    EXPECT_EQ(one(L("select concat_ws('|', meter, id_mas, bn, bndt, id_mmarka, lotno, mtrwt, uid_recuid, id_mbook, uid_invuid) from tjgrpt")),
              L("500.25|2|B-9|20240330|6|L-44|0.125|812|4|0"));
}

TEST_F(GreyReports, ARefusedUpdateKeepsTheRowAndTheTypedValues)
{
    report(1, "20240401", 3);
    // Makes the server itself reject the update, after the form's own checks have passed. Its
    // message text must reach the user.
    ok("create trigger refuse_tjgrpt before update on tjgrpt for each row "
       "signal sqlstate '45000' set message_text = 'reports are closed'");
    auto e = entry(1);
    type(e->meterBox, "999.00");
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(L("reports are closed")));
    EXPECT_EQ(one(L("select concat(meter) from tjgrpt")), L("412.50"));
    EXPECT_EQ(e->meterBox->text(), L("999.00"));
}

TEST_F(GreyReports, FilterSearchesAndBranch)
{
    report(1, "20240401", 1, 11, 1, 8);
    report(2, "20240301", 2, 12, 1, 9);    // before the year
    report(3, "20240501", 3, 13, 2, 8);
    report(4, "20240502", 4, 14, 1, 8, 2); // another branch
    report(5, "20240503", 5, 15, 9, 8);    // no such party
    auto s = list();
    // The window is not shown in this test, so the two lists are set up by hand before ids are
    // chosen in them.
    s->partyList->init();
    s->partyList->onInitproc();
    s->productList->init();
    s->productList->onInitproc();
    s->partyList->setSeleval(1);
    s->productList->setSeleval(8);
    struct Case { bool enable, party, product; QStringList rows; };
    // The rows come in date order: 2 (March), 1 (April), 3 (May). With the filter off, the ticked
    // boxes have no effect. Report 2 is also of party 1, but it is dated before the year and is
    // expected to drop out once the party filter applies. Reports 4 and 5 never appear.
    const Case cases[] = {
        {false, true, true, {L("2"), L("1"), L("3")}},
        {true, false, false, {L("2"), L("1"), L("3")}},
        {true, true, false, {L("1")}},
        {true, false, true, {L("1"), L("3")}},
        {true, true, true, {L("1")}},
    };
    for (const Case& c : cases) {
        s->byParty->setChecked(c.party);
        s->byProduct->setChecked(c.product);
        s->enableFilter->setChecked(c.enable);
        s->refreshList();
        EXPECT_EQ(listed(s.get()), c.rows) << c.enable << c.party << c.product;
    }
    s->enableFilter->setChecked(false);
    struct Find { txt* box; const char* text; bool (greyrpt::*fn)(); const char* message; qint64 id; };
    // The order matters: a failed search must leave the current row where the search before it put
    // it, hence the pairs 3 3, 1 1 and 2 2. The failing values all belong to report 4, which
    // exists but lies in another branch.
    const Find finds[] = {
        {s->srchDate, "01/05/2024", &greyrpt::findDate, nullptr, 3},
        {s->srchDate, "02/05/2024", &greyrpt::findDate, "Date Not Found", 3},
        {s->srchRpt, "1", &greyrpt::findReport, nullptr, 1},
        {s->srchRpt, "4", &greyrpt::findReport, "Report No. Not Found", 1},
        {s->srchSlip, "12", &greyrpt::findSlip, nullptr, 2},
        {s->srchSlip, "14", &greyrpt::findSlip, "Report No. Not Found", 2},
    };
    for (const Find& f : finds) {
        responder.clear();
        f.box->setText(QLatin1String(f.text));
        EXPECT_EQ(((*s).*f.fn)(), f.message == nullptr) << f.text;
        if (f.message) {
            EXPECT_TRUE(responder.sawText(QLatin1String(f.message))) << f.text;
        }
        EXPECT_EQ(s->currentId(), f.id) << f.text;
    }
}

TEST_F(GreyReports, PrintWritesTheListedReports)
{
    zavtest::ReportFolder folder;
    ASSERT_TRUE(folder.ready());
    auto s = list();
    EXPECT_FALSE(s->print());
    EXPECT_EQ(responder.shown().last().text, L("No Transaction"));
    EXPECT_TRUE(folder.written().isEmpty());

    ok("insert into tslsh (uid, bn, `date`) values (70, 'S-12', '20240610')");
    report(1, "20240401", 1, 11);
    report(2, "20240402", 2, 12, 2, 9, 1, 70);
    // The list was read while the table was empty, so without this the print would again find
    // nothing.
    s->refreshList();
    QString file;
    ASSERT_TRUE(s->print(&file));
    const auto rows = readCells(file);
    auto texts = [](const QVector<Cell>& r) {
        QStringList t;
        for (const Cell& c : r) t << c.text;
        return t;
    };
    QStringList all;
    int head = -1;
    for (int i = 0; i < rows.size(); ++i) {
        all << texts(rows[i]).join(u'|');
        // The heading row is found by its first cell, so the test doesn't depend on how many title
        // lines stand above it.
        if (texts(rows[i]).value(0) == u"DATE") head = i;
    }
    EXPECT_TRUE(all.contains(L("Grey Report"))) << qPrintable(all.join(u'\n'));
    EXPECT_TRUE(all.contains(L("From 01/04/2024 To 31/03/2025"))) << qPrintable(all.join(u'\n'));
    ASSERT_GE(head, 0);
    EXPECT_EQ(texts(rows[head]), QStringList({L("DATE"), L("REPORT"), L("L.R.NO."), L("THAN"), L("METER"), L("RATE"), L("PARTY"),
                                              L("MARKA"), L("B.N"), L("Date")}));
    // Both report rows must exist before they are indexed: head + 1 is the report of 1 April, head
    // + 2 the linked one of 2 April.
    ASSERT_GT(rows.size(), head + 2);
    const auto& linked = rows[head + 2];
    EXPECT_EQ(texts(linked).mid(0, 3), QStringList({L("02/04/2024"), L("2"), L("12")}));
    // Compared as a number, so the written form may be 412.5 or 412.50; the type check makes sure
    // the cell is a number and not text.
    EXPECT_EQ(linked.value(4).text.toDouble(), 412.5);
    EXPECT_EQ(linked.value(4).type, L("Number"));
    EXPECT_EQ(linked.value(5).type, L("Number"));
    EXPECT_EQ(texts(linked).mid(6), QStringList({L("ANAND"), L("COTTON"), L("S-12"), L("10/06/2024")}));
    // value() gives an empty cell when the row ends before the invoice column, so a blank cell and
    // an absent one both pass.
    EXPECT_TRUE(texts(rows[head + 1]).value(8).isEmpty());
}

TEST_F(GreyReports, TheMenuEntryOpensTheListOrTheLotWiseList)
{
    QString opened;
    registerScreen(L("forms\\inv\\greyrpt"), [&opened]() -> std::unique_ptr<QDialog> {
        opened = handover().menuid1;
        return nullptr;
    });
    ctx().utypesup = 1;
    menuHooks().settingOn = [](const QString& n) { return setting(n).toBool(); };
    menuHooks().settingNumber = [](const QString& n) { return setting(n).toInt(); };
    setSetting(L("JOBSTKTYPE"), SettingValue::number(Decimal(1)));
    setSetting(L("GMTRCOSTLOT"), SettingValue::yesNo(false));
    menurun(L("jgreyrpt"));
    EXPECT_EQ(opened, L("jgreyrpt"));
    // Cleared so that the second run can prove the ordinary list was not opened. Only GMTRCOSTLOT
    // changes between the two runs, so that setting alone decides which list appears.
    opened.clear();
    QString lotList;
    registerScreen(L("forms\\inv\\invmtr_lotrpt"), [&lotList]() -> std::unique_ptr<QDialog> {
        lotList = handover().menuid1;
        return nullptr;
    });
    setSetting(L("GMTRCOSTLOT"), SettingValue::yesNo(true));
    menurun(L("jgreyrpt"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(lotList, L("jgreyrpt")) << qPrintable(responder.texts().join(u'\n'));
}

TEST_F(GreyReports, EntryPicture)
{
    report(1, "20240401", 3);
    auto e = entry(1);
    zavtest::shot(e.get(), "greyrpt-entry.png");
    EXPECT_EQ(e->rptBox->text(), L("3"));
}

} // namespace
