#pragma once
// Dot-matrix output of a report: the cells laid out as fixed-width text with the control codes
// of an ESC/P printer (pitch, double width, bold, form feed), written to dmpout.prn in the
// program folder and then shown read-only or sent to the printer queue (dmpPrintText).
#include <QByteArray>
#include <QString>

class xmlobj;

namespace report {

// The text of the report as printer bytes; `view` leaves out the bold codes.
QByteArray dmpText(const xmlobj& rep, bool view);
// Writes dmpout.prn and shows or prints it. Tells the user and returns false on failure.
bool dmp_outgen(xmlobj& rep);

// Writes the printer bytes to dmpout.prn and shows them read-only (`view`) or sends them
// unchanged to the raw printer queue. Tells the user and returns false on failure.
bool dmpWrite(const QByteArray& text, bool view);
// The same into another file of the program folder (salreg.txt, bill.txt, ...). The file is
// written whole under a temporary name and then put in place, and it stays when printing fails.
bool dmpWriteFile(const QString& fileName, const QByteArray& text, bool view);
// Its two steps, for a print that asks between them: the file written (an earlier one stays as
// it was when that fails), and then shown or printed.
bool dmpSaveFile(const QString& fileName, const QByteArray& text);
bool dmpSendFile(const QString& fileName, bool view);

// The raw printer queue that dot-matrix text goes to: the setting DMPPRINTER.
QString dmpPrinterQueue();
// Sends a UTF-8 text file to `queue`: unchanged to the raw queue when it is plain ASCII, else
// through the system's text printing, which renders UTF-8 (a Gujarati or Devanagari name is
// never lost). False with the reason in `error`.
bool dmpPrintText(const QString& path, const QString& queue, QString* error);

} // namespace report
