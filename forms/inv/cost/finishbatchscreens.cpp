/*
 * Registers the batch entries, batch lists and line screens under their module paths, each with a
 * factory that builds the screen and loads it before handing it over.
 */
#include "finishbatchscreens.h"
#include "invblchshow.h"
#include "invblchshowadd.h"
#include "invchemshow.h"
#include "invchemshowadd.h"
#include "invfershow.h"
#include "invfershowadd.h"
#include "invfershow_prd.h"
#include "invfershowadd_prd.h"
#include "finishlinescreen.h"
#include "screens.h"

namespace {

template <typename T>
void entry(const char* name, const char* folder = "forms\\inv\\cost\\")
{
    // Load runs on every new screen before the caller gets it, and ownership passes with the
    // unique_ptr.
    registerScreen(QLatin1String(folder) + QLatin1String(name), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        s->Load();
        return s;
    });
}

} // namespace

// The paths must equal those in the entry and module fields of the list rows.
void registerFinishBatchScreens()
{
    entry<invfershowadd>("invfershowadd");
    entry<invblchshowadd>("invblchshowadd");
    entry<invfershow>("invfershow");
    entry<invblchshow>("invblchshow");
    entry<invchemshowadd>("invchemshowadd");
    entry<invchemshow>("invchemshow");
    entry<invfershow_prd>("invfershow_prd", "forms\\inv\\cost_new\\");
    entry<invfershowadd_prd>("invfershowadd_prd", "forms\\inv\\cost_new\\");
    entry<invfershow_prd_markaadd>("invfershow_prd_markaadd", "forms\\inv\\cost_new\\");
    entry<invfershow_prd_chemadd>("invfershow_prd_chemadd", "forms\\inv\\cost_new\\");
}
