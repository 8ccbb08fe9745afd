// The unit registers and checks of a process house on the real server: the multiple challan
// register's stage matching, the unit challan register's selection, styles and summaries, the
// missing unit challan and batch numbers, and the party-wise L.R. report, each also as a PDF.
#include "connection.h"
#include "screenshot.h"
#include "context.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "registerunitchallan.h"
#include "registry.h"
#include "reportcells.h"
#include "resultset.h"
#include "rpt_cost_lrpartywise.h"
#include "rptmissingunit.h"
#include "screens.h"
#include "stk_cost_unitmultireg.h"
#include "testdb.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// Test texts go through UTF-8 so that a literal compares equal to what a screen shows even outside
// ASCII.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Joins the texts of the messages shown, for the failure output: when view() returns false, the
// reason is mostly in what the screen said.
std::string said(const msg::Responder& r) { return r.texts().join(u'|').toStdString(); }

// Prints rows in the notation T() reads, so a failed comparison can be set beside the expected
// lines.
std::string rows(const QVector<QStringList>& r)
{
    QStringList out;
    for (const QStringList& l : r) out << l.join(u'|');
    return out.join(u'\n').toStdString();
}

// Builds expected rows from lines with cells parted by a bar. Empty cells at the end of a line are
// dropped while those before a filled cell stay: "||B2" gives two empty cells and B2, and "" gives
// a row without cells, which is how the tests write a blank row.
QVector<QStringList> T(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines) {
        QStringList c = QString::fromUtf8(l).split(u'|');
        while (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
        out << c;
    }
    return out;
}

// Compares the whole cell text, so blanks count: a heading that ends in a space or has two spaces
// inside must be written just so in the test.
bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

// Gives the first cell with exactly this text, or null when there is none, so callers assert on it
// before reading its style or column. It points at the cell and is no copy; use it before the
// screen runs again.
const ReportCell* cellAt(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return &c;
    return nullptr;
}

// Common ground of the register tests: emptied tables, a small set of masters, branch 5 and the
// year 2024-25. Derived fixtures add their own transactions on top, so their SetUp has to call
// this one first.
class UnitRegisters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // Rows left by another test would join in the reports and change totals and gaps, so the
        // transaction and master tables these reports use start empty.
        for (const char* t : {"tpuch", "tpucl", "tpurh", "tpurl", "tgduh", "tgdul", "tfbomh", "tbbomh", "tjbomh", "munit", "mas", "mcharg",
                              "mmarka", "mprd", "mbook", "mbrnch"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The context outlives the test, so its values are kept before they are overwritten and
        // TearDown puts them back.
        keepBranch = ctx().branchcode;
        keepYear = {ctx().dtbegfyr, ctx().dtendfyr};
        ctx().branchcode = Q("5");
        // The year's edges matter to the missing number tests: a challan of 31 March 2024 falls
        // one day before it, one of 31 March 2025 on its last day.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // The ids are what the tests build on. Units 10, 11 and 50 share utype 1 but differ in
        // isunitreg; 20, 30 and 40 are of utypes 2, 3 and 4. Charge 99, product 55 and account 77
        // are left out on purpose: lines and challans that name them stand for masters that are
        // gone.
        ok(Q("INSERT INTO mbrnch (id, name) VALUES (2, 'ALPHA'), (5, 'WORKING');"
             "INSERT INTO munit (id, name, utype, isunitreg) VALUES (10, 'DYE A', 1, 1), (11, 'DYE B', 1, 0), (20, 'FARMA', 2, 0), "
             "(30, 'MERC', 3, 0), (40, 'FELT', 4, 0), (50, 'EMPTY', 1, 1);"
             "INSERT INTO mas (id, name, city) VALUES (5, 'Shah', 'Surat'), (8, 'Mehta', 'Mumbai'), (9, 'Patel', 'Vapi');"
             "INSERT INTO mcharg (id, name) VALUES (1, 'DYEING'), (2, 'WASH');"
             "INSERT INTO mmarka (id, name, id_mprd) VALUES (3, 'M3', 7), (4, 'M4', 7);"
             "INSERT INTO mprd (id, name) VALUES (7, 'Cotton'), (9, 'Rayon')"));
    }
    void TearDown() override
    {
        // The screens go first, while the context still holds the values they ran with; the base
        // class's TearDown comes last.
        clearScreens();
        ctx().branchcode = keepBranch;
        ctx().dtbegfyr = keepYear.first;
        ctx().dtendfyr = keepYear.second;
        // These two are set to fixed values and not to kept ones. MultiRegister changes them in
        // its screen(), and the other tests must not inherit its branch choice.
        ctx().rpt_branchwise = 1;
        ctx().rpt_branchcode = 0;
        DbTest::TearDown();
    }
    // A challan header: uid, unit, number, date, branch, goods of, received from, to a unit,
    // issued to, bill uid, bn, bill date, stock only.
    void challan(int uid, int unit, int slno, const char* date, int branch, int mas2, int recmas, int unitch, int mas, int buid,
                 const char* bn, const char* bndate = "", int chonly = 0, const char* remark = "", const char* remarkb = "")
    {
        // The arguments are put in together in one pass, so a percent sign in a remark is not
        // taken for a place marker. The texts land between quotes as they are, so a value given
        // here must not contain a single quote. Dates are written as yyyymmdd.
        ok(QStringLiteral("INSERT INTO tpuch (uid, id_munit, slno, date, id_mbrnch, id_mas2, id_recmas, unitch, id_mas, uid_buid, bn, bndate, "
                          "chonly, remark, remarkb) VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, %10, '%11', '%12', %13, '%14', '%15')")
               .arg(QString::number(uid), QString::number(unit), QString::number(slno), QLatin1String(date), QString::number(branch),
                    QString::number(mas2), QString::number(recmas), QString::number(unitch), QString::number(mas), QString::number(buid),
                    QLatin1String(bn), QLatin1String(bndate), QString::number(chonly), QLatin1String(remark), QLatin1String(remarkb)));
    }
    // A challan line: euid, challan, charge, marka, inward number, pieces, rate, amount, grey
    // line, product, party.
    void line(int euid, int uid, int charge, int marka, const char* baleno, const char* pcs, const char* price = "0", const char* amt = "0",
              int recuid = 0, int prd = 7, int mas = 5)
    {
        // Pieces, rate and amount come as text but land in the statement without quotes, so they
        // must be plain numbers and never empty. The defaults make a line of Cotton for Shah
        // without a grey line.
        ok(QStringLiteral("INSERT INTO tpucl (euid, uid, id_mcharg, id_mmarka, baleno, pcs, price, amt, uid_recuid, id_mprd, id_mas) "
                          "VALUES (%1, %2, %3, %4, '%5', %6, %7, %8, %9, %10, %11)")
               .arg(QString::number(euid), QString::number(uid), QString::number(charge), QString::number(marka), QLatin1String(baleno),
                    QLatin1String(pcs), QLatin1String(price), QLatin1String(amt), QString::number(recuid), QString::number(prd),
                    QString::number(mas)));
    }
    // The one workbook the last run wrote (the folder cleared before it).
    QString workbook() const
    {
        // An EXPECT and not an ASSERT, because a fatal assertion cannot stand in a function that
        // returns a value. With no workbook or several the test is marked failed and the caller
        // gets an empty path.
        const QStringList w = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
        EXPECT_EQ(w.size(), 1) << w.join(u' ').toStdString();
        return w.size() == 1 ? folder.path() + QStringLiteral("/excel/") + w[0] : QString();
    }
    QString keepBranch;
    // First and last day of the year as the context had them before SetUp.
    QPair<QDate, QDate> keepYear;
    // A member, so each test gets a folder object of its own, and the checks that nothing was
    // written see just that test's files.
    zavtest::ReportFolder folder;
};

// ---- the unit multiple challan register ----

class MultiRegister : public UnitRegisters {
protected:
    void SetUp() override
    {
        // Clears the tables and adds the masters; it must run before the challans below, which it
        // would otherwise delete.
        UnitRegisters::SetUp();
        // Dyeing challan 12 of three lines; its Farmatex challan 7 names it "12A"; felt challan
        // 3 names Farmatex 7.
        challan(1, 10, 12, "20240405", 5, 5, 5, 0, 8, 0, "DB12");
        // The pieces 2, 3 and 4 differ so that each line can be told apart in the register; with
        // the 6 of challan 20 they make the dyeing total of 15.
        line(1, 1, 1, 3, "", "2");
        line(2, 1, 1, 3, "", "3");
        line(3, 1, 2, 4, "", "4");
        challan(3, 20, 7, "20240406", 5, 5, 5, 0, 9, 0, "FB7");
        line(5, 3, 1, 3, "12A", "9");
        line(6, 3, 1, 3, "A12", "1");       // no leading digits: names nothing
        // The blanks around the remarks are deliberate: the register is expected to print them as
        // "R1 R2", trimmed and with one space between.
        challan(7, 40, 3, "20240407", 5, 5, 5, 1, 30, 0, "TB3", "", 0, " R1 ", " R2");
        line(9, 7, 2, 4, "7", "8");
        // Dyeing challan 20 of 10 April; Farmatex challan 9 names it but is dated before it,
        // and felt challan 4 names Farmatex 9.
        challan(4, 10, 20, "20240410", 5, 5, 5, 1, 40, 0, "DB20");
        line(10, 4, 1, 3, "", "6");
        challan(5, 20, 9, "20240408", 5, 5, 5, 0, 9, 0, "FB9");
        // The number alone would match challan 20. It is the date, 8 April against 10 April, that
        // keeps this one out of its row.
        line(11, 5, 1, 3, "20", "6");
        challan(6, 40, 4, "20240411", 5, 5, 5, 0, 9, 0, "TB4");
        // Names a challan that itself found no place in the register, so the chain breaks at the
        // middle stage and this one must not appear either.
        line(12, 6, 1, 3, "9", "6");
        // A dyeing challan of an unregistered dyeing unit, whose Farmatex challan still counts;
        // one of branch 2; a line whose charge is gone.
        challan(8, 11, 30, "20240405", 5, 5, 5, 0, 8, 0, "DB30");
        line(13, 8, 1, 3, "", "1");
        // Differs from the others in its branch alone, so it shows whether the branch choice is
        // applied.
        challan(9, 10, 31, "20240405", 2, 5, 5, 0, 8, 0, "DB31");
        line(14, 9, 1, 3, "", "1");
        // Belongs to challan 12. Were it counted, the dyeing total would read 65 in place of 15,
        // and a further row would show.
        line(15, 1, 99, 3, "", "50");
    }
    // A register over April 2024, which covers all the challans above. With 1 the register keeps
    // to branch 5, with 2 it takes every branch.
    std::unique_ptr<stk_cost_unitmultireg> screen(int branchwise)
    {
        // The branch choice is in place before the screen is built, so it holds whenever the
        // screen reads it.
        ctx().rpt_branchwise = branchwise;
        ctx().rpt_branchcode = 5;
        auto s = std::make_unique<stk_cost_unitmultireg>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        return s;
    }
};

TEST_F(MultiRegister, StagesMatchedByInwardNumberAndDate)
{
    auto s = screen(1);
    EXPECT_EQ(s->windowTitle(), Q("Unit Multiple Challan Register"));
    EXPECT_EQ(s->viewButton()->text(), Q("&Print"));
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("Unit Multiple Challan Register ")));
    EXPECT_TRUE(hasCell(*s, Q("FROM :01/04/2024 To 30/04/2024")));
    // The group headings merged over their columns.
    for (auto [text, col, merge] : {std::tuple{"Dyeing", 1, 6}, {"Dozuzozoz", 8, 4}, {"Felt", 13, 6}}) {
        const ReportCell* c = cellAt(*s, Q(text));
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->cell, col);
        // The merge counts the columns beyond the first, so the three headings meet without a gap:
        // 1 to 7, 8 to 12 and 13 to 19. That matches the seven, five and seven cells of a full row
        // below.
        EXPECT_EQ(c->mrgacross, merge);
        EXPECT_EQ(c->stylid(), Q("Str_Colh1-B"));
        EXPECT_EQ(c->trow, 7);
    }
    EXPECT_TRUE(hasCell(*s, Q("BILLL NO.")));
    EXPECT_TRUE(hasCell(*s, Q("ISSUE TO ")));
    // Three lines of challan 12, each with Farmatex 7 and felt 3; challan 20 without a match,
    // so without felt 4 either; the unregistered unit's and branch 2's challans absent.
    const QVector<QStringList> r = shownRows(*s, Q("DATE"));
    // The totals add up the printed rows, not the challans. Dyeing is 2+3+4+6 = 15, but the later
    // stages repeat on each of the three lines of challan 12, giving 3 times 9 = 27 and 3 times 8
    // = 24.
    EXPECT_EQ(r, T({"05/04/2024|   12|Shah|M3|2.00|DB12|Mehta|06/04/2024|    7|9.00|FB7|Patel|07/04/2024|M4|    3|8.00|TB3|WASH|R1 R2",
                    "05/04/2024|   12|Shah|M3|3.00|DB12|Mehta|06/04/2024|    7|9.00|FB7|Patel|07/04/2024|M4|    3|8.00|TB3|WASH|R1 R2",
                    "05/04/2024|   12|Shah|M4|4.00|DB12|Mehta|06/04/2024|    7|9.00|FB7|Patel|07/04/2024|M4|    3|8.00|TB3|WASH|R1 R2",
                    "10/04/2024|   20|Shah|M3|6.00|DB20",
                    "||||15.00|||||27.00||||||24.00"}))
        << rows(r);
    // All branches: branch 2's challan too.
    s = screen(2);
    ASSERT_TRUE(s->view());
    // The four lines from before, the one line of branch 2 and the totals row.
    EXPECT_EQ(shownRows(*s, Q("DATE")).size(), 6);
}

TEST_F(MultiRegister, AnEmptyPeriodKeepsHeadingsAndTotals)
{
    auto s = screen(1);
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(s->view()) << said(responder);
    // Unlike the other registers here, this one does not refuse an empty period: no message, and a
    // workbook is written all the same.
    EXPECT_TRUE(responder.texts().isEmpty()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("Dozuzozoz")));
    // One row without a filled cell: the totals row is there, but a total of nothing prints blank.
    EXPECT_EQ(shownRows(*s, Q("DATE")), QVector<QStringList>{QStringList{}});
    EXPECT_FALSE(folder.written().isEmpty());
}

TEST_F(MultiRegister, ARefusedReadWritesNothing)
{
    auto s = screen(1);
    // With the table out of the way the server refuses the read. The name is put back right after
    // the call and before any ASSERT, because a failing one would leave the test with the table
    // still renamed for those that follow.
    ok(Q("RENAME TABLE mcharg TO mcharg_gone"));
    EXPECT_FALSE(s->view());
    ok(Q("RENAME TABLE mcharg_gone TO mcharg"));
    ASSERT_EQ(responder.shown().size(), 1);
    // The table's name in the message shows that the server's own text reaches the user.
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("mcharg"))) << said(responder);
    EXPECT_TRUE(folder.written().isEmpty());
    EXPECT_TRUE(s->lastCells().empty());
}

TEST_F(MultiRegister, AsPdf)
{
    auto s = screen(1);
    // Cleared before the run, because workbook() accepts exactly one file.
    folder.clear();
    ASSERT_TRUE(s->view());
    zavtest::PdfFacts f = workbookPdf(workbook(), "unitmultireg");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    EXPECT_GE(f.pages, 1);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"Unit Multiple Challan Register", "FROM :01/04/2024 To 30/04/2024", "Dozuzozoz", "BILLL NO."})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

} // namespace

namespace {

// ---- the unit challan register ----

class UnitChallanRegister : public UnitRegisters {
protected:
    void SetUp() override
    {
        UnitRegisters::SetUp();
        // The grey line 1000 of Cotton, M3, Shah.
        ok(Q("INSERT INTO tpurl (euid, uid, id_mprd, id_mmarka, id_mas) VALUES (1000, 1, 7, 3, 5)"));
        // Pending challan 1 of Shah's goods from Shah, to unit FELT: a clean line and one from
        // a grey line that is gone.
        challan(100, 10, 1, "20240402", 5, 5, 5, 1, 40, 0, "P1");
        // The blanks around B1 tell the styles apart: style one prints the number trimmed, style
        // two as it is stored.
        line(1, 100, 1, 3, " B1 ", "5", "10", "50", 1000);
        // Style one prints this line's charge as "WASH*", with the mark for a line that does not
        // agree with its grey line; style two prints the bare name.
        line(2, 100, 2, 4, "B2", "3", "10", "30", 999);
        // Billed challan 2 of Mehta's goods from Shah, to party Patel: a line of another product
        // than its grey line's, and one whose charge is gone.
        challan(101, 10, 2, "20240403", 5, 8, 5, 0, 9, 77, "B7", "20240410");
        line(3, 101, 1, 3, "B3", "4", "12", "48", 1000, 9);
        // A hundred pieces, so that a total which took in this line would be plainly wrong.
        line(4, 101, 99, 3, "B4", "100", "1", "100");
        // Never: stock only, another branch, another unit.
        challan(102, 10, 3, "20240404", 5, 5, 5, 0, 9, 0, "X", "", 1);
        line(5, 102, 1, 3, "", "1");
        challan(103, 10, 4, "20240405", 2, 5, 5, 0, 9, 0, "X");
        line(6, 103, 1, 3, "", "1");
        challan(106, 11, 4, "20240405", 5, 5, 5, 0, 9, 0, "X");
        line(9, 106, 1, 3, "", "1");
        // Billed challan 5 of goods of a party that is gone; pending challan 6 of Shah's whose
        // only line has no charge.
        challan(104, 10, 5, "20240405", 5, 77, 5, 0, 9, 78, "B8", "20240411");
        line(7, 104, 2, 3, "B5", "2", "5", "10");
        challan(105, 10, 6, "20240406", 5, 5, 8, 0, 8, 0, "P6");
        line(8, 105, 99, 3, "", "9");
    }
    // The type is 0 for pending, 1 for billed and 2 for all; the order is 1 by date and 2 by
    // party. Unit 10 is chosen each time, as the register is of one unit.
    std::unique_ptr<registerunitchallan> screen(int type, int style, int order = 1)
    {
        auto s = std::make_unique<registerunitchallan>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->unitList()->setSeleval(10);
        s->registerType()->setCurrentIndex(type);
        s->styleBox()->setValue(style);
        // A click and not setChecked, so whatever the screen ties to the user's click runs as
        // well.
        s->order()->button(order)->click();
        return s;
    }
};

TEST_F(UnitChallanRegister, ScreenAtStart)
{
    // The units go before the screen is built, so its list finds none to offer.
    ok(Q("DELETE FROM munit"));
    registerunitchallan s;
    EXPECT_EQ(s.windowTitle(), Q("Unit Challan Register"));
    EXPECT_EQ(s.registerType()->currentText(), Q("PENDING CHALLAN"));
    EXPECT_FALSE(s.partyTick()->isChecked());
    EXPECT_FALSE(s.partyList()->isEnabled());
    EXPECT_EQ(s.styleBox()->value(), 1);
    EXPECT_TRUE(s.autofit()->isChecked());
    // No unit to choose: nothing to list.
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(UnitChallanRegister, StyleOneByRegisterType)
{
    auto s = screen(0, 1);
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("Pending Challan Register Of Head DYE A")));
    EXPECT_TRUE(hasCell(*s, Q("From :01/04/2024 Upto 30/04/2024")));
    QVector<QStringList> r = shownRows(*s, Q("DATE"));
    // Pieces 5+3 = 8 and amount 50+30 = 80, then a blank row and the pieces again by charge, whose
    // sum must come to the same 8.
    EXPECT_EQ(r, T({"02/04/24|      1|B1|DYEING|M3|5.00|10.00|50.00", "||B2|WASH*|M4|3.00|10.00|30.00", "|||||8.00||80.00", "",
                    "|||DYEING|5.00", "|||WASH|3.00", "|||Total:|8.00"}))
        << rows(r);

    // Billed: the bill columns after RATE; the party that is gone leaves its challan out.
    s = screen(1, 1);
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("Dispatched Challan Register Of Head DYE A")));
    r = shownRows(*s, Q("DATE"));
    // Challan 5 is billed too, but its 2 pieces are missing from the total as well as from the
    // rows. The two names at the end are the party the goods came from and the one they went to.
    EXPECT_EQ(r, T({"03/04/24|      2|B3|DYEING*+|M3|4.00|12.00|B7|10/04/24|48.00|Shah|Patel", "|||||4.00||||48.00", "", "|||DYEING|4.00",
                    "|||Total:|4.00"}))
        << rows(r);

    // All: a pending challan's own bn in the bill columns; Total: equals the PCS total.
    s = screen(2, 1);
    ASSERT_TRUE(s->view()) << said(responder);
    r = shownRows(*s, Q("DATE"));
    // Both kinds together: pieces 5+3+4 = 12 and amount 50+30+48 = 128. An empty bill date prints
    // as its two slashes, and the bill columns fill on a challan's first line only.
    EXPECT_EQ(r, T({"02/04/24|      1|B1|DYEING|M3|5.00|10.00|P1|//|50.00", "||B2|WASH*|M4|3.00|10.00|||30.00",
                    "03/04/24|      2|B3|DYEING*+|M3|4.00|12.00|B7|10/04/24|48.00|Shah|Patel", "|||||12.00||||128.00", "",
                    "|||DYEING|9.00", "|||WASH|3.00", "|||Total:|12.00"}))
        << rows(r);
}

TEST_F(UnitChallanRegister, PartyOrderHeadingsAndOneDay)
{
    // Party order: Shah (5) before Mehta (8) by id; Shah's heading once, over his two challans,
    // the second of which prints nothing.
    auto s = screen(2, 1, 2);
    ASSERT_TRUE(s->view()) << said(responder);
    QVector<QStringList> r = shownRows(*s, Q("DATE"));
    EXPECT_EQ(r, T({"Shah", "02/04/24|      1|B1|DYEING|M3|5.00|10.00|P1|//|50.00", "||B2|WASH*|M4|3.00|10.00|||30.00", "Mehta",
                    "03/04/24|      2|B3|DYEING*+|M3|4.00|12.00|B7|10/04/24|48.00|Shah|Patel", "|||||12.00||||128.00", "",
                    "|||DYEING|9.00", "|||WASH|3.00", "|||Total:|12.00"}))
        << rows(r);
    const ReportCell* h = cellAt(*s, Q("Mehta"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->stylid(), Q("Str_Ar-B-10"));
    // Four columns beyond its own, so the party's name runs over five.
    EXPECT_EQ(h->mrgacross, 4);
    // One party, one day.
    s = screen(2, 1, 2);
    // The party list is disabled until the tick is set, so the tick comes before the choice, as
    // for a user.
    s->partyTick()->setChecked(true);
    s->partyList()->setSeleval(8);
    // With both ends on the same day the heading reads "AS ON DATE" in place of from and upto.
    s->dateRange()->setRange(QDate(2024, 4, 3), QDate(2024, 4, 3));
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("AS ON DATE : 03/04/2024")));
    r = shownRows(*s, Q("DATE"));
    // Guards the two index reads that follow; without it a missing row would end the run in place
    // of failing the test.
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0], QStringList{Q("Mehta")});
    EXPECT_EQ(r[1].value(1), Q("      2"));
    // Party heading, the one line of challan 2, totals, blank row, DYEING and "Total:".
    EXPECT_EQ(r.size(), 6) << rows(r);
}

TEST_F(UnitChallanRegister, StyleTwoSplitsAndPartySummary)
{
    auto s = screen(2, 2);
    ASSERT_TRUE(s->view()) << said(responder);
    const QVector<QStringList> r = shownRows(*s, Q("DATE"));
    // Challan 5 of a party that is gone counts in the totals but in no summary row; Patel has
    // no pieces of his own and no row; the accounts in their id order, Shah before Mehta.
    EXPECT_EQ(r, T({"02/04/24|      1| B1 |DYEING|M3|Shah|5.00||10.00|50.00|5.00||FELT", "||B2|WASH|M4||3.00||10.00|30.00|3.00||FELT",
                    "03/04/24|      2|B3|DYEING|M3|Shah||4.00|12.00|48.00||4.00|Patel",
                    "05/04/24|      5|B5|WASH|M3|Shah||2.00|5.00|10.00||2.00|Patel", "||||||8.00|6.00||138.00|8.00|6.00", "", "",
                    "|||||Shah|8.00||||8.00", "|||||Mehta||4.00||||4.00", "||||||8.00|4.00|||8.00|4.00"}))
        << rows(r);
}

TEST_F(UnitChallanRegister, RefusalsWriteNothing)
{
    // The box accepts 3, but the register has styles 1 and 2 only, so it is view() that has to
    // refuse.
    auto s = screen(0, 3);
    s->show();
    s->activateWindow();
    // A widget reports focus only in an active window, so the focus check below needs the window
    // to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    // Puts the focus elsewhere, so that finding it in the style box afterwards proves that the
    // refusal moved it there.
    s->viewButton()->setFocus();
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Please Select a style"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(s->styleBox()->hasFocus());
    EXPECT_TRUE(folder.written().isEmpty());
    // A refused read: the server's message and no workbook.
    responder.clear();
    // A valid style again; otherwise the style refusal would come before the read that this part
    // is about.
    s->styleBox()->setValue(1);
    ok(Q("RENAME TABLE mcharg TO mcharg_gone"));
    EXPECT_FALSE(s->view());
    ok(Q("RENAME TABLE mcharg_gone TO mcharg"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("mcharg"))) << said(responder);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(UnitChallanRegister, AsPdf)
{
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        folder.clear();
        auto s = screen(2, style);
        ASSERT_TRUE(s->view());
        zavtest::PdfFacts f = workbookPdf(workbook(), style == 1 ? "unitchallan1" : "unitchallan2");
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_TRUE(f.landscape);
        EXPECT_EQ(f.pages, 1);
        const QString text = zavtest::squeezed(f.text);
        // The all type shares its heading with the billed one. The last text differs by style, as
        // a word that the chosen layout prints.
        for (const char* w : {"Dispatched Challan Register Of Head DYE A", "From :01/04/2024 Upto 30/04/2024", style == 1 ? "Total:" : "OTHER PARTY PCS"})
            EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
    }
}

} // namespace

namespace {

// ---- missing unit challan and batch numbers ----

class MissingUnitNumbers : public UnitRegisters {
protected:
    // The boxes carry their value as a Decimal inside a QVariant, so a plain int is wrapped first;
    // bound() goes the other way.
    void range(MissingNumbers& s, int from, int to)
    {
        s.fromBox()->setValue(QVariant::fromValue(Decimal(from)));
        s.toBox()->setValue(QVariant::fromValue(Decimal(to)));
    }
    static qint64 bound(txt* b) { return numOf(b->value()).toLongLong(); }
};

TEST_F(MissingUnitNumbers, UnitChallanGaps)
{
    // Unit DYE A's challans 1, 2 and 4 of the year (4 by branch 2: every branch counts) and 7;
    // 5 of last year, 6 of another unit.
    challan(1, 10, 1, "20240402", 5, 5, 5, 0, 9, 0, "");
    challan(2, 10, 2, "20240403", 5, 5, 5, 0, 9, 0, "");
    // Of branch 2, yet 4 must not be reported missing: the numbers run through the unit and not
    // through the branch.
    challan(3, 10, 4, "20240404", 2, 5, 5, 0, 9, 0, "");
    challan(4, 10, 7, "20250331", 5, 5, 5, 0, 9, 0, "");
    // Number 5 exists here and 6 in the next challan, but in another year and another unit, so
    // both stay gaps of this unit.
    challan(5, 10, 5, "20240331", 5, 5, 5, 0, 9, 0, "");
    challan(6, 11, 6, "20240405", 5, 5, 5, 0, 9, 0, "");
    MissingNumbers s(missingUnitChallanMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Unit Challan No."));
    // There is no period to choose; the year in the context bounds the search.
    EXPECT_EQ(s.dateRange(), nullptr);
    ASSERT_TRUE(s.choiceList());
    s.choiceList()->setSeleval(10);
    // Checked before it is called, as calling an empty function would throw.
    ASSERT_TRUE(s.choiceList()->onLeave);
    s.choiceList()->onLeave();      // leaving the list proposes the unit's range
    EXPECT_EQ(bound(s.fromBox()), 1);
    EXPECT_EQ(bound(s.toBox()), 7);
    ASSERT_TRUE(s.view()) << said(responder);
    // From 1 to 7 with 1, 2, 4 and 7 present leaves 3, 5 and 6, which fit in one row.
    EXPECT_EQ(s.lastRows(), (QVector<QVector<qint64>>{{3, 5, 6}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Challan No List (DYE A)")));
    EXPECT_FALSE(hasCell(s, Q("From : 01/04/2024  Upto : 31/03/2025")));
    const ReportCell* c = cellAt(s, Q("Challan No"));
    ASSERT_TRUE(c);
    int headings = 0;
    for (const ReportCell& x : s.lastCells()) headings += x.celldata == Q("Challan No");
    // The heading stands over each of the six columns, even though only three are filled here.
    EXPECT_EQ(headings, 6);
    for (const ReportCell& x : s.lastCells()) {
        if (x.number) {
            EXPECT_EQ(x.stylid(), Q("No_Cell9"));
        }
    }

    // Thirteen gaps: rows of six, six and one.
    range(s, 1, 17);
    // The range may go past the highest challan: beyond 7 every number up to 17 counts as missing,
    // so 3, 5 and 6 are joined by ten more.
    ASSERT_TRUE(s.view());
    ASSERT_EQ(s.lastRows().size(), 3);
    EXPECT_EQ(s.lastRows()[0], (QVector<qint64>{3, 5, 6, 8, 9, 10}));
    EXPECT_EQ(s.lastRows()[1], (QVector<qint64>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(s.lastRows()[2], (QVector<qint64>{17}));

    // No gap.
    folder.clear();
    // Messages and files add up over the test, so both are cleared before each part that counts
    // them.
    responder.clear();
    range(s, 1, 2);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Missing Record found for the given range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Info"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Information);
    EXPECT_TRUE(folder.written().isEmpty());

    // A unit without challans in the year proposes 0 to 0, which View refuses.
    responder.clear();
    // Unit 50 has no challans at all, and the range is proposed directly here in place of leaving
    // the list.
    s.choiceList()->setSeleval(50);
    s.proposeRange();
    EXPECT_EQ(bound(s.fromBox()), 0);
    EXPECT_EQ(bound(s.toBox()), 0);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Enter Proper Invoice No. Range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(folder.written().isEmpty());

    // A refused read: the server's message, no workbook.
    folder.clear();
    responder.clear();
    s.choiceList()->setSeleval(10);
    // Sets a range with gaps again, since the refused 0 to 0 would stop view() before it reads the
    // table.
    range(s, 1, 7);
    ok(Q("RENAME TABLE tpuch TO tpuch_gone"));
    EXPECT_FALSE(s.view());
    ok(Q("RENAME TABLE tpuch_gone TO tpuch"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("tpuch"))) << said(responder);
    EXPECT_TRUE(folder.written().isEmpty());

    // As PDF.
    folder.clear();
    s.choiceList()->setSeleval(10);
    range(s, 1, 7);
    ASSERT_TRUE(s.view());
    zavtest::PdfFacts f = workbookPdf(workbook(), "missingunitch");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(Q("Missing Challan No List (DYE A)"))) << f.text.toStdString();
}

TEST_F(MissingUnitNumbers, NoUnitToChoose)
{
    ok(Q("DELETE FROM munit"));
    // The same screen class with other settings: the member passed in decides between challan and
    // batch numbers.
    MissingNumbers s(missingBatchMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Batch No."));
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Error in Book List"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(MissingUnitNumbers, BatchCardsInTheUnitsOwnTable)
{
    // The table follows from the unit's type, and types 1 and 4 share one.
    EXPECT_EQ(batchTableOf(1), Q("tjbomh"));
    EXPECT_EQ(batchTableOf(2), Q("tfbomh"));
    EXPECT_EQ(batchTableOf(3), Q("tbbomh"));
    EXPECT_EQ(batchTableOf(4), Q("tjbomh"));
    // "12A" counts as 12, "A5" as nothing; each unit's numbers in its own table only.
    ok(Q("INSERT INTO tfbomh (uid, id_munit, batch, date) VALUES (1, 20, '10', '20240402'), (2, 20, '12A', '20240403'), "
         "(3, 20, 'A5', '20240404'), (4, 30, '11', '20240404');"
         "INSERT INTO tbbomh (uid, id_munit, batch, date) VALUES (1, 30, '3', '20240402'), (2, 30, '1', '20240403'), (3, 20, '11', '20240403');"
         "INSERT INTO tjbomh (uid, id_munit, batch, date) VALUES (1, 10, '2', '20240402'), (2, 10, '4', '20240403'), (3, 20, '11', '20240403')"));
    // "A5" is the smallest number, 0, proposed as 1; it marks 5 as nothing.
    struct Case {
        qint64 unit, low, high;
        QVector<QVector<qint64>> gaps;
    };
    // Unit 20 has 10, 12 and the 0 of "A5", so 1 to 9 and 11 are missing: ten numbers in rows of
    // six and four. Unit 30 has 1 and 3, which leaves 2. Unit 10 starts at its own lowest number,
    // 2, so 1 is not reported.
    for (const Case& c : {Case{20, 1, 12, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 11}}}, Case{30, 1, 3, {{2}}}, Case{10, 2, 4, {{3}}}}) {
        SCOPED_TRACE(c.unit);
        // A fresh screen for each unit, so no range from the case before can pass for a proposed
        // one.
        MissingNumbers s(missingBatchMember());
        s.choiceList()->setSeleval(c.unit);
        s.proposeRange();
        EXPECT_EQ(bound(s.fromBox()), c.low);
        EXPECT_EQ(bound(s.toBox()), c.high);
        ASSERT_TRUE(s.view()) << said(responder);
        EXPECT_EQ(s.lastRows(), c.gaps);
        EXPECT_TRUE(hasCell(s, Q("Batch  No")));
    }
    MissingNumbers s(missingBatchMember());
    s.choiceList()->setSeleval(20);
    s.proposeRange();
    ASSERT_TRUE(s.view());
    EXPECT_TRUE(hasCell(s, Q("Missing Batch  No List (FARMA)")));
}

} // namespace

namespace {

// ---- the party-wise L.R. report ----

class LrPartyWise : public UnitRegisters {
protected:
    void SetUp() override
    {
        UnitRegisters::SetUp();
        ok(Q("INSERT INTO mbook (id, book, type, bktype) VALUES (1, 'PUR', 'P', 1), (2, 'PHR', 'P', 0), (3, 'PJR', 'P', 2), (4, 'PUR', 'P', 2);"
             "INSERT INTO tpurh (uid, bn, bdate, grno, nobales) VALUES (100, 'R1', '2024-04-04', 'LR1', 3), (101, 'R2', '2024-04-05', 'LR2', 1), "
             "(102, 'R3', '2024-04-06', 'LR3', 2), (104, 'R4', '2024-04-06', 'LR4', 1);"
             // 10 pieces with 4 issued; 5 of 5 issued over two despatches; none of none;
             // a line of a purchase book of another kind; one without its voucher header;
             // one whose product is gone.
             "INSERT INTO tpurl (euid, uid, id_mbook, date, id_mprd, id_mmarka, id_mas2, pcs, pcsr, meter, baleno) VALUES "
             "(1000, 100, 1, '20240405', 7, 3, 5, 10, 4, 1000, 'B1'), (1001, 101, 2, '20240406', 7, 4, 5, 5, 5, 500, 'B2'), "
             "(1002, 102, 3, '20240407', 7, 3, 5, 0, 0, 0, 'B3'), (1003, 104, 4, '20240407', 7, 3, 5, 8, 0, 80, 'B4'), "
             "(1004, 103, 1, '20240407', 9, 3, 8, 3, 0, 300, 'B5'), (1005, 100, 1, '20240408', 55, 3, 5, 1, 0, 10, 'B6');"
             "INSERT INTO tgduh (uid, date, slno) VALUES (200, '20240410', 12), (201, '20240408', 15);"
             "INSERT INTO tgdul (euid, uid, uid_recuid) VALUES (2000, 200, 1001), (2001, 201, 1001), (2002, 200, 1000)"));
    }
    // The kinds are 1 for due, 2 for dispatched and 3 for all, over April 2024, which covers every
    // line above.
    std::unique_ptr<rpt_cost_lrpartywise> screen(int kind)
    {
        auto s = std::make_unique<rpt_cost_lrpartywise>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->kind()->button(kind)->click();
        return s;
    }
};

TEST_F(LrPartyWise, DueDispatchedAndAll)
{
    auto s = screen(1);
    EXPECT_EQ(s->windowTitle(), Q("Party Wise L.R.Report"));
    EXPECT_FALSE(s->partyList()->isEnabled());
    EXPECT_FALSE(s->productList()->isEnabled());
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("L.R. Register Due To Dispatch")));
    EXPECT_TRUE(hasCell(*s, Q(" From : 01/04/2024  Upto : 30/04/2024")));
    QVector<QStringList> r = shownRows(*s, Q("Rec. Date"));
    // Due means fewer pieces issued than received: 4 of 10 and 0 of 3. The row shows the pieces
    // received and not the 6 left over, so the total is 10+3 = 13.
    EXPECT_EQ(r, T({"05/04/24|R1|04/04/2024|LR1|3.00|B1|Cotton|M3|10.00|1000.00", "07/04/24||  /  /    |||B5|Rayon|M3|3.00|300.00",
                    "Total||||||||13.00|1300.00"}))
        << rows(r);

    // Dispatched: the first despatch by its date; a line of 0 of 0 pieces without any.
    s = screen(2);
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("L.R. Register Dispatched")));
    r = shownRows(*s, Q("Rec. Date"));
    // Nothing is left to issue in 5 of 5, and by the same test in 0 of 0, which is why B3 stands
    // here although it was never sent out.
    EXPECT_EQ(r, T({"06/04/24|R2|05/04/2024|LR2|1.00|B2|Cotton|M4|5.00|500.00|15.00|08/04/24", "07/04/24|R3|06/04/2024|LR3|2.00|B3|Cotton|M3||||//",
                    "Total||||||||5.00|500.00"}))
        << rows(r);
    const ReportCell* gd = nullptr;
    // The loop runs on to the last number in column 11, the despatch number; the totals row does
    // not reach that far.
    for (const ReportCell& c : s->lastCells())
        if (c.cell == 11 && c.number) gd = &c;
    ASSERT_TRUE(gd);
    EXPECT_EQ(gd->stylid(), Q("No_Cell9"));

    s = screen(3);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("L.R. Register All")));
    r = shownRows(*s, Q("Rec. Date"));
    // Four lines and the total. The line of the other purchase book and the one whose product is
    // gone are missing from this list too.
    ASSERT_EQ(r.size(), 5) << rows(r);
    // A line issued in part shows its despatch here, number 12 of 10 April, while the due list
    // leaves those two columns out.
    EXPECT_EQ(r[0], T({"05/04/24|R1|04/04/2024|LR1|3.00|B1|Cotton|M3|10.00|1000.00|12.00|10/04/24"})[0]);
    // Pieces 10+5+0+3 = 18 and meters 1000+500+0+300 = 1800.
    EXPECT_EQ(r[4], T({"Total||||||||18.00|1800.00"})[0]);
}

TEST_F(LrPartyWise, PartyAndProductNarrow)
{
    auto s = screen(3);
    s->partyTick()->setChecked(true);
    EXPECT_TRUE(s->partyList()->isEnabled());
    s->partyList()->setSeleval(8);
    ASSERT_TRUE(s->view()) << said(responder);
    EXPECT_TRUE(hasCell(*s, Q("Mehta From : 01/04/2024  Upto : 30/04/2024")));
    QVector<QStringList> r = shownRows(*s, Q("Rec. Date"));
    // B5 is the one line of Mehta's goods; the other row is the total.
    ASSERT_EQ(r.size(), 2) << rows(r);
    EXPECT_EQ(r[0].value(5), Q("B5"));
    // Lifted first, so that the product narrows alone; both together would leave nothing, as
    // Mehta's line is Rayon.
    s->partyTick()->setChecked(false);
    s->productTick()->setChecked(true);
    s->productList()->setSeleval(7);
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q("L.R. Register All")));
    // B1, B2 and B3 are of Cotton, and the total makes four rows.
    EXPECT_EQ(shownRows(*s, Q("Rec. Date")).size(), 4);

    // Nothing: the message and no workbook; one day still reads From and Upto.
    folder.clear();
    responder.clear();
    s->dateRange()->setRange(QDate(2024, 5, 1), QDate(2024, 5, 1));
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Transaction !! "));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(folder.written().isEmpty());
    // 5 April has one line, B1, so the one-day heading can be seen on a written report.
    s->dateRange()->setRange(QDate(2024, 4, 5), QDate(2024, 4, 5));
    ASSERT_TRUE(s->view());
    EXPECT_TRUE(hasCell(*s, Q(" From : 05/04/2024  Upto : 05/04/2024")));
}

TEST_F(LrPartyWise, RefusedReadAndPdf)
{
    auto s = screen(2);
    // The despatch headers are read for the dispatched list, so this table is the one to take away
    // here.
    ok(Q("RENAME TABLE tgduh TO tgduh_gone"));
    EXPECT_FALSE(s->view());
    ok(Q("RENAME TABLE tgduh_gone TO tgduh"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("tgduh"))) << said(responder);
    EXPECT_TRUE(folder.written().isEmpty());
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        folder.clear();
        s = screen(kind);
        ASSERT_TRUE(s->view());
        zavtest::PdfFacts f = workbookPdf(workbook(), kind == 1 ? "lrpartywise-due" : "lrpartywise-all");
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_TRUE(f.landscape);
        EXPECT_EQ(f.pages, 1);
        const QString text = zavtest::squeezed(f.text);
        // The report has two spaces before "Upto", but the PDF's text is squeezed, so the text
        // looked for has one.
        for (const char* w : {kind == 1 ? "L.R. Register Due To Dispatch" : "L.R. Register All", "From : 01/04/2024 Upto : 30/04/2024"})
            EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
        // The despatch columns belong to the list of all and must be absent from the due list.
        EXPECT_EQ(text.contains(Q("G.D No")), kind == 3);
    }
}

} // namespace

namespace {

// The five screens on the desktop, for tests/forms/invr/screenshot-unitregisters.sh: the whole
// display, so the window manager's frame shows.
TEST_F(UnitRegisters, Pictures)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without the folder variable the test counts as skipped and not as failed, so an ordinary run
    // needs no place for pictures.
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    const auto picture = [](QWidget* w, const char* name) { zavtest::displayShot(w, name); };
    stk_cost_unitmultireg a;
    picture(&a, "stk_cost_unitmultireg.png");
    registerunitchallan b;
    // A unit is chosen before the picture so that the list shows a name; the two missing number
    // screens get one for the same reason.
    b.unitList()->setSeleval(10);
    picture(&b, "registerunitchallan.png");
    MissingNumbers c(missingUnitChallanMember());
    c.choiceList()->setSeleval(10);
    picture(&c, "rptmissingunitch.png");
    MissingNumbers d(missingBatchMember());
    d.choiceList()->setSeleval(20);
    picture(&d, "rptmissingbatch.png");
    rpt_cost_lrpartywise e;
    picture(&e, "rpt_cost_lrpartywise.png");
}

} // namespace
