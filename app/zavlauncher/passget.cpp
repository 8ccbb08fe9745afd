#include "passget.h"
#include "connection.h"
#include "context.h"
#include "maskedit.h"
#include "msg.h"
#include "passwords.h"
#include "resultset.h"
#include "users.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kBranches = QStringLiteral("compactbrlst");
}

passget::passget(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("passget"));
    setWindowTitle(QStringLiteral("Login"));
    setModal(true);

    auto* top = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("User Login"), this);
    QFont f = head->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    head->setFont(f);
    head->setAlignment(Qt::AlignCenter);
    top->addWidget(head);

    auto* grid = new QGridLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtUserName"));
    m_name->setMaxLength(kMaxPasswordLen);
    selectAllOnEntry(m_name);
    m_pass = new QLineEdit(this);
    m_pass->setObjectName(QStringLiteral("txtPassword"));
    m_pass->setMaxLength(kMaxPasswordLen);
    setMaskChar(m_pass, u'*');
    selectAllOnEntry(m_pass);
    m_branches = new QListWidget(this);
    m_branches->setObjectName(QStringLiteral("lstBranch"));
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(m_pass, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select Branch"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_branches, 2, 1);
    top->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Login"), this);
    ok->setObjectName(QStringLiteral("cmdLogin"));
    ok->setAutoDefault(false);
    auto* ex = new QPushButton(QStringLiteral("E&xit"), this);
    ex->setObjectName(QStringLiteral("cmdExit"));
    ex->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(ex);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { login(); });
    connect(ex, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

passget::~passget()
{
    unUSE(kBranches);
}

void passget::showEvent(QShowEvent* e)
{
    if (!m_loaded) loadBranches();
    QDialog::showEvent(e);
}

void passget::loadBranches()
{
    m_loaded = true;
    m_branches->clear();
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT NAME, ID FROM mbrnch ORDER BY NAME"), kBranches) < 0) return;
    ResultSet* r = rs(kBranches);
    if (!r) return;
    for (r->go(1); !r->eof(); r->skip()) {
        auto* item = new QListWidgetItem(r->text(QStringLiteral("NAME")).trimmed(), m_branches);
        item->setData(Qt::UserRole, r->text(QStringLiteral("ID")).trimmed());
    }
    if (m_branches->count() > 0) m_branches->setCurrentRow(0);
}

bool passget::login()
{
    if (!m_loaded) loadBranches();
    const QString name = m_name->text().trimmed().toUpper();
    if (name.isEmpty()) return false;
    const std::optional<UserRow> u = findUserByName(ctx().compcn, name);
    if (!u) {
        msg::error(QStringLiteral("User Not Found"));
        m_name->setFocus();
        return false;
    }
    if (!checkPassword(m_pass->text(), u->wpass)) {
        failedPasswordDelay();
        msg::error(QStringLiteral("Please Check Password"));
        m_name->setFocus();
        return false;
    }
    m_name->clear();
    m_pass->clear();
    Context& c = ctx();
    c.utypesup = u->supervisor;
    c.uname = u->name;
    c.usercd = u->code;
    if (QListWidgetItem* b = m_branches->currentItem()) c.branchcode = b->data(Qt::UserRole).toString();
    accept();
    return true;
}
