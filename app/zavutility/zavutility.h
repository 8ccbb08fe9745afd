#pragma once
// The window of the backup utility: the system database and every company-year with a tick
// each, the backup folder, and "Backup", "Restore" and "Exit".
#include <QWidget>

class backuplist;
class backupfolder;

class zavutility : public QWidget {
    Q_OBJECT
public:
    explicit zavutility(QWidget* parent = nullptr);
    // The environment, the system connection and the list; false (shown) without a connection.
    bool open();
    // Lists the system database and every company-year again.
    void load();
    // "Backup": the ticked databases into a new folder under the chosen one. True when all went.
    bool takeBackup();
    // "Restore": a supervisor of the chosen company-year signs in at the authorisation screen,
    // then the restore screen offers that company-year and the system database of a chosen
    // backup, as the main program's Data Restore does. False when nothing opened.
    bool restoreBackup();
    // "Exit": the end of the program, leaving the other programs' containers in tempdb/.
    void exitProgram();
    backuplist* list() const { return m_list; }
    backupfolder* folderBox() const { return m_folder; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    backuplist* m_list;
    backupfolder* m_folder;
    bool m_ending = false;
};
