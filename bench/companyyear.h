#pragma once
// A company-year database of the benchmark's own on the private server, as the voucher screens
// need it: every table of the catalogue with its indexes, the stored and stepping functions,
// branch 1 of the year 2024-25, business type 1, user 000002 and no supervisor's delete window.
#include "benchsupport.h"
#include "catalogue.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "tablebuild.h"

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

} // namespace zavbench
