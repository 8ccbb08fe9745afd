/*
 * Keeps one process-wide flag and emits changed only when it flips.
 */
#include "capslock.h"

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
