#pragma once
// Screens on the display: the room a window has (the display's work area, keeping room for a
// task bar where the display reports none), the frame a window manager adds, and the content
// of a screen that may be larger than the room: shown whole where the display has room and
// scrolled where it has not, while the commands around it stay in view.
#include <QMargins>
#include <QRect>
#include <QScrollArea>

// The display's work area where `w` is shown. A display that reports no work area of its own
// (no task bar known) keeps kTaskBar pixels free along its bottom.
QRect screenRoom(const QWidget* w);
inline constexpr int kTaskBar = 40;
// What a window manager adds around the window: nothing for a window without frame, the frame
// it added once the window is shown with one, else room for a title bar and borders.
QMargins frameAllowance(const QWidget* w);
// The window's whole frame on the display, title bar included.
QRect outerFrame(const QWidget* w);

// Sizes the window to what it asks for (or what the screen set), bounded by its room, and puts
// its frame inside the room. With `belowTitleBar`, a window without a frame that opens over the
// main window leaves the room's top band, where the main window's title bar stands, free.
void fitToRoom(QWidget* window, bool belowTitleBar = false);

// The scrolled content of a screen. Its size hint is the content's whole size, so the window
// opens with the content whole where the display has room; when the window is first shown it
// is fitted to its room (fitToRoom), and what does not fit scrolls.
class ScreenScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit ScreenScroll(QWidget* content, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;
    // Set by fitToRoom when the window is cut short: the content then needs room beside it for
    // the vertical scroll bar.
    void setScrolls(bool on);
    bool scrolls() const { return m_scrolls; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    int barWidth() const;
    bool m_fitted = false;
    bool m_scrolls = false;
};
