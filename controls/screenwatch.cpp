#include "screenwatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

bool isEnter(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool isFramelessScreen(const QWidget* w)
{
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    return w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

class ScreenWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* b = qobject_cast<QPushButton*>(o);
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter on a check box or an option moves on, as on a box: Space ticks it.
            if (auto* box = qobject_cast<QAbstractButton*>(o); box && (box->isCheckable() && !qobject_cast<QPushButton*>(o)) && isEnter(k)) {
                moveOn(box);
                return true;
            }
            // A key reaches a button only when it has the focus: keys go to the focused widget.
            if (!b || !isEnter(k)) return false;
            // Held down, Enter does not press the button again and again.
            if (!k->isAutoRepeat() && b->isEnabled() && b->isVisible()) b->click();
            return true;
        }
        case QEvent::Show: {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow() && w->windowType() == Qt::Popup && w->parentWidget()) placePopup(w);
            return false;
        }
        case QEvent::WindowActivate: {
            auto* w = qobject_cast<QWidget*>(o);
            if (isFramelessScreen(w)) resyncFramelessPlace(w);
            return false;
        }
        default: return false;
        }
    }

private:
    static void moveOn(QWidget* from)
    {
        QWidget* w = from;
        for (int guard = 0; guard < 2000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == from) return;
            if (w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    // A pop-up placed under its box (a combo box's list) was placed by the stale note: it moves
    // by as much as the note was off, and stays on the screen. A menu stands at the pointer,
    // whose place the window system always knows: it stays.
    static void placePopup(QWidget* popup)
    {
        const QPoint off = resyncFramelessPlace(popup->parentWidget()->window());
        if (off.isNull() || qobject_cast<QMenu*>(popup)) return;
        QRect g = popup->geometry().translated(off);
        if (const QScreen* s = popup->parentWidget()->screen()) {
            const QRect avail = s->availableGeometry();
            if (g.right() > avail.right()) g.moveRight(avail.right());
            if (g.bottom() > avail.bottom()) g.moveBottom(avail.bottom());
            if (g.left() < avail.left()) g.moveLeft(avail.left());
            if (g.top() < avail.top()) g.moveTop(avail.top());
        }
        popup->setGeometry(g);
    }
};

} // namespace

QPoint resyncFramelessPlace(QWidget* top)
{
    if (!isFramelessScreen(top) || (top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return {};
    QWindow* win = top->windowHandle();
    if (!win) return {};
    const QPoint given = top->geometry().topLeft();
    const QPoint noted = win->geometry().topLeft();
    if (given == noted) return {};
    win->setPosition(given);
    return given - noted;
}

void installScreenWatch()
{
    static ScreenWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new ScreenWatch(qApp);
    qApp->installEventFilter(watch);
}
