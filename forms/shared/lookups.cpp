/*
 * Makes the dropdowns that pick a master or a voucher by id, and reads back what was picked. The
 * server and the local variant differ only in the function that loads their rows; a common builder
 * sets up the control and runs that function from the dropdown's init hook, not at construction.
 * The rows live in a set named by the alias, which the helpers for other columns read too. That
 * set goes with the control, so two living lookups must not share an alias.
 */
#include "lookups.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "msg.h"
#include "resultset.h"
#include "schedules.h"
#include <QStringList>

dropdownlst* entryLookup(QWidget* parent, const QString& name, const QString& alias, const QString& sql,
                         const QString& masterKind, int cols, const QString& colwidth)
{
    // The text is copied into the function, so the caller's string need not outlive this call.
    return entryLookup(parent, name, alias, std::function<QString()>([sql] { return sql; }), masterKind, cols, colwidth);
}

namespace {

// The control of an entry lookup; `load` puts its rows into `alias` (false: said why).
dropdownlst* lookupOver(QWidget* parent, const QString& name, const QString& alias, std::function<bool()> load,
                        const QString& masterKind, int cols, const QString& colwidth)
{
    auto* d = new dropdownlst(name, parent);
    d->ialias = alias;
    d->codevalue = QStringLiteral("id");
    d->iorder = QStringLiteral("name");
    d->codesele = true;
    d->lostwidth = d->getwidth = 280;
    d->lostheight = 24;
    d->getheight = 160;
    d->setMinimumSize(280, 24);
    d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->invokemaster = !masterKind.isEmpty();
    d->invokealias = masterKind;
    d->onInitproc = [d, alias, load, cols, colwidth] {
        // After a failed load the dropdown keeps its earlier source and fields.
        if (!load()) return;
        // The rows come id first; the list shows what follows it.
        d->fields.clear();
        if (ResultSet* r = rs(alias)) {
            const QStringList names = r->columnNames();
            // Columns id, name, city give the fields name, city. A query that starts with another
            // column, such as the account one with name first, leaves the fields empty.
            if (!names.isEmpty() && names.first().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) d->fields = names.mid(1);
        }
        d->source = alias;
        d->cols = cols;
        if (!colwidth.isEmpty()) d->colwidth = colwidth;
        d->setSourcetype(2);
    };
    // Only the alias is captured: when `destroyed` is emitted the dropdown part of the object is
    // already gone.
    QObject::connect(d, &QObject::destroyed, [alias] { unUSE(alias); });
    return d;
}

} // namespace

dropdownlst* entryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                         const QString& masterKind, int cols, const QString& colwidth)
{
    auto load = [alias, sql] {
        Connection* c = Connection::get(ctx().compcn);
        // The text is asked for at each load, so it can follow settings that changed since the
        // control was made.
        if (!c || c->query(sql(), alias) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return false;
        }
        return true;
    };
    return lookupOver(parent, name, alias, load, masterKind, cols, colwidth);
}

dropdownlst* localEntryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                              const QString& masterKind, int cols, const QString& colwidth)
{
    auto load = [alias, sql] {
        if (local::selectInto(sql(), alias)) return true;
        msg::error(local::lastError());
        return false;
    };
    return lookupOver(parent, name, alias, load, masterKind, cols, colwidth);
}

qint64 lookupId(dropdownlst* d)
{
    // Text that is not a number gives 0, which callers can take as no choice.
    return d->seleval().toString().trimmed().toLongLong();
}

dropdownlst* optionalMaster(dropdownlst* d)
{
    d->optional = true;
    return d;
}

QString accountLookupSql(const QList<int>& atypes, bool noneChoice)
{
    QString where;
    if (!atypes.isEmpty()) {
        QStringList kinds;
        for (int t : atypes) kinds << QString::number(t);
        where = QStringLiteral(" WHERE atype IN (%1)").arg(kinds.join(u','));
    }
    // The blank choice has id 0 and sorts first through k = 0, ahead of names with k = 1. The type
    // filter, for example " WHERE atype IN (1,2)", sits in the second select only, so it cannot
    // drop the blank row.
    if (noneChoice)
        return QStringLiteral("SELECT a.name, a.id FROM (SELECT '' AS name, 0 AS id, 0 AS k UNION ALL "
                              "SELECT name, id, 1 FROM mas%1) a ORDER BY a.k, a.name").arg(where);
    return QStringLiteral("SELECT name, id FROM mas%1 ORDER BY name").arg(where);
}

dropdownlst* accountLookup(QWidget* parent, const QString& name, const QString& alias, const QList<int>& atypes,
                           bool noneChoice)
{
    return entryLookup(parent, name, alias, accountLookupSql(atypes, noneChoice), QStringLiteral("acc"));
}

void chooseFirst(dropdownlst* d)
{
    // The init comes before the set is looked up, since the rows are loaded by the init hook. With
    // no rows the choice is set to 0.
    d->init();
    ResultSet* r = rs(d->ialias);
    d->setSeleval(r && r->rowCount() > 0 ? r->valueAt(1, d->codevalue) : QVariant(0));
}

bool chooseIdOrNone(dropdownlst* d, qint64 id)
{
    if (id > 0) {
        d->setSeleval(id);
        // The id is read back to see whether the dropdown took it; if not, or if it is not
        // positive, the choice is cleared and false returned.
        if (lookupId(d) == id) return true;
    }
    d->chooseNone();
    return false;
}

QVariant lookupValue(dropdownlst* d, const QString& column)
{
    (void)d->seleval();
    // The selection is evaluated first and its result dropped; lookupRowValue reads the current
    // record without that step.
    return lookupRowValue(d, column);
}

QVariant lookupRowValue(dropdownlst* d, const QString& column)
{
    ResultSet* r = rs(d->ialias);
    const int rec = d->currentRecord();
    // Records count from 1; with no set or no current record the result is an invalid QVariant.
    if (!r || rec < 1 || rec > r->rowCount()) return {};
    return r->valueAt(rec, column);
}

dropdownlst* voucherEntryLookup(QWidget* parent, const QString& name, const QString& alias, const QString& sql,
                                const QString& masterKind, int cols, const QString& colwidth)
{
    return voucherEntryLookup(parent, name, alias, std::function<QString()>([sql] { return sql; }), masterKind, cols, colwidth);
}

dropdownlst* voucherEntryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                                const QString& masterKind, int cols, const QString& colwidth)
{
    dropdownlst* d = entryLookup(parent, name, alias, std::move(sql), masterKind, cols, colwidth);
    // These replace the sizes set by the common builder, so they must follow it; the closed height
    // stays 24.
    d->getwidth = 420;
    d->getheight = 180;
    d->lostwidth = 260;
    d->setMinimumSize(260, 24);
    d->scope = ctx().compdatabase;
    return d;
}

QString schedulesCondition(const QString& list)
{
    const QString ids = scheduleIds(list);
    // An empty list would give "in ()", which is not valid SQL; "false" keeps the query valid and
    // matches no row.
    return ids.isEmpty() ? QStringLiteral("false") : QStringLiteral("id_msch in (%1)").arg(ids);
}
