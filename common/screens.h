#pragma once
// Registry of the screens by module path ("forms\inv\invbkslc"). The screen libraries register
// their factories at start-up, so that common and controls can open a screen without including
// forms. Paths compare without case, with "/" and "\" alike.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;

// Builds the screen, ready to run modally; nullptr when it refused to open (it has said why).
using ScreenFactory = std::function<std::unique_ptr<QDialog>()>;

void registerScreen(const QString& module, ScreenFactory factory);
bool hasScreen(const QString& module);
// Opens `module` as the screen registered under `sameAs`, with the same hand-over: names that
// the system calls for a list it serves with another one.
void registerScreenAlias(const QString& module, const QString& sameAs);
// Forgets every factory (tests).
void clearScreens();
// The module paths registered, as keys (lower case, "\\" between the parts), sorted.
QStringList registeredScreens();

// Screens that the system calls but does not have: opening one says so and opens nothing.
bool isOutsideSystem(const QString& module);
// Every module path that opens only the "not part of this system" notice, sorted.
QStringList outsideSystemScreens();

// Builds the screen without running it (tests, screens that show it themselves); nullptr when
// none is registered or it refused to open.
std::unique_ptr<QDialog> makeScreen(const QString& module);

// Builds the screen and runs it modally until it closes. When no screen is registered under the
// path it says so ("... is not part of this system" or "... is not built yet") and returns false.
bool runScreen(const QString& module);

// What opening a screen outside the system says: the screen by its name, not its module path.
QString outsideSystemText(const QString& module);
inline const QString kNotBuilt = QStringLiteral("This screen is not built yet (%1)");
