/*
 * Registers the inventory report screens. It first calls the registration functions of the report
 * groups, then pairs further screens with a text key and a small factory that makes the dialog.
 * The factories capture nothing: what they need from the hand-over or the databases is read when
 * they run, so the opener has to fill the hand-over beforehand. The bale summary is the one
 * factory here that can refuse, showing a message and returning no dialog.
 */
#include "invrscreens.h"
#include "stkrpts.h"
#include "connection.h"
#include "context.h"
#include "anacprdpur.h"
#include "anamarkasal.h"
#include "anamchrgsum.h"
#include "costscreens.h"
#include "feltregisters.h"
#include "fltrpts.h"
#include "feltmem_rpts.h"
#include "firms.h"
#include "formlist.h"
#include "formreports.h"
#include "saleforms.h"
#include "vatcformrequestform.h"
#include "handover.h"
#include "msg.h"
#include "rptfifoageing.h"
#include "rptinsuranceregister.h"
#include "rptlgregister.h"
#include "rptlr.h"
#include "rptsalestpt.h"
#include "rptpartywise.h"
#include "rptmasterstamp.h"
#include "rptpackingslip.h"
#include "rptpackingslipchtana.h"
#include "rptpslip.h"
#include "rptsalesanalysis.h"
#include "rptsalesagtwise.h"
#include "rptsalesgrpwise.h"
#include "rptsalesprdwise.h"
#include "rpttptbaletot.h"
#include "rpttptrukka.h"
#include "rpttds.h"
#include "rptordbales.h"
#include "quickagentorders.h"
#include "quickdispatch.h"
#include "rptzeroasort.h"
#include "registersales_with_payment.h"
#include "registerpur.h"
#include "rptpurana_area.h"
#include "anagreypurrate.h"
#include "registerpurchallan.h"
#include "registersaleschallan.h"
#include "registerslipdispatched.h"
#include "register_scr.h"
#include "register_sdr.h"
#include "screens.h"
#include "stklgrcprd.h"
#include "stkrptchem.h"
#include "rpt_meterreport_11.h"
#include "stkrptchem_gdwn.h"
#include "stk_cost_rpts.h"
#include "rptmissingunit.h"
#include "rptinvcheck.h"
#include "acregister.h"
#include "registeretax.h"
#include "vatreports.h"
#include "rpt_cost_lrpartywise.h"
#include "stk_cost_unitmultireg.h"
#include "registerunitchallan.h"
#include "rptsalespartywise.h"
#include "rpt_sms_tmp.h"
#include "stkplainrpts.h"
#include "stkprocessrpts.h"
#include "clothstagerpts.h"
#include "stkprocbal.h"
#include "voucherfamily.h"
#include <QDialog>

// A new screen needs its entry here, either through its group's function or as a key with a
// factory.
void registerInvReportScreens()
{
    registerFeltRegisterScreens();
    registerCostRegisterScreens();
    registerFeltFinishReportScreens();
    registerFifoAgeingScreens();
    registerFeltMemoReportScreens();
    registerClothStageReportScreens();
    registerProcessThirdPartyScreen();
    registerOrderReportScreens();
    registerOrderBaleReportScreens();
    registerQuickAgentOrderScreens();
    registerTdsReportScreens();
    registerQuickDispatchScreens();
    registerFormBookScreens();
    registerFormReportScreens();
    registerSaleFormScreens();
    registerVatCFormRequest();
    registerAnalysisMenus();
    registerMarkaDespatchScreens();
    registerMarkaCostScreens();
    registerPurchaseProductScreens();
    registerAgentAnalysisScreens();
    registerQualityAnalysisScreen();
    registerPartyWiseSales();
    registerSmsList();
    registerRangedAnalysisScreens();
    registerConsumableStockScreens();
    registerChemStockScreens();
    registerMeterReportScreens();
    registerGodownChemicalScreens();
    registerCostStockScreens();
    registerMissingUnitScreens();
    registerInventoryCheckScreens();
    registerRegistersMenu();
    registerEntryTaxRegister();
    registerVatScreens();
    registerCostLrPartyWise();
    registerUnitMultiRegister();
    registerUnitChallanRegister();
    registerPlainStockScreens();
    registerProcessStockScreens();
    registerPlainStockMenu();
    registerSalesChallanRegister();
    registerPurchaseChallanRegister();
    registerGreyPurchaseRateScreens();
    registerSlipDispatchedRegister();
    registerNoteRegister();
    registerMemoRegister();
    // The key is plain text with single backslashes and mixed case, so it has to be spelled the
    // same wherever the screen is asked for. The factory makes a new dialog at each call and hands
    // its ownership to the caller.
    registerScreen(QStringLiteral("forms\\invr\\rptPackingSlipchtana"),
                   [] { return std::unique_ptr<QDialog>(new rptPackingSlipchtana); });
    registerScreen(QStringLiteral("forms\\invr\\rptpslip"), [] { return std::unique_ptr<QDialog>(new rptpslip); });
    // option1 is read when the factory runs, not at registration, so the dialog gets the value set
    // just before opening.
    registerScreen(QStringLiteral("forms\\invr\\rptPackingSlip"),
                   [] { return std::unique_ptr<QDialog>(new rptPackingSlip(handover().option1)); });
    registerScreen(QStringLiteral("forms\\invr\\rpttptrukka"), [] { return std::unique_ptr<QDialog>(new rpttptrukka); });
    registerScreen(QStringLiteral("forms\\invr\\rptinsuranceregister"), [] { return std::unique_ptr<QDialog>(new rptinsuranceregister); });
    registerScreen(QStringLiteral("forms\\invr\\rptlgregister"), [] { return std::unique_ptr<QDialog>(new rptlgregister); });
    registerScreen(QStringLiteral("forms\\invr\\rptlrcheck"), [] { return std::unique_ptr<QDialog>(new rptlrcheck); });
    registerLrReportScreens();
    registerTransportReportScreens();
    registerPartyWiseScreens();
    registerScreen(QStringLiteral("forms\\invr\\rptmasterstamp"), [] { return std::unique_ptr<QDialog>(new rptmasterstamp); });
    registerScreen(QStringLiteral("forms\\invr\\registersales_with_payment"), [] { return std::unique_ptr<QDialog>(new registersales_with_payment); });
    registerScreen(QStringLiteral("forms\\invr\\registerpur"), [] { return std::unique_ptr<QDialog>(new registerpur); });
    // The same class as the purchase register above, switched by the text SALE; a change in
    // registerpur reaches both screens.
    registerScreen(QStringLiteral("forms\\invr\\registerSales"),
                   [] { return std::unique_ptr<QDialog>(new registerpur(QStringLiteral("SALE"), nullptr)); });
    registerScreen(QStringLiteral("forms\\invr\\rptpurana_area"), [] { return std::unique_ptr<QDialog>(new rptpurana_area); });
    // The return type is spelled out because the lambda returns both nullptr and a derived
    // pointer, from which no single type could be deduced.
    registerScreen(QStringLiteral("forms\\invr\\rpttptbaletot"), []() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        BaleTables tables;
        // Table names in the hand-over win; only when the header name is blank are the tables
        // found from the voucher book. The trim serves the test alone, and the name is passed on
        // as it stands.
        if (!h.invflh.trimmed().isEmpty()) {
            tables = baleTables(h.invflh, h.invfll);
            // An empty header name is the sign that the pair was not recognised. The message names
            // both tables and no dialog is made.
            if (tables.header.isEmpty()) {
                msg::error(QStringLiteral("The bale summary does not count the tables %1 and %2").arg(h.invflh, h.invfll));
                return nullptr;
            }
        } else {
            // The book comes from the hand-over as well; a code that does not convert to a number
            // becomes 0. A failed load shows its own error and ends without a dialog.
            const FamilyLoad load = loadVoucherFamily(h.bksub, h.bkcode21.toLongLong(), FamilyScreen::List);
            if (!load.ok) {
                msg::error(load.error);
                return nullptr;
            }
            tables = bookBaleTables(load.family);
        }
        // The firm list once, when the screen opens.
        QVector<Firm> firms;
        // The null test comes first, so readFirms never gets a missing connection. A failure does
        // not stop the screen: the reason goes to the dialog with the firm list.
        QString why;
        // Keeps the reason readFirms gave and fills in the general text only when there is none,
        // as with a missing connection.
        if (Connection* sys = Connection::get(ctx().softcon); !sys || !readFirms(sys, &firms, &why))
            why = why.isEmpty() ? QStringLiteral("No connection to the system database") : why;
        return std::make_unique<rpttptbaletot>(tables, firms, why);
    });
}
