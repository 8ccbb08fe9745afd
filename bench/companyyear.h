#pragma once
// A company-year database of the benchmark's own on the private server, as the voucher screens
// need it: every table of the catalogue with its indexes, the stored and stepping functions,
// branch 1 of the year 2024-25, business type 1, user 000002 and no supervisor's delete window.
// Besides: the firms of a "Mix Firms" run listed in a system database of their own, and the
// fixture of a billing run (challans into one invoice) timed and replayed beside its statements.
#include "benchsupport.h"
#include "catalogue.h"
#include "registry.h"
#include "sqltext.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"
#include <QStringList>
#include <initializer_list>

namespace zavbench {

inline bool openCompanyYear(const QString& db)
{
    ctx().compdatabase = db;
    ctx().compcn = openDatabase(db, true);
    if (ctx().compcn < 0) return false;
    for (const QString& t : Catalogue::instance().tables())
        if (createTable(t) < 0 || createIndex(t) < 0) return false;
    func();
    func2();
    if (installSteppingFunctions(Connection::get(ctx().compcn)) < 0) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    ctx().usercd = QStringLiteral("000002");
    ctx().devmode = true;
    return true;
}

// ---- Mix Firms ---------------------------------------------------------------------------------

// The firm database `name`, made afresh with these tables (and their indexes), as the company
// connection.
inline bool openFirm(const QString& name, std::initializer_list<const char*> tables)
{
    ctx().compdatabase = name;
    ctx().compcn = openDatabase(name, true);
    if (ctx().compcn < 0) return false;
    for (const char* t : tables)
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    return true;
}

// The system database `sys` with its mixrpt list of the firms `dbs` (F1, F2, ...), each firm made
// by `fill(name, index)`, the last first: the first firm stays the company connection.
inline bool openMixFirms(const char* sys, const QStringList& dbs, const std::function<bool(const QString&, int)>& fill)
{
    ctx().sysdbname = QLatin1String(sys);
    ctx().softcon = openDatabase(QLatin1String(sys), true);
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    Connection* s = Connection::get(ctx().softcon);
    if (ctx().softcon < 0
        || s->exec(QStringLiteral("CREATE TABLE mixrpt (id INT UNSIGNED NOT NULL PRIMARY KEY, fcode VARCHAR(5), compdb VARCHAR(64), "
                                  "compcode VARCHAR(20))")) < 0)
        return false;
    for (int i = int(dbs.size()) - 1; i >= 0; --i) {
        if (i < dbs.size() - 1) Connection::close(ctx().compcn);
        if (!fill(dbs[i], i)) return false;
        if (s->exec(QStringLiteral("INSERT INTO mixrpt VALUES (%1, %2, %3, '1')")
                        .arg(QString::number(i + 1), sqlq(QStringLiteral("F") + QString::number(i + 1)), sqlq(dbs[i]))) < 0)
            return false;
    }
    return true;
}

// What a Mix Firms screen reads on loading: the mixrpt list and the SCHEMATA check of the names.
inline QStringList mixFirmsSql(const char* sys, const QStringList& dbs)
{
    QStringList names;
    for (const QString& d : dbs) names << sqlq(d);
    return {QStringLiteral("SELECT id, fcode, compdb, compcode FROM %1.mixrpt ORDER BY id").arg(QLatin1String(sys)),
            QStringLiteral("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME IN (%1)")
                .arg(names.join(QStringLiteral(", ")))};
}

// ---- Billing runs ------------------------------------------------------------------------------

// The company `db` of a billing run: branch 1, user 000002, business type 1, the year 2024-25,
// these tables and the settings that keep the bill plain (no FIFO, no GST rules, no TCS, no
// back-date check, no cost centres).
inline bool openBillingCompany(const char* db, std::initializer_list<const char*> tables)
{
    ctx().compdatabase = QLatin1String(db);
    ctx().compcn = openDatabase(QLatin1String(db), true);
    if (ctx().compcn < 0) return false;
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 1;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    for (const char* t : tables)
        if (createTable(QString::fromLatin1(t)) < 0 || createIndex(QString::fromLatin1(t)) < 0) return false;
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "ADDINSUINALL", "BACKDATEBILL",
                          "ISLSTWDATE", "COSTCENTER"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    (void)Connection::get(ctx().compcn)->exec(QStringLiteral("SET SESSION max_recursive_iterations=1000000"));
    return true;
}

// The fixture put back after a billing run: invoice 1 alone, the challans unbilled, the written
// tables empty, every counter reset so that each run writes the same ids.
inline bool putBackBilling()
{
    QString sql = QStringLiteral("DELETE FROM tslsh WHERE uid > 1; ALTER TABLE tslsh AUTO_INCREMENT = 1; "
                                 "UPDATE topenh SET uid_buid = 0, bn = '', bndate = '', bntype = ''; "
                                 "UPDATE topenl SET uid_buid = 0, bn = '', bill = '', bntype = ''");
    for (const char* t : {"tslsh2", "tslsl", "tslsld", "zlgr", "olgr", "zlgrdellog"})
        sql += QStringLiteral("; DELETE FROM %1; ALTER TABLE %1 AUTO_INCREMENT = 1").arg(QLatin1String(t));
    return Connection::get(ctx().compcn)->exec(sql) > 0;
}

} // namespace zavbench
