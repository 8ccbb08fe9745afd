// The inventory check list on the real server: the missing invoice, packing slip and party job
// numbers of a book over the working year and every branch, and the menu that opens them; and the
// entry tax register.
#include "connection.h"
#include "screenshot.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "resultset.h"
#include "registry.h"
#include "reportcells.h"
#include "rptinvcheck.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Literals go through UTF-8 here, both as SQL and as expected text.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Added to a failed View check, this shows which messages the screen gave, which is usually the
// reason for the refusal.
std::string said(const msg::Responder& r) { return r.texts().join(u'|').toStdString(); }

std::string rows(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}

// Looks for a cell whose whole text matches, anywhere in the last report. Trailing blanks count,
// and the position is not checked.
bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

using Rows = QVector<QVector<qint64>>;

// Five books are stored and each test adds its own vouchers. A test picks a book in the choice
// list, calls the list's onLeave to have the number range proposed, and compares lastRows() with
// the gaps it left in the numbers.
class InventoryCheck : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"tslsh", "tslsl", "topenh", "tpurh", "mbook"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The year is kept before it is overwritten, because the context outlives the test;
        // TearDown puts it back.
        keepYear = {ctx().dtbegfyr, ctx().dtendfyr};
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The trailing blank in 'SALES A ' is there to show that names are trimmed in the titles.
        // The PUR book must not turn up in any of the choice lists.
        ok(Q("INSERT INTO mbook (id, name, book) VALUES (1, 'SALES A ', 'SLI'), (2, 'SALES B', 'SLI'), (3, 'JOB A', 'PJR'), "
             "(4, 'PURCHASE', 'PUR'), (5, 'SALES EMPTY', 'SLI')"));
    }
    void TearDown() override
    {
        // The tests register screens whose factories hold a reference to a local list. They have
        // to go before another test can open one, as that list is gone once the test body ends.
        clearScreens();
        ctx().dtbegfyr = keepYear.first;
        ctx().dtendfyr = keepYear.second;
        setSetting(Q("COSTCENTER"), SettingValue::yesNo(false));
        DbTest::TearDown();
    }
    // Types a range over the proposed one, as a user could after leaving the book list.
    void range(MissingNumbers& s, int from, int to)
    {
        s.fromBox()->setValue(QVariant::fromValue(Decimal(from)));
        s.toBox()->setValue(QVariant::fromValue(Decimal(to)));
    }
    static qint64 bound(txt* b) { return numOf(b->value()).toLongLong(); }
    // The books a check offers.
    QStringList offered(const MissingMember& m)
    {
        QStringList names;
        EXPECT_GE(db()->forEachRow(m.choiceSql, [&names](const RawRow& r) { names << r.text(1).trimmed(); }), 0);
        return names;
    }
    // Exactly one workbook is expected, so a test that views more than once must clear the folder
    // before it calls this again. On a wrong count the path is empty and the failure is already
    // recorded.
    QString workbook() const
    {
        const QStringList w = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
        EXPECT_EQ(w.size(), 1) << w.join(u' ').toStdString();
        return w.size() == 1 ? folder.path() + QStringLiteral("/excel/") + w[0] : QString();
    }
    QPair<QDate, QDate> keepYear;
    zavtest::ReportFolder folder;
};

TEST_F(InventoryCheck, MissingInvoices)
{
    // Book 1's bills of the year: 1, 2 twice (one by another branch), "4A" read as 4, "X9" as 0,
    // and 7; 5 only last year, 6 only in book 2.
    ok(Q("INSERT INTO tslsh (id_mbook, date, bn, id_mbrnch) VALUES (1, '20240402', '1', 5), (1, '20240403', ' 2', 5), "
         "(1, '20240501', '2', 2), (1, '20240601', '4A', 5), (1, '20240602', 'X9', 5), (1, '20250331', '7', 5), "
         "(1, '20240331', '5', 5), (2, '20240701', '6', 5)"));
    MissingNumbers s(missingBillsMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Bills"));
    // There are no dates to choose on this screen; the period is the working year from the
    // context.
    EXPECT_EQ(s.dateRange(), nullptr);
    EXPECT_EQ(bound(s.fromBox()), 1);
    // The widest range stands in the boxes until a book has been chosen and left.
    EXPECT_EQ(bound(s.toBox()), 999999);
    ASSERT_TRUE(s.choiceList());
    EXPECT_EQ(offered(missingBillsMember()), (QStringList{Q("SALES A"), Q("SALES B"), Q("SALES EMPTY")}));

    // Leaving the list proposes the book's range of the year; "X9" counts as 0 and proposes 1.
    s.choiceList()->setSeleval(1);
    ASSERT_TRUE(s.choiceList()->onLeave);
    // Called directly in place of moving the focus out of the list.
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 1);
    // The 7 is dated 31/03/2025, the last day of the year, so that day belongs to the range.
    EXPECT_EQ(bound(s.toBox()), 7);
    ASSERT_TRUE(s.view()) << said(responder);
    // From 1 to 7 the book has 1, 2, 4 and 7. The 5 is dated one day before the year and the 6
    // belongs to book 2, so neither fills its gap; the second 2 changes nothing.
    EXPECT_EQ(s.lastRows(), (Rows{{3, 5, 6}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Invoice List (SALES A)")));
    int headings = 0;
    // The heading stands over six columns, and all of them are printed although there are only
    // three numbers.
    for (const ReportCell& c : s.lastCells()) headings += c.celldata == Q("Invoice No");
    EXPECT_EQ(headings, 6);

    // As PDF: portrait, one page, the title.
    zavtest::PdfFacts f = workbookPdf(workbook(), "missingbills");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(Q("Missing Invoice List (SALES A)"))) << f.text.toStdString();

    // Nothing missing.
    folder.clear();
    // The workbook and messages of the first run are removed, so the checks below see only what
    // this View does.
    responder.clear();
    // Both 1 and 2 exist, so there is nothing to print; this is reported as information, not as an
    // error, and no workbook is written.
    range(s, 1, 2);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Missing Bills found for the given range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Info"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Information);
    EXPECT_TRUE(folder.written().isEmpty());

    // An empty book proposes 0 and 0; View refuses the range and goes back to "Inv. From".
    responder.clear();
    // The window is shown because the focus is checked below.
    s.show();
    s.choiceList()->setSeleval(5);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 0);
    EXPECT_EQ(bound(s.toBox()), 0);
    // The focus is put on the other box first, so finding it on the first box afterwards proves
    // that View moved it.
    s.toBox()->setFocus();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Enter Proper Invoice No. Range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_EQ(s.focusWidget(), s.fromBox());
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(InventoryCheck, NoBookToChoose)
{
    // The books go before the screens are built, since this is about a list with nothing in it
    // from the start.
    ok(Q("DELETE FROM mbook"));
    for (const MissingMember& m : {missingBillsMember(), missingSlipMember(), missingPartyJobMember()}) {
        responder.clear();
        MissingNumbers s(m);
        EXPECT_FALSE(s.view());
        // The messages are cleared before the screen is built, so this single message covers
        // building and View together.
        ASSERT_EQ(responder.shown().size(), 1) << m.objectName.toStdString();
        EXPECT_EQ(responder.shown()[0].text, Q("Error in Book List"));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
        EXPECT_TRUE(folder.written().isEmpty());
    }
}

TEST_F(InventoryCheck, MissingPackingSlipsBySource)
{
    // Challans of book 1: slips 1 and 3; its sale lines carry bales 1, 2 (twice) and 5.
    ok(Q("INSERT INTO topenh (id_mbook, date, psno) VALUES (1, '20240402', '1'), (1, '20240405', '3'), (2, '20240405', '2');"
         "INSERT INTO tslsl (id_mbook, date, baleno) VALUES (1, '20240402', '1'), (1, '20240402', '2'), (1, '20240403', '2'), "
         "(1, '20240409', '5'), (1, '20240309', '4')"));
    MissingNumbers s(missingSlipMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Packing Slips"));
    EXPECT_EQ(s.source(), 1);
    auto* direct = s.findChild<QRadioButton*>(Q("optSource_2"));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->text(), Q("Direct Sale Feeding"));
    s.choiceList()->setSeleval(1);
    s.choiceList()->onLeave();
    // Source 1 reads the challans, where the highest slip of book 1 is 3.
    EXPECT_EQ(bound(s.toBox()), 3);
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_EQ(s.lastRows(), (Rows{{2}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Packing Slip No List (SALES A)")));
    EXPECT_TRUE(hasCell(s, Q("Packing Slip No")));

    // Changing the source afterwards changes only the numbers read.
    s.chooseSource(2);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.lastRows(), (Rows{{3}}));
    // Left again with the sale lines chosen: their range.
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 1);
    EXPECT_EQ(bound(s.toBox()), 5);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.lastRows(), (Rows{{3, 4}}));
}

TEST_F(InventoryCheck, MissingPartyJobReferences)
{
    // Number 2 is used in book 1, which is not a PJR book, and so stays missing in book 3.
    ok(Q("INSERT INTO tpurh (id_mbook, date, slno) VALUES (3, '20240402', 1), (3, '20240405', 4), (1, '20240405', 2)"));
    MissingNumbers s(missingPartyJobMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Party JOB for Process"));
    EXPECT_EQ(offered(missingPartyJobMember()), (QStringList{Q("JOB A")}));
    s.choiceList()->setSeleval(3);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.toBox()), 4);
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_EQ(s.lastRows(), (Rows{{2, 3}}));
    // This title fills two cells, the text with its trailing blank and the book's name, unlike the
    // single title cell of the other two checks.
    EXPECT_TRUE(hasCell(s, Q("Missing Party Job for Process Reference No List ")));
    EXPECT_TRUE(hasCell(s, Q("(JOB A)")));
    EXPECT_TRUE(hasCell(s, Q("Ref. No")));
}

TEST_F(InventoryCheck, MenuRows)
{
    // button(i) gives null after the last row, which ends the loop. Hidden rows are skipped, so
    // the list is what a user sees.
    const auto captions = [](const ReportMenu& m) {
        QStringList c;
        for (int i = 0; m.button(i); ++i)
            if (!m.button(i)->isHidden()) c << m.button(i)->text();
        return c;
    };
    {
        rptinvcheck m;
        EXPECT_EQ(m.windowTitle(), Q("Inventory Check List"));
        EXPECT_TRUE(m.flashCaption());
        EXPECT_EQ(captions(m), (QStringList{Q("Missing Bills List"), Q("Missing Packing Slip List"), Q("Missing Party Job Process List")}));
    }
    // The first menu is out of scope by now; the setting is checked on one built after the change,
    // which has three more rows.
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    rptinvcheck m;
    EXPECT_EQ(captions(m).mid(3), (QStringList{Q("Missing Unit Challan List"), Q("Missing Batch Card List"), Q("Missing Meter Report List")}));
    // Each check opens, closed as soon as it shows.
    QStringList opened;
    // Empty dialogs take the place of the real checks and note their path, so the test sees what a
    // row opens without running that screen. The path is captured by value because the loop
    // variable changes.
    for (const char* path : {"forms\\invr\\rptmissingbills", "forms\\invr\\cost\\rptmissingunitch", "forms\\invr\\cost\\rptmissingbatch"})
        registerScreen(Q(path), [&opened, path] {
            auto d = std::make_unique<QDialog>();
            opened << Q(path);
            // The dialog closes itself as soon as an event loop runs, so press() can return
            // without a user. With the dialog as context, the timer is dropped if the dialog is
            // deleted first.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return std::unique_ptr<QDialog>(std::move(d));
        });
    for (int i : {0, 3, 4}) EXPECT_TRUE(m.press(i)) << i << said(responder);
    EXPECT_EQ(opened, (QStringList{Q("forms\\invr\\rptmissingbills"), Q("forms\\invr\\cost\\rptmissingunitch"),
                                   Q("forms\\invr\\cost\\rptmissingbatch")}));
    // Row 5, the meter report, is shown in the menu but has no screen registered; pressing it must
    // give the message and return false.
    EXPECT_FALSE(m.press(5));
    EXPECT_TRUE(responder.sawText(Q("is not part of this system"))) << said(responder);
}

} // namespace

#include "acregister.h"
#include "branchselect.h"
#include "daterange.h"
#include "registeretax.h"
#include <QCheckBox>

namespace {

// Four vouchers differ in transporter, debit account, additions and tax flag, so that one view of
// April shows which of them are listed and how the totals are formed. The party and debit filters
// are then tried on the same data.
class EntryTax : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"toprh", "mas", "mtpt", "mbrnch"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        keepBranch = ctx().branchcode;
        // The branch matches the one stored on the vouchers; the old code is put back in TearDown
        // because the context is shared.
        ctx().branchcode = Q("5");
        // Voucher 3 has additions of 60 + 40, so its tax is 2 percent of 2000, which is 40. Its
        // transporter 7 and debit account 3 are in no master. Voucher 4 has a tax amount but flag
        // 0.
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING');"
             "INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (8, 'Mehta', 'Mumbai'), (9, 'Freight A/c', 'Surat');"
             "INSERT INTO mtpt (id, name) VALUES (1, 'ROADLINES');"
             // uid, date, bn, bill, party, transporter, debit, branch, flag, additions, rate, tax
             "INSERT INTO toprh (uid, date, bn, billamt, id_mas, id_mtpt, id_drcode, id_mbrnch, etaxyn, etcharg, etcharg1, etrate, etaxamt) VALUES "
             "(1, '20240410', 'B1', 10000, 5, 1, 9, 5, 1, 0, 0, 2, 200), "
             "(2, '20240411', 'B2', 5000, 8, 0, 9, 5, 1, 0, 0, 2, 100), "
             "(3, '20240412', 'B3', 1900, 5, 7, 3, 5, 1, 60, 40, 2, 40), "
             "(4, '20240412', 'B4', 9000, 5, 1, 9, 5, 0, 10, 0, 2, 180)"));
    }
    void TearDown() override
    {
        clearScreens();
        ctx().branchcode = keepBranch;
        DbTest::TearDown();
    }
    void period(registeretax& s, const QDate& from, const QDate& to)
    {
        s.dateRange()->setRange(from, to);
    }
    QString workbook() const
    {
        const QStringList w = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
        EXPECT_EQ(w.size(), 1) << w.join(u' ').toStdString();
        return w.size() == 1 ? folder.path() + QStringLiteral("/excel/") + w[0] : QString();
    }
    QString keepBranch;
    zavtest::ReportFolder folder;
};

TEST_F(EntryTax, EveryTaxedVoucherWithTotals)
{
    registeretax s;
    EXPECT_EQ(s.windowTitle(), Q("Entry Tax Register"));
    // Totals for the month are 10000 + 5000 + 1900 = 16900, plus additions of 100, which makes
    // 17000 with tax of 340. Voucher 4 would add 9000 and 180 if the flag were not read.
    period(s, QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(s.view()) << said(responder);
    // The voucher without a transporter and the one whose transporter is not in the master are
    // listed; the one without the flag never.
    EXPECT_EQ(shownRows(s, Q("DATE")),
              (QVector<QStringList>{
                  {Q("10/04/24"), Q("B1"), Q("Shah"), Q("Surat"), Q("ROADLINES"), Q("10000.00"), Q("2.00"), QString(), Q("10000.00"), Q("200.00")},
                  {Q("11/04/24"), Q("B2"), Q("Mehta"), Q("Mumbai"), QString(), Q("5000.00"), Q("2.00"), QString(), Q("5000.00"), Q("100.00")},
                  {Q("12/04/24"), Q("B3"), Q("Shah"), Q("Surat"), QString(), Q("1900.00"), Q("2.00"), Q("100.00"), Q("2000.00"), Q("40.00")},
                  {Q("Total"), QString(), QString(), QString(), QString(), Q("16900.00"), QString(), Q("100.00"), Q("17000.00"), Q("340.00")}}))
        << rows(shownRows(s, Q("DATE")));
    EXPECT_TRUE(hasCell(s, Q("ENTRY TAX REGISTER")));
    // Without a filter the line under the title is a lone full stop; the filter texts are added
    // after it, as the second view shows.
    EXPECT_TRUE(hasCell(s, Q(".")));
    zavtest::PdfFacts f = workbookPdf(workbook(), "entrytax");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_TRUE(f.landscape);
    // The text is squeezed before the search, so the spacing of the PDF's text does not decide the
    // result.
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"ENTRY TAX REGISTER", "FROM :01/04/2024 Upto 30/04/2024", "17000.00", "340.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();

    // Party and debit account together: only vouchers meeting both, both named in the title.
    s.partyTick()->setChecked(true);
    s.partyList()->setSeleval(5);
    s.debitTick()->setChecked(true);
    s.debitList()->setSeleval(9);
    // A period of one day also changes the title line, from "FROM ... Upto" to "AS ON DATE".
    period(s, QDate(2024, 4, 10), QDate(2024, 4, 10));
    folder.clear();
    ASSERT_TRUE(s.view()) << said(responder);
    // Voucher 1, which has party 5 and debit account 9, and the total row.
    EXPECT_EQ(shownRows(s, Q("DATE")).size(), 2);
    EXPECT_EQ(shownRows(s, Q("DATE")).value(0).value(1), Q("B1"));
    EXPECT_TRUE(hasCell(s, Q(". Party wise : Shah Debit A/c Wise : Freight A/c")));
    EXPECT_TRUE(hasCell(s, Q("AS ON DATE : 10/04/2024")));

    // Nothing in the period.
    folder.clear();
    responder.clear();
    // No voucher is dated in May. The folder and messages were cleared just before, so an old
    // workbook cannot be taken for a new one.
    period(s, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());
}

} // namespace

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// The screens on the desktop, for tests/forms/invr/screenshot-invcheck.sh: the whole display, so
// the window manager's frame shows.
TEST_F(InventoryCheck, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    const auto picture = [](QWidget* w, const char* name) { zavtest::displayShot(w, name); };
    // With this on, the menu's picture includes the three cost centre rows as well.
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    rptinvcheck menu;
    picture(&menu, "rptinvcheck.png");
    MissingNumbers bills(missingBillsMember());
    // Choosing a book fills the list for the picture; without the onLeave call no range is
    // proposed, so the boxes keep their first values.
    bills.choiceList()->setSeleval(1);
    picture(&bills, "rptmissingbills.png");
    MissingNumbers slips(missingSlipMember());
    slips.choiceList()->setSeleval(1);
    picture(&slips, "rptmissingslip.png");
    MissingNumbers jobs(missingPartyJobMember());
    jobs.choiceList()->setSeleval(3);
    picture(&jobs, "rptmissingpjr.png");
    registeretax tax;
    picture(&tax, "registeretax.png");
    acregister registers;
    picture(&registers, "acregister.png");
}

} // namespace

#include "handover.h"

namespace {

TEST_F(InventoryCheck, RegistersMenu)
{
    // The business type lives in the shared context and is changed several times below, so it is
    // kept here and put back after each part.
    const int keepType = ctx().busstype;
    // Each screen opened records its path and the run type it would read, and closes.
    QStringList opened;
    for (const char* path : {"forms\\invr\\ffp_salereg", "forms\\invr\\registerSales", "forms\\invr\\registerpur", "forms\\invr\\register_scr",
                             "forms\\invr\\register_sdr", "forms\\invr\\cost\\registerunitchallan"})
        registerScreen(Q(path), [&opened, path] {
            auto d = std::make_unique<QDialog>();
            // The run type is read while the dialog is being made, so an entry such as
            // "registerpur=PCR" proves that the menu set it before opening the screen. One screen
            // can serve several rows, and the run type is what tells them apart.
            opened << Q(path) + u'=' + handover().runType;
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return std::unique_ptr<QDialog>(std::move(d));
        });
    {
        acregister m;
        EXPECT_EQ(m.windowTitle(), Q("Reports"));
        ASSERT_TRUE(m.flashCaption());
        EXPECT_FALSE(m.buttonByCaption(Q("Unit Wise Sales Challan Register")));
        ASSERT_TRUE(m.buttonByCaption(Q("&Goods Return  (Credit Note From Supplier)")));
        // Rows are found by their full caption, including the "&" of the shortcut, so a new row in
        // the menu does not shift the test. An unknown caption is recorded as a failure of its
        // own.
        const auto press = [&m](const char* caption) {
            for (int i = 0; m.button(i); ++i)
                if (m.button(i)->text() == Q(caption)) return m.press(i);
            ADD_FAILURE() << caption;
            return false;
        };
        ctx().busstype = 1;
        EXPECT_TRUE(press("&Sales Register"));
        EXPECT_TRUE(press("&Purchase Register"));
        EXPECT_TRUE(press("&Goods Return  (Credit Note From Supplier)"));
        EXPECT_TRUE(press("Credit Note to Party Register"));
        EXPECT_TRUE(press("Debit Note to Party (A/c Posting)"));
        EXPECT_TRUE(press("Debit Note to Party Register (Memo)"));
        // The same menu is used again with another type, so the type is read when the button is
        // pressed and not when the menu is built. Type 7 has no sales register to open.
        ctx().busstype = 7;
        responder.clear();
        EXPECT_FALSE(press("&Sales Register"));
        EXPECT_TRUE(responder.sawText(Q("is not part of this system"))) << said(responder);
    }
    ctx().busstype = keepType;
    // The last entry shows SALE right after SCD, so that row sets its own run type and does not
    // keep the one before it.
    EXPECT_EQ(opened, (QStringList{Q("forms\\invr\\registerSales=SALE"), Q("forms\\invr\\registerpur=PUR"),
                                   Q("forms\\invr\\registerpur=PCR"), Q("forms\\invr\\register_scr=SCR"), Q("forms\\invr\\register_scr=SCD"),
                                   Q("forms\\invr\\register_sdr=SALE")}));
    // A felt-finishing company: its own register, no run type set.
    opened.clear();
    // SALE is still in the handover from the presses above. It is emptied so that the "=" with
    // nothing after it proves this row leaves the run type alone.
    handover().runType.clear();
    ctx().busstype = 4;
    {
        acregister felt;
        EXPECT_TRUE(felt.press(0));
    }
    ctx().busstype = keepType;
    EXPECT_EQ(opened, (QStringList{Q("forms\\invr\\ffp_salereg=")}));
    // The unit challan row was absent from the first menu and appears on one built with the
    // setting on; TearDown turns the setting off again.
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    acregister m;
    ASSERT_TRUE(m.buttonByCaption(Q("Unit Wise Sales Challan Register")));
}

} // namespace
