#pragma once
// "CLIENT/REMOTE PRIVILEGES ": opens the programs' server account to another desktop's
// address, or closes it again, on the company connection. The account is the application's
// own (installation setting [database] remote_account, "zavapp" when unset; never root),
// identified by the database server's password, with all privileges on the system's databases
// only (the system database, the company-year databases, the city database). The host must be a
// dotted IPv4 address; loopback addresses and the host of the current connection are never
// changed here.
#include <QDialog>

class QLineEdit;
class clist;
class btn;
class lbl;

class remoteadd : public QDialog {
    Q_OBJECT
public:
    explicit remoteadd(QWidget* parent = nullptr);

    // The hosts granted so far (beginning with 1) into the list; the chosen host into the box.
    void loadList();
    // The buttons' work; true when the server took every statement.
    bool addHost();
    bool deleteHost();

    // The server account remote desktops use; empty (and shown why) when it is not acceptable.
    static QString remoteAccount(QString* why = nullptr);
    // Why the host may not be granted or revoked; empty when it may.
    static QString hostRefusal(const QString& host, bool revoking);

    QLineEdit* hostBox() const { return m_host; }
    clist* hostList() const { return m_list; }
    btn* addButton() const { return m_add; }
    btn* deleteButton() const { return m_delete; }
    btn* exitButton() const { return m_exit; }

private:
    void takeCurrentRow();
    bool run(const QStringList& statements);
    clist* m_list;
    lbl* m_label;
    QLineEdit* m_host;
    btn* m_add;
    btn* m_delete;
    btn* m_exit;
};
