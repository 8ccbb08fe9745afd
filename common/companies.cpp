/*
 * Builds company codes and year database names, and writes companies to the system database.
 * addCompany inserts a company and its first year in one transaction, and updateCompany edits an
 * existing row. Both check the connection and the backup short name before sending anything.
 */
#include "companies.h"
#include "connection.h"
#include "dates.h"
#include "sqltext.h"
#include <QRegularExpression>

// Padding never cuts: 123456 gives COMP123456.
QString companyCode(qint64 id)
{
    return QStringLiteral("COMP") + QString::number(id).rightJustified(5, u'0');
}

// Code COMP00012, the year from 1 April 2024 to 31 March 2025 and id 7 give
// COMP0001220240401202503317.
QString yearDbName(const QString& code, const QDate& begin, const QDate& end, qint64 yearId)
{
    return code.trimmed() + begin.toString(QStringLiteral("yyyyMMdd")) + end.toString(QStringLiteral("yyyyMMdd")) +
           QString::number(yearId);
}

bool isValidBackupName(const QString& bkpnm)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{0,10}$"));
    return letters.match(bkpnm).hasMatch();
}

// Check ok before using the result: after a rollback, id, code and yearId may still hold values of
// rows that are gone.
CompanyAdd addCompany(int softcon, const CompanyInput& in, int cmpmode, const QDate& today)
{
    CompanyAdd r;
    Connection* c = Connection::get(softcon);
    if (!c) {
        r.error = QStringLiteral("no connection to the system database");
        return r;
    }
    if (!isValidBackupName(in.bkpnm.trimmed())) {
        r.error = QStringLiteral("the backup short name takes letters only");
        return r;
    }
    // The financial year that holds today: 1 April to the next 31 March.
    const int y = today.month() >= 4 ? today.year() : today.year() - 1;
    // For 15 February 2024 y is 2023, so the year runs from 1 April 2023 to 31 March 2024.
    r.begin = QDate(y, 4, 1);
    r.end = QDate(y + 1, 3, 31);

    r.ok = c->inTransaction([&] {
        // The code is made from the id the server assigns, so the row goes in with 'x' and is
        // updated below. One arg call with all texts fills the places in a single pass, so a "%2"
        // typed in a name stays as typed.
        r.id = c->insertGetId(QStringLiteral("INSERT INTO company (name,code,CmpMode,CmpType,scrname,bkpnm,softmode) VALUES (%1,'x',%2,%3,%4,%5,%6)")
                                  .arg(sqlq(in.name.left(80)), QString::number(cmpmode), QString::number(in.cmptype),
                                       sqlq(in.scrname.left(50)), sqlq(in.bkpnm.left(10)), QString::number(in.softmode)));
        if (r.id <= 0) return false;
        r.code = companyCode(r.id);
        if (c->exec(QStringLiteral("update company set code=%1 where id=%2").arg(sqlq(r.code), QString::number(r.id))) < 0) return false;
        r.yearId = c->insertGetId(QStringLiteral("INSERT INTO years (code,dtbegfyr,dtendfyr) VALUES (%1,%2,%3)")
                                      .arg(sqlq(r.code), sqlq(getDateServerFormat(r.begin)), sqlq(getDateServerFormat(r.end))));
        if (r.yearId <= 0) return false;
        // The database name needs the year's id in the same way, hence the second update.
        r.dbname = yearDbName(r.code, r.begin, r.end, r.yearId);
        return c->exec(QStringLiteral("update years set dbname=%1 where id=%2").arg(sqlq(r.dbname), QString::number(r.yearId))) >= 0;
    });
    // The rollback keeps the failed statement's reason, so it can still be read here.
    if (!r.ok) r.error = c->lastError();
    return r;
}

bool updateCompany(int softcon, const QString& code, const CompanyInput& in, QString* error)
{
    Connection* c = Connection::get(softcon);
    if (!c) {
        if (error) *error = QStringLiteral("no connection to the system database");
        return false;
    }
    if (!isValidBackupName(in.bkpnm.trimmed())) {
        if (error) *error = QStringLiteral("the backup short name takes letters only");
        return false;
    }
    const int rc = c->exec(QStringLiteral("update company set name=%1, CmpType=%2, scrname=%3,bkpnm=%4 where code=%5")
                               .arg(sqlq(in.name.left(80)), QString::number(in.cmptype), sqlq(in.scrname.left(50)),
                                    sqlq(in.bkpnm.left(10)), sqlq(code)));
    if (rc < 0 && error) *error = c->lastError();
    // True means the statement ran, even when no row carries the code.
    return rc >= 0;
}
