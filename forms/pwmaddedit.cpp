/*
 * Runs one modal form in three modes: adding a user, editing one, and the signed-in user's own
 * password change. The constructor copies the mode and user code out of the shared hand-over
 * record, builds the widgets and calls load(), which fills them from the stored user unless one is
 * being added. save() then tests the old password against the hash that load() kept, compares the
 * two new entries and calls one of three user functions. The dialog closes only when that function
 * reports success.
 */
#include "pwmaddedit.h"
#include "masterbase.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "maskedit.h"
#include "msg.h"
#include "passwords.h"
#include "screenlook.h"
#include "users.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QLineEdit* passwordBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The sign-in takes at most this many characters; a longer password could never be typed there.
    e->setMaxLength(kMaxPasswordLen);
    setMaskChar(e, u'#');
    enterMovesOn(e);
    return e;
}

} // namespace

pwmaddedit::pwmaddedit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pwmaddedit"));
    setWindowTitle(QStringLiteral("ADD/EDIT USERS"));
    plainModalScreen(this);
    // The values are copied now, so a later change to the shared record cannot switch the mode of
    // an open form. runmode is trimmed and lowercased because passwordChangeMode() compares it
    // with the exact text "cpsw".
    const HandOver& h = handover();
    m_add = h.addmode21;
    m_code = h.ucode21.trimmed();
    m_runmode = h.runmode.trimmed().toLower();

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtname"));
    enterMovesOn(m_name);
    m_name->setMaxLength(kMaxPasswordLen);
    // setText() puts the cursor at the end, so its place is saved and restored; otherwise typing
    // in the middle of a name would jump after each letter. setText() does not emit textEdited, so
    // the handler does not call itself.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = m_name->cursorPosition();
        m_name->setText(t.toUpper());
        m_name->setCursorPosition(pos);
    });
    m_old = passwordBox("txtoldpass", this);
    m_new = passwordBox("txtnewpass", this);
    m_confirm = passwordBox("txtconfpass", this);
    m_super = new QComboBox(this);
    m_super->setObjectName(QStringLiteral("cmbsuper"));
    m_super->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    enterMovesOn(m_super);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto addRow = [&](int row, const char* name, const QString& caption, QWidget* w) {
        auto* l = new lbl(QString::fromLatin1(name), this, caption);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
        return l;
    };
    addRow(0, "lblname", QStringLiteral("User Name"), m_name);
    m_oldLabel = addRow(1, "lbloldpass", QStringLiteral("Old Password"), m_old);
    addRow(2, "lblnewpass", QStringLiteral("New Password"), m_new);
    addRow(3, "lblconfpass", QStringLiteral("Confirm Password"), m_confirm);
    addRow(4, "lblsuper", QStringLiteral("Supervisor"), m_super);
    grid->setColumnMinimumWidth(1, 200);

    auto* saveBtn = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    saveBtn->setMinimumWidth(90);
    exitBtn->setMinimumWidth(90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    buttons->addStretch(1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->addLayout(grid);
    body->addSpacing(10);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("ADD/EDIT USERS"), this));
    main->addLayout(body);

    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because load() hides, disables and fills widgets that must already exist.
    load();
}

void pwmaddedit::load()
{
    m_old->setVisible(!m_add);
    m_oldLabel->setVisible(!m_add);
    m_super->setEnabled(!passwordChangeMode());
    // Index 0 is "Yes" and 1 is "No", so a new user becomes a supervisor only when "Yes" is
    // picked.
    m_super->setCurrentIndex(1);
    if (m_add) return;
    const std::optional<UserRow> u = findUserByCode(ctx().compcn, m_code);
    if (!u) return;
    m_name->setText(u->name.trimmed());
    m_storedHash = u->wpass;
    m_super->setCurrentIndex(u->supervisor == 1 ? 0 : 1);
}

bool pwmaddedit::save()
{
    // A user being added has no stored password, so this test applies to the other two modes. It
    // runs first, so a wrong old password stops the save whatever the other boxes hold.
    if (!m_add && !checkPassword(m_old->text(), m_storedHash)) {
        failedPasswordDelay();
        msg::error(kOldPasswordNotFound);
        m_old->setFocus();
        return false;
    }
    const QString pass = m_new->text().trimmed();
    // Both entries are trimmed before the comparison, so "abc" and "abc " match and "abc" is what
    // gets saved.
    if (pass != m_confirm->text().trimmed()) {
        msg::error(kPasswordsDiffer);
        m_confirm->setFocus();
        return false;
    }
    const bool supervisor = m_super->currentIndex() == 0;
    UserSave saved;
    if (m_add)
        saved = addUser(ctx().compcn, m_name->text(), pass, supervisor);
    else if (pass.isEmpty())
        // Empty new-password boxes keep the stored password instead of setting an empty one.
        saved = updateUserKeepPassword(ctx().compcn, m_code, m_name->text(), supervisor);
    else
        saved = updateUser(ctx().compcn, m_code, m_name->text(), pass, supervisor);
    if (!saved.ok) {
        // The screen stays open with what was typed, so nothing is lost.
        msg::error(saved.error);
        m_name->setFocus();
        return false;
    }
    // When adding, m_code still holds whatever the hand-over record carried, so it is replaced by
    // the code of the row just saved.
    m_code = saved.code;
    accept();
    return true;
}
