/*
 * Ties each screen path under forms\masters\bom to a factory that builds its dialog. The list
 * screens and the charges entry are only constructed, while the three recipe entries also run
 * Load() before they are handed back.
 */
#include "bomscreens.h"
#include "mascharge.h"
#include "maschembom.h"
#include "maschembomadd.h"
#include "masfarmabom.h"
#include "masfarmabomadd.h"
#include "masjigbom.h"
#include "masjigbomadd.h"
#include "screens.h"
#include <QDialog>

namespace {

template <typename T>
void screen(const char* name)
{
    registerScreen(QStringLiteral("forms\\masters\\bom\\") + QString::fromLatin1(name),
                   [] { return std::unique_ptr<QDialog>(new T); });
}

// An entry loaded from the hand-over record as it opens.
template <typename T>
void recipeEntry(const char* name)
{
    // The return type is spelled out because the body returns a pointer to T, which must convert
    // to one to QDialog; Load() is called while the concrete type is still known.
    registerScreen(QStringLiteral("forms\\masters\\bom\\") + QString::fromLatin1(name), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        s->Load();
        return s;
    });
}

} // namespace

void registerBomScreens()
{
    screen<mascharge>("mascharge");
    screen<maschargeadd>("maschargeadd");
    screen<masjigbom>("masjigbom");
    screen<maschembom>("maschembom");
    screen<masfarmabom>("masfarmabom");
    recipeEntry<maschembomadd>("maschembomadd");
    recipeEntry<masfarmabomadd>("masfarmabomadd");
    registerScreen(QStringLiteral("forms\\masters\\bom\\masjigbomadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<masjigbomadd>();
        s->Load();
        return s;
    });
}
