#include "screenfit.h"
#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

// A title bar and borders of the usual window managers.
constexpr QMargins kDecoration(4, 30, 4, 4);

bool frameless(const QWidget* w)
{
    const Qt::WindowFlags f = w->window()->windowFlags();
    return (f & Qt::FramelessWindowHint) || (f & Qt::WindowType_Mask) == Qt::Popup || (f & Qt::WindowType_Mask) == Qt::ToolTip;
}

} // namespace

QRect screenRoom(const QWidget* w)
{
    const QScreen* s = w ? w->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return QRect(0, 0, 1366, 768 - kTaskBar);
    QRect room = s->availableGeometry();
    if (room == s->geometry()) room.setBottom(room.bottom() - kTaskBar);
    return room;
}

QMargins frameAllowance(const QWidget* w)
{
    const QWidget* win = w->window();
    if (frameless(win)) return {};
    const QRect g = win->geometry();
    const QRect f = win->frameGeometry();
    if (f != g) return {};   // the window manager's frame is known and in frameGeometry()
    return kDecoration;
}

QRect outerFrame(const QWidget* w)
{
    const QWidget* win = w->window();
    return win->frameGeometry().marginsAdded(frameAllowance(win));
}

void fitToRoom(QWidget* w, bool belowTitleBar)
{
    w = w->window();
    QRect room = screenRoom(w);
    // A window without a frame of its own that opens over one that has keeps clear of the title
    // bar the window manager draws along the top of the room.
    if (belowTitleBar && frameless(w)) room.setTop(room.top() + kDecoration.top());
    // The frame around the window: the manager's, or the allowance for it.
    const QRect f = outerFrame(w);
    const QRect g = w->geometry();
    const QSize around(f.width() - g.width(), f.height() - g.height());
    const QSize inner = room.size() - around;
    QSize want = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    if (want.height() > inner.height()) {
        // Cut short: the scrolled content takes its scroll bar, and the window its width.
        const int before = w->sizeHint().width();
        for (ScreenScroll* s : w->findChildren<ScreenScroll*>()) s->setScrolls(true);
        if (QLayout* l = w->layout()) l->activate();
        want = QSize(want.width() + std::max(0, w->sizeHint().width() - before), inner.height());
    }
    w->resize(want.expandedTo(w->minimumSize()).boundedTo(w->maximumSize()).boundedTo(inner));
    // Centred on the opener where there is one, inside the room in any case. move() places the
    // manager's frame; the allowance lies outside it.
    QRect frame = outerFrame(w);
    const QWidget* opener = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    frame.moveCenter(opener && opener->isVisible() ? opener->frameGeometry().center() : room.center());
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    const QMargins a = frameAllowance(w);
    w->move(frame.topLeft() + QPoint(a.left(), a.top()));
}

ScreenScroll::ScreenScroll(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("screenScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {
QSize wholeContent(const QWidget* c)
{
    if (!c) return QSize(0, 0);
    return c->sizeHint().expandedTo(c->minimumSizeHint()).expandedTo(QSize(0, 0));
}
} // namespace

int ScreenScroll::barWidth() const
{
    return m_scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
}

void ScreenScroll::setScrolls(bool on)
{
    if (m_scrolls == on) return;
    m_scrolls = on;
    updateGeometry();
}

// The content whole, with room for the scroll bar beside it while it scrolls up and down, so
// that it never needs a scroll bar across as well.
QSize ScreenScroll::sizeHint() const
{
    const int f = 2 * frameWidth();
    const QSize whole = wholeContent(widget());
    const int w = whole.width() + barWidth() + f;
    return QSize(w, (hasHeightForWidth() ? heightForWidth(w) - f : whole.height()) + f);
}

QSize ScreenScroll::minimumSizeHint() const
{
    // As narrow as the content allows, and a few lines high.
    const int f = 2 * frameWidth();
    const QSize whole = wholeContent(widget());
    const int least = widget() ? std::max(0, widget()->minimumSizeHint().width()) : 0;
    return QSize(least + barWidth() + f, std::min(whole.height(), 4 * fontMetrics().height()) + f);
}

bool ScreenScroll::hasHeightForWidth() const
{
    return widget() && widget()->hasHeightForWidth();
}

int ScreenScroll::heightForWidth(int w) const
{
    const int f = 2 * frameWidth();
    if (!hasHeightForWidth()) return QScrollArea::heightForWidth(w);
    return widget()->heightForWidth(std::max(0, w - f - barWidth())) + f;
}

void ScreenScroll::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    if (m_fitted) return;
    m_fitted = true;
    fitToRoom(window());
}
