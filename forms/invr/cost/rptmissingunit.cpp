/*
 * Describes two screens that list missing numbers, one for unit challans and one for batches, and
 * registers them together. Each is a MissingMember: common fills in what they share, and the two
 * builders add the texts, the number series and the query that proposes a range. The series and
 * the proposal go through the same function, challans or batches, so both look at the same table,
 * column and condition.
 */
#include "rptmissingunit.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"

namespace {

const QString kPath = QStringLiteral("forms\\invr\\cost\\");

// Limits a series to one unit and a period with both end dates included.
QString yearCondition(const QDate& from, const QDate& to, qint64 unit)
{
    return QStringLiteral("id_munit = %1 AND date BETWEEN %2 AND %3").arg(QString::number(unit), sqlq(dtos(from)), sqlq(dtos(to)));
}

QString rangeSql(const NumberSeries& s)
{
    const QString n = leadingNumberSql(QStringLiteral("TRIM(") + s.column + u')');
    // All three values are put in by one arg call, so a percent sign inside one of them is not
    // taken for a place to fill.
    return QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2 WHERE %3").arg(n, s.table, s.condition);
}

// Gives 0 when there is no connection, which batchTableOf answers with tjbomh.
qint64 unitType(qint64 unit)
{
    Connection* c = Connection::get(ctx().compcn);
    return c ? numOf(c->scalar(QStringLiteral("SELECT utype FROM munit WHERE id = ") + QString::number(unit))).toLongLong() : 0;
}

NumberSeries challans(const QDate& from, const QDate& to, qint64 unit)
{
    return NumberSeries{QStringLiteral("tpuch"), QStringLiteral("slno"), yearCondition(from, to, unit)};
}

NumberSeries batches(const QDate& from, const QDate& to, qint64 unit)
{
    // The type is read from the database on each call, because the unit chosen decides which table
    // holds its batches.
    return NumberSeries{batchTableOf(unitType(unit)), QStringLiteral("batch"), yearCondition(from, to, unit)};
}

// The name serves both as the object name and, after kPath, as the module path.
MissingMember common(const char* name, const char* caption)
{
    MissingMember m;
    m.module = kPath + QLatin1String(name);
    m.objectName = QLatin1String(name);
    m.caption = QLatin1String(caption);
    m.choiceSql = QStringLiteral("SELECT id, name FROM munit ORDER BY name, id");
    m.choiceLabel = QStringLiteral("SELECT BOOK");
    m.perRow = 6;
    m.width = 80;
    m.dateRange = false;
    m.titleNamesChoice = true;
    m.choiceMessage = QStringLiteral("Error in Book List");
    m.rangeMessage = QStringLiteral("Enter Proper Invoice No. Range");
    m.noneMessage = QStringLiteral("No Missing Record found for the given range");
    m.noneTitle = QStringLiteral("ZAV::Info");
    return m;
}

} // namespace

QString batchTableOf(qint64 utype)
{
    // Only these three tables are ever named.
    if (utype == 2) return QStringLiteral("tfbomh");
    // Types other than 2 and 3, 0 included, fall through to tjbomh, so a table name always
    // results.
    if (utype == 3) return QStringLiteral("tbbomh");
    return QStringLiteral("tjbomh");
}

MissingMember missingUnitChallanMember()
{
    MissingMember m = common("rptmissingunitch", "Missing Unit Challan No.");
    m.heading = QStringLiteral("Challan No");
    m.title = QStringLiteral("Missing Challan No List (");
    m.series = challans;
    // The dates are taken from the context when the proposal is asked for, not when the member is
    // built.
    m.proposal = [](qint64 unit) { return rangeSql(challans(ctx().dtbegfyr, ctx().dtendfyr, unit)); };
    return m;
}

MissingMember missingBatchMember()
{
    // Unlike the challan member, this one sets its own labels for the two ends of the range.
    MissingMember m = common("rptmissingbatch", "Missing Batch No.");
    m.heading = QStringLiteral("Batch  No");
    m.title = QStringLiteral("Missing Batch  No List (");
    m.fromLabel = QStringLiteral("From");
    m.toLabel = QStringLiteral("Upto");
    m.series = batches;
    m.proposal = [](qint64 unit) { return rangeSql(batches(ctx().dtbegfyr, ctx().dtendfyr, unit)); };
    return m;
}

void registerMissingUnitScreens()
{
    registerMissingMembers({missingUnitChallanMember(), missingBatchMember()});
}
