/*
 * Turns key presses into the screens' numeric codes and offers them to a screen's handler ahead of
 * the focused control. zavKeyCode() looks the key up in kKeys, and ScreenKeyFilter calls it for
 * presses inside its own window, from a filter set on the whole application.
 */
#include "keycodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
struct KeyRow {
    int key;
    Qt::KeyboardModifiers mods;
    int code;
};

// A row matches on key and modifiers together and no pair occurs twice, so the order of the rows
// is free. Enter on the number pad has its own row because Qt reports it as Key_Enter with
// KeypadModifier.
const KeyRow kKeys[] = {
    {Qt::Key_F2, Qt::NoModifier, keycode::F2},
    {Qt::Key_F3, Qt::NoModifier, keycode::F3},
    {Qt::Key_F4, Qt::NoModifier, keycode::F4},
    {Qt::Key_F5, Qt::NoModifier, keycode::F5},
    {Qt::Key_F6, Qt::NoModifier, keycode::F6},
    {Qt::Key_F7, Qt::NoModifier, keycode::F7},
    {Qt::Key_F8, Qt::NoModifier, keycode::F8},
    {Qt::Key_F9, Qt::NoModifier, keycode::F9},
    {Qt::Key_F10, Qt::NoModifier, keycode::F10},
    {Qt::Key_F11, Qt::NoModifier, keycode::F11},
    {Qt::Key_F12, Qt::NoModifier, keycode::F12},
    {Qt::Key_PageUp, Qt::NoModifier, keycode::PgUp},
    {Qt::Key_PageDown, Qt::NoModifier, keycode::PgDn},
    {Qt::Key_Escape, Qt::NoModifier, keycode::Esc},
    {Qt::Key_Return, Qt::NoModifier, keycode::Enter},
    {Qt::Key_Enter, Qt::KeypadModifier, keycode::Enter},
    {Qt::Key_F9, Qt::ShiftModifier, keycode::ShiftF9},
    {Qt::Key_Backslash, Qt::NoModifier, keycode::Backslash},
    {Qt::Key_F2, Qt::ControlModifier, keycode::CtrlF2},
    {Qt::Key_F3, Qt::ControlModifier, keycode::CtrlF3},
    {Qt::Key_F6, Qt::ControlModifier, keycode::CtrlF6},
    {Qt::Key_F10, Qt::ControlModifier, keycode::CtrlF10},
    {Qt::Key_F11, Qt::ControlModifier, keycode::CtrlF11},
    {Qt::Key_F12, Qt::ControlModifier, keycode::CtrlF12},
    {Qt::Key_N, Qt::ControlModifier, keycode::CtrlN},
};
} // namespace

int zavKeyCode(const QKeyEvent* e)
{
    // Other modifier bits are dropped and these must match exactly: Ctrl+F12 gives 138,
    // Ctrl+Shift+F12 gives 0.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    for (const KeyRow& r : kKeys)
        if (r.key == e->key() && r.mods == mods) return r.code;
    return 0;
}

ScreenKeyFilter::ScreenKeyFilter(QObject* screen, std::function<bool(int)> handler)
    : QObject(screen), m_screen(screen), m_handler(std::move(handler))
{
    // As a child of the screen the filter is deleted with it, and Qt then drops it from the
    // application's filters.
    qApp->installEventFilter(this);
}

bool ScreenKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* screen = qobject_cast<QWidget*>(m_screen);
    // Key presses also pass here on their way to objects that are not widgets, such as the native
    // window; those go on untouched.
    if (!w || !screen) return false;
    // Only keys meant for this screen or one of its controls, and only while it is the
    // active screen (a screen it opened sees its own keys).
    if (w != screen && !screen->isAncestorOf(w)) return false;
    if (w->window() != screen) return false;
    const int code = zavKeyCode(static_cast<QKeyEvent*>(event));
    return code != 0 && m_handler(code);
}
