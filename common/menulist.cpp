/*
 * Holds two fixed tables of menu rows, a full one with gates and a shorter one without, and turns
 * either into the result set "mnu". menulist and menulist_trade each hand a pair of tables to
 * build, which drops the rows whose gates fail, numbers the rest and writes them in table order.
 * textileMenuRows and tradingMenuRows return the same tables unfiltered, with the group rows put
 * first. The tables are built once, on first use, and then only read, while "mnu" is made anew by
 * each call. A row's code depends on the configuration, so its menuid is what identifies it.
 */
#include "menulist.h"
#include "context.h"
#include "menuhooks.h"
#include "resultset.h"

namespace {

using T = TypeGate;
using W = SwitchGate;

// Has no letters, so properCase passes it through and the name column holds the backslash and dash
// as written.
constexpr const char* kSepCaption = "\\-";
// Goes into the desc column of separator rows, which would otherwise fall back to the caption.
constexpr const char* kSepDesc = "Seprator";

// Puts its code argument into `under`; the group table passes 0 there, and that 0 is how zavmenu
// recognises a heading. Both gates stay open, since a group's switch is kept in Group::sw.
MenuEntry grp(int code, const char* caption, const char* id, char pop, const char* desc)
{
    return {code, caption, id, pop, T::Any, W::Any, desc};
}
// Makes an entry with popkey 'S'; entries that need 'P' are written out as full initialisers in
// the table. Arguments go by position, so a row with a description has to name both gates first,
// even when they are Any.
MenuEntry ent(int under, const char* caption, const char* id, T t = T::Any, W w = W::Any,
              const char* desc = nullptr)
{
    return {under, caption, id, 'S', t, w, desc};
}
// Takes the same gates as an entry, so that a separator can vanish along with the rows it divides.
// zavmenu compares the menuid "dash" with kSeparatorId, so the two spellings have to agree.
MenuEntry sep(int under, T t = T::Any, W w = W::Any)
{
    return {under, kSepCaption, "dash", 'S', t, w, kSepDesc};
}

// Group rows carry their code in `under`'s place in the tables below: the code is the row's
// running number, and the group's own `under` is 0.
struct Group { int code; MenuEntry row; W sw; };

// The codes are fixed because entries name them in `under`. Ascending order matters too: build
// numbers the entries on from the last group written, so a lower code at the end would give
// entries numbers that groups already have.
const QVector<Group>& groups()
{
    // MenuEntry keeps bare pointers, which stay valid because the texts are string literals. Text
    // made at run time would have to outlive this static table.
    static const QVector<Group> g = {
        {1, grp(0, "Inventory", "inv", 'I', "Feed Invoice,Purchases,Stock & Inventory Movements"), W::Any},
        {2, grp(0, "Reports Inventory", "invr", 'R', "Generate Analysis of Inventory, Sales & Purchase Registers, etc."), W::Any},
        {3, grp(0, "Masters", "mas", 'M', "Create Accounts, Financial Books, Products, Tax Rates, Transport, Groups etc."), W::Any},
        {4, grp(0, "Account Books", "acc", 'M', "CASH BOOK,BANK BOOKS,JOURNAL"), W::Any},
        {5, grp(0, "Financial Reports", "accr", 'M', "Accounts reports:Ledger,Outstandings,Daybooks,Trial Balance,Trading,P&L,Balance Sheet"), W::Any},
        {6, grp(0, "Utilities", "util", 'M', "Utilities"), W::Any},
        {7, grp(0, "Mobile SMS", "msms", 'M', "Mobile Sms Utility"), W::Any},
        {8, grp(0, "Quick Reports", "qrpts", 'M', "Sales, Purchase of Shares and their Reports"), W::Any},
        {9, grp(0, "GST", "gstopt", 'M', "Sales, Purchase of Shares and their Reports"), W::Any},
        {10, grp(0, "YARN", "YARNMOD", 'M', "Sales, Purchase of Shares and their Reports"), W::CostWithTrade},
    };
    return g;
}

const char* const kSalinvDesc = "Invoicing activities add,edit,delete, search invoices";

// The entries, group by group in list order.
const QVector<MenuEntry>& entries()
{
    // Gates turn rows with one menuid into alternatives: crdrdealer is "Credit Note to Party" for
    // types 5 and 7, "Claims" for type 4 and "Credit Note to Party A/c Posting" for the rest, so
    // each type gets one. `under`, not position, ties an entry to its group, which is why the
    // block for 10 can stand before 6. Each row under 10 needs CostWithTrade, like its group. With
    // that switch off the first entry is itself numbered 10, so an ungated row under 10 would
    // point at that entry instead of a group.
    static const QVector<MenuEntry> e = {
        // 1 Inventory, agency types
        ent(1, "Sales Invoice", "salinv", T::Agency, W::Any, kSalinvDesc),
        ent(1, "Trading Order Book(Zero/Assortment)", "zeroasso", T::Agency),
        ent(1, "Credit Note to Party", "crdrdealer", T::Agency),
        ent(1, "Debit Note to Party", "drndealer", T::Agency),
        ent(1, "Import Sales File", "agimpsale", T::Agency),
        // 1 Inventory, other types
        ent(1, "Sales Invoice", "salinv", T::Other, W::Any, kSalinvDesc),
        ent(1, "Challan/Packing Slip", "challan", T::Other),
        ent(1, "Units Despatch Challan", "unitch", T::Other, W::CostCenter,
            "Unit Wise Despatch Challan like: Dyeing, Farmatex, Felt Despatch Challan"),
        ent(1, "Goods Despatch to Unit", "unitgd", T::Other, W::CostCenter,
            "Grey or lots sent to a working unit, lot by lot or first in first out"),
        ent(1, "Challan/Slip to Invoice", "chtoinv", T::Other),
        sep(1, T::Other),
        ent(1, "Claims", "crdrdealer", T::Type4, W::Any, "Issue Credit/Debit Note to Party"),
        ent(1, "Discount Vouchers", "ffpdiscvch", T::Type4),
        ent(1, "Credit Note to Party A/c Posting", "crdrdealer", T::OtherNot4, W::Any,
            "Issue Credit/Debit Note to Party"),
        ent(1, "Debit Note to Party A/c Posting", "drndealer", T::OtherNot4),
        ent(1, "Debit Note Without A/c Posting (Memorandum)", "drnotedeal", T::Other),
        ent(1, "Trading Order Book(Zero/Assortment)", "zeroasso", T::Other),
        ent(1, "Proforma Challan", "shichl", T::Other),
        sep(1, T::Other),
        ent(1, "Incomeing Bills", "incombill", T::Other, W::Any,
            "Bills received from parties like: purchase for raw material,counsumables,assets to maintain registers"),
        ent(1, "Incomming Challan", "pchallan", T::Other),
        ent(1, "Proforma Invoice/Challan Received", "phrrec", T::Other),
        ent(1, "Debit Note To Supplier", "partycrdr", T::Other, W::Any,
            "Credit/Debit Note by Supplier agains purchase (Purchase Return)"),
        ent(1, "Credit Note To Supplier", "supcrn", T::Other),
        ent(1, "Purchase Return (Chemical/Other)", "supothret", T::Other),
        ent(1, "Purchase Sauda (Grey)", "greysouda", T::Other),
        ent(1, "Sales Sauda (Grey)", "salessouda", T::Other),
        sep(1, T::Other),
        ent(1, "Opening Stock (Issue) Grey", "opstk", T::Other, W::Any,
            "Opening Stock at the process parties on begining of financial year"),
        ent(1, "Opening Stock Godown (Colour/Chemical)", "chemopb", T::Other),
        sep(1, T::Other),
        ent(1, "Godown (Issue)", "gwdisu", T::Other),
        ent(1, "Godown Stock Return (Issue)", "gwd_ret", T::Other),
        ent(1, "Godown (Receive)", "gwdrec", T::Other),
        sep(1, T::Other),
        {1, "Party Job Process (Goods Inward)", "partyjob", 'P', T::Other, W::Any,
         "Receive goods for process of parties (Goods Inward)"},
        {1, "Trading Goods Godown Entry", "tradgrec", 'P', T::Other, W::Any,
         "Goods Received by Challan from Branch/Consignment"},
        sep(1, T::Other),
        {1, "GOODS DISPATCHED (G.D.) For Process (Third Party)", "goodsdesp", 'P', T::Other, W::Any,
         "Dispatch Goods of Parties or Grey to process (Goods Out-ward)"},
        {1, "Cloth Stock Entries", "tjcsent", 'P', T::Other, W::Any, nullptr},
        {1, "GOODS RETURN (G.R.) (GREY/JOB GOODS)", "greyreturn", 'P', T::Other, W::Any, nullptr},
        sep(1, T::Other),
        ent(1, "Units Process Batch", "procbatch", T::Other, W::CostCenter,
            "Job Details of Process in various units and machines like: Dyeing->Jet & Jiger, Farmatex, Felt, etc."),
        ent(1, "Chemical Batch", "chembatch", T::Other, W::CostCenter,
            "Batches of Chemical/Colour prepaired in factory for consumption"),
        sep(1, T::Other),
        ent(1, "Insurance Details", "insudtls", T::Other, W::Any,
            "Maintain Insurance Policy/Charts/Renew of Policy/Reports of Policy"),
        ent(1, "Grey Report for Process House", "jgreyrpt", T::Other),
        ent(1, "Folding Book Register", "foldreg", T::Other),
        ent(1, "Folding Goods Receive", "foldrec", T::Other),
        ent(1, "Gate Pass", "tgatepass", T::Other),
        ent(1, "Production Data", "tproddata", T::Other),
        ent(1, "Felt Finish Party Report", "tfltrpt", T::Type4),
        ent(1, "Chemical Batch", "procbatch", T::Other, W::CostWithTrade),

        // 2 Reports Inventory
        ent(2, "Account Registers", "aregs", T::Agency),
        ent(2, "Sales Analysis", "salana", T::Agency),
        ent(2, "Order Book Reports", "rptzero", T::Agency),
        ent(2, "Form Management", "formmgmt", T::Agency, W::Any, "Form Managemen: C Form / Vat 47 Form"),
        ent(2, "Stock Reports", "stkrpt", T::Other),
        ent(2, "Folding Stock Reports", "foldstkrpt", T::Other),
        ent(2, "Cloth Stage Stock Reports", "clothStagRpt", T::Other),
        ent(2, "Chemical Stock Reports", "chemstk", T::Other),
        sep(2, T::Other),
        ent(2, "Account Registers", "aregs", T::Other),
        ent(2, "Sales Analysis", "salana", T::Other),
        ent(2, "Purchase Analysis", "purana", T::Other),
        ent(2, "Packing Slip Reports", "rptpslip", T::Other),
        ent(2, "Order Book Reports", "rptzero", T::Other),
        ent(2, "Meter Reports", "mtrrpt", T::Other),
        sep(2, T::Other),
        ent(2, "VAT Centre", "vatcnt", T::Other, W::Any, "Vat Reports: VAT-07,VAT-08,VAT-09,VAT-12"),
        ent(2, "Form Management", "formmgmt", T::Other, W::Any, "Form Managemen: C Form / Vat 47 Form"),
        ent(2, "TDS/TCS Management", "tdsmanage", T::Other, W::Any,
            "TDS Management : TDS Challan Entry, TDS Reports"),
        sep(2, T::Other),
        ent(2, "G. D. Reports", "rptgd", T::Other),
        ent(2, "L. R. Reports", "rptlr", T::Other),
        ent(2, "Insurance Sheet", "rptinsu", T::Other),
        ent(2, "Inventory Check List", "invchklst", T::Other),
        ent(2, "Felt Finish Reports", "fltrpts"),
        ent(2, "Felt Finish Report Generate", "fltrptadd", T::Types46),
        sep(2, T::Any, W::CostCenter),
        ent(2, "Costing Reports", "costrpt", T::Any, W::CostCenter),
        ent(2, "Costing Reports", "costrpt", T::Any, W::CostWithTrade),
        ent(2, "Courier Data", "courierdtl", T::Any, W::Any, ""),
        ent(2, "Sample Data", "sampdata", T::Any, W::Any, ""),
        ent(2, "General Gate Pass Issue", "ggatepass"),
        ent(2, "General Gate Pass Receive", "ggaterec"),
        ent(2, "General Gate Pass Report", "ggaterpt"),

        // 3 Masters
        ent(3, "Account Master", "amas"),
        ent(3, "Schedule Master", "schmas"),
        ent(3, "Main Schedule Master", "mschmas"),
        ent(3, "Party A/c Group", "partygrp"),
        ent(3, "City/Area [Towns]", "citymas"),
        ent(3, "State Master", "statmas"),
        ent(3, "Branch Master", "brnchmas"),
        ent(3, "Transport Master", "tptmas"),
        ent(3, "Broker/Agent Master", "agtmas", T::Agency),
        ent(3, "Agent/Sales Man Master", "agtmas", T::Other),
        ent(3, "Agent Group Master", "agtgrp"),
        ent(3, "Agency Master", "agency", T::Agency),
        ent(3, "Invoice Paramater Master", "aginvpara", T::Agency),
        sep(3),
        ent(3, "Product/Quality", "prdmas"),
        ent(3, "Quality/Product Cost", "prdmascost"),
        ent(3, "Marka Master", "markamas", T::Any, W::CostCenter),
        ent(3, "Merchent No", "markamas", T::Any, W::NoCostCenter),
        ent(3, "Mill Master", "millmas", T::Any, W::NoCostCenter),
        ent(3, "Consumable Products", "cprdmas", T::Any, W::Any,
            "Product for packing & manufacturing: Gatta,Sutli,Box,Wood,Diesel,Gift Items etc."),
        ent(3, "Make", "cmpmas"),
        ent(3, "Product Group", "pgrpmas"),
        ent(3, "Godown Master", "gdwnmas"),
        {3, "Cloth Stock Stage Master", "cstkstage", 'P', T::Any, W::Any, nullptr},
        sep(3),
        ent(3, "Book Master", "bkmas", T::Any, W::Any,
            "Accounts books: Cash,Bank,Sales,Job Sales,Purchases, & other books & registers for accounts"),
        ent(3, "Tax Cat. Master", "taxmas", T::Any, W::Any,
            "Taxation Maters in Inventory: Taxable(Vat/Ohter Tax),Vat Free Sales, Job Sales & Various type of Pruchase Taxation"),
        ent(3, "Entry Tax Master", "etaxmas"),
        sep(3),
        ent(3, "Narration Master", "narmas"),
        ent(3, "Party Wise Process Stock Type", "maspstk"),
        ent(3, "Rate Contracts", "ratecont"),
        ent(3, "Packing Master", "packmas", T::Any, W::Any,
            "Create Packing Types Like: PCS,Than,Theli Packing,Bag Packing,Fancy Packing, Etc.."),
        ent(3, "Chart Master", "chartmas", T::Any, W::Any,
            "Create Colour Charts Like: South Chart,North Chart,Fancy Chart, Mix Chart, Etc.."),
        ent(3, "Colour No. Master", "colourno"),
        ent(3, "Complimentry Master", "compmas"),
        ent(3, "Quality Stamp Master", "stampmas"),
        ent(3, "Payment Terms", "payterm"),
        ent(3, "Contractor Master", "contract"),
        ent(3, "Process Charges Rate Master", "chargmas"),
        ent(3, "Working Unit Master", "unitmas", T::Any, W::Any,
            "Create Units like: Dyeing, Farmatex, Felt, Folding etc."),
        ent(3, "Process/Machinery Names", "processmas", T::Any, W::CostCenter),
        ent(3, "Jet/Jiger Bill of Material", "jbom", T::Any, W::CostCenter),
        ent(3, "Chemical Bill of Material", "chembom", T::Any, W::CostCenter),
        ent(3, "Farmatex Bill of Material", "farmabom", T::Any, W::CostCenter),
        ent(3, "Process/Machinery Names", "processmas", T::Any, W::CostWithTrade),
        sep(3),
        ent(3, "TDS Setup", "tdssetup", T::Any, W::Any,
            "TDS Setup : Create TDS Nature, TDS for A/c Ledger, TDS Lower Limit for A/c's"),
        ent(3, "Bill Sundry", "billsundr"),
        ent(3, "Courier Master", "couriermas"),

        // 4 Account Books
        ent(4, "Payment Receipt", "cashbk", T::Agency),
        ent(4, "Cash Book", "cashbk", T::Other),
        ent(4, "Bank Book", "bankbk", T::Other),
        ent(4, "Bank Reconciliation", "bankrecon", T::Other),
        ent(4, "Cheque Book Management", "chqbook", T::Other),
        ent(4, "Cash/Bank Draft noon register", "cbkvchreg", T::Other),
        ent(4, "Bank Slip Deposites", "bslip", T::Other),
        ent(4, "Journal Voucher", "jrnbvc"),
        sep(4),
        ent(4, "Cash Book Reports", "cbkrpt"),
        ent(4, "Bank Book Reports", "bnkrpt"),
        ent(4, "Journal  Reports", "jrnrpt"),
        sep(4),
        ent(4, "A/c Opening Balances", "acopb", T::Any, W::Any,
            "A/c Opening Balances Net Balance & Bill-to-Bill Balance"),
        ent(4, "LF No.(Manual)/Int.Rate", "lfno", T::Any, W::Any,
            "L.F. No. & Interest Rate Update of All Accounts"),
        ent(4, "Bill to Bill Adjustment", "billadj"),
        ent(4, "ADVANCE DEPOSITE FROM CUSTOMER", "advdep"),

        // 5 Financial Reports
        ent(5, "A/c Ledger", "lgr"),
        ent(5, "Ledger Summary", "lgrsum"),
        ent(5, "Ledger Schedule Month Wise Dr/Cr Summary", "lgrschsum"),
        ent(5, "Schedule Wise Party Mix firm Balance", "lgr_bal"),
        sep(5),
        ent(5, "Receivable Dues", "rdue"),
        ent(5, "Payment Reminder", "reminder"),
        ent(5, "Payable Dues", "pdue"),
        sep(5),
        ent(5, "Trial Balance", "tbal"),
        ent(5, "Trading A/c", "trd"),
        ent(5, "Profit & Loss", "pl"),
        ent(5, "Balance Sheet", "bs"),
        sep(5),
        ent(5, "Annexures", "anx"),
        ent(5, "Annexures Group Wise", "anxgrp"),
        ent(5, "Ledger Folio Index", "lfolio"),
        sep(5),
        ent(5, "Interest Calculation", "intcalc"),
        sep(5),
        ent(5, "Day Book (JCB)", "jcbbuk"),
        ent(5, "Entries Between Two Ledger", "towlgr"),
        ent(5, "Outstanding & Ledger Check", "payrec", T::Any, W::Any,
            "details of Payment receved bill by bill and pending bills of party"),
        ent(5, "Salary & Loan Management", "salaryloan"),
        ent(5, "Depreciation Chart", "depcht", T::Any, W::Any,
            "Callculate and post depreciation of assets in two formats 1.Income tax act(half yearly), 2.Company Act (day wise)"),
        ent(5, "Search Entry in Ledger", "entsrch"),

        // 10 YARN
        ent(10, "Yarn Sauda", "yarnsouda", T::Any, W::CostWithTrade),
        ent(10, "Yarn D.O. Receive", "yarndorec", T::Any, W::CostWithTrade),
        ent(10, "Yarn D.O. Issue to Branch", "yarndoisu", T::Any, W::CostWithTrade),
        ent(10, "Yarn Goods Rec. of D.O. at Branch", "yarnbrdore", T::Any, W::CostWithTrade),
        sep(10, T::Any, W::CostWithTrade),
        ent(10, "Sauda Report", "ysaudarpt", T::Any, W::CostWithTrade),
        ent(10, "D.O. Master Report", "ydomasrpt", T::Any, W::CostWithTrade),
        ent(10, "D.O. Issue Report", "ydoishrpt", T::Any, W::CostWithTrade),
        ent(10, "D.O. Issue Short Register", "ydoishrpt2", T::Any, W::CostWithTrade),
        ent(10, "D.O. Return Report", "ydoretrpt", T::Any, W::CostWithTrade),
        ent(10, "Grey Sale Challan Register", "ygreychreg", T::Any, W::CostWithTrade),

        // 6 Utilities
        ent(6, "Special Activity", "spcact", T::Any, W::Any, "Activites for Merging accounts & products"),
        ent(6, "Recreate Ledger", "reclgr", T::Any, W::Any,
            "Repost all entries in account ledger and refresh account ledger"),
        ent(6, "Time Schedule", "tsch", T::Any, W::Any,
            "Generate Schedules Master data to remind you or other users in a particular day"),
        ent(6, "Data Backup", "dbackup"),
        ent(6, "Data Restore", "drestore"),
        ent(6, "Verify Database", "vfiles"),
        ent(6, "Year End", "yend", T::Any, W::Any, "Break year and open a new year for working"),
        ent(6, "Syncronize Master", "massync"),

        // 91 setup entries (no group row)
        ent(91, "Software Setup", "psetup"),
        ent(91, "User Setup", "usetup"),
        ent(91, "Change Password", "cpsw"),
        ent(91, "User Define Programs", "userprg"),
        ent(91, "Create Hot List", "hotlist"),

        // 7 Mobile SMS
        ent(7, "Send SMS", "sendsms"),
        ent(7, "Custom Message", "sendsmsc"),

        // 8 Quick Reports
        ent(8, "Quick Reports", "qreports"),
        ent(8, "MIS Summaries", "sumports"),
        ent(8, "MIS Purchase Summary", "sumpurmis"),
        ent(8, "MIS Purchase Reports", "purmisrpt"),
        ent(8, "Trading Stock Reports", "tradstkrts"),
        ent(8, "Collection Book", "collbook"),
        ent(8, "MIS SALES", "missales"),
        ent(8, "MIS SALES INCENTIVE", "missalesinc"),
        ent(8, "Bill Sundry Wise Sales", "bsndsales"),

        // 9 GST
        ent(9, "GST Reports", "gstcomp"),
    };
    return e;
}

// Decides whether a business type passes a row's gate. Type 4 passes Any, Other, Type4 and Types46
// but not OtherNot4; type 5 passes only Any and Agency; type 6 passes Any, Other, OtherNot4 and
// Types46.
bool typeHolds(TypeGate g, int type)
{
    // Other is taken as the opposite of this flag, so a type number not named here, 0 included,
    // counts as Other.
    const bool agency = type == 5 || type == 7;
    // Without a default label, a compiler with switch warnings on can point out an enumerator
    // added without a case.
    switch (g) {
    case T::Any: return true;
    case T::Agency: return agency;
    case T::Other: return !agency;
    // Together with Type4 this covers the same types as Other, without overlap, so a menuid can
    // carry a separate caption for type 4.
    case T::OtherNot4: return !agency && type != 4;
    case T::Type4: return type == 4;
    case T::Types46: return type == 4 || type == 6;
    }
    // Reached only by a value outside the enumerators; the row is then left out.
    return false;
}

// The two switches are tested apart: with both on, rows gated CostCenter and rows gated
// CostWithTrade all hold, while NoCostCenter rows drop out.
bool switchHolds(SwitchGate g, bool costcenter, bool costwithtrade)
{
    switch (g) {
    case W::Any: return true;
    case W::CostCenter: return costcenter;
    // Opposite of CostCenter, so a pair such as the two markamas rows, "Marka Master" and
    // "Merchent No", yields exactly one.
    case W::NoCostCenter: return !costcenter;
    case W::CostWithTrade: return costwithtrade;
    }
    return false;
}

// The lengths of name, menuid and desc (70, 20, 200) are the ones build cuts to, and zavmenu's
// table repeats them. A new length has to be set in all three places, or the cut and the columns
// drift apart.
QVector<Column> mnuColumns()
{
    return {
        {QStringLiteral("code"), Kind::Number, 4, 0},
        {QStringLiteral("under"), Kind::Number, 4, 0},
        {QStringLiteral("name"), Kind::Text, 70, 0},
        {QStringLiteral("menuid"), Kind::Text, 20, 0},
        {QStringLiteral("popkey"), Kind::Text, 1, 0},
        {QStringLiteral("desc"), Kind::Text, 200, 0},
    };
}

// Writes the rows that hold for the configuration into a fresh "mnu": group rows with their
// fixed codes, then the entries numbered on from the last group row.
void build(const QVector<Group>& groupRows, const QVector<MenuEntry>& entryRows, int type,
           bool costcenter, bool costwithtrade)
{
    // Created before any row is picked, so "mnu" exists even if no entry holds. The name is the
    // hand-over: zavmenu looks the set up by it after the list function returns.
    ResultSet* out = local::create(QStringLiteral("mnu"), mnuColumns());
    auto write = [out](int code, const MenuEntry& m) {
        // Kept unchanged because two columns use it: name gets the proper-case form, while desc
        // takes the raw caption if the row's desc is nullptr. "MIS SALES" has no description, so
        // it gives name "Mis Sales" and desc "MIS SALES".
        const QString caption = QString::fromUtf8(m.caption);
        out->append({
            {QStringLiteral("code"), code},
            {QStringLiteral("under"), m.under},
            {QStringLiteral("name"), properCase(caption).left(70)},
            {QStringLiteral("menuid"), QString::fromLatin1(m.menuid).left(20)},
            {QStringLiteral("popkey"), QString(QLatin1Char(m.popkey))},
            {QStringLiteral("desc"), (m.desc ? QString::fromUtf8(m.desc) : caption).left(200)},
        });
    };
    int code = 0;
    for (const Group& g : groupRows) {
        // Only the group's switch is tested. The type gate inside its row is not looked at, so
        // setting one on a group would have no effect here.
        if (!switchHolds(g.sw, costcenter, costwithtrade)) continue;
        // Assigned rather than counted up, so a group that is left out does not shift the codes
        // the entries refer to.
        code = g.code;
        write(code, g.row);
    }
    for (const MenuEntry& m : entryRows) {
        // Rows are skipped before the increment, so the codes of the written entries run without
        // gaps.
        if (!typeHolds(m.type, type) || !switchHolds(m.sw, costcenter, costwithtrade)) continue;
        // Without the YARN group the last group code is 9, so the first entry that holds gets 10
        // and the next 11; with it they start at 11. The same entry can therefore have a different
        // code in another company.
        write(++code, m);
    }
    out->go(1);
}

// The trading list: the same groups (no YARN) and the entries that do not belong to the
// textile trades (grey, process, folding, costing and agency work).
const QVector<Group>& tradingGroups()
{
    // Derived from groups(), so a caption changed there changes in both lists. The lambda runs
    // once, when the static is first initialised.
    static const QVector<Group> g = [] {
        QVector<Group> v;
        // Keeps the groups that need no switch, which are 1 to 9; group 10 is gated by
        // CostWithTrade. A new group with any switch would be missing from the trading list as
        // well.
        for (const Group& x : groups())
            if (x.sw == W::Any) v << x;
        return v;
    }();
    return g;
}

// A table of its own, not a filtered entries(): rows that are T::Other there are T::Any here, so
// types 5 and 7 get them too. Its menuids all occur in entries() as well, so rights stored by
// menuid fit either list. Descriptions are kept separately: bkmas has one there and none here, so
// its desc becomes "Book Master".
const QVector<MenuEntry>& tradingEntries()
{
    // Both gates are Any on each row, so the list does not vary between trading companies. `under`
    // has to be 1 to 9 or 91, because there is no group 10 here. With nine groups written first,
    // "Sales Invoice" gets code 10 and the separator after the third entry gets 13.
    static const QVector<MenuEntry> e = {
        ent(1, "Sales Invoice", "salinv", T::Any, W::Any, kSalinvDesc),
        ent(1, "Challan/Packing Slip", "challan"),
        ent(1, "Challan/Slip to Invoice", "chtoinv"),
        sep(1),
        ent(1, "Credit Note to Party A/c Posting", "crdrdealer", T::Any, W::Any,
            "Issue Credit/Debit Note to Party"),
        ent(1, "Debit Note to Party A/c Posting", "drndealer"),
        sep(1),
        ent(1, "Incomeing Bills", "incombill", T::Any, W::Any,
            "Bills received from parties like: purchase for raw material,counsumables,assets to maintain registers"),
        ent(1, "Incomming Challan", "pchallan"),
        ent(1, "Debit Note To Supplier", "partycrdr", T::Any, W::Any,
            "Credit/Debit Note by Supplier agains purchase (Purchase Return)"),
        ent(1, "Credit Note To Supplier", "supcrn"),
        sep(1),
        ent(1, "Godown (Issue)", "gwdisu"),
        ent(1, "Godown Stock Return (Issue)", "gwd_ret"),
        ent(1, "Godown (Receive)", "gwdrec"),

        ent(2, "Account Registers", "aregs"),
        ent(2, "Sales Analysis", "salana"),
        ent(2, "Purchase Analysis", "purana"),
        sep(2),
        ent(2, "TDS/TCS Management", "tdsmanage", T::Any, W::Any,
            "TDS Management : TDS Challan Entry, TDS Reports"),
        ent(2, "Inventory Check List", "invchklst"),

        ent(3, "Account Master", "amas"),
        ent(3, "Schedule Master", "schmas"),
        ent(3, "Party A/c Group", "partygrp"),
        ent(3, "City/Area [Towns]", "citymas"),
        ent(3, "State Master", "statmas"),
        ent(3, "Transport Master", "tptmas"),
        ent(3, "Agent/Sales Man Master", "agtmas"),
        sep(3),
        ent(3, "Product/Quality", "prdmas"),
        ent(3, "Product Group", "pgrpmas"),
        ent(3, "Make", "cmpmas"),
        ent(3, "Godown Master", "gdwnmas"),
        sep(3),
        ent(3, "Book Master", "bkmas"),
        ent(3, "Tax Cat. Master", "taxmas"),
        ent(3, "Narration Master", "narmas"),
        ent(3, "Payment Terms", "payterm"),
        ent(3, "TDS Setup", "tdssetup"),
        ent(3, "Bill Sundry", "billsundr"),

        ent(4, "Cash Book", "cashbk"),
        ent(4, "Bank Book", "bankbk"),
        ent(4, "Bank Reconciliation", "bankrecon"),
        ent(4, "Journal Voucher", "jrnbvc"),
        sep(4),
        ent(4, "Cash Book Reports", "cbkrpt"),
        ent(4, "Bank Book Reports", "bnkrpt"),
        ent(4, "Journal  Reports", "jrnrpt"),
        sep(4),
        ent(4, "A/c Opening Balances", "acopb"),
        ent(4, "Bill to Bill Adjustment", "billadj"),

        ent(5, "A/c Ledger", "lgr"),
        ent(5, "Ledger Summary", "lgrsum"),
        sep(5),
        ent(5, "Receivable Dues", "rdue"),
        ent(5, "Payable Dues", "pdue"),
        sep(5),
        ent(5, "Trial Balance", "tbal"),
        ent(5, "Trading A/c", "trd"),
        ent(5, "Profit & Loss", "pl"),
        ent(5, "Balance Sheet", "bs"),
        sep(5),
        ent(5, "Day Book (JCB)", "jcbbuk"),

        ent(6, "Recreate Ledger", "reclgr"),
        ent(6, "Data Backup", "dbackup"),
        ent(6, "Data Restore", "drestore"),
        ent(6, "Verify Database", "vfiles"),
        ent(6, "Year End", "yend"),

        ent(91, "Software Setup", "psetup"),
        ent(91, "User Setup", "usetup"),
        ent(91, "Change Password", "cpsw"),
        ent(91, "User Define Programs", "userprg"),
        ent(91, "Create Hot List", "hotlist"),

        ent(7, "Send SMS", "sendsms"),
        ent(7, "Custom Message", "sendsmsc"),

        ent(8, "Quick Reports", "qreports"),

        ent(9, "GST Reports", "gstcomp"),
    };
    return e;
}

// Flattens a group table and an entry table into the single sequence that the two public row
// functions return. The group codes are lost on the way, as MenuEntry has no field for them, but
// the groups are numbered from 1 without gaps, so a group's place in the result still gives its
// code.
QVector<MenuEntry> withGroups(const QVector<Group>& g, const QVector<MenuEntry>& e)
{
    QVector<MenuEntry> all;
    for (const Group& x : g) {
        MenuEntry r = x.row;
        // The switch lives beside the row, which itself says Any; without this copy YARN would
        // look as if it needed no switch.
        r.sw = x.sw;
        all << r;
    }
    all << e;
    return all;
}

} // namespace

// Works on a copy, letter by letter, and only a blank starts a new word. Digits and other signs
// are passed over without ending one: "TDS/TCS Management" becomes "Tds/tcs Management", and "A/c
// Ledger" stays as it is.
QString properCase(const QString& text)
{
    QString out = text;
    bool wordStart = true;   // no letter of the current word seen yet
    for (QChar& c : out) {
        if (c == u' ') {
            wordStart = true;
        } else if (c.isLetter()) {
            // A leading bracket leaves wordStart set, so "(GREY/JOB" turns into "(Grey/job", with
            // the capital on its first letter.
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        }
    }
    return out;
}

// Takes no account of the company's settings, so a caller that needs what a company really gets
// has to go through menulist and "mnu". The gate fields stay in each row for callers that want to
// test them.
const QVector<MenuEntry>& textileMenuRows()
{
    static const QVector<MenuEntry> all = withGroups(groups(), entries());
    return all;
}

// Matches what menulist_trade writes, row for row, because no gate in these tables is closed. A
// row's place, counted from 1, is therefore also its code in "mnu", which does not hold for the
// textile rows.
const QVector<MenuEntry>& tradingMenuRows()
{
    static const QVector<MenuEntry> all = withGroups(tradingGroups(), tradingEntries());
    return all;
}

// menulist picks out elements 0 and 1, so a changed order here would swap the two switches without
// any error. It does not read the third name, as it takes the type from ctx().busstype.
const QStringList& menuSettings()
{
    // The two switches the list reads by place, then the business type.
    static const QStringList names{QStringLiteral("COSTCENTER"), QStringLiteral("COSTWITHTRADE"), QStringLiteral("BUSSTYPE")};
    return names;
}

// The switches are asked for on each call, so the list follows what the hook answers at that time.
// With no settingOn hook registered both are false: the CostCenter rows and YARN drop out and the
// NoCostCenter rows appear.
void menulist(const QString& /*runType*/)
{
    build(groups(), entries(), ctx().busstype, menuSettingOn(menuSettings()[0]), menuSettingOn(menuSettings()[1]));
}

// Leaves its result under the same name and in the same columns as menulist, so zavmenu can call
// either one and read on alike.
void menulist_trade(const QString& /*runType*/)
{
    // Trading companies have no mode switches of the textile side.
    build(tradingGroups(), tradingEntries(), ctx().busstype, false, false);
}
