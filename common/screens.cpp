/*
 * Maps module paths to factories and opens screens through them. Every path is first turned into a
 * key, so registration, aliases and lookups meet on the same text. A lookup tries the path's own
 * factory and then that of its alias; makeScreen hands the dialog to the caller, while runScreen
 * also runs it and explains a missing one. The fixed set of outside paths only chooses the wording
 * of that message and does not stop a registered screen from opening.
 */
#include "screens.h"
#include "msg.h"
#include <QDialog>
#include <QHash>
#include <QSet>

namespace {

// The one normal form of a path: " Forms/Inv/TcsShow " becomes "forms\inv\tcsshow". Anything
// stored in or looked up from the tables here has to pass through it, or equal paths would miss
// each other.
QString keyOf(const QString& module)
{
    QString k = module.trimmed().toLower();
    k.replace(u'/', u'\\');
    return k;
}

// The table is created at the first call, so a registration made during the start-up of another
// source file finds it ready, whatever the order in which the files are initialised.
QHash<QString, ScreenFactory>& factories()
{
    static QHash<QString, ScreenFactory> f;
    return f;
}

// Screens the menu names for which the system holds no description of their own.
const QSet<QString>& outside()
{
    // Filled once, at the first call, and constant afterwards. The entries pass through keyOf like
    // the paths they are compared with, so a new entry may be written in either slash style; a
    // repeated one does no harm in a set.
    static const QSet<QString> s = [] {
        QSet<QString> m;
        for (const char* p : {
                 "forms\\masters\\masstate", "forms\\masters\\mascourier",
                 "forms\\invr\\rpttds_tpt_rcm_reg", "forms\\invr\\rpttcs_checkregister", "forms\\inv\\tcsshow",
                 "forms\\invr\\rpttcs_deposite_detail", "forms\\invr\\rpttcs_checkregister_purchase",
                 "forms\\invr\\rpttcs_checkregister_purchase_bill",
                 "forms\\masters\\masratecont_mode",
                 "forms\\masters\\masmarka_trad", "forms\\masters\\masmarka_trad_add", "forms\\masters\\masmill",
                 "forms\\masters\\masmarka_trad_mode", "forms\\masters\\masbillsundry",
                 "forms\\masters\\masyarncount", "forms\\masters\\masproc_qlt_stktype",
                 "forms\\acc\\acc_chqbkslc", "forms\\acc\\acc_rec_draftnoon", "forms\\acc\\acc_advdep",
                 "forms\\acc\\accchqmode", "forms\\acc\\acc_bnkvchprint", "forms\\acc\\acc_payvchprint",
                 "forms\\acc\\acc_bslip_print",
                 "forms\\acc\\acc_search",
                 "forms\\inv\\inv_samplebkslc",
                 "forms\\inv\\inv_production_mode", "forms\\inv\\invshow_tgr_tgi_mode",
                 "forms\\invr\\rpt_new_ordbales", "forms\\inv\\inv_gatepass_bkslc",
                 "forms\\invr\\register_cgpass_rpts", "forms\\invr\\inv_courier_mode",
                 "forms\\accr\\acc_sch_mon_dr_cr_list",
                 "forms\\accr\\loan\\loan_manage",
                 "forms\\invr\\costreport_trade",
                 "forms\\invr\\cost\\registerjetjig_detailed", "forms\\invr\\cost\\registerjetjig_detailed_mas",
                 "forms\\invr\\cost\\registerjetjig_master", "forms\\invr\\cost\\rptmissingreportno", "forms\\invr\\agt_rptsales_reg",
                 "forms\\accr\\finbook_excel_statement", "forms\\accr\\finbook_payrecreg",
                 "forms\\accr\\finbook_pay_conf_letter", "forms\\accr\\fin_tds_recpayreg",
                 "forms\\accr\\finbook_paymentpaidreg", "forms\\accr\\finbook_paid_conf_letter",
                 "forms\\accr\\finbook_recpay_reg_manual", "forms\\accr\\finbook_plain_statement",
                 "forms\\invr\\stkrpts_jobmethod2",
                 "forms\\invr\\stkrpts_fold",
                 "forms\\invr\\stkjobrpt_lot_wise", "forms\\invr\\stkjobrpt_unit2_in_out_reg",
                 "forms\\invr\\stkrpts_pjr_ch_pending", "forms\\invr\\stkrpts_pjr_mtrrpt_pending",
                 "forms\\invr\\stkprocess_inch_party2partycheck", "forms\\invr\\stkprocess_lot2lotreg",
                 "forms\\invr\\rpt_new_tgrrpts", "forms\\gst\\gstrpts",
                 "forms\\invr\\registersales_billsundry_filter",
                 "forms\\invr\\registersaleschallan_grey_kf", "forms\\invr\\mis_purch",
                 "forms\\invr\\vat07adetail_taxwise", "forms\\invr\\vat08summ",
                 "forms\\invr\\registerslip_grey_dispatch",
                 "forms\\invr\\rpt_mis_summs_pur", "forms\\invr\\rpt_mis_summs",
                 "forms\\invr\\mis_sales_trade", "forms\\invr\\mis_sales_trade_incentive",
                 "forms\\invr\\agent\\agt_rptordduedispatch",
                 "forms\\inv\\invshowyarn_doissue_conf", "forms\\invr\\rpt_yarn_sauda_rpt",
                 "forms\\invr\\rpt_yarn_do_mas_reg", "forms\\invr\\rpt_yarn_issue_rpt",
                 "forms\\invr\\rpt_yarn_issue_rpt_2", "forms\\invr\\rpt_yarn_do_ret_reg",
                 "forms\\util\\sms_send_mode", "forms\\util\\sms_send_agt",
                 "forms\\util\\sms_send_custom", "forms\\inv\\invshow_folding",
                 "forms\\inv\\invshowyarn_souda", "forms\\inv\\invshowyarn_dorec",
                 "forms\\inv\\invshowyarn_doissue",
                 "forms\\inv\\inv_order_msg",
                 "forms\\acc\\accbilldue_multiacs",
                 "forms\\inv\\invshowprdadd_out_inward_list",
                 "forms\\masters\\masacc_histadl", "forms\\inv\\invewaybill_bulk_upd",
                 "forms\\inv\\invshowadd_consinment", "forms\\inv\\invshowadd_supplyfrom",
                 "forms\\inv\\invlrupdate_bulk", "forms\\inv\\update_tptx",
                 "forms\\inv\\invsearch_bn_by_ord", "forms\\inv\\invshow_sal_userlog",
                 "forms\\inv\\drshow_bulk_settle",
                 // Report screens of the outstanding options that the system does not describe.
                 "forms\\accr\\agent\\agt_dueshow", "forms\\accr\\dueshow4_qlt", "forms\\accr\\dueshow5_qlt",
                 "forms\\accr\\dueshow3-mix-out_qlt", "forms\\accr\\dueshow7_monsum",
                 "forms\\accr\\dueshow8-mix-out_qlt", "forms\\accr\\dueshow9_qlt",
                 "forms\\accr\\dueshow3-mix-out_qlt_style10", "forms\\accr\\dueshow11",
                 // The bill-wise reports menu's screens that the system does not describe.
                 "forms\\accr\\duelist_billrecdtl_ag_agt", "forms\\accr\\intcalc_debtors_billtobill",
                 "forms\\accr\\intcalc_debtors_securegister", "forms\\accr\\dueshow_only_part",
                 "forms\\accr\\dueshow_debtors_trndtl", "forms\\accr\\dueshow_debtors_trndtl_commission",
                 "forms\\accr\\dueshow_billtobill_trndtl",
                 "forms\\inv\\link_pjrdetail", "forms\\inv\\inv_readpeakwtupd", "forms\\inv\\invpjr_settel_cse",
                 // Screens the grey voucher list opens whose content the system leaves open.
                 "forms\\inv\\invshowgrey_gd_popl_settel", "forms\\inv\\invpjr_settel",
                 "forms\\inv\\inv_grey_pjr_shortexcess_upd", "forms\\inv\\invshowgrey_pjr_party_ch_stat",
                 "forms\\inv\\invlrupdate_bulk_grey", "forms\\inv\\invshow_sale_rateupd_puc_only",
                 // The cloth stock list's advanced search.
                 "forms\\inv\\invshowgrey_cse_search",
                 // Targets of the L.R. reports menu whose content the system leaves open.
                 "forms\\invr\\rptlrcheck_register", "forms\\invr\\rptsrvtaxreg_billchk", "forms\\invr\\rptlr_cost",
                 "forms\\invr\\rptlr_sorvel", "forms\\invr\\rptlr_settel_can_reg", "forms\\invr\\rptlr_cost_monthly_qlt_summ",
                 // Targets of the transport reports menu whose content the system leaves open.
                 "forms\\invr\\rptsalestptwise_unitwise", "forms\\invr\\rptsalestptwise_job_desp",
                 // Targets of the G.D. reports menu whose content the system leaves open.
                 "forms\\invr\\rptgdpartywise-recdtl", "forms\\invr\\rptgdpartywise_isuregister",
                 "forms\\invr\\rptgdpartywise_recregister", "forms\\invr\\rptgd_isuregister",
                 // The felt memo reports menu's party/product summary.
                 "forms\\invr\\feltmem_masprd",
                 // Targets of the sales and purchase analysis menus, the marka-wise menu and the
                 // party-wise analysis whose content the system leaves open.
                 "forms\\invr\\rptsalesagtgrpwise", "forms\\invr\\rptsalesareawise", "forms\\invr\\rptsalescontwise",
                 "forms\\invr\\rpt_200000_sale_and_cash", "forms\\accr\\dueshow3_bn_os_list",
                 "forms\\invr\\rptsales_bn_wise_reg", "forms\\invr\\registergrey_souda_sales",
                 "forms\\invr\\anagreypur_mas_rate", "forms\\invr\\registergrey_souda", "forms\\invr\\rptpurana_agt",
                 "forms\\invr\\rptpurana_drhead_mas_sum", "forms\\invr\\rptpurana_grey_lot_srch",
                 "forms\\invr\\rpt_grey_inward_stk", "forms\\invr\\rpt_pur_tptlrreg", "forms\\invr\\rpt_grey_inward_sale_reg",
                 "forms\\invr\\rptpurana_mon", "forms\\invr\\anamachine_cprd_pur", "forms\\invr\\rptpurana_partywise",
                 "forms\\invr\\rpt_pur_masbalesumm",
                 "forms\\invr\\rptsalescost_unit_qlt_sum", "forms\\invr\\rptsalesmarkawise_partyprdrate",
                 "forms\\invr\\rptsalespartywise_mon_sal",
                 // Targets of the cost-centre stock reports menu whose content the system leaves open.
                 "forms\\invr\\cost\\stkrpts_pjr_ch_pending", "forms\\invr\\cost\\stkrpts_pjr_mtrrpt_pending",
                 "forms\\invr\\cost\\stk_cost_process_summary", "forms\\invr\\cost\\stkprocesslgr_cost",
                 "forms\\invr\\cost\\stkstagelgr_cost", "forms\\invr\\cost\\stkstage_mas_sum_cost",
                 "forms\\invr\\cost\\rpt_pjr_lot_outwardlist", "forms\\invr\\cost\\stkstage_all_mas_sum_cost",
                 "forms\\invr\\cost\\stk_cost_greysummaryparty_lgr_allqlt", "forms\\invr\\cost\\rpt_cost_stagereg_g2pack",
                 "forms\\invr\\cost\\rpt_cost_stagereg", "forms\\invr\\cost\\rpt_pjr_lot_stage_greyoutward",
                 "forms\\invr\\cost\\rpt_pjr_lot_error_unitchallan", "forms\\invr\\cost\\rpt_cost_error_batch_list",
                 // The godown-wise consumable menu's receipt register and issue analysis.
                 "forms\\invr\\registergdwnrec", "forms\\invr\\rptpur_issue_ana",
                 // The dyeing batch list's print and advance search, whose content the system leaves open.
                 "forms\\inv\\cost\\invjetshow_print", "forms\\inv\\cost\\invjetshow_search"})
            m.insert(keyOf(QString::fromLatin1(p)));
        return m;
    }();
    return s;
}

// Maps the key of an alias to the key of the screen it stands for. It is kept apart from the
// factories, so an alias can be recorded before its target is registered.
QHash<QString, QString>& aliases()
{
    static QHash<QString, QString> a;
    return a;
}

// The factory of a module path, through its alias when it has none of its own.
const ScreenFactory* factoryOf(const QString& module)
{
    // The path's own entry wins over an alias, and only one alias step is followed: with a naming
    // b and b naming c, a lookup of a finds the factory of b or nothing, never that of c.
    QString k = keyOf(module);
    auto it = factories().constFind(k);
    if (it == factories().constEnd()) {
        const auto a = aliases().constFind(k);
        if (a != aliases().constEnd()) it = factories().constFind(*a);
    }
    // An empty function counts as no screen, since calling one would throw. The pointer leads into
    // the table itself, so it must be used before the table changes; the callers here use it at
    // once and do not keep it.
    return it == factories().constEnd() || !*it ? nullptr : &*it;
}

} // namespace

// The target is looked up when a screen is opened and not here, so the order of registration does
// not matter. A second alias for the same module replaces the first.
void registerScreenAlias(const QString& module, const QString& sameAs)
{
    aliases().insert(keyOf(module), keyOf(sameAs));
}

void registerScreen(const QString& module, ScreenFactory factory)
{
    // A second registration under the same key replaces the earlier factory without notice.
    factories().insert(keyOf(module), std::move(factory));
}

bool hasScreen(const QString& module)
{
    // Also true for a path that is served through its alias. No dialog is built, so a screen that
    // exists may still refuse to open later.
    return factoryOf(module) != nullptr;
}

void clearScreens()
{
    // Aliases are kept: once their targets are registered again, they work as before.
    factories().clear();
}

QStringList registeredScreens()
{
    // Lists the keys that have an entry of their own; aliases are not among them. The hash has no
    // fixed order, hence the sort.
    QStringList out = factories().keys();
    out.sort();
    return out;
}

QString outsideSystemText(const QString& module)
{
    // Works on the typed path and not on the key, so the name keeps its capitals:
    // "forms/inv/TcsShow" is shown as "TcsShow". Without a separator lastIndexOf gives -1, and the
    // text from position 0, the whole name, is shown.
    QString m = module.trimmed();
    m.replace(u'/', u'\\');
    return QStringLiteral("This function is not part of this system (%1)").arg(m.mid(m.lastIndexOf(u'\\') + 1));
}

bool isOutsideSystem(const QString& module)
{
    // Looks at the given path alone and follows no alias; runScreen therefore resolves the alias
    // first and asks about the target.
    return outside().contains(keyOf(module));
}

QStringList outsideSystemScreens()
{
    QStringList out = outside().values();
    out.sort();
    return out;
}

std::unique_ptr<QDialog> makeScreen(const QString& module)
{
    // A null result has two meanings, no factory or a factory that refused; hasScreen tells them
    // apart where it matters. Unlike runScreen, this function shows no message for a missing
    // screen.
    const ScreenFactory* f = factoryOf(module);
    return f ? (*f)() : nullptr;
}

bool runScreen(const QString& module)
{
    const ScreenFactory* f = factoryOf(module);
    if (!f) {
        // An alias of a screen not built yet names that screen.
        const QString shown = factories().contains(keyOf(module)) ? module.trimmed() : aliases().value(keyOf(module), module.trimmed());
        // For an alias, `shown` is the stored key of its target, so the text is in lower case with
        // backslashes; for other paths it is the path as given, trimmed. The outside notice gives
        // just the last part of the path, the other one the whole path.
        msg::info(isOutsideSystem(shown) ? outsideSystemText(shown) : kNotBuilt.arg(shown));
        return false;
    }
    std::unique_ptr<QDialog> screen = (*f)();
    // The factory has already told the user why it refused, so a second message here would repeat
    // it.
    if (!screen) return false;
    // Blocks until the dialog closes. Its result is dropped: true means that the screen ran, not
    // that the user accepted it. The dialog is destroyed on return.
    screen->exec();
    return true;
}
