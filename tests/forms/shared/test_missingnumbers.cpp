// The missing-number check over a member row: the range refusal, no gap, rows of so many a row,
// and a refused read that writes nothing.
#include "connection.h"
#include "daterange.h"
#include "missingnumbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// SetUp gives each test an empty zslips table. A test then builds the screen on the member below,
// range() fills its two number boxes and view() runs the check. The outcome is read in three
// places: the boxes the responder recorded, lastRows(), and the files in the report folder.
class MissingCheck : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // Dropped first, because a test here may leave the table filled. slno is text, so that a
        // number such as 20A can stand beside plain ones.
        ok(QStringLiteral("DROP TABLE IF EXISTS zslips; CREATE TABLE zslips (slno VARCHAR(10), date CHAR(8), book INT)"));
    }
    // A member of another table than the order book's, six numbers a row: data alone.
    static MissingMember member()
    {
        MissingMember m;
        m.module = QStringLiteral("forms\\test\\slips_missing");
        m.objectName = QStringLiteral("slips_missing");
        m.title = QStringLiteral("Missing Slip List");
        m.perRow = 6;
        // The third argument is ignored: only the period and the book narrow the series. For April
        // 2026 the bounds are 20260401 and 20260430, and dates written this way sort as text in
        // calendar order.
        m.series = [](const QDate& from, const QDate& to, qint64) {
            return NumberSeries{QStringLiteral("zslips"), QStringLiteral("slno"),
                                QStringLiteral("date BETWEEN %1 AND %2 AND book = 1").arg(sqlq(from.toString(QStringLiteral("yyyyMMdd"))),
                                                                                          sqlq(to.toString(QStringLiteral("yyyyMMdd"))))};
        };
        return m;
    }
    QStringList written() const { return folder.written(); }
    void range(MissingNumbers& s, int from, int to)
    {
        s.fromBox()->setValue(QVariant::fromValue(Decimal(from)));
        s.toBox()->setValue(QVariant::fromValue(Decimal(to)));
    }
    zavtest::ReportFolder folder;
};

TEST_F(MissingCheck, RangeNoGapRowsAndARefusedRead)
{
    // The member's condition keeps 1, 2, 3 and 20A. The last is no plain number, and the expected
    // rows further down show that it does not upset the check.
    ok(QStringLiteral("INSERT INTO zslips VALUES ('1', '20260410', 1), ('2', '20260410', 1), ('3', '20260411', 1), "
                      "('5', '20260301', 1), ('6', '20260410', 2), ('20A', '20260412', 1)"));
    MissingNumbers s(member());
    s.dateRange()->setRange(QDate(2026, 4, 1), QDate(2026, 4, 30));
    // Read before range() overwrites it: the upper box starts at this value.
    EXPECT_EQ(numOf(s.toBox()->value()), Decimal(999999));

    // An upper bound of 0 is refused, while the next step shows that 0 is accepted as the lower
    // bound.
    range(s, 0, 0);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Enter Proper Range"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));

    responder.clear();
    range(s, 0, 3);      // 0 counts as 1: 1 to 3 are all used
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Missing found for the given range"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Info"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Information);
    EXPECT_TRUE(written().isEmpty());

    // 1 to 16 with 1, 2, 3 used (5 lies outside the period, 6 in another book): thirteen gaps.
    responder.clear();
    range(s, 1, 16);
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    // Thirteen gaps at six a row make 6 + 6 + 1, and the short last row is not padded.
    ASSERT_EQ(s.lastRows().size(), 3);
    EXPECT_EQ(s.lastRows()[0], (QVector<qint64>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.lastRows()[1], (QVector<qint64>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(s.lastRows()[2], (QVector<qint64>{16}));
    EXPECT_FALSE(written().isEmpty());
    EXPECT_EQ(responder.opened().size(), 1);

    // The member's table gone: "Server Error", and no file.
    folder.clear();
    // The file and boxes of the last run must go first, or the checks below would count them.
    responder.clear();
    ok(QStringLiteral("DROP TABLE zslips"));
    // The range is still 1 to 16, which has just worked, so the refusal comes from the read alone.
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("zslips"))) << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(written().isEmpty());
}

// The screen with its "Server Error" over it, for tests/forms/shared/screenshot.sh.
TEST_F(MissingCheck, PictureOfARefusedRead)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    // The script variable and the responder are both switched off, so that a real box comes up to
    // be photographed.
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    ok(QStringLiteral("DROP TABLE zslips"));
    MissingNumbers s(member());
    s.show();
    QTest::qWait(300);
    // Queued before view(), which blocks while the modal box is open. The timer fires inside the
    // box's own event loop, saves the picture and closes the box, and only then can view() return.
    QTimer::singleShot(800, [out] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/missingnumbers-servererror.png"));
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_FALSE(s.view());
    EXPECT_TRUE(written().isEmpty());
}

} // namespace
