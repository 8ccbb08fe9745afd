#pragma once
// The bales handed to each transporter: ordered rows (transporter, then bale number) grouped
// into runs of one transporter, each bale number counted once in the whole run, under the first
// group that has it. Lines without a bale number count together as one bale.
#include <QString>
#include <QStringList>
#include <QVector>

struct BaleRow {
    qint64 transporter = 0;
    QString name;       // the transporter's name
    QString bale;       // the bale number as the line holds it
};

struct BaleGroup {
    qint64 transporter = 0;
    QString name;
    QStringList bales;  // the bales first counted here, trimmed, in row order
    int count() const { return int(bales.size()); }
};

// `cap` bales at the most a group (0: no limit); a full group is followed by a new group of the
// same transporter for its further bales.
QVector<BaleGroup> countBales(const QVector<BaleRow>& rows, int cap = 0);
// The description lines of a group: `perLine` bale numbers a line, each followed by ", ".
QStringList baleLines(const QStringList& bales, int perLine = 7);
