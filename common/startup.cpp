/*
 * Takes the program from a parameter file to its main window, and down again. The shared state is
 * the Context from ctx(): the start leaves the connection ids, company, user and year dates there,
 * and the shutdown paths read the same fields to see what is still open. An id of 0 or less counts
 * as closed, an empty container name as nothing to delete. The order is fixed by need: the company
 * row is read over the system connection, while user, branch and defaults need the company
 * connection. A step that stops the start goes through abandonStart before false is returned.
 */
#include "startup.h"
#include "firms.h"
#include "capslock.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "dates.h"
#include "env.h"
#include "msg.h"
#include "numbers.h"
#include "paramfile.h"
#include "resultset.h"
#include "schedules.h"
#include "sqltext.h"
#include "sysdb.h"
#include "users.h"
#include "version.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kCompanyCursor = QStringLiteral("Company");

// A table file of the program folder, made with its first record only when it is missing.
bool ensureLocalFile(const QString& name, const QVector<Column>& cols, bool blankRecord)
{
    const QString path = ctx().progFile(name);
    // An existing file counts as success without a look at its columns or records.
    if (QFile::exists(path)) return true;
    if (!local::createTableFile(path, cols)) return false;
    if (!blankRecord) return true;
    const QString alias = QStringLiteral("zavnewfile");
    ResultSet* r = local::useTable(path, alias);
    // Date columns get no entry here; text starts empty and numbers at zero.
    QVariantMap blank;
    for (const Column& c : cols) {
        if (c.kind == Kind::Text) blank.insert(c.name, QString());
        else if (c.kind == Kind::Number) blank.insert(c.name, QVariant::fromValue(Decimal()));
    }
    const bool ok = r && r->append(blank) > 0;
    unUSE(alias);
    return ok;
}

// Compiled statement programs that an older run left in the program folder.
void removeCompiledStatementFiles()
{
    QDir dir(ctx().progFile(QString()));
    // The name filter of QDir ignores case by default, so the test with startsWith keeps a file
    // such as qry_a from being deleted.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("QRY_*")}, QDir::Files))
        if (fi.fileName().startsWith(QLatin1String("QRY_"))) QFile::remove(fi.absoluteFilePath());
}

// A start that stopped leaves nothing behind: its connections closed, its containers deleted.
void abandonStart()
{
    Context& c = ctx();
    unUSE(kCompanyCursor);
    if (c.compcn > 0) Connection::close(c.compcn);
    if (c.softcon > 0) Connection::close(c.softcon);
    // With -1 in both ids, a later shutdown finds nothing above 0 and does not close them a second
    // time.
    c.compcn = -1;
    c.softcon = -1;
    containers::removeRunFolder();
    c.zavdbname.clear();
    c.cmpdbname.clear();
}

// The result is always false, so a step of the start can show its message, undo the start and
// leave in one return statement.
bool stopStart(const QString& text, const QString& title = msg::kError)
{
    msg::show({text, title, msg::Icon::Error, msg::Buttons::Ok, 1, 0});
    abandonStart();
    return false;
}

// A missing connection, an invalid value and NULL all come back as empty text, so callers need
// only one isEmpty() test.
QString scalarText(Connection* c, const QString& sql)
{
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}

} // namespace

StartupHandlers& startupHandlers()
{
    // Built on the first call and shared by reference, so a layer can register its handlers at any
    // time before the start without depending on the order of static objects.
    static StartupHandlers h;
    return h;
}

void prepareSystemProgram()
{
    Context& c = ctx();
    c.progdir = QCoreApplication::applicationDirPath();
    c.devmode = false;
    c.compmode = 1;
    c.cmptype = 1;
    c.compcn = -1;
    // QCoreApplication::exit only asks the event loop to stop. With this handler set, closeprog
    // and ucloseall return to their caller and do not reach _Exit.
    startupHandlers().endProgram = [] { QCoreApplication::exit(0); };
}

bool createLocalFiles()
{
    bool ok = ensureLocalFile(QStringLiteral("error.ddd"), {{QStringLiteral("descr"), Kind::Text, 200, 0}}, false);
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, one failed file would keep the later ones from being made.
    ok = ensureLocalFile(QStringLiteral("lstslip.ddd"),
                         {{QStringLiteral("psno"), Kind::Number, 10, 0}, {QStringLiteral("psdt"), Kind::Date, 8, 0}},
                         true) && ok;
    ok = ensureLocalFile(QStringLiteral("tbldate.ddd"),
                         {{QStringLiteral("date1"), Kind::Text, 8, 0}, {QStringLiteral("date2"), Kind::Text, 8, 0}},
                         true) && ok;
    return ok;
}

bool startup(const QStringList& args)
{
    Context& c = ctx();
    const StartupHandlers& h = startupHandlers();

    if (args.isEmpty() || args.first().trimmed().isEmpty()) return stopStart(kNoParameterFile);

    // The record is read and its file deleted at once, so that it never outlives a failed start.
    ParamRecord rec;
    QString why;
    if (!readParamFile(args.first(), rec, &why)) return stopStart(kParamFileUnreadable + u'\n' + why);
    c.menu2run = rec.pMenuCode;

    local::allclose();
    // Not fatal: the failure is only logged and the start goes on.
    if (!createLocalFiles())
        std::fprintf(stderr, "start-up: local files could not be created: %s\n", qPrintable(local::lastError()));

    // The development flag is honoured only by a development build.
    c.devmode = rec.pDevMode && VersionResource::developmentBuild();
    c.compmode = rec.pCompMode;
    c.cmptype = rec.pCmpType;
    removeCompiledStatementFiles();
    c.smdata = QStringLiteral("smdata.str");
    c.smidx = QStringLiteral("smidx.str");
    envset();

    // System connection.
    if (containers::openSystemConnection() < 0) return stopStart(kNoSystemConnection, msg::kServerError);
    Connection* sys = Connection::get(c.softcon);
    // The post-office directory the city entry searches: made empty when the server has none.
    ensureCityDb(c.softcon);

    // Company row.
    const QString companySql =
        QStringLiteral("SELECT * FROM company WHERE cmpmode = %1 AND cmptype = %2 AND code = %3")
            .arg(tin(Decimal(c.compmode)), tin(Decimal(c.cmptype)), sqlq(rec.PCompCode));
    // The order of the tests matters: rowCount() is reached only once the cursor is known to
    // exist.
    if (sys->query(companySql, kCompanyCursor) < 0 || !rs(kCompanyCursor) || rs(kCompanyCursor)->rowCount() == 0)
        return stopStart(kNoCompany);
    ResultSet* company = rs(kCompanyCursor);
    company->go(1);
    c.cmpsoftmode = int(company->integer(QStringLiteral("softmode")));
    c.busstype = c.cmpsoftmode == 2 ? 999 : 0;

    // Appearance store.
    const QString store = c.progFile(c.csetup);
    // Tested before the handler is called, because openAppearanceStore is promised a file that
    // exists.
    if (!QFile::exists(store)) return stopStart(kNoAppearanceStore, msg::kServerError);
    // Unlike the steps that use stopStart, a refusal by this handler shows no message here.
    if (h.openAppearanceStore && !h.openAppearanceStore(store)) {
        abandonStart();
        return false;
    }

    softver();
    // The cursor is looked up and placed on row 1 again, so the reads below depend neither on the
    // earlier pointer nor on the row it was left on.
    company = rs(kCompanyCursor);
    company->go(1);
    c.compname = company->text(QStringLiteral("name")).trimmed();
    c.scrcompnm = company->text(QStringLiteral("scrname")).trimmed();
    c.compdatabase = rec.PCompDb;
    c.compcode = company->text(QStringLiteral("code")).trimmed();

    // Company connection.
    if (containers::openCompanyConnection(c.compdatabase.toUpper()) < 0) return stopStart(kNoCompanyConnection, msg::kServerError);

    // User: a code that matches no user stops the start instead of running without one.
    c.uname.clear();
    c.usercd.clear();
    // The search runs on the company connection, so it cannot move above the opening of that
    // connection.
    const std::optional<UserRow> user = findUserByCode(c.compcn, rec.pUserCd);
    if (!user) return stopStart(kNoUser);
    c.utypesup = user->supervisor;
    c.uname = user->name.trimmed();
    c.authusercode = user->code;
    c.usercd = user->code;

    // Branch: the first in order of id, whatever the login picked.
    const QString branch = scalarText(Connection::get(c.compcn), QStringLiteral("SELECT id FROM mbrnch ORDER BY id LIMIT 1"));
    // Without a branch row the branch code already in the context stays.
    if (!branch.isEmpty()) c.branchcode = branch;

    // Has to follow both connections and the setting of compdatabase, by which loaddefaults finds
    // this company-year's own firm.
    if (!loaddefaults()) {
        abandonStart();
        return false;
    }
    getCurFynYear();
    // Set after getCurFynYear(), so the year dates of the parameter record have the last word.
    c.dtbegfyr = rec.pDtBegFyr;
    c.dtendfyr = rec.pDtEndFyr;
    unUSE(kCompanyCursor);

    if (h.buildMenu) h.buildMenu();
    if (h.openMainWindow) h.openMainWindow();
    return true;
}

bool loaddefaults()
{
    Context& c = ctx();
    const StartupHandlers& h = startupHandlers();
    Connection* comp = Connection::get(c.compcn);
    Connection* sys = Connection::get(c.softcon);

    rebuildScheduleLists();

    // Comes before the read of PZRCOMPID below, which asks for one of the settings loaded here.
    if (h.loadSettings && !h.loadSettings()) return false;

    // The company that holds the order book (no firm code set: none), and this company-year's
    // own firm code, from the firm list.
    const QString orderFirm = h.settingText ? h.settingText(QStringLiteral("PZRCOMPID")).trimmed() : QString();
    QVector<Firm> firms;
    (void)readFirms(sys, &firms);
    const Firm* order = orderFirm.isEmpty() ? nullptr : firmByCode(firms, orderFirm);
    c.masterdbname = order ? order->compdb : QString();
    // Blank dates are left out because they would sort ahead of every real one and be taken as the
    // first.
    c.lgrfirstdate = scalarText(comp, QStringLiteral("SELECT `date` FROM zlgr WHERE TRIM(`date`) <> '' "
                                                     "ORDER BY `date` LIMIT 1"));
    const Firm* own = firmByDatabase(firms, c.compdatabase);
    c.mixcompcode = own ? own->fcode : QString();
    // Without an order-book firm the company stands in for itself: if PZRCOMPID is blank and
    // compdatabase is abc1, masterdbname becomes abc1.
    if (c.masterdbname.isEmpty()) c.masterdbname = c.compdatabase;
    return true;
}

void closeprog()
{
    Context& c = ctx();
    const StartupHandlers& h = startupHandlers();
    if (h.removeKeyBindings) h.removeKeyBindings();
    // Connections and local tables are closed before the containers are deleted, so no container
    // goes while its connection is open.
    if (c.compcn > 0) Connection::close(c.compcn);
    c.compcn = -1;
    if (c.softcon > 0) Connection::close(c.softcon);
    c.softcon = -1;
    local::closeAll();
    if (!c.zavdbname.isEmpty()) containers::remove(c.zavdbname);
    if (!c.cmpdbname.isEmpty()) containers::remove(c.cmpdbname);
    c.zavdbname.clear();
    c.cmpdbname.clear();
    containers::removeRunFolder();
    containers::removeStale();
    if (c.devmode) CapsLock::instance().setOn(false);
    if (h.endProgram) {
        h.endProgram();
        return;
    }
    // Everything is closed and written: end here, without returning into the screen that
    // asked for the end.
    std::fflush(nullptr);
    std::_Exit(0);
}

void ucloseall(bool emptyTempdb)
{
    Context& c = ctx();
    const StartupHandlers& h = startupHandlers();
    if (h.removeKeyBindings) h.removeKeyBindings();
    // The company connection is not touched: prepareSystemProgram sets compcn to -1 for the
    // programs that end this way.
    if (c.softcon > 0) Connection::close(c.softcon);
    c.softcon = -1;
    local::closeAll();
    if (!c.zavdbname.isEmpty()) containers::remove(c.zavdbname);
    c.zavdbname.clear();
    containers::removeRunFolder();
    // Only the folders of programs that have ended: a running program's containers stay.
    if (emptyTempdb) containers::removeStale();
    CapsLock::instance().setOn(false);
    if (h.endProgram) {
        h.endProgram();
        return;
    }
    // _Exit neither flushes the stdio buffers nor runs destructors, so pending output has to be
    // written first.
    std::fflush(nullptr);
    std::_Exit(0);
}

void logout()
{
    Context& c = ctx();
    const StartupHandlers& h = startupHandlers();
    // The id and the container name are both reset here, so a closeprog that follows a logout
    // skips the company part.
    if (c.compcn > 0) Connection::close(c.compcn);
    c.compcn = -1;
    if (!c.cmpdbname.isEmpty()) containers::remove(c.cmpdbname);
    c.cmpdbname.clear();
    if (h.setMainCaption) h.setMainCaption(QStringLiteral("ZAV Warpion :") + c.version + c.subver + u' ');
    if (h.buildMenu) h.buildMenu();
}
