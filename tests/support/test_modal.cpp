// The driver of modal windows on real dialogs: which window it acts on, and how soon a window it
// was not told of fails the test, by its title, and is closed.
#include "modal.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using zavtest::whenModal;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(WhenModal, AnotherWindowFailsTheTestAtOnceByItsTitleAndIsClosed)
{
    QDialog other;
    other.setWindowTitle(S("Amount Feeding for Costing"));
    bool acted = false;
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(
        {
            whenModal<QMessageBox>([&acted](QMessageBox*) { acted = true; });
            other.exec();
        },
        "waiting for a QMessageBox window, \"Amount Feeding for Costing\" (QDialog) opened instead; closed");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(acted);
    // While no window may open, one that does is named and closed the same way.
    EXPECT_NONFATAL_FAILURE(
        {
            zavtest::noModal(30000);
            other.exec();
        },
        "no modal window was to open, but \"Amount Feeding for Costing\" (QDialog) did; closed");
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(WhenModal, ActsOnTheWindowOpenedAfterItAndNeverOnOneAlreadyOpen)
{
    QDialog first;
    first.setWindowTitle(S("first"));
    QStringList acted;
    QTimer::singleShot(0, &first, [&] {
        // Armed while the first window is the active modal one: it waits for the next.
        whenModal<QDialog>([&acted](QDialog* d) {
            acted << d->windowTitle();
            d->accept();
        });
        QTest::qWait(100);
        QDialog second(&first);
        second.setWindowTitle(S("second"));
        second.exec();
        first.reject();
    });
    first.exec();
    EXPECT_EQ(acted, QStringList{S("second")});
}

TEST(WhenModal, NoWindowWithinTheWaitFailsAndOneComingLaterIsClosed)
{
    QDialog late;
    late.setWindowTitle(S("Late"));
    EXPECT_NONFATAL_FAILURE(
        {
            whenModal<QDialog>([](QDialog*) {}, 100);
            QTest::qWait(300);
        },
        "no QDialog window opened within 100 ms; on screen: no window");
    EXPECT_NONFATAL_FAILURE(late.exec(), "\"Late\" (QDialog) opened after the wait for it had ended; closed");
    EXPECT_FALSE(late.isVisible());
}

} // namespace
