#pragma once
// The rights editor "SECURITY SETTING FOR USER": one user's rights level per menu entry
// (udata), set entry by entry for the entries of the menu groups, or for every entry at once
// by a profile.
#include "rights.h"
#include <QDialog>
#include <QVector>

class QLineEdit;
class QListWidget;
class btn;

class pwmurights : public QDialog {
    Q_OBJECT
public:
    // The user of the hand-over record (ucode21, uname21).
    explicit pwmurights(QWidget* parent = nullptr);
    pwmurights(const QString& ucode, const QString& uname, QWidget* parent = nullptr);

    struct Entry {
        int code = 0;
        int under = 0;
        QString name;
        QString menuid;
    };
    // The menu groups in order of caption, and the entries of the chosen group in list order.
    const QVector<Entry>& groups() const { return m_groups; }
    const QVector<Entry>& subEntries() const { return m_sub; }

    void chooseGroup(int index);
    void chooseEntry(int index);
    // The level the chosen entry holds on the server (2 without a row).
    int shownLevel() const;
    void chooseLevel(int level);
    // "Save Changes" for the chosen entry.
    bool saveChanges();
    // A profile: every rights row of the user replaced, in one transaction; level 2 leaves none.
    bool applyProfile(RightsLevel level);

    QListWidget* groupList() const { return m_groupList; }
    QListWidget* entryList() const { return m_entryList; }
    QListWidget* levelList() const { return m_levelList; }
    btn* saveButton() const { return m_save; }

    // The level names in level order (position + 1 is the level).
    static QStringList levelNames();

private:
    void build();
    void loadMenu();
    void showLevel();
    // The user's stored level for a menu id; 0 without a row, -1 when the read failed.
    int storedLevel(const QString& menuid) const;

    QString m_ucode;
    QString m_uname;
    QVector<Entry> m_all;
    QVector<Entry> m_groups;
    QVector<Entry> m_sub;
    int m_group = -1;
    int m_entry = -1;
    bool m_filling = false;
    QLineEdit* m_nameBox = nullptr;
    QListWidget* m_groupList = nullptr;
    QListWidget* m_entryList = nullptr;
    QListWidget* m_levelList = nullptr;
    btn* m_save = nullptr;
};
