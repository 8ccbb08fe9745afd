#include "zavutility.h"
#include "backup.h"
#include "containers.h"
#include "context.h"
#include "env.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "restore.h"
#include "startup.h"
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

void zavutility::restoreBackup()
{
    restore screen({}, this);
    screen.chooseFolder();
    screen.exec();
    // A restored system database may list other company-years.
    if (ctx().softcon > 0) load();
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
