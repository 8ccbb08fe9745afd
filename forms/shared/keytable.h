#pragma once
// A screen's key table: rows of (key code, condition, action); the first row whose code matches
// and whose condition holds acts (an empty condition always holds).
#include <QVector>
#include <functional>

struct KeyRow {
    int code;
    std::function<bool()> when;
    std::function<void()> action;
};

// True when a row acted.
inline bool runKeyTable(const QVector<KeyRow>& rows, int code)
{
    for (const KeyRow& r : rows) {
        if (r.code != code) continue;
        if (r.when && !r.when()) continue;
        r.action();
        return true;
    }
    return false;
}
