#pragma once
// The path Enter alone takes through a screen: from the control that has the focus, Enter is
// pressed until `last` has it (or as many times as there are controls), and each stop is named
// by the control of `controls` that holds the focus. `before` runs at each stop, before Enter
// (to type into a box or tick a row there).
#include <QApplication>
#include <QPair>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

inline QStringList enterPath(QWidget* screen, const QList<QPair<QString, QWidget*>>& controls, const QString& last,
                             const std::function<void(const QString& at, QWidget* focus)>& before = {})
{
    // The window's focus, also while a closed modal window gives it back the activation.
    auto at = [&]() {
        QWidget* f = screen->focusWidget();
        for (const auto& c : controls)
            if (f && (f == c.second || c.second->isAncestorOf(f))) return c.first;
        return f ? f->objectName() : QStringLiteral("none");
    };
    QStringList path{at()};
    for (qsizetype step = 0; step <= controls.size() && path.last() != last && screen->focusWidget(); ++step) {
        QApplication::setActiveWindow(screen);
        if (before) before(path.last(), screen->focusWidget());
        QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        path << at();
    }
    return path;
}
