#pragma once
// The login screen of the sign-in: a user name and password checked against the users of the
// company-year database just opened, and the branch to work in.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

class passget : public QDialog {
    Q_OBJECT
public:
    explicit passget(QWidget* parent = nullptr);
    ~passget() override;
    // "Login": true when the user was signed in (ctx().usercd, uname, utypesup, branchcode set)
    // and the screen closed.
    bool login();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadBranches();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_pass = nullptr;
    QListWidget* m_branches = nullptr;
    QLabel* m_branchLabel = nullptr;
    bool m_loaded = false;
};
