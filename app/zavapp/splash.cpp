/*
 * Shows a centred, frameless welcome window and holds the program there for a short wait. Showing
 * it queues holdOnRefresh(), which runs an event loop of its own until the time is up or
 * keyPressEvent() has set m_keyPressed, the flag the two share.
 */
#include "splash.h"
#include "context.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

splash::splash(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("Welcome To  ZAV "));
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("splash, QWidget#splash { background: #1f4e79; } QLabel { color: white; }"));
    setAttribute(Qt::WA_StyledBackground);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(40, 30, 40, 30);
    lay->setSpacing(6);
    auto add = [&](const QString& text, int grow, bool bold, Qt::Alignment align = Qt::AlignCenter) {
        auto* l = new QLabel(text, this);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + grow);
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(align);
        lay->addWidget(l);
        return l;
    };
    add(QStringLiteral("ZAV Warpion"), 16, true);
    add(QStringLiteral("Ver 1.1"), 2, false);
    add(QStringLiteral("Software For Textile Business"), 4, true);
    lay->addSpacing(10);
    for (const char* t : {"» Trading ", "» Jobwork", "» Process House", "» Process House With Trading"})
        add(QString::fromUtf8(t), 2, false);
    lay->addSpacing(10);
    add(QStringLiteral("ZAV Warpion"), 4, true);
    add(QStringLiteral("ZAV"), 8, true);
    add(QStringLiteral("Enterprises"), 2, false);
    add(QStringLiteral("Simplifying Your Business"), 1, false);
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void splash::holdOnRefresh(int ms)
{
    if (ctx().devmode) return;
    // Cleared at the start of the wait, so a key pressed before it does not cut it short.
    m_keyPressed = false;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    // Checked every 20 ms, so the default wait ends at the first tick at or after 2000 ms, or at
    // the next tick after a key.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (m_keyPressed || clock.elapsed() >= ms) loop.quit();
    });
    poll.start();
    loop.exec();
}

void splash::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Queued rather than called, so showEvent() returns before the nested loop starts; with this
    // as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { holdOnRefresh(); });
}

void splash::keyPressEvent(QKeyEvent* e)
{
    m_keyPressed = true;
    e->accept();
}
