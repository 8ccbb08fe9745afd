#pragma once
// The hot-list screen "CREATE HOT LIST": the signed-in user's hot keys (rows of muhotlist), each
// a key combination the program can bind and an entry of the user's menu. Rows are added,
// changed and deleted in a working list and saved together in one transaction; the main window
// binds them when it next opens.
#include <QDialog>
#include <QStringList>

class QComboBox;
class mygrid;

class pwmuhotlist : public QDialog {
    Q_OBJECT
public:
    explicit pwmuhotlist(QWidget* parent = nullptr);
    ~pwmuhotlist() override;

    // The key labels offered: function keys with Ctrl, Alt or Shift, less those the program or
    // the desktop keeps (Ctrl+F1 opens the hot-key list, Alt+F4 closes windows).
    static QStringList keyLabels();

    // The commands: the combination chosen in the two boxes is added, or given to the chosen
    // row; false (with a message) when the key is already in the list or nothing is chosen.
    bool addRow();
    bool changeRow();
    bool deleteRow();
    // Replaces the user's stored rows with the list in one transaction; false when refused.
    bool save();
    bool isChanged() const { return m_changed; }

    QComboBox* keyBox() const { return m_key; }
    QComboBox* menuBox() const { return m_menu; }
    mygrid* list() const { return m_list; }

protected:
    void reject() override;

private:
    void load();
    void showChosen();
    bool keyTaken(const QString& label, int exceptRow) const;

    mygrid* m_list = nullptr;
    QComboBox* m_key = nullptr;
    QComboBox* m_menu = nullptr;
    bool m_changed = false;
};

inline const QString kHotListAlias = QStringLiteral("hotlistrows");

// The signed-in user's hot keys as the local set `alias` (keylabel, name: the caption of the
// entry in the user's menu table or else its menu id, fcd), in the order they were stored; a
// failed read is shown and leaves the set empty.
void loadHotKeys(const QString& alias);
