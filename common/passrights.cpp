/*
 * Runs a modal dialog that lets a second user identify himself by name and password. The button
 * and Enter in the password box both lead to authorize(), which has signInUser() check the boxes
 * and fills m_result before closing. runPassrights() reads that result once exec() has returned.
 */
#include "passrights.h"
#include "context.h"
#include "users.h"
#include "signinform.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

passrights::passrights(const QString& ucd1, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("passrights"));
    // Set before the dialog can close, so every exit without a match returns this code with NewUsr
    // -99.
    m_result.Ucd1 = ucd1;
    setModal(true);

    auto* top = new QVBoxLayout(this);
    auto* l1 = new QLabel(QStringLiteral("This Task is beyond your rights"), this);
    auto* l2 = new QLabel(QStringLiteral("get supervisor authorization"), this);
    l1->setObjectName(QStringLiteral("lblTask"));
    l2->setObjectName(QStringLiteral("lblGetAuth"));
    QFont f = l1->font();
    f.setBold(true);
    l1->setFont(f);
    top->addWidget(l1);
    top->addWidget(l2);

    auto* grid = new QGridLayout;
    const SignInBoxes boxes = addSignInBoxes(this, grid);
    m_name = boxes.name;
    m_pass = boxes.pass;
    top->addLayout(grid);

    QPushButton* ok = addCommandRow(this, top, QStringLiteral("&Authorize"), QStringLiteral("cmdAuthorize"));
    connect(ok, &QPushButton::clicked, this, [this] { authorize(); });
    // Enter goes from the name to the password and, from the password, authorises, as at sign-in.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_name->text().trimmed().isEmpty()) m_pass->setFocus();
    });
    connect(m_pass, &QLineEdit::returnPressed, this, [this] { authorize(); });
    m_name->setFocus();
}

bool passrights::authorize()
{
    const std::optional<UserRow> u = signInUser({m_name, m_pass}, m_pass);
    // Without a match the dialog stays open and m_result unchanged, so the user can try again.
    if (!u) return false;
    m_result.NewUsr = 0;
    m_result.Ucd1 = u->code;
    accept();
    return true;
}

PassRightsResult runPassrights(const QString& ucd1)
{
    passrights dlg(ucd1, QApplication::activeWindow());
    dlg.exec();
    // Returned as a copy, since outcome() refers into `dlg`, which ends here.
    return dlg.outcome();
}
