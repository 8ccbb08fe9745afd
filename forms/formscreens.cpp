#include "formscreens.h"
#include "backup.h"
#include "context.h"
#include "delauthoexttime.h"
#include "msg.h"
#include "pwmaddedit.h"
#include "pwmsetup.h"
#include "pwmuhotlist.h"
#include "pwmurights.h"
#include "restore.h"
#include "screens.h"
#include "setup.h"
#include "zavhotkey.h"
#include <QDialog>

namespace {

template <typename T>
void screen(const char* module)
{
    registerScreen(QString::fromLatin1(module), [] { return std::unique_ptr<QDialog>(new T); });
}

// Opening one of these says plainly that the system does not have it.
void outside(const char* module)
{
    const QString m = QString::fromLatin1(module);
    registerScreen(m, [m]() -> std::unique_ptr<QDialog> {
        msg::info(outsideSystemText(m));
        return nullptr;
    });
}

} // namespace

void registerFormsScreens()
{
    screen<pwmsetup>("forms\\pwmsetup");
    screen<pwmaddedit>("forms\\pwmaddedit");
    screen<pwmurights>("forms\\pwmurights");
    screen<setup>("forms\\setup");
    screen<delauthoexttime>("forms\\delauthoexttime");
    screen<pwmuhotlist>("forms\\pwmuhotlist");
    screen<zavhotkey>("forms\\zavhotkey");
    // Backup and restore of the signed-in company-year and the system database: supervisors only.
    registerScreen(QStringLiteral("forms\\backup"), []() -> std::unique_ptr<QDialog> {
        if (ctx().utypesup != 1) {
            msg::error(kSupervisorOnly);
            return nullptr;
        }
        return std::make_unique<backup>();
    });
    registerScreen(QStringLiteral("forms\\restore"), []() -> std::unique_ptr<QDialog> {
        if (ctx().utypesup != 1) {
            msg::error(kSupervisorOnly);
            return nullptr;
        }
        return std::make_unique<restore>(QStringList{ctx().compdatabase, ctx().sysdbname});
    });
    // Named by the menu and the main window, described nowhere.
    for (const char* m : {"forms\\util\\softpara_tcs"})
        if (!hasScreen(QString::fromLatin1(m))) outside(m);
}
