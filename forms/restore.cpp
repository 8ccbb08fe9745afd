/*
 * Runs a restore in two steps tied together by m_folder and m_manifest. openFolder reads a
 * backup's manifest, filters its databases against m_allowed and only then fills these two members
 * and the tick list. restoreTicked refuses to run while m_folder is empty; it looks each ticked
 * item up by name in the kept manifest and hands that entry, not the list item, to
 * dbbackup::restoreDatabase.
 */
#include "restore.h"
#include "masterbase.h"
#include "backup.h"
#include "lbl.h"
#include "msg.h"
#include "screenlook.h"
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QString overwriteQuestion(const QString& database)
{
    return QStringLiteral("The database %1 exists. Overwrite it with the backup?").arg(database);
}

// The screen starts without a backup: until openFolder has succeeded, the Restore button only
// shows a message.
restore::restore(const QStringList& allowed, QWidget* parent) : QDialog(parent), m_allowed(allowed)
{
    setObjectName(QStringLiteral("restore"));
    setWindowTitle(QStringLiteral("Data Restore"));
    plainModalScreen(this);
    resize(760, 380);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new lbl(QStringLiteral("lblFolder"), this, QStringLiteral("Backup")));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtFolder"));
    enterMovesOn(m_path);
    m_path->setReadOnly(true);
    // It shows the chosen folder and takes no typing: the screen opens on "...", which does.
    m_path->setFocusPolicy(Qt::ClickFocus);
    folderRow->addWidget(m_path, 1);
    auto* pick = new btn(QStringLiteral("cmdFolder"), this, QStringLiteral("..."));
    folderRow->addWidget(pick);
    m_about = new QLabel(this);
    m_about->setObjectName(QStringLiteral("lblAbout"));
    m_list = new backuplist(this);
    auto* run = new btn(QStringLiteral("cmdRestore"), this, QStringLiteral("&Restore"));
    auto* exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(exit);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 14);
    body->addLayout(folderRow);
    body->addWidget(m_about);
    body->addWidget(m_list, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("DATA RESTORE"), this));
    main->addLayout(body, 1);
    connect(pick, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(run, &QPushButton::clicked, this, [this] { restoreTicked(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

bool restore::openFolder(const QString& folder)
{
    QString error;
    dbbackup::Manifest m;
    // The earlier backup is dropped before the new one is read. If the read fails or no database
    // passes the filter, m_folder stays empty and restoreTicked has no stale choice to work from.
    m_list->setItems({});
    m_manifest = {};
    m_folder.clear();
    m_about->clear();
    if (!dbbackup::readManifest(folder, &m, &error)) {
        msg::error(error);
        return false;
    }
    QList<dbbackup::BackupItem> items;
    for (const dbbackup::DatabaseEntry& d : m.databases) {
        // Case is ignored, so an allowed "Data01" lets "DATA01" through. An empty m_allowed skips
        // the test altogether.
        if (!m_allowed.isEmpty() && !m_allowed.contains(d.database, Qt::CaseInsensitive)) continue;
        items.append({d.database, d.company, d.years, QString(), d.system});
    }
    if (items.isEmpty()) {
        msg::error(QStringLiteral("The backup in %1 holds none of the databases that may be restored here")
                       .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    m_folder = folder;
    m_manifest = m;
    m_path->setText(QDir::toNativeSeparators(folder));
    // Nineteen characters keep the time down to the second: "2024-03-05T14:07:09.250" is shown as
    // "2024-03-05 14:07:09".
    m_about->setText(QStringLiteral("Taken %1 by version %2 on server %3")
                         .arg(m.created.left(19).replace(u'T', u' '), m.programVersion, m.serverVersion));
    // Nothing is ticked at first: a restore replaces data, so each one is chosen.
    m_list->setItems(items, [](const dbbackup::BackupItem&) { return false; });
    return true;
}

void restore::chooseFolder()
{
    // Without a chosen folder openFolder is not called, so a backup that is already open stays
    // listed.
    if (const auto f = msg::chooseFolder(QStringLiteral("Backup to Restore"), dbbackup::backupRoot())) openFolder(*f);
}

int restore::restoreTicked()
{
    const QList<dbbackup::BackupItem> ticked = m_list->tickedItems();
    if (m_folder.isEmpty() || ticked.isEmpty()) {
        msg::error(QStringLiteral("Choose a backup and tick the databases to restore"));
        return 0;
    }
    int restored = 0;
    // Declining an overwrite skips just that database, while a failed restore ends the loop. With
    // three ticked, the first declined and the second failing, the third is not tried and the
    // result is 0.
    for (const dbbackup::BackupItem& it : ticked) {
        const dbbackup::DatabaseEntry* d = m_manifest.find(it.database);
        if (!d) continue;
        if (dbbackup::databaseExists(d->database) &&
            !msg::confirm(overwriteQuestion(d->database), msg::kBackup, true, msg::Icon::Question))
            continue;
        QString error;
        bool cancelled = false;
        if (!dbbackup::restoreDatabase(m_folder, *d, &error, &cancelled)) {
            msg::error(error, msg::kBackup);
            break;
        }
        ++restored;
        msg::info(QStringLiteral("%1 is restored; its %2 tables equal the backup's")
                      .arg(d->database, QString::number(d->tables.size())),
                  msg::kBackup);
    }
    return restored;
}
