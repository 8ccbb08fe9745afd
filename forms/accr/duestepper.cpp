/*
 * Keeps a position in a list of entries and walks it forward until a callback accepts one.
 */
#include "duestepper.h"
#include "msg.h"
#include <algorithm>

void DueStepper::reset(int count, int current)
{
    m_count = std::max(0, count);
    m_current = m_count == 0 ? -1 : std::clamp(current, -1, m_count - 1);
    m_pastEnd = false;
}

void DueStepper::choose(int entry)
{
    if (entry < 0 || entry >= m_count) return;
    m_current = entry;
    m_pastEnd = false;
}

bool DueStepper::next(const std::function<bool(int)>& show)
{
    if (!m_pastEnd && m_count > 0) {
        while (m_current + 1 < m_count) {
            // The index moves before the call because the screens' callbacks read the current
            // entry through it.
            ++m_current;
            if (show(m_current)) return true;
        }
    }
    m_pastEnd = true;
    msg::error(QStringLiteral("End of List "));
    return false;
}
