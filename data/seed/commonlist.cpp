// Common list: settings that companies of both software bases receive.
#include "seedlists.h"

namespace seed {
namespace {

// Row order matters, because runSeedList carries number, decimal and text values from one inserted
// row to the next until another sets or reset replaces them. On an empty psetup, TCSAPPDATE has no
// sets of its own and goes in with the L2 of TCSONSALEALL; its reset then makes the number 0, so
// TCSNONPAN starts from 0 and adds 0.75. Moving or inserting a row can therefore change what its
// neighbours store. An R in sets makes a row that already exists take the caption and help again,
// and an empty help falls back to the caption. Keep names upper case, without outer blanks and
// unique.
const Entry kCommonEntries[] = {
    // name, group, caption, type, sets, reset, help
    {"BALINOS", "Acc", "Outstanding Show Balance per entry", YesNo, "", "", "Show Balance in outstanding print"},
    {"OSACCSEQNO", "Acc", "Outstanding Show Account Seq.No wise", YesNo, "", "", ""},
    {"SMSFULLCMP", "Inv.Setup", "SMS:SEND FULL COMPANY NAME", YesNo, "L1", "", "YES = SEND FULL COMPANY NAME , NO= FIRST 10 LETTERS"},
    {"IGPFXSEPTR", ".GST", "PFX/SUFIX IN INVOICE NO SEPRATOR", YesNo, "L2", "", "Yes: SEPRATE PFX/SUFIX BY / (SLASH) , No (default)"},
    {"PRINTADLBLOK", "Inv.Setup", "Print add/less in fix block in invoice", YesNo, "L2", "", "Yes= Print Calculation in fix blocks in invoice , No (default No)"},
    {"LGRUPTODT", "Acc", "Ledger set current date in upto date", YesNo, "L2", "", "Yes= Set current date in ledger upto date, No (default No)"},
    {"OSADJACTI", "Inv.Setup", "ACTIVATE OUTSTANDING ADJUSTMENT", YesNo, "L2", "", "Yes- Activate Adjustment in Outstanding like Display or hide entries in O/s,  No (default No)"},
    {"NETOSBILL", "Acc", "ALWAYS SHOW NET OUTSTANDING IN BILL ADJ.", YesNo, "L0", "", "YES=Show always net outstanding, No-> out standing as per ason date (default)"},
    {"NETOSINPRNT", "Acc", "ALWAYS SHOW NET OUTSTANDING IN DISPLAY/PRINT.", YesNo, "L0", "", "YES=Show always net outstanding, No-> out standing as per ason date (default)"},
    {"CONFOOT1", "Acc", "A/C STATEMENT CONFIRMATION FOOTER 1", Text, "", "", ""},
    {"CONFOOT2", "Acc", "A/C STATEMENT CONFIRMATION FOOTER 2", Text, "", "", ""},
    {"CONFOOT3", "Acc", "A/C STATEMENT CONFIRMATION FOOTER 3", Text, "", "", ""},
    {"CONFOOT4", "Acc", "A/C STATEMENT CONFIRMATION FOOTER 4", Text, "", "", ""},
    {"LRPSWLOCK", "Inv.Setup", "L.R. UPDATED BILL LOCK", YesNo, "L2", "", "Yes- Lock Bills which l.r. updated,  No (default No)"},
    {"GSTPUR2ADT", ".GST", "GSTR2A RECONCILIATION DATE", Date, "", "", "Start Date for purchase bill select in gstr2a"},
    {"FIFOCRDTRS", "Acc", "OUTSTANDING ALL CREDITORS -> BILL TO BILL", YesNo, "L0", "", "YES=Set all creditors to bill to bill method defaultly, No-> Use a/c Master setting"},
    {"B2BNARDESA", "Acc", "Bill to Bill Detail transfer in Cash/Bank Naration", YesNo, "L1", "", ""},
    {"TCSONSALE", "TCS", "TCS ON SALES APPLICABLE", YesNo, "L2", "", "Yes- Add TCS in Sales Invoice,  No (default No)"},
    {"TCSONSALEALL", "TCS", "TCS ON ALL SALES BILL", YesNo, "L2", "", "Yes- Add TCS in ALL Sales Invoice,  No (default No)"},
    {"TCSAPPDATE", "TCS", "TCS APPLICABLE DATE", Date, "", "L0", "Applicable date for TCS addititon"},
    {"TCSNONPAN", "TCS", "TCS RATE ON NON PAN", Number, "R N0.75", "L0", "TCS rate for addition of parties for non PAN furnised"},
    {"TCSONPAN", "TCS", "TCS RATE FOR PAN HOLDER", Number, "R N0.075", "L0", "TCS rate for addition of parties for PAN furnised"},
    {"TCSAMTLIMIT", "TCS", "TCS AMOUNT LIMIT", Number, "R N5000000", "", "Limit to calculate TCS"},
    {"CDTCSAC", "Acc", "TCS POSTING A/c", Account, "", "", ""},
    {"CDTCSACSALE", "Acc", "TCS ON SALE POSTING A/c", Account, "", "", ""},
    {"CHBILLUNLINK", "Inv.Setup", "CHALLAN: RELEASE BILLING LINK OF A CHALLAN (CTRL+F12)", YesNo, "L2", "", "Yes- Ctrl+F12 in the challan list releases the shown challan from its bill, No (default No)"},
    {"SMSSHORTCODES", "Cmp", "SMS CODES THAT SEND THE SHORT MESSAGE", Text, "C", "", "SMS authorization codes, separated by commas, for which the short dispatch message is sent"},
};

} // namespace

// Hands the table to the seeding run, which checksetup_common starts on its own and
// seedCompanySettings starts after the full or trade list. Names the earlier list has inserted by
// then count as present here, so their values stay.
const List& commonList()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The text is the label that starts this list's messages on stderr, for instance when an entry
    // cannot be inserted.
    static const List list{"checksetup_common", kCommonEntries};
    return list;
}

} // namespace seed
