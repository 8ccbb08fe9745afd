#pragma once
// The output router of the print screens: each voucher, copy and bale goes to one output by the
// book's output kind (mbook.invtype, siptype, TPTTYPE; 0 counts as 1):
//   1  a text layout writes the voucher into "BILL.PRN" in the program folder; when the run
//      ends the file is sent unchanged to the raw queue of the dot-matrix printer (DMPPRINTER);
//   2  a workbook writer fills a copy of the book's template;
//   3  a text layout printed on the default printer (Liberation Mono 11, 8 columns of margin);
//   4  a report layout.
// With the book's HTML flag on, kinds 1 and 3 set up no printer or file: the text layout writes
// its HTML variant into "BILL.HTM" and opens it (a preview) or prints it.
//
// Kinds 2 and 4 are filled by writers that other parts of the program register by name; the
// writer a voucher takes is chosen by kind, subtype and business type (writerName). Kinds 1 and
// 3 use the text layout of printtext.h unless a writer is registered for them.
#include "decimal.h"
#include <QString>
#include <functional>

namespace printroute {

// What a print screen hands every output (the print run's values).
struct Values {
    int kind = 1;               // output kind in force, after 0 -> 1
    QString printFll;           // the print file in force
    QString fileSetting;        // where it is set (the book and its field), named when it is missing
    QString subtype;            // book subtype of the screen
    int busstype = 0;
    int bktype = 0;
    int NoCopies = 1, CopyCount = 1;
    QString DosOrigDup;         // the copy label (empty on the memo screen's print programs)
    int speratelr1 = 0;         // per-bale printing
    Decimal per_inc1;           // transport-copy percentage increase
    bool HTMLView = false;      // a preview
    bool ViewMode = false, lstpagePrint = false;   // report layouts
    QString bnsufix, baleno21;  // per-bale printing: the bale's letter and number
    bool memo = false;          // from the interest memo print screen
    bool html = false;          // the book's HTML flag in force
    bool modifyFormat = false;  // memo preview of a report layout: open it in the designer
    bool plainFormat = false;   // "Plain Format" ticked: a sales invoice takes the plain template
    bool tptCopy = false;       // "Transport Copy" ticked
    bool selectedRun = false;   // Print Selected: a workbook's working copy goes once printed
    QString invflht;            // the book family's consignee table (empty: none)
};

// A writer makes one output. For kinds 1 and 3 without HTML it appends its text to `text`;
// others ignore it. False when it failed and has said why (the run stops).
using Writer = std::function<bool(const Values& v, QString* text)>;

// "Printing File does not exist", then the file and where it is set.
QString missingFileText(const Values& v);

// The writer that serves kind, subtype and business type ("BILLPRINT", "SOUDAPRINT", ...;
// "text" for kinds 1 and 3).
QString writerName(int kind, const QString& subtype, int busstype, bool memo);
void registerWriter(const QString& name, Writer w);
void clearWriters();    // tests
int effectiveKind(int kind);

// One print run: opened once, any number of outputs, closed once. Kind 1 without HTML collects
// every output's text and sends "BILL.PRN" once at finish; kind 3 prints it as one document;
// a preview shows "BILL.PRN" read-only.
class Run {
public:
    enum class Encoding { Utf8, Windows1252 };
    Run(int kind, bool html, bool preview, Encoding enc);
    // One output; false when it failed (told to the user): the caller stops the run.
    bool output(const Values& v);
    // Sends or shows what the run wrote; false when that failed (told to the user; "BILL.PRN"
    // stays as written). Kind 4 prints the report job its outputs left open.
    bool finish();
    int outputs() const { return m_outputs; }

private:
    int m_kind;
    bool m_html, m_preview;
    Encoding m_enc;
    QString m_text;
    int m_outputs = 0;
    bool m_failed = false;
};

// "BILL.PRN" of the program folder.
QString billPrnPath();
// Windows-1252 bytes of a text; a character it has no byte for becomes '?'.
QByteArray toWindows1252(const QString& s);

} // namespace printroute
