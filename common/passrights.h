#pragma once
// The authorisation screen: asks for the name and password of the user who authorises a task
// beyond the signed-in user's rights. It tests identity only; the caller tests that user's rights.
#include <QDialog>

class QLineEdit;

// What the screen hands back: NewUsr 0 and the authoriser's code in Ucd1 after a successful
// authorisation; NewUsr -99 and Ucd1 as the caller set it when left by "Exit".
struct PassRightsResult {
    int NewUsr = -99;
    QString Ucd1;
};

class passrights : public QDialog {
    Q_OBJECT
public:
    // `ucd1`: the signed-in user's code, handed back unchanged on "Exit".
    explicit passrights(const QString& ucd1, QWidget* parent = nullptr);
    const PassRightsResult& outcome() const { return m_result; }
    // "Authorize": true when the screen closed on a matching user.
    bool authorize();

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_pass = nullptr;
    PassRightsResult m_result;
};

// Opens the screen modally with NewUsr -99 and Ucd1 = `ucd1`, and returns what it left.
PassRightsResult runPassrights(const QString& ucd1);
