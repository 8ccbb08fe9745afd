#include "handlers.h"
#include "csetup.h"
#include "plainwindow.h"
#include "registry.h"
#include "startup.h"
#include <QGuiApplication>
#include <QScreen>

void registerZavappHandlers()
{
    StartupHandlers& h = startupHandlers();
    h.loadSettings = [] { return loadsetup(); };
    h.openAppearanceStore = [](const QString& path) { return csetupOpen(path); };
    h.settingText = [](const QString& name) { return setting(name).toText(); };
    h.openMainWindow = [] {
        PlainWindow* w = plainWindow();
        w->refresh();
        // Without a window manager "maximised" means nothing: take the screen's area as well.
        if (QScreen* s = QGuiApplication::primaryScreen()) w->setGeometry(s->availableGeometry());
        w->showMaximized();
    };
    h.setMainCaption = [](const QString& caption) { plainWindow()->setWindowTitle(caption); };
}
