#include "capslock.h"
#include <QCoreApplication>
#include <QKeyEvent>

CapsLock& CapsLock::instance()
{
    static CapsLock c;
    return c;
}

void CapsLock::setOn(bool on)
{
    if (m_on == on) return;
    m_on = on;
    emit changed(on);
}

void CapsLock::watchKeyboard()
{
    if (m_watching || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

bool CapsLock::eventFilter(QObject* watched, QEvent* event)
{
    // A press reaches the filter once for its window and again for each widget on its way;
    // the window's delivery counts it once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        setOn(!m_on);
    return QObject::eventFilter(watched, event);
}
