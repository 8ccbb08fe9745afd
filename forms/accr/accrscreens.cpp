/*
 * Binds module paths, the text keys under which screens are registered, to factories for the
 * account report dialogs. registerAccrScreens does this in one pass: reg handles the plain cases,
 * separate functions register the ledger, reminder and interest screens, and two aliases cover
 * screens named by a second path. No dialog is built by reg itself; construction waits until a
 * factory is called.
 */
#include "accrscreens.h"
#include "ag_dueshow.h"
#include "annex.h"
#include "annex_grpwise.h"
#include "lgr_anex.h"
#include "due_reminder.h"
#include "book_daily_mon_bal.h"
#include "bpt.h"
#include "bpt_trial.h"
#include "bpt_trialview.h"
#include "tbl_error.h"
#include "book_daily_slip_bal.h"
#include "csh20000.h"
#include "deprichart.h"
#include "due_lgr_recon.h"
#include "duelist_billrecdtl.h"
#include "duelist_mode.h"
#include "dueshow3-mix-out.h"
#include "dueshow3.h"
#include "finbkslc.h"
#include "finbook.h"
#include "intcalc.h"
#include "jcbbuk.h"
#include "jrprpt.h"
#include "ledger.h"
#include "legentsrch.h"
#include "lgr_bal.h"
#include "lgrentrys.h"
#include "lgrsum.h"
#include "recpaycnt.h"
#include "recpayreg.h"
#include "rpt_lgr_folio_index.h"
#include "screens.h"
#include <QDialog>

namespace {
// T must derive from QDialog and have a constructor callable without arguments, or this does not
// compile. The lambda captures nothing, so each call makes a fresh dialog owned by the caller, and
// whatever T's constructor reads from the hand-over is read at opening, not at registration.
template <typename T>
void reg(const char* module)
{
    registerScreen(QString::fromLatin1(module), []() -> std::unique_ptr<QDialog> { return std::make_unique<T>(); });
}
} // namespace

// A further report needs its header above and a line here. The compiler cannot check the path
// texts, so a typing slip shows only when the screen is asked for.
void registerAccrScreens()
{
    registerLedgerScreen();
    reg<finbkslc>("forms\\accr\\finbkslc");
    reg<bpt_trial>("forms\\accr\\bpt_trial");
    reg<bpt_trialview>("forms\\accr\\bpt_trialview");
    reg<tbl_error>("forms\\accr\\tbl_error");
    reg<bpt>("forms\\accr\\bpt");
    reg<deprichart>("forms\\accr\\deprichart");
    reg<annex>("forms\\accr\\annex");
    reg<annex_grpwise>("forms\\accr\\annex_grpwise");
    reg<lgr_anex>("forms\\accr\\lgr_anex");
    reg<finbook>("forms\\accr\\finbook");
    reg<recpayreg>("forms\\accr\\recpayreg");
    reg<recpaycnt>("forms\\accr\\recpaycnt");
    reg<book_daily_mon_bal>("forms\\accr\\book_daily_mon_bal");
    reg<book_daily_slip_bal>("forms\\accr\\book_daily_slip_bal");
    reg<csh20000>("forms\\accr\\csh20000");
    reg<dueshow3>("forms\\accr\\dueshow3");
    reg<jcbbuk>("forms\\accr\\jcbbuk");
    reg<jrprpt>("forms\\accr\\jrprpt");
    reg<dueshow3_drnote>("forms\\accr\\dueshow3_drnote");
    // The path has hyphens where the class has underscores, so a key cannot simply be derived from
    // the class name.
    reg<dueshow3_mix_out>("forms\\accr\\dueshow3-mix-out");
    reg<rpt_lgr_folio_index>("forms\\accr\\rpt_lgr_folio_index");
    reg<legentsrch>("forms\\accr\\legentsrch");
    reg<lgrsum>("forms\\accr\\lgrsum");
    reg<lgr_bal_mode>("forms\\accr\\lgr_bal_mode");
    reg<lgr_bal>("forms\\accr\\lgr_bal");
    reg<lgr_bal_single>("forms\\accr\\lgr_bal_single");
    reg<lgrentrys>("forms\\accr\\lgrentrys");
    // The menu's "Entries Between Two Ledger" names the screen by another path.
    registerScreenAlias(QStringLiteral("forms\\accr\\ledger_contra_mode"), QStringLiteral("forms\\accr\\lgrentrys"));
    reg<duelist_mode>("forms\\accr\\duelist_mode");
    reg<duelist_billrecdtl>("forms\\accr\\duelist_billrecdtl");
    reg<due_lgr_recon>("forms\\accr\\due_lgr_recon");
    reg<ag_dueshow>("forms\\accr\\ag_dueshow");
    // The outstanding options name the agency's screen under agent\.
    registerScreenAlias(QStringLiteral("forms\\accr\\agent\\ag_dueshow"), QStringLiteral("forms\\accr\\ag_dueshow"));
    registerReminderScreens();
    registerIntcalcScreens();
}
