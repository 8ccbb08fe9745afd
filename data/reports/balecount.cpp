/*
 * Walks the ordered rows once with a single set of seen bale numbers, then lays a group's bales
 * out as lines of text.
 */
#include "balecount.h"
#include <QSet>

QVector<BaleGroup> countBales(const QVector<BaleRow>& rows, int cap)
{
    QVector<BaleGroup> groups;
    QSet<QString> counted;
    bool open = false;
    for (const BaleRow& r : rows) {
        if (!open || groups.last().transporter != r.transporter) {
            groups.append({r.transporter, r.name, {}});
            open = true;
        }
        const QString bale = r.bale.trimmed();
        if (counted.contains(bale)) continue;
        counted.insert(bale);
        // Tested after the duplicate check, so a repeated bale opens no group: with cap 2, bales
        // 1, 2, 2, 3 give the groups 1, 2 and 3.
        if (cap > 0 && groups.last().count() == cap) groups.append({r.transporter, groups.last().name, {}});
        groups.last().bales.append(bale);
    }
    return groups;
}

QStringList baleLines(const QStringList& bales, int perLine)
{
    QStringList lines;
    for (int i = 0; i < bales.size(); i += perLine) {
        QString line;
        for (int k = i; k < std::min<int>(int(bales.size()), i + perLine); ++k) line += bales[k] + QStringLiteral(", ");
        lines.append(line);
    }
    return lines;
}
