#pragma once
// Stamps (mstamp): one row per party's stamp of a quality and packing. The rows of one stamp
// group (`uid`, the id of the group's first row) share the quality, packing and stamp text;
// rows with `uid` 0 belong to no group. Every save here is one server transaction on the
// company connection with each statement checked: a failure rolls everything back and leaves
// the server's text in the result.
#include "decimal.h"
#include <QString>
#include <QVector>

namespace stamps {

// What every row of a group carries (the one-party save writes it to its own row only).
struct Values {
    QString stamp, mno, frmno, chart;
    qint64 prd = 0, pack = 0;
    Decimal cut;
    int prnttype = 1;       // 1 Gold Print ... 5 Plain W/s
};

// One party of a group: its row (0 for a party added since the group was read), its party and remark.
struct PartyRow {
    qint64 id = 0;
    qint64 party = 0;
    QString remark;
};

struct Result {
    bool ok = false;
    QString error;
    qint64 group = 0;       // the group written
    qint64 id = 0;          // one-party save: the row written
};

// The many-party save. `group` 0 adds: a first row is inserted and its id becomes the group and
// the first party's row. Every party then gets the common values, the group, its party and its
// remark (rows with an id are updated with the edit audit, the others inserted with the add
// audit). The ids of inserted rows are written back into `parties`.
Result saveGroup(const Values& v, QVector<PartyRow>& parties, qint64 group);

// The one-party save of party `party`'s row `id` (0 adds: the row joins the group of a row
// of the same quality, packing and stamp text, or starts its own).
Result saveOne(const Values& v, qint64 party, const QString& remark, qint64 id);

// Deletes one row, or every row of a group (a `uid` of 0 deletes nothing).
Result removeRow(qint64 id);
Result removeGroup(qint64 uid);

} // namespace stamps
