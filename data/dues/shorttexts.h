#pragma once
// Dates, bill numbers and remarks repeat from row to row of a large read: each distinct text of
// up to eight bytes is converted once and shared, the longer ones are converted as read.
#include "connection.h"
#include <QHash>
#include <QString>
#include <cstring>

class ShortTexts {
public:
    // The column's text as RawRow::text gives it.
    QString operator()(const RawRow& r, unsigned int i)
    {
        const unsigned long n = r.lengths[i];
        if (!r.values[i] || n > 8) return r.text(i);
        quint64 key = 0;
        std::memcpy(&key, r.values[i], n);
        QHash<quint64, QString>& seen = m_seen[n];
        auto it = seen.constFind(key);
        if (it == seen.constEnd()) it = seen.insert(key, r.text(i));
        return *it;
    }

private:
    QHash<quint64, QString> m_seen[9];     // by length
};
