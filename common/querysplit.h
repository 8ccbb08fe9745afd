#pragma once
// One query whose rows are dealt to several local result sets: a row goes to names[k], k its
// last column's whole number (a row of no such k to none), and that column is left out of the
// sets. Lists that split one read (by sign, say) have the server run it once. 1 on success,
// negative on failure, when none of the sets is left.
#include <QStringList>
#include <functional>

class Connection;
struct RawRow;

[[nodiscard]] int querySplit(Connection* c, const QString& sql, const QStringList& names);
// The same for a text of two reads in one round trip: the first hands its rows to `first` (a
// figure read with the lists), the second is dealt to the sets.
[[nodiscard]] int querySplit(Connection* c, const QString& sql, const QStringList& names, const std::function<void(const RawRow&)>& first);
