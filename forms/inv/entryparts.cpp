/*
 * Reads database rows into named local result sets and hands out single values from them. The two
 * loading functions share readInto, and the two header getters look the set up again by its alias,
 * so readEntryHeader has to run before them.
 */
#include "entryparts.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "numbers.h"
#include "resultset.h"

#include <QApplication>
#include <QtDebug>

namespace {

bool readInto(const QString& sql, const QString& name)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    if (c->query(sql, name) < 0) {
        qWarning().noquote() << "voucher entry: read failed:" << c->lastError() << sql;
        // Releasing the name lets readEntryHeader see after a failed query that it must supply an
        // empty set.
        local::unUSE(name);
        return false;
    }
    if (ResultSet* r = rs(name)) r->first();
    return true;
}

} // namespace

void buildTaxCategories(const QString& alias)
{
    const QString rows = QStringLiteral("stcrows");
    creatCursor(alias, QStringLiteral("mstcat"));
    readInto(QStringLiteral("select id, name, strate, cst, pursal, ftype, scst, id_masp, id_mass, id_mast, id_maspr, id_masr, "
                            "id_massgst, id_mascgst, id_masigst from mstcat order by id"),
             rows);
    ScaGatAll(rows, alias);
    local::unUSE(rows);
}

void readEntryHeader(const QString& table, qint64 uid, const QString& alias)
{
    readInto(QStringLiteral("select * from %1 where uid = %2 and id_mbrnch = %3")
                 .arg(table, tin(uid), tin(ctx().branchcode.trimmed().toLongLong())),
             alias);
    // This set has a uid column but no row, so the getters give empty text or 0.
    if (!rs(alias)) local::create(alias, {{QStringLiteral("uid"), Kind::Integer, 10, 0}});
}

QString entryHeaderText(const QString& alias, const QString& col)
{
    ResultSet* r = rs(alias);
    return r && r->rowCount() > 0 && r->hasColumn(col) ? r->text(col).trimmed() : QString();
}

qint64 entryHeaderInt(const QString& alias, const QString& col)
{
    ResultSet* r = rs(alias);
    return r && r->rowCount() > 0 && r->hasColumn(col) ? r->integer(col) : 0;
}

bool entryScreenKeysOn()
{
    // The focus may sit in a child of the lookup, so the parents are searched too; the nearest
    // dropdownlst decides, and with no focus at all the keys stay on.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* d = qobject_cast<dropdownlst*>(w)) return !d->screenKeysOff();
    return true;
}
