#pragma once
// Temporary names, the log file logdata.txt, other appended text files, the one-line hand-over
// file formdata.txt, and starting a document or program in its application. Files lie in the
// program folder (ctx().progFile) and its tempdata/ and excel/ folders.
#include <QDateTime>
#include <QString>
#include <QStringList>

// ---- Temporary names ----------------------------------------------------------------------
// Each returns the full path of a new, empty file that this call created exclusively, so no
// other process can take the same name; the caller fills it (or replaces it) and, as a rule,
// deletes it when done. An empty text when the folder cannot be written.
QString TMPFILE();      // tempdata/NAME.tmp: local work tables, parameter files
QString tmpzip();       // tempdata/NAME.zip
QString tmpxls();       // excel/NAME.xls
QString tmpxml();       // excel/NAME.xml
QString tmphtml();      // excel/NAME.html
// The bare eight-character name; the file NAME.HTM in the program folder is created for it.
QString tmphtm();

// ---- Logs ---------------------------------------------------------------------------------
// Appends to logdata.txt one entry: a line holding a carriage return, then
// "dd/MM/yyyy hh:mm:ss : text" and a carriage return, every line ending in CR LF.
void createlog(const QString& text);
// The same entry appended to the named file (relative names lie in the program folder).
void createText(const QString& fileName, const QString& text);
// The moment the entries carry from now on (tests); an invalid one goes back to the clock.
void setLogClock(const QDateTime& moment);
// Appends the text and a carriage return as one line, without date and time.
void ErrorLog(const QString& fileName, const QString& text);
// Appends a trace of every open local result set and table (slot and name) to the named file;
// afterwards slot 1000 is current.
void printareaname(const QString& fileName);
// Logs a run-time error through createlog.
void errhand(int errorNumber, const QString& message, const QString& codeLine,
             const QString& program, int lineNumber);
inline void ONERROR() {}

// ---- Hand-over file -----------------------------------------------------------------------
// Replaces formdata.txt with the text as its one line.
void createFormLog(const QString& text);
// The whole content of formdata.txt, line end included; " , " when the file is missing.
QString ReadFormLog();

// ---- Starting other programs --------------------------------------------------------------
// Opens a document in its application, or starts a program, with an argument list (never a
// shell line). Failures show a warning titled "Error": "Bad Association" (no such file),
// "Failure to load application" (it could not be started), "No application association"
// (no program is registered for the document's type). Returns true when it was started.
bool runEXE(const QString& file, const QStringList& params = {});
