#include "masterscreens.h"
#include "mastpt.h"
#include "screens.h"
#include <QDialog>

namespace {

template <typename T>
void screen(const char* name)
{
    registerScreen(QStringLiteral("forms\\masters\\") + QString::fromLatin1(name),
                   [] { return std::unique_ptr<QDialog>(new T); });
}

} // namespace

void registerMasterScreens()
{
    screen<mastpt>("mastpt");
    screen<mastptadd>("mastptadd");
}
