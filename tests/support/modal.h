#pragma once
// Drives a modal screen from inside its exec(): `act` runs on the first modal widget of type T
// that becomes active, once. Arm it before the call that opens the screen. The wait is long: on a
// loaded machine a screen can take seconds to open, and a screen opened after the wait ended
// would be left waiting for a person until the test's own time runs out.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace zavtest {

template <typename T>
void whenModal(std::function<void(T*)> act, int timeoutMs = 60000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, timeoutMs] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace zavtest
