#include "zavutility.h"
#include "backup.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "env.h"
#include "lbl.h"
#include "msg.h"
#include "passrights.h"
#include "resultset.h"
#include "restore.h"
#include "startup.h"
#include "users.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

zavutility::zavutility(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("zavutility"));
    setWindowTitle(QStringLiteral("ZAV Backup Utility"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    resize(820, 520);
    auto* top = new QVBoxLayout(this);
    auto* heading = new lbl(QStringLiteral("Label1"), this, QStringLiteral("ZAV BACKUP UTILITY"));
    QFont f = heading->font();
    f.setPointSize(16);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    top->addWidget(heading);
    m_list = new backuplist(this);
    top->addWidget(m_list, 1);
    m_folder = new backupfolder(this);
    top->addWidget(m_folder);
    auto* row = new QHBoxLayout;
    auto* take = new btn(QStringLiteral("cmdBackup"), this, QStringLiteral("&Backup"));
    auto* back = new btn(QStringLiteral("cmdRestore"), this, QStringLiteral("&Restore"));
    auto* exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    row->addStretch();
    for (btn* b : {take, back, exit}) row->addWidget(b);
    top->addLayout(row);
    connect(take, &QPushButton::clicked, this, [this] { takeBackup(); });
    connect(back, &QPushButton::clicked, this, [this] { restoreBackup(); });
    connect(exit, &QPushButton::clicked, this, [this] { exitProgram(); });
}

bool zavutility::open()
{
    local::closeAll();
    envset();
    if (containers::openSystemConnection() < 0) {
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server"));
        return false;
    }
    load();
    return true;
}

void zavutility::load()
{
    // Every database is listed; a company without a backup short name starts unticked, as the
    // utility's run leaves such companies out unless they are ticked.
    m_list->setItems(dbbackup::allDatabases(ctx().softcon),
                     [](const dbbackup::BackupItem& it) { return it.system || !it.shortName.isEmpty(); });
}

bool zavutility::takeBackup()
{
    const dbbackup::BackupOutcome out = runBackup(m_list->tickedItems(), m_folder->folder());
    return !out.done.isEmpty() && out.failed.isEmpty() && out.error.isEmpty();
}

namespace {

// The user who signs in at the authorisation screen over the users of `database`; none after
// "Exit" (shown) or when the database cannot be reached.
std::optional<UserRow> signedInAt(const QString& database)
{
    const int h = Connection::open(connectionText(database));
    if (h < 0) {
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server"));
        return std::nullopt;
    }
    // The screen reads the users of the company connection.
    const int keep = ctx().compcn;
    ctx().compcn = h;
    const PassRightsResult r = runPassrights(QString());
    ctx().compcn = keep;
    std::optional<UserRow> u;
    if (r.NewUsr == -99) msg::error(QStringLiteral("Authorization failed"));
    else u = findUserByCode(h, r.Ucd1);
    Connection::close(h);
    return u;
}

} // namespace

bool zavutility::restoreBackup()
{
    // Users belong to a company-year: its supervisor signs in, as at the main program's sign-in.
    const std::optional<dbbackup::BackupItem> chosen = m_list->chosenItem();
    if (!chosen || chosen->system || !dbbackup::databaseExists(chosen->database)) {
        msg::error(QStringLiteral("Choose the company-year whose supervisor signs in for the restore"));
        return false;
    }
    const std::optional<UserRow> u = signedInAt(chosen->database);
    if (!u) return false;
    if (u->supervisor != 1) {
        msg::error(kSupervisorOnly);
        return false;
    }
    restore screen({chosen->database, ctx().sysdbname}, this);
    screen.chooseFolder();
    screen.exec();
    // A restored system database may list other company-years.
    if (ctx().softcon > 0) load();
    return true;
}

void zavutility::exitProgram()
{
    m_ending = true;
    close();
    ucloseall(false);
}

void zavutility::closeEvent(QCloseEvent* e)
{
    // The close box does not end the program; "Exit" does.
    if (!m_ending) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
