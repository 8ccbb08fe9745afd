#pragma once
// A picture of a screen for the screenshot scripts: saved under ZAV_SCREENSHOT_DIR as `name`,
// nothing when the variable is not set (an ordinary test run).
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace zavtest {

inline void shot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->move(0, 0);
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QLatin1String(name));
    w->hide();
}

// The whole display while `w` is shown, framed by the window manager of the display, saved
// under ZAV_SCREENSHOT_DIR as `name`; nothing when the variable is not set.
inline void displayShot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->activateWindow();
    QTest::qWait(1500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
    w->hide();
}

} // namespace zavtest
