/*
 * Holds the single hook set, built on first use, and guards each setting read against an unset
 * hook.
 */
#include "menuhooks.h"

MenuHooks& menuHooks()
{
    static MenuHooks h;
    return h;
}

bool menuSettingOn(const QString& name)
{
    const MenuHooks& h = menuHooks();
    return h.settingOn ? h.settingOn(name) : false;
}

qint64 menuSettingNumber(const QString& name)
{
    const MenuHooks& h = menuHooks();
    return h.settingNumber ? h.settingNumber(name) : 0;
}
