#pragma once
// The voucher print screen invprint ("Invoice Printing (1)") and the interest memo print screen
// invdrprint ("Debit Note Printing"): two rows of the print-selection base (printselect.h).
struct PrintScreenDef;

const PrintScreenDef& invprintDef();
const PrintScreenDef& invdrprintDef();
// Registers invprint (also as invprint_gst, invprint_mode and invprint_sip) and invdrprint.
void registerPrintScreens();
