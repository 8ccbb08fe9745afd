/*
 * Builds the shared widgets of the sign-in screens and checks what was typed into them. A screen
 * places the boxes with addSignInBoxes, keeps the returned pointers and passes them to signInUser
 * when its command is clicked. The widgets belong to the owner given, so SignInBoxes must not
 * outlive it.
 */
#include "signinform.h"
#include "context.h"
#include "maskedit.h"
#include "msg.h"
#include "passwords.h"
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* addHeading(QVBoxLayout* layout, QWidget* owner, const QString& text)
{
    auto* head = new QLabel(text, owner);
    QFont f = head->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    head->setFont(f);
    head->setAlignment(Qt::AlignCenter);
    layout->addWidget(head);
    return head;
}

SignInBoxes addSignInBoxes(QWidget* owner, QGridLayout* grid)
{
    SignInBoxes b;
    b.name = new QLineEdit(owner);
    b.name->setObjectName(QStringLiteral("txtUserName"));
    // The name shares the length limit of the password.
    b.name->setMaxLength(kMaxPasswordLen);
    selectAllOnEntry(b.name);
    b.pass = new QLineEdit(owner);
    b.pass->setObjectName(QStringLiteral("txtPassword"));
    b.pass->setMaxLength(kMaxPasswordLen);
    setMaskChar(b.pass, u'*');
    selectAllOnEntry(b.pass);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), owner), 0, 0);
    grid->addWidget(b.name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), owner), 1, 0);
    grid->addWidget(b.pass, 1, 1);
    return b;
}

std::optional<UserRow> signInUser(const SignInBoxes& boxes, QLineEdit* focusOnWrongPassword)
{
    const QString name = boxes.name->text().trimmed().toUpper();
    if (name.isEmpty()) return std::nullopt;
    std::optional<UserRow> u = findUserByName(ctx().compcn, name);
    if (!u) {
        msg::error(QStringLiteral("User Not Found"));
        boxes.name->setFocus();
        return std::nullopt;
    }
    // The password is compared as typed, without the trimming and capitals applied to the name, so
    // spaces and case count.
    if (!checkPassword(boxes.pass->text(), u->wpass)) {
        failedPasswordDelay();
        msg::error(QStringLiteral("Please Check Password"));
        // The wrong password goes, so that it is typed again where it is hidden.
        boxes.pass->clear();
        // Used without a check, so the caller must pass an existing box; it need not be the
        // password box.
        focusOnWrongPassword->setFocus();
        return std::nullopt;
    }
    boxes.name->clear();
    boxes.pass->clear();
    return u;
}

QPushButton* addCommandRow(QDialog* dialog, QVBoxLayout* layout, const QString& text, const QString& name)
{
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(text, dialog);
    ok->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them. Both are switched off, so Enter is left to the screen.
    ok->setAutoDefault(false);
    auto* ex = new QPushButton(QStringLiteral("E&xit"), dialog);
    ex->setObjectName(QStringLiteral("cmdExit"));
    ex->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(ex);
    layout->addLayout(buttons);
    // Only Exit is connected here; the caller connects the returned command button.
    QObject::connect(ex, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}
