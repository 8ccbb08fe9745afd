// The voucher and memo print screens on a real company-year database: the list's order and
// heads by subtype, the pages' marks and messages, the order of a selected run, per-bale
// transport copies, the text layout's bytes and their raw send, and the memo screen's filter.
// Workbook outputs are seen through a recording writer registered under the writer's name.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invprint.h"
#include "printroute.h"
#include "printselect.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Decodes its bytes as UTF-8, unlike the helper of the order search tests.
QString S(const char* s) { return QString::fromUtf8(s); }

// What one recorded output saw.
struct Output {
    // Taken from the header set at the time of output, so a copy printed per bale shows its
    // changed number, such as 21-A.
    QString bn;
    qint64 uid = 0;
    // The copy number counts from 1. The line count is that of the set PrintFll, and 0 also when
    // there is no such set.
    int copy = 0, lines = 0;
    QString label, perInc;
    QList<qint64> accounts;   // the ids the account set "mas" held, in its order
};

// Sets up one book for each kind of document and registers a recorder in place of the workbook
// writers. A test opens a screen with open(), marks vouchers, prints, and then reads either the
// recorded outputs or the BILL.PRN file.
class PrintScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(S("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // Vouchers dated before April 2024 fall outside the year in use and are expected to stay
        // off the lists.
        setToday(QDate(2024, 6, 15));
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "tslsh", "tslsl", "tslsh2", "tslsld", "tgdih", "tgdil", "tpzrh",
                              "tdrnh", "tdrnl"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The invtype column selects the route: 2 goes to a registered writer, 1 to a text layout,
        // and book 8 is switched to 3 in one test. Book 3 also has a transport format, "tpt", used
        // when transport copies are printed.
        ok("insert into mbook (id, book, name, type, bktype, invtype, filename, tpttype, tptfilenm) values "
           "(3, 'SL', 'SALES', 'S', 1, 2, 'bill', 2, 'tpt'), (4, 'GD', 'GOODS DESPATCH', 'P', 1, 2, 'gd', 0, ''), "
           "(5, 'DN', 'DEBIT NOTE', 'S', 1, 2, 'dn', 0, ''), (6, 'OR', 'ORDERS', 'S', 1, 2, 'ord', 0, ''), "
           "(7, 'DRM', 'INTEREST MEMO', 'O', 0, 2, 'memo', 0, ''), (8, 'TX', 'TEXT SALES', 'S', 1, 1, 'billtext', 0, '')");
        // BHAVANI alone has a transport percentage, 2.5, so the question about it comes up just
        // for that party.
        ok("insert into mas (id, name, city, tptperc) values (10, 'AMBIKA TEX', 'SURAT', 0), (11, 'BHAVANI', 'VAPI', 2.5), "
           "(12, 'CAF\xC3\x89 ROYAL', 'PUNE', 0)");
        ok("insert into mtpt (id, name) values (1, 'ROADWAYS')");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        setSetting(S("DMPPRINTER"), SettingValue::text(S("dotmatrix")));
        printroute::clearWriters();
        outputs.clear();
        // One recorder serves the five writer names, so the tests do not depend on which of them a
        // document type uses.
        for (const char* w : {"BILLPRINT", "ordprint", "drnoteprint", "gdprint", "memoWorkbook"})
            printroute::registerWriter(QLatin1String(w), [this](const printroute::Values& v, QString*) {
                // The sets are read inside the writer because they belong to the output in
                // progress; the account set, for one, is gone once a run has ended.
                ResultSet* h = rs(S("PrintFlh"));
                ResultSet* l = rs(S("PrintFll"));
                h->first();
                QList<qint64> accounts;
                // A run may leave no account set at all, which is recorded as an empty list.
                if (ResultSet* m = rs(S("mas")))
                    for (int i = 1; i <= m->rowCount(); ++i) accounts << m->valueAt(i, S("id")).toLongLong();
                outputs.append({h->text(S("bn")), h->integer(S("uid")), v.CopyCount, l ? l->rowCount() : 0, v.DosOrigDup,
                                v.per_inc1.toString(2), accounts});
                // Reports the output as written, so that the run goes on to the next one.
                return true;
            });
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture and must be gone before it is.
        printroute::clearWriters();
        DbTest::TearDown();
    }

    // Opens a print screen as a list does: the hand-over and the list's header set on `uid`.
    std::unique_ptr<PrintSelect> open(const char* sub, qint64 book, qint64 uid, const QString& bn = {},
                                      const QString& date = {}, bool memo = false)
    {
        HandOver& h = handover();
        h.bkcode21 = QString::number(book);
        h.bkSub21 = QLatin1String(sub);
        // The voucher that "print current" works on; it need not be on the list.
        h.uid21 = uid;
        // Stands for the list's header record, whose number and date the screen reads when it
        // opens.
        ResultSet* head = local::create(S("head"), {{S("bn")}, {S("date")}});
        head->append({{S("bn"), bn}, {S("date"), date}});
        // One class serves both screens; the definition passed in makes it the voucher or the memo
        // screen.
        auto s = std::make_unique<PrintSelect>(memo ? invdrprintDef() : invprintDef());
        // Load() comes before Init(). A fatal ASSERT cannot be used in a function that returns a
        // value, hence EXPECT.
        EXPECT_TRUE(s->Load());
        s->Init();
        return s;
    }
    // Inserts a sales voucher whose number also serves as its serial number, with agent 1,
    // transporter 1 and an amount of 100. The defaults are the sales book 3 and party 10.
    void sale(qint64 uid, const char* bn, const char* date, qint64 book = 3, qint64 party = 10)
    {
        ok(QStringLiteral("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, netamt) "
                          "values (%1, '%2', '%2', '%3', %4, 1, %5, 1, 1, 100)")
               .arg(QString::number(uid), QLatin1String(bn), QLatin1String(date), QString::number(book), QString::number(party)));
    }
    // The uids of the list in its own order, which the marks and the selected runs are compared
    // with.
    QList<qint64> order() const
    {
        QList<qint64> out;
        ResultSet* l = rs(S("invWiseList"));
        for (int i = 1; l && i <= l->rowCount(); ++i) out << l->valueAt(i, S("uid")).toLongLong();
        return out;
    }
    QList<qint64> printedUids() const
    {
        QList<qint64> out;
        for (const Output& o : outputs) out << o.uid;
        return out;
    }
    static txt* box(PrintSelect& s, const char* name) { return s.findChild<txt*>(QLatin1String(name)); }
    // Puts a layout where the text output looks for it, as a .json file under "formats" in the
    // data directory. The file is flushed and closed when f goes out of scope.
    void writeLayout(const char* name, const QByteArray& json)
    {
        QDir(dir.path()).mkpath(S("formats"));
        QFile f(dir.filePath(S("formats/") + QLatin1String(name) + S(".json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    QByteArray billPrn() const
    {
        QFile f(dir.filePath(S("BILL.PRN")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QTemporaryDir dir;
    QList<Output> outputs;
};

// ---- the list and its heads ----

struct OrderCase {
    const char* sub;
    qint64 book;
    // A complete insert statement, run just before the screen is opened for this case.
    const char* rows;
    // The first uid is also the one handed over as the current voucher.
    QList<qint64> expected;
    const char* numberHeads;
    const char* dateHeads;
};

// Opens the voucher screen once per subtype and compares the order of its list and the headings of
// the number and date pages.
TEST_F(PrintScreenTest, ListOrderAndHeadsBySubtype)
{
    const OrderCase cases[] = {
        // SLI: the bill number's value, highest first, then the date, latest first.
        {"SLI", 3,
         "insert into tslsh (uid, bn, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (1, '5', '20240501', 3, 1, 10, 1), "
         "(2, '12', '20240401', 3, 1, 10, 1), (3, '12', '20240601', 3, 1, 10, 1), (4, '9', '20230601', 3, 1, 10, 1)",
         {3, 2, 1}, "Inv.No,Date,Amount,Party,City, Sel.", "Inv.No,Date,Amount,Party,City, Sel.,Transport"},
        // PGD: the serial number.
        {"PGD", 4,
         "insert into tgdih (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (1, 'L1', 3, '20240601', 4, 1, 10, 1), "
         "(2, 'L2', 10, '20240401', 4, 1, 10, 1), (3, 'L3', 2, '20240701', 4, 1, 10, 1)",
         {2, 1, 3}, "G.D. No,Date,Lot No,Party,City, Sel.", "G.D. No,Date,Lot No,Party,City, Sel.,Transport"},
        // SDR: the serial number, with no transporter asked for.
        {"SDR", 5,
         "insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (21, 'A', '4', '20240601', 5, 1, 10, 0), "
         "(22, 'B', '11', '20240401', 5, 1, 10, 0)",
         {22, 21}, "Inv.No,Date,Amount,Party,City, Sel.", "Inv.No,Date,Amount,Party,City, Sel.,Transport"},
        // PZR: the date, latest first.
        {"PZR", 6,
         "insert into tpzrh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (1, 'R1', '9', '20240401', 6, 1, 10, 1), "
         "(2, 'R2', '1', '20240901', 6, 1, 10, 1), (3, 'R3', '5', '20240601', 6, 1, 10, 1)",
         {2, 3, 1}, "Inv.No,Date,Amount,Party,City, Sel.", "Offer.No,Date,Ref. No,Party,City, Sel.,Transport"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.sub);
        // Rows of earlier cases stay in the tables. SLI and SDR share tslsh, so their uids differ
        // and the book id alone keeps the lists apart.
        ok(QLatin1String(c.rows));
        auto s = open(c.sub, c.book, c.expected.first());
        // For SLI, 12 comes before 5 because numbers are compared by value; as text 5 would lead.
        // The two vouchers numbered 12 follow by date, and the one of June 2023 is absent.
        EXPECT_EQ(order(), c.expected);
        EXPECT_EQ(s->pageList(0)->colhdng(), QLatin1String(c.numberHeads));
        EXPECT_EQ(s->pageList(1)->colhdng(), QLatin1String(c.dateHeads));
    }
}

TEST_F(PrintScreenTest, VoucherWithoutTransporterOrPartyStaysListedBlank)
{
    // Party 99 does not exist and the transporter is 0. The voucher must still be listed, so a
    // missing master row may not drop it.
    ok("insert into tslsh (uid, bn, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (1, '1', '20240501', 3, 1, 99, 0)");
    auto s = open("SLI", 3, 1, S("1"), S("20240501"));
    ASSERT_EQ(order(), (QList<qint64>{1}));
    EXPECT_EQ(rs(S("invWiseList"))->valueAt(1, S("name")).toString().trimmed(), QString());
}

// ---- the pages ----

TEST_F(PrintScreenTest, PageMessagesKeepMarksAndPutTheCursor)
{
    sale(1, "1", "20240501");
    sale(2, "2", "20240502");
    // With both masters empty the agent and transport pages have nothing to choose from, which
    // brings up their messages.
    ok("delete from magt");
    ok("delete from mtpt");
    auto s = open("SLI", 3, 1, S("1"), S("20240501"));
    s->show();
    // focusWidget() gives null unless a window of the application is active, so the cursor check
    // needs this.
    QApplication::setActiveWindow(s.get());
    ASSERT_TRUE(s->selectByNumber());
    ASSERT_EQ(s->marked().size(), 2);
    struct Case {
        bool (PrintSelect::*select)();
        const char* text;
        const char* focus;
    };
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(5)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(3)));
    box(*s, "txtDateUpto")->setValue(QDate(2024, 4, 30));
    // These dates are in order, so that the agent and transport pages fail for the missing choice
    // and not for their dates.
    box(*s, "txtAgtUpto")->setValue(QDate(2024, 6, 15));
    box(*s, "txtTptUpto")->setValue(QDate(2024, 6, 15));
    const Case cases[] = {
        {&PrintSelect::selectByNumber, "Inv. No Upto cant be less than Inv.No. From", "txtInvUpto"},
        {&PrintSelect::selectByDate, "Date Upto cant be less than Date From", "txtDateUpto"},
        {&PrintSelect::selectByAgent, "No Agent/S.Man Selected", "cboAgent"},
        {&PrintSelect::selectByTransport, "No Transport Selected", "cboTpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        responder.clear();
        EXPECT_FALSE((s.get()->*c.select)());
        ASSERT_EQ(responder.texts(), QStringList{QLatin1String(c.text)});
        EXPECT_EQ(responder.shown().first().title, S("ZAV:Error"));
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        const QString focused = f->objectName();
        const QString parent = f->parentWidget() ? f->parentWidget()->objectName() : QString();
        // The focus may rest on an editor inside the named control, so the parent's name counts
        // too.
        EXPECT_TRUE(focused == QLatin1String(c.focus) || parent == QLatin1String(c.focus)) << focused.toStdString();
        EXPECT_EQ(s->marked().size(), 2);
    }
    s->unselectAll();
    responder.clear();
    EXPECT_FALSE(s->printSelected());
    EXPECT_EQ(responder.texts(), QStringList{S("No Invoice selected to print")});
    s->hide();
}

// Selects numbers 1 to 5 where 3 and 5 do not exist: gaps are passed over without a message.
TEST_F(PrintScreenTest, GapsMarkExistingNumbersOnceAndADateSelectDropsThem)
{
    sale(1, "1", "20240401");
    sale(2, "2", "20240402");
    sale(4, "4", "20240404");
    sale(5, "4", "20240403");   // the same number again: only the first in list order counts
    sale(6, "6", "20240406");
    auto s = open("SLI", 3, 6, S("6"), S("20240406"));
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(1)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(5)));
    ASSERT_TRUE(s->selectByNumber());
    // Two vouchers carry number 4. The list puts the one of 4 April, uid 4, ahead of uid 5 of 3
    // April, and just that first one is marked.
    EXPECT_EQ(s->marked(), (QList<qint64>{4, 2, 1}));
    box(*s, "txtDateFrom")->setValue(QDate(2024, 4, 6));
    box(*s, "txtDateUpto")->setValue(QDate());   // an empty box is an open end
    ASSERT_TRUE(s->selectByDate());
    // A new selection replaces the marks instead of adding to them: from 6 April on there is one
    // voucher.
    EXPECT_EQ(s->marked(), (QList<qint64>{6}));
}

// The pages show the same vouchers in different orders, and a key pressed on one of them must mark
// the voucher itself, not a row number.
TEST_F(PrintScreenTest, SpaceOnAPageTableMarksTheListRow)
{
    sale(1, "1", "20240401", 3, 11);
    sale(2, "2", "20240402", 3, 10);
    auto s = open("SLI", 3, 2, S("2"), S("20240402"));
    s->enterPage(3);    // party-wise: AMBIKA first
    // Party-wise, AMBIKA's voucher 2 comes first although it was entered second.
    s->pageList(3)->list1()->setCurrentRow(0);
    QTest::keyClick(s->pageList(3)->list1(), Qt::Key_Space);
    EXPECT_EQ(s->marked(), (QList<qint64>{2}));
    s->pageList(2)->list1()->setCurrentRow(1);
    QTest::keyClick(s->pageList(2)->list1(), Qt::Key_Space);
    // Row 1 of this page is voucher 1. The marks come out in list order, 2 before 1, whichever
    // page they were set on.
    EXPECT_EQ(s->marked(), (QList<qint64>{2, 1}));
    // F10 takes off the marks of the whole list, not just that of the current row.
    QTest::keyClick(s->pageList(2)->list1(), Qt::Key_F10);
    EXPECT_TRUE(s->marked().isEmpty());
}

// marked() and the # signs in the list have to agree after each kind of change: single toggles, a
// selection by date and a list read again.
TEST_F(PrintScreenTest, MarksStayInListOrderThroughTogglesSelectsAndRereads)
{
    sale(1, "1", "20240401", 3, 11);
    sale(2, "2", "20240402", 3, 10);
    sale(3, "3", "20240403", 3, 11);
    auto s = open("SLI", 3, 3, S("3"), S("20240403"));
    ASSERT_EQ(order(), (QList<qint64>{3, 2, 1}));
    // The list's own marks, as its pages show them, in list order.
    const auto ticks = [] {
        QList<qint64> out;
        ResultSet* l = rs(S("invWiseList"));
        for (int i = 1; l && i <= l->rowCount(); ++i)
            if (l->valueAt(i, S("tik")).toString().trimmed() == u'#') out << l->valueAt(i, S("uid")).toLongLong();
        return out;
    };
    const auto toggle = [&](int page, int row) {
        s->pageList(page)->list1()->setCurrentRow(row);
        s->toggleCurrent(page);
    };
    toggle(0, 2);   // the last row first
    toggle(0, 0);
    // Row 2 was marked before row 0, yet the result follows the list.
    EXPECT_EQ(s->marked(), (QList<qint64>{3, 1}));
    EXPECT_EQ(ticks(), s->marked());
    s->enterPage(3);   // party-wise: 2 (AMBIKA) first
    toggle(3, 0);
    EXPECT_EQ(s->marked(), (QList<qint64>{3, 2, 1}));
    toggle(0, 0);   // a mark taken off
    EXPECT_EQ(s->marked(), (QList<qint64>{2, 1}));
    EXPECT_EQ(ticks(), s->marked());
    box(*s, "txtDateFrom")->setValue(QDate(2024, 4, 2));
    box(*s, "txtDateUpto")->setValue(QDate(2024, 4, 3));
    ASSERT_TRUE(s->selectByDate());
    // The dates take in vouchers 2 and 3: the mark on 1 goes and one on 3 comes back.
    EXPECT_EQ(s->marked(), (QList<qint64>{3, 2}));
    EXPECT_EQ(ticks(), s->marked());
    // A list read again has no marks, and a mark then is of the new list's row.
    sale(4, "4", "20240404");
    s->buildList();
    EXPECT_TRUE(s->marked().isEmpty());
    // The new voucher 4 now heads the list, so row 1 is voucher 3. Marks kept from the old rows
    // would point one voucher off.
    toggle(0, 1);
    EXPECT_EQ(s->marked(), (QList<qint64>{3}));
    EXPECT_EQ(ticks(), s->marked());
    ASSERT_TRUE(s->printSelected());
    EXPECT_EQ(printedUids(), (QList<qint64>{3}));
}

// ---- selected runs through a recording writer ----

TEST_F(PrintScreenTest, CopiesOfMarkedVouchersPrintFromTheBottomCopiesTogether)
{
    sale(1, "5", "20240401");
    sale(2, "7", "20240402");
    sale(3, "6", "20240403");
    auto s = open("SLI", 3, 2, S("7"), S("20240402"));
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(5)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(7)));
    ASSERT_TRUE(s->selectByNumber());
    // The list reads 7, 6, 5, so row 1 is number 6; the run has to skip it.
    s->pageList(0)->list1()->setCurrentRow(1);   // 6 unmarked again
    s->toggleCurrent(0);
    box(*s, "txtCopies")->setValue(QVariant::fromValue(Decimal(3)));
    ASSERT_TRUE(s->printSelected());
    QStringList bns;
    for (const Output& o : outputs) bns << o.bn + u'/' + QString::number(o.copy) + u'/' + o.label;
    // The label is the same on each of the three copies; the copy number alone tells them apart.
    EXPECT_EQ(bns, (QStringList{S("5/1/Orignal"), S("5/2/Orignal"), S("5/3/Orignal"), S("7/1/Orignal"), S("7/2/Orignal"),
                                S("7/3/Orignal")}));
    outputs.clear();
    box(*s, "txtCopies")->setValue(QVariant::fromValue(Decimal(0)));
    s->printSelected();
    EXPECT_TRUE(outputs.isEmpty());
    // No copies means no output, and the selection is kept for another try.
    EXPECT_EQ(s->marked(), (QList<qint64>{2, 1}));   // the marks stay
}

// The consignor row lives in a table of its own, tslsht, and is read per voucher: voucher 1 has
// one and voucher 2 none.
TEST_F(PrintScreenTest, AWorkbookRunReadsEachInvoicesConsignorRowWithItsSets)
{
    sale(1, "1", "20240401");
    sale(2, "2", "20240402");
    ok("delete from tslsht");
    ok("insert into tslsht (uid, is_consign, send_name) values (1, 1, 'SENDER')");
    QStringList seen;   // each output: its uid and the consignor rows beside its sets
    // Registered under the same name, this writer takes the place of the fixture's recorder for
    // this test. It fills a local variable, so it must not be called after the test has ended.
    printroute::registerWriter(S("BILLPRINT"), [&](const printroute::Values&, QString*) {
        ResultSet* h = rs(S("PrintFlh"));
        ResultSet* t = rs(S("PrintFlht"));
        h->first();
        QString rows;
        for (int i = 1; t && i <= t->rowCount(); ++i) rows += u' ' + t->valueAt(i, S("send_name")).toString();
        // A set without rows gives "2:" and a missing set "2 none", so the test can tell that
        // voucher 2 gets an empty set and not the row of voucher 1.
        seen << QString::number(h->integer(S("uid"))) + (t ? S(":") + rows : S(" none"));
        return true;
    });
    auto s = open("SLI", 3, 2, S("2"), S("20240402"));
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(1)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(2)));
    ASSERT_TRUE(s->selectByNumber());
    ASSERT_TRUE(s->printSelected());
    EXPECT_EQ(seen, (QStringList{S("1: SENDER"), S("2:")}));
    EXPECT_EQ(rs(S("PrintFlht")), nullptr);   // let go after each output
}

// The list and the current voucher are independent: printing the current one goes by the uid
// handed over, even when the year's list is empty.
TEST_F(PrintScreenTest, EmptyBookStillPrintsTheCurrentVoucher)
{
    sale(1, "5", "20230401");   // of another year: not listed
    auto s = open("SLI", 3, 1, S("5"), S("20230401"));
    EXPECT_EQ(order(), QList<qint64>{});
    // With nothing listed there is no highest number, and the box shows 0.
    EXPECT_EQ(box(*s, "txtInvUpto")->value().value<Decimal>(), Decimal(0));
    EXPECT_FALSE(s->printSelected());
    EXPECT_EQ(responder.texts(), QStringList{S("No Invoice selected to print")});
    ASSERT_TRUE(s->printCurrent());
    EXPECT_EQ(printedUids(), QList<qint64>{1});
}

// ---- transport copies ----

TEST_F(PrintScreenTest, PerBaleTransportCopyPrintsOneOutputABale)
{
    sale(1, "21", "20240501");
    // "B12" and "B12 " must count as one bale, which gives two outputs for three lines.
    ok("insert into tslsl (uid, baleno, id_mbook) values (1, 'B12', 3), (1, 'B7', 3), (1, 'B12 ', 3)");
    // DISTINCT without ORDER BY promises no order, so the test asks the server for the one it uses
    // instead of assuming B12 before B7.
    QStringList serverOrder;
    ASSERT_GE(Connection::get(ctx().compcn)->query(S("SELECT DISTINCT baleno FROM tslsl WHERE uid = 1"), S("bales")), 0);
    for (int i = 1; i <= rs(S("bales"))->rowCount(); ++i) serverOrder << rs(S("bales"))->valueAt(i, S("baleno")).toString().trimmed();
    // Read when the screen opens, so it is set before open(); it also switches the print file to
    // the book's transport format.
    handover().TptCopyPrint = true;
    auto s = open("SLI", 3, 1, S("21"), S("20240501"));
    EXPECT_TRUE(s->transportMode());
    EXPECT_EQ(s->printFile(), S("tpt"));
    s->findChild<QCheckBox*>(S("chkSepLr"))->setChecked(true);
    ASSERT_TRUE(s->printCurrent());
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[0].bn, S("21-A"));
    EXPECT_EQ(outputs[1].bn, S("21-B"));
    // Whichever bale comes first, B12 has two lines and B7 one.
    EXPECT_EQ(outputs[0].lines, serverOrder[0] == u"B12" ? 2 : 1);
    EXPECT_EQ(outputs[1].lines, serverOrder[1] == u"B12" ? 2 : 1);
    // A selected run has no bale to print by.
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(21)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(21)));
    ASSERT_TRUE(s->selectByNumber());
    responder.clear();
    outputs.clear();
    EXPECT_FALSE(s->printSelected());
    EXPECT_EQ(responder.texts(), QStringList{S("Separate L.R. per bale: use Print Current Invoice")});
    EXPECT_TRUE(outputs.isEmpty());
}

// The party's own percentage, 2.5, differs from the one typed, so the user is asked which to use.
// No keeps the typed 1.00 and Yes takes 2.50.
TEST_F(PrintScreenTest, TransportPercentageIsAskedAndNoKeepsTheBox)
{
    sale(1, "3", "20240501", 3, 11);
    handover().TptCopyPrint = true;
    auto s = open("SLI", 3, 1, S("3"), S("20240501"));
    box(*s, "txtPerInc")->setValue(QVariant::fromValue(Decimal(1)));
    responder.push(msg::Answer::No);
    ASSERT_TRUE(s->printCurrent());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().first().text, S("Print Transport copy with 2.50% Variant"));
    EXPECT_EQ(responder.shown().first().title, S("ZAV:Alert"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].perInc, S("1.00"));
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->printCurrent());
    // The outputs were not cleared after the first print, so the second one has index 1.
    EXPECT_EQ(outputs[1].perInc, S("2.50"));
}

// ---- text output (kind 1) ----

const QByteArray kBillLayout = R"({
  "codes": {"bold": "\u001bE", "unbold": "\u001bF", "ff": "\f"},
  "header": ["{#bold}{$DosOrigDup|c20}{#unbold}", "Bill {bn|l6}Dt {date|date} {PrintFlh.netamt|r10.2}"],
  "band": {"set": "PrintFll", "lines": ["{baleno|l6}{meter|r8.2}"]},
  "footer": ["Copy {$CopyCount} of {$NoCopies}{#ff}"]
})";

// Checks the text route byte by byte, then how many jobs are sent: one per output for the current
// voucher, one in all for a selected run.
TEST_F(PrintScreenTest, TextLayoutWritesBillPrnAndSendsItRaw)
{
    writeLayout("billtext", kBillLayout);
    sale(1, "8", "20240501", 8);
    sale(2, "9", "20240502", 8);
    ok("insert into tslsl (uid, baleno, meter, id_mbook) values (1, 'B1', 12.5, 8), (1, 'B2', 3, 8)");
    auto s = open("SLI", 8, 1, S("8"), S("20240501"));
    EXPECT_EQ(s->outputKind(), 1);
    ASSERT_TRUE(s->printCurrent());
    // The label has 7 characters centred in 20, with 6 blanks before and 7 after. The literals are
    // split after \x1b because E and F are hex digits and would be read as part of the escape.
    const QByteArray golden = "\x1b" "E      Orignal       \x1b" "F\r\n"
                              "Bill 8     Dt 01/05/2024     100.00\r\n"
                              "B1       12.50\r\n"
                              "B2        3.00\r\n"
                              "Copy 1 of 1\f\r\n";
    EXPECT_EQ(billPrn(), golden);
    EXPECT_EQ(responder.printed().size(), 1);
    // Two copies of the current voucher: one send an output; a selected run: one send in all.
    responder.clear();
    box(*s, "txtCopies")->setValue(QVariant::fromValue(Decimal(2)));
    ASSERT_TRUE(s->printCurrent());
    EXPECT_EQ(responder.printed().size(), 2);
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(8)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(9)));
    ASSERT_TRUE(s->selectByNumber());
    responder.clear();
    ASSERT_TRUE(s->printSelected());
    EXPECT_EQ(responder.printed().size(), 1);
    // Two vouchers with two copies each make four outputs, gathered in one file and sent as one
    // job.
    EXPECT_EQ(billPrn().count("Copy "), 4);
    // The preview shows the file and sends nothing.
    responder.clear();
    ASSERT_TRUE(s->printPreview());
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_EQ(responder.viewed().size(), 1);
}

// Two routes that bypass BILL.PRN: window printing hands a document to the printer, and HTML
// output goes to BILL.HTM.
TEST_F(PrintScreenTest, WindowPrintingAndHtmlSetUpNoPrintFile)
{
    // One layout holds both forms, so the book's settings decide which part is used.
    writeLayout("billtext", R"({"header": ["Bill {bn}"], "html": {"header": ["<b>{name}</b>"]}})");
    ok("insert into tslsh (uid, bn, name, date, id_mbook, id_mbrnch, id_mas, id_mtpt) values (1, '8', 'A&B', '20240501', 8, 1, 10, 1)");
    // Kind 3: one document on the default printer, 8 columns in; nothing raw.
    ok("update mbook set invtype = 3 where id = 8");
    auto s = open("SLI", 8, 1, S("8"), S("20240501"));
    ASSERT_TRUE(s->printCurrent());
    ASSERT_EQ(responder.shownOf(S("printdoc")).size(), 1);
    EXPECT_TRUE(responder.shownOf(S("printdoc"))[0].text.startsWith(S("        Bill 8")));
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(S("BILL.PRN"))));
    // HTML on: the layout's HTML, escaped, into BILL.HTM; a preview opens it.
    ok("update mbook set invtype = 1, htmloutput = 1 where id = 8");
    // The book's row has changed since the first screen was opened, so a new screen is made to
    // read it.
    s = open("SLI", 8, 1, S("8"), S("20240501"));
    responder.clear();
    ASSERT_TRUE(s->printPreview());
    QFile html(dir.filePath(S("BILL.HTM")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // The name A&B comes from the data and is escaped, while the layout's own tags pass through as
    // they are.
    EXPECT_EQ(html.readAll(), QByteArray("<b>A&amp;B</b>\n"));
    EXPECT_EQ(responder.opened().size(), 1);
    EXPECT_TRUE(responder.printed().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(S("BILL.PRN"))));
}

// No layout is written in this test. A plain name without its file and names that contain a path
// get the same message, which repeats the name as the book has it.
TEST_F(PrintScreenTest, MissingOrPathLayoutIsRefused)
{
    sale(1, "8", "20240501", 8);
    for (const char* name : {"billtext", "../billtext", "formats/billtext"}) {
        SCOPED_TRACE(name);
        ok(QStringLiteral("update mbook set filename = '%1' where id = 8").arg(QLatin1String(name)));
        auto s = open("SLI", 8, 1, S("8"), S("20240501"));
        responder.clear();
        EXPECT_FALSE(s->printCurrent());
        // The file named, and where the book sets it.
        ASSERT_EQ(responder.texts(), QStringList{S("Printing File does not exist\nFile: ") + QLatin1String(name)
                                                 + S("\nSet in the Book Master, book TEXT SALES, \"Invoice File Name\"")});
        EXPECT_EQ(responder.shown().first().title, S("Zav:ERROR"));
        EXPECT_TRUE(responder.printed().isEmpty());
    }
}

// When the printer queue refuses the job, the prepared file and the marks must remain, so that the
// run can be repeated.
TEST_F(PrintScreenTest, RefusingQueueShowsTheErrorAndKeepsFileAndMarks)
{
    writeLayout("billtext", kBillLayout);
    sale(1, "8", "20240501", 8);
    auto s = open("SLI", 8, 1, S("8"), S("20240501"));
    ASSERT_TRUE(s->selectByNumber());
    const int rows = Connection::get(ctx().compcn)->scalar(S("SELECT COUNT(*) FROM tslsh")).toInt();
    responder.failPrint = true;
    EXPECT_FALSE(s->printSelected());
    // Switched back before the checks, so that a failing ASSERT does not leave later prints
    // refused.
    responder.failPrint = false;
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_TRUE(responder.texts().last().startsWith(S("BILL.PRN was not printed")));
    EXPECT_TRUE(billPrn().startsWith("\x1b" "E"));
    EXPECT_EQ(s->marked(), QList<qint64>{1});
    EXPECT_EQ(Connection::get(ctx().compcn)->scalar(S("SELECT COUNT(*) FROM tslsh")).toInt(), rows);
}

// ---- the memo screen ----

class MemoPrintTest : public PrintScreenTest {
protected:
    // `extra` is one more column and its value, "cashrec=50".
    void memo(qint64 uid, int slno, const char* date, const char* extra = "")
    {
        const QString e = QString::fromUtf8(extra);
        // Splits at the first equals sign: "cashrec=50" gives ", cashrec" for the column list and
        // ", 50" for the values. The value is everything after that sign and goes into the
        // statement as it stands, so text needs its own quotes.
        const QString column = e.isEmpty() ? QString() : S(", ") + e.section(u'=', 0, 0);
        const QString value = e.isEmpty() ? QString() : S(", ") + e.section(u'=', 1);
        ok(QStringLiteral("insert into tdrnh (uid, slno, date, id_mbook, id_mbrnch, id_mas, id_magt, netamt%1) values "
                          "(%2, %3, '%4', 7, 1, 10, 1, 50%5)")
               .arg(column, QString::number(uid), QString::number(slno), QLatin1String(date), value));
    }
};

// The memos are of 50 each. One is received in full, one cancelled, one settled and one part paid.
TEST_F(MemoPrintTest, OnlyPendingHidesReceivedCancelledAndSettled)
{
    memo(1, 1, "20240501");
    memo(2, 2, "20240502", "cashrec=50");
    memo(3, 3, "20240503", "iscancel=1");
    memo(4, 4, "20240504", "isset=1");
    memo(5, 5, "20240505", "part1amt=20");
    auto s = open("SDR", 7, 1, {}, {}, true);
    EXPECT_EQ(s->windowTitle(), S("Debit Note Printing"));
    EXPECT_EQ(order(), (QList<qint64>{5, 4, 3, 2, 1}));
    // Without a number handed over, the box starts at the highest one listed.
    EXPECT_EQ(box(*s, "txtInvFrom")->value().value<Decimal>(), Decimal(5));
    s->findChild<QCheckBox*>(S("chkPending"))->setChecked(true);
    // Ticking the box reads the list again at once. Memo 5 stays because 20 of its 50 is paid and
    // 30 is still open.
    EXPECT_EQ(order(), (QList<qint64>{5, 1}));
}

// The memo screen orders its copies differently from the voucher screen: the whole selection is
// printed once from the top of the list, and then again.
TEST_F(MemoPrintTest, CopiesPrintPassByPassFromTheTopAndTransportMarksNothing)
{
    memo(1, 9, "20240501");
    memo(2, 10, "20240502");
    auto s = open("SDR", 7, 1, {}, {}, true);
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(9)));
    ASSERT_TRUE(s->selectByNumber());
    box(*s, "txtCopies")->setValue(QVariant::fromValue(Decimal(2)));
    ASSERT_TRUE(s->printSelected());
    // Serial 10 stands above 9 in the list, so uid 2 leads each of the two passes.
    EXPECT_EQ(printedUids(), (QList<qint64>{2, 1, 2, 1}));
    box(*s, "txtTptFrom")->setValue(QDate(2024, 4, 1));
    // The transport page accepts the dates, unlike the voucher screen without a transporter, but
    // its list is empty, so the marks set before are cleared and none are added.
    ASSERT_TRUE(s->selectByTransport());
    EXPECT_TRUE(s->marked().isEmpty());
    EXPECT_EQ(rs(S("tmptransportList"))->rowCount(), 0);
}

TEST_F(MemoPrintTest, TextGoesOutInWindows1252)
{
    // Its print programs get no copy label.
    writeLayout("memoname", "{\"header\": [\"{$DosOrigDup}{remark}\"]}");
    ok("update mbook set invtype = 1, filename = 'memoname' where id = 7");
    memo(1, 1, "20240501", "remark='caf\xC3\xA9'");
    auto s = open("SDR", 7, 1, {}, {}, true);
    ASSERT_TRUE(s->printCurrent());
    // The two UTF-8 bytes of é become the single byte E9. Nothing stands before the text, so the
    // copy label was empty.
    EXPECT_EQ(billPrn(), QByteArray("caf\xE9\r\n"));
}

// ---- the accounts an output reads ----

// Each output reads the accounts its document names in any account column of its header or
// lines (party, buyer, principal, discount and TDS accounts, the line's received-from or second
// party), and no other, whether the remote-print setting is on or off.
TEST_F(PrintScreenTest, EachOutputReadsOnlyTheAccountsItsDocumentNames)
{
    // Account 25 is used by no document below, so its appearance would mean that accounts are read
    // without regard to the voucher.
    ok("insert into mas (id, name) values (20, 'PRINCIPAL'), (21, 'BUYER'), (22, 'DISCOUNT'), (23, 'TDS'), (24, 'FELT FROM'), "
       "(25, 'NOT NAMED')");
    ok("insert into tslsh (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_masbuyer, id_drcode, id_discac, id_tdsac, id_magt, "
       "id_mtpt) values (1, '5', '5', '20240501', 3, 1, 10, 21, 20, 22, 23, 1, 1)");
    // The second line has 0 as its received-from account, which must add nothing to the list.
    ok("insert into tslsl (uid, id_mbook, id_mas, id_recmas) values (1, 3, 10, 24), (1, 3, 10, 0)");
    ok("insert into tgdih (uid, bn, slno, date, id_mbook, id_mbrnch, id_mas, id_mas2, id_mtpt) values (2, '6', '6', '20240501', 4, 1, 11, 0, 1)");
    // Neither 12 nor 24 is in the header of this voucher, so they can only come from its lines.
    ok("insert into tgdil (uid, id_mbook, id_mas, id_mas2) values (2, 4, 11, 12), (2, 4, 11, 24)");
    ok("insert into tdrnh (uid, slno, date, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, netamt) values (3, 1, '20240501', 7, 1, 12, 20, 1, 50)");
    const struct {
        const char* sub;
        qint64 book, uid;
        bool memo;
        QList<qint64> accounts;
    } cases[] = {
        {"SLI", 3, 1, false, {10, 20, 21, 22, 23, 24}},
        {"PGD", 4, 2, false, {11, 12, 24}},
        {"SDR", 7, 3, true, {12, 20}},
    };
    for (const auto& c : cases)
        for (const bool remote : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 remote %2").arg(QLatin1String(c.sub), QString::number(remote)).toStdString());
            setSetting(S("REMOTEPRNT"), SettingValue::yesNo(remote));
            // The cases share the recorder, so it is emptied for each output to be found at index
            // 0.
            outputs.clear();
            auto s = open(c.sub, c.book, c.uid, {}, {}, c.memo);
            ASSERT_TRUE(s->printCurrent());
            ASSERT_EQ(outputs.size(), 1);
            EXPECT_EQ(outputs[0].accounts, c.accounts);
        }
}

// A run reads each voucher's accounts over the last one's, so none prints another's, and lets
// them go when it ends.
TEST_F(PrintScreenTest, EachVoucherOfARunPrintsItsOwnAccounts)
{
    // The run goes from the bottom of the list, 1, 2, 3, so the voucher without a party comes last
    // and would show the account of voucher 2 if that were left over.
    sale(1, "1", "20240401", 3, 10);
    sale(2, "2", "20240402", 3, 11);
    sale(3, "3", "20240403", 3, 0);   // names none
    auto s = open("SLI", 3, 3, S("3"), S("20240403"));
    box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(1)));
    box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(3)));
    ASSERT_TRUE(s->selectByNumber());
    ASSERT_TRUE(s->printSelected());
    QMap<qint64, QList<qint64>> seen;
    for (const Output& o : outputs) seen.insert(o.uid, o.accounts);
    EXPECT_EQ(seen, (QMap<qint64, QList<qint64>>{{1, {10}}, {2, {11}}, {3, {}}}));
    // The account set is removed at the end of the run, not merely emptied.
    EXPECT_EQ(rs(S("mas")), nullptr);
}

// ---- the paths the sales list opens ----

TEST_F(PrintScreenTest, EveryPrintPathOfTheSalesListIsTheVoucherPrintScreen)
{
    // Starts from an empty register, so that the paths can be found only through
    // registerPrintScreens().
    clearScreens();
    registerPrintScreens();
    sale(1, "4", "20240501");
    for (const char* path : {"forms\\inv\\invprint_gst", "forms\\inv\\invprint_mode", "forms\\inv\\invprint_sip",
                             "forms\\inv\\invprint"}) {
        SCOPED_TRACE(path);
        // The hand-over and the header set are filled anew for each path, as the sales list would
        // do before opening one.
        HandOver& h = handover();
        h.bkcode21 = S("3");
        h.bkSub21 = S("SLI");
        h.uid21 = 1;
        ResultSet* head = local::create(S("head"), {{S("bn")}, {S("date")}});
        head->append({{S("bn"), S("4")}, {S("date"), S("20240501")}});
        std::unique_ptr<QDialog> d = makeScreen(QLatin1String(path));
        ASSERT_NE(d, nullptr);
        auto* s = qobject_cast<PrintSelect*>(d.get());
        ASSERT_NE(s, nullptr);
        s->Init();
        EXPECT_EQ(s->windowTitle(), S("Invoice Printing (1)"));
        ASSERT_TRUE(s->printCurrent());
        EXPECT_EQ(outputs.last().uid, 1);
        EXPECT_FALSE(isOutsideSystem(QLatin1String(path)));
    }
    // The register outlives the test and would otherwise carry these screens into the next one.
    clearScreens();
}

} // namespace

namespace {

// Both screens with rows marked: the number list shows the marks; with ZAV_SCREENSHOT_DIR set,
// a picture of each goes there.
TEST_F(MemoPrintTest, BothScreensShowTheirMarks)
{
    // Twelve sales numbered 101 to 112 in May and twelve memos numbered 1 to 12 in June. The
    // parties rotate through 11, 12 and 10.
    for (int i = 1; i <= 12; ++i) {
        sale(i, QByteArray::number(100 + i).constData(), QStringLiteral("202405%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData(),
             3, 10 + i % 3);
        memo(i, i, QStringLiteral("202406%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData());
    }
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    for (const bool isMemo : {false, true}) {
        auto s = isMemo ? open("SDR", 7, 5, {}, {}, true) : open("SLI", 3, 5, S("105"), S("20240505"));
        // Both ranges take in five vouchers, 104 to 108 and 3 to 7, so one expected count serves
        // the two screens.
        box(*s, "txtInvFrom")->setValue(QVariant::fromValue(Decimal(isMemo ? 3 : 104)));
        box(*s, "txtInvUpto")->setValue(QVariant::fromValue(Decimal(isMemo ? 7 : 108)));
        ASSERT_TRUE(s->selectByNumber());
        const QAbstractItemModel* m = s->pageList(0)->list1()->model();
        int marks = 0;
        // Column 5 is the sixth heading, "Sel.". The comparison adds 1 for each row that shows a
        // mark.
        for (int r = 0; r < m->rowCount(); ++r) marks += m->index(r, 5).data().toString().trimmed() == u"#";
        EXPECT_EQ(marks, 5);
        // The marks are checked in each run; the directory variable decides only whether pictures
        // are saved as well.
        if (!shots.isEmpty()) {
            s->resize(1340, 720);
            s->show();
            s->move(0, 0);
            QTest::qWait(400);
            s->grab().save(shots + (isMemo ? S("/invdrprint.png") : S("/invprint.png")));
            s->hide();
        }
    }
}

} // namespace
