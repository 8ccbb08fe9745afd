#pragma once
// One query whose rows are dealt to several local result sets: a row goes to names[k], k its
// last column's whole number (a row of no such k to none), and that column is left out of the
// sets. Lists that split one read (by sign, say) have the server run it once. 1 on success,
// negative on failure, when none of the sets is left.
#include <QStringList>

class Connection;

[[nodiscard]] int querySplit(Connection* c, const QString& sql, const QStringList& names);
