/*
 * Connects the shared start-up and menu code to the main program by filling their hook tables with
 * lambdas, then has the screen modules register themselves. Control comes back later: start-up or
 * the menu calls a hook, and the lambda forwards to the settings, the appearance store or the main
 * window. The window is looked up at the time of the call, because none needs to exist when the
 * hooks are set. Two calculation routines, for policies and for purchase TDS, are handed over in
 * the same way.
 */
#include "handlers.h"
#include "accrscreens.h"
#include "accscreens.h"
#include "accrscreens.h"
#include "csetup.h"
#include "drshow.h"
#include "drshowadd.h"
#include "memolinescreen.h"
#include "duelist.h"
#include "formscreens.h"
#include "invbkslc.h"
#include "invjetshowadd.h"
#include "finishbatchscreens.h"
#include "duechallantoinv.h"
#include "invordermgmt.h"
#include "invshow_sale_rateupd.h"
#include "invfeltrpt.h"
#include "invshowgrey_cse.h"
#include "feltmem_rptgen.h"
#include "greyrpt.h"
#include "tprdcost.h"
#include "gdgenerate.h"
#include "linkviewers.h"
#include "invrscreens.h"
#include "masterscreens.h"
#include "invshow.h"
#include "invshowgrey.h"
#include "invshowgreyadd.h"
#include "invshowadd.h"
#include "ag_invshowadd.h"
#include "ag_invshow.h"
#include "ag_invshowprdadd.h"
#include "ag_sale_xls_import.h"
#include "ag_invshowprdsipadd.h"
#include "ag_invordsrch.h"
#include "invshowpuradd.h"
#include "invshowpur.h"
#include "invshowprdadd.h"
#include "invshowprdsipadd.h"
#include "invprint.h"
#include "invreport.h"
#include "invworkbook.h"
#include "tptbillfeed.h"
#include "smssentlog.h"
#include "lgrpost.h"
#include "yrend.h"
#include "menuhooks.h"
#include "menutable.h"
#include "registry.h"
#include "startup.h"
#include "tableverify.h"
#include "utilprograms.h"
#include "util_scheduler.h"
#include "util_syncmaster.h"
#include "zavhotkey.h"
#include "zavwef.h"
#include "policies.h"
#include "insushow.h"
#include "updatelr.h"
#include "tdsview.h"
#include "tds.h"
#include "tdsshow.h"
#include "tdsshowadd.h"
#include "tdsshowlnadd.h"
#include "tdspur.h"
#include "greytotals.h"

// Runs once from main(), after the QApplication exists and progdir is set but before startup(),
// which would otherwise begin with these hooks unset.
void registerZavappHandlers()
{
    // Must stay a reference: the assignments below fill the shared table itself, and a copy would
    // be lost on return.
    StartupHandlers& h = startupHandlers();
    h.loadSettings = [] { return loadsetup(); };
    h.openAppearanceStore = [](const QString& path) { return csetupOpen(path); };
    h.settingText = [](const QString& name) { return setting(name).toText(); };
    // zavmenu() runs before the menu control loads. With no main window the second step is
    // skipped, but zavmenu() still runs.
    h.buildMenu = [] {
        zavmenu();
        if (zavwef* w = mainWindow()) w->menuControl()->load();
    };
    h.openMainWindow = [] { openMainWindow(); };
    // A caption that arrives while mainWindow() is null is dropped, not kept for a window opened
    // later.
    h.setMainCaption = [](const QString& caption) {
        if (zavwef* w = mainWindow()) w->setWindowTitle(caption);
    };
    h.removeKeyBindings = [] { removeHotKeys(); };

    MenuHooks& m = menuHooks();
    // Each call reads the setting afresh by name; no value is captured at registration. The
    // start-up table reads settings the same way, but as text.
    m.settingOn = [](const QString& name) { return setting(name).toBool(); };
    m.settingNumber = [](const QString& name) { return setting(name).toInt(); };
    // Same routine as the loadSettings hook of start-up, so a reload from the menu follows the
    // same path as the first load.
    m.reloadSettings = [] { return loadsetup(); };
    m.refreshMain = [] {
        if (zavwef* w = mainWindow()) w->refreshWindow();
    };
    m.refreshSchedules = [] {
        if (zavwef* w = mainWindow()) w->refreshSchedules();
    };

    // A key chosen from the hot-key list runs as the key itself would.
    zavhotkey::setRunner([](const QString& id) { runBoundHotKey(id); });
    // From here on the modules register what they provide. A new screen module needs its own call
    // in this list as well as its include above.
    registerFormsScreens();
    registerMasterScreens();
    registerRemoteAndUserProgramScreens();
    registerTableVerifyScreen();
    registerInvScreens();
    registerJetBatchScreens();
    registerFinishBatchScreens();
    registerInvshowScreen();
    registerInvshowgreyScreen();
    registerInvshowpurScreen();
    registerTptbillfeedScreen();
    registerInvshowgreyaddScreen();
    registerInvshowaddScreen();
    registerAgInvshowaddScreen();
    registerAgInvshowScreen();
    registerAgInvshowprdaddScreen();
    registerAgSaleXlsImportScreen();
    registerAgInvshowprdsipaddScreen();
    registerAgInvordsrchScreen();
    registerInvshowpuraddScreen();
    registerLineScreens();
    registerInvshowprdsipadd();
    registerSmsSentLogScreen();
    registerLgrPostScreen();
    registerYrendScreen();
    registerSchedulerScreens();
    registerSyncMasterScreen();
    registerAccScreens();
    registerInvReportScreens();
    registerDrshowaddScreen();
    registerDrshowScreen();
    registerMemoLineScreens();
    registerPrintScreens();
    invworkbook::registerWorkbookWriters();
    invreport::registerReportWriters();
    registerDuelistScreens();
    registerAccrScreens();
    registerFeltReportScreens();
    registerFeltMemoScreens();
    registerGreyReportScreens();
    registerQualityCostScreens();
    registerGdGenerate();
    registerLinkViewers();
    registerInsuranceScreens();
    registerUpdateLrScreen();
    registerDueChallanToInvScreen();
    registerOrderManagementScreen();
    registerRateUpdateScreen();
    registerClothStockScreens();
    // Passes the routine itself; nothing is calculated at this point.
    setPolicyBalanceRoutine(insudtl);
    registerTdsView();
    registerTdsMenu();
    registerTdsshowScreen();
    registerTdsshowaddScreen();
    registerTdsshowlnaddScreen();
    // The cast discards what tdspur returns, so the caller of this hook gets no result back.
    setPurchaseTds([](qint64 uid, const QString& header) { (void)tdspur(uid, header); });
}
