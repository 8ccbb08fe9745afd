#include "screenwatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

bool isEnter(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// A button of an exclusive group (a toggle or an option) stands for one of several choices.
QButtonGroup* choiceGroup(const QAbstractButton* b)
{
    QButtonGroup* g = b ? b->group() : nullptr;
    return g && g->exclusive() ? g : nullptr;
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
            auto* k = static_cast<QKeyEvent*>(e);
            if (!isEnter(k)) return false;
            auto* button = qobject_cast<QAbstractButton*>(o);
            auto* b = qobject_cast<QPushButton*>(o);
            // Enter on a check box or an option moves on, as on a box: Space ticks it.
            if (button && button->isCheckable() && !b) {
                moveOn(button);
                return true;
            }
            // A closed combo box moves on as a box does (its open list takes Enter for the row):
            // when the key it left comes on to its parent, so that the screen's own filter on
            // the box sees it first. An editable one or one editing a grid cell keeps its Enter.
            if (auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
                c && o == c->parentWidget() && !c->isEditable() && !c->view()->isVisible() && !inItemView(c)) {
                moveOn(c);
                return true;
            }
            // A key reaches a button only when it has the focus: keys go to the focused widget.
            if (!b) return false;
            // Held down, Enter does not press the button again and again.
            QPointer<QPushButton> pressed(b);
            if (!k->isAutoRepeat() && b->isEnabled() && b->isVisible()) b->click();
            // A toggle is pressed once and the focus goes on past its group, unless pressing
            // it put the focus elsewhere.
            if (pressed && pressed->isCheckable() && pressed->hasFocus()) moveOn(pressed);
            return true;
        }
        case QEvent::FocusOut:
            m_left = qobject_cast<QWidget*>(o);
            return false;
        case QEvent::FocusIn: {
            // Reached by Tab or Enter from outside its group, a group of toggles takes the focus
            // on its chosen one, so that going through by Enter keeps the choice.
            auto* b = qobject_cast<QAbstractButton*>(o);
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            QButtonGroup* g = choiceGroup(b);
            if (!g || (why != Qt::TabFocusReason && why != Qt::BacktabFocusReason)) return false;
            QAbstractButton* chosen = g->checkedButton();
            auto* left = qobject_cast<QAbstractButton*>(m_left.data());
            if (!chosen || chosen == b || !chosen->isVisible() || !chosen->isEnabled() || (left && left->group() == g)) return false;
            chosen->setFocus(why);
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
    QPointer<QWidget> m_left;

    static bool inItemView(const QWidget* w)
    {
        for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p)) return true;
        return false;
    }
    // To the next control that takes the focus, past the other toggles of `from`'s group.
    static void moveOn(QWidget* from)
    {
        const QButtonGroup* group = choiceGroup(qobject_cast<QAbstractButton*>(from));
        QWidget* w = from;
        for (int guard = 0; guard < 2000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == from) return;
            if (group && group->buttons().contains(qobject_cast<QAbstractButton*>(w))) continue;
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
