#pragma once
// Drives a modal screen from inside its exec(): `act` runs once on the modal window of type T
// that opens after the call, as soon as it is the active modal window. Arm it before the call
// that opens the screen; a window already open when it is armed (the caller, a picker still
// closing) is never acted on. A different modal window opening instead fails the test at once,
// naming it, and is closed; no window within the wait fails the test with what was on screen,
// and the awaited one coming later is closed: no window is left waiting for a person until the
// test's own time runs out. The wait is long: on a loaded machine a screen can take seconds.
// `act` runs from the event queue: the windows it opens are watched by the watches it arms.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace zavtest {

namespace modal {
// What the template hands over: `wanted` tells the awaited window, `what` names it in failures.
void watch(const char* what, std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act, int timeoutMs);
}

template <typename T>
void whenModal(std::function<void(T*)> act, int timeoutMs = 60000)
{
    modal::watch(T::staticMetaObject.className(), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                 [act](QWidget* w) { act(qobject_cast<T*>(w)); }, timeoutMs);
}

// For `ms` after the call no modal window may open: one that does fails the test, named, and is
// closed.
void noModal(int ms);

// At the next authorisation screen (passrights): signs in as `name` with `password`, or leaves
// it by "Exit" when `name` is empty. With `thenNoModalMs`, no modal window may open for that
// long once the screen has been answered.
void signInWhenAsked(const char* name, const char* password = "", int thenNoModalMs = 0);

// Shows `window`, gives `box` the focus and presses Enter in it as a clerk does, the box
// holding what the caller put in it. False (the test failed, naming why) when the window did
// not become active or the box did not take the focus.
bool pressEnterIn(QWidget* window, QWidget* box);

} // namespace zavtest
