#pragma once
// What the menu and the dispatcher need from higher layers, registered at start-up: the
// settings registry (read and reload), the main window's refresh and the setup menu bar.
// A hook left unset reads as "off" / 0, or does nothing.
#include <QString>
#include <functional>

struct MenuHooks {
    // A Yes/No setting by name (setting(name).toBool()).
    std::function<bool(const QString& name)> settingOn;
    // A number setting by name (setting(name).toInt()).
    std::function<qint64(const QString& name)> settingNumber;
    // Reloads the settings registry (loadsetup) after the settings screen closed.
    std::function<bool()> reloadSettings;
    // The main window's refresh after a dispatch.
    std::function<void()> refreshMain;
    // The main window's schedule lists read again, after a schedule was saved or deleted.
    std::function<void()> refreshSchedules;
    // Hides (false) or shows (true) the menu bar of setup items that setupmenu serves.
    std::function<void(bool visible)> showSetupBar;
};
MenuHooks& menuHooks();

bool menuSettingOn(const QString& name);
qint64 menuSettingNumber(const QString& name);
