/*
 * Builds the button menu of the bill-wise reports and settles which module a clicked row opens.
 * The constructor hands ReportMenu a finished option set, and moduleFor then redirects the one row
 * whose module depends on the business type.
 */
#include "duelist_mode.h"
#include "context.h"

namespace {

const QString kLedger = QStringLiteral("forms\\accr\\duelist_billrecdtl");
const QString kAgencyLedger = QStringLiteral("forms\\accr\\duelist_billrecdtl_ag_agt");

ReportMenu::Options billwiseMenu()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("duelist_mode");
    o.caption = QStringLiteral("Make A Choice");
    const auto b = [](const char* caption, const char* module) { return ReportButton{QString::fromLatin1(caption), QString::fromLatin1(module), {}, {}}; };
    o.buttons = {
        {QStringLiteral("Bill to Bill Ledger wise detail"), kLedger, {}, {}},
        b("A/c Ledger merged with Outstanding Detail", "forms\\accr\\due_lgr_recon"),
        b("Bill to Bill Interest Calculation", "forms\\accr\\intcalc_debtors_billtobill"),
        b("Advance Security Register", "forms\\accr\\intcalc_debtors_securegister"),
        b("Only Pending Part Deposite from Debtors", "forms\\accr\\dueshow_only_part"),
        b("Debtors Receipts/Cr.Dr. Note bill detail", "forms\\accr\\dueshow_debtors_trndtl"),
        b("Agent/Party wise Debtors Receipts/Cr.Dr. bill detail", "forms\\accr\\dueshow_debtors_trndtl_commission"),
        b("Bill to Bill Adjustment Register", "forms\\accr\\dueshow_billtobill_trndtl"),
    };
    return o;
}

} // namespace

duelist_mode::duelist_mode(QWidget* parent) : ReportMenu(billwiseMenu(), parent) {}

// The row is recognised by its module path, so the first button must keep kLedger as its module
// for the switch to work. With busstype 5 or 7 that row yields kAgencyLedger; other rows return
// their own path unchanged.
QString duelist_mode::moduleFor(const ReportButton& row) const
{
    if (row.module != kLedger) return row.module;
    return ctx().busstype == 5 || ctx().busstype == 7 ? kAgencyLedger : kLedger;
}
