#include "modal.h"
#include "passrights.h"
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <list>
#include <string>

namespace zavtest {
namespace modal {
namespace {

using Windows = QList<QPointer<QWidget>>;

struct Watch {
    std::string what;                   // empty: a guard that awaits nothing
    std::function<bool(QWidget*)> wanted;
    std::function<void(QWidget*)> act;
    Windows before;                     // the modal windows open when it was armed
    QElapsedTimer clock;
    int timeoutMs = 0;
    const ::testing::TestInfo* test = nullptr;
    bool failed = false;                // it only closes windows from now on
    QPointer<QWidget> seen;             // the awaited window while it is not yet active
    QElapsedTimer seenClock;
};

std::list<Watch>& watches()
{
    static std::list<Watch> w;
    return w;
}

// Windows a watch acted on or closed: never handed to a second one, even while they close.
Windows& handled()
{
    static Windows w;
    return w;
}

bool holds(const Windows& list, QWidget* w)
{
    for (const QPointer<QWidget>& p : list)
        if (p == w) return true;
    return false;
}

// A window counts as seen only until it hides: shown again, it is a window of its own.
class ForgetOnHide : public QObject {
public:
    void add(Windows* list, QWidget* w)
    {
        *list << w;
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            handled().removeAll(o);
            for (Watch& w : watches()) w.before.removeAll(o);
        }
        return false;
    }
};

ForgetOnHide& forget()
{
    static ForgetOnHide f;
    return f;
}

Windows openModals()
{
    Windows out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) forget().add(&out, w);
    return out;
}

std::string named(QWidget* w)
{
    return QStringLiteral("\"%1\" (%2)").arg(w->windowTitle(), QString::fromLatin1(w->metaObject()->className())).toStdString();
}

std::string onScreen()
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) shown << QString::fromStdString(named(w));
    return shown.isEmpty() ? std::string("no window") : shown.join(QStringLiteral(", ")).toStdString();
}

void shut(QWidget* w)
{
    forget().add(&handled(), w);
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
    if (w->isVisible()) w->hide();
}

QTimer* ticker();

void expire()
{
    for (Watch& w : watches()) {
        if (w.failed || w.clock.elapsed() <= w.timeoutMs) continue;
        w.failed = true;
        if (w.what.empty()) continue;
        ADD_FAILURE() << "no " << w.what << " window opened within " << w.timeoutMs << " ms; on screen: " << onScreen();
    }
    watches().remove_if([](const Watch& w) { return w.failed && w.what.empty(); });
}

// The earliest watch that `fits` and has not failed; else the earliest that fits.
std::list<Watch>::iterator pick(const std::function<bool(const Watch&)>& fits)
{
    std::list<Watch>& ws = watches();
    auto found = ws.end();
    for (auto it = ws.begin(); it != ws.end(); ++it) {
        if (!fits(*it)) continue;
        if (!it->failed) return it;
        if (found == ws.end()) found = it;
    }
    return found;
}

void tick()
{
    std::list<Watch>& ws = watches();
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    ws.remove_if([now](const Watch& w) { return w.test != now; });
    handled().removeAll(QPointer<QWidget>());
    QWidget* m = QApplication::activeModalWidget();
    if (m && !holds(handled(), m)) {
        // The earliest watch still waiting that awaits this window takes it; one that has
        // failed only when no other does.
        auto taker = pick([m](const Watch& w) { return !w.what.empty() && !holds(w.before, m) && w.wanted(m); });
        if (taker != ws.end()) {
            // Keys and focus go to the active window: give a new window a moment to become it.
            if (!m->isActiveWindow() && !taker->failed) {
                if (taker->seen != m) {
                    taker->seen = m;
                    taker->seenClock.start();
                }
                if (taker->seenClock.elapsed() < 1000) {
                    m->activateWindow();
                    return;
                }
            }
            Watch w = std::move(*taker);
            ws.erase(taker);
            if (ws.empty()) ticker()->stop();
            if (w.failed) {
                ADD_FAILURE() << named(m) << " opened after the wait for it had ended; closed";
                shut(m);
            } else {
                forget().add(&handled(), m);
                // Run from the event queue, not from this timer's own slot: a timer never fires
                // inside its own slot, so windows the act opens and watches it arms would never
                // be ticked.
                QMetaObject::invokeMethod(
                    m, [act = std::move(w.act), p = QPointer<QWidget>(m)] {
                        if (p) act(p);
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        // Awaited by none: another window than the one a watch waits for, told by one still
        // waiting when there is one.
        auto teller = pick([m](const Watch& w) { return !holds(w.before, m); });
        if (teller != ws.end()) {
            if (teller->what.empty()) ADD_FAILURE() << "no modal window was to open, but " << named(m) << " did; closed";
            else ADD_FAILURE() << "waiting for a " << teller->what << " window, " << named(m) << " opened instead; closed";
            if (!teller->what.empty()) teller->failed = true;
            shut(m);
        }
    }
    expire();
    if (ws.empty()) ticker()->stop();
}

QTimer* ticker()
{
    static QTimer* t = [] {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [] { tick(); });
        return timer;
    }();
    return t;
}

void arm(Watch w, int timeoutMs)
{
    w.before = openModals();
    w.timeoutMs = timeoutMs;
    w.test = ::testing::UnitTest::GetInstance()->current_test_info();
    w.clock.start();
    watches().push_back(std::move(w));
    if (!ticker()->isActive()) ticker()->start();
}

} // namespace

void watch(const char* what, std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act, int timeoutMs)
{
    Watch w;
    w.what = what;
    w.wanted = std::move(wanted);
    w.act = std::move(act);
    arm(std::move(w), timeoutMs);
}

} // namespace modal

void noModal(int ms) { modal::arm(modal::Watch{}, ms); }

void signInWhenAsked(const char* name, const char* password, int thenNoModalMs)
{
    const QString user = QString::fromUtf8(name), pass = QString::fromUtf8(password);
    whenModal<passrights>([user, pass, thenNoModalMs](passrights* d) {
        if (thenNoModalMs > 0) noModal(thenNoModalMs);
        if (!user.isEmpty()) {
            d->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(user);
            d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(pass);
            d->findChild<QPushButton*>(QStringLiteral("cmdAuthorize"))->click();
        } else {
            d->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        }
        if (d->isVisible()) d->reject();
    });
}

} // namespace zavtest

namespace zavtest {

bool pressEnterIn(QWidget* window, QWidget* box)
{
    window->show();
    window->activateWindow();
    box->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the window did not become active";
        return false;
    }
    if (QApplication::focusWidget() != box) {
        ADD_FAILURE() << "the box did not take the focus";
        return false;
    }
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

} // namespace zavtest
