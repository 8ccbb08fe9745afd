#include "remoteadd.h"
#include "txt.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "installcfg.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString kAlias = QStringLiteral("rmtusers");
const QString kInfoTitle = QStringLiteral("ZAV:Informatioin");

// The database name patterns of the system: the system database, the company-year databases
// (COMP...), the city database. "_" is a wildcard in a grant's database name, so it is escaped.
QStringList systemDatabases()
{
    QString sys = ctx().sysdbname.toLower();
    sys.replace(u'_', QStringLiteral("\\_"));
    return {sys, QStringLiteral("comp%"), QStringLiteral("citydatabase")};
}

Connection* conn() { return Connection::get(ctx().compcn); }

// The hosts of the current session: the one the server matched and the one it sees.
QStringList currentHosts()
{
    QStringList out;
    Connection* c = conn();
    if (!c) return out;
    for (const char* f : {"CURRENT_USER()", "USER()"}) {
        const QString v = c->scalar(QStringLiteral("SELECT %1").arg(QLatin1String(f))).toString();
        const qsizetype at = v.lastIndexOf(u'@');
        if (at >= 0) out << v.mid(at + 1);
    }
    return out;
}

} // namespace

remoteadd::remoteadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("remoteadd"));
    setWindowTitle(QStringLiteral("CLIENT/REMOTE PRIVILEGES "));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    setModal(true);

    m_list = new clist(QStringLiteral("clist1"), this);
    m_list->setTitle(QStringLiteral("Clients/Remote Users"));
    m_list->setColnos(1);
    m_list->setColwdth(QStringLiteral("200"));
    m_list->setColhdng(QStringLiteral("IP Adddress"));
    m_list->setMinimumSize(230, 200);
    m_label = new lbl(QStringLiteral("Label1"), this, QStringLiteral("IP Address"));
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("txthost"));
    enterMovesOn(m_host);
    m_host->setMaxLength(15);
    m_add = new btn(QStringLiteral("cmdadd"), this, QStringLiteral("&Add"));
    m_delete = new btn(QStringLiteral("cmddel"), this, QStringLiteral("&Delete"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));

    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(m_label);
    hostRow->addWidget(m_host);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_list);
    main->addLayout(hostRow);
    main->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] { addHost(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteHost(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { takeCurrentRow(); });
    loadList();
}

QString remoteadd::remoteAccount(QString* why)
{
    QString a = installcfg::value(QStringLiteral("database/remote_account"));
    if (a.isEmpty()) a = QStringLiteral("zavapp");
    if (a.compare(QStringLiteral("root"), Qt::CaseInsensitive) == 0) {
        if (why) *why = QStringLiteral("Remote desktops may not use the server's root account");
        return QString();
    }
    return a;
}

QString remoteadd::hostRefusal(const QString& host, bool revoking)
{
    if (host.contains(u'%') || host.contains(u'_') || host.contains(u'*'))
        return QStringLiteral("Wildcard hosts are not allowed: %1").arg(host);
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto m = dotted.match(host);
    bool valid = m.hasMatch();
    for (int i = 1; valid && i <= 4; ++i) valid = m.captured(i).toInt() <= 255;
    if (!valid) return QStringLiteral("Not a valid IP Address: %1").arg(host);
    if (m.captured(1) == QLatin1String("127") || host == QLatin1String("0.0.0.0"))
        return QStringLiteral("The loopback address %1 can not be changed").arg(host);
    if (revoking && currentHosts().contains(host))
        return QStringLiteral("%1 is the host of this connection and can not be removed").arg(host);
    return QString();
}

void remoteadd::loadList()
{
    Connection* c = conn();
    const QString account = remoteAccount();
    if (!c || c->query(QStringLiteral("SELECT host FROM mysql.user WHERE user = %1 AND host LIKE '1%' ORDER BY host")
                           .arg(sqlq(account)),
                       kAlias) < 0) {
        if (c) msg::serverError(c->lastError());
        local::create(kAlias, {{QStringLiteral("host"), Kind::Text, 60}});
    }
    m_list->list1()->setRowSource(kAlias, {QStringLiteral("host")});
    m_list->list1()->requery();
    if (ResultSet* r = rs(kAlias); r && r->rowCount() > 0) {
        m_list->list1()->setCurrentRow(0);
        takeCurrentRow();
    }
}

void remoteadd::takeCurrentRow()
{
    ResultSet* r = rs(kAlias);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return;
    r->go(row + 1);
    m_host->setText(r->text(QStringLiteral("host")).trimmed());
}

bool remoteadd::run(const QStringList& statements)
{
    Connection* c = conn();
    if (!c) return false;
    for (const QString& sql : statements) {
        if (c->exec(sql) < 0) {
            msg::serverError(c->lastError());
            return false;
        }
    }
    return true;
}

bool remoteadd::addHost()
{
    const QString host = m_host->text().trimmed();
    if (host.isEmpty()) {
        msg::error(QStringLiteral("Blank Not Allowed"));
        return false;
    }
    QString why = hostRefusal(host, false);
    const QString account = why.isEmpty() ? remoteAccount(&why) : QString();
    const QString password = why.isEmpty() ? installationPassword() : QString();
    if (why.isEmpty() && password.isEmpty()) why = QStringLiteral("The database server's password is not set for this installation");
    if (!why.isEmpty()) {
        msg::error(why);
        return false;
    }
    const QString who = sqlq(account) + u'@' + sqlq(host);
    QStringList sql{QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(who, sqlq(password))};
    for (const QString& db : systemDatabases())
        sql << QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2").arg(db, who);
    sql << QStringLiteral("FLUSH PRIVILEGES ;");
    const bool ok = run(sql);
    loadList();
    m_host->setText(host);
    if (ok) msg::info(QStringLiteral("PRIVILEGES ADDED"), kInfoTitle);
    return ok;
}

bool remoteadd::deleteHost()
{
    const QString host = m_host->text().trimmed();
    if (host.isEmpty()) {
        msg::error(QStringLiteral("Blank Not Allowed"));
        return false;
    }
    QString why = hostRefusal(host, true);
    const QString account = why.isEmpty() ? remoteAccount(&why) : QString();
    if (!why.isEmpty()) {
        msg::error(why);
        return false;
    }
    if (!msg::confirm(QStringLiteral("User on Host :%1").arg(host), QStringLiteral("ZAV:error"), true)) return false;
    const QString who = sqlq(account) + u'@' + sqlq(host);
    Connection* c = conn();
    if (!c) return false;
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE user = %1 AND host = %2")
                      .arg(sqlq(account), sqlq(host))).toInt() == 0) {
        msg::error(QStringLiteral("No access was granted to %1").arg(host));
        return false;
    }
    const bool ok = run({QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(who),
                         QStringLiteral("FLUSH PRIVILEGES ;")});
    loadList();
    m_host->setText(host);
    if (ok) msg::info(QStringLiteral("PRIVILEGES REMOVED FROM %1").arg(host), kInfoTitle);
    return ok;
}
