#pragma once
// Data restore: a backup folder is chosen, its manifest read and its dumps listed; each ticked
// dump is restored under its own database name, an existing database only after the user
// agreed to overwrite it, and only once the restored tables equal the manifest's.
#include "dbbackup.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class backuplist;

class restore : public QDialog {
    Q_OBJECT
public:
    // `allowed`: the databases this screen may restore (empty: every database of the backup).
    explicit restore(const QStringList& allowed = {}, QWidget* parent = nullptr);
    // Reads the backup in `folder` and lists its dumps; false (shown) when it holds none.
    bool openFolder(const QString& folder);
    // "..." : the folder box, then openFolder.
    void chooseFolder();
    // "Restore": the ticked dumps, in order. Returns how many were restored.
    int restoreTicked();
    backuplist* list() const { return m_list; }
    const dbbackup::Manifest& manifest() const { return m_manifest; }

private:
    QStringList m_allowed;
    QString m_folder;
    dbbackup::Manifest m_manifest;
    QLineEdit* m_path;
    QLabel* m_about;
    backuplist* m_list;
};

// The question before an existing database is replaced.
QString overwriteQuestion(const QString& database);
