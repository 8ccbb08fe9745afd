// The lot-wise grey meter report entry and its piece screen on a real company-year database:
// the proposal, the receipt list, the pieces and their checks, the ordered refusals, the save of
// report, link and pieces, re-reporting, the edit, two desktops at once and a refused write.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invmtr_lotrpt.h"
#include "invmtr_lotrptadd.h"
#include "listreport.h"
#include "modal.h"
#include "passrights.h"
#include "pdfcheck.h"
#include "rights.h"
#include "sqltext.h"
#include "xlobj.h"
#include "lbl.h"
#include "lookups.h"
#include "lots.h"
#include "mygrid.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// A picture of the whole display with the screen on it (under a window manager its frame too),
// saved under ZAV_SCREENSHOT_DIR; nothing in an ordinary run (tests/forms/inv/screenshot-lotrpt.sh).
void displayShot(QWidget* w, const char* name)
{
    // Without the variable the function returns before touching the widget, so an ordinary run
    // opens no extra windows and doesn't pay the wait below.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->raise();
    w->activateWindow();
    // The screen grab copies what is really painted, so the window needs time to be mapped, framed
    // and drawn before the picture is taken.
    QTest::qWait(900);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
}
// Expected values are built from text, so a figure such as 0.12 is compared as an exact decimal
// and not as a rounded binary number.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Fixture for the entry screen. SetUp writes a small fixed set of receipts and two earlier
// reports, and the helpers below drive the screen as a user would: choose, tick a line, type
// meters, save. Many expected counts in the tests rest on these rows, so a row added to SetUp
// changes them.
class LotReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests compare whole-table counts and fixed ids, so these tables have to be empty
        // before the rows below go in.
        for (const char* t : {"tjgrpt", "tpurl", "tpurll", "mas", "mprd", "mmarka", "mbook"}) ok(QStringLiteral("delete from %1").arg(L(t)));
        ctx().branchcode = L("1");
        // The company year bounds the duplicate check on report numbers: number 45 of June 2024 is
        // refused again, while number 30 of June 2023 may be used once more in this year.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        setSetting(L("STKSTRTDT"), SettingValue::date(QDate(2024, 4, 1)));
        ok("insert into mbook (id, book, name, bktype) values (2, 'PUR', 'GREY PURCHASE', 1), (3, 'PJR', 'JOB RECEIVED', 1), "
           "(5, 'PGD', 'GREY DESPATCH', 1)");
        ok("insert into mas (id, name, add1, city) values (1, 'BHARAT', 'RING ROAD', 'SURAT'), (2, 'ANAND', 'GIDC', 'VAPI')");
        ok("insert into mprd (id, name) values (8, 'RAYON')");
        ok("insert into mmarka (id, name, id_mprd) values (20, 'GOLD', 8), (21, 'SILVER', 8)");
        // Offered: 501 (PUR) and 502 (PJR). Not: another book, marka or party, before the stock
        // start, after the report date, already reported.
        ok("insert into tpurl (euid, uid, id_mbook, id_mas, id_mas2, id_mprd, id_mmarka, date, bn, baleno, pcs, meter, rptuid) values "
           "(501, 100, 2, 1, 1, 8, 20, '20240510', 'B-17', '7', 10, 500.00, 0), "
           "(502, 101, 3, 1, 1, 8, 20, '20240511', 'J-3', '8', 4, 200.00, 0), "
           "(503, 102, 5, 1, 1, 8, 20, '20240510', 'G-1', '', 5, 50, 0), "
           "(504, 100, 2, 1, 1, 8, 21, '20240510', 'B-18', '', 5, 50, 0), "
           "(505, 100, 2, 2, 2, 8, 20, '20240510', 'B-19', '', 5, 50, 0), "
           "(506, 100, 2, 1, 1, 8, 20, '20240320', 'B-20', '', 5, 50, 0), "
           "(507, 100, 2, 1, 1, 8, 20, '20240520', 'B-21', '', 5, 50, 0), "
           "(508, 100, 2, 1, 1, 8, 20, '20240509', 'B-22', '', 5, 50, 77)");
        // The last report: number 41 of another branch.
        ok("insert into tjgrpt (uid, `date`, rptno, id_mbrnch) values (1, '20240512', 41, 2), (2, '20240401', 60, 1)");
        // Starts from an empty screen registry, so that nothing registered by an earlier test
        // answers for the entry.
        clearScreens();
        registerLotReportEntry();
        responder.clear();
    }
    // The trigger is dropped here as well as in its test, because a test that stops at a failed
    // assertion would leave it refusing piece inserts in later ones. The result is ignored, since
    // in most tests there is no such trigger.
    void TearDown() override
    {
        (void)db()->exec(L("drop trigger if exists refuse_tpurll"));
        clearScreens();
        DbTest::TearDown();
    }
    // Reads one value as text. Many checks join several columns with concat_ws, so a single
    // comparison covers the whole stored row and a failure prints it in full.
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString one(const char* sql) { return one(L(sql)); }

    // Opens the entry the way the list does, through the shared handover: uid -99 with the add
    // flag means a new report, and another uid means an edit of that report. The handover has to
    // be filled before the screen is built and loaded.
    std::unique_ptr<invmtr_lotrptadd> entry(qint64 uid = -99)
    {
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        auto e = std::make_unique<invmtr_lotrptadd>();
        e->load();
        return e;
    }
    // Party 1, RAYON, GOLD, and the receipt list for them.
    static void choose(invmtr_lotrptadd* e)
    {
        // The order follows the screen: party, then quality, then marka. setSeleval only sets the
        // choice, so onLeave is called by hand to run what leaving the box would run.
        e->partyList->setSeleval(1);
        e->qualityList->setSeleval(8);
        e->qualityList->onLeave();
        e->markaList->setSeleval(20);
        e->markaList->onLeave();
    }
    static QStringList listed(invmtr_lotrptadd*)
    {
        // Reads the cursor behind the receipt list instead of the widget. Rows count from 1, and a
        // cursor that is not open gives an empty list.
        QStringList out;
        ResultSet* r = rs(PcsDueList::kCursor);
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, L("no")).toString().trimmed();
        return out;
    }
    // Space on a row of the receipt list.
    static void space(invmtr_lotrptadd* e, int row)
    {
        // The row here counts from 0, unlike the result set rows. The key goes to the inner list
        // widget, which is the one that takes keyboard input.
        e->receipts->setCurrentRow(row);
        QTest::keyClick(e->receipts->list1(), Qt::Key_Space);
    }
    // The working set's meters, row by row ("" leaves a row as it is).
    static void meters(const QStringList& values)
    {
        ResultSet* t = rs(invmtr_lotrptadd::kPieces);
        // A failed ASSERT in a helper leaves the helper and not the test, so the caller goes on
        // with the meters unchanged and fails at its own checks.
        ASSERT_TRUE(t);
        // Stops at the shorter of the two, so nine values on a ten-row set leave row 10 untouched.
        // The list counts from 0 and the set from 1, hence go(i + 1).
        for (int i = 0; i < values.size() && i < t->rowCount(); ++i) {
            if (values[i].isEmpty()) continue;
            t->go(i + 1);
            t->setValue(L("meter"), QVariant::fromValue(Decimal::fromString(values[i])));
        }
    }
    static QStringList repeat(const char* v, int n) { return QStringList(n, QLatin1String(v)); }
    // An entry on line 501 with nine measured pieces of 50 m, lot 012, 0.12 kg a meter.
    std::unique_ptr<invmtr_lotrptadd> nineMeasured()
    {
        // Steps in the order the screen needs: the line must be ticked before pieces can be built,
        // and the pieces must exist before meters are set.
        auto e = entry();
        choose(e.get());
        space(e.get(), 0);
        e->lotBox->setValue(L("012"));
        e->wtBox->setValue(QVariant::fromValue(D("0.12")));
        // EXPECT is used because ASSERT returns without a value and can't be used in a function
        // that returns the entry.
        EXPECT_TRUE(e->buildPieces());
        meters(repeat("50", 9));
        // Setting values in the working set does not refresh the entry, so the step that follows
        // the closing of the piece screen is run by hand.
        e->piecesClosed();
        return e;
    }
    void nothingWritten(const char* why)
    {
        EXPECT_EQ(one("select count(*) from tjgrpt"), L("2")) << why;
        EXPECT_EQ(one("select count(*) from tpurll"), L("0")) << why;
        EXPECT_EQ(one("select count(*) from tpurl where rptuid <> 0"), L("1")) << why;
    }
    // Gives an empty string when nothing was shown, so a missing message fails the comparison
    // instead of reading past an empty list.
    QString lastText() const { return responder.shown().isEmpty() ? QString() : responder.shown().last().text; }
};

} // namespace

TEST_F(LotReports, AddProposesListsChecksAndStoresReportLinkAndPieces)
{
    auto e = entry();
    // The proposal is 41 + 1. It follows the report with the latest date, 12 May 2024, although
    // that one belongs to branch 2 and branch 1 has the higher number 60 of 1 April.
    EXPECT_EQ(e->rptBox->text().trimmed(), L("42"));
    EXPECT_EQ(e->dateBox->value().toDate(), QDate(2024, 5, 12));
    choose(e.get());
    EXPECT_EQ(listed(e.get()), (QStringList{L("B-17"), L("J-3")}));
    space(e.get(), 0);
    // Ticking a row takes the line's id and fills the bill number, date, than and meter boxes from
    // it, as the next checks show.
    EXPECT_EQ(e->chosenLine(), 501);
    EXPECT_EQ(e->bnBox->text().trimmed(), L("B-17"));
    EXPECT_EQ(e->recDateBox->value().toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(numOf(e->pcsBox->value()), D("10"));
    EXPECT_EQ(numOf(e->meterBox->value()), D("500"));
    // Space on the other line while this one is ticked does nothing.
    space(e.get(), 1);
    // A ticked line has to be unticked before another can be taken, so a stray Space can't swap
    // the receipt under pieces already typed.
    EXPECT_EQ(e->chosenLine(), 501);

    e->lotBox->setValue(L("012"));
    e->wtBox->setValue(QVariant::fromValue(D("0.12")));
    // Total weight is the meters of the line times the weight of a meter: 500 x 0.12 = 60.
    EXPECT_EQ(numOf(e->totWtBox->value()), D("60"));
    ASSERT_TRUE(e->buildPieces());
    // One row is made for each than of the receipt line, here 10, before a single meter is known.
    EXPECT_EQ(rs(invmtr_lotrptadd::kPieces)->rowCount(), 10);
    meters(repeat("50", 9));
    e->piecesClosed();
    EXPECT_TRUE(e->pcsShort->isVisibleTo(e.get()));
    // The shortage counts measured pieces, not rows: ten rows exist but nine have meters, so 10 -
    // 9 = 1 piece and 500 - 450 = 50 m are short.
    EXPECT_EQ(e->pcsShort->text(), L("PCS Short :1"));
    EXPECT_EQ(e->meterDiff->text(), L("Meter Short :50.00"));
    // Reopened while adding: the typed meters stay.
    ASSERT_TRUE(e->buildPieces());
    // In add mode there is nothing stored to go back to, so building the pieces again must keep
    // what was typed. An edit behaves differently and reads the stored meters again.
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(1, L("meter"))), D("50"));

    // The question's default is No: nothing is stored.
    EXPECT_FALSE(e->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Total Than & PCS No Detail NOT MATCHED"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Alert"));
    nothingWritten("answered No");

    // The queued answer is used by the mismatch question, so this save passes the same shortage
    // that stopped the one above.
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = one("select uid from tjgrpt where rptno = 42");
    EXPECT_EQ(one("select concat_ws('|', `date`, rptno, bn, bndt, lotno, pcs, meter, mtrwt, uid_recuid, id_mas, id_mprd, id_mmarka, "
                  "id_mbrnch, slipno, rate, grate, less, id_mbook, uid_invuid) from tjgrpt where rptno = 42"),
              L("20240512|42|B-17|20240510|012|10.00|500.00|0.120|501|1|8|20|1|0|0.000|0.000|0.00|0|0"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), uid);
    // Ten rows hold 9 than and 450 m, because the unmeasured piece is stored too. The lot number
    // appears as 12 here, without the leading zero the report row keeps. The purchase id, book,
    // party, product and marka come from the receipt line.
    EXPECT_EQ(one("select concat_ws('|', count(*), sum(pcs), sum(meter), min(lotno), max(lotno), min(mtrwt), min(uid_rptuid), "
                  "max(uid_rptuid), min(uid), min(id_mbook), min(id_mascr), min(id_mprd), min(id_mmarka), count(distinct pcsno)) "
                  "from tpurll where euid = 501"),
              QStringLiteral("10|9.00|450.00|12|12|0.12|%1|%1|100|2|1|8|20|10").arg(uid));
    // The unmeasured piece keeps its number 10 but has pcs 0, so the sum of pcs stays equal to the
    // measured pieces.
    EXPECT_EQ(one("select concat(pcs, '|', meter, '|', pcsno) from tpurll where meter = 0"), L("0.00|0.00|10"));
    // The loop: the next number, the same choices, the reported line gone.
    EXPECT_EQ(e->rptBox->text().trimmed(), L("43"));
    EXPECT_EQ(lookupId(e->markaList), 20);
    EXPECT_EQ(listed(e.get()), QStringList{L("J-3")});
    EXPECT_EQ(e->chosenLine(), -99);
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
}

// Enter on the receipt list takes the highlighted line when none is taken yet, keeps a line
// already taken, and goes on to the next box.
TEST_F(LotReports, EnterOnTheReceiptListTakesTheHighlightedLine)
{
    const struct {
        int spaceOn;   // -1: none
        int enterOn;
        qint64 chosen;
    } cases[] = {{-1, 0, 501}, {-1, 1, 502}, {0, 0, 501}, {0, 1, 501}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "space on " << c.spaceOn << ", enter on " << c.enterOn);
        auto e = entry();
        choose(e.get());
        // Focus exists only on a visible widget, and the last check in the loop depends on it.
        e->show();
        if (c.spaceOn >= 0) space(e.get(), c.spaceOn);
        e->receipts->setCurrentRow(c.enterOn);
        e->receipts->list1()->setFocus();
        QTest::keyClick(e->receipts->list1(), Qt::Key_Return);
        EXPECT_EQ(e->chosenLine(), c.chosen);
        // The entry and the list widget hold the chosen line separately, so both are checked to
        // make sure they agree.
        EXPECT_EQ(e->receipts->tickedLine(), c.chosen);
        EXPECT_EQ(e->bnBox->text().trimmed(), c.chosen == 501 ? L("B-17") : L("J-3"));
        EXPECT_FALSE(e->receipts->list1()->hasFocus());
    }
}

// Runs a table of saves, each started from a complete entry that is then spoiled in one way. A
// refusal must show its message, leave the tables as they were and keep the screen's contents.
TEST_F(LotReports, RefusalsInTheirOrderWriteNothing)
{
    // Number 45 lies in the current year but in branch 2, and number 30 in branch 1 but in the
    // year before. Together they show that the duplicate check looks at the year and not at the
    // branch.
    ok("insert into tjgrpt (uid, `date`, rptno, id_mbrnch) values (3, '20240601', 45, 2), (4, '20230601', 30, 1)");
    struct Case {
        const char* name;
        std::function<void(invmtr_lotrptadd*)> prepare;
        std::vector<msg::Answer> answers;
        const char* message;    // empty: saved
        std::function<QWidget*(invmtr_lotrptadd*)> focus;
    };
    const Case cases[] = {
        {"no pieces", [](invmtr_lotrptadd*) {}, {}, "PCS No Detail Not feeded", nullptr},
        {"no meters", [](invmtr_lotrptadd*) { meters(repeat("0", 10)); }, {}, "PCS No Detail Not feeded", nullptr},
        {"than changed", [](invmtr_lotrptadd* e) { e->pcsBox->setValue(QVariant::fromValue(D("9"))); }, {msg::Answer::Yes},
         "As per Bill/Rec Detail than is missmatch, plz input thans=10.00", [](invmtr_lotrptadd* e) -> QWidget* { return e->pcsBox; }},
        {"number of this year, other branch", [](invmtr_lotrptadd* e) { e->rptBox->setValue(QVariant::fromValue(D("45"))); }, {},
         "Duplicate Report No.", [](invmtr_lotrptadd* e) -> QWidget* { return e->rptBox; }},
        {"party emptied", [](invmtr_lotrptadd* e) { e->partyList->chooseNone(); }, {}, "Select Party",
         [](invmtr_lotrptadd* e) -> QWidget* { return e->partyList; }},
        {"number of last year", [](invmtr_lotrptadd* e) { e->rptBox->setValue(QVariant::fromValue(D("30"))); }, {}, "", nullptr},
    };
    for (const Case& c : cases) {
        ok("delete from tjgrpt where uid > 4");
        ok("delete from tpurll");
        ok("update tpurl set rptuid = 0 where euid <> 508");
        auto e = entry();
        e->show();
        // hasFocus() is true only in the active window, so the screen is activated before the
        // focus checks below.
        QApplication::setActiveWindow(e.get());
        choose(e.get());
        space(e.get(), 0);
        // The first case needs a working set that was never built; the other cases start with ten
        // pieces of 50 m, which match the line's 10 than and 500 m.
        if (QLatin1String(c.name) != "no pieces") {
            ASSERT_TRUE(e->buildPieces());
            meters(repeat("50", 10));
        }
        // Runs after the pieces are filled, so a case can overwrite them, as "no meters" does by
        // setting ten zeros.
        c.prepare(e.get());
        responder.clear();
        // "than changed" needs a Yes first: 9 than against ten measured pieces raises the mismatch
        // question, and only past it does the comparison with the receipt's 10 than refuse the
        // save.
        for (msg::Answer a : c.answers) responder.push(a);
        const bool saved = e->save();
        // An empty message marks a case that must be saved. Two reports with number 30 then exist,
        // last year's and the new one.
        if (!*c.message) {
            EXPECT_TRUE(saved) << c.name << ": " << qPrintable(responder.texts().join(u'\n'));
            EXPECT_EQ(one("select count(*) from tjgrpt where rptno = 30"), L("2")) << c.name;
            continue;
        }
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(lastText(), QLatin1String(c.message)) << c.name;
        EXPECT_EQ(responder.shown().last().title, L("ZAV:Error")) << c.name;
        if (c.focus) {
            EXPECT_TRUE(c.focus(e.get())->hasFocus()) << c.name;
        }
        // The four are the two reports of SetUp and the two added at the top of this test.
        EXPECT_EQ(one("select count(*) from tjgrpt"), L("4")) << c.name;
        EXPECT_EQ(one("select count(*) from tpurll"), L("0")) << c.name;
        EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), L("0")) << c.name;
        // The screen keeps what was typed.
        EXPECT_EQ(e->chosenLine(), 501) << c.name;
    }
    // Without a receipt line the pieces are not opened.
    auto e = entry();
    // Exit is the only way out: Esc leaves the screen open.
    e->show();
    QApplication::setActiveWindow(e.get());
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    // Clears messages left by the steps before, so that the text checked next comes from
    // pcsDetails().
    responder.clear();
    // With no line ticked the call returns at once with false. If it opened the modal piece screen
    // instead, the test would hang, as nothing here closes it.
    EXPECT_FALSE(e->pcsDetails());
    EXPECT_EQ(lastText(), L("Plz Select Receipt Detail"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
}

// Deleting a report leaves its pieces on the receipt line, so a new report on that line has to
// take them over. If it just inserted its own, numbers 1 to 6 would be there twice.
TEST_F(LotReports, ReReportingALineHoldsEachPieceNumberOnce)
{
    // Pieces 1 to 6 of a deleted report (uid 7) stay on the line.
    QStringList rows;
    for (int n = 1; n <= 6; ++n)
        rows << QStringLiteral("(%1, 100, 501, 2, '5', 1, 40, %2, 7)").arg(QString::number(1000 + n), QString::number(n));
    ok(L("insert into tpurll (eruid, uid, euid, id_mbook, lotno, pcs, meter, pcsno, uid_rptuid) values ") + rows.join(u','));
    auto e = entry();
    choose(e.get());
    space(e.get(), 0);
    e->lotBox->setValue(L("9"));
    // The set still has 10 rows for 10 than: six taken from the old pieces and four new. Row 1
    // starts with the old 40 m.
    ASSERT_TRUE(e->buildPieces());
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    ASSERT_EQ(t->rowCount(), 10);
    EXPECT_EQ(numOf(t->valueAt(1, L("meter"))), D("40"));
    meters(repeat("45", 10));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    const QString uid = one("select uid from tjgrpt where rptno = 42");
    // Ten rows and not 16 remain, numbered 1 to 10 once each, with 10 x 45 = 450 m, and every one
    // now carries the new report's uid instead of 7.
    EXPECT_EQ(one("select concat_ws('|', count(*), count(distinct pcsno), min(pcsno), max(pcsno), sum(meter), min(uid_rptuid), max(uid_rptuid)) "
                  "from tpurll where euid = 501"),
              QStringLiteral("10|10|1|10|450.00|%1|%1").arg(uid));
    // The moved pieces keep the lot they were written with; the new ones take this one's.
    EXPECT_EQ(one("select group_concat(distinct lotno order by lotno) from tpurll where euid = 501"), L("5,9"));
}

TEST_F(LotReports, AnEditKeepsWhatItDoesNotOwnAndAMoveFreesTheFirstLine)
{
    // slipno 77, the rates, less and id_mbook 3 are not set on this screen. They are given odd
    // values so that an edit that overwrites the whole row would be noticed.
    ok("insert into tjgrpt (uid, `date`, rptno, bn, bndt, lotno, pcs, meter, mtrwt, uid_recuid, id_mas, id_mprd, id_mmarka, id_mbrnch, "
       "slipno, rate, grate, less, id_mbook) values (9, '20240512', 40, 'B-17', '20240510', '3', 10, 500, 0.1, 501, 1, 8, 20, 1, 77, 45.5, 50, 9, 3)");
    // The link is kept on both sides: uid_recuid in the report and rptuid in the receipt line. An
    // edit finds its line through them, so the test has to set both.
    ok("update tpurl set rptuid = 9 where euid = 501");
    QStringList rows;
    for (int n = 1; n <= 10; ++n) rows << QStringLiteral("(100, 501, 2, '3', 1, 50, %1, 9)").arg(QString::number(n));
    ok(L("insert into tpurll (uid, euid, id_mbook, lotno, pcs, meter, pcsno, uid_rptuid) values ") + rows.join(u','));

    auto e = entry(9);
    EXPECT_EQ(e->rptBox->text().trimmed(), L("40"));
    EXPECT_EQ(e->chosenLine(), 501);
    // B-17 already has a report, but it is the one being edited, so its line stays in the list.
    // Without that exception the edit could not show its own receipt.
    EXPECT_EQ(listed(e.get()), (QStringList{L("B-17"), L("J-3")}));
    EXPECT_EQ(e->receipts->tickedLine(), 501);
    // Reopened while editing: the stored meters again.
    ASSERT_TRUE(e->buildPieces());
    meters(repeat("1", 10));
    ASSERT_TRUE(e->buildPieces());
    // The ten meters of 1 were never saved, so building again while editing returns to the stored
    // 50.
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(1, L("meter"))), D("50"));

    // Moved to the job line of 4 than.
    space(e.get(), 0);
    space(e.get(), 1);
    EXPECT_EQ(e->chosenLine(), 502);
    // The pieces belong to the receipt line, so taking another line drops the working set and it
    // has to be built anew.
    EXPECT_FALSE(rs(invmtr_lotrptadd::kPieces));
    e->lotBox->setValue(L("4"));
    ASSERT_TRUE(e->buildPieces());
    // Four pieces of 50 m match the job line's 4 than and 200 m, so the save asks no question and
    // needs no queued answer.
    meters(repeat("50", 4));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select concat_ws('|', rptno, lotno, pcs, uid_recuid, slipno, rate, grate, less, id_mbook, bn) from tjgrpt where uid = 9"),
              L("40|4|4.00|502|77|45.500|50.000|9.00|3|J-3"));
    // The first line must be freed in the same save, or it would stay linked to a report that now
    // points elsewhere and could not be offered again.
    EXPECT_EQ(one("select concat(rptuid) from tpurl where euid = 501"), L("0"));
    EXPECT_EQ(one("select concat(rptuid) from tpurl where euid = 502"), L("9"));
    EXPECT_EQ(one("select concat(count(*), '|', min(uid_rptuid)) from tpurll where euid = 501"), L("10|9"));
    EXPECT_EQ(one("select concat(count(*), '|', min(uid_rptuid), '|', min(id_mbook), '|', min(uid)) from tpurll where euid = 502"), L("4|9|3|101"));

    // Pieces changed by another desktop since they were read: refused.
    auto again = entry(9);
    ASSERT_TRUE(again->buildPieces());
    meters(repeat("48", 4));
    // Changes one stored meter after the working set was read. The save compares the stored pieces
    // with what it read and refuses, so the other desktop's change is not overwritten.
    ok("update tpurll set meter = 10 where euid = 502 and pcsno = 1");
    EXPECT_FALSE(again->save());
    EXPECT_EQ(lastText(), kLotPiecesChanged);
    // 10 + 3 x 50 = 160 m: the other desktop's figure stands and none of the 48 m values was
    // written.
    EXPECT_EQ(one("select concat(sum(meter)) from tpurll where euid = 502"), L("160.00"));
}

// Runs two saves against each other on separate connections, with the first still uncommitted when
// the second begins. Whatever the second meets, the result must be one report, its ten pieces and
// one new link.
TEST_F(LotReports, TwoDesktopsReportingOneLineOrOneNumberStoreOne)
{
    // A transaction belongs to its connection, so a real conflict needs a second one. It is used
    // by the other thread and closed after the loop.
    const int other = zavtest::openConnection(ctx().compdatabase);
    // Builds the report without a screen, so that saveLotReport() can be called directly from both
    // sides.
    auto report = [](qint64 rptno, qint64 line, const char* than) {
        LotReport r;
        r.date = QDate(2024, 5, 12);
        r.rptno = rptno;
        r.pcs = D(than);
        r.meter = D("100");
        r.line = line;
        r.party = 1;
        r.product = 8;
        r.marka = 20;
        r.branch = 1;
        return r;
    };
    auto pieces = [](int n) {
        QVector<LotPiece> out;
        for (int i = 1; i <= n; ++i) {
            LotPiece p;
            p.pcsno = Decimal(qint64(i));
            p.pcs = Decimal(qint64(1));
            p.meter = D("10");
            out << p;
        }
        return out;
    };
    struct Case {
        const char* name;
        LotReport second;
        QString refusal;
    };
    const Case cases[] = {{"one line", report(43, 501, "10"), kLotLineTaken}, {"one number", report(42, 502, "4"), L("Duplicate Report No.")}};
    for (const Case& c : cases) {
        ok("delete from tjgrpt where uid > 2");
        ok("delete from tpurll");
        ok("update tpurl set rptuid = 0 where euid <> 508");
        // The outer transaction keeps the first save uncommitted until the commit below, so the
        // second save runs into rows that are still held.
        ASSERT_GE(db()->begin(), 0);
        ASSERT_TRUE(saveLotReport(ctx().compcn, report(42, 501, "10"), pieces(10), {}, ctx().dtbegfyr, ctx().dtendfyr).ok) << c.name;
        LotSaveResult second;
        // The thread works on its own connection and gets the year as plain dates instead of
        // reading the shared context. The result is written to a local variable that must not be
        // read before join().
        std::thread two([&] { second = saveLotReport(other, c.second, pieces(int(c.second.pcs.toLongLong())), {}, QDate(2024, 4, 1), QDate(2025, 3, 31)); });
        // Gives the second save time to start while the first is still uncommitted; the commit
        // then lets it go on.
        QTest::qWait(400);
        ASSERT_GE(db()->commit(), 0);
        two.join();
        EXPECT_FALSE(second.ok) << c.name;
        EXPECT_EQ(second.message, c.refusal) << c.name;
        EXPECT_EQ(one("select count(*) from tjgrpt where uid > 2"), L("1")) << c.name;
        EXPECT_EQ(one("select count(*) from tpurll"), L("10")) << c.name;
        // The two linked lines are 508 from SetUp and 501 from the first save, so the refused save
        // left no link behind.
        EXPECT_EQ(one("select count(*) from tpurl where rptuid <> 0"), L("2")) << c.name;
    }
    Connection::close(other);

    // On the screen: the line reported by another desktop after it was listed.
    ok("delete from tjgrpt where uid > 2");
    ok("delete from tpurll");
    ok("update tpurl set rptuid = 0 where euid <> 508");
    auto e = nineMeasured();
    // The entry has already listed and taken the line as free. The save must therefore look at the
    // link again in the database and not rely on the list.
    ok("update tpurl set rptuid = 2 where euid = 501");
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(e->save());
    EXPECT_EQ(lastText(), L("Receipt Detail already has a Grey Report"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    // The report count is still two, so a report row is not left behind when linking the line is
    // refused.
    EXPECT_EQ(one("select count(*) from tjgrpt"), L("2"));
    EXPECT_EQ(one("select count(*) from tpurll"), L("0"));
}

TEST_F(LotReports, ARefusedPieceWriteLosesNothing)
{
    // Makes the server refuse each piece insert, which tests that report, link and pieces are
    // stored together or not at all.
    ok("create trigger refuse_tpurll before insert on tpurll for each row signal sqlstate '45000' set message_text = 'piece rows are closed'");
    auto e = nineMeasured();
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(e->save());
    EXPECT_TRUE(responder.sawText(L("piece rows are closed"))) << qPrintable(responder.texts().join(u'\n'));
    nothingWritten("refused piece insert");
    // After a failed save the number, lot, line and typed meters must still be on the screen, as
    // the user would otherwise have to measure and type again.
    EXPECT_EQ(e->rptBox->text().trimmed(), L("42"));
    EXPECT_EQ(e->lotBox->text(), L("012"));
    EXPECT_EQ(e->chosenLine(), 501);
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    ASSERT_TRUE(t);
    EXPECT_EQ(numOf(t->valueAt(9, L("meter"))), D("50"));
    // The same save goes through once the writes are accepted.
    ok("drop trigger refuse_tpurll");
    // The failed save used up the earlier answer, and the shortage of one piece is still there, so
    // the question needs a new Yes.
    responder.push(msg::Answer::Yes);
    EXPECT_TRUE(e->save()) << qPrintable(responder.texts().join(u'\n'));
    EXPECT_EQ(one("select count(*) from tpurll"), L("10"));
}

// First the piece screen is driven alone on the entry's working set, then through the entry's
// button with a real modal loop. Both write into the same set, so edits need no copying back.
TEST_F(LotReports, PieceScreenShowsBatchMetersCarriesBatchesAndKeepsEditsOnEsc)
{
    auto e = nineMeasured();
    displayShot(e.get(), "lotrpt-entry.png");
    ResultSet* t = rs(invmtr_lotrptadd::kPieces);
    // Batch A: rows 1 and 2; rows 3 to 10 without a batch (row 10 without meters).
    for (int i : {1, 2}) {
        t->go(i);
        t->setValue(L("batchno"), L("A"));
    }
    t->go(10);
    // Row 10 has neither meters nor than from here on; its pcs is set back to 1 before the entry's
    // button is used.
    t->setValue(L("pcs"), QVariant::fromValue(Decimal()));
    invmtr_lotrptpcsadd screen(L("012"), e.get());
    screen.show();
    QApplication::setActiveWindow(&screen);
    // The screen opens on row 1, which is in batch A: two pieces of 50 m make 100.
    EXPECT_EQ(screen.batchLabel()->text(), L("Batch Meter: 100.00"));
    struct Case { int row; const char* shown; };
    // Grid rows count from 0. Row 2 is piece 3, with 7 unbatched pieces x 50 = 350; row 9 is the
    // empty piece 10 and shows the sum of the nine measured ones, 450; row 1 is piece 2 and shows
    // batch A again.
    for (const Case& c : {Case{2, "Batch Meter: 350.00"}, Case{9, "Batch Meter: 450.00"}, Case{1, "Batch Meter: 100.00"}}) {
        screen.grid()->setCurrentCell(c.row, 2);
        EXPECT_EQ(screen.batchLabel()->text(), QLatin1String(c.shown)) << c.row;
    }
    // Enter in TP Count of row 1: the focus goes to row 2, and row 3 takes its batch number.
    t->go(2);
    t->setValue(L("batchno"), L("B"));
    // The batch was set in the working set behind the grid, so the grid has to read it again.
    screen.grid()->requery();
    // Column 4 is TP Count, the last box in a row, where Enter goes down to the next row.
    screen.grid()->setCurrentCell(0, 4);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(screen.grid()->currentRow(), 1);
    // Pieces are usually entered batch by batch, so arriving on row 2 copies its batch B to the
    // blank row 3, which saves typing it again.
    EXPECT_EQ(t->valueAt(3, L("batchno")).toString().trimmed(), L("B"));
    // A row that has a batch keeps it.
    t->go(4);
    t->setValue(L("batchno"), L("C"));
    screen.grid()->setCurrentCell(1, 4);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(t->valueAt(4, L("batchno")).toString().trimmed(), L("C"));
    displayShot(&screen, "lotrpt-pieces.png");
    screen.hide();

    // Through the entry's button: a meter typed, then Esc; the edit stays and the checks follow.
    QTimer::singleShot(0, [] {
        // pcsDetails() blocks in the dialog's own event loop, so the steps are queued beforehand
        // and run once that loop starts. The screen is then found as the active modal widget.
        auto* s = qobject_cast<invmtr_lotrptpcsadd*>(QApplication::activeModalWidget());
        EXPECT_TRUE(s && s->isVisible());
        if (!s) return;
        s->grid()->setCurrentCell(9, 2);
        s->grid()->edit(s->grid()->currentIndex());
        // The cell editor is a child of the grid's viewport and exists only while the cell is
        // being edited.
        auto* box = s->grid()->viewport()->findChild<QLineEdit*>();
        EXPECT_TRUE(box);
        if (box) {
            box->selectAll();
            QTest::keyClicks(box, L("62.5"));
            QTest::keyClick(box, Qt::Key_Return);
            // The delegate commits the edit from the event loop.
            QCoreApplication::processEvents();
        }
        QTest::keyClick(s, Qt::Key_Escape);
        // If Esc did not close the screen it is closed here, so that the test fails at its checks
        // and does not hang in the modal loop.
        if (s->isVisible()) s->done(QDialog::Rejected);
    });
    t->go(10);
    t->setValue(L("pcs"), QVariant::fromValue(Decimal(qint64(1))));
    ASSERT_TRUE(e->pcsDetails());
    EXPECT_EQ(numOf(rs(invmtr_lotrptadd::kPieces)->valueAt(10, L("meter"))), D("62.5"));
    EXPECT_FALSE(e->pcsShort->isVisibleTo(e.get()));
    // 450 + 62.5 = 512.5 m against the line's 500 m gives an excess of 12.50. With the tenth piece
    // measured the than agree and the shortage label is hidden.
    EXPECT_EQ(e->meterDiff->text(), L("Meter Excess :12.50"));
}

// ---- The list of lot-wise reports ---------------------------------------------------------

namespace {

// Fixture for the list screen, built on the entry's receipts. It adds the purchase headers,
// transport, user right, delete authorisation and a temporary company folder with the meter report
// template, which printing and deleting need.
class LotReportList : public LotReports {
protected:
    void SetUp() override
    {
        LotReports::SetUp();
        // These tables hold invoices, issued pieces and rights that decide whether a report may be
        // edited or deleted, so left-over rows would change the results.
        for (const char* t : {"tpurh", "mtpt", "tgdull", "tgdill", "tgdrll", "tpucll", "udata", "tslsh"})
            ok(QStringLiteral("delete from %1").arg(L(t)));
        ASSERT_TRUE(objfilegen(dir.filePath(L("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().compname = L("SHREE PROCESSORS");
        QDir(dir.path()).mkpath(L("formats"));
        QDir(dir.path()).mkpath(L("tempdata"));
        // The meter report fills a copy of the real template. If the named cells in the template
        // change, the checks on the printed sheet fail too.
        ASSERT_TRUE(QFile::copy(QLatin1String(ZAV_BIN_FORMATS "/meter_report_lot.xlsx"), dir.filePath(L("formats/meter_report_lot.xlsx"))));
        ok("insert into mprd (id, name) values (9, 'COTTON')");
        ok("insert into mtpt (id, name) values (3, 'ROADWAYS')");
        // Purchase 100 has no transport and the date 1990-01-01, and both come out blank on the
        // meter report; purchase 101 has real values for both.
        ok("insert into tpurh (uid, bn, bdate, grno, grdt, id_mtpt) values (100, 'B-17', '2024-05-10', 'LR-5', '1990-01-01', 0), "
           "(101, 'J-3', '2024-05-11', 'LR-6', '2024-05-09', 3)");
        // Level 1 lets the user add, edit and delete on this screen; a test lowers the right by
        // changing lv to 5.
        ok(QStringLiteral("insert into udata (ucode, fcd, lv) values (%1, 'jgreyrpt', 1)").arg(sqlq(ctx().usercd)));
        openDeleteWindow(3600);
        handover().menuid1 = L("jgreyrpt");
        registerLotReportList();
    }
    void TearDown() override
    {
        (void)db()->exec(L("drop trigger if exists refuse_tpurl"));
        // The setup file lies in the temporary folder, so it is closed before the fixture and its
        // folder go away.
        csetupClose();
        LotReports::TearDown();
    }
    // A lot-wise report of party 1, RAYON, GOLD unless told: uid, date, number, receipt line,
    // than, meters.
    void report(int uid, const char* date, int rptno, int line, int pcs, const char* meter, int branch = 1, int party = 1,
                int product = 8, int marka = 20, int invoice = 0)
    {
        // The lot number is made from the report number, so report 5 has lot L5. All inserted
        // reports share bill B-17 of 10 May and 0.12 kg a meter, whatever receipt line they name.
        ok(QStringLiteral("insert into tjgrpt (uid, `date`, rptno, uid_recuid, pcs, meter, id_mbrnch, id_mas, id_mprd, id_mmarka, "
                          "uid_invuid, lotno, mtrwt, bn, bndt) values (%1, '%2', %3, %4, %5, %6, %7, %8, %9, %10, %11, 'L%3', 0.12, "
                          "'B-17', '20240510')")
               .arg(QString::number(uid), QLatin1String(date), QString::number(rptno), QString::number(line), QString::number(pcs),
                    QLatin1String(meter), QString::number(branch), QString::number(party), QString::number(product),
                    QString::number(marka), QString::number(invoice)));
        // Sets the link from the receipt's side as well. A line of 0 means the report has no
        // receipt line, and nothing is linked.
        if (line > 0) ok(QStringLiteral("update tpurl set rptuid = %1 where euid = %2").arg(QString::number(uid), QString::number(line)));
    }
    // `n` measured pieces of 100 m on `line` under `report`, numbered down, TP count = number
    // mod 4; with `unmeasured`, one more piece number without meters.
    void measured(int line, int report, int n, bool unmeasured = false, int firstNo = 1)
    {
        QStringList rows;
        for (int i = 0; i < n; ++i) {
            // Numbers run downwards, so for n = 9 and firstNo = 1 the rows go in as 9, 8 and so on
            // to 1. A report that printed them in stored order would then be noticed.
            const int no = firstNo + n - 1 - i;
            rows << QStringLiteral("(100, %1, 1, 100, %2, %3, %4)")
                        .arg(QString::number(line), QString::number(no), QString::number(no % 4), QString::number(report));
        }
        // The extra row has pcs 0 and the next free number, for example 10 after nine pieces, like
        // the unmeasured piece the entry stores.
        if (unmeasured) rows << QStringLiteral("(100, %1, 0, 0, %2, 0, %3)").arg(QString::number(line), QString::number(firstNo + n), QString::number(report));
        ok(L("insert into tpurll (uid, euid, pcs, meter, pcsno, tpcount, uid_rptuid) values ") + rows.join(u','));
    }
    std::unique_ptr<invmtr_lotrpt> list()
    {
        // The screen is not shown here, so the two drop-downs are filled by hand before the first
        // read of the list.
        auto s = std::make_unique<invmtr_lotrpt>();
        for (dropdownlst* d : {s->partyList, s->productList}) {
            d->init();
            d->onInitproc();
        }
        s->refreshList();
        return s;
    }
    static QStringList numbers(invmtr_lotrpt* s)
    {
        QStringList out;
        ResultSet* r = s->rows();
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, L("crptno")).toString().trimmed();
        return out;
    }
    // Finds the row by report number. A report that is not listed gives an invalid QVariant, for
    // which isNull() is true as well.
    static QVariant cell(invmtr_lotrpt* s, int rptno, const char* column)
    {
        ResultSet* r = s->rows();
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, L("crptno")).toString().trimmed() == QString::number(rptno)) return r->valueAt(i, QLatin1String(column));
        return {};
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LotReportList, BranchPeriodShownOrderDetailsFiltersAndFinds)
{
    // Reports 10 and 11 are the plain ones; each of the others differs from them in one point that
    // decides whether it is listed or filtered.
    report(10, "20240402", 5, 501, 10, "500");
    measured(501, 10, 9, true);
    report(11, "20240501", 6, 502, 4, "200");          // no measured pieces
    report(12, "20240410", 7, 0, 5, "50", 2);           // another branch
    report(13, "20240415", 8, 505, 5, "50", 1, 2);      // party ANAND
    report(14, "20240416", 9, 504, 5, "50", 1, 1, 9);   // COTTON
    report(15, "20240320", 3, 506, 5, "50");            // before the period
    report(16, "20240417", 4, 507, 5, "50", 1, 1, 8, 99);   // no such marka
    auto s = list();
    // The date text orders the list: 01/05 before 02/04.
    EXPECT_EQ(numbers(s.get()), (QStringList{L("6"), L("5"), L("8"), L("9")}));
    EXPECT_EQ(cell(s.get(), 5, "cdate").toString(), L("02/04/2024"));
    EXPECT_EQ(cell(s.get(), 5, "crptno").toString(), L("      5"));
    EXPECT_EQ(cell(s.get(), 5, "cpcs").toString(), L("    10"));
    EXPECT_EQ(cell(s.get(), 5, "cmeter").toString(), L("    500.00"));
    // The differences are measured minus reported: 9 - 10 = -1 piece and 900 - 500 = 400 m. The
    // tenth piece has no meters and adds nothing to either sum.
    EXPECT_EQ(numOf(cell(s.get(), 5, "shortpcs")), D("-1"));
    EXPECT_EQ(numOf(cell(s.get(), 5, "dpcs")), D("9"));
    EXPECT_EQ(numOf(cell(s.get(), 5, "shortmtr")), D("400"));
    EXPECT_EQ(numOf(cell(s.get(), 5, "dmeter")), D("900"));
    // Without measured pieces the four columns are null and not zero, so a report not yet measured
    // can be told from one that agrees.
    for (const char* c : {"shortpcs", "shortmtr", "dpcs", "dmeter"}) EXPECT_TRUE(cell(s.get(), 6, c).isNull()) << c;
    // The panel of the highlighted report.
    ASSERT_TRUE(s->chooseId(10));
    // The total weight is worked out from the row: 500 m x 0.12 = 60 kg.
    const std::pair<const char*, const char*> panel[] = {{"txtdate", "02/04/2024"}, {"txtrptno", "5"}, {"txtlotno", "L5"},
                                                         {"txtparty", "BHARAT"},    {"txtquality", "RAYON"}, {"txtmarka", "GOLD"},
                                                         {"txtpcs", "10"},          {"txtmeter", "500.00"}, {"txtinvbn", "B-17"},
                                                         {"txtinvdate", "10/05/2024"}, {"txtmtrwt", "0.120"}, {"txttotwt", "60.000"}};
    for (const auto& [box, value] : panel) EXPECT_EQ(s->detail(QLatin1String(box))->text(), QLatin1String(value)) << box;
    // The find boxes follow the highlighted report.
    EXPECT_EQ(s->srchDate->text(), L("02/04/2024"));
    EXPECT_EQ(s->srchRpt->text(), L("5"));

    s->partyList->setSeleval(1);
    s->productList->setSeleval(8);
    struct Case { bool enable, party, product; QStringList rows; };
    // Report 8 is of the other party and report 9 of the other product, so each filter drops one
    // of them. In the first case both boxes are ticked but the filter is not enabled, and nothing
    // is dropped.
    const Case cases[] = {
        {false, true, true, {L("6"), L("5"), L("8"), L("9")}},
        {true, false, false, {L("6"), L("5"), L("8"), L("9")}},
        {true, true, false, {L("6"), L("5"), L("9")}},
        {true, false, true, {L("6"), L("5"), L("8")}},
        {true, true, true, {L("6"), L("5")}},
    };
    for (const Case& c : cases) {
        s->byParty->setChecked(c.party);
        s->byProduct->setChecked(c.product);
        // Clicking "Enable Filter" reads the list again.
        if (s->enableFilter->isChecked() != c.enable) s->enableFilter->click();
        else s->refreshList();
        EXPECT_EQ(numbers(s.get()), c.rows) << c.enable << c.party << c.product;
    }
    // The finds below look for report 8, which the last filter case has taken out of the list.
    if (s->enableFilter->isChecked()) s->enableFilter->click();

    struct Find { txt* box; const char* text; bool (invmtr_lotrpt::*fn)(); const char* message; qint64 id; };
    // A find that fails must leave the highlight where it was, so the second and fourth rows
    // expect the id found just before them. Number 7 belongs to another branch and is not in the
    // list.
    const Find finds[] = {
        {s->srchDate, "15/04/2024", &invmtr_lotrpt::findDate, nullptr, 13},
        {s->srchDate, "03/04/2024", &invmtr_lotrpt::findDate, "Date Not Found", 13},
        {s->srchRpt, "6", &invmtr_lotrpt::findReport, nullptr, 11},
        {s->srchRpt, "7", &invmtr_lotrpt::findReport, "Report No. Not Found", 11},
    };
    for (const Find& f : finds) {
        responder.clear();
        f.box->setText(QLatin1String(f.text));
        EXPECT_EQ(((*s).*f.fn)(), f.message == nullptr) << f.text;
        if (f.message) {
            ASSERT_EQ(responder.shown().size(), 1) << f.text;
            EXPECT_EQ(responder.shown()[0].text, QLatin1String(f.message));
            EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
            EXPECT_EQ(responder.shown()[0].icon, msg::Icon::None);
        }
        EXPECT_EQ(s->currentId(), f.id) << f.text;
    }
}

// Three reports stand for the three states a delete can meet: 10 is free, 11 is linked to an
// invoice and 12 has an issued piece.
TEST_F(LotReportList, RightsLinkedIssuedAndTheDeleteInOneTransaction)
{
    ok("insert into tslsh (uid, bn, `date`) values (70, 'S-12', '20240610')");
    report(10, "20240402", 5, 501, 10, "500");
    measured(501, 10, 9, true);
    report(11, "20240403", 6, 502, 4, "200", 1, 1, 8, 20, 70);   // linked to an invoice
    report(12, "20240404", 7, 504, 5, "50");
    ok("insert into tgdull (euid, uid, pcs, meter, pcsno, uid_rptuid) values (900, 90, 1, 10, 1, 12)");   // a piece issued
    auto s = list();
    // Edit and delete must both stop at the invoice link with one message, before a screen is
    // opened or a question is asked.
    for (auto command : {&invmtr_lotrpt::editEntry, &invmtr_lotrpt::deleteEntry}) {
        ASSERT_TRUE(s->chooseId(11));
        responder.clear();
        ((*s).*command)();
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L("Report Linked In Invoice "));
        EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
    }

    // Add and Edit open the entry with the report and the mode, and read the list again.
    HandOver seen;
    int opened = 0;
    // Registers a factory under the entry's name that notes the handover and opens nothing. In add
    // mode it inserts report 30 as if the user had saved it, so the list shows the number only if
    // it is read again afterwards.
    registerScreen(L("forms\\inv\\invmtr_lotrptadd"), [this, &seen, &opened]() -> std::unique_ptr<QDialog> {
        seen = handover();
        ++opened;
        if (seen.addmode21) ok("insert into tjgrpt (uid, `date`, rptno, id_mbrnch, id_mas, id_mprd, id_mmarka) values (20, '20240405', 30, 1, 1, 8, 20)");
        return nullptr;
    });
    s->addEntry();
    EXPECT_EQ(seen.uid21, -99);
    EXPECT_TRUE(seen.addmode21);
    EXPECT_EQ(seen.menuid1, L("jgreyrpt"));
    EXPECT_TRUE(numbers(s.get()).contains(L("30")));
    ok("delete from tjgrpt where uid = 20");
    ASSERT_TRUE(s->chooseId(10));
    s->editEntry();
    EXPECT_EQ(seen.uid21, 10);
    EXPECT_FALSE(seen.addmode21);
    // The row was deleted behind the list's back, so its absence shows that the list is read again
    // after an edit too.
    EXPECT_FALSE(numbers(s.get()).contains(L("30")));
    // F3 anywhere on the screen is Edit.
    s->show();
    QApplication::setActiveWindow(s.get());
    ASSERT_TRUE(s->chooseId(12));
    // The key goes to a find box and not to the list, which shows that the shortcut works wherever
    // the focus is.
    QTest::keyClick(s->srchDate, Qt::Key_F3);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(seen.uid21, 12);
    // The number box is typed afresh.
    s->srchRpt->setFocus(Qt::OtherFocusReason);
    // The box is checked after the pending events have run, because emptying it may wait for them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->srchRpt->text().isEmpty());
    // Without the right to add: authorisation is offered; No opens nothing.
    ok("update udata set lv = 5 where fcd = 'jgreyrpt'");
    responder.clear();
    responder.push(msg::Answer::No);
    s->addEntry();
    EXPECT_TRUE(responder.sawText(L("Get Authorization ?")));
    EXPECT_EQ(opened, 3);
    ok("update udata set lv = 1 where fcd = 'jgreyrpt'");

    // Del asks another user's authorisation each time: left unanswered, nothing happens.
    ctx().time2delauth = 0;
    bool asked = false;
    // Set up before the delete, because the authorisation dialog is modal and would otherwise wait
    // for input for ever.
    zavtest::whenModal<passrights>([&asked](passrights* d) {
        asked = true;
        d->reject();
    });
    ASSERT_TRUE(s->chooseId(10));
    responder.clear();
    s->deleteEntry();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(responder.sawText(L("Are You Sure?")));
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 10"), L("1"));
    // Within an authorisation: the question, No by default.
    openDeleteWindow(3600);
    responder.clear();
    s->deleteEntry();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Are You Sure?"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Alert"));
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 10"), L("1"));

    // A refused link update loses nothing and shows the server's reason.
    ok("create trigger refuse_tpurl before update on tpurl for each row signal sqlstate '45000' set message_text = 'receipt lines are closed'");
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->deleteEntry();
    EXPECT_TRUE(responder.sawText(L("receipt lines are closed"))) << qPrintable(responder.texts().join(u'\n'));
    // The report and its link are both unchanged, so a failure on one side of the delete undoes
    // the other.
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 10"), L("1"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), L("10"));
    ok("drop trigger refuse_tpurl");

    // Yes: the report goes, its line is free again and offered by the entry; the pieces stay.
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->deleteEntry();
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 10"), L("0"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 501"), L("0"));
    // Nine measured pieces and the unmeasured one stay on the line, to be taken over by its next
    // report.
    EXPECT_EQ(one("select count(*) from tpurll where euid = 501"), L("10"));
    EXPECT_EQ(numbers(s.get()), (QStringList{L("6"), L("7")}));
    registerLotReportEntry();
    {
        auto e = entry();
        choose(e.get());
        EXPECT_TRUE(listed(e.get()).contains(L("B-17")));
    }

    // Issued pieces keep their report.
    ASSERT_TRUE(s->chooseId(12));
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->deleteEntry();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, L("Report Pcs Issued, Can't Delete"));
    EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 12"), L("1"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 504"), L("12"));
    // Linked on another desktop after the list was read: refused inside the delete, nothing changed.
    ok("delete from tgdull");
    // Changes the row in the database only, and calls the delete directly, so the list's own check
    // can't be what refuses it.
    ok("update tjgrpt set uid_invuid = 70 where uid = 12");
    const LotSaveResult r = deleteLotReport(ctx().compcn, 12);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, L("Report Linked In Invoice "));
    EXPECT_EQ(one("select count(*) from tjgrpt where uid = 12"), L("1"));
    EXPECT_EQ(one("select rptuid from tpurl where euid = 504"), L("12"));
}

// Prints the sheet for one receipt line, then opens the written workbook and reads its named cells
// and piece rows back.
TEST_F(LotReportList, MeterReportOfTheReceiptLine)
{
    // Nothing listed: nothing to print.
    {
        auto s = list();
        responder.clear();
        EXPECT_FALSE(s->meterReport());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L("No Data to Print"));
        EXPECT_EQ(responder.shown()[0].title, L("ZAV:Error"));
        EXPECT_TRUE(responder.opened().isEmpty());
    }
    // 40 measured pieces against the line's 41 than; three pieces of a deleted report left out.
    ok("update tpurl set pcs = 41, meter = 4000 where euid = 501");
    report(10, "20240402", 5, 501, 41, "4000");
    // The 40 pieces hold 40 x 100 = 4000 m, so the meters agree with the line and only the piece
    // count differs.
    measured(501, 10, 40);
    // These pieces, 41 to 43, carry report uid 7. If they were counted, the sheet would show 43
    // pieces instead of 40.
    measured(501, 7, 3, false, 41);
    auto s = list();
    ASSERT_TRUE(s->chooseId(10));
    responder.clear();
    ASSERT_TRUE(s->meterReport()) << qPrintable(responder.texts().join(u'\n'));
    ASSERT_FALSE(responder.opened().isEmpty());
    const QString path = responder.opened().last();
    EXPECT_TRUE(path.endsWith(L(".xlsx")));
    EXPECT_TRUE(path.startsWith(dir.filePath(L("tempdata")))) << qPrintable(path);
    XlApplication app;
    XlWorkbook* wb = app.open(path);
    ASSERT_TRUE(wb);
    // The weight is 4000 x 0.12 = 480, and the remark is 40 measured pieces less 41 than = -1.
    const std::pair<const char*, const char*> head[] = {
        {"compnm", "SHREE PROCESSORS"}, {"pname", "BHARAT"}, {"PCITY", "SURAT"}, {"BN", "B-17"}, {"BNDATE", "10/05/2024"},
        {"GRNO", "LR-5"}, {"quality", "RAYON"}, {"marka", "GOLD"}, {"than", "41"}, {"meter", "4000"}, {"baleno", "7"},
        {"rptno", "5"}, {"rptdate", "02/04/2024"}, {"rptpcs", "40"}, {"rptmeter", "4000"}, {"rptwght", "480"},
        {"remark1", "Diffrence Pcs : -1.00"}};
    for (const auto& [name, value] : head) EXPECT_EQ(wb->value(QLatin1String(name)).display(), QLatin1String(value)) << name;
    // Transport and receipt date are blank because purchase 100 has neither, and the second remark
    // because the meters agree.
    for (const char* n : {"TPT", "GRDT", "remark2"}) EXPECT_TRUE(wb->value(QLatin1String(n)).isEmpty()) << n;
    EXPECT_EQ(wb->value(L("rptmeter")).kind, XlValue::Number);
    // The template's 20 rows (12 to 31) grow by 20 to hold 40 pieces, in piece order.
    XlSheet* sh = wb->sheet(L("sheet1"));
    ASSERT_TRUE(sh);
    // The last piece row is 31 + 20 = 51. The name "end" has to move with the inserted rows, or
    // what stands below them would be placed over the pieces.
    EXPECT_EQ(wb->resolveName(L("end"))->second.r1, 51);
    // The columns are piece number, meters, weight and TP count. Weight is 100 x 0.12 = 12, and
    // the count is the number mod 4, so 40 gives 0.
    const std::array<const char*, 4> first{"1", "100", "12", "1"}, second{"2", "100", "12", "2"}, last{"40", "100", "12", "0"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(sh->value(12, c + 2).display(), QLatin1String(first[size_t(c)])) << c;
        EXPECT_EQ(sh->value(13, c + 2).display(), QLatin1String(second[size_t(c)])) << c;
        EXPECT_EQ(sh->value(51, c + 2).display(), QLatin1String(last[size_t(c)])) << c;
        EXPECT_EQ(sh->value(12, c + 2).kind, XlValue::Number) << c;
    }

    // Equal sums: no remark.
    ok("update tpurl set pcs = 40 where euid = 501");
    responder.clear();
    ASSERT_TRUE(s->meterReport());
    XlWorkbook* again = app.open(responder.opened().last());
    ASSERT_TRUE(again);
    // Than comes from the receipt line, now 40, and not from the report row, which still says 41.
    // The remark therefore disappears.
    EXPECT_TRUE(again->value(L("remark1")).isEmpty());
    EXPECT_EQ(again->value(L("than")).display(), L("40"));
}

// Checks the list's print as text on the page of a PDF made from the written file, and then the
// cell types in the file itself, which the PDF can't show.
TEST_F(LotReportList, PrintAsTheReaderSeesIt)
{
    zavtest::ReportFolder folder;
    ASSERT_TRUE(folder.ready());
    {
        auto s = list();
        responder.clear();
        EXPECT_FALSE(s->print());
        EXPECT_EQ(responder.shown().last().text, L("No Transaction"));
        EXPECT_EQ(responder.shown().last().title, L("ZAV:Error"));
        EXPECT_TRUE(folder.written().isEmpty());
    }
    // Half a meter in the total makes the decimals visible: 900 - 500.50 = 399.50 in the print.
    report(10, "20240402", 5, 501, 10, "500.50");
    measured(501, 10, 9);
    report(11, "20240501", 6, 502, 4, "200");
    auto s = list();
    QString file;
    ASSERT_TRUE(s->print(&file));
    const QString pdf = QDir(folder.path()).filePath(L("lotrpt.pdf"));
    QString why;
    ASSERT_FALSE(responder.opened().isEmpty());
    ASSERT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << why.toStdString();
    zavtest::keepFirstPage(pdf, "lotrpt-print");
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_TRUE(f.landscape);
    // Runs of blanks are squeezed, so the expected lines don't depend on column widths.
    const QString text = zavtest::squeezed(f.text);
    for (const char* shown : {"Grey Meter Report", "From 01/04/2024 To 31/03/2025",
                              "DATE REPORT LOT NO THAN METER PARTY QUALITY MARKA SHORT PCS SHORT MTR DIFF PCS DIFF MTR",
                              "02/04/2024 5 L5 10.00 500.50 BHARAT RAYON GOLD -1.00 399.50 9.00 900.00",
                              "01/05/2024 6 L6 4.00 200.00 BHARAT RAYON GOLD"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    // Than and meters are number cells.
    QFile x(file);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(x.readAll());
    // The file is XML, so the test finds the value and goes back to the <Data tag before it, which
    // must name the type Number. A text cell would look the same in print but could not be summed.
    const qsizetype at = xml.indexOf(L("500.5"));
    EXPECT_TRUE(at > 0 && xml.lastIndexOf(L("<Data"), at) > 0 && xml.mid(xml.lastIndexOf(L("<Data"), at), at - xml.lastIndexOf(L("<Data"), at)).contains(L("Number")))
        << qPrintable(xml.mid(std::max<qsizetype>(0, at - 200), 300));
}

TEST_F(LotReportList, ListPicture)
{
    report(10, "20240402", 5, 501, 10, "500");
    measured(501, 10, 9, true);
    report(11, "20240501", 6, 502, 4, "200");
    report(13, "20240415", 8, 505, 5, "50", 1, 2);
    auto s = list();
    ASSERT_TRUE(s->chooseId(10));
    // Report 5 is the second row because the list is ordered by date text, and 01/05/2024 comes
    // before 02/04/2024.
    EXPECT_EQ(s->listBox()->list1()->currentRow(), 1);
    displayShot(s.get(), "lotrpt-list.png");
}
