#include "acclist.h"
#include "clist.h"
#include "resultset.h"
#include "rowsource.h"

int rowOfId(const QString& cursor, qint64 id)
{
    ResultSet* r = rs(cursor);
    if (!r || !r->hasColumn(QStringLiteral("id"))) return -1;
    const QVariant n = local::scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE rowid < m.r) FROM "
                                                    "(SELECT MIN(rowid) AS r FROM %1 WHERE id = %2) m WHERE m.r IS NOT NULL")
                                         .arg(r->table(), QString::number(id)));
    return n.isValid() && !n.isNull() ? n.toInt() : -1;
}

void showRows(lst* list, const QString& cursor, int columns)
{
    ResultSet* r = rs(cursor);
    if (!r) r = local::create(cursor, {});
    if (list->rowModel()->alias().compare(cursor, Qt::CaseInsensitive) == 0 && list->rowModel()->columnCount() > 0) list->requery();
    else list->setRowSource(cursor, r->columnNames().mid(0, columns));
}
