#include "finishbatchscreens.h"
#include "invblchshow.h"
#include "invblchshowadd.h"
#include "invchemshow.h"
#include "invchemshowadd.h"
#include "invfershow.h"
#include "invfershowadd.h"
#include "screens.h"

namespace {

template <typename T>
void entry(const char* name)
{
    registerScreen(QStringLiteral("forms\\inv\\cost\\") + QString::fromLatin1(name), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        s->Load();
        return s;
    });
}

} // namespace

void registerFinishBatchScreens()
{
    entry<invfershowadd>("invfershowadd");
    entry<invblchshowadd>("invblchshowadd");
    entry<invfershow>("invfershow");
    entry<invblchshow>("invblchshow");
    entry<invchemshowadd>("invchemshowadd");
    entry<invchemshow>("invchemshow");
}
