#pragma once
// What every screen shares about keys and pop-ups, watched once for the whole program (the
// controls install it when the first one is made):
// - Enter on a focused push button presses it, as Space does, on every screen; a key that the
//   screen's own key table binds stays the screen's (its filter sees the key first). Enter on a
//   check box, an option or a closed combo box moves on to the next control that takes the focus;
//   on a toggle (a checkable push button) it presses it once and moves on past the toggle's
//   group. Reached by Tab or Enter, a group of toggles takes the focus on its chosen one.
// - A frameless screen has no frame for the window manager to report its moves through, so the
//   window system's note of where it stands can go stale (under openbox it is often left at the
//   desktop's top left). When such a screen is activated and before one of its pop-ups opens, the
//   note is set back to the place the screen was given, and a pop-up placed under its box (a
//   combo box's list) moves with it, so that it opens under its box.
#include <QPoint>

class QWidget;

void installScreenWatch();

// Makes the window system's note of the frameless screen `top` agree with the place the screen
// was given; returns how far the note was off (nothing for a framed window or an agreeing note).
QPoint resyncFramelessPlace(QWidget* top);
