// The transport bill feed on the real server: which vouchers it lists and in what order, the
// search, and what a row's "Save" writes or refuses.
#include "handover.h"
#include "mygrid.h"
#include "resultset.h"
#include "rowsource.h"
#include "sqltext.h"
#include "testdb.h"
#include "tptbillfeed.h"
#include "txt.h"
#include "users.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {
QString Q(const char* s) { return QString::fromLatin1(s); }
} // namespace

// Fixture for the transport bill feed. Each test starts from the same few vouchers, opens the form
// with open(), edits its grid through type() and compares two views: column() reads the working
// set behind the grid, stored() reads the table on the server. A value present in the first but
// not in the second is typed and not yet saved.
class BillFeed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"unames", "udata", "mas", "mbook", "tpurh", "tpurl", "toprh", "tgdih"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Dropped here and again in TearDown, because a failing ASSERT in the refusal test returns
        // before that test's own DROP, and the trigger would then refuse updates of tpurh in later
        // tests.
        ok("DROP TRIGGER IF EXISTS refuse_bill");
        const UserSave s = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        // The right is looked up under 'greypur', the menu id that open() hands over. Level 4 lets
        // a save through; the refusal test raises it to 5 to lose the right.
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'greypur', 4, 0)").arg(sqlq(ctx().usercd)));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Vouchers 1 and 2 are the rows expected for book 1, and their keys run in opposite
        // directions: by grno 12 comes before 123, by bn R1 (voucher 2) comes before R2 (voucher
        // 1). A wrong sort therefore shows. Voucher 3 is dated after dtendfyr, voucher 4 names
        // party 77, which mas lacks, and voucher 5 has one line with pcsr 0.
        ok("INSERT INTO mas (id, name) VALUES (1, 'ANIL SAREES'), (2, 'BHARAT MILLS');"
           "INSERT INTO tpurh (uid, id_mbook, id_mbrnch, date, id_mas, bn, grno, tptbill, tptfret) VALUES "
           "(1, 1, 1, '20240410', 1, 'R2', '12', 'AB12', 150), (2, 1, 2, '20240411', 2, 'R1', '123', '', 0),"
           "(3, 1, 1, '20250410', 1, 'R9', '1', '', 0), (4, 1, 1, '20240412', 77, 'R8', '2', '', 0),"
           "(5, 2, 1, '20240410', 1, 'J1', 'L5', '', 0);"
           "INSERT INTO tpurl (euid, uid, pcsr) VALUES (1, 5, 2), (2, 5, 0);"
           "INSERT INTO toprh (uid, id_mbook, date, id_mas, bn, grno) VALUES (1, 3, '20240501', 2, 'C1', 'CL1');"
           "INSERT INTO tgdih (uid, id_mbook, date) VALUES (1, 4, '20240501')");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_bill");
        DbTest::TearDown();
    }
    // The form's constructor takes no arguments, so the book, sub-type and oprh flag must be in
    // the hand-over before it is built.
    std::unique_ptr<tptbillfeed> open(qint64 book, const char* sub, int oprh = 0)
    {
        HandOver& h = handover();
        h.bkcode21 = QString::number(book);
        h.bksub = QLatin1String(sub);
        h.oprh21 = oprh;
        h.menuid1 = Q("greypur");
        return std::make_unique<tptbillfeed>();
    }
    // Result set rows count from 1, the returned list and the grid from 0.
    static QStringList column(const char* field)
    {
        QStringList out;
        ResultSet* r = rs(Q("tmptptbill"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, QLatin1String(field)).toString().trimmed();
        return out;
    }
    // Writes through the model with EditRole, as a cell editor does. A failed ASSERT leaves just
    // this helper; the calling test carries on with the failure recorded.
    static void type(tptbillfeed& f, int row, int col, const char* text)
    {
        ASSERT_TRUE(f.grid->model()->setData(f.grid->model()->index(row, col), QLatin1String(text), Qt::EditRole)) << col;
    }
    // CONCAT_WS skips NULL arguments, so IFNULL keeps a null tptpdt in its place as the word null.
    QString stored(qint64 uid)
    {
        return db()->scalar(QStringLiteral("SELECT CONCAT_WS('|', tptrecno, tptbill, tptbndt, tptramt, tptdisc, tptbamt, IFNULL(tptpdt, 'null'), "
                                           "tptpamt, stxyn) FROM tpurh WHERE uid = %1").arg(uid))
            .toString();
    }
};

TEST_F(BillFeed, ListsTheBooksVouchersOfTheYearInTheSearchOrder)
{
    auto f = open(1, "PUR");
    EXPECT_EQ(column("grno"), (QStringList{"12", "123"})) << "L.R. No Wise, every branch, not next year's, not without a party";
    EXPECT_EQ(f->searchLabel->text(), Q("Search By (F6) : L.R No Wise"));
    auto underlined = [&](int col) { return f->grid->model()->headerData(col, Qt::Horizontal, Qt::FontRole).value<QFont>().underline(); };
    EXPECT_TRUE(underlined(1));
    EXPECT_FALSE(underlined(0));
    EXPECT_EQ(f->freightBox->value().value<Decimal>(), Decimal(150)) << "Trans. Freight of the current row";

    // Typed but not saved, so the re-sort below has something to lose.
    type(*f, 0, tptbillfeed::kRecNo, "TYPED");
    f->options->button(1)->click();
    EXPECT_EQ(column("bn"), (QStringList{"R1", "R2"}));
    EXPECT_EQ(column("tptrecno"), (QStringList{"", ""})) << "changing the option drops unsaved rows";
    EXPECT_TRUE(underlined(0));
    EXPECT_FALSE(underlined(1));
    EXPECT_EQ(f->searchLabel->text(), Q("Search By (F6) : Ref.No Wise"));

    // tpurh has no voucher of book 3, so CL1 can come only from toprh, chosen by the oprh flag.
    for (auto [book, sub, oprh, expect] : {std::tuple{4, "PGU", 0, QStringList{}}, std::tuple{3, "PUR", 1, QStringList{"CL1"}}}) {
        auto other = open(book, sub, oprh);
        EXPECT_EQ(column("grno"), expect) << sub;
    }
}

TEST_F(BillFeed, SearchIsACaseSensitivePrefixFromTheTop)
{
    auto f = open(1, "PUR");
    f->show();
    // Keyboard focus needs an active window; the wait lets the event loop deliver the activation
    // before F6 is sent.
    f->activateWindow();
    QTest::qWait(50);
    // "12" is a prefix of both 12 and 123 and must stop at the first. "AB" finds AB12 while "ab"
    // finds nothing.
    const struct {
        int option;
        const char* text;
        int row;           // -1: not found, the current row kept
    } cases[] = {{3, "12", 0}, {3, "123", 1}, {2, "ab", -1}, {2, "AB", 1}, {1, "R2", 1}, {1, "", 0}};
    for (const auto& c : cases) {
        f->setSearchOption(BillFeedOrder(c.option));
        // Starting on row 1 means a hit on row 0 proves the search begins at the top. A hit on row
        // 1 looks like no move, so the "Not Found " check tells it from a miss.
        f->grid->setCurrentCell(1, tptbillfeed::kRecNo);
        responder.clear();
        QTest::keyClick(f->grid, Qt::Key_F6);
        ASSERT_EQ(QApplication::focusWidget(), f->searchBox) << "F6 from the grid";
        f->searchBox->setText(QLatin1String(c.text));
        f->search();
        EXPECT_EQ(f->grid->currentRow(), c.row < 0 ? 1 : c.row) << c.text;
        EXPECT_EQ(responder.sawText(Q("Not Found ")), c.row < 0) << c.text;
    }
}

TEST_F(BillFeed, SaveWritesTheNineFieldsAndMovesOn)
{
    auto f = open(1, "PUR");
    // Columns 2 to 10 follow the field order of stored(). The save trims " RC-1 ", turns
    // 15/04/2024 into 2024-04-15 and Yes into 1.
    type(*f, 0, 2, " RC-1 ");
    type(*f, 0, 3, "TB 7");
    type(*f, 0, 4, "15/04/2024");
    type(*f, 0, 5, "12.5");
    type(*f, 0, 6, "2");
    type(*f, 0, 7, "400");
    type(*f, 0, 8, "");
    type(*f, 0, 9, "398");
    type(*f, 0, 10, "Yes");
    ASSERT_TRUE(f->saveRow(0)) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(1), Q("RC-1|TB 7|2024-04-15|12.50|2.00|400.00|1990-01-01|398.00|1"));
    EXPECT_EQ(f->grid->currentRow(), 1);
    EXPECT_EQ(f->grid->currentColumn(), tptbillfeed::kRecNo);
    // Cleared dates are stored as the empty date; after the last row no row is current.
    type(*f, 1, 4, "");
    type(*f, 1, 8, "01/05/2024");
    // In L.R. No order row 1 is voucher 2. Its untyped amounts are written as zeros.
    ASSERT_TRUE(f->saveRow(1));
    EXPECT_EQ(stored(2), Q("||1990-01-01|0.00|0.00|0.00|2024-05-01|0.00|0"));
    EXPECT_EQ(f->grid->currentRow(), -1);
}

TEST_F(BillFeed, RefusalsKeepTheTypedRow)
{
    // A PJR voucher with a line not yet despatched.
    auto pjr = open(2, "PJR");
    // The seed leaves tptpdt to the column's default, so the value is read first instead of
    // assumed.
    const QString pjrBefore = db()->scalar(Q("SELECT IFNULL(tptpdt, 'null') FROM tpurh WHERE uid = 5")).toString();
    type(*pjr, 0, 8, "01/05/2024");
    responder.clear();
    EXPECT_FALSE(pjr->saveRow(0));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("G.D. Not Generated"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:error"));
    EXPECT_EQ(db()->scalar(Q("SELECT IFNULL(tptpdt, 'null') FROM tpurh WHERE uid = 5")).toString(), pjrBefore);
    EXPECT_EQ(column("tptpdt").value(0), Q("2024-05-01")) << "the typed date stays";

    // The server refuses the update: "Server Error", the header as it was, the row and its values kept.
    ok("CREATE TRIGGER refuse_bill BEFORE UPDATE ON tpurh FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    auto f = open(1, "PUR");
    const QString before = stored(1);
    type(*f, 0, 3, "TB 9");
    responder.clear();
    EXPECT_FALSE(f->saveRow(0));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("Server Error"));
    EXPECT_EQ(stored(1), before);
    EXPECT_EQ(f->grid->currentRow(), 0);
    EXPECT_EQ(column("tptbill").value(0), Q("TB 9"));
    // Removed before the next case, so that an unchanged header there is due to the missing right
    // and not to the trigger.
    ok("DROP TRIGGER refuse_bill");

    // Without the list's edit right nothing is written.
    ok("UPDATE udata SET lv = 5");
    responder.clear();
    // The answer is queued ahead because the message comes up inside saveRow.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(f->saveRow(0));
    EXPECT_TRUE(responder.sawText(Q("You are not authorized")));
    EXPECT_EQ(stored(1), before);
}

// The bill feed on a 1366 x 768 display, for tests/forms/invr/screenshot.sh.
TEST_F(BillFeed, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    auto f = open(1, "PUR");
    f->resize(1340, 640);
    f->show();
    f->activateWindow();
    // Gives the window time to paint before the whole screen is grabbed.
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/tptbillfeed.png"));
}
