// The pending list of order-linked challan lines on the offscreen platform: one tick at most,
// type-ahead by order number into "Search in List", and a refused read that keeps the rows.
#include "orderlines.h"
#include "pcsduelist.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QLineEdit>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
void yes(const char* name, bool on) { setSetting(Q(name), SettingValue::yesNo(on)); }

} // namespace

// The fixture owns a real list and drives it by key presses. Rows are checked through the list's
// cursor with ticks(), and onToggle calls are logged in toggles, so a test can tell a tick that
// was set from one that was reported.
class PcsDueListTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* s : {"PZRMULTIPLE", "ORDINBALES"}) yes(s, false);
        // The refused-read test points this at a missing database, so each test sets it back
        // first.
        ctx().masterdbname = ctx().compdatabase;
        ok("DELETE FROM tpzrl");
        // Listed by order date: 105, 120, 125, 9.
        ok("INSERT INTO tpzrl (euid, uid, bn, date, pcs, pcsr, id_mas, id_mprd) VALUES "
           "(1, 1, '105', '20240401', 10, 0, 3, 1), (2, 2, '120', '20240402', 10, 0, 3, 1), "
           "(3, 3, '125', '20240403', 10, 10, 3, 1), (4, 4, '9', '20240404', 10, 0, 3, 1)");
        search = new QLineEdit(&host);
        list = new PcsDueList(search, &host);
        // Euid 1 logs "1+" when ticked and "1-" when unticked.
        list->onToggle = [this](qint64 euid, bool ticked) { toggles << Q("%1%2").arg(QString::number(euid), ticked ? Q("+") : Q("-")); };
        host.show();
    }
    void TearDown() override
    {
        unUSE(PcsDueList::kCursor);
        DbTest::TearDown();
    }
    // The order lines' statement, as the challan line's screen hands it.
    void build(qint64 party, qint64 product, qint64 drawnOn)
    {
        // drawnOn goes to both the read and the list: -99 stands for no edited line, while 3
        // brings in the fully issued 125 and has it ticked.
        list->build([=](const QString& cursor, QString* st) { return loadPendingOrderLines(cursor, party, product, drawnOn, st); }, drawnOn);
    }
    QString ticks()
    {
        // Rows count from 1 here, unlike currentRow(). A missing cursor gives an empty string,
        // which no expected pattern matches.
        ResultSet* r = rs(PcsDueList::kCursor);
        QString out;
        for (int i = 1; r && i <= r->rowCount(); ++i) out += r->valueAt(i, Q("tik")).toString().trimmed().isEmpty() ? u'.' : u'#';
        return out;
    }

    // Parent of the search field and the list, so it deletes both; the raw pointers below own
    // nothing.
    QWidget host;
    QLineEdit* search = nullptr;
    PcsDueList* list = nullptr;
    QStringList toggles;
};

TEST_F(PcsDueListTest, OneTickAtMostAndTheEditedLinesOrderLineTicked)
{
    build(3, 1, -99);
    ASSERT_EQ(list->rowCount(), 3);   // 125 is fully issued
    EXPECT_EQ(ticks(), Q("..."));
    QTest::keyClick(list->list1(), Qt::Key_Space);
    EXPECT_EQ(ticks(), Q("#.."));
    list->setCurrentRow(1);
    QTest::keyClick(list->list1(), Qt::Key_Space);   // another row is ticked: nothing
    EXPECT_EQ(ticks(), Q("#.."));
    list->setCurrentRow(0);
    QTest::keyClick(list->list1(), Qt::Key_Space);
    EXPECT_EQ(ticks(), Q("..."));
    // The Space on row 1 left no entry, so the ignored key did not reach onToggle either.
    EXPECT_EQ(toggles, (QStringList{Q("1+"), Q("1-")}));
    Decimal ordered, issued;
    EXPECT_EQ(list->tickedLine(&ordered, &issued), 0);

    // The edited line's order line is listed though fully issued, ticked and current.
    build(3, 1, 3);
    // Four rows now, 105, 120, 125 and 9, so 125 is the third character and zero-based row 2.
    EXPECT_EQ(ticks(), Q("..#."));
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->tickedLine(&ordered, &issued), 3);
    EXPECT_EQ(ordered, Decimal(10));
    EXPECT_EQ(issued, Decimal(10));

    // With ORDINBALES no row can be picked.
    yes("ORDINBALES", true);
    build(3, 1, 2);
    QTest::keyClick(list->list1(), Qt::Key_Space);
    // One row is listed, already ticked, and Space does not untick it.
    EXPECT_EQ(ticks(), Q("#"));
    // Still the two entries from the first list: the ticks set by build() were not reported.
    EXPECT_EQ(toggles.size(), 2);
}

TEST_F(PcsDueListTest, TypeAheadAndSearchField)
{
    build(3, 1, 4);   // 105, 120, 9
    QTest::keyClicks(list->list1(), Q("1"));
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClicks(list->list1(), Q("2"));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(search->text(), Q("12"));
    // "129" matches nothing, so the 9 is dropped and the typed text stays "12".
    QTest::keyClicks(list->list1(), Q("9"));   // no order begins 129
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(search->text(), Q("12"));

    // The blanks around the number are ignored, and Return in the field moves the list from row 1
    // to row 2.
    search->setText(Q(" 9 "));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list->currentRow(), 2);
    search->setText(Q("77"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list->currentRow(), 2);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, Q("Entry Not Found"));
}

TEST_F(PcsDueListTest, RefusedReadShowsTheStatementAndKeepsTheRows)
{
    // A good read first, so there are three rows to keep when the next one fails.
    build(3, 1, -99);
    yes("PZRMULTIPLE", true);
    ctx().masterdbname = Q("zt_no_such_orders");
    build(3, 1, -99);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Server Error"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Error);
    EXPECT_TRUE(responder.shown()[0].text.startsWith(Q("Error Query Execution SELECT bn AS no"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("`zt_no_such_orders`.`tpzrl`")));
    EXPECT_EQ(list->rowCount(), 3);
}
