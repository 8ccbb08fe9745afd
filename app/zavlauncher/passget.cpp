/*
 * Builds a frameless modal sign-in dialog and, once a user is accepted, stores that user and the
 * chosen branch in the shared context. The branches come from mbrnch over ctx().compcn, read once
 * at the first show or the first login(), whichever comes first, so that connection has to be open
 * by then. The button, Enter in the password box and an activated branch all end in login(), which
 * closes the dialog only on success.
 */
#include "passget.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "signinform.h"
#include "users.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The query, the fetch and the release in the destructor must all use this one result set name.
const QString kBranches = QStringLiteral("compactbrlst");
}

passget::passget(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("passget"));
    setWindowTitle(QStringLiteral("Login"));
    setModal(true);

    auto* top = new QVBoxLayout(this);
    addHeading(top, this, QStringLiteral("User Login"));

    auto* grid = new QGridLayout;
    const SignInBoxes boxes = addSignInBoxes(this, grid);
    m_name = boxes.name;
    m_pass = boxes.pass;
    m_branches = new QListWidget(this);
    m_branches->setObjectName(QStringLiteral("lstBranch"));
    m_branchLabel = new QLabel(QStringLiteral("Select Branch"), this);
    grid->addWidget(m_branchLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_branches, 2, 1);
    top->addLayout(grid);

    QPushButton* ok = addCommandRow(this, top, QStringLiteral("&Login"), QStringLiteral("cmdLogin"));
    connect(ok, &QPushButton::clicked, this, [this] { login(); });
    // Enter goes from the name to the password, and from the password to the branch when there
    // is one to choose, else it logs in.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().trimmed().isEmpty()) m_pass->setFocus();
    });
    connect(m_pass, &QLineEdit::returnPressed, this, [this] {
        // A single branch is already selected by loadBranches(), so Enter logs in at once; only
        // two or more need a choice.
        if (m_branches->count() > 1) {
            m_branches->setFocus();
        } else {
            login();
        }
    });
    connect(m_branches, &QListWidget::itemActivated, this, [this] { login(); });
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
    // Set before the query, so a failed read is not repeated by a later show or login.
    m_loaded = true;
    m_branches->clear();
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT NAME, ID FROM mbrnch ORDER BY NAME"), kBranches) < 0) return;
    ResultSet* r = rs(kBranches);
    if (!r) return;
    for (r->go(1); !r->eof(); r->skip()) {
        auto* item = new QListWidgetItem(r->text(QStringLiteral("NAME")).trimmed(), m_branches);
        // The ID travels with the item, so login() does not have to look it up from the displayed
        // name.
        item->setData(Qt::UserRole, r->text(QStringLiteral("ID")).trimmed());
    }
    if (m_branches->count() > 0) m_branches->setCurrentRow(0);
    // Without branch rows the user signs in to the head office: no empty list to choose from.
    m_branches->setVisible(m_branches->count() > 0);
    m_branchLabel->setVisible(m_branches->count() > 0);
    adjustSize();
}

bool passget::login()
{
    if (!m_loaded) loadBranches();
    const std::optional<UserRow> u = signInUser({m_name, m_pass}, m_pass);
    // A refused sign-in leaves the dialog open and the context untouched.
    if (!u) return false;
    Context& c = ctx();
    c.utypesup = u->supervisor;
    c.uname = u->name;
    c.usercd = u->code;
    // With no current branch, branchcode keeps the value it had before.
    if (QListWidgetItem* b = m_branches->currentItem()) c.branchcode = b->data(Qt::UserRole).toString();
    accept();
    return true;
}
