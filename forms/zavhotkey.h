#pragma once
// The hot-key list (Ctrl+F1): the signed-in user's hot keys with the captions of their menu
// entries; Enter, a double click or "Run" closes the list and runs the chosen entry as its key
// would.
#include <QDialog>
#include <functional>

class mygrid;

class zavhotkey : public QDialog {
    Q_OBJECT
public:
    explicit zavhotkey(QWidget* parent = nullptr);
    ~zavhotkey() override;

    // The menu id of the chosen row; empty when the list is empty.
    QString chosen() const;
    // Closes the list and, once it is closed, runs the chosen entry.
    void runChosen();
    mygrid* list() const { return m_list; }

    // How a chosen entry is run (the main window runs it as a pressed hot key); default runhotkey.
    static void setRunner(std::function<void(const QString& menuid)> runner);

private:
    mygrid* m_list = nullptr;
};

inline const QString kHotKeyListAlias = QStringLiteral("zavhotkeylist");
