#pragma once
// The lines of one document repeat most of their texts: a text made from the same column bytes
// as on the row before is that text again, shared, not made and stored once more for every
// line or cell.
#include "connection.h"
#include <QString>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class RepeatedTexts {
public:
    // The text `make` gives for columns `cols` of `r`, kept in `slot`: made again only when the
    // columns' bytes differ from those of the last row asked of that slot.
    template <typename Make>
    QString of(const RawRow& r, std::initializer_list<unsigned int> cols, unsigned int slot, Make make)
    {
        if (slot >= m_slots.size()) m_slots.resize(slot + 1);
        Slot& s = m_slots[slot];
        // Compared in place with the bytes kept, nearly always equal; kept anew when they differ.
        if (s.known && same(r, cols, s.raw)) return s.text;
        s.raw.clear();
        for (unsigned int i : cols) {
            // The length first, so that NULL, empty and joined columns never match each other.
            const qint64 n = length(r, i);
            s.raw.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (n > 0) s.raw.append(r.values[i], size_t(n));
        }
        s.text = make();
        s.known = true;
        return s.text;
    }

private:
    static qint64 length(const RawRow& r, unsigned int i) { return r.values[i] ? qint64(r.lengths[i]) : -1; }
    static bool same(const RawRow& r, std::initializer_list<unsigned int> cols, const std::string& raw)
    {
        size_t at = 0;
        for (unsigned int i : cols) {
            const qint64 n = length(r, i);
            const size_t size = sizeof n + size_t(std::max<qint64>(0, n));
            if (raw.size() - at < size || std::memcmp(raw.data() + at, &n, sizeof n) != 0
                || (n > 0 && std::memcmp(raw.data() + at + sizeof n, r.values[i], size_t(n)) != 0))
                return false;
            at += size;
        }
        return at == raw.size();
    }
    struct Slot {
        std::string raw;
        QString text;
        bool known = false;
    };
    std::vector<Slot> m_slots;
};
