/*
 * Fills the screen registry with factories that build the account dialogs on demand by their
 * module names. Screens needing nothing from their caller go through the small template; those
 * depending on a request or a host look for it first and give no dialog when it is missing.
 * Screens with registration functions of their own are added at the end.
 */
#include "accscreens.h"
#include "accbilldue.h"
#include "accbslip.h"
#include "accbkslc.h"
#include "accbillopdue.h"
#include "accintr.h"
#include "accopbal.h"
#include "handover.h"
#include "jrnlhost.h"
#include "jrnlshow.h"
#include "jrnlshowadd.h"
#include "jrnlshowaddln.h"
#include "msg.h"
#include "voucherhosts.h"
#include "accshow.h"
#include "accshowadd.h"
#include "discfeedbulk.h"
#include "acc_bnkexcellimport.h"
#include "acc_bank_recon.h"
#include "acc_billadj.h"
#include "screens.h"
#include <QDialog>

namespace {
// T must derive from QDialog and be constructible without arguments, since the factory passes
// none.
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
    // The bill-to-bill window opens only on the request of runBillDue.
    registerScreen(kBillDueScreen, []() -> std::unique_ptr<QDialog> {
        BillDueRequest* req = pendingBillDue();
        if (!req) return nullptr;
        auto w = std::make_unique<accbilldue>(*req);
        // Loading happens during construction, which cannot return a failure, so it is asked for
        // afterwards; returning nullptr destroys the window.
        if (!w->loaded()) return nullptr;
        return w;
    });
    reg<jrnlshow>("forms\\acc\\jrnlshow");
    reg<accbkslc>("forms\\acc\\accbkslc");
    reg<jrnlshowadd>("forms\\acc\\jrnlshowadd");
    // The line screen works on the work sets of the journal entry that opened it.
    registerScreen(QStringLiteral("forms\\acc\\jrnlshowaddln"), []() -> std::unique_ptr<QDialog> {
        // The opener must have put itself in callFromForm1; anything that is not a JournalLineHost
        // is refused with a message.
        auto* host = handedOn<JournalLineHost>(handover().callFromForm1);
        if (!host) {
            msg::error(QStringLiteral("The journal line entry opens from the journal entry only"));
            return nullptr;
        }
        return std::make_unique<jrnlshowaddln>(host);
    });
    registerAccshowaddScreen();
    registerAccshowScreens();
    registerDiscfeedbulkScreen();
    registerBnkExcelImportScreen();
    registerAccbslipScreens();
    registerBankReconScreen();
    registerBillAdjScreens();
}
