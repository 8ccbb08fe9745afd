#pragma once
// The numbers of a numbered series (bills, orders, slips) that no document uses within a range.
// The used numbers are the whole numbers that the trimmed number texts begin with (a text that
// begins with no digit uses none), read in ascending order from the server; the gaps are worked
// out from them as they arrive, never from a list of every number of the range.
#include <QString>
#include <functional>

class Connection;

// What is numbered: the table, the number's text column and the condition of the documents
// that count (an SQL condition made by the caller from checked values; empty: every row).
struct NumberSeries {
    QString table;
    QString column;
    QString condition;
};

// The SELECT of the used numbers within [from, to], ascending, one row a use.
QString usedNumbersSql(const NumberSeries& series, qint64 from, qint64 to);

// Calls `missing` for every number from `from` (0 counts as 1) to `to` that is not among the
// ascending `used` numbers it is fed; `used` numbers may repeat.
class GapWalk {
public:
    GapWalk(qint64 from, qint64 to, std::function<void(qint64)> missing);
    void used(qint64 n);
    // The numbers after the last used one.
    void finish();

private:
    qint64 m_next, m_to;
    std::function<void(qint64)> m_missing;
};

// Reads the series' used numbers and hands each missing number of the range to `missing`.
// False with the server's text when the read is refused.
bool missingNumbers(Connection* c, const NumberSeries& series, qint64 from, qint64 to,
                    const std::function<void(qint64)>& missing, QString* error);
