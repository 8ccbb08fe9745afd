#include "cashvoucher.h"
#include "companies.h"
#include "dates.h"
#include "dues.h"
#include "farepl.h"
#include "finalacc.h"
#include "registry.h"
#include "trialbal.h"
#include "yearclose.h"
#include "connection.h"
#include "context.h"
#include "firstrun.h"
#include "handlers.h"
#include "screens.h"
#include "progdir.h"
#include "resultset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <QFile>

namespace {

// The demo company of a first run, used as a newcomer would in its first hour, without a master
// made by hand: a GST sales invoice, a cash receipt, a GST bill of the consumables purchase book
// and one of the TDS book are each posted with balanced ledger rows; the outstanding lists the
// buyer and the supplier; the trial balance and the final accounts agree; the year-end posting
// runs.
// The first run's own test runs it on the company it made (one company name: the two cannot run
// apart at the same time).
void demoYearPostsListsAndCloses(const FirstRun& first, const msg::Responder& responder)
{
    Context& x = ctx();
    const int h = zavtest::openConnection();
    Connection* c = Connection::get(h);
    // Whatever fails, the context is the suite's again.
    struct Restore {
        Context& x;
        int h, keepCn;
        QDate keepBeg, keepEnd;
        ~Restore()
        {
            x.compcn = keepCn;
            x.dtbegfyr = keepBeg;
            x.dtendfyr = keepEnd;
            Connection::close(h);
        }
    } restore{x, h, x.compcn, x.dtbegfyr, x.dtendfyr};
    ASSERT_TRUE(c);
    ASSERT_GE(c->exec(QStringLiteral("USE `%1`").arg(first.dbname)), 0);
    x.compcn = h;
    ASSERT_GT(c->query(QStringLiteral("SELECT dtbegfyr, dtendfyr FROM `%1`.years WHERE dbname = %2").arg(x.sysdbname, sqlq(first.dbname)),
                       QStringLiteral("demoyear")),
              0);
    x.dtbegfyr = rs(QStringLiteral("demoyear"))->date(QStringLiteral("dtbegfyr"));
    x.dtendfyr = rs(QStringLiteral("demoyear"))->date(QStringLiteral("dtendfyr"));
    unUSE(QStringLiteral("demoyear"));
    ASSERT_TRUE(loadsetup());
    x.branchcode = QStringLiteral("1");
    x.busstype = 1;
    x.cmpsoftmode = 1;
    x.lgrfirstdate = dtos(x.dtbegfyr);
    auto id = [&](const QString& sql) { return c->scalar(sql).toLongLong(); };
    const qint64 buyer = id(QStringLiteral("SELECT id FROM mas WHERE name = 'DEMO BUYER'"));
    const qint64 supplier = id(QStringLiteral("SELECT id FROM mas WHERE name = 'DEMO SUPPLIER'"));
    const qint64 expenses = id(QStringLiteral("SELECT id FROM mas WHERE name = 'GENERAL EXPENSES'"));
    const qint64 salesCat = id(QStringLiteral("SELECT id FROM mstcat WHERE name = 'GST 5% SALES'"));
    const qint64 purchaseCat = id(QStringLiteral("SELECT id FROM mstcat WHERE name = 'GST 5% PURCHASE'"));
    auto book = [&](const char* name) { return id(QStringLiteral("SELECT id FROM mbook WHERE name = %1").arg(sqlq(QLatin1String(name)))); };
    const QString d8 = sqlq(dtos(x.dtbegfyr.addDays(10)));
    auto ok = [&](const QString& sql) { ASSERT_GE(c->exec(sql), 0) << qPrintable(c->lastError()) << "\n" << qPrintable(sql); };
    auto balanced = [&](qint64 uid, qint64 bookId) {
        return c->scalar(QStringLiteral("SELECT CONCAT(COUNT(*) > 0, ':', CAST(SUM(amt) AS CHAR)) FROM zlgr WHERE uid = %1 AND id_mbook = %2")
                             .arg(QString::number(uid), QString::number(bookId)))
            .toString();
    };
    auto post = [&](qint64 uid, const char* bk1, const char* h1) {
        PostingInput in;
        in.bk1 = QLatin1String(bk1);
        in.invflh = QLatin1String(h1);
        in.invflh2 = in.invflh + u'2';
        int qr = 0;
        fareplgst(uid, in, qr);
        return qr;
    };

    // A sales invoice of 1,000 at 5 % GST.
    const qint64 sales = book("SALES");
    ok(QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, date, id_mas, netamt, lstamt) VALUES (1, %1, 1, '1', %2, %3, 1050, 50); "
                      "INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES (1, %4, 1000, 50, 25, 25, 0)")
           .arg(QString::number(sales), d8, QString::number(buyer), QString::number(salesCat)));
    EXPECT_EQ(post(1, "SLI", "tslsh"), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(balanced(1, sales), QStringLiteral("1:0.00"));
    // A cash receipt of 500 from the buyer.
    CashBook cash;
    ASSERT_TRUE(readCashBook(book("CASH BOOK"), cash));
    CashVoucher r;
    r.receipt = true;
    r.date = x.dtbegfyr.addDays(12);
    r.account = buyer;
    r.amt = Decimal(500);
    r.branch = 1;
    r.billWise = false;
    const CashSaveResult saved = saveCashVoucher(cash, r);
    ASSERT_TRUE(saved.ok) << qPrintable(responder.texts().join(u'|'));
    // The party credited; the book's own side is the cash book's row.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid = %1 AND id_mbook = %2 AND id_mas = %3")
                            .arg(QString::number(saved.uid), QString::number(cash.id), QString::number(buyer)))
                  .toString(),
              QStringLiteral("500.00"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM tcbl WHERE uid = %1").arg(QString::number(saved.uid))).toString(),
              QStringLiteral("500.00"));
    // A consumables purchase of 500 at 5 % GST and a bill of the TDS book of 300 in expenses.
    const qint64 consumables = book("CONSUMABLES PURCHASE"), tdsBook = book("EXPENSES PURCHASE (TDS)");
    ok(QStringLiteral("INSERT INTO toprh (uid, id_mbook, id_mbrnch, bn, date, bdate, id_mas, billamt, netamt, lstamt) "
                      "VALUES (2, %1, 1, 'P-1', %2, %2, %3, 525, 525, 25); "
                      "INSERT INTO toprh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES (2, %4, 500, 25, 12.5, 12.5, 0); "
                      "INSERT INTO toprl (uid, id_mbook, amt) VALUES (2, %1, 500)")
           .arg(QString::number(consumables), d8, QString::number(supplier), QString::number(purchaseCat)));
    EXPECT_EQ(post(2, "PUR", "toprh"), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(balanced(2, consumables), QStringLiteral("1:0.00"));
    ok(QStringLiteral("INSERT INTO tpurh (uid, id_mbook, id_mbrnch, bn, date, bdate, id_mas, billamt, netamt) "
                      "VALUES (2, %1, 1, 'T-1', %2, %2, %3, 300, 300); "
                      "INSERT INTO tpurl (uid, id_mbook, id_mas2, amt) VALUES (2, %1, %4, 300)")
           .arg(QString::number(tdsBook), d8, QString::number(supplier), QString::number(expenses)));
    EXPECT_EQ(post(2, "PUR", "tpurh"), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(balanced(2, tdsBook), QStringLiteral("1:0.00"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST(amt AS CHAR) FROM zlgr WHERE uid = 2 AND id_mbook = %1 AND id_mas = %2")
                            .arg(QString::number(tdsBook), QString::number(expenses)))
                  .toString(),
              QStringLiteral("-300.00"));

    // The outstanding lists the buyer's bill and the supplier's two.
    for (bool receivable : {true, false}) {
        DueOptions o;
        o.rcvbl = receivable;
        o.date1 = o.partdate1 = x.dtendfyr;
        o.FltrMasName = QStringLiteral("MAS");
        DueReport due(o);
        ASSERT_TRUE(due.refresh());
        QStringList got;
        for (const OsRow& row : due.rows()) got << QStringLiteral("%1 %2").arg(row.NAME.trimmed(), row.due.toString(2));
        got.sort();
        EXPECT_EQ(got, receivable ? QStringList{QStringLiteral("DEMO BUYER -1050.00")}
                                  : QStringList({QStringLiteral("DEMO SUPPLIER 300.00"), QStringLiteral("DEMO SUPPLIER 525.00")}));
    }

    // The trial balance agrees, and so do both sides of the balance sheet.
    TrialWorkTables tables;
    QString why;
    ASSERT_TRUE(tables.fill(c, &why)) << qPrintable(why);
    ASSERT_TRUE(trialbld(tables, x.dtendfyr, nullptr, &why)) << qPrintable(why + u'|' + responder.texts().join(u'|'));
    Decimal total;
    QVector<finalacc::ScheduleIn> schedules;
    ResultSet* m = tables.mas();
    for (m->first(); !m->eof(); m->skip()) total += m->num(QStringLiteral("clbal"));
    EXPECT_TRUE(total.isZero()) << qPrintable(total.toString(2));
    ResultSet* s = tables.msch();
    for (s->first(); !s->eof(); s->skip())
        schedules.append({s->integer(QStringLiteral("id")), s->text(QStringLiteral("name")), s->text(QStringLiteral("type")).trimmed(),
                          s->text(QStringLiteral("anex")), int(s->integer(QStringLiteral("ord"))), s->num(QStringLiteral("clbal")).rounded(2)});
    const finalacc::Result sheet = finalacc::build(schedules, {}, finalacc::Statement::BalanceSheet, finalacc::Mode::Screen);
    EXPECT_EQ(sheet.leftTotal, sheet.rightTotal);
    EXPECT_FALSE(sheet.leftTotal.isZero());

    // The year-end posting of the demo year, from its seeded Setup.
    YearParams params;
    ASSERT_TRUE(readYearParams(c, &params));
    EXPECT_TRUE(postYearClosing(tables, x.dtendfyr, params, nullptr, &why)) << qPrintable(why);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT CONCAT(COUNT(*) > 0, ':', CAST(SUM(z.amt) AS CHAR)) FROM zlgr z JOIN mbook b ON b.id = z.id_mbook "
                                       "WHERE b.book IN ('FYR', 'FAP')"))
                  .toString(),
              QStringLiteral("1:0.00"));

}

} // namespace

// A first run on a new installation: its own system database and program folder.
TEST(FirstRun, PreparesOneCompanyYearOnceWithEverythingItNeeds)
{
    TempProgDir dir;
    msg::Responder responder;
    msg::setResponder(&responder);
    const QString keepSys = ctx().sysdbname;
    ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("firstrun_sys"));
    const QString cityDb = zavtest::uniqueDbName(QStringLiteral("firstrun_city"));
    setCityDatabaseName(cityDb);

    const FirstRun first = prepareFirstRun(false);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    const int h = zavtest::openConnection();
    Connection* c = Connection::get(h);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(code) FROM `%1`.company").arg(ctx().sysdbname)).toString(),
              QStringLiteral("COMP00001"));
    EXPECT_TRUE(first.dbname.startsWith(QStringLiteral("COMP00001")));
    const QString db = sqlq(first.dbname.toLower());
    // Every catalogue table, the stored functions and the seeded settings.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1").arg(db)).toInt(), 100);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME='c8toc'").arg(db)).toInt(), 1);
    const int settings = c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt();
    EXPECT_GT(settings, 250);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("CSETUP.DBF"))));
    // The post-office directory the city entry searches, empty.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1 AND TABLE_NAME='citydata'")
                            .arg(sqlq(cityDb.toLower())))
                  .toInt(),
              1);

    // The demo company is ready to post: schedules, GST from 01/07/2017 and applied, GST
    // categories of each rate for both sides with their accounts, an agent, a transport, the
    // books of every kind the menus open, two parties and a quality.
    auto one = [&](const char* sql) {
        return c->scalar(QString::fromLatin1(sql).replace(QStringLiteral("DB."), QStringLiteral("`%1`.").arg(first.dbname)));
    };
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch").toInt(), 14);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch WHERE schtype IN (1, 2, 3)").toInt(), 3);
    EXPECT_EQ(one("SELECT dvalue FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTDATE'").toString().trimmed(), QStringLiteral("20170701"));
    EXPECT_EQ(one("SELECT CAST(lvalue AS SIGNED) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toInt(), 1);
    // Each GST setting is described as itself.
    EXPECT_EQ(one("SELECT TRIM(`desc`) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toString(),
              QStringLiteral("GST WORKED OUT AND POSTED BY THE SOFTWARE FROM THE GST EFFETIVE DATE"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(pursal), ROUND(strate)) ORDER BY pursal, strate) FROM DB.mstcat WHERE TRIM(ftype) = 'C'")
                  .toString(),
              QStringLiteral("P5,P12,P18,S5,S12,S18"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mstcat t JOIN DB.mas s ON s.id = t.id_massgst JOIN DB.mas g ON g.id = t.id_mascgst "
                  "JOIN DB.mas i ON i.id = t.id_masigst WHERE s.atype = 91 AND g.atype = 92 AND i.atype = 93 "
                  "AND (t.id_mass > 0 OR t.id_masp > 0)")
                  .toInt(),
              6);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.magt WHERE TRIM(name) = 'DIRECT'").toInt(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mtpt WHERE TRIM(name) = 'SELF'").toInt(), 1);
    for (const char* kind : {"SLI", "PUR", "PGD", "CSE", "PZR", "SDR", "TDS", "CBK", "BBK", "J01"})
        EXPECT_GE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mbook WHERE TRIM(book) = %2").arg(first.dbname, sqlq(QLatin1String(kind)))).toInt(), 1)
            << kind;
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mbook b JOIN DB.mas a ON a.id = b.id_mas WHERE TRIM(b.type) IN ('C', 'B')").toInt(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas m JOIN DB.msch s ON s.id = m.id_msch WHERE s.schtype IN (1, 2) AND m.id_magt > 0 AND m.id_mtpt > 0")
                  .toInt(),
              2);
    // Each quality carries the tax category of the side whose lines take it.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(p.name), ':', t.pursal, ':', TRIM(p.priceon)) ORDER BY p.name) FROM DB.mprd p "
                  "JOIN DB.mstcat t ON t.id = p.id_mstcat")
                  .toString(),
              QStringLiteral("DEMO GREY:P:M,DEMO QUALITY:S:M"));
    // Books say what they are for; the parties are kept bill by bill.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(TRIM(name) ORDER BY bktype) FROM DB.mbook WHERE TRIM(book) = 'PUR'").toString(),
              QStringLiteral("GREY PURCHASE,CONSUMABLES PURCHASE,EXPENSES PURCHASE (TDS)"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas m JOIN DB.msch s ON s.id = m.id_msch WHERE s.schtype IN (1, 2) AND m.outvw = 1").toInt(), 2);
    // What the demo year's own year end needs: the posting accounts of Software Setup, the
    // closing stock line, the closing books and the year-end Setup.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(UPPER(TRIM(p.mvar)) ORDER BY UPPER(TRIM(p.mvar))) FROM DB.psetup p JOIN DB.mas m ON m.id = p.avalue "
                  "WHERE UPPER(TRIM(p.mvar)) IN ('CDINVE', 'ROFFAC', 'CDDEPRI')")
                  .toString(),
              QStringLiteral("CDDEPRI,CDINVE,ROFFAC"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.yrcstk y JOIN DB.mas o ON o.id = y.id_maso JOIN DB.mas k ON k.id = y.id_masc").toInt(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.yrpara y JOIN DB.mas t ON t.id = y.trdac JOIN DB.mas p ON p.id = y.pnlac "
                  "JOIN DB.mas k ON k.id = y.capid WHERE y.capratio = 100")
                  .toInt(),
              1);
    for (const char* kind : {"FYR", "FAP", "DEP"})
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mbook WHERE TRIM(book) = %2").arg(first.dbname, sqlq(QLatin1String(kind)))).toInt(), 1)
            << kind;
    // The purchase book's lines are consumables: one with a purchase tax category.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mcprd p JOIN DB.mstcat t ON t.id = p.id_mstcat AND t.pursal = 'P'").toInt(), 1);
    const int masters = one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt();
    {
        SCOPED_TRACE("the demo year");
        demoYearPostsListsAndCloses(first, responder);
    }

    // A second run finds what is there and adds nothing.
    const FirstRun again = prepareFirstRun(false);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.dbname, first.dbname);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.company").arg(ctx().sysdbname)).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);
    EXPECT_EQ(one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt(), masters);

    // A company made by the company screens' own procedure gets none of the demo masters.
    CompanyInput other;
    other.name = other.scrname = QStringLiteral("OTHER TEXTILES");
    other.bkpnm = QStringLiteral("OTHER");
    const int sys = zavtest::openConnection();
    ASSERT_GT(Connection::get(sys)->exec(QStringLiteral("USE `%1`").arg(ctx().sysdbname)), 0);
    const CompanyAdd added = addCompany(sys, other, 1);
    Connection::close(sys);
    ASSERT_TRUE(added.ok) << qPrintable(added.error);
    const QString otherDb = added.dbname;
    ASSERT_FALSE(otherDb.isEmpty());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.msch").arg(otherDb)).toInt(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mstcat").arg(otherDb)).toInt(), 0);
    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(otherDb));

    // A company whose database has gone gets it built again.
    ASSERT_GT(c->exec(QStringLiteral("DROP DATABASE `%1`").arg(first.dbname)), 0);
    const FirstRun rebuilt = prepareFirstRun(false);
    ASSERT_TRUE(rebuilt.ok) << qPrintable(rebuilt.error);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);

    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`; DROP DATABASE IF EXISTS `%3`")
                      .arg(first.dbname, ctx().sysdbname, cityDb));
    setCityDatabaseName({});
    Connection::close(h);
    ctx().sysdbname = keepSys;
    msg::setResponder(nullptr);
}

// The screens the main program's own menu entries open are all registered at start-up.
TEST(ZavappScreens, SetupAndUtilityEntriesOpenTheirScreens)
{
    clearScreens();
    registerZavappHandlers();
    for (const char* module : {"forms\\util\\tableverify", "forms\\setup", "forms\\pwmsetup", "forms\\pwmaddedit",
                               "forms\\remoteadd", "forms\\userprg", "forms\\util\\softpara"})
        EXPECT_TRUE(hasScreen(QString::fromLatin1(module))) << module;
}

