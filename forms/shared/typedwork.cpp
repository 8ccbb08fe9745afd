#include "typedwork.h"
#include "clist.h"
#include "msg.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

TypedWork::TypedWork(QWidget* screen) : QObject(screen)
{
    const auto typedNow = [this] { m_typed = true; };
    // Only what the clerk does: a box filled by the screen itself (setText) is no typing.
    for (QLineEdit* b : screen->findChildren<QLineEdit*>()) connect(b, &QLineEdit::textEdited, this, typedNow);
    for (QComboBox* c : screen->findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, typedNow);
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, typedNow);
    for (QAbstractSpinBox* s : screen->findChildren<QAbstractSpinBox*>())
        if (QLineEdit* e = s->findChild<QLineEdit*>()) connect(e, &QLineEdit::textEdited, this, typedNow);
    for (QPlainTextEdit* t : screen->findChildren<QPlainTextEdit*>()) connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
        if (t->hasFocus()) m_typed = true;
    });
    // A row the clerk picks in a lookup's list or a list box.
    for (lst* l : screen->findChildren<lst*>()) connect(l, &lst::interactiveChange, this, typedNow);
}

bool TypedWork::mayLeave(const QString& name) const
{
    const QString n = name.trimmed();
    return !m_typed || n.isEmpty() || msg::confirm(QStringLiteral("Leave without saving ") + n + QStringLiteral(" ?"));
}
