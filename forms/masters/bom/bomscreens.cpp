#include "bomscreens.h"
#include "mascharge.h"
#include "maschembom.h"
#include "maschembomadd.h"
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

} // namespace

void registerBomScreens()
{
    screen<mascharge>("mascharge");
    screen<maschargeadd>("maschargeadd");
    screen<masjigbom>("masjigbom");
    screen<maschembom>("maschembom");
    registerScreen(QStringLiteral("forms\\masters\\bom\\maschembomadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<maschembomadd>();
        s->Load();
        return s;
    });
    registerScreen(QStringLiteral("forms\\masters\\bom\\masjigbomadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<masjigbomadd>();
        s->Load();
        return s;
    });
}
