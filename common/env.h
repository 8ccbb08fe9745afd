#pragma once
// The run-time environment every program sets up once at start, before it opens a connection:
// the run-time options, the spreadsheet constants, Caps Lock, the working context's defaults
// and the fixed lists.
#include "xlconst.h"
#include <QString>

// Run-time options of the local tables and of dates and numbers.
struct RunOptions {
    QString dateFormat = QStringLiteral("dd/MM/yyyy");   // British, with the century
    bool exact = true;          // text "=" compares whole texts, trailing blanks ignored
    bool deletedHidden = true;  // rows marked deleted are invisible
    bool exclusive = false;     // local tables are opened shared
    int decimals = 3;           // least decimals shown of a calculated result
    int margin = 0;             // left margin of printed output
};
const RunOptions& runOptions();

// Applies the run-time options: closes the local tables open in the current set, then sets the
// date form (day/month/year with the century) as the program's locale and the rest.
void basicenv();
// The spreadsheet constants are the compile-time values of xlconst.h; nothing to declare at
// run time. Kept as the named step of the set-up.
void envexlpara();
// Sets up the environment. The caller sets ctx().compmode first: compmodeorg copies it.
void envset();
// The version texts: version "Weftra GST Ready ", subver the build version.
void softver();
