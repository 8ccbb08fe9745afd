#pragma once
// The trial balance's six print styles, written as a report workbook from the working tables
// as the last build left them.
#include <QDate>
#include <QString>
#include <QStringList>

class TrialWorkTables;
class xmlobj;

// Style 1 to 6 as at `asOn` (the title's date). The workbook is written and opened; `file`
// gets its name. False when the output or a read failed (said).
bool printTrialBalance(TrialWorkTables& tables, int style, bool cityWise, const QDate& asOn, QString* file = nullptr);

// The cells of style 1 to 6 built into `rep` (a fresh object), not yet written. False when a
// read failed (said) or the style is unknown.
bool trialReport(TrialWorkTables& tables, int style, bool cityWise, const QDate& asOn, xmlobj& rep);

// The grouped reads of styles 5 and 6, for the benchmark's bare run of the same server work.
QStringList trialMovementSqls(const QString& begin8, const QString& asOn8);
