#include "accscreens.h"
#include "accbillopdue.h"
#include "accintr.h"
#include "accopbal.h"
#include "screens.h"
#include <QDialog>

namespace {
template <typename T>
void reg(const char* module)
{
    registerScreen(QString::fromLatin1(module), []() -> std::unique_ptr<QDialog> { return std::make_unique<T>(); });
}
} // namespace

void registerAccScreens()
{
    reg<accopbal>("forms\\acc\\accopbal");
    reg<accopnetfed>("forms\\acc\\accopnetfed");
    reg<accbillopdue>("forms\\acc\\accbillopdue");
    reg<accintr>("forms\\acc\\accintr");
    reg<accintrfed>("forms\\acc\\accintrfed");
}
