/*
 * Turns a menu id into the screen it opens. A table built once maps each id to candidate screens
 * and to values for the hand-over record; menurun finds the row, asks mayOpen where the row's
 * stage calls for it, writes those values, and runs the first screen whose conditions hold. A
 * table entry then ends with a commit on the company connection and a refresh of the main screen.
 * A running count is kept for as long as a screen is being run, and runhotkey uses it to hold one
 * key back until the outermost dispatch has ended. The setup menu takes its own shorter path
 * through the same rows.
 */
#include "dispatch.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "menuhooks.h"
#include "rights.h"
#include "screens.h"
#include "tempfiles.h"
#include <QHash>
#include <QSet>

namespace {

using Te = DispatchTerm::Test;
using Src = DispatchGive::Source;
using Stage = DispatchRow::Stage;

// The term helpers build one condition each and read nothing: settings and business type are
// looked up in holds when an entry is opened. The name stays empty here because TypeIs compares
// only the number.
DispatchTerm type(int t) { return {Te::TypeIs, {}, t}; }
DispatchTerm on(const char* s) { return {Te::On, QString::fromLatin1(s), 0}; }
DispatchTerm off(const char* s) { return {Te::Off, QString::fromLatin1(s), 0}; }
// Matches on equality only, so num("JOBSTKTYPE", 3) fails for 2 and for 4. On and Off ignore the
// number they carry.
DispatchTerm num(const char* s, int v) { return {Te::NumIs, QString::fromLatin1(s), v}; }

// A variant without terms holds in every case. It serves as the default and has to stand last in
// its row, since dispatchScreen would never get to a variant behind it.
DispatchVariant scr(const char* module) { return {{}, QString::fromLatin1(module)}; }
// All the terms of one variant must hold together. For an "or", list the module twice, as jgreyrpt
// does: JOBSTKTYPE equal to 3, or GMTRCOSTLOT on, leads to the same screen.
DispatchVariant when(QVector<DispatchTerm> terms, const char* module)
{
    return {std::move(terms), QString::fromLatin1(module)};
}

// Hands the opened id itself to the screen as menuid1. Entries that share a screen and book values
// differ only by it: challan and chtoinv both open invbkslc with S, SIP, SLI, and bankbk,
// bankrecon and bslip all pass B, BBK.
DispatchGive id() { return {QStringLiteral("menuid1"), {}, Src::MenuId}; }
DispatchGive give(const char* field, const QVariant& v) { return {QString::fromLatin1(field), v, Src::Fixed}; }
// Wraps the characters in a QString first, so the hand-over field receives a text value; flags and
// numbers go through give directly.
DispatchGive text(const char* field, const char* v) { return give(field, QString::fromLatin1(v)); }

// Book values of an inventory entry: bk1 / bksub / bkcode21, and menuid1.
QVector<DispatchGive> book(const char* bk1, const char* bksub, const char* bkcode21)
{
    // bksub and bkcode21 may differ: salinv passes SLI for both, while challan passes SIP with
    // SLI, so the two must not be merged into one argument.
    return {text("bk1", bk1), text("bksub", bksub), text("bkcode21", bkcode21), id()};
}
// Book values of an account book: bk1 / bksub.
QVector<DispatchGive> acc(const char* bk1, const char* bksub)
{
    // Leaves menuid1 out, unlike book. Account entries whose screen needs the id add it with +
    // id(), while cbkrpt and bnkrpt go without.
    return {text("bk1", bk1), text("bksub", bksub)};
}
QVector<DispatchGive> operator+(QVector<DispatchGive> a, const DispatchGive& b)
{
    // The list came in by value, so the append changes only this copy and the expression can be
    // used inline in a row.
    a << b;
    return a;
}

DispatchRow row(const char* menuid, QVector<DispatchVariant> screens, QVector<DispatchGive> gives = {})
{
    // Every row made here is of stage Table and never reloads settings. An entry that needs
    // another stage or the reload has to be written out in full, as the first rows of buildTable
    // are.
    return {QString::fromLatin1(menuid), Stage::Table, std::move(screens), std::move(gives), false};
}
DispatchRow row(const char* menuid, const char* module, QVector<DispatchGive> gives = {})
{
    // Short form for an entry with a single screen, wrapped as an unconditional variant so that
    // dispatchScreen needs no special case.
    return row(menuid, QVector<DispatchVariant>{scr(module)}, std::move(gives));
}

QVector<DispatchRow> buildTable()
{
    // The user code is marked by its source and not stored as a value: the table is built once for
    // the life of the program, whereas ctx().usercd is read by setGives at each opening.
    const DispatchGive cpswMode[] = {give("addmode21", false), {QStringLiteral("ucode21"), {}, Src::UserCode},
                                     text("runmode", "cpsw")};
    // Order inside a row decides, order between rows does not. In rdue the type tests come first,
    // so a type 5 company gets agt_duelist even with FIFO on. rptzero has no default, yet its last
    // four variants cover every mix of ORDINBALES, ORDINCONBALE and ORDREPNTYP; with the first on,
    // the second off and the third on, it opens rpt_new_ordbales. Keep such a set complete when
    // changing it, because a gap would open nothing.
    QVector<DispatchRow> t = {
        // Entries handled by the dispatcher itself
        {QStringLiteral("hotlist"), Stage::BeforeRights, {scr("forms\\pwmuhotlist")}, {}, false},
        {QStringLiteral("cpsw"), Stage::BeforeRights, {scr("forms\\pwmaddedit")},
         {cpswMode[0], cpswMode[1], cpswMode[2]}, false},
        {QStringLiteral("psetup"), Stage::Setup, {scr("forms\\setup")}, {}, true},
        {QStringLiteral("usetup"), Stage::Setup, {scr("forms\\pwmsetup")}, {}, false},
        {QStringLiteral("userprg"), Stage::Setup, {scr("forms\\userprg")}, {}, false},

        // Quick reports
        row("qreports", "forms\\invr\\quickrpt"),
        row("sumports", "forms\\invr\\rpt_mis_summs"),
        row("sumpurmis", "forms\\invr\\rpt_mis_summs_pur"),
        row("tradstkrts", "forms\\invr\\rpt_new_tgrrpts"),
        row("collbook", "forms\\invr\\registersales_with_payment"),
        row("missales", "forms\\invr\\mis_sales_trade"),
        row("missalesinc", "forms\\invr\\mis_sales_trade_incentive"),
        row("bsndsales", "forms\\invr\\registersales_billsundry_filter"),
        row("purmisrpt", "forms\\invr\\mis_purch", {id()}),

        // Masters
        row("amas", "forms\\masters\\masacc"),
        row("masacclistupd", "forms\\masters\\masacclistupd"),   // reached by id only: no menu entry
        row("schmas", "forms\\masters\\massch"),
        row("mschmas", "forms\\masters\\masmsch"),
        row("citymas", "forms\\masters\\mascity"),
        row("statmas", "forms\\masters\\masstate"),
        row("partygrp", "forms\\masters\\masagm"),
        row("agtmas", "forms\\masters\\masagt"),
        row("agtgrp", "forms\\masters\\masagtgrp"),
        row("taxmas", "forms\\masters\\mastax"),
        row("pgrpmas", "forms\\masters\\masfom"),
        row("cmpmas", "forms\\masters\\mascmp"),
        row("gdwnmas", "forms\\masters\\masgdwn"),
        row("narmas", "forms\\masters\\masnar"),
        row("tptmas", "forms\\masters\\mastpt"),
        row("bkmas", "forms\\masters\\masbook"),
        row("prdmas", {when({type(5)}, "forms\\masters\\yarn\\ag_masprd"), scr("forms\\masters\\masprd")}),
        row("prdmascost", "forms\\inv\\tprdcost"),
        row("aginvpara", "forms\\masters\\yarn\\ag_masinvpara"),
        row("cprdmas", "forms\\masters\\masconsprd"),
        row("brnchmas", "forms\\masters\\masbranch"),
        row("ratecont", "forms\\masters\\masratecont_mode"),
        row("packmas", "forms\\masters\\maspack"),
        row("chartmas", "forms\\masters\\maschartmode"),
        row("compmas", "forms\\masters\\mascompi"),
        row("tdssetup", "forms\\masters\\mastdsmanage"),
        row("unitmas", "forms\\masters\\masunit"),
        row("contract", "forms\\masters\\masCONT"),
        row("markamas", {when({on("COSTCENTER")}, "forms\\masters\\masmarka"),
                         scr("forms\\masters\\masmarka_trad")}),
        row("millmas", "forms\\masters\\masmill"),
        row("processmas", "forms\\masters\\masproc"),
        row("colourno", "forms\\masters\\mascolor"),
        row("jbom", "forms\\masters\\bom\\masjigbom"),
        row("farmabom", "forms\\masters\\bom\\masFARMAbom"),
        row("chembom", "forms\\masters\\bom\\maschembom"),
        row("chargmas", "forms\\masters\\bom\\mascharge"),
        row("etaxmas", "forms\\masters\\masetax"),
        row("agency", "forms\\masters\\masagy"),
        row("payterm", "forms\\masters\\maspayterm"),
        row("stampmas", {when({on("STAMPNEW")}, "forms\\masters\\masmarka_trad_mode"),
                         scr("forms\\masters\\masstamp")}),
        row("cstkstage", "forms\\masters\\mascstkstage"),
        row("billsundr", "forms\\masters\\masbillsundry"),
        row("yarncount", "forms\\masters\\masyarncount"),
        row("couriermas", "forms\\masters\\mascourier"),
        row("maspstk", "forms\\masters\\masproc_qlt_stktype"),

        // Inventory
        row("tproddata", "forms\\inv\\inv_production_mode", {id()}),
        row("agimpsale", {when({type(5)}, "forms\\inv\\yarn\\ag_sale_xls_import"),
                          scr("forms\\inv\\agent\\agt_sale_xls_import")}),
        row("drnotedeal", "forms\\inv\\invbkslc", book("O", "SDR", "SDR")),
        row("crdrdealer", "forms\\inv\\invshow_crdrentmode", book("O", "SCR", "SCR")),
        row("drndealer", "forms\\inv\\invshow_crdrentmode", book("O", "SCD", "SCD")),
        row("ffpdiscvch", "forms\\inv\\invbkslc", book("O", "DVC", "SCR")),
        row("partycrdr", "forms\\inv\\invbkslc", book("O", "PCR", "PCR")),
        row("supcrn", "forms\\inv\\invbkslc", book("O", "PDR", "PDR")),
        row("insudtls", "forms\\inv\\insushow", {id()}),
        row("jgreyrpt", {when({num("JOBSTKTYPE", 3)}, "forms\\inv\\invbkslc_job_report"),
                         when({on("GMTRCOSTLOT")}, "forms\\inv\\invbkslc_job_report"),
                         scr("forms\\inv\\invgrey_meter_rpt_mode")},
            {id()}),
        row("salinv", "forms\\inv\\invbkslc", book("S", "SLI", "SLI")),
        row("challan", "forms\\inv\\invbkslc", book("S", "SIP", "SLI")),
        row("incombill", "forms\\inv\\invbkslc", book("P", "PUR", "PUR")),
        row("greysouda", "forms\\inv\\invbkslc", book("P", "PSD", "PSD")),
        row("salessouda", "forms\\inv\\invbkslc", book("S", "SSD", "SSD")),
        row("pchallan", "forms\\inv\\invbkslc", book("P", "PIC", "PUR")),
        row("partyjob", "forms\\inv\\invbkslc", book("O", "PJR", "PJR")),
        row("goodsdesp", "forms\\inv\\invbkslc", book("O", "PGD", "PGD")),
        row("greyreturn", "forms\\inv\\invbkslc", book("O", "PGR", "PGR")),
        row("opstk", "forms\\inv\\invbkslc", book("O", "POP", "POP")),
        row("phrrec", "forms\\inv\\invbkslc", book("O", "PHR", "PHR")),
        row("tradgrec", "forms\\inv\\invshow_tgr_tgi_mode"),
        row("zeroasso", "forms\\inv\\invbkslc", book("O", "PZR", "PZR")),
        row("shichl", "forms\\inv\\invbkslc", book("O", "SHI", "SHI")),
        row("chtoinv", "forms\\inv\\invbkslc", book("S", "SIP", "SLI")),
        row("gwdisu", "forms\\inv\\invbkslc", book("O", "PTI", "PTI")),
        row("gwd_ret", "forms\\inv\\invbkslc", book("O", "OGR", "OGR")),
        row("tfltrpt", "forms\\inv\\invbkslc", book("S", "FLR", "SLI")),
        row("chemopb", "forms\\inv\\invbkslc", book("O", "POB", "POB")),
        row("gwdrec", "forms\\inv\\invbkslc", book("O", "PTR", "PTR")),
        row("unitgd", "forms\\inv\\invbkslc", book("O", "PGU", "PGU")),
        row("foldreg", "forms\\inv\\invbkslc", book("O", "FIS", "FIS")),
        row("foldrec", "forms\\inv\\invbkslc", book("O", "FGR", "FGR")),
        row("tgatepass", "forms\\inv\\inv_gatepass_bkslc", book("O", "GPS", "GPS")),
        row("ggatepass", "forms\\inv\\inv_gatepass_bkslc", book("O", "GGP", "GGP")),
        row("ggaterec", "forms\\inv\\inv_gatepass_bkslc", book("O", "GPR", "GPR")),
        row("ggaterpt", "forms\\invr\\register_cgpass_rpts"),
        row("procbatch", "forms\\inv\\cost\\invunitslc", {id()}),
        row("unitch", "forms\\inv\\cost\\invunitslc", {id()}),
        row("tjcsent", "forms\\inv\\invbkslc_cse_job", book("O", "CSE", "CSE")),
        row("chembatch", "forms\\inv\\cost\\invchemshow", {id()}),
        row("supothret", "forms\\inv\\invbkslc", book("O", "POR", "POR")),

        // Account books
        row("chqbook", "forms\\acc\\acc_chqbkslc", acc("B", "BNK") + id()),
        row("billadj", "forms\\acc\\accbkslc", acc("C", "ADJ") + id()),
        row("cashbk", "forms\\acc\\accbkslc", acc("C", "CBK") + id()),
        row("bankbk", "forms\\acc\\accbkslc", acc("B", "BBK") + id()),
        row("bankrecon", "forms\\acc\\accbkslc", acc("B", "BBK") + id()),
        row("cbkvchreg", "forms\\acc\\acc_rec_draftnoon", {id()}),
        row("bslip", "forms\\acc\\accbkslc", acc("B", "BBK") + id()),
        row("jrnbvc", "forms\\acc\\accbkslc", acc("J", "JBK") + id()),
        row("cbkrpt", "forms\\accr\\finbkslc", acc("C", "CBK")),
        row("bnkrpt", "forms\\accr\\finbkslc", acc("B", "BBK")),
        row("recpaycnt", "forms\\accr\\recpaycnt"),   // reached by id only: no menu entry
        row("acopb", "forms\\acc\\accopbal"),
        row("lfno", "forms\\acc\\accintr"),
        row("advdep", "forms\\acc\\acc_advdep", {id()}),

        // Financial reports
        row("lgr", "forms\\accr\\ledger"),
        row("lgrsum", "forms\\accr\\lgrsum"),
        row("lgrschsum", "forms\\accr\\acc_sch_mon_dr_cr_list"),
        row("lgr_bal", "forms\\accr\\lgr_bal_mode"),
        row("rdue", {when({type(5)}, "forms\\accr\\agent\\agt_duelist"),
                     when({type(7)}, "forms\\accr\\agent\\agt_duelist"),
                     when({on("FIFO")}, "forms\\accr\\dueshow_firm_fifo"),
                     scr("forms\\accr\\duelist_type")},
            {give("rcvbl21", true)}),
        row("reminder", "forms\\accr\\due_reminder", {give("rcvbl21", true)}),
        row("pdue", "forms\\accr\\duelist", {give("rcvbl21", false)}),
        row("tbal", "forms\\accr\\bpt_trial", {give("istb1", true), text("lsch1", ""), text("rsch1", "")}),
        row("anx", "forms\\accr\\bpt_trial", {give("istb1", false), give("asch21", 0), text("grp21", ""),
                                              text("lsch1", "X"), text("rsch1", "X")}),
        row("anxgrp", "forms\\accr\\annex_grpwise", {give("istb1", false), give("asch21", 0), text("grp21", ""),
                                                     text("lsch1", "X"), text("rsch1", "X")}),
        row("trd", "forms\\accr\\bpt_trial", {give("istb1", false), text("lsch1", "C"), text("rsch1", "C")}),
        row("pl", "forms\\accr\\bpt_trial", {give("istb1", false), text("lsch1", "D"), text("rsch1", "D")}),
        row("bs", "forms\\accr\\bpt_trial", {give("istb1", false), text("lsch1", "A"), text("rsch1", "B")}),
        row("jcbbuk", "forms\\acc\\accbkslc", {id(), text("bk1", "C"), text("bksub", "CBK")}),
        row("jrnrpt", "forms\\accr\\jrprpt", {text("lsch1", "A"), text("rsch1", "B")}),
        row("intcalc", "forms\\accr\\intcalc_mode"),
        row("depcht", "forms\\accr\\deprichart"),
        row("payrec", "forms\\accr\\duelist_mode"),
        row("salaryloan", "forms\\accr\\loan\\loan_manage", {id()}),
        row("towlgr", "forms\\accr\\ledger_contra_mode"),
        row("entsrch", "forms\\accr\\legentsrch"),
        row("lfolio", "forms\\accr\\rpt_lgr_folio_index"),

        // Inventory reports
        row("foldstkrpt", "forms\\invr\\stkrpts_fold"),
        row("stkrpt", {when({on("COSTCENTER")}, "forms\\invr\\cost\\stk_cost_rpts"),
                       when({num("JOBSTKTYPE", 2)}, "forms\\invr\\stkrpts_jobmethod2"),
                       scr("forms\\invr\\stkrpts")}),
        row("clothStagRpt", "forms\\invr\\stkrpts_jcstkrpts"),
        row("salana", {when({type(5)}, "forms\\invr\\ag_rptsalesana"),
                       when({type(7), num("agsoftrptno", 1)}, "forms\\invr\\agent\\agt_rptsalesanalysis"),
                       when({type(7)}, "forms\\invr\\agent_brask\\agt_brask_rptsalesana"),
                       scr("forms\\invr\\rptsalesanalysis")}),
        row("purana", "forms\\invr\\rptpuranalysis"),
        row("vatcnt", "forms\\invr\\vatcnt"),
        row("invchklst", "forms\\invr\\rptinvcheck"),
        row("aregs", "forms\\invr\\acregister"),
        row("rptzero", {when({type(5)}, "forms\\invr\\agent\\agt_rptordduedispatch"),
                        when({type(7)}, "forms\\invr\\agent\\agt_rptordduedispatch"),
                        when({off("ORDINBALES")}, "forms\\invr\\rptzeroasort"),
                        when({on("ORDINBALES"), on("ORDINCONBALE")}, "forms\\invr\\rptzeroasort"),
                        when({on("ORDINBALES"), off("ORDINCONBALE"), on("ORDREPNTYP")},
                             "forms\\invr\\rpt_new_ordbales"),
                        when({on("ORDINBALES"), off("ORDINCONBALE"), off("ORDREPNTYP")},
                             "forms\\invr\\rptordbales")}),
        row("rptpslip", "forms\\invr\\rptpslip"),
        row("formmgmt", {when({type(5)}, "forms\\invr\\sale_formmanage"), scr("forms\\invr\\formmnage")}),
        row("rptlr", "forms\\invr\\rptlr"),
        row("rptgd", "forms\\invr\\rptgd"),
        row("tdsmanage", "forms\\inv\\tds"),
        row("rptinsu", "forms\\invr\\rptinsuranceregister"),
        row("costrpt", {when({on("COSTWITHTRADE")}, "forms\\invr\\costreport_trade"),
                        scr("forms\\invr\\cost\\costreports")}),
        row("chemstk", {when({on("GDWNSTK")}, "forms\\invr\\stkrptchem_gdwn"), scr("forms\\invr\\stkrptchem")}),
        row("mtrrpt", "forms\\invr\\rpt_mtr_rptmode"),
        row("fltrpts", {when({type(4)}, "forms\\invr\\fltrpts"), scr("forms\\invr\\feltmem_rpts")}),
        row("fltrptadd", "forms\\inv\\invbkslc", book("S", "FMEMRPT", "SLI")),
        row("courierdtl", "forms\\invr\\inv_courier_mode"),
        row("sampdata", "forms\\inv\\inv_samplebkslc", {id()}),

        // Utilities
        row("spcact", "forms\\util\\spact"),
        row("dbackup", "forms\\backup"),
        row("drestore", "forms\\restore"),
        row("reclgr", "forms\\util\\lgrPost"),
        row("yend", "forms\\util\\yrend"),
        row("vfiles", "forms\\util\\tableverify"),
        row("tsch", "forms\\util\\util_scheduler"),
        row("massync", "forms\\util\\util_syncmaster"),

        // Mobile SMS and GST
        row("sendsms", {when({type(7)}, "forms\\util\\sms_send_agt"), scr("forms\\util\\sms_send_mode")}),
        row("sendsmsc", "forms\\util\\sms_send_custom"),
        row("gstcomp", "forms\\gst\\gstrpts"),

        // YARN
        row("yarnsouda", "forms\\inv\\invbkslc", book("O", "YSD", "YSD")),
        row("yarndorec", "forms\\inv\\invbkslc", book("O", "YDR", "YDR")),
        row("yarndoisu", "forms\\inv\\invbkslc", book("O", "YDI", "YDI")),
        row("yarnbrdore", "forms\\inv\\invshowyarn_doissue_conf"),
        row("ysaudarpt", "forms\\invr\\rpt_yarn_sauda_rpt"),
        row("ydoishrpt", "forms\\invr\\rpt_yarn_issue_rpt"),
        row("ydoishrpt2", "forms\\invr\\rpt_yarn_issue_rpt_2"),
        row("ydomasrpt", "forms\\invr\\rpt_yarn_do_mas_reg"),
        row("ydoretrpt", "forms\\invr\\rpt_yarn_do_ret_reg"),
        row("ygreychreg", "forms\\invr\\registersaleschallan_grey_kf"),
    };
    return t;
}

bool holds(const DispatchTerm& t)
{
    // Nothing is cached here, so a changed setting counts from the next opening without rebuilding
    // the table.
    switch (t.test) {
    case Te::TypeIs: return ctx().busstype == t.value;
    case Te::On: return menuSettingOn(t.name);
    case Te::Off: return !menuSettingOn(t.name);
    case Te::NumIs: return menuSettingNumber(t.name) == t.value;
    }
    // Reached only by a test value outside the four cases; the term then fails and its variant is
    // passed over.
    return false;
}

QString trimRight(const QString& s)
{
    // Only the right end is cut: "lgr  " finds the ledger row, " lgr" does not. An id of blanks
    // alone becomes the empty text.
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

void setGives(const DispatchRow& row, const QString& menuid)
{
    // Writes just the fields the row lists, in their order, so a field listed twice would keep the
    // later value. Other fields are left as they are: trd sets lsch1 and rsch1 but does not touch
    // grp21, which anx does set. It has to run before openRow, or the screen would start without
    // its values.
    HandOver& h = handover();
    for (const DispatchGive& g : row.gives) {
        switch (g.source) {
        case Src::Fixed: h.set(g.field, g.value); break;
        case Src::MenuId: h.set(g.field, menuid); break;
        case Src::UserCode: h.set(g.field, ctx().usercd); break;
        }
    }
}

// Opens the screen the row chooses; nothing when no variant holds.
void openRow(const DispatchRow& row)
{
    // The choice is made at this moment from the current settings, after the row's values were
    // handed over.
    const QString module = dispatchScreen(row);
    if (!module.isEmpty()) runScreen(module);
}

// Commits what the task left open and starts the next one in automatic-commit mode; failures
// are not reported. A transaction left open by a screen is logged, since its work was saved by
// this commit rather than by the screen's own.
void closingStep(const QString& menuid, const DispatchRow* row)
{
    // Without a company connection there is nothing to log or commit, but the main screen is still
    // refreshed below.
    if (Connection* c = Connection::get(ctx().compcn)) {
        // The connection's own depth is asked first; only when it is 0 does a query go to the
        // server, which catches a transaction that the depth does not show.
        const bool open = c->transactionDepth() > 0
            || c->scalar(QStringLiteral("SELECT @@in_transaction")).toInt() == 1;
        // Only the log entry depends on this. The commit after it runs in either case, and it must
        // come second, since afterwards the open transaction could no longer be detected.
        if (open)
            createlog(QStringLiteral("Menu %1 (%2): the screen left a transaction open; committed")
                          .arg(menuid, row ? dispatchScreen(*row) : QStringLiteral("no screen")));
        (void)c->commitAll();
    }
    if (menuHooks().refreshMain) menuHooks().refreshMain();
}

// Number of dispatches now under way, nested ones included: a menurun called from inside a screen
// raises it from 1 to 2. It is a plain counter without a lock, so dispatches have to start from
// one thread.
int g_running = 0;
// Holds at most one waiting id; empty means that none waits.
QString g_pendingHotKey;

// A dispatch runs while its scope lives. The working values it changes (the authorising user
// and the hand-over record) are its own: when it ends, its caller's come back, so a hot key run
// inside an open screen leaves that screen's later save its own authoriser.
struct RunningScope {
    // The two scope members are built before this count goes up, and on leaving the count goes
    // down before they are destroyed. Counting in the constructor and destructor keeps the number
    // balanced on every early return in dispatch.
    RunningScope() { ++g_running; }
    ~RunningScope() { --g_running; }
    AuthUserScope m_auth;
    HandOverScope m_handover;
};

void dispatch(const QString& menuidIn)
{
    // The trimmed id is used from here on, so the rights test, menuid1 and the log all see the
    // same text.
    const QString menuid = trimRight(menuidIn);
    // Must outlive the screen and the closing step: a hot key pressed during either finds the
    // count above 0 and waits. This relies on runScreen returning only once the screen is
    // finished.
    RunningScope running;
    const DispatchRow* row = dispatchRow(menuid);

    // These entries (hotlist and cpsw) return before the rights test, and also skip the autogen21
    // reset and the closing commit.
    if (row && row->stage == Stage::BeforeRights) {
        setGives(*row, menuid);
        openRow(*row);
        return;
    }

    // An id without a row is tested as well. A refusal ends the dispatch here, with no commit and
    // no refresh.
    if (!mayOpen(menuid)) return;

    if (row && row->stage == Stage::Setup) {
        setGives(*row, menuid);
        openRow(*row);
        // The reload follows the screen so that values changed there are picked up. Among the rows
        // only psetup asks for it.
        if (row->reloadSettings && menuHooks().reloadSettings) menuHooks().reloadSettings();
    } else {
        // Cleared ahead of setGives, so a row that lists autogen21 among its values would still
        // have its way.
        handover().autogen21 = 0;
        if (row) {
            setGives(*row, menuid);
            openRow(*row);
        }
    }
    // Runs for setup entries and for ids without a row too; in the latter case no screen was
    // opened and the log names "no screen".
    closingStep(menuid, row);
}

// Runs the hot key that waited for the dispatch that just ended.
void runPendingHotKey()
{
    // With a dispatch still under way the loop does nothing, which leaves the key for the
    // outermost caller.
    while (g_running == 0 && !g_pendingHotKey.isEmpty()) {
        const QString next = g_pendingHotKey;
        // Cleared before the run on purpose. runMenuId comes back into this function through
        // menurun, and a key still stored would be started again without end.
        g_pendingHotKey.clear();
        runMenuId(next);
    }
}

} // namespace

const QVector<DispatchRow>& dispatchTable()
{
    // Built at the first call and never changed afterwards, so the row pointers that dispatchRow
    // hands out stay valid until the program ends.
    static const QVector<DispatchRow> t = buildTable();
    return t;
}

const DispatchRow* dispatchRow(const QString& menuid)
{
    // Maps each id to its position in the table. The match is exact in upper and lower case
    // (clothStagRpt), and if an id were listed twice the later row would replace the earlier one.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> m;
        const QVector<DispatchRow>& t = dispatchTable();
        for (int i = 0; i < t.size(); ++i) m.insert(t[i].menuid, i);
        return m;
    }();
    const auto it = index.constFind(trimRight(menuid));
    // A null result is an ordinary outcome that callers must handle: dispatch goes on without a
    // screen.
    return it == index.constEnd() ? nullptr : &dispatchTable()[*it];
}

QString dispatchScreen(const DispatchRow& row)
{
    // First match wins. For salana with type 7, agsoftrptno 1 gives agt_rptsalesanalysis, and any
    // other number falls through to agt_brask_rptsalesana.
    for (const DispatchVariant& v : row.screens) {
        bool all = true;
        for (const DispatchTerm& t : v.when)
            if (!holds(t)) { all = false; break; }
        if (all) return v.module;
    }
    // The empty text means that no variant held; openRow then runs nothing.
    return {};
}

QStringList dispatchModules()
{
    QStringList out;
    // Many rows share a screen, invbkslc above all, so the set keeps each module to one entry
    // while the list keeps the order of first appearance.
    QSet<QString> seen;
    for (const DispatchRow& r : dispatchTable())
        for (const DispatchVariant& v : r.screens)
            if (!seen.contains(v.module)) {
                seen.insert(v.module);
                out << v.module;
            }
    // remoteadd is opened by setupDispatch for rmtsetup without a table row, so it has to be added
    // by hand, as would any further screen opened that way.
    for (const char* m : {"forms\\remoteadd"})
        if (!seen.contains(QString::fromLatin1(m))) out << QString::fromLatin1(m);
    return out;
}

void menurun(const QString& menuid)
{
    // The running scope lives inside dispatch and has ended when this returns. That is why the
    // waiting key is run from here: inside dispatch the count would still be above 0 and the key
    // would stay put.
    dispatch(menuid);
    runPendingHotKey();
}

void menurun_trade(const QString& menuid)
{
    // Same path as menurun, so the mode test in runMenuId leads to the same result on both
    // branches.
    menurun(menuid);
}

void runMenuId(const QString& menuid)
{
    if (ctx().cmpsoftmode == 2)
        menurun_trade(menuid);
    else
        menurun(menuid);
}

bool dispatchRunning()
{
    return g_running > 0;
}

void runhotkey(const QString& menuid)
{
    // Both ends are trimmed here, whereas dispatch cuts only the right end; a key's id may
    // therefore carry leading blanks.
    const QString id = menuid.trimmed();
    if (id.isEmpty()) return;
    // Example: with salinv open, pressing the key for lgr and then the one for tbal stores lgr and
    // drops tbal; lgr opens once salinv has closed and its closing step is done.
    if (g_running > 0) {
        // One key waits; further keys pressed inside the same screen are dropped.
        if (g_pendingHotKey.isEmpty()) g_pendingHotKey = id;
        return;
    }
    runMenuId(id);
}

namespace {

void setupDispatch(const QString& menuid)
{
    const MenuHooks& hooks = menuHooks();
    // Counts as a dispatch like any other, so keys pressed in a setup screen wait. Being a
    // function of its own lets this scope end before setupmenu looks for a waiting key.
    RunningScope running;
    // cpsw has no test; the other entries take the menu's own.
    if (menuid != u"cpsw" && !mayOpen(menuid)) return;
    // This id has no table row and works only from the setup menu; through menurun it would pass
    // the rights test and open no screen.
    if (menuid == u"rmtsetup") {
        runScreen(QStringLiteral("forms\\remoteadd"));
    } else if (menuid == u"psetup" || menuid == u"usetup" || menuid == u"cpsw" || menuid == u"userprg") {
        // Used without a null test because the four ids accepted above all have rows. Removing or
        // renaming one of those rows means changing this condition as well.
        const DispatchRow* row = dispatchRow(menuid);
        setGives(*row, menuid);
        openRow(*row);
        // Unlike dispatch, this path ends here: no closing commit and no refresh of the main
        // screen follow.
        if (row->reloadSettings && hooks.reloadSettings) hooks.reloadSettings();
    }
}

} // namespace

void setupmenu(const QString& menuid)
{
    const MenuHooks& hooks = menuHooks();
    // The hook is optional. The bar is hidden while the setup screen runs.
    if (hooks.showSetupBar) hooks.showSetupBar(false);
    setupDispatch(trimRight(menuid));
    // Reached after a refused or unknown id too, so the bar does not stay hidden. It returns
    // before a waiting hot key opens its own screen.
    if (hooks.showSetupBar) hooks.showSetupBar(true);
    runPendingHotKey();
}
