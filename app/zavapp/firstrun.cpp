#include "firstrun.h"
#include "demoseed.h"
#include "catalogue.h"
#include "companies.h"
#include "structurecheck.h"
#include "tableverify.h"
#include "connection.h"
#include "context.h"
#include "csetup.h"
#include "paramfile.h"
#include "resultset.h"
#include "seed.h"
#include "sqltext.h"
#include "sysdb.h"
#include "tablebuild.h"
#include <QDir>
#include <QFile>
#include <QSet>

namespace {

FirstRun failed(const QString& why)
{
    FirstRun r;
    r.error = why;
    return r;
}

} // namespace

FirstRun prepareFirstRun(bool withParamFile)
{
    Context& c = ctx();
    const int admin = Connection::open(connectionText(QString()));
    if (admin < 0) return failed(QStringLiteral("no server: ") + Connection::lastOpenError());
    struct CloseAtEnd {
        int h;
        ~CloseAtEnd() { Connection::close(h); }
    } closeAdmin{admin};
    Connection* a = Connection::get(admin);
    QString why;
    if (!ensureSystemDatabase(admin, &why)) return failed(why);
    if (a->exec(QStringLiteral("USE `%1`").arg(c.sysdbname)) < 0) return failed(a->lastError());
    ensureCityDb(admin);

    // The newest year of the first normal company; a new installation gets one company.
    const QString pick = QStringLiteral(
        "SELECT company.code AS code, company.cmptype AS cmptype, company.softmode AS softmode, "
        "years.dbname AS dbname, years.dtbegfyr AS dtbegfyr, years.dtendfyr AS dtendfyr "
        "FROM company JOIN years ON years.code = company.code WHERE company.cmpmode = 1 "
        "ORDER BY company.id, years.dtbegfyr DESC LIMIT 1");
    if (a->query(pick, QStringLiteral("firstrunyear")) < 0) return failed(a->lastError());
    bool madeDemo = false;
    if (rs(QStringLiteral("firstrunyear"))->rowCount() == 0) {
        // A new installation: one company with its first year, through the company screens' own procedure.
        CompanyInput demo;
        demo.name = demo.scrname = QStringLiteral("DEMO TEXTILES");
        demo.bkpnm = QStringLiteral("DEMO");
        const CompanyAdd added = addCompany(admin, demo, 1);
        if (!added.ok) return failed(added.error);
        madeDemo = true;
        if (a->query(pick, QStringLiteral("firstrunyear")) < 0) return failed(a->lastError());
    }
    ResultSet* y = rs(QStringLiteral("firstrunyear"));
    y->go(1);
    ParamRecord rec;
    rec.PCompCode = y->text(QStringLiteral("code")).trimmed();
    rec.PCompDb = y->text(QStringLiteral("dbname")).trimmed().toUpper();
    rec.pCompMode = 1;
    rec.pCmpType = int(y->integer(QStringLiteral("cmptype")));
    rec.pDtBegFyr = y->date(QStringLiteral("dtbegfyr"));
    rec.pDtEndFyr = y->date(QStringLiteral("dtendfyr"));
    const int softmode = int(y->integer(QStringLiteral("softmode")));
    unUSE(QStringLiteral("firstrunyear"));

    // A company-year database that does not exist yet gets what the structure check gives one
    // in create mode: every table, the stored functions, the backup account and the seeded
    // settings. An existing one only gets the tables it lacks (no questions on a first run).
    const bool dbMissing =
        a->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = %1").arg(sqlq(rec.PCompDb)))
            .toLongLong() == 0;
    if (dbMissing) {
        StructureCheckHooks hooks;
        addDatabaseHooks(hooks, softmode);
        const StructureCheckResult check = runStructureCheck(CheckMode::Create, rec.PCompDb, hooks);
        if (check.outcome != StructureCheckResult::Completed)
            return failed(QStringLiteral("the company-year database %1 could not be built").arg(rec.PCompDb));
    }
    const int keepcn = c.compcn;
    const QString keepdb = c.compdatabase;
    c.compcn = Connection::open(connectionText(rec.PCompDb));
    c.compdatabase = rec.PCompDb;
    struct Restore {
        Context& c;
        int cn;
        QString db;
        ~Restore() {
            if (c.compcn > 0) Connection::close(c.compcn);
            c.compcn = cn;
            c.compdatabase = db;
        }
    } restore{c, keepcn, keepdb};
    Connection* comp = Connection::get(c.compcn);
    if (!comp) return failed(Connection::lastOpenError());
    if (!dbMissing) {
        QSet<QString> present;
        if (comp->query(QStringLiteral("SHOW TABLES"), QStringLiteral("firstruntables")) > 0) {
            ResultSet* t = rs(QStringLiteral("firstruntables"));
            for (t->first(); !t->eof(); t->skip()) present.insert(t->value(0).toString().toLower());
        }
        unUSE(QStringLiteral("firstruntables"));
        for (const QString& t : Catalogue::instance().tables()) {
            if (present.contains(t.toLower())) continue;
            if (createTable(t) < 0 || createIndex(t) < 0) return failed(QStringLiteral("table %1: %2").arg(t, comp->lastError()));
        }
        const SeedRun seeded = seedCompanySettings(softmode);
        if (!seeded.ok()) return failed(QStringLiteral("settings could not be seeded"));
        if (!seedMasters().ok()) return failed(QStringLiteral("the head office and the states could not be seeded"));
    }

    // The company this run made gets what a clerk needs to post at once.
    if (madeDemo && !seedDemoCompany(&why)) return failed(why);

    // An empty appearance store where there is none.
    const QString store = c.progFile(csetup);
    if (!QFile::exists(store)) {
        if (!objfilegen(store)) return failed(QStringLiteral("cannot create ") + store);
        csetupClose();
    }

    FirstRun r;
    r.dbname = rec.PCompDb;
    r.ok = true;
    if (!withParamFile) return r;
    // The first supervisor signs in; the sign-in's own set-up makes one where there is none.
    const QVariant sup = comp->scalar(QStringLiteral("SELECT code FROM unames WHERE supervisor = 1 ORDER BY code LIMIT 1"));
    if (!sup.isValid()) return failed(QStringLiteral("the company-year %1 has no supervisor yet").arg(rec.PCompDb));
    rec.pUserCd = sup.toString().trimmed();
    r.paramFile = writeParamFile(rec, &r.error);
    r.ok = !r.paramFile.isEmpty();
    return r;
}
