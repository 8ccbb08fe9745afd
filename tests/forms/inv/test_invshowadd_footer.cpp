// The sales voucher entry's footer and keys on a real company-year database, driven through its
// widgets: which boxes run the bill totals when left, the per cent rules, the bales the totals
// put back, the policy on entry, the TCS choice of a stored bill, and Esc, Ctrl+N and F12.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshowadd.h"
#include "mygrid.h"
#include "registry.h"
#include "rights.h"
#include "schedules.h"
#include "txt.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the entry screen through its widgets and judges it by what reaches the database.
// voucher() has to run first in a test: it saves a header and leaves its table names and uid in
// m_head, m_lines and m_uid, which stored(), mark() and ran() read.
class FooterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().authusercode = QStringLiteral("000002");
        setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        // The rows below carry fixed ids that the tests name again, so the tables are emptied
        // first.
        for (const char* t : {"mbook", "mas", "magt", "mtpt", "marea", "tslsh", "tslsl", "topenh", "topenl", "topnh2", "tinsur", "udata",
                              "mstcat", "olgr", "zlgr", "mprd"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Book 5 differs from the others by iginins = 1. The policy test opens it and expects an
        // empty policy box although tinsur holds an active policy.
        ok("insert into mbook (id, book, name, type, bktype, iginins) values (3, 'SL', 'SALES BOOK', 'S', 1, 0), "
           "(4, 'CH', 'CHALLANS', 'S', 1, 0), (5, 'CX', 'NO INSURANCE', 'S', 1, 1)");
        ok("insert into magt (id, name, locksales) values (1, 'RAMESH', 0)");
        ok("insert into mas (id, name, city, id_msch, pan, id_magt) values (10, 'AMBIKA TEX', 'SURAT', 1, 'ABCPE1234F', 1)");
        ok("insert into mstcat (id, name, ftype, strate) values (1, 'GST 5', 'C', 5)");
        ok("insert into mprd (id, name) values (1, 'POPLIN')");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'salinv', 1)");
        ok("insert into tinsur (uid, policyno, active) values (1, 'POL-1', 1)");
    }
    void TearDown() override
    {
        // CSETUP.DBF lies in the temporary directory, which goes with the member dir after
        // TearDown, so the setup file is closed while it is still there.
        csetupClose();
        DbTest::TearDown();
    }
    // A challan (or invoice) of party 10 saved with three lines of three bales.
    std::unique_ptr<invshowadd> voucher(const char* sub, qint64 book, const char* amt = "100")
    {
        // The screen takes its book and voucher from the hand-over, so these fields are filled
        // before Load(). Here uid21 = -99 with addmode21 set asks for a new voucher; a stored one
        // is opened with its uid and addmode21 false.
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = QStringLiteral("salinv");
        handover().uid21 = -99;
        handover().addmode21 = true;
        auto s = std::make_unique<invshowadd>();
        // EXPECT rather than ASSERT: the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(s->Load());
        s->valfill();
        s->numberBox->setText(QStringLiteral("12"));
        s->dateBox->setValue(QDate(2024, 5, 15));
        s->partyList->setSeleval(10);
        EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'\n'));
        // The table names come from the screen's own family, so the helpers serve challans (SIP)
        // and invoices (SLI) alike.
        m_lines = s->family().invfll;
        m_head = s->family().invflh;
        m_uid = s->invuid();
        // The lines go in by SQL, past the line screen. Just the first carries an amount, so the
        // bill's base equals `amt`: 9876.55 + 0 + 0. Bale numbers 1, 2 and 3 make the count of
        // bales 3.
        ok(QStringLiteral("insert into %1 (uid, amt, price, pcs, meter, id_mstcat, id_mprd, baleno, `date`) values "
                          "(%2, %3, 10, 10, 10, 1, 1, '1', '20240515'), (%2, 0, 10, 10, 10, 1, 1, '2', '20240515'), "
                          "(%2, 0, 10, 10, 10, 1, 1, '3', '20240515')")
               .arg(m_lines, QString::number(m_uid), QLatin1String(amt)));
        s->rebuildLineGrid();
        s->show();
        // Qt gives keyboard focus to widgets of the active window, and the footer's rules hang on
        // boxes gaining and losing focus.
        QApplication::setActiveWindow(s.get());
        return s;
    }
    QString stored(const char* col)
    {
        // concat() makes the value text on the server, so the column's own scale shows in
        // comparisons: 50 comes back as "50.00".
        return db()->scalar(QStringLiteral("select concat(%1) from %2 where uid = %3").arg(QLatin1String(col), m_head, QString::number(m_uid)))
            .toString();
    }
    // A marker the next run of the totals overwrites (it counts the bales afresh).
    void mark() { ok(QStringLiteral("update %1 set nobales = 99 where uid = %2").arg(m_head, QString::number(m_uid))); }
    // With three bales on the lines a run writes 3, which cannot be mistaken for the marker 99.
    bool ran() { return stored("nobales") != u"99"; }
    // Types `value` into `box` and leaves it by Tab, or to `to`.
    void enterAndLeave(txt* box, const QString& value, QWidget* to = nullptr)
    {
        // Focus settles before the text is set, since entering a box may change its text, as the
        // policy box does.
        box->setFocus();
        QApplication::processEvents();
        box->setText(value);
        if (to) to->setFocus();
        else QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString m_lines, m_head;
    qint64 m_uid = 0;
};

// A sundry left at 0 that was 0 before runs nothing; a value runs the totals even when unchanged
// (50 after 50), and so does a value taken away (100 to 0).
TEST_F(FooterTest, SundriesRunTheTotalsWhenLeftWithAValueOrCleared)
{
    auto s = voucher("SIP", 4);
    SalesFooter* f = s->footer;
    mark();
    enterAndLeave(f->fret, QStringLiteral("0"));
    EXPECT_FALSE(ran());
    enterAndLeave(f->fret, QStringLiteral("50"));
    EXPECT_TRUE(ran());
    EXPECT_EQ(stored("fret"), QStringLiteral("50.00"));
    mark();
    enterAndLeave(f->fret, QStringLiteral("50"));
    EXPECT_TRUE(ran());
    // Cleared from 100 to 0: stored at once.
    enterAndLeave(f->fret, QStringLiteral("100"));
    EXPECT_EQ(stored("fret"), QStringLiteral("100.00"));
    enterAndLeave(f->fret, QStringLiteral("0"));
    EXPECT_EQ(stored("fret"), QStringLiteral("0.00"));
    // Typed bales give way to the count of the lines' bales.
    enterAndLeave(s->balesBox, QStringLiteral("12"));
    // The expected count is read from the lines in the same terms, distinct trimmed bale numbers:
    // 3 here, so the typed 12 must not survive.
    const QString bales = db()->scalar(QStringLiteral("select count(distinct trim(baleno)) from %1 where uid = %2")
                                           .arg(m_lines, QString::number(m_uid)))
                              .toString();
    EXPECT_EQ(s->balesBox->value().value<Decimal>().toString(0), bales);
    EXPECT_EQ(stored("nobales"), bales);
}

TEST_F(FooterTest, PerCentRules)
{
    auto s = voucher("SIP", 4, "9876.55");
    SalesFooter* f = s->footer;
    enterAndLeave(f->othlesspr, QStringLiteral("2.5"));
    // 9876.55 x 2.5 / 100 = 246.91375. The box keeps the five decimals while the stored column
    // holds two, so both are checked.
    EXPECT_EQ(f->othless->value().value<Decimal>().toString(5), QStringLiteral("246.91375"));
    EXPECT_EQ(stored("othless"), QStringLiteral("246.91"));

    // Left for the grid: the discount amount the run put in "On Amount" would run them again.
    QWidget* grid = s->lines->grid;
    enterAndLeave(f->onprcnt, QStringLiteral("5"), grid);
    mark();
    // Unlike freight, a discount per cent left as it was does not run the totals: the first 5 is a
    // change, the second is not.
    enterAndLeave(f->onprcnt, QStringLiteral("5"), grid);
    EXPECT_FALSE(ran());
    setSetting(QStringLiteral("DISCAFTSSTLESS"), SettingValue::yesNo(true));
    responder.clear();
    responder.push({msg::Answer::No});
    // With DISCAFTSSTLESS on, the same unchanged 5 asks about the item detail. The queued No must
    // leave the marker standing.
    enterAndLeave(f->onprcnt, QStringLiteral("5"), grid);
    EXPECT_FALSE(ran());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Update Item Detail")});
}

TEST_F(FooterTest, PolicyOnEntryAndTheStoredTcsChoice)
{
    auto s = voucher("SLI", 5);
    // A widget on a hidden tab page cannot take focus, so the page is brought forward before the
    // policy box is entered.
    s->footerPages->setCurrentWidget(s->lrPage);
    s->policyBox->setText(QStringLiteral("OLD"));
    s->policyBox->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s->policyBox->text().isEmpty());

    // The choice is written straight to the header and read by a second screen opened for editing,
    // so it can come from nowhere but the table. Stored 2 must show as "No" and be handed on by
    // sundries() as 2.
    ok(QStringLiteral("update %1 set tcsyn = 2 where uid = %2").arg(m_head, QString::number(m_uid)));
    handover().uid21 = m_uid;
    handover().addmode21 = false;
    auto again = std::make_unique<invshowadd>();
    ASSERT_TRUE(again->Load());
    again->valfill();
    EXPECT_EQ(again->footer->tcsyn->currentText(), QStringLiteral("No"));
    EXPECT_EQ(again->footer->sundries().tcsyn, 2);
}

TEST_F(FooterTest, EscCtrlNAndF12)
{
    auto s = voucher("SLI", 3);
    // Esc in the grid depends on the lines: with none the focus stays there, with one it moves on
    // to the footer's sst box.
    ok(QStringLiteral("delete from %1").arg(m_lines));
    s->rebuildLineGrid();
    s->lines->grid->setFocus();
    QApplication::processEvents();
    QTest::keyClick(s->lines->grid, Qt::Key_Escape);
    EXPECT_TRUE(s->lines->grid->hasFocus());

    ok(QStringLiteral("insert into %1 (uid, amt, id_mstcat, id_mprd) values (%2, 10, 1, 1)").arg(m_lines, QString::number(m_uid)));
    s->rebuildLineGrid();
    s->lines->grid->setFocus();
    QApplication::processEvents();
    QTest::keyClick(s->lines->grid, Qt::Key_Escape);
    EXPECT_TRUE(s->footer->sst->hasFocus());

    s->partyList->text1()->setFocus();
    QApplication::processEvents();
    responder.clear();
    QTest::keyClick(s->partyList->text1(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));

    // tests/forms/inv/screenshot-lines.sh: the invoice's lines with its footer, then its challans.
    ok("insert into topenh (uid, psno, date, id_mas, pcs, amt, uid_buid) values (71, '12', '20240510', 10, 8, 800, 0), "
       "(72, '14', '20240512', 10, 5, 500, 0)");
    // Saves a picture when the environment variable names a file and returns at once otherwise, so
    // an ordinary run does not wait the 400 ms given to painting.
    const auto shot = [&s](const char* var) {
        const QString file = qEnvironmentVariable(var);
        if (file.isEmpty()) return;
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(file);
    };
    shot("ZAV_SCREENSHOT");
    s->lines->grid->setFocus();
    // F12 goes both ways: from the line grid to page 1 with the two challans of party 10, both
    // with uid_buid 0, and from the challan list back to page 0.
    QTest::keyClick(s->lines->grid, Qt::Key_F12);
    EXPECT_EQ(s->lines->pages->currentIndex(), 1);
    EXPECT_EQ(s->lines->challans->list1()->model()->rowCount(), 2);
    shot("ZAV_SCREENSHOT2");
    QTest::keyClick(s->lines->challans->list1(), Qt::Key_F12);
    EXPECT_EQ(s->lines->pages->currentIndex(), 0);
}

} // namespace
