#pragma once
// The user entry screen: adds a user, edits one, or lets the signed-in user change his own
// password. It reads addmode21, ucode21 and runmode from the hand-over record when built.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class btn;
class lbl;

class pwmaddedit : public QDialog {
    Q_OBJECT
public:
    explicit pwmaddedit(QWidget* parent = nullptr);

    // "Save": tests the passwords and saves; true when the screen closed on a saved user.
    bool save();

    bool addMode() const { return m_add; }
    bool passwordChangeMode() const { return m_runmode == QLatin1String("cpsw"); }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* oldBox() const { return m_old; }
    QLineEdit* newBox() const { return m_new; }
    QLineEdit* confirmBox() const { return m_confirm; }
    QComboBox* supervisorBox() const { return m_super; }

private:
    void load();

    bool m_add = false;
    QString m_code;
    QString m_runmode;
    QString m_storedHash;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QComboBox* m_super = nullptr;
    lbl* m_oldLabel = nullptr;
};

inline const QString kOldPasswordNotFound = QStringLiteral("Old Password Not Found");
inline const QString kPasswordsDiffer = QStringLiteral("New Password & Confirm Password Not Mached");
