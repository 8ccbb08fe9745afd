#pragma once
// Helpers the account lists share.
#include <QString>

class lst;

// The 0-based row of the local result set `cursor` whose `id` is `id`; -1 when none. One local
// query, so a list of many thousand accounts is not read row by row.
int rowOfId(const QString& cursor, qint64 id);
// Shows the first `columns` columns of `cursor` in `list`, reading the rows once.
void showRows(lst* list, const QString& cursor, int columns);
