#pragma once
// The user list "USER SETUP": the users of the company-year with their supervisor flag; it
// opens the user entry screen to add or edit, deletes users and opens the rights editor.
#include <QDialog>

class QComboBox;
class QLineEdit;
class clist;

class pwmsetup : public QDialog {
    Q_OBJECT
public:
    explicit pwmsetup(QWidget* parent = nullptr);
    ~pwmsetup() override;

    // Reads the users again (in order of name) and keeps the chosen user when still there.
    void refreshList();
    // The chosen user's code; empty when the list is empty.
    QString chosenCode() const;
    bool chooseCode(const QString& code);

    // The commands of the buttons.
    void addUser();
    void editUser();
    // Deletes the chosen user with all of the user's rights rows, in one transaction. False when
    // refused (the last supervisor) or when the server refused it.
    bool deleteUser();
    void securitySetting();

    clist* userList() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    QComboBox* supervisorBox() const { return m_super; }

private:
    void showChosen();

    clist* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_super = nullptr;
};

inline const QString kUserListAlias = QStringLiteral("pwmusers");
inline const QString kOneSupervisorRequired = QStringLiteral("Atleast One Supervisor Required to Run Software");
