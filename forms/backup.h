#pragma once
// Data backup: a list of databases with ticks and the folder under which each backup gets a
// folder of its own. The main program's screen offers the signed-in company-year and the system
// database; the backup utility offers every database through the same list and run.
#include "dbbackup.h"
#include <QDialog>
#include <QTableWidget>
#include <optional>

class QLineEdit;

// Databases with a tick each: company, years, database.
class backuplist : public QTableWidget {
    Q_OBJECT
public:
    explicit backuplist(QWidget* parent = nullptr);
    // `ticked(i)` tells whether row i starts ticked.
    void setItems(const QList<dbbackup::BackupItem>& items, const std::function<bool(const dbbackup::BackupItem&)>& ticked = {});
    QList<dbbackup::BackupItem> tickedItems() const;
    void setTicked(int row, bool on);
    // The item of the current row; none when no row is current.
    std::optional<dbbackup::BackupItem> chosenItem() const;

private:
    QList<dbbackup::BackupItem> m_items;
};

// The folder box with its "..." button; the choice is kept as the installation's backup folder.
class backupfolder : public QWidget {
    Q_OBJECT
public:
    explicit backupfolder(QWidget* parent = nullptr);
    QString folder() const;
    void setFolder(const QString& folder);
    void choose();

private:
    QLineEdit* m_path;
};

// Backs up the ticked databases under `root` with a progress box per database, then says
// where the backup is or which database failed and why.
dbbackup::BackupOutcome runBackup(const QList<dbbackup::BackupItem>& items, const QString& root);

// The message for a user who is not a supervisor.
inline const QString kSupervisorOnly = QStringLiteral("Only a supervisor may take a backup or restore one");

class backup : public QDialog {
    Q_OBJECT
public:
    explicit backup(QWidget* parent = nullptr);
    backuplist* list() const { return m_list; }
    backupfolder* folderBox() const { return m_folder; }
    // "Backup": the ticked databases into a new folder under the chosen one.
    dbbackup::BackupOutcome takeBackup();

private:
    backuplist* m_list;
    backupfolder* m_folder;
};
