#pragma once
// Caps Lock as the program keeps it. The desktop gives a program no way to read or set the
// keyboard's lock, so the state lives here: the program switches it on at start and off at the
// end of a development run. It holds for the whole process.
#include <QObject>

class CapsLock : public QObject {
    Q_OBJECT
public:
    static CapsLock& instance();
    bool isOn() const { return m_on; }
    void setOn(bool on);

signals:
    void changed(bool on);

private:
    CapsLock() = default;
    bool m_on = false;
};
