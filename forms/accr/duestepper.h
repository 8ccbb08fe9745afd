#pragma once
// The "Next" of the outstanding family's screens: a list of entries, the current one, and an
// explicit state past the last entry. Next moves on until the caller's show builds lines for
// an entry; on an exhausted or empty list it answers "End of List " at once.
#include <functional>

class DueStepper {
public:
    // A new list of `count` entries with `current` the current one (-1: none yet).
    void reset(int count, int current = 0);
    int count() const { return m_count; }
    // The current entry, -1 when the list is empty or past its last entry.
    int current() const { return m_pastEnd || m_count == 0 ? -1 : m_current; }
    bool pastEnd() const { return m_pastEnd; }
    // A choice in the list makes that entry current (and the list no longer exhausted).
    void choose(int entry);
    // A run through every entry (a group summary) leaves the list past its end.
    void exhaust() { m_pastEnd = true; }
    // Steps to the following entries, making each current and running `show` on it, until
    // `show` answers true. False, with "End of List " said, when no entry is left.
    bool next(const std::function<bool(int entry)>& show);

private:
    int m_count = 0;
    int m_current = -1;
    bool m_pastEnd = false;
};
