/*
 * Three jobs around the city table meet here: filling screens from one marea row, saving a city,
 * and wording the SQL that pages the post-office directory. Both fill functions only phrase a
 * condition and hand it to one reader, which fetches the company connection itself. The save works
 * on the connection it is given and neither begins nor commits a transaction. The directory part
 * returns query text and runs nothing.
 */
#include "cityrecord.h"
#include "connection.h"
#include "context.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "tempfiles.h"

namespace {

// The condition goes into the SQL as it stands, so a caller must quote typed text with sqlq first.
// Columns need the a. prefix, since mstates has an id and a name too. The LEFT JOIN keeps a city
// whose state row is missing.
CityFill fillWhere(const QString& where)
{
    CityFill f;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return f;
    const QString alias = QStringLiteral("zav_cityfill");
    const QString sql = QStringLiteral(
        "SELECT a.id, a.name, a.disct, a.pin, a.kms, a.id_mstates, IFNULL(s.name, '') AS statename, "
        "IFNULL(s.tincode, '') AS tincode FROM marea a LEFT JOIN mstates s ON s.id = a.id_mstates "
        "WHERE %1 ORDER BY a.id LIMIT 1").arg(where);
    if (c->query(sql, alias) < 0) {
        createlog(c->lastError());
        return f;
    }
    if (ResultSet* r = rs(alias); r && r->rowCount() > 0 && r->first()) {
        f.found = true;
        f.id = r->num(QStringLiteral("id")).toLongLong();
        f.name = r->text(QStringLiteral("name")).trimmed();
        f.disct = r->text(QStringLiteral("disct")).trimmed();
        f.pin = r->text(QStringLiteral("pin")).trimmed();
        f.kms = r->num(QStringLiteral("kms")).toLongLong();
        f.stateId = r->num(QStringLiteral("id_mstates")).toLongLong();
        f.stateName = r->text(QStringLiteral("statename")).trimmed();
        f.tincode = r->text(QStringLiteral("tincode")).trimmed();
        // Without the company's own state no city is out of it.
        const QString own = setting(QStringLiteral("cmpstate")).toText().trimmed();
        // The codes are compared as trimmed text: with cmpstate 24, a city coded 27 is out of
        // state and one coded 24 is not.
        f.outOfState = !own.isEmpty() && f.tincode != own;
    }
    unUSE(alias);
    return f;
}

} // namespace

CityFill cityFill(qint64 cityId)
{
    if (cityId <= 0) return {};
    return fillWhere(QStringLiteral("a.id = %1").arg(cityId));
}

CityFill cityFillByName(const QString& name)
{
    return fillWhere(QStringLiteral("UPPER(TRIM(a.name)) = UPPER(TRIM(%1))").arg(sqlq(name)));
}

namespace city {

bool write(Connection* c, const CityRow& row, qint64 editId, const QString& oldName, const QString& user,
           const QString& time, QString* why)
{
    // Called straight after the statement that failed, while lastError still belongs to it; `why`
    // may be null.
    auto failed = [c, why] {
        if (why) *why = c->lastError();
        return false;
    };
    const QString name = sqlq(row.name.trimmed()), pin = sqlq(row.pin.trimmed()), disct = sqlq(row.disct.trimmed()),
                  pstate = sqlq(row.pstate.trimmed());
    const QString kms = QString::number(row.kms), state = QString::number(row.stateId),
                  policy = QString::number(row.secPolicy ? 1 : 0), copies = QString::number(row.minTptCopy);
    // A new city returns from this branch, so only an edit goes on to touch the accounts.
    if (editId <= 0) {
        const QString sql = QStringLiteral(
            "INSERT INTO marea (name, pin, disct, pstate, is_secpolicy, mintptcopy, id_mstates, kms, id_uadd, uaddtime) "
            "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
            .arg(name, pin, disct, pstate, policy, copies, state, kms, sqlq(user), sqlq(time));
        return c->exec(sql) >= 0 || failed();
    }
    // All values go in through one arg call. Chained calls would take a %1 typed inside a name for
    // a placeholder and replace it.
    const QString upd = QStringLiteral(
        "UPDATE marea SET name = %1, pin = %2, disct = %3, pstate = %4, is_secpolicy = %5, mintptcopy = %6, "
        "id_mstates = %7, kms = %8, id_uedit = %9, uedittime = %10 WHERE id = %11")
        .arg(name, pin, disct, pstate, policy, copies, state, kms, sqlq(user), sqlq(time), QString::number(editId));
    if (c->exec(upd) < 0) return failed();
    // The accounts' copies, by the name the city had when the screen read it.
    const QString accounts = QStringLiteral(
        "UPDATE mas SET city = %1, disct = %2, pin = %3, pstate = %4, kms = %5 WHERE LOWER(TRIM(city)) = LOWER(TRIM(%6))")
        .arg(name, disct, pin, pstate, kms, sqlq(oldName));
    // Only a negative result is a refusal, so a city that no account uses still saves.
    return c->exec(accounts) >= 0 || failed();
}

QString directoryTable()
{
    return sqlIdent(cityDatabaseName()) + QStringLiteral(".citydata");
}

void setDirectoryDatabase(const QString& database)
{
    setCityDatabaseName(database);
}

QString directoryQuery(const DirectorySearch& s, int offset, int pageRows)
{
    const QString pin = s.pin.trimmed();
    const QString text = pin.isEmpty() ? s.text.trimmed().toUpper() : QString();
    const bool cityOn = text.size() >= 3;
    const bool pinOn = !pin.isEmpty() || s.pinOn;
    if (!cityOn && !s.stateOn && !s.districtOn && !pinOn) return {};
    QStringList where;
    // Both sides are upper-cased. LOCATE finds an empty part at position 1, so a state filter
    // without a name drops only the rows whose state is NULL.
    auto contains = [&where](const QString& column, const QString& part) {
        where << QStringLiteral("LOCATE(%1, UPPER(%2)) > 0").arg(sqlq(part.toUpper()), column);
    };
    if (cityOn) contains(QStringLiteral("name"), text);
    if (s.stateOn) contains(QStringLiteral("statename"), s.stateName.trimmed());
    const QString district = s.district.trimmed();
    // A district or PIN needs four characters to become a condition. The PIN "380" switches its
    // filter on but adds nothing, so alone it pages through the whole directory, while "3800"
    // narrows it.
    if (s.districtOn && district.size() > 3) contains(QStringLiteral("districtname"), district);
    if (pinOn && pin.size() > 3) contains(QStringLiteral("CAST(pincode AS CHAR)"), pin);
    return QStringLiteral("SELECT IFNULL(name, '') AS name, CAST(pincode AS CHAR) AS pincode, districtname, statename "
                          "FROM %1%2 ORDER BY statename, pincode, name LIMIT %3 OFFSET %4")
        .arg(directoryTable(),
             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
             QString::number(pageRows), QString::number(offset));
}

} // namespace city
