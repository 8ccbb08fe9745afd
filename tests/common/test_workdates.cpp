/*
 * Drives the dialog for the working dates through its fields and methods: the To date follows the
 * From date to the end of its financial year, a wrong order is refused, and the dialog closes only
 * when the dates are accepted. The last test runs it modally and checks what reaches the context.
 */
#include "context.h"
#include "msg.h"
#include "workdates.h"
#include <QDateEdit>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(WorkDates, ToFollowsFromAndSetsTheYear)
{
    msg::Responder responder;
    msg::setResponder(&responder);
    workdates d(QDate(2023, 4, 1), QDate(2024, 3, 31));
    d.show();
    // The fields are found by object name, so renaming them in the dialog breaks these tests.
    auto* from = d.findChild<QDateEdit*>(QStringLiteral("txtFrom"));
    auto* to = d.findChild<QDateEdit*>(QStringLiteral("txtTo"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Working dates"));
    EXPECT_EQ(from->date(), QDate(2023, 4, 1));
    EXPECT_EQ(to->date(), QDate(2024, 3, 31));
    // The year ends on 31 March: 15 June 2023 and 10 February 2024 both lead to 31 March 2024,
    // while 1 April 2024 already belongs to the next year. On 31 March itself both dates are the
    // same.
    struct Case { QDate from, to; } cases[] = {
        {QDate(2023, 6, 15), QDate(2024, 3, 31)},
        {QDate(2024, 2, 10), QDate(2024, 3, 31)},
        {QDate(2024, 4, 1), QDate(2025, 3, 31)},
        {QDate(2024, 3, 31), QDate(2024, 3, 31)},
    };
    for (const Case& c : cases) {
        from->setDate(c.from);
        d.fromLeft();
        EXPECT_EQ(to->date(), c.to) << qPrintable(c.from.toString());
    }
    // A To date before the From date is refused and the screen stays.
    from->setDate(QDate(2024, 5, 1));
    to->setDate(QDate(2024, 4, 30));
    EXPECT_FALSE(d.setFinancialYear());
    EXPECT_EQ(responder.texts(), QStringList{kToBeforeFrom});
    EXPECT_TRUE(d.isVisible());
    // Esc and the close box do not close it; only the button does.
    d.reject();
    d.close();
    EXPECT_TRUE(d.isVisible());
    to->setDate(QDate(2025, 3, 31));
    EXPECT_TRUE(d.setFinancialYear());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.dates().begcuryrdt, QDate(2024, 5, 1));
    EXPECT_EQ(d.dates().endcuryrdt, QDate(2025, 3, 31));
    msg::setResponder(nullptr);
}

TEST(WorkDates, EnterOnTheDatesAcceptsThem)
{
    for (const bool onFrom : {true, false}) {
        workdates d(QDate(2023, 4, 1), QDate(2024, 3, 31));
        d.show();
        auto* from = d.findChild<QDateEdit*>(QStringLiteral("txtFrom"));
        auto* to = d.findChild<QDateEdit*>(QStringLiteral("txtTo"));
        from->setDate(QDate(2024, 6, 1));
        // Only the To field gets a date of its own, which must survive the Enter key.
        if (!onFrom) to->setDate(QDate(2024, 9, 30));
        QTest::keyClick(onFrom ? from : to, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << onFrom;
        EXPECT_EQ(d.dates().begcuryrdt, QDate(2024, 6, 1));
        // Enter on the first date takes its year's end, as leaving it does.
        EXPECT_EQ(d.dates().endcuryrdt, onFrom ? QDate(2025, 3, 31) : QDate(2024, 9, 30));
    }
}

TEST(WorkDates, RunSetsTheWorkingYearOfTheContext)
{
    ctx().begcuryrdt = QDate(2023, 4, 1);
    ctx().endcuryrdt = QDate(2024, 3, 31);
    // runWorkdates() returns only when the modal dialog has closed, so the timer has to be set
    // beforehand; it fires inside the dialog's event loop. Without the accepting call at its end
    // the test would hang.
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<workdates*>(QApplication::activeModalWidget())) {
            d->findChild<QDateEdit*>(QStringLiteral("txtFrom"))->setDate(QDate(2022, 4, 1));
            d->fromLeft();
            d->setFinancialYear();
        }
    });
    runWorkdates();
    EXPECT_EQ(ctx().begcuryrdt, QDate(2022, 4, 1));
    EXPECT_EQ(ctx().dtbegfyr, QDate(2022, 4, 1));
    EXPECT_EQ(ctx().endcuryrdt, QDate(2023, 3, 31));
    EXPECT_EQ(ctx().dtendfyr, QDate(2023, 3, 31));
}
