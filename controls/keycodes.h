#pragma once
// The screens' key codes: one table from Qt keys (with Shift or Ctrl) to the codes the screens'
// key tables are written in (F2 is -1, PgDn 3, Ctrl+F12 138, ...), and a dialog-level filter
// that hands each key to its screen before the focused control sees it.
#include <QObject>
#include <functional>

class QKeyEvent;

namespace keycode {
inline constexpr int F2 = -1, F3 = -2, F4 = -3, F5 = -4, F6 = -5, F7 = -6, F8 = -7, F9 = -8, F10 = -9,
                     F11 = 133, F12 = 134, PgUp = 18, PgDn = 3, Esc = 27, Enter = 13,
                     ShiftF9 = 92, CtrlF2 = 95, CtrlF3 = 96, CtrlF6 = 99, CtrlF10 = 103, CtrlF11 = 137, CtrlF12 = 138, CtrlN = 14;
// The backslash, which the old key codes gave as Shift+F9's; apart, so that a screen binds it
// only where typing it into a box cannot be meant.
inline constexpr int Backslash = 1092;
}

// The code of a key press, or 0 for a key the table does not hold.
int zavKeyCode(const QKeyEvent* e);

// Installed on a screen (and, through it, on every child): a key press with a code goes to
// `handler` first; when the handler answers true the key is used up.
class ScreenKeyFilter : public QObject {
public:
    ScreenKeyFilter(QObject* screen, std::function<bool(int code)> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_screen;
    std::function<bool(int)> m_handler;
};
