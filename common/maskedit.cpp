#include "maskedit.h"
#include <QEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTimer>

namespace {

class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar ch) : QProxyStyle(nullptr), m_ch(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return m_ch.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
private:
    QChar m_ch;
};

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::FocusIn)
            if (auto* e = qobject_cast<QLineEdit*>(obj))
                // After the focus event, or the click that gave the focus clears the selection.
                QTimer::singleShot(0, e, [e] { e->selectAll(); });
        return false;
    }
};

} // namespace

void setMaskChar(QLineEdit* edit, QChar ch)
{
    auto* style = new MaskStyle(ch);
    style->setParent(edit);
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

void selectAllOnEntry(QLineEdit* edit)
{
    edit->installEventFilter(new SelectOnFocus(edit));
}
