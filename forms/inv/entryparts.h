#pragma once
// What the voucher entries of the inventory books share beside their base: the working set of
// tax categories, the header row of the shown voucher, and whether the screen's keys reach it.
#include <QString>

// The tax categories with their posting accounts as the local result set `alias` (stc), read by
// the calculation and the posting.
void buildTaxCategories(const QString& alias);
// The header row `uid` of `table` in the working branch as `alias`; an empty set when none.
void readEntryHeader(const QString& table, qint64 uid, const QString& alias);
// A column of that row, trimmed text or whole number; empty or 0 when there is no row.
QString entryHeaderText(const QString& alias, const QString& col);
qint64 entryHeaderInt(const QString& alias, const QString& col);
// False while a lookup that opens its master has the focus and keeps the keys.
bool entryScreenKeysOn();
