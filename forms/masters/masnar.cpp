/*
 * Sets up a master with a single text field, whose entry screen saves through its own INSERT or
 * UPDATE on the company database.
 */
#include "masnar.h"
#include "connection.h"
#include "context.h"
#include "sqltext.h"

masnar::masnar(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masnar")), parent) {}

masnaradd::masnaradd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masnaradd")), parent)
{
    setWindowTitle(QStringLiteral("Naration Master"));
    setHeading(QStringLiteral("Naration Master"));
    addRow(QStringLiteral("Narration"), textField(QStringLiteral("name"), 30));
}

StmtResult masnaradd::write(const ValueBag& bag)
{
    StmtResult r;
    Connection* c = Connection::get(ctx().compcn);
    // A missing NAME1 becomes an empty string; sqlq quotes the text before it enters the SQL.
    const QString name = sqlq(bag.lookup(QStringLiteral("NAME1")).value_or(QVariant()).toString());
    r.sqlquery = addmode ? QStringLiteral("INSERT INTO mnar (name) VALUES (%1)").arg(name)
                         : QStringLiteral("UPDATE mnar SET name = %1 WHERE id = %2").arg(name, QString::number(editedId()));
    // A missing connection yields -1, the same failure sign as a refused statement.
    r.qryresult = c ? c->exec(r.sqlquery) : -1;
    if (r.qryresult < 0) r.error = c ? c->lastError() : QStringLiteral("no company connection");
    return r;
}
