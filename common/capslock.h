#pragma once
// Caps Lock as the program keeps it. The desktop gives a program no way to read or set the
// keyboard's lock, so the state lives here: the program switches it, a press of the Caps Lock
// key toggles it, and the text boxes read it. It holds for the whole process.
#include <QObject>

class CapsLock : public QObject {
    Q_OBJECT
public:
    static CapsLock& instance();
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // Follows presses of the Caps Lock key in every window of the application.
    void watchKeyboard();

signals:
    void changed(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CapsLock() = default;
    bool m_on = false;
    bool m_watching = false;
};
