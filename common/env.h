#pragma once
// The run-time environment every program sets up once at start, before it opens a connection:
// the date form, the spreadsheet constants, Caps Lock, the working context's defaults and the
// fixed lists.
#include "xlconst.h"
#include <QString>

// Closes the local tables open in the current set, then sets the date form (day/month/year
// with the century) as the program's locale.
void basicenv();
// The spreadsheet constants are the compile-time values of xlconst.h; nothing to declare at
// run time. Kept as the named step of the set-up.
void envexlpara();
// Sets up the environment. The caller sets ctx().compmode first: compmodeorg copies it.
void envset();
// The version texts: version "Weftra GST Ready ", subver the build version.
void softver();
