/*
 * Ties four screen paths to factories that build a new dialog when called. The user-program
 * factory returns null when mayRunUserPrograms() refuses, so whoever opens that path must be ready
 * for a null result.
 */
#include "utilprograms.h"
#include "balrecon.h"
#include "remoteadd.h"
#include "screens.h"
#include "spact.h"
#include "userprg.h"

void registerRemoteAndUserProgramScreens()
{
    registerScreen(QStringLiteral("forms\\remoteadd"), [] { return std::unique_ptr<QDialog>(new remoteadd); });
    registerScreen(QStringLiteral("forms\\userprg"), []() -> std::unique_ptr<QDialog> {
        if (!mayRunUserPrograms()) return nullptr;
        return std::unique_ptr<QDialog>(new userprg);
    });
    registerScreen(QStringLiteral("forms\\util\\spact"), [] { return std::unique_ptr<QDialog>(new spact); });
    registerScreen(QStringLiteral("forms\\util\\balrecon"), [] { return std::unique_ptr<QDialog>(new balrecon); });
}
